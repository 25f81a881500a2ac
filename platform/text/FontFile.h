#pragma once
// A font file found for a requested face, and what it lacks of the request.

#include <string>

namespace Platform {

struct FontFile {
  std::string path;
  int index = 0;                 // the face inside a collection file
  std::string family;            // the family name the file declares
  bool syntheticBold = false;    // bold was asked for and the file is not bold
  bool syntheticItalic = false;  // italic was asked for and the file is upright
};

}  // namespace Platform

#pragma once
// What the movie object's events (category kMovieObject) point to, valid only
// during the post: the movie's base name and its current frame number.

#include <string>

namespace Qel {

struct MovieEventRecord {
  std::string name;
  int frame = 0;
};

}  // namespace Qel

#pragma once
// Turns the face names that the game and its data ask for into installed font
// files.
//
// The common Windows faces map to the metric-compatible Liberation families, so
// that text laid out for them wraps as it did: Arial (and the other sans-serif
// system faces) -> Liberation Sans, Times New Roman -> Liberation Serif, Courier
// and Courier New -> Liberation Mono, Arial Narrow -> Liberation Sans Narrow.
// Those are found by their exact family and never replaced by another family
// unless no Liberation file is installed. Other names go to fontconfig, which
// always finds some scalable font.

#include <optional>
#include <string>
#include <string_view>

#include "platform/text/FontFile.h"

namespace Platform {

class FontResolver {
 public:
  // The Liberation family that stands in for a face name (any letter case), or
  // an empty view when the name is not one of the mapped faces.
  static std::string_view MappedFamily(std::string_view faceName);

  // The file for a face name with the given boldness and slant; nothing when no
  // usable font is installed at all.
  static std::optional<FontFile> Resolve(std::string_view faceName, bool bold, bool italic);
};

}  // namespace Platform

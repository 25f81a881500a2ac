#pragma once
// A path as messages show it: the engine joins the parts of its paths with
// "\", the host's absolute paths come with "/"; a message spells every
// separator as "/" so the reader sees one path.

#include <algorithm>
#include <string>
#include <string_view>

namespace Qel {

inline std::string ShownPath(std::string_view path) {
  std::string shown(path);
  std::replace(shown.begin(), shown.end(), '\\', '/');
  return shown;
}

}  // namespace Qel

#pragma once

#include <string>

namespace Audio {

struct AudioScriptDesc {
  std::string path;
  bool music = true;  // the performance the script's segments play on
};

}  // namespace Audio

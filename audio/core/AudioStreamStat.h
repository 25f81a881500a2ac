#pragma once
// What IAudioStream::Stat tells of a stream.

#include <cstdint>
#include <string>

namespace Audio {

struct AudioStreamStat {
  bool hasName = false;
  std::string name;   // the path the stream was opened on (when asked for)
  uint32_t type = 2;  // a stream
  uint64_t size = 0;  // bytes
};

}  // namespace Audio

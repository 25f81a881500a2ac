// libFuzzer target: arbitrary bytes as an image file, through the loaders'
// information call (which decodes the whole image); nothing may read or write
// outside its buffers, and a decoded image must have all its pixels.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/d3d/D3DX.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Platform::D3DXImageInfo info;
  if (Platform::Succeeded(Platform::D3DX::GetImageInfoFromFileInMemory(data, size, info))) {
    if (info.width == 0 || info.height == 0) std::abort();
  }
  return 0;
}

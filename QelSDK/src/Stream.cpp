/*
 * Passes the count by reference, so a short read shows as a mismatch.
 */
#include "Stream.h"

namespace Qel {

bool ReadExactly(Stream& stream, void* buffer, uint32_t count) {
  uint32_t delivered = count;
  stream.Read(buffer, delivered);
  return delivered == count;
}

}  // namespace Qel

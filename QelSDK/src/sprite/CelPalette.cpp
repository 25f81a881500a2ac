/*
 * Sums palette entries in unsigned arithmetic, where overflow wraps and is well defined.
 */
#include "QelSDK/src/sprite/CelPalette.h"

namespace Qel {

uint32_t CelPalette::Checksum(const std::vector<uint32_t>& entries) {
  uint32_t sum = 0;
  for (uint32_t entry : entries) sum += entry;
  return sum;
}

}  // namespace Qel

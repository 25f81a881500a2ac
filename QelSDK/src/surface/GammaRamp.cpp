/*
 * Fills a gamma ramp by scaling a straight line from 0 to 65535 with the factor.
 */
#include "QelSDK/src/surface/GammaRamp.h"

#include <cmath>

namespace Qel {

GammaRamp MakeGammaRamp(float factor) {
  GammaRamp ramp{};
  for (size_t i = 0; i < ramp.size(); ++i) {
    const double value = std::round(static_cast<double>(i) * 257.0 * static_cast<double>(factor));
    // Written as a negation so that NaN also gives 0.
    if (!(value > 0.0)) {
      ramp[i] = 0;
    } else {
      ramp[i] = value >= 65535.0 ? uint16_t{65535} : static_cast<uint16_t>(value);
    }
  }
  return ramp;
}

}  // namespace Qel

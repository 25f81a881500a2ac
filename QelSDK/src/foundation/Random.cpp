/*
 * Builds the shared generator on first call, so static initialisers can draw too.
 */
#include "QelSDK/src/foundation/Random.h"

namespace Qel {

Random& GetRandom() {
  static Random instance;
  return instance;
}

}  // namespace Qel

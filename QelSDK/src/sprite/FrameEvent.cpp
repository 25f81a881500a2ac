/*
 * Supplies the default event, which lets the track keep advancing.
 */
#include "QelSDK/src/sprite/FrameEvent.h"

namespace Qel {

bool FrameEvent::Fire(int, int, int) { return false; }

}  // namespace Qel

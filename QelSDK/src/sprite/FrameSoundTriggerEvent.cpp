#include "QelSDK/src/sprite/FrameSoundTriggerEvent.h"

#include <cstdint>

#include "QelSDK/src/foundation/EventManager.h"

namespace Qel {

bool FrameSoundTriggerEvent::Fire(int, int, int) {
  if (!name_.empty()) {
    const std::string name = name_;  // the listeners get a copy that lives through the post
    GetEventManager()->Post(kEventCategory, kEventCode, reinterpret_cast<std::intptr_t>(&name));
  }
  return false;
}

}  // namespace Qel

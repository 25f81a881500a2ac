/*
 * Keeps one shared factory for frame sounds; MakeFrameSound returns null while none is set.
 */
#include "QelSDK/src/sprite/FrameSound.h"

#include <utility>

namespace Qel {
namespace {

FrameSoundFactory& Factory() {
  // Built on first use, so it exists before any caller touches it.
  static FrameSoundFactory factory;
  return factory;
}

}  // namespace

FrameSoundFactory SetFrameSoundFactory(FrameSoundFactory factory) {
  return std::exchange(Factory(), std::move(factory));
}

FrameSoundPtr MakeFrameSound(const std::string& name) { return Factory() ? Factory()(name) : nullptr; }

}  // namespace Qel

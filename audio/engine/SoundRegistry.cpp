/*
 * Holds the single registry in a function-local pointer that both functions reach through
 * Instance.
 */
#include "audio/engine/SoundRegistry.h"

#include <memory>

namespace Qel {

namespace {
std::unique_ptr<SoundRegistry>& Instance() {
  static std::unique_ptr<SoundRegistry> registry;
  return registry;
}
}  // namespace

SoundRegistry* GetSoundRegistry() {
  auto& registry = Instance();
  if (!registry) registry = std::make_unique<SoundRegistry>();
  return registry.get();
}

void DestroySoundRegistry(SoundRegistry* registry) {
  auto& instance = Instance();
  // A null pointer or one to another registry is ignored, leaving the current one in place.
  if (registry && instance.get() == registry) instance.reset();
}

}  // namespace Qel

#pragma once
// The live-sound registry: sounds announce themselves after loading and withdraw
// when destroyed. It keeps nothing; it exists from its first use to shutdown.

namespace Qel {

class Sound;

class SoundRegistry {
 public:
  void Announce(Sound* /*sound*/) {}
  void Withdraw(Sound* /*sound*/) {}
};

// Created on the first call.
SoundRegistry* GetSoundRegistry();
// Clears the process-wide pointer, then destroys the registry.
void DestroySoundRegistry(SoundRegistry* registry);

}  // namespace Qel

/*
 * Stops every sound channel except the last, then updates the manager once; without a manager it
 * does nothing.
 */
#include "game/framework/services/StopAllSoundChannels.h"

#include "audio/engine/SoundManager.h"

void StopAllSoundChannels() {
  Qel::SoundManager* manager = Qel::GetSoundManager();
  if (!manager) return;
  for (int channel = 0; channel < Qel::SoundManager::kChannelCount - 1; ++channel) manager->StopChannel(channel);
  manager->Update();
}

/*
 * Shares a fixed set of channels among the engine's sounds. PlaySound first gives the sound a
 * channel and then starts it; Update refreshes the sounds still playing or paused and frees the
 * channels of those that have ended. A sound that ends in Update or is displaced by another posts
 * kFinished with the address of its name. sNumSoundsPlaying counts the occupied channels, so it
 * must change with every slot that is filled or emptied.
 */
#include "audio/engine/SoundManager.h"

#include "QelSDK/src/foundation/DebugLog.h"
#include "QelSDK/src/foundation/EventCodes.h"
#include "QelSDK/src/foundation/EventManager.h"

namespace Qel {

SoundManager::SoundManager() {
  channelVolumes_.fill(1.0f);
  // A new manager has no sound on any channel.
  sNumSoundsPlaying = 0;
}

SoundManager::~SoundManager() { Cleanup(); }

int SoundManager::NextSoundId() { return ++soundId_; }

std::string SoundManager::MakeSoundName() { return "snd " + std::to_string(NextSoundId()); }

float SoundManager::GetChannelVolume(int channel) const {
  return channel >= 0 && channel < kChannelCount ? channelVolumes_[static_cast<size_t>(channel)] : 0.0f;
}

SoundPtr SoundManager::GetChannelSound(int channel) const {
  return channel >= 0 && channel < kChannelCount ? channels_[static_cast<size_t>(channel)] : nullptr;
}

bool SoundManager::PlaySound(const SoundPtr& sound, bool restart) {
  if (!sound) return false;
  if (!AssignChannel(sound, sound->channel)) return false;
  return sound->Play(restart);
}

void SoundManager::PostFinished(Sound& sound) {
  GetEventManager()->Post(EventCategory::kSound, SoundEvent::kFinished, reinterpret_cast<std::intptr_t>(&sound.name));
}

bool SoundManager::AssignChannel(const SoundPtr& sound, int channel) {
  if (!sound || channel < -1 || channel >= kChannelCount) return false;
  const int16_t p = sound->priority;
  int chosen = -1;
  if (channel >= 0) {
    const SoundPtr& occupant = channels_[static_cast<size_t>(channel)];
    // A lower number is more important and a tie goes to the newcomer: priority 5 takes the
    // channel from an occupant of 5 or 7, but not from one of 3.
    if (occupant && p > occupant->priority) return false;
    chosen = channel;
  } else if (sNumSoundsPlaying < static_cast<unsigned>(kChannelCount)) {
    for (int i = 0; i < kChannelCount && chosen < 0; ++i) {
      if (!channels_[static_cast<size_t>(i)]) chosen = i;
    }
  }
  if (chosen < 0 && channel < 0) {
    // Every channel counted busy: the first that is free or whose occupant is
    // no more important than the newcomer.
    for (int i = 0; i < kChannelCount && chosen < 0; ++i) {
      const SoundPtr& occupant = channels_[static_cast<size_t>(i)];
      if (!occupant || occupant->priority >= p) chosen = i;
    }
  }
  if (chosen < 0) return false;
  // This reference keeps the displaced sound alive after its slot is overwritten, while
  // PostFinished still needs its name.
  SoundPtr displaced = channels_[static_cast<size_t>(chosen)];
  if (!displaced) {
    ++sNumSoundsPlaying;
  } else {
    displaced->Stop();
  }
  channels_[static_cast<size_t>(chosen)] = sound;
  if (channel < 0) sound->channel = chosen;
  if (displaced && displaced != sound) {
    // A sound knocked off its channel has finished as far as its owner can tell.
    if (displaced->channel == chosen) displaced->channel = -1;
    PostFinished(*displaced);
  }
  return true;
}

// The sound stays in its slot here; once it is neither playing nor paused, the next Update posts
// kFinished and frees the channel.
void SoundManager::StopChannel(int channel) {
  if (SoundPtr sound = GetChannelSound(channel)) sound->Stop();
}

void SoundManager::Update() {
  PreUpdate();
  for (int i = 0; i < kChannelCount; ++i) {
    // The copy keeps the sound alive should a listener empty or refill the slot during
    // PostFinished.
    SoundPtr sound = channels_[static_cast<size_t>(i)];
    if (!sound) continue;
    // Paused sounds count as active, so a pause neither posts kFinished nor gives up the channel.
    if (sound->IsPlaying() || sound->IsPaused()) {
      sound->Update();
      continue;
    }
    PostFinished(*sound);
    // A listener may have given the channel to another sound meanwhile.
    if (sound->channel == i) sound->channel = -1;
    if (channels_[static_cast<size_t>(i)] == sound) {
      channels_[static_cast<size_t>(i)].reset();
      if (sNumSoundsPlaying > 0) --sNumSoundsPlaying;
    }
  }
}

void SoundManager::Cleanup() {
  int found = 0;
  for (auto& slot : channels_) {
    if (!slot) continue;
    ++found;
    slot->Stop();
    slot.reset();
  }
  // The slots decide, not the counter: a mismatch is only logged, after every occupied slot has
  // been stopped and emptied.
  if (found != static_cast<int>(sNumSoundsPlaying)) {
    DebugLog("SoundManager::Cleanup(): sound count = %d, sNumSoundsPlaying = %d\n", found,
             static_cast<int>(sNumSoundsPlaying));
  }
  // Every channel is free now.
  sNumSoundsPlaying = 0;
}

}  // namespace Qel

/*
 * Brings the sound manager up, ticks it and shuts it down, so that the game can also run without
 * sound. Start reports whether there is an output; the other calls do nothing when there is no
 * manager.
 */
#include "SoundStartup.h"

#include "DebugLog.h"
#include "SoundDevice.h"
#include "SoundManager.h"
#include "WinSoundManager.h"

bool SoundStartup::Start(bool renderOnRequest) {
  auto* sound = dynamic_cast<Qel::WinSoundManager*>(Qel::GetSoundManager());
  const Platform::SoundOutput output =
      renderOnRequest ? Platform::SoundOutput::kManual : Platform::SoundOutput::kSpeakers;
  // The cast gives null for a missing manager or one of another class, and both are handled like a
  // failed Initialize.
  if (!sound || sound->Initialize(nullptr, output) < 0) {
    Qel::DebugLog("WARN: no sound output; the game runs silent\n");
    return false;
  }
  // The movie player takes its sound device from the sound manager when it plays.
  return true;
}

void SoundStartup::Update() {
  if (Qel::SoundManager* sound = Qel::GetSoundManager()) sound->Update();
}

void SoundStartup::Shutdown() {
  if (Qel::SoundManager* sound = Qel::GetSoundManager()) sound->Shutdown();
}

void SoundStartup::AllowRestart() { Qel::AllowNewSoundManager(); }

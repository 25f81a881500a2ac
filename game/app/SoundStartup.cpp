#include "game/app/SoundStartup.h"

#include "QelSDK/src/foundation/DebugLog.h"
#include "QelSDK/src/movie/BinkMovie.h"
#include "audio/engine/MovieSoundStream.h"
#include "audio/engine/SoundFrameSound.h"
#include "audio/engine/SoundManager.h"
#include "audio/engine/WinSoundManager.h"
#include "platform/sound/SoundDevice.h"

#include <memory>

namespace {

// SDL's audio driver that plays into nothing at the pace of playback.
constexpr const char* kSilentDriver = "dummy";

}  // namespace

bool SoundStartup::Start(bool renderOnRequest) {
  auto* sound = dynamic_cast<Qel::WinSoundManager*>(Qel::GetSoundManager());
  if (!sound) {
    Qel::DebugLog("WARN: no sound output; the game runs silent\n");
    return false;
  }
  const Platform::SoundOutput output =
      renderOnRequest ? Platform::SoundOutput::kManual : Platform::SoundOutput::kSpeakers;
  if (sound->Initialize(nullptr, output) < 0) {
    // Without speakers the sounds still play into nothing, each for its
    // length, so that voice lines and the scripts that wait for them keep
    // their pace.
    Qel::DebugLog("WARN: no sound output; the game runs silent\n");
    if (output != Platform::SoundOutput::kSpeakers) return false;
    Platform::SoundDevice::SelectDriver(kSilentDriver);
    if (sound->Initialize(nullptr, output) < 0) return false;
  }
  // Movies stream their sound to the same device as every other sound.
  std::weak_ptr<Platform::SoundDevice> device = sound->GetDirectSound();
  Qel::BinkMovie::SetSoundSinkFactory([device]() -> std::unique_ptr<Platform::MovieSoundSink> {
    std::shared_ptr<Platform::SoundDevice> alive = device.lock();
    if (!alive) return nullptr;
    return std::make_unique<Qel::MovieSoundStream>(alive);
  });
  // Sprite frames that name a sound play it; sprites die with their nodes,
  // before sound shuts down.
  Qel::SoundFrameSound::Install();
  return true;
}

void SoundStartup::Update() {
  if (Qel::SoundManager* sound = Qel::GetSoundManager()) sound->Update();
}

void SoundStartup::Shutdown() {
  Qel::SoundFrameSound::Uninstall();
  Qel::BinkMovie::SetSoundSinkFactory({});
  if (Qel::SoundManager* sound = Qel::GetSoundManager()) sound->Shutdown();
}

void SoundStartup::AllowRestart() { Qel::AllowNewSoundManager(); }

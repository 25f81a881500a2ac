/*
 * Owns the process's one sound manager and ties it to the audio library. GetSoundManager creates
 * it, and Initialize attaches the library's manager. While audio_ is null there is no output, so
 * CreateSound and GetDirectSound return null. Shutdown detaches the library and destroys the
 * object, after which AllowNewSoundManager has to be called before another can be made.
 */
#include "audio/engine/WinSoundManager.h"

#include "QelSDK/src/foundation/FourCC.h"
#include "QelSDK/src/resources/ResourceManager.h"
#include "audio/manager/AudioManager.h"

namespace Qel {

namespace {

struct Accessor {
  std::unique_ptr<WinSoundManager> manager;
  // Stays true after a shutdown, so a late GetSoundManager call gets null instead of quietly
  // making a second manager.
  bool created = false;
};

Accessor& TheAccessor() {
  static Accessor accessor;
  return accessor;
}

}  // namespace

SoundManager* GetSoundManager() {
  Accessor& accessor = TheAccessor();
  if (!accessor.manager && !accessor.created) {
    accessor.manager = std::make_unique<WinSoundManager>();
    accessor.created = true;
  }
  return accessor.manager.get();
}

void AllowNewSoundManager() {
  Accessor& accessor = TheAccessor();
  if (!accessor.manager) accessor.created = false;
}

WinSoundManager::~WinSoundManager() = default;

int32_t WinSoundManager::Initialize(const void* window, Platform::SoundOutput output) {
  if (audio_) return 0;
  audio_ = Audio::GetAudioManager();
  Audio::AudioSettings settings;
  settings.window = window;
  settings.globalFocus = false;
  settings.asyncLoading = false;
  settings.forceSoftware = true;
  settings.musicReverb = true;
  settings.eax = true;
  settings.zoomFx = true;
  settings.autoStreaming = false;
  settings.bufferReuse = false;
  settings.primaryBitsPerSample = 16;
  settings.primarySampleRate = 22050;
  settings.output = output;
  if (audio_->Initialize(settings)) return 0;
  // Not started: sounds are refused, and a later call tries again.
  audio_ = nullptr;
  return kResultFail;
}

void WinSoundManager::Shutdown() {
  // The channels let go of their sounds while the library is still running.
  Cleanup();
  if (audio_) audio_->Shutdown();
  audio_ = nullptr;
  Accessor& accessor = TheAccessor();
  // Has to stay the last statement, because the members are gone once it has run.
  if (accessor.manager.get() == this) accessor.manager.reset();  // destroys this object
}

Audio::SoundPtr WinSoundManager::CreateSound(const std::string& name, bool stream) {
  if (!audio_) return nullptr;
  Audio::SoundPtr sound;
  if (!audio_->CreateSound(sound) || !sound) return nullptr;
  Audio::SoundDesc desc;
  desc.Reset();
  ResourceManager* resources = GetResourceManager();
  desc.path = resources->GetFilePath(name, FourCC("wav "));
  if (desc.path.empty()) desc.path = resources->GetFilePath(name, FourCC("ogg "));
  desc.streaming = stream;
  if (desc.path.empty() || !sound->Init(desc) || !sound->Load()) return nullptr;  // released to its pool
  return sound;
}

std::shared_ptr<Platform::SoundDevice> WinSoundManager::GetDirectSound() {
  // The device is offered by the concrete AudioManager, not by the interface; a null audio_ casts
  // to null as well.
  auto* manager = dynamic_cast<Audio::AudioManager*>(audio_);
  return manager ? manager->GetDirectSound() : nullptr;
}

void WinSoundManager::SetFocus(bool focused) {
  if (const auto device = GetDirectSound()) device->SetFocus(focused);
}

}  // namespace Qel

/*
 * Keeps the library's shared state in one object, built at the first call of Instance. Requests
 * for a stream or a category volume check the initialized flag first and otherwise answer with
 * LogError's result. Volumes are read and written under the state lock, while the start-up and
 * shutdown steps here take no lock themselves.
 */
#include "audio/core/AudioContext.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <system_error>

#include "audio/core/IAudioStreamFactory.h"

namespace Audio {

AudioContext& AudioContext::Instance() {
  static AudioContext context;
  return context;
}

// The cast keeps the low 32 bits, so the value wraps to 0 about every 49.7 days.
uint32_t AudioContext::Now() {
  auto now = std::chrono::steady_clock::now().time_since_epoch();
  return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

std::shared_ptr<Platform::KsPropertySet> AudioContext::QueryPropertySet(
    const std::shared_ptr<Platform::SoundBuffer>& buffer) {
  std::shared_ptr<Platform::KsPropertySet> set;
  if (device_ && Platform::Failed(device_->QueryPropertySet(buffer, set))) set.reset();
  return set;
}

bool AudioContext::CreateStream(AudioStreamPtr& stream) {
  // Emptied first, so a failed call does not leave the caller holding an earlier stream.
  stream.reset();
  if (!IsInitialized()) return LogError(kNotInitialized);
  if (!streamFactory_) return false;
  return streamFactory_->CreateStream(stream);
}

bool AudioContext::GetCategoryVolume(bool music, float& volume) {
  if (!IsInitialized()) return LogError(kNotInitialized);
  std::lock_guard state(stateLock_);
  volume = music ? musicVolume_ : soundVolume_;
  return true;
}

bool AudioContext::SetCategoryVolume(bool music, float volume) {
  if (!IsInitialized()) return LogError(kNotInitialized);
  std::lock_guard state(stateLock_);
  (music ? musicVolume_ : soundVolume_) = std::clamp(volume, 0.0f, 1.0f);
  return true;
}

void AudioContext::TakeSettings(const AudioSettings& settings) {
  settings_ = settings;
  if (settings_.bufferReuse) settings_.autoStreaming = true;
}

void AudioContext::SetForcedToSoftware(bool forced2D, bool forced3D) {
  forced2D_ = forced2D;
  forced3D_ = forced3D;
}

void AudioContext::SetBasePath() {
  basePath_ = settings_.basePath;
  if (basePath_.empty()) {
    // With an error code, a failing lookup does not throw and leaves the path empty.
    std::error_code error;
    basePath_ = std::filesystem::current_path(error).string();
  }
}

void AudioContext::ReleaseDevice() {
  streamFactory_ = nullptr;
  primary_.reset();
  device_.reset();
}

// Leaves the device, primary buffer and factory to ReleaseDevice, and the initialized flag to
// SetInitialized.
void AudioContext::Reset() {
  settings_ = AudioSettings();
  basePath_.clear();
  caps_ = {};
  forced2D_ = forced3D_ = false;
  soundVolume_ = 1.0f;
  musicVolume_ = 1.0f;
}

}  // namespace Audio

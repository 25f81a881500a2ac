/*
 * Wraps an audio library sound for the engine: loads it through the sound manager, plays it and
 * posts events about it. Both ways of loading end in LoadWith, and Play refuses to start until
 * that has set sound and nameHash. Play, SetVolume and Update write the public fields into the
 * buffer, so a field set directly takes effect at the next such call.
 */
#include "audio/engine/Sound.h"

#include <cmath>

#include "QelSDK/src/foundation/DebugLog.h"
#include "QelSDK/src/foundation/EventCodes.h"
#include "QelSDK/src/foundation/EventManager.h"
#include "QelSDK/src/streams/ResourceKey.h"
#include "audio/engine/SoundManager.h"
#include "audio/engine/SoundRegistry.h"
#include "audio/engine/WinSoundManager.h"
#include "audio/sounds/Sound.h"

namespace Qel {

namespace {

int BytesToMs(uint64_t bytes, const Platform::WaveFormat& format) {
  if (format.bitsPerSample == 0 || format.samplesPerSec == 0 || format.channels == 0) return 0;
  // Bytes become samples, then seconds, then milliseconds, with the fraction dropped: 88200 bytes
  // of 16-bit stereo at 44100 Hz are 44100 samples at 88200 per second, so 500 ms.
  long double ms = static_cast<long double>(bytes) * 8 / format.bitsPerSample /
                   (static_cast<long double>(format.samplesPerSec) * format.channels) * 1000;
  return static_cast<int>(ms);
}

}  // namespace

Sound::Sound(const std::string& fileName, bool stream, int preferredChannel)
    : streamed(stream), channel(preferredChannel) {
  SoundManager* manager = GetSoundManager();
  // The name is set before loading, because a successful load posts an event that carries the
  // address of name.
  name = manager ? manager->MakeSoundName() : std::string("snd 0");
  if (stream) {
    LoadStreaming(fileName);
  } else {
    Load(fileName);
  }
}

Sound::~Sound() {
  if (SoundRegistry* registry = GetSoundRegistry()) registry->Withdraw(this);
  sound.reset();
}

bool Sound::Load(const std::string& fileName) { return LoadWith(fileName, false); }

bool Sound::LoadStreaming(const std::string& fileName) { return LoadWith(fileName, true); }

bool Sound::LoadWith(const std::string& fileName, bool stream) {
  file = fileName;
  auto* manager = dynamic_cast<WinSoundManager*>(GetSoundManager());
  sound = manager ? manager->CreateSound(fileName, stream) : nullptr;
  if (!sound) {
    nameHash = 0;
    // Without a sound output every sound is refused: the start said so once.
    if (!manager || !manager->HasOutput()) return false;
    DebugLog("Sound::Load - ERROR: sound failed to load, probably a bad filename (%s)\n", fileName.c_str());
    return false;
  }
  nameHash = HashName(fileName);
  if (auto buffer = Buffer()) {
    uint32_t hz = 0;
    // The buffer's own rate is kept because ApplyBufferParams writes baseFrequency back each time
    // it runs.
    if (Platform::Succeeded(buffer->GetFrequency(hz))) baseFrequency = hz;
  }
  Post(SoundEvent::kLoaded);
  GetSoundRegistry()->Announce(this);
  return true;
}

std::shared_ptr<Platform::SoundBuffer> Sound::Buffer() {
  auto* audioSound = dynamic_cast<Audio::Sound*>(sound.get());
  return audioSound ? audioSound->GetBuffer() : nullptr;
}

void Sound::Post(int code) {
  GetEventManager()->Post(EventCategory::kSound, code, reinterpret_cast<std::intptr_t>(&name));
}

bool Sound::Play(bool restart) {
  if (!sound || nameHash == 0) return false;
  if (sound->IsPlaying()) {
    if (!restart) return false;
    sound->Stop();
  }
  ApplyBufferParams();
  if (looping && !streamed) {
    if (auto buffer = Buffer()) {
      auto event = std::make_shared<Platform::SoundEvent>();
      // Only a looping sound loaded whole asks for a signal at offset 0, the start of its buffer.
      // loopEvent changes only if the buffer accepts the request, and Update posts no loop events
      // while it is empty.
      if (Platform::Succeeded(buffer->SetNotificationPositions({{0, event}}))) loopEvent = event;
    }
  }
  loopSignalSeen = false;
  sound->Play();
  ApplyBufferParams();
  Post(SoundEvent::kStarted);
  paused = false;
  return true;
}

void Sound::SetLooping(bool value) {
  looping = value;
  if (auto* audioSound = dynamic_cast<Audio::Sound*>(sound.get())) audioSound->SetLoopingFlag(value);
}

void Sound::Stop() {
  if (!sound) return;
  // A paused sound is stopped too: otherwise it would hold its channel forever.
  if (sound->IsPlaying() || paused) {
    // The paused flag stays set when the library sound fails to stop, so a later Stop tries again.
    if (sound->Stop()) paused = false;
  }
}

bool Sound::Pause() {
  if (paused || !sound || !sound->IsPlaying()) return false;
  if (!sound->Pause()) return false;
  paused = true;
  return true;
}

bool Sound::Resume() {
  if (!paused || !sound) return false;
  // Resuming goes straight to the library sound, so no second kStarted is posted and
  // loopSignalSeen keeps its value.
  if (!sound->Play()) return false;
  paused = false;
  return true;
}

bool Sound::IsPlaying() { return sound && sound->IsPlaying(); }

void Sound::Update() {
  ApplyBufferParams();
  if (paused || streamed || !looping || !loopEvent) return;
  if (loopEvent->Test()) {
    // The first signal only marks the start of the first pass: of three signals, the second and
    // third post kLooped.
    if (loopSignalSeen) Post(SoundEvent::kLooped);
    loopSignalSeen = true;
  }
}

void Sound::SetVolume(float value) {
  volume = value;
  ApplyBufferParams();
}

void Sound::ApplyBufferParams() {
  if (!sound) return;
  auto buffer = Buffer();
  if (!buffer) return;
  SoundManager* manager = GetSoundManager();
  // Without a manager both factors are 0, which turns the buffer down to the lowest volume written
  // here, -10000.
  const float channelVolume = manager ? manager->GetChannelVolume(channel) : 0.0f;
  const float masterVolume = manager ? manager->GetMasterVolume() : 0.0f;
  // Results ignored: a stereo buffer has no pan control, and so on.
  buffer->SetPan(static_cast<int32_t>(std::trunc(pan * 10000.0f)));
  // Full volume gives 0; with channel 1.0, volume 0.5 and master 1.0 the product is 0.5 and the
  // buffer gets -5000, which is -50 dB.
  buffer->SetVolume(static_cast<int32_t>(std::trunc((1.0f - channelVolume * volume * masterVolume) * -10000.0f)));
  buffer->SetFrequency(baseFrequency);
}

int Sound::GetPlayPositionMs() {
  if (streamed) return 0;
  auto buffer = Buffer();
  if (!buffer) return 0;
  Platform::WaveFormat format;
  uint32_t play = 0;
  if (Platform::Failed(buffer->GetFormat(format)) || Platform::Failed(buffer->GetCurrentPosition(&play, nullptr))) {
    return 0;
  }
  return BytesToMs(play, format);
}

int Sound::GetLengthMs() {
  auto buffer = Buffer();
  // The buffer's size is taken as the length only for a sound loaded whole, and is read once, then
  // kept in lengthBytes.
  if (lengthBytes == 0 && !streamed && buffer) {
    Platform::SoundBuffer::Caps caps;
    if (Platform::Succeeded(buffer->GetCaps(caps))) lengthBytes = caps.bufferBytes;
  }
  if (lengthBytes == 0 || !buffer) return 0;
  Platform::WaveFormat format;
  if (Platform::Failed(buffer->GetFormat(format))) return 0;
  return BytesToMs(lengthBytes, format);
}

}  // namespace Qel

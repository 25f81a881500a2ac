#include "audio/music/Segment.h"

#include <algorithm>
#include <cstring>
#include <mutex>

#include "audio/manager/AudioManager.h"
#include "audio/music/IDLS.h"
#include "audio/core/MessageLog.h"
#include "audio/music/Performance.h"
#include "audio/streams/Vorbis.h"
#include "audio/streams/Wave.h"
#include "platform/midi/MidiSynth.h"

namespace Audio {

namespace {

// The names a caller of the music interfaces knows these failures by.
constexpr const char* kUnsupportedStream = "DMUS_E_UNSUPPORTED_STREAM";
constexpr const char* kSynthNotConfigured = "DMUS_E_SYNTHNOTCONFIGURED";
constexpr const char* kSegmentInitFailed = "DMUS_E_SEGMENT_INIT_FAILED";

bool StartsWith(const std::vector<uint8_t>& bytes, const char* text) {
  const size_t n = std::strlen(text);
  return bytes.size() >= n && std::memcmp(bytes.data(), text, n) == 0;
}

// The longest sound a sampled segment holds. A header may claim any length
// and any rate, and a few samples a second stretched to the performance's rate
// would need more memory than there is.
constexpr uint64_t kMaxSampledSeconds = 15 * 60;

// Decodes a WAV or Ogg Vorbis file into stereo float frames at `rate`.
bool DecodeSampled(const std::vector<uint8_t>& bytes, uint32_t rate, std::vector<float>& out) {
  LoaderPtr loader = StartsWith(bytes, "OggS") ? Vorbis::Create() : Wave::Create();
  if (!loader->OpenMemory(bytes.data(), static_cast<uint32_t>(bytes.size()))) return false;
  const Platform::WaveFormat* format = loader->GetFormat();
  if (!format || format->blockAlign == 0 || format->samplesPerSec == 0 || format->channels == 0 ||
      (format->bitsPerSample != 8 && format->bitsPerSample != 16)) {
    return false;
  }
  if (loader->GetSize() / format->blockAlign > kMaxSampledSeconds * format->samplesPerSec) return false;
  std::vector<uint8_t> pcm(loader->GetSize() / format->blockAlign * format->blockAlign);
  uint32_t got = 0;
  if (!pcm.empty() && !loader->Read(pcm.data(), static_cast<uint32_t>(pcm.size()), got)) return false;
  pcm.resize(got / format->blockAlign * format->blockAlign);
  const uint32_t channels = format->channels;
  const uint32_t bytesPerSample = format->bitsPerSample / 8u;
  const size_t sourceFrames = pcm.size() / format->blockAlign;
  auto sample = [&](size_t frame, uint32_t channel) {
    const size_t at = frame * format->blockAlign + std::min(channel, channels - 1) * bytesPerSample;
    if (bytesPerSample == 1) return (static_cast<float>(pcm[at]) - 128.0f) / 128.0f;
    int16_t value;
    std::memcpy(&value, pcm.data() + at, sizeof value);
    return static_cast<float>(value) / 32768.0f;
  };
  // Linear interpolation to the performance's rate.
  const double step = static_cast<double>(format->samplesPerSec) / rate;
  const size_t frames = sourceFrames == 0 ? 0 : static_cast<size_t>(static_cast<double>(sourceFrames) / step);
  if (frames > kMaxSampledSeconds * rate) return false;
  out.assign(frames * 2, 0.0f);
  for (size_t i = 0; i < frames; ++i) {
    const double where = static_cast<double>(i) * step;
    const size_t a = std::min(static_cast<size_t>(where), sourceFrames - 1);
    const size_t b = std::min(a + 1, sourceFrames - 1);
    const float t = static_cast<float>(where - static_cast<double>(a));
    for (uint32_t c = 0; c < 2; ++c) out[2 * i + c] = sample(a, c) + (sample(b, c) - sample(a, c)) * t;
  }
  return true;
}

}  // namespace

Segment::~Segment() = default;

void Segment::ResetFields() {
  content_ = SegmentContent();
  state_ = 0;
  path_.clear();
  looping_ = false;
  music_ = true;
  dls_ = nullptr;
  initialized_ = paused_ = false;
  pausePosition_ = 0;
  lastPlayTime_ = 0;
  playRequested_ = loadQueued_ = loaded_ = false;
}

bool Segment::Init(const SegmentDesc& desc) {
  std::lock_guard state(AudioManager::Instance().StateLock());
  path_ = desc.path;
  looping_ = desc.looping;
  music_ = desc.music;
  dls_ = desc.dls;
  initialized_ = true;
  return true;
}

Performance* Segment::PerformanceOf() { return AudioManager::Instance().PerformanceFor(music_); }

bool Segment::Load() {
  AudioManager& manager = AudioManager::Instance();
  if (!manager.IsInitialized()) return false;
  {
    std::lock_guard state(manager.StateLock());
    if (loaded_ || loadQueued_) return true;
    if (manager.Settings().asyncLoading) loadQueued_ = true;
  }
  if (manager.Settings().asyncLoading) {
    manager.RequestLoad(this);
    return true;
  }
  return LoadNow();
}

bool Segment::ReadContent() {
  AudioManager& manager = AudioManager::Instance();
  AudioStreamPtr stream;
  if (!manager.CreateStream(stream) || !stream) return false;
  if (ComFailed(stream->Open(path_))) return LogError("Failed to open segment file %s.", path_.c_str());
  AudioStreamStat stat;
  stream->Stat(&stat, IAudioStream::kStatNoName);
  if (stat.size > kMaxFileBytes) {
    return LogError("Could not load audio segment %s. Error = %s.", path_.c_str(), kUnsupportedStream);
  }
  std::vector<uint8_t> bytes(static_cast<size_t>(stat.size));
  uint32_t got = 0;
  if (!bytes.empty() && ComFailed(stream->Read(bytes.data(), static_cast<uint32_t>(bytes.size()), &got))) got = 0;
  bytes.resize(got);

  content_ = SegmentContent();
  if (Platform::MidiSynth::LooksLikeMidi(bytes)) {
    content_.kind = SegmentContent::Kind::kMidi;
    content_.midiFile = std::move(bytes);
    return true;
  }
  const uint32_t rate = manager.PerformanceRate();
  if ((StartsWith(bytes, "RIFF") || StartsWith(bytes, "OggS")) && DecodeSampled(bytes, rate, content_.frames)) {
    content_.kind = SegmentContent::Kind::kSampled;
    content_.rate = rate;
    return true;
  }
  content_ = SegmentContent();
  return LogError("Could not load audio segment %s. Error = %s.", path_.c_str(), kUnsupportedStream);
}

bool Segment::LoadNow() {
  AudioManager& manager = AudioManager::Instance();
  if (!manager.IsInitialized()) return false;
  std::lock_guard loaderLock(manager.LoaderLock());
  std::lock_guard state(manager.StateLock());
  if (loaded_) return true;
  auto fail = [this] {
    content_ = SegmentContent();
    playRequested_ = false;
    loadQueued_ = false;
    return false;
  };
  if (!initialized_) return fail();
  if (!manager.CanLoadSegment() && !manager.MakeRoomSegments(this)) return fail();
  if (!ReadContent()) return fail();
  Performance* performance = PerformanceOf();
  std::string why;
  if (!performance || !performance->Download(content_, why)) {
    if (!why.empty()) Log("Segment %s: %s", path_.c_str(), why.c_str());
    LogError("Could not download audio segment %s. Error = %s.", path_.c_str(), kSynthNotConfigured);
    return fail();
  }
  manager.AddLoaded(this);
  if (dls_) dls_->EnsureLoaded();
  loadQueued_ = false;
  loaded_ = true;
  if (playRequested_) Play();
  return true;
}

bool Segment::Unload() {
  AudioManager& manager = AudioManager::Instance();
  if (!manager.IsInitialized()) return false;
  std::lock_guard loaderLock(manager.LoaderLock());
  manager.WithdrawLoad(this);
  std::lock_guard state(manager.StateLock());
  loadQueued_ = false;
  playRequested_ = false;
  // A segment waiting in the queued slot is not playing, so its stop leaves
  // the slots alone: it must leave them itself before it goes.
  manager.ForgetMusic(this);
  if (!loaded_) return true;
  Stop();
  state_ = 0;
  if (Performance* performance = PerformanceOf()) performance->Unload(content_);
  if (dls_) dls_->EnsureUnloaded();
  manager.RemoveLoaded(this);
  content_ = SegmentContent();
  loaded_ = false;
  return true;
}

void Segment::Discard() {
  if (Performance* performance = PerformanceOf()) performance->Unload(content_);
  content_ = SegmentContent();
  state_ = 0;
  loaded_ = loadQueued_ = playRequested_ = false;
}

void Segment::Release() {
  AudioManager& manager = AudioManager::Instance();
  if (!manager.IsInitialized() || !Unload()) Discard();
  ResetFields();
  manager.ReturnSegment(this);
}

bool Segment::IsLoaded() {
  std::lock_guard state(AudioManager::Instance().StateLock());
  return loaded_;
}

bool Segment::Play() {
  AudioManager& manager = AudioManager::Instance();
  {
    std::lock_guard state(manager.StateLock());
    lastPlayTime_ = AudioManager::Now();
    if (loadQueued_) {
      playRequested_ = true;
      return true;
    }
    if (loaded_) {
      playRequested_ = false;
      if (music_) {
        Segment* current = manager.CurrentMusicLocked();
        if (current && !current->IsPlayingLocked()) {
          manager.SetMusicSlotsLocked(nullptr, manager.QueuedMusicLocked());
          current = nullptr;
        }
        if (current) {
          // Starts when the current one almost ends.
          manager.SetMusicSlotsLocked(current, this);
          return true;
        }
        manager.SetMusicSlotsLocked(this, nullptr);
      }
      return PlayNow();
    }
    playRequested_ = true;
  }
  return Load();
}

bool Segment::PlayNow() {
  Performance* performance = PerformanceOf();
  const int64_t start = paused_ ? pausePosition_ : 0;
  state_ = performance ? performance->Play(content_, start, music_) : 0;
  if (!state_) return LogError("Could not play audio segment %s. Error = %s.", path_.c_str(), kSegmentInitFailed);
  if (paused_) pausePosition_ = 0;
  paused_ = false;
  return true;
}

bool Segment::Stop() {
  AudioManager& manager = AudioManager::Instance();
  std::lock_guard state(manager.StateLock());
  playRequested_ = false;
  if (!IsPlayingLocked() && !paused_) return true;
  if (Performance* performance = PerformanceOf()) performance->Stop(content_);
  if (music_) manager.SetMusicSlotsLocked(nullptr, nullptr);
  state_ = 0;
  return true;
}

bool Segment::Pause() {
  AudioManager& manager = AudioManager::Instance();
  std::lock_guard state(manager.StateLock());
  Performance* performance = PerformanceOf();
  if (IsPlayingLocked() && performance) {
    paused_ = true;
    const int64_t position = state_ ? performance->Position(state_) : -1;
    if (position >= 0) pausePosition_ = position;
    performance->Stop(content_);
    if (music_) manager.SetMusicSlotsLocked(nullptr, nullptr);
  }
  state_ = 0;
  return true;
}

bool Segment::IsPlayingLocked() {
  if (playRequested_) return true;
  if (loadQueued_ || !loaded_) return false;
  Performance* performance = PerformanceOf();
  return performance && performance->IsPlaying(content_);
}

bool Segment::IsPlaying() {
  std::lock_guard state(AudioManager::Instance().StateLock());
  return IsPlayingLocked();
}

bool Segment::IsPaused() {
  std::lock_guard state(AudioManager::Instance().StateLock());
  return paused_;
}

bool Segment::IsLooping() {
  std::lock_guard state(AudioManager::Instance().StateLock());
  return looping_;
}

uint32_t Segment::RankTime() {
  std::lock_guard state(AudioManager::Instance().StateLock());
  return IsPlayingLocked() ? UINT32_MAX : lastPlayTime_;
}

int64_t Segment::PausePosition() {
  std::lock_guard state(AudioManager::Instance().StateLock());
  return pausePosition_;
}

}  // namespace Audio

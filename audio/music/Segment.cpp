/*
 * Loads a MIDI file or a sampled sound and plays it through a Performance. LoadContent makes room,
 * has ReadContent turn the file into content_ (MIDI bytes kept as they are, WAV or Ogg Vorbis
 * decoded to stereo floats at the playback rate), then downloads that content to the performance
 * chosen by music_. PlayLoaded either puts a music segment in the queued slot of MusicPlayback or
 * goes on to PlayNow, which keeps the play's id in state_. Stop, Pause and unloading must reach
 * the performance while content_ still holds what was downloaded.
 */
#include "audio/music/Segment.h"

#include <algorithm>
#include <cstring>
#include <mutex>

#include "audio/core/AudioContext.h"
#include "audio/core/MessageLog.h"
#include "audio/music/IDLS.h"
#include "audio/music/MusicPlayback.h"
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
  // The length test comes first so that a file shorter than the tag is never read past its end.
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
  // Frame counts and the resampling step below divide by or build on these fields, and the sample
  // reader knows 8-bit and 16-bit data only.
  if (!format || format->blockAlign == 0 || format->samplesPerSec == 0 || format->channels == 0 ||
      (format->bitsPerSample != 8 && format->bitsPerSample != 16)) {
    return false;
  }
  // Checked on the claimed size, before anything is allocated. At 44100 frames a second the limit
  // is 900 * 44100 = 39,690,000 source frames.
  if (loader->GetSize() / format->blockAlign > kMaxSampledSeconds * format->samplesPerSec) return false;
  // Dividing and multiplying again drops a trailing partial frame: 10 bytes with a block of 4
  // become 8. The same is done below to what was really read.
  std::vector<uint8_t> pcm(loader->GetSize() / format->blockAlign * format->blockAlign);
  uint32_t got = 0;
  if (!pcm.empty() && !loader->Read(pcm.data(), static_cast<uint32_t>(pcm.size()), got)) return false;
  pcm.resize(got / format->blockAlign * format->blockAlign);
  const uint32_t channels = format->channels;
  const uint32_t bytesPerSample = format->bitsPerSample / 8u;
  const size_t sourceFrames = pcm.size() / format->blockAlign;
  auto sample = [&](size_t frame, uint32_t channel) {
    // A mono source gives its one channel to both sides; with more than two channels the first two
    // are used.
    const size_t at = frame * format->blockAlign + std::min(channel, channels - 1) * bytesPerSample;
    // 8-bit samples are unsigned around 128, so 0 becomes -1.0 and 128 becomes 0.0; 16-bit samples
    // are signed.
    if (bytesPerSample == 1) return (static_cast<float>(pcm[at]) - 128.0f) / 128.0f;
    int16_t value;
    std::memcpy(&value, pcm.data() + at, sizeof value);
    return static_cast<float>(value) / 32768.0f;
  };
  // Linear interpolation to the performance's rate.
  const double step = static_cast<double>(format->samplesPerSec) / rate;
  // A 22050 Hz source at a rate of 44100 has a step of 0.5, so 100 source frames become 200. With
  // no source frames the loop is not entered, and sourceFrames - 1 cannot wrap around.
  const size_t frames = sourceFrames == 0 ? 0 : static_cast<size_t>(static_cast<double>(sourceFrames) / step);
  if (frames > kMaxSampledSeconds * rate) return false;
  out.assign(frames * 2, 0.0f);
  for (size_t i = 0; i < frames; ++i) {
    const double where = static_cast<double>(i) * step;
    // With a step of 0.5, output frame 3 lies at 1.5: a is 1, b is 2 and t is 0.5, the mean of
    // both frames. At the last source frame b equals a, so the sound ends on that value instead of
    // reading beyond it.
    const size_t a = std::min(static_cast<size_t>(where), sourceFrames - 1);
    const size_t b = std::min(a + 1, sourceFrames - 1);
    const float t = static_cast<float>(where - static_cast<double>(a));
    for (uint32_t c = 0; c < 2; ++c) out[2 * i + c] = sample(a, c) + (sample(b, c) - sample(a, c)) * t;
  }
  return true;
}

}  // namespace

bool Segment::MakeRoom(Segment* requester) {
  return Loaded().MakeRoom(
      requester, [](Segment* segment) { return segment->RankTime(); }, std::less<uint32_t>());
}

// Only forgets the content. Handing it back to the performance is done by UnloadContent or
// DiscardContent.
void Segment::ResetFields() {
  content_ = SegmentContent();
  state_ = 0;
  path_.clear();
  looping_ = false;
  music_ = true;
  dls_ = nullptr;
  paused_ = false;
  pausePosition_ = 0;
  lastPlayTime_ = 0;
}

// Records the description without opening the file, so a bad path first shows in ReadContent.
bool Segment::Init(const SegmentDesc& desc) {
  std::lock_guard state(AudioContext::Instance().StateLock());
  path_ = desc.path;
  looping_ = desc.looping;
  music_ = desc.music;
  dls_ = desc.dls;
  initialized_ = true;
  return true;
}

Performance* Segment::PerformanceOf() { return MusicPlayback::Instance().PerformanceFor(music_); }

bool Segment::ReadContent() {
  AudioStreamPtr stream;
  if (!AudioContext::Instance().CreateStream(stream) || !stream) return false;
  if (ComFailed(stream->Open(path_))) return LogError("Failed to open segment file %s.", path_.c_str());
  AudioStreamStat stat;
  stream->Stat(&stat, IAudioStream::kStatNoName);
  // Tested before the allocation; the limit also keeps the size within the 32-bit length that Read
  // takes.
  if (stat.size > kMaxFileBytes) {
    return LogError("Could not load audio segment %s. Error = %s.", path_.c_str(), kUnsupportedStream);
  }
  std::vector<uint8_t> bytes(static_cast<size_t>(stat.size));
  uint32_t got = 0;
  // A failed read counts as nothing read, and after a short one the vector is cut to the bytes
  // that arrived, so the format tests see no filler zeros.
  if (!bytes.empty() && ComFailed(stream->Read(bytes.data(), static_cast<uint32_t>(bytes.size()), &got))) got = 0;
  bytes.resize(got);

  content_ = SegmentContent();
  if (Platform::MidiSynth::LooksLikeMidi(bytes)) {
    content_.kind = SegmentContent::Kind::kMidi;
    content_.midiFile = std::move(bytes);
    return true;
  }
  const uint32_t rate = MusicPlayback::Instance().Rate();
  if ((StartsWith(bytes, "RIFF") || StartsWith(bytes, "OggS")) && DecodeSampled(bytes, rate, content_.frames)) {
    content_.kind = SegmentContent::Kind::kSampled;
    content_.rate = rate;
    return true;
  }
  content_ = SegmentContent();
  return LogError("Could not load audio segment %s. Error = %s.", path_.c_str(), kUnsupportedStream);
}

// The segment joins the loaded list only after its download succeeded, so a failed load never
// leaves it there.
bool Segment::LoadContent() {
  if (!initialized_) return false;
  if (!Loaded().CanLoad() && !MakeRoom(this)) return false;
  if (!ReadContent()) return false;
  Performance* performance = PerformanceOf();
  std::string why;
  if (!performance || !performance->Download(content_, why)) {
    if (!why.empty()) Log("Segment %s: %s", path_.c_str(), why.c_str());
    return LogError("Could not download audio segment %s. Error = %s.", path_.c_str(), kSynthNotConfigured);
  }
  Loaded().Add(this);
  if (dls_) dls_->EnsureLoaded();
  return true;
}

// No Unload is needed: LoadContent has no failing return after a successful download.
void Segment::DropPartialLoad() { content_ = SegmentContent(); }

void Segment::UnloadContent() {
  // A segment waiting in the queued slot is not playing, so its stop leaves
  // the slots alone: it must leave them itself before it goes.
  MusicPlayback::Instance().Forget(this);
  // Stop and Unload both hand content_ to the performance, so it is cleared last.
  Stop();
  state_ = 0;
  if (Performance* performance = PerformanceOf()) performance->Unload(content_);
  if (dls_) dls_->EnsureUnloaded();
  Loaded().Remove(this);
  content_ = SegmentContent();
}

// Unlike UnloadContent, this does not stop the play or touch the music slots, the instruments or
// the loaded list.
void Segment::DiscardContent() {
  if (Performance* performance = PerformanceOf()) performance->Unload(content_);
  content_ = SegmentContent();
  state_ = 0;
}

void Segment::StampPlayRequest() { lastPlayTime_ = AudioContext::Now(); }

// Takes no lock, although Stop and Pause change the same slots under the state lock, so it is to
// be called with that lock held. A true result may mean queued rather than sounding.
bool Segment::PlayLoaded() {
  playRequested_ = false;
  if (music_) {
    MusicPlayback& music = MusicPlayback::Instance();
    Segment* current = music.CurrentLocked();
    // A current segment that has finished by itself may still hold its slot; without this check
    // the new one would queue behind silence. If the current one still plays, the new one replaces
    // whatever was queued, and a segment played again during its own play is queued behind itself.
    if (current && !current->IsPlayingLocked()) {
      music.SetSlotsLocked(nullptr, music.QueuedLocked());
      current = nullptr;
    }
    if (current) {
      // Starts when the current one almost ends.
      music.SetSlotsLocked(current, this);
      return true;
    }
    music.SetSlotsLocked(this, nullptr);
  }
  return PlayNow();
}

bool Segment::PlayNow() {
  Performance* performance = PerformanceOf();
  const int64_t start = paused_ ? pausePosition_ : 0;
  state_ = performance ? performance->Play(content_, start, music_) : 0;
  // On failure the pause state is kept, so a later try still starts from the paused position.
  if (!state_) return LogError("Could not play audio segment %s. Error = %s.", path_.c_str(), kSegmentInitFailed);
  if (paused_) pausePosition_ = 0;
  paused_ = false;
  return true;
}

bool Segment::Stop() {
  std::lock_guard state(AudioContext::Instance().StateLock());
  playRequested_ = false;
  if (!IsPlayingLocked() && !paused_) return true;
  if (Performance* performance = PerformanceOf()) performance->Stop(content_);
  // Empties both slots, so stopping the current music also drops the segment queued behind it.
  if (music_) MusicPlayback::Instance().SetSlotsLocked(nullptr, nullptr);
  state_ = 0;
  return true;
}

bool Segment::Pause() {
  std::lock_guard state(AudioContext::Instance().StateLock());
  Performance* performance = PerformanceOf();
  if (IsPlayingLocked() && performance) {
    paused_ = true;
    // Read before the stop, because the performance reports -1 for a play that has ended; in that
    // case the earlier pausePosition_ stays.
    const int64_t position = state_ ? performance->Position(state_) : -1;
    if (position >= 0) pausePosition_ = position;
    performance->Stop(content_);
    if (music_) MusicPlayback::Instance().SetSlotsLocked(nullptr, nullptr);
  }
  state_ = 0;
  return true;
}

bool Segment::IsSounding() {
  if (!loaded_) return false;
  Performance* performance = PerformanceOf();
  return performance && performance->IsPlaying(content_);
}

bool Segment::IsPaused() {
  std::lock_guard state(AudioContext::Instance().StateLock());
  return paused_;
}

bool Segment::IsLooping() {
  std::lock_guard state(AudioContext::Instance().StateLock());
  return looping_;
}

uint32_t Segment::RankTime() {
  std::lock_guard state(AudioContext::Instance().StateLock());
  return IsPlayingLocked() ? UINT32_MAX : lastPlayTime_;
}

// Goes back to 0 once PlayNow has resumed from it.
int64_t Segment::PausePosition() {
  std::lock_guard state(AudioContext::Instance().StateLock());
  return pausePosition_;
}

}  // namespace Audio

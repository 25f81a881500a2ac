/*
 * Plays a WAV or Ogg Vorbis file through a platform sound buffer, either held whole or streamed
 * through a ring of about one second. Init picks the loader, LoadContent chooses the buffer size
 * and flags and fills the buffer, and SettleLoaded applies the stored volume, pan and frequency.
 * PlayLoaded registers a stream with StreamService; from then on ServiceStream follows the play
 * cursor, refills the ring through FillPart and stops the sound at its end. The ring counters
 * (writePosition_, queuedBytes_, playedBytes_, lastPlayCursor_) belong together and are reset
 * together.
 */
#include "audio/sounds/Sound.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>
#include <tuple>

#include "audio/core/AudioContext.h"
#include "audio/core/MessageLog.h"
#include "audio/sounds/StreamService.h"
#include "audio/streams/Vorbis.h"
#include "audio/streams/Wave.h"
#include "platform/sound/SoundResult.h"

namespace Audio {

namespace {

using Platform::Failed;
using Platform::SoundResultName;

// Compares the last three characters only, without asking for a dot, and lowers just the path's
// letters: `ending` must be three lower-case letters. "Hit.WAV" matches "wav".
bool EndsWith(const std::string& path, const char* ending) {
  if (path.size() < 3) return false;
  for (size_t i = 0; i < 3; ++i) {
    char c = path[path.size() - 3 + i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != ending[i]) return false;
  }
  return true;
}

}  // namespace

bool Sound::MakeRoom(Sound* requester) {
  return Loaded().MakeRoom(
      requester, [](Sound* sound) { return sound->RankingKey(); }, std::less<RankKey>());
}

// Turns a linear factor into hundredths of a decibel: 0.5 gives 2000 * log10(0.5) = -602.06, cut
// to -602. Factors of 1 and above give 0, so nothing is amplified.
int32_t Sound::FactorToHundredthsDb(float factor) {
  // Not a number is silence too.
  if (!(factor > 0.0f)) return Platform::SoundBuffer::kVolumeMin;
  if (factor >= 1.0f) return 0;
  return static_cast<int32_t>(std::trunc(2000.0 * std::log10(static_cast<double>(factor))));
}

void Sound::ResetFields() {
  loader_.reset();
  buffer_.reset();
  desc_ = {};
  format_ = {};
  caps_ = {};
  path_.clear();
  streaming_ = looping_ = music_ = false;
  priority_ = 0;
  volume_ = 1.0f;
  pan_ = 0.0f;
  frequency_ = 1.0f;
  position_ = 0;
  is3D_ = paused_ = false;
  makeRoom_ = &Sound::MakeRoomAfterRefusal;
  lastPlayTime_ = 0;
  dataLength_ = 0;
  writePosition_ = playedBytes_ = lastPlayCursor_ = queuedBytes_ = 0;
  // Set until PlayLoaded clears it: a sound that is not to be streamed asks to leave the service
  // at its next turn.
  leaveStreamService_ = true;
}

// Opens nothing. With an unknown ending the fields are filled but initialized_ stays false, so
// LoadContent refuses the sound.
bool Sound::Init(const SoundDesc& desc) {
  if (initialized_) return LogError("Sound object is already initialized");
  path_ = desc.path;
  streaming_ = desc.streaming;
  looping_ = desc.looping;
  music_ = desc.music;
  priority_ = desc.priority;
  volume_ = desc.volume;
  pan_ = desc.pan;
  frequency_ = desc.frequency;
  position_ = desc.position;
  if (EndsWith(path_, "wav")) {
    loader_ = Wave::Create();
  } else if (EndsWith(path_, "ogg")) {
    loader_ = Vorbis::Create();
  } else {
    return LogError("Unsupported file type");
  }
  initialized_ = true;
  return true;
}

bool Sound::LoadContent() {
  AudioContext& context = AudioContext::Instance();
  if (!initialized_ || !loader_) return false;

  // Buffer size.
  if (!loader_->Open(path_)) return false;
  format_ = *loader_->GetFormat();
  if (format_.blockAlign == 0 || format_.avgBytesPerSec == 0) return false;
  dataLength_ = loader_->GetSize() / format_.blockAlign * format_.blockAlign;
  const AudioSettings& settings = context.Settings();
  const uint32_t second = format_.avgBytesPerSec;
  uint32_t size = dataLength_;
  // For 16-bit stereo at 44100 Hz a second is 176400 bytes. A stream of 500000 bytes gets a ring
  // of that size, while one of 100000 bytes fits whole and stops being a stream.
  if (streaming_) {
    if (dataLength_ < second) {
      streaming_ = false;
    } else {
      size = second;
    }
  } else if (settings.autoStreaming && dataLength_ >= second) {
    streaming_ = true;
    // Short one-shot sounds are padded to a full second so that their buffers have equal sizes,
    // which BufferCache needs for a match. Looping sounds are left out, since the padding would be
    // heard as a gap in each round.
    size = second;
  } else if (settings.bufferReuse && !looping_ && dataLength_ < second) {
    size = second;
  }

  // The result is not checked: the load goes on, and creating the buffer decides whether it
  // succeeds.
  if (!is3D_ && !Loaded().CanLoad()) MakeRoom(this);

  uint32_t flags = Platform::kBufferGetCurrentPosition2 | Platform::kBufferCtrlVolume | Platform::kBufferCtrlFrequency;
  if (settings.globalFocus) flags |= Platform::kBufferGlobalFocus;
  if (is3D_) {
    flags |= Platform::kBufferCtrl3D | Platform::kBufferMute3DAtMaxDistance;
    if (format_.channels > 1) return LogError("Can't create a 3d buffer with more than one channel in sound source.");
  } else if (format_.channels == 1) {
    // SetPan relies on the same condition and leaves 3D and multichannel buffers alone.
    flags |= Platform::kBufferCtrlPan;
  }
  flags |= context.ForcedToSoftware(is3D_) ? Platform::kBufferLocSoftware : Platform::kBufferLocHardware;
  desc_.flags = flags;
  desc_.bufferBytes = size;
  desc_.format = format_;
  if (!SoundBuffers::Instance().Create(desc_, buffer_, !looping_, makeRoom_)) return false;
  // FillFromStart and ServiceStream take the buffer's size from these caps, not from the size
  // asked for.
  if (auto result = buffer_->GetCaps(caps_); Failed(result)) {
    return LogError("Could not get buffer caps.  Error = %s", SoundResultName(result));
  }
  if (!FillFromStart()) return false;
  // A whole sound is in its buffer now; a stream still needs its file open for refills.
  if (!streaming_) loader_->Close();
  if (!is3D_) Loaded().Add(this);
  return true;
}

void Sound::DropPartialLoad() {
  if (loader_) loader_->Close();
  DropBuffer();
}

// Setters called before the buffer existed only stored their values; this brings them to the new
// buffer.
bool Sound::SettleLoaded() { return SetParams({volume_, pan_, frequency_, position_}); }

void Sound::UnloadContent() {
  // Must come before the loader is closed, because stopping a stream rewinds it and refills the
  // ring from the file.
  Stop();
  if (!is3D_) Loaded().Remove(this);
  if (streaming_) {
    if (loader_) loader_->Close();
    StreamService::Instance().Forget(this);
    writePosition_ = playedBytes_ = lastPlayCursor_ = queuedBytes_ = 0;
  }
  DropBuffer();
}

void Sound::DropBuffer() {
  if (!buffer_) return;
  // Once the context is shut down the buffer is not handed back for reuse; only the reference is
  // dropped.
  if (AudioContext::Instance().IsInitialized()) SoundBuffers::Instance().Return(buffer_);
  buffer_.reset();
}

void Sound::DiscardContent() {
  buffer_.reset();
  if (loader_) loader_->Close();
}

bool Sound::IsSounding() {
  if (!buffer_) return false;
  uint32_t status = 0;
  if (Failed(buffer_->GetStatus(status))) return false;
  return (status & Platform::SoundBuffer::kStatusPlaying) != 0;
}

bool Sound::IsPaused() {
  std::lock_guard state(AudioContext::Instance().StateLock());
  return paused_;
}

bool Sound::IsLooping() {
  std::lock_guard state(AudioContext::Instance().StateLock());
  return looping_;
}

void Sound::MarkAs3D(SoundBuffers::RoomMaker makeRoom) {
  is3D_ = true;
  makeRoom_ = makeRoom;
}

void Sound::SetLoopingFlag(bool looping) {
  std::lock_guard state(AudioContext::Instance().StateLock());
  looping_ = looping;
}

std::shared_ptr<Platform::SoundBuffer> Sound::GetBuffer() {
  std::lock_guard state(AudioContext::Instance().StateLock());
  return buffer_;
}

bool Sound::PlayLoaded() {
  if (!buffer_) return false;
  uint32_t status = 0;
  buffer_->GetStatus(status);
  // A sound already playing is left alone unless a new play was requested.
  if ((status & Platform::SoundBuffer::kStatusPlaying) && !playRequested_) return true;
  if (streaming_) {
    // Cleared before the sound is added, or its next service turn would take it out again. A
    // removal still queued from an earlier stop is withdrawn for the same reason.
    leaveStreamService_ = false;
    StreamService::Instance().Add(this);
    StreamService::Instance().WithdrawRemoval(this);
  }
  // A stream's buffer always loops, because it is a ring; the real end is found by ServiceStream.
  if (Failed(buffer_->Play(streaming_ || looping_))) return false;
  paused_ = false;
  playRequested_ = false;
  return true;
}

bool Sound::Stop() {
  // SetPosition and FillFromStart lock again on this same thread, so the state lock has to be
  // recursive.
  std::lock_guard state(AudioContext::Instance().StateLock());
  playRequested_ = false;
  uint32_t status = 0;
  if (buffer_) buffer_->GetStatus(status);
  const bool playing = (status & Platform::SoundBuffer::kStatusPlaying) != 0;
  if (!playing && !paused_) return true;
  if (!buffer_) return false;
  buffer_->Stop();
  if (!streaming_) {
    SetPosition(0);
  } else {
    // Rewound now, so that a play right after the stop starts from the beginning.
    RestartStream();
  }
  // Stop can run inside ServiceStream, so it only sets a flag; the next service turn queues the
  // removal.
  leaveStreamService_ = true;
  return true;
}

// Leaves the cursor and the ring counters as they are, unlike Stop, so a later play goes on from
// the same place. False when nothing is playing.
bool Sound::Pause() {
  AudioContext& context = AudioContext::Instance();
  std::lock_guard state(context.StateLock());
  if (!context.IsInitialized() || paused_ || !buffer_ || !IsPlayingLocked()) return false;
  leaveStreamService_ = true;
  paused_ = true;
  buffer_->Stop();
  return true;
}

void Sound::RestartStream() {
  if (!loader_ || !buffer_) return;
  loader_->Rewind();
  writePosition_ = playedBytes_ = lastPlayCursor_ = queuedBytes_ = 0;
  buffer_->SetCurrentPosition(0);
  FillFromStart();
}

// Fills the whole part whatever happens. With 600 bytes of data left for a part of 1000, a looping
// stream adds 400 from its beginning, and any other sound gets 400 bytes of silence. After a read
// error the rest is silenced too and false is returned.
bool Sound::FillPart(std::span<uint8_t> part, bool loopAtEnd) {
  if (part.empty()) return true;
  // 8-bit samples are unsigned, so their silence is the midpoint 128 and not 0.
  const uint8_t silence = format_.bitsPerSample == 8 ? 128 : 0;
  size_t filled = 0;
  int restarts = 0;
  bool ok = true;
  while (filled < part.size()) {
    uint32_t got = 0;
    if (!loader_->IsEOF()) {
      if (!loader_->Read(part.data() + filled, static_cast<uint32_t>(part.size() - filled), got)) {
        ok = false;
        break;
      }
      filled += got;
      if (got > 0) continue;
    }
    // At the end of the data: a looping stream starts over (twice at most in
    // one part, so that empty data cannot spin), anything else gets silence.
    if (loopAtEnd && restarts++ < 2 && loader_->Rewind()) continue;
    break;
  }
  std::memset(part.data() + filled, silence, part.size() - filled);
  return ok;
}

bool Sound::FillFromStart() {
  std::lock_guard state(AudioContext::Instance().StateLock());
  Platform::SoundBuffer::Locked parts;
  // A lock of the whole buffer from offset 0 does not wrap, so only the first part needs filling.
  auto result = buffer_->Lock(0, caps_.bufferBytes, parts);
  if (Failed(result)) return LogError("Could not lock sound buffer.  Error = %s", SoundResultName(result));
  // A read error is only logged: the rest of the buffer is silence, and the load goes on. A
  // looping sound held whole is not repeated here, as the buffer itself loops.
  if (!FillPart(parts.first, streaming_ && looping_)) Log("Could not read sound data source.");
  writePosition_ = 0;
  queuedBytes_ = caps_.bufferBytes;
  result = buffer_->Unlock(parts);
  if (Failed(result)) return LogError("Could not unlock sound buffer.  Error = %s", SoundResultName(result));
  return true;
}

void Sound::ServiceStream() {
  if (!AudioContext::Instance().IsInitialized()) return;
  // Handled before the other checks, so that a sound already unloaded or without a buffer can
  // still leave the service.
  if (leaveStreamService_) {
    leaveStreamService_ = false;
    StreamService::Instance().QueueRemoval(this);
    return;
  }
  if (!buffer_ || !loader_ || !streaming_ || !loaded_) return;
  const uint32_t ring = caps_.bufferBytes;
  const uint32_t blockAlign = format_.blockAlign;
  if (ring == 0 || blockAlign == 0 || dataLength_ == 0) return;

  uint32_t play = 0;
  if (Failed(buffer_->GetCurrentPosition(&play, nullptr))) return;
  // An unmoved cursor has played nothing; and nothing can have been played
  // that was never written.
  uint32_t moved = (play + ring - lastPlayCursor_) % ring;
  moved = std::min(moved, queuedBytes_);
  lastPlayCursor_ = play;
  queuedBytes_ -= moved;
  playedBytes_ += moved;
  // FillPart pads a one-shot stream with silence, so what sounds between its real end and this
  // check is silence. For a loop the remainder is kept, which holds playedBytes_ within the data.
  if (playedBytes_ >= dataLength_) {
    if (!looping_) {
      Stop();
      return;
    }
    playedBytes_ %= dataLength_;
  }

  // Tops up the free space, at most half the ring in one call. If 11400 bytes of a full 176400
  // were played, 165000 are still queued and 11400 are written. Rounding to blockAlign keeps the
  // writes on whole frames.
  uint32_t length = std::min(ring - queuedBytes_, ring / 2);
  length -= length % blockAlign;
  if (length == 0) return;
  Platform::SoundBuffer::Locked parts;
  if (Failed(buffer_->Lock(writePosition_, length, parts))) {
    Log("Error locking DSound streaming buffer!");
    return;
  }
  // The locked range may run past the end of the ring, in which case the second part is its
  // continuation at the start.
  bool ok = FillPart(parts.first, looping_) && FillPart(parts.second, looping_);
  buffer_->Unlock(parts);
  // The write position and the queued count do not advance, so the next call covers this range
  // again.
  if (!ok) {
    Log("Error reading wave file!");
    return;
  }
  writePosition_ = (writePosition_ + length) % ring;
  queuedBytes_ += length;
}

bool Sound::SetParams(const SoundParams& params) {
  volume_ = params.volume;
  pan_ = params.pan;
  frequency_ = params.frequency;
  position_ = params.position;
  // Each setter takes the lock and applies its value to the buffer; their failures do not change
  // the result.
  SetVolume(params.volume);
  SetPan(params.pan);
  SetFrequency(params.frequency);
  return true;
}

bool Sound::GetParams(SoundParams& params) {
  params = {volume_, pan_, frequency_, position_};
  return true;
}

bool Sound::SetVolume(float volume) {
  AudioContext& context = AudioContext::Instance();
  std::lock_guard state(context.StateLock());
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  if (!buffer_) return true;
  float category = 1.0f;
  context.GetCategoryVolume(music_, category);
  // The category volume is multiplied in for the buffer only, so GetVolume returns the sound's own
  // value. A category of 0.5 and a volume of 0.5 give 0.25, which is -1204.
  auto result = buffer_->SetVolume(FactorToHundredthsDb(category * volume_));
  if (Failed(result)) return LogError("Could not set volume.  Error = %s.", SoundResultName(result));
  return true;
}

bool Sound::GetVolume(float& volume) {
  volume = volume_;
  return true;
}

bool Sound::SetPan(float pan) {
  std::lock_guard state(AudioContext::Instance().StateLock());
  pan_ = std::clamp(pan, -1.0f, 1.0f);
  if (is3D_ || format_.channels != 1 || !buffer_) return true;
  // Scales -1 to 1 into the buffer's range of -10000 to 10000; 0.25 becomes 2500.
  auto result = buffer_->SetPan(static_cast<int32_t>(std::trunc(pan_ * 10000.0f)));
  if (Failed(result)) return LogError("Could not set pan.  Error = %s.", SoundResultName(result));
  return true;
}

bool Sound::GetPan(float& pan) {
  pan = pan_;
  return true;
}

bool Sound::SetFrequency(float factor) {
  AudioContext& context = AudioContext::Instance();
  std::lock_guard state(context.StateLock());
  // The factor is kept as given, while the rate is limited to what the device accepts. A 22050 Hz
  // sound with a factor of 1.5 asks for 33075.
  frequency_ = factor;
  if (!buffer_) return true;
  const auto& caps = context.DeviceCaps();
  double rate = std::trunc(static_cast<double>(format_.samplesPerSec) * factor);
  rate = std::clamp(rate, static_cast<double>(caps.minSecondarySampleRate),
                    static_cast<double>(caps.maxSecondarySampleRate));
  auto result = buffer_->SetFrequency(static_cast<uint32_t>(rate));
  if (Failed(result)) return LogError("Could not set frequency.  Error = %s.", SoundResultName(result));
  return true;
}

bool Sound::GetFrequency(float& factor) {
  factor = frequency_;
  return true;
}

bool Sound::SetPosition(int bytes) {
  std::lock_guard state(AudioContext::Instance().StateLock());
  // A stream's buffer offset is a place in the ring and says nothing about the place in the file.
  if (streaming_) return LogError("Can not perform this operation on an audio stream");
  position_ = bytes;
  if (!buffer_) return true;
  auto result = buffer_->SetCurrentPosition(static_cast<uint32_t>(bytes));
  if (Failed(result)) return LogError("Count not set position.  Error = %s.", SoundResultName(result));
  return true;
}

bool Sound::GetPosition(int& bytes) {
  std::lock_guard state(AudioContext::Instance().StateLock());
  if (streaming_) {
    // Advances only when ServiceStream runs, so it moves in steps.
    uint32_t played = playedBytes_;
    if (looping_ && dataLength_) played %= dataLength_;
    bytes = static_cast<int>(played);
    return true;
  }
  if (!buffer_) {
    bytes = position_;
    return true;
  }
  uint32_t play = 0;
  auto result = buffer_->GetCurrentPosition(&play, nullptr);
  if (Failed(result)) return LogError("Could not get position.  Error = %s.", SoundResultName(result));
  bytes = static_cast<int>(play);
  return true;
}

bool Sound::GetLength(uint32_t& bytes) {
  // Stays 0 until a load has read the file's size.
  bytes = dataLength_;
  return true;
}

Sound::RankKey Sound::RankingKey() {
  std::lock_guard state(AudioContext::Instance().StateLock());
  const bool playing = IsPlayingLocked();
  // Compared field by field: priority first, then whether it plays, then the last play time. An
  // idle sound of priority 1 ranks below a playing one of priority 1, and both rank below an idle
  // one of priority 2.
  return {static_cast<uint32_t>(priority_), playing, playing ? UINT32_MAX : lastPlayTime_};
}

void Sound::StampPlayTime() {
  std::lock_guard state(AudioContext::Instance().StateLock());
  lastPlayTime_ = AudioContext::Now();
}

uint32_t Sound::LastPlayTime() {
  std::lock_guard state(AudioContext::Instance().StateLock());
  return lastPlayTime_;
}

bool Sound::RanksBelow(Sound& a, Sound& b) { return a.RankingKey() < b.RankingKey(); }

}  // namespace Audio

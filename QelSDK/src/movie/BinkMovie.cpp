/*
 * Plays a movie against the system clock. Open installs the decoder, Play fixes the time of frame
 * 0 and starts the ticks, and each Update decodes at most one frame once its time has come.
 * CopyToSurface then hands that frame over and clears frameReady_, which links the two. Sound is
 * pushed from the same ticks, and state changes are announced through Post.
 */
#include "QelSDK/src/movie/BinkMovie.h"

#include <array>
#include <cmath>
#include <vector>

#include "QelSDK/src/foundation/EventCodes.h"
#include "QelSDK/src/foundation/EventData.h"
#include "QelSDK/src/foundation/EventManager.h"
#include "QelSDK/src/foundation/SystemClock.h"
#include "QelSDK/src/movie/MovieEventRecord.h"
#include "QelSDK/src/surface/DrawingSurface.h"
#include "QelSDK/src/surface/SurfaceLock.h"
#include "platform/files/HostPath.h"
#include "platform/movie/MovieDecoder.h"
#include "platform/movie/MovieSoundSink.h"

namespace Qel {

namespace {

// One factory serves all movies. Being a local static, it is built on first use, whatever the
// order in which other statics start.
BinkMovie::SoundSinkFactory& SinkFactory() {
  static BinkMovie::SoundSinkFactory factory;
  return factory;
}

struct CopyCode {
  const PixelFormat* format;
  int code;
  Platform::MovieFrameFormat layout;
};

// One table answers both GetBinkSurfaceType and CopyToSurface, so a format added here is known to
// both; layout is what the decoder is told to write.
const std::array<CopyCode, 6>& CopyCodes() {
  static const std::array<CopyCode, 6> codes = {{
      {&PixelFormat::X1R5G5B5, 9, Platform::MovieFrameFormat::kX1R5G5B5},
      {&PixelFormat::R5G6B5, 10, Platform::MovieFrameFormat::kR5G6B5},
      {&PixelFormat::A4R4G4B4, 7, Platform::MovieFrameFormat::kA4R4G4B4},
      {&PixelFormat::R8G8B8, 1, Platform::MovieFrameFormat::kR8G8B8},
      {&PixelFormat::X8R8G8B8, 3, Platform::MovieFrameFormat::kX8R8G8B8},
      {&PixelFormat::A8R8G8B8, 5, Platform::MovieFrameFormat::kA8R8G8B8},
  }};
  return codes;
}

std::string BaseNameOf(const std::string& path) {
  const size_t slash = path.find_last_of("\\/");
  std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
  // Cuts at the first dot, not the last: movies\intro.v2.bik gives intro.
  const size_t dot = base.find('.');
  if (dot != std::string::npos) base.resize(dot);
  return base;
}

}  // namespace

void BinkMovie::SetSoundSinkFactory(SoundSinkFactory factory) { SinkFactory() = std::move(factory); }

int BinkMovie::GetBinkSurfaceType(const PixelFormat& format) {
  for (const CopyCode& entry : CopyCodes()) {
    if (*entry.format == format) return entry.code;
  }
  return -1;
}

BinkMovie::BinkMovie() = default;

BinkMovie::~BinkMovie() { Close(); }

int BinkMovie::Now() const {
  const SystemClock* clock = GetSystemClock();
  return clock ? clock->GetTime() : 0;
}

int BinkMovie::Open(const std::string& path) {
  if (decoder_) return -1;
  // Set before the file is tried, because the opened event carries it; a failed open therefore
  // changes the name too.
  baseName_ = BaseNameOf(path);
  auto decoder = std::make_unique<Platform::MovieDecoder>();
  const std::optional<std::string> hostPath = Platform::ResolveExisting(path);
  if (!hostPath || !decoder->Open(*hostPath)) return -1;
  // Stored only once the file has opened, since a non-null decoder_ is what marks the movie as
  // open everywhere else.
  decoder_ = std::move(decoder);
  frameReady_ = false;
  Post(MovieObjectEvent::kOpened);
  return 0;
}

void BinkMovie::Close() {
  // Calls the base class directly, so closing does not post a stopped event as BinkMovie::Stop
  // would.
  Periodical::Stop();
  if (sound_) {
    sound_->Close();
    sound_.reset();
  }
  decoder_.reset();
  frameReady_ = false;
}

void BinkMovie::Play() {
  if (!decoder_) return;
  const double interval = 1000.0 / decoder_->GetFramesPerSecond();
  // Dated back by the frames already decoded, so a resumed movie continues without rushing. At 25
  // frames per second and frame 30, it lies 1200 ms before now, which makes frame 30 due at once.
  startTime_ = Now() - static_cast<int>(std::lround(decoder_->GetFrameNumber() * interval));
  // The sink outlives a Stop, which only pauses it, and is reused here. If it cannot open, the
  // movie plays silently and the next Play tries again.
  if (!sound_ && decoder_->HasAudio() && SinkFactory()) {
    sound_ = SinkFactory()();
    if (sound_ && !sound_->Open(decoder_->GetAudioRate(), decoder_->GetAudioChannels())) sound_.reset();
  }
  if (sound_) sound_->Pause(false);
  Start();
  Post(MovieObjectEvent::kPlaying);
}

void BinkMovie::Stop() {
  Periodical::Stop();
  if (sound_) sound_->Pause(true);
  if (decoder_) Post(MovieObjectEvent::kStopped);
}

bool BinkMovie::IsOpen() const { return decoder_ != nullptr; }

bool BinkMovie::IsPlaying() const {
  return decoder_ && decoder_->GetFrameNumber() < decoder_->GetFrameCount() && IsActive();
}

int BinkMovie::GetWidth() const { return decoder_ ? decoder_->GetWidth() : 0; }
int BinkMovie::GetHeight() const { return decoder_ ? decoder_->GetHeight() : 0; }
int BinkMovie::GetFrameNumber() const { return decoder_ ? decoder_->GetFrameNumber() : 0; }
int BinkMovie::GetFrameCount() const { return decoder_ ? decoder_->GetFrameCount() : 0; }

void BinkMovie::Post(int code) {
  MovieEventRecord record{baseName_, GetFrameNumber()};
  GetEventManager()->Post(EventCategory::kMovieObject, code, ToEventData(&record));
}

void BinkMovie::FeedSound() {
  if (!sound_ || !decoder_) return;
  const size_t channels = static_cast<size_t>(decoder_->GetAudioChannels());
  // Room counts audio frames, while chunk and taken count single samples. In stereo with room for
  // 5000, the first pass asks for 4096 * 2 = 8192 samples; if all arrive, 904 frames of room
  // remain.
  size_t room = sound_->Room();
  std::vector<int16_t> chunk;
  while (room > 0 && decoder_->GetQueuedAudioFrames() > 0) {
    chunk.resize(std::min<size_t>(room, 4096) * channels);
    const size_t taken = decoder_->TakeAudio(chunk);
    // Without this exit, a decoder that hands out nothing would keep the loop running forever.
    if (taken == 0) break;
    sound_->Write(std::span<const int16_t>(chunk.data(), taken));
    room -= taken / channels;
  }
}

int BinkMovie::Update() {
  if (!decoder_) return -1;
  const double interval = 1000.0 / decoder_->GetFramesPerSecond();
  // Worked out from the start time each round, so rounding errors do not add up: at 25 frames per
  // second, frame 3 is due 120 ms after startTime_. After a delay, late frames are decoded one per
  // tick, not skipped.
  const double due = startTime_ + decoder_->GetFrameNumber() * interval;
  if (Now() < due) {
    // Sound is topped up between frames as well, so the sink need not wait for the next picture.
    FeedSound();
    return -1;
  }
  if (!decoder_->DecodeFrame()) {
    // The file ended before the frames it announced (or a frame is damaged).
    FeedSound();
    Stop();
    return -1;
  }
  FeedSound();
  Post(MovieObjectEvent::kFrameShown);
  // Stopping leaves the decoder open and frameReady_ is set afterwards, so the last frame can
  // still be copied.
  if (decoder_->GetFrameNumber() >= decoder_->GetFrameCount()) Stop();
  frameReady_ = true;
  return -1;
}

int BinkMovie::CopyToSurface(DrawingSurface* surface, const Point& at) {
  if (!frameReady_) return 0;
  // A null surface gets a format that the table does not list, and so ends in the -1 branch below.
  const PixelFormat format = surface ? surface->GetPixelFormat() : PixelFormat::None;
  const CopyCode* code = nullptr;
  for (const CopyCode& entry : CopyCodes()) {
    if (*entry.format == format) code = &entry;
  }
  if (!code || !decoder_) {
    frameReady_ = false;
    return -1;
  }
  SurfaceLock lock(surface, DrawingSurface::LockWrite);
  // Unlike an unsuitable format, a failed lock keeps frameReady_ set, so a later call can try the
  // same frame again.
  if (!lock.GetPixels()) return -1;
  decoder_->CopyFrame(lock.GetPixels(), lock.GetPitch(), surface->GetWidth(), surface->GetHeight(), at.x, at.y,
                      code->layout);
  lock.Unlock();
  frameReady_ = false;
  return 0;
}

}  // namespace Qel

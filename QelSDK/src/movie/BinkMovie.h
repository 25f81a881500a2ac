#pragma once
// One movie file played frame by frame: opened by path, advanced at the
// movie's own pace from the per-frame tick while it plays, its newest frame
// copied into a drawing surface on request, its sound streamed to the sound
// output installed with SetSoundSinkFactory (silent without one). Every step
// is reported as a movie event (category kMovieObject) carrying the movie's
// base name and frame number: opened, playing, stopped (also at the last
// frame, after that frame's event) and each new frame.
//
// Decoding goes through the platform's movie decoder, which reads the file's
// content whatever its extension.

#include <functional>
#include <memory>
#include <string>

#include "QelSDK/src/foundation/Periodical.h"
#include "QelSDK/src/geometry/Point.h"
#include "QelSDK/src/surface/PixelFormat.h"

namespace Platform {
class MovieDecoder;
class MovieSoundSink;
}  // namespace Platform

namespace Qel {

class DrawingSurface;

class BinkMovie : public Periodical {
 public:
  using SoundSinkFactory = std::function<std::unique_ptr<Platform::MovieSoundSink>()>;

  // Where movies send their sound from now on (empty: silent movies).
  static void SetSoundSinkFactory(SoundSinkFactory factory);

  BinkMovie();
  // Closes the movie.
  ~BinkMovie() override;
  BinkMovie(const BinkMovie&) = delete;
  BinkMovie& operator=(const BinkMovie&) = delete;

  // Opens a game path ("\" or "/" separators, any letter case) on a closed
  // movie: 0 and the opened event, or -1.
  int Open(const std::string& path);
  // Stops ticking and closes the file.
  void Close();
  // When open: ticks from now on and posts the playing event.
  void Play();
  // Stops ticking; when open, posts the stopped event.
  void Stop();
  // Open, before its last frame, and ticking.
  bool IsPlaying() const;
  bool IsOpen() const;
  int GetWidth() const;
  int GetHeight() const;
  int GetFrameNumber() const;
  int GetFrameCount() const;
  const std::string& GetBaseName() const { return baseName_; }
  // Whether a frame was decoded and not yet copied.
  bool IsFrameReady() const { return frameReady_; }

  // Decodes the next frame when it is due.
  int Update() override;
  // Copies a new frame into the surface with its top left corner at `at`
  // (the part inside the surface only): 0 after a copy or with no new frame,
  // -1 for a surface format movies cannot be copied into (the frame is
  // dropped) or a surface that does not lock.
  int CopyToSurface(DrawingSurface* surface, const Point& at);

  // The copy code of a surface format, -1 when movies cannot be copied into it.
  static int GetBinkSurfaceType(const PixelFormat& format);

 private:
  void Post(int code);
  void FeedSound();
  int Now() const;

  std::unique_ptr<Platform::MovieDecoder> decoder_;
  std::string baseName_;
  bool frameReady_ = false;
  std::unique_ptr<Platform::MovieSoundSink> sound_;
  // Time of frame 0 on the system clock, for pacing.
  int startTime_ = 0;
};

}  // namespace Qel

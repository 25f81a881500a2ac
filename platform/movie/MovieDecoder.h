#pragma once
// Decodes one movie file: the video frames one after another and the sound
// that goes with them (16-bit signed samples, interleaved, mono or stereo at
// the file's own rate). The file's content decides how it is read, not its
// name: Bink files and other containers FFmpeg knows are all accepted.
//
// A damaged file opens when its header does and then simply ends early: a
// frame that cannot be decoded ends the movie.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "platform/movie/MovieFrameFormat.h"

namespace Platform {

class MovieDecoder {
 public:
  MovieDecoder();
  ~MovieDecoder();
  MovieDecoder(const MovieDecoder&) = delete;
  MovieDecoder& operator=(const MovieDecoder&) = delete;

  // Opens a host file (closing any open one); false, with the reason in
  // GetError, when it holds no decodable video.
  bool Open(const std::string& hostPath);
  void Close();
  bool IsOpen() const;
  const std::string& GetError() const { return error_; }

  int GetWidth() const;
  int GetHeight() const;
  // Frames the file says it holds (estimated from its duration when it does
  // not say; kUnknownFrameCount when it does not tell at all). When the
  // frames run out earlier, the count ends there.
  static constexpr int kUnknownFrameCount = 0x7FFFFFFF;
  int GetFrameCount() const;
  double GetFramesPerSecond() const;
  // Frames decoded so far (the number of the frame now held, from 1).
  int GetFrameNumber() const;

  // Decodes the next video frame; false at the end of the file or when the
  // frame cannot be decoded.
  bool DecodeFrame();
  bool HasFrame() const;
  // Copies the frame held into a destination of destWidth by destHeight
  // pixels (rows `pitch` bytes apart) with its top left corner at (x, y);
  // only the part that falls inside the destination is written. False
  // without a frame or with a bad destination.
  bool CopyFrame(void* pixels, int pitch, int destWidth, int destHeight, int x, int y, MovieFrameFormat format) const;

  bool HasAudio() const;
  int GetAudioRate() const;
  int GetAudioChannels() const;
  // Decoded sample frames waiting to be taken.
  size_t GetQueuedAudioFrames() const;
  // Moves up to out.size() / channels whole sample frames into `out`; the
  // samples taken.
  size_t TakeAudio(std::span<int16_t> out);

 private:
  struct State;
  std::unique_ptr<State> state_;
  std::string error_;
};

}  // namespace Platform

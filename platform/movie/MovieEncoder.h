#pragma once
// Writes small movie files for generated data and benchmarks: MPEG-4 Visual
// video with 16-bit PCM sound in an AVI container, whatever the file's name
// (the game's movies keep their ".bik" names; readers probe the content).

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace Platform {

class MovieEncoder {
 public:
  MovieEncoder();
  ~MovieEncoder();
  MovieEncoder(const MovieEncoder&) = delete;
  MovieEncoder& operator=(const MovieEncoder&) = delete;

  // Starts a file of that frame size (even numbers) and rate; a sample rate
  // of 0 makes a silent movie. False, with the reason in GetError, when the
  // encoder or the file cannot be set up.
  bool Open(const std::string& hostPath, int width, int height, int framesPerSecond, int sampleRate, int channels);
  // One frame of B, G, R, A bytes (width * height * 4), and the sound that
  // goes with it (interleaved 16-bit samples, any amount).
  bool AddFrame(std::span<const uint8_t> bgra, std::span<const int16_t> samples);
  // Finishes the file; false when it could not be written completely.
  bool Close();
  const std::string& GetError() const { return error_; }

 private:
  struct State;
  std::unique_ptr<State> state_;
  std::string error_;
};

}  // namespace Platform

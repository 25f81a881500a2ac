#pragma once
// Generated movies: each frame a solid colour of its own (frame k takes colour
// k % 4 of MovieArt::kColors) with a white bar that grows frame by frame, and
// a steady tone as their sound, encoded through the platform's movie writer.

#include <cstdint>
#include <string>
#include <vector>

struct MovieSpec {
  int width = 160;
  int height = 120;
  int frames = 4;
  int framesPerSecond = 10;
  int sampleRate = 22050;  // 0: silent
  int channels = 1;
};

namespace MovieArt {

// Opaque B, G, R colours of the frames, as 0xRRGGBB.
inline constexpr uint32_t kColors[4] = {0xC02020, 0x20C020, 0x2020C0, 0xC0C020};

// The movie file's bytes; empty (with the reason in `error`) when it cannot be
// made.
std::vector<uint8_t> Make(const MovieSpec& spec, std::string* error = nullptr);
// Writes the movie to a host path.
bool Write(const std::string& path, const MovieSpec& spec, std::string* error = nullptr);
// The frame's pixels (B, G, R, A bytes).
std::vector<uint8_t> Frame(const MovieSpec& spec, int index);

}  // namespace MovieArt

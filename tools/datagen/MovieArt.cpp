/*
 * Renders simple test movies: Frame paints the pixels, Write feeds them with matching sound to the
 * encoder, and Make runs Write on a temporary file to get the bytes in memory.
 */
#include "tools/datagen/MovieArt.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

#include "platform/movie/MovieEncoder.h"

namespace MovieArt {

std::vector<uint8_t> Frame(const MovieSpec& spec, int index) {
  std::vector<uint8_t> pixels(static_cast<size_t>(spec.width) * static_cast<size_t>(spec.height) * 4);
  const uint32_t color = kColors[index % 4];
  // Keeps the division below from dividing by zero.
  const int frames = spec.frames > 0 ? spec.frames : 1;
  // With width 160 and 4 frames the bar is 40, 80, 120 and then 160 pixels wide, so the last frame
  // shows it full. It fills the bottom eighth, rows 105 to 119 of 120.
  const int barWidth = spec.width * (index + 1) / frames;
  const int barTop = spec.height - spec.height / 8;
  for (int y = 0; y < spec.height; ++y) {
    for (int x = 0; x < spec.width; ++x) {
      uint8_t* p = &pixels[(static_cast<size_t>(y) * static_cast<size_t>(spec.width) + static_cast<size_t>(x)) * 4];
      const bool bar = y >= barTop && x < barWidth;
      p[0] = bar ? 0xFF : static_cast<uint8_t>(color);
      p[1] = bar ? 0xFF : static_cast<uint8_t>(color >> 8);
      p[2] = bar ? 0xFF : static_cast<uint8_t>(color >> 16);
      p[3] = 0xFF;
    }
  }
  return pixels;
}

bool Write(const std::string& path, const MovieSpec& spec, std::string* error) {
  Platform::MovieEncoder encoder;
  if (!encoder.Open(path, spec.width, spec.height, spec.framesPerSecond, spec.sampleRate, spec.channels)) {
    if (error) *error = encoder.GetError();
    return false;
  }
  // At 22050 Hz and 10 frames per second this is 2205 samples; a silent movie gets 0 and passes an
  // empty buffer.
  const int samplesPerFrame = spec.sampleRate > 0 ? spec.sampleRate / spec.framesPerSecond : 0;
  std::vector<int16_t> samples(static_cast<size_t>(samplesPerFrame) * static_cast<size_t>(spec.channels));
  // Counts on across frames, so the 440 Hz tone has no jump in phase where one frame's sound meets
  // the next.
  int64_t sampleIndex = 0;
  for (int k = 0; k < spec.frames; ++k) {
    for (int i = 0; i < samplesPerFrame; ++i, ++sampleIndex) {
      const double t = static_cast<double>(sampleIndex) / spec.sampleRate;
      const auto value = static_cast<int16_t>(std::lround(6000.0 * std::sin(2.0 * 3.14159265358979 * 440.0 * t)));
      for (int c = 0; c < spec.channels; ++c) samples[static_cast<size_t>(i * spec.channels + c)] = value;
    }
    if (!encoder.AddFrame(Frame(spec, k), samples)) {
      if (error) *error = encoder.GetError();
      return false;
    }
  }
  if (!encoder.Close()) {
    if (error) *error = encoder.GetError();
    return false;
  }
  return true;
}

std::vector<uint8_t> Make(const MovieSpec& spec, std::string* error) {
  // A name no other writer uses, also in parallel runs.
  static std::random_device entropy;
  const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                     ("tuli-movie-" + std::to_string(entropy()) + std::to_string(entropy()) + ".avi");
  std::vector<uint8_t> bytes;
  if (Write(path.string(), spec, error)) {
    // The stream closes at the end of this block, before the file is removed; Windows can refuse
    // to delete an open file.
    std::ifstream in(path, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  std::error_code ignored;
  // Runs after a failed Write as well, so no partial movie stays behind.
  std::filesystem::remove(path, ignored);
  return bytes;
}

}  // namespace MovieArt

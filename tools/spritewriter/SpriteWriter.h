#pragma once
// Writes version-7 sprite files from 32-bit ARGB images and a description of
// the animations: frames with images, duration changes, event texts and random
// pauses; end modes and chaining. Images are stored in a pixel format of the
// engine, zlib-compressed (the default) or raw.
//
// Durations: a frame lasts defaultDuration + its animation's durationDelta +
// its own durationDelta milliseconds (a negative sum plays as 0).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "QelSDK/src/surface/PixelFormat.h"

namespace Qel {

class SpriteWriter {
 public:
  struct Image {
    int x = 0;  // top-left in the animation's space
    int y = 0;
    int width = 0;
    int height = 0;
    std::vector<uint32_t> argb;  // width x height pixels, rows top down, 0xAARRGGBB
    PixelFormat format = PixelFormat::A8R8G8B8;
    bool compress = true;
  };

  struct Frame {
    int image = 1;  // 1-based index into the images
    int durationDelta = 0;
    std::string event;  // "[name]" posts a sound trigger, other texts name a sound
    int pauseMin = 0;   // a random hold of pauseMin to pauseMax ms when pauseMin < pauseMax
    int pauseMax = 0;
  };

  struct Animation {
    static constexpr int kStop = 0;
    static constexpr int kHold = 1;
    static constexpr int kLoop = 2;
    static constexpr int kChain = 3;  // plays `next` (0-based) when it ends

    int durationDelta = 0;
    int endMode = kStop;
    int next = -1;
    std::string name;
    std::vector<Frame> frames;
  };

  struct Description {
    int defaultDuration = 100;
    std::vector<Animation> animations;
    std::vector<Image> images;
  };

  // The file's bytes; empty, with a reason, when the description cannot be
  // written (values out of the file's ranges, pixel arrays of the wrong size,
  // a format that is not an RGB format of 16 or 32 bits).
  static std::vector<uint8_t> Write(const Description& description, std::string* error = nullptr);

  // The pixels of an image in a format, rows of width x bytes per pixel.
  static bool Encode(const Image& image, std::vector<uint8_t>& pixels, int& pitch);

  // The text form of a description, for the command line. Lines (blank lines
  // and "#" comments ignored; words separated by blanks, "..." quotes):
  //   default MS
  //   image FILE [at X Y] [format NAME] [raw]       images get numbers 1, 2, ...
  //   animation [end stop|hold|loop|chain N] [delta MS] [name TEXT]
  //   frame IMAGE [delta MS] [event TEXT] [pause MIN MAX]   (to the last animation)
  // Image files are named, not read: `imageFiles` receives them in order.
  static bool ParseDescription(std::string_view text, Description& out, std::vector<std::string>& imageFiles,
                               std::string* error = nullptr);
  // The format of a name such as "A8R8G8B8"; false for unknown names.
  static bool FormatFromName(std::string_view name, PixelFormat& out);
};

}  // namespace Qel

/*
 * Turns a description of sprites into the bytes of a sprite file, and turns the text form of such
 * a description into the structures the writer takes. ParseDescription fills in everything but
 * sizes and pixels, so a caller loads the named image files into width, height and argb before
 * calling Write. Write checks values as it emits them, animations and frames first, then image
 * positions, then one pixel block per image from Encode. A failure anywhere drops the partial
 * output and returns an empty vector.
 */
#include "tools/spritewriter/SpriteWriter.h"

#include <zlib.h>

#include <charconv>
#include <limits>

#include "QelSDK/src/sprite/SpriteAnimationRecord.h"
#include "QelSDK/src/sprite/SpriteFile.h"
#include "QelSDK/src/sprite/SpriteFrameRecord.h"
#include "QelSDK/src/sprite/SpriteImageBlock.h"
#include "QelSDK/src/surface/ConvertPixels.h"
#include "base/ByteWriter.h"

namespace Qel {
namespace {

// Returns false so that a parser can report and leave in one statement. Write puts the call before
// a comma, which discards the false and returns an empty vector instead. The reason is lost when
// error is null.
bool Fail(std::string* error, const std::string& reason) {
  if (error) *error = reason;
  return false;
}

bool FitsInt16(int v) { return v >= std::numeric_limits<int16_t>::min() && v <= std::numeric_limits<int16_t>::max(); }

// The length goes in front of the text as a single byte, hence the limit of 255. The check comes
// first, so a text that is too long writes nothing.
bool WriteText(ByteWriter& writer, const std::string& text) {
  if (text.size() > 255) return false;
  writer.U8(static_cast<uint8_t>(text.size()));
  writer.Text(text);
  return true;
}

bool CheckFormat(const PixelFormat& format) {
  return !format.IsIndexed() && (format.GetBitsPerPixel() == 16 || format.GetBitsPerPixel() == 32) &&
         (format.GetRedMask() | format.GetGreenMask() | format.GetBlueMask()) != 0;
}

}  // namespace

// The match is exact, including case. When no name matches, out keeps its value, which lets
// ParseDescription pass an image's format field directly.
bool SpriteWriter::FormatFromName(std::string_view name, PixelFormat& out) {
  for (const PixelFormat* format : {&PixelFormat::A8R8G8B8, &PixelFormat::X8R8G8B8, &PixelFormat::R5G6B5,
                                    &PixelFormat::A4R4G4B4, &PixelFormat::A1R5G5B5, &PixelFormat::X1R5G5B5}) {
    if (format->Name() == name) {
      out = *format;
      return true;
    }
  }
  return false;
}

bool SpriteWriter::Encode(const Image& image, std::vector<uint8_t>& pixels, int& pitch) {
  if (image.width <= 0 || image.height <= 0 || !CheckFormat(image.format)) return false;
  // Both pixel loops below index by argb.size(), so it must equal width x height or they would run
  // past the buffers sized from those dimensions.
  if (image.argb.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height)) return false;
  // Rows are packed without padding: 3 pixels of a 2-byte format give a pitch of 6.
  pitch = image.width * image.format.GetBytesPerPixel();
  pixels.assign(static_cast<size_t>(pitch) * static_cast<size_t>(image.height), 0);
  // No conversion is needed here, only a fixed byte order. Shifting writes the lowest byte first
  // on any host: 0x11223344 becomes 44 33 22 11.
  if (image.format == PixelFormat::A8R8G8B8) {
    for (size_t i = 0; i < image.argb.size(); ++i) {
      for (int b = 0; b < 4; ++b)
        pixels[i * 4 + static_cast<size_t>(b)] = static_cast<uint8_t>(image.argb[i] >> (8 * b));
    }
    return true;
  }
  // ConvertPixels reads its source as bytes, so the pixels are first laid out in the same
  // low-byte-first order as above.
  std::vector<uint8_t> source(image.argb.size() * 4);
  for (size_t i = 0; i < image.argb.size(); ++i) {
    for (int b = 0; b < 4; ++b) source[i * 4 + static_cast<size_t>(b)] = static_cast<uint8_t>(image.argb[i] >> (8 * b));
  }
  return ConvertPixels(image.width, image.height, source.data(), image.width * 4, PixelFormat::A8R8G8B8, pixels.data(),
                       pitch, image.format);
}

std::vector<uint8_t> SpriteWriter::Write(const Description& description, std::string* error) {
  const auto& animations = description.animations;
  const auto& images = description.images;
  // Description holds plain ints, but the file stores 16 bits. Without such checks the casts would
  // wrap silently: 40000 would be written as -25536.
  if (!FitsInt16(description.defaultDuration))
    return Fail(error, "default duration out of range"), std::vector<uint8_t>();
  if (animations.size() > 32767 || images.size() > 32767)
    return Fail(error, "too many animations or images"), std::vector<uint8_t>();

  ByteWriter writer;
  writer.U32(SpriteFile::kTag);
  writer.I32(SpriteFile::kCurrentVersion);
  writer.I16(static_cast<int16_t>(description.defaultDuration));
  writer.I16(static_cast<int16_t>(animations.size()));
  for (size_t a = 0; a < animations.size(); ++a) {
    const Animation& animation = animations[a];
    const std::string where = "animation " + std::to_string(a) + ": ";
    if (animation.frames.size() > 32767) return Fail(error, where + "too many frames"), std::vector<uint8_t>();
    if (!FitsInt16(animation.durationDelta) || !FitsInt16(animation.endMode)) {
      return Fail(error, where + "value out of range"), std::vector<uint8_t>();
    }
    // The target matters only for kChain, the one mode that writes it, so the default of -1 passes
    // for the others. Comparing with the full count allows a chain to a later animation or to
    // itself.
    if (animation.endMode == Animation::kChain &&
        (animation.next < 0 || static_cast<size_t>(animation.next) >= animations.size())) {
      return Fail(error, where + "chains to an animation that does not exist"), std::vector<uint8_t>();
    }
    // The flags are written before the optional fields and tell which of them follow. A delta of
    // zero is left out altogether.
    uint32_t flags = 0;
    if (animation.durationDelta != 0) flags |= SpriteAnimationRecord::kHasDurationDelta;
    writer.I16(static_cast<int16_t>(animation.frames.size()));
    writer.U32(flags);
    if (flags & SpriteAnimationRecord::kHasDurationDelta) writer.I16(static_cast<int16_t>(animation.durationDelta));
    writer.I16(static_cast<int16_t>(animation.endMode));
    if (animation.endMode == Animation::kChain) writer.I16(static_cast<int16_t>(animation.next));
    if (!WriteText(writer, animation.name))
      return Fail(error, where + "name longer than 255 bytes"), std::vector<uint8_t>();

    for (size_t f = 0; f < animation.frames.size(); ++f) {
      const Frame& frame = animation.frames[f];
      const std::string at = where + "frame " + std::to_string(f) + ": ";
      if (!FitsInt16(frame.image) || !FitsInt16(frame.durationDelta) || !FitsInt16(frame.pauseMin) ||
          !FitsInt16(frame.pauseMax)) {
        return Fail(error, at + "value out of range"), std::vector<uint8_t>();
      }
      uint32_t frameFlags = 0;
      if (frame.durationDelta != 0) frameFlags |= SpriteFrameRecord::kHasDurationDelta;
      if (!frame.event.empty()) frameFlags |= SpriteFrameRecord::kHasEvent;
      // One flag covers both numbers, so a pause of 0 to 200 still writes the 0.
      if (frame.pauseMin != 0 || frame.pauseMax != 0) frameFlags |= SpriteFrameRecord::kHasPause;
      writer.I16(static_cast<int16_t>(frame.image));
      writer.U32(frameFlags);
      if (frameFlags & SpriteFrameRecord::kHasDurationDelta) writer.I16(static_cast<int16_t>(frame.durationDelta));
      // The text is written inside the condition. Without the flag, the && stops before WriteText
      // and nothing is emitted.
      if ((frameFlags & SpriteFrameRecord::kHasEvent) && !WriteText(writer, frame.event)) {
        return Fail(error, at + "event text longer than 255 bytes"), std::vector<uint8_t>();
      }
      if (frameFlags & SpriteFrameRecord::kHasPause) {
        writer.I16(static_cast<int16_t>(frame.pauseMin));
        writer.I16(static_cast<int16_t>(frame.pauseMax));
      }
    }
  }

  writer.I16(static_cast<int16_t>(images.size()));
  for (const Image& image : images) {
    writer.I32(image.x);
    writer.I32(image.y);
  }
  // From here on the output grows in this vector, with the pixel blocks placed behind the header,
  // animations and positions.
  std::vector<uint8_t> bytes = writer.Take();
  // Blocks follow the order of the positions above. Messages use i + 1 to match the 1-based
  // numbers that frames use.
  for (size_t i = 0; i < images.size(); ++i) {
    const Image& image = images[i];
    std::vector<uint8_t> pixels;
    SpriteImageBlock block;
    if (!Encode(image, pixels, block.pitch)) {
      return Fail(error, "image " + std::to_string(i + 1) + ": size, pixels or format not writable"),
             std::vector<uint8_t>();
    }
    // The limit applies to the unpacked pixels, so an image over it is refused even if it would
    // compress well.
    if (static_cast<int64_t>(pixels.size()) > SpriteImageBlock::kMaxImageBytes) {
      return Fail(error, "image " + std::to_string(i + 1) + " is too large"), std::vector<uint8_t>();
    }
    block.format = image.format;
    block.width = image.width;
    block.height = image.height;
    std::vector<uint8_t> packed;
    if (image.compress) {
      // size goes in as the capacity of packed and comes back as the number of bytes used, so the
      // second resize trims the unused tail.
      uLongf size = compressBound(static_cast<uLong>(pixels.size()));
      packed.resize(size);
      if (compress2(packed.data(), &size, pixels.data(), static_cast<uLong>(pixels.size()), Z_DEFAULT_COMPRESSION) !=
          Z_OK) {
        return Fail(error, "image " + std::to_string(i + 1) + " could not be compressed"), std::vector<uint8_t>();
      }
      packed.resize(size);
      block.storage = SpriteImageBlock::kStorageZlib;
      block.data = packed;
    } else {
      block.storage = SpriteImageBlock::kStorageRaw;
      block.data = pixels;
    }
    block.Write(bytes);
  }
  return bytes;
}

namespace {

// Splits a line into words; "..." keeps blanks inside a word.
std::vector<std::string> Words(std::string_view line) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    if (i >= line.size()) break;
    std::string word;
    // A quote counts only at the start of a word, and there is no escape for one inside. "" gives
    // an empty word, and a missing closing quote takes the rest of the line.
    if (line[i] == '"') {
      ++i;
      while (i < line.size() && line[i] != '"') word += line[i++];
      ++i;
    } else {
      while (i < line.size() && line[i] != ' ' && line[i] != '\t') word += line[i++];
    }
    words.push_back(word);
  }
  return words;
}

// The whole word must be a number, so "12ms" fails, though out has already received 12 by then. A
// leading minus is accepted, a leading plus is not.
bool ToInt(const std::string& word, int& out) {
  const char* end = word.data() + word.size();
  auto [ptr, ec] = std::from_chars(word.data(), end, out);
  return ec == std::errc() && ptr == end;
}

}  // namespace

// Both outputs are cleared first, and on failure they keep whatever was read up to the bad line.
// On success imageFiles[i] belongs to out.images[i]. Number ranges and chain targets are left for
// Write to check.
bool SpriteWriter::ParseDescription(std::string_view text, Description& out, std::vector<std::string>& imageFiles,
                                    std::string* error) {
  out = Description();
  imageFiles.clear();
  int lineNumber = 0;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // The last line may lack a newline; the text then becomes empty and the loop ends.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const auto words = Words(line);
    // A # starts a comment only at the beginning of the first word; further along it is part of an
    // ordinary word.
    if (words.empty() || words[0].starts_with("#")) continue;
    const std::string where = "line " + std::to_string(lineNumber) + ": ";
    // Checks the index too, so an option whose number is missing falls through to the error branch
    // of its loop.
    auto number = [&](size_t i, int& value) { return i < words.size() && ToInt(words[i], value); };
    const std::string& key = words[0];
    if (key == "default") {
      if (!number(1, out.defaultDuration)) return Fail(error, where + "default needs a number of milliseconds");
    } else if (key == "image") {
      if (words.size() < 2) return Fail(error, where + "image needs a file name");
      Image image;
      imageFiles.push_back(words[1]);
      for (size_t i = 2; i < words.size(); ++i) {
        if (words[i] == "at" && number(i + 1, image.x) && number(i + 2, image.y)) {
          // Skips the two numbers, and the loop's own ++i then moves on. In "image a.png at 10 20
          // raw", i goes from 2 to 4, then to 5 for "raw".
          i += 2;
        } else if (words[i] == "format" && i + 1 < words.size() && FormatFromName(words[i + 1], image.format)) {
          ++i;
        } else if (words[i] == "raw") {
          image.compress = false;
        } else {
          return Fail(error, where + "unknown image option '" + words[i] + "'");
        }
      }
      out.images.push_back(std::move(image));
    } else if (key == "animation") {
      Animation animation;
      for (size_t i = 1; i < words.size(); ++i) {
        const std::string& option = words[i];
        if (option == "end" && i + 1 < words.size()) {
          const std::string& mode = words[++i];
          if (mode == "stop")
            animation.endMode = Animation::kStop;
          else if (mode == "hold")
            animation.endMode = Animation::kHold;
          else if (mode == "loop")
            animation.endMode = Animation::kLoop;
          else if (mode == "chain" && number(i + 1, animation.next)) {
            animation.endMode = Animation::kChain;
            ++i;
          } else if (!ToInt(mode, animation.endMode)) {
            return Fail(error, where + "unknown end mode '" + mode + "'");
          }
        } else if (option == "delta" && number(i + 1, animation.durationDelta)) {
          ++i;
        } else if (option == "name" && i + 1 < words.size()) {
          animation.name = words[++i];
        } else {
          return Fail(error, where + "unknown animation option '" + option + "'");
        }
      }
      out.animations.push_back(std::move(animation));
    } else if (key == "frame") {
      if (out.animations.empty()) return Fail(error, where + "frame before any animation");
      Frame frame;
      if (!number(1, frame.image)) return Fail(error, where + "frame needs an image number");
      for (size_t i = 2; i < words.size(); ++i) {
        if (words[i] == "delta" && number(i + 1, frame.durationDelta)) {
          ++i;
        } else if (words[i] == "event" && i + 1 < words.size()) {
          frame.event = words[++i];
        } else if (words[i] == "pause" && number(i + 1, frame.pauseMin) && number(i + 2, frame.pauseMax)) {
          i += 2;
        } else {
          return Fail(error, where + "unknown frame option '" + words[i] + "'");
        }
      }
      // Frames join the most recent animation, so the order of lines in the text decides which
      // animation owns them.
      out.animations.back().frames.push_back(std::move(frame));
    } else {
      return Fail(error, where + "unknown line '" + key + "'");
    }
  }
  return true;
}

}  // namespace Qel

/*
 * Inspects, exports and builds sprite files. Run picks the action from the argument count and the
 * first word. Print and ExportPng both load through LoadSpriteFile, and both take pixels from
 * LegacyImages when the file is older than the current version and from the file's image blocks
 * otherwise. Build goes the other way, from a text description and PNG files through SpriteWriter
 * to a new file. Each action reports problems on `err` and returns one of QelTool's exit codes.
 */
#include "tools/qel/SpriteCommand.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string_view>

#include "QelSDK/src/sprite/CelFrameImage.h"
#include "QelSDK/src/sprite/LegacySpriteImages.h"
#include "QelSDK/src/sprite/SpriteFile.h"
#include "QelSDK/src/surface/ConvertPixels.h"
#include "tools/qel/PngImage.h"
#include "tools/qel/QelTool.h"
#include "tools/spritewriter/SpriteWriter.h"

namespace Qel {
namespace {

// An empty file counts as read and leaves `bytes` empty; false means that the file did not open or
// the stream went bad.
bool ReadFile(const std::string& path, std::vector<uint8_t>& bytes) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  return !file.bad();
}

// Valid UTF-8 passes through; any other byte is taken as Latin-1.
void WriteJsonString(std::ostream& out, std::string_view text) {
  out << '"';
  for (size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    // The lead byte tells the sequence length. Zero marks bytes that cannot start one:
    // continuation bytes, 0xC0 and 0xC1, and everything above 0xF4.
    size_t length = c < 0x80                 ? 1
                    : c >= 0xF0 && c <= 0xF4 ? 4
                    : c >= 0xE0 && c < 0xF0  ? 3
                    : c >= 0xC2 && c < 0xE0  ? 2
                                             : 0;
    bool valid = length > 0 && i + length <= text.size();
    for (size_t k = 1; valid && k < length; ++k) valid = (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
    if (valid && length > 1) {
      out << text.substr(i, length);
      i += length;
      continue;
    }
    if (c == '"' || c == '\\') {
      out << '\\' << static_cast<char>(c);
    } else if (c < 0x20 || c >= 0x7F) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
      out << escaped;
    } else {
      out << static_cast<char>(c);
    }
    // Just one byte is consumed, so the bytes after a broken lead byte are examined afresh and may
    // start a valid sequence.
    ++i;
  }
  out << '"';
}

// Returns the status along with printing the message, so a caller can report and leave in one
// statement.
int Damaged(std::ostream& err, const std::string& path, const std::string& reason) {
  err << "qel: " << path << ": damaged sprite file: " << reason << '\n';
  return QelTool::kExitDamaged;
}

// `status` is written only on failure, so callers set it beforehand. Both callers declare `bytes`
// before `file`, which keeps the buffer alive until the parsed file is gone.
bool LoadSpriteFile(const std::string& path, std::vector<uint8_t>& bytes, SpriteFile& file, std::ostream& err,
                    int& status) {
  if (!ReadFile(path, bytes)) {
    err << "qel: cannot read " << path << '\n';
    status = QelTool::kExitFailed;
    return false;
  }
  std::string reason;
  if (!file.Parse(bytes, &reason)) {
    status = Damaged(err, path, reason);
    return false;
  }
  return true;
}

// The images of a file older than version 7, composed from its cel frames;
// an image that cannot be made stays empty.
std::vector<CelFrameImage> LegacyImages(const SpriteFile& file) {
  // One slot per placement, filled by index, so an image that the decoder does not deliver leaves
  // its slot empty without shifting the later ones.
  std::vector<CelFrameImage> images(file.GetPlacements().size());
  ByteReader data(file.GetLegacyImageData());
  LegacySpriteImages::Decode(data, images.size(),
                             [&](size_t index, CelFrameImage& image) { images[index] = std::move(image); });
  return images;
}

}  // namespace

int SpriteCommand::Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  // A lone argument starting with "--" is taken as a mistyped option and not as a file name, so it
  // ends at the usage text.
  if (args.size() == 1 && !args[0].starts_with("--")) return Print(args[0], out, err);
  if (args.size() == 4 && args[0] == "--png") return ExportPng(args[1], args[2], args[3], err);
  if (args.size() == 3 && args[0] == "--build") return Build(args[1], args[2], err);
  err << "usage: qel sprite FILE.qela\n"
         "       qel sprite --png INDEX OUT.png FILE.qela\n"
         "       qel sprite --build DESCRIPTION.txt OUT.qela\n";
  return QelTool::kExitUsage;
}

int SpriteCommand::Print(const std::string& path, std::ostream& out, std::ostream& err) {
  std::vector<uint8_t> bytes;
  SpriteFile file;
  int status = QelTool::kExitOk;
  if (!LoadSpriteFile(path, bytes, file, err, status)) return status;

  out << "{\"version\": " << file.GetVersion() << ", \"defaultDuration\": " << file.GetDefaultDuration()
      << ", \"animations\": [";
  const auto& records = file.GetRecords();
  for (size_t a = 0; a < records.size(); ++a) {
    const SpriteAnimationRecord& record = records[a];
    // `next` has a meaning only when the animation chains to another one; other end modes print
    // -1.
    out << (a ? ", " : "") << "{\"endMode\": " << record.endMode
        << ", \"next\": " << (record.endMode == SpriteAnimationRecord::kEndChain ? record.nextIndex : -1)
        << ", \"frames\": [";
    for (size_t f = 0; f < record.frames.size(); ++f) {
      const SpriteFrameRecord& frame = record.frames[f];
      // The duration printed is the sum of the file's default and the deltas of the animation and
      // the frame, not below zero: 100 with deltas -20 and -90 gives -10, printed as 0.
      const int duration = std::max(0, file.GetDefaultDuration() + record.durationDelta + frame.durationDelta);
      out << (f ? ", " : "") << "{\"image\": " << frame.imageIndex << ", \"duration\": " << duration << ", \"event\": ";
      WriteJsonString(out, frame.eventText);
      out << ", \"pauseMin\": " << frame.pauseMin << ", \"pauseMax\": " << frame.pauseMax << "}";
    }
    out << "]}";
  }
  out << "], \"images\": [";
  const auto& placements = file.GetPlacements();
  const bool legacy = file.GetVersion() < SpriteFile::kCurrentVersion;
  // Composed once before the loop, because LegacyImages decodes all the images at each call.
  const std::vector<CelFrameImage> legacyImages = legacy ? LegacyImages(file) : std::vector<CelFrameImage>();
  for (size_t i = 0; i < placements.size(); ++i) {
    // These values are printed as they stand for an image that has no usable data, so the array
    // keeps one entry per placement and its positions match the frames' image numbering.
    int width = 0;
    int height = 0;
    std::string_view format = "Unknown";
    if (legacy) {
      const CelFrameImage& image = legacyImages[i];
      if (!image.IsEmpty()) {
        width = image.width;
        height = image.height;
        format = image.format.Name();
      }
    } else if (i < file.GetImages().size()) {
      // Size and format come straight from the block; its pixels are not decoded for the listing.
      const SpriteImageBlock& block = file.GetImages()[i];
      width = block.width;
      height = block.height;
      format = block.format.Name();
    }
    out << (i ? ", " : "") << "{\"x\": " << placements[i].x << ", \"y\": " << placements[i].y
        << ", \"width\": " << width << ", \"height\": " << height << ", \"format\": ";
    WriteJsonString(out, format);
    out << "}";
  }
  out << "]}\n";
  return QelTool::kExitOk;
}

int SpriteCommand::ExportPng(const std::string& indexText, const std::string& pngPath, const std::string& path,
                             std::ostream& err) {
  int index = 0;
  const char* end = indexText.data() + indexText.size();
  // Requiring the parse to stop at the end refuses "3x". Empty text and a number too big for int
  // leave `index` at 0, so the second test refuses them, as it does "0" and "-1".
  if (std::from_chars(indexText.data(), end, index).ptr != end || index < 1) {
    err << "qel: image index must be a number from 1\n";
    return QelTool::kExitUsage;
  }
  std::vector<uint8_t> bytes;
  SpriteFile file;
  int status = QelTool::kExitOk;
  if (!LoadSpriteFile(path, bytes, file, err, status)) return status;
  const size_t imageCount = file.GetPlacements().size();
  // The index is known to be at least 1 here, so the cast cannot wrap. It counts from 1, and the
  // lookups below subtract 1.
  if (static_cast<size_t>(index) > imageCount) {
    err << "qel: " << path << " has " << imageCount << " images, not " << index << '\n';
    return QelTool::kExitFailed;
  }
  // The image's rows, from its block or, in older files, its cel frame.
  CelFrameImage decoded;
  if (file.GetVersion() < SpriteFile::kCurrentVersion) {
    decoded = std::move(LegacyImages(file)[static_cast<size_t>(index - 1)]);
  } else {
    const SpriteImageBlock& block = file.GetImages()[static_cast<size_t>(index - 1)];
    if (block.Decode(decoded.pixels)) {
      decoded.width = block.width;
      decoded.height = block.height;
      decoded.pitch = block.pitch;
      decoded.format = block.format;
    } else {
      // A failed decode may have left some pixels behind. Clearing them lets the emptiness test
      // below handle this case together with a legacy image that could not be made.
      decoded.pixels.clear();
    }
  }
  if (decoded.IsEmpty()) return Damaged(err, path, "image " + indexText + " cannot be decoded");
  const std::vector<uint8_t>& pixels = decoded.pixels;
  const int width = decoded.width;
  const int height = decoded.height;
  const int pitch = decoded.pitch;

  PngImage png;
  png.width = width;
  png.height = height;
  // One 32-bit value per pixel with no padding between rows, which is why the conversion below
  // gets width * 4 as its target pitch.
  png.argb.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
  // Indices without their palette have no colours to export.
  if (decoded.format.IsIndexed() || !ConvertPixels(width, height, pixels.data(), pitch, decoded.format, png.argb.data(),
                                                   width * 4, PixelFormat::A8R8G8B8)) {
    err << "qel: " << path << ": image " << index << " has a format that cannot be exported\n";
    return QelTool::kExitFailed;
  }
  // The colour key (magenta in the image's own format) becomes transparent.
  const PixelFormat& format = decoded.format;
  // Alpha bits are left out of the comparison, so magenta matches whatever its alpha. With 5-6-5
  // pixels the red mask 0xF800 and the blue mask 0x001F give the key 0xF81F.
  const uint32_t rgbMask = format.GetRedMask() | format.GetGreenMask() | format.GetBlueMask();
  const uint32_t key = (format.GetRedMask() | format.GetBlueMask()) & rgbMask;
  const int bytesPerPixel = format.GetBytesPerPixel();
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      uint32_t pixel = 0;
      // The row offset uses the pitch, as source rows may be longer than width times pixel size.
      const uint8_t* at = pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(pitch) +
                          static_cast<size_t>(x) * static_cast<size_t>(bytesPerPixel);
      // Puts the pixel together from its lowest byte up, whatever the host's byte order: bytes 1F
      // F8 give 0xF81F.
      for (int b = 0; b < bytesPerPixel; ++b) pixel |= uint32_t(at[b]) << (8 * b);
      uint32_t& out = png.argb[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
      // The test reads the source pixel, not the converted one. A key pixel keeps its colour and
      // loses its alpha, a pixel of a format without alpha becomes opaque, and the rest keep the
      // alpha that the conversion gave them.
      if ((pixel & rgbMask) == key) {
        out &= 0x00FFFFFFu;
      } else if (!format.HasAlpha()) {
        out |= 0xFF000000u;
      }
    }
  }
  std::string reason;
  if (!png.Write(pngPath, &reason)) {
    err << "qel: " << reason << '\n';
    return QelTool::kExitFailed;
  }
  return QelTool::kExitOk;
}

int SpriteCommand::Build(const std::string& descriptionPath, const std::string& outPath, std::ostream& err) {
  std::vector<uint8_t> text;
  if (!ReadFile(descriptionPath, text)) {
    err << "qel: cannot read " << descriptionPath << '\n';
    return QelTool::kExitFailed;
  }
  SpriteWriter::Description description;
  std::vector<std::string> imageFiles;
  std::string reason;
  // Fills the description and, in parallel, the list of image file names: name i belongs to
  // `description.images[i]`, whose size and pixels are still to be loaded.
  if (!SpriteWriter::ParseDescription(std::string_view(reinterpret_cast<const char*>(text.data()), text.size()),
                                      description, imageFiles, &reason)) {
    err << "qel: " << descriptionPath << ": " << reason << '\n';
    return QelTool::kExitDamaged;
  }
  // Image files are found beside the description.
  const std::filesystem::path folder = std::filesystem::path(descriptionPath).parent_path();
  for (size_t i = 0; i < imageFiles.size(); ++i) {
    PngImage png;
    // Joining the folder with an absolute path gives that path itself, so only relative names
    // depend on where the description lies.
    if (!png.Read((folder / imageFiles[i]).string(), &reason)) {
      err << "qel: " << reason << '\n';
      return QelTool::kExitFailed;
    }
    description.images[i].width = png.width;
    description.images[i].height = png.height;
    description.images[i].argb = std::move(png.argb);
  }
  const std::vector<uint8_t> bytes = SpriteWriter::Write(description, &reason);
  // An empty result is how the writer signals failure, with the cause in `reason`.
  if (bytes.empty()) {
    err << "qel: " << descriptionPath << ": " << reason << '\n';
    return QelTool::kExitDamaged;
  }
  // Opened only now, because opening truncates: a bad description or an unreadable image leaves an
  // existing output file as it was.
  std::ofstream out(outPath, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // A failed open is caught here too, since writing to a stream that did not open leaves it in its
  // failed state.
  if (!out) {
    err << "qel: cannot write " << outPath << '\n';
    return QelTool::kExitFailed;
  }
  return QelTool::kExitOk;
}

}  // namespace Qel

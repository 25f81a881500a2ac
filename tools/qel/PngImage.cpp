/*
 * Converts between PNG files and 0xAARRGGBB words in memory through libpng's simplified API. Both
 * directions go through a temporary buffer in the byte order asked of libpng. The error text is
 * optional: a null pointer just drops the reason.
 */
#include "tools/qel/PngImage.h"

#include <png.h>

namespace Qel {

bool PngImage::Read(const std::string& path, std::string* error) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) {
    if (error) *error = path + ": " + image.message;
    return false;
  }
  image.format = PNG_FORMAT_BGRA;  // little-endian 0xAARRGGBB words
  // Checked before the pixel buffer is allocated, since the size comes from the file's header.
  if (image.width == 0 || image.height == 0 || image.width > 32768 || image.height > 32768) {
    png_image_free(&image);
    if (error) *error = path + ": image size out of range";
    return false;
  }
  std::vector<uint32_t> pixels(static_cast<size_t>(image.width) * image.height);
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
    if (error) *error = path + ": " + image.message;
    png_image_free(&image);
    return false;
  }
  // The members change only once decoding has succeeded, so a failed read leaves the earlier
  // picture in place.
  width = static_cast<int>(image.width);
  height = static_cast<int>(image.height);
  argb.resize(pixels.size());
  for (size_t i = 0; i < pixels.size(); ++i) {
    // Bytes 10 20 30 FF in memory (blue, green, red, alpha) become 0xFF302010.
    const auto* b = reinterpret_cast<const uint8_t*>(&pixels[i]);
    argb[i] = uint32_t(b[3]) << 24 | uint32_t(b[2]) << 16 | uint32_t(b[1]) << 8 | b[0];
  }
  return true;
}

bool PngImage::Write(const std::string& path, std::string* error) const {
  // libpng takes width * height * 4 bytes from the buffer on trust, so the pixel count must match
  // exactly.
  if (width <= 0 || height <= 0 || argb.size() != static_cast<size_t>(width) * static_cast<size_t>(height)) {
    if (error) *error = "no image to write";
    return false;
  }
  std::vector<uint8_t> rgba(argb.size() * 4);
  // 0x80112233 is stored as bytes 11 22 33 80.
  for (size_t i = 0; i < argb.size(); ++i) {
    rgba[i * 4 + 0] = static_cast<uint8_t>(argb[i] >> 16);
    rgba[i * 4 + 1] = static_cast<uint8_t>(argb[i] >> 8);
    rgba[i * 4 + 2] = static_cast<uint8_t>(argb[i]);
    rgba[i * 4 + 3] = static_cast<uint8_t>(argb[i] >> 24);
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGBA;
  if (!png_image_write_to_file(&image, path.c_str(), 0, rgba.data(), 0, nullptr)) {
    if (error) *error = path + ": " + image.message;
    png_image_free(&image);
    return false;
  }
  return true;
}

}  // namespace Qel

#include "platform/image/ImageFileDecoder.h"

#include <climits>
#include <cstring>
#include <new>

#include "base/ByteReader.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/log.h>
#include <libavutil/pixdesc.h>
#include <libswscale/swscale.h>
}

namespace Platform {
namespace {

// Files above this size are refused before they are copied for the codec.
constexpr std::size_t kMaxFileBytes = 256u * 1024u * 1024u;

constexpr std::uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

bool SideFits(long long side) { return side > 0 && side <= ImageFileDecoder::kMaxSide; }

// BITMAPFILEHEADER (14 bytes), then an info header: the 12-byte core header
// of 16-bit sizes, or one of 40 bytes or more with 32-bit sizes (a negative
// height stores the rows top down).
bool PlausibleBmp(Qel::ByteReader reader) {
  reader.Skip(14);
  const std::uint32_t infoSize = reader.U32();
  long long width = 0;
  long long height = 0;
  if (infoSize == 12) {
    width = reader.U16();
    height = reader.U16();
  } else if (infoSize >= 40) {
    width = reader.I32();
    height = reader.I32();
    if (height < 0) height = -height;
  } else {
    return false;
  }
  return reader.Ok() && SideFits(width) && SideFits(height);
}

// The signature, then the IHDR chunk: length 13, big-endian width and height.
bool PlausiblePng(Qel::ByteReader reader) {
  reader.Skip(8);
  const std::uint32_t length = reader.FourCCBigEndian();
  const std::uint32_t type = reader.FourCCBigEndian();
  const std::uint32_t width = reader.FourCCBigEndian();
  const std::uint32_t height = reader.FourCCBigEndian();
  return reader.Ok() && length == 13 && type == 0x49484452u /* "IHDR" */ && SideFits(width) && SideFits(height);
}

// The 18-byte TGA header with a known image type, a colour map exactly where
// the type needs one, a pixel depth that suits the type, and the identifier
// and colour map inside the file.
bool PlausibleTga(Qel::ByteReader reader) {
  const std::uint32_t idLength = reader.U8();
  const std::uint32_t mapType = reader.U8();
  const std::uint32_t imageType = reader.U8();
  reader.Skip(2);  // first map entry
  const std::uint32_t mapLength = reader.U16();
  const std::uint32_t mapDepth = reader.U8();
  reader.Skip(4);  // origin
  const std::uint32_t width = reader.U16();
  const std::uint32_t height = reader.U16();
  const std::uint32_t depth = reader.U8();
  const std::uint32_t descriptor = reader.U8();
  if (!reader.Ok() || mapType > 1 || !SideFits(width) || !SideFits(height)) return false;
  if ((descriptor & 0xC0u) != 0) return false;  // interleaved rows
  const std::uint32_t kind = imageType & ~8u;   // 9, 10, 11 are the run-length forms of 1, 2, 3
  if (imageType != kind && imageType != kind + 8) return false;
  switch (kind) {
    case 1:  // colour-mapped
      if (mapType != 1 || mapLength == 0 || depth != 8) return false;
      if (mapDepth != 15 && mapDepth != 16 && mapDepth != 24 && mapDepth != 32) return false;
      break;
    case 2:  // true colour
      if (depth != 15 && depth != 16 && depth != 24 && depth != 32) return false;
      break;
    case 3:  // grey
      if (depth != 8 && depth != 16) return false;
      break;
    default:
      return false;
  }
  const std::size_t mapBytes = mapType ? static_cast<std::size_t>(mapLength) * ((mapDepth + 7) / 8) : 0;
  if (!reader.Skip(idLength + mapBytes)) return false;
  const std::size_t pixelSize = (depth + 7) / 8;
  const std::size_t pixels = static_cast<std::size_t>(width) * height;
  // Uncompressed pixels must all be there.
  if (imageType == kind) return reader.Remaining() >= pixels * pixelSize;
  // So must every packet of run-length pixels: a count byte, then one pixel
  // repeated (top bit set) or that many pixels.
  std::size_t done = 0;
  while (done < pixels) {
    const std::uint32_t header = reader.U8();
    const std::size_t count = (header & 0x7Fu) + 1;
    if (!reader.Skip((header & 0x80u) ? pixelSize : count * pixelSize)) return false;
    done += count;
  }
  return reader.Ok();
}

AVCodecID CodecOf(ImageFileType type) {
  switch (type) {
    case ImageFileType::Bmp:
      return AV_CODEC_ID_BMP;
    case ImageFileType::Jpeg:
      return AV_CODEC_ID_MJPEG;
    case ImageFileType::Tga:
      return AV_CODEC_ID_TARGA;
    case ImageFileType::Png:
      return AV_CODEC_ID_PNG;
  }
  return AV_CODEC_ID_NONE;
}

// The codec's objects, freed together.
struct CodecObjects {
  AVCodecContext* context = nullptr;
  AVPacket* packet = nullptr;
  AVFrame* frame = nullptr;
  SwsContext* scaler = nullptr;
  ~CodecObjects() {
    sws_freeContext(scaler);
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&context);
  }
};

// Whether any pixel is less than opaque.
bool AnyTranslucent(const std::vector<std::uint32_t>& argb) {
  for (const std::uint32_t pixel : argb) {
    if ((pixel >> 24) != 0xFFu) return true;
  }
  return false;
}

}  // namespace

std::optional<ImageFileType> ImageFileDecoder::Identify(std::span<const std::uint8_t> bytes) {
  const Qel::ByteReader reader(bytes);
  Qel::ByteReader head = reader;
  std::uint8_t first[8] = {};
  const bool eight = head.Bytes(first, sizeof first);
  if (bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M') {
    if (PlausibleBmp(reader)) return ImageFileType::Bmp;
    return std::nullopt;
  }
  if (eight && std::memcmp(first, kPngSignature, sizeof kPngSignature) == 0) {
    if (PlausiblePng(reader)) return ImageFileType::Png;
    return std::nullopt;
  }
  if (bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF) return ImageFileType::Jpeg;
  if (PlausibleTga(reader)) return ImageFileType::Tga;
  return std::nullopt;
}

std::optional<DecodedImage> ImageFileDecoder::Decode(std::span<const std::uint8_t> bytes) {
  const std::optional<ImageFileType> type = Identify(bytes);
  if (!type || bytes.size() > kMaxFileBytes) return std::nullopt;
  av_log_set_level(AV_LOG_QUIET);

  CodecObjects codec;
  const AVCodec* decoder = avcodec_find_decoder(CodecOf(*type));
  if (!decoder) return std::nullopt;
  codec.context = avcodec_alloc_context3(decoder);
  codec.packet = av_packet_alloc();
  codec.frame = av_frame_alloc();
  if (!codec.context || !codec.packet || !codec.frame) return std::nullopt;
  // The codecs refuse frames beyond the size limit before allocating them,
  // and stop at the first damage rather than conceal it.
  codec.context->max_pixels = static_cast<std::int64_t>(kMaxSide) * kMaxSide;
  codec.context->err_recognition = AV_EF_EXPLODE;
  codec.context->thread_count = 1;
  if (avcodec_open2(codec.context, decoder, nullptr) < 0) return std::nullopt;
  // The packet has the codecs' zeroed padding after the file's bytes.
  if (av_new_packet(codec.packet, static_cast<int>(bytes.size())) < 0) return std::nullopt;
  std::memcpy(codec.packet->data, bytes.data(), bytes.size());
  if (avcodec_send_packet(codec.context, codec.packet) < 0) return std::nullopt;
  avcodec_send_packet(codec.context, nullptr);
  if (avcodec_receive_frame(codec.context, codec.frame) < 0) return std::nullopt;
  if ((codec.frame->flags & AV_FRAME_FLAG_CORRUPT) != 0 || codec.frame->decode_error_flags != 0) {
    return std::nullopt;
  }

  const int width = codec.frame->width;
  const int height = codec.frame->height;
  const auto format = static_cast<AVPixelFormat>(codec.frame->format);
  const AVPixFmtDescriptor* descriptor = av_pix_fmt_desc_get(format);
  if (!SideFits(width) || !SideFits(height) || !descriptor) return std::nullopt;

  DecodedImage image;
  image.type = *type;
  image.width = width;
  image.height = height;
  try {
    image.argb.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  } catch (const std::bad_alloc&) {
    return std::nullopt;
  }
  // RGB32 is A8R8G8B8 in the machine's byte order.
  codec.scaler =
      sws_getContext(width, height, format, width, height, AV_PIX_FMT_RGB32, SWS_POINT, nullptr, nullptr, nullptr);
  if (!codec.scaler) return std::nullopt;
  std::uint8_t* planes[4] = {reinterpret_cast<std::uint8_t*>(image.argb.data()), nullptr, nullptr, nullptr};
  const int pitches[4] = {width * 4, 0, 0, 0};
  if (sws_scale(codec.scaler, codec.frame->data, codec.frame->linesize, 0, height, planes, pitches) != height) {
    return std::nullopt;
  }
  const bool paletted = (descriptor->flags & AV_PIX_FMT_FLAG_PAL) != 0;
  const bool alphaChannel = (descriptor->flags & AV_PIX_FMT_FLAG_ALPHA) != 0;
  // A palette counts as alpha only when one of its colours is see-through.
  image.hasAlpha = paletted ? AnyTranslucent(image.argb) : alphaChannel;
  if (!image.hasAlpha) {
    for (std::uint32_t& pixel : image.argb) pixel |= 0xFF000000u;
  }
  return image;
}

}  // namespace Platform

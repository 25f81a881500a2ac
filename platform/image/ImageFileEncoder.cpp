/*
 * Turns 32-bit pixels into the bytes of a PNG or JPEG file by passing one frame through a
 * libavcodec encoder. The public methods choose codec, pixel format and quality; the shared Encode
 * checks the size, opens the encoder, converts the pixels with libswscale and collects the packet.
 * Each call builds and releases its own codec objects, and a failed step gives an empty vector.
 */
#include "platform/image/ImageFileEncoder.h"

#include <cstring>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/frame.h>
#include <libavutil/log.h>
#include <libswscale/swscale.h>
}

namespace Platform {
namespace {

// Owns the library objects, so the early returns in Encode release whatever exists by then. The
// members start null because the free functions accept null for those not yet made.
struct EncoderObjects {
  AVCodecContext* context = nullptr;
  AVFrame* frame = nullptr;
  AVPacket* packet = nullptr;
  SwsContext* scaler = nullptr;
  ~EncoderObjects() {
    sws_freeContext(scaler);
    av_packet_free(&packet);
    av_frame_free(&frame);
    avcodec_free_context(&context);
  }
};

// One picture through an image codec: the pixels converted from A8R8G8B8 to
// the codec's format, the single packet it writes is the file.
std::vector<std::uint8_t> Encode(AVCodecID id, AVPixelFormat format, std::span<const std::uint32_t> argb, int width,
                                 int height, int quality) {
  // The sides are widened before multiplying: 65536 by 65536 would overflow an int.
  if (width <= 0 || height <= 0 || argb.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
    return {};
  }
  av_log_set_level(AV_LOG_QUIET);
  EncoderObjects codec;
  const AVCodec* encoder = avcodec_find_encoder(id);
  if (!encoder) return {};
  codec.context = avcodec_alloc_context3(encoder);
  codec.frame = av_frame_alloc();
  codec.packet = av_packet_alloc();
  if (!codec.context || !codec.frame || !codec.packet) return {};
  codec.context->width = width;
  codec.context->height = height;
  codec.context->pix_fmt = format;
  // A still picture has no timing, but avcodec_open2 refuses a video encoder without a time base.
  codec.context->time_base = AVRational{1, 25};
  if (quality > 0) {
    codec.context->flags |= AV_CODEC_FLAG_QSCALE;
    // The codec counts quality in lambda units, 118 to a quantiser step, so quality 2 becomes 236.
    codec.context->global_quality = FF_QP2LAMBDA * quality;
  }
  if (avcodec_open2(codec.context, encoder, nullptr) < 0) return {};
  codec.frame->format = format;
  codec.frame->width = width;
  codec.frame->height = height;
  if (av_frame_get_buffer(codec.frame, 0) < 0) return {};
  if (quality > 0) codec.frame->quality = codec.context->global_quality;
  // RGB32 names the native-endian word 0xAARRGGBB, so the pixels need no byte swapping first.
  codec.scaler = sws_getContext(width, height, AV_PIX_FMT_RGB32, width, height, format,
                                SWS_POINT | SWS_ACCURATE_RND | SWS_FULL_CHR_H_INT, nullptr, nullptr, nullptr);
  if (!codec.scaler) return {};
  const std::uint8_t* planes[4] = {reinterpret_cast<const std::uint8_t*>(argb.data()), nullptr, nullptr, nullptr};
  const int pitches[4] = {width * 4, 0, 0, 0};
  if (sws_scale(codec.scaler, planes, pitches, 0, height, codec.frame->data, codec.frame->linesize) != height) {
    return {};
  }
  if (avcodec_send_frame(codec.context, codec.frame) < 0) return {};
  // The null frame marks the end of input, so a codec that holds frames back gives up its packet.
  avcodec_send_frame(codec.context, nullptr);
  if (avcodec_receive_packet(codec.context, codec.packet) < 0) return {};
  return std::vector<std::uint8_t>(codec.packet->data, codec.packet->data + codec.packet->size);
}

}  // namespace

std::vector<std::uint8_t> ImageFileEncoder::EncodePng(std::span<const std::uint32_t> argb, int width, int height,
                                                      bool withAlpha) {
  return Encode(AV_CODEC_ID_PNG, withAlpha ? AV_PIX_FMT_RGBA : AV_PIX_FMT_RGB24, argb, width, height, 0);
}

std::vector<std::uint8_t> ImageFileEncoder::EncodeJpeg(std::span<const std::uint32_t> argb, int width, int height,
                                                       int quality) {
  // Zero must not get through: Encode takes it as no quality set.
  if (quality < 1 || quality > 31) return {};
  return Encode(AV_CODEC_ID_MJPEG, AV_PIX_FMT_YUVJ444P, argb, width, height, quality);
}

}  // namespace Platform

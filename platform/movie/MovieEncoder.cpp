/*
 * Writes an AVI movie with MPEG-4 video and, if asked for, 16-bit PCM sound. Open prepares the
 * encoders and writes the header, AddFrame converts and encodes one picture with the sound that
 * goes with it, and Close flushes what is still held and writes the trailer. Timestamps come from
 * running counters of frames and samples, not from a clock, so pictures and sound stay aligned
 * only if the caller supplies matching amounts of both.
 */
#include "platform/movie/MovieEncoder.h"

#include <algorithm>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

namespace Platform {

// Owns the encoders, the output file and the reused frames. The counters are in the encoders' time
// bases: nextFrame in frames, nextSample in samples per channel.
struct MovieEncoder::State {
  AVFormatContext* format = nullptr;
  AVCodecContext* video = nullptr;
  AVCodecContext* audio = nullptr;
  AVStream* videoStream = nullptr;
  AVStream* audioStream = nullptr;
  SwsContext* scaler = nullptr;
  AVFrame* frame = nullptr;
  AVFrame* audioFrame = nullptr;
  AVPacket* packet = nullptr;
  int width = 0;
  int height = 0;
  int channels = 0;
  int64_t nextFrame = 0;
  int64_t nextSample = 0;
  // Interleaved sound not yet long enough to fill a block for the encoder.
  std::vector<int16_t> pendingSamples;
  bool headerWritten = false;

  ~State() {
    sws_freeContext(scaler);
    av_frame_free(&frame);
    av_frame_free(&audioFrame);
    av_packet_free(&packet);
    avcodec_free_context(&video);
    avcodec_free_context(&audio);
    // avformat_free_context does not close the file, so this has to come first. It writes no
    // trailer.
    if (format) {
      if (format->pb) avio_closep(&format->pb);
      avformat_free_context(format);
    }
  }

  // Moves finished packets from an encoder to the file. Needing more input and having reached the
  // end both count as success; which one comes depends on whether the encoder was flushed.
  bool Drain(AVCodecContext* codec, AVStream* stream) {
    for (;;) {
      const int received = avcodec_receive_packet(codec, packet);
      if (received == AVERROR(EAGAIN) || received == AVERROR_EOF) return true;
      if (received < 0) return false;
      // The muxer may choose another time base for the stream than the encoder's. From 1/25 to
      // 1/50, for example, timestamp 3 becomes 6.
      av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
      packet->stream_index = stream->index;
      const int written = av_interleaved_write_frame(format, packet);
      av_packet_unref(packet);
      if (written < 0) return false;
    }
  }

  // Encodes the pending sound in blocks and keeps the remainder for the next call unless flushing.
  // With blocks of 1024, 2500 stereo sample frames give two blocks and leave 452, which a flush
  // sends as a short last block.
  bool SendAudio(bool flush) {
    if (!audio) return true;
    // PCM encoders report a frame size of 0, meaning any length will do, so a block size is chosen
    // here.
    const int chunk = audio->frame_size > 0 ? audio->frame_size : 1024;
    while (pendingSamples.size() >= static_cast<size_t>(chunk * channels) || (flush && !pendingSamples.empty())) {
      const int count = std::min<int>(chunk, static_cast<int>(pendingSamples.size()) / channels);
      // Reached on a flush when fewer samples than channels remain; the incomplete sample frame is
      // dropped, or the loop would never end.
      if (count <= 0) {
        pendingSamples.clear();
        break;
      }
      // The encoder may still refer to the previous buffer, so each block gets a new one.
      // Unreferencing also resets the fields, which is why format, rate and layout are set again
      // before the buffer is allocated.
      av_frame_unref(audioFrame);
      audioFrame->format = AV_SAMPLE_FMT_S16;
      audioFrame->sample_rate = audio->sample_rate;
      av_channel_layout_copy(&audioFrame->ch_layout, &audio->ch_layout);
      audioFrame->nb_samples = count;
      if (av_frame_get_buffer(audioFrame, 0) < 0) return false;
      std::copy_n(pendingSamples.begin(), count * channels, reinterpret_cast<int16_t*>(audioFrame->data[0]));
      pendingSamples.erase(pendingSamples.begin(), pendingSamples.begin() + count * channels);
      audioFrame->pts = nextSample;
      nextSample += count;
      if (avcodec_send_frame(audio, audioFrame) < 0 || !Drain(audio, audioStream)) return false;
    }
    return true;
  }
};

MovieEncoder::MovieEncoder() = default;

MovieEncoder::~MovieEncoder() = default;

// A movie still open is dropped without its trailer, so call Close first to finish it. As in the
// decoder, state_ is set only when all steps have succeeded.
bool MovieEncoder::Open(const std::string& hostPath, int width, int height, int framesPerSecond, int sampleRate,
                        int channels) {
  state_.reset();
  error_.clear();
  // Both sides must be even because YUV420P stores colour at half the width and height.
  if (width <= 0 || height <= 0 || (width & 1) || (height & 1) || framesPerSecond <= 0) {
    error_ = "bad movie size or rate";
    return false;
  }
  auto state = std::make_unique<State>();
  state->width = width;
  state->height = height;
  // The container is AVI whatever extension the path has.
  if (avformat_alloc_output_context2(&state->format, nullptr, "avi", hostPath.c_str()) < 0 || !state->format) {
    error_ = "no AVI writer";
    return false;
  }
  const AVCodec* videoCodec = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
  if (!videoCodec) {
    error_ = "no MPEG-4 encoder";
    return false;
  }
  state->videoStream = avformat_new_stream(state->format, nullptr);
  state->video = avcodec_alloc_context3(videoCodec);
  if (!state->videoStream || !state->video) {
    error_ = "out of memory";
    return false;
  }
  state->video->width = width;
  state->video->height = height;
  state->video->time_base = AVRational{1, framesPerSecond};
  state->video->framerate = AVRational{framesPerSecond, 1};
  state->video->pix_fmt = AV_PIX_FMT_YUV420P;
  state->video->gop_size = 12;
  // Half a bit per pixel: 320 by 240 at 15 frames per second gives 576000 bits per second. The
  // cast comes first so the product is computed in 64 bits.
  state->video->bit_rate = static_cast<int64_t>(width) * height * framesPerSecond / 2;
  state->video->thread_count = 1;
  // Has to be set before the encoder is opened, as it decides where the encoder puts its headers.
  if (state->format->oformat->flags & AVFMT_GLOBALHEADER) state->video->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  if (avcodec_open2(state->video, videoCodec, nullptr) < 0 ||
      avcodec_parameters_from_context(state->videoStream->codecpar, state->video) < 0) {
    error_ = "the MPEG-4 encoder does not start";
    return false;
  }
  state->videoStream->time_base = state->video->time_base;
  state->videoStream->avg_frame_rate = state->video->framerate;

  // A rate of zero or less makes a silent movie; the channel count is then not looked at.
  if (sampleRate > 0) {
    if (channels < 1 || channels > 2) {
      error_ = "bad channel count";
      return false;
    }
    const AVCodec* audioCodec = avcodec_find_encoder(AV_CODEC_ID_PCM_S16LE);
    state->audioStream = audioCodec ? avformat_new_stream(state->format, nullptr) : nullptr;
    state->audio = audioCodec ? avcodec_alloc_context3(audioCodec) : nullptr;
    if (!state->audioStream || !state->audio) {
      error_ = "no PCM encoder";
      return false;
    }
    state->audio->sample_fmt = AV_SAMPLE_FMT_S16;
    state->audio->sample_rate = sampleRate;
    av_channel_layout_default(&state->audio->ch_layout, channels);
    state->audio->time_base = AVRational{1, sampleRate};
    if (avcodec_open2(state->audio, audioCodec, nullptr) < 0 ||
        avcodec_parameters_from_context(state->audioStream->codecpar, state->audio) < 0) {
      error_ = "the PCM encoder does not start";
      return false;
    }
    state->audioStream->time_base = state->audio->time_base;
    state->channels = channels;
  }

  state->frame = av_frame_alloc();
  state->audioFrame = av_frame_alloc();
  state->packet = av_packet_alloc();
  if (!state->frame || !state->audioFrame || !state->packet) {
    error_ = "out of memory";
    return false;
  }
  state->frame->format = AV_PIX_FMT_YUV420P;
  state->frame->width = width;
  state->frame->height = height;
  if (av_frame_get_buffer(state->frame, 0) < 0) {
    error_ = "out of memory";
    return false;
  }
  state->scaler = sws_getContext(width, height, AV_PIX_FMT_BGRA, width, height, AV_PIX_FMT_YUV420P, SWS_BILINEAR,
                                 nullptr, nullptr, nullptr);
  if (!state->scaler) {
    error_ = "no colour converter";
    return false;
  }
  // The file is created only after the encoders and buffers are ready, so an earlier failure
  // leaves an existing file at that path untouched.
  if (avio_open(&state->format->pb, hostPath.c_str(), AVIO_FLAG_WRITE) < 0) {
    error_ = "cannot write '" + hostPath + "'";
    return false;
  }
  if (avformat_write_header(state->format, nullptr) < 0) {
    error_ = "cannot write the header";
    return false;
  }
  state->headerWritten = true;
  state_ = std::move(state);
  return true;
}

// Expects tightly packed rows of B, G, R, A, top row first, and interleaved samples with the
// channel count given to Open. The samples may be any number, even none, and are ignored in a
// silent movie.
bool MovieEncoder::AddFrame(std::span<const uint8_t> bgra, std::span<const int16_t> samples) {
  if (!state_) return false;
  State& s = *state_;
  if (bgra.size() < static_cast<size_t>(s.width) * static_cast<size_t>(s.height) * 4) {
    error_ = "short frame";
    return false;
  }
  // The encoder may still hold the last picture; this gives the frame a buffer of its own before
  // it is overwritten.
  if (av_frame_make_writable(s.frame) < 0) return false;
  const uint8_t* planes[1] = {bgra.data()};
  const int pitches[1] = {s.width * 4};
  sws_scale(s.scaler, planes, pitches, 0, s.height, s.frame->data, s.frame->linesize);
  s.frame->pts = s.nextFrame++;
  if (avcodec_send_frame(s.video, s.frame) < 0 || !s.Drain(s.video, s.videoStream)) {
    error_ = "video encoding failed";
    return false;
  }
  if (s.audio) {
    s.pendingSamples.insert(s.pendingSamples.end(), samples.begin(), samples.end());
    if (!s.SendAudio(false)) {
      error_ = "sound encoding failed";
      return false;
    }
  }
  return true;
}

// Flushes sound and video, writes the trailer and closes the file; false when nothing is open or
// any checked step failed. Each call stands before "&& ok" so that it runs even after an earlier
// failure.
bool MovieEncoder::Close() {
  if (!state_) return false;
  State& s = *state_;
  bool ok = true;
  if (s.audio) {
    ok = s.SendAudio(true) && ok;
    // A null frame tells the encoder that no more input comes, so that Drain can collect all that
    // is left.
    avcodec_send_frame(s.audio, nullptr);
    ok = s.Drain(s.audio, s.audioStream) && ok;
  }
  avcodec_send_frame(s.video, nullptr);
  ok = s.Drain(s.video, s.videoStream) && ok;
  // Must follow both drains: it writes out packets still waiting to be interleaved and completes
  // the file.
  ok = av_write_trailer(s.format) >= 0 && ok;
  state_.reset();
  if (!ok) error_ = "the movie could not be finished";
  return ok;
}

}  // namespace Platform

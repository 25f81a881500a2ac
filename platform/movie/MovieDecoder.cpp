/*
 * Reads a movie through FFmpeg and hands out its pictures as 32-bit pixels and its sound as 16-bit
 * samples. Open builds a complete State and publishes it only on success, so the other methods
 * just test whether state_ is set. DecodeFrame drives everything: it reads packets in file order,
 * converts one picture into the held buffer, and queues the sound it meets on the way. CopyFrame
 * then reads the held picture and TakeAudio empties the queue, so sound becomes available only as
 * pictures are decoded.
 */
#include "platform/movie/MovieDecoder.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <deque>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/imgutils.h>
#include <libavutil/log.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

namespace Platform {

namespace {

// The code is the negative number an FFmpeg call returned; av_strerror writes a generic text for
// codes it does not know, so the message is not left empty.
std::string ErrorText(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof text);
  return text;
}

// The largest frame the decoder accepts: far beyond any movie of the game,
// small enough that a damaged header cannot ask for absurd buffers.
constexpr int kMaxSide = 8192;

}  // namespace

// Owns the FFmpeg objects of one open file. Members start null, so a State abandoned halfway
// through Open can be destroyed like a finished one.
struct MovieDecoder::State {
  AVFormatContext* format = nullptr;
  AVCodecContext* video = nullptr;
  AVCodecContext* audio = nullptr;
  int videoStream = -1;
  int audioStream = -1;
  SwsContext* scaler = nullptr;
  SwrContext* resampler = nullptr;
  AVPacket* packet = nullptr;
  AVFrame* decoded = nullptr;
  AVFrame* audioFrame = nullptr;
  // Fixed by Open; ConvertFrame refuses pictures of another size, so bgra keeps matching these
  // dimensions for CopyFrame.
  int width = 0;
  int height = 0;
  int frameCount = 0;
  double fps = 0.0;
  int frameNumber = 0;
  // Set once av_read_frame fails, whether at the true end or on a read error; from then on
  // DecodeFrame only empties the video decoder.
  bool endOfInput = false;
  bool videoDrained = false;
  // The frame held, as B, G, R, A bytes per pixel.
  std::vector<uint8_t> bgra;
  bool hasFrame = false;
  int audioRate = 0;
  int audioChannels = 0;
  // Interleaved samples, not sample frames: the size stays a multiple of audioChannels because
  // QueueAudio adds and TakeAudio removes whole sample frames.
  std::deque<int16_t> samples;

  // The FFmpeg free functions used here accept null, which is what lets a failed Open simply
  // return.
  ~State() {
    sws_freeContext(scaler);
    swr_free(&resampler);
    av_frame_free(&decoded);
    av_frame_free(&audioFrame);
    av_packet_free(&packet);
    avcodec_free_context(&video);
    avcodec_free_context(&audio);
    avformat_close_input(&format);
  }

  // Converts a decoded block to interleaved 16-bit samples and appends it to the queue. It does
  // nothing for an empty block.
  void QueueAudio(AVFrame* frame) {
    if (!resampler || frame->nb_samples <= 0) return;
    // An upper bound that also counts samples the resampler still holds, so the output buffer
    // cannot be too small; the real number comes back from swr_convert.
    const int capacity = swr_get_out_samples(resampler, frame->nb_samples);
    if (capacity <= 0) return;
    std::vector<int16_t> out(static_cast<size_t>(capacity) * static_cast<size_t>(audioChannels));
    uint8_t* planes[1] = {reinterpret_cast<uint8_t*>(out.data())};
    const int made =
        swr_convert(resampler, planes, capacity, const_cast<const uint8_t**>(frame->extended_data), frame->nb_samples);
    if (made <= 0) return;
    // The result of swr_convert counts samples per channel, hence the multiplication: 1000 made in
    // stereo appends 2000 values, and the unused tail of the buffer is left out.
    samples.insert(samples.end(), out.begin(), out.begin() + made * audioChannels);
  }

  // Takes all the blocks the decoder has ready. It runs after each packet sent, because one packet
  // may give several blocks and a full decoder would refuse the next packet.
  void DrainAudioDecoder() {
    while (avcodec_receive_frame(audio, audioFrame) == 0) {
      QueueAudio(audioFrame);
      av_frame_unref(audioFrame);
    }
  }

  // Turns the decoder's own pixel format into the held BGRA picture. False when the size differs
  // from the one Open recorded or the conversion fails, which DecodeFrame treats as the end of the
  // movie.
  bool ConvertFrame(AVFrame* frame) {
    if (frame->width != width || frame->height != height) return false;
    // The cached context is reused while the pixel format stays the same and rebuilt when it
    // changes. Source and destination sizes are equal, so the point filter never has to scale the
    // picture.
    scaler = sws_getCachedContext(scaler, width, height, static_cast<AVPixelFormat>(frame->format), width, height,
                                  AV_PIX_FMT_BGRA, SWS_POINT, nullptr, nullptr, nullptr);
    if (!scaler) return false;
    bgra.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    uint8_t* planes[4] = {bgra.data(), nullptr, nullptr, nullptr};
    int pitches[4] = {width * 4, 0, 0, 0};
    if (sws_scale(scaler, frame->data, frame->linesize, 0, height, planes, pitches) != height) return false;
    return true;
  }
};

MovieDecoder::MovieDecoder() = default;

// Defined here, where State is complete, because the unique_ptr in the header cannot delete an
// incomplete type.
MovieDecoder::~MovieDecoder() { Close(); }

// Drops the held picture and any sound not yet taken as well. The error text stays until the next
// Open.
void MovieDecoder::Close() { state_.reset(); }

bool MovieDecoder::IsOpen() const { return state_ != nullptr; }

// Fills a local State and moves it into state_ as the last step; an early return therefore frees
// what was built and leaves the decoder closed. The video is required, the sound is optional.
bool MovieDecoder::Open(const std::string& hostPath) {
  Close();
  error_.clear();
  // What goes wrong is told through GetError; the libraries stay silent.
  av_log_set_level(AV_LOG_QUIET);
  auto state = std::make_unique<State>();
  int result = avformat_open_input(&state->format, hostPath.c_str(), nullptr, nullptr);
  if (result < 0) {
    error_ = "cannot open '" + hostPath + "': " + ErrorText(result);
    return false;
  }
  result = avformat_find_stream_info(state->format, nullptr);
  if (result < 0) {
    error_ = "no stream information: " + ErrorText(result);
    return false;
  }
  state->videoStream = av_find_best_stream(state->format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
  if (state->videoStream < 0) {
    error_ = "no video in the file";
    return false;
  }
  AVStream* videoStream = state->format->streams[state->videoStream];
  const AVCodec* videoCodec = avcodec_find_decoder(videoStream->codecpar->codec_id);
  if (!videoCodec) {
    error_ = "no decoder for the video";
    return false;
  }
  // The stream's parameters must be copied in before the decoder is opened, since they carry the
  // size and the setup data it starts from.
  state->video = avcodec_alloc_context3(videoCodec);
  if (!state->video || avcodec_parameters_to_context(state->video, videoStream->codecpar) < 0 ||
      avcodec_open2(state->video, videoCodec, nullptr) < 0) {
    error_ = "the video decoder does not start";
    return false;
  }
  state->width = state->video->width;
  state->height = state->video->height;
  if (state->width <= 0 || state->height <= 0 || state->width > kMaxSide || state->height > kMaxSide) {
    error_ = "bad frame size";
    return false;
  }

  // The average rate is preferred, then the stream's base rate. When neither is usable, or the
  // result is above 1000, 15 frames per second is assumed, so the rate is always positive and
  // finite.
  AVRational rate = videoStream->avg_frame_rate;
  if (rate.num <= 0 || rate.den <= 0) rate = videoStream->r_frame_rate;
  state->fps = rate.num > 0 && rate.den > 0 ? av_q2d(rate) : 15.0;
  if (!std::isfinite(state->fps) || state->fps <= 0.0 || state->fps > 1000.0) state->fps = 15.0;
  // The count comes from the stream's own number, else from the stream's duration, else from the
  // container's. The limit of ten million keeps a wild value from overflowing the int conversion.
  if (videoStream->nb_frames > 0 && videoStream->nb_frames < 10000000) {
    state->frameCount = static_cast<int>(videoStream->nb_frames);
  } else if (videoStream->duration > 0 && videoStream->time_base.den > 0) {
    const double seconds = static_cast<double>(videoStream->duration) * av_q2d(videoStream->time_base);
    // Rounds to the nearest frame: a duration of 4000 in a time base of 1/1000 is 4 seconds, which
    // at 15 frames per second gives floor(60.5) = 60.
    const double frames = std::floor(seconds * state->fps + 0.5);
    if (frames > 0 && frames < 10000000) state->frameCount = static_cast<int>(frames);
  } else if (state->format->duration > 0) {
    // The container's duration is in units of AV_TIME_BASE, not in a stream's time base.
    const double frames = std::floor(static_cast<double>(state->format->duration) / AV_TIME_BASE * state->fps + 0.5);
    if (frames > 0 && frames < 10000000) state->frameCount = static_cast<int>(frames);
  }

  // A file that does not tell plays until its frames run out.
  if (state->frameCount <= 0) state->frameCount = kUnknownFrameCount;

  // Passing the video stream makes FFmpeg prefer sound that belongs with the chosen picture, when
  // the file groups its streams.
  state->audioStream = av_find_best_stream(state->format, AVMEDIA_TYPE_AUDIO, -1, state->videoStream, nullptr, 0);
  if (state->audioStream >= 0) {
    AVStream* audioStream = state->format->streams[state->audioStream];
    const AVCodec* audioCodec = avcodec_find_decoder(audioStream->codecpar->codec_id);
    state->audio = audioCodec ? avcodec_alloc_context3(audioCodec) : nullptr;
    bool ready = state->audio && avcodec_parameters_to_context(state->audio, audioStream->codecpar) >= 0 &&
                 avcodec_open2(state->audio, audioCodec, nullptr) >= 0 && state->audio->sample_rate > 0 &&
                 state->audio->ch_layout.nb_channels > 0;
    if (ready) {
      state->audioRate = state->audio->sample_rate;
      // Sound with more than two channels is mixed down to stereo by the resampler; the sample
      // rate is kept, so only format and layout change.
      state->audioChannels = state->audio->ch_layout.nb_channels >= 2 ? 2 : 1;
      AVChannelLayout outLayout;
      av_channel_layout_default(&outLayout, state->audioChannels);
      ready = swr_alloc_set_opts2(&state->resampler, &outLayout, AV_SAMPLE_FMT_S16, state->audioRate,
                                  &state->audio->ch_layout, state->audio->sample_fmt, state->audio->sample_rate, 0,
                                  nullptr) >= 0 &&
              swr_init(state->resampler) >= 0;
      av_channel_layout_uninit(&outLayout);
    }
    if (!ready) {
      // The movie still plays, silent.
      swr_free(&state->resampler);
      avcodec_free_context(&state->audio);
      state->audioStream = -1;
      state->audioRate = 0;
      state->audioChannels = 0;
    }
  }

  state->packet = av_packet_alloc();
  state->decoded = av_frame_alloc();
  state->audioFrame = av_frame_alloc();
  if (!state->packet || !state->decoded || !state->audioFrame) {
    error_ = "out of memory";
    return false;
  }
  // From here on the decoder counts as open, though no frame is held until the first DecodeFrame.
  state_ = std::move(state);
  return true;
}

int MovieDecoder::GetWidth() const { return state_ ? state_->width : 0; }
int MovieDecoder::GetHeight() const { return state_ ? state_->height : 0; }
// DecodeFrame overwrites this count when the frames run out, so it can change during play.
int MovieDecoder::GetFrameCount() const { return state_ ? state_->frameCount : 0; }
double MovieDecoder::GetFramesPerSecond() const { return state_ ? state_->fps : 0.0; }
int MovieDecoder::GetFrameNumber() const { return state_ ? state_->frameNumber : 0; }
bool MovieDecoder::HasFrame() const { return state_ && state_->hasFrame; }
bool MovieDecoder::HasAudio() const { return state_ && state_->audioStream >= 0; }
int MovieDecoder::GetAudioRate() const { return state_ ? state_->audioRate : 0; }
int MovieDecoder::GetAudioChannels() const { return state_ ? state_->audioChannels : 0; }

size_t MovieDecoder::GetQueuedAudioFrames() const {
  return state_ && state_->audioChannels > 0 ? state_->samples.size() / static_cast<size_t>(state_->audioChannels) : 0;
}

// Returns samples, not sample frames, and never splits a sample frame: with stereo, room for 5
// samples and 3 frames queued, min(2, 3) * 2 = 4 samples are moved and one place is left
// unwritten.
size_t MovieDecoder::TakeAudio(std::span<int16_t> out) {
  if (!state_ || state_->audioChannels <= 0) return 0;
  const size_t channels = static_cast<size_t>(state_->audioChannels);
  const size_t count = std::min(out.size() / channels, state_->samples.size() / channels) * channels;
  std::copy_n(state_->samples.begin(), count, out.begin());
  state_->samples.erase(state_->samples.begin(), state_->samples.begin() + static_cast<std::ptrdiff_t>(count));
  return count;
}

// Asks the decoder for a picture first and feeds it a packet only when it wants more input, since
// one packet may yield no picture or several. The loop leaves with true on a converted picture and
// through break on the end or an error.
bool MovieDecoder::DecodeFrame() {
  if (!state_) return false;
  State& s = *state_;
  for (;;) {
    const int received = avcodec_receive_frame(s.video, s.decoded);
    if (received == 0) {
      const bool converted = s.ConvertFrame(s.decoded);
      av_frame_unref(s.decoded);
      if (!converted) break;
      s.hasFrame = true;
      ++s.frameNumber;
      return true;
    }
    // EAGAIN means the decoder needs input; any other code, the end-of-stream one included, ends
    // the movie.
    if (received != AVERROR(EAGAIN)) break;  // drained or damaged
    // After the last packet the decoder may still hold delayed pictures. One null packet tells it
    // to release them; the flag keeps that from being sent twice, and later turns of the loop
    // collect them.
    if (s.endOfInput) {
      if (s.videoDrained) break;
      avcodec_send_packet(s.video, nullptr);
      s.videoDrained = true;
      continue;
    }
    const int read = av_read_frame(s.format, s.packet);
    if (read < 0) {
      s.endOfInput = true;
      // The sound decoder is flushed here at once, so its last samples are queued before the
      // remaining pictures come out.
      if (s.audio) {
        avcodec_send_packet(s.audio, nullptr);
        s.DrainAudioDecoder();
      }
      continue;
    }
    if (s.packet->stream_index == s.videoStream) {
      const int sent = avcodec_send_packet(s.video, s.packet);
      av_packet_unref(s.packet);
      if (sent < 0 && sent != AVERROR(EAGAIN)) break;
    } else if (s.packet->stream_index == s.audioStream && s.audio) {
      // A sound packet the decoder refuses is skipped without ending the movie, unlike a video
      // packet.
      if (avcodec_send_packet(s.audio, s.packet) >= 0) s.DrainAudioDecoder();
      av_packet_unref(s.packet);
    } else {
      av_packet_unref(s.packet);
    }
  }
  // The end, early or not: the count ends where the frames did.
  s.frameCount = s.frameNumber;
  return false;
}

// Clips the held picture against the destination and writes it row by row, converting to the
// 16-bit formats where asked. A picture lying wholly outside counts as success with nothing
// written.
bool MovieDecoder::CopyFrame(void* pixels, int pitch, int destWidth, int destHeight, int x, int y,
                             MovieFrameFormat format) const {
  if (!state_ || !state_->hasFrame || !pixels || destWidth <= 0 || destHeight <= 0) return false;
  const State& s = *state_;
  const int bytesPerPixel = format == MovieFrameFormat::kX1R5G5B5 || format == MovieFrameFormat::kR5G6B5 ||
                                    format == MovieFrameFormat::kA4R4G4B4
                                ? 2
                                : 4;
  // A negative pitch is accepted for rows that run towards lower addresses; only its magnitude
  // must cover a row. For 100 pixels of 2 bytes, 200 and -200 pass while 150 and -150 fail.
  if (pitch < destWidth * bytesPerPixel && pitch > -destWidth * bytesPerPixel) return false;
  // The part of the frame that lands inside the destination.
  const long long left = std::max<long long>(0, x);
  const long long top = std::max<long long>(0, y);
  // Widened before adding, so that a large x cannot overflow. With x = -10, a frame 320 wide and a
  // destination of 200, left is 0 and right is 200: 200 columns are copied, starting at source
  // column 10.
  const long long right = std::min<long long>(destWidth, static_cast<long long>(x) + s.width);
  const long long bottom = std::min<long long>(destHeight, static_cast<long long>(y) + s.height);
  if (left >= right || top >= bottom) return true;
  const int columns = static_cast<int>(right - left);
  for (long long row = top; row < bottom; ++row) {
    const uint8_t* from =
        s.bgra.data() +
        (static_cast<size_t>(row - y) * static_cast<size_t>(s.width) + static_cast<size_t>(left - x)) * 4;
    uint8_t* to = static_cast<uint8_t*>(pixels) + row * pitch + left * bytesPerPixel;
    switch (format) {
      case MovieFrameFormat::kA8R8G8B8:
      case MovieFrameFormat::kX8R8G8B8:
      case MovieFrameFormat::kR8G8B8:
        // The held bytes are already in B, G, R, A order, so a row needs no conversion.
        std::memcpy(to, from, static_cast<size_t>(columns) * 4);
        break;
      case MovieFrameFormat::kR5G6B5:
      case MovieFrameFormat::kX1R5G5B5:
      case MovieFrameFormat::kA4R4G4B4:
        for (int i = 0; i < columns; ++i, from += 4, to += 2) {
          const unsigned b = from[0];
          const unsigned g = from[1];
          const unsigned r = from[2];
          unsigned value = 0;
          if (format == MovieFrameFormat::kR5G6B5) {
            // Keeps the top bits of each channel. For r = 255, g = 128, b = 0 this gives 31 << 11
            // | 32 << 5 = 0xFC00.
            value = ((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3);
          } else if (format == MovieFrameFormat::kX1R5G5B5) {
            value = ((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3);
          } else {
            // The alpha bits are set to full, so the picture is opaque; the same colour gives
            // 0xFF80.
            value = 0xF000u | ((r >> 4) << 8) | ((g >> 4) << 4) | (b >> 4);
          }
          // Stored low byte first whatever the host's byte order, and without needing an aligned
          // destination.
          to[0] = static_cast<uint8_t>(value);
          to[1] = static_cast<uint8_t>(value >> 8);
        }
        break;
    }
  }
  return true;
}

}  // namespace Platform

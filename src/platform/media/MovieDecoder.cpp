/*
 * Reads a movie through FFmpeg's libraries and hands out its video frames converted to the
 * caller's size and pixel format. Open builds the demuxer, codec, packet and frame inside one
 * State; a decoder object exists only when all of that succeeded. NextFrame then has State::Decode
 * fetch one frame, works out its time and passes it to the scaler. The packet and frame are reused
 * from call to call, so a frame has to be converted before the next is decoded.
 */
#include "platform/media/MovieDecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

namespace platform {

// Owns the FFmpeg handles. They start out null and the free functions accept null, so a State that
// Open abandons half built is released properly.
struct MovieDecoder::State {
  AVFormatContext* format = nullptr;
  AVCodecContext* codec = nullptr;
  AVPacket* packet = nullptr;
  AVFrame* frame = nullptr;
  SwsContext* scaler = nullptr;
  int stream = -1;
  // Set once the file has no more packets and never cleared: from then on the codec only gives up
  // the frames it still holds.
  bool draining = false;
  int64_t frameTime = 0;
  int damaged = 0;  // packets the codec refused and frames it marked corrupt

  ~State() {
    sws_freeContext(scaler);
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&codec);
    avformat_close_input(&format);
  }

  // The next decoded frame into `frame`; false at the end or on an error.
  bool Decode() {
    for (;;) {
      // Asks for a frame before feeding anything, since one packet may yield no frame or several.
      const int got = avcodec_receive_frame(codec, frame);
      if (got == 0) {
        if ((frame->flags & AV_FRAME_FLAG_CORRUPT) != 0 || frame->decode_error_flags != 0) ++damaged;
        return true;
      }
      // EAGAIN means the codec wants more input; any other error, the end of the stream included,
      // finishes decoding. While draining there is no more input to give, so EAGAIN finishes it as
      // well.
      if (got != AVERROR(EAGAIN) || draining) return false;
      if (av_read_frame(format, packet) < 0) {
        draining = true;
        // A null packet puts the codec in draining mode; without it the frames delayed for
        // reordering would be lost. A read error is handled like the end of the file.
        avcodec_send_packet(codec, nullptr);
        continue;
      }
      // A refused packet is counted and decoding goes on with the next. Packets of other streams
      // are dropped, but each packet read has to be unreferenced.
      if (packet->stream_index == stream && avcodec_send_packet(codec, packet) < 0) ++damaged;
      av_packet_unref(packet);
    }
  }
};

MovieDecoder::MovieDecoder(std::unique_ptr<State> state) : state_(std::move(state)) {}
MovieDecoder::~MovieDecoder() = default;

std::unique_ptr<MovieDecoder> MovieDecoder::Open(const std::string& path, std::string& failedCall, int& errorCode) {
  auto s = std::make_unique<State>();
  // Returning null from Open also destroys `s`, and with it everything opened so far.
  const auto fail = [&](const char* call, int code) {
    failedCall = call;
    errorCode = code;
    return nullptr;
  };
  int result = avformat_open_input(&s->format, path.c_str(), nullptr, nullptr);
  if (result < 0) return fail("avformat_open_input", result);
  if ((result = avformat_find_stream_info(s->format, nullptr)) < 0) return fail("avformat_find_stream_info", result);
  const AVCodec* decoder = nullptr;
  s->stream = av_find_best_stream(s->format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
  if (s->stream < 0 || decoder == nullptr) return fail("av_find_best_stream", s->stream);
  s->codec = avcodec_alloc_context3(decoder);
  if (s->codec == nullptr) return fail("avcodec_alloc_context3", AVERROR(ENOMEM));
  if ((result = avcodec_parameters_to_context(s->codec, s->format->streams[s->stream]->codecpar)) < 0) {
    return fail("avcodec_parameters_to_context", result);
  }
  if ((result = avcodec_open2(s->codec, decoder, nullptr)) < 0) return fail("avcodec_open2", result);
  s->packet = av_packet_alloc();
  s->frame = av_frame_alloc();
  if (s->packet == nullptr || s->frame == nullptr) return fail("av_frame_alloc", AVERROR(ENOMEM));
  if (s->codec->width <= 0 || s->codec->height <= 0) return fail("avcodec_open2", AVERROR_INVALIDDATA);
  return std::unique_ptr<MovieDecoder>(new MovieDecoder(std::move(s)));
}

int MovieDecoder::Width() const { return state_->codec->width; }
int MovieDecoder::Height() const { return state_->codec->height; }
int64_t MovieDecoder::FrameTime() const { return state_->frameTime; }
int MovieDecoder::DamagedFrames() const { return state_->damaged; }
int64_t MovieDecoder::FramesExpected() const { return state_->format->streams[state_->stream]->nb_frames; }

bool MovieDecoder::NextFrame(uint8_t* pixels, int width, int height, int pitch, MoviePixels format) {
  State& s = *state_;
  // The arguments are tested before Decode, so a call with bad ones does not use up a frame.
  if (pixels == nullptr || width <= 0 || height <= 0 || !s.Decode()) return false;
  const AVRational base = s.format->streams[s.stream]->time_base;
  const int64_t stamp = s.frame->best_effort_timestamp;
  // From stream units to milliseconds: stamp 180000 with a time base of 1/90000 is 2000. A frame
  // without a stamp leaves the previous time standing.
  if (stamp != AV_NOPTS_VALUE) s.frameTime = av_rescale_q(stamp, base, AVRational{1, 1000});
  // FFmpeg names this format by byte order: B, G, R, 0 in memory is the little-endian word
  // 0x00RRGGBB.
  const AVPixelFormat wanted = format == MoviePixels::xrgb8888 ? AV_PIX_FMT_BGR0 : AV_PIX_FMT_RGB565LE;
  // The scaler is kept while sizes and formats stay the same and rebuilt when the stream or the
  // caller changes them.
  s.scaler = sws_getCachedContext(s.scaler, s.frame->width, s.frame->height, static_cast<AVPixelFormat>(s.frame->format),
                                  width, height, wanted, SWS_BILINEAR, nullptr, nullptr, nullptr);
  if (s.scaler == nullptr) return false;
  uint8_t* planes[4] = {pixels, nullptr, nullptr, nullptr};
  int pitches[4] = {pitch, 0, 0, 0};
  sws_scale(s.scaler, s.frame->data, s.frame->linesize, 0, s.frame->height, planes, pitches);
  av_frame_unref(s.frame);
  return true;
}

}  // namespace platform

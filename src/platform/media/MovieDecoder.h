#pragma once
// Decoding of movie files (any container and video codec FFmpeg's libraries read) into pixels of
// a surface, one frame at a time, with each frame's presentation time. Sound tracks are not
// decoded.
#include <cstdint>
#include <memory>
#include <string>

namespace platform {

enum class MoviePixels {
  xrgb8888,  // 32-bit words 0x00RRGGBB, little-endian
  rgb565,    // 16-bit words
};

class MovieDecoder {
 public:
  // Opens the file and its best video stream; null on failure, with the name of the call that
  // failed and its error code.
  static std::unique_ptr<MovieDecoder> Open(const std::string& path, std::string& failedCall, int& errorCode);
  ~MovieDecoder();
  MovieDecoder(const MovieDecoder&) = delete;
  MovieDecoder& operator=(const MovieDecoder&) = delete;

  int Width() const;
  int Height() const;

  // Decodes the next frame and converts it, scaled, into `width` x `height` pixels at `pixels`
  // (rows `pitch` bytes apart). False at the end of the movie or on a decoding error.
  bool NextFrame(uint8_t* pixels, int width, int height, int pitch, MoviePixels format);
  // The presentation time of the frame NextFrame gave last, in milliseconds from the start.
  int64_t FrameTime() const;
  // The packets and frames so far that the codec found damaged.
  int DamagedFrames() const;
  // The frame count the file's header gives, 0 when it gives none.
  int64_t FramesExpected() const;

 private:
  struct State;
  explicit MovieDecoder(std::unique_ptr<State> state);
  std::unique_ptr<State> state_;
};

}  // namespace platform

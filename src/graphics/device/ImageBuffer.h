#pragma once
// An image the program draws on: the screen (a primary surface with a back buffer or a flip
// chain), a 3D view's render surface, a cockpit panel or a menu screen.
//
// The pixels live in CPU memory in the surface's format (16-bit 5-6-5, 5-5-5, 1-5-5-5, 4-4-4-4,
// 32-bit 8-8-8-8, 8-bit palettised): Lock hands out that memory itself and costs nothing unless
// the 3D device drew into the surface since (then it is read back once). Compose copies
// rectangles between buffers (plain, colour-keyed, stretched), always clipped to both;
// SwapBuffers presents the back buffer. Colours pass as 0xAABBGGRR words and are converted to
// the surface's format with shifts computed once at set-up.
//
// One thread draws into a buffer at a time; a lock ends with Unlock before the buffer is copied,
// presented or locked again.
#include <cstdint>
#include <memory>

#include "platform/Rect.h"
#include "platform/video/VideoFormat.h"
#include "platform/video/VideoSurface.h"

namespace platform {
class Window;
}
namespace platform::video {
class Display;
}
class DisplayDevice;

class ImageBuffer {
 public:
  // Memory arrangements of a buffer.
  enum Kind : int {
    kSystemRender = 0,       // render surface in system memory
    kVideoRender = 1,        // render surface in video memory
    kDisplay = 2,            // the primary surface and its back buffer (buffering modes below)
    kOffscreen = 4,          // plain offscreen surface
    kLocalVideoOffscreen = 5,
    kLocalVideoRender = 6,
  };
  // Buffering modes of the display: 0 system-memory back buffer, 1 video-memory back buffer,
  // 3 flip chain (full screen; windowed as 1), 4 the primary alone. Other kinds take 4.
  enum Buffering : int { kSystemBack = 0, kVideoBack = 1, kFlipChain = 3, kSingle = 4 };

  struct SetupRecord {
    DisplayDevice* device = nullptr;
    int width = 0, height = 0;
    int kind = kOffscreen;
    int buffering = kSingle;
    platform::Window* window = nullptr;
    bool clipper = false;
    bool fullScreen = false;
    bool drawIntoBack = false;
    // Offscreen and render kinds: the pixel format (none: the display's).
    const platform::video::PixelFormat* format = nullptr;
  };

  // One row of a rotated copy's spans: columns [first, end) relative to the rectangle's left.
  struct Span {
    int32_t first = 0, end = 0;
  };

  ImageBuffer();
  virtual ~ImageBuffer();
  ImageBuffer(const ImageBuffer&) = delete;
  ImageBuffer& operator=(const ImageBuffer&) = delete;

  bool Setup(SetupRecord record);
  bool Setup(DisplayDevice* device, int width, int height, int kind);
  void Cleanup();

  // The back surface's pixels (the rectangle is not looked at); none after a failed lock.
  uint8_t* Lock(const platform::Rect* rect = nullptr, bool write = true);
  void Unlock();
  void SwapBuffers(bool forceBlit);
  void SetFrontRect(const platform::Rect* rect);

  platform::video::Result Compose(ImageBuffer* source, const platform::Rect& sourceRect, const platform::Rect& destRect);
  platform::video::Result ComposeTransparent(ImageBuffer* source, const platform::Rect& sourceRect,
                                             platform::Rect destRect);
  // Copies `sourceRect` of `source` turned by `angle` (radians) about the rectangles' centres;
  // doubled when the widths differ; only within the spans when given.
  void ComposeRotated(ImageBuffer* source, const platform::Rect& sourceRect, const platform::Rect& destRect,
                      float angle, const Span* spans);

  platform::video::Result RestoreAll();
  void RestoreZBuffer(bool front);

  void ComputeShifts();
  void GetMasks(uint32_t* red, uint32_t* green, uint32_t* blue) const;
  uint32_t Pixel32toPixel(uint32_t colour) const;
  uint32_t PixelToPixel32(uint32_t pixel) const;
  void SetChromaKey(uint32_t colour);
  uint32_t ChromaKey() const { return chromaKey_; }

  // Writes the back surface as "<baseName>.bmp", 24 bits; false (and a log line) when it cannot.
  bool ScreenDump(const char* baseName);

  bool IsReady() const { return ready_; }
  bool IsLocked() const { return locked_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  int32_t Pitch() const { return backDesc_.pitch; }
  uint32_t BitsPerPixel() const { return frontDesc_.format.bitCount; }
  const platform::video::PixelFormat& Format() const { return frontDesc_.format; }
  const platform::video::SurfaceDesc& FrontDesc() const { return frontDesc_; }
  const platform::video::SurfaceDesc& BackDesc() const { return backDesc_; }
  platform::video::Surface* FrontSurface() const { return front_.get(); }
  platform::video::Surface* BackSurface() const { return back_.get(); }
  const std::shared_ptr<platform::video::Surface>& SharedBackSurface() const { return back_; }
  const platform::Rect& FrontRect() const { return frontRect_; }
  bool HasFrontRect() const { return hasFrontRect_; }
  DisplayDevice* Device() const { return device_; }
  int RedShift() const { return redShift_; }
  int GreenShift() const { return greenShift_; }
  int BlueShift() const { return blueShift_; }

 private:
  platform::video::Result CreateSurfaces(const SetupRecord& record, int& step);
  platform::video::Result CreateOne(uint32_t caps, const SetupRecord& record, bool evictAndRetry, int& step,
                                    int firstStep, std::shared_ptr<platform::video::Surface>& made);
  platform::video::Result ComposeWith(ImageBuffer* source, const platform::Rect& sourceRect,
                                      const platform::Rect& destRect, bool keyed);
  // The shift-and-mask exchange of PixelToPixel32 on the whole pixel word.
  uint32_t PixelToColour(uint32_t pixel) const;
  void LogComposeFailure(platform::video::Result result, int mode, bool keyed, const platform::Rect& sourceRect,
                         const platform::Rect& destRect) const;

  bool ready_ = false;
  DisplayDevice* device_ = nullptr;
  std::shared_ptr<platform::video::Display> directDraw_;
  std::shared_ptr<platform::video::Surface> front_, back_;
  platform::video::SurfaceDesc frontDesc_, backDesc_;
  platform::Rect frontRect_;
  bool hasFrontRect_ = false;
  int width_ = 0, height_ = 0;
  int redShift_ = 0, greenShift_ = 0, blueShift_ = 0;
  uint32_t chromaKey_ = 0;
  platform::video::Surface* composeTarget_ = nullptr;
  bool locked_ = false;
};

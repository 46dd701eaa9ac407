#pragma once
// The full-screen pictures around a flight: the loading picture (loadsplash.gif), whose palette
// animates a five-step progress bar while the sim is entered, and the leave picture
// (leavescreen.gif), shown once as the sim is left and while flight recordings are imported.
// Both are scaled to the back buffer with their aspect ratio kept (Letterbox.h).
//
// Pictures are looked for in the cockpit art, the first that opens counting:
//   art\ckptart\Res_<back buffer width>\<cockpit>\<variant>\Common\<name>
//   art\ckptart\Res_<back buffer width>\Common\<name>
//   art\ckptart\Common\<name>
// A loading picture from either resolution folder that is taller than the back buffer gives way
// to the common one.
//
// Progress palette: entries 0..159 are five groups of 32 (group n = 32n .. 32n + 31); frame n
// shows group n as painted and every other one of them at half brightness; 160..255 never change.
//
// Drawing goes one of two ways, chosen when the picture is prepared: through the 3D device (8-bit
// textures on one device palette, tiled where the picture exceeds the largest texture; a frame
// only reloads the palette) or through an image buffer in the back buffer's pixel format (a frame
// rewrites it from the frame palette and stretches it onto the back buffer).
//
// One picture is loaded at a time, program-wide (gSplashScreen). Everything runs on the thread
// that owns the display at the time: the StartLoop thread while the sim is entered and left.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Rect.h"

class ImageBuffer;
class PaletteHandle;
class Render2D;
class TextureHandle;

inline constexpr int kSplashFrames = 5;
inline constexpr int kSplashGroupSize = 32;
inline constexpr const char* kLoadSplashName = "loadsplash.gif";
inline constexpr const char* kLeaveScreenName = "leavescreen.gif";
inline constexpr const char* kSplashReadFailure = "We failed to read a splash screen image";

// The palette of frame n (0..4) made from the picture's 256 entries.
void SplashFramePalette(const uint32_t* palette, int frame, uint32_t* out);

// Where a picture is looked for, in order (three candidates).
std::vector<std::string> SplashCandidates(const char* name, int backWidth, const std::string& cockpit,
                                          const std::string& variant);

class SplashScreen {
 public:
  SplashScreen();
  ~SplashScreen();
  SplashScreen(const SplashScreen&) = delete;
  SplashScreen& operator=(const SplashScreen&) = delete;

  // Finds and decodes a picture (the loading picture's height rule with `loading`); false, with
  // "We failed to read a splash screen image" logged, leaves no picture.
  bool Read(const char* name, bool loading, int backWidth, int backHeight, const std::string& cockpit,
            const std::string& variant);
  // Takes a decoded picture as it is (tests, and pictures made in memory).
  void Take(int width, int height, std::vector<uint8_t> pixels, std::vector<uint32_t> palette);
  // Makes the textures (throughDevice) or the image buffer for drawing onto `back`.
  void Prepare(ImageBuffer* back, bool throughDevice);
  // The device palette and the textures of the picture on the back buffer's device. A failure
  // to make or load a texture, or to allocate, stops there: "Create Splash screen - Error 0x%X
  // (%s)\n" is logged and the textures made so far stay. Returns the error code or 0.
  uint32_t CreateSplashTextures(ImageBuffer* back);

  // Frame n: black screen, the picture in the frame palette letterboxed, presented. Frames of 5
  // or more log "Bad frame requested for the splash screen" and do nothing else.
  void DrawFrame(Render2D* renderer, ImageBuffer* back, int frame);
  // The picture in its own palette, a progress text (none when empty) at the top centre, presented.
  void DrawOnce(Render2D* renderer, ImageBuffer* back, const char* text, int font);
  // Frees the pixels, the palette, the image buffer, every texture and the device palette.
  void Release();

  bool Loaded() const { return !pixels_.empty(); }
  int Width() const { return width_; }
  int Height() const { return height_; }
  const std::string& Source() const { return source_; }
  const std::vector<uint32_t>& Palette() const { return palette_; }
  const std::vector<std::unique_ptr<TextureHandle>>& Textures() const { return textures_; }
  const PaletteHandle* DevicePalette() const { return devicePalette_.get(); }
  const ImageBuffer* Buffer() const { return buffer_.get(); }

 private:
  static void ClearScreen(Render2D* renderer);
  static void Present(ImageBuffer* back);
  void FillBuffer(const uint32_t* palette);
  void Draw(Render2D* renderer, ImageBuffer* back, const uint32_t* palette);
  void ComposeTextures(Render2D* renderer, ImageBuffer* back);
  void StretchInto(ImageBuffer* back, const platform::Rect& source, const platform::Rect& dest);

  int width_ = 0, height_ = 0;
  std::vector<uint8_t> pixels_;
  std::vector<uint32_t> palette_;  // 256 entries, red in the low byte
  std::string source_;
  std::unique_ptr<PaletteHandle> devicePalette_;
  std::vector<std::unique_ptr<TextureHandle>> textures_;
  std::unique_ptr<ImageBuffer> buffer_;
};

extern SplashScreen gSplashScreen;

// The loaded picture's frame n on the out-the-window driver's renderer and back buffer.
void SplashScreenUpdate(int frame);
// Frees the loaded picture.
void ReleaseSplashScreen();

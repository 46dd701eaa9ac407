#pragma once
// The GL side of surfaces (video layer internals; callers hold a Display::GlScope).
//
// A surface's GPU image is a texture of its size in a format GL reads straight from the
// surface's memory (5-6-5, 1-5-5-5, 4-4-4-4 and 8-8-8-8 words as they are; 8-bit indices with a
// 256-entry palette texture; any other masks converted to 8-8-8-8 on the way), and a framebuffer
// over it once something renders into it (with a depth buffer when asked). Upload and read-back
// move a rectangle or the whole image between the two sides.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/Rect.h"
#include "platform/video/VideoFormat.h"

namespace platform::video::gpu {

struct Image {
  uint32_t texture = 0, framebuffer = 0, depth = 0, palette = 0;
  int width = 0, height = 0;
  int levels = 1;  // mip levels; a mip filter applies only with more than one
  bool framebufferComplete = false;
  PixelFormat format;
};

// Makes (or remakes at a new size, format or level count) the texture; level i is the size
// halved i times (at least 1). False when GL refused.
bool Prepare(Image& image, int width, int height, const PixelFormat& format, int levels = 1);
void Release(Image& image);
// A rectangle of a level's pixels.
void Upload(Image& image, const uint8_t* pixels, int32_t pitch, const Rect& rect, int level = 0);
void UploadPalette(Image& image, const uint32_t* entries);  // 256 entries, red in the low byte
// The framebuffer over the texture; 0 when it cannot be made complete. Made (and checked) once:
// later calls bind nothing, since a change of framebuffer ends the rasteriser's batch of work.
uint32_t Framebuffer(Image& image, bool withDepth);
void ReadBack(Image& image, uint8_t* pixels, int32_t pitch);
// A linked program of two shaders' sources; 0 with `error` set when either fails.
uint32_t CompileProgram(const char* vertexSource, const char* fragmentSource, std::string* error);

// Draws images into framebuffers: one small program that samples a rectangle of a texture (or
// looks its indices up in a palette) and writes it opaque into a viewport.
class Presenter {
 public:
  static std::unique_ptr<Presenter> Create(std::string* error);
  ~Presenter();
  // Draws `source` (pixels of the image) into `target` (pixels of the framebuffer, top-left origin,
  // of a framebuffer `framebufferHeight` rows high).
  void Draw(const Image& image, const Rect& source, uint32_t framebuffer, int framebufferHeight, const Rect& target);

 private:
  Presenter() = default;
  uint32_t program_ = 0, vertexArray_ = 0;
  int sourceLocation_ = -1, paletteFlagLocation_ = -1;
};

// The shader family of the 3D device: one small program per combination of the fixed-function
// stages a draw uses, made the first time it is needed and kept.
//
// Stage operations and arguments, blend factors, comparisons and filters take the device's
// numbers (VideoDeviceStates.h). Stage setups come normalised from the device: an operation
// that reads a missing texture arrives as "select the current colour".
struct StageSetup {
  uint8_t colorOp = 0, colorArg1 = 0, colorArg2 = 0, alphaOp = 0, alphaArg1 = 0, alphaArg2 = 0;
  bool operator==(const StageSetup&) const = default;
};

// What selects the program.
struct ProgramKey {
  StageSetup stages[2];
  uint8_t stageCount = 0;    // 0: the diffuse colour alone
  uint8_t texture = 0;       // 0 none, 1 with alpha, 2 opaque (alpha 1), 3 palettised
  uint8_t flat = 0, perspective = 1, fog = 0, specular = 0;
  uint8_t alphaFunc = 0;     // a comparison; 0 no alpha test
  bool operator==(const ProgramKey&) const = default;
};

struct SamplerSetup {
  uint32_t magFilter = 1, minFilter = 1, mipFilter = 1, addressU = 1, addressV = 1, maxAnisotropy = 1;
  float lodBias = 0.0f;
  bool operator==(const SamplerSetup&) const = default;
};

struct DrawSetup {
  ProgramKey key;
  SamplerSetup sampler;
  const Image* texture = nullptr;
  float fogColor[3] = {0, 0, 0};
  float textureFactor[4] = {1, 1, 1, 1};
  float alphaRef = 0.0f;  // 0 to 255
  bool blend = false;
  uint32_t srcBlend = 2, destBlend = 1;
  bool depthTest = false, depthWrite = false;
  uint32_t depthFunc = 4;
  uint32_t cull = 1;
  bool dither = false;
  uint32_t framebuffer = 0;
  int targetWidth = 0, targetHeight = 0;
  Rect scissor;  // surface pixels, top row first
};

class FixedFunction {
 public:
  static std::unique_ptr<FixedFunction> Create(std::string* error);
  ~FixedFunction();
  // Draws `count` 32-byte vertices, through `indexCount` indices when there are some.
  // `primitive` is a device primitive type. False when no program could be made.
  bool Draw(const DrawSetup& setup, uint32_t primitive, const uint8_t* vertices, uint32_t count,
            const uint16_t* indices, uint32_t indexCount);

 private:
  struct Program;
  FixedFunction() = default;
  Program* ProgramFor(const ProgramKey& key);
  uint32_t SamplerFor(const SamplerSetup& setup);
  // A buffer that draws stream into, start to end and then from the start in new storage.
  struct Ring {
    uint32_t buffer = 0;
    size_t size = 0, used = 0;
  };
  // Copies `bytes` into `ring`, bound at `target`; the offset they landed at.
  static size_t Stream(uint32_t target, Ring& ring, const void* data, size_t bytes);

  std::vector<std::unique_ptr<Program>> programs_;
  std::vector<std::pair<SamplerSetup, uint32_t>> samplers_;
  uint32_t vertexArray_ = 0;
  Ring vertices_, indices_;
  float maxAnisotropy_ = 1.0f;
};

// Clears a framebuffer to opaque black.
void ClearFramebuffer(uint32_t framebuffer);
// Copies a framebuffer to the window's own (framebuffer 0), the same size.
void CopyToWindow(uint32_t framebuffer, int width, int height);
// Reads a framebuffer's pixels as RGBA bytes, rows top-down.
void ReadFramebuffer(uint32_t framebuffer, int width, int height, uint8_t* rgba);

}  // namespace platform::video::gpu

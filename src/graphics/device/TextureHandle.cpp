#include "graphics/device/TextureHandle.h"

#include "platform/video/VideoSurface.h"

TextureHandle::TextureHandle() = default;

TextureHandle::~TextureHandle() {
  if (ownsTexels) delete[] texels;
}

/*
 * Cuts images out of the cockpit template and draws them by two routes. ComposeFromTemplate copies
 * from the template image to the panel image, with the caller choosing transparency;
 * ComposeImage3D hands an image's tiles to the 3D context and takes transparency from the object.
 * A missing host, renderer, image or tile set leads to an empty result or no drawing.
 */
#include "sim/cockpit/instruments/CPTemplateImages.h"

#include <cstring>

#include "graphics/device/ContextQLR.h"
#include "graphics/device/ImageBuffer.h"
#include "graphics/device/TextureHandle.h"
#include "graphics/render/Render2D.h"
#include "sim/cockpit/instruments/CockpitHost.h"

CPImageRecord CutTemplateImage(const CPObject& object, const CockpitRect& r) {
  CPImageRecord image;
  if (object.host == nullptr) return image;
  int width = 0, height = 0;
  const std::vector<uint8_t>* pixels = object.host->HostTemplatePixels(&width, &height);
  // The rectangle is checked against width and height alone, so the buffer must hold at least that
  // many bytes before any row is copied.
  if (pixels == nullptr || pixels->size() < static_cast<size_t>(width) * static_cast<size_t>(height)) return image;
  if (r.left < 0 || r.top < 0 || r.right <= r.left || r.bottom <= r.top || r.right > width || r.bottom > height) {
    return image;
  }
  image.width = r.right - r.left;
  image.height = r.bottom - r.top;
  image.pixels.resize(static_cast<size_t>(image.width) * image.height);
  for (int row = 0; row < image.height; ++row) {
    // Source rows are a template width apart, copied rows are packed. With a template 100 wide and
    // a rectangle at left 10, top 5, row 2 is read from 7 * 100 + 10 = 710.
    std::memcpy(image.pixels.data() + static_cast<size_t>(row) * image.width,
                pixels->data() + static_cast<size_t>(r.top + row) * width + r.left, static_cast<size_t>(image.width));
  }
  return image;
}

void ComposeFromTemplate(const CPObject& object, const CockpitRect& s, const CPScreenRect& d, bool transparent) {
  if (object.panelImage == nullptr || object.templateImage == nullptr) return;
  const platform::Rect source{s.left, s.top, s.right, s.bottom};
  const platform::Rect dest{d.left, d.top, d.right, d.bottom};
  if (transparent) {
    object.panelImage->ComposeTransparent(object.templateImage, source, dest);
  } else {
    object.panelImage->Compose(object.templateImage, source, dest);
  }
}

ContextQLR* HostContext(const CPObject& object) {
  Render2D* renderer = object.host != nullptr ? object.host->HostRenderer() : nullptr;
  return renderer != nullptr ? &renderer->Context() : nullptr;
}

uint32_t LitFlags(const CPObject& object) {
  return object.transparencyType == 1 ? kLitFlagsTransparent : kLitFlagsOpaque;
}

bool DrawnThrough3D(const CPObject& object) { return object.host != nullptr && object.host->HostDrawnThrough3D(); }

void ComposeImage3D(ContextQLR& context, const CPImageRecord& image, const CPObject& object, const CPScreenRect& dest,
                    const int* source) {
  // CutTemplateImage fills the size and pixels but no tiles, so an image fresh from it draws
  // nothing here.
  if (image.tiles.empty()) return;
  const int rect[4] = {dest.left, dest.top, dest.right, dest.bottom};
  ContextQLR::ComposeArgs args;
  args.mode = object.transparencyType == 1 ? 1u : 0u;
  args.unused = static_cast<uint32_t>(object.persistence);
  args.destRect = rect;
  args.imageWidth = image.width;
  args.imageHeight = image.height;
  args.sourceRect = source;
  // The image keeps ownership of its tiles and destRect points at a local array, so args must not
  // be kept beyond this call.
  for (const std::unique_ptr<TextureHandle>& tile : image.tiles) args.tiles.push_back(tile.get());
  args.scale = 1.0f;
  args.pixelScale = object.scale;
  context.Compose(args);
}

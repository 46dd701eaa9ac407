/*
 * Keeps a rectangle of 8-bit art and gets it onto the screen by one of two paths. In the software
 * path CreateLit makes an image in the display's format, SetPalette32 fills it from the indices
 * and Blit composes it onto the display. In the 3D path CreateLit goes through CreateLitImages,
 * LoadPalette3D loads the palette and Blit3D hands the tiles to the context. CreateLit has to come
 * before the palette calls, which do nothing while their target is missing.
 */
#include "sim/cockpit/panels/CPSurface.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "graphics/device/ContextQLR.h"
#include "graphics/device/ImageBuffer.h"
#include "graphics/device/PaletteHandle.h"
#include "graphics/device/TextureHandle.h"
#include "sim/cockpit/instruments/CPObject.h"

CPSurface::CPSurface(int idNum, ImageBuffer* display, std::vector<uint8_t> pixels, const CockpitRect& source,
                     float scale, int xOffset, int yOffset)
    : idNum_(idNum), source_(source), display_(display), scale_(scale), xOffset_(xOffset), yOffset_(yOffset) {
  image_.width = source.right - source.left;
  image_.height = source.bottom - source.top;
  image_.pixels = std::move(pixels);
  // Without its pixels a surface has no size: nothing is lit or drawn from it.
  if (image_.width < 1 || image_.height < 1 ||
      image_.pixels.size() != static_cast<size_t>(image_.width) * static_cast<size_t>(image_.height)) {
    // A 10 x 4 source with 39 pixels ends up here as 0 x 0, and CreateLit then returns before it
    // makes anything.
    image_.width = image_.height = 0;
  }
}

CPSurface::~CPSurface() { DiscardLit(); }

void CPSurface::Destination(const CockpitRect& d, int x, int y, int out[4]) const {
  // Adds in 64 bits and clamps at the end, so extreme record coordinates saturate instead of
  // overflowing an int.
  auto placed = [this](int64_t v, int offset) {
    return static_cast<int>(std::clamp<int64_t>(int64_t{ScalePixel(v, scale_)} + offset, INT32_MIN, INT32_MAX));
  };
  out[0] = placed(int64_t{d.left} + x, xOffset_);
  out[1] = placed(int64_t{d.top} + y, yOffset_);
  // The 1 goes on before scaling, so touching rectangles share an edge. At scale 2, offset 3 and x
  // 5, left 10 and right 19 give 33 and 53, and a neighbour starting at 20 also begins at 53.
  out[2] = placed(int64_t{d.right} + x + 1, xOffset_);
  out[3] = placed(int64_t{d.bottom} + y + 1, yOffset_);
}

void CPSurface::Blit(int transparent, int skip, const CockpitRect& dest, int panelX, int panelY) {
  // An image with tiles belongs to Blit3D. A non-zero skip stops the copy here, whereas Blit3D
  // only passes it on.
  if (!image_.tiles.empty() || skip != 0 || litImage_ == nullptr || display_ == nullptr) return;
  int d[4];
  Destination(dest, panelX, panelY, d);
  const platform::Rect sourceRect{0, 0, image_.width, image_.height};
  const platform::Rect destRect{d[0], d[1], d[2], d[3]};
  if (transparent == 1) {
    display_->ComposeTransparent(litImage_.get(), sourceRect, destRect);
  } else {
    display_->Compose(litImage_.get(), sourceRect, destRect);
  }
}

void CPSurface::Blit3D(ContextQLR& context, int transparent, int skip, const CockpitRect& dest, int panelX, int panelY) {
  if (image_.tiles.empty()) return;
  // In art pixels: the context scales and places it.
  const int rect[4] = {dest.left, dest.top, static_cast<int>(std::min<int64_t>(int64_t{dest.right} + 1, INT32_MAX)),
                       static_cast<int>(std::min<int64_t>(int64_t{dest.bottom} + 1, INT32_MAX))};
  ContextQLR::ComposeArgs args;
  args.mode = transparent == 1 ? 1u : 0u;
  args.unused = static_cast<uint32_t>(skip);
  args.destRect = rect;
  args.imageWidth = image_.width;
  args.imageHeight = image_.height;
  for (const std::unique_ptr<TextureHandle>& tile : image_.tiles) args.tiles.push_back(tile.get());
  args.scale = scale_;
  args.pixelScale = scale_;
  // The panel offset is scaled alone and truncated: panelX 3 at scale 1.5 adds 4, not 4.5.
  args.xOffset = xOffset_ + static_cast<int>(static_cast<float>(panelX) * scale_);
  args.yOffset = yOffset_ + static_cast<int>(static_cast<float>(panelY) * scale_);
  context.Compose(args);
}

void CPSurface::CreateLit(bool through3D) {
  if (display_ == nullptr || image_.width < 1 || image_.height < 1) return;
  if (through3D) {
    static const LitNames kNames{"CPSurface", "CPSurface - Tile", "", "CPSurface::CreateLit - Error 0x%X (%s)\n", false};
    CreateLitImages(display_, palette_, {&image_}, kNames, kLitFlagsTransparent, idNum_);
    return;
  }
  // In the display image's own format, so the blit is a plain copy.
  ImageBuffer::SetupRecord record;
  record.device = display_->Device();
  record.width = image_.width;
  record.height = image_.height;
  record.kind = ImageBuffer::kSystemRender;
  record.format = &display_->Format();
  auto lit = std::make_unique<ImageBuffer>();
  // The member is replaced only after a successful setup; with none, Blit draws nothing.
  if (!lit->Setup(record)) return;
  lit->SetChromaKey(kLitKeyColour);
  litImage_ = std::move(lit);
}

void CPSurface::DiscardLit() {
  if (litImage_ != nullptr) litImage_->Cleanup();
  litImage_.reset();
  FreeLitImages(palette_, {&image_});
}

void FillFromIndexed(ImageBuffer& image, const uint8_t* pixels, int width, int height, const uint32_t* table) {
  uint8_t* memory = image.Lock();
  if (memory == nullptr) return;
  const size_t bytes = image.BackDesc().format.BytesPerPixel();
  for (int row = 0; row < height; ++row) {
    // Rows are stepped by the image's pitch, which may exceed width times bytes per pixel.
    uint8_t* out = memory + static_cast<ptrdiff_t>(row) * image.Pitch();
    const uint8_t* in = pixels + static_cast<size_t>(row) * width;
    for (int column = 0; column < width; ++column) {
      const uint32_t pixel = table[in[column]];
      // Copies the first bytes of the entry, which on a little-endian machine are its low ones: at
      // 2 bytes a pixel, 0xF81F is stored as 1F F8.
      std::memcpy(out + column * bytes, &pixel, bytes);
    }
  }
  image.Unlock();
}

void CPSurface::SetPalette16(const uint16_t* table) {
  uint32_t wide[256];
  for (int i = 0; i < 256; ++i) wide[i] = table[i];
  SetPalette32(wide);
}

void CPSurface::SetPalette32(const uint32_t* table) {
  if (litImage_ == nullptr || image_.pixels.size() < static_cast<size_t>(image_.width) * image_.height) return;
  FillFromIndexed(*litImage_, image_.pixels.data(), image_.width, image_.height, table);
}

void CPSurface::LoadPalette3D(const uint32_t* table) {
  if (palette_ != nullptr) palette_->Load(0, 256, table);
}

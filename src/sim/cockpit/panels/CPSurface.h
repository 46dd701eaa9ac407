#pragma once
// A fixed rectangle of panel art (a console, the glare shield, the canopy frame): its 8-bit
// pixels cut from the surface bitmap when the file is read. The panel copies it onto the screen
// every frame; in the software path through litImage, an image in the display's format that
// each relight rewrites from the pixels through the lit palette.
#include <cstdint>
#include <memory>
#include <vector>

#include "sim/cockpit/instruments/CPLitImage.h"
#include "sim/cockpit/instruments/CockpitRect.h"

class ContextQLR;
class ImageBuffer;
class PaletteHandle;

// Writes width x height palette indices into an image through a table of pixel values in its
// format (2 or 4 bytes a pixel).
void FillFromIndexed(ImageBuffer& image, const uint8_t* pixels, int width, int height, const uint32_t* table);

class CPSurface {
 public:
  // `source` right and bottom exclusive; the pixels are width x height of it.
  CPSurface(int idNum, ImageBuffer* display, std::vector<uint8_t> pixels, const CockpitRect& source, float scale,
            int xOffset, int yOffset);
  virtual ~CPSurface();
  CPSurface(const CPSurface&) = delete;
  CPSurface& operator=(const CPSurface&) = delete;

  // Copies litImage onto the display at the panel entry's rectangle (art pixels, inclusive)
  // moved by the panel's art offsets, scaled and then placed by the cockpit's offsets.
  void Blit(int transparent, int skip, const CockpitRect& dest, int panelX, int panelY);
  void Blit3D(ContextQLR& context, int transparent, int skip, const CockpitRect& dest, int panelX, int panelY);
  // Software (through3D false): litImage on the display's device; else the textures.
  void CreateLit(bool through3D);
  void DiscardLit();
  // The relit palette in the display's pixel format; rewrites litImage (nothing without one).
  void SetPalette16(const uint16_t* table);
  void SetPalette32(const uint32_t* table);
  void LoadPalette3D(const uint32_t* table);

  int IdNum() const { return idNum_; }
  int Width() const { return image_.width; }
  int Height() const { return image_.height; }
  const std::vector<uint8_t>& Pixels() const { return image_.pixels; }
  ImageBuffer* LitImage() const { return litImage_.get(); }
  const CPImageRecord& Image() const { return image_; }
  // Where Blit puts a rectangle, right and bottom exclusive.
  void Destination(const CockpitRect& dest, int panelX, int panelY, int out[4]) const;

 private:
  int idNum_ = 0;
  CockpitRect source_;
  ImageBuffer* display_ = nullptr;
  float scale_ = 1.0f;
  int xOffset_ = 0, yOffset_ = 0;
  CPImageRecord image_;
  std::unique_ptr<ImageBuffer> litImage_;
  std::unique_ptr<PaletteHandle> palette_;
};

// Colour conversion between the program's 0xAABBGGRR words and the buffer's pixel format.
#include <bit>

#include "graphics/device/ImageBuffer.h"

namespace {

// A channel's shift: where the top of its colour-word byte must move to land on the top of
// its mask (negative: to the left).
int ShiftOf(int start, uint32_t mask) {
  if (mask == 0) return start;
  return start - std::countr_zero(mask) - std::popcount(mask);
}

uint32_t Move(uint32_t value, int shift) { return shift >= 0 ? value >> shift : value << -shift; }
uint32_t MoveBack(uint32_t value, int shift) { return shift >= 0 ? value << shift : value >> -shift; }

}  // namespace

void ImageBuffer::ComputeShifts() {
  const platform::video::PixelFormat& f = frontDesc_.format;
  redShift_ = 8;
  if (f.redMask == 0) return;
  redShift_ = ShiftOf(8, f.redMask);
  greenShift_ = ShiftOf(16, f.greenMask);
  blueShift_ = ShiftOf(24, f.blueMask);
}

void ImageBuffer::GetMasks(uint32_t* red, uint32_t* green, uint32_t* blue) const {
  *red = frontDesc_.format.redMask;
  *green = frontDesc_.format.greenMask;
  *blue = frontDesc_.format.blueMask;
}

uint32_t ImageBuffer::Pixel32toPixel(uint32_t colour) const {
  const platform::video::PixelFormat& f = frontDesc_.format;
  return (Move(colour, redShift_) & f.redMask) | (Move(colour, greenShift_) & f.greenMask) |
         (Move(colour, blueShift_) & f.blueMask);
}

uint32_t ImageBuffer::PixelToColour(uint32_t pixel) const {
  const platform::video::PixelFormat& f = frontDesc_.format;
  return MoveBack(pixel & f.redMask, redShift_) | MoveBack(pixel & f.greenMask, greenShift_) |
         MoveBack(pixel & f.blueMask, blueShift_);
}

uint32_t ImageBuffer::PixelToPixel32(uint32_t pixel) const { return PixelToColour(pixel & 0xffff); }

void ImageBuffer::SetChromaKey(uint32_t colour) {
  if (front_ == nullptr) return;
  chromaKey_ = Pixel32toPixel(colour);
  front_->SetColorKey(platform::video::ColorKey{chromaKey_, chromaKey_});
}

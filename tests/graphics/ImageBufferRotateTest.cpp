// Rotated copies: pixel for pixel and doubled, with and without spans.
#include <numbers>

#include "DisplayFixture.h"

using namespace platform::video;
using platform::Rect;

namespace {

class ImageBufferRotate : public DisplayFixture {
 protected:
  // A 4 x 4 source whose pixel (x, y) is 0x100 (y + 1) + x + 1, and a 4 x 4 destination of 0xEEEE.
  void Make(const PixelFormat& format = kFormat565, int destSize = 4) {
    source_ = Buffer(4, 4, format);
    std::vector<uint32_t> pixels;
    for (int y = 0; y < 4; ++y) {
      for (int x = 0; x < 4; ++x) pixels.push_back(static_cast<uint32_t>(0x100 * (y + 1) + x + 1));
    }
    Fill(*source_, pixels);
    dest_ = Buffer(destSize, destSize, format);
    FillWith(*dest_, 0xEEEE);
  }
  std::unique_ptr<ImageBuffer> source_, dest_;
};

uint32_t S(int x, int y) { return static_cast<uint32_t>(0x100 * (y + 1) + x + 1); }

}  // namespace

TEST_F(ImageBufferRotate, AngleZeroCopiesTheRectangleUnchanged) {
  for (const PixelFormat* format : {&kFormat565, &kFormatX888}) {
    Make(*format);
    dest_->ComposeRotated(source_.get(), {0, 0, 4, 4}, {0, 0, 4, 4}, 0.0f, nullptr);
    EXPECT_EQ(Pixels(*dest_), Pixels(*source_)) << format->bitCount;
  }
}

TEST_F(ImageBufferRotate, AQuarterTurnTurnsTheImage) {
  Make();
  dest_->ComposeRotated(source_.get(), {0, 0, 4, 4}, {0, 0, 4, 4}, static_cast<float>(std::numbers::pi / 2), nullptr);
  // Destination offset (dx, dy) shows source offset (dy, -dx): the top row is the source's
  // first column read from the bottom... mapped about the centre (2, 2).
  std::vector<uint32_t> expected;
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) {
      const int sx = 2 + (y - 2), sy = 2 - (x - 2);
      expected.push_back(sx >= 0 && sx < 4 && sy >= 0 && sy < 4 ? S(sx, sy) : 0xEEEE);
    }
  }
  EXPECT_EQ(Pixels(*dest_), expected);
}

TEST_F(ImageBufferRotate, SpansLimitTheColumnsAndAnEmptySpanLeavesItsRow) {
  Make(kFormatX888);
  const ImageBuffer::Span spans[] = {{1, 3}, {2, 2}, {0, 4}, {3, 1}};
  dest_->ComposeRotated(source_.get(), {0, 0, 4, 4}, {0, 0, 4, 4}, 0.0f, spans);
  const std::vector<uint32_t> expected = {0xEEEE, S(1, 0), S(2, 0), 0xEEEE,  //
                                          0xEEEE, 0xEEEE,  0xEEEE,  0xEEEE,  //
                                          S(0, 2), S(1, 2), S(2, 2), S(3, 2),  //
                                          0xEEEE, 0xEEEE,  0xEEEE,  0xEEEE};
  EXPECT_EQ(Pixels(*dest_), expected);
}

TEST_F(ImageBufferRotate, ADoubledCopyMakesEachSourcePixelABlock) {
  Make(kFormat565, 8);
  dest_->ComposeRotated(source_.get(), {0, 0, 4, 4}, {0, 0, 8, 8}, 0.0f, nullptr);
  const std::vector<uint32_t> shown = Pixels(*dest_);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) EXPECT_EQ(shown[static_cast<size_t>(y * 8 + x)], S(x / 2, y / 2)) << x << "," << y;
  }
}

TEST_F(ImageBufferRotate, NothingIsWrittenOutsideTheDestinationOrReadOutsideTheSource) {
  Make();
  // The rotated area hangs over the destination's bottom right and its samples over the
  // source's edges: the copy stays inside both.
  dest_->ComposeRotated(source_.get(), {2, 2, 6, 6}, {2, 2, 6, 6}, 0.0f, nullptr);
  const std::vector<uint32_t> expected = {0xEEEE, 0xEEEE, 0xEEEE, 0xEEEE, 0xEEEE, 0xEEEE,  0xEEEE,  0xEEEE,
                                          0xEEEE, 0xEEEE, S(2, 2), S(3, 2), 0xEEEE, 0xEEEE, S(2, 3), S(3, 3)};
  EXPECT_EQ(Pixels(*dest_), expected);
}

TEST_F(ImageBufferRotate, ADestinationOfAnotherPixelSizeIsLeftUnchanged) {
  source_ = Buffer(4, 4, kFormat565);
  dest_ = Buffer(4, 4, kFormatPalette8);
  FillWith(*dest_, 7);
  const ImageBuffer::Span spans[] = {{0, 4}, {0, 4}, {0, 4}, {0, 4}};
  dest_->ComposeRotated(source_.get(), {0, 0, 4, 4}, {0, 0, 4, 4}, 0.5f, spans);
  EXPECT_EQ(Pixels(*dest_), std::vector<uint32_t>(16, 7));
  EXPECT_FALSE(dest_->IsLocked());
  EXPECT_FALSE(source_->IsLocked());
}

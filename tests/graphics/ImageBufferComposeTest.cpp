// Copies between image buffers, compared pixel by pixel: plain, keyed and stretched, and every
// rectangle clipped to both buffers.
#include <map>
#include <utility>

#include "DisplayFixture.h"
#include "LogCapture.h"
#include "platform/video/VideoDisplay.h"

using namespace platform::video;
using platform::Rect;

namespace {

// Source pixels run from 0x0101 to 0x0404, so neither this value nor the key can be mistaken for a
// copied one.
constexpr uint32_t kBackground = 0xEEEE;
// What 0x00FF00FF, the key that Run sets, becomes in 565.
constexpr uint32_t kKey = 0xF81F;

// Source pixel (x, y) of the 4 x 4 source.
uint32_t S(int x, int y) { return static_cast<uint32_t>(0x100 * (y + 1) + x + 1); }

struct CopyCase {
  const char* name;
  // Left, top, right, bottom, with right and bottom exclusive: {2, 2, 4, 4} is the 2 x 2 block of
  // columns and rows 2 and 3.
  Rect source, dest;
  bool keyed;
  // Keyed by (x, y). An empty map means the copy must leave the whole destination alone.
  std::map<std::pair<int, int>, uint32_t> changed;  // destination pixels that differ from the background
};

class ImageBufferCompose : public DisplayFixture {
 protected:
  // Makes new buffers for each case, so no case sees another's pixels, and returns the whole
  // destination, which lets a stray write outside the expected rectangle show up.
  std::vector<uint32_t> Run(const CopyCase& c, int destSize = 6) {
    const auto source = Buffer(4, 4, kFormat565);
    std::vector<uint32_t> pixels;
    for (int y = 0; y < 4; ++y) {
      // Pixel (1, 1) holds the key, so a keyed copy of the top left block must leave a hole there.
      for (int x = 0; x < 4; ++x) pixels.push_back(x == 1 && y == 1 ? kKey : S(x, y));
    }
    Fill(*source, pixels);
    source->SetChromaKey(0x00FF00FF);
    const auto dest = Buffer(destSize, destSize, kFormat565);
    FillWith(*dest, kBackground);
    const Result result = c.keyed ? dest->ComposeTransparent(source.get(), c.source, c.dest)
                                  : dest->Compose(source.get(), c.source, c.dest);
    // A copy clipped away to nothing also counts as ok.
    EXPECT_EQ(result, Result::ok) << c.name;
    return Pixels(*dest);
  }
  static std::vector<uint32_t> Expected(const CopyCase& c, int size = 6) {
    std::vector<uint32_t> pixels(static_cast<size_t>(size * size), kBackground);
    // Pixels are stored row by row: in a buffer 6 wide, (2, 1) is index 1 * 6 + 2 = 8.
    for (const auto& [at, value] : c.changed) pixels[static_cast<size_t>(at.second * size + at.first)] = value;
    return pixels;
  }
};

}  // namespace

TEST_F(ImageBufferCompose, CopiesArePixelExactAndClippedAtEveryEdge) {
  // Clipping one rectangle must move the other by the same share. In the stretch clipped at the
  // top left, destination column 0 lies 2 pixels into a doubled copy, so it shows source column 2
  // + 2 / 2 = 3, not 2. Scaling rounds down: shrinking 4 to 2 takes source columns 0 and 2.
  const CopyCase cases[] = {
      {"plain", {2, 2, 4, 4}, {1, 1, 3, 3}, false, {{{1, 1}, S(2, 2)}, {{2, 1}, S(3, 2)}, {{1, 2}, S(2, 3)}, {{2, 2}, S(3, 3)}}},
      {"destination off the left and top", {2, 2, 4, 4}, {-1, -1, 1, 1}, false, {{{0, 0}, S(3, 3)}}},
      {"destination off the right and bottom", {2, 2, 4, 4}, {5, 5, 7, 7}, false, {{{5, 5}, S(2, 2)}}},
      {"source off its right and bottom", {3, 3, 6, 6}, {0, 0, 3, 3}, false, {{{0, 0}, S(3, 3)}}},
      {"source off its left and top", {-1, -2, 1, 0}, {2, 2, 4, 4}, false, {}},
      {"source partly off its left and top", {-1, -1, 1, 1}, {2, 2, 4, 4}, false, {{{3, 3}, S(0, 0)}}},
      {"wholly outside", {0, 0, 2, 2}, {6, 0, 8, 2}, false, {}},
      {"stretched twice", {2, 2, 4, 4}, {0, 0, 4, 4}, false,
       {{{0, 0}, S(2, 2)}, {{1, 0}, S(2, 2)}, {{0, 1}, S(2, 2)}, {{1, 1}, S(2, 2)},
        {{2, 0}, S(3, 2)}, {{3, 0}, S(3, 2)}, {{2, 1}, S(3, 2)}, {{3, 1}, S(3, 2)},
        {{0, 2}, S(2, 3)}, {{1, 2}, S(2, 3)}, {{0, 3}, S(2, 3)}, {{1, 3}, S(2, 3)},
        {{2, 2}, S(3, 3)}, {{3, 2}, S(3, 3)}, {{2, 3}, S(3, 3)}, {{3, 3}, S(3, 3)}}},
      {"stretched and clipped at the top left", {2, 2, 4, 4}, {-2, -2, 2, 2}, false,
       {{{0, 0}, S(3, 3)}, {{1, 0}, S(3, 3)}, {{0, 1}, S(3, 3)}, {{1, 1}, S(3, 3)}}},
      {"stretched and clipped at the bottom right", {2, 2, 4, 4}, {4, 4, 8, 8}, false,
       {{{4, 4}, S(2, 2)}, {{5, 4}, S(2, 2)}, {{4, 5}, S(2, 2)}, {{5, 5}, S(2, 2)}}},
      {"shrunk", {0, 0, 4, 4}, {0, 0, 2, 2}, false, {{{0, 0}, S(0, 0)}, {{1, 0}, S(2, 0)}, {{0, 1}, S(0, 2)}, {{1, 1}, S(2, 2)}}},
      {"keyed", {0, 0, 2, 2}, {0, 0, 2, 2}, true, {{{0, 0}, S(0, 0)}, {{1, 0}, S(1, 0)}, {{0, 1}, S(0, 1)}}},
      {"keyed and stretched", {0, 0, 2, 2}, {0, 0, 4, 4}, true,
       {{{0, 0}, S(0, 0)}, {{1, 0}, S(0, 0)}, {{0, 1}, S(0, 0)}, {{1, 1}, S(0, 0)},
        {{2, 0}, S(1, 0)}, {{3, 0}, S(1, 0)}, {{2, 1}, S(1, 0)}, {{3, 1}, S(1, 0)},
        {{0, 2}, S(0, 1)}, {{1, 2}, S(0, 1)}, {{0, 3}, S(0, 1)}, {{1, 3}, S(0, 1)}}},
  };
  for (const CopyCase& c : cases) EXPECT_EQ(Run(c), Expected(c)) << c.name;
}

TEST_F(ImageBufferCompose, KeyedCopiesClampADestinationOnePastTheBuffer) {
  // A destination one row and one column past the 6 x 6 buffer ends at its edge: the copy is
  // then the same size as the source and lands unstretched.
  const CopyCase c{"one past", {0, 0, 2, 2}, {4, 4, 7, 7}, true, {{{4, 4}, S(0, 0)}, {{5, 4}, S(1, 0)}, {{4, 5}, S(0, 1)}}};
  // Left at 3 x 3, the copy would be stretched, and column 5 would show source column 1 * 2 / 3 =
  // 0 instead of 1. (5, 5) stays background because its source pixel is the key.
  EXPECT_EQ(Run(c), Expected(c));
}

TEST_F(ImageBufferCompose, ThirtyTwoBitCopiesAndMismatchedPixelSizes) {
  const auto source = Buffer(2, 2, kFormatX888);
  Fill(*source, {0x112233, 0x445566, 0x778899, 0xAABBCC});
  const auto dest = Buffer(3, 3, kFormatX888);
  FillWith(*dest, 0);
  EXPECT_EQ(dest->Compose(source.get(), {0, 0, 2, 2}, {1, 1, 3, 3}), Result::ok);
  // Row 0 and column 0 lie outside the destination rectangle and keep their 0.
  EXPECT_EQ(Pixels(*dest), (std::vector<uint32_t>{0, 0, 0, 0, 0x112233, 0x445566, 0, 0x778899, 0xAABBCC}));
  const auto narrow = Buffer(2, 2, kFormat565);
  // A copy from 32 to 16 bit pixels is refused, not converted.
  EXPECT_EQ(narrow->Compose(source.get(), {0, 0, 2, 2}, {0, 0, 2, 2}), Result::unsupported);
}

TEST_F(ImageBufferCompose, ALockedBufferIsNotCopiedAndALostOneIsRestored) {
  const auto source = Buffer(2, 2, kFormat565);
  const auto dest = Buffer(2, 2, kFormat565);
  ASSERT_NE(source->Lock(), nullptr);
  EXPECT_EQ(dest->Compose(source.get(), {0, 0, 2, 2}, {0, 0, 2, 2}), Result::surfaceBusy);
  // The next copy would be refused as busy if the source stayed locked.
  source->Unlock();
  dest->FrontSurface()->MarkLost();
  // The ok answers for the restore, so the pixels are not compared here.
  EXPECT_EQ(dest->Compose(source.get(), {0, 0, 2, 2}, {0, 0, 2, 2}), Result::ok);  // what RestoreAll answered
  EXPECT_EQ(dest->FrontSurface()->IsLost(), Result::ok);
}

TEST_F(ImageBufferCompose, LockOnALostSurfaceRestoresItAndSucceedsTheSecondTime) {
  const auto buffer = Buffer(2, 2, kFormat565);
  // Lock works on the back surface, so that is the one to lose.
  buffer->BackSurface()->MarkLost();
  EXPECT_NE(buffer->Lock(), nullptr);
  EXPECT_TRUE(buffer->IsLocked());
  buffer->Unlock();
  // A locked surface is busy.
  ASSERT_NE(buffer->Lock(), nullptr);
  uint8_t* again = nullptr;
  EXPECT_EQ(buffer->BackSurface()->Lock(&again), Result::surfaceBusy);
  // A refused lock must not hand out a pointer.
  EXPECT_EQ(again, nullptr);
  buffer->Unlock();
}

TEST_F(ImageBufferCompose, AFrontRectangleWithBothEdgesZeroClearsItsFlag) {
  ImageBuffer buffer;
  const Rect placed{10, 20, 110, 120};
  buffer.SetFrontRect(&placed);
  EXPECT_TRUE(buffer.HasFrontRect());
  EXPECT_EQ(buffer.FrontRect(), placed);
  // Left and right are both 0 here; the non-zero top and bottom don't keep the flag set.
  const Rect zero{0, 5, 0, 50};
  buffer.SetFrontRect(&zero);
  EXPECT_FALSE(buffer.HasFrontRect());
  // Set again so that the null call has a flag to clear.
  buffer.SetFrontRect(&placed);
  buffer.SetFrontRect(nullptr);
  EXPECT_FALSE(buffer.HasFrontRect());
}

TEST_F(ImageBufferCompose, RestoringASingleSurfaceBufferRestoresItAlone) {
  const LogCapture log;
  // TheLogFile outlives the test, so the last line switches graphics logging off again.
  TheLogFile.Configure("graphics all");
  const auto buffer = Buffer(2, 2, kFormat565);
  Display& display = buffer->FrontSurface()->Owner();
  display.LoseAllSurfaces();
  // Without the cooperative level the display restores nothing itself; the buffer does.
  display.SetCooperativeLevelLost(true);
  EXPECT_EQ(buffer->RestoreAll(), Result::ok);
  display.SetCooperativeLevelLost(false);
  EXPECT_EQ(buffer->FrontSurface()->IsLost(), Result::ok);
  // Each message appears once: the front surface is restored a single time, and the absent back
  // buffer is passed over, not treated as a failure.
  EXPECT_EQ(log.Count("ImageBuffer::RestoreAll - Front restored"), 1);
  EXPECT_EQ(log.Count("ImageBuffer::RestoreAll - No back buffer to restore"), 1);
  TheLogFile.Configure("graphics none");
}

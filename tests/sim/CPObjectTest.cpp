// The instrument object base: its rectangle, scale and offsets, the bad-rectangle report, the
// cycle bits, the night-vision colour and the tiles of lit images.
#include <gtest/gtest.h>

#include "LogCapture.h"
#include "sim/cockpit/instruments/CPLitImage.h"
#include "sim/cockpit/instruments/CPObject.h"

namespace {

CPObjectInit InitOf(const CockpitRect& dest, float scale = 1.0f, int x = 0, int y = 0) {
  CPObjectInit init;
  init.idNum = 42;
  init.destRect = dest;
  init.scale = scale, init.xOffset = x, init.yOffset = y;
  init.cycleBits = 0x5555;
  init.callbackSlot = 200;
  return init;
}

TEST(CPObject, MakesTheDestinationExclusiveScaledAndPlaced) {
  LogCapture log("cockpit");
  const CPObject plain(InitOf({10, 19, 20, 39}));
  // The record's bottom 19 and right 39 are inclusive, so each grows by one. The screen rectangle
  // lists left, top, right, bottom, unlike the record's top, bottom, left, right.
  EXPECT_EQ(plain.destRect, (CPScreenRect{20, 10, 40, 20}));
  EXPECT_EQ(plain.width, 20);
  EXPECT_EQ(plain.height, 10);
  const CPObject placed(InitOf({10, 19, 20, 39}, 0.8f, 100, 32));
  // The exclusive edges are scaled and then moved: left 20 * 0.8 + 100 = 116, bottom 20 * 0.8 + 32
  // = 48.
  EXPECT_EQ(placed.destRect, (CPScreenRect{116, 40, 132, 48}));
  EXPECT_EQ(placed.width, 20) << "the size stays in art pixels";
  EXPECT_EQ(placed.dirty, 1);
  EXPECT_EQ(placed.execFunction, nullptr) << "slot 200 is outside the table";
  const CPObject empty(InitOf({5, 4, 5, 4}));
  EXPECT_EQ(log.Count("Error in Dst values"), 0) << "right = left - 1 is an empty rectangle";
  const CPObject inverted(InitOf({9, 2, 5, 4}));
  EXPECT_EQ(log.Count("CPObject::CPObject - Error in Dst values idNum=42, 9 5 2 4"), 1);
}

TEST(CPObject, RunsInTheFramesOfItsCycleBits) {
  // 0x5555 has bit 0 set and bit 1 clear. The object runs when its bits and the frame's share at
  // least one, so zero bits never run.
  const CPObject object(InitOf({0, 0, 0, 0}));
  EXPECT_TRUE(object.RunsIn(1));
  EXPECT_FALSE(object.RunsIn(2));
  EXPECT_TRUE(object.RunsIn(0xFFFF));
  CPObjectInit never = InitOf({0, 0, 0, 0});
  never.cycleBits = 0;
  EXPECT_FALSE(CPObject(never).RunsIn(0xFFFF));
}

TEST(CPObject, NightVisionColoursAreGreenOfTheMean) {
  // The mean of 255, 0 and 0 is 85, or 0x55, and goes into green alone; alpha passes through
  // unchanged.
  EXPECT_EQ(NVGColor(0x80FF0000u), 0x80005500u);
  EXPECT_EQ(NVGColor(0xFF102030u), 0xFF002000u);
  EXPECT_EQ(NVGColor(0x00FFFFFFu), 0x0000FF00u);
}

}  // namespace

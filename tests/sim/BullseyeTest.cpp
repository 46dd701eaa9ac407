// The bullseye indicators: the HUD's text and the MFDs' and radar's symbols for the ownship, the
// radar cursor and the locked target, with the INS rule; every path leaves the renderer's origin
// and rotation as it found them at (0, 0) and the identity.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "MfdTestSupport.h"
#include "app/ConfigVars.h"
#include "campaign/Campaign.h"
#include "sim/sensors/Bullseye.h"

namespace avionicstest {
namespace {

constexpr double kFeetPerNm = 6076.2109375;

class BullseyeTest : public MfdTest {
 protected:
  void SetUp() override {
    MfdTest::SetUp();
    TheCampaign.SetBullseye(0, 20, 30);
    TheCampaign.GetBullseyeFeet(&north, &east);
    savedIns = g_bINS;
    aircraft->insFlags |= 0x1000;
  }
  void TearDown() override {
    g_bINS = savedIns;
    MfdTest::TearDown();
  }
  // The ownship at (forward north, right east) nautical miles from the bullseye, heading north.
  void PlaceOwnship(double northNm, double eastNm, float heading = 0.0f) {
    aircraft->SetPosition(north + northNm * kFeetPerNm, east + eastNm * kFeetPerNm, -10000.0);
    aircraft->SetYPR(heading, 0.0f, 0.0f);
  }
  std::string HudText() {
    char text[32];
    FormatBullseyeText(text, sizeof text);
    return text;
  }
  void ExpectIdentity() {
    Display2D::Transform t{};
    display.SaveTransform(&t);
    EXPECT_EQ(t.originX, 0.0f);
    EXPECT_EQ(t.originY, 0.0f);
    EXPECT_EQ(t.r00, 1.0f);
    EXPECT_EQ(t.r01, 0.0f);
    EXPECT_EQ(t.r10, 0.0f);
    EXPECT_EQ(t.r11, 1.0f);
  }

  float north = 0.0f, east = 0.0f;
  bool savedIns = true;
};

TEST_F(BullseyeTest, TheHudTextGivesBearingAndRangeFromTheBullseye) {
  struct Case {
    double northNm, eastNm;
    const char* text;
  };
  const Case cases[] = {{0, 10, "090  010"}, {0, -10, "270  010"}, {-25, 0, "180  025"}, {1000, 0, "000  999"},
                        {0, -1000, "270  999"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    PlaceOwnship(c.northNm, c.eastNm);
    EXPECT_EQ(HudText(), c.text);
  }
}

TEST_F(BullseyeTest, TheSymbolPointsAtTheBullseyeFromTheNose) {
  PlaceOwnship(0, 10);
  DrawBullseyeSymbol(&display, 0.0f, 0.0f);
  const DrawCall* range = display.Texts("10").empty() ? nullptr : display.Texts("10")[0];
  ASSERT_NE(range, nullptr);
  EXPECT_EQ(range->kind, "text-middle-centre");
  EXPECT_NEAR(range->transform.originX, -0.85f, 1e-6);
  EXPECT_NEAR(range->transform.originY, -0.7f, 1e-6);
  EXPECT_TRUE(display.HasText("090"));
  const DrawCall* pointer = nullptr;
  for (const DrawCall& call : display.calls) {
    if (call.kind == "triangle") pointer = &call;
  }
  ASSERT_NE(pointer, nullptr);
  // The pointer's tip, drawn at twelve o'clock, turned to nine: the bullseye lies west.
  float x = 0.0f, y = 0.0f;
  pointer->Viewport(pointer->v[0], pointer->v[1], &x, &y);
  EXPECT_NEAR(x, -0.85f - 0.15f, 1e-4);
  EXPECT_NEAR(y, -0.7f, 1e-4);
  ExpectIdentity();
  // Heading east, the bullseye behind: six o'clock.
  display.Clear();
  PlaceOwnship(0, 10, 1.5707963f);
  DrawBullseyeSymbol(&display, 0.0f, 0.0f);
  pointer = nullptr;
  for (const DrawCall& call : display.calls) {
    if (call.kind == "triangle") pointer = &call;
  }
  ASSERT_NE(pointer, nullptr);
  pointer->Viewport(pointer->v[0], pointer->v[1], &x, &y);
  EXPECT_NEAR(x, -0.85f, 1e-4);
  EXPECT_NEAR(y, -0.7f - 0.15f, 1e-4);
}

TEST_F(BullseyeTest, TheSymbolsRangeTextIsEmptyBeyondNinetyNineMiles) {
  PlaceOwnship(0, -100);
  DrawBullseyeSymbol(&display, 0.0f, 0.0f);
  ASSERT_EQ(display.Texts("").size(), 1u);
  EXPECT_EQ(display.Texts("")[0]->kind, "text-middle-centre");
  EXPECT_TRUE(display.HasText("270"));
}

TEST_F(BullseyeTest, TheCursorTextsMeasureTheCursorFromTheBullseye) {
  PlaceOwnship(0, 10);  // heading north
  // The cursor 5 nm ahead and 10 nm left: 5 nm north of the bullseye.
  DrawBullseyeCursorSymbol(&display, 5.0f, -10.0f);
  const DrawCall* cursor = display.Texts("000 05").empty() ? nullptr : display.Texts("000 05")[0];
  ASSERT_NE(cursor, nullptr);
  EXPECT_EQ(cursor->kind, "text-top-left");
  EXPECT_NEAR(cursor->transform.originX, -0.75f, 1e-6);
  EXPECT_TRUE(display.HasText("10") && display.HasText("090"));
  ExpectIdentity();
  // With the bullseye flag set the realistic text measures from the bullseye too.
  gBullseyeInfoOnMfd = true;
  display.Clear();
  DrawCursorBullseyeText(&display, 5.0f, -10.0f);
  EXPECT_TRUE(display.HasText("000 05"));
  EXPECT_NEAR(display.Texts("000 05")[0]->v[1], 0.17f, 1e-6);
  ExpectIdentity();
  gBullseyeInfoOnMfd = false;
}

TEST_F(BullseyeTest, WhileTheInsIsNotUsableOnlyTheCircleShows) {
  g_bINS = true;
  aircraft->insFlags &= ~0x1000u;
  PlaceOwnship(0, 10);
  DrawBullseyeSymbol(&display, 0.0f, 0.0f);
  ASSERT_EQ(display.calls.size(), 1u);
  EXPECT_EQ(display.calls[0].kind, "circle");
  ExpectIdentity();
  display.Clear();
  DrawCursorBullseyeText(&display, 1.0f, 1.0f);
  EXPECT_TRUE(display.calls.empty());
  ExpectIdentity();
  g_bINS = false;
  DrawBullseyeSymbol(&display, 0.0f, 0.0f);
  EXPECT_TRUE(display.HasText("10"));
  ExpectIdentity();
}

TEST(BullseyeGeometry, BearingsRunFromZeroToThreeSixty) {
  EXPECT_NEAR(bullseye::Bearing(0, 0, 0, 100), 90.0f, 1e-4);
  EXPECT_NEAR(bullseye::Bearing(0, 0, 0, -100), 270.0f, 1e-4);
  EXPECT_NEAR(bullseye::Bearing(0, 0, -100, -1), 180.5729f, 1e-3);
  EXPECT_NEAR(bullseye::RangeNm(0, 0, 0, 60762.109375f), 10.0f, 2e-3);
  // Bearing 90 from the bullseye, heading north: the pointer turns 270 degrees clockwise; a
  // negative heading counts from 360.
  EXPECT_NEAR(bullseye::PointerAngle(90.0f, 0.0f), 4.712389f, 1e-5);
  EXPECT_NEAR(bullseye::PointerAngle(90.0f, -1.5707963f), 4.712389f - 4.712389f, 1e-5);
}

}  // namespace
}  // namespace avionicstest

// The 3D cockpit's layout file: panels and their scale, malformed lines, the dial blocks and the
// needle's turn, the colours with their night-vision variants, and what the driver builds of it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>
#include <string>

#include "graphics/render/PanelDisplay3D.h"
#include "sim/avionics/mfd/MFDLayout.h"
#include "sim/cockpit/Cockpit3DFile.h"
#include "sim/cockpit/CockpitDial3D.h"
#include "sim/cockpit/OTWDriver.h"
#include "sim/cockpit/instruments/CPObject.h"

namespace {

// Feeds short texts to Cockpit3DFile::Parse and follows the result into the dials and the driver.
// Parse gives back the panels, colours, models and dial blocks, and reads and updates the caller's
// scale, which is how a scale passes from one load to the next. A dial block becomes a Dial3DSpec,
// from which CockpitDial3D works out its needle's angle. The driver test applies a parsed file to
// global objects, so it puts back some of the values that it changes.
constexpr float kPi = std::numbers::pi_v<float>;

TEST(Cockpit3DFileTest, PanelsTakeTheScaleInForceAtTheirLine) {
  float scale = 2.0f;
  const Cockpit3DFile file = Cockpit3DFile::Parse(
      "// a comment\n"
      "\n"
      "HUD = 1 2 3 4 5 6 7 8 9 ; the glass\n"
      "3dscale 10\n"
      "rwr 1 1 1 1 1 1 1 1 1\n"
      "MfdLeft 1 0 0 1 1 0 0 0 1\n"
      "unknown 1 2 3\n",
      &scale);
  EXPECT_FLOAT_EQ(scale, 10.0f) << "the scale carries over to the next load";
  ASSERT_TRUE(file.hasPanel[Cockpit3DFile::kHud]);
  // The nine numbers fill three corners of three coordinates, row by row. The scale of 2 passed in
  // still holds here, because the 3dscale line comes later in the text: the fifth number, 5,
  // becomes 10 at [1][1].
  for (int i = 0; i < 9; ++i) EXPECT_FLOAT_EQ(file.panels[Cockpit3DFile::kHud][i / 3][i % 3], 2.0f * (i + 1));
  ASSERT_TRUE(file.hasPanel[Cockpit3DFile::kRwr]);
  EXPECT_FLOAT_EQ(file.panels[Cockpit3DFile::kRwr][2][2], 10.0f);
  EXPECT_FLOAT_EQ(file.panels[Cockpit3DFile::kMfdLeft][0][0], 10.0f);
  EXPECT_FALSE(file.hasPanel[Cockpit3DFile::kDed]);
  // seen means that the key occurred at all, hasPanel that its numbers were good. Both are false
  // here, as the text has no such line.
  EXPECT_FALSE(file.seen[Cockpit3DFile::kDed]);
}

TEST(Cockpit3DFileTest, APanelLineWithoutNineNumbersLeavesThePanelOut) {
  struct Case {
    const char* line;
    bool present;
  };
  // An equals sign is skipped after the key but ends the numbers when it stands among them. A
  // tenth number is ignored, keys match in either case, and a last line needs no line break.
  const Case cases[] = {
      {"DED 1 2 3 4 5 6 7 8\n", false},
      {"DED 1 2 3 4 5 6 7 8 x\n", false},
      {"DED\n", false},
      {"DED 1 2 3 4 5 6 7 8 = 9\n", false},
      {"DED 1 2 3 4 5 6 7 8 9 10\n", true},
      {"ded\t1 2 3 4 5 6 7 8 9", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    float scale = 1.0f;
    const Cockpit3DFile file = Cockpit3DFile::Parse(c.line, &scale);
    EXPECT_TRUE(file.seen[Cockpit3DFile::kDed]);
    EXPECT_EQ(file.hasPanel[Cockpit3DFile::kDed], c.present);
  }
}

TEST(Cockpit3DFileTest, ADialBlockKeepsAtMostItsCountOfPoints) {
  float scale = 0.5f;
  // The count must come before the lists that it limits: three of the five points are kept and the
  // missing values are filled with zeros. A negative count becomes 0. The end mark matches in
  // either case, so the model line after the second block is read as a line of the file and not of
  // the dial.
  const Cockpit3DFile file = Cockpit3DFile::Parse(
      "DIAL\n"
      "points 9 9 9\n"
      "numendpoints 3\n"
      "points 0 100 200 300 400\n"
      "values 1.5\n"
      "radius0 0.75\n"
      "color0 ff102030\n"
      "callbackslot 40\n"
      "destloc 2 2 2 2 2 2 2 2 2\n"
      "#end\n"
      "DIAL\n"
      "numendpoints -4\n"
      "points 1 2\n"
      "#END\n"
      "mainmodel 77\n",
      &scale);
  ASSERT_EQ(file.dials.size(), 2u);
  const Dial3DSpec& dial = file.dials[0];
  EXPECT_EQ(dial.count, 3);
  EXPECT_EQ(dial.points, (std::vector<float>{0, 100, 200})) << "the line before the count is ignored";
  EXPECT_EQ(dial.values, (std::vector<float>{1.5f, 0, 0}));
  // The radius is taken as written, while the corners below are scaled: 2 at a scale of 0.5 gives
  // 1.
  EXPECT_FLOAT_EQ(dial.radius, 0.75f);
  EXPECT_EQ(dial.color, 0xff102030u);
  EXPECT_EQ(dial.callbackSlot, 40);
  ASSERT_TRUE(dial.hasPanel);
  EXPECT_FLOAT_EQ(dial.corners[1][1], 1.0f);
  EXPECT_EQ(file.dials[1].count, 0);
  EXPECT_TRUE(file.dials[1].points.empty());
  EXPECT_TRUE(file.hasModel[2]);
  EXPECT_EQ(file.models[2], 77) << "the block ends at #end";
}

TEST(Cockpit3DFileTest, TheEncodedSampleReadsBack) {
  Cockpit3DFile file;
  file.hasPanel[Cockpit3DFile::kMachAsi] = true;
  for (int i = 0; i < 9; ++i) file.panels[Cockpit3DFile::kMachAsi][i / 3][i % 3] = 0.25f * i;
  file.hasColor[3] = true;
  file.colors[3] = 0x80ff0000u;
  file.hasModel[0] = true;
  file.models[0] = 364;
  Dial3DSpec dial;
  dial.count = 2;
  dial.points = {0, 10};
  dial.values = {1, -1};
  dial.callbackSlot = 42;
  file.dials.push_back(dial);
  // Starts at a scale other than the encoded one, so the check on 0.5 shows that the text carries
  // its own scale.
  float scale = 1.0f;
  const Cockpit3DFile back = Cockpit3DFile::Parse(file.Encode(0.5f), &scale);
  EXPECT_FLOAT_EQ(scale, 0.5f);
  ASSERT_TRUE(back.hasPanel[Cockpit3DFile::kMachAsi]);
  for (int i = 0; i < 9; ++i) EXPECT_FLOAT_EQ(back.panels[Cockpit3DFile::kMachAsi][i / 3][i % 3], 0.25f * i);
  EXPECT_EQ(back.colors[3], 0x80ff0000u);
  EXPECT_EQ(back.models[0], 364);
  ASSERT_EQ(back.dials.size(), 1u);
  EXPECT_EQ(back.dials[0].points, dial.points);
  EXPECT_EQ(back.dials[0].values, dial.values);
}

TEST(Cockpit3DFileTest, TheHudsHalfAngleAndBoresightFromItsCorners) {
  // The sample's glass, scaled: 2.02 ft ahead, 0.46 ft wide, from 0.32 ft above the eye to 0.14 ft below.
  const float s = 0.08772f;
  // The corners are top left, top right and bottom left, each as ahead, right and down. The common
  // factor s cancels out of the angles.
  const float glass[3][3] = {{23 * s, -2.6f * s, -3.6f * s}, {23 * s, 2.6f * s, -3.6f * s}, {22.6f * s, -2.6f * s, 1.6f * s}};
  float half = 0, boresight = 0;
  ASSERT_TRUE(Cockpit3DFile::HudPlacement(glass, &half, &boresight));
  EXPECT_NEAR(half, std::atan(2.6 / 23.0) * 180.0 / kPi, 1e-4);
  // a is the angle to the middle of the glass, taken between the slopes of its lower and upper
  // edges, and b the angle to the upper edge. Here a is about -0.0428 and b about -0.1553, so the
  // result is about -0.381.
  const double a = std::atan((1.6 / 22.6 + -3.6 / 23.0) / 2), b = std::atan(-3.6 / 23.0);
  EXPECT_NEAR(boresight, a / (a - b), 1e-5);
  // The first corner is not ahead of the eye at all, so its slopes would need a division by zero.
  // The call returns false instead.
  const float flat[3][3] = {{0, -1, 0}, {1, 1, 0}, {1, -1, 1}};
  EXPECT_FALSE(Cockpit3DFile::HudPlacement(flat, &half, &boresight));
  const float level[3][3] = {{1, -1, 0}, {1, 1, 0}, {1, -1, 0}};
  EXPECT_FALSE(Cockpit3DFile::HudPlacement(level, &half, &boresight)) << "no height: a equals b";
}

Dial3DSpec Spec(std::vector<float> points, std::vector<float> values, int slot = 40) {
  Dial3DSpec spec;
  // The count is read before the points are moved into the spec, since the moved vector can no
  // longer be relied on for its size.
  spec.count = static_cast<int>(points.size());
  spec.points = std::move(points);
  spec.values = std::move(values);
  spec.callbackSlot = slot;
  spec.color = 0xff4080c0u;
  return spec;
}

TEST(CockpitDial3DTest, TheNeedleStopsAtTheEndsAndAlwaysTurnsTheNegativeWay) {
  struct Case {
    std::vector<float> points, values;
    float input, angle;
  };
  // Inputs outside the points take the end values. Inside, a rising pair of values has 2 pi taken
  // from its difference, so the needle goes round the other way: from 0 to 1, halfway gives 0.5 *
  // (1 - 6.283), about -2.64. The fifth row reaches -3.39 and is brought back into range as 2.89.
  // Where breakpoints are equal, the finite check guards against a division by their zero width.
  const Case cases[] = {
      {{0, 100, 200}, {2, 0, -2}, -50, 2},         // below the first point
      {{0, 100, 200}, {2, 0, -2}, 250, -2},        // above the last
      {{0, 100, 200}, {2, 0, -2}, 150, -1},
      {{0, 100}, {0, 1}, 50, 0.5f * (1 - 2 * kPi)},  // increasing values: d - 2 pi
      {{0, 100}, {-3, 2.5f}, 50, -3 + 0.5f * (5.5f - 2 * kPi) + 2 * kPi},  // wrapped into -pi..pi
      {{0, 100, 100, 200}, {1, 0.5f, -0.5f, -1}, 100, -0.5f},        // equal breakpoints
      {{5, 5}, {1, -1}, 5, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.input << " " << c.angle);
    const CockpitDial3D dial(Spec(c.points, c.values), nullptr);
    const float angle = dial.NeedleAngle(c.input);
    EXPECT_TRUE(std::isfinite(angle));
    EXPECT_NEAR(angle, c.angle, 1e-5);
  }
}

TEST(CockpitDial3DTest, OnlySlotsZeroTo150HaveACallback) {
  struct Case {
    int slot;
    bool callback;
  };
  for (const Case c : {Case{40, true}, Case{42, true}, Case{151, false}, Case{-1, false}, Case{1000, false}}) {
    SCOPED_TRACE(c.slot);
    CockpitDial3D dial(Spec({0, 100}, {1, -1}, c.slot), nullptr);
    EXPECT_EQ(dial.HasCallback(), c.callback);
    dial.value = 12.0f;
    // No needle angle lies at 7, beyond pi, so a value left at 7 proves that Draw did not set it.
    dial.lastAngle = 7.0f;
    dial.Draw(nullptr, false);
    if (!c.callback) {
      EXPECT_FLOAT_EQ(dial.value, 12.0f) << "nothing runs";
      EXPECT_FLOAT_EQ(dial.lastAngle, 7.0f);
    } else {
      // The callback may change the value, so the angle is compared with the value as Draw left it
      // and not with 12.
      EXPECT_FLOAT_EQ(dial.lastAngle, dial.NeedleAngle(dial.value));
    }
  }
}

TEST(Cockpit3DFileTest, TheDriverTakesThePanelsColoursModelsAndDials) {
  float scale = 1.0f;
  const float savedHud[3][3] = {{1, 1, 1}, {2, 2, 2}, {3, 3, 3}};
  // Known corners are put in first, so that the malformed hud line can be seen to leave them
  // alone.
  std::memcpy(TheCockpit3DGeometry.hudCorners, savedHud, sizeof savedHud);
  const Cockpit3DFile file = Cockpit3DFile::Parse(
      "hud 1 2\n"
      "rwr 1 2 3 4 5 6 7 8 9\n"
      "mfdright 9 8 7 6 5 4 3 2 1\n"
      "padlockbg ff204060\n"
      "dedcolor 80ff8000\n"
      "liftlinecolor ff123456\n"
      "cockpitmodel 364\n"
      "DIAL\nnumendpoints 2\npoints 0 1\nvalues 1 -1\ncolor0 ff00ff00\ncallbackslot 42\n#end\n",
      &scale);
  float savedRight[3][3];
  std::memcpy(savedRight, mfdlayout::PanelCorners(1), sizeof savedRight);
  const int savedModel = OTWDriver.cockpitModelId;
  OTWDriver.Apply3DCockpit(file);
  EXPECT_EQ(OTWDriver.hudPanel, nullptr) << "the malformed line leaves the HUD panel out";
  EXPECT_FLOAT_EQ(TheCockpit3DGeometry.hudCorners[2][2], 3.0f) << "and its corners as they were";
  ASSERT_NE(OTWDriver.rwrPanel, nullptr);
  EXPECT_FLOAT_EQ(OTWDriver.rwrPanel->Corners()[1][0], 4.0f);
  EXPECT_EQ(OTWDriver.dedPanel, nullptr);
  EXPECT_FLOAT_EQ(mfdlayout::PanelCorners(1)[0][0], 9.0f);
  EXPECT_EQ(OTWDriver.padlockColors[0][0], 0xff204060u);
  // The night-vision variants: alpha kept, the mean of the three channels in green.
  EXPECT_EQ(OTWDriver.padlockColors[0][1], NVGColor(0xff204060u));
  // The channels 0x20, 0x40 and 0x60 add up to 0xc0, a third of which is 0x40. In the next colour
  // 255 + 128 + 0 gives 127.67, cut to 0x7f, and its alpha of 0x80 stays.
  EXPECT_EQ(OTWDriver.padlockColors[0][1], 0xff004000u);
  EXPECT_EQ(OTWDriver.padlockColors[7][1], 0x80007f00u);
  EXPECT_EQ(OTWDriver.liftLineColor, 0xff123456u);
  EXPECT_EQ(OTWDriver.cockpitModelId, 364);
  ASSERT_EQ(OTWDriver.dials.size(), 1u);
  EXPECT_EQ(OTWDriver.dials[0]->nvgColor, 0xff005500u);
  EXPECT_TRUE(OTWDriver.dials[0]->HasCallback());
  OTWDriver.Release3DCockpit();
  EXPECT_EQ(OTWDriver.rwrPanel, nullptr);
  EXPECT_TRUE(OTWDriver.dials.empty());
  // The display corners and the model number outlive this test, so they are put back for the tests
  // that follow.
  mfdlayout::SetPanelCorners(1, savedRight);
  OTWDriver.cockpitModelId = savedModel;
}

}  // namespace

// Whole HUD frames onto the recording renderer: golden call lists of a few flight states (each
// checked once by hand against the symbols' numbers before it was kept), and the symbols' edge
// cases read back from the calls.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "AvionicsTestSupport.h"
#include "app/ConfigVars.h"
#include "sim/avionics/AvionicsHooks.h"
#include "sim/avionics/Icp.h"
#include "sim/avionics/navpod/NavPod.h"
#include "sim/core/base/SimTarget.h"
#include "sim/avionics/navigation/NavigationSystem.h"
#include "sim/core/base/SimFaults.h"

namespace avionicstest {
namespace {

using F = FireControlComputer;
constexpr float kDegToRad = 0.017453293f;

// The steerpoint data is written straight into the HUD, so the frames depend on these numbers and
// not on a flight plan. A test that replaces the HUD object loses them.
class HudFrameTest : public AvionicsTest {
 protected:
  void SetUp() override {
    AvionicsTest::SetUp();
    GiveStores({{F::wtGuns, F::wcGun, 500}, {F::wtAim9, 0, 2}});
    // Passing through Gun means that Nav is entered from another master mode.
    fcc->SetMasterMode(F::Gun);
    fcc->SetMasterMode(F::Nav);
    hud->SetScalesSwitch(HudClass::kScalesVVVAH);
    hud->waypointValid = 1;
    hud->waypointAz = 5.0f * kDegToRad;
    hud->waypointEl = -2.0f * kDegToRad;
    hud->bearingError = 5.0f * kDegToRad;
    hud->waypointRange = 20.0f * 6076.2f;
    // The number counts from 0 and is shown one higher, so with the 20 nm range the text reads
    // "020 > 03". The 125 s below read as 02:05.
    hud->waypointNum = 2;
    hud->timeToGo = 125.0f;
    hud->requiredSpeed = 360.0f;
  }
};

// The boresight is at (0, 0.625) on the glass, and in level flight without sideslip the marker and
// the horizon rung lie on it too. CountLines takes positions on the glass, after the drawing
// transform, while the v values of a call are relative to that transform.
TEST_F(HudFrameTest, LevelCruiseInNav) {
  Frame();
  // The gun cross around the boresight.
  EXPECT_EQ(display.CountLines(0.025f, 0.625f, 0.05f, 0.625f), 1);
  EXPECT_EQ(display.CountLines(-0.025f, 0.625f, -0.05f, 0.625f), 1);
  EXPECT_EQ(display.CountLines(0.0f, 0.65f, 0.0f, 0.675f), 1);
  EXPECT_EQ(display.CountLines(0.0f, 0.6f, 0.0f, 0.575f), 1);
  // The octagon marker on the boresight with its wings and fin.
  EXPECT_EQ(display.CountLines(0.0075f, 0.64f, 0.015f, 0.6325f), 1);
  EXPECT_EQ(display.CountLines(-0.015f, 0.6325f, -0.0075f, 0.64f), 1);
  EXPECT_EQ(display.CountLines(0.015f, 0.625f, 0.05f, 0.625f), 1);
  EXPECT_EQ(display.CountLines(0.0f, 0.64f, 0.0f, 0.675f), 1);
  // The horizon rung through the marker, unlabelled, 2W long; the rungs above are labelled 5, 10.
  EXPECT_EQ(display.CountLines(0.125f, 0.625f, 1.0f, 0.625f), 1);
  EXPECT_EQ(display.CountLines(-0.125f, 0.625f, -1.0f, 0.625f), 1);
  EXPECT_TRUE(display.HasText("5"));
  EXPECT_TRUE(display.HasText("-5"));
  EXPECT_FALSE(display.HasText("0"));
  EXPECT_TRUE(display.HasText(" 350"));
  EXPECT_TRUE(display.HasText("NAV"));
  EXPECT_TRUE(display.HasText("   02:05"));
  EXPECT_TRUE(display.HasText("020 > 03"));
  // The checks above name the symbols that matter by position. The golden list then covers the
  // rest of the frame, so a change elsewhere in the drawing shows up here.
  ExpectGolden("hud_level_cruise_nav.txt", display.Log());
}

TEST_F(HudFrameTest, ClimbingBankedTurn) {
  // Fly takes flight path angle, pitch, bank, angle of attack, speed and height, with the gear
  // position as an optional last value. The first must equal pitch less angle of attack, here 12 -
  // 2 = 10, or the state contradicts itself.
  Fly(10.0f, 12.0f, 30.0f, 2.0f, 300.0f, 8000.0f);
  Frame();
  // The ladder and the steering cue turn by -30 degrees about the marker.
  bool rotated = false;
  for (const DrawCall& call : display.calls) {
    // Turned counter-clockwise on the glass: the horizon's right end rises in a right bank.
    if (std::fabs(call.transform.r00 - std::cos(30.0f * kDegToRad)) < 1e-4f &&
        std::fabs(call.transform.r10 - std::sin(30.0f * kDegToRad)) < 1e-4f) {
      rotated = true;
    }
  }
  EXPECT_TRUE(rotated);
  ExpectGolden("hud_climbing_bank.txt", display.Log());
}

TEST_F(HudFrameTest, GearDownApproach) {
  Fly(-3.0f, 10.0f, 0.0f, 13.0f, 150.0f, 800.0f, 1.0f);
  Frame();
  // At 13 degrees the bracket is centred on the marker (one degree above and below it).
  const float y = 0.625f - hud->fpmY;
  const float oneDegree = hud->RadToHudUnits(kDegToRad);
  EXPECT_EQ(display.CountLines(-0.16f, y + oneDegree, -0.16f, y - oneDegree), 1);
  EXPECT_EQ(display.CountLines(-0.16f, y + oneDegree, -0.13f, y + oneDegree), 1);
  // The -2.5 degree glide reference, half a degree above the marker flying at -3: three dashes a
  // side; the horizon rung three degrees above it.
  const float mx = hud->fpmX, upd = hud->unitsPerDegree;
  // The dashes are 0.05 long and start 0.1 apart, at 0.125, 0.225 and 0.325 from the marker. The
  // first on the right and the last on the left are checked.
  EXPECT_EQ(display.CountLines(mx + 0.125f, y + 0.5f * upd, mx + 0.175f, y + 0.5f * upd, 0.001f), 1);
  EXPECT_EQ(display.CountLines(mx - 0.325f, y + 0.5f * upd, mx - 0.375f, y + 0.5f * upd, 0.001f), 1);
  EXPECT_EQ(display.CountLines(mx + 0.125f, y + 3.0f * upd, mx + 1.0f, y + 3.0f * upd, 0.001f), 1);
  ExpectGolden("hud_gear_down_approach.txt", display.Log());
}

// Both deviations are 0.4 of full scale, so each bar is 0.072 from the marker. A positive
// localizer deviation moves its bar right, and a negative glide slope deviation moves its bar
// down. Full scale, 0.18, is also half the length of a bar.
TEST_F(HudFrameTest, IlsWithDeviations) {
  gNavigationSys = new NavigationSystem;
  gNavigationSys->SetNavMode(NavigationSystem::ILS_NAV);
  gNavigationSys->localizerDeviation = 1.5f * kDegToRad;
  gNavigationSys->glideSlopeDeviation = -0.3f * kDegToRad;
  gNavigationSys->ilsCourse = 10.0f;
  fcc->SetMasterMode(F::ILS);
  // A refused mode would leave the Nav symbols on the glass and make the bar checks pointless, so
  // the test ends here in that case.
  ASSERT_EQ(fcc->GetMasterMode(), F::ILS);
  Fly(-3.0f, 0.0f, 0.0f, 3.0f, 160.0f, 1500.0f, 1.0f);
  Frame();
  // The localizer bar at 0.18 x 1.5 / 3.75 right of the marker, the glide-slope bar 0.18 x 0.3 /
  // 0.75 below it.
  const float mx = hud->fpmX, my = 0.625f - hud->fpmY;
  EXPECT_EQ(display.CountLines(mx + 0.072f, my + 0.18f, mx + 0.072f, my - 0.18f), 1);
  EXPECT_EQ(display.CountLines(mx + 0.18f, my - 0.072f, mx - 0.18f, my - 0.072f), 1);
  EXPECT_TRUE(display.HasText("ILS"));
  ExpectGolden("hud_ils_deviations.txt", display.Log());
}

TEST_F(HudFrameTest, RealisticAvionicsOnAndOff) {
  SetLevel(3);
  hud->SetScalesSwitch(HudClass::kScalesVVVAH);
  Frame();
  // The realistic marker: a circle with longer wings.
  bool circle = false;
  for (const DrawCall& call : display.calls) {
    // For a circle, v[2] is the radius. The wings start at that radius, 0.029, and run 0.07
    // outward, where the plain octagon's wings go from 0.015 to 0.05.
    if (call.kind == "circle" && std::fabs(call.v[2] - 0.029f) < 1e-6f) circle = true;
  }
  EXPECT_TRUE(circle);
  EXPECT_EQ(display.CountLines(0.029f, 0.625f, 0.099f, 0.625f), 1);
  ExpectGolden("hud_realistic_on.txt", display.Log());
  // The same flight state is drawn again, so what differs between the two golden lists comes from
  // the level alone.
  SetLevel(1);
  Frame();
  EXPECT_EQ(display.CountLines(0.029f, 0.625f, 0.099f, 0.625f), 0);
  ExpectGolden("hud_realistic_off.txt", display.Log());
}

TEST_F(HudFrameTest, LevelZero) {
  SetLevel(0);
  // The HUD is rebuilt after the level is set, so its constructor already sees level 0. The global
  // and the fixture's pointer must both take the new object, because the old one is gone, and the
  // new HUD needs its aircraft before a frame is drawn. The scales switch and steerpoint values
  // from SetUp went with the old HUD.
  delete TheHud;
  TheHud = hud = new HudClass;
  hud->SetOwnship(aircraft);
  Fly(2.0f, 3.0f, 0.0f, 1.0f, 350.0f, 10000.0f);
  Frame();
  // The level-0 horizon line alone below 10 degrees of pitch; no Mach, load factor or times.
  EXPECT_TRUE(display.HasText("NAV"));
  EXPECT_FALSE(display.HasText("SAF"));
  EXPECT_FALSE(display.HasText("5"));
  ExpectGolden("hud_level_zero.txt", display.Log());
}

// No reticle switch is touched in this test, so a failed HUD is expected to leave the whole frame
// empty, both as a list of calls and as a log.
TEST_F(HudFrameTest, AFailedHudDrawsNothingButTheStandbyReticle) {
  aircraft->mFaults->SetFault(SimFaults::hud, 1, 0, 0);
  Frame();
  EXPECT_TRUE(display.calls.empty());
  EXPECT_EQ(display.Log(), "");
}

TEST_F(HudFrameTest, AnUnpoweredHudDrawsNothing) {
  // Just the HUD's own bit is cleared. The other power switches stay as they were, so the blank
  // frame is due to this one.
  aircraft->powerSwitches &= ~HudClass::kHudPowerBit;
  Frame();
  EXPECT_TRUE(display.calls.empty());
}

TEST_F(HudFrameTest, TheLadderFollowsTheFlightPathAngle) {
  struct Row {
    float gamma;
    bool newLadder;
    float horizon;  // degrees below the marker
  };
  const Row rows[] = {{0.0f, true, 0.0f}, {3.27f, false, 3.2f}, {3.27f, true, 3.27f}, {-3.27f, false, -3.2f},
                      {-3.27f, true, -3.27f}};
  for (const Row& row : rows) {
    g_bNewPitchLadder = row.newLadder;
    Fly(row.gamma, row.gamma, 0.0f, 0.0f, 350.0f, 10000.0f);
    Frame();
    // The horizon rung is the one that reaches 2W.
    int found = 0;
    for (const DrawCall& call : display.calls) {
      // The right half of the horizon rung runs from 0.125 to 1.0 in the ladder's own coordinates.
      // Those are compared instead of glass positions, because they give the distance from the
      // marker directly. Exactly one such line must be found.
      if (call.kind == "line" && std::fabs(call.v[2] - 1.0f) < 1e-5f && std::fabs(call.v[0] - 0.125f) < 1e-5f) {
        EXPECT_NEAR(call.v[1], -row.horizon * hud->unitsPerDegree, 1e-4f) << row.gamma << " " << row.newLadder;
        ++found;
      }
    }
    EXPECT_EQ(found, 1) << row.gamma;
  }
  // The flag is a global that outlives the fixture, so it goes back to true for the tests that
  // follow.
  g_bNewPitchLadder = true;
}

// The tape shows 11 steps of 5 degrees across 0.65 units. A heading of 4.6 degrees rounds to 005
// in the readout, but the tape moves by the exact 4.6 / 5 = 0.92 of a step. The marks for 0 and
// for 20 degrees left of it are 0.05 long, and the one 5 degrees left of it is half that.
TEST_F(HudFrameTest, HeadingReadoutAndTicks) {
  aircraft->SetYPR(4.6f * kDegToRad, 0.0f, 0.0f);
  Frame();
  EXPECT_TRUE(display.HasText("005"));
  // The first tick 4 steps and 0.92 of a step left of the 0 degree mark; the mark itself is long.
  const float s = 0.65f / 11.0f;
  const float y = -0.25f;
  EXPECT_EQ(display.CountLines(-0.92f * s - 4.0f * s, y, -0.92f * s - 4.0f * s, y - 0.05f), 1);
  EXPECT_EQ(display.CountLines(-0.92f * s, y, -0.92f * s, y - 0.05f), 1);
  EXPECT_EQ(display.CountLines(-1.92f * s, y, -1.92f * s, y - 0.025f), 1);
}

// The error of 40 degrees is held to 25, which is five tape steps, or 5 x 0.65 / 11 = 0.295 units.
// The caret is a thin diamond 0.01 wide and 0.05 tall, and the two lines checked are opposite
// sides of it.
TEST_F(HudFrameTest, SteeringCaretClampsAtTwentyFiveDegrees) {
  hud->bearingError = 40.0f * kDegToRad;
  Frame();
  const float x = 5.0f * 0.65f / 11.0f;
  EXPECT_EQ(display.CountLines(x, -0.25f + 0.005f, x + 0.005f, -0.25f + 0.0325f), 1);
  EXPECT_EQ(display.CountLines(x, -0.25f + 0.055f, x - 0.005f, -0.25f + 0.0325f), 1);
}

TEST_F(HudFrameTest, ASteerpointBehindShowsADiamondOnlyAtTheRealisticLimit) {
  hud->waypointAz = 120.0f * kDegToRad;
  hud->waypointEl = 0.0f;
  Frame();
  const float u = hud->RadToHudUnits(1.569f);
  (void)u;
  // A side of the steerpoint diamond rises 0.04 over a run of 0.04 in a frame whose origin is at
  // the boresight's height. Matching on the shape finds the diamond wherever it is drawn across
  // the glass, which the plain level needs, since no position is expected there.
  auto diamonds = [this] {
    int count = 0;
    for (const DrawCall& call : display.calls) {
      if (call.kind == "line" && std::fabs(call.v[2] - call.v[0] - 0.04f) < 1e-5f &&
          std::fabs(call.v[3] - call.v[1] - 0.04f) < 1e-5f && call.transform.originY == 0.625f) {
        ++count;
      }
    }
    return count;
  };
  EXPECT_EQ(diamonds(), 0);
  SetLevel(3);
  Frame();
  // Limited to 0.96 across, with an X over it.
  EXPECT_EQ(display.CountLines(0.92f, 0.625f, 0.96f, 0.665f), 1);
  EXPECT_EQ(display.CountLines(0.92f, 0.665f, 1.0f, 0.585f), 1);
  EXPECT_GE(diamonds(), 1);
}

// Full scale is 3.75 degrees. Unlimited, 5 degrees would put the bar at 0.24 and -9 degrees at
// -0.43, so both must end at 0.18 on their own side.
TEST_F(HudFrameTest, TheLocalizerBarIsPinnedAtFullScale) {
  gNavigationSys = new NavigationSystem;
  gNavigationSys->SetNavMode(NavigationSystem::ILS_NAV);
  fcc->SetMasterMode(F::ILS);
  for (const float degrees : {5.0f, -9.0f}) {
    gNavigationSys->localizerDeviation = degrees * kDegToRad;
    Frame();
    const float x = hud->fpmX + (degrees > 0 ? 0.18f : -0.18f);
    const float my = 0.625f - hud->fpmY;
    EXPECT_EQ(display.CountLines(x, my + 0.18f, x, my - 0.18f), 1) << degrees;
  }
}

TEST_F(HudFrameTest, TheRealisticMarkerStopsAtItsLimitWithAnX) {
  SetLevel(3);
  // Ten degrees of sideslip carry the marker past the limit. The limit applies to the drawing
  // alone: fpmX keeps the true value, and for that reason the plain level can still draw from it
  // below.
  aircraft->theAirframe->beta = 10.0f;
  Frame();
  EXPECT_GT(hud->fpmX, 0.9155f);
  const float y = 0.625f - hud->fpmY;
  EXPECT_EQ(display.CountLines(0.9155f + 0.039f, y + 0.039f, 0.9155f - 0.039f, y - 0.039f), 1);
  EXPECT_EQ(display.CountLines(0.9155f + 0.029f, y, 0.9155f + 0.099f, y), 1);
  // Without realistic avionics the marker follows the sideslip off the glass.
  SetLevel(1);
  Frame();
  // Changing the level does not move the aircraft, so the height y taken from the first frame
  // still holds.
  EXPECT_EQ(display.CountLines(hud->fpmX + 0.015f, y, hud->fpmX + 0.05f, y), 1);
}

// In the air the bracket is centred on the marker at 13 degrees and rises half a degree per degree
// above that: 17 gives (17 - 13) / 2 = 2. At 40 the same rule would give 13.5, but the offset
// stops at 4.5. With the gear up there is no bracket.
TEST_F(HudFrameTest, TheAoaBracket) {
  struct Row {
    float alpha;
    bool onGround;
    float gear;
    float centre;  // degrees above the marker; NAN: no bracket
  };
  const Row rows[] = {{13.0f, false, 1.0f, 0.0f}, {17.0f, false, 1.0f, 2.0f}, {40.0f, false, 1.0f, 4.5f},
                      {1.0f, true, 1.0f, 0.0f},   {13.0f, false, 0.0f, NAN}};
  for (const Row& row : rows) {
    Fly(0.0f, row.alpha, 0.0f, row.alpha, 150.0f, 1000.0f, row.gear);
    if (row.onGround) {
      aircraft->SetFlag(SimFlag::onGround);
    } else {
      aircraft->UnSetFlag(SimFlag::onGround);
    }
    Frame();
    // On the ground the bracket is drawn at the centre of the glass and does not follow the marker
    // sideways.
    const float x = row.onGround ? 0.0f : hud->fpmX;
    const float y = 0.625f - hud->fpmY;
    const float top = y + hud->RadToHudUnits((row.centre + 1.0f) * kDegToRad);
    const float bottom = y + hud->RadToHudUnits((row.centre - 1.0f) * kDegToRad);
    // With no centre given, top and bottom are not numbers and cannot be compared. The test
    // instead looks for a vertical line at the bracket's place across the glass, whatever its
    // height.
    if (std::isnan(row.centre)) {
      int verticals = 0;
      for (const DrawCall& call : display.calls) {
        if (call.kind == "line" && std::fabs(call.v[0] - (x - 0.16f)) < 1e-5f && call.v[0] == call.v[2]) ++verticals;
      }
      EXPECT_EQ(verticals, 0);
    } else {
      EXPECT_EQ(display.CountLines(x - 0.16f, top, x - 0.16f, bottom), 1) << row.alpha;
    }
  }
  aircraft->UnSetFlag(SimFlag::onGround);
}

// A y of 0 in a row means that no text is expected. The text needs a radar that is fitted and not
// emitting, and it stands higher with realistic avionics, at 0.775 against 0.7.
TEST_F(HudFrameTest, NoRadShowsForARadarInStandby) {
  struct Row {
    bool radar, emitting;
    int level;
    float y;
  };
  const Row rows[] = {{true, false, 1, 0.7f}, {true, false, 3, 0.775f}, {true, true, 1, 0.0f}, {false, false, 1, 0.0f}};
  for (const Row& row : rows) {
    // The slots are emptied for each row, because the last row needs an aircraft with no radar
    // after the earlier rows have fitted one.
    aircraft->SetSensorSlots(0);
    if (row.radar) GiveRadar()->emitting = row.emitting;
    SetLevel(row.level);
    Frame();
    const auto texts = display.Texts("NO RAD");
    if (row.y == 0.0f) {
      EXPECT_TRUE(texts.empty()) << row.radar << " " << row.emitting;
    } else {
      ASSERT_EQ(texts.size(), 1u);
      EXPECT_FLOAT_EQ(texts[0]->v[1], row.y);
    }
  }
}

// The quantity is in hundreds of pounds, cut toward zero: -50 gives 000 without a sign, and -150
// gives -001. External fuel is set to 0 so that the internal amount is the total.
TEST_F(HudFrameTest, FuelQuantityTexts) {
  const std::pair<float, const char*> rows[] = {{-50.0f, "FUEL 000"}, {-150.0f, "FUEL -001"}, {3000.0f, "FUEL 030"}};
  aircraft->mFaults->SetWarning(25);
  for (const auto& [pounds, text] : rows) {
    aircraft->theAirframe->fuel = pounds;
    aircraft->theAirframe->externalFuel = 0.0f;
    Frame();
    EXPECT_TRUE(display.HasText(text)) << pounds;
  }
}

// 123 ft is shown in tens as 120, with blanks in the thousands before the comma. The box itself is
// found by a text of six spaces, so the frame and the value can be checked apart.
TEST_F(HudFrameTest, TheRadarAltitudeBox) {
  SetLevel(3);
  hud->SetRadarAltSwitch(HudClass::kAltBaro);
  aircraft->radarAltState = 2;
  Fly(0.0f, 0.0f, 0.0f, 0.0f, 300.0f, 123.0f);
  // The box's value, right-aligned at the box's right edge (the scale's readout shows it too).
  auto boxValue = [this] {
    for (const DrawCall* call : display.Texts("  ,120")) {
      // The altitude scale writes the same text, so the alignment and the right edge at 0.85 tell
      // the box's value from it.
      if (call->kind == "text-middle-right" && std::fabs(call->v[0] - 0.85f) < 1e-5f) return true;
    }
    return false;
  };
  Frame();
  EXPECT_TRUE(boxValue());
  EXPECT_TRUE(display.HasText("      "));
  // Failed: no value, and the frame blinks with the slow phase.
  aircraft->mFaults->SetFault(SimFaults::ralt, 1, 0, 0);
  Frame(0x200);
  EXPECT_FALSE(boxValue());
  EXPECT_TRUE(display.HasText("      "));
  Frame(0x000);
  EXPECT_FALSE(display.HasText("      "));
}

// At heading 0 the readout would be 000 and the tape label 36, as in the ordinary cruise frame.
// The plain marker is an octagon, so a circle in this frame could only be the steering cue.
TEST_F(HudFrameTest, ScalesOffHideTheHeadingGroup) {
  hud->SetScalesSwitch(HudClass::kScalesOff);
  Frame();
  EXPECT_FALSE(display.HasText("000"));
  EXPECT_FALSE(display.HasText("36"));
  for (const DrawCall& call : display.calls) {
    EXPECT_NE(call.kind, "circle") << "steering cue drawn";
  }
}

}  // namespace
}  // namespace avionicstest

namespace avionicstest {
namespace {

// The navigation pod is a global that some tests create and others expect to be absent. It is
// deleted and set to null here, before the base fixture goes; deleting null is harmless for tests
// that made none.
class HudTextsTest : public HudFrameTest {
 protected:
  void TearDown() override {
    delete gNavPod;
    gNavPod = nullptr;
    HudFrameTest::TearDown();
  }
};

// The caution and the fly-up cues follow time bit 0x200, and the realistic warning follows the
// faster bit 0x080. At 0x280 both bits are on, so a missing WARN there shows that the caution is
// ignored and not just between blinks. SLOW takes the turn in which FLY UP is dark.
TEST_F(HudTextsTest, WarningsAndCuesFollowTheirBlinkPhases) {
  struct Row {
    const char* what;
    int level;
    uint32_t time;
    bool caution, warning;
    int evasion, slow, rf;
    const char* shown;  // null: none of the checked texts
  };
  const Row rows[] = {
      {"caution, slow blink on", 1, 0x200, true, false, 0, 0, 0, "WARN"},
      {"caution, slow blink off", 1, 0x080, true, false, 0, 0, 0, nullptr},
      {"realistic warning, fast blink on", 3, 0x080, false, true, 0, 0, 0, "WARN"},
      {"realistic warning, fast blink off", 3, 0x200, false, true, 0, 0, 0, nullptr},
      {"realistic ignores the caution", 3, 0x280, true, false, 0, 0, 0, nullptr},
      {"fly up", 1, 0x200, false, false, 1, 0, 0, "FLY UP"},
      {"obstacle", 1, 0x200, false, false, 2, 0, 0, "OBSTACLE"},
      {"slow between the blinks", 1, 0x000, false, false, 1, 1, 0, "SLOW"},
      {"fly up at level 0", 0, 0x200, false, false, 1, 0, 0, "FLY UP"},
      {"no cue in RF silent", 1, 0x200, false, false, 1, 0, AircraftClass::kRFSilent, nullptr},
      {"no cue with the master warning", 1, 0x200, false, true, 1, 0, 0, nullptr},
  };
  gNavPod = new NavPodClass;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // Each row writes all the inputs, including the ones it wants off, because the aircraft and
    // the pod are shared by the whole loop.
    SetLevel(row.level);
    aircraft->mFaults->SetMasterCaution(row.caution);
    aircraft->mFaults->SetMasterWarning(row.warning);
    gNavPod->flags = row.evasion != 0 ? NavPodClass::kTfrPresent : 0;
    gNavPod->evasion = row.evasion;
    gNavPod->slow = static_cast<uint8_t>(row.slow);
    aircraft->rfSwitch = row.rf;
    Frame(row.time);
    // All four texts are checked for every row, so a cue that appears beside the expected one
    // fails too.
    for (const char* text : {"WARN", "FLY UP", "OBSTACLE", "SLOW"}) {
      const bool expected = row.shown != nullptr && std::string(text) == row.shown;
      EXPECT_EQ(display.HasText(text), expected) << text;
    }
  }
}

// The second frame repeats the state at level 1. It proves that the four texts were missing
// because of the level and not because their data was.
TEST_F(HudTextsTest, LevelZeroKeepsOnlyTheModeTextAndTheWarnings) {
  SetLevel(0);
  aircraft->mFaults->SetMasterCaution(true);
  Frame(0x200);
  EXPECT_TRUE(display.HasText("NAV"));
  EXPECT_TRUE(display.HasText("WARN"));
  for (const char* text : {"SAF", "1.0", "   02:05", "020 > 03"}) EXPECT_FALSE(display.HasText(text)) << text;
  SetLevel(1);
  Frame(0x200);
  for (const char* text : {"SAF", "1.0", "   02:05", "020 > 03"}) EXPECT_TRUE(display.HasText(text)) << text;
}

TEST_F(HudTextsTest, TheDataEntryDisplayRepeat) {
  ICPClass* icp = avionicshook::UpFrontControls();
  std::snprintf(icp->dedRows[0], sizeof icp->dedRows[0], "%-26s", "UHF 305.00  STPT 3");
  // Without realistic avionics the repeat shows the basic panel's three lines.
  icp->SetOwnship();
  icp->page = ICPClass::kAlow;
  aircraft->caraAlow = 1050.0f;
  // The row is 18 characters padded to the panel's 26 columns, as the %-26s above writes it. At
  // level 1 this text must not appear, since the repeat then takes the basic panel's lines.
  const std::string ded = std::string("UHF 305.00  STPT 3") + std::string(8, ' ');
  const std::string pfl = " FCR  BUS FAIL";
  hud->SetDEDSwitch(HudClass::kDedData);
  Frame();
  ASSERT_EQ(display.Texts("ALOW LEVEL").size(), 1u);
  EXPECT_EQ(display.Texts("ALOW LEVEL")[0]->Format(), "text-top-left -0.5000 -0.5000 \"ALOW LEVEL\"");
  EXPECT_TRUE(display.HasText("1,050 FT"));
  EXPECT_FALSE(display.HasText(ded));
  SetLevel(3);
  Frame();
  // With realistic avionics the panel draws its page (the CNI page) before the repeat shows it.
  const std::string cni(icp->dedRows[0]);
  ASSERT_EQ(display.Texts(cni).size(), 1u);
  EXPECT_EQ(display.Texts(cni)[0]->Format(), "text-top-left -0.7000 -0.5200 \"" + cni + "\"");
  // The fault list's rows as its refresh builds them for the first fault.
  aircraft->mFaults->SetFault(SimFaults::fcr, 0x1, 2, 0);
  icp->SetOwnship();
  icp->HandleButton(ICPClass::kFaultAck);
  hud->SetDEDSwitch(HudClass::kDedPfl);
  Frame();
  // The 14 characters of the fault row are expected with 5 blanks before and 6 after.
  EXPECT_TRUE(display.HasText("     " + pfl + "      "));
  EXPECT_FALSE(display.HasText(cni));
  // In Dogfight neither the repeat nor the terrain-following cues appear.
  gNavPod = new NavPodClass;
    gNavPod->evasion = 1;
  hud->SetDEDSwitch(HudClass::kDedData);
  fcc->SetMasterMode(F::Dogfight);
  Frame(0x200);
  EXPECT_FALSE(display.HasText(cni));
  EXPECT_FALSE(display.HasText("FLY UP"));
}

// The mark is the word SOI on the plain HUD and a single character from the font with realistic
// avionics. The collision cue is an X 0.8 units across, centred 6 degrees below the boresight,
// which shows while time bit 0x200 is set.
TEST_F(HudTextsTest, TheSensorOfInterestMarkAndTheGroundCollisionCue) {
  hud->SetSOI(true);
  Frame(0x000);
  ASSERT_EQ(display.Texts("SOI").size(), 1u);
  EXPECT_EQ(display.Texts("SOI")[0]->Format(), "text-top-left -0.8000 0.6500 \"SOI\"");
  SetLevel(3);
  Frame(0x000);
  EXPECT_TRUE(display.HasText("\x04"));
  EXPECT_FALSE(display.HasText("SOI"));
  aircraft->mFaults->SetWarning(SimFaults::kPullUp);
  const float down = 0.625f + hud->RadToHudUnits(-6.0f * kDegToRad);
  Frame(0x000);
  EXPECT_EQ(display.CountLines(0.4f, down + 0.4f, -0.4f, down - 0.4f), 0);
  Frame(0x200);
  EXPECT_EQ(display.CountLines(0.4f, down + 0.4f, -0.4f, down - 0.4f), 1);
  EXPECT_EQ(display.CountLines(0.4f, down - 0.4f, -0.4f, down + 0.4f), 1);
}

TEST_F(HudTextsTest, ModeTextsWithTheStores) {
  FakeStores* stores = GiveStores({{F::wtAgm65, F::wcAgm, 2}, {F::wtGuns, F::wcGun, 510}});
  fcc->SetMasterMode(F::Gun);
  Frame();
  EXPECT_TRUE(display.HasText("510 EEGS"));
  stores->pageMode = 3;
  Frame();
  EXPECT_TRUE(display.HasText("JETT"));
  // The stores page has to leave its jettison setting, or JETT would still stand in place of the
  // seeker texts.
  stores->pageMode = 0;
  SetLevel(3);
  fcc->SetMasterMode(F::AirGroundMissile);
  for (const auto& [seeker, text] : {std::pair{0, "PRE"}, std::pair{1, "VIS"}, std::pair{2, "BORE"}}) {
    stores->seekerMode = seeker;
    Frame();
    EXPECT_TRUE(display.HasText(text)) << seeker;
  }
  // Station 1 is the gun, the second store given above. A count of a thousand million is held to
  // 9999, so the text keeps its width.
  stores->stations[1].count = 1000000000;
  SetLevel(1);
  fcc->SetMasterMode(F::Gun);
  Frame();
  EXPECT_TRUE(display.HasText("9999 EEGS"));
}

// The test's own reference makes the count 1 and the HUD's makes it 2. Setting the same target
// again must not add another, and ClearTarget gives back the HUD's one, so the last Release
// belongs to the test. Half a mile is 3038 ft and reads 030 at both levels, while 3 nm differs in
// its padding.
TEST_F(HudTextsTest, TheTargetsRangeLines) {
  auto* entry = new SimTargetEntry(aircraft);
  entry->Reference();
  entry->LocalData()->range = 0.5f * 6076.2109375f;
  hud->SetTarget(entry);
  EXPECT_EQ(entry->RefCount(), 2);
  hud->SetTarget(entry);
  EXPECT_EQ(entry->RefCount(), 2);
  Frame();
  EXPECT_TRUE(display.HasText("F 030"));
  entry->LocalData()->range = 3.0f * 6076.2109375f;
  Frame();
  EXPECT_TRUE(display.HasText("F  3.0"));
  SetLevel(3);
  Frame();
  EXPECT_TRUE(display.HasText("F003.0"));
  entry->LocalData()->range = 0.5f * 6076.2109375f;
  Frame();
  EXPECT_TRUE(display.HasText("F 030"));
  hud->ClearTarget();
  EXPECT_EQ(entry->RefCount(), 1);
  entry->Release();
}

TEST_F(HudTextsTest, ThePagesButtonsWithRealisticAvionics) {
  struct Row {
    int button;
    uint32_t flag;
  };
  const Row rows[] = {{0, F::kHsdDepressed}, {1, F::kHsdCoupled}, {4, F::kHsdControlPage}, {6, F::kHsdFreeze}};
  for (const bool realistic : {false, true}) {
    SetLevel(realistic ? 3 : 1);
    for (const Row& row : rows) {
      // The flags are cleared before each press, so the result shows what this button sets by
      // itself.
      fcc->hsdFlags = 0;
      fcc->PushButton(row.button, 0);
      EXPECT_EQ(fcc->hsdFlags, realistic ? row.flag : 0u) << row.button;
    }
  }
  // Freeze also stores the aircraft's position, as the point where the display is held.
  EXPECT_FLOAT_EQ(fcc->hsdFreezeX, static_cast<float>(aircraft->XPos()));
  EXPECT_FLOAT_EQ(fcc->hsdFreezeY, static_cast<float>(aircraft->YPos()));
}

}  // namespace
}  // namespace avionicstest

namespace avionicstest {
namespace {

// The switch height depends on the flight path. At 1300 ft a climbing aircraft still reads the
// radar altitude, but a descending one does not until it is lower, as at 1100 ft. This gap keeps
// the source from flickering around one height. The fixed settings ignore height: radar holds at
// 5000 ft and baro at 500 ft.
TEST_F(HudTextsTest, TheAutomaticAltitudeSourceByHeightAndClimb) {
  struct Row {
    int altSwitch;
    float agl, gamma;
    bool radar;
  };
  const Row rows[] = {
      {HudClass::kAltAuto, 1300.0f, 5.0f, true},   {HudClass::kAltAuto, 1300.0f, -5.0f, false},
      {HudClass::kAltAuto, 1100.0f, -5.0f, true},  {HudClass::kAltAuto, 1600.0f, 5.0f, false},
      {HudClass::kAltRadar, 5000.0f, 0.0f, true},  {HudClass::kAltBaro, 500.0f, 0.0f, false},
  };
  for (const Row& row : rows) {
    hud->SetRadarAltSwitch(row.altSwitch);
    Fly(row.gamma, row.gamma, 0.0f, 0.0f, 300.0f, row.agl);
    Frame();
    EXPECT_EQ(display.HasText("R"), row.radar) << row.altSwitch << " " << row.agl << " " << row.gamma;
  }
}

}  // namespace
}  // namespace avionicstest

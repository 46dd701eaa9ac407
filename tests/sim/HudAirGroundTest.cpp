// The HUD's air-to-ground page on the recording renderer: the strafe range text at the nautical
// mile boundary, the limited CCIP fall line's bar, the LOW cue without an arming delay, the
// steering line's limits, and the manual reticle's depression steps and readout.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "AvionicsTestSupport.h"
#include "sim/sensors/LaserPod.h"

namespace avionicstest {
namespace {

using F = FireControlComputer;

// Every test here starts with four bombs and a gun with 500 rounds aboard, so the bomb modes and
// the strafe mode both have a weapon. The hand-set fire control fields then stand in for a
// computed attack.
class HudAirGroundTest : public AvionicsTest {
 protected:
  void SetUp() override {
    AvionicsTest::SetUp();
    GiveStores({{F::wtMk82, F::wcBomb, 4}, {F::wtGuns, F::wcGun, 500}});
  }
  // The submode is assigned last, so the one the test asks for is the one in force when the frame
  // is drawn.
  void Mode(int master, int sub) {
    fcc->SetMasterMode(master);
    fcc->AssignSubMode(sub);
  }
};

// Both formatters count in hundreds of feet up to and including one nautical mile, rounding to the
// nearest: 6076.2 ft is 60.76 hundreds and reads 061, while 6077 ft already reads 1.0. 50 ft is
// half a hundred and gives 000. The plain form stops at 100.0, since 2,000,000 ft would be about
// 329 nm.
TEST_F(HudAirGroundTest, TheRangeTextTurnsToNauticalMilesAboveOneMile) {
  struct Row {
    float range;
    const char* text;
  };
  for (const Row row : {Row{6076.2109375f, "F 061"}, Row{6077.0f, "F  1.0"}, Row{50.0f, "F 000"},
                        Row{2000000.0f, "F 100.0"}}) {
    char text[24];
    HudClass::FormatBombRange(text, sizeof text, row.range);
    EXPECT_STREQ(text, row.text) << row.range;
  }
  // The realistic form pads the miles with zeros and is not held at 100: 700000 / 6076.2 gives
  // 115.2 and 7000 / 6076.2 gives 1.15, shown as 001.2.
  for (const Row row : {Row{700000.0f, "F115.2"}, Row{70000.0f, "F011.5"}, Row{7000.0f, "F001.2"},
                        Row{3000.0f, "F 030"}, Row{500.0f, "F 005"}}) {
    char text[24];
    HudClass::FormatBombRangeRealistic(text, sizeof text, row.range);
    EXPECT_STREQ(text, row.text) << row.range;
  }
  // The strafe page shows it in window 10.
  Mode(F::Gun, F::STRAF);
  fcc->impactToTarget = 6076.2109375f;
  Frame();
  EXPECT_TRUE(display.HasText("F 061")) << display.Log();
}

// The pipper lies 13 degrees below the boresight (0.2269 rad). The fall line stops 0.05 short of
// it, and the bar sits four fifths of the way down, which is one fifth up from the lower end. A
// fall of 30 s keeps the LOW cue out of the frame. The bar belongs to a pipper that is off the HUD
// and goes when pipperInHud is 1.
TEST_F(HudAirGroundTest, TheLimitedCcipFallLineHasItsBarOneFifthAlong) {
  Mode(F::AirGroundBomb, F::CCIP);
  fcc->timeToRelease = 0.0f;
  fcc->pipperAz = 0.0f;
  fcc->pipperEl = -0.22689277f;
  fcc->impactTime = 30.0f;
  const float cx = hud->BoresightX(), cy = hud->BoresightY();
  const float reach = hud->RadToHudUnits(0.22689277f) - 0.05f;
  const float barY = cy - reach * 4.0f / 5.0f;
  for (const int inHud : {0, 1}) {
    fcc->pipperInHud = static_cast<uint8_t>(inHud);
    Frame();
    EXPECT_EQ(display.CountLines(cx, cy - reach, cx, cy), 1) << display.Log();
    EXPECT_EQ(display.CountLines(cx - 0.05f, barY, cx + 0.05f, barY), inHud == 0 ? 1 : 0) << inHud;
  }
}

// The bracket hangs a quarter of a unit below the boresight for each second of fall, so 8 s puts
// it 2 units down. Its bar is drawn even when there is no delay to compare with, but the word LOW
// is not.
TEST_F(HudAirGroundTest, WithoutAnArmingDelayTheLowBracketStandsWithoutItsText) {
  Mode(F::AirGroundBomb, F::CCIP);
  fcc->timeToRelease = 0.0f;
  fcc->pipperEl = -0.1f;
  fcc->impactTime = 8.0f;
  Frame();
  const float cx = hud->BoresightX(), y = hud->BoresightY() - 8.0f / 4.0f;
  EXPECT_EQ(display.CountLines(cx - 0.075f, y, cx + 0.075f, y), 1) << display.Log();
  EXPECT_FALSE(display.HasText("LOW"));
  // No cue once the fall is 25 s or longer.
  fcc->impactTime = 25.0f;
  Frame();
  EXPECT_EQ(display.CountLines(cx - 0.075f, y, cx + 0.075f, y), 0);
}

// The line runs the full height from 1 to -1. An error of 10 degrees (0.1745 rad) moves it half a
// unit from the boresight, so 3 rad in either direction would leave the glass and is held at the
// edge.
TEST_F(HudAirGroundTest, TheSteeringLineStaysOnTheHud) {
  Mode(F::AirGroundBomb, F::CCRP);
  fcc->inRange = true;
  fcc->loftPhase = 0;
  struct Row {
    float error, x;
  };
  for (const Row row : {Row{3.0f, 1.0f}, Row{-3.0f, -1.0f}, Row{0.1745329f, 0.5f + hud->BoresightX()}}) {
    fcc->steeringError = row.error;
    Frame();
    EXPECT_EQ(display.CountLines(row.x, 1.0f, row.x, -1.0f), 1) << row.error << "\n" << display.Log();
  }
  // Out of range no steering is drawn.
  fcc->inRange = false;
  Frame();
  EXPECT_EQ(display.CountLines(0.5f + hud->BoresightX(), 1.0f, 0.5f + hud->BoresightX(), -1.0f), 0);
}

// Fifteen steps overrun the twelve available, which proves the stop at both ends. The readout is
// the depression times 140 / 12, rounded: 8 steps give 93.3, shown as 093, and 1 step gives 11.7,
// shown as 012.
TEST_F(HudAirGroundTest, TheManualReticleDepressionStopsAtMinusTwelveAndZero) {
  Mode(F::AirGroundBomb, F::MAN);
  hud->reticleSwitch = HudClass::kReticlePrimary;
  for (int i = 0; i < 15; ++i) hud->StepManReticle(-1);
  EXPECT_EQ(hud->manReticleDepression, -12);
  EXPECT_FLOAT_EQ(hud->manReticleY, -0.55f);
  Frame();
  EXPECT_TRUE(display.HasText("140")) << display.Log();
  for (int i = 0; i < 15; ++i) hud->StepManReticle(1);
  EXPECT_EQ(hud->manReticleDepression, 0);
  EXPECT_FLOAT_EQ(hud->manReticleY, hud->BoresightY());
  Frame();
  EXPECT_TRUE(display.HasText("000"));
  struct Row {
    int depression;
    const char* text;
  };
  for (const Row row : {Row{0, "000"}, Row{-1, "012"}, Row{-8, "093"}, Row{-9, "105"}}) {
    char text[16];
    HudClass::FormatDepression(text, sizeof text, row.depression);
    EXPECT_STREQ(text, row.text) << row.depression;
  }
}

TEST_F(HudAirGroundTest, TheLaserLetterIsSteadyWhileArmedAndBlinksWhileFiring) {
  SetLevel(3);
  aircraft->AddSensor(std::make_unique<LaserPodClass>(5, aircraft));
  fcc->SetMasterMode(F::AirGroundLaser);
  fcc->AssignSubMode(F::SLAVE);
  // The rows below mean nothing unless the laser mode was accepted, so the test stops here if it
  // was not.
  ASSERT_EQ(fcc->GetMasterMode(), F::AirGroundLaser);
  struct Row {
    int armed, firing;
    uint32_t time;
    bool letter;
  };
  // Bit 0x200 of the time is the blink phase. 0x300 has it and 0x100 does not, and that matters
  // just while the laser fires: armed alone, the letter shows at both times.
  const Row rows[] = {{0, 0, 0x300, false}, {1, 0, 0x300, true}, {1, 0, 0x100, true}, {1, 1, 0x300, true},
                      {1, 1, 0x100, false}};
  for (const Row& row : rows) {
    fcc->laserArm = static_cast<uint8_t>(row.armed);
    fcc->laserFiring = static_cast<uint8_t>(row.firing);
    Frame(row.time);
    EXPECT_EQ(display.HasText("L"), row.letter) << row.armed << row.firing << " at " << row.time;
  }
}

// The cue runs from the boresight up to the top edge at 1.0. Phase 1 at 5 s and phase 3 at 30 s
// both stand half way, so the scale depends on the phase. Phase 2 at 20 s is at the top, and phase
// 4 with no time left is back on the boresight.
TEST_F(HudAirGroundTest, TheSolutionCueRisesWithTheTimeToRelease) {
  Mode(F::AirGroundBomb, F::CCRP);
  fcc->inRange = true;
  fcc->steeringError = 0.0f;
  const float x = hud->BoresightX(), base = hud->BoresightY();
  struct Row {
    int phase;
    float time, y;
  };
  const Row rows[] = {{1, 5.0f, base + (1.0f - base) * 0.5f}, {3, 30.0f, base + (1.0f - base) * 0.5f},
                      {2, 20.0f, 1.0f}, {4, 0.0f, base}};
  for (const Row& row : rows) {
    fcc->loftPhase = row.phase;
    fcc->timeToRelease = row.time;
    Frame();
    EXPECT_EQ(display.CountLines(x - 0.05f, row.y, x + 0.05f, row.y), 1) << row.phase << "\n" << display.Log();
  }
  // With no loft phase the time to release is also read as minutes and seconds.
  fcc->loftPhase = 0;
  fcc->timeToRelease = 5.0f;
  Frame();
  EXPECT_TRUE(display.HasText("00:05"));
}

}  // namespace
}  // namespace avionicstest

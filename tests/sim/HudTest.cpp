// The HUD's switches with their level-0 rules, brightness and colour, the angle geometry, the
// window texts and the formatting of its numbers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "AvionicsTestSupport.h"
#include "SimCoreFixture.h"
#include "platform/files/ProfileText.h"
#include "sim/core/base/SimHooks.h"
#include "sim/core/base/SimFaults.h"
#include "sim/input/SimInputs.h"

namespace avionicstest {
namespace {

// RadToHudUnits() takes radians, so the tests that think in degrees multiply by this first.
constexpr float kDegToRad = 0.017453293f;

// Adds nothing to AvionicsTest; it gives these tests a suite name of their own while the base
// supplies the hud, aircraft, display and fcc they share.
class HudTest : public AvionicsTest {};

TEST_F(HudTest, StartsWithItsDefaults) {
  // A separately built HUD rather than the fixture's, so the values checked are the constructor's
  // own and not what the set-up or a level change left behind.
  const HudClass fresh;
  EXPECT_EQ(fresh.GetScalesSwitch(), HudClass::kScalesVAH);
  EXPECT_EQ(fresh.GetFPMSwitch(), HudClass::kFpmAttFpm);
  EXPECT_EQ(fresh.GetDEDSwitch(), HudClass::kDedOff);
  EXPECT_EQ(fresh.GetRadarAltSwitch(), HudClass::kAltAuto);
  EXPECT_EQ(fresh.GetBrightnessSwitch(), HudClass::kBrightDay);
  EXPECT_EQ(fresh.headingScalePos, 1);
  EXPECT_NEAR(fresh.GetHalfAngle(), 8.2132f, 0.0001f);
  // The scale is the reciprocal of the half angle, 1 / 8.2132 or about 0.1218, so one half angle
  // spans one unit of the display. Whoever changes the half angle has to recompute this too.
  EXPECT_FLOAT_EQ(fresh.unitsPerDegree, 1.0f / fresh.GetHalfAngle());
  EXPECT_EQ(fresh.CurrentColor(), 0xFF00FF00u);
  EXPECT_FLOAT_EQ(fresh.BoresightX(), 0.0f);
  EXPECT_FLOAT_EQ(fresh.BoresightY(), 0.625f);
  EXPECT_EQ(fresh.tfAdvisoryMsl, 400);
  EXPECT_FLOAT_EQ(fresh.SymWheelPos(), 0.5f);
}

// At level 0 the three setters ignore their argument and store fixed values, scales 2, flight path
// marker 3 and velocity 0. At level 1 and above they keep what they are given, which the rows show
// with 0, 1 and 2.
TEST_F(HudTest, LevelZeroForcesThreeSwitches) {
  struct Row {
    int level;
    int set;
    int scales, fpm, velocity;
  };
  const Row rows[] = {{0, 0, 2, 3, 0}, {0, 1, 2, 3, 0}, {0, 2, 2, 3, 0}, {1, 0, 0, 0, 0}, {1, 2, 2, 2, 2}, {3, 1, 1, 1, 1}};
  for (const Row& row : rows) {
    SetLevel(row.level);
    hud->SetScalesSwitch(row.set);
    hud->SetFPMSwitch(row.set);
    hud->SetVelocitySwitch(row.set);
    EXPECT_EQ(hud->GetScalesSwitch(), row.scales) << row.level << " " << row.set;
    EXPECT_EQ(hud->GetFPMSwitch(), row.fpm) << row.level << " " << row.set;
    EXPECT_EQ(hud->GetVelocitySwitch(), row.velocity) << row.level << " " << row.set;
  }
  // The last row left the velocity switch at 1, and an ordinary step would take it to 2. Reading 0
  // afterwards shows that the cycle key obeys the level-0 rule as well as the setter.
  SetLevel(0);
  hud->CycleVelocity();
  EXPECT_EQ(hud->GetVelocitySwitch(), 0);
  // The others are stored as they come.
  hud->SetDEDSwitch(2);
  // The level is still 0 here, so these values show that the rule does not reach the remaining
  // switches.
  hud->SetRadarAltSwitch(0);
  hud->SetBrightnessSwitch(3);
  EXPECT_EQ(hud->GetDEDSwitch(), 2);
  EXPECT_EQ(hud->GetRadarAltSwitch(), 0);
  EXPECT_EQ(hud->GetBrightnessSwitch(), 3);
}

// Each row starts a switch at a chosen value, presses its cycle key and compares the switch after
// every press. The start value is written straight into the member, because a setter could apply a
// level rule and change it.
TEST_F(HudTest, TheCycleKeysStepInTheirOrder) {
  using Cycle = void (*)(HudClass&);
  using Field = int& (*)(HudClass&);
  const Cycle scales = [](HudClass& h) { h.CycleScalesSwitch(); };
  const Cycle ded = [](HudClass& h) { h.CycleDEDSwitch(); };
  const Cycle brightness = [](HudClass& h) { h.CycleBrightness(); };
  // The return type is spelled out because a lambda would otherwise return a plain int by value.
  // The reference lets one accessor both write the start value and read the result, and it is what
  // the Field pointer type requires.
  const Field scalesField = [](HudClass& h) -> int& { return h.scalesSwitch; };
  const Field dedField = [](HudClass& h) -> int& { return h.dedSwitch; };
  const Field brightnessField = [](HudClass& h) -> int& { return h.brightnessSwitch; };
  struct Row {
    const char* name;
    bool realistic;
    Cycle cycle;
    Field field;
    std::vector<int> order;
  };
  // The first number of an order is the start and each later one the value expected after one more
  // press. Scales go 1, 3, 0, 1, so 2 is outside the loop but still leads back to 1. Brightness
  // goes 1, 2, 3, 1 and leaves out 0, so the cycle key can leave off but not reach it. The DED
  // switch reaches 2 only with realistic avionics.
  const Row rows[] = {
      {"scales", false, scales, scalesField, {1, 3, 0, 1}},
      {"scales from 2", false, scales, scalesField, {2, 1}},
      {"fpm", false, [](HudClass& h) { h.CycleFPMSwitch(); }, [](HudClass& h) -> int& { return h.fpmSwitch; }, {0, 1, 2, 0}},
      {"ded", false, ded, dedField, {0, 1, 0, 1}},
      {"ded realistic", true, ded, dedField, {0, 1, 2, 0}},
      {"velocity", false, [](HudClass& h) { h.CycleVelocity(); }, [](HudClass& h) -> int& { return h.velocitySwitch; },
       {0, 1, 2, 0}},
      {"radar altitude", false, [](HudClass& h) { h.CycleRadarAlt(); }, [](HudClass& h) -> int& { return h.altSwitch; },
       {0, 1, 2, 0}},
      {"brightness", false, brightness, brightnessField, {1, 2, 3, 1}},
      {"brightness from off", false, brightness, brightnessField, {0, 1}},
      {"reticle", false, [](HudClass& h) { h.CycleReticleSwitch(); },
       [](HudClass& h) -> int& { return h.reticleSwitch; }, {0, 1, 2, 0}},
      {"heading scale", false, [](HudClass& h) { h.StepHeadingScale(); },
       [](HudClass& h) -> int& { return h.headingScalePos; }, {0, 1, 2, 0}},
  };
  for (const Row& row : rows) {
    // The level is set before the start value is written, so the value stored next is the one the
    // first press works from.
    SetLevel(row.realistic ? 3 : 1);
    row.field(*hud) = row.order[0];
    for (size_t i = 1; i < row.order.size(); ++i) {
      row.cycle(*hud);
      EXPECT_EQ(row.field(*hud), row.order[i]) << row.name << " step " << i;
    }
  }
}

// The brightness keys also act as the HUD's power switch: stepping down to off clears the HUD's
// power bit on the aircraft, and stepping up from off sets it again.
TEST_F(HudTest, BrightnessDownToOffPowersTheHudDownAndUpBringsItBack) {
  SetLevel(3);
  hud->SetBrightnessSwitch(HudClass::kBrightNight);
  Frame();
  EXPECT_FALSE(display.calls.empty());
  hud->BrightnessDown();
  EXPECT_EQ(hud->GetBrightnessSwitch(), HudClass::kBrightOff);
  EXPECT_FALSE(aircraft->HasPower(HudClass::kHudPowerBit));
  // The first frame left drawing calls in the record, so finding it empty now means both that a
  // frame starts a new record and that the unpowered HUD adds nothing to it.
  Frame();
  EXPECT_TRUE(display.calls.empty());
  hud->BrightnessUp();
  EXPECT_EQ(hud->GetBrightnessSwitch(), HudClass::kBrightNight);
  EXPECT_TRUE(aircraft->HasPower(HudClass::kHudPowerBit));
  Frame();
  EXPECT_FALSE(display.calls.empty());
  // The HUD stands at night here. Going up passes through auto to day, and the repeated day shows
  // that the key stops at the top instead of wrapping to off.
  const int ups[] = {HudClass::kBrightAuto, HudClass::kBrightDay, HudClass::kBrightDay};
  for (const int expected : ups) {
    hud->BrightnessUp();
    EXPECT_EQ(hud->GetBrightnessSwitch(), expected);
  }
  // Without realistic avionics the two keys do nothing.
  SetLevel(1);
  // The switch is at day, the top position, so a working key would have to move it down.
  hud->BrightnessDown();
  EXPECT_EQ(hud->GetBrightnessSwitch(), HudClass::kBrightDay);
}

// The colour is the table entry for colorIndex with its colour bytes multiplied by a factor for
// the brightness switch and, with realistic avionics, by the symbology wheel as well. The alpha
// byte stays 0xFF throughout.
TEST_F(HudTest, TheColourIsTheTablesScaledByTheBrightness) {
  struct Row {
    int colorIndex;
    int brightness;
    bool realistic;
    float wheel;
    uint32_t colour;
  };
  // Without realistic avionics switch positions 1, 2 and 3 give factors 1.0, 0.8 and 0.6, so green
  // 255 becomes 0xFF, 204 (0xCC) or 153 (0x99), and the wheel at 0.5 has no effect. With them the
  // wheel joins in: 255 * 0.5 is 127.5, cut to 0x7F, and 255 * 0.8 * 0.5 is 102, or 0x66. Position
  // 0 gives the full colour whatever the wheel says.
  const Row rows[] = {
      {0, 1, false, 0.5f, 0xFF00FF00u},  {0, 2, false, 0.5f, 0xFF00CC00u}, {0, 3, false, 0.5f, 0xFF009900u},
      {0, 0, true, 0.5f, 0xFF00FF00u},   {0, 1, true, 0.5f, 0xFF007F00u},  {0, 2, true, 0.5f, 0xFF006600u},
      {0, 3, true, 1.0f, 0xFF009900u},   {13, 1, false, 0.5f, 0xFFFCFCFCu}, {5, 3, false, 0.5f, 0xFF009999u},
  };
  for (const Row& row : rows) {
    SetLevel(row.realistic ? 3 : 1);
    hud->colorIndex = row.colorIndex;
    hud->SetBrightnessSwitch(row.brightness);
    hud->SetSymWheelPos(row.wheel);
    // colorIndex was written directly, which recomputes nothing, so the colour has to be
    // calculated before it is read.
    hud->CalcHudColor();
    EXPECT_EQ(hud->CurrentColor(), row.colour) << row.colorIndex << " " << row.brightness << " " << row.realistic;
    EXPECT_EQ(hud->GetHudColor(), row.colour);
  }
}

TEST_F(HudTest, AStoredColourOutsideTheTableLoadsAsGreen) {
  // The match is on the whole 32-bit value: 0xFF0100FF differs from the first row's 0xFF0000FF by
  // a single bit and already falls back to index 0.
  const std::pair<uint32_t, int> rows[] = {{0xFF0000FFu, 1}, {0xFFFCFCFCu, 13}, {0xFF00BF00u, 15}, {0xFF0100FFu, 0},
                                           {0x12345678u, 0}};
  for (const auto& [colour, index] : rows) {
    hud->SetHudColor(colour);
    EXPECT_EQ(hud->GetColorIndex(), index) << std::hex << colour;
    // Only the index falls back. The current colour is the value passed in, even when the table
    // does not hold it; the calculation from the index is a separate step.
    EXPECT_EQ(hud->CurrentColor(), colour);
  }
  // 15 is the last index the step key reaches, so the next press wraps to 0.
  hud->colorIndex = 15;
  hud->HudColorStep();
  EXPECT_EQ(hud->GetColorIndex(), 0);
  hud->HudColorStep();
  EXPECT_EQ(hud->GetColorIndex(), 1);
}

TEST_F(HudTest, TheSymbologyWheelIsHeldWithinItsRange) {
  // The profile stores the wheel as an integer in thousandths. Loading limits it to 0.5 to 1.0, so
  // 499 becomes 0.5 and 1200 becomes 1.0, while 750 passes through as 0.75.
  const std::pair<int, float> rows[] = {{0, 0.5f}, {499, 0.5f}, {500, 0.5f}, {750, 0.75f}, {1000, 1.0f}, {1200, 1.0f}};
  for (const auto& [stored, position] : rows) {
    hud->LoadDefaults(platform::ProfileText("[Hud]\nSymWheelPos=" + std::to_string(stored) + "\n"));
    EXPECT_FLOAT_EQ(hud->SymWheelPos(), position) << stored;
  }
  hud->SetSymWheelPos(0.75f);
  platform::ProfileText saved;
  hud->SaveDefaults(saved);
  // The default given here is 0, so a key that was not written cannot pass for the expected 750.
  EXPECT_EQ(saved.GetInt("Hud", "SymWheelPos", 0), 750);
}

TEST_F(HudTest, AnAxisOnTheSymbologyWheelSetsTheIntensity) {
  SetLevel(3);
  // UserInputs is shared with other tests, so the whole binding is copied now and put back at the
  // end.
  const AxisBinding saved = UserInputs.Binding(InputAxis::hudAxisA);
  // The axis counts as a joystick axis only once it is bound to a device and axis number and that
  // device's record is marked present. Until then the stored wheel position would decide the
  // colour.
  UserInputs.SetAxisDevice(InputAxis::hudAxisA, 2);
  UserInputs.Binding(InputAxis::hudAxisA).axis = 3;
  UserInputs.Record(2, 3)->present = 1;
  ASSERT_TRUE(UserInputs.IsJoystickAxis(InputAxis::hudAxisA));
  struct Row {
    float axis;
    int brightness;
    uint32_t colour;
  };
  // An axis at 0.1 is raised to 0.25, and 255 * 0.25 is 63.75, cut to 0x3F. Position 3 still
  // applies its 0.6, giving 0x99. Position 2 gives full green here rather than the 0xCC of a fixed
  // 0.8, and position 0 ignores the axis altogether.
  const Row rows[] = {{1.0f, 1, 0xFF00FF00u}, {0.1f, 1, 0xFF003F00u}, {1.0f, 3, 0xFF009900u}, {1.0f, 2, 0xFF00FF00u},
                      {0.5f, 0, 0xFF00FF00u}};
  for (const Row& row : rows) {
    UserInputs.SetAxisValue(InputAxis::hudAxisA, row.axis);
    hud->SetBrightnessSwitch(row.brightness);
    EXPECT_EQ(hud->GetHudColor(), row.colour) << row.axis << " " << row.brightness;
    // The lower limit for a live axis is 0.25, below the 0.5 that applies when the position is
    // loaded from a profile.
    EXPECT_FLOAT_EQ(hud->SymWheelPos(), std::clamp(row.axis, 0.25f, 1.0f));
  }
  // The automatic brightness follows the ambient light; in bright light it saturates at full
  // intensity rather than wrapping a colour byte.
  struct Light {
    float axis, ambient;
    uint32_t colour;
  };
  // The rows fit a light factor of 0.6 in the dark, 0.8 at 0.15 and 1.8 at 0.9, multiplied by the
  // axis. With the axis at 0.5 the last gives 255 * 0.9, or 229 (0xE5). With the axis at 1.0 it
  // would be 459, which is 0x1CB and would leave 0xCB in a byte, so the result is held at 0xFF.
  const Light lights[] = {{0.5f, 0.0f, 0xFF004C00u}, {0.5f, 0.15f, 0xFF006600u}, {0.5f, 0.9f, 0xFF00E500u},
                          {1.0f, 0.9f, 0xFF00FF00u}};
  hud->SetBrightnessSwitch(HudClass::kBrightAuto);
  for (const Light& light : lights) {
    UserInputs.SetAxisValue(InputAxis::hudAxisA, light.axis);
    SetAmbientLight(light.ambient);
    // Nothing on the HUD is called between changing the axis or the light and this read, so
    // GetHudColor() has to pick up both itself.
    EXPECT_EQ(hud->GetHudColor(), light.colour) << light.axis << " " << light.ambient;
  }
  UserInputs.Record(2, 3)->present = 0;
  UserInputs.Binding(InputAxis::hudAxisA) = saved;
}

// Inside two half angles the result is tan(angle) / tan(half angle), which is exactly 1 at the
// half angle. Beyond that it is angle / half angle. The linear part matters because the tangent
// changes sign past 90 degrees and would throw a symbol to the opposite side.
TEST_F(HudTest, AnglesMapByTheTangentInsideTwiceTheHalfAngleAndLinearlyBeyond) {
  const float h = hud->GetHalfAngle() * kDegToRad;
  EXPECT_NEAR(hud->RadToHudUnits(h), 1.0f, 1e-5f);
  EXPECT_NEAR(hud->RadToHudUnits(-h), -1.0f, 1e-5f);
  // Just past the limit the linear form gives about 2.0007, while the tangent form would give
  // about 2.043, so the tolerance of 0.001 tells the two apart.
  EXPECT_NEAR(hud->RadToHudUnits(2.0f * h + 1e-4f), 2.0f, 0.001f);
  // tan(6 degrees) is 0.1051 and tan(8.2132 degrees) is 0.1443, whose ratio is 0.728. The next
  // check uses 45 milliradians, or 0.045 rad, for 0.0450 / 0.1443 = 0.312.
  EXPECT_NEAR(hud->RadToHudUnits(-6.0f * kDegToRad), -0.728f, 0.001f);
  EXPECT_NEAR(hud->MRToHudUnits(45.0f), 0.312f, 0.001f);
  // Far below or behind, the symbol stays on its own side.
  for (const float degrees : {-20.0f, -89.0f, -95.0f, -150.0f}) {
    EXPECT_NEAR(hud->RadToHudUnits(degrees * kDegToRad), degrees * kDegToRad / h, 1e-4f) << degrees;
    EXPECT_NEAR(hud->RadToHudUnits(-degrees * kDegToRad), -degrees * kDegToRad / h, 1e-4f) << degrees;
  }
  // 1000 milliradians is one radian, about seven half angles, yet the result is 2. The milliradian
  // form is therefore limited to plus or minus 2, unlike the radian form, which passes larger
  // values on.
  EXPECT_FLOAT_EQ(hud->MRToHudUnits(1000.0f), 2.0f);
  EXPECT_FLOAT_EQ(hud->MRToHudUnits(-1000.0f), -2.0f);
}

TEST_F(HudTest, WindowTextsAlignByTheWindowsSide) {
  // The drawing function is called directly and not through a frame, so the display it draws on
  // has to be set by hand.
  hud->display = &display;
  hud->DrawWindowString(3, "L");
  hud->DrawWindowString(10, "R");
  hud->DrawWindowString(11, "C", 1);
  // A window number past either end of the table draws nothing, which is why five calls leave only
  // three records.
  hud->DrawWindowString(46, "past the table");
  hud->DrawWindowString(-1, "before it");
  ASSERT_EQ(display.calls.size(), 3u);
  EXPECT_EQ(display.calls[0].Format(), "text-top-left -0.7000 -0.1200 \"L\"");
  EXPECT_EQ(display.calls[1].Format(), "text-top-right 0.8000 -0.3600 \"R\"");
  EXPECT_EQ(display.calls[2].Format(), "text-top-centre 0.0000 0.2500 \"C\" style 1");
}

// Taking a new ownship clears the gunsight state and fills the whole history as if the aircraft
// had been standing at its present position, so the first frames have valid samples to look back
// on.
TEST_F(HudTest, SettingTheOwnshipResetsTheGunHistory) {
  gSimElapsedMs = 5000;
  // The ownship is dropped first because setting the one already held does nothing, and the reset
  // below would not run. Dropping it also clears the fire control pointer.
  hud->SetOwnship(nullptr);
  EXPECT_EQ(hud->Ownship(), nullptr);
  EXPECT_EQ(hud->fcc, nullptr);
  hud->historyIndex = 9;
  hud->funnel[3][0] = 1.0f;
  hud->SetOwnship(aircraft);
  EXPECT_EQ(hud->Ownship(), aircraft);
  EXPECT_EQ(hud->fcc, fcc);
  EXPECT_EQ(hud->historyIndex, 0);
  EXPECT_EQ(hud->historyTime, 0);
  EXPECT_FLOAT_EQ(hud->funnel[3][0], 0.0f);
  // The 146 samples are dated back from the current time, one millisecond apart from the oldest to
  // the newest: entry 0 is at 4854 and entry 145 at 4999.
  EXPECT_EQ(hud->gunHistory[0].time, 5000 - 146);
  EXPECT_EQ(hud->gunHistory[145].time, 5000 - 1);
  EXPECT_FLOAT_EQ(hud->gunHistory[70].x, static_cast<float>(aircraft->XPos()));
  EXPECT_FLOAT_EQ(hud->gunHistory[70].z, static_cast<float>(aircraft->ZPos()));
  EXPECT_FLOAT_EQ(hud->gunHistory[70].vx, 0.0f);
  // The same ownship again changes nothing.
  hud->historyIndex = 4;
  hud->SetOwnship(aircraft);
  EXPECT_EQ(hud->historyIndex, 4);
}

TEST_F(HudTest, TimeToGoTexts) {
  struct Row {
    float seconds;
    bool realistic;
    const char* text;
  };
  // An hour or more switches to hours, a space and minutes:seconds: 3700 s is 1 h 1 min 40 s.
  // Hours wrap at 24, so 90000 s, which is 25 h, reads 01. Zero and negative times give XX:XX in
  // either mode, and fractions are dropped. 1e30 is far outside an int and gives a text that fits
  // a ceiling of 1e9 s: 277777 h 46 min 40 s, with 277777 mod 24 = 1.
  const Row rows[] = {{91.0f, true, "01:31"},        {91.0f, false, "   01:31"},     {3700.0f, true, "01 01:40"},
                      {90000.0f, true, "01 00:00"},  {0.0f, true, "XX:XX"},          {-1.0f, false, "XX:XX"},
                      {59.9f, true, "00:59"},        {1e30f, true, "01 46:40"}};
  for (const Row& row : rows) {
    char text[10];
    HudClass::FormatTimeToGo(text, sizeof text, row.seconds, row.realistic);
    EXPECT_STREQ(text, row.text) << row.seconds;
    // The longest text has eight characters, so it and its terminator fit the ten bytes.
    EXPECT_LT(std::string(text).size(), sizeof text);
  }
}

TEST_F(HudTest, AirspeedAndAltitudeTexts) {
  struct Speed {
    int value, level;
    const char* text;
  };
  // At levels 2 and 3 a speed below 60 reads 000: 59 is blanked to zeros and 60 is shown. Levels 0
  // and 1 show the low speed itself. The number is right-aligned in four places and stops at 9999.
  const Speed speeds[] = {{45, 2, " 000"},  {45, 3, " 000"},   {45, 1, "  45"},      {45, 0, "  45"},  {350, 1, " 350"},
                          {1234, 2, "1234"}, {9999, 1, "9999"}, {250000, 1, "9999"}, {59, 2, " 000"}, {60, 2, "  60"}};
  for (const Speed& row : speeds) {
    char text[8];
    HudClass::FormatAirspeed(text, sizeof text, row.value, row.level);
    EXPECT_STREQ(text, row.text) << row.value << " " << row.level;
  }
  // The sign is dropped, so -120 reads the same as 120. The comma stays even when there are no
  // thousands in front of it, and the value stops at 999,999 so that the text keeps its seven
  // characters.
  const std::pair<int, const char*> altitudes[] = {{120, "  ,120"},    {-120, "  ,120"},     {999, "  ,999"},
                                                   {1000, " 1,000"},   {10500, "10,500"},     {-2000000000, "999,999"}};
  for (const auto& [value, text] : altitudes) {
    char out[12];
    HudClass::FormatAltitude(out, sizeof out, value);
    EXPECT_STREQ(out, text) << value;
  }
}

TEST_F(HudTest, SlantRangeTexts) {
  // Below a mile the digits are hundreds of feet: 0.5 nautical miles is about 3038 ft and shows
  // 30, while 0.05 is about 304 ft and shows a space-padded 3. From 1.0 the text gives miles and
  // tenths. Huge ranges stop at 9999.0, which keeps the text within the buffer.
  const std::pair<float, const char*> rows[] = {{0.5f, "F 030"},  {0.05f, "F 0 3"}, {1.0f, "F001.0"},
                                                {9.94f, "F009.9"}, {12.34f, "F012.3"}, {150.0f, "F150.0"},
                                                {1e30f, "F9999.0"}};
  for (const auto& [nm, text] : rows) {
    char out[12];
    HudClass::FormatSlantRange(out, sizeof out, 'F', nm);
    EXPECT_STREQ(out, text) << nm;
  }
}

TEST_F(HudTest, TheRadarAltimeterIsUsableWithinItsBankAndPitchLimits) {
  struct Row {
    float agl, degrees;
    bool bank, pitch;
  };
  // The permitted angle shrinks as height grows. At 4000 ft a bank of 44.8 degrees passes and 45
  // fails; at 10000 ft 25 passes and 25.5 fails; at 25000 ft the step lies between 15 and 15.5.
  // Above 50000 ft even level flight is refused. Near the ground pitch is stricter than bank: 60
  // degrees of bank passes at 100 ft but 60 of pitch does not.
  const Row rows[] = {
      {100.0f, 60.0f, true, false},     {100.0f, 30.0f, true, true},     {3000.0f, 61.0f, false, false},
      {4000.0f, 44.8f, true, false},    {4000.0f, 45.0f, false, false},  {10000.0f, 25.0f, true, true},
      {10000.0f, 25.5f, false, false},  {25000.0f, 15.0f, true, true},   {25000.0f, 15.5f, false, false},
      {50000.0f, 10.0f, true, true},    {50001.0f, 0.0f, false, false},  {7000.0f, -28.0f, true, true},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(HudClass::RadarAltBankValid(row.agl, row.degrees), row.bank) << row.agl << " " << row.degrees;
    EXPECT_EQ(HudClass::RadarAltPitchValid(row.agl, row.degrees), row.pitch) << row.agl << " " << row.degrees;
  }
}

}  // namespace
}  // namespace avionicstest

namespace avionicstest {
namespace {

// The hook's lambda captures nothing, so the answer it returns has to live outside the test body.
// The test sets it per row and leaves it true again.
bool gLineOfSight = true;

TEST_F(HudTest, TheReconnaissanceCameraSeesAheadAndBelowTheNose) {
  // The current hooks are copied and one is replaced, so the others keep working for the rest of
  // the simulation.
  SimHooks hooks = CurrentSimHooks();
  hooks.terrainLineOfSight = [](VuEntity*, VuEntity*) { return gLineOfSight; };
  SetSimHooks(hooks);
  simtest::gHookLog.ground = 0.0f;
  // The ownship at 10000 ft looking north, level: the camera looks 8 degrees down, 8.4 either way.
  AircraftClass* object = Airborne(1);
  struct Row {
    const char* what;
    float north, east;
    bool los;
    bool ownshipViewer;
    bool seen;
  };
  // The view reaches from about level to 16.4 degrees down, so 11 degrees is inside and 27
  // outside. An offset of 12000 ft at 50000 ft is about 13.5 degrees, past the 8.4 allowed to the
  // side.
  const Row rows[] = {
      {"ahead, 11 degrees down", 50000.0f, 0.0f, true, true, true},
      {"ahead, 27 degrees down", 20000.0f, 0.0f, true, true, false},
      {"14 degrees aside", 50000.0f, 12000.0f, true, true, false},
      {"behind", -50000.0f, 0.0f, true, true, false},
      {"hidden by the terrain", 50000.0f, 0.0f, false, true, false},
      {"behind another viewer", -50000.0f, 0.0f, true, false, true},
  };
  for (const Row& row : rows) {
    gLineOfSight = row.los;
    object->SetPosition(aircraft->XPos() + row.north, aircraft->YPos() + row.east, -500.0);
    SimBaseClass* viewer = aircraft;
    // With no ownship on the HUD the viewer is no longer the HUD's aircraft, and the camera's
    // angle limits are not applied to it. The same object behind the aircraft is then seen.
    if (!row.ownshipViewer) hud->SetOwnship(nullptr);
    EXPECT_EQ(hud->IsInReconView(0, object, viewer), row.seen ? object : nullptr) << row.what;
    // Put back after every row, since the rows that follow need the viewer to be the HUD's ownship
    // again.
    hud->SetOwnship(aircraft);
  }
  gLineOfSight = true;
}

}  // namespace
}  // namespace avionicstest

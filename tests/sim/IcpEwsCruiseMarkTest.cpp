// The data entry display's EWS, CRUS, MARK and data-link pages as key tables and golden rows.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "AvionicsTestSupport.h"
#include "LogCapture.h"
#include "app/ConfigVars.h"
#include "campaign/map/WayPoint.h"
#include "graphics/loader/TimeManager.h"
#include "sim/airframe/Airframe.h"
#include "sim/avionics/faults/FaultClass.h"
#include "sim/avionics/icp/ICPClass.h"
#include "sim/avionics/icp/IcpHooks.h"
#include "sim/avionics/navigation/NavigationRegistration.h"
#include "sim/avionics/navigation/NavigationSystem.h"
#include "platform/files/ProfileText.h"
#include "sim/core/environment/Weather.h"
#include "sim/input/InputHooks.h"
#include "sound/VoiceManager.h"
#include "vu/base/VuTime.h"

namespace avionicstest {
namespace {

using I = ICPClass;
// One-character strings so the glyphs can be joined into expected rows with +. The same bracket
// glyph stands on both sides of a selected field.
const std::string A(1, I::kArrowGlyph), B(1, I::kBracketGlyph);
// 12:34:56 as milliseconds since midnight: 45,296 s, so 45,296,000. Expected clock texts below are
// offsets from it, such as 12:36:36 for an arrival 100 s later.
constexpr uint32_t kClock = ((12 * 60 + 34) * 60 + 56) * 1000;

// A row of 25 characters with the texts at their columns.
std::string Line(const std::vector<std::pair<int, std::string>>& places) {
  // Each text overwrites as many blanks as it is long, so the row stays 25 characters while the
  // text ends by column 25. A text running past the end would lengthen the row and the comparison
  // would fail.
  std::string row(25, ' ');
  for (const auto& [column, text] : places) row.replace(static_cast<size_t>(column), text.size(), text);
  return row;
}

// Fixture for the panel tests. It pins the clock, the weather, the hooks and one simple flight
// geometry, and puts the globals it replaced back in TearDown. The panel itself is created in each
// test, after these values are in place.
class IcpEwsCruiseMarkTest : public AvionicsTest {
 protected:
  void SetUp() override {
    AvionicsTest::SetUp();
    SetLevel(3);
    RecreateNavigation();
    savedWeather_ = TheWeather;
    TheWeather = nullptr;
    savedClock_ = vuxGameTime.load();
    vuxGameTime = kClock;
    savedTimeOfDay_ = TheTimeManager.timeOfDay;
    TheTimeManager.timeOfDay = kClock;
    // The current hooks are copied and three of them replaced, so the others keep working as they
    // were. The lambdas capture nothing and read static members, which lets a test change an
    // answer after the hooks are installed.
    savedHooks_ = CurrentIcpHooks();
    IcpHooks hooks = savedHooks_;
    hooks.hudRequiredSpeed = [](bool ground) { return ground ? groundSpeed : rawSpeed; };
    hooks.frontMfdGroundRadar = [] { return groundRadar; };
    hooks.groundAimPoint = [](const AircraftClass*, float* x, float* y) {
      *x = 30000.0f;
      *y = 40000.0f;
      return true;
    };
    SetIcpHooks(hooks);
    // Static members outlive a single test, so the radar flag has to be cleared for each one.
    groundRadar = false;
    savedPrecision_ = g_nDEDFuelPrecision;
    g_nDEDFuelPrecision = 0;
    savedRqdFix_ = g_bRQDFix;
    // The steerpoint lies 60000 ft from the aircraft along x, with the same y. At 600 ft/s that is
    // 100 s, and at 3600 lb/h (1 lb/s) it costs 100 lb of the 5000. The expected 4900LBS and
    // 12:36:36 come from these numbers.
    waypoint_.SetLocation(61000.0f, 2000.0f, -1500.0f);
    aircraft->curWaypoint = &waypoint_;
    aircraft->SetPosition(1000.0, 2000.0, -10000.0);
    AirframeClass& af = *aircraft->theAirframe;
    af.vt = 600.0f;
    af.fuel = 5000.0f;
    af.externalFuel = 0.0f;
    af.fuelFlow = 3600.0f;
  }
  void TearDown() override {
    // The aircraft points at a member of this fixture, so the pointer is dropped before the base
    // class tears down and the member is destroyed.
    aircraft->curWaypoint = nullptr;
    g_bRQDFix = savedRqdFix_;
    g_nDEDFuelPrecision = savedPrecision_;
    SetIcpHooks(savedHooks_);
    TheTimeManager.timeOfDay = savedTimeOfDay_;
    vuxGameTime = savedClock_;
    TheWeather = savedWeather_;
    DeleteNavigation();
    AvionicsTest::TearDown();
  }
  // Brings a fresh panel to the state most tests start from. The 12.4 knot wind has a fraction on
  // purpose: the CRUS page shows it as 12KTS, the basic panel as 12.4 KTS.
  static void Made(I& icp) {
    icp.SetOwnship();
    icp.windHeading = 270;
    icp.windSpeed = 12.4f;
  }
  // Runs Exec before each key, so a key acts on a page that is already up to date, and once more
  // at the end so the rows show the last key's effect. An empty list therefore just refreshes the
  // display.
  static void Press(I& icp, const std::vector<int>& keys) {
    for (const int key : keys) {
      icp.Exec();
      icp.HandleButton(key);
    }
    icp.Exec();
  }
  static void Type(I& icp, const std::vector<int>& digits) {
    // Indexed by digit. The digit keys double as page keys, so typing 4 sends kStpt and typing 7
    // sends kMark; whether that types or opens a page depends on the panel's state. Digits must
    // lie in 0 to 9.
    static constexpr int kKeys[10] = {I::kZero, I::kTils, I::kAlow, I::kThree, I::kStpt,
                                      I::kCrus, I::kSix,  I::kMark, I::kEight, I::kNine};
    for (const int d : digits) {
      icp.Exec();
      icp.HandleButton(kKeys[d]);
    }
    icp.Exec();
  }
  static std::string Row(const I& icp, int row) { return std::string(icp.dedRows[row]); }
  // The text of a row from a column, as long as `text`.
  static std::string At(const I& icp, int row, int column, const std::string& text) {
    // Only the length of the text matters here, not its content, so a caller may pass one string
    // for the width and compare with another of the same length.
    return Row(icp, row).substr(static_cast<size_t>(column), text.size());
  }
  // A rejected entry sets both flags together; one of them alone does not count as blinking.
  static bool Blinks(const I& icp) { return (icp.flags & (I::ICP_HOLD | I::ICP_ERROR)) == (I::ICP_HOLD | I::ICP_ERROR); }

  static inline float groundSpeed = 0.0f, rawSpeed = 0.0f;
  static inline bool groundRadar = false;
  WayPointClass waypoint_;

 private:
  WeatherClass* savedWeather_ = nullptr;
  uint32_t savedClock_ = 0, savedTimeOfDay_ = 0;
  IcpHooks savedHooks_;
  int savedPrecision_ = 0;
  bool savedRqdFix_ = true;
};

// --- EWS ---

TEST_F(IcpEwsCruiseMarkTest, TheProgramTableStartsWithTheDefaultsAndIsTheAircraftsOnce) {
  I icp;
  Made(icp);
  // Compares addresses, not contents: after SetOwnship the current table is the one inside this
  // panel, so edits through the panel are seen there at once.
  EXPECT_EQ(CurrentEwsProgramTable(), &icp.ProgramTable());
  const EwsProgramTable& t = icp.ProgramTable();
  // Burst quantities of programs 1 to 4 come first, then their salvo quantities. The expected 3,
  // 1, 2, 2, 3, 3, 4, 4 thus gives program 1 a burst of 3 and a salvo of 3.
  const std::vector<int> chaff = {t.chaffBurstQuantity[0], t.chaffBurstQuantity[1], t.chaffBurstQuantity[2],
                                  t.chaffBurstQuantity[3], t.chaffSalvoQuantity[0], t.chaffSalvoQuantity[1],
                                  t.chaffSalvoQuantity[2], t.chaffSalvoQuantity[3]};
  EXPECT_EQ(chaff, (std::vector<int>{3, 1, 2, 2, 3, 3, 4, 4}));
  const std::vector<int> flare = {t.flareBurstQuantity[0], t.flareBurstQuantity[1], t.flareBurstQuantity[2],
                                  t.flareBurstQuantity[3], t.flareSalvoQuantity[0], t.flareSalvoQuantity[1],
                                  t.flareSalvoQuantity[2], t.flareSalvoQuantity[3]};
  EXPECT_EQ(flare, (std::vector<int>{0, 4, 0, 2, 0, 2, 0, 3}));
  EXPECT_FLOAT_EQ(t.chaffSalvoInterval[0], 2.0f);
  EXPECT_FLOAT_EQ(t.flareBurstInterval[1], 0.25f);
  EXPECT_FLOAT_EQ(t.flareSalvoInterval[3], 3.0f);
  EXPECT_EQ(t.chaffBingo, 10);
  EXPECT_TRUE(t.bingoOption);
  {
    // Constructed and destroyed without SetOwnship. Its destructor must not clear the pointer that
    // belongs to the first panel.
    I other;  // a panel that never took the ownship leaves the table alone
  }
  EXPECT_EQ(CurrentEwsProgramTable(), &icp.ProgramTable());
}

TEST_F(IcpEwsCruiseMarkTest, EwsControlShowsItsRowsAndChecksTheBingoCountsAgainstTheLoad) {
  I icp;
  Made(icp);
  // These loads are the upper limits for the bingo entries below: chaff 45 is refused against 30,
  // while 30 itself is accepted, so the limit is inclusive.
  aircraft->ChaffCount() = 30;
  aircraft->FlareCount() = 15;
  Press(icp, {I::kList, I::kMark});
  EXPECT_EQ(Row(icp, 0), Line({{6, "EWS  CONTROL"}, {22, " 1" + A}}));
  EXPECT_EQ(At(icp, 1, 2, "CH"), "CH");
  EXPECT_EQ(At(icp, 1, 7, B + "10" + B), B + "10" + B);
  EXPECT_EQ(At(icp, 1, 13, "REQJAM   ON"), "REQJAM   ON");
  EXPECT_EQ(Row(icp, 2), Line({{2, "FL"}, {8, "10"}, {13, "EDBK"}, {21, "OFF"}}));
  EXPECT_EQ(Row(icp, 3), Line({{2, "O1"}, {9, "0"}, {12, "REQCTR"}, {21, "OFF"}}));
  EXPECT_EQ(Row(icp, 4), Line({{2, "O2"}, {9, "0"}, {13, "BINGO"}, {21, " ON"}}));
  // The refused 45 stays in lastEnteredCount while the stored bingo keeps its old 10. The panel
  // then holds the blinking entry, and the test presses recall before it types a new one.
  Type(icp, {4, 5});
  Press(icp, {I::kEnter});
  EXPECT_TRUE(Blinks(icp));
  EXPECT_EQ(icp.lastEnteredCount, 45);
  EXPECT_EQ(icp.ChaffBingo(), 10);
  Press(icp, {I::kRecall});
  Type(icp, {3, 0});
  Press(icp, {I::kEnter});
  EXPECT_FALSE(Blinks(icp));
  EXPECT_EQ(icp.ChaffBingo(), 30);
  EXPECT_EQ(CurrentEwsProgramTable()->chaffBingo, 30);
  // The entry moved the field to FL, typed between its brackets like CH.
  EXPECT_NE(icp.flags & I::ICP_EWS_FL, 0u);
  Type(icp, {1, 2});
  EXPECT_EQ(At(icp, 2, 7, B + "12" + B), B + "12" + B);
  Press(icp, {I::kEnter});
  EXPECT_EQ(icp.FlareBingo(), 12);
  // The fields form a ring: CH, FL, REQJAM, BINGO and back to CH. Entering FL moved on to REQJAM,
  // so one step up returns to FL and the two steps down reach BINGO.
  Press(icp, {I::kRockerUp});
  // The rocker walks on to BINGO, where digits toggle it.
  Press(icp, {I::kRockerDown, I::kRockerDown});
  EXPECT_NE(icp.flags & I::ICP_EWS_BINGO, 0u) << std::hex << icp.flags;
  // The OFF text given to At only sets the width of five characters. The option starts on, so the
  // row must read ON, padded to the same width.
  EXPECT_EQ(At(icp, 4, 20, B + "OFF" + B), B + " ON" + B);
  // BINGO takes no number: the digit 5 flips it from on to off at once, without ENTR.
  Type(icp, {5});
  EXPECT_FALSE(icp.EwsBingo());
  EXPECT_EQ(At(icp, 4, 20, B + "OFF" + B), B + "OFF" + B);
  Type(icp, {0});
  EXPECT_FALSE(icp.EwsBingo()) << "0 toggles nothing";
  // One step past BINGO wraps to CH, and two steps up from there pass BINGO again and stop at
  // REQJAM.
  Press(icp, {I::kRockerDown});
  EXPECT_NE(icp.flags & I::ICP_EWS_CH, 0u);
  Press(icp, {I::kRockerUp, I::kRockerUp});
  EXPECT_NE(icp.flags & I::ICP_REQJAM, 0u);
}

TEST_F(IcpEwsCruiseMarkTest, TheBurstIntervalIsStoredInThousandthsAndAboveTenSecondsBlinksUntilRecall) {
  I icp;
  Made(icp);
  // Mode 1 is the one in which the program pages accept digits; with mode 2 the next test shows
  // them ignored.
  aircraft->ewsMode = 1;
  Press(icp, {I::kList, I::kMark, I::kSequence});
  EXPECT_EQ(Row(icp, 0), Line({{6, "CMDS  CHAFF  PGM"}, {22, " 1" + A}}));
  EXPECT_EQ(Row(icp, 1), Line({{10, "BQ"}, {13, B + " 3" + B}}));
  // The two intervals have different resolutions, three decimals for the burst and two for the
  // salvo. Typed digits carry no decimal point and are scaled the same way.
  EXPECT_EQ(Row(icp, 2), Line({{10, "BI"}, {15, "0.500"}}));
  EXPECT_EQ(Row(icp, 3), Line({{10, "SQ"}, {14, " 3"}}));
  EXPECT_EQ(Row(icp, 4), Line({{10, "SI"}, {15, "2.00"}}));
  Press(icp, {I::kRockerDown});
  // 1250 thousandths make 1.250 s, which is within the ten seconds, so the entry is accepted and
  // the cursor moves on to the salvo quantity.
  Type(icp, {1, 2, 5, 0});
  Press(icp, {I::kEnter});
  EXPECT_FALSE(Blinks(icp));
  EXPECT_FLOAT_EQ(icp.ChaffProgram(0).burstInterval, 1.25f);
  EXPECT_EQ(icp.cmdsRow, I::kSalvoQuantity);
  Press(icp, {I::kRockerUp});
  // 12000 thousandths are 12 s. Unlike a refused bingo count, this value is written into the
  // program while it blinks, and recall has to put the previous 1.25 back.
  Type(icp, {1, 2, 0, 0, 0});
  Press(icp, {I::kEnter});
  EXPECT_TRUE(Blinks(icp));
  EXPECT_FLOAT_EQ(icp.ChaffProgram(0).burstInterval, 12.0f);
  Press(icp, {I::kRecall});
  EXPECT_FALSE(Blinks(icp));
  EXPECT_FLOAT_EQ(icp.ChaffProgram(0).burstInterval, 1.25f);
  // The salvo interval in hundredths, up to 150 s.
  Press(icp, {I::kRockerDown, I::kRockerDown});
  // 15000 hundredths are 150.00 s, exactly the limit, and are still accepted.
  Type(icp, {1, 5, 0, 0, 0});
  Press(icp, {I::kEnter});
  EXPECT_FALSE(Blinks(icp));
  EXPECT_FLOAT_EQ(icp.ChaffProgram(0).salvoInterval, 150.0f);
}

TEST_F(IcpEwsCruiseMarkTest, TheCmdsFacesStepTheirProgramsAndTakeDigitsOnlyInStandby) {
  I icp;
  Made(icp);
  aircraft->ewsMode = 2;
  Press(icp, {I::kList, I::kMark, I::kSequence, I::kSequence});
  EXPECT_EQ(Row(icp, 0), Line({{6, "CMDS  FLARE  PGM"}, {22, " 1" + A}}));
  // The program number on the page counts from 1 and the stored index from 0. Three steps go from
  // 1 to 4, a fourth wraps to 1, and one step back wraps to index 3.
  Press(icp, {I::kNext, I::kNext, I::kNext});
  EXPECT_EQ(At(icp, 0, 22, " 4"), " 4");
  EXPECT_EQ(At(icp, 3, 10, "SQ   3"), "SQ   3");
  Press(icp, {I::kNext});
  EXPECT_EQ(At(icp, 0, 22, " 1"), " 1");
  Press(icp, {I::kPrevious});
  EXPECT_EQ(icp.flareProgramShown, 3);
  // Digit 4 is also the steerpoint key. Outside standby it must neither start an entry nor leave
  // the page, although the rocker still moves the cursor.
  Type(icp, {4});
  EXPECT_EQ(icp.entryActive, 0);
  EXPECT_EQ(icp.page, 55) << "a digit neither types nor opens a page";
  Press(icp, {I::kRockerDown});
  EXPECT_EQ(icp.cmdsRow, I::kBurstInterval);
  aircraft->ewsMode = 1;
  // Back up to the burst quantity, now that digits are accepted.
  Press(icp, {I::kRockerUp});
  Type(icp, {4});
  EXPECT_EQ(icp.entryActive, 1);
  Press(icp, {I::kEnter});
  // Flare program 4 changes from its default 2 to 4, while the chaff program with the same index
  // keeps its own 2. This shows that the two tables are edited separately.
  EXPECT_EQ(icp.FlareProgram(3).burstQuantity, 4);
  EXPECT_EQ(icp.ChaffProgram(3).burstQuantity, 2);
  // The flare page is the last in the cycle, so the sequence key returns to EWS CONTROL with the
  // cursor on CH.
  Press(icp, {I::kSequence});
  EXPECT_EQ(Row(icp, 0), Line({{6, "EWS  CONTROL"}, {22, " 1" + A}}));
  EXPECT_NE(icp.flags & I::ICP_EWS_CH, 0u);
}

// --- CRUS ---

TEST_F(IcpEwsCruiseMarkTest, TheRangeFaceShowsTheFuelAtTheSteerpoint) {
  struct Case {
    const char* what;
    float fuel, steerpointX;
    int precision;
    const char* shown;
  };
  // Case one burns 100 lb of 5000. In case two the steerpoint is at the aircraft, nothing is
  // burnt, and 4950 is cut to the multiple of 100 below it. In case three the 600000 ft take 1000
  // s and 1000 lb, more than the 50 on board, so the result stops at 0 and does not go negative.
  const std::vector<Case> cases = {
      {"100 s at 3600 lb/h", 5000.0f, 61000.0f, 0, "4900LBS"},
      {"rounded down to the precision", 4950.0f, 1000.0f, 100, "4900LBS"},
      {"farther than the fuel goes", 50.0f, 601000.0f, 0, "0LBS"},
  };
  for (const Case& c : cases) {
    I icp;
    Made(icp);
    aircraft->theAirframe->fuel = c.fuel;
    g_nDEDFuelPrecision = c.precision;
    waypoint_.SetLocation(c.steerpointX, 2000.0f, -1500.0f);
    Press(icp, {I::kCrus});
    // With the CRUS page open, digit 1 selects the range face directly, without an entry or ENTR.
    Type(icp, {1});
    EXPECT_EQ(icp.cruiseFace, I::kCruiseRng) << c.what;
    EXPECT_EQ(At(icp, 0, 8, "CRUS"), "CRUS");
    EXPECT_EQ(At(icp, 2, 8, "FUEL "), "FUEL ") << c.what;
    EXPECT_EQ(At(icp, 2, 13, c.shown), c.shown) << c.what;
    // The character after the unit must be blank, so a longer number in that place would not pass
    // as a match.
    EXPECT_EQ(At(icp, 2, 13 + static_cast<int>(std::string(c.shown).size()), " "), " ") << c.what;
    EXPECT_EQ(At(icp, 4, 8, "WIND 270*  12KTS"), "WIND 270*  12KTS") << c.what;
  }
}

TEST_F(IcpEwsCruiseMarkTest, TheDesiredTimeDropsTheDaysAndTheHoursWhenThereAreNone) {
  char text[32];
  // 32 hours, 5 minutes and 9 seconds: the full day is dropped and 08 remains.
  I::DesiredTimeText(((24 + 8) * 3600 + 5 * 60 + 9) * 1000u, text, sizeof text);
  EXPECT_STREQ(text, "08 05:09");
  // Below one hour the hour digits and their space become three blanks, so the minutes keep their
  // column.
  I::DesiredTimeText((5 * 60 + 9) * 1000u, text, sizeof text);
  EXPECT_STREQ(text, "   05:09");
  I icp;
  Made(icp);
  waypoint_.SetWPArrive(((24 + 8) * 3600 + 5 * 60 + 9) * 1000u);
  // Above four digits the speed stops at 9999. While g_bRQDFix is false the page shows the hook's
  // answer for ground == false, which is rawSpeed.
  rawSpeed = 10000.0f;
  g_bRQDFix = false;
  Press(icp, {I::kCrus});
  EXPECT_EQ(Row(icp, 0), Line({{8, "CRUS"}, {15, B + "TOS" + B}, {21, " 1" + A}}));
  EXPECT_EQ(Row(icp, 1), Line({{8, "SYSTEM"}, {16, "12:34:56"}}));
  EXPECT_EQ(Row(icp, 2), Line({{5, "DES TOS"}, {16, "08 05:09"}}));
  EXPECT_EQ(Row(icp, 3), Line({{9, "ETA"}, {16, "12:36:36"}}));
  EXPECT_EQ(Row(icp, 4), Line({{5, "RQD G/S"}, {16, "9999KTS"}}));
  // The flag switches the request to ground speed. 431.6 is rounded to 432, and an empty key list
  // is enough to redraw the row.
  g_bRQDFix = true;
  groundSpeed = 431.6f;
  Press(icp, {});
  EXPECT_EQ(Row(icp, 4), Line({{5, "RQD G/S"}, {16, "432KTS"}}));
}

TEST_F(IcpEwsCruiseMarkTest, KeyZeroSelectsAndDeselectsTheFacesOption) {
  I icp;
  Made(icp);
  Press(icp, {I::kCrus});
  // -1 means that no option is selected. Otherwise the value is the index of the face whose option
  // is on, so there is room for one selection at a time.
  icp.cruiseOption = -1;
  Press(icp, {I::kZero});
  EXPECT_EQ(icp.cruiseOption, 0);
  // Column 16 is the first letter of the face name, just inside its bracket, and turns inverse
  // while that face's option is selected.
  EXPECT_EQ(icp.dedAttributes[0][16], I::kInverse);
  Press(icp, {I::kZero});
  EXPECT_EQ(icp.cruiseOption, -1);
  EXPECT_EQ(icp.dedAttributes[0][16], I::kNormal);
  // Selecting on another face replaces the earlier choice without clearing it first: the value
  // goes 1, 2, 3 as the faces advance. Pressing zero again on the same face returns it to -1.
  Press(icp, {I::kSequence, I::kZero});
  EXPECT_EQ(icp.cruiseOption, 1);
  Press(icp, {I::kSequence, I::kZero});
  EXPECT_EQ(icp.cruiseOption, 2);
  Press(icp, {I::kSequence, I::kZero});
  EXPECT_EQ(icp.cruiseOption, 3);
  Press(icp, {I::kZero});
  EXPECT_EQ(icp.cruiseOption, -1);
}

TEST_F(IcpEwsCruiseMarkTest, TheHomePointStepsThroughTheFlightPlanAndTheEnduranceNeedsAFlow) {
  // Three points 30000 ft apart, the first at the aircraft itself. Home point 1 therefore leaves
  // the full 5000 lb and home point 3, at 60000 ft, leaves 4900.
  WayPointClass* first = Waypoint(1000.0f, 2000.0f, -1000.0f, 0, 0);
  WayPointClass* second = Waypoint(31000.0f, 2000.0f, -1000.0f, 0, 0);
  WayPointClass* third = Waypoint(61000.0f, 2000.0f, -1000.0f, 0, 0);
  first->SetNextWP(second);
  second->SetNextWP(third);
  aircraft->SetWaypoints(first);
  I icp;
  Made(icp);
  Press(icp, {I::kCrus, I::kSequence, I::kSequence});
  EXPECT_EQ(icp.cruiseFace, I::kCruiseHome);
  EXPECT_EQ(At(icp, 1, 8, "HMPT    1 " + A), "HMPT    1 " + A);
  EXPECT_EQ(At(icp, 2, 8, "FUEL 5000LBS"), "FUEL 5000LBS");
  // Stepping back from the first point wraps to the last, so homePoint goes from 1 to 3.
  Press(icp, {I::kPrevious});
  EXPECT_EQ(icp.homePoint, 3);
  EXPECT_EQ(At(icp, 2, 8, "FUEL 4900LBS"), "FUEL 4900LBS");
  Press(icp, {I::kNext});
  EXPECT_EQ(icp.homePoint, 1) << "next at the last waypoint";
  Press(icp, {I::kNext});
  EXPECT_EQ(icp.homePoint, 2);
  EXPECT_EQ(At(icp, 3, 5, "OPT ALT"), "OPT ALT");
  // On to EDR, whose steps go to the steerpoint.
  Press(icp, {I::kSequence});
  EXPECT_NE(icp.flags & I::ICP_STPT_ARROW, 0u);
  // 5000 lb less a bingo of 1400 leaves 3600 lb, and at 3600 lb/h that lasts exactly one hour.
  aircraft->bingoFuel = 1400.0f;
  Press(icp, {});
  EXPECT_EQ(At(icp, 2, 5, "TO BNGO  01:00:00"), "TO BNGO  01:00:00");
  EXPECT_EQ(At(icp, 3, 4, "OPT MACH"), "OPT MACH");
  // Fuel flow is the divisor of the endurance. At 0.5 lb/h the time is blanked over its whole
  // width, so no digits of the earlier 01:00:00 remain.
  aircraft->theAirframe->fuelFlow = 0.5f;
  Press(icp, {});
  EXPECT_EQ(At(icp, 2, 5, "TO BNGO           "), "TO BNGO           ") << "no endurance without a fuel flow";
  // The endurance face is the last of the four. Leaving it wraps to TOS and takes back the flag
  // that sends the step keys to the steerpoint.
  Press(icp, {I::kSequence});
  EXPECT_EQ(icp.cruiseFace, I::kCruiseTos);
  EXPECT_EQ(icp.flags & I::ICP_STPT_ARROW, 0u);
  aircraft->SetWaypoints(nullptr);
}

// --- MARK and data link ---

TEST_F(IcpEwsCruiseMarkTest, AnEmptyMarkEntryAsksForEntrAndEntrMarksTheOwnship) {
  I icp;
  Made(icp);
  // The index starts at 0 and three steps bring it to 3, which the page counts from 1 and shows as
  // MARK 4.
  gNavigationSys->StepMarkIndex(1);
  gNavigationSys->StepMarkIndex(1);
  gNavigationSys->StepMarkIndex(1);
  Press(icp, {I::kMark});
  EXPECT_EQ(Row(icp, 0), Line({{12, "MARK  4"}}));
  EXPECT_EQ(Row(icp, 2), Line({{7, "NO MARK DATA"}}));
  EXPECT_EQ(Row(icp, 3), Line({{7, "ENTR TO SET"}}));
  Press(icp, {I::kEnter});
  EXPECT_EQ(Row(icp, 0), Line({{10, "MARK  4  POS"}}));
  int kind = 0;
  char latitude[40], longitude[40];
  // The expected coordinates are read from the navigation system, so the test checks that the page
  // shows the stored mark without fixing the text format here.
  gNavigationSys->GetMarkPoint(&kind, latitude, longitude);
  EXPECT_EQ(kind, 2);
  EXPECT_EQ(At(icp, 2, 2, latitude), latitude);
  EXPECT_EQ(At(icp, 3, 2, longitude), longitude);
  EXPECT_EQ(gNavigationSys->GetMarkIndex(), 3) << "marking does not advance the index";
  EXPECT_NE(icp.basicRefresh & 0x4, 0u);
  // With FCR in a ground mode on a front MFD the radar's designated point is marked.
  groundRadar = true;
  // ENTR on a filled entry overwrites it in place: the page still says MARK 4, but the source is
  // now GM and the position is the hook's 30000, 40000.
  Press(icp, {I::kEnter});
  EXPECT_EQ(Row(icp, 0), Line({{10, "MARK  4  GM"}}));
  WayPointClass* mark = gNavigationSys->GetCurrentMarkWaypoint();
  ASSERT_NE(mark, nullptr);
  float x = 0.0f, y = 0.0f, z = 0.0f;
  mark->GetLocation(&x, &y, &z);
  EXPECT_FLOAT_EQ(x, 30000.0f);
  EXPECT_FLOAT_EQ(y, 40000.0f);
  // The arrival time of a mark is the moment it was taken, here the pinned clock.
  EXPECT_EQ(mark->GetWPArrivalTime(), kClock);
  // The steps ask the fire control computer for the next or previous MARK point.
  fcc->steerpointRequest = 0;
  // Cleared so that the exact comparison below sees just the bits this step sets, 0x100 and 0x4.
  icp.basicRefresh = 0;
  Press(icp, {I::kNext});
  EXPECT_EQ(fcc->steerpointRequest, SimFireControl::kSteerpointNext);
  EXPECT_EQ(icp.basicRefresh, 0x104u);
}

TEST_F(IcpEwsCruiseMarkTest, TheDataLinkPageCentresThePriorityAndTheIpToTargetRows) {
  DLinkPoints points;
  points.count = 3;
  const uint32_t kinds[3] = {1, 2, 3};
  // The first two points are six cells apart along x and level in y. The page reads that as
  // bearing 360, written so and not as 000, and 3.2 NM.
  const uint16_t xs[3] = {10, 16, 20}, ys[3] = {10, 10, 20};
  for (int i = 0; i < 3; ++i) {
    points.kinds[i] = kinds[i];
    points.xCells[i] = xs[i];
    points.yCells[i] = ys[i];
  }
  ASSERT_TRUE(gNavigationSys->SetDLinkPoints(points));
  I icp;
  Made(icp);
  Press(icp, {I::kThree});
  DLinkPointText text;
  gNavigationSys->GetDLinkPoint(&text);
  ASSERT_STREQ(text.bearing, "360");
  char line[64];
  // With both texts within their eight characters the line is 21 long, and (25 - 21) / 2 puts it
  // at column 2.
  std::snprintf(line, sizeof line, "PRI %-8s THR %-8s", text.priority, text.threat);
  const std::string priority(line);
  EXPECT_EQ(Row(icp, 0), Line({{10, "DLINK  1"}}));
  EXPECT_EQ(At(icp, 1, static_cast<int>(25 - priority.size()) / 2, priority), priority);
  EXPECT_EQ(Row(icp, 2), Line({{3, "IP-TGT 360*  3.2NM"}}));
  // Two steps move from the first point to the third, shown as DLINK 3. The step key afterwards
  // posts a request to the fire control computer and leaves this index alone, so the page still
  // shows 3.
  gNavigationSys->StepDLinkIndex(1);
  gNavigationSys->StepDLinkIndex(1);
  fcc->steerpointRequest = 0;
  Press(icp, {I::kNext});
  EXPECT_EQ(fcc->steerpointRequest, SimFireControl::kSteerpointNext);
  EXPECT_NE(icp.basicRefresh & 0x2, 0u);
  EXPECT_EQ(Row(icp, 0), Line({{10, "DLINK  3  EGR  "}})) << "the step shows the page again";
  // This row held the centred priority line of the first point and must be blanked when the layout
  // changes.
  EXPECT_EQ(Row(icp, 1), std::string(25, ' '));
  // Two spaces separate the fields here, one more than in the centred form. The text was read
  // before the steps, so the match relies on the third point having the same priority and threat
  // as the first.
  std::snprintf(line, sizeof line, "PRI %-8s  THR %-8s", text.priority, text.threat);
  EXPECT_EQ(At(icp, 2, 0, std::string(line).substr(0, 25)), std::string(line).substr(0, 25));
}

}  // namespace
}  // namespace avionicstest

namespace avionicstest {
namespace {

// --- The pilot fault list ---

class IcpFaultListTest : public IcpEwsCruiseMarkTest {
 protected:
  // The base SetUp has to run first because it prepares the aircraft. A failed assertion here
  // stops the test body, so tests can use the pointer without checking it.
  void SetUp() override {
    IcpEwsCruiseMarkTest::SetUp();
    faults = dynamic_cast<FaultClass*>(aircraft->mFaults.get());
    ASSERT_NE(faults, nullptr);
  }
  static std::vector<std::string> Pfl(const I& icp) {
    std::vector<std::string> rows;
    // Takes exactly 25 characters per row, without relying on a terminator.
    for (const auto& row : icp.pflRows) rows.emplace_back(row, 25);
    return rows;
  }
  // The list writes to its first and third rows, and the other three must be blank. Empty
  // arguments describe a list that is off.
  static std::vector<std::string> Shows(const std::vector<std::pair<int, std::string>>& row0,
                                        const std::vector<std::pair<int, std::string>>& row2) {
    return {Line(row0), Line({}), Line(row2), Line({}), Line({})};
  }
  FaultClass* faults = nullptr;
};

TEST_F(IcpFaultListTest, WithNothingFailedTheFirstPressShowsNoFaultsAndTheSecondTurnsTheListOff) {
  I icp;
  Made(icp);
  const auto noFaults = Shows({{10, "NO FAULTS"}}, {{9, "ALL SYS OK"}});
  icp.HandleButton(I::kFaultAck);
  icp.RefreshFaultList();
  EXPECT_EQ(Pfl(icp), noFaults);
  icp.RefreshFaultList();
  EXPECT_EQ(Pfl(icp), noFaults);
  // The second press ends the list at once, but its rows are blanked one refresh later, so the
  // first refresh after it still finds the old text.
  icp.HandleButton(I::kFaultAck);
  EXPECT_EQ(icp.faultListActive, 0);
  icp.RefreshFaultList();
  EXPECT_EQ(Pfl(icp), noFaults) << "the rows stay for one refresh after the press";
  icp.RefreshFaultList();
  EXPECT_EQ(Pfl(icp), Shows({}, {}));
}

TEST_F(IcpFaultListTest, ThePressesWalkTheFaultsLowestBitFirstThenTurnTheListOff) {
  // Set in the reverse of the order in which they must appear. The list follows the subsystem and
  // then the bit, not the time of the failure: fcr 0x1, fcr 0x400, ralt 0x400.
  faults->SetFault(SimFaults::ralt, 0x400, 2, 0);
  faults->SetFault(SimFaults::fcr, 0x400, 2, 0);
  faults->SetFault(SimFaults::fcr, 0x1, 2, 0);
  I icp;
  Made(icp);
  const std::vector<std::vector<std::string>> shown = {
      Shows({{12, "FAULT"}}, {{5, " FCR  BUS FAIL"}}),
      Shows({{12, "FAULT"}}, {{5, " FCR XMTR FAIL"}}),
      Shows({{12, "FAULT"}}, {{5, "RALT XMTR FAIL"}}),
  };
  for (const auto& rows : shown) {
    icp.HandleButton(I::kFaultAck);
    // Two refreshes per press: a refresh alone must neither advance to the next fault nor blank
    // the current one.
    icp.RefreshFaultList();
    icp.RefreshFaultList();
    EXPECT_EQ(Pfl(icp), rows);
  }
  icp.HandleButton(I::kFaultAck);
  EXPECT_EQ(icp.faultListActive, 0);
  icp.HandleButton(I::kFaultAck);
  icp.RefreshFaultList();
  EXPECT_EQ(Pfl(icp), shown[0]) << "the next activation starts at the first fault";
}

TEST_F(IcpFaultListTest, TheBasicCursorStepsBothWaysAndStaysWithoutAFaultBitToFind) {
  // 0x401 is two faults in one subsystem, bits 0x1 and 0x400. The cursor numbers bits from 1, so
  // they are types 1 and 11.
  faults->SetFault(SimFaults::fcr, 0x401, 2, 0);
  faults->SetFault(SimFaults::ralt, 0x400, 2, 0);
  I icp;
  Made(icp);
  struct Step {
    int key, subsystem, type;
  };
  // Three steps forward reach the last fault and the fourth wraps to the first. Stepping back
  // wraps the other way, and a key that is not a step leaves the cursor alone while still asking
  // for a redraw.
  const std::vector<Step> steps = {{I::kNext, SimFaults::fcr, 1},       {I::kNext, SimFaults::fcr, 11},
                                   {I::kNext, SimFaults::ralt, 11},     {I::kNext, SimFaults::fcr, 1},
                                   {I::kPrevious, SimFaults::ralt, 11}, {I::kPrevious, SimFaults::fcr, 11},
                                   {I::kPrevious, SimFaults::fcr, 1},   {I::kEnter, SimFaults::fcr, 1}};
  for (const Step& s : steps) {
    icp.basicRefresh = 0;
    icp.StepFault(s.key);
    EXPECT_EQ(icp.basicFaultSubsystem, s.subsystem) << s.key;
    EXPECT_EQ(icp.basicFaultType, s.type) << s.key;
    EXPECT_EQ(icp.basicRefresh & 0x40u, 0x40u);
  }
  icp.ClearFaultList();
  icp.UpdateFaultPage();
  EXPECT_EQ(Pfl(icp), Shows({{12, "FAULT"}}, {{5, " FCR  BUS FAIL"}}));
  faults->ClearFault(SimFaults::fcr, 0x401);
  faults->ClearFault(SimFaults::ralt, 0x400);
  // The failed count is now above zero, yet the step finds no bit to stop at. The search has to
  // end with the cursor where it was, still on the cleared fcr fault.
  faults->SetFault(SimFaults::land, 0x1, 2, 0);
  ASSERT_GT(faults->FailedCount(), 0);
  icp.StepFault(I::kNext);
  EXPECT_EQ(icp.basicFaultSubsystem, SimFaults::fcr);
  EXPECT_EQ(icp.basicFaultType, 1);
}

}  // namespace
}  // namespace avionicstest

namespace avionicstest {
namespace {

// --- The basic panel (without realistic avionics) ---

std::map<void*, int> gButtonStates;

// Runs the same fixture at level 1, where the panel shows three plain text lines and lights
// cockpit buttons. Button states sent through the hook are recorded by address.
class IcpBasicPanelTest : public IcpEwsCruiseMarkTest {
 protected:
  void SetUp() override {
    IcpEwsCruiseMarkTest::SetUp();
    SetLevel(1);
    // Starts from the hooks the base fixture has just installed, so its speed and radar answers
    // stay. The base TearDown puts back the hooks from before both changes.
    IcpHooks hooks = CurrentIcpHooks();
    hooks.setButtonState = [](void* button, int state) { gButtonStates[button] = state; };
    SetIcpHooks(hooks);
    gButtonStates.clear();
  }
  static std::vector<std::string> Lines(const I& icp) {
    // Each line needs 25 characters and a terminator.
    char lines[3][26];
    icp.GetBasicLines(lines[0], lines[1], lines[2]);
    return {lines[0], lines[1], lines[2]};
  }
  // The cockpit's buttons: only their addresses matter to the panel.
  int comm1 = 0, comm2 = 0, stpt = 0, mark = 0, cruise = 0, alow = 0, aaMode = 0;
};

TEST_F(IcpBasicPanelTest, ThePanelStartsOnCommOneAndTheCommReadout) {
  I icp;
  Made(icp);
  EXPECT_EQ(icp.primaryMode, 11);
  EXPECT_EQ(icp.overrideMode, 6);
  EXPECT_EQ(icp.basicRefresh, 0x100u);
  EXPECT_EQ(icp.page, 0);
  icp.HandleButton(I::kStpt);
  EXPECT_EQ(icp.page, 0) << "a key without its cockpit button does nothing";
}

TEST_F(IcpBasicPanelTest, TheModeButtonsLightOneAtATimeAndAgainReturnsToComm) {
  I icp;
  Made(icp);
  icp.SetCommButton(&comm1);
  icp.SetMasterButton(&aaMode);
  EXPECT_EQ(gButtonStates[&comm1], 1);
  EXPECT_EQ(gButtonStates[&aaMode], 1);
  icp.HandleButton(I::kStpt, &stpt);
  EXPECT_EQ(icp.page, I::kStpt);
  EXPECT_EQ(icp.GetModeButton(), &stpt);
  EXPECT_EQ(fcc->steerpointRequest, SimFireControl::kSteerpointRefresh);
  // Pressing the lit mode button again goes back to the comm readout, switches the light off and
  // forgets the button.
  icp.HandleButton(I::kStpt, &stpt);
  EXPECT_EQ(icp.page, 0);
  EXPECT_EQ(gButtonStates[&stpt], 0);
  EXPECT_EQ(icp.GetModeButton(), nullptr);
  // An empty map lets count tell a button that was sent no state from one that was sent 0.
  gButtonStates.clear();
  icp.HandleButton(I::kStpt, &stpt);
  icp.HandleButton(I::kMark, &mark);
  EXPECT_EQ(gButtonStates[&stpt], 0);
  // The panel puts out the button it leaves but sends no state to the newly pressed one, although
  // it remembers it as the mode button.
  EXPECT_EQ(gButtonStates.count(&mark), 0u);
  EXPECT_EQ(icp.page, I::kMark);
  EXPECT_EQ(icp.GetModeButton(), &mark);
  icp.HandleButton(I::kAAMode, &aaMode);
  EXPECT_EQ(gButtonStates.count(&aaMode), 0u) << "the lit master-mode button again changes nothing";
}

TEST_F(IcpBasicPanelTest, CommTwoMovesTheSelectionGlyphToTheSecondLine) {
  I icp;
  Made(icp);
  icp.SetCommButton(&comm1);
  icp.Exec();
  std::vector<std::string> lines = Lines(icp);
  // Stops here if the line is empty, before its parts are compared.
  ASSERT_GT(lines[0].size(), 5u);
  EXPECT_EQ(lines[0].substr(0, 8), "COMM1" + B + ": ");
  EXPECT_EQ(lines[1].substr(0, 8), "COMM2 : ");
  icp.HandleButton(I::kComm2, &comm2);
  EXPECT_EQ(gButtonStates[&comm1], 0);
  EXPECT_EQ(icp.overrideMode, I::kComm2);
  EXPECT_EQ(icp.GetCommButton(), &comm2);
  // Radio numbers count from 0, so COMM2 is 1. The check is skipped when there is no voice
  // manager.
  if (gVoiceManager != nullptr) EXPECT_EQ(gVoiceManager->CurrentRadio(), 1);
  icp.Exec();
  lines = Lines(icp);
  EXPECT_EQ(lines[0].substr(0, 8), "COMM1 : ");
  EXPECT_EQ(lines[1].substr(0, 8), "COMM2" + B + ": ");
  EXPECT_EQ(lines[1].substr(17, 8), "12:34:56");
  // The second basic line goes to display row 2, not row 1.
  icp.WriteBasicLines();
  EXPECT_EQ(Row(icp, 2).substr(0, 8), "COMM2" + B + ": ");
}

TEST_F(IcpBasicPanelTest, CaraAlowStepsByThousandsAboveAThousandAndStaysWithinItsRange) {
  struct Case {
    float from;
    int key;
    float to;
  };
  I icp;
  Made(icp);
  icp.HandleButton(I::kAlow, &alow);
  // At exactly 1000 the step depends on the direction: down takes 100, up adds 1000. From 1050
  // down it is a full 1000, which gives 50. Results are held between 0 and 99999, so 99500 up and
  // 50 down stop at the ends.
  for (const Case& c : {Case{1000, I::kPrevious, 900}, Case{1000, I::kNext, 2000}, Case{99500, I::kNext, 99999},
                        Case{50, I::kPrevious, 0}, Case{1050, I::kPrevious, 50}}) {
    aircraft->caraAlow = c.from;
    icp.HandleButton(c.key, &alow);
    EXPECT_FLOAT_EQ(aircraft->caraAlow, c.to) << c.from << " " << c.key;
  }
  aircraft->caraAlow = 1050.0f;
  icp.Exec();
  EXPECT_EQ(Lines(icp), (std::vector<std::string>{"ALOW LEVEL", "1,050 FT", ""}));
}

TEST_F(IcpBasicPanelTest, TheSteerpointReadoutShowsTimeAltitudeAndTheRequiredSpeed) {
  // The first point is left at 1000 s and the second reached at 1100 s, so the leg has 100 s for
  // its 60000 ft. The arrival of 1100 s is the TOS of 00:18:20.
  WayPointClass* first = Waypoint(1000.0f, 2000.0f, -1000.0f, 0, 1000000);
  WayPointClass* second = Waypoint(61000.0f, 2000.0f, -500.0f, 1100000, 1100000);
  first->SetNextWP(second);
  aircraft->SetWaypoints(first);
  aircraft->curWaypoint = second;
  I icp;
  Made(icp);
  icp.HandleButton(I::kStpt, &stpt);
  struct Case {
    int altitude, action;
    uint32_t previousDeparture;
    std::vector<std::string> lines;
  };
  // 60000 ft in 100 s: 355 knots; ETA 12:34:56 + 60000 ft / 600 ft/s.
  const std::vector<Case> cases = {
      {500, 0, 1000000, {"STPT 1    NAV", "TOS 00:18:20    500FT", "ETA 12:36:36  355KTS"}},
      {12050, 0, 1000000, {"STPT 1    NAV", "TOS 00:18:20  12,050FT", "ETA 12:36:36  355KTS"}},
      {50, 0, 1000000, {"STPT 1    NAV", "TOS 00:18:20    050FT", "ETA 12:36:36  355KTS"}},
      {500, 1, 1000000, {"STPT 1    TAKEOFF", "TOS 00:18:20    500FT", "ETA 12:36:36"}},
      {500, 7, 1000000, {"STPT 1    LAND", "TOS 00:18:20    500FT", "ETA 12:36:36"}},
      {500, 17, 1100000, {"STPT 1    STRIKE", "TOS 00:18:20    500FT", "ETA 12:36:36"}},
  };
  for (const Case& c : cases) {
    // Height is negative z, so the sign is turned here.
    second->SetLocation(61000.0f, 2000.0f, -static_cast<float>(c.altitude));
    second->SetWPAction(static_cast<uint8_t>(c.action));
    first->SetWPDepartTime(c.previousDeparture);
    icp.Exec();
    EXPECT_EQ(Lines(icp), c.lines) << c.altitude << " " << c.action;
  }
  aircraft->curWaypoint = first;
  icp.Exec();
  EXPECT_EQ(Lines(icp)[2], "") << "the first waypoint has no previous one";
  aircraft->curWaypoint = nullptr;
  aircraft->SetWaypoints(nullptr);
}

TEST_F(IcpBasicPanelTest, TheCruiseCursorRunsThroughTheSteerpointsAndTheMarkPoints) {
  WayPointClass* first = Waypoint(1000.0f, 2000.0f, -1000.0f, 0, 0);
  WayPointClass* second = Waypoint(61000.0f, 2000.0f, -1000.0f, 0, 0);
  first->SetNextWP(second);
  aircraft->SetWaypoints(first);
  I icp;
  Made(icp);
  icp.HandleButton(I::kCrus, &cruise);
  EXPECT_EQ(Lines(icp)[0], "CRUISE STPT 1");
  // Read from the field directly because the line has 27 characters and GetBasicLines would cut it
  // at 25.
  EXPECT_STREQ(icp.basicLine3, "FOS 5000 WND 270 / 12.4 KTS");
  icp.HandleButton(I::kNext, &cruise);
  icp.Exec();
  EXPECT_EQ(Lines(icp)[0], "CRUISE STPT 2");
  EXPECT_STREQ(icp.basicLine3, "FOS 4900 WND 270 / 12.4 KTS");
  icp.HandleButton(I::kNext, &cruise);
  icp.Exec();
  EXPECT_EQ(Lines(icp), (std::vector<std::string>{"CRUISE MARK 1", "NO MARK PT", "WND 270 / 12.4 KTS"}));
  // Nine steps go from MARK 1 to MARK 10 and the tenth leaves the list. The mark cursor is back at
  // 1 by then, which is why stepping back from the first steerpoint lands on MARK 1 and not on
  // MARK 10.
  for (int i = 0; i < 10; ++i) icp.HandleButton(I::kNext, &cruise);
  icp.Exec();
  EXPECT_EQ(Lines(icp)[0], "CRUISE STPT 1") << "past MARK 10 back to the first steerpoint";
  icp.HandleButton(I::kPrevious, &cruise);
  icp.Exec();
  EXPECT_EQ(Lines(icp)[0], "CRUISE MARK 1") << "before the first steerpoint to the MARK cursor as it was";
  icp.HandleButton(I::kPrevious, &cruise);
  icp.Exec();
  EXPECT_EQ(Lines(icp)[0], "CRUISE STPT 2") << "below MARK 1 to the last steerpoint";
  aircraft->SetWaypoints(nullptr);
}

TEST_F(IcpBasicPanelTest, AFlightPlanWithoutWaypointsCruisesOnTheMarkList) {
  aircraft->SetWaypoints(nullptr);
  I icp;
  Made(icp);
  icp.HandleButton(I::kCrus, &cruise);
  // With no steerpoints the readout starts on the marks, and a step stays there: source 1 is the
  // mark list.
  EXPECT_EQ(Lines(icp), (std::vector<std::string>{"CRUISE MARK 1", "NO MARK PT", "WND 270 / 12.4 KTS"}));
  icp.HandleButton(I::kNext, &cruise);
  icp.Exec();
  EXPECT_EQ(icp.cruiseSource, 1);
}

TEST_F(IcpBasicPanelTest, TheLinesAreCutAtTwentyFiveCharactersAndBadModesAreLogged) {
  I icp;
  Made(icp);
  std::snprintf(icp.basicLine1, sizeof icp.basicLine1, "%s", std::string(59, 'A').c_str());
  std::snprintf(icp.basicLine3, sizeof icp.basicLine3, "%s", std::string(79, 'C').c_str());
  char lines[3][26];
  // Filled with a visible character, so a line that was cut but not terminated would show up as
  // extra text in the comparison.
  std::memset(lines, 'x', sizeof lines);
  icp.GetBasicLines(lines[0], lines[1], lines[2]);
  EXPECT_EQ(std::string(lines[0]), std::string(25, 'A'));
  EXPECT_EQ(std::string(lines[2]), std::string(25, 'C'));
  // The capture has to exist before Exec runs, as that call writes the message.
  const LogCapture log;
  icp.page = 7;
  icp.Exec();
  EXPECT_NE(log.Text().find("BAD ICP Mode"), std::string::npos);
}

TEST_F(IcpBasicPanelTest, TheFaultReadoutShowsTheStepsFault) {
  I icp;
  Made(icp);
  icp.HandleButton(I::kFaultAck, &stpt);
  EXPECT_EQ(Lines(icp), (std::vector<std::string>{"      NO FAULTS", "", "      ALL SYS OK"}));
  aircraft->mFaults->SetFault(SimFaults::fcr, 0x400, 2, 0);
  // Setting a fault does not move the cursor by itself; the step key finds it and the following
  // Exec writes the readout.
  icp.HandleButton(I::kNext, &stpt);
  icp.Exec();
  EXPECT_EQ(Lines(icp), (std::vector<std::string>{"        FAULT", "", "    FCR XMTR FAIL"}));
}

}  // namespace
}  // namespace avionicstest

namespace avionicstest {
namespace {

// At namespace scope so the captureless hook can reach them. They stand in for cockpit buttons by
// address and are not used as button objects here.
int gSavedButtons[3];

TEST_F(IcpBasicPanelTest, TheCockpitDefaultsPressTheSavedButtonsAgain) {
  const InputHooks saved = CurrentInputHooks();
  InputHooks hooks = saved;
  hooks.cockpitButton = [](int id) -> CPButtonObject* {
    void* button = id == 1014 ? &gSavedButtons[0] : id == 1020 ? &gSavedButtons[1] : id == 1012 ? &gSavedButtons[2] : nullptr;
    return static_cast<CPButtonObject*>(button);
  };
  SetInputHooks(hooks);
  I icp;
  Made(icp);
  // The three pairs of id and mode go to the master, page and comm selections in that order. Each
  // id is turned into a button through the hook, so the hook must be installed before this call.
  icp.LoadBasicButtons(platform::ProfileText("[ICP]\nPrimaryId=1014\nPrimaryMode=12\nSecondaryId=1020\nSecondaryMode=9\n"
                                         "TertiaryId=1012\nTertiaryMode=7\n"));
  // Restored before the checks, since the buttons were looked up during loading and the panel
  // keeps the pointers.
  SetInputHooks(saved);
  EXPECT_EQ(icp.primaryMode, 12);
  EXPECT_EQ(icp.page, 9);
  EXPECT_EQ(icp.overrideMode, 7);
  EXPECT_EQ(icp.GetMasterButton(), &gSavedButtons[0]);
  EXPECT_EQ(icp.GetModeButton(), &gSavedButtons[1]);
  EXPECT_EQ(icp.GetCommButton(), &gSavedButtons[2]);
}

}  // namespace
}  // namespace avionicstest

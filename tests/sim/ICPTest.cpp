// The up-front controls: key sequences through the page families and overrides, typed entry with
// ENTR, RCL and the rocker, the DED row writers, the time texts and the cockpit defaults' load
// rules.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "AvionicsTestSupport.h"
#include "ExternalTool.h"
#include "TempFolder.h"
#include "platform/files/ProfileText.h"
#include "sim/avionics/icp/ICPClass.h"
#include "sim/avionics/navigation/NavigationRegistration.h"
#include "sim/avionics/navigation/NavigationSystem.h"
#include "sim/core/base/SimFaults.h"

namespace avionicstest {
namespace {

using I = ICPClass;
// A DED row is 25 characters wide, so an empty one compares equal to 25 spaces and not to an empty
// string.
const std::string kBlankRow(25, ' ');

// Gives the panel tests realistic avionics and a navigation system. Panels are built inside each
// test, after the level is set, because a panel takes its starting modes from the level in force
// when it is made.
class ICPTest : public AvionicsTest {
 protected:
  void SetUp() override {
    AvionicsTest::SetUp();
    SetLevel(3);
    RecreateNavigation();
  }
  void TearDown() override {
    // The navigation system goes before the base fixture is taken down, the reverse of the order
    // in which they were set up.
    DeleteNavigation();
    AvionicsTest::TearDown();
  }
  // A panel made with realistic avionics for the player's aircraft.
  static I Made() {
    I icp;
    icp.SetOwnship();
    return icp;
  }
  // Sends the keys one after another without drawing between them, so what a page sets up while it
  // is drawn is missing until Exec() runs.
  static void Press(I& icp, const std::vector<int>& keys) {
    for (const int key : keys) icp.HandleButton(key);
  }
  static std::vector<std::string> Rows(const I& icp) {
    std::vector<std::string> rows;
    for (const auto& row : icp.dedRows) rows.emplace_back(row);
    return rows;
  }
};

// Each case feeds its keys to a new panel, runs one update and compares the flags, the page and
// the override. The digit keys double as page keys, so the same key can open a page, pick from a
// menu or type a number depending on what is open.
TEST_F(ICPTest, KeySequencesWalkTheFamiliesAndOverrides) {
  struct Case {
    const char* what;
    std::vector<int> keys;
    uint32_t flags;
    int page, overrideMode;
  };
  // An override that was opened and closed leaves 27 in overrideMode, while a panel whose keys
  // changed nothing still has 0, as the last case shows. Repeating COMM1 closes its override, but
  // repeating LIST does not; RTN is needed to leave it.
  const std::vector<Case> cases = {
      {"COMM1 twice returns to the CNI page", {I::kComm1, I::kComm1}, I::ICP_CNI | I::ICP_STPT_ARROW, 0, 27},
      {"COMM1 shows UHF", {I::kComm1}, I::ICP_UHF, 0, I::kComm1},
      {"LIST, DEST, LIST shows the LIST menu", {I::kList, I::kTils, I::kList}, I::ICP_LIST, 0, I::kList},
      {"and again", {I::kList, I::kTils, I::kList, I::kList, I::kList}, I::ICP_LIST, 0, I::kList},
      {"until RTN", {I::kList, I::kTils, I::kList, I::kReturn}, I::ICP_CNI | I::ICP_STPT_ARROW, 0, 27},
      {"LIST's DEST page", {I::kList, I::kTils}, I::ICP_LIST | I::ICP_STPT_ARROW | I::ICP_DEST_LAT, 4, I::kList},
      {"LIST's EWS page", {I::kList, I::kMark}, I::ICP_LIST | I::ICP_EWS_CH, 55, I::kList},
      {"LIST 0 goes to MISC", {I::kList, I::kZero}, I::ICP_MISC | I::ICP_STPT_ARROW, 0, I::kList},
      {"a MISC sub-page holds", {I::kList, I::kZero, I::kAlow}, I::ICP_MISC | I::ICP_STPT_ARROW | I::ICP_HOLD, 9,
       I::kList},
      {"CNI MARK holds", {I::kMark}, I::ICP_CNI | I::ICP_HOLD, 3, 0},
      {"CNI data link", {I::kThree}, I::ICP_DLINK | I::ICP_HOLD, 0, 0},
      {"the data-link page ignores digits", {I::kThree, I::kStpt, I::kAlow}, I::ICP_DLINK | I::ICP_HOLD, 0, 0},
      {"RCL in the LIST menu opens INTG", {I::kList, I::kRecall}, I::ICP_LIST | I::ICP_STPT_ARROW, 100, I::kList},
      {"IFF, then COMM2", {I::kIff, I::kComm2}, I::ICP_VHF, 0, I::kComm2},
      {"keys that are not keys", {16, 17, 42, -1}, I::ICP_CNI | I::ICP_STPT_ARROW, 0, 0},
  };
  for (const Case& c : cases) {
    // A new panel for every case keeps the page and override of one sequence out of the next.
    I icp = Made();
    Press(icp, c.keys);
    icp.Exec();
    EXPECT_EQ(icp.flags, c.flags) << c.what;
    EXPECT_EQ(icp.page, c.page) << c.what;
    EXPECT_EQ(icp.overrideMode, c.overrideMode) << c.what;
    // The data-link page is drawn once when it opens, and digits leave it (an empty table here).
    if ((c.flags & I::ICP_DLINK) != 0) {
      EXPECT_EQ(Rows(icp), (std::vector<std::string>{"          DLINK  1       ", "     NO DLINK DATA       ", kBlankRow,
                                                      kBlankRow, kBlankRow}))
          << c.what;
    }
  }
}

TEST_F(ICPTest, APageNotDrawnEachPassKeepsItsRows) {
  I icp = Made();
  icp.HandleButton(I::kThree);
  icp.ClearStrings();
  // The text stands in for rows the page has already drawn. Exec() must leave it alone, because
  // this page is drawn on opening and not on every pass.
  icp.WriteDED(0, 0, "DLINK 1  TGT");
  icp.Exec();
  EXPECT_EQ(Rows(icp)[0], "DLINK 1  TGT             ");
  EXPECT_EQ(icp.flags, I::ICP_DLINK | I::ICP_HOLD);
  EXPECT_EQ(fcc->steerpointRequest, 127);
}

// One display frame formats the rows once for all who show them; a key in the frame shows at
// once, and the next frame formats them again.
TEST_F(ICPTest, TheRowsAreFormattedOnceAFrameAndAgainAfterAKey) {
  I icp = Made();
  icp.RefreshRows();
  const std::vector<std::string> cni = Rows(icp);
  // The marker is written over rows that are already formatted. It survives exactly as long as
  // RefreshRows() does no work, which makes a skipped refresh visible.
  icp.WriteDED(0, 0, "STALE");
  icp.RefreshRows();
  EXPECT_EQ(Rows(icp)[0].substr(0, 5), "STALE") << "the same frame's rows are not formatted again";
  // A key marks the rows stale, so the second refresh within one frame does its work and the
  // marker disappears.
  icp.HandleButton(I::kComm1);
  icp.RefreshRows();
  EXPECT_NE(Rows(icp), cni) << "the key's UHF page";
  EXPECT_EQ(icp.flags, I::ICP_UHF);
  icp.HandleButton(I::kComm1);
  icp.RefreshRows();
  EXPECT_EQ(Rows(icp), cni) << "back on the CNI page";
  icp.WriteDED(0, 0, "STALE");
  icp.MarkRowsStale();  // the next frame
  icp.RefreshRows();
  EXPECT_EQ(Rows(icp), cni);
}

TEST_F(ICPTest, ClearPageStateTakesTheMasterModeFlagsToo) {
  I icp = Made();
  // A new panel already has its CNI flags set, so the zero below covers the page flags as well as
  // the two added here.
  icp.flags |= I::ICP_AA | I::ICP_AG;
  icp.ClearPageState();
  EXPECT_EQ(icp.flags, 0u);
  EXPECT_FALSE(icp.IsAA());
}

TEST_F(ICPTest, WithoutPowerAFailedPanelOrPlainAvionicsTheKeysDoNothing) {
  {
    // The level is lowered before the panel is made, and the two starting modes differ from those
    // of a realistic panel: primaryMode is 11 here and 10 below.
    SetLevel(1);
    I icp = Made();
    EXPECT_EQ(icp.primaryMode, 11);
    EXPECT_EQ(icp.overrideMode, 6);
    const uint32_t before = icp.flags;
    for (int key = 20; key <= 31; ++key) icp.HandleButton(key);
    EXPECT_EQ(icp.flags, before);
    // Raised again before the next panel is built, since that one needs its realistic starting
    // state.
    SetLevel(3);
  }
  {
    I icp = Made();
    EXPECT_EQ(icp.primaryMode, 10);
    aircraft->powerSwitches = 0;
    icp.HandleButton(I::kComm1);
    EXPECT_EQ(icp.flags, I::ICP_CNI | I::ICP_STPT_ARROW);
    // Power is restored before the fault is set, so the second refusal can only come from the
    // failed panel.
    aircraft->powerSwitches = 0xFFFFFFFFu;
    aircraft->mFaults->SetFault(SimFaults::ufc, 1, 1, 0);
    icp.HandleButton(I::kComm1);
    EXPECT_EQ(icp.flags, I::ICP_CNI | I::ICP_STPT_ARROW);
  }
}

TEST_F(ICPTest, TypingTheTilsChannelAndEnteringItTunesTheReceiver) {
  I icp = Made();
  // The first press opens the T-ILS page from the CNI page. Later presses of the same key type the
  // digit 1.
  icp.HandleButton(I::kTils);
  icp.fieldDigitLimit = 3;  // as the T-ILS page sets it
  // These keys type 0, 1, 2 and 6. The leading zero uses up one of the three places although it
  // adds nothing to the value, so the entry is full at 012 and the 6 is dropped.
  Press(icp, {I::kZero, I::kTils, I::kAlow, I::kSix});
  EXPECT_EQ(icp.GetEntryValue(), 12);
  EXPECT_EQ(icp.GetEntryFloat(), 12.0f);
  EXPECT_EQ(icp.digitsTyped, 3);
  EXPECT_EQ(icp.entryActive, 1);
  // Draws the entry on row 1 between columns 10 and 15. The brackets take the two end columns and
  // the text lies between them, so column 12 holds the 1, shown inverse while the entry is active.
  icp.DrawField(1, 10, 15);
  EXPECT_EQ(std::string(icp.dedRows[1]).substr(10, 6), "\x04" " 12 \x04");
  EXPECT_EQ(icp.dedAttributes[1][12], I::kInverse);
  // ENTR passes the channel to the navigation system and also closes the entry, so the next digit
  // starts a new one.
  icp.HandleButton(I::kEnter);
  EXPECT_EQ(gNavigationSys->GetTacanChannel(0), 12);
  EXPECT_EQ(icp.entryActive, 0);
  EXPECT_EQ(icp.digitsTyped, 0);
}

TEST_F(ICPTest, RecallTakesTheNewestDigitThenTheWholeEntry) {
  struct Case {
    std::vector<int> digits;
    int recalls;
    int value, typed;
  };
  // The first recall removes the last digit, so 12 becomes 1, and the second clears the rest. With
  // a single digit typed one recall is enough. The entry stops being active as soon as no digit is
  // left.
  for (const Case& c : {Case{{I::kTils, I::kAlow}, 1, 1, 1}, Case{{I::kTils, I::kAlow}, 2, 0, 0},
                        Case{{I::kAlow}, 1, 0, 0}}) {
    I icp = Made();
    icp.HandleButton(I::kTils);
    icp.fieldDigitLimit = 3;
    Press(icp, c.digits);
    for (int i = 0; i < c.recalls; ++i) icp.HandleButton(I::kRecall);
    EXPECT_EQ(icp.GetEntryValue(), c.value);
    EXPECT_EQ(icp.digitsTyped, c.typed);
    EXPECT_EQ(icp.entryActive, c.typed > 0 ? 1 : 0);
  }
}

// On the STPT page a digit key does two things at once: it opens the DEST page with the latitude
// field active, and it counts as the first digit typed there. Losing either half would make the
// pilot press the key twice.
TEST_F(ICPTest, TheStptPagesFirstDigitOpensDestWithTheLatitudeActive) {
  I icp = Made();
  icp.HandleButton(I::kStpt);
  icp.fieldDigitLimit = 7;
  icp.HandleButton(I::kTils);
  EXPECT_EQ(icp.flags, I::ICP_LIST | I::ICP_DEST_LAT | I::ICP_STPT_ARROW);
  EXPECT_EQ(icp.page, 4);
  EXPECT_EQ(icp.entryActive, 1);
  EXPECT_EQ(icp.GetEntryValue(), 1);
}

TEST_F(ICPTest, ARefusedWingspanBlinksAndRecallKeepsTheOldOne) {
  I icp = Made();
  Press(icp, {I::kList, I::kCrus});
  icp.fieldDigitLimit = 3;
  // Types 19, which is refused: the hold and error flags go up and the wingspan stays at 35. The
  // accepted value further down is 26.
  Press(icp, {I::kTils, I::kNine, I::kEnter});
  EXPECT_EQ(icp.flags & (I::ICP_HOLD | I::ICP_ERROR), I::ICP_HOLD | I::ICP_ERROR);
  EXPECT_EQ(icp.wingspan, 35.0f);
  // While the error stands the refused entry blinks with blinkPhase. At 0 the five columns between
  // the brackets are blank and normal; at 0x80 the field is drawn inverse. Setting the phase by
  // hand keeps the test independent of time.
  icp.blinkPhase = 0;
  icp.DrawField(2, 10, 16);
  EXPECT_EQ(std::string(icp.dedRows[2]).substr(11, 5), "     ");
  EXPECT_EQ(icp.dedAttributes[2][12], I::kNormal);
  icp.blinkPhase = 0x80;
  icp.DrawField(2, 10, 16);
  EXPECT_EQ(icp.dedAttributes[2][12], I::kInverse);
  icp.HandleButton(I::kRecall);
  EXPECT_EQ(icp.flags & (I::ICP_HOLD | I::ICP_ERROR), 0u);
  EXPECT_EQ(icp.wingspan, 35.0f);
  // The digit limit set earlier still holds, and the cleared error lets a new entry start at once.
  Press(icp, {I::kAlow, I::kSix, I::kEnter});
  EXPECT_EQ(icp.wingspan, 26.0f);
}

// Uses a bare panel without the fixture, since writing rows needs neither an aircraft nor
// navigation.
TEST(ICPRowsTest, WriteDedClipsAtTheRowsEnd) {
  I icp;
  // Ten characters from column 20 leave room for five, so FGHIJ is cut. The attributes are clipped
  // with the text: column 24 is inverse, while column 25 and the next row stay untouched.
  icp.WriteDED(0, 20, "ABCDEFGHIJ", I::kInverse);
  EXPECT_STREQ(icp.dedRows[0], "                    ABCDE");
  EXPECT_EQ(icp.dedAttributes[0][24], I::kInverse);
  EXPECT_EQ(icp.dedAttributes[0][25], I::kNormal);
  EXPECT_EQ(std::string(icp.dedRows[1]), kBlankRow);
  EXPECT_EQ(icp.dedAttributes[1][0], I::kNormal);
  // A row above or below the display, or a start column past its end, writes nothing at all.
  icp.WriteDED(5, 0, "X");
  icp.WriteDED(-1, 0, "X");
  icp.WriteDED(1, 30, "X");
  EXPECT_EQ(std::string(icp.dedRows[1]), kBlankRow);
  const char bracket[2] = {I::kBracketGlyph, '\0'};
  // With the last argument true a write may use column 25, one past the normal width, so a closing
  // bracket can stand at the edge. The row buffer therefore has to hold 26 characters and a
  // terminator.
  icp.WriteDED(3, 25, bracket, I::kInverse, true);
  EXPECT_EQ(icp.dedRows[3][25], I::kBracketGlyph);
  EXPECT_EQ(icp.dedRows[3][26], '\0');
  // The stored number counts from zero and the display from one, so 11 is shown as 12. Numbers
  // below ten are padded with a space, which keeps the field the same width.
  icp.steerpointNumber = 11;
  icp.WriteStptNumber(4, 3);
  EXPECT_EQ(std::string(icp.dedRows[4]).substr(3, 3), "12\x01");
  icp.steerpointNumber = 2;
  icp.WriteStptNumber(4, 3);
  EXPECT_EQ(std::string(icp.dedRows[4]).substr(3, 3), " 3\x01");
}

TEST(ICPRowsTest, TimesAndDurations) {
  struct Case {
    long seconds;
    const char* time;
    const char* duration;
  };
  // A time of day wraps, so -1 is one second before midnight and 86405 is five seconds after it. A
  // duration does not: 86405 reads 24:00:05, and a negative one is shown as zero.
  for (const Case& c : {Case{0, "00:00:00", "00:00:00"}, Case{3661, "01:01:01", "01:01:01"},
                        Case{-1, "23:59:59", "00:00:00"}, Case{86405, "00:00:05", "24:00:05"},
                        Case{45296, "12:34:56", "12:34:56"}}) {
    char text[16];
    I::FormatTime(c.seconds, text, sizeof text);
    EXPECT_STREQ(text, c.time) << c.seconds;
    I::FormatDuration(c.seconds, text, sizeof text);
    EXPECT_STREQ(text, c.duration) << c.seconds;
  }
}

TEST_F(ICPTest, TheCockpitDefaultsLoadWithinTheirLimits) {
  I icp = Made();
  // Opens the LIST override first, so that a refused mode has a page and an override to leave
  // unchanged. An accepted mode closes them and returns to the CNI page.
  icp.HandleButton(I::kList);
  const uint32_t flags = icp.flags;
  for (const int mode : {-1, 3}) {
    icp.LoadMasterModeSetting(mode);
    EXPECT_EQ(icp.flags, flags) << mode;
    EXPECT_EQ(icp.overrideMode, I::kList) << mode;
  }
  icp.LoadMasterModeSetting(1);
  EXPECT_EQ(icp.primaryMode, I::kAGMode);
  EXPECT_EQ(icp.flags, I::ICP_CNI | I::ICP_STPT_ARROW);
  EXPECT_EQ(icp.overrideMode, 27);

  struct Laser {
    int loaded, kept;
  };
  // The laser start time is held between 8 and 176 seconds, so a value outside goes to the nearer
  // limit.
  for (const Laser& l : {Laser{500, 176}, Laser{-3, 8}, Laser{3, 8}, Laser{100, 100}}) {
    icp.LoadLaserStartTime(l.loaded);
    EXPECT_EQ(icp.LaserStartTime(), l.kept) << l.loaded;
  }

  // The arguments are flare or chaff, the program, then burst quantity, burst interval, salvo
  // quantity and salvo interval, with intervals in milliseconds. An unacceptable number is not
  // moved to the nearest limit: 150 gives 1, 12000 gives 0.5 s and 160000 gives 3 s. Each number
  // is judged alone, so the 7 between them is kept.
  icp.LoadEwsProgram(false, 1, 150, 12000, 7, 160000);
  EXPECT_EQ(icp.ChaffProgram(1).burstQuantity, 1);
  EXPECT_EQ(icp.ChaffProgram(1).burstInterval, 0.5f);
  EXPECT_EQ(icp.ChaffProgram(1).salvoQuantity, 7);
  EXPECT_EQ(icp.ChaffProgram(1).salvoInterval, 3.0f);
  // The salvo quantity of 99 and the interval of 150000 ms are both accepted, and only the -1 is
  // replaced.
  icp.LoadEwsProgram(true, 3, -1, 2500, 99, 150000);
  EXPECT_EQ(icp.FlareProgram(3).burstQuantity, 2);
  EXPECT_EQ(icp.FlareProgram(3).burstInterval, 2.5f);
  EXPECT_EQ(icp.FlareProgram(3).salvoQuantity, 99);
  EXPECT_EQ(icp.FlareProgram(3).salvoInterval, 150.0f);
  // Program 9 does not exist. The call is ignored, and program 0 is checked to show that the
  // values did not land there.
  icp.LoadEwsProgram(true, 9, 1, 1, 1, 1);
  EXPECT_EQ(icp.FlareProgram(0).burstQuantity, 0);

  // The two switches read an unexpected 2 differently: the jammer request takes it as off, the
  // bullseye flag as on.
  icp.LoadReqJam(2);
  EXPECT_FALSE(icp.ReqJam());
  icp.LoadReqJam(1);
  EXPECT_TRUE(icp.ReqJam());
  icp.LoadBullseyeFlag(2);
  EXPECT_TRUE(icp.BullseyeFlag());
  icp.LoadBullseyeFlag(0);
  EXPECT_FALSE(icp.BullseyeFlag());
}

// The sample installation's pilot has a cockpit settings file in the config folder: Python's
// configparser reads its three sections, and a panel whose values were changed loads a new
// panel's values back from it.
TEST_F(ICPTest, TheSamplePilotsCockpitSettingsFileHoldsANewPanelsValues) {
  const std::string file = std::string(CALIX_SAMPLE_DATA) + "/config/Joe Pilot.ini";
  const std::string counts = testsupport::RunTool(
      SYSTEM_PYTHON " -c \"import configparser, sys\nc = configparser.ConfigParser()\nc.read(sys.argv[1])\n"
      "print(sorted(c.sections()), len(c['EWS']), c['Laser']['LaserST'], c['EWS']['PGM 3 Flare SI'])\" '" + file + "'");
  // The flare interval is taken from a new panel instead of being written out, so this check
  // follows a change of the default. Adding 0.5 rounds the milliseconds before the cast, which
  // would otherwise cut 999.99 to 999.
  EXPECT_EQ(counts, "['Bullseye', 'EWS', 'Laser'] 36 8 " + std::to_string(static_cast<int>(I().FlareProgram(3).salvoInterval * 1000.0f + 0.5f)) + "\n");
  std::stringstream text;
  text << std::ifstream(file).rdbuf();
  I icp = Made();
  const I fresh;
  // These values differ from a new panel's and are changed before loading, so a load that skipped
  // a setting would leave the difference visible.
  icp.LoadLaserStartTime(100);
  icp.SetFlareBingo(3);
  icp.LoadReqJam(0);
  icp.LoadEwsProgram(false, 2, 9, 9000, 9, 9000);
  icp.LoadDefaults(platform::ProfileText(text.str()), true);
  EXPECT_EQ(icp.LaserStartTime(), fresh.LaserStartTime());
  EXPECT_EQ(icp.FlareBingo(), fresh.FlareBingo());
  EXPECT_EQ(icp.ReqJam(), fresh.ReqJam());
  for (int i = 0; i < I::kEwsPrograms; ++i) {
    EXPECT_EQ(icp.ChaffProgram(i).burstQuantity, fresh.ChaffProgram(i).burstQuantity) << i;
    EXPECT_FLOAT_EQ(icp.ChaffProgram(i).burstInterval, fresh.ChaffProgram(i).burstInterval) << i;
    EXPECT_FLOAT_EQ(icp.FlareProgram(i).salvoInterval, fresh.FlareProgram(i).salvoInterval) << i;
  }
}

// A cockpit defaults file as Python's configparser writes it (lower-case keys, " = ").
TEST_F(ICPTest, TheCockpitDefaultsFileWrittenByConfigparserLoads) {
  const TempFolder folder;
  const std::string script = folder.Path() + "/write.py", file = folder.Path() + "/defaults.ini";
  // The stream is a temporary that closes at the end of this statement, so the script is
  // completely on disk before Python is started. Several of its values lie outside their limits on
  // purpose.
  std::ofstream(script) << "import configparser, sys\n"
                           "c = configparser.ConfigParser()\n"
                           "c['ICP'] = {'MasterMode': '3'}\n"
                           "c['EWS'] = {'Flare Bingo': '20', 'Chaff Bingo': '15', 'Jammer': '0', 'Bingo': '1',\n"
                           "            'PGM 2 Chaff BQ': '150', 'PGM 2 Chaff BI': '750', 'PGM 1 Flare SI': '200000',\n"
                           "            'PGM 3 Flare SQ': '7'}\n"
                           "c['Bullseye'] = {'BullseyeInfoOnMFD': '1'}\n"
                           "c['Laser'] = {'LaserST': '500'}\n"
                           "with open(sys.argv[1], 'w') as f: c.write(f)\n";
  testsupport::RunTool(SYSTEM_PYTHON " '" + script + "' '" + file + "'");
  std::stringstream text;
  text << std::ifstream(file).rdbuf();
  // Confirms that the file really has lower-case keys and spaces around the equals sign. Without
  // that, the checks below would not exercise this form of the file.
  ASSERT_NE(text.str().find("pgm 2 chaff bq = 150"), std::string::npos) << text.str();
  I icp = Made();
  // Master mode 3 in the file is out of range, so the LIST override opened here must still be
  // there after loading.
  icp.HandleButton(I::kList);
  icp.LoadDefaults(platform::ProfileText(text.str()), true);
  EXPECT_EQ(icp.overrideMode, I::kList);
  EXPECT_EQ(icp.FlareBingo(), 20);
  EXPECT_EQ(icp.ChaffBingo(), 15);
  EXPECT_FALSE(icp.ReqJam());
  EXPECT_TRUE(icp.EwsBingo());
  // 150 is replaced by 2, while 750 ms is accepted as 0.75 s. The salvo interval is absent from
  // the file and reads 3 s.
  EXPECT_EQ(icp.ChaffProgram(2).burstQuantity, 2);
  EXPECT_FLOAT_EQ(icp.ChaffProgram(2).burstInterval, 0.75f);
  EXPECT_FLOAT_EQ(icp.ChaffProgram(2).salvoInterval, 3.0f);
  EXPECT_FLOAT_EQ(icp.FlareProgram(1).salvoInterval, 1.0f);
  EXPECT_EQ(icp.FlareProgram(3).salvoQuantity, 7);
  EXPECT_TRUE(icp.BullseyeFlag());
  EXPECT_EQ(icp.LaserStartTime(), 176);

  I other = Made();
  // With false as the second argument the flare bingo stays at 10 although the same text says 20.
  other.LoadDefaults(platform::ProfileText(text.str()), false);
  EXPECT_EQ(other.FlareBingo(), 10);
}

// The home page's clock, wind, steerpoint and TACAN fields, written without printf, against the
// C library's printf of the same forms.
TEST(ICPFields, TheHomePageFieldsMatchTheirPrintfForms) {
  char mine[40], theirs[40];
  for (const long seconds : {0L, 59L, 3600L, 48600L, 86399L, 86400L + 61L, -1L, -86400L * 3 - 7L}) {
    ICPClass::FormatTime(seconds, mine, sizeof mine);
    // In C++ the remainder keeps the sign of the dividend, so -1 % 86400 is -1. Adding a day and
    // taking the remainder again gives 86399, and values that were already positive are unchanged.
    const long day = ((seconds % 86400) + 86400) % 86400;
    std::snprintf(theirs, sizeof theirs, "%02d:%02d:%02d", static_cast<int>(day / 3600),
                  static_cast<int>(day / 60 % 60), static_cast<int>(day % 60));
    EXPECT_STREQ(mine, theirs) << seconds;
  }
  // The room of 6 includes the terminator, leaving five characters, so the seconds and their colon
  // are dropped.
  ICPClass::FormatTime(48600, mine, 6);
  EXPECT_STREQ(mine, "13:30") << "cut to the room given";
  for (const float knots : {0.0f, 0.9f, 1.0f, 9.9f, 10.0f, 99.5f, 100.0f, 345.0f, -3.0f}) {
    for (const int heading : {0, 5, 270, 359}) {
      ICPClass::WindText(heading, knots, mine, sizeof mine);
      // The speed is truncated, not rounded: 99.5 counts as 99 and is shown as 099, and 0.9 counts
      // as calm. Speeds below 1, negative ones included, are shown as 000.
      const int k = static_cast<int>(knots);
      if (k >= 1 && k <= 9) {
        std::snprintf(theirs, sizeof theirs, "%d*00%d", heading, k);
      } else if (k >= 10 && k <= 99) {
        std::snprintf(theirs, sizeof theirs, "%d*0%d", heading, k);
      } else if (k >= 100) {
        std::snprintf(theirs, sizeof theirs, "%d*%d", heading, k);
      } else {
        std::snprintf(theirs, sizeof theirs, "%d*000", heading);
      }
      EXPECT_STREQ(mine, theirs) << heading << " " << knots;
    }
  }
  ICPClass::WindText(270, 12.0f, mine, 4);
  EXPECT_STREQ(mine, "270");
  const char arrow[2] = {ICPClass::kArrowGlyph, '\0'};
  for (const int number : {1, 9, 10, 25, 100, -3}) {
    for (const bool selected : {false, true}) {
      for (const bool manual : {false, true}) {
        // This call takes no buffer size, so the caller must provide enough room. The selected
        // form is one character longer because the arrow comes before the number, and a number
        // such as 100 widens the field further.
        ICPClass::SteerpointField(selected, number, manual, mine);
        std::snprintf(theirs, sizeof theirs, manual ? "%s%2d " : "%s%2dA", selected ? arrow : "", number);
        EXPECT_STREQ(mine, theirs) << number << selected << manual;
      }
    }
  }
  // The channel is passed as three separate digits. Leading zeros become spaces, so {0, 0, 5}
  // gives T, two spaces and 5, but zeros after a non-zero digit stay, as in 100 and 10. The last
  // digit is always shown, even for channel 0.
  const int channels[][3] = {{0, 0, 0}, {0, 0, 5}, {0, 7, 5}, {1, 2, 6}, {1, 0, 0}, {0, 1, 0}};
  for (const auto& d : channels) {
    for (const char band : {'X', 'Y'}) {
      ICPClass::TacanField(d, band, mine);
      char digits[16];
      if (d[0] != 0) {
        std::snprintf(digits, sizeof digits, "%d%d%d", d[0], d[1], d[2]);
      } else if (d[1] != 0) {
        std::snprintf(digits, sizeof digits, " %d%d", d[1], d[2]);
      } else {
        std::snprintf(digits, sizeof digits, "  %d", d[2]);
      }
      std::snprintf(theirs, sizeof theirs, "T%s%c", digits, band);
      EXPECT_STREQ(mine, theirs) << d[0] << d[1] << d[2];
    }
  }
}

// While the HUD repeats the fault list, every refresh writes the fault page into the fault-list
// rows: "NO FAULTS", or "FAULT" once a subsystem has failed; on the DED rows or off it does not.
TEST_F(ICPTest, TheRefreshWritesTheFaultPageOnlyWhileTheHudRepeatsTheFaultList) {
  // The healthy pass has to come first, because the fault set in the second pass is not taken
  // back.
  for (const bool failed : {false, true}) {
    if (failed) aircraft->mFaults->SetFault(SimFaults::fcr, 1, 1, 0);
    for (const int dedSwitch : {HudClass::kDedData, HudClass::kDedOff, HudClass::kDedPfl}) {
      SCOPED_TRACE(std::to_string(dedSwitch) + (failed ? " failed" : ""));
      // A new panel for each switch position starts with its own fault-list rows, so text written
      // for one position cannot be mistaken for the next one's.
      I icp = Made();
      hud->SetDEDSwitch(dedSwitch);
      icp.Exec();
      const std::string top = icp.pflRows[0];
      const bool shown = top.find(failed ? "FAULT" : "NO FAULTS") != std::string::npos;
      EXPECT_EQ(shown, dedSwitch == HudClass::kDedPfl) << top;
      // NO FAULTS contains the word FAULT, so after a failure the check above would accept either
      // text. This one requires NO FAULTS to appear only when the page is shown and nothing has
      // failed.
      EXPECT_EQ(top.find("NO FAULTS") != std::string::npos, shown && !failed) << top;
    }
  }
}

}  // namespace
}  // namespace avionicstest

/*
 * Checks the 124-byte rules record, the file of four such records, and the ATC timings that an ini
 * file supplies. A RulesClass reads atc.ini when it is constructed, so tests write that file
 * before creating the objects they look at. LoadRules and SaveRules work on the global gRules,
 * which keeps its contents from one test to the next; tests therefore fill it before relying on
 * it.
 */
#include "app/Rules.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "OptionsTestSupport.h"
#include "app/ConfigVars.h"
#include "app/ProgramState.h"
#include "platform/ByteFields.h"

namespace {

// One record written by hand, field by field.
std::vector<uint8_t> HandRecord() {
  std::vector<uint8_t> bytes(124, 0);
  // Stores the lowest byte first by shifting, so the expected layout is fixed here and does not
  // depend on the machine or on the code under test.
  const auto put32 = [&](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(v >> (8 * i));
  };
  std::memcpy(bytes.data(), "secret", 6);
  put32(20, 8);
  put32(24, 0x40400000);  // 3.0f
  put32(28, 0x0ff);
  put32(32, 1);
  put32(36, 2);
  put32(40, 3);
  put32(44, 1);
  put32(48, 2);
  put32(52, 1);
  put32(56, 60000);
  put32(60, 120000);
  put32(64, 5000);
  put32(68, 6000);
  // Together these two bytes form the 16-bit value 0x0120, low byte first. The theater text
  // follows directly at the odd-looking offset 74 and takes 30 bytes, up to 104.
  bytes[72] = 0x20;
  bytes[73] = 0x01;
  std::memcpy(bytes.data() + 74, "Balkans", 7);
  put32(104, 0x41200000);  // 10.0f
  put32(108, 16);
  bytes[112] = 1;
  put32(116, 30);
  bytes[120] = 1;
  bytes[121] = 0;
  return bytes;
}

class RulesTest : public OptionsFolderTest {
 protected:
  void WriteAtc(const std::string& text) const { WriteFile(data / "Campaign/Save/atc.ini", text); }
  // The parameter is a reference to an array of exactly kRuleSetCount sets, so passing a shorter
  // one does not compile. Each set starts at a multiple of 124, and four of them fill the 496
  // bytes.
  std::vector<uint8_t> RulesFile(const RulesClass (&sets)[kRuleSetCount]) const {
    std::vector<uint8_t> bytes(496);
    for (int i = 0; i < kRuleSetCount; ++i) sets[i].Encode(bytes.data() + i * 124);
    return bytes;
  }
};

TEST_F(RulesTest, RecordDecodesAndEncodesFieldByField) {
  RulesClass rules;
  EXPECT_EQ(platform::FieldsSize(rules), 124u);
  const std::vector<uint8_t> bytes = HandRecord();
  rules.Decode(bytes.data());
  EXPECT_STREQ(rules.Password, "secret");
  EXPECT_EQ(rules.MaxPlayers, 8);
  EXPECT_FLOAT_EQ(rules.MaxObjectScale, 3.0f);
  EXPECT_EQ(rules.SimFlags, 0xffu);
  EXPECT_EQ(rules.MinFlightModel, 1);
  EXPECT_EQ(rules.MinWeaponEffects, 2);
  EXPECT_EQ(rules.MinAvionics, 3);
  EXPECT_EQ(rules.MinSimulation, 1);
  EXPECT_EQ(rules.MaxLandingTaxi, 2);
  EXPECT_EQ(rules.MinPadlock, 1);
  EXPECT_EQ(rules.BumpTimer, 60000);
  EXPECT_EQ(rules.AiPullTime, 120000);
  EXPECT_EQ(rules.AiPatience, 5000);
  EXPECT_EQ(rules.AtcPatience, 6000);
  EXPECT_EQ(rules.GeneralFlags, 0x120);
  EXPECT_STREQ(rules.Theater, "Balkans");
  EXPECT_FLOAT_EQ(rules.TimeCompressionStopPoint, 10.0f);
  EXPECT_EQ(rules.MaxTimeAcceleration, 16);
  EXPECT_EQ(rules.StartRestricted, 1);
  EXPECT_EQ(rules.StartTime, 30);
  EXPECT_EQ(rules.ServerMode, 1);
  EXPECT_EQ(rules.GameSwitch, 0);
  // The buffer starts as 0xee while the gaps in the hand-made record, such as bytes 113 to 115,
  // are zero. The comparison thus also shows that Encode clears the gaps and does not leave old
  // memory in them.
  std::vector<uint8_t> again(124, 0xee);
  rules.Encode(again.data());
  EXPECT_EQ(again, bytes);
}

TEST_F(RulesTest, DefaultsTakeTheProgramsValuesAndTheAtcFile) {
  // AIPatience is commented out and ATCPatience sits in the wrong section, so both fall back to
  // their defaults of 120 and 180 seconds. The bump and pull times are in minutes and are
  // multiplied by 60000, the two patience values are in seconds and are multiplied by 1000.
  WriteAtc("[ATC]\nPlayerBumpTime=3\nAIPullTime = 4\n; AIPatience=1\n[Other]\nATCPatience=7\n");
  const uint8_t oldServer = Program().serverMode;
  // The constructor picks up the server mode, so it is changed just for that one line and put back
  // at once, before a check could end the test.
  Program().serverMode = 1;
  RulesClass rules;
  Program().serverMode = oldServer;
  EXPECT_STREQ(rules.Password, "");
  EXPECT_EQ(rules.MaxPlayers, 16);
  EXPECT_FLOAT_EQ(rules.MaxObjectScale, 5.0f);
  EXPECT_EQ(rules.SimFlags, 0x27fu);
  EXPECT_EQ(rules.MaxLandingTaxi, 3);
  EXPECT_EQ(rules.GeneralFlags, 0x21);
  EXPECT_EQ(rules.BumpTimer, 3 * 60000);
  EXPECT_EQ(rules.AiPullTime, 4 * 60000);
  EXPECT_EQ(rules.AiPatience, 120 * 1000);
  EXPECT_EQ(rules.AtcPatience, 180 * 1000);
  EXPECT_STREQ(rules.Theater, gGlobalSettings.curTheater);
  EXPECT_FLOAT_EQ(rules.TimeCompressionStopPoint, g_fMPTimeCompressionStopPoint);
  EXPECT_EQ(rules.MaxTimeAcceleration, g_nMaxSimTimeAcceleration);
  EXPECT_EQ(rules.StartRestricted, g_bMPStartRestricted ? 1 : 0);
  EXPECT_EQ(rules.StartTime, g_nMPStartTime);
  EXPECT_EQ(rules.ServerMode, 1);
  EXPECT_EQ(rules.GameSwitch, 1);
}

TEST_F(RulesTest, LoadingTakesFourSetsAndTheAtcTimesOfTheIniFile) {
  RulesClass sets[kRuleSetCount];
  for (int i = 0; i < kRuleSetCount; ++i) {
    sets[i].MaxPlayers = 2 + i;
    // Stored in the file to be overridden: after the load the timer has to come from atc.ini, 2
    // minutes or 120000 ms. The pull time is missing there and becomes the default 20 minutes.
    sets[i].BumpTimer = 1;
  }
  WriteConfig("ace.rul", RulesFile(sets));
  WriteAtc("[atc]\nplayerbumptime=2\n");
  ASSERT_EQ(LoadRules("ace"), 1);
  for (int i = 0; i < kRuleSetCount; ++i) {
    EXPECT_EQ(gRules[i].MaxPlayers, 2 + i);
    EXPECT_EQ(gRules[i].BumpTimer, 120000);
    EXPECT_EQ(gRules[i].AiPullTime, 20 * 60000);
  }
  // A second load with a changed ini file shows that the timings are read anew each time and not
  // kept from the first load.
  WriteAtc("[ATC]\nPlayerBumpTime=5\n");
  ASSERT_EQ(LoadRules("ace"), 1);
  EXPECT_EQ(gRules[3].BumpTimer, 300000);
}

TEST_F(RulesTest, AtcTimesOutsideTheirRangeAreRefusedByName) {
  struct Case {
    const char* value;
    int32_t bumpTimer;
  };
  // The limit comes from converting minutes to milliseconds in 32 bits: 35791 * 60000 = 2147460000
  // fits below 2147483647, while 35792 * 60000 = 2147520000 does not. Refused values leave the
  // default of 10 minutes.
  const Case cases[] = {
      {"35791", 35791 * 60000},  // the most minutes whose milliseconds fit
      {"35792", 10 * 60000},
      {"4294967297", 10 * 60000},  // wraps to 1 when read as 32 bits
      {"99999999999999999999999", 10 * 60000},
      {"-1", 10 * 60000},
      {"0", 0},
  };
  for (const Case& c : cases) {
    WriteAtc(std::string("[ATC]\nPlayerBumpTime=") + c.value + "\nAIPatience=3000000\n");
    const LogCapture log;
    RulesClass rules;
    EXPECT_EQ(rules.BumpTimer, c.bumpTimer) << c.value;
    EXPECT_EQ(rules.AiPatience, 120 * 1000) << c.value;
    const std::string text = log.Text();
    EXPECT_NE(text.find("atc.ini: [ATC] AIPatience = 3000000 lies outside 0 to 2147483"), std::string::npos) << text;
    // PlayerBumpTime may be named in the log just when it was refused. The default timer stands in
    // for that condition, which works as long as no accepted row in the table is itself 10
    // minutes.
    EXPECT_EQ(text.find("PlayerBumpTime") != std::string::npos, c.bumpTimer == 10 * 60000) << c.value << "\n" << text;
  }
}

TEST_F(RulesTest, FilesOfAnotherLengthChangeNothing) {
  // A marker value that tells whether a refused file has touched the sets already in memory.
  for (int i = 0; i < kRuleSetCount; ++i) gRules[i].MaxPlayers = 11;
  RulesClass sets[kRuleSetCount];
  const std::vector<uint8_t> whole = RulesFile(sets);
  // Whole numbers of records are refused as well, 372 being three sets and 620 five, along with
  // one byte too few and one too many.
  for (size_t size : {0u, 124u, 372u, 495u, 497u, 620u}) {
    std::vector<uint8_t> bytes = whole;
    bytes.resize(size, 0);
    WriteConfig("ace.rul", bytes);
    debug.clear();
    const LogCapture log;
    EXPECT_EQ(LoadRules("ace"), 0) << size;
    EXPECT_EQ(debug, "ace's rules are in old file format\n") << size;
    EXPECT_EQ(gRules[2].MaxPlayers, 11) << size;
    EXPECT_EQ(log.Count("/config/ace.rul: " + std::to_string(size) + " bytes where the 4 rule sets take 496"), 1)
        << log.Text();
  }
}

TEST_F(RulesTest, LimitsOutsideTheLevelsTheyLimitAreNamedAndHeld) {
  RulesClass sets[kRuleSetCount];
  sets[2].MinAvionics = 9;
  sets[3].MaxLandingTaxi = 0;
  WriteConfig("ace.rul", RulesFile(sets));
  const LogCapture log;
  // Limits out of range do not fail the load. Each is moved to the bound it crossed, 9 to 3 and 0
  // to 1, and the message gives the index of the set, counted from zero.
  ASSERT_EQ(LoadRules("ace"), 1);
  EXPECT_EQ(log.Count("/config/ace.rul, rule set 2: the lowest avionics level is 9 (expected 0 to 3); 3 is used"), 1)
      << log.Text();
  EXPECT_EQ(log.Count("ace.rul, rule set 3: the highest landing and taxi level is 0 (expected 1 to 3); 1 is used"), 1)
      << log.Text();
  EXPECT_EQ(gRules[2].MinAvionics, 3);
  EXPECT_EQ(gRules[3].MaxLandingTaxi, 1);
  // Two bad limits give two warnings, so the untouched sets have to pass without one.
  EXPECT_EQ(log.Count("warn"), 2) << log.Text();
}

// An atc.ini that is there but damaged is named once with what it lacks; the defaults stand in.
TEST_F(RulesTest, ADamagedAtcFileIsNamedOnce) {
  const struct {
    const char* text;
    const char* told;
  } cases[] = {
      {"", "atc.ini: the file is empty"},
      {"[ATC]\nPlayerBumpTime=10\nAIPullTime=20\nAIPatience=1", "no ATCPatience in section [ATC]; the last line"},
      {"[ATC]\nPlayerBumpTime=1x\nAIPullTime=20\nAIPatience=120\nATCPatience=180\n",
       "atc.ini: PlayerBumpTime is \"1x\", not a whole number; the default timings stand for what it lacks"},
  };
  for (const auto& c : cases) {
    WriteAtc(c.text);
    const LogCapture log("atc");
    // Both objects read the same damaged file, yet one message is allowed. The next case has other
    // contents and must be named again, so the silence may not last for the whole run.
    const RulesClass first, second;
    EXPECT_EQ(log.Count(c.told), 1) << log.Text();
    EXPECT_EQ(second.AiPullTime, 20 * 60000);
  }
  WriteAtc("[ATC]\nPlayerBumpTime=10\nAIPullTime=20\nAIPatience=120\nATCPatience=180\n");
  const LogCapture log("atc");
  const RulesClass rules;
  EXPECT_EQ(log.Count("warn"), 0) << log.Text();
}

TEST_F(RulesTest, TheDefaultFileStandsInForAMissingOne) {
  RulesClass sets[kRuleSetCount];
  sets[0].MaxPlayers = 5;
  WriteConfig("default.rul", RulesFile(sets));
  debug.clear();
  // The missing file is reported even though the default file makes the load succeed, so a result
  // of 1 does not mean that the pilot's own file was read.
  EXPECT_EQ(LoadRules("nobody"), 1);
  EXPECT_EQ(gRules[0].MaxPlayers, 5);
  EXPECT_EQ(debug, "Couldn't open nobody rules file\n");
  std::filesystem::remove(data / "config/default.rul");
  debug.clear();
  EXPECT_EQ(LoadRules("nobody"), 0);
  EXPECT_EQ(debug, "Couldn't open nobody rules file\nCouldn't open default rules\n");
}

TEST_F(RulesTest, SavingWritesTheFourSetsForTheOwnerOnly) {
  for (int i = 0; i < kRuleSetCount; ++i) {
    gRules[i].SetDefaults();
    gRules[i].SetPassword(("pw" + std::to_string(i)).c_str());
  }
  ASSERT_EQ(SaveRules("ace"), 1);
  const std::vector<uint8_t> bytes = ReadConfig("ace.rul");
  ASSERT_EQ(bytes.size(), 496u);
  // The password opens the record, so set 3 has it at 3 * 124 = 372.
  EXPECT_EQ(TextAt(bytes, 3 * 124), "pw3");
  struct stat info {};
  ASSERT_EQ(::stat((data / "config/ace.rul").c_str(), &info), 0);
  // The file holds passwords in plain bytes, so its mode gives read and write to the owner and
  // nothing to others.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  // Changed in memory after the save, so that pw1 can come back only from the file.
  gRules[1].SetPassword("x");
  ASSERT_EQ(LoadRules("ace"), 1);
  EXPECT_STREQ(gRules[1].Password, "pw1");

  std::filesystem::remove_all(data / "config");
  debug.clear();
  EXPECT_EQ(SaveRules("ace"), 0);
  EXPECT_EQ(debug, "Couldn't save rules");
}

TEST_F(RulesTest, TextsHaveTheirLimits) {
  RulesClass rules;
  EXPECT_EQ(rules.SetPassword(std::string(19, 'p').c_str()), 1);
  // Nineteen characters and the terminator fill the 20 bytes, so a text of 20 is refused whole,
  // not shortened, and the earlier password stays. The theater works the same way with 29
  // characters in 30 bytes.
  EXPECT_EQ(rules.SetPassword(std::string(20, 'q').c_str()), 0);
  EXPECT_EQ(std::string(rules.Password), std::string(19, 'p'));
  EXPECT_EQ(rules.SetTheater(std::string(29, 't').c_str()), 1);
  EXPECT_EQ(rules.SetTheater(std::string(30, 'u').c_str()), 0);
  char theater[RulesClass::kTheaterSize];
  EXPECT_EQ(rules.GetTheater(theater), 1);
  EXPECT_EQ(std::string(theater), std::string(29, 't'));

  std::vector<uint8_t> bytes = HandRecord();
  // Fields filled to the last byte carry no terminator; Decode has to give up the last character
  // for one.
  std::fill(bytes.begin(), bytes.begin() + 20, 'z');
  std::fill(bytes.begin() + 74, bytes.begin() + 104, 'y');
  rules.Decode(bytes.data());
  EXPECT_EQ(std::string(rules.Password), std::string(19, 'z'));
  EXPECT_EQ(std::string(rules.Theater), std::string(29, 'y'));
}

TEST_F(RulesTest, CopyFromTakesEveryByte) {
  RulesClass source;
  source.Decode(HandRecord().data());
  RulesClass copy;
  copy.CopyFrom(&source);
  EXPECT_TRUE(copy == source);
  // A null source is ignored and leaves the copy as it was.
  copy.CopyFrom(nullptr);
  EXPECT_TRUE(copy == source);
}

TEST_F(RulesTest, FreePlayerSlotsCountsTheGamesSessions) {
  // With no function set to count the sessions there are no free slots, whatever the rules allow.
  // This check needs to come before one is set.
  EXPECT_EQ(FreePlayerSlots(), 0);
  gCurrentRules.MaxPlayers = 16;
  SetPlayerGameSessionCount([] { return 5; });
  EXPECT_EQ(FreePlayerSlots(), 11);
  // A negative count means no slots, not 16 + 1 = 17.
  SetPlayerGameSessionCount([] { return -1; });
  EXPECT_EQ(FreePlayerSlots(), 0);
  // The function is global, so it is taken out again for the tests that follow.
  SetPlayerGameSessionCount(nullptr);
}

}  // namespace

/*
 * Exercises a pilot's logbook record: the byte scrambling of its file, loading and saving, the
 * limits of its setters, and the scoring of missions, campaigns and dogfights. The fixture points
 * the data folder at a temporary one, so LoadData and SaveData work on config/<callsign>.lbk
 * there. A Python script writes and descrambles such files on its own, so the file format is not
 * merely checked against the code that produces it. Scoring tests install a scoring source, pass a
 * result to the record, then read its fields and the global gLogbookAwards. That global outlives a
 * test, so tests that call UpdateRank or FinishCampaign directly set it to zero first.
 */
#include "ui/screens/data/LogBookData.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "DebugCapture.h"
#include "ExternalTool.h"
#include "RunProgram.h"
#include "TempFolder.h"
#include "app/CommandLine.h"
#include "app/ConfigVars.h"
#include "app/FileScrambler.h"
#include "app/GlobalSettings.h"

namespace {

// Called in two ways: with a layout size, a Check value and a target to write a logbook, or with
// "descramble", a source and a target to turn a saved one back into clear bytes.
const std::string kScript = std::string(CALIX_TEST_SOURCE) + "/make_logbook.py";

// Gives each test an empty config folder and a known last pilot, Joe Pilot with the callsign
// Viper. That is also the pilot a new LogBookData describes, so an unnamed record in these tests
// saves to Viper.lbk.
class LogbookFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    gFolders.data = folder_.Path();
    std::filesystem::create_directories(folder_ / "config");
    // A pilot named on the command line takes precedence over the settings' last pilot in
    // LoadLastPilot, so a leftover name would change which logbook is loaded.
    gCommandLineUserName.clear();
    LastPilot("Joe Pilot", "Viper");
  }
  void TearDown() override {
    gFolders = ProgramFolders{};
    gCommandLineUserName.clear();
    // Scoring source and court-martial switch are global. Tests that change them rely on this
    // reset, which also runs after a failed assertion.
    SetLogbookScoringSource(nullptr);
    g_bDisableCrashEjectCourtMartials = true;
  }
  // The settings' last pilot, so that saves leave the settings alone.
  static void LastPilot(const char* name, const char* callsign) {
    // The fields are zeroed in full first because the copies below leave out the terminator. Both
    // texts must therefore be shorter than their fields.
    std::memset(gGlobalSettings.PilotName, 0, sizeof gGlobalSettings.PilotName);
    std::memset(gGlobalSettings.PilotCallsign, 0, sizeof gGlobalSettings.PilotCallsign);
    std::memcpy(gGlobalSettings.PilotName, name, std::strlen(name));
    std::memcpy(gGlobalSettings.PilotCallsign, callsign, std::strlen(callsign));
  }
  std::string File(const std::string& callsign) const { return folder_ / ("config/" + callsign + ".lbk"); }
  // The arguments go into the command line as they are, so callers put file names in single quotes
  // themselves.
  void Python(const std::string& arguments) const {
    testsupport::RunTool("/usr/bin/python3 '" + kScript + "' " + arguments);
  }

  TempFolder folder_;
};

// Checks a sample of a new pilot's fields. It is used after a failed load and after a deletion,
// where the record must have gone back to the defaults instead of keeping its former contents.
void ExpectDefaults(const LogBookData& book) {
  EXPECT_STREQ(book.Callsign, "Viper");
  EXPECT_STREQ(book.OptionsFile, "Default");
  EXPECT_EQ(book.TotalScore, 0);
  EXPECT_EQ(book.PictureID, 60000);
  EXPECT_EQ(book.PatchID, 70050);
  EXPECT_FLOAT_EQ(book.AceFactor, 1.0f);
}

}  // namespace

TEST(FileScrambler, DescramblingGivesBackEveryLengthInBothLayers) {
  for (const uint8_t mode : {kScrambleDoubleLayer, kScrambleOldLogbook, uint8_t{7}}) {
    for (long length = 1; length <= 120; ++length) {
      std::vector<uint8_t> clear(static_cast<size_t>(length));
      // The step of 37 is odd, so no value repeats within 256 bytes and a swapped or shifted byte
      // shows up. The bytes start 11, 48, 85, and index 7 gives 270, stored as 14.
      for (size_t i = 0; i < clear.size(); ++i) clear[i] = static_cast<uint8_t>(i * 37 + 11);
      std::vector<uint8_t> bytes = clear;
      EncryptBuffer(mode, bytes.data(), length);
      // Buffers of up to 4 bytes need only survive the round trip; longer ones must also look
      // different once scrambled.
      if (length > 4) {
        EXPECT_NE(bytes, clear) << int(mode) << " " << length;
      }
      DecryptBuffer(mode, bytes.data(), length);
      EXPECT_EQ(bytes, clear) << int(mode) << " " << length;
    }
  }
}

// The two buffers differ in their last byte alone. Their first 63 scrambled bytes must agree, so
// no earlier output byte may depend on the last input byte.
TEST(FileScrambler, LastByteChangesOnlyTheLastByteAndEmptyInputIsLeft) {
  std::vector<uint8_t> a(64, 0x41), b = a;
  b.back() = 0x42;
  EncryptBuffer(kScrambleDoubleLayer, a.data(), 64);
  EncryptBuffer(kScrambleDoubleLayer, b.data(), 64);
  EXPECT_TRUE(std::equal(a.begin(), a.end() - 1, b.begin()));
  EXPECT_NE(a.back(), b.back());
  uint8_t one = 5;
  // A length of zero, a negative length and a null buffer must each return without touching
  // memory.
  EncryptBuffer(kScrambleDoubleLayer, &one, 0);
  DecryptBuffer(kScrambleDoubleLayer, &one, -1);
  EncryptBuffer(kScrambleDoubleLayer, nullptr, 10);
  EXPECT_EQ(one, 5);
}

TEST_F(LogbookFiles, BothLayoutsWrittenByAnOutsideScriptLoadToTheirFields) {
  for (const int layout : {376, 372}) {
    SCOPED_TRACE(layout);
    // The second argument is the Check value stored in the record; 0 is the one a valid file
    // carries.
    Python(std::to_string(layout) + " 0 '" + File("Raven") + "'");
    LogBookData book;
    ASSERT_EQ(book.LoadData("Raven"), 1);
    // These are exactly 20 characters, the longest name that SetName accepts too.
    EXPECT_STREQ(book.Name, "Wilhelmina Harringto");  // ended within its field
    EXPECT_STREQ(book.Callsign, "Raven");
    EXPECT_EQ(book.CheckPassword("abc"), 1);
    EXPECT_EQ(book.CheckPassword(""), 0);
    EXPECT_STREQ(book.Commissioned, "03/14/26");
    EXPECT_FLOAT_EQ(book.FlightHours, 12.5f);
    EXPECT_FLOAT_EQ(book.AceFactor, 1.25f);
    EXPECT_EQ(book.Rank, 3);
    EXPECT_EQ(book.DogfightMatchesWon, 7);
    EXPECT_EQ(book.DogfightKilledByHumans, 4);
    // The 372-byte layout brings no value for this field, so it loads as 0; the other fields
    // checked here read the same from both layouts.
    EXPECT_EQ(book.MissionsAtLastCampaign, layout == 376 ? 6 : 0);
    EXPECT_EQ(book.CampaignsWon, 2);
    EXPECT_EQ(book.Missions, 44);
    EXPECT_EQ(book.TotalScore, 2400);
    EXPECT_EQ(book.TotalMissionRating, 150);
    EXPECT_EQ(book.ConsecutiveMissions, 8);
    EXPECT_EQ(book.GroundKills, 61);
    EXPECT_EQ(book.FriendlyKillPenalties, 1);
    EXPECT_EQ(book.Medals[3], 3);
    // A picture file and a picture ID exclude each other: the named file comes with ID 0, while
    // the patch below has an ID.
    EXPECT_EQ(book.PictureID, 0);
    EXPECT_STREQ(book.PictureFile, "raven_face");
    EXPECT_EQ(book.PatchID, 70070);
    EXPECT_STREQ(book.Personal, "Flies low.");
    EXPECT_STREQ(book.Squadron, "Black Knights");
    EXPECT_EQ(book.Voice, 4);
    EXPECT_EQ(book.Check, 0);
  }
}

// A load that fails must do three things: return 0, write its reason to the debug output, and
// leave the record with a new pilot's defaults.
TEST_F(LogbookFiles, BadFilesGiveTheDefaultsAndSayWhy) {
  struct Case {
    const char* name;
    const char* callsign;
    std::vector<uint8_t> bytes;  // empty: written by the script with Check 1; none for the missing file
    bool write;
    int result;
    const char* said;
  };
  // 375 and 377 bytes lie one to either side of the 376-byte layout, so the size has to match
  // exactly. A file that exists but is empty is reported as an old format, not as missing.
  const Case cases[] = {
      {"missing", "Nobody", {}, false, 0, "Couldn't open Nobody's logbook."},
      {"375 bytes", "Short", std::vector<uint8_t>(375, 1), true, 0, "Short's logbook is old file format."},
      {"377 bytes", "Long", std::vector<uint8_t>(377, 1), true, 0, "Long's logbook is old file format."},
      {"empty", "Empty", std::vector<uint8_t>{}, true, 0, "Empty's logbook is old file format."},
      {"bad check", "Checked", {}, true, 0, "Failed checksum"},
      {"path in the callsign", "../Raven", {}, false, 0, "Couldn't open ../Raven's logbook."},
  };
  Python("376 0 '" + File("Raven") + "'");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.write && std::string(c.name) == "bad check") {
      // This file has the right size and descrambles properly, but its Check is 1, so it gets past
      // the size test and fails at the checksum.
      Python("376 1 '" + File(c.callsign) + "'");
    } else if (c.write) {
      testsupport::WriteBytes(File(c.callsign), c.bytes);
    }
    LogBookData book;
    // The changed squadron makes the reset visible: without it, a load that left the record
    // untouched would look the same as one that restored the defaults.
    book.SetSquadron("Changed");
    DebugCapture debug;
    EXPECT_EQ(book.LoadData(c.callsign), c.result);
    EXPECT_NE(debug.Text().find(c.said), std::string::npos) << debug.Text();
    if (std::string(c.name) == "bad check") {
      EXPECT_NE(debug.Text().find("Checked.lbk"), std::string::npos);
    }
    ExpectDefaults(book);
    EXPECT_STREQ(book.Squadron, "");
  }
}

// The callsign is never set, so the default Viper names the file. The script then descrambles that
// file and the test reads single fields at fixed offsets.
TEST_F(LogbookFiles, SavedFileIsTheScrambledRecordAndLoadsBack) {
  LogBookData book;
  book.SetName("Joe Pilot");
  book.SetSquadron("Red Flag");
  book.SetPassword("xyz");
  book.TotalScore = 777;
  book.Medals[2] = 4;
  ASSERT_EQ(book.SaveData(), 1);
  EXPECT_EQ(book.CheckPassword("xyz"), 1);  // the record stays readable after the save
  ASSERT_EQ(std::filesystem::file_size(File("Viper")), 376u);

  // The offsets are part of the file format: the name at 0, the password at 34, the total score at
  // 112, Medals[2] at 146 and the squadron at 350. A field moved in the record would break
  // logbooks already saved.
  Python("descramble '" + File("Viper") + "' '" + (folder_ / "clear.bin") + "'");
  const std::vector<uint8_t> clear = testsupport::ReadBytes(folder_ / "clear.bin");
  ASSERT_EQ(clear.size(), 376u);
  EXPECT_STREQ(reinterpret_cast<const char*>(&clear[0]), "Joe Pilot");
  EXPECT_STREQ(reinterpret_cast<const char*>(&clear[350]), "Red Flag");
  int32_t score = 0;
  std::memcpy(&score, &clear[112], 4);
  EXPECT_EQ(score, 777);
  EXPECT_EQ(clear[146], 4);
  // The password has a hiding step of its own beneath the file's scrambling, so even the
  // descrambled record does not show its text.
  EXPECT_NE(std::string(reinterpret_cast<const char*>(&clear[34]), 3), "xyz");  // the password stays hidden

  LogBookData loaded;
  ASSERT_EQ(loaded.LoadData("Viper"), 1);
  EXPECT_EQ(loaded.CheckPassword("xyz"), 1);
  EXPECT_EQ(loaded.TotalScore, 777);
  EXPECT_STREQ(loaded.Squadron, "Red Flag");
}

TEST_F(LogbookFiles, CallsignsThatAreNoPlainNameNeverNameAFile) {
  for (const char* callsign : {"..", "a/b", "x\\y", "ab", "a:b", ""}) {
    LogBookData book;
    // Writes to the field directly, past SetCallsign, so that it is SaveData that has to refuse
    // the callsign.
    std::strcpy(book.Callsign, callsign);
    EXPECT_EQ(book.SaveData(), 0) << callsign;
  }
  // The refusal must come before any file is created, not after a failed write.
  EXPECT_TRUE(std::filesystem::is_empty(folder_ / "config"));
}

// Without a Falcon.lbk, LoadLastPilot reads the last pilot's logbook, puts the new callsign in and
// saves it under that name. The score of 321 shows that the career came along.
TEST_F(LogbookFiles, CommandLinePilotStartsAsACopyOfTheLastPilot) {
  LogBookData last;
  last.SetName("Joe Pilot");
  last.TotalScore = 321;
  ASSERT_EQ(last.SaveData(), 1);
  gCommandLineUserName = "Falcon";
  LogBookData ui;
  EXPECT_EQ(ui.LoadLastPilot(), 1);
  EXPECT_STREQ(ui.Callsign, "Falcon");
  EXPECT_EQ(ui.TotalScore, 321);
  EXPECT_TRUE(gLogbookScreenFlags & kLogbookPilotListChanged);
  // A second record loads Falcon from disk, which proves that the copy was saved and not just held
  // in memory.
  LogBookData falcon;
  ASSERT_EQ(falcon.LoadData("Falcon"), 1);
  EXPECT_EQ(falcon.TotalScore, 321);

  // With the command line name gone, the settings' pilot counts again.
  gCommandLineUserName.clear();
  LastPilot("Joe Pilot", "Ghost");
  EXPECT_EQ(ui.LoadLastPilot(), 0);  // the settings' pilot has no logbook
  // With empty settings the load falls back on the default pilot Viper, whose file was saved
  // above. It has to go first, or this load would succeed.
  std::filesystem::remove(File("Viper"));
  LastPilot("", "");
  EXPECT_EQ(ui.LoadLastPilot(), 0);  // the defaults' pilot has none either
  ExpectDefaults(ui);
}

TEST_F(LogbookFiles, DeletePilotFilesRemovesEveryFileOfTheCallsign) {
  for (const char* extension : {".rul", ".pop", ".pop2", ".lbk", ".plc"}) {
    testsupport::WriteText(folder_ / (std::string("config/Raven") + extension), "x");
  }
  testsupport::WriteText(folder_ / "config/Other.lbk", "x");
  LogBookData book;
  book.SetCallsign("Raven");
  book.DeletePilotFiles();
  EXPECT_TRUE(std::filesystem::exists(folder_ / "config/Other.lbk"));
  // Counting the folder's entries checks all five Raven files at once: only Other.lbk may remain.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_ / "config"), {}), 1);
  ExpectDefaults(book);
}

// A record without a password accepts just the empty one. Ten characters are the most a password
// can have; an eleventh makes SetPassword return 0 and keep the old password.
TEST(LogbookRecord, PasswordAndSetterLimits) {
  LogBookData book;
  EXPECT_EQ(book.CheckPassword(""), 1);
  EXPECT_EQ(book.SetPassword("abc"), 1);
  EXPECT_EQ(book.CheckPassword(""), 0);
  EXPECT_EQ(book.CheckPassword("abc"), 1);
  EXPECT_EQ(book.SetPassword("abcdefghijk"), 0);
  EXPECT_EQ(book.CheckPassword("abc"), 1);
  EXPECT_EQ(book.SetPassword("abcdefghij"), 1);
  // Room for ten characters and the terminator, the longest password GetPassword can write.
  char clear[11];
  book.GetPassword(clear);
  EXPECT_STREQ(clear, "abcdefghij");

  // Pairs a setter with a function that returns the field it fills, so one loop can test six
  // setters at their exact limits.
  struct Limit {
    void (LogBookData::*set)(const char*);
    char* (*field)(LogBookData&);
    size_t most;
  };
  const Limit limits[] = {
      {&LogBookData::SetName, [](LogBookData& b) { return b.Name; }, 20},
      {&LogBookData::SetCallsign, [](LogBookData& b) { return b.Callsign; }, 12},
      {&LogBookData::SetCommissioned, [](LogBookData& b) { return b.Commissioned; }, 12},
      {&LogBookData::SetOptionsFile, [](LogBookData& b) { return b.OptionsFile; }, 12},
      {&LogBookData::SetPersonal, [](LogBookData& b) { return b.Personal; }, 120},
      {&LogBookData::SetSquadron, [](LogBookData& b) { return b.Squadron; }, 19},
  };
  for (const Limit& limit : limits) {
    LogBookData record;
    // The first text has exactly the allowed length, the second one character more. A text that is
    // too long is refused whole, not cut, so the field still holds the first one.
    const std::string fits(limit.most, 'k'), tooLong(limit.most + 1, 'z');
    (record.*limit.set)(fits.c_str());
    EXPECT_EQ(limit.field(record), fits);
    (record.*limit.set)(tooLong.c_str());
    EXPECT_EQ(limit.field(record), fits);
    EXPECT_EQ(record.Voice, 0);
  }
  // A name of 33 characters is not stored, yet the call still takes the picture ID from 60000 to
  // 0.
  book.SetPictureFile(std::string(33, 'p').c_str());
  EXPECT_EQ(book.PictureID, 0);
  EXPECT_STREQ(book.PictureFile, "");
  book.SetPictureFile("me");
  // Setting an ID clears the file name, just as setting a file name clears the ID, so the record
  // never shows two sources for one picture.
  book.SetPictureID(60003);
  EXPECT_STREQ(book.PictureFile, "");
  EXPECT_EQ(book.PictureID, 60003);
  book.SetPatchFile("sq");
  EXPECT_EQ(book.PatchID, 0);
  EXPECT_STREQ(book.PatchFile, "sq");
}

TEST(LogbookRecord, NewPilotDefaults) {
  LogBookData book;
  ExpectDefaults(book);
  EXPECT_STREQ(book.Name, "Joe Pilot");
  // The date depends on the day of the run, so only its form is checked: eight characters with a
  // slash at index 2.
  EXPECT_EQ(std::strlen(book.Commissioned), 8u);
  EXPECT_EQ(book.Commissioned[2], '/');
  EXPECT_STREQ(book.RankAndName(), "Joe Pilot");  // no string table yet
  book.Rank = 9;
  EXPECT_STREQ(book.RankAndName(), "Joe Pilot");
}

namespace {
// A scoring source is a plain function that returns the settings by value. Full realism and a
// balance of 2 throughout are the basis for the numbers in the penalty and medal cases.
LogbookScoring FullRealism() {
  LogbookScoring s;
  s.realism = 1.0f;
  for (int32_t& b : s.balance) b = 2;
  return s;
}
LogbookScoring SomeRealism() {
  LogbookScoring s = FullRealism();
  s.realism = 0.6f;
  return s;
}
}  // namespace

// Friendly kills cost more the more penalties the pilot already has: 100 points for the first and
// 200 for the second. The third takes the whole score and the rank if a human was killed, and
// otherwise counts like the second.
TEST_F(LogbookFiles, PenaltiesOfACampaignMission) {
  // Crashes and ejections are penalised only while this switch is off; the end of the test turns
  // it on and expects no penalty award.
  g_bDisableCrashEjectCourtMartials = false;
  SetLogbookScoringSource(FullRealism);
  struct Case {
    const char* name;
    uint16_t flags;
    uint16_t friendlyKills;
    int16_t penaltiesBefore;
    int32_t scoreBefore;
    int32_t score;
    uint32_t awards;
    int32_t rank;
  };
  using R = LogbookMissionResult;
  // The scores leave out the 5 points lost with the package pilot: the clean mission goes from 100
  // to 105 and ends at 100. In the awards, 0x80 accompanies every penalty, 0x800 stands for the
  // crash, 0x1000 for the ejection, and 0x100, 0x200 and 0x400 for the three grades of friendly
  // kills.
  const Case cases[] = {
      {"crash", R::kCrashed, 0, 0, 100, 75, 0x880, 0},
      {"ejection", R::kEjected, 0, 0, 100, 50, 0x1080, 0},
      {"both, never below 0", R::kCrashed | R::kEjected, 0, 0, 60, 0, 0x1880, 0},
      {"first friendly kill", 0, 1, 0, 400, 300, 0x180, 2},
      {"second friendly kill", R::kKilledFriendlyHuman, 1, 1, 400, 200, 0x280, 2},
      {"third, of a human", R::kKilledFriendlyHuman, 1, 2, 400, 0, 0x480, 0},
      {"third, not of a human", 0, 1, 2, 400, 200, 0x280, 2},
      {"clean mission, rating 3", R::kLanded, 0, 0, 100, 105, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogBookData book;
    book.TotalScore = c.scoreBefore;
    // Starts the pilot at the rank his score has earned, 2 for 400 points and 0 for 100, so no
    // promotion mixes into the expected awards.
    book.Rank = 2 * (c.scoreBefore > 300);
    book.FriendlyKillPenalties = c.penaltiesBefore;
    R r;
    r.flags = c.flags;
    r.friendlyKills = c.friendlyKills;
    r.rating = 3;
    r.packagePilotsLost = 1;  // no medal; 5 points off
    book.UpdateCampaignMission(r);
    EXPECT_EQ(book.TotalScore, c.score - 5);
    EXPECT_EQ(gLogbookAwards, c.awards);
    EXPECT_EQ(book.Rank, c.rank);
    EXPECT_EQ(book.Missions, 1);
    EXPECT_EQ(book.FriendlyKillPenalties, c.penaltiesBefore + c.friendlyKills);
  }
  g_bDisableCrashEjectCourtMartials = true;
  LogBookData lenient;
  LogbookMissionResult crash;
  crash.flags = LogbookMissionResult::kCrashed;
  crash.rating = 3;
  lenient.UpdateCampaignMission(crash);
  EXPECT_EQ(gLogbookAwards & kAwardPenalty, 0u);
}

TEST_F(LogbookFiles, MedalsOfACampaignMission) {
  struct Case {
    const char* name;
    LogbookScoringSource scoring;
    int32_t rating;
    int32_t airKills;
    int medal;  // -1: none
    uint32_t awards;
    int32_t bonus;
  };
  // Full realism, no counts, no hours: each feat is worth 3 x 15.83 x rating points; landing
  // and destroying the target with no one lost add 4 feats.
  const Case cases[] = {
      {"below every medal", FullRealism, 5, 16, -1, 0, 0},
      {"medal 3", FullRealism, 5, 17, 3, 0x11, 5},
      {"medal 2", FullRealism, 5, 22, 2, 0x9, 10},
      {"medal 1", FullRealism, 5, 29, 1, 0x5, 15},
      {"medal 0", FullRealism, 5, 37, 0, 0x3, 20},
      {"medal 0 needs a rating of 4", FullRealism, 3, 61, 1, 0x5, 15},
      {"realism 0.6 holds it to medal 3", SomeRealism, 5, 37, 3, 0x11, 5},
      {"rating below 3 earns none", FullRealism, 2, 200, -1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetLogbookScoringSource(c.scoring);
    LogBookData book;
    LogbookMissionResult r;
    r.flags = LogbookMissionResult::kTargetDestroyed | LogbookMissionResult::kLanded;
    r.rating = c.rating;
    r.airKills = c.airKills;
    book.UpdateCampaignMission(r);
    // The medal's bonus is taken off, so the check below sees whether the mission itself earned
    // points, even where no medal was given.
    const int32_t missionPoints = book.TotalScore - c.bonus;
    for (int m = 0; m < 6; ++m) EXPECT_EQ(book.Medals[m], m == c.medal ? 1 : 0) << m;
    // Points from a single good mission can also bring a promotion, which is not at issue here and
    // is masked out.
    EXPECT_EQ(gLogbookAwards & ~kAwardPromotion, c.awards);
    EXPECT_GT(missionPoints, 0);
    EXPECT_EQ(book.AirKills, c.airKills);
    EXPECT_EQ(book.ConsecutiveMissions, 1);
  }
}

TEST_F(LogbookFiles, HundredMissionsInARowAndWhatBreaksTheRun) {
  SetLogbookScoringSource(FullRealism);
  LogBookData book;
  LogbookMissionResult r;
  // A rating below 3 earns no medal for feats, so the medal for the run stands out by itself.
  r.rating = 1;
  for (int i = 0; i < 99; ++i) book.UpdateCampaignMission(r);
  EXPECT_EQ(book.ConsecutiveMissions, 99);
  book.UpdateCampaignMission(r);
  EXPECT_EQ(book.Medals[5], 1);
  EXPECT_EQ(gLogbookAwards & 0x41u, 0x41u);
  // The hundredth mission gives medal 5 and starts the count again at 0, so the next medal takes
  // another hundred missions.
  EXPECT_EQ(book.ConsecutiveMissions, 0);
  // Brings the run back to 1, so the 0 after the marked mission shows a run that was broken.
  book.UpdateCampaignMission(r);
  r.lossMark2 = 1;
  book.UpdateCampaignMission(r);
  EXPECT_EQ(book.ConsecutiveMissions, 0);
  EXPECT_EQ(book.LossMark2Count, 1);
  r = {};
  r.rating = 1;
  r.flags = LogbookMissionResult::kDoesNotCount;
  book.UpdateCampaignMission(r);
  // 99 + 1 + 1 + 1 = 102; the mission flagged as not counting leaves the total alone.
  EXPECT_EQ(book.Missions, 102);
}

// Points alone lead no further than rank 2. Rank 3 also needs a finished campaign, even a lost
// one, rank 4 a tie or better, and rank 5 a win: 3201 points with five ties and five losses stop
// at 4.
TEST_F(LogbookFiles, RanksOfACareer) {
  struct Case {
    int32_t score;
    int16_t won, tied, lost;
    int32_t rank;
  };
  const Case cases[] = {
      {150, 0, 0, 0, 0}, {151, 0, 0, 0, 1}, {301, 0, 0, 0, 2},  {801, 0, 0, 0, 2}, {801, 0, 0, 1, 3},
      {1601, 0, 1, 0, 4}, {1601, 0, 0, 1, 3}, {3201, 0, 5, 5, 4}, {3201, 1, 0, 0, 5},
  };
  for (const Case& c : cases) {
    LogBookData book;
    book.TotalScore = c.score;
    book.CampaignsWon = c.won;
    book.CampaignsTied = c.tied;
    book.CampaignsLost = c.lost;
    // UpdateRank sets the promotion bit but is not expected to clear an old one, so the case that
    // earns no rank needs a clean start.
    gLogbookAwards = 0;
    book.UpdateRank();
    EXPECT_EQ(book.Rank, c.rank) << c.score;
    EXPECT_EQ(gLogbookAwards, c.rank > 0 ? kAwardPromotion : 0u);
    book.TotalScore = 0;
    book.UpdateRank();
    EXPECT_EQ(book.Rank, c.rank);  // never drops
  }
}

TEST_F(LogbookFiles, CampaignEndsNeedFiveNewMissionsEach) {
  LogBookData book;
  book.Missions = 4;
  gLogbookAwards = 0;
  // Four missions since the mark at 0 are one too few. The refusal gives no score, award or saved
  // file, yet it moves the mark to 4.
  book.FinishCampaign(1);  // a new pilot before his fifth mission: refused
  EXPECT_EQ(book.CampaignsWon, 0);
  EXPECT_EQ(book.TotalScore, 0);
  EXPECT_EQ(book.MissionsAtLastCampaign, 4);
  EXPECT_EQ(gLogbookAwards, 0u);
  EXPECT_FALSE(std::filesystem::exists(File("Viper")));

  struct Case {
    int result;
    int16_t won, lost, tied;
    int32_t score;
  };
  // The sign of the result decides: above 0 is a win, 0 a tie and below 0 a loss, whatever the
  // size, as -3 shows. A win brings 20 points and medal 4, the others 10 points.
  const Case cases[] = {{1, 1, 0, 0, 20}, {0, 0, 0, 1, 10}, {-3, 0, 1, 0, 10}};
  for (const Case& c : cases) {
    LogBookData pilot;
    pilot.Missions = 5;
    gLogbookAwards = 0;
    pilot.FinishCampaign(c.result);
    EXPECT_EQ(pilot.CampaignsWon, c.won);
    EXPECT_EQ(pilot.CampaignsLost, c.lost);
    EXPECT_EQ(pilot.CampaignsTied, c.tied);
    EXPECT_EQ(pilot.TotalScore, c.score);
    EXPECT_EQ(pilot.Medals[4], c.result > 0 ? 1 : 0);
    EXPECT_EQ(gLogbookAwards, c.result > 0 ? 0x21u : 0u);
    EXPECT_EQ(pilot.MissionsAtLastCampaign, 5);
    // The first call set the mark to 5, so no missions lie between the two ends and the score must
    // not grow.
    pilot.FinishCampaign(c.result);  // no new missions since: refused
    EXPECT_EQ(pilot.TotalScore, c.score);
  }
  EXPECT_TRUE(std::filesystem::exists(File("Viper")));
}

TEST_F(LogbookFiles, DogfightResults) {
  struct Case {
    int result;
    bool humans;
    int16_t won, lost, wonHumans, lostHumans;
  };
  // Here too only the sign matters. A tie adds to none of the four counters, and the counters
  // against humans move only when the flag is set.
  const Case cases[] = {{1, false, 1, 0, 0, 0}, {2, true, 1, 0, 1, 0}, {-1, true, 0, 1, 0, 1}, {0, true, 0, 0, 0, 0}};
  for (const Case& c : cases) {
    LogBookData book;
    book.UpdateDogfight(c.result, 0.5f, c.humans, 3, -2, 1, 0);
    EXPECT_EQ(book.DogfightMatchesWon, c.won);
    EXPECT_EQ(book.DogfightMatchesLost, c.lost);
    EXPECT_EQ(book.DogfightMatchesWonVsHumans, c.wonHumans);
    EXPECT_EQ(book.DogfightMatchesLostVsHumans, c.lostHumans);
    EXPECT_EQ(book.DogfightKills, 3);
    // The -2 passed in must not lower the count, so a negative number adds nothing.
    EXPECT_EQ(book.DogfightKilled, 0);
    EXPECT_EQ(book.DogfightHumanKills, 1);
    EXPECT_FLOAT_EQ(book.FlightHours, 0.5f);
    // The human kill is already among the 3 dogfight kills, so the total does not count it again.
    EXPECT_EQ(book.TotalKills(), 3);
  }
  // UpdateDogfight saves the record by itself. Each case began with a new one, so the file holds
  // the last case's 3 kills and not 12 from all four.
  LogBookData saved;
  EXPECT_EQ(saved.LoadData("Viper"), 1);
  EXPECT_EQ(saved.DogfightKills, 3);
}

// Runs the data-making program and loads the logbook it produced. There is no fixture here, so the
// test sets and resets the global folders itself.
TEST(SampleLogbook, TheSamplePilotsLogbookLoads) {
  TempFolder folder;
  const ProgramRun made = RunProgram(CALIX_MKDATA, "'" + folder.Path() + "/data'", folder.Path());
  // Stops before gFolders is changed, so a failed run leaves the global as it was.
  ASSERT_EQ(made.exitCode, 0) << made.errors;
  gFolders.data = folder.Path() + "/data";
  LogBookData book;
  DebugCapture debug;
  EXPECT_EQ(book.LoadData("Viper"), 1) << debug.Text();
  EXPECT_STREQ(book.Name, "Joe Pilot");
  EXPECT_STREQ(book.Callsign, "Viper");
  EXPECT_STREQ(book.Commissioned, "01/01/26");
  EXPECT_EQ(book.CheckPassword(""), 1);
  gFolders = ProgramFolders{};
}

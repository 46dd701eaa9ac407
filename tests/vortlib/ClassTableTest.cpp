// The class table and class data: reading, linking, the look-ups, the length rules and the
// data errors, on a hand-made theater and on the sample theater the build writes.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "ClassTableFixture.h"
#include "LogCapture.h"
#include "app/CommandLine.h"
#include "app/ConfigVars.h"
#include "vu/base/VuxHooks.h"

namespace {

using E = ClassTableFixture;

// Gives the index that a linked record holds of its entry. The kind decides what dataPtr is cast
// to, so the two have to agree, and dataPtr may not be null for the five linked kinds. The -1 for
// other kinds equals no entry index.
int BackLink(const ClassTableEntry& entry) {
  switch (entry.dataType) {
    case ClassDataKind::feature: return static_cast<const FeatureClassData*>(entry.dataPtr)->Index;
    case ClassDataKind::objective: return static_cast<const ObjectiveClassData*>(entry.dataPtr)->Index;
    case ClassDataKind::unit: return static_cast<const UnitClassData*>(entry.dataPtr)->Index;
    case ClassDataKind::vehicle: return static_cast<const VehicleClassData*>(entry.dataPtr)->Index;
    case ClassDataKind::weapon: return static_cast<const WeaponClassData*>(entry.dataPtr)->Index;
    default: return -1;
  }
}

class ClassTableTest : public testing::Test {
 protected:
  // Empties the global tables that LoadClassTables() fills. Tests that go through Read() leave
  // those alone and use loaded_.
  void TearDown() override { UnloadClassTables(); }

  // Reads whatever the theater last wrote into loaded_, which is cleared first so that a second
  // read in a test starts from nothing. A test that does not care about the reason for a failure
  // may leave out the problem.
  bool Read(ClassTablesProblem* problem = nullptr) {
    ClassTablesProblem ignored;
    loaded_.Clear();
    return ReadClassTables("Test", loaded_, problem != nullptr ? problem : &ignored);
  }

  ClassTableFixture theater_;
  ClassTables loaded_;
};

TEST_F(ClassTableTest, ReadsAHandMadeTheaterAndLinksEveryKind) {
  theater_.Write();
  ClassTablesProblem problem;
  ASSERT_TRUE(Read(&problem)) << problem.message << ": " << problem.detail;
  ASSERT_EQ(loaded_.entries.size(), static_cast<size_t>(E::count));
  EXPECT_EQ(loaded_.entries[E::fighter].vuClassData.id, E::fighter + 100);
  EXPECT_EQ(loaded_.entries[E::fighter].visType[0], 1000 + E::fighter);

  // Each linked entry points at its record, and the record back at the entry.
  EXPECT_EQ(loaded_.entries[E::flight].dataPtr, &loaded_.units[1]);
  EXPECT_EQ(loaded_.units[1].Index, E::flight);
  EXPECT_EQ(loaded_.vehicles[1].Index, E::fighter);
  EXPECT_EQ(loaded_.vehicles[2].Index, E::land);
  EXPECT_EQ(loaded_.features[1].Index, E::runway);
  EXPECT_EQ(loaded_.objectives[2].Index, E::depot);
  EXPECT_EQ(loaded_.weapons[2].Index, E::flare);
  EXPECT_EQ(loaded_.entries[E::view].dataPtr, nullptr);
  // The third key byte of the objectives: airbase has 1 and depot 5, so the highest is 5.
  EXPECT_EQ(loaded_.highestObjectiveType, 5);

  EXPECT_STREQ(loaded_.weapons[2].Name, "Flare");
  EXPECT_EQ(loaded_.weapons[2].Strength, 7);
  EXPECT_EQ(loaded_.weapons[2].HitChance[5], 80);
  EXPECT_EQ(loaded_.vehicleHeadWord, 0x11223344u);
  EXPECT_EQ(loaded_.pointHeadWord, 0x55667788u);
  EXPECT_EQ(loaded_.points.size(), 6u);
  EXPECT_EQ(loaded_.dirtyPriorities[148].score, 256u);
  ASSERT_EQ(loaded_.iconSubstitutions.size(), 1u);
  EXPECT_EQ(loaded_.iconSubstitutions[0].substituteId, 11u);
  // The fixture sets directionY in neither header, so the 1 of the first header is the load's
  // doing and the second shows that it is not done to all.
  EXPECT_EQ(loaded_.pointHeaders[0].directionY, 1.0f);
  EXPECT_EQ(loaded_.pointHeaders[1].directionY, 0.0f);
  EXPECT_EQ(loaded_.visIds.Map(7), 9);
  EXPECT_EQ(loaded_.racks.NumRacks(), 3);
}

TEST_F(ClassTableTest, CachesTheLibraryClassesAndAppliesTheirSettings) {
  theater_.Write();
  // The settings are process-wide, so they are kept here and put back after the read, before the
  // results are looked at.
  const int32_t timeout = g_nSessionTimeout, rate = g_nSessionUpdateRate;
  g_nSessionTimeout = 40;
  g_nSessionUpdateRate = 7;
  // 0 stands for an option that was not given, so the timeout comes from the configuration, while
  // the update rate below comes from the command line.
  gCommandLine.sessionTimeoutSeconds = 0;
  gCommandLine.sessionUpdateSeconds = 9;  // "-session" wins over the configuration
  ASSERT_TRUE(Read());
  g_nSessionTimeout = timeout;
  g_nSessionUpdateRate = rate;
  gCommandLine.sessionUpdateSeconds = 0;

  const ClassTableCache& cache = loaded_.cache;
  EXPECT_EQ(cache.sessionClass, E::session);
  EXPECT_EQ(cache.gameClass, E::game);
  EXPECT_EQ(cache.groupClass, E::group);
  EXPECT_EQ(cache.viewEntityClass, E::view);
  EXPECT_EQ(cache.domain1Class5, E::abstract5);
  EXPECT_EQ(cache.landClass_3_7_4_8_6, E::land);
  EXPECT_EQ(cache.fixedClass534, 0);  // a table of 14 entries has no entry 534
  // The rack and flare fields hold weapon record indices, not class indices as the fields above
  // do: rackKind1 is entry 5 but names record 1. The theater has no entry for a third rack kind,
  // so that field stays 0.
  EXPECT_EQ(cache.rackWeapon[0], 1);
  EXPECT_EQ(cache.rackWeapon[1], 3);
  EXPECT_EQ(cache.rackWeapon[2], 0);
  EXPECT_EQ(cache.weapon_2_7_8_2_4, 2);

  const VuEntityType& session = loaded_.entries[E::session].vuClassData;
  // The fixture wrote 1 here, so the 0 comes from the load. The session keeps its persistent 1,
  // while the group and the game lose theirs.
  EXPECT_EQ(session.managementDomain, 0);
  EXPECT_EQ(session.global, 1);
  EXPECT_EQ(session.persistent, 1);
  // Seconds become milliseconds: the 40 of the configuration gives 40000, and the 9 of the command
  // line gives 9000 in place of the configuration's 7.
  EXPECT_EQ(session.dropTime, 40000u);
  EXPECT_EQ(session.fullUpdateInterval, 9000u);
  const VuEntityType& group = loaded_.entries[E::group].vuClassData;
  EXPECT_EQ(group.fullUpdateInterval, 9000u);
  EXPECT_EQ(group.persistent, 0);
  EXPECT_EQ(group.global, 1);
  const VuEntityType& game = loaded_.entries[E::game].vuClassData;
  // The game has an interval of its own, which neither the 7 nor the 9 reaches.
  EXPECT_EQ(game.fullUpdateInterval, 15000u);
  EXPECT_EQ(game.managementDomain, 0);
  EXPECT_EQ(game.persistent, 0);
  EXPECT_FLOAT_EQ(loaded_.entries[E::view].vuClassData.secondDriverScale, 0.2f);
}

TEST_F(ClassTableTest, LooksUpClassesNamesAndTypes) {
  theater_.Write();
  // The look-ups below work on the global tables, so this test loads those and not loaded_.
  LoadClassTables("Test");
  // 255 matches any value in its place, so domain 1 and class 10 are enough to find the session.
  EXPECT_EQ(FindClassIndex(1, 10, 255, 255, 255, 255, 255, 255), E::session);
  EXPECT_EQ(FindClassIndex(1, 0, 1, 0, 0, 0, 0, 0), E::view);  // the 0 ends the key: the first of domain 1
  // Flare is also of domain 2 and class 7 and would match; the entry with the lower index is
  // returned.
  EXPECT_EQ(FindClassIndex(2, 7, 255, 255, 255, 0, 0, 0), E::fighter);
  EXPECT_EQ(FindClassIndex(3, 4, 5, 0, 0, 0, 0, 0), E::depot);
  // No match gives 0, which is also the index of the view entry, so the result alone does not tell
  // the two apart.
  EXPECT_EQ(FindClassIndex(9, 9, 9, 9, 9, 9, 9, 9), 0);

  EXPECT_STREQ(GetClassName(E::flight), "F-16 flight");
  EXPECT_STREQ(GetClassName(E::fighter), "F-16C");
  EXPECT_STREQ(GetClassName(E::runway), "Runway");
  EXPECT_STREQ(GetClassName(E::airbase), "Airbase");
  EXPECT_STREQ(GetClassName(E::flare), "Flare");
  // An entry of kind 0 has no record and so no name; an index beyond the table gives null in the
  // same way.
  EXPECT_EQ(GetClassName(E::session), nullptr);
  EXPECT_EQ(GetClassName(999), nullptr);

  // This look-up takes an id, which starts at 100, while the names above are asked by index. The
  // ids 99 and 114 lie just outside the 14 entries on either side.
  EXPECT_EQ(GetClassEntry(100 + E::game), &gClassTables.entries[E::game]);
  EXPECT_EQ(GetClassEntry(99), nullptr);
  EXPECT_EQ(GetClassEntry(100 + E::count), nullptr);
  EXPECT_EQ(GetClassDataPtr(E::depot), &gClassTables.objectives[2]);
  // The entity library types entities through the same entries.
  EXPECT_EQ(VuxClassEntry(100 + E::session), &gClassTables.entries[E::session].vuClassData);

  EXPECT_EQ(MapVisId(7), 9);
  // An id without a line in visid.map stands for itself.
  EXPECT_EQ(MapVisId(8), 8);
  EXPECT_EQ(MapVisId(1400), 1400);
  // The first header covers points 0 to 3 and the second 4 to 5, because lastOffset names the last
  // point and not the number of points. Point 6 belongs to none.
  EXPECT_EQ(FindPointHeader(0), 0);
  EXPECT_EQ(FindPointHeader(3), 0);
  EXPECT_EQ(FindPointHeader(4), 1);
  EXPECT_EQ(FindPointHeader(5), 1);  // the last point belongs to its list
  EXPECT_EQ(FindPointHeader(6), -1);
  EXPECT_EQ(DirtyPriorityScore(148), 256u);
  // The table ends at 148, so the next index scores 0.
  EXPECT_EQ(DirtyPriorityScore(149), 0u);

  // With the tables gone the look-ups still answer, with null or -1.
  UnloadClassTables();
  EXPECT_EQ(GetClassEntry(100), nullptr);
  EXPECT_EQ(FindCommonRack(0, 1, 1), -1);
  EXPECT_EQ(FindPointHeader(0), -1);
}

TEST_F(ClassTableTest, AFileOneByteShortOrLongIsRefusedWithItsMessage) {
  struct Case {
    const char* kind;
    const char* message;
  };
  const Case cases[] = {
      {"UCD", "Failed to load unit data"},          {"FED", "Failed to load feature entries"},
      {"OCD", "Failed to load objective data"},     {"WCD", "Failed to load weapon data"},
      {"FCD", "Failed to load feature data"},       {"VCD", "Failed to load vehicle data"},
      {"WLD", "Failed to load weapon list"},        {"PHD", "Failed to load point headers"},
      {"PD", "Failed to load point data"},          {"RCD", "Failed to load radar data"},
      {"ICD", "Failed to load IRST data"},          {"rwd", "Failed to load Rwr data"},
      {"vsd", "Failed to load Visual data"},        {"SWD", "Failed to load SimWeapon data"},
      {"ACD", "Failed to load AC Definition data"}, {"SSD", "Failed to load Squadron stores data"},
      {"RKT", "Failed to load Rocket data"},        {"DDP", "Failed to load Dirty data priorities"},
      {"ct", "Failed to load class table"},
  };
  for (const Case& c : cases) {
    for (const int change : {-1, +1}) {
      // Writes the whole theater again, which repairs the file spoiled in the pass before, so that
      // only one file is wrong at a time.
      theater_.Write();
      const std::string path = theater_.ObjectFile(std::string("Test.") + c.kind);
      std::string bytes = ReadFile(path);
      if (change < 0) bytes.pop_back();
      else bytes.push_back('\0');
      WriteFile(path, bytes);
      ClassTablesProblem problem;
      EXPECT_FALSE(Read(&problem)) << c.kind << " " << change;
      EXPECT_EQ(problem.message, c.message) << c.kind << " " << change;
      // The detail names the file and the size it was found with, which is the size after the
      // change.
      EXPECT_NE(problem.detail.find(std::string("Test.") + c.kind + ": " + std::to_string(bytes.size()) + " bytes"),
                std::string::npos)
          << problem.detail;
    }
  }
}

TEST_F(ClassTableTest, MissingFilesFailLoudlyExceptTheIconSubstitutions) {
  theater_.Write();
  std::remove(theater_.ObjectFile("Test.SWD").c_str());
  ClassTablesProblem problem;
  EXPECT_FALSE(Read(&problem));
  EXPECT_EQ(problem.message, "Failed to load SimWeapon data");
  EXPECT_EQ(problem.detail, "Test.SWD: not found");

  // Brings back the deleted SWD file, so that only the icon substitutions are missing.
  theater_.Write();
  std::remove(theater_.ObjectFile("Test.UI").c_str());
  const LogCapture log;
  EXPECT_TRUE(Read());
  EXPECT_TRUE(loaded_.iconSubstitutions.empty());
  EXPECT_EQ(log.Count("Failed to load UI data (Test.UI: not found)"), 1) << log.Text();

  // Without a class table (or without the library's classes) the theater cannot run.
  std::remove(theater_.ObjectFile("Test.ct").c_str());
  // The class table's message covers both a missing and an empty file, unlike the plain "not
  // found" of the data files.
  EXPECT_FALSE(Read(&problem));
  EXPECT_EQ(problem.message, "Failed to load class table");
  EXPECT_EQ(problem.detail, "Test.ct: not found or empty");
}

TEST_F(ClassTableTest, EntriesThatNameMissingRecordsOrClassesAreDataErrors) {
  // Named() adds a blank record in front of Airbase and Depot, so the file holds three records and
  // 3 is the first index past its end.
  theater_.Tables().entries[E::depot].dataIndex = 3;  // the objective file holds records 0..2
  theater_.Write();
  ClassTablesProblem problem;
  EXPECT_FALSE(Read(&problem));
  // The entry is at fault, not the whole data file: both are named.
  EXPECT_EQ(problem.detail, "Test.ct, entry 10: names record 3 of Test.OCD, which holds 3 records");

  // Tables() keeps its changes from one Write() to the next, so the first damage is undone before
  // the second is made.
  theater_.Tables().entries[E::depot].dataIndex = 2;
  // Class 13 is used by no other entry; the game's entry is still there, but a search for (1, 11)
  // finds nothing.
  theater_.Tables().entries[E::game].vuClassData.classInfo[VU_CLASS] = 13;
  theater_.Write();
  EXPECT_FALSE(Read(&problem));
  EXPECT_EQ(problem.detail, "Test.ct: no game class (1, 11)");
}

// A record field that indexes another table, or holds one of a fixed set of values, is held to
// it: the load is refused with the file, the record, the field, what was found and what was expected.
TEST_F(ClassTableTest, RecordFieldsOutsideTheirRangesAreDataErrors) {
  struct Case {
    std::function<void(ClassTables&)> damage;
    const char* message;
    const char* detail;
  };
  // Ranges are judged by their last member: first feature 1 with a count of 2 reaches feature 2,
  // and first point 4 with a last offset of 2 reaches point 6, each one past the end. A radar
  // feature is held to its own objective's feature count. Where Weapons is 255, the weapon field
  // names a weapon list, so 1 is refused against the one list although weapon record 1 exists.
  const Case cases[] = {
      {[](ClassTables& t) { t.units[1].VehicleType[2] = 14; }, "Failed to load unit data",
       "Test.UCD, record 1: vehicle class of slot 2 is 14 (expected 0 to 13, the 14 entries of Test.ct, or 0 for none)"},
      {[](ClassTables& t) { t.units[1].MovementType = 8; }, "Failed to load unit data",
       "Test.UCD, record 1: movement type is 8 (expected 0 to 7)"},
      {[](ClassTables& t) { t.units[1].RadarVehicle = 16; }, "Failed to load unit data",
       "Test.UCD, record 1: radar vehicle slot is 16 (expected 0 to 15, or 255 for none)"},
      {[](ClassTables& t) { t.units[1].SpecialIndex = 1; }, "Failed to load unit data",
       "Test.UCD, record 1: squadron stores record is 1 (expected 0 to 0, the 1 records of Test.SSD, or 0 for none)"},
      {[](ClassTables& t) { t.featureEntries[1].Index = -2; }, "Failed to load feature entries",
       "Test.FED, record 1: feature class is -2 (expected 0 to 13, the 14 entries of Test.ct, or 0 for none)"},
      {[](ClassTables& t) { t.objectives[1].FirstPointHeader = 2; }, "Failed to load objective data",
       "Test.OCD, record 1: first point header is 2 (expected 0 to 1, the 2 records of Test.PHD, or 0 for none)"},
      {[](ClassTables& t) { t.objectives[2].FirstFeature = 1, t.objectives[2].FeatureCount = 2; },
       "Failed to load objective data",
       "Test.OCD, record 2: features 1 to 2 (first feature and feature count) lie outside the 2 records of Test.FED"},
      {[](ClassTables& t) { t.objectives[1].FeatureCount = 1, t.objectives[1].RadarFeature = 1; },
       "Failed to load objective data", "Test.OCD, record 1: radar feature is 1 (expected 0 to 0, or 255 for none)"},
      {[](ClassTables& t) { t.vehicles[1].Weapon[0] = 4; }, "Failed to load vehicle data",
       "Test.VCD, record 1: weapon of hardpoint 0 is 4 (expected 0 to 3, the 4 records of Test.WCD, or 0 for none)"},
      {[](ClassTables& t) { t.vehicles[2].Weapon[1] = 1, t.vehicles[2].Weapons[1] = 255; },
       "Failed to load vehicle data",
       "Test.VCD, record 2: weapon list of hardpoint 1 is 1 (expected 0 to 0, the 1 records of Test.WLD, or 0 for none)"},
      {[](ClassTables& t) { t.vehicles[2].RadarData = -1; }, "Failed to load vehicle data",
       "Test.VCD, record 2: radar data record is -1 (expected 0 to 0, the 1 records of Test.RCD, or 0 for none)"},
      {[](ClassTables& t) { t.weapons[2].DamageType = 11; }, "Failed to load weapon data",
       "Test.WCD, record 2: damage type is 11 (expected 0 to 10)"},
      {[](ClassTables& t) { t.weaponLists[0].WeaponId[5] = 4; }, "Failed to load weapon list",
       "Test.WLD, record 0: weapon 5 is 4 (expected 0 to 3, the 4 records of Test.WCD, or 0 for none)"},
      {[](ClassTables& t) { t.pointHeaders[1].lastOffset = 2; }, "Failed to load point headers",
       "Test.PHD, record 1: points 4 to 6 (first point and last offset) lie outside the 6 records of Test.PD"},
      {[](ClassTables& t) { t.pointHeaders[1].next = 2; }, "Failed to load point headers",
       "Test.PHD, record 1: next header is 2 (expected 0 to 1, the 2 records of Test.PHD)"},
      {[](ClassTables& t) { t.points[3].branchBack = 6; }, "Failed to load point data",
       "Test.PD, record 3: branch point for direction -1 is 6 (expected 0 to 5, the 6 records of Test.PD)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.detail);
    // A new theater for each row keeps one row's damage out of the next. Its constructor points
    // the global folders at itself, so Read() loads this theater and not theater_. When it goes,
    // the folders are back at their defaults, and theater_ can no longer be read in this test.
    ClassTableFixture theater;
    c.damage(theater.Tables());
    theater.Write();
    ClassTablesProblem problem;
    EXPECT_FALSE(Read(&problem));
    EXPECT_EQ(problem.message, c.message);
    EXPECT_EQ(problem.detail, c.detail);
  }
}

TEST_F(ClassTableTest, ARackOfNoClassIsNamedWithBothFiles) {
  // The 14 entries have indices 0 to 13, so 14 is the first one outside.
  theater_.rackText = "NumGroups 1\nGroup0 1 1\nNumRacks 2\nRack1 14 1 0\n";
  theater_.Write();
  const LogCapture log("weapon");
  // A rack of an unknown class costs only a line in the log and the load goes on, whereas a rack
  // number outside NumRacks, tested further down, stops it.
  ASSERT_TRUE(Read());
  EXPECT_EQ(log.Count("Rack.dat, rack 1: class-table index 14 lies outside the 14 entries of Test.ct"), 1)
      << log.Text();
}

TEST_F(ClassTableTest, AnEmptyPointHeaderFileIsAcceptedAndLeftAlone) {
  theater_.Tables().pointHeaders.clear();
  theater_.Write();
  ASSERT_TRUE(Read());
  // The load sets a value in the first header, as the first test shows; with no headers it has to
  // leave that out and still succeed.
  EXPECT_TRUE(loaded_.pointHeaders.empty());
}

TEST_F(ClassTableTest, BadRackNumbersStopTheLoad) {
  // NumRacks 2 allows the racks 0 and 1, so a line for rack 7 has no place to go.
  theater_.rackText = "NumGroups 1\nGroup0 1 1\nNumRacks 2\nRack7 5 1\n";
  theater_.Write();
  ClassTablesProblem problem;
  EXPECT_FALSE(Read(&problem));
  EXPECT_EQ(problem.message, "Failed to load rack data");
  EXPECT_EQ(problem.detail, "Rack.dat: rack 7 lies outside the 2 racks of NumRacks");
}

TEST_F(ClassTableTest, RackDataFallsBackToTheObjectFolderAndVisIdsComeFromTheCampaignFolder) {
  theater_.Write();
  // The count of 9 serves only to tell the two files apart; the theater's own Rack.dat has 3.
  WriteFile(gFolders.campaignSave + "/Rack.dat", "NumGroups 0\nNumRacks 9\n");
  ASSERT_TRUE(Read());
  EXPECT_EQ(loaded_.racks.NumRacks(), 9);  // the campaign folder's copy comes first
  std::remove((gFolders.campaignSave + "/Rack.dat").c_str());
  ASSERT_TRUE(Read());
  EXPECT_EQ(loaded_.racks.NumRacks(), 3);
}

TEST_F(ClassTableTest, ADataErrorEndsTheProgramWithItsMessage) {
  theater_.Write();
  WriteFile(theater_.ObjectFile("Test.WCD"), ReadFile(theater_.ObjectFile("Test.WCD")) + "x");
  // In this style the death test runs in a newly started copy of the test program, which goes
  // through the test again from its beginning, theater included.
  testing::FLAGS_gtest_death_test_style = "threadsafe";
  // LoadClassTables() ends the program where ReadClassTables() returns false, and prints the same
  // message with the detail in brackets.
  EXPECT_EXIT(LoadClassTables("Test"), testing::ExitedWithCode(255), "Failed to load weapon data \\(Test.WCD: ");
}

TEST(SampleTheaterClassTables, LoadWithEveryCachedClass) {
  gFolders.data = CALIX_SAMPLE_DATA;
  // The folder names are joined with backslashes, so the load passes only if the path code takes
  // them as separators.
  gFolders.object = std::string(CALIX_SAMPLE_DATA) + "\\terrdata\\objects";
  gFolders.campaignSave = std::string(CALIX_SAMPLE_DATA) + "\\Campaign\\Save";
  ResInit(nullptr);
  ClassTables tables;
  ClassTablesProblem problem;
  ASSERT_TRUE(ReadClassTables("Vortan4", tables, &problem)) << problem.message << ": " << problem.detail;
  // The checks below need only the tables in memory, so the manager and the folders are given back
  // first.
  ResExit();
  gFolders = ProgramFolders{};

  // Index 534 exists only from 535 entries on; the hand-made theater, which is smaller, gets a 0
  // for the same field.
  EXPECT_GE(tables.entries.size(), 535u);
  const ClassTableCache& cache = tables.cache;
  EXPECT_EQ(cache.viewEntityClass, 0);
  EXPECT_EQ(cache.sessionClass, 2);
  EXPECT_EQ(cache.gameClass, 3);
  EXPECT_EQ(cache.groupClass, 4);
  EXPECT_EQ(cache.fixedClass534, 534);
  EXPECT_NE(cache.landClass_3_7_4_8_6, 0);
  // 0 would mean that no entry of that rack kind was found.
  for (const int rack : cache.rackWeapon) EXPECT_NE(rack, 0);
  EXPECT_NE(cache.weapon_2_7_8_2_4, 0);
  EXPECT_GE(tables.dirtyPriorities.size(), 149u);
  EXPECT_GE(tables.pointHeaders.size(), 1u);
  EXPECT_FALSE(tables.iconSubstitutions.empty());
  EXPECT_GT(tables.racks.NumRacks(), 1);

  // Every record of the five linked kinds is linked back to its entry.
  int linked = 0;
  for (size_t j = 0; j < tables.entries.size(); ++j) {
    const ClassTableEntry& entry = tables.entries[j];
    if (entry.dataPtr == nullptr) continue;
    ++linked;
    // A record holds one index, so this also fails if two entries share a record.
    EXPECT_EQ(BackLink(entry), static_cast<int>(j));
  }
  // Keeps the loop from passing on a table in which nothing, or next to nothing, was linked.
  EXPECT_GE(linked, 25);
  // The places not given are 0, and the first 0 ends the key, so the first entry that starts with
  // 2, 8, 3 is found.
  const uint8_t gun[8] = {2, 8, 3, 0};  // the air domain's gun
  const int gunIndex = FindClassEntry(tables, gun);
  // 0 means that nothing was found, so the test stops here before using it as an index.
  ASSERT_GT(gunIndex, 0);
  EXPECT_EQ(tables.entries[static_cast<size_t>(gunIndex)].dataType, ClassDataKind::weapon);
}

}  // namespace

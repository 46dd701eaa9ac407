// The weapon records as the campaign rates them: ranges, hit chances and scores at their edges,
// and the record index of a class-table entry.
#include <gtest/gtest.h>

#include "app/ConfigVars.h"
#include "vortlib/classtable/ClassDataFile.h"
#include "vortlib/classtable/ClassTable.h"
#include "vortlib/classtable/WeaponScore.h"

namespace {

// The fixture fills the global class tables with a small known set, so each test knows which
// record a class index leads to. Entries 1 and 2 link crosswise to records 2 and 1, so an answer
// that merely echoed the class index would fail.
class WeaponScoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = g_bHitProbsCorr;
    gClassTables.Clear();
    // Entries: 0 nothing, 1 and 2 weapons with records 2 and 1, 3 a vehicle, 4 a weapon kind
    // without its record.
    gClassTables.entries.resize(5);
    gClassTables.weapons.resize(3);
    gClassTables.vehicles.resize(1);
    for (int i = 0; i < 5; ++i) gClassTables.entries[i].vuClassData.id = static_cast<uint16_t>(100 + i);
    Link(1, ClassDataKind::weapon, &gClassTables.weapons[2]);
    Link(2, ClassDataKind::weapon, &gClassTables.weapons[1]);
    Link(3, ClassDataKind::vehicle, &gClassTables.vehicles[0]);
    Link(4, ClassDataKind::weapon, nullptr);
    for (int i = 1; i <= 2; ++i) {
      ClassTableEntry& entry = gClassTables.entries[static_cast<size_t>(i)];
      entry.vuClassData.classInfo[VU_CLASS] = 8;
      entry.vuClassData.classInfo[VU_TYPE] = 6;  // missiles: not the gun or surface-to-air rules
    }
    // Record 1 is the one entry 2 links to, and its Index holds that entry's number. Hit chances
    // are set for classes 4 and 5 alone; the case that expects range 0 against class 3 rests on
    // the others being left as they are.
    WeaponClassData& w = gClassTables.weapons[1];
    w.Index = 2;
    w.Strength = 40;
    w.DamageType = 2;
    w.Range = 20000;
    w.FireRate = 2;
    w.HitChance[4] = 50;
    w.HitChance[5] = 50;
  }
  // The correction switch and the low-air modifier are globals that outlive the fixture, so both
  // go back here; otherwise the last case's values would leak into whichever test runs next.
  void TearDown() override {
    g_bHitProbsCorr = saved_;
    SetLowAirRangeModifier(1.0f);
    gClassTables.Clear();
  }
  static void Link(int index, uint8_t kind, void* record) {
    ClassTableEntry& entry = gClassTables.entries[static_cast<size_t>(index)];
    entry.dataType = kind;
    entry.dataPtr = record;
  }

  bool saved_ = true;
};

TEST_F(WeaponScoreTest, AWeaponEntryNamesItsRecordAndEveryOtherEntryNone) {
  // Index 5 is the first past the five entries, and the negative ones lie before them. The result
  // 0 stands for "none", which is why no entry in the fixture links to record 0: the two could not
  // be told apart.
  const struct {
    int classIndex, record;
  } cases[] = {{1, 2}, {2, 1}, {0, 0}, {3, 0}, {4, 0}, {5, 0}, {-1, 0}, {-100, 0}, {60000, 0}};
  for (const auto& c : cases) EXPECT_EQ(GetWeaponIndex(c.classIndex), c.record) << c.classIndex;
  // A record outside the weapon array (a table linked to another array) is none.
  WeaponClassData stray;
  Link(4, ClassDataKind::weapon, &stray);
  EXPECT_EQ(GetWeaponIndex(4), 0);
}

TEST_F(WeaponScoreTest, RangesHitChancesAndScoresAtTheirEdges) {
  uint8_t modifiers[11] = {};
  for (uint8_t& m : modifiers) m = 100;
  // The lambdas capture nothing, as a plain function pointer requires, so the modifiers come in as
  // an argument and the records are reached through the global tables. The two cases at distance 0
  // return a difference, so they demand equal chances without fixing the chance itself. The
  // low-air case is 20000 * 0.5 = 10000.
  const struct {
    const char* what;
    bool corrected;
    float lowAir;
    int (*value)(const uint8_t*);
    int expected;
  } cases[] = {
      {"no hit chance against a class: no range", true, 1.0f, [](const uint8_t*) { return GetWeaponRange(1, 3); }, 0},
      {"range against air", true, 1.0f, [](const uint8_t*) { return GetWeaponRange(1, 5); }, 20000},
      {"low air scaled by the modifier", true, 0.5f, [](const uint8_t*) { return GetWeaponRange(1, 4); }, 10000},
      {"at distance 0 the chance is that of distance 1", false, 1.0f,
       [](const uint8_t*) { return GetWeaponHitChanceAtRange(1, 5, 0) - GetWeaponHitChanceAtRange(1, 5, 1); }, 0},
      {"at distance 0, corrected", true, 1.0f,
       [](const uint8_t*) { return GetWeaponHitChanceAtRange(1, 5, 0) - GetWeaponHitChanceAtRange(1, 5, 1); }, 0},
      {"uncorrected, 50 at the range", false, 1.0f,
       [](const uint8_t*) { return GetWeaponHitChanceAtRange(1, 5, 20000); }, 10},
      {"beyond the range", true, 1.0f, [](const uint8_t*) { return GetWeaponHitChanceAtRange(1, 5, 20001); }, 0},
      {"a record outside the table", true, 1.0f, [](const uint8_t*) { return GetWeaponRange(7, 5); }, 0},
      {"damage type 12 scores nothing", true, 1.0f,
       [](const uint8_t* m) {
         // The record is shared by all cases, so the changed field must be put back before
         // returning, or the cases after this one would be rated with it.
         gClassTables.weapons[1].DamageType = 12;
         const int score = GetWeaponScore(1, m, 5, 100);
         gClassTables.weapons[1].DamageType = 2;
         return score;
       },
       0},
      {"rate 0 scores nothing when corrected", true, 1.0f,
       [](const uint8_t* m) {
         gClassTables.weapons[1].FireRate = 0;
         const int score = GetWeaponScore(1, m, 5, 100);
         gClassTables.weapons[1].FireRate = 2;
         return score;
       },
       0},
  };
  for (const auto& c : cases) {
    // Both globals are set for every case before its function runs, so no case depends on the one
    // before it.
    g_bHitProbsCorr = c.corrected;
    SetLowAirRangeModifier(c.lowAir);
    EXPECT_EQ(c.value(modifiers), c.expected) << c.what;
  }
  EXPECT_EQ(IntPower(0.75, 0), 1.0);
  // With rate 2 and the correction on, a weapon that reaches scores something.
  g_bHitProbsCorr = true;
  // These are the same arguments as in the two zero-score cases above, so their zeros come from
  // the changed damage type and rate and not from the range or the modifiers.
  EXPECT_GT(GetWeaponScore(1, modifiers, 5, 100), 0);
}

}  // namespace

namespace {

// The weapon record's loadout fields against hand-placed bytes: class bits at 46, guidance at 48,
// both little-endian, between the rate (40) and the blast radius (52).
TEST(WeaponRecordBytes, ClassBitsAndGuidanceSitBetweenTheRateAndTheBlastRadius) {
  WeaponClassData record;
  record.FireRate = 3;
  // The two bytes differ, so a swapped byte order would show: 0x1234 must be stored as 0x34, then
  // 0x12.
  record.ClassBits = 0x1234;
  record.Guidance = 0x0016;
  record.BlastRadius = 0x0102;
  const std::vector<uint8_t> file = EncodeClassDataFile(std::vector<WeaponClassData>{record});
  ASSERT_EQ(file.size(), 2u + WeaponClassData::kRecordSize);
  // Two bytes precede the first record in the encoded file; skipping them makes the indices below
  // offsets within the record.
  const uint8_t* bytes = file.data() + 2;
  EXPECT_EQ(bytes[40], 3);
  for (int i = 41; i < 46; ++i) EXPECT_EQ(bytes[i], 0) << i;
  EXPECT_EQ(bytes[46], 0x34);
  EXPECT_EQ(bytes[47], 0x12);
  EXPECT_EQ(bytes[48], 0x16);
  EXPECT_EQ(bytes[49], 0x00);
  EXPECT_EQ(bytes[50], 0);
  EXPECT_EQ(bytes[51], 0);
  EXPECT_EQ(bytes[52], 0x02);
  EXPECT_EQ(bytes[53], 0x01);
  // The frame is built by hand from the record's bytes alone, without the two leading bytes, and
  // its count must agree with the one record copied in.
  ClassDataBytes frame;
  frame.ok = true;
  frame.count = 1;
  frame.records.assign(bytes, bytes + WeaponClassData::kRecordSize);
  const std::vector<WeaponClassData> back = DecodeClassRecords<WeaponClassData>(frame);
  ASSERT_EQ(back.size(), 1u);
  EXPECT_EQ(back[0].ClassBits, 0x1234);
  EXPECT_EQ(back[0].Guidance, 0x0016);
}

}  // namespace

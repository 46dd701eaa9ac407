// The loadout choice: weapon scores, the hardpoint walk with its pairs and budget, the squadron's
// stock, and a flight's weapons loaded through it.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <set>
#include <tuple>
#include <vector>

#include "InGame.h"
#include "UnitWorld.h"
#include "app/ConfigVars.h"
#include "campaign/units/UnitData.h"
#include "campaign/units/air/Flight.h"
#include "campaign/units/air/FlightWeapons.h"
#include "campaign/units/air/LoadoutChoice.h"
#include "campaign/units/air/Squadron.h"
#include "platform/Rand.h"
#include "vortlib/classtable/WeaponScore.h"
#include "vu/core/VuDatabase.h"

namespace {

// Weapon records of the test (plain records, not class-table weapons).
constexpr int kHeat = 60, kRadar = 61, kBomb = 62, kTvBomb = 63, kAntiRadar = 64, kPod = 65, kGun = 66;
// Broad daylight, so the daylight rule never affects a score unless a test passes another time.
constexpr CampaignTime kNoon = 12 * kCampaignHour;
// Indexed by damage type: types 1, 2, 5 and 6 count in full and the rest score nothing. The pod's
// type 0 therefore has no score of its own, and neither would type 9.
const uint8_t kModifiers[11] = {0, 100, 100, 0, 0, 100, 100, 0, 0, 0, 0};

// Builds a small weapon table, empty lists and a bare hardpoint mask on top of the unit world
// before each test. The tests then set up the vehicle's stations and call the loadout functions
// directly. Since the tables are global, a test may change a record freely: SetUp arms the same
// ids again for the next one.
class LoadoutChoiceTest : public UnitWorldTest {
 protected:
  void SetUp() override {
    UnitWorldTest::SetUp();
    // Some tests switch this global, so its value is kept here and put back in TearDown.
    attrition_ = g_bRealisticAttrition;
    // Room for the test's records; the world's weapon entries are linked again to theirs.
    std::vector<WeaponClassData>& weapons = gClassTables.weapons;
    // Growing the vector can move its records, which would leave the class-table entries pointing
    // at the old storage. An entry's index is its old pointer minus this start address, and the
    // same index is then applied to the new storage.
    const WeaponClassData* before = weapons.data();
    // The size never shrinks, so the world's own records stay; kGun + 1 makes id 66 the last one
    // that must exist.
    weapons.resize(std::max<size_t>(weapons.size(), kGun + 1));
    for (ClassTableEntry& entry : gClassTables.entries) {
      if (entry.dataType == ClassDataKind::weapon && entry.dataPtr != nullptr) {
        entry.dataPtr = weapons.data() + (static_cast<const WeaponClassData*>(entry.dataPtr) - before);
      }
    }
    Arm(kHeat, 100, 5, 4, 2, 5);
    Arm(kRadar, 120, 5, 4, 4, 5);
    Arm(kBomb, 500, 2, 8, 0, 0);
    Arm(kTvBomb, 400, 2, 8, 16, 0);
    Arm(kAntiRadar, 300, 2, 16, 1, 0);
    Arm(kPod, 0, 0, 2, 0, 0);
    Arm(kGun, 20, 1, 0, 0, 5);
    // Three lists give valid indices 0 to 2 (the tests use 1 and 2), and two stores records give
    // index 1 for the squadron test. Fresh records also drop entries left by an earlier test.
    gClassTables.weaponLists.assign(3, WeaponListData{});
    gClassTables.squadronStores.assign(2, SquadronStoresData{});
    // With clear bits a loaded station costs one from the budget whatever its count; with set bits
    // each weapon is counted. Tests that need the second way set the mask themselves.
    Aircraft().HardpointMask = 0;
  }
  void TearDown() override {
    g_bRealisticAttrition = attrition_;
    UnitWorldTest::TearDown();
  }
  // A weapon record: strength, damage type, class bits, guidance word, and the target class it
  // hits (80 percent, 1000 ft, one round per attack; ground targets are class 0).
  static void Arm(int id, int strength, int damage, uint16_t classBits, uint16_t guidance, int targetClass) {
    WeaponClassData& w = gClassTables.weapons[id];
    w.Strength = static_cast<int16_t>(strength);
    w.DamageType = damage;
    w.ClassBits = classBits;
    w.Guidance = guidance;
    w.Range = 1000;
    w.FireRate = 1;
    // Just this one target class is written, so a weapon armed for class 5 (air) has no hit chance
    // here against class 0 (ground), and the reverse.
    w.HitChance[targetClass] = 80;
  }
  static VehicleClassData& Aircraft() { return Vehicle(kTankVehicle); }
  // ChooseLoadout and the flight's VehicleType take this number, which is 100 below the one that
  // Vehicle() takes.
  static int AircraftClass() { return kTankVehicle - 100; }
  // Hardpoint h carries the weapon (or list, count 255) with the count.
  static void Station(int h, int weapon, int count) {
    Aircraft().Weapon[h] = static_cast<int16_t>(weapon);
    Aircraft().Weapons[h] = static_cast<uint8_t>(count);
  }
  // Fills the list from its first entry and leaves later entries alone, so a shorter list written
  // over a longer one would keep the old tail.
  static void List(int list, std::initializer_list<std::pair<int, int>> entries) {
    int e = 0;
    for (const auto& [weapon, count] : entries) {
      gClassTables.weaponLists[list].WeaponId[e] = static_cast<int16_t>(weapon);
      gClassTables.weaponLists[list].Quantity[e++] = static_cast<uint8_t>(count);
    }
  }
  // The defaults describe an air target (movement 5) at noon with no squadron, so stock plays no
  // part unless a test passes one.
  static int Choose(int budget, uint32_t mask, uint32_t guidance, LoadoutStruct& loadout, int movement = 5,
                    const UnitClass* squadron = nullptr, CampaignTime time = kNoon) {
    return ChooseLoadout(squadron, AircraftClass(), kModifiers, movement, budget, mask, guidance, loadout, time);
  }
  bool attrition_ = true;
};

// Each row loads an empty loadout and checks both the returned number and the hardpoints. The
// return value leaves out the gun: 50 rounds on hardpoint 0 still give 2 in the second row.
TEST_F(LoadoutChoiceTest, TheHardpointWalkLoadsPairsWithinTheBudget) {
  struct Case {
    const char* what;
    int budget;
    uint32_t mask, guidance;
    int movement;
    uint16_t maskBits;
    int expectLoaded;
    LoadoutStruct expect;
  };
  // Nine stations, centre 5: a gun, heat rails 1 and 9, list 1 (radar, then heat) on 2 and 8,
  // bombs on 3, 4, 6 and 7 and a bomb on the centre.
  const auto stations = [] {
    Station(0, kGun, 50);
    Station(1, kHeat, 1);
    Station(9, kHeat, 1);
    Station(2, 1, 255);
    Station(8, 1, 255);
    for (const int h : {3, 4, 5, 6, 7}) Station(h, kBomb, 2);
    List(1, {{kRadar, 1}, {kHeat, 1}});
  };
  const auto loadout = [](std::initializer_list<std::tuple<int, int, int>> hardpoints) {
    LoadoutStruct l;
    for (const auto& [h, id, count] : hardpoints) {
      l.WeaponID[h] = static_cast<uint16_t>(id);
      l.WeaponCount[h] = static_cast<uint8_t>(count);
    }
    return l;
  };
  // Guidance 4 passes over the heat rails (guidance 2), so the list's radar missile goes on 2 and
  // 8. The even share puts 2 on each rail though the station says 1, and that spends the budget of
  // 4 before 2 and 8 are reached. The ground row counts five stations of 2 bombs, 10 in all,
  // because the mask bits are set.
  const Case cases[] = {
      {"budget 1 on an odd last hardpoint loads only the centre, not the gun", 1, 0, 0, 0, 0xFFFF, 1,
       loadout({{5, kBomb, 1}})},
      {"budget 2 with a list of count 1 on clear mask bits loads one each side and ends", 2, 0, 4, 5, 0, 2,
       loadout({{0, kGun, 50}, {2, kRadar, 1}, {8, kRadar, 1}})},
      {"even share with budget 4 gives 2 per hardpoint", 4, LoadoutArg::kEvenShare, 2, 5, 0xFFFF, 4,
       loadout({{0, kGun, 50}, {1, kHeat, 2}, {9, kHeat, 2}})},
      {"98 fills what qualifies against air", 98, 0, 0, 5, 0, 4,
       loadout({{0, kGun, 50}, {1, kHeat, 1}, {9, kHeat, 1}, {2, kRadar, 1}, {8, kRadar, 1}})},
      {"bombs on set mask bits against the ground, centre single", 98, 8, 0, 0, 0xFFFF, 10,
       loadout({{0, kGun, 50}, {3, kBomb, 2}, {7, kBomb, 2}, {4, kBomb, 2}, {6, kBomb, 2}, {5, kBomb, 2}})},
      {"budget 0 loads nothing", 0, 0, 0, 5, 0, 0, LoadoutStruct{}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    stations();
    Aircraft().HardpointMask = c.maskBits;
    LoadoutStruct got;
    EXPECT_EQ(Choose(c.budget, c.mask, c.guidance, got, c.movement), c.expectLoaded);
    // All hardpoints are compared, so a weapon on a station that the row doesn't list fails too.
    for (int h = 0; h < LoadoutStruct::kHardpoints; ++h) {
      EXPECT_EQ(got.WeaponID[h], c.expect.WeaponID[h]) << "hardpoint " << h;
      EXPECT_EQ(got.WeaponCount[h], c.expect.WeaponCount[h]) << "hardpoint " << h;
    }
  }
}

TEST_F(LoadoutChoiceTest, AStoreAlreadyThereKeepsItsPairAndAMissingVehicleLoadsNothing) {
  Station(1, kHeat, 1);
  Station(2, kHeat, 1);
  LoadoutStruct loadout;
  // A pod on one side of the pair 1-2 blocks an even budget, which needs both sides free. An odd
  // budget loads a single side and can still use hardpoint 1.
  loadout.WeaponID[2] = kPod;
  loadout.WeaponCount[2] = 1;
  EXPECT_EQ(Choose(2, 0, 2, loadout), 0) << "the pair 1-2 is taken on one side";
  EXPECT_EQ(loadout.WeaponID[1], 0);
  EXPECT_EQ(Choose(1, 0, 2, loadout), 1) << "an odd budget fills the free side";
  EXPECT_EQ(loadout.WeaponID[1], kHeat);
  LoadoutStruct none;
  EXPECT_EQ(ChooseLoadout(nullptr, 5000, kModifiers, 5, 98, 0, 0, none, kNoon), 0) << "no such vehicle class";
  EXPECT_EQ(none, LoadoutStruct{});
}

TEST_F(LoadoutChoiceTest, ScoresFollowClassGuidanceAndDaylight) {
  // The table compares against these two scores. They must be above 0, or a row that expects an
  // unchanged score couldn't be told from a rejected weapon.
  const int64_t heat = ScoreWeapon(kHeat, 0, kModifiers, 5, 0, 0, false, kNoon);
  ASSERT_GT(heat, 0);
  const int64_t bomb = ScoreWeapon(kBomb, 0, kModifiers, 0, 0, 0, false, kNoon);
  ASSERT_GT(bomb, 0);
  struct Case {
    const char* what;
    int weapon, movement;
    uint32_t mask, guidance;
    CampaignTime time;
    int64_t expect;
  };
  // A mask bit that matches the weapon's class adds 100 to its score, even to the pod's 0, and a
  // mask without a match gives 0. Guidance is tested by bits: heat has 2, so asking for 4 rejects
  // it. The last row is a day later at 07:00, which shows that the hour of the day counts and not
  // the total time.
  const Case cases[] = {
      {"id 0", 0, 5, 0, 0, kNoon, 0},
      {"negative id", -3, 5, 0, 0, kNoon, 0},
      {"id beyond the records", 100000, 5, 0, 0, kNoon, 0},
      {"useless against the target", kBomb, 5, 0, 0, kNoon, 0},
      {"a wanted class adds 100", kHeat, 5, 4, 0, kNoon, heat + 100},
      {"another class scores 0", kHeat, 5, 8, 0, kNoon, 0},
      {"kept classes keep the score", kBomb, 0, LoadoutArg::kKeepOtherClasses, 0, kNoon, bomb},
      {"kept classes drop radar guidance", kRadar, 5, LoadoutArg::kKeepOtherClasses, 0, kNoon, 0},
      {"a class of no damage still counts (mask 2)", kPod, 5, 2, 0, kNoon, 100},
      {"a class of no damage for another mask", kPod, 5, 8, 0, kNoon, 0},
      {"guidance asked and had", kHeat, 5, 0, 2, kNoon, heat},
      {"guidance asked and lacking", kHeat, 5, 0, 4, kNoon, 0},
      {"unguided asked: a guided one is 0", kHeat, 5, 0, LoadoutArg::kUnguided, kNoon, 0},
      {"unguided asked: a bomb", kBomb, 0, 0, LoadoutArg::kUnguided, kNoon, bomb},
      {"no guidance asked: anti-radar is left out", kAntiRadar, 0, 0, 0, kNoon, 0},
      {"anti-radar asked", kAntiRadar, 0, 0, 1, kNoon, ScoreWeapon(kAntiRadar, 0, kModifiers, 0, 0, 1, false, kNoon)},
      {"daylight weapon at night (02:00)", kTvBomb, 0, 0, 0, 2 * kCampaignHour, 0},
      {"daylight weapon at dawn (06:00)", kTvBomb, 0, 0, 0, 6 * kCampaignHour, 0},
      {"daylight weapon at dusk (20:00)", kTvBomb, 0, 0, 0, 20 * kCampaignHour, 0},
      {"daylight weapon at 07:00 on the next day", kTvBomb, 0, 0, 0, kCampaignDay + 7 * kCampaignHour,
       ScoreWeapon(kTvBomb, 0, kModifiers, 0, 0, 0, false, kNoon)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ScoreWeapon(c.weapon, 0, kModifiers, c.movement, c.mask, c.guidance, false, c.time), c.expect) << c.what;
  }
  EXPECT_GT(ScoreWeapon(kAntiRadar, 0, kModifiers, 0, 0, 1, false, kNoon), 0);
  // kModifiers holds 0 for damage type 9, which alone would bring the score to 0. With 100
  // everywhere, a score of 0 can come only from the rule for that type.
  uint8_t takesAll[11];
  std::fill(std::begin(takesAll), std::end(takesAll), 100);
  // This changes the bomb's record, so it must come after the table, whose rows expect the bomb's
  // normal score.
  gClassTables.weapons[kBomb].DamageType = 9;
  ASSERT_GT(GetWeaponScore(kBomb, takesAll, 0, 0), 0);
  EXPECT_EQ(ScoreWeapon(kBomb, 0, takesAll, 0, 8, 0, false, kNoon), 100) << "damage type 9 keeps only the class's 100";
  EXPECT_EQ(ScoreWeapon(kBomb, 0, takesAll, 0, 0, 0, false, kNoon), 0);
}

TEST_F(LoadoutChoiceTest, ADaylightWeaponIsNeverChosenAtNight) {
  Station(1, 2, 255);
  Station(2, 2, 255);
  List(2, {{kTvBomb, 1}});
  // The hours include both edges: 6 and 19 are still too dark, while 7 below is light enough.
  for (const CampaignTime hour : {0u, 4u, 5u, 6u, 19u, 20u, 23u}) {
    LoadoutStruct loadout;
    EXPECT_EQ(Choose(98, 0, 0, loadout, 0, nullptr, hour * kCampaignHour), 0) << hour << " h";
  }
  LoadoutStruct day;
  EXPECT_EQ(Choose(98, 0, 0, day, 0, nullptr, 7 * kCampaignHour), 2);
  EXPECT_EQ(day.WeaponID[1], kTvBomb);
}

// Outside a dogfight a list's scores are quartered at random and the first store chosen is
// preferred on the ground and shunned in the air; in a dogfight neither happens.
TEST_F(LoadoutChoiceTest, ADogfightScoresWithoutRandomnessOrPreference) {
  // Scored with no first store and not as part of a list, so neither chance nor preference touches
  // it, even outside a dogfight.
  const int64_t plain = ScoreWeapon(kHeat, 0, kModifiers, 5, 0, 0, false, kNoon);
  std::set<int64_t> outside;
  // Several seeds are needed because the set must contain both outcomes. The heat missile is also
  // passed as the first store, so its score is always quartered in the air, and chance may quarter
  // it again: 1600 would give 400 or 100.
  for (uint32_t seed = 1; seed <= 16; ++seed) {
    platform::Srand(seed);
    outside.insert(ScoreWeapon(kHeat, kHeat, kModifiers, 5, 0, 0, true, kNoon));
  }
  EXPECT_EQ(outside, (std::set<int64_t>{plain / 4, plain / 4 / 4}));

  const InGame dogfight(GameType::dogfight);
  for (uint32_t seed = 1; seed <= 16; ++seed) {
    platform::Srand(seed);
    EXPECT_EQ(ScoreWeapon(kHeat, kHeat, kModifiers, 5, 0, 0, true, kNoon), plain) << seed;
    EXPECT_EQ(ScoreWeapon(kBomb, kBomb, kModifiers, 0, 0, 0, true, kNoon),
              ScoreWeapon(kBomb, 0, kModifiers, 0, 0, 0, false, kNoon));
  }
}

TEST_F(LoadoutChoiceTest, TheSquadronsStockDecidesAListWithRealisticAttrition) {
  const InGame dogfight(GameType::dogfight);  // scores without chance
  SetUnitBuilder(UnitKind::squadron, SquadronBuilder());
  // Links the squadron to squadronStores[1], the record whose AlwaysStocked entry is set at the
  // end of this test.
  UnitData(kSquadronUnit).SpecialIndex = 1;
  SquadronClass* squadron = NewSquadron(kSquadronUnit);
  ASSERT_NE(squadron, nullptr);
  ASSERT_EQ(vuDatabase->SilentInsert(squadron), 1);
  // The list: the radar missile scores best, the heat missile next.
  Station(1, 1, 255);
  Station(2, 1, 255);
  List(1, {{kRadar, 1}, {kHeat, 1}});
  // The rows rely on radar beating heat before stock is looked at; otherwise a heat result would
  // prove nothing about the stock.
  ASSERT_GT(ScoreWeapon(kRadar, 0, kModifiers, 5, 0, 0, false, kNoon), ScoreWeapon(kHeat, 0, kModifiers, 5, 0, 0, false, kNoon));
  struct Case {
    const char* what;
    bool realistic;
    int radarStock, heatStock;
    int expect;
  };
  // With both stocks at 0, realistic attrition leaves the stations empty. Without it a weapon is
  // loaded anyway, and it is the heat missile, although radar has the better plain score.
  const Case cases[] = {
      {"both stocked: the better", true, 100, 100, kRadar},
      {"realistic: none of the better, the other", true, 0, 100, kHeat},
      {"realistic: none of either, nothing", true, 0, 0, 0},
      {"not realistic: the other while it scores", false, 0, 100, kHeat},
      {"not realistic: a missing one when nothing in stock scores", false, 0, 0, kHeat},
      {"a low stock scales the score down", true, 1, 100, kHeat},
  };
  for (const Case& c : cases) {
    g_bRealisticAttrition = c.realistic;
    squadron->SetUnitStores(kRadar, static_cast<uint8_t>(c.radarStock));
    squadron->SetUnitStores(kHeat, static_cast<uint8_t>(c.heatStock));
    LoadoutStruct loadout;
    Choose(2, 0, 0, loadout, 5, squadron);
    EXPECT_EQ(loadout.WeaponID[1], c.expect) << c.what;
    EXPECT_EQ(loadout.WeaponID[2], c.expect) << c.what;
  }
  // One of the stores record's two weapons is never scaled by its stock.
  gClassTables.squadronStores[1].AlwaysStocked[0] = kRadar;
  squadron->SetUnitStores(kRadar, 1);
  squadron->SetUnitStores(kHeat, 100);
  LoadoutStruct loadout;
  Choose(2, 0, 0, loadout, 5, squadron);
  EXPECT_EQ(loadout.WeaponID[1], kRadar);
}

TEST_F(LoadoutChoiceTest, ApplyWeaponAndTakeRoundsCountTheBudget) {
  struct Case {
    const char* what;
    int hardpoint, last, budget, n;
    uint16_t maskBits;
    int expectBudget;
    int expectCount, expectMirrorCount;
  };
  // Three rounds per attack tell a limit in rounds from one in attacks: with budget 1 and n 5 the
  // station gets 3 rounds and the budget drops to 0.
  gClassTables.weapons[kBomb].FireRate = 3;
  // ApplyWeapon returns the budget that is left. In the first row 6 is split into halves of 3,
  // each side takes 2, and 6 - 4 leaves 2. With clear bits the two stations hold 4 each but cost
  // one apiece, so a budget of 2 ends at 0.
  const Case cases[] = {
      {"a pair on set bits takes n from each half", 1, 4, 6, 2, 0xFFFF, 2, 2, 2},
      {"an odd budget loads one side", 1, 4, 5, 2, 0xFFFF, 3, 2, 0},
      {"the centre loads alone", 2, 3, 6, 2, 0xFFFF, 4, 2, 2},
      {"budget 1 gives at most one attack's rounds", 1, 4, 1, 5, 0xFFFF, 0, 3, 0},
      {"clear bits cost one per station", 1, 4, 2, 4, 0, 0, 4, 4},
      {"hardpoint 0 pairs with nothing, also below a 16th station", 0, 15, 6, 2, 0xFFFF, 4, 2, 0},
  };
  for (const Case& c : cases) {
    LoadoutStruct loadout;
    Aircraft().HardpointMask = c.maskBits;
    EXPECT_EQ(ApplyWeapon(c.hardpoint, c.last, kBomb, c.budget, c.n, nullptr, loadout, Aircraft()), c.expectBudget)
        << c.what;
    EXPECT_EQ(loadout.WeaponCount[c.hardpoint], c.expectCount) << c.what;
    // Hardpoint 0 with last 15 would give 16 here, so that row checks instead that no other
    // hardpoint got a weapon. For the centre the mirror is the hardpoint itself and needs no
    // second check.
    const int mirror = c.last - c.hardpoint + 1;
    if (c.hardpoint == 0) {
      for (int h = 1; h < LoadoutStruct::kHardpoints; ++h) EXPECT_EQ(loadout.WeaponID[h], 0) << c.what;
    } else if (mirror != c.hardpoint) {
      EXPECT_EQ(loadout.WeaponCount[mirror], c.expectMirrorCount) << c.what;
    }
  }
  LoadoutStruct loadout;
  // An invalid weapon returns 0 and not the 6 passed in, so a caller sees no budget left.
  EXPECT_EQ(ApplyWeapon(1, 4, -1, 6, 2, nullptr, loadout, Aircraft()), 0) << "no such weapon";
  int budget = 1;
  EXPECT_EQ(TakeRounds(budget, 0, kBomb), 0);
  EXPECT_EQ(budget, 1);
}

TEST_F(LoadoutChoiceTest, AFlightGetsOneClearedLoadoutAndItsWeapons) {
  UnitData(kFlightUnit).VehicleType[0] = static_cast<int16_t>(AircraftClass());
  Station(0, kGun, 50);
  Station(1, kHeat, 1);
  Station(2, kHeat, 1);
  SetUnitBuilder(UnitKind::flight, FlightBuilder());
  FlightClass* flight = NewFlight(kFlightUnit, nullptr, nullptr);
  ASSERT_NE(flight, nullptr);
  ASSERT_EQ(vuDatabase->SilentInsert(flight), 1);
  ASSERT_EQ(flight->GetLoadoutCount(), 0);
  // Both heat missiles are counted and the gun's 50 rounds are not, as in the hardpoint walk.
  EXPECT_EQ(LoadWeapons(flight, nullptr, nullptr, 5, 98, 0, 0), 2);
  ASSERT_EQ(flight->GetLoadoutCount(), 1);
  EXPECT_EQ(flight->GetWeaponId(0, 0), kGun);
  EXPECT_EQ(flight->GetWeaponCount(0, 0), 50);
  EXPECT_EQ(flight->GetWeaponId(1, 0), kHeat);
  EXPECT_EQ(flight->GetWeaponId(2, 0), kHeat);
  // The flight's loadout is kept between calls: the heat missiles from the first call still hold
  // hardpoints 1 and 2, so a second request for guidance 2 finds no free station.
  EXPECT_EQ(LoadWeapons(flight, nullptr, nullptr, 5, 2, 0, 2), 0) << "nothing is left to load";
  EXPECT_EQ(LoadWeapons(flight, nullptr, nullptr, 0, 0, 0, 0), 0);
  EXPECT_EQ(flight->GetLoadoutCount(), 1);
}

}  // namespace

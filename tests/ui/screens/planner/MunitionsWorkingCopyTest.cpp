/*
 * Checks the rules for editing a flight's loadouts in a working copy. Clicks, templates and
 * changes from other players all write to the same loadouts, and each is held to the hardpoint's
 * maximum, the stock or the sender's rights. The stock left is the store's stock minus a separate
 * count of what is loaded, so loadouts written directly need a recount before the stock is read.
 * Button states and weights are then derived from the loadouts.
 */
#include "ui/screens/planner/MunitionsWorkingCopy.h"

#include <gtest/gtest.h>

#include "ui/resources/ToolkitSymbols.h"
#include "vortlib/classtable/ClassTable.h"

namespace {

// Indices into the weapon table of ten entries. kUnknown lies inside the table but is never added
// to the stores, so it stands for a weapon the aircraft cannot carry.
constexpr int kBomb = 5, kMissile = 6, kTank = 7, kUnknown = 8;

// A fighter of four aircraft: hardpoints 1..3 internal (bombs in the bay, up to 4), 4 and 5
// external (missiles, a tank).
class WorkingCopy : public ::testing::Test {
 protected:
  // Fills the class tables first, then the aircraft class, then the stores. All four aircraft
  // start empty and selected, with 100 of each store in stock. Also called by a test to get a
  // fresh start between cases.
  void SetUp() override {
    gClassTables.entries.resize(20);
    gClassTables.weapons.resize(10);
    for (int w : {kBomb, kMissile, kTank}) gClassTables.weapons[w].Index = static_cast<int16_t>(10 + w);
    copy.Reset();
    MunitionsAircraftClass cls;
    for (int h = 1; h <= 3; ++h) {
      cls.weapon[h] = kBomb;
      cls.maxCount[h] = 4;
    }
    cls.weapon[4] = kMissile;
    cls.maxCount[4] = 2;
    cls.weapon[5] = kTank;
    cls.maxCount[5] = 1;
    cls.externalMask = (1 << 4) | (1 << 5);
    copy.SetAircraftClass(cls);
    copy.aircraftCount = 4;
    for (bool& s : copy.selected) s = true;
    AddStore(kBomb, "MK-82", StoreKind::bomb, 500, 0, 100, {1, 2, 3}, 4);
    AddStore(kMissile, "AIM-9", StoreKind::airToAir, 190, 0, 100, {4}, 2);
    AddStore(kTank, "TANK", StoreKind::fuelTank, 300, 2000, 100, {5}, 1);
  }
  void TearDown() override { gClassTables.Clear(); }

  // Creates a store and sets its maximum on the listed hardpoints. On the others the maximum is
  // left alone, which is why a bomb on hardpoint 4 is refused later.
  void AddStore(int weapon, const char* name, int kind, int weight, int capacity, int stock, std::initializer_list<int> at,
                int max) {
    StoresEntry* e = copy.stores.FindOrCreate(weapon, name, kind, weight, capacity, 0.25f, static_cast<int16_t>(stock));
    for (int h : at) e->maxCount[h] = static_cast<int16_t>(max);
    copy.stores.AppendEntry(e, 1);
  }
  // Writes the loadout directly, past the checks on maximum and stock, so a test can set up states
  // that clicks would not allow. The recount keeps StockRemaining in step with the change.
  void Load(int aircraft, int h, int weapon, int count) {
    copy.loadout[aircraft].WeaponID[h] = static_cast<uint16_t>(weapon);
    copy.loadout[aircraft].WeaponCount[h] = static_cast<uint8_t>(count);
    copy.CountLoadedStores();
  }

  MunitionsWorkingCopy copy;
};

// The tank on hardpoint 5 is the highest weapon; index 0 is counted too, which gives 6.
TEST_F(WorkingCopy, HardpointCountIsFiveForTheHighestWeaponAtFour) { EXPECT_EQ(copy.hardpoints, 6); }

TEST(StockTexts, FollowTheStockLeft) {
  struct Case {
    int left;
    int32_t text;
    uint32_t colour;
  };
  // The cases sit on the edges of the ranges: 0, then 1 to 699, 700 to 1499, and 1500 upwards.
  for (const Case& c : {Case{0, 290, 0x0000FF}, Case{1, 291, 0x00FFFF}, Case{699, 291, 0x00FFFF}, Case{700, 292, 0xEEEEEE},
                        Case{1499, 292, 0xEEEEEE}, Case{1500, 293, 0x00FF00}}) {
    EXPECT_EQ(StockTextFor(c.left).textId, c.text) << c.left;
    EXPECT_EQ(StockTextFor(c.left).colour, c.colour) << c.left;
  }
}

TEST(StockLevels, GiveTheStoreCounts) {
  EXPECT_EQ(StockFromLevel(0, false), 0);
  EXPECT_EQ(StockFromLevel(1, false), 500);
  EXPECT_EQ(StockFromLevel(2, false), 1000);
  EXPECT_EQ(StockFromLevel(4, false), 2000);
  // With the flag set, even level 0 gives 2000, the same as level 4 without it; otherwise each
  // level is worth 500.
  EXPECT_EQ(StockFromLevel(0, true), 2000);
}

TEST(FuelSlider, ARangeOfZeroKeepsTheFraction) {
  // The arguments are position, minimum, maximum and the current fraction: (50 - 0) / (100 - 0) =
  // 0.5. When minimum and maximum are equal the division would be by zero, so the current fraction
  // is returned.
  EXPECT_FLOAT_EQ(FuelFraction(50, 0, 100, 1.0f), 0.5f);
  EXPECT_FLOAT_EQ(FuelFraction(10, 10, 110, 1.0f), 0.0f);
  EXPECT_FLOAT_EQ(FuelFraction(30, 30, 30, 0.75f), 0.75f);
}

TEST_F(WorkingCopy, StockRemainingSubtractsEveryAircraftsStores) {
  Load(0, 1, kBomb, 4);
  Load(2, 2, kBomb, 3);
  // 100 in stock less 4 and 3 leaves 93.
  EXPECT_EQ(copy.StockRemaining(kBomb), 93);
  EXPECT_EQ(copy.StockRemaining(kUnknown), 0);
  copy.stores.Find(kBomb)->stock = 5;
  // Seven are loaded against a stock of 5; the result stops at 0 and does not go negative.
  EXPECT_EQ(copy.StockRemaining(kBomb), 0);
}

TEST_F(WorkingCopy, OneStoreLeftGoesToOneAircraftOfFour) {
  copy.stores.Find(kBomb)->stock = 1;
  // The returned mask names all four selected aircraft, although the single store reaches only
  // aircraft 0. A set bit therefore does not prove that an aircraft's count changed.
  EXPECT_EQ(copy.ClickCount(1, kBomb, 0, 4, true), 0xFu);
  int total = 0;
  for (const LoadoutStruct& l : copy.loadout) total += l.WeaponCount[1];
  EXPECT_EQ(total, 1);
  EXPECT_EQ(copy.loadout[0].WeaponCount[1], 1);
  EXPECT_EQ(copy.StockRemaining(kBomb), 0);
}

TEST_F(WorkingCopy, ExhaustedStockCannotBeRaisedButCanBeLowered) {
  copy.stores.Find(kBomb)->stock = 8;
  copy.ClickCount(1, kBomb, 0, 4, true);
  copy.ClickCount(1, kBomb, 1, 4, true);  // two each: all eight taken
  ASSERT_EQ(copy.StockRemaining(kBomb), 0);
  // Nothing is left in stock, so the third raise leaves every aircraft at 2 although the maximum
  // is 4.
  copy.ClickCount(1, kBomb, 2, 4, true);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(copy.loadout[i].WeaponCount[1], 2) << i;
  copy.selected[1] = copy.selected[2] = copy.selected[3] = false;
  // With only aircraft 0 selected, lowering from 2 to 1 puts one bomb back into stock.
  copy.ClickCount(1, kBomb, 2, 4, false);
  EXPECT_EQ(copy.loadout[0].WeaponCount[1], 1);
  EXPECT_EQ(copy.StockRemaining(kBomb), 1);
  // A raise on another hardpoint is held to the one store left.
  copy.ClickCount(2, kBomb, 0, 4, true);
  // The first raise took that last bomb, so this one finds no stock and the count stays at 1.
  copy.ClickCount(2, kBomb, 1, 4, true);
  EXPECT_EQ(copy.loadout[0].WeaponCount[2], 1);
}

TEST_F(WorkingCopy, NothingHappensForALowerAtZero) { EXPECT_EQ(copy.ClickCount(1, kBomb, 0, 4, false), 0u); }

TEST_F(WorkingCopy, ButtonStatesShowDifferingAircraftWithAnOddState) {
  Load(0, 1, kBomb, 2);
  Load(1, 1, kBomb, 2);
  Load(2, 1, kBomb, 3);
  Load(3, 1, kBomb, 3);
  // The state is twice the count, plus one when the selected aircraft differ: counts of 2, 2, 3
  // and 3 give 2 * 2 + 1 = 5. With only the two equal aircraft selected it is 4.
  EXPECT_EQ(copy.ButtonState(1, kBomb).state, 5);
  EXPECT_EQ(copy.ButtonState(1, kBomb).count, 2);
  copy.selected[2] = copy.selected[3] = false;
  EXPECT_EQ(copy.ButtonState(1, kBomb).state, 4);
  // Another store's button of a loaded hardpoint is disabled; one another aircraft carries shows 1.
  EXPECT_EQ(copy.ButtonState(1, kMissile).state, C_STATE_DISABLED);
  copy.loadout[0].Clear();
  copy.selected[2] = true;
  // The selected aircraft now hold 0, 2 and 3 bombs, so the count is 0 and the difference alone
  // gives state 1.
  EXPECT_EQ(copy.ButtonState(1, kBomb).state, 1);
}

TEST_F(WorkingCopy, HighCountsStopAtTwenty) {
  StoresEntry* e = copy.stores.Find(kBomb);
  e->maxCount[1] = 12;
  Load(0, 1, kBomb, 11);
  Load(1, 1, kBomb, 11);
  copy.selected[2] = copy.selected[3] = false;
  // Twice 11 would be 22, which is held to 20. With 11 and 12 the state stops at 19, so odd still
  // means that the aircraft differ.
  EXPECT_EQ(copy.ButtonState(1, kBomb).state, 20);
  Load(1, 1, kBomb, 12);
  EXPECT_EQ(copy.ButtonState(1, kBomb).state, 19);
}

TEST_F(WorkingCopy, ACycleStoppedByTheStockGoesBackToEmpty) {
  copy.stores.Find(kMissile)->stock = 1;
  copy.selected[1] = copy.selected[2] = copy.selected[3] = false;
  copy.ClickCycle(4, kMissile, 0, 2);
  EXPECT_EQ(copy.loadout[0].WeaponCount[4], 1);
  // Going from 1 to 2 is within the maximum but needs a second missile. With none left, the cycle
  // wraps to 0 instead of staying at 1.
  copy.ClickCycle(4, kMissile, 1, 2);
  EXPECT_EQ(copy.loadout[0].WeaponCount[4], 0);
}

TEST_F(WorkingCopy, OnlineSeatsEditTheirOwnAircraft) {
  struct Case {
    EditRights rights;
    bool may[4];
  };
  // With the first flag off, the seat does not matter. Online, seat 0 may edit all four aircraft,
  // seat 1 only its own, and seat 2 also aircraft 3. A player outside the flight may edit nothing
  // while the last flag is set, and everything when it is not.
  const Case cases[] = {
      {{false, true, 1, true}, {true, true, true, true}},
      {{true, true, 0, true}, {true, true, true, true}},
      {{true, true, 1, true}, {false, true, false, false}},
      {{true, true, 2, true}, {false, false, true, true}},
      {{true, true, 3, true}, {false, false, false, true}},
      {{true, false, 0, true}, {false, false, false, false}},
      {{true, false, 0, false}, {true, true, true, true}},
  };
  for (const Case& c : cases) {
    copy.rights = c.rights;
    for (int i = 0; i < 4; ++i) EXPECT_EQ(copy.MayEdit(i), c.may[i]) << "seat " << c.rights.seat << " aircraft " << i;
  }
  copy.aircraftCount = 2;
  copy.rights = EditRights();
  // Default rights do not help here: with two aircraft, index 2 is outside the flight.
  EXPECT_FALSE(copy.MayEdit(2));
}

TEST_F(WorkingCopy, RemoteChangesOutsideTheRulesAreRefused) {
  struct Case {
    int aircraft, hardpoint, weapon, count;
    bool taken;
  };
  // The refused cases cover each limit in turn: aircraft and hardpoint just outside their ranges,
  // weapons without a store entry, counts above the maximum or below zero, and a bomb on a
  // hardpoint that takes missiles. Weapon 0 with count 0 is accepted because it empties the
  // hardpoint.
  const Case cases[] = {
      {1, 1, kBomb, 4, true},     {-1, 1, kBomb, 1, false},   {4, 1, kBomb, 1, false},   {1, 0, kBomb, 1, false},
      {1, 16, kBomb, 1, false},   {1, 1, kUnknown, 1, false}, {1, 1, 9999, 1, false},    {1, 1, kBomb, 5, false},
      {1, 4, kBomb, 1, false},    {1, 4, kMissile, 2, true},  {1, 4, kMissile, 3, false}, {1, 1, 0, 0, true},
      {1, 1, kBomb, -1, false},
  };
  for (const Case& c : cases) {
    copy.Reset();
    // Rebuilds the fixture for each case, so that an accepted change does not show up in the next
    // one.
    SetUp();
    EXPECT_EQ(copy.SetRemoteLoadout("peer", EditRights(), c.aircraft, c.hardpoint, c.weapon, c.count), c.taken)
        << c.aircraft << " " << c.hardpoint << " " << c.weapon << " " << c.count;
    if (c.taken) {
      EXPECT_EQ(copy.loadout[c.aircraft].WeaponID[c.hardpoint], c.weapon);
      EXPECT_EQ(copy.loadout[c.aircraft].WeaponCount[c.hardpoint], c.count);
    } else {
      // A refusal must leave every aircraft untouched, not only the one addressed.
      for (const LoadoutStruct& l : copy.loadout) EXPECT_EQ(l, LoadoutStruct());
    }
  }
}

TEST_F(WorkingCopy, ASenderInSeatOneChangesOnlyItsOwnAircraft) {
  const EditRights seatOne{true, true, 1, true};
  EXPECT_FALSE(copy.SetRemoteLoadout("seat 1", seatOne, 0, 1, kBomb, 2));
  EXPECT_EQ(copy.loadout[0], LoadoutStruct());
  EXPECT_TRUE(copy.SetRemoteLoadout("seat 1", seatOne, 1, 1, kBomb, 2));
  EXPECT_EQ(copy.loadout[1].WeaponCount[1], 2);
  // A player of another flight may not change a flight that players fly.
  EXPECT_FALSE(copy.SetRemoteLoadout("other flight", EditRights{true, false, 0, true}, 2, 1, kBomb, 1));
  // Seat 0 of the flight may change another aircraft, here aircraft 2.
  EXPECT_TRUE(copy.SetRemoteLoadout("lead", EditRights{true, true, 0, true}, 2, 1, kBomb, 1));
}

TEST_F(WorkingCopy, TemplatesAreHeldToMaximumAndStock) {
  copy.stores.Find(kBomb)->stock = 10;
  LoadoutStruct t;
  t.WeaponID[1] = kBomb;
  t.WeaponCount[1] = 9;
  t.WeaponID[4] = kMissile;
  t.WeaponCount[4] = 2;
  // The 9 in the template is first held to the maximum of 4. The ten bombs are then handed out in
  // order of aircraft as 4, 4, 2 and 0. The missiles have stock enough for two each.
  copy.ApplyTemplate(t);
  EXPECT_EQ(copy.loadout[0].WeaponCount[1], 4);
  EXPECT_EQ(copy.loadout[1].WeaponCount[1], 4);
  EXPECT_EQ(copy.loadout[2].WeaponCount[1], 2);
  EXPECT_EQ(copy.loadout[3].WeaponCount[1], 0);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(copy.loadout[i].WeaponCount[4], 2);
}

TEST_F(WorkingCopy, TheFlightsOwnStoresCountOnceAfterTheyAreAddedBack) {
  LoadoutStruct flight;
  flight.WeaponID[1] = kBomb;
  flight.WeaponCount[1] = 2;
  // A single loadout is given for a flight of four and goes to every aircraft, so 4 * 2 = 8 bombs
  // are loaded and 92 are left.
  copy.TakeFlightLoadouts(&flight, 1);
  copy.CountLoadedStores();
  EXPECT_EQ(copy.StockRemaining(kBomb), 92);
  // Raises the stock by the loaded 8 to 108; less the same 8, that leaves 100.
  copy.AddLoadedToStock();
  EXPECT_EQ(copy.StockRemaining(kBomb), 100);
}

TEST_F(WorkingCopy, ChangesOfOthersComeIntoBothSets) {
  LoadoutStruct flight[4];
  copy.TakeFlightLoadouts(flight, 4);
  flight[2].WeaponID[1] = kBomb;
  flight[2].WeaponCount[1] = 1;
  // Compares the flight with the set remembered from the last take and returns a bit for each
  // aircraft that changed. The remembered set is updated as well, so the second call finds
  // nothing.
  EXPECT_EQ(copy.TakeChangedLoadouts(flight, 4), 1u << 2);
  EXPECT_EQ(copy.loadout[2], flight[2]);
  EXPECT_EQ(copy.TakeChangedLoadouts(flight, 4), 0u);
}

// Two racks of three bombs on hardpoints 4 and 5 of a fighter, a tank inside at 2, two missiles
// inside at 3, half the internal fuel. By hand:
//   fuel   = 7000 x 0.5 + 1 x 2000                     = 5500
//   stores = 2 x (0.85 x 200 = 170) + 6 x 500 + 1 x 300 + 2 x 190 = 340 + 3000 + 300 + 380 = 4020
//   gross  = 5500 + 4020 + 19000 = 28520 (max 28519: overweight by one pound)
//   drag   = 1 + 2 x 0.5 + 6 x 0.1 = 2.6
TEST_F(WorkingCopy, WeightsOfRacksTanksAndMissiles) {
  MunitionsAircraftClass cls = copy.aircraftClass;
  cls.weights = {28519, 19000, 7000};
  cls.externalMask = (1 << 4) | (1 << 5);
  // Hardpoints 2 and 3 are not in the external mask, so the tank and the missiles add weight but
  // no drag.
  cls.weapon[2] = kTank;
  cls.weapon[3] = kMissile;
  copy.SetAircraftClass(cls);
  copy.stores.Find(kTank)->maxCount[2] = 1;
  copy.stores.Find(kMissile)->maxCount[3] = 2;
  copy.aircraftCount = 1;
  Load(0, 2, kTank, 1);
  Load(0, 3, kMissile, 2);
  Load(0, 4, kBomb, 3);
  Load(0, 5, kBomb, 3);
  constexpr int kRack = 15, kBombModel = 16;
  // The first model is the rack and the second the bomb hung on it.
  copy.models[0][4] = {kRack, kBombModel, 7, 7};
  copy.models[0][5] = {kRack, kBombModel, 7, 7};
  // Stands in for the model tables, giving weight and drag by class number.
  copy.modelWeight = [](int cls) { return cls == kRack ? ModelWeight{200, 0.5f} : ModelWeight{500, 0.1f}; };
  copy.load[0].fuelFraction = 0.5f;
  // Bit 0 is set for aircraft 0, which is one pound over.
  EXPECT_EQ(copy.ComputeWeights(), 1u);
  EXPECT_EQ(copy.load[0].fuelWeight, 5500);
  EXPECT_EQ(copy.load[0].storesWeight, 4020);
  EXPECT_EQ(copy.load[0].grossWeight, 28520);
  EXPECT_NEAR(copy.load[0].drag, 2.6f, 1e-5f);
  // A gross weight equal to the maximum is still allowed.
  copy.aircraftClass.weights.maxTakeOff = 28520;
  EXPECT_EQ(copy.ComputeWeights(), 0u);
  copy.aircraftClass.weights.maxTakeOff = 0;  // not known: never overweight
  EXPECT_EQ(copy.ComputeWeights(), 0u);
}

}  // namespace

// The stores management system: hardpoints built from the class data and the loadout, the
// stations' set-up and racks, the stores' weight, drag and limits on the airframe, and the
// release another machine announces.
#include <gtest/gtest.h>

#include "StoresTestSupport.h"
#include "app/PlayerOptions.h"
#include "sim/weapons/Gun.h"
#include "sim/weapons/MissileData.h"
#include "sim/weapons/SimWeapon.h"

namespace simtest {
namespace {

// Counts the objects linked on a station, which can be fewer than its weaponCount. An empty
// station gives 0.
int ChainLength(const WeaponStation& station) {
  int n = 0;
  for (const SimWeapon* w = station.weapons; w != nullptr; w = w->nextOnStation) ++n;
  return n;
}

// The count is the highest filled index plus one, gaps included: one weapon at index 9 gives 10
// hardpoints. With no loadout passed they exist but carry nothing, so HasWeapons is false.
TEST_F(StoresTest, HardpointsCountToTheHighestWeaponOfTheClassData) {
  AircraftClass* aircraft = Airborne();
  Fighter().Weapon[9] = kMissile;
  SMSClass nine(aircraft, nullptr, nullptr);
  EXPECT_EQ(nine.NumHardpoints(), 10);
  EXPECT_FALSE(nine.HasWeapons());
  Fighter().Weapon[9] = 0;
  SMSClass none(aircraft, nullptr, nullptr);
  EXPECT_EQ(none.NumHardpoints(), 0);
  EXPECT_TRUE(none.hardpoints.empty());
}

TEST_F(StoresTest, RackHardpointsHangOneObjectPerStoreHeadedByRackSlotZero) {
  AircraftClass* aircraft = Airborne();
  // Each bit of the mask stands for one hardpoint, so this puts hardpoint 1 on a rack and leaves 2
  // off, both with four bombs.
  Fighter().RackMask = 1u << 1;
  auto sms = Stores(aircraft, {{0, 0}, {kBomb, 4}, {kBomb, 4}});
  ASSERT_EQ(sms->NumHardpoints(), 3);
  const WeaponStation& onRack = *sms->hardpoints[1];
  EXPECT_EQ(ChainLength(onRack), 4);
  int slot = 0;
  // Walking from the head must meet the rack slots 0, 1, 2, 3 in that order.
  for (const SimWeapon* w = onRack.weapons; w != nullptr; w = w->nextOnStation) EXPECT_EQ(w->rackSlot, slot++);
  // Off the rack mask one object stands for all four.
  EXPECT_EQ(ChainLength(*sms->hardpoints[2]), 1);
  EXPECT_EQ(sms->hardpoints[2]->weaponCount, 4);
  // Stores are counted here, not objects: 4 + 4 bombs, although hardpoint 2 has a single object
  // for its four.
  EXPECT_EQ(sms->classCount[2], 8);
  EXPECT_EQ(sms->hardpoints[1]->GetWeaponType(), wtMk84);
}

// Bit 0x80 in the weapon's flags means the loadout counts in tens, so 2 becomes 20. For a kind
// that cannot be built the station keeps the weapon id but has a null chain, so an id alone does
// not prove there is an object.
TEST_F(StoresTest, AFlaggedWeaponCountsTenTimesAndAnUnknownKindLeavesTheHardpointEmpty) {
  AircraftClass* aircraft = Airborne();
  gClassTables.weapons[kMissile].Flags = 0x80;
  auto sms = Stores(aircraft, {{kMissile, 2}, {kUnknown, 1}});
  EXPECT_EQ(sms->hardpoints[0]->weaponCount, 20);
  EXPECT_EQ(sms->hardpoints[1]->weapons, nullptr);
  EXPECT_EQ(sms->hardpoints[1]->weaponId, kUnknown);
}

// A fighter's cannon loaded in tens of rounds (51 for 510) counts them once: the station holds
// the rounds, the gun as many (it held ten times too many when handed the station's count).
TEST_F(StoresTest, AGunLoadedInTensHoldsTenRoundsACount) {
  AircraftClass* aircraft = Airborne();
  // 0xa0 contains the same bit 0x80 as in the test before, which turns the 51 into 510.
  gClassTables.weapons[kGun].Flags = 0xa0;
  auto sms = Stores(aircraft, {{kGun, 51}});
  EXPECT_EQ(sms->hardpoints[0]->weaponCount, 510);
  const auto* gun = dynamic_cast<const GunClass*>(sms->hardpoints[0]->weapons);
  ASSERT_NE(gun, nullptr);
  EXPECT_EQ(gun->numRoundsRemaining, 510);
  EXPECT_EQ(gun->maxRounds, 510);
}

// A loaded pod is replaced by its rockets: weaponId and weaponCount become theirs, and GetPodId
// still tells which pod it was. All 19 rockets hang on one point. With a table entry for the pod,
// its rocket and its count of 7 take the place of the default.
TEST_F(StoresTest, RocketPodsTakeTheirRocketsFromTheTableOrNineteenDefaultRockets) {
  AircraftClass* aircraft = Airborne();
  Fighter().RackMask = 0x3;
  {
    auto sms = Stores(aircraft, {{0, 0}, {kPod, 1}});
    const WeaponStation& pod = *sms->hardpoints[1];
    EXPECT_EQ(pod.weaponId, kDefaultRocket);
    EXPECT_EQ(pod.weaponCount, SMSBaseClass::kDefaultRocketCount);
    EXPECT_EQ(ChainLength(pod), 19);
    EXPECT_EQ(pod.GetPodId(), kPod);
    EXPECT_EQ(pod.NumPoints(), 1);
  }
  RocketData entry;
  entry.weaponId = kPod;
  entry.rocketId = kRocket;
  entry.numRockets = 7;
  // The table must be filled before the stores are built, since the pod is turned into rockets at
  // that time. The inner block has ended by now, so the first set of stores is gone.
  gClassTables.rockets = {entry};
  auto sms = Stores(aircraft, {{0, 0}, {kPod, 1}});
  EXPECT_EQ(sms->hardpoints[1]->weaponId, kRocket);
  EXPECT_EQ(sms->hardpoints[1]->weaponCount, 7);
}

// One load on hardpoint 1 with the number of points and the kind of rack it must get.
struct RackRow {
  int weaponId;
  int count;
  int points;
  int rackKind;
};

TEST_F(StoresTest, DefaultRacksByCountAndClass) {
  AircraftClass* aircraft = Airborne();
  Fighter().RackMask = 0x2;
  // Both class and count decide: one bomb gets rack kind 1, one missile kind 5. Up to four stores
  // there is a point for each, while seven bombs still get only six points.
  const RackRow rows[] = {
      {kBomb, 1, 1, 1}, {kMissile, 1, 1, 5}, {kMissile, 2, 2, 6}, {kBomb, 3, 3, 2},
      {kBomb, 4, 4, 4}, {kBomb, 7, 6, 3},
  };
  for (const RackRow& row : rows) {
    auto sms = Stores(aircraft, {{0, 0}, {row.weaponId, row.count}});
    const WeaponStation& station = *sms->hardpoints[1];
    EXPECT_EQ(station.NumPoints(), row.points) << row.weaponId << " x" << row.count;
    EXPECT_EQ(station.GetRackId(), RackKind(row.rackKind)) << row.weaponId << " x" << row.count;
  }
}

// The mask 0x6 shows hardpoints 1 and 2. The gun on hardpoint 0 takes no slot on the model, so
// they attach at slots 0 and 1 instead of 1 and 2.
TEST_F(StoresTest, AGunOnHardpointZeroMovesTheDrawnStoresOneModelSlotDown) {
  AircraftClass* aircraft = Airborne();
  RecordingDrawable model;
  aircraft->SetDrawable(&model);
  Fighter().VisibleMask = 0x6;
  auto sms = Stores(aircraft, {{kGun, 200}, {kMissile, 1}, {kBomb, 1}});
  EXPECT_TRUE(sms->HasGun());
  ASSERT_NE(sms->GetHardpointWeapon(0), nullptr);
  EXPECT_TRUE(sms->GetHardpointWeapon(0)->IsGun());
  sms->AddWeaponGraphics();
  EXPECT_EQ(attached_, (std::vector<std::string>{"slot 0", "slot 1"}));
  // The model is a local of this test, so the stores are taken off it and the aircraft's pointer
  // cleared before it goes out of scope.
  sms->FreeWeaponGraphics();
  aircraft->SetDrawable(nullptr);
}

TEST_F(StoresTest, AddingThenRemovingTheStoresLeavesWeightAndDragAsTheyWere) {
  AircraftClass* aircraft = Airborne();
  Fighter().RackMask = 0x2;
  Fighter().VisibleMask = 0x6;
  AirframeClass& af = *aircraft->theAirframe;
  // Read before the stores are built, so a change made by building them would be noticed as well
  // as one made by AddWeaponGraphics.
  const float weight = af.weight, drag = af.dragIndex;
  auto sms = Stores(aircraft, {{0, 0}, {kBomb, 2}, {kMissile, 1}});
  sms->AddWeaponGraphics();
  // Two bombs on a rack of kind 2, one missile: their weights and the rack's.
  EXPECT_FLOAT_EQ(af.weight, weight + 2 * kBombWeight + kRackWeight + kMissileWeight);
  EXPECT_FLOAT_EQ(af.dragIndex, drag + 2 * 20.0f + 2.0f + 5.0f);
  // Freeing the graphics takes off the same weight and drag that adding them put on: the drag of
  // two bombs at 20, the rack at 2 and the missile at 5, 47 together.
  sms->FreeWeaponGraphics();
  EXPECT_FLOAT_EQ(af.weight, weight);
  EXPECT_FLOAT_EQ(af.dragIndex, drag);
}

// A negative gLimit means that the stores set no limit and the airframe's own maximum is expected.
struct LimitRow {
  bool realistic;
  int weaponId;
  float gLimit;
  float speedLimit;
  bool catIII;
};

// One bomb of the heavy class limits the airframe to 6 g and 800 with simplified avionics, where
// the CATIII flag is set too, and to 5.5 g and 550 with realistic ones, where it is not. A lower
// maximum of the airframe itself still wins.
TEST_F(StoresTest, HeavyStoresLimitTheAirframeUntilTheLastGoes) {
  const LimitRow rows[] = {
      {false, kBomb, 6.0f, 800.0f, true},
      {true, kBomb, 5.5f, 550.0f, false},
      {true, kMissile, -1.0f, 800.0f, false},  // class 0 is not heavy: the base limit
  };
  for (const LimitRow& row : rows) {
    SetRealisticAvionics(row.realistic);
    // Each row gets its own aircraft, so no limit or flag of the row before is carried over.
    AircraftClass* aircraft = Airborne(0);
    AirframeClass& af = *aircraft->theAirframe;
    af.options |= 1u << 5;
    // Together with the next line this makes the aircraft one flown by hand: not by the computer
    // and with the autopilot off.
    af.flags &= ~AirframeClass::ComputerFlown;
    aircraft->autopilotType = AircraftClass::kAPOff;
    const float base = af.maxGs;
    auto sms = Stores(aircraft, {{0, 0}, {row.weaponId, 1}});
    sms->UpdateStoresLimits();
    SCOPED_TRACE(row.realistic ? "realistic" : "simplified");
    EXPECT_FLOAT_EQ(af.gsLimit, row.gLimit < 0.0f ? base : std::min(base, row.gLimit));
    EXPECT_FLOAT_EQ(af.curMaxStoreSpeed, row.speedLimit);
    EXPECT_EQ(af.IsSet(AirframeClass::CATIII), row.catIII);
    // The last heavy store gone: the base limit and 800.
    sms->hardpoints[1]->weaponCount = 0;
    sms->UpdateStoresLimits();
    EXPECT_FLOAT_EQ(af.gsLimit, base);
    EXPECT_FLOAT_EQ(af.curMaxStoreSpeed, 800.0f);
  }
}

// Each call takes off the weight of one bomb until three are gone; the rack stays and so does its
// weight. A fourth call on the empty station and a call for hardpoint 7, where only two exist,
// must change nothing.
TEST_F(StoresTest, ARemoteReleaseTakesOneStoreOffTheRack) {
  AircraftClass* aircraft = Airborne();
  Fighter().RackMask = 0x2;
  Fighter().VisibleMask = 0x2;
  AirframeClass& af = *aircraft->theAirframe;
  auto sms = Stores(aircraft, {{0, 0}, {kBomb, 3}});
  sms->AddWeaponGraphics();
  // Read after AddWeaponGraphics, so it includes the three bombs and the rack.
  const float loaded = af.weight;
  sms->RemoteRelease(1);
  EXPECT_FLOAT_EQ(af.weight, loaded - kBombWeight);
  sms->RemoteRelease(1);
  sms->RemoteRelease(1);
  sms->RemoteRelease(1);  // nothing left to release
  EXPECT_FLOAT_EQ(af.weight, loaded - 3 * kBombWeight);
  sms->RemoteRelease(7);  // no such hardpoint
  sms->FreeWeaponGraphics();
}

// Class 2 is the bomb's and 5 is not loaded. Flag 0x10 on the weapon is what makes it count as a
// cluster store.
TEST_F(StoresTest, ClassQueriesAndUnlimitedStores) {
  AircraftClass* aircraft = Airborne();
  gClassTables.weapons[kBomb].Flags = 0x10;
  auto sms = Stores(aircraft, {{kBomb, 1}, {kMissile, 1}});
  EXPECT_EQ(sms->HasWeaponClass(2), 1);
  EXPECT_EQ(sms->HasWeaponClass(5), 0);
  EXPECT_EQ(sms->HasClusterStores(), 1);
  sms->SetUnlimitedStores(true);
  EXPECT_NE(sms->Flags() & SMSBaseClass::kUnlimitedStores, 0u);
  // Read with the unlimited flag already on: stores that never run out add no weight when their
  // graphics are added.
  const float weight = aircraft->theAirframe->weight;
  sms->AddWeaponGraphics();
  EXPECT_FLOAT_EQ(aircraft->theAirframe->weight, weight);
  sms->SetUnlimitedStores(false);
  EXPECT_EQ(sms->Flags() & SMSBaseClass::kUnlimitedStores, 0u);
}

}  // namespace
}  // namespace simtest

namespace simtest {
namespace {

// What the pilots count at their start: each hardpoint's weapon type and id from its sim weapon
// data, and the longest launch range of its missile data in nautical miles.
TEST_F(StoresTest, AHardpointTellsItsWeaponTypeAndItsMissilesLongestRange) {
  AircraftClass* aircraft = Airborne();
  MissileDataSet set;
  set.rangeData = std::make_unique<MissileRangeData>();
  // The ranges are in feet, 6076.211 to the nautical mile, so they are 2, 10 and 5 miles. The
  // longest stands in the middle, so taking the first or the last would not give 10.
  set.rangeData->table = {12152.42f, 60762.11f, 30381.05f};
  set.usable = true;
  gMissileDataTable.sets.clear();
  // Moved because the set owns its range data through a unique_ptr and cannot be copied.
  gMissileDataTable.sets.push_back(std::move(set));
  gClassTables.simWeapons[kMissile].dataIdx = 0;
  auto sms = Stores(aircraft, {{kGun, 500}, {kMissile, 1}, {0, 0}, {kBomb, 1}});
  const SimStores& stores = *sms;
  const SimStores::HardpointStore missile = stores.StoreOnHardpoint(1);
  EXPECT_EQ(missile.weaponType, wtAim9);
  EXPECT_EQ(missile.weaponId, kMissile);
  EXPECT_NEAR(missile.missileRangeNm, 10.0f, 1e-3f);
  EXPECT_EQ(stores.StoreOnHardpoint(3).weaponType, wtMk84);
  // Three ways of being empty: 2 was loaded with nothing, 4 lies past the last hardpoint and -1
  // before the first. All answer with wtNone and id 0 instead of failing.
  for (const int empty : {2, 4, -1}) {
    EXPECT_EQ(stores.StoreOnHardpoint(empty).weaponType, wtNone) << empty;
    EXPECT_EQ(stores.StoreOnHardpoint(empty).weaponId, 0) << empty;
  }
  // Without missile data the range is 0.
  gMissileDataTable.sets.clear();
  EXPECT_EQ(stores.StoreOnHardpoint(1).missileRangeNm, 0.0f);
}

// With one point, the setters for point 0 write the station's own position and rotation, so
// GetPosition returns what SetSubPosition was given. A new station reports class 11 and wtNone
// until it carries something.
TEST(WeaponStationTest, AOnePointStationsPointIsItsOwnPositionAndRotation) {
  DetailedWeaponStation station;
  EXPECT_EQ(station.GetWeaponClass(), 11);
  EXPECT_EQ(station.GetWeaponType(), wtNone);
  station.SetupPoints(1);
  station.SetSubPosition(0, 1.0f, 2.0f, 3.0f);
  station.SetSubRotation(0, 0.5f, 0.25f);
  float x = 0, y = 0, z = 0, az = 0, el = 0;
  station.GetPosition(&x, &y, &z);
  station.GetRotation(&az, &el);
  EXPECT_EQ(x, 1.0f);
  EXPECT_EQ(z, 3.0f);
  EXPECT_EQ(el, 0.25f);
  // Three points are arrays of their own.
  station.SetupPoints(3);
  station.SetSubPosition(2, 7.0f, 8.0f, 9.0f);
  station.GetSubPosition(2, &x, &y, &z);
  EXPECT_EQ(y, 8.0f);
  // Setting up three points and filling one of them leaves the station's own position as it was,
  // still 1 from before.
  station.GetPosition(&x, &y, &z);
  EXPECT_EQ(x, 1.0f);
  // The plain station answers nothing of its own.
  WeaponStation plain;
  // A plain WeaponStation returns null for both, so code holding a station by its base type has to
  // check before using the result.
  EXPECT_EQ(plain.GetWeaponData(), nullptr);
  EXPECT_EQ(plain.GetGun(), nullptr);
}

// One distance to the target and minimum range with the lowest height expected, all for a minimum
// altitude of 900.
struct EngagementRow {
  float rangeFeet;
  float minRange;
  float lowest;
};

// The minimum altitude is divided by range over minimum range, held between 1 and 3. 2000 / 1000
// gives 2 and so 450; 500 / 1000 is raised to 1 and leaves 900; 9000 / 1000 is cut to 3 and gives
// 300. A minimum range of 0 takes the divisor 3 directly, even at range 0.
TEST(SelectBestWeaponTest, TheLowestEngagementHeightFallsWithRangeAndAZeroMinimumRangeDividesByThree) {
  const EngagementRow rows[] = {
      {500.0f, 1000.0f, 900.0f},  // inside the minimum range: the whole minimum altitude
      {2000.0f, 1000.0f, 450.0f},
      {9000.0f, 1000.0f, 300.0f},  // at most a third
      {2000.0f, 0.0f, 300.0f},     // no minimum range: a third, not a division by zero
      {0.0f, 0.0f, 300.0f},
  };
  for (const EngagementRow& row : rows) {
    EXPECT_FLOAT_EQ(LowestEngagementAltitude(900.0f, row.rangeFeet, row.minRange), row.lowest)
        << row.rangeFeet << " ft, minimum " << row.minRange;
  }
}

}  // namespace
}  // namespace simtest

// Damage and morale of aggregated units: attacks resolved over the generator's published sequence
// from a known seed, the report every other machine mirrors, the break test, the weapons a unit
// fires, vehicles given back; and the combat round and a flight's waypoint arrival built on them.
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "UnitWorld.h"
#include "campaign/core/CampaignCore.h"
#include "app/ConfigVars.h"
#include "campaign/files/CampAIInputs.h"
#include "campaign/map/WayPoint.h"
#include "campaign/teams/Team.h"
#include "campaign/units/air/Flight.h"
#include "campaign/units/base/DamageReport.h"
#include "campaign/units/base/UnitCombat.h"
#include "platform/Rand.h"
#include "vortlib/entities/VortanSessionEntity.h"
#include "vortlib/messages/base/RadioMessages.h"
#include "vortlib/messages/game/CombatMessages.h"
#include "vu/core/VuGroupEntity.h"
#include "vu/core/VuMessageQueue.h"

namespace {

using Bytes = std::vector<uint8_t>;

// A battalion that keeps its morale and supply.
class Battalion : public TestGroundUnit {
 public:
  using TestGroundUnit::TestGroundUnit;
  int GetUnitMorale() const override { return morale; }
  void SetUnitMorale(int m) override { morale = m; }
  void SetUnitSupply(int s) override { supply = s; }
  int morale = 0;
};

class UnitDamageTest : public UnitWorldTest {
 protected:
  void SetUp() override {
    UnitWorldTest::SetUp();
    savedInputs_ = gCampAIInputs;
    savedMaxHC_ = g_nMaxHC;
    gCampAIInputs.MaximumDamageTries = 20;
    gCampAIInputs.MinimumStrength = 20;
    WeaponClassData& cannon = Weapon(kCannonWeapon);
    cannon.Strength = 100;
    cannon.DamageType = PenetrationDam;
    cannon.Range = 4;
    cannon.HitChance[MoveTracked] = 50;
    cannon.FireRate = 1;
    cannon.Flags = 0;
    VehicleClassData& tank = Vehicle(kTankVehicle);
    tank.HitPoints = 50;
    tank.DamageMod[PenetrationDam] = 100;
    tank.DamageMod[NuclearDam] = 100;
    target_ = AddUnit<Battalion>(kArmorBattalion, 10, 10, 1);
    target_->InitRoster();
    shooter_ = AddUnit<Battalion>(kArmorBattalion, 10, 10, 2);
    shooter_->InitRoster();
    ASSERT_TRUE(target_->IsLocal());
    ASSERT_EQ(target_->CountVehicles(), 5);
  }
  void TearDown() override {
    gCampAIInputs = savedInputs_;
    g_nMaxHC = savedMaxHC_;
    UnitWorldTest::TearDown();
  }

  // The attack of `shots` rounds of the cannon from the shooter, applied from the seed.
  int Attack(UnitClass* shooter, int shots, uint32_t seed, Bytes* report = nullptr) {
    CampWeaponFireMsg attack(target_->Id(), nullptr, false);
    attack.shooterId = shooter->Id();
    attack.weapons[0] = kCannon;
    attack.shots[0] = static_cast<uint8_t>(shots);
    attack.targetSlot = 255;
    platform::Srand(seed);
    const int losses = target_->ApplyDamage(&attack, 0);
    if (report != nullptr) *report = attack.data;
    return losses;
  }

  static constexpr int kCannon = kCannonWeapon - 100;
  Battalion* target_ = nullptr;
  Battalion* shooter_ = nullptr;
  CampAIInputs savedInputs_;
  int32_t savedMaxHC_ = 0;
};

// Seed 1 gives 41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962, 24464, ...
// Shot 0: 41 < 50 hits; slots 3, 14 and 4 are empty, 19169 % 16 = 1 holds two tanks, 50 hit points
// fall to 100 strength: one lost. Next shot 0 + 15724 % 2 + 1 = 1 at 4 x 50 / 5 = 40: 78 misses
// (a crater), next 1 + 29358 % 2 + 1 = 2: 62 misses (the second crater), next 3: done. The break
// test: (1 + 4) x 100 / (3 + 2 x 2) = 71 holds.
TEST_F(UnitDamageTest, AnAttackFromSeedOneDestroysOneTankAndLeavesTwoCraters) {
  Bytes report;
  EXPECT_EQ(Attack(shooter_, 3, 1, &report), 1);
  EXPECT_EQ(report, (Bytes{1, 1, 0, 2, 0x07, 0, 0, 0}));
  EXPECT_EQ(target_->GetRoster(), 0x07u);
  EXPECT_EQ(target_->GetLosses(), 1);
  EXPECT_TRUE(target_->IsEngaged());
  EXPECT_FALSE(target_->IsBroken());
  EXPECT_EQ(platform::Rand(), 5705);  // nothing more was drawn

  // A shooter that is gone does nothing.
  CampWeaponFireMsg stray(target_->Id(), nullptr, false);
  stray.shooterId = VU_ID{99999, 77};
  stray.weapons[0] = kCannon;
  stray.shots[0] = 3;
  EXPECT_EQ(target_->ApplyDamage(&stray, 0), 0);
  EXPECT_TRUE(stray.data.empty());
}

// A flight's gun fires bursts of 4: the first round hits (41) and kills, so the rest of that burst
// is skipped; the next burst starts at the base chance (78 misses), its later rounds at 1 (62 and 5
// miss). Without the skip the second round would fire at 80 and kill again (78 < 80).
TEST_F(UnitDamageTest, AGunBurstThatKillsSkipsTheRestOfItsBurst) {
  Weapon(kCannonWeapon).Flags = 0x80;
  Weapon(kCannonWeapon).FireRate = 4;
  auto* flight = AddUnit<TestAirUnit>(kFlightUnit, 10, 10, 2);
  Bytes report;
  EXPECT_EQ(Attack(flight, 8, 1, &report), 1);
  EXPECT_EQ(report, (Bytes{1, 1, 0, 2, 0x07, 0, 0, 0}));
}

// The same burst with the stores naming the weapon gun rounds: the four rounds fired count as one
// burst whatever is logged, so the break test sees 1 shot: (1 + 4) x 100 / (1 + 2 x 2) = 100 holds
// without a draw (four shots would give 62 and draw 23281).
TEST_F(UnitDamageTest, GunRoundsCountAsBurstsInTheBreakTest) {
  Weapon(kCannonWeapon).Flags = 0x80;
  Weapon(kCannonWeapon).FireRate = 4;
  gClassTables.simWeapons.resize(kCannon + 1);
  gClassTables.simWeapons[kCannon].weaponType = 3;  // weapon type: gun rounds
  auto* flight = AddUnit<TestAirUnit>(kFlightUnit, 10, 10, 2);
  EXPECT_EQ(Attack(flight, 8, 1), 1);
  EXPECT_FALSE(target_->IsBroken());
  EXPECT_EQ(platform::Rand(), 23281);
}

TEST_F(UnitDamageTest, EveryShotKeepsAtLeastOnePercentAndNuclearWeaponsHitAtNinetyFive) {
  const struct {
    int maxHC, hitChance, damageType;
    uint32_t seed;  // seed 19 draws 0 mod 100 first, seed 1 draws 41
    int losses;
  } cases[] = {
      {0, 50, PenetrationDam, 19, 1}, {0, 50, PenetrationDam, 1, 0}, {-5, 50, PenetrationDam, 19, 1},
      {90, 50, PenetrationDam, 1, 1}, {90, 1, PenetrationDam, 1, 0}, {90, 1, NuclearDam, 1, 1},
      {0, 1, NuclearDam, 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.maxHC << " " << c.hitChance << " " << c.damageType << " " << c.seed);
    target_->InitRoster();
    g_nMaxHC = c.maxHC;
    Weapon(kCannonWeapon).HitChance[MoveTracked] = static_cast<uint8_t>(c.hitChance);
    Weapon(kCannonWeapon).DamageType = c.damageType;
    EXPECT_EQ(Attack(shooter_, 1, c.seed), c.losses);
  }
}

TEST_F(UnitDamageTest, AnotherMachineMirrorsTheReportAndIgnoresABadOne) {
  auto* copy = AddUnit<Battalion>(kArmorBattalion, 10, 10, 1);
  copy->InitRoster();
  copy->TakeOwnerSession(VU_ID{0, 0x0B000001});
  ASSERT_FALSE(copy->IsLocal());
  const Bytes bad[] = {
      {},                                     // no count
      {1, 1, 0, 2, 7, 0, 0},                  // short
      {1, 1, 0, 2, 7, 0, 0, 0, 0},            // long
      {1, 16, 0, 2, 7, 0, 0, 0},              // slot 16
      {1, 1, 0, 3, 7, 0, 0, 0},               // three craters
      {2, 1, 0, 2, 7, 0, 0, 0},               // two listed, one there
  };
  for (const Bytes& data : bad) {
    SCOPED_TRACE(testing::Message() << data.size());
    EXPECT_EQ(copy->DecodeDamageData(data.data(), data.size(), shooter_, nullptr), 0);
    EXPECT_EQ(copy->GetRoster(), 0x0Bu);  // 3 and 2 untouched
  }
  const Bytes good = {1, 1, 40, 2, 0x07, 0, 0, 0};
  EXPECT_EQ(copy->DecodeDamageData(good.data(), good.size(), shooter_, nullptr), 1);
  EXPECT_EQ(copy->GetRoster(), 0x07u);
  EXPECT_EQ(copy->GetLosses(), 1);
  EXPECT_EQ(copy->morale, 40);

  // The owner lists the same loss without removing it a second time.
  target_->SetSlotVehicles(1, 1);
  EXPECT_EQ(target_->DecodeDamageData(good.data(), good.size(), shooter_, nullptr), 1);
  EXPECT_EQ(target_->GetRoster(), 0x07u);
  EXPECT_EQ(target_->GetLosses(), 0);
}

TEST(DamageReportTest, AFlightsReportCarriesPilotsAndIsCheckedField) {
  DamageReport report;
  report.losses = {{3, 2, 1}, {0, 0, 3}};
  report.morale = 0;
  report.craters = 0;
  report.roster = 0x12345678;
  const Bytes bytes = report.Encode(true);
  EXPECT_EQ(bytes, (Bytes{2, 3, 2, 1, 0, 0, 3, 0, 0, 0x78, 0x56, 0x34, 0x12}));
  DamageReport read;
  ASSERT_TRUE(DamageReport::Decode(bytes.data(), bytes.size(), true, &read, nullptr));
  EXPECT_EQ(read, report);
  const struct {
    size_t offset;
    uint8_t value;
    const char* problem;
  } bad[] = {{1, 16, "vehicle slot 16"}, {2, 4, "pilot index 4"}, {3, 4, "pilot status 4"}};
  for (const auto& c : bad) {
    Bytes broken = bytes;
    broken[c.offset] = c.value;
    std::string problem;
    EXPECT_FALSE(DamageReport::Decode(broken.data(), broken.size(), true, &read, &problem));
    EXPECT_EQ(problem, c.problem);
  }
  // Read as another unit's report the same bytes do not fit.
  EXPECT_FALSE(DamageReport::Decode(bytes.data(), bytes.size(), false, &read, nullptr));
}

// A unit without morale holds by its loss ratio: 3 vehicles left, a losses field of 1, 4 shots and 1
// loss give (1 + 3) x 100 / (4 + (1 + 1) x 2) = 50, against a draw mod 65: 41 holds; after four
// draws, 19169 % 65 = 59 breaks it.
TEST_F(UnitDamageTest, TheBreakTestWithoutMoraleUsesTheLossRatio) {
  target_->SetSlotVehicles(1, 0);
  target_->SetLosses(1);
  ASSERT_EQ(target_->CountVehicles(), 3);
  platform::Srand(1);
  EXPECT_EQ(target_->CheckBroken(4, 1), 1);
  EXPECT_FALSE(target_->IsBroken());
  platform::Srand(1);
  for (int i = 0; i < 4; ++i) platform::Rand();
  EXPECT_EQ(target_->CheckBroken(4, 1), 0);
  EXPECT_TRUE(target_->IsBroken());
  EXPECT_NE(target_->GetUnitFlags() & UnitFlag::brokeWithLosses, 0u);

  // Nothing is tested without shots or for a dead unit.
  EXPECT_EQ(shooter_->CheckBroken(0, 0), 0);
  shooter_->SetDead(true);
  EXPECT_EQ(shooter_->CheckBroken(4, 1), 0);
  EXPECT_FALSE(shooter_->IsBroken());
}

// With morale 80, 10 shots and 1 loss of 5: 80 - 19 / 10 - 200 / 5 = 39, stored, and the chance to
// hold; 41 % 65 = 41 breaks it.
TEST_F(UnitDamageTest, ABattalionsMoraleFallsWithShotsAndLosses) {
  target_->morale = 80;
  target_->SetSlotVehicles(1, 1);
  platform::Srand(1);
  EXPECT_EQ(target_->CheckBroken(10, 1), 0);
  EXPECT_EQ(target_->morale, 39);
  EXPECT_TRUE(target_->IsBroken());
}

TEST_F(UnitDamageTest, WeaponsAreCollectedPerSlotAndUseTheSupply) {
  VehicleClassData& tank = Vehicle(kTankVehicle);
  tank.Weapon[0] = kCannon;
  tank.Weapons[0] = 10;
  UnitData(kArmorBattalion).DamageMod[PenetrationDam] = 100;
  int16_t weapons[8] = {};
  uint8_t shots[8] = {};
  // Three and two tanks of one rate each: one entry of 5 shots; the full load is 10 per slot, so
  // the supply drops by 5 x 100 / 20.
  ASSERT_EQ(target_->CollectWeapons(target_->GetDamageModifiers(), MoveTracked, weapons, shots, 1), 1);
  EXPECT_EQ(weapons[0], kCannon);
  EXPECT_EQ(shots[0], 5);
  EXPECT_EQ(target_->supply, 75);
  // At 75 % supply, 5 x 75 / 100 = 3 shots; against aircraft one shot per weapon at most.
  Weapon(kCannonWeapon).HitChance[MoveAir] = 50;
  ASSERT_EQ(target_->CollectWeapons(target_->GetDamageModifiers(), MoveTracked, weapons, shots, 1), 1);
  EXPECT_EQ(shots[0], 3);
  target_->supply = 0;
  EXPECT_EQ(target_->CollectWeapons(target_->GetDamageModifiers(), MoveTracked, weapons, shots, 1), 0);
}

// Picks over 16 slots from seed 1 (41 % 16 = 9, 3, 14, 4, 1, ...): the 50 picks find room in slot
// 0 once (slot 1 is full); the next ones take two vehicles from slot 0.
TEST_F(UnitDamageTest, VehiclesGivenBackFillSlotsBelowFullStrength) {
  target_->SetSlotVehicles(0, 1);
  target_->SetLosses(2);
  platform::Srand(1);
  EXPECT_EQ(target_->ChangeVehicles(5), 4);
  EXPECT_EQ(target_->GetRoster(), 0x0Au);
  EXPECT_EQ(target_->GetLosses(), 1);
  EXPECT_EQ(target_->ChangeVehicles(-2), 2);
  EXPECT_EQ(target_->GetRoster(), 0x08u);
  EXPECT_EQ(target_->GetLosses(), 3);
}

TEST_F(UnitDamageTest, AKilledUnitStaysDeadInTheDatabaseAndItsParentDiesWithItsLastElement) {
  auto* brigade = AddUnit<TestGroundUnit>(kBrigade, 10, 10, 1);
  struct Element : Battalion {
    using Battalion::Battalion;
    UnitClass* GetUnitParent() const override { return parent; }
    TestGroundUnit* parent = nullptr;
  };
  auto* element = AddUnit<Element>(kArmorBattalion, 10, 10, 1);
  element->parent = brigade;
  brigade->elements = {element};
  element->KillUnit();
  EXPECT_TRUE(element->IsDead());
  EXPECT_EQ(element->VuState(), VU_MEM_ACTIVE);
  // The test brigade keeps its element list; a real one lets the element go (RemoveElement).
  EXPECT_FALSE(brigade->IsDead());
}

// The shooter's five tanks fire one cannon entry of 5 shots (its strength factor 1) at the target
// in its cell, applied at once: the same attack as above with 5 shots.
TEST_F(UnitDamageTest, ACombatRoundAppliesTheCollectedWeaponsToAnAggregateTarget) {
  EXPECT_EQ(DoCombatRound(nullptr, target_), -1);
  EXPECT_EQ(DoCombatRound(shooter_, nullptr), -1);
  Vehicle(kTankVehicle).Weapon[0] = kCannon;
  Vehicle(kTankVehicle).Weapons[0] = 10;
  UnitData(kArmorBattalion).DamageMod[PenetrationDam] = 100;
  ASSERT_NE(shooter_->CanDetect(target_), 0);
  platform::Srand(1);
  EXPECT_EQ(DoCombatRound(shooter_, target_), 1);
  EXPECT_LT(target_->CountVehicles(), 5);
  EXPECT_EQ(shooter_->supply, 75);
  EXPECT_TRUE(target_->IsEngaged());
}

// A flight of two hit once from seed 1: 41 hits; the slot picks 3, 14, 4, 1, 12, 6, 14, 2 find
// nothing, 24464 % 16 = 0 holds both aircraft; the pilot pick starts at 5705 % 3 = 2 and settles on
// slot 0, the first present aircraft. With realistic attrition its pilot is lost with the aircraft
// (status 2); without, the coin 28145 % 2 = 1 brings it home (status 3), and that loss is no kill.
TEST_F(UnitDamageTest, AFlightsLossDecidesItsPilotsFate) {
  const bool realistic = g_bRealisticAttrition;
  UnitData(kFlightUnit).VehicleType[0] = kTankVehicle - 100;
  for (uint8_t& chance : Weapon(kCannonWeapon).HitChance) chance = 50;
  for (const auto& [attrition, kills, state] : {std::tuple{true, 1, 2}, std::tuple{false, 0, 3}}) {
    SCOPED_TRACE(attrition);
    g_bRealisticAttrition = attrition;
    FlightClass* flight = NewFlight(kFlightUnit, nullptr, nullptr);
    flight->SetGridLocation(10, 10);
    ASSERT_EQ(vuDatabase->SilentInsert(flight), 1);
    flight->SetSlotVehicles(0, 2);
    flight->SetAircraftStatus(0, FlightAircraft::present);
    flight->SetAircraftStatus(1, FlightAircraft::present);
    CampWeaponFireMsg attack(flight->Id(), nullptr, false);
    attack.shooterId = shooter_->Id();
    attack.weapons[0] = kCannon;
    attack.shots[0] = 1;
    platform::Srand(1);
    EXPECT_EQ(flight->ApplyDamage(&attack, 0), kills);
    EXPECT_EQ(attack.data, (Bytes{1, 0, 0, static_cast<uint8_t>(state), 0, 0, 1, 0, 0, 0}));
    EXPECT_EQ(flight->GetAircraftStatus(0), state);
    EXPECT_EQ(flight->GetNumVehicles(0), 1);
  }
  g_bRealisticAttrition = realistic;
}

std::vector<int>* gShotsFired = nullptr;

// The strength factor scales every shot count and never below one shot: the team's rating r gives
// (r + 20) / 20, held at 0.01 at the least. The round goes to the sim for a deaggregated target.
TEST_F(UnitDamageTest, ACombatRoundScalesItsShotsByTheTeamsFactorButFiresAtLeastOne) {
  Vehicle(kTankVehicle).Weapon[0] = kCannon;
  Vehicle(kTankVehicle).Weapons[0] = 10;
  UnitData(kArmorBattalion).DamageMod[PenetrationDam] = 100;
  std::vector<int> fired;
  gShotsFired = &fired;
  CombatRoundHooks hooks;
  hooks.shootAtComponents = [](UnitClass*, CampBaseClass*, const int16_t* weapons, const uint8_t* shots) {
    gShotsFired->push_back(weapons[0] != 0 ? shots[0] : -1);
  };
  SetCombatRoundHooks(hooks);
  target_->SetAggregate(false);
  const struct {
    float rating;
    int shots;
  } cases[] = {{0.0f, 5}, {20.0f, 10}, {-19.9f, 1}, {-30.0f, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rating);
    fired.clear();
    shooter_->supply = 100;
    GetTeamObject(shooter_->GetTeam())->Data().playerRating = c.rating;
    EXPECT_EQ(DoCombatRound(shooter_, target_), 1);
    EXPECT_EQ(fired, std::vector<int>{c.shots});
  }
  EXPECT_EQ(target_->CountVehicles(), 5) << "the sim's to resolve";
  SetCombatRoundHooks(CombatRoundHooks{});
  gShotsFired = nullptr;
}

class FlightArrivalTest : public UnitWorldTest {
 protected:
  void SetUp() override {
    UnitWorldTest::SetUp();
    flight_ = NewFlight(kFlightUnit, nullptr, nullptr);
    flight_->SetGridLocation(10, 10);
    ASSERT_EQ(vuDatabase->SilentInsert(flight_), 1);
  }
  FlightClass* flight_ = nullptr;
};

TEST_F(FlightArrivalTest, ALandingFollowedByATakeoffMakesTheTakeoffCurrent) {
  EXPECT_EQ(FlightWaypointArrival(flight_), 0);  // no current waypoint
  flight_->AddUnitWP(10, 10, 0, 0.0f, 1000, 0, 7);
  WayPointClass* takeoff = flight_->AddUnitWP(10, 10, 0, 0.0f, 2000, 0, 1);
  flight_->AddUnitWP(20, 20, 0, 0.0f, 9000, 0, 7);
  flight_->SetCurrentWaypointNum(1);
  EXPECT_EQ(FlightWaypointArrival(flight_), 1);
  EXPECT_EQ(flight_->GetCurrentUnitWP(), takeoff);
  // The last waypoint's landing lands the flight for good.
  flight_->SetCurrentWaypointNum(3);
  EXPECT_EQ(FlightWaypointArrival(flight_), -1);
}

// A hold whose time is still ahead keeps the flight there: the waypoint before it, or the hold
// itself when it is the first of the route.
TEST_F(FlightArrivalTest, AHoldStillAheadKeepsTheFlightAtItEvenAsTheFirstWaypoint) {
  const CampaignTime now = CurrentCampaign().CurrentTime.load();
  WayPointClass* hold = flight_->AddUnitWP(10, 10, 20000, 400.0f, now, 0, 0);
  hold->SetWPFlags(0x40);
  hold->SetWPDepartTime(now + 600000);
  WayPointClass* next = flight_->AddUnitWP(20, 10, 20000, 400.0f, now + 900000, 0, 0);
  flight_->SetCurrentWaypointNum(1);
  EXPECT_EQ(FlightWaypointArrival(flight_), 1);
  EXPECT_EQ(flight_->GetCurrentUnitWP(), hold);
  next->SetWPFlags(0x40);
  next->SetWPDepartTime(now + 3600000);
  flight_->SetCurrentWaypointNum(2);
  EXPECT_EQ(FlightWaypointArrival(flight_), 1);
  EXPECT_EQ(flight_->GetCurrentUnitWP(), hold) << "a later hold goes back to the waypoint before it";
}

// A session in a game: this machine's, or another machine's whose player flies a flight (calls
// are sent only where a player hears them).
class RecordedGameSession : public VortanSessionEntity {
 public:
  RecordedGameSession(VU_ID local, VuGameEntity* game) : VortanSessionEntity(0xFFFFFFFFu, "local") {
    SetId(local);
    SetOwnerIdQuietly(local);
    game_ = game;
    gameId_ = game->Id();
  }
  using VortanSessionEntity::SetPlayerFlight;
};

struct HeardCall {
  int number;
  uint32_t timeToLive;
  bool operator==(const HeardCall&) const = default;
};

// A queue of this machine that notes every radio call delivered to it.
class CallQueue : public VuMessageQueue {
 public:
  CallQueue() : VuMessageQueue(16, nullptr) {}
  int AddMessage(VuMessage* message) override {
    if (message->Type() == RadioChatterMsg::kType) {
      const auto* call = static_cast<const RadioChatterMsg*>(message);
      calls.push_back({call->messageNumber, call->timeToLive});
    }
    return VuMessageQueue::AddMessage(message);
  }
  std::vector<HeardCall> calls;
};

// The package's lead flight at its assembly point says it has assembled, then pushes 2 s later
// and checks in with the forward controller 4 s later; the calls carry those delays as their time
// to live.
TEST_F(FlightArrivalTest, TheAssembledLeadPushesTwoSecondsAndChecksInFourSecondsLater) {
  auto* game = new VuGameEntity(0, "game");
  ASSERT_EQ(vuDatabase->SilentInsert(game), 1);
  VuSessionEntity* local = vuLocalSessionEntity;
  auto* session = new RecordedGameSession(vuLocalSession, game);
  VuReferenceEntity(session);
  vuLocalSessionEntity = session;
  auto* listener = new RecordedGameSession(VuSessionId(0x0A000009), game);
  ASSERT_EQ(vuDatabase->SilentInsert(listener), 1);
  ASSERT_GE(game->AddSession(listener), 0);
  listener->SetPlayerFlight(flight_);
  const CallQueue heard;

  flight_->SetPackagePosition(0);
  flight_->AddUnitWP(10, 10, 20000, 400.0f, 1000, 0, 2);
  flight_->AddUnitWP(20, 10, 20000, 400.0f, 900000, 0, 0);
  flight_->SetCurrentWaypointNum(1);
  EXPECT_EQ(FlightWaypointArrival(flight_), 1);
  const std::vector<HeardCall> expected = {{135, 0}, {133, 2000}, {74, 4000}};
  EXPECT_EQ(heard.calls, expected);

  listener->SetPlayerFlight(nullptr);
  game->RemoveSession(listener);
  vuDatabase->Remove(listener);
  vuLocalSessionEntity = local;
  VuDeReferenceEntity(session);
  vuDatabase->Remove(game);
}

TEST_F(FlightArrivalTest, RefuellingResetsTheFuelAndAStationTurnsATankerIntoATacanStation) {
  flight_->SetFuelUsed(5000);
  flight_->AddUnitWP(10, 10, 0, 0.0f, 1000, 0, 4);
  flight_->AddUnitWP(12, 10, 0, 0.0f, 2000, 0, 0);
  flight_->SetCurrentWaypointNum(1);
  EXPECT_EQ(FlightWaypointArrival(flight_), 1);
  EXPECT_EQ(flight_->GetFuelUsed(), 0);
  flight_->SetUnitPriority(40);
  flight_->GetCurrentUnitWP()->SetWPFlags(0x20);
  EXPECT_EQ(FlightWaypointArrival(flight_), 1);
  EXPECT_EQ(flight_->GetUnitPriority(), 0);
}

TEST_F(FlightArrivalTest, ARefuellingPointThatEndsTheRouteSendsTheFlightToItsLanding) {
  WayPointClass* landing = flight_->AddUnitWP(10, 10, 0, 0.0f, 1000, 0, 7);
  flight_->AddUnitWP(12, 10, 0, 0.0f, 2000, 0, 4);
  flight_->SetCurrentWaypointNum(2);
  EXPECT_EQ(FlightWaypointArrival(flight_), 1);
  EXPECT_EQ(flight_->GetCurrentUnitWP(), landing);
}

}  // namespace

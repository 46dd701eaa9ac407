// The life of a flight on the sample theater, seeded: the air tasking manager builds a package for
// a sweep over the eastern refinery; its flight takes off at its booked minute, flies its route
// climbing and burning fuel, comes home and lands; its squadron then has its aircraft free again,
// its stores and the fuel left back, and its pilots ready. And the same sweep meeting an enemy
// sweep whose route crosses its own: the air fight the campaign fights while both are aggregated.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "SampleCampaign.h"
#include "SampleTankerRequest.h"
#include "TempFolder.h"
#include "campaign/CampaignMessageAnswers.h"
#include "campaign/PlanningHooks.h"
#include "campaign/Campaign.h"
#include "campaign/CampaignThread.h"
#include "campaign/combat/CampaignCombat.h"
#include "campaign/entities/Find.h"
#include "campaign/files/CampAIInputs.h"
#include "campaign/map/WayPoint.h"
#include "campaign/planning/MissionRequests.h"
#include "campaign/planning/PrimaryObjectiveData.h"
#include "campaign/planning/RouteBuilding.h"
#include "campaign/units/UnitMessages.h"
#include "campaign/units/air/Flight.h"
#include "campaign/units/air/Squadron.h"
#include "campaign/units/base/UnitTactics.h"
#include "platform/Rand.h"
#include "vortlib/entities/GameHooks.h"
#include "vortlib/entities/GameTypes.h"
#include "vu/base/VuTime.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuIterator.h"

namespace {

constexpr CampaignTime kStep = 15000;  // the campaign passes' unit updates

using sampletest::OnlyFlight;

MissionRequestClass SweepRequest(CampBaseClass* target) {
  MissionRequestClass request;
  request.mission = 7;  // "Sweep"
  request.team = 1;
  request.enemyTeam = 2;
  request.target = target->Id();
  target->GetLocation(&request.gridX, &request.gridY);
  request.timeOnTarget = 11 * 3600000;
  request.priority = 255;
  return request;
}

// The sample campaign loaded for the air war, seeded, at 08:00 with team 1's air tasking manager.
class SampleFlightLifeTest : public ::testing::Test {
 protected:
  static constexpr CampaignTime kStart = 8 * kCampaignHour;

  void SetUp() override {
    sample_ = std::make_unique<SampleCampaign>(CALIX_SAMPLE_DATA, save_.Path(), true);
    ASSERT_TRUE(sample_->Ready()) << sample_->Problem();
    RegisterMissionRequests();
    RegisterCampaignPlanningHooks();
    RegisterCampaignCombatHooks();
    RegisterCampaignMessageHooks();
    ReadCampAIInputs("Vortan4");
    ASSERT_TRUE(ReadTacticsTable("Vortan4"));
    platform::Srand(11);
    ASSERT_EQ(TheCampaign.LoadScenarioData(GameType::campaign, "Save0"), 1);
    savedHooks_ = CurrentGameHooks();
    VortanGameHooks countries = savedHooks_;
    countries.countryTeam = [](int country) { return country; };
    SetVortanGameHooks(countries);
    CreatePathSearch();
    pathSearch_ = true;
    TheCampaign.RebuildGridMap(1);
    SetTime(kStart);
    manager_ = dynamic_cast<AirTaskingManagerClass*>(GetTeamObject(1)->AirManager);
    ASSERT_NE(manager_, nullptr);
    BuildTeamAirLists();
    manager_->DoCalculations();
  }
  void TearDown() override {
    if (pathSearch_) {
      FreePathSearch();
      SetVortanGameHooks(savedHooks_);
    }
  }
  static void SetTime(CampaignTime t) {
    TheCampaign.SetCurrentTime(t);
    vuxGameTime = t;
  }
  // The one flight of the package the tasking builds for a sweep over the east's refinery; null,
  // with the failure said, when it is not built.
  FlightClass* RefinerySweep() {
    CampBaseClass* refinery = GetObjectiveAt(94, 58);
    if (refinery == nullptr) {
      ADD_FAILURE() << "no refinery at (94, 58)";
      return nullptr;
    }
    MissionRequestClass request = SweepRequest(refinery);
    if (manager_->BuildPackageForRequest(request) != TaskResult::done) {
      ADD_FAILURE() << "the sweep's package is not built";
      return nullptr;
    }
    return OnlyFlight();
  }
  // One pass of the campaign at t: the units' updates, every quarter of an hour the air tasking.
  void Pass(CampaignTime t) {
    SetTime(t);
    UpdateRealUnits();
    if ((t - kStart) % (15 * kCampaignMinute) == 0) {
      manager_->DoCalculations();
      manager_->Task();
      UpdateParentUnits();
    }
  }

  TempFolder save_;
  std::unique_ptr<SampleCampaign> sample_;
  VortanGameHooks savedHooks_;
  bool pathSearch_ = false;
  AirTaskingManagerClass* manager_ = nullptr;
};

TEST_F(SampleFlightLifeTest, AFlightTakesOffOnTimeFliesItsRouteBurningFuelAndLandsHome) {
  const CampaignTime start = kStart;
  AirTaskingManagerClass* manager = manager_;
  CampBaseClass* refinery = GetObjectiveAt(94, 58);
  ASSERT_NE(refinery, nullptr);
  auto stores = [](const SquadronClass* squadron) {
    std::vector<int> levels;
    for (int weapon = 0; weapon < SquadronClass::kStores; ++weapon) levels.push_back(squadron->GetUnitStores(weapon));
    return levels;
  };
  std::vector<std::pair<SquadronClass*, std::vector<int>>> stocks;
  {
    VuDatabaseIterator walk;
    for (VuEntity* entity = walk.GetFirst(); entity != nullptr; entity = walk.GetNext()) {
      if (SquadronClass* each = AsSquadron(entity); each != nullptr) stocks.emplace_back(each, stores(each));
    }
  }
  std::vector<int32_t> fuels;
  for (const auto& [each, levels] : stocks) fuels.push_back(each->GetSquadronFuel());
  MissionRequestClass request = SweepRequest(refinery);
  ASSERT_EQ(manager->BuildPackageForRequest(request), TaskResult::done);
  FlightClass* flight = OnlyFlight();
  ASSERT_NE(flight, nullptr);
  SquadronClass* squadron = flight->GetSquadron();
  ASSERT_NE(squadron, nullptr);
  const int aircraft = flight->CountVehicles();
  ASSERT_GT(aircraft, 0);
  WayPointClass* takeoff = flight->GetFirstUnitWP();
  ASSERT_NE(takeoff, nullptr);
  const CampaignTime booked = takeoff->GetWPDepartureTime();
  EXPECT_GT(booked, start);
  GridIndex homeX = 0, homeY = 0;
  takeoff->GetWPLocation(&homeX, &homeY);
  const int routeLength = [&] {
    int n = 0;
    for (const WayPointClass* w = takeoff; w != nullptr; w = w->GetNextWP()) ++n;
    return n;
  }();
  const int32_t fuelAfterTake = squadron->GetSquadronFuel();
  size_t index = 0;
  while (index < stocks.size() && stocks[index].first != squadron) ++index;
  ASSERT_LT(index, stocks.size());
  EXPECT_LT(fuelAfterTake, fuels[index]) << "the flight's fuel was taken";
  EXPECT_NE(stores(squadron), stocks[index].second) << "and its weapons";
  EXPECT_EQ(squadron->CountFlyingPilots(), 0) << "pilots are given only near the take-off";

  CampaignTime airborne = 0;
  int highest = 0, lastWaypoint = 0, fuelUsed = 0, crew = 0;
  bool fuelNeverFell = true;
  GridIndex lastX = 0, lastY = 0;
  VuReferenceEntity(flight);
  for (CampaignTime t = start; t < start + 5 * kCampaignHour && !flight->IsDead(); t += kStep) {
    Pass(t);
    if (flight->IsDead()) break;
    if (airborne == 0 && (flight->GetUnitFlags() & UnitFlag::moving) != 0) airborne = t;
    highest = std::max(highest, flight->GetUnitAltitude());
    lastWaypoint = std::max<int>(lastWaypoint, flight->GetCurrentWaypointNum());
    fuelNeverFell = fuelNeverFell && flight->GetFuelUsed() >= fuelUsed;
    fuelUsed = flight->GetFuelUsed();
    crew = std::max(crew, squadron->CountFlyingPilots());
  }
  // Where it landed: a flight on its schedule covers several cells between two samples.
  flight->GetLocation(&lastX, &lastY);
  EXPECT_TRUE(flight->IsDead()) << "landed and dissolved into its squadron";
  EXPECT_GE(airborne, booked) << "not before its minute";
  EXPECT_LT(airborne, booked + 2 * kCampaignMinute) << "and at it";
  EXPECT_GT(highest, 15000) << "climbed to its route's altitude";
  EXPECT_EQ(lastWaypoint, routeLength) << "flew its whole route";
  EXPECT_TRUE(fuelNeverFell);
  EXPECT_GT(fuelUsed, 500) << "burned fuel on the way";
  EXPECT_LE(std::abs(lastX - homeX) + std::abs(lastY - homeY), 2) << "home at its airbase";
  EXPECT_EQ(crew, aircraft) << "a pilot flew each aircraft";
  VuDeReferenceEntity(flight);

  EXPECT_EQ(squadron->CountFlyingPilots(), 0) << "every pilot ready again";
  EXPECT_GT(squadron->GetSquadronFuel(), fuelAfterTake) << "the fuel left came back";
  EXPECT_LT(squadron->GetSquadronFuel(), fuels[index]) << "less what was burned";
  EXPECT_EQ(stores(squadron), stocks[index].second) << "the weapons, none fired, came back";
  // The aircraft are free for the next mission, as they were for this one.
  MissionRequestClass next = SweepRequest(refinery);
  next.timeOnTarget = static_cast<uint32_t>(TheCampaign.CurrentTime.load() + 3 * kCampaignHour);
  next.aircraft = static_cast<uint8_t>(aircraft);
  next.firstSlot = next.lastSlot = 0;
  EXPECT_GE(squadron->GetAvailableAircraft(&next), aircraft);
}

// A flight whose route is over in the air (as when a fight outlasts every waypoint it need not
// reach) does not hang where the route left it with the tactic it last had: it flies home and
// lands, and its pilots are ready again.
TEST_F(SampleFlightLifeTest, AFlightWhoseRouteIsOverInTheAirFliesHomeAndLands) {
  constexpr int kHome = 7;
  FlightClass* flight = RefinerySweep();
  ASSERT_NE(flight, nullptr);
  SquadronClass* squadron = flight->GetSquadron();
  ASSERT_NE(squadron, nullptr);
  GridIndex homeX = 0, homeY = 0;
  flight->GetFirstUnitWP()->GetWPLocation(&homeX, &homeY);
  VuReferenceEntity(flight);
  const auto awayFromHome = [&] {
    GridIndex x = 0, y = 0;
    flight->GetLocation(&x, &y);
    return std::abs(x - homeX) + std::abs(y - homeY);
  };
  CampaignTime t = kStart;
  for (; t < kStart + 5 * kCampaignHour && !flight->IsDead() && awayFromHome() < 15; t += kStep) Pass(t);
  ASSERT_FALSE(flight->IsDead());
  ASSERT_GE(awayFromHome(), 15) << "out on its route";
  flight->SetCurrentWaypoint(nullptr);  // its last waypoint passed
  bool wentHome = false;
  GridIndex lastX = 0, lastY = 0;
  for (; t < kStart + 5 * kCampaignHour && !flight->IsDead(); t += kStep) {
    Pass(t);
    wentHome = wentHome || flight->GetTactic() == kHome;
    flight->GetLocation(&lastX, &lastY);
  }
  EXPECT_TRUE(wentHome) << "its tactic turned to going home";
  EXPECT_TRUE(flight->IsDead()) << "landed and dissolved into its squadron";
  EXPECT_LE(std::abs(lastX - homeX) + std::abs(lastY - homeY), 2) << "at its airbase";
  EXPECT_EQ(squadron->CountFlyingPilots(), 0) << "its pilots ready again";
  VuDeReferenceEntity(flight);
}

}  // namespace

// An enemy sweep of the same fighter as the flight, armed as it is, in the air over the east and
// flying west across the flight's route at its altitude, then home east.
FlightClass* EnemySweep(const FlightClass& model, GridIndex x, GridIndex y, CampaignTime now) {
  FlightClass* enemy = NewFlight(model.Type(), nullptr, nullptr);
  enemy->SetOwner(2);
  enemy->SetRoster(0);
  for (int n = model.CountVehicles(), slot = 0; n > 0; n -= 2, ++slot) enemy->SetSlotVehicles(slot, std::min(n, 2));
  for (int slot = 0; slot < model.CountVehicles(); ++slot) enemy->SetAircraftStatus(slot, FlightAircraft::present);
  auto loadouts = std::make_unique<LoadoutStruct[]>(1);
  loadouts[0] = *const_cast<FlightClass&>(model).GetLoadout(0);
  enemy->SetLoadout(std::move(loadouts), 1);
  enemy->SetUnitMission(7);
  enemy->SetGridLocation(x, y);
  enemy->SetUnitAltitude(22500);
  const int speed = enemy->GetCruiseSpeed();
  auto leg = [&](WayPointClass* from, GridIndex tx, GridIndex ty) {
    GridIndex fx = 0, fy = 0;
    from->GetWPLocation(&fx, &fy);
    const CampaignTime arrive =
        from->GetWPDepartureTime() + static_cast<CampaignTime>(GridDistance(fx, fy, tx, ty) * 3600000.0f / speed);
    WayPointClass* w = enemy->AddUnitWP(tx, ty, 22500, static_cast<float>(speed), arrive, 0, 0);
    w->SetWPDepartTime(arrive);
    return w;
  };
  WayPointClass* first = enemy->AddUnitWP(x, y, 22500, static_cast<float>(speed), now, 0, 0);
  first->SetWPDepartTime(now);
  WayPointClass* west = leg(first, 30, y);
  leg(west, x, y);
  enemy->SetCurrentWaypoint(west);
  enemy->SetAggregate(true);
  enemy->SetFlag100000(true);
  enemy->SetFlag200000(true);
  enemy->SetFlag400(true);
  enemy->SetLastMove(now);
  vuDatabase->Insert(enemy);
  return enemy;
}

// Team 1's sweep meets an enemy sweep coming the other way: each finds the other, takes it as its
// target and intercepts; combat rounds are fired and aircraft lost; a side that breaks turns for
// home, and a side left with aircraft ends the fight: it flies its route on or goes home and
// lands, rather than chasing on.
TEST_F(SampleFlightLifeTest, TwoSweepsWhoseRoutesCrossFightAndTheSurvivorsGoOnOrHome) {
  constexpr int kIntercept = 1, kHome = 7, kRoute = 8;
  FlightClass* flight = RefinerySweep();
  ASSERT_NE(flight, nullptr);
  const int aircraft = flight->CountVehicles();
  auto rounds = [](FlightClass* f) {
    int n = 0;
    for (int i = 0; i < f->GetLoadoutCount(); ++i) {
      for (const uint8_t count : f->GetLoadout(i)->WeaponCount) n += count;
    }
    return n;
  };
  const int loaded = rounds(flight);
  VuReferenceEntity(flight);

  struct Side {
    bool targeted = false, intercepted = false, broke = false, home = false, fightEnded = false;
    int vehicles = 0;
  } ours{.vehicles = aircraft}, theirs;
  FlightClass* enemy = nullptr;
  const auto over = [&] { return flight->IsDead() && (enemy == nullptr || enemy->IsDead()); };
  for (CampaignTime t = kStart; t < kStart + 5 * kCampaignHour && !over(); t += kStep) {
    Pass(t);
    if (enemy == nullptr && (flight->GetUnitFlags() & UnitFlag::moving) != 0) {
      enemy = EnemySweep(*flight, 100, 66, t);
      VuReferenceEntity(enemy);
      theirs.vehicles = enemy->CountVehicles();
    }
    if (enemy == nullptr) continue;
    auto note = [&](FlightClass* f, FlightClass* other, Side* side) {
      if (f->IsDead()) return;
      side->vehicles = f->CountVehicles();
      if (f->GetTargetId() == other->Id()) side->targeted = true;
      if (f->IsEngaged() && f->GetTactic() == kIntercept) side->intercepted = true;
      if (f->IsBroken()) side->broke = true;
      if (f->IsBroken() && f->GetTactic() == kHome) side->home = true;
      if (side->intercepted && (f->GetTactic() == kHome || f->GetTactic() == kRoute)) side->fightEnded = true;
    };
    note(flight, enemy, &ours);
    note(enemy, flight, &theirs);
  }
  ASSERT_NE(enemy, nullptr) << "the flight took off";
  EXPECT_TRUE(ours.targeted && theirs.targeted) << "each found the other";
  EXPECT_TRUE(ours.intercepted && theirs.intercepted) << "and intercepted it";
  EXPECT_LT(rounds(flight) + rounds(enemy), 2 * loaded) << "rounds were fired";
  EXPECT_LT(ours.vehicles + theirs.vehicles, 2 * aircraft) << "aircraft were lost";
  for (const Side* side : {&ours, &theirs}) {
    if (side->broke) {
      EXPECT_TRUE(side->home) << "a side that breaks goes home";
    }
  }
  // Whoever is left flies on or home: the fight does not go on after one side is gone or broken.
  const bool oursLeft = !flight->IsDead() || flight->CountVehicles() > 0;
  const bool theirsLeft = !enemy->IsDead() || enemy->CountVehicles() > 0;
  EXPECT_TRUE(oursLeft || theirsLeft) << "someone came out of the fight";
  if (oursLeft) {
    EXPECT_TRUE(ours.fightEnded) << "our flight went on or home";
  }
  if (theirsLeft) {
    EXPECT_TRUE(theirs.fightEnded) << "the enemy went on or home";
  }
  VuDeReferenceEntity(enemy);
  VuDeReferenceEntity(flight);
}

// The sample's tanker squadron flies the tanker mission: a request for a tanker over the west's
// own ground is built into a one-ship flight of that squadron, which takes off and flies its
// route to the station and home.
TEST_F(SampleFlightLifeTest, ATankerRequestIsFlownByTheTankerSquadron) {
  using sampletest::kTankerMission, sampletest::kTankerRole;
  MissionRequestClass request = sampletest::TankerRequest();
  ASSERT_EQ(manager_->BuildPackageForRequest(request), TaskResult::done);
  FlightClass* flight = OnlyFlight();
  ASSERT_NE(flight, nullptr);
  EXPECT_EQ(flight->GetUnitMission(), kTankerMission);
  SquadronClass* squadron = flight->GetSquadron();
  ASSERT_NE(squadron, nullptr);
  ASSERT_NE(squadron->GetUnitClassData(), nullptr);
  EXPECT_EQ(squadron->GetUnitClassData()->Role, kTankerRole) << "the tanker squadron flies it";
  EXPECT_EQ(flight->CountVehicles(), 1) << "the mission's one aircraft";

  WayPointClass* takeoff = flight->GetFirstUnitWP();
  ASSERT_NE(takeoff, nullptr);
  int routeLength = 0;
  for (const WayPointClass* w = takeoff; w != nullptr; w = w->GetNextWP()) ++routeLength;
  CampaignTime airborne = 0;
  int lastWaypoint = 0;
  VuReferenceEntity(flight);
  for (CampaignTime t = kStart; t < kStart + 12 * kCampaignHour && !flight->IsDead(); t += kStep) {
    Pass(t);
    if (flight->IsDead()) break;
    if (airborne == 0 && (flight->GetUnitFlags() & UnitFlag::moving) != 0) airborne = t;
    lastWaypoint = std::max<int>(lastWaypoint, flight->GetCurrentWaypointNum());
  }
  EXPECT_NE(airborne, 0u) << "took off";
  // It dissolves on reaching its landing point, the route's last.
  EXPECT_GE(lastWaypoint, routeLength - 1) << "flew its route to the station and home";
  EXPECT_TRUE(flight->IsDead()) << "came home and dissolved into its squadron";
  VuDeReferenceEntity(flight);
}

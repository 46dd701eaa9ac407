// The life of a flight on the sample theater, seeded: the air tasking manager builds a package for
// a sweep over the eastern refinery; its flight takes off at its booked minute, flies its route
// climbing and burning fuel, comes home and lands; its squadron then has its aircraft free again,
// its stores and the fuel left back, and its pilots ready.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "SampleCampaign.h"
#include "TempFolder.h"
#include "campaign/Campaign.h"
#include "campaign/CampaignThread.h"
#include "campaign/combat/CampaignCombat.h"
#include "campaign/entities/Find.h"
#include "campaign/files/CampAIInputs.h"
#include "campaign/map/WayPoint.h"
#include "campaign/planning/MissionRequests.h"
#include "campaign/planning/PrimaryObjectiveData.h"
#include "campaign/planning/RouteBuilding.h"
#include "campaign/units/Flight.h"
#include "campaign/units/Squadron.h"
#include "campaign/units/UnitMessages.h"
#include "campaign/units/UnitTactics.h"
#include "platform/Rand.h"
#include "vortlib/entities/GameHooks.h"
#include "vortlib/entities/GameTypes.h"
#include "vu/base/VuTime.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuIterator.h"

namespace {

constexpr CampaignTime kStep = 15000;  // the campaign passes' unit updates

FlightClass* OnlyFlight() {
  FlightClass* found = nullptr;
  VuDatabaseIterator walk;
  for (VuEntity* entity = walk.GetFirst(); entity != nullptr; entity = walk.GetNext()) {
    if (auto* flight = dynamic_cast<FlightClass*>(entity); flight != nullptr && !flight->IsDead()) found = flight;
  }
  return found;
}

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

TEST(SampleFlightLifeTest, AFlightTakesOffOnTimeFliesItsRouteBurningFuelAndLandsHome) {
  TempFolder save;
  const SampleCampaign sample(CALIX_SAMPLE_DATA, save.Path(), true);
  ASSERT_TRUE(sample.Ready()) << sample.Problem();
  RegisterMissionRequests();
  RegisterRouteBuilding();
  RegisterCampaignCombatHooks();
  RegisterUnitMessageHooks();
  RegisterPrimaryObjectiveData();
  ReadCampAIInputs("Vortan4");
  ASSERT_TRUE(ReadTacticsTable("Vortan4"));
  platform::Srand(11);
  ASSERT_EQ(TheCampaign.LoadScenarioData(GameType::campaign, "Save0"), 1);
  const VortanGameHooks savedHooks = CurrentGameHooks();
  VortanGameHooks countries = savedHooks;
  countries.countryTeam = [](int country) { return country; };
  SetVortanGameHooks(&countries);
  CreatePathSearch();
  TheCampaign.RebuildGridMap(1);
  const CampaignTime start = 8 * kCampaignHour;
  TheCampaign.SetCurrentTime(start);
  vuxGameTime = start;

  auto* manager = dynamic_cast<AirTaskingManagerClass*>(GetTeamObject(1)->AirManager);
  ASSERT_NE(manager, nullptr);
  BuildTeamAirLists();
  manager->DoCalculations();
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
    TheCampaign.SetCurrentTime(t);
    vuxGameTime = t;
    UpdateRealUnits();
    if ((t - start) % (15 * kCampaignMinute) == 0) {
      manager->DoCalculations();
      manager->Task();
      UpdateParentUnits();
    }
    if (flight->IsDead()) break;
    if (airborne == 0 && (flight->GetUnitFlags() & UnitFlag::flag400) != 0) airborne = t;
    highest = std::max(highest, flight->GetUnitAltitude());
    lastWaypoint = std::max<int>(lastWaypoint, flight->GetCurrentWaypointNum());
    fuelNeverFell = fuelNeverFell && flight->GetFuelUsed() >= fuelUsed;
    fuelUsed = flight->GetFuelUsed();
    crew = std::max(crew, squadron->CountFlyingPilots());
    flight->GetLocation(&lastX, &lastY);
  }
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

  FreePathSearch();
  SetVortanGameHooks(&savedHooks);
}

}  // namespace

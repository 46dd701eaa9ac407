#pragma once
// A strike on the sample theater as the route and package tests and the package benchmark plan it:
// the sample campaign "Save0" with team 1 as the local player's country (the threat grids kept as
// team 1 sees them), the sample's AI input profile, the path search and route building in place,
// the clock at 08:00 and the random sequence seeded; the western airbase's squadron, the eastern
// refinery, and enemy SAM sites placed where asked. Torn down in reverse.
#include <string>
#include <vector>

#include "SampleCampaign.h"
#include "campaign/core/CampaignPlanningHooks.h"
#include "campaign/planning/AirTaskingManager.h"
#include "campaign/planning/GroundTaskingManager.h"
#include "campaign/Campaign.h"
#include "campaign/entities/CampaignLists.h"
#include "campaign/entities/Find.h"
#include "campaign/files/CampAIInputs.h"
#include "campaign/map/MapGrids.h"
#include "campaign/map/MoveCosts.h"
#include "campaign/map/PathSearch.h"
#include "campaign/planning/RouteBuilding.h"
#include "campaign/units/air/Flight.h"
#include "campaign/units/air/Squadron.h"
#include "platform/Rand.h"
#include "vortlib/entities/GameHooks.h"
#include "vortlib/entities/VortanLists.h"
#include "vortlib/entities/VortanSessionEntity.h"
#include "vortlib/messages/base/MissionRequest.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuIterator.h"

// An enemy SAM site: reaches 9 cells at every altitude and hits.
class SampleSamSite : public CampBaseClass {
 public:
  static constexpr uint16_t kType = 124;  // "SAM battalion"
  SampleSamSite() : CampBaseClass(kType) {}
  bool IsUnit() const override { return true; }
  uint32_t GetUnitFlags() const override { return 0; }
  int GetBestWeaponRange(int movement, CampBaseClass*) override {
    return movement == MoveLowAir || movement == MoveAir ? 9 : 0;
  }
  int EstimateHitChance(int movement, int) override { return movement == MoveLowAir || movement == MoveAir ? 60 : 0; }
};

class SampleStrike {
 public:
  static constexpr uint16_t kFlightType = 118;  // "F-16C flight"

  // The sample's save folder is copied into `save` (the load reads it there).
  SampleStrike(const std::string& sampleData, const std::string& save) : sample_(sampleData, save, true) {
    if (!sample_.Ready()) {
      problem_ = sample_.Problem();
      return;
    }
    if (TheCampaign.LoadScenarioData(4, "Save0") != 1) {
      problem_ = "the sample campaign Save0 does not load";
      return;
    }
    hooks_ = CurrentGameHooks();
    VortanGameHooks countries = hooks_;
    countries.countryTeam = [](int country) { return country; };
    SetVortanGameHooks(countries);
    session_ = new PlayerSession(vuLocalSession);
    VuReferenceEntity(session_);
    previous_ = vuLocalSessionEntity;
    vuLocalSessionEntity = session_;
    session_->SetCountry(1);
    TheCampaign.RebuildGridMap(1);
    ReadCampAIInputs("Vortan4");
    CreatePathSearch();
    // The strike's world: the tasking managers' answers and route building, without the mission
    // requests (the planners' support requests stay out of it).
    CampaignPlanningHooks routes;
    AddGroundTaskingHooks(routes);
    AddAirTaskingHooks(routes);
    AddRouteBuildingHooks(routes);
    SetCampaignPlanningHooks(routes);
    CurrentCampaign().CurrentTime.store(8 * 3600000);
    platform::Srand(1);
    squadron_ = FirstSquadron();
    if (squadron_ != nullptr) airbase_ = squadron_->GetUnitAirbaseId();
    refinery_ = GetObjectiveAt(94, 58);
    if (gCampAIInputs.BreakpointDist <= 0) problem_ = "the sample's AI input profile is not read";
    if (squadron_ == nullptr || refinery_ == nullptr) problem_ = "the sample lacks its squadron or refinery";
  }
  ~SampleStrike() {
    for (FlightClass* flight : flights_) {
      VuReferenceEntity(flight);
      VuDeReferenceEntity(flight);
    }
    for (SampleSamSite* site : sites_) vuDatabase->Remove(site);
    FreePathSearch();
    if (session_ != nullptr) {
      vuLocalSessionEntity = previous_;
      VuDeReferenceEntity(session_);
      SetVortanGameHooks(hooks_);
    }
  }
  SampleStrike(const SampleStrike&) = delete;
  SampleStrike& operator=(const SampleStrike&) = delete;

  // Empty when the world is ready.
  const std::string& Problem() const { return problem_; }

  // Launchers at one site, team 2's; the threat grids are rebuilt.
  void PlaceSam(GridIndex x, GridIndex y, int launchers = 3) {
    for (int i = 0; i < launchers; ++i) {
      auto* site = new SampleSamSite;
      site->SetOwner(2);
      site->SetGridLocation(x, y);
      vuDatabase->SilentInsert(site);
      AirDefenseList->LooseInsert(site);
      sites_.push_back(site);
    }
    TheCampaign.RebuildGridMap(2);
  }
  FlightClass* NewStrikeFlight() {
    auto* flight = new FlightClass(kFlightType, nullptr, squadron_);
    flight->SetOwner(1);
    GridIndex x = 0, y = 0;
    FindCampEntityById(airbase_)->GetLocation(&x, &y);
    flight->SetGridLocation(x, y);
    flights_.push_back(flight);
    return flight;
  }
  MissionRequestClass StrikeRequest() const {
    MissionRequestClass request;
    request.mission = 15;
    request.team = 1;
    request.enemyTeam = 2;
    request.target = refinery_->Id();
    refinery_->GetLocation(&request.gridX, &request.gridY);
    request.timeOnTarget = 10 * 3600000;
    request.priority = 50;
    return request;
  }

  SquadronClass* Squadron() const { return squadron_; }
  VU_ID Airbase() const { return airbase_; }
  CampBaseClass* Refinery() const { return refinery_; }

 private:
  // The player's session, of country 1.
  class PlayerSession : public VortanSessionEntity {
   public:
    explicit PlayerSession(VU_ID local) : VortanSessionEntity(0xFFFFFFFFu, "player") {
      SetId(local);
      SetOwnerIdQuietly(local);
    }
  };

  static SquadronClass* FirstSquadron() {
    VuDatabaseIterator walk;
    for (VuEntity* entity = walk.GetFirst(); entity != nullptr; entity = walk.GetNext()) {
      if (SquadronClass* squadron = AsSquadron(entity); squadron != nullptr) return squadron;
    }
    return nullptr;
  }

  SampleCampaign sample_;
  std::string problem_;
  SquadronClass* squadron_ = nullptr;
  VU_ID airbase_;
  CampBaseClass* refinery_ = nullptr;
  std::vector<SampleSamSite*> sites_;
  std::vector<FlightClass*> flights_;
  VortanGameHooks hooks_;
  PlayerSession* session_ = nullptr;
  VuSessionEntity* previous_ = nullptr;
};

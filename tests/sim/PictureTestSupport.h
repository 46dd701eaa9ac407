#pragma once
// The target picture tests' world: flights of real aircraft whose brains run the picture and the
// target choice with a scripted MAR and recorders for the intercept requests and the checks they
// call; enemy fighters of a hostile team placed nose-on at a range.
#include <array>
#include <cmath>
#include <vector>

#include "BrainTestSupport.h"
#include "campaign/teams/Team.h"
#include "campaign/teams/TeamRelations.h"
#include "sim/core/base/SimTarget.h"
#include "sim/core/objects/RelGeom.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/objects/SimGeometry.h"
#include "vu/core/VuLinkedList.h"

namespace simtest {

class PictureBrain : public DigitalBrain {
 public:
  using DigitalBrain::DigitalBrain;
  float mar = 0.0f;
  bool ecm = false;
  int fuelChecks = 0, ipChecks = 0;
  std::vector<VU_ID> intercepts;
  std::vector<const char*> trace;
  std::vector<int> draws;
  float CalculateMAR(SimTargetEntry*) override { return mar; }
  void FuelCheck() override { ++fuelChecks; }
  void CheckIP() override { ++ipChecks; }
  void SelectGroundWeapon() override {}
  void RequestIntercept(CampBaseClass* flight, int) override { intercepts.push_back(flight->Id()); }
  bool CarriesEcm() override { return ecm; }
  void SendRadioCall(const BrainRadioCall&) override {}
  void SendCommand(int, uint32_t, VU_ID) override {}
  // The missiles the stores offer when set (else the stores' own).
  bool offerMissiles = false;
  std::vector<MissileCandidate> offered;
  int MissileCandidates(MissileCandidate* out, int capacity, bool infraredOnly) override {
    if (!offerMissiles) return DigitalBrain::MissileCandidates(out, capacity, infraredOnly);
    int n = 0;
    for (const MissileCandidate& c : offered) {
      if (n < capacity && (!infraredOnly || c.seekerKind == 0)) out[n++] = c;
    }
    return n;
  }
  std::vector<int> atcMessages;
  void SendATCMsg(int status) override { atcMessages.push_back(status); }
  // The order the wingman's checks ran in.
  void GunsJinkCheck() override { trace.push_back("GunsJink"); }
  void MissileDefeatCheck() override { trace.push_back("MissileDefeat"); }
  void MergeCheck() override { trace.push_back("Merge"); }
  void GunsEngageCheck() override { trace.push_back("GunsEngage"); }
  void MissileEngageCheck() override { trace.push_back("MissileEngage"); }
  void LeadLandedCheck(VU_ID lead) override {
    trace.push_back("LeadLanded");
    DigitalBrain::LeadLandedCheck(lead);
  }
  void OrderedRTBCheck() override {
    trace.push_back("OrderedRTB");
    DigitalBrain::OrderedRTBCheck();
  }
  void OrderedEngageChecks() override {
    trace.push_back("OrderedEngage");
    DigitalBrain::OrderedEngageChecks();
  }
  void FollowOrdersCheck() override {
    trace.push_back("FollowOrders");
    DigitalBrain::FollowOrdersCheck();
  }
  void FormationCheck() override {
    trace.push_back("Formation");
    DigitalBrain::FormationCheck();
  }
  int ElementDraw() override {
    if (draws.empty()) return 0;
    const int value = draws.front();
    draws.erase(draws.begin());
    return value;
  }
};

class PictureTest : public DigitalBrainTest {
 protected:
  void SetUp() override {
    DigitalBrainTest::SetUp();
    savedTime_ = gSimElapsedMs.load();
    gSimElapsedMs = 100000;
    gMajorFrameSec = 0.02f;
    teams_.emplace();
  }
  void TearDown() override {
    for (AircraftClass* member : members_) {
      if (member == nullptr) continue;
      member->theBrain.reset();
      for (SimTargetEntry* entry = member->targetList; entry != nullptr;) {
        SimTargetEntry* const next = entry->next;
        entry->Release();
        entry = next;
      }
      member->targetList = nullptr;
    }
    teams_.reset();
    gSimElapsedMs = savedTime_;
    DigitalBrainTest::TearDown();
  }
  // A flight of the mission: slot k 1000 k ft east of the origin, 20000 ft up, heading north.
  void MakeFlight(int members, int mission) {
    flight_ = NewFlight(mission);
    flight_->SetComponentList(new VuLinkedList("vehicles"));
    for (int slot = members - 1; slot >= 0; --slot) {
      AircraftClass* a = Member(flight_, slot, 0.0f, 1000.0f * static_cast<float>(slot), -20000.0f);
      a->SetVt(600.0f);
      members_[static_cast<size_t>(slot)] = a;
      flight_->GetComponentList()->Insert(a);
    }
    for (int slot = 0; slot < members; ++slot) {
      AircraftClass* a = members_[static_cast<size_t>(slot)];
      a->theBrain.reset();
      a->theBrain = std::make_unique<PictureBrain>(a, a->theAirframe.get());
    }
    for (int slot = 0; slot < members; ++slot) {
      Brain(slot).CheckLead();
      Brain(slot).UpdateFlightPosition();
      Brain(slot).skillLevel = 4;
      Brain(slot).pictureRebuildTime = gSimElapsedMs.load() + 0x40000000u;
    }
  }
  PictureBrain& Brain(int slot) {
    return *static_cast<PictureBrain*>(members_[static_cast<size_t>(slot)]->theBrain.get());
  }
  AircraftClass* Aircraft(int slot) { return members_[static_cast<size_t>(slot)]; }
  // An enemy fighter range feet north of the origin, nose on to it, of the unit when given.
  AircraftClass* Enemy(float range, FlightClass* unit = nullptr, float speed = 500.0f) {
    SimInitData data = StartData(range, 0.0f, -20000.0f);
    data.country = 2;
    data.campaignUnit = unit;
    AircraftClass* enemy = NewAircraft(1, &data);
    enemy->SetCountry(2);
    Face(enemy, 3.14159265f);
    enemy->SetVt(speed);
    return enemy;
  }
  static void Face(AircraftClass* aircraft, float yaw) {
    aircraft->SetYPR(yaw, 0.0f, 0.0f);
    BuildRotationMatrix(yaw, 0.0f, 0.0f, aircraft->DmxRows());
  }
  FlightClass* EnemyFlight() {
    auto* flight = new FlightClass(flightType_, nullptr, nullptr);
    flight->SetOwner(2);
    flight->SetPosition(20.0f * DigitalBrain::kNm, 0.0, -20000.0);
    EXPECT_EQ(vuDatabase->SilentInsert(flight), 1);
    flight->SetComponentList(new VuLinkedList("vehicles"));
    return flight;
  }
  // The object in the slot's aircraft list, seen by its eyes at the time (0: never).
  SimTargetEntry* Listed(int slot, VuEntity* object, uint32_t seenAt = 0) {
    AircraftClass* a = Aircraft(slot);
    SimTargetEntry* entry = InsertTargetInList(&a->targetList, a, object);
    entry->LocalData()->sensorTime[SimSensor::kVisual] = seenAt;
    return entry;
  }
  void At(uint32_t ms) { gSimElapsedMs = ms; }

  FlightClass* flight_ = nullptr;
  std::array<AircraftClass*, 4> members_{};
  std::optional<HostileTeams> teams_;
  uint32_t savedTime_ = 0;
};

}  // namespace simtest

#pragma once
// The landing tests' world: a small airbase's point data (one runway end landing north with its
// list out to two parking spots), and a brain whose tower, requests, parking messages, landing
// registration, ground objects and random draws are the test's.
#include <functional>
#include <memory>
#include <random>
#include <vector>

#include "BrainTestSupport.h"
#include "campaign/objectives/ObjectivePoints.h"
#include "sim/ai/brain/DigitalBrain.h"
#include "sim/core/objects/SimDriver.h"
#include "vortlib/classtable/ClassData.h"
#include "vortlib/classtable/ClassTable.h"
#include "vortlib/joindata/GameClock.h"
#include "vortlib/messages/controllers/ControllerMessages.h"

namespace simtest {

// Points of the test airbase (north, east offsets from the airbase at the origin).
enum LandingPoint : int { kTouchdownPt = 1, kRunwayEndPt = 2, kTakeRunwayPt = 3, kTaxiPt = 4, kSpotPt = 5, kLastSpotPt = 6 };

class LandingBrain : public DigitalBrain {
 public:
  using DigitalBrain::DigitalBrain;
  using DigitalBrain::Land;
  struct ParkingMessage {
    uint32_t kind;
    int point;
  };
  std::vector<int> sent;
  std::vector<ParkingMessage> parking;
  int landings = 0;
  int exitMenus = 0;
  bool tower = true;
  float finalX = -30000.0f, finalY = 0.0f;
  float alignment = 1.0f;
  SimBaseClass* atPoint = nullptr;
  std::vector<SimBaseClass*> ground;
  std::mt19937 draws{20261229u};
  std::vector<int> drawn;
  int territoryOwner = 1;

  void Actions() override {}
  void UpdateTargetPicture() override {}
  float CalculateMAR(SimTargetEntry*) override { return 0.0f; }
  int FindBestRunway(ATCBrain*, int) override { return 1; }
  bool AirbaseHasTower(VuEntity*) override { return tower; }
  void TowerFinalPt(int, float* x, float* y) override { *x = finalX, *y = finalY; }
  void TowerBasePt(int, float fx, float fy, float* x, float* y) override { *x = fx, *y = fy + 10000.0f; }
  void TowerStackOrbitPt(int, float* x, float* y) override { *x = -60000.0f, *y = 0.0f; }
  void TowerAbortPt(float* x, float* y, float* z) override { *x = 5000.0f, *y = 5000.0f, *z = -1500.0f; }
  float TowerAltitude(int status) override { return status == AtcStatus::lOnFinal ? 0.0f : -1500.0f; }
  float TowerAlignment(int, int) override { return alignment; }
  void TowerHoldTimes(VU_TIME* first, VU_TIME* second) override { *first = *second = 0; }
  int TowerSelectApproachLeg(float, float, VU_TIME) override { return AtcStatus::lToFinal; }
  void TowerCheckEmergency() override {}
  bool TowerPairTakeoff() override { return false; }
  int UsableRunways(VuEntity*) override { return 1; }
  int AirbaseFirstPointHeader() override { return 1; }
  int TerritoryOwner(VuEntity*) override { return territoryOwner; }
  SimBaseClass* AircraftAtPoint(float, float, bool) override { return atPoint; }
  void SendAtcRequest(VuEntity*, int status) override { sent.push_back(status); }
  void SendParkingMessage(uint32_t kind, int point) override { parking.push_back({kind, point}); }
  void RegisterLanding() override { ++landings; }
  void OpenExitMenu() override { ++exitMenus; }
  void ForEachGroundObject(const std::function<void(SimBaseClass*)>& visit) override {
    for (SimBaseClass* object : ground) visit(object);
  }
  int StuckDraw() override {
    drawn.push_back(static_cast<int>(draws() & 0x7FFF));
    return drawn.back();
  }
};

class LandingTest : public DigitalBrainTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  // A brain-flown aircraft of its own at the place (z negative up), heading north at the speed.
  AircraftClass* Plane(float x, float y, float z, float speed, bool onGround);
  // The landing brain of an aircraft, flying it in the landing mode.
  LandingBrain* BrainFor(AircraftClass* aircraft);
  static void OnGround(AircraftClass* aircraft, bool on);

  TestAirbase* airbase_ = nullptr;
  std::vector<PointHeader> savedHeaders_;
  std::vector<PointData> savedPoints_;
  VU_TIME savedTime_ = 0;
  float savedFrame_ = 0.0f;
  int32_t savedCompression_ = 0;
  int savedReag_ = 0;
};

}  // namespace simtest

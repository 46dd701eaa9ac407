#pragma once
// The brain tests' world: the aircraft tests' world with the program's brain registered, a
// campaign flight to belong to, airbases for the fallback search, stores whose hardpoints a test
// fills, and a brain whose mode code, radio, commands and tower answers are recorders.
#include <array>
#include <initializer_list>
#include <memory>
#include <optional>
#include <vector>

#include "AircraftTestSupport.h"
#include "campaign/entities/CampBase.h"
#include "campaign/units/air/Flight.h"
#include "sim/ai/brain/DigitalBrain.h"
#include "sim/core/base/SimSensor.h"
#include "sim/core/base/SimStores.h"
#include "sim/core/base/SimVehicleHooks.h"

class TeamClass;

namespace simtest {

// A brain whose mode code, radio, wingman commands and airbase tower are recorders.
class TestBrain : public DigitalBrain {
 public:
  using DigitalBrain::DigitalBrain;
  using DigitalBrain::InjectOnFinal;
  using DigitalBrain::RunwayEnd;
  struct Command {
    int extent;
    uint32_t command;
  };
  std::vector<int> calls;
  std::vector<BrainRadioCall> radio;
  std::vector<Command> commands;
  std::vector<int> draws;
  std::vector<float> injectAdded;
  int runs = 0;
  int shooterModes = 0;
  float nextP = 0.0f, nextR = 0.0f, nextThrottle = 0.0f;
  // The tower's answers.
  int runway = 0;
  float injectDistance = 0.0f;
  bool hasRunwayEnd = true;
  RunwayEnd runwayEnd;

  void Actions() override { calls.push_back(1); }
  void RunMode() override {
    ++runs;
    pStick = nextP, rStick = nextR, throtl = nextThrottle;
  }
  void UpdateTargetPicture() override {}
  float CalculateMAR(SimTargetEntry*) override { return 1234.0f; }
  void SetGroundTargetEntry(SimTargetEntry*) override {}
  void AiShooterMode() override { ++shooterModes; }
  void SendRadioCall(const BrainRadioCall& call) override { radio.push_back(call); }
  void SendCommand(int extent, uint32_t command, VU_ID) override { commands.push_back({extent, command}); }
  int RadarDraw() override {
    if (draws.empty()) return 50;
    const int value = draws.front();
    draws.erase(draws.begin());
    return value;
  }
  int FindBestRunway(ATCBrain*, int) override { return runway; }
  float GetInjectDistance(ATCBrain*, int) override { return injectDistance; }
  void AddInjectDistance(ATCBrain*, int, float nm) override {
    injectAdded.push_back(nm);
    injectDistance += nm;
  }
  bool FindRunwayEnd(VortanEntity*, int, RunwayEnd* end) override {
    *end = runwayEnd;
    return hasRunwayEnd;
  }
  // The look-up in the airbase's point data itself.
  bool PointDataRunwayEnd(VortanEntity* airbase, int runway, RunwayEnd* end) {
    return DigitalBrain::FindRunwayEnd(airbase, runway, end);
  }
};

class FakeRadar : public SimSensor {
 public:
  int Type() const override { return kRadar; }
  void ClearSensorTarget() override {}
  void SetAIMode(int state) override { states.push_back(state); }
  void SetSweepTime(float seconds) override { sweeps.push_back(seconds); }
  bool HasCapability() const override { return capable; }
  bool capable = false;
  std::vector<int> states;
  std::vector<float> sweeps;
};

// Stores whose hardpoints are the test's list (gHardpoints).
extern std::vector<SimStores::HardpointStore> gHardpoints;
class ListedStores : public SimStores {
 public:
  using SimStores::SimStores;
  int NumHardpoints() const override { return static_cast<int>(gHardpoints.size()); }
  HardpointStore StoreOnHardpoint(int n) const override { return gHardpoints.at(static_cast<size_t>(n)); }
};

// An airbase objective with a usable runway, owned by a country.
// Teams 1 and 2 of their own, at war with each other, for as long as it lives; the teams there
// before come back after.
class HostileTeams {
 public:
  HostileTeams();
  ~HostileTeams();
  HostileTeams(const HostileTeams&) = delete;
  HostileTeams& operator=(const HostileTeams&) = delete;

 private:
  std::array<TeamClass*, 3> saved_{};
};

class TestAirbase : public CampBaseClass {
 public:
  TestAirbase(uint16_t type, uint8_t owner) : CampBaseClass(type) { SetOwner(owner); }
  int CountUsableRunways() const override { return 1; }
  bool IsObjective() const override { return true; }
};

class DigitalBrainTest : public AircraftTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  std::unique_ptr<TestBrain> BrainOf(AircraftClass* aircraft) {
    return std::make_unique<TestBrain>(aircraft, aircraft->theAirframe.get());
  }
  // A flight of the mission in the database.
  FlightClass* NewFlight(int mission);
  // An aircraft of the flight in the pilot slot, started in the air at the point, with the
  // waypoints (handed over).
  AircraftClass* Member(FlightClass* flight, int slot, float x, float y, float z, WayPointClass* waypoints = nullptr);
  // An airbase of the country at the sim position, in the campaign's lists.
  TestAirbase* NewAirbase(float x, float y, uint8_t owner);
  // A class-table type of its own for the classification key.
  static uint16_t NewClassType(std::initializer_list<uint8_t> key);
  // The closed loops' world: the sample fighter's aero data mounted and loaded, 50 frames a
  // second, and the sim clock put back when the test ends.
  void FlySampleFighterAtFiftyHertz();

  SimVehicleHooks savedVehicleHooks_;
  uint16_t flightType_ = 0;
  uint16_t airbaseType_ = 0;
  bool listsMade_ = false;
  std::optional<uint32_t> savedSimTime_;
};

}  // namespace simtest

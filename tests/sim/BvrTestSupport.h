#pragma once
// The BVR tests' world: a flight of real aircraft whose brains record their radio calls and wingman
// commands and take scripted random draws, front line and escorted entity; a fake warning receiver
// and radar to lock and track; hostile fighters and target entries with set geometry.
#include <array>
#include <memory>
#include <vector>

#include "BrainTestSupport.h"
#include <string>

#include "sim/core/base/SimDrawable.h"
#include "sim/core/base/SimSensor.h"
#include "sim/core/base/SimTarget.h"

namespace simtest {

class BvrBrain : public DigitalBrain {
 public:
  using DigitalBrain::DigitalBrain;
  using DigitalBrain::BvrEngage;
  using DigitalBrain::WvrEngage;
  using DigitalBrain::RunMode;
  using DigitalBrain::FlyBvrTrackPoint;
  struct Sent {
    int extent;
    uint32_t command;
    VU_ID target;
  };
  std::vector<BrainRadioCall> radio;
  std::vector<Sent> sent;
  std::vector<int> draws;
  int chaff = 0;
  bool hasFront = false;
  float frontDistance = 0.0f, frontBearing = 0.0f;
  VuEntity* escorted = nullptr;

  void UpdateTargetPicture() override {}
  void SendRadioCall(const BrainRadioCall& call) override { radio.push_back(call); }
  void SendCommand(int extent, uint32_t command, VU_ID target) override { sent.push_back({extent, command, target}); }
  int ProfileDraw() override {
    if (draws.empty()) return 0;
    const int value = draws.front();
    draws.erase(draws.begin());
    return value;
  }
  void RequestChaff() override { ++chaff; }
  bool FrontLineFrom(float* distance, float* bearing) override {
    *distance = frontDistance, *bearing = frontBearing;
    return hasFront;
  }
  VuEntity* EscortedEntity() override { return escorted; }
  // The speeds flown (knots) and, with scriptedThrottle at 0 or more, the throttle each sets.
  std::vector<float> speeds;
  float scriptedThrottle = -1.0f;
  bool MachHold(float wanted, float current, int pitchFlag) override {
    speeds.push_back(wanted);
    if (scriptedThrottle < 0.0f) return DigitalBrain::MachHold(wanted, current, pitchFlag);
    throtl = scriptedThrottle;
    return true;
  }
  void SteerToTrackPoint(int kind, float speed) override {
    if (kind == 1) speeds.push_back(speed * 0.592474f);
    if (scriptedThrottle >= 0.0f) throtl = scriptedThrottle;
  }
  void Forget() { radio.clear(), sent.clear(), speeds.clear(); }
};

// A warning receiver whose locking emitter the test sets.
class FakeRwr : public SimSensor {
 public:
  int Type() const override { return kRWR; }
  void ClearSensorTarget() override {}
  VuEntity* LockingEmitter() const override { return emitter; }
  VuEntity* emitter = nullptr;
};

// A radar whose track and data record's azimuth limit the test sets.
class FakeTrackRadar : public SimSensor {
 public:
  int Type() const override { return kRadar; }
  void ClearSensorTarget() override {}
  bool IsTrackingWithData() const override { return tracking; }
  float DataAzimuthLimit() const override { return azimuthLimit; }
  bool tracking = false;
  float azimuthLimit = 0.0f;
};

// A drawable that keeps the label it is given.
class BvrLabelDrawable : public InertSimDrawable {
 public:
  float Radius() const override { return 10.0f; }
  float BoxHeight() const override { return 5.0f; }
  const char* Label() const override { return label.c_str(); }
  void SetLabel(const char* text) override { label = text; }
  std::string label;
};

class BvrTest : public DigitalBrainTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A flight of n members of the mission (slot k at 1000 k ft east of the origin, 20000 ft up),
  // each with a recording brain in its flight.
  void MakeFlight(int members, int mission = 1);
  BvrBrain& Brain(int slot) { return *brains_[static_cast<size_t>(slot)]; }
  AircraftClass* Aircraft(int slot) { return members_[static_cast<size_t>(slot)]; }
  // A hostile fighter at the point.
  AircraftClass* Bandit(float x, float y, float z);
  // The brain's target: an entry for the object with the range (feet) and aspects (radians).
  SimTargetEntry* Target(BvrBrain& brain, VuEntity* object, float range, float ata = 0.0f, float ataFrom = 0.0f,
                         float azFrom = 0.0f);
  // A fake warning receiver and radar given to the aircraft.
  FakeRwr* GiveRwr(AircraftClass* aircraft);
  FakeTrackRadar* GiveRadar(AircraftClass* aircraft);
  // The reported state word of the slot's member in every brain's flight records.
  void Report(int slot, uint32_t word);
  void At(uint32_t ms);

  FlightClass* flight_ = nullptr;
  std::array<AircraftClass*, 4> members_{};
  std::array<BvrBrain*, 4> brains_{};
  std::vector<SimTargetEntry*> entries_;
  uint32_t savedTime_ = 0;
};

}  // namespace simtest

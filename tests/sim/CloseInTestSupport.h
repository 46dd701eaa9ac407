#pragma once
// The close-in tests' world: one aircraft of a flight with a brain that records the speeds it holds,
// its countermeasures, jettisons and calls, whose gun, stores, fire control and incoming missile the
// test sets; a hostile fighter as its target with set geometry.
#include <optional>
#include <string>
#include <vector>

#include "BrainTestSupport.h"
#include "sim/airframe/AeroData.h"
#include "sim/core/base/SimFireControl.h"
#include "sim/core/base/SimStores.h"
#include "sim/core/base/SimTarget.h"

namespace simtest {

class CloseInBrain : public DigitalBrain {
 public:
  using DigitalBrain::DigitalBrain;
  using DigitalBrain::GunsJinkCheck;
  using DigitalBrain::MissileDefeatCheck;
  using DigitalBrain::MergeCheck;
  using DigitalBrain::GunsEngageCheck;
  using DigitalBrain::MissileEngageCheck;
  using DigitalBrain::GunsJink;
  using DigitalBrain::MissileDefeat;
  using DigitalBrain::AccelManeuver;
  using DigitalBrain::MergeManeuver;
  using DigitalBrain::MissileEngage;
  using DigitalBrain::GunsEngage;
  using DigitalBrain::FireGuns;
  using DigitalBrain::RollAndPull;
  using DigitalBrain::RunMode;
  using DigitalBrain::ViewOfMissile;
  struct Speed {
    float knots;
    int pitchTurn;
  };
  std::vector<Speed> speeds;
  std::vector<BrainRadioCall> radio;
  struct Sent {
    int extent;
    uint32_t command;
    VU_ID target;
  };
  std::vector<Sent> sent;
  std::optional<MissileView> missile;
  std::optional<MissileEstimate> estimate;
  // With 0 or more the speed holds set this throttle instead of their own.
  float scriptedThrottle = -1.0f;
  float muzzle = 3300.0f;
  int cellRelation = 0;
  int chaff = 0, flares = 0, programmes = 0, selective = 0, all = 0, destroyed = 0, choices = 0, bvr = 0, wvr = 0;

  void UpdateTargetPicture() override {}
  bool MachHold(float wanted, float current, int pitchFlag) override {
    speeds.push_back({wanted, pitchFlag});
    if (scriptedThrottle < 0.0f) return DigitalBrain::MachHold(wanted, current, pitchFlag);
    throtl = scriptedThrottle;
    return true;
  }
  MissileView ViewOfMissile(SimBaseClass* object) override {
    return missile ? *missile : DigitalBrain::ViewOfMissile(object);
  }
  MissileView ProgramView(SimBaseClass* object) { return DigitalBrain::ViewOfMissile(object); }
  MissileEstimate EstimateSelectedMissile() override {
    return estimate ? *estimate : DigitalBrain::EstimateSelectedMissile();
  }
  float GunMuzzleVelocity() override { return muzzle; }
  void ReleaseChaff() override { ++chaff; }
  void ReleaseFlare() override { ++flares; }
  void DropChaffAndFlare() override { ++programmes; }
  void SelectiveJettison() override { ++selective; }
  void JettisonAll() override { ++all; }
  void DestroySelf() override { ++destroyed; }
  void SelectMissile() override { ++choices; }
  void BvrEngage() override { ++bvr; }
  void WvrEngage() override { ++wvr; }
  int CellRelation() override { return cellRelation; }
  void SendRadioCall(const BrainRadioCall& call) override { radio.push_back(call); }
  void SendCommand(int extent, uint32_t command, VU_ID target) override { sent.push_back({extent, command, target}); }
  float LastKnots() const { return speeds.empty() ? -1.0f : speeds.back().knots; }
};

// Stores with a gun of station 0 and a current weapon the test sets.
class GunStores : public SimStores {
 public:
  using SimStores::SimStores;
  bool HasGun() const override { return gun; }
  bool GunHasRounds() const override { return rounds; }
  int CurWeaponType() const override { return weapon; }
  bool gun = true, rounds = true;
  int weapon = 1;
};

// A fire control computer whose launch zone the test sets.
class ZoneFcc : public SimFireControl {
 public:
  using SimFireControl::SimFireControl;
  float MissileRMax() const override { return rMax; }
  float MissileRMin() const override { return rMin; }
  float rMax = 30000.0f, rMin = 1500.0f;
};

class CloseInTest : public DigitalBrainTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The brain's target entry: the bandit with the geometry (feet, radians).
  SimTargetLocalData& Geometry(float range, float ata = 0.0f, float ataFrom = 0.0f, float az = 0.0f);
  SimTargetLocalData& Data() { return *entry_->LocalData(); }
  void At(uint32_t ms);
  // The aircraft at z (negative up), level on the heading, at the speeds (knots and ft/s).
  void Fly(float z, float heading, float knots, float feetPerSecond = 600.0f);

  AircraftClass* aircraft_ = nullptr;
  AircraftClass* bandit_ = nullptr;
  CloseInBrain* brain_ = nullptr;
  GunStores* stores_ = nullptr;
  ZoneFcc* fcc_ = nullptr;
  SimTargetEntry* entry_ = nullptr;
  uint32_t savedTime_ = 0;
  float savedFrame_ = 0.0f;
  // The aircraft's type data: a light fighter of combat class 1.
  AuxAeroData aux_;
};

}  // namespace simtest

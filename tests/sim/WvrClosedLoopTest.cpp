// Two fighters merging head-on from 3 nm, flown headless for 120 s on the sample fighter's flight
// model: each frame the brain runs the WVR engagement and the missile shot decision against a
// fake fire control computer and stores. Every re-plan keeps its tactic for that tactic's time,
// no stick output leaves -1..1, a shot is asked for only inside the launch window, and the same
// seed flies the same sequence twice.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "BrainTestSupport.h"
#include "campaign/units/air/Flight.h"
#include "platform/Rand.h"
#include "sim/core/base/SimFaults.h"
#include "sim/core/base/SimFireControl.h"
#include "sim/core/base/SimStores.h"
#include "sim/core/base/SimTarget.h"
#include "sim/core/objects/RelGeom.h"
#include "sim/core/objects/SimDriver.h"
#include "vu/core/VuLinkedList.h"

namespace simtest {
namespace {

constexpr float kNm = DigitalBrain::kNm;
constexpr float kPi = 3.14159265f;
constexpr float kRMin = 1500.0f, kRMax = 20000.0f;

class WindowFcc : public SimFireControl {
 public:
  using SimFireControl::SimFireControl;
  float MissileRMax() const override { return kRMax; }
  float MissileRMin() const override { return kRMin; }
  int MissileTargetWord() const override { return 1; }
};

class HeatSeekers : public SimStores {
 public:
  using SimStores::SimStores;
  MissileSeeker SeekerOf(const SimBaseClass*) const override { return {true, SimSensor::kIRST, 0, 1.0f}; }
  float EstimateTimeOfFlight(float, float, float, float, float range) const override { return range / 2000.0f; }
};

// The WVR mode every frame against the test's target, then the shot decision.
class CloseInBrain : public DigitalBrain {
 public:
  using DigitalBrain::DigitalBrain;
  void Actions() override {
    curMode = lastMode = WVREngageMode;
    MissileShot();
  }
  void UpdateTargetPicture() override {
    if (targetEntry != nullptr) CalcRelGeom(self, targetEntry, nullptr, 1.0f);
  }
};

struct Replan {
  uint32_t at;
  int tactic;
  uint32_t until;
};

struct Flown {
  std::vector<Replan> replans;
  std::vector<uint32_t> shots;
  std::vector<std::array<float, 3>> points;
  bool sticksInRange = true;
  bool shotsInWindow = true;
};

class WvrClosedLoopTest : public DigitalBrainTest {
 protected:
  void SetUp() override {
    DigitalBrainTest::SetUp();
    FlySampleFighterAtFiftyHertz();
  }
  void TearDown() override {
    for (AircraftClass* a : all_) {
      a->ClearTarget();  // the mover took the pilot's target, which holds the other fighter
      a->theBrain.reset();
    }
    for (SimTargetEntry* entry : entries_) entry->Release();
    DigitalBrainTest::TearDown();
  }

  Flown Fly(uint32_t seed, float seconds) {
    platform::Srand(seed);
    gSimElapsedMs = 100000;
    std::array<AircraftClass*, 2> planes{};
    std::array<CloseInBrain*, 2> brains{};
    for (int side = 0; side < 2; ++side) {
      FlightClass* flight = NewFlight(1);
      flight->SetOwner(static_cast<uint8_t>(side + 1));
      flight->SetComponentList(new VuLinkedList("vehicles"));
      AircraftClass* a = Member(flight, 0, side == 0 ? 0.0f : 3.0f * kNm, 0.0f, -15000.0f);
      a->SetCountry(static_cast<uint8_t>(side + 1));
      a->SetYPR(side == 0 ? 0.0f : kPi, 0.0f, 0.0f);
      a->theAirframe->AddFuel(4000.0f);
      a->mFaults->ClearFault(SimFaults::eng, SimFaults::kEngineFlameout);
      a->HotStart();
      if (!a->IsAwake()) {
        a->SetNeverDrawn();
        a->Wake();
      }
      flight->GetComponentList()->Insert(a);
      a->FCC = std::make_unique<WindowFcc>(a, 0);
      a->Sms = std::make_unique<HeatSeekers>(a);
      planes[side] = a;
      all_.push_back(a);
    }
    for (int side = 0; side < 2; ++side) {
      AircraftClass* a = planes[side];
      auto brain = std::make_unique<CloseInBrain>(a, a->theAirframe.get());
      brains[side] = brain.get();
      a->theBrain = std::move(brain);
      CloseInBrain& b = *brains[side];
      b.CheckLead();
      b.UpdateFlightPosition();
      b.skillLevel = 2;
      b.engageOrder = 1;
      b.weaponRMax = side == 0 ? 0.0f : 60000.0f;  // guns only, and missiles
      b.curMissile = planes[1 - side];             // a stand-in: only its presence is read
      auto* entry = new SimTargetEntry(planes[1 - side]);
      entry->Reference();
      entries_.push_back(entry);
      b.BaseBrain::SetTarget(entry);
      CalcRelGeom(a, entry, nullptr, 1.0f);
    }
    Flown run;
    std::array<uint32_t, 2> lastUntil{};
    const int frames = static_cast<int>(seconds * 50.0f);
    for (int frame = 0; frame < frames; ++frame) {
      gSimElapsedMs = gSimElapsedMs.load() + 20;
      const uint32_t now = gSimElapsedMs.load();
      for (AircraftClass* a : all_) a->Exec();
      for (int side = 0; side < 2; ++side) {
        CloseInBrain& b = *brains[side];
        if (b.wvrReevalTime != lastUntil[side]) {
          run.replans.push_back({now, b.wvrTactic, b.wvrReevalTime});
          lastUntil[side] = b.wvrReevalTime;
        }
        for (float stick : {b.pStick, b.rStick}) {
          if (!std::isfinite(stick) || stick < -1.0f || stick > 1.0f) run.sticksInRange = false;
        }
        if ((b.flags & SimBrain::kRelease) != 0) {
          const float range = b.targetEntry->LocalData()->range;
          if (range < 1.01f * kRMin || range > b.ShotRangeFactor() * kRMax) run.shotsInWindow = false;
          run.shots.push_back(now);
          b.flags &= ~SimBrain::kRelease;
        }
      }
      if (frame % 50 == 0) {
        for (AircraftClass* a : all_) {
          run.points.push_back(
              {static_cast<float>(a->XPos()), static_cast<float>(a->YPos()), static_cast<float>(a->ZPos())});
        }
      }
    }
    for (AircraftClass* a : all_) {
      static_cast<DigitalBrain*>(a->theBrain.get())->curMissile = nullptr;
      a->ClearTarget();  // the mover took the pilot's target, which holds the other fighter
      a->theBrain.reset();
    }
    all_.clear();
    return run;
  }

  std::vector<AircraftClass*> all_;
  std::vector<SimTargetEntry*> entries_;
};

TEST_F(WvrClosedLoopTest, TwoFightersMergeReplanOnTimeKeepTheirSticksInRangeAndFlyTheSameTwice) {
  const Flown first = Fly(91, 120.0f);
  ASSERT_FALSE(first.replans.empty());
  for (const Replan& r : first.replans) {
    // A tactic 9 chosen again keeps its passed time; every other re-plan sets its tactic's time.
    if (r.until > r.at) {
      EXPECT_EQ(r.until - r.at, DigitalBrain::WvrReevalMs(r.tactic)) << "tactic " << r.tactic << " at " << r.at;
    }
  }
  EXPECT_TRUE(first.sticksInRange);
  EXPECT_FALSE(first.shots.empty());
  EXPECT_TRUE(first.shotsInWindow);
  const Flown second = Fly(91, 120.0f);
  ASSERT_EQ(first.replans.size(), second.replans.size());
  for (size_t i = 0; i < first.replans.size(); ++i) {
    EXPECT_EQ(first.replans[i].at, second.replans[i].at);
    EXPECT_EQ(first.replans[i].tactic, second.replans[i].tactic);
  }
  EXPECT_EQ(first.shots, second.shots);
  EXPECT_EQ(first.points, second.points);
}

}  // namespace
}  // namespace simtest

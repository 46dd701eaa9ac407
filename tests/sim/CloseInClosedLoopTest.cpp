// The close-in modes flown headless on the sample fighter's flight model at 50 frames a second,
// each brain running the program's checks and switching at once to the mode they ask for: a
// head-on pass merges for at most three seconds; a target held 2,000 ft dead ahead is tracked
// until the fire request sets; a missile closing at 2,000 ft/s ends in the last-ditch break with
// the missile on the wing line.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "BrainTestSupport.h"
#include "campaign/units/air/Flight.h"
#include "sim/ai/data/ManeuverData.h"
#include "sim/core/base/SimFaults.h"
#include "sim/core/base/SimStores.h"
#include "sim/core/base/SimTarget.h"
#include "sim/core/objects/RelGeom.h"
#include "sim/core/objects/SimDriver.h"
#include "vu/core/VuLinkedList.h"

namespace simtest {
namespace {

constexpr float kPi = 3.14159265f;

class LoadedGun : public SimStores {
 public:
  using SimStores::SimStores;
  bool HasGun() const override { return true; }
  bool GunHasRounds() const override { return true; }
};

// The close-in checks every frame, the mode asked for flown at once (the roll-and-pull fight
// otherwise); the geometry of the target refreshed each frame.
class LoopBrain : public DigitalBrain {
 public:
  using DigitalBrain::DigitalBrain;
  void Actions() override {
    nextMode = NoMode;
    if (const SimTargetLocalData* data = targetEntry != nullptr ? targetEntry->LocalData() : nullptr) {
      trackFilter[0] = 0.85f * trackFilter[0] + 0.15f * data->ataDot;
    }
    GunsJinkCheck();
    MissileDefeatCheck();
    MergeCheck();
    GunsEngageCheck();
    lastMode = curMode;
    curMode = nextMode == NoMode ? fallback : nextMode;
  }
  void UpdateTargetPicture() override {
    if (targetEntry != nullptr) CalcRelGeom(self, targetEntry, nullptr, SimFrameTimeSeconds());
  }
  void WvrEngage() override { RollAndPull(); }
  float GunMuzzleVelocity() override { return 3300.0f; }
  int fallback = WVREngageMode;
};

class CloseInClosedLoopTest : public DigitalBrainTest {
 protected:
  void SetUp() override {
    DigitalBrainTest::SetUp();
    FlySampleFighterAtFiftyHertz();
    savedTable_ = gManeuverTable;
    gSimElapsedMs = 100000;
  }
  void TearDown() override {
    for (AircraftClass* a : flown_) {
      a->ClearTarget();  // the mover took the pilot's target, which holds the other fighter
      a->theBrain.reset();
    }
    for (SimTargetEntry* entry : entries_) entry->Release();
    gManeuverTable = savedTable_;
    DigitalBrainTest::TearDown();
  }
  // A fighter of its own flight and country, flying the heading at the place.
  AircraftClass* Fighter(int country, float x, float y, float z, float heading) {
    FlightClass* flight = NewFlight(1);
    flight->SetOwner(static_cast<uint8_t>(country));
    flight->SetComponentList(new VuLinkedList("vehicles"));
    SimInitData data = StartData(x, y, z, nullptr);
    data.campaignUnit = flight;
    data.country = static_cast<uint8_t>(country);
    data.heading = heading;
    AircraftClass* a = NewAircraft(1, &data);
    a->SetCountry(static_cast<uint8_t>(country));
    a->theAirframe->AddFuel(4000.0f);
    a->mFaults->ClearFault(SimFaults::eng, SimFaults::kEngineFlameout);
    a->HotStart();
    // The flight model's own attitude and path take the heading too.
    a->theAirframe->psi = a->theAirframe->sigma = heading;
    a->SetYPR(heading, 0.0f, 0.0f);
    if (!a->IsAwake()) {
      a->SetNeverDrawn();
      a->Wake();
    }
    flight->GetComponentList()->Insert(a);
    a->Sms = std::make_unique<LoadedGun>(a);
    return a;
  }
  LoopBrain& Fly(AircraftClass* a, VuEntity* target) {
    auto brain = std::make_unique<LoopBrain>(a, a->theAirframe.get());
    LoopBrain& b = *brain;
    a->theBrain = std::move(brain);
    b.CheckLead();
    b.UpdateFlightPosition();
    b.skillLevel = 4;
    b.engageOrder = 1;
    b.atcFlags |= DigitalBrain::kHasGun;
    if (target != nullptr) {
      auto* entry = new SimTargetEntry(target);
      entry->Reference();
      entries_.push_back(entry);
      b.BaseBrain::SetTarget(entry);
      CalcRelGeom(a, entry, nullptr, 0.02f);
    }
    flown_.push_back(a);
    return b;
  }
  void Frame() {
    gSimElapsedMs = gSimElapsedMs.load() + 20;
    for (AircraftClass* a : flown_) a->Exec();
  }

  std::vector<AircraftClass*> flown_;
  std::vector<SimTargetEntry*> entries_;
  ManeuverTable savedTable_;
};

TEST_F(CloseInClosedLoopTest, AHeadOnPassMergesForAtMostThreeSeconds) {
  for (uint32_t& mask : gManeuverTable.mergeMask) mask = 0x4;
  AircraftClass* blue = Fighter(1, 0.0f, 0.0f, -15000.0f, 0.0f);
  AircraftClass* red = Fighter(2, 1000.0f, 0.0f, -15200.0f, kPi);
  LoopBrain& b = Fly(blue, red);
  Fly(red, blue);
  int mergeFrames = 0, merges = 0;
  for (int frame = 0; frame < 500; ++frame) {
    Frame();
    if (b.curMode == MergeMode) {
      if (b.lastMode != MergeMode) ++merges;
      ++mergeFrames;
    }
  }
  EXPECT_EQ(merges, 1);
  EXPECT_GT(mergeFrames, 0);
  EXPECT_LE(mergeFrames, 150) << "three seconds at 50 frames a second";
}

TEST_F(CloseInClosedLoopTest, ATargetHeldDeadAheadIsTrackedUntilTheFireRequestSets) {
  AircraftClass* shooter = Fighter(1, 0.0f, 0.0f, -15000.0f, 0.0f);
  AircraftClass* target = Fighter(2, 2000.0f, 0.0f, -15000.0f, 0.0f);
  LoopBrain& b = Fly(shooter, target);
  flown_.pop_back();
  flown_.push_back(shooter);
  // The target is scripted: held 2,000 ft ahead of the shooter, flying its velocity.
  int fireFrame = -1;
  for (int frame = 0; frame < 1500 && fireFrame < 0; ++frame) {
    target->SetPosition(shooter->XPos() + 2000.0 * std::cos(shooter->Yaw()),
                        shooter->YPos() + 2000.0 * std::sin(shooter->Yaw()), shooter->ZPos());
    target->SetDelta(shooter->XDelta(), shooter->YDelta(), shooter->ZDelta());
    target->SetYPR(shooter->Yaw(), 0.0f, 0.0f);
    Frame();
    if ((b.flags & SimBrain::kGunFire) != 0) fireFrame = frame;
    ASSERT_TRUE(b.curMode == GunsEngageMode || b.curMode == WVREngageMode) << b.curMode;
  }
  EXPECT_GE(fireFrame, 0) << "the fire request never set";
}

TEST_F(CloseInClosedLoopTest, AMissileClosingAt2000FeetASecondEndsInTheBreakWithItOnTheWingLine) {
  AircraftClass* fighter = Fighter(1, 0.0f, 0.0f, -15000.0f, 0.0f);
  AircraftClass* missile = Fighter(2, 4.0f * DigitalBrain::kNm, 3000.0f, -15000.0f, kPi);  // ahead, closing
  LoopBrain& b = Fly(fighter, nullptr);
  b.fallback = WaypointMode;
  fighter->SetIncomingMissile(missile);
  float worstInWindow = 0.0f;
  int windowFrames = 0;
  bool ditched = false;
  for (int frame = 0; frame < 1500; ++frame) {
    const double dx = fighter->XPos() - missile->XPos(), dy = fighter->YPos() - missile->YPos();
    const double dz = fighter->ZPos() - missile->ZPos();
    const double range = std::sqrt(dx * dx + dy * dy + dz * dz);
    if (range < 300.0) break;
    const double step = 2000.0 * 0.02 / range;
    missile->SetPosition(missile->XPos() + dx * step, missile->YPos() + dy * step, missile->ZPos() + dz * step);
    Frame();
    if (b.curMode == MissileDefeatMode && b.missileTimeToGo <= 3.0f) ditched = true;
    const float* m = fighter->Dmx();
    const auto wx = static_cast<float>(-dx), wy = static_cast<float>(-dy), wz = static_cast<float>(-dz);
    const float by = m[3] * wx + m[4] * wy + m[5] * wz, bz = m[6] * wx + m[7] * wy + m[8] * wz;
    const float bankToMissile = std::atan2(by, -bz) * 57.29578f;
    // Through the countermeasures' window the break holds the missile on the wing line.
    if (b.missileTimeToGo <= 2.4f && b.missileTimeToGo >= 0.75f) {
      worstInWindow = std::fmax(worstInWindow, std::fabs(std::fabs(bankToMissile) - 90.0f));
      ++windowFrames;
    }
  }
  EXPECT_TRUE(ditched);
  EXPECT_EQ(b.curMode, MissileDefeatMode);
  EXPECT_GT(windowFrames, 50);
  EXPECT_LT(worstInWindow, 20.0f);
}

}  // namespace
}  // namespace simtest

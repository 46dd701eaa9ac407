// A two-ship against a two-ship from 60 nm, flown headless: each frame every aircraft runs its
// brain in the BVR mode (its target's geometry refreshed, a warning receiver that reports the
// enemy whose nose points at it inside 25 nm), hands the commands to the sample fighter's flight
// model and steps it; the flight's wingman commands go from brain to brain through the brains'
// own order reception. Both leads choose profiles, every member's record of its partner follows
// the partner's state word within the broadcast's 4 s, nobody flies into the ground, and the same
// seed flies the same tracks.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "BrainTestSupport.h"
#include "campaign/units/air/Flight.h"
#include "platform/Rand.h"
#include "sim/airframe/AeroData.h"
#include "sim/core/base/SimFaults.h"
#include "sim/core/base/SimSensor.h"
#include "sim/core/base/SimTarget.h"
#include "sim/core/objects/RelGeom.h"
#include "sim/core/objects/SimDriver.h"
#include "vortlib/messages/base/RadioMessages.h"
#include "vortlib/messages/controllers/WingmanMessages.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuLinkedList.h"

namespace simtest {
namespace {

constexpr float kNm = DigitalBrain::kNm;
constexpr float kPi = 3.14159265f;

// Locks the aircraft when an enemy within 25 nm points its nose (30 degrees) at it.
class NoseRwr : public SimSensor {
 public:
  NoseRwr(AircraftClass* own, std::vector<AircraftClass*> enemies) : own_(own), enemies_(std::move(enemies)) {}
  int Type() const override { return kRWR; }
  void ClearSensorTarget() override {}
  VuEntity* LockingEmitter() const override {
    for (AircraftClass* enemy : enemies_) {
      const double dx = enemy->XPos() - own_->XPos(), dy = enemy->YPos() - own_->YPos();
      float az = 0.0f, el = 0.0f, ata = 0.0f, ataFrom = 0.0f, droll = 0.0f;
      CalcRelValues(enemy, own_, &az, &el, &ata, &ataFrom, &droll);
      if (std::hypot(dx, dy) < 25.0 * kNm && ata < 0.5236f) return enemy;
    }
    return nullptr;
  }

 private:
  AircraftClass* own_;
  std::vector<AircraftClass*> enemies_;
};

// The BVR mode every frame against the target the test gave; orders reach the flight's other
// brains at once, radio calls are dropped.
class LoopBrain : public DigitalBrain {
 public:
  using DigitalBrain::DigitalBrain;
  std::vector<DigitalBrain*> flight;
  void Actions() override { curMode = lastMode = BVREngageMode; }
  void UpdateTargetPicture() override {
    if (targetEntry != nullptr) CalcRelGeom(self, targetEntry, nullptr, 1.0f);
  }
  void TransmitRadioCall(RadioChatterMsg* call) override { delete call; }
  void TransmitOrder(int extent, uint32_t command, VU_ID target) override {
    WingmanMsg order(self->GetCampaignObject()->Id(), nullptr, false);
    order.from = self->Id();
    order.extent = static_cast<int16_t>(extent);
    order.command = command;
    order.argument = target;
    for (DigitalBrain* member : flight) {
      if (member != this) member->ReceiveOrders(order);
    }
  }
};

struct Track {
  std::vector<std::array<float, 3>> points;  // every second, each aircraft
  std::array<int, 2> leadProfiles{};
  std::array<uint32_t, 4> longestLagMs{};
  float lowestAltitude = 1e9f;
};

class BvrClosedLoopTest : public DigitalBrainTest {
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

  Track Fly(uint32_t seed, float seconds) {
    platform::Srand(seed);
    gSimElapsedMs = 100000;
    std::array<std::array<AircraftClass*, 2>, 2> sides{};
    std::array<FlightClass*, 2> flights{};
    for (int side = 0; side < 2; ++side) {
      flights[side] = NewFlight(1);
      flights[side]->SetOwner(static_cast<uint8_t>(side + 1));
      flights[side]->SetComponentList(new VuLinkedList("vehicles"));
      for (int slot = 1; slot >= 0; --slot) {
        const float x = side == 0 ? 0.0f : 60.0f * kNm;
        AircraftClass* a = Member(flights[side], slot, x, 6000.0f * static_cast<float>(slot), -20000.0f);
        a->SetCountry(static_cast<uint8_t>(side + 1));
        a->SetYPR(side == 0 ? 0.0f : kPi, 0.0f, 0.0f);
        a->theAirframe->AddFuel(4000.0f);
        a->mFaults->ClearFault(SimFaults::eng, SimFaults::kEngineFlameout);
        a->HotStart();
        if (!a->IsAwake()) {
          a->SetNeverDrawn();
          a->Wake();
        }
        flights[side]->GetComponentList()->Insert(a);
        sides[side][slot] = a;
        all_.push_back(a);
      }
    }
    std::array<LoopBrain*, 4> brains{};
    for (int side = 0; side < 2; ++side) {
      for (int slot = 0; slot < 2; ++slot) {
        AircraftClass* a = sides[side][slot];
        auto brain = std::make_unique<LoopBrain>(a, a->theAirframe.get());
        brains[side * 2 + slot] = brain.get();
        a->theBrain = std::move(brain);
        a->AddSensor(std::make_unique<NoseRwr>(a, std::vector<AircraftClass*>{sides[1 - side][0], sides[1 - side][1]}));
      }
    }
    for (int i = 0; i < 4; ++i) {
      LoopBrain& brain = *brains[i];
      const int side = i / 2;
      brain.flight = {brains[side * 2], brains[side * 2 + 1]};
      brain.CheckLead();
      brain.UpdateFlightPosition();
      brain.skillLevel = 3;
      brain.weaponRMax = 60000.0f;
      brain.numAim120 = 2;
      brain.maxAim120Range = 20.0f * kNm;
      auto* entry = new SimTargetEntry(sides[1 - side][i % 2]);
      entry->Reference();
      entries_.push_back(entry);
      brain.BaseBrain::SetTarget(entry);
      CalcRelGeom(brain.Self(), entry, nullptr, 1.0f);
    }
    Track track;
    std::array<uint32_t, 4> lagSince{};
    const int frames = static_cast<int>(seconds * 50.0f);
    for (int frame = 0; frame < frames; ++frame) {
      gSimElapsedMs = gSimElapsedMs.load() + 20;
      const uint32_t now = gSimElapsedMs.load();
      for (AircraftClass* a : all_) {
        if (a->theBrain != nullptr) a->Exec();
      }
      for (int i = 0; i < 4; ++i) {
        LoopBrain& brain = *brains[i];
        AircraftClass* partner = brain.Roles().p;
        auto* theirs = dynamic_cast<DigitalBrain*>(partner->theBrain.get());
        const bool same = brain.ReportedWord(partner) == theirs->BvrStateWord();
        if (same || lagSince[i] == 0) lagSince[i] = same ? 0 : now;
        if (!same) track.longestLagMs[i] = std::max(track.longestLagMs[i], now - lagSince[i]);
        track.lowestAltitude = std::min(track.lowestAltitude, static_cast<float>(-brain.Self()->ZPos()));
        if (i % 2 == 0 && brain.bvrCurrProfile != 0) track.leadProfiles[i / 2] = brain.bvrCurrProfile;
      }
      if (frame % 50 == 0) {
        for (AircraftClass* a : all_) {
          track.points.push_back({static_cast<float>(a->XPos()), static_cast<float>(a->YPos()),
                                  static_cast<float>(a->ZPos())});
        }
      }
    }
    for (AircraftClass* a : all_) {
      a->ClearTarget();  // the mover took the pilot's target, which holds the other fighter
      a->theBrain.reset();
    }
    all_.clear();
    return track;
  }

  std::vector<AircraftClass*> all_;
  std::vector<SimTargetEntry*> entries_;
};

TEST_F(BvrClosedLoopTest, TwoTwoShipsChooseProfilesShareTheirStateAndFlyTheSameTracksTwice) {
  const Track first = Fly(7, 120.0f);
  for (int side = 0; side < 2; ++side) EXPECT_NE(first.leadProfiles[side], 0) << "side " << side;
  for (int i = 0; i < 4; ++i) EXPECT_LE(first.longestLagMs[i], 4040u) << "member " << i;
  EXPECT_GT(first.lowestAltitude, 1000.0f);
  const Track second = Fly(7, 120.0f);
  ASSERT_EQ(first.points.size(), second.points.size());
  for (size_t i = 0; i < first.points.size(); ++i) {
    EXPECT_EQ(first.points[i], second.points[i]) << "sample " << i;
    if (first.points[i] != second.points[i]) break;
  }
}

}  // namespace
}  // namespace simtest

// The player's simpler radars between two processes on one machine, each on its own loopback
// address and the game's port: the radar here locks the copy of an aircraft the peer program
// (PlanRadarPeer.cpp) owns, and the owner hears of it as track events 3 (locked), then 2 (dropped).
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "AircraftLoopbackNode.h"
#include "PeerPasses.h"
#include "PeerProcess.h"
#include "comms/CommsTestSupport.h"
#include "platform/net/Socket.h"
#include "sim/core/base/SimTarget.h"
#include "sim/core/objects/RelGeom.h"
#include "sim/sensors/Radar360.h"
#include "sim/sensors/RadarSuper.h"
#include "vortlib/classtable/ClassTable.h"
#include "vu/core/VuDatabase.h"

namespace {

using namespace std::chrono_literals;

// Hosts a game on this node and runs the peer program as a child process for each test. The setup
// waits in stages, so a failure shows whether the peer did not start, did not join or was not seen
// here as a session.
class PlanRadarTwoProcessTest : public PeerPassTest<aircraftloop::Node> {
 protected:
  void SetUp() override {
    self_ = commstest::TestAddress(27);
    other_ = commstest::TestAddress(28);
    ASSERT_TRUE(node_.Start(self_, other_));
    // The game must exist before the peer starts, because the peer joins the first game it is
    // offered.
    ASSERT_NE(node_.HostGame("radar"), nullptr);
    // The peer takes its own address first, so the two are given in the reverse of this node's
    // order.
    peer_ = std::make_unique<PeerProcess>(PLAN_RADAR_PEER, std::vector<std::string>{platform::net::AddressText(other_),
                                                                                   platform::net::AddressText(self_)});
    ASSERT_TRUE(peer_->Started());
    ASSERT_TRUE(PassUntilLine("ready ", 5000ms).has_value());
    ASSERT_TRUE(PassUntilLine("joined ", 5000ms).has_value());
    ASSERT_TRUE(PassUntil([&] { return node_.FindSession(other_) != nullptr; }, 3000ms));
    // Radar types 2 (B-scope) and 3 (plan radar): 40 and 160 nm, 60 degrees of scan.
    gClassTables.radars.assign(4, RadarDataRecord{});
    for (int type = 2; type <= 3; ++type) {
      // Angles are in radians: 1.0471975 is 60 degrees and 0.05 is about 2.9.
      RadarDataRecord& r = gClassTables.radars[static_cast<size_t>(type)];
      r.NominalRange = type == 2 ? 243050.0f : 972194.0f;
      r.BeamHalfAngle = 0.05f;
      r.ScanHalfAngle = 1.0471975f;
      r.CoastTime = 3000;
    }
  }
  void TearDown() override {
    // The peer is null if the setup stopped before creating it. It has to end with exit code 0
    // before the node it talks to is torn down.
    if (peer_ != nullptr && peer_->Started()) {
      EXPECT_TRUE(peer_->WriteLine("quit"));
      EXPECT_TRUE(PassUntilLine("bye", 3000ms).has_value());
      EXPECT_EQ(peer_->Wait(3000ms), 0);
    }
    gClassTables.radars.clear();
    PeerPassTest::TearDown();
  }
  // The peer's airborne fighter, once its copy is here.
  VuEntity* PeersAircraft() {
    EXPECT_TRUE(peer_->WriteLine("aircraft 60000 2000 -10000"));
    const auto line = PassUntilLine("aircraft ", 3000ms);
    VU_ID id;
    // The 9 skips "aircraft " so that only the id text is parsed.
    if (!line.has_value() || !vuloop::ParseId(line->substr(9), &id)) return nullptr;
    VuEntity* copy = nullptr;
    // The peer reports the id as soon as it has inserted the aircraft, but the copy comes over the
    // network later. The result stays null if it does not arrive in 3 s.
    PassUntil([&] { return (copy = vuDatabase->Find(id)) != nullptr; }, 3000ms);
    return copy;
  }

  uint32_t self_ = 0, other_ = 0;
};

TEST_F(PlanRadarTwoProcessTest, ALockOfEitherRadarReachesTheOwnerAsTrackEventsThreeThenTwo) {
  AircraftClass* carrier = node_.CreateAircraft(nullptr);
  ASSERT_NE(carrier, nullptr);
  const VuScopedReference heldCarrier(carrier);
  carrier->UnSetFlagNoDirty(SimFlag::onGround);
  VuEntity* target = PeersAircraft();
  ASSERT_NE(target, nullptr) << "the peer's aircraft arrived";
  auto* entry = new SimTargetEntry(target);
  // The test holds its own reference to the entry, which it gives back only after taking the entry
  // off the carrier at the end.
  entry->Reference();
  carrier->targetList = entry;
  CalcRelGeom(carrier, entry, nullptr, 1.0f);

  struct Case {
    const char* name;
    std::function<std::unique_ptr<RadarClass>()> make;
    std::function<void(RadarClass&)> lock, drop;
  };
  const Case cases[] = {
      {"360-degree radar", [&] { return std::make_unique<Radar360Class>(3, carrier); },
       [](RadarClass& r) { r.ClosestTarget(0); },  // the loopback teams are friends
       [](RadarClass& r) { r.SetPower(0); }},
      {"B-scope radar", [&] { return std::make_unique<RadarSuperClass>(2, carrier); },
       [](RadarClass& r) { static_cast<RadarSuperClass&>(r).StepNextTarget(); },
       [](RadarClass& r) { r.SetDesignate(0, 1); }},
  };
  // Tracked id first, then emitter id, as the peer prints them. The trailing space leaves just the
  // event number after the prefix is cut off.
  const std::string prefix = "track " + vuloop::IdText(target->Id()) + " " + vuloop::IdText(carrier->Id()) + " ";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both radars share this entry, so what the first one left in it is cleared before the second
    // locks.
    entry->LocalData()->lastTrackEvent = 0;
    std::unique_ptr<RadarClass> radar = c.make();
    c.lock(*radar);
    radar->SetDesignate(0, 0);
    radar->Exec(carrier->targetList);
    // Checking the lock here first separates a radar that did not lock from an event that did not
    // cross the network.
    ASSERT_NE(radar->CurrentTarget(), nullptr);
    const auto locked = PassUntilLine(prefix, 3000ms);
    ASSERT_TRUE(locked.has_value());
    EXPECT_EQ(locked->substr(prefix.size()), "3");
    c.drop(*radar);
    radar->Exec(carrier->targetList);
    EXPECT_EQ(radar->CurrentTarget(), nullptr);
    const auto dropped = PassUntilLine(prefix, 3000ms);
    ASSERT_TRUE(dropped.has_value());
    EXPECT_EQ(dropped->substr(prefix.size()), "2");
  }
  // Detached before the release, so the carrier is not left pointing at an entry that may be gone.
  carrier->targetList = nullptr;
  entry->Release();
}

}  // namespace

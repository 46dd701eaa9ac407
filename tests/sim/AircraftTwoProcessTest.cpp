// Damage between two processes on one machine, each on its own loopback address and the game's
// port: the peer program (AircraftDamagePeer.cpp) sends damage messages about an aircraft of this
// machine; they arrive over the wire, run the aircraft's damage path by their kind, a message with
// a kind or weapon type outside the tables is refused with a line naming its sender, and the death
// message the lethal hit kept reaches the peer when the aircraft explodes.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "AircraftLoopbackNode.h"
#include "LogCapture.h"
#include "PeerPasses.h"
#include "PeerProcess.h"
#include "campaign/CampaignSimServices.h"
#include "comms/CommsTestSupport.h"
#include "platform/net/Socket.h"
#include "sim/airframe/Airframe.h"
#include "vortlib/messages/game/CombatMessages.h"
#include "vu/core/VuDatabase.h"

namespace {

using namespace std::chrono_literals;

class AircraftTwoProcessTest : public PeerPassTest<aircraftloop::Node> {
 protected:
  void SetUp() override {
    self_ = commstest::TestAddress(2);
    other_ = commstest::TestAddress(3);
    ASSERT_TRUE(node_.Start(self_, other_));
    ASSERT_NE(node_.HostGame("damage"), nullptr);
    peer_ = std::make_unique<PeerProcess>(AIRCRAFT_DAMAGE_PEER, std::vector<std::string>{
                                                                    platform::net::AddressText(other_),
                                                                    platform::net::AddressText(self_)});
    ASSERT_TRUE(peer_->Started());
    ASSERT_TRUE(PassUntilLine("ready ", 5000ms).has_value());
    ASSERT_TRUE(PassUntilLine("joined ", 5000ms).has_value());
    ASSERT_TRUE(PassUntil([&] { return node_.FindSession(other_) != nullptr; }, 3000ms));
  }

  void SendDamage(VU_ID id, uint32_t kind, float strength, float random, unsigned weapon, VU_ID shooter = vuNullId) {
    char command[200];
    std::snprintf(command, sizeof command, "damage %s %u %.3f %.3f %u %s", vuloop::IdText(id).c_str(), kind, strength,
                  random, weapon, shooter == vuNullId ? "" : vuloop::IdText(shooter).c_str());
    ASSERT_TRUE(peer_->WriteLine(command));
    ASSERT_TRUE(PassUntilLine("sent", 3000ms).has_value());
  }

  uint32_t self_ = 0, other_ = 0;
};

TEST_F(AircraftTwoProcessTest, APeersDamageMessagesRunTheAircraftsDamagePath) {
  aircraftloop::Unit unit;
  AircraftClass* aircraft = node_.CreateAircraft(&unit);
  ASSERT_NE(aircraft, nullptr);
  const VuScopedReference held(aircraft);
  const VU_ID id = aircraft->Id();
  struct Row {
    const char* what;
    uint32_t kind;
    float strength, random;
    unsigned weapon;
    float damage, shake;
  };
  const Row rows[] = {
      {"bullet", DamageKind::BulletDamage, 0.0f, 0.0f, aircraftloop::kGunType, aircraftloop::kGunDamage, 0.5f},
      {"collision", DamageKind::CollisionDamage, 40.0f, 0.5f, 0, 40.0f * 1.125f, 2.0f},
      {"proximity", DamageKind::ProximityDamage, 100.0f, 0.0f, 0, 50.0f, 2.0f},
      {"debris", DamageKind::DebrisDamage, 10.0f, 0.0f, 0, 10.0f, 2.0f},
      {"bomb of no weapon", DamageKind::BombDamage, 10.0f, 0.0f, 0, 0.0f, 2.0f},
      {"other", DamageKind::OtherDamage, 10.0f, 0.0f, aircraftloop::kGunType, aircraftloop::kGunDamage, 0.0f},
  };
  for (const Row& row : rows) {
    // A local message of no damage clears the recorded shooter: the peer's arrived when it is back.
    aircraft->ApplyDamage(DamageMsg(id, nullptr, false));
    const float before = aircraft->Strength();
    aircraft->shakeMagnitude = 0.0f;
    SendDamage(id, row.kind, row.strength, row.random, row.weapon);
    ASSERT_TRUE(PassUntil([&] { return aircraft->LastShooterId() == VuSessionId(other_); }, 3000ms)) << row.what;
    EXPECT_NEAR(before - aircraft->Strength(), row.damage, 1e-3f) << row.what;
    EXPECT_FLOAT_EQ(aircraft->shakeMagnitude, row.shake) << row.what;
  }
  // Kinds and weapon types outside the tables are refused, naming the peer.
  {
    LogCapture log("weapon");
    const float before = aircraft->Strength();
    SendDamage(id, 11, 500.0f, 0.0f, 0);
    SendDamage(id, DamageKind::BulletDamage, 0.0f, 0.0f, 4000);
    const std::string sender = vuloop::IdText(VuSessionId(other_));
    ASSERT_TRUE(PassUntil([&] { return log.Count("refused") == 2; }, 3000ms)) << log.Text();
    EXPECT_EQ(log.Count("DamageMsg from " + sender + " refused: damage kind 11 out of range"), 1) << log.Text();
    EXPECT_EQ(log.Count("DamageMsg from " + sender + " refused: weapon type 4000 out of range"), 1) << log.Text();
    EXPECT_FLOAT_EQ(aircraft->Strength(), before);
  }
  // A peer's collision message names its session, no sim object: the still partner of 2500 lb
  // pushes the airframe back along its velocity and takes the speed (not below 0).
  {
    aircraft->theAirframe = std::make_unique<AirframeClass>(aircraft);
    AirframeClass& af = *aircraft->theAirframe;
    af.mass = 600.0f;
    af.xdot = 50.0f, af.ydot = 0.0f, af.zdot = 0.0f;
    af.x = 1000.0, af.y = 2000.0, af.z = -5000.0;
    af.vt = 500.0f;
    const float ownMass = aircraft->GetMass();
    SendDamage(id, DamageKind::ObjectCollisionDamage, 0.0f, 0.0f, 0);
    ASSERT_TRUE(PassUntil([&] { return af.vt < 500.0f; }, 3000ms));
    EXPECT_NEAR(af.x, 1000.0 - 50.0 * 2500.0 / ownMass, 0.01);
    EXPECT_NEAR(af.y, 2000.0, 1e-6);
    EXPECT_NEAR(af.vt, std::max(0.0f, 500.0f - 2500.0f * 50.0f / ownMass), 0.01f);
    EXPECT_TRUE(std::isfinite(af.x) && std::isfinite(af.vt));
    aircraft->theAirframe.reset();
  }
  // The lethal hit keeps the death message; the explosion on the ground sends it to the game.
  SendDamage(id, DamageKind::FODDamage, 0.0f, 0.0f, 0);
  ASSERT_TRUE(PassUntil([&] { return aircraft->deathMessage != nullptr; }, 3000ms));
  // FOD takes the full hit points, whatever was left.
  const float finalRatio = aircraft->StrengthRatio();
  EXPECT_LT(finalRatio, 0.0f);
  EXPECT_EQ(aircraft->DeathTimer(), 0.0f);
  aircraft->SimVehicleClass::Exec();
  EXPECT_TRUE(aircraft->IsExploding());
  EXPECT_EQ(aircraft->deathMessage, nullptr);
  const std::optional<std::string> death = PassUntilLine("death ", 5000ms);
  ASSERT_TRUE(death.has_value());
  char dead[24] = {}, killer[24] = {};
  unsigned kind = 99;
  float ratio = 1.0f;
  ASSERT_EQ(std::sscanf(death->c_str(), "death %23s %23s %u %f", dead, killer, &kind, &ratio), 4) << *death;
  EXPECT_EQ(std::string(dead), vuloop::IdText(id));
  EXPECT_EQ(std::string(killer), vuloop::IdText(VuSessionId(other_)));
  EXPECT_EQ(kind, DamageKind::FODDamage);
  EXPECT_NEAR(ratio, finalRatio, 1e-4f);

  ASSERT_TRUE(peer_->WriteLine("quit"));
  EXPECT_TRUE(PassUntilLine("bye", 3000ms).has_value());
  EXPECT_EQ(peer_->Wait(3000ms), 0);
}

// A peer's collision message may name any shooter: one whose mass is not a number pushes as the
// still partner of 2500 lb (with a line naming it), and the aircraft itself, in its own point,
// neither moves nor slows it; every value stays a number.
TEST_F(AircraftTwoProcessTest, APeersCollisionWithABadMassOrInTheSamePointLeavesNumbers) {
  aircraftloop::Unit unit;
  AircraftClass* aircraft = node_.CreateAircraft(&unit);
  AircraftClass* other = node_.CreateAircraft(&unit);
  ASSERT_NE(aircraft, nullptr);
  ASSERT_NE(other, nullptr);
  const VuScopedReference held(aircraft), heldOther(other);
  aircraft->theAirframe = std::make_unique<AirframeClass>(aircraft);
  AirframeClass& af = *aircraft->theAirframe;
  af.mass = 600.0f;
  af.xdot = 50.0f, af.ydot = 0.0f, af.zdot = 0.0f;
  af.x = 1000.0, af.y = 2000.0, af.z = -5000.0;
  af.vt = 500.0f;
  aircraft->SetPosition(1000.0, 2000.0, -5000.0);
  aircraft->SetDelta(50.0f, 0.0f, 0.0f);
  other->theAirframe = std::make_unique<AirframeClass>(other);
  other->theAirframe->mass = std::numeric_limits<float>::quiet_NaN();
  other->SetPosition(1100.0, 2000.0, -5000.0);
  const float ownMass = aircraft->GetMass();
  {
    LogCapture log;
    SendDamage(aircraft->Id(), DamageKind::ObjectCollisionDamage, 0.0f, 0.0f, 0, other->Id());
    ASSERT_TRUE(PassUntil([&] { return aircraft->LastShooterId() == other->Id(); }, 3000ms));
    EXPECT_NEAR(af.x, 1000.0 - 50.0 * 2500.0 / ownMass, 0.01);
    EXPECT_NEAR(af.vt, std::max(0.0f, 500.0f - 2500.0f * 50.0f / ownMass), 0.01f);
    EXPECT_EQ(log.Count("nan: taken as a still 2500"), 1) << log.Text();
  }
  af.x = 1000.0, af.vt = 500.0f;
  SendDamage(aircraft->Id(), DamageKind::ObjectCollisionDamage, 0.0f, 0.0f, 0, aircraft->Id());
  ASSERT_TRUE(PassUntil([&] { return aircraft->LastShooterId() == aircraft->Id(); }, 3000ms));
  EXPECT_TRUE(std::isfinite(af.x) && std::isfinite(af.y) && std::isfinite(af.z) && std::isfinite(af.vt));
  EXPECT_NEAR(af.x, 1000.0, 1e-6);
  EXPECT_FLOAT_EQ(af.vt, 500.0f);
  EXPECT_TRUE(std::isfinite(af.psi) && std::isfinite(af.theta));
  aircraft->theAirframe.reset();
  other->theAirframe.reset();
  ASSERT_TRUE(peer_->WriteLine("quit"));
  EXPECT_TRUE(PassUntilLine("bye", 3000ms).has_value());
  EXPECT_EQ(peer_->Wait(3000ms), 0);
}

// A dogfight aircraft that regenerates leaves no pilot: its ejection goes to the game as an eject
// message naming the aircraft itself (with the mark of a last shooter, the peer's session whose
// damage arrived before) and a death message of other damage, and the aircraft is dead at once.
// That session is no game object here (this node's sessions are the entity library's), so the
// aircraft counts as its own killer.
TEST_F(AircraftTwoProcessTest, ARegeneratingAircraftsEjectionReachesThePeerAsEjectAndDeathMessages) {
  aircraftloop::Unit unit;
  AircraftClass* aircraft = node_.CreateAircraft(&unit);
  ASSERT_NE(aircraft, nullptr);
  const VuScopedReference held(aircraft);
  const VU_ID id = aircraft->Id();
  SendDamage(id, DamageKind::DebrisDamage, 10.0f, 0.0f, 0);
  ASSERT_TRUE(PassUntil([&] { return aircraft->LastShooterId() == VuSessionId(other_); }, 3000ms));
  aircraft->SetEntityFlag(LocalFlag::keepsCreationData);
  aircraft->Eject();
  EXPECT_TRUE(aircraft->IsDead());
  const std::optional<std::string> eject = PassUntilLine("eject ", 5000ms);
  ASSERT_TRUE(eject.has_value());
  char from[24] = {}, ejected[24] = {};
  unsigned slot = 99, hadShooter = 99;
  ASSERT_EQ(std::sscanf(eject->c_str(), "eject %23s %23s %u %u", from, ejected, &slot, &hadShooter), 4) << *eject;
  EXPECT_EQ(std::string(from), vuloop::IdText(id));
  EXPECT_EQ(std::string(ejected), vuloop::IdText(id)) << "no pilot: the aircraft itself";
  EXPECT_EQ(slot, aircraft->PilotSlot());
  EXPECT_EQ(hadShooter, 1u);
  const std::optional<std::string> death = PassUntilLine("death ", 5000ms);
  ASSERT_TRUE(death.has_value());
  char dead[24] = {}, killer[24] = {};
  unsigned kind = 99;
  float ratio = 0.0f;
  ASSERT_EQ(std::sscanf(death->c_str(), "death %23s %23s %u %f", dead, killer, &kind, &ratio), 4) << *death;
  EXPECT_EQ(std::string(dead), vuloop::IdText(id));
  EXPECT_EQ(std::string(killer), vuloop::IdText(id));
  EXPECT_EQ(kind, DamageKind::OtherDamage);
  EXPECT_NEAR(ratio, aircraft->StrengthRatio(), 1e-4f);
  // Dead, it waits on the dogfight's regeneration list, which holds it beyond this test.
  DogfightRemoveFromRegenerationList(aircraft);
  ASSERT_TRUE(peer_->WriteLine("quit"));
  EXPECT_TRUE(PassUntilLine("bye", 3000ms).has_value());
  EXPECT_EQ(peer_->Wait(3000ms), 0);
}

}  // namespace

// One store released between two processes on one machine, each on its own loopback address and
// the game's port: the peer program (AircraftDamagePeer.cpp) sends radar track messages of code 10
// (one store of a hardpoint released). About the copy of an aircraft the peer owns, the copy's
// stores let one store go (its weight leaves the airframe); about an aircraft of this machine the
// message is refused with a line naming its sender, and nothing is released.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "AircraftLoopbackNode.h"
#include "LogCapture.h"
#include "PeerPasses.h"
#include "PeerProcess.h"
#include "comms/CommsTestSupport.h"
#include "platform/net/Socket.h"
#include "sim/airframe/Airframe.h"
#include "sim/core/base/SimInitData.h"
#include "sim/weapons/SMS.h"
#include "vortlib/classtable/ClassTable.h"
#include "vortlib/messages/game/EnvironmentMessages.h"
#include "vu/core/VuDatabase.h"

namespace {

using namespace std::chrono_literals;

constexpr int kBomb = 1;
constexpr float kBombWeight = 2000.0f;

// The node's class table with a bomb hung three to a rack on the fighter's hardpoint 1.
void AddBomb() {
  ClassTableEntry bomb;
  bomb.vuClassData.id = aircraftloop::kGunType + 1;
  const uint8_t key[] = {2, 8, 2, 1, 1};
  std::copy(std::begin(key), std::end(key), bomb.vuClassData.classInfo);
  gClassTables.entries.push_back(bomb);
  gClassTables.weapons.resize(2);
  gClassTables.weapons[kBomb].Index = 2;
  gClassTables.weapons[kBomb].Weight = static_cast<uint16_t>(kBombWeight);
  gClassTables.simWeapons.resize(2);
  gClassTables.simWeapons[kBomb].weaponClass = 2;
  gClassTables.entries[1].dataPtr = &gClassTables.weapons[0];
  gClassTables.entries[2].dataType = ClassDataKind::weapon;
  gClassTables.entries[2].dataIndex = kBomb;
  gClassTables.entries[2].dataPtr = &gClassTables.weapons[kBomb];
  VehicleClassData& fighter = gClassTables.vehicles[0];
  fighter.Weapon[1] = kBomb;
  fighter.RackMask = 0x2;
  fighter.VisibleMask = 0x2;
}

class StoresTwoProcessTest : public PeerPassTest<aircraftloop::Node> {
 protected:
  void SetUp() override {
    self_ = commstest::TestAddress(2);
    other_ = commstest::TestAddress(3);
    ASSERT_TRUE(node_.Start(self_, other_));
    AddBomb();
    ASSERT_NE(node_.HostGame("stores"), nullptr);
    peer_ = std::make_unique<PeerProcess>(AIRCRAFT_DAMAGE_PEER, std::vector<std::string>{
                                                                    platform::net::AddressText(other_),
                                                                    platform::net::AddressText(self_)});
    ASSERT_TRUE(peer_->Started());
    ASSERT_TRUE(PassUntilLine("ready ", 5000ms).has_value());
    ASSERT_TRUE(PassUntilLine("joined ", 5000ms).has_value());
    ASSERT_TRUE(PassUntil([&] { return node_.FindSession(other_) != nullptr; }, 3000ms));
  }

  // An aircraft owned by the session, with three bombs on hardpoint 1 hung on its rack (their
  // weight on its airframe).
  AircraftClass* LoadedAircraft(VU_ID owner) {
    auto* aircraft = new AircraftClass(1, aircraftloop::kFighterType);
    SimInitData data;
    aircraft->SimVehicleClass::Init(&data);
    aircraft->SetOwnerId(owner);
    aircraft->theAirframe = std::make_unique<AirframeClass>(aircraft);
    const uint16_t ids[SMSBaseClass::kMaxHardpoints] = {0, kBomb};
    const uint8_t counts[SMSBaseClass::kMaxHardpoints] = {0, 3};
    aircraft->Sms = std::make_unique<SMSClass>(aircraft, ids, counts);
    aircraft->Sms->AddWeaponGraphics();
    EXPECT_EQ(vuDatabase->SilentInsert(aircraft), 1);
    return aircraft;
  }

  void SendRelease(VU_ID id, int hardpoint) {
    char command[96];
    std::snprintf(command, sizeof command, "track %s %u %d", vuloop::IdText(id).c_str(),
                  static_cast<unsigned>(TrackKind::detachWeapon), hardpoint);
    ASSERT_TRUE(peer_->WriteLine(command));
    ASSERT_TRUE(PassUntilLine("sent", 3000ms).has_value());
  }

  uint32_t self_ = 0, other_ = 0;
};

TEST_F(StoresTwoProcessTest, TheOwnersReleaseLetsOneStoreGoOnTheCopyAndAnothersIsRefused) {
  AircraftClass* copy = LoadedAircraft(VuSessionId(other_));
  const VuScopedReference heldCopy(copy);
  AircraftClass* own = LoadedAircraft(vuLocalSession);
  const VuScopedReference heldOwn(own);
  ASSERT_FLOAT_EQ(copy->theAirframe->weight, 3 * kBombWeight);

  SendRelease(copy->Id(), 1);
  ASSERT_TRUE(PassUntil([&] { return copy->theAirframe->weight < 3 * kBombWeight; }, 3000ms));
  EXPECT_FLOAT_EQ(copy->theAirframe->weight, 2 * kBombWeight);

  LogCapture log("mp");
  SendRelease(own->Id(), 1);
  const std::string sender = vuloop::IdText(VuSessionId(other_));
  ASSERT_TRUE(PassUntil([&] { return log.Count("refused") == 1; }, 3000ms)) << log.Text();
  EXPECT_EQ(log.Count("TrackMsg from " + sender + " refused: stores of an aircraft its sender does not own"), 1)
      << log.Text();
  EXPECT_FLOAT_EQ(own->theAirframe->weight, 3 * kBombWeight);
  EXPECT_FLOAT_EQ(copy->theAirframe->weight, 2 * kBombWeight);

  ASSERT_TRUE(peer_->WriteLine("quit"));
  EXPECT_TRUE(PassUntilLine("bye", 3000ms).has_value());
  EXPECT_EQ(peer_->Wait(3000ms), 0);
}

}  // namespace

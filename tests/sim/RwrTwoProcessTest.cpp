// The warning receivers between two processes on one machine, each on its own loopback address
// and the game's port: the other machine's player (RwrPeer.cpp) flies a fighter whose radar locks
// and launches at the player here, whose receiver shows the lock and the launch and sounds the
// launch tone once; the same radar locking an ally of the other player's, an AI aircraft here, is
// held by that aircraft's receiver, whose lock call (radio call 32) reaches the other machine.
// Both machines run the game's sessions, each naming the vehicle its player flies.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "AircraftLoopbackNode.h"
#include "PeerPasses.h"
#include "PeerProcess.h"
#include "app/ConfigVars.h"
#include "campaign/teams/Team.h"
#include "comms/CommsTestSupport.h"
#include "platform/net/Socket.h"
#include "sim/core/base/SimHooks.h"
#include "sim/core/base/SimInitData.h"
#include "sim/core/base/SimLoopState.h"
#include "sim/core/base/SimTarget.h"
#include "sim/core/objects/RelGeom.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/objects/SimVehicle.h"
#include "sim/sensors/PlayerRwr.h"
#include "sim/sensors/SensorsRegistration.h"
#include "vortlib/classtable/ClassTable.h"
#include "vortlib/entities/LocalSession.h"
#include "vortlib/messages/game/MessageHooks.h"
#include "vu/core/VuDatabase.h"

namespace {

using namespace std::chrono_literals;

std::vector<int> gSounds;
class RwrTwoProcessTest : public PeerPassTest<aircraftloop::PlayerSessionNode> {
 protected:
  void SetUp() override {
    self_ = commstest::TestAddress(33);
    other_ = commstest::TestAddress(34);
    ASSERT_TRUE(node_.Start(self_, other_));
    ASSERT_NE(node_.HostGame("receivers"), nullptr);
    peer_ = std::make_unique<PeerProcess>(RWR_PEER, std::vector<std::string>{platform::net::AddressText(other_),
                                                                            platform::net::AddressText(self_)});
    ASSERT_TRUE(peer_->Started());
    ASSERT_TRUE(PassUntilLine("ready ", 5000ms).has_value());
    ASSERT_TRUE(PassUntilLine("joined ", 5000ms).has_value());
    ASSERT_TRUE(PassUntil([&] { return node_.FindSession(other_) != nullptr; }, 3000ms));
    // The track events reach the receivers through the sensors' message hook, as the program
    // registers it beside the sim's answers.
    SimMessageHooks messages = CurrentSimMessageHooks();
    AddSensorMessageHooks(messages);
    SetSimMessageHooks(messages);
    savedSim_ = CurrentSimHooks();
    SimHooks sim = savedSim_;
    sim.playSfx = [](int id) { gSounds.push_back(id); };
    sim.viewMode = [] { return 1; };
    SetSimHooks(sim);
    gSounds.clear();
    savedRwr_ = g_bRWR;
    g_bRWR = true;
    gClassTables.rwrs.assign(2, RwrData{1.5f, 1.5f, -1.5f, -3.2f, 3.2f, 0});
    gClassTables.radars.assign(aircraftloop::kFighterRadar + 1, RadarDataRecord{});
    RadarDataRecord& radar = gClassTables.radars[aircraftloop::kFighterRadar];
    radar.RWRsymbol = 3;
    radar.Lethality = 1.0f;
    radar.NominalRange = 243050.0f;
    radar.BeamHalfAngle = 0.05f;
    // The other player's country 1 is at war with the player's 0 and allied with itself.
    for (int country = 0; country < 2; ++country) {
      savedTeams_[country] = TeamInfo[country];
      TeamInfo[country] = &teams_[country];
    }
    teams_[0].StoreRelation(1, 4);
    teams_[1].StoreRelation(1, 2);
    gSimElapsedMs = 100000;
  }
  void TearDown() override {
    if (peer_ != nullptr && peer_->Started()) {
      EXPECT_TRUE(peer_->WriteLine("quit"));
      EXPECT_TRUE(PassUntilLine("bye", 3000ms).has_value());
      EXPECT_EQ(peer_->Wait(3000ms), 0);
    }
    for (AircraftClass* aircraft : aircraft_) {
      aircraft->Sleep();
      aircraft->SetSensorSlots(0);
      vuDatabase->Remove(aircraft);
    }
    aircraft_.clear();
    SimDriver.SetPlayerEntity(nullptr);
    for (int country = 0; country < 2; ++country) TeamInfo[country] = savedTeams_[country];
    gClassTables.radars.clear();
    gClassTables.rwrs.clear();
    g_bRWR = savedRwr_;
    SetSimHooks(savedSim_);
    PeerPassTest::TearDown();
  }

  // An airborne, powered aircraft of this machine of the country at (x, y) at 10000 ft, awake,
  // with the receiver.
  template <class Receiver>
  AircraftClass* Airborne(int country, float x, float y) {
    auto* aircraft = new AircraftClass(1, aircraftloop::kFighterType);
    SimInitData data;
    data.x = x;
    data.y = y;
    data.z = -10000.0f;
    aircraft->SimVehicleClass::Init(&data);
    aircraft->SetCountry(country);
    EXPECT_EQ(vuDatabase->Insert(aircraft), 1);
    aircraft->currentPower = AircraftClass::kPowerMainGen;
    aircraft->powerSwitches = AircraftClass::kAllSwitches;
    aircraft->SetSensorSlots(1);
    aircraft->SetSensor(0, std::make_unique<Receiver>(1, aircraft));
    aircraft->Wake();
    aircraft_.push_back(aircraft);
    return aircraft;
  }
  std::string Command(const std::string& line, const std::string& answer) {
    EXPECT_TRUE(peer_->WriteLine(line));
    const auto reply = PassUntilLine(answer, 3000ms);
    return reply.has_value() ? reply->substr(answer.size()) : std::string();
  }

  uint32_t self_ = 0, other_ = 0;
  SimHooks savedSim_;
  bool savedRwr_ = false;
  TeamClass teams_[2] = {{aircraftloop::kFighterType, 0}, {aircraftloop::kFighterType, 1}};
  TeamClass* savedTeams_[2] = {};
  std::vector<AircraftClass*> aircraft_;
};

TEST_F(RwrTwoProcessTest, ThePeersRadarLockAndLaunchShowOnThePlayersReceiverAndAnAllysReceiverReportsItsLock) {
  AircraftClass* player = Airborne<PlayerRwrClass>(0, 0.0f, 0.0f);
  player->SetEntityFlag(LocalFlag::flownByPlayer);
  player->isDigital = 0;
  SimDriver.SetPlayerEntity(player);
  AircraftClass* ally = Airborne<RwrClass>(1, 0.0f, 3000.0f);
  auto& playerRwr = *static_cast<PlayerRwrClass*>(player->Sensor(0));
  auto& allyRwr = *static_cast<RwrClass*>(ally->Sensor(0));

  VU_ID migId;
  ASSERT_TRUE(vuloop::ParseId(Command("mig -40000 0 -10000", "mig "), &migId));
  VuEntity* mig = nullptr;
  ASSERT_TRUE(PassUntil([&] { return (mig = vuDatabase->Find(migId)) != nullptr; }, 3000ms)) << "the fighter's copy";
  const std::string playerText = vuloop::IdText(player->Id()), allyText = vuloop::IdText(ally->Id());

  // The other player's session here names his fighter: he is the one who hears the lock call.
  VuSessionEntity* otherSession = node_.FindSession(other_);
  ASSERT_TRUE(PassUntil([&] { return SessionPlayerPlace(otherSession) == mig; }, 5000ms));

  // The other player's ally here holds his lock and reports it once: radio call 32 from the
  // locking fighter to the ally goes out to the other machine.
  ASSERT_EQ(Command("lock " + allyText, "locked "), allyText);
  ASSERT_TRUE(PassUntil([&] { return allyRwr.FindContact(mig) != nullptr; }, 3000ms));
  EXPECT_EQ(allyRwr.FindContact(mig)->flags & (RwrClass::kLocked | RwrClass::kLockReported),
            RwrClass::kLocked | RwrClass::kLockReported);
  EXPECT_EQ(allyRwr.LockingEmitter(), nullptr);  // an ally's lock is no threat
  const auto call = PassUntilLine("radio ", 3000ms);
  ASSERT_TRUE(call.has_value()) << "the lock call did not reach the other machine";
  EXPECT_EQ(*call, "radio " + std::to_string(RwrClass::kLockCall) + " " + vuloop::IdText(migId) + " " + allyText);
  // Locked again, the ally does not call again.
  ASSERT_EQ(Command("lock " + allyText, "locked "), allyText);
  EXPECT_FALSE(PassUntilLine("radio ", 100ms).has_value());

  // The player's receiver: locked, then launched at; the tone sounds in the cockpit once.
  ASSERT_EQ(Command("lock " + playerText, "locked "), playerText);
  ASSERT_TRUE(PassUntil([&] { return playerRwr.FindContact(mig) != nullptr; }, 3000ms));
  EXPECT_NE(playerRwr.FindContact(mig)->flags & RwrClass::kLocked, 0u);
  ASSERT_EQ(Command("launch " + playerText, "launched "), playerText);
  ASSERT_TRUE(PassUntil([&] { return (playerRwr.FindContact(mig)->flags & RwrClass::kLaunch) != 0; }, 3000ms));
  // The receiver's frames, on the geometry the aircraft's frame computes first.
  for (int frame = 0; frame < 20; ++frame) {
    gSimElapsedMs = gSimElapsedMs.load() + 50;
    CalcRelGeom(player, player->targetList, nullptr, 1.0f);
    playerRwr.Exec(player->targetList);
  }
  const RwrClass::Contact* contact = playerRwr.FindContact(mig);
  ASSERT_NE(contact, nullptr);
  EXPECT_EQ(contact->flags & (RwrClass::kLocked | RwrClass::kLaunch), RwrClass::kLocked | RwrClass::kLaunch);
  EXPECT_EQ(std::count(gSounds.begin(), gSounds.end(), PlayerRwrClass::kLaunchToneSound), 1);
  EXPECT_EQ(playerRwr.launchWarning, 1);
}

}  // namespace

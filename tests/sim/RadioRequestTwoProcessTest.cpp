// The radio menus' requests between two processes on one machine: the player of this machine
// picks the tower's and the AWACS's items of his radio menus, and the other machine's session
// (AtcRequestPeer.cpp, on the address ending in 2) decodes what arrives with the game's message
// library: the ATCMsg with its request and its sender, and the AWACSMsg about the player.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "AircraftLoopbackNode.h"
#include "PeerPasses.h"
#include "PeerProcess.h"
#include "app/DisplayConfig.h"
#include "comms/CommsTestSupport.h"
#include "platform/net/Socket.h"
#include "sim/cockpit/radiomenu/MenuManager.h"
#include "sim/core/objects/SimDriver.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuSessionEntity.h"

namespace {

using namespace std::chrono_literals;

constexpr int kDown = 8;

const char* const kMenus =
    "#MENUMANAGER 2 30 0\n"
    "#MENU ATCMsg AiNoExtent 1 0 cyan Tower\n"
    "#PAGE 2 0 white Approach\n"
    "#ITEM 1 0 white 0.1 0 Request landing\n"
    "#ITEM 1 0 white 0.1 3 Request take-off\n"
    "#MENU AWACSMsg AiNoExtent 1 0 cyan AWACS\n"
    "#PAGE 1 0 white Requests\n"
    "#ITEM 1 0 white 0.1 3 Request picture\n";

class RadioRequestTwoProcessTest : public PeerPassTest<aircraftloop::Node> {
 protected:
  void SetUp() override {
    self_ = commstest::TestAddress(3);
    other_ = commstest::TestAddress(2);
    ASSERT_TRUE(node_.Start(self_, other_));
    ASSERT_NE(node_.HostGame("radio"), nullptr);
    peer_ = std::make_unique<PeerProcess>(ATC_REQUEST_PEER, std::vector<std::string>{platform::net::AddressText(other_),
                                                                                     platform::net::AddressText(self_)});
    ASSERT_TRUE(peer_->Started());
    ASSERT_TRUE(PassUntilLine("ready ", 5000ms).has_value());
    ASSERT_TRUE(PassUntilLine("joined ", 5000ms).has_value());
    ASSERT_TRUE(PassUntil([&] { return node_.FindSession(other_) != nullptr; }, 3000ms));
  }
  void TearDown() override {
    SimDriver.SetPlayerEntity(nullptr);
    PeerPassTest<aircraftloop::Node>::TearDown();
  }
  // The peer's first line of each prefix, in whatever order they come (the reliable and the
  // unreliable messages take different ways); empty for a prefix not seen in the time.
  std::vector<std::string> PassUntilLines(const std::vector<std::string>& prefixes, std::chrono::milliseconds limit) {
    std::vector<std::string> found(prefixes.size());
    PassUntil([&] {
      std::optional<std::string> line;
      while ((line = peer_->ReadLine(0ms))) {
        for (size_t i = 0; i < prefixes.size(); ++i) {
          if (found[i].empty() && line->rfind(prefixes[i], 0) == 0) found[i] = *line;
        }
      }
      for (const std::string& each : found) {
        if (each.empty()) return false;
      }
      return true;
    }, limit);
    return found;
  }
  uint32_t self_ = 0, other_ = 0;
};

TEST_F(RadioRequestTwoProcessTest, TheMenusTowerAndAwacsItemsReachThePeerAsTheirMessages) {
  AircraftClass* aircraft = node_.CreateAircraft(nullptr);
  ASSERT_NE(aircraft, nullptr);
  const VuScopedReference held(aircraft);
  SimDriver.SetPlayerEntity(aircraft);
  MenuManager menu(kMenus, 800, 600, 1.0f, 0, 0);
  const std::string me = vuloop::IdText(aircraft->Id());
  const std::string from = vuloop::IdText(vuLocalSession);
  const std::string game = vuloop::IdText(vuLocalSessionEntity->GameId());
  const std::string none = vuloop::IdText(vuNullId);

  // The tower key, then 2: request take-off; no station is tuned, so the entity is the null id.
  menu.KeyPress(20, kDown, MenuMessage::atc, 6);
  menu.KeyPress(3, kDown, MenuMessage::atc, 6);
  std::optional<std::string> line = PassUntilLine("atc ", 3000ms);
  ASSERT_TRUE(line.has_value());
  EXPECT_EQ(*line, "atc " + me + " 3 0 " + from + " " + game);
  line = PassUntilLine("atcentity ", 3000ms);
  ASSERT_TRUE(line.has_value());
  EXPECT_EQ(*line, "atcentity " + none);

  // The AWACS key, then 1: request picture, about the designated target (none here).
  menu.KeyPress(16, kDown, MenuMessage::awacs, 6);
  menu.KeyPress(2, kDown, MenuMessage::awacs, 6);
  line = PassUntilLine("awacs ", 3000ms);
  ASSERT_TRUE(line.has_value());
  EXPECT_EQ(*line, "awacs " + me + " " + none + " 3 " + from);

  ASSERT_TRUE(peer_->WriteLine("quit"));
  EXPECT_TRUE(PassUntilLine("bye", 3000ms).has_value());
}

}  // namespace

#include "sim/input/KeyCommands.h"
#include "sim/keys/SimKeyCommands.h"
#include "vortlib/messages/controllers/ControllerHooks.h"

namespace {

// The FAC lists of the player acting as FAC: one fighter and two waiting flights.
VuEntity* gFacLists[2][2] = {};

TEST_F(RadioRequestTwoProcessTest, AnAwacsFacPickNamesTheFlightAtItsPositionAndTheKeyAsksAboutThePlayer) {
  AircraftClass* aircraft = node_.CreateAircraft(nullptr);
  AircraftClass* fighter = node_.CreateAircraft(nullptr);
  AircraftClass* waitingFirst = node_.CreateAircraft(nullptr);
  AircraftClass* waitingSecond = node_.CreateAircraft(nullptr);
  ASSERT_TRUE(aircraft != nullptr && fighter != nullptr && waitingFirst != nullptr && waitingSecond != nullptr);
  const VuScopedReference held(aircraft), heldFighter(fighter), heldFirst(waitingFirst), heldSecond(waitingSecond);
  SimDriver.SetPlayerEntity(aircraft);
  aircraft->SetFlagNoDirty(0x10000);  // the player flies it
  gFacLists[0][0] = fighter;
  gFacLists[1][0] = waitingFirst;
  gFacLists[1][1] = waitingSecond;
  const ControllerHooks saved = CurrentControllerHooks();
  ControllerHooks hooks = saved;
  hooks.facListCount = [](VuEntity*, int list) { return list == 0 ? 1 : 2; };
  hooks.facListEntry = [](VuEntity*, int list, int index) { return index < 2 ? gFacLists[list][index] : nullptr; };
  hooks.designatedTarget = [](VuEntity*) { return VU_ID{77, 88}; };
  SetControllerHooks(hooks);
  const std::string me = vuloop::IdText(aircraft->Id());
  const std::string from = vuloop::IdText(vuLocalSession);

  // Item code 52 of the AWACS menu: the FAC pick of position 2, the second waiting flight, which
  // is told to check in; the AWACS message goes too, about the designated target.
  MenuManager menu(
      "#MENUMANAGER 1 30 0\n#MENU AWACSMsg AiNoExtent 1 0 cyan AWACS\n#PAGE 1 0 white FAC\n"
      "#ITEM 1 0 white 0.1 52 Third flight\n",
      800, 600, 1.0f, 0, 0);
  menu.KeyPress(16, kDown, MenuMessage::awacs, 6);
  menu.KeyPress(2, kDown, MenuMessage::awacs, 6);
  const std::vector<std::string> lines = PassUntilLines({"fac ", "awacs "}, 3000ms);
  EXPECT_EQ(lines[0], "fac " + me + " " + vuloop::IdText(waitingSecond->Id()) + " 0 0.0");
  EXPECT_EQ(lines[1], "awacs " + me + " " + vuloop::IdText(VU_ID{77, 88}) + " 52 " + from);
  std::optional<std::string> line;

  // The key asks about the player's own aircraft.
  RegisterSimKeyCommands();
  FindKeyCommand("AWACSRequestPicture")(0, 8, nullptr);
  line = PassUntilLine("awacs ", 3000ms);
  ASSERT_TRUE(line.has_value());
  EXPECT_EQ(*line, "awacs " + me + " " + me + " 3 " + from);

  SetControllerHooks(saved);
  ASSERT_TRUE(peer_->WriteLine("quit"));
  EXPECT_TRUE(PassUntilLine("bye", 3000ms).has_value());
}

}  // namespace

#include "app/PlayerOptions.h"
#include "sim/airframe/Airframe.h"

namespace {

// With realistic avionics "ready for gas" needs the refuelling door open; the other tanker calls
// do not. No tanker is near, so the calls go with the null id as their entity.
TEST_F(RadioRequestTwoProcessTest, ReadyForGasWithTheDoorClosedSaysNothing) {
  AircraftClass* aircraft = node_.CreateAircraft(nullptr);
  ASSERT_NE(aircraft, nullptr);
  const VuScopedReference held(aircraft);
  // The loopback node's aircraft flies no model; the door is lent one for the key presses only
  // (the node's passes run the aircraft without it).
  const auto pressWithDoor = [&](bool open, const char* key) {
    aircraft->theAirframe = std::make_unique<AirframeClass>(aircraft);
    if (open) {
      aircraft->theAirframe->fuelSwitches |= AirframeClass::kRefuelDoorOpen;
    } else {
      aircraft->theAirframe->fuelSwitches &= ~AirframeClass::kRefuelDoorOpen;
    }
    FindKeyCommand(key)(0, 8, nullptr);
    aircraft->theAirframe.reset();
  };
  SimDriver.SetPlayerEntity(aircraft);
  aircraft->SetFlagNoDirty(0x10000);
  RegisterSimKeyCommands();
  const int32_t savedLevel = gPlayerOptions.AvionicsLevel;
  gPlayerOptions.AvionicsLevel = 3;
  const std::string me = vuloop::IdText(aircraft->Id());
  const std::string none = vuloop::IdText(vuNullId);

  pressWithDoor(false, "TankerReadyForGas");
  pressWithDoor(false, "TankerRequestFuel");
  std::optional<std::string> line = PassUntilLine("tanker ", 3000ms);
  ASSERT_TRUE(line.has_value());
  EXPECT_EQ(*line, "tanker " + none + " " + me + " 0 2.0") << "the closed door's call made nothing";

  pressWithDoor(true, "TankerReadyForGas");
  line = PassUntilLine("tanker ", 3000ms);
  ASSERT_TRUE(line.has_value());
  EXPECT_EQ(*line, "tanker " + none + " " + me + " 1 2.0");

  gPlayerOptions.AvionicsLevel = savedLevel;
  ASSERT_TRUE(peer_->WriteLine("quit"));
  EXPECT_TRUE(PassUntilLine("bye", 3000ms).has_value());
}

}  // namespace

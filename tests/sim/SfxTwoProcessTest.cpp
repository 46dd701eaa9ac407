// Effects asked for by another machine: this test hosts a game, the peer program
// (SfxEffectsPeer.cpp) joins it and sends weapons' end messages, which every machine draws. Here
// the messages reach the effects through the sim's and the effects' own message answers, and the
// effects are built in the forms the ends name (a plain explosion, a moving burst, a timed burst
// of flak, a spray of fire) as the type table says. An add-effect message of a kind that is not a
// persistent object builds nothing.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "GameLoopbackNode.h"
#include "PeerPasses.h"
#include "PeerProcess.h"
#include "SfxTestSupport.h"
#include "comms/CommsTestSupport.h"
#include "graphics/sprites/Drawable2D.h"
#include "sim/cockpit/OTWDriver.h"
#include "sim/core/base/SimHooks.h"
#include "sim/core/base/SimLoopState.h"
#include "sim/core/objects/SimVehicle.h"
#include "sim/sfx/SfxHooks.h"
#include "vortlib/classtable/ClassTable.h"
#include "vortlib/messages/base/GameMessageCatalogue.h"
#include "vortlib/messages/game/CombatMessages.h"
#include "vortlib/messages/game/EnvironmentMessages.h"
#include "vortlib/messages/game/MessageHooks.h"
#include "vu/core/VuGroupEntity.h"
#include "vu/core/VuSessionEntity.h"

namespace {

using namespace std::chrono_literals;
using commstest::TestAddress;

// The weapon classes the peer's ends name (class types 101..104): the entry's type byte, the
// record's damage type.
struct Weapon {
  uint8_t type;
  int damage;
};
constexpr uint8_t kMissile = 6, kShell = 3;
constexpr Weapon kWeapons[] = {{kMissile, 2}, {kMissile, 1}, {kShell, 2}, {kMissile, 4}};

class SfxTwoProcessTest : public SfxTest {
 protected:
  void SetUp() override {
    SfxTest::SetUp();
    savedSim_ = CurrentSimHooks();
    SimHooks hooks = savedSim_;
    AddSfxSimHooks(hooks);
    SetSimHooks(hooks);
    SimMessageHooks sim;
    AddSimMessageAnswers(sim);
    SetSimMessageHooks(sim);
    DisplayMessageHooks display;
    AddSimDisplayMessageHooks(display);
    AddSfxDisplayMessageHooks(display);
    SetDisplayMessageHooks(display);
    gSimLoopState = SimLoopState::flying;
    UseWeapons();
    self_ = TestAddress(2);
    other_ = TestAddress(3);
    ASSERT_TRUE(node_.Start(self_, other_));
    game_ = node_.Library().HostGame("effects");
    ASSERT_NE(game_, nullptr);
  }
  void TearDown() override {
    if (peer_) {
      peer_->WriteLine("quit");
      PassUntilLine("bye", 3000ms);
    }
    peer_.reset();
    node_.Stop();
    gSimLoopState = SimLoopState::stopped;
    SetDisplayMessageHooks({});
    SetSimMessageHooks({});
    gClassTables.entries.clear();
    gClassTables.weapons.clear();
    SfxTest::TearDown();
    SetSimHooks(savedSim_);
  }

  static void UseWeapons() {
    gClassTables.entries.resize(std::size(kWeapons) + 1);
    gClassTables.weapons.resize(std::size(kWeapons) + 1);
    for (size_t i = 1; i <= std::size(kWeapons); ++i) {
      ClassTableEntry& entry = gClassTables.entries[i];
      entry.vuClassData.id = static_cast<uint16_t>(100 + i);
      entry.vuClassData.classInfo[VU_DOMAIN] = 2;
      entry.vuClassData.classInfo[VU_CLASS] = 8;
      entry.vuClassData.classInfo[VU_TYPE] = kWeapons[i - 1].type;
      entry.dataType = ClassDataKind::weapon;
      entry.dataIndex = static_cast<int16_t>(i);
      entry.dataPtr = &gClassTables.weapons[i];
      gClassTables.weapons[i].Index = static_cast<int16_t>(i);
      gClassTables.weapons[i].DamageType = kWeapons[i - 1].damage;
    }
  }

  bool PassUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
    return ::PassUntil([this] { node_.Pass(); }, condition, limit);
  }
  std::optional<std::string> PassUntilLine(const std::string& prefix, std::chrono::milliseconds limit) {
    return ::PassUntilLine([this] { node_.Pass(); }, *peer_, prefix, limit);
  }
  void Send(const std::string& command) {
    ASSERT_TRUE(peer_->WriteLine(command));
    ASSERT_TRUE(PassUntilLine("sent", 3000ms).has_value()) << command;
  }

  void StartPeer() {
    peer_ = std::make_unique<PeerProcess>(SFX_EFFECTS_PEER, std::vector<std::string>{platform::net::AddressText(other_),
                                                                                     platform::net::AddressText(self_)});
    ASSERT_TRUE(peer_->Started());
    ASSERT_TRUE(PassUntilLine("ready ", 5000ms).has_value());
    ASSERT_TRUE(PassUntilLine("joined ", 5000ms).has_value());
    ASSERT_TRUE(PassUntil(
        [&] {
          VuSessionEntity* session = node_.Library().FindSession(other_);
          return session != nullptr && game_->IsMember(session);
        },
        3000ms));
  }

  SimHooks savedSim_;
  gameloop::Node node_;
  uint32_t self_ = 0, other_ = 0;
  VuGameEntity* game_ = nullptr;
  std::unique_ptr<PeerProcess> peer_;
};

TEST_F(SfxTwoProcessTest, EndsDrawnForAnotherMachineBuildTheirEffects) {
  StartPeer();
  if (HasFatalFailure()) return;
  // In the air (ground type 255) at (1000, 2000, -500) going (10, 20, -5).
  const std::string where = " 255 1000 2000 -500 10 20 -5";
  Send("end 101 1" + where);                                          // a missile's hit: a moving burst
  Send("end 102 1" + where);                                          // a penetrator's hit: a plain blast
  Send("end 103 " + std::to_string(MissileEnd::hit) + where);         // a shell in the air: flak
  Send("end 104 " + std::to_string(MissileEnd::bombImpact) + where);  // fire: a spray along the flight
  ASSERT_TRUE(PassUntil([] { return QueuedTypes().size() >= 4; }, 5000ms)) << "the ends never arrived";

  const auto burst = QueuedOfType(8);
  ASSERT_EQ(burst.size(), 1u);
  EXPECT_EQ(burst[0]->flags, 0);
  ASSERT_NE(burst[0]->sprite, nullptr);
  EXPECT_EQ(burst[0]->sprite->Kind(), 1) << "the general form's sprite of type 8";
  EXPECT_EQ(burst[0]->count, 1);
  EXPECT_FLOAT_EQ(burst[0]->vel[1], 20.0f);
  EXPECT_FLOAT_EQ(burst[0]->scale, 40.0f);

  const auto blast = QueuedOfType(74);
  ASSERT_EQ(blast.size(), 1u);
  EXPECT_EQ(blast[0]->sprite, nullptr);
  EXPECT_EQ(blast[0]->count, 1);
  EXPECT_FLOAT_EQ(blast[0]->timeToLive, 1.5f);
  EXPECT_FLOAT_EQ(blast[0]->pos[0], 1000.0f);

  const auto flak = QueuedOfType(48);
  ASSERT_EQ(flak.size(), 1u);
  EXPECT_EQ(flak[0]->flags, sfxflag::kCountDriven);
  EXPECT_EQ(flak[0]->count, 16);
  EXPECT_FLOAT_EQ(flak[0]->interval, 0.3f);

  const auto spray = QueuedOfType(47);
  ASSERT_EQ(spray.size(), 1u);
  EXPECT_EQ(spray[0]->count, 4);
  EXPECT_FLOAT_EQ(spray[0]->interval, 0.2f);
  EXPECT_FLOAT_EQ(spray[0]->vel[0], 20.0f);
  EXPECT_FLOAT_EQ(spray[0]->vel[1], 40.0f);
  EXPECT_FLOAT_EQ(spray[0]->vel[2], 0.0f);
  EXPECT_EQ(QueuedTypes().size(), 4u);

  // An add-effect message of a kind that is no persistent object is counted and builds nothing.
  const uint32_t before = ProcessedMessageCount(AddSFXMsg::kType);
  Send("addsfx 300 5 1000 2000");
  EXPECT_TRUE(PassUntil([&] { return ProcessedMessageCount(AddSFXMsg::kType) == before + 1; }, 3000ms));
  EXPECT_EQ(QueuedTypes().size(), 4u);
}

}  // namespace

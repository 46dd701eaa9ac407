// What a received weapon fire or damage message makes the machine say and record: the shooter's
// launch and weapon calls, a friend's call when a gun points at him, and the evaluation's damage
// record, which an invulnerable object does not get.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "GameEntityFixture.h"
#include "VuTestLibrary.h"
#include "vortlib/EntityLibraryGlue.h"
#include "vortlib/GameMessageFactory.h"
#include "vortlib/classtable/ClassTable.h"
#include "vortlib/entities/VortanSessionEntity.h"
#include "vortlib/messages/base/RadioMessages.h"
#include "vortlib/messages/game/CombatMessages.h"
#include "vortlib/messages/game/MessageHooks.h"

namespace {

// Feeds weapon fire and damage messages into a small world of two airplanes and one listening
// session, then compares what comes out with expected lists. SetUp builds the world and a
// one-weapon class table; Shot writes a message to bytes, rebuilds it with a remote sender and
// processes it, and TakeCalls decodes the radio messages this sent. The damage test instead
// installs hooks that append to evaluated_ through gEvaluated. The ground collision test calls the
// builder directly and reads the fields of its result.
constexpr float kFeetPerNauticalMile = 1.0f / 0.0001646f;

// The ejected and lastShooter fields are public so that a case can set what IsEject and
// LastShooterId answer. The pilot slot is fixed at 1, which the ground collision test expects back
// as dPilotID.
class Airplane : public TestGameEntity {
 public:
  Airplane() : TestGameEntity(kAirVehicle) { SetEntityKind(EntityKind::sim); }
  bool IsAirplane() const override { return true; }
  bool IsMover() const override { return true; }
  bool IsEject() const override { return ejected; }
  int GetPilotSlot() const override { return 1; }
  VU_ID LastShooterId() const override { return lastShooter; }
  VU_ID lastShooter;
  bool ejected = false;
};

struct Call {
  uint16_t number;
  VU_ID speaker;
  int16_t first, second;
  bool operator==(const Call&) const = default;
};

// The hooks below are lambdas without captures, so they reach the running test's vector through
// this pointer. It is set only between SetUp and TearDown, and the hooks use it without a null
// check.
std::vector<std::string>* gEvaluated = nullptr;

class CombatCallsTest : public VuPostingTest {
 protected:
  void SetUp() override {
    VuPostingTest::SetUp();
    VuxSetClassEntryHook(GameTestClassEntry);
    RegisterEntityLibraryHooks();
    // One weapon class (index 1, type 101), whose record 1 has the launch-call flag.
    gClassTables.Clear();
    gClassTables.entries.resize(2);
    gClassTables.weapons.resize(2);
    gClassTables.entries[1].vuClassData.id = 101;
    gClassTables.entries[1].dataType = ClassDataKind::weapon;
    // This points into the weapons vector, so that vector must not be resized after this line, or
    // the entry would point at freed storage.
    gClassTables.entries[1].dataPtr = &gClassTables.weapons[1];
    gClassTables.weapons[1].Index = 1;

    auto* listener = new ListenerSession(0x0A000009);
    ASSERT_EQ(vuDatabase->SilentInsert(listener), 1);
    listener->EnterGameQuietly(game_);
    ASSERT_EQ(game_->AddSession(listener), 1);
    ear_ = new TestGameEntity(kAirVehicle);
    ASSERT_EQ(vuDatabase->SilentInsert(ear_), 1);
    listener->SetPlayerEntity(ear_);
    shooter_ = Insert(new Airplane);
    target_ = Insert(new Airplane);
    TakeSent();
    gEvaluated = &evaluated_;
  }
  void TearDown() override {
    // The evaluation hooks go first because the damage hook writes through gEvaluated, which the
    // next line clears.
    SetEvaluationMessageHooks({});
    gEvaluated = nullptr;
    gClassTables.Clear();
    SetVuxGameHooks({});
    VuPostingTest::TearDown();
  }

  template <class Entity>
  Entity* Insert(Entity* entity) {
    EXPECT_EQ(vuDatabase->SilentInsert(entity), 1);
    return entity;
  }

  // The radio calls sent since the last look.
  std::vector<Call> TakeCalls() {
    std::vector<Call> calls;
    for (const SentMessage& sent : SentMessages()) {
      VuMessageHeader header;
      if (!VuReadMessageHeader(sent.wire.data(), sent.wire.size(), &header) || header.type != RadioChatterMsg::kType) {
        continue;
      }
      const Bytes body(sent.wire.begin() + header.headerSize, sent.wire.end());
      VuMessage* message = VuBuildReceivedMessage(header.type, vuLocalSession, game_->Id(), body.data(), body.size());
      EXPECT_NE(message, nullptr);
      if (message == nullptr) continue;
      const Held held(message);
      const auto* chatter = static_cast<const RadioChatterMsg*>(message);
      calls.push_back({chatter->messageNumber, chatter->speakerId, chatter->words[0], chatter->words[1]});
    }
    // Everything sent is dropped here, other message types included, so messages from one case
    // can't show up in the next.
    SentMessages().clear();
    return calls;
  }

  // A shot from the shooter at the target, processed as received from another machine.
  void Shot(uint32_t kind) {
    WeaponFireMsg shot(shooter_->Id(), nullptr, false);
    shot.weaponKind = kind;
    shot.fEntityID = shooter_->Id();
    shot.fPilotID = 2;
    // Matches the id given to class entry 1 in SetUp, whose dataPtr leads to weapon record 1 and
    // its flags.
    shot.fWeaponID = 101;
    shot.targetId = target_->Id();
    Bytes bytes(static_cast<size_t>(shot.Size()));
    platform::ByteWriter out(bytes.data(), bytes.size());
    ASSERT_EQ(shot.Write(out), shot.Size());
    VuMessage* message = VuBuildReceivedMessage(WeaponFireMsg::kType, remote_->Id(), vuLocalSession, bytes.data(),
                                                bytes.size());
    ASSERT_NE(message, nullptr);
    const Held held(message);
    static_cast<WeaponFireMsg*>(message)->Process(false);
  }

  TestGameEntity* ear_ = nullptr;
  Airplane* shooter_ = nullptr;
  Airplane* target_ = nullptr;
  std::vector<std::string> evaluated_;
};

TEST_F(CombatCallsTest, AShotsCallsFollowItsWeaponItsRangeAndWhereTheGunPoints) {
  const float degree = std::numbers::pi_v<float> / 180.0f;
  // Rows leave the speaker empty, and the loop fills it in from the call number. With the launch
  // flag a kind 1 shot gives call 247, whose second word is 3 at 16 miles, 2 at 15 and 1 at 4;
  // without the flag it gives call 73. Kind 0 gives the shooter no call, and the target's call 251
  // then depends on the angle: present at 5 degrees, absent at 15.
  const struct {
    const char* what;
    uint32_t kind;
    uint16_t flags;
    float miles, offNose;  // the target's distance and bearing off the shooter's nose
    std::vector<Call> calls;
  } cases[] = {
      {"a missile with the launch flag at 16 miles", 1, 0x800, 16.0f, 0.0f, {{247, {}, 2, 3}, {251, {}, 0x7FFF, 0}}},
      {"at 15 miles", 1, 0x800, 15.0f, 0.0f, {{247, {}, 2, 2}, {251, {}, 0x7FFF, 0}}},
      {"at 4 miles", 1, 0x800, 4.0f, 0.0f, {{247, {}, 2, 1}, {251, {}, 0x7FFF, 0}}},
      {"a missile without the flag", 1, 0, 16.0f, 0.0f, {{73, {}, 1, 0}, {251, {}, 0x7FFF, 0}}},
      {"another store", 6, 0, 1.0f, 0.0f, {{73, {}, 887, 0}, {251, {}, 0x7FFF, 0}}},
      {"a gun at a friend 15 degrees off the nose", 0, 0, 0.5f, 15.0f, {}},
      {"a gun at a friend 5 degrees off the nose", 0, 0, 0.5f, 5.0f, {{251, {}, 0x7FFF, 0}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    gClassTables.weapons[1].Flags = c.flags;
    const float feet = c.miles * kFeetPerNauticalMile;
    shooter_->SetPosition(1000.0f, 1000.0f, -5000.0f);
    // The bearing is laid off from the +x axis and all heights are equal, so the range is purely
    // horizontal. Half a mile is about 3038 feet, so at 15 degrees the target sits about 2934 feet
    // along x and 786 along y from the shooter.
    target_->SetPosition(1000.0f + feet * std::cos(c.offNose * degree), 1000.0f + feet * std::sin(c.offNose * degree),
                         -5000.0f);
    ear_->SetPosition(1000.0f, 1000.0f, -5000.0f);
    Shot(c.kind);
    std::vector<Call> expected = c.calls;
    for (Call& call : expected) call.speaker = call.number == 251 ? target_->Id() : shooter_->Id();
    EXPECT_EQ(TakeCalls(), expected);
  }
}

TEST_F(CombatCallsTest, AnInvulnerableObjectsDamageIsNotRecorded) {
  EvaluationMessageHooks evaluation;
  evaluation.exists = [] { return true; };
  evaluation.damage = [](const DamageMsg& message) { gEvaluated->push_back(std::to_string(message.damageStrength)); };
  SetEvaluationMessageHooks(evaluation);
  SimMessageHooks sim;
  sim.damageSimEntity = [](VuEntity*, const DamageMsg&) { gEvaluated->push_back("damaged"); };
  SetSimMessageHooks(sim);
  // The order matters: the flag set in the second pass is not taken off again, so the plain case
  // has to run first. The first pass yields "damaged" and then "3.000000", the second "damaged"
  // alone, so the flag stops the record but not the damage hook.
  for (const bool invulnerable : {false, true}) {
    SCOPED_TRACE(invulnerable);
    if (invulnerable) target_->SetEntityFlag(LocalFlag::invulnerable);
    DamageMsg damage(target_->Id(), nullptr, false);
    damage.parties.dEntityID = target_->Id();
    damage.damageStrength = 3.0f;
    damage.Process(false);
    const std::vector<std::string> expected =
        invulnerable ? std::vector<std::string>{"damaged"} : std::vector<std::string>{"damaged", std::to_string(3.0f)};
    EXPECT_EQ(evaluated_, expected);
    evaluated_.clear();
  }
  // A damage kind outside the eleven is refused: nothing is damaged.
  DamageMsg odd(target_->Id(), nullptr, false);
  odd.parties.dEntityID = target_->Id();
  odd.damageType = DamageKind::kCount;
  odd.Process(false);
  EXPECT_TRUE(evaluated_.empty());
  // TearDown does not reset these hooks itself, so the test takes them off while gEvaluated still
  // points at the vector.
  SetSimMessageHooks({});
}

TEST_F(CombatCallsTest, AGroundCollisionBlamesWhoeverLastHitTheVehicleButAnEjectedPilot) {
  // Inserted like the others so that its id can be found: this case then turns on the ejected flag
  // and not on a failed lookup, which the 999 id covers.
  Airplane* pilot = Insert(new Airplane);
  pilot->ejected = true;
  // Two different camps let fCampID show who was blamed: 34 for the shooter, 12 when the target is
  // blamed for its own crash.
  target_->campId = 12;
  shooter_->campId = 34;
  const struct {
    const char* what;
    VU_ID lastShooter;
    VU_ID blamed;
  } cases[] = {
      {"nobody hit it", vuNullId, target_->Id()},
      {"the shooter hit it", shooter_->Id(), shooter_->Id()},
      {"an ejected pilot hit it", pilot->Id(), target_->Id()},
      {"an entity no longer here hit it", VU_ID{999, 999}, target_->Id()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    target_->lastShooter = c.lastShooter;
    const std::unique_ptr<DamageMsg> damage = BuildGroundCollisionDamage(target_, 42.5f, game_);
    EXPECT_EQ(damage->EntityId(), target_->Id());
    EXPECT_EQ(damage->damageType, DamageKind::GroundCollisionDamage);
    EXPECT_FLOAT_EQ(damage->damageStrength, 42.5f);
    EXPECT_FLOAT_EQ(damage->damageRandomFact, 0.0f);
    EXPECT_EQ(damage->parties.dEntityID, target_->Id());
    EXPECT_EQ(damage->parties.dCampID, 12);
    EXPECT_EQ(damage->parties.dPilotID, 1);
    EXPECT_EQ(damage->parties.dIndex, kAirVehicle);
    EXPECT_EQ(damage->parties.fEntityID, c.blamed);
    EXPECT_EQ(damage->parties.fCampID, c.blamed == shooter_->Id() ? 34 : 12);
    EXPECT_EQ(damage->parties.fWeaponID, kAirVehicle);
    EXPECT_EQ(damage->parties.fWeaponUID, vuNullId);
  }
}

}  // namespace

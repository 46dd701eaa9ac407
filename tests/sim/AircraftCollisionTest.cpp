// The player's collisions: two aircraft closing at a known speed each receive a damage message of
// the formula's strength by the other's mass; no relative speed sends none; a mass that is not a
// number sends none; a ship's deck height of -193.5 is read as -72 and the aircraft touches down on
// it, and leaves the deck when it no longer stands on it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "AircraftTestSupport.h"
#include "graphics/otw/DrawableObject.h"
#include "sim/aircraft/AircraftCollision.h"
#include "sim/aircraft/AircraftEffectHooks.h"
#include "sim/core/base/SimBrain.h"
#include "sim/core/base/SimTarget.h"
#include "vortlib/messages/game/CombatMessages.h"
#include "vortlib/messages/game/MessageHooks.h"
#include "vu/base/VuEntityType.h"

namespace simtest {
namespace {

// The hook sees the message only by reference, so the fields the tests compare are copied out
// here.
struct Received {
  VuEntity* victim;
  float strength;
  uint32_t kind;
};
// The damage hook captures nothing, so it reaches the running fixture's list through this pointer.
// It does not test for null, so damage messages may be dispatched only while SetUp's value stands.
std::vector<Received>* gReceived = nullptr;

// A ship's model: a deck at a fixed height under every point, and any segment hits it.
class DeckModel : public DrawableObject, public SimDrawable {
 public:
  // radius is an inherited member, so it is set in the body rather than in the initializer list.
  // 400 is far more than the range of 10 used by the deck tests.
  explicit DeckModel(float deck) : DrawableObject(1.0f), deck_(deck) { radius = 400.0f; }
  void Draw(RenderOTW*, int) override {}
  // The end of the ray is ignored: the hit lies at the start point's x and y, at the deck's
  // height, and is reported even if the ray would stop short of it.
  int GetRayHit(const Tpoint* from, const Tpoint*, Tpoint* hit, float) override {
    *hit = Tpoint{from->x, from->y, deck_};
    return 1;
  }
  void SetSwitchMask(int, uint32_t) override {}
  void SetDOFangle(int, float) override {}
  void SetDOFoffset(int, float) override {}
  void SetVertexDOF(int, float) override {}
  float Radius() const override { return radius; }
  double X() const override { return 0.0; }
  double Y() const override { return 0.0; }
  float BoxHeight() const override { return 0.0f; }
  // Since no segment misses this model, an empty message list in a deck test cannot be put down to
  // a failed segment test.
  bool SegmentHits(float, float, float, float, float, float) const override { return true; }
  float GroundHeight() const override { return 0.0f; }
  void SetGroundHeight(float, uint32_t) override {}
  uint32_t GroundHeightRefreshTime() const override { return 0; }
  const char* Label() const override { return ""; }
  using DrawableObject::SetLabel;
  // Declaring this overload would hide the SetLabel functions inherited from DrawableObject, which
  // is why the using-declaration stands above it.
  void SetLabel(const char*) override {}
  void SetTargeted(bool) override {}

 private:
  float deck_;
};

class CollisionTest : public AircraftTest {
 protected:
  void SetUp() override {
    AircraftTest::SetUp();
    gReceived = &received_;
    SimMessageHooks hooks;
    hooks.damageSimEntity = [](VuEntity* entity, const DamageMsg& message) {
      gReceived->push_back({entity, message.damageStrength, message.damageType});
    };
    SetSimMessageHooks(hooks);
    // The two radii add up to 40, the limit that the ranges 41 and 39 in RangeAndSegmentDecide lie
    // on either side of.
    ownModel_.radius = 20.0f;
    otherModel_.radius = 20.0f;
    otherModel_.hits = true;
  }
  // The player's drawable is a member of this fixture and his target entries hold references, so
  // both are let go before the base class tears the aircraft down.
  void TearDown() override {
    for (AircraftClass* a : players_) {
      a->SetDrawable(nullptr);
      ClearTargets(a);
    }
    gReceived = nullptr;
    AircraftTest::TearDown();
  }

  // Remembers the aircraft in players_ so that TearDown can detach its model. Aircraft made
  // directly with Airborne are not remembered, so a test that gives one a model must take it away
  // itself.
  AircraftClass* Player() {
    AircraftClass* a = Airborne(0);
    MakePlayer(a);
    a->theAirframe->flags &= ~AirframeClass::ComputerFlown;
    a->theAirframe->flags |= AirframeClass::InAir;
    a->SetDrawable(&ownModel_);
    players_.push_back(a);
    return a;
  }
  // The range is written by hand and need not agree with the positions of the two objects. The
  // entry goes to the front of the list, so targetList is the one added last, and it carries one
  // reference that ClearTargets gives back.
  static void AddTarget(AircraftClass* a, SimBaseClass* other, float range) {
    auto* entry = new SimTargetEntry(other);
    entry->Reference();
    entry->LocalData()->range = range;
    entry->next = a->targetList;
    a->targetList = entry;
  }
  static void ClearTargets(AircraftClass* a) {
    while (SimTargetEntry* entry = a->targetList) {
      // The list moves on first, because the entry must not be read once its reference is
      // released.
      a->targetList = entry->next;
      entry->Release();
    }
  }
  // Dispatches, then hands over the list and leaves an empty one, so a later call in the same test
  // returns only what arrived since.
  std::vector<Received> Messages() {
    Dispatch();
    return std::exchange(received_, {});
  }

  std::vector<Received> received_;
  std::vector<AircraftClass*> players_;
  RecordingDrawable ownModel_, otherModel_;
};

TEST_F(CollisionTest, TwoAircraftClosingEachReceiveTheOthersMassTimesTheSpeed) {
  AircraftClass* player = Player();
  AircraftClass* other = Airborne(1);
  other->SetDrawable(&otherModel_);
  player->theAirframe->mass = 500.0f;
  other->theAirframe->mass = 1000.0f;
  player->SetDelta(100.0f, 0.0f, 0.0f);
  other->SetDelta(-20.0f, 0.0f, 0.0f);
  AddTarget(player, other, 30.0f);
  // The count belongs to the class and not to an aircraft, so only its growth is compared. One
  // collision adds 1 although it sends two messages.
  const int before = AircraftClass::CollisionCount();
  player->CollisionCheck();
  EXPECT_EQ(AircraftClass::CollisionCount(), before + 1);
  const std::vector<Received> got = Messages();
  ASSERT_EQ(got.size(), 2u);
  const float d = 120.0f;
  // The closing speed is 100 - (-20) = 120. Mass 500 gives (0.05 + 0.12) x 120 = 20.4 for the
  // other aircraft, and mass 1000 gives (0.1 + 0.24) x 120 = 40.8 for the player.
  const auto formula = [&](float m) { return std::min(1000.0f, (m * 0.0001f + m * d * 2e-6f) * d); };
  for (const Received& r : got) {
    EXPECT_EQ(r.kind, static_cast<uint32_t>(DamageKind::ObjectCollisionDamage));
    EXPECT_FLOAT_EQ(r.strength, r.victim == other ? formula(500.0f) : formula(1000.0f));
  }
  // The loop would also accept two messages to the same aircraft; this line rules that out.
  EXPECT_NE(got[0].victim, got[1].victim);
  other->SetDrawable(nullptr);
}

TEST_F(CollisionTest, TheStrengthTable) {
  struct Row {
    float mass, speed, strength;
  };
  // Mass 1000 at speed 100 gives (0.1 + 0.2) x 100 = 30. Mass 10000 at 500 gives (1 + 10) x 500 =
  // 5500, cut to 1000. An infinite mass yields 0 and not the cap.
  const Row rows[] = {
      {1000.0f, 0.0f, 0.0f},
      {1000.0f, 100.0f, 30.0f},
      {10000.0f, 500.0f, 1000.0f},  // capped
      {0.0f, 100.0f, 0.0f},
      {-5.0f, 100.0f, 0.0f},
      {std::numeric_limits<float>::quiet_NaN(), 100.0f, 0.0f},
      {std::numeric_limits<float>::infinity(), 100.0f, 0.0f},
  };
  for (const Row& row : rows) EXPECT_FLOAT_EQ(CollisionStrength(row.mass, row.speed), row.strength) << row.mass;
}

TEST_F(CollisionTest, NoRelativeSpeedOrNoMassSendsNoMessage) {
  AircraftClass* player = Player();
  AircraftClass* other = Airborne(1);
  other->SetDrawable(&otherModel_);
  player->SetDelta(100.0f, 0.0f, 0.0f);
  other->SetDelta(100.0f, 0.0f, 0.0f);
  AddTarget(player, other, 30.0f);
  player->CollisionCheck();
  EXPECT_TRUE(Messages().empty()) << "flying in formation";
  // Stopping the other aircraft brings back a relative speed of 100, so the player's missing
  // message can only come from the mass that is not a number.
  other->SetDelta(0.0f, 0.0f, 0.0f);
  other->theAirframe->mass = std::numeric_limits<float>::quiet_NaN();
  player->CollisionCheck();
  const std::vector<Received> got = Messages();
  ASSERT_EQ(got.size(), 1u) << "only the object whose partner has a mass";
  EXPECT_EQ(got[0].victim, other);
  other->SetDrawable(nullptr);
}

TEST_F(CollisionTest, RangeAndSegmentDecide) {
  AircraftClass* player = Player();
  AircraftClass* other = Airborne(1);
  other->SetDrawable(&otherModel_);
  player->SetDelta(100.0f, 0.0f, 0.0f);
  AddTarget(player, other, 41.0f);  // beyond the two radii
  player->CollisionCheck();
  EXPECT_TRUE(Messages().empty());
  // 39 is inside the sum of the radii, so the segment test alone decides here.
  player->targetList->LocalData()->range = 39.0f;
  otherModel_.hits = false;
  player->CollisionCheck();
  EXPECT_TRUE(Messages().empty()) << "the model's segment test misses";
  // A tanker is flown close: only within its radius and a fifth of ours.
  otherModel_.hits = true;
  // For a tanker the limit shrinks to 20 + 20 / 5 = 24: the range of 39 no longer counts, while 23
  // does.
  other->SetFlag(AircraftClass::kTanker);
  player->CollisionCheck();
  EXPECT_TRUE(Messages().empty());
  player->targetList->LocalData()->range = 23.0f;
  player->CollisionCheck();
  EXPECT_EQ(Messages().size(), 2u);
  other->SetDrawable(nullptr);
}

TEST_F(CollisionTest, ADeckOf193AndAHalfIsReadAs72AndTheAircraftTouchesDown) {
  EXPECT_EQ(ShipDeckHeight(Airborne(1), 0.0f, 0.0f), 0.0f) << "no model, no deck";
  AircraftClass* player = Player();
  KindVehicle* ship = NewVehicle(Kind::ground, 1, TypeOf(tank));
  DeckModel model(-193.5f);
  ship->SetDrawable(&model);
  ship->SetPosition(player->XPos(), player->YPos(), 0.0);
  // The tank's class stands in for a ship (type byte 4) in this test.
  auto* bytes = const_cast<uint8_t*>(ship->EntityType()->classInfo);
  // These bytes belong to the entity type and not to this one ship, so the old value is kept and
  // must be put back before the test ends.
  const uint8_t savedType = bytes[VU_TYPE];
  bytes[VU_TYPE] = 4;
  AirframeClass& af = *player->theAirframe;
  af.gearPos = 1.0f;
  af.xdot = 200.0f;
  af.zdot = 5.0f;
  af.vt = 200.0f;
  // One foot from the corrected deck height of -72. The airframe keeps its own z, so both are set.
  player->SetPosition(player->XPos(), player->YPos(), -71.0);
  af.z = -71.0;
  AddTarget(player, ship, 10.0f);
  player->CollisionCheck();
  EXPECT_EQ(player->OnDeckObject(), ship);
  EXPECT_TRUE(af.IsSet(AirframeClass::OnCarrier));
  EXPECT_TRUE(af.IsSet(AirframeClass::OnRunway));
  EXPECT_FLOAT_EQ(af.deckHeight, -72.0f);
  EXPECT_TRUE(player->IsOnGround());
  EXPECT_FALSE(af.IsSet(AirframeClass::InAir)) << "a gentle landing";
  EXPECT_TRUE(Messages().empty()) << "a deck is landed on, not collided with";

  // Nothing under the aircraft any more: it leaves the deck.
  ClearTargets(player);
  // With the target list empty the check finds no ship, and it has to undo each part of the
  // landing: the deck object, the carrier flag and the ground state.
  player->CollisionCheck();
  EXPECT_EQ(player->OnDeckObject(), nullptr);
  EXPECT_FALSE(af.IsSet(AirframeClass::OnCarrier));
  EXPECT_FALSE(player->IsOnGround());
  EXPECT_TRUE(af.IsSet(AirframeClass::InAir));

  // A deck deeper down is neither landed on from -71 ft nor collided with.
  DeckModel low(-150.0f);
  ship->SetDrawable(&low);
  AddTarget(player, ship, 10.0f);
  player->CollisionCheck();
  EXPECT_EQ(player->OnDeckObject(), nullptr);
  EXPECT_TRUE(Messages().empty());
  bytes[VU_TYPE] = savedType;
  // The models are locals of this test, so the ship must not keep a pointer to one after it
  // returns.
  ship->SetDrawable(nullptr);
}


TEST_F(CollisionTest, AGearUpLandingOnADeckIsACrash) {
  AircraftClass* player = Player();
  // The crash is read from the brain's ATC status and flags, so the test cannot go on without a
  // brain.
  ASSERT_NE(player->theBrain, nullptr);
  KindVehicle* ship = NewVehicle(Kind::ground, 1, TypeOf(tank));
  DeckModel model(-72.0f);
  ship->SetDrawable(&model);
  auto* bytes = const_cast<uint8_t*>(ship->EntityType()->classInfo);
  const uint8_t savedType = bytes[VU_TYPE];
  bytes[VU_TYPE] = 4;
  AirframeClass& af = *player->theAirframe;
  af.gearPos = 0.0f;
  af.xdot = 150.0f;
  af.vt = 150.0f;
  player->SetPosition(player->XPos(), player->YPos(), -71.0);
  af.z = -71.0;
  AddTarget(player, ship, 10.0f);
  player->CollisionCheck();
  // The ship is still recorded as the object under the aircraft; a crash on the deck differs from
  // a landing in the brain's status.
  EXPECT_EQ(player->OnDeckObject(), ship);
  EXPECT_EQ(player->theBrain->atcStatus, SimBrain::kCrashedStatus);
  EXPECT_NE(player->theBrain->atcFlags & SimBrain::kCrashLanded, 0u);
  bytes[VU_TYPE] = savedType;
  ship->SetDrawable(nullptr);
}

}  // namespace
}  // namespace simtest

// Leaving for home and separating from a fight: the reasons that send a lead home with call 97
// once, the separation both aircraft reach turning away, and SeparateMode by that estimate.
#include <gtest/gtest.h>

#include <cmath>

#include "CloseInTestSupport.h"
#include "sim/airframe/Airframe.h"
#include "vortlib/entities/GameTypes.h"
#include "vortlib/entities/VortanGameEntity.h"
#include "vortlib/entities/VortanSessionEntity.h"
#include "vu/core/VuDatabase.h"

namespace simtest {
namespace {

constexpr float kPi = 3.14159265f;

class InGameSession : public VortanSessionEntity {
 public:
  InGameSession() : VortanSessionEntity(0xFFFFFFFFu, "local") {}
  void EnterGameQuietly(VuGameEntity* game) { game_ = game; }
};

// The local session in a tactical engagement for the helper's life.
class InTacticalEngagement {
 public:
  InTacticalEngagement() : game_(new VortanGameEntity(7, "Engagement")), session_(new InGameSession) {
    game_->SetGameType(GameType::tacticalEngagement);
    VuReferenceEntity(game_);
    VuReferenceEntity(session_);
    session_->EnterGameQuietly(game_);
    saved_ = vuLocalSessionEntity;
    vuLocalSessionEntity = session_;
  }
  ~InTacticalEngagement() {
    vuLocalSessionEntity = saved_;
    session_->EnterGameQuietly(nullptr);
    VuDeReferenceEntity(session_);
    VuDeReferenceEntity(game_);
  }
  InTacticalEngagement(const InTacticalEngagement&) = delete;
  InTacticalEngagement& operator=(const InTacticalEngagement&) = delete;

 private:
  VortanGameEntity* game_;
  InGameSession* session_;
  VuSessionEntity* saved_ = nullptr;
};

class SeparateBrain : public CloseInBrain {
 public:
  using CloseInBrain::CloseInBrain;
  using DigitalBrain::FuelCheck;
};

class SeparateTest : public CloseInTest {
 protected:
  void SetUp() override {
    CloseInTest::SetUp();
    brain_->targetEntry = brain_->lastTarget = nullptr;
    aircraft_->theBrain = std::make_unique<SeparateBrain>(aircraft_, aircraft_->theAirframe.get());
    brain_ = static_cast<CloseInBrain*>(aircraft_->theBrain.get());
    brain_->maxGs = 7.0f;
    aircraft_->theAirframe->curMaxGs = 7.0f;
    aircraft_->SetStrength(1.0f, 1.0f);
  }
  void TearDown() override {
    brain_->targetEntry = brain_->lastTarget = nullptr;
    CloseInTest::TearDown();
  }
  int Check() {
    brain_->nextMode = NoMode;
    static_cast<SeparateBrain*>(brain_)->FuelCheck();
    return brain_->nextMode;
  }
  void Target() {
    brain_->targetEntry = brain_->lastTarget = entry_;
    brain_->targetData = entry_->LocalData();
  }
};

TEST_F(SeparateTest, AHurtLeadGoesHomeWithOneCall97) {
  aircraft_->SetStrength(0.4f, 1.0f);
  EXPECT_EQ(Check(), RTBMode);
  EXPECT_EQ(Check(), RTBMode);
  ASSERT_EQ(brain_->radio.size(), 1u);
  EXPECT_EQ(brain_->radio[0].call, 97);
  EXPECT_NE(brain_->atcFlags & 0x10000000u, 0u);
  aircraft_->SetStrength(0.5f, 1.0f);
  EXPECT_EQ(Check(), NoMode);
  // A tactical engagement's rules keep the hurt aircraft in the game.
  InTacticalEngagement engagement;
  aircraft_->SetStrength(0.4f, 1.0f);
  EXPECT_EQ(Check(), NoMode);
}

TEST_F(SeparateTest, TheSeparationEstimateOfAircraftAlreadyTailToTailIsTheirRange) {
  Target();
  SimTargetLocalData& d = Data();
  d.range = 20000.0f, d.ata = kPi, d.ataFrom = kPi, d.az = kPi, d.azFrom = kPi;
  EXPECT_NEAR(brain_->SeparationEstimate(entry_), 20000.0f, 1.0f);
  // Nose to nose the two turn away first: they end up farther apart than they started.
  d.ata = 0.1f, d.ataFrom = 0.1f, d.az = 0.1f, d.azFrom = 0.1f;
  EXPECT_GT(brain_->SeparationEstimate(entry_), 20000.0f);
}

TEST_F(SeparateTest, SeparateModeWhenTheEstimateExceedsTheFarSeparation) {
  Target();
  SimTargetLocalData& d = Data();
  // Only a turning fight is left this way: a pilot closing from beyond visual range or setting up
  // a missile shot keeps at it.
  const struct {
    float range;
    int from, mode;
  } rows[] = {{20000.0f, GunsEngageMode, NoMode},
              {40000.0f, GunsEngageMode, SeparateMode},
              {40000.0f, MergeMode, SeparateMode},
              {40000.0f, BVREngageMode, NoMode},
              {40000.0f, MissileEngageMode, NoMode},
              {40000.0f, WaypointMode, NoMode}};
  for (const auto& row : rows) {
    d.range = row.range, d.ata = kPi, d.ataFrom = kPi, d.az = kPi, d.azFrom = kPi;
    brain_->curMode = row.from;
    EXPECT_EQ(Check(), row.mode) << row.range << " from mode " << row.from;
  }
  // In the mode the request is repeated; out of it its timer is cleared.
  brain_->curMode = SeparateMode;
  d.range = 1000.0f;
  EXPECT_EQ(Check(), SeparateMode);
  brain_->separateTimer = 5;
  brain_->curMode = WaypointMode;
  Check();
  EXPECT_EQ(brain_->separateTimer, 0u);
}

// A separation ends once the range has opened to 6 nm, and the pilot turns back in: he starts no
// new separation against that target, however much room turning away would gain, until he has
// closed on it and passed it again. Against another target the start rule holds as before.
TEST_F(SeparateTest, ASeparationEndsAtTheFarSeparationAndTheFightGoesOnUntilThePass) {
  AircraftClass* other = Airborne();
  other->SetCountry(2);
  other->SetPosition(-40000.0f, 0.0f, -20000.0f);
  auto* second = new SimTargetEntry(other);
  second->Reference();
  const struct {
    SimTargetEntry* target;
    int from;
    float range, ata, ataFrom;
    int mode;
    const char* what;
  } rows[] = {
      {entry_, SeparateMode, 30000.0f, kPi, kPi, SeparateMode, "inside 6 nm the run goes on"},
      {entry_, SeparateMode, 37000.0f, kPi, kPi, NoMode, "at 6 nm it ends"},
      {entry_, SeparateMode, 36000.0f, kPi, kPi, NoMode, "ended while the switch waits"},
      {entry_, GunsEngageMode, 40000.0f, kPi, kPi, NoMode, "turned back in, no new separation"},
      {second, GunsEngageMode, 40000.0f, kPi, kPi, SeparateMode, "another target may be left"},
      {entry_, WVREngageMode, 20000.0f, 0.1f, 0.1f, NoMode, "closing head-on"},
      {entry_, GunsEngageMode, 10000.0f, 0.1f, 0.1f, NoMode, "within 2 nm, not yet passed"},
      {entry_, GunsEngageMode, 8000.0f, kPi, kPi, SeparateMode, "passed: the start rule again"},
  };
  for (const auto& row : rows) {
    brain_->targetEntry = brain_->lastTarget = row.target;
    brain_->targetData = row.target->LocalData();
    SimTargetLocalData& g = *row.target->LocalData();
    g.range = row.range, g.ata = row.ata, g.ataFrom = row.ataFrom, g.az = row.ata, g.azFrom = row.ataFrom;
    brain_->curMode = row.from;
    EXPECT_EQ(Check(), row.mode) << row.what;
  }
  brain_->targetEntry = brain_->lastTarget = nullptr;
  second->Release();
}

}  // namespace
}  // namespace simtest

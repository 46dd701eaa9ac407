// The campaign's side of combat: damage messages about campaign entities, the damage campaign
// shells do to sim objects, campaign missiles leaving their launchers, an engagement's news text.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "UnitWorld.h"
#include "campaign/combat/CampaignCombat.h"
#include "campaign/core/CampaignSimHooks.h"
#include "platform/Rand.h"
#include "vortlib/messages/game/CombatMessages.h"
#include "vortlib/messages/game/MessageHooks.h"

namespace {

// A campaign target that records what its damage routines are given.
class Target : public TestCampEntity {
 public:
  explicit Target(uint16_t type) : TestCampEntity(type) {}
  int ApplyDamage(CampWeaponFireMsg* engagement, int bonus) override {
    applied.push_back({engagement->shooterId, engagement->weapons[0], engagement->shots[0], engagement->shooterSlot,
                       engagement->targetSlot, bonus});
    return 0;
  }
  // Copies the bytes out of the caller's buffer. A test tells the two routes apart by which list
  // grew: decoded for an engagement that carries damage data, applied for one without.
  int DecodeDamageData(const VU_BYTE* data, size_t size, CampBaseClass* shooter, DeathMsg*) override {
    decoded.emplace_back(data, data + size);
    decodedShooter = shooter;
    return 0;
  }
  struct Applied {
    VU_ID shooter;
    int16_t weapon;
    uint8_t shots, shooterSlot, targetSlot;
    int bonus;
    bool operator==(const Applied&) const = default;
  };
  std::vector<Applied> applied;
  std::vector<std::vector<VU_BYTE>> decoded;
  CampBaseClass* decodedShooter = nullptr;
};

struct Shell {
  bool hit;
  uint32_t endState;
  float strength;
};
// The hook lambdas capture nothing, so they reach the running fixture's vectors through these two
// pointers, which are set only between SetUp and TearDown.
std::vector<Shell>* gShells = nullptr;
std::vector<CampaignMissileLaunch>* gLaunches = nullptr;

class CampaignCombatTest : public UnitWorldTest {
 protected:
  void SetUp() override {
    UnitWorldTest::SetUp();
    gShells = &shells_;
    gLaunches = &launches_;
    DisplayMessageHooks display;
    // The hook owns both messages and frees them on return, so it copies the values it needs. A
    // miss comes with a null damage message, hence the check before its strength is read.
    display.addShellEffect = [](std::unique_ptr<MissileEndMsg> end, std::unique_ptr<DamageMsg> damage) {
      gShells->push_back({damage != nullptr, end->endState, damage != nullptr ? damage->damageStrength : 0.0f});
    };
    SetDisplayMessageHooks(display);
    CampaignSimHooks sim;
    sim.launchMissile = [](const CampaignMissileLaunch& launch) -> VuEntity* {
      gLaunches->push_back(launch);
      return nullptr;  // the sim makes no missile here: nothing is sent
    };
    SetCampaignSimHooks(sim);
    shooter_ = AddUnit<TestGroundUnit>(kArmorBattalion, 10, 10, 1);
    target_ = new Target(kTownObjective);
    target_->SetOwner(2);
    ASSERT_EQ(vuDatabase->SilentInsert(target_), 1);
    // The expected strengths below, such as 10 for a direct hit and 7.5 inside the blast, are
    // worked out from this value.
    Weapon(kCannonWeapon).Strength = 10;
  }
  // The hooks go before the pointers they write through are cleared; the other way round, a late
  // shell would be pushed through null.
  void TearDown() override {
    SetDisplayMessageHooks({});
    SetCampaignSimHooks(CampaignSimHooks{});
    gShells = nullptr;
    gLaunches = nullptr;
    UnitWorldTest::TearDown();
  }

  // Engagements and launches number a weapon 100 lower than a DamageMsg does: kCannonWeapon in the
  // message is kCannon in the engagement.
  static constexpr int kCannon = kCannonWeapon - 100;  // class index and weapon record
  TestGroundUnit* shooter_ = nullptr;
  Target* target_ = nullptr;
  std::vector<Shell> shells_;
  std::vector<CampaignMissileLaunch> launches_;
};

// The message turns into an engagement of one shot: weapon kCannonWeapon becomes kCannon, the
// damaged side's pilot 7 becomes the target slot, and the firing pilot 9 becomes kNoSlot. The
// bonus is 200, where an engagement message without damage data gets 0.
TEST_F(CampaignCombatTest, ADamageMessageAboutACampaignEntityIsAppliedAsAnEngagementWithItsBonus) {
  DamageMsg message(target_->Id(), nullptr, false);
  message.parties.dEntityID = target_->Id();
  message.parties.dPilotID = 7;
  message.parties.fEntityID = shooter_->Id();
  message.parties.fPilotID = 9;  // no pilot slot: none
  message.parties.fWeaponID = kCannonWeapon;
  DamageByMessage(target_, message);
  ASSERT_EQ(target_->applied.size(), 1u);
  EXPECT_EQ(target_->applied[0], (Target::Applied{shooter_->Id(), kCannon, 1, kNoSlot, 7, 200}));

  // A shooter that is no campaign unit, or a target in sim form, applies nothing.
  message.parties.fEntityID = target_->Id();
  // target_ names itself as the shooter here: its id is in the database, but it is not a unit. The
  // count staying at 1 shows that the call added nothing.
  DamageByMessage(target_, message);
  EXPECT_EQ(target_->applied.size(), 1u);
}

// Below 400 square feet, 20 feet away, the strength is the full 10. Farther out it is 10 * (1 -
// distanceSquared / radius squared), never below 0. Radius 40 squared is 1600, so 400 gives 10 *
// 0.75 = 7.5, 1599 gives 10 / 1600, and 1600 or 5000 give 0. With radius 0 a shell still hits
// directly at 399 and does nothing at 400.
TEST_F(CampaignCombatTest, AShellHitsDirectlyBelow400SquareFeetAndByItsBlastFartherOut) {
  const struct {
    uint16_t radius;
    float distanceSquared;
    uint32_t kind;
    float strength;
  } cases[] = {
      {40, 0.0f, 1, 10.0f},      {40, 399.0f, 1, 10.0f},   {40, 400.0f, DamageKind::ProximityDamage, 7.5f},
      {40, 1599.0f, 9, 10.0f / 1600.0f}, {40, 1600.0f, 9, 0.0f}, {40, 5000.0f, 9, 0.0f},
      {0, 399.0f, 1, 10.0f},     {0, 400.0f, 9, 0.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.radius << " " << c.distanceSquared);
    Weapon(kCannonWeapon).BlastRadius = c.radius;
    const std::unique_ptr<DamageMsg> damage = BuildCampaignDamage(shooter_, target_, c.distanceSquared, 1, kCannon);
    EXPECT_EQ(damage->damageType, c.kind);
    EXPECT_FLOAT_EQ(damage->damageStrength, c.strength);
    EXPECT_EQ(damage->parties.dEntityID, target_->Id());
    EXPECT_EQ(damage->parties.fEntityID, shooter_->Id());
    EXPECT_EQ(damage->parties.fWeaponUID, shooter_->Id());
    EXPECT_EQ(damage->parties.fPilotID, kNoSlot);
    EXPECT_EQ(damage->parties.fWeaponID, kCannonWeapon);
    EXPECT_EQ(damage->lastByte, 1);
  }
}

// A shell hits when the low three bits of its random number are all set, one value in eight. The
// test counts those in 800 draws, then seeds the generator again and fires 800 shells. The counts
// agree only while each shell takes exactly one draw; an added or dropped call to Rand moves the
// two sequences apart.
TEST_F(CampaignCombatTest, WithoutABlastRadiusOneShellInEightHitsOverTheGeneratorsSequence) {
  Weapon(kCannonWeapon).BlastRadius = 0;
  constexpr int kShots = 800;
  platform::Srand(1234);
  int expected = 0;
  for (int i = 0; i < kShots; ++i) expected += (platform::Rand() & 7) == 7 ? 1 : 0;
  platform::Srand(1234);
  for (int i = 0; i < kShots; ++i) CampaignFireAtSim(shooter_, target_, kCannon);
  ASSERT_EQ(shells_.size(), static_cast<size_t>(kShots));
  int hits = 0;
  for (const Shell& shell : shells_) {
    hits += shell.hit ? 1 : 0;
    EXPECT_EQ(shell.endState, shell.hit ? 1u : 4u);
    if (shell.hit) {
      EXPECT_FLOAT_EQ(shell.strength, 10.0f);  // a direct hit at distance 0
    }
  }
  EXPECT_EQ(hits, expected);
  // 800 / 8 is 100, so 61 to 139 hits pass. These bounds hold the count near one in eight without
  // relying on the loop that worked out expected.
  EXPECT_GT(hits, kShots / 8 - 40);
  EXPECT_LT(hits, kShots / 8 + 40);

  // A gun record flagged not to fire shells fires nothing.
  shells_.clear();
  Weapon(kCannonWeapon).Flags = 0x20;
  CampaignFireAtSim(shooter_, target_, kCannon);
  EXPECT_TRUE(shells_.empty());
}

// Azimuth is the angle from +x towards +y: 0 east, pi/2 north, pi west. Elevation is the angle of
// the height over the level distance. From the ground, 1000 up over 30000 would be about 0.033, so
// it is raised to pi/4; a steeper angle such as pi/2 stays. Straight above there is no level
// direction, and azimuth is 0.
TEST_F(CampaignCombatTest, AMissileLeavesTowardsItsTargetAndAGroundLaunchAtLeast45DegreesUp) {
  constexpr float kQuarter = 0.78539807f;
  constexpr float kUp = std::numbers::pi_v<float> / 2.0f;
  const struct {
    const char* what;
    float dx, dy, up;
    bool fromGround;
    float azimuth, elevation;
  } cases[] = {
      {"level, east", 1000.0f, 0.0f, 0.0f, false, 0.0f, 0.0f},
      {"north and as high as far", 0.0f, 1000.0f, 1000.0f, false, kUp, std::numbers::pi_v<float> / 4.0f},
      {"below", -1000.0f, 0.0f, -1000.0f, false, std::numbers::pi_v<float>, -std::numbers::pi_v<float> / 4.0f},
      {"straight above", 0.0f, 0.0f, 5000.0f, false, 0.0f, kUp},
      {"from the ground, low", 30000.0f, 0.0f, 1000.0f, true, 0.0f, kQuarter},
      {"from the ground, straight above", 0.0f, 0.0f, 5000.0f, true, 0.0f, kUp},
  };
  auto* aim = new Target(kTownObjective);
  ASSERT_EQ(vuDatabase->SilentInsert(aim), 1);
  shooter_->SetPosition(0.0f, 0.0f, -5000.0f);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    aim->SetPosition(c.dx, c.dy, -5000.0f - c.up);  // z grows downwards
    // No expected direction is near -9 radians, so a result left unwritten fails the comparison.
    float azimuth = -9.0f, elevation = -9.0f;
    LaunchDirection(shooter_, aim, c.fromGround, &azimuth, &elevation);
    EXPECT_NEAR(azimuth, c.azimuth, 1e-6f);
    EXPECT_NEAR(elevation, c.elevation, 1e-6f);
  }

  // A ground unit's launch goes to the sim raised; an air unit's as it lies.
  shooter_->SetPosition(0.0f, 0.0f, 0.0f);
  aim->SetPosition(30000.0f, 0.0f, -1000.0f);
  CampaignLaunchMissile(shooter_, aim, kSamWeapon - 100);
  auto* squadron = AddUnit<TestAirUnit>(kSquadronUnit, 10, 10, 1);
  squadron->SetPosition(0.0f, 0.0f, 0.0f);
  CampaignLaunchMissile(squadron, aim, kSamWeapon - 100);
  ASSERT_EQ(launches_.size(), 2u);
  EXPECT_EQ(launches_[0].shooter, shooter_);
  EXPECT_EQ(launches_[0].target, aim);
  EXPECT_EQ(launches_[0].weapon, kSamWeapon - 100);
  EXPECT_FLOAT_EQ(launches_[0].elevation, kQuarter);
  EXPECT_EQ(launches_[0].pilotSlot, kNoSlot);
  EXPECT_NEAR(launches_[1].elevation, std::atan2(1000.0f, 30000.0f), 1e-6f);
}

// In domain 2 the objective and air flags pick the text. In domain 3 an objective wins over air:
// both flags give 1806, air alone 1801. With neither flag the class type decides, and 12 falls
// outside the group of 10, 11 and 14.
TEST_F(CampaignCombatTest, AnEngagementsNewsTextFollowsTheShooterAndTheTarget) {
  const struct {
    int domain, classType;
    bool objective, air;
    int text;
  } cases[] = {
      {4, 1, true, false, 1802}, {4, 1, false, true, 1802},  {2, 1, true, false, 1804}, {2, 1, false, true, 1805},
      {2, 1, false, false, 1803}, {3, 1, true, true, 1806},  {3, 1, false, true, 1801}, {3, 10, false, false, 1807},
      {3, 11, false, false, 1807}, {3, 14, false, false, 1807}, {3, 12, false, false, 1800}, {3, 1, false, false, 1800},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CombatNewsText(c.domain, c.classType, c.objective, c.air), c.text)
        << c.domain << " " << c.classType << " " << c.objective << " " << c.air;
  }
}

// The filled data decides the route: it goes to DecodeDamageData even though WeaponCount is 0, and
// the shots in entry 0 count for nothing without a weapon. No shell is shown either.
TEST_F(CampaignCombatTest, AnEngagementWhoseWeaponListStartsWithNothingStillReachesTheDamageRoutine) {
  CampWeaponFireMsg message(target_->Id(), nullptr, false);
  message.shooterId = shooter_->Id();
  message.shots[0] = 3;  // shots without a weapon
  message.data = {1, 2, 3, 4};
  EXPECT_EQ(message.WeaponCount(), 0);
  EXPECT_EQ(ApplyCampaignWeaponFire(message, target_, shooter_), 0);
  ASSERT_EQ(target_->decoded.size(), 1u);
  EXPECT_EQ(target_->decoded[0], (std::vector<VU_BYTE>{1, 2, 3, 4}));
  EXPECT_EQ(target_->decodedShooter, shooter_);
  EXPECT_TRUE(shells_.empty());
}

// A unit's combat round against a target owned elsewhere reaches the owner as an engagement without
// damage data: the owner applies it (bonus 0); its result comes back with the data.
TEST_F(CampaignCombatTest, AnEngagementWithoutDamageDataIsAppliedByTheTargetsOwner) {
  ASSERT_TRUE(target_->IsLocal());
  CampWeaponFireMsg message(target_->Id(), nullptr, false);
  message.shooterId = shooter_->Id();
  message.weapons[0] = kCannon;
  message.shots[0] = 4;
  ApplyCampaignWeaponFire(message, target_, shooter_);
  ASSERT_EQ(target_->applied.size(), 1u);
  EXPECT_EQ(target_->applied[0], (Target::Applied{shooter_->Id(), kCannon, 4, kNoSlot, kNoSlot, 0}));
  EXPECT_TRUE(target_->decoded.empty());
}

}  // namespace

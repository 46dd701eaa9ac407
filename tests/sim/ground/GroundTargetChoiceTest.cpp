// The ground vehicle's target choice: the candidate its weapons give it from the unit leader's
// targets, the switch to a nearer target, the unreachable candidate, and the gun's loft.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "GroundTestSupport.h"
#include "platform/Rand.h"
#include "sim/core/SimObjectFactory.h"
#include "sim/core/base/SimInitData.h"
#include "sim/core/base/SimTarget.h"
#include "sim/core/objects/RelGeom.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/ground/GroundClass.h"
#include "sim/ground/GroundWeaponData.h"
#include "sim/sensors/RadarData.h"
#include "sim/weapons/SMSBase.h"
#include "vortlib/classtable/ClassTable.h"
#include "vu/core/VuDatabase.h"

namespace simtest {
namespace {

enum ChoiceTestClass : int { armourUnit = vehicleTestEnd, samUnit, choiceTestEnd };
constexpr float kPi = 3.14159265f;

class GroundTargetChoiceTest : public GroundTest {
 protected:
  void SetUp() override {
    GroundTest::SetUp();
    gClassTables.entries.push_back(gamelayer::MakeEntry(armourUnit, {3, 6, 1, 1, 1}));
    gClassTables.entries.push_back(gamelayer::MakeEntry(samUnit, {3, 6, 1, 8, 1}));
    SimDriver.motionOn = 1;
    saved_ = CurrentSimVehicleFactories();
    RegisterGroundFactory();
  }
  void TearDown() override {
    SetSimVehicleFactories(saved_);
    GroundTest::TearDown();
  }

  // A tank of a campaign unit of the class, with the gndFlags given (its own stores kept).
  GroundClass* Member(int unitClass, uint32_t flags) {
    SimInitData data;
    data.kind = SimInitData::vehicle;
    data.entityType = TypeOf(tank);
    data.shortValue = 2;
    auto* vehicle = dynamic_cast<GroundClass*>(CreateSimVehicle(&data));
    EXPECT_NE(vehicle, nullptr);
    vehicle->SetCountry(1);
    EXPECT_EQ(vuDatabase->SilentInsert(vehicle), 1);
    vehicle->Wake();
    Place(vehicle, 0.0, 0.0, 0.0);
    auto* unit = new TestUnit(TypeOf(unitClass));
    EXPECT_EQ(vuDatabase->SilentInsert(unit), 1);
    vehicle->SetCampaignObject(unit);
    vehicle->gndFlags = (vehicle->gndFlags & ~0x2FFu) | flags;
    return vehicle;
  }
  // An entry for a new object of the kind at (x, y, z), perhaps of a campaign unit.
  SimTargetEntry* Entry(Kind kind, float x, float y, float z, VortanEntity* unit = nullptr) {
    KindVehicle* object = NewVehicle(kind, 2, kind == Kind::aircraft ? TypeOf(fighter) : TypeOf(tank));
    Place(object, x, y, z);
    if (kind != Kind::aircraft) object->SetFlag(SimFlag::onGround);
    if (unit != nullptr) object->SetCampaignObject(unit);
    return new SimTargetEntry(object);
  }
  SimVehicleFactories saved_;
};

// Flags 0x40 and 0x20 with both targets: the air target on the checks where rand mod 3 is 0 or 1,
// the ground target on the others unless the unit is of class domain 3 and subtype 1. Flag 0x4
// without 0x200 never takes the ground target.
TEST_F(GroundTargetChoiceTest, TheCandidateFollowsTheVehiclesWeaponsAndTheDraw) {
  struct Case {
    const char* what;
    int unitClass;
    uint32_t flags;
  };
  using G = GroundClass;
  for (const Case& c : {Case{"ground and air weapons", samUnit, G::kGroundWeapon | G::kLowAirWeapon},
                        Case{"the armour", armourUnit, G::kGroundWeapon | G::kLowAirWeapon},
                        Case{"ground weapons", samUnit, G::kGroundWeapon},
                        Case{"a land radar", samUnit, G::kGroundWeapon | G::kHasRadar},
                        Case{"a ship's radar", samUnit, G::kGroundWeapon | G::kHasRadar | G::kSeaDomain},
                        Case{"no weapons", samUnit, 0u}}) {
    for (uint32_t seed = 1; seed <= 12; ++seed) {
      GroundClass* vehicle = Member(c.unitClass, c.flags);
      GroundAIClass& ai = *vehicle->AI();
      ASSERT_TRUE(ai.IsLeaderRecord());
      SimTargetEntry* ground = Entry(Kind::ground, 6000.0f, 0.0f, 0.0f);
      SimTargetEntry* air = Entry(Kind::aircraft, 6000.0f, 3000.0f, -5000.0f);
      ai.SetGroundTarget(ground);
      ai.SetAirTarget(air);
      platform::Srand(seed);
      const int draw = platform::Rand() % 3;
      const bool radarOnLand = (c.flags & G::kHasRadar) != 0 && (c.flags & G::kSeaDomain) == 0;
      const SimTargetEntry* expected = nullptr;
      if ((c.flags & G::kGroundWeapon) != 0 && !radarOnLand) {
        expected = (c.flags & G::kLowAirWeapon) != 0 && (draw < 2 || c.unitClass == armourUnit) ? air : ground;
      } else if ((c.flags & (G::kLowAirWeapon | G::kHasRadar)) != 0) {
        expected = air;
      }
      platform::Srand(seed);
      ai.ChooseTargets();
      const SimTargetEntry* chosen = vehicle->CurrentTarget();
      EXPECT_EQ(chosen != nullptr ? chosen->BaseData() : nullptr, expected != nullptr ? expected->BaseData() : nullptr)
          << c.what << " seed " << seed;
      vehicle->SetTarget(nullptr);
      ai.ClearTargets();
    }
  }
}

// A vehicle without stores, or one towed and moving, holds no target.
TEST_F(GroundTargetChoiceTest, NoTargetWithoutStoresOrWhileTowedAndMoving) {
  for (const int variant : {0, 1}) {
    GroundClass* vehicle = Member(samUnit, GroundClass::kGroundWeapon);
    SimTargetEntry* present = Entry(Kind::ground, 5000.0f, 0.0f, 0.0f);
    vehicle->SetTarget(present);
    vehicle->AI()->SetGroundTarget(Entry(Kind::ground, 3000.0f, 0.0f, 0.0f));
    if (variant == 0) vehicle->sms.reset();
    if (variant == 1) {
      vehicle->gndFlags |= GroundClass::kTowed;
      vehicle->SetDelta(3.0f, 0.0f, 0.0f);
    }
    vehicle->AI()->ChooseTargets();
    EXPECT_EQ(vehicle->CurrentTarget(), nullptr) << variant;
    vehicle->AI()->ClearTargets();
  }
}

// A present target kept against a candidate that is another sim object: no vehicle of the unit
// has a loaded weapon able to reach the candidate, so the choice ends with no target.
TEST_F(GroundTargetChoiceTest, AnUnreachableSimObjectCandidateEndsWithNoTarget) {
  GroundClass* vehicle = Member(samUnit, GroundClass::kGroundWeapon);
  auto* enemy = new TestUnit(TypeOf(armourUnit));
  ASSERT_EQ(vuDatabase->SilentInsert(enemy), 1);
  SimTargetEntry* present = Entry(Kind::ground, 9000.0f, 0.0f, 0.0f, enemy);
  vehicle->SetTarget(present);
  CalcGroundRelGeom(vehicle, present);
  vehicle->AI()->SetGroundTarget(Entry(Kind::ground, 2000.0f, 0.0f, 0.0f, enemy));
  vehicle->AI()->ChooseTargets();
  EXPECT_EQ(vehicle->CurrentTarget(), nullptr);
  vehicle->AI()->ClearTargets();
}

// The switch rules. The battalion cases with a reach of 30,000 feet: a candidate at 12,000 against
// a present target at 25,000 wins (12,000 <= 15,000 and 25,000 >= 20,000); at 14,000 the present
// target stays (below 20,000, and 15,000 is not below 14,000).
TEST_F(GroundTargetChoiceTest, TheNearerCandidateWinsByTheUnitsRules) {
  struct Case {
    const char* what;
    TargetSwitchCase facts;
    bool wins;
  };
  auto facts = [](float p, float n, float reach, bool same, bool battalion, bool inFlight, bool guided, bool ended,
                  float ata = 0.0f) {
    TargetSwitchCase f;
    f.present = p, f.candidate = n, f.maxReach = reach, f.same = same, f.battalion = battalion;
    f.missilesInFlight = inFlight, f.guided = guided, f.ended = ended, f.candidateAtaFrom = ata;
    return f;
  };
  const std::vector<Case> cases = {
      {"present at 25,000", facts(25000, 12000, 30000, false, true, false, false, false), true},
      {"present at 14,000", facts(14000, 12000, 30000, false, true, false, false, false), false},
      {"present at 14,000, candidate at 11,000", facts(14000, 11000, 30000, false, true, false, false, false), true},
      {"same, present at 17,200", facts(17200, 15000, 30000, true, true, false, false, false), true},
      {"same, present at 16,000", facts(16000, 15000, 30000, true, true, false, false, false), false},
      {"candidate beyond half the reach", facts(29000, 16000, 30000, false, true, false, false, false), false},
      {"guided, half as far", facts(20000, 10000, 30000, false, true, true, true, false), true},
      {"guided, nearer but not half", facts(20000, 10500, 30000, false, true, true, true, false), false},
      {"guided, within a third", facts(15000, 10000, 30000, false, true, true, true, false), true},
      {"guided, present inside half", facts(14000, 10000, 30000, false, true, true, true, false), false},
      {"the missile ended", facts(20000, 19999, 30000, false, true, true, true, true), true},
      {"unguided, ahead", facts(20000, 14000, 30000, false, true, true, false, false, 0.5f), true},
      {"unguided, behind, not far nearer", facts(20000, 14000, 30000, false, true, true, false, false, 2.0f), false},
      {"unguided, behind, far nearer", facts(20000, 9000, 30000, false, true, true, false, false, 2.0f), true},
      {"no reach, half as far again", facts(15001, 10000, 0, false, false, false, false, false), true},
      {"no reach, not so much nearer", facts(15000, 10000, 0, false, false, false, false, false), false},
      {"not a battalion with reach", facts(30000, 1000, 20000, false, false, false, false, false), false},
  };
  for (const Case& c : cases) EXPECT_EQ(NearerTargetWins(c.facts), c.wins) << c.what;
}

// The loft of the unit's radar data: a value of 100 becomes -10 degrees, scaled by the range over
// the weapon's reach; a weapon without a range value has none.
TEST_F(GroundTargetChoiceTest, TheLoftComesFromTheRadarDataAndTheRangeRatio) {
  RadarDataType data;
  struct Case {
    int first, second;
    bool preferSecond;
    int degrees;
  };
  for (const Case& c : {Case{100, 0, false, -10}, Case{100, 0, true, -10}, Case{30, 0, true, 30}, Case{-5, 0, true, 0},
                        Case{-5, 0, false, -5}, Case{20, 95, true, -5}, Case{20, 40, false, 20}}) {
    data.Elevationbumpamounta = c.first, data.Elevationbumpamountb = c.second;
    EXPECT_EQ(LoftDegrees(&data, c.preferSecond), c.degrees) << c.first << " " << c.second << " " << c.preferSecond;
  }
  EXPECT_EQ(LoftDegrees(nullptr, false), 0);
  const float reach = 10.0f * 3279.98f;
  EXPECT_NEAR(LoftFor(reach / 2.0f, reach, -10.0f), -5.0f * kPi / 180.0f, 1e-6);
  EXPECT_FLOAT_EQ(LoftFor(reach, 0.0f, 30.0f), 0.0f);
}

}  // namespace
}  // namespace simtest

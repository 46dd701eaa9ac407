// The helicopter brain with real stores: rockets against a ground target are chosen and decided
// on every 0.25 s, an air-to-air missile against an airborne one every 15 s.
#include <gtest/gtest.h>

#include <algorithm>

#include "SMSTestSupport.h"
#include "sim/core/SimObjectFactory.h"
#include "sim/core/base/SimInitData.h"
#include "sim/core/objects/SimGeometry.h"
#include "sim/helicopter/HeliBrain.h"
#include "sim/helicopter/Helicopter.h"
#include "sim/weapons/SMS.h"
#include "vortlib/classtable/ClassTable.h"
#include "vu/core/VuDatabase.h"

namespace simtest {
namespace {

class HeliBrainWeaponsTest : public SMSTest {
 protected:
  void SetUp() override {
    SMSTest::SetUp();
    saved_ = CurrentSimVehicleFactories();
    RegisterHelicopterFactory();
  }
  void TearDown() override {
    if (heli_ != nullptr) heli_->Brain()->ClearTarget();
    SetSimVehicleFactories(saved_);
    SMSTest::TearDown();
  }
  // A helicopter heading north with the loadout and the test fire control computer.
  HelicopterClass* Armed(std::vector<std::pair<int, int>> loadout) {
    ClassTableEntry& entry = gClassTables.entries[static_cast<size_t>(helicopter)];
    entry.dataType = ClassDataKind::vehicle;
    entry.dataPtr = &Fighter();
    SimInitData data;
    data.kind = SimInitData::vehicle;
    data.entityType = TypeOf(helicopter);
    data.z = -1000;
    heli_ = dynamic_cast<HelicopterClass*>(CreateSimVehicle(&data));
    EXPECT_NE(heli_, nullptr);
    if (heli_ == nullptr) return nullptr;
    EXPECT_EQ(vuDatabase->SilentInsert(heli_), 1);
    heli_->SetPosition(0, 0, -1000);
    heli_->SetYPR(0, 0, 0);
    CalcTransformMatrix(heli_);
    uint16_t ids[SMSBaseClass::kMaxHardpoints] = {};
    uint8_t counts[SMSBaseClass::kMaxHardpoints] = {};
    for (size_t n = 0; n < loadout.size(); ++n) {
      ids[n] = static_cast<uint16_t>(loadout[n].first);
      counts[n] = static_cast<uint8_t>(loadout[n].second);
      if (loadout[n].first != 0) Fighter().Weapon[n] = static_cast<int16_t>(loadout[n].first);
    }
    heli_->Sms = std::make_unique<SMSClass>(heli_, ids, counts);
    heli_->FCC = std::make_unique<TestFireControl>(heli_, 16);
    heli_->gun = nullptr;
    return heli_;
  }
  // The longest wait the attack saw before a firing decision over the seconds of frames.
  static float LongestWait(HeliBrain& brain, float seconds) {
    float longest = 0.0f;
    brain.mode = HeliBrain::kAttackMode;
    for (int frame = 0; frame < static_cast<int>(seconds / gMajorFrameSec); ++frame) {
      brain.Attack();
      longest = std::max(longest, brain.attackTimer);
    }
    return longest;
  }

  SimVehicleFactories saved_;
  HelicopterClass* heli_ = nullptr;
};

TEST_F(HeliBrainWeaponsTest, RocketsAgainstAGroundTargetDecideEveryQuarterSecond) {
  HelicopterClass* heli = Armed({{0, 0}, {kPod, 1}});
  ASSERT_NE(heli, nullptr);
  KindVehicle* tank = NewVehicle(Kind::ground, 2, TypeOf(simtest::tank));
  tank->SetFlag(SimFlag::onGround);
  // 60 degrees off the nose, 5,000 ft away: inside the run-in, outside the firing angle.
  tank->SetPosition(2500, 4330, 0);
  HeliBrain& brain = *heli->Brain();
  brain.SetTarget(tank);
  brain.ChooseWeapon();
  EXPECT_TRUE(brain.hasWeapon);
  EXPECT_EQ(brain.weaponHardpoint, 1);
  EXPECT_EQ(heli->GetFCC()->GetMasterMode(), HeliBrain::kRocketMode);
  EXPECT_EQ(heli->GetFCC()->GetSubMode(), HeliBrain::kRocketSubMode);
  const float longest = LongestWait(brain, 3.0f);
  // The frame whose time passes 0.25 s decides and starts the wait again.
  EXPECT_GT(longest, 0.25f - gMajorFrameSec);
  EXPECT_LE(longest, 0.25f + 1e-4f);
}

TEST_F(HeliBrainWeaponsTest, AnAirToAirMissileAgainstAnAirborneTargetDecidesEvery15Seconds) {
  HelicopterClass* heli = Armed({{0, 0}, {kMissile, 1}});
  ASSERT_NE(heli, nullptr);
  KindVehicle* target = NewVehicle(Kind::aircraft, 2);
  target->UnSetFlag(SimFlag::onGround);
  target->SetPosition(0, 20000, -1000);
  HeliBrain& brain = *heli->Brain();
  brain.SetTarget(target);
  brain.ChooseWeapon();
  EXPECT_TRUE(brain.hasWeapon);
  EXPECT_EQ(heli->GetFCC()->GetMasterMode(), HeliBrain::kAaMissileMode);
  const float longest = LongestWait(brain, 20.0f);
  EXPECT_GT(longest, 15.0f - gMajorFrameSec - 1e-3f);
  EXPECT_LE(longest, 15.0f + 1e-3f) << "decided once 15 s passed, within the 20 s flown";
  // Without a target nothing is chosen and the gun's master mode returns.
  brain.ClearTarget();
  brain.ChooseWeapon();
  EXPECT_FALSE(brain.hasWeapon);
  EXPECT_EQ(brain.weapon, -1);
  EXPECT_EQ(heli->GetFCC()->GetMasterMode(), HeliBrain::kGunMode);
}

}  // namespace
}  // namespace simtest

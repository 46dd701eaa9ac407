// The weapon base: lethal radius, the damage a burst sends, the record with the parent's id, and
// the parent reference a launched weapon holds.
#include <gtest/gtest.h>

#include <vector>

#include "SimVehicleTestSupport.h"
#include "app/PlayerOptions.h"
#include "platform/ByteCursor.h"
#include "platform/Rand.h"
#include "sim/weapons/SimWeapon.h"

namespace simtest {
namespace {

// Adds a blast radius to the missile's record and protects the global weapon effects option, which
// the tests change. The radius is set in SetUp, before a test builds its weapons, because a weapon
// has its lethal radius from construction on.
class SimWeaponTest : public VehicleTest {
 protected:
  void SetUp() override {
    VehicleTest::SetUp();
    savedEffects_ = gPlayerOptions.WeaponEffects;
    gClassTables.weapons[2].BlastRadius = 100;
  }
  void TearDown() override {
    gPlayerOptions.WeaponEffects = savedEffects_;
    VehicleTest::TearDown();
  }
  SimWeapon* NewWeapon() {
    auto* weapon = new SimWeapon(TypeOf(missileWeapon));
    EXPECT_EQ(vuDatabase->SilentInsert(weapon), 1);
    return weapon;
  }
  int savedEffects_ = 0;
};

// One combination of damage type and weapon effects, with the squared lethal radius it gives for
// the blast radius of 100.
struct LethalRow {
  int damageType;
  int effects;
  float lethalRadiusSq;
};

TEST_F(SimWeaponTest, LethalRadiusByDamageTypeAndWeaponEffects) {
  // The roots of the expected values show the scale: 100, 150 and 200 for effects 2, 1 and 0, and
  // 300 for a nuclear weapon at effects 2.
  const LethalRow rows[] = {
      {ProximityDam, 2, 10000.0f}, {ProximityDam, 1, 22500.0f}, {ProximityDam, 0, 40000.0f}, {NuclearDam, 2, 90000.0f},
  };
  for (const LethalRow& row : rows) {
    gClassTables.weapons[2].DamageType = row.damageType;
    gPlayerOptions.WeaponEffects = row.effects;
    // Built inside the loop, after both settings, since the radius is already there when the
    // constructor is done.
    SimWeapon weapon(TypeOf(missileWeapon));
    EXPECT_FLOAT_EQ(weapon.lethalRadiusSq, row.lethalRadiusSq) << "damage " << row.damageType << " effects " << row.effects;
  }
  // A type without weapon class data has none.
  SimWeapon noData(TypeOf(tank));
  EXPECT_EQ(noData.lethalRadiusSq, 0.0f);
  EXPECT_EQ(noData.GetRadarType(), 0);
}

TEST_F(SimWeaponTest, ADirectHitIsAlwaysSentWithTheCallersTypeAndFullStrength) {
  gPlayerOptions.WeaponEffects = 2;
  SimWeapon* weapon = NewWeapon();
  KindVehicle* shooter = NewVehicle(Kind::other);
  KindVehicle* target = NewVehicle(Kind::other, 2);
  weapon->parent = shooter;
  EXPECT_FLOAT_EQ(DamageFraction(weapon->lethalRadiusSq, 0.0f), 1.0f);
  const uint32_t before = SentMessages();
  weapon->SendDamageMessage(target, 0.0f, DamageKind::MissileDamage);
  EXPECT_EQ(SentMessages(), before + 1);
  // A local message is filled by hand, because the one sent above is only counted. Its type stays
  // the caller's MissileDamage although the weapon's record says proximity, and a fraction of 1
  // gives the full 200 points.
  DamageMsg message(vuNullId, vuNullId);
  weapon->FillStrength(message, 1.0f, DamageKind::MissileDamage, 2);
  EXPECT_EQ(message.damageType, DamageKind::MissileDamage);
  EXPECT_FLOAT_EQ(message.damageStrength, 200.0f);
  EXPECT_GE(message.damageRandomFact, -1.0f);
  EXPECT_LE(message.damageRandomFact, 1.0f);
  EXPECT_EQ(message.lastByte, 1);
}

TEST_F(SimWeaponTest, MissilesAndBombsAreNeverDamaged) {
  SimWeapon* weapon = NewWeapon();
  weapon->parent = NewVehicle(Kind::other);
  const uint32_t before = SentMessages();
  // Distance zero would be a certain hit, so only the target's kind can hold the message back.
  // Creating the targets after the count was taken is fine, as they are inserted silently.
  weapon->SendDamageMessage(NewVehicle(Kind::missile, 2), 0.0f, DamageKind::MissileDamage);
  weapon->SendDamageMessage(NewVehicle(Kind::bomb, 2), 0.0f, DamageKind::BombDamage);
  EXPECT_EQ(SentMessages(), before);
}

TEST_F(SimWeaponTest, NuclearStrengthAndTheRandomValueByWeaponEffects) {
  gClassTables.weapons[2].DamageType = NuclearDam;
  SimWeapon weapon(TypeOf(missileWeapon));
  DamageMsg message(vuNullId, vuNullId);
  weapon.FillStrength(message, 0.5f, DamageKind::MissileDamage, 0);
  // That is 200 million: the nuclear factor of 2,000,000 applies before the fraction of one half.
  // The random value is fixed at 9 for effects 0 and 7 for effects 1, while effects 2 gave a value
  // within -1..1 above.
  EXPECT_FLOAT_EQ(message.damageStrength, 200.0f * 2000000.0f * 0.5f);
  EXPECT_FLOAT_EQ(message.damageRandomFact, 9.0f);
  weapon.FillStrength(message, 0.5f, DamageKind::MissileDamage, 1);
  EXPECT_FLOAT_EQ(message.damageRandomFact, 7.0f);
}

TEST_F(SimWeaponTest, AtHalfTheSquaredRadiusAQuarterFractionIsSentOneTimeInEight) {
  // (1 - 5000 / 10000)^2 = 0.25. This is below the threshold of each effects setting, so a random
  // draw decides whether the burst is sent.
  const float f = DamageFraction(10000.0f, 5000.0f);
  EXPECT_FLOAT_EQ(f, 0.25f);
  for (int effects = 0; effects <= 2; ++effects) EXPECT_LT(f, CertainHitThreshold(effects));
  // The fixed seed makes the draws repeatable. The tolerance is 0.000625 + 0.002, so between about
  // 12238 and 12762 of the 100000 draws may be sent.
  platform::Srand(12345);
  constexpr int kDraws = 100000;
  int sent = 0;
  for (int i = 0; i < kDraws; ++i) sent += BurstReachesTarget(f, CertainHitThreshold(2)) ? 1 : 0;
  EXPECT_NEAR(static_cast<double>(sent) / kDraws, 0.125, 0.125 * 0.005 + 0.002);
  EXPECT_TRUE(BurstReachesTarget(1.0f, CertainHitThreshold(2)));
}

TEST_F(SimWeaponTest, TheRecordCarriesTheParentsIdAndFindsItAgain) {
  KindVehicle* shooter = NewVehicle(Kind::other);
  SimWeapon* weapon = NewWeapon();
  weapon->parent = shooter;
  std::vector<uint8_t> bytes(static_cast<size_t>(weapon->SaveSize()));
  platform::ByteWriter out(bytes.data(), bytes.size());
  ASSERT_EQ(weapon->Save(out), weapon->SaveSize());
  platform::ByteReader in(bytes.data(), bytes.size());
  // The parent is found again by its id, which works because the shooter is in the database. The
  // copy itself was never inserted, so the test deletes it.
  auto* copy = new SimWeapon(in);
  EXPECT_FALSE(in.Failed());
  EXPECT_EQ(copy->parent, shooter);
  // Finding the parent takes no reference, so there is none to give back when the copy is deleted.
  EXPECT_EQ(copy->parentReferenced, 0);
  delete copy;
  // Without a parent the record holds the null id and still has its size.
  weapon->parent = nullptr;
  // The same buffer is written again from its start; it fits because the size does not depend on
  // the parent.
  platform::ByteWriter again(bytes.data(), bytes.size());
  EXPECT_EQ(weapon->Save(again), weapon->SaveSize());
  platform::ByteReader in2(bytes.data(), bytes.size());
  auto* orphan = new SimWeapon(in2);
  EXPECT_EQ(orphan->parent, nullptr);
  delete orphan;
}

TEST_F(SimWeaponTest, SleepAndDeathDropTheParentReference) {
  KindVehicle* shooter = NewVehicle(Kind::other);
  // The count is compared with this starting value, as the shooter may already be referenced
  // elsewhere, for instance by the database.
  const int refs = shooter->RefCount();
  SimWeapon* weapon = NewWeapon();
  weapon->parent = shooter;
  weapon->ReferenceParent();
  EXPECT_EQ(shooter->RefCount(), refs + 1);
  weapon->Wake();
  weapon->Sleep();
  EXPECT_EQ(shooter->RefCount(), refs);
  EXPECT_EQ(weapon->parent, nullptr);
  // Sleep cleared the pointer along with the reference, so the parent has to be set again before
  // the path through SetDead can be tried.
  weapon->parent = shooter;
  weapon->ReferenceParent();
  weapon->SetDead(true);
  EXPECT_EQ(shooter->RefCount(), refs);
  EXPECT_EQ(weapon->parentReferenced, 0);
}

}  // namespace
}  // namespace simtest

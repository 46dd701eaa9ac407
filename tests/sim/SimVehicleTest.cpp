// The sim vehicle: hit points from its class data, the damage path by kind, death, burning and
// the explosion, blast damage, detection factors, the sensor of interest and the track messages.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "SimVehicleTestSupport.h"
#include "app/ConfigVars.h"
#include "app/PlayerOptions.h"
#include "campaign/map/WayPoint.h"
#include "sim/core/base/SimInitData.h"
#include "sim/core/base/SimFireControl.h"
#include "sim/core/base/SimStores.h"
#include "sim/core/base/SimTarget.h"

namespace simtest {
namespace {

// The expected numbers come from the fighter record that SetUp fills, since NewVehicle uses that
// class whatever Kind it is given. This ground vehicle therefore has 1000 hit points and not the
// tank's 300. A death timer of -1 means not dying; the lethal hits on aircraft below leave it at
// 0.
TEST_F(VehicleTest, AVehicleStartsWithTheHitPointsAndFactorsOfItsClass) {
  KindVehicle* v = NewVehicle(Kind::ground);
  EXPECT_FLOAT_EQ(v->Strength(), 1000.0f);
  EXPECT_FLOAT_EQ(v->MaxStrength(), 1000.0f);
  EXPECT_FLOAT_EQ(v->StrengthRatio(), 1.0f);
  EXPECT_FLOAT_EQ(v->DeathTimer(), -1.0f);
  EXPECT_FLOAT_EQ(v->GetRCSFactor(), 1.5f);
  EXPECT_EQ(v->GetRadarType(), 2);
  EXPECT_EQ(v->GetDamageModifiers()[HighExplosiveDam], 50);
  EXPECT_TRUE(v->IsVehicle());
  // Without full realism the infrared factor is the radar one.
  const int level = gPlayerOptions.SimulationLevel;
  // The option is global and outlives the test, so it is put back below. Only EXPECT stands in
  // between: a failing ASSERT would return early and leave the changed level to later tests.
  gPlayerOptions.SimulationLevel = 2;
  EXPECT_FLOAT_EQ(v->GetIRFactor(), 1.5f);
  gPlayerOptions.SimulationLevel = level;
}

TEST_F(VehicleTest, TheInfraredFactorFollowsThePowerWithFullRealism) {
  KindVehicle* v = NewVehicle(Kind::aircraft);
  const int level = gPlayerOptions.SimulationLevel;
  gPlayerOptions.SimulationLevel = 3;
  // Afterburner: the filter jumps, scaled by the class's 64/128 and held to 5.
  v->SetPowerLevel(1.5f);
  // With a signature of 64 this is (5.0 + 1.4) * 0.5 = 3.2, so the cap of 5 is not reached here.
  EXPECT_FLOAT_EQ(v->GetIRFactor(), std::min(5.0f, ((1.5f - 1.0f) * 10.0f + 1.4f) * 0.5f));
  // Below it the filter moves slowly within 0.05..0.6, and the factor is never below 0.15, also
  // when the filter had never run (no division by zero).
  auto* fresh = NewVehicle(Kind::aircraft);
  // A second vehicle is needed, because the filter of the first has already run with the
  // afterburner.
  fresh->SetPowerLevel(0.7f);
  const float factor = fresh->GetIRFactor();
  EXPECT_TRUE(std::isfinite(factor));
  EXPECT_GE(factor, 0.15f);
  EXPECT_GE(fresh->IrFilter(), 0.05f);
  EXPECT_LE(fresh->IrFilter(), 0.6f);
  gPlayerOptions.SimulationLevel = level;
}

TEST_F(VehicleTest, DamageByKind) {
  // One hit and its expected outcome; a weapon of 0 means none. For most kinds a named weapon's
  // record supplies the damage: the last row passes a strength of 30 yet expects the gun's 20 *
  // 0.8 = 16. Proximity differs: strength counts, and the weapon only picks the damage modifier,
  // so 100 gives 125 with the missile and 62.5 without.
  struct Row {
    const char* what;
    uint32_t kind;
    float strength, random;
    uint16_t weapon;
    float expectedDamage, shake;
    int firstSound, lastSound;  // -1: none
  };
  const uint16_t gunType = TypeOf(gun), missileType = TypeOf(missileWeapon);
  // The random factor works by kind. For the bullet it reduces: 16 * (1 - 0.7 * 0.5) = 10.4. For
  // missile, collision and proximity a quarter of it is added: a collision of 30 with 0.4 gives 30
  // * 1.1 = 33. The bomb without weapon data costs no strength but still shakes and sounds.
  const Row rows[] = {
      // The gun's 20 points of penetration against 80 %, less 70 % of the random factor.
      {"bullet", DamageKind::BulletDamage, 0, 0.5f, gunType, 20 * 0.8f * (1 - 0.35f), 0.5f, 20, 25},
      {"missile", DamageKind::MissileDamage, 0, 1.0f, missileType, 200 * 1.25f, 2.0f, 43, 48},
      {"debris", DamageKind::DebrisDamage, 30, 0.0f, 0, 30, 2.0f, 43, 48},
      {"collision", DamageKind::CollisionDamage, 30, 0.4f, 0, 30 * 1.1f, 2.0f, 28, 33},
      {"bomb without weapon data", DamageKind::BombDamage, 30, 0.0f, 0, 0, 2.0f, 28, 33},
      {"object collision", DamageKind::ObjectCollisionDamage, 30, 0.0f, 0, 30, 2.0f, 28, 33},
      {"feature collision", DamageKind::FeatureCollisionDamage, 30, 0.0f, 0, 30, 2.0f, 28, 33},
      // Proximity: a named weapon's own kind (proximity, 100 %), else high explosive (50 %).
      {"proximity of a weapon", DamageKind::ProximityDamage, 100, 1.0f, missileType, 125, 2.0f, -1, -1},
      {"proximity of no weapon", DamageKind::ProximityDamage, 100, 1.0f, 0, 62.5f, 2.0f, -1, -1},
      {"ground collision over land", DamageKind::GroundCollisionDamage, 40, 0.0f, 0, 40, 2.0f, 43, 43},
      {"FOD takes everything", DamageKind::FODDamage, 0, 0.0f, 0, 1000, 0.0f, -1, -1},
      {"other", DamageKind::OtherDamage, 30, 0.0f, gunType, 20 * 0.8f, 0.0f, -1, -1},
  };
  for (const Row& row : rows) {
    // Each row gets a new victim with the full 1000 points and an emptied log, so neither damage
    // nor sounds carry over from the row before.
    KindVehicle* v = NewVehicle(Kind::ground);
    KindVehicle* shooter = NewVehicle(Kind::aircraft, 2);
    gSoundLog = SoundLog{};
    v->ApplyDamage(*Damage(v, shooter, row.kind, row.strength, row.random, row.weapon));
    EXPECT_NEAR(v->Strength(), 1000.0f - row.expectedDamage, 1e-3f) << row.what;
    EXPECT_FLOAT_EQ(v->shakeMagnitude, row.shake) << row.what;
    EXPECT_EQ(v->LastShooterId(), shooter->Id()) << row.what;
    if (row.firstSound < 0) {
      EXPECT_TRUE(gSoundLog.sounds.empty()) << row.what;
    } else {
      // This has to be an ASSERT, because the failure text below reads sounds[0], which an empty
      // log does not have. A failure ends the whole test, so the rows after it are not run.
      ASSERT_EQ(gSoundLog.sounds.size(), 1u) << row.what;
      EXPECT_TRUE(gSoundLog.Played(row.firstSound, row.lastSound)) << row.what << " played " << gSoundLog.sounds[0];
    }
  }
}

// The first hit takes 40 points and leaves 960, so the vehicle survives it. The fixture's ground
// hook answers 4 for every position, which gives dust here and not spray.
TEST_F(VehicleTest, AGroundCollisionRaisesDustOrSprayAndDebris) {
  KindVehicle* v = NewVehicle(Kind::ground);
  v->ApplyDamage(*Damage(v, nullptr, DamageKind::GroundCollisionDamage, 40, 0.0f));
  EXPECT_EQ(gSoundLog.CountEffect(79), 1);
  EXPECT_EQ(gSoundLog.CountEffect(44), 5);
  // A lethal one: the impact sound, no dust.
  gSoundLog = SoundLog{};
  // 5000 is far more than the 960 points left. The log had to be emptied first, because the
  // comparison with the exact list {13} would also see the sound of the first hit.
  v->ApplyDamage(*Damage(v, nullptr, DamageKind::GroundCollisionDamage, 5000, 0.0f));
  EXPECT_EQ(gSoundLog.sounds, std::vector<int>{13});
  EXPECT_EQ(gSoundLog.CountEffect(79), 0);
}

// Each missile takes 200 * 1.25 = 250 points, so the first aircraft reaches zero by plain
// arithmetic after four hits. The second one shows the cut-off for a single oversized hit.
TEST_F(VehicleTest, AMissileOnAnUndamagedAircraftLeavesItAtExactlyZero) {
  KindVehicle* aircraft = NewVehicle(Kind::aircraft);
  aircraft->ApplyDamage(*Damage(aircraft, nullptr, DamageKind::MissileDamage, 0, 1.0f, TypeOf(missileWeapon)));
  aircraft->ApplyDamage(*Damage(aircraft, nullptr, DamageKind::MissileDamage, 0, 1.0f, TypeOf(missileWeapon)));
  aircraft->ApplyDamage(*Damage(aircraft, nullptr, DamageKind::MissileDamage, 0, 1.0f, TypeOf(missileWeapon)));
  aircraft->ApplyDamage(*Damage(aircraft, nullptr, DamageKind::MissileDamage, 0, 1.0f, TypeOf(missileWeapon)));
  EXPECT_FLOAT_EQ(aircraft->StrengthRatio(), 0.0f);
  KindVehicle* fresh = NewVehicle(Kind::aircraft);
  // The class table points at this record, so the change applies to the next hit. That hit is
  // worth 30000 * 1.25 = 37500 points against 1000, yet the undamaged aircraft ends at 0 and not
  // far below. SetUp refills the weapon records, so the value does not reach the next test.
  gClassTables.weapons[2].Strength = 30000;
  fresh->ApplyDamage(*Damage(fresh, nullptr, DamageKind::MissileDamage, 0, 1.0f, TypeOf(missileWeapon)));
  EXPECT_EQ(fresh->StrengthRatio(), 0.0f);
  EXPECT_EQ(fresh->DeathTimer(), 0.0f);
}

// The collision would otherwise take half of the points. The flag protects the strength alone: the
// shake of 2 and the single sound are those of an ordinary collision.
TEST_F(VehicleTest, AnInvulnerableVehicleKeepsItsStrengthButShakesAndSounds) {
  KindVehicle* v = NewVehicle(Kind::ground);
  v->SetEntityFlag(LocalFlag::invulnerable);
  v->ApplyDamage(*Damage(v, nullptr, DamageKind::CollisionDamage, 500, 0.0f));
  EXPECT_FLOAT_EQ(v->Strength(), 1000.0f);
  EXPECT_FLOAT_EQ(v->shakeMagnitude, 2.0f);
  EXPECT_EQ(gSoundLog.sounds.size(), 1u);
}

// Both vehicles belong to one unit with the fixed id 77 and country 3. The shooter itself is made
// with country 2, so the expected side of 3 shows that the side is taken from the unit, while the
// pilot ids are the slots set here.
TEST_F(VehicleTest, TheLethalHitKeepsADeathMessageNamingTheShooter) {
  TestUnit* unit = NewUnit();
  KindVehicle* v = NewVehicle(Kind::aircraft);
  v->SetCampaignObject(unit);
  v->SetPilotSlot(2);
  KindVehicle* shooter = NewVehicle(Kind::aircraft, 2);
  shooter->SetCampaignObject(unit);
  shooter->SetPilotSlot(1);
  // 1000 - 999 leaves one point, so there is no death message yet. The next 5 points bring the
  // aircraft to -4, and -4 / 1000 is the dead value of -0.004 checked below.
  v->ApplyDamage(*Damage(v, shooter, DamageKind::CollisionDamage, 999, 0.0f));
  EXPECT_EQ(v->deathMessage, nullptr);
  v->ApplyDamage(*Damage(v, shooter, DamageKind::CollisionDamage, 5, 0.0f));
  ASSERT_NE(v->deathMessage, nullptr);
  EXPECT_EQ(v->DeathTimer(), 0.0f);
  EXPECT_GE(v->deathVariant, 0);
  EXPECT_LE(v->deathVariant, 7);
  const DeathMsg& death = *v->deathMessage;
  EXPECT_EQ(death.damageType, DamageKind::CollisionDamage);
  EXPECT_EQ(death.parties.dEntityID, v->Id());
  EXPECT_EQ(death.parties.dCampID, 77);
  EXPECT_EQ(death.parties.dPilotID, 2);
  EXPECT_EQ(death.parties.dIndex, v->Type());
  EXPECT_EQ(death.parties.fEntityID, shooter->Id());
  EXPECT_EQ(death.parties.fCampID, 77);
  EXPECT_EQ(death.parties.fSide, 3);
  EXPECT_EQ(death.parties.fPilotID, 1);
  // The damage message named weapon type 0, and the death message reports that absence as 0xFFFF
  // with a null weapon id.
  EXPECT_EQ(death.parties.fWeaponID, 0xFFFF);
  EXPECT_EQ(death.parties.fWeaponUID, vuNullId);
  EXPECT_FLOAT_EQ(death.deadValue, -0.004f);
  // A further hit changes nothing of the death.
  const int variant = v->deathVariant;
  v->ApplyDamage(*Damage(v, shooter, DamageKind::CollisionDamage, 5, 0.0f));
  EXPECT_EQ(v->deathVariant, variant);
  // A vehicle of another machine keeps no death message.
  KindVehicle* remote = NewVehicle(Kind::ground);
  remote->SetCampaignObject(unit);
  // The owner has to change before the hit, as ownership decides whether a death message is kept.
  // The unit is set as well, so that its absence cannot be the reason for the null pointer.
  remote->SetOwnerIdQuietly(VuSessionId(kRemote));
  remote->ApplyDamage(*Damage(remote, shooter, DamageKind::FODDamage, 0, 0.0f));
  EXPECT_EQ(remote->deathMessage, nullptr);
  EXPECT_FLOAT_EQ(remote->StrengthRatio(), -1.0f);  // a ground vehicle
}

TEST_F(VehicleTest, ALethalHitOnTheGroundExplodesAtTheNextStep) {
  TestUnit* unit = NewUnit();
  KindVehicle* v = NewVehicle(Kind::ground);
  v->SetCampaignObject(unit);
  Place(v, 0.0, 0.0, 0.0);
  v->SetFlagNoDirty(SimFlag::onGround);
  v->ApplyDamage(*Damage(v, nullptr, DamageKind::FODDamage, 0, 0.0f));
  ASSERT_NE(v->deathMessage, nullptr);
  // Counted after the hit, so that the one further message belongs to the step itself. ApplyDamage
  // only stores the death message; the explosion and the clearing of the pointer happen in Exec.
  const uint32_t sent = SentMessages();
  Frames(v, 1);
  EXPECT_TRUE(v->IsExploding());
  EXPECT_EQ(v->deathMessage, nullptr);
  EXPECT_EQ(SentMessages(), sent + 1);
}

TEST_F(VehicleTest, AnAirborneVehicleAtZeroBurnsForTwentySecondsThenExplodes) {
  for (const float detail : {1.0f, 0.3f}) {
    // The effectsDetail hook reads this member at each call, so the new value applies without
    // installing the hooks again.
    detail_ = detail;
    gSoundLog = SoundLog{};
    KindVehicle* v = NewVehicle(Kind::aircraft);
    Place(v, 0.0, 0.0, -10000.0, 0, 0, 0, 400.0f);
    // With a random factor of 0 the hit takes exactly 1000 points and lands on zero, the state
    // from which the burning starts.
    v->ApplyDamage(*Damage(v, nullptr, DamageKind::CollisionDamage, 1000, 0.0f));
    ASSERT_FLOAT_EQ(v->StrengthRatio(), 0.0f);
    v->shakeMagnitude = 0.0f;  // no puffs of the shake
    int frames = 0;
    // The limit of 1000 frames, 50 s of sim time, ends the loop if the vehicle never explodes. A
    // frame costs 0.05 s * 5 % = 0.25 %, hence about 400 frames.
    while (!v->IsExploding() && frames < 1000) {
      Frames(v, 1);
      ++frames;
    }
    // 20 s of 5 % a second in 50 ms frames.
    EXPECT_NEAR(frames, 400, 1) << detail;
    if (detail >= 0.5f) {
      EXPECT_FALSE(gSoundLog.effects.empty());
    } else {
      EXPECT_TRUE(gSoundLog.effects.empty()) << "no dying effects below half detail";
    }
  }
}

// Twenty frames are one second, so 2.0 falls to 1.5. The next 100 frames could take 2.5 more, but
// the shake stops at 0 and does not turn negative. All 120 frames together give the life timer of
// 6 s.
TEST_F(VehicleTest, TheShakeDecaysByHalfASecondPerSecond) {
  KindVehicle* v = NewVehicle(Kind::ground);
  v->shakeMagnitude = 2.0f;
  Frames(v, 20);
  EXPECT_NEAR(v->shakeMagnitude, 1.5f, 1e-4f);
  Frames(v, 100);
  EXPECT_FLOAT_EQ(v->shakeMagnitude, 0.0f);
  EXPECT_NEAR(v->LifeTimer(), 6.0f, 1e-3f);
}

TEST_F(VehicleTest, TheExplosionDamagesItsNeighboursByDistance) {
  KindVehicle* dying = NewVehicle(Kind::aircraft);
  Place(dying, 0.0, 0.0, -5000.0);
  KindVehicle* close = NewVehicle(Kind::aircraft, 2);
  Place(close, 150.0, 0.0, -5000.0);
  KindVehicle* far = NewVehicle(Kind::aircraft, 2);
  Place(far, 301.0, 0.0, -5000.0);
  KindVehicle* dead = NewVehicle(Kind::aircraft, 2);
  Place(dead, 10.0, 0.0, -5000.0);
  // Already below zero, so although it is the nearest it must get no message. With the far one out
  // of reach and the dying one not hitting itself, exactly one message remains, for the vehicle at
  // 150.
  dead->SetStrength(-1.0f, 1000.0f);
  for (KindVehicle* v : {dying, close, far, dead}) SimDriver.AddMover(v);
  const uint32_t sent = SentMessages();
  // The 3/4 used below is 1 - (150 / 300)^2. Of the 120 points 67.5 arrive, the modifier halves
  // them to 33.75, and 1.25 makes 42.1875, so 957.8125 points remain.
  dying->SendBlastDamage();
  EXPECT_EQ(SentMessages(), sent + 1);
  // The blast travels as a message, so the strengths are read only after the queue has been
  // processed.
  Dispatch();
  // (3/4)^2 x 120 against 50 % high explosive, with a random factor of 1.
  EXPECT_NEAR(close->Strength(), 1000.0f - 0.5625f * 120.0f * 0.5f * 1.25f, 1e-2f);
  EXPECT_FLOAT_EQ(far->Strength(), 1000.0f);
  EXPECT_EQ(close->LastShooterId(), dying->Id());
}

TEST_F(VehicleTest, TracerTrackMessagesAreRateLimitedPerTarget) {
  KindVehicle* gunner = NewVehicle(Kind::ground);
  KindVehicle* target = NewVehicle(Kind::aircraft, 2);
  // Another machine has to own the target, or no track message would go out at all, as the local
  // target further down shows.
  target->SetOwnerIdQuietly(VuSessionId(kRemote));
  auto* entry = new SimTargetEntry(target);
  // The entry is reference counted; this call is paired with the Release at the end of the test.
  entry->Reference();
  const uint32_t sent = SentMessages();
  gunner->SendTrackMessage(entry, SimVehicleClass::kTracerTrack);
  gunner->SendTrackMessage(entry, SimVehicleClass::kTracerTrack);
  EXPECT_EQ(SentMessages(), sent + 1);
  // Shells have their own time stamp.
  gunner->SendTrackMessage(entry, SimVehicleClass::kShellTrack);
  EXPECT_EQ(SentMessages(), sent + 2);
  // Moving the clock by exactly the configured interval is enough, so the limit lets a message
  // through at equality.
  gSimElapsedMs += static_cast<uint32_t>(g_nGroundGunFireMsgRate);
  gunner->SendTrackMessage(entry, SimVehicleClass::kTracerTrack);
  EXPECT_EQ(SentMessages(), sent + 3);
  // No message about a target of this machine, nor without a target.
  KindVehicle* local = NewVehicle(Kind::aircraft, 2);
  auto* localEntry = new SimTargetEntry(local);
  localEntry->Reference();
  gunner->SendTrackMessage(localEntry, SimVehicleClass::kTracerTrack);
  gunner->SendTrackMessage(nullptr, SimVehicleClass::kTracerTrack);
  EXPECT_EQ(SentMessages(), sent + 3);
  localEntry->Release();
  entry->Release();
}

// A vehicle with a fire control computer, stores and sensors of the test's making.
class SoiVehicle : public KindVehicle {
 public:
  explicit SoiVehicle(uint16_t type) : KindVehicle(type, Kind::aircraft), fcc(this, 0), stores(this) {}
  // The getter is const but hands out a modifiable pointer, hence the cast. It points at a member,
  // so the vehicle keeps the ownership.
  SimFireControl* GetFCC() const override { return const_cast<SimFireControl*>(&fcc); }
  SimStores* GetSMS() const override { return const_cast<Stores*>(&stores); }
  class Stores : public SimStores {
   public:
    using SimStores::SimStores;
    // Returns what the test has set and does not own it; null, the default, stands for no seeker.
    SimSensor* CurrentSeeker() const override { return seeker; }
    SimSensor* seeker = nullptr;
  };
  SimFireControl fcc;
  Stores stores;
};

TEST_F(VehicleTest, TheSensorOfInterestMarksOneSensorAtATime) {
  auto* v = new SoiVehicle(TypeOf(fighter));
  ASSERT_EQ(vuDatabase->SilentInsert(v), 1);
  v->SetSensorSlots(2);
  auto radar = std::make_unique<TestSensor>(SimSensor::kRadar);
  auto pod = std::make_unique<TestSensor>(SimSensor::kTargetingPod);
  // The raw pointers are taken before the moves below, since a moved-from unique_ptr is null. The
  // vehicle holds the sensors from then on.
  TestSensor* radarSensor = radar.get();
  TestSensor* podSensor = pod.get();
  podSensor->laserPod = true;
  v->SetSensor(0, std::move(radar));
  v->SetSensor(1, std::move(pod));
  TestSensor seeker(SimSensor::kRadarHoming);
  // The seeker occupies no sensor slot; the vehicle reaches it through its stores.
  v->stores.seeker = &seeker;
  SimDriver.SetPlayerEntity(v);
  v->SetSOI(SimVehicleClass::kRadarSOI);
  EXPECT_EQ(radarSensor->flags, SimSensor::kSOI);
  EXPECT_EQ(seeker.flags, 0u);
  // Down from the radar: the unmarked seeker and pod.
  v->StepSOI(SimVehicleClass::kSOIDown);
  EXPECT_EQ(v->sensorOfInterest, SimVehicleClass::kWeaponSOI);
  EXPECT_EQ(radarSensor->flags, 0u);
  EXPECT_EQ(seeker.flags, SimSensor::kSOI);
  EXPECT_EQ(podSensor->flags, SimSensor::kSOI);
  // Down again, both marked: back to the radar.
  v->StepSOI(SimVehicleClass::kSOIDown);
  EXPECT_EQ(v->sensorOfInterest, SimVehicleClass::kRadarSOI);
  // The computer's display shown: it becomes the sensor of interest, its cursors zeroed.
  v->fcc.displayShown = true;
  v->fcc.cursorX = 3.0f;
  // The same step down from the radar led to the weapon before; displayShown alone changes the
  // route to the computer.
  v->StepSOI(SimVehicleClass::kSOIDown);
  EXPECT_EQ(v->sensorOfInterest, SimVehicleClass::kFccSOI);
  EXPECT_TRUE(v->fcc.isSOI);
  EXPECT_FLOAT_EQ(v->fcc.cursorX, 0.0f);
  // Up in a bombing sub mode goes to the HUD, which clears the computer's flags.
  v->fcc.SetSubMode(SimFireControl::kCCRP);
  v->StepSOI(SimVehicleClass::kSOIUp);
  EXPECT_EQ(v->sensorOfInterest, SimVehicleClass::kHudSOI);
  EXPECT_FALSE(v->fcc.isSOI);
  EXPECT_FALSE(v->fcc.displayShown);
  // The combined value is 0 only if none of the three sensors has a flag left.
  EXPECT_EQ(radarSensor->flags | seeker.flags | podSensor->flags, 0u);
  // A wrong direction changes nothing.
  v->StepSOI(7);
  EXPECT_EQ(v->sensorOfInterest, SimVehicleClass::kHudSOI);
  // The driver is global, so the player entity is cleared for the tests that follow.
  SimDriver.SetPlayerEntity(nullptr);
}

TEST_F(VehicleTest, AVehicleBuildsTheSensorsItsClassLists) {
  // The fighter's class lists a warning receiver and an eye and has a radar type: three slots.
  SetNotBuiltYetTrace(true);
  // Drains what was traced earlier, so that the counts of exactly one below come from this
  // vehicle.
  TakeNotBuiltYetTrace();
  KindVehicle* v = NewVehicle(Kind::ground);
  SimInitData data;
  v->Init(&data);
  EXPECT_EQ(v->SensorCount(), 3);
  const std::vector<std::string> trace = TakeNotBuiltYetTrace();
  for (const char* kind : {"RwrClass", "VisualClass", "FireControlRadarClass"}) {
    EXPECT_EQ(std::count(trace.begin(), trace.end(), kind), 1) << kind;
  }
}

// Number 0 is no waypoint, 1 is the head of the list, and a number past the end gives null, as 3
// does with two linked waypoints.
TEST_F(VehicleTest, WaypointsAreCountedFromOne) {
  KindVehicle* v = NewVehicle(Kind::ground);
  auto* first = new WayPointClass;
  auto* second = new WayPointClass;
  first->SetNextWP(second);
  v->SetWaypoints(first);
  EXPECT_EQ(v->GetWaypoint(0), nullptr);
  EXPECT_EQ(v->GetWaypoint(1), first);
  EXPECT_EQ(v->GetWaypoint(2), second);
  EXPECT_EQ(v->GetWaypoint(3), nullptr);
}

}  // namespace
}  // namespace simtest

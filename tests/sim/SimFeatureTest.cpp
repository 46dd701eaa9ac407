// Ground features: strength from the class data, damage by kind with the damaged and destroyed
// states, bridge spans that bring their neighbours down, waking on the terrain with lights and
// runway numbers, and the debris damage of the nearest vehicle.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "SimCoreFixture.h"
#include "campaign/Campaign.h"
#include "campaign/entities/CampBase.h"
#include "campaign/entities/CampaignLists.h"
#include "sim/core/base/SimInitData.h"
#include "sim/core/objects/SimFeature.h"
#include "vortlib/classtable/ClassData.h"
#include "vu/core/VuLinkedList.h"

namespace simtest {
namespace {

// What the features asked of the display and the network.
struct FeatureLog {
  // Entries stay in call order, so `back()` is the latest request and `clear()` separates one step
  // of a test from the next.
  std::vector<FeatureEffect> effects;
  std::vector<int> textureSets;
  std::vector<FeatureDeath> deaths;
  // The target's id with a copy of the damage sent to it.
  std::vector<std::pair<VU_ID, SimDamage>> damages;
  std::vector<std::pair<int, int>> statuses;
  int rebuilds = 0, timedIn = 0, timedOut = 0;
} gFeatures;

// The lambdas capture nothing and write to the global `gFeatures`, so the returned hooks can be
// copied and outlive this call. The fixed answers below are the source of numbers the tests
// expect, such as three lights or a range of 2000 for radar type 2.
SimFeatureHooks RecordingFeatureHooks() {
  SimFeatureHooks hooks;
  hooks.addEffect = [](const FeatureEffect& effect) { gFeatures.effects.push_back(effect); };
  hooks.addTimed = [](SimBaseClass*) { ++gFeatures.timedIn; };
  hooks.removeTimed = [](SimBaseClass*) { ++gFeatures.timedOut; };
  hooks.rebuildVisual = [](SimBaseClass*) { ++gFeatures.rebuilds; };
  hooks.setTextureSet = [](SimBaseClass*, int set) { gFeatures.textureSets.push_back(set); };
  hooks.resetDynamicParts = [](SimBaseClass*) {};
  hooks.lightCount = [](SimBaseClass*) { return 3; };
  // The box runs 50 ft either way in x and 30 ft in y, and from 40 ft up down to the ground, since
  // z is negative upwards. The collapse test derives its effect offset from the 50.
  hooks.boundingBox = [](SimBaseClass*, float box[6]) {
    const float b[6] = {-50, -30, -40, 50, 30, 0};
    std::copy(b, b + 6, box);
    return true;
  };
  hooks.removeDrawable = [](SimDrawable*) {};
  hooks.playSoundAt = [](int, float, float, float) {};
  // Adds the feature's index to 40, so that a test can tell which index was asked for: index 3
  // gives 43.
  hooks.objectiveTextureSet = [](VortanEntity*, int feature) { return 40 + feature; };
  hooks.radarRange = [](int type) { return 1000.0f * type; };
  hooks.recordStatus = [](SimBaseClass*, int from, int to) { gFeatures.statuses.emplace_back(from, to); };
  hooks.sendDeath = [](const FeatureDeath& death) { gFeatures.deaths.push_back(death); };
  // Only records. The damage is not passed on to the target, so a target keeps its strength
  // however often it is chosen; a test that needs it destroyed must call `ApplyDamage` itself.
  hooks.sendDamage = [](SimBaseClass* target, const SimDamage& damage) {
    gFeatures.damages.emplace_back(target->Id(), damage);
  };
  return hooks;
}

// The objective that holds the features as its components.
class FeatureOwner : public CampBaseClass {
 public:
  explicit FeatureOwner(uint16_t type) : CampBaseClass(type) {}
};

// Gives each test a fresh set of feature and weapon classes and one objective, `owner_`, whose
// component list receives what `Make` builds. The requests the features send out end up in
// `gFeatures`.
class SimFeatureTest : public SimCoreTest {
 protected:
  void SetUp() override {
    SimCoreTest::SetUp();
    gFeatures = FeatureLog{};
    SetSimFeatureHooks(RecordingFeatureHooks());
    // `AddFeature` and `AddWeapon` store the address of a vector element in the class table, so
    // these vectors must not reallocate. `SetUp` uses five of the eight feature places and four of
    // the eight weapon places; a test that adds classes beyond the eight needs a larger reserve.
    gClassTables.features.reserve(8);
    gClassTables.weapons.reserve(8);
    // A bunker: 100 hit points, bullets 10 %, missiles 50 %, bombs 100 %, collisions 40 %, no
    // modifier for proximity weapons.
    bunker_ = AddFeature({3, 2, 1, 1}, 100, 0, 0, {10, 50, 40, 100, 100, 100, 100, 100, 100, 0, 0});
    bridge_ = AddFeature({3, 2, 3, 1}, 200, 0x1000, 0, {10, 50, 100, 100, 100, 100, 100, 100, 100, 50, 0});
    hangar_ = AddFeature({3, 2, 2, 1}, 100, 0xC00, 2, {10, 50, 100, 100, 100, 100, 100, 100, 100, 50, 0});
    runway_ = AddFeature({3, 2, 30, 10}, 600, 0, 0, {});
    listed_ = AddFeature({3, 2, 11, 41}, 50, 0, 0, {});
    bomb_ = AddWeapon({1, 8, 5}, 100, SimDamageKind::bomb);
    cannon_ = AddWeapon({1, 8, 3}, 20, SimDamageKind::bullet);
    proximity_ = AddWeapon({1, 8, 7}, 60, SimDamageKind::proximity);
    // Kind 20 is one that the damage code refuses, which the test of bad kinds relies on.
    oddWeapon_ = AddWeapon({1, 8, 9}, 60, 20);
    owner_ = new FeatureOwner(TypeOf(gamelayer::objective));
    ASSERT_EQ(vuDatabase->SilentInsert(owner_), 1);
    // `Make` inserts into this list without checking for it, so it has to exist before the first
    // feature is made.
    owner_->SetComponentList(new VuLinkedList("features"));
  }
  // Empty hooks go in before the base class tears down, so whatever that does to the features is
  // no longer recorded in `gFeatures`.
  void TearDown() override {
    SetSimFeatureHooks({});
    SimCoreTest::TearDown();
  }

  // Appends a class table entry and its feature data, ties them together through `dataPtr` and
  // returns the entity type of the new entry. `modifiers` fills `DamageMod` from index 0, the
  // index being the damage kind. A shorter list leaves the remaining kinds as the data starts out,
  // and a list must not be longer than the array.
  uint16_t AddFeature(std::initializer_list<uint8_t> key, int16_t hitPoints, uint16_t flags, int16_t radar,
                      std::initializer_list<uint8_t> modifiers) {
    // Taken before the `push_back`, so it is the position the new entry will have.
    const int index = static_cast<int>(gClassTables.entries.size());
    gClassTables.entries.push_back(gamelayer::MakeEntry(index, key));
    FeatureClassData& data = gClassTables.features.emplace_back();
    data.HitPoints = hitPoints;
    data.Flags = flags;
    data.RadarType = radar;
    int k = 0;
    for (uint8_t m : modifiers) data.DamageMod[k++] = m;
    gClassTables.entries.back().dataType = ClassDataKind::feature;
    gClassTables.entries.back().dataPtr = &data;
    return TypeOf(index);
  }
  // Works as `AddFeature` does, for a weapon. `kind` is stored unchecked, which lets a test add a
  // weapon with a damage kind that does not exist.
  uint16_t AddWeapon(std::initializer_list<uint8_t> key, int16_t strength, int32_t kind) {
    const int index = static_cast<int>(gClassTables.entries.size());
    gClassTables.entries.push_back(gamelayer::MakeEntry(index, key));
    WeaponClassData& data = gClassTables.weapons.emplace_back();
    data.Strength = strength;
    data.DamageType = kind;
    gClassTables.entries.back().dataType = ClassDataKind::weapon;
    gClassTables.entries.back().dataPtr = &data;
    return TypeOf(index);
  }
  // A feature of the objective at its index, with its neighbour flags, in the database.
  SimFeatureClass* Make(uint16_t type, int index = 0, uint32_t neighbours = 0, float heading = 0.0f, int creation = 0) {
    // The init data is complete before `Init` reads it; the feature then goes into the database
    // and last into the objective's list. A test that makes several features gives each its own
    // index, since the index is also the slot.
    auto* feature = new SimFeatureClass(type);
    SimInitData data;
    data.objective = owner_;
    data.slot = index;
    // Bit 0x1 joins the feature to the previous index and bit 0x2 to the next one, as the bridge
    // test uses them.
    data.featureValue = static_cast<int32_t>(neighbours);
    data.heading = heading;
    // Features stand 100 ft apart along x: index 0 at 1000, index 3 at 1300.
    data.x = 1000.0f + 100.0f * index;
    data.y = 2000.0f;
    data.creationFlags = creation;
    feature->Init(&data);
    EXPECT_EQ(vuDatabase->SilentInsert(feature), 1);
    owner_->GetComponentList()->Insert(feature);
    return feature;
  }
  // With a weapon type given, the points come from the weapon's class data, so `strength` can stay
  // 0: `bomb_` takes 100 from the bunker. Without one, `strength` is what counts. The shooter is
  // the same for every hit, so tests can compare against 77:5.
  static SimDamage Hit(uint32_t kind, uint16_t weapon = 0, float strength = 0.0f, float multiplier = 0.0f) {
    SimDamage damage;
    damage.kind = kind;
    damage.weaponType = weapon;
    damage.strength = strength;
    damage.multiplier = multiplier;
    damage.shooterId = VU_ID{77, 5};
    return damage;
  }

  uint16_t bunker_ = 0, bridge_ = 0, hangar_ = 0, runway_ = 0, listed_ = 0;
  uint16_t bomb_ = 0, cannon_ = 0, proximity_ = 0, oddWeapon_ = 0;
  FeatureOwner* owner_ = nullptr;
};

// The radar range checks the whole path: the hangar's class has radar type 2, and the hook answers
// 1000 x 2 = 2000.
TEST_F(SimFeatureTest, AFeatureStartsWholeWithItsClassesStrengthOnTheGround) {
  SimFeatureClass* bunker = Make(bunker_);
  EXPECT_FLOAT_EQ(bunker->Strength(), 100.0f);
  EXPECT_FLOAT_EQ(bunker->MaxStrength(), 100.0f);
  EXPECT_FLOAT_EQ(bunker->StrengthRatio(), 1.0f);
  EXPECT_TRUE(bunker->IsStatic());
  EXPECT_TRUE(bunker->OnGround());
  EXPECT_EQ(bunker->GetCampaignObject(), owner_);
  EXPECT_EQ(bunker->FeatureStatus(), SimFeatureClass::kIntact);
  // A feature with a radar takes its radar data's range.
  EXPECT_FLOAT_EQ(Make(hangar_, 1)->GetRdrRange(), 2000.0f);
}

TEST_F(SimFeatureTest, DamageCountsByKindAndTheFeatureIsDamagedAndDestroyedInTurn) {
  struct Case {
    const char* name;
    SimDamage hit;
    float strength;
    int status;
  };
  // All start from 100 points. The cannon's 20 at 10 % takes 2 and leaves 98. The collision of 30
  // counts in full, while the proximity hit of 50 without its weapon counts at 40 % and takes 20.
  // With the multiplier 2, 10 points become 15. The limit of the damaged state includes 75: that
  // is damaged, 80 is still intact.
  const Case cases[] = {
      {"a bomb at 100 %", Hit(SimDamageKind::bomb, bomb_), 0.0f, SimFeatureClass::kDestroyed},
      {"a cannon's bullets at 10 %", Hit(SimDamageKind::bullet, cannon_), 98.0f, SimFeatureClass::kIntact},
      {"a collision of 30", Hit(SimDamageKind::collision, 0, 30.0f), 70.0f, SimFeatureClass::kDamaged},
      {"exactly 75 % left", Hit(SimDamageKind::debris, 0, 25.0f), 75.0f, SimFeatureClass::kDamaged},
      {"the multiplier 2 counts 1.5 times", Hit(SimDamageKind::collision, 0, 10.0f, 2.0f), 85.0f,
       SimFeatureClass::kIntact},
      {"FOD destroys whatever the strength", Hit(SimDamageKind::fod), -0.0f, SimFeatureClass::kDestroyed},
      // Proximity by the weapon's own kind (the bunker has no modifier for it) or, without the
      // weapon flag, by the collision modifier.
      {"a proximity weapon named", [&] {
         SimDamage d = Hit(SimDamageKind::proximity, proximity_, 50.0f);
         d.weaponFlag = true;
         return d;
       }(), 100.0f, SimFeatureClass::kIntact},
      {"a proximity hit without its weapon", Hit(SimDamageKind::proximity, 0, 50.0f), 80.0f, SimFeatureClass::kIntact},
      {"other damage", Hit(SimDamageKind::other, 0, 50.0f), 100.0f, SimFeatureClass::kIntact},
  };
  int index = 0;
  for (const Case& c : cases) {
    // A new bunker for each case, so that no damage carries over, each in a slot of its own from
    // 10 upwards.
    SimFeatureClass* bunker = Make(bunker_, 10 + index++);
    bunker->ApplyDamage(c.hit);
    EXPECT_FLOAT_EQ(bunker->Strength(), c.strength) << c.name;
    EXPECT_EQ(bunker->FeatureStatus(), c.status) << c.name;
    // The shooter is noted even when the hit takes nothing, as with the damage of kind other.
    EXPECT_EQ(bunker->LastShooterId(), (VU_ID{77, 5})) << c.name;
  }
}

TEST_F(SimFeatureTest, AClassWithoutHitPointsFallsToItsFirstHit) {
  // This is the sixth feature class, still within the places reserved in `SetUp`.
  SimFeatureClass* shed = Make(AddFeature({3, 2, 7, 1}, 0, 0, 0, {100, 100, 100, 100, 100, 100, 100, 100, 100, 0, 0}));
  // With no hit points to divide by, the ratio must still read 1 while the feature stands and 0
  // once it has fallen.
  EXPECT_FLOAT_EQ(shed->StrengthRatio(), 1.0f);
  shed->ApplyDamage(Hit(SimDamageKind::collision, 0, 5.0f));
  EXPECT_EQ(shed->FeatureStatus(), SimFeatureClass::kDestroyed);
  EXPECT_FLOAT_EQ(shed->StrengthRatio(), 0.0f);  // a number, not a division by zero
}

TEST_F(SimFeatureTest, BadKindsAreRefusedAndADestroyedFeatureOnlyChangesItsLook) {
  const LogCapture log("weapon");
  TheLogFile.Configure("weapon trace");
  SimFeatureClass* bunker = Make(bunker_);
  bunker->ApplyDamage(Hit(99, 0, 50.0f));
  bunker->ApplyDamage(Hit(SimDamageKind::bomb, oddWeapon_));
  EXPECT_FLOAT_EQ(bunker->Strength(), 100.0f);
  // The shooter's id is logged in hexadecimal: 77 is 4d.
  EXPECT_EQ(log.Count("a damage message of kind 99 from 0000004d:00000005 refused"), 1) << log.Text();
  EXPECT_EQ(log.Count("a weapon of damage kind 20 refused"), 1);
  // A bomb whose damage kind has no modifier logs its start only (as the refused weapon did).
  gClassTables.features[0].DamageMod[SimDamageKind::bomb] = 0;
  // `features[0]` is the bunker's class, the first one `SetUp` adds, and its bomb modifier is 0
  // for this hit. The start line is therefore counted twice, once for the refused weapon and once
  // here, and no line says that a hit took points.
  bunker->ApplyDamage(Hit(SimDamageKind::bomb, bomb_));
  EXPECT_EQ(log.Count("Feature::Applydamage start with type BombDamage hitpoints 0"), 2);
  EXPECT_EQ(log.Count("took"), 0);
  gClassTables.features[0].DamageMod[SimDamageKind::bomb] = 100;

  bunker->ApplyDamage(Hit(SimDamageKind::fod));
  ASSERT_EQ(bunker->FeatureStatus(), SimFeatureClass::kDestroyed);
  ASSERT_EQ(gFeatures.deaths.size(), 1u);
  EXPECT_EQ(gFeatures.deaths[0].featureId, bunker->Id());
  EXPECT_EQ(gFeatures.deaths[0].damageKind, SimDamageKind::fod);
  EXPECT_EQ(gFeatures.deaths[0].shot.shooterId, (VU_ID{77, 5}));
  EXPECT_EQ(gFeatures.deaths[0].objectiveCampId, owner_->GetCampID());
  // The status goes from 0 to 3 in one step: a whole feature can be destroyed without passing
  // through the damaged state.
  EXPECT_EQ(gFeatures.statuses.back(), (std::pair{0, 3}));
  // A further hit on the destroyed bunker must neither lower its strength nor send a second death,
  // which would report the same loss twice.
  const float strength = bunker->Strength();
  bunker->ApplyDamage(Hit(SimDamageKind::fod));
  EXPECT_FLOAT_EQ(bunker->Strength(), strength);
  EXPECT_EQ(gFeatures.deaths.size(), 1u);
}

TEST_F(SimFeatureTest, ABombOnABridgeSpanBringsDownTheSpansItIsJoinedTo) {
  // Spans 0..4: each joined to both neighbours, span 0 only to the next, span 3 only to the
  // previous, span 4 to none.
  SimFeatureClass* spans[5] = {Make(bridge_, 0, 0x2), Make(bridge_, 1, 0x3), Make(bridge_, 2, 0x3),
                               Make(bridge_, 3, 0x1), Make(bridge_, 4, 0x0)};
  // The multiplier is not a plain factor: 4 doubles the bomb's 100, which just reaches the
  // bridge's 200 points. Span 2 then brings down 1 and 3, and span 1 brings down 0. Span 3 has no
  // bit for the next index, so the chain stops before span 4.
  spans[2]->ApplyDamage(Hit(SimDamageKind::bomb, bomb_, 0.0f, 4.0f));  // 100 x 2 = 200: destroyed
  for (int i = 0; i < 4; ++i) EXPECT_EQ(spans[i]->FeatureStatus(), SimFeatureClass::kDestroyed) << i;
  EXPECT_EQ(spans[4]->FeatureStatus(), SimFeatureClass::kIntact);
  // Spans 1 and 2 name each other as neighbours, so four deaths for four spans also show that none
  // falls twice.
  EXPECT_EQ(gFeatures.deaths.size(), 4u);
  for (const FeatureDeath& death : gFeatures.deaths) {
    // Only the span that was hit reports the bomb. The others fall to FOD damage, which destroys
    // whatever strength is left.
    EXPECT_EQ(death.damageKind, death.featureId == spans[2]->Id() ? SimDamageKind::bomb : SimDamageKind::fod);
  }
}

TEST_F(SimFeatureTest, RunwaysTakeTheirNumbersByHeadingAndListedFeaturesTheirObjectivesSet) {
  struct Case {
    float degrees;
    int set;
  };
  // -90 and 270 are the same heading and must give the same set. Close headings need not give
  // adjacent sets: 350 gives 16, 0 gives 17 and 5 gives 20.
  for (const Case& c : {Case{0, 17}, Case{180, 37}, Case{90, 27}, Case{270, 7}, Case{350, 16}, Case{5, 20},
                        Case{-90, 7}, Case{120, 29}}) {
    // The cases are in degrees, while the function takes radians.
    EXPECT_EQ(SimFeatureClass::RunwayTextureSet(c.degrees * 3.14159265f / 180.0f), c.set) << c.degrees;
  }
  // Set before `Wake`, which is when the feature takes its height from the terrain.
  gHookLog.ground = -25.0f;
  SimFeatureClass* runway = Make(runway_, 0, 0, 0.0f, SimFeatureClass::kHasLights | SimFeatureClass::kTimedDrawable);
  runway->Wake();
  EXPECT_TRUE(runway->IsAwake());
  EXPECT_DOUBLE_EQ(runway->ZPos(), -25.0);  // on the terrain
  ASSERT_EQ(gFeatures.textureSets.size(), 1u);
  // The runway was made with heading 0, the first case of the table above.
  EXPECT_EQ(gFeatures.textureSets[0], 17);
  EXPECT_EQ(gFeatures.effects.size(), 3u);  // a light effect per light
  EXPECT_EQ(gFeatures.effects[2].kind, 100);
  EXPECT_EQ(gFeatures.effects[2].index, 2);
  EXPECT_EQ(gFeatures.timedIn, 1);
  EXPECT_NE(SimDriver.SimDfeature->Find(runway->Id()), nullptr);
  // Sleeping has to undo what waking did: the timed drawable is removed once for the one time it
  // was added, and the feature leaves the driver's list.
  runway->Sleep();
  EXPECT_FALSE(runway->IsAwake());
  EXPECT_EQ(gFeatures.timedOut, 1);
  EXPECT_EQ(SimDriver.SimDfeature->Find(runway->Id()), nullptr);
  // Index 3 reaches the objective's texture hook, which answers 40 + 3 = 43.
  Make(listed_, 3)->Wake();
  EXPECT_EQ(gFeatures.textureSets.back(), 43);
}

TEST_F(SimFeatureTest, AnAwakeFeatureShowsItsDamageAndItsCollapse) {
  SimFeatureClass* hangar = Make(hangar_);
  hangar->Wake();
  gFeatures.effects.clear();
  // A collision of 40 leaves 60 of 100 points, below the 75 that already count as damaged; the
  // next one of 100 is more than what is left.
  hangar->ApplyDamage(Hit(SimDamageKind::collision, 0, 40.0f));
  EXPECT_EQ(hangar->FeatureStatus(), SimFeatureClass::kDamaged);
  EXPECT_GE(gFeatures.rebuilds, 1);
  EXPECT_EQ(gFeatures.textureSets.back(), 1);  // the damaged look
  // Emptied again so that the kinds collected below come from the collapse alone.
  gFeatures.effects.clear();
  hangar->ApplyDamage(Hit(SimDamageKind::collision, 0, 100.0f));
  EXPECT_EQ(hangar->FeatureStatus(), SimFeatureClass::kDestroyed);
  EXPECT_TRUE(hangar->IsSetFlag(SimFeatureClass::kCollapsed));
  // A burning large structure collapses (55) in a fireball (18) with fire and smoke columns.
  std::vector<int> kinds;
  for (const FeatureEffect& effect : gFeatures.effects) kinds.push_back(effect.kind);
  EXPECT_NE(std::find(kinds.begin(), kinds.end(), 55), kinds.end());
  EXPECT_NE(std::find(kinds.begin(), kinds.end(), 18), kinds.end());
  EXPECT_GE(std::count(kinds.begin(), kinds.end(), 104), 3);
  for (const FeatureEffect& effect : gFeatures.effects) {
    if (effect.kind == 55) {
      // The offset is 0.8 of the 50 ft the bounding box hook gives as the half length, so 40 ft.
      EXPECT_FLOAT_EQ(effect.dx, 0.8f * 50.0f);
    }
  }
}

TEST_F(SimFeatureTest, DebrisDamagesOnlyTheNearestVehicle) {
  // The theater size is global to the campaign, so it goes back to 0 at the end, after the lists
  // are disposed of.
  TheCampaign.TheaterSizeX = TheCampaign.TheaterSizeY = 64;
  InitCampaignLists();
  // A deaggregated unit at (10000, 10000) with three vehicles: 30 and 60 feet from the debris,
  // and a dead one nearest of all.
  auto* unit = new FeatureOwner(TypeOf(gamelayer::flight));
  unit->SetPosition(10000.0, 10000.0, 0.0);
  ASSERT_EQ(vuDatabase->SilentInsert(unit), 1);
  unit->SetComponentList(new VuLinkedList("vehicles"));
  TestMover* near = NewMover(kAircraftType);
  TestMover* far = NewMover(kAircraftType);
  TestMover* dead = NewMover(kAircraftType);
  near->SetPosition(10030.0, 10000.0, 0.0);
  far->SetPosition(10000.0, 10060.0, 0.0);
  // At 1 ft the dead vehicle would win any plain distance test, so choosing `near` proves that
  // dead ones are skipped.
  dead->SetPosition(10001.0, 10000.0, 0.0);
  dead->SetFlagNoDirty(SimFlag::dead);
  for (TestMover* vehicle : {near, far, dead}) unit->GetComponentList()->Insert(vehicle);
  // No campaign unit near: nothing.
  EXPECT_FALSE(DamageNearestVehicle(50000.0f, 50000.0f, 100.0f));
  EXPECT_TRUE(gFeatures.damages.empty());
  // One within the radius: it is damaged; two: the nearer only, and the answer says two.
  EXPECT_FALSE(DamageNearestVehicle(10000.0f, 10000.0f, 40.0f));
  // The result does not say whether something was hit: the radius of 40 damages `near` and still
  // answers false, because only one vehicle is in reach. The radius of 100 also holds `far` at 60
  // ft and answers true.
  EXPECT_TRUE(DamageNearestVehicle(10000.0f, 10000.0f, 100.0f));
  // One record from each of the last two calls, both for `near`.
  ASSERT_EQ(gFeatures.damages.size(), 2u);
  for (const auto& [target, damage] : gFeatures.damages) {
    EXPECT_EQ(target, near->Id());
    EXPECT_EQ(damage.kind, SimDamageKind::debris);
    EXPECT_FLOAT_EQ(damage.strength, 1.0f);
    EXPECT_FLOAT_EQ(damage.multiplier, 1.0f);
    // The damaged vehicle itself is entered as the shooter.
    EXPECT_EQ(damage.shooterId, near->Id());
  }
  DisposeCampaignLists();
  TheCampaign.TheaterSizeX = TheCampaign.TheaterSizeY = 0;
}

TEST_F(SimFeatureTest, SpreadingDamageFallsOnTheNearestStandingFeature) {
  TheCampaign.TheaterSizeX = TheCampaign.TheaterSizeY = 64;
  InitObjectiveProximityList();
  // An objective at (10000, 10000) whose features stand 20, 50 and 400 ft east of the point,
  // with a destroyed one nearest of all; and another objective's feature far off.
  auto* objective = new FeatureOwner(TypeOf(gamelayer::objective));
  objective->SetPosition(10000.0, 10000.0, 0.0);
  ASSERT_EQ(vuDatabase->SilentInsert(objective), 1);
  objective->SetComponentList(new VuLinkedList("features"));
  // `Make` puts the feature into the list of `owner_` and at its index position, so it is moved to
  // this objective's list and then placed by its distance east of the point.
  const auto place = [&](int index, double east) {
    SimFeatureClass* feature = Make(bunker_, index);
    owner_->GetComponentList()->Remove(feature);
    objective->GetComponentList()->Insert(feature);
    feature->SetPosition(10000.0 + east, 10000.0, 0.0);
    return feature;
  };
  SimFeatureClass* destroyed = place(0, 5.0);
  destroyed->ApplyDamage(Hit(SimDamageKind::fod));
  ASSERT_EQ(destroyed->FeatureStatus(), SimFeatureClass::kDestroyed);
  SimFeatureClass* near = place(1, 20.0);
  SimFeatureClass* middle = place(2, 50.0);
  // Within reach only of the radius of 1000, where it must lose to the nearer ones.
  place(3, 400.0);
  gFeatures.damages.clear();
  const float at[3] = {10000.0f, 10000.0f, -30.0f};
  struct Case {
    const char* name;
    float radius;
    bool found;
    VU_ID target;
  };
  const Case cases[] = {
      {"only the destroyed one in reach", 10.0f, false, {}},
      {"the nearest standing one", 100.0f, true, near->Id()},
      {"the nearest of three", 1000.0f, true, near->Id()},
  };
  for (const Case& c : cases) {
    gFeatures.damages.clear();
    EXPECT_EQ(DamageNearestFeature(at, c.radius), c.found) << c.name;
    // Has to stop the test on a mismatch, since `front()` below needs an entry; cases that find
    // nothing leave the loop body before it.
    ASSERT_EQ(gFeatures.damages.size(), c.found ? 1u : 0u) << c.name;
    if (!c.found) continue;
    const auto& [target, damage] = gFeatures.damages.front();
    EXPECT_EQ(target, c.target) << c.name;
    EXPECT_EQ(damage.kind, SimDamageKind::debris) << c.name;
    EXPECT_FLOAT_EQ(damage.strength, 1.0f) << c.name;
    EXPECT_EQ(damage.shooterId, c.target) << c.name;
  }
  // Once the nearest is down the next one takes the damage; nothing near another point.
  near->ApplyDamage(Hit(SimDamageKind::fod));
  gFeatures.damages.clear();
  EXPECT_TRUE(DamageNearestFeature(at, 100.0f));
  ASSERT_EQ(gFeatures.damages.size(), 1u);
  EXPECT_EQ(gFeatures.damages.front().first, middle->Id());
  // More than 42000 ft from the objective, far outside the radius of 1000.
  const float away[3] = {40000.0f, 40000.0f, 0.0f};
  EXPECT_FALSE(DamageNearestFeature(away, 1000.0f));
  DisposeObjectiveProximityList();
  TheCampaign.TheaterSizeX = TheCampaign.TheaterSizeY = 0;
}

}  // namespace
}  // namespace simtest

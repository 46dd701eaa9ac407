// The sample campaign's objectives woken into sim features as the program's start-up wires it:
// the bridge's two spans become the segments of one bridge, the airbase's features gather in its
// feature group (the runway and taxiway flat, the hangars standing), a destroyed hangar or span
// shows its rubble, a spreading fire damages the feature nearest to it, and each feature is drawn
// from its class's object detail level on.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <utility>
#include <string>
#include <vector>

#include "SampleCampaign.h"
#include "SampleEntities.h"
#include "TempFolder.h"
#include "app/PlayerOptions.h"
#include "campaign/Campaign.h"
#include "campaign/core/CampaignSimHooks.h"
#include "campaign/objectives/Objective.h"
#include "graphics/drawables/DrawableBridge.h"
#include "graphics/drawables/DrawableBridgeSegment.h"
#include "graphics/drawables/DrawableFeature.h"
#include "graphics/drawables/DrawableFeatureGroup.h"
#include "graphics/otw/DrawableList.h"
#include "graphics/otw/RViewPoint.h"
#include "graphics/terrain/TMap.h"
#include "resmgr/ResMgr.h"
#include "shell/SubsystemHooks.h"
#include "sim/cockpit/OTWDriver.h"
#include "sim/cockpit/SimObjectDrawables.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/objects/SimFeature.h"
#include "sim/core/objects/SimVehicle.h"
#include "sim/sfx/SfxClass.h"
#include "sim/weapons/Missile.h"
#include "sim/weapons/SMSBase.h"
#include "vortlib/messages/base/GameMessageCatalogue.h"
#include "vortlib/messages/base/VortanMessageFilter.h"
#include "vu/VuMainThread.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuIterator.h"
#include "vu/core/VuLinkedList.h"

namespace {

using sampleentities::FirstObjective;

// The sample's models (tools/mkdata/SampleGroundObjects.h): the hangar, the bridge deck and
// their rubble.
constexpr int kHangar = 311, kHangarRubble = 319, kDeck = 321, kSpanRubble = 329;

std::vector<SimFeatureClass*> FeaturesOf(ObjectiveClass* objective) {
  std::vector<SimFeatureClass*> features;
  if (objective->GetComponentList() == nullptr) return features;
  VuListIterator walk(objective->GetComponentList());
  for (VuEntity* entity = walk.GetFirst(); entity != nullptr; entity = walk.GetNext()) {
    if (auto* feature = dynamic_cast<SimFeatureClass*>(entity)) features.push_back(feature);
  }
  return features;
}

int ModelOf(const SimFeatureClass* feature) {
  const auto* model = dynamic_cast<const DrawableBSP*>(feature->Drawable());
  return model != nullptr ? model->GetID() : -1;
}

// The sample airbase deaggregated, and the feature of its hangar; null, with the failure said,
// when either is missing.
SimFeatureClass* DeaggregatedHangar() {
  ObjectiveClass* airbase = FirstObjective(ObjectiveType::airbase);
  if (airbase == nullptr || airbase->Deaggregate(nullptr) != 1) {
    ADD_FAILURE() << "the sample airbase does not deaggregate";
    return nullptr;
  }
  SimFeatureClass* hangar = nullptr;
  for (SimFeatureClass* feature : FeaturesOf(airbase)) {
    if (ModelOf(feature) == kHangar) hangar = feature;
  }
  if (hangar == nullptr) ADD_FAILURE() << "the airbase has no hangar";
  return hangar;
}

int Count(const DrawableList& list) {
  int n = 0;
  for (const DrawableObject* d = list.Head(); d != nullptr; d = d->Next()) ++n;
  return n;
}

SimDamage Demolition() {
  SimDamage damage;
  damage.kind = SimDamageKind::fod;
  return damage;
}

class SampleFeaturesStartupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterAllHooks();
    sample_ = std::make_unique<SampleCampaign>(CALIX_SAMPLE_DATA, save_.Path(), true);
    ASSERT_TRUE(sample_->Ready()) << sample_->Problem();
    session_.Make();
    ASSERT_EQ(vuDatabase->SilentInsert(vuLocalSessionEntity), 1);
    ResCreatePath(CALIX_SAMPLE_DATA, false);
    ResAddPath((std::string(CALIX_SAMPLE_DATA) + "\\sim").c_str(), true);
    folder_ = std::filesystem::current_path();
    std::filesystem::current_path(CALIX_SAMPLE_DATA);
    SimDriver.Init();
    ASSERT_EQ(TheCampaign.LoadScenarioData(GameType::campaign, "Save0"), 1);
    SimDriver.EnterSim();
  }
  void TearDown() override {
    VuDatabaseIterator walk;
    for (VuEntity* entity = walk.GetFirst(); entity != nullptr; entity = walk.GetNext()) {
      if (auto* object = dynamic_cast<SimBaseClass*>(entity); object != nullptr && object->IsAwake()) object->Sleep();
    }
    OTWDriver.RunDeferredListChanges();
    gSimActive = false;
    SimDriver.Exit();
    sample_.reset();
    std::filesystem::current_path(folder_);
  }

  std::filesystem::path folder_;
  TempFolder save_;
  CampaignMachineSession session_;
  std::unique_ptr<SampleCampaign> sample_;
};

TEST_F(SampleFeaturesStartupTest, TheBridgesSpansAreOneBridgeAndADestroyedSpanLiesInRubble) {
  ObjectiveClass* bridge = FirstObjective(ObjectiveType::bridge);
  ASSERT_NE(bridge, nullptr);
  ASSERT_EQ(bridge->Deaggregate(nullptr), 1);
  const std::vector<SimFeatureClass*> spans = FeaturesOf(bridge);
  ASSERT_EQ(spans.size(), 2u);
  for (SimFeatureClass* span : spans) ASSERT_TRUE(span->IsAwake());
  auto* whole = dynamic_cast<DrawableBridge*>(simdrawables::FeatureContainer(spans.front()));
  ASSERT_NE(whole, nullptr) << "the lead span holds the bridge";
  EXPECT_EQ(Count(whole->SegmentList()), 2);
  for (SimFeatureClass* span : spans) {
    auto* segment = dynamic_cast<DrawableBridgeSegment*>(span->Drawable());
    ASSERT_NE(segment, nullptr);
    EXPECT_EQ(segment->GetID(), kDeck);
  }

  spans.back()->ApplyDamage(Demolition());
  ASSERT_EQ(spans.back()->FeatureStatus(), SimFeatureClass::kDestroyed);
  EXPECT_EQ(ModelOf(spans.back()), kSpanRubble) << "the destroyed span's look";
  EXPECT_NE(dynamic_cast<DrawableBridgeSegment*>(spans.back()->Drawable()), nullptr) << "still a part of the bridge";
  EXPECT_EQ(Count(whole->SegmentList()), 2) << "its rubble took the span's place";
  EXPECT_EQ(ModelOf(spans.front()), kDeck);
}

TEST_F(SampleFeaturesStartupTest, TheAirbasesFeaturesStandInItsGroupAndADestroyedHangarShowsItsRubble) {
  ObjectiveClass* airbase = FirstObjective(ObjectiveType::airbase);
  ASSERT_NE(airbase, nullptr);
  ASSERT_EQ(airbase->Deaggregate(nullptr), 1);
  const std::vector<SimFeatureClass*> features = FeaturesOf(airbase);
  ASSERT_EQ(features.size(), 4u);
  auto* group = dynamic_cast<DrawableFeatureGroup*>(simdrawables::FeatureContainer(features.front()));
  ASSERT_NE(group, nullptr) << "the runway leads the airbase's group";
  EXPECT_EQ(Count(group->FlatList()), 2) << "the runway and the taxiway";
  EXPECT_EQ(Count(group->MemberList()), 2) << "the two hangars";
  SimFeatureClass* hangar = nullptr;
  for (SimFeatureClass* feature : features) {
    if (ModelOf(feature) == kHangar) hangar = feature;
  }
  ASSERT_NE(hangar, nullptr);

  // Damaged it keeps its model; destroyed it lies in rubble.
  SimDamage hit;
  hit.kind = SimDamageKind::collision;
  hit.strength = 0.3f * hangar->MaxStrength();
  hangar->ApplyDamage(hit);
  ASSERT_EQ(hangar->FeatureStatus(), SimFeatureClass::kDamaged);
  EXPECT_EQ(ModelOf(hangar), kHangar);
  hangar->ApplyDamage(Demolition());
  ASSERT_EQ(hangar->FeatureStatus(), SimFeatureClass::kDestroyed);
  EXPECT_EQ(ModelOf(hangar), kHangarRubble);
  OTWDriver.RunDeferredListChanges();  // the frame takes out the models the rubble replaced
  EXPECT_EQ(Count(group->MemberList()), 2) << "the rubble stands in the group in the hangar's place";
}

// The effect's damage goes out as a damage message, which the game's message pass hands to the
// feature.
TEST_F(SampleFeaturesStartupTest, ASpreadingFireDamagesTheNearestFeatureOnceASecondWhileOneIsInReach) {
  SimFeatureClass* hangar = DeaggregatedHangar();
  ASSERT_NE(hangar, nullptr);
  // The sim's messages, as the entity library's main thread takes them in the program.
  VortanMessageFilter simFamily(GameMessageFamily::sim, 0);
  VuThread simMessages(&simFamily, 1000);
  OTWDriver.simRunning = 1;
  const auto frame = [&](unsigned ms) {
    SetSfxClockForTest(ms);
    OTWDriver.ExecSfx();
    simMessages.Update();
  };
  const float at[3] = {static_cast<float>(hangar->XPos()) + 10.0f, static_cast<float>(hangar->YPos()),
                       static_cast<float>(hangar->ZPos())};
  const float reach[3] = {60.0f, 0.0f, 0.0f};
  SetSfxClockForTest(10000);
  QueueSfx(new SfxClass(18, at, reach, 1, 1.0f));
  frame(10000);
  const float whole = hangar->Strength();
  frame(11000);
  EXPECT_LT(hangar->Strength(), whole) << "the first emission damaged the hangar";
  EXPECT_EQ(OTWDriver.ActiveSfxCount(), 1u) << "a feature in reach keeps it going";
  const float once = hangar->Strength();
  frame(11500);
  EXPECT_FLOAT_EQ(hangar->Strength(), once) << "not before the next second";
  frame(12000);
  EXPECT_LT(hangar->Strength(), once);

  // Away from every feature the same effect emits once and ends.
  const float away[3] = {at[0] + 20000.0f, at[1] + 20000.0f, at[2]};
  QueueSfx(new SfxClass(18, away, reach, 1, 1.0f));
  frame(13000);
  frame(14000);
  frame(15000);
  EXPECT_EQ(OTWDriver.ActiveSfxCount(), 1u) << "only the one near the hangar";
  OTWDriver.ClearSfxLists();
  OTWDriver.simRunning = 0;
  ClearSfxClockForTest();
}

// A missile bursting low over the airbase damages the features within its blast radius, its
// height above the ground counted in; a burst as near to the side but higher up, or as low but
// farther off, leaves them whole.
TEST_F(SampleFeaturesStartupTest, AMissilesLowBurstDamagesTheFeaturesInItsReach) {
  constexpr int kSampleFighter = 117, kAim120 = 12;  // class index + 100; weapon record
  SimFeatureClass* hangar = DeaggregatedHangar();
  ASSERT_NE(hangar, nullptr);
  CampBaseClass* unit = sampleentities::AirUnit();
  ASSERT_NE(unit, nullptr);
  CampaignVehicleRecord record;
  record.unit = unit;
  record.entityType = kSampleFighter;
  record.country = unit->GetOwner();
  record.x = static_cast<float>(hangar->XPos()) + 6000.0f;
  record.y = static_cast<float>(hangar->YPos());
  record.z = -5000.0f;
  record.fuel = 3000;
  auto* launcher = dynamic_cast<SimVehicleClass*>(CreateCampaignVehicle(record));
  ASSERT_NE(launcher, nullptr);
  VortanMessageFilter simFamily(GameMessageFamily::sim, 0);
  VuThread simMessages(&simFamily, 1000);
  struct Case {
    const char* what;
    float aside, height;
    bool damages;
  };
  const Case cases[] = {{"5 ft aside, 5 ft up", 5.0f, 5.0f, true},
                        {"5 ft aside, 300 ft up", 5.0f, 300.0f, false},
                        {"300 ft aside, 5 ft up", 300.0f, 5.0f, false}};
  for (const Case& c : cases) {
    auto* missile = dynamic_cast<MissileClass*>(CreateMissile(launcher, kAim120, 0));
    ASSERT_NE(missile, nullptr) << c.what;
    ASSERT_EQ(vuDatabase->SilentInsert(missile), 1) << c.what;
    missile->Launch(nullptr);
    missile->x = static_cast<float>(hangar->XPos()) + c.aside;
    missile->y = static_cast<float>(hangar->YPos());
    missile->groundZ = static_cast<float>(hangar->ZPos());
    missile->z = missile->groundZ - c.height;
    missile->done = MissileClass::Missed;
    const float before = hangar->Strength();
    missile->Detonate();
    simMessages.Update();
    if (c.damages) {
      EXPECT_LT(hangar->Strength(), before) << c.what;
    } else {
      EXPECT_FLOAT_EQ(hangar->Strength(), before) << c.what;
    }
    vuDatabase->Remove(missile);
  }
  vuDatabase->Remove(launcher);
}

// The sample's feature classes carry the least object detail that draws them (calix-mkdata's
// featuredetail): a city's buildings 2, a depot's warehouses 3, a radar site's dish 1 (a target a
// player looks for is drawn at the default detail).
TEST_F(SampleFeaturesStartupTest, EachFeatureIsDrawnFromItsClasssDetailLevelOn) {
  constexpr int kDepot = 17;
  // The display's lists, which a viewpoint over the sample terrain holds.
  ASSERT_EQ(TheMap.Setup((std::string(CALIX_SAMPLE_DATA) + "/terrdata/korea/terrain").c_str()), 5);
  auto* view = new RViewPoint;
  view->Setup(8 * 3279.98f, 0, 4, 0.0f, false);
  view->Update(1000.0, 1000.0, -5000.0);
  OTWDriver.viewpoint = view;
  std::vector<ObjectiveClass*> objectives;
  // The features leave the lists before the viewpoint goes.
  struct Scene {
    std::vector<ObjectiveClass*>& objectives;
    float detail = gPlayerOptions.ObjectDetail;
    ~Scene() {
      for (ObjectiveClass* objective : objectives) objective->Reaggregate(nullptr);
      OTWDriver.RunDeferredListChanges();
      OTWDriver.DeleteViewpoint();
      TheMap.Cleanup();
      gPlayerOptions.ObjectDetail = detail;
    }
  } scene{objectives};
  gPlayerOptions.ObjectDetail = 2.0f;
  struct Case {
    int objective;
    int threshold;
  };
  const Case cases[] = {{ObjectiveType::city, 2}, {kDepot, 3}, {ObjectiveType::radarSite, 1}};
  std::vector<std::pair<SimFeatureClass*, int>> features;
  for (const Case& c : cases) {
    ObjectiveClass* objective = FirstObjective(c.objective);
    ASSERT_NE(objective, nullptr) << c.objective;
    objectives.push_back(objective);
    ASSERT_EQ(objective->Deaggregate(nullptr), 1);
    for (SimFeatureClass* feature : FeaturesOf(objective)) {
      ASSERT_NE(feature->Drawable(), nullptr);
      EXPECT_EQ(feature->DetailThreshold(), c.threshold) << c.objective;
      features.emplace_back(feature, c.threshold);
    }
  }
  ASSERT_GE(features.size(), 4u);
  const auto drawn = [](const SimFeatureClass* f) {
    const auto* drawable = dynamic_cast<const DrawableObject*>(f->Drawable());
    return drawable != nullptr && drawable->InDisplayList();
  };
  OTWDriver.RunDeferredListChanges();
  for (const auto& [feature, threshold] : features) EXPECT_EQ(drawn(feature), threshold <= 2) << threshold;

  OTWDriver.SetObjectDetail(4);
  OTWDriver.RunDeferredListChanges();
  for (const auto& [feature, threshold] : features) EXPECT_TRUE(drawn(feature)) << threshold;
  EXPECT_EQ(gPlayerOptions.ObjectDetail, 4.0f);

  OTWDriver.SetObjectDetail(3);
  OTWDriver.RunDeferredListChanges();
  for (const auto& [feature, threshold] : features) EXPECT_EQ(drawn(feature), threshold <= 3) << threshold;
}

}  // namespace

// Objectives' features: the status they give, damage and repair spreading along linked spans, the
// slow repair by time, detection ranges, and the damage report the other machines mirror.
#include <gtest/gtest.h>

#include <vector>

#include "LogCapture.h"
#include "ObjectiveWorld.h"
#include "app/ConfigVars.h"
#include "campaign/core/CampaignCore.h"
#include "campaign/files/CampAIInputs.h"
#include "campaign/objectives/ObjectiveDamageReport.h"
#include "platform/Rand.h"
#include "vortlib/classtable/ClassData.h"
#include "vortlib/classtable/ClassTable.h"
#include "vortlib/messages/CombatMessages.h"

namespace {

// An objective another machine owns.
class RemoteObjective : public ObjectiveClass {
 public:
  using ObjectiveClass::ObjectiveClass;
  using VuEntity::SetOwnerIdQuietly;
};

// Both are indexes into the class table, not ids. SetUp gives each entry the id index + 100, so
// the runway's id is kCampTestTypeEnd and the building's is one more.
constexpr int16_t kRunwayClass = kCampTestTypeEnd - 100;
constexpr int16_t kBuildingClass = kRunwayClass + 1;
constexpr CampaignTime kHour = 3600000;

class ObjectiveDamageTest : public ObjectiveWorldTest {
 protected:
  // The base must run first: it assigns whole tables, and the lines below edit its airbase, town
  // and bridge in place.
  void SetUp() override {
    ObjectiveWorldTest::SetUp();
    savedInputs_ = gCampAIInputs;
    savedMode_ = g_nObjectiveRepairMode;
    gCampAIInputs.MaximumDamageTries = 20;
    gCampAIInputs.MinimumStrength = 20;
    // A runway class (type 11) and a building class, both 100 hit points, repaired in 4 and 2 hours.
    gClassTables.entries.resize(static_cast<size_t>(kBuildingClass + 1));
    // The features get their final size before the loop because each entry keeps a pointer to its
    // element. Growing the vector later could move the elements and leave dataPtr dangling.
    gClassTables.features.resize(2);
    const int16_t classes[] = {kRunwayClass, kBuildingClass};
    const uint8_t types[] = {11, 1};
    const int16_t repair[] = {4, 2};
    for (int k = 0; k < 2; ++k) {
      ClassTableEntry& entry = gClassTables.entries[static_cast<size_t>(classes[k])];
      entry.vuClassData.id = static_cast<uint16_t>(classes[k] + 100);
      entry.vuClassData.classInfo[VU_DOMAIN] = 3;
      entry.vuClassData.classInfo[VU_CLASS] = 5;
      entry.vuClassData.classInfo[VU_TYPE] = types[k];
      entry.dataType = ClassDataKind::feature;
      FeatureClassData& data = gClassTables.features[static_cast<size_t>(k)];
      data.Index = classes[k];
      data.RepairTime = repair[k];
      data.HitPoints = 100;
      for (uint8_t& m : data.DamageMod) m = 100;
      entry.dataPtr = &data;
    }
    // The airbase: features 0 and 1 its two runways (headers 1 and 4), 2 and 3 buildings of 20 and
    // 30. The town: buildings of 30, 31, 10, 10, 20. The bridge (three spans, 5 the one between).
    auto& f = gClassTables.featureEntries;
    f.resize(16);
    const int16_t airbase[] = {kRunwayClass, kRunwayClass, kBuildingClass, kBuildingClass};
    const uint8_t airbaseValues[] = {10, 10, 20, 30};
    for (int i = 0; i < 4; ++i) f[1 + i].Index = airbase[i], f[1 + i].Value = airbaseValues[i];
    const uint8_t townValues[] = {30, 31, 10, 10, 20};
    for (int i = 0; i < 5; ++i) f[5 + i] = FeatureEntry{}, f[5 + i].Index = kBuildingClass, f[5 + i].Value = townValues[i];
    // The outer linked spans carry one bit each, 0x2 and 0x1, the one between them carries both,
    // and the fourth span none. The spreading test depends on this: spans 0 to 2 change together
    // and span 3 stays out.
    const uint16_t spanFlags[] = {0x2, 0x3, 0x1, 0x0};
    for (int i = 0; i < 4; ++i) f[11 + i] = FeatureEntry{}, f[11 + i].Index = kBuildingClass, f[11 + i].Value = 25,
                                  f[11 + i].Flags = spanFlags[i];
    gClassTables.objectives[kBridgeObjective - 100].FirstFeature = 11;
    gClassTables.objectives[kBridgeObjective - 100].FeatureCount = 4;
    // The copy takes feature 1, the second runway, and its next = 0 ends the chain. The base
    // leaves headers 0 to 3, so the pushed copy gets index 4, the number that header 3 is linked
    // to.
    PointHeader second = gClassTables.pointHeaders[1];
    second.features[0] = 1;
    second.next = 0;
    gClassTables.pointHeaders[3].next = 4;
    gClassTables.pointHeaders.push_back(second);
  }
  void TearDown() override {
    gCampAIInputs = savedInputs_;
    g_nObjectiveRepairMode = savedMode_;
    ObjectiveWorldTest::TearDown();
  }

  CampAIInputs savedInputs_;
  int32_t savedMode_ = 1;
};

// The steps build on one another, since the damage of each stays for the next. A destroyed feature
// costs its value and a damaged one half of it, cut to a whole number, so the town ends at 100 -
// 15 - 15 - 20 = 50. The airbase's runways set a ceiling instead: if the damaged one also cost
// half its 10, the third step would give 45 and not 50.
TEST_F(ObjectiveDamageTest, TheStatusComesFromTheFeaturesAndAnAirbaseFromItsUsableRunways) {
  ObjectiveClass* airbase = MakeObjective(0x20, kAirbaseObjective, 10, 10, 1, 50);
  ObjectiveClass* town = MakeObjective(0x21, kTownObjective, 20, 10, 1, 50);
  const struct {
    ObjectiveClass* objective;
    int feature, status, expected;
  } steps[] = {
      {airbase, 1, FeatureStatus::damaged, 50},   // one of two runways
      {airbase, 2, FeatureStatus::destroyed, 50},  // 100 - 20 = 80, runways still hold it to 50
      {airbase, 3, FeatureStatus::destroyed, 50},  // 80 - 30 = 50
      {airbase, 0, FeatureStatus::destroyed, 0},   // no runway left
      {town, 0, FeatureStatus::damaged, 85},       // 30 / 2
      {town, 1, FeatureStatus::damaged, 70},       // 31 / 2
      {town, 4, FeatureStatus::destroyed, 50},
  };
  for (const auto& step : steps) {
    step.objective->SetFeatureStatus(step.feature, step.status);
    step.objective->RecalcStatus();
    EXPECT_EQ(step.objective->GetStatus(), step.expected) << "feature " << step.feature;
  }
}

TEST_F(ObjectiveDamageTest, DestructionAndRepairSpreadAlongTheLinkedSpans) {
  ObjectiveClass* bridge = MakeObjective(0x22, kBridgeObjective, 10, 10, 1, 50);
  bridge->SetFeatureStatus(1, FeatureStatus::destroyed);
  for (int span = 0; span < 3; ++span) EXPECT_EQ(bridge->GetFeatureStatus(span), FeatureStatus::destroyed) << span;
  EXPECT_EQ(bridge->GetFeatureStatus(3), FeatureStatus::intact) << "the span without a link";
  // Damage does not spread; repair does.
  bridge->SetFeatureStatus(3, FeatureStatus::damaged);
  // Starting at the end span, the repair has to pass through span 1 to reach span 2, so it must go
  // beyond the direct neighbour.
  bridge->RepairFeature(0);
  for (int span = 0; span < 3; ++span) EXPECT_EQ(bridge->GetFeatureStatus(span), FeatureStatus::repaired) << span;
  EXPECT_EQ(bridge->GetFeatureStatus(3), FeatureStatus::damaged);
  bridge->RecalcStatus();
  EXPECT_EQ(bridge->GetStatus(), 88);  // 100 - 25 / 2
}

// A destroyed feature repaired in 4 hours needs 5 after the last repair; with mode 2 nothing is
// repaired without engineers at work.
TEST_F(ObjectiveDamageTest, TheRepairPassRepairsByTimeAsTheRepairModeSays) {
  const struct {
    int mode;
    int hours;
    bool repaired;
  } cases[] = {{0, 4, false}, {0, 5, true}, {1, 5, true}, {2, 50, false}};
  uint32_t number = 0x30;
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << ", " << c.hours << " h");
    g_nObjectiveRepairMode = c.mode;
    // Earlier objectives stay in the database, so each case gets its own id and cell: 0x31 at y =
    // 1 up to 0x34 at y = 4.
    ++number;
    ObjectiveClass* airbase = MakeObjective(number, kAirbaseObjective, 10, static_cast<int16_t>(number % 8), 1, 50);
    airbase->SetFeatureStatus(0, FeatureStatus::destroyed);
    airbase->RecalcStatus();
    ASSERT_EQ(airbase->GetStatus(), 50);
    airbase->SetLastRepairTime(CurrentCampaign().CurrentTime.load() - c.hours * kHour);
    airbase->RepairPass();
    EXPECT_EQ(airbase->GetFeatureStatus(0), c.repaired ? FeatureStatus::repaired : FeatureStatus::destroyed);
    // Nothing here calls RecalcStatus after the pass, so RepairPass has to bring the status up to
    // date itself.
    EXPECT_EQ(airbase->GetStatus(), c.repaired ? 100 : 50);
    if (c.repaired) {
      EXPECT_EQ(airbase->GetLastRepairTime(), CurrentCampaign().CurrentTime.load());
    }
  }
}

// The most value per hour first: the 31 of the town (repaired in 3 hours) before the 30, then the
// 30, reaching 85 after 6 hours; the features are left as they were.
TEST_F(ObjectiveDamageTest, TheRepairEstimateAddsTheRepairTimesUntilTheTarget) {
  g_nObjectiveRepairMode = 0;
  ObjectiveClass* town = MakeObjective(0x40, kTownObjective, 20, 10, 1, 50);
  town->SetFeatureStatus(0, FeatureStatus::destroyed);
  town->SetFeatureStatus(1, FeatureStatus::destroyed);
  town->RecalcStatus();
  ASSERT_EQ(town->GetStatus(), 39);
  // A building's repair time of 2 counts as 3 hours, with the same extra hour as in the repair
  // pass. Two buildings are repaired one after the other, hence the 6 below.
  EXPECT_EQ(town->EstimateRepairTime(50), 3);
  EXPECT_EQ(town->EstimateRepairTime(60), 6);
  EXPECT_EQ(town->EstimateRepairTime(100), 6) << "no more to repair";
  EXPECT_EQ(town->GetFeatureStatus(0), FeatureStatus::destroyed);
}

// 250 is the last byte taken as it stands. 251 already jumps to 300 and 255 gives 500, so one byte
// reaches ranges beyond its own limit.
TEST_F(ObjectiveDamageTest, DetectionBytesAbove250AreHundredsOfCells) {
  const struct {
    uint8_t byte;
    int cells;
  } cases[] = {{0, 0}, {40, 40}, {250, 250}, {251, 300}, {253, 400}, {255, 500}};
  for (const auto& c : cases) EXPECT_EQ(DecodeDetectionByte(c.byte), c.cells) << int{c.byte};

  ObjectiveClassData& data = gClassTables.objectives[kTownObjective - 100];
  data.RadarFeature = 4;
  data.Detection[MoveAir] = 253;
  ObjectiveClass* site = MakeObjective(0x41, kTownObjective, 20, 10, 1, 50);
  EXPECT_EQ(site->GetRadarRange(MoveAir), 400);
  // The radar range is there whether or not the site emits, but detection uses it only while
  // emitting and otherwise falls back to the visual range. Losing the radar building has the same
  // effect, even with emission still on.
  EXPECT_EQ(site->GetDetectionRange(MoveAir), GetVisualDetectionRange(MoveAir)) << "not emitting";
  site->SetEmitting(true);
  EXPECT_EQ(site->GetDetectionRange(MoveAir), 400);
  site->SetFeatureStatus(4, FeatureStatus::destroyed);
  EXPECT_EQ(site->GetRadarRange(MoveAir), 0);
  EXPECT_EQ(site->GetDetectionRange(MoveAir), GetVisualDetectionRange(MoveAir));
}

// The owner's report mirrored by another machine's copy; reports that do not fit the objective
// change nothing.
TEST_F(ObjectiveDamageTest, ADamageReportIsMirroredAndABadOneIgnored) {
  ObjectiveClass* town = MakeObjective(0x42, kTownObjective, 20, 10, 1, 50);
  int strength = 1000;
  platform::Srand(1);
  EXPECT_EQ(town->ApplyDamage2(PenetrationDam, &strength, 1, 0), 1);
  EXPECT_EQ(town->GetFeatureStatus(1), FeatureStatus::destroyed);
  EXPECT_EQ(strength, 0);

  // Built from the type alone, the copy starts with intact features. The foreign owner id makes
  // IsLocal false, which is what turns ApplyDamage2 away below.
  auto* copy = new RemoteObjective(kTownObjective);
  copy->SetOwnerIdQuietly(VU_ID{3, 0x0A000077});
  ASSERT_EQ(vuDatabase->SilentInsert(copy), 1);
  ASSERT_FALSE(copy->IsLocal());
  int ignored = 1000;
  EXPECT_EQ(copy->ApplyDamage2(PenetrationDam, &ignored, 1, 0), 0) << "only the owner applies damage";

  // The encoded form is a count of changes, a feature and status pair for each, the misses, a
  // count of status bytes and the bytes themselves. Those hold two bits per feature, lowest first:
  // 0x0C is status 3 in feature 1's place, and feature 4 starts the second byte, where 0x02 is
  // status 2.
  ObjectiveDamageReport report;
  report.changes = {{1, FeatureStatus::destroyed}, {4, FeatureStatus::damaged}};
  report.misses = 2;
  report.statusBytes = {0x0C, 0x02};
  const Bytes good = report.Encode();
  ASSERT_EQ(good, (Bytes{2, 1, 3, 4, 2, 2, 2, 0x0C, 0x02}));
  // Each body breaks one rule and keeps to the layout otherwise. The town has features 0 to 4, so
  // feature 5 is one too far, and its 10 status bits need two bytes.
  const struct {
    const char* what;
    Bytes body;
  } bad[] = {
      {"a feature past the count", {1, 5, 3, 0, 2, 0, 0}},
      {"status 4", {1, 1, 4, 0, 2, 0, 0}},
      {"four misses", {0, 4, 2, 0, 0}},
      {"one status byte for five features", {0, 0, 1, 0}},
      {"a byte after the report", {0, 0, 2, 0, 0, 9}},
      {"short", {2, 1, 3}},
  };
  // All cases use the same copy, so a report applied in part would show in the status bytes. Each
  // refusal must also log exactly one line.
  for (const auto& c : bad) {
    SCOPED_TRACE(c.what);
    LogCapture log("campaign");
    EXPECT_EQ(copy->DecodeDamageData(c.body.data(), c.body.size(), nullptr, nullptr), 0);
    EXPECT_EQ(copy->FeatureStatusBytes(), (Bytes{0, 0}));
    EXPECT_EQ(log.Count("Damage data for objective"), 1);
  }
  EXPECT_EQ(copy->DecodeDamageData(good.data(), good.size(), nullptr, nullptr), 2);
  EXPECT_EQ(copy->FeatureStatusBytes(), (Bytes{0x0C, 0x02}));
  // DecodeDamageData has to update the status itself, as the test does not call RecalcStatus.
  EXPECT_EQ(copy->GetStatus(), 59);  // 100 - 31 - 20 / 2
}

}  // namespace

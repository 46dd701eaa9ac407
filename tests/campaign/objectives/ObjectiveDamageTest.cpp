// Objectives' features: the status they give, damage and repair spreading along linked spans, the
// slow repair by time, detection ranges, and the damage report the other machines mirror.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "ObjectiveWorld.h"
#include "TestVehicleFactory.h"
#include "app/ConfigVars.h"
#include "campaign/CampaignMessageAnswers.h"
#include "campaign/core/CampaignCore.h"
#include "campaign/core/CampaignSimHooks.h"
#include "campaign/files/CampAIInputs.h"
#include "campaign/map/Persistents.h"
#include "campaign/objectives/ObjectiveDamageReport.h"
#include "campaign/objectives/ObjectiveDeaggregationData.h"
#include "platform/Rand.h"
#include "vortlib/classtable/ClassData.h"
#include "vortlib/classtable/ClassTable.h"
#include "vortlib/entities/VortanSessionEntity.h"
#include "vortlib/messages/game/CampaignMessageHooks.h"
#include "vortlib/messages/game/CampaignMessages.h"
#include "vortlib/messages/game/CombatMessages.h"
#include "vu/core/VuDatabase.h"

namespace {

// An objective another machine owns.
class RemoteObjective : public ObjectiveClass {
 public:
  using ObjectiveClass::ObjectiveClass;
  using VuEntity::SetOwnerIdQuietly;
};

// Class-table index, 100 below the entity type that uses it: kCampTestTypeEnd becomes the runway's
// type and the next number the building's. Both need the entry table grown in SetUp before they
// can be used.
constexpr int16_t kRunwayClass = kCampTestTypeEnd - 100;
constexpr int16_t kBuildingClass = kRunwayClass + 1;
// Campaign time runs in milliseconds, so 60 * 60 * 1000.
constexpr CampaignTime kHour = 3600000;

// A session of another machine of the game.
class OtherSession : public VortanSessionEntity {
 public:
  // The word serves as the session's id and as its owner, so the session owns itself and is found
  // under the same word that a deaggregation body names as the owner.
  explicit OtherSession(uint32_t word) : VortanSessionEntity(0xFFFFFFFFu, "other") {
    SetId(VuSessionId(word));
    SetOwnerIdQuietly(VuSessionId(word));
  }
};

// Builds the class tables by hand so that the statuses and repair times in the tests can be worked
// out on paper. Each test makes its objectives after SetUp, from an airbase, a town and a bridge
// whose feature values are fixed here.
class ObjectiveDamageTest : public ObjectiveWorldTest {
 protected:
  void SetUp() override {
    ObjectiveWorldTest::SetUp();
    // Copied before the lines below overwrite them. Both are globals of the process, so without
    // the restore in TearDown the next test would run with these limits or with another test's
    // repair mode.
    savedInputs_ = gCampAIInputs;
    savedMode_ = g_nObjectiveRepairMode;
    gCampAIInputs.MaximumDamageTries = 20;
    gCampAIInputs.MinimumStrength = 20;
    // A runway class (type 11) and a building class, both 100 hit points, repaired in 4 and 2 hours.
    gClassTables.entries.resize(static_cast<size_t>(kBuildingClass + 1));
    // Sized before the loop, because each entry keeps a pointer to its element of this vector.
    // Growing the vector afterwards could move the elements and leave those pointers dangling.
    gClassTables.features.resize(2);
    const int16_t classes[] = {kRunwayClass, kBuildingClass};
    const uint8_t types[] = {11, 1};
    const int16_t repair[] = {4, 2};
    for (int k = 0; k < 2; ++k) {
      ClassTableEntry& entry = gClassTables.entries[static_cast<size_t>(classes[k])];
      // The id is the entity type, which is the index plus 100; the sim records of a deaggregated
      // town are checked against the same sum.
      entry.vuClassData.id = static_cast<uint16_t>(classes[k] + 100);
      entry.vuClassData.classInfo[VU_DOMAIN] = 3;
      entry.vuClassData.classInfo[VU_CLASS] = 5;
      entry.vuClassData.classInfo[VU_TYPE] = types[k];
      entry.dataType = ClassDataKind::feature;
      FeatureClassData& data = gClassTables.features[static_cast<size_t>(k)];
      data.Index = classes[k];
      data.RepairTime = repair[k];
      data.HitPoints = 100;
      // The same modifier for each kind of damage, so a test's choice of damage type does not
      // favour the runway or the building.
      for (uint8_t& m : data.DamageMod) m = 100;
      entry.dataPtr = &data;
    }
    // The airbase: features 0 and 1 its two runways (headers 1 and 4), 2 and 3 buildings of 20 and
    // 30. The town: buildings of 30, 31, 10, 10, 20. The bridge (three spans, 5 the one between).
    auto& f = gClassTables.featureEntries;
    // Entries 1 to 4 are the airbase, 5 to 9 the town and 11 to 14 the bridge. A feature number in
    // the tests counts from its objective's first entry, so the town's feature 4 is entry 9.
    f.resize(16);
    const int16_t airbase[] = {kRunwayClass, kRunwayClass, kBuildingClass, kBuildingClass};
    const uint8_t airbaseValues[] = {10, 10, 20, 30};
    // Commas join the two assignments into one loop body. Only Index and Value are replaced here;
    // the town and bridge entries below are reset first, so nothing set earlier, such as a link
    // flag, stays in them.
    for (int i = 0; i < 4; ++i) f[1 + i].Index = airbase[i], f[1 + i].Value = airbaseValues[i];
    const uint8_t townValues[] = {30, 31, 10, 10, 20};
    for (int i = 0; i < 5; ++i) {
      f[5 + i] = FeatureEntry{};
      f[5 + i].Index = kBuildingClass;
      f[5 + i].Value = townValues[i];
      // Two different offsets, so that a mix-up of the axes shows when the town deaggregates.
      f[5 + i].OffsetX = 30.0f;
      f[5 + i].OffsetY = 40.0f;
    }
    // Span 0 has a linked neighbour only after it and carries 0x2, span 2 only before it and
    // carries 0x1, and span 1 between them carries both bits. The fourth has neither, so a change
    // to the chain must stop before it.
    const uint16_t spanFlags[] = {0x2, 0x3, 0x1, 0x0};
    for (int i = 0; i < 4; ++i) f[11 + i] = FeatureEntry{}, f[11 + i].Index = kBuildingClass, f[11 + i].Value = 25,
                                  f[11 + i].Flags = spanFlags[i];
    // First entry and count have to match the block filled above. With 25 for each of four
    // features, the bridge's values add up to exactly 100.
    gClassTables.objectives[kBridgeObjective - 100].FirstFeature = 11;
    gClassTables.objectives[kBridgeObjective - 100].FeatureCount = 4;
    // A copy, not a reference: the push_back below may move the headers. It describes the second
    // runway, feature 1, and its next of 0 ends the list.
    PointHeader second = gClassTables.pointHeaders[1];
    second.features[0] = 1;
    second.next = 0;
    // Links by index, so the new header has to land at 4: the table must hold exactly four headers
    // before the push_back. A header added earlier would make this link point at the wrong one.
    gClassTables.pointHeaders[3].next = 4;
    gClassTables.pointHeaders.push_back(second);
  }
  void TearDown() override {
    gCampAIInputs = savedInputs_;
    g_nObjectiveRepairMode = savedMode_;
    ObjectiveWorldTest::TearDown();
  }

  // What SetUp found, put back by TearDown before the base class takes its world down.
  CampAIInputs savedInputs_;
  int32_t savedMode_ = 1;
};

// The airbase's status is the lower of two figures: 100 less the value lost in its buildings, and
// the share of its runways still usable. A damaged runway already counts as unusable. Its own
// value is not subtracted as well: half of 10 would bring the third step to 45 instead of 50.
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
  // The steps build on each other, since both objectives keep their damage from one step to the
  // next; reordering them changes the expected numbers. Halves are rounded down: 31 / 2 takes 15,
  // from 85 to 70.
  for (const auto& step : steps) {
    step.objective->SetFeatureStatus(step.feature, step.status);
    step.objective->RecalcStatus();
    EXPECT_EQ(step.objective->GetStatus(), step.expected) << "feature " << step.feature;
  }
}

TEST_F(ObjectiveDamageTest, DestructionAndRepairSpreadAlongTheLinkedSpans) {
  ObjectiveClass* bridge = MakeObjective(0x22, kBridgeObjective, 10, 10, 1, 50);
  // Starts at the middle span, so the destruction has to travel in both directions.
  bridge->SetFeatureStatus(1, FeatureStatus::destroyed);
  for (int span = 0; span < 3; ++span) EXPECT_EQ(bridge->GetFeatureStatus(span), FeatureStatus::destroyed) << span;
  EXPECT_EQ(bridge->GetFeatureStatus(3), FeatureStatus::intact) << "the span without a link";
  // Damage does not spread; repair does.
  bridge->SetFeatureStatus(3, FeatureStatus::damaged);
  // Starts at an end this time: span 2 is reached only by way of span 1, so the repair must follow
  // the chain and not stop at the direct neighbour.
  bridge->RepairFeature(0);
  for (int span = 0; span < 3; ++span) EXPECT_EQ(bridge->GetFeatureStatus(span), FeatureStatus::repaired) << span;
  EXPECT_EQ(bridge->GetFeatureStatus(3), FeatureStatus::damaged);
  bridge->RecalcStatus();
  // The three repaired spans count as whole again; only the damaged fourth costs half its value,
  // 12 after rounding down.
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
  // Gives each case an airbase of its own. The number is raised before use, so the ids run from
  // 0x31 to 0x34, and number % 8 puts them in rows 1 to 4, no two on the same spot.
  uint32_t number = 0x30;
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << ", " << c.hours << " h");
    g_nObjectiveRepairMode = c.mode;
    ++number;
    ObjectiveClass* airbase = MakeObjective(number, kAirbaseObjective, 10, static_cast<int16_t>(number % 8), 1, 50);
    airbase->SetFeatureStatus(0, FeatureStatus::destroyed);
    airbase->RecalcStatus();
    // One of two runways is gone, so the cap is 50 whatever the buildings are worth. A repair is
    // therefore visible in the status as well as in the feature.
    ASSERT_EQ(airbase->GetStatus(), 50);
    // Moves the last repair back instead of moving the clock forward, so the campaign time is the
    // same for all cases.
    airbase->SetLastRepairTime(CurrentCampaign().CurrentTime.load() - c.hours * kHour);
    airbase->RepairPass();
    EXPECT_EQ(airbase->GetFeatureStatus(0), c.repaired ? FeatureStatus::repaired : FeatureStatus::destroyed);
    EXPECT_EQ(airbase->GetStatus(), c.repaired ? 100 : 50);
    if (c.repaired) {
      // A repair restarts the count from the current time, so the next feature has to wait its own
      // full time from here.
      EXPECT_EQ(airbase->GetLastRepairTime(), CurrentCampaign().CurrentTime.load());
    }
  }
}

// The most value per hour first: the 31 of the town (repaired in 3 hours) before the 30, then the
// 30, reaching 85 after 6 hours; the features are left as they were.
TEST_F(ObjectiveDamageTest, TheRepairEstimateAddsTheRepairTimesUntilTheTarget) {
  // Set explicitly, because in mode 2 time alone repairs nothing.
  g_nObjectiveRepairMode = 0;
  ObjectiveClass* town = MakeObjective(0x40, kTownObjective, 20, 10, 1, 50);
  town->SetFeatureStatus(0, FeatureStatus::destroyed);
  town->SetFeatureStatus(1, FeatureStatus::destroyed);
  town->RecalcStatus();
  // Both large buildings destroyed: 100 - 30 - 31.
  ASSERT_EQ(town->GetStatus(), 39);
  // Each building takes its 2 hours and the one extra hour that a destroyed feature needs. One
  // repair is enough for a target of 50, while 60 needs both, 3 + 3. A target out of reach gives
  // the sum of the repairs there are, not an error.
  EXPECT_EQ(town->EstimateRepairTime(50), 3);
  EXPECT_EQ(town->EstimateRepairTime(60), 6);
  EXPECT_EQ(town->EstimateRepairTime(100), 6) << "no more to repair";
  EXPECT_EQ(town->GetFeatureStatus(0), FeatureStatus::destroyed);
}

// Up to 250 the byte is the range itself. Above that two steps of the byte are worth a hundred
// cells: 251, 253 and 255 give 300, 400 and 500. This is how one byte reaches past 255.
TEST_F(ObjectiveDamageTest, DetectionBytesAbove250AreHundredsOfCells) {
  const struct {
    uint8_t byte;
    int cells;
  } cases[] = {{0, 0}, {40, 40}, {250, 250}, {251, 300}, {253, 400}, {255, 500}};
  for (const auto& c : cases) EXPECT_EQ(DecodeDetectionByte(c.byte), c.cells) << int{c.byte};

  ObjectiveClassData& data = gClassTables.objectives[kTownObjective - 100];
  // The radar is the town's last feature, and its range belongs to the class, not to the single
  // objective. 253 decodes to 400 cells.
  data.RadarFeature = 4;
  data.Detection[MoveAir] = 253;
  ObjectiveClass* site = MakeObjective(0x41, kTownObjective, 20, 10, 1, 50);
  // The radar range tells what the radar could reach and ignores whether it is switched on; the
  // detection range counts it only while the objective is emitting and otherwise falls back to
  // sight.
  EXPECT_EQ(site->GetRadarRange(MoveAir), 400);
  EXPECT_EQ(site->GetDetectionRange(MoveAir), GetVisualDetectionRange(MoveAir)) << "not emitting";
  site->SetEmitting(true);
  EXPECT_EQ(site->GetDetectionRange(MoveAir), 400);
  // The site is still set to emit, yet a destroyed radar feature takes the range to 0 and
  // detection falls back to sight.
  site->SetFeatureStatus(4, FeatureStatus::destroyed);
  EXPECT_EQ(site->GetRadarRange(MoveAir), 0);
  EXPECT_EQ(site->GetDetectionRange(MoveAir), GetVisualDetectionRange(MoveAir));
}

// The owner's report mirrored by another machine's copy; reports that do not fit the objective
// change nothing.
TEST_F(ObjectiveDamageTest, ADamageReportIsMirroredAndABadOneIgnored) {
  ObjectiveClass* town = MakeObjective(0x42, kTownObjective, 20, 10, 1, 50);
  int strength = 1000;
  // A fixed seed makes the hit rolls the same on each run.
  platform::Srand(1);
  // The strength is passed by pointer and used up by the damage, so it is checked again
  // afterwards. The result is the number of features destroyed.
  EXPECT_EQ(town->ApplyDamage2(PenetrationDam, &strength, 1, 0), 1);
  EXPECT_EQ(town->GetFeatureStatus(1), FeatureStatus::destroyed);
  EXPECT_EQ(strength, 0);

  // Stands in the same database as the town, but under another machine's id as its owner. That
  // makes it not local, which is what turns its own damage off and leaves it to follow reports.
  auto* copy = new RemoteObjective(kTownObjective);
  copy->SetOwnerIdQuietly(VU_ID{3, 0x0A000077});
  ASSERT_EQ(vuDatabase->SilentInsert(copy), 1);
  ASSERT_FALSE(copy->IsLocal());
  int ignored = 1000;
  EXPECT_EQ(copy->ApplyDamage2(PenetrationDam, &ignored, 1, 0), 0) << "only the owner applies damage";

  ObjectiveDamageReport report;
  report.changes = {{1, FeatureStatus::destroyed}, {4, FeatureStatus::damaged}};
  report.misses = 2;
  // Two bits for each feature, lowest first, four features to a byte. Feature 1 destroyed is 3 <<
  // 2 = 0x0C in the first byte; feature 4 opens the second byte, where damaged is 2.
  report.statusBytes = {0x0C, 0x02};
  const Bytes good = report.Encode();
  // The layout is the number of changes, a feature and status pair for each, the misses, the
  // number of status bytes and then those bytes.
  ASSERT_EQ(good, (Bytes{2, 1, 3, 4, 2, 2, 2, 0x0C, 0x02}));
  // Each body breaks one rule and is otherwise well formed. The town's features run from 0 to 4,
  // so 5 is past the end; five features at two bits need ten bits, hence two status bytes; the
  // short body announces two changes and ends after the first.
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
  // A refused report returns 0, leaves the status bytes at zero and writes one log line. The
  // capture is made anew for each body, so the count is that body's alone.
  for (const auto& c : bad) {
    SCOPED_TRACE(c.what);
    LogCapture log("campaign");
    EXPECT_EQ(copy->DecodeDamageData(c.body.data(), c.body.size(), nullptr, nullptr), 0);
    EXPECT_EQ(copy->FeatureStatusBytes(), (Bytes{0, 0}));
    EXPECT_EQ(log.Count("Damage data for objective"), 1);
  }
  EXPECT_EQ(copy->DecodeDamageData(good.data(), good.size(), nullptr, nullptr), 2);
  EXPECT_EQ(copy->FeatureStatusBytes(), (Bytes{0x0C, 0x02}));
  // The report holds no overall status, so the copy has worked this out from the mirrored
  // features.
  EXPECT_EQ(copy->GetStatus(), 59);  // 100 - 31 - 20 / 2
}

// The town's five features become sim features at their offsets with their statuses; what the sim
// features say when the player leaves goes back into the features.
TEST_F(ObjectiveDamageTest, AnObjectiveDeaggregatesIntoItsFeaturesAndReadsThemBack) {
  // The factory replaces the global hooks that create and remove sim entities; they are put back
  // at the end of the test.
  const CampaignSimHooks saved = CurrentCampaignSimHooks();
  TestVehicleFactory factory;
  factory.Install();
  ObjectiveClass* town = MakeObjective(0x50, kTownObjective, 20, 10, 1, 50);
  town->SetFeatureStatus(2, FeatureStatus::destroyed);
  // Destroyed features get a sim feature too, with their status, so all five slots are filled in
  // order.
  ASSERT_EQ(town->Deaggregate(nullptr), 1);
  EXPECT_FALSE(town->IsAggregate());
  EXPECT_EQ(town->Deaggregate(nullptr), 0) << "once";
  ASSERT_EQ(factory.records.size(), 5u);
  for (int i = 0; i < 5; ++i) {
    const CampaignVehicleRecord& record = factory.records[static_cast<size_t>(i)];
    EXPECT_TRUE(record.feature);
    EXPECT_EQ(record.kind, 1);
    EXPECT_EQ(record.slot, i);
    EXPECT_EQ(record.entityType, kBuildingClass + 100);
    EXPECT_EQ(record.status, i == 2 ? FeatureStatus::destroyed : FeatureStatus::intact);
  }
  // The axes swap on the way into the sim: OffsetY, 40, is added to x and OffsetX, 30, to y.
  EXPECT_FLOAT_EQ(factory.records[0].x, static_cast<float>(town->XPos()) + 40.0f);
  EXPECT_FLOAT_EQ(factory.records[0].y, static_cast<float>(town->YPos()) + 30.0f);
  EXPECT_EQ(DeaggregatedObjectiveCount(), 1);

  // Damage done in the sim reaches the objective's own feature only when Reaggregate reads it
  // back.
  factory.vehicles[3]->status = FeatureStatus::damaged;
  // Kept now, because the factory drops these vehicles before the mirrored copy's ids are compared
  // with them.
  std::vector<uint32_t> idWords;
  for (const TestVehicle* feature : factory.vehicles) idWords.push_back(feature->Id().num);
  // Has to be made while the town is deaggregated, since it lists the live sim features.
  const Bytes body = town->MakeDeaggregationData(0x0A000077, vuLocalSession.creator);
  // Ten bytes come first. Byte 10 counts the status bytes, which lie at 11 and 12; byte 13 counts
  // the features; from 14 on each has six bytes, beginning with its slot. That is 14 + 5 * 6 = 44.
  EXPECT_EQ(body.size(), 4u + 4 + 2 + 1 + 2 + 1 + 5 * 6);
  EXPECT_EQ(body[10], 2);
  EXPECT_EQ(body[13], 5);
  EXPECT_EQ(body[14], 0);
  ASSERT_EQ(town->Reaggregate(nullptr), 1);
  EXPECT_TRUE(town->IsAggregate());
  EXPECT_EQ(town->CountComponents(), 0);
  EXPECT_EQ(town->GetFeatureStatus(3), FeatureStatus::damaged);
  EXPECT_EQ(town->GetStatus(), 85);  // 100 - 10 - 10 / 2
  EXPECT_EQ(DeaggregatedObjectiveCount(), 0);
  // Reaggregating only marks the sim features as removed, so they can still be inspected here.
  // RemoveMarked then clears them out, and the records are emptied so that the copy's start again
  // at 0.
  for (const TestVehicle* feature : factory.vehicles) EXPECT_TRUE(feature->removed);
  factory.RemoveMarked();

  // Another machine's copy mirrors the owner's data; bad bodies change nothing.
  factory.records.clear();
  auto* copy = new RemoteObjective(kTownObjective);
  copy->SetOwnerIdQuietly(VU_ID{3, 0x0A000077});
  ASSERT_EQ(vuDatabase->SilentInsert(copy), 1);
  Bytes trailing = body;
  trailing.push_back(0);
  // The first feature's record now claims slot 1 where slot 0 is expected.
  Bytes wrongSlot = body;
  wrongSlot[14] = 1;
  // Count and bytes are shortened together, so the body still parses; what is wrong is that one
  // status byte cannot hold five features.
  Bytes fewStatus = body;
  fewStatus[10] = 1;
  fewStatus.erase(fewStatus.begin() + 12);
  // The last body stops at byte 20, right after the first of the five feature records it
  // announces. Each of the four must leave the copy aggregated, create no sim feature and log one
  // line.
  for (const Bytes& bad : {trailing, wrongSlot, fewStatus, Bytes(body.begin(), body.begin() + 20)}) {
    LogCapture log("campaign");
    copy->DeaggregateFromData(static_cast<int>(bad.size()), bad.data());
    EXPECT_TRUE(copy->IsAggregate());
    EXPECT_EQ(log.Count("deaggregation data of"), 1);
  }
  EXPECT_TRUE(factory.records.empty());
  copy->DeaggregateFromData(static_cast<int>(body.size()), body.data());
  EXPECT_TRUE(copy->IsAggregate()) << "an owner no machine knows";
  // With a session under the owner's word in the database, the very body that had no effect a
  // moment ago is accepted.
  auto* other = new OtherSession(0x0A000077);
  ASSERT_EQ(vuDatabase->SilentInsert(other), 1);
  copy->DeaggregateFromData(static_cast<int>(body.size()), body.data());
  ASSERT_FALSE(copy->IsAggregate());
  EXPECT_EQ(copy->GetDeagOwner(), VuSessionId(0x0A000077));
  ASSERT_EQ(factory.records.size(), 5u);
  // Mirrored features come with kind 7 instead of the owner's 1 and take over the owner's ids, so
  // both machines mean the same entity by the same id.
  EXPECT_EQ(factory.records[3].kind, 7);
  EXPECT_EQ(factory.records[3].id, (VU_ID{idWords[3], vuLocalSession.creator}));
  EXPECT_EQ(factory.records[3].status, FeatureStatus::damaged);
  EXPECT_EQ(copy->GetFeatureStatus(2), FeatureStatus::destroyed);
  // The owner's reaggregation notice carries the statuses.
  const Bytes notice = {2, 0x30, 0x01};
  // The notice is a count and that many status bytes. 0x30 is 3 << 4, feature 2 destroyed, and the
  // two bits of feature 3 are 0, although its sim feature was damaged: the owner's statuses win
  // over what the copy's sim features say.
  copy->ReaggregateFromData(static_cast<int>(notice.size()), notice.data());
  EXPECT_TRUE(copy->IsAggregate());
  EXPECT_EQ(copy->FeatureStatusBytes(), (Bytes{0x30, 0x01}));
  factory.RemoveMarked();
  SetCampaignSimHooks(saved);
}

// An attack by a battalion's two cannon shots, from seed 1 (41, 18467, 6334, 26500, 19169, ...):
// 41 is below the capped chance of 90, the hit goes to the first feature that can be damaged and
// 67 of its 100 destroys it; 6334 % 2 uses one shot; 0 hits again, feature 1 falls to 69; the
// report travels with the attack.
TEST_F(ObjectiveDamageTest, AnAttackDestroysAFeatureAndCarriesItsReport) {
  // Strength, range and hit chance are set here because the numbers traced above depend on them.
  // The shooter stands one cell from the town, well within the range of 4.
  WeaponClassData& cannon = gClassTables.weapons[kCannonWeapon - 100];
  cannon.Strength = 1000;
  cannon.DamageType = PenetrationDam;
  cannon.Range = 4;
  cannon.HitChance[MoveNone] = 100;
  ObjectiveClass* town = MakeObjective(0x60, kTownObjective, 20, 10, 1, 50);
  TestCampEntity* shooter = Add(kArmorBattalion, 21, 10, 2);
  CampWeaponFireMsg attack(town->Id(), nullptr, false);
  attack.shooterId = shooter->Id();
  // Weapons go into the message as class-table indexes, again 100 below the type.
  attack.weapons[0] = kCannonWeapon - 100;
  attack.shots[0] = 2;
  // The town has features 0 to 4, so 255 picks none of them and the hits look for their own
  // target.
  attack.targetSlot = 255;
  platform::Srand(1);
  // Both shots destroy a feature, and the status is already recalculated on return: 100 - 30 - 31
  // = 39.
  EXPECT_EQ(town->ApplyDamage(&attack, 0), 2);
  EXPECT_EQ(town->GetFeatureStatus(0), FeatureStatus::destroyed);
  EXPECT_EQ(town->GetFeatureStatus(1), FeatureStatus::destroyed);
  EXPECT_EQ(town->GetStatus(), 39);
  // Same layout as the damage report: two changes, no misses, two status bytes. 0x0F is features 0
  // and 1 destroyed, 3 + (3 << 2).
  EXPECT_EQ(attack.data, (Bytes{2, 0, 3, 1, 3, 0, 2, 0x0F, 0x00}));
  // A shooter that is gone does nothing.
  attack.shooterId = VU_ID{99999, 77};
  // The shooter is looked up by its id when the damage is applied, so an id that leads nowhere
  // ends the attack with nothing destroyed.
  EXPECT_EQ(town->ApplyDamage(&attack, 0), 0);
}

// Without a game the capture takes effect here at once: a hostile team takes the objective, and
// the home owner's team takes it back.
TEST_F(ObjectiveDamageTest, ACaptureHandsTheObjectiveToTheCapturingTeam) {
  ObjectiveClass* town = MakeObjective(0x61, kTownObjective, 20, 10, 1, 50);
  town->SetHomeOwner(1);
  // State that must not outlive the old owner, set to other values than the cleared ones so that
  // the reset can be seen.
  town->SetStateByte(0, 7);
  town->SetArrivalFlag(true);
  CurrentCampaign().LastPrimaryCapture.store(0);
  town->Capture(2, nullptr);
  EXPECT_EQ(town->GetOwner(), 2);
  EXPECT_EQ(town->GetStateByte(0), 0);
  EXPECT_EQ(town->GetObjectiveFlags() & ObjectiveFlag::arrival, 0u) << "the arrival flag goes with the owner";
  EXPECT_EQ(CurrentCampaign().LastPrimaryCapture.load(), 0u) << "a town is no primary objective";
  // The capturing flag must be down again once the capture is through.
  EXPECT_EQ(town->BaseLocalFlags() & CampLocalFlag::capturing, 0);
  town->Capture(1, nullptr);
  EXPECT_EQ(town->GetOwner(), 1);
  // Team 1 holds the town already, so there is nothing to take and the result is 0.
  EXPECT_EQ(town->TakeCapture(1), 0) << "no change of team";
}

// A feature's change travels in the objective's dirty record: the status and the status bytes.
TEST_F(ObjectiveDamageTest, TheDirtyRecordCarriesTheStatusAndTheFeatureStatuses) {
  ObjectiveClass* town = MakeObjective(0x62, kTownObjective, 20, 10, 1, 50);
  auto* copy = new RemoteObjective(kTownObjective);
  copy->SetOwnerIdQuietly(VU_ID{3, 0x0A000077});
  ASSERT_EQ(vuDatabase->SilentInsert(copy), 1);
  town->SetFeatureStatus(4, FeatureStatus::destroyed);
  town->RecalcStatus();
  // The change must be marked here first, as the record is built from the dirty bits.
  ASSERT_NE(town->GetObjectiveDirtyBits() & ObjectiveChange::status, 0u);
  Bytes dirty(256);
  platform::ByteWriter out(dirty.data(), dirty.size());
  const int size = town->EncodeDirty(out);
  ASSERT_GT(size, 0);
  // The decoder reports how many bytes it used, and that must equal what the encoder wrote; 0
  // means the record was refused.
  EXPECT_EQ(copy->DecodeDirty(dirty.data(), static_cast<size_t>(size)), size);
  EXPECT_EQ(copy->GetStatus(), 80);
  EXPECT_EQ(copy->GetFeatureStatus(4), FeatureStatus::destroyed);
  // A record cut inside the status bytes is refused.
  EXPECT_EQ(copy->DecodeDirty(dirty.data(), static_cast<size_t>(size - 1)), 0);
}

// A repaired runway's craters become patches that last an hour; the other runway's stay.
TEST_F(ObjectiveDamageTest, RepairingARunwayTurnsItsCratersIntoPatchesThatFadeWithinTheHour) {
  InitPersistents();
  ObjectiveClass* airbase = MakeObjective(0x70, kAirbaseObjective, 10, 3, 1, 50);
  const VU_ID id = airbase->Id();
  // Two craters linked to runway 0 and one to runway 1. The link is the objective's id plus the
  // feature number, and it is how a repair finds the craters that belong to it.
  AddLinkedPersistent(MapVisId(127), id.num, id.creator, 0, 100.0f, 200.0f);
  AddLinkedPersistent(MapVisId(127), id.num, id.creator, 0, 110.0f, 210.0f);
  AddLinkedPersistent(MapVisId(127), id.num, id.creator, 1, 120.0f, 220.0f);
  airbase->SetFeatureStatus(0, FeatureStatus::destroyed);
  airbase->RepairFeature(0);
  const std::vector<PersistentObject> left = PersistentsInUse();
  // Still three objects: a crater is turned into a patch, not dropped.
  ASSERT_EQ(left.size(), 3u);
  int patches = 0;
  for (const PersistentObject& object : left) {
    if ((object.flags & PersistentFlag::timed) != 0) {
      ++patches;
      EXPECT_EQ(object.type, MapVisId(853));
      // A patch carries the time at which it expires, not how long it lasts.
      EXPECT_EQ(object.valueA, CurrentCampaign().CurrentTime.load() + kHour);
    } else {
      EXPECT_EQ(object.feature, 1u) << "the runway not repaired keeps its crater";
    }
  }
  // Without this count the loop would also pass if no crater had been changed at all.
  EXPECT_EQ(patches, 2);
  FreePersistents();
}

// The objective messages of the status bytes, as every machine of the game takes them.
TEST_F(ObjectiveDamageTest, ObjectiveMessagesSetTheStatusBytes) {
  const CampaignMessageHooks saved = CurrentCampaignMessageHooks();
  RegisterCampaignMessageHooks();
  ObjectiveClass* depot = MakeObjective(0x71, kTownObjective, 12, 3, 1, 50);
  // A value to be lost: a status message sets the first two bytes and clears the third.
  depot->SetStateByte(2, 44);
  // Runs the message through Process as a received one would be, with the depot as both target and
  // sender. The result is 1 even for a code that nothing handles.
  auto send = [&](uint32_t code, int16_t first, int16_t second) {
    ObjectiveMsg message(depot->Id(), nullptr, false);
    message.from = depot->Id();
    message.code = code;
    message.data[0] = first;
    message.data[1] = second;
    return message.Process(false);
  };
  EXPECT_EQ(send(ObjectiveMsgCode::status, 7, 9), 1);
  EXPECT_EQ(depot->GetStateByte(0), 7);
  EXPECT_EQ(depot->GetStateByte(1), 9);
  EXPECT_EQ(depot->GetStateByte(2), 0) << "the third byte starts again";
  // Uses only the first of the two values and leaves the other status bytes alone.
  EXPECT_EQ(send(ObjectiveMsgCode::thirdStatus, 12, 0), 1);
  EXPECT_EQ(depot->GetStateByte(2), 12);
  EXPECT_EQ(send(77, 1, 1), 1) << "an unknown code does nothing";
  EXPECT_EQ(depot->GetStateByte(0), 7);
  SetCampaignMessageHooks(saved);
}

// The debug label over a deaggregated objective names it, its class, its status and its class-table
// index, and online the owner's address; it goes on the first component.
TEST_F(ObjectiveDamageTest, TheStatusLabelGoesOnTheFirstComponent) {
  const CampaignSimHooks saved = CurrentCampaignSimHooks();
  TestVehicleFactory factory;
  factory.Install();
  // The lambda below captures nothing, so it can reach the list only because it is static. For the
  // same reason the list outlives the test and is cleared before use.
  static std::vector<std::pair<VuEntity*, std::string>> labels;
  labels.clear();
  // Taken after the factory is installed, so the factory's hooks stay in place and only the
  // labelling one is exchanged.
  CampaignSimHooks hooks = CurrentCampaignSimHooks();
  hooks.labelComponent = [](VuEntity* component, const char* text, uint32_t colour) {
    EXPECT_EQ(colour, 0xff00ff00u);
    labels.emplace_back(component, text);
  };
  SetCampaignSimHooks(hooks);
  ObjectiveClass* town = MakeObjective(0x72, kTownObjective, 20, 12, 1, 50);
  std::snprintf(gClassTables.objectives[kTownObjective - 100].NameText, 21, "%s", "Town");
  // Gives the label a status other than 100: the last building's 20 is gone, which leaves 80%.
  town->SetFeatureStatus(4, FeatureStatus::destroyed);
  town->RecalcStatus();
  char name[61] = {};
  town->GetName(name, sizeof name, 0);
  const std::string prefix = "Objective: " + std::string(name) + " (Town) Status:80% CT: " +
                             std::to_string(kTownObjective - 100);
  // The creator word of the owner's id holds the address, highest byte first. It appears only in
  // the online form of the label.
  const uint32_t owner = town->OwnerId().creator;
  char address[40];
  std::snprintf(address, sizeof address, " IP:%u.%u.%u.%u", owner >> 24, (owner >> 16) & 0xFF, (owner >> 8) & 0xFF,
                owner & 0xFF);
  EXPECT_EQ(town->StatusLabelText(false), prefix);
  EXPECT_EQ(town->StatusLabelText(true), prefix + address);
  town->ShowStatusLabel();
  // The label hangs on a component, and an aggregated objective has none.
  EXPECT_TRUE(labels.empty()) << "an aggregated objective has nothing to label";
  ASSERT_EQ(town->Deaggregate(nullptr), 1);
  town->ShowStatusLabel();
  ASSERT_EQ(labels.size(), 1u);
  EXPECT_EQ(labels[0].first, town->GetComponentByIndex(0));
  EXPECT_EQ(labels[0].second, prefix);
  ASSERT_EQ(town->Reaggregate(nullptr), 1);
  factory.RemoveMarked();
  SetCampaignSimHooks(saved);
}

}  // namespace

/*
 * Sets up a small radar world for each test: one radar class with its data set, a platform 10000
 * ft up and a switchable line of sight. Tests add targets, wrap them in entries and may link these
 * into the platform's list. The fixture keeps one reference on each entry it makes and gives it
 * back in TearDown, after unhooking the list and before the base fixture ends.
 */
#include "RadarTestSupport.h"

#include <memory>

namespace simtest {
namespace {

bool gTerrainClear = true;

}  // namespace

void RadarTest::SetUp() {
  SimCoreTest::SetUp();
  record_ = RadarDataRecord{};
  record_.RDRDataInd = 1;
  record_.NominalRange = 100000.0f;
  record_.BeamHalfAngle = 1.5f * kDeg;
  record_.ScanHalfAngle = 1.0471975f;
  record_.CoastTime = 4000;
  record_.ClutterFactor = 0.5f;
  record_.JammingFactor = 0.25f;
  record_.NotchPenalty = 0.1f;
  record_.NotchSpeed = 90.0f;
  record_.ChaffChance = 0.3f;
  record_.Flag = RadarDataRecord::kNotchProcessing;
  // Two rows, because the tests use radar type 1 as an index. Row 0 stays at its defaults.
  gClassTables.radars.assign(2, RadarDataRecord{});
  gClassTables.radars[1] = record_;
  RadarDataTable.sets = std::make_unique<RadarDataType[]>(2);
  RadarDataTable.count = 2;
  RadarDataTable.sets[0].PulseTime = 15.0f;
  RadarDataType& set = RadarDataTable.sets[1];
  set.MaxAngleDiffTws = 8.0f;
  set.MaxRangeDiffTws = 20.0f;
  set.MaxAngleDiffSam = 10.0f;
  set.MaxRangeDiffSam = 25.0f;
  set.MaxNctrRange = 364572.66f;
  set.NctrDelta = 0.1f;
  set.PulseTime = 15.0f;
  // The switch outlives a test, so one that hid the target must not affect the next.
  gTerrainClear = true;
  // Starts from the hooks in force and replaces one, which leaves the others working.
  SimHooks hooks = CurrentSimHooks();
  hooks.terrainLineOfSight = [](VuEntity*, VuEntity*) { return gTerrainClear; };
  SetSimHooks(hooks);
  // With z negative upwards, this puts the ceiling far above every aircraft.
  gHookLog.ceiling = -1.0e9f;
  auto* platform = new RadarTarget(TypeOf(fighter));
  platform->airplane = true;
  platform->SetPosition(0.0, 0.0, -10000.0);
  EXPECT_EQ(vuDatabase->SilentInsert(platform), 1);
  platform_ = platform;
}

void RadarTest::TearDown() {
  // The list is detached before its entries are released, so the platform is not left pointing at
  // freed ones.
  if (platform_ != nullptr) platform_->targetList = nullptr;
  for (SimTargetEntry* entry : entries_) entry->Release();
  entries_.clear();
  FreeRadarData();
  gClassTables.radars.clear();
  SimCoreTest::TearDown();
}

RadarTarget* RadarTest::NewTarget(double x, double y, double z) {
  auto* target = new RadarTarget(TypeOf(fighter));
  target->airplane = true;
  target->SetPosition(x, y, z);
  EXPECT_EQ(vuDatabase->SilentInsert(target), 1);
  return target;
}

SimTargetEntry* RadarTest::EntryOn(VuEntity* object) {
  auto* entry = new SimTargetEntry(object);
  entry->Reference();
  entries_.push_back(entry);
  return entry;
}

void RadarTest::MakeList(const std::vector<SimTargetEntry*>& entries) {
  SimTargetEntry* previous = nullptr;
  for (SimTargetEntry* entry : entries) {
    // Both links are rewritten, so an entry from an earlier list brings no old neighbour along.
    entry->prev = previous;
    entry->next = nullptr;
    if (previous != nullptr) previous->next = entry;
    previous = entry;
  }
  platform_->targetList = entries.empty() ? nullptr : entries.front();
}

void RadarTest::SetTerrainLOS(bool clear) { gTerrainClear = clear; }

}  // namespace simtest

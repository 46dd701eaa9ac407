/*
 * Builds the world in which the infrared and visual sensors are tested: sensor records with known
 * numbers, a terrain answer the test controls, a sun that is up or down, and targets whose
 * geometry is set by hand. SetUp extends the missile fixture's world, and TearDown clears the
 * tables, the sky and the entries before the base fixture goes. EntryOn hands out target entries
 * and keeps them in entries_, List chains them for a sensor to walk, and TearDown unlinks and
 * releases them.
 */
#include "EoSensorTestSupport.h"

#include <cmath>

#include "app/PlayerOptions.h"
#include "graphics/loader/TimeManager.h"
#include "sim/core/environment/Tod.h"
#include "vortlib/classtable/ClassTable.h"

namespace simtest {
namespace {

bool gTerrainClear = true;

TODEntry Noon(uint32_t hours) {
  TODEntry entry;
  entry.time = hours * 3600000;
  entry.ambient = 0.4f;
  entry.diffuse = 0.6f;
  return entry;
}

}  // namespace

void EoSensorTest::SetUp() {
  MissileTest::SetUp();
  gTerrainClear = true;
  SimHooks hooks = CurrentSimHooks();
  // The lambda captures nothing and reads the flag at each call, so SetTerrainClear takes effect
  // after the hook is installed.
  hooks.terrainLineOfSight = [](VuEntity*, VuEntity*) { return gTerrainClear; };
  SetSimHooks(hooks);
  // No terrain ceiling: every line of sight asks the terrain.
  gHookLog.ceiling = -1.0e9f;
  gClassTables.irsts.assign(2, FiveFloatRecord{});
  // Record 1: 30000 ft, 6 degrees field of view, 45 degrees gimbal, ground factor 0.5, chance 0.2.
  gClassTables.irsts[1].values[0] = 30000.0f;
  gClassTables.irsts[1].values[1] = 0.10471976f;
  gClassTables.irsts[1].values[2] = 0.7853982f;
  gClassTables.irsts[1].values[3] = 0.5f;
  gClassTables.irsts[1].values[4] = 0.2f;
  gClassTables.visuals.assign(6, FiveFloatRecord{});
  // Record 1: an eye of 20000 ft seeing 60 degrees up and down and 90 to either side.
  const float eye[5] = {20000.0f, 1.0471976f, -1.0471976f, -1.5707964f, 1.5707964f};
  for (int i = 0; i < 5; ++i) gClassTables.visuals[1].values[i] = eye[i];
  // Record 5: the pod, 60000 ft, looking down and ahead.
  const float pod[5] = {60000.0f, 0.5f, -2.0f, -2.5f, 2.5f};
  for (int i = 0; i < 5; ++i) gClassTables.visuals[5].values[i] = pod[i];
  SetRealisticAvionics(false);
  SunAt(true);
  gSimElapsedMs = 100000;
}

void EoSensorTest::TearDown() {
  // List may have chained the entries, so each loses its links first and its release cannot reach
  // a neighbour released a step earlier.
  for (SimTargetEntry* entry : entries_) {
    entry->next = entry->prev = nullptr;
    entry->Release();
  }
  entries_.clear();
  gClassTables.irsts.clear();
  gClassTables.visuals.clear();
  TheTimeOfDay.Cleanup();
  SetRealisticAvionics(false);
  MissileTest::TearDown();
}

KindVehicle* EoSensorTest::Platform(float x, float y, float z, Kind kind) {
  KindVehicle* vehicle = NewVehicle(kind);
  vehicle->SetPosition(x, y, z);
  vehicle->SetYPR(0.0f, 0.0f, 0.0f);
  CalcTransformMatrix(vehicle);
  return vehicle;
}

HotTarget* EoSensorTest::Target(float x, float y, float z, Kind kind) {
  auto* target = new HotTarget(TypeOf(fighter), kind);
  target->SetPosition(x, y, z);
  target->SetYPR(0.0f, 0.0f, 0.0f);
  CalcTransformMatrix(target);
  EXPECT_EQ(vuDatabase->SilentInsert(target), 1);
  return target;
}

SimTargetEntry* EoSensorTest::EntryOn(VuEntity* object, float range, float ata, float ataFrom, float az, float el) {
  auto* entry = new SimTargetEntry(object);
  entry->Reference();
  SimTargetLocalData& g = *entry->LocalData();
  g.range = range;
  g.ata = ata;
  g.ataFrom = ataFrom;
  g.az = az;
  g.el = el;
  entries_.push_back(entry);
  return entry;
}

// Both links are overwritten, so an entry belongs to the last list it was put in. An empty vector
// gives a null head.
SimTargetEntry* EoSensorTest::List(const std::vector<SimTargetEntry*>& entries) {
  SimTargetEntry* previous = nullptr;
  for (SimTargetEntry* entry : entries) {
    entry->prev = previous;
    entry->next = nullptr;
    if (previous != nullptr) previous->next = entry;
    previous = entry;
  }
  return entries.empty() ? nullptr : entries.front();
}

void EoSensorTest::SetTerrainClear(bool clear) { gTerrainClear = clear; }

void EoSensorTest::SunAt(bool noon) {
  TheTimeManager.Setup(2004, 135);
  TheTimeOfDay.SetupFromEntries({Noon(6), Noon(18)}, "");
  // Noon is 43,200,000 ms, midway between the entries at 6 and 18 hours; midnight is 0, before the
  // first of them. Both entries carry the same light, so the hour alone makes the difference.
  const uint32_t t = noon ? 12 * 3600000u : 0u;
  TheTimeOfDay.UpdateState(t, t);
}

}  // namespace simtest

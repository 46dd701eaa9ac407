#pragma once
// The sim benchmarks' aircraft: one in the database at a place, attitude and 500 ft/s along its
// heading; and the end of a benchmark world (its target list released, the sim driver, the entity
// library and the class tables stopped).
#include <cmath>

#include "sim/core/base/SimTarget.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/objects/SimGeometry.h"
#include "vortlib/VortanLibrary.h"
#include "vortlib/classtable/ClassTable.h"
#include "vortlib/entities/GameHooks.h"
#include "vu/base/VuxHooks.h"
#include "vu/core/VuDatabase.h"

template <class Aircraft>
Aircraft* NewBenchAircraft(double x, double y, double z, float yaw, float pitch, float roll) {
  auto* aircraft = new Aircraft(104);
  aircraft->SetPosition(x, y, z);
  aircraft->SetYPR(yaw, pitch, roll);
  aircraft->SetDelta(500.0f * std::cos(yaw), 500.0f * std::sin(yaw), 0.0f);
  CalcTransformMatrix(aircraft);
  vuDatabase->SilentInsert(aircraft);
  return aircraft;
}

inline void EndBenchWorld(SimTargetEntry* list) {
  for (SimTargetEntry* e = list; e != nullptr;) {
    SimTargetEntry* next = e->next;
    e->Release();
    e = next;
  }
  SimDriver.Exit();
  SetVortanGameHooks(VortanGameHooks{});
  ExitVU();
  VuxSetClassEntryHook(nullptr);
  gClassTables.Clear();
}

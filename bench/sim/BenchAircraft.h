#pragma once
// The sim benchmarks' aircraft: one in the database at a place, attitude and 500 ft/s along its
// heading; the start of a world around a player aircraft; and the end of a benchmark world (its
// target list released, the sim driver, the entity
// library and the class tables stopped).
#include <cmath>
#include <cstdint>
#include <initializer_list>

#include "BenchEntityClasses.h"
#include "BenchTargetList.h"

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

// The entity classes with the `extra` ones, each country its own team, the sim driver; and the
// player, of country 1, 20000 ft above the origin, in the driver's lists.
template <class Aircraft>
Aircraft* StartBenchPlayerWorld(std::initializer_list<std::initializer_list<uint8_t>> extra) {
  StartBenchEntityClasses(extra);
  VortanGameHooks hooks = CurrentGameHooks();
  hooks.countryTeam = [](int country) { return country; };
  SetVortanGameHooks(hooks);
  SimDriver.Init();
  auto* player = NewBenchAircraft<Aircraft>(0.0, 0.0, -20000.0, 0.0f, 0.0f, 0.0f);
  player->SetCountry(1);
  SimDriver.AddMover(player);
  SimDriver.SetPlayerEntity(player);
  return player;
}

inline void EndBenchWorld(SimTargetEntry* list) {
  ReleaseBenchTargetList(list);
  SimDriver.Exit();
  SetVortanGameHooks(VortanGameHooks{});
  ExitVU();
  VuxSetClassEntryHook(nullptr);
  gClassTables.Clear();
}

#pragma once
// What the aircraft's countermeasures read and call above the aircraft: the electronic-warfare
// program table the up-front controls own and register (the counts and intervals of the
// programmed releases, the bingo counts, the BINGO and jammer options), and the weapons' release of a
// chaff or flare object. Unset, no program has any content (nothing is released by a program)
// and a release only counts down, reporting the decoy object once as not built yet.
//
// Threads: the sim loop's.
#include <cstdint>

#include "vu/base/VU_ID.h"

class AircraftClass;

// One entry per program; programs 0..3 are used, the fifth entry is kept.
struct EwsProgramTable {
  static constexpr int kPrograms = 5;
  int32_t chaffBurstQuantity[kPrograms] = {};
  int32_t chaffSalvoQuantity[kPrograms] = {};
  int32_t flareBurstQuantity[kPrograms] = {};
  int32_t flareSalvoQuantity[kPrograms] = {};
  float chaffBurstInterval[kPrograms] = {};  // seconds
  float chaffSalvoInterval[kPrograms] = {};
  float flareBurstInterval[kPrograms] = {};
  float flareSalvoInterval[kPrograms] = {};
  int32_t flareBingo = 10, chaffBingo = 10;
  bool bingoOption = true;
  // The jammer automation (the EWS page's REQJAM): the warning receiver runs the jammer in the
  // automatic and semi-automatic EWS modes.
  bool jammerOption = true;
};

// The table the aircraft read (null: none registered). The owner unregisters it before it goes.
void SetEwsProgramTable(const EwsProgramTable* table);
const EwsProgramTable* CurrentEwsProgramTable();

struct CountermeasureHooks {
  // A new weapon object of the class-table index, parented by the aircraft, released at the
  // position with the velocity and the value, put into the entity database and woken; its id
  // (the null id when none was made).
  VU_ID (*releaseDecoy)(AircraftClass* aircraft, int classIndex, const float position[3], const float velocity[3],
                        float value) = nullptr;
};

void SetCountermeasureHooks(const CountermeasureHooks& hooks);
CountermeasureHooks CurrentCountermeasureHooks();

// The program-wide counts of the chaff and flares the local player released.
int ChaffReleaseCount();
int FlareReleaseCount();

#pragma once
// The weights, drag and fuel of the aircraft of the munitions window's flight, from the working
// loadouts, the stores list and the racks and stores hung on each hardpoint.
#include <cstdint>

#include "vortlib/messages/base/Loadout.h"

class StoresList;

inline constexpr int kMunitionsAircraft = 4;
inline constexpr float kLoadedRackWeightFactor = 0.85f;

// What the aircraft class gives the weights.
struct AircraftWeights {
  int32_t maxTakeOff = 0;    // pounds
  int32_t empty = 0;         // pounds
  int32_t internalFuel = 0;  // pounds of full internal tanks
};

// What hangs on one hardpoint of one aircraft (8 bytes in the window's records): the rack's and
// the stores' class data, and the positions of the rack that carry a store (bit k for slot k).
struct HardpointModel {
  int16_t rackClass = 0;    // class-table index of the rack, 0 none
  int16_t storeClass = 0;   // class-table index of the store, 0 none
  uint16_t positions = 0;
  uint16_t positionsCopy = 0;
};

// The weight and drag of a rack or store class (what the class data gives).
struct ModelWeight {
  int32_t weight = 0;
  float drag = 0.0f;
};
using ModelWeightFn = ModelWeight (*)(int classIndex);

struct AircraftLoadState {
  float fuelFraction = 1.0f;
  int32_t fuelWeight = 0, storesWeight = 0, emptyWeight = 0, maxTakeOff = 0, grossWeight = 0;
  float drag = 1.0f;
};

struct WeightInputs {
  const AircraftWeights* weights = nullptr;
  int aircraftCount = 0;
  uint16_t externalMask = 0;
  int hardpoints = 0;  // n: hardpoints 1..n-1 carry stores
  const LoadoutStruct* loadouts = nullptr;                         // kMunitionsAircraft
  const HardpointModel (*models)[LoadoutStruct::kHardpoints] = nullptr;  // kMunitionsAircraft
  StoresList* stores = nullptr;
  ModelWeightFn modelWeight = nullptr;
};

// Fills each aircraft's weights (fuel fraction kept) and returns the overweight bits (bit i for
// aircraft i whose gross weight is above its maximum take-off weight, when that is known).
uint32_t ComputeWeights(const WeightInputs& in, AircraftLoadState (&state)[kMunitionsAircraft]);

/*
 * Computes weight, drag and overweight bits for the four aircraft slots, writing into the caller's
 * states. ComputeWeights sets the base values first, and three helpers then add to them: fuel in
 * tanks, racks and stores from the models, and stores on internal hardpoints. The gross weight is
 * summed only after all three have run.
 */
#include "ui/screens/planner/MunitionsWeights.h"

#include <bit>

#include "ui/screens/planner/StoresList.h"

namespace {

void AddFuelTanks(const WeightInputs& in, const LoadoutStruct& loadout, AircraftLoadState& s) {
  for (int h = 1; h < in.hardpoints && h < LoadoutStruct::kHardpoints; ++h) {
    if (loadout.WeaponCount[h] == 0) continue;
    const StoresEntry* entry = in.stores->Find(loadout.WeaponID[h]);
    // Tank fuel is added in full, whatever the fuel fraction, and only for stores found in the
    // list.
    if (entry != nullptr && entry->kind == StoreKind::fuelTank) s.fuelWeight += loadout.WeaponCount[h] * entry->capacity;
  }
}

void AddModels(const WeightInputs& in, const HardpointModel (&models)[LoadoutStruct::kHardpoints], AircraftLoadState& s) {
  if (in.modelWeight == nullptr) return;
  for (const HardpointModel& model : models) {
    if (model.rackClass != 0) {
      const ModelWeight rack = in.modelWeight(model.rackClass);
      // A rack with a store on it counts 85% of its weight, cut to a whole number: 100 becomes 85.
      // Its drag counts in full.
      s.storesWeight += model.storeClass != 0 ? static_cast<int32_t>(kLoadedRackWeightFactor * rack.weight) : rack.weight;
      s.drag += rack.drag;
    }
    if (model.storeClass != 0) {
      const ModelWeight store = in.modelWeight(model.storeClass);
      // Each set bit is one store: positions 0b101 gives 2.
      const int n = std::popcount(model.positions);
      s.storesWeight += n * store.weight;
      s.drag += static_cast<float>(n) * store.drag;
    }
  }
}

void AddInternalStores(const WeightInputs& in, const LoadoutStruct& loadout, AircraftLoadState& s) {
  for (int h = 1; h < in.hardpoints && h < LoadoutStruct::kHardpoints; ++h) {
    // External hardpoints are skipped because their stores are weighed through the models.
    if ((in.externalMask & (1u << h)) != 0 || loadout.WeaponCount[h] == 0) continue;
    if (const StoresEntry* entry = in.stores->Find(loadout.WeaponID[h])) s.storesWeight += loadout.WeaponCount[h] * entry->weight;
  }
}

}  // namespace

uint32_t ComputeWeights(const WeightInputs& in, AircraftLoadState (&state)[kMunitionsAircraft]) {
  uint32_t overweight = 0;
  const AircraftWeights none;
  const AircraftWeights& w = in.weights != nullptr ? *in.weights : none;
  for (int i = 0; i < kMunitionsAircraft; ++i) {
    AircraftLoadState& s = state[i];
    s.maxTakeOff = w.maxTakeOff;
    s.emptyWeight = w.empty;
    s.drag = 1.0f;
    // Reset here because the helpers only add; without it each call would pile onto the last.
    s.storesWeight = 0;
    s.fuelWeight = static_cast<int32_t>(static_cast<float>(w.internalFuel) * s.fuelFraction);
    if (i < in.aircraftCount && in.stores != nullptr && in.loadouts != nullptr) {
      AddFuelTanks(in, in.loadouts[i], s);
      if (in.models != nullptr) AddModels(in, in.models[i], s);
      AddInternalStores(in, in.loadouts[i], s);
    }
    s.grossWeight = s.fuelWeight + s.storesWeight + s.emptyWeight;
    // A class whose maximum take-off weight is not known (0) is never called overweight.
    if (s.maxTakeOff > 0 && s.grossWeight > s.maxTakeOff) overweight |= 1u << i;
  }
  return overweight;
}

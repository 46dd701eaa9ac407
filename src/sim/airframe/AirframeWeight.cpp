// AirframeClass: weight, mass, drag index and fuel as stores load and release and fuel is added.
#include <algorithm>
#include <numeric>

#include "app/log/NotBuiltYet.h"
#include "sim/airframe/Airframe.h"
#include "sim/airframe/AirframeStores.h"

namespace {

// Empty until SetAirframeStoresHooks fills it. StationCount then answers 0, so the loops over
// stations below do nothing.
AirframeStoresHooks gStoresHooks;

}  // namespace

void SetAirframeStoresHooks(const AirframeStoresHooks& hooks) { gStoresHooks = hooks; }
AirframeStoresHooks CurrentAirframeStoresHooks() { return gStoresHooks; }

int StationCount(const SimMoverClass* aircraft) {
  if (gStoresHooks.stationCount == nullptr) {
    NotBuiltYet("SMSBaseClass::NumHardpoints");
    return 0;
  }
  return gStoresHooks.stationCount(aircraft);
}

float StationTankCapacity(const SimMoverClass* aircraft, int station) {
  return gStoresHooks.stationTankCapacity != nullptr ? gStoresHooks.stationTankCapacity(aircraft, station) : 0.0f;
}

int ExternalTankOf(int station, int stationCount) {
  // Integer division picks the middle: with 10 stations it is 5, so stations 0 to 4 are left, 5 is
  // the centre and 6 to 9 are right.
  const int middle = (stationCount - 1) / 2 + 1;
  return station < middle ? ExtLeft : station == middle ? ExtCentre : ExtRight;
}

// Weight, mass, drag, ratio and lateral moment change together here; RemoveWeight undoes them with
// the same arm.
void AirframeClass::AddWeight(float pounds, float drag, float arm) {
  weight += pounds;
  mass += pounds * kSlugsPerPound;
  dragIndex += drag;
  weightRatio = emptyWeight > 0.0f ? weight / emptyWeight : 1.0f;
  lateralMoment += pounds * arm;
}

void AirframeClass::RemoveWeight(float pounds, float drag, float arm) {
  // Never below the aircraft itself with its fuel: a store cannot take more than it brought.
  const float removable = std::max(weight - (externalFuel + fuel + emptyWeight), 0.0f);
  // With a weight of 20000 of which 19000 is aircraft and fuel, a request for 1500 removes 1000.
  // Mass and moment use the reduced figure too, so they stay in step with the weight.
  pounds = std::min(pounds, removable);
  weight -= pounds;
  mass -= pounds * kSlugsPerPound;
  dragIndex = std::max(dragIndex - drag, 0.0f);
  weightRatio = emptyWeight > 0.0f ? weight / emptyWeight : 1.0f;
  lateralMoment -= pounds * arm;
}

// Returns whether the whole amount fitted; what doesn't fit is dropped. A negative amount drains,
// at most the internal fuel: -800 with 500 inside becomes -500.
bool AirframeClass::AddFuel(float pounds) {
  if (fuel + pounds < 0.0f) pounds = -fuel;
  float capacity = InternalFuelCapacity();
  const int stations = StationCount(platform);
  for (int station = 0; station < stations; ++station) {
    if (StationTankCapacity(platform, station) > 0.0f) capacity += tankCapacity[ExternalTankOf(station, stations)];
  }
  const float total = externalFuel + fuel;
  const bool fits = total + pounds <= capacity;
  const float taken = fits ? pounds : std::max(capacity - total, 0.0f);
  fuel += taken;
  weight += taken;
  mass += taken * kSlugsPerPound;
  // SetFuel is given the total of internal and external fuel, not the amount added.
  SetFuel(fuel + externalFuel);
  return fits;
}

void AirframeClass::FillFuel() {
  const float total = std::accumulate(tankCapacity.begin(), tankCapacity.end(), 0.0f);
  // What the tanks lack, internal and external alike.
  const float added = total - (fuel + externalFuel);
  weight += added;
  mass += added * kSlugsPerPound;
  SetFuel(total);
}

void AirframeClass::AddExternalTankFuel() {
  const int stations = StationCount(platform);
  for (int station = 0; station < stations; ++station) {
    const float capacity = StationTankCapacity(platform, station);
    // Raises capacity only and adds no fuel. Tanks sharing a slot add up, and so would a second
    // call for the same load.
    if (capacity > 0.0f) tankCapacity[ExternalTankOf(station, stations)] += capacity;
  }
}

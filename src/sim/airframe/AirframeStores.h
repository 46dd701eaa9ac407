#pragma once
// What the airframe asks of its aircraft's stores: the stations and which of them carry an
// external fuel tank with its capacity. The stores management system answers once it registers
// these hooks; until then an aircraft has no stations.
class SimMoverClass;

struct AirframeStoresHooks {
  // The number of stations (hardpoints, the gun's station 0 included).
  int (*stationCount)(const SimMoverClass* aircraft) = nullptr;         // SMSBaseClass::NumHardpoints
  // The capacity (pounds) of the fuel tank on the station, or 0 when it carries none.
  float (*stationTankCapacity)(const SimMoverClass* aircraft, int station) = nullptr;  // weapon class 5
};

void SetAirframeStoresHooks(const AirframeStoresHooks& hooks);
AirframeStoresHooks CurrentAirframeStoresHooks();
int StationCount(const SimMoverClass* aircraft);
float StationTankCapacity(const SimMoverClass* aircraft, int station);
// The external tank slot (FuelTank) a station's tank fills: ExtLeft below the middle station,
// ExtCentre on it, ExtRight above it.
int ExternalTankOf(int station, int stationCount);

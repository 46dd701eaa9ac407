// AircraftClass: what other code asks of an aircraft (airframe values, the waypoints' airbases,
// the brain's flight bookkeeping) and the drivers it takes when it changes owner.
#include "campaign/map/WayPoint.h"
#include "sim/airframe/AeroData.h"
#include "sim/airframe/Airframe.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/core/base/SimBrain.h"
#include "sim/core/base/SimStores.h"
#include "vortlib/classtable/ClassData.h"

namespace {

constexpr uint8_t kLandingAction = 7, kTakeoffAction = 1;
// Bit 0x4 of the waypoint flags' second byte: the landing airbase.
constexpr uint32_t kLandingFlag = 0x4u << 8;

// Walks the route from its first waypoint and stops at the first match, returning that waypoint's
// target whatever it is. An empty route or one without a match gives vuNullId.
template <class Test>
VU_ID FirstWaypointTarget(WayPointClass* first, Test test) {
  for (WayPointClass* w = first; w != nullptr; w = w->GetNextWP()) {
    if (test(*w)) return w->GetWPTargetID();
  }
  return vuNullId;
}

}  // namespace

// Packs two 16-bit fields into one number: index 0x12 and hit points 0x34 give 0x00340012. Going
// through uint16_t first keeps a negative index from filling the upper half with ones. Without
// vehicle data the result is 0.
int AircraftClass::GetVehicleClassValue() const {
  const VehicleClassData* data = VehicleData();
  if (data == nullptr) return 0;
  // The record's first four bytes: the index, then the hit points (little-endian).
  return static_cast<int>(static_cast<uint32_t>(static_cast<uint16_t>(data->Index)) |
                          (static_cast<uint32_t>(static_cast<uint16_t>(data->HitPoints)) << 16));
}

// Also false for an aircraft without stores, so false does not prove that stores exist with the
// flag clear.
bool AircraftClass::IsSmsFlagSet() const { return Sms && (Sms->Flags() & SimStores::kSmsFlag) != 0; }

// This and the next two methods pass straight to the brain; an aircraft without one ignores the
// call.
void AircraftClass::CheckLead() {
  if (theBrain) theBrain->CheckLead();
}

void AircraftClass::JoinFlight(bool isLead) {
  if (theBrain) theBrain->JoinFlight(isLead);
}

void AircraftClass::ReceiveOrders(const WingmanMsg& order) {
  if (theBrain) theBrain->ReceiveOrders(order);
}

// The base class switches first, then the airframe is updated from the remote state, the brain's
// taxi state reset and the airframe's model reset last. Airframe and brain are tested separately,
// as either may be absent.
void AircraftClass::SetupLocalDriver() {
  SimVehicleClass::SetupLocalDriver();
  if (theAirframe) theAirframe->RemoteUpdate();
  if (theBrain) theBrain->ResetTaxiState();
  if (theAirframe) theAirframe->ResetModel();
}

// Adds nothing to the base class: airframe and brain get no extra step in this direction.
void AircraftClass::SetupRemoteDriver() { SimVehicleClass::SetupRemoteDriver(); }

// Without an airframe these getters return 0, which a caller cannot tell from a true zero. For
// GetNz that means 0 G, not the 1 G of level flight.
float AircraftClass::GetP() const { return theAirframe ? theAirframe->p : 0.0f; }
float AircraftClass::GetQ() const { return theAirframe ? theAirframe->q : 0.0f; }
float AircraftClass::GetR() const { return theAirframe ? theAirframe->r : 0.0f; }
float AircraftClass::GetAlpha() const { return theAirframe ? theAirframe->alpha : 0.0f; }
float AircraftClass::GetBeta() const { return theAirframe ? theAirframe->beta : 0.0f; }
float AircraftClass::GetNx() const { return theAirframe ? theAirframe->nxcgb : 0.0f; }
float AircraftClass::GetNy() const { return theAirframe ? theAirframe->nycgb : 0.0f; }
float AircraftClass::GetNz() const { return theAirframe ? theAirframe->nzcgb : 0.0f; }
float AircraftClass::GetGamma() const { return theAirframe ? theAirframe->gmma : 0.0f; }
float AircraftClass::GetSigma() const { return theAirframe ? theAirframe->sigma : 0.0f; }
float AircraftClass::GetMu() const { return theAirframe ? theAirframe->mu : 0.0f; }

// Goes by the waypoint's action, while GetFlaggedLandingAirbase goes by a flag bit, so on one
// route the two may name different airbases.
VU_ID AircraftClass::GetLandingAirbase() const {
  return FirstWaypointTarget(firstWaypoint, [](const WayPointClass& w) { return w.GetWPAction() == kLandingAction; });
}

VU_ID AircraftClass::GetTakeoffAirbase() const {
  return FirstWaypointTarget(firstWaypoint, [](const WayPointClass& w) { return w.GetWPAction() == kTakeoffAction; });
}

// The flag is 0x4 shifted up one byte, 0x400, tested whatever the waypoint's action is.
VU_ID AircraftClass::GetFlaggedLandingAirbase() const {
  return FirstWaypointTarget(firstWaypoint, [](const WayPointClass& w) { return (w.GetWPFlags() & kLandingFlag) != 0; });
}

// An index outside the model's range is dropped silently, so callers need not know how many DOFs
// this model has.
void AircraftClass::SetDOFValue(int index, float value) {
  if (index >= 0 && index < DOFCount()) SetDOF(index, value);
}

// Fills all three elements in any case, with zeros if the airframe or its auxiliary data is
// missing.
void AircraftClass::GetGunPosition(float out[3]) const {
  const AuxAeroData* aux = theAirframe ? theAirframe->auxaeroData : nullptr;
  for (int i = 0; i < 3; ++i) out[i] = aux != nullptr ? aux->gunLocation[i] : 0.0f;
}

void AircraftClass::FillFuelFromExit() {
  if (theAirframe) theAirframe->FillFuel();
}

/*
 * Answers the avionics' questions about an airframe, from its data where a field is read and
 * otherwise with a constant after a NotBuiltYet report. No function here calls another or keeps
 * state.
 */
#include "sim/avionics/AirframeAvionics.h"

#include "app/log/NotBuiltYet.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/airframe/AeroData.h"
#include "sim/airframe/Airframe.h"

namespace airframeavionics {

namespace {
constexpr int kRadarAltimeterOn = 2;
}  // namespace

// An airframe without auxiliary data answers -1 instead of a sound number.
int LowAltitudeSound(const AirframeClass& af) { return af.auxaeroData != nullptr ? af.auxaeroData->sndBBAltitude : -1; }
int FuelWarningSound(const AirframeClass& af) { return af.auxaeroData != nullptr ? af.auxaeroData->sndBBBingo : -1; }

bool HasRadarAltimeter(const AirframeClass&) {
  NotBuiltYet("AirframeClass radar altimeter fitted");
  return true;
}

bool RadarAltimeterWorks(const AircraftClass& aircraft) {
  // Both tests must hold: a state of 2 with the bus unpowered still answers false.
  return aircraft.radarAltState == kRadarAltimeterOn &&
         (aircraft.powerSwitches & AircraftClass::kRadarAltimeterBus) != 0;
}

int LowAltitudeDisplayKind(const AirframeClass&) {
  NotBuiltYet("AirframeClass low-altitude display kind");
  return 1;
}

float ReferenceSpeed(const AirframeClass&, int) {
  NotBuiltYet("AirframeClass::CalcReferenceSpeed");
  return 0.0f;
}

float ReferenceAltitude(const AirframeClass&) {
  NotBuiltYet("AirframeClass reference altitude");
  return 0.0f;
}

float WeightFigure(const AirframeClass& af) { return af.weight; }

}  // namespace airframeavionics

// The voice's altitude calls for the player's aircraft: descending through the altitude floor
// (gear up), and below the low-altitude setting over the terrain while the radar altimeter reads.
#include <cstring>

#include "sim/aircraft/Aircraft.h"
#include "sim/aircraft/AircraftSharedState.h"
#include "sim/airframe/AeroData.h"
#include "sim/airframe/Airframe.h"
#include "sim/core/base/SimFaults.h"
#include "sim/core/base/SimHooks.h"

namespace {

constexpr float kFloorBand = 20.0f;
// The radar altimeter reads up to this height (feet).
constexpr float kRadarAltimeterRange = 5000.0f;

// The display frame's altitude (feet, up) and vertical speed (ft/s, positive down) in the shared
// block, or the entity's own without the block.
void SharedAltitude(const AircraftClass& aircraft, float* altitude, float* sink) {
  if (const uint8_t* block = simhook::SharedFlightBlock()) {
    float z = 0.0f;
    std::memcpy(&z, block + shared::kAltitude, sizeof z);
    std::memcpy(sink, block + shared::kVerticalSpeed, sizeof *sink);
    *altitude = -z;
    return;
  }
  *altitude = -static_cast<float>(aircraft.ZPos());
  *sink = aircraft.ZDelta();
}

}  // namespace

void AircraftClass::AltitudeCall() {
  if (theAirframe == nullptr || theAirframe->gearPos > 0.5f) return;
  float altitude = 0.0f, sink = 0.0f;
  SharedAltitude(*this, &altitude, &sink);
  if (altitude <= lowAltitudeFloor + kFloorBand) {
    if (sink > 0.0f && aboveLowAltitudeFloor != 0) {
      if (const AuxAeroData* aux = theAirframe->auxaeroData) {
        simhook::PlaySfx(aux->sndBBAltitude);
        simhook::PlaySfx(aux->sndBBAltitude);
      }
      aboveLowAltitudeFloor = 0;
    }
  } else {
    aboveLowAltitudeFloor = 1;
  }
}

void AircraftClass::LowAltitudeCall() {
  if (theAirframe == nullptr || theAirframe->gearPos >= 0.8f) return;
  float altitude = 0.0f, sink = 0.0f;
  SharedAltitude(*this, &altitude, &sink);
  const float terrain = -simhook::GroundLevel(static_cast<float>(XPos()), static_cast<float>(YPos()));
  const float height = altitude - terrain;
  const bool radarAltimeter = HasPower(kRadarAltimeterBus) && (mFaults == nullptr || mFaults->GetFault(SimFaults::ralt) == 0) &&
                              height >= 0.0f && height <= kRadarAltimeterRange;
  if (height < caraAlow && radarAltimeter && theAirframe->auxaeroData != nullptr) {
    simhook::PlaySfx(theAirframe->auxaeroData->sndBBAltitude);
  }
}

// The aircraft's own decision to go home: back along its route when short of fuel for the trip
// (rtbState 1), or a divert to the nearest friendly airbase when badly hurt or on fumes (2).
#include <cmath>
#include <cstdio>

#include "app/ConfigVars.h"
#include "campaign/entities/CampBase.h"
#include "campaign/entities/Find.h"
#include "campaign/map/WayPoint.h"
#include "sim/ai/brain/DigitalBrain.h"
#include "sim/ai/brain/WaypointRules.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/airframe/AeroData.h"
#include "sim/airframe/Airframe.h"
#include "sim/core/objects/SimDriver.h"
#include "vortlib/messages/controllers/ControllerMessages.h"
#include "vu/core/VuDatabase.h"

namespace {

constexpr uint32_t kRtbLabels = 0x40000;
constexpr uint32_t kReturnCallMade = 0x8, kAirbaseDiverted = 0x10;
constexpr int kReturnCall = 97, kDivertCall = 14;
constexpr int kCallDelayMs = 500;
constexpr float kNmFeet = 6076.21f;
constexpr float kNoBest = 9.0e29f;

float Distance(float x1, float y1, float x2, float y2) { return std::hypot(x2 - x1, y2 - y1); }

}  // namespace

CampBaseClass* DigitalBrain::NearestFriendlyAirbase() const {
  int16_t gx = 0, gy = 0;
  self->GetLocation(&gx, &gy);
  return FindNearestFriendlyAirbase(self->GetCountry(), gx, gy);
}

// The check the mode choice runs as its airbase check.
void DigitalBrain::AirbaseCheck() {
  if (airframe == nullptr) return;
  // Out of fuel nothing is decided; the flame-out is still called once.
  if (airframe->fuel <= 0.0f) {
    FuelStateCheck();
    return;
  }
  if (rtbState == 1) AddMode(RTBMode);
  if (rtbState == 2) {
    AddMode(LandingMode);
    return;
  }
  const VU_TIME now = gSimElapsedMs.load();
  if (!waypointrules::Passed(nextRtbCheck, now)) return;
  FuelStateCheck();
  nextRtbCheck = now + static_cast<VU_TIME>(g_nAirbaseCheck) * 1000u;
  const uint32_t before = rtbState;
  CampBaseClass* nearest = nullptr;
  if ((atcFlags & kBingo) != 0 && (atcFlags & kFumes) == 0 && targetEntry == nullptr && rtbState == 0) {
    nearest = NearestFriendlyAirbase();
    const float home = airframe->auxaeroData != nullptr ? airframe->auxaeroData->BingoReturnDistance : 0.0f;
    if (nearest != nullptr && Distance(static_cast<float>(self->XPos()), static_cast<float>(self->YPos()),
                                       static_cast<float>(nearest->XPos()),
                                       static_cast<float>(nearest->YPos())) > home * kNmFeet) {
      rtbState = 1;
    }
  }
  if ((atcFlags & kFumes) != 0 || self->GetStrengthRatio() < 0.5f) rtbState = 2;
  if (rtbState == 1) ReturnAlongRoute();
  if (rtbState == 2) {
    if (nearest == nullptr) nearest = NearestFriendlyAirbase();
    Divert(nearest);
  }
  if (rtbState != before) TakeUpReturnWaypoint(nearest);
}

void DigitalBrain::ReturnAlongRoute() {
  if ((moreFlags & kReturnCallMade) == 0) {
    moreFlags |= kReturnCallMade;
    BrainRadioCall call{kReturnCall, kCallDelayMs, self->GetPilotSlotVoice(), {}, 0};
    SendRadioCall(call);
  }
  AddMode(RTBMode);
  if ((static_cast<uint32_t>(g_nShowDebugLabels) & kRtbLabels) != 0) ShowLabel("RTB Homebase");
}

void DigitalBrain::Divert(CampBaseClass* airbase) {
  if (airbase != nullptr && airbase->Id() != airbaseId) {
    airbaseId = airbase->Id();
    moreFlags |= kAirbaseDiverted;
    BrainRadioCall call{kDivertCall, kCallDelayMs, self->GetPilotSlotVoice(), {CallsignId(), FlightNumber()}, 2};
    SendRadioCall(call);
    atcStatus = AtcStatus::noATC;
  }
  AddMode(LandingMode);
  if ((static_cast<uint32_t>(g_nShowDebugLabels) & kRtbLabels) != 0) {
    char label[64];
    std::snprintf(label, sizeof label, "RTB near ab, pct-Strgth: %1.2f", self->GetStrengthRatio());
    ShowLabel(label);
  }
}

// From the landing waypoint back along the route: each earlier waypoint no farther from the
// airbase than the aircraft, and shortening the trip (waypoint to airbase plus aircraft to
// waypoint), is taken; the last taken becomes the current waypoint.
void DigitalBrain::TakeUpReturnWaypoint(CampBaseClass* found) {
  VuEntity* airbase = vuDatabase != nullptr ? vuDatabase->Find(airbaseId) : nullptr;
  if (airbase == nullptr) return;
  const VuEntity* reference = found != nullptr ? found : airbase;
  const auto ax = static_cast<float>(self->XPos()), ay = static_cast<float>(self->YPos());
  const auto bx = static_cast<float>(airbase->XPos()), by = static_cast<float>(airbase->YPos());
  const float D = Distance(ax, ay, static_cast<float>(reference->XPos()), static_cast<float>(reference->YPos()));
  WayPointClass* landing = self->firstWaypoint;
  while (landing != nullptr && waypointrules::ActionOf(landing) != waypointrules::kLandAction) {
    landing = landing->GetNextWP();
  }
  if (landing == nullptr) return;
  WayPointClass* chosen = landing;
  float best = kNoBest;
  for (WayPointClass* w = landing; w != nullptr; w = w->GetPrevWP()) {
    if ((w->GetWPFlags() & waypointrules::kBit0) != 0) break;
    float north = 0.0f, east = 0.0f, z = 0.0f;
    w->GetLocation(&north, &east, &z);
    const float toAirbase = Distance(north, east, bx, by);
    const float sum = toAirbase + Distance(ax, ay, north, east);
    if (toAirbase > D || sum > best) break;
    best = sum;
    chosen = w;
  }
  self->curWaypoint = chosen;
  groundAttackPhase = 0;
  groundAttack = false;
}

// The climb-out after lift-off: along the airbase's departure points in phases, the altitude
// held against the lead and the rising ground ahead, until the route takes over.
#include <algorithm>
#include <cmath>

#include "app/ConfigVars.h"
#include "sim/ai/brain/DigitalBrain.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/airframe/Airframe.h"
#include "sim/core/base/SimHooks.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/objects/SimVehicle.h"
#include "vortlib/messages/controllers/ControllerMessages.h"

namespace {

// Flies the aircraft from lift-off to the start of its route, one step per call, with takeoffPhase
// holding the progress between calls. The tower supplies the departure points in trackX and
// trackY. ClimbOutAltitude then works out trackZ, ClimbOutGroundCheck may raise it further, and
// TrackPoint steers to the result, so that order has to stay. Since z points down, a smaller value
// is higher and std::min picks the higher altitude.
constexpr float kNear = 3038.1055f;
constexpr float kTwoNm = 12152.422f;
constexpr uint32_t kGroundLabels = 0x8;

VU_TIME Now() { return gSimElapsedMs.load(); }
// The difference is taken signed, so a time still ahead comes out negative instead of as a huge
// unsigned number.
bool Passed(VU_TIME time) { return static_cast<int64_t>(Now()) - static_cast<int64_t>(time) >= 0; }

}  // namespace

// The track z the rising ground allows: with h the height above the ground one second ahead,
// at least 1000 ft over it when the ground two seconds ahead rises, else 500 ft.
void DigitalBrain::ClimbOutAltitude(float g1, float g2) {
  const float z = static_cast<float>(self->ZPos());
  const AircraftClass* lead = flightLead;
  const float gz = airframe != nullptr ? airframe->groundZ : g1;
  // The lead's altitude is copied only if he is higher by less than 500 ft and this aircraft is
  // over 200 ft above the ground. Otherwise, below 4000 ft, the aim is 500 ft above the present
  // height; higher up, trackZ stays as it was.
  if (lead != nullptr && lead != self && std::fabs(static_cast<float>(lead->ZPos()) - z) < 500.0f &&
      static_cast<float>(lead->ZPos()) < z && gz - z > 200.0f) {
    trackZ = static_cast<float>(lead->ZPos());
  } else if (gz - z < 4000.0f) {
    trackZ = z - 500.0f;
  }
  const float h = z - g1;
  // h is negative above the ground, so this applies below 500 ft. With g1 = -100, g2 = -300 and z
  // = -400, h is -300 and the margin 1000, giving -100 - 1000 - 1400 = -2500: the lower the
  // aircraft, the higher the aim.
  if (h > -500.0f) {
    const float margin = g1 > g2 ? 1000.0f : 500.0f;  // z is down: g1 > g2 is ground rising ahead
    trackZ = std::min(trackZ, g1 - margin - 2.0f * (h + margin));
  }
}

void DigitalBrain::ClimbOutGroundCheck() {
  const float z = static_cast<float>(self->ZPos());
  const float ahead = simhook::GroundLevel(static_cast<float>(self->XPos() + self->XDelta()),
                                           static_cast<float>(self->YPos() + self->YDelta()));
  // Taken from the altitude error before trackZ is raised below: 500 ft gives 0.15, held at 0.25;
  // 2000 ft gives 0.6; from about 3333 ft it stays at 1.
  float gain = std::clamp(std::fabs(z - trackZ) / 5000.0f * 1.5f, 0.25f, 1.0f);
  if (ahead - z < 1000.0f) {
    if ((static_cast<uint32_t>(g_nShowDebugLabels) & kGroundLabels) != 0) {
      ShowLabel("GroundAvoidance");
    }
    const float g = airframe != nullptr ? std::min(ahead, airframe->groundZ) : ahead;  // never lower than groundZ
    bool kicked = false;
    const float limit = KickUpZ(g, z, &kicked);
    trackZ = std::min(trackZ, limit);
    // A kick-up goes past the upper bound of 1 set above.
    if (kicked) gain = 1.5f;
    groundAvoidActive = 1;
  }
  pStick *= gain;
}

void DigitalBrain::ClimbOut() {
  if (airframe != nullptr) airframe->gearHandle = -1.0f;
  const float x1 = static_cast<float>(self->XPos() + self->XDelta()), y1 = static_cast<float>(self->YPos() + self->YDelta());
  const float g1 = simhook::GroundLevel(x1, y1);
  const float g2 = simhook::GroundLevel(static_cast<float>(self->XPos() + 2.0 * self->XDelta()),
                                        static_cast<float>(self->YPos() + 2.0 * self->YDelta()));
  const float climbSpeed = (Vmin() + 50.0f) * kKnotInFps;
  const auto near = [&] {
    // A square of 3038 ft to each side, not a circle; altitude does not count, so a point can be
    // reached while still climbing.
    return std::fabs(trackX - static_cast<float>(self->XPos())) <= kNear &&
           std::fabs(trackY - static_cast<float>(self->YPos())) <= kNear;
  };
  const AircraftClass* before = MemberBefore();
  const float gz = airframe != nullptr ? airframe->groundZ : g1;
  float speed = climbSpeed;
  const auto leadFar = [&] {
    return flightLead != nullptr && flightLead != self &&
           std::hypot(static_cast<float>(flightLead->XPos() - self->XPos()),
                      static_cast<float>(flightLead->YPos() - self->YPos())) > kTwoNm;
  };
  switch (takeoffPhase) {
    case 0:
      if (!self->OnGround()) takeoffPhase = 1;
      TrackPoint(3.0f, climbSpeed);
      break;
    case 1:
      // The first departure point is not asked for until 200 ft above the ground, so the track
      // stays as it was set before until then.
      if (gz - static_cast<float>(self->ZPos()) > 200.0f) {
        climbOutDone = TowerClimbOutPt(1, &trackX, &trackY, &trackZ);
        climbOutRefresh = Now() + 5000;
        takeoffPhase = 2;
      }
      TrackPoint(3.0f, climbSpeed);
      break;
    case 2:
      ClimbOutAltitude(g1, g2);
      if (!climbOutDone && Passed(climbOutRefresh)) {
        // The tower's altitude goes into a local copy, so trackZ keeps the value ClimbOutAltitude
        // just worked out.
        float z = trackZ;
        climbOutDone = TowerClimbOutPt(1, &trackX, &trackY, &z);
        climbOutRefresh = Now() + 5000;
      }
      if (!near()) {
        ClimbOutGroundCheck();
        TrackPoint(3.0f, leadFar() ? speed * 1.25f : speed);
        break;
      }
      // The second point is flown only when the member before is airborne. Otherwise phase 5 ends
      // the climb-out on the next call.
      if (before != nullptr && !before->OnGround()) {
        float z = trackZ;
        TowerClimbOutPt(2, &trackX, &trackY, &z);
        takeoffPhase = 3;
      } else {
        takeoffPhase = 5;
      }
      TowerTakeoffCall();
      break;
    case 3:
    case 4:
      ClimbOutAltitude(g1, g2);
      // Phase 3 flies to the second point and phase 4 to the third. Having no member before ends
      // either phase, while one on the ground ends only phase 4.
      if (before != nullptr && before->OnGround() && takeoffPhase == 4) {
        takeoffPhase = 5;
      } else if (before == nullptr) {
        takeoffPhase = 5;
      } else if (near()) {
        if (takeoffPhase == 3) {
          float z = trackZ;
          TowerClimbOutPt(3, &trackX, &trackY, &z);
          takeoffPhase = 4;
        } else {
          takeoffPhase = 5;
        }
      } else {
        speed *= 1.5f;
        ClimbOutGroundCheck();
        TrackPoint(3.0f, speed);
      }
      break;
    default:
      // Phase 5 has no case of its own and arrives here. Going back to 0 readies the phases for
      // another takeoff, and the lights are changed only under AI control, which leaves a player's
      // switches alone.
      takeoffPhase = 0;
      SelectNextWaypoint();
      atcStatus = AtcStatus::noATC;
      SendATCMsg(AtcStatus::noATC);
      atcFlags &= ~kOnGround;
      if (IsAiFlown()) self->exteriorLights &= ~(AircraftClass::kLightsOn | AircraftClass::kAntiCollision);
      return;
  }
}

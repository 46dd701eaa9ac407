/*
 * Draws the symbols that several pages share, the launch zone, the steering cue and the bullseye,
 * and registers the MFD functions that pages elsewhere call through hooks. The steering cue is
 * worked out in two steps: SteeringCueValue reduces the master mode's error to -1..1, and
 * DrawSteeringCue places a bar from it. Radar data and the INS state come from the player's
 * aircraft, while positions and the fire control computer come from the vehicle passed in.
 */
#include "sim/avionics/mfd/MfdPageLayer.h"

#include <algorithm>
#include <cmath>

#include "app/ConfigVars.h"
#include "app/PlayerOptions.h"
#include "app/Version.h"
#include "app/log/LogFile.h"
#include "graphics/render/Display2D.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/avionics/FireControlComputer.h"
#include "sim/avionics/Hud.h"
#include "sim/avionics/mfd/MFDClass.h"
#include "sim/core/base/SimTarget.h"
#include "sim/core/objects/RelGeom.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/objects/SimVehicle.h"
#include "sim/sensors/Bullseye.h"
#include "sim/sensors/FireControlRadar.h"
#include "sim/sensors/MfdPageServices.h"
#include "sim/sensors/Sensor.h"

namespace {

constexpr float kSixtyDegrees = 1.0471975f;
constexpr float kTwentyDegrees = 0.3490658f;
constexpr float kFortyFiveDegrees = 0.7853981f;
constexpr float kPi = 3.1415923f;
constexpr float kTwoPi = 6.2831845f;
// The INS word's bit set when the alignment completes.
constexpr uint32_t kInsAligned = 0x40;

AircraftClass* PlayerAircraft() { return dynamic_cast<AircraftClass*>(SimDriver.PlayerEntity()); }

RadarClass* PlayerRadar() { return dynamic_cast<RadarClass*>(FindSensor(PlayerAircraft(), SimSensor::kRadar)); }

// Gun, dogfight and missile override: toward the locked target's intercept point.
float InterceptCue(SimVehicleClass& vehicle, const FireControlComputer& fcc) {
  RadarClass* radar = PlayerRadar();
  SimTargetEntry* target = radar != nullptr ? radar->CurrentTarget() : nullptr;
  VuEntity* object = target != nullptr ? target->BaseData() : nullptr;
  // Without a target, or in the air-to-ground group, the cue is centred.
  if (object == nullptr || fcc.GetMasterModeGroup() == FireControlComputer::AGGroup) return 0.0f;
  // Holds the target's present position until CalcInterceptPoint works on it.
  float point[3] = {static_cast<float>(object->XPos()), static_cast<float>(object->YPos()),
                    static_cast<float>(object->ZPos())};
  CalcInterceptPoint(object, &vehicle, point, 0.0f);
  float d = std::atan2(point[1] - static_cast<float>(vehicle.YPos()), point[0] - static_cast<float>(vehicle.XPos())) -
            vehicle.Yaw();
  // Brings the difference back into half a turn either way: a bearing of 170 degrees with a yaw of
  // -170 gives 340, which becomes -20.
  if (d > kPi) d -= kTwoPi;
  if (d < -kPi) d += kTwoPi;
  // More than 60 degrees off the nose pins the cue to its end on that side.
  if (d > kSixtyDegrees) return 1.0f;
  if (d < -kSixtyDegrees) return -1.0f;
  const SimTargetLocalData* local = target->LocalData();
  const float displayAz = local != nullptr ? local->az / FireControlRadarClass::kGimbal : 0.0f;
  return displayAz + d / kSixtyDegrees -
         CalcRelAzToPoint(&vehicle, static_cast<float>(object->XPos()), static_cast<float>(object->YPos()));
}

// Hides the cue only when the INS is simulated and the player's alignment is not complete; without
// a player aircraft the cue stays.
bool InsHidesCue() {
  if (!g_bINS) return false;
  const AircraftClass* player = PlayerAircraft();
  return player != nullptr && (player->insFlags & kInsAligned) == 0;
}

}  // namespace

namespace mfdpage {

void DrawLaunchZone(Display2D* renderer, const FireControlComputer& fcc, const SimVehicleClass& ship) {
  // Also keeps the scale above zero for the divisions below.
  if (fcc.missileRMax <= 0.0f || fcc.missileMaxRange <= 0.0f) return;
  const float scale = fcc.missileMaxRange;
  // Maps range 0 to -0.8 and the full scale to 0.8, capped at 1. With a scale of 20, a range of 10
  // lands at 0, and a target at 30 would reach 1.6 and stops at 1.
  const auto y = [scale](float value) { return std::min(1.0f, value / scale * 1.6f - 0.8f); };
  const float dx = fcc.targetX - static_cast<float>(ship.XPos());
  const float dy = fcc.targetY - static_cast<float>(ship.YPos());
  const float dz = fcc.targetZ - static_cast<float>(ship.ZPos());
  const float d = std::sqrt(dx * dx + dy * dy + dz * dz);
  // A negative minimum range counts as 0, so the bracket never starts below -0.8. The target's
  // distance is the slant range, height included.
  const float ymin = y(std::max(0.0f, fcc.missileRMin)), ymax = y(fcc.missileRMax), yd = y(d);
  renderer->Line(0.9f, ymin, 0.95f, ymin);
  renderer->Line(0.9f, ymin, 0.9f, ymax);
  renderer->Line(0.9f, ymax, 0.95f, ymax);
  // These two strokes form an arrowhead whose tip touches the scale at the target's range.
  renderer->Line(0.9f, yd, 0.87f, yd + 0.03f);
  renderer->Line(0.9f, yd, 0.87f, yd - 0.03f);
}

float SteeringCueValue(SimVehicleClass* vehicle) {
  const auto* fcc = vehicle != nullptr ? dynamic_cast<FireControlComputer*>(vehicle->GetFCC()) : nullptr;
  float q = 0.0f;
  // Without a vehicle or a fire control computer the mode counts as Nav, and the cue follows the
  // HUD's waypoint.
  switch (fcc != nullptr ? fcc->GetMasterMode() : FireControlComputer::Nav) {
    case FireControlComputer::Gun:
    case FireControlComputer::Dogfight:
    case FireControlComputer::MissileOverride:
      // Any mode but Nav comes from a computer that was found, so neither pointer is null here.
      q = InterceptCue(*vehicle, *fcc);
      break;
    case FireControlComputer::AirGroundBomb:
    case FireControlComputer::AirGroundLaser:
    case FireControlComputer::AirGroundCamera:
      if (fcc->steeringValid) q = fcc->steeringError / kTwentyDegrees;
      break;
    case FireControlComputer::AirGroundMissile:
      q = fcc->targetAz / kTwentyDegrees;
      break;
    default:
      // Full deflection is 45 degrees here against 20 in the air-to-ground modes: an error of 22.5
      // degrees gives 0.5.
      if (TheHud != nullptr && TheHud->waypointValid != 0) q = TheHud->bearingError / kFortyFiveDegrees;
      break;
  }
  return std::clamp(q, -1.0f, 1.0f);
}

void DrawSteeringCue(Display2D* renderer, SimVehicleClass* vehicle) {
  if (renderer == nullptr) return;
  // Each stroke starts where the last one ended. The x steps add up to 0.185, the width the bar
  // travels below, so a change to one must be made in the other.
  constexpr float kDx[7] = {0.05f, 0.02f, 0.02f, 0.005f, 0.02f, 0.02f, 0.05f};
  constexpr float kDy[7] = {0.0f, -0.05f, 0.05f, 0.0f, -0.05f, 0.05f, 0.0f};
  float x = -0.9f, y = -0.8f;
  for (int i = 0; i < 7; ++i) {
    renderer->Line(x, y, x + kDx[i], y + kDy[i]);
    x += kDx[i];
    y += kDy[i];
  }
  // Only the moving bar is hidden; the fixed symbol is already drawn.
  if (InsHidesCue()) return;
  // Values of -1, 0 and 1 put the bar at -0.9, -0.8075 and -0.715: the left end, the middle and
  // the right end of the symbol.
  const float px = -0.9f + 0.185f * (SteeringCueValue(vehicle) + 1.0f) / 2.0f;
  renderer->Line(px, -0.714f, px, -0.93f);
}

void DrawBullseyeOrCue(Display2D* renderer, SimVehicleClass* platform) {
  if (IsRealisticAvionics() && gBullseyeInfoOnMfd) {
    // Without a radar the cursor offsets stay 0.
    float forward = 0.0f, right = 0.0f;
    if (RadarClass* radar = PlayerRadar()) radar->GetCursorPosition(&forward, &right);
    DrawBullseyeSymbol(renderer, forward, right);
  } else {
    DrawSteeringCue(renderer, platform);
  }
}

// The caller keeps the flag between calls, so the error is logged once and not every frame.
// Finding a radar again clears it, and a later loss is reported anew.
bool PlayerHasRadar(const char* source, bool& reported) {
  if (FindSensor(PlayerAircraft(), SimSensor::kRadar) != nullptr) {
    reported = false;
    return true;
  }
  if (!reported) LogError("Oh Oh shouldn't be here without a radar!", __LINE__, source, kBuildDate);
  reported = true;
  return false;
}

}  // namespace mfdpage

// Sets only the hooks the MFDs answer and leaves other fields of the caller's structure as they
// were.
void AddMfdPageHooks(MfdPageHooks& hooks) {
  hooks.commonButton = &mfdpage::CommonButton;
  hooks.commonLabel = &mfdpage::CommonLabel;
  hooks.bottomRowLabels = &mfdpage::BottomRowLabels;
  hooks.steeringCue = &mfdpage::DrawSteeringCue;
  hooks.requestPage = [](int mfd, int page) {
    // MfdDisplay entries are null outside a flight, so a request made then is dropped.
    if (mfd >= 0 && mfd < MFDClass::kMfds && MfdDisplay[mfd] != nullptr) MfdDisplay[mfd]->SetNewMode(page);
  };
  hooks.swapDisplays = &MFDSwapDisplays;
}

// Starts from a fresh structure, so hooks that AddMfdPageHooks does not set are passed on with
// their defaults.
void RegisterMfdPageHooks() {
  MfdPageHooks hooks;
  AddMfdPageHooks(hooks);
  SetMfdPageHooks(hooks);
}

// FireControlComputer: the steerpoint navigation solution of the player's computer. Each pass
// keeps the current steerpoint (from the flight plan, the DLINK points or the MARK points) and
// puts what the HUD shows of it into the HUD: position, range, bearing, time, required speeds and
// the directions to the steerpoint and to the target steerpoint's offset and visual points.
#include <algorithm>
#include <cmath>

#include "app/ConfigVars.h"
#include "app/PlayerOptions.h"
#include "campaign/map/WayPoint.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/avionics/AvionicsHooks.h"
#include "sim/avionics/FireControlComputer.h"
#include "sim/avionics/Hud.h"
#include "sim/avionics/icp/ICPClass.h"
#include "sim/avionics/navigation/NavigationSystem.h"
#include "sim/core/base/SimHooks.h"
#include "sim/core/base/SimMath.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/objects/SimVehicle.h"
#include "vu/base/VuTime.h"

namespace {

// A hair under pi, so the wrap limits stay within the range a float angle can reach.
constexpr float kPi = 3.1415923f;
constexpr float kTwoPi = 6.2831845f;
// Positions are in feet and GetVt is used as feet per second, so 500 ft/s becomes about 296 knots.
constexpr float kKnotsPerFps = 0.592474f;
constexpr float kLeastRequiredSpeed = 80.0f, kMostRequiredSpeed = 1700.0f;
// This one stands in for range / t and so is in feet per second, while the two clamp limits above
// are in knots. As a ground speed it shows as about 1007 knots.
constexpr float kNoTimeSpeed = 1700.0f;
constexpr float kLeastTimingSpeed = 2.0f;
// The steerpoint numbers of the other sources start here.
constexpr int kMarkNumberBase = 20, kDLinkNumberBase = 30;
// The steerpoint sources.
constexpr int kSourceFlightPlan = 0, kSourceDLink = 1, kSourceMark = 2;
// A waypoint flag bit 0 marks a target steerpoint.
constexpr uint32_t kTargetWaypoint = 0x1;

// Corrects by one turn at most, which is enough for the difference of two angles that are each
// within half a turn. For example 3.0 - (-3.0) = 6.0 becomes about -0.28, the short way round.
float WrapPi(float angle) {
  if (angle > kPi) angle -= kTwoPi;
  if (angle < -kPi) angle += kTwoPi;
  return angle;
}

// Both conditions must hold: the INS error is ignored unless the avionics are realistic, even with
// g_bINS set.
bool InsShifts() { return IsRealisticAvionics() && g_bINS; }

const AircraftClass* AsAircraft(const SimVehicleClass* vehicle) {
  return vehicle != nullptr && vehicle->IsAirplane() ? static_cast<const AircraftClass*>(vehicle) : nullptr;
}

// A point's x, y, z as the aircraft's navigation knows it: with g_bINS shifted by the INS error.
void NavPosition(const SimVehicleClass* owner, WayPointClass& point, float out[3]) {
  // Only x and y are shifted here; z comes back as stored. SteerpointSolution takes the third
  // error component off its own height difference.
  point.GetLocation(&out[0], &out[1], &out[2]);
  const AircraftClass* aircraft = AsAircraft(owner);
  if (aircraft != nullptr && InsShifts()) {
    out[0] += aircraft->insPositionError[0];
    out[1] += aircraft->insPositionError[1];
  }
}

// Azimuth and elevation in aircraft axes of the offset d (own frame rows).
void BodyAngles(const SimVehicleClass& owner, const float d[3], float* az, float* el) {
  // Each matrix row is one body axis, so the three products turn the offset into forward, right
  // and down. The 0.1 under the root below keeps the division finite for a point straight above or
  // below: 1000 ft overhead gives about 89.98 degrees.
  const float* m = owner.Dmx();
  float b[3];
  for (int r = 0; r < 3; ++r) b[r] = m[r * 3] * d[0] + m[r * 3 + 1] * d[1] + m[r * 3 + 2] * d[2];
  *az = std::atan2(b[1], b[0]);
  *el = std::atan(-b[2] / std::sqrt(b[1] * b[1] + b[0] * b[0] + 0.1f));
}

// Relies on the list ending in null. An empty plan counts as 0.
int CountWaypoints(const WayPointClass* first) {
  int n = 0;
  for (const WayPointClass* w = first; w != nullptr; w = w->GetNextWP()) ++n;
  return n;
}

WayPointClass* LastWaypoint(WayPointClass* first) {
  WayPointClass* last = first;
  while (last != nullptr && last->GetNextWP() != nullptr) last = last->GetNextWP();
  return last;
}

void ShowOnUpFrontControls(int number) {
  if (ICPClass* icp = avionicshook::UpFrontControls()) icp->steerpointNumber = number;
}

}  // namespace

// The solution runs before the source change and the step request, so the position, range and
// angles of a newly chosen steerpoint reach the HUD on the next pass, while its number is written
// at once. The null tests here cover the unguarded uses of TheHud and owner_ in
// SteerpointSolution.
void FireControlComputer::UpdateNavigation() {
  if (!IsPlayer() || TheHud == nullptr || owner_ == nullptr) return;
  UpdateHsdRange();
  SteerpointSolution();
  ApplySteerpointSource();
  ProcessSteerpointRequest();
}

void FireControlComputer::SteerpointSolution() {
  HudClass& hud = *TheHud;
  WayPointClass* steerpoint = owner_->curWaypoint;
  const bool realistic = IsRealisticAvionics();
  const AircraftClass* aircraft = AsAircraft(owner_);
  if (steerpoint == nullptr) {
    // Only the flag is cleared. The other waypoint fields keep the values of the last pass, so a
    // reader has to look at waypointValid first.
    hud.waypointValid = 0;
  } else {
    float p[3];
    NavPosition(owner_, *steerpoint, p);
    hud.waypointX = p[0];
    hud.waypointY = p[1];
    hud.waypointZ = p[2];
    const auto ownX = static_cast<float>(owner_->XPos()), ownY = static_cast<float>(owner_->YPos()),
               ownZ = static_cast<float>(owner_->ZPos());
    // z grows downward, and the height used is the terrain under the steerpoint, not the
    // steerpoint's own z. With the ownship at -10000 and the ground at -500, d[2] is 9500, meaning
    // below.
    float d[3] = {p[0] - ownX, p[1] - ownY, simhook::GroundLevel(p[0], p[1]) - ownZ};
    if (aircraft != nullptr && InsShifts()) d[2] -= aircraft->insPositionError[2];
    const float range = std::sqrt(d[0] * d[0] + d[1] * d[1]);
    hud.waypointRange = range;
    if (realistic) hud.slantRange = std::sqrt(range * range + d[2] * d[2]);
    hud.bearingError = WrapPi(std::atan2(d[1], d[0]) - owner_->Yaw());

    const uint32_t now = vuxGameTime.load();
    // Game times are in milliseconds. Both are turned into floats before the subtraction, so a
    // steerpoint whose time has passed gives a negative t and not an unsigned wrap.
    const float t = (static_cast<float>(steerpoint->GetWPArrivalTime()) - static_cast<float>(now)) / 1000.0f;
    const float v = owner_->GetVt();
    switch (subMode_) {
      case EEGS: case Aim9: case Aim120: case CCIP: case DTOSS: case STRAF: case ETE:
        // Time at the present speed. At 2 ft/s or less the division would give a huge or infinite
        // figure, so -1 marks that there is no time to show.
        hud.timeToGo = v > kLeastTimingSpeed ? range / v : -1.0f;
        break;
      case ETA:
        // A clock time and not a duration: 60000 ft at 600 ft/s is 100 s, and with the game clock
        // at 3600 s the result is 3700.
        hud.timeToGo = v > kLeastTimingSpeed ? range / v + static_cast<float>(now) / 1000.0f : -1.0f;
        break;
      // The other submodes show what is left until the planned arrival, held at 0 once it is past.
      default: hud.timeToGo = std::max(t, 0.0f); break;
    }
    // The speed that would arrive on time. The test on t also keeps a zero or past time out of the
    // division: 60000 ft with 100 s left needs 600 ft/s, which is about 355 knots over the ground.
    const float s = t > 0.0f ? range / t : kNoTimeSpeed;
    const float kias = CalcKIAS(s, -ownZ);
    hud.requiredSpeed = std::clamp(kias, kLeastRequiredSpeed, kMostRequiredSpeed);
    if (g_bRQDFix) hud.requiredGroundSpeed = std::clamp(s * kKnotsPerFps, kLeastRequiredSpeed, kMostRequiredSpeed);
    BodyAngles(*owner_, d, &hud.waypointAz, &hud.waypointEl);
    hud.waypointValid = 1;
  }

  const bool target = realistic && steerpoint != nullptr && (steerpoint->GetWPFlags() & kTargetWaypoint) != 0;
  HudClass::Mark* marks[4] = {&hud.offsetAimpoint[0], &hud.offsetAimpoint[1], &hud.referencePoint[0],
                              &hud.referencePoint[1]};
  if (!target || gNavigationSys == nullptr) {
    for (HudClass::Mark* m : marks) m->valid = 0;
    return;
  }
  // The order must match marks above, since the loop pairs the two arrays by index.
  WayPointClass* points[4] = {gNavigationSys->GetOAWaypoint(1), gNavigationSys->GetOAWaypoint(2),
                              gNavigationSys->GetVIPWaypoint(0), gNavigationSys->GetVRPWaypoint(0)};
  for (int i = 0; i < 4; ++i) {
    if (points[i] == nullptr) continue;
    float p[3];
    NavPosition(owner_, *points[i], p);
    // Here p[2] counts as a height above the terrain: with z downward, subtracting a positive
    // value raises the point.
    const float d[3] = {p[0] - static_cast<float>(owner_->XPos()), p[1] - static_cast<float>(owner_->YPos()),
                        simhook::GroundLevel(p[0], p[1]) - static_cast<float>(owner_->ZPos()) - p[2]};
    BodyAngles(*owner_, d, &marks[i]->az, &marks[i]->el);
    marks[i]->valid = 1;
  }
}

// Acts only when the requested source differs from the current one. The flight plan's place is
// saved only on leaving the flight plan, so going from steerpoint 3 to DLINK, then to MARK and
// back still returns to 3. DLINK index 2 is numbered 32 and MARK index 2 is numbered 22.
void FireControlComputer::ApplySteerpointSource() {
  if (steerpointSourceRequest == steerpointSource || owner_ == nullptr) return;
  if (steerpointSource == kSourceFlightPlan) {
    savedSteerpoint = owner_->curWaypoint;
    savedSteerpointNumber = steerpointNumber;
  }
  switch (steerpointSourceRequest) {
    case kSourceDLink:
      owner_->curWaypoint = gNavigationSys != nullptr ? gNavigationSys->GetCurrentDLinkWaypoint() : nullptr;
      steerpointNumber = (gNavigationSys != nullptr ? gNavigationSys->GetDLinkIndex() : 0) + kDLinkNumberBase;
      break;
    case kSourceMark:
      owner_->curWaypoint = gNavigationSys != nullptr ? gNavigationSys->GetCurrentMarkWaypoint() : nullptr;
      steerpointNumber = (gNavigationSys != nullptr ? gNavigationSys->GetMarkIndex() : 0) + kMarkNumberBase;
      break;
    default:
      // With no saved steerpoint the plan resumes at its first waypoint.
      owner_->curWaypoint = savedSteerpoint != nullptr ? savedSteerpoint : owner_->firstWaypoint;
      steerpointNumber = savedSteerpointNumber;
      break;
  }
  if (TheHud != nullptr) TheHud->waypointNum = steerpointNumber;
  // Set last, because the save above needs the old source; from here on the early return holds
  // until another source is requested.
  steerpointSource = steerpointSourceRequest;
}

void FireControlComputer::ProcessSteerpointRequest() {
  const uint8_t request = steerpointRequest;
  if (owner_ == nullptr ||
      (request != kSteerpointNext && request != kSteerpointPrevious && request != kSteerpointRefresh)) {
    return;
  }
  // A refresh gives step 0: it fetches the current DLINK or MARK point again without moving the
  // index, and in the flight plan it only shows the number again.
  const int step = request == kSteerpointNext ? 1 : request == kSteerpointPrevious ? -1 : 0;
  switch (steerpointSource) {
    case kSourceDLink:
      if (gNavigationSys != nullptr) {
        if (step != 0) gNavigationSys->StepDLinkIndex(step);
        owner_->curWaypoint = gNavigationSys->GetCurrentDLinkWaypoint();
        steerpointNumber = gNavigationSys->GetDLinkIndex() + kDLinkNumberBase;
      }
      break;
    case kSourceMark:
      if (gNavigationSys != nullptr) {
        if (step != 0) gNavigationSys->StepMarkIndex(step);
        owner_->curWaypoint = gNavigationSys->GetCurrentMarkWaypoint();
        steerpointNumber = gNavigationSys->GetMarkIndex() + kMarkNumberBase;
      }
      break;
    default:
      if (step > 0) NextSteerpoint();
      if (step < 0) PrevSteerpoint();
      break;
  }
  if (TheHud != nullptr) TheHud->waypointNum = steerpointNumber;
  ShowOnUpFrontControls(steerpointNumber);
  // The request is used up here, so one press moves one step and not one step per pass.
  steerpointRequest = 0;
}

// In a plan of three the numbers run 0, 1, 2, 0. The waypoint and its number must change together,
// as the number is not worked out from the list. The caller makes sure that owner_ is set.
void FireControlComputer::NextSteerpoint() {
  WayPointClass* current = owner_->curWaypoint;
  WayPointClass* next = current != nullptr ? current->GetNextWP() : nullptr;
  int number = steerpointNumber + 1;
  if (next == nullptr) {
    // After the last, or with no steerpoint at all, the flight plan starts over.
    next = owner_->firstWaypoint;
    number = 0;
  }
  owner_->curWaypoint = next;
  SetSteerpointNumber(number);
}

// Stepping back from the first waypoint goes to the last: in a plan of five the number becomes 4.
// With no current steerpoint nothing is selected and the number is 0.
void FireControlComputer::PrevSteerpoint() {
  WayPointClass* current = owner_->curWaypoint;
  int number = 0;
  if (current != nullptr) {
    WayPointClass* previous = current->GetPrevWP();
    if (previous != nullptr) {
      owner_->curWaypoint = previous;
      number = steerpointNumber - 1;
    } else {
      owner_->curWaypoint = LastWaypoint(owner_->firstWaypoint);
      number = std::max(CountWaypoints(owner_->firstWaypoint) - 1, 0);
    }
  }
  steerpointNumber = number;
  if (TheHud != nullptr) TheHud->waypointNum = number;
  ShowOnUpFrontControls(number);
}

void FireControlComputer::SetSteerpointNumber(int number) {
  steerpointNumber = number;
  if (TheHud != nullptr) TheHud->waypointNum = number;
  ShowOnUpFrontControls(number);
  if (IsRealisticAvionics()) {
    if (ICPClass* icp = avionicshook::UpFrontControls()) icp->ClearStrings();
  }
}

// Steps forward through ProcessSteerpointRequest so that the numbers on the HUD and the up-front
// controls follow. In a plan of five, going from 3 to 1 takes three steps: 4, 0, 1. The count
// bounds the loop, so a waypoint that is not in the plan cannot keep it running. A pending request
// is overwritten once a step is taken.
void FireControlComputer::StepToSteerpoint(const WayPointClass* waypoint) {
  if (owner_ == nullptr || waypoint == nullptr || steerpointSource != kSourceFlightPlan) return;
  const int count = CountWaypoints(owner_->firstWaypoint);
  for (int i = 0; i < count && owner_->curWaypoint != waypoint; ++i) {
    steerpointRequest = kSteerpointNext;
    ProcessSteerpointRequest();
  }
}

// Works the number out from the list: the count of waypoints ahead of the current one, so the
// first is 0. Without an owner it is 0 too.
void FireControlComputer::SetPlayerFCC(bool on) {
  playerFlag = on ? 1 : 0;
  int index = 0;
  for (const WayPointClass* w = owner_ != nullptr ? owner_->firstWaypoint : nullptr;
       w != nullptr && w != owner_->curWaypoint; w = w->GetNextWP()) {
    ++index;
  }
  steerpointNumber = index;
  if (TheHud != nullptr) TheHud->waypointNum = index;
}

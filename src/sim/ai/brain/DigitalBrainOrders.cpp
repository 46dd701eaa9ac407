// The maneuvering orders a wingman flies frame by frame once it has accepted them (break, clear
// six, pincer, posthole, chainsaw, flex), and the wingman's clock call of the target.
#include <cmath>
#include <cstdio>

#include "app/ConfigVars.h"
#include "app/log/NotBuiltYet.h"
#include "campaign/units/air/Flight.h"
#include "sim/ai/brain/DigitalBrain.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/core/base/SimDrawable.h"
#include "sim/core/base/SimTarget.h"
#include "sim/core/objects/SimDriver.h"

namespace {

// These values are matched against currentOrder, and the order handlers pass the same numbers to
// StartManeuver, so a change here has to be made there too. 18 has no entry, and AiExecOrder flies
// nothing for it.
enum Command : int { kBreakRight = 15, kBreakLeft = 16, kClearSix = 17, kPince = 19, kPosthole = 20, kChainsaw = 21,
                     kFlex = 22 };
// Either bit alone is enough to switch the label on.
constexpr uint32_t kOrderLabels = (1u << 3) | (1u << 22);
// Applied once a call, so it compounds: a hundred calls raise the speed by about 10.5 percent.
constexpr float kSpeedUp = 1.001f;
constexpr float kTrackAhead = 1000.0f;
constexpr float kHardGs = 9.0f, kEasyGs = 4.5f;
// Squares of feet, so that no root is needed: 25000000 is a reach of 5000 ft, 810000 one of 900
// ft.
constexpr float kPincerReach = 25000000.0f, kFlexReach = 810000.0f;
constexpr float kPostholeLevel = 1000.0f;
constexpr VU_TIME kTargetCallSpacingMs = 120000;

VU_TIME Now() { return gSimElapsedMs.load(); }

const char* RoutineName(int order) {
  switch (order) {
    case kBreakRight: case kBreakLeft: return "AiExecBreakRL";
    case kClearSix: return "AiExecClearSix";
    case kPince: return "AiExecPince";
    case kPosthole: return "AiExecPosthole";
    case kChainsaw: return "AiExecChainsaw";
    case kFlex: return "AiExecFlex";
    default: return "";
  }
}

}  // namespace

void DigitalBrain::AiExecOrder() {
  switch (currentOrder) {
    case kBreakRight: case kBreakLeft: AiExecBreakRL(); break;
    case kClearSix: AiExecClearSix(); break;
    case kPince: AiExecPince(); break;
    case kPosthole: AiExecPosthole(); break;
    case kChainsaw: AiExecChainsaw(); break;
    case kFlex: AiExecFlex(); break;
    default: break;
  }
  // The label is written after the routine has run, so an order that ended itself in this call is
  // labelled by the currentOrder that EndOrder left.
  if ((static_cast<uint32_t>(g_nShowDebugLabels) & kOrderLabels) != 0 && self->Drawable() != nullptr) {
    char label[SimMoverClass::kLabelSize];
    std::snprintf(label, sizeof label, "%s %s", self->Drawable()->Label(), RoutineName(currentOrder));
    self->Drawable()->SetLabel(label);
  }
}

// The track point 1000 ft ahead along the order's heading, flown hard at the growing speed.
void DigitalBrain::FlyOrderHeading() {
  trackX = static_cast<float>(self->XPos()) + kTrackAhead * std::cos(maneuverHeading);
  trackY = static_cast<float>(self->YPos()) + kTrackAhead * std::sin(maneuverHeading);
  trackZ = maneuverAltitude;
  maneuverSpeed *= kSpeedUp;
  TrackPoint(kHardGs, maneuverSpeed);
  // The 15 seconds given by WMBreak and WMClearSix run out here. The callers test the timer after
  // this step, so the frame in which it reaches zero has still been flown.
  maneuverTimer -= gMajorFrameSec;
}

// Radio call 83: the pilot slot, the other words 0.
void DigitalBrain::CallNothingFound() {
  RadioWords words{};
  words[0] = static_cast<int16_t>(self->PilotSlot());
  SendRadioCall(self, 83, words);
}

// Flies the heading until the timer runs out and only then looks for a threat, so the search is
// made once an order. The order ends whether or not a threat was found.
void DigitalBrain::AiExecBreakRL() {
  FlyOrderHeading();
  if (maneuverTimer > 0.0f) return;
  const VU_ID threat = FindThreatForCommand(false);
  if (threat == VU_ID{}) {
    CallNothingFound();
  } else {
    AttackById(threat);
  }
  EndOrder();
}

void DigitalBrain::AiExecClearSix() {
  FlyOrderHeading();
  if (maneuverTimer > 0.0f) return;
  EndOrder();
  CallNothingFound();
}

// The points of a pincer (2) or a flex (3) in turn; the order ends past the last.
void DigitalBrain::ExecOrderPoints(int points, float reachSquared) {
  // maneuverPhase is the index of the point now flown to. The order handlers start it at 0, and it
  // has to be below the number of points on entry.
  const auto& point = maneuverPoints[static_cast<size_t>(maneuverPhase)];
  const float dx = point[0] - static_cast<float>(self->XPos());
  const float dy = point[1] - static_cast<float>(self->YPos());
  if (dx * dx + dy * dy <= reachSquared) {
    ++maneuverPhase;
    if (maneuverPhase >= points) {
      EndOrder();
      // The lines below still read a point after the last one is reached, so the index must go
      // back to a filled entry. The frame that ends a pincer therefore steers for point 0 again,
      // not for an index 2.
      maneuverPhase = 0;
    }
  }
  const auto& next = maneuverPoints[static_cast<size_t>(maneuverPhase)];
  SetTrackPoint(next[0], next[1], maneuverAltitude);
  maneuverSpeed *= kSpeedUp;
  TrackPoint(kEasyGs, maneuverSpeed);
}

void DigitalBrain::AiExecPince() { ExecOrderPoints(2, kPincerReach); }
void DigitalBrain::AiExecFlex() { ExecOrderPoints(3, kFlexReach); }

// Two phases: phase 0 flies to the track point WMPosthole set below the aircraft, phase 1 engages.
// The return in phase 0 puts the first engagement one call after the height is reached.
void DigitalBrain::AiExecPosthole() {
  orderActive = true;
  if (maneuverPhase == 0) {
    TrackPoint(kHardGs, maneuverSpeed);
    // Height alone decides, not the distance over ground. With trackZ at -4500 and the aircraft at
    // -5400 the gap is 900 ft, so the phase changes.
    if (std::fabs(static_cast<float>(self->ZPos()) - trackZ) < kPostholeLevel) maneuverPhase = 1;
    return;
  }
  // A target lost in phase 1 ends the order through a rejoin; with a target but no missile the
  // guns are used.
  if (targetEntry == nullptr) {
    RejoinOrder(0);
  } else if (ChooseAirMissile()) {
    MissileEngagement();
  } else {
    GunEngagement();
  }
}

// Needs both a target and a missile. Unlike the posthole there is no fall back to guns: when
// either is missing the aircraft rejoins.
void DigitalBrain::AiExecChainsaw() {
  if (targetEntry != nullptr && ChooseAirMissile()) {
    orderActive = true;
    MissileEngagement();
    return;
  }
  RejoinOrder(0);
}

// Leaves the timer, the phase and the points as they are, so a new order has to set those it uses.
// Clearing targetReportFlag also stops the ordinary target call in CallTargetPosition.
void DigitalBrain::EndOrder() {
  currentOrder = kNoOrder;
  orderActive = false;
  targetReportFlag = false;
}

// Two rules for the same call 42. Covering a player lead, it is repeated for the same target once
// more than two minutes have passed; otherwise it needs targetReportFlag and a target other than
// the last one called. Both share lastTargetCallTime, so a call of one kind delays the other.
void DigitalBrain::CallTargetPosition() {
  if (shooterMode) return;
  const VU_TIME now = Now();
  VuEntity* target = targetEntry != nullptr ? targetEntry->BaseData() : nullptr;
  const bool spaced = now - lastTargetCallTime > kTargetCallSpacingMs;
  const VuEntity* reference = ClockReference();
  RadioWords words{};
  if (coverMode && flightLead != nullptr && IsPlayerVehicle(flightLead)) {
    if (target == nullptr || !spaced) return;
    lastTargetCallTime = now;
    words[0] = static_cast<int16_t>(TargetClock(reference, target));
    // z grows downwards, so the smaller z is the higher one: 1 means the target is above the
    // reference.
    words[1] = target->ZPos() < reference->ZPos() ? 1 : 0;
    SendRadioCall(self, 42, words);
    return;
  }
  if (!targetReportFlag || target == nullptr || target == lastCalledTarget || !spaced) return;
  lastTargetCallTime = now;
  lastCalledTarget = target;
  words[0] = static_cast<int16_t>(TargetClock(reference, target));
  SendRadioCall(self, 42, words);
}

// The lead for its wingman, the element lead for the element's wingman, else the aircraft itself.
const VuEntity* DigitalBrain::ClockReference() const {
  const int slot = self->PilotSlot();
  if (slot == 1 && flightLead != nullptr) return flightLead;
  FlightClass* flight = Flight();
  if (slot == 3 && flight != nullptr) {
    if (VuEntity* element = flight->GetComponentBySlot(2); element != nullptr) return element;
  }
  return self;
}

int TargetClock(const VuEntity* reference, const VuEntity* target) {
  return DigitalBrain::ClockOf(static_cast<float>(reference->XPos()), static_cast<float>(reference->YPos()),
                               reference->Yaw(), static_cast<float>(target->XPos()), static_cast<float>(target->YPos()));
}

void DigitalBrain::AttackById(VU_ID) { NotBuiltYet("DigitalBrain::AiAttackById"); }

// Not a plain question: it runs the missile selection anew and so may change curMissile, which is
// what the answer is read from.
bool DigitalBrain::ChooseAirMissile() {
  SelectMissile();
  return curMissile != nullptr;
}

void DigitalBrain::MissileEngagement() { NotBuiltYet("DigitalBrain::MissileEngage"); }
void DigitalBrain::GunEngagement() { NotBuiltYet("DigitalBrain::GunsEngage"); }

// The take-off mode's frame: the prologue (no airbase, dry tank on the wheels, the player's own
// taxi, the preflight decision, the abort, the start point, the refreshed track point and the
// start waits), the status dispatch and the taxi statuses up to the request for the runway; and
// what the departure asks of the airbase's tower.
#include <cmath>
#include <cstdio>

#include "app/ConfigVars.h"
#include "campaign/core/CampaignTime.h"
#include "campaign/map/WayPoint.h"
#include "campaign/objectives/ObjectivePoints.h"
#include "campaign/units/air/Flight.h"
#include "sim/ai/atc/ATCBrain.h"
#include "sim/ai/atc/AirbaseProximity.h"
#include "sim/ai/brain/DigitalBrain.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/airframe/Airframe.h"
#include "sim/core/base/SimHooks.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/objects/SimVehicle.h"
#include "vortlib/classtable/ClassData.h"
#include "vortlib/messages/controllers/ControllerMessages.h"
#include "vu/core/VuDatabase.h"

namespace {

constexpr uint32_t kReleaseSpot = 4;
constexpr uint32_t kAirframeFlag15 = 1u << 15, kAirframeFlag16 = 1u << 16;
// Added to Now() when StartWaits first holds an AI aircraft, so it is a length on the elapsed
// clock: one minute. The two constants below are measured on the campaign clock: the lead's 75
// seconds and the checklist's 25 minutes.
constexpr VU_TIME kStartDelayMs = 60000;
constexpr uint32_t kLeadWaitMs = 75000;
constexpr int64_t kPreflightWindowMs = 1500000;
constexpr float kStandingStill = 2.0f;  // ft/s: nearly still, as a braked aircraft stands

// Clock for the short timers (startDelay, waitTimer, partnerWaitTime). Take-off and runway times
// belong to TakeoffClock() instead; comparing a time from one clock with the other gives a
// meaningless wait.
VU_TIME Now() { return gSimElapsedMs.load(); }
// Both times are widened before subtracting, so one still ahead gives a negative number: at 5000 a
// timer of 8000 gives -3000 and has not passed. A timer equal to the present counts as passed, and
// so does 0.
bool Passed(VU_TIME time) { return static_cast<int64_t>(Now()) - static_cast<int64_t>(time) >= 0; }

bool IsParking(int point) {
  const int type = GetPointType(point);
  return type == PointType::smallPark || type == PointType::largePark;
}

const char* PointTypeName(int type) {
  switch (type) {
    case PointType::runway: return "RunwayPt";
    case PointType::takeoff: return "TakeoffPt";
    case PointType::taxi: return "TaxiPt";
    case PointType::smallPark: return "SmallParkPt";
    case PointType::largePark: return "LargeParkPt";
    case PointType::takeRunway: return "TakeRunwayPt";
    case PointType::criticalTaxi: return "CritTaxiPt";
    default: return "";
  }
}

// Looked up by id on each call rather than kept as a pointer, so an airbase that goes away is
// noticed. The result can be null, and the Tower functions below each carry a fallback for that.
ATCBrain* TowerOf(VU_ID airbaseId) {
  return AirbaseBrain(vuDatabase != nullptr ? vuDatabase->Find(airbaseId) : nullptr);
}

}  // namespace

// Both differences are taken signed: a take-off time earlier than the checklist's length (or one
// already past) must not wrap into "far ahead".
DigitalBrain::PreflightChoice DigitalBrain::ChoosePreflight(uint32_t now, uint32_t takeoff, unsigned seconds) {
  // With take-off at 1,800,000 ms and a 300-second checklist, the latest start is 1,500,000. A
  // clock of 1,600,000 gives the quick start, 200,000 waits (1,600,000 ms left, over the window),
  // and 400,000 runs the checklist. The quick test comes first, so a checklist longer than the
  // window cannot make a late aircraft wait.
  const int64_t start = static_cast<int64_t>(takeoff) - static_cast<int64_t>(seconds) * 1000;
  if (start < static_cast<int64_t>(now)) return PreflightChoice::kQuick;
  if (static_cast<int64_t>(takeoff) - static_cast<int64_t>(now) > kPreflightWindowMs) return PreflightChoice::kWait;
  return PreflightChoice::kChecklist;
}

// A false from the prologue ends the frame: it has either dealt with the aircraft itself or wants
// it held, and the status dispatch must not run on top of that.
void DigitalBrain::TakeOff() {
  VuEntity* airbase = LandingAirbase();
  if (!TakeoffPrologue(airbase)) return;
  TakeoffStatus(airbase);
}

bool DigitalBrain::OnRunway() const { return airframe != nullptr && airframe->IsSet(AirframeClass::OnRunway); }

// Null without a flight, and also when the slot's component is not an aircraft, so callers have to
// test the result.
AircraftClass* DigitalBrain::FlightMember(int slot) const {
  FlightClass* flight = Flight();
  return flight != nullptr ? dynamic_cast<AircraftClass*>(flight->GetComponentBySlot(slot)) : nullptr;
}

AircraftClass* DigitalBrain::MemberBefore() const {
  return flightPosition > 0 ? FlightMember(flightPosition - 1) : nullptr;
}

// Positions 0-1 and 2-3 pair.
AircraftClass* DigitalBrain::Partner() const { return FlightMember(flightPosition ^ 1); }

// True lets the prologue go on. Without a taxi point it returns true but leaves kPreflightDone
// clear, so the preflight is put off until the prologue has found a start point. While waiting or
// partway through the checklist the flag also stays clear, and the choice is made afresh next
// frame.
bool DigitalBrain::PreflightStep() {
  if ((atcFlags & kPreflightDone) != 0 || curTaxiPoint == 0) return true;
  // A runway time of 0 means none has been given; the first waypoint's departure time then stands
  // in. StartWaits uses the same rule, so both work to the same take-off time.
  const uint32_t takeoff = rwTime != 0 ? rwTime : FirstWaypointTime();
  switch (ChoosePreflight(TakeoffClock(), takeoff, PreflightTime())) {
    case PreflightChoice::kQuick:
      QuickPreflight();
      break;
    case PreflightChoice::kWait:
      return false;
    case PreflightChoice::kChecklist:
      // The checklist is run only at a parking point; anywhere else the aircraft is started at
      // once and the preflight counts as done.
      if (!AtParkingPoint()) {
        QuickPreflight();
      } else if (PreFlight() == 0) {
        return false;
      }
      break;
  }
  atcFlags |= kPreflightDone;
  return true;
}

// Picks the track point by status and point type together: a slot-specific spot from the tower for
// the take-off point or runway, the plain point otherwise. The tower's returned point number is
// ignored here, so curTaxiPoint does not change.
void DigitalBrain::RefreshTaxiTrack() {
  const int type = GetPointType(curTaxiPoint);
  float x = 0.0f, y = 0.0f;
  if (atcStatus == AtcStatus::tTakeRunway && type == PointType::takeoff) {
    TowerTakeoffPt(flightPosition, &x, &y);
  } else if (atcStatus == AtcStatus::tTakeoff || (atcStatus == AtcStatus::tTakeRunway && type == PointType::runway)) {
    TowerRunwayPt(flightPosition, &x, &y);
  } else {
    PointPosition(curTaxiPoint, &x, &y);
  }
  trackX = x, trackY = y;
  if ((static_cast<uint32_t>(g_nShowDebugLabels) & 0x80000u) != 0) {
    char label[64];
    std::snprintf(label, sizeof label, "TaxiPt %d, type: %s", curTaxiPoint, PointTypeName(type));
    ShowLabel(label);
  }
}

// True means hold this frame. Both waits apply only at noATC, so an aircraft that has begun
// talking to the tower is no longer held here.
bool DigitalBrain::StartWaits() {
  const bool player = IsPlayerVehicle(self);
  FlightClass* flight = Flight();
  if (!player && flight != nullptr && flight->GetPlayerSlot() < 4 && atcStatus == AtcStatus::noATC) {
    // Zero marks a delay not yet started. It is set once, on the first frame that gets here, and
    // must not be renewed or the minute would never run out.
    if (startDelay == 0) startDelay = Now() + kStartDelayMs;
    if (!Passed(startDelay)) return true;
  }
  if (atcStatus != AtcStatus::noATC || !self->OnGround() || !IsAiFlown()) return false;
  // A wingman waits for the member before it to get beyond the taxi request. It is free to go if
  // that member is absent, airborne, on the runway or has no such brain. The <= test relies on the
  // order of the status values.
  if (flightPosition != 0) {
    const AircraftClass* before = MemberBefore();
    if (before == nullptr || !before->OnGround()) return false;
    const auto* theirs = dynamic_cast<const DigitalBrain*>(before->theBrain.get());
    const bool beforeOnRunway =
        before->theAirframe != nullptr && before->theAirframe->IsSet(AirframeClass::OnRunway);
    return theirs != nullptr && !beforeOnRunway && theirs->atcStatus <= AtcStatus::tReqTaxi;
  }
  // The lead holds until 75 seconds before take-off: for 600,000 ms it is released at 525,000. The
  // signed subtraction keeps a take-off time of 50,000 from wrapping; it gives -25,000 and no
  // wait.
  const uint32_t takeoff = rwTime != 0 ? rwTime : FirstWaypointTime();
  return static_cast<int64_t>(TakeoffClock()) < static_cast<int64_t>(takeoff) - kLeadWaitMs;
}

// The order matters: each step may end the frame, and later ones use what earlier ones settled.
// The start point must be known before the track is refreshed, and the waits come last so that a
// held aircraft still has a current track point.
bool DigitalBrain::TakeoffPrologue(VuEntity* airbase) {
  if (airbase == nullptr || !AirbaseHasTower(airbase)) return false;
  // Out of fuel and nearly stopped on the ground, the aircraft gives up its parking spot. An AI
  // aircraft is then registered as landed and goes no further; the player's carries on through the
  // prologue.
  if (self->OnGround() && airframe != nullptr && airframe->fuel <= 0.0f && self->GetVt() < 5.0f) {
    if (parkingPoint != 0) SendParkingMessage(kReleaseSpot, parkingPoint);
    if (!IsPlayerVehicle(self)) {
      RegisterLanding();
      return false;
    }
  }
  if (airframe != nullptr) airframe->flags &= ~(kAirframeFlag15 | kAirframeFlag16);
  if ((static_cast<uint32_t>(g_nShowDebugLabels) & 1u) != 0) {
    char label[32];
    std::snprintf(label, sizeof label, "CurTaxiPt: %d", curTaxiPoint);
    ShowLabel(label);
  }
  // The player's taxi is ended by braking first. Control goes back (flag cleared, brake released,
  // autopilot off) only at 1 ft/s or less, on the runway, or off the ground. Either way the frame
  // ends here.
  if (IsPlayerVehicle(self) && (atcFlags & kPlayerTaxi) != 0) {
    if (self->OnGround() && self->GetVt() > 1.0f && !OnRunway()) {
      throtl = 0.0f;
      if (airframe != nullptr) airframe->SetParkingBrake();
    } else {
      atcFlags &= ~kPlayerTaxi;
      if (airframe != nullptr) airframe->ReleaseParkingBrake();
      self->SetAutopilot(AircraftClass::kAPOff);
    }
    return false;
  }
  if (!PreflightStep()) return false;
  // Below 70 percent strength on the ground the departure is abandoned, whatever atcStatus says,
  // because this runs before the dispatch.
  if (self->OnGround() && self->StrengthRatio() < 0.7f) {
    TaxiBack(airbase);
    return false;
  }
  if (curTaxiPoint == 0 || repickStartPoint) {
    repickStartPoint = false;
    const int start = FindStartPointByTime(FirstWaypointTime());
    // A first point is taken as it comes. A repick replaces an existing point only with a
    // lower-numbered one on the runway, and only while the aircraft is on the runway itself, so a
    // taxiing aircraft is not sent to a different place.
    if (start != 0 && (curTaxiPoint == 0 || (start < curTaxiPoint && TowerPointOnRunway(start) && OnRunway()))) {
      curTaxiPoint = start;
    }
    TrackCurrentPoint(trackZ);
  }
  if (self->OnGround()) RefreshTaxiTrack();
  if (StartWaits()) return false;
  return true;
}

// Cases that break are steered by the SimpleGroundTrack call at the end, using the desiredSpeed
// they leave behind. Cases that return skip it; a new status has to do one or the other, or it
// will be steered twice or not at all.
void DigitalBrain::TakeoffStatus(VuEntity* airbase) {
  switch (atcStatus) {
    case AtcStatus::noATC: NoAtcDeparture(airbase); return;
    case AtcStatus::tReqTaxi:
    case AtcStatus::tReqTakeoff:
      if (Passed(waitTimer)) {
        SendATCMsg(atcStatus);
        waitTimer = Now();
      }
      desiredSpeed = 0.0f;
      break;
    case AtcStatus::tGiveWayToTaxiing:
    case AtcStatus::tGiveWayToParked: desiredSpeed = 0.0f; break;
    case AtcStatus::tGiveWayAtJunction:
      desiredSpeed = 0.0f;
      // Progress is entered only short of the junction, so its step to the next point is not
      // reached from here: the aircraft closes up and then stands at the junction.
      if (!AtTaxiTarget()) Progress(airbase, 5.0f);
      break;
    case AtcStatus::tEmerStop: EmergencyStop(airbase); break;
    case AtcStatus::tTaxi: TaxiStatus(airbase); return;
    case AtcStatus::tReqTakeRunway: ReqTakeRunwayStatus(airbase); return;
    case AtcStatus::tHoldShort: HoldShortStatus(airbase); break;
    case AtcStatus::tTakeRunway: TakeRunwayStatus(airbase); return;
    case AtcStatus::tTakeoff: TakeoffRoll(); return;
    case AtcStatus::tFlyOut: ClimbOut(); return;
    case AtcStatus::tTaxiBack: TaxiBack(airbase); return;
    default: break;
  }
  SimpleGroundTrack(desiredSpeed);
}

void DigitalBrain::NoAtcDeparture(VuEntity*) {
  if (!self->OnGround()) {
    SelectNextWaypoint();
    return;
  }
  trackZ = airframe != nullptr ? airframe->groundZ : trackZ;
  // Clearances from an earlier attempt are dropped before a new request, so that they cannot carry
  // over into this departure.
  atcFlags &= ~(kClearedOntoRunway | kMayRoll);
  const int type = GetPointType(curTaxiPoint);
  // An aircraft already at a runway or take-off point skips the taxi stage. Every member changes
  // status, but only the lead calls the tower at once.
  if (type == PointType::runway || type == PointType::takeoff) {
    atcStatus = AtcStatus::tReqTakeoff;
    float x = 0.0f, y = 0.0f;
    const int point = type == PointType::runway ? TowerRunwayPt(flightPosition, &x, &y)
                                                : TowerTakeoffPt(flightPosition, &x, &y);
    if (point != 0) curTaxiPoint = point;
    waitTimer = Now();
    if (flightPosition == 0) SendATCMsg(AtcStatus::tReqTakeoff);
  } else {
    atcStatus = AtcStatus::tReqTaxi;
    // The first repeat is due five seconds on. Away from a parking spot nothing is sent now, so
    // TakeoffStatus makes the first request when this timer passes.
    waitTimer = Now() + 5000;
    if (IsParking(curTaxiPoint)) SendATCMsg(AtcStatus::tReqTaxi);
  }
  desiredSpeed = 0.0f;
  SimpleGroundTrack(0.0f);
}

// At the point: within 50 ft, or abeam or past it within about 141 ft (lining up: past it within
// 100 ft).
bool DigitalBrain::AtTaxiTarget() const {
  const float dx = trackX - static_cast<float>(self->XPos()), dy = trackY - static_cast<float>(self->YPos());
  const float d2 = dx * dx + dy * dy;
  // Distance to the point along the heading, negative once it is behind. A point 60 ft behind
  // counts as reached (3600 is over 2500, but along is -60), while one 60 ft ahead does not.
  // Lining up has no plain radius, so the aircraft must really pass the point.
  const float along = dx * std::cos(self->Yaw()) + dy * std::sin(self->Yaw());
  if (atcStatus == AtcStatus::tTakeRunway) return along < 0.0f && d2 < 10000.0f;
  return d2 < 2500.0f || (along < 1.0f && d2 < 20000.0f);
}

// Towards the track point: the next point once there, the blocker standing on it, else the
// taxi speed that reaches the next point in the pacing's seconds.
void DigitalBrain::Progress(VuEntity* airbase, float pacing) {
  if (AtTaxiTarget()) {
    ChooseNextPoint(airbase);
    return;
  }
  if (SimBaseClass* blocker = FindBlocker()) {
    DealWithBlocker(blocker, airbase);
    return;
  }
  // Once 15 seconds have gone by since waitTimer, the pacing drops to 3 seconds, which asks for a
  // brisker taxi than the usual 5.
  CalcTaxiSpeed(Passed(waitTimer + 15000) ? 3.0f : pacing);
  if (airframe != nullptr) trackZ = airframe->groundZ;
}

void DigitalBrain::EmergencyStop(VuEntity* airbase) {
  desiredSpeed = 0.0f;
  if (Passed(waitTimer)) {
    SendATCMsg(atcStatus);
    waitTimer = CalcWaitTime();
  }
  // True also for a wingman whose lead is still on the ground. Only a member whose lead is already
  // airborne stops here and does nothing more.
  const bool leads = flightPosition == 0 || flightLead == nullptr || flightLead->OnGround();
  if (!leads) return;
  // A taxi point on the runway moves the aircraft aside on each frame; merely standing slowly on
  // the runway does so once, limited by emergencyStepDone.
  if (TowerPointOnRunway(curTaxiPoint) || (OnRunway() && self->GetVt() < 5.0f && !emergencyStepDone)) {
    emergencyStepDone = true;
    OffsetTrackPoint(20.0f, 9);
    desiredSpeed = 20.0f;
    return;
  }
  if (AtTaxiTarget()) {
    ChooseNextPoint(airbase);
  } else if (SimBaseClass* blocker = FindBlocker()) {
    // For the lead a blocker leaves desiredSpeed at the 0 set above, so it simply stands.
    if (flightPosition != 0) DealWithBlocker(blocker, airbase);
  } else {
    CalcTaxiSpeed(5.0f);
  }
}

// True means the aircraft was stopped this frame, and TaxiStatus returns without steering. Once
// leaderHoldWord is set the wait is over for later frames too.
bool DigitalBrain::ElementWait() {
  if (flightPosition == 0 || leaderHoldWord) return false;
  const AircraftClass* ahead = MemberBefore();
  if (ahead == nullptr || !ahead->OnGround()) return false;
  const auto* theirs = dynamic_cast<const DigitalBrain*>(ahead->theBrain.get());
  if (theirs == nullptr || theirs->atcStatus == AtcStatus::noATC) return false;
  // The next stop point on the way out (towards the runway). A braked aircraft keeps a trace of
  // speed: below the standing-still speed it is not held, or it would never start.
  float x = 0.0f, y = 0.0f;
  PointPosition(GetPrevStopPoint(curTaxiPoint, TaxiDirection()), &x, &y);
  const auto* atNext = dynamic_cast<const AircraftClass*>(AircraftAtPoint(x, y, false));
  const auto* nextBrain = atNext != nullptr ? dynamic_cast<const DigitalBrain*>(atNext->theBrain.get()) : nullptr;
  if (nextBrain != nullptr) {
    const int s = nextBrain->atcStatus;
    // A range test: it holds only while the give-way statuses stay next to each other in the
    // enumeration.
    const bool givingWay = s >= AtcStatus::tGiveWayToTaxiing && s <= AtcStatus::tGiveWayAtJunction;
    const bool standing = atNext->GetVt() < kStandingStill &&
                          (s == AtcStatus::tGiveWayToParked || s == AtcStatus::tTaxi || s == AtcStatus::tTakeRunway);
    if (givingWay || standing) leaderHoldWord = true;
  }
  if (leaderHoldWord || self->GetVt() < kStandingStill) return false;
  throtl = 0.0f;
  if (airframe != nullptr) airframe->SetParkingBrake();
  return true;
}

void DigitalBrain::TaxiStatus(VuEntity* airbase) {
  if (ElementWait()) return;
  const int before = curTaxiPoint;
  Progress(airbase, 5.0f);
  if (curTaxiPoint != before) pointChangeTime = Now();
  if (partnerWaitTime == 0) {
    const AircraftClass* ahead = MemberBefore();
    if (ahead != nullptr && !ahead->OnGround() && ahead->GetVt() > 3.0f) {
      // The wait is staggered by position, three seconds each: position 1 waits 3 seconds,
      // position 3 waits 9. Zero means not yet set, so the time is fixed once, when the member
      // before is seen airborne.
      partnerWaitTime = Now() + static_cast<VU_TIME>(flightPosition) * 3000;
    }
  } else if (Passed(partnerWaitTime) && IsAiFlown() && (moreFlags & kElementWaitDone) == 0) {
    PartnerSetup();
    moreFlags |= kElementWaitDone;
  }
  const int previous = GetPrevPoint(curTaxiPoint, TaxiDirection());
  // Applied after Progress, which may have set a higher speed. It only lowers the speed, as the
  // next point towards the runway is a take-runway point or on the runway.
  if (desiredSpeed > 33.75672f && (GetPointType(previous) == PointType::takeRunway || TowerPointOnRunway(previous))) {
    desiredSpeed = 33.75672f;
  }
  SimpleGroundTrack(desiredSpeed);
}

// --- what the departure asks of the tower and the campaign ---

uint32_t DigitalBrain::TakeoffClock() { return GetCampaignTime(); }

// Zero when there is no waypoint at all. That reads as a time already past: ChoosePreflight picks
// the quick start and the lead does not wait.
uint32_t DigitalBrain::FirstWaypointTime() {
  FlightClass* flight = Flight();
  const WayPointClass* w = flight != nullptr ? flight->GetFirstUnitWP() : nullptr;
  if (w == nullptr) w = self->curWaypoint;
  return w != nullptr ? w->GetWPDepartureTime() : 0;
}

int DigitalBrain::TowerTakeoffPt(int slot, float* x, float* y) {
  // Filled in first so that without a tower or flight the caller still gets a usable position, the
  // current taxi point, along with the 0 that says no tower point was found.
  PointPosition(curTaxiPoint, x, y);
  ATCBrain* tower = TowerOf(airbaseId);
  CampBaseClass* flight = ATCBrain::FlightOf(self);
  return tower != nullptr && flight != nullptr ? tower->FindTakeoffPt(flight, slot, rwIndex, x, y) : 0;
}

int DigitalBrain::TowerRunwayPt(int slot, float* x, float* y) {
  PointPosition(curTaxiPoint, x, y);
  ATCBrain* tower = TowerOf(airbaseId);
  CampBaseClass* flight = ATCBrain::FlightOf(self);
  return tower != nullptr && flight != nullptr ? tower->FindRunwayPt(flight, slot, rwIndex, x, y) : 0;
}

bool DigitalBrain::TowerPointOnRunway(int point) {
  ATCBrain* tower = TowerOf(airbaseId);
  if (tower != nullptr) return tower->IsPointOnRunway(point) != 0;
  const int type = GetPointType(point);
  return type == PointType::runway || type == PointType::takeoff;
}

int DigitalBrain::TowerOppositeRunway(int runway) {
  ATCBrain* tower = TowerOf(airbaseId);
  return tower != nullptr ? tower->GetOppositeRunway(runway) : runway;
}

// With no tower the runway counts as clear; otherwise an aircraft whose airbase is gone would wait
// for an answer that cannot come.
bool DigitalBrain::TowerTakeRunwayClear() {
  const ATCBrain* tower = TowerOf(airbaseId);
  return tower == nullptr ||
         tower->IsTakeRunwayClear(self, PointType::takeRunway, rwIndex, AtcStatus::tReqTakeRunway) != 0;
}

bool DigitalBrain::TowerClimbOutPt(int step, float* x, float* y, float* z) {
  if (const ATCBrain* tower = TowerOf(airbaseId)) return tower->FindClimbOutPt(self, step, x, y, z);
  // The airbase gone: straight out along the runway, 2 nm a step, 1500 ft higher.
  const PointHeader* header = GetPointHeader(rwIndex);
  const float h = header != nullptr ? static_cast<float>(header->heading) * 0.01745329f : self->Yaw();
  // Step 2 lies 24,304.8 ft ahead. The distance grows with the step but the height does not: it is
  // 1500 ft above the present height, subtracted because z is negative upwards.
  const float d = 12152.422f * static_cast<float>(step);
  *x = static_cast<float>(self->XPos()) + std::cos(h) * d;
  *y = static_cast<float>(self->YPos()) + std::sin(h) * d;
  *z = static_cast<float>(self->ZPos()) - 1500.0f;
  return true;
}

void DigitalBrain::TowerTakeoffCall() {
  if (ATCBrain* tower = TowerOf(airbaseId)) tower->SendTakeoffCall(self->Id());
}

VU_TIME DigitalBrain::TowerTakeoffSpan() {
  const ATCBrain* tower = TowerOf(airbaseId);
  return tower != nullptr ? tower->GetTaxiSpan() : 0;
}

// The element's last member on the ground once the member before it has gone: it no longer waits
// on that one, and takes the runway time its tower now holds for it.
void DigitalBrain::PartnerSetup() {
  // Any member behind still on the ground ends this early. TaxiStatus marks the setup done
  // regardless, so it is not tried again.
  if (FlightMember(flightPosition + 1) != nullptr && FlightMember(flightPosition + 1)->OnGround()) return;
  leaderHoldWord = true;
  const ATCBrain* tower = TowerOf(airbaseId);
  ATCQueueEntry entry;
  // An entry with runway end 0 has no runway assigned; the aircraft then keeps its own. Index and
  // time are replaced together so that they describe the same slot.
  if (tower != nullptr && tower->CopyQueueEntry(self->Id(), &entry) && entry.runwayEnd != 0) {
    rwIndex = entry.runwayEnd;
    rwTime = entry.runwayTime;
  }
}

void DigitalBrain::QuickPreflight() { self->HotStart(); }
bool DigitalBrain::IsNight() { return GetDayBand(TakeoffClock()) == DayBand::night; }

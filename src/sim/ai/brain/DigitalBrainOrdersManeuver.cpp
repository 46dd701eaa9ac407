// The wingman orders that engage, maneuver or send the aircraft back: target assignment, weapons
// hold and free, the breaks, clear and check six, the pincer and offset, posthole, chainsaw,
// flex, the rejoin and the return to base.
#include <array>
#include <cmath>

#include "app/ConfigVars.h"
#include "app/log/MonoPrint.h"
#include "campaign/map/WayPoint.h"
#include "campaign/units/air/Flight.h"
#include "sim/ai/brain/DigitalBrain.h"
#include "sim/ai/brain/WaypointRules.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/core/base/SimHooks.h"
#include "sim/core/base/SimTarget.h"
#include "sim/core/objects/SimDriver.h"
#include "vortlib/entities/VortanEntity.h"
#include "vortlib/messages/controllers/WingmanMessages.h"
#include "vu/core/VuDatabase.h"

namespace {

constexpr float kKnotsPerFps = waypointrules::kKnotsPerFps;
constexpr float kHalfPi = 1.5707963f;
constexpr double kHalfPiD = 1.5707963267948966;
constexpr double kNmFeet = 6076.211;
// Two hours in milliseconds, added to the game time to put off the next ground weapon release.
constexpr VU_TIME kHoldFireMs = 7200000;
constexpr VU_TIME kRouteCheckMs = 60000;
constexpr uint32_t kRtbCalled = 0x10000000;
constexpr uint32_t kTargetWaypoint = 0x1, kAfterWaypoint = 0x8;
constexpr int kLandAction = 7;
constexpr int kMaxAtcForOrders = 13;
constexpr int kRejoinOrder = 23;
// The kind of rejoin that is carried out without a radio answer.
constexpr int kRejoinFromLead = 5;

// Gives null for an empty id, an absent database, an id not found and an object of another class,
// so callers need one test for them all.
VortanEntity* FindEntity(VU_ID id) {
  return vuDatabase != nullptr && id != VU_ID{} ? dynamic_cast<VortanEntity*>(vuDatabase->Find(id)) : nullptr;
}

// 1 level (within 300 ft), 2 300..1000 ft lower, 3 more than 1000 ft lower, 0 higher; dz is how
// far the target is below the reference (z grows downwards).
int OrderHeightBand(float dz) {
  // The limits matter in this order: 299 gives 1, 300 and 1000 give 2, 1001 gives 3. What is left
  // is a target 300 ft or more above, such as -300, which gives 0.
  if (std::fabs(dz) < 300.0f) return 1;
  if (dz >= 300.0f && dz <= 1000.0f) return 2;
  return dz > 1000.0f ? 3 : 0;
}

// An aircraft of type 105 gives 2 * 5 = 10; whatever is neither airplane nor helicopter gives 1.
int TypeCode(const VortanEntity* target) {
  if (target->IsAirplane() || target->IsHelicopter()) return 2 * (static_cast<int>(target->Type()) - 100);
  return 1;
}

// Counts steps from the first waypoint, 0 for the first itself. -1 covers both an empty route and
// a waypoint that is not on it.
int IndexOf(const WayPointClass* first, const WayPointClass* wanted) {
  int index = 0;
  for (const WayPointClass* w = first; w != nullptr; w = w->GetNextWP(), ++index) {
    if (w == wanted) return index;
  }
  return -1;
}

}  // namespace

// --- target assignment and weapons ---

void DigitalBrain::WMAssignTarget(const OrderContext& order) {
  VortanEntity* target = FindEntity(order.target);
  if (target == nullptr) {
    // Without an entity the order is dropped with no radio answer, and the earlier target id goes
    // with it.
    orderTargetId = VU_ID{};
    engageOrder = 0;
    return;
  }
  if (flightLead != nullptr && IsPlayerVehicle(flightLead)) ClearTarget();
  FlightClass* flight = Flight();
  const int callsign = flight != nullptr ? flight->GetCallsignId() : 0;
  // A target of the own team is refused with response 219, before weapons are freed. The one
  // exception is a pilot of skill 0 whose draw comes out as 9: he carries on with the attack.
  if (target->GetTeam() == self->GetTeam() && !(skillLevel == 0 && OrderDraw() == 9)) {
    RadioResponse(219, {callsign, self->PilotSlot(), -1, 1});
    return;
  }
  SetWeaponsFree(1);
  if (order.command == 10) {
    // Command 10 goes for the whole unit: a sim entity is replaced by its campaign object where it
    // has one, and otherwise stands for itself. Other commands keep the exact id they were given.
    VortanEntity* unit = target->IsSimEntity() && target->GetCampaignObject() != nullptr ? target->GetCampaignObject()
                                                                                        : target;
    orderTargetId = unit->Id();
    SetTargetFromOrder();
  } else {
    orderTargetId = order.target;
  }
  orderedRTB = 0;
  currentOrder = kNoOrder;
  if (target->OnGround()) {
    groundAttack = false;
    // 2 marks an engagement of a ground target, 1 one against an air target.
    engageOrder = 2;
    auto* entry = new SimTargetEntry(target);
    // The reference taken here holds the entry through the hand-over and is given back right after
    // it, so this method keeps no claim of its own on the entry.
    entry->Reference();
    SetGroundTargetEntry(entry);
    entry->Release();
    // A player's aircraft gets the ground target entry but not the attack phase, the target choice
    // or the spoken answer.
    if (IsPlayerVehicle(self)) return;
    groundAttackPhase = 3;
    // When no ground target comes out of the choice, the id and the engage order set above are
    // taken back, so that the aircraft is not left attacking nothing.
    if (!ChooseOrderedGroundTarget()) {
      orderTargetId = VU_ID{};
      engageOrder = 0;
      RadioResponse(219, {callsign, self->PilotSlot(), -1, 0});
      return;
    }
    AnswerOrder(order.extent, 179, {self->PilotSlot(), 2});
    return;
  }
  // Position 3 is the wingman of the element, whose lead sits in slot 2. It is looked up because a
  // player there counts below just as a player leading the flight does.
  AircraftClass* elementLead = flightPosition == 3 && flight != nullptr
                                   ? dynamic_cast<AircraftClass*>(flight->GetComponentBySlot(2))
                                   : nullptr;
  if ((flightLead != nullptr && IsPlayerVehicle(flightLead)) || (elementLead != nullptr && IsPlayerVehicle(elementLead))) {
    // An air target from a player ends any ground attack under way. The entry is released before
    // the pointer is cleared, since the pointer is needed to give the reference back.
    groundAttackPhase = 0;
    if (groundTarget != nullptr) groundTarget->Release();
    groundTarget = nullptr;
  }
  if (engageOrder == 0) engageOrder = 1;
  AnswerOrder(order.extent, 179, {self->PilotSlot(), 2});
  UpdateSplit(order.extent, order.sender, flightPosition);
}

void DigitalBrain::WMWeaponsHoldOrFree(const OrderContext& order) {
  // Command 14 frees the weapons; any other command that arrives here holds them.
  const int free = order.command == 14 ? 1 : 0;
  SetWeaponsFree(free);
  if (free == 0) {
    // Holding fire also sends the aircraft back into formation, and Rejoin drops both its targets.
    nextAGWeaponTime = vuxGameTime.load() + kHoldFireMs;
    Rejoin(order, 0);
    return;
  }
  if (missionComplete) return;
  if (groundTarget != nullptr && groundAttackPhase != 0) engageOrder = 2;
  FlightClass* flight = Flight();
  // Set by Rejoin when the aircraft comes back with a target waypoint current. Weapons free is
  // then the word to attack, so the delay of a former hold is lifted and a target is looked for.
  if (awaitingAttackOrder) {
    nextAGWeaponTime = 0;
    // Stops at the first waypoint that settles the matter: one flagged as target is taken itself,
    // one flagged 0x8 hands on to its successor. With flags 0, 0x8, 0x1 the second waypoint
    // decides and the third becomes current. If none matches, the current waypoint stays.
    for (WayPointClass* w = self->firstWaypoint; w != nullptr; w = w->GetNextWP()) {
      if ((w->GetWPFlags() & kTargetWaypoint) != 0) {
        self->curWaypoint = w;
        break;
      }
      if ((w->GetWPFlags() & kAfterWaypoint) != 0 && w->GetNextWP() != nullptr) {
        self->curWaypoint = w->GetNextWP();
        break;
      }
    }
    if (ChooseOrderedGroundTarget() && groundTarget != nullptr && groundTarget->BaseData() != nullptr) {
      // The order id is taken from the target just chosen, so that it names the same object as
      // groundTarget.
      orderTargetId = groundTarget->BaseData()->Id();
      engageOrder = 2;
      orderedRTB = 0;
      AnswerOrder(order.extent, 179, {self->PilotSlot(), 2});
    } else {
      orderTargetId = VU_ID{};
      engageOrder = 0;
      RadioResponse(219, {flight != nullptr ? flight->GetCallsignId() : 0, self->PilotSlot(), -1, 0});
    }
    return;
  }
  orderedRTB = 0;
  AnswerOrder(order.extent, 179, {self->PilotSlot(), 2});
}

// --- breaks, clear six and check six ---

void DigitalBrain::WMBreak(const OrderContext& order) {
  const bool right = order.command == 15;
  MonoPrint(right ? "\tin AiBreakRight\n" : "\tin AiBreakLeft\n");
  StartManeuver(static_cast<int>(order.command));
  AimBreak(right);
  // Seconds, counted down by FlyOrderHeading; the threat search of AiExecBreakRL waits for their
  // end.
  maneuverTimer = 15.0f;
}

// The heading a quarter turn to the side, at the present speed and altitude.
void DigitalBrain::AimBreak(bool right) {
  // The sum can leave the range of a heading: a yaw of 3.0 and a right break give 4.571, which
  // wraps to about -1.712.
  maneuverHeading = WrapPi(self->Yaw() + (right ? kHalfPi : -kHalfPi));
  // A snapshot taken once. FlyOrderHeading raises this speed from frame to frame but leaves
  // heading and altitude alone, so the break holds a straight line after the turn.
  maneuverSpeed = self->GetVt() * kKnotsPerFps;
  maneuverAltitude = static_cast<float>(self->ZPos());
}

// The target's place as the sender sees it: 30 with its height, then weapons free against it and
// 63 with its type, clock and height band.
void DigitalBrain::ReportTarget(VortanEntity* target, const AircraftClass* reference) {
  ReportOutOfPosition();
  orderTargetId = target->Id();
  const float dz = static_cast<float>(target->ZPos() - reference->ZPos());
  // More than 500 ft below gives 7, more than 500 ft above gives 6, and in between a draw picks 0
  // or 3. A dz of 700 thus gives 7 here and height band 2 in the second message.
  const int height = dz > 500.0f ? 7 : dz < -500.0f ? 6 : (OrderDraw() % 2 == 0 ? 0 : 3);
  RadioResponse(30, {self->PilotSlot(), height});
  // Has to be saved before SetWeaponsFree, or the setting from before the report would be lost.
  savedWeaponsHold = weaponsHold;
  SetWeaponsFree(1);
  engageOrder = 1;
  const int clock = ClockOf(static_cast<float>(reference->XPos()), static_cast<float>(reference->YPos()),
                            reference->Yaw(), static_cast<float>(target->XPos()), static_cast<float>(target->YPos()));
  RadioResponse(63, {self->PilotSlot(), TypeCode(target), clock, OrderHeightBand(dz)});
}

// With a known target this becomes a report and an engagement, and no maneuver is started. Only
// without one does the aircraft fly for 15 seconds toward a point behind the sender.
void DigitalBrain::WMClearSix(const OrderContext& order) {
  const AircraftClass* reference = order.sender != nullptr ? order.sender : self;
  if (VortanEntity* target = FindEntity(order.target); target != nullptr) {
    ReportTarget(target, reference);
    return;
  }
  // 1000 ft behind along the reference's yaw: at yaw 0 that is x - 1000 with y unchanged. Without
  // a sender the reference is the aircraft itself, so the heading comes out opposite to its own.
  const float behindX = static_cast<float>(reference->XPos()) - 1000.0f * std::cos(reference->Yaw());
  const float behindY = static_cast<float>(reference->YPos()) - 1000.0f * std::sin(reference->Yaw());
  StartManeuver(17);
  maneuverHeading = std::atan2(behindY - static_cast<float>(self->YPos()), behindX - static_cast<float>(self->XPos()));
  maneuverSpeed = self->GetVt() * kKnotsPerFps;
  maneuverAltitude = static_cast<float>(self->ZPos());
  maneuverTimer = 15.0f;
  RadioResponse(179, {self->PilotSlot(), IsAddressed(order.extent) ? 2 : -1});
  ReportOutOfPosition();
}

void DigitalBrain::WMCheckSix(const OrderContext& order) {
  // Both branches below must run on to the last line, which puts the domain back; a return in
  // between would leave the search limited to air targets.
  savedSearchDomain = searchDomain;
  searchDomain = kAirDomain;
  VortanEntity* threat = FindEntity(FindThreatForCommand(true));
  if (threat == nullptr) {
    // With nobody behind, a drawn side decides the break. The same value goes to the order number
    // and to AimBreak, so that they agree.
    const bool right = OrderDraw() % 2 == 0;
    StartManeuver(right ? 15 : 16);
    // The break flies the heading, speed and altitude it is given: those of the side drawn.
    AimBreak(right);
    FlightClass* flight = Flight();
    RadioResponse(101, {flight != nullptr ? flight->GetCallsignId() : 0, self->PilotSlot()});
    ReportOutOfPosition();
  } else {
    ReportTarget(threat, order.sender != nullptr ? order.sender : self);
  }
  searchDomain = savedSearchDomain;
}

// --- the geometry orders ---

// The heading, speed (knots) and altitude the pincer and flex start from: toward the air target,
// else the lead's, else the aircraft's own.
DigitalBrain::ManeuverReference DigitalBrain::ReferenceForManeuver() const {
  // Starts from the aircraft's own values. A target replaces the heading alone, while the lead
  // replaces all three, so that the maneuver fits the formation when there is nothing to aim at.
  ManeuverReference r{self->Yaw(), self->GetVt() * kKnotsPerFps, static_cast<float>(self->ZPos())};
  if (VuEntity* target = targetEntry != nullptr ? targetEntry->BaseData() : nullptr; target != nullptr) {
    r.heading = static_cast<float>(std::atan2(target->YPos() - self->YPos(), target->XPos() - self->XPos()));
  } else if (flightLead != nullptr && flightLead != self) {
    r.heading = flightLead->Yaw();
    r.speed = flightLead->GetVt() * kKnotsPerFps;
    r.altitude = static_cast<float>(flightLead->ZPos());
  }
  return r;
}

void DigitalBrain::WMPince(const OrderContext& order) {
  // The offset, command 44, shares this handler and is started as order 19 too, so AiExecPince
  // flies both; they differ in the distances, the side and the answer.
  const bool offset = order.command == 44;
  StartManeuver(19);
  // The target is optional. It is set before ReferenceForManeuver is asked, because the heading is
  // taken toward targetEntry when there is one.
  if (VortanEntity* target = FindEntity(order.target); target != nullptr) {
    orderTargetId = target->Id();
    engageOrder = 1;
    SetWeaponsFree(1);
    shooterMode = 1;
    SetTargetFromOrder();
  }
  const ManeuverReference r = ReferenceForManeuver();
  maneuverSpeed = r.speed;
  maneuverAltitude = r.altitude;
  // Mirrors the sideways distance b, so even and odd flight positions open to opposite sides. The
  // offset takes -1 whatever the position.
  const float s = offset || flightPosition % 2 == 0 ? -1.0f : 1.0f;
  const float a1 = offset ? g_fSSoffsetManeuverPoints1a : g_fPinceManeuverPoints1a;
  const float b1 = offset ? g_fSSoffsetManeuverPoints1b : g_fPinceManeuverPoints1b;
  const float a2 = offset ? g_fSSoffsetManeuverPoints2a : g_fPinceManeuverPoints2a;
  const float b2 = offset ? g_fSSoffsetManeuverPoints2b : g_fPinceManeuverPoints2b;
  // Miles from a position of many thousand feet: worked out in double, rounded once.
  const double x = self->XPos(), y = self->YPos(), c = std::cos(double{r.heading}), n = std::sin(double{r.heading});
  auto point = [&](double a, double b) -> std::array<float, 2> {
    // a lies along the heading and b across it, both in nautical miles. With heading 0, s = 1, a =
    // 1 and b = 2 the point is 6076 ft further in x and 12152 ft further in y.
    return {static_cast<float>(x + kNmFeet * (a * c - s * b * n)), static_cast<float>(y + kNmFeet * (a * n + s * b * c))};
  };
  maneuverPoints[0] = point(a1, b1);
  maneuverPoints[1] = point(a2, b2);
  maneuverPhase = 0;
  if (flightPosition != 0) UpdateSplit(order.extent, order.sender, flightPosition);
  AnswerOrder(order.extent, 68, {self->PilotSlot(), offset ? 9 : 4});
  ReportOutOfPosition();
}

void DigitalBrain::WMPosthole(const OrderContext& order) {
  VortanEntity* target = FindEntity(order.target);
  if (target == nullptr) {
    orderTargetId = VU_ID{};
    engageOrder = 0;
    // A posthole without a target is called off completely, including a maneuver already running,
    // and refused on the radio.
    ClearManeuver();
    FlightClass* flight = Flight();
    RadioResponse(219, {flight != nullptr ? flight->GetCallsignId() : 0, self->PilotSlot(), -1, 1});
    return;
  }
  orderTargetId = target->Id();
  engageOrder = 1;
  SetWeaponsFree(1);
  shooterMode = 1;
  StartManeuver(20);
  SetTargetFromOrder();
  attackOrdered = 1;
  maneuverSpeed = refSpeed * kKnotsPerFps;
  const float x = static_cast<float>(self->XPos()), y = static_cast<float>(self->YPos());
  // Straight below the present position, 4000 ft above the ground: z grows downwards, so with the
  // ground at -500 the track point is at -4500. AiExecPosthole descends to it in phase 0.
  SetTrackPoint(x, y, simhook::GroundLevel(x, y) - 4000.0f);
  maneuverPhase = 0;
  UpdateSplit(order.extent, order.sender, flightPosition);
  if (IsAddressed(order.extent)) {
    RadioResponse(68, {self->PilotSlot(), 5});
    ReportOutOfPosition();
  } else {
    AckCallsign();
  }
  // Only a state already begun is moved to 2; 0 stays 0. The test follows UpdateSplit in this
  // order.
  if (maneuverState != 0) maneuverState = 2;
}

void DigitalBrain::WMChainsaw(const OrderContext& order) {
  if (VortanEntity* target = FindEntity(order.target); target != nullptr) {
    orderTargetId = target->Id();
    SetWeaponsFree(1);
    StartManeuver(21);
    SetTargetFromOrder();
    attackOrdered = 1;
    UpdateSplit(order.extent, order.sender, flightPosition);
    if (maneuverState != 0) maneuverState = 2;
  } else {
    // Without a target nothing is started and the old maneuver is cleared, yet the answer below is
    // still given.
    orderTargetId = VU_ID{};
    engageOrder = 0;
    ClearManeuver();
  }
  AnswerOrder(order.extent, 68, {self->PilotSlot(), 6});
  ReportOutOfPosition();
}

void DigitalBrain::WMFlex(const OrderContext&) {
  StartManeuver(22);
  // Only the heading of the reference is used here; speed and altitude are the aircraft's own, set
  // further down.
  const ManeuverReference r = ReferenceForManeuver();
  // The forward unit reverses for the element and for the wingman of a pair; only its y part
  // enters the first point.
  const double h = r.heading;
  double fy = std::sin(h);
  const double gx = std::cos(h + kHalfPiD), gy = std::sin(h + kHalfPiD);
  if (flightPosition > 1 || (flightPosition == 1 && FlightVehicles() < 3)) fy = -fy;
  const double x = self->XPos(), y = self->YPos();
  auto point = [](double px, double py) -> std::array<float, 2> {
    return {static_cast<float>(px), static_cast<float>(py)};
  };
  maneuverPoints[0] = point(x + kNmFeet * gx, y + kNmFeet * fy);
  // g points a quarter turn right of the heading, so this point lies 2 nm to the left and the next
  // one 0.1 nm beyond it. At heading 0 they are at y - 12152 and y - 12760.
  maneuverPoints[1] = point(x - 2.0 * kNmFeet * gx, y - 2.0 * kNmFeet * gy);
  maneuverPoints[2] = point(x - 2.1 * kNmFeet * gx, y - 2.1 * kNmFeet * gy);
  maneuverAltitude = static_cast<float>(self->ZPos());
  maneuverPhase = 0;
  maneuverSpeed = self->GetVt() * kKnotsPerFps;
}

// --- rejoin and return ---

void DigitalBrain::WMRejoin(const OrderContext& order) { Rejoin(order, 2); }

void DigitalBrain::RejoinOrder(int kind) {
  // A rejoin the aircraft decides on itself, as when a posthole or chainsaw has lost its target:
  // no sender, no target and no extent.
  const OrderContext order{kRejoinOrder, WingmanExtent::noExtent, nullptr, VU_ID{}};
  Rejoin(order, kind);
}

// The aircraft's current waypoint follows the lead's, step for step along both routes.
void DigitalBrain::StepRouteWithLead() {
  if (flightLead == nullptr || flightLead == self) return;
  // Counted in steps, since the two routes are separate lists: if the lead is at his fourth
  // waypoint, this aircraft goes to its own fourth. A lead off his route or a shorter route here
  // leaves the current waypoint alone.
  const int index = IndexOf(flightLead->firstWaypoint, flightLead->curWaypoint);
  if (index < 0) return;
  WayPointClass* w = self->firstWaypoint;
  for (int i = 0; i < index && w != nullptr; ++i) w = w->GetNextWP();
  if (w != nullptr) self->curWaypoint = w;
}

void DigitalBrain::Rejoin(const OrderContext& order, int kind) {
  // On the ground, or with an atcStatus above 13, the whole order is ignored without an answer and
  // nothing is changed.
  if (self->OnGround() || atcStatus > kMaxAtcForOrders) return;
  FormationSlotCheck();
  engageOrder = maneuverState = orderedRTB = 0;
  followFormation = 1;
  SendATCMsg(0);
  atcStatus = 0;
  StepRouteWithLead();
  attackOrdered = shooterMode = 0;
  ClearManeuver();
  formationSpacing = 1.0f;
  formationSide = 1;
  relativeAltitude = 0.0f;
  orderTargetId = VU_ID{};
  ClearTarget();
  if (groundTarget != nullptr) groundTarget->Release();
  groundTarget = nullptr;
  groundAttackPhase = 0;
  // Kind 2 is the rejoin a WMRejoin order brings; the one after a hold or a lost target does not
  // set the flag.
  if (kind == 2 && airToGroundWeapons > 0) agStores = true;
  if (refuelStatus != 0 && tankerId != VU_ID{}) DisconnectFromTanker();
  ResumeSplit(order.extent, order.sender, flightPosition);
  // One answer at most: 127 when addressed, else 109 for kind 1, else the callsign alone. Kind 5
  // stays silent.
  if (kind != kRejoinFromLead) {
    if (IsAddressed(order.extent)) {
      RadioResponse(127, {self->PilotSlot()});
    } else if (kind == 1) {
      RadioResponse(109, {self->PilotSlot()});
    } else {
      AckCallsign();
    }
  }
  lastMode = curMode;
  curMode = WaypointMode;
  nextMode = NoMode;
  AddMode(WaypointMode);
  // Read after StepRouteWithLead, so it is the waypoint taken over from the lead. If that is the
  // target and the mission is not complete, the aircraft waits for a weapons free, which
  // WMWeaponsHoldOrFree answers by choosing a target.
  const WayPointClass* w = self->curWaypoint;
  if (w != nullptr && (w->GetWPFlags() & kTargetWaypoint) != 0 && !missionComplete) {
    groundAttack = true;
    awaitingAttackOrder = true;
    searchOrdered = 1;
  }
  if (!routeSpeedFlag) nextRouteCheck = gSimElapsedMs.load() + kRouteCheckMs;
}

// The landing waypoint becomes current, or the one before it when that one lies on the way.
void DigitalBrain::TakeLandingWaypoint() {
  WayPointClass* landing = self->firstWaypoint;
  while (landing != nullptr && landing->GetWPAction() != kLandAction) landing = landing->GetNextWP();
  // A route without a landing leaves the current waypoint as it was.
  if (landing == nullptr) return;
  self->curWaypoint = landing;
  WayPointClass* before = landing->GetPrevWP();
  if (before == nullptr) return;
  float lx = 0, ly = 0, lz = 0, bx = 0, by = 0, bz = 0;
  landing->GetLocation(&lx, &ly, &lz);
  before->GetLocation(&bx, &by, &bz);
  const float x = static_cast<float>(self->XPos()), y = static_cast<float>(self->YPos());
  const float toLandingX = lx - x, toLandingY = ly - y, toBeforeX = bx - x, toBeforeY = by - y;
  // The dot product is positive when both waypoints lie on the same side of the aircraft. With the
  // landing 10000 ft ahead and the one before it 4000 ft ahead, that one is flown first; once it
  // is 2000 ft behind, the product is negative and the landing stays current.
  const bool sameWay = toLandingX * toBeforeX + toLandingY * toBeforeY > 0.0f;
  const bool nearer = toBeforeX * toBeforeX + toBeforeY * toBeforeY < toLandingX * toLandingX + toLandingY * toLandingY;
  if (sameWay && nearer) self->curWaypoint = before;
}

void DigitalBrain::WMRTB(const OrderContext& order) {
  engageOrder = maneuverState = followFormation = 0;
  orderedRTB = 1;
  TakeLandingWaypoint();
  ResumeSplit(order.extent, order.sender, flightPosition);
  if (!IsAddressed(order.extent)) {
    AckCallsign();
  } else if ((atcFlags & kRtbCalled) == 0) {
    // Remembered in atcFlags, so a repeated order to an addressed aircraft turns it home again but
    // is not answered a second time.
    atcFlags |= kRtbCalled;
    RadioResponse(97, {self->PilotSlot()});
    ReportOutOfPosition();
  }
  // Must come before curMode is overwritten, or the mode being left would be lost.
  lastMode = curMode;
  curMode = RTBMode;
  nextMode = NoMode;
  refuelStatus = 0;
  groundAttackPhase = 0;
  searchOrdered = 0;
}

// Runs the selection anew and so may change groundTarget; the answer only says whether one is set
// afterwards.
bool DigitalBrain::ChooseOrderedGroundTarget() {
  SelectGroundTarget();
  return groundTarget != nullptr;
}

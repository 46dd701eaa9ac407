// The ground target: its replacement and record in the flight's shared data, the SEAD test, the
// target search (FAC, campaign unit, route, search and destroy) and the IP check.
#include <cmath>

#include "campaign/entities/CampBase.h"
#include "campaign/units/air/Flight.h"
#include "campaign/map/WayPoint.h"
#include "sim/ai/brain/DigitalBrain.h"
#include "sim/ai/brain/GroundAttackRules.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/core/base/SimTarget.h"
#include "sim/core/objects/SimVehicle.h"
#include "vu/core/VuDatabase.h"

using namespace groundattack;

namespace {

VuEntity* EntryObject(const SimTargetEntry* entry) { return entry != nullptr ? entry->BaseData() : nullptr; }

// Only simulation objects can count as gone. A null pointer or a campaign object fails the cast
// and yields false, so campaign targets have to be tested for death by the caller.
bool SimObjectGone(VuEntity* object) {
  auto* sim = dynamic_cast<SimBaseClass*>(object);
  return sim != nullptr && (sim->IsDead() || sim->IsExploding() || !sim->IsAwake());
}

// An unset id or an absent database gives null, so callers may pass ids that were never filled in.
VuEntity* Find(VU_ID id) { return vuDatabase != nullptr && id != VU_ID{} ? vuDatabase->Find(id) : nullptr; }

}  // namespace

// The entry is created with a reference of this function's own, held only for the hand-over.
// SetGroundTargetEntry takes the lasting one, and the Release at the end gives the temporary one
// back. Without the first Reference the count would not balance.
void DigitalBrain::SetGroundTarget(VuEntity* object) {
  if (object == nullptr) {
    SetGroundTargetEntry(nullptr);
    return;
  }
  auto* entry = new SimTargetEntry(object);
  entry->Reference();
  SetGroundTargetEntry(entry);
  entry->Release();
}

void DigitalBrain::SetGroundTargetEntry(SimTargetEntry* entry) {
  if (entry != groundTarget) {
    // The new entry is referenced before the old one is released, so groundTarget never points at
    // an entry this brain holds no reference to.
    if (entry != nullptr) entry->Reference();
    if (groundTarget != nullptr) groundTarget->Release();
    groundTarget = entry;
  }
  // Runs even when the entry is unchanged, so the shared record is written and marked for sending
  // on each call.
  StoreGroundTargetId(EntryObject(entry));
}

// The target id in this aircraft's record of the flight's shared data, marked for sending.
void DigitalBrain::StoreGroundTargetId(VuEntity* object) {
  const int slot = self->PilotSlot();
  // A slot outside the flight's records leaves them untouched and marks nothing for sending.
  if (slot < 0 || slot >= kFlightSlots) return;
  FlightRecord& record = flightRecord[static_cast<size_t>(slot)];
  // The record holds its own reference to the entity, apart from the one on the target entry. It
  // is swapped only on a change, while the id below is rewritten each time.
  if (record.groundTarget != object) {
    if (object != nullptr) VuReferenceEntity(object);
    if (record.groundTarget != nullptr) VuDeReferenceEntity(record.groundTarget);
    record.groundTarget = object;
  }
  record.groundTargetID = object != nullptr ? object->Id() : VU_ID{};
  sendFlags |= 0x2u;
}

// An escort always counts as SEAD. A strike counts only while its target is something other than
// the waypoint's own target. With waypoint target id 12, aiming at 12 or at an element whose
// campaign object is 12 gives false, while an element of object 40 gives true.
bool DigitalBrain::IsSEADMission() const {
  if (missionType == kSeadEscort) return true;
  if (missionType != kSeadStrike) return false;
  const WayPointClass* w = self->curWaypoint;
  VuEntity* target = EntryObject(groundTarget);
  if (w == nullptr || target == nullptr) return true;
  const VU_ID own = w->GetWPTargetID();
  if (target->Id() == own) return false;
  auto* game = dynamic_cast<VortanEntity*>(target);
  const VortanEntity* camp = game != nullptr ? game->GetCampaignObject() : nullptr;
  // A target without a campaign object cannot belong to the waypoint's target, so it counts as
  // SEAD.
  return camp == nullptr || camp->Id() != own;
}

// The flight's target waypoint (flag 0x1) from the start of the route; null when there is none.
WayPointClass* DigitalBrain::TargetWaypoint() const {
  for (WayPointClass* w = self->firstWaypoint; w != nullptr; w = w->GetNextWP()) {
    if ((w->GetWPFlags() & kTargetWaypointFlag) != 0) return w;
  }
  return nullptr;
}

// The sources are tried in a fixed order: the FAC's target, then the waypoint or unit target, and
// last the search and destroy area. CampaignGroundTarget runs even after a FAC target was set,
// because it also drops dead targets and picks an element of an aggregated objective.
void DigitalBrain::SelectGroundTarget() {
  if (curMode == RTBMode) {
    SetGroundTarget(nullptr);
    return;
  }
  const VU_TIME now = Now();
  if (flightPosition == 0 && facAssigned) {
    // Zero means that the wait has not begun. The first call starts it and clears the target, and
    // later calls return below until the time has passed. The value stays non-zero afterwards, so
    // the target is not cleared a second time here.
    if (groundSearchWait == 0) {
      groundSearchWait = now + kFacWaitMs;
      SetGroundTarget(nullptr);
    }
    if (!Passed(groundSearchWait, now)) return;
  }
  if (VuEntity* fac = Find(facTargetId); fac != nullptr) {
    auto* game = dynamic_cast<VortanEntity*>(fac);
    // A simulation entity is replaced by its campaign object where it has one, so the target is
    // the whole unit or objective rather than the single element that was named.
    VortanEntity* camp = game != nullptr && game->IsSimEntity() ? game->GetCampaignObject() : nullptr;
    SetGroundTarget(camp != nullptr ? camp : fac);
  }
  CampaignGroundTarget();
  if (groundTarget != nullptr || !IsSearchMission(missionType)) return;
  WayPointClass* w = TargetWaypoint();
  if (w == nullptr) w = self->curWaypoint;
  if (w == nullptr || w->GetWPAction() != kSearchAndDestroyAction) return;
  float x = 0.0f, y = 0.0f, z = 0.0f;
  w->GetLocation(&x, &y, &z);
  // A null result is acceptable, since SetGroundTarget turns it into no target.
  SetGroundTarget(HostileNear(x, y, kFiveNm));
}

// With a live target this only refines it, and without one it looks for a replacement. The
// waypoint's target comes first and the flight's unit target second.
void DigitalBrain::CampaignGroundTarget() {
  VuEntity* target = EntryObject(groundTarget);
  if (target != nullptr && SimObjectGone(target)) {
    SetGroundTarget(nullptr);
    // Clearing the local pointer too lets the search for a replacement go on in this same call.
    target = nullptr;
  }
  if (target != nullptr) {
    auto* camp = dynamic_cast<CampBaseClass*>(target);
    // A single element or a deaggregated object is kept as it is. Past this line only the leader
    // goes on, and only for an aggregated objective, so an aggregated unit stays the target as a
    // whole.
    if (camp == nullptr || !camp->IsAggregate()) return;
    if (!camp->IsObjective() || flightPosition != 0) return;
    WayPointClass* w = TargetWaypoint();
    // The value -1 names no particular building. The waypoint's building number is used only when
    // the waypoint points at this same objective, since it would mean nothing for another one.
    int feature = -1;
    if (w != nullptr && w->GetWPTargetID() == camp->Id()) feature = w->GetWPTargetBuilding();
    // When no element comes back, the objective itself remains the target.
    if (VuEntity* element = ChooseGroundElement(camp, camp->CountComponents(), feature); element != nullptr) {
      SetGroundTarget(element);
    }
    return;
  }
  WayPointClass* w = TargetWaypoint();
  if (w == nullptr) w = self->curWaypoint;
  if (VuEntity* wpTarget = w != nullptr ? Find(w->GetWPTargetID()) : nullptr; wpTarget != nullptr) {
    auto* game = dynamic_cast<VortanEntity*>(wpTarget);
    // An entity of domain 2 is accepted only while it is on the ground, and other domains pass
    // either way. A dead entity falls through to the flight's unit target.
    if (game != nullptr && (game->OnGround() || game->GetDomain() != 2) && !game->IsDead()) {
      SetGroundTarget(wpTarget);
      return;
    }
  }
  FlightClass* flight = Flight();
  CampBaseClass* unitTarget = flight != nullptr ? flight->GetTarget() : nullptr;
  if (flightPosition == 0) {
    const VU_ID id = unitTarget != nullptr ? unitTarget->Id() : VU_ID{};
    // A changed unit target makes the leader restart the attack from its first state. Losing the
    // target counts as a change as well, because the id then becomes the default one, which is why
    // the null check comes only after this block.
    if (id != unitTargetId) {
      unitTargetId = id;
      agDoctrine = AGD_None;
      agApproach = AGA_NotThereYet;
      flightCommandState = 0;
      if (numMembers > 1) {
        SendCommand(kAiFlight, kWMWedge, VU_ID{});
        SendCommand(kAiFlight, kWMRejoin, VU_ID{});
        SendCommand(kAiFlight, kWMCoverMode, VU_ID{});
      }
    }
  }
  if (unitTarget == nullptr || flight == nullptr) return;
  unitTactic = flight->GetTactic();
  const bool ground = unitTarget->OnGround() || unitTarget->GetDomain() != 2;
  // Only these four tactics turn the unit target into a ground target. With tactic 7, for example,
  // groundTarget stays empty.
  if (ground && (unitTactic == 4 || unitTactic == 5 || unitTactic == 6 || unitTactic == 8)) SetGroundTarget(unitTarget);
}

// Works in two stages, divided by kReachedIP. Before it is set, the position is compared with the
// waypoint ahead of the target waypoint. Afterwards only a wingman of a player leader has work to
// do: start the engagement it was ordered to make, or ask for permission.
void DigitalBrain::CheckIP() {
  if (!AgMission()) return;
  const float sx = static_cast<float>(self->XPos()), sy = static_cast<float>(self->YPos());
  AircraftClass* leader = flightLead != nullptr ? flightLead : self;
  const bool playerLeader = IsPlayerVehicle(leader) && leader != self;
  if ((atcFlags & kReachedIP) == 0) {
    WayPointClass* target = TargetWaypoint();
    if (target == nullptr) return;
    float tx = 0.0f, ty = 0.0f, tz = 0.0f;
    target->GetLocation(&tx, &ty, &tz);
    WayPointClass* ip = target->GetPrevWP();
    const auto reached = [&] {
      atcFlags |= kReachedIP;
      if (playerLeader) atcFlags |= kWaitForTarget;
    };
    if (self->curWaypoint == target) {
      // A route that starts at its target waypoint has no IP: the target itself is the reference.
      const float toTarget2 = (tx - sx) * (tx - sx) + (ty - sy) * (ty - sy);
      if (ip == nullptr) {
        reached();
        return;
      }
      float ix = 0.0f, iy = 0.0f, iz = 0.0f;
      ip->GetLocation(&ix, &iy, &iz);
      // With the target waypoint already current, the IP counts as passed once the aircraft is
      // nearer to the target than the IP is. If the IP lies 60000 from the target, 59999 is enough
      // from any direction. Squares are compared, so no root is needed.
      if (toTarget2 < (tx - ix) * (tx - ix) + (ty - iy) * (ty - iy)) reached();
      return;
    }
    if (ip == nullptr) return;
    float ix = 0.0f, iy = 0.0f, iz = 0.0f;
    ip->GetLocation(&ix, &iy, &iz);
    const float d2 = (ix - sx) * (ix - sx) + (iy - sy) * (iy - sy);
    if (d2 >= kFiveNm2) return;
    // Close air support waits for the closest approach. Squared distances of 9e8, 8e8 and 8.5e8 in
    // turn record the first two, given a larger starting value, and report the IP on the third,
    // when the distance grows again.
    if (IsCas(missionType) && d2 < ipClosest2) {
      ipClosest2 = d2;
      return;
    }
    reached();
    // The route moves on only if the IP is the current waypoint and leads directly to the target
    // waypoint. An aircraft still steering to an earlier waypoint keeps it.
    if (ip->GetNextWP() == target && self->curWaypoint == ip) SelectNextWaypoint();
    return;
  }
  if (flightPosition == 0 || !playerLeader || (atcFlags & kWaitForTarget) == 0) return;
  // engagementStarted keeps the call from being repeated on the frames that follow.
  if (groundTarget != nullptr && engageOrder != 0 && !engagementStarted) {
    assignedTargetId = EntryObject(groundTarget)->Id();
    engagementStarted = true;
    ChatterAbout(kEngageCall);
    return;
  }
  // Zero stands for no block, so the time is decisive only once one has been set.
  if (!Passed(engageBlockUntil, Now()) && engageBlockUntil != 0) return;
  if (engagementEnded) {
    atcFlags &= ~kWaitForTarget;
    engageOrder = 0;
    engagementEnded = false;
    engageBlockUntil = Now() + kEngageBlockMs;
  }
  // The permission is asked for once, and the flag set below stops later frames from repeating the
  // call.
  if ((atcFlags & kAskedToEngage) != 0) return;
  atcFlags |= kWaitingPermission | kAskedToEngage;
  FlightClass* flight = Flight();
  // Three of the six words are filled: the callsign id, its number and the own slot. Without a
  // flight the callsign words stay zero.
  std::array<int, 6> words{};
  words[0] = flight != nullptr ? flight->GetCallsignId() : 0;
  words[1] = flight != nullptr ? flight->GetCallsignNumber() : 0;
  words[2] = self->PilotSlot();
  SendChatter(kPermissionCall, words, 3);
}

bool DigitalBrain::AgMission() const { return missionClass == 0; }

// GroundAIClass: the target choice. The unit leader's record holds the unit's ground and air
// targets; each vehicle takes one as its candidate by what it carries, and keeps its present
// target, takes the candidate, or switches to it when it is nearer by rules that depend on the
// reach of the unit's weapons and on the unit's missiles in flight.
#include <algorithm>
#include <cmath>

#include "app/NamedCriticalSection.h"
#include "campaign/CampaignSimServices.h"
#include "campaign/entities/CampBase.h"
#include "campaign/teams/Team.h"
#include "campaign/units/air/Flight.h"
#include "campaign/units/base/Unit.h"
#include "campaign/units/base/UnitCombat.h"
#include "campaign/units/ground/Battalion.h"
#include "campaign/units/ground/TaskForce.h"
#include "platform/Rand.h"
#include "sim/core/base/SimTarget.h"
#include "sim/core/objects/RelGeom.h"
#include "sim/core/objects/SimCampHandoff.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/ground/GroundAI.h"
#include "sim/ground/GroundClass.h"
#include "sim/ground/GroundWeaponData.h"
#include "sim/weapons/Missile.h"
#include "sim/weapons/SMSBase.h"
#include "vortlib/classtable/ClassTable.h"
#include "vortlib/entities/GameThreads.h"
#include "vortlib/entities/VortanSessionEntity.h"
#include "vu/core/VuGroupEntity.h"
#include "vu/core/VuIterator.h"
#include "vu/core/VuSessionEntity.h"

namespace {

constexpr float kStandingSpeed = 0.1f;
// Kept squared so that ScanPlayers can compare dx * dx + dy * dy without a square root.
constexpr double kLeastFlightSeparationSq = 923008512.0;  // 30,381 feet
constexpr int kEngageRole = 1;
constexpr float kAheadAngle = 1.0471976f;  // 60 degrees
constexpr uint8_t kLandDomain = 3, kAirDefenceSubtype = 1;

VortanEntity* EntityOf(const SimTargetEntry* entry) {
  return entry != nullptr ? dynamic_cast<VortanEntity*>(entry->BaseData()) : nullptr;
}

// The campaign entity an entry's object belongs to: a sim object's campaign unit, else the object.
VortanEntity* CampaignOf(const SimTargetEntry* entry) {
  // A sim object without a campaign unit gives null, so callers must test the result even when the
  // entry has an entity.
  VortanEntity* entity = EntityOf(entry);
  if (entity == nullptr || !entity->IsSimEntity()) return entity;
  return entity->GetCampaignObject();
}

// Null for any other kind of unit, which makes RefreshUnitTargets fall back to the player scan.
CampBaseClass* UnitAirTarget(VortanEntity* unit) {
  if (auto* battalion = dynamic_cast<BattalionClass*>(unit)) return battalion->GetAirTarget();
  if (auto* taskForce = dynamic_cast<TaskForceClass*>(unit)) return taskForce->GetAirTarget();
  return nullptr;
}

// The 0 for other kinds of unit can never win in ScanPlayers, where a score must exceed 1.
int UnitScore(VortanEntity* unit, CampBaseClass* flight, int engagement, float distance) {
  if (auto* battalion = dynamic_cast<BattalionClass*>(unit)) return battalion->ScoreTarget(flight, engagement, distance);
  if (auto* taskForce = dynamic_cast<TaskForceClass*>(unit)) return taskForce->ScoreTarget(flight, engagement, distance);
  return 0;
}

// An entry for the entity, the held one while it still names it.
SimTargetEntry* EntryFor(SimTargetEntry* held, VuEntity* entity) {
  // A null entity gives null, which clears the target in the callers. A new entry is allocated
  // only when the entity has changed, so an unchanged target keeps the geometry already worked out
  // in its entry.
  if (entity == nullptr) return nullptr;
  if (held != nullptr && held->BaseData() == entity) return held;
  return new SimTargetEntry(entity);
}

bool IsAirDefenceUnit(const VortanEntity* unit) {
  const ClassTableEntry* entry = unit != nullptr ? GetClassEntry(unit->Type()) : nullptr;
  return entry != nullptr && entry->Key(0) == kLandDomain && entry->Key(3) == kAirDefenceSubtype;
}

// The missile's end-of-flight state: ended, or about to (in its fuse range, fused, or blind).
bool FlightEnded(const MissileClass& missile) {
  constexpr uint32_t kEndFlags = MissileClass::kInFuseRange | MissileClass::kFuseFired | MissileClass::kTargetLost;
  return missile.done != MissileClass::NotDone || (missile.flags & kEndFlags) != 0;
}

}  // namespace

void GroundAIClass::ClearTargets() {
  SetGroundTarget(nullptr);
  SetAirTarget(nullptr);
}

// Runs one targeting pass for the vehicle. The order matters: the leader renews the unit's
// targets, Candidate picks one of them, WeaponReach measures what the unit can do against it,
// KeepOrTake settles the plain cases, and only then is a switch between two live targets weighed.
// The radar and gun steps come last so that they work with the final target.
void GroundAIClass::ChooseTargets() {
  auto* self = dynamic_cast<GroundClass*>(vehicle);
  if (self == nullptr) return;
  VortanEntity* unit = self->GetCampaignObject();
  // A towed vehicle that is moving drops its target and skips the rest of the pass, radar and gun
  // steps included.
  const bool backingAway = (self->gndFlags & GroundClass::kTowed) != 0 && std::hypot(self->XDelta(), self->YDelta()) > kStandingSpeed;
  if (backingAway || self->sms == nullptr || unit == nullptr) {
    self->SetTarget(nullptr);
    return;
  }
  // Other records read these targets through battalionLead, so what they see is as fresh as the
  // leader's last pass.
  if (IsLeaderRecord()) RefreshUnitTargets();

  SimTargetEntry* candidate = Candidate();
  float maxReach = 0.0f;
  bool canReach = false;
  WeaponReach(candidate, &maxReach, &canReach);
  // Held while the vehicle's target may change below.
  if (candidate != nullptr) candidate->Reference();
  KeepOrTake(candidate);

  bool same = false;
  // Read again after KeepOrTake, which may have replaced or cleared the target.
  SimTargetEntry* present = self->CurrentTarget();
  VortanEntity* candidateEntity = EntityOf(candidate);
  // A switch is weighed only for a candidate that is itself a sim object and differs from the
  // present target. A candidate that is a whole campaign unit has been dealt with by KeepOrTake.
  if (candidate != nullptr && present != nullptr && candidateEntity != nullptr && candidateEntity->IsSimEntity() &&
      candidateEntity != EntityOf(present)) {
    same = CampaignOf(candidate) != nullptr && CampaignOf(candidate) == CampaignOf(present);
    // SwitchWanted compares ranges from the entries' local data, so the candidate's geometry has
    // to be worked out first.
    CalcGroundRelGeom(self, candidate);
    if (SwitchWanted(candidate, maxReach, same)) self->SetTarget(canReach ? candidate : nullptr);
    if (!canReach) self->SetTarget(nullptr);
  }
  if (candidate != nullptr) candidate->Release();

  // same is still false here if no switch was weighed.
  RadarStep(same);
  GunAim();
}

// Renews the two targets held by the leader's record. The ground target comes straight from the
// unit's own choice. The air target does too, and only when the unit has none are the players'
// aircraft searched.
void GroundAIClass::RefreshUnitTargets() {
  VortanEntity* unit = vehicle->GetCampaignObject();
  auto* campaignUnit = dynamic_cast<UnitClass*>(unit);
  if (campaignUnit == nullptr) return;
  // The unit's choices read and write campaign data the campaign thread shares.
  const NamedLockGuard campaign(campCritical);
  campaignUnit->ClearUpdated();
  campaignUnit->ChooseTarget();

  SetGroundTarget(EntryFor(groundTarget, campaignUnit->GetTarget()));
  if (groundTarget != nullptr) CalcGroundRelGeom(vehicle, groundTarget);

  CampBaseClass* air = UnitAirTarget(unit);
  if (air == nullptr) {
    SetAirTarget(ScanPlayers());
    return;
  }
  SetAirTarget(EntryFor(airTarget, air));
  const auto* flying = dynamic_cast<const SimBaseClass*>(EntityOf(airTarget));
  // A jamming aircraft also gets the full relative geometry, which takes the frame rate: a 0.05
  // second frame gives 20. The floor of 0.001 keeps a zero frame time from dividing by zero and
  // caps the rate at 1000.
  if (flying != nullptr && flying->IsSetFlag(SimFlag::ecmOn)) {
    CalcRelGeom(vehicle, airTarget, nullptr, 1.0f / std::max(gMajorFrameSec, 0.001f));
  }
  CalcGroundRelGeom(vehicle, airTarget);
}

// Finds the player aircraft that scores highest for this unit among those far from their flight's
// own position. Starting at 1 means that a plane needs a score of at least 2, and on a tie the
// first one found stays. With no match EntryFor gets null and the air target is cleared.
SimTargetEntry* GroundAIClass::ScanPlayers() {
  auto* unit = dynamic_cast<CampBaseClass*>(vehicle->GetCampaignObject());
  VuGameEntity* game = vuLocalSessionEntity != nullptr ? vuLocalSessionEntity->Game() : nullptr;
  if (unit == nullptr || game == nullptr) return nullptr;
  VortanEntity* best = nullptr;
  int bestScore = 1;
  VuSessionsIterator sessions(game);
  for (VuEntity* entry = sessions.GetFirst(); entry != nullptr; entry = sessions.GetNext()) {
    const auto* session = dynamic_cast<VortanSessionEntity*>(entry);
    auto* plane = session != nullptr ? dynamic_cast<VortanEntity*>(session->PlayerEntity()) : nullptr;
    if (plane == nullptr || !plane->IsAirplane()) continue;
    if (GetRoE(vehicle->GetTeam(), plane->GetTeam(), kEngageRole) != 1) continue;
    auto* flight = dynamic_cast<FlightClass*>(plane->GetCampaignObject());
    if (flight == nullptr) continue;
    const double dx = plane->XPos() - flight->XPos(), dy = plane->YPos() - flight->YPos();
    // Only a plane well away from its flight's position goes on. Offsets of 30,000 and 5,000 feet
    // give 925,000,000 and pass; 30,000 and 4,000 give 916,000,000 and are skipped.
    if (dx * dx + dy * dy <= kLeastFlightSeparationSq) continue;
    float distance = 0.0f;
    const int engagement = CheckEngagement(unit, plane, &distance);
    if ((engagement & (Engagement::aDetects | Engagement::contact)) == 0) continue;
    const int score = UnitScore(unit, flight, engagement, distance);
    if (score > bestScore) {
      bestScore = score;
      best = plane;
    }
  }
  return EntryFor(airTarget, best);
}

// Chooses between the leader's ground and air target by the vehicle's capability flags. The
// static_cast relies on ChooseTargets having checked that the vehicle is a GroundClass. Null means
// no leader record, no suitable weapon or radar, or no target of the fitting kind.
SimTargetEntry* GroundAIClass::Candidate() const {
  const auto* self = static_cast<const GroundClass*>(vehicle);
  const GroundAIClass* lead = battalionLead;
  if (lead == nullptr) return nullptr;
  const uint32_t flags = self->gndFlags;
  // A radar vehicle on land never takes the ground target, even with a ground weapon; one at sea
  // may.
  const bool radarOnLand = (flags & GroundClass::kHasRadar) != 0 && (flags & GroundClass::kSeaDomain) == 0;
  if ((flags & GroundClass::kGroundWeapon) != 0 && lead->groundTarget != nullptr && !radarOnLand) {
    if ((flags & GroundClass::kLowAirWeapon) != 0 && lead->airTarget != nullptr) {
      // With weapons and targets of both kinds, draws 0 and 1 pick the air target and 2 the ground
      // target, so air wins about two times in three. An air defence unit takes the air target
      // whatever the draw.
      const int draw = platform::Rand() % 3;
      if (draw < 2 || IsAirDefenceUnit(vehicle->GetCampaignObject())) return lead->airTarget;
    }
    return lead->groundTarget;
  }
  if ((flags & (GroundClass::kLowAirWeapon | GroundClass::kHasRadar)) != 0) return lead->airTarget;
  return nullptr;
}

// Finds the longest reach that any vehicle of the unit has against the candidate, by putting the
// candidate on each member in turn and letting it select a weapon. The answer is for the whole
// unit, so a vehicle can be told that the candidate is in reach because of another member's
// weapon.
void GroundAIClass::WeaponReach(SimTargetEntry* candidate, float* maxReach, bool* canReach) const {
  *maxReach = 0.0f;
  *canReach = false;
  VortanEntity* unit = vehicle->GetCampaignObject();
  if (candidate == nullptr || unit == nullptr) return;
  candidate->Reference();
  const int components = CampBaseCountComponents(unit);
  for (int i = 0; i < components; ++i) {
    auto* member = dynamic_cast<GroundClass*>(CampBaseGetComponentByIndex(unit, i));
    auto* stores = member != nullptr ? dynamic_cast<SMSBaseClass*>(member->sms.get()) : nullptr;
    if (stores == nullptr) continue;
    SimTargetEntry* saved = member->CurrentTarget();
    // SetTarget below replaces this entry on the member, so an extra reference keeps it alive
    // until it is put back.
    if (saved != nullptr) saved->Reference();
    const int savedStation = stores->curHardpoint;
    member->SetTarget(candidate);
    member->SelectWeapon(false, false);
    if (const SimWeapon* weapon = member->CurrentWeapon(); weapon != nullptr) {
      const float reach = WeaponReachFeet(WeaponClassOf(*weapon));
      const WeaponStation* station = stores->Hardpoint(stores->curHardpoint);
      // An empty station does not count: with a loaded weapon reaching 12,000 feet and an empty
      // one reaching 30,000, the result is 12,000.
      if (station != nullptr && station->weaponCount > 0 && reach > *maxReach) {
        *maxReach = reach;
        *canReach = true;
      }
    }
    // Target and station are both restored, so the trial leaves the member's selection as it was.
    member->SetTarget(saved);
    stores->curHardpoint = savedStation;
    if (saved != nullptr) saved->Release();
  }
  candidate->Release();
}

// Keeps a live present target if the candidate belongs to the same campaign unit or is itself a
// sim object; the latter case is left for the switch test in ChooseTargets. Otherwise the
// candidate replaces the present target, and a null candidate clears it.
void GroundAIClass::KeepOrTake(SimTargetEntry* candidate) {
  SimTargetEntry* present = vehicle->CurrentTarget();
  VortanEntity* presentEntity = EntityOf(present);
  VortanEntity* candidateEntity = EntityOf(candidate);
  VortanEntity* candidateCampaign = CampaignOf(candidate);
  const bool presentAlive = presentEntity != nullptr && !presentEntity->IsDead();
  // A campaign entity for the candidate implies that candidateEntity is not null, so the
  // dereference in the second half needs no test of its own.
  if (presentAlive && candidateCampaign != nullptr &&
      (candidateCampaign == CampaignOf(present) || candidateEntity->IsSimEntity())) {
    // A campaign unit as the present target gives way to one of its vehicles.
    if (!presentEntity->IsSimEntity()) vehicle->SetTarget(SimCampHandoff(present, vehicle->targetList, 1));
    return;
  }
  vehicle->SetTarget(candidate != nullptr ? SimCampHandoff(candidate, vehicle->targetList, 1) : nullptr);
}

// Decides from plain numbers whether the nearer candidate replaces the present target. The rules
// fall into three groups: a battalion with missiles in flight, a battalion with some reach and
// none in flight, and everything else.
bool NearerTargetWins(const TargetSwitchCase& f) {
  const float p = f.present, n = f.candidate, reach = f.maxReach;
  if (f.battalion && f.missilesInFlight) {
    if (f.ended) return true;
    // A missile riding the unit's radar keeps the target unless the candidate is much nearer.
    if (f.guided) return n * 2.0f <= p || (n <= reach / 3.0f && p >= reach / 2.0f);
    // The candidate must be nearer by a margin that grows with the present range and is smaller
    // within the same unit. At 30,000 feet it is 6,000 for the same unit and 8,000 for another. A
    // candidate outside the 60 degree angle must beat the wide margin of 15,000 instead.
    const float margin = f.same ? std::max(1.0f, p / 5.0f) : std::max(1.5f, p / 3.75f);
    const float wide = std::max(2.0f, p / 2.0f);
    return n + margin < p && (std::fabs(f.candidateAtaFrom) < kAheadAngle || n + wide < p);
  }
  // The candidate must lie within half the reach, and the present target must be far out or
  // clearly farther. With reach 30,000, present 16,000 and candidate 14,000, the same unit
  // switches (15,400 < 16,000), but another unit's vehicle does not (17,500, and 16,000 is short
  // of 20,000).
  if (f.battalion && reach != 0.0f) {
    if (f.same) return n <= reach / 2.0f && (p >= reach / 1.75f || n * 1.1f < p);
    return n <= reach / 2.0f && (p >= reach / 1.5f || n * 1.25f < p);
  }
  // Any nonzero reach that gets here keeps the present target. With no reach, a candidate at
  // 10,000 feet wins only if the present target is beyond 15,000.
  return reach == 0.0f && n * 1.5f < p;
}

// Collects the facts for NearerTargetWins. The candidate must not be null. If either entry lacks
// local data there are no ranges to compare, and the present target stays.
bool GroundAIClass::SwitchWanted(SimTargetEntry* candidate, float maxReach, bool same) const {
  const SimTargetEntry* present = vehicle->CurrentTarget();
  if (present == nullptr || present->LocalData() == nullptr || candidate->LocalData() == nullptr) return false;
  const VortanEntity* unit = vehicle->GetCampaignObject();
  TargetSwitchCase facts;
  facts.present = present->LocalData()->range;
  facts.candidate = candidate->LocalData()->range;
  facts.candidateAtaFrom = candidate->LocalData()->ataFrom;
  facts.maxReach = maxReach;
  facts.same = same;
  facts.battalion = unit != nullptr && unit->IsBattalion();
  facts.missilesInFlight = UnitMissilesInFlight(unit) != 0;
  // If the last launched weapon is not a missile, guided and ended keep the defaults of
  // TargetSwitchCase.
  if (const auto* last = dynamic_cast<const MissileClass*>(LastLaunched())) {
    const SensorClass* seeker = last->Seeker(0);
    facts.guided = seeker != nullptr && seeker->Type() == SimSensor::kRadarHoming;
    facts.ended = FlightEnded(*last);
  }
  return NearerTargetWins(facts);
}

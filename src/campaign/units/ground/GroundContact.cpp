// GroundUnitClass: what a ground unit makes of the enemies around it. AssessContact weighs one
// pair (who sees and may fire on whom, the target's worth, who aims at the unit, close contact)
// and records the sightings; ChooseTarget runs it over the enemy real units near the unit, at most
// once per update; DetectOnMove chooses after a grid step and takes the enemy objectives reached;
// CallForSupport asks for close air support and for the fire of the nearest friendly artillery or
// warship that reaches the enemy.
//
// The scans walk the proximity grids within a radius, never the full unit lists.
#include <cmath>
#include <limits>
#include <vector>

#include "app/ConfigVars.h"
#include "app/NamedCriticalSection.h"
#include "campaign/core/CampaignCore.h"
#include "campaign/core/CampaignTime.h"
#include "campaign/core/MissionRequest.h"
#include "campaign/entities/CampaignLists.h"
#include "campaign/entities/FindGeometry.h"
#include "campaign/entities/FindScan.h"
#include "campaign/files/CampAIInputs.h"
#include "campaign/map/MapGrids.h"
#include "campaign/teams/Team.h"
#include "campaign/teams/TeamRelations.h"
#include "campaign/units/base/UnitCombat.h"
#include "campaign/units/ground/Battalion.h"
#include "campaign/units/ground/GroundRoutes.h"
#include "campaign/units/ground/SiteRadar.h"
#include "campaign/units/ground/TaskForce.h"
#include "platform/Rand.h"
#include "vortlib/classtable/ClassData.h"
#include "vortlib/entities/GameThreads.h"
#include "vu/base/VuLock.h"
#include "vu/base/VuTime.h"
#include "vu/core/VuIterator.h"
#include "vu/core/VuTreeIterator.h"

namespace {

constexpr int kSupportOrders = GroundOrders::support;
constexpr int kAttackRole = 1;
constexpr int kCasRole = 4;
constexpr int kArtilleryRole = 6;
constexpr uint8_t kSpotterSubtype = 5;
constexpr int kAcquireMode = 5, kChangingMode = 7, kHeldMode = 1;
// The starting range of a choice; a candidate at this range or beyond is refused.
constexpr float kNoRange = 9999.0f;
constexpr int kTargetGivenCode = 8;
constexpr uint32_t kDivertFlag = 0x10000;

bool Has(uint32_t flags, uint32_t bit) { return (flags & bit) != 0; }

UnitClass* Unit(CampBaseClass* entity) { return entity != nullptr ? AsUnit(entity) : nullptr; }

struct Best {
  CampBaseClass* entity = nullptr;
  // Starting at 1 refuses negative scores as well as 0.
  int score = 1;
  float range = kNoRange;
  // A candidate must be strictly nearer with at least the same score; 0 never makes a target.
  bool Offer(CampBaseClass* candidate, int s, float r) {
    // With score 5 held at range 10, a 9 at range 12 is refused and a 5 at range 8 is taken. A
    // higher score alone doesn't win, so the outcome depends on the order of the offers.
    if (s == 0 || s < score || r >= range) return false;
    entity = candidate, score = s, range = r;
    return true;
  }
};


// The kinds' own parts of the choice, their target scores and air targets, found once per choice.
struct ContactKind {
  // At most one of the two pointers is set. For any other kind of unit both stay null, each score
  // is 0 and the scan finds it no target.
  BattalionClass* battalion = nullptr;
  TaskForceClass* taskForce = nullptr;
  explicit ContactKind(UnitClass* u)
      : battalion(dynamic_cast<BattalionClass*>(u)), taskForce(battalion ? nullptr : dynamic_cast<TaskForceClass*>(u)) {}
  int Score(CampBaseClass* e, int engagement, float range) const {
    if (battalion != nullptr) return battalion->ScoreTarget(e, engagement, range);
    if (taskForce != nullptr) return taskForce->ScoreTarget(e, engagement, range);
    return 0;
  }
  void SetAirTarget(CampBaseClass* target) const {
    if (battalion != nullptr) battalion->SetAirTarget(target);
    if (taskForce != nullptr) taskForce->SetAirTarget(target);
  }
};

// The real units within `reach` feet of the unit's position: those the proximity grid gives for
// the radius (a box of cells around the circle), or every one of the real units' list. The
// distance is taken before anything else is asked of an entity. Both ways gather the units in
// reach under one hold of the library lock (the walk's steps then take it without waiting) and
// visit them after, in the walk's order; both lists hold campaign entities alone (their filters).
template <class Visit>
void ForEachRealUnitNear(UnitClass* u, GridIndex x, GridIndex y, int radius, double reach, ContactScan scan,
                         Visit visit) {
  std::vector<CampBaseClass*> near;
  {
    const VuScopedLock lock;
    const double ux = u->XPos(), uy = u->YPos();
    const auto offer = [&](VuEntity* entity) {
      const double dx = entity->XPos() - ux, dy = entity->YPos() - uy;
      // Squares are compared, which saves a root per entity. The circle also cuts off the corners
      // of the grid's box, so both scans keep the same units.
      if (dx * dx + dy * dy > reach * reach || entity == u) return;
      near.push_back(static_cast<CampBaseClass*>(entity));
    };
    if (scan == ContactScan::grid) {
      if (RealUnitProxList == nullptr) return;
      VuGridIterator walk(RealUnitProxList, GridToFeet(x), GridToFeet(y), static_cast<float>(radius) * kGridCellFeet);
      for (VuEntity* entity = walk.GetFirst(); entity != nullptr; entity = walk.GetNext()) offer(entity);
    } else {
      if (AllRealList == nullptr) return;
      VuListIterator walk(AllRealList);
      for (VuEntity* entity = walk.GetFirst(); entity != nullptr; entity = walk.GetNext()) offer(entity);
    }
  }
  // The lock is released by now. The visit changes units and may take campCritical, which is thus
  // not taken under the library lock by this walk.
  for (CampBaseClass* camp : near) visit(camp);
}

int AssessContactOf(UnitClass* u, const ContactKind& kind, CampBaseClass* e, ContactFindings& found);

}  // namespace

// Builds the kind for a single pair. ChooseUnitTarget builds it once and calls the inner function
// directly, which spares two casts per candidate.
int AssessUnitContact(UnitClass* u, CampBaseClass* e, ContactFindings& found) {
  if (u == nullptr) return 0;
  return AssessContactOf(u, ContactKind(u), e, found);
}

namespace {

int AssessContactOf(UnitClass* u, const ContactKind& kind, CampBaseClass* e, ContactFindings& found) {
  if (e == nullptr) return 0;
  const bool naval = u->IsTaskForce();
  float range = 0.0f;
  const int f = CheckEngagement(u, e, &range);
  found.range = range;
  // Two sets of flags are kept: f is what this check found, a also includes sightings the teams
  // already have. The score uses a; recording sightings, fire and contact uses f, so an old
  // sighting does not renew itself.
  int a = f;
  const uint8_t team = u->GetTeam();
  if (CanSpotContact(u, e) && e->IsSpottedBy(team)) a |= Engagement::aDetects;
  if (CanSpotContact(e, u) && u->IsSpottedBy(e->GetTeam())) a |= Engagement::bDetects;
  // Either bit is enough to go on. Without both the pair counts for nothing, though the range has
  // already been stored in the findings.
  if (!Has(static_cast<uint32_t>(a), Engagement::aDetects | Engagement::contact)) return 0;
  const int score = kind.Score(e, a, range);
  const CampaignTime now = GetCampaignTime();
  // Only an aggregate unit records what it sees here. A ground unit identifies anything but a
  // flight at once; flights, and whatever a task force sees, must pass the identification check.
  if (Has(static_cast<uint32_t>(f), Engagement::aDetects) && u->IsAggregate() && CanSpotContact(u, e)) {
    const bool identified =
        (!naval && !e->IsFlight()) || CanIdentifyContact(u, e, range, e->GetMovementType());
    e->SetSpotted(team, now, identified);
  }
  if (Has(static_cast<uint32_t>(f), Engagement::aFires) && score != 0) found.canFire = true;
  // The enemy records this unit under the same condition, being aggregate and able to spot it; a
  // flight of the one subtype is excepted and needs neither.
  if (Has(static_cast<uint32_t>(f), Engagement::bDetects) &&
      ((e->IsAggregate() && CanSpotContact(e, u)) || (e->IsFlight() && e->ClassByte(VU_STYPE) == kSpotterSubtype))) {
    u->SetSpotted(e->GetTeam(), now, true);
    found.spotted = true;
  }
  // The attackers and close contact below are gathered for ground units only, so a task force's
  // findings leave them unset.
  if (naval) return score;
  if (Has(static_cast<uint32_t>(f), Engagement::bFires)) {
    // Only enemies aiming at this very unit add their vehicles; these lower its odds in
    // ChooseUnitTarget.
    if (UnitClass* other = Unit(e); other != nullptr && other->GetTargetId() == u->Id()) {
      found.attackers += other->CountVehicles();
    }
  }
  if (Has(static_cast<uint32_t>(f), Engagement::contact)) {
    if (e->IsBattalion()) found.battalionContact = true;
    if (e->IsObjective()) found.objectiveContact = true;
  }
  return score;
}

}  // namespace

int GroundUnitClass::AssessContact(CampBaseClass* e, ContactFindings& found) { return AssessUnitContact(this, e, found); }

int GroundUnitClass::ChooseTarget() { return ChooseUnitTarget(this); }

// The search radius of the choice: the unit's detection range against aircraft, at least the
// ground search distance (cells).
int ContactSearchRadius(UnitClass* u) {
  // A detection range of 12 with a search distance of 20 gives 20; a range of 40 gives 40.
  return std::max(u->GetDetectionRange(MoveAir), static_cast<int>(gCampAIInputs.GroundSearchDistance));
}

int CountContactCandidates(UnitClass* u, ContactScan scan) {
  if (u == nullptr) return 0;
  const int radius = ContactSearchRadius(u);
  GridIndex x = 0, y = 0;
  u->GetLocation(&x, &y);
  int count = 0;
  // Uses the radius and reach of ChooseUnitTarget, but counts before its tests for dead units and
  // rules of engagement.
  ForEachRealUnitNear(u, x, y, radius, GridToFeet(static_cast<GridIndex>(radius)), scan, [&](CampBaseClass*) { ++count; });
  return count;
}

// Returns 1 when a target was chosen, 0 when none was, and -1 for a held target kept or for close
// contact with an enemy battalion. DetectOnMove stops at -1.
int ChooseUnitTarget(UnitClass* u, ContactScan scan) {
  // A second call in the same update answers from the engaged flag alone, so it gives 0 or 1 and
  // not -1.
  if ((u->BaseLocalFlags() & CampLocalFlag::updated) != 0) return u->IsEngaged() ? 1 : 0;
  const bool naval = u->IsTaskForce();
  const ContactKind kind(u);
  const uint8_t team = u->GetTeam();
  // Both flags are cleared before the scan because the code below only sets them again when
  // something is found.
  u->SetEngaged(false);
  u->SetFlag4000(false);
  u->SetUpdated();
  Best ground, air;
  ContactFindings found;
  int answer = 0;

  CampBaseClass* held = nullptr;
  if (Has(u->GetUnitFlags(), UnitFlag::heldTarget) && u->GetTarget() != nullptr) {
    held = u->GetTarget();
    CampBaseClass* e = held;
    // The held target may be something other than a campaign entity. Its campaign object is then
    // assessed in its place, while the target itself remains the one held.
    if (!held->IsCampaignEntity()) e = dynamic_cast<CampBaseClass*>(held->GetCampaignObject());
    if (e != nullptr) {
      ContactFindings mine;
      const int s = AssessContactOf(u, kind, e, mine);
      found.Merge(mine);
      // Entered without Offer, so even a score of 0 stands. A unit from the scan replaces it only
      // when it is nearer and scores at least as much.
      ground.entity = held, ground.score = s, ground.range = mine.range;
      u->SetEngaged(true);
      u->SetFlag4000(mine.canFire);
    }
  }

  const int radius = ContactSearchRadius(u);
  GridIndex x = 0, y = 0;
  u->GetLocation(&x, &y);
  const double reach = GridToFeet(static_cast<GridIndex>(radius));
  ForEachRealUnitNear(u, x, y, radius, reach, scan, [&](CampBaseClass* e) {
    if (e->IsDead() || GetRoE(team, e->GetTeam(), 1) != 1) return;
    ContactFindings mine;
    const int s = AssessContactOf(u, kind, e, mine);
    found.Merge(mine);
    bool chose = false;
    // Ground and air targets are chosen side by side, so a near flight doesn't push out a ground
    // target.
    if (!e->IsFlight()) {
      chose = ground.Offer(e, s, mine.range);
    } else if (air.Offer(e, s, mine.range)) {
      chose = true;
      // For a flight that is not aggregate the nearest of its aircraft becomes the target. Its
      // distance is turned from feet into cells, so the next flight is compared in the same unit.
      // If no component qualifies, the flight itself stays the target.
      if (!e->IsAggregate() && e->GetComponentList() != nullptr) {
        const NamedLockGuard hold(campCritical);
        VuListIterator walk(e->GetComponentList());
        float nearest = std::numeric_limits<float>::max();
        for (VuEntity* c = walk.GetFirst(); c != nullptr; c = walk.GetNext()) {
          const double dx = c->XPos() - u->XPos(), dy = c->YPos() - u->YPos();
          const auto d = static_cast<float>(std::sqrt(dx * dx + dy * dy));
          auto* camp = dynamic_cast<CampBaseClass*>(c);
          if (d < nearest && camp != nullptr) nearest = d, air.entity = camp, air.range = d / kFeetPerCell;
        }
      }
      // A chosen air target switches on the radar of a unit that has radar vehicles and isn't
      // emitting yet.
      if (!u->IsEmitting() && RadarSlotVehicles(*u) > 0) {
        u->SetEmitting(true);
        // The mode is not set directly: the acquire mode is left pending behind the changing mode,
        // and both times start now. A radar in the held mode, or already at acquire or above,
        // keeps its mode.
        if (u->GetRadarMode() < kAcquireMode && u->GetRadarMode() != kHeldMode) {
          u->SetPendingRadarMode(kAcquireMode);
          u->SetRadarMode(kChangingMode);
          u->SetRadarContactTime(vuxGameTime.load());
          u->SetRadarModeTimer(vuxGameTime.load());
        }
      }
    }
    if (chose) {
      u->SetEngaged(true);
      // Overwritten at each choice, so after the scan the flag speaks for the candidate chosen
      // last, ground or air.
      u->SetFlag4000(mine.canFire);
    }
  });

  // A task force counts no attackers: its odds are its ships.
  u->SetOdds(static_cast<int16_t>(naval ? u->CountVehicles() : u->CountVehicles() * 10 / (found.attackers + 10)));
  // A score of 1 or less, as a held target may have, does not alert the parent; a top-level unit
  // is left out.
  if (!Has(u->GetUnitFlags(), UnitFlag::topLevel) && ground.score > 1 && ground.entity != nullptr) {
    AlertParentUnit(u, ground.entity);
  }
  if (air.entity != nullptr) {
    kind.SetAirTarget(air.entity);
    answer = 1;
  } else if (kind.battalion != nullptr && !u->IsAggregate() && kind.battalion->GetAirTargetId() != vuNullId) {
    kind.battalion->SetAirTarget(nullptr);
  }
  const UnitClass* heldUnit = Unit(held);
  // A held target that is a unit must itself still be engaged; one that isn't a unit passes
  // without this. It then goes before any nearer ground target from the scan, but only for task
  // forces and units on support orders.
  if (held != nullptr && (heldUnit == nullptr || heldUnit->IsEngaged()) &&
      (naval || u->GetUnitOrders() == kSupportOrders)) {
    u->SetTarget(held);
    u->SetFlag100000Quiet(true);
    u->SetEngaged(true);
    u->SetFlag4000(true);
    return -1;
  }
  if (ground.entity != nullptr) {
    u->SetTarget(ground.entity);
    u->SetFlag100000Quiet(false);
    answer = 1;
  } else if (!naval && !u->IsAggregate() && u->GetTargetId() != vuNullId) {
    u->SetTarget(nullptr);
    u->SetFlag100000Quiet(false);
  }
  // Contact with an enemy battalion overrides the answer, even when a target was chosen and set
  // above.
  return !naval && found.battalionContact ? -1 : answer;
}

int GroundUnitClass::DetectOnMove() {
  const int r = ChooseTarget();
  if (r < 0) return -1;
  const CampaignTime now = GetCampaignTime();
  const TeamClass* team = GetTeamObject(GetTeam());
  // With a target found, an attack unit does not go on before its team's ground action starts.
  if (r != 0 && GetUnitRole() == kAttackRole && team != nullptr && now < team->Data().groundAction.start) return -1;
  GridIndex x = 0, y = 0;
  GetLocation(&x, &y);
  // On friendly ground the search for objectives is left out at move counts 0, 3, 6 and so on, and
  // the answer is then 0 whatever the choice gave.
  if (GetMoved() % 3 == 0 && IsCellFriendly(x, y, GetTeam())) return 0;
  find_scan::ForEachNear(ObjProxList, x, y, static_cast<int>(gCampAIInputs.GroundSearchDistance), [&](CampBaseClass* o) {
    if (!o->IsObjective() || GetRelations(o->GetTeam(), GetTeam()) <= 1) return;
    ContactFindings mine;
    AssessContact(o, mine);
    // Being near is not enough: the assessment must report contact. An objective already marked as
    // being captured is passed over, so it isn't taken twice.
    if (!mine.objectiveContact || (o->BaseLocalFlags() & CampLocalFlag::capturing) != 0) return;
    o->Capture(GetOwner(), this);
    if (!Has(GetUnitFlags(), UnitFlag::topLevel)) {
      // Asks the parent to re-plan. A brigade that isn't a support one then shares out its orders
      // again on its next move, and ShareOutOrders clears the flag.
      if (UnitClass* parent = GetUnitParent(); parent != nullptr) parent->SetFlag8(true);
    }
  });
  return r;
}

// Searches around the enemy, not around the requester. Besides choosing a helper it may file an
// air support request on the way, so calling it is not without effect.
SupportChoice ChooseSupport(UnitClass* requester, CampBaseClass* enemy) {
  SupportChoice choice;
  if (requester == nullptr || enemy == nullptr) return choice;
  const uint8_t team = requester->GetTeam();
  const int mt = enemy->GetMovementType();
  GridIndex ex = 0, ey = 0;
  enemy->GetLocation(&ex, &ey);
  bool casAsked = false;
  UnitClass* land = nullptr;
  UnitClass* sea = nullptr;
  int landScore = 9999, seaScore = 9999;
  const uint32_t enemyFlags = enemy->GetUnitFlags();
  find_scan::ForEachNear(RealUnitProxList, ex, ey, static_cast<int>(gCampAIInputs.AirSearchDistance),
                         [&](CampBaseClass* entity) {
    UnitClass* u = Unit(entity);
    if (u == nullptr || u == requester || u->IsDead()) return;
    const uint8_t domain = u->ClassByte(VU_DOMAIN);
    const int relation = GetRelations(u->GetTeam(), team);
    // The first idle flight of the requester's own team with the right role is enough to file the
    // request, once per call. The flight isn't given the enemy here; the request names the enemy
    // as its target.
    if (!casAsked && domain == UnitDomain::air && u->GetTeam() == team && u->GetUnitRole() == kCasRole &&
        u->GetUnitPriority() == 0) {
      MissionRequestClass request;
      request.mission = MissionType::cas;
      request.team = team;
      request.enemyTeam = enemy->GetTeam();
      request.target = enemy->Id();
      request.timeOnTarget = static_cast<uint32_t>(GetCampaignTime());
      request.gridX = ex;
      request.gridY = ey;
      request.flags = kDivertFlag;
      // Gives 0, 20 or 40: an enemy that is engaged and can fire gets the full 40.
      request.priority = static_cast<int16_t>((Has(enemyFlags, UnitFlag::engaged) ? 20 : 0) +
                                              (Has(enemyFlags, UnitFlag::canFire) ? 20 : 0));
      request.context = 0;
      request.roeRole = 1;
      request.RequestMission();
      casAsked = true;
      return;
    }
    GridIndex ux = 0, uy = 0;
    u->GetLocation(&ux, &uy);
    const int d = static_cast<int>(std::lround(GridDistance(ux, uy, ex, ey)));
    if (domain == UnitDomain::land && u->GetUnitNormalRole() == kArtilleryRole && relation < 2) {
      if (u->EstimateHitChance(mt, d) == 0) return;
      // The lowest score wins. An idle battery 30 away from the same division and brigade scores
      // 30 - 20 - 20 = -10 and beats an idle stranger at 5; being engaged costs it 50.
      int score = d;
      // Units without a division or a brigade share neither.
      if (u->GetUnitDivision() != 0 && u->GetUnitDivision() == requester->GetUnitDivision()) score -= 20;
      if (u->GetUnitParentId() != vuNullId && u->GetUnitParentId() == requester->GetUnitParentId()) score -= 20;
      if (u->IsEngaged()) score += 50;
      if (score < landScore) land = u, landScore = score;
    } else if (land == nullptr && domain == UnitDomain::sea && relation < 2) {
      if (u->EstimateHitChance(mt, d) == 0) return;
      const int score = d + (u->IsEngaged() ? 50 : 0);
      if (score < seaScore) sea = u, seaScore = score;
    }
  });
  choice.helper = land != nullptr ? land : sea;
  choice.casAsked = casAsked;
  return choice;
}

int CallForSupport(UnitClass* requester, CampBaseClass* enemy) {
  const SupportChoice choice = ChooseSupport(requester, enemy);
  if (choice.helper != nullptr) choice.helper->SendUnitMessage(enemy->Id(), kTargetGivenCode, 0, 0, 0);
  // Answers 1 when either kind of help was asked for, so an air support request without a helper
  // counts too.
  return choice.helper != nullptr || choice.casAsked ? 1 : 0;
}

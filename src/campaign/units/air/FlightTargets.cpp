// What a flight makes of the units around it: the score of a target by its mission, the weighing
// of one candidate with the teams' spotting it causes, the full target search with the AWACS
// calls and warnings, and the enemy emitters along its route.
#include <cmath>

#include "app/ConfigVars.h"
#include "campaign/core/CampaignCore.h"
#include "campaign/entities/CampaignLists.h"
#include "campaign/entities/Find.h"
#include "campaign/entities/FindGeometry.h"
#include "campaign/entities/FindScan.h"
#include "campaign/files/CampAIInputs.h"
#include "campaign/map/MapGrids.h"
#include "campaign/map/TheaterCells.h"
#include "campaign/map/WayPoint.h"
#include "campaign/teams/Team.h"
#include "campaign/units/air/Flight.h"
#include "campaign/units/base/ContactSpotting.h"
#include "campaign/units/base/UnitCombat.h"
#include "platform/Rand.h"
#include "vortlib/classtable/ClassData.h"
#include "vortlib/entities/GameTypes.h"
#include "vortlib/entities/LocalSession.h"
#include "vortlib/entities/VortanFilters.h"
#include "vortlib/entities/VortanLists.h"
#include "vortlib/entities/VortanSessionEntity.h"
#include "vortlib/messages/controllers/ControllerHooks.h"
#include "vortlib/messages/base/MessageTargets.h"
#include "vortlib/messages/base/RadioCalls.h"
#include "vortlib/messages/base/RadioMessages.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuIterator.h"
#include "vu/core/VuLinkedList.h"
#include "vu/core/VuSessionEntity.h"
#include "vu/base/VuTime.h"

namespace {

constexpr uint32_t kTargetPoint = 0x1, kNoHandOffPoint = 0x2;
constexpr uint8_t kStatusDiverted = 0x02, kStatusHandOff = 0x08;
constexpr float kNoDistance = 9999.0f;
constexpr int kSeadRole = 7, kGroundRoles[] = {4, 15};
constexpr int kBarcapReach = 0, kEscortReach = 1;
// Indexed by kBarcapReach and kEscortReach, in the same cells as the distances ScoreTarget
// compares with them.
constexpr float kReach[] = {55.56742f, 46.306183f};
constexpr int kSeadEscortCells = 18;
constexpr int kFacCells = 50, kFacSearchCells = 40;
constexpr double kPlayerApartSquared = 923008512.0;  // 30381 feet from its own flight
constexpr int kEmitterReachCells = 40, kRouteSampleCells = 10;
constexpr uint32_t kDetectingObjective = 0x400000;
constexpr float kComeToBlowsCells = 1.1f;
constexpr int kFirstRouteCall = 3;

namespace Mission {
enum : int {
  barcap = 1, barcap2 = 2, havcap = 3, tarcap = 4, sweep = 7, intercept = 9, escort = 10, seadStrike = 11,
  seadEscort = 12, firstQuiet = 11, lastQuiet = 25, fac = 19, onCallCas = 20, prePlanCas = 21, cas = 22,
  lastGround = 25, awacs = 26, jstar = 27, ecm = 31, asw = 35, aship = 36
};
}

namespace Call {
enum : int { airDefense = 16, awacsContact = 33, awacsBogey = 57, engaging = 62 };
}

bool Has(uint32_t flags, uint32_t bit) { return (flags & bit) != 0; }
// Halves go away from zero: 4.5 becomes 5 and -4.5 becomes -5.
int Round(float x) { return static_cast<int>(std::lround(x)); }

UnitClass* Unit(CampBaseClass* entity) { return entity != nullptr ? AsUnit(entity) : nullptr; }

bool IsTargetPoint(const WayPointClass* w) { return w != nullptr && Has(w->GetWPFlags(), kTargetPoint); }

float CellsBetween(const VuEntity* a, const VuEntity* b) {
  return DistanceXY(a->XPos(), a->YPos(), b->XPos(), b->YPos()) / kFeetPerCell;
}

void SendCall(FlightClass* flight, int number, const CampBaseClass* about, int altitude, int vehicle) {
  VuTargetEntity* to = LocalGameTarget();
  if (to == nullptr) return;
  RadioChatterMsg* call = CreateFlightRadioCall(flight, number, to);
  if (call == nullptr) return;
  GridIndex x = 0, y = 0;
  about->GetLocation(&x, &y);
  // The optional words shift the later ones. With a vehicle, words 4 to 7 hold vehicle, x, y and
  // altitude; without one, x, y and altitude take words 4 to 6. A negative vehicle or altitude
  // means it is left out.
  int word = 4;
  if (vehicle >= 0) call->words[word++] = static_cast<int16_t>(vehicle);
  call->words[word++] = x;
  call->words[word++] = y;
  if (altitude >= 0) call->words[word] = static_cast<int16_t>(altitude);
  SendRadioChatter(call);
}

// Z grows downwards, so an entity at Z -20000 is at an altitude of 20000.
int AltitudeOf(const CampBaseClass* entity) { return static_cast<int>(-entity->ZPos()); }

// The target of the current waypoint, or of the next one when it lies within the flight's reach
// for that target.
WayPointClass* RouteTargetPoint(const FlightClass& flight) {
  WayPointClass* current = flight.GetCurrentUnitWP();
  // The current point is returned without a look at its target or the distance, so a caller has to
  // allow for a point whose target is null.
  if (IsTargetPoint(current)) return current;
  WayPointClass* next = current != nullptr ? current->GetNextWP() : nullptr;
  if (!IsTargetPoint(next) || next->GetWPTarget() == nullptr) return nullptr;
  GridIndex x = 0, y = 0, wx = 0, wy = 0;
  flight.GetLocation(&x, &y);
  next->GetWPLocation(&wx, &wy);
  const int reach = flight.GetWeaponRange(next->GetWPTarget()->GetMovementType());
  return GridDistance(x, y, wx, wy) < static_cast<float>(reach) ? next : nullptr;
}

// The best candidate of a search: at least the best score, strictly nearer.
struct BestTarget {
  VuEntity* entity = nullptr;
  int score = 1;
  float distance = kNoDistance;
  bool Offer(VuEntity* candidate, int s, float d) {
    // Both tests must pass, so a higher score does not make up for distance. With a best of 4 at
    // 10 cells, a 9 at 12 cells is refused, a 3 at 5 cells is refused, and a 4 at 8 cells takes
    // over. The starting score of 1 keeps out zero and negative scores. The result therefore
    // depends on the order of the offers.
    if (s == 0 || s < score || d >= distance) return false;
    entity = candidate;
    score = s;
    distance = d;
    return true;
  }
};

}  // namespace

// Scores.

int FlightClass::ScoreTarget(CampBaseClass* target, int engagement, float distance) {
  // The score adds up what this flight can do to the target and what the target can do to it, in
  // integer steps. A return of 0 means the target is not a candidate, even where points were
  // already gathered.
  const int mission = GetUnitMission();
  if (target == nullptr || mission == 0) return 0;
  UnitClass* x = Unit(target);
  const bool targetFlight = x != nullptr && x->IsFlight();
  if (targetFlight && !Has(x->GetUnitFlags(), UnitFlag::moving)) return 0;
  const int mt = GetMovementType(), xt = target->GetMovementType();
  // The threat factor runs from 1 to 3: one more if the target detects this flight and one more if
  // it can fire on it. It multiplies the terms built on the target's own hit chance.
  const int k = 1 + (Has(engagement, Engagement::bDetects) ? 1 : 0) + (Has(engagement, Engagement::bFires) ? 1 : 0);
  // The chance at half the present distance stands for a fight after closing in: 9 cells are
  // judged at 5.
  const int half = Round(distance / 2.0f);
  auto mine = [&](int r) { return EstimateHitChance(xt, r); };
  auto theirs = [&](int t) { return target->EstimateHitChance(t, 0); };
  const VU_ID missionTarget = GetMissionTargetId();
  const bool isMissionTarget = target->Id() == missionTarget;
  const bool air = target->GetDomain() == UnitDomain::air;

  int s = 0;
  const WayPointClass* current = GetCurrentUnitWP();
  // The target of the current waypoint gets a head start. A hit chance of 60 gives 60 / 10 + 2 = 8
  // points, and even a chance of 0 leaves 2.
  if (IsTargetPoint(current) && current->GetWPTargetID() == target->Id()) s = mine(half) / 10 + 2;
  // An assignment weighs twice as much as the route: a chance of 60 gives 60 / 5 + 2 = 14, on top
  // of the points above. Elements of an assigned parent count as the assigned target too.
  if (const VU_ID assigned = GetAssignedTargetId();
      assigned != vuNullId && (target->Id() == assigned || (x != nullptr && x->GetUnitParentId() == assigned))) {
    s += mine(half) / 5 + 2;
  }
  // What is not a unit, such as an objective, can score by route or assignment alone; the mission
  // rules below read unit data.
  if (x == nullptr) return s;
  const bool aimsAtUs = x->GetTargetId() == Id();
  if (aimsAtUs) {
    s += theirs(mt) / 10 * k;
  } else if (targetFlight && target->GetTeam() != GetTeam() && !target->IsSpottedBy(GetTeam()) &&
             ((mission >= Mission::firstQuiet && mission <= Mission::lastQuiet) || mission == 30 || mission == 34)) {
    return 0;
  }
  const bool diverted = Has(GetStatusBits(), kStatusDiverted);
  // The mission target rule: only a diverted flight looks past its mission's target.
  auto missionTargetRule = [&] { return isMissionTarget || diverted; };
  // The points are added before the rule is asked, but a false answer discards the whole score at
  // the keep test.
  const auto ground = [&] { s += mine(0) / 10; return missionTargetRule(); };
  bool keep = true;
  switch (mission) {
    case Mission::barcap: case Mission::barcap2: case Mission::tarcap: {
      // Only air targets are held to this reach; others stay candidates on the points they have
      // from elsewhere.
      if (air && distance >= kReach[kBarcapReach]) return 0;
      const int role = x->GetUnitRole();
      if (targetFlight && (role == 3 || role == 4 || role == 5)) s += theirs(MoveNone) / 10 * k;
      if (isMissionTarget) s += mine(0) / 10;
      if (air) s += mine(0) / 10;
      break;
    }
    case Mission::sweep: case Mission::intercept:
      if (air) s += mine(0) / 10;
      break;
    case Mission::havcap: case Mission::escort:
      if (distance >= kReach[kEscortReach]) return 0;
      // The two settings differ in more than scale. The first adds the target's own chance, so 52
      // gives 2 points; the second refuses a target this flight has less than 20 percent chance
      // against, whatever points it had.
      if (g_bRP5DataCompatiblity) {
        s += theirs(mt) / 26;
      } else {
        const int chance = mine(0);
        if (chance < 20) return 0;
        if (air) s += chance / 20;
      }
      if (missionTarget != vuNullId && x->GetTargetId() == missionTarget) s += theirs(mt) / 10 * k;
      break;
    // Escorts first count a non-flight unit that aims at the flight's mission target, then go on
    // with the strike rule below.
    case Mission::seadEscort:
      if (!targetFlight && missionTarget != vuNullId && x->GetTargetId() == missionTarget) s += theirs(mt) / 10 * k;
      [[fallthrough]];
    case Mission::seadStrike:
      // Land units of this class type earn points for the hit chance; everything else must pass
      // the mission target rule and gets no points here.
      keep = target->GetDomain() == UnitDomain::land && target->GetClassType() == 1 ? ground() : missionTargetRule();
      break;
    case 23: case 24: case 25:
      keep = ground();
      break;
    case Mission::onCallCas: case Mission::prePlanCas: case Mission::cas: {
      if (!x->IsBattalion()) return 0;
      s += mine(0) / 10 + theirs(MoveNone) / 10 * k;
      if (x->IsEngaged()) s += 2;
      if (isMissionTarget) s += mine(0) / 10;
      if (mission != Mission::onCallCas) {
        // An on-call flight is bound to its mission target or the hand-off bit while undiverted,
        // without a waypoint or at its target point. A diverted flight on the way to another kind
        // of waypoint keeps the battalion's score as it is.
        keep = missionTargetRule();
      } else if (!diverted || current == nullptr || IsTargetPoint(current)) {
        keep = isMissionTarget || Has(GetStatusBits(), kStatusHandOff);
      }
      break;
    }
    case Mission::asw: case Mission::aship:
      if (target->GetDomain() == UnitDomain::sea) s += mine(0) / 10;
      if (isMissionTarget) s += mine(0) / 10;
      break;
    default:
      break;
  }
  // This stands before the closeness bonus, so a target the mission refuses stays refused however
  // near it is.
  if (!keep) return 0;
  const float ignore = gCampAIInputs.MinimumIgnoreRange;
  // Close targets gain by nearness. With an ignore range of 10, a distance of 6, chances of 50 for
  // this flight and 40 for the target, a factor of 2 and 3 points so far, the score is 10 + 3 + 8
  // * 2 + 4 * 5 = 49.
  if (distance < ignore) s = mine(half) / 5 + s + theirs(mt) / 5 * k + Round(ignore - distance) * 5;
  if (targetFlight) {
    // The division starts above 3, so it cannot turn a candidate into a 0: 20 becomes 5, 4 becomes
    // 1, and 3 stays 3.
    if (x->IsHelicopter() && s > 3) s /= 4;
    if (s != 0 && x->GetUnitMission() == Mission::fac) s = 1;
  }
  return s;
}

// For callers that want the score alone. The spotting and intercept requests of the full version
// still happen, so this is not a mere query.
int FlightClass::ScoreEngagement(CampBaseClass* candidate) {
  float distance = 0.0f;
  bool engaged = false, newly = false;
  int sum = 0;
  return ScoreEngagement(candidate, &distance, &engaged, &newly, &sum);
}

// The outputs engaged and newly are set to true here but not reset, and sum is added to, so the
// caller has to initialise all three.
int FlightClass::ScoreEngagement(CampBaseClass* x, float* distance, bool* engaged, bool* newly, int* sum) {
  if (x == nullptr) return 0;
  const int f = CheckEngagement(this, x, distance);
  const uint8_t team = GetTeam(), theirTeam = x->GetTeam();
  // Two sets of flags are kept. The set a also counts sightings already on record and feeds the
  // score; f holds what this check found and decides the new spotting, so an old sighting does not
  // renew itself.
  int a = f;
  const bool weSpot = CanSpotContact(this, x), theySpot = CanSpotContact(x, this);
  if (weSpot && x->IsSpottedBy(team)) a |= Engagement::aDetects;
  if (theySpot && IsSpottedBy(theirTeam)) a |= Engagement::bDetects;
  if (!Has(a, Engagement::aDetects | Engagement::contact)) return 0;
  const int mission = GetUnitMission();
  int score = 0;
  // For missions 11 to 31 an enemy flight that is beyond the ignore range or not yet spotted
  // scores 0, but the spotting below goes on. The score is taken before SetSpotted, so a first
  // sighting in this call still counts as unspotted here.
  if (!(x->IsFlight() && mission >= Mission::firstQuiet && mission <= Mission::ecm &&
        (*distance > gCampAIInputs.MinimumIgnoreRange || !x->IsSpottedBy(team)))) {
    score = ScoreTarget(x, a, *distance);
  }
  const CampaignTime now = CurrentCampaign().CurrentTime.load();
  if (Has(f, Engagement::aDetects) && ((IsAggregate() && weSpot) || ClassByte(VU_STYPE) == 5)) {
    // The question has to come before SetSpotted, which would make the contact look known.
    if (!x->IsSpottedBy(team)) *newly = true;
    x->SetSpotted(team, now, CanIdentifyContact(this, x, *distance, x->GetMovementType()));
  }
  if (Has(f, Engagement::aFires) && score != 0) *engaged = true;
  if (Has(f, Engagement::bDetects) && ((x->IsAggregate() && theySpot) || (x->IsFlight() && x->ClassByte(VU_STYPE) == 5))) {
    // The other team asks for an intercept on its first sighting alone; asking after SetSpotted
    // would lose that moment.
    if (!IsSpottedBy(theirTeam)) controllerhooks::RequestIntercept(theirTeam, this);
    SetSpotted(theirTeam, now, CanIdentifyContact(x, this, *distance, GetMovementType()));
  }
  // Units aiming at this flight add to the enemy strength even when their score is 0, since Result
  // divides by this sum to get the odds.
  if (UnitClass* unit = Unit(x); unit != nullptr && unit->GetTargetId() == Id()) *sum += GetUnitAttackRating(unit, MoveAir);
  return score;
}

// Weighs a single aircraft through the campaign unit it belongs to: distance and engagement are
// measured to the aircraft itself, while score, team and spotting come from the unit. An aircraft
// without such a unit scores 0.
int FlightClass::EvaluateSimTarget(VortanEntity* aircraft, float* distance, bool* engaged, bool* newly) {
  auto* c = aircraft != nullptr ? dynamic_cast<CampBaseClass*>(aircraft->GetCampaignObject()) : nullptr;
  if (c == nullptr) return 0;
  const int f = CheckEngagement(this, aircraft, distance);
  const uint8_t team = GetTeam(), theirTeam = c->GetTeam();
  int a = f;
  const bool weSpot = CanSpotContact(this, c), theySpot = CanSpotContact(c, this);
  if (weSpot && c->IsSpottedBy(team)) a |= Engagement::aDetects;
  if (theySpot && IsSpottedBy(theirTeam)) a |= Engagement::bDetects;
  if (!Has(a, Engagement::aDetects | Engagement::contact)) return 0;
  (void)newly;
  const int mission = GetUnitMission();
  int score = 0;
  // Unlike ScoreEngagement, no check for a flight is made, so the rule holds for whatever unit the
  // aircraft belongs to.
  if (!(mission >= Mission::firstQuiet && mission <= Mission::ecm &&
        (*distance > gCampAIInputs.MinimumIgnoreRange || !c->IsSpottedBy(team)))) {
    score = ScoreTarget(c, a, *distance);
  }
  if (Has(f, Engagement::aFires) && score != 0) *engaged = true;
  if (Has(f, Engagement::bDetects) && ((c->IsAggregate() && theySpot) || c->ClassByte(VU_STYPE) == 5)) {
    if (!IsSpottedBy(theirTeam)) controllerhooks::RequestIntercept(theirTeam, this);
    SetSpotted(theirTeam, CurrentCampaign().CurrentTime.load(),
               CanIdentifyContact(this, c, *distance, aircraft->GetMovementType()));
  }
  return score;
}

// The search.

namespace {

// The flight the entity is, if it is one; every flight says so, so only those see a type search.
FlightClass* AsFlightEntity(VuEntity* e) {
  CampBaseClass* camp = AsCampBase(e);
  return camp != nullptr && camp->IsFlight() ? dynamic_cast<FlightClass*>(camp) : nullptr;
}

// The game entity the entity is, if it is one: campaign entities, the usual targets, are told by
// their own answer; only the others see a type search.
VortanEntity* AsVortanEntity(VuEntity* e) {
  CampBaseClass* camp = AsCampBase(e);
  return camp != nullptr ? camp : dynamic_cast<VortanEntity*>(e);
}
const VortanEntity* AsVortanEntity(const VuEntity* e) {
  const CampBaseClass* camp = AsCampBase(e);
  return camp != nullptr ? camp : dynamic_cast<const VortanEntity*>(e);
}

bool Alive(const VuEntity* e) {
  const VortanEntity* v = AsVortanEntity(e);
  // Not being dead is not enough: the entity must also still be active in the database.
  return v != nullptr && !v->IsDead() && e->VuState() == VU_MEM_ACTIVE;
}

bool HasRadarVehicles(const UnitClass& unit) {
  const UnitClassData* data = unit.GetUnitClassData();
  // The slot may be marked as having no radar, and that mark must not be used as a slot number;
  // hence the order of the tests. A unit whose radar vehicles are all lost counts as having none.
  return data != nullptr && data->RadarVehicle != UnitClassData::kNoRadarSlot && unit.GetNumVehicles(data->RadarVehicle) > 0;
}

int ThreatLevelAt(const FlightClass& flight) {
  const std::vector<uint8_t>& grid = CurrentCampaign().ThreatGrid2;
  GridIndex x = 0, y = 0;
  flight.GetLocation(&x, &y);
  const int wide = GridWidth() / kOwnerBlock;
  // A position off the grid, or a grid not yet filled, reads as no threat. The x test also stops a
  // column past the edge from landing in the next row.
  if (grid.empty() || x < 0 || y < 0 || wide <= 0 || x / kOwnerBlock >= wide) return 0;
  const size_t block = static_cast<size_t>((y / kOwnerBlock) * wide + x / kOwnerBlock);
  if (block >= grid.size()) return 0;
  // Each byte packs four levels of two bits: the upper half for the local grid team, the lower for
  // others, and in each half the higher pair for air movement. From 0xB4 an aircraft of the local
  // team reads 2, one of another team 1.
  const int shift = (flight.GetTeam() == LocalGridTeam() ? 4 : 0) + (flight.GetMovementType() == MoveAir ? 2 : 0);
  return (grid[block] >> shift) & 3;
}

bool InCampaignGame() {
  const int type = LocalGameType();
  return type == GameType::tacticalEngagement || type == GameType::campaign;
}

bool AwacsOfTeamFlies(int team) {
  if (AllAirList == nullptr) return false;
  VuListIterator walk(AllAirList);
  for (VuEntity* e = walk.GetFirst(); e != nullptr; e = walk.GetNext()) {
    const auto* f = dynamic_cast<const FlightClass*>(e);
    if (f != nullptr && !f->IsDead() && f->GetTeam() == team && f->GetUnitMission() == FlightMission::awacs) return true;
  }
  return false;
}

// One search of a flight, step by step: the best so far, the strength sum, the nearest air
// contact and the old target.
class TargetSearch {
 public:
  // The old target is looked up now because Result replaces it. The rules of engagement and the
  // time are read once, so all steps of a search judge by the same values.
  explicit TargetSearch(FlightClass& f)
      : flight_(f), mission_(f.GetUnitMission()), humanLed_(f.IsHumanLed()), now_(CurrentCampaign().CurrentTime.load()) {
    for (int i = 0; i < kNumTeams; ++i) {
      roe1_[i] = GetRoE(f.GetTeam(), i, 1);
      roe5_[i] = GetRoE(f.GetTeam(), i, 5);
    }
    f.GetLocation(&x_, &y_);
    old_ = vuDatabase != nullptr ? vuDatabase->Find(f.GetTargetId()) : nullptr;
  }

  void AirDefenses();
  void AirContacts();
  void AwacsWarning();
  void RouteTarget();
  void Players();
  void GroundUnits();
  void BeingSeen();
  void AssignedTarget();
  void FacHandOff();
  void OldTarget();
  // The outcome: the target, the odds, the calls and a new tactic; 1 with a target.
  int Result(bool wasEngaged);

 private:
  // The team bound is tested first, as the number indexes the array.
  bool Attackable(const VortanEntity* e) const { return e->GetTeam() < kNumTeams && roe1_[e->GetTeam()] == 1; }
  bool Fightable(const VortanEntity* e) const { return e->GetTeam() < kNumTeams && roe5_[e->GetTeam()] == 1; }
  // Weighs a campaign candidate; true when it became the best. *engagedOut its engaged output.
  bool Evaluate(CampBaseClass* e, int bonus = 0, bool* engagedOut = nullptr) {
    float d = 0.0f;
    bool engaged = false, newly = false;
    // The unit's strength goes into sum_ here, whether or not the unit then becomes the best.
    int s = flight_.ScoreEngagement(e, &d, &engaged, &newly, &sum_);
    if (engagedOut != nullptr) *engagedOut = engaged;
    // The assigned target's bonus makes even a score of 0 a candidate.
    s += bonus;
    return Take(e, s, d, engaged);
  }
  bool EvaluateSim(VortanEntity* aircraft) {
    float d = 0.0f;
    bool engaged = false, newly = false;
    const int s = flight_.EvaluateSimTarget(aircraft, &d, &engaged, &newly);
    return Take(aircraft, s, d, engaged);
  }
  // The best takes the candidate and the flight engages; flag 0x4000 says it can fire on it.
  bool Take(VuEntity* e, int s, float d, bool engaged) {
    if (!best_.Offer(e, s, d)) return false;
    flight_.SetEngaged(true);
    // Rewritten with each new best, so the flag describes the present best target and not an
    // earlier one that could be fired on.
    flight_.SetFlag4000(engaged);
    return true;
  }

  FlightClass& flight_;
  const int mission_;
  const bool humanLed_;
  const CampaignTime now_;
  GridIndex x_ = 0, y_ = 0;
  VuEntity* old_ = nullptr;
  BestTarget best_;
  int sum_ = 0;
  VuEntity* nearest_ = nullptr;
  float nearestDistance_ = kNoDistance;
  int roe1_[kNumTeams] = {};
  int roe5_[kNumTeams] = {};
};

// The emitting air defences in reach, for SEAD flights over a threat.
void TargetSearch::AirDefenses() {
  if (flight_.GetUnitRole() != kSeadRole || ThreatLevelAt(flight_) == 0 || AirDefenseList == nullptr) return;
  VuHashIterator walk(AirDefenseList);
  for (VuEntity* e = walk.GetFirst(); e != nullptr; e = walk.GetNext()) {
    UnitClass* site = AsUnit(e);
    if (site == nullptr || site->IsDead()) continue;
    const bool radar = HasRadarVehicles(*site);
    // An old target without a working radar is forgotten here, so OldTarget does not bring it back
    // at the end of the search.
    if (!radar && old_ == site) old_ = nullptr;
    if (!Attackable(site) || !site->IsEmitting()) continue;
    // A radar site counts within weapon range; one without radar counts within 18 cells for a SEAD
    // escort. For other missions the reach of -1 rules it out, since no distance is below 0.
    const float reach = radar ? static_cast<float>(flight_.GetWeaponRange(site->GetMovementType()))
                              : (mission_ == Mission::seadEscort ? static_cast<float>(kSeadEscortCells) : -1.0f);
    if (CellsBetween(&flight_, site) > reach) continue;
    bool engaged = false;
    Evaluate(site, 0, &engaged);
    // The call follows the ability to fire with a nonzero score, not the choice as best, so
    // several sites in one search can each bring a call.
    if (engaged && !humanLed_) SendCall(&flight_, Call::airDefense, site, -1, site->GetSlotVehicleType(0));
  }
}

// The flying enemy flights within the detection range; an AWACS calls out each it engages.
void TargetSearch::AirContacts() {
  int radius = flight_.GetDetectionRange(MoveAir);
  // An AWACS searches its full detection range; the other missions are cut to the configured
  // distance.
  if (mission_ != Mission::awacs) radius = std::min(radius, static_cast<int>(gCampAIInputs.AirSearchDistance));
  find_scan::ForEachNear(RealUnitProxList, x_, y_, radius, [&](CampBaseClass* e) {
    FlightClass* other = AsFlightEntity(e);
    if (other == nullptr || other == &flight_ || other->IsDead() || !Fightable(other) ||
        !Has(other->GetUnitFlags(), UnitFlag::moving)) {
      return;
    }
    const float d = CellsBetween(&flight_, other);
    if (d > static_cast<float>(radius)) return;
    // Recorded before the scoring, so a contact this flight would not attack can still be the
    // subject of the warning in AwacsWarning.
    if (d < nearestDistance_) nearest_ = other, nearestDistance_ = d;
    bool engaged = false;
    Evaluate(other, 0, &engaged);
    if (engaged && mission_ == Mission::awacs && InCampaignGame()) {
      // From the third waypoint on the contact is called with its altitude; before that a
      // different call gives the position alone.
      if (other->GetCurrentWaypointNum() >= kFirstRouteCall) {
        SendCall(&flight_, Call::awacsContact, other, AltitudeOf(other), -1);
      } else {
        SendCall(&flight_, Call::awacsBogey, other, -1, -1);
      }
    }
  });
}

// The warning of a new contact to the flight's team, once an interval.
void TargetSearch::AwacsWarning() {
  if (!InCampaignGame()) return;
  const VU_TIME clock = vuxGameTime.load();
  // The clock counts milliseconds and the interval seconds. With an interval of 30 and a last
  // warning at 100000, nothing happens up to 130000 and the next pass starts at 130001.
  if (static_cast<VU_TIME>(g_nAwackWarningInterval) * 1000 + flight_.GetLastAwacsWarning() >= clock) return;
  CampBaseClass* contact = AsCampBase(nearest_);
  // A flight chosen as best goes before the nearest contact. This step runs right after
  // AirContacts, so targets found by the later steps do not affect the warning.
  if (FlightClass* bestFlight = AsFlightEntity(best_.entity); bestFlight != nullptr) contact = bestFlight;
  VU_ID warned = flight_.GetLastWarnedContact();
  if (contact != nullptr && contact->Id() != warned) {
    // The contact is remembered even if the conditions below hold back the call, so it is not
    // announced later unless another contact comes between.
    warned = contact->Id();
    if (flight_.CountVehicles() > 0 &&
        (!g_bAWACSRequired || flight_.FindFlightController() != nullptr || AwacsOfTeamFlies(flight_.GetTeam()))) {
      SendCall(&flight_, Call::awacsContact, contact, AltitudeOf(contact), -1);
    }
  }
  // The interval restarts with or without a call. When no contact was found, the last warned one
  // is kept.
  flight_.SetLastAwacsWarning(clock, warned);
}

// The target of the route's target waypoint (a parent's elements).
void TargetSearch::RouteTarget() {
  WayPointClass* point = RouteTargetPoint(flight_);
  CampBaseClass* target = point != nullptr ? point->GetWPTarget() : nullptr;
  if (target == nullptr) return;
  UnitClass* parent = Unit(target);
  // A parent is not weighed itself; its living, attackable elements compete one by one for the
  // best place.
  if (parent == nullptr || !parent->IsParent()) {
    if (!target->IsDead() && Attackable(target)) Evaluate(target);
    return;
  }
  for (int i = 0; i < parent->GetElementCount(); ++i) {
    UnitClass* element = parent->GetElement(i);
    if (element != nullptr && !element->IsDead() && Attackable(element)) Evaluate(element);
  }
}

// The players' aircraft of the game that have left their own flights.
void TargetSearch::Players() {
  VuGameEntity* game = vuLocalSessionEntity != nullptr ? vuLocalSessionEntity->Game() : nullptr;
  if (game == nullptr) return;
  VuSessionsIterator sessions;
  for (VuEntity* s = sessions.GetFirst(); s != nullptr; s = sessions.GetNext()) {
    auto* session = dynamic_cast<VortanSessionEntity*>(s);
    if (session == nullptr || session->Game() != game || session->GetTeam() >= kNumTeams) continue;
    auto* aircraft = dynamic_cast<VortanEntity*>(session->PlayerEntity());
    // The player's aircraft must exist as a sim entity and must not belong to this very flight.
    if (aircraft == nullptr || aircraft->IsDead() || !aircraft->IsSimEntity() || !aircraft->IsAirplane() ||
        aircraft->GetCampaignObject() == &flight_ || !Fightable(aircraft)) {
      continue;
    }
    const VortanEntity* own = aircraft->GetCampaignObject();
    if (own == nullptr) continue;
    const double dx = aircraft->XPos() - own->XPos(), dy = aircraft->YPos() - own->YPos();
    // Apart by 20000 feet on both axes gives 800000000, which is not over the limit; 20000 and
    // 25000 give 1025000000 and count. A player nearer to the flight gets no separate weighing
    // here.
    if (dx * dx + dy * dy > kPlayerApartSquared) EvaluateSim(aircraft);
  }
}

// The battalions within reach, for JSTARS and the ground-attack roles.
void TargetSearch::GroundUnits() {
  const int role = flight_.GetUnitRole();
  if (mission_ != Mission::jstar && role != kGroundRoles[0] && role != kGroundRoles[1]) return;
  float radius = static_cast<float>(flight_.GetDetectionRange(MoveTracked));
  // A deaggregated flight looks half as far again: a range of 20 cells becomes 30 before the cap
  // for other missions than JSTARS.
  if (!flight_.IsAggregate()) radius *= 1.5f;
  if (mission_ != Mission::jstar) radius = std::min(radius, static_cast<float>(gCampAIInputs.GroundSearchDistance));
  find_scan::ForEachNear(RealUnitProxList, x_, y_, static_cast<int>(radius), [&](CampBaseClass* e) {
    if (!e->IsBattalion() || e->IsDead() || !Attackable(e) || CellsBetween(&flight_, e) > radius) return;
    Evaluate(e);
  });
}

// The first enemy emitter that sees the flight reports it (unless the enemy saw it lately).
void TargetSearch::BeingSeen() {
  const int enemy = GetEnemyTeam(flight_.GetTeam());
  const int mt = flight_.GetMovementType();
  // A sighting younger than an eighth of its lifetime is fresh enough, which spares the walk over
  // all emitters.
  if (enemy >= 0 && enemy < kNumTeams && flight_.IsSpottedBy(static_cast<uint8_t>(enemy)) &&
      now_ - flight_.GetSpotTime() < kSpotLifetime[static_cast<size_t>(mt)] / 8) {
    return;
  }
  if (EmitterList == nullptr) return;
  VuHashIterator walk(EmitterList);
  for (VuEntity* e = walk.GetFirst(); e != nullptr; e = walk.GetNext()) {
    auto* site = AsCampBase(e);
    // Only living enemy objectives with the detecting flag get as far as CanDetect, the last and
    // most specific test.
    if (site == nullptr || !site->IsObjective() || site->IsDead() || !Attackable(site) ||
        !Has(site->GetObjectiveFlags(), kDetectingObjective) || site->CanDetect(&flight_) == 0) {
      continue;
    }
    const uint8_t siteTeam = site->GetTeam();
    // Asked before SetSpotted, so the intercept request goes out when the site's team did not know
    // of the flight yet.
    if (!flight_.IsSpottedBy(siteTeam)) controllerhooks::RequestIntercept(siteTeam, &flight_);
    flight_.SetSpotted(siteTeam, now_, CanIdentifyContact(site, &flight_, CellsBetween(site, &flight_), mt));
    // One report is enough; the remaining emitters are not asked.
    return;
  }
}

// The assigned target (a package or brigade by its first element), a point ahead of the rest.
void TargetSearch::AssignedTarget() {
  if (flight_.GetAssignedTargetId() == vuNullId) return;
  CampBaseClass* assigned = vuDatabase != nullptr ? AsCampBase(vuDatabase->Find(flight_.GetAssignedTargetId())) : nullptr;
  // An assignment to a whole package or brigade is narrowed to element 0, which may be null and is
  // tested next.
  if (UnitClass* parent = Unit(assigned); parent != nullptr && (parent->IsPackage() || parent->IsBrigade())) {
    assigned = parent->GetElement(0);
  }
  // With nothing left to weigh, or the target already chosen by an earlier step, the diversion has
  // served its purpose.
  if (assigned == nullptr || assigned->IsDead() || assigned == best_.entity) {
    flight_.EndDiversion();
  } else if (Evaluate(assigned, 1)) {
    // A broken flight is kept as the target although the diversion to it ends.
    if (assigned->IsFlight() && Has(assigned->GetUnitFlags(), UnitFlag::broken)) flight_.EndDiversion();
  } else {
    // A target that did not become the best is marked with a spot time of 0 and as unidentified,
    // and the diversion to it is over.
    assigned->SetSpotted(flight_.GetTeam(), 0, false);
    flight_.EndDiversion();
  }
}

// Close air support without a target of its own takes the nearest enemy its package's FAC sees.
void TargetSearch::FacHandOff() {
  const WayPointClass* point = RouteTargetPoint(flight_);
  // The hand-off is a last resort: it needs an aggregate flight with no target yet, the hand-off
  // bit, a target point ahead that does not forbid it, and a mission from 20 to 25.
  if (!flight_.IsAggregate() || best_.entity != nullptr || !Has(flight_.GetStatusBits(), kStatusHandOff) ||
      (flight_.IsEngaged() && mission_ != Mission::onCallCas) || point == nullptr ||
      Has(point->GetWPFlags(), kNoHandOffPoint) || mission_ < Mission::onCallCas || mission_ > Mission::lastGround) {
    return;
  }
  auto* fac = dynamic_cast<FlightClass*>(flight_.FindPackageFAC(false));
  if (fac == nullptr || !Has(fac->GetStatusBits(), kStatusDiverted)) return;
  GridIndex fx = 0, fy = 0;
  fac->GetLocation(&fx, &fy);
  // The distance is compared squared, so at exactly 50 cells the FAC is already too far. The enemy
  // search then goes 40 cells around the FAC, not around this flight.
  if (GridDistanceSquared(x_, y_, fx, fy) >= kFacCells * kFacCells) return;
  CampBaseClass* enemyUnit = FindNearestSpottedEnemyUnit(fx, fy, kFacSearchCells, fac->GetTeam());
  if (enemyUnit == nullptr) return;
  // The unit is put in directly and not offered, so the best score stays 1. The distance still has
  // to be set, because OldTarget must beat it to take over.
  best_.entity = enemyUnit;
  best_.distance = CellsBetween(&flight_, enemyUnit);
  // The flight engages at once if it had no target or this same one; otherwise it takes the new
  // target without being engaged yet.
  if (flight_.GetTargetId() == vuNullId || flight_.GetTargetId() == enemyUnit->Id()) {
    flight_.SetEngaged(true);
    flight_.SetFlag4000(false);
  }
}

// The old target, kept when it still passes.
void TargetSearch::OldTarget() {
  VortanEntity* old = AsVortanEntity(old_);
  // Coming last, the old target has no advantage: it must be nearer than the best and score at
  // least as much. If it is already the best, weighing it again is skipped.
  if (old == nullptr || !Alive(old) || old == best_.entity || !Attackable(old)) return;
  if (CampBaseClass* camp = AsCampBase(old); camp != nullptr) {
    Evaluate(camp);
  } else if (old->IsSimEntity()) {
    EvaluateSim(old);
  }
}

int TargetSearch::Result(bool wasEngaged) {
  VortanEntity* best = AsVortanEntity(best_.entity);
  if (best != nullptr && !Alive(best)) best = nullptr;
  // The call marks a fresh engagement, so it needs a flight that was not engaged before the
  // search. It goes out about one time in six, and not when a player leads.
  if (!wasEngaged && flight_.IsEngaged() && platform::Rand() % 6 == 0 && !humanLed_) {
    if (FlightClass* flightTarget = AsFlightEntity(best); flightTarget != nullptr) {
      SendCall(&flight_, Call::engaging, flightTarget, flight_.GetUnitAltitude(), flightTarget->Type() * 2);
    }
  }
  flight_.SetTarget(best);
  int strength = GetUnitAttackRating(&flight_, best != nullptr ? best->GetMovementType() : MoveAir);
  if (best_.distance < kComeToBlowsCells) flight_.SetLastCombat(0);
  if (sum_ != 0) {
    // The flights behind this one in its package fight with it.
    if (UnitClass* package = flight_.FindPackage(); package != nullptr) {
      bool after = false;
      for (int i = 0; i < package->GetElementCount(); ++i) {
        UnitClass* element = package->GetElement(i);
        if (element == &flight_) {
          after = true;
        } else if (after && element != nullptr) {
          // Elements listed before this flight do not count. As the second of four, it adds the
          // strengths of the third and fourth to its own.
          strength += GetUnitAttackRating(element, MoveAir);
        }
      }
    }
    // The odds are ten times the ratio, so 10 means even: a strength of 30 against 20 gives 15.
    // The cap comes before the narrowing, as a larger number would not fit 16 bits.
    flight_.SetOdds(static_cast<int16_t>(std::min(strength * 10 / sum_, 32767)));
  } else {
    // With no unit aiming at the flight there is nothing to divide by, and the odds are ten times
    // its own strength: 30 gives 300.
    flight_.SetOdds(static_cast<int16_t>(std::min(strength * 10, 32767)));
  }
  // Target and odds must be set by now, since the tactic tests read both. An unchanged target
  // keeps the tactic it has.
  if (best != nullptr && best != old_) flight_.ChooseTactic();
  return best != nullptr ? 1 : 0;
}

}  // namespace

int FlightClass::ChooseTarget() {
  // A flight already marked as updated keeps its earlier result, so repeated calls do not search
  // again or repeat the radio calls.
  if ((BaseLocalFlags() & CampLocalFlag::updated) != 0 || !Has(GetUnitFlags(), UnitFlag::inPlay)) {
    return IsEngaged() ? 1 : 0;
  }
  // On the ground nothing is searched, and engagement and target stay as they were.
  if (GetUnitAltitude() == 0) return 0;
  TargetSearch search(*this);
  // Saved before the reset below, because Result must tell a new engagement from a continued one.
  const bool wasEngaged = IsEngaged();
  // The search starts from a clean state; the flight becomes engaged again when a step finds a
  // target.
  SetEngaged(false);
  SetFlag4000(false);
  SetUpdated();
  search.AirDefenses();
  search.AirContacts();
  search.AwacsWarning();
  search.RouteTarget();
  search.Players();
  search.GroundUnits();
  search.BeingSeen();
  search.AssignedTarget();
  search.FacHandOff();
  search.OldTarget();
  return search.Result(wasEngaged);
}

// The list is newly allocated and not kept here, so it passes to the caller. It is never null;
// without emitters it is empty.
VortanPrivateList* FlightClass::ListRouteThreats() const {
  CombatantFilter any;
  auto* list = new VortanPrivateList("emit", &any);
  if (EmitterList == nullptr) return list;
  for (const WayPointClass* a = GetFirstUnitWP(); a != nullptr && a->GetNextWP() != nullptr; a = a->GetNextWP()) {
    const WayPointClass& b = *a->GetNextWP();
    GridIndex ax = 0, ay = 0, bx = 0, by = 0;
    a->GetWPLocation(&ax, &ay);
    b.GetWPLocation(&bx, &by);
    const float length = GridDistance(ax, ay, bx, by);
    const int rounded = Round(length);
    // A leg is probed every 10 cells from its start: one of 34.6 cells rounds to 35 and is sampled
    // at 0, 10, 20 and 30. Its end is the start of the next leg. A leg that rounds to 0 gives no
    // sample.
    for (int offset = 0; offset < rounded; offset += kRouteSampleCells) {
      const float share = length > 0.0f ? static_cast<float>(offset) / length : 0.0f;
      // The sample is placed in proportion along the leg: from x 100 to x 130 over 30 cells,
      // offset 10 gives a share of one third and x 110.
      const auto sx = static_cast<GridIndex>(ax + Round(static_cast<float>(bx - ax) * share));
      const auto sy = static_cast<GridIndex>(ay + Round(static_cast<float>(by - ay) * share));
      VuHashIterator walk(EmitterList);
      for (VuEntity* e = walk.GetFirst(); e != nullptr; e = walk.GetNext()) {
        auto* emitter = dynamic_cast<CampBaseClass*>(e);
        // Neighbouring samples reach the same emitters, so the check against the list keeps each
        // one from entering twice.
        if (emitter == nullptr || emitter->GetTeam() == GetTeam() || list->Find(emitter->Id()) != nullptr) continue;
        // The route is judged by what the team knows: emitters it has not spotted stay off the
        // list.
        if (!emitter->IsSpottedBy(GetTeam())) continue;
        if (emitter->IsFlight() && !Has(emitter->GetUnitFlags(), UnitFlag::moving)) continue;
        if (emitter->GetRadarRange(MoveAir) <= 0) continue;
        GridIndex ex = 0, ey = 0;
        emitter->GetLocation(&ex, &ey);
        if (GridDistance(sx, sy, ex, ey) <= static_cast<float>(kEmitterReachCells)) list->LooseInsert(emitter);
      }
    }
  }
  return list;
}

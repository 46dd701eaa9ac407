// SimDriverClass: the world queries of the AWACS calls and the air traffic control.
#include <cmath>
#include <functional>
#include <vector>

#include "campaign/CampaignSimServices.h"
#include "sim/core/base/SimHooks.h"
#include "sim/core/objects/GameManager.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/objects/SimMover.h"
#include "vortlib/VortanLibrary.h"
#include "vortlib/entities/GameTypes.h"
#include "vortlib/entities/GridCell.h"
#include "vu/core/VuHashTable.h"
#include "vu/core/VuIterator.h"
#include "vu/core/VuLinkedList.h"

namespace {

// Finds what is nearest to an aircraft: threats and bandits, traffic, forward air controllers and
// TACAN stations. The threat queries gather candidates from the sim's aircraft or the campaign's
// flights, store a squared distance and a squared threat range for each, and let Choose rank them
// by BetterThreat or Nearer before Report fills the caller's outputs. Walks over SimDobj put a
// reference to each object they return into the caller's vector, which must live as long as the
// raw pointers are worked on. The dogfight's operations at the end gather their objects in the
// same way.
constexpr int kHostile = 4;                        // relations from this on are hostile
// A changed limit must be entered squared: 50 nm is about 303,806 feet, and the value here is the
// square of that.
constexpr float kNearestFacLimitSq = 9.230085e10f;  // (50 nm)^2, square feet
constexpr float kNearestTacanLimitSq = 3.692034e13f;  // (1000 nm)^2
constexpr float kCampSearchRange = 100 * kGridCellFeet;
constexpr float kTrafficSearchRange = 36457.266f;  // 6 nm
constexpr float kTrafficClose = 6076.2109f;        // 1 nm
constexpr float kTrafficFar = 601544.875f;
constexpr float kTrafficAltitudeBand = 1000.0f;
constexpr float kTrafficBank = 0.3490658f;         // 20 degrees
constexpr float kTrafficLookAhead = 30.0f;         // seconds
constexpr float kDegreesPerRadian = 57.29578f;

// A candidate's squared horizontal distance and squared threat range, for the ranking.
struct Candidate {
  VortanEntity* entity = nullptr;
  double d2 = 0.0;
  double r2 = 0.0;
};

// Altitude is left out. The result is in square feet, so a caller compares it with a squared range
// or takes the root first.
double HorizontalDistanceSq(const VuEntity* a, const VuEntity* b) {
  const double dx = a->XPos() - b->XPos(), dy = a->YPos() - b->YPos();
  return dx * dx + dy * dy;
}

bool Hostile(const VortanEntity* asker, const VortanEntity* other) {
  return GetTTRelations(asker->GetTeam(), other->GetTeam()) >= kHostile;
}

// Threats inside their range win over every one outside; inside the deepest, outside the nearest.
bool BetterThreat(const Candidate& a, const Candidate& b) {
  // A distance exactly equal to the range counts as outside.
  const bool aInside = a.d2 < a.r2, bInside = b.d2 < b.r2;
  if (aInside != bInside) return aInside;
  return aInside ? a.r2 - a.d2 > b.r2 - b.d2 : a.d2 - a.r2 < b.d2 - b.r2;
}

bool Nearer(const Candidate& a, const Candidate& b) { return a.d2 < b.d2; }

void Report(const VuEntity* found, int16_t* gridY, int16_t* gridX, float* altitude) {
  // Nothing found leaves the outputs as the caller set them, so the caller must test the returned
  // pointer before using them.
  if (found == nullptr) return;
  if (gridY != nullptr) *gridY = FeetToGrid(static_cast<float>(found->YPos()));
  if (gridX != nullptr) *gridX = FeetToGrid(static_cast<float>(found->XPos()));
  if (altitude != nullptr) *altitude = static_cast<float>(-found->ZPos());
}

// The sim's living airborne aircraft (SimDobj).
std::vector<SimBaseClass*> FlyingAircraft(VuFilteredHashTable* objects, std::vector<VuScopedReference>& held) {
  std::vector<SimBaseClass*> aircraft;
  if (objects == nullptr) return aircraft;
  VuHashIterator walk(objects);
  for (VuEntity* entity = walk.GetFirst(); entity != nullptr; entity = walk.GetNext()) {
    auto* game = dynamic_cast<VortanEntity*>(entity);
    if (game == nullptr || !game->IsSimEntity()) continue;
    auto* object = static_cast<SimBaseClass*>(game);
    if (!object->IsAirplane() || object->IsDead() || object->OnGround()) continue;
    // The two vectors grow together: the reference added here keeps the entity alive for the raw
    // pointer added next.
    held.emplace_back(object);
    aircraft.push_back(object);
  }
  return aircraft;
}

template <class Better>
VortanEntity* Choose(const std::vector<Candidate>& candidates, Better better) {
  const Candidate* best = nullptr;
  for (const Candidate& c : candidates) {
    // Both rankings are strict, so of two equal candidates the one met first stays. An empty
    // vector leaves best null.
    if (best == nullptr || better(c, *best)) best = &c;
  }
  return best != nullptr ? best->entity : nullptr;
}

}  // namespace

namespace {

// The sim's hostile aircraft the asker's team sees, optionally only of the fighter sub-types.
std::vector<Candidate> SimThreats(VuFilteredHashTable* objects, SimBaseClass* asker, bool fightersOnly,
                                  std::vector<VuScopedReference>& held) {
  std::vector<Candidate> candidates;
  for (SimBaseClass* aircraft : FlyingAircraft(objects, held)) {
    const uint8_t subType = aircraft->EntityType()->classInfo[VU_STYPE];
    // These sub-types belong to sim aircraft. Campaign flights are tested for other numbers in
    // CampThreats, so the two filters cannot be shared.
    if (fightersOnly && subType != 6 && subType != 7) continue;
    if (aircraft->StrengthRatio() <= 0.0f || !Hostile(asker, aircraft)) continue;
    // Spotting is looked up on the campaign object, so an aircraft without one cannot count as
    // seen and is left out.
    VortanEntity* campaign = aircraft->GetCampaignObject();
    if (campaign == nullptr || !CampBaseIsSpottedBy(campaign, asker->GetTeam())) continue;
    const double range = simhook::MinimumAbortRange(asker, aircraft);
    // The range is squared to match the squared distance, since BetterThreat subtracts one from
    // the other.
    candidates.push_back({aircraft, HorizontalDistanceSq(asker, aircraft), range * range});
  }
  return candidates;
}

std::vector<Candidate> CampThreats(SimBaseClass* asker, bool fightersOnly) {
  std::vector<Candidate> candidates;
  ForEachRealUnitNear(static_cast<float>(asker->XPos()), static_cast<float>(asker->YPos()), kCampSearchRange,
                      [&](VortanEntity* unit) {
                        // A return here passes over this one unit and does not end the search.
                        if (!unit->IsFlight() || unit->IsDead() || unit->OnGround()) return;
                        const uint8_t subType = unit->EntityType()->classInfo[VU_STYPE];
                        if (fightersOnly && subType != 8 && subType != 9) return;
                        if (!Hostile(asker, unit) || !CampBaseIsSpottedBy(unit, asker->GetTeam())) return;
                        const double range = simhook::MinimumAbortRange(asker, unit);
                        candidates.push_back({unit, HorizontalDistanceSq(asker, unit), range * range});
                      });
  return candidates;
}

}  // namespace

SimBaseClass* SimDriverClass::FindNearestThreat(SimBaseClass* asker, int16_t* gridY, int16_t* gridX, float* altitude) {
  // The query needs a player vehicle in the sim even when the asker is another aircraft.
  if (PlayerEntity() == nullptr || asker == nullptr) return nullptr;
  std::vector<VuScopedReference> held;
  // The downcast holds because SimThreats puts only sim aircraft into its candidates, and a null
  // result stays null. The vector held outlives the call to Report, so the position is read from a
  // referenced aircraft.
  auto* found = static_cast<SimBaseClass*>(Choose(SimThreats(SimDobj, asker, true, held), BetterThreat));
  Report(found, gridY, gridX, altitude);
  return found;
}

SimBaseClass* SimDriverClass::FindNearestBandit(SimBaseClass* asker, int16_t* gridY, int16_t* gridX, float* altitude) {
  if (PlayerEntity() == nullptr || asker == nullptr) return nullptr;
  std::vector<VuScopedReference> held;
  // Takes every airplane sub-type and ranks by distance alone, so the threat range stored in each
  // candidate plays no part.
  auto* found = static_cast<SimBaseClass*>(Choose(SimThreats(SimDobj, asker, false, held), Nearer));
  Report(found, gridY, gridX, altitude);
  return found;
}

VortanEntity* SimDriverClass::FindNearestCampThreat(SimBaseClass* asker, int16_t* gridY, int16_t* gridX,
                                                    float* altitude) {
  // In a dogfight the campaign is not searched at all, and the outputs stay untouched.
  if (PlayerEntity() == nullptr || asker == nullptr || LocalGameType() == GameType::dogfight) return nullptr;
  VortanEntity* found = Choose(CampThreats(asker, true), BetterThreat);
  Report(found, gridY, gridX, altitude);
  return found;
}

VortanEntity* SimDriverClass::FindNearestCampBandit(SimBaseClass* asker, int16_t* gridY, int16_t* gridX,
                                                    float* altitude) {
  if (PlayerEntity() == nullptr || asker == nullptr || LocalGameType() == GameType::dogfight) return nullptr;
  VortanEntity* found = Choose(CampThreats(asker, false), Nearer);
  Report(found, gridY, gridX, altitude);
  return found;
}

SimBaseClass* SimDriverClass::FindTraffic(SimBaseClass* aircraft, VU_ID followedId, float* bearingDegrees,
                                          float* distance) {
  if (aircraft == nullptr) return nullptr;
  // Extends the present velocity in a straight line: 500 feet per second along x puts the point
  // 15,000 feet ahead.
  auto predicted = [](const VuEntity* e, double* x, double* y, double* z) {
    *x = e->XPos() + kTrafficLookAhead * e->XDelta();
    *y = e->YPos() + kTrafficLookAhead * e->YDelta();
    *z = e->ZPos() + kTrafficLookAhead * e->ZDelta();
  };
  double ax, ay, az;
  predicted(aircraft, &ax, &ay, &az);
  SimBaseClass* best = nullptr;
  double bestDistance = kTrafficFar;
  SimBaseClass* followed = nullptr;
  double followedDistance = 0.0;
  std::vector<VuScopedReference> held;
  for (SimBaseClass* other : FlyingAircraft(SimDobj, held)) {
    if (other == aircraft || Hostile(aircraft, other)) continue;
    if (other->GetCampaignObject() != nullptr && other->GetCampaignObject() == aircraft->GetCampaignObject()) continue;
    // This limit uses the present positions, while the tests below use the predicted ones. Two
    // aircraft 30,000 feet apart and closing at 900 feet per second are predicted 3,000 feet
    // apart, which is inside the 1 nm limit.
    if (std::sqrt(HorizontalDistanceSq(aircraft, other)) > kTrafficSearchRange) continue;
    double ox, oy, oz;
    predicted(other, &ox, &oy, &oz);
    const double d = std::hypot(ox - ax, oy - ay);
    // Noted before the tests below, so the followed aircraft need not meet their limits on
    // distance, altitude, bank or speed. It must still have passed the checks above.
    if (other->Id() == followedId) {
      followed = other;
      followedDistance = d;
    }
    // Comparing with bestDistance keeps the closest match. The other aircraft must also be nearly
    // level and slower than the one being told.
    if (d < kTrafficClose && d < bestDistance && std::fabs(oz - az) < kTrafficAltitudeBand &&
        std::fabs(other->Roll()) < kTrafficBank && other->GetVt() < aircraft->GetVt()) {
      best = other;
      bestDistance = d;
    }
  }
  // Equality must count, because the followed aircraft may already be best with the same distance.
  // If another aircraft is predicted at 3,000 feet and the followed one at 5,000, the other stays
  // chosen.
  if (followed != nullptr && followedDistance <= bestDistance) {
    best = followed;
    bestDistance = followedDistance;
  }
  // A banking aircraft is told only of the one it follows.
  if (std::fabs(aircraft->Roll()) > kTrafficBank && best != followed) best = nullptr;
  if (best == nullptr) return nullptr;
  if (bearingDegrees != nullptr) {
    // The angle runs from the x axis towards y, and taking off the yaw makes it relative to the
    // nose: equal x and y offsets give 45 degrees, and a yaw of 10 degrees leaves 35.
    const double bearing = std::atan2(best->YPos() - aircraft->YPos(), best->XPos() - aircraft->XPos());
    *bearingDegrees = static_cast<float>((bearing - aircraft->Yaw()) * kDegreesPerRadian);
  }
  // This is the predicted separation that the ranking used, while the bearing above comes from the
  // present positions.
  if (distance != nullptr) *distance = static_cast<float>(bestDistance);
  return best;
}

VuEntity* SimDriverClass::FindNearestFAC(VuEntity* reference) {
  return FindNearestFriendlyInList(reference, SimDfaclist, kNearestFacLimitSq);
}

VuEntity* SimDriverClass::FindNearestTacanEntity(VuEntity* reference) {
  return FindNearestFriendlyInList(reference, SimDtacan, kNearestTacanLimitSq);
}

namespace {

// The sim's objects that are not dead, held while the caller works on them.
std::vector<SimBaseClass*> LivingObjects(VuFilteredHashTable* objects, std::vector<VuScopedReference>& held) {
  std::vector<SimBaseClass*> living;
  if (objects == nullptr) return living;
  VuHashIterator walk(objects);
  for (VuEntity* entity = walk.GetFirst(); entity != nullptr; entity = walk.GetNext()) {
    auto* game = dynamic_cast<VortanEntity*>(entity);
    if (game == nullptr || !game->IsSimEntity()) continue;
    auto* object = static_cast<SimBaseClass*>(game);
    // Unlike FlyingAircraft, this keeps every kind of sim object, on the ground or in the air. The
    // list is complete before the caller acts, so killing an object cannot disturb the walk.
    if (object->IsDead()) continue;
    held.emplace_back(object);
    living.push_back(object);
  }
  return living;
}

}  // namespace

void SimDriverClass::MarkTeamsWithAircraft(bool* teams, int count) {
  std::vector<VuScopedReference> held;
  for (SimBaseClass* object : LivingObjects(SimDobj, held)) {
    const VortanEntity* flight = object->GetCampaignObject();
    if (!object->IsAirplane() || flight == nullptr || !flight->IsFlight()) continue;
    const int team = flight->GetTeam();
    // Entries are only ever set to true, so the caller must clear the array first. The bounds test
    // protects it: with a count of 4, team 5 is passed over.
    if (team >= 0 && team < count) teams[team] = true;
  }
}

void SimDriverClass::KillLocalObjects() {
  std::vector<VuScopedReference> held;
  for (SimBaseClass* object : LivingObjects(SimDobj, held)) {
    // Objects owned by other machines are left alone, so a round's start clears the whole world
    // only when each machine makes this call.
    if (object->IsLocal()) object->SetDead(true);
  }
}

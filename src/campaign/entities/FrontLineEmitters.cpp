// Which land radars emit: every real battalion and objective with a radar would, but a battalion
// whose coverage lies inside a stronger friendly radar's stays silent (and a weaker one inside its
// own coverage, not yet tracking, falls silent).
#include <cmath>

#include "campaign/entities/CampBase.h"
#include "campaign/entities/CampFilters.h"
#include "campaign/entities/CampaignLists.h"
#include "campaign/entities/FindGeometry.h"
#include "campaign/entities/FrontLine.h"
#include "vortlib/entities/VortanLists.h"
#include "vu/core/VuHashTable.h"
#include "vu/core/VuIterator.h"

namespace {

constexpr uint8_t kLandDomain = 3;
constexpr uint8_t kAirDefenseSubtype = 1;
constexpr int kTrackingMode = 2;
constexpr int kAlertMode = 5;

struct Radar {
  int range = 0;
  int movementType = MoveAir;
};

// On equal ranges MoveAir wins. The movement type travels with the range because ShouldEmit
// measures the other radar in that same type, so the two ranges compare like with like.
Radar BestRadar(CampBaseClass* entity) {
  const int low = entity->GetRadarRange(MoveLowAir);
  const int high = entity->GetRadarRange(MoveAir);
  return low > high ? Radar{low, MoveLowAir} : Radar{high, MoveAir};
}

// Land objectives pass at once; a unit must also be in play and real. An entity turned away here
// keeps whatever emitting state and radar alert it had.
bool Considered(const CampBaseClass* entity) {
  if (entity->ClassByte(VU_DOMAIN) != kLandDomain) return false;
  if (!entity->IsUnit()) return true;
  return (entity->GetUnitFlags() & UnitFlag::inactive) == 0 && entity->IsReal();
}

int RoundedDistance(const CampBaseClass* a, const CampBaseClass* b) {
  GridIndex ax = 0, ay = 0, bx = 0, by = 0;
  a->GetLocation(&ax, &ay);
  b->GetLocation(&bx, &by);
  return static_cast<int>(std::lround(GridDistance(ax, ay, bx, by)));
}

// Whether a battalion should emit beside the friendly battalions already emitting; silences those
// it covers.
bool ShouldEmit(CampBaseClass* entity, const Radar& radar) {
  if (entity->IsObjective() || EmitterList == nullptr) return true;
  VuHashIterator walk(EmitterList);
  for (VuEntity* other = walk.GetFirst(); other != nullptr; other = walk.GetNext()) {
    auto* emitter = AsCampBase(other);
    if (emitter == nullptr || emitter == entity || emitter->IsObjective() || emitter->GetTeam() != entity->GetTeam()) continue;
    const int distance = RoundedDistance(entity, emitter);
    const int otherRange = emitter->GetRadarRange(radar.movementType);
    // The entity is silent only when its whole circle fits strictly inside the other's: at
    // distance 10 with range 30, a range of 50 covers it (40 < 50), but a range of 40 does not.
    // Its own radar mode plays no part in this test.
    if (distance + radar.range < otherRange) return false;
    // The reverse case: at distance 10, range 50 covers a range of 30. A radar at mode 2 or above
    // is left emitting.
    if (distance + otherRange < radar.range && emitter->GetRadarMode() < kTrackingMode) emitter->SetEmitting(false);
  }
  return true;
}

}  // namespace

int UpdateEmitters() {
  if (AllCampList == nullptr || EmitterList == nullptr) return 0;
  EmitterList->Purge();
  if (AirDefenseList != nullptr) AirDefenseList->Purge();
  bool changed = false;
  VuHashIterator walk(AllCampList);
  for (VuEntity* each = walk.GetFirst(); each != nullptr; each = walk.GetNext()) {
    auto* entity = AsCampBase(each);
    if (entity == nullptr || !Considered(entity)) continue;
    const Radar radar = BestRadar(entity);
    if (radar.range == 0) continue;
    const bool emit = ShouldEmit(entity, radar);
    // Listed whether or not it is to emit, so a silenced air-defence battalion still appears here.
    if (entity->IsBattalion() && entity->ClassByte(VU_STYPE) == kAirDefenseSubtype && AirDefenseList != nullptr) {
      AirDefenseList->LooseInsert(entity);
    }
    // The old state has to be compared before SetEmitting replaces it.
    if (entity->IsEmitting() != emit) changed = true;
    entity->SetEmitting(emit);
    if (!emit) {
      // A silent radar drops to alert 0. An emitting one below mode 5 is set to 2 on each rebuild,
      // while mode 5 and above is left alone.
      entity->SetRadarAlert(0);
    } else if (entity->GetRadarMode() < kAlertMode) {
      entity->SetRadarAlert(2);
    }
  }
  return changed ? 1 : 0;
}

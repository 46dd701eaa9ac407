// The campaign thread's instant-action step: ground units topped up around the player, units far
// from him removed, and the next wave read when the present one is over.
#include <vector>

#include "campaign/core/CampaignCore.h"
#include "campaign/entities/CampaignLists.h"
#include "campaign/entities/FindGeometry.h"
#include "campaign/modes/InstantAction.h"
#include "campaign/units/base/Unit.h"
#include "vortlib/entities/VortanSessionEntity.h"
#include "vu/core/VuIterator.h"
#include "vu/core/VuLinkedList.h"

namespace {

// Counts the live battalions and flights around the player in one pass over AllRealList, then
// kills those out of range. Each call adds at most one ground unit when they run short. Outside
// mode 'm' it also loads the next wave once the present one is over and few aircraft remain.
// Nothing happens until a wave is loaded and the player has an entity and a flight.
constexpr int64_t kKeepRangeSquared = 3601;  // within 60 cells
constexpr uint8_t kAirDomain = 2, kLandDomain = 3;

struct WaveCount {
  int groundUnits = 0;
  int aircraft = 0;
  int markedFlights = 0;
};

}  // namespace

void CheckIAWaves() {
  InstantActionState& state = IAState();
  if (!state.waveLoaded) return;
  VortanSessionEntity* local = LocalSession();
  if (local == nullptr || local->PlayerEntity() == nullptr) return;
  auto* player = dynamic_cast<CampBaseClass*>(local->PlayerFlight());
  if (player == nullptr || AllRealList == nullptr) return;
  GridIndex px = 0, py = 0;
  player->GetLocation(&px, &py);

  WaveCount count;
  // Killed only after the walk, so that the iterator does not run over a list a kill may be
  // changing.
  std::vector<UnitClass*> far;
  VuListIterator walk(AllRealList);
  for (VuEntity* entity = walk.GetFirst(); entity != nullptr; entity = walk.GetNext()) {
    auto* unit = dynamic_cast<UnitClass*>(entity);
    if (unit == nullptr || unit->IsDead()) continue;
    const uint8_t domain = unit->EntityType()->classInfo[VU_DOMAIN];
    if (domain != kAirDomain && domain != kLandDomain) continue;
    GridIndex ux = 0, uy = 0;
    unit->GetLocation(&ux, &uy);
    // Exactly 60 cells, 3600 squared, is still near.
    const bool near = GridDistanceSquared(px, py, ux, uy) < kKeepRangeSquared;
    if (unit->IsBattalion()) {
      if (near) {
        ++count.groundUnits;
      } else {
        far.push_back(unit);
      }
    } else if (unit->IsFlight()) {
      count.aircraft += unit->CountVehicles();
      if (!near) {
        far.push_back(unit);
        // A flight about to be removed still counts as marked and in the aircraft total for this
        // call.
        ++count.markedFlights;
      } else if ((unit->GetUnitFlags() & UnitFlag::killThis) != 0) {
        ++count.markedFlights;
      }
    }
  }
  for (UnitClass* unit : far) unit->KillUnit();

  if (state.mode == 'm') {
    if (count.groundUnits < 12) CreateRandomIAGroundUnit();
    return;
  }
  if (count.groundUnits < 4) CreateRandomIAGroundUnit();
  const CampaignTime now = CurrentCampaign().CurrentTime.load();
  // Marked flights hold the wave open until its time limit passes; with limit 0 they hold it as
  // long as they last.
  if (count.markedFlights > 0 && (state.timeLimit == 0 || state.timeLimit >= now)) return;
  if (count.aircraft < 4) {
    ++state.waveNumber;
    LoadIAWave();
  }
}

// The AWACS menu's FAC pages: page 3 (index 2) enables the FAC requests that fit the player's
// state; page 4 (index 3) lists the flights that checked in with the player acting as FAC,
// assigned ("A") and waiting ("C").
#include <cstdio>

#include "app/log/LogFile.h"
#include "campaign/map/WayPoint.h"
#include "campaign/units/air/Callsigns.h"
#include "campaign/units/base/Unit.h"
#include "sim/cockpit/radiomenu/MenuManager.h"
#include "sim/cockpit/radiomenu/RadioRequests.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/objects/SimVehicle.h"
#include "vortlib/entities/VortanEntity.h"

namespace {
constexpr int kFacWaypointAction = 30;
constexpr int kFirstFlightCode = 50;
}  // namespace

void MenuManager::BuildFacRequestPage() {
  auto* player = dynamic_cast<SimVehicleClass*>(SimDriver.PlayerEntity());
  const bool facMode = PlayerInFacMode(player);
  if (playerSlot == 0 && player != nullptr && player->curWaypoint != nullptr &&
      player->curWaypoint->GetWPAction() == kFacWaypointAction && !facMode) {
    facWaypoint = 1;
  }
  VuEntity* fac = player != nullptr ? SimDriver.FindNearestFAC(player) : nullptr;
  if (playerSlot != 0) return;
  const bool checkedIn = PlayerCurrentFac(player) != nullptr;
  if (player != nullptr && fac != nullptr && fac != player && !checkedIn && !facMode) facCheckIn = 1;
  if (!facMode && checkedIn) facCheckOut = 1;
}

namespace {

// A list walk of the player acting as FAC: its entries in order; a missing list is logged and
// walks as empty.
class FacListWalk {
 public:
  FacListWalk(VuEntity* player, int list, const char* missing) : player_(player), list_(list) {
    if (PlayerFacListMissing(player, list)) {
      LogPrint(LogCat::digi, LogLevel::debug, "%s", missing);
      player_ = nullptr;
    }
  }
  VuEntity* Current() const { return player_ != nullptr ? PlayerFacListEntry(player_, list_, index_) : nullptr; }
  void Advance() { ++index_; }

 private:
  VuEntity* player_;
  int list_;
  int index_ = 0;
};

// The flight of a list entry (a sim aircraft stands for its campaign flight); null when not one.
UnitClass* FlightOf(VuEntity* entry) {
  auto* entity = dynamic_cast<VortanEntity*>(entry);
  if (entity != nullptr && entity->GetCampaignObject() != nullptr) entity = entity->GetCampaignObject();
  auto* unit = dynamic_cast<UnitClass*>(entity);
  return unit != nullptr && unit->IsFlight() ? unit : nullptr;
}

}  // namespace

void MenuManager::BuildFacFlightsPage() {
  for (MenuItem& item : page->items) {
    item.text = "Unassigned";
    item.condition = 0;
  }
  VuEntity* player = SimDriver.PlayerEntity();
  if (!PlayerInFacMode(player)) return;
  FacListWalk fighters(player, 0, "Had to set fighterEntity to NULL or else we crash\n");
  FacListWalk waiting(player, 1, "Had to set waitEntity to NULL or else we crash\n");
  for (size_t k = 0; k < page->items.size(); ++k) {
    MenuItem& item = page->items[k];
    const auto name = [&](const char* prefix, VuEntity* entry) {
      if (UnitClass* flight = FlightOf(entry)) {
        item.text = std::string(prefix) + GetFlightCallsignText(flight->GetCallsignId(), flight->GetCallsignNumber());
        item.messageCode = kFirstFlightCode + static_cast<int>(k);
        item.condition = 1;
      }
    };
    if (VuEntity* entry = fighters.Current()) {
      name("A ", entry);
      fighters.Advance();
    } else if (VuEntity* other = waiting.Current()) {
      name("C ", other);
      waiting.Advance();
    }
  }
}

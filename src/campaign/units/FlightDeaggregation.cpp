// A flight's aircraft as deaggregation makes them: which aircraft slot each vehicle is, its
// pilot's skill, its place in formation, its weapons, fuel and route.
#include <algorithm>
#include <cmath>

#include "campaign/core/CampaignSimHooks.h"
#include "campaign/entities/FindGeometry.h"
#include "campaign/map/WayPoint.h"
#include "campaign/units/Flight.h"
#include "campaign/units/Squadron.h"
#include "vortlib/entities/GameTypes.h"
#include "vortlib/entities/LocalSession.h"

namespace {

constexpr int kPlaced = 0x20000;
constexpr int kSkills = 5, kTopSkill = 4;

// Formation offsets in feet (along, across) by aircraft slot.
constexpr float kAlong[FlightClass::kAircraft] = {0.0f, -5655.0f, 6235.0f, 12318.0f};
constexpr float kAcross[FlightClass::kAircraft] = {0.0f, -5655.0f, -17129.0f, -23865.0f};

}  // namespace

int FlightClass::GetDeaggregationData(CampaignVehicleRecord* record, bool remote) {
  if (record->runningSlot < 0) {
    record->runningSlot = 0;
    GridIndex x = 0, y = 0, wx = 0, wy = 0;
    GetLocation(&x, &y);
    if (const WayPointClass* next = GetCurrentUnitWP()) {
      next->GetWPLocation(&wx, &wy);
      record->heading = AngleTo(x, y, wx, wy);
    }
    // Take-off and parking points come with the airbases' air traffic control; until then every
    // flight starts in the air.
  } else {
    ++record->runningSlot;
  }
  while (record->runningSlot < kAircraft && GetAircraftStatus(record->runningSlot) != FlightAircraft::present) {
    ++record->runningSlot;
  }
  const int slot = record->runningSlot % kAircraft;
  record->pilotSlot = static_cast<uint8_t>(slot);
  record->playerSlot = GetSlotPlayer(slot);
  const SquadronPilot* pilot = GetPilotRecord(slot);
  record->skill = static_cast<int16_t>(std::clamp(pilot != nullptr ? pilot->Skill() : GetPilot(slot) % kSkills, 0, kTopSkill));
  if (!remote) {
    const float h = record->heading;
    record->x += kAcross[slot] * std::cos(h) - kAlong[slot] * std::sin(h);
    record->y += kAlong[slot] * std::cos(h) + kAcross[slot] * std::sin(h);
  }
  const int loadout = slot < GetLoadoutCount() ? slot : 1;
  for (int h = 0; h < CampaignVehicleRecord::kHardpoints; ++h) {
    const int id = GetWeaponId(h, loadout);
    record->weaponIds[h] = static_cast<uint16_t>(id);
    record->weaponCounts[h] = id != 0 ? static_cast<uint8_t>(GetWeaponCount(h, loadout)) : 0;
  }
  if (LocalGameType() == GameType::dogfight) SetFuelUsed(0);
  record->fuel = std::max(GetFuelMargin(loadout), 0);
  record->waypoints = CopyRoute(GetFirstUnitWP());
  return kPlaced;
}

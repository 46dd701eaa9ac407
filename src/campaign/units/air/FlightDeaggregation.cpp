// A flight's aircraft as deaggregation makes them: which aircraft slot each vehicle is, its
// pilot's skill, its place (in formation in the air, or at its airbase's take-off or parking
// point), its weapons, fuel, texture set and route.
#include <algorithm>
#include <cmath>

#include "campaign/core/CampaignSimHooks.h"
#include "campaign/entities/FindGeometry.h"
#include "campaign/map/WayPoint.h"
#include "campaign/units/air/Flight.h"
#include "campaign/units/air/Squadron.h"
#include "vortlib/entities/GameTypes.h"
#include "vortlib/entities/LocalSession.h"

namespace {

constexpr int kPlaced = 0x20000;
constexpr int kSkills = 5, kTopSkill = 4;
constexpr int kCarrierDelay = 32000;
constexpr int kFormationVehicles = 4;
constexpr float kOccupiedStep = 200.0f;
constexpr int kOccupiedTries = 64;  // the sim's objects never fill more than this along the line
constexpr uint16_t kNoTextureSet = 65535;
constexpr int kCancelled = -2;  // the check before deaggregation cancelled the flight

// Formation offsets in feet (along, across) by aircraft slot.
constexpr float kAlong[FlightClass::kAircraft] = {0.0f, -5655.0f, 6235.0f, 12318.0f};
constexpr float kAcross[FlightClass::kAircraft] = {0.0f, -5655.0f, -17129.0f, -23865.0f};
// A larger group's offsets: by vehicle within its roster slot, by roster slot / 4 and by roster
// slot modulo 4.
constexpr float kInSlot[8][2] = {{0, 0}, {-50, -50}, {50, -50}, {0, 0}, {-50, -50}, {0, -100}, {0, 0}, {-50, -50}};
constexpr float kSlotRow[4][2] = {{0, 0}, {0, -1000}, {0, -2000}, {0, -3000}};
constexpr float kSlotColumn[4][2] = {{0, 0}, {-125, -250}, {125, -250}, {0, -500}};

void PlaceInFormation(CampaignVehicleRecord* record, int slot, bool largeGroup) {
  const float h = record->heading;
  if (largeGroup) {
    const int i = record->indexInSlot & 7, row = (record->slot / 4) & 3, column = record->slot & 3;
    const float along = kInSlot[i][0] + kSlotRow[row][0] + kSlotColumn[column][0];
    const float across = kInSlot[i][1] + kSlotRow[row][1] + kSlotColumn[column][1];
    record->x += along * std::cos(h) - across * std::sin(h);
    record->y += along * std::sin(h) - across * std::cos(h);
    return;
  }
  record->x += kAcross[slot] * std::cos(h) - kAlong[slot] * std::sin(h);
  record->y += kAlong[slot] * std::cos(h) + kAcross[slot] * std::sin(h);
  for (int tries = 0; tries < kOccupiedTries && FindObjectAtPoint(record->x, record->y) != nullptr; ++tries) {
    record->x += kOccupiedStep;
    record->y += kOccupiedStep;
    record->z -= kOccupiedStep;
  }
}

}  // namespace

int FlightClass::FirstVehiclePoint(CampaignVehicleRecord* record, bool remote) {
  record->runningSlot = 0;
  record->takeoffPoint = 0;
  GridIndex x = 0, y = 0, wx = 0, wy = 0;
  GetLocation(&x, &y);
  if (const WayPointClass* next = GetCurrentUnitWP()) {
    next->GetWPLocation(&wx, &wy);
    record->heading = AngleTo(x, y, wx, wy);
  }
  if (remote) return 0;
  CampBaseClass* airbase = nullptr;
  const int delay = GetTakeoffDelay(&airbase);
  if (delay == -1 || delay == -2) return -1;
  if (delay == kCarrierDelay || delay == 0) return 0;
  if (airbase != nullptr && airbase->IsObjective()) {
    const int point = TakeoffQueuePoint(airbase, this);
    if (point == 0) {
      CancelFlight();
      return kCancelled;
    }
    // Without air traffic control there is no queue: the aircraft start in the air.
    if (point > 0) record->takeoffPoint = point;
    return 0;
  }
  return -1;
}

int FlightClass::GetDeaggregationData(CampaignVehicleRecord* record, bool remote) {
  if (record->runningSlot < 0) {
    if (const int check = FirstVehiclePoint(record, remote); check < 0) return check;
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
    const bool onGround =
        record->takeoffPoint != 0 && PlaceOnGround(GetUnitAirbase(), this, record->takeoffPoint, slot, record);
    if (!onGround) {
      PlaceInFormation(record, slot, CountVehicles() > kFormationVehicles);
      record->takeoffPoint = 0;
    }
  }
  const int loadout = slot < GetLoadoutCount() ? slot : 1;
  for (int h = 0; h < CampaignVehicleRecord::kHardpoints; ++h) {
    const int id = GetWeaponId(h, loadout);
    record->weaponIds[h] = static_cast<uint16_t>(id);
    record->weaponCounts[h] = id != 0 ? static_cast<uint8_t>(GetWeaponCount(h, loadout)) : 0;
  }
  if (LocalGameType() == GameType::dogfight) SetFuelUsed(0);
  record->fuel = GetFuelMargin(loadout);
  const SquadronClass* squadron = GetSquadron();
  record->textureSet = squadron != nullptr ? static_cast<uint16_t>(squadron->GetTextureSet()) : kNoTextureSet;
  record->waypoints = CopyRouteUntil(GetFirstUnitWP(), nullptr);
  return kPlaced;
}

int16_t FlightClass::GetPilotSkill(int slot) const {
  const SquadronPilot* pilot = GetPilotRecord(slot);
  const int skill = pilot != nullptr ? pilot->Skill() : GetPilot(slot) % 5;
  return static_cast<int16_t>(std::clamp(skill, 0, 4));
}

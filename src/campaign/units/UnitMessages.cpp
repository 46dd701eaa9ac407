#include "campaign/units/UnitMessages.h"

#include "app/ConfigVars.h"
#include "app/NamedCriticalSection.h"
#include "app/log/LogFile.h"
#include "campaign/core/CampVersion.h"
#include "campaign/core/CampaignCore.h"
#include "campaign/entities/Find.h"
#include "campaign/units/air/Flight.h"
#include "campaign/units/air/FlightDivert.h"
#include "campaign/units/air/Squadron.h"
#include "platform/ByteCursor.h"
#include "platform/Rand.h"
#include "vortlib/entities/GameThreads.h"
#include "vortlib/messages/base/MessageTargets.h"
#include "vortlib/messages/base/MissionRequest.h"
#include "vortlib/messages/base/VortanSendMessage.h"
#include "vortlib/messages/game/CampaignMessageHooks.h"
#include "vortlib/messages/game/CampaignMessages.h"
#include "vortlib/messages/game/TaskingMessages.h"
#include "vu/core/VuEvents.h"

namespace {

constexpr int kWaypointsPriority = 89;
constexpr int kStoresPriority = 149;
constexpr int kBrigadeElements = 5;
constexpr int kRosterSlots = 16;
constexpr int kLossesPriority = 80;
constexpr int kSortieKind = 4;
constexpr uint8_t kAlertMission = 8, kInterceptMission = 9;
constexpr uint32_t kAlertRequestFlags = 0x10000;

UnitClass* LiveUnit(VU_ID id) {
  auto* unit = dynamic_cast<UnitClass*>(FindUnitById(id));
  return unit != nullptr && !unit->IsDead() ? unit : nullptr;
}

// Code 4: the busy interval of an aircraft (data 3 to data 4) and its hole (data 5 to data 6), or
// with the old rule the busy bits of data 1 and data 2.
void AircraftSchedule(SquadronClass& squadron, const UnitMsg& message) {
  const int slot = message.data[0];
  if (g_bAirTaskFix) {
    squadron.SetAircraftSchedule(slot, static_cast<uint16_t>(message.extra[0]), static_cast<uint16_t>(message.extra[1]));
    squadron.SetHole(slot, message.extra[2], message.extra[3]);
  } else {
    squadron.AddScheduleBits(slot, static_cast<uint32_t>(static_cast<uint16_t>(message.data[1])) |
                                       static_cast<uint16_t>(message.data[2]));
  }
}

// Code 5: a pilot's status, and his pilot id when one is given.
void PilotStatus(SquadronClass& squadron, const UnitMsg& message) {
  SquadronPilot* pilot = squadron.GetPilotData(message.data[0]);
  if (pilot == nullptr) return;
  pilot->status = static_cast<uint8_t>(message.data[1]);
  if (message.data[2] >= 0) pilot->pilotId = message.data[2];
}

// Code 6 with slot 255: up to data 1 vehicles lost, the highest slots first; a squadron draws how
// many it loses (and a player's squadron loses just that many).
void RandomLosses(UnitClass& unit, SquadronClass* squadron, int most) {
  if (squadron != nullptr) {
    const int r = platform::Rand() % (std::max(most, 0) + 1);
    if (r != 0) {
      squadron->SetLosses(static_cast<uint8_t>(std::min(squadron->GetLosses() + r, 255)));
      squadron->MakeUnitDirty(UnitChange::roster, kLossesPriority);
    }
    if (squadron->IsEntityFlagSet(LocalFlag::flownByPlayer)) most = r;
  }
  for (int slot = kRosterSlots - 1; slot >= 0 && most > 0; --slot) {
    while (unit.GetNumVehicles(slot) > 0 && most > 0) {
      unit.SetSlotVehicles(slot, unit.GetNumVehicles(slot) - 1);
      --most;
    }
  }
}

// After code 6 a flight keeps the slot in the first of its aircraft's roster slots that is free or
// already holds it.
void NoteRosterSlot(UnitClass& unit, int slot) {
  if (!unit.IsFlight()) return;
  auto& flight = static_cast<FlightClass&>(unit);
  for (int i = 0; i < FlightClass::kAircraft; ++i) {
    const int held = flight.GetRosterSlot(i);
    if (held > kRosterSlots || held == slot) {
      flight.SetRosterSlot(i, static_cast<uint8_t>(slot));
      return;
    }
  }
}

// Code 8: the unit named is engaged as the unit's target.
void Engage(UnitClass& unit, VU_ID enemy) {
  UnitClass* target = LiveUnit(enemy);
  if (target == nullptr) return;
  unit.SetFlag100000Quiet(true);
  unit.SetFlag800000Quiet(true);
  unit.SetTarget(target);
  unit.SetEngaged(true);
  unit.SetFlag4000(true);
}

// Code 10 with kind 4: sorties flown, by the squadron and by each pilot of the flight named.
void Sorties(SquadronClass& squadron, const UnitMsg& message) {
  if (message.data[1] != kSortieKind) {
    LogPrint(LogCat::campaign, LogLevel::warn, "This is an obsolete use of this function!\n");
    return;
  }
  squadron.AddMissionsFlown(message.data[2]);
  auto* flight = dynamic_cast<FlightClass*>(FindUnitById(message.id));
  if (flight == nullptr) return;
  for (int slot = 0; slot < FlightClass::kAircraft; ++slot) {
    const int pilot = flight->GetPilot(slot);
    if (pilot >= SquadronClass::kPilots) continue;
    if (SquadronPilot* record = squadron.GetPilotData(pilot)) ++record->missionsFlown;
  }
}

// Code 11: an alert flight scrambles to intercept the entity named.
void AlertIntercept(FlightClass& flight, VU_ID enemy) {
  if (flight.GetUnitMission() != kAlertMission) return;
  const SquadronClass* squadron = flight.GetSquadron();
  CampBaseClass* target = FindCampEntityById(enemy);
  if (squadron == nullptr || target == nullptr) return;
  MissionRequestClass request;
  request.target = target->Id();
  request.team = squadron->GetTeam();
  request.enemyTeam = target->GetTeam();
  request.timeOnTarget = static_cast<uint32_t>(CurrentCampaign().CurrentTime.load());
  target->GetLocation(&request.gridX, &request.gridY);
  request.flags = kAlertRequestFlags;
  request.targetFeature = 255;
  request.context = 0;
  request.mission = kInterceptMission;
  request.contextCode = 0;
  flight.SetUnitMission(kInterceptMission);
  flight.BuildMission(&request);
  if (VuTargetEntity* game = LocalGameTarget()) {
    const NamedLockGuard hold(campCritical);
    PostVuMessage(new VuFullUpdateEvent(&flight, game));
  }
}

int ApplyUnitMessage(const UnitMsg& message) {
  UnitClass* unit = LiveUnit(message.EntityId());
  if (unit == nullptr) return 0;
  auto* squadron = unit->IsSquadron() ? static_cast<SquadronClass*>(unit) : nullptr;
  switch (message.code) {
    case UnitMsgCode::supply: unit->Supply(message.data[0], message.data[1]); break;
    case UnitMsgCode::requestAnswer: unit->HandleRequestReceipt(message.data[0], message.data[1], message.id); break;
    case UnitMsgCode::aircraftSchedule:
      if (squadron != nullptr) AircraftSchedule(*squadron, message);
      break;
    case UnitMsgCode::pilotStatus:
      if (squadron != nullptr) PilotStatus(*squadron, message);
      break;
    case UnitMsgCode::slotVehicles:
      if (message.data[0] == UnitMsg::kRandomLosses) {
        // The owner draws them; the other machines take the roster it sends.
        if (unit->IsLocal()) RandomLosses(*unit, squadron, message.data[1]);
      } else {
        unit->SetSlotVehicles(message.data[0], message.data[1]);
      }
      NoteRosterSlot(*unit, message.data[0]);
      break;
    case UnitMsgCode::cargo: unit->SetCargo(message.data[0] != 0); break;
    case UnitMsgCode::engage: Engage(*unit, message.id); break;
    case UnitMsgCode::sorties:
      if (squadron != nullptr) Sorties(*squadron, message);
      break;
    case UnitMsgCode::alertIntercept:
      if (unit->IsFlight()) AlertIntercept(static_cast<FlightClass&>(*unit), message.id);
      break;
    case UnitMsgCode::currentWaypoint: unit->SetCurrentWaypointNum(static_cast<uint16_t>(message.data[0])); break;
    default: break;
  }
  return 0;
}

int ApplyFlightPlan(const FlightPlanMsg& message) {
  UnitClass* unit = LiveUnit(message.EntityId());
  if (unit == nullptr || !unit->IsLocal()) return -1;
  switch (message.kind) {
    case FlightPlanKind::waypoints: {
      platform::ByteReader in(message.data.data(), message.data.size());
      if (!unit->ReadWaypoints(in, kCampDataVersion)) return -1;
      unit->MakeUnitDirty(UnitChange::waypoints, kWaypointsPriority);
      unit->SetLastCheck(CurrentCampaign().CurrentTime.load());
      return 0;
    }
    case FlightPlanKind::loadout:
      if (!unit->IsFlight()) return -1;
      static_cast<FlightClass*>(unit)->SetLoadout(message.loadouts.data(), static_cast<int>(message.loadouts.size()));
      return 0;
    case FlightPlanKind::stores: {
      if (!unit->IsSquadron() || message.loadouts.size() != 1) return -1;
      auto* squadron = static_cast<SquadronClass*>(unit);
      const auto aircraft = static_cast<int32_t>(message.aircraft);
      const auto fuel = static_cast<int32_t>(message.fuel);
      // A negative number of aircraft is a return.
      squadron->TakeStores(message.loadouts.front(), fuel, aircraft);
      squadron->MakeSquadronDirty(SquadronChange::stores, kStoresPriority);
      return 0;
    }
    default: return -1;
  }
}

// A ground unit's new orders from its owner: its objective, then its orders, and its elements'
// objective too (flag 4 marks them re-planned). The owner's own copy ignores it.
int ApplyUnitAssignment(const UnitAssignmentMsg& message) {
  UnitClass* unit = LiveUnit(message.EntityId());
  if (unit == nullptr) return -1;
  if (unit->IsLocal()) return 0;
  unit->SetUnitObjective(message.objective);
  unit->SetFlag4(true);
  if (message.orders >= 0) unit->SetUnitOrders(message.orders, message.objective);
  for (int i = 0; i < kBrigadeElements; ++i) {
    if (UnitClass* element = unit->GetElement(i)) {
      element->SetUnitObjective(message.objective);
      element->SetFlag4(true);
    }
  }
  return 0;
}

}  // namespace

void AddUnitMessageHooks(CampaignMessageHooks& hooks) {
  hooks.unitMessage = &ApplyUnitMessage;
  hooks.unitAssignment = &ApplyUnitAssignment;
  hooks.flightPlan = &ApplyFlightPlan;
  hooks.divert = &ProcessDivert;
  hooks.checkPendingDivert = &CheckPendingDivert;
}

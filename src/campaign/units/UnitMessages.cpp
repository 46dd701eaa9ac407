#include "campaign/units/UnitMessages.h"

#include "app/ConfigVars.h"
#include "app/log/NotBuiltYet.h"
#include "campaign/core/CampVersion.h"
#include "campaign/core/CampaignCore.h"
#include "campaign/entities/Find.h"
#include "campaign/units/Flight.h"
#include "campaign/units/FlightDivert.h"
#include "campaign/units/Squadron.h"
#include "platform/ByteCursor.h"
#include "vortlib/messages/CampaignMessageHooks.h"
#include "vortlib/messages/CampaignMessages.h"
#include "vortlib/messages/TaskingMessages.h"

namespace {

constexpr int kWaypointsPriority = 89;
constexpr int kStoresPriority = 149;
constexpr int kBrigadeElements = 5;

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

int ApplyUnitMessage(const UnitMsg& message) {
  UnitClass* unit = LiveUnit(message.EntityId());
  if (unit == nullptr) return 0;
  auto* squadron = unit->IsSquadron() ? static_cast<SquadronClass*>(unit) : nullptr;
  switch (message.code) {
    case UnitMsgCode::requestAnswer: unit->HandleRequestReceipt(message.data[0], message.data[1], message.id); break;
    case UnitMsgCode::aircraftSchedule:
      if (squadron != nullptr) AircraftSchedule(*squadron, message);
      break;
    case UnitMsgCode::pilotStatus:
      if (squadron != nullptr) PilotStatus(*squadron, message);
      break;
    case UnitMsgCode::slotVehicles:
      if (message.data[0] == UnitMsg::kRandomLosses) {
        NotBuiltYet("UnitMsg random losses");
      } else {
        unit->SetSlotVehicles(message.data[0], message.data[1]);
      }
      break;
    case UnitMsgCode::cargo: unit->SetCargo(message.data[0] != 0); break;
    case UnitMsgCode::currentWaypoint: unit->SetCurrentWaypointNum(static_cast<uint16_t>(message.data[0])); break;
    case UnitMsgCode::supply: NotBuiltYet("UnitMsg supply"); break;
    case UnitMsgCode::engage: NotBuiltYet("UnitMsg engage"); break;
    case UnitMsgCode::sorties: NotBuiltYet("UnitMsg sorties"); break;
    case UnitMsgCode::alertIntercept: NotBuiltYet("UnitMsg alert intercept"); break;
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

void RegisterUnitMessageHooks() {
  CampaignMessageHooks hooks = CurrentCampaignMessageHooks();
  hooks.unitMessage = &ApplyUnitMessage;
  hooks.unitAssignment = &ApplyUnitAssignment;
  hooks.flightPlan = &ApplyFlightPlan;
  hooks.divert = &ProcessDivert;
  hooks.checkPendingDivert = &CheckPendingDivert;
  SetCampaignMessageHooks(&hooks);
}

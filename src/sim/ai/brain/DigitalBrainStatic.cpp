// The brains' shared data (formations and the maneuver table), the readable entity labels of the
// traces, and the program's registration of the brain.
#include <array>
#include <cstdio>
#include <cstring>
#include <memory>

#include "campaign/units/air/Callsigns.h"
#include "campaign/units/air/Flight.h"
#include "sim/ai/brain/BrainRegistration.h"
#include "sim/ai/brain/DigitalBrain.h"
#include "sim/ai/brain/WingmanRadioCalls.h"
#include "sim/ai/data/FormationData.h"
#include "sim/ai/data/ManeuverData.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/core/base/SimHooks.h"
#include "sim/core/base/SimVehicleHooks.h"
#include "vortlib/messages/controllers/ControllerHooks.h"
#include "vortlib/messages/controllers/WingmanMessages.h"
#include "vortlib/messages/game/MessageHooks.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuSessionEntity.h"

void DigitalBrainStaticInit() {
  gFormationData.Load();
  gManeuverTable.Load();
}

void DigitalBrainStaticExit() {
  gFormationData.Free();
  gManeuverTable.Free();
}

namespace {

constexpr uint32_t kPromoteCommand = 39;

// The id's two halves as the traces show them.
unsigned IdNumber(const VuEntity* entity) { return entity->Id().num; }
unsigned IdCreator(const VuEntity* entity) { return entity->Id().creator; }

void FormatFlightMember(VortanEntity* object, FlightClass* flight, char* text, size_t size) {
  const std::string callsign = GetFlightCallsignText(flight->GetCallsignId(), flight->GetCallsignNumber());
  const int slot = object->IsSimEntity() ? flight->GetComponentSlot(object) : 0;
  std::snprintf(text, size, "%s%d", callsign.c_str(), slot + 1);
}

// The name of the player who flies the object (his session's, which may come from another
// machine), after the label: cut to what the text holds.
void AppendPlayerName(const VortanEntity* object, char* text, size_t size) {
  const VuEntity* owner = vuDatabase != nullptr ? vuDatabase->Find(object->OwnerId()) : nullptr;
  const auto* session = owner != nullptr && owner->IsSession() ? static_cast<const VuSessionEntity*>(owner) : nullptr;
  if (session == nullptr || session->PlayerName()[0] == '\0') return;
  const size_t used = std::strlen(text);
  if (used + 1 >= size) return;
  std::snprintf(text + used, size - used, " %s", session->PlayerName());
}

// The makers of the brain kinds beyond the digital brain (SetBrainMaker).
std::array<BrainMaker, 3>& BrainMakers() {
  static std::array<BrainMaker, 3> makers{};
  return makers;
}

std::unique_ptr<SimBrain> MakeBrain(SimVehicleClass* vehicle, int kind) {
  auto* aircraft = dynamic_cast<AircraftClass*>(vehicle);
  if (aircraft == nullptr) return std::make_unique<SimBrain>(vehicle, SimBrain::kDigital);
  if (kind > 0 && kind < static_cast<int>(BrainMakers().size()) && BrainMakers()[static_cast<size_t>(kind)] != nullptr) {
    return BrainMakers()[static_cast<size_t>(kind)](aircraft);
  }
  return std::make_unique<DigitalBrain>(aircraft, aircraft->theAirframe.get());
}

bool BrainState(SimBaseClass* vehicle, bool* hasGroundTarget, int* mode) {
  auto* mover = dynamic_cast<SimVehicleClass*>(vehicle);
  const auto* brain = mover != nullptr ? dynamic_cast<const DigitalBrain*>(mover->theBrain.get()) : nullptr;
  if (brain == nullptr) return false;
  if (hasGroundTarget != nullptr) *hasGroundTarget = brain->groundTarget != nullptr;
  if (mode != nullptr) *mode = brain->curMode;
  return true;
}

DigitalBrain* DigitalBrainOf(VuEntity* entity) {
  auto* mover = dynamic_cast<SimVehicleClass*>(entity);
  return mover != nullptr ? dynamic_cast<DigitalBrain*>(mover->theBrain.get()) : nullptr;
}

bool HasBrain(VuEntity* entity) { return DigitalBrainOf(entity) != nullptr; }

void ReceiveAtcCommand(VuEntity* aircraft, VuEntity*, int command, uint32_t runwayTime, int16_t runwayEnd) {
  if (DigitalBrain* brain = DigitalBrainOf(aircraft); brain != nullptr) brain->ReceiveAtcCommand(command, runwayTime, runwayEnd);
}

AtcAlternate AlternateAirbase(VuEntity* aircraft) {
  const DigitalBrain* brain = DigitalBrainOf(aircraft);
  return brain != nullptr ? brain->AlternateAirbase() : AtcAlternate{};
}

// A status the aircraft's pilot reported to the tower. The pilot's own machine set it already: run
// there again the status would send the pilot back (a roll, 32, would line up again as 31). Only a
// copy of an aircraft another machine flies follows it.
void ReceiveAtcStatusChange(VuEntity* aircraft, VuEntity*, int status) {
  if (aircraft == nullptr || aircraft->IsLocal()) return;
  if (DigitalBrain* brain = DigitalBrainOf(aircraft); brain != nullptr) brain->ReceiveAtcStatusChange(status);
}

void ReceiveOrders(VuEntity* member, const WingmanMsg& order) {
  if (DigitalBrain* brain = DigitalBrainOf(member); brain != nullptr) brain->ReceiveOrders(order);
}

// A flight whose lead dies hands the lead on.
void PromoteWingman(SimBaseClass* from, VuEntity*) {
  AiSendCommand(dynamic_cast<AircraftClass*>(from), WingmanExtent::allButSender, kPromoteCommand, VU_ID{});
}

// A track message names the aircraft a shell was fired at: it tells its flight.
void TrackedCommand(VuEntity* to, int command, int extent, VuEntity* about) {
  AiSendCommand(dynamic_cast<AircraftClass*>(to), extent, static_cast<uint32_t>(command),
                about != nullptr ? about->Id() : VU_ID{});
}

}  // namespace

void FormatEntityName(VuEntity* entity, char* text, size_t size) {
  if (text == nullptr || size == 0) return;
  auto* object = dynamic_cast<VortanEntity*>(entity);
  if (entity == nullptr) {
    std::snprintf(text, size, "NULL object");
  } else if (object == nullptr || object->IsDead() || object->IsExploding()) {
    std::snprintf(text, size, "dead object %u:0x%X (%p)", IdCreator(entity), IdNumber(entity),
                  static_cast<const void*>(entity));
  } else if (VortanEntity* unit = object->IsSimEntity() ? object->GetCampaignObject() : object;
             unit != nullptr && unit->IsFlight()) {
    FormatFlightMember(object, static_cast<FlightClass*>(unit), text, size);
  } else if (object->IsObjective()) {
    std::snprintf(text, size, "objective %u:0x%X", IdCreator(entity), IdNumber(entity));
  } else {
    std::snprintf(text, size, "unknown object %u:0x%X", IdCreator(entity), IdNumber(entity));
  }
  if (object != nullptr && object->IsEntityFlagSet(LocalFlag::flownByPlayer)) AppendPlayerName(object, text, size);
}

void AddBrainVehicleHooks(SimVehicleHooks& hooks) { hooks.makeBrain = &MakeBrain; }

void SetBrainMaker(int kind, BrainMaker maker) {
  if (kind > 0 && kind < static_cast<int>(BrainMakers().size())) BrainMakers()[static_cast<size_t>(kind)] = maker;
}

void AddBrainSimHooks(SimHooks& hooks) {
  hooks.brainState = &BrainState;
  hooks.promoteWingman = &PromoteWingman;
  hooks.loadBrainData = &DigitalBrainStaticInit;
  hooks.freeBrainData = &DigitalBrainStaticExit;
  AddBrainAbortRangeHook(hooks);
}

void AddBrainControllerHooks(ControllerHooks& hooks) {
  hooks.hasBrain = &HasBrain;
  hooks.receiveOrders = &ReceiveOrders;
  hooks.brainCommand = &ReceiveAtcCommand;
  hooks.alternateAirbase = &AlternateAirbase;
  hooks.brainStatusChange = &ReceiveAtcStatusChange;
}

void AddBrainMessageHooks(SimMessageHooks& hooks) { hooks.aiCommand = &TrackedCommand; }

// The commands a flight's members give each other: the player's from his radio keys and menus
// (with their target spots), the AI leads', and the way out of both (the command's radio call,
// then the order to the members).
#include <algorithm>

#include "app/ConfigVars.h"
#include "campaign/units/air/Flight.h"
#include "sim/ai/brain/DigitalBrain.h"
#include "sim/ai/brain/TargetSpot.h"
#include "sim/ai/brain/WingmanRadioCalls.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/core/base/SimTarget.h"
#include "sim/core/objects/SimDriver.h"
#include "vortlib/messages/base/RadioCalls.h"
#include "vortlib/messages/controllers/ControllerHooks.h"
#include "vortlib/messages/controllers/WingmanMessages.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuSessionEntity.h"

namespace {

// Turns a player's or AI lead's command into a radio call and an order to the flight, and keeps
// the markers on commanded targets. PlayerCommand first updates the state a command touches, such
// as the formation, the OCA choices or the spots, and then passes it to SendCommand, which makes
// the call before TransmitOrder sends the message. A spot holds references to its marker and its
// target, so it must be changed through SetTargetSpot and RemoveTargetSpot.
enum Command : uint32_t {
  kAssignTarget = 9, kAssignGroup = 10, kWeaponsFree = 14, kClearSix = 17, kPince = 19, kPosthole = 20,
  kChainsaw = 21, kRejoin = 23, kPromote = 39, kSSOffset = 44, kOcaFirst = 123, kOcaSecondaryFirst = 134,
  kOcaLast = 144
};
constexpr uint32_t kOcaSecondaryOffset = 11;
constexpr VU_TIME kRejoinSpotMs = 15000;
constexpr uint32_t kSpotCameraState = 3;
// The target spots of the extents.
constexpr int kWingmanSpot = 0, kElementSpot = 1, kFlightSpot = 2;

// The formation commands lie in two separate ranges, 0 to 8 and 59 to 65.
bool IsFormation(uint32_t command) { return command <= 8 || (command >= 59 && command <= 65); }

bool IsTargetCommand(uint32_t command) {
  return command == kAssignTarget || command == kAssignGroup || command == kPince || command == kPosthole ||
         command == kChainsaw || command == kSSOffset;
}

// The spot of an extent; -1 for extents that have none.
int SpotOf(int extent) {
  if (extent == WingmanExtent::wingman) return kWingmanSpot;
  if (extent == WingmanExtent::element) return kElementSpot;
  if (extent == WingmanExtent::flight) return kFlightSpot;
  return -1;
}

// Spot expiry is counted on this clock and not on gSimElapsedMs, so code comparing expiry times
// has to use the same one.
VU_TIME GameNow() { return vuxGameTime.load(); }

VuEntity* FindEntity(VU_ID id) { return vuDatabase != nullptr && id != VU_ID{} ? vuDatabase->Find(id) : nullptr; }

DigitalBrain* BrainOf(VuEntity* entity) {
  auto* vehicle = dynamic_cast<SimVehicleClass*>(entity);
  return vehicle != nullptr ? dynamic_cast<DigitalBrain*>(vehicle->theBrain.get()) : nullptr;
}

// What an aircraft attacks: its brain's ground target, else its air target; none when it is dead.
VuEntity* AttackObjectOf(VuEntity* aircraft) {
  auto* object = dynamic_cast<VortanEntity*>(aircraft);
  DigitalBrain* brain = BrainOf(aircraft);
  if (object == nullptr || object->IsDead() || brain == nullptr) return nullptr;
  VuEntity* ground = brain->groundTarget != nullptr ? brain->groundTarget->BaseData() : nullptr;
  if (ground != nullptr) return ground;
  return brain->targetEntry != nullptr ? brain->targetEntry->BaseData() : nullptr;
}

}  // namespace

void AiSendPlayerCommand(uint32_t command, int extent, VU_ID target) {
  auto* player = dynamic_cast<AircraftClass*>(SimDriver.PlayerEntity());
  if (DigitalBrain* brain = BrainOf(player); brain != nullptr) brain->PlayerCommand(command, extent, target);
}

// A sender without a digital brain still gets the order out, but without the radio call. The
// extent comes before the command here and after it in AiSendPlayerCommand; both are integers, so
// a swap would compile.
void AiSendCommand(AircraftClass* sender, int extent, uint32_t command, VU_ID target) {
  if (DigitalBrain* brain = BrainOf(sender); brain != nullptr) {
    brain->SendCommand(extent, command, target);
    return;
  }
  SendWingmanMessage(sender, extent, command, target);
}

void DigitalBrain::SendCommand(int extent, uint32_t command, VU_ID target) {
  // Only the player's own call can be silenced, and the order below goes out either way.
  if (OwnChatterOn() || self != SimDriver.PlayerEntity()) SendCommandRadioCall(self, command, extent, target);
  TransmitOrder(extent, command, target);
}

void DigitalBrain::TransmitOrder(int extent, uint32_t command, VU_ID target) {
  SendWingmanMessage(self, extent, command, target);
}

void DigitalBrain::PlayerCommand(uint32_t command, int extent, VU_ID target) {
  FlightClass* flight = Flight();
  if (command == kPromote) {
    promoteFlag = !promoteFlag;
    // Switching the promotion off refills the call budget to 2. Either way the slot's assigned
    // target is reset, and the command still goes on to the flight.
    if (!promoteFlag) leadCallBudget = 2;
    if (flight != nullptr) flight->SetSlotAssignedTarget(self->PilotSlot(), -1);
  }
  if (IsFormation(command)) formation = static_cast<int>(command);
  if (command >= kOcaFirst && command <= kOcaLast) {
    PlayerOcaCommand(command);
    // PlayerOcaCommand sends its own order, so going on would send a second one.
    return;
  }
  // Any target passed in is replaced by the threat found. This is not a target command, so it is
  // sent even when no threat turns up.
  if (command == kClearSix) target = FindThreatForCommand(true);
  if (IsTargetCommand(command)) {
    if (target == VU_ID{}) target = controllerhooks::DesignatedTarget(self);
    // A target command with neither a given nor a designated target is dropped, with no call and
    // no order.
    if (target == VU_ID{}) return;
    if (g_nTargetSpotTimeout != 0) SpotOnTarget(extent, FindEntity(target));
  }
  // This command names no target, so the spot goes on what the addressed members already attack.
  if (command == kWeaponsFree && g_nTargetSpotTimeout != 0) SpotOnAttackedObject(extent);
  if (command == kRejoin) ExpireSpots(extent);
  SendCommand(extent, command, target);
}

// An OCA choice: a repeated index clears its choice and sends 0, a new one fills the primary
// choice first, then the secondary, then by the toggle word.
void DigitalBrain::PlayerOcaCommand(uint32_t command) {
  // Commands 123 to 133 are primary and 134 to 144 secondary, 11 apart. Command 136 gives primary
  // 125, secondary 136 and table entry 13; command 125 gives the same pair but entry 2.
  const uint32_t primary = command >= kOcaSecondaryFirst ? command - kOcaSecondaryOffset : command;
  const uint32_t secondary = primary + kOcaSecondaryOffset;
  const size_t entry = command - kOcaFirst;
  const int value = entry < ocaTargetIndex.size() ? ocaTargetIndex[entry] : 0;
  const int slot = std::min<int>(self->PilotSlot(), kFlightSlots - 1);
  const auto s = static_cast<size_t>(slot);
  uint32_t sent = primary;
  int carried = value;
  if (value == ocaPrimary[s]) {
    ocaPrimary[s] = -1;
    ocaToggle[s] = ocaToggle[s] == 1 ? 0 : 1;
    carried = 0;
  } else if (value == ocaSecondary[s]) {
    ocaSecondary[s] = -1;
    ocaToggle[s] = ocaToggle[s] == 1 ? 0 : 1;
    sent = secondary;
    carried = 0;
  } else if (ocaPrimary[s] == -1 || (ocaSecondary[s] != -1 && ocaToggle[s] == 0)) {
    // Starting with both empty, the first index becomes the primary and the second the secondary.
    // A third replaces the primary if the toggle is 0, otherwise the secondary.
    SetOCAPrimary(slot, value);
  } else {
    SetOCASecondary(slot, value);
    sent = secondary;
  }
  // The id carries the chosen index in its first field and names no entity; 0 tells the flight
  // that the choice was cleared.
  SendCommand(WingmanExtent::allButSender, sent, VU_ID{static_cast<uint32_t>(carried), 0});
}

void DigitalBrain::SpotOnTarget(int extent, VuEntity* object) {
  const int spot = SpotOf(extent);
  if (spot < 0 || object == nullptr) return;
  SetTargetSpot(spot, object);
  // A spot for the whole flight replaces the two narrower ones.
  if (spot == kFlightSpot) {
    RemoveTargetSpot(kElementSpot);
    RemoveTargetSpot(kWingmanSpot);
  }
}

void DigitalBrain::SpotOnAttackedObject(int extent) {
  FlightClass* flight = Flight();
  if (flight == nullptr) return;
  auto attacked = [&](int slot) { return AttackObjectOf(flight->GetComponentBySlot(slot)); };
  if (extent == WingmanExtent::wingman) {
    // The wingman of slot 0 is slot 1; for a sender in another slot it is slot 3. If he attacks
    // nothing, the old spot stays.
    VuEntity* object = attacked(self->PilotSlot() == 0 ? 1 : 3);
    if (object != nullptr) SetTargetSpot(kWingmanSpot, object);
  } else if (extent == WingmanExtent::element) {
    VuEntity* object = attacked(2);
    if (object == nullptr) object = attacked(3);
    if (object != nullptr) SetTargetSpot(kElementSpot, object);
  } else if (extent == WingmanExtent::flight && targetSpot[kFlightSpot].spot == nullptr) {
    // Runs only while there is no flight spot, and takes the first attacked object in slot order.
    for (int slot = 0; slot < kFlightSlots; ++slot) {
      VuEntity* object = attacked(slot);
      if (object == nullptr) continue;
      SetTargetSpot(kFlightSpot, object);
      RemoveTargetSpot(kElementSpot);
      RemoveTargetSpot(kWingmanSpot);
      break;
    }
  }
}

void DigitalBrain::ExpireSpots(int extent) {
  const VU_TIME expiry = GameNow() + kRejoinSpotMs;
  const int spot = SpotOf(extent);
  for (int i = 0; i < kTargetSpots; ++i) {
    // The flight extent covers all the spots, while an extent without one gives -1 and matches
    // none. Spots are given 15 more seconds and not removed at once.
    if (spot == kFlightSpot || i == spot) targetSpot[i].expires = expiry;
  }
}

void DigitalBrain::SetTargetSpot(int index, VuEntity* object) {
  if (index < 0 || index >= kTargetSpots || object == nullptr) return;
  TargetSpot& marker = targetSpot[index];
  if (marker.spot == nullptr) {
    auto* spot = new ::TargetSpot();
    // Whatever driver SetDriver hands back is deleted here, so that replacing it leaks nothing.
    delete spot->SetDriver(new TargetSpotDriver(spot));
    VuReferenceEntity(spot);
    if (vuDatabase != nullptr) vuDatabase->Insert(spot);
    marker.spot = spot;
  } else {
    ForgetSpotCamera(marker.spot);
  }
  // The new object is referenced before the old one is released. If both are the same, its count
  // cannot drop to zero in between.
  VuReferenceEntity(object);
  if (marker.target != nullptr) VuDeReferenceEntity(marker.target);
  marker.target = object;
  marker.expires = GameNow() + static_cast<VU_TIME>(g_nTargetSpotTimeout);
  marker.spot->SetPosition(object->XPos(), object->YPos(), object->ZPos());
  if (vuLocalSessionEntity != nullptr) vuLocalSessionEntity->AddCamera(marker.spot->Id(), kSpotCameraState);
}

void DigitalBrain::ReleaseTargetSpots() {
  for (int i = 0; i < kTargetSpots; ++i) RemoveTargetSpot(i);
}

/*
 * Turns numeric request codes into game messages. The tower, tanker and FAC senders choose their
 * own receiver, from the TACAN, a nearest search or the player himself, while the AWACS sender
 * passes on the contact it is given. A spoken call, where there is one, goes out before the
 * request message. SendAWACSRequest passes its FAC codes on to SendFACRequest and then still sends
 * its own message. The promote flag and the OCA accessors read the player's digital brain through
 * BrainOf and fall back to a neutral answer when there is none.
 */
#include "sim/cockpit/radiomenu/RadioRequests.h"

#include "app/log/MonoPrint.h"
#include "app/log/NotBuiltYet.h"
#include "campaign/entities/CampBase.h"
#include "sim/ai/brain/DigitalBrain.h"
#include "sim/avionics/navigation/NavigationSystem.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/objects/SimVehicle.h"
#include "vortlib/entities/GridCell.h"
#include "vortlib/entities/VortanEntity.h"
#include "vortlib/messages/base/MessageTargets.h"
#include "vortlib/messages/base/RadioCalls.h"
#include "vortlib/messages/base/RadioMessages.h"
#include "vortlib/messages/base/VortanSendMessage.h"
#include "vortlib/messages/controllers/ControllerHooks.h"
#include "vortlib/messages/controllers/ControllerMessages.h"
#include "vu/core/VuDatabase.h"

namespace {

// The pick codes and the page positions must stay equal in number: a position is code - 32, so 32
// gives 0 and 41 gives 9.
constexpr int kFirstFlightPick = 32, kLastFlightPick = 41, kFacPositions = 10;

VuEntity* Player() { return SimDriver.PlayerEntity(); }
VU_ID IdOf(const VuEntity* entity) { return entity != nullptr ? entity->Id() : vuNullId; }
VuEntity* Find(VU_ID id) { return id != vuNullId && vuDatabase != nullptr ? vuDatabase->Find(id) : nullptr; }

// Null comes back for a null vehicle, for one that is no sim vehicle and for one flown by another
// kind of brain, so callers need a single test.
DigitalBrain* BrainOf(VuEntity* vehicle) {
  auto* sim = dynamic_cast<SimVehicleClass*>(vehicle);
  return sim != nullptr ? dynamic_cast<DigitalBrain*>(sim->theBrain.get()) : nullptr;
}

// Reads the station of whichever source controls the TACAN at the moment. Tanker and FAC requests
// use it; the tower request asks for the current TACAN station instead.
VU_ID TunedStationId() {
  if (gNavigationSys == nullptr) return vuNullId;
  return gNavigationSys->GetTacanVuID(gNavigationSys->GetControlSrc());
}

// The radio call spoken for a tower code; -1 keeps the request silent. Code 11, for example, is
// still sent, but without a voice.
int OwnTowerCall(int code) {
  switch (code) {
    case 0: case 2: return 103;
    case 1: return 104;
    case 3: return 366;
    case 4: return 365;
    case 6: return 348;
    case 7: return 360;
    default: return -1;
  }
}

// The AWACS menu's FAC items: the FAC request each stands for, -1 for none.
int FacRequestOfAwacsCode(int code) {
  switch (code) {
    case 33: return 0;
    case 34: return 2;
    case 37: return 9;
    case 38: return 10;
    case 40: return 12;
    case 41: return 13;
    case 44: return 30;
    // The ten flight picks lie 18 higher in the AWACS menu: code 53 becomes FAC code 35, which is
    // position 3 of the flights page.
    default: return code >= 50 && code <= 59 ? code - 18 : -1;
  }
}

// The flight at a position of the FAC flights page (fighters first); null for none.
VuEntity* FacFlightAt(VuEntity* player, int position, bool* fighter) {
  // k counts on across both lists while i restarts. With three fighters, positions 0 to 2 are
  // fighters and position 4 is entry 1 of the waiting list. The null entry that ends a list leaves
  // the inner loop before k is raised, so no position is lost between the lists.
  int k = 0;
  for (int list = 0; list < 2; ++list) {
    for (int i = 0; k < kFacPositions; ++i, ++k) {
      VuEntity* entry = PlayerFacListEntry(player, list, i);
      if (entry == nullptr) break;
      if (k == position) {
        *fighter = list == 0;
        return entry;
      }
    }
  }
  return nullptr;
}

FACMsg* NewFacMessage(VU_ID entity) { return new FACMsg(entity, LocalGameTarget(), true); }

}  // namespace

void SendATCRequest(int code, int withVoice) {
  VuEntity* player = Player();
  const VU_ID stationId = player != nullptr ? gNavigationSys != nullptr ? gNavigationSys->GetCurrentTacanVuID() : vuNullId
                                            : vuNullId;
  VuTargetEntity* game = LocalGameTarget();
  // The code is tested for a call before SendTowerRequestCall, so the -1 of OwnTowerCall is never
  // passed on as a call number.
  if (withVoice != 0 && OwnChatterOn() && player != nullptr && OwnTowerCall(code) >= 0) {
    SendTowerRequestCall(player, stationId, game, OwnTowerCall(code));
  }
  VuEntity* station = Find(stationId);
  // A station that is not found or has no ATC brain is replaced by the null id; the request is
  // sent all the same.
  const bool airbase = station != nullptr && controllerhooks::HasAtcBrain(station);
  auto* message = new ATCMsg(airbase ? stationId : vuNullId, game, true);
  message->aircraft = IdOf(player);
  message->request = static_cast<uint32_t>(code);
  VortanSendMessage(message, false);
}

void SendTankerRequest(int code) {
  VuEntity* player = Player();
  VuEntity* tanker = nullptr;
  // A flight tuned on the TACAN takes precedence. The search for the nearest one starts from the
  // player, so without a player and a tuned flight there is no tanker.
  if (auto* tuned = dynamic_cast<VortanEntity*>(Find(TunedStationId())); tuned != nullptr && tuned->IsFlight()) {
    tanker = tuned;
  } else if (player != nullptr) {
    tanker = SimDriver.FindNearestTacanEntity(player);
  }
  VortanEntity* lead = nullptr;
  // The request is addressed to the lead of the unit's components, not to the unit itself. With no
  // unit or no lead, IdOf turns the null into the null id.
  if (auto* unit = dynamic_cast<CampBaseClass*>(tanker)) lead = unit->GetComponentLead();
  auto* message = new TankerMsg(IdOf(lead), LocalGameTarget(), true);
  message->value = 2.0f;
  message->code = static_cast<uint32_t>(code);
  message->receiver = IdOf(player);
  VortanSendMessage(message, false);
}

void SendFACRequest(int code) {
  VuEntity* player = Player();
  const bool pick = code >= kFirstFlightPick && code <= kLastFlightPick;
  FACMsg* message = nullptr;
  // These requests are addressed to the player's own id, so no FAC is looked up and no check-out
  // is sent.
  if (PlayerInFacMode(player) || code == 9 || pick) {
    message = NewFacMessage(IdOf(player));
  } else {
    VuEntity* fac = nullptr;
    if (auto* tuned = dynamic_cast<VortanEntity*>(Find(TunedStationId())); tuned != nullptr && tuned->IsAirplane()) {
      fac = tuned;
    } else if (player != nullptr) {
      fac = SimDriver.FindNearestFAC(player);
    }
    VuEntity* current = PlayerCurrentFac(player);
    // Changing to another FAC first checks the player out of the current one, so that this message
    // is sent before the new request. It also happens when no other FAC was found, since fac is
    // then null and differs from current.
    if (current != nullptr && current != fac) {
      FACMsg* checkOut = NewFacMessage(current->Id());
      checkOut->code = FacCode::checkOut;
      checkOut->from = IdOf(player);
      checkOut->timeToLive = 0.0f;
      VortanSendMessage(checkOut, false);
    }
    message = NewFacMessage(IdOf(fac));
  }
  message->values[0] = 1.0f;
  message->code = static_cast<uint32_t>(code);
  // For a pick, the sender is the flight picked, not the player. It starts as the null id and
  // stays so when the position is empty; the code then also stays the plain pick code.
  message->from = pick ? vuNullId : IdOf(player);
  if (pick) {
    bool fighter = false;
    // The list decides the meaning: code 35 with four fighters marks a target for the fourth, but
    // with two fighters it checks in entry 1 of the waiting list.
    if (VuEntity* flight = FacFlightAt(player, code - kFirstFlightPick, &fighter)) {
      message->from = flight->Id();
      message->code = fighter ? FacCode::markTarget : FacCode::checkIn;
      if (!fighter) message->values[0] = 0.0f;
    }
  }
  message->timeToLive = 0.0f;
  VortanSendMessage(message, false);
}

namespace {

// The player's spoken AWACS request, when the code has one.
void SendOwnAwacsCall(VuEntity* player, int code) {
  static constexpr struct {
    int code, call;
  } kCalls[] = {{0, 101},  {1, 219},  {3, 140},  {6, 130},  {7, 185},  {8, 69},   {9, 364},  {10, 224},
                {11, 50},  {12, 319}, {13, 227}, {14, 229}, {15, 228}, {31, 314}, {32, 345}};
  VuTargetEntity* game = LocalGameTarget();
  // This call is built here because its words are changed before sending: YPos goes into word 2
  // and XPos into word 3, both as grid values. If no call can be made nothing is spoken, but the
  // caller still sends the request.
  if (code == 4) {
    RadioChatterMsg* call = CreatePilotRadioCall(player, game, 122);
    if (call == nullptr) return;
    call->words[1] = static_cast<int16_t>(call->words[1] - 36);
    call->words[2] = static_cast<int16_t>(FeetToGrid(static_cast<float>(player->YPos())));
    call->words[3] = static_cast<int16_t>(FeetToGrid(static_cast<float>(player->XPos())));
    VortanSendMessage(call, false);
    return;
  }
  if (code == 5) {
    auto* vehicle = dynamic_cast<VortanEntity*>(player);
    if (vehicle == nullptr || vehicle->GetCampaignObject() == nullptr) return;
    // Call 55 is spoken while mission weapons remain, call 54 when there are none.
    SendFlightRadioCall(player, game, controllerhooks::MissionWeapons(player) > 0 ? 55 : 54);
    return;
  }
  // A code missing from the table, such as 2, is simply not spoken.
  for (const auto& entry : kCalls) {
    if (entry.code == code) SendFlightRadioCall(player, game, entry.call);
  }
}

}  // namespace

void SendAWACSRequest(int code, VU_ID target, int withVoice) {
  VuEntity* player = Player();
  // The voice flag guards the FAC branch too: a FAC code is forwarded only when withVoice is not 0
  // and there is a player.
  if (withVoice != 0 && player != nullptr) {
    if (const int fac = FacRequestOfAwacsCode(code); fac >= 0) {
      SendFACRequest(fac);
    } else {
      SendOwnAwacsCall(player, code);
    }
  }
  // Sent for FAC codes as well, with the menu's own number: code 33 sends FAC request 0 and then
  // an AWACS message with code 33.
  auto* message = new AWACSMsg(IdOf(player), LocalGameTarget(), true);
  message->contact = target;
  message->code = static_cast<uint32_t>(code);
  MonoPrint("Sending AWACS message #%d.\n", code);
  VortanSendMessage(message, true);
}

bool PlayerPromoteFlag(VuEntity* vehicle) {
  const DigitalBrain* brain = BrainOf(vehicle);
  return brain != nullptr && brain->promoteFlag;
}

bool PlayerInFacMode(VuEntity* vehicle) {
  if (vehicle == nullptr) return false;
  NotBuiltYet("DigitalBrain FAC mode");
  return false;
}

VuEntity* PlayerCurrentFac(VuEntity* vehicle) {
  return vehicle != nullptr ? controllerhooks::FacPartner(vehicle) : nullptr;
}

VuEntity* PlayerFacListEntry(VuEntity* vehicle, int list, int index) {
  // FacFlightAt relies on the null beyond the count to find the end of a list.
  if (vehicle == nullptr || index < 0 || index >= controllerhooks::FacListCount(vehicle, list)) return nullptr;
  return controllerhooks::FacListEntry(vehicle, list, index);
}

bool PlayerFacListMissing(VuEntity* vehicle, int) { return vehicle == nullptr || BrainOf(vehicle) == nullptr; }

void SetPlayerOcaChoice(VuEntity* vehicle, int item, int value) {
  DigitalBrain* brain = BrainOf(vehicle);
  if (brain == nullptr || item < 0 || item >= static_cast<int>(brain->ocaTargetIndex.size())) return;
  brain->ocaTargetIndex[static_cast<size_t>(item)] = value;
}

int PlayerOcaTarget(VuEntity* vehicle, int kind, int position) {
  const DigitalBrain* brain = BrainOf(vehicle);
  if (brain == nullptr || position < 1 || position > 4) return -1;
  // Positions count from 1 and the slots from 0, so position 4 reads slot 3. The -1 for no brain
  // differs from the feature indices, which start at 0, so it puts no mark on a feature.
  const auto slot = static_cast<size_t>(position - 1);
  return kind == 0 ? brain->ocaPrimary[slot] : brain->ocaSecondary[slot];
}

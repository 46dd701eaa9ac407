// The radio key commands: the pop-up radio menus, their pages and their send key, the radio
// channel, and the direct calls to the tower, a forward air controller, a tanker and the AWACS.
// Each acts on key down while the player flies his aircraft and has not begun to eject.
#include "sim/aircraft/Aircraft.h"
#include "sim/airframe/Airframe.h"
#include "sim/avionics/icp/ICPClass.h"
#include "sim/cockpit/OTWDriver.h"
#include "sim/cockpit/panels/CockpitManager.h"
#include "sim/cockpit/radiomenu/MenuManager.h"
#include "sim/cockpit/radiomenu/RadioRequests.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/input/KeyCommands.h"
#include "sim/keys/SimKeyCommands.h"
#include "sim/keys/SimKeyContext.h"
#include "sound/VoiceManager.h"

using namespace simkeys;

namespace {

// Sends the player's radio keys either to the pop-up menu or straight out as a request. Radio
// guards the commands by returning the aircraft only when a call may be made, and a null from it
// ends the command, except in RadioMessageSend, which may then close the menu. The menu keys share
// OpenMenu and differ in message type and extent; the direct calls carry their request kind as a
// template argument. The tanker's ready call and the radio channel step also look at the avionics
// setting, where 3 is the realistic one.
constexpr int kRealisticAvionics = 3;

// The radio guard: key down, the player flying his aircraft, no ejection begun.
AircraftClass* Radio(int state) {
  // Pressed is tested first, so EjectTriggered is not called on a null aircraft.
  AircraftClass* aircraft = Pressed(state);
  return aircraft != nullptr && !aircraft->EjectTriggered() ? aircraft : nullptr;
}

// The key and state are passed on unchanged with the message type, so the menu itself decides what
// a repeated press does; without a menu the press is dropped.
void OpenMenu(int key, int state, int messageType, int extent) {
  if (Radio(state) == nullptr) return;
  if (MenuManager* menu = ThePopupMenu()) menu->KeyPress(key, state, messageType, extent);
}

// The wing, element and flight commands open the same wingman menu and are told apart only by the
// extent, 0, 1 or 2; the other menus pass 6.
void RadioWingCommand(int key, int state, CPButtonObject*) { OpenMenu(key, state, MenuMessage::wingman, 0); }
void RadioElementCommand(int key, int state, CPButtonObject*) { OpenMenu(key, state, MenuMessage::wingman, 1); }
void RadioFlightCommand(int key, int state, CPButtonObject*) { OpenMenu(key, state, MenuMessage::wingman, 2); }
void RadioTankerCommand(int key, int state, CPButtonObject*) { OpenMenu(key, state, MenuMessage::tanker, 6); }
void RadioTowerCommand(int key, int state, CPButtonObject*) { OpenMenu(key, state, MenuMessage::atc, 6); }
void RadioAWACSCommand(int key, int state, CPButtonObject*) { OpenMenu(key, state, MenuMessage::awacs, 6); }
void RadioMenuCommand(int key, int state, CPButtonObject*) { OpenMenu(key, state, MenuMessage::menu, 6); }

// A vehicle that can no longer talk: none, the ejected pilot, or exploding or dead.
bool RadioLost(const VortanEntity* vehicle) {
  // The null test must stay first, since the tests after it use the vehicle.
  return vehicle == nullptr || vehicle->IsEject() || vehicle->IsExploding() || vehicle->IsDead();
}

void RadioMessageSend(int key, int state, CPButtonObject*) {
  // Fetched ahead of the guard because both paths need it: one to close the menu, the other to
  // pass on the key.
  MenuManager* menu = ThePopupMenu();
  if (Radio(state) == nullptr) {
    // Radio is also null on key release, so this path runs then too, and RadioLost decides whether
    // the menu closes: releasing the key in a healthy aircraft leaves it open. With no player
    // entity the cast gives null, which counts as lost.
    auto* vehicle = dynamic_cast<VortanEntity*>(SimDriver.PlayerEntity());
    if (menu != nullptr && RadioLost(vehicle)) menu->Close();
    return;
  }
  // The message type none marks this as the send key and not a request for a particular menu.
  if (menu != nullptr) menu->KeyPress(key, state, MenuMessage::none, 6);
}

void OTWRadioMenuStep(int, int state, CPButtonObject*) {
  if (Radio(state) == nullptr) return;
  if (MenuManager* menu = ThePopupMenu()) menu->NextPage(state);
}

void OTWRadioMenuStepBack(int, int state, CPButtonObject*) {
  if (Radio(state) == nullptr) return;
  if (MenuManager* menu = ThePopupMenu()) menu->PreviousPage(state);
}

void SimCycleRadioChannel(int, int state, CPButtonObject*) {
  if (Radio(state) == nullptr) return;
  // Without a cockpit there is no ICP; the channel still steps, on radio 0, and the page below is
  // left alone.
  ICPClass* icp = OTWDriver.cockpit != nullptr ? OTWDriver.cockpit->Icp() : nullptr;
  // COM1 is the UHF radio, radio 0 of the voices; COM2 radio 1.
  const int radio = icp == nullptr || icp->commRadio == 0 ? 0 : 1;
  if (gVoiceManager != nullptr) gVoiceManager->NextRadioFrequency(radio);
  // The page's rows are cleared only at setting 3, while the CNI page is up and no override is
  // active, so other pages keep their text. The null test guards the flag reads that follow it.
  if (icp != nullptr && AvionicsSetting() == kRealisticAvionics && (icp->flags & ICPClass::ICP_CNI) != 0 &&
      icp->overrideMode == 0) {
    icp->ClearStrings();
  }
}

// --- The tower ---

template <int kind>
void AtcRequest(int, int state, CPButtonObject*) {
  // The kind comes from the table row, and the second argument is 1 for every tower request here.
  if (Radio(state) != nullptr) SendATCRequest(kind, 1);
}

// --- The forward air controller ---

template <int kind>
void FacCall(int, int state, CPButtonObject*) {
  if (Radio(state) != nullptr) SendFACRequest(kind);
}

// --- The tanker ---

template <int kind>
void TankerCall(int, int state, CPButtonObject*) {
  if (Radio(state) != nullptr) SendTankerRequest(kind);
}

void TankerReadyForGas(int, int state, CPButtonObject*) {
  AircraftClass* aircraft = Radio(state);
  if (aircraft == nullptr) return;
  // Only at setting 3 must the refuel door be open before the call goes out; a missing airframe
  // counts as a closed door. At the other settings the call is sent at once.
  if (AvionicsSetting() == kRealisticAvionics) {
    const AirframeClass* af = aircraft->theAirframe.get();
    if (af == nullptr || (af->fuelSwitches & AirframeClass::kRefuelDoorOpen) == 0) return;
  }
  // Kind 1 has no TankerCall row, so in this table the ready call always passes the door check
  // above.
  SendTankerRequest(1);
}

// --- The AWACS: about the player's own aircraft ---

template <int kind>
void AwacsCall(int, int state, CPButtonObject*) {
  // The request carries the aircraft's id, which tells the AWACS whom the call concerns.
  if (AircraftClass* aircraft = Radio(state)) SendAWACSRequest(kind, aircraft->Id(), 1);
}

struct Row {
  int id;
  KeyCommandCallback callback;
};

// The numbers in the template arguments are the request kinds passed to the senders and are not
// consecutive; changing one sends a different message for the same key.
const Row kRows[] = {
    {KeyCommandId::RadioWingCommand, RadioWingCommand},
    {KeyCommandId::RadioElementCommand, RadioElementCommand},
    {KeyCommandId::RadioFlightCommand, RadioFlightCommand},
    {KeyCommandId::RadioTankerCommand, RadioTankerCommand},
    {KeyCommandId::RadioTowerCommand, RadioTowerCommand},
    {KeyCommandId::RadioAWACSCommand, RadioAWACSCommand},
    {KeyCommandId::RadioMenuCommand, RadioMenuCommand},
    {KeyCommandId::RadioMessageSend, RadioMessageSend},
    {KeyCommandId::OTWRadioMenuStep, OTWRadioMenuStep},
    {KeyCommandId::OTWRadioMenuStepBack, OTWRadioMenuStepBack},
    {KeyCommandId::SimCycleRadioChannel, SimCycleRadioChannel},
    {KeyCommandId::ATCRequestClearance, AtcRequest<0>},
    {KeyCommandId::ATCRequestEmergencyClearance, AtcRequest<1>},
    {KeyCommandId::ATCRequestTakeoff, AtcRequest<3>},
    {KeyCommandId::ATCRequestTaxi, AtcRequest<4>},
    {KeyCommandId::ATCAbortApproach, AtcRequest<6>},
    {KeyCommandId::ATCReqLandingNumber, AtcRequest<7>},
    {KeyCommandId::ATCRequestOHB, AtcRequest<11>},
    {KeyCommandId::FACCheckIn, FacCall<0>},
    {KeyCommandId::FACCheckOut, FacCall<2>},
    {KeyCommandId::FACIn, FacCall<9>},
    {KeyCommandId::FACOut, FacCall<10>},
    {KeyCommandId::FACRequestMark, FacCall<11>},
    {KeyCommandId::FACRequestTarget, FacCall<12>},
    {KeyCommandId::FACRequestBDA, FacCall<13>},
    {KeyCommandId::FACRequestLocation, FacCall<14>},
    {KeyCommandId::FACRequestTACAN, FacCall<15>},
    {KeyCommandId::TankerRequestFuel, TankerCall<0>},
    {KeyCommandId::TankerReadyForGas, TankerReadyForGas},
    {KeyCommandId::TankerDoneRefueling, TankerCall<2>},
    {KeyCommandId::TankerBreakaway, TankerCall<4>},
    {KeyCommandId::AWACSWilco, AwacsCall<0>},
    {KeyCommandId::AWACSUnable, AwacsCall<1>},
    {KeyCommandId::AWACSRequestPicture, AwacsCall<3>},
    {KeyCommandId::AWACSRequestHelp, AwacsCall<4>},
    {KeyCommandId::AWACSRequestRelief, AwacsCall<5>},
    {KeyCommandId::AWACSRequestTanker, AwacsCall<12>},
    {KeyCommandId::AWACSRequestCarrier, AwacsCall<32>},
};

}  // namespace

// Until this has run, none of the radio ids has a callback from this table.
void RegisterRadioKeyCommands() {
  for (const Row& row : kRows) RegisterKeyCommand(row.id, row.callback);
}

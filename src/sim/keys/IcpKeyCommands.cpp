// The up-front control panel's keys: its 27 buttons, the master-mode buttons that take the fire
// control computer to air-to-air, air-to-ground or navigation (with the radar's mode and the
// MFDs' page sets), T-ILS, the navigation mode step, and the three returns to the master mode
// the panel makes when it leaves a page.
#include "sim/keys/IcpKeyCommands.h"

#include "app/PlayerOptions.h"
#include "app/log/LogFile.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/avionics/AvionicsHooks.h"
#include "sim/avionics/FireControlComputer.h"
#include "sim/avionics/icp/ICPClass.h"
#include "sim/avionics/mfd/MFDClass.h"
#include "sim/avionics/mfd/SmsDrawable.h"
#include "sim/cockpit/OTWDriverHooks.h"
#include "sim/cockpit/panels/CockpitManager.h"
#include "sim/core/base/SimFaults.h"
#include "sim/input/KeyCommands.h"
#include "sim/keys/SimKeyCommands.h"
#include "sim/keys/SimKeyContext.h"
#include "sim/sensors/Radar.h"
#include "sim/weapons/SMS.h"

using namespace simkeys;
using FCC = FireControlComputer;

namespace {

// The cockpit button SimNextNavMode hands to the panel when it acts as the T-ILS button.
constexpr int kTilsButtonId = 1015;
// The weapon class asked of the stores whenever a key or a return enters air-to-ground.
constexpr int kAirGroundClass = 2;

ICPClass* Icp() { return avionicshook::UpFrontControls(); }

// Without a panel the press is dropped silently, and the callers still go on to the master mode,
// radar and MFDs.
void PressButton(int button, CPButtonObject* cockpitButton) {
  if (ICPClass* icp = Icp()) icp->HandleButton(button, cockpitButton);
}

// The player's aircraft on a key press, before he began to eject.
AircraftClass* Seated(int state) {
  AircraftClass* aircraft = Pressed(state);
  return aircraft != nullptr && !aircraft->EjectTriggered() ? aircraft : nullptr;
}

// A missing computer counts as not in override, so callers pass this test with a null fcc and
// depend on SetMasterMode and MfdsFollow to ignore it.
bool InOverride(const FCC* fcc) {
  return fcc != nullptr && (fcc->GetMasterMode() == FCC::Dogfight || fcc->GetMasterMode() == FCC::MissileOverride);
}

void SetMasterMode(const char* command, FCC* fcc, int mode) {
  if (fcc == nullptr) return;
  fcc->SetMasterMode(mode);
  // Logs the mode read back from the computer, not the one requested, so the trace shows what it
  // really took.
  LogPrint(LogCat::input, LogLevel::trace, "%s: master mode %d", command, fcc->GetMasterMode());
}

void AirRadar(AircraftClass* aircraft) {
  if (RadarClass* radar = Radar(aircraft)) radar->SelectAirMode();
}

void GroundRadar(AircraftClass* aircraft) {
  if (RadarClass* radar = Radar(aircraft)) radar->SelectGroundMode();
}

// Both front MFDs take the page set of the computer's master-mode group.
void MfdsFollow(const FCC* fcc) {
  if (fcc == nullptr) return;
  // The group is read from the computer at this moment, so a caller that changes the master mode
  // must do it first; called earlier, the MFDs would get the old group's pages.
  const int group = fcc->GetMasterModeGroup();
  for (int n = 0; n < 2; ++n) {
    if (MFDClass* mfd = Mfd(n)) mfd->SetNewMasterMode(group);
  }
}

// Sets fixed pages whatever the computer's mode; the mode buttons use it without realistic
// avionics, where MfdsFollow is not called.
void SetPages(int leftPage, int rightPage) {
  if (MFDClass* left = Mfd(0)) left->SetNewMode(leftPage);
  if (MFDClass* right = Mfd(1)) right->SetNewMode(rightPage);
}

void SetIcpBits(uint32_t on, uint32_t off) {
  // Bits are set first and cleared after, so a bit given in both masks ends up clear. With ICP_AA
  // on and ICP_AG off the call swaps the two modes in one write; with nothing on and both off it
  // leaves neither.
  if (ICPClass* icp = Icp()) icp->flags = (icp->flags | on) & ~off;
}

bool IcpBit(uint32_t bit) {
  const ICPClass* icp = Icp();
  return icp != nullptr && (icp->flags & bit) != 0;
}

// A button of the panel: refused after ejection, or acting only with realistic avionics.
enum class Row { kRefusedAfterEjection, kRealisticOnly };

// The button and its rule are fixed at compile time, and each table row names one pair. Only one
// of the two tests applies to a button: the realistic-only ones are not tested for ejection here.
template <int Button, Row Kind>
void IcpButton(int, int state, CPButtonObject* cockpitButton) {
  AircraftClass* aircraft = Pressed(state);
  if (aircraft == nullptr) return;
  if (Kind == Row::kRealisticOnly && !IsRealisticAvionics()) return;
  if (Kind == Row::kRefusedAfterEjection && aircraft->EjectTriggered()) return;
  PressButton(Button, cockpitButton);
}

constexpr auto kRefused = Row::kRefusedAfterEjection;
constexpr auto kRealistic = Row::kRealisticOnly;

void SimICPFAck(int key, int state, CPButtonObject* cockpitButton) {
  AircraftClass* aircraft = Seated(state);
  if (aircraft == nullptr) return;
  IcpButton<ICPClass::kFaultAck, kRefused>(key, state, cockpitButton);
  // The latch is cleared only after the button was handled, so the panel sees the press with the
  // latch still as it was.
  if (IsRealisticAvionics() && aircraft->mFaults != nullptr) aircraft->mFaults->ClearFaultCautionLatch();
}

// The six key: the panel's 6 with realistic avionics, else the LINK button.
void SimICPSIX(int key, int state, CPButtonObject* cockpitButton) {
  if (IsRealisticAvionics()) {
    IcpButton<ICPClass::kSix, kRealistic>(key, state, cockpitButton);
  } else {
    IcpButton<ICPClass::kLink, kRefused>(key, state, cockpitButton);
  }
}

void StoresPageToWeapon(const AircraftClass* aircraft) {
  if (SmsDrawable* page = StoresPage(aircraft)) page->SetDisplayMode(SmsDrawable::Weapon);
}

// Takes the aircraft from Player and not from Pressed, so key releases get in as well and each
// branch has to test Down itself. Without realistic avionics every press selects guns and the
// fixed radar and stores pages. With them the button is a toggle: the first press enters
// air-to-air, a second returns to navigation.
void SimICPAA(int, int state, CPButtonObject* cockpitButton) {
  AircraftClass* aircraft = Player();
  if (aircraft == nullptr) return;
  FCC* fcc = Fcc(aircraft);
  if (!IsRealisticAvionics()) {
    if (!Down(state) || aircraft->EjectTriggered()) return;
    PressButton(ICPClass::kAAMode, cockpitButton);
    SetMasterMode("SimICPAA", fcc, FCC::Gun);
    AirRadar(aircraft);
    SetPages(MFDClass::FCR, MFDClass::SMS);
    return;
  }
  // Stands before any change, so in dogfight or missile override the key does nothing, not even to
  // the stores page.
  if (InOverride(fcc)) return;
  // Done before the key-down test, so with realistic avionics a release also brings the stores
  // page to its weapon display.
  StoresPageToWeapon(aircraft);
  if (!Down(state) || aircraft->EjectTriggered()) return;
  int button = ICPClass::kAAMode;
  // The panel's bit, not the computer's mode, tells whether this press enters or leaves. With
  // ICP_AA set, both bits are cleared, the computer goes to Nav and the NAV button is pressed in
  // place of A-A.
  if (IcpBit(ICPClass::ICP_AA)) {
    SetIcpBits(0, ICPClass::ICP_AA | ICPClass::ICP_AG);
    SetMasterMode("SimICPAA", fcc, FCC::Nav);
    button = ICPClass::kNavMode;
  } else {
    SetIcpBits(ICPClass::ICP_AA, ICPClass::ICP_AG);
    // The test is needed although SetMasterMode accepts null, because lastAaMaster is read from
    // fcc before the call. Entering this way resumes the last air-to-air mode rather than always
    // choosing guns.
    if (fcc != nullptr) SetMasterMode("SimICPAA", fcc, fcc->lastAaMaster);
  }
  PressButton(button, cockpitButton);
  AirRadar(aircraft);
  // Last, because it reads the group of the master mode set above.
  MfdsFollow(fcc);
}

// Built like SimICPAA, with Player and its own key-down tests, but entering air-to-ground with
// realistic avionics also needs stores.
void SimICPAG(int, int state, CPButtonObject* cockpitButton) {
  AircraftClass* aircraft = Player();
  if (aircraft == nullptr) return;
  FCC* fcc = Fcc(aircraft);
  if (!IsRealisticAvionics()) {
    if (!Down(state) || aircraft->EjectTriggered()) return;
    PressButton(ICPClass::kAGMode, cockpitButton);
    SetMasterMode("SimICPAG", fcc, FCC::AirGroundBomb);
    GroundRadar(aircraft);
    SetPages(MFDClass::FCR, MFDClass::SMS);
    return;
  }
  if (InOverride(fcc)) return;
  StoresPageToWeapon(aircraft);
  if (!Down(state) || aircraft->EjectTriggered()) return;
  int button = ICPClass::kAGMode;
  // A second press leaves: it clears both bits and goes to Nav, and this way out does not need the
  // stores.
  if (IcpBit(ICPClass::ICP_AG)) {
    SetIcpBits(0, ICPClass::ICP_AA | ICPClass::ICP_AG);
    SetMasterMode("SimICPAG", fcc, FCC::Nav);
    button = ICPClass::kNavMode;
  } else {
    SMSClass* sms = Sms(aircraft);
    // Returns before the bits, the master mode and the button are touched, so without stores the
    // panel and the computer stay in step in their old mode.
    if (sms == nullptr) return;
    SetIcpBits(ICPClass::ICP_AG, ICPClass::ICP_AA);
    SetMasterMode("SimICPAG", fcc, FCC::AirGroundBomb);
    // The weapon class is stepped once the computer is already in AirGroundBomb.
    sms->StepWeaponClass(kAirGroundClass);
  }
  PressButton(button, cockpitButton);
  GroundRadar(aircraft);
  MfdsFollow(fcc);
}

void NavButton(int, int state, CPButtonObject* cockpitButton) {
  AircraftClass* aircraft = Seated(state);
  if (aircraft == nullptr) return;
  PressButton(ICPClass::kNavMode, cockpitButton);
  FCC* fcc = Fcc(aircraft);
  // The panel has had its NAV press by now; an override holds back only the master mode, the radar
  // and the MFDs.
  if (fcc == nullptr || InOverride(fcc)) return;
  SetMasterMode("SimICPNav", fcc, FCC::Nav);
  AirRadar(aircraft);
  if (IsRealisticAvionics()) {
    MfdsFollow(fcc);
  } else {
    SetPages(MFDClass::FCR, MFDClass::HSD);
  }
}

void TilsButton(int, int state, CPButtonObject* cockpitButton) {
  AircraftClass* aircraft = Seated(state);
  if (aircraft == nullptr) return;
  PressButton(ICPClass::kTils, cockpitButton);
  const ICPClass* icp = Icp();
  // With realistic avionics the key ends at the panel's own handling. Otherwise the computer
  // follows, but only while the panel is in navigation, so T-ILS cannot pull it out of an
  // air-to-air or air-to-ground mode.
  if (IsRealisticAvionics() || icp == nullptr || icp->primaryMode != ICPClass::kNavMode) return;
  // Without realistic avionics the panel's override mode is its secondary mode; 4 is T-ILS.
  SetMasterMode("SimICPTILS", Fcc(aircraft), icp->overrideMode == ICPClass::kTils ? FCC::ILS : FCC::Nav);
}

// One key for two steps: outside navigation it acts as the NAV button; once the panel is there it
// acts as the T-ILS button, whose handler picks ILS or Nav from the panel's state.
void SimNextNavMode(int key, int state, CPButtonObject* cockpitButton) {
  if (Seated(state) == nullptr) return;
  const ICPClass* icp = Icp();
  if (icp == nullptr || icp->primaryMode != ICPClass::kNavMode) {
    NavButton(key, state, cockpitButton);
  } else {
    // The key's own cockpit button is replaced by the T-ILS one, so the panel is given the button
    // that belongs to the press.
    TilsButton(key, state, CockpitGetButtonPointer(kTilsButtonId));
  }
}

struct Entry {
  int id;
  KeyCommandCallback callback;
};

// Plain buttons share IcpButton; those that also move the computer, the fault latch or the
// navigation step have functions of their own.
constexpr Entry kEntries[] = {
    {KeyCommandId::SimICPStpt, IcpButton<ICPClass::kStpt, kRefused>},
    {KeyCommandId::SimICPLink, IcpButton<ICPClass::kLink, kRefused>},
    {KeyCommandId::SimICPMark, IcpButton<ICPClass::kMark, kRefused>},
    {KeyCommandId::SimICPTILS, TilsButton},
    {KeyCommandId::SimICPCrus, IcpButton<ICPClass::kCrus, kRefused>},
    {KeyCommandId::SimICPCom1, IcpButton<ICPClass::kComm1, kRefused>},
    {KeyCommandId::SimICPCom2, IcpButton<ICPClass::kComm2, kRefused>},
    {KeyCommandId::SimICPFAck, SimICPFAck},
    {KeyCommandId::SimICPALOW, IcpButton<ICPClass::kAlow, kRefused>},
    {KeyCommandId::SimICPNav, NavButton},
    {KeyCommandId::SimICPAA, SimICPAA},
    {KeyCommandId::SimICPAG, SimICPAG},
    {KeyCommandId::SimICPPrevious, IcpButton<ICPClass::kPrevious, kRefused>},
    {KeyCommandId::SimICPNext, IcpButton<ICPClass::kNext, kRefused>},
    {KeyCommandId::SimICPEnter, IcpButton<ICPClass::kEnter, kRefused>},
    {KeyCommandId::SimICPIFF, IcpButton<ICPClass::kIff, kRealistic>},
    {KeyCommandId::SimICPLIST, IcpButton<ICPClass::kList, kRealistic>},
    {KeyCommandId::SimICPTHREE, IcpButton<ICPClass::kThree, kRealistic>},
    {KeyCommandId::SimICPSIX, SimICPSIX},
    {KeyCommandId::SimICPEIGHT, IcpButton<ICPClass::kEight, kRealistic>},
    {KeyCommandId::SimICPNINE, IcpButton<ICPClass::kNine, kRealistic>},
    {KeyCommandId::SimICPZERO, IcpButton<ICPClass::kZero, kRealistic>},
    {KeyCommandId::SimICPResetDED, IcpButton<ICPClass::kReturn, kRealistic>},
    {KeyCommandId::SimICPDEDUP, IcpButton<ICPClass::kRockerUp, kRealistic>},
    {KeyCommandId::SimICPDEDDOWN, IcpButton<ICPClass::kRockerDown, kRealistic>},
    {KeyCommandId::SimICPCLEAR, IcpButton<ICPClass::kRecall, kRealistic>},
    {KeyCommandId::SimICPDEDSEQ, IcpButton<ICPClass::kSequence, kRealistic>},
    {KeyCommandId::SimNextNavMode, SimNextNavMode},
};

}  // namespace

// Sets no master mode, unlike the two returns below: the MFDs take the pages of whatever group the
// computer is in when this is called.
void IcpNavigationReturn(int, int state, CPButtonObject* cockpitButton) {
  AircraftClass* aircraft = Seated(state);
  if (aircraft == nullptr) return;
  PressButton(ICPClass::kNavMode, cockpitButton);
  AirRadar(aircraft);
  MfdsFollow(Fcc(aircraft));
}

// Differs from the A-A key: it always goes to guns and not to lastAaMaster, leaves the panel's
// ICP_AA and ICP_AG bits alone here, and does not toggle, so calling it twice stays in air-to-air.
void IcpAirAirReturn(int, int state, CPButtonObject* cockpitButton) {
  AircraftClass* aircraft = Seated(state);
  FCC* fcc = Fcc(aircraft);
  if (aircraft == nullptr || InOverride(fcc)) return;
  PressButton(ICPClass::kAAMode, cockpitButton);
  SetMasterMode("IcpAirAirReturn", fcc, FCC::Gun);
  AirRadar(aircraft);
  MfdsFollow(fcc);
}

void IcpAirGroundReturn(int, int state, CPButtonObject* cockpitButton) {
  AircraftClass* aircraft = Seated(state);
  SMSClass* sms = Sms(aircraft);
  FCC* fcc = Fcc(aircraft);
  // Tested before the button is pressed, so a refused return leaves the panel, the computer and
  // the radar unchanged.
  if (sms == nullptr || InOverride(fcc)) return;
  PressButton(ICPClass::kAGMode, cockpitButton);
  SetMasterMode("IcpAirGroundReturn", fcc, FCC::AirGroundBomb);
  sms->StepWeaponClass(kAirGroundClass);
  GroundRadar(aircraft);
  // Comes after the new master mode for the same reason as in the key handlers: the group would
  // otherwise still be the old one.
  MfdsFollow(fcc);
}

void RegisterIcpKeyCommands() {
  for (const Entry& entry : kEntries) RegisterKeyCommand(entry.id, entry.callback);
}

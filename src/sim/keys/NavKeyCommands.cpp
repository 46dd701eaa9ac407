// The navigation keys: the HSI's course and heading knobs, its instrument mode (NAV, ILS/NAV, ILS/TACAN, TACAN, each with its
// master mode, and the mode step), the auxiliary communication panel's TACAN channel digits, band
// and domain, its control-source switch, and the UHF master switch. Each acts on the key press
// while the player flies his aircraft.
#include "app/ConfigVars.h"
#include "app/PlayerOptions.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/avionics/AvionicsHooks.h"
#include "sim/avionics/FireControlComputer.h"
#include "sim/avionics/icp/ICPClass.h"
#include "sim/avionics/navigation/NavigationSystem.h"
#include "sim/avionics/navigation/TacanList.h"
#include "sim/cockpit/OTWDriver.h"
#include "sim/cockpit/instruments/HsiData.h"
#include "sim/cockpit/panels/CockpitManager.h"
#include "sim/input/KeyCommands.h"
#include "sim/keys/IcpKeyCommands.h"
#include "sim/keys/SimKeyContext.h"

using namespace simkeys;
using Nav = NavigationSystem;
using FCC = FireControlComputer;

namespace {

// The TACAN keys all work the auxiliary communication panel's receiver.
constexpr int kAuxComm = 1;
// The up-front controls' flag bits up to the LIST and MISC pages.
constexpr uint32_t kMasterModeBits = 15;

// The HSI's mode with its master mode: with realistic avionics and the INS the HSI's two warning
// flags go out first; the master mode is set whatever the current one is.
template <int HsiMode, int MasterMode>
void SelectNavMode(int, int state, CPButtonObject*) {
  AircraftClass* aircraft = Pressed(state);
  if (aircraft == nullptr) return;
  if (IsRealisticAvionics() && g_bINS) aircraft->instrumentMode[0] = aircraft->instrumentMode[1] = 1;
  if (gNavigationSys != nullptr) gNavigationSys->SetNavMode(HsiMode);
  if (FCC* fcc = Fcc(aircraft)) fcc->SetMasterMode(MasterMode);
}

template <void (Nav::*Action)()>
void NavAction(int, int state, CPButtonObject*) {
  if (Pressed(state) != nullptr && gNavigationSys != nullptr) (gNavigationSys->*Action)();
}

template <int Digit, int Step>
void StepDigit(int, int state, CPButtonObject*) {
  if (Pressed(state) != nullptr && gNavigationSys != nullptr) gNavigationSys->StepTacanDigit(kAuxComm, Digit, Step);
}

void SimCycleBandAuxComDigit(int, int state, CPButtonObject*) {
  if (Pressed(state) != nullptr && gNavigationSys != nullptr) gNavigationSys->ToggleTacanBand(kAuxComm);
}

template <int Domain>
void SetDomain(int, int state, CPButtonObject*) {
  if (Pressed(state) != nullptr && gNavigationSys != nullptr) gNavigationSys->SetDomain(kAuxComm, Domain);
}

// The control-source switch: with realistic avionics a page beyond the master-mode bits loses
// its rows first.
void SimToggleAuxComMaster(int, int state, CPButtonObject*) {
  if (Pressed(state) == nullptr || gNavigationSys == nullptr) return;
  ICPClass* icp = avionicshook::UpFrontControls();
  if (IsRealisticAvionics() && icp != nullptr && icp->flags > kMasterModeBits) icp->ClearStrings();
  gNavigationSys->ToggleControlSrc();
}

// The HSI's course (knob 0) and heading (knob 1) knobs, five degrees a click.
template <int Knob, bool Up>
void TurnHsiKnob(int, int state, CPButtonObject*) {
  if (Pressed(state) == nullptr || OTWDriver.cockpit == nullptr) return;
  HsiData* hsi = OTWDriver.cockpit->Hsi();
  if (hsi == nullptr) return;
  if (Up) {
    hsi->StepUp(Knob);
  } else {
    hsi->StepDown(Knob);
  }
}

struct Entry {
  int id;
  KeyCommandCallback callback;
};

constexpr Entry kEntries[] = {
    {KeyCommandId::SimNav, SelectNavMode<Nav::NAV, FCC::Nav>},
    {KeyCommandId::SimIlsNav, SelectNavMode<Nav::ILS_NAV, FCC::ILS>},
    {KeyCommandId::SimIlsTcn, SelectNavMode<Nav::ILS_TACAN, FCC::ILS>},
    {KeyCommandId::SimTcn, SelectNavMode<Nav::TACAN, FCC::Nav>},
    {KeyCommandId::SimStepHSIMode, NavAction<&Nav::StepNavMode>},
    {KeyCommandId::SimHsiCourseInc, TurnHsiKnob<HsiData::kCourseKnob, true>},
    {KeyCommandId::SimHsiCourseDec, TurnHsiKnob<HsiData::kCourseKnob, false>},
    {KeyCommandId::SimHsiHeadingInc, TurnHsiKnob<HsiData::kHeadingKnob, true>},
    {KeyCommandId::SimHsiHeadingDec, TurnHsiKnob<HsiData::kHeadingKnob, false>},
    {KeyCommandId::SimCycleLeftAuxComDigit, StepDigit<Nav::Hundreds, 1>},
    {KeyCommandId::SimDecLeftAuxComDigit, StepDigit<Nav::Hundreds, -1>},
    {KeyCommandId::SimCycleCenterAuxComDigit, StepDigit<Nav::Tens, 1>},
    {KeyCommandId::SimDecCenterAuxComDigit, StepDigit<Nav::Tens, -1>},
    {KeyCommandId::SimCycleRightAuxComDigit, StepDigit<Nav::Ones, 1>},
    {KeyCommandId::SimDecRightAuxComDigit, StepDigit<Nav::Ones, -1>},
    {KeyCommandId::SimCycleBandAuxComDigit, SimCycleBandAuxComDigit},
    {KeyCommandId::SimTACANTR, SetDomain<TacanList::Ground>},
    {KeyCommandId::SimTACANAATR, SetDomain<TacanList::AirToAir>},
    {KeyCommandId::SimToggleAuxComMaster, SimToggleAuxComMaster},
    {KeyCommandId::SimToggleUHFMaster, NavAction<&Nav::ToggleUHFMaster>},
};

}  // namespace

void RegisterNavKeyCommands() {
  for (const Entry& entry : kEntries) RegisterKeyCommand(entry.id, entry.callback);
}

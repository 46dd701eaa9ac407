// PlayerRwrClass: the EWS automation. A launch warning starts the selected countermeasure program
// once; the aircraft's countermeasure frame runs its bursts and salvos (the program table of the
// up-front controls) and the receiver follows it until it is done. With the jammer automation set,
// the jammer follows the contacts in the EWS's automatic mode and the semi-automatic mode cues the
// pilot once.
#include "app/ConfigVars.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/aircraft/AircraftCountermeasures.h"
#include "sim/core/base/SimFaults.h"
#include "sim/core/base/SimHooks.h"
#include "sim/core/base/SimStores.h"
#include "sim/core/objects/SimVehicle.h"
#include "sim/sensors/PlayerRwr.h"

namespace {

constexpr uint32_t kEwsBus = 0x8, kJammerBus = 0x2000;
constexpr int kEwsSemi = 3, kEwsAuto = 4;

bool Faulted(const AircraftClass& aircraft, int subsystem) {
  return aircraft.mFaults != nullptr && aircraft.mFaults->GetFault(subsystem) != 0;
}

}  // namespace

void PlayerRwrClass::RunEws() {
  AircraftClass* aircraft = Aircraft();
  if (!g_bRWR || aircraft == nullptr || !IsPlayerVehicle(aircraft) || !aircraft->HasPower(kEwsBus) ||
      Faulted(*aircraft, SimFaults::ufc) || aircraft->IsExploding()) {
    return;
  }
  const EwsProgramTable* table = CurrentEwsProgramTable();
  if (launchWarning != 0 && programRunning == 0 && programTriggered == 0) {
    simhook::PlaySfx(kProgramStartSound);
    aircraft->DropProgrammed();
    const int p = aircraft->ewsProgram;
    const bool inTable = table != nullptr && p >= 0 && p < EwsProgramTable::kPrograms;
    if (inTable && (table->chaffBurstQuantity[p] > 1 || table->flareBurstQuantity[p] > 1)) {
      programRunning = 1;
      programTriggered = 1;
    }
  }
  if (launchWarning == 0) programTriggered = 0;
  if (programRunning != 0) RunProgram(*aircraft);
  if (table != nullptr && table->jammerOption) RunJammer(*aircraft);
}

// The aircraft's countermeasure frame steps the program it started (its bursts, salvo waits and
// release times); the receiver keeps its own salvo-wait bytes in step and ends with the program.
void PlayerRwrClass::RunProgram(AircraftClass& aircraft) {
  if (aircraft.IsExploding()) return;
  chaffWait = aircraft.chaffSalvoWait;
  flareWait = aircraft.flareSalvoWait;
  if (aircraft.cmProgramRunning == 0) programRunning = 0;
}

void PlayerRwrClass::RunJammer(AircraftClass& aircraft) {
  const bool byHand = aircraft.ecmSwitch != 0;
  if (contacts[0].object == nullptr) {
    if (aircraft.ewsMode == kEwsAuto && !byHand && !Faulted(aircraft, SimFaults::epod)) aircraft.UnSetFlag(SimFlag::ecmOn);
    semiCuePlayed = 0;
    return;
  }
  const bool jammer = aircraft.Sms != nullptr && aircraft.Sms->HasEcm();
  if (!jammer || Faulted(aircraft, SimFaults::blkr) || byHand || !aircraft.HasPower(kJammerBus) ||
      aircraft.IsSetFlag(SimFlag::ecmOn)) {
    return;
  }
  if (aircraft.ewsMode == kEwsAuto) aircraft.SetFlag(SimFlag::ecmOn);
  if (aircraft.ewsMode == kEwsSemi && semiCuePlayed == 0) {
    simhook::PlaySfx(kSemiJammerSound);
    semiCuePlayed = 1;
  }
}

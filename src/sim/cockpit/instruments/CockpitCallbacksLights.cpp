// The lamp callbacks: ECM, angle of attack, master caution, the warning receiver's lamps, the
// speed brake and the power lamps.
#include "app/PlayerOptions.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/airframe/Airframe.h"
#include "sim/avionics/faults/FaultClass.h"
#include "sim/cockpit/instruments/CPObject.h"
#include "sim/cockpit/instruments/CockpitCallbacks.h"
#include "sim/cockpit/instruments/CockpitSwitches.h"
#include "sim/core/base/SharedFlightData.h"
#include "sim/core/base/SimFaults.h"
#include "sim/core/base/SimLoopState.h"
#include "sim/core/base/SimSensor.h"
#include "sim/core/base/SimStores.h"

namespace cockpitcb {

// Each threshold belongs to the higher band: 11.5 gives 2 and 14 gives 3. There is no lower limit,
// so negative angles give 1.
int AoaIndexer(float alpha) {
  if (alpha >= 14.0f) return 3;
  if (alpha >= 11.5f) return 2;
  return 1;
}

namespace {
constexpr int kRwrSensor = 2;
constexpr uint32_t kBlinkBit = 512;
constexpr int kSpeedBrakeDof = 23, kComplexSpeedBrakeDof = 30;

bool HasEcm(const AircraftClass* player) { return player->Sms != nullptr && player->Sms->HasEcm(); }

// Complex models carry the speed brake on a different DOF index, so reading must go through this
// choice. The player must not be null.
float SpeedBrakeDof(const AircraftClass* player) {
  const bool complex = (player->acFlags & AircraftClass::kComplexModel) != 0;
  return player->GetDOFValue(complex ? kComplexSpeedBrakeDof : kSpeedBrakeDof);
}
}  // namespace

void EcmLight(CPObject* o) {
  const AircraftClass* player = Player();
  if (player == nullptr) return;
  SetLight(o, HasEcm(player) && player->IsSetFlag(SimFlag::ecmOn) ? 1 : 0);
}

void EcmFailLight(CPObject* o) {
  const AircraftClass* player = Player();
  if (player == nullptr) return;
  // Either fault is enough, but an aircraft without ECM keeps the lamp dark whatever its faults.
  SetLight(o, HasEcm(player) && (Fault(SimFaults::epod) || Fault(SimFaults::blkr)) ? 1 : 0);
}

void AoaIndexerLight(CPObject* o) {
  if (Player() != nullptr) SetLight(o, AoaIndexer(gSharedFlightBlock.alpha));
}

void LowAlphaLight(CPObject* o) {
  // Uses the same 11.5 limit as AoaIndexer, so this lamp is lit exactly when the indexer gives 1;
  // change both together.
  if (Player() != nullptr) SetLight(o, gSharedFlightBlock.alpha < 11.5f ? 1 : 0);
}

void MasterCautionLight(CPObject* o) {
  CockpitSwitches* switches = o->host != nullptr ? o->host->HostSwitches() : nullptr;
  if (switches == nullptr) return;
  // Each run moves the sequence one step before it is shown, so the pace of the lamp follows how
  // often this callback runs.
  switches->StepCautionSequence();
  SetLight(o, switches->GetCautionSequence());
}

// The receiver's values by case: 0 powered, 1 launch (blinking), 2 priority, 3 naval, 4 test
// timer, 5 search light, 6 naval light, 7 handoff, 8 activity, 9 low altitude. The launch lamp
// shows only while bit 9 of the real-time clock is set: 512 ms on, 512 ms off.
void RwrLight(CPObject* o, int which, bool ownshipRwr) {
  // The ownship variant reads the object's own vehicle; the other requires OwnPlayer() to hold and
  // otherwise finds no receiver.
  const SimMoverClass* vehicle = nullptr;
  if (ownshipRwr) {
    vehicle = dynamic_cast<const SimMoverClass*>(o->ownship);
  } else if (OwnPlayer()) {
    vehicle = Player();
  }
  const SimSensor* rwr = vehicle != nullptr ? vehicle->FindSensor(kRwrSensor) : nullptr;
  // Without a receiver the lamp is left as it was, not switched off.
  if (rwr == nullptr) return;
  int value = 0;
  if (which == 0) value = rwr->IsPowered() ? 1 : 0;
  if (which == 1) value = (gRealTimeMs.load() & kBlinkBit) != 0 ? rwr->RwrLampValue(1) : 0;
  if (which >= 2) value = rwr->RwrLampValue(which);
  // Whatever the receiver returns is reduced to lit or dark.
  SetLight(o, value != 0 ? 1 : 0);
}

void FaultAckLight(CPObject* o) {
  const SimFaults* faults = PlayerFaults();
  if (faults == nullptr) return;
  if (IsRealisticAvionics()) {
    const auto* failures = dynamic_cast<const FaultClass*>(faults);
    // A fault object of another type fails the cast and leaves the lamp dark.
    return SetLight(o, failures != nullptr && failures->FaultCautionLatch() ? 1 : 0);
  }
  SetLight(o, Fault(SimFaults::amux) ? 1 : 0);
}

void SpeedBrakeLight(CPObject* o) {
  const AircraftClass* player = Player();
  if (player == nullptr) return;
  const int open = SpeedBrakeDof(player) > 0.0f || Warning(8) ? 1 : 0;
  // Packs two facts into one state: 1 for open and 2 for the fault, so an open brake with the
  // fault gives 3. SpeedBrakeOpenLight shows the first part alone.
  SetLight(o, open + (Fault(SimFaults::fcc) ? 2 : 0));
}

void SpeedBrakeOpenLight(CPObject* o) {
  const AircraftClass* player = Player();
  if (player != nullptr) SetLight(o, SpeedBrakeDof(player) > 0.0f || Warning(8) ? 1 : 0);
}

// The sim driver keeps no tanker link yet: dark.
void TankerLinkLight(CPObject* o) {
  if (Player() != nullptr) SetLight(o, 0);
}

void MainPowerLowLight(CPObject* o) {
  const AircraftClass* player = Player();
  // Power levels 0 to 2 light the lamp; 3 and above put it out.
  if (player != nullptr) SetLight(o, player->currentPower < 3 ? 1 : 0);
}

}  // namespace cockpitcb

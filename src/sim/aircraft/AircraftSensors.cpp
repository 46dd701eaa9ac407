// AircraftClass::SensorsExec: every sensor of the aircraft runs its frame against the target list;
// the radar's target becomes the aircraft's.
#include "app/PlayerOptions.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/core/base/SimBrain.h"
#include "sim/core/base/SimFireControl.h"
#include "sim/core/base/SimSensor.h"
#include "sim/input/SimInputs.h"

namespace {

bool AirToGroundMode(int masterMode) {
  switch (masterMode) {
    case SimFireControl::kAirGroundBomb:
    case SimFireControl::kAirGroundMissile:
    case SimFireControl::kAirGroundHARM:
    case SimFireControl::kAirGroundLaser:
    case SimFireControl::kAirGroundCamera: return true;
    default: return false;
  }
}

}  // namespace

// The radar decides the aircraft's target; the other sensors run their frame but their result is
// dropped.
void AircraftClass::SensorsExec() {
  const bool combat = autopilotType == kCombatAP;
  const bool player = isDigital == 0;
  for (int i = 0; i < SensorCount(); ++i) {
    SimSensor* sensor = Sensor(i);
    // The first empty slot ends the loop, so sensors must fill the list without gaps.
    if (sensor == nullptr) break;
    if (FCC && (player || combat)) {
      sensor->TakeCursor(FCC->DesignateHeld(), FCC->DropTrackHeld(), UserInputs.cursorXMove, UserInputs.cursorYMove);
    }
    // Under the combat autopilot a sensor without a lock is pointed at the aircraft's target
    // before its frame runs; the targeting pod is left alone.
    if (combat && sensor->LockedTarget() == nullptr && sensor->Type() != SimSensor::kTargetingPod) {
      sensor->SetDesiredTarget(CurrentTarget());
    }
    SimTargetEntry* target = sensor->RunFrame(targetList);
    const bool radar = sensor->Type() == SimSensor::kRadar;
    if (combat && radar && theBrain) {
      // The brain's choice replaces what the radar's frame returned.
      target = sensor->WantsBrainTarget() ? theBrain->ChosenRadarTarget() : theBrain->targetEntry;
    }
    if (!radar || !FCC) continue;
    // In the air-to-ground modes the target stays untouched, except for the player in CCIP at
    // avionics level 0.
    if (!AirToGroundMode(FCC->GetMasterMode())) {
      SetTarget(target);
    } else if (IsPlayerVehicle(this) && gPlayerOptions.AvionicsLevel == 0 && FCC->GetSubMode() == SimFireControl::kCCIP) {
      SetTarget(target);
    }
  }
}

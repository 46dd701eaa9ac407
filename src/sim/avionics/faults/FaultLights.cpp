// The caution and warning lights and the master caution and master warning they raise.
#include "app/PlayerOptions.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/avionics/faults/FaultClass.h"
#include "sim/core/objects/SimDriver.h"

namespace {

constexpr int kPullUpLight = 2;
constexpr int kFlagOnlyLight = 13;
// SetWarningDirect lights these without the master warning byte.
constexpr int kQuietWarningLights[] = {13, 25};
// Bit 0 of the aircraft's light-state word: a new caution keeps the caution voice's time.
constexpr uint32_t kKeepCautionTime = 0x1;

// The lights that raise the master warning and the master caution when lit, and those that hold
// them when a light goes out.
constexpr int kWarningLights[] = {0, 1, 3, 5, 6, 7, 9};
constexpr int kCautionLights[] = {4, 10, 11, 12, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 26, 27, 28, 29, 30, 31, 32, 35};
constexpr int kHoldWarningLights[] = {0, 1, 3, 5, 6, 7, 9, 13, 24, 25};
constexpr int kHoldCautionLights[] = {4,  10, 11, 12, 14, 15, 16, 17, 18, 19, 20, 21,
                                      22, 23, 26, 27, 28, 29, 30, 31, 32, 34, 35};

// The groups as bit masks of the light word, tested at once.
template <size_t N>
constexpr uint64_t Mask(const int (&lights)[N]) {
  uint64_t mask = 0;
  for (const int light : lights) mask |= uint64_t{1} << light;
  return mask;
}
constexpr uint64_t kWarningMask = Mask(kWarningLights), kCautionMask = Mask(kCautionLights);
constexpr uint64_t kHoldWarningMask = Mask(kHoldWarningLights), kHoldCautionMask = Mask(kHoldCautionLights);
constexpr uint64_t kQuietWarningMask = Mask(kQuietWarningLights);

}  // namespace

bool FaultClass::GetWarning(int light) const {
  return ValidLight(light) && (lights_ & (uint64_t{1} << light)) != 0;
}

void FaultClass::LightOn(int light) { lights_ |= uint64_t{1} << light; }

bool FaultClass::AnyOn(uint64_t lights) const { return (lights_ & lights) != 0; }

void FaultClass::RaiseMasterCaution() {
  if (AircraftClass* cockpit = Cockpit(); cockpit != nullptr) {
    if (cockpit->masterCautionLight == 0 && (cockpit->lightState & kKeepCautionTime) == 0) {
      cockpit->cautionVoiceTime = gSimElapsedMs.load() + kCautionDelayMs;
    }
    cockpit->masterCautionLight = 1;
  }
  SetMasterCaution(true);
}

void FaultClass::RaiseMasterWarning() {
  if (AircraftClass* cockpit = Cockpit(); cockpit != nullptr) {
    if (cockpit->masterWarningLight == 0) cockpit->warningVoiceTime = gSimElapsedMs.load() + kWarningDelayMs;
    cockpit->masterWarningLight = 1;
  }
  SetMasterWarning(true);
}

void FaultClass::SetCaution(int light) {
  if (!ValidLight(light) || !PlayerFlying() || GetWarning(light)) return;
  LightOn(light);
  RaiseMasterCaution();
}

// A caution that lights the master caution without its voice.
void FaultClass::SetCautionQuiet(int light) {
  if (!ValidLight(light) || !PlayerFlying() || GetWarning(light)) return;
  LightOn(light);
  if (AircraftClass* cockpit = Cockpit(); cockpit != nullptr) cockpit->masterCautionLight = 1;
  SetMasterCaution(true);
}

void FaultClass::SetWarning(int light) {
  if (!ValidLight(light) || !PlayerExists() || GetWarning(light)) return;
  LightOn(light);
  if (light == kPullUpLight) return;
  if (!IsRealisticAvionics()) {
    SetMasterCaution(true);
    SetMasterWarning(true);
    return;
  }
  if (AnyOn(kWarningMask)) RaiseMasterWarning();
  if (light == kFlagOnlyLight) {
    SetMasterWarning(true);
    return;
  }
  if (AnyOn(kCautionMask)) RaiseMasterCaution();
}

void FaultClass::SetWarningDirect(int light) {
  if (!ValidLight(light) || !PlayerExists() || GetWarning(light)) return;
  LightOn(light);
  AircraftClass* cockpit = Cockpit();
  if (cockpit != nullptr) {
    if (cockpit->masterWarningLight == 0) cockpit->warningVoiceTime = gSimElapsedMs.load() + kWarningDelayMs;
    if (!AnyOn(kQuietWarningMask)) cockpit->masterWarningLight = 1;
  }
  SetMasterWarning(true);
}

// The masters are tested while the light is still on: clearing the last light of a group leaves
// its master on until the next clear.
void FaultClass::ClearWarning(int light) {
  if (!ValidLight(light)) return;
  if (IsRealisticAvionics()) {
    if (!AnyOn(kHoldWarningMask)) SetMasterWarning(false);
    if (!AnyOn(kHoldCautionMask) && faultCautionLatch_ == 0) SetMasterCaution(false);
  }
  lights_ &= ~(uint64_t{1} << light);
}

void FaultClass::ClearCaution(int light) {
  if (GetWarning(light)) ClearWarning(light);
}

void FaultClass::ClearFaultCautionLatch() {
  if (IsRealisticAvionics()) faultCautionLatch_ = 0;
}

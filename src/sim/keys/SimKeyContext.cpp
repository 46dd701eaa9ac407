/*
 * Turns a key event into the object a handler acts on, or null when there is none. Control starts
 * at Player() or Pressed(); the aircraft they return goes to the lookups, which cast its computer,
 * stores or sensors to the concrete type. Fcc, Sms and Pod accept a null aircraft, so a handler
 * can nest calls, as in Sms(Pressed(state)), and test the result once. Nothing is cached here: a
 * lookup runs afresh each time.
 */
#include "sim/keys/SimKeyContext.h"

#include "app/PlayerOptions.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/avionics/FireControlComputer.h"
#include "sim/avionics/mfd/MFDClass.h"
#include "sim/core/base/SimHooks.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/sensors/Hts.h"
#include "sim/sensors/LaserPod.h"
#include "sim/sensors/Radar.h"
#include "sim/sensors/Rwr.h"
#include "sim/weapons/SMS.h"

namespace simkeys {

namespace {
constexpr int32_t kPlayerControl = 0x10000;
}  // namespace

AircraftClass* Player() {
  auto* aircraft = dynamic_cast<AircraftClass*>(SimDriver.PlayerEntity());
  return aircraft != nullptr && aircraft->IsSetFlag(kPlayerControl) ? aircraft : nullptr;
}

AircraftClass* Pressed(int state) { return Down(state) ? Player() : nullptr; }

FireControlComputer* Fcc(const AircraftClass* aircraft) {
  return aircraft != nullptr ? dynamic_cast<FireControlComputer*>(aircraft->FCC.get()) : nullptr;
}

SMSClass* Sms(const AircraftClass* aircraft) {
  return aircraft != nullptr ? dynamic_cast<SMSClass*>(aircraft->Sms.get()) : nullptr;
}

SmsDrawable* StoresPage(const AircraftClass* aircraft) {
  SMSClass* sms = Sms(aircraft);
  return sms != nullptr ? sms->drawable : nullptr;
}

RadarClass* Radar(AircraftClass* aircraft) { return dynamic_cast<RadarClass*>(FindSensor(aircraft, SimSensor::kRadar)); }
RwrClass* Rwr(AircraftClass* aircraft) { return dynamic_cast<RwrClass*>(FindSensor(aircraft, SimSensor::kRWR)); }
HtsClass* Hts(AircraftClass* aircraft) { return dynamic_cast<HtsClass*>(FindSensor(aircraft, SimSensor::kHTS)); }
LaserPodClass* Pod(AircraftClass* aircraft) { return aircraft != nullptr ? FindLaserPod(aircraft) : nullptr; }

SimWeapon* CurrentWeapon(const AircraftClass* aircraft) {
  SMSClass* sms = Sms(aircraft);
  return sms != nullptr ? sms->GetCurrentWeapon() : nullptr;
}

int CurrentWeaponType(const AircraftClass* aircraft) {
  // Asks through the SimStores base, so stores that are not an SMSClass still give their type.
  const SimStores* stores = aircraft != nullptr ? aircraft->Sms.get() : nullptr;
  return stores != nullptr ? stores->CurWeaponType() : FireControlComputer::wtNone;
}

// No range check: n must be 0 or 1.
MFDClass* Mfd(int n) { return MfdDisplay[n]; }

int RadarMode(RadarClass* radar) { return radar != nullptr ? radar->GetRadarMode() : -1; }

bool IsSOI(const SensorClass* sensor) { return sensor != nullptr && (sensor->flags & SimSensor::kSOI) != 0; }

int AvionicsSetting() { return static_cast<int>(gPlayerOptions.AvionicsLevel); }

bool AvtrAutoStart(AircraftClass* aircraft) {
  // The caller must pass a real aircraft, as it is dereferenced at once.
  if ((aircraft->avtrSwitch & AircraftClass::kAvtrAuto) == 0) return true;
  if (aircraft->Sms != nullptr && aircraft->Sms->GetMasterArm() == SimStores::kSafe) return false;
  // The recorder has only a toggle here, so the test keeps a second press from stopping a running
  // recording.
  if (!simhook::Recording()) simhook::ToggleRecording();
  aircraft->StartAVTRRunOn();
  return true;
}

}  // namespace simkeys

// WpnMfd: the weapon page over the seeker picture of the selected electro-optical missile: power,
// seeker mode, field of view, polarity, the count and the launch range scale.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/PlayerOptions.h"
#include "graphics/render/Display2D.h"
#include "graphics/render/Render2D.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/avionics/AvionicsHooks.h"
#include "sim/avionics/FireControlComputer.h"
#include "sim/avionics/ScopedFont.h"
#include "sim/avionics/mfd/MfdPageLayer.h"
#include "sim/avionics/mfd/SmsDrawable.h"
#include "sim/avionics/mfd/VideoMfd.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/sensors/MfdPageServices.h"
#include "sim/sensors/Sensor.h"
#include "sim/weapons/Missile.h"
#include "sim/weapons/SMS.h"

namespace {

// For the methods that run without Refresh, GetDisplay and PushButton, where the sms member may be
// unset or stale.
SMSClass* PlayerSms() {
  auto* player = dynamic_cast<AircraftClass*>(SimDriver.PlayerEntity());
  return player != nullptr ? dynamic_cast<SMSClass*>(player->Sms.get()) : nullptr;
}

// The selected electro-optical missile, when the current station holds one.
MissileClass* AgmOf(SMSClass* stores) {
  // The weapon type and the class of the current station must both match. A non-null result
  // therefore also proves that the stores exist and that the current hardpoint is not null, which
  // GetDisplay relies on below.
  if (stores == nullptr || stores->curWeaponType != wtAgm65) return nullptr;
  WeaponStation* station = stores->Hardpoint(stores->CurHardpoint());
  if (station == nullptr || station->GetWeaponClass() != FireControlComputer::wcAgm) return nullptr;
  return dynamic_cast<MissileClass*>(stores->curWeapon);
}

}  // namespace

MissileClass* WpnMfd::CurrentAgm() const { return AgmOf(sms); }

Display2D* WpnMfd::GetDisplay() {
  SMSClass* stores = PlayerSms();
  MissileClass* missile = AgmOf(stores);
  SensorClass* seeker = missile != nullptr ? missile->FirstSeeker() : nullptr;
  if (seeker == nullptr) return privateDisplay.get();
  // The seeker's renderer is made on first use, on the page's own image. If there is still none at
  // the end, the private display is returned.
  if (seeker->GetDisplay() == nullptr && privateDisplay != nullptr) seeker->DisplayInit(privateDisplay->Image());
  seeker->viewPoint = viewPoint;
  SimVehicleClass* ship = stores->Ownship();
  float x = 0.0f, y = 0.0f, z = 0.0f;
  stores->Hardpoint(stores->CurHardpoint())->GetPosition(&x, &y, &z);
  // The camera starts from the station's position in the aircraft's own axes, moved kCameraAhead
  // feet along the first axis.
  const float local[3] = {x + kCameraAhead, y, z};
  const float (*m)[3] = ship->DmxRows();
  // Each matrix row is a body axis in world terms, so the local offset is a weighted sum of the
  // rows. With an unrotated ship at (1000, 2000, -500) and a station at (2, 10, 1), the camera
  // ends at (1007, 2010, -499).
  for (int i = 0; i < 3; ++i) camera[i] = m[0][i] * local[0] + m[1][i] * local[1] + m[2][i] * local[2];
  camera[0] += static_cast<float>(ship->XPos());
  camera[1] += static_cast<float>(ship->YPos());
  camera[2] += static_cast<float>(ship->ZPos());
  return seeker->GetDisplay() != nullptr ? seeker->GetDisplay() : privateDisplay.get();
}

void WpnMfd::Display(Display2D* renderer) {
  display = renderer;
  if (renderer == nullptr || !Refresh("WpnMfd")) return;
  // Without realistic avionics the missile is forced to null, which sends the page down the same
  // "Off" path as having no missile.
  MissileClass* missile = IsRealisticAvionics() ? dynamic_cast<MissileClass*>(sms->curWeapon) : nullptr;
  if (missile == nullptr || sms->curWeaponType != wtAgm65) {
    OffPage("WPN");
    return;
  }
  SensorClass* seeker = missile->FirstSeeker();
  // The seeker picture needs a seeker that is not switched off and a timer that has run below
  // zero. While the timer is still positive and power is on, the waiting text stands in its place.
  if (seeker != nullptr && missile->seekerOff == 0 && sms->mavTimer < 0.0f) {
    seeker->intensity = intensity;
    seeker->viewPoint = viewPoint;
    seeker->Display(renderer);
    DrawRangeScale();
  } else if (sms->mavTimer > 0.0f && sms->mavPower != 0) {
    renderer->TextMiddleCentre(0.0f, 0.7f, "NOT TIMED OUT");
  }
  DrawRadarAltitude();
  DrawStoreLine();
  DrawLabels(missile, seeker);
  mfdpage::DrawBullseyeOrCue(renderer, vehicle);
}

void WpnMfd::DrawLabels(MissileClass* missile, SensorClass* seeker) {
  static const char* const kModes[3] = {"PRE", "VIS", "BORE"};
  LabelButton(0, sms->mavPower != 0 ? "OPER" : "STBY");
  LabelButton(1, kModes[std::clamp(static_cast<int>(sms->seekerModeStep), 0, 2)]);
  // Without a seeker the value is pushed above the limit on purpose, so the label falls back to
  // plain FOV.
  const float fov = seeker != nullptr ? seeker->fieldOfView : kWideFov + 1.0f;
  if (fov > kWideFov) {
    LabelButton(2, "FOV");
  } else {
    LabelButton(2, "EXP", nullptr, true);
  }
  // Without a current weapon there is no polarity to show.
  if (missile != nullptr) LabelButton(4, missile->isCoh != 0 ? "COH" : "HOC");
  char text[32];
  const WeaponStation* station = sms->Hardpoint(sms->CurHardpoint());
  const StationWeaponData* data = station != nullptr ? const_cast<WeaponStation*>(station)->GetWeaponData() : nullptr;
  // sizeof only looks at the type, so this is valid even when data is null. The extra zeroed byte
  // ends the name when the mnemonic fills its whole array, and an absent name prints as nothing
  // after the count.
  char name[sizeof data->mnemonic + 1] = {};
  if (data != nullptr) std::copy(data->mnemonic, data->mnemonic + sizeof data->mnemonic, name);
  std::snprintf(text, sizeof text, "%d%s", sms->CurWeaponCount(), name);
  LabelButton(5, text);
  // The arm status is held back until the missile has power and its timer has run out, so RDY
  // cannot show during the wait.
  if (sms->mavPower != 0 && sms->mavTimer <= 0.0f) DrawWeaponStatus(false);
  mfdpage::BottomRowLabels(*this);
}

void WpnMfd::DrawRangeScale() { mfdpage::DrawLaunchZone(display, *fcc, *vehicle); }

void WpnMfd::PushButton(int button, int mfd) {
  SMSClass* stores = PlayerSms();
  // Handled before the stores are looked at, so these buttons still work without a player
  // aircraft.
  if (button >= 10 && button <= 14) {
    MfdCommonButton(button, mfd);
    return;
  }
  if (stores == nullptr) return;
  MissileClass* missile = dynamic_cast<MissileClass*>(stores->curWeapon);
  switch (button) {
    // The button switches power on and has no way back: another press sets 1 again.
    case 0: stores->mavPower = 1; return;
    case 1: stores->StepMissileSeekerMode(0); return;
    case 2:
      if (SensorClass* seeker = missile != nullptr ? missile->FirstSeeker() : nullptr; seeker != nullptr) {
        seeker->FOVStepRequest();
      }
      return;
    case 4:
      // AgmOf returns the same curWeapon cast to a missile, so a non-null result means that
      // missile can be dereferenced.
      if (AgmOf(stores) != nullptr) missile->isCoh = missile->isCoh != 0 ? 0 : 1;
      return;
    default: return;
  }
}

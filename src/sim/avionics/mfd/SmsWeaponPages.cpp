// SmsDrawable: the weapon page by master mode and store class (missiles, dogfight and missile
// override, bombs and rockets, the reconnaissance and targeting pods, the air-to-ground missile
// and the HARM pages), and the emergency-jettison page.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/PlayerOptions.h"
#include "app/Version.h"
#include "app/log/LogFile.h"
#include "graphics/render/Display2D.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/avionics/FireControlComputer.h"
#include "sim/avionics/mfd/MfdPageLayer.h"
#include "sim/avionics/mfd/SmsDrawable.h"
#include "sim/core/base/SimFireControl.h"
#include "sim/sensors/Hts.h"
#include "sim/sensors/LaserPod.h"
#include "sim/sensors/Sensor.h"
#include "sim/weapons/Missile.h"
#include "sim/weapons/SMS.h"

namespace {

// The seeker kind of the heat-seeking missile whose page has no seeker settings.
constexpr int kNoSettingsSeeker = 17;
// The arming delay and the LADD figures are fixed in this system.
const char* const kLaddLines[3] = {"PR 25000", "TOF 28.00", "MRA 1105"};

// Null for a null weapon and for one that is not a missile, so callers test one pointer for both.
MissileClass* AsMissile(SimWeapon* weapon) { return dynamic_cast<MissileClass*>(weapon); }

// No missile counts as a plain seeker. MissileLabels thus still shows the AIM-9 coolant state when
// the type is selected but there is no current weapon.
bool PlainSeeker(const MissileClass* missile) { return missile == nullptr || missile->SeekerType() != kNoSettingsSeeker; }

}  // namespace

// Picks the page in three steps: the nav group, then the two override master modes, then the class
// of the store on the current station.
void SmsDrawable::WeaponDisplay() {
  // The nav group has no weapon page. The display mode itself changes to the inventory, not just
  // this frame's picture, and the mask is cleared first so that no station is boxed as selected
  // for jettison.
  if (Group() == FireControlComputer::NavGroup) {
    frameReady = 0;
    jettisonMask = 0;
    displayMode = Inventory;
    DrawInventory(false);
    return;
  }
  // These two modes come before the station test because they can draw without a current station:
  // the gun rounds come from station 0 in dogfight, and DrawStoreLine returns for a negative
  // station.
  switch (MasterMode()) {
    case FireControlComputer::Dogfight: DogfightDisplay(); return;
    case FireControlComputer::MissileOverride: MissileOverrideDisplay(); return;
    default: break;
  }
  if (sms->CurHardpoint() < 0) {
    NoStationDisplay();
    return;
  }
  switch (Station(sms->CurHardpoint()).weaponClass) {
    case 0:
    case FireControlComputer::wcAgm:
    case FireControlComputer::wcHarm:
    case FireControlComputer::wcSam: MissileDisplay(); break;
    case FireControlComputer::wcGun: GunDisplay(); break;
    // A guided bomb gets the bomb page with realistic avionics and the targeting pod's picture
    // without them.
    case FireControlComputer::wcGbu:
      if (IsRealisticAvionics()) {
        BombDisplay();
      } else {
        PodDisplay();
      }
      break;
    case FireControlComputer::wcRocket:
    case FireControlComputer::wcBomb: BombDisplay(); break;
    case FireControlComputer::wcCamera: CameraDisplay(); break;
    default: NoStationDisplay(); break;
  }
}

// With no usable station the page offers the store groups on buttons 5 to 8 in place of a store
// line.
void SmsDrawable::NoStationDisplay() {
  DrawTopRow(false);
  LabelButton(5, "AAM");
  LabelButton(6, "AGM");
  LabelButton(7, "A-G");
  LabelButton(8, "GUN");
  DrawBottomRows();
}

void SmsDrawable::MissileDisplay() {
  // The class brought control here; the type now decides. The AGM-88 and AGM-65 pages draw their
  // own top labels, so DrawTopRow is called just in the other branches.
  switch (sms->curWeaponType) {
    case wtAim9:
    case wtAim120:
      DrawTopRow(false);
      DrawBottomRows();
      MissileLabels();
      DrawStoreLine(5);
      return;
    case wtAgm88: HtsDisplay(); return;
    case wtAgm65:
      if (IsRealisticAvionics()) {
        AgmDisplay();
      } else {
        SeekerDisplay();
      }
      return;
    default:
      DrawTopRow(false);
      DrawBottomRows();
      DrawStoreLine(5);
      return;
  }
}

// The air-to-air missile settings; the weapon's own flags only while there is a current weapon.
void SmsDrawable::MissileLabels() {
  const int type = sms->curWeaponType;
  const int arm = sms->GetMasterArm();
  const MissileClass* missile = AsMissile(sms->curWeapon);
  const bool plain = PlainSeeker(missile);
  // The self-test labels take button 7 ahead of the coolant state: an AIM-9 with master arm 1
  // shows BIT, not WARM or COOL. With master arm 0 they appear for the AIM-120 alone.
  if ((type == wtAim120 && arm == 0) || arm == 1) {
    LabelButton(7, "BIT");
    LabelButton(8, "ALBIT");
  } else if (type == wtAim9 && plain) {
    static const char* const kStates[4] = {"WARM", "WARM", "COOL", "COOL"};
    // The clamp keeps the index inside the four texts. States 0 and 1 both read WARM, and 2 and 3
    // both read COOL; the odd state of each pair is lit.
    const int state = std::clamp(static_cast<int>(sms->coolantState), 0, 3);
    LabelButton(7, kStates[state], nullptr, state == 1 || state == 3);
  }
  if (type == wtAim120) {
    char id[16];
    // The identifier counts from 0 but is shown from 1, so 0 reads "1".
    std::snprintf(id, sizeof id, "%d", sms->missileId + 1);
    LabelButton(16, "ID", id);
    LabelButton(17, "TM", "ON");
  }
  // The labels below read the missile itself, so they need one.
  if (!IsRealisticAvionics() || missile == nullptr) return;
  // A slaved missile with a plain seeker reads SLAV and an unslaved one BORE. An AIM-9 of the kind
  // without settings gets neither.
  if (missile->isSlave != 0 && plain) {
    LabelButton(18, "SLAV");
  } else if (!(type == wtAim9 && !plain)) {
    LabelButton(18, "BORE");
  }
  // Button 17 is free here, as TM was written for the AIM-120 alone.
  if (type == wtAim9 && plain) {
    LabelButton(17, missile->isTD != 0 ? "TD" : "BP");
    LabelButton(2, missile->isSpot != 0 ? "SPOT" : "SCAN");
  }
}

void SmsDrawable::DogfightDisplay() {
  GunDisplay();
  // The gun page already uses button 5 for its rounds, so the missile goes on button 6.
  DrawStoreLine(6);
  const MissileClass* missile = AsMissile(sms->curWeapon);
  if (!IsRealisticAvionics()) {
    if (missile != nullptr) LabelButton(18, missile->isSlave != 0 ? "SLAV" : "BORE");
    return;
  }
  // No weapon and no type is a normal state with just the gun to show. A type without a weapon is
  // inconsistent, so it is logged, on every draw while it lasts, and the missile settings are left
  // out.
  if (sms->curWeapon == nullptr) {
    if (sms->curWeaponType != wtNone) {
      char text[120];
      std::snprintf(text, sizeof text,
                    "Sms->curWeapon was NULL in SmsDrawable::DogfightDisplay() with curWeaponType %d",
                    static_cast<int>(sms->curWeaponType));
      LogError(text, __LINE__, "smsdraw", kBuildDate);
    }
    return;
  }
  MissileLabels();
}

void SmsDrawable::MissileOverrideDisplay() {
  DrawTopRow(false);
  DrawBottomRows();
  MissileLabels();
  // With no store type selected this draws nothing, and the top row shows the gun sub-mode
  // instead.
  DrawStoreLine(5);
}

void SmsDrawable::ReleaseModeLabels() {
  static const struct {
    int button;
    const char* text;
    int subMode;
  } kModes[] = {{19, "CCIP", FireControlComputer::CCIP},
                {18, "CCRP", FireControlComputer::CCRP},
                {17, "DTOS", FireControlComputer::DTOSS},
                {16, "LADD", FireControlComputer::LADD},
                {15, "MAN", FireControlComputer::MAN}};
  const int current = SubMode();
  // Button and text are tied to the sub-mode in one table row, so the lit label is the one whose
  // value equals the current sub-mode.
  for (const auto& m : kModes) LabelButton(m.button, m.text, nullptr, m.subMode == current);
}

void SmsDrawable::BombDisplay() {
  DrawTopRow(false);
  DrawBottomRows();
  // The open sub-page replaces the settings but keeps the top and bottom rows, which are drawn
  // before this test.
  if ((flags & kReleaseModeOpen) != 0) {
    ReleaseModeLabels();
    return;
  }
  const bool realistic = IsRealisticAvionics();
  const StationInfo s = Station(sms->CurHardpoint());
  char text[32];
  std::snprintf(text, sizeof text, "%d%s", sms->CurWeaponCount(), s.name);
  LabelButton(5, text);
  if (realistic) LoadProfile();
  // Reduces the selector to 0 or 1, as it also indexes the profiles for the fuze below; any
  // nonzero value means PROF 2.
  const int p = sms->profileSelector != 0 ? 1 : 0;
  LabelButton(4, "CNTL");
  LabelButton(6, !realistic || p == 0 ? "PROF 1" : "PROF 2");
  // Rockets have no pairing, spacing or pulse labels.
  if (sms->curWeaponClass != FireControlComputer::wcRocket) {
    // The count holds the releases after the first: 0 means one pulse, and 3 reads "4 SGL" or "4
    // PAIR" with RP 4.
    const int pulses = sms->rippleCount + 1;
    if (realistic) {
      std::snprintf(text, sizeof text, sms->pair != 0 ? "%d PAIR" : "%d SGL", pulses);
      LabelButton(7, text);
      std::snprintf(text, sizeof text, "%dFT", sms->rippleSpacing);
      LabelButton(8, text);
      char second[16];
      std::snprintf(second, sizeof second, "%d", pulses);
      LabelButton(9, "RP", second);
    } else {
      LabelButton(7, sms->pair != 0 ? "PAIR" : "SGL");
      std::snprintf(text, sizeof text, "%d FT", sms->rippleSpacing);
      LabelButton(8, text);
      std::snprintf(text, sizeof text, "RP %d", pulses);
      LabelButton(9, text);
    }
  }
  // The simplified page ends here with a fixed fuze label. A cluster store adds its burst altitude
  // on button 18.
  if (!realistic) {
    LabelButton(17, "NSTL");
    if (s.cluster) {
      std::snprintf(text, sizeof text, "BA %.0f", static_cast<double>(sms->burstAltitude));
      LabelButton(18, text);
    }
    return;
  }
  // The delay is kept in hundredths of a second: 400 reads "AD 4.00SEC".
  std::snprintf(text, sizeof text, "AD %.2fSEC", static_cast<double>(sms->armingDelay / 100.0f));
  display->TextMiddleLeft(-0.3f, 0.2f, text);
  const int subMode = SubMode();
  // The release angle is shown in these three sub-modes; the others leave its line at 0.0 empty.
  if (subMode == FireControlComputer::CCRP || subMode == FireControlComputer::LADD ||
      subMode == FireControlComputer::DTOSS) {
    std::snprintf(text, sizeof text, "REL ANG %d", sms->releaseAngle);
    display->TextMiddleLeft(-0.3f, 0.0f, text);
  }
  if (s.cluster) {
    std::snprintf(text, sizeof text, "BA %.0fFT", static_cast<double>(sms->burstAltitude));
    // Sits at 0.1, between the arming delay at 0.2 and the release angle at 0.0.
    display->TextMiddleLeft(-0.3f, 0.1f, text);
  }
  if (subMode == FireControlComputer::LADD) {
    // The three lines fall at -0.1, -0.2 and -0.3, below the release angle.
    for (int i = 0; i < 3; ++i) display->TextMiddleCentre(-0.3f, -0.1f - 0.1f * static_cast<float>(i), kLaddLines[i]);
  }
  static const char* const kFuzes[3] = {"NSTL", "NOSE", "TAIL"};
  // The clamp keeps the fuze value inside the table: a value below 0 reads NSTL and one above 2
  // reads TAIL.
  LabelButton(17, kFuzes[std::clamp(static_cast<int>(sms->profiles[p].fuze), 0, 2)]);
}

void SmsDrawable::CameraDisplay() {
  DrawTopRow(false);
  const AircraftClass* aircraft = Aircraft();
  // A station fault hides the running state; without an aircraft the camera reads RDY.
  if (!StationOk(sms->CurHardpoint())) {
    LabelButton(1, "MAL");
  } else {
    LabelButton(1, aircraft != nullptr && aircraft->cameraRunning != 0 ? "RUN" : "RDY");
  }
  DrawBottomRows();
  char text[16];
  std::snprintf(text, sizeof text, "IDX %d", aux);
  LabelButton(19, text);
  LabelButton(5, "RPOD");
}

void SmsDrawable::PodDisplay() {
  LaserPodClass* pod = FindLaserPod(sms->Ownship());
  // The pod draws before the labels so that they lie on top of its picture. Without a pod the
  // labels still appear.
  if (pod != nullptr) pod->Display(display);
  LabelButton(0, "OPER");
  // The boundary is about 3.5 degrees; a narrower field lights EXP, a wider one shows plain FOV.
  if (pod != nullptr && pod->fov < kWideFov) {
    LabelButton(2, "EXP", nullptr, true);
  } else {
    LabelButton(2, "FOV");
  }
  DrawBottomRows();
  if (const FireControlComputer* fcc = Fcc(); fcc != nullptr) LabelButton(19, fcc->GetSubModeText());
  DrawStoreLine(5);
}

void SmsDrawable::HtsDisplay() {
  // The cast to a drawable sensor also covers a missing one; the labels are drawn either way.
  if (auto* hts = dynamic_cast<SensorClass*>(FindSensor(sms->Ownship(), SimSensor::kHTS)); hts != nullptr) {
    hts->Display(display);
  }
  LabelButton(0, "HTS");
  LabelButton(1, "TBL1");
  LabelButton(6, "PWR", "ON");
  DrawBottomRows();
}

void SmsDrawable::AgmDisplay() {
  static const char* const kSeekerModes[3] = {"PRE", "VIS", "BORE"};
  LabelButton(0, "A-G");
  // A step outside 0 to 2 shows the nearest mode instead of reading past the table.
  LabelButton(1, kSeekerModes[std::clamp(static_cast<int>(sms->seekerModeStep), 0, 2)]);
  LabelButton(3, "INV");
  LabelButton(6, "PWR", sms->mavPower != 0 ? "ON" : "OFF");
  LabelButton(7, "RP", "1");
  LabelButton(18, "STEP");
  DrawBottomRows();
}

void SmsDrawable::SeekerDisplay() {
  MissileClass* missile = AsMissile(sms->curWeapon);
  // The picture comes from the current missile's own seeker. With no missile or seeker, the labels
  // and the launch zone are still drawn.
  SensorClass* seeker = missile != nullptr ? missile->FirstSeeker() : nullptr;
  if (seeker != nullptr) seeker->Display(display);
  LabelButton(1, sms->seekerModeStep == 1 ? "VIS" : "PRE");
  LabelButton(0, "OPER");
  LabelButton(2, "FOV");
  LabelButton(4, "HOC");
  DrawBottomRows();
  if (const FireControlComputer* fcc = Fcc(); fcc != nullptr) LabelButton(19, fcc->GetSubModeText());
  RangeScale();
}

// The launch zone beside the right edge: the ranges mapped over the scale, the target caret.
void SmsDrawable::RangeScale() {
  // The aircraft is passed by reference, so Ownship() must not be null when there is a fire
  // control.
  if (const FireControlComputer* fcc = Fcc(); fcc != nullptr) mfdpage::DrawLaunchZone(display, *fcc, *sms->Ownship());
}

// Rebuilds the jettison mask on each draw, before DrawInventory boxes the stations in it, so the
// boxes follow the present stores.
void SmsDrawable::EmergencyJettisonDisplay() {
  LabelButton(0, "E-J");
  LabelButton(4, "CLR");
  jettisonMask = 0;
  const AircraftClass* aircraft = Aircraft();
  const bool restricted = aircraft != nullptr && aircraft->jettisonRestricted != 0;
  // The limit of 32 keeps the shift inside the 32-bit mask. Ten stations are walked from 9 down to
  // 1; station 0 is left out.
  for (int n = std::min(StationCount(), 32) - 1; n >= 1; --n) {
    const StationInfo s = Station(n);
    // A restricted aircraft keeps the stores of stations 1 and 9 and those of classes 0 and 4.
    if (restricted && (n == 1 || n == 9 || s.weaponClass == 0 || s.weaponClass == 4)) continue;
    // A class 5 store on station 5 is included even when Jettisonable refuses it; it sets bit 5,
    // 0x20.
    if (Jettisonable(n) || (n == 5 && s.weaponClass == 5)) jettisonMask |= 1u << n;
  }
  DrawInventory(true);
  DrawBottomRows();
}

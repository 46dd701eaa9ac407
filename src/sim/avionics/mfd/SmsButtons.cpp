// SmsDrawable: the option-select buttons of every display mode but data input: the weapon page
// by master-mode group and sub-page, selective jettison and the common buttons.
#include "app/PlayerOptions.h"
#include "app/log/LogFile.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/avionics/FireControlComputer.h"
#include "sim/avionics/mfd/MFDClass.h"
#include "sim/avionics/mfd/MfdPageLayer.h"
#include "sim/avionics/mfd/SmsDrawable.h"
#include "sim/core/base/SimSensor.h"
#include "sim/sensors/LaserPod.h"
#include "sim/sensors/MfdPageServices.h"
#include "sim/sensors/Sensor.h"
#include "sim/weapons/Missile.h"
#include "sim/weapons/SMS.h"

namespace {

using FCC = FireControlComputer;

constexpr int kAirDomain = 1, kGroundDomain = 2;

// Does nothing when the vehicle carries no radar, so callers need no test of their own.
void RestartRadar(SimVehicleClass* vehicle) {
  if (SimSensor* radar = FindSensor(vehicle, SimSensor::kRadar); radar != nullptr) radar->RestartMode();
}

MissileClass* AsMissile(SimWeapon* weapon) { return dynamic_cast<MissileClass*>(weapon); }

}  // namespace

// The null test here covers the handlers below, which use sms without testing it again. Modes
// outside the listed cases, emergency jettison among them, ignore the buttons.
void SmsDrawable::PushButton(int button, int mfd) {
  if (sms == nullptr) return;
  switch (displayMode) {
    case Off: MfdCommonButton(button, mfd); return;
    case Inventory: InventoryButton(button, mfd); return;
    case Weapon: WeaponButton(button, mfd); return;
    case SelJet: SelJetButton(button, mfd); return;
    case DataInput: DataInputButton(button, mfd); return;
    default: return;
  }
}

// Buttons toggle one bit per station in jettisonMask, and each change is copied to
// savedJettisonMask, from which SetDisplayMode restores the marks when the page is next opened.
// Button 16, for example, flips station 2, bit 0x4, and a second press clears it.
void SmsDrawable::SelJetButton(int button, int mfd) {
  static const struct {
    int button;
    int station;
  } kToggles[] = {{6, 6}, {7, 7}, {8, 8}, {16, 2}, {17, 3}, {18, 4}};
  // Station 5 stands apart from the table because its mark depends on what hangs there: with class
  // 4 or a camera the mask stays as it was.
  if (button == 2) {
    const int weaponClass = Station(5).weaponClass;
    if (weaponClass != 4 && weaponClass != FCC::wcCamera) jettisonMask ^= 1u << 5;
    savedJettisonMask = jettisonMask;
    return;
  }
  for (const auto& t : kToggles) {
    if (t.button != button) continue;
    jettisonMask ^= 1u << t.station;
    savedJettisonMask = jettisonMask;
    return;
  }
  // Goes back to the page that SetDisplayMode noted when selective jettison was opened.
  if (button == 10) {
    SetDisplayMode(savedDisplayMode);
    return;
  }
  if (button < 11 || button > 14) return;
  if (IsRealisticAvionics()) {
    MfdCommonButton(button, mfd);
  } else if (button == 12) {
    SetDisplayMode(Weapon);
  } else if (button == 13) {
    SetDisplayMode(Weapon);
    if (FCC* fcc = Fcc(); fcc != nullptr) fcc->SetMasterMode(FCC::Nav);
  }
}

void SmsDrawable::StepGunSubMode() {
  FCC* fcc = Fcc();
  if (fcc == nullptr) return;
  // A reference, so the step is also stored in the fire control computer. Dogfight has its own gun
  // sub mode; the other modes that get here share the override one.
  int& gun = MasterMode() == FCC::Dogfight ? fcc->dfGunSubMode : fcc->ovrGunSubMode;
  // The cycle is EEGS, LCOS, Snapshot and back to EEGS; a value outside these three also lands on
  // EEGS.
  gun = gun == FCC::EEGS ? FCC::LCOS : gun == FCC::LCOS ? FCC::Snapshot : FCC::EEGS;
  fcc->SetSubMode(gun);
}

// The order of the tests matters: page changes and the common buttons work in every master mode,
// then navigation stops the rest, then an open release-mode list takes what is left, and what
// remains goes to the handler of the master-mode group.
void SmsDrawable::WeaponButton(int button, int mfd) {
  const bool realistic = IsRealisticAvionics();
  FCC* fcc = Fcc();
  const int mode = MasterMode();
  const int group = Group();
  // Clears the working mask but not savedJettisonMask, so the marked stations return when
  // selective jettison is opened again.
  if (button == 3) {
    CloseSubPage();
    frameReady = 0;
    jettisonMask = 0;
    displayMode = Inventory;
    return;
  }
  if (button == 10) {
    CloseSubPage();
    SetDisplayMode(SelJet);
    return;
  }
  // These four buttons end here whether or not they did anything, so they cannot reach a weapon
  // setting. Without realistic avionics button 11 has no action, and button 13 leads to navigation
  // first and to the menu on a press made there.
  if (button >= 11 && button <= 14) {
    if (realistic) {
      MfdCommonButton(button, mfd);
    } else if (button == 12) {
      MfdRequestPage(mfd, MFDClass::FCR);
    } else if (button == 13) {
      if (mode == FCC::ILS || mode == FCC::Nav) {
        MfdRequestPage(mfd, MFDClass::MENU);
      } else {
        SetDisplayMode(Weapon);
        if (fcc != nullptr) fcc->SetMasterMode(FCC::Nav);
      }
    } else if (button == 14) {
      MfdRequestSwap();
    }
    return;
  }
  if (group == FCC::NavGroup) {
    LogPrint(LogCat::general, LogLevel::debug, "Sms Weapon in Nav mode\n");
    return;
  }
  // Must come before the button 1 test: while the list is open, presses choose a release mode
  // instead of changing weapon settings.
  if ((flags & kReleaseModeOpen) != 0 && group == FCC::AGGroup) {
    ReleaseModeButton(button);
    return;
  }
  if (button == 1) {
    if (realistic) {
      // A selected AGM-65 comes first whatever the group, so button 1 steps its seeker mode before
      // any sub mode is considered.
      if (sms->curWeaponType == wtAgm65 && sms->curWeapon != nullptr) {
        sms->StepMissileSeekerMode(0);
      } else if (mode == FCC::Dogfight || mode == FCC::MissileOverride) {
        // In missile override the gun sub mode steps just when no weapon type is selected; in
        // dogfight it steps with any type.
        if (mode == FCC::Dogfight || sms->curWeaponType == wtNone) StepGunSubMode();
      } else if (group == FCC::AAGroup) {
        if (fcc != nullptr) fcc->NextSubMode();
      } else if (group == FCC::AGGroup) {
        // Laser delivery and strafing do not open the release-mode list; other air-to-ground modes
        // do.
        const bool locked = mode == FCC::AirGroundLaser || (mode == FCC::Gun && SubMode() == FCC::STRAF);
        if (!locked) flags ^= kReleaseModeOpen;
      }
      return;
    }
    if (group == FCC::AAGroup) {
      if (fcc != nullptr) fcc->NextSubMode();
    } else {
      StepGunSubMode();
    }
    return;
  }
  // There is no return, so the same press goes on to the group's handler, where air-to-ground
  // gives button 19 a further use.
  if (button == 19 && realistic) sms->gunScoring = sms->gunScoring != 0 ? 0 : 1;
  switch (group) {
    case FCC::AAGroup: AaButton(button); break;
    case FCC::DogfightGroup:
    case FCC::OverrideGroup: OverrideButton(button); break;
    case FCC::AGGroup: AgButton(button); break;
    default: break;
  }
}

void SmsDrawable::AaButton(int button) {
  FCC* fcc = Fcc();
  const int mode = MasterMode();
  const AircraftClass* aircraft = Aircraft();
  switch (button) {
    case 0:
      // The first press enters the gun mode; once there, further presses step through the
      // air-to-air weapon classes.
      if (mode != FCC::Gun) {
        if (fcc != nullptr) fcc->SetMasterMode(FCC::Gun);
      } else {
        sms->StepWeaponClass(kAirDomain);
      }
      return;
    case 5:
      // Stepping store by store needs realistic avionics, a selected hardpoint and the aircraft's
      // storeStepping setting; if one is lacking, the press steps the whole weapon class.
      if (IsRealisticAvionics() && sms->CurHardpoint() >= 0 && aircraft != nullptr && aircraft->storeStepping != 0) {
        sms->SelectNextWeapon(0);
      } else {
        sms->StepWeaponClass(kAirDomain);
      }
      return;
    case 9:
    case 15:
      if (mode == FCC::Missile && fcc != nullptr) fcc->WeaponStep();
      return;
    default:
      if (mode == FCC::Missile) MissileSettingButton(button);
      return;
  }
}

// The missile settings of the air-to-air pages.
void SmsDrawable::MissileSettingButton(int button) {
  const bool realistic = IsRealisticAvionics();
  const int type = sms->curWeaponType;
  // Null both when nothing is selected and when the selection is not a missile, so the cases below
  // test it before touching a missile's flags.
  MissileClass* missile = AsMissile(sms->curWeapon);
  switch (button) {
    case 2:
      if (realistic && type == wtAim9 && missile != nullptr) missile->isSpot = missile->isSpot != 0 ? 0 : 1;
      return;
    case 7:
      if (type == wtAim9 && (missile == nullptr || missile->SeekerType() != 17)) {
        // States 0 and 3 go to 1, and 2 goes to 3. State 1 is left alone, so a press during it has
        // no effect.
        if (sms->coolantState == 0 || sms->coolantState == 3) {
          sms->coolantState = 1;
        } else if (sms->coolantState == 2) {
          sms->coolantState = 3;
        }
      }
      return;
    case 16:
      // Wraps within 0 to 3: after 3 comes 0.
      if (type == wtAim120) sms->missileId = (sms->missileId + 1) % 4;
      return;
    case 17:
      if (realistic && type == wtAim9 && missile != nullptr) missile->isTD = missile->isTD != 0 ? 0 : 1;
      return;
    case 18:
      if (realistic && missile != nullptr) missile->isSlave = missile->isSlave != 0 ? 0 : 1;
      return;
    default: return;
  }
}

// From the AIM-120 to the AIM-9 and back, with the dogfight missile sub mode to match.
void SmsDrawable::SwitchAaMissile() {
  FCC* fcc = Fcc();
  // Asks for the other missile first and falls back to the present kind. With an AIM-120 selected
  // and no AIM-9 aboard, want is wtAim9, the first search fails, the second finds the AIM-120, and
  // the sub mode is set to Aim120.
  const int want = sms->curWeaponType == wtAim120 ? wtAim9 : wtAim120;
  int found = sms->FindWeaponType(want) != 0 ? want : wtNone;
  if (found == wtNone && sms->FindWeaponType(want == wtAim9 ? wtAim120 : wtAim9) != 0) {
    found = want == wtAim9 ? wtAim120 : wtAim9;
  }
  // With neither missile aboard the selection is cleared and the fire control computer keeps its
  // sub mode.
  if (found == wtNone) sms->SetWeaponType(wtNone);
  if (fcc != nullptr && found != wtNone) {
    fcc->dfMissileSubMode = found == wtAim9 ? FCC::Aim9 : FCC::Aim120;
    fcc->SetSubMode(fcc->dfMissileSubMode);
  }
}

void SmsDrawable::OverrideButton(int button) {
  FCC* fcc = Fcc();
  const int mode = MasterMode();
  const bool realistic = IsRealisticAvionics();
  const AircraftClass* aircraft = Aircraft();
  switch (button) {
    case 5:
      if (mode == FCC::Dogfight) return;
      if (realistic && aircraft != nullptr && aircraft->storeStepping != 0) {
        sms->SelectNextWeapon(0);
        if (fcc != nullptr) {
          // The type is read after SelectNextWeapon, so the sub mode follows the newly selected
          // store. A type outside these three leaves the sub mode unchanged.
          if (sms->curWeaponType == wtAim120) fcc->SetSubMode(FCC::Aim120);
          if (sms->curWeaponType == wtAim9) fcc->SetSubMode(FCC::Aim9);
          if (sms->curWeaponType == wtGuns) fcc->RestoreGunSubMode();
        }
      } else {
        sms->StepWeaponClass(kAirDomain);
      }
      return;
    case 6:
      if (mode != FCC::MissileOverride) SwitchAaMissile();
      return;
    case 9:
    case 15:
      // Unlike AaButton, no master mode is tested here: both buttons step in dogfight as well as
      // in missile override.
      if (fcc != nullptr) fcc->WeaponStep();
      return;
    default: MissileSettingButton(button); return;
  }
}

// Buttons 15 to 19 choose a release mode and end with CloseSubPage; any other button returns early
// and leaves the list as it is.
void SmsDrawable::ReleaseModeButton(int button) {
  FCC* fcc = Fcc();
  int subMode = -1;
  switch (button) {
    case 15: subMode = FCC::MAN; break;
    case 16: subMode = FCC::LADD; break;
    case 17: subMode = FCC::DTOSS; break;
    case 18: subMode = FCC::CCRP; break;
    case 19: subMode = FCC::CCIP; break;
    default: return;
  }
  if (fcc != nullptr) {
    fcc->SetSubMode(subMode);
    fcc->lastBombSubMode = subMode;
  }
  if (subMode == FCC::CCRP) RestartRadar(sms->Ownship());
  // Stored with the active profile, so LoadProfile brings this release mode back when the profile
  // is selected again.
  sms->profileSubMode[sms->profileSelector != 0 ? 1 : 0] = subMode;
  CloseSubPage();
}

void SmsDrawable::AgButton(int button) {
  FCC* fcc = Fcc();
  const int mode = MasterMode();
  const bool realistic = IsRealisticAvionics();
  const int type = sms->curWeaponType;
  const int weaponClass = sms->curWeaponClass;
  const bool bombs = weaponClass == FCC::wcBomb || weaponClass == FCC::wcRocket || weaponClass == FCC::wcGbu;
  // Any nonzero selector counts as profile 1, which keeps the index inside the two-entry arrays.
  const int p = sms->profileSelector != 0 ? 1 : 0;
  // In the gun mode button 0 acts as button 5, so one button both enters strafing and steps on to
  // the next ground weapon class.
  if (button == 0 && mode == FCC::Gun) button = 5;
  switch (button) {
    case 0:
      if (sms->FindWeaponClass(FCC::wcGun, 0) != 0 && fcc != nullptr) {
        fcc->SetMasterMode(FCC::Gun);
        fcc->SetSubMode(FCC::STRAF);
      }
      if (realistic) RestartRadar(sms->Ownship());
      return;
    case 2:
      // The field of view belongs to whichever sensor aims the weapon: the missile's own seeker
      // for the AGM-65, the aircraft's laser pod for guided bombs.
      if (type == wtAgm65) {
        MissileClass* missile = AsMissile(sms->curWeapon);
        if (SensorClass* seeker = missile != nullptr ? missile->FirstSeeker() : nullptr; seeker != nullptr) {
          seeker->FOVStepRequest();
        }
      } else if (weaponClass == FCC::wcGbu) {
        if (LaserPodClass* pod = FindLaserPod(sms->Ownship()); pod != nullptr) pod->StepFOV();
      }
      return;
    case 4:
      if (realistic && sms->CurHardpoint() >= 0 && (mode == FCC::AirGroundBomb || mode == FCC::AirGroundLaser)) {
        OpenDataInput(4);
      }
      return;
    case 5:
      sms->StepWeaponClass(kGroundDomain);
      if (realistic) {
        // Runs after the class step, so the profile's ripple, pair and release mode are applied
        // with the new weapon already selected.
        LoadProfile();
        RestartRadar(sms->Ownship());
      }
      return;
    case 6:
      if (!realistic || sms->CurHardpoint() < 0) return;
      if (bombs) {
        // The selector flips before LoadProfile reads it; the other way round would reload the old
        // profile. The index p still names the old one here.
        sms->profileSelector = sms->profileSelector != 0 ? 0 : 1;
        LoadProfile();
      } else if (weaponClass == FCC::wcAgm) {
        sms->mavPower = sms->mavPower != 0 ? 0 : 1;
      }
      return;
    case 7:
      if (realistic) {
        // The choice is kept per profile as well as applied, otherwise the next LoadProfile would
        // undo it. Without realistic avionics the profiles are not touched.
        sms->profilePair[p] = sms->profilePair[p] != 0 ? 0 : 1;
        sms->SetPair(sms->profilePair[p]);
      } else {
        sms->SetPair(sms->pair != 0 ? 0 : 1);
      }
      return;
    case 8:
      if (realistic && bombs) {
        OpenDataInput(8);
      } else if (!realistic && mode == FCC::AirGroundBomb) {
        // Steps of 50 that wrap at 200: 0, 50, 100, 150 and back to 0.
        sms->rippleSpacing = (sms->rippleSpacing + 50) % 200;
      }
      return;
    case 9:
      if (realistic && bombs) {
        OpenDataInput(9);
      } else if (mode == FCC::AirGroundMissile || mode == FCC::AirGroundHARM) {
        if (fcc != nullptr) fcc->WeaponStep();
      } else if (!realistic && bombs) {
        // Counts run from 0 to 23 for class 4 and from 0 to 18 for the other bomb classes, then
        // wrap to 0.
        sms->rippleCount = (sms->rippleCount + 1) % (weaponClass == 4 ? 24 : 19);
      }
      return;
    case 15:
      if (!realistic && mode == FCC::AirGroundBomb) {
        const float d = sms->armingDelay;
        // The step grows with the value: from 75 by 20 up to 295 and 315, then by 30 to 525, then
        // by 40 to 1005, after which the next press returns to 75.
        sms->armingDelay = d < 300.0f ? d + 20.0f : d < 500.0f ? d + 30.0f : d < 1000.0f ? d + 40.0f : 75.0f;
      } else if (mode == FCC::AirGroundMissile || (realistic && mode == FCC::AirGroundHARM)) {
        if (fcc != nullptr) fcc->WeaponStep();
      }
      return;
    case 17:
      if (realistic && bombs) sms->profiles[p].fuze = (sms->profiles[p].fuze + 1) % 3;
      return;
    case 18:
      // The cluster test comes first, so a cluster store takes the press even with realistic
      // avionics, where it changes nothing.
      if (Station(sms->CurHardpoint()).cluster) {
        if (!realistic) {
          const float a = sms->burstAltitude;
          // From 300 the presses give 500, 700, 900, 1200, 1500, 1800, 2200, 2600, 3000 and then
          // 300 again.
          sms->burstAltitude = a < 900.0f ? a + 200.0f : a < 1800.0f ? a + 300.0f : a < 3000.0f ? a + 400.0f : 300.0f;
        }
      } else if (type == wtAgm88) {
        // Leaves a request of -1 in the fire control computer; button 19 leaves +1 for the same
        // missile.
        if (fcc != nullptr) fcc->hsdRangeRequest = -1;
      } else if (realistic && mode == FCC::AirGroundMissile && type == wtAgm65) {
        if (fcc != nullptr) fcc->WeaponStep();
      }
      return;
    case 19:
      if ((!realistic && mode == FCC::AirGroundMissile) || (mode == FCC::AirGroundLaser && weaponClass == FCC::wcGbu)) {
        if (fcc != nullptr) fcc->NextSubMode();
      } else if (type == wtAgm88) {
        if (fcc != nullptr) fcc->hsdRangeRequest = 1;
      }
      return;
    default: return;
  }
}

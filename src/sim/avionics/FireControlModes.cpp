// FireControlComputer: the master and sub modes with every mode's entry, the sub-mode and weapon
// steps of the key commands, leaving an override, and the mode groups.

#include <cstring>

#include "app/PlayerOptions.h"
#include "platform/Rand.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/airframe/Airframe.h"
#include "sim/avionics/AvionicsHooks.h"
#include "sim/avionics/FireControlComputer.h"
#include "sim/avionics/Hud.h"
#include "sim/avionics/Icp.h"
#include "sim/avionics/navigation/NavigationSystem.h"
#include "sim/core/base/SimFaults.h"
#include "sim/core/base/SimSensor.h"
#include "sim/core/base/SimStores.h"
#include "vortlib/classtable/ClassTable.h"

namespace {


// Moves the fire control computer between its modes. A master mode request is filtered, the modes
// to come back to are saved, and the new mode's entry then picks a weapon from the stores and
// usually requests a sub mode, which sets the display text, the weapon type and the sensor of
// interest. Requests nest, since an entry may ask for another master mode, and both setters return
// without a sign of failure while releaseConsent is set. The step commands start from the current
// sub mode, and leaving an override replays the saved pair through the same setters.
bool IsGunSubMode(int mode) {
  return mode == FireControlComputer::EEGS || mode == FireControlComputer::LCOS || mode == FireControlComputer::Snapshot;
}

// Guards the use of lastBombSubMode: EnterAirGroundBomb falls back to CCRP when the remembered
// value is not one of these.
bool IsRememberedBombSubMode(int mode) {
  return mode == FireControlComputer::CCIP || mode == FireControlComputer::CCRP || mode == FireControlComputer::DTOSS ||
         mode == FireControlComputer::LADD || mode == FireControlComputer::MAN;
}

// With no navigation system the answer is NAV, so EnterNav stays where it is and EnterIls hands
// over to Nav.
int NavigationMode() {
  return gNavigationSys != nullptr ? gNavigationSys->GetInstrumentMode() : NavigationSystem::NAV;
}

// The radar class data's nominal range of a radar index; 0 for an index the table lacks.
float RadarRange(int index) {
  if (index < 0 || static_cast<size_t>(index) >= gClassTables.radars.size()) return 0.0f;
  return gClassTables.radars[static_cast<size_t>(index)].NominalRange;
}

}  // namespace

// Helpers.

bool FireControlComputer::IsAirplane() const { return owner_ != nullptr && owner_->IsAirplane(); }

// A missing owner and anything that is not an airplane count as AI flown, and a player's airplane
// on the combat autopilot does too. The first test also keeps the cast from being reached for
// other objects.
bool FireControlComputer::IsAIFlown() const {
  return !IsAirplane() || static_cast<const AircraftClass*>(owner_)->autopilotType == AircraftClass::kCombatAP;
}

void FireControlComputer::SetText(const char* text) {
  // strncpy writes no terminator when the text fills the space it is given, so the last byte is
  // set by hand and longer texts are cut.
  std::strncpy(subModeText, text, sizeof subModeText - 1);
  subModeText[sizeof subModeText - 1] = '\0';
}

void FireControlComputer::SetVehicleSOI(int soi) {
  if (owner_ != nullptr) owner_->SetSOI(soi);
}

void FireControlComputer::SetHudHeadingScale(int position) {
  // TheHud is a single global, so computers of other vehicles running the same mode entries must
  // not move its scale.
  if (IsPlayer() && TheHud != nullptr) TheHud->headingScalePos = position;
}

// Returns the search result, 0 when there are no stores or no bomb. EnterSubMode uses it to decide
// whether a bomb label may be shown.
int FireControlComputer::SelectBombStore() {
  if (stores_ == nullptr) return 0;
  const int found = stores_->FindWeaponClass(wcBomb, 1);
  stores_->SetWeaponType(found != 0 ? stores_->GetCurrentWeaponType() : wtNone);
  return found;
}

void FireControlComputer::SelectGun() {
  if (stores_ == nullptr) return;
  // The gun type is set before the search and taken back to none when no gun is found.
  stores_->SetWeaponType(wtGuns);
  if (stores_->FindWeaponClass(wcGun, 1) == 0) stores_->SetWeaponType(wtNone);
}

void FireControlComputer::SelectMissile(int type) {
  // When the type is already current nothing is searched, so the present selection stays as it is.
  if (stores_ == nullptr || stores_->CurWeaponType() == type) return;
  stores_->SetWeaponType(type);
  if (stores_->FindWeaponType(type) == 0) stores_->SetWeaponType(wtNone);
}

// Selects the first of the two missile types on the stations, with its sub mode.
bool FireControlComputer::SelectFirstOf(int first, int second) {
  if (stores_ == nullptr) return false;
  // The argument order is the preference. Setting the type before SetSubMode lets SelectMissile
  // return early when the stores already report that type. The result tells that a type was found,
  // not that the sub mode was accepted.
  for (const int type : {first, second}) {
    if (stores_->FindWeaponType(type) != 0) {
      stores_->SetWeaponType(type);
      SetSubMode(type == wtAim9 ? Aim9 : Aim120);
      return true;
    }
  }
  return false;
}

// SetSubMode.

void FireControlComputer::SetSubMode(int mode) {
  const bool realistic = IsRealisticAvionics();
  const int level = gPlayerOptions.AvionicsLevel;
  // An airplane whose radar has a nominal range of 0, or no entry in the table, gets CCIP in place
  // of CCRP unless bit 0 of the airframe flags is set.
  if (mode == CCRP && IsAirplane()) {
    const AirframeClass* af = static_cast<const AircraftClass*>(owner_)->theAirframe.get();
    if (af != nullptr && (af->flags & 0x1u) == 0 && RadarRange(owner_->GetRadarType()) == 0.0f) mode = CCIP;
  }
  // In realistic Gun mode the player is held to the gun sub modes and STRAF; another request is
  // dropped before anything changes.
  if (realistic && IsPlayer() && masterMode_ == Gun && !IsGunSubMode(mode) && mode != STRAF) return;
  // Because of this substitution, and the refusals around it, callers that need the resulting mode
  // must read subMode_ and not their own argument.
  if (level == 0 && (mode == CCRP || mode == DTOSS || mode == MAN || mode == LADD)) mode = CCIP;
  if (releaseConsent) return;
  // The -1 marks the master mode as not part of this request. Recording comes after the refusals
  // and substitutions, so it holds the mode really entered.
  if (IsPlayer()) RecordFireControlRequest(-1, mode);
  // This comes before EnterSubMode so that the new mode's own sensor of interest, when it names
  // one, has the last word.
  if (savedSubMode == BSGT || savedSubMode == SLAVE || savedSubMode == HTS) SetVehicleSOI(kRadarSOI);
  subMode_ = mode;
  const int soi = EnterSubMode(mode);
  if (soi >= 0) SetVehicleSOI(soi);
  // The override labels are written after EnterSubMode because they replace its text: entering
  // EEGS in Dogfight ends with "DGFT". A missile override with a weapon selected keeps the sub
  // mode's own label.
  if (masterMode_ == Dogfight) {
    SetText("DGFT");
  } else if (masterMode_ == MissileOverride && stores_ != nullptr && stores_->CurWeaponType() == wtNone) {
    SetText("MSL");
  }
}

// Does the entry work of one sub mode and returns the sensor of interest for SetSubMode to apply,
// or -1 to leave it unchanged. It expects masterMode_ to hold the new master mode already, since
// the gun cases branch on it.
int FireControlComputer::EnterSubMode(int mode) {
  switch (mode) {
    case EEGS:
    case LCOS:
    case Snapshot:
      SetText(mode == EEGS ? "EEGS" : mode == LCOS ? "LCOS" : "SNAP");
      // Dogfight just remembers the gun sub mode and leaves the stores alone, because a missile
      // stays selected beside the gun there. Elsewhere the gun becomes the current weapon, and the
      // choice is kept per master mode.
      if (masterMode_ == Dogfight) {
        dfGunSubMode = mode;
      } else {
        SelectGun();
        if (masterMode_ == MissileOverride) ovrGunSubMode = mode;
        if (masterMode_ == Gun) gunSubMode = mode;
      }
      return kRadarSOI;
    case SAM:
      SetText("SAM");
      if (stores_ != nullptr) {
        stores_->SetWeaponType(wtNone);
        stores_->FindWeaponClass(wcSam, 1);
      }
      return -1;
    case Aim9:
      SetText("SRM");
      SelectMissile(wtAim9);
      // Power goes from state 0 to 1 here just for AI-flown vehicles with the setting at 2;
      // otherwise the state is left as it was.
      if (stores_ != nullptr && IsAIFlown() && stores_->MissilePowerState() == 0 &&
          stores_->MissilePowerSetting() == 2) {
        stores_->SetMissilePowerState(1);
      }
      return kRadarSOI;
    case Aim120:
      SetText("MRM");
      SelectMissile(wtAim120);
      return kRadarSOI;
    case CCIP:
    case CCRP:
    case LADD:
    case DTOSS:
    case MAN: {
      const bool found = SelectBombStore() != 0;
      // MAN is labelled even with no bomb aboard, while the other bomb modes keep the previous
      // text when the search finds none.
      if (mode == MAN) {
        SetText("MAN");
      } else if (found) {
        SetText(mode == CCIP ? "CCIP" : mode == CCRP ? "CCRP" : mode == LADD ? "LADD" : "DTOS");
      }
      preDesignate = mode != CCRP && mode != LADD;
      if (mode == CCRP) {
        // Each error is a whole number from -32 to 31, drawn anew on every entry to CCRP: low six
        // bits of 0 give -32 and of 63 give 31.
        ccrpErrorX = (platform::Rand() & 63) - 32;
        ccrpErrorY = (platform::Rand() & 63) - 32;
      }
      if (mode == LADD || mode == DTOSS) pipperAz = pipperEl = 0.0f;
      return mode == DTOSS ? kHudSOI : kRadarSOI;
    }
    case RCKT:
      SetText("RCKT");
      // With no hardpoint selected the weapon type is left untouched, not cleared.
      if (stores_ != nullptr && stores_->CurHardpoint() >= 0) {
        stores_->SetWeaponType(stores_->HasCurrentWeapon() ? stores_->GetCurrentWeaponType() : wtNone);
      }
      preDesignate = true;
      return kRadarSOI;
    case STRAF:
      SetText("STRF");
      SelectGun();
      preDesignate = true;
      return kRadarSOI;
    case PRE: return -1;
    case BSGT:
    case SLAVE:
      SetText(mode == BSGT ? "BSGT" : "SLAV");
      preDesignate = true;
      pipperAz = pipperEl = 0.0f;
      return mode == BSGT ? kHudSOI : kRadarSOI;
    case HTS: {
      SetText("HTS");
      // Without a selected hardpoint the type is cleared and the sensor of interest stays where it
      // was, as there is no seeker to hand it to.
      const bool selected = stores_ != nullptr && stores_->CurHardpoint() >= 0;
      if (stores_ != nullptr) stores_->SetWeaponType(selected ? stores_->GetCurrentWeaponType() : wtNone);
      preDesignate = true;
      pipperAz = pipperEl = 0.0f;
      return selected ? kSeekerSOI : -1;
    }
    case TargetPod:
      SetText("GBU");
      if (stores_ != nullptr) {
        stores_->SetWeaponType(stores_->HasCurrentWeapon() ? stores_->GetCurrentWeaponType() : wtNone);
      }
      preDesignate = true;
      pipperAz = pipperEl = 0.0f;
      return kRadarSOI;
    case TimeToGo:
    case ETE:
    case ETA: return kRadarSOI;
    default: return -1;
  }
}

// SetMasterMode.

bool FireControlComputer::RefusedByFaults(int newMode) const {
  // While forcingNav_ is set, no failure can refuse the change. Otherwise an fcc failure refuses
  // every mode, Nav included, and amux and bmux failing together leave just Nav; one of those two
  // alone refuses nothing.
  if (forcingNav_ || !IsAirplane()) return false;
  const SimFaults* faults = static_cast<const AircraftClass*>(owner_)->mFaults.get();
  if (faults == nullptr) return false;
  if (faults->GetFault(SimFaults::fcc) != 0) return true;
  return faults->GetFault(SimFaults::amux) != 0 && faults->GetFault(SimFaults::bmux) != 0 && newMode != Nav;
}

void FireControlComputer::RememberMissileType(int newMode) {
  if (stores_ == nullptr) return;
  const int type = stores_->CurWeaponType();
  // Must run while masterMode_ still holds the mode being left, since that picks the slot. An
  // Aim120 is remembered from any mode, but an Aim9 only when the player leaves an override, so
  // leaving Missile with an Aim9 keeps the old mslMissileType.
  const bool leavingOverride = (masterMode_ == Dogfight || masterMode_ == MissileOverride) && newMode != masterMode_;
  if (!(type == wtAim120 || (type == wtAim9 && IsPlayer() && leavingOverride))) return;
  if (masterMode_ == MissileOverride) {
    ovrMissileType = type;
  } else if (masterMode_ == Dogfight) {
    dfMissileType = type;
  } else {
    mslMissileType = type;
  }
}

void FireControlComputer::SetMasterMode(int newMode) {
  // A repeated request does nothing except for Gun, which is entered again when its sub mode does
  // not fit the up-front controls: with IsAG true and EEGS current, the request goes on.
  if (newMode == masterMode_) {
    if (newMode != Gun) return;
    const ICPClass* icp = avionicshook::UpFrontControls();
    if (icp != nullptr && icp->IsAA() && IsGunSubMode(subMode_)) return;
    if (icp != nullptr && icp->IsAG() && subMode_ == STRAF) return;
  }
  RememberMissileType(newMode);
  if (IsPlayer() && RefusedByFaults(newMode)) return;
  if (releaseConsent) return;
  if (IsPlayer()) {
    RecordFireControlRequest(newMode, -1);
    // Requests made during an override must not replace the modes to return to. ClearOverrideMode
    // is left out too, because ClearOverride still reads savedSubMode after its call to this
    // method.
    if (masterMode_ != Dogfight && masterMode_ != MissileOverride && masterMode_ != ClearOverrideMode) {
      savedMasterMode = masterMode_;
      savedSubMode = subMode_;
    }
  }
  SimSensor* radar = owner_ != nullptr ? owner_->FindSensor(SimSensor::kRadar) : nullptr;
  if (masterMode_ == ClearOverrideMode && radar != nullptr) radar->ClearOverrideMode();
  if (masterMode_ == AirGroundHARM && newMode != AirGroundHARM && owner_ != nullptr) owner_->SetTarget(nullptr);
  const int previous = masterMode_;
  // An override holds until ClearOverride moves masterMode_ away. Asking for Nav in Dogfight keeps
  // Dogfight and runs its entry again with previous equal to Dogfight, which leaves the radar
  // alone.
  if (masterMode_ != Dogfight && masterMode_ != MissileOverride) masterMode_ = newMode;
  if (IsPlayer() && (newMode == Gun || newMode == Missile)) {
    const ICPClass* icp = avionicshook::UpFrontControls();
    if (icp != nullptr && icp->IsAA()) lastAaMaster = newMode;
  }
  // masterMode_ has already changed, so the old mode is passed along for the entries that keep the
  // target or weapon when coming from a related mode.
  EnterMasterMode(previous);
}

void FireControlComputer::EnterMasterMode(int previous) {
  switch (masterMode_) {
    case Gun: EnterGun(); break;
    case Missile: EnterMissile(previous); break;
    case ILS: EnterIls(); break;
    case Nav: EnterNav(); break;
    case AirGroundBomb: EnterAirGroundBomb(); break;
    case AirGroundMissile: EnterAirGroundMissile(); break;
    case AirGroundHARM: EnterAirGroundHarm(); break;
    case AirGroundLaser: EnterAirGroundLaser(); break;
    case Dogfight: EnterDogfight(previous); break;
    case MissileOverride: EnterMissileOverride(previous); break;
    case AirGroundCamera: EnterAirGroundCamera(); break;
    default: break;
  }
}

void FireControlComputer::EnterGun() {
  DropTarget();
  // EnterSubMode writes gunSubMode for the three gun sub modes but not for STRAF, so strafing does
  // not replace the remembered choice.
  SetSubMode(IsRealisticAvionics() ? gunSubMode : EEGS);
  SetHudHeadingScale(1);
}

void FireControlComputer::EnterMissile(int previous) {
  if (previous != Dogfight && previous != MissileOverride) DropTarget();
  const bool realistic = IsRealisticAvionics();
  // A lambda, because the type has to be read again after the selection by id may have changed it.
  auto type = [this] { return stores_ != nullptr ? stores_->CurWeaponType() : static_cast<int>(wtNone); };
  if (IsPlayer() && realistic) {
    // Coming from Gun, the weapon now selected is kept; from other modes the last short or medium
    // range missile is brought back by its id.
    if (previous != Missile && previous != Gun && stores_ != nullptr) {
      if (mslSrmLast) {
        stores_->SelectSrmById(mslSrmId);
      } else {
        stores_->SelectMrmById(mslMrmId);
      }
    }
    const int now = type();
    if (now == wtAim120) {
      SetSubMode(Aim120);
    } else if (now == wtAim9) {
      SetSubMode(Aim9);
    } else if (now == wtGuns) {
      // masterMode_ is already Missile, so this nested request is not taken for a repeat. Control
      // then returns here, and both entries set the same heading scale.
      SetMasterMode(Gun);
    } else {
      SetSubMode(ETE);
    }
  } else if (IsPlayer()) {
    const int now = type();
    if (now == wtAim120) {
      SetSubMode(Aim120);
    } else if (now == wtAim9) {
      SetSubMode(Aim9);
    } else if (!SelectFirstOf(wtAim9, wtAim120)) {
      SetSubMode(ETE);
    }
  } else {
    // There is no fallback here: with neither missile aboard, the sub mode of the previous master
    // mode stays.
    SelectFirstOf(wtAim9, wtAim120);
  }
  SetHudHeadingScale(1);
}

void FireControlComputer::EnterIls() {
  DropTarget();
  if (stores_ != nullptr) {
    stores_->SetWeaponType(wtNone);
    stores_->FindWeaponClass(wcNone, 1);
  }
  SetHudHeadingScale(0);
  SetVehicleSOI(kRadarSOI);
  const int mode = NavigationMode();
  // ILS and Nav hand over to each other on separate sets of instrument modes, so the nested
  // requests settle after one handover as long as the instrument mode does not change.
  if (mode == NavigationSystem::NAV || mode == NavigationSystem::TACAN) SetMasterMode(Nav);
}

void FireControlComputer::EnterNav() {
  SetText("NAV");
  DropTarget();
  if (stores_ != nullptr) {
    stores_->SetWeaponType(wtNone);
    stores_->FindWeaponClass(wcNone, 1);
  }
  // Commands and latches left from the previous mode are cleared so that they cannot act once a
  // weapon mode is entered again.
  bombPickle = postDrop = designateCmd = dropTrackCmd = false;
  missileCageCmd = missileSpotScanCmd = missileBoreSlaveCmd = missileUncageCmd = false;
  designateLatch = missileCageLatch = 0;
  preDesignate = true;
  // This has to stand before SetSubMode, which would otherwise return without entering ETE.
  releaseConsent = false;
  SetSubMode(ETE);
  SetHudHeadingScale(1);
  SetVehicleSOI(kRadarSOI);
  const int mode = NavigationMode();
  if (mode == NavigationSystem::ILS_NAV || mode == NavigationSystem::ILS_TACAN) SetMasterMode(ILS);
}

void FireControlComputer::EnterAirGroundBomb() {
  DropTarget();
  preDesignate = true;
  postDrop = false;
  inRange = true;
  // The class is read once, before SelectBombStore can change it, and both tests below use that
  // first value. Rockets keep their selection and get no sub mode here; everything else, missing
  // stores included, gets a bomb sub mode.
  const int weaponClass = stores_ != nullptr ? stores_->CurWeaponClass() : wcNone;
  if (weaponClass != wcBomb && weaponClass != wcRocket) SelectBombStore();
  if (weaponClass != wcRocket) SetSubMode(IsRememberedBombSubMode(lastBombSubMode) ? lastBombSubMode : CCRP);
  SetHudHeadingScale(0);
}

void FireControlComputer::EnterAirGroundMissile() {
  DropTarget();
  preDesignate = true;
  postDrop = false;
  inRange = true;
  shootCue = false;
  // A missile of this class that is already selected is kept; otherwise the first search result
  // decides, and a failed search clears the type.
  if (stores_ != nullptr && stores_->CurWeaponClass() != wcAgm) {
    const int found = stores_->FindWeaponClass(wcAgm, 1);
    stores_->SetWeaponType(found != 0 ? stores_->GetCurrentWeaponType() : wtNone);
  }
  if (stores_ != nullptr && stores_->CurWeaponType() == wtAgm65) {
    const int level = gPlayerOptions.AvionicsLevel;
    const bool playerFlown = IsPlayer() && IsAirplane() &&
                             static_cast<const AircraftClass*>(owner_)->autopilotType != AircraftClass::kCombatAP;
    // BSGT needs a player flying without the combat autopilot at level 2 or 3. At level 1, or for
    // the AI, the result is SLAVE. Other weapon types leave the sub mode unchanged.
    SetSubMode(playerFlown && (level == 2 || level == 3) ? BSGT : SLAVE);
  }
  SetHudHeadingScale(0);
}

void FireControlComputer::EnterAirGroundHarm() {
  DropTarget();
  preDesignate = true;
  postDrop = false;
  if (stores_ != nullptr && stores_->CurWeaponClass() != wcHarm) stores_->FindWeaponClass(wcHarm, 0);
  // The type is checked after the search, so when it ends on anything but wtAgm88 the sub mode is
  // left as it was.
  if (stores_ != nullptr && stores_->CurWeaponType() == wtAgm88) SetSubMode(HTS);
  SetHudHeadingScale(0);
}

void FireControlComputer::EnterAirGroundLaser() {
  DropTarget();
  preDesignate = true;
  postDrop = false;
  if (stores_ != nullptr && stores_->CurWeaponClass() != wcGbu) stores_->FindWeaponClass(wcGbu, 0);
  if (stores_ != nullptr && stores_->CurWeaponType() == wtGBU) {
    const int level = gPlayerOptions.AvionicsLevel;
    // The same level leads to different sub modes: level 2 gives BSGT without realistic avionics
    // but SLAVE with them. Only the realistic branch clears laserInhibit.
    if (!IsRealisticAvionics()) {
      SetSubMode(level == 2 ? BSGT : SLAVE);
    } else {
      laserInhibit = false;
      SetSubMode(level == 2 || level == 3 ? SLAVE : BSGT);
    }
  }
  SetHudHeadingScale(0);
}

void FireControlComputer::EnterDogfight(int previous) {
  // The target is kept when coming from another air-to-air missile mode or on a repeated entry.
  if (previous != Dogfight && previous != Missile && previous != MissileOverride) DropTarget();
  postDrop = false;
  const bool realistic = IsRealisticAvionics();
  // In Dogfight this only records the gun sub mode, so the weapon type is free for the missile
  // chosen below, whose sub mode goes to dfMissileSubMode.
  SetSubMode(realistic ? dfGunSubMode : EEGS);
  if (IsPlayer() && realistic) {
    if (previous != Dogfight && stores_ != nullptr) {
      // The short range missile wins unless dfMrmLast alone is set, so it is also the choice when
      // neither flag is.
      if (dfSrmLast || !dfMrmLast) {
        stores_->SelectSrmById(dfSrmId);
      } else {
        stores_->SelectMrmById(dfMrmId);
      }
    }
    // The type is read back because the selection may not have ended on a missile;
    // dfMissileSubMode then keeps its earlier value.
    const int type = stores_ != nullptr ? stores_->CurWeaponType() : wtNone;
    if (type == wtAim9) dfMissileSubMode = Aim9;
    if (type == wtAim120) dfMissileSubMode = Aim120;
  } else if (stores_ != nullptr) {
    // The remembered type is tried first, then the other. If Aim120 is remembered but just an Aim9
    // is aboard, the Aim9 is selected and dfMissileSubMode becomes Aim9.
    const int first = dfMissileSubMode == Aim9 ? wtAim9 : wtAim120;
    const int second = first == wtAim9 ? wtAim120 : wtAim9;
    bool found = false;
    for (const int type : {first, second}) {
      if (stores_->FindWeaponType(type) != 0) {
        stores_->SetWeaponType(type);
        dfMissileSubMode = type == wtAim9 ? Aim9 : Aim120;
        found = true;
        break;
      }
    }
    if (!found) stores_->SetWeaponType(wtNone);
  }
  if (previous != Dogfight && owner_ != nullptr) {
    if (SimSensor* radar = owner_->FindSensor(SimSensor::kRadar)) radar->SetDogfightMode();
  }
  SetHudHeadingScale(1);
}

void FireControlComputer::EnterMissileOverride(int previous) {
  if (previous != Dogfight && previous != Missile && previous != MissileOverride) DropTarget();
  postDrop = false;
  const bool realistic = IsRealisticAvionics();
  bool done = false;
  // Computers other than the player's take an Aim120 at once when there is one, and done then
  // skips both selection branches.
  if (!IsPlayer() && stores_ != nullptr && stores_->FindWeaponType(wtAim120) != 0) {
    stores_->SetWeaponType(wtAim120);
    SetSubMode(Aim120);
    done = true;
  }
  if (!done && IsPlayer() && realistic && stores_ != nullptr) {
    if (previous != MissileOverride) {
      // The short range flag comes first. The gun is chosen only if ovrMrmLast is clear, and with
      // no flag set the medium range missile is selected.
      if (ovrSrmLast) {
        stores_->SelectSrmById(ovrSrmId);
      } else if (ovrGunLast && !ovrMrmLast) {
        SelectGun();
      } else {
        stores_->SelectMrmById(ovrMrmId);
      }
    }
    const int type = stores_->CurWeaponType();
    if (type == wtAim120) {
      SetSubMode(Aim120);
    } else if (type == wtAim9) {
      SetSubMode(Aim9);
    } else if (type == wtGuns) {
      SetSubMode(ovrGunSubMode);
    } else {
      // The type must be none before SetSubMode runs, because SetSubMode writes the "MSL" label
      // just in that case.
      stores_->SetWeaponType(wtNone);
      SetSubMode(ETE);
    }
  } else if (!done && stores_ != nullptr) {
    // Reached without realistic avionics, or by an AI with no Aim120. The remembered type is tried
    // when the current weapon's domain is not 1; failing both missiles, the guns are set with ETE.
    if (stores_->CurWeaponDomain() != 1 && stores_->FindWeaponType(ovrMissileType) != 0) {
      stores_->SetWeaponType(ovrMissileType);
    }
    const int type = stores_->CurWeaponType();
    if (type == wtAim120) {
      SetSubMode(Aim120);
    } else if (type == wtAim9) {
      SetSubMode(Aim9);
    } else if (!SelectFirstOf(wtAim120, wtAim9)) {
      stores_->SetWeaponType(wtGuns);
      SetSubMode(ETE);
    }
  }
  if (owner_ != nullptr) {
    // Unlike the dogfight command, this is sent on repeated entries as well.
    if (SimSensor* radar = owner_->FindSensor(SimSensor::kRadar)) radar->SetMissileOverrideMode();
  }
  SetHudHeadingScale(1);
}

void FireControlComputer::EnterAirGroundCamera() {
  DropTarget();
  preDesignate = true;
  postDrop = false;
  if (stores_ != nullptr && stores_->CurWeaponClass() != wcCamera) {
    const int found = stores_->FindWeaponClass(wcCamera, 0);
    stores_->SetWeaponType(found != 0 ? stores_->GetCurrentWeaponType() : wtNone);
  }
  SetHudHeadingScale(0);
  // No sub mode is requested here, so the text and the sensor of interest that SetSubMode would
  // handle are set directly, and subMode_ keeps its old value.
  SetText("RPOD");
  SetVehicleSOI(kRadarSOI);
}

// The steps.

void FireControlComputer::PushBombSubMode(int mode, int soi, bool restartRadar) {
  SetSubMode(mode);
  // Applied after SetSubMode to replace that mode's own choice: CCIP asks for the radar, but the
  // steps pass kHudSOI. A negative value keeps the sub mode's choice.
  if (soi >= 0) SetVehicleSOI(soi);
  if (restartRadar && owner_ != nullptr) {
    if (SimSensor* radar = owner_->FindSensor(SimSensor::kRadar)) radar->RestartMode();
  }
  // Remembers what took effect, not what was asked: at level 0 a step to CCRP becomes CCIP, and
  // CCIP is stored.
  lastBombSubMode = subMode_;
}

void FireControlComputer::NextSubMode() {
  const int level = gPlayerOptions.AvionicsLevel;
  const bool realistic = IsRealisticAvionics();
  switch (masterMode_) {
    case Gun:
      // The cycle is EEGS, LCOS, Snapshot and back, with LCOS skipped at level 0. STRAF matches no
      // branch and stays.
      if (subMode_ == EEGS) {
        SetSubMode(level == 0 ? Snapshot : LCOS);
      } else if (subMode_ == LCOS) {
        SetSubMode(Snapshot);
      } else if (subMode_ == Snapshot) {
        SetSubMode(EEGS);
      }
      break;
    case Missile:
      if (stores_ == nullptr) break;
      // The step is taken only when the other missile is found on the stations, so a single type
      // aboard leaves the sub mode alone.
      if (subMode_ == Aim9 && stores_->FindWeaponType(wtAim120) != 0) {
        SetSubMode(Aim120);
      } else if (subMode_ == Aim120 && stores_->FindWeaponType(wtAim9) != 0) {
        SetSubMode(Aim9);
      }
      break;
    case Nav:
      if (subMode_ == ETE) {
        SetSubMode(level == 0 ? ETA : TimeToGo);
      } else if (subMode_ == TimeToGo) {
        SetSubMode(ETA);
      } else if (subMode_ == ETA) {
        SetSubMode(ETE);
      }
      break;
    case AirGroundBomb:
      if (stores_ != nullptr && stores_->CurWeaponType() == wtLAU) break;
      if (subMode_ == CCRP) {
        PushBombSubMode(CCIP, kHudSOI, false);
      } else if (subMode_ == CCIP && level != 0) {
        PushBombSubMode(DTOSS, kHudSOI, false);
      } else if (subMode_ == CCIP || subMode_ == DTOSS) {
        // Closes the cycle CCRP, CCIP, DTOSS. Sub modes outside it, such as MAN or LADD, take the
        // last branch into CCRP with no radar restart.
        PushBombSubMode(CCRP, kRadarSOI, realistic);
      } else {
        PushBombSubMode(CCRP, -1, false);
      }
      break;
    case AirGroundLaser:
      // Realistic avionics hold the laser mode in SLAVE; otherwise it shares the BSGT and SLAVE
      // toggle below, where level 0 can leave BSGT but not enter it.
      if (realistic) {
        SetSubMode(SLAVE);
        break;
      }
      [[fallthrough]];
    case AirGroundMissile:
      if (subMode_ == BSGT) {
        SetSubMode(SLAVE);
      } else if (subMode_ == SLAVE && level != 0) {
        SetSubMode(BSGT);
      }
      break;
    default: break;
  }
}

void FireControlComputer::WeaponStep() {
  switch (masterMode_) {
    case Missile:
    case AirGroundMissile:
    case AirGroundHARM:
    case Dogfight:
    case MissileOverride:
      if (stores_ != nullptr) stores_->SelectNextWeapon(0);
      // The radar restarts its mode after the weapon has changed, and just for these two ground
      // attack modes.
      if ((masterMode_ == AirGroundMissile || masterMode_ == AirGroundHARM) && owner_ != nullptr) {
        if (SimSensor* radar = owner_->FindSensor(SimSensor::kRadar)) radar->RestartMode();
      }
      break;
    case AirGroundBomb:
      if (stores_ == nullptr || !stores_->HasCurrentWeapon() || stores_->CurWeaponType() == wtLAU) break;
      if (subMode_ == CCIP) {
        PushBombSubMode(DTOSS, kHudSOI, false);
      } else if (subMode_ == CCRP) {
        PushBombSubMode(CCIP, kHudSOI, false);
      } else if (subMode_ == DTOSS) {
        PushBombSubMode(CCRP, kRadarSOI, true);
      } else {
        PushBombSubMode(CCRP, kRadarSOI, false);
      }
      // Must follow the step, since PushBombSubMode updates lastBombSubMode and the profile should
      // get the sub mode that took effect.
      stores_->SetProfileBombSubMode(lastBombSubMode);
      break;
    default: break;
  }
}

void FireControlComputer::ClearOverride() {
  if (masterMode_ != Dogfight && masterMode_ != MissileOverride) return;
  // SetMasterMode never replaces an override, so masterMode_ has to leave it first. This interim
  // value also makes SetMasterMode clear the radar's override and skip saving. The saved sub mode
  // comes last because the mode's entry picks one of its own.
  masterMode_ = ClearOverrideMode;
  SetMasterMode(savedMasterMode);
  SetSubMode(savedSubMode);
}

// Each of these modes keeps its own gun sub mode, and other modes ignore the call. In Dogfight the
// weapon type does not change.
void FireControlComputer::RestoreGunSubMode() {
  switch (masterMode_) {
    case Gun: SetSubMode(gunSubMode); break;
    case Dogfight: SetSubMode(dfGunSubMode); break;
    case MissileOverride: SetSubMode(ovrGunSubMode); break;
    default: break;
  }
}

int FireControlComputer::GetMasterModeGroup() const {
  switch (masterMode_) {
    // Gun belongs to either side, so the sub mode decides. ILS and the camera mode fall to the
    // navigation group by default.
    case Gun: return subMode_ == STRAF ? AGGroup : AAGroup;
    case Missile: return AAGroup;
    case AirGroundBomb:
    case AirGroundMissile:
    case AirGroundHARM:
    case AirGroundLaser: return AGGroup;
    case Dogfight: return DogfightGroup;
    case MissileOverride: return OverrideGroup;
    default: return NavGroup;
  }
}

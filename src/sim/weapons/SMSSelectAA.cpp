// SMSClass: the air-to-air choices (the missile and gun finders, the radar missile pick, the
// dogfight and missile steps) and the step through the stores by domain.
//
// Specifics of the class-table entries: radar missiles 13, 48, 61 ("wtAim120"); infrared missiles
// 16, 17, 18 ("wtAim9").
#include <algorithm>
#include <vector>

#include "app/PlayerOptions.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/core/base/SimFireControl.h"
#include "sim/weapons/SMS.h"
#include "sim/weapons/SimWeapon.h"
#include "vu/base/VuEntityType.h"

namespace {

constexpr int kGunClass = 3;
constexpr int kTankClass = 5;
constexpr int kRadarSpecifics[3] = {13, 48, 61};
// The order matters: PickRadarMissile collects the infrared missiles present in this order and
// tries them so.
constexpr int kIRSpecifics[3] = {18, 16, 17};
constexpr uint32_t kAirGroundDomain = 0x2;
constexpr uint32_t kFullAvionics = 0x1;
constexpr int kAAGroup = 1, kOverrideGroup = 3;

// One attempt of a step: a radar or infrared missile of a specific, the gun, or the radar pick.
enum class Try { radar, ir, gun, pick };
// The specific counts only for the radar and ir kinds; gun and pick carry a 0 that is not read.
struct Attempt {
  Try kind;
  int specific;
};

}  // namespace

// A hit does more than report: ResetCurrentWeapon(n) clears the current weapon and moves
// curHardpoint to the station found. Callers must therefore read what they need of the old
// selection first, and then pass the result to Take. A miss changes nothing. Only the first store
// on each station is compared.
SMSClass::Found SMSClass::FindMissile(int type, int specific) {
  for (int n = 0; n < numHardpoints; ++n) {
    WeaponStation* s = Hardpoint(n);
    if (s->GetWeaponType() == type && s->weapons != nullptr && SpecificOf(s->weapons) == specific && s->weaponCount > 0) {
      ResetCurrentWeapon(n);
      return Found{n, s->weapons, type};
    }
  }
  return {};
}

SMSClass::Found SMSClass::FindGun() {
  // The gun is never offered in the dogfight mode, so steps that fall back on it go on to their
  // next attempt.
  if (MasterMode() == SimFireControl::kDogfight) return {};
  for (int n = 0; n < numHardpoints; ++n) {
    WeaponStation* s = Hardpoint(n);
    // The class alone decides; neither the rounds left nor the weapon pointer is checked.
    if (s->GetWeaponClass() == kGunClass) {
      ResetCurrentWeapon(n);
      return Found{n, s->weapons, s->GetWeaponType()};
    }
  }
  return {};
}

SMSClass::Found SMSClass::PickRadarMissile() {
  // The same test as FindMissile but without its reset, because the current station is still
  // needed further down to decide the order.
  auto present = [this](int type, int specific) {
    for (int n = 0; n < numHardpoints; ++n) {
      WeaponStation* s = Hardpoint(n);
      if (s->GetWeaponType() == type && s->weapons != nullptr && SpecificOf(s->weapons) == specific && s->weaponCount > 0) {
        return true;
      }
    }
    return false;
  };
  int radarCount = 0, onlyRadar = -1;
  for (int k : kRadarSpecifics) {
    if (present(wtAim120, k)) ++radarCount, onlyRadar = k;
  }
  std::vector<int> ir;
  for (int k : kIRSpecifics) {
    if (present(wtAim9, k)) ir.push_back(k);
  }
  if (radarCount == 1 && ir.empty()) {
    // With a single kind of radar missile and no infrared ones, the step goes back and forth
    // between missile and gun: lastAAStepType, set by StepAAMissile, tells that the missile was
    // the one just left.
    if (lastAAStepType == wtAim120 && MasterMode() != SimFireControl::kDogfight) {
      if (Found gun = FindGun(); gun.n >= 0) return gun;
    }
    return FindMissile(wtAim120, onlyRadar);
  }
  WeaponStation* current = Hardpoint(curHardpoint);
  // The specific of the first store on the current station decides where the round goes on; -1
  // means nothing is there.
  const int k = current != nullptr && current->weapons != nullptr ? SpecificOf(current->weapons) : -1;
  std::vector<Attempt> order;
  auto radar = [&](std::initializer_list<int> ks) {
    for (int s : ks) order.push_back({Try::radar, s});
  };
  auto irAll = [&] {
    for (int s : ir) order.push_back({Try::ir, s});
  };
  // Each order starts behind the current missile. From 48 it tries 61, then the infrared ones
  // present, the gun and at last 13. From 13 it tries only 48 and 61, and an empty result lets the
  // caller go on with its own list.
  if (k < 0) {
    radar({13, 48, 61});
    irAll();
  } else if (k == 13) {
    radar({48, 61});
  } else if (k == 48) {
    radar({61});
    irAll();
    order.push_back({Try::gun, 0});
    radar({13});
  } else if (k == 61) {
    // With no infrared missile the gun takes their place ahead of the radar missiles. These end
    // with 61 itself, so the step can come back to where it began.
    if (ir.empty()) order.push_back({Try::gun, 0});
    irAll();
    radar({13, 48, 61});
  } else {
    radar({13, 48, 61});
  }
  for (const Attempt& a : order) {
    Found f = a.kind == Try::gun ? FindGun() : FindMissile(a.kind == Try::radar ? wtAim120 : wtAim9, a.specific);
    if (f.n >= 0) return f;
  }
  return {};
}

bool SMSClass::Take(const Found& found) {
  // Nothing found leaves the selection untouched; clearing it is up to the caller.
  if (found.n < 0) return false;
  SetCurrentHardpoint(found.n, found.weapon);
  return true;
}

void SMSClass::SelectIRMissile(int specific) {
  std::vector<Attempt> order{{Try::ir, specific}};
  // The missile asked for comes first and the rest of the infrared round follows: for 18 the
  // attempts are 18, 16, 17, gun, radar pick, gun. The closing gun matters for a specific that is
  // none of the three, which gets no earlier gun attempt.
  if (specific == 18) order.insert(order.end(), {{Try::ir, 16}, {Try::ir, 17}, {Try::gun, 0}});
  if (specific == 16) order.insert(order.end(), {{Try::ir, 17}, {Try::gun, 0}});
  if (specific == 17) order.push_back({Try::gun, 0});
  order.insert(order.end(), {{Try::pick, 0}, {Try::gun, 0}});
  Found f;
  for (const Attempt& a : order) {
    f = a.kind == Try::ir ? FindMissile(wtAim9, a.specific) : a.kind == Try::gun ? FindGun() : PickRadarMissile();
    if (f.n >= 0) break;
  }
  if (!Take(f)) {
    SetCurrentHardpoint(-1, nullptr);
    return;
  }
  // The fire control follows only when it is already in an air-to-air mode, so choosing a missile
  // does not pull it out of another group.
  if (ModeGroup() == kAAGroup) SetModeForWeaponType(f.type, 1);
}

void SMSClass::SelectRadarMissile(int specific) {
  const Attempt order[] = {{Try::radar, specific}, {Try::pick, 0}, {Try::ir, 18}, {Try::ir, 16}, {Try::ir, 17}, {Try::gun, 0}};
  Found f;
  for (const Attempt& a : order) {
    // The specific asked for wins even when the pick would choose another; the pick, the infrared
    // missiles and the gun are used in turn as replacements.
    f = a.kind == Try::radar ? FindMissile(wtAim120, a.specific)
        : a.kind == Try::ir  ? FindMissile(wtAim9, a.specific)
        : a.kind == Try::gun ? FindGun()
                             : PickRadarMissile();
    if (f.n >= 0) break;
  }
  if (!Take(f)) {
    SetCurrentHardpoint(-1, nullptr);
    return;
  }
  if (ModeGroup() == kAAGroup) SetModeForWeaponType(f.type, 1);
}

void SMSClass::SelectGun() {
  const Found f = FindGun();
  if (!Take(f)) {
    SetCurrentHardpoint(-1, nullptr);
    return;
  }
  const int group = ModeGroup();
  // Group 3 is let through as well, but for wtGuns SetModeForWeaponType then keeps the master mode
  // as it is.
  if (group == kAAGroup || group == kOverrideGroup) {
    SetModeForWeaponType(f.type, 1);
  }
}

void SMSClass::StepAAMissile() {
  WeaponStation* current = Hardpoint(curHardpoint);
  if (current == nullptr) return;
  // Stored before any attempt, since PickRadarMissile reads it to tell whether the gun's turn has
  // come.
  lastAAStepType = current->GetWeaponType();
  if (ownship == nullptr || ownship->GetFCC() == nullptr) {
    SetCurrentHardpoint(-1, nullptr);
    return;
  }
  const int mode = MasterMode();
  const bool aa = ModeGroup() == kAAGroup;
  const bool gunStation = current->GetWeaponClass() == kGunClass;
  const bool radarMissile = current->GetWeaponType() == wtAim120;
  // Taken before the finders run, as they reset the selection. It is -1 for anything but a loaded
  // wtAim9 station.
  const int k = current->weaponCount > 0 && current->GetWeaponType() == wtAim9 ? SpecificOf(current->weapons) : -1;
  const Attempt pick{Try::pick, 0}, gun{Try::gun, 0};
  const Attempt ir18{Try::ir, 18}, ir16{Try::ir, 16}, ir17{Try::ir, 17};
  std::vector<Attempt> order;
  // The first matching branch wins, so the later ones rely on what the earlier ones took away.
  // Each list begins after the current store and most come back to it at the end: from 18 in the
  // air-to-air group it is 16, 17, gun, pick, 18. The dogfight lists have no gun, which FindGun
  // would refuse. In other modes the list stays empty and the selection is cleared.
  if (aa && gunStation) {
    order = {pick, ir18, ir16, ir17};
  } else if ((aa || mode == SimFireControl::kMissileOverride) && k == 16) {
    order = {ir17, gun, pick, ir18, ir16};
  } else if ((aa || mode == SimFireControl::kMissileOverride) && k == 18) {
    order = {ir16, ir17, gun, pick, ir18};
  } else if ((aa || mode == SimFireControl::kMissileOverride) && k == 17) {
    order = {gun, pick, ir18, ir16, ir17};
  } else if (aa && !radarMissile) {
    order = {gun, pick, ir18, ir16};
  } else if (mode == SimFireControl::kMissileOverride && !radarMissile && !gunStation) {
    order = {gun, pick, ir18, ir16, ir17};
  } else if (aa || mode == SimFireControl::kMissileOverride) {
    order = {pick, ir18, ir16, ir17, gun};
  } else if (mode == SimFireControl::kDogfight && k == 16) {
    order = {ir17, pick, ir18, ir16};
  } else if (mode == SimFireControl::kDogfight && k == 18) {
    order = {ir16, ir17, pick, ir18};
  } else if (mode == SimFireControl::kDogfight) {
    order = {pick, ir18, ir16, ir17};
  }
  Found f;
  for (const Attempt& a : order) {
    f = a.kind == Try::ir ? FindMissile(wtAim9, a.specific) : a.kind == Try::gun ? FindGun() : PickRadarMissile();
    if (f.n >= 0) break;
  }
  if (!Take(f)) {
    SetCurrentHardpoint(-1, nullptr);
    return;
  }
  if (aa || mode == SimFireControl::kDogfight || mode == SimFireControl::kMissileOverride) {
    SetModeForWeaponType(f.type, 1);
  }
  SetWeaponType(f.type);
}

int SMSClass::StepWeaponClass(int domain) {
  const bool realistic = IsRealisticAvionics();
  const auto* aircraft = dynamic_cast<const AircraftClass*>(ownship);
  if (realistic && aircraft != nullptr && (aircraft->acFlags & kFullAvionics) != 0 && ownship->GetFCC() != nullptr) {
    const int mode = MasterMode();
    const bool aaStep = mode == SimFireControl::kDogfight || mode == SimFireControl::kMissileOverride ||
                        (ModeGroup() == kAAGroup && domain == 1);
    // The air-to-air round takes over only with a current station. The result is then the type
    // held before the step, whereas the way below returns the type reached.
    if (aaStep && curHardpoint >= 0) {
      const int before = curWeaponType;
      StepAAMissile();
      return before;
    }
  }
  const VuEntityType* was = curWeapon != nullptr ? curWeapon->EntityType() : nullptr;
  // Copied before ResetCurrentWeapon clears curWeapon. They let the search tell two stores of one
  // type apart.
  const uint8_t wasType = was != nullptr ? was->classInfo[2] : 0, wasSub = was != nullptr ? was->classInfo[3] : 0;
  const uint8_t wasSpecific = was != nullptr ? was->classInfo[4] : 0;
  const uint32_t bit = domain == 2 ? kAirGroundDomain : 0x1;
  bool otherAG = false, harmLeft = false, gbuLeft = false;
  if (domain == 2) {
    for (int n = 0; n < numHardpoints; ++n) {
      WeaponStation* s = Hardpoint(n);
      if ((s->GetWeaponDomain() & kAirGroundDomain) == 0 || s->weaponCount <= 0) continue;
      const int c = s->GetWeaponClass();
      // Guns, tanks, class 4 and stations without a class do not count as another air-to-ground
      // store, so with only those aboard the gun may be chosen in the loop below.
      if (s->GetWeaponType() != wtGuns && c != 4 && c != kTankClass && c != kNoClass) otherAG = true;
      if (s->GetWeaponType() == wtAgm88) harmLeft = true;
      if (s->GetWeaponType() == wtGBU) gbuLeft = true;
    }
  }
  // While a release is running neither the station nor the mode may change, so the current type is
  // returned as it is.
  if ((smsFlags & kReleaseInProgress) != 0) return curWeaponType;
  int found = -1;
  const int start = curHardpoint >= 0 ? curHardpoint + 1 : 0;
  for (int i = 0; i < numHardpoints && found < 0; ++i) {
    const int n = (start + i) % numHardpoints;
    WeaponStation* s = Hardpoint(n);
    const int type = s->GetWeaponType();
    // An emptied wtAgm88 or wtGBU station can still be stepped to when no loaded one was found; if
    // one remains, the empty ones are passed over.
    const bool counted = s->weaponCount > 0 || (type == wtAgm88 && !harmLeft) || (type == wtGBU && !gbuLeft);
    bool differs = type != curWeaponType;
    if (!differs && s->weapons != nullptr) {
      const VuEntityType* e = s->weapons->EntityType();
      // The same type still counts as a step when the class entry differs, so two variants of one
      // type can both be reached.
      differs = e != nullptr && (e->classInfo[2] != wasType || e->classInfo[3] != wasSub || e->classInfo[4] != wasSpecific);
    }
    if ((s->GetWeaponDomain() & bit) != 0 && s->GetWeaponClass() != kTankClass && counted && differs) found = n;
    // The gun needs neither rounds nor a difference from the current store. As the loop stops at
    // the first hit, it wins only when it comes up before any other match.
    if (found < 0 && (domain == 1 || !otherAG) && type == wtGuns && s->GetWeaponClass() == kGunClass) found = n;
  }
  int result = curWeaponType;
  if (found >= 0) {
    WeaponStation* s = Hardpoint(found);
    result = s->GetWeaponType();
    // Must run before the new selection, while curWeaponType still shows that the step comes from
    // another type; a step between two wtAgm65 stores keeps the seeker step.
    if (realistic && result == wtAgm65 && curWeaponType != wtAgm65) StepMissileSeekerMode(1);
    ResetCurrentWeapon(curHardpoint);
    SetCurrentHardpoint(found, s->weapons);
  }
  // Reached even if nothing was found, so the mode is set again for the current type. The domain
  // is passed as from: a gun reached with domain 2 gets the strafing sub-mode, one reached with
  // domain 1 does not.
  SetModeForWeaponType(result, domain);
  return result;
}

// The brain's target: the flight's target unit resolved to one of its vehicles (flight members
// spread over it), and the weapon chosen for it.
#include <algorithm>
#include <cmath>
#include <vector>

#include "app/log/MonoPrint.h"
#include "campaign/units/base/Unit.h"
#include "platform/Rand.h"
#include "sim/core/base/SimFireControl.h"
#include "sim/core/base/SimTarget.h"
#include "sim/helicopter/HeliBrain.h"
#include "sim/helicopter/Helicopter.h"
#include "sim/weapons/Missile.h"
#include "sim/weapons/SMS.h"
#include "sim/weapons/WeaponStation.h"

namespace {

constexpr int kAaMissileClass = 0, kRocketClass = 1, kAgMissileClass = 6;
constexpr float kBaseRange = 6000.0f;

bool OrdersForbidAttack(int orders) { return orders == 7 || (orders >= 9 && orders <= 12); }

// Accepts null, so the result of a failed cast can be passed straight in.
bool Usable(const VortanEntity* object) {
  return object != nullptr && !object->IsDead() && !object->IsExploding() && object->GetStrengthRatio() > 0.0f;
}

}  // namespace

// Runs from BrainOutputs in each frame the brain flies, so a good target is kept and the choice is
// made only when there is none to keep.
void HeliBrain::SelectTarget() {
  UnitClass* unit = Unit();
  if (unit == nullptr) return;
  if (target != nullptr) {
    // Only a held sim object ends the search here. A target that is still a campaign unit passes
    // on and is resolved again, so it can give way to one of its vehicles once the unit
    // deaggregates.
    if (auto* held = dynamic_cast<SimBaseClass*>(target->BaseData()); held != nullptr) {
      if (held->IsExploding() || !held->IsAwake()) {
        ClearTarget();
      } else {
        return;
      }
    }
  }
  CampBaseClass* wanted = unit->GetTarget();
  if (wanted == nullptr) {
    ClearTarget();
    return;
  }
  // Such orders prevent a new choice but do not clear what is already held.
  if (OrdersForbidAttack(unit->GetUnitOrders())) return;
  if (wanted->OnGround() && !wanted->IsAggregate()) {
    VuEntity* component = PickComponent(*unit, *wanted);
    if (!Usable(dynamic_cast<VortanEntity*>(component))) return;
    SetTarget(component);
    return;
  }
  SetTarget(wanted);
}

// Takes the nearest usable vehicle that no other flight member has as its target or among its last
// two picks. When all are taken and the vehicles are fewer than the helicopters, it shares one at
// random.
VuEntity* HeliBrain::PickComponent(UnitClass& unit, CampBaseClass& targetUnit) {
  std::vector<const VuEntity*> taken;
  int members = 0;
  for (int i = 0; i < unit.CountComponents(); ++i) {
    auto* member = dynamic_cast<HelicopterClass*>(unit.GetComponentByIndex(i));
    if (member == nullptr) continue;
    // Counted before the skip below, so this helicopter and members without a brain are part of
    // the flight's size.
    ++members;
    const HeliBrain* brain = member->Brain();
    if (member == self || brain == nullptr) continue;
    if (brain->target != nullptr) taken.push_back(brain->target->BaseData());
    // A pick may still be null. It matches no candidate, because Usable has refused null before
    // the list is searched.
    taken.push_back(brain->lastPick);
    taken.push_back(brain->prevPick);
  }
  VuEntity* best = nullptr;
  double bestDistance = 0.0;
  const int count = targetUnit.CountComponents();
  for (int i = 0; i < count; ++i) {
    VortanEntity* candidate = targetUnit.GetComponentByIndex(i);
    if (!Usable(candidate) || std::find(taken.begin(), taken.end(), candidate) != taken.end()) continue;
    const double dx = candidate->XPos() - self->XPos(), dy = candidate->YPos() - self->YPos();
    // Squared and without height, which is enough to rank the candidates.
    const double distance = dx * dx + dy * dy;
    if (best == nullptr || distance < bestDistance) best = candidate, bestDistance = distance;
    // For an objective the first free component in its own order is taken, not the nearest.
    if (targetUnit.IsObjective()) break;
  }
  // A target with no components leaves nothing to pick at random.
  if (best == nullptr && count > 0 && count < members) {
    // Two vehicles against four helicopters give index 0 or 1; four against four leave the result
    // null. The draw ignores the vehicle's condition, which SelectTarget checks afterwards.
    best = targetUnit.GetComponentByIndex(platform::Rand() % count);
  }
  if (best != nullptr) {
    // The older pick must be saved before lastPick is overwritten, since the other members read
    // both.
    prevPick = lastPick;
    lastPick = best;
  }
  return best;
}

bool HeliBrain::SelectHardpoint(SMSClass& sms, int hardpoint) {
  WeaponStation* station = sms.Hardpoint(hardpoint);
  // Fails before anything is changed, so ChooseWeapon can go on with the values it reset.
  if (station == nullptr || station->weapons == nullptr) return false;
  sms.SetCurrentHardpoint(hardpoint, station->weapons);
  weapon = station->weaponId;
  weaponHardpoint = hardpoint;
  weaponSlot = station->weapons->rackSlot;
  hasWeapon = true;
  if (auto* missile = dynamic_cast<MissileClass*>(station->weapons); missile != nullptr && target != nullptr) {
    const auto* object = dynamic_cast<const SimBaseClass*>(target->BaseData());
    const float targetSpeed = object != nullptr ? object->GetVt() : 0.0f;
    const float reach = missile->GetRMax(-static_cast<float>(self->ZPos()), self->GetVt(),
                                         CalcInterceptAzimuth(self, target), targetSpeed, 0.0f);
    // The missile's reach can only raise the range: 4000 stays at 6000, 15000 becomes 15000. Other
    // weapons keep the base range set by ChooseWeapon.
    weaponRange = std::max(kBaseRange, reach);
  }
  return true;
}

// Clears the earlier choice first, so each way out leaves either a complete new weapon or none.
// Airborne targets get an air-to-air missile, others a class 6 store and then rockets; the gun is
// the last resort for both.
void HeliBrain::ChooseWeapon() {
  hasWeapon = false;
  weapon = weaponHardpoint = weaponSlot = -1;
  weaponRange = kBaseRange;
  SimFireControl* fcc = self->GetFCC();
  auto* sms = dynamic_cast<SMSClass*>(self->GetSMS());
  // Does nothing without a fire control, and a negative sub mode leaves the present one alone.
  const auto master = [&](int mode, int sub) {
    if (fcc == nullptr) return;
    fcc->SetMasterMode(mode);
    if (sub >= 0) fcc->SetSubMode(sub);
  };
  if (target == nullptr) {
    master(kGunMode, -1);
    return;
  }
  int aa = -1, ag = -1, rockets = -1;
  // Without stores the loop does not run and the three indexes stay -1, which is what keeps the
  // later uses of *sms from dereferencing null.
  for (int n = 0; sms != nullptr && n < sms->NumHardpoints(); ++n) {
    const WeaponStation* station = sms->Hardpoint(n);
    const SimStores::HardpointStore store = sms->StoreOnHardpoint(n);
    if (station == nullptr || station->weapons == nullptr || store.count <= 0) continue;
    const auto* missile = dynamic_cast<const MissileClass*>(station->weapons);
    // A missile already past the carried state is no longer available for a new shot.
    if (missile != nullptr && missile->launchState != MissileClass::Carried) continue;
    if (store.weaponClass == kAaMissileClass && aa < 0 && missile != nullptr) aa = n;
    if (store.weaponClass == kAgMissileClass && ag < 0) ag = n;
    if (store.weaponClass == kRocketClass && rockets < 0 && store.weaponId > 0) rockets = n;
  }
  const bool gun = self->GetSMS() != nullptr && self->GetSMS()->GunHasRounds();
  const auto* object = dynamic_cast<const VortanEntity*>(target->BaseData());
  const bool airborne = object != nullptr && !object->OnGround();
  if (airborne) {
    if (aa >= 0 && SelectHardpoint(*sms, aa)) {
      MonoPrint("Helo found AA Missile.  Class = %d\n", kAaMissileClass);
      master(kAaMissileMode, -1);
      return;
    }
  } else if (ag >= 0 && SelectHardpoint(*sms, ag)) {
    master(kAgMissileMode, kAgMissileSubMode);
    return;
  } else if (rockets >= 0 && SelectHardpoint(*sms, rockets)) {
    master(kRocketMode, kRocketSubMode);
    return;
  }
  master(kGunMode, -1);
  // The gun counts as a weapon only with rounds left, and it is recognised by its hardpoint
  // staying -1.
  hasWeapon = gun;
}

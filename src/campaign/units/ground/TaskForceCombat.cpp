// TaskForceClass in combat: its combat check, what a target is worth to it, its contact
// assessment and target choice (the shared rules of GroundContact.cpp with the naval
// differences), the look after a step, and its radar.
#include <cmath>

#include "campaign/core/CampaignTime.h"
#include "campaign/units/base/UnitCombat.h"
#include "campaign/units/ground/TaskForce.h"
#include "vortlib/classtable/WeaponScore.h"

namespace {

constexpr int kRadarGuidedWeapon = 0x4;
constexpr int kLookEvery = 5;

bool Has(uint32_t flags, uint32_t bit) { return (flags & bit) != 0; }

}  // namespace

// Restarts the combat clock before anything else, so a task force that is not engaged also waits a
// full interval before MoveUnit calls this again. The answer is 0 on every path.
int TaskForceClass::DoCombat() {
  SetLastCombat(GetCampaignTime());
  if (!IsEngaged()) return 0;
  CampBaseClass* target = GetTarget();
  CampBaseClass* air = GetAirTarget();
  if (target == nullptr) {
    SetTarget(nullptr);
  } else if (Has(GetUnitFlags(), UnitFlag::canFire) && IsAggregate()) {
    // The target stays even when nothing was fired: only the held mark goes.
    if (DoCombatRound(this, target) < 1 || Has(GetUnitFlags(), UnitFlag::heldTarget)) SetFlag100000Quiet(false);
  }
  // The air target goes when it cannot be found or when its round answers below 0; a round that
  // answers exactly 0 keeps it for the next check.
  if (air == nullptr || (Has(GetUnitFlags(), UnitFlag::canFire) && IsAggregate() && DoCombatRound(this, air) < 0)) {
    SetAirTarget(nullptr);
  }
  return 0;
}

int TaskForceClass::ScoreTarget(CampBaseClass* target, int engagement, float range) {
  if (target == nullptr) return 0;
  if (target->IsFlight() && !Has(target->GetUnitFlags(), UnitFlag::moving)) return 0;
  // The weight k is 1 with neither bit, 2 with 0x04, 3 with 0x08 and 4 with both.
  int k = (engagement & 0x04) != 0 ? 2 : 1;
  if ((engagement & 0x08) != 0) k += 2;
  const int tm = target->GetMovementType();
  int score = 0;
  const UnitClass* enemy = AsUnit(target);
  CampBaseClass* theirs = enemy != nullptr ? enemy->GetTarget() : nullptr;
  // The enemy's target may be a sim entity, so it is traced to its campaign object before the
  // comparison with this task force.
  const VortanEntity* aimedAt = theirs != nullptr && !theirs->IsCampaignEntity() ? theirs->GetCampaignObject() : theirs;
  // The division comes first and drops the remainder: a chance of 48 with k at 3 gives 9 * 3 = 27,
  // not 28.
  if (aimedAt != nullptr && aimedAt == this) score = target->EstimateHitChance(MoveNaval, 0) / 5 * k;
  if ((engagement & 0x02) != 0) score += EstimateHitChance(tm, static_cast<int>(std::lround(range / 2.0f))) / 5;
  if (enemy != nullptr && enemy->GetTargetId() != vuNullId && (tm == MoveAir || tm == MoveLowAir)) score += EstimateHitChance(tm, 0) / 5 * k;
  return score;
}

int TaskForceClass::AssessNavalContact(CampBaseClass* other, ContactFindings& found) {
  return AssessUnitContact(this, other, found);
}

int TaskForceClass::ChooseTarget() { return ChooseUnitTarget(this); }

int TaskForceClass::DetectOnMove() {
  if (IsEngaged() || GetMoved() % kLookEvery != 0) return ChooseTarget();
  return 0;
}

// Radar.

int TaskForceClass::StepRadar(int canFire, int targetSeen, float range) {
  return radar_.Step(*this, canFire, targetSeen, range);
}

int TaskForceClass::SettleRadarMode() {
  // While missiles fly and the unit emits, the pending mode waits and the answer is 1.
  if (radar_.missilesInFlight != 0 || !IsEmitting()) {
    if (!IsEmitting()) radar_.mode = RadarMode::off;
    return IsEmitting() ? 1 : 0;
  }
  radar_.mode = radar_.pending;
  if (radar_.mode != RadarMode::off) return 0;
  return SetEmitting(false);
}

int TaskForceClass::CanFireWeapon(int weapon) {
  if ((GetWeaponFlags(weapon) & kRadarGuidedWeapon) == 0) return 1;
  // One missile in flight still lets a second go; from two on, radar-guided weapons wait whatever
  // the mode.
  if (radar_.missilesInFlight > 1) return 0;
  return radar_.mode == RadarMode::guide || radar_.mode == RadarMode::held ? 1 : 0;
}

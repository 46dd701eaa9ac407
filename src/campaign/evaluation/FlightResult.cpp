// A flight's verdict after the mission: its success level and result code by its mission type,
// from the status bits the mission's events left in its record.
#include <cmath>

#include "app/NamedCriticalSection.h"
#include "campaign/entities/Find.h"
#include "campaign/evaluation/MissionEvaluation.h"
#include "campaign/objectives/Objective.h"
#include "campaign/units/base/Unit.h"
#include "vortlib/classtable/WeaponScore.h"
#include "vortlib/entities/GameThreads.h"

namespace {

using namespace FlightEvalBit;

constexpr uint16_t kGunFlag = 0x80;

// A code and level pair as the rules give them.
struct Verdict {
  // The defaults are the answer for a mission type without a rule.
  uint8_t code = 99;
  uint8_t level = EvalSuccess::failure;
};

// "final": partial success for a flight that started with a loss, else success.
uint8_t Final(uint32_t bits) { return (bits & startedLost) != 0 ? EvalSuccess::partial : EvalSuccess::success; }

// True when at least one bit of the mask is set, not only when all are; the combined masks below
// rely on this.
bool Has(uint32_t bits, uint32_t mask) { return (bits & mask) != 0; }

CampBaseClass* TargetOf(const FlightEvalRecord& record) { return FindCampEntityById(record.target); }

// The start strength less the objective's status now; 0 for a target that is no objective.
int ObjectiveDamage(const FlightEvalRecord& record) {
  auto* objective = dynamic_cast<ObjectiveClass*>(TargetOf(record));
  return objective != nullptr ? record.targetStrengthAtStart - objective->GetObjectiveStatus() : 0;
}

// The target unit's vehicles lost, in percent of its start strength (rounded); 0 for a target that
// is no unit and for a unit met with no vehicles.
int UnitLossPercent(const FlightEvalRecord& record) {
  auto* unit = dynamic_cast<UnitClass*>(TargetOf(record));
  if (unit == nullptr || record.targetStrengthAtStart == 0) return 0;
  const double lost = static_cast<double>(record.targetStrengthAtStart) - unit->CountVehicles();
  return static_cast<int>(std::lround(lost * 100.0 / record.targetStrengthAtStart));
}

// Below 3 percent gives code 6, from 3 to 8 code 7, and from 9 code 8; a destroyed target feature
// gives code 8 whatever the percentage. With 24 vehicles at the start, 22 left is 8 percent (code
// 7) and 21 left is 13 percent (code 8).
Verdict DamageRule(uint32_t bits, int percent) {
  if (!Has(bits, killedTargetFeature) && percent < 9) {
    return percent < 3 ? Verdict{6, EvalSuccess::partial} : Verdict{7, Final(bits)};
  }
  return {8, Final(bits)};
}

// Uses the damage steps of ObjectiveStrike, but any hit is a failure here: damage of 10 gives code
// 2, 11 gives 3 and 36 gives 4. Leaving the target alone is not applicable rather than a success.
Verdict OwnSideTarget(const FlightEvalRecord& record) {
  const uint32_t bits = record.statusBits;
  if (!Has(bits, targetHit)) return {1, EvalSuccess::notApplicable};
  const int d = ObjectiveDamage(record);
  if (!Has(bits, killedTargetFeature) && d < 36) return {static_cast<uint8_t>(d <= 10 ? 2 : 3), EvalSuccess::failure};
  return {4, EvalSuccess::failure};
}

// The order decides: a late flight fails even if its window has since passed, and a passed window
// counts before an AWACS call. A flight called away early needs an air kill for more than partial
// success.
Verdict AirToAir(uint32_t bits) {  // 1, 2, 4, 5, 6
  if (Has(bits, lateInWindow)) return {58, EvalSuccess::failure};
  if (Has(bits, windowPassed)) return {41, Final(bits)};
  if (!Has(bits, awacsCall)) return {57, EvalSuccess::failure};
  if (!Has(bits, killedAir)) return {43, EvalSuccess::partial};
  return {42, Final(bits)};
}

// The primary flight's fate comes first, from the worst down, so an escort that stayed its full
// time still fails if the primary was destroyed.
Verdict Escort(uint32_t bits) {  // 3
  if (Has(bits, primaryDestroyed)) return {48, EvalSuccess::failure};
  if (Has(bits, primaryLost)) return {49, EvalSuccess::marginal};
  if (Has(bits, primaryAborted)) return {50, EvalSuccess::marginal};
  if (Has(bits, windowPassed)) return {46, Final(bits)};
  if (Has(bits, awacsCall)) return {47, EvalSuccess::partial};
  return {57, EvalSuccess::marginal};
}

Verdict Sweep(uint32_t bits) {  // 7
  if (Has(bits, destroyed)) return {30, EvalSuccess::failure};
  // With an aircraft lost or the target not reached, an air kill can bring marginal at best.
  if (Has(bits, lostAircraft) || !Has(bits, reachedTarget)) {
    return Has(bits, killedAir) ? Verdict{32, EvalSuccess::marginal} : Verdict{33, EvalSuccess::failure};
  }
  if (!Has(bits, killedAir)) return {34, EvalSuccess::partial};
  return {31, Final(bits)};
}

// Takes the best outcome first. The target's abort, noted by RegisterAbort, is worth more than a
// mere hit.
Verdict Intercept(uint32_t bits) {  // 9
  if (Has(bits, targetDestroyed)) return {35, Final(bits)};
  if (Has(bits, targetAborted)) return {36, EvalSuccess::partial};
  if (Has(bits, targetHit)) return {37, EvalSuccess::marginal};
  return {38, EvalSuccess::failure};
}

// Missions 10 and 12 judge by the primary flight and the package's losses.
Verdict Protection(uint32_t bits, uint32_t primaryBits, int losses) {
  // Code 25 stands for exactly one loss and 26 for any other count; a count of 0 never uses it
  // here, because lost then is false.
  const uint8_t lossCode = losses == 1 ? 25 : 26;
  const bool lost = Has(primaryBits, lostToGround) && losses > 0;
  // The primary's bits choose the code, but Final looks at this flight's own bits, so an escorting
  // flight that started with a loss gets partial.
  if (Has(primaryBits, friendlyTarget | reachedTarget)) {
    return lost ? Verdict{lossCode, EvalSuccess::partial} : Verdict{27, Final(bits)};
  }
  if (Has(primaryBits, aborted)) return lost ? Verdict{lossCode, EvalSuccess::marginal} : Verdict{28, EvalSuccess::partial};
  // Code 25 appears here without regard to the loss count, this time as a failure.
  if (Has(primaryBits, windowPassed | destroyed)) return {25, EvalSuccess::failure};
  return {24, EvalSuccess::failure};
}

// The loss percentage counts only after a hit by this flight, so damage done to the unit by others
// alone earns nothing.
Verdict UnitStrike(const FlightEvalRecord& record) {  // 11, 21, 22, 35, 36
  if (!Has(record.statusBits, targetHit)) return {5, EvalSuccess::failure};
  return DamageRule(record.statusBits, UnitLossPercent(record));
}

// Damage of 10 is partial with code 2, 11 to 35 gives code 3, and from 36, or with a target
// feature destroyed, code 4.
Verdict ObjectiveStrike(const FlightEvalRecord& record) {  // 13-18
  const uint32_t bits = record.statusBits;
  if (!Has(bits, targetHit)) return {1, EvalSuccess::failure};
  const int d = ObjectiveDamage(record);
  if (!Has(bits, killedTargetFeature) && d < 36) return d < 11 ? Verdict{2, EvalSuccess::partial} : Verdict{3, Final(bits)};
  return {4, Final(bits)};
}

// Here the AWACS call is tested before the passed window, the reverse of AirToAir, so a flight
// with both bits gets only partial.
Verdict Support(uint32_t bits) {  // 19, 26, 27, 28, 31
  if (Has(bits, lateInWindow)) return {58, EvalSuccess::failure};
  if (Has(bits, awacsCall)) return {56, EvalSuccess::partial};
  if (Has(bits, windowPassed)) return {55, Final(bits)};
  return {57, EvalSuccess::failure};
}

int GroundKills(const FlightEvalRecord& record) {
  int kills = 0;
  for (const auto& pilot : record.pilots) kills += pilot->agKills;
  return kills;
}

Verdict CloseSupport(const FlightEvalRecord& record) {  // 20
  const uint32_t bits = record.statusBits;
  if (!Has(bits, reachedTarget)) return {51, EvalSuccess::failure};
  if (Has(bits, lateInWindow)) return {58, EvalSuccess::failure};
  if (!Has(bits, targetHit)) {
    // Without a hit on the assigned target, five ground kills are needed for code 13; fewer give
    // partial.
    if (Has(bits, killedVehicle)) return GroundKills(record) > 4 ? Verdict{13, Final(bits)} : Verdict{11, EvalSuccess::partial};
    // A flight that had no target assigned is not failed for hitting none.
    return record.target == vuNullId ? Verdict{52, EvalSuccess::partial} : Verdict{10, EvalSuccess::failure};
  }
  return DamageRule(bits, UnitLossPercent(record));
}

Verdict Interdiction(const FlightEvalRecord& record) {  // 23, 24, 25, 37
  if (!Has(record.statusBits, killedAir | killedVehicle | killedShip)) return {10, EvalSuccess::failure};
  int kills = 0, hits = 0, fired = 0;
  for (const auto& pilot : record.pilots) {
    // The weight of 4 has no effect on the verdict, which only asks whether the sum is above 0.
    // Air kills are not in the sum, so a flight with air kills alone ends at code 12.
    kills += pilot->agKills + 4 * pilot->anKills;
    for (const WeaponEvalRecord& weapon : pilot->weapons) {
      if (weapon.weaponIndex == 0) continue;
      // A hit counts double for a weapon whose class bits are 0. Rounds from weapons with the gun
      // flag are left out of the shots, though their hits count.
      hits += GetWeaponClassBits(weapon.weaponIndex) == 0 ? 2 * weapon.hit : weapon.hit;
      if ((GetWeaponFlags(weapon.weaponIndex) & kGunFlag) == 0) fired += weapon.fired;
    }
  }
  // At least half must hit: 2 hits from 4 shots is 50 and passes, 2 from 5 is 40 and does not.
  // Hits with no counted shots, as with guns alone, also pass, and the test for fired guards the
  // division.
  const bool accurate = (fired > 0 && hits * 100 / fired > 49) || (hits > 0 && fired == 0);
  if (kills > 0 && accurate) return {11, Final(record.statusBits)};
  return {12, EvalSuccess::partial};
}

Verdict Reconnaissance(uint32_t bits) {  // 29, 30, 38
  if (!Has(bits, targetHit)) return {16, EvalSuccess::failure};
  return {15, Final(bits)};
}

Verdict Ferry(uint32_t bits) {  // 32, 33, 34
  if (Has(bits, destroyed)) return {30, EvalSuccess::failure};
  if (!Has(bits, reachedTarget)) return {61, EvalSuccess::failure};
  return {60, Final(bits)};
}

// A friendly target overrides the mission type. Next, a flight that has neither progressed,
// aborted nor been destroyed is incomplete, so the rules by mission type need not handle that
// case.
Verdict JudgeFlight(const MissionEvaluationClass& evaluation, const FlightEvalRecord& record) {
  const uint32_t bits = record.statusBits;
  if (Has(bits, friendlyTarget)) return OwnSideTarget(record);
  if (!Has(bits, reachedTarget | lateInWindow | windowPassed | destroyed | aborted)) return {0, EvalSuccess::incomplete};
  const FlightEvalRecord* primary = evaluation.PrimaryFlight();
  // Without a primary flight the bits are 0, which makes missions 10 and 12 end with code 24 and
  // failure.
  const uint32_t primaryBits = primary != nullptr ? primary->statusBits : 0;
  switch (record.mission) {
    case 1: case 2: case 4: case 5: case 6: return AirToAir(bits);
    case 3: return Escort(bits);
    case 7: return Sweep(bits);
    case 9: return Intercept(bits);
    // Missions 10 and 12 share a rule and differ only in which of the package's losses count.
    case 10: return Protection(bits, primaryBits, evaluation.lossesToAir);
    case 12: return Protection(bits, primaryBits, evaluation.lossesToOther);
    case 11: case 21: case 22: case 35: case 36: return UnitStrike(record);
    case 13: case 14: case 15: case 16: case 17: case 18: return ObjectiveStrike(record);
    case 19: case 26: case 27: case 28: case 31: return Support(bits);
    case 20: return CloseSupport(record);
    case 23: case 24: case 25: case 37: return Interdiction(record);
    case 29: case 30: case 38: return Reconnaissance(bits);
    case 32: case 33: case 34: return Ferry(bits);
    default: return {};  // 99, failure
  }
}

}  // namespace

// Stores only the code in the record; the level is returned and the caller must keep it. The lock
// holds the record still while it is judged, since the event methods change the same bits under
// it.
int MissionEvaluationClass::EvaluateFlightResult(FlightEvalRecord* record) {
  if (record == nullptr) return EvalSuccess::failure;
  const NamedLockGuard lock(campCritical);
  const Verdict verdict = JudgeFlight(*this, *record);
  record->resultCode = verdict.code;
  return verdict.level;
}

// Damage and morale of aggregated units: an attack resolved shot by shot on the unit's owner, the
// vehicles it destroys, whether the unit breaks, the report every other machine mirrors, the
// weapons a unit fires, vehicles given back in bulk, and the unit's death.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "app/ConfigVars.h"
#include "app/log/LogFile.h"
#include "campaign/core/CampaignCore.h"
#include "campaign/entities/CampaignLists.h"
#include "campaign/entities/CampaignNotices.h"
#include "campaign/entities/FindGeometry.h"
#include "campaign/files/CampAIInputs.h"
#include "campaign/files/CampaignStatistics.h"
#include "campaign/map/Persistents.h"
#include "campaign/map/WayPoint.h"
#include "campaign/teams/Team.h"
#include "campaign/teams/TeamBonus.h"
#include "campaign/units/base/DamageReport.h"
#include "campaign/units/base/Unit.h"
#include "campaign/units/base/UnitDamage.h"
#include "platform/Rand.h"
#include "vortlib/classtable/ClassData.h"
#include "vortlib/classtable/ClassTable.h"
#include "vortlib/classtable/WeaponScore.h"
#include "vortlib/entities/VortanSessionEntity.h"
#include "vortlib/messages/base/MessageTargets.h"
#include "vortlib/messages/base/VortanSendMessage.h"
#include "vortlib/messages/game/CombatMessages.h"
#include "vortlib/messages/game/SimCampMsg.h"
#include "vortlib/messages/game/TaskingMessages.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuGroupEntity.h"
#include "vu/core/VuIterator.h"
#include "vu/core/VuLinkedList.h"
#include "vu/core/VuSessionEntity.h"

namespace {

// A slot number that aims at nothing in particular: ApplyDamage2 then draws slots at random, and
// falls back to this value when the aimed slot is empty or out of range.
constexpr uint8_t kAnySlot = 255;
// Bounds the random slot draws in ApplyDamage2 and ChangeVehicles, which would otherwise spin
// forever on a unit with no fitting slot.
constexpr int kSlotPicks = 50;
constexpr int kGunFlag = 0x80;          // weapon class flags
constexpr int kAntiRadiationFlag = 0x1;
constexpr int kGuidedFlags = 0x1f;
constexpr int kAreaDamageFlag = 0x8;
constexpr int kNuclearDamage = 9;
constexpr int kNuclearHitChance = 95;
constexpr int kAntiRadiationBonus = 10, kEmitterBonus = 80;
constexpr int kBurstHitChance = 80, kBurstMissChance = 1;
constexpr int kSkippedBursts = 4;
constexpr int kBreakThreshold = 65;
constexpr int kGunRoundType = 3;        // the stores' weapon type of gun rounds
constexpr int kCarrierClassType = 1, kCarrierStype = 3;
constexpr uint8_t kBasedUnitType = 3;
constexpr uint32_t kSeekingTargetFlag = 0x100000;
constexpr int kLandedState = FlightAircraft::landed;
constexpr int kRegenerationMark = 0x08;  // entity flag: a dogfight vehicle that comes back
constexpr int kFlownByPlayer = 0x04;
constexpr int kPilotStatusPriority = 32, kReceivedPilotStatusPriority = 33;

// Halves go away from zero: 2.5 becomes 3 and -2.5 becomes -3.
int Round(double x) { return static_cast<int>(std::lround(x)); }


// The hit bonus of a flight against the movement type: its slot 0 vehicle's; 0 for others.
int FlightHitBonus(const CampBaseClass* entity, int mt) {
  const auto* unit = dynamic_cast<const UnitClass*>(entity);
  if (unit == nullptr || !unit->IsFlight() || mt < 0 || mt >= kClassMovementTypes) return 0;
  const VehicleClassData* vehicle = GetVehicleData(unit->GetSlotVehicleType(0));
  return vehicle != nullptr ? vehicle->HitChance[mt] : 0;
}

// Whether the stores' record of the weapon names gun rounds.
bool IsGunRound(int weapon) {
  const auto& stores = gClassTables.simWeapons;
  if (weapon < 0 || static_cast<size_t>(weapon) >= stores.size()) return false;
  return stores[static_cast<size_t>(weapon)].weaponType == kGunRoundType;
}

bool IsCarrier(const UnitClass* unit) {
  return unit->IsTaskForce() && unit->GetClassType() == kCarrierClassType &&
         unit->ClassByte(VU_STYPE) == kCarrierStype;
}

// The campweapons line of an attack, by who hit whom.
int PairCategory(const CampBaseClass* unit, const CampBaseClass* shooter, const char** label) {
  // The comma operator stores the label first and then returns the category, so both answers leave
  // in one statement. The pairs are tried in order, and a task force target is matched whoever
  // shot at it.
  if (unit->IsFlight() && shooter->IsFlight()) return *label = "A2A", LogCat::campweapons_a2a;
  if (unit->IsBattalion() && shooter->IsBattalion()) return *label = "G2G", LogCat::campweapons_g2g;
  if (unit->IsBattalion() && shooter->IsFlight()) return *label = "A2G", LogCat::campweapons_a2g;
  if (unit->IsFlight() && shooter->IsBattalion()) return *label = "G2A", LogCat::campweapons_g2a;
  if (unit->IsTaskForce()) return *label = "?2N", LogCat::campweapons_nav;
  // For other pairs the label stays as the caller set it, and the negative category makes
  // FireWeaponAt skip its summary line.
  return -1;
}


CampaignAttack::Side AttackSide(const CampBaseClass& entity) {
  if (entity.IsFlight()) return CampaignAttack::flight;
  if (entity.IsBattalion()) return CampaignAttack::battalion;
  if (entity.IsTaskForce()) return CampaignAttack::taskForce;
  return CampaignAttack::other;
}

// What the kill statistics need of an attack: the two sides, the shooter's team, role and second
// vehicle class, and the class-table kind of each weapon (at most the message's eight).
CampaignAttack DescribeAttack(const CampBaseClass& target, const CampBaseClass& shooter, const CampWeaponFireMsg& fire,
                              int weapons) {
  CampaignAttack attack;
  attack.target = AttackSide(target);
  attack.shooter = AttackSide(shooter);
  attack.shooterTeam = shooter.GetTeam();
  attack.playerTeam = LocalSession() != nullptr ? LocalSession()->GetTeam() : -1;
  attack.shooterNormalRole = shooter.GetUnitNormalRole();
  if (const auto* unit = dynamic_cast<const UnitClass*>(&shooter); unit != nullptr) {
    attack.shooterSecondVehicle = unit->GetSlotVehicleType(1);
  }
  // The clamp keeps the index within both the message's weapon array and the kinds array in the
  // loop below.
  attack.weapons = std::clamp(weapons, 0, CampaignAttack::kWeapons);
  for (int i = 0; i < attack.weapons; ++i) {
    // Weapon indices count from zero within the class table, whose entries start after the
    // VU_LAST_ENTITY_TYPE built-in types; hence the offset, as for the wreck in DecodeDamageData.
    const ClassTableEntry* entry = GetClassEntry(GetWeaponClassIndex(fire.weapons[i]) + VU_LAST_ENTITY_TYPE);
    // An unknown weapon leaves its kind at the default but keeps its place, so kinds[i] still
    // belongs to the message's weapon i.
    if (entry == nullptr) continue;
    attack.kinds[static_cast<size_t>(i)] = {entry->vuClassData.classInfo[VU_TYPE], entry->vuClassData.classInfo[VU_STYPE]};
  }
  return attack;
}

}  // namespace

int UnitClass::GetAircraftHitBonus(int mt) const { return FlightHitBonus(this, mt); }

// The building counts only while the current waypoint targets this very entity. Without a
// waypoint, or with another target, the answer is 255.
int UnitClass::GetWaypointTargetFeature(VU_ID target) const {
  const WayPointClass* point = GetCurrentUnitWP();
  return point != nullptr && point->GetWPTargetID() == target ? point->GetWPTargetBuilding() : 255;
}

// Each unit of the carrier's team based on it gets an even chance to move away; the rest die. The
// carrier carries the dead mark only while this runs. ApplyDamage2 calls this before its own death
// check, which skips units already marked dead, so a mark left standing would keep KillUnit from
// running for the carrier.
void LoseCarrierBasedUnits(UnitClass* carrier) {
  if (carrier == nullptr) return;
  carrier->SetDead(true);
  const CampaignTime now = CurrentCampaign().CurrentTime.load();
  // The units are collected first and dealt with after the walk, because moving or killing one can
  // change the list being iterated. The scoped references hold the entities until then.
  std::vector<VuScopedReference> based;
  if (AllUnitList != nullptr) {
    VuListIterator walk(AllUnitList);
    for (VuEntity* entity = walk.GetFirst(); entity != nullptr; entity = walk.GetNext()) {
      UnitClass* unit = AsUnit(entity);
      if (unit != nullptr && unit->GetTeam() == carrier->GetTeam() && unit->GetClassType() == kBasedUnitType &&
          unit->GetUnitAirbaseId() == carrier->Id()) {
        based.emplace_back(entity);
      }
    }
  }
  for (const VuScopedReference& held : based) {
    UnitClass* unit = AsUnit(held.Get());
    // The draw comes first, so a unit that loses it never tries to move. One that wins it but
    // cannot move is killed as well.
    if ((platform::Rand() & 1) != 0 && unit->MoveUnit(now) != 0) {
      unit->SetFlag10(false);
    } else {
      unit->KillUnit();
    }
  }
  carrier->SetDead(false);
}

// The attack.

void UnitClass::AutoEngage(CampBaseClass* shooter) {
  // A unit already aiming at this shooter keeps its target and tactic. For the others, the kind of
  // unit decides whether it may turn on the shooter, and the engagement score whether it does.
  if (shooter == GetTarget()) return;
  const auto* shooterUnit = dynamic_cast<const UnitClass*>(shooter);
  // A flight without the moving flag counts as being on the ground, so another flight does not
  // turn on it in the air.
  const bool shooterOnGround = shooter->GetDomain() != UnitDomain::air ||
                               (shooterUnit != nullptr && shooterUnit->IsFlight() &&
                                (shooterUnit->GetUnitFlags() & UnitFlag::moving) == 0);
  bool seeks = false;
  if (IsFlight()) {
    seeks = !shooterOnGround;
  } else if (IsBattalion() || IsTaskForce()) {
    seeks = (GetUnitFlags() & kSeekingTargetFlag) != 0 && !shooter->IsFlight();
  }
  if (!seeks) return;
  CampBaseClass* present = GetTarget();
  // The shooter must score strictly higher than the present target; a tie keeps the present one.
  // Without a target the shooter still needs a score above 0.
  if (ScoreEngagement(shooter) <= (present != nullptr ? ScoreEngagement(present) : 0)) return;
  LogPrint(LogCat::airtasking, LogLevel::trace, "Unit %d auto-engaging shooter %d.\n", GetCampID(),
           shooter->GetCampID());
  // The target and the engaged state are set before ChooseTactic, so that the tactic is chosen for
  // the new situation.
  SetTarget(shooter);
  SetEngaged(true);
  ChooseTactic();
  if (!IsFlight()) SetFlag100000Quiet(false);
}

// Runs only on the unit's owner; elsewhere it returns 0 and the unit changes through the report
// sent at the end. Returns the kills, which leave out aircraft that got down, though the report
// lists those too.
int UnitClass::ApplyDamage(CampWeaponFireMsg* attack, int bonus) {
  if (attack == nullptr || !IsLocal()) return 0;
  auto* shooter = dynamic_cast<CampBaseClass*>(vuDatabase->Find(attack->shooterId));
  if (shooter == nullptr) return 0;
  LogPrint(LogCat::campaign, LogLevel::trace, "ApplyDamage for %d start bonus=%d", GetCampID(), bonus);
  AutoEngage(shooter);

  DamageReport report;
  // ApplyDamage2 appends each lost vehicle through this pointer. It points at a local, so it has
  // to be cleared before the function returns; while it is null, ApplyDamage2 does its damage
  // without recording it.
  damageReport_ = &report;
  const float playerFactor = GetTeamBonusMultiplier(shooter->GetTeam(), vuNullId);
  GridIndex x = 0, y = 0, sx = 0, sy = 0;
  GetLocation(&x, &y);
  shooter->GetLocation(&sx, &sy);
  const int d = Round(GridDistance(x, y, sx, sy));
  const int mt = GetMovementType();
  SetEngaged(true);

  AttackTally tally;
  // One aim serves the whole attack. An anti-radiation weapon redirects it to the radar vehicle,
  // and the weapons after it in the message inherit that aim.
  uint8_t aim = attack->targetSlot;
  for (int j = 0; j < CampWeaponFireMsg::kWeapons; ++j) {
    const int weapon = attack->weapons[j];
    const int count = attack->shots[j];
    // The first entry without a weapon or shots ends the list; entries behind it are not fired.
    if (weapon == 0 || count == 0) break;
    FireWeaponAt(shooter, weapon, count, d, mt, bonus, playerFactor, &aim, &tally);
  }
  damageReport_ = nullptr;

  // The break check comes before the morale is copied, so the report carries the morale that the
  // attack left behind.
  CheckBroken(tally.totalShots, tally.losses);
  report.morale = static_cast<uint8_t>(std::clamp(GetUnitMorale(), 0, 255));
  if (shooter->IsFlight()) {
    LogPrint(LogCat::campaign, LogLevel::trace, "%d (%d,%d) took %d losses from %d (%d,%d). range = %d\n",
             GetCampID(), x, y, tally.losses, shooter->GetCampID(), sx, sy, d);
  }
  if (g_bKillStats) {
    RecordCampaignStatistic(DescribeAttack(*this, *shooter, *attack, attack->WeaponCount()), tally.losses, tally.totalShots);
  }
  report.craters = static_cast<uint8_t>(tally.craters);
  // Taken after the last loss, because receivers overwrite their own roster with this one.
  report.roster = GetRoster();

  // DecodeDamageData passes its own IsFlight to the decoder, so both ends must agree on the kind
  // of unit to read the same layout.
  attack->data = report.Encode(IsFlight());
  SendCampWeaponFireResult(*attack, Id());
  return tally.losses;
}

// Starts from the weapon's chance at this range, adds the bonuses in an order set by the
// configuration switches, then scales and clamps to a percentage of at least 1. Besides the result
// it may change *aim, which outlives the call.
int UnitClass::WeaponHitChance(CampBaseClass* shooter, int weapon, int d, int mt, int bonus, float playerFactor,
                               uint8_t* aim) const {
  int hc = GetWeaponHitChanceAtRange(weapon, mt, d) + bonus;
  LogPrint(LogCat::campaign, LogLevel::debug, "ApplyDamage Hitchance %d (inc bonus %d) for weapon %d", hc, bonus,
           weapon);
  const bool shooterFlight = shooter->IsFlight();
  const bool gun = (GetWeaponFlags(weapon) & kGunFlag) != 0;
  const int shooterBonus = FlightHitBonus(shooter, mt);
  const int unitBonus = FlightHitBonus(this, mt);
  if (gCampAIInputs.CampBugFixes == 0) {
    if (shooterFlight) hc += shooterBonus;
    // The target's bonus is subtracted only from a chance above 5. The result may still go
    // negative here; the floor at the end lifts it to 1.
    if (IsFlight() && hc > 5) hc -= unitBonus;
  } else if (!g_bHitProbsCorr) {
    if (shooterFlight) hc += shooterBonus;
    if (IsFlight() && hc > 5 && shooterFlight) hc -= unitBonus;
    if (shooterFlight && gun) hc = Round(hc / 3.0);
  }
  LogPrint(LogCat::campaign, LogLevel::debug, "ApplyDamage Hitchance now %d after guns for weapon %d", hc, weapon);
  if (g_bHitProbsCorr && shooterFlight) {
    if (!IsFlight()) {
      // Raised to 1 first, because the caps below are taken from hc and a negative chance would
      // turn the bonus into a penalty.
      hc = std::max(hc, 1);
      // The bonus cannot add more than half the chance for a gun, or the whole chance for other
      // weapons. With hc 20 and a bonus of 30, a gun reaches 30 and a missile 40.
      hc += gun ? std::min(hc / 2, shooterBonus) : std::min(hc, shooterBonus);
    } else if (const int diff = shooterBonus - unitBonus; diff > 0) {
      // Between flights only the difference of the bonuses counts, limited to half the chance
      // either way. With hc 40, a difference of 25 gives 60 and one of -25 gives 20.
      hc += std::min(hc / 2, diff);
    } else if (diff < 0) {
      hc += std::max(hc / -2, diff);
    }
  }
  if ((GetWeaponFlags(weapon) & kAntiRadiationFlag) != 0) {
    hc += kAntiRadiationBonus;
    // Aims at the slot of the radar vehicle. If that slot is already empty, ApplyDamage2 goes back
    // to random slots.
    if (classData_ != nullptr) *aim = classData_->RadarVehicle;
    if (IsEmitting()) hc += kEmitterBonus;
    LogPrint(LogCat::campaign, LogLevel::debug, "ApplyDamage Hitchance now %d after harm for weapon %d", hc, weapon);
  }
  if (!g_bNoPlayerImpactOnHitProbs) {
    // The team factor multiplies the sum of chance and bonuses, so its effect depends on this step
    // staying after the additions above.
    hc = Round(hc * static_cast<double>(playerFactor));
    LogPrint(LogCat::campaign, LogLevel::debug, "ApplyDamage Hitchance now %d after bonus for weapon %d", hc, weapon);
  }
  if (shooterFlight && !g_bHitProbsCorr) {
    const float divisor = IsFlight() ? gCampAIInputs.HitChanceAir2D : gCampAIInputs.HitChanceGround2D;
    // The divisor is a tuning input; zero or less leaves the chance as it is instead of dividing
    // by it.
    if (divisor > 0.0f) hc = Round(hc / static_cast<double>(divisor));
  }
  // The cap is applied first and the floor last, so the result is at least 1 even if the
  // configured maximum is lower.
  hc = std::max(std::min(hc, static_cast<int>(g_nMaxHC)), 1);
  LogPrint(LogCat::campaign, LogLevel::debug, "ApplyDamage Hitchance now %d after flight mods for weapon %d", hc,
           weapon);
  return hc;
}

// Rolls the shots of one weapon and adds the results to the tally shared by the whole attack.
// Unspent strength is carried from hit to hit, so several weak hits can together destroy a vehicle
// that one could not.
void UnitClass::FireWeaponAt(CampBaseClass* shooter, int weapon, int count, int d, int mt, int bonus,
                             float playerFactor, uint8_t* aim, AttackTally* tally) {
  int hc = WeaponHitChance(shooter, weapon, d, mt, bonus, playerFactor, aim);
  const int strength = GetWeaponStrength(weapon);
  if (g_bCampFixes2) {
    LogPrint(LogCat::campaign, LogLevel::trace, "UnitApplyDamage - Paired dropping - Strength now %d\n", strength);
  }
  const int dt = GetWeaponDamageType(weapon);
  // Applied after WeaponHitChance has clamped, so this chance may exceed the configured maximum.
  if (dt == kNuclearDamage) hc = std::max(hc, kNuclearHitChance);
  const int flags = GetWeaponFlags(weapon);
  // At least 1, because the burst arithmetic below divides by it.
  const int rate = std::max(GetWeaponFireRate(weapon), 1);
  LogPrint(LogCat::campaign, LogLevel::trace, "ApplyDamage - wpn %d hc %d flags %d, dt %d, strength %d", weapon, hc,
           flags, dt, strength);

  const bool burstGun = shooter->IsFlight() && (flags & kGunFlag) != 0;
  const bool gunRound = IsGunRound(weapon);
  const bool onLand = GetDomain() == UnitDomain::land;
  // The count before this weapon fires is the reference for the shrinking hit chance below; v
  // follows the kills.
  const int vb = CountVehicles();
  int v = vb;
  const int base = hc;
  int carry = 0;
  bool burst = false, lastBurstShotHit = false;
  // Counted apart so that the rounds can be folded into bursts at the end: 25 rounds at a rate of
  // 10 count as 2 shots, and 4 rounds as 1. CheckBroken and the statistics then see bursts, not
  // single rounds.
  int gunRounds = 0;
  const int lossesBefore = tally->losses;
  int s = 0;
  while (count > s) {
    LogPrint(LogCat::campaign, LogLevel::trace,
             "UnitApplyDamage - Tally Hits - Total Shots %d , CWFM Shots %d , shot %d \n", tally->totalShots, count, s);
    ++tally->totalShots;
    if (gunRound) ++gunRounds;
    if (g_bHitProbsCorr) {
      if (burstGun) {
        // The first round rolls at the base chance and later ones follow the last result: 80 after
        // a hit, 1 after a miss. At a rate of 10, rounds 10, 20 and 30 open a new burst and roll
        // at the base chance again.
        if (burst) hc = lastBurstShotHit ? kBurstHitChance : kBurstMissChance;
        burst = true;
        if (s == rate || s == 2 * rate || s == 3 * rate) hc = base;
      } else {
        burst = false;
        // Fewer targets are harder to hit: with a base of 40 and 3 of 4 vehicles left, the chance
        // is 30.
        hc = Round(static_cast<double>(std::max(v, 0)) * base / std::max(vb, 1));
      }
      if (platform::Rand() % 100 < hc) {
        // Three quarters of the unspent strength joins the new hit: 40 left over and a weapon
        // strength of 40 give 70.
        carry = Round(carry * 0.75 + strength);
        const int k = ApplyDamage2(dt, &carry, *aim, flags);
        tally->losses += k;
        if (k > 0) {
          carry = strength;
          v -= k;
        }
        lastBurstShotHit = burstGun;
        if (burstGun && k > 0) {
          // The burst that killed is over: on to its last round, the next burst at the base chance.
          burst = false;
          hc = base;
          // At a rate of 10, a kill on round 23 moves s to 29, and the step at the end of the loop
          // then takes it to 30 or beyond. From the fifth burst on, s is left where it is.
          if (s / rate < kSkippedBursts) s = (s / rate) * rate + rate - 1;
        }
      } else {
        // On land a miss leaves a crater, up to the most a report can hold.
        if (tally->craters < DamageReport::kMostCraters && onLand) ++tally->craters;
        lastBurstShotHit = false;
      }
    } else if (platform::Rand() % 100 < hc) {
      // Without the corrected probabilities, leftover strength is carried in full and the chance
      // stays the same for all shots of the weapon.
      carry += strength;
      const int k = ApplyDamage2(dt, &carry, *aim, flags);
      tally->losses += k;
      v -= k;
    } else if (tally->craters < DamageReport::kMostCraters && onLand) {
      ++tally->craters;
    }
    // The step is 1 until something is lost, then random from 1 to losses + 1: after 2 losses it
    // is 1 to 3. Losses from earlier weapons of the attack count too, so a battered unit uses up
    // the remaining shots sooner. Shots passed over are neither rolled nor added to totalShots.
    s = s + platform::Rand() % (tally->losses + 1) + 1;
  }

  const char* label = "";
  if (const int category = PairCategory(this, shooter, &label);
      category >= 0 && TheLogFile.Passes(LogCat::campweapons, LogLevel::debug)) {
    LogPrint(category, LogLevel::debug,
             "   %s  team: %1d   vID: %4d   wID: %4d   shots: %3d   hc: %2d   range: %2d   dist: %2d   kills: %2d   "
             "Time: %6.4f",
             label, shooter->GetTeam(), AsUnit(shooter) != nullptr ? AsUnit(shooter)->GetSlotVehicleType(0) : 0,
             weapon, s, hc, ::GetWeaponRange(weapon, mt), d, tally->losses - lossesBefore,
             CurrentCampaign().CurrentTime.load() / 3600000.0);
  }
  LogPrint(LogCat::campaign, LogLevel::trace, "ApplyDamage - totalshots %d %d craters, %d losses, %d guns",
           tally->totalShots, tally->craters, tally->losses, gunRounds);
  // Gun rounds count as bursts, whatever is logged: a full burst is one shot.
  if (gunRounds > 0) tally->totalShots += std::max(gunRounds / rate, 1) - gunRounds;
}

// Spends the strength on vehicles and leaves the unspent part in *strength for the caller's next
// hit. Returns kills, while losses_ and the report also count aircraft that got down. May end with
// the unit's death, so the caller must not assume it is still alive.
int UnitClass::ApplyDamage2(int damageType, int* strength, int where, int flags) {
  LogPrint(LogCat::campaign, LogLevel::trace, "ApplyDamage2 type %d, str %d, where %d, flags %d", damageType,
           strength != nullptr ? *strength : 0, where, flags);
  if (strength == nullptr) return 0;
  if (where != kAnySlot && (where < 0 || where >= kSlots || GetNumVehicles(where) == 0)) where = kAnySlot;
  int vehicles = CountVehicles();
  int lost = 0, kills = 0;
  // A failed try by a weapon without area damage costs no strength, so the same hit tries again;
  // the configured maximum of tries ends the loop.
  for (int tries = 0; *strength > 0 && vehicles > 0 && tries < gCampAIInputs.MaximumDamageTries; ++tries) {
    int slot = -1;
    for (int pick = 0; pick < kSlotPicks && slot < 0; ++pick) {
      const int candidate = where != kAnySlot ? where : platform::Rand() % kSlots;
      if (GetNumVehicles(candidate) > 0) slot = candidate;
    }
    const VehicleClassData* vehicle = slot >= 0 ? GetVehicleData(GetSlotVehicleType(slot)) : nullptr;
    // A modifier of 0 means that this damage does nothing to the vehicle. It also covers a missing
    // vehicle or an unknown damage type, and keeps the division below from dividing by zero.
    int modifier = vehicle != nullptr && damageType >= 0 && damageType < kClassDamageTypes
                       ? vehicle->DamageMod[damageType]
                       : 0;
    if (modifier > 0) {
      if ((flags & kAreaDamageFlag) != 0 && vehicle->DamageMod[HighExplosiveDam] > modifier) {
        modifier = vehicle->DamageMod[HighExplosiveDam];
      }
      // The modifier is a percentage that scales toughness: 50 hit points become 25 at a modifier
      // of 200 and 100 at a modifier of 50.
      const int hp = vehicle->HitPoints * 100 / modifier;
      LogPrint(LogCat::campaign, LogLevel::trace, "ApplyDamage2 to vehicle %s hp %d, str %d", vehicle->Name(), hp,
               *strength);
      const int before = *strength;
      // Strength at or above hp always destroys; below it the chance is their ratio, so strength
      // 30 against hp 100 destroys in 30 of 100 cases. Testing hp <= 0 first keeps the remainder
      // from dividing by zero.
      if (hp < before || hp <= 0 || platform::Rand() % hp < before) {
        ++lost;
        ++kills;
        --vehicles;
        SetSlotVehicles(slot, GetNumVehicles(slot) - 1);
        LogPrint(LogCat::campaign, LogLevel::trace, "ApplyDamage2 to vehicle %s hit now %d vehs, %d lost %d actually",
                 vehicle->Name(), vehicles, lost, kills);
        DamageLoss loss{static_cast<uint8_t>(slot), 0, 0};
        // Without area damage a hit ends with one vehicle, and the caller's carried strength is
        // gone too. Area damage goes on to further vehicles at half strength.
        if ((flags & kAreaDamageFlag) == 0) *strength = 0;
        if (IsFlight()) {
          loss.pilot = static_cast<uint8_t>(PickComputerPilotSlot(0));
          // Uses the strength from before the hit, since *strength may just have been set to 0.
          const int state = PilotFate(before, hp);
          // An aircraft that got down leaves the flight and counts as lost, but nobody is credited
          // with a kill.
          if (state == kLandedState) --kills;
          loss.state = static_cast<uint8_t>(state);
          SetAircraftStatus(loss.pilot, loss.state);
          MakeFlightDirty(FlightChange::aircraftStatus, kPilotStatusPriority);
        }
        if (damageReport_ != nullptr) damageReport_->losses.push_back(loss);
        where = kAnySlot;
      }
    }
    if ((flags & kAreaDamageFlag) != 0) {
      *strength /= 2;
      // An area hit fades by halves: from 80, with a minimum of 30, it goes on at 40 and stops at
      // 20.
      if (*strength < gCampAIInputs.MinimumStrength) break;
    }
  }
  // Must come before the death check, while the carrier is not yet marked dead, so that its based
  // units are settled first.
  if (IsCarrier(this) && GetNumVehicles(0) == 0) LoseCarrierBasedUnits(this);
  // The dead test keeps a unit from dying twice and a battalion's loss from moving the initiative
  // again.
  if (CountVehicles() == 0 && !IsDead()) {
    LogPrint(LogCat::campaign, LogLevel::trace, "Unit %d destroyed!\n", GetCampID());
    if (IsBattalion()) TransferInitiative(GetTeam(), GetEnemyTeam(GetTeam()), 1);
    KillUnit();
  }
  // Held at 255, because the counter is a byte and would otherwise wrap to a small number.
  losses_ = static_cast<uint8_t>(std::min(losses_ + lost, 255));
  return kills;
}

// Up to three draws. Without realistic attrition half the aircraft get down at once. With
// corrected probabilities a weak hit may also spare one: strength 50 against hp 100 gives 1 -
// 0.25, a 75% chance. Of the rest, two in three pilots eject without realistic attrition; with it
// they are killed.
int UnitClass::PilotFate(int strength, int hp) const {
  if (!g_bRealisticAttrition && platform::Rand() % 2 != 0) return kLandedState;
  if (g_bHitProbsCorr && strength < hp && hp > 0) {
    const double ratio = static_cast<double>(strength) / hp;
    if (platform::Rand() % 100 < (1.0 - ratio * ratio) * 100.0) return kLandedState;
  }
  if (!g_bRealisticAttrition && platform::Rand() % 3 != 0) return FlightAircraft::lostEjected;
  return FlightAircraft::lostKilled;
}

// Returns 1 when the unit holds. 0 means that it broke, or that there was nothing to judge: no
// shots, no vehicles, or already dead.
int UnitClass::CheckBroken(int shots, int losses) {
  if (IsDead() || shots == 0) return 0;
  const int vehicles = CountVehicles();
  if (vehicles == 0) return 0;
  int f = 0;
  if (int m = GetUnitMorale(); m > 0) {
    // Each started ten shots costs a point, and losses cost 200 times their share of the vehicles.
    // Morale 80 after 25 shots, with 2 lost and 6 left, falls by 3 and 50 to 27.
    m = std::max(m - (shots + 9) / 10 - losses * 200 / (vehicles + losses), 1);
    // Only a battalion keeps the lowered morale; for other units it serves this check alone.
    if (IsBattalion()) SetUnitMorale(m);
    f = m;
  } else {
    // Without morale, the share of vehicles that survived stands in. losses_ already includes this
    // attack, so its losses weigh twice in the divisor.
    f = (losses_ + vehicles) * 100 / std::max(shots + (losses + losses_) * 2, 1);
  }
  // At 65 or more the unit surely holds. Below that it draws 0 to 64 and holds if the draw is not
  // above f: an f of 27 holds in 28 of 65 cases.
  if (f >= kBreakThreshold || f >= platform::Rand() % kBreakThreshold) return 1;
  if (losses > 0) SetFlag10000(true);
  SetBroken(true);
  LogPrint(LogCat::campaign, LogLevel::trace, "Unit %d broken! %d%% chance.\n", GetCampID(), 100 - f);
  ChooseTactic();
  return 0;
}

// The report.

int UnitClass::DecodeDamageData(const VU_BYTE* data, size_t size, CampBaseClass* shooter, DeathMsg* death) {
  // Applies the report on whichever machine receives it. The owner has already taken the vehicles
  // off in ApplyDamage2, so counts, losses_ and roster are changed only elsewhere, while craters,
  // wreck and statistics are handled on both. Returns the number of vehicles in the report,
  // aircraft that got down included.
  DamageReport report;
  std::string problem;
  // A report that does not decode is dropped before anything is changed.
  if (!DamageReport::Decode(data, size, IsFlight(), &report, &problem)) {
    LogPrint(LogCat::campaign, LogLevel::warn, "Damage data for unit %d ignored: %s\n", GetCampID(), problem.c_str());
    return 0;
  }
  const bool owner = IsLocal();
  const bool flight = IsFlight();
  int wreck = 0;
  for (const DamageLoss& loss : report.losses) {
    const int vehicleClass = GetSlotVehicleType(loss.slot);
    if (!owner) {
      SetSlotVehicles(loss.slot, std::max(GetNumVehicles(loss.slot) - 1, 0));
      losses_ = static_cast<uint8_t>(std::min(losses_ + 1, 255));
    }
    // Only the first lost vehicle of a battalion leaves a wreck, however many the report names.
    if (IsBattalion() && wreck == 0) wreck = vehicleClass + VU_LAST_ENTITY_TYPE;
    if (flight) {
      SetAircraftStatus(loss.pilot, loss.state);
      MakeFlightDirty(FlightChange::aircraftStatus, kReceivedPilotStatusPriority);
    }
    // Losing a vehicle from the radar slot silences the unit, on the owner as well as on the
    // mirrors.
    if (classData_ != nullptr && loss.slot == classData_->RadarVehicle) SetEmitting(false);
    if (shooter != nullptr && (death != nullptr || shooter->IsFlight())) {
      RecordCampaignHit({death, shooter, this, flight ? loss.pilot : loss.slot, vehicleClass});
    }
  }
  SetUnitMorale(report.morale);
  if (wreck != 0) AddRandomPersistent(this, wreck);
  AddCratersAround(this, report.craters);
  // The owner's roster has the last word over the counts taken down one by one above.
  if (!owner) SetRoster(report.roster);
  if (!report.losses.empty()) {
    if (flight) CheckFlightEnd(true);
    if (owner && IsCarrier(this) && GetNumVehicles(0) == 0) SendAirbaseDamaged(this);
  }
  return static_cast<int>(report.losses.size());
}

// Weapons and vehicles.

int UnitClass::CollectWeapons(const uint8_t* modifiers, int mt, int16_t* weapons, uint8_t* shots, int range) {
  // Fills weapons and shots with up to the message's number of entries and pays for them from the
  // unit's supply. Each call therefore costs supply, and a unit without any fires nothing.
  const int supply = GetUnitSupply();
  if (supply == 0 || weapons == nullptr || shots == nullptr) return 0;
  // Surface units firing at air targets stop after the first weapon that reaches one shot; the
  // others go on until the first weapon reaches 255.
  const int limit = (mt == MoveLowAir || mt == MoveAir) && !IsFlight() ? 1 : 255;
  if (GetTeam() >= kNumTeams || GetUnitCategory() < 0) return 0;
  int chosen[CampWeaponFireMsg::kWeapons] = {};
  int count = 0, full = 0;
  for (int slot = 0; slot < UsedSlots(); ++slot) {
    if (count >= CampWeaponFireMsg::kWeapons || (count > 0 && chosen[0] >= limit)) break;
    const int vehicleClass = GetSlotVehicleType(slot);
    const int vehicles = GetNumVehicles(slot);
    if (vehicleClass == 0 || vehicles == 0) continue;
    int hardpoint = 0;
    const int weapon = GetBestVehicleWeapon(slot, modifiers, mt, range, &hardpoint);
    if (weapon > 0 && CanFireWeapon(weapon) != 0) {
      const int rate = GetWeaponFireRate(weapon);
      const int fired = vehicles * rate;
      const int16_t* same = std::find(weapons, weapons + count, static_cast<int16_t>(weapon));
      // Slots that choose the same weapon share one entry, so a weapon takes up only one place in
      // the message.
      if (same != weapons + count) {
        chosen[same - weapons] += fired;
      } else {
        weapons[count] = static_cast<int16_t>(weapon);
        // Over the limit, a weapon with one of these flags fires for a single vehicle: 4 vehicles
        // at a rate of 2 against an aircraft give 2 shots, not 8.
        chosen[count++] = fired > limit && (GetWeaponFlags(weapon) & kGuidedFlags) != 0 ? rate : fired;
      }
    }
    VehicleHardpoints hardpoints;
    if (GetVehicleHardpoints(vehicleClass, &hardpoints)) {
      // Adds up the hardpoint loads once per slot, whatever the number of vehicles, as the measure
      // of a full load. A count equal to kWeaponList is a marker, not an amount, and is left out.
      for (const uint8_t n : hardpoints.count) {
        if (n != VehicleClassData::kWeaponList) full += n;
      }
    }
  }
  // Nothing is fired without a load to measure against, and the supply formula below divides by
  // it.
  if (full == 0) return 0;
  int total = 0;
  for (int i = 0; i < count; ++i) {
    // Low supply thins the fire but leaves each weapon at least one shot: 8 shots at supply 50
    // become 4.
    chosen[i] = std::max(chosen[i] * supply / 100, 1);
    total += chosen[i];
    shots[i] = static_cast<uint8_t>(std::min(chosen[i], 255));
  }
  // The cost is the share of the full load fired, scaled by supply: 4 shots of a load of 100 at
  // supply 50 cost 2 and leave 48.
  SetUnitSupply(std::max(supply - total * supply / full, 0));
  return count;
}

// A positive n gives vehicles back and a negative one takes them away, one at a time from random
// slots. The draws are limited, so fewer than n may change; the result is the number of vehicles
// the unit now has, not the change.
int UnitClass::ChangeVehicles(int n) {
  const int used = UsedSlots();
  for (int pick = 0; n != 0 && used > 0 && pick < kSlotPicks; ++pick) {
    const int slot = platform::Rand() % used;
    if (n > 0) {
      // A slot is refilled no further than its class-data count, so without class data nothing is
      // given back.
      const int fullCount = classData_ != nullptr ? classData_->NumElements[slot] : 0;
      if (GetSlotVehicleType(slot) != 0 && GetNumVehicles(slot) < fullCount) {
        SetSlotVehicles(slot, GetNumVehicles(slot) + 1);
        if (losses_ > 0) --losses_;
        --n;
      }
    } else if (GetNumVehicles(slot) > 0) {
      SetSlotVehicles(slot, GetNumVehicles(slot) - 1);
      losses_ = static_cast<uint8_t>(std::min(losses_ + 1, 255));
      ++n;
    }
  }
  FreeFormationPoints();
  return CountVehicles();
}

// Death.

void UnitClass::KillUnit() {
  // Marked entities come back, so none of the steps below may run for them.
  if (IsEntityFlagSet(kRegenerationMark)) return;
  // A deaggregated unit also exists in the sim, so the owner of the game is asked to reaggregate
  // it. Without a game or a reachable owner the unit still dies here.
  if (!IsAggregate()) {
    VuGameEntity* game = vuLocalSessionEntity != nullptr ? vuLocalSessionEntity->Game() : nullptr;
    if (VuTargetEntity* host = game != nullptr ? SessionTarget(game->OwnerId()) : nullptr; host != nullptr) {
      auto* message = new SimCampMsg(Id(), host, true);
      message->requesterId = vuLocalSessionEntity->Id();
      message->code = SimCampCode::reaggregate;
      VortanSendMessage(message, true);
    }
  }
  // Guards only the dead mark and the flight's return to its squadron; the unlinking below also
  // runs for a unit that is already dead.
  if (!IsDead()) {
    SetDead(true);
    if (IsFlight()) ReturnToSquadron();
  }
  if (IsParent()) {
    RemoveAllElements();
  } else if (UnitClass* parent = GetUnitParent(); parent != nullptr) {
    parent->RemoveElement(this);
    // Removed first, counted after: when the last element goes, the parent dies too, and the call
    // climbs the same way to any parent above it.
    if (parent->GetElementCount() == 0 && !parent->IsDead()) parent->KillUnit();
  }
  if (IsEntityFlagSet(kFlownByPlayer)) {
    if (auto* session = dynamic_cast<VortanSessionEntity*>(vuLocalSessionEntity); session != nullptr) {
      // The local session must not keep pointing at a dead flight or squadron as the player's own.
      if (session->PlayerFlight() == this) session->SetPlayerFlight(nullptr);
      if (session->PlayerSquadron() == this) session->SetPlayerSquadron(nullptr);
    }
  }
}

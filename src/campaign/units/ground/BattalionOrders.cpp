// BattalionClass taking orders and choosing where to stand for them, the direction of the front
// from an objective, its combat check and how much it wants to fight a possible target.
#include <cmath>
#include <cstdlib>

#include "campaign/core/CampaignTime.h"
#include "campaign/entities/Find.h"
#include "campaign/entities/FindGeometry.h"
#include "campaign/teams/TeamRelations.h"
#include "campaign/units/base/UnitCombat.h"
#include "campaign/units/ground/Battalion.h"
#include "campaign/units/ground/GroundRoutes.h"
#include "vortlib/messages/base/MessageTargets.h"
#include "vortlib/messages/base/VortanSendMessage.h"
#include "vortlib/messages/game/CampaignMessages.h"
#include "vu/core/VuDatabase.h"

namespace {

constexpr int kAllied = 1;  // relations above this are not allied
constexpr int kSupportRole = 6, kAirDefenseRole = 5, kRadarRole = 8;
// The objective flags that offer a support, an air-defence and a radar position.
constexpr uint32_t kSupportPosition = 0x8, kAirDefensePosition = 0x4, kRadarPosition = 0x200;
constexpr int kLowOdds = 20;
constexpr int kFacMission = 19;
constexpr uint8_t kFlownByPlayer = 0x04;
constexpr int kAirDefenseReach = 35;

// Relations of 2 and more count as hostile, 1 and less do not.
bool Hostile(int countryA, int countryB) { return GetRelations(countryA, countryB) > kAllied; }

// Halves go away from zero, so 2.5 becomes 3 and -2.5 becomes -3; negated distances round
// symmetrically.
int Rounded(float value) { return static_cast<int>(std::lround(value)); }

// Goes by the battalion's role, not its orders. A role outside these three gets false, which makes
// ChooseOrdersPosition place it as a reserve.
bool OffersPosition(const CampBaseClass* objective, int role) {
  const uint32_t flags = objective->GetObjectiveFlags();
  switch (role) {
    case kSupportRole: return (flags & kSupportPosition) != 0;
    case kAirDefenseRole: return (flags & kAirDefensePosition) != 0;
    case kRadarRole: return (flags & kRadarPosition) != 0;
    default: return false;
  }
}

}  // namespace

// Orders.

void BattalionClass::SetUnitOrders(int orders, VU_ID objective) {
  // Repeating the present order on the same objective does nothing: no clock is reset, no position
  // sought and no message sent.
  if (orders == GetUnitOrders() && objective == GetUnitObjectiveID()) return;
  SetFlag800(false);
  SetUnitObjective(objective);
  SetLastMove(GetCampaignTime());
  SetLastCheck(0);
  // A held position is kept only by an engaged battalion that is ordered into reserve.
  if ((GetUnitFlags() & UnitFlag::holdingPosition) != 0 && (!IsEngaged() || orders != GroundOrders::reserve)) {
    SetFlag200000(false);
  }
  // Orders and objective must both be stored before ChooseOrdersPosition runs, because it reads
  // them back from the unit.
  SetOrdersValue(orders);
  const bool kept = ChooseOrdersPosition();
  SetFlag8(true);
  // A false answer means ChooseOrdersPosition has already called this method again with a capture
  // order. That inner call did the announcing, so a second message is not sent for the same
  // change.
  if (!kept || !IsLocal()) return;
  auto* message = new UnitAssignmentMsg(Id(), LocalGameTarget(), false);
  message->orders = static_cast<int16_t>(GetUnitOrders());
  message->objective = GetUnitObjectiveID();
  VortanSendMessage(message, true);
}

bool BattalionClass::ChooseOrdersPosition() {
  // The old route goes first, even when there turns out to be no objective to plan for.
  DisposeWaypoints();
  CampBaseClass* objective = GetUnitObjective();
  if (objective == nullptr) return true;
  GridIndex objectiveX = 0, objectiveY = 0;
  objective->GetLocation(&objectiveX, &objectiveY);
  GridIndex x = objectiveX, y = objectiveY;
  int orders = GetUnitOrders();
  const int role = GetUnitNormalRole();
  // Only the local copy becomes reserve. The stored order stays what it was; just the choice of
  // position and heading follows the reserve rules.
  if ((orders == GroundOrders::support || orders == GroundOrders::airDefense || orders == GroundOrders::radar) &&
      !OffersPosition(objective, role)) {
    orders = GroundOrders::reserve;
  }
  switch (orders) {
    case GroundOrders::capture:
    case GroundOrders::secure:
    case GroundOrders::assault:
    case GroundOrders::airborne: SetFinalHeading(kNoHeading); break;
    case GroundOrders::defend:
    case GroundOrders::recon: {
      // A hostile objective cannot be defended or scouted from within, so the order turns into
      // capture. The nested call ends there, as the capture case replaces nothing.
      if (Hostile(GetOwner(), objective->GetOwner())) {
        SetUnitOrders(GroundOrders::capture, objective->Id());
        return false;
      }
      const int d = GetFrontDirection(objective, +1, GetTeam());
      // No particular front direction becomes kNoHeading, which StandOnDestination reads as "leave
      // the heading alone".
      SetFinalHeading(d == kAnyHeading ? kNoHeading : d);
      FindDefensivePosition(objectiveX, objectiveY, d, &x, &y, true);
      break;
    }
    case GroundOrders::support:
    case GroundOrders::airDefense:
    case GroundOrders::radar: SetFinalHeading(kNoHeading); break;
    case GroundOrders::reserve:
    case GroundOrders::commando: {
      const int d = GetFrontDirection(objective, -1, GetTeam());
      // The position is sought on the side away from the front, so the heading is turned by half a
      // circle to face it: octant 1 gives 5, octant 6 gives 2.
      SetFinalHeading((d + 4) & 7);
      FindDefensivePosition(objectiveX, objectiveY, d, &x, &y, false);
      break;
    }
    default: SetFinalHeading(kAnyHeading); break;
  }
  GridIndex ownX = 0, ownY = 0;
  GetLocation(&ownX, &ownY);
  // A battalion that cannot move, or already stands on the chosen cell, gets its own cell as
  // destination.
  if ((x == ownX && y == ownY) || GetMovementType() == MoveNone) {
    x = ownX;
    y = ownY;
  } else {
    SetFlag400(true);
  }
  SetUnitDestination(x, y);
  // Marks the destination as chosen by the orders; TakeTacticDestination sets the same flag when a
  // retreat or a leader dictates it.
  SetFlag1000000(false);
  return true;
}

int BattalionClass::GetFrontDirection(CampBaseClass* objective, int sign, int team) const {
  if (objective == nullptr) return kAnyHeading;
  if (objective->NumLinks() == 0) return 0;
  GridIndex ox = 0, oy = 0;
  objective->GetLocation(&ox, &oy);
  int result = 0;
  int best = 0;
  int ties = 0;
  bool first = true;
  for (int i = 0; i < objective->NumLinks(); ++i) {
    CampBaseClass* neighbour = objective->GetLinkedObjective(i);
    if (neighbour == nullptr) continue;
    GridIndex nx = 0, ny = 0;
    neighbour->GetLocation(&nx, &ny);
    const float distance = NearestObjectiveDistance(nx, ny);
    // The lowest score wins. With sign +1 at distance 3 a hostile neighbour scores 3 and a
    // friendly one 4, so the hostile one is preferred as the front; with -1 they score -3 and -4,
    // and the friendly one is preferred as the rear.
    const int f = Hostile(team, neighbour->GetOwner()) ? Rounded(distance * static_cast<float>(sign))
                                                       : sign + Rounded(distance * static_cast<float>(sign));
    const int h = DirectionTo(ox, oy, nx, ny);
    // The flag is needed because best starts at 0, which no positive score would beat.
    if (first || f < best) {
      first = false;
      best = f;
      result = h;
      ties = 1;
    } else if (f == best) {
      // A third neighbour with the same score leaves no clear direction, so the search stops.
      if (++ties >= 3) return kAnyHeading;
      // Two equal neighbours are averaged on the circle of octants: 1 and 3 give 2. From 3 to 5
      // apart they point to opposing sides and give 8. At 6 or 7 apart the mean is turned by half
      // a circle to cross north: 7 and 1 give 4, then 0.
      if (std::abs(h - result) > 2) {
        result = std::abs(h - result) < 6 ? kAnyHeading : ((result + h) / 2 + 4) % 8;
      } else {
        result = (result + h) / 2;
      }
    }
  }
  return result;
}

// Combat.

int BattalionClass::DoCombat() {
  // Stamped before anything else, so even a check without a target counts as the last combat.
  SetLastCombat(GetCampaignTime());
  if (IsEngaged()) {
    CampBaseClass* target = GetTarget();
    CampBaseClass* air = GetAirTarget();
    if (target != nullptr) {
      // Rounds are fought here only in aggregate form. The local pointer outlives
      // SetTarget(nullptr), so the support check below still sees the enemy just dropped.
      if ((GetUnitFlags() & UnitFlag::canFire) != 0 && IsAggregate() &&
          (DoCombatRound(this, target) < 1 || (GetUnitFlags() & UnitFlag::heldTarget) != 0)) {
        SetTarget(nullptr);
        SetFlag100000Quiet(false);
      }
      UnitClass* enemy = AsUnit(target);
      // CallForSupport comes last in the condition, so it runs only for a land unit with odds
      // under 20 and no support in hand.
      if (enemy != nullptr && target->GetDomain() == UnitDomain::land && enemy->GetOdds() < kLowOdds &&
          (enemy->GetUnitFlags() & UnitFlag::supportInHand) == 0 && CallForSupport(enemy, this) != 0) {
        enemy->SetFlag800000(true);
      }
    } else {
      SetFlag100000Quiet(false);
      SetTarget(nullptr);
    }
    SetFlag800000(false);
    // An air target is dropped on a negative result only; a 0 keeps it, whereas a ground target is
    // lost at 0.
    if (air == nullptr ||
        ((GetUnitFlags() & UnitFlag::canFire) != 0 && IsAggregate() && DoCombatRound(this, air) < 0)) {
      SetAirTarget(nullptr);
    }
    if (target != nullptr) SetLastCombat(GetCampaignTime());
  } else if ((GetUnitFlags() & UnitFlag::brokeWithLosses) != 0) {
    SetFlag10000(false);
    SetFlag800000(false);
  }
  return 0;
}

int BattalionClass::ScoreTarget(CampBaseClass* target, int engagement, float range) {
  if (target == nullptr || target->IsObjective()) return 0;
  const bool player = target->IsEntityFlagSet(kFlownByPlayer);
  if (target->IsFlight()) {
    if ((target->GetUnitFlags() & UnitFlag::moving) == 0) return 0;
    // The forward-air-controller setting is off: such flights are not worth a shot.
    if (AsUnit(target) != nullptr && AsUnit(target)->GetUnitMission() == kFacMission) return 0;
  }
  // The multiplier k runs from 1 to 4: bit 4 makes it 2, bit 8 adds 2, both together give 4.
  int k = (engagement & 4) != 0 ? 2 : 1;
  if ((engagement & 8) != 0) k += 2;
  int score = player ? 1 : 0;
  const int m = GetMovementType();
  const int tm = target->GetMovementType();
  const UnitClass* enemy = AsUnit(target);
  CampBaseClass* theirs = enemy != nullptr ? enemy->GetTarget() : nullptr;
  // Whole-number division: a strength of 30 with k at 2 gives 12, while 4 with k at 1 gives 0.
  const int threat = target->CombatStrength(m, 0) * k / 5;
  // The threat can count twice, here because the target aims at this battalion and again below
  // because of the orders.
  if (theirs == this) score += threat;
  if ((engagement & 2) != 0) score += (CombatStrength(tm, Rounded(range / 2.0f) + 4)) / 5;
  GridIndex dx = 0, dy = 0, tx = 0, ty = 0;
  target->GetLocation(&tx, &ty);
  // An enemy unit standing on the destination cell is in the way and scores at least 2 extra if
  // the strength is not negative.
  if (enemy != nullptr && GetUnitDestination(&dx, &dy) && dx == tx && dy == ty) {
    score += 2 + CombatStrength(tm, Rounded(range / 2.0f)) / 5;
  }
  switch (GetUnitOrders()) {
    case GroundOrders::reserve:
    case GroundOrders::support:
    case GroundOrders::repair:
    case GroundOrders::recon:
    case GroundOrders::radar: score += threat; break;
    case GroundOrders::capture:
    case GroundOrders::secure:
      if (theirs != nullptr && theirs->IsUnit()) score += threat;
      break;
    case GroundOrders::defend:
      if (enemy != nullptr && enemy->IsEngaged()) score += threat;
      break;
    case GroundOrders::airDefense:
      // Adds only for air movement types, and a target that aims at nothing must also be nearer
      // than 35. Such a target scores one less: strength 20 with k at 1 gives 3 instead of 4.
      if (!((theirs == nullptr && range >= kAirDefenseReach) || (tm != MoveLowAir && tm != MoveAir))) {
        score += CombatStrength(tm, 0) * k / 5 - (theirs == nullptr ? 1 : 0);
      }
      break;
    default: break;
  }
  // Overrides the sum above: a broken battalion is worth exactly 1, still a target but a poor one.
  if (target->IsBattalion() && enemy != nullptr && enemy->IsBroken()) return 1;
  return score;
}

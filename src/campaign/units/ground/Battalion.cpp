/*
 * Derives a battalion's speeds, check intervals, supply, fatigue and morale from its stored state
 * and the campaign's settings. Each speed scales the maximum speed by one factor for daylight and
 * tactic, and GetUnitSpeed chooses among them. Supply, morale and fatigue are changed through
 * SetPercent, which limits them and marks the change as dirty.
 */
#include "campaign/units/ground/Battalion.h"

#include <algorithm>
#include <cmath>

#include "campaign/core/CampaignCore.h"
#include "campaign/core/CampaignTime.h"
#include "campaign/entities/Find.h"
#include "campaign/files/CampAIInputs.h"
#include "campaign/map/WayPoint.h"
#include "campaign/units/base/UnitTactics.h"
#include "vortlib/classtable/ClassData.h"
#include "vu/core/VuDatabase.h"

namespace {

// The dirty-priority entries of the battalion's changes and of the campaign base's position.
constexpr int kMoralePriority = 92, kFatiguePriority = 93, kSupplyPriority = 94;
constexpr int kPositionPriority = 90, kAltitudePriority = 91;
constexpr int kFollowBrigadeTactic = 18;
constexpr int kAttackRole = 1;

int Rounded(float value) { return static_cast<int>(std::lround(value)); }

CampaignTime Seconds(int32_t seconds) { return static_cast<CampaignTime>(seconds) * 1000; }

}  // namespace

// Speeds.

float BattalionClass::SpeedFactor() const {
  // The two adjustments multiply: at night with movement style 0 the factor is 0.7 * 1.5 = 1.05. A
  // maximum speed of 40 then gives 42 full, 34 road and 25 combat speed.
  float factor = 1.0f;
  switch (CurrentCampaign().GetCurrentDayBand()) {
    case DayBand::night: factor = 0.7f; break;
    case DayBand::dawn:
    case DayBand::dusk: factor = 0.85f; break;
    default: break;
  }
  switch (TacticMovementStyle(GetTactic())) {
    case 0: factor *= 1.5f; break;
    case 4:
    case 5: factor *= 0.8f; break;
    default: break;
  }
  return factor;
}

int BattalionClass::GetFullSpeed() const { return Rounded(SpeedFactor() * static_cast<float>(GetMaxSpeed())); }
int BattalionClass::GetRoadSpeed() const { return Rounded(SpeedFactor() * static_cast<float>(GetMaxSpeed()) * 0.8f); }
int BattalionClass::GetCombatSpeed() const { return Rounded(SpeedFactor() * static_cast<float>(GetMaxSpeed()) * 0.6f); }

int BattalionClass::GetUnitSpeed() const {
  int full = GetFullSpeed();
  const UnitClass* brigade = GetUnitParent();
  int road = GetTactic() == kFollowBrigadeTactic && brigade != nullptr ? brigade->GetUnitSpeed() : GetRoadSpeed();
  // Broken is tested first, so a battalion both broken and engaged moves at double speed, not at
  // combat speed.
  if (IsBroken()) {
    full *= 2;
    road *= 2;
  } else if (IsEngaged()) {
    full = road = GetUnitRole() == kAttackRole ? GetCombatSpeed() / 2 : GetCombatSpeed();
  }
  // With road 34 and full 42, a schedule needing 20 gives 34, and one needing 34 or more gives 42.
  // When engaged both are equal and the schedule makes no difference.
  return GetSpeedForSchedule() < road ? road : full;
}

CampaignTime BattalionClass::GetMoveCheckInterval() const {
  switch (GetMovementType()) {
    case MoveFoot: return Seconds(gCampAIInputs.FootMoveCheckInterval);
    case MoveWheeled:
    case MoveTracked:
    case MoveRail: return Seconds(gCampAIInputs.TrackedMoveCheckInterval);
    case MoveLowAir:
    case MoveAir: return Seconds(gCampAIInputs.FlightMoveCheckInterval);
    case MoveNaval: return Seconds(gCampAIInputs.NavalMoveCheckInterval);
    default: return kDefaultCheckInterval;
  }
}

CampaignTime BattalionClass::GetCombatCheckInterval() const { return Seconds(gCampAIInputs.GroundCombatCheckInterval); }

float BattalionClass::GetCombatStrengthFactor() const {
  // The percentages multiply: fatigue 25, morale 80 and supply 50 leave 0.75 * 0.8 * 0.5 = 0.3 of
  // the skill level. Morale or supply of 0, or fatigue of 100, makes it 0.
  return GetTeamSkillLevel() * static_cast<float>(100 - fatigue_) / 100.0f * static_cast<float>(morale_) / 100.0f *
         static_cast<float>(supply_) / 100.0f;
}

void BattalionClass::SetUnitLocation(float x, float y, float z) {
  GridIndex oldX = 0, oldY = 0;
  GetLocation(&oldX, &oldY);
  // Grid x is compared with y and grid y with x, because the two coordinate systems name their
  // axes the other way round. A move within the same cell returns here, and even the exact
  // position stays as it was.
  if (FeetToGrid(y) == oldX && FeetToGrid(x) == oldY) return;
  SetPosition(x, y, z);
  MakeCampBaseDirty(CampBaseChange::position, kPositionPriority);
  MakeCampBaseDirty(CampBaseChange::altitude, kAltitudePriority);
  AdvancePath();
  SetLastMove(GetCampaignTime());
  DetectOnMove();
}

// Supply, fatigue and morale.

void BattalionClass::SetPercent(uint8_t* field, int value, uint8_t bit, int priorityEntry) {
  // Clamped as an int before narrowing, so 130 becomes 100 and -5 becomes 0 instead of wrapping in
  // the byte.
  const auto held = static_cast<uint8_t>(std::clamp(value, 0, 100));
  // An unchanged value marks nothing dirty.
  if (*field == held) return;
  *field = held;
  MakeBattalionDirty(bit, priorityEntry);
}

void BattalionClass::SetSupply(int supply) { SetPercent(&supply_, supply, BattalionChange::supply, kSupplyPriority); }
void BattalionClass::SetMorale(int morale) { SetPercent(&morale_, morale, BattalionChange::morale, kMoralePriority); }
void BattalionClass::SetFatigue(int fatigue) {
  SetPercent(&fatigue_, fatigue, BattalionChange::fatigue, kFatiguePriority);
}

// Counts in vehicle shares, rounded down. With supply 75 and 40 vehicles it gives 30 held or 10
// missing.
int BattalionClass::SupplyNeed(bool held) const { return (held ? supply_ : 100 - supply_) * CountVehicles() / 100; }

int BattalionClass::FuelNeed(bool held) const {
  const int mt = GetMovementType();
  return mt == MoveWheeled || mt == MoveTracked ? SupplyNeed(held) : 0;
}

// A battalion without vehicles takes nothing: its share would be a division by zero.
void BattalionClass::Supply(int supply, int fuel) {
  const int vehicles = CountVehicles();
  if (vehicles == 0) return;
  const int mt = GetMovementType();
  // Two units of fuel count as one of supply. For 40 vehicles, supply 4 and fuel 8 make 8, which
  // adds 8 * 100 / 40 = 20 points.
  if (mt == MoveWheeled || mt == MoveTracked) supply += fuel / 2;
  SetSupply(supply_ + supply * 100 / vehicles);
}

int BattalionClass::CheckMorale(int minutes) {
  // Zero means not counted yet. The count is kept for later calls and capped at 255 to fit its
  // byte.
  if (fullStrength_ == 0) fullStrength_ = static_cast<uint8_t>(std::min(CountFullStrength(), 255));
  if (fullStrength_ == 0) return static_cast<int>(GetUnitFlags() & UnitFlag::broken);
  const int strength = CountVehicles() * 100 / fullStrength_;
  if (morale_ < strength) {
    // Gains at least one point per call, since the integer division would otherwise give 0 for
    // short times or low rates and morale would never recover.
    SetMorale(morale_ + std::max(strength * gCampAIInputs.MoraleRegainRate * minutes / 6000, 1));
  }
  // Tested again after the gain, so a battalion that has just caught up stops being broken in this
  // call. Morale above strength is cut down to it: 30 vehicles of 40 bring morale 90 to 75.
  if (morale_ >= strength) {
    SetMorale(strength);
    SetBroken(false);
  }
  // The result is the flag's bit, not 1, so test it only for zero or non-zero.
  return static_cast<int>(GetUnitFlags() & UnitFlag::broken);
}

// Times.

CampaignTime BattalionClass::TimeSinceMove() const {
  const CampaignTime now = GetCampaignTime();
  // With no move recorded, or one not earlier than the clock, timing starts afresh from now and
  // this call reports 0.
  if (lastMove_ != 0 && static_cast<CampaignTime>(lastMove_) < now) return now - lastMove_;
  lastMove_ = static_cast<uint32_t>(now);
  return 0;
}

CampaignTime BattalionClass::TimeSinceCombat() const {
  const CampaignTime now = GetCampaignTime();
  // Unlike TimeSinceMove this stores nothing; a last combat of 0 gives the whole campaign time so
  // far.
  return static_cast<CampaignTime>(lastCombat_) < now ? now - lastCombat_ : 0;
}

// The brigade and the air target.

CampBaseClass* BattalionClass::GetAirTarget() const { return dynamic_cast<CampBaseClass*>(vuDatabase->Find(airTarget_)); }

UnitClass* BattalionClass::GetUnitParent() const { return AsUnit(vuDatabase->Find(parent_)); }

// A result of 0 can mean the first element, no brigade, or a brigade that does not list this
// battalion.
int BattalionClass::GetElementIndex() const {
  const UnitClass* brigade = GetUnitParent();
  if (brigade == nullptr) return 0;
  for (int i = 0; i < brigade->GetElementCount(); ++i) {
    if (brigade->GetElement(i) == this) return i;
  }
  return 0;
}

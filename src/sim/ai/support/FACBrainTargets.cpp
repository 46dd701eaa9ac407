// The forward air controller's targets: the components of its target unit in turn (the unit
// whole while aggregated), a new unit from the nearest-enemy search once one has nothing left,
// the target description with the friendly-battalion warning, and the damage report.
#include <algorithm>

#include "campaign/CampaignSimServices.h"
#include "campaign/entities/CampBase.h"
#include "campaign/entities/Find.h"
#include "campaign/units/base/Unit.h"
#include "platform/Rand.h"
#include "sim/ai/support/FACBrain.h"
#include "sim/aircraft/Aircraft.h"
#include "vortlib/entities/GridCell.h"
#include "vortlib/messages/controllers/ControllerMessages.h"

namespace {

constexpr int kVehicleSlots = 16;
constexpr int kHostile = 4, kWar = 5;

}  // namespace

// An aggregated ground unit is counted from its slots: slots holding 3, 0 and 4 vehicles give 7.
// Any other unit, including one that is no UnitClass, is counted by its components. ReportBDA
// subtracts two of these counts, so both ways of counting have to mean vehicles. Null counts as 0.
int FACBrain::VehicleCount(CampBaseClass* unit) {
  if (unit == nullptr) return 0;
  auto* ground = dynamic_cast<UnitClass*>(unit);
  if (unit->IsAggregate() && ground != nullptr && unit->IsUnit()) {
    int count = 0;
    for (int slot = 0; slot < kVehicleSlots; ++slot) {
      if (ground->GetSlotVehicleType(slot) != 0) count += ground->GetNumVehicles(slot);
    }
    return count;
  }
  return unit->CountComponents();
}

CampBaseClass* FACBrain::NearestEnemyUnit(int x, int y, int radius, int team) {
  return FindNearestEnemyUnit(static_cast<GridIndex>(x), static_cast<GridIndex>(y), radius, team);
}

// The leading :: picks the free function; without it the member would call itself without end.
bool FACBrain::FriendlyBattalionNear(VuEntity* object, int team) { return ::FriendlyBattalionNear(object, team); }

bool FriendlyBattalionNear(VuEntity* object, int team) {
  if (object == nullptr) return false;
  bool found = false;
  ForEachRealUnitNear(static_cast<float>(object->XPos()), static_cast<float>(object->YPos()), FACBrain::kFriendlyRadius,
                      [&](VortanEntity* entity) {
                        // The walk can't be stopped from the visitor, so once one battalion has
                        // matched, the rest are passed over and can't overwrite the result.
                        if (found || entity == nullptr || !entity->IsBattalion()) return;
                        const int stance = GetTTRelations(team, entity->GetTeam());
                        // Neutral battalions count too: a relation of 2 sets found, while 4 or 5
                        // leaves it false.
                        found = stance != kHostile && stance != kWar;
                      });
  return found;
}

int FACBrain::BdaDraw() { return platform::Rand() % 5; }

// A unit dropped here for having nothing left is not taken again in the same call: the search
// runs at most once per call, so a unit that the search finds again ends the call with nothing.
VuEntity* FACBrain::NextTarget() {
  VU_ID dropped;
  bool searched = false;
  for (;;) {
    if (targetUnit_ != nullptr) {
      // The floor of 1 keeps the modulo below from dividing by zero when the unit has no
      // components.
      const int count = std::max(1, targetUnit_->CountComponents());
      if (VortanEntity* component = targetUnit_->GetComponentByIndex(targetComponentIndex); component != nullptr) {
        targetComponentIndex = (targetComponentIndex + 1) % count;
        return component;
      }
      // An aggregated unit with no component at the index is handed out whole, and stays the
      // target unit for the next call.
      if (targetUnit_->IsAggregate()) return targetUnit_;
      targetComponentIndex = 0;
      VortanEntity* first = targetUnit_->GetComponentByIndex(0);
      targetComponentIndex = 1 % count;
      if (first != nullptr) return targetUnit_;
      targetComponentIndex = 0;
      // The id is noted before the unit is let go, since the search below compares its find
      // against it.
      dropped = targetUnit_->Id();
      SetTargetUnit(nullptr);
    }
    if (searched) return nullptr;
    searched = true;
    // The grid's x comes from YPos and its y from XPos; swapping them would search around the
    // wrong cell.
    const int x = FeetToGrid(static_cast<float>(self->YPos())), y = FeetToGrid(static_cast<float>(self->XPos()));
    CampBaseClass* found = NearestEnemyUnit(x, y, kSearchRadius, self->GetTeam());
    if (found == nullptr || found->Id() == dropped) return nullptr;
    SetTargetUnit(found);
    // This count is the baseline that ReportBDA measures losses against.
    targetStrength = VehicleCount(found);
  }
}

void FACBrain::SendTargetMessage(VuEntity* fighter, VuEntity* target, float delayMs) {
  // The warning is judged around the target, not around the FAC or the fighter, and travels as 1
  // or 0 in the last data field.
  const float near = FriendlyBattalionNear(target, self->GetTeam()) ? 1.0f : 0.0f;
  const float data[4] = {0.0f, static_cast<float>(FeetToGrid(static_cast<float>(target->YPos()))),
                         static_cast<float>(FeetToGrid(static_cast<float>(target->XPos()))), near};
  SendFac(fighter, self, FacCode::targetDescribed, target->Id(), delayMs, data);
}

void FACBrain::ReportTarget(VuEntity* fighter) {
  if (fighter == nullptr) return;
  if (VuEntity* target = NextTarget(); target != nullptr) {
    SendTargetMessage(fighter, target, kAnswerDelay);
    return;
  }
  const float none[4] = {};
  SendFac(fighter, self, FacCode::targetLost, VU_ID{}, kAnswerDelay, none);
}

void FACBrain::ReportBDA(VuEntity* fighter) {
  if (fighter == nullptr) return;
  if (targetUnit_ == nullptr) {
    const float none[4] = {};
    SendFac(fighter, self, FacCode::targetLost, VU_ID{}, kAnswerDelay, none);
    return;
  }
  // With a strength of 12 and 9 vehicles left, destroyed is 3 and the message carries 3 and the
  // flag 1. A count that has risen gives a negative number and takes the no-kill answer.
  const int destroyed = targetStrength - VehicleCount(targetUnit_);
  if (destroyed < 1) {
    const float data[4] = {static_cast<float>(BdaDraw()), 0.0f, 0.0f, 0.0f};
    SendFac(fighter, self, FacCode::correction, VU_ID{}, kAnswerDelay, data);
    return;
  }
  const float data[4] = {static_cast<float>(destroyed), destroyed >= 2 ? 1.0f : 0.0f, 0.0f, 0.0f};
  SendFac(fighter, self, FacCode::attack, VU_ID{}, kAnswerDelay, data);
  // The baseline drops to the present count, 9 in that case, so the next report tells only of
  // losses since this one.
  targetStrength -= destroyed;
}

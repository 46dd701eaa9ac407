/*
 * Advances one unit by one step of the campaign clock. A dead unit is only aged and finally
 * removed; a living one is checked and moved when its move interval has passed, then fights on a
 * separate combat interval. The intervals and the actions come from the unit's own methods.
 */
#include "campaign/units/base/UnitUpdate.h"

#include "app/log/NotBuiltYet.h"
#include "campaign/core/CampaignCore.h"
#include "campaign/units/base/Unit.h"
#include "vortlib/entities/GameTypes.h"
#include "vortlib/entities/LocalSession.h"
#include "vu/core/VuDatabase.h"

int UpdateUnitStep(CampBaseClass* entity) {
  UnitClass* unit = AsUnit(entity);
  if (unit == nullptr) return -1;
  const CampaignTime now = CurrentCampaign().CurrentTime.load();
  if (unit->IsDead()) {
    // Dead units return before SetLastCheck, so their last check stands still and the lifetime
    // counts from it. The state test keeps Remove to units still active in the database.
    if (now - unit->GetLastCheck() > kDeadUnitLifetime && unit->VuState() == VU_MEM_ACTIVE) unit->Remove();
    return -1;
  }
  unit->ClearUpdated();
  const CampaignTime lastCheck = unit->GetLastCheck();
  if (lastCheck < now && now - lastCheck > unit->GetMoveCheckInterval()) {
    unit->SetLastCheck(now);
    if (unit->IsReal() && unit->CountVehicles() == 0) {
      unit->KillUnit();
      return -1;
    }
    unit->MoveUnit(unit->TimeSinceMove());
    if (LocalGameType() == GameType::tacticalEngagement && unit->IsBattalion() && unit->GetCurrentWaypoint() == nullptr) {
      GridIndex x = 0, y = 0;
      unit->GetLocation(&x, &y);
      unit->AddUnitWP(x, y, 0, 0.0f, now, 0, kHoldPositionAction);
    }
  }
  // Outside the move block, so combat can come due on a step without a move.
  if (unit->IsReal() && unit->IsAggregate() && unit->TimeSinceCombat() > unit->GetCombatCheckInterval()) {
    unit->ChooseTarget();
    unit->DoCombat();
  }
  return 1;
}

bool IsParentUnit(CampBaseClass* unit) {
  const UnitClass* asUnit = AsUnit(unit);
  return asUnit != nullptr && asUnit->IsParent();
}

bool GroundUnitHolds(UnitClass*) {
  NotBuiltYet("GroundUnitClass hold test");
  return false;
}
void GroundUnitRegain(UnitClass*, int) { NotBuiltYet("GroundUnitClass regain"); }
void GroundUnitRefresh(UnitClass*) { NotBuiltYet("GroundUnitClass refresh"); }

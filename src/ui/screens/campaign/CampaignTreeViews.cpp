/*
 * Adapts the unit view manager's hooks to the air tasking order and order-of-battle trees. The
 * manager calls with its entry, and the adapters turn that into a call on a tree's own functions
 * or into a row identifier to delete. No state is kept here: what has been added is remembered in
 * the entry's item pointers.
 */
#include "ui/screens/campaign/CampaignTreeViews.h"

#include "campaign/entities/CampBase.h"
#include "campaign/units/base/Division.h"
#include "campaign/units/base/Unit.h"
#include "ui/controls/C_TreeList.h"
#include "ui/screens/campaign/AirTaskingOrderTree.h"
#include "ui/screens/campaign/OrderOfBattleTree.h"
#include "ui/screens/map/C_UnitViewEntry.h"
#include "ui/screens/map/C_UnitViewManager.h"

namespace {

void DeleteRow(C_TreeList* tree, int32_t id) {
  if (tree != nullptr) tree->DeleteItem(tree->Find(id));
}

// A division id carries its team: dividing by kIdPerTeam gives the team whose list is searched.
int DivisionTeam(const C_UnitViewEntry& entry) { return entry.DivisionId() / DivisionClass::kIdPerTeam; }

DivisionClass* FindDivision(const C_UnitViewEntry& entry) {
  for (DivisionClass* division = GetTeamDivisions(DivisionTeam(entry)); division != nullptr;
       division = GetNextDivision(division)) {
    if (static_cast<uint16_t>(division->divisionId) == entry.DivisionId()) return division;
  }
  return nullptr;
}

void AddAirTaskingItems(C_UnitViewEntry& entry, CampBaseClass& entity) {
  auto* unit = dynamic_cast<UnitClass*>(&entity);
  if (unit == nullptr) return;
  // The item pointer guards against a second row: an entry that already has one is left alone,
  // while a failed add leaves null and is tried again on the next call.
  if (entity.IsPackage()) {
    if (entry.packageItem == nullptr) entry.packageItem = AddPackageItem(unit);
  } else if (entity.IsFlight() && entry.flightTaskingItem == nullptr) {
    entry.flightTaskingItem = AddFlightItem(unit);
  }
}

void RemoveAirTaskingItems(C_UnitViewEntry& entry) { DeleteRow(AirTaskingOrderTree(), entry.CampId()); }

C_Base* AddOrderOfBattleEntry(C_TreeList*, CampBaseClass& entity, int32_t menu) {
  C_Base* row = AddOrderOfBattleItem(&entity);
  if (row != nullptr && menu != 0) row->SetMenu(menu);
  return row;
}

C_Base* AddDivisionEntry(C_TreeList*, DivisionClass& division) { return AddDivisionItem(&division); }

void UpdateOrderOfBattleEntry(C_UnitViewEntry& entry, CampBaseClass* entity) {
  if (entity != nullptr) return UpdateOrderOfBattleItem(entity);
  // Without an entity the entry is taken as a division and looked up afresh by id; one no longer
  // in its team's list updates nothing.
  if (DivisionClass* division = FindDivision(entry); division != nullptr) {
    UpdateDivisionItem(division, DivisionRepresentative(*division));
  }
}

void RemoveOrderOfBattleEntry(C_UnitViewEntry& entry) {
  // Division rows are filed under an identifier built from team and division, the others under the
  // campaign id, so the kind must be tested first.
  if (entry.Kind() == C_UnitViewEntry::kDivisionKind) {
    return DeleteRow(OrderOfBattleTree(), OobDivisionID(DivisionTeam(entry), entry.DivisionId()));
  }
  DeleteRow(OrderOfBattleTree(), entry.CampId());
}

}  // namespace

void AddCampaignTreeViewHooks(UnitViewHooks& hooks) {
  hooks.addAirTaskingItems = &AddAirTaskingItems;
  hooks.removeAirTaskingItems = &RemoveAirTaskingItems;
  hooks.addOrderOfBattleEntry = &AddOrderOfBattleEntry;
  hooks.addDivisionEntry = &AddDivisionEntry;
  hooks.updateOrderOfBattleEntry = &UpdateOrderOfBattleEntry;
  hooks.removeOrderOfBattleEntry = &RemoveOrderOfBattleEntry;
}

/*
 * Builds, updates and removes what the campaign screens show for one unit, objective or division.
 * Fill makes the wanted views at once, while Update runs on later passes, refreshes what exists
 * and adds what has become allowed since. Rows and tree entries are made through the hooks from
 * GetUnitViewHooks, which may be null, and the icons through the map icon functions. What a team
 * may see is decided by the manager's Sees and by OrdersOpen. Changes to the trees are reported as
 * refresh flags on the manager, which redraws them at the end of its pass.
 */
#include "ui/screens/map/C_UnitViewEntry.h"

#include "app/ConfigVars.h"
#include "campaign/Campaign.h"
#include "campaign/entities/UnitFlags.h"
#include "campaign/units/air/Flight.h"
#include "campaign/units/base/Division.h"
#include "campaign/units/base/Unit.h"
#include "ui/controls/map/C_MapIcon.h"
#include "ui/screens/map/C_UnitViewManager.h"
#include "ui/screens/map/MapIconContents.h"
#include "vu/base/VuEntityType.h"

namespace {

// Set when package building finished the flight's package: only then is it listed and drawn.
constexpr uint32_t kPackageComplete = 0x100000;
constexpr int kAlertMission = 8;

bool PackageComplete(const CampBaseClass& entity) { return (entity.GetUnitFlags() & kPackageComplete) != 0; }
bool IsInactive(const CampBaseClass& entity) { return (entity.GetUnitFlags() & UnitFlag::inactive) != 0; }

// A flight that gets a flight-list row: its package complete, an Alert flight only when those are shown.
bool ListedFlight(const FlightClass& flight) {
  return PackageComplete(flight) && (flight.GetUnitMission() != kAlertMission || g_bAlertFligthVisible);
}

// Whether the entity's kind has a map icon now.
bool HasMapIcon(const CampBaseClass& entity) {
  // Only flights have a further condition here; the other kinds qualify by type alone, dead or
  // not.
  if (entity.IsFlight()) return PackageComplete(entity) && !entity.IsDead();
  return entity.IsSquadron() || entity.IsPackage() || entity.IsBattalion() || entity.IsBrigade() ||
         entity.IsTaskForce() || entity.IsObjective();
}

// Null for anything but a flight; the kind test comes first, so the cast is tried only on flights.
FlightClass* AsFlight(CampBaseClass& entity) {
  return entity.IsFlight() ? dynamic_cast<FlightClass*>(&entity) : nullptr;
}

bool TacticalEditor() { return TheCampaign.HasFlags(CampFlag::teEdit); }

}  // namespace

// Reaches the manager's trees through manager_, so the manager and its trees must outlive the
// entry.
C_UnitViewEntry::~C_UnitViewEntry() { RemoveViews(); }

// The team and kind are snapshots to compare against: Update rebuilds the views when the team
// differs, and the manager replaces the entry when the kind does.
void C_UnitViewEntry::TakeIdentity(CampBaseClass& entity) {
  campId_ = entity.GetCampID();
  id_ = entity.Id();
  ownerTeam_ = entity.GetTeam();
  kind_ = entity.ClassByte(VU_TYPE);
}

// Leaves flightItem null when a condition fails. Update then tries again on each pass that wants
// the flight list, so a flight gets its row once its package is complete.
void C_UnitViewEntry::MakeFlightRow(FlightClass& flight) {
  const UnitViewHooks& hooks = GetUnitViewHooks();
  if (hooks.makeFlightRow == nullptr || manager_->FlightTree() == nullptr || !ListedFlight(flight)) return;
  flightItem = hooks.makeFlightRow(manager_->FlightTree(), &flight);
  if (flightItem == nullptr) return;
  if (flightItem->control != nullptr) flightItem->control->SetMenu(manager_->FlightRowMenu());
  manager_->SetRefreshFlags(C_UnitViewManager::kFlightListChanged);
}

void C_UnitViewEntry::UpdateFlightRow(FlightClass& flight) {
  const UnitViewHooks& hooks = GetUnitViewHooks();
  if (hooks.updateFlightRow != nullptr) hooks.updateFlightRow(*this, flight);
}

void C_UnitViewEntry::RemoveFlightRow() {
  if (flightItem == nullptr) return;
  C_TreeList::Item* item = flightItem;
  // Cleared before the deletion, so code called from DeleteItem finds no row to remove a second
  // time.
  flightItem = nullptr;
  if (manager_->FlightTree() != nullptr) manager_->FlightTree()->DeleteItem(item);
  manager_->SetRefreshFlags(C_UnitViewManager::kFlightListChanged);
}

// Expects an entry without views, either new or just emptied by RemoveViews: the pointers are
// overwritten, and views still held would be lost.
void C_UnitViewEntry::Fill(CampBaseClass& entity, uint32_t wanted) {
  TakeIdentity(entity);
  const UnitViewHooks& hooks = GetUnitViewHooks();
  FlightClass* flight = AsFlight(entity);
  if ((wanted & kFlightListView) != 0 && flight != nullptr) MakeFlightRow(*flight);
  if ((wanted & kMapIconView) != 0 && HasMapIcon(entity)) {
    MakeMapIcon(*this, entity);
    if (icon != nullptr) {
      // A hidden icon is still made, only flagged. An enemy battalion nobody has spotted is
      // hidden, while squadrons and objectives show even when unseen, unless inactive.
      const bool hidden = IsInactive(entity) || (entity.IsUnit() && !entity.IsSquadron() && !manager_->Sees(entity));
      if (hidden) icon->Flags |= kIconHidden;
    }
  }
  if ((wanted & kAirTaskingView) != 0 && (entity.IsPackage() || entity.IsFlight()) && PackageComplete(entity) &&
      hooks.addAirTaskingItems != nullptr) {
    hooks.addAirTaskingItems(*this, entity);
    manager_->SetRefreshFlags(C_UnitViewManager::kAirTaskingChanged);
  }
  if ((wanted & kOrderOfBattleView) != 0 && hooks.addOrderOfBattleEntry != nullptr &&
      manager_->OrderOfBattleTree() != nullptr && (OrdersOpen(entity) || manager_->Sees(entity))) {
    const int32_t menu = entity.IsObjective() ? manager_->ObjectiveMenu()
                         : entity.IsSquadron() ? manager_->SquadronMenu()
                                               : manager_->UnitMenu();
    orderOfBattleItem = hooks.addOrderOfBattleEntry(manager_->OrderOfBattleTree(), entity, menu);
    manager_->SetRefreshFlags(C_UnitViewManager::kOrderOfBattleChanged);
  }
  // Records what was asked for, not what was made. An unseen enemy battalion under hidden orders
  // has the order-of-battle bit set here but no entry, which is why UpdateOrderOfBattle tests the
  // item in that case and not this bit.
  views_ = wanted;
}

// Divisions have no campaign id here, so campId_ and id_ keep their defaults. Sight is not tested;
// UpdateDivision does that on the next pass.
void C_UnitViewEntry::FillDivision(DivisionClass& division, uint32_t wanted) {
  divisionId_ = static_cast<uint16_t>(division.divisionId);
  kind_ = kDivisionKind;
  ownerTeam_ = static_cast<uint8_t>(division.divisionOwner);
  if ((wanted & kMapIconView) != 0) MakeDivisionIcon(*this, division);
  const UnitViewHooks& hooks = GetUnitViewHooks();
  if ((wanted & kOrderOfBattleView) != 0 && hooks.addDivisionEntry != nullptr &&
      manager_->OrderOfBattleTree() != nullptr) {
    orderOfBattleItem = hooks.addDivisionEntry(manager_->OrderOfBattleTree(), division);
    manager_->SetRefreshFlags(C_UnitViewManager::kOrderOfBattleChanged);
  }
  views_ = wanted;
}

void C_UnitViewEntry::Update(CampBaseClass& entity, uint32_t wanted) {
  // A change of owner can change the icon's list, the sight rules and the menus, so everything is
  // made anew and not patched.
  if (entity.GetTeam() != ownerTeam_) {
    RemoveViews();
    Fill(entity, wanted);
    return;
  }
  if (FlightClass* flight = AsFlight(entity); flight != nullptr) {
    if (flightItem != nullptr) {
      UpdateFlightRow(*flight);
    } else if ((wanted & kFlightListView) != 0) {
      MakeFlightRow(*flight);
    }
  }
  // A missing icon is normally made only if the view was not asked for before. Flights are exempt:
  // one filled before its package was complete has the bit set but no icon, and gets it on a later
  // pass.
  if (icon != nullptr) {
    UpdateMapIcon(*this, entity);
  } else if ((wanted & kMapIconView) != 0 && ((views_ & kMapIconView) == 0 || entity.IsFlight()) &&
             HasMapIcon(entity)) {
    MakeMapIcon(*this, entity);
    if (icon != nullptr) UpdateMapIcon(*this, entity);
  }
  const UnitViewHooks& hooks = GetUnitViewHooks();
  // Called on every pass for a complete package or flight, even when the items exist, so the hook
  // has to accept an entry that already has them.
  if (((views_ | wanted) & kAirTaskingView) != 0 && (entity.IsPackage() || entity.IsFlight()) &&
      PackageComplete(entity) && hooks.addAirTaskingItems != nullptr) {
    hooks.addAirTaskingItems(*this, entity);
  }
  if (manager_->OrderOfBattleShown()) UpdateOrderOfBattle(entity, wanted);
  views_ |= wanted;
}

// Whether the viewing team may know the entity's order-of-battle entry without spotting it.
bool C_UnitViewEntry::OrdersOpen(CampBaseClass& entity) const {
  // A negative viewing team sees everything, as in the manager's Sees.
  const int32_t team = manager_->ViewingTeam();
  return team < 0 || entity.GetTeam() == team || TacticalEditor() || entity.IsObjective() || entity.IsSquadron() ||
         !g_bHideEnemyOrders;
}

void C_UnitViewEntry::UpdateOrderOfBattle(CampBaseClass& entity, uint32_t wanted) {
  const UnitViewHooks& hooks = GetUnitViewHooks();
  C_TreeList* tree = manager_->OrderOfBattleTree();
  const bool open = OrdersOpen(entity);
  const bool mayAdd = (wanted & kOrderOfBattleView) != 0 && hooks.addOrderOfBattleEntry != nullptr && tree != nullptr;
  const int32_t menu = entity.IsObjective() ? manager_->ObjectiveMenu()
                       : entity.IsSquadron() ? manager_->SquadronMenu()
                                             : manager_->UnitMenu();
  auto add = [&] {
    orderOfBattleItem = hooks.addOrderOfBattleEntry(tree, entity, menu);
    manager_->SetRefreshFlags(C_UnitViewManager::kOrderOfBattleChanged);
  };
  // An open entry is added once, guarded by the bit in views_. Under hidden orders only the
  // missing item counts, since Fill may have set the bit while the unit was unseen.
  if (open) {
    if (orderOfBattleItem != nullptr) {
      if (hooks.updateOrderOfBattleEntry != nullptr) hooks.updateOrderOfBattleEntry(*this, &entity);
    } else if (mayAdd && (views_ & kOrderOfBattleView) == 0) {
      add();
    }
    return;
  }
  // Another team's unit under hidden orders: known only once spotted, updated only while spotted.
  if (!manager_->Sees(entity)) return;
  if (orderOfBattleItem != nullptr) {
    if (hooks.updateOrderOfBattleEntry != nullptr) hooks.updateOrderOfBattleEntry(*this, &entity);
  } else if (mayAdd) {
    add();
  }
}

void C_UnitViewEntry::UpdateDivision(DivisionClass& division, uint32_t wanted) {
  if (icon == nullptr && (wanted & kMapIconView) != 0 && (views_ & kMapIconView) == 0) {
    MakeDivisionIcon(*this, division);
  }
  if (icon != nullptr) {
    // A foreign division shows as soon as one element, or one part of an element, is seen. If only
    // the third battalion of a brigade is spotted, the inner loop sets visible at i = 2 and both
    // loops end.
    bool visible = manager_->ViewingTeam() < 0 || division.Team() == manager_->ViewingTeam();
    for (UnitClass* element = division.GetFirstElement(); !visible && element != nullptr;
         element = division.GetNextElement()) {
      visible = manager_->Sees(*element);
      for (int i = 0; !visible && i < element->GetElementCount(); ++i) {
        UnitClass* part = element->GetElement(i);
        visible = part != nullptr && manager_->Sees(*part);
      }
    }
    // Changes only the hidden bit and leaves the icon's other flags alone.
    icon->Flags = visible ? (icon->Flags & ~kIconHidden) : (icon->Flags | kIconHidden);
  }
  if (manager_->OrderOfBattleShown()) {
    const UnitViewHooks& hooks = GetUnitViewHooks();
    if (orderOfBattleItem != nullptr) {
      // A division is not a campaign entity, so the hook gets null and must work from the entry
      // alone.
      if (hooks.updateOrderOfBattleEntry != nullptr) hooks.updateOrderOfBattleEntry(*this, nullptr);
    } else if ((wanted & kOrderOfBattleView) != 0 && (views_ & kOrderOfBattleView) == 0 &&
               hooks.addDivisionEntry != nullptr && manager_->OrderOfBattleTree() != nullptr) {
      orderOfBattleItem = hooks.addDivisionEntry(manager_->OrderOfBattleTree(), division);
      manager_->SetRefreshFlags(C_UnitViewManager::kOrderOfBattleChanged);
    }
  }
  views_ |= wanted;
}

// Can be called again without harm to the trees, because each item pointer is cleared once its
// view is gone, even when the removing hook is missing. views_ is left as it was; Fill sets it
// anew.
void C_UnitViewEntry::RemoveViews() {
  if (manager_ == nullptr) return;
  RemoveFlightRow();
  RemoveMapIcon(*this);
  const UnitViewHooks& hooks = GetUnitViewHooks();
  if (packageItem != nullptr || flightTaskingItem != nullptr) {
    if (hooks.removeAirTaskingItems != nullptr) hooks.removeAirTaskingItems(*this);
    packageItem = nullptr;
    flightTaskingItem = nullptr;
    manager_->SetRefreshFlags(C_UnitViewManager::kAirTaskingChanged);
  }
  if (orderOfBattleItem != nullptr) {
    if (hooks.removeOrderOfBattleEntry != nullptr) hooks.removeOrderOfBattleEntry(*this);
    orderOfBattleItem = nullptr;
    manager_->SetRefreshFlags(C_UnitViewManager::kOrderOfBattleChanged);
  }
}

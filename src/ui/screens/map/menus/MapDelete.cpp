// Deleting from the map's menus: a package with its flights, a flight (cancelled while it waits,
// sent home once it has left) and, in the engagement editor, any unit, with the question first
// when flights have the unit as their target. What another machine owns is deleted by a message
// to its team's air tasking manager.
#include <vector>

#include "campaign/core/CampaignCore.h"
#include "campaign/core/CampaignPlanningHooks.h"
#include "campaign/core/CampaignTime.h"
#include "campaign/entities/CampaignLists.h"
#include "campaign/map/WayPoint.h"
#include "campaign/units/air/Flight.h"
#include "campaign/units/air/Package.h"
#include "ui/controls/C_TreeList.h"
#include "ui/controls/map/C_MapIcon.h"
#include "ui/resources/ToolkitSymbols.h"
#include "ui/screens/campaign/FlightList.h"
#include "ui/screens/campaign/FlightPanel.h"
#include "ui/screens/campaign/FlightSelection.h"
#include "ui/screens/core/WindowGroups.h"
#include "ui/screens/map/C_Map.h"
#include "ui/screens/map/C_UnitViewEntry.h"
#include "ui/screens/map/menus/MapMenus.h"
#include "ui/screens/shared/MessageWindows.h"
#include "ui/toolkit/C_Handler.h"
#include "ui/toolkit/C_PopupManager.h"
#include "ui/toolkit/C_Window.h"
#include "vortlib/messages/game/TaskingMessages.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuIterator.h"
#include "vu/core/VuLinkedList.h"

namespace {

constexpr int32_t kQuestionTitle = 243, kTargetedText = 654, kRefusedTitle = 242;
constexpr int32_t kPackageWindow = 40075;
constexpr uint16_t kTreeListCode = 0x400D;
constexpr const char* kAirborneText =
    "Can't delete this package - at least one flight is already in the air! If required, order the individual "
    "flights to RTB.";

// What the question about targeting flights holds for the second call.
struct PendingDelete {
  VU_ID entity;
  C_Base* control = nullptr;
};
PendingDelete gPending;

bool Edit() { return InEngagementEdit(); }

bool Engagement() { return CurrentCampaign().HasFlags(CampFlag::tacticalEngagement); }

// A flight has left once the departure time of its first waypoint lies before the current campaign
// time. A departure at exactly the current time still counts as waiting, and so does a flight
// without waypoints.
bool HasLeft(const UnitClass& flight) {
  const WayPointClass* first = flight.GetFirstUnitWP();
  return first != nullptr && first->GetWPDepartureTime() < GetCampaignTime();
}

// The units are collected first and visited after the walk has ended, so a callback that changes
// AllUnitList cannot disturb the iterator. Without the list nothing is called.
template <typename F>
void ForEachUnit(F&& f) {
  if (AllUnitList == nullptr) return;
  std::vector<UnitClass*> units;
  VuListIterator walk(AllUnitList);
  for (VuEntity* entity = walk.GetFirst(); entity != nullptr; entity = walk.GetNext()) {
    if (auto* unit = dynamic_cast<UnitClass*>(entity); unit != nullptr) units.push_back(unit);
  }
  for (UnitClass* unit : units) f(*unit);
}

// Dead flights do not count, so they never raise the question. ClearTargets makes no such
// exception and resets them too.
bool TargetedByFlights(VU_ID id) {
  bool targeted = false;
  ForEachUnit([&](UnitClass& unit) {
    auto* flight = dynamic_cast<FlightClass*>(&unit);
    if (flight != nullptr && !flight->IsDead() && flight->GetMissionTargetId() == id) targeted = true;
  });
  return targeted;
}

void ClearTargets(VU_ID id) {
  ForEachUnit([&](UnitClass& unit) {
    if (auto* flight = dynamic_cast<FlightClass*>(&unit); flight != nullptr && flight->GetMissionTargetId() == id) {
      flight->SetMissionTargetId(vuNullId);
    }
  });
}

void SendTasking(const CampBaseClass& entity, uint32_t kind) { SendAirTaskingMessage(entity.GetTeam(), entity.Id(), kind); }

// An engagement flight deleted in the editor: the screens forget it.
void ForgetEditedFlight(FlightClass& flight) {
  if (flight.IsLocal()) CancelFlight(&flight);
  if (gMapMgr != nullptr) gMapMgr->SetCurrentEntity(vuNullId);
  gCurrentMapEntity = vuNullId;
  gCurrentFlightID = vuNullId;
  if (gGameSelectedFlightID == flight.Id()) gGameSelectedFlightID = vuNullId;
  RefreshFlightList(Engagement() ? kTacticalGameWindow : kCampaignWindow);
}

// A flight outside the editor: its owner gives its bookings back (or sends it home once it has
// left); one still waiting is cancelled by its team's air tasking manager.
void DeleteFlight(FlightClass& flight, C_UnitViewEntry* entry, C_Base* control) {
  // Taken before the cancellation, so that what CancelFlight does to the flight cannot affect the
  // answer used further down.
  const bool waiting = !HasLeft(flight);
  if (!flight.IsLocal()) {
    SendTasking(flight, AirTaskingCode::releaseFlight);
  } else {
    CancelFlight(&flight);
  }
  // The class code is tested before the cast. The tree stays null when the command came from
  // another control, such as a map icon, and the row handling below is then skipped.
  auto* tree = control != nullptr && control->GetClassCode() == kTreeListCode ? dynamic_cast<C_TreeList*>(control) : nullptr;
  if (tree != nullptr) {
    tree->DeleteItemID(flight.GetCampID());
    if (entry != nullptr && entry->icon != nullptr) {
      entry->icon->x = entry->icon->y = 0;
      entry->icon->worldx = entry->icon->worldy = 0.0f;
    }
    if (gMapMgr != nullptr) gMapMgr->SetCurrentEntity(flight.Id());
  }
  // Sent for local and remote flights alike, so a remote flight that is still waiting gets two
  // messages: first the release, then the cancellation.
  if (waiting) SendTasking(flight, AirTaskingCode::cancelFlight);
  if (tree != nullptr) {
    gCurrentFlightID = vuNullId;
    tree->RecalcSize();
    if (tree->GetParent() != nullptr) tree->GetParent()->RefreshClient(tree->GetClient());
  }
}

}  // namespace

// Returns 0 when nothing was deleted (no package, or a flight already in the air) and 1 otherwise,
// even for a package without elements. The package itself is not killed here; DeleteMenuEntity
// does that when it is local.
int DeletePackage(PackageClass* package) {
  if (package == nullptr) return 0;
  std::vector<UnitClass*> elements;
  for (int i = 0; i < PackageClass::kMaxElements; ++i) {
    if (UnitClass* element = package->GetElementByIndex(i); element != nullptr) elements.push_back(element);
  }
  // Every departure is checked before anything goes, so a refusal leaves the package whole.
  for (const UnitClass* element : elements) {
    if (HasLeft(*element)) {
      UIMessageWindow(kRefusedTitle, kAirborneText, CloseParentWindowCB, nullptr);
      return 0;
    }
  }
  // Elements owned elsewhere are skipped. For a package that is not local, the message below asks
  // its team's manager to cancel it.
  for (UnitClass* element : elements) {
    if (!element->IsLocal()) continue;
    if (auto* flight = dynamic_cast<FlightClass*>(element); flight != nullptr) CancelFlight(flight);
    element->KillUnit();
  }
  if (!package->IsLocal()) SendTasking(*package, AirTaskingCode::cancelPackage);
  if (gMainHandler != nullptr) {
    if (C_Window* window = gMainHandler->FindWindow(kPackageWindow); window != nullptr) gMainHandler->HideWindow(window);
  }
  return 1;
}

// Runs up to twice for one deletion. In the editor the first run may stop at the question and
// remember the unit in gPending; after the answer, gMapDeleteConfirmed lets the second run past
// the test, and it clears the targets of the flights concerned. Entities that are not units are
// ignored.
void DeleteMenuEntity(CampBaseClass* entity, C_UnitViewEntry* entry, C_Base* control) {
  auto* unit = dynamic_cast<UnitClass*>(entity);
  if (unit == nullptr) return;
  const bool edit = Edit();
  if (!gMapDeleteConfirmed && edit && TargetedByFlights(unit->Id())) {
    gPending = {unit->Id(), control};
    UIMessageWindowById(kQuestionTitle, kTargetedText, ConfirmDeleteTarget, CloseWindowGroupCB);
    return;
  }
  if (gMapDeleteConfirmed) ClearTargets(unit->Id());
  // Reset before DeletePackage can refuse and return, so one confirmation never carries over to
  // the next deletion.
  gMapDeleteConfirmed = false;
  if (auto* package = dynamic_cast<PackageClass*>(unit); package != nullptr && DeletePackage(package) == 0) return;
  auto* flight = dynamic_cast<FlightClass*>(unit);
  // Outside the editor only flights take the other branch. A package whose flights have just been
  // cancelled also comes through here and is killed if it is local.
  if (flight == nullptr || edit) {
    if (flight != nullptr) ForgetEditedFlight(*flight);
    if (unit->IsLocal()) unit->KillUnit();
  } else {
    DeleteFlight(*flight, entry, control);
  }
  if (gMapMgr != nullptr) {
    gMapMgr->SetDirty(C_Map::kDirtyRefresh);
    gMapMgr->Refresh();
  }
}

// Serves both the menu click and the confirmed question. On the confirmed run there is no clicked
// target, so the unit and control come from gPending and the view entry stays null.
void DeleteEntityFromMenu(int32_t, int16_t, C_PopupMenu*) {
  MapMenuTarget target;
  C_Base* control = nullptr;
  if (gMapDeleteConfirmed) {
    target.entity = vuDatabase != nullptr ? dynamic_cast<CampBaseClass*>(vuDatabase->Find(gPending.entity)) : nullptr;
    control = gPending.control;
  } else {
    target = ClickedMenuTarget();
    control = gPopupMgr != nullptr ? gPopupMgr->GetControl() : nullptr;
  }
  if (gPopupMgr != nullptr) gPopupMgr->CloseMenu();
  // Must come after gPending has been read and before DeleteMenuEntity, which may fill it again
  // with a new question.
  gPending = {};
  DeleteMenuEntity(target.entity, target.entry, control);
  // DeleteMenuEntity returns early when the entity has gone or is no unit, without touching the
  // flag, so it is cleared here as well.
  gMapDeleteConfirmed = false;
}

// Callback of the question's confirming button. Events other than the release of the left button
// are ignored, so one click deletes once. The question closes after the deletion has run.
void ConfirmDeleteTarget(int32_t id, int16_t event, C_Base* control) {
  if (event != C_TYPE_LMOUSEUP) return;
  gMapDeleteConfirmed = true;
  DeleteEntityFromMenu(0, 0, nullptr);
  CloseWindowGroupCB(id, event, control);
}

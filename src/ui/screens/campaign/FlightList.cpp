/*
 * Builds and maintains the flight rows, and sorts them. A row is made once with its texts and sort
 * keys, then updated in place as the flight's waypoints, status or visibility change. Comparators
 * read only the values stored in the row, so each update must renew the key along with the text.
 * Changes of departure time ask the manager for a later re-sort, while a sort button reorders its
 * tree at once.
 */
#include "ui/screens/campaign/FlightList.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <string>

#include "app/ConfigVars.h"
#include "campaign/Campaign.h"
#include "campaign/files/CampaignText.h"
#include "campaign/map/WayPoint.h"
#include "campaign/units/air/Flight.h"
#include "ui/screens/campaign/FlightSelection.h"
#include "ui/screens/map/C_Map.h"
#include "ui/screens/map/C_UnitViewEntry.h"
#include "ui/screens/map/C_UnitViewManager.h"
#include "ui/text/C_Font.h"
#include "ui/text/C_FontList.h"
#include "ui/screens/core/ScreenLoaders.h"
#include "ui/text/C_StringTable.h"
#include "ui/toolkit/C_Window.h"
#include "ui/toolkit/O_Output.h"
#include "vortlib/entities/VortanSessionEntity.h"

namespace {

constexpr uint32_t kPackageComplete = 0x100000;
constexpr int kAlertMission = 8;
constexpr uint8_t kTakeoffAction = 1, kEnrouteAction = 2, kEgressAction = 3, kLandingAction = 7;
constexpr uint32_t kTargetWaypoint = 0x1;
constexpr int32_t kMissionNames = 300, kMissionNameSize = 19;
constexpr std::array<int32_t, 7> kStatusTexts = {25, 33, 28, 32, 27, 26, 34};

bool InTacticalEngagement() { return TheCampaign.HasFlags(CampFlag::tacticalEngagement); }

// Whether the local player may see the flight's row at all (squadron and team).
bool PlayersFlight(const FlightClass& flight) {
  const VortanSessionEntity* session = LocalSession();
  const VU_ID squadron = session != nullptr ? session->PlayerSquadronId() : vuNullId;
  // In a campaign the squadron must match exactly. In a tactical engagement a null squadron means
  // no squadron filter, leaving the team test, and without a session every flight passes.
  if (!InTacticalEngagement()) return flight.GetSquadronId() == squadron;
  if (squadron != vuNullId && flight.GetSquadronId() != squadron) return false;
  return session == nullptr || flight.GetOwner() == session->GetTeam();
}

// This decides visibility, not whether a row exists: Alert flights get a row that stays hidden
// while the configuration variable is off.
bool Qualifies(const FlightClass& flight) {
  if ((flight.GetUnitFlags() & kPackageComplete) == 0) return false;
  return g_bAlertFligthVisible || flight.GetUnitMission() != kAlertMission;
}

CampaignTime FirstArrival(const FlightClass& flight, bool* has) {
  const WayPointClass* first = flight.GetFirstUnitWP();
  *has = first != nullptr;
  return first != nullptr ? first->GetWPArrivalTime() : 0;
}

int PriorityValue(const FlightClass& flight) {
  const UnitClass* package = flight.FindPackage();
  // Inverted so that an ascending sort puts the most urgent package first: priority 200 becomes
  // 55, priority 0 becomes 255. A flight without a package also gets 255.
  return 255 - (package != nullptr ? package->GetUnitPriority() : 0);
}

// An Alert flight's row shows the name of the Intercept mission.
std::string RowMissionName(int mission) { return MissionTypeName(mission == kAlertMission ? 9 : mission); }

int32_t Column(const C_TreeList& tree, int n) { return tree.GetUserNumber(n); }

// A row spans the tree's client area from the tree's left edge. The tree's own width follows its
// widest row, so it cannot size the first one.
int32_t RowWidth(const C_TreeList& tree) {
  const C_Window* window = tree.GetParent();
  const platform::Rect* area = window != nullptr ? window->ClientRect(tree.GetClient()) : nullptr;
  // The tree's own offset is taken off so the row ends at the client area's right edge: an area
  // 300 wide with the tree at 10 gives 290. With no area the tree's width is used.
  const int32_t clientWidth = area != nullptr ? area->right - area->left - tree.GetX() : 0;
  return std::max(tree.GetW(), clientWidth);
}

void SetStatus(FlightRow& row, FlightClass* flight) {
  row.status = GetFlightStatus(flight);
  row.SetText(3, MenuString(FlightStatusText(row.status)));
}

FlightRow* RowOfItem(const C_TreeList::Item* item) {
  return item != nullptr ? dynamic_cast<FlightRow*>(item->control) : nullptr;
}

// The new row before the chain's when its key is lower, or equal with an earlier time.
template <typename Key>
int Before(C_TreeList::Item* chain, C_TreeList::Item* added, Key key) {
  const FlightRow* a = RowOfItem(added);
  const FlightRow* b = RowOfItem(chain);
  // Items that are not flight rows compare as "not before", so they never move a new row ahead.
  if (a == nullptr || b == nullptr) return 0;
  const auto ka = key(*a), kb = key(*b);
  if (ka != kb) return ka < kb ? 1 : 0;
  // Equal key and equal time give 0, which keeps the new row behind the one already there.
  return a->takeoff < b->takeoff ? 1 : 0;
}

std::string Lower(const char* text) {
  std::string out = text != nullptr ? text : "";
  // The cast to unsigned char is needed because tolower is undefined for negative values, which
  // accented characters can have where char is signed.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

std::string MissionTypeName(int mission) { return IndexedString(kMissionNames + mission, kMissionNameSize); }

// A status outside the table shows the take-off text instead of reading past the array.
int32_t FlightStatusText(int16_t status) {
  return status >= 0 && status < static_cast<int16_t>(kStatusTexts.size()) ? kStatusTexts[static_cast<size_t>(status)]
                                                                             : kStatusTexts[0];
}

// Reads the flight's progress from the waypoints still ahead. Having no current waypoint or
// standing at take-off settles it at once; otherwise the walk starts at the current waypoint and
// the first one with a telling action or the target flag decides. A plain waypoint followed by a
// target and then an egress point therefore gives a target status, not egress.
int16_t GetFlightStatus(FlightClass* flight) {
  if (flight == nullptr) return kStatusTakeoff;
  const WayPointClass* current = flight->GetCurrentUnitWP();
  if (current == nullptr) return kStatusNothingAhead;
  if (current->GetWPAction() == kTakeoffAction) return kStatusTakeoff;
  int16_t status = kStatusNothingAhead;
  bool found = false;
  // An override waypoint counts as en route and, by setting found, keeps the walk below from
  // starting.
  if (flight->HasOverrideWaypoint()) {
    status = kStatusEnroute;
    found = true;
  }
  for (const WayPointClass* w = current; !found && w != nullptr; w = w->GetNextWP()) {
    if (w->GetWPAction() == kLandingAction) {
      status = kStatusLanding;
      break;
    }
    if (w->GetWPAction() == kEnrouteAction) {
      status = kStatusEnroute;
      found = true;
    } else if (w->GetWPAction() == kEgressAction) {
      status = kStatusEgress;
      found = true;
    } else if ((w->GetWPFlags() & kTargetWaypoint) != 0) {
      const int mission = flight->GetUnitMission();
      // Missions 1-6 get the higher of the two target statuses; UpdateFlightListItem relies on
      // both lying below egress.
      status = mission >= 1 && mission <= 6 ? kStatusToMissionTarget : kStatusToTarget;
      found = true;
    }
  }
  if (!found && InTacticalEngagement()) return kStatusEnroute;
  return status;
}

FlightRow* RowOf(const C_TreeList::Item* item) { return RowOfItem(item); }

// Returns null without touching the tree unless the flight is complete, is the player's to see and
// has a package. The row is filled before it is added because the tree's comparator reads its keys
// to place it.
C_TreeList::Item* MakeFlightListItem(C_TreeList* tree, FlightClass* flight) {
  if (tree == nullptr || flight == nullptr || (flight->GetUnitFlags() & kPackageComplete) == 0) return nullptr;
  if (!PlayersFlight(*flight)) return nullptr;
  const UnitClass* package = flight->FindPackage();
  if (package == nullptr) return nullptr;
  auto* row = new FlightRow;
  row->Setup(flight->GetCampID(), 0);
  row->SetRowFont(tree->GetFont());
  row->SetClient(tree->GetClient());
  row->SetW(RowWidth(*tree));
  const C_Font* font = gFontList != nullptr ? gFontList->GetFont(tree->GetFont()) : nullptr;
  row->SetH(font != nullptr ? font->GetHeight() : 0);
  // The flight panel finds the selected and the player's flight among the rows by this id.
  row->SetVUID(flight->Id());
  row->mission = flight->GetUnitMission();
  row->package = package->GetCampID();
  row->priority = PriorityValue(*flight);
  UpdateFlightListTime(flight, row);
  row->SetText(1, Column(*tree, 1), 0, RowMissionName(row->mission).c_str());
  char number[8];
  std::snprintf(number, sizeof number, "%1d", row->package);
  row->SetText(2, Column(*tree, 2), 0, number);
  // The empty text fixes the column's position; SetStatus then replaces only the words.
  row->SetText(3, Column(*tree, 3), 0, "");
  SetStatus(*row, flight);
  // Steps of 51 divide 0-255 into letters: 0-50 give A, 55 gives B, and 255 alone gives F.
  const char letter[2] = {static_cast<char>('A' + row->priority / 51), '\0'};
  row->SetText(4, Column(*tree, 4), 0, letter);
  row->SetCallback(&FlightRowCB);
  const WayPointClass* first = flight->GetFirstUnitWP();
  row->SetUserNumber(0, flight->GetOwner());
  // Kept so that UpdateFlightRowView can notice a changed departure; the time is narrowed to 32
  // bits here and must be narrowed the same way there.
  row->SetUserNumber(1, first != nullptr ? static_cast<int32_t>(first->GetWPDepartureTime()) : 0);
  row->SetUserNumber(2, 1000 - row->priority);
  row->SetUserNumber(3, row->mission);
  // The row is added hidden rather than left out, so a later update can show it without building
  // it again.
  if (!Qualifies(*flight)) row->SetFlagBitOn(C_BIT_INVISIBLE);
  tree->SetDeleteCallback(&FlightItemDeletedCB);
  C_TreeList::Item* item = tree->CreateItem(flight->GetCampID(), C_TYPE_ITEM, row);
  // Until the tree accepts the item both objects belong to this function. On failure the row is
  // freed separately from its item, and deleting a null item is harmless.
  if (item == nullptr || tree->AddItem(tree->GetRoot(), item) == 0) {
    delete item;
    row->Cleanup();
    delete row;
    return nullptr;
  }
  return item;
}

void UpdateFlightListTime(FlightClass* flight, FlightRow* row) {
  if (flight == nullptr || row == nullptr) return;
  bool has = false;
  const CampaignTime arrival = FirstArrival(*flight, &has);
  row->SetText(0, has ? GetTimeString(arrival, false).c_str() : "Unknown");
  // The sort key follows the text. A flight without waypoints shows "Unknown" and sorts as time 0.
  row->takeoff = arrival;
}

void UpdateFlightListItem(FlightClass* flight, FlightRow* row) {
  if (flight == nullptr || row == nullptr) return;
  row->Refresh();
  SetStatus(*row, flight);
  // Statuses above kStatusToMissionTarget are egress, nothing ahead and landing: too late to join.
  // The player's mark (bit 2) is dropped from the row while the selection mark (bit 1) stays, and
  // the session gives up its squadron and seat.
  if (flight->Id() == gGameSelectedFlightID && row->status > kStatusToMissionTarget) {
    row->SetState(static_cast<int16_t>(row->GetState() & 1));
    if (VortanSessionEntity* session = LocalSession(); session != nullptr) {
      session->SetPlayerSquadron(nullptr);
      // 255 means no seat; the flight panel counts only lower slots as seated.
      session->SetPilotSlot(255);
    }
    gGameSelectedFlightID = vuNullId;
  }
  row->Refresh();
  // The panel shows this flight's details, so it is refilled in whichever of the two windows
  // exists.
  if (flight->Id() == gCurrentFlightID) {
    RefreshFlightList(kCampaignWindow);
    RefreshFlightList(kTacticalGameWindow);
  }
  if (gMapMgr != nullptr) gMapMgr->RefreshTeamWaypoints(flight->Id());
}

void UpdateFlightRowView(C_UnitViewEntry& entry, FlightClass& flight) {
  FlightRow* row = RowOf(entry.flightItem);
  if (row == nullptr) return;
  if (flight.IsDead()) {
    row->SetFlagBitOn(C_BIT_INVISIBLE);
    return;
  }
  const WayPointClass* current = flight.GetCurrentUnitWP();
  const CampaignTime departure = current != nullptr ? current->GetWPDepartureTime() : 0;
  // The stored departure is compared with that of the current waypoint, so passing to the next
  // waypoint is noticed as well as a changed plan.
  if (row->GetUserNumber(1) != static_cast<int32_t>(departure)) {
    UpdateFlightListTime(&flight, row);
    row->SetUserNumber(1, static_cast<int32_t>(departure));
    // Sorting is only requested here, leaving the order of the tree untouched while the manager is
    // working through its entries.
    entry.Manager()->SetRefreshFlags(C_UnitViewManager::kFlightListResort);
  }
  // The full update refreshes the panel and the map's waypoints, so it runs only when the status
  // has really changed.
  if (row->status != GetFlightStatus(&flight)) UpdateFlightListItem(&flight, row);
  if (Qualifies(flight)) {
    row->SetFlagBitOff(C_BIT_INVISIBLE);
    const VortanSessionEntity* session = LocalSession();
    // Shown first, then hidden again when the player has chosen another squadron; with no squadron
    // chosen the row stays visible.
    if (session != nullptr && session->PlayerSquadronId() != vuNullId &&
        flight.GetSquadronId() != session->PlayerSquadronId()) {
      row->SetFlagBitOn(C_BIT_INVISIBLE);
    }
  }
}

int CompareFlightTime(C_TreeList::Item* chain, C_TreeList::Item* added) {
  // A constant key makes every pair tie, which leaves the decision to the take-off time.
  return Before(chain, added, [](const FlightRow&) { return 0; });
}
int CompareFlightPriority(C_TreeList::Item* chain, C_TreeList::Item* added) {
  return Before(chain, added, [](const FlightRow& row) { return row.priority; });
}
int CompareFlightMission(C_TreeList::Item* chain, C_TreeList::Item* added) {
  return Before(chain, added, [](const FlightRow& row) {
    const O_Output* output = row.GetOutput(1);
    // Compares the name on display, not the mission number, so Alert rows sort together with
    // Intercept, and case makes no difference.
    return Lower(output != nullptr ? output->GetText() : nullptr);
  });
}
int CompareFlightPackage(C_TreeList::Item* chain, C_TreeList::Item* added) {
  return Before(chain, added, [](const FlightRow& row) { return row.package; });
}
int CompareFlightStatus(C_TreeList::Item* chain, C_TreeList::Item* added) {
  return Before(chain, added, [](const FlightRow& row) { return row.status; });
}

C_TreeList::CompareFunction FlightComparator(int32_t button) {
  switch (button) {
    case kSortByPriority: return &CompareFlightPriority;
    case kSortByMission: return &CompareFlightMission;
    case kSortByPackage: return &CompareFlightPackage;
    case kSortByStatus: return &CompareFlightStatus;
    // Covers kSortByTime and any unknown button.
    default: return &CompareFlightTime;
  }
}

void FlightListSortCB(int32_t id, int16_t event, C_Base* control) {
  if (event != C_TYPE_LMOUSEUP || control == nullptr || control->GetParent() == nullptr) return;
  auto* tree = dynamic_cast<C_TreeList*>(control->GetParent()->FindControl(kFlightListControl));
  if (tree == nullptr) return;
  tree->SetSortType(3);
  // The comparator must be in place before the branch is reordered. It stays set afterwards, so
  // rows added later follow the same order.
  tree->SetSortCallback(FlightComparator(id));
  tree->ReorderBranch(tree->GetRoot());
  tree->RecalcSize();
  tree->Refresh();
}

void AddFlightListViewHooks(UnitViewHooks& hooks) {
  // Only these two entries are written; hooks filled by others are kept.
  hooks.makeFlightRow = &MakeFlightListItem;
  hooks.updateFlightRow = &UpdateFlightRowView;
}

/*
 * Shows the campaign's living flights and their pilots as rows of the roster trees, and turns
 * clicks on buttons, tabs, rows and pop-up items into requests. Control starts in a callback,
 * which finds the flight through the selection or the opened menu and calls a function of
 * gSenders; the callbacks add no rows themselves. RebuildRosterTrees reads the flights back from
 * AllAirList, adds or refreshes their rows, stamps them with a pass number and prunes the rest.
 * The selection is shared state kept as an id and a slot, so a rebuild can highlight it again and
 * a flight that is gone is found as null.
 */
#include "ui/screens/comms/DogfightRoster.h"

#include <cstdio>
#include <iterator>
#include <string>

#include "campaign/entities/CampaignLists.h"
#include "campaign/modes/Dogfight.h"
#include "campaign/units/air/Callsigns.h"
#include "campaign/units/air/Flight.h"
#include "ui/controls/C_ListBox.h"
#include "ui/controls/C_TreeList.h"
#include "ui/controls/RosterItems.h"
#include "ui/resources/C_ImageList.h"
#include "ui/resources/C_ResEntry.h"
#include "ui/resources/C_ResFile.h"
#include "ui/resources/ResRecord.h"
#include "ui/resources/ToolkitSymbols.h"
#include "ui/screens/comms/DogfightScreen.h"
#include "ui/screens/core/ScreenLoaders.h"
#include "ui/screens/core/WindowGroups.h"
#include "ui/screens/data/PlaneTable.h"
#include "ui/screens/logbook/LogbookScreen.h"
#include "ui/screens/shared/MessageWindows.h"
#include "ui/text/C_StringTable.h"
#include "ui/toolkit/C_Handler.h"
#include "ui/toolkit/C_PopupManager.h"
#include "ui/toolkit/C_PopupMenu.h"
#include "ui/toolkit/C_Window.h"
#include "vortlib/classtable/ClassTable.h"
#include "vortlib/entities/GameThreads.h"
#include "vortlib/entities/LocalSession.h"
#include "vortlib/entities/VortanEntity.h"
#include "vortlib/entities/VortanSessionEntity.h"
#include "vortlib/messages/game/SlotMessages.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuGroupEntity.h"
#include "vu/core/VuIterator.h"
#include "vu/core/VuLinkedList.h"

namespace {

constexpr int16_t kRelease = C_TYPE_LMOUSEUP;
constexpr int32_t kRosterWindow = 20400, kAddWindow = 21920;
// Indexed by team number through TeamTreeOf, which sends teams outside 1 to 4 to the last entry.
constexpr int32_t kTeamTree[5] = {21800, 21800, 21801, 21802, 21803};  // by team; others 21803
constexpr int32_t kAllTree = 21804;
// The order the trees are walked in for clearing and pruning.
constexpr int32_t kTreeOrder[] = {21804, 21800, 21801, 21803, 21802};
constexpr int32_t kRemoveAll = 21888, kRemoveTeam[4] = {21884, 21885, 21886, 21887};
constexpr int32_t kTeamButtons[] = {21231, 21232, 21233, 21234, 21235, 21236, 21237, 21238};
constexpr int32_t kFreeForAllTab = 21913, kTeamTabs[4] = {21914, 21915, 21916, 21917};
constexpr int32_t kPlaneList = 21919, kSkillList = 21918, kDefaultPlane = 21148;
constexpr int32_t kFlightMenu = 21259, kComputerMenu = 21260, kPlayerMenu = 21261;
constexpr int32_t kPlaneOnlyMenu = 21251, kAreaMenu = 21242, kPlaneSubMenu = 21093;
constexpr int32_t kDeleteItem = 21855, kTakeSlotItem = 21195, kCloseItem = 21241;
constexpr int32_t kAddPilotItems = 21096, kSkillItems = 21196, kAreaTeamItems = 21235;
constexpr int32_t kRefusedTitle = 242, kNotFlyableText = 622, kNotFlyableChangeText = 623;
// Indexed by skill 0 to 4, with the text IDs running downwards: skill 0 shows text 161 and skill 4
// shows 157. Callers check the range before indexing.
constexpr int32_t kSkillTexts[5] = {161, 160, 159, 158, 157};
// Marks an empty value both in a flight's pilot slots and in its player slots; SlotInUse needs
// both to hold it before it calls a slot free.
constexpr uint8_t kNoPilot = 255;
constexpr int kSlots = FlightClass::kAircraft;

// Team icon resources (two states) by team; teams above 4 take team 0's.
struct IconPair {
  int32_t first, second;
};
constexpr IconPair kTeamIcons[5] = {
    {565121100, 565121101}, {565121084, 565121085}, {565121004, 565121005}, {565121100, 565121101}, {565121068, 565121069}};

const RosterRequestSenders kSlotSenders = {RequestAircraftSlot, ReleaseAircraftSlot, RequestFlightDelete,
                                           RequestTeamChange,   RequestTypeChange,   RequestSkillChange};
// Points to the table in use and is never null, since SetRosterRequestSenders puts the default
// back for null. Callers therefore use it without a check.
const RosterRequestSenders* gSenders = &kSlotSenders;

// Kept as an id, not a pointer, because the flight can leave the database between two clicks. Each
// use goes through FindFlight and must expect null.
VU_ID gSelectedFlight;
// -1 means that no pilot is selected, also while a flight is. A slot counts only together with
// gSelectedFlight.
int gSelectedSlot = -1;
int32_t gCurrentTab = kFreeForAllTab;
// Raised before it is handed out, so the first pass is 1. Rows store it as a signed number and the
// comparison casts it the same way, so large values still match.
uint32_t gPass = 0;

// ---- Look-ups ----

C_Window* Window(int32_t id) { return gMainHandler != nullptr ? gMainHandler->FindWindow(id) : nullptr; }
// Gives null for a missing handler, window or control alike, so callers need a single check.
C_Base* Control(int32_t window, int32_t id) {
  C_Window* w = Window(window);
  return w != nullptr ? w->FindControl(id) : nullptr;
}
C_TreeList* Tree(int32_t id) { return dynamic_cast<C_TreeList*>(Control(kRosterWindow, id)); }

bool FreeForAll() { return TheDogfight.Settings().gameType == DogfightGameType::furball; }

// Gives null for the null id, for an id no longer in the database and for an entity that is not a
// flight.
FlightClass* FindFlight(VU_ID id) {
  if (id == vuNullId || vuDatabase == nullptr) return nullptr;
  return dynamic_cast<FlightClass*>(vuDatabase->Find(id));
}

int TeamOf(FlightClass* flight) { return EntityTeam(flight); }
int32_t TeamTreeOf(int team) { return team >= 1 && team <= 4 ? kTeamTree[team] : kTeamTree[4]; }
bool HasPlayer(const FlightClass* flight) { return flight->IsEntityFlagSet(LocalFlag::flownByPlayer); }

// The player pool is also a game entity, so having a game is not enough: a session waiting in the
// pool counts as being in none.
bool InAGame() {
  VuGameEntity* game = vuLocalSessionEntity != nullptr ? vuLocalSessionEntity->Game() : nullptr;
  return game != nullptr && game != vuPlayerpoolGroup;
}

const PlaneEntry* PlaneRow(int32_t planeId) {
  const PlaneEntry* table = PlaneTable();
  return table != nullptr ? &table[FindPlaneIndex(planeId)] : nullptr;
}

const PlaneEntry* PlaneOf(FlightClass* flight) { return PlaneRow(FindPlaneIdForUnit(flight)); }

bool PlayerMayFly(const PlaneEntry* row) { return row != nullptr && row->Allowed(); }

// The flight class of a plane's row (domain 2, class 6, type 1).
int FlightClassOf(int32_t planeId) {
  // The table has to be loaded before PlaneRow reads it.
  LoadTEPlanes();
  const PlaneEntry* row = PlaneRow(planeId);
  if (row == nullptr) return -1;
  return FindClassIndex(2, 6, 1, row->UnitSubType, row->Specific, 255, 255, 255);
}

// Entity types lie 100 above class table indexes: class 40 becomes type 140.
uint16_t TypeIdOf(int flightClass) { return static_cast<uint16_t>(flightClass + 100); }

// Never gives null, so the result can go straight into a %s format or a SetText call.
const char* String(int32_t id) {
  const char* text = gStringTable != nullptr ? gStringTable->GetString(id) : nullptr;
  return text != nullptr ? text : "";
}

void Refused(int32_t text) { UIMessageWindowById(kRefusedTitle, text, nullptr, CloseWindowGroupCB); }

// ---- Rows ----

int32_t FlightItemId(FlightClass* flight) {
  // The mask keeps a negative team from spreading over the other fields. Team 2, callsign 5,
  // number 3 gives 0x02050300; the low byte stays 0 for the pilots, so slot 0 becomes 0x02050301.
  // A flight that changes team gets a new ID, so its old row is no longer confirmed and the next
  // prune removes it.
  const auto team = static_cast<uint32_t>(TeamOf(flight) & 0xFF);
  return static_cast<int32_t>(team << 24 | static_cast<uint32_t>(flight->GetCallsignId()) << 16 |
                              static_cast<uint32_t>(flight->GetCallsignNumber()) << 8);
}

// The size is worked out for hidden trees too, so that they are right when shown, but only a
// visible tree repaints its window.
void LayOut(C_TreeList* tree) {
  tree->RecalcSize();
  if (C_Window* window = tree->GetParent(); window != nullptr && (tree->GetFlags() & C_BIT_INVISIBLE) == 0) {
    window->RefreshClient(tree->GetClient());
  }
}

// The plane's icon inside the resource, when that entry is an image.
C_ResEntry* IconImage(int32_t resource, int32_t icon) {
  C_ResFile* file = gImageList != nullptr ? gImageList->GetImageRes(resource) : nullptr;
  C_ResEntry* entry = file != nullptr ? file->Find(icon) : nullptr;
  return entry != nullptr && entry->GetKind() == ResKind::kImage ? entry : nullptr;
}

// Fills a new row or one just emptied by Cleanup; AddRosterFlightItem uses it for both, so the two
// cannot come to differ.
void FillFlightItem(C_RosterFlightItem& item, C_TreeList& tree, FlightClass* flight) {
  item.Setup(-2, 0);
  const int team = TeamOf(flight);
  const IconPair pair = kTeamIcons[team >= 0 && team <= 4 ? team : 0];
  const PlaneEntry* plane = PlaneOf(flight);
  C_ResEntry* first = plane != nullptr ? IconImage(pair.first, plane->UnitIcon) : nullptr;
  C_ResEntry* second = plane != nullptr ? IconImage(pair.second, plane->UnitIcon) : nullptr;
  if (first != nullptr) {
    // Centres the image on the point (18, 15) of the row: an image of 24 by 20 is placed at (6,
    // 5).
    item.SetIcon(18 - first->GetW() / 2, 15 - first->GetH() / 2, first, second);
  } else {
    item.SetIcon(0, 0, nullptr, nullptr);
  }
  item.SetText1(34, 2, GetFlightCallsignText(flight->GetCallsignId(), flight->GetCallsignNumber()).c_str());
  char line[64];
  // The count must come first in the line, because WritePilotCount later overwrites the first
  // character. Until the flight has pilot rows, the number shown is that of its vehicles.
  std::snprintf(line, sizeof line, "%1ld %s", static_cast<long>(flight->CountVehicles()),
                plane != nullptr ? String(plane->text) : "");
  item.SetText2(34, 16, line);
  item.SetVUID(flight->Id());
  item.SetFont(tree.GetFont());
  item.SetParent(tree.GetParent());
  item.SetMenu(kFlightMenu);
}

int CountChildren(const C_TreeList::Item* item) {
  int count = 0;
  for (const C_TreeList::Item* child = item->child; child != nullptr; child = child->next) ++count;
  return count;
}

// The first character of the flight row's second text becomes the count of its pilot rows.
void WritePilotCount(C_TreeList::Item* item) {
  auto* row = dynamic_cast<C_RosterFlightItem*>(item->control);
  char* text = row != nullptr ? row->GetText2Buffer() : nullptr;
  // Only one character is replaced, so the count is cut to its last digit to keep the plane's name
  // in place. An empty text is left alone, as it has no character to replace.
  if (text != nullptr && text[0] != '\0') text[0] = static_cast<char>('0' + CountChildren(item) % 10);
}

// Finds the flight's row by ID and refreshes it, or adds a new one under the root. Gives null when
// the tree does not take the new row; Stamp accepts that.
C_TreeList::Item* AddRosterFlightItem(C_TreeList* tree, FlightClass* flight) {
  const int32_t id = FlightItemId(flight);
  if (C_TreeList::Item* item = tree->Find(id); item != nullptr) {
    if (auto* row = dynamic_cast<C_RosterFlightItem*>(item->control)) {
      // The type may have changed by a type request: its class data with it.
      flight->TakeUnitType(flight->Type());
      // The row is emptied and filled again, so its highlight is saved first and put back
      // afterwards.
      const int16_t state = row->GetState();
      row->Cleanup();
      FillFlightItem(*row, *tree, flight);
      row->SetState(state);
      // FillFlightItem has just written the vehicle count again, so the pilot count has to be
      // restored.
      if (item->child != nullptr) WritePilotCount(item);
    }
    return item;
  }
  auto* row = new C_RosterFlightItem;
  FillFlightItem(*row, *tree, flight);
  C_TreeList::Item* item = tree->CreateItem(id, C_TYPE_MENU, row);
  // Open, so that its pilots show.
  C_TreeList::SetItemState(item, 1);
  if (item == nullptr || tree->AddItem(tree->GetRoot(), item) == 0) {
    // The tree did not take the item, so the item and its control are both still ours to free.
    // Cleanup has to run before the row itself is deleted.
    delete item;
    row->Cleanup();
    delete row;
    return nullptr;
  }
  LayOut(tree);
  return item;
}


// The session of the local session's game that flies the slot with that pilot slot.
VortanSessionEntity* PlayerOfSlot(FlightClass* flight, int slot, uint8_t pilotSlot) {
  VuGameEntity* game = vuLocalSessionEntity != nullptr ? vuLocalSessionEntity->Game() : nullptr;
  if (game == nullptr) return nullptr;
  for (VuSessionEntity* member : game->Members()) {
    auto* session = dynamic_cast<VortanSessionEntity*>(member);
    if (session != nullptr && session->PlayerFlight() == flight && session->AircraftSlot() == slot &&
        session->PilotSlot() == pilotSlot) {
      return session;
    }
  }
  return nullptr;
}

// Makes a player's row when a session is given, otherwise a computer pilot's row named after the
// skill. The caller owns the row until a tree takes it.
C_PilotItem* MakeRosterPilotItem(C_TreeList& tree, FlightClass* flight, VortanSessionEntity* session, int slot,
                                 int skill) {
  auto* row = new C_PilotItem;
  row->Setup(-2, 0);
  row->SetVUID(flight->Id());
  if (session != nullptr) {
    char rating[24];
    // A rating of 3.5 becomes "(3.50)" before the decimal point is replaced.
    std::snprintf(rating, sizeof rating, "(%4.2f)", static_cast<double>(session->Rating()));
    ReplaceDecimalPoint(rating);
    row->SetText(0, 0, (std::string(session->PlayerName()) + " " + rating).c_str());
    // A player has no skill level; -1 lies outside the range 0 to 4 of the computer pilots.
    row->SetSkill(-1);
    row->SetPlayer(true);
    row->SetMenu(kPlayerMenu);
  } else {
    row->SetText(0, 0, skill >= 0 && skill <= 4 ? String(kSkillTexts[skill]) : "");
    row->SetSkill(static_cast<int16_t>(skill));
    row->SetMenu(kComputerMenu);
  }
  row->SetSlot(static_cast<int16_t>(slot));
  row->SetFont(tree.GetFont());
  row->SetParent(tree.GetParent());
  return row;
}

// Adds or refreshes the row of one slot. The flight's own row must already be in the tree, which
// is why a rebuild adds the flight before its slots; without that parent the result is null.
C_TreeList::Item* AddRosterPilotItem(C_TreeList* tree, FlightClass* flight, int slot) {
  const int32_t flightId = FlightItemId(flight);
  // The + 1 keeps slot 0 from getting the flight row's own ID.
  const int32_t id = flightId + slot + 1;
  const int skill = flight->GetPilot(slot);
  if (C_TreeList::Item* item = tree->Find(id); item != nullptr && item->control != nullptr) {
    auto* row = dynamic_cast<C_PilotItem*>(item->control);
    // Nothing to rewrite when the row shows a player or already has this skill. The row is still
    // returned, so that the caller can stamp it and it survives the prune.
    if (row == nullptr || row->IsPlayer() || row->GetSkill() == skill) return item;
    if (skill >= 0 && skill <= 4) {
      row->SetText(0, 0, String(kSkillTexts[skill]));
      row->SetSkill(static_cast<int16_t>(skill));
      row->SetParent(tree->GetParent());
    }
    return item;
  }
  C_TreeList::Item* parent = tree->Find(flightId & ~0xFF);
  if (parent == nullptr) return nullptr;
  const uint8_t player = flight->GetSlotPlayer(slot);
  VortanSessionEntity* session = nullptr;
  if (player != kNoPilot) {
    session = PlayerOfSlot(flight, slot, player);
    // The slot names a player whose session is not found in the game, so there is no name to show.
    // No row is made on this pass; a later rebuild tries again.
    if (session == nullptr) return nullptr;
  }
  C_PilotItem* row = MakeRosterPilotItem(*tree, flight, session, slot, skill);
  C_TreeList::Item* item = tree->CreateItem(id, C_TYPE_ITEM, row);
  if (item == nullptr || tree->AddChildItem(parent, item) == 0) {
    delete item;
    row->Cleanup();
    delete row;
    return nullptr;
  }
  // The parent's count is written after the child is linked, because it counts the children in the
  // tree.
  WritePilotCount(parent);
  LayOut(tree);
  return item;
}

bool SlotInUse(FlightClass* flight, int slot) {
  return !(flight->GetPilot(slot) == kNoPilot && flight->GetSlotPlayer(slot) == kNoPilot);
}

// Confirms a row for this pass. It sets the highlight but does not clear it, so the caller has to
// clear old highlights first, as RebuildRosterTrees does.
void Stamp(C_TreeList::Item* item, uint32_t pass, bool selected) {
  if (item == nullptr || item->control == nullptr) return;
  item->control->SetUserNumber(0, static_cast<int32_t>(pass));
  if (selected) item->control->SetState(1);
}

void DeleteStaleRosterItems(C_TreeList* tree, C_TreeList::Item* item, uint32_t pass) {
  while (item != nullptr) {
    // The next item is read first, because the current one may be deleted below.
    C_TreeList::Item* next = item->next;
    if (item->control == nullptr || item->control->GetUserNumber(0) != static_cast<int32_t>(pass)) {
      tree->DeleteItem(item);
    } else {
      // Only a confirmed row has its children checked one by one; an unconfirmed one is deleted as
      // it stands.
      DeleteStaleRosterItems(tree, item->child, pass);
    }
    item = next;
  }
}

// ---- Selection ----

template <class Row>
Row* RowOf(C_TreeList::Item* item) {
  // Gives null for a missing item and for a row of another kind, so callbacks use it to tell
  // flight rows from pilot rows.
  return item != nullptr ? dynamic_cast<Row*>(item->control) : nullptr;
}

// A toggle: clicking the flight already selected clears the selection. The slot is reset in both
// cases, since a click on a flight row picks no pilot.
void SelectFlightItem(C_RosterFlightItem& row) {
  if (row.GetVUID() == gSelectedFlight) {
    gSelectedFlight = vuNullId;
    row.SetState(0);
  } else {
    gSelectedFlight = row.GetVUID();
    row.SetState(1);
  }
  gSelectedSlot = -1;
}

void SelectPilotItem(C_PilotItem& row) {
  if (row.GetVUID() == gSelectedFlight) {
    gSelectedFlight = vuNullId;
    gSelectedSlot = -1;
    row.SetState(0);
  } else {
    gSelectedFlight = row.GetVUID();
    gSelectedSlot = row.GetSlot();
    row.SetState(1);
  }
}

void RemoveSelectedPilot() {
  // The caller has checked that the flight and the slot are valid. Clearing the slot afterwards
  // disables the remove buttons, so a second click sends nothing, while the flight stays selected.
  gSenders->releaseSlot(FindFlight(gSelectedFlight), gSelectedSlot);
  gSelectedSlot = -1;
  UpdateRemovePilotButtons();
}

// ---- Pop-up menus ----

void CloseMenu() {
  // The item callbacks call this last, after reading from the pop-up manager what the menu was
  // opened on.
  if (gPopupMgr != nullptr) gPopupMgr->CloseMenu();
}

bool OpenedOnControl() { return gPopupMgr != nullptr && gPopupMgr->GetReason() == C_PopupManager::kForControl; }
bool OpenedOnArea() { return gPopupMgr != nullptr && gPopupMgr->GetReason() == C_PopupManager::kForWindow; }

// The tree row the open menu was opened on.
C_TreeList::Item* MenuItem() {
  auto* tree = gPopupMgr != nullptr ? dynamic_cast<C_TreeList*>(gPopupMgr->GetControl()) : nullptr;
  return tree != nullptr ? tree->GetLastItem() : nullptr;
}

// The flight of the row the menu was opened on (a pilot row gives its flight's).
FlightClass* MenuFlight() {
  C_TreeList::Item* item = MenuItem();
  if (auto* row = RowOf<C_RosterFlightItem>(item)) return FindFlight(row->GetVUID());
  if (auto* row = RowOf<C_PilotItem>(item)) return FindFlight(row->GetVUID());
  return nullptr;
}

// The first checked item of the run of n items from first in the menu: its offset, or -1.
int CheckedOf(C_PopupMenu* menu, int32_t first, int n) {
  // With first 21096 and only item 21098 checked, the result is 2. Callers choose their own
  // default for -1.
  if (menu == nullptr) return -1;
  for (int i = 0; i < n; ++i) {
    if (menu->GetItemState(first + i) != 0) return i;
  }
  return -1;
}

void SetItemEnabled(C_PopupMenu* menu, int32_t item, bool on) {
  if (on) {
    menu->SetItemFlagBitOn(item, C_BIT_ENABLED);
  } else {
    menu->SetItemFlagBitOff(item, C_BIT_ENABLED);
  }
}

}  // namespace

// ---- Trees ----

uint32_t NewRosterPass() { return ++gPass; }

void ClearRosterSelections() {
  for (const int32_t id : kTreeOrder) {
    if (C_TreeList* tree = Tree(id)) tree->SetAllControlStates(0, tree->GetRoot());
  }
}

void RebuildRosterTrees() {
  if (gMainHandler == nullptr || Window(kRosterWindow) == nullptr) return;
  // Highlights are cleared in each tree first, because Stamp only sets them; otherwise a row
  // selected earlier would stay lit.
  ClearRosterSelections();
  const uint32_t pass = NewRosterPass();
  LoadTEPlanes();
  C_TreeList* all = Tree(kAllTree);
  const bool freeForAll = FreeForAll();
  // Held from the walk through the list to the end of the function, so pruning and the button
  // updates run under it as well.
  const NamedLockGuard hold(campCritical);
  VuListIterator walk(AllAirList);
  // GetFirst is not called when there is no list. The loop then does nothing and the prune removes
  // the rows left from earlier passes.
  for (VuEntity* entity = AllAirList != nullptr ? walk.GetFirst() : nullptr; entity != nullptr; entity = walk.GetNext()) {
    auto* flight = dynamic_cast<FlightClass*>(entity);
    // Dead flights get no stamp, so rows they had before are pruned below.
    if (flight == nullptr || flight->IsDead()) continue;
    C_TreeList* team = Tree(TeamTreeOf(TeamOf(flight)));
    const bool selectedFlight = flight->Id() == gSelectedFlight;
    // Every flight goes into both its team's tree and the tree of all flights, but the highlight
    // is set only in the one that the game type uses.
    C_TreeList* shows = freeForAll ? all : team;
    for (C_TreeList* tree : {all, team}) {
      if (tree != nullptr) Stamp(AddRosterFlightItem(tree, flight), pass, selectedFlight && tree == shows);
    }
    for (int slot = 0; slot < kSlots; ++slot) {
      // An unused slot is not stamped, so the row of a pilot who has left is removed by the prune.
      if (!SlotInUse(flight, slot)) continue;
      const bool selected = selectedFlight && slot == gSelectedSlot;
      for (C_TreeList* tree : {all, team}) {
        if (tree != nullptr) Stamp(AddRosterPilotItem(tree, flight, slot), pass, selected && tree == shows);
      }
    }
  }
  // Has to follow the whole walk: a row not yet reached still carries an older pass number and
  // would be deleted.
  PruneRosterTrees(pass);
  UpdateRemovePilotButtons();
  UpdateCommitButtons();
}

void PruneRosterTrees(uint32_t pass) {
  for (const int32_t id : kTreeOrder) {
    C_TreeList* tree = Tree(id);
    if (tree == nullptr) continue;
    DeleteStaleRosterItems(tree, tree->GetRoot(), pass);
    LayOut(tree);
  }
}

// Removes the rows but keeps the selection, so a later rebuild can highlight the same flight
// again.
void ClearRosterTrees() {
  for (const int32_t id : {21800, 21801, 21803, 21802, 21804}) {
    C_TreeList* tree = Tree(id);
    if (tree == nullptr) continue;
    tree->DeleteBranch(tree->GetRoot());
    LayOut(tree);
  }
}

void RosterTreeCB(int32_t, int16_t event, C_Base* control) {
  auto* tree = dynamic_cast<C_TreeList*>(control);
  if (event != kRelease || tree == nullptr) return;
  C_TreeList::Item* item = tree->GetLastItem();
  // Cleared in each tree, not just the clicked one, because the selection is shared by them. The
  // clicked item is read beforehand and highlighted again below.
  ClearRosterSelections();
  if (auto* flight = RowOf<C_RosterFlightItem>(item)) {
    SelectFlightItem(*flight);
  } else if (auto* pilot = RowOf<C_PilotItem>(item)) {
    // A pilot's flight is lit together with the pilot.
    if (item->parent != nullptr && item->parent->control != nullptr) item->parent->control->SetState(1);
    SelectPilotItem(*pilot);
  }
  UpdateRemovePilotButtons();
}

// The pass number and the request senders are left as they are; only what the user picked is
// reset.
void FreeRosterData() {
  gSelectedFlight = vuNullId;
  gSelectedSlot = -1;
  gCurrentTab = kFreeForAllTab;
}

// The id may belong to a flight that no longer exists, so look it up before use.
VU_ID RosterSelectedFlight() { return gSelectedFlight; }
int RosterSelectedSlot() { return gSelectedSlot; }
int32_t RosterCurrentTab() { return gCurrentTab; }

// Stores the pointer without copying the table, so the caller's table must stay alive until
// another one is set.
void SetRosterRequestSenders(const RosterRequestSenders* senders) { gSenders = senders != nullptr ? senders : &kSlotSenders; }

// ---- Remove buttons ----

void UpdateRemovePilotButtons() {
  C_Window* window = Window(kRosterWindow);
  if (window == nullptr) return;
  for (const int32_t id : {kRemoveAll, kRemoveTeam[0], kRemoveTeam[1], kRemoveTeam[2], kRemoveTeam[3]}) {
    if (C_Base* button = window->FindControl(id)) {
      button->SetFlagBitOff(C_BIT_ENABLED);
      button->Refresh();
    }
  }
  FlightClass* flight = FindFlight(gSelectedFlight);
  // A slot flown by a player cannot be cleared from here, so its button stays disabled.
  if (flight == nullptr || gSelectedSlot < 0 || flight->GetSlotPlayer(gSelectedSlot) != kNoPilot) return;
  int32_t id = kRemoveAll;
  if (!FreeForAll()) {
    const int team = TeamOf(flight);
    if (team < 1 || team > 4) return;
    // In a team game, a selected pilot of team 3 enables button 21886; in a free-for-all it would
    // be 21888.
    id = kRemoveTeam[team - 1];
  }
  if (C_Base* button = window->FindControl(id)) {
    button->SetFlagBitOn(C_BIT_ENABLED);
    button->Refresh();
  }
}

void RemovePilotButtonCB(int32_t id, int16_t event, C_Base*) {
  if (event != kRelease) return;
  FlightClass* flight = FindFlight(gSelectedFlight);
  // Checked again here, because the flight may have gone or the settings may have been locked
  // since the button was enabled.
  if (flight == nullptr || gSelectedSlot < 0 || DogfightRefusedWhileLocked()) return;
  if (id == kRemoveAll) {
    RemoveSelectedPilot();
    return;
  }
  for (int team = 1; team <= 4; ++team) {
    // A team's button acts only on a selected flight of that same team.
    if (id == kRemoveTeam[team - 1] && TeamOf(flight) == team) RemoveSelectedPilot();
  }
}

// ---- Team buttons ----

int TeamOfTeamButton(int32_t id) {
  // Three runs of four IDs map to teams 1 to 4. DogfightTeamButtonCB tells the first two apart by
  // ID, while TeamTabCB handles the free-for-all tab, 21881, by itself because it gives 0 here.
  switch (id) {
    case 21231: case 21235: case 21875: return 1;
    case 21232: case 21236: case 21876: return 2;
    case 21233: case 21237: case 21877: return 3;
    case 21234: case 21238: case 21878: return 4;
    default: return 0;
  }
}

void DogfightTeamButtonCB(int32_t id, int16_t event, C_Base*) {
  if (event != kRelease || !InAGame()) return;
  LoadTEPlanes();
  FlightClass* flight = FindFlight(gSelectedFlight);
  const int team = TeamOfTeamButton(id);
  const uint16_t defaultType = TypeIdOf(FlightClassOf(kDefaultPlane));
  // A flight with a player on board is refused when its plane is not one that players may fly.
  if (flight != nullptr && HasPlayer(flight) && !PlayerMayFly(PlaneOf(flight))) {
    Refused(kNotFlyableText);
    return;
  }
  // With a flight selected, these buttons move it: 21236 asks for team 2. Without one, they fall
  // through and ask for a slot in that team, as the other buttons do.
  if (id >= 21235 && id <= 21238 && flight != nullptr) {
    gSenders->changeTeam(flight, team);
    return;
  }
  VuEntity* named = nullptr;
  uint16_t type = defaultType;
  if (id >= 21231 && id <= 21234 && flight != nullptr && TeamOf(flight) == team) {
    named = flight;
    type = static_cast<uint16_t>(flight->Type() - 100);
  }
  // The last argument, true, marks a request to take the slot; AddAircraftCB passes false, which
  // only adds a pilot.
  gSenders->requestSlot(named, team, 0, 0, type, true);
}

void ClearTeamButtons() {
  C_Window* window = Window(kRosterWindow);
  if (window == nullptr) return;
  for (const int32_t id : kTeamButtons) {
    C_Base* button = window->FindControl(id);
    if (button == nullptr || button->GetState() != 1) continue;
    button->SetState(0);
    button->Refresh();
  }
}

// ---- Tabs and the add-aircraft window ----

void TeamTabCB(int32_t id, int16_t event, C_Base* control) {
  // Stores the tab even when the add window is missing, since AddAircraftCB reads the team from it
  // later.
  if (event != kRelease || DogfightRefusedWhileLocked()) return;
  const int team = TeamOfTeamButton(id);
  if (team >= 1 && team <= 4) {
    gCurrentTab = kTeamTabs[team - 1];
  } else if (id == 21881) {
    gCurrentTab = kFreeForAllTab;
  } else {
    return;
  }
  if (C_Window* add = Window(kAddWindow)) {
    if (C_Base* tab = add->FindControl(gCurrentTab)) {
      // User numbers 1 to 4 of the tab name the clusters to hide and number 0 the one to show.
      // Hiding comes first, so the shown cluster wins if it is in both.
      for (int n = 1; n <= 4; ++n) add->HideCluster(tab->GetUserNumber(n));
      add->ShowCluster(tab->GetUserNumber(0));
    }
    if (C_Base* list = add->FindControl(kPlaneList)) {
      FlightClass* flight = FindFlight(gSelectedFlight);
      // Tab IDs follow the team number: team 2 gives 21913 + 2 = 21915. When the selected flight
      // belongs to this tab, the list is set to its plane and locked, because in a team game
      // AddAircraftCB names that flight in its request.
      if (flight != nullptr && kFreeForAllTab + TeamOf(flight) == gCurrentTab) {
        if (auto* planes = dynamic_cast<C_ListBox*>(list)) planes->SetValue(FindPlaneIdForUnit(flight));
        list->SetFlagBitOff(C_BIT_ENABLED);
      } else {
        list->SetFlagBitOn(C_BIT_ENABLED);
      }
      list->Refresh();
    }
  }
  if (control != nullptr && gMainHandler != nullptr) gMainHandler->ShowGroup(control->GetGroup());
}

void AddAircraftCB(int32_t, int16_t event, C_Base* control) {
  if (event != kRelease || !InAGame()) return;
  int team = 0;
  for (int n = 0; n < 4; ++n) {
    if (gCurrentTab == kTeamTabs[n]) team = n + 1;
  }
  if (gCurrentTab == kFreeForAllTab) {
    const auto* value = dynamic_cast<C_ListBox*>(Control(kAddWindow, kFreeForAllTab));
    // In the free-for-all tab, the control with the tab's own ID is also read as a list box whose
    // value is the team.
    team = value != nullptr ? value->GetValue() : 0;
  }
  const auto* planes = dynamic_cast<C_ListBox*>(Control(kAddWindow, kPlaneList));
  const int32_t plane = planes != nullptr ? planes->GetValue() : kDefaultPlane;
  const auto* skills = dynamic_cast<C_ListBox*>(Control(kAddWindow, kSkillList));
  // The list counts skills from 1 and the request from 0, so list value 3 sends skill 2.
  const int skill = skills != nullptr ? skills->GetValue() - 1 : 0;
  VuEntity* named = nullptr;
  // In a free-for-all no flight is named, even when one is selected.
  if (!FreeForAll()) {
    FlightClass* flight = FindFlight(gSelectedFlight);
    if (flight != nullptr && TeamOf(flight) == team) named = flight;
  }
  gSenders->requestSlot(named, team, 0, skill, TypeIdOf(FlightClassOf(plane)), false);
  if (control != nullptr && gMainHandler != nullptr) gMainHandler->HideGroup(control->GetGroup());
}

// ---- Pop-up menus ----

void HookupDogfightMenus() {
  if (gPopupMgr == nullptr) return;
  if (C_PopupMenu* menu = gPopupMgr->FindMenu(kPlaneOnlyMenu)) HookupPlaneMenuItems(menu, PlaneMenuCB);
  if (C_PopupMenu* menu = gPopupMgr->FindMenu(kAreaMenu)) {
    HookupPlaneMenuItems(menu, PlaneMenuCB);
    menu->SetItemCallback(kTakeSlotItem, TakeSlotMenuCB);
  }
  if (C_PopupMenu* menu = gPopupMgr->FindMenu(kFlightMenu)) {
    menu->SetOpenCallback(PrepareFlightMenu);
    HookupPlaneMenuItems(menu, PlaneMenuCB);
    menu->SetItemCallback(kDeleteItem, DeleteFlightMenuCB);
    for (int n = 0; n < 5; ++n) menu->SetItemCallback(kAddPilotItems + n, AddPilotMenuCB);
    menu->SetItemCallback(kTakeSlotItem, TakeSlotMenuCB);
  }
  for (const int32_t id : {kComputerMenu, kPlayerMenu}) {
    C_PopupMenu* menu = gPopupMgr->FindMenu(id);
    if (menu == nullptr) continue;
    menu->SetItemCallback(kDeleteItem, RemovePilotMenuCB);
    for (int n = 0; n < 5; ++n) menu->SetItemCallback(kAddPilotItems + n, AddPilotToParentMenuCB);
    menu->SetItemCallback(kTakeSlotItem, TakeSlotMenuCB);
    // Only computer pilots get the skill items, so PilotSkillMenuCB is not hooked up for a
    // player's row.
    if (id == kComputerMenu) {
      for (int n = 0; n < 5; ++n) menu->SetItemCallback(kSkillItems + n, PilotSkillMenuCB);
    }
    menu->SetItemCallback(kCloseItem, CloseMenuCB);
  }
}

// Runs each time the flight menu opens, since the same menu serves every flight row. A flight with
// a player cannot be deleted, and its plane can be changed only by a player who is in that flight.
void PrepareFlightMenu(C_PopupMenu* menu, C_Base*) {
  FlightClass* flight = MenuFlight();
  if (menu == nullptr || flight == nullptr) return;
  const bool player = HasPlayer(flight);
  VortanSessionEntity* local = LocalSession();
  const bool own = local != nullptr && local->PlayerFlight() == flight;
  SetItemEnabled(menu, kDeleteItem, !player);
  SetItemEnabled(menu, kPlaneSubMenu, !player || own);
}

void PlaneMenuCB(int32_t itemID, int16_t, C_PopupMenu* menu) {
  LoadTEPlanes();
  // The item's ID is itself the plane's ID, so no table of items is needed.
  const PlaneEntry* plane = PlaneRow(itemID);
  const uint16_t type = TypeIdOf(FlightClassOf(itemID));
  // Opened on a row, the menu changes that flight's plane; opened on an empty area, it asks for a
  // new flight of that plane.
  if (OpenedOnControl()) {
    if (FlightClass* flight = MenuFlight()) {
      if (HasPlayer(flight) && !PlayerMayFly(plane)) {
        Refused(kNotFlyableChangeText);
      } else {
        gSenders->changeType(flight, type);
      }
    }
  } else if (OpenedOnArea()) {
    // Here the skill items serve as check marks: 21099 checked gives skill 3, and none checked
    // gives 0.
    const int checkedSkill = CheckedOf(menu, kAddPilotItems, 5);
    const int skill = checkedSkill >= 0 ? checkedSkill : 0;
    int team = 1;
    // Client areas 0 to 3 stand for teams 1 to 4. Area 4 belongs to no single team, so the checked
    // team item decides: 21237 gives offset 2 and so team 3.
    switch (gPopupMgr->GetClient()) {
      case 1: team = 2; break;
      case 2: team = 3; break;
      case 3: team = 4; break;
      case 4: {
        const int checked = CheckedOf(menu, kAreaTeamItems, 4);
        team = checked >= 0 ? checked + 1 : 1;
        break;
      }
      default: break;
    }
    gSenders->requestSlot(nullptr, team, 0, skill, type, false);
  }
  CloseMenu();
}

void TakeSlotMenuCB(int32_t, int16_t, C_PopupMenu*) {
  LoadTEPlanes();
  if (OpenedOnControl()) {
    C_TreeList::Item* item = MenuItem();
    FlightClass* flight = MenuFlight();
    if (flight != nullptr && RowOf<C_RosterFlightItem>(item) != nullptr && !PlayerMayFly(PlaneOf(flight))) {
      Refused(kNotFlyableText);
    } else if (flight != nullptr) {
      // Type 0 is sent because the request already names an existing flight.
      gSenders->requestSlot(flight, TeamOf(flight), 0, 0, 0, true);
    }
  } else if (OpenedOnArea()) {
    int team = 0;
    switch (gPopupMgr->GetClient()) {
      case 0: case 4: team = 1; break;
      case 1: team = 2; break;
      case 2: team = 3; break;
      case 3: team = 4; break;
      default: break;
    }
    // An unknown area leaves the team at 0 and nothing is sent, whereas PlaneMenuCB falls back to
    // team 1.
    if (team != 0) gSenders->requestSlot(nullptr, team, 0, 0, TypeIdOf(FlightClassOf(kDefaultPlane)), true);
  }
  CloseMenu();
}

void DeleteFlightMenuCB(int32_t, int16_t, C_PopupMenu*) {
  // PrepareFlightMenu has already disabled the item for flights with players, but a player may
  // have joined while the menu was open.
  if (FlightClass* flight = MenuFlight(); flight != nullptr && !HasPlayer(flight)) gSenders->deleteFlight(flight);
  CloseMenu();
}

void RemovePilotMenuCB(int32_t, int16_t, C_PopupMenu*) {
  auto* row = RowOf<C_PilotItem>(MenuItem());
  if (FlightClass* flight = MenuFlight(); row != nullptr && flight != nullptr && !row->IsPlayer()) {
    gSenders->releaseSlot(flight, row->GetSlot());
    // Cleared whichever pilot was selected, so the remove buttons cannot act on the slot just
    // released.
    gSelectedSlot = -1;
    UpdateRemovePilotButtons();
  }
  CloseMenu();
}

void AddPilotMenuCB(int32_t itemID, int16_t, C_PopupMenu*) {
  // The offset in the run of items is the skill: 21098 adds a pilot of skill 2.
  if (FlightClass* flight = MenuFlight()) gSenders->requestSlot(flight, TeamOf(flight), 0, itemID - kAddPilotItems, 0, false);
  CloseMenu();
}

// Works on pilot rows unchanged, because MenuFlight resolves a pilot row to its flight.
void AddPilotToParentMenuCB(int32_t itemID, int16_t event, C_PopupMenu* menu) { AddPilotMenuCB(itemID, event, menu); }

void PilotSkillMenuCB(int32_t itemID, int16_t, C_PopupMenu*) {
  auto* row = RowOf<C_PilotItem>(MenuItem());
  if (FlightClass* flight = MenuFlight(); row != nullptr && flight != nullptr) {
    // Item 21199 sends skill 3 for the slot stored in the row.
    gSenders->changeSkill(flight, row->GetSlot(), itemID - kSkillItems);
  }
  CloseMenu();
}

void CloseMenuCB(int32_t, int16_t, C_PopupMenu*) { CloseMenu(); }

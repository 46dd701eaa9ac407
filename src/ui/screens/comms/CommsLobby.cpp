/*
 * Keeps the lobby's player list and the three game lists in step with the entity library's
 * sessions and games, and answers clicks made on them. RefreshLobbyPlayers stamps items that are
 * still current with a pass number, adds missing ones and removes those with an old stamp, posting
 * chat lines on the way. The game lists are trees with player items under game items:
 * UpdateGameEntry adds to them and PruneGameTree takes away. The popup callbacks work on the item
 * last clicked. Lists, filter mode and announcement state are globals shared by these functions,
 * so the lists must be registered before anything is shown.
 */
#include "ui/screens/comms/CommsLobby.h"

#include <cstdio>
#include <string>
#include <vector>

#include "app/log/NotBuiltYet.h"
#include "campaign/Campaign.h"
#include "campaign/CampaignSimServices.h"
#include "campaign/entities/Find.h"
#include "campaign/files/CampaignText.h"
#include "campaign/teams/Team.h"
#include "campaign/units/air/Flight.h"
#include "campaign/units/air/Squadron.h"
#include "ui/controls/C_PlayerItem.h"
#include "ui/controls/C_Text.h"
#include "ui/resources/C_ImageList.h"
#include "ui/resources/ToolkitSymbols.h"
#include "ui/screens/comms/CommsChat.h"
#include "ui/screens/comms/CommsEventQueue.h"
#include "ui/screens/data/CommsPeers.h"
#include "ui/screens/data/LogBookData.h"
#include "ui/screens/data/ServerList.h"
#include "ui/screens/logbook/LogbookScreen.h"
#include "ui/screens/shared/MessageWindows.h"
#include "ui/text/C_StringTable.h"
#include "ui/toolkit/C_Button.h"
#include "ui/toolkit/C_Handler.h"
#include "ui/toolkit/C_PopupManager.h"
#include "ui/toolkit/C_PopupMenu.h"
#include "ui/toolkit/C_Window.h"
#include "vortlib/connection/UIComms.h"
#include "vortlib/entities/GameTypes.h"
#include "vortlib/entities/LocalSession.h"
#include "vortlib/entities/VortanGameEntity.h"
#include "vortlib/entities/VortanSessionEntity.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuGroupEntity.h"
#include "vu/core/VuIterator.h"
#include "vu/core/VuSessionEntity.h"

namespace {

VU_ID LocalSessionId() { return vuLocalSessionEntity != nullptr ? vuLocalSessionEntity->Id() : vuNullId; }

constexpr int32_t kHeaderID = 1;
// User slot of an item's control that points to the VU_ID of its game. MakeGameItem and
// ResetPlayerList fill it, ItemGameId reads it, and an empty slot on the lobby header stands for
// the player pool.
constexpr int32_t kGameIdIndex = 6;
// User number slot holding the pass in which RefreshLobbyPlayers last saw the item.
constexpr int32_t kStampIndex = 100;
constexpr int32_t kPlayerPoolText = 173, kEnteredText = 177, kLeftText = 178;
constexpr uint32_t kHeaderColour = 0xEEEEEE;
// Indexed by button state; MakeGameItem selects state 2 for the local player's game.
constexpr uint32_t kGameColours[3] = {0xE0E0E0, 0x00FF00, 0x00FFFF};
constexpr uint32_t kLocalColour = 0x00FFFF, kOtherColour0 = 0xE0E0E0, kOtherColour1 = 0x00FF00, kExcludedColour = 0x0000AA;
constexpr int32_t kPlayerIcon = 2001, kIgnoredMark = 2000;
constexpr int32_t kChatWindows[2] = {60014, 60226};
constexpr int32_t kFilterButtons[4] = {60051, 60052, 60053, 60054};
// FindPlayerInFlight counts a session as seated only when its pilot slot is below this value.
constexpr int16_t kNoPilot = 255;
constexpr int32_t kFindItem = 60180, kJoinItem = 60181;

C_TreeList* gLobbyList = nullptr;
C_TreeList* gGameLists[3] = {};
// 1 lets everyone through, 2 the local player's team, 3 the package, 4 the flight. The value is
// the cluster number of the filter button clicked.
int16_t gFilterMode = 1;
// Set once the lobby has someone to show, and kept until ClearLobbyAnnounced; until then
// RefreshLobbyPlayers leaves the list alone.
bool gLobbyAnnounced = false;
// The player whose departure was posted last and whose new place is still to be told. It outlives
// a pass, since the session may not have arrived in its next game yet.
VU_ID gAnnounceId;
bool gLogbookRequested = false;
int32_t gNextGameItemID = 0;
int32_t gPass = 0;
// The id the local player's item was made for: a host's session moves to the address its first
// joining machine sees, and its item follows quietly.
VU_ID gShownLocalId;

VortanSessionEntity* AsSession(VuEntity* entity) {
  return entity != nullptr && entity->IsSession() ? dynamic_cast<VortanSessionEntity*>(entity) : nullptr;
}
VortanSessionEntity* FindSession(VU_ID id) {
  return vuDatabase != nullptr && id != vuNullId ? AsSession(vuDatabase->Find(id)) : nullptr;
}
VuGameEntity* FindGame(VU_ID id) {
  VuEntity* found = vuDatabase != nullptr && id != vuNullId ? vuDatabase->Find(id) : nullptr;
  return found != nullptr && found->IsGame() ? static_cast<VuGameEntity*>(found) : nullptr;
}
VortanSessionEntity* LocalVortanSession() { return AsSession(vuLocalSessionEntity); }
VuGameEntity* LocalGame() { return vuLocalSessionEntity != nullptr ? vuLocalSessionEntity->Game() : nullptr; }

// Any one of the three marks is enough: the pointer, the id or the name.
bool IsPlayerPool(const VuGameEntity* game) {
  return game != nullptr && (game == vuPlayerpoolGroup || game->Id() == vuPlayerPoolId || game->GameName() == "Player Pool");
}

FlightClass* FlightOf(const VortanSessionEntity* session) {
  return session != nullptr ? dynamic_cast<FlightClass*>(session->PlayerFlight()) : nullptr;
}

// The item's game id (header and game items), or the null id.
VU_ID ItemGameId(const C_TreeList::Item* item) {
  if (item == nullptr || item->control == nullptr) return vuNullId;
  const auto* id = static_cast<const VU_ID*>(item->control->GetUserPtr(kGameIdIndex));
  return id != nullptr ? *id : vuNullId;
}

C_PlayerItem* PlayerOf(const C_TreeList::Item* item) {
  return item != nullptr ? dynamic_cast<C_PlayerItem*>(item->control) : nullptr;
}

// A player item is compared by its session id alone, other items by their game id. The null id
// matches no game item, so a header without a game is not found by accident.
bool Matches(const C_TreeList::Item* item, VU_ID id) {
  if (const C_PlayerItem* player = PlayerOf(item)) return player->GetVUID() == id;
  return ItemGameId(item) == id && id != vuNullId;
}

// Depth first: an item, then its children, then the siblings after it. A search started at an item
// therefore runs on past its own subtree, but never reaches the siblings before it.
C_TreeList::Item* Search(C_TreeList::Item* item, VU_ID id) {
  for (; item != nullptr; item = item->next) {
    if (Matches(item, id)) return item;
    if (C_TreeList::Item* found = Search(item->child, id)) return found;
  }
  return nullptr;
}

void Recalc(C_TreeList* list) {
  if (list == nullptr) return;
  list->RecalcSize();
  if (list->GetParent() != nullptr) list->GetParent()->RefreshClient(list->GetClient());
}

void Stamp(C_TreeList::Item* item) {
  if (item != nullptr && item->control != nullptr) item->control->SetUserNumber(kStampIndex, gPass);
}

std::string Callsign(const VortanSessionEntity* session) { return session != nullptr ? session->Callsign() : ""; }

// The host of a game is the session that owns its entity.
bool Hosts(VuSessionEntity* session, VuGameEntity* game) { return game != nullptr && game->OwnerId() == session->Id(); }

void Post(const std::string& line) { PostChatLine(vuNullId, line.c_str()); }

// What a session's arrival says about where it is.
std::string ArrivalLine(VortanSessionEntity* session) {
  VuGameEntity* game = session->Game();
  const std::string name = Callsign(session);
  if (game == nullptr) return name + " " + MenuString(kEnteredText);
  if (IsPlayerPool(game)) return name + " entered the Lobby";
  const bool hosts = Hosts(session, game);
  const int type = VortanGameEntity::GetGameType(game);
  const bool edit = VortanGameEntity::GetEditMode(game) != 0;
  std::string link;
  // Speeds are shown only outside a LAN, each figure divided by 100 with the remainder dropped: a
  // capacity of 3360 and a receive figure of 2880 give " (up:down 33:28)".
  if (gCommsMgr != nullptr && gCommsMgr->IsLan()) {
    link = " (LAN connection)";
  } else {
    char speeds[48];
    std::snprintf(speeds, sizeof speeds, " (up:down %d:%d)", session->Bandwidth().Capacity() / 100,
                  session->Bandwidth().ReceiveFigure() / 100);
    link = speeds;
  }
  switch (type) {
    case GameType::instantAction: return name + " entered Instant action";
    case GameType::dogfight: return name + (hosts ? " started a Dogfight" : " joined a Dogfight") + link;
    case GameType::tacticalEngagement:
    case GameType::campaign:
      // Tested before the hosting lines, so a game in edit mode is announced as the editor and not
      // as started or joined.
      if (edit) return name + " entered the Tactical Engagement editor";
      if (type == GameType::tacticalEngagement) {
        return name + (hosts ? " started a Tactical Engagement" : " joined a Tactical Engagement") + link;
      }
      return name + (hosts ? " started a Campaign" : " joined a Campaign") + link;
    // An unknown type gives an empty line, which RefreshLobbyPlayers does not post.
    default: return {};
  }
}

// Where a player who left the lobby's game went: the callsign and the new place, without speeds.
std::string WhereLine(VortanSessionEntity* session, VuGameEntity* game) {
  std::string line = Callsign(session) + " ";
  if (IsPlayerPool(game)) return line + "entered the Lobby";
  const bool hosts = Hosts(session, game);
  const bool edit = VortanGameEntity::GetEditMode(game) != 0;
  switch (VortanGameEntity::GetGameType(game)) {
    case GameType::instantAction: return line + "entered Instant action";
    case GameType::dogfight: return line + (hosts ? "started a Dogfight" : "joined a Dogfight");
    case GameType::tacticalEngagement:
      if (edit) return line + "entered the Tactical Engagement editor";
      return line + (hosts ? "started a Tactical Engagement" : "joined a Tactical Engagement");
    case GameType::campaign: return line + (hosts ? "started a Campaign" : "joined a Campaign");
    default: return Callsign(session);
  }
}

// Reads the name from the item and not from the session, which may be gone from the database. It
// therefore has to run before the item is deleted. The id is remembered so that
// RefreshLobbyPlayers can tell later where the player went.
void AnnounceRemovedPlayer(C_TreeList::Item* item) {
  const C_PlayerItem* player = PlayerOf(item);
  if (player == nullptr) return;
  gAnnounceId = player->GetVUID();
  Post(std::string(player->GetName() != nullptr ? player->GetName() : "") + " " + MenuString(kLeftText));
}

// The header names the game it belongs to (or none for the player pool).
bool HeaderNames(const C_TreeList::Item* header, VuGameEntity* game) {
  if (header == nullptr || header->id != kHeaderID) return false;
  // The pool's header carries no id, so for the pool, or no game, the null id is the match. Any
  // other answer makes RefreshLobbyPlayers rebuild the list, which is how a change of game empties
  // it.
  const VU_ID named = ItemGameId(header);
  if (game == nullptr || IsPlayerPool(game)) return named == vuNullId;
  return named == game->Id();
}

void ForEachChatWindow(void (*action)(C_Window*)) {
  if (gMainHandler == nullptr) return;
  for (const int32_t id : kChatWindows) {
    if (C_Window* window = gMainHandler->FindWindow(id)) action(window);
  }
}

// Two players without a flight both have the null id; the first test keeps them from counting as
// flying together.
bool SameFlight(const VortanSessionEntity* a, const VortanSessionEntity* b) {
  return a->PlayerFlightId() != vuNullId && a->PlayerFlightId() == b->PlayerFlightId();
}

// A package is reached through the flight, so a player without a flight shares a package with
// nobody.
bool SamePackage(const VortanSessionEntity* a, const VortanSessionEntity* b) {
  const FlightClass* fa = FlightOf(a);
  const FlightClass* fb = FlightOf(b);
  if (fa == nullptr || fb == nullptr) return false;
  return fa->FindPackage() == fb->FindPackage();
}

// The popup manager knows the control the menu was opened on, here the tree, and the tree knows
// its last item. Null when the menu belongs to another control or the item is no player.
C_PlayerItem* PopupPlayer() {
  if (gPopupMgr == nullptr) return nullptr;
  auto* tree = dynamic_cast<C_TreeList*>(gPopupMgr->GetControl());
  if (tree == nullptr) return nullptr;
  return PlayerOf(tree->GetLastItem());
}

void ClosePopup() {
  if (gPopupMgr != nullptr) gPopupMgr->CloseMenu();
}

void IgnorePlayerCB(int32_t, int16_t, C_PopupMenu*) {
  // The local player's own item cannot be marked; the menu just closes.
  if (C_PlayerItem* player = PopupPlayer(); player != nullptr && player->GetVUID() != LocalSessionId()) {
    player->SetIgnored(!player->IsIgnored());
    player->Refresh();
  }
  ClosePopup();
}

void ExcludePlayerCB(int32_t, int16_t, C_PopupMenu*) {
  if (C_PlayerItem* player = PopupPlayer(); player != nullptr && player->GetVUID() != LocalSessionId()) {
    player->SetExcluded(!player->IsExcluded());
    player->Refresh();
  }
  ClosePopup();
}

void RequestPlayerLogbookCB(int32_t, int16_t, C_PopupMenu*) {
  // Asked for only while the session still exists. The answer comes later, and ShowPlayerLogbook
  // clears the flag set here.
  if (C_PlayerItem* player = PopupPlayer(); player != nullptr && FindSession(player->GetVUID()) != nullptr) {
    if (gCommsMgr != nullptr) gCommsMgr->SetLogbookRequested(true);
    RequestPlayerLogbook(player->GetVUID());
    gLogbookRequested = true;
  }
  ClosePopup();
}

void FindPlayerCB(int32_t, int16_t, C_PopupMenu*);
void JoinPlayerCB(int32_t, int16_t, C_PopupMenu*);

void PlayerPopupOpenCB(C_PopupMenu* menu, C_Base*) {
  C_PlayerItem* player = PopupPlayer();
  if (menu == nullptr || player == nullptr) return;
  // Both entries are shown first, because the menu is reused and keeps what an earlier opening
  // hid.
  for (const int32_t item : {kFindItem, kJoinItem}) menu->SetItemFlagBitOff(item, C_BIT_INVISIBLE);
  VortanSessionEntity* session = FindSession(player->GetVUID());
  VortanSessionEntity* local = LocalVortanSession();
  if (session == nullptr || local == nullptr) return;
  const int type = VortanGameEntity::GetGameType(session->Game());
  // Joining needs the same team and a campaign or tactical engagement; finding stays possible
  // without either.
  if (session->GetTeam() != local->GetTeam() || (type != GameType::campaign && type != GameType::tacticalEngagement)) {
    menu->SetItemFlagBitOn(kJoinItem, C_BIT_INVISIBLE);
  }
  // Neither entry makes sense for the local player's own item, and both are hidden while the
  // campaign is in edit mode.
  if (session == local || (TheCampaign.GetFlags() & CampFlag::teEdit) != 0) {
    for (const int32_t item : {kFindItem, kJoinItem}) menu->SetItemFlagBitOn(item, C_BIT_INVISIBLE);
  }
}

std::string StatusLine(const VortanSessionEntity* session) {
  // The fly state wins over the countdown: a session in state 3 gets text 570 even if a countdown
  // runs. With neither, the text is 572.
  const int32_t text = session->GetFlyState() == 3 ? 570 : session->InCountdown() ? 571 : 572;
  return std::string("Status:   ") + MenuString(text);
}

std::string SpeedLine(VortanSessionEntity* session) {
  if (gCommsMgr != nullptr && gCommsMgr->IsLan()) return "LAN connection";
  char line[64];
  std::snprintf(line, sizeof line, "Up:Down bandwidth is %d:%d", session->Bandwidth().Capacity() / 100,
                session->Bandwidth().ReceiveFigure() / 100);
  return line;
}

std::string VehicleName(const UnitClass* unit) {
  // The vehicle type in slot 0 names the whole unit; no unit gives an empty name.
  return unit != nullptr ? GetClassDataName(unit->GetSlotVehicleType(0)) : "";
}

std::string BaseName(CampBaseClass* base, const char* unknown) {
  if (base == nullptr) return unknown;
  char name[80] = {};
  base->GetName(name, sizeof name, false);
  // An empty name from the base is treated like no base, so the line always has something after
  // "at".
  return name[0] != '\0' ? name : unknown;
}

// Posts a report on the clicked player into the local chat, line by line. What it holds depends on
// the local game's type: the team in a dogfight, and squadron, aircraft, package, mission and
// takeoff in a campaign or tactical engagement. The status line is added only for a player with a
// flight, the speed line whenever the session exists.
void FindPlayerCB(int32_t, int16_t, C_PopupMenu*) {
  Post("-- Find Player --");
  C_PlayerItem* player = PopupPlayer();
  const std::string name = player != nullptr && player->GetName() != nullptr ? player->GetName() : "";
  VortanSessionEntity* session = player != nullptr ? FindSession(player->GetVUID()) : nullptr;
  const int type = LocalGameType();
  const bool known = type == GameType::dogfight || type == GameType::tacticalEngagement || type == GameType::campaign;
  // In a game type without details the session can still be there, so this line may be followed by
  // the speed line; with no session the report ends here.
  if (session == nullptr || !known) Post("Player " + name + " is in the lobby.");
  if (session == nullptr) {
    ClosePopup();
    return;
  }
  const FlightClass* flight = FlightOf(session);
  bool status = false;
  if (type == GameType::dogfight) {
    if (flight != nullptr) {
      Post("Callsign: " + Callsign(session));
      Post(std::string("Team:     ") + DogfightTeamName(flight->GetTeam()));
      status = true;
    } else {
      Post("Player " + Callsign(session) + " has not yet joined a team");
    }
  } else if (known) {
    const bool campaign = type == GameType::campaign;
    Post("Callsign: " + Callsign(session));
    const int teamNumber = session->GetTeam();
    // The team number is checked against the table's size before it is used as an index, and a
    // slot may be empty; either way the country stays blank.
    const TeamClass* team = teamNumber >= 0 && teamNumber < kNumTeams ? TeamInfo[static_cast<size_t>(teamNumber)] : nullptr;
    Post(std::string("Country:  ") + (team != nullptr ? team->GetName() : ""));
    auto* squadron = dynamic_cast<SquadronClass*>(session->PlayerSquadron());
    char name80[80] = {};
    if (squadron != nullptr) {
      squadron->GetName(name80, sizeof name80, false);
    }
    if (flight != nullptr) {
      if (squadron != nullptr) Post(std::string("Squadron: ") + name80);
      Post("Aircraft: " + VehicleName(flight) + " at " +
           BaseName(flight->GetUnitAirbase(), campaign ? "Unknown" : "an unknown location"));
      const UnitClass* package = flight->FindPackage();
      char number[32];
      // A flight without a package is shown with number 0.
      std::snprintf(number, sizeof number, "Package:  %1d", package != nullptr ? package->GetCampID() : 0);
      Post(number);
      const char* mission = FlightMissionName(const_cast<FlightClass*>(flight));
      Post(std::string("Mission:  ") + (mission != nullptr ? mission : ""));
      const WayPointClass* first = flight->GetFirstUnitWP();
      Post(first != nullptr ? "Takeoff:  " + GetTimeString(first->GetWPDepartureTime(), false)
                            : std::string("Takeoff:  No takeoff time"));
      status = true;
    } else {
      // Without a flight, a chosen squadron still tells the aircraft and its base, now taken from
      // the squadron itself.
      if (squadron != nullptr) {
        Post(std::string("Squadron: ") + name80);
        Post("Aircraft: " + VehicleName(squadron) + " at " + BaseName(squadron->GetUnitAirbase(), "an unknown location"));
      }
      Post("Package:  No package selected");
    }
  }
  if (status) Post(StatusLine(session));
  Post(SpeedLine(session));
  ClosePopup();
}

// Follows the clicked player into the flight if there is one, otherwise into the squadron. A
// player with neither, a vanished session or another game type ends with a chat line saying that
// it failed.
void JoinPlayerCB(int32_t, int16_t, C_PopupMenu*) {
  C_PlayerItem* player = PopupPlayer();
  VortanSessionEntity* session = player != nullptr ? FindSession(player->GetVUID()) : nullptr;
  const int type = LocalGameType();
  if (session == nullptr || (type != GameType::campaign && type != GameType::tacticalEngagement)) {
    Post("Unable to join player");
    return;
  }
  if (FlightClass* flight = FlightOf(session)) {
    JoinFlight(flight, session->PlayerSquadronId());
    Post("Done!");
  } else if (session->PlayerSquadronId() != vuNullId) {
    SetPlayerFlightById(session->PlayerSquadronId());
    Post("Done!");
  } else {
    Post("Player has not yet joined a squadron/flight");
    Post("Unable to join player");
  }
}

}  // namespace

// ---- Lists ----

void SetLobbyPlayerList(C_TreeList* list) {
  gLobbyList = list;
  // The first list registered becomes the shared tree; later ones leave it as it is until
  // ForgetCommsLists clears it.
  if (SharedCommsTree == nullptr) SharedCommsTree = list;
}
C_TreeList* LobbyPlayerList() { return gLobbyList; }
// The slot is the enum's numeric value, so CommsGameList has to stay in step with the slots that
// GameListOfType picks by game type: dogfight 0, tactical engagement 1, campaign 2.
void SetGameList(CommsGameList which, C_TreeList* list) { gGameLists[static_cast<int>(which)] = list; }
C_TreeList* GameListOf(CommsGameList which) { return gGameLists[static_cast<int>(which)]; }
C_TreeList* GameListOfType(int gameType) {
  switch (gameType) {
    case GameType::dogfight: return gGameLists[0];
    case GameType::tacticalEngagement: return gGameLists[1];
    case GameType::campaign: return gGameLists[2];
    default: return nullptr;
  }
}

// Drops the pointers and deletes no tree here. Functions that use the lists check for null, so
// late events do nothing afterwards.
void ForgetCommsLists() {
  ForgetServerLists();
  gLobbyList = nullptr;
  SharedCommsTree = nullptr;
  for (C_TreeList*& list : gGameLists) list = nullptr;
}

void EmptyLobbyWindowList() {
  C_Window* window = gMainHandler != nullptr ? gMainHandler->FindWindow(60226) : nullptr;
  auto* tree = window != nullptr ? dynamic_cast<C_TreeList*>(window->FindControl(60050)) : nullptr;
  if (tree == nullptr) return;
  // The shared tree's items are also reached through SharedCommsTree, so only a tree of the
  // window's own is emptied.
  if (tree != SharedCommsTree) tree->DeleteBranch(tree->GetRoot());
  tree->SetFlagBitOff(C_TreeList::kSharedTree);
}

int16_t PlayerFilterMode() { return gFilterMode; }
void ClearLobbyAnnounced() { gLobbyAnnounced = false; }

// ---- Tree operations ----

C_TreeList::Item* FindTreeItemById(VU_ID id, C_TreeList::Item* start, C_TreeList* list) {
  // A null start means the whole list. Callers who want one game's players pass the game item
  // itself and not its child pointer, since a game without players has a null child and the search
  // would widen to the root.
  if (start == nullptr) start = list != nullptr ? list->GetRoot() : nullptr;
  return Search(start, id);
}

// Walks the game's sessions, so the cost grows with the number of players; a null game contains
// nobody.
bool SessionInGame(VU_ID id, VuGameEntity* game) {
  if (game == nullptr) return false;
  VuSessionsIterator sessions(game);
  for (VuEntity* s = sessions.GetFirst(); s != nullptr; s = sessions.GetNext()) {
    if (s->Id() == id) return true;
  }
  return false;
}

void RemoveTreeItemById(C_TreeList* list, VU_ID id) {
  // The null id is refused, as it names no entry. Otherwise the first match is removed, along with
  // the layout being recalculated; an id not in the list changes nothing.
  if (list == nullptr || id == vuNullId) return;
  C_TreeList::Item* item = FindTreeItemById(id, nullptr, list);
  if (item == nullptr) return;
  list->Refresh();
  list->DeleteItem(item);
  Recalc(list);
}

// Removes games that are no longer in the database and players who are no longer in the game above
// them. It suits the game lists only: a player item without a parent has no game to belong to and
// is removed, and the lobby list keeps its players at the top level.
void PruneGameTree(C_TreeList* list, C_TreeList::Item* first) {
  if (list == nullptr) return;
  std::vector<C_TreeList::Item*> doomed;
  for (C_TreeList::Item* item = first; item != nullptr; item = item->next) {
    if (PlayerOf(item) != nullptr) {
      VuGameEntity* game = item->parent != nullptr ? FindGame(ItemGameId(item->parent)) : nullptr;
      // A parent that carries no game id stands for the player pool, so its players are checked
      // against the pool's sessions.
      if (item->parent != nullptr && ItemGameId(item->parent) == vuNullId) game = vuPlayerpoolGroup;
      if (!SessionInGame(PlayerOf(item)->GetVUID(), game)) doomed.push_back(item);
      continue;
    }
    const VU_ID id = ItemGameId(item);
    if (id != vuNullId && FindGame(id) == nullptr) {
      doomed.push_back(item);
      // A doomed game's children are not visited, as the branch goes with it.
      continue;
    }
    PruneGameTree(list, item->child);
  }
  // Deleted after the walk, because the loop above still needs each item's next pointer.
  for (C_TreeList::Item* item : doomed) list->DeleteItem(item);
}

// Builds the button, wraps it in an item and adds it under the parent, or at the top level when
// there is none. The button belongs to this function until CreateItem succeeds; after that a
// failure is undone through the list. Null means nothing was added.
C_TreeList::Item* MakeGameItem(VuGameEntity* game, C_TreeList::Item* parent, C_TreeList* list) {
  if (game == nullptr || list == nullptr) return nullptr;
  auto* button = new C_Button();
  button->Setup(-2, C_TYPE_CUSTOM, 0, 0);
  button->SetFont(list->GetFont());
  for (int16_t state = 0; state < 3; ++state) {
    button->SetText(state, game->GameName().c_str());
    button->SetFgColor(state, kGameColours[state]);
  }
  button->SetFlagBitOn(C_BIT_ENABLED);
  // The button gets its own copy of the id, so the item can still be matched when the game entity
  // is gone.
  button->SetUserCleanupPtr(kGameIdIndex, new VU_ID(game->Id()));
  C_TreeList::Item* item = list->CreateItem(gNextGameItemID++, C_TYPE_MENU, button);
  if (item == nullptr) {
    delete button;
    return nullptr;
  }
  const bool added = parent != nullptr ? list->AddChildItem(parent, item) != 0 : list->AddItem(list->GetRoot(), item) != 0;
  if (!added) {
    list->DeleteItem(item);
    return nullptr;
  }
  if (parent == nullptr && game == LocalGame()) button->SetState(2);
  // The target game's new button is sent a click of its own, so the choice survives the item being
  // made anew.
  if (gCommsMgr != nullptr && gCommsMgr->GetTargetGame() == game) button->Process(button->GetID(), C_TYPE_LMOUSEUP);
  return item;
}

C_TreeList::Item* MakePlayerItem(VuSessionEntity* session, C_TreeList* list) {
  auto* vortan = AsSession(session);
  if (vortan == nullptr || list == nullptr) return nullptr;
  const bool local = session == vuLocalSessionEntity;
  // The creator part of the session id serves as item id, and RefreshLobbyPlayers and
  // UpdatePlayerItem look the item up by the same cast. The full id goes into SetVUID for the tree
  // searches.
  const auto id = static_cast<int32_t>(session->Id().creator);
  auto* player = new C_PlayerItem();
  player->Setup(id, 0);
  player->SetFont(list->GetFont());
  player->CreateParts();
  player->SetIconPart(8, 8, kPlayerIcon);
  player->SetNamePart(20, 0, vortan->Callsign());
  if (!local) player->SetMarkPart(8, 8, kIgnoredMark);
  player->SetColor(0, local ? kLocalColour : kOtherColour0);
  player->SetColor(1, local ? kLocalColour : kOtherColour1);
  player->SetExcludedColor(kExcludedColour);
  player->SetVUID(session->Id());
  // Noted for the lobby list alone; the same player's items in the game lists must not disturb the
  // check in ForgetMovedLocalItem.
  if (local && list == gLobbyList) gShownLocalId = session->Id();
  C_TreeList::Item* item = list->CreateItem(id, C_TYPE_ITEM, player);
  // Without an item nothing owns the control, so it is deleted here. A returned item is not in the
  // list yet; adding it is the caller's task.
  if (item == nullptr) delete player;
  return item;
}

// Makes sure the game has an item and that each of its sessions has one beneath it. It only adds
// and renames; players who left are taken out by PruneGameTree or RemoveTreeItemById. Type 0 never
// gets an item, and so no players either.
void UpdateGameEntry(int gameType, VuGameEntity* game, C_TreeList* list, C_TreeList::Item* start, bool addAsChild) {
  if (game == nullptr || list == nullptr) return;
  C_TreeList::Item* item = nullptr;
  if (gameType != 0) {
    item = FindTreeItemById(game->Id(), start, list);
    if (item != nullptr) {
      if (auto* button = dynamic_cast<C_Button*>(item->control)) {
        const char* shown = button->GetText(0);
        // Compared first, so an unchanged name costs no redraw on the repeated refreshes.
        if (shown == nullptr || game->GameName() != shown) {
          // The label is replaced, never added to: a renamed game keeps one text.
          for (int16_t state = 0; state < 2; ++state) button->SetText(state, game->GameName().c_str());
          button->Refresh();
        }
      }
    } else {
      item = MakeGameItem(game, addAsChild ? start : nullptr, list);
    }
  }
  if (item == nullptr) return;
  VuSessionsIterator sessions(game);
  for (VuEntity* s = sessions.GetFirst(); s != nullptr; s = sessions.GetNext()) {
    if (FindTreeItemById(s->Id(), item, list) != nullptr) continue;
    if (C_TreeList::Item* player = MakePlayerItem(static_cast<VuSessionEntity*>(s), list)) {
      // An item the list refuses is given back to the list to delete, or it would be left without
      // an owner.
      if (list->AddChildItem(item, player) == 0) list->DeleteItem(player);
    }
  }
}

// ---- The player list ----

void ResetPlayerList(VuGameEntity* game) {
  if (gLobbyList == nullptr) return;
  gLobbyList->DeleteBranch(gLobbyList->GetRoot());
  if (game != nullptr) {
    auto* header = new C_Text();
    header->Setup(-2, 0);
    header->SetFixedWidth(30);
    header->SetFont(gLobbyList->GetFont());
    header->SetFGColor(kHeaderColour);
    const bool pool = IsPlayerPool(game);
    header->SetText(pool ? MenuString(kPlayerPoolText) : game->GameName().c_str());
    if (!pool) header->SetUserCleanupPtr(kGameIdIndex, new VU_ID(game->Id()));
    const int type = VortanGameEntity::GetGameType(game);
    for (const int32_t id : kChatWindows) {
      C_Window* window = gMainHandler != nullptr ? gMainHandler->FindWindow(id) : nullptr;
      if (window == nullptr) continue;
      for (int cluster = 1; cluster <= 4; ++cluster) {
        // The pool shows none of the four clusters. A dogfight shows 1, 2 and 4, as cluster 3 is
        // the package filter; other games show all four.
        const bool shown = !pool && (type != GameType::dogfight || cluster != 3);
        if (shown) {
          window->ShowCluster(cluster);
        } else {
          window->HideCluster(cluster);
        }
      }
    }
    if (C_TreeList::Item* item = gLobbyList->CreateItem(kHeaderID, C_TYPE_ROOT, header)) {
      // Once the item exists the header text is disposed of through it; before that, the plain
      // delete below is the right way.
      if (gLobbyList->AddItem(gLobbyList->GetRoot(), item) == 0) gLobbyList->DeleteItem(item);
    } else {
      delete header;
    }
  }
  ForEachChatWindow([](C_Window* window) {
    for (const int32_t id : kFilterButtons) {
      if (C_Base* button = window->FindControl(id)) button->SetState(id == kFilterButtons[0] ? 1 : 0);
    }
    DeleteDynamicControls(window);
  });
  gFilterMode = 1;
  ResetChatLines();
}

void SetPlayerItemFilterState(VuSessionEntity* session, C_PlayerItem* item) {
  if (item == nullptr) return;
  const VortanSessionEntity* other = AsSession(session);
  const VortanSessionEntity* local = LocalVortanSession();
  // The local player passes every filter, and mode 1 passes everyone. In the other modes a session
  // that cannot be resolved stays filtered out.
  bool in = session == vuLocalSessionEntity || gFilterMode == 1;
  if (!in && other != nullptr && local != nullptr) {
    switch (gFilterMode) {
      case 2: in = other->GetTeam() == local->GetTeam(); break;
      case 3: in = SamePackage(other, local); break;
      case 4: in = SameFlight(other, local); break;
      default: break;
    }
  }
  // State and ignored mark are set together and opposite: in mode 2, a player of another team gets
  // state 0 and the mark.
  item->SetState(in ? 1 : 0);
  item->SetIgnored(!in);
}

// Looks in the lobby list only, by the session's creator number. A session of another game has no
// item there and is passed over.
void UpdatePlayerItem(VuSessionEntity* session) {
  if (gLobbyList == nullptr || session == nullptr) return;
  C_TreeList::Item* item = gLobbyList->Find(static_cast<int32_t>(session->Id().creator));
  C_PlayerItem* player = PlayerOf(item);
  if (player == nullptr) return;
  if (const VortanSessionEntity* vortan = AsSession(session)) player->SetName(vortan->Callsign());
  SetPlayerItemFilterState(session, player);
  player->Refresh();
}

// The local player's item made for an id the local session no longer has goes without a word;
// true when there was one.
bool ForgetMovedLocalItem() {
  const VU_ID shown = gShownLocalId;
  if (shown == vuNullId || shown == LocalSessionId()) return false;
  // Cleared so that the move is dealt with once; MakePlayerItem notes the new id when the next
  // loop makes the item again.
  gShownLocalId = vuNullId;
  C_TreeList::Item* item = gLobbyList->Find(static_cast<int32_t>(shown.creator));
  if (item == nullptr) return false;
  gLobbyList->DeleteItem(item);
  return true;
}

// Brings the lobby list to the sessions of the local game. In pass 8, current items are stamped 8
// and new ones are added with that stamp; an item still bearing 7 belongs to someone who left, and
// is announced and deleted.
void RefreshLobbyPlayers() {
  VuGameEntity* game = LocalGame();
  if (gLobbyList == nullptr || game == nullptr) return;
  if (!gLobbyAnnounced) {
    const bool hosting = gCommsMgr != nullptr && gCommsMgr->IsHost();
    // A client waits until a second session is known, since with only itself there is no lobby to
    // show yet; a host starts at once.
    if (!hosting && (vuGlobalGroup == nullptr || vuGlobalGroup->SessionCount() < 2)) return;
    gLobbyAnnounced = true;
  }
  ++gPass;
  C_TreeList::Item* header = gLobbyList->GetRoot();
  if (header == nullptr || !HeaderNames(header, game)) {
    ResetPlayerList(game);
    header = gLobbyList->GetRoot();
  }
  // The header is stamped like a player, or the sweep below would remove it as stale.
  Stamp(header);
  // Has to come before the loop and the sweep. The loop would note the new id, and the sweep would
  // then announce the old item as a player who left.
  const bool localMoved = ForgetMovedLocalItem();
  VuSessionsIterator sessions(game);
  for (VuEntity* s = sessions.GetFirst(); s != nullptr; s = sessions.GetNext()) {
    auto* session = AsSession(s);
    if (session == nullptr) continue;
    if (C_TreeList::Item* item = gLobbyList->Find(static_cast<int32_t>(session->Id().creator))) {
      Stamp(item);
      continue;
    }
    C_TreeList::Item* item = MakePlayerItem(session, gLobbyList);
    if (item == nullptr) continue;
    if (gLobbyList->AddItem(gLobbyList->GetRoot(), item) == 0) {
      gLobbyList->DeleteItem(item);
      continue;
    }
    C_PlayerItem* player = PlayerOf(item);
    if (gFilterMode == 1) {
      player->SetState(1);
    } else {
      SetPlayerItemFilterState(session, player);
    }
    Stamp(item);
    // Gives the item the popup menu whose callbacks HookupPlayerPopupMenu sets.
    player->SetMenu(kPlayerPopupMenu);
    // The local player was in the list a moment ago under the old id, so no arrival is posted.
    if (localMoved && session == vuLocalSessionEntity) continue;
    const std::string line = ArrivalLine(session);
    if (!line.empty()) Post(line);
  }
  // Collected first and deleted afterwards, since deleting during the walk would cut the next
  // pointers from under it.
  std::vector<C_TreeList::Item*> stale;
  for (C_TreeList::Item* item = gLobbyList->GetRoot(); item != nullptr; item = item->next) {
    if (item->control != nullptr && item->control->GetUserNumber(kStampIndex) != gPass) stale.push_back(item);
  }
  for (C_TreeList::Item* item : stale) {
    AnnounceRemovedPlayer(item);
    gLobbyList->DeleteItem(item);
  }
  Recalc(gLobbyList);
  // A session gone from the database has no new place, so the id is dropped. One that has no game
  // yet, or still the old one, is asked again on the next pass. If several leave in one pass, the
  // last one is followed.
  if (gAnnounceId != vuNullId) {
    VortanSessionEntity* gone = FindSession(gAnnounceId);
    if (gone == nullptr) {
      gAnnounceId = vuNullId;
    } else if (VuGameEntity* where = gone->Game(); where != nullptr && where != game) {
      gAnnounceId = vuNullId;
      Post(WhereLine(gone, where));
    }
  }
}

// ---- Callbacks ----

void PlayerListFilterCB(int32_t, int16_t event, C_Base* control) {
  // Acts on the release of the button only; the parent window is needed below to tell which chat
  // window was used.
  if (event != C_TYPE_LMOUSEUP || control == nullptr || control->GetParent() == nullptr) return;
  gFilterMode = static_cast<int16_t>(control->GetCluster());
  // The two chat windows share one filter, so the other's buttons are set to match. A click on
  // cluster 3 in 60014 makes the mode 3 and gives state 1 to the cluster 3 button in 60226, state
  // 0 to the rest.
  const int32_t other = control->GetParent()->GetID() == 60014 ? 60226 : 60014;
  if (C_Window* window = gMainHandler != nullptr ? gMainHandler->FindWindow(other) : nullptr) {
    for (const int32_t id : kFilterButtons) {
      if (C_Base* button = window->FindControl(id)) button->SetState(button->GetCluster() == gFilterMode ? 1 : 0);
    }
  }
  VuGameEntity* game = LocalGame();
  if (game == nullptr) return;
  VuSessionsIterator sessions(game);
  for (VuEntity* s = sessions.GetFirst(); s != nullptr; s = sessions.GetNext()) {
    UpdatePlayerItem(static_cast<VuSessionEntity*>(s));
  }
}

void PlayerItemClickCB(int32_t id, int16_t event, C_Base* control) {
  auto* tree = dynamic_cast<C_TreeList*>(control);
  if (tree == nullptr) return;
  C_PlayerItem* player = PlayerOf(tree->GetLastItem());
  if (player == nullptr) return;
  // Flips between 0 and 1, the same state the filter sets, so the next filter change overrides a
  // click.
  player->SetState(static_cast<int16_t>(player->GetState() ^ 1));
  player->Refresh();
  // The item's own callback is passed the item, where this one got the tree.
  if (player->GetCallback() != nullptr) player->GetCallback()(id, event, player);
}

void HookupPlayerPopupMenu(C_PopupMenu* menu) {
  if (menu == nullptr) return;
  menu->SetOpenCallback(PlayerPopupOpenCB);
  menu->SetItemCallback(60055, IgnorePlayerCB);
  menu->SetItemCallback(60056, ExcludePlayerCB);
  menu->SetItemCallback(60058, RequestPlayerLogbookCB);
  menu->SetItemCallback(kFindItem, FindPlayerCB);
  menu->SetItemCallback(kJoinItem, JoinPlayerCB);
}

// Called with the key of a player record once a logbook is wanted on screen. Nothing opens unless
// the record has a logbook and its bytes decode.
void ShowPlayerLogbook(intptr_t key) {
  gLogbookRequested = false;
  C_Window* window = gMainHandler != nullptr && gCommsMgr != nullptr ? gMainHandler->FindWindow(kLogbookWindowID) : nullptr;
  if (window == nullptr) return;
  {
    // Covers filling the window only; the block ends the lock before the window is shown and
    // brought to the front.
    C_WindowLock lock(window);
    const PlayerEntry* entry = gCommsMgr->FindPlayerRecord(static_cast<uint32_t>(key));
    LogBookData record;
    if (entry == nullptr || (entry->flags & PlayerEntry::kHasLogbook) == 0 ||
        !record.Decode(entry->logbook.bytes, LogbookRecordBytes::kSize)) {
      return;
    }
    // Another player's picture and patch, when this installation has them.
    const auto image = [](int32_t id) { return id != 0 && gImageList != nullptr && gImageList->GetImage(id) != nullptr ? id : 0; };
    ShowLogbookRecord(&record, image(record.PictureID), image(record.PatchID), false);
  }
  gMainHandler->ShowWindow(window);
  gMainHandler->WindowToFront(window);
}

// Finds who sits in a given aircraft of a flight, among the sessions of the local game. Flight,
// aircraft slot and a valid pilot slot must all agree; null when the flight is unknown, there is
// no local game or no player sits there.
VuSessionEntity* FindPlayerInFlight(VU_ID flightId, int aircraftNumber) {
  if (vuDatabase == nullptr || vuDatabase->Find(flightId) == nullptr) return nullptr;
  VuGameEntity* game = LocalGame();
  if (game == nullptr) return nullptr;
  VuSessionsIterator sessions(game);
  for (VuEntity* s = sessions.GetFirst(); s != nullptr; s = sessions.GetNext()) {
    const VortanSessionEntity* session = AsSession(s);
    if (session != nullptr && session->PlayerFlightId() == flightId && session->AircraftSlot() == aircraftNumber &&
        session->PilotSlot() < kNoPilot) {
      return static_cast<VuSessionEntity*>(s);
    }
  }
  return nullptr;
}

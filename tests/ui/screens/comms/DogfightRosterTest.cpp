// The dogfight screen's roster on the sample installation's windows and pop-up menus, over a
// small campaign world with real flights: the trees rebuilt from the flights, the rows' IDs and
// texts, stale rows removed, selection, the remove and team buttons, the add-aircraft window and
// the menus of the rows. Every change the roster asks for is recorded as the request it sends.
#include "ui/screens/comms/DogfightRoster.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SampleScreens.h"
#include "UnitWorld.h"
#include "campaign/modes/Dogfight.h"
#include "campaign/units/air/Flight.h"
#include "ui/controls/C_ListBox.h"
#include "ui/controls/RosterItems.h"
#include "ui/screens/Screens.h"
#include "ui/screens/comms/DogfightScreen.h"
#include "ui/screens/core/ScreenLoaders.h"
#include "ui/toolkit/C_PopupMenu.h"
#include "vortlib/entities/VortanEntity.h"
#include "vortlib/entities/VortanSessionEntity.h"
#include "vu/core/VuDatabase.h"

namespace {

constexpr int32_t kRoster = 20400, kAdd = 21920;
constexpr uint8_t kNone = 255;

// The campaign world, set up and torn down by the roster's fixture around the screens'.
class World : public UnitWorldTest {
 public:
  void Up() { SetUp(); }
  void Down() { TearDown(); }
  void TestBody() override {}
};

// The local pilot: a game-layer session that enters a game without joining.
class Pilot : public VortanSessionEntity {
 public:
  Pilot() : VortanSessionEntity(0xFFFFFFFFu, "pilot") {}
  void Enter(VuGameEntity* game) {
    game_ = game;
    gameId_ = game != nullptr ? game->Id() : vuNullId;
  }
};

struct Request {
  std::string kind;
  VuEntity* flight;
  int team, slot, skill, type;
  bool operator==(const Request&) const = default;
};
std::vector<Request> gRequests;
std::ostream& operator<<(std::ostream& out, const Request& r) {
  return out << r.kind << "(" << r.flight << ", team " << r.team << ", slot " << r.slot << ", skill " << r.skill
             << ", type " << r.type << ")";
}

const RosterRequestSenders kRecorder = {
    [](VuEntity* f, int team, int slot, int skill, uint16_t type, bool take) {
      gRequests.push_back({take ? "take" : "add", f, team, slot, skill, type});
      return 1;
    },
    [](VuEntity* f, int slot) { gRequests.push_back({"release", f, 0, slot, 0, 0}); },
    [](VuEntity* f) { gRequests.push_back({"delete", f, 0, 0, 0, 0}); },
    [](VuEntity* f, int team) { gRequests.push_back({"team", f, team, 0, 0, 0}); },
    [](VuEntity* f, uint16_t type) { gRequests.push_back({"type", f, 0, 0, 0, type}); },
    [](VuEntity* f, int slot, int skill) { gRequests.push_back({"skill", f, 0, slot, skill, 0}); },
};

struct Slot {
  uint8_t skill, player;
};

class DogfightRosterTest : public SampleScreens {
 protected:
  void SetUp() override {
    SampleScreens::SetUp();
    world_.Up();
    previous_ = SetUnitBuilder(UnitKind::flight, FlightBuilder());
    // The flight classes stand for the sample's planes: one a player may fly (21148), one he may not (21147).
    Classify(kFlightUnit, 9, 3);
    Classify(kHelicopterFlight, 9, 2);
    pilot_ = new Pilot;
    ASSERT_EQ(vuDatabase->SilentInsert(pilot_), 1);
    vuLocalSessionEntity = pilot_;
    game_ = new VuGameEntity(0, "dogfight");
    ASSERT_EQ(vuDatabase->SilentInsert(game_), 1);
    pilot_->Enter(game_);
    game_->AddSession(pilot_);
    SetRosterRequestSenders(&kRecorder);
    gRequests.clear();
    LoadDogfightScreen();
    HookupDogfightMenus();
  }
  void TearDown() override {
    SetRosterRequestSenders(nullptr);
    if (gPopupMgr != nullptr) gPopupMgr->CloseMenu();
    ClearRosterTrees();
    FreeDogfightScreenData();
    TheDogfight.settings = DogfightSettings{};
    SetUnitBuilder(UnitKind::flight, previous_);
    world_.Down();
    SampleScreens::TearDown();
  }

  static void Classify(uint16_t type, uint8_t subtype, uint8_t specific) {
    VuEntityType& entry = gClassTables.entries[type - 100].vuClassData;
    entry.classInfo[VU_STYPE] = subtype;
    entry.classInfo[VU_SPTYPE] = specific;
  }

  FlightClass* AddFlight(uint8_t team, uint8_t callsign, uint8_t number, const std::vector<Slot>& slots,
                         uint16_t type = kFlightUnit) {
    FlightClass* flight = NewFlight(type, nullptr, nullptr);
    EXPECT_NE(flight, nullptr);
    flight->SetOwner(team);
    flight->SetCallsign(callsign, number);
    for (int s = 0; s < FlightClass::kAircraft; ++s) {
      const Slot slot = s < static_cast<int>(slots.size()) ? slots[static_cast<size_t>(s)] : Slot{kNone, kNone};
      flight->SetPilot(s, slot.skill);
      flight->SetSlotPlayer(s, slot.player);
    }
    EXPECT_EQ(vuDatabase->SilentInsert(flight), 1);
    return flight;
  }

  // The game type, with the roster's trees of that type shown.
  void SetGameType(int type) {
    TheDogfight.settings.gameType = static_cast<uint8_t>(type);
    UpdateDogfightTypeDisplay();
  }

  C_TreeList* Tree(int32_t id) { return Get<C_TreeList>(kRoster, id); }
  static int32_t FlightId(int team, int callsign, int number) { return team << 24 | callsign << 16 | number << 8; }

  // The tree's rows as "flight-id:children" and its pilot rows' texts.
  static std::vector<int32_t> TopIds(const C_TreeList* tree) {
    std::vector<int32_t> ids;
    for (const C_TreeList::Item* item = tree->GetRoot(); item != nullptr; item = item->next) ids.push_back(item->id);
    return ids;
  }
  static std::vector<std::string> PilotTexts(const C_TreeList* tree, int32_t flightId) {
    std::vector<std::string> texts;
    const C_TreeList::Item* flight = tree->Find(flightId);
    for (const C_TreeList::Item* item = flight != nullptr ? flight->child : nullptr; item != nullptr; item = item->next) {
      const auto* row = dynamic_cast<const C_PilotItem*>(item->control);
      texts.push_back(row != nullptr && row->GetText() != nullptr ? row->GetText() : "?");
    }
    return texts;
  }
  static std::string Text2(const C_TreeList* tree, int32_t flightId) {
    const C_TreeList::Item* item = tree->Find(flightId);
    const auto* row = item != nullptr ? dynamic_cast<const C_RosterFlightItem*>(item->control) : nullptr;
    return row != nullptr && row->GetText2() != nullptr ? row->GetText2() : "?";
  }

  // A click on a row of the tree, as the tree's callback gets it.
  void Click(int32_t treeId, int32_t itemId) {
    C_TreeList* tree = Tree(treeId);
    tree->RecalcSize();
    C_TreeList::Item* item = tree->Find(itemId);
    ASSERT_NE(item, nullptr) << itemId;
    tree->FindHotSpot(tree->GetX() + item->control->GetX() + 1, tree->GetY() + item->control->GetY() + 1);
    ASSERT_EQ(tree->GetLastItem(), item) << itemId;
    RosterTreeCB(treeId, C_TYPE_LMOUSEUP, tree);
  }
  // The row's pop-up menu opened on it.
  C_PopupMenu* OpenMenuOn(int32_t treeId, int32_t itemId) {
    Click(treeId, itemId);
    C_TreeList* tree = Tree(treeId);
    const int32_t menu = tree->GetLastItem()->control->GetMenu();
    EXPECT_EQ(gPopupMgr->OpenMenu(menu, 100, 100, tree), 1) << menu;
    return gPopupMgr->GetOpenMenu();
  }
  bool ButtonEnabled(int32_t id) { return Enabled(Control(kRoster, id)); }

  World world_;
  UnitBuilder previous_;
  Pilot* pilot_ = nullptr;
  VuGameEntity* game_ = nullptr;
};

// Every flight that is not dead is in the tree of all flights and in its team's tree; a slot gets
// a row unless both its bytes are 255; the digit in front of the plane's name counts the rows.
TEST_F(DogfightRosterTest, TheTreesHoldEveryFlightWithARowPerUsedSlot) {
  SetGameType(DogfightGameType::teamFurball);
  FlightClass* red = AddFlight(1, 3, 2, {{2, kNone}, {kNone, kNone}, {4, kNone}});
  AddFlight(2, 4, 1, {{0, kNone}});
  AddFlight(0, 5, 1, {{1, kNone}});
  FlightClass* gone = AddFlight(3, 6, 1, {{1, kNone}});
  gone->SetDead(true);
  RebuildRosterTrees();
  const struct {
    int32_t tree;
    std::vector<int32_t> ids;
  } trees[] = {{21800, {FlightId(1, 3, 2)}}, {21801, {FlightId(2, 4, 1)}}, {21802, {}}, {21803, {FlightId(0, 5, 1)}}};
  for (const auto& t : trees) EXPECT_EQ(TopIds(Tree(t.tree)), t.ids) << t.tree;
  EXPECT_EQ(Tree(21804)->Find(FlightId(1, 3, 2)) != nullptr && Tree(21804)->Find(FlightId(2, 4, 1)) != nullptr &&
                Tree(21804)->Find(FlightId(0, 5, 1)) != nullptr,
            true);
  EXPECT_EQ(Tree(21804)->Find(FlightId(3, 6, 1)), nullptr);
  // Slots 0 and 2 (skills 2 and 4): the skill texts, the pilot rows' IDs and the count.
  for (const int32_t tree : {21800, 21804}) {
    EXPECT_EQ(PilotTexts(Tree(tree), FlightId(1, 3, 2)), (std::vector<std::string>{"Cadet", "Ace"}));
    EXPECT_NE(Tree(tree)->Find(FlightId(1, 3, 2) + 1), nullptr);
    EXPECT_EQ(Tree(tree)->Find(FlightId(1, 3, 2) + 2), nullptr);
    EXPECT_NE(Tree(tree)->Find(FlightId(1, 3, 2) + 3), nullptr);
    EXPECT_EQ(Text2(Tree(tree), FlightId(1, 3, 2)).substr(0, 2), "2 ") << Text2(Tree(tree), FlightId(1, 3, 2));
    EXPECT_NE(Text2(Tree(tree), FlightId(1, 3, 2)).find("F-16C"), std::string::npos);
  }
  // A skill changed by the owner shows at the next rebuild.
  red->SetPilot(2, 0);
  RebuildRosterTrees();
  EXPECT_EQ(PilotTexts(Tree(21800), FlightId(1, 3, 2)), (std::vector<std::string>{"Cadet", "Recruit"}));
}

// A slot with a player byte gets the player's row only when a session of the game flies it;
// its skill byte may be 255.
TEST_F(DogfightRosterTest, APlayersSlotShowsThePilotOnlyWhenASessionFliesIt) {
  SetGameType(DogfightGameType::furball);
  FlightClass* flight = AddFlight(1, 3, 1, {{kNone, 7}, {1, kNone}});
  RebuildRosterTrees();
  EXPECT_EQ(Tree(21804)->Find(FlightId(1, 3, 1) + 1), nullptr);
  EXPECT_NE(Tree(21804)->Find(FlightId(1, 3, 1) + 2), nullptr);
  pilot_->SetPlayerFlight(flight);
  pilot_->SetAircraftSlot(0);
  pilot_->SetPilotSlot(7);
  pilot_->SetPlayerName("Lt. Able");
  pilot_->SetRating(1.5f);
  RebuildRosterTrees();
  const C_TreeList::Item* item = Tree(21804)->Find(FlightId(1, 3, 1) + 1);
  ASSERT_NE(item, nullptr);
  const auto* row = dynamic_cast<const C_PilotItem*>(item->control);
  ASSERT_NE(row, nullptr);
  EXPECT_TRUE(row->IsPlayer());
  EXPECT_EQ(row->GetSkill(), -1);
  EXPECT_EQ(row->GetMenu(), 21261);
  EXPECT_EQ(std::string(row->GetText()).rfind("Lt. Able (1", 0), 0u) << row->GetText();
  EXPECT_EQ(Text2(Tree(21804), FlightId(1, 3, 1))[0], '2');
}

// Rows the flights no longer back go at the next rebuild, even two rebuilds within one clock
// tick; a flight that changes team moves trees.
TEST_F(DogfightRosterTest, RowsNoLongerBackedByAFlightGoAtTheNextRebuild) {
  SetGameType(DogfightGameType::teamFurball);
  FlightClass* a = AddFlight(1, 3, 1, {{1, kNone}, {2, kNone}});
  FlightClass* b = AddFlight(2, 4, 1, {{1, kNone}});
  RebuildRosterTrees();
  a->SetPilot(1, kNone);
  b->SetDead(true);
  RebuildRosterTrees();
  EXPECT_EQ(Tree(21800)->Find(FlightId(1, 3, 1) + 2), nullptr);
  EXPECT_EQ(Text2(Tree(21800), FlightId(1, 3, 1)).substr(0, 1), "2");
  EXPECT_EQ(TopIds(Tree(21801)), std::vector<int32_t>{});
  EXPECT_EQ(Tree(21804)->Find(FlightId(2, 4, 1)), nullptr);
  a->SetOwner(2);
  RebuildRosterTrees();
  EXPECT_EQ(TopIds(Tree(21800)), std::vector<int32_t>{});
  EXPECT_EQ(TopIds(Tree(21801)), std::vector<int32_t>{FlightId(2, 3, 1)});
  ClearRosterTrees();
  for (const int32_t tree : {21800, 21801, 21802, 21803, 21804}) EXPECT_EQ(Tree(tree)->GetRoot(), nullptr) << tree;
}

// Clicking selects a flight or a pilot and clicking again clears it; the remove button of the
// game type (and, in a team game, of the flight's team) is enabled for a computer pilot only,
// and removing sends the release of that slot.
TEST_F(DogfightRosterTest, SelectionEnablesTheRemoveButtonOfAComputerPilot) {
  const struct {
    int type;
    int team;
    int32_t tree, button;
  } cases[] = {{DogfightGameType::furball, 2, 21804, 21888},
               {DogfightGameType::teamFurball, 2, 21801, 21885},
               {DogfightGameType::matchPlay, 3, 21802, 21886}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    SetGameType(c.type);
    FlightClass* flight = AddFlight(static_cast<uint8_t>(c.team), 3, 1, {{1, kNone}, {2, 5}});
    RebuildRosterTrees();
    const int32_t id = FlightId(c.team, 3, 1);
    Click(c.tree, id);
    EXPECT_EQ(RosterSelectedFlight(), flight->Id());
    EXPECT_EQ(RosterSelectedSlot(), -1);
    EXPECT_EQ(Tree(c.tree)->Find(id)->control->GetState(), 1);
    EXPECT_FALSE(ButtonEnabled(c.button));
    Click(c.tree, id);
    EXPECT_EQ(RosterSelectedFlight(), vuNullId);
    Click(c.tree, id + 1);
    EXPECT_EQ(RosterSelectedSlot(), 0);
    EXPECT_EQ(Tree(c.tree)->Find(id)->control->GetState(), 1);
    for (const int32_t other : {21884, 21885, 21886, 21887, 21888}) EXPECT_EQ(ButtonEnabled(other), other == c.button) << other;
    // A rebuild keeps the selection shown.
    RebuildRosterTrees();
    EXPECT_EQ(Tree(c.tree)->Find(id + 1)->control->GetState(), 1);
    gRequests.clear();
    Press(kRoster, c.button == 21886 ? 21885 : 21887);  // another team's button does nothing
    Press(kRoster, c.button);
    Press(kRoster, c.button);  // the slot is no longer selected: nothing more
    EXPECT_EQ(gRequests, (std::vector<Request>{{"release", flight, 0, 0, 0, 0}}));
    EXPECT_EQ(RosterSelectedSlot(), -1);
    EXPECT_FALSE(ButtonEnabled(c.button));
    flight->SetDead(true);
    RebuildRosterTrees();
  }
}

// The team buttons: join a team in a new flight of the default plane or in the selected flight of
// that team; the move buttons change the selected flight's team.
TEST_F(DogfightRosterTest, TheTeamButtonsAskForASeatOrATeamChange) {
  SetGameType(DogfightGameType::teamFurball);
  FlightClass* flight = AddFlight(2, 3, 1, {{1, kNone}});
  RebuildRosterTrees();
  const int defaultType = kFlightUnit;
  Press(kRoster, 21231);
  Press(kRoster, 21236);
  Click(21801, FlightId(2, 3, 1));
  Press(kRoster, 21232);
  Press(kRoster, 21231);
  Press(kRoster, 21238);
  EXPECT_EQ(gRequests, (std::vector<Request>{{"take", nullptr, 1, 0, 0, defaultType},
                                             {"take", nullptr, 2, 0, 0, defaultType},
                                             {"take", flight, 2, 0, 0, kFlightUnit - 100},
                                             {"take", nullptr, 1, 0, 0, defaultType},
                                             {"team", flight, 4, 0, 0, 0}}));
  // Outside a game nothing is asked.
  gRequests.clear();
  pilot_->Enter(nullptr);
  Press(kRoster, 21231);
  Press(kAdd, 21922);
  EXPECT_EQ(gRequests, std::vector<Request>{});
}

// A flight with a player in it may not be joined or moved while the plane table forbids a player
// its plane: text 622.
TEST_F(DogfightRosterTest, AFlightOfAPlaneNoPlayerMayFlyRefusesTheTeamButtons) {
  SetGameType(DogfightGameType::teamFurball);
  FlightClass* flight = AddFlight(1, 3, 1, {{1, kNone}}, kHelicopterFlight);
  flight->SetEntityFlag(LocalFlag::flownByPlayer);
  RebuildRosterTrees();
  Click(21800, FlightId(1, 3, 1));
  Press(kRoster, 21231);
  Press(kRoster, 21236);
  EXPECT_EQ(gRequests, std::vector<Request>{});
  EXPECT_TRUE(Shown(19500));
}

// The add-aircraft window: a computer pilot of the chosen plane and skill (the list's value less
// one); a free-for-all always makes a new flight of the team list's team, a team game fills the
// selected flight of the tab's team first.
TEST_F(DogfightRosterTest, AddAircraftAsksForAComputerPilot) {
  FlightClass* flight = AddFlight(2, 3, 1, {{1, kNone}});
  Get<C_ListBox>(kAdd, 21918)->SetValue(4);
  Get<C_ListBox>(kAdd, 21913)->SetValue(3);
  const struct {
    int type;
    int32_t tab;
    bool select;
    Request expected;
  } cases[] = {
      {DogfightGameType::furball, 21881, false, {"add", nullptr, 3, 0, 3, kFlightUnit}},
      {DogfightGameType::furball, 21881, true, {"add", nullptr, 3, 0, 3, kFlightUnit}},
      {DogfightGameType::teamFurball, 21876, true, {"add", flight, 2, 0, 3, kFlightUnit}},
      {DogfightGameType::teamFurball, 21877, true, {"add", nullptr, 3, 0, 3, kFlightUnit}},
      {DogfightGameType::matchPlay, 21876, false, {"add", nullptr, 2, 0, 3, kFlightUnit}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tab);
    SetGameType(c.type);
    RebuildRosterTrees();
    if (c.select != (RosterSelectedFlight() == flight->Id())) {
      Click(c.type == DogfightGameType::furball ? 21804 : 21801, FlightId(2, 3, 1));
    }
    Press(kRoster, c.tab);
    gRequests.clear();
    Press(kAdd, 21922);
    EXPECT_EQ(gRequests, std::vector<Request>{c.expected});
  }
  // The tab of the selected flight's team shows its plane and locks the list.
  SetGameType(DogfightGameType::teamFurball);
  RebuildRosterTrees();
  Click(21801, FlightId(2, 3, 1));
  Press(kRoster, 21876);
  EXPECT_FALSE(Enabled(Control(kAdd, 21919)));
  EXPECT_EQ(Get<C_ListBox>(kAdd, 21919)->GetValue(), 21148);
  Press(kRoster, 21875);
  EXPECT_TRUE(Enabled(Control(kAdd, 21919)));
}

// The rows' menus: a flight's (delete, add a pilot, take a seat, change the plane), a computer
// pilot's (remove, skill) and what a player's flight refuses.
TEST_F(DogfightRosterTest, TheRowMenusSendTheirRequests) {
  SetGameType(DogfightGameType::furball);
  FlightClass* flight = AddFlight(2, 3, 1, {{1, kNone}, {2, kNone}});
  RebuildRosterTrees();
  const int32_t id = FlightId(2, 3, 1);

  C_PopupMenu* menu = OpenMenuOn(21804, id);
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->GetID(), 21259);
  EXPECT_NE(menu->FindItem(21855)->flags & C_BIT_ENABLED, 0u);
  DeleteFlightMenuCB(21855, C_TYPE_LMOUSEUP, menu);
  EXPECT_FALSE(gPopupMgr->IsOpen());
  menu = OpenMenuOn(21804, id);
  AddPilotMenuCB(21099, C_TYPE_LMOUSEUP, menu);
  OpenMenuOn(21804, id);
  TakeSlotMenuCB(21195, C_TYPE_LMOUSEUP, menu);
  OpenMenuOn(21804, id);
  PlaneMenuCB(21148, C_TYPE_LMOUSEUP, menu);
  menu = OpenMenuOn(21804, id + 2);
  EXPECT_EQ(menu->GetID(), 21260);
  PilotSkillMenuCB(21200, C_TYPE_LMOUSEUP, menu);
  OpenMenuOn(21804, id + 2);
  RemovePilotMenuCB(21855, C_TYPE_LMOUSEUP, menu);
  OpenMenuOn(21804, id + 1);
  AddPilotToParentMenuCB(21096, C_TYPE_LMOUSEUP, menu);
  EXPECT_EQ(gRequests, (std::vector<Request>{{"delete", flight, 0, 0, 0, 0},
                                             {"add", flight, 2, 0, 3, 0},
                                             {"take", flight, 2, 0, 0, 0},
                                             {"type", flight, 0, 0, 0, kFlightUnit},
                                             {"skill", flight, 0, 1, 4, 0},
                                             {"release", flight, 0, 1, 0, 0},
                                             {"add", flight, 2, 0, 0, 0}}));

  // A flight with another player in it: no deleting, no plane change from here.
  flight->SetEntityFlag(LocalFlag::flownByPlayer);
  gRequests.clear();
  menu = OpenMenuOn(21804, id);
  PrepareFlightMenu(menu, Tree(21804));
  EXPECT_EQ(menu->FindItem(21855)->flags & C_BIT_ENABLED, 0u);
  EXPECT_EQ(menu->FindItem(21093)->flags & C_BIT_ENABLED, 0u);
  DeleteFlightMenuCB(21855, C_TYPE_LMOUSEUP, menu);
  EXPECT_EQ(gRequests, std::vector<Request>{});
  // The local player's own flight may change its plane.
  pilot_->SetPlayerFlight(flight);
  menu = OpenMenuOn(21804, id);
  PrepareFlightMenu(menu, Tree(21804));
  EXPECT_NE(menu->FindItem(21093)->flags & C_BIT_ENABLED, 0u);
}

// The team of a button or tab.
TEST_F(DogfightRosterTest, TeamOfTeamButton) {
  const struct {
    int32_t id;
    int team;
  } cases[] = {{21231, 1}, {21235, 1}, {21875, 1}, {21232, 2}, {21236, 2}, {21876, 2}, {21233, 3}, {21237, 3},
               {21877, 3}, {21234, 4}, {21238, 4}, {21878, 4}, {21881, 0}, {21239, 0}, {0, 0}};
  for (const auto& c : cases) EXPECT_EQ(TeamOfTeamButton(c.id), c.team) << c.id;
}

}  // namespace

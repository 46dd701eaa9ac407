// The map's pop-up menus over a small campaign world: which items a clicked thing shows (entity
// kind, own or enemy, the engagement editor, a flight still waiting or gone), the squadrons menu
// in a tactical engagement, and deleting a package whose second flight has already left.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "PlayerSession.h"
#include "TestFont.h"
#include "ToolkitFixture.h"
#include "UnitWorld.h"
#include "app/ConfigVars.h"
#include "campaign/Campaign.h"
#include "campaign/PlanningHooks.h"
#include "campaign/core/CampaignCore.h"
#include "campaign/core/CampaignPlanningHooks.h"
#include "campaign/core/CampaignTime.h"
#include "campaign/teams/TeamRelations.h"
#include "campaign/units/air/Flight.h"
#include "campaign/units/air/Package.h"
#include "campaign/units/air/Squadron.h"
#include "ui/controls/C_Text.h"
#include "ui/resources/ToolkitSymbols.h"
#include "ui/screens/map/C_UnitViewEntry.h"
#include "ui/screens/map/menus/MapMenus.h"
#include "ui/screens/shared/MessageWindows.h"
#include "ui/text/C_FontList.h"
#include "ui/text/C_StringTable.h"
#include "ui/toolkit/C_Button.h"
#include "ui/toolkit/C_Handler.h"
#include "ui/toolkit/C_PopupMenu.h"
#include "ui/toolkit/C_Window.h"
#include "ui/toolkit/O_Output.h"
#include "vortlib/entities/GameHooks.h"
#include "vortlib/entities/LocalSession.h"
#include "vortlib/entities/VortanGameEntity.h"
#include "vortlib/entities/VortanSessionEntity.h"
#include "vu/core/VuDatabase.h"

namespace {

// Noon of the first campaign day. It lies far enough from zero that a flight which left 30 minutes
// ago still has a positive take-off time, 11:30.
constexpr CampaignTime kNow = 12 * kCampaignHour;
constexpr uint8_t kOwn = 1, kEnemy = 2;

// True only for an item that exists, is enabled and is not invisible. A false result does not tell
// which of the three failed, so tests that care about one flag read it directly.
bool Shown(C_PopupMenu& menu, int32_t id) {
  const C_PopupMenu::Item* item = menu.FindItem(id);
  return item != nullptr && (item->flags & C_BIT_ENABLED) != 0 && (item->flags & C_BIT_INVISIBLE) == 0;
}

// Fixture with real flights, packages and squadrons, a player of country kOwn as the local
// session, and a flight menu holding the items that the menu functions switch. It replaces several
// globals, and TearDown has to put each of them back.
class MapMenusTest : public UnitWorldTest {
 protected:
  void SetUp() override {
    UnitWorldTest::SetUp();
    // SetUnitBuilder returns the builder it replaces. The three old ones are kept so that TearDown
    // can install them again.
    flights_ = SetUnitBuilder(UnitKind::flight, FlightBuilder());
    packages_ = SetUnitBuilder(UnitKind::package, PackageBuilder());
    squadrons_ = SetUnitBuilder(UnitKind::squadron, SquadronBuilder());
    TheCampaign.SetCurrentTime(kNow);
    // The current hooks are copied whole and the country and team hooks added to the copy, so the
    // other hooks stay in force and the saved set can be restored unchanged.
    savedHooks_ = CurrentGameHooks();
    VortanGameHooks hooks = savedHooks_;
    AddCountryTeamHooks(hooks);
    SetVortanGameHooks(hooks);
    savedLocal_ = vuLocalSessionEntity;
    player_ = new TestPlayerSession(vuLocalSession);
    // The reference taken here is released in TearDown; between the two the fixture may use
    // player_ as a plain pointer.
    VuReferenceEntity(player_);
    vuLocalSessionEntity = player_;
    player_->SetCountry(kOwn);
    gMainHandler = &tasking.handler;
    menu.Setup(kFlightMenu, 0, &tasking.handler, 0, 0, 0, 0);
    // Only the items that most tests need are added. The battalion hold items and the squadron
    // items are added by the tests that use them.
    for (int32_t id : {MapItem::deleteUnit, MapItem::abortFlight, MapItem::cancelFlight, MapItem::unitType,
                       MapItem::recon, MapItem::info, MapItem::fly}) {
      ASSERT_EQ(menu.AddItem(id, C_TYPE_NORMAL, "item", 0), 1);
    }
  }
  void TearDown() override {
    // The edit flag belongs to the current campaign and not to the fixture, so a test that ends in
    // the editor would otherwise pass that state on.
    CurrentCampaign().ClearFlags(CampFlag::teEdit);
    gMainHandler = nullptr;
    // The old local session goes back before the player's reference is dropped, so the global
    // never points to a session that may already be gone.
    vuLocalSessionEntity = savedLocal_;
    VuDeReferenceEntity(player_);
    SetVortanGameHooks(savedHooks_);
    SetUnitBuilder(UnitKind::flight, flights_);
    SetUnitBuilder(UnitKind::package, packages_);
    SetUnitBuilder(UnitKind::squadron, squadrons_);
    UnitWorldTest::TearDown();
  }
  // The package gets its owner before it is inserted in the database. Flights are attached to it
  // separately, through Flight, so a package straight from here is empty.
  PackageClass* Package(uint8_t owner) {
    PackageClass* package = NewPackage(kPackageUnit);
    package->SetOwner(owner);
    EXPECT_EQ(vuDatabase->SilentInsert(package), 1);
    return package;
  }
  // A flight of the package taking off `minutes` from now (negative: it has left).
  FlightClass* Flight(PackageClass* package, uint8_t owner, int minutes) {
    FlightClass* flight = NewFlight(kFlightUnit, package, nullptr);
    flight->SetOwner(owner);
    EXPECT_EQ(vuDatabase->SilentInsert(flight), 1);
    // The first waypoint carries the take-off time and the second lies an hour later. With minutes
    // at -30 they fall at 11:30 and 12:30, so at noon the flight is under way; with 30 they fall
    // at 12:30 and 13:30 and it is still waiting.
    flight->AddUnitWP(10, 10, 0, 400, kNow + minutes * kCampaignMinute, 0, 1);
    flight->AddUnitWP(20, 10, 0, 400, kNow + (minutes + 60) * kCampaignMinute, 0, 7);
    return flight;
  }
  // Stands for a click on a map icon. The targets share the fixture's one entry, so only the
  // entity tells them apart; the last value is false where a test wants no map icon.
  MapMenuTarget Target(CampBaseClass* entity) { return {&entry, entity, true}; }

  // Declared before the menu because the menu is set up with this window's handler. Members are
  // destroyed in reverse order, so the handler outlives the menu.
  ListedWindow tasking{100, 100, 15100};
  C_PopupMenu menu;
  C_UnitViewEntry entry{nullptr};
  UnitBuilder flights_, packages_, squadrons_;
  VuSessionEntity* savedLocal_ = nullptr;
  VortanGameHooks savedHooks_;
  TestPlayerSession* player_ = nullptr;
};

TEST_F(MapMenusTest, TheDeleteItemsFollowTheKindTheOwnerTheEditorAndTheTakeOff) {
  enum Kind { kWaitingFlight, kAirborneFlight, kPackage, kSquadron, kBattalion, kObjective };
  // The last four booleans are the expected visibility of the delete, cancel, abort and unit type
  // items, in that order.
  struct Case {
    const char* what;
    Kind kind;
    uint8_t owner;
    bool edit;
    bool remove, cancel, abort, type;
  };
  // One menu serves all rows, so each row also checks that what the row before it showed is hidden
  // again: cancel shows for the waiting flight and must be gone for the one in the air. Outside
  // the editor the owner decides; in the editor an enemy flight or squadron can be deleted too,
  // while an objective gets no item in either case.
  const Case cases[] = {
      {"own waiting flight: cancel", kWaitingFlight, kOwn, false, false, true, false, false},
      {"own flight in the air: send home", kAirborneFlight, kOwn, false, false, false, true, false},
      {"enemy flight: nothing", kWaitingFlight, kEnemy, false, false, false, false, false},
      {"own package: delete", kPackage, kOwn, false, true, false, false, false},
      {"enemy package: nothing", kPackage, kEnemy, false, false, false, false, false},
      {"squadron outside the editor: nothing", kSquadron, kOwn, false, false, false, false, false},
      {"objective: nothing", kObjective, kOwn, true, false, false, false, false},
      {"flight in the editor: delete", kWaitingFlight, kEnemy, true, true, false, false, false},
      {"squadron in the editor: delete", kSquadron, kEnemy, true, true, false, false, false},
      {"battalion in the editor: delete and type", kBattalion, kOwn, true, true, false, false, true},
      {"battalion outside the editor: nothing", kBattalion, kOwn, false, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The flag is set or cleared explicitly for each row, so the rows can be reordered without
    // inheriting the editor state.
    c.edit ? CurrentCampaign().SetFlags(CampFlag::teEdit) : CurrentCampaign().ClearFlags(CampFlag::teEdit);
    CampBaseClass* entity = nullptr;
    switch (c.kind) {
      // Take-off 30 minutes ahead or 30 minutes past is the only difference between the waiting
      // and the airborne flight, so the choice between cancel and abort rests on the time alone.
      case kWaitingFlight: entity = Flight(Package(c.owner), c.owner, 30); break;
      case kAirborneFlight: entity = Flight(Package(c.owner), c.owner, -30); break;
      case kPackage: entity = Package(c.owner); break;
      case kSquadron: {
        SquadronClass* squadron = NewSquadron(kSquadronUnit);
        squadron->SetOwner(c.owner);
        EXPECT_EQ(vuDatabase->SilentInsert(squadron), 1);
        entity = squadron;
        break;
      }
      case kBattalion: entity = AddUnit<TestGroundUnit>(kArmorBattalion, 10, 10, c.owner); break;
      case kObjective: entity = Add(kTownObjective, 5, 5, c.owner); break;
    }
    SetMenuDeleteItems(&menu, Target(entity));
    EXPECT_EQ(Shown(menu, MapItem::deleteUnit), c.remove);
    EXPECT_EQ(Shown(menu, MapItem::cancelFlight), c.cancel);
    EXPECT_EQ(Shown(menu, MapItem::abortFlight), c.abort);
    EXPECT_EQ(Shown(menu, MapItem::unitType), c.type);
  }
}

TEST_F(MapMenusTest, WithoutAnIconEntryTheDeleteItemFollowsTheAirTaskingToggle) {
  auto* toggle = new C_Button();
  toggle->Setup(15104, C_TYPE_TOGGLE, 0, 0);
  tasking.window->AddControl(toggle);
  // Shown by hand first, so that the later check can tell an item left alone from one that was
  // hidden by the call.
  ShowMenuItem(&menu, MapItem::cancelFlight, true);
  // An empty target has no entry and no entity, so the decision can come only from the toggle in
  // the air tasking window: state 0 shows the delete item, state 1 hides it.
  SetMenuDeleteItems(&menu, {});
  EXPECT_TRUE(Shown(menu, MapItem::deleteUnit)) << "the package tree is shown";
  EXPECT_TRUE(Shown(menu, MapItem::cancelFlight)) << "the others are left as they are";
  toggle->SetState(1);
  SetMenuDeleteItems(&menu, {});
  EXPECT_FALSE(Shown(menu, MapItem::deleteUnit));
}

TEST_F(MapMenusTest, ReconAndInformationShowAnEnemyFlightOnlyWhenSpottedOrInTheEditor) {
  gMapPlayerTeam = kOwn;
  FlightClass* enemy = Flight(Package(kEnemy), kEnemy, 30);
  struct Case {
    const char* what;
    bool spotted, edit, shown;
  };
  // One flight serves all rows and nothing here takes the spotting back, so the unseen row has to
  // stay first.
  const Case cases[] = {
      {"unseen", false, false, false}, {"spotted", true, false, true}, {"in the editor", false, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.edit ? CurrentCampaign().SetFlags(CampFlag::teEdit) : CurrentCampaign().ClearFlags(CampFlag::teEdit);
    // Marks the flight as spotted by the player's own team at the current time, the same team that
    // gMapPlayerTeam names.
    if (c.spotted) enemy->SetSpotted(kOwn, kNow, true);
    SetMenuReconItem(&menu, Target(enemy));
    SetMenuInfoItem(&menu, Target(enemy));
    EXPECT_EQ(Shown(menu, MapItem::recon), c.shown);
    EXPECT_EQ(Shown(menu, MapItem::info), c.shown);
  }
}

TEST_F(MapMenusTest, FlyingIsOfferedForTheirOwnFlightsOnlyWhileEnemyRoutesAreHidden) {
  FlightClass* own = Flight(Package(kOwn), kOwn, 30);
  FlightClass* enemy = Flight(Package(kEnemy), kEnemy, 30);
  const bool saved = g_bHideEnemyWP;
  // Reads the enabled bit alone, because this test is about whether flying can be chosen and not
  // about whether the item is visible.
  const auto enabled = [&] { return (menu.FindItem(MapItem::fly)->flags & C_BIT_ENABLED) != 0; };
  g_bHideEnemyWP = true;
  SetMenuFlyItem(&menu, Target(own));
  EXPECT_TRUE(enabled());
  SetMenuFlyItem(&menu, Target(enemy));
  EXPECT_FALSE(enabled());
  // With enemy routes no longer hidden, the same enemy flight that was just refused is offered.
  g_bHideEnemyWP = false;
  SetMenuFlyItem(&menu, Target(enemy));
  EXPECT_TRUE(enabled());
  // The editor overrides ownership: even the player's own flight, accepted at the start, is
  // refused now.
  CurrentCampaign().SetFlags(CampFlag::teEdit);
  SetMenuFlyItem(&menu, Target(own));
  EXPECT_FALSE(enabled()) << "not in the editor";
  // The EXPECT macros above record a failure and go on, so this restore is reached even when one
  // of them fails.
  g_bHideEnemyWP = saved;
}

// The hold items show for an own battalion that takes the player's orders, the toggle checked
// while it holds; for anything else they hide; without a map icon the menu is left as it is.
TEST_F(MapMenusTest, TheHoldItemsShowForTheirOwnBattalionsUnderOrders) {
  // Toggles, since the test reads the checked state of one of them. They are added here because
  // the fixture's menu does not have them.
  for (int32_t id : {MapItem::battalionHold, MapItem::battalionToggle}) ASSERT_EQ(menu.AddItem(id, C_TYPE_TOGGLE, "hold", 0), 1);
  // kUnderOrders is a bit of the unit flags and kHeld a bit of the battalion's orders. They live
  // in different words, so a row can set either without the other.
  constexpr uint32_t kUnderOrders = 0x10;
  constexpr int kHeld = 0x2;
  struct Case {
    const char* what;
    uint8_t owner;
    uint32_t flags;
    int orders;
    bool objective, shown;
    int16_t checked;
  };
  // The first two rows differ only in the held bit, which changes the toggle's state from 0 to 1
  // but not the visibility. The third row holds without being under orders and stays hidden, so
  // holding alone is not enough.
  const Case cases[] = {
      {"own, under orders", kOwn, kUnderOrders, 0, false, true, 0},
      {"own, under orders, holding", kOwn, kUnderOrders, kHeld, false, true, 1},
      {"own, not under orders", kOwn, 0, kHeld, false, false, 0},
      {"enemy", kEnemy, kUnderOrders, 0, false, false, 0},
      {"an objective", kOwn, kUnderOrders, 0, true, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CampBaseClass* entity = nullptr;
    if (c.objective) {
      entity = Add(kTownObjective, 5, 5, c.owner);
    } else {
      auto* battalion = AddUnit<TestGroundUnit>(kArmorBattalion, 10, 10, c.owner);
      battalion->SetUnitFlags(c.flags);
      battalion->orders = c.orders;
      entity = battalion;
    }
    SetMenuBattalionItems(&menu, Target(entity));
    EXPECT_EQ(Shown(menu, MapItem::battalionHold), c.shown);
    EXPECT_EQ(Shown(menu, MapItem::battalionToggle), c.shown);
    // The checked state is compared only for visible items; the zeros in the hidden rows are not
    // tested.
    if (c.shown) {
      EXPECT_EQ(menu.FindItem(MapItem::battalionToggle)->state, c.checked);
    }
  }
  // The last row left the item hidden, so it is shown by hand. The call that follows has no map
  // icon and would be caught if it hid the item anyway.
  ShowMenuItem(&menu, MapItem::battalionHold, true);
  SetMenuBattalionItems(&menu, {&entry, nullptr, false});
  EXPECT_TRUE(Shown(menu, MapItem::battalionHold)) << "no map icon: left alone";
}

// The squadrons at the clicked squadron's airbase are listed in a campaign; in a tactical
// engagement the menu lists none and hides its header.
TEST_F(MapMenusTest, TheSquadronsMenuListsTheAirbasesSquadronsButNoneInAnEngagement) {
  C_StringTable strings;
  strings.Setup(2000);
  // The global points to a local table, so it must be set back to null before the test returns.
  gStringTable = &strings;
  C_PopupMenu squadrons;
  squadrons.Setup(kAirbaseMenu, 0, &tasking.handler, 0, 0, 0, 0);
  // The bound is inclusive: one header plus kAirbaseSquadronItems entries directly after it.
  for (int32_t id = MapItem::squadronHeader; id <= MapItem::squadronHeader + kAirbaseSquadronItems; ++id) {
    ASSERT_EQ(squadrons.AddItem(id, C_TYPE_NORMAL, "squadron", 0), 1);
  }
  TestCampEntity* airbase = Add(kAirbaseObjective, 10, 10, kOwn);
  std::vector<SquadronClass*> listed;
  // Both squadrons name the airbase by id before they are inserted, which is what ties them to it
  // for the listing.
  for (int i = 0; i < 2; ++i) {
    SquadronClass* squadron = NewSquadron(kSquadronUnit);
    squadron->SetOwner(kOwn);
    squadron->SetUnitAirbase(airbase->Id());
    ASSERT_EQ(vuDatabase->SilentInsert(squadron), 1);
    listed.push_back(squadron);
  }
  // Looks only at the invisible bit, so unlike Shown it does not depend on whether an item is
  // enabled.
  const auto shown = [&](int32_t id) { return (squadrons.FindItem(id)->flags & C_BIT_INVISIBLE) == 0; };
  struct Case {
    const char* what;
    int gameType;
    bool header;
    int count;
  };
  // The campaign runs first and leaves the header and two entries visible, so the engagement has
  // to hide them and not just leave them unset.
  const Case cases[] = {{"campaign", GameType::campaign, true, 2}, {"tactical engagement", GameType::tacticalEngagement, false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto* game = new VortanGameEntity(0, "game");
    game->SetGameType(c.gameType);
    ASSERT_EQ(vuDatabase->SilentInsert(game), 1);
    // The game type reaches the menu code through the game that the player has joined;
    // ListAirbaseSquadrons itself is given only the menu and the target.
    player_->Join(game);
    // The target is one of the squadrons and not the airbase, so the other squadron can be found
    // only by way of the airbase they share.
    ListAirbaseSquadrons(&squadrons, Target(listed[0]));
    EXPECT_EQ(shown(MapItem::squadronHeader), c.header);
    for (int i = 0; i < kAirbaseSquadronItems; ++i) {
      EXPECT_EQ(shown(MapItem::firstSquadron + i), i < c.count) << i;
    }
    // Each id is searched for instead of compared by position, so the test does not fix the order
    // in which the squadrons are listed.
    for (int i = 0; i < c.count; ++i) {
      const VU_ID id = listed[static_cast<size_t>(i)]->Id();
      EXPECT_NE(std::find(gAirbaseSquadrons.begin(), gAirbaseSquadrons.end(), id), gAirbaseSquadrons.end()) << i;
    }
    if (c.count > 0) {
      const std::string label = squadrons.FindItem(MapItem::firstSquadron)->label->GetText();
      EXPECT_NE(label.find(" FS"), std::string::npos) << label;
      // Item firstSquadron + 1 stands for index 1 of gAirbaseSquadrons. The expected squadron is
      // taken from that list and not from the local one, whose order may differ.
      SelectAirbaseSquadron(MapItem::firstSquadron + 1, C_TYPE_LMOUSEUP, &squadrons);
      EXPECT_EQ(player_->PlayerSquadron(), vuDatabase->Find(gAirbaseSquadrons[1])) << "the chosen one is the player's";
    }
    // The player leaves before the game is removed, so the session is not left in a game that is
    // no longer in the database.
    player_->Join(nullptr);
    vuDatabase->Remove(game);
  }
  // Cleaned up while the string table and the handler still exist.
  squadrons.Cleanup();
  gStringTable = nullptr;
}

// A package with a waiting flight, one already in the air and another waiting: nothing is
// deleted and the player is told why.
TEST_F(MapMenusTest, APackageWithAFlightInTheAirIsLeftWholeAndThePlayerIsTold) {
  C_FontList fonts;
  fonts.Setup(nullptr);
  fonts.GetTable()->Add(1, TestFont());
  // The global points to a local font list and is set to null again at the end. The message needs
  // a font to be built with.
  gFontList = &fonts;
  // The test owns the message window and only lends it to the handler, so it has to be taken off
  // the handler before the pointer goes out of scope.
  auto message = std::make_unique<C_Window>();
  message->Setup(kMessageWindowID, 0, 300, 200);
  message->SetFlagBitOff(C_BIT_REMOVE);
  message->SetClientArea(20, 40, 200, 120, 1);
  tasking.handler.AddWindow(message.get(), 0);
  PackageClass* package = Package(kOwn);
  FlightClass* first = Flight(package, kOwn, 30);
  // The airborne flight sits between two waiting ones. Deleting one by one and stopping at the
  // first that has left would already have lost the first flight, so all must be checked before
  // any is deleted.
  FlightClass* second = Flight(package, kOwn, -5);
  FlightClass* third = Flight(package, kOwn, 40);
  // 0 is a refusal; the package that can be deleted further down gives 1.
  EXPECT_EQ(DeletePackage(package), 0);
  EXPECT_FALSE(first->IsDead()) << "the flight before the airborne one stays";
  EXPECT_FALSE(second->IsDead());
  EXPECT_FALSE(third->IsDead());
  EXPECT_EQ(package->GetElementCount(), 3);
  EXPECT_NE(tasking.handler.GetWindowFlags(kMessageWindowID) & C_BIT_ENABLED, 0u) << "the refusal is shown";
  std::string text;
  // The text of all text controls is joined, since the message need not be in one control.
  // Controls of other types and texts that are null are skipped.
  for (auto* entry = message->GetControlList(); entry != nullptr; entry = entry->next) {
    if (auto* shown = dynamic_cast<C_Text*>(entry->control); shown != nullptr && shown->GetText() != nullptr) text += shown->GetText();
  }
  EXPECT_NE(text.find("Can't delete this package - at least one flight is already in the air!"), std::string::npos) << text;

  // The counterpart without an airborne flight: the same call now deletes both flights, which
  // shows that the refusal above came from the one that had left.
  PackageClass* waiting = Package(kOwn);
  FlightClass* a = Flight(waiting, kOwn, 30);
  FlightClass* b = Flight(waiting, kOwn, 40);
  EXPECT_EQ(DeletePackage(waiting), 1);
  EXPECT_TRUE(a->IsDead());
  EXPECT_TRUE(b->IsDead());
  tasking.handler.RemoveWindow(message.get());
  gFontList = nullptr;
}

// In the editor a unit that flights have as their target is deleted only after the question;
// its OK clears their target and deletes the unit.
TEST_F(MapMenusTest, DeletingATargetInTheEditorAsksFirstAndTheAnswerClearsTheFlightsTargets) {
  C_FontList fonts;
  fonts.Setup(nullptr);
  fonts.GetTable()->Add(1, TestFont());
  gFontList = &fonts;
  C_StringTable strings;
  strings.Setup(2000);
  // The local table starts without this text, so the test supplies entry 654 for the question
  // itself.
  strings.SetString(654, "Flights have this unit as their target.");
  gStringTable = &strings;
  auto message = std::make_unique<C_Window>();
  message->Setup(kMessageWindowID, 0, 300, 200);
  message->SetFlagBitOff(C_BIT_REMOVE);
  message->SetClientArea(20, 40, 200, 120, 1);
  tasking.handler.AddWindow(message.get(), 0);
  CurrentCampaign().SetFlags(CampFlag::teEdit);
  auto* battalion = AddUnit<TestGroundUnit>(kArmorBattalion, 10, 10, kEnemy);
  FlightClass* flight = Flight(Package(kOwn), kOwn, 30);
  // This link from the flight to the battalion is what makes the deletion ask; the flight is the
  // player's own and the battalion an enemy's.
  flight->SetMissionTargetId(battalion->Id());

  // The call returns with the question open and nothing changed. The answer callback gets no
  // battalion, so the pending one has to be remembered between the two calls.
  DeleteMenuEntity(battalion, nullptr, nullptr);
  EXPECT_FALSE(battalion->IsDead()) << "asked first";
  EXPECT_EQ(flight->GetMissionTargetId(), battalion->Id());
  EXPECT_NE(tasking.handler.GetWindowFlags(kMessageWindowID) & C_BIT_ENABLED, 0u) << "the question is shown";

  // Stands in for the OK button. Its id is the same 19501 that is passed to the callback.
  BoxControl ok(19501, 0, 0, 10, 10, 0);
  ConfirmDeleteTarget(19501, C_TYPE_LMOUSEUP, &ok);
  EXPECT_TRUE(battalion->IsDead());
  // The target is reset to the null id, so the flight does not keep the id of a dead unit.
  EXPECT_EQ(flight->GetMissionTargetId(), vuNullId);
  // The flag is global; left true, it would still be set when the next deletion starts.
  EXPECT_FALSE(gMapDeleteConfirmed) << "cleared after the delete";
  tasking.handler.RemoveWindow(message.get());
  gStringTable = nullptr;
  gFontList = nullptr;
}

}  // namespace

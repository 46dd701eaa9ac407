// The radio and wingman key commands on the key tests' player aircraft: the radio guard, the
// menu keys reaching the pop-up menu, the send key closing it once the player cannot talk, the
// 138 orders against the command table, and the designated target.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "SimKeysTestSupport.h"
#include "app/DisplayConfig.h"
#include "sim/cockpit/OTWDriver.h"
#include "sim/cockpit/radiomenu/MenuManager.h"
#include "sim/input/KeyCommands.h"
#include "sim/input/KeyDispatch.h"
#include "sim/keys/DesignatedTarget.h"
#include "sim/keys/WingmanKeyCommands.h"

namespace {

using keystest::SimKeysTest;

// Two menus, known by their position: 0 is the tower's with two pages, 1 the wingman's with one.
// The first number of a #MENU line is its page count and that of a #PAGE line its item count, so
// both must change when lines are added.
const char* const kMenus =
    "#MENUMANAGER 2 30 0\n"
    "#MENU ATCMsg AiNoExtent 2 0 cyan Tower\n"
    "#PAGE 1 0 white Approach\n"
    "#ITEM 0 0 white 0.1 0 Request landing\n"
    "#PAGE 1 0 white Ground\n"
    "#ITEM 0 0 white 0.1 3 Request take-off\n"
    "#MENU WingmanMsg AiWingman 1 0 yellow Wingman\n"
    "#PAGE 1 0 white Formation\n"
    "#ITEM 0 0 white 0.1 1 Wedge\n";

class RadioKeyCommandsTest : public SimKeysTest {
 protected:
  void SetUp() override {
    SimKeysTest::SetUp();
    // The driver owns the manager, and the commands find it through ThePopupMenu().
    OTWDriver.popupMenu = std::make_unique<MenuManager>(kMenus, 800, 600, 1.0f, 0, 0);
    menu = ThePopupMenu();
    // The pending combination is global, so it is cleared before and after each test to keep a
    // half-finished key sequence from reaching the next one.
    PendingKeyCombo = kNoKeyCombo;
  }
  void TearDown() override {
    OTWDriver.popupMenu.reset();
    PendingKeyCombo = kNoKeyCombo;
    SimKeysTest::TearDown();
  }
  // A plain pointer to the manager made in SetUp. It dangles once a test puts another manager into
  // the driver, so such a test must fetch its own.
  MenuManager* menu = nullptr;
};

TEST_F(RadioKeyCommandsTest, TheMenuKeysOpenTheirMenusAndStepTheirPages) {
  Press("RadioTowerCommand", 20);
  ASSERT_TRUE(menu->IsShown());
  EXPECT_EQ(menu->CurrentMenu(), 0);
  // While the menu is open, the key that opened it stays pending, which is how the next press is
  // taken as an answer to the menu.
  EXPECT_EQ(PendingKeyCombo, (KeyCombo{20, 0}));
  Press("OTWRadioMenuStep");
  EXPECT_EQ(menu->CurrentPageIndex(), 1);
  Press("OTWRadioMenuStepBack");
  EXPECT_EQ(menu->CurrentPageIndex(), 0);
  // Pressed again while open, a menu key is a key for the menu: W is no digit, so it closes.
  Press("RadioWingCommand", 17);
  EXPECT_FALSE(menu->IsShown());
  // The press before was used up in closing the menu. With it closed, the same key opens the
  // wingman menu.
  Press("RadioWingCommand", 17);
  EXPECT_EQ(menu->CurrentMenu(), 1);
}

// The same key is tried with the ejection begun and not begun, so the flag alone decides whether
// the menu opens.
TEST_F(RadioKeyCommandsTest, AfterTheEjectionBeginsNoRadioCommandActs) {
  aircraft->ejecting = 1;
  Press("RadioTowerCommand", 20);
  EXPECT_FALSE(menu->IsShown());
  aircraft->ejecting = 0;
  Press("RadioTowerCommand", 20);
  EXPECT_TRUE(menu->IsShown());
  // Still the player's aircraft and not dead: the send key leaves the open menu alone.
  aircraft->ejecting = 1;
  Press("RadioMessageSend", 30);
  EXPECT_TRUE(menu->IsShown());
}

TEST_F(RadioKeyCommandsTest, TheSendKeyClosesTheMenuOnceThereIsNoPlayerVehicle) {
  Press("RadioTowerCommand", 20);
  ASSERT_TRUE(menu->IsShown());
  SimDriver.SetPlayerEntity(nullptr);
  Press("RadioMessageSend", 30);
  EXPECT_FALSE(menu->IsShown());
  // Closing has to clear the pending key too, or the next key would still be taken for the menu.
  EXPECT_EQ(PendingKeyCombo, kNoKeyCombo);
}

// The menu is left on its second page before Esc closes it. Reopening must keep the menu, index 0,
// but go back to page 0.
TEST_F(RadioKeyCommandsTest, TheSendKeyReopensTheCurrentMenuAtItsFirstPage) {
  Press("RadioTowerCommand", 20);
  Press("OTWRadioMenuStep");
  Press("RadioTowerCommand", 1);  // Esc closes
  ASSERT_FALSE(menu->IsShown());
  Press("RadioMessageSend", 46);
  EXPECT_TRUE(menu->IsShown());
  EXPECT_EQ(menu->CurrentMenu(), 0);
  EXPECT_EQ(menu->CurrentPageIndex(), 0);
}

TEST_F(RadioKeyCommandsTest, EveryWingmanOrderIsACommandOfTheTableAndRegistered) {
  const std::vector<WingmanKeyOrder> orders = WingmanKeyOrders();
  ASSERT_EQ(orders.size(), 138u);
  std::set<std::string> names;
  // With no player vehicle no order is sent, and a registered command reports nothing.
  SimDriver.SetPlayerEntity(nullptr);
  // Empties the record of calls made so far, so that each order is judged by its own.
  TakeCalls();
  for (const WingmanKeyOrder& order : orders) {
    names.insert(order.name);
    // Checks the table by name, while the press below checks that the command is registered under
    // that name: an unregistered one would show up in the calls.
    EXPECT_NE(FindKeyCommand(order.name.c_str()), nullptr) << order.name;
    Press(order.name.c_str());
    const std::vector<std::string> calls = TakeCalls();
    EXPECT_TRUE(calls.empty()) << order.name << ": " << (calls.empty() ? "" : calls[0]);
    // The extent decides the first word of the name: 0 is Wingman, 1 Element and 2 Flight.
    const std::string prefix = order.extent == 0 ? "Wingman" : order.extent == 1 ? "Element" : "Flight";
    // A search from the back limited to position 0 finds the prefix only at the very start of the
    // name.
    EXPECT_EQ(order.name.rfind(prefix, 0), 0u) << order.name;
    EXPECT_EQ(order.designates, order.order == 9 || order.order == 10) << order.name;
  }
  // The set drops duplicates, so a full 138 means that no two orders share a name.
  EXPECT_EQ(names.size(), 138u);
}

// A name with the order number and extent expected for it. FlightBreakRight, for example, is order
// 15 with extent 2, and WingmanBreakRight the same order with extent 0.
struct OrderRow {
  const char* name;
  uint32_t order;
  int extent;
};

TEST_F(RadioKeyCommandsTest, TheOrdersAndExtentsFollowTheNames) {
  const OrderRow rows[] = {
      {"WingmanBreakRight", 15, 0}, {"FlightBreakRight", 15, 2}, {"ElementForm4", 65, 1},
      {"WingmanSpread", 0, 0},      {"FlightDesignateGroup", 10, 2}, {"ElementDropStores", 58, 1},
      {"WingmanArrow", 7, 0},       {"FlightFluid", 8, 2},       {"ElementRTB", 37, 1},
  };
  const std::vector<WingmanKeyOrder> orders = WingmanKeyOrders();
  for (const OrderRow& row : rows) {
    // Without this flag a name absent from the orders would skip both comparisons and pass.
    bool found = false;
    for (const WingmanKeyOrder& order : orders) {
      if (order.name != row.name) continue;
      found = true;
      EXPECT_EQ(order.order, row.order) << row.name;
      EXPECT_EQ(order.extent, row.extent) << row.name;
    }
    EXPECT_TRUE(found) << row.name;
  }
}

TEST_F(RadioKeyCommandsTest, EveryRadioCommandIsRegistered) {
  for (const char* name : {"RadioWingCommand", "RadioElementCommand", "RadioFlightCommand", "RadioTankerCommand",
                           "RadioTowerCommand", "RadioAWACSCommand", "RadioMenuCommand", "RadioMessageSend",
                           "OTWRadioMenuStep", "OTWRadioMenuStepBack", "SimCycleRadioChannel", "ATCRequestClearance",
                           "ATCRequestEmergencyClearance", "ATCRequestTakeoff", "ATCRequestTaxi", "ATCAbortApproach",
                           "ATCReqLandingNumber", "ATCRequestOHB", "FACCheckIn", "FACWilco", "FACUnable", "FACReady",
                           "FACCheckOut", "FACIn", "FACOut", "FACRequestMark", "FACRequestTarget", "FACRequestBDA",
                           "FACRequestLocation", "FACRequestTACAN", "TankerRequestFuel", "TankerReadyForGas",
                           "TankerDoneRefueling", "TankerBreakaway", "AWACSWilco", "AWACSUnable", "AWACSRequestPicture",
                           "AWACSRequestHelp", "AWACSRequestRelief", "AWACSRequestTanker", "AWACSRequestCarrier"}) {
    TakeCalls();
    // Without a player vehicle the commands have nobody to talk for, so what remains to be seen is
    // whether the press reaches a registered command.
    SimDriver.SetPlayerEntity(nullptr);
    Press(name);
    // A press of an unregistered command leaves a call that mentions its name. Other calls are
    // allowed.
    for (const std::string& call : TakeCalls()) EXPECT_EQ(call.find(name), std::string::npos) << call;
  }
  // The two names share one command function, so a change to it affects both keys.
  EXPECT_EQ(FindKeyCommand("FACWilco"), FindKeyCommand("FACCheckIn"));
}

// The pod and the radar get different ids, so each result shows its source. The pod's 7,8 counts
// when a ground mode is on and the pod is the sensor of interest. Without either condition the
// radar's 5,6 is used.
TEST_F(RadioKeyCommandsTest, OutsideAGroundModeOnlyTheRadarGivesTheTarget) {
  LaserPodClass* pod = GivePod();
  ASSERT_EQ(FindLaserPod(aircraft), pod);
  pod->flags |= SimSensor::kSOI;
  pod->cursorTargetId = VU_ID{7, 8};
  radar->cursorTargetId = VU_ID{5, 6};
  EXPECT_EQ(FindDesignatedTargetId(aircraft, nullptr), (VU_ID{5, 6}));
  fcc->SetMasterMode(SimFireControl::kAirGroundBomb);
  ASSERT_EQ(fcc->GetMasterMode(), SimFireControl::kAirGroundBomb);
  pod->flags |= SimSensor::kSOI;  // the mode change picks its own sensor of interest
  EXPECT_EQ(FindDesignatedTargetId(aircraft, nullptr), (VU_ID{7, 8}));
  pod->flags &= ~SimSensor::kSOI;
  EXPECT_EQ(FindDesignatedTargetId(aircraft, nullptr), (VU_ID{5, 6}));
  radar->cursorTargetId = vuNullId;
  // The pod still holds 7,8 in a ground mode, but without being the sensor of interest it is no
  // fallback for an empty radar cursor.
  EXPECT_EQ(FindDesignatedTargetId(aircraft, nullptr), vuNullId);
}

TEST_F(RadioKeyCommandsTest, APadlockedObjectWinsUnlessItIsAMissile) {
  radar->cursorTargetId = VU_ID{5, 6};
  MissileClass* shot = CurrentMissile(FireControlComputer::wtAim9);
  ASSERT_NE(shot, nullptr);
  // The missile is passed as the padlocked object and is passed over in favour of the radar's
  // target.
  EXPECT_EQ(FindDesignatedTargetId(aircraft, shot), (VU_ID{5, 6}));
  // With a null id, the aircraft as a target could not be told from no target at all.
  if (aircraft->Id() != vuNullId) {
    EXPECT_EQ(FindDesignatedTargetId(aircraft, aircraft), aircraft->Id());
    // The player's designation takes the out-the-window driver's padlocked object.
    OTWDriver.padlockTarget = aircraft;
    EXPECT_EQ(FindDesignatedTargetId(aircraft), aircraft->Id());
    // The driver is global, so the padlock is taken back here. The next check then shows the
    // radar's target returning.
    OTWDriver.padlockTarget = nullptr;
  }
  EXPECT_EQ(FindDesignatedTargetId(aircraft), (VU_ID{5, 6}));
  // No aircraft means no radar to ask, and the answer is the null id, not a crash.
  EXPECT_EQ(FindDesignatedTargetId(nullptr, nullptr), vuNullId);
}

}  // namespace

namespace {

// In the first menu an item's code is the index of the menu to open: 1 is the wingman menu, while
// 99 and -1 lie outside the two that exist. In the second menu the codes are orders, 125 being a
// target choice and 1 an ordinary one.
const char* const kMenuOfMenus =
    "#MENUMANAGER 2 30 0\n"
    "#MENU MenuMsg AiNoExtent 1 0 white Menus\n"
    "#PAGE 3 0 white Menus\n"
    "#ITEM 1 0 white 0.1 1 Wingman\n"
    "#ITEM 1 0 white 0.1 99 Beyond the file\n"
    "#ITEM 1 0 white 0.1 -1 Before the file\n"
    "#MENU WingmanMsg AiWingman 1 0 yellow Wingman\n"
    "#PAGE 2 0 white Targets\n"
    "#ITEM 1 0 white 0.1 125 A target choice\n"
    "#ITEM 1 0 white 0.1 1 Wedge\n";

TEST_F(RadioKeyCommandsTest, AMenuItemOpensTheMenuItNamesAndACodeBeyondTheFileDoesNothing) {
  // Replaces the manager from SetUp and destroys it, so this test uses its own menus pointer and
  // not the fixture's.
  OTWDriver.popupMenu = std::make_unique<MenuManager>(kMenuOfMenus, 800, 600, 1.0f, 0, 0);
  MenuManager* menus = ThePopupMenu();
  for (int key : {3, 4}) {  // the items beyond and before the file's menus
    // Opened again in each pass, because the choice before has closed it.
    Press("RadioMenuCommand", 50);
    ASSERT_TRUE(menus->IsShown());
    Press("RadioMenuCommand", key);
    EXPECT_FALSE(menus->IsShown()) << key;
    EXPECT_EQ(menus->CurrentMenu(), 0) << key;
  }
  Press("RadioMenuCommand", 50);
  // Key code 2 is the digit 1 and picks the first item. Its code 1 opens the wingman menu at its
  // first page.
  Press("RadioMenuCommand", 2);
  EXPECT_TRUE(menus->IsShown());
  EXPECT_EQ(menus->CurrentMenu(), 1);
  EXPECT_EQ(menus->CurrentPageIndex(), 0);
}

// Both choices come from the same page. Key code 2 picks the item with order 125, after which a
// menu is still shown, and key code 3 picks order 1, which closes it.
TEST_F(RadioKeyCommandsTest, AnOcaTargetChoiceOpensTheBoxAgainAndOtherOrdersClose) {
  OTWDriver.popupMenu = std::make_unique<MenuManager>(kMenuOfMenus, 800, 600, 1.0f, 0, 0);
  MenuManager* menus = ThePopupMenu();
  Press("RadioWingCommand", 17);
  ASSERT_EQ(menus->CurrentMenu(), 1);
  Press("RadioWingCommand", 2);
  EXPECT_TRUE(menus->IsShown());
  Press("RadioWingCommand", 3);
  EXPECT_FALSE(menus->IsShown());
}

}  // namespace

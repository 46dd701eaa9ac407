// The squadron and ground unit windows over the unit world: what each opens for, the airbase
// text, and the strength bar and vehicle lines of two battalions.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CampaignTreesFixture.h"
#include "app/ConfigVars.h"
#include "ui/controls/C_Text.h"
#include "ui/resources/ToolkitSymbols.h"
#include "ui/screens/campaign/CampaignInfoWindows.h"
#include "ui/screens/shared/MessageWindows.h"
#include "ui/toolkit/C_Button.h"

namespace {

// Sets up the squadron window 13600 and the ground unit window 13500 with the controls the tests
// read, both hidden, and puts them in the handler's list. A test inserts units in the world, calls
// OpenSquadronInfoWindow or OpenUnitInfoWindow with an id, then checks which window became enabled
// and what its texts hold. The viewing team and the hidden-orders setting are global, so they have
// to be set before a window is opened.
class InfoWindowsShownTest : public CampaignTreesTest {
 protected:
  void SetUp() override {
    CampaignTreesTest::SetUp();
    squadronWindow = AddWindow(13600);
    for (const int32_t id : {13501, 13544, 13602, 13603}) AddText(*squadronWindow, id);
    unitWindow = AddWindow(13500);
    for (const int32_t id : {13501, 13510, 13511}) AddText(*unitWindow, id);
    bar = new C_Text();
    bar->Setup(13542, C_TYPE_LEFT);
    bar->SetXY(10, 5);
    bar->SetW(100);
    // User numbers 0 and 1 hold the full bar's left edge and width. Its right edge is therefore 10
    // + 100 = 110, and it stays there when the window narrows the bar.
    bar->SetUserNumber(0, 10);
    bar->SetUserNumber(1, 100);
    unitWindow->AddControl(bar);
  }
  void TearDown() override {
    for (auto& window : windows) {
      // The handler holds plain pointers to the windows, so each one leaves the handler before it
      // is cleaned up and then destroyed by the vector.
      listed.handler.RemoveWindow(window.get());
      window->Cleanup();
    }
    windows.clear();
    g_bHideEnemyOrders = hideOrders;
    CampaignTreesTest::TearDown();
  }
  C_Window* AddWindow(int32_t id) {
    windows.push_back(std::make_unique<C_Window>());
    windows.back()->Setup(id, 0, 500, 400);
    windows.back()->SetFlagBitOff(C_BIT_REMOVE);
    // Flags of 0 leave the window without C_BIT_ENABLED, so Shown is false until something opens
    // it.
    listed.handler.AddWindow(windows.back().get(), 0);
    return windows.back().get();
  }
  static void AddText(C_Window& window, int32_t id) {
    auto* text = new C_Text();
    text->Setup(id, C_TYPE_LEFT);
    text->SetFixedWidth(80);
    window.AddControl(text);
  }
  BattalionClass* Battalion(uint8_t owner, int first, int second, UnitClass* brigade = nullptr) {
    BattalionClass* battalion = Insert(NewBattalion(kArmorBattalion, brigade), owner);
    battalion->SetSlotVehicles(0, first);
    battalion->SetSlotVehicles(1, second);
    return battalion;
  }
  static std::string NameOf(UnitClass* unit) {
    char name[41] = {};
    unit->GetName(name, sizeof name, 0);
    return name;
  }
  bool Shown(int32_t id) { return (listed.handler.GetWindowFlags(id) & C_BIT_ENABLED) != 0; }
  std::string TextOf(C_Window* window, int32_t id) {
    auto* text = dynamic_cast<C_Text*>(window->FindControl(id));
    return text != nullptr && text->GetText() != nullptr ? text->GetText() : "";
  }
  // The window adds its vehicle lines when it opens and marks them with DynamicControlTag. The tag
  // tells them from the fixed texts of SetUp, which are in the same control list.
  std::vector<std::string> VehicleLines() {
    std::vector<std::string> lines;
    for (C_Window::ControlEntry* e = unitWindow->GetControlList(); e != nullptr; e = e->next) {
      auto* text = dynamic_cast<C_Text*>(e->control);
      if (text != nullptr && text->GetUserNumber(kDynamicTagIndex) == DynamicControlTag) lines.push_back(text->GetText());
    }
    return lines;
  }

  std::vector<std::unique_ptr<C_Window>> windows;
  C_Window* squadronWindow = nullptr;
  C_Window* unitWindow = nullptr;
  C_Text* bar = nullptr;
  // Read when the fixture is constructed, before a test can change the setting; TearDown writes it
  // back.
  bool hideOrders = g_bHideEnemyOrders;
};

TEST_F(InfoWindowsShownTest, AFlightShowsItsSquadronABattalionNothingAndNoAirbaseIsArea51) {
  SquadronClass* squadron = Insert(NewSquadron(kSquadronUnit), 1);
  FlightClass* flight = Flight(Package(1), 1, squadron);
  BattalionClass* battalion = Battalion(1, 3, 2);
  // The battalion comes first, while the window is still hidden. After the flight has opened it, a
  // call that does nothing could no longer be told from one that works.
  OpenSquadronInfoWindow(battalion->Id());
  EXPECT_FALSE(Shown(13600));
  OpenSquadronInfoWindow(flight->Id());
  ASSERT_TRUE(Shown(13600));
  EXPECT_EQ(TextOf(squadronWindow, 13544), NameOf(squadron));
  EXPECT_EQ(TextOf(squadronWindow, 13602), "Area 51");
}

TEST_F(InfoWindowsShownTest, TwoBattalionsOfABrigadeSumTheirVehiclesAndTheBarIsRightAligned) {
  BrigadeClass* brigade = Insert(NewBrigade(kBrigade), 1);
  // Each battalion has 3 + 2 vehicles, so the two together give the count of 10 at the start of
  // the line.
  for (int n = 0; n < 2; ++n) Battalion(1, 3, 2, brigade)->SetUnitParent(brigade);
  OpenUnitInfoWindow(brigade->Id());
  ASSERT_TRUE(Shown(13500));
  const std::vector<std::string> lines = VehicleLines();
  // Both slots of both battalions hold the same tank: one line with all ten.
  ASSERT_EQ(lines.size(), 1u) << "one line per vehicle type";
  EXPECT_EQ(lines[0].substr(0, 3), "10 ");
  // The bar is compared with the first battalion's percentage, which fits the brigade because both
  // battalions have the same vehicles.
  const int strength = brigade->GetElement(0)->CountVehicles() * 100 / brigade->GetElement(0)->CountFullStrength();
  EXPECT_EQ(bar->GetW(), strength);
  EXPECT_EQ(bar->GetX() + bar->GetW(), 110) << "right-aligned on the full bar";
}

TEST_F(InfoWindowsShownTest, AnEnemyBrigadesOrdersAreUnknownUnderHiddenOrders) {
  g_bHideEnemyOrders = true;
  // Orders are hidden from a viewing team other than the owner, so team 1 looks at a brigade of
  // team 2.
  SetOrderOfBattleViewingTeam(1);
  BrigadeClass* brigade = Insert(NewBrigade(kBrigade), 2);
  BattalionClass* member = Battalion(2, 3, 1, brigade);
  member->SetUnitParent(brigade);
  brigade->AddElement(member);
  OpenUnitInfoWindow(brigade->Id());
  ASSERT_TRUE(Shown(13500));
  EXPECT_EQ(TextOf(unitWindow, 13510), "Unknown");
  EXPECT_EQ(TextOf(unitWindow, 13511), "Unknown");
}

}  // namespace

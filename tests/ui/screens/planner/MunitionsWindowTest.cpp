// Window 16000 made in code over a flight of the test world: locked or editable by the time left
// before take-off, the countdown's colours, the gross weight's colour.
#include "ui/screens/planner/MunitionsWindow.h"

#include <gtest/gtest.h>

#include <memory>

#include "FlightWorld.h"
#include "app/ConfigVars.h"
#include "campaign/core/CampaignCore.h"
#include "ui/controls/C_Text.h"
#include "ui/resources/ToolkitSymbols.h"
#include "ui/screens/planner/MunitionsWorkingCopy.h"
#include "ui/toolkit/C_Handler.h"
#include "ui/toolkit/C_Window.h"
#include "ui/toolkit/O_Output.h"

namespace {

constexpr int32_t kTexts[] = {13110, 18002, 18341, 16004, 16005, 18104, 16006, 16007, 16008};

class MunitionsWindowTest : public FlightWorldTest {
 protected:
  void SetUp() override {
    FlightWorldTest::SetUp();
    gMainHandler = &handler_;
    window_.Setup(16000, 0, 900, 680);
    for (const int32_t id : kTexts) {
      auto* text = new C_Text();
      text->Setup(id, C_TYPE_NORMAL);
      text->SetFixedWidth(80);
      text->SetCluster(id == 18002 ? 0 : -100);
      window_.AddControl(text);
    }
    EXPECT_EQ(handler_.AddWindow(&window_, 0), 1);
    strings.SetString(124, "time up");
    strings.SetString(125, "editable");
    strings.SetString(126, "locked");
    CurrentCampaign().SetCurrentTime(10 * kCampaignMinute);
  }
  void TearDown() override {
    MunitionsCopy().Reset();
    handler_.RemoveWindow(&window_);
    window_.Cleanup();
    gMainHandler = nullptr;
    FlightWorldTest::TearDown();
  }
  C_Text* Text(int32_t id) { return dynamic_cast<C_Text*>(window_.FindControl(id)); }
  std::string Shown(int32_t id) { return Text(id)->GetText() != nullptr ? Text(id)->GetText() : ""; }
  uint32_t Colour(int32_t id) { return Text(id)->GetTextOutput()->GetFgColor(); }

  C_Handler handler_;
  C_Window window_;
};

TEST_F(MunitionsWindowTest, TheTimeLeftBeforeTakeOffLocksTheWindowOrColoursTheCountdown) {
  ASSERT_EQ(g_nLoadoutTimeLimit, 120);
  struct Case {
    int seconds;
    const char* editing;
    bool timeUp;
    uint32_t colour;
  };
  const Case cases[] = {
      {119, "locked", true, 0x0000FF}, {120, "editable", false, 0x0000FF}, {180, "editable", false, 0x0000FF},
      {181, "editable", false, 0x00FFFF}, {240, "editable", false, 0x00FFFF}, {241, "editable", false, 0x00FF00},
  };
  for (const Case& c : cases) {
    const CampaignTime takeoff = CurrentCampaign().CurrentTime.load() + static_cast<CampaignTime>(c.seconds) * kCampaignSecond;
    FlightClass* flight = Flight({{1, 0}, {2, 0}}, 2, 1, takeoff);
    ShowMunitionsWindow(flight->Id());
    EXPECT_EQ(Shown(18341), c.editing) << c.seconds;
    EXPECT_EQ(Shown(18002) == "time up", c.timeUp) << c.seconds;
    EXPECT_EQ(Colour(18002), c.colour) << c.seconds;
  }
}

TEST_F(MunitionsWindowTest, WithoutAFlightTheTextsAreEmpty) {
  OpenMunitionsWindow(VU_ID{});
  EXPECT_EQ(Shown(18002), " ");
  EXPECT_EQ(Shown(18341), " ");
  EXPECT_FALSE(MunitionsCopy().selected[0]);
}

TEST_F(MunitionsWindowTest, OnePoundOverTheMaximumTurnsTheGrossWeightRed) {
  MunitionsWorkingCopy& copy = MunitionsCopy();
  copy.Reset();
  copy.aircraftCount = 1;
  copy.selected[0] = true;
  copy.aircraftClass.weights = {20000, 19000, 1001};
  RefreshMunitionsTexts(&window_, false);
  EXPECT_EQ(Shown(16005), "20001");
  EXPECT_EQ(Colour(16005), 0x0000FFu);
  copy.aircraftClass.weights = {20001, 19000, 1001};
  RefreshMunitionsTexts(&window_, false);
  EXPECT_EQ(Colour(16005), static_cast<uint32_t>(g_nUIMunitionWeightOKColor));
  EXPECT_EQ(Shown(16004), "20001");
  EXPECT_EQ(Shown(16008), "  1.0");
}

}  // namespace

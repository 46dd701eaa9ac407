// The join dialog of the sample menus (the comms screens' status window) as a remote game's data
// arrives: each new progress bit adds a sixth of the bar, a repeated bit nothing, and the bar stops
// at its full width; without a connection nothing is shown.
#include "ui/screens/comms/JoinProgressDialog.h"

#include <gtest/gtest.h>

#include <memory>

#include "SampleScreens.h"
#include "campaign/Campaign.h"
#include "ui/screens/MenuStartup.h"
#include "ui/screens/Screens.h"
#include "ui/screens/comms/CommsScreens.h"
#include "ui/screens/core/ScreenLoaders.h"
#include "ui/screens/data/ServerList.h"
#include "ui/screens/shared/MessageWindows.h"
#include "vortlib/connection/UIComms.h"

namespace {

class JoinProgressDialogTest : public SampleScreens {
 protected:
  void SetUp() override {
    SampleScreens::SetUp();
    comms_ = std::make_unique<UIComms>();
    gCommsMgr = comms_.get();
    TheCampaign.ClearFlags(CampFlag::loaded);
    for (int& counter : gScreenLoaded) counter = 0;
    LoadCommsScreens();
  }
  void TearDown() override {
    ForgetServerLists();
    ForgetCommsLists();
    for (int& counter : gScreenLoaded) counter = 0;
    gCommsMgr = nullptr;
    comms_.reset();
    SampleScreens::TearDown();
  }
  int DynamicControls() {
    int count = 0;
    for (auto* entry = handler_.FindWindow(kStatusWindow)->GetControlList(); entry != nullptr; entry = entry->next) {
      if (entry->control->GetUserNumber(7) == DynamicControlTag) ++count;
    }
    return count;
  }
  int32_t BarWidth() { return Control(kStatusWindow, 19604)->GetW(); }
  std::unique_ptr<UIComms> comms_;
};

TEST_F(JoinProgressDialogTest, NewBitsAdvanceTheBarBySixthsUpToTheWhole) {
  comms_->CommsUp(1);
  UpdateJoinProgressDialog(0, 0);
  ASSERT_TRUE(Shown(kStatusWindow));
  EXPECT_EQ(JoinProgressTextShown(), 318);
  const int32_t full = 468;
  EXPECT_EQ(BarWidth(), 0);
  const struct {
    uint32_t bit;
    float fraction;
    int32_t text;
  } steps[] = {{0x200000, 1.0f / 6, 319},  {0x200000, 1.0f / 6, 319}, {0x800000, 2.0f / 6, 320},
               {0x4000000, 3.0f / 6, 321}, {0x100000, 4.0f / 6, 575}, {0x400000, 5.0f / 6, 577},
               {0x2000000, 1.0f, 573},     {0x8000000, 1.0f, 574},    {0x10000, 1.0f, 316}};
  for (const auto& step : steps) {
    SCOPED_TRACE(step.bit);
    UpdateJoinProgressDialog(step.bit, 50);
    EXPECT_NEAR(JoinProgressFraction(), step.fraction, 1e-5);
    EXPECT_EQ(JoinProgressTextShown(), step.text);
    EXPECT_EQ(Text(kStatusWindow, 19601), strings_.GetString(step.text));
    EXPECT_EQ(Text(kStatusWindow, 40303), strings_.GetString(317));
    EXPECT_EQ(BarWidth(), static_cast<int32_t>(full * JoinProgressFraction()));
    EXPECT_TRUE(Shown(kStatusWindow));
  }
  // An unknown bit shows nothing; a new join starts again from nothing.
  UpdateJoinProgressDialog(0x4, 0);
  EXPECT_EQ(JoinProgressTextShown(), 0);
  EXPECT_FALSE(Shown(kStatusWindow));
  UpdateJoinProgressDialog(0, 0);
  EXPECT_EQ(JoinProgressFraction(), 0.0f);
  EXPECT_EQ(JoinProgressBits(), 0u);
  EXPECT_EQ(Control(kStatusWindow, 80004)->GetCallback(), OnCancelJoin);
}

TEST_F(JoinProgressDialogTest, NothingIsShownWithoutAConnectionOrWithAGameLoaded) {
  UpdateJoinProgressDialog(0, 0);
  UpdateJoinProgressDialog(0x200000, 0);
  EXPECT_FALSE(Shown(kStatusWindow));
  comms_->CommsUp(1);
  TheCampaign.SetFlags(CampFlag::loaded);
  UpdateJoinProgressDialog(0x200000, 0);
  EXPECT_FALSE(Shown(kStatusWindow));
  TheCampaign.ClearFlags(CampFlag::loaded);
}

// A join after a failed connection: the status window drops the failure's wrapped message and shows
// the join's text with its cancel, which the failure's close had hidden at a fraction below one.
TEST_F(JoinProgressDialogTest, AJoinAfterAFailedConnectionShowsOnlyItsTextAndItsCancel) {
  ShowConnectStatus(21, 0);
  ASSERT_GT(DynamicControls(), 0);
  ShowStatusWindow(139, 146, CloseParentWindowCB, nullptr, 0.5f);
  ASSERT_FALSE(Visible(Control(kStatusWindow, 80004)));
  comms_->CommsUp(1);
  UpdateJoinProgressDialog(0, 0);
  EXPECT_EQ(DynamicControls(), 0);
  EXPECT_EQ(Text(kStatusWindow, 19601), strings_.GetString(318));
  EXPECT_TRUE(Visible(Control(kStatusWindow, 80004)));
  EXPECT_EQ(Control(kStatusWindow, 80004)->GetCallback(), OnCancelJoin);
  EXPECT_EQ(BarWidth(), 0);
}

}  // namespace

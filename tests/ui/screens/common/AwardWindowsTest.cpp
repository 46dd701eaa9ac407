// The award windows chosen by the logbook's award flag word, their close buttons, the common
// windows' hook-up and the text trimmer.
#include "ui/screens/common/AwardWindows.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "app/ConfigVars.h"
#include "ui/controls/C_ListBox.h"
#include "ui/resources/ToolkitSymbols.h"
#include "ui/screens/MainScreen.h"
#include "ui/screens/MenuStartup.h"
#include "ui/screens/data/LogBookData.h"
#include "ui/screens/shared/MessageWindows.h"
#include "ui/toolkit/C_Button.h"
#include "ui/toolkit/C_Handler.h"
#include "ui/toolkit/C_Window.h"

namespace {

constexpr int32_t kCourtMartial = 19000, kMedal = 19100, kPromotion = 19200;

// The caller gets a raw pointer to the button and never deletes it here. No callback is set, so
// one found later was installed by the code under test.
C_Button* AddButton(C_Window& window, int32_t id) {
  auto* button = new C_Button();
  button->Setup(id, C_TYPE_NORMAL, 10, 10);
  EXPECT_TRUE(window.AddControl(button));
  return button;
}

// The three award windows in groups of their own, each with its close buttons, hidden.
class AwardWindows : public ::testing::Test {
 protected:
  void SetUp() override {
    gMainHandler = &handler_;
    // The order of the ids fixes the indexes used below: windows_[0] is the court martial,
    // windows_[1] the medal and windows_[2] the promotion.
    for (const int32_t id : {kCourtMartial, kMedal, kPromotion}) {
      auto window = std::make_unique<C_Window>();
      window->Setup(id, 0, 300, 200);
      window->SetGroup(id);
      // The close buttons name the group they close: their window's.
      AddButton(*window, 80001)->SetGroup(id);
      AddButton(*window, 80004)->SetGroup(id);
      // The handler is given a raw pointer while windows_ keeps the ownership.
      ASSERT_EQ(handler_.AddWindow(window.get(), 0), 1);
      windows_.push_back(std::move(window));
    }
    penalties_ = new C_ListBox();
    penalties_->Setup(19001, 0, &handler_);
    // All five entries share one text, so a test tells the chosen penalty by its id, 19002 to
    // 19006, through GetValue.
    for (int32_t entry = 19002; entry <= 19006; ++entry) penalties_->AddItem(entry, 0, "penalty");
    ASSERT_TRUE(windows_[0]->AddControl(penalties_));
    medalButton_ = AddButton(*windows_[1], 19101);
    insignia_ = AddButton(*windows_[2], 50095);
    // These are globals that outlive a test, so each test starts from a known flag word, sound,
    // mode and rank.
    gLogbookAwards = 0;
    gAwardSoundID = 0;
    g_nAutoSIM = 0;
    LogBook.Rank = 0;
  }
  void TearDown() override {
    // The windows leave the handler before they are freed: windows_ is declared after handler_ and
    // so is destroyed first, which would leave the handler with dangling pointers.
    for (auto& window : windows_) handler_.RemoveWindow(window.get());
    gMainHandler = nullptr;
    gLogbookAwards = 0;
    g_nAutoSIM = 0;
  }
  bool Shown(int32_t id) { return (handler_.GetWindowFlags(id) & C_BIT_ENABLED) != 0; }
  // Calls the close button's callback directly with a left button release, so no mouse input is
  // needed. The null check also proves that showing the window hooked the button up.
  void Close(int32_t window) {
    C_Base* button = handler_.FindWindow(window)->FindControl(80001);
    ASSERT_NE(button->GetCallback(), nullptr);
    button->GetCallback()(80001, C_TYPE_LMOUSEUP, button);
  }

  C_Handler handler_;
  std::vector<std::unique_ptr<C_Window>> windows_;
  C_ListBox* penalties_ = nullptr;
  C_Button* medalButton_ = nullptr;
  C_Button* insignia_ = nullptr;
};

TEST_F(AwardWindows, APenaltyShowsOnlyTheCourtMartialWindowWithTheFirstKindSet) {
  // Each row sets competing flags. Crash beats ejection (19005), the first friendly kill beats a
  // friendly kill (19002), and a penalty suppresses the medal and promotion flagged with it.
  const struct {
    uint32_t awards;
    int32_t entry, sound;
  } cases[] = {
      {kAwardPenalty | kAwardCrash | kAwardEjection | kAwardPromotion, 19005, 400122},
      {kAwardPenalty | kAwardFirstFriendlyKill | kAwardFriendlyKill, 19002, 400124},
      {kAwardPenalty | kAwardEjection | kAwardMedal | kAwardMedal2, 19006, 400123},
  };
  for (const auto& c : cases) {
    gLogbookAwards = c.awards;
    ShowAwardWindows();
    EXPECT_TRUE(Shown(kCourtMartial)) << c.awards;
    EXPECT_FALSE(Shown(kMedal));
    EXPECT_FALSE(Shown(kPromotion));
    EXPECT_EQ(penalties_->GetValue(), c.entry);
    EXPECT_EQ(gAwardSoundID, c.sound);
    // The whole word is cleared, so a medal or promotion flagged beside a penalty is dropped
    // rather than shown later.
    EXPECT_EQ(gLogbookAwards, 0u);
    Close(kCourtMartial);
    EXPECT_FALSE(Shown(kCourtMartial));
  }
}

TEST_F(AwardWindows, AMedalWithAPromotionShowsTheMedalThenOnClosingThePromotion) {
  LogBook.Rank = 3;
  // Medal flags 3 and 5 are both set, and the button must take state 3, the lower one. The
  // insignia's 3 further down comes from LogBook.Rank instead.
  gLogbookAwards = kAwardMedal | kAwardMedal3 | kAwardMedal5 | kAwardPromotion;
  ShowAwardWindows();
  EXPECT_TRUE(Shown(kMedal));
  EXPECT_FALSE(Shown(kPromotion));
  EXPECT_EQ(medalButton_->GetState(), 3);
  EXPECT_EQ(gAwardSoundID, 400118);
  EXPECT_EQ(gLogbookAwards, kAwardMedal | kAwardMedal3 | kAwardMedal5 | kAwardPromotion) << "kept for the promotion";
  // Closing the medal window reads the flag word again, finds the promotion still set, opens that
  // window and only then leaves the word at zero.
  Close(kMedal);
  EXPECT_FALSE(Shown(kMedal));
  EXPECT_TRUE(Shown(kPromotion));
  EXPECT_EQ(insignia_->GetState(), 3);
  EXPECT_EQ(gLogbookAwards, 0u);
  Close(kPromotion);
  EXPECT_FALSE(Shown(kPromotion));
}

TEST_F(AwardWindows, APromotionAloneShowsTheInsigniaOfARankHeldToTheTable) {
  LogBook.Rank = 9;
  gLogbookAwards = kAwardPromotion;
  ShowAwardWindows();
  EXPECT_TRUE(Shown(kPromotion));
  EXPECT_FALSE(Shown(kMedal));
  // The expected state is the table's last rank, not the 9 stored in the logbook.
  EXPECT_EQ(insignia_->GetState(), LogBookData::kMaxRank);
  EXPECT_EQ(gLogbookAwards, 0u);
}

TEST_F(AwardWindows, NothingToShowOrAutomaticPlayShowsNoWindowAndClearsTheFlags) {
  for (const int autoSim : {0, 1}) {
    g_nAutoSIM = autoSim;
    // With automatic play off, the word is nonzero but must open nothing. With it on, the flags
    // would otherwise open a window, so the mode alone has to keep them shut.
    gLogbookAwards = autoSim != 0 ? kAwardPenalty | kAwardCrash | kAwardMedal | kAwardMedal0 | kAwardPromotion : 0x2;
    ShowAwardWindows();
    for (const int32_t id : {kCourtMartial, kMedal, kPromotion}) EXPECT_FALSE(Shown(id)) << autoSim;
    EXPECT_EQ(gLogbookAwards, 0u);
  }
}

TEST_F(AwardWindows, TheCommonWindowsControlsGetTheirRoutines) {
  auto window = std::make_unique<C_Window>();
  window->Setup(18500, 0, 300, 200);
  for (const int32_t id : {80001, 18701, 18501, 2501, 40078}) AddButton(*window, id);
  ASSERT_EQ(handler_.AddWindow(window.get(), 0), 1);
  HookupCommonWindow(18500);
  EXPECT_EQ(window->FindControl(80001)->GetCallback(), &CloseWindowGroupCB);
  EXPECT_EQ(window->FindControl(18701)->GetCallback(), &NoActionCB);
  EXPECT_EQ(window->FindControl(18501)->GetCallback(), &NoActionCB);
  EXPECT_EQ(window->FindControl(2501)->GetCallback(), &ShowControlGroupCB);
  EXPECT_NE(window->FindControl(40078)->GetCallback(), nullptr);
  HookupCommonWindow(4242);  // no such window: nothing happens
  // The window belongs to this test and not to windows_, so TearDown would not remove it before it
  // is freed.
  handler_.RemoveWindow(window.get());
}

TEST(TrimWhitespace, CutsBothEndsInPlace) {
  const struct {
    const char* text;
    const char* trimmed;
  } cases[] = {{"  10.0.0.1 \t\r\n", "10.0.0.1"}, {"plain", "plain"}, {" \t ", ""}, {"", ""}, {"a b ", "a b"}};
  for (const auto& c : cases) {
    // Trimming works in place, so each case needs a writable copy instead of the literal. A text
    // of blanks only gives an empty string, and the space inside "a b " stays.
    std::string buffer = c.text;
    EXPECT_STREQ(TrimWhitespace(buffer.data()), c.trimmed) << '"' << c.text << '"';
  }
  EXPECT_EQ(TrimWhitespace(nullptr), nullptr);
}

}  // namespace

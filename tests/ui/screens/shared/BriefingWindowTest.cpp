// The documents in their menu windows: the briefing's texts read back from window 15000's controls
// are the text document's words in the same order, the separators are lines in the sink's
// colour, earlier generated controls give way, the debriefing's events are list boxes headed by
// entry 151; and the baseline rule of the wide font.
#include "ui/screens/shared/BriefingWindow.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "BriefingFixture.h"
#include "TestFont.h"
#include "ui/controls/C_Line.h"
#include "ui/controls/C_ListBox.h"
#include "ui/controls/C_Text.h"
#include "ui/resources/C_Hash.h"
#include "ui/resources/ToolkitSymbols.h"
#include "ui/screens/shared/MessageWindows.h"
#include "ui/text/C_FontList.h"
#include "ui/text/C_StringTable.h"
#include "ui/toolkit/C_Button.h"
#include "ui/toolkit/O_Output.h"
#include "ui/toolkit/C_Window.h"

namespace {

using namespace evaluation_test;

// The tests let ShowBriefing and ShowDebriefing fill real windows and then read the result back by
// walking each window's control list. Texts are compared with the text document word by word, so
// differences in spacing and line breaks do not count while order and completeness do. Separators
// and event lists are picked out of the same list by control type. The fixture supplies the test
// font and string table through globals and has to empty the windows before it withdraws them. A
// table test for the wide font's height needs no window.
std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

class BriefingWindowTest : public BriefingFixture {
 protected:
  void SetUp() override {
    BriefingFixture::SetUp();
    fonts_.Setup(nullptr);
    fonts_.GetTable()->Add(1, TestFont());
    gFontList = &fonts_;
    strings_.Setup(100);
    gStringTable = &strings_;
  }
  void TearDown() override {
    // The windows are emptied first, while the font list and string table their controls were made
    // with are still in place.
    for (C_Window* window : {&briefing_, &debriefing_}) window->Cleanup();
    gFontList = nullptr;
    gStringTable = nullptr;
    BriefingFixture::TearDown();
  }
  // The window and its client area 0 are 2000 by 3000 pixels, which gives the whole document room
  // in a single area.
  void Layout(C_Window& window, int32_t id) {
    window.Setup(id, 0, 2000, 3000);
    window.SetFlagBitOff(C_BIT_REMOVE);
    window.SetClientArea(0, 0, 2000, 3000, 0);
  }
  template <class Control>
  std::vector<Control*> All(C_Window& window) {
    // Matches come in the order of the window's control list, which the word and separator checks
    // rely on. The cast also accepts derived classes, so asking for C_Base returns every control.
    // The pointers are borrowed from the window.
    std::vector<Control*> found;
    for (auto* entry = window.GetControlList(); entry != nullptr; entry = entry->next) {
      if (auto* control = dynamic_cast<Control*>(entry->control)) found.push_back(control);
    }
    return found;
  }

  C_FontList fonts_;
  C_StringTable strings_;
  C_Window briefing_, debriefing_;
};

TEST_F(BriefingWindowTest, TheWindowShowsTheTextDocumentsWordsInOrderWithItsSeparators) {
  Layout(briefing_, kBriefingWindowID);
  auto* stale = new C_Text();
  stale->Setup(C_DONT_CARE, C_TYPE_LEFT);
  stale->SetText("stale");
  // The tag marks this text as one that earlier code generated. If ShowBriefing left it in place,
  // the word "stale" would turn up in the comparison with the document.
  stale->SetUserNumber(kDynamicTagIndex, DynamicControlTag);
  briefing_.AddControl(stale);
  ShowBriefing(&briefing_);
  std::string shown;
  for (C_Text* text : All<C_Text>(briefing_)) {
    // The added space keeps the last word of one control apart from the first word of the next.
    shown += std::string(text->GetText()) + " ";
    ASSERT_NE(text->GetTextOutput(), nullptr);
    EXPECT_EQ(text->GetTextOutput()->GetFgColor(), BriefWindowOutput::kTextColour);
    EXPECT_EQ(text->GetUserNumber(kDynamicTagIndex), DynamicControlTag);
  }
  std::string document;
  BriefingToText(document);
  // Comparing the two word lists catches a missing, repeated or misplaced word, whichever control
  // it was put in.
  EXPECT_EQ(Words(shown), Words(document));
  const std::vector<C_Line*> lines = All<C_Line>(briefing_);
  ASSERT_EQ(lines.size(), 10u);
  // Each separator has to lie strictly below the one before it, so two on the same height fail as
  // well.
  for (size_t i = 1; i < lines.size(); ++i) EXPECT_GT(lines[i]->GetY(), lines[i - 1]->GetY());
  EXPECT_EQ(lines[0]->GetColor(), BriefWindowOutput::kTextColour);
  EXPECT_EQ(lines[0]->GetH(), 2);
  // The sample's sections leave their separators a line of their own: none crosses a text.
  for (const C_Line* line : lines) {
    for (C_Text* text : All<C_Text>(briefing_)) {
      // The ranges are half open, so touching is allowed: a line at 20 with height 2 ends at 22
      // and does not cross a text that starts at 22.
      EXPECT_FALSE(line->GetY() + line->GetH() > text->GetY() && line->GetY() < text->GetY() + text->GetH())
          << "the line at " << line->GetY() << " crosses \"" << text->GetText() << "\" at " << text->GetY();
    }
  }
  // A second show replaces the document rather than adding to it.
  const size_t controls = All<C_Base>(briefing_).size();
  ShowBriefing(&briefing_);
  // An equal count shows that the second show removed as many controls as it added; without the
  // removal the number would grow.
  EXPECT_EQ(All<C_Base>(briefing_).size(), controls);
}

TEST_F(BriefingWindowTest, TheDebriefingsEventsAreListBoxesHeadedByTheirTitles) {
  Layout(debriefing_, kDebriefingWindowID);
  ShowDebriefing(&debriefing_);
  const std::vector<C_ListBox*> lists = All<C_ListBox>(debriefing_);
  // Viper's and Cobra's events and the gun's.
  ASSERT_EQ(lists.size(), 3u);
  std::vector<std::string> firsts, counts;
  for (C_ListBox* list : lists) {
    size_t n = 0;
    std::string first;
    // The count includes the heading in the first row, so a list counted as 2 holds its heading
    // and one further row.
    for (C_ListBox::Node* node = list->GetItemList(); node != nullptr; node = node->next, ++n) {
      // A std::string cannot be made from a null pointer, so a first row without text is taken as
      // empty.
      if (n == 0) first = node->item->GetText(0) != nullptr ? node->item->GetText(0) : "";
    }
    firsts.push_back(first);
    counts.push_back(std::to_string(n));
  }
  EXPECT_EQ(firsts, (std::vector<std::string>{"Events", "Events", "Gun"}));
  EXPECT_EQ(counts, (std::vector<std::string>{"2", "3", "3"}));
  std::string shown;
  for (C_Text* text : All<C_Text>(debriefing_)) shown += std::string(text->GetText()) + " ";
  EXPECT_NE(shown.find("Maj. Human"), std::string::npos);
  // A pilot's name must be among the texts while the wording of an event must not, which shows
  // that events are not put out twice.
  EXPECT_EQ(shown.find("took off"), std::string::npos) << "events are in the lists, not texts";
}

TEST(BriefFontHeightTest, TheWideFontsHeightByLanguage) {
  struct Case {
    int font, language, height, taken;
  };
  // Only font 14 changes. From a height of 30 it loses 11 in languages 0 and 4 and 1 in languages
  // 5 and 7, and keeps all 30 in language 3; font 2 keeps its height in both languages tried.
  for (const Case c : {Case{14, 0, 30, 19}, Case{14, 4, 30, 19}, Case{14, 3, 30, 30}, Case{14, 5, 30, 29},
                       Case{14, 7, 30, 29}, Case{2, 0, 30, 30}, Case{2, 6, 30, 30}}) {
    EXPECT_EQ(BriefFontHeight(c.font, c.language, c.height), c.taken) << c.font << " " << c.language;
  }
}

}  // namespace

// The edit box: the characters each sub-type takes, insert mode and the full buffer, commit with
// its range and formats, Esc and Enter with their buttons, mouse selection, the keyboard
// callback, and what a password box draws.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestFont.h"
#include "ToolkitFixture.h"
#include "ui/controls/C_EditBox.h"
#include "ui/text/C_FontList.h"
#include "ui/toolkit/O_Output.h"

namespace {

// Boxes built by Make report to Hear, which appends the control's ID and the event here in order
// of arrival. The list outlives a single test, so SetUp empties it.
std::vector<std::pair<int32_t, int16_t>> g_heard;
void Hear(int32_t id, int16_t event, C_Base*) { g_heard.emplace_back(id, event); }

// Scan codes go in ProcessKey's first argument. Type leaves that at 0 and passes the character in
// the second, so a test drives either editing keys or text, never both in one call.
constexpr uint32_t kEsc = 1, kBackspace = 14, kEnter = 28, kHome = 71, kLeft = 75, kEnd = 79, kDelete = 83;

class EditBoxes : public testing::Test {
 protected:
  void SetUp() override {
    Use565();
    fonts.Setup(nullptr);
    // Font 1 has to be listed before a test makes a box, because Make gives every box that font
    // and the mouse tests depend on its character widths.
    fonts.GetTable()->Add(1, TestFont());
    gFontList = &fonts;
    g_heard.clear();
  }
  void TearDown() override {
    // The window is cleaned up while the font list is still reachable. The global pointer is then
    // cleared, as it would otherwise point at a member destroyed with the fixture.
    listed.window->Cleanup();
    gFontList = nullptr;
  }
  // A box 200 x 10 at (10, 10) of the sub-type and maximum length, in the window.
  C_EditBox* Make(int16_t type, int16_t maxLength, uint32_t extraFlags = 0, int32_t id = 3) {
    auto* box = new C_EditBox();
    box->Setup(id, type);
    // The extra flags are added to those Setup gave, and before SetMaxLen, which sets a flag of
    // its own for the text buffer. Replacing the flags afterwards would lose that bit.
    box->SetFlagBitOn(extraFlags);
    box->SetFont(1);
    box->SetMaxLen(maxLength);
    box->SetXYWH(10, 10, 200, 10);
    box->SetCallback(Hear);
    listed.window->AddControl(box);
    return box;
  }
  static void Type(C_EditBox* box, const std::string& text) {
    // The cast keeps a character above 127 from turning into a negative number on platforms where
    // char is signed.
    for (const char c : text) box->ProcessKey(0, static_cast<uint8_t>(c), 0, 0);
  }
  static int Key(C_EditBox* box, uint32_t scan) { return box->ProcessKey(scan, 0, 0, 0); }
  // A box may have no text at all; a std::string must not be built from a null pointer, so that
  // case reads as empty.
  static std::string Text(const C_EditBox* box) { return box->GetText() != nullptr ? box->GetText() : ""; }

  C_FontList fonts;
  ListedWindow listed{400, 100};
};

TEST_F(EditBoxes, EachSubTypeTakesItsCharacters) {
  struct Case {
    int16_t type;
    std::string typed, kept;
  } const cases[] = {
      {C_TYPE_TEXT, "a:b.c", "a:b.c"},
      {C_TYPE_INTEGER, "-12a3.", "-123"},
      {C_TYPE_FILENAME, "my:fi.le\\/<>+*?;,\"|x", "myfilex"},
      {C_TYPE_IPADDRESS, "19a2", "192"},
      {C_TYPE_PASSWORD, "se cret", "se cret"},
  };
  // The boxes share one window, so each gets an ID of its own, starting at 11.
  int32_t id = 10;
  for (const Case& c : cases) {
    C_EditBox* box = Make(c.type, 20, 0, ++id);
    box->Activate();  // the whole text ("0" for numbers) selected: typing replaces it
    Type(box, c.typed);
    EXPECT_EQ(Text(box), c.kept) << c.type;
    EXPECT_EQ(box->ProcessKey(0, 31, 0, 0), 0) << "control characters are refused";
  }
}

TEST_F(EditBoxes, AFullStopInAnAddressMovesTheFocusOn) {
  C_EditBox* first = Make(C_TYPE_IPADDRESS, 3, 0, 1);
  C_EditBox* second = Make(C_TYPE_IPADDRESS, 3, 0, 2);
  listed.window->SetControl(1);
  ASSERT_EQ(listed.window->GetFocusControl(), first);
  // The full stop is not stored. It only moves the focus from box 1 to box 2, so the first box
  // keeps "10" although it had room for a third character.
  Type(first, "10.");
  EXPECT_EQ(Text(first), "10");
  EXPECT_EQ(listed.window->GetFocusControl(), second);
}

TEST_F(EditBoxes, TheBufferHoldsTheMaximumLengthInEitherMode) {
  C_EditBox* box = Make(C_TYPE_TEXT, 4);
  Type(box, "abcdef");
  EXPECT_EQ(Text(box), "abcd") << "characters at the maximum length are dropped";
  ASSERT_EQ(listed.window->GetInsertMode(), 1);
  // Home puts the cursor at 0, so X pushes "abcd" to the right and the d falls off the end,
  // leaving the cursor at 1.
  Key(box, kHome);
  Type(box, "X");
  EXPECT_EQ(Text(box), "Xabc") << "insert: a full buffer loses its last character";
  listed.handler.ToggleInsertMode();
  // Y replaces the character at position 1, the a, and nothing moves.
  Type(box, "Y");
  EXPECT_EQ(Text(box), "XYbc") << "overwrite";
  Key(box, kEnd);
  EXPECT_EQ(box->GetCursorPos(), 4);
  EXPECT_EQ(Key(box, kBackspace), 1);
  EXPECT_EQ(Text(box), "XYb");
  Key(box, kHome);
  // The result tells whether the key did anything: 1 for an edit, 0 when there was nothing to
  // remove.
  EXPECT_EQ(Key(box, kBackspace), 0) << "nothing before the start";
  EXPECT_EQ(Key(box, kDelete), 1);
  EXPECT_EQ(Text(box), "Yb");
  Key(box, kEnd);
  EXPECT_EQ(Key(box, kDelete), 0) << "nothing at the end";
  // The text is now "Yb", so End stood at 2 and Left goes to 1.
  Key(box, kLeft);
  EXPECT_EQ(box->GetCursorPos(), 1);
}

TEST_F(EditBoxes, CommitClampsAndFormats) {
  // Bounds of 0 and 0 mean no range, while any other equal pair pins the value: 40 within 5..5
  // becomes 5. Leading zeros pad to the maximum length, so 3 in a float box of length 6 reads
  // "003.00".
  struct Case {
    int16_t type;
    uint32_t flags;
    int16_t maxLength;
    int32_t minimum, maximum;
    std::string typed, shown;
  } const cases[] = {
      {C_TYPE_INTEGER, 0, 5, 1, 12, "40", "12"},
      {C_TYPE_INTEGER, 0, 5, 1, 12, "0", "1"},
      {C_TYPE_INTEGER, 0, 5, 0, 0, "40", "40"},  // no range
      {C_TYPE_INTEGER, 0, 5, 5, 5, "40", "5"},
      {C_TYPE_INTEGER, C_BIT_LEADINGZEROS, 2, 0, 99, "7", "07"},
      {C_TYPE_FLOAT, 0, 8, 0, 10, "3", "3.00"},
      {C_TYPE_FLOAT, C_BIT_LEADINGZEROS, 6, 0, 10, "3", "003.00"},
      {C_TYPE_FLOAT, 0, 8, 0, 10, "12.5", "10.00"},
  };
  int32_t id = 10;
  for (const Case& c : cases) {
    C_EditBox* box = Make(c.type, c.maxLength, c.flags, ++id);
    if (c.type == C_TYPE_FLOAT) {
      box->SetMinFloat(c.minimum);
      box->SetMaxFloat(c.maximum);
    } else {
      box->SetMinInteger(c.minimum);
      box->SetMaxInteger(c.maximum);
    }
    box->Activate();
    Key(box, kDelete);  // the whole text is selected: gone
    Type(box, c.typed);
    // Losing the focus is what commits: the typed text is clamped, formatted and written back, and
    // only then compared.
    box->Deactivate();
    EXPECT_EQ(Text(box), c.shown) << c.typed << " in " << c.minimum << ".." << c.maximum;
    EXPECT_EQ(g_heard.back(), (std::pair<int32_t, int16_t>{id, 0})) << "the loss of focus is reported";
  }
  // SetInteger with equal bounds stores the value as given.
  C_EditBox* equal = Make(C_TYPE_INTEGER, 5, 0, 50);
  equal->SetMinInteger(5);
  equal->SetMaxInteger(5);
  // Setting a value from code skips the clamp, so 9 stays until the commit on Deactivate pulls it
  // to 5.
  equal->SetInteger(9);
  EXPECT_EQ(equal->GetInteger(), 9);
  equal->Deactivate();
  EXPECT_EQ(equal->GetInteger(), 5);
}

TEST_F(EditBoxes, NewFlagsKeepTheValueInTheBoxesOwnBuffer) {
  // Flags given after the maximum length (as a clock gives its fields) lack the buffer's bit;
  // the shown number must still be the box's copy, not the formatting's passing one.
  C_EditBox* box = Make(C_TYPE_INTEGER, 2, 0, 60);
  // SetFlags replaces the whole set, unlike the SetFlagBitOn in Make.
  box->SetFlags(C_EditBox::kDefaultFlags | C_BIT_RIGHT | C_BIT_LEADINGZEROS);
  box->SetInteger(7);
  box->SetParent(listed.window.get());
  // This compares addresses, not characters: the output must point into its own buffer. Equal text
  // elsewhere would not pass.
  EXPECT_EQ(box->GetOutput()->GetText(), box->GetOutput()->GetTextBuffer());
  EXPECT_EQ(Text(box), "07");
}

TEST_F(EditBoxes, EscRestoresTheCommittedText) {
  C_EditBox* box = Make(C_TYPE_TEXT, 10);
  box->SetText("pilot");
  box->Activate();
  // End drops the selection made by Activate; without it the first X would replace "pilot" instead
  // of following it.
  Key(box, kEnd);
  Type(box, "XX");
  EXPECT_EQ(Text(box), "pilotXX");
  EXPECT_EQ(Key(box, kEsc), 1);
  EXPECT_EQ(Text(box), "pilot");
  EXPECT_TRUE(box->IsUntouched()) << "after an edit, Esc selects everything again";
  EXPECT_EQ(box->GetSelEnd(), 5);
}

TEST_F(EditBoxes, EnterCommitsFirstThenPressesTheEnterButton) {
  auto* ok = new BoxControl(90, 0, 50, 20, 10, 0, C_BIT_ENABLED | C_BIT_REMOVE);
  listed.window->AddControl(ok);
  C_EditBox* box = Make(C_TYPE_TEXT, 10);
  // The keyword ties Enter to the control with ID 90, which is the button added above.
  box->ApplyKeyword(box->FindKeyword("[ENTERBUTTONID]"), KeywordValues{90}.values, "", nullptr);
  box->Activate();
  EXPECT_EQ(Key(box, kEnter), 1);
  EXPECT_EQ(ok->events, std::vector<int16_t>{C_TYPE_LMOUSEUP}) << "untouched: the button is pressed at once";
  ok->events.clear();
  box->Activate();
  // Typing marks the box as touched, so it now takes two Enters: the first commits and selects
  // all, which makes the box untouched again, and the second reaches the button.
  Type(box, "abc");
  EXPECT_EQ(Key(box, kEnter), 1);
  EXPECT_TRUE(ok->events.empty()) << "after typing the first Enter commits and selects all";
  EXPECT_TRUE(box->Highlighted());
  EXPECT_EQ(box->GetSelEnd(), 3);
  EXPECT_EQ(Key(box, kEnter), 1);
  EXPECT_EQ(ok->events, std::vector<int16_t>{C_TYPE_LMOUSEUP});
  // Without a button an untouched Enter is left to the window.
  C_EditBox* plain = Make(C_TYPE_TEXT, 10, 0, 4);
  plain->Activate();
  EXPECT_EQ(Key(plain, kEnter), 0);
}

TEST_F(EditBoxes, TheFirstClickSelectsAllTheNextPlacesTheCaret) {
  C_EditBox* box = Make(C_TYPE_TEXT, 10);
  box->SetText("abcdef");
  listed.window->SetControl(3);  // the focus: Activate
  ASSERT_TRUE(box->IsActive());
  // The x values are the box's left edge 10, an inset of 1 and 10 pixels a character. An offset of
  // 25 is two and a half characters and rounds up to position 3.
  ASSERT_EQ(box->FindHotSpot(10 + 1 + 25, 12), 3);  // between characters 2 and 3
  box->Process(3, C_TYPE_LMOUSEUP);
  EXPECT_EQ(box->GetSelStart(), 0);
  EXPECT_EQ(box->GetSelEnd(), 6);
  EXPECT_TRUE(box->Highlighted());
  // FindHotSpot left position 3 in the box, so the second click needs no new hit test to place the
  // caret there.
  box->Process(3, C_TYPE_LMOUSEUP);
  EXPECT_EQ(box->GetCursorPos(), 3);
  EXPECT_FALSE(box->Highlighted());
  // Dragging from character 1 to 4 selects 1 to 4.
  box->FindHotSpot(10 + 1 + 10, 12);
  // Pressing the button anchors the selection at the position found just before. Drag then moves
  // the other end to 40 / 10 = 4, and Drop leaves the selection standing.
  box->Process(3, C_TYPE_LMOUSEDOWN);
  EXPECT_EQ(box->Drag(nullptr, 10 + 1 + 40, 12, listed.window.get()), 1);
  EXPECT_TRUE(box->Highlighted());
  box->Drop(nullptr, 0, 0, listed.window.get());
  EXPECT_EQ(box->GetSelStart(), 1);
  EXPECT_EQ(box->GetSelEnd(), 4);
}

TEST_F(EditBoxes, TheKeyboardCallbackHearsEveryCharacter) {
  C_EditBox* box = Make(C_TYPE_TEXT, 10);
  box->ApplyKeyword(box->FindKeyword("[KEYBOARDCB]"), KeywordValues{1}.values, "", nullptr);
  Type(box, "abc");
  // Three equal entries are expected, one per character, with 3 being the ID that Make gives by
  // default.
  EXPECT_EQ(g_heard, (std::vector<std::pair<int32_t, int16_t>>(3, {3, C_EditBox::kTyped})));
}

TEST_F(EditBoxes, APasswordShowsItsMaskButKeepsTheText) {
  C_EditBox* box = Make(C_TYPE_PASSWORD, 10);
  C_EditBox* plain = Make(C_TYPE_TEXT, 10, 0, 4);
  plain->SetXY(10, 40);
  Type(box, "ab");
  Type(plain, "**");
  MemorySurface masked(400, 100), shown(400, 100);
  const platform::Rect clip{0, 0, 400, 100};
  box->Draw(masked.get(), &clip);
  // The plain box moves to the password box's place, so that both pictures can be compared pixel
  // by pixel.
  plain->SetXY(10, 10);
  plain->Draw(shown.get(), &clip);
  EXPECT_EQ(Text(box), "ab");
  for (int y = 0; y < 100; ++y) {
    for (int x = 0; x < 400; ++x) ASSERT_EQ(masked.At(x, y), shown.At(x, y)) << x << "," << y;
  }
  // Two blank surfaces would also match, so this makes sure that something was drawn.
  EXPECT_GT(masked.Count(0), 0);
}

}  // namespace

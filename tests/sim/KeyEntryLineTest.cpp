/*
 * Drives the one shared entry line directly, without the dispatcher. Printable characters go in
 * through EntryInsertChar, editing keys through TextEntryKey, and a numeric entry takes both
 * through NumericEntryKey. Each entry starts with BeginTextEntry or BeginNumericEntry, which puts
 * its mode into PendingKeyCombo, and Enter sets that back to kNoKeyCombo. Sent messages go into a
 * history that outlasts the single entry, so later entries can call them up again.
 */
#include "sim/input/KeyEntryLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "InputTestSupport.h"
#include "sim/input/KeyDispatch.h"
#include "sim/input/ScanCodes.h"

namespace {

constexpr int kShift = KeyState::shift;

// The entry callbacks are lambdas without captures and count here. The fixture's constructor sets
// both to 0, and gtest builds a new fixture for each test.
int gEnterCalls = 0;
int gCancelCalls = 0;

struct TypedKey {
  int key;
  int state;
};

// The key that types a letter, digit, blank, "-" or "." (Shift for capitals); key 0 for others.
TypedKey KeyOf(char c) {
  // Scan codes follow the keyboard rows, not the alphabet, so a letter is the first code of its
  // row plus its place in it: 'd' is at place 2 of the second row and gives Scan::a + 2.
  const std::string rows[] = {"qwertyuiop", "asdfghjkl", "zxcvbnm"};
  const int first[] = {Scan::q, Scan::a, Scan::z};
  const char lower = static_cast<char>(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
  for (int r = 0; r < 3; ++r) {
    const size_t at = rows[r].find(lower);
    if (at != std::string::npos) return {first[r] + static_cast<int>(at), c != lower ? kShift : 0};
  }
  // The codes of 1 to 9 follow each other. Zero needs its own line, since '0' - '1' would be -1
  // and give the code before key1.
  if (c >= '1' && c <= '9') return {Scan::key1 + (c - '1'), 0};
  if (c == '0') return {Scan::key0, 0};
  if (c == ' ') return {Scan::space, 0};
  if (c == '-') return {Scan::minus, 0};
  if (c == '.') return {Scan::period, 0};
  return {0, 0};
}

class KeyEntryLineTest : public InputTest {
 protected:
  KeyEntryLineTest() {
    gEnterCalls = gCancelCalls = 0;
  }
  void OpenChat(KeyEntryLine::CharacterClass characters = KeyEntryLine::anyCharacter) {
    // Enter ends text entry, so a test that sends several messages has to come through here before
    // each one.
    line_.BeginTextEntry([] { ++gEnterCalls; }, [] { ++gCancelCalls; }, KeyEntryLine::kTextLimit, characters);
  }
  // Types as the dispatcher hands printable keys over.
  void TypeLetters(const std::string& text) {
    for (char c : text) {
      const TypedKey typed = KeyOf(c);
      // KeyOf gives only the Shift bit, so the down bit is added here to make the event a press.
      line_.EntryInsertChar(typed.key, typed.state | KeyState::down);
    }
  }
  void Keys(const std::vector<int>& keys) {
    for (int key : keys) line_.TextEntryKey(key, KeyState::down);
  }
  // A reference, not a copy: the tests work on the same object the dispatcher uses, and assigning
  // to line_ resets that object.
  KeyEntryLine& line_ = TheKeyEntryLine;
};

TEST_F(KeyEntryLineTest, EditingKeysMoveAndChangeTheLine) {
  struct Case {
    const char* name;
    std::string typed;
    std::vector<int> keys;
    std::string after;  // then typed
    const char* line;
    int cursor;
  };
  // In the delete case Home and Right put the cursor at 1, so Delete takes the b under it and the
  // cursor stays: "ac", 1. Backspace takes the character before the cursor instead, and so does
  // nothing at 0.
  const Case cases[] = {
      {"typing", "Hello", {}, "", "Hello", 5},
      {"backspace", "abc", {Scan::backspace}, "", "ab", 2},
      {"backspace at the start", "abc", {Scan::home, Scan::backspace}, "", "abc", 0},
      {"home and insert", "bc", {Scan::home}, "a", "abc", 1},
      {"overwrite", "abc", {Scan::home, Scan::insert}, "X", "Xbc", 1},
      {"delete", "abc", {Scan::home, Scan::right, Scan::del}, "", "ac", 1},
      {"delete at the end", "abc", {Scan::del}, "", "abc", 3},
      {"left at 0", "", {Scan::left}, "", "", 0},
      {"right stops at the end", "ab", {Scan::home, Scan::right, Scan::right, Scan::right}, "", "ab", 2},
      {"end", "abc", {Scan::home, Scan::end}, "d", "abcd", 4},
      {"keypad digits type as the main row", "x", {Scan::pad7, Scan::pad0, Scan::padPeriod}, "", "x70.", 4},
      {"other keys do nothing", "a", {Scan::f1, Scan::tab}, "", "a", 1},
  };
  for (const Case& c : cases) {
    // Starts from a new object, so that text, history or the overwrite mode of one case cannot
    // change the next.
    line_ = KeyEntryLine{};
    OpenChat();
    TypeLetters(c.typed);
    Keys(c.keys);
    TypeLetters(c.after);
    EXPECT_EQ(std::string(line_.Text()), c.line) << c.name;
    EXPECT_EQ(line_.Cursor(), c.cursor) << c.name;
  }
}

TEST_F(KeyEntryLineTest, TheLineHoldsSixtyCharactersAndInsertPushesTheLastOff) {
  OpenChat();
  const std::string sixty(60, 'a');
  TypeLetters(sixty);
  TypeLetters("b");
  EXPECT_EQ(std::string(line_.Text()), sixty) << "a 61st character is ignored";
  line_.TextEntryKey(Scan::home, KeyState::down);
  // Inserting at the start moves the 60 letters one place right; the last has no room and is lost,
  // which leaves c and 59 a's.
  TypeLetters("c");
  EXPECT_EQ(std::string(line_.Text()), "c" + std::string(59, 'a'));
  line_.TextEntryKey(Scan::end, KeyState::down);
  EXPECT_EQ(line_.Cursor(), 59) << "End stops on the last place";
  // Switches from inserting to overwriting. The z then replaces the character at index 59, and the
  // length stays 1 + 58 + 1 = 60.
  line_.TextEntryKey(Scan::insert, KeyState::down);
  TypeLetters("z");
  EXPECT_EQ(std::string(line_.Text()), "c" + std::string(58, 'a') + "z") << "overwrite replaces the last character";
}

TEST_F(KeyEntryLineTest, CharacterClassesRefuseWhatTheyDoNotTake) {
  struct Case {
    KeyEntryLine::CharacterClass characters;
    const char* typed;
    const char* line;
  };
  // A refused character is left out and typing goes on. From "a1-.2" the digits class drops the a
  // and the period, the decimal class only the a.
  const Case cases[] = {{KeyEntryLine::anyCharacter, "a1-.", "a1-."},
                        {KeyEntryLine::digitsAndMinus, "a1-.2", "1-2"},
                        {KeyEntryLine::decimalNumber, "a1-.2", "1-.2"}};
  for (const Case& c : cases) {
    OpenChat(c.characters);
    TypeLetters(c.typed);
    EXPECT_STREQ(line_.Text(), c.line) << c.typed;
  }
}

TEST_F(KeyEntryLineTest, EnterSendsAKeepsHistoryAndEndsTextEntry) {
  OpenChat();
  EXPECT_EQ(PendingKeyCombo, kTextEntryMode);
  // Enter on an empty line ends the entry without calling the enter callback and without adding to
  // the history.
  line_.TextEntryKey(Scan::enter, KeyState::down);
  EXPECT_EQ(gEnterCalls, 0) << "an empty line is not sent";
  EXPECT_EQ(line_.HistoryCount(), 0);
  EXPECT_EQ(PendingKeyCombo, kNoKeyCombo) << "but text entry still ends";
  EXPECT_EQ(Hooks().log, std::vector<std::string>{"chat flag cleared"});

  // The third message repeats the first. Its old line is taken out and put in again at the end, so
  // the history reads two, one.
  for (const char* message : {"one", "two", "one"}) {
    OpenChat();
    TypeLetters(message);
    line_.TextEntryKey(Scan::enter, KeyState::down);
  }
  EXPECT_EQ(gEnterCalls, 3);
  ASSERT_EQ(line_.HistoryCount(), 2) << "a repeated message keeps one line, now the newest";
  EXPECT_STREQ(line_.HistoryLine(0), "two");
  EXPECT_STREQ(line_.HistoryLine(1), "one");
  EXPECT_EQ(line_.FindEntryHistory("two"), 0);
  EXPECT_EQ(line_.FindEntryHistory("three"), -1);

  OpenChat();
  // Index 0 is the oldest line, and the first Up brings the newest. With two lines, one and two,
  // the third Up is back at one.
  Keys({Scan::up});
  EXPECT_STREQ(line_.Text(), "one");
  EXPECT_EQ(line_.Cursor(), 3);
  Keys({Scan::up});
  EXPECT_STREQ(line_.Text(), "two");
  Keys({Scan::up});
  EXPECT_STREQ(line_.Text(), "one") << "the history wraps";
  Keys({Scan::down});
  EXPECT_STREQ(line_.Text(), "two");
  // Escape drops the recalled text and calls the cancel callback, while Enter would have sent it.
  line_.TextEntryKey(Scan::escape, KeyState::down);
  EXPECT_EQ(gCancelCalls, 1);
  EXPECT_STREQ(line_.Text(), "");
  EXPECT_EQ(PendingKeyCombo, kNoKeyCombo);
}

TEST_F(KeyEntryLineTest, TheThirtyFirstMessageDropsTheOldest) {
  // m0 to m30 are 31 messages for 30 places, so m0 drops out and m1 moves to index 0.
  for (int i = 0; i < 31; ++i) {
    const std::string message = "m" + std::to_string(i);
    line_.AddEntryHistory(message.c_str(), KeyEntryLine::kLineSize);
  }
  EXPECT_EQ(line_.HistoryCount(), 30);
  EXPECT_STREQ(line_.HistoryLine(0), "m1");
  EXPECT_STREQ(line_.HistoryLine(29), "m30");
  // m5 is already in the history. Its old line goes before the new one is added, so there is room
  // and m1 need not drop out.
  line_.AddEntryHistory("m5", KeyEntryLine::kLineSize);
  EXPECT_STREQ(line_.HistoryLine(29), "m5");
  EXPECT_EQ(line_.FindEntryHistory("m1"), 0) << "with the full history a repeat removes only itself";
  line_.AddEntryHistory("", KeyEntryLine::kLineSize);
  EXPECT_EQ(line_.HistoryCount(), 30);
}

TEST_F(KeyEntryLineTest, NumericEntryEditsAndEndsOnEitherEnter) {
  struct Case {
    std::vector<int> keys;
    const char* line;
    int cursor;
  };
  // After 1, 2 and Left the cursor is on the 2. A 9 is then inserted before it and gives "192";
  // with Insert pressed first it replaces the 2 and gives "19".
  const Case cases[] = {
      {{Scan::key1, Scan::key9, Scan::key0, Scan::minus, Scan::period}, "190-.", 5},
      {{Scan::key1, Scan::key2, Scan::backspace}, "1", 1},
      {{Scan::key1, Scan::key2, Scan::left, Scan::left, Scan::del}, "2", 0},
      {{Scan::key1, Scan::key2, Scan::left, Scan::key9}, "192", 2},
      {{Scan::key1, Scan::key2, Scan::left, Scan::insert, Scan::key9}, "19", 2},
      {{Scan::key1, Scan::right, Scan::right, Scan::a, Scan::f1}, "1", 1},
      {{Scan::backspace, Scan::left}, "", 0},
  };
  for (const Case& c : cases) {
    line_ = KeyEntryLine{};
    line_.BeginNumericEntry();
    for (int key : c.keys) line_.NumericEntryKey(key);
    EXPECT_STREQ(line_.Text(), c.line);
    EXPECT_EQ(line_.Cursor(), c.cursor) << c.line;
    EXPECT_EQ(PendingKeyCombo, kNumericEntryMode);
  }
  for (int enter : {Scan::enter, Scan::padEnter}) {
    // Beginning again empties the line: the second round also ends with "2", not "22".
    line_.BeginNumericEntry();
    line_.NumericEntryKey(Scan::key2);
    line_.NumericEntryKey(enter);
    EXPECT_EQ(PendingKeyCombo, kNoKeyCombo);
    EXPECT_STREQ(line_.Text(), "2");
  }
}

TEST_F(KeyEntryLineTest, AFullNumericLineStaysTerminated) {
  line_.BeginNumericEntry();
  // The line takes 255 digits and ignores the other 45.
  for (int i = 0; i < 300; ++i) line_.NumericEntryKey(Scan::key1);
  EXPECT_EQ(std::string(line_.Text()).size(), 255u);
  // Ten steps left take the cursor from 255 to 245. The 2 goes in there, the digits after it move
  // right, and the last one is lost.
  for (int i = 0; i < 10; ++i) line_.NumericEntryKey(Scan::left);
  line_.NumericEntryKey(Scan::key2);
  const std::string text = line_.Text();
  EXPECT_EQ(text.size(), 255u) << "inserting into a full line drops its last character";
  EXPECT_EQ(text[245], '2');
}

}  // namespace

#pragma once
// The key entry line: the one line the player types into in flight, shared by two modes. Text
// entry (a chat message) keeps a history of the last 30 lines sent and calls its opener back on
// Enter and Esc; numeric entry takes a number the out-the-window driver asked for, which the
// driver reads from the line after Enter. Which mode runs is PendingKeyCombo's (KeyDispatch.h):
// -2/-2 text, -1/-1 numeric. The key dispatcher hands this line every key-down of those modes.
//
// Keys are scan codes; characters come from the keyboard scan map under the key's modifiers.
// Runs on the sim thread inside the key dispatch; no lock.
#include <cstdint>

class KeyEntryLine {
 public:
  static constexpr int kLineSize = 256;
  static constexpr int kHistoryLines = 30;
  static constexpr int kTextLimit = 60;     // characters of a text entry line
  static constexpr int kNumericLimit = 255;  // characters of a numeric entry line
  // Which characters text entry accepts.
  enum CharacterClass : int16_t { anyCharacter = 0, digitsAndMinus = 1, decimalNumber = 2 };
  using Callback = void (*)();

  // Opens text entry: the line cleared, the callbacks, the limit (1-255) and the class set.
  void BeginTextEntry(Callback enter, Callback cancel, int limit, CharacterClass characters);
  // Opens numeric entry with an empty line.
  void BeginNumericEntry();

  // The line holds `text` (cut to the numeric limit), the cursor after it: a value to edit.
  void SetText(const char* text);
  // The line all zero, the cursor at 0.
  void ClearEntryLine();
  // An editing key of text entry (Esc, Enter, Backspace, Delete, Home, End, the arrows, Insert,
  // the keypad digits); other keys do nothing.
  void TextEntryKey(int key, int state);
  // Inserts the key's character under the state's modifiers, when the class accepts it.
  void EntryInsertChar(int key, int state);
  // A key of numeric entry: digits, "-", ".", Backspace, Delete, the arrows, Insert, Enter.
  void NumericEntryKey(int key);
  // Copies the history line before (-1) or after (+1) the current one into the line.
  void EntryHistoryStep(int direction);
  // The history index of a line equal to the text, or -1.
  int FindEntryHistory(const char* text) const;
  // Keeps a sent line as the newest of the history (a repeated line moves up; an empty one is
  // not kept; the oldest goes when 30 are kept).
  void AddEntryHistory(const char* line, int length);

  const char* Text() const { return line_; }
  int Cursor() const { return static_cast<int>(cursor_); }
  bool InsertMode() const { return insert_; }
  int HistoryCount() const { return historyCount_; }
  const char* HistoryLine(int index) const;

 private:
  // Ends text entry the way Esc and Enter both do.
  void EndTextEntry();
  void InsertNumericChar(char character);
  void RemoveAt(unsigned position, unsigned end);
  void RemoveHistoryLine(int index);

  char line_[kLineSize] = {};
  unsigned cursor_ = 0;
  bool insert_ = true;
  int limit_ = kTextLimit;
  CharacterClass characters_ = anyCharacter;
  Callback enter_ = nullptr;
  Callback cancel_ = nullptr;
  char history_[kHistoryLines][kLineSize] = {};
  int historyCount_ = 0;
  int historyCurrent_ = 0;
};

extern KeyEntryLine TheKeyEntryLine;

// ClearEntryLine of the program's entry line.
void ClearEntryLine();

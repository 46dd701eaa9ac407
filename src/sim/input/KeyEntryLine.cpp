/*
 * Edits one fixed buffer, `line_`, with a cursor that text entry and numeric entry share. A Begin
 * method clears the line and sets PendingKeyCombo, which makes the dispatcher send key-downs here.
 * Characters then go through EntryInsertChar or InsertNumericChar, and editing keys through
 * TextEntryKey or NumericEntryKey. Leaving text entry wipes the line, after a sent line has gone
 * to the history. Leaving numeric entry only resets PendingKeyCombo, so that the number can still
 * be read.
 */
#include "sim/input/KeyEntryLine.h"

#include <algorithm>
#include <cstring>

#include "app/KeyboardScanMap.h"
#include "sim/input/InputHooks.h"
#include "sim/input/KeyDispatch.h"
#include "sim/input/ScanCodes.h"

KeyEntryLine TheKeyEntryLine;

void ClearEntryLine() { TheKeyEntryLine.ClearEntryLine(); }

void KeyEntryLine::BeginTextEntry(Callback enter, Callback cancel, int limit, CharacterClass characters) {
  ClearEntryLine();
  enter_ = enter;
  cancel_ = cancel;
  // 255 is the ceiling because the buffer has 256 bytes and `line_[limit]` has to stay free for
  // the terminator.
  limit_ = std::clamp(limit, 1, kNumericLimit);
  characters_ = characters;
  PendingKeyCombo = kTextEntryMode;
}

// The limit and class of the last text entry stay set but have no effect here, since
// InsertNumericChar goes by kNumericLimit alone. The insert mode does carry over between entries.
void KeyEntryLine::BeginNumericEntry() {
  ClearEntryLine();
  PendingKeyCombo = kNumericEntryMode;
}

// Call it after a Begin method, which would wipe the text again. The text must be neither null nor
// this line's own buffer, which is cleared before the copy.
void KeyEntryLine::SetText(const char* text) {
  ClearEntryLine();
  const size_t length = std::min(std::strlen(text), static_cast<size_t>(kNumericLimit));
  std::memcpy(line_, text, length);
  cursor_ = static_cast<unsigned>(length);
}

void KeyEntryLine::ClearEntryLine() {
  std::memset(line_, 0, sizeof line_);
  cursor_ = 0;
}

namespace {

// Judges the character alone, not its place in the line: a minus sign passes in the middle of a
// number too.
bool Accepts(KeyEntryLine::CharacterClass characters, uint8_t character) {
  const bool digit = character >= '0' && character <= '9';
  switch (characters) {
    case KeyEntryLine::digitsAndMinus: return digit || character == '-';
    case KeyEntryLine::decimalNumber: return digit || character == '-' || character == '.';
    default: return true;
  }
}

// The main-row key a keypad key types as in text entry: 7 8 9, 4 5 6, 1 2 3, 0 and ".".
int MainRowKeyOfKeypad(int key) {
  switch (key) {
    case Scan::pad7: return 8;
    case Scan::pad8: return 9;
    case Scan::pad9: return 10;
    case Scan::pad4: return 5;
    case Scan::pad5: return 6;
    case Scan::pad6: return 7;
    case Scan::pad1: return 2;
    case Scan::pad2: return 3;
    case Scan::pad3: return 4;
    case Scan::pad0: return Scan::key0;
    case Scan::padPeriod: return Scan::period;
    default: return 0;
  }
}

}  // namespace

void KeyEntryLine::EntryInsertChar(int key, int state) {
  // Character 0 means the key types nothing under these modifiers.
  const uint8_t character = gKeyboardScanMap.Character(key, state & KeyState::modifiers);
  if (character == 0 || !Accepts(characters_, character)) return;
  const unsigned limit = static_cast<unsigned>(limit_);
  if (cursor_ >= limit) return;
  if (insert_) {
    // The character on the last place falls off the end.
    std::memmove(line_ + cursor_ + 1, line_ + cursor_, limit - cursor_);
    // The move has just pushed the last place's character onto `line_[limit]`. With limit 60 and
    // 60 characters, the one at index 59 lands on index 60 and is cut here.
    line_[limit] = '\0';
  }
  // At the end of the line the new character replaces the terminator, so the next byte must become
  // one first.
  if (line_[cursor_] == '\0') line_[cursor_ + 1] = '\0';
  line_[cursor_++] = static_cast<char>(character);
}

// Shifts the characters after the position one place left, up to the end index.
void KeyEntryLine::RemoveAt(unsigned position, unsigned end) {
  // The byte at `end` moves too, so `end` may be the text's length or the limit, but at most the
  // last index of the buffer.
  std::memmove(line_ + position, line_ + position + 1, end - position);
  line_[end] = '\0';
}

void KeyEntryLine::EndTextEntry() {
  cursor_ = 0;
  PendingKeyCombo = kNoKeyCombo;
  ClearEntryLine();
  inputhooks::ClearChatEntryFlag();
  enter_ = nullptr;
  cancel_ = nullptr;
}

void KeyEntryLine::TextEntryKey(int key, int state) {
  const unsigned limit = static_cast<unsigned>(limit_);
  switch (key) {
    case Scan::escape:
      // The callback runs before EndTextEntry, so it still finds the typed line. An entry it
      // opened itself would be closed straight after.
      if (cancel_ != nullptr) cancel_();
      EndTextEntry();
      return;
    case Scan::enter:
      // An empty line closes the entry without calling back. The history copies the line before
      // EndTextEntry clears it.
      if (enter_ != nullptr && line_[0] != '\0') enter_();
      AddEntryHistory(line_, kLineSize);
      EndTextEntry();
      return;
    case Scan::backspace:
      if (cursor_ > 0) RemoveAt(--cursor_, limit);
      return;
    case Scan::del:
      if (cursor_ < limit && line_[cursor_] != '\0') RemoveAt(cursor_, limit);
      return;
    case Scan::home: cursor_ = 0; return;
    // Stops at limit - 1 at the latest: with 60 characters and limit 60 the cursor lands on the
    // last one, index 59.
    case Scan::end:
      while (line_[cursor_] != '\0' && cursor_ < limit - 1) ++cursor_;
      return;
    case Scan::left:
      if (cursor_ > 0) --cursor_;
      return;
    case Scan::right:
      if (cursor_ < limit && line_[cursor_] != '\0') ++cursor_;
      return;
    case Scan::up: EntryHistoryStep(-1); return;
    case Scan::down: EntryHistoryStep(1); return;
    case Scan::insert: insert_ = !insert_; return;
    default:
      // The character is looked up under the same modifiers and still has to pass the class,
      // because it takes the ordinary insert path.
      if (const int mainRow = MainRowKeyOfKeypad(key)) EntryInsertChar(mainRow, state);
      return;
  }
}

void KeyEntryLine::InsertNumericChar(char character) {
  if (cursor_ >= static_cast<unsigned>(kNumericLimit)) return;
  if (insert_) {
    // A full line loses its last character rather than its terminator.
    const size_t length = std::min(std::strlen(line_), static_cast<size_t>(kNumericLimit - 1));
    // With 255 characters and the cursor at 10, length is 254: 244 bytes move to 11-254, and index
    // 255 becomes the terminator.
    std::memmove(line_ + cursor_ + 1, line_ + cursor_, length - cursor_);
    line_[length + 1] = '\0';
  } else if (line_[cursor_] == '\0') {
    line_[cursor_ + 1] = '\0';
  }
  line_[cursor_++] = character;
}

void KeyEntryLine::NumericEntryKey(int key) {
  const size_t length = std::strlen(line_);
  // Scan codes 2 to 10 are the main-row keys 1 to 9: code 8 gives '1' + 8 - 2, which is '7'.
  if (key >= 2 && key <= 10) return InsertNumericChar(static_cast<char>('1' + key - 2));
  switch (key) {
    case Scan::key0: return InsertNumericChar('0');
    case Scan::minus: return InsertNumericChar('-');
    case Scan::period: return InsertNumericChar('.');
    case Scan::backspace:
      if (cursor_ > 0) RemoveAt(--cursor_, static_cast<unsigned>(length));
      return;
    case Scan::del:
      if (cursor_ < length) RemoveAt(cursor_, static_cast<unsigned>(length));
      return;
    case Scan::left:
      if (cursor_ > 0) --cursor_;
      return;
    case Scan::right:
      if (cursor_ < length) ++cursor_;
      return;
    case Scan::insert: insert_ = !insert_; return;
    case Scan::enter:
    // The line is left as it stands for whoever asked for the number.
    case Scan::padEnter: PendingKeyCombo = kNoKeyCombo; return;
    default: return;
  }
}

void KeyEntryLine::EntryHistoryStep(int direction) {
  if (historyCount_ == 0) return;
  historyCurrent_ += direction;
  // Both ends wrap. With three lines kept, a fresh position is 3: Up goes to 2, the newest, while
  // Down goes to 4 and wraps to 0, the oldest.
  if (historyCurrent_ < 0) historyCurrent_ = historyCount_ - 1;
  if (historyCurrent_ >= historyCount_) historyCurrent_ = 0;
  std::memcpy(line_, history_[historyCurrent_], sizeof line_);
  cursor_ = 0;
  while (line_[cursor_] != '\0' && cursor_ < static_cast<unsigned>(limit_ - 1)) ++cursor_;
}

int KeyEntryLine::FindEntryHistory(const char* text) const {
  for (int i = 0; i < historyCount_; ++i) {
    if (std::strncmp(history_[i], text, kLineSize) == 0) return i;
  }
  return -1;
}

// The index must be a kept line's. The freed last slot keeps its old bytes, which `historyCount_`
// puts out of reach.
void KeyEntryLine::RemoveHistoryLine(int index) {
  for (int i = index; i + 1 < historyCount_; ++i) std::memcpy(history_[i], history_[i + 1], kLineSize);
  --historyCount_;
}

void KeyEntryLine::AddEntryHistory(const char* line, int length) {
  if (line == nullptr || line[0] == '\0') return;
  char kept[kLineSize] = {};
  // At most 255 characters are copied into the zeroed buffer, so the copy is always terminated.
  std::strncpy(kept, line, static_cast<size_t>(std::clamp(length, 0, kLineSize - 1)));
  const int equal = FindEntryHistory(kept);
  // Removing first guarantees a free slot for the append. A repeated line gives up its own old
  // place, so the oldest line survives even when 30 are kept.
  if (equal >= 0) {
    RemoveHistoryLine(equal);
  } else if (historyCount_ == kHistoryLines) {
    RemoveHistoryLine(0);
  }
  std::memcpy(history_[historyCount_++], kept, kLineSize);
  // One past the newest, so that the next Up shows the line just added.
  historyCurrent_ = historyCount_;
}

// Index 0 is the oldest line; an index outside the kept lines gives null. The pointer leads into
// the history itself, whose lines shift when one is removed.
const char* KeyEntryLine::HistoryLine(int index) const {
  return index >= 0 && index < historyCount_ ? history_[index] : nullptr;
}

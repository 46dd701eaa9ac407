/*
 * Edits one line of text in place in an O_Output's buffer and converts it to and from a stored
 * value: saved_ for text, integer_ or float_ for numbers. TextFromValue writes the value to the
 * screen and Commit reads it back, on Enter or loss of focus; Escape calls TextFromValue to drop
 * what was typed. Setup comes first, since the sub-type decides which value is used, and SetMaxLen
 * supplies the buffer that typing needs. Keys, mouse and focus share cursor_, the selection range
 * and untouched_, which tells whether the text was edited since activation.
 */
#include "ui/controls/C_EditBox.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "ui/resources/C_ImageList.h"
#include "ui/resources/C_ResEntry.h"
#include "ui/resources/Keywords.h"
#include "ui/resources/ToolkitSymbols.h"
#include "ui/text/C_FontList.h"
#include "ui/text/C_StringTable.h"
#include "ui/toolkit/C_DragInfo.h"
#include "ui/toolkit/C_Window.h"
#include "ui/toolkit/O_Output.h"

namespace {

enum EditKeyword : int16_t {
  kNothing, kSetup, kMaxLen, kString, kInteger, kMinInteger, kMaxInteger, kFloat, kMinFloat, kMaxFloat, kBgImage,
  kFgColor, kBgColor, kCursorColor, kDecimalPlaces, kOutlineColor, kScrollText, kEnterButtonID, kEscButtonID,
  kKeyboardCB
};
// A name's position here is its EditKeyword value, so both lists must change together.
constexpr std::array<const char*, 20> kKeywords = {
    "[NOTHING]",     "[SETUP]",        "[MAXLEN]",       "[STRING]",      "[INTEGER]",     "[MININTEGER]",
    "[MAXINTEGER]",  "[FLOAT]",        "[MINFLOAT]",     "[MAXFLOAT]",    "[BGIMAGE]",     "[FGCOLOR]",
    "[BGCOLOR]",     "[CURSORCOLOR]",  "[DECIMALPLACES]", "[OUTLINECOLOR]", "[SCROLLTEXT]", "[ENTERBUTTONID]",
    "[ESCBUTTONID]", "[KEYBOARDCB]"};

// Scan codes of the special keys (extended keys have 0x80 added).
enum Scan : uint8_t {
  kEsc = 1, kBackspace = 14, kEnter = 28, kPadEnter = 156, kHome = 71, kHomeX = 199, kLeft = 75, kLeftX = 203,
  kRight = 77, kRightX = 205, kEnd = 79, kEndX = 207, kInsert = 82, kInsertX = 210, kDelete = 83, kDeleteX = 211
};

constexpr const char* kFilenameRefused = ":\\./<>+*?;,\"|";

}  // namespace

C_EditBox::C_EditBox() { SetClassCode(C_CLASS_EDITBOX); }

C_EditBox::~C_EditBox() = default;

// C_BIT_OPAQUE is withheld from the output because there it means that a selection is shown;
// passing on the box's own bit would highlight text nobody selected.
O_Output& C_EditBox::Output() {
  if (text_ == nullptr) {
    text_ = std::make_unique<O_Output>();
    text_->SetOwner(this);
    text_->SetFlags(GetFlags() & ~C_BIT_OPAQUE);
    text_->UpdateSize();
  }
  return *text_;
}

// The output keeps its own buffer's bit whatever flags the box is given later: without it the
// output would take the formatted value's text in place, and that lives only while it is made.
void C_EditBox::TakeFlags() {
  O_Output& output = Output();
  const uint32_t owned = output.GetTextBuffer() != nullptr ? static_cast<uint32_t>(C_BIT_FIXEDSIZE) : 0u;
  output.SetFlags((GetFlags() & ~C_BIT_OPAQUE) | owned);
}

char* C_EditBox::Buffer() const { return text_ != nullptr ? text_->GetTextBuffer() : nullptr; }

// Looks at no more than maxLength_ + 1 characters, the size of the edit buffer. No text counts as
// length 0.
int32_t C_EditBox::Length() const {
  const char* text = GetText();
  return text != nullptr ? static_cast<int32_t>(strnlen(text, static_cast<size_t>(std::max<int16_t>(maxLength_, 0)) + 1))
                         : 0;
}

bool C_EditBox::IntegerKind() const { return GetType() == C_TYPE_INTEGER || GetType() == C_TYPE_IPADDRESS; }

void C_EditBox::Setup(int32_t id, int16_t type) {
  SetID(id);
  SetType(type);
  SetFlags(kDefaultFlags);
  Output();
  TakeFlags();
  SetReady(1);
}

// Gives the output a buffer of n characters plus the terminator, 3 bytes for n = 2. For text the
// saved value is emptied as well, so a maximum set after SetText discards what Escape would
// restore. A maximum below 1 changes nothing.
void C_EditBox::SetMaxLen(int16_t n) {
  if (n < 1) return;
  O_Output& output = Output();
  if (GetType() == C_TYPE_TEXT) saved_.clear();
  SetFlags(GetFlags() | C_BIT_FIXEDSIZE);
  maxLength_ = n;
  TakeFlags();
  output.SetFont(font_);
  output.SetFixedWidth(static_cast<int16_t>(n + 1));
  if (GetType() == C_TYPE_TEXT) saved_.assign(static_cast<size_t>(n) + 1, 0);
}

void C_EditBox::SetText(const char* text) {
  O_Output& output = Output();
  TakeFlags();
  output.SetFont(font_);
  output.SetText(text);
  if (GetType() == C_TYPE_TEXT) {
    if (saved_.empty()) saved_.assign(static_cast<size_t>(std::max<int16_t>(maxLength_, 0)) + 1, 0);
    // The saved value is taken from the output rather than from the argument, so it matches what
    // is shown. The copy stops one short of the end, leaving the last byte as terminator.
    const char* shown = output.GetText();
    std::fill(saved_.begin(), saved_.end(), 0);
    if (shown != nullptr) std::memcpy(saved_.data(), shown, strnlen(shown, saved_.size() - 1));
  }
  if ((GetFlags() & C_BIT_VCENTER) != 0) output.SetY(GetH() / 2);
  output.UpdateSize();
}

void C_EditBox::SetTextID(int32_t textID) { SetText(gStringTable != nullptr ? gStringTable->GetString(textID) : nullptr); }

const char* C_EditBox::GetText() const { return text_ != nullptr ? text_->GetText() : nullptr; }

// ---- Values ----

void C_EditBox::TextFromValue() {
  // Room for the widest number (a double in %f) and the padding to the maximum length.
  std::vector<char> buffer(static_cast<size_t>(std::max<int16_t>(maxLength_, 0)) + 400);
  char* formatted = buffer.data();
  const size_t room = buffer.size();
  if (GetType() == C_TYPE_TEXT) {
    // For text this undoes the editing: the last saved string replaces what was typed.
    if (!saved_.empty() && text_ != nullptr) text_->SetText(saved_.data());
    return;
  }
  const bool zeros = (GetFlags() & C_BIT_LEADINGZEROS) != 0;
  if (IntegerKind()) {
    if (zeros) {
      // The width includes the sign: with a maximum length of 3, 7 becomes "007" and -7 becomes
      // "-07".
      std::snprintf(formatted, room, "%0*ld", static_cast<int>(maxLength_), static_cast<long>(integer_));
    } else {
      std::snprintf(formatted, room, "%1ld", static_cast<long>(integer_));
    }
  } else if (GetType() == C_TYPE_FLOAT) {
    // At most 20 places keep the widest double, 309 digits with sign and point, at 331 characters,
    // inside the 400 spare bytes.
    const int places = std::clamp<int>(decimals_, 0, 20);
    if (zeros) {
      std::snprintf(formatted, room, "%0*.*lf", static_cast<int>(maxLength_), places, float_);
    } else {
      std::snprintf(formatted, room, "%.*lf", places, float_);
    }
  } else {
    // A sub-type without a stored value keeps its text as typed.
    return;
  }
  Refresh();
  O_Output& output = Output();
  if (output.GetTextBuffer() != nullptr) {
    output.SetText(formatted);
  } else {
    // Without a buffer of its own the output keeps using the string it is given, so the text must
    // outlive this call and is held in shown_.
    shown_ = formatted;
    output.SetText(shown_.c_str());
  }
  Refresh();
}

void C_EditBox::ClampInteger() {
  // Equal limits mean no limit. Limits given in the wrong order are swapped, as std::clamp needs:
  // minimum 10 and maximum 1 turn 20 into 10.
  if (minInteger_ != maxInteger_) integer_ = std::clamp(integer_, std::min(minInteger_, maxInteger_), std::max(minInteger_, maxInteger_));
}

void C_EditBox::ClampFloat() {
  if (minFloat_ != maxFloat_) float_ = std::clamp(float_, std::min(minFloat_, maxFloat_), std::max(minFloat_, maxFloat_));
}

void C_EditBox::SetInteger(int32_t n) {
  if (minInteger_ != maxInteger_) n = std::clamp(n, std::min(minInteger_, maxInteger_), std::max(minInteger_, maxInteger_));
  // An unchanged value is not formatted again, except when nothing is shown yet: a new field with
  // value 0 must still get its "0".
  if (n == integer_ && GetText() != nullptr && *GetText() != 0) return;
  integer_ = n;
  TextFromValue();
}

// The maximum plays no part here: a minimum of 5 raises 3 to 5 even while the maximum is lower.
// The text is redone only if the value moved.
void C_EditBox::SetMinInteger(int32_t n) {
  minInteger_ = n;
  if (integer_ < n) {
    integer_ = n;
    TextFromValue();
  }
}

void C_EditBox::SetMaxInteger(int32_t n) {
  maxInteger_ = n;
  if (integer_ > n) {
    integer_ = n;
    TextFromValue();
  }
}

void C_EditBox::SetFloat(double x) {
  if (minFloat_ != maxFloat_) x = std::clamp(x, std::min(minFloat_, maxFloat_), std::max(minFloat_, maxFloat_));
  if (x == float_ && GetText() != nullptr && *GetText() != 0) return;
  float_ = x;
  TextFromValue();
}

void C_EditBox::SetMinFloat(double x) {
  minFloat_ = x;
  if (float_ < x) {
    float_ = x;
    TextFromValue();
  }
}

void C_EditBox::SetMaxFloat(double x) {
  maxFloat_ = x;
  if (float_ > x) {
    float_ = x;
    TextFromValue();
  }
}

// Turns the shown text into the stored value. For numbers, parsing stops at the first character
// that doesn't fit, so "12-3" gives 12, and text without digits gives 0.
void C_EditBox::Commit() {
  const char* text = GetText();
  if (GetType() == C_TYPE_TEXT) {
    if (saved_.empty()) saved_.assign(static_cast<size_t>(std::max<int16_t>(maxLength_, 0)) + 1, 0);
    std::fill(saved_.begin(), saved_.end(), 0);
    if (text != nullptr) std::memcpy(saved_.data(), text, strnlen(text, saved_.size() - 1));
  } else if (IntegerKind()) {
    integer_ = text != nullptr ? static_cast<int32_t>(std::strtol(text, nullptr, 10)) : 0;
    // In this method limits apply unless both are 0, the maximum last. Minutes limited to 0 to 59
    // turn a typed "75" into 59, and the text is rewritten to match. Without limits the text
    // stays, so "007" remains on screen for the value 7.
    if (minInteger_ != 0 || maxInteger_ != 0) {
      integer_ = std::max(integer_, minInteger_);
      integer_ = std::min(integer_, maxInteger_);
      TextFromValue();
    }
  } else if (GetType() == C_TYPE_FLOAT) {
    float_ = text != nullptr ? std::strtod(text, nullptr) : 0.0;
    if (minFloat_ != 0 || maxFloat_ != 0) {
      float_ = std::max(float_, minFloat_);
      float_ = std::min(float_, maxFloat_);
      TextFromValue();
    }
  }
}

void C_EditBox::SetFGColor(uint32_t colour) { Output().SetFgColor(colour); }
void C_EditBox::SetBGColor(uint32_t colour) { Output().SetBgColor(colour); }

void C_EditBox::SetBGImage(int32_t imageID) {
  if (gImageList == nullptr) return;
  if (background_ == nullptr) {
    background_ = std::make_unique<O_Output>();
    background_->SetOwner(this);
  }
  background_->SetFlags(GetFlags());
  background_->SetImage(imageID);
  // The background decides the size of the box, replacing any size set earlier.
  SetWH(background_->GetW(), background_->GetH());
  SetFlagBitOn(C_BIT_USEBGIMAGE);
}

// ---- Selection ----

bool C_EditBox::Highlighted() const { return text_ != nullptr && (text_->GetFlags() & C_BIT_OPAQUE) != 0; }

// Copies the current selStart_ and selEnd_ to the output, so they must be set before turning it
// on. Turning it off hides the range but leaves both members as they are.
void C_EditBox::Highlight(bool on) {
  if (text_ == nullptr) return;
  if (on) {
    text_->SetOpaqueRange(selStart_, selEnd_);
    text_->SetFlagBitOn(C_BIT_OPAQUE);
  } else {
    text_->SetFlagBitOff(C_BIT_OPAQUE);
  }
}

void C_EditBox::DeleteSelection() {
  char* buffer = Buffer();
  if (buffer != nullptr && selEnd_ > selStart_) {
    const int32_t length = maxLength_ + 1;
    const int32_t end = std::min<int32_t>(selEnd_, length), start = std::min<int32_t>(selStart_, length);
    // The tail moves over the selection with its terminator and the freed bytes are zeroed. With
    // maxLength_ 5, "ABCDE" and selection 1 to 3, the three bytes D, E and 0 move to index 1,
    // giving "ADE".
    std::memmove(buffer + start, buffer + end, static_cast<size_t>(length - end));
    std::memset(buffer + start + (length - end), 0, static_cast<size_t>(end - start));
  }
  cursor_ = selEnd_ = selStart_;
  Highlight(false);
  untouched_ = 0;
  Refresh();
}

// The index must lie between 0 and maxLength_. The rest of the buffer moves down by one,
// terminator included, so removing index 1 of "ABC" leaves "AC".
void C_EditBox::RemoveAt(int32_t index) {
  char* buffer = Buffer();
  if (buffer == nullptr) return;
  std::memmove(buffer + index, buffer + index + 1, static_cast<size_t>(maxLength_ - index));
  buffer[maxLength_] = 0;
}

// ---- Keys ----

int C_EditBox::ProcessKey(uint32_t key, uint32_t character, uint32_t, uint32_t) {
  // The output thread draws the text under the window's lock.
  const OwnerLock lock(this);
  // A key that carries a character isn't tried as a special key, even when TypeCharacter refuses
  // it.
  if ((character & 0xff) != 0) return TypeCharacter(static_cast<uint8_t>(character & 0xff));
  return SpecialKey(static_cast<uint8_t>(key & 0xff));
}

int C_EditBox::TypeCharacter(uint8_t c) {
  if (text_ == nullptr || c < 32) return 0;
  switch (GetType()) {
    case C_TYPE_INTEGER:
      if ((c < '0' || c > '9') && c != '-') return 0;
      break;
    case C_TYPE_FILENAME:
      // strchr would also find the terminating zero, but c is at least 32 by now.
      if (std::strchr(kFilenameRefused, c) != nullptr) return 0;
      break;
    case C_TYPE_IPADDRESS:
      if (c == '.') {
        // In an address made of several boxes the dot isn't stored; it moves the focus on to the
        // next control.
        if (GetParent() != nullptr) GetParent()->SetNextControl();
        return 1;
      }
      if (c < '0' || c > '9') return 0;
      break;
    default: break;
  }
  untouched_ = 0;
  char* buffer = Buffer();
  // With the cursor at maxLength_ nothing is stored, yet the key counts as handled and is still
  // reported.
  if (buffer != nullptr && cursor_ < maxLength_) {
    // This must precede the insertion because it moves cursor_ to the start of the deleted range.
    if (selEnd_ > selStart_) DeleteSelection();
    if (GetParent() != nullptr && GetParent()->GetInsertMode() != 0) {
      // In a full buffer the last character drops out: with maxLength_ 3, typing X at index 1 of
      // "ABC" gives "AXB". Without insert mode it gives "AXC".
      std::memmove(buffer + cursor_ + 1, buffer + cursor_, static_cast<size_t>(maxLength_ - cursor_ - 1));
      buffer[maxLength_] = 0;
    }
    // The character is about to replace the terminator, so a new one goes behind it first. Since
    // cursor_ is below maxLength_, that byte is still in the buffer.
    if (buffer[cursor_] == 0) buffer[cursor_ + 1] = 0;
    buffer[cursor_] = static_cast<char>(c);
    ++cursor_;
  }
  text_->UpdateSize();
  Refresh();
  if (keyboardCallback_ != 0) Report(kTyped);
  return 1;
}

// Returns 1 when the key was used and 0 when it had no effect, such as Backspace at the start of
// the text. Moving the cursor drops the selection first.
int C_EditBox::SpecialKey(uint8_t scan) {
  if (text_ == nullptr) return 0;
  const auto clearSelection = [this] {
    selStart_ = selEnd_ = cursor_;
    Highlight(false);
    untouched_ = 0;
  };
  switch (scan) {
    case kEsc:
      cursor_ = 0;
      // Escape puts the stored value back, whereas Enter stores the typed text. Both then report
      // their scan code and follow EnterEscRule.
      TextFromValue();
      Refresh();
      Highlight(false);
      Report(kEsc);
      return EnterEscRule(escapeButton_);
    case kEnter:
    case kPadEnter:
      cursor_ = 0;
      Commit();
      Highlight(false);
      Report(scan);
      return EnterEscRule(enterButton_);
    case kBackspace:
      untouched_ = 0;
      if (selEnd_ > selStart_) {
        DeleteSelection();
      } else if (cursor_ > 0) {
        RemoveAt(cursor_ - 1);
        --cursor_;
      } else {
        return 0;
      }
      break;
    case kDelete:
    case kDeleteX: {
      untouched_ = 0;
      const char* text = GetText();
      if (selEnd_ > selStart_) {
        DeleteSelection();
      } else if (text != nullptr && cursor_ < Length() && text[cursor_] != 0) {
        RemoveAt(cursor_);
      } else {
        return 0;
      }
      break;
    }
    case kHome:
    case kHomeX:
      clearSelection();
      cursor_ = 0;
      break;
    case kLeft:
    case kLeftX:
      clearSelection();
      if (cursor_ > 0) --cursor_;
      break;
    case kRight:
    case kRightX:
      clearSelection();
      // The cursor may stand behind the last character, where typing appends, but not further.
      if (cursor_ < maxLength_ && cursor_ < Length()) ++cursor_;
      break;
    case kEnd:
    case kEndX:
      clearSelection();
      cursor_ = static_cast<int16_t>(std::min<int32_t>(Length(), maxLength_));
      break;
    default: return 0;
  }
  text_->UpdateSize();
  Refresh();
  return 1;
}

// Works in two steps: after an edit the first Enter or Escape just selects the whole text again
// through Activate, which sets untouched_. The next one finds it untouched and presses the
// assigned button as a mouse release would. With no button the key is left unhandled.
int C_EditBox::EnterEscRule(int32_t buttonID) {
  if (untouched_ == 0) {
    Activate();
    return 1;
  }
  C_Base* button = buttonID != 0 && GetParent() != nullptr ? GetParent()->FindControl(buttonID) : nullptr;
  if (button == nullptr) return 0;
  button->Process(buttonID, C_TYPE_LMOUSEUP);
  return 1;
}

void C_EditBox::Report(int16_t event) {
  if (GetCallback() != nullptr) GetCallback()(GetID(), event, this);
}

// ---- Focus and mouse ----

void C_EditBox::Activate() {
  active_ = 1;
  TextFromValue();
  // All the text is selected with the cursor at 0, so the first character typed replaces it.
  selStart_ = 0;
  selEnd_ = static_cast<int16_t>(Length());
  Highlight(true);
  untouched_ = 1;
  cursor_ = 0;
  // Marks the click that may have brought the focus, so that its release or first drag step
  // doesn't undo the selection just made.
  justActivated_ = 1;
  Refresh();
}

void C_EditBox::Deactivate() {
  active_ = 0;
  cursor_ = 0;
  // The value is stored before the final report, so the callback for event 0 can read the new one.
  Commit();
  Highlight(false);
  if (text_ != nullptr) text_->UpdateSize();
  Refresh();
  Report(0);
}

int32_t C_EditBox::CharIndexAt(int32_t x, int32_t y) {
  if (text_ == nullptr) return 0;
  return std::clamp<int32_t>(text_->GetCharIndex(x, y), 0, std::max<int32_t>(Length(), 0));
}

int32_t C_EditBox::FindHotSpot(int32_t x, int32_t y) {
  const uint32_t flags = GetFlags();
  if ((flags & C_BIT_INVISIBLE) != 0 || (flags & C_BIT_ENABLED) == 0) return 0;
  // The right and bottom edges are outside: x = 10 and w = 20 accept 10 to 29. The relative
  // position kept below is what Process uses to find the character.
  if (x < GetX() || x >= GetX() + GetW() || y < GetY() || y >= GetY() + GetH()) return 0;
  SetRelXY(x - GetX(), y - GetY());
  return GetID();
}

int C_EditBox::Process(int32_t id, int16_t event) {
  PlayEventSound(event);
  const int32_t realX = text_ != nullptr ? text_->GetRealX() : 0, realY = text_ != nullptr ? text_->GetRealY() : 0;
  if (event == C_TYPE_LMOUSEDOWN) {
    // Pressing the button sets both ends of a possible drag to the same character, so a press
    // without movement selects nothing.
    dragStart_ = dragPos_ = static_cast<int16_t>(CharIndexAt(GetRelX() - realX, GetRelY() - realY));
    if (GetCallback() != nullptr) GetCallback()(id, event, this);
  } else if (event == C_TYPE_LMOUSEUP) {
    if (justActivated_ != 0) {
      justActivated_ = 0;
    } else {
      untouched_ = 0;
      cursor_ = selStart_ = selEnd_ = static_cast<int16_t>(CharIndexAt(GetRelX() - realX, GetRelY() - realY));
      Highlight(false);
      Refresh();
    }
  }
  return 1;
}

int C_EditBox::Drag(C_DragInfo*, int32_t x, int32_t y, C_Window* window) {
  if (justActivated_ != 0) {
    justActivated_ = 0;
    return 0;
  }
  C_Window* at = window != nullptr ? window : GetParent();
  const int32_t wx = at != nullptr ? at->GetX() : 0, wy = at != nullptr ? at->GetY() : 0;
  const int32_t realX = text_ != nullptr ? text_->GetRealX() : 0, realY = text_ != nullptr ? text_->GetRealY() : 0;
  // Window, box and text origins are subtracted in turn: x = 150 with the window at 100, the box
  // at 20 and the text at 3 gives 27 within the text.
  dragPos_ = static_cast<int16_t>(CharIndexAt(x - wx - realX - GetX(), y - wy - realY - GetY()));
  if (dragPos_ == dragStart_) {
    Highlight(false);
  } else if (text_ != nullptr) {
    // While dragging, just the highlight on the output follows the mouse; selStart_ and selEnd_
    // take the range in Drop.
    text_->SetOpaqueRange(std::min(dragStart_, dragPos_), std::max(dragStart_, dragPos_));
    text_->SetFlagBitOn(C_BIT_OPAQUE);
  }
  untouched_ = 0;
  Refresh();
  return 1;
}

int C_EditBox::Drop(C_DragInfo*, int32_t, int32_t, C_Window*) {
  selStart_ = std::min(dragStart_, dragPos_);
  selEnd_ = std::max(dragStart_, dragPos_);
  Highlight(selStart_ < selEnd_);
  untouched_ = 0;
  Refresh();
  return 1;
}

// ---- C_Base ----

void C_EditBox::SetFont(int32_t font) {
  font_ = font;
  if (text_ != nullptr) {
    text_->SetFont(font);
    text_->UpdateSize();
  }
}

void C_EditBox::Refresh() {
  if (GetReady() != 0 && (GetFlags() & C_BIT_INVISIBLE) == 0) MarkRectDirty();
}

void C_EditBox::SetParent(C_Window*) {
  if (background_ != nullptr) background_->UpdateSize();
  if (text_ == nullptr) return;
  // Number formatting depends on flags and decimals that may have been set after the value, so the
  // text is made afresh.
  if (GetType() == C_TYPE_INTEGER || GetType() == C_TYPE_FLOAT || GetType() == C_TYPE_IPADDRESS) TextFromValue();
  TakeFlags();
  const uint32_t flags = GetFlags();
  if ((flags & C_BIT_VCENTER) != 0) text_->SetY(GetH() / 2);
  // Right alignment wins over centring when both bits are set. In a box 40 wide the text's x
  // becomes 38, 20 when centred, or 1 otherwise.
  if ((flags & C_BIT_RIGHT) != 0) {
    text_->SetX(GetW() - 2);
  } else if ((flags & C_BIT_HCENTER) != 0) {
    text_->SetX(GetW() / 2);
  } else {
    text_->SetX(1);
  }
  text_->UpdateSize();
}

void C_EditBox::Cleanup() {
  // Later calls find no output and return early, or make a new one through Output().
  text_.reset();
  background_.reset();
  saved_.clear();
  saved_.shrink_to_fit();
}

void C_EditBox::Draw(UISurface* surface, const platform::Rect* clip) {
  C_Window* window = GetParent();
  const uint32_t flags = GetFlags();
  if ((flags & C_BIT_INVISIBLE) != 0 || window == nullptr) return;
  if ((flags & C_BIT_USEBGIMAGE) != 0 && background_ != nullptr) background_->Draw(surface, clip);
  int32_t first = 0;
  if (text_ != nullptr) {
    if (GetType() == C_TYPE_PASSWORD) {
      text_->SetFlagBitOn(O_Output::kPassword);
    } else {
      text_->SetFlagBitOff(O_Output::kPassword);
    }
    if (scrollText_ != 0) {
      // Scrolling stops at the cursor, so cursor_ - first below can't become negative.
      first = std::min<int32_t>(text_->FindScrollPosition(surface, clip), cursor_);
      first = std::max(first, 0);
    }
    text_->SetFirstChar(first);
    text_->Draw(surface, clip);
  }
  // The cursor bar shows only in the active box and gives way to a selection. A font height of 16
  // makes it 2 wide and 13 high.
  if (active_ != 0 && selEnd_ <= selStart_ && text_ != nullptr) {
    int32_t cx = 0, cy = 0;
    text_->GetCharPos(cursor_ - first, &cx, &cy);
    const int32_t height = gFontList != nullptr ? gFontList->FontHeight(font_) : 0;
    window->FillRect(surface, cursorColour_, GetX() + cx - 2, GetY() + cy + 2, 2, height - 3, flags, GetClient(), clip);
  }
  if ((flags & C_BIT_USEOUTLINE) != 0) {
    const int32_t x = GetX(), y = GetY(), w = GetW(), h = GetH();
    // The outline lies inside the box: with w = 20 and h = 10 the far edges are at offsets 19 and
    // 9. The vertical lines stop one short because the bottom line covers that row.
    window->DrawHLine(surface, outlineColour_, x, y, w, flags, GetClient(), clip);
    window->DrawHLine(surface, outlineColour_, x, y + h - 1, w, flags, GetClient(), clip);
    window->DrawVLine(surface, outlineColour_, x, y, h - 1, flags, GetClient(), clip);
    window->DrawVLine(surface, outlineColour_, x + w - 1, y, h - 1, flags, GetClient(), clip);
  }
  if (GetMouseOver() != 0 || (flags & C_BIT_FORCEMOUSEOVER) != 0) DrawMouseOver(surface, clip);
}

void C_EditBox::DrawMouseOver(UISurface* surface, const platform::Rect* clip) {
  DrawMouseOverAt(surface, clip, GetX(), GetY(), GetW(), GetH(), false);
}

int16_t C_EditBox::FindKeyword(const char* text) { return FindKeywordIn(kKeywords, text); }

void C_EditBox::ApplyKeyword(int16_t index, const int32_t* v, const char*, C_Handler*) {
  if (v == nullptr) return;
  switch (index) {
    // [SETUP] resets the flags and sets the sub-type, so it belongs before the keywords that
    // depend on either, such as [MAXLEN].
    case kSetup: Setup(v[0], static_cast<int16_t>(v[1])); break;
    // Clamping before the cast keeps n + 1 within int16_t: 0x7ffe + 1 is 0x7fff. Results of -1 and
    // 0 are ignored by SetMaxLen.
    case kMaxLen: SetMaxLen(static_cast<int16_t>(std::clamp<int32_t>(v[0], -1, 0x7ffe))); break;
    case kString: SetTextID(v[0]); break;
    case kInteger: SetInteger(v[0]); break;
    case kMinInteger: SetMinInteger(v[0]); break;
    case kMaxInteger: SetMaxInteger(v[0]); break;
    case kFloat: SetFloat(v[0]); break;
    case kMinFloat: SetMinFloat(v[0]); break;
    case kMaxFloat: SetMaxFloat(v[0]); break;
    case kBgImage: SetBGImage(v[0]); break;
    case kFgColor: SetFGColor(KeywordColour(v)); break;
    case kBgColor: SetBGColor(KeywordColour(v)); break;
    case kCursorColor: cursorColour_ = KeywordColour(v); break;
    case kDecimalPlaces: decimals_ = static_cast<int16_t>(v[0]); break;
    case kOutlineColor: outlineColour_ = KeywordColour(v); break;
    case kScrollText: scrollText_ = v[0] != 0 ? 1 : 0; break;
    case kEnterButtonID:
      // An ID of 0 keeps the button set earlier, so a keyword can't remove it.
      if (v[0] != 0) enterButton_ = v[0];
      break;
    case kEscButtonID:
      if (v[0] != 0) escapeButton_ = v[0];
      break;
    case kKeyboardCB: keyboardCallback_ = v[0] != 0 ? 1 : 0; break;
    default: break;
  }
}

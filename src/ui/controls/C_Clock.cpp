/*
 * Lays out two-digit edit boxes and separator texts in a row, and turns a count of seconds into
 * their values and back. Setup makes the hours, minutes and seconds with two separators, and
 * UseDay adds the day; Draw shows nothing until SetParent has placed them and set the ready flag.
 * A click passes through FindHotSpot, which stores the field hit in hitField_, and Process, which
 * makes that field current. fields_ owns the boxes, while current_ only points into it.
 */
#include "ui/controls/C_Clock.h"

#include <array>

#include "ui/controls/C_EditBox.h"
#include "ui/resources/Keywords.h"
#include "ui/resources/ToolkitSymbols.h"
#include "ui/text/C_FontList.h"
#include "ui/toolkit/C_Window.h"
#include "ui/toolkit/O_Output.h"

namespace {

enum ClockKeyword : int16_t { kNothing, kSetup, kNormColor, kSelColor, kCursorColor, kSep0, kSep1, kSep2, kUseDay };
constexpr std::array<const char*, 9> kKeywords = {"[NOTHING]", "[SETUP]",  "[NORMCOLOR]", "[SELCOLOR]", "[CURSORCOLOR]",
                                                  "[SEP0]",    "[SEP1]",   "[SEP2]",      "[USEDAY]"};

constexpr uint32_t kZeros = C_BIT_RIGHT | C_BIT_LEADINGZEROS;
constexpr int32_t kSecondsPerDay = 86400;
constexpr int32_t kMaxDay = 48;

// Field IDs start at 1 and slots at 0, so kHours (2) is slot 1. There is no range check: an ID
// from outside goes through GetField.
size_t Slot(int32_t id) { return static_cast<size_t>(id - C_Clock::kDay); }

}  // namespace

C_Clock::C_Clock() { SetClassCode(C_CLASS_CLOCK); }

C_Clock::~C_Clock() { C_Clock::Cleanup(); }

// The order matters: the box's Setup writes its default flags, which SetFlags then replaces, and
// SetMaxLen adds its own bit to the result. The limits are in place before the value, so
// SetInteger can clamp to them.
std::unique_ptr<C_EditBox> C_Clock::MakeField(int32_t id, uint32_t extraFlags, int32_t low, int32_t high,
                                              int32_t value) {
  auto field = std::make_unique<C_EditBox>();
  field->Setup(id, C_TYPE_INTEGER);
  field->SetFlags(GetFlags() | extraFlags);
  field->SetMaxLen(2);
  field->SetMinInteger(low);
  field->SetMaxInteger(high);
  field->SetInteger(value);
  return field;
}

std::unique_ptr<O_Output> C_Clock::MakeSeparator() {
  auto separator = std::make_unique<O_Output>();
  separator->SetOwner(this);
  return separator;
}

void C_Clock::Setup(int32_t id, int16_t type) {
  SetID(id);
  SetType(type);
  SetFlags(kDefaultFlags);
  fields_[Slot(kHours)] = MakeField(kHours, C_BIT_RIGHT, 0, 23, 0);
  fields_[Slot(kMinutes)] = MakeField(kMinutes, kZeros, 0, 59, 0);
  fields_[Slot(kSeconds)] = MakeField(kSeconds, kZeros, 0, 59, 0);
  separators_[1] = MakeSeparator();
  separators_[2] = MakeSeparator();
  SetReady(0);
}

// Adds the parts without placing them; they get their position at the next SetParent. A second
// call keeps the existing ones.
void C_Clock::UseDay() {
  if (fields_[Slot(kDay)] == nullptr) fields_[Slot(kDay)] = MakeField(kDay, C_BIT_RIGHT, 1, kMaxDay, 1);
  if (separators_[0] == nullptr) separators_[0] = MakeSeparator();
}

C_EditBox* C_Clock::GetField(int32_t id) const {
  return id >= kDay && id <= kSeconds ? fields_[Slot(id)].get() : nullptr;
}

O_Output* C_Clock::GetSeparator(int n) const {
  return n >= 0 && n < static_cast<int>(kSeparators) ? separators_[static_cast<size_t>(n)].get() : nullptr;
}

void C_Clock::SetSeparator(int n, int32_t textID) {
  O_Output* separator = GetSeparator(n);
  if (separator == nullptr) return;
  // The new text and its size must not change halfway through a draw on the output thread.
  OwnerLock lock(this);
  separator->SetTextID(textID);
  separator->UpdateSize();
}

void C_Clock::SetTime(int32_t seconds) {
  // 90061 seconds give day 2, 1 hour, 1 minute, 1 second. Without a day field the whole days are
  // lost, and GetTime then returns 3661.
  const int32_t values[kFields] = {seconds / kSecondsPerDay + 1, seconds / 3600 % 24, seconds / 60 % 60, seconds % 60};
  for (size_t n = 0; n < kFields; ++n) {
    if (fields_[n] != nullptr) fields_[n]->SetInteger(values[n]);
  }
  Refresh();
}

int32_t C_Clock::GetTime() const {
  auto value = [this](int32_t id) { return fields_[Slot(id)] != nullptr ? fields_[Slot(id)]->GetInteger() : 0; };
  const int32_t day = fields_[Slot(kDay)] != nullptr ? (value(kDay) - 1) * kSecondsPerDay : 0;
  return day + value(kHours) * 3600 + value(kMinutes) * 60 + value(kSeconds);
}

void C_Clock::SetXY(int32_t x, int32_t y) {
  C_Control::SetXY(x, y);
  // The fields hold window coordinates, not offsets from the clock, so a move has to lay out the
  // row again.
  SetParent(GetParent());
}

void C_Clock::SetFont(int32_t font) {
  font_ = font;
  SetParent(GetParent());
}

void C_Clock::Refresh() {
  C_Window* window = GetParent();
  if (window == nullptr || GetReady() == 0 || (GetFlags() & C_BIT_INVISIBLE) != 0) return;
  window->SetUpdateRect(GetX(), GetY(), GetX() + GetW(), GetY() + GetH(), GetFlags(), GetClient());
}

// The field's SetParent comes last because it formats the value and aligns the text from the flags
// and width set before it.
void C_Clock::PlaceField(C_EditBox& field, uint32_t extraFlags, int32_t x, int32_t a, int32_t b, C_Window* window) {
  field.SetFont(font_);
  field.SetClient(GetClient());
  field.SetFlags(GetFlags() | extraFlags);
  field.SetXYWH(GetX() + x, GetY(), a, b);
  field.SetFGColor(normalColour_);
  field.SetCursorColor(cursorColour_);
  field.SetParentWindow(window);
  field.SetParent(window);
}

int32_t C_Clock::PlaceSeparator(O_Output& separator, int32_t x) {
  separator.SetFont(font_);
  separator.SetFlags(GetFlags());
  separator.SetXY(x, 0);
  separator.SetFgColor(normalColour_);
  separator.UpdateSize();
  return separator.GetW();
}

void C_Clock::SetParent(C_Window* window) {
  // The hours field stands for all that Setup makes: those fields and separators 1 and 2 are made
  // and released together, so they can be used below without a test.
  if (window == nullptr || fields_[Slot(kHours)] == nullptr) return;
  const int32_t a = gFontList != nullptr ? gFontList->StrWidth(font_, "00") : 0;
  const int32_t b = gFontList != nullptr ? gFontList->FontHeight(font_) : 0;
  int32_t c = 0;
  if (C_EditBox* day = GetField(kDay)) {
    PlaceField(*day, C_BIT_RIGHT, 0, a, b, window);
    c = a;
  }
  if (separators_[0] != nullptr) c += PlaceSeparator(*separators_[0], c);
  PlaceField(*GetField(kHours), C_BIT_RIGHT, c, a, b, window);
  // With "00" 16 wide, separators 4 wide and no day, the hours start at 0, the minutes at 20 and
  // the seconds at 40, and the row is 56 wide.
  const int32_t d = c + a + PlaceSeparator(*separators_[1], c + a);
  PlaceField(*GetField(kMinutes), kZeros, d, a, b, window);
  const int32_t m = PlaceSeparator(*separators_[2], d + a);
  PlaceField(*GetField(kSeconds), kZeros, d + a + m, a, b, window);
  // Each layout makes the hours current again, so a move or a font change also resets the
  // selection. PlaceField has already given the other fields the normal colour.
  current_ = GetField(kHours);
  current_->SetFGColor(selectedColour_);
  SetWH(d + a + m + a, b);
  SetReady(1);
}

void C_Clock::Draw(UISurface* surface, const platform::Rect* clip) {
  if (GetReady() == 0 || (GetFlags() & C_BIT_INVISIBLE) != 0 || GetParent() == nullptr) return;
  for (const auto& separator : separators_) {
    if (separator != nullptr) separator->Draw(surface, clip);
  }
  for (const auto& field : fields_) {
    if (field != nullptr) field->Draw(surface, clip);
  }
  if (GetMouseOver() != 0 || (GetFlags() & C_BIT_FORCEMOUSEOVER) != 0) DrawMouseOver(surface, clip);
}

void C_Clock::Cleanup() {
  for (auto& field : fields_) {
    if (field != nullptr) field->Cleanup();
    field.reset();
  }
  for (auto& separator : separators_) separator.reset();
  current_ = nullptr;
}

int32_t C_Clock::FindHotSpot(int32_t x, int32_t y) {
  const uint32_t flags = GetFlags();
  if ((flags & C_BIT_INVISIBLE) != 0 || (flags & C_BIT_ENABLED) == 0 || GetReady() == 0) return 0;
  if (x < GetX() || y < GetY() || x > GetX() + GetW() || y > GetY() + GetH()) return 0;
  // Seconds is the answer when no other field is hit, so a click on a separator selects the
  // seconds too. The clock's own ID is returned, which is why the field must be remembered for
  // Process.
  hitField_ = kSeconds;
  for (const int32_t id : {kDay, kHours, kMinutes}) {
    C_EditBox* field = GetField(id);
    if (field != nullptr && field->FindHotSpot(x, y) != 0) {
      hitField_ = id;
      break;
    }
  }
  return GetID();
}

void C_Clock::MakeCurrent(C_EditBox* field) {
  if (current_ != nullptr) {
    current_->SetFGColor(normalColour_);
    current_->Refresh();
  }
  current_ = field;
  if (current_ != nullptr) {
    current_->SetFGColor(selectedColour_);
    current_->Refresh();
  }
}

int C_Clock::Process(int32_t id, int16_t event) {
  PlayEventSound(event);
  // The callback runs before the selection changes, so GetCurrentField still gives the previous
  // field there.
  if (GetCallback() != nullptr) GetCallback()(id, event, this);
  if (event != C_TYPE_LMOUSEUP) return 0;
  const int32_t hit = hitField_ >= kDay && hitField_ <= kMinutes ? hitField_ : kSeconds;
  C_EditBox* field = GetField(hit);
  if (field == current_) return 1;
  OwnerLock lock(this);
  MakeCurrent(field);
  return 1;
}

int16_t C_Clock::FindKeyword(const char* text) { return FindKeywordIn(kKeywords, text); }

void C_Clock::ApplyKeyword(int16_t index, const int32_t* v, const char*, C_Handler*) {
  // [USEDAY] needs no values, so it is let through with a null array.
  if (v == nullptr && index != kUseDay) return;
  switch (index) {
    case kSetup: Setup(v[0], static_cast<int16_t>(v[1])); break;
    case kNormColor: SetNormColor(KeywordColour(v)); break;
    case kSelColor: SetSelColor(KeywordColour(v)); break;
    case kCursorColor: SetCursorColor(KeywordColour(v)); break;
    case kSep0: SetSeparator(0, v[0]); break;
    case kSep1: SetSeparator(1, v[0]); break;
    case kSep2: SetSeparator(2, v[0]); break;
    case kUseDay: UseDay(); break;
    default: break;
  }
}

/*
 * Builds list rows from several O_Output parts that each row owns, and handles their selection
 * state, colours, hit testing, clicks and drawing. Setup has to come first: it sets the flags,
 * adds the outputs in a fixed order and marks the row ready, and later calls reach an output by
 * its place in that order. FindHotSpot tells whether a point hits the row, and Process plays the
 * sound, applies any change the row makes itself and then runs the callback. Draw paints the parts
 * back to front, with the mouse-over effect last. Cleanup drops the outputs and the ready mark
 * together.
 */
#include "ui/toolkit/CompositeRows.h"

#include <algorithm>

#include "ui/toolkit/C_ImageList.h"
#include "ui/toolkit/C_SoundList.h"
#include "ui/toolkit/C_Window.h"
#include "ui/toolkit/O_Output.h"
#include "ui/toolkit/ToolkitSymbols.h"

bool SpecialSquadronMode = false;

namespace {
// With both bits set, an output takes the position it is given as its centre instead of its top
// left corner.
constexpr uint32_t kCentred = C_BIT_HCENTER | C_BIT_VCENTER;
}

// ---- What the rows share ----

C_Row::~C_Row() { C_Row::Cleanup(); }

// Every Setup runs this before AddOutput, because an output copies the row's flags at the moment
// it is created.
void C_Row::SetupRow(int32_t id, int16_t type, uint32_t flags) {
  SetID(id);
  SetType(type);
  SetFlags(flags);
}

// The row keeps ownership, so the returned pointer lasts until Cleanup empties the list.
O_Output* C_Row::AddOutput(bool centred, int16_t buffer) {
  auto output = std::make_unique<O_Output>();
  output->SetOwner(this);
  // The fixed-size bit makes O_Output::SetText copy into the output's own buffer. One byte goes to
  // the terminator, so a buffer of 10 holds at most 9 bytes of text.
  output->SetFlags(GetFlags() | (centred ? kCentred : 0) | (buffer > 0 ? static_cast<uint32_t>(C_BIT_FIXEDSIZE) : 0u));
  if (buffer > 0) output->SetFixedWidth(buffer);
  outputs_.push_back(std::move(output));
  return outputs_.back().get();
}

void C_Row::SetColor(int index, uint32_t colour) {
  if (index >= 0 && index < kMaxColours) colours_[static_cast<size_t>(index)] = colour;
}

uint32_t C_Row::GetColor(int index) const {
  return index >= 0 && index < kMaxColours ? colours_[static_cast<size_t>(index)] : 0;
}

O_Output* C_Row::GetOutput(int index) const {
  return index >= 0 && index < OutputCount() ? outputs_[static_cast<size_t>(index)].get() : nullptr;
}

void C_Row::Refresh() {
  C_Window* window = GetParent();
  if (window == nullptr || GetReady() == 0 || (GetFlags() & C_BIT_INVISIBLE) != 0) return;
  window->SetUpdateRect(GetX(), GetY(), GetX() + GetW(), GetY() + GetH(), GetFlags(), GetClient());
}

bool C_Row::Inside(int32_t x, int32_t y) const {
  // Both edges count: a row at x 10 with width 20 accepts 10 to 30.
  return x >= GetX() && y >= GetY() && x <= GetX() + GetW() && y <= GetY() + GetH();
}

// 0 means no hit, so a row whose ID is 0 cannot report one.
int32_t C_Row::FindHotSpot(int32_t x, int32_t y) {
  const uint32_t flags = GetFlags();
  if ((flags & C_BIT_INVISIBLE) != 0 || (flags & C_BIT_ENABLED) == 0 || GetReady() == 0) return 0;
  return Inside(x, y) ? GetID() : 0;
}

void C_Row::PlaySoundOf(int16_t event) const {
  if (gSoundList != nullptr) gSoundList->PlaySound(GetSound(event));
}

int C_Row::ShareProcess(int32_t id, int16_t event) {
  PlaySoundOf(event);
  if (GetCallback() != nullptr) GetCallback()(id, event, this);
  return 0;
}

void C_Row::DrawOutput(int index, UISurface* surface, const platform::Rect* clip) const {
  if (O_Output* output = GetOutput(index)) output->Draw(surface, clip);
}

void C_Row::DrawOver(UISurface* surface, const platform::Rect* clip) {
  if (GetMouseOver() != 0 || (GetFlags() & C_BIT_FORCEMOUSEOVER) != 0) DrawMouseOver(surface, clip);
}

// Measures from the row's origin, so gaps count: outputs at 0 with width 50 and at 60 with width
// 20 give a width of 80. The rows that call this do so from SetParent, so their outputs must be
// placed and filled before that.
void C_Row::SizeFromOutputs() {
  int32_t right = 0, bottom = 0;
  for (const auto& output : outputs_) {
    right = std::max(right, output->GetRealX() + output->GetW());
    bottom = std::max(bottom, output->GetRealY() + output->GetH());
  }
  SetWH(right, bottom);
}

void C_Row::Cleanup() {
  for (auto& output : outputs_) output->Cleanup();
  outputs_.clear();
  // Draw, Refresh and FindHotSpot all test the ready mark and return early once the outputs are
  // gone.
  SetReady(0);
}

void C_RowBoxes::SetBox(int box, int32_t x, int32_t y, int32_t w, int32_t h) {
  if (box < 0 || box > 1) return;
  Box& b = boxes_[static_cast<size_t>(box)];
  b.x = x;
  b.y = y;
  b.w = w;
  b.h = h;
}

void C_RowBoxes::SetBoxColor(int box, int state, uint32_t colour) {
  if (box >= 0 && box <= 1 && state >= 0 && state <= 1) {
    boxes_[static_cast<size_t>(box)].colours[static_cast<size_t>(state)] = colour;
  }
}

void C_RowBoxes::Draw(const C_Base& row, int16_t state, UISurface* surface, const platform::Rect* clip) const {
  C_Window* window = row.GetParent();
  if (window == nullptr) return;
  // Box positions are relative to the row. In state 0 the first box is filled with its colour 0
  // and the loop ends; in state 1 both boxes are filled with their colour 1.
  const auto s = static_cast<size_t>(state & 1);
  for (size_t n = 0; n < boxes_.size(); ++n) {
    if (n == 1 && state == 0) break;
    const Box& b = boxes_[n];
    window->FillRect(surface, b.colours[s], row.GetX() + b.x, row.GetY() + b.y, b.w, b.h, row.GetFlags(),
                     row.GetClient(), clip);
  }
}

// ---- C_StatusRow ----

C_StatusRow::C_StatusRow() {
  SetClassCode(C_CLASS_STATUSROW);
  colours_ = {0xE0E0E0, 0xFF00, 0xFFFF00, 0xFF00};
}

void C_StatusRow::Setup(int32_t id, int16_t type) {
  SetupRow(id, type, kDefaultFlags);
  // The place in this list is the output's number. A 0 gives no buffer, so outputs 1 and 3 hold a
  // pointer to text kept elsewhere.
  constexpr int16_t kBuffers[5] = {10, 0, 6, 0, 4};
  for (const int16_t buffer : kBuffers) AddOutput(false, buffer)->SetFont(font_);
  SetReady(1);
}

void C_StatusRow::SetText(int n, int32_t x, int32_t y, const char* text) {
  O_Output* output = GetOutput(n);
  if (output == nullptr) return;
  // O_Output::UpdateTextSize takes the same lock again through the output's owner, which is this
  // row, so the lock must allow nesting.
  OwnerLock lock(this);
  output->SetXY(x, y);
  // Outputs 1 and 3 keep the pointer they are given, so the text goes through stored_ first; n / 2
  // maps 1 to slot 0 and 3 to slot 1.
  if (n == 1 || n == 3) text = stored_[static_cast<size_t>(n / 2)].Store(text);
  output->SetText(text);
  output->UpdateSize();
}

void C_StatusRow::SetText(int n, const char* text) {
  if (n != 0 && n != 3) return;
  const O_Output* output = GetOutput(n);
  if (output != nullptr) SetText(n, output->GetX(), output->GetY(), text);
}

// Wraps any value into 0 to 3, negatives included: 5 becomes 1, and -1 becomes (-1 + 4) % 4 = 3.
void C_StatusRow::SetState(int16_t state) { SetRowState(static_cast<int16_t>(((state % 4) + 4) % 4)); }

void C_StatusRow::SetRowFont(int32_t font) {
  // Must be stored before the call below, since SetFont reads font_ and ignores its argument.
  font_ = font;
  SetFont(font);
}

void C_StatusRow::SetFont(int32_t) {
  for (auto& output : outputs_) {
    output->SetFont(font_);
    output->UpdateSize();
  }
}

int C_StatusRow::Process(int32_t id, int16_t event) {
  // In this mode the event is dropped whole: no sound, no state change, no callback.
  if (SpecialSquadronMode) return 0;
  PlaySoundOf(event);
  if (event == C_TYPE_LMOUSEUP) {
    // Sets the low bit alone, so 0 becomes 1, 2 becomes 3, and 1 and 3 stay. It happens before the
    // callback, which therefore reads the new state.
    SetState(static_cast<int16_t>(GetState() | 1));
    Refresh();
  }
  if (GetCallback() != nullptr) GetCallback()(id, event, this);
  return 0;
}

void C_StatusRow::Draw(UISurface* surface, const platform::Rect* clip) {
  if (GetReady() == 0 || (GetFlags() & C_BIT_INVISIBLE) != 0) return;
  for (auto& output : outputs_) {
    // Colours are applied at each draw, which is why SetState stores the number and touches no
    // output.
    output->SetFgColor(GetColor(GetState()));
    output->Draw(surface, clip);
  }
  DrawOver(surface, clip);
}

// ---- C_BoxedRow and C_BoxedRow5 ----

C_BoxedRow::C_BoxedRow() { SetClassCode(C_CLASS_ROW); }

void C_BoxedRow::Setup(int32_t id, int16_t type) {
  SetupRow(id, type, kDefaultFlags);
  AddOutput(true);
  AddOutput(false);
  AddOutput(false);
  SetReady(1);
}

void C_BoxedRow::SetFont(int32_t font) {
  // Output 0 keeps its own font. The outputs are used unchecked, so Setup must have run.
  for (int n : {1, 2}) GetOutput(n)->SetFont(font);
}

void C_BoxedRow::Draw(UISurface* surface, const platform::Rect* clip) {
  if (GetReady() == 0 || (GetFlags() & C_BIT_INVISIBLE) != 0) return;
  if ((GetFlags() & C_BIT_USEBGFILL) != 0) C_RowBoxes::Draw(*this, GetState(), surface, clip);
  for (int n = 0; n < OutputCount(); ++n) DrawOutput(n, surface, clip);
  DrawOver(surface, clip);
}

C_BoxedRow5::C_BoxedRow5() { SetClassCode(C_CLASS_BOXEDROW5); }

void C_BoxedRow5::Setup(int32_t id, int16_t type) {
  SetupRow(id, type, kDefaultFlags);
  AddOutput(true);
  for (int n = 1; n < 5; ++n) AddOutput(false);
  SetReady(1);
}

void C_BoxedRow5::SetFont(int32_t font) {
  for (int n = 1; n < 5; ++n) GetOutput(n)->SetFont(font);
}

void C_BoxedRow5::Draw(UISurface* surface, const platform::Rect* clip) {
  if (GetReady() == 0 || (GetFlags() & C_BIT_INVISIBLE) != 0) return;
  C_RowBoxes::Draw(*this, GetState(), surface, clip);
  for (int n = 0; n < OutputCount(); ++n) DrawOutput(n, surface, clip);
  DrawOver(surface, clip);
}

// ---- C_ToggleRow ----

C_ToggleRow::C_ToggleRow() {
  SetClassCode(C_CLASS_TOGGLEROW);
  colours_[0] = 0xEEEEEE;
  colours_[1] = 0xFFFF00;
}

void C_ToggleRow::Setup(int32_t id, int16_t type) {
  SetupRow(id, type, kDefaultFlags);
  AddOutput(false);
  AddOutput(false);
  SetReady(1);
}

void C_ToggleRow::SetToggleImages(int32_t x, int32_t y, int32_t firstImage, int32_t secondImage) {
  if (gImageList != nullptr) {
    images_[0] = gImageList->GetImage(firstImage);
    images_[1] = gImageList->GetImage(secondImage);
  }
  O_Output* toggle = GetOutput(1);
  OwnerLock lock(this);
  toggle->SetXY(x, y);
  if (images_[0] != nullptr) toggle->SetImage(images_[0]);
  // Matches the first picture, which was just put on the output.
  toggle_ = 0;
}

void C_ToggleRow::SetToggle(int16_t value) {
  toggle_ = static_cast<int16_t>(value & 1);
  O_Output* toggle = GetOutput(1);
  // A missing picture leaves the old one showing, but toggle_ still changes.
  if (C_ResEntry* image = images_[static_cast<size_t>(toggle_)]) {
    OwnerLock lock(this);
    toggle->SetImage(image);
  }
  toggle->Refresh();
}

void C_ToggleRow::SetState(int16_t state) {
  SetRowState(static_cast<int16_t>(state & 1));
  GetLabel()->SetFgColor(GetColor(GetState()));
}

void C_ToggleRow::SetFont(int32_t font) { GetLabel()->SetFont(font); }

int32_t C_ToggleRow::FindHotSpot(int32_t x, int32_t y) {
  const int32_t hit = C_Row::FindHotSpot(x, y);
  if (hit == 0) return 0;
  const O_Output* toggle = GetOutput(1);
  const int32_t left = GetX() + toggle->GetRealX(), top = GetY() + toggle->GetRealY();
  // Process receives no coordinates, so the hit on the picture is remembered here for it. A miss
  // on the whole row returns earlier and leaves onToggle_ as it was.
  onToggle_ = x >= left && y >= top && x <= left + toggle->GetW() && y <= top + toggle->GetH();
  return hit;
}

int C_ToggleRow::Process(int32_t id, int16_t event) {
  PlaySoundOf(event);
  // Flips before the callback, so GetToggle gives the new value there. Clicks on the rest of the
  // row reach the callback without a flip.
  if (event == C_TYPE_LMOUSEUP && onToggle_) SetToggle(static_cast<int16_t>(toggle_ ^ 1));
  if (GetCallback() != nullptr) GetCallback()(id, event, this);
  return 0;
}

void C_ToggleRow::Draw(UISurface* surface, const platform::Rect* clip) {
  if (GetReady() == 0 || (GetFlags() & C_BIT_INVISIBLE) != 0) return;
  DrawOutput(0, surface, clip);
  DrawOutput(1, surface, clip);
  DrawOver(surface, clip);
}

// ---- C_ColorRow ----

C_ColorRow::C_ColorRow() { SetClassCode(C_CLASS_ROW); }

void C_ColorRow::Setup(int32_t id, int16_t type) {
  SetupRow(id, type, kDefaultFlags);
  AddOutput(false, 50);
  AddOutput(false);
  AddOutput(false);
  SetReady(1);
}

void C_ColorRow::SetState(int16_t state) {
  SetRowState(static_cast<int16_t>(state & 1));
  for (auto& output : outputs_) {
    output->SetFgColor(GetColor(GetState()));
    output->Refresh();
  }
}

void C_ColorRow::SetFont(int32_t font) {
  for (auto& output : outputs_) output->SetFont(font);
}

void C_ColorRow::Draw(UISurface* surface, const platform::Rect* clip) {
  if (GetReady() == 0 || (GetFlags() & C_BIT_INVISIBLE) != 0) return;
  for (int n = 0; n < OutputCount(); ++n) DrawOutput(n, surface, clip);
  DrawOver(surface, clip);
}

// ---- C_HighlightRow ----

C_HighlightRow::C_HighlightRow() { SetClassCode(C_CLASS_ROW); }

void C_HighlightRow::Setup(int32_t id, int16_t type) {
  SetupRow(id, type, kDefaultFlags);
  AddOutput(true);
  AddOutput(false, 20);
  AddOutput(true);
  SetReady(1);
}

void C_HighlightRow::ColourLabel() {
  // The highlight wins over the selection state, and its colour sits at index 2, past the two
  // state colours. Turning it off brings back the colour of the current state.
  GetOutput(1)->SetFgColor(highlight_ ? GetColor(kHighlightColour) : GetColor(GetState()));
}

void C_HighlightRow::SetState(int16_t state) {
  SetRowState(static_cast<int16_t>(state & 1));
  ColourLabel();
}

void C_HighlightRow::SetHighlight(bool on) {
  highlight_ = on;
  ColourLabel();
  GetOutput(1)->Refresh();
}

void C_HighlightRow::ShowThird(bool on) {
  third_ = on;
  // Also needed when hiding: Draw then skips output 2, but its area must be repainted to remove
  // it.
  GetOutput(2)->Refresh();
}

void C_HighlightRow::SetFont(int32_t font) { GetOutput(1)->SetFont(font); }

void C_HighlightRow::Draw(UISurface* surface, const platform::Rect* clip) {
  if (GetReady() == 0 || (GetFlags() & C_BIT_INVISIBLE) != 0) return;
  DrawOutput(0, surface, clip);
  DrawOutput(1, surface, clip);
  if (third_) DrawOutput(2, surface, clip);
  DrawOver(surface, clip);
}

/*
 * Builds, places, colours, hit-tests and draws list rows made of several text outputs or child
 * controls. C_Row owns the outputs and the shared steps; each derived Setup applies the flags,
 * adds its parts in a fixed order that the other methods address by index, and sets ready last. A
 * pointer event takes two calls: FindHotSpot decides whether the row is hit and, in rows with a
 * list, toggle or children, remembers which part, and Process then acts on that memory. Draw works
 * from back to front, ending with the mouse-over. State numbers index the row's colours, which
 * some rows apply in SetState and the status row applies while drawing.
 */
#include "ui/controls/CompositeRows.h"

#include <algorithm>

#include "ui/controls/C_EditBox.h"
#include "ui/controls/C_ListBox.h"
#include "ui/controls/C_Text.h"
#include "ui/resources/C_ImageList.h"
#include "ui/resources/C_SoundList.h"
#include "ui/resources/ToolkitSymbols.h"
#include "ui/toolkit/C_Button.h"
#include "ui/toolkit/C_Window.h"
#include "ui/toolkit/O_Output.h"

bool SpecialSquadronMode = false;

namespace {
constexpr uint32_t kCentred = C_BIT_HCENTER | C_BIT_VCENTER;
}

// ---- What the rows share ----

C_Row::~C_Row() { C_Row::Cleanup(); }

// Must run before AddOutput, because each output copies the row's flags at the moment it is made.
void C_Row::SetupRow(int32_t id, int16_t type, uint32_t flags) {
  SetID(id);
  SetType(type);
  SetFlags(flags);
}

// The row keeps ownership. The returned pointer survives later additions, since the vector moves
// only the unique_ptrs, and ends with FreeOutputs. A buffer of 10 adds C_BIT_FIXEDSIZE and a fixed
// width of 10; 0 adds neither.
O_Output* C_Row::AddOutput(bool centred, int16_t buffer) {
  auto output = std::make_unique<O_Output>();
  output->SetOwner(this);
  output->SetFlags(GetFlags() | (centred ? kCentred : 0) | (buffer > 0 ? static_cast<uint32_t>(C_BIT_FIXEDSIZE) : 0u));
  if (buffer > 0) output->SetFixedWidth(buffer);
  outputs_.push_back(std::move(output));
  return outputs_.back().get();
}

// Indexes outside 0 to 3 are ignored here and read as 0 in GetColor. Storing a colour repaints
// nothing and does not reach outputs that were already coloured.
void C_Row::SetColor(int index, uint32_t colour) {
  if (index >= 0 && index < kMaxColours) colours_[static_cast<size_t>(index)] = colour;
}

uint32_t C_Row::GetColor(int index) const {
  return index >= 0 && index < kMaxColours ? colours_[static_cast<size_t>(index)] : 0;
}

O_Output* C_Row::GetOutput(int index) const {
  return index >= 0 && index < OutputCount() ? outputs_[static_cast<size_t>(index)].get() : nullptr;
}

// The window takes corners, not a size: a row at (10, 20) of 100 x 15 passes 10, 20, 110, 35.
void C_Row::Refresh() {
  C_Window* window = GetParent();
  if (window == nullptr || GetReady() == 0 || (GetFlags() & C_BIT_INVISIBLE) != 0) return;
  window->SetUpdateRect(GetX(), GetY(), GetX() + GetW(), GetY() + GetH(), GetFlags(), GetClient());
}

// Both far edges count, so a row at x 10 with width 100 holds x 10 to 110, and two touching rows
// both hold their common edge.
bool C_Row::Inside(int32_t x, int32_t y) const {
  return x >= GetX() && y >= GetY() && x <= GetX() + GetW() && y <= GetY() + GetH();
}

// 0 means no hit, so a row needs an ID other than 0 to be found.
int32_t C_Row::FindHotSpot(int32_t x, int32_t y) {
  const uint32_t flags = GetFlags();
  if ((flags & C_BIT_INVISIBLE) != 0 || (flags & C_BIT_ENABLED) == 0 || GetReady() == 0) return 0;
  return Inside(x, y) ? GetID() : 0;
}

void C_Row::PlaySoundOf(int16_t event) const {
  if (gSoundList != nullptr) gSoundList->PlaySound(GetSound(event));
}

// The callback comes last and receives the row itself; its result does not alter the 0 returned.
int C_Row::ShareProcess(int32_t id, int16_t event) {
  PlaySoundOf(event);
  if (GetCallback() != nullptr) GetCallback()(id, event, this);
  return 0;
}

void C_Row::DrawOutput(int index, UISurface* surface, const platform::Rect* clip) const {
  if (O_Output* output = GetOutput(index)) output->Draw(surface, clip);
}

// Called at the end of each row's Draw, so the mouse-over lies above the parts.
void C_Row::DrawOver(UISurface* surface, const platform::Rect* clip) {
  if (GetMouseOver() != 0 || (GetFlags() & C_BIT_FORCEMOUSEOVER) != 0) DrawMouseOver(surface, clip);
}

// Output positions are relative to the row, so the far edges give its size directly. Outputs at
// (0, 0) of 50 x 12 and (60, 2) of 30 x 12 give 90 x 14; a row without outputs becomes 0 x 0.
void C_Row::SizeFromOutputs() {
  int32_t right = 0, bottom = 0;
  for (const auto& output : outputs_) {
    right = std::max(right, output->GetRealX() + output->GetW());
    bottom = std::max(bottom, output->GetRealY() + output->GetH());
  }
  SetWH(right, bottom);
}

// Pointers obtained from GetOutput or AddOutput are dead after this.
void C_Row::FreeOutputs() {
  for (auto& output : outputs_) output->Cleanup();
  outputs_.clear();
}

// Clearing ready makes Draw and FindHotSpot return early, before they reach outputs that are gone.
// A second call finds an empty list and does no harm, which matters because the destructor calls
// it again.
void C_Row::Cleanup() {
  FreeOutputs();
  SetReady(0);
}

// Boxes are numbered 0 and 1 here, other numbers are ignored, and x and y count from the row's
// corner because Draw adds the row's position.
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
  const auto s = static_cast<size_t>(state & 1);
  for (size_t n = 0; n < boxes_.size(); ++n) {
    // State 0 fills box 0 alone with its colour 0; state 1 fills box 0 and then box 1, both with
    // their colour 1.
    if (n == 1 && state == 0) break;
    const Box& b = boxes_[n];
    window->FillRect(surface, b.colours[s], row.GetX() + b.x, row.GetY() + b.y, b.w, b.h, row.GetFlags(),
                     row.GetClient(), clip);
  }
}

// ---- C_StatusRow ----

C_StatusRow::C_StatusRow() {
  SetClassCode(C_CLASS_STATUSROW);
  // States 1 and 3 share a colour, so a click, which sets bit 0, looks the same from state 0 as
  // from state 2.
  colours_ = {0xE0E0E0, 0xFF00, 0xFFFF00, 0xFF00};
}

void C_StatusRow::Setup(int32_t id, int16_t type) {
  SetupRow(id, type, kDefaultFlags);
  // Outputs 1 and 3 get no buffer of their own; SetText keeps their text in stored_ instead.
  constexpr int16_t kBuffers[5] = {10, 0, 6, 0, 4};
  for (const int16_t buffer : kBuffers) AddOutput(false, buffer)->SetFont(font_);
  SetReady(1);
}

void C_StatusRow::SetText(int n, int32_t x, int32_t y, const char* text) {
  O_Output* output = GetOutput(n);
  if (output == nullptr) return;
  OwnerLock lock(this);
  output->SetXY(x, y);
  // Integer division maps output 1 to slot 0 and output 3 to slot 1, so replacing one text leaves
  // the other alone.
  if (n == 1 || n == 3) text = stored_[static_cast<size_t>(n / 2)].Store(text);
  output->SetText(text);
  output->UpdateSize();
}

// Reuses the output's present position. Any n other than 0 or 3 is ignored without a sign to the
// caller.
void C_StatusRow::SetText(int n, const char* text) {
  if (n != 0 && n != 3) return;
  const O_Output* output = GetOutput(n);
  if (output != nullptr) SetText(n, output->GetX(), output->GetY(), text);
}

// Wraps into 0 to 3 for negative values too: 6 becomes 2, and -1 becomes -1 + 4 = 3. The second
// remainder brings 4 to 7 back into range.
void C_StatusRow::SetState(int16_t state) { SetRowState(static_cast<int16_t>(((state % 4) + 4) % 4)); }

void C_StatusRow::SetRowFont(int32_t font) {
  // Must be stored before the call below, because SetFont reads font_ and not its argument.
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
  // Leaves before the sound and the callback, so in this mode an event has no effect on the row at
  // all.
  if (SpecialSquadronMode) return 0;
  PlaySoundOf(event);
  if (event == C_TYPE_LMOUSEUP) {
    // Sets bit 0 and keeps bit 1, so 0 becomes 1 and 2 becomes 3. It precedes the callback, which
    // therefore sees the new state.
    SetState(static_cast<int16_t>(GetState() | 1));
    Refresh();
  }
  if (GetCallback() != nullptr) GetCallback()(id, event, this);
  return 0;
}

void C_StatusRow::Draw(UISurface* surface, const platform::Rect* clip) {
  if (GetReady() == 0 || (GetFlags() & C_BIT_INVISIBLE) != 0) return;
  for (auto& output : outputs_) {
    // Colouring at draw time means SetState and SetColor need only a repaint to show on all five
    // outputs.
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

// Output 0 is left out and keeps its own font. Needs Setup first, since the outputs are used
// without a null check.
void C_BoxedRow::SetFont(int32_t font) {
  for (int n : {1, 2}) GetOutput(n)->SetFont(font);
}

void C_BoxedRow::Draw(UISurface* surface, const platform::Rect* clip) {
  if (GetReady() == 0 || (GetFlags() & C_BIT_INVISIBLE) != 0) return;
  // The qualified name is needed because the row's own Draw hides the one of the boxes.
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
  // Unlike C_BoxedRow, the boxes are drawn whatever C_BIT_USEBGFILL says.
  C_RowBoxes::Draw(*this, GetState(), surface, clip);
  for (int n = 0; n < OutputCount(); ++n) DrawOutput(n, surface, clip);
  DrawOver(surface, clip);
}

// ---- C_ListBoxRow ----

C_ListBoxRow::C_ListBoxRow() { SetClassCode(C_CLASS_LISTBOXROW); }

// The list must be cleaned up here: once the base destructor runs, only C_Row's part of the object
// is left.
C_ListBoxRow::~C_ListBoxRow() { C_ListBoxRow::Cleanup(); }

void C_ListBoxRow::Setup(int32_t id, int16_t type, C_Handler* handler) {
  SetupRow(id, type, kDefaultFlags);
  AddOutput(true);
  for (int n = 1; n < 5; ++n) AddOutput(false);
  list_ = std::make_unique<C_ListBox>();
  // The list shares the row's ID, and Process hands it that ID back with each event.
  list_->Setup(id, 0, handler);
  list_->SetFlags(GetFlags());
  list_->SetWH(110, 15);
  list_->SetDropDown(kDropDownImage);
  list_->SetNormalColor(kListColour);
  list_->SetSelectedColor(kListColour);
  list_->SetLabelColor(kListColour);
  PlaceList();
  SetReady(1);
}

// The list is placed in the same coordinates as the row, not relative to it, so it must be placed
// again after a move or a new offset. A row at (20, 100) with offset (60, 2) puts it at (80, 102).
void C_ListBoxRow::PlaceList() {
  if (list_ != nullptr) list_->SetXY(GetX() + offsetX_, GetY() + offsetY_);
}

void C_ListBoxRow::SetListBoxOffset(int32_t x, int32_t y) {
  offsetX_ = x;
  offsetY_ = y;
  PlaceList();
}

void C_ListBoxRow::SetXY(int32_t x, int32_t y) {
  C_Row::SetXY(x, y);
  PlaceList();
}

void C_ListBoxRow::SetFont(int32_t font) {
  for (int n = 1; n < 5; ++n) GetOutput(n)->SetFont(font);
  if (list_ != nullptr) list_->SetFont(font);
}

// The list takes over the row's client here, so the row's client must be set before this call.
void C_ListBoxRow::SetParent(C_Window* window) {
  if (list_ == nullptr) return;
  list_->SetClient(GetClient());
  list_->SetParentWindow(window);
  list_->SetParent(window);
}

int32_t C_ListBoxRow::FindHotSpot(int32_t x, int32_t y) {
  const int32_t hit = C_Row::FindHotSpot(x, y);
  if (hit == 0) return 0;
  // Updated only when the row itself is hit; a miss leaves the old value. The caller gets the
  // row's ID even when the point is on the list, and Process does the forwarding.
  onList_ = list_ != nullptr && list_->FindHotSpot(x, y) != 0;
  return hit;
}

int C_ListBoxRow::Process(int32_t id, int16_t event) {
  // The list handles the event before the row's callback runs.
  if (onList_ && list_ != nullptr) list_->Process(list_->GetID(), event);
  return ShareProcess(id, event);
}

void C_ListBoxRow::Draw(UISurface* surface, const platform::Rect* clip) {
  if (GetReady() == 0 || (GetFlags() & C_BIT_INVISIBLE) != 0) return;
  C_RowBoxes::Draw(*this, GetState(), surface, clip);
  DrawOutput(0, surface, clip);
  DrawOutput(1, surface, clip);
  if (list_ != nullptr) list_->Draw(surface, clip);
  // Outputs 2 and up come after the list, so they cover it where they overlap.
  for (int n = 2; n < OutputCount(); ++n) DrawOutput(n, surface, clip);
  DrawOver(surface, clip);
}

void C_ListBoxRow::Cleanup() {
  if (list_ != nullptr) list_->Cleanup();
  list_.reset();
  C_Row::Cleanup();
}

// ---- C_ControlRow ----

C_ControlRow::C_ControlRow() {
  SetClassCode(C_CLASS_CONTROLROW);
  colours_[0] = 0xEEEEEE;
  colours_[1] = 0xFF00;
  colours_[2] = 0xFF0000;
}

C_ControlRow::~C_ControlRow() { C_ControlRow::Cleanup(); }

// Children 1 to 5 get an ID equal to their place in children_. FindHotSpot stores the hit child's
// ID and Process uses it as an index, so the two numbers must stay equal. The typed getters also
// cast on the strength of these places.
void C_ControlRow::Setup(int32_t id, int16_t type, C_Handler* handler) {
  SetupRow(id, type, kDefaultFlags);
  auto label = std::make_unique<C_Text>();
  label->Setup(0, C_TYPE_NORMAL);
  children_[0] = std::move(label);
  for (const int n : {1, 2, 4}) {
    auto list = std::make_unique<C_ListBox>();
    list->Setup(n, 0, handler);
    children_[static_cast<size_t>(n)] = std::move(list);
  }
  auto button = std::make_unique<C_Button>();
  button->Setup(3, C_TYPE_NORMAL, 0, 0);
  children_[3] = std::move(button);
  auto edit = std::make_unique<C_EditBox>();
  edit->Setup(kEditChild, C_TYPE_TEXT);
  children_[kEditChild] = std::move(edit);
  PlaceChildren();
  SetReady(1);
}

C_Base* C_ControlRow::GetChild(int n) const {
  return n >= 0 && n < kChildren ? children_[static_cast<size_t>(n)].get() : nullptr;
}

C_Text* C_ControlRow::GetLabel() const { return static_cast<C_Text*>(GetChild(0)); }

C_ListBox* C_ControlRow::GetListBox(int n) const {
  // Place 3 holds a button and 5 an edit box, so the check keeps the cast valid.
  return n == 1 || n == 2 || n == 4 ? static_cast<C_ListBox*>(GetChild(n)) : nullptr;
}

C_Button* C_ControlRow::GetButton() const { return static_cast<C_Button*>(GetChild(3)); }

C_EditBox* C_ControlRow::GetEditBox() const { return static_cast<C_EditBox*>(GetChild(kEditChild)); }

// May be called before Setup: the offset is kept, and Setup places the children by it.
void C_ControlRow::SetChildOffset(int n, int32_t x) {
  if (n < 0 || n >= kChildren) return;
  offsets_[static_cast<size_t>(n)] = x;
  PlaceChildren();
}

// Children share the row's y and differ only in x: a row at (10, 40) with offset 120 puts the
// child at (130, 40).
void C_ControlRow::PlaceChildren() {
  for (size_t n = 0; n < children_.size(); ++n) {
    if (children_[n] != nullptr) children_[n]->SetXY(GetX() + offsets_[n], GetY());
  }
}

void C_ControlRow::SetX(int32_t x) {
  C_Row::SetX(x);
  PlaceChildren();
}

void C_ControlRow::SetXY(int32_t x, int32_t y) {
  C_Row::SetXY(x, y);
  PlaceChildren();
}

void C_ControlRow::SetXYWH(int32_t x, int32_t y, int32_t w, int32_t h) {
  C_Row::SetXYWH(x, y, w, h);
  PlaceChildren();
}

void C_ControlRow::SetFont(int32_t font) {
  for (auto& child : children_) {
    if (child != nullptr) child->SetFont(font);
  }
}

void C_ControlRow::SetParent(C_Window* window) {
  // Children follow the row's C_BIT_ABSOLUTE in both directions, so a bit left from an earlier
  // parent is cleared as well.
  const bool absolute = (GetFlags() & C_BIT_ABSOLUTE) != 0;
  for (auto& child : children_) {
    if (child == nullptr) continue;
    if (absolute) {
      child->SetFlagBitOn(C_BIT_ABSOLUTE);
    } else {
      child->SetFlagBitOff(C_BIT_ABSOLUTE);
    }
    child->SetClient(GetClient());
    child->SetParentWindow(window);
    child->SetParent(window);
  }
}

void C_ControlRow::SetState(int16_t state) {
  // Tests the present state, not the new one, which is what makes state 2 final. Setting the
  // present 0 or 1 again is allowed and applies colours changed since.
  if (GetState() != 0 && GetState() != 1) return;
  {
    OwnerLock lock(this);
    SetRowState(state);
    // The clamp limits only the colour index; the state is stored as given.
    const uint32_t colour = GetColor(std::clamp<int>(state, 0, 2));
    if (C_Text* label = GetLabel()) label->SetFGColor(colour);
    for (const int n : {1, 2, 4}) {
      if (C_ListBox* list = GetListBox(n)) {
        list->SetNormalColor(colour);
        list->SetSelectedColor(colour);
      }
    }
    if (C_Button* button = GetButton()) button->SetFgColor(C_STATE_0, colour);
    if (C_EditBox* edit = GetEditBox()) edit->SetFGColor(colour);
  }
  Refresh();
}

int32_t C_ControlRow::FindHotSpot(int32_t x, int32_t y) {
  if (GetReady() == 0 || !Inside(x, y)) return 0;
  // 0 stands for the row itself with no child hit. It is reset only for points inside the row, so
  // a miss elsewhere keeps the edit box as the receiver of keys.
  hitChild_ = 0;
  // Starts at 1 because the label takes no events. Where children overlap, the lowest number wins.
  for (int n = 1; n < kChildren; ++n) {
    C_Base* child = GetChild(n);
    const int32_t hit = child != nullptr ? child->FindHotSpot(x, y) : 0;
    if (hit != 0) {
      hitChild_ = hit;
      break;
    }
  }
  SetRelXY(x - GetX(), y - GetY());
  return GetID();
}

int C_ControlRow::Process(int32_t id, int16_t event) {
  // Runs before the state changes, so the callback still sees state 0 on the first event. If it
  // sets another state itself, the next line leaves that alone.
  if (GetCallback() != nullptr) GetCallback()(id, event, this);
  if (GetState() == 0) SetState(1);
  if (hitChild_ >= 1 && hitChild_ < kChildren) {
    if (C_Base* child = GetChild(hitChild_)) return child->Process(hitChild_, event);
  }
  return 0;
}

void C_ControlRow::Activate() {
  if (hitChild_ == kEditChild && GetEditBox() != nullptr) GetEditBox()->Activate();
}

void C_ControlRow::Deactivate() {
  // Does not ask for the hit child, which may have changed since the edit box was activated.
  if (GetEditBox() != nullptr) GetEditBox()->Deactivate();
}

int C_ControlRow::ProcessKey(uint32_t key, uint32_t character, uint32_t modifiers, uint32_t repeat) {
  if (hitChild_ != kEditChild || GetEditBox() == nullptr) return 0;
  return GetEditBox()->ProcessKey(key, character, modifiers, repeat);
}

void C_ControlRow::Draw(UISurface* surface, const platform::Rect* clip) {
  if (GetReady() == 0 || (GetFlags() & C_BIT_INVISIBLE) != 0) return;
  for (auto& child : children_) {
    if (child != nullptr) child->Draw(surface, clip);
  }
  DrawOver(surface, clip);
}

// Each child is cleaned up before it is destroyed. Afterwards the getters return null, which the
// methods using them check for.
void C_ControlRow::Cleanup() {
  for (auto& child : children_) {
    if (child != nullptr) child->Cleanup();
    child.reset();
  }
  C_Row::Cleanup();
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

// Needs Setup first, because output 1 is used unchecked. Any earlier toggle value is dropped, so
// call SetToggle afterwards to show the second picture.
void C_ToggleRow::SetToggleImages(int32_t x, int32_t y, int32_t firstImage, int32_t secondImage) {
  if (gImageList != nullptr) {
    images_[0] = gImageList->GetImage(firstImage);
    images_[1] = gImageList->GetImage(secondImage);
  }
  O_Output* toggle = GetOutput(1);
  OwnerLock lock(this);
  toggle->SetXY(x, y);
  if (images_[0] != nullptr) toggle->SetImage(images_[0]);
  toggle_ = 0;
}

void C_ToggleRow::SetToggle(int16_t value) {
  // Only bit 0 counts: 3 becomes 1 and 2 becomes 0. The value changes even when that side has no
  // picture, in which case the old picture stays.
  toggle_ = static_cast<int16_t>(value & 1);
  O_Output* toggle = GetOutput(1);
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
  // The output's position is relative to the row. For a row at (10, 40) and a toggle at (100, 2)
  // of 16 x 12, the hit area is x 110 to 126 and y 42 to 54, edges included.
  const int32_t left = GetX() + toggle->GetRealX(), top = GetY() + toggle->GetRealY();
  onToggle_ = x >= left && y >= top && x <= left + toggle->GetW() && y <= top + toggle->GetH();
  return hit;
}

int C_ToggleRow::Process(int32_t id, int16_t event) {
  PlaySoundOf(event);
  // Flips before the callback, so GetToggle there gives the new value. A release elsewhere on the
  // row leaves the toggle alone.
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

// Colours are pushed into the outputs here and not in Draw, so after SetColor the state must be
// set again for them to show.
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

// The highlight wins over the state without changing it: in state 1 the label takes colour 2 while
// highlighted and returns to colour 1 afterwards. States are masked to 0 or 1, so they never pick
// colour 2 themselves.
void C_HighlightRow::ColourLabel() {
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
  // Refreshed when hiding too, so that the area it covered is painted again.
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

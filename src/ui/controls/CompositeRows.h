#pragma once
// The rows of the campaign, tactical engagement and lobby lists that show more than one text:
// controls the screens' code builds (never scripts), each a few outputs with a selection state
// that colours them and the campaign identity of the thing shown, which the screens read in
// their callbacks. The tree list stacks them.
//
//   class            code    state        parts
//   C_StatusRow      0x401a  0 to 3       5 texts; 0, 2, 4 own buffers of 10, 6, 4 characters
//   C_BoxedRow       0x401d  0 or 1       2 boxes (drawn with C_BIT_USEBGFILL), 3 outputs
//   C_BoxedRow5      0x401c  0 or 1       2 boxes, 5 outputs
//   C_ToggleRow      0x4021  0 or 1       a label and a toggle image of two pictures
//   C_ColorRow       0x401d  0 or 1       3 outputs, output 0 with a 50-character buffer
//   C_HighlightRow   0x401d  0 or 1       3 outputs, output 1 with a 20-character buffer, a
//                                         highlight and a show-third bit
//   C_ListBoxRow     0x4014  0 or 1       2 boxes, 5 outputs and a list box at an offset
//   C_ControlRow     0x4026  0 to 2       6 child controls side by side: a label, list boxes 1,
//                                         2 and 4, button 3 and edit box 5; no campaign identity
//
// Three classes share the code 0x401d: a row is told by its class (RowKind), never by the code.
// A row never selects itself on a click (the status row excepted): the screen's callback does,
// through SetState. Colours and boxes are the screens' to fill in; 0 where none is given.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "ui/text/StoredText.h"
#include "ui/toolkit/C_Control.h"
#include "vu/base/VU_ID.h"

class O_Output;
class C_ResEntry;

// Set by the campaign screen while its squadron-picking mode runs: status rows ignore clicks.
extern bool SpecialSquadronMode;

class C_Row : public C_Control {
 public:
  enum class Kind { status, boxed, boxed5, toggle, colour, highlight, listBox, control, server, player, pilot, rosterFlight,
                    package, flight, entity, squadron, recon };
  static constexpr int kMaxColours = 4;

  ~C_Row() override;
  virtual Kind RowKind() const = 0;

  VU_ID GetVUID() const { return vuid_; }
  void SetVUID(VU_ID id) { vuid_ = id; }
  // The colour of a state (the highlight row's third is its highlight).
  void SetColor(int index, uint32_t colour);
  uint32_t GetColor(int index) const;
  O_Output* GetOutput(int index) const;
  int OutputCount() const { return static_cast<int>(outputs_.size()); }

  int16_t GetState() const override { return state_; }
  void Refresh() override;
  // Inside the row, edges included, while shown, enabled and ready.
  int32_t FindHotSpot(int32_t x, int32_t y) override;
  void Cleanup() override;

 protected:
  // Frees the outputs of a row that is made again; it stays ready.
  void FreeOutputs();
  // ID, sub-type and the class's default flags; the outputs follow, then ready.
  void SetupRow(int32_t id, int16_t type, uint32_t flags);
  // An output with the row's flags (and centred when asked), with its own buffer of `buffer`
  // characters when not 0.
  O_Output* AddOutput(bool centred, int16_t buffer = 0);
  bool Inside(int32_t x, int32_t y) const;
  void PlaySoundOf(int16_t event) const;
  // Sound, callback, and no change to the row.
  int ShareProcess(int32_t id, int16_t event);
  void DrawOutput(int index, UISurface* surface, const platform::Rect* clip) const;
  void DrawOver(UISurface* surface, const platform::Rect* clip);
  // The row as large as the right and bottom edges of its outputs reach.
  void SizeFromOutputs();
  void SetRowState(int16_t state) { state_ = state; }

  std::vector<std::unique_ptr<O_Output>> outputs_;
  std::array<uint32_t, kMaxColours> colours_{};

 private:
  int16_t state_ = 0;
  VU_ID vuid_;
};

// Two boxes drawn behind a row's outputs: box 1 in its colour of the state, box 2 only in a state
// other than 0.
class C_RowBoxes {
 public:
  void SetBox(int box, int32_t x, int32_t y, int32_t w, int32_t h);
  void SetBoxColor(int box, int state, uint32_t colour);
  void Draw(const C_Base& row, int16_t state, UISurface* surface, const platform::Rect* clip) const;

 private:
  struct Box {
    int32_t x = 0, y = 0, w = 0, h = 0;
    std::array<uint32_t, 2> colours{};
  };
  std::array<Box, 2> boxes_{};
};

class C_StatusRow : public C_Row {
 public:
  static constexpr uint32_t kDefaultFlags = 0x14000800;

  C_StatusRow();
  Kind RowKind() const override { return Kind::status; }
  void Setup(int32_t id, int16_t type);
  // Places output n (0 to 4) and sets its text; outputs 1 and 3 show the string table's copy.
  void SetText(int n, int32_t x, int32_t y, const char* text);
  // The short forms: the text of output 0 or 3 alone.
  void SetText(int n, const char* text);

  void SetState(int16_t state) override;
  // Re-applies the row's font to the outputs (the argument is not used).
  void SetFont(int32_t font) override;
  int32_t GetFont() const override { return font_; }
  void SetRowFont(int32_t font);
  int Process(int32_t id, int16_t event) override;
  void Draw(UISurface* surface, const platform::Rect* clip) override;

 private:
  std::array<StoredText, 2> stored_;  // outputs 1 and 3
  int32_t font_ = 1;
};

class C_BoxedRow : public C_Row, public C_RowBoxes {
 public:
  static constexpr uint32_t kDefaultFlags = 0x54000800;

  C_BoxedRow();
  Kind RowKind() const override { return Kind::boxed; }
  void Setup(int32_t id, int16_t type);
  void SetState(int16_t state) override { SetRowState(static_cast<int16_t>(state & 1)); }
  void SetFont(int32_t font) override;
  int Process(int32_t id, int16_t event) override { return ShareProcess(id, event); }
  void Draw(UISurface* surface, const platform::Rect* clip) override;
};

class C_BoxedRow5 : public C_Row, public C_RowBoxes {
 public:
  static constexpr uint32_t kDefaultFlags = 0x14000800;

  C_BoxedRow5();
  Kind RowKind() const override { return Kind::boxed5; }
  void Setup(int32_t id, int16_t type);
  void SetState(int16_t state) override { SetRowState(static_cast<int16_t>(state & 1)); }
  void SetFont(int32_t font) override;
  int Process(int32_t id, int16_t event) override { return ShareProcess(id, event); }
  void Draw(UISurface* surface, const platform::Rect* clip) override;
};

class C_ListBox;
class C_Handler;
class C_Text;
class C_Button;
class C_EditBox;

class C_ListBoxRow : public C_Row, public C_RowBoxes {
 public:
  static constexpr uint32_t kDefaultFlags = 0x14000800;
  static constexpr int32_t kDropDownImage = 50300;
  static constexpr uint32_t kListColour = 0xE0E0E0;

  C_ListBoxRow();
  ~C_ListBoxRow() override;
  Kind RowKind() const override { return Kind::listBox; }
  // The outputs and the list box (the row's ID, sub-type 0, 110 x 15, the drop-down image).
  void Setup(int32_t id, int16_t type, C_Handler* handler);
  C_ListBox* GetListBox() const { return list_.get(); }
  // Where the list box lies from the row's corner.
  void SetListBoxOffset(int32_t x, int32_t y);

  void SetXY(int32_t x, int32_t y) override;
  void SetState(int16_t state) override { SetRowState(static_cast<int16_t>(state & 1)); }
  void SetFont(int32_t font) override;
  void SetParent(C_Window* window) override;
  int32_t FindHotSpot(int32_t x, int32_t y) override;
  int Process(int32_t id, int16_t event) override;
  void Draw(UISurface* surface, const platform::Rect* clip) override;
  void Cleanup() override;

 private:
  void PlaceList();
  std::unique_ptr<C_ListBox> list_;
  int32_t offsetX_ = 0, offsetY_ = 0;
  bool onList_ = false;
};

// Children are numbered by their place: 0 the label, 1, 2 and 4 list boxes, 3 a button, 5 an
// edit box, which takes the keys while it is the hit child. A click on the row reaches the
// child under it; the row colours every child by its state (2, once reached, stays).
class C_ControlRow : public C_Row {
 public:
  static constexpr uint32_t kDefaultFlags = 0x54000800;
  static constexpr int kChildren = 6;

  C_ControlRow();
  ~C_ControlRow() override;
  Kind RowKind() const override { return Kind::control; }
  void Setup(int32_t id, int16_t type, C_Handler* handler);
  // Child n lies at (row x + x, row y).
  void SetChildOffset(int n, int32_t x);
  C_Base* GetChild(int n) const;
  C_Text* GetLabel() const;
  C_ListBox* GetListBox(int n) const;  // 1, 2 or 4
  C_Button* GetButton() const;
  C_EditBox* GetEditBox() const;
  int32_t GetHitChild() const { return hitChild_; }

  void SetX(int32_t x) override;
  void SetXY(int32_t x, int32_t y) override;
  void SetXYWH(int32_t x, int32_t y, int32_t w, int32_t h) override;
  void SetState(int16_t state) override;
  void SetFont(int32_t font) override;
  void SetParent(C_Window* window) override;
  int32_t FindHotSpot(int32_t x, int32_t y) override;
  int Process(int32_t id, int16_t event) override;
  void Activate() override;
  void Deactivate() override;
  int ProcessKey(uint32_t key, uint32_t character, uint32_t modifiers, uint32_t repeat) override;
  void Draw(UISurface* surface, const platform::Rect* clip) override;
  void Cleanup() override;

 private:
  static constexpr int kEditChild = 5;
  void PlaceChildren();
  std::array<std::unique_ptr<C_Base>, kChildren> children_;
  std::array<int32_t, kChildren> offsets_{};
  int32_t hitChild_ = 0;
};

class C_ToggleRow : public C_Row {
 public:
  static constexpr uint32_t kDefaultFlags = 0x14000800;

  C_ToggleRow();
  Kind RowKind() const override { return Kind::toggle; }
  void Setup(int32_t id, int16_t type);
  O_Output* GetLabel() const { return GetOutput(0); }
  // The toggle's two pictures, the first shown at (x, y).
  void SetToggleImages(int32_t x, int32_t y, int32_t firstImage, int32_t secondImage);
  void SetToggle(int16_t value);
  int16_t GetToggle() const { return toggle_; }

  void SetState(int16_t state) override;
  void SetFont(int32_t font) override;
  int32_t FindHotSpot(int32_t x, int32_t y) override;
  int Process(int32_t id, int16_t event) override;
  void Draw(UISurface* surface, const platform::Rect* clip) override;

 private:
  std::array<C_ResEntry*, 2> images_{};
  int16_t toggle_ = 0;
  bool onToggle_ = false;
};

class C_ColorRow : public C_Row {
 public:
  static constexpr uint32_t kDefaultFlags = 0x14000800;

  C_ColorRow();
  Kind RowKind() const override { return Kind::colour; }
  void Setup(int32_t id, int16_t type);
  void SetState(int16_t state) override;
  void SetFont(int32_t font) override;
  void SetParent(C_Window*) override { SizeFromOutputs(); }
  int Process(int32_t id, int16_t event) override { return ShareProcess(id, event); }
  void Draw(UISurface* surface, const platform::Rect* clip) override;
};

class C_HighlightRow : public C_Row {
 public:
  static constexpr uint32_t kDefaultFlags = 0x54000800;
  static constexpr int kHighlightColour = 2;

  C_HighlightRow();
  Kind RowKind() const override { return Kind::highlight; }
  void Setup(int32_t id, int16_t type);
  void SetHighlight(bool on);
  void ShowThird(bool on);
  bool IsHighlighted() const { return highlight_; }
  bool ShowsThird() const { return third_; }

  void SetState(int16_t state) override;
  void SetFont(int32_t font) override;
  void SetParent(C_Window*) override { SizeFromOutputs(); }
  int Process(int32_t id, int16_t event) override { return ShareProcess(id, event); }
  void Draw(UISurface* surface, const platform::Rect* clip) override;

 private:
  void ColourLabel();
  bool highlight_ = false;
  bool third_ = false;
};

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
//
// Three classes share the code 0x401d: a row is told by its class (RowKind), never by the code.
// A row never selects itself on a click (the status row excepted): the screen's callback does,
// through SetState. Colours and boxes are the screens' to fill in; 0 where none is given.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "ui/toolkit/C_Control.h"
#include "ui/toolkit/StoredText.h"
#include "vu/VU_ID.h"

class O_Output;
class C_ResEntry;

// Set by the campaign screen while its squadron-picking mode runs: status rows ignore clicks.
extern bool SpecialSquadronMode;

class C_Row : public C_Control {
 public:
  enum class Kind { status, boxed, boxed5, toggle, colour, highlight };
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

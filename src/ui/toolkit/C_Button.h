#pragma once
// [BUTTON]: push buttons, toggles, radio buttons, multi-state selectors, tabs, icons and list
// items. A button has a current state and, for each state it knows, a face (a text, an image, an
// animation or a fill) and a label (a text placed relative to the face), drawn by outputs the
// button owns. Its sub-type decides what a click does to the state:
//   C_TYPE_NORMAL  pressed while the left button is down;  C_TYPE_TOGGLE  flips 0 and 1;
//   C_TYPE_RADIO   selects itself and releases its group;  C_TYPE_SELECT  steps through its states.
// Every event reaches the program through the callback. States 51 (disabled, drawn while the
// button lacks C_BIT_ENABLED), 52 (selected) and 53 (the mouse over a button in state 0) have
// fixed meanings; a state without an entry draws entry 0. A button with flag 0x2 is marked: it
// draws state 2 (a list box highlights it).
//
// The hot spot is the face unless [HOTSPOT] (edges moved from the face's) or [FIXEDHOTSPOT]
// (x, y, right and bottom offsets from the button's position, all edges inside) gives another.
//
// Keywords: [SETUP] ID, type, x, y; [HOTSPOT] / [FIXEDHOTSPOT] x, y, w, h; [BACKIMAGE] image;
// [IMAGES] up, down, selected, disabled; [STATE] s; [LABEL] s, text; [LABELALL] text;
// [UPCOLOR] / [DOWNCOLOR] / [SELCOLOR] / [DISCOLOR] r, g, b; [BUTTONIMAGE] s, image;
// [BUTTONANIM] s, anim, mode, step; [TEXTOFFSET] s, x, y; [TEXTCOLOR] s, r, g, b;
// [BUTTONTEXT] s, text; [BUTTONFILL] s, w, h; [PERCENT] p; [BUTTONCOLOR] s, r, g, b;
// [LABELFLAGBITON] / [LABELFLAGBITOFF] bits.
//
// Locking: the setters of what a shown button draws (SetText, SetTextID, SetLabel, SetLabelID,
// SetFgColor, SetLabelColor, SetTextOffset) take the window's lock; the others are for building
// a window or for callers that hold it. Texts given at run time are the string table's own
// copies, released when replaced.
#include <atomic>
#include <cstdint>
#include <memory>

#include "ui/text/StoredText.h"
#include "ui/toolkit/C_Control.h"

class C_ResEntry;
class O_Output;

class C_Button : public C_Control {
 public:
  static constexpr uint32_t kDefaultFlags = 0x14080800;  // MOUSEOVER | REMOVE | SELECTABLE | ENABLED
  static constexpr uint32_t kMarked = 0x2;
  static constexpr uint32_t kDropDownItem = 0x20000;
  static constexpr int32_t kSilentWhenMarked = 60003;

  C_Button();
  ~C_Button() override;

  void Setup(int32_t id, int16_t type, int32_t x, int32_t y);

  // Faces.
  void SetText(int16_t state, const char* text);
  void SetTextID(int16_t state, int32_t textID);
  void SetImageID(int16_t state, int32_t imageID);
  void SetImage(int16_t state, C_ResEntry* image);
  void SetAnim(int16_t state, int32_t animID, int16_t mode, int16_t step);
  void SetFill(int16_t state, int16_t w, int16_t h);
  void RemoveFace(int16_t state);
  // Labels, colours and offsets of a state that has an entry.
  void SetLabel(int16_t state, const char* text);
  void SetLabelID(int16_t state, int32_t textID);
  void SetAllLabel(const char* text);
  void SetAllLabelID(int32_t textID);
  void SetColor(int16_t state, uint32_t colour);
  void SetFgColor(int16_t state, uint32_t colour);
  void SetLabelColor(int16_t state, uint32_t colour);
  void SetTextOffset(int16_t state, int32_t x, int32_t y);
  void SetBackImage(int32_t imageID);
  void SetHotSpot(int32_t x, int32_t y, int32_t w, int32_t h, bool fixed);
  void LabelFlagBitOn(uint32_t bits);
  void LabelFlagBitOff(uint32_t bits);
  // The labels placed again from their offsets and the alignment flags.
  void RefreshLabels() { LayOutLabels(); }

  const char* GetText(int16_t state) const;
  const char* GetLabel(int16_t state) const;
  O_Output* GetFace(int16_t state) const;
  O_Output* GetLabelOutput(int16_t state) const;
  O_Output* GetBackImage() const { return background_.get(); }
  uint32_t GetLabelFlags() const { return labelFlags_; }
  int16_t GetPercent() const { return percent_; }
  int32_t GetHomeX() const { return homeX_; }
  int32_t GetHomeY() const { return homeY_; }
  bool UsesHotSpot() const { return useHotSpot_ != 0; }
  // A list box marks the items it owns.
  void SetOwnerList(C_Base* list) { ownerList_ = list; }
  C_Base* GetOwnerList() const { return ownerList_; }
  // The state an entry is drawn for now (Draw's choice, without changing a marked button).
  int16_t DrawState() const;

  // ---- C_Base ----
  void SetFlags(uint32_t flags) override;
  void SetXY(int32_t x, int32_t y) override;
  void SetState(int16_t state) override { state_ = state; }
  void SetFont(int32_t font) override;
  int16_t GetState() const override { return state_; }
  int32_t GetFont() const override { return font_; }
  void Refresh() override;
  void Draw(UISurface* surface, const platform::Rect* clip) override;
  void DrawMouseOver(UISurface* surface, const platform::Rect* clip) override;
  void SetParent(C_Window* window) override;
  void Cleanup() override;
  int TimerUpdate() override;
  int32_t FindHotSpot(int32_t x, int32_t y) override;
  int ProcessKey(uint32_t key, uint32_t character, uint32_t modifiers, uint32_t repeat) override;
  int Process(int32_t id, int16_t event) override;
  int MouseOver(int32_t x, int32_t y, C_Base* previous) override;
  int Dragable(int32_t) override;
  void GetItemXY(int32_t id, int32_t* x, int32_t* y) override;
  int Drag(C_DragInfo* drag, int32_t x, int32_t y, C_Window* window) override;
  int16_t FindKeyword(const char* text) override;
  void ApplyKeyword(int16_t index, const int32_t* values, const char* text, C_Handler* handler) override;

 private:
  // A state's entry. The texts come first, so the outputs that show them go before they are
  // released.
  struct State {
    StoredText faceText, labelText;
    uint32_t colour = 0xCCCCCC;
    uint32_t labelBackground = 0;
    std::unique_ptr<O_Output> face;
    std::unique_ptr<O_Output> label;
    int32_t offsetX = 0, offsetY = 0;
  };

  State* Entry(int16_t state) const;
  // The entry of the state, else entry 0.
  State* EntryOrFirst(int16_t state) const;
  State* MakeEntry(int16_t state);
  // The entry's face of the kind, made (or remade, for another kind) as the setters want.
  O_Output* FaceOf(State& entry, int16_t kind);
  // The size and readiness of state 0 from its face.
  void TakeFaceSize(int16_t state, const O_Output& face, bool text);
  void ShowFaceText(int16_t state, const char* text, bool fromTable);
  void ShowLabel(State& entry, const char* text, bool fromTable);
  void LayOutLabels();
  void LayOutLabel(State& entry);
  // The hit area (client coordinates) for an entry: false when it has none.
  bool HitArea(const State* entry, platform::Rect& area, bool& inclusive) const;
  bool Hits(const State* entry, int32_t x, int32_t y) const;
  void PlaySoundOf(int16_t code) const;

  int32_t homeX_ = 0, homeY_ = 0;
  uint32_t labelFlags_ = 0x600;  // C_BIT_HCENTER | C_BIT_VCENTER
  int32_t font_ = 0;
  // A marked button's drawing (on the output thread) moves it to its selected state while input on
  // the main thread reads it.
  std::atomic<int16_t> state_{0};
  int16_t animating_ = 0;
  int16_t percent_ = 50;
  int16_t fixedHotSpot_ = 0;
  int32_t hotX_ = 0, hotY_ = 0, hotW_ = 0, hotH_ = 0;
  std::unique_ptr<C_Hash> states_;
  std::unique_ptr<O_Output> background_;
  C_Base* ownerList_ = nullptr;
  int16_t useHotSpot_ = 0;
};

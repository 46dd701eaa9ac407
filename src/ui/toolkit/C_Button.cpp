// A button's set-up, its faces, labels and colours, the label layout and its keywords.
#include "ui/toolkit/C_Button.h"

#include <array>

#include "ui/resources/C_Hash.h"
#include "ui/resources/Keywords.h"
#include "ui/resources/ToolkitSymbols.h"
#include "ui/text/C_StringTable.h"
#include "ui/toolkit/C_Window.h"
#include "ui/toolkit/O_Output.h"

namespace {

// The values are positions in kKeywords, because ApplyKeyword switches on the index that
// FindKeyword returns. A new keyword must take the same place in both lists: index 22 is
// kFixedHotSpot here and [FIXEDHOTSPOT] there. If the lists drift apart, a script word runs
// another word's case.
enum ButtonKeyword : int16_t {
  kNothing, kSetup, kHotSpot, kBackImage, kImages, kState, kLabel, kLabelAll, kUpColor, kDownColor, kSelColor,
  kDisColor, kButtonImage, kButtonAnim, kTextOffset, kTextColor, kButtonText, kButtonFill, kPercent, kButtonColor,
  kLabelFlagBitOn, kLabelFlagBitOff, kFixedHotSpot,
};

constexpr std::array<const char*, 23> kKeywords = {
    "[NOTHING]",     "[SETUP]",      "[HOTSPOT]",     "[BACKIMAGE]",   "[IMAGES]",          "[STATE]",
    "[LABEL]",       "[LABELALL]",   "[UPCOLOR]",     "[DOWNCOLOR]",   "[SELCOLOR]",        "[DISCOLOR]",
    "[BUTTONIMAGE]", "[BUTTONANIM]", "[TEXTOFFSET]",  "[TEXTCOLOR]",   "[BUTTONTEXT]",      "[BUTTONFILL]",
    "[PERCENT]",     "[BUTTONCOLOR]", "[LABELFLAGBITON]", "[LABELFLAGBITOFF]", "[FIXEDHOTSPOT]",
};

// Handed to an output in place of a null text, which comes from a missing string table or from a
// Store that returns null.
constexpr const char* kNoText = "";

// Keeps the low 16 bits of a script value, so 65535 becomes -1, the value SetHotSpot tests for.
int16_t Short(int32_t value) { return static_cast<int16_t>(value); }

std::unique_ptr<O_Output> NewOutput(C_Base* owner) {
  auto output = std::make_unique<O_Output>();
  output->SetOwner(owner);
  output->UpdateSize();
  return output;
}

}  // namespace

// Until Setup makes the state table, Entry and MakeEntry return null, so the setters of faces,
// labels and colours return without effect.
C_Button::C_Button() { SetClassCode(C_CLASS_BUTTON); }

// From a destructor this call reaches C_Button's own Cleanup, whatever class derives from it.
// Running it after an earlier Cleanup does nothing more, since both pointers are already null.
C_Button::~C_Button() { Cleanup(); }

// A second call replaces the state table and drops the old entries with it, while the background
// image, font and hot spot stay as they were.
void C_Button::Setup(int32_t id, int16_t type, int32_t x, int32_t y) {
  SetID(id);
  SetType(type);
  SetXY(x, y);
  states_ = std::make_unique<C_Hash>();
  states_->Setup(1);
  // Ownership has to be settled before the first entry goes in, because MakeEntry gives up its own
  // pointer once the table has accepted the entry.
  states_->OwnData<State>();
  SetFlags(kDefaultFlags);
}

void C_Button::Cleanup() {
  background_.reset();
  states_.reset();
}

// ---- Entries ----

C_Button::State* C_Button::Entry(int16_t state) const {
  // The cast relies on MakeEntry being the one place that adds to the table, and it adds State
  // objects only.
  return states_ != nullptr ? static_cast<State*>(states_->Find(state)) : nullptr;
}

// The result can still be null, when entry 0 is missing as well or before Setup, so callers have
// to test it.
C_Button::State* C_Button::EntryOrFirst(int16_t state) const {
  State* entry = Entry(state);
  return entry != nullptr ? entry : Entry(0);
}

// Returns the existing entry or adds a fresh one. The unique_ptr holds the new entry until Add
// succeeds; if Add answers 0 the entry is freed here and the caller gets null.
C_Button::State* C_Button::MakeEntry(int16_t state) {
  if (states_ == nullptr) return nullptr;
  if (State* entry = Entry(state)) return entry;
  auto entry = std::make_unique<State>();
  if (states_->Add(state, entry.get()) == 0) return nullptr;
  return entry.release();
}

// Returns an output the caller can set to the given kind. A face of the same kind is reused, so
// setting a second text keeps the output, while going from text to image makes a new one. The
// button's current flags are copied onto it each time, because SetFlags does not pass them to
// faces.
O_Output* C_Button::FaceOf(State& entry, int16_t kind) {
  // A fill replaces every face but an image, which becomes the fill.
  const bool keep = kind == O_Output::kFill ? entry.face != nullptr && entry.face->GetKind() == O_Output::kImage
                                            : entry.face != nullptr && entry.face->GetKind() == kind;
  if (!keep && entry.face != nullptr) {
    // The output goes before the text it shows, the same order that State's members give on
    // destruction.
    entry.face.reset();
    entry.faceText.Release();
  }
  if (entry.face == nullptr) entry.face = NewOutput(this);
  entry.face->SetFlags(GetFlags());
  return entry.face.get();
}

// Only state 0 decides whether the button is ready and how large it is. A text makes it ready at
// once and leaves the size to SetParent; an image or animation counts once its output is ready,
// and until then the old size stays.
void C_Button::TakeFaceSize(int16_t state, const O_Output& face, bool text) {
  if (state != 0) return;
  if (text) {
    SetReady(1);
    return;
  }
  SetReady(face.Ready() ? 1 : 0);
  if (face.Ready()) SetWH(face.GetW(), face.GetH());
}

// ---- Faces ----

void C_Button::ShowFaceText(int16_t state, const char* text, bool fromTable) {
  // Taken before the entry is looked up, because MakeEntry may change the table and FaceOf may
  // delete the face that the output thread is drawing.
  OwnerLock lock(this);
  State* entry = MakeEntry(state);
  if (entry == nullptr) return;
  O_Output* face = FaceOf(*entry, O_Output::kText);
  face->SetFont(font_);
  if (fromTable) {
    // The face gets its new text before the stored copy of the old one is released, so it is not
    // left pointing at released text.
    face->SetText(text != nullptr ? text : kNoText);
    entry->faceText.Release();
  } else {
    const char* copy = entry->faceText.Store(text);
    face->SetText(copy != nullptr ? copy : kNoText);
  }
  TakeFaceSize(state, *face, true);
}

void C_Button::SetText(int16_t state, const char* text) { ShowFaceText(state, text, false); }

// Without a string table the face is still made and shows kNoText, so the state has an entry from
// then on.
void C_Button::SetTextID(int16_t state, int32_t textID) {
  ShowFaceText(state, gStringTable != nullptr ? gStringTable->GetString(textID) : nullptr, true);
}

void C_Button::SetImageID(int16_t state, int32_t imageID) {
  State* entry = MakeEntry(state);
  if (entry == nullptr) return;
  O_Output* face = FaceOf(*entry, O_Output::kImage);
  face->SetImage(imageID);
  TakeFaceSize(state, *face, false);
}

void C_Button::SetImage(int16_t state, C_ResEntry* image) {
  State* entry = MakeEntry(state);
  if (entry == nullptr) return;
  O_Output* face = FaceOf(*entry, O_Output::kImage);
  face->SetImage(image);
  TakeFaceSize(state, *face, false);
}

// The mode and step are what TimerUpdate works with: the step is added to the frame number on each
// tick, and the mode decides what happens at either end.
void C_Button::SetAnim(int16_t state, int32_t animID, int16_t mode, int16_t step) {
  State* entry = MakeEntry(state);
  if (entry == nullptr) return;
  O_Output* face = FaceOf(*entry, O_Output::kAnim);
  face->SetAnim(animID);
  face->SetAnimType(mode);
  face->SetDirection(step);
  TakeFaceSize(state, *face, false);
  // TimerUpdate is called only for objects with this flag. It stays on when the face is later
  // replaced by another kind, and TimerUpdate then finds no animation and answers 0.
  SetFlags(GetFlags() | C_BIT_TIMER);
}

// Works only on a state that already has an entry, and takes its colour from there. The button's
// size and readiness are left alone; SetParent later copies the size of face 0.
void C_Button::SetFill(int16_t state, int16_t w, int16_t h) {
  State* entry = Entry(state);
  if (entry == nullptr) return;
  O_Output* face = FaceOf(*entry, O_Output::kFill);
  face->SetWH(w, h);
  face->SetFgColor(entry->colour);
  face->SetFill();
}

// The entry itself stays, with its label and colour. Lookups therefore still find it, and Draw
// shows the label alone instead of falling back to entry 0.
void C_Button::RemoveFace(int16_t state) {
  if (State* entry = Entry(state)) {
    entry->face.reset();
    entry->faceText.Release();
  }
}

// ---- Labels, colours, offsets ----

void C_Button::ShowLabel(State& entry, const char* text, bool fromTable) {
  // Colours, font and flags are given to the label when it is first made. Later texts reuse the
  // same output, so a colour set with SetLabelColor survives a change of text.
  if (entry.label == nullptr) {
    entry.label = NewOutput(this);
    entry.label->SetFont(font_);
    entry.label->SetFlags(labelFlags_);
    entry.label->SetFgColor(entry.colour);
    entry.label->SetBgColor(entry.labelBackground);
  }
  if (fromTable) {
    entry.label->SetText(text != nullptr ? text : kNoText);
    entry.labelText.Release();
  } else {
    const char* copy = entry.labelText.Store(text);
    entry.label->SetText(copy != nullptr ? copy : kNoText);
  }
  entry.label->UpdateSize();
  // A label given to a button already laid out goes where the layout puts it.
  LayOutLabel(entry);
}

void C_Button::SetLabel(int16_t state, const char* text) {
  State* entry = Entry(state);
  if (entry == nullptr) return;
  OwnerLock lock(this);
  ShowLabel(*entry, text, false);
}

void C_Button::SetLabelID(int16_t state, int32_t textID) {
  State* entry = Entry(state);
  if (entry == nullptr) return;
  OwnerLock lock(this);
  ShowLabel(*entry, gStringTable != nullptr ? gStringTable->GetString(textID) : nullptr, true);
}

// Each entry stores its own copy of the text. States added afterwards get no label from this call.
void C_Button::SetAllLabel(const char* text) {
  if (states_ == nullptr) return;
  OwnerLock lock(this);
  C_Hash::Cursor cursor;
  for (void* data = states_->GetFirst(cursor); data != nullptr; data = states_->GetNext(cursor)) {
    ShowLabel(*static_cast<State*>(data), text, false);
  }
}

void C_Button::SetAllLabelID(int32_t textID) {
  if (states_ == nullptr) return;
  OwnerLock lock(this);
  const char* text = gStringTable != nullptr ? gStringTable->GetString(textID) : nullptr;
  C_Hash::Cursor cursor;
  for (void* data = states_->GetFirst(cursor); data != nullptr; data = states_->GetNext(cursor)) {
    ShowLabel(*static_cast<State*>(data), text, true);
  }
}

// The colour is also kept in the entry, so a label or fill made later starts with it. SetFgColor
// and SetLabelColor change only an output that exists and are not remembered this way.
void C_Button::SetColor(int16_t state, uint32_t colour) {
  State* entry = Entry(state);
  if (entry == nullptr) return;
  entry->colour = colour;
  if (entry->face != nullptr) entry->face->SetFgColor(colour);
  if (entry->label != nullptr) entry->label->SetFgColor(colour);
}

void C_Button::SetFgColor(int16_t state, uint32_t colour) {
  State* entry = Entry(state);
  if (entry == nullptr || entry->face == nullptr) return;
  OwnerLock lock(this);
  entry->face->SetFgColor(colour);
}

void C_Button::SetLabelColor(int16_t state, uint32_t colour) {
  State* entry = Entry(state);
  if (entry == nullptr || entry->label == nullptr) return;
  OwnerLock lock(this);
  entry->label->SetFgColor(colour);
}

// Only stores the offsets. The label moves at the next layout, through RefreshLabels, SetParent or
// a new label text.
void C_Button::SetTextOffset(int16_t state, int32_t x, int32_t y) {
  State* entry = Entry(state);
  if (entry == nullptr) return;
  OwnerLock lock(this);
  entry->offsetX = x;
  entry->offsetY = y;
}

void C_Button::SetBackImage(int32_t imageID) {
  if (background_ == nullptr) {
    background_ = NewOutput(this);
    background_->SetFlags(GetFlags());
  }
  SetFlagBitOn(C_BIT_USEBGIMAGE);
  background_->SetImage(imageID);
}

void C_Button::SetHotSpot(int32_t x, int32_t y, int32_t w, int32_t h, bool fixed) {
  hotX_ = x;
  hotY_ = y;
  hotW_ = w;
  hotH_ = h;
  fixedHotSpot_ = fixed ? 1 : 0;
  // The hot spot is switched off when both x and w are -1; y and h are not looked at. With (-1, 0,
  // 5, 5) it stays on.
  useHotSpot_ = x == -1 && w == -1 ? 0 : 1;
}

// The new bits are added first and their opposites removed after. From the default HCENTER and
// VCENTER, adding LEFT leaves LEFT and VCENTER.
void C_Button::LabelFlagBitOn(uint32_t bits) {
  labelFlags_ |= bits;
  // Each new alignment clears the others of its direction.
  struct Group {
    uint32_t bit, clears;
  };
  constexpr Group kGroups[] = {
      {C_BIT_TOP, C_BIT_BOTTOM | C_BIT_VCENTER},   {C_BIT_BOTTOM, C_BIT_TOP | C_BIT_VCENTER},
      {C_BIT_VCENTER, C_BIT_TOP | C_BIT_BOTTOM},   {C_BIT_LEFT, C_BIT_RIGHT | C_BIT_HCENTER},
      {C_BIT_RIGHT, C_BIT_LEFT | C_BIT_HCENTER},   {C_BIT_HCENTER, C_BIT_LEFT | C_BIT_RIGHT},
  };
  for (const Group& group : kGroups) {
    // Tests the bits just given, not labelFlags_, so an older alignment cannot clear the new one.
    // LEFT and RIGHT given together clear each other, and the label then starts from its plain
    // offset.
    if ((bits & group.bit) != 0) labelFlags_ &= ~group.clears;
  }
  LayOutLabels();
}

void C_Button::LabelFlagBitOff(uint32_t bits) {
  labelFlags_ &= ~bits;
  LayOutLabels();
}

// Computes the label's anchor from the button's size, the face's position and both sets of
// alignment flags. For a 100 by 20 button without alignment flags of its own, the default label
// flags and zero offsets give (50, 10). If the button has HCENTER and its face is at x 0, the base
// is -50 and the anchor's x becomes 0.
void C_Button::LayOutLabel(State& entry) {
  if (entry.label == nullptr) return;
  O_Output& label = *entry.label;
  label.SetFlags(labelFlags_);
  label.SetFont(font_);
  const int32_t w = GetW(), h = GetH();
  const uint32_t own = GetFlags();
  const int32_t faceX = entry.face != nullptr ? entry.face->GetX() : 0;
  const int32_t faceY = entry.face != nullptr ? entry.face->GetY() : 0;
  int32_t baseX = 0, baseY = 0;
  if ((own & C_BIT_HCENTER) != 0) {
    baseX = faceX - w / 2;
  } else if ((own & C_BIT_RIGHT) != 0) {
    baseX = faceX + w;
  }
  // A button centred vertically on its position centres its labels on the face the same way.
  if ((own & C_BIT_VCENTER) != 0) baseY = faceY - h / 2;
  int32_t x = entry.offsetX, y = entry.offsetY;
  // RIGHT wins over LEFT, and LEFT over HCENTER; the vertical flags below rank BOTTOM, TOP,
  // VCENTER in the same way.
  if ((labelFlags_ & C_BIT_RIGHT) != 0) {
    x += w;
  } else if ((labelFlags_ & C_BIT_LEFT) == 0 && (labelFlags_ & C_BIT_HCENTER) != 0) {
    x += w / 2;
  }
  if ((labelFlags_ & C_BIT_BOTTOM) != 0) {
    y += h;
  } else if ((labelFlags_ & C_BIT_TOP) == 0 && (labelFlags_ & C_BIT_VCENTER) != 0) {
    y += h / 2;
  }
  label.SetXY(baseX + x, baseY + y);
  label.UpdateSize();
}

void C_Button::LayOutLabels() {
  if (states_ == nullptr) return;
  C_Hash::Cursor cursor;
  for (void* data = states_->GetFirst(cursor); data != nullptr; data = states_->GetNext(cursor)) {
    LayOutLabel(*static_cast<State*>(data));
  }
}

// ---- Queries ----

const char* C_Button::GetText(int16_t state) const {
  const State* entry = Entry(state);
  return entry != nullptr && entry->face != nullptr && entry->face->GetKind() == O_Output::kText
             ? entry->face->GetText()
             : nullptr;
}

const char* C_Button::GetLabel(int16_t state) const {
  const State* entry = Entry(state);
  return entry != nullptr && entry->label != nullptr ? entry->label->GetText() : nullptr;
}

O_Output* C_Button::GetFace(int16_t state) const {
  const State* entry = Entry(state);
  return entry != nullptr ? entry->face.get() : nullptr;
}

O_Output* C_Button::GetLabelOutput(int16_t state) const {
  const State* entry = Entry(state);
  return entry != nullptr ? entry->label.get() : nullptr;
}

// ---- C_Base ----

void C_Button::SetFlags(uint32_t flags) {
  C_Control::SetFlags(flags);
  if (background_ != nullptr) background_->SetFlags(flags);
}

void C_Button::SetXY(int32_t x, int32_t y) {
  C_Control::SetXY(x, y);
  homeX_ = x;
  homeY_ = y;
}

// Existing outputs are measured again, and later ones start from font_. The button's own size and
// the label positions are not recomputed here; SetParent does both.
void C_Button::SetFont(int32_t font) {
  font_ = font;
  if (background_ != nullptr) {
    background_->SetFont(font);
    background_->UpdateSize();
  }
  if (states_ == nullptr) return;
  C_Hash::Cursor cursor;
  for (void* data = states_->GetFirst(cursor); data != nullptr; data = states_->GetNext(cursor)) {
    State& entry = *static_cast<State*>(data);
    for (O_Output* output : {entry.face.get(), entry.label.get()}) {
      if (output == nullptr) continue;
      output->SetFont(font);
      output->UpdateSize();
    }
  }
}

// Brings faces set up earlier in line with the button's percent, font and flags and measures them.
// percent_ reaches the faces only here, so a [PERCENT] applied later waits for the next call.
void C_Button::SetParent(C_Window*) {
  if (background_ != nullptr) background_->UpdateSize();
  if (states_ == nullptr) {
    SetReady(0);
    return;
  }
  C_Hash::Cursor cursor;
  for (void* data = states_->GetFirst(cursor); data != nullptr; data = states_->GetNext(cursor)) {
    O_Output* face = static_cast<State*>(data)->face.get();
    if (face == nullptr) continue;
    face->SetPercent(percent_);
    face->SetFont(font_);
    face->SetFlags(GetFlags());
    face->UpdateSize();
  }
  // Has to come before LayOutLabels, which places the labels from the button's width and height.
  // For a text face this is where the button first takes its size from the face.
  if (const O_Output* face = GetFace(0)) SetWH(face->GetW(), face->GetH());
  LayOutLabels();
}

int16_t C_Button::FindKeyword(const char* text) { return FindKeywordIn(kKeywords, text); }

// The caller must supply as many values as the keyword reads, up to four. An index without a case,
// such as -1 or kNothing, is ignored.
void C_Button::ApplyKeyword(int16_t index, const int32_t* v, const char*, C_Handler*) {
  if (v == nullptr) return;
  switch (index) {
    case kSetup: Setup(v[0], Short(v[1]), Short(v[2]), Short(v[3])); break;
    case kHotSpot: SetHotSpot(Short(v[0]), Short(v[1]), Short(v[2]), Short(v[3]), false); break;
    case kFixedHotSpot: SetHotSpot(Short(v[0]), Short(v[1]), Short(v[2]), Short(v[3]), true); break;
    case kBackImage: SetBackImage(v[0]); break;
    case kImages:
      // Each call makes its state's entry if needed, so none of these four states falls back to
      // entry 0 afterwards.
      SetImageID(C_STATE_UP, v[0]);
      SetImageID(C_STATE_DOWN, v[1]);
      SetImageID(C_STATE_SELECTED, v[2]);
      SetImageID(C_STATE_DISABLED, v[3]);
      break;
    case kState: SetState(Short(v[0])); break;
    case kLabel: SetLabelID(Short(v[0]), v[1]); break;
    case kLabelAll: SetAllLabelID(v[0]); break;
    case kUpColor: SetColor(C_STATE_UP, KeywordColour(v)); break;
    case kDownColor: SetColor(C_STATE_DOWN, KeywordColour(v)); break;
    case kSelColor: SetColor(C_STATE_SELECTED, KeywordColour(v)); break;
    case kDisColor: SetColor(C_STATE_DISABLED, KeywordColour(v)); break;
    case kButtonImage: SetImageID(Short(v[0]), v[1]); break;
    case kButtonAnim: SetAnim(Short(v[0]), v[1], Short(v[2]), Short(v[3])); break;
    case kTextOffset:
      SetTextOffset(Short(v[0]), v[1], v[2]);
      // SetTextOffset only stores the numbers, so the labels are placed again here.
      LayOutLabels();
      break;
    // v[0] is the state, so the colour's values start one further on.
    case kTextColor: SetLabelColor(Short(v[0]), KeywordColour(v + 1)); break;
    case kButtonText: SetTextID(Short(v[0]), v[1]); break;
    case kButtonFill: SetFill(Short(v[0]), Short(v[1]), Short(v[2])); break;
    case kPercent: percent_ = Short(v[0]); break;
    case kButtonColor: SetColor(Short(v[0]), KeywordColour(v + 1)); break;
    case kLabelFlagBitOn: LabelFlagBitOn(static_cast<uint32_t>(v[0])); break;
    case kLabelFlagBitOff: LabelFlagBitOff(static_cast<uint32_t>(v[0])); break;
    default: break;
  }
}

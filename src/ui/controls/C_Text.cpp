/*
 * Shows a text through one output and an optional image behind it through another. Setup makes the
 * text output, and until then texts, colours and the fixed width are ignored. SetText and
 * SetTextID both end in ShowText, which chooses who keeps the characters, takes the new size and
 * marks the control ready. Flag changes are passed on to both outputs, which hold their own.
 */
#include "ui/controls/C_Text.h"

#include <array>

#include "ui/resources/Keywords.h"
#include "ui/resources/ToolkitSymbols.h"
#include "ui/text/C_StringTable.h"
#include "ui/toolkit/C_Window.h"
#include "ui/toolkit/O_Output.h"

namespace {
enum TextKeyword : int16_t { kNothing, kSetup, kFgColor, kBgColor, kBgImage, kSetText, kFixedWidth };
constexpr std::array<const char*, 7> kKeywords = {"[NOTHING]", "[SETUP]",   "[FGCOLOR]",   "[BGCOLOR]",
                                                  "[BGIMAGE]", "[SETTEXT]", "[FIXEDWIDTH]"};
// What a text shows that was given none (an unknown text ID, no string table).
constexpr const char* kNoText = "";
}  // namespace

C_Text::C_Text() { SetClassCode(C_CLASS_TEXT); }

C_Text::~C_Text() { Cleanup(); }

// Replaces all the flags, so run later it would drop the bits set by SetFixedWidth and SetBGImage.
// A second call keeps the existing output and its text.
void C_Text::Setup(int32_t id, int16_t type) {
  SetID(id);
  SetType(type);
  SetFlags(kDefaultFlags);
  if (text_ == nullptr) {
    text_ = std::make_unique<O_Output>();
    text_->SetOwner(this);
    text_->UpdateSize();
  }
}

// With word wrap the width is the limit the lines break at, so it must not be overwritten by the
// text's own width.
void C_Text::TakeSize() {
  if ((GetFlags() & C_BIT_WORDWRAP) != 0) {
    SetH(text_->GetH());
  } else {
    SetWH(text_->GetW(), text_->GetH());
  }
}

void C_Text::ShowText(const char* text, bool fromTable) {
  OwnerLock lock(this);
  if (text_ == nullptr) return;
  text_->SetFlags(GetFlags());
  if (fromTable || (GetFlags() & C_BIT_FIXEDSIZE) != 0) {
    // The output shows the table's text, or copies into its buffer: no copy of ours is needed.
    text_->SetText(text != nullptr ? text : kNoText);
    // Released only after the output has its new text, since until then it may still point at the
    // old copy.
    stored_.Release();
  } else {
    const char* copy = stored_.Store(text);
    // The output keeps using this copy, so stored_ has to hold it as long as it is shown. A null
    // text shows as empty.
    text_->SetText(copy != nullptr ? copy : kNoText);
  }
  TakeSize();
  SetReady(1);
}

void C_Text::SetText(const char* text) { ShowText(text, false); }

void C_Text::SetTextID(int32_t textID) {
  ShowText(gStringTable != nullptr ? gStringTable->GetString(textID) : nullptr, true);
}

void C_Text::SetFixedWidth(int32_t n) {
  if (text_ == nullptr) return;
  // One byte more for the ending zero: 20 characters need 21, and GetFixedWidth returns that 21.
  // The flag set below is what makes ShowText leave the copying to the output.
  fixedWidth_ = n + 1;
  text_->SetFixedWidth(static_cast<int16_t>(fixedWidth_));
  SetFlagBitOn(C_BIT_FIXEDSIZE);
  stored_.Release();
}

void C_Text::SetFGColor(uint32_t colour) {
  if (text_ != nullptr) text_->SetFgColor(colour);
}

void C_Text::SetBGColor(uint32_t colour) {
  if (text_ != nullptr) text_->SetBgColor(colour);
}

void C_Text::SetBGImage(int32_t imageID, int32_t x, int32_t y) {
  if (background_ == nullptr) {
    background_ = std::make_unique<O_Output>();
    background_->SetOwner(this);
    background_->UpdateSize();
  }
  background_->SetFlags(GetFlags());
  background_->SetImage(imageID);
  background_->SetXY(static_cast<int16_t>(x), static_cast<int16_t>(y));
  background_->UpdateSize();
  // Refresh and Draw skip the background without this bit, even when its output exists.
  SetFlagBitOn(C_BIT_USEBGIMAGE);
}

const char* C_Text::GetText() const { return text_ != nullptr ? text_->GetText() : nullptr; }

void C_Text::SetFlags(uint32_t flags) {
  C_Base::SetFlags(flags);
  if (text_ != nullptr) text_->SetFlags(flags);
  if (background_ != nullptr) background_->SetFlags(flags);
}

void C_Text::SetFont(int32_t font) {
  font_ = font;
  if (text_ != nullptr) text_->SetFont(font);
}

void C_Text::Refresh() {
  if (GetReady() == 0 || (GetFlags() & C_BIT_INVISIBLE) != 0 || GetParent() == nullptr) return;
  if (background_ != nullptr && (GetFlags() & C_BIT_USEBGIMAGE) != 0) background_->Refresh();
  if (text_ != nullptr) text_->Refresh();
}

void C_Text::Draw(UISurface* surface, const platform::Rect* clip) {
  const uint32_t flags = GetFlags();
  if ((flags & C_BIT_INVISIBLE) != 0) return;
  if (const C_Window* window = GetParent(); window != nullptr && (flags & C_BIT_ABSOLUTE) == 0) {
    // Scrolled out above its client area.
    const platform::Rect* area = window->ClientRect(GetClient());
    // Only texts wholly above the area are skipped here: with the top at 100, an origin of 40, Y
    // 30 and height 20, the text ends at 90 and is not drawn. A window without that client area
    // draws nothing.
    if (area == nullptr || window->ClientOriginY(GetClient()) + GetY() + GetH() < area->top) return;
  }
  // Drawn before the text so that the text lies on top.
  if (background_ != nullptr && (flags & C_BIT_USEBGIMAGE) != 0) background_->Draw(surface, clip);
  if (text_ != nullptr) text_->Draw(surface, clip);
}

// Measures again on joining a window; the flags go to the output first, as word wrap decides which
// sizes are taken.
void C_Text::SetParent(C_Window*) {
  if (background_ != nullptr) background_->UpdateSize();
  if (text_ == nullptr) return;
  text_->SetFlags(GetFlags());
  text_->UpdateSize();
  TakeSize();
}

// The outputs go before the stored text, because the text output may point into it.
void C_Text::Cleanup() {
  text_.reset();
  background_.reset();
  stored_.Release();
}

int16_t C_Text::FindKeyword(const char* text) { return FindKeywordIn(kKeywords, text); }

void C_Text::ApplyKeyword(int16_t index, const int32_t* v, const char*, C_Handler*) {
  if (v == nullptr) return;
  switch (index) {
    case kSetup: Setup(v[0], static_cast<int16_t>(v[1])); break;
    case kFgColor: SetFGColor(KeywordColour(v)); break;
    case kBgColor: SetBGColor(KeywordColour(v)); break;
    case kBgImage: SetBGImage(v[0], v[1], v[2]); break;
    case kSetText: SetTextID(v[0]); break;
    case kFixedWidth: SetFixedWidth(v[0]); break;
    default: break;
  }
}

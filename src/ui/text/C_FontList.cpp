/*
 * Keeps fonts in a hash table by ID and carries out the keywords of the font scripts. Setup has to
 * come before LoadFont, which does nothing without the table. The metric calls all go through
 * GetFont, so they share its fall-back to font 1. A script keyword is handled by its index:
 * ApplyKeyword either changes the list itself or fills the description that the caller owns.
 */
#include "ui/text/C_FontList.h"

#include <array>
#include <cstdio>

#include "ui/resources/Keywords.h"

C_FontList* gFontList = nullptr;

namespace {

// The values are positions in kKeywords, so both lists must keep the same order: kSpacing is 16,
// as is "[SPACING]". A keyword added to one needs the same place in the other.
enum FontKeyword : int16_t {
  kNothing, kID, kHeight, kWidth, kEscapement, kOrientation, kWeight, kItalic, kUnderline, kStrikeOut, kCharSet,
  kOutPrecision, kClipPrecision, kQuality, kPitchAndFamily, kFaceName, kSpacing, kAddFont, kFont, kLoadFont,
};

constexpr std::array<const char*, 20> kKeywords = {
    "[NOTHING]",       "[ID]",           "[lfHeight]",         "[lfWidth]",    "[lfEscapement]",
    "[lfOrientation]", "[lfWeight]",     "[lfItalic]",         "[lfUnderline]", "[lfStrikeOut]",
    "[lfCharSet]",     "[lfOutPrecision]", "[lfClipPrecision]", "[lfQuality]",  "[lfPitchAndFamily]",
    "[lfFaceName]",    "[SPACING]",      "[ADDFONT]",          "[FONT]",       "[LOADFONT]",
};

// The face name: at most its field less the end, never cutting a two-byte character in half.
void CopyFaceName(char (&out)[FontDescription::kFaceSize], const char* text) {
  size_t length = 0;
  while (text[length] != '\0') {
    // A byte with its high bit set is taken as the first of a pair, unless the text ends right
    // after it.
    const size_t step = (static_cast<uint8_t>(text[length]) & 0x80) != 0 && text[length + 1] != '\0' ? 2 : 1;
    // One byte is kept for the terminator. With 30 bytes taken, a pair would make 32, more than
    // 31, so the name stops at 30.
    if (length + step > sizeof out - 1) break;
    length += step;
  }
  std::snprintf(out, sizeof out, "%.*s", static_cast<int>(length), text);
}

}  // namespace

void C_FontList::Setup(C_Handler* handler) {
  handler_ = handler;
  fonts_ = std::make_unique<C_Hash>();
  fonts_->Setup(kBuckets);
  fonts_->OwnData<C_Font>();
}

void C_FontList::Cleanup() { fonts_.reset(); }

void C_FontList::LoadFont(int32_t id, const char* file) {
  // An ID in use returns before the file is read, so pointers handed out by GetFont stay valid.
  if (fonts_ == nullptr || fonts_->Find(id) != nullptr) return;
  auto font = std::make_unique<C_Font>();
  font->Load(id, file);
  if (font->GetHeight() == 0) return;
  // The table owns the font only once Add has accepted it; on a refusal the unique_ptr still holds
  // the font and deletes it.
  if (fonts_->Add(id, font.get()) != 0) font.release();
}

// The table keeps ownership of the font returned, so callers must not delete it or use it after
// Cleanup.
C_Font* C_FontList::GetFont(int32_t id) {
  if (fonts_ == nullptr) return nullptr;
  if (auto* font = static_cast<C_Font*>(fonts_->Find(id))) return font;
  return static_cast<C_Font*>(fonts_->Find(kFallbackFont));
}

int32_t C_FontList::StrWidth(int32_t id, const char* text) {
  const C_Font* font = GetFont(id);
  return font != nullptr ? font->StrWidth(text) : 0;
}

int32_t C_FontList::StrNWidth(int32_t id, const char* text, int32_t n) {
  const C_Font* font = GetFont(id);
  return font != nullptr ? font->StrNWidth(text, n) : 0;
}

int32_t C_FontList::FontHeight(int32_t id) {
  const C_Font* font = GetFont(id);
  return font != nullptr ? font->GetHeight() : 0;
}

int16_t C_FontList::FindKeyword(const char* text) { return FindKeywordIn(kKeywords, text); }

void C_FontList::ApplyKeyword(int16_t index, const int32_t* v, const char* text, FontDescription* d,
                              int32_t* currentID) {
  // The byte fields take only the low eight bits: 400 becomes 144. The value is read before the
  // switch, so v must hold at least one number even for keywords that use none.
  const auto low = static_cast<uint8_t>(v[0]);
  switch (index) {
    case kID:
      if (currentID != nullptr) *currentID = v[0];
      return;
    case kSpacing: spacing_ = v[0]; return;
    case kFont: return;
    case kAddFont:
      spacing_ = 0;
      // The fields below are ORed, so without this reset a font would mix with the one before it:
      // weight 400 followed by 700 gives 956.
      if (d != nullptr) *d = FontDescription{};
      return;
    case kLoadFont: LoadFont(v[0], text); return;
    default: break;
  }
  // The keywords handled above work without a description; the ones below only write to it.
  if (d == nullptr) return;
  switch (index) {
    case kHeight: d->height |= v[0]; break;
    case kWidth: d->width |= v[0]; break;
    case kEscapement: d->escapement |= v[0]; break;
    case kOrientation: d->orientation |= v[0]; break;
    case kWeight: d->weight |= v[0]; break;
    case kItalic: d->italic |= low; break;
    case kUnderline: d->underline |= low; break;
    case kStrikeOut: d->strikeOut |= low; break;
    case kCharSet: d->charSet |= low; break;
    case kOutPrecision: d->outPrecision |= low; break;
    case kClipPrecision: d->clipPrecision |= low; break;
    case kQuality: d->quality |= low; break;
    case kPitchAndFamily: d->pitchAndFamily |= low; break;
    case kFaceName:
      if (text != nullptr) CopyFaceName(d->faceName, text);
      break;
    default: break;
  }
}

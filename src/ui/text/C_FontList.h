#pragma once
// The menus' one registry of fonts: font records by font ID, loaded from the font files that the
// font scripts name, and the text metrics controls lay themselves out with. Font 1 is the
// fall-back: a look-up of an ID the list lacks answers with font 1.
//
// The font scripts' keywords (a font block begins with [MAKEFONT] in the file):
//   [ID] id                  the loader's current font ID
//   [lfHeight] ... [lfPitchAndFamily] value
//                            ORed into that field of the font description (each given twice in
//                            one block holds the OR of both)
//   [lfFaceName] text        the face name (its first 31 bytes)
//   [SPACING] n              the spacing (read by nothing else)
//   [ADDFONT]                spacing 0 and the description cleared
//   [FONT]                   accepted, no effect
//   [LOADFONT] id; file      C_FontList::LoadFont
// e.g.   [LOADFONT] 1 art\fonts\sans12.fnt
//
// The description is kept up to date but builds nothing: the menus' fonts come from font files.
// Not locked: fonts are loaded on the main thread before the screens are drawn, and only read
// afterwards.
#include <cstdint>
#include <memory>

#include "ui/resources/C_Hash.h"
#include "ui/text/C_Font.h"

class C_Handler;

// The description the font keywords fill, in the layout of a system font description.
struct FontDescription {
  static constexpr size_t kFaceSize = 32;
  int32_t height = 0, width = 0, escapement = 0, orientation = 0, weight = 0;
  uint8_t italic = 0, underline = 0, strikeOut = 0, charSet = 0, outPrecision = 0, clipPrecision = 0, quality = 0,
          pitchAndFamily = 0;
  char faceName[kFaceSize] = {};
};

class C_FontList {
 public:
  static constexpr uint32_t kBuckets = 5;
  static constexpr int32_t kFallbackFont = 1;

  C_FontList() = default;
  ~C_FontList() { Cleanup(); }
  C_FontList(const C_FontList&) = delete;
  C_FontList& operator=(const C_FontList&) = delete;

  void Setup(C_Handler* handler);
  void Cleanup();

  // Loads the font file under the ID; an ID already held keeps its font, and a file that gives
  // no font (height 0) leaves the ID free.
  void LoadFont(int32_t id, const char* file);
  // The font of the ID, else font 1; null when neither exists or the list is not set up.
  C_Font* GetFont(int32_t id);
  // The metrics of GetFont's record: 0 without one.
  int32_t StrWidth(int32_t id, const char* text);
  int32_t StrNWidth(int32_t id, const char* text, int32_t n);
  int32_t FontHeight(int32_t id);

  static int16_t FindKeyword(const char* text);
  // The font loader's keywords; the description and the current ID are the loader's (either may
  // be null, and is then left alone).
  void ApplyKeyword(int16_t index, const int32_t* values, const char* text, FontDescription* description,
                    int32_t* currentID);

  int32_t GetSpacing() const { return spacing_; }
  C_Handler* GetHandler() const { return handler_; }
  // The fonts table (font tools add a font of their own through it).
  C_Hash* GetTable() { return fonts_.get(); }

 private:
  int32_t spacing_ = 0;
  C_Handler* handler_ = nullptr;
  std::unique_ptr<C_Hash> fonts_;
};

// The menus' font list, made by the menu start-up; null while there is none.
extern C_FontList* gFontList;

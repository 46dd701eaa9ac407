#pragma once
// The font tool: a development screen of the menus (the main screen's button 988776601) that turns
// one of the system's TrueType faces into a menu font. The player picks a face in the editor
// (window 988776621), edits its font record, makes the font (it becomes the toolkit's font 100),
// looks at it in the view (window 988776610) as a grid of characters and of pairs with the
// selected character, adjusts a character's spacing by hand and saves the font file (C_Font's
// layout).
//
// Main thread only, inside menu callbacks. The tool keeps its state for the program's life.
#include <cstdint>
#include <memory>
#include <vector>

#include "ui/screens/fonttool/FontRasterizer.h"
#include "ui/toolkit/C_Base.h"

class C_Font;
class C_Window;

inline constexpr int32_t kFontViewWindow = 988776610, kFontEditorWindow = 988776621;
inline constexpr int32_t kGeneratedFontID = 100;
inline constexpr int32_t kCharButtonBase = 988776000, kPairButtonBase = 988777000;
inline constexpr int32_t kFontToolGroup = -100, kFontEditorGroup = -200;
inline constexpr int32_t kATextID = 5039, kBTextID = 5040, kCTextID = 5041;

struct FontToolState {
  std::vector<SystemFont> systemFonts;
  LogFont edited;
  int32_t currentFont = 1;
  int32_t selectedChar = -1;
  C_Font* generated = nullptr;  // owned by the toolkit's font list under key 100
};
FontToolState& FontTool();

void InitFontTool();
void SystemFontCB(int32_t id, int16_t event, C_Base* control);
void ShowLogFont();
void ReadLogFont();
void CreateFontCB(int32_t id, int16_t event, C_Base* control);
void FontListCB(int32_t id, int16_t event, C_Base* control);
void OpenFontEditorCB(int32_t id, int16_t event, C_Base* control);
void SaveFontCB(int32_t id, int16_t event, C_Base* control);
// The view's grids (FontToolGrids.cpp).
void ShowFont(int32_t fontId);
void ShowKerningPairs(C_Window& window, int32_t fontId);
void SelectFontCharCB(int32_t id, int16_t event, C_Base* control);
void RefreshSelfCB(int32_t id, int16_t event, C_Base* control);
// The six spacing buttons (FontToolSpacing.cpp): A, B, C of the selected character plus or minus
// one. A and C wrap in 8 bits; B stays within 0 and the glyph row's width in pixels.
void FontSpacingCB(int32_t id, int16_t event, C_Base* control);
// One step of a spacing button on a character entry; false for a control that is none of them.
struct FontCharMetric;
bool StepSpacing(int32_t control, FontCharMetric& metric, int32_t bytesPerRow);

// The page services of DrawableClass: button label anchors and labels, palettes, border.
#include <cstring>

#include "app/ConfigVars.h"
#include "graphics/render/Display2D.h"
#include "sim/core/environment/Tod.h"
#include "sim/sensors/Drawable.h"
#include "sim/sensors/MfdPageServices.h"

namespace {

// Spacing of the five buttons along an edge: counted from the middle one, the anchors fall at
// -0.62, -0.31, 0, 0.31 and 0.62.
constexpr float kOsbStep = 0.31f;
constexpr float kOsbEdge = 0.95f;
constexpr int kInverseText = 2;

constexpr uint32_t kNormalPalette[8] = {0xff00ff00u, 0xffffffffu, 0xff0000ffu, 0xff00ffffu,
                                        0xffffff00u, 0xffff00ffu, 0xffff0000u, 0xff7b7b7bu};
constexpr uint32_t kHighContrastPalette[8] = {0xff00cc00u, 0xffffffffu, 0xff6666ffu, 0xff00ffffu,
                                              0xffffcc33u, 0xffff00ffu, 0xffff0000u, 0xff7b7b7bu};

enum class Edge { kTop, kRight, kBottom, kLeft };

// Expects a button already checked to be 0 to 19: a negative number would count as top, and 20 or
// more as left.
Edge EdgeOf(int button) {
  if (button < 5) return Edge::kTop;
  if (button < 10) return Edge::kRight;
  if (button < 15) return Edge::kBottom;
  return Edge::kLeft;
}

// One line of a label: top and bottom buttons centre it across, the side buttons align it to the
// anchor and centre it vertically; a bottom label stands on y.
void LabelLine(Display2D& display, Edge edge, float x, float y, const char* text, int style) {
  switch (edge) {
    case Edge::kTop: display.TextTopCentre(x, y, text, style); break;
    case Edge::kRight: display.TextMiddleRight(x, y, text, style); break;
    case Edge::kBottom: display.TextBottomCentre(x, y, text, style); break;
    case Edge::kLeft: display.TextMiddleLeft(x, y, text, style); break;
  }
}

}  // namespace

void DrawableClass::PushButton(int button, int mfd) { MfdCommonButton(button, mfd); }

// The sign of each subtraction follows the numbering clockwise round the display. Button 5 is at
// (0.95, 0.62), button 10 at (0.62, -0.95) and button 19 at (-0.95, 0.62). Either output pointer
// may be null.
void DrawableClass::GetOsbPosition(int button, float* x, float* y) {
  float px = 0.0f, py = 0.0f;
  if (button >= 0 && button <= 4) {
    px = static_cast<float>(button - 2) * kOsbStep;
    py = kOsbEdge;
  } else if (button >= 5 && button <= 9) {
    px = kOsbEdge;
    py = static_cast<float>(7 - button) * kOsbStep;
  } else if (button >= 10 && button <= 14) {
    px = static_cast<float>(12 - button) * kOsbStep;
    py = -kOsbEdge;
  } else if (button >= 15 && button <= 19) {
    px = -kOsbEdge;
    py = static_cast<float>(button - 17) * kOsbStep;
  }
  if (x != nullptr) *x = px;
  if (y != nullptr) *y = py;
}

void DrawableClass::LabelButton(int button, const char* text, const char* secondText, bool inverse) {
  if (display == nullptr || button < 0 || button > 19 || text == nullptr) return;
  float x = 0.0f, y = 0.0f;
  GetOsbPosition(button, &x, &y);
  const int style = inverse ? kInverseText : 0;
  const Edge edge = EdgeOf(button);
  // An empty second line counts as none, so a single line keeps to the anchor instead of being
  // moved to make room.
  if (secondText == nullptr || secondText[0] == '\0') {
    LabelLine(*display, edge, x, y, text, style);
    return;
  }
  const float h = display->TextHeight();
  // Two lines grow inward from the top and bottom edges and straddle the anchor at the sides. With
  // a text height of 0.1, button 6 at y 0.31 gets its lines at 0.36 and 0.26. At the bottom the
  // first text stays on the anchor and the second goes above it.
  switch (edge) {
    case Edge::kTop:
      LabelLine(*display, edge, x, y, text, style);
      LabelLine(*display, edge, x, y - h, secondText, style);
      break;
    case Edge::kRight:
    case Edge::kLeft:
      LabelLine(*display, edge, x, y + h / 2.0f, text, style);
      LabelLine(*display, edge, x, y - h / 2.0f, secondText, style);
      break;
    case Edge::kBottom:
      LabelLine(*display, edge, x, y, text, style);
      LabelLine(*display, edge, x, y + h, secondText, style);
      break;
  }
}

uint32_t DrawableClass::GetColor(int index) const {
  // The index is forced into range before either table is read, so a bad index yields entry 0 and
  // not a read past the end.
  if (index < 0 || index > 7 || !g_bEnableColorMfd || TheTimeOfDay.GetNVGmode()) index = 0;
  const uint32_t colour = g_bMFDHighContrast ? kHighContrastPalette[index] : kNormalPalette[index];
  // The intensity is a bit mask and not a factor: 0xff00ff00 under 0xff7f7f7f becomes 0xff007f00.
  // It covers the alpha byte too.
  return colour & intensity;
}

uint32_t DrawableClass::GetDimmedColor(int index, int shift) const {
  const uint32_t colour = GetColor(index);
  // Without a shift the colour keeps its masked alpha; the path below makes alpha opaque whatever
  // the intensity.
  if (shift <= 0) return colour;
  uint32_t dimmed = 0xff000000u;
  // Shifts each byte separately so that low bits do not spill into the neighbouring channel:
  // 0xff7b7b7b with shift 1 gives 0xff3d3d3d. The shift must stay below 32.
  for (int byte = 0; byte < 3; ++byte) {
    const uint32_t channel = (colour >> (8 * byte)) & 0xffu;
    dimmed |= (channel >> shift) << (8 * byte);
  }
  return dimmed;
}

// The sides stop at 0.9, which leaves the corners open, unlike the sensor-of-interest frame, whose
// lines meet at 0.95.
void DrawableClass::DrawBorder() {
  if (display == nullptr) return;
  display->Line(0.99f, 0.9f, 0.99f, -0.9f);
  display->Line(0.9f, -0.99f, -0.9f, -0.99f);
  display->Line(-0.99f, -0.9f, -0.99f, 0.9f);
  display->Line(-0.9f, 0.99f, 0.9f, 0.99f);
}

void DrawableClass::DrawSoiFrame() {
  if (display == nullptr) return;
  display->Line(-0.95f, 0.95f, 0.95f, 0.95f);
  display->Line(0.95f, 0.95f, 0.95f, -0.95f);
  display->Line(0.95f, -0.95f, -0.95f, -0.95f);
  display->Line(-0.95f, -0.95f, -0.95f, 0.95f);
}

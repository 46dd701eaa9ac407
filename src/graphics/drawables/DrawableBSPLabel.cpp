// The name label of a model drawable: its range and colour, and its place above the model on the
// screen, wrapped into lines when it is wider than LabelWrapWidth.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "app/ConfigVars.h"
#include "graphics/drawables/DrawableBSP.h"
#include "graphics/otw/RenderOTW.h"

namespace {

constexpr float kFeetPerNauticalMile = 6076.0f;
// WrapLabel stops at this many lines, and text beyond them is not drawn.
constexpr int kMaxLines = 64;

// In feet: a setting of 20 gives 20 * 6076 + 8 = 121528.
float NearLabelLimit() { return static_cast<float>(g_nNearLabelLimit) * kFeetPerNauticalMile + 8.0f; }

uint32_t WithAlpha(uint32_t colour, uint32_t alpha) { return (colour & 0x00FFFFFFu) | alpha << 24; }

}  // namespace

uint32_t DrawableBSP::RangeLabelColour(uint32_t colour, float d) {
  const float limit = NearLabelLimit();
  if (g_bLabelShadows) {
    // Opaque up to a tenth of the limit, then fading evenly to alpha 100 at the limit. Halfway, f
    // is 0.4 / 0.9 = 0.444 and alpha 255 - 68 = 187. The clamp holds 100 for far labels beyond the
    // near limit.
    float f = d / limit;
    f = f < 0.1f ? 0.0f : (f - 0.1f) / 0.9f;
    const int alpha = std::clamp(255 - static_cast<int>(155.0f * f), 100, 255);
    return WithAlpha(colour, static_cast<uint32_t>(alpha));
  }
  // Darkens by 32 for each eighth of the limit, up to 180, with green losing 30 more. With a limit
  // of 121528 the step is 15191, so 40000 feet is step 2 and white becomes 191, 161, 191. The
  // minimum of 1 prevents a division by zero.
  const int step = std::max(static_cast<int>(limit) / 8, 1);
  const int a = std::min(static_cast<int>(d / static_cast<float>(step)) * 32, 180);
  const auto darken = [](uint32_t value, int by) { return value - std::min(value, static_cast<uint32_t>(by)); };
  const uint32_t red = darken(colour & 0xFFu, a), green = darken(colour >> 8 & 0xFFu, a + 30),
                 blue = darken(colour >> 16 & 0xFFu, a);
  return red | green << 8 | blue << 16 | 0xFF000000u;
}

int DrawableBSP::WrapLabel(const char* text, float wrapWidth, int* lengths, int capacity) {
  int count = 0;
  const char* p = text;
  while (*p != '\0' && count < capacity) {
    // Taking at least one character guarantees progress when nothing fits. Words stay whole, so a
    // line may exceed the width: in "Alpha Bravo" a fit of 5 gives two lines, but a fit of 7 runs
    // on to 11 and gives one.
    int n = std::max(Display2D::ScreenTextFit(p, wrapWidth), 1);
    while (p[n] != '\0' && p[n] != ' ') ++n;  // to the end of the word it stops in
    lengths[count++] = n;
    p += n;
    if (*p == ' ') ++p;
  }
  return count;
}

void DrawableBSP::DrawLabel(Render3D* renderer, const ClipVertex& screen, float depth, uint32_t colour) const {
  const float screenHeight = static_cast<float>(renderer->YRes());
  const float apparent = std::atan(1.5f * std::clamp(radius, 10.0f, 50.0f) / std::max(depth, 1.0f));
  // The lift is the model's share of the full vertical view angle, capped at 2% of the screen
  // height. Radius 20 at depth 6000 gives atan(0.005); with a half angle of 0.5 that is 0.005 of
  // the height, 5.4 pixels of 1080.
  const float lift = screenHeight * std::min(apparent / (2.0f * renderer->HalfFovV()), 0.02f);
  const float height = Display2D::ScreenTextHeight();
  const float wrap = static_cast<float>(g_nLabelWrapWidth);
  renderer->SetColor(colour);
  const float width = Display2D::ScreenTextWidth(label_);
  if (width < wrap) {
    renderer->TextWithShadow(screen.x - width / 2.0f, screen.y - height - lift, label_, 0);
    return;
  }
  int lengths[kMaxLines];
  const int lines = WrapLabel(label_, wrap, lengths, kMaxLines);
  const char* p = label_;
  char line[kMaxLabelLength + 1];
  for (int k = 0; k < lines; ++k) {
    const size_t n = static_cast<size_t>(lengths[k]);
    std::memcpy(line, p, n);
    line[n] = '\0';
    p += n;
    // Must skip the same single space as WrapLabel, or p would drift from the counted lengths.
    if (*p == ' ') ++p;
    const float w = Display2D::ScreenTextWidth(line);
    // The last line sits where a one-line label would, and earlier lines stack upwards: three
    // lines start 3, 2 and 1 text heights above the lifted point.
    renderer->TextWithShadow(screen.x - w / 2.0f, screen.y - height * static_cast<float>(lines - k) - lift, line, 0);
  }
}

bool DrawableBSP::LabelDistance(const Render3D* renderer, const ClipVertex& screen, const double at[3], float limit,
                                float* d) {
  if (screen.clipFlag != 0) return false;
  *d = screen.csZ;
  // Straight-line distance is at least the view depth, so a point already past the limit needs no
  // square root. A point 3000 ahead and 4000 aside counts as 5000.
  if (g_bLabelRadialFix && *d < limit) {
    const double* camera = renderer->CameraPosition();
    *d = static_cast<float>(std::sqrt((at[0] - camera[0]) * (at[0] - camera[0]) + (at[1] - camera[1]) * (at[1] - camera[1]) +
                                      (at[2] - camera[2]) * (at[2] - camera[2])));
  }
  return *d < limit;
}

void DrawableBSP::DrawDistanceText(Render3D* renderer, const ClipVertex& screen, float d) {
  if (!g_bLabelShowDistance) return;
  char text[32];
  std::snprintf(text, sizeof text, "%4.1f nm", static_cast<double>(d / kFeetPerNauticalMile));
  const float w = Display2D::ScreenTextWidth(text);
  renderer->TextWithShadow(screen.x - w / 2.0f, screen.y + 0.01f * static_cast<float>(renderer->YRes()), text, 0);
}

void DrawableBSP::DrawRangeLabel(RenderOTW* renderer, const ClipVertex* transformed) {
  ClipVertex screen{};
  const double at[3] = {positionX, positionY, positionZ};
  if (transformed != nullptr) {
    screen = *transformed;
  } else {
    renderer->TransformPoint(at, &screen);
  }
  float d = 0.0f;
  if (!LabelDistance(renderer, screen, at, drawFarLabels ? kFarLabelLimit : NearLabelLimit(), &d)) return;
  // Depth sets the lift, while the ranged distance d sets the colour.
  DrawLabel(renderer, screen, screen.csZ, RangeLabelColour(labelColour_, d));
  DrawDistanceText(renderer, screen, d);
}

/*
 * Builds the chevrons and texts of a side view once, in the constructor, and replays them on each
 * draw. The points are stored in threes, apex first, already turned and placed in normalised
 * screen units. DrawViewTexts is shared with CPViewCue.
 */
#include "sim/cockpit/instruments/CPViewChevron.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "graphics/device/TimeOfDayLight.h"
#include "graphics/render/FontTable.h"
#include "graphics/render/Render2D.h"
#include "sim/cockpit/instruments/CPMath.h"
#include "sim/cockpit/instruments/CockpitHost.h"

// Uses the host and renderer without a test, so callers check both first. It leaves the
// full-screen viewport and its own text colour set, but puts the font back.
void DrawViewTexts(CPObject& object, const std::string& panText, const std::string& tiltText) {
  Render2D* renderer = object.host->HostRenderer();
  renderer->SetViewport(0.75f, 1.0f, 1.0f, 0.87f);
  renderer->SetBackground(0);
  renderer->ClearFrame(1);
  renderer->SetViewport(-1.0f, 1.0f, 1.0f, -1.0f);
  const int font = gFontTable.currentFont;
  renderer->SetColor(0xFF00FF00u);
  Display2D::SetFont(object.host->HostSABoxFont());
  renderer->TextTopLeft(0.78f, 0.97f, panText.c_str(), 0);
  renderer->TextTopLeft(0.78f, 0.92f, tiltText.c_str(), 0);
  Display2D::SetFont(font);
}

CPViewChevron::CPViewChevron(const CPObjectInit& init, const CPViewMark& r)
    : CPObject(init), dirX(r.directionX), dirY(-r.directionY) {
  // At most eight turns' worth of chevrons, whatever the record says.
  count = std::min(std::abs(TruncInt(dirX) / 45), 64);
  char text[64];
  // Widening to 64 bits before taking the absolute value keeps the most negative int from
  // overflowing.
  std::snprintf(text, sizeof text, dirX < 0.0f ? "PAN:  %lld * left" : "PAN:  %lld * right", std::llabs(int64_t{r.pan}));
  panText = text;
  std::snprintf(text, sizeof text, "TILT: %lld * up", std::llabs(int64_t{r.tilt}));
  tiltText = text;
  const float len = std::sqrt(dirX * dirX + dirY * dirY);
  float l = len > 0.0f ? dirX / len : 0.0f, d = len > 0.0f ? dirY / len : 0.0f;
  CPMarkPoint base[3] = {{0.0f, 0.0f}, {0.05f, 0.05f}, {0.05f, -0.05f}};
  float step = 0.05f, originX = 0.8f;
  if (dirX <= 0.0f) {
    // Flipping the unit vector, the arms and the step together mirrors the row. For dirX -90 and
    // dirY 0, l becomes 1 and the two apexes lie at x 0.95 and 0.90, with arms ending 0.05 to the
    // left of each.
    l = -l, d = -d;
    base[1].x = base[2].x = -0.05f;
    step = -0.05f, originX = 0.95000005f;
  }
  for (int k = 0; k < count; ++k) {
    for (const CPMarkPoint& p : base) {
      const float fk = static_cast<float>(k);
      // Rotates the base point by (l, d), moves it k steps along that same direction and adds the
      // origin.
      points.push_back({fk * step * l + l * p.x - d * p.y + originX, fk * step * d + d * p.x + l * p.y - 0.47f});
    }
  }
}

void CPViewChevron::DisplayDraw() {
  Render2D* renderer = host != nullptr ? host->HostRenderer() : nullptr;
  if (renderer == nullptr) return;
  // The corner box is cleared with the texts; the chevrons lie well below it.
  renderer->SetViewport(-1.0f, 1.0f, 1.0f, -1.0f);
  renderer->SetColor(CurrentTimeOfDayLight().nightVision ? NVGColor(kColour) : kColour);
  // Testing k + 2 also copes with an empty list, where size() - 2 would wrap round.
  for (size_t k = 0; k + 2 < points.size(); k += 3) {
    const CPMarkPoint &a = points[k], &b = points[k + 1], &c = points[k + 2];
    renderer->Line(a.x, a.y, b.x, b.y);
    renderer->Line(a.x, a.y, c.x, c.y);
  }
  DrawViewTexts(*this, panText, tiltText);
}

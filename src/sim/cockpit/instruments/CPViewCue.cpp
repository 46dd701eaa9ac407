/*
 * Builds the cue lines for a tilt, turns them by the pan angle and keeps them for drawing. The
 * constructor does all the geometry, so DisplayDraw just replays stored lines. The cue setting is
 * asked at both moments, and lines appear if it held at each. The pan and tilt texts do not depend
 * on that setting.
 */
#include "sim/cockpit/instruments/CPViewCue.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "app/PlayerOptions.h"
#include "graphics/render/FontTable.h"
#include "graphics/render/Render2D.h"
#include "sim/cockpit/instruments/CPMath.h"
#include "sim/cockpit/instruments/CockpitHost.h"

namespace {

struct CueSet {
  std::vector<float> chevrons;  // per pair: inner x, inner y, outer x, outer y (x for the + side)
  std::vector<CPMarkLine> centre;
};

// Matches exact tilts; another value gives an empty set, which leaves at most the texts to draw.
CueSet CuesOfTilt(int tilt) {
  switch (tilt) {
    case -30: return {{0.03f, 0.33f, 0.23f, 0.53f}, {{{0, 1}, {0, 0.36f}}, {{0, 0.3f}, {0, 0}}}};
    case -60:
      return {{0.03f, 0.36f, 0.23f, 0.56f, 0.03f, 0.3f, 0.23f, 0.5f, 0.03f, -0.33f, 0.23f, -0.13f},
              {{{0, 1}, {0, 0.36f}}, {{0, 0.3f}, {0, -0.3f}}, {{0, -0.36f}, {0, -1}}}};
    case -90:
      // These centre lines run out to 2, beyond the 1.41 from the centre to a corner, so they
      // still reach the screen's edge after being turned.
      return {{0.03f, 0.03f, 0.23f, 0.23f, 0.03f, -0.03f, 0.23f, 0.17f}, {{{0, 2}, {0, 0.03f}}, {{0, -0.03f}, {0, -2}}}};
    default: return {};
  }
}

}  // namespace

bool CPViewCue::CueLinesOn() { return gPlayerOptions.CueSetting == 1 || gPlayerOptions.CueSetting == 3; }

CPViewCue::CPViewCue(const CPObjectInit& init, const CPViewMark& r)
    : CPObject(init), dirX(r.directionX), dirY(r.directionY), showText(r.directionX != 0.0f) {
  if (showText) {
    char text[64];
    if (dirX < 0.0f) {
      std::snprintf(text, sizeof text, "PAN:  %lld * left", std::llabs(int64_t{r.pan}));
    } else {
      std::snprintf(text, sizeof text, "PAN:  %lld * right", std::llabs(int64_t{r.pan}));
    }
    panText = text;
    std::snprintf(text, sizeof text, "TILT: %lld * up", std::llabs(int64_t{r.tilt}));
    tiltText = text;
  } else {
    panText = "PAN:  0 *";
  }
  if (!CueLinesOn()) return;
  const CueSet set = CuesOfTilt(TruncInt(dirY));
  // Each group of four numbers yields two lines, the second mirrored in x.
  for (size_t i = 0; i + 3 < set.chevrons.size(); i += 4) {
    const float ix = set.chevrons[i], iy = set.chevrons[i + 1], ox = set.chevrons[i + 2], oy = set.chevrons[i + 3];
    chevronLines.push_back({{ix, iy}, {ox, oy}});
    chevronLines.push_back({{-ix, iy}, {-ox, oy}});
  }
  centreLines = set.centre;
  if (dirX == 0.0f) return;
  const float a = dirX * 0.01745329f, c = std::cos(a), s = std::sin(a);
  // The new point is complete before it is assigned, so both sums use the old x and y. At 90
  // degrees c is 0 and s is 1, and (0, 1) moves to (1, 0): positive angles turn clockwise.
  const auto turn = [c, s](CPMarkPoint& p) { p = {p.x * c + p.y * s, p.y * c - p.x * s}; };
  for (std::vector<CPMarkLine>* lines : {&chevronLines, &centreLines}) {
    for (CPMarkLine& line : *lines) turn(line.a), turn(line.b);
  }
}

void CPViewCue::DisplayDraw() {
  Render2D* renderer = host != nullptr ? host->HostRenderer() : nullptr;
  if (renderer == nullptr) return;
  const int font = gFontTable.currentFont;
  renderer->SetColor(host->HostCueColour());
  if (CueLinesOn()) {
    renderer->SetViewport(-1.0f, 1.0f, 1.0f, -1.0f);
    for (const std::vector<CPMarkLine>* lines : {&chevronLines, &centreLines}) {
      for (const CPMarkLine& l : *lines) renderer->Line(l.a.x, l.a.y, l.b.x, l.b.y);
    }
  }
  // Comes after the lines because it changes the colour and clears its corner, which would
  // otherwise have cue lines running over the text.
  if (showText) DrawViewTexts(*this, panText, tiltText);
  Display2D::SetFont(font);
}

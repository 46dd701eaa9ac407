// PlayerRwrClass: the threat scope. Rings at 0.95, 0.55 and 0.25 with their cross and ticks; each
// shown contact at its bearing from the nose, lethal ones near the centre and locked ones (their
// lethality has 1 added) in the inner ring, with its symbol and launch, selection and newest marks.
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "app/ConfigVars.h"
#include "campaign/teams/Team.h"
#include "graphics/render/Display2D.h"
#include "sim/core/base/SimLoopState.h"
#include "sim/core/objects/SimMover.h"
#include "sim/sensors/PlayerRwr.h"
#include "sim/sensors/RadarData.h"
#include "sim/sensors/RwrSymbol.h"
#include "vortlib/classtable/ClassData.h"

namespace {

// The outer ring's radius is also the scale for the contacts' distance from the centre and the
// outer end of the ticks.
constexpr float kOuterRing = 0.95f, kMiddleRing = 0.55f, kInnerRing = 0.25f, kCrossGap = 0.2f;
constexpr float kMarkRadius = 0.15f;
constexpr float kUprightRoll = 1.5707961f, kInvertedRoll = 2.094395f;
constexpr int kScopeDebugBit = 0x8;
constexpr int kFriendSymbol = 70;
constexpr int kIdentifyRole = 4;
constexpr int kSearchSymbol = 17;

// A tick in the first quadrant, from its outer end (x0, y0) to its inner end (x1, y1); DrawScope
// mirrors it into the other three by changing signs.
struct Tick {
  float x0, y0, x1, y1;
};

// Five ticks a quadrant at 15-degree steps, the middle one longer; made once.
const std::array<Tick, 5>& QuadrantTicks() {
  static const std::array<Tick, 5> ticks = [] {
    std::array<Tick, 5> t{};
    for (int k = 1; k <= 5; ++k) {
      const float a = static_cast<float>(k) * 0.26179937f;
      const float inner = k == 3 ? 0.7f : 0.8f;
      t[static_cast<size_t>(k - 1)] = {std::cos(a) * kOuterRing, std::sin(a) * kOuterRing, std::cos(a) * inner,
                                       std::sin(a) * inner};
    }
    return t;
  }();
  return ticks;
}

// The symbol the emitter shows in its radar mode (-1 draws nothing).
int ContactSymbol(const RadarDataRecord* classData, const RadarDataType* r, int mode, bool showSearch) {
  // The class's own symbol is the fallback when there is no radar data, when the mode is outside 2
  // to 6, or when the mode's symbol is 0.
  const int own = classData != nullptr ? classData->RWRsymbol : 0;
  int symbol = 0;
  if (r != nullptr) {
    switch (mode) {
      case 2: symbol = r->Rwrsymbolsearch1; break;
      case 3: symbol = r->Rwrsymbolsearch2; break;
      case 4: symbol = r->Rwrsymbolsearch3; break;
      case 5: symbol = r->Rwrsymbolacuire; break;
      case 6: symbol = r->Rwrsymbolguide; break;
      default: break;
    }
  }
  if (symbol == 0) return own;
  // The search switch hides this symbol only in the search modes 2 to 4. A fallback symbol has
  // returned above, so the switch does not hide it even if it has the same number.
  if (mode >= 2 && mode <= 4 && symbol == kSearchSymbol && !showSearch) return -1;
  return symbol;
}

}  // namespace

void PlayerRwrClass::DrawScope(Display2D& d) const {
  d.Circle(0.0f, 0.0f, kOuterRing);
  d.Circle(0.0f, 0.0f, kMiddleRing);
  d.Circle(0.0f, 0.0f, kInnerRing);
  d.Line(0.0f, kOuterRing, 0.0f, kCrossGap);
  d.Line(0.0f, -kOuterRing, 0.0f, -kCrossGap);
  d.Line(kOuterRing, 0.0f, kCrossGap, 0.0f);
  d.Line(-kOuterRing, 0.0f, -kCrossGap, 0.0f);
  for (const Tick& t : QuadrantTicks()) {
    d.Line(t.x0, t.y0, t.x1, t.y1);
    d.Line(t.x0, -t.y0, t.x1, -t.y1);
    d.Line(-t.x0, -t.y0, -t.x1, -t.y1);
    d.Line(-t.x0, t.y0, -t.x1, t.y1);
  }
}

// Flips the scope's left and right for inverted flight. The two limits, 90 and 120 degrees of
// roll, leave a band in which the last orientation stays: at 100 degrees nothing changes, so a
// roll held near one limit cannot make the picture jump from side to side.
void PlayerRwrClass::UpdateOrientation() {
  if (platform == nullptr) return;
  const float roll = std::fabs(platform->Roll());
  if (orientation == -1 && roll < kUprightRoll) orientation = 1;
  if (orientation == 1 && roll > kInvertedRoll) orientation = -1;
}

void PlayerRwrClass::Display(Display2D* renderer) {
  display = renderer;
  if (!g_bRWR || renderer == nullptr || platform == nullptr) return;
  Display2D& d = *renderer;
  const uint32_t colour = d.GetColor();
  d.SetColor(kGreen);
  // The debug bit only switches the scope lines on; clearing it later leaves drawScope set.
  if ((g_nCockpitDebug & kScopeDebugBit) != 0) drawScope = 1;
  if (drawScope != 0) DrawScope(d);
  // Read once a frame, so that the launch marks of all contacts blink together.
  flashBit = gRealTimeMs.load() & kFlashBit;
  UpdateOrientation();
  // Only contacts that pass the filter below count towards the limit, so a hidden one does not use
  // up a place. As the list runs from the most lethal down, the priority mode shows the top of
  // what is visible.
  const int limit = priorityMode != 0 ? kPriorityContacts : count;
  int counted = 0;
  for (int i = 0; i < count && counted < limit; ++i) {
    const Contact& c = contacts[i];
    // An emitter in mode 0 is left out unless it holds a lock.
    if (IsFiltered(c.object) != 0 || (EmitterMode(c.object) == 0 && (c.flags & kLocked) == 0)) continue;
    ++counted;
    DrawContact(d, c);
  }
  // DrawContact leaves the origin at the last contact, so the transform is reset, and the caller's
  // colour restored.
  d.ResetTransform();
  d.SetColor(colour);
}

// The platform must not be null here; Display has checked it. Distance from the centre falls with
// lethality, and the 1 added by a lock is taken out again: 0.6 without a lock and 1.6 with one
// both stand at 0.4 * 0.95 = 0.38.
void PlayerRwrClass::DrawContact(Display2D& d, const Contact& c) const {
  if (c.object == nullptr || (c.flags & kOutOfView) != 0) return;
  // The contact's bearing does not turn with the aircraft, so the heading is subtracted to measure
  // it from the nose.
  const float a = c.bearing - platform->Yaw();
  // A lethality above 1 without a lock, or above 2 with one, would cross the centre: held at it.
  const float f = std::clamp(((c.lethality > 1.0f ? 2.0f : 1.0f) - c.lethality) * kOuterRing, 0.0f, kOuterRing);
  d.ResetTransform();
  // The orientation changes the sign of the sideways part only; what lies ahead stays at the top
  // when the scope flips.
  d.AdjustOriginInViewport(static_cast<float>(orientation) * std::sin(a) * f, std::cos(a) * f);
  const RadarDataRecord* classData = EmitterRadar(c.object);
  const auto* emitter = static_cast<const VortanEntity*>(c.object);
  const int symbolClass = classData != nullptr ? classData->RWRsymbol : 0;
  // The friend symbol is an extra one: the ordinary symbol is still drawn at the same origin after
  // it.
  if (g_bIFFRWR && (symbolClass == 2 || symbolClass == 3) &&
      GetRoE(emitter->GetTeam(), platform->GetTeam(), kIdentifyRole) == 0) {
    DrawRwrSymbol(&d, kFriendSymbol, 0);
  }
  const RadarDataType* r = classData != nullptr ? RadarDataSet(classData->RDRDataInd) : nullptr;
  const int symbol = ContactSymbol(classData, r, EmitterMode(c.object), showSearch != 0);
  // A hidden symbol does not end the drawing: the launch, selection and newest marks below still
  // appear.
  if (symbol != -1) DrawRwrSymbol(&d, symbol, 0);
  // The launch circle is steady while a missile is guiding and otherwise shows only in the half of
  // the blink when the flash bit is clear.
  if ((c.flags & kLaunch) != 0 && ((c.flags & kMissileGuiding) != 0 || flashBit == 0)) d.Circle(0.0f, 0.0f, kMarkRadius);
  if ((c.flags & kSelected) != 0) {
    d.Line(0.0f, kMarkRadius, kMarkRadius, 0.0f);
    d.Line(0.0f, kMarkRadius, -kMarkRadius, 0.0f);
    d.Line(0.0f, -kMarkRadius, kMarkRadius, 0.0f);
    d.Line(0.0f, -kMarkRadius, -kMarkRadius, 0.0f);
  }
  if ((c.flags & kNewest) != 0) d.Arc(0.0f, 0.0f, kMarkRadius, std::numbers::pi_v<float>, 0.0f);
}

// FireControlComputer: the horizontal situation display's range and its frame. The page is a
// heading-up plan view about the ownship; DisplayHSD draws its layers in order (the layers are in
// FireControlHsdLayers.cpp, the labels, cursor and range text in FireControlHsdButtons.cpp).
#include <algorithm>
#include <cmath>

#include "app/ConfigVars.h"
#include "app/PlayerOptions.h"
#include "graphics/render/Display2D.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/avionics/FireControlHsdView.h"
#include "sim/avionics/navigation/Ins.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/objects/SimVehicle.h"
#include "sim/sensors/Radar.h"
#include "sim/sensors/Sensor.h"

namespace {

// Settles the display scale and draws the page. UpdateHsdRange writes hsdScale from the radar or
// the range table; DisplayHSD does not call it, but reads its result through MakeHsdView, which
// gathers position, heading and scale into one view handed to the layers. Drawing moves between
// three frames: the bare page, the ownship frame, and that frame turned by the heading for the map
// layers.
constexpr float kCentredShrink = 1.5f;

RadarClass* PlayerRadar() {
  return dynamic_cast<RadarClass*>(FindSensor(SimDriver.PlayerEntity(), SimSensor::kRadar));
}

}  // namespace

void FireControlComputer::UpdateHsdRange() {
  // Despite its name, the bit set means the centred page; MakeHsdView derives view.depressed from
  // the bit being clear.
  const bool centred = (hsdFlags & kHsdDepressed) != 0;
  if ((hsdFlags & kHsdCoupled) != 0) {
    // A radar range of 40 gives a scale of 40 when centred and 60 when depressed.
    if (const RadarClass* radar = PlayerRadar()) {
      // A radar with no range yet (or powered down) leaves the scale where it was.
      if (const float range = radar->GetRange(); range > 0.0f) hsdScale = centred ? range : range * kCentredShrink;
    } else {
      // Without a radar the display uncouples itself; the scale stays for this call, and the next
      // one reads the table.
      hsdFlags &= ~kHsdCoupled;
    }
  } else {
    // Without realistic avionics the last table entry is out of reach.
    const int top = IsRealisticAvionics() ? kHsdRanges - 1 : kHsdRanges - 2;
    // Clamping absorbs a step past either end: index 0 with request -1 stays 0.
    hsdRangeIndex = std::clamp(hsdRangeIndex + hsdRangeRequest, 0, top);
    hsdScale = kHsdRangeTable[hsdRangeIndex];
    if (centred) hsdScale /= kCentredShrink;
  }
  // Cleared in the coupled case too, so a step asked for while coupled is not carried out later.
  hsdRangeRequest = 0;
}

FireControlComputer::HsdView FireControlComputer::MakeHsdView() const {
  HsdView view;
  view.realistic = IsRealisticAvionics();
  if (owner_ != nullptr) {
    view.ownX = static_cast<float>(owner_->XPos());
    view.ownY = static_cast<float>(owner_->YPos());
    view.ownZ = static_cast<float>(owner_->ZPos());
    view.heading = owner_->Yaw();
    view.cosHeading = std::cos(view.heading);
    view.sinHeading = std::sin(view.heading);
  }
  if (owner_ != nullptr && owner_->IsAirplane() && g_bINS) {
    const auto* aircraft = static_cast<const AircraftClass*>(owner_);
    // The alignment state is recorded in either avionics mode, but the position error is applied
    // in realistic mode alone. Without an airplane or g_bINS these fields keep their defaults.
    view.insUnaligned = (aircraft->insFlags & ins::kAligned) == 0;
    if (view.realistic) {
      view.insShift = true;
      view.insErrorX = aircraft->insPositionError[0];
      view.insErrorY = aircraft->insPositionError[1];
    }
  }
  // Falls back to the first table entry, because the scale is a divisor below and in DrawHsdFrame.
  view.scale = hsdScale > 0.0f ? hsdScale : kHsdRangeTable[0];
  view.zoom = view.realistic && hsdExpand != 0 ? static_cast<float>(hsdExpand) : 1.0f;
  view.depressed = (hsdFlags & kHsdDepressed) == 0;
  // A point one scale length away lands 1.0 from the origin, or 2.0 at zoom 2.
  view.feetToDisplay = hsd::kNmPerFoot / view.scale * view.zoom;
  return view;
}

void FireControlComputer::DrawHsdFrame(const HsdView& view) {
  if ((hsdFlags & kHsdFreeze) != 0) {
    const float k = hsd::kNmPerFoot / view.scale;
    // North (x) runs up the page and east (y) across it, hence the swapped order in the call
    // below.
    float dy = (hsdFreezeX - view.ownX) * k;
    if (view.depressed) dy -= hsd::kDepressedOffset;
    display->AdjustOriginInViewport((hsdFreezeY - view.ownY) * k, dy);
    // DisplayHSD later turns by -heading, so the map ends up at -hsdFreezeHeading. Heading 90 with
    // 30 frozen gives +60, then -90, a net -30, whatever the aircraft does next.
    display->AdjustRotationAboutOrigin(view.heading - hsdFreezeHeading);
  } else if (view.depressed) {
    display->AdjustOriginInViewport(0.0f, -hsd::kDepressedOffset);
  }
}

void FireControlComputer::DisplayHSD(Display2D* renderer) {
  display = renderer;
  if (renderer == nullptr) return;
  HsdView view = MakeHsdView();
  // Saved before any shift or turn, so that the readout, labels and cursor can return to plain
  // page coordinates.
  renderer->SaveTransform(&view.page);
  if (isSOI) {
    renderer->SetColor(GetColor(hsd::kGreen));
    DrawSoiFrame();
  }
  displayShown = true;
  const uint32_t remembered = renderer->GetColor();

  DrawHsdFrame(view);
  // Saved after the origin shift but before the turn by heading, for the layers drawn relative to
  // the aircraft's nose.
  renderer->SaveTransform(&view.ownFrame);
  renderer->SetColor(GetColor(hsd::kCyan));
  renderer->Line(0.0f, 0.0f, 0.0f, -0.15f);
  renderer->Line(0.05f, -0.05f, -0.05f, -0.05f);
  renderer->Line(0.02f, -0.12f, -0.02f, -0.12f);
  renderer->AdjustRotationAboutOrigin(-view.heading);

  DrawHsdRings(view);
  renderer->SetColor(GetColor(hsd::kWhite));
  // These layer bits work in reverse: a set bit hides the layer.
  if ((hsdFlags & kHsdNav1) == 0) DrawHsdRoute(view);
  if (view.realistic && (hsdFlags & kHsdPre) == 0) DrawHsdThreats(view);
  if (gPlayerOptions.AvionicsLevel != 0) {
    renderer->SetColor(GetColor(hsd::kWhite));
    if ((hsdFlags & kHsdLine2) == 0) DrawHsdBullseyeAndFront(view);
    if ((hsdFlags & kHsdFcr) == 0) DrawHsdRadar(view);
    if (view.realistic) {
      // The locked target and the wingmen are drawn without the heading rotation, unlike the
      // layers above.
      renderer->RestoreTransform(&view.ownFrame);
      renderer->SetColor(GetColor(hsd::kYellow));
      DrawHsdLockedTarget(view);
      if ((hsdFlags & kHsdAdlnk) == 0) DrawHsdWingmen(view);
    }
    renderer->RestoreTransform(&view.page);
    renderer->SetColor(GetColor(hsd::kCyan));
    DrawHsdCursorReadout();
  } else {
    renderer->ResetTransform();
  }
  renderer->RestoreTransform(&view.page);
  DrawHsdLabels();
  renderer->SetColor(remembered);
  // HsdCursor also applies slews and selections, so these wait while the page is not the sensor of
  // interest.
  if (view.realistic && isSOI) HsdCursor(view);
  // An expanded page shows no range number or step triangles.
  if (view.realistic && hsdExpand != 0) return;
  DrawHsdRangeText();
}

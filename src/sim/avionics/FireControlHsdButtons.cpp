// FireControlComputer: the situation display's buttons and texts: the control page's table, the
// zoom and range steps, the labels, the HSD cursor (range requests, steerpoint and ring
// selection) and the range text with its step triangles.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/PlayerOptions.h"
#include "campaign/map/WayPoint.h"
#include "graphics/render/Display2D.h"
#include "sim/avionics/EmitterEntry.h"
#include "sim/avionics/FireControlHsdView.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/objects/SimVehicle.h"
#include "sim/sensors/Bullseye.h"
#include "sim/sensors/MfdPageServices.h"
#include "sim/sensors/Radar.h"
#include "sim/sensors/Sensor.h"

namespace {

// Handles the page's buttons, texts and cursor. The control table ties each button to its label
// and its hsdFlags bit, so HsdControlMask and DrawHsdLabels work from the same rows. Range steps
// are not applied here: StepHsdRange and HsdCursor leave them in hsdRangeRequest for
// UpdateHsdRange to take up. HsdCursor compares the cursor with steerpoints and emitters projected
// into the page's own coordinates, and clears hsdCursorCommand as soon as one of them accepts it.
struct ControlRow {
  const char* label;  // null: the button is left blank
  uint32_t bit;       // 0: the button toggles nothing
};

// The control page, by OSB.
constexpr ControlRow kControlPage[20] = {
    {"FCR", 0x40},    {"PRE", 0x80},   {"AIFF", 0x100},   {nullptr, 0},     {"CNTL", 0x10},
    {"LINE1", 0x200}, {"LINE2", 0x400}, {"LINE3", 0x800},  {"LINE4", 0},     {"RINGS", 0x2000},
    {"S-J", 0},       {"SMS", 0},      {nullptr, 0},      {"HSD", 0},       {"SWAP", 0},
    {"ADLNK", 0x20000}, {"GDLNK", 0x40000}, {"NAV3", 0x10000}, {"NAV2", 0x8000}, {"NAV1", 0x4000},
};

// Half-widths of square catch areas, tested on each axis separately.
constexpr float kCursorNear = 0.05f, kThreatNear = 0.02f;
constexpr float kCursorEdge = 0.9f;

RadarClass* PlayerRadar() {
  return dynamic_cast<RadarClass*>(FindSensor(SimDriver.PlayerEntity(), SimSensor::kRadar));
}

}  // namespace

uint32_t FireControlComputer::HsdControlMask(int button) const {
  // A button outside the table, or a row that toggles nothing, yields 0. Button 7 yields 0x800.
  return button >= 0 && button < 20 ? kControlPage[button].bit : 0;
}

// Cycles 0, 2, 4 and back to 0. The value doubles as the zoom factor in MakeHsdView, where 0
// stands for no magnification.
void FireControlComputer::ToggleHSDExpand() { hsdExpand = hsdExpand == 0 ? 2 : hsdExpand == 2 ? 4 : 0; }

// Overwrites rather than adds, so two steps before the next range update count as one.
void FireControlComputer::StepHsdRange(int step) { hsdRangeRequest = step; }

void FireControlComputer::DrawHsdLabels() {
  if (!IsRealisticAvionics()) {
    LabelButton(2, "NORM");
    LabelButton(4, "CNTL");
    LabelButton(11, "SMS");
    LabelButton(13, "HSD", nullptr, true);
    LabelButton(14, "SWAP");
    return;
  }
  display->SetColor(GetColor(hsd::kGreen));
  MfdBottomRowLabels(*this);
  if ((hsdFlags & kHsdControlPage) != 0) {
    for (int osb = 0; osb < 20; ++osb) {
      const ControlRow& row = kControlPage[osb];
      if (row.bit == 0 || row.label == nullptr) continue;
      // The flag passed is inverted because a set bit hides its layer: the label is marked while
      // the layer shows. CNTL is marked regardless, since this page is open.
      LabelButton(osb, row.label, nullptr, (hsdFlags & row.bit) == 0 || row.bit == kHsdControlPage);
    }
    return;
  }
  LabelButton(0, (hsdFlags & kHsdDepressed) != 0 ? "CEN" : "DEP");
  LabelButton(1, (hsdFlags & kHsdCoupled) != 0 ? "CPL" : "DCPL");
  LabelButton(2, hsdExpand == 2 ? "EXP1" : hsdExpand == 4 ? "EXP2" : "NORM");
  LabelButton(4, "CNTL");
  LabelButton(6, "FRZ", nullptr, (hsdFlags & kHsdFreeze) != 0);
}

void FireControlComputer::DrawHsdCursorReadout() {
  RadarClass* radar = PlayerRadar();
  if (radar == nullptr) return;
  float forward = 0.0f, right = 0.0f;
  radar->GetCursorPosition(&forward, &right);
  // The choice affects the symbol alone; the bullseye text below follows in all three cases. With
  // no radar there is no cursor position, and nothing is drawn.
  if (!IsRealisticAvionics()) {
    DrawBullseyeCursorSymbol(display, forward, right);
  } else if (radar->GetAGMode() == 0 && gBullseyeInfoOnMfd) {
    DrawBullseyeSymbol(display, forward, right);
  } else {
    MfdDrawSteeringCue(display, owner_);
  }
  DrawCursorBullseyeText(display, forward, right);
}

void FireControlComputer::HsdCursor(const HsdView& view) {
  display->SetColor(GetColor(hsd::kWhite));
  // The cross is drawn at the position before this frame's slew, so movement appears on the next
  // draw, while the tests below use the new position.
  const float cx = cursorX, cy = cursorY;
  display->Line(cx + 0.02f, cy, cx + 0.05f, cy);
  display->Line(cx - 0.02f, cy, cx - 0.05f, cy);
  display->Line(cx, cy + 0.02f, cx, cy + 0.05f);
  display->Line(cx, cy - 0.02f, cx, cy - 0.05f);
  cursorX = std::clamp(cursorX + hsdCursorSlewX, -1.0f, 1.0f);
  cursorY = std::clamp(cursorY + hsdCursorSlewY, -1.0f, 1.0f);
  // Cleared after use so that one slew input moves the cursor once.
  hsdCursorSlewX = hsdCursorSlewY = 0.0f;
  if (hsdExpand == 0) {
    // The table value is compared with the end entries, which relies on the ranges ascending. At
    // either end no request is made and the cursor may rest at the edge.
    const float entry = kHsdRangeTable[std::clamp(hsdRangeIndex, 0, kHsdRanges - 1)];
    int request = 0;
    if (cursorY > kCursorEdge && entry < kHsdRangeTable[kHsdRanges - 1]) request = 1;
    if (cursorY < -kCursorEdge && entry > kHsdRangeTable[0]) request = -1;
    if (request != 0) {
      hsdRangeRequest = request;
      // Recentring makes one push to the edge worth one step; left at 0.95, the cursor would ask
      // again on every draw.
      cursorY = 0.0f;
      // The coupled branch of UpdateHsdRange discards requests, so the page must uncouple for the
      // step to take effect.
      hsdFlags &= ~kHsdCoupled;
    }
  }
  // The same offset that DrawHsdFrame gives the origin, needed because the cursor lives in page
  // coordinates while the projected points are relative to the aircraft.
  const float yShift = view.depressed ? -hsd::kDepressedOffset : 0.0f;
  if ((hsdFlags & kHsdNav1) == 0 && owner_ != nullptr && owner_->firstWaypoint != nullptr) {
    // The walk begins at the second waypoint, so the first cannot be selected.
    for (WayPointClass* w = owner_->firstWaypoint->GetNextWP(); w != nullptr; w = w->GetNextWP()) {
      float px = 0.0f, py = 0.0f, pz = 0.0f, east = 0.0f, north = 0.0f;
      w->GetLocation(&px, &py, &pz);
      HsdPoint(view, px, py, &east, &north);
      hsd::HeadingUp(view.cosHeading, view.sinHeading, east, north, &hsdCursorWork[0], &hsdCursorWork[1]);
      hsdCursorWork[1] += yShift;
      if (std::abs(hsdCursorWork[0] - cursorX) <= kCursorNear && std::abs(hsdCursorWork[1] - cursorY) <= kCursorNear &&
          hsdCursorCommand == 1) {
        StepToSteerpoint(w);
        // Consumed at the first match, so neither a later waypoint nor an emitter under the cursor
        // reacts to the same command.
        hsdCursorCommand = 0;
      }
    }
  }
  if ((hsdFlags & kHsdPre) == 0) {
    // Steerpoints get the first chance at command 1; -1 passes them by and reaches the emitters.
    // The loop stops once an emitter has taken the command.
    for (EmitterEntry* e = emitterList; e != nullptr && hsdCursorCommand != 0; e = e->next) {
      const VuEntity* object = e->EntityExists() ? e->entity.Get() : nullptr;
      if (object == nullptr) continue;
      float east = 0.0f, north = 0.0f, x = 0.0f, y = 0.0f;
      HsdPoint(view, static_cast<float>(object->XPos()), static_cast<float>(object->YPos()), &east, &north);
      hsd::HeadingUp(view.cosHeading, view.sinHeading, east, north, &x, &y);
      y += yShift;
      // An emitter 0.015 off on both axes is picked; one 0.03 off on either is not.
      if (std::abs(x - cursorX) > kThreatNear || std::abs(y - cursorY) > kThreatNear) continue;
      // -1 hides the emitter's ring and 1 shows it.
      if (hsdCursorCommand == -1) e->flags &= ~EmitterEntry::kShowRing;
      if (hsdCursorCommand == 1) e->flags |= EmitterEntry::kShowRing;
      hsdCursorCommand = 0;
    }
  }
}

void FireControlComputer::DrawHsdRangeText() {
  float x18 = 0.0f, y18 = 0.0f, x19 = 0.0f, y19 = 0.0f;
  GetOsbPosition(18, &x18, &y18);
  GetOsbPosition(19, &x19, &y19);
  char text[16];
  std::snprintf(text, sizeof text, "%.0f", static_cast<double>(hsdScale));
  // The number sits midway between buttons 18 and 19, rounded to a whole value: 26.7 reads 27.
  display->TextMiddleCentre(x18, (y18 + y19) / 2.0f, text);
  // No step triangles while coupled, since the radar then sets the range, nor while frozen or on
  // the control page.
  if ((hsdFlags & (kHsdCoupled | kHsdFreeze | kHsdControlPage)) != 0) return;
  // The upward triangle by button 19 disappears at the last table entry, and the downward one by
  // button 18 at the first.
  if (hsdRangeIndex < kHsdRanges - 1) {
    const float tx = x19 + 0.0433f, ty = y19 + 0.01875f;
    display->Triangle(tx, ty + 0.0375f, tx + 0.0433f, ty - 0.0375f, tx - 0.0433f, ty - 0.0375f);
  }
  if (hsdRangeIndex > 0) {
    const float tx = x18 + 0.0433f, ty = y18 - 0.01875f;
    display->Triangle(tx, ty - 0.0375f, tx + 0.0433f, ty + 0.0375f, tx - 0.0433f, ty + 0.0375f);
  }
}

// The fire-control radar's air-to-air pages: RWS and LRS, TWS with its expanded view, VS, the
// dogfight modes, single-target track and its unlabelled form, with the target symbols drawn from
// each target's return history and the lock's cues (data line, identification, launch zone,
// intercept cue).
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/ConfigVars.h"
#include "app/PlayerOptions.h"
#include "campaign/core/CampaignTime.h"
#include "campaign/entities/CampBase.h"
#include "graphics/render/Display2D.h"
#include "sim/core/base/SimFireControl.h"
#include "sim/core/base/SimTarget.h"
#include "sim/core/objects/RelGeom.h"
#include "sim/core/objects/SimBase.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/objects/SimMover.h"
#include "sim/core/objects/SimVehicle.h"
#include "sim/sensors/FireControlRadar.h"
#include "sim/sensors/RadarPlanView.h"
#include "sim/sensors/RadarPageDrawing.h"
#include "vortlib/classtable/ClassData.h"
#include "vortlib/classtable/ClassTable.h"
#include "vu/base/VuTime.h"

namespace {

using radarpage::FilledRect;
using radarpage::Wrap;

// Angles in this code are in radians unless a name or format says otherwise, and drawing
// coordinates run from -1 to 1 across the current viewport.
constexpr float kPi = 3.1415927f;
// 60 degrees in radians: the bearing that lands on the edge of the page when DrawInterceptCue
// divides by it.
constexpr float kSixty = 1.0471975f;
// 22.5 degrees in radians. TurnForTrack divides by this but multiplies back by a literal 22.5, so
// the two must change together.
constexpr float kHeadingStep = 0.39269903f;
constexpr float kKnots = 0.592474f;
// Radians to tens of degrees, 57.29578 / 10, for the aspect readout.
constexpr float kTensOfDegrees = 5.729578f;
// Half the side of the TWS expansion box, in the same unit as tdisplayRange, which it is divided
// by.
constexpr float kExpandedHalf = 12152.421875f;
constexpr uint32_t kShotWarningMs = 5000;
// With kSymbolB, the base corners of an equilateral triangle whose apex is 0.1 above the origin:
// (0.0866, -0.05) and its mirror image.
const float kSymbolA = 0.1f * std::cos(30.0f * kPi / 180.0f);
const float kSymbolB = 0.1f * std::sin(30.0f * kPi / 180.0f);

// Bit n of the real-time clock flips every 2^n ticks, so bit 9 blinks four times slower than bit
// 7, and all symbols using the same bit blink in step.
bool BlinkBit(int bit) { return (vuxRealTime.load() & (1u << bit)) != 0; }

// Cues come from the player's vehicle, not from this radar's platform. The cast gives null for no
// player entity or for one that isn't a vehicle, so callers must test the result.
SimFireControl* PlayerComputer() {
  auto* player = dynamic_cast<SimVehicleClass*>(SimDriver.PlayerEntity());
  return player != nullptr ? player->GetFCC() : nullptr;
}

// Without a computer this returns a default cue set, so LockSymbol and DrawShotTimer need no null
// test of their own.
SimFireControl::RadarPageCues Cues() {
  const SimFireControl* fcc = PlayerComputer();
  return fcc != nullptr ? fcc->GetRadarPageCues() : SimFireControl::RadarPageCues{};
}

bool LaunchZoneShown() {
  const SimFireControl* fcc = PlayerComputer();
  return fcc != nullptr && fcc->GetSubMode() == SimFireControl::kMRM && fcc->GetRadarPageCues().launchZone;
}

// Speed scaled for the symbol's stem: 800 gives 0.5, which DrawSymbol turns into a tip at 0.2 *
// 0.5 + 0.1 = 0.2 before scaling.
float SpeedOf(const VuEntity* object) {
  return object != nullptr ? static_cast<const VortanEntity*>(object)->GetSpeed() / 1600.0f : 0.0f;
}

bool Jams(const VuEntity* object) { return object != nullptr && static_cast<const VortanEntity*>(object)->IsECMOn(); }

bool IsSimObject(const VuEntity* object) {
  return object != nullptr && static_cast<const VortanEntity*>(object)->IsSimEntity();
}

// The altitude in thousands of feet, "%02d" of (altitude + 500) / 1000 truncated.
void AltitudeText(Display2D* d, const VuEntity* object, float top) {
  char text[16];
  // Z grows downwards, hence the minus sign. A ZPos of -24600 gives 25.1 and prints 25; -24400
  // gives 24.9 and prints 24. The object must not be null.
  std::snprintf(text, sizeof text, "%02d", static_cast<int>((-static_cast<float>(object->ZPos()) + 500.0f) * 0.001f));
  d->TextTopCentre(0.0f, top, text);
}

}  // namespace

// Draws around the current origin, so the caller moves and turns the display first. It leaves its
// own colour set, which callers restore, and a type without a case, such as 0, draws nothing.
void FireControlRadarClass::DrawSymbol(int type, float speed, int age) {
  const float s = g_fRadarScale, a = kSymbolA * s, b = kSymbolB * s;
  const bool realistic = IsRealisticAvionics();
  // Types 4 and 8 share the shapes of 3 and 7 but use colour 2 and vanish for half of each blink
  // period.
  if ((type == 4 || type == 8) && BlinkBit(9)) return;
  // The stem points along the local y axis, so the rotation set by TurnForTrack gives its
  // direction and the speed gives its length.
  const auto track = [&]() {
    const float tip = (0.2f * speed + 0.1f) * s;
    if (!realistic) {
      display->Triangle(0.0f, 0.1f * s, a, -b, -a, -b);
      display->Line(0.0f, 0.1f * s, 0.0f, tip);
    } else if (!g_bEPAFRadarCues) {
      display->Line(0.0f, 0.1f * s, a, -b);
      display->Line(a, -b, -a, -b);
      display->Line(-a, -b, 0.0f, 0.1f * s);
      display->Line(0.0f, 0.1f * s, 0.0f, tip);
    } else {
      // The square's stem starts at its top edge, so its base length is 0.04 here and not the 0.1
      // of the triangle's apex.
      const float h = 0.04f * s;
      display->Line(-h, -h, h, -h);
      display->Line(h, -h, h, h);
      display->Line(h, h, -h, h);
      display->Line(-h, h, -h, -h);
      display->Line(0.0f, h, 0.0f, (0.2f * speed + 0.04f) * s);
    }
  };
  const float q = 0.04f * s;
  switch (type) {
    case 1:
      display->SetColor(GetDimmedColor(3, age));
      if (realistic) {
        FilledRect(display, -q, -q, q, q);
      } else {
        display->Line(-q, 0.0f, q, 0.0f);
      }
      break;
    case 2:
      display->SetColor(GetDimmedColor(3, age));
      FilledRect(display, -q, -q, q, q);
      break;
    case 3:
    case 4:
      display->SetColor(GetDimmedColor(type == 3 ? 3 : 2, age));
      track();
      break;
    case 7:
    case 8:
      display->SetColor(GetDimmedColor(type == 7 ? 3 : 2, age));
      display->Circle(0.0f, 0.0f, 0.1f);
      track();
      break;
    case 14:
      display->SetColor(GetDimmedColor(3, age));
      if (g_bRadarJamChevrons) {
        display->Line(-0.06f * s, -0.04f * s, 0.0f, 0.0f);
        display->Line(0.0f, 0.0f, 0.06f * s, -0.04f * s);
        display->Line(-0.06f * s, 0.02f * s, 0.0f, 0.06f * s);
        display->Line(0.0f, 0.06f * s, 0.06f * s, 0.02f * s);
      } else {
        display->Line(-0.12f * s, 0.16f * s, 0.12f * s, -0.16f * s);
        display->Line(0.12f * s, 0.16f * s, -0.12f * s, -0.16f * s);
      }
      break;
    case 15:
      display->SetColor(GetColor(2));
      display->Line(-0.08f * s, 0.1f * s, 0.08f * s, -0.1f * s);
      display->Line(0.08f * s, 0.1f * s, -0.08f * s, -0.1f * s);
      break;
    case 16:
    case 17:
      display->SetColor(GetColor(2));
      display->Circle(0.0f, 0.0f, 0.1f);
      // The bar under the triangle separates the two lock symbols: steady for 16, blinking for 17,
      // and absent without realistic avionics.
      if (realistic && (type == 16 || BlinkBit(7))) FilledRect(display, -a / 2.0f, -b - 0.035f, a / 2.0f, -b);
      track();
      break;
    // Sets no colour of its own, so the mark takes whatever colour is current.
    case 21: FilledRect(display, -0.02f * s, -0.02f * s, 0.02f * s, 0.02f * s); break;
    default: break;
  }
}

// Turns the display and does not undo it. Callers save the transform before and restore it
// afterwards, otherwise the text and cues drawn next would be turned as well.
void FireControlRadarClass::TurnForTrack(SimTargetEntry* entry) {
  const VuEntity* object = entry->BaseData();
  if (object == nullptr || platform == nullptr) return;
  // The target's heading relative to its own bearing: a target whose yaw equals the platform's yaw
  // plus rdrX[0] gives 0, and its stem points straight up.
  const float h = object->Yaw() - entry->LocalData()->rdrX[0] - platform->Yaw();
  // Truncation goes toward zero: 50 degrees is 2.2 steps and turns the symbol by 45, while
  // anything inside 22.5 degrees either way leaves it upright.
  const float steps = std::trunc(h / kHeadingStep);
  display->AdjustRotationAboutOrigin(steps * 22.5f * kPi / 180.0f);
}

// The lock's symbol while a missile flies at it: 16 until its time to go falls to its active time,
// then 17; the fallback otherwise.
int FireControlRadarClass::LockSymbol(int fallback) const {
  const SimFireControl::RadarPageCues cues = Cues();
  // With ta at 15, a t1 of 20 gives 16 and a t1 of 12 gives 17. A t1 of zero or less means no
  // missile is timed, and the fallback stands.
  if (cues.t1 > 0.0f) return cues.t1 > cues.ta ? 16 : 17;
  return fallback;
}

// Symbol 15 over the lock while the shot's end lies ahead: steady until its last 5 s, then blinking.
void FireControlRadarClass::DrawShotTimer() {
  const uint32_t end = Cues().shotEnd, now = gSimElapsedMs.load();
  // This test must come before the subtraction below: both times are unsigned, and an end already
  // past would wrap to a huge remainder and show as steady.
  if (end <= now) return;
  if (end - now > kShotWarningMs || BlinkBit(9)) DrawSymbol(15, 0.0f, 0);
}

void FireControlRadarClass::DrawAltitudeOrLose(SimTargetEntry* entry, float top) {
  const SimFireControl* fcc = PlayerComputer();
  const bool locked = entry == lockedTarget;
  // Bits 7 and 8 are both clear for a quarter of their cycle, so LOSE shows for three quarters of
  // it and the altitude for the rest. Other targets show just the altitude.
  if (locked && fcc != nullptr && lockedTargetData != nullptr && fcc->OutOfRange(lockedTargetData->range) &&
      (BlinkBit(7) || BlinkBit(8))) {
    display->TextTopCentre(0.0f, top, "LOSE");
    return;
  }
  AltitudeText(display, entry->BaseData(), top);
}

void FireControlRadarClass::AirPageLabels(const char* second, bool rwsLabels) {
  display->SetColor(GetColor(0));
  if (!IsAirDecluttered(1)) LabelButton(0, rwsLabels ? "CRM" : second);
  if (rwsLabels) {
    // With a lock, the label names the mode the radar goes back to, not the current one.
    const int shown = lockedTarget != nullptr ? ReturnMode() : mode;
    if (!IsAirDecluttered(2)) LabelButton(1, second != nullptr ? second : (shown == LRS ? "LRS" : "RWS"));
  }
  if (!IsAirDecluttered(8)) LabelButton(3, "OVRD", nullptr, isEmitting == 0);
  if (!IsAirDecluttered(16)) LabelButton(4, "CNTL", nullptr, (flags & kControlPage) != 0);
}

void FireControlRadarClass::DrawRwsPage() {
  // Consuming the command here keeps a field-of-view step from staying pending and acting on
  // another page.
  if (fovStepCmd != 0) {
    flags ^= kExpanded;
    fovStepCmd = 0;
  }
  // RWS has no expanded view, so the bit is cleared on each draw and a TWS page shown afterwards
  // starts out normal.
  flags &= ~kExpanded;
  AirPageLabels(nullptr, true);
  if (!IsAirDecluttered(4)) LabelButton(2, "NRM");
  if (IsMenuPageUp()) {
    DrawMenuPage();
  } else {
    DrawBottomRow();
  }
  // Labels and the menu or bottom row are placed before this call, since afterwards coordinates
  // refer to the box and not to the whole display.
  display->SetViewportRelative(box.left, box.top, box.right, box.bottom);
  if (platform == nullptr) return;
  // The clamp keeps the slot index inside the history arrays and still draws the newest return
  // when the setting is zero or negative.
  const int depth = std::clamp(targetHistory, 1, SimTargetLocalData::kHistorySlots);
  for (SimTargetEntry* e = platform->targetList; e != nullptr; e = e->next) {
    if (e->BaseData() != nullptr) DrawRwsEntry(e, depth);
  }
}

void FireControlRadarClass::DrawRwsEntry(SimTargetEntry* entry, int depth) {
  const SimTargetLocalData& ld = *entry->LocalData();
  const bool realistic = IsRealisticAvionics();
  const bool locked = entry == lockedTarget;
  const VuEntity* object = entry->BaseData();
  const uint32_t colour = display->GetColor();
  // Runs from the oldest slot to slot 0, so the newest return is painted over the faded ones.
  for (int t = depth - 1; t >= 0; --t) {
    // Slots whose rdrY is 1 or less count as empty; the negated form also skips a value that is
    // not a number.
    if (!(ld.rdrY[t] > 1.0f)) continue;
    float x = 0.0f, y = 0.0f;
    GetHistoryPosition(ld, t, tdisplayRange, &x, &y);
    if (std::fabs(x) >= 1.0f || std::fabs(y) >= 1.0f) continue;
    Display2D::Transform saved{};
    display->SaveTransform(&saved);
    display->AdjustOriginInViewport(x, y);
    // Two transforms are kept: atSlot has the moved origin without rotation, for upright text and
    // cues, and saved undoes the move before the next slot.
    Display2D::Transform atSlot{};
    display->SaveTransform(&atSlot);
    const int state = ld.rdrSy[t];
    int type = state;
    // A realistic lock shows one track symbol: the newest slot may become 16 or 17, older track
    // slots become type 0 and draw nothing, and older plain returns (state 2 or less) remain as a
    // trail.
    if (locked && realistic) type = t == 0 ? LockSymbol(state) : (state > 2 ? 0 : state);
    if (state > 2) TurnForTrack(entry);
    DrawSymbol(type, state > 2 ? SpeedOf(object) : 0.0f, t);
    display->RestoreTransform(&atSlot);
    if (t == 0) {
      if (realistic) {
        // Tracks and the lock carry their altitude all the time, a plain return just while the
        // cursor is on it.
        if (locked || state > 2 || object->Id() == GetCursorTargetId()) DrawAltitudeOrLose(entry, -0.05f);
      } else if (state > 2 || object->Id() == GetCursorTargetId()) {
        AltitudeText(display, object, -0.15f);
      }
    }
    if (realistic && locked) DrawShotTimer();
    if (t == 0) {
      display->SetColor(GetColor(1));
      // The origin already sits on the symbol, so the cue needs x to work out its own place on the
      // page.
      if (locked) DrawInterceptCue(entry, x);
      if (Jams(object)) DrawSymbol(14, 0.0f, 0);
      display->SetColor(colour);
    }
    display->RestoreTransform(&saved);
  }
}

void FireControlRadarClass::DrawTwsPage() {
  if (fovStepCmd != 0) {
    flags ^= kExpanded;
    fovStepCmd = 0;
  }
  const bool expanded = (flags & kExpanded) != 0;
  // The lock's readouts are laid out for the whole display, so they are drawn before the viewport
  // shrinks to the box.
  if (lockedTargetData != nullptr) {
    display->SetColor(GetColor(1));
    DrawTargetData(DataRules::kTws);
    if (LockSlotState() == 7 || LockSlotState() == 8) DrawTargetId(true);
    if (LaunchZoneShown()) DrawLaunchZone();
  }
  display->SetColor(GetColor(0));
  if (!IsAirDecluttered(1)) LabelButton(0, "CRM");
  if (!IsAirDecluttered(2)) LabelButton(1, "TWS");
  if (!IsAirDecluttered(4)) LabelButton(2, expanded ? "EXP" : "NRM", nullptr, expanded && BlinkBit(7));
  AirPageLabels(nullptr, false);
  if (IsMenuPageUp()) {
    DrawMenuPage();
  } else {
    DrawBottomRow();
  }
  display->SetViewportRelative(box.left, box.top, box.right, box.bottom);
  float cx = cursorX, cy = cursorY;
  if (expanded) {
    // The expansion is centred on the lock's newest position if there is one, so the magnified
    // view follows it; otherwise on the cursor.
    if (lockedTargetData != nullptr) GetHistoryPosition(*lockedTargetData, 0, tdisplayRange, &cx, &cy);
    // The box shrinks as the displayed range grows: a tdisplayRange of about 121524 gives m = 0.1,
    // and twice that gives 0.05.
    const float m = kExpandedHalf / tdisplayRange;
    display->Line(cx - m, cy - m, cx + m, cy - m);
    display->Line(cx + m, cy - m, cx + m, cy + m);
    display->Line(cx + m, cy + m, cx - m, cy + m);
    display->Line(cx - m, cy + m, cx - m, cy - m);
  }
  if (platform == nullptr) return;
  // In single-target operation with realistic avionics the other tracks are left out; without
  // realism they stay visible.
  const bool onlyLock = (flags & kSingleTarget) != 0 && IsRealisticAvionics();
  for (SimTargetEntry* e = platform->targetList; e != nullptr; e = e->next) {
    if (e->BaseData() == nullptr || (onlyLock && e != lockedTarget)) continue;
    DrawTwsEntry(e, expanded, cx, cy);
  }
}

// Returns 0 without a lock, which matches none of the states the pages compare it with.
int FireControlRadarClass::LockSlotState() const { return lockedTargetData != nullptr ? lockedTargetData->rdrSy[0] : 0; }

void FireControlRadarClass::DrawTwsEntry(SimTargetEntry* entry, bool expanded, float cx, float cy) {
  const SimTargetLocalData& ld = *entry->LocalData();
  // TWS draws just the newest slot, so a target with no return there disappears even if older
  // slots are filled.
  if (!(ld.rdrY[0] > 1.0f)) return;
  float x = 0.0f, y = 0.0f;
  GetHistoryPosition(ld, 0, tdisplayRange, &x, &y);
  if (expanded) {
    // Magnifies four times about the centre, which itself stays put: with cx at 0.2, an x of 0.3
    // moves to 0.6. Targets pushed past the edge are dropped below.
    x = cx + 4.0f * (x - cx);
    y = cy + 4.0f * (y - cy);
    if (std::fabs(x) > 1.0f || std::fabs(y) > 1.0f) return;
  } else if (std::fabs(x) >= 1.0f || std::fabs(y) >= 1.0f) {
    return;
  }
  const VuEntity* object = entry->BaseData();
  const bool locked = entry == lockedTarget;
  const int state = ld.rdrSy[0];
  const uint32_t colour = display->GetColor();
  const planview::MovedOrigin at(display, x, y);
  Display2D::Transform atSlot{};
  display->SaveTransform(&atSlot);
  if (state > 2) TurnForTrack(entry);
  DrawSymbol(locked ? LockSymbol(state) : state, state > 2 ? SpeedOf(object) : 0.0f, 0);
  // Undoes the rotation but keeps the moved origin, so the cue, altitude and shot mark that follow
  // are upright.
  display->RestoreTransform(&atSlot);
  if (state > 2) {
    // The intercept cue goes to states 7 and up, while the altitude is shown from state 3.
    if (state > 6) DrawInterceptCue(entry, x);
    DrawAltitudeOrLose(entry, -0.05f);
    if (locked) DrawShotTimer();
  }
  DrawTrackMarks(object, colour);
}

// Under the cursor the track's altitude, a jamming track's mark; then the page's colour again.
void FireControlRadarClass::DrawTrackMarks(const VuEntity* object, uint32_t colour) {
  display->SetColor(GetColor(3));
  if (object->Id() == GetCursorTargetId()) AltitudeText(display, object, -0.05f);
  if (Jams(object)) DrawSymbol(14, 0.0f, 0);
  display->SetColor(colour);
}

void FireControlRadarClass::DrawVsPage() {
  display->SetColor(GetColor(0));
  if (!IsAirDecluttered(1)) LabelButton(0, "CRM");
  if (!IsAirDecluttered(2)) LabelButton(1, IsRealisticAvionics() ? "VSR" : "VS");
  AirPageLabels(nullptr, false);
  if (IsMenuPageUp()) {
    DrawMenuPage();
  } else {
    DrawBottomRow();
  }
  // The single-target page sets its own viewport after placing its text, so it has to be called
  // before this page switches to the box.
  if ((flags & kSingleTarget) != 0) {
    DrawUnlabelledSttPage();
    return;
  }
  display->SetViewportRelative(box.left, box.top, box.right, box.bottom);
  DrawScanLimits();
  if (platform == nullptr) return;
  const int depth = std::clamp(targetHistory, 1, SimTargetLocalData::kHistorySlots);
  const uint32_t colour = display->GetColor();
  for (SimTargetEntry* e = platform->targetList; e != nullptr; e = e->next) {
    const VuEntity* object = e->BaseData();
    if (object == nullptr) continue;
    const SimTargetLocalData& ld = *e->LocalData();
    for (int t = depth - 1; t >= 0; --t) {
      if (!(ld.rdrY[t] > 1.0f)) continue;
      float x = 0.0f, y = 0.0f;
      GetHistoryPosition(ld, t, displayRange, &x, &y);
      if (std::fabs(x) >= 1.0f || std::fabs(y) >= 1.0f) continue;
      const planview::MovedOrigin at(display, x, y);
      // A speed of 0 and no call to TurnForTrack: on this page a track symbol stays upright with
      // its shortest stem.
      DrawSymbol(ld.rdrSy[t], 0.0f, t);
      DrawTrackMarks(object, colour);
    }
  }
}

void FireControlRadarClass::DrawAcmPage() {
  display->SetColor(GetColor(0));
  if (!IsAirDecluttered(1)) LabelButton(0, "ACM");
  // Any mode other than the three tested is labelled 60.
  const char* name = mode == ACM_30x20 ? "20" : mode == ACM_SLEW ? "SLEW" : mode == ACM_BORE ? "BORE" : "60";
  if (!IsAirDecluttered(2)) LabelButton(1, name);
  AirPageLabels(nullptr, false);
  if (IsMenuPageUp()) {
    DrawMenuPage();
  } else {
    DrawBottomRow();
  }
  if ((flags & kSingleTarget) != 0) {
    DrawUnlabelledSttPage();
    return;
  }
  // Boresight has no scan limits or cursor to show, so the page ends with its labels.
  if (mode == ACM_BORE) return;
  display->SetViewportRelative(box.left, box.top, box.right, box.bottom);
  DrawScanLimits();
  if (mode == ACM_SLEW) DrawSlewCursor();
}

// Two forms: with kSingleTarget set, the labels plus the unlabelled page; otherwise the lock's
// readouts laid over the full RWS page, which then draws the labels and all targets.
void FireControlRadarClass::DrawSttPage() {
  if (lockedTarget == nullptr || lockedTargetData == nullptr) return;
  if ((flags & kSingleTarget) != 0) {
    AirPageLabels(nullptr, true);
    if (IsMenuPageUp()) {
      DrawMenuPage();
    } else {
      DrawBottomRow();
    }
    DrawUnlabelledSttPage();
    return;
  }
  // These readouts and markers must precede DrawRwsPage, which leaves the viewport set to the box.
  if (LaunchZoneShown()) DrawLaunchZone();
  DrawTargetData(DataRules::kStt);
  if (platform != nullptr) {
    {
      // 0.95492977 is 1 / kSixty, so 60 degrees reaches the edge and 30 degrees sits at 0.5. The
      // braces end this moved origin before the azimuth marker sets its own.
      const planview::MovedOrigin at(display, -0.67f, CalcElevationToEntity(platform, lockedTarget) * 0.95492977f);
      display->Line(0.0f, 0.02f, 0.0f, -0.02f);
      display->Line(0.0f, 0.0f, 0.04f, 0.0f);
    }
    // The same mark as for elevation, turned a quarter circle so that it stands on the lower edge.
    const planview::MovedOrigin at(display, CalcRelAzToTarget(platform, lockedTarget) * 0.95492977f, -0.67f, 1.5707961f);
    display->Line(0.0f, 0.02f, 0.0f, -0.02f);
    display->Line(0.0f, 0.0f, 0.04f, 0.0f);
  }
  if (LockSlotState() == 3 || LockSlotState() == 4) DrawTargetId(true);
  // Writes the cursor members themselves, so the cursor is carried along with the lock while this
  // sub-state lasts.
  if (sttSubState == 11 && lockedTargetData->range != 0.0f) {
    GetHistoryPosition(*lockedTargetData, 0, tdisplayRange, &cursorX, &cursorY);
  }
  DrawRwsPage();
  // Relies on the viewport DrawRwsPage has just set.
  DrawScanLimits();
}

// Shared by the VS, dogfight and single-target pages, which draw their own labels first. It tests
// the lock itself, so a page may call it with none and get an empty box.
void FireControlRadarClass::DrawUnlabelledSttPage() {
  if (lockedTarget == nullptr || lockedTargetData == nullptr) return;
  const VuEntity* object = lockedTarget->BaseData();
  if (LaunchZoneShown()) DrawLaunchZone();
  display->SetColor(GetColor(1));
  const bool groundJammer = object != nullptr && static_cast<const VortanEntity*>(object)->OnGround() && Jams(object);
  // No identification for a jamming target on the ground; its data line is still drawn. The looser
  // signal threshold applies here.
  if (!groundJammer) DrawTargetId(false);
  DrawTargetData(DataRules::kUnlabelled);
  display->SetViewportRelative(box.left, box.top, box.right, box.bottom);
  if (!(lockedTargetData->rdrY[0] > 1.0f) || object == nullptr) return;
  float x = 0.0f, y = 0.0f;
  GetHistoryPosition(*lockedTargetData, 0, tdisplayRange, &x, &y);
  if (std::fabs(x) >= 1.0f || std::fabs(y) >= 1.0f) return;
  const uint32_t colour = display->GetColor();
  const planview::MovedOrigin at(display, x, y);
  Display2D::Transform atSlot{};
  display->SaveTransform(&atSlot);
  TurnForTrack(lockedTarget);
  display->SetColor(GetColor(3));
  // The fallback is always 7, whatever state the slot holds, so the lock appears as a circled
  // track until a missile is timed.
  DrawSymbol(LockSymbol(7), SpeedOf(object), 0);
  display->RestoreTransform(&atSlot);
  DrawInterceptCue(lockedTarget, x);
  DrawAltitudeOrLose(lockedTarget, -0.15f);
  DrawShotTimer();
  if (Jams(object)) DrawSymbol(14, 0.0f, 0);
  display->SetColor(colour);
}

void FireControlRadarClass::DrawTargetData(DataRules rules) {
  if (lockedTarget == nullptr || lockedTargetData == nullptr || lockedTarget->BaseData() == nullptr) return;
  const SimTargetLocalData& ld = *lockedTargetData;
  const auto* object = static_cast<const VortanEntity*>(lockedTarget->BaseData());
  constexpr float kY = 0.8f;
  char text[32];
  float aspect = ld.aspect * kTensOfDegrees;
  // The labelled pages hold the aspect within 18 tens of degrees, that is 180 degrees; the
  // unlabelled page prints it as it is. An aspect of 2.0 radians is 11.46 and prints 11.
  if (rules != DataRules::kUnlabelled) aspect = std::clamp(aspect, -18.0f, 18.0f);
  std::snprintf(text, sizeof text, "%02.0f%c", static_cast<double>(aspect), ld.azFrom > 0.0f ? 'R' : 'L');
  display->TextTopLeft(-0.875f, kY, text);
  float heading = object->Yaw() * 57.29578f;
  // Brings a negative yaw into 0 to 360 before rounding to the nearest ten: -0.5 radians becomes
  // 331.4 and prints 330. From 355 upwards it prints 360, not 000.
  if (heading < 0.0f) heading += 360.0f;
  heading = std::floor(heading / 10.0f + 0.5f) * 10.0f;
  std::snprintf(text, sizeof text, "%03.0f*", static_cast<double>(heading));
  display->TextTopLeft(-0.5f, kY, text);
  // A shrinking range has a negative rangeDot, so closing targets read positive: -500 becomes 296
  // and prints +296K. An opening target carries its own minus sign.
  float closure = -ld.rangeDot * kKnots;
  if (rules != DataRules::kUnlabelled) closure = std::clamp(closure, -1500.0f, 1500.0f);
  std::snprintf(text, sizeof text, closure > 0.0f ? "+%03.0fK" : "%03.0fK", static_cast<double>(closure));
  const uint32_t colour = display->GetColor();
  if (rules == DataRules::kStt) display->SetColor(GetColor(1));
  display->TextTopRight(0.875f, kY, text);
  display->SetColor(colour);
  float knots = object->GetSpeed() * kKnots;
  // Rounded to the nearest ten on the labelled pages, so 437 reads 440; the unlabelled page shows
  // the plain value.
  if (rules == DataRules::kTws) knots = std::floor(std::clamp(knots, -1500.0f, 1500.0f) / 10.0f + 0.5f) * 10.0f;
  if (rules == DataRules::kStt) knots = std::floor(std::clamp(knots, -1000.0f, 1000.0f) / 10.0f + 0.5f) * 10.0f;
  std::snprintf(text, sizeof text, "%03.0f", static_cast<double>(knots));
  display->TextTopRight(0.45f, kY, text);
}

// Shows one of three results in order: WAIT until the signal is strong enough, UNKN when the
// geometry or name fails, then the name. Besides drawing, a shown name also changes campaign
// state.
void FireControlRadarClass::DrawTargetId(bool strict) {
  if (radarData == nullptr || (radarData->Flag & 0x1) == 0 || lockedTarget == nullptr || lockedTargetData == nullptr) return;
  const auto* object = static_cast<const VortanEntity*>(lockedTarget->BaseData());
  if (object == nullptr) return;
  display->SetColor(GetColor(0));
  // Strict is asked for by the TWS page and the labelled single-target page, which therefore need
  // a stronger signal before they name the target.
  const float threshold = strict ? 2.5f : 1.9f;
  if (!object->IsSimEntity() || object->IsExploding() || !(nctrSignal > threshold)) {
    display->TextTopCentre(0.0f, 0.75f, "WAIT");
    return;
  }
  constexpr float k25 = 25.0f * kPi / 180.0f;
  const SimTargetLocalData& ld = *lockedTargetData;
  const char* name = planview::VehicleName(object);
  // Both angles must be inside 25 degrees. The null test on the name also protects the formatting
  // below.
  if (!(std::fabs(ld.ataFrom) < k25 && std::fabs(ld.elFrom) < k25) || name == nullptr) {
    display->TextTopCentre(0.0f, 0.75f, "UNKN");
    return;
  }
  char text[8];
  // At most four characters are kept, so the text fits the buffer whatever the name's length.
  std::snprintf(text, sizeof text, "%.4s", name);
  display->TextTopCentre(0.0f, 0.75f, text);
  if (auto* vehicle = dynamic_cast<const SimBaseClass*>(object); vehicle != nullptr && platform != nullptr) {
    if (auto* campaign = dynamic_cast<CampBaseClass*>(vehicle->GetCampaignObject()); campaign != nullptr) {
      // Naming the target marks its campaign object as spotted for the platform's team, and this
      // repeats on each draw while the name is up.
      campaign->SetSpotted(platform->GetTeam(), GetCampaignTime(), true);
    }
  }
}

void FireControlRadarClass::DrawLaunchZone() {
  // The range test matters for the division below; a zero range would make every position on the
  // scale meaningless.
  if (IsAirDecluttered(128) || lockedTargetData == nullptr || tdisplayRange <= 0.0f) return;
  const SimFireControl* fcc = PlayerComputer();
  if (fcc == nullptr) return;
  const SimFireControl::RadarPageCues cues = fcc->GetRadarPageCues();
  const float u = 1.0f / tdisplayRange;
  // The scale runs from -0.8 at range 0 to 0.6 at the full displayed range, with half range at
  // -0.1. Longer values are held at the top.
  const auto yOf = [u](float v) { return -0.8f + 1.4f * std::min(v * u, 1.0f); };
  constexpr float x0 = 0.9f, w = 0.05f;
  const uint32_t colour = display->GetColor();
  display->SetColor(GetColor(1));
  display->Line(x0, yOf(cues.rMin), x0 + w, yOf(cues.rMin));
  display->Line(x0, yOf(cues.rMin), x0, yOf(cues.rMax));
  display->Line(x0, yOf(cues.rMax), x0 + w, yOf(cues.rMax));
  const float range = lockedTargetData->range;
  // Unlike the zone's limits, the target's range is not held at the top, so its caret moves past
  // 0.6 when the target is beyond the displayed range.
  const float y = -0.8f + 1.4f * range * u;
  if (IsRealisticAvionics()) {
    display->Line(0.9f, y, 0.85f, y - 0.05f);
    display->Line(0.9f, y, 0.85f, y + 0.05f);
  } else {
    display->Line(0.9f, y, 0.85f, y);
    display->Line(0.85f, y + 0.05f, 0.85f, y - 0.05f);
  }
  char text[32];
  const float closure = std::clamp(-lockedTargetData->rangeDot * kKnots, -1500.0f, 1500.0f);
  std::snprintf(text, sizeof text, "%.0f ", static_cast<double>(closure));
  display->TextMiddleRight(0.85f, y, text);
  // The inner zone, from rNeMin to rNeMax, closes on the right at 0.95, while the outer bracket
  // has its upright at 0.9, so the two can be told apart.
  display->Line(x0, yOf(cues.rNeMax), x0 + w, yOf(cues.rNeMax));
  display->Line(x0, yOf(cues.rNeMin), x0 + w, yOf(cues.rNeMin));
  display->Line(x0 + w, yOf(cues.rNeMax), x0 + w, yOf(cues.rNeMin));
  display->Circle(0.9f, -0.8f + 1.4f * std::clamp(cues.rPi * u, 0.0f, 1.0f), 0.02f);
  // The circle is steady while the range lies outside rNeMin to rNeMax and blinks once it is
  // inside.
  if (IsRealisticAvionics() && (BlinkBit(9) || range < cues.rNeMin || range > cues.rNeMax)) {
    display->Circle(0.0f, 0.0f, fcc->LaunchCircleRadius(range));
  }
  // Fills the text buffer shared with the closure readout, so each result must be drawn before the
  // next call. With ta at 15, a time of 20 prints A5 and a time of 12 prints T12.
  const auto timeText = [&](float t, const char* ready) {
    if (ready != nullptr) {
      std::snprintf(text, sizeof text, ready, static_cast<double>(t));
    } else if (t > cues.ta) {
      std::snprintf(text, sizeof text, "A%.0f", static_cast<double>(t - cues.ta));
    } else {
      std::snprintf(text, sizeof text, "T%.0f", static_cast<double>(t));
    }
  };
  if (cues.t2 > 0.0f) {
    timeText(cues.t2, nullptr);
    // Raised by 0.8 of a text height to leave room for the t1 line beneath it.
    display->TextTopRight(0.87f, -0.8f + 0.8f * display->TextHeight(), text);
  }
  if (cues.t1 > 0.0f) {
    // When the target is out of range the time is printed whole with an L, without subtracting ta.
    timeText(cues.t1, fcc->OutOfRange(range) ? "L%.0f" : nullptr);
    display->TextTopRight(0.87f, -0.8f, text);
  }
  display->SetColor(colour);
}

// Expects the origin on the target's symbol, unrotated, with x as that symbol's page position. It
// leaves colour 1 set for the caller to replace.
void FireControlRadarClass::DrawInterceptCue(SimTargetEntry* entry, float x) {
  if (IsAirDecluttered(64) || entry == nullptr || platform == nullptr || !IsSimObject(entry->BaseData())) return;
  float point[3] = {};
  float b = 0.0f;
  // If no intercept point is found, b stays 0 and the cue sits in the middle of the page, straight
  // ahead.
  if (CalcInterceptPoint(entry->BaseData(), platform, point, 0.0f) != 0) {
    b = Wrap(CalcRelAzToPoint(platform, point[0], point[1]));
  }
  // A bearing of 60 degrees or more would fall off the page, so the cue is left out and not pinned
  // to the edge.
  if (!(std::fabs(b) < kSixty)) return;
  display->SetColor(GetColor(1));
  // Subtracting x cancels the origin's shift: a bearing of 30 degrees belongs at 0.5, so with the
  // symbol at 0.2 the cue moves 0.3 sideways and stays level with the symbol.
  const planview::MovedOrigin at(display, b / kSixty - x, 0.0f);
  if (IsRealisticAvionics()) {
    // Four narrow triangles, each with its tip just past the centre, overlap into a cross.
    display->Triangle(-0.015f, -0.045f, 0.015f, -0.045f, 0.0f, 0.0075f);
    display->Triangle(-0.015f, 0.045f, 0.015f, 0.045f, 0.0f, -0.0075f);
    display->Triangle(-0.045f, -0.015f, -0.045f, 0.015f, 0.0075f, 0.0f);
    display->Triangle(0.045f, -0.015f, 0.045f, 0.015f, -0.0075f, 0.0f);
  } else {
    display->Circle(0.0f, 0.0f, 0.03f);
  }
}

/*
 * Keeps the lock state and field of view of a missile's seeker page and draws its symbols.
 * DisplayInit has to run first, because Display returns at once until the ready flag is set. The
 * lock and zoom requests only change fields; the next Display reads them, applies a pending zoom
 * while the picture flag is set, and then draws the crosshair, box, legend and cue. Realistic
 * avionics changes the sizes and also which state decides the box and the cue.
 */
#include "sim/weapons/MissileDisplay.h"

#include <cmath>

#include "app/PlayerOptions.h"
#include "app/log/NotBuiltYet.h"
#include "graphics/render/Display2D.h"
#include "graphics/render/Render2D.h"
#include "sim/core/base/SimStores.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/objects/SimVehicle.h"
#include "sim/weapons/Missile.h"
#include "sim/weapons/MissileData.h"
#include "vortlib/classtable/ClassTable.h"
#include "vu/base/VuEntityType.h"

namespace {

constexpr float kRadiansPerDegree = 0.01745329f;
constexpr float kNarrowestWide = 3.0f * kRadiansPerDegree;
constexpr float kCueAngle = 30.0f * kRadiansPerDegree;

// True just for a missile whose parent is an airplane with stores and a master arm that is not
// safe; a null at any link gives false.
bool DrawsPicture(const MissileClass* missile) {
  const auto* vehicle = missile != nullptr ? dynamic_cast<const SimVehicleClass*>(missile->parent) : nullptr;
  const SimStores* stores = vehicle != nullptr && vehicle->IsAirplane() ? vehicle->GetSMS() : nullptr;
  return stores != nullptr && stores->GetMasterArm() != SimStores::kSafe;
}

}  // namespace

void DrawCornerBrackets(Display2D* r, float corner, float mark) {
  for (const float sx : {-1.0f, 1.0f}) {
    for (const float sy : {-1.0f, 1.0f}) {
      // Both lines start at the corner and run along one axis each. With corner 0.5 and mark 0.425
      // every mark is 0.075 long and points inward.
      r->Line(sx * corner, sy * corner, sx * mark, sy * corner);
      r->Line(sx * corner, sy * corner, sx * corner, sy * mark);
    }
  }
}

void MissileDisplayBase::DisplayInit(ImageBuffer* image) {
  MakeOwnDisplay(image, kGreen);
  // This is a borrowed pointer to what privateDisplay owns, so it has to be taken again whenever
  // that renderer is replaced.
  display = privateDisplay.get();
}

MissileSeekerDisplay::MissileSeekerDisplay(MissileClass* owner) : MissileDisplayBase(owner) {
  const ClassTableEntry* entry = owner != nullptr ? GetClassEntry(owner->Type()) : nullptr;
  // A null owner or an absent class entry gives 0 here, which ends up as kind 1.
  const uint8_t specific = entry != nullptr ? entry->Key(VU_SPTYPE) : 0;
  displayKind = specific == 7 || specific == 8 ? 0 : 1;
}

void MissileSeekerDisplay::DisplayInit(ImageBuffer* image) {
  if (displayKind == 0 || displayKind == 1) NotBuiltYet("RenderOTW seeker and TV views");
  MissileDisplayBase::DisplayInit(image);
  // Set after the base has made the renderer, since Display takes this bit as leave to draw.
  flags |= kRendererReady;
}

void MissileSeekerDisplay::SetLockStateLocked() {
  // The target is looked at only at the moment of the call; losing it later leaves lockState as it
  // was until the next call.
  lockState = missile != nullptr && missile->Target() != nullptr ? Locked : NoLock;
}

void MissileSeekerDisplay::SetLockStateTracking() {
  lockState = missile != nullptr && missile->Target() != nullptr ? Tracking : NoLock;
}

void MissileSeekerDisplay::ApplyZoom() {
  zoomChange = 0;
  // Already narrow, so the request goes back to wide. The small margin absorbs float rounding, as
  // a factor of 2 gives 3 degrees by a different calculation.
  if (fov <= kNarrowestWide + 1e-6f) {
    fov = kWideFov;
    return;
  }
  // Without a missile the zoom is to 3 degrees; a missile's data give its factor.
  const MissileAuxData* aux = missile != nullptr ? missile->auxData : nullptr;
  const float zoomFactor = missile == nullptr ? 2.0f : (aux != nullptr && aux->ZoomFactor > 0.0f ? aux->ZoomFactor : 4.0f);
  // Factor 2 gives 3 degrees and factor 4 gives 1.5; both count as narrow above, so the following
  // request returns to 6.
  fov = 6.0f / zoomFactor * kRadiansPerDegree;
}

void MissileSeekerDisplay::Display(Display2D* r) {
  if ((flags & kRendererReady) == 0 || r == nullptr) return;
  const bool realistic = IsRealisticAvionics();
  // Read once, so the box and the cue of one picture follow the same time.
  const uint32_t clock = useClockOverride ? clockOverride : gSimElapsedMs.load();
  if (pictureFlag != 0) {
    if (zoomChange != 0) ApplyZoom();
    if (DrawsPicture(missile)) NotBuiltYet("RenderOTW::DrawScene of the seeker view");
  }
  DrawCrosshair(r, realistic);
  DrawBox(r, realistic, clock);
  if (!IsSOI()) r->TextMiddleCentre(0.0f, realistic ? 0.7f : 0.4f, "NOT SOI");
  DrawSeekerCue(r, realistic, clock);
}

void MissileSeekerDisplay::DrawCrosshair(Display2D* r, bool realistic) const {
  r->Line(0.0f, -1.0f, 0.0f, -0.1f);
  r->Line(0.0f, 1.0f, 0.0f, 0.1f);
  r->Line(-1.0f, 0.0f, -0.1f, 0.0f);
  r->Line(1.0f, 0.0f, 0.1f, 0.0f);
  const float half = realistic ? 0.08f : 0.1f;
  for (const float y : {-0.2f, -0.4f, -0.6f}) r->Line(-half, y, half, y);
}

void MissileSeekerDisplay::DrawBox(Display2D* r, bool realistic, uint32_t clock) const {
  if (realistic) {
    // In this mode the brackets mark the wide field of view and the lock state plays no part.
    if (fov >= kWideFov - 1e-6f) DrawCornerBrackets(r, 0.34f, 0.27f);
    return;
  }
  if (lockState == Locked) {
    DrawCornerBrackets(r, 0.25f, 0.175f);
  } else if (lockState == Tracking) {
    float f = static_cast<float>(clock % 1024) / 1024.0f;
    // Every other 1024 ms the ramp runs backwards, so the box shrinks smoothly instead of jumping
    // back. At clock 1280 the remainder 256 gives 0.25, turned into 0.75, and the corner lies at
    // 0.4375.
    if ((clock & 0x400) != 0) f = 1.0f - f;
    DrawCornerBrackets(r, 0.25f + 0.25f * f, 0.175f + 0.25f * f);
  } else {
    DrawCornerBrackets(r, 0.5f, 0.425f);
  }
}

void MissileSeekerDisplay::DrawSeekerCue(Display2D* r, bool realistic, uint32_t clock) const {
  float az = 0.0f, el = 0.0f;
  if (missile != nullptr) missile->GetSeekerPos(&az, &el);
  // Joins both angles into one true angle off the axis. Azimuth 20 and elevation 25 degrees give
  // about 31.6, outside the 30 degree cue although neither angle is.
  const float offBoresight = std::acos(std::cos(az) * std::cos(el));
  const bool near = offBoresight < kCueAngle && (!realistic || lockState == Locked);
  // One clock bit makes equal on and off times: 256 ms each when realistic, otherwise 512 ms.
  const bool blink = (clock & (realistic ? 0x100u : 0x200u)) != 0;
  // Near the axis the cue is steady, elsewhere it blinks. Realistic avionics also needs a lock for
  // the steady cue.
  if (!near && !blink) return;
  const float half = realistic ? 0.15f : 0.2f;
  r->Line(cursorX - half, cursorY, cursorX + half, cursorY);
  r->Line(cursorX, cursorY - half, cursorX, cursorY + half);
}

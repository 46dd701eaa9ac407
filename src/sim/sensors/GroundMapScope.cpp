// The fire-control radar's ground map (GM, GMT, SEA): the scan each expansion level sets, the
// cursor slewing over the map, range steps, automatic range, the ground lock, and the scope page
// with its overlays and labels.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/ConfigVars.h"
#include "app/PlayerOptions.h"
#include "app/log/LogFile.h"
#include "graphics/render/Display2D.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/core/base/SimFaults.h"
#include "sim/core/base/SimFireControl.h"
#include "sim/core/base/SimHooks.h"
#include "sim/core/base/SimStores.h"
#include "sim/core/base/SimTarget.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/objects/SimMover.h"
#include "sim/core/objects/SimVehicle.h"
#include "sim/sensors/FireControlRadar.h"
#include "sim/sensors/LaserPod.h"
#include "sim/sensors/MfdPageServices.h"
#include "sim/sensors/RadarPlanView.h"
#include "sim/sensors/RadarPageDrawing.h"

namespace {

using radarpage::FilledRect;
using radarpage::Wrap;

// Keeps the map centre, cursor, range and lock consistent and draws the page from them each time
// DrawGMScope runs. That call first applies a pending expansion step, then settles the centre and
// antenna, then draws, and last lets a lock steer range and antenna. The cursor lives twice, in
// display units and as an offset in world feet, so code that changes one recomputes the other.
// SetGMScan derives patch, detail, scan width and bars from range and expansion, and has to follow
// a change to either.
constexpr float kPi = 3.1415927f;
constexpr float kSixty = 1.0471975f;
constexpr float kFanSlope = 1.5757f;  // tan(1.0053097)
// Radians to tens of degrees: a 60 degree half scan, 1.047 rad, prints as 6.
constexpr float kTensOfDegrees = 5.729578f;
constexpr int kWeaponAgm65 = 4;

// The lock diamond about (x, y): lines, or four filled triangles under the realistic rules.
void Diamond(Display2D* d, float x, float y, bool realistic) {
  const float h = realistic ? 0.065f : 0.1f;
  if (!realistic) {
    d->Line(x + h, y, x, y + h);
    d->Line(x, y + h, x - h, y);
    d->Line(x - h, y, x, y - h);
    d->Line(x, y - h, x + h, y);
    return;
  }
  // Each triangle joins the centre to two neighbouring corners, so the four together fill the
  // diamond.
  d->Triangle(x, y, x + h, y, x, y + h);
  d->Triangle(x, y, x, y + h, x - h, y);
  d->Triangle(x, y, x - h, y, x, y - h);
  d->Triangle(x, y, x, y - h, x + h, y);
}

}  // namespace

// Governs radar behaviour and needs the configuration switch as well. The drawing code mostly asks
// IsRealisticAvionics alone, so the realistic look can appear without these rules.
bool FireControlRadarClass::IsAGRealistic() const { return g_bAGRadarFixes && IsRealisticAvionics(); }

// Each expansion step up to 4 halves the patch: at 20 nm the half-size is 10 nm in the normal
// view, 5 at level 2 and 2.5 at level 4. Level 8 takes a small share of the range, held between
// two fixed sizes.
void FireControlRadarClass::SetGMScan() {
  const float feet = displayRange * kFeetPerNm;
  const bool near = displayRange <= 20.1f;
  float halfWidth = kGimbal;
  switch (ExpansionLevel()) {
    case 2:
      gmPatchHalf = feet / 4.0f;
      gmDetail = near ? 2 : 3;
      break;
    case 4:
      gmPatchHalf = feet / 8.0f;
      gmDetail = near ? 1 : 2;
      halfWidth = 0.26179937f;
      break;
    case 8:
      gmPatchHalf = std::clamp(feet * 0.0156f, kDbs2MinPatch, kDbs2MaxPatch);
      gmDetail = near ? 0 : 1;
      halfWidth = 0.08726645f;
      break;
    default:
      gmPatchHalf = feet / 2.0f;
      gmDetail = near ? 3 : 4;
      break;
  }
  const bool realistic = IsAGRealistic();
  // The realistic scan width comes from the pilot's azimuth setting and replaces the width chosen
  // by expansion level.
  if (realistic) halfWidth = kAzimuthTable[std::clamp(mode == GMT ? gmtAzIdx : gmAzIdx, 0, 2)];
  azScan = halfWidth;
  displayAzimuth = halfWidth;
  // Bars enough to cover the patch from its far to its near edge, at least one; a beam of no
  // width covers it with that one.
  const float h = platform != nullptr ? -static_cast<float>(platform->ZPos()) : 0.0f;
  const float d = displayRange * kFeetPerNm;
  // Depression angles to the far and near edges of the patch. From 10000 ft with d 60000 and a
  // patch of 30000 they are 0.111 and 0.322 rad; a beamWidth of 0.04 then gives 0.211 / 0.08,
  // rounded to 3 bars.
  const float far = std::atan(h / (d + gmPatchHalf));
  const float near_ = std::min(std::atan(h / (d - gmPatchHalf)), kGimbal);
  int count = 1;
  if (beamWidth > 0.0f) count = static_cast<int>((near_ - far) / (2.0f * beamWidth) + 0.5f);
  bars = std::max(count, 1);
  gmRenderer.patchHalf = gmPatchHalf;
  gmRenderer.detail = gmDetail;
  gmRenderer.azimuthLimit = realistic ? halfWidth : kGimbal;
  SetScanTiming();
}

void FireControlRadarClass::SetGMRendererGain(float gain) {
  // A gain out of range is ignored and the previous one stays in force.
  if (gain < 0.0f || gain > 1000.0f) return;
  gmRenderer.gain = gain;
}

// Says whether slewing may move the cursor. The first two ways in need the map to hold no lock;
// the last, a designated pod with the pod or the missile seeker in control, works even with one.
bool FireControlRadarClass::GMCursorAccepted() const {
  const bool noLock = lockedTarget == nullptr;
  if (IsSOI() && noLock) return true;
  auto* vehicle = dynamic_cast<SimVehicleClass*>(platform);
  const SimFireControl* fcc = vehicle != nullptr ? vehicle->GetFCC() : nullptr;
  if (fcc == nullptr) return false;
  if (fcc->GetSubMode() == SimFireControl::kCCRP && noLock) return true;
  if (!fcc->GetRadarPageCues().podDesignated) return false;
  const LaserPodClass* pod = FindLaserPod(vehicle);
  if (pod != nullptr && pod->IsSOI()) return true;
  const SimStores* sms = vehicle->GetSMS();
  if (sms == nullptr || sms->CurWeaponType() != kWeaponAgm65) return false;
  const auto* seeker = dynamic_cast<const DrawableClass*>(sms->CurrentSeeker());
  return seeker != nullptr && seeker->IsSOI();
}

// Slews the cursor and refreshes its world offset. A call with zero movement is useful in itself:
// it reapplies the limits, and the offset is recomputed even when the cursor is not accepted.
void FireControlRadarClass::MoveGMCursor(float dx, float dy) {
  if (GMCursorAccepted()) {
    float& x = gm.cursorX;
    float& y = gm.cursorY;
    if (dx != 0.0f || dy != 0.0f) {
      float k = 1.0f;
      if ((flags & kDbs2) != 0) {
        k = g_fDBS2factor;
      } else if ((flags & kDbs1) != 0) {
        k = g_fDBS1factor;
      } else if ((flags & kExpanded) != 0) {
        k = g_fEXPfactor;
      }
      y += k * dy * 0.5f;
      x += k * dx * 0.5f;
    }
    if ((flags & kSnowplow) != 0) {
      // Half-width of the fan at the cursor's height; the fan's point is at y -1. At y -0.5 the
      // edge is 0.79.
      const float edge = (y + 1.0f) * kFanSlope;
      if (std::fabs(x) > edge) {
        if (std::fabs(x) < 0.05f) {
          x = 0.0f;
        } else if (dx != 0.0f && dy == 0.0f) {
          // A purely sideways slew slides up along the fan's edge instead of stopping: x 0.9 lifts
          // y to about -0.43. Any other movement pulls x back to the edge.
          y = std::fabs(x) / kFanSlope - 1.0f;
        } else {
          // Before the clamp below, y may lie under the fan's point, where the edge is negative.
          // The floor of 0 keeps copysign from turning that into a false width.
          x = std::copysign(std::max(edge, 0.0f), x);
        }
      }
    }
    x = std::clamp(x, -kGMCursorLimit, kGMCursorLimit);
    y = std::clamp(y, -kGMCursorLimit, kGMCursorLimit);
  }
  GMOffsetsFromCursor();
}

// Turns the cursor from scope axes to world axes. With scope angle 0 and a side of 30000, cursorY
// 0.5 gives offsetX 15000, and cursorX feeds offsetY.
void FireControlRadarClass::GMOffsetsFromCursor() {
  const float a = gm.scopeAngle, s2 = ScopeSide();
  gm.offsetX = (gm.cursorY * std::cos(a) - gm.cursorX * std::sin(a)) * s2;
  gm.offsetY = (gm.cursorX * std::cos(a) + gm.cursorY * std::sin(a)) * s2;
}

// The inverse of GMOffsetsFromCursor. A side of zero leaves the cursor as it was rather than
// dividing by it.
void FireControlRadarClass::GMCursorFromOffset(float a) {
  const float s2 = ScopeSide();
  if (s2 <= 0.0f) return;
  gm.cursorY = (gm.offsetY * std::sin(a) + gm.offsetX * std::cos(a)) / s2;
  gm.cursorX = (gm.offsetY * std::cos(a) - gm.offsetX * std::sin(a)) / s2;
}

// Rescales the cursor so that it stays on the same ground point when the range doubles or halves;
// the range itself is not changed here. Scaling is about the aircraft at y -1, so cursorY 0
// becomes -0.5 going out and returns to 0 coming in.
void FireControlRadarClass::StepGMRange(int direction) {
  const bool realistic = IsAGRealistic();
  if (direction > 0) {
    // At the end of the realistic ranges the cursor must not be rescaled either.
    if (realistic && (((mode == GM || mode == SEA) && gmRangeIdx > 3) || (mode == GMT && gmRangeIdx > 2))) return;
    gm.cursorX /= 2.0f;
    gm.cursorY = (gm.cursorY + 1.0f) / 2.0f - 1.0f;
  } else if (direction < 0) {
    if (realistic && gmRangeIdx <= 0) return;
    gm.cursorX *= 2.0f;
    gm.cursorY = (gm.cursorY + 1.0f) * 2.0f - 1.0f;
  }
  // Coming in can throw the cursor off the scope, as from 0.5 to 2.0. This call clamps it and
  // brings the offset up to date.
  MoveGMCursor(0.0f, 0.0f);
}

// Returns 1, -1 or 0 from how high the cursor stands on the scope. The measure q is half the
// square of y + 1, so it runs from 0 at the bottom through 0.5 in the middle to 2 at the top.
int FireControlRadarClass::GetGMRangeStep() const {
  const float y = gm.cursorY;
  const float q = 2.0f * ((y + 1.0f) / 2.0f) * ((y + 1.0f) / 2.0f);
  const bool snowplow = (flags & kSnowplow) != 0;
  int step = 0;
  if (IsAGRealistic()) {
    float lower = 0.0f, upper = 0.0f;
    // Ranges are matched exactly; any other value ends in the log line with no step. At 10 the
    // lower bound of 0 cannot be undercut, and at 80 the upper bound of 2 lies beyond the cursor's
    // limit, so neither end steps outward past these ranges.
    if (displayRange == 10.0f) {
      lower = 0.0f;
      upper = snowplow ? 1.6f : 0.48f;
    } else if (displayRange == 20.0f) {
      lower = snowplow ? 0.0078f : 0.05f;
      upper = snowplow ? 1.7f : 1.797f;
    } else if (displayRange == 40.0f) {
      lower = snowplow ? 0.0088f : 0.236f;
      upper = snowplow ? 1.7f : 1.8028f;
    } else if (displayRange == 80.0f) {
      lower = snowplow ? 0.014497f : 0.4f;
      upper = 2.0f;
    } else {
      LogError("Should not get here", __LINE__, "GMScope", __DATE__);
      return 0;
    }
    if ((flags & kGroundAutoRange) == 0 || (flags & kFreeze) != 0) return 0;
    if (q > upper) step = 1;
    if (q < lower) step = -1;
  } else {
    // Worked out for y, this steps out above about 0.34 and in below about -0.58.
    if (q > 0.9025f) step = 1;
    if (q < 0.425f * (y + 1.0f) / 2.0f) step = -1;
  }
  const int limit = ((flags & (kDbs1 | kDbs2)) != 0 || mode == GMT || mode == SEA) ? 3 : 4;
  const int next = curRangeIdx + step;
  // The upper limit is tested only for outward steps, so a range already above it can still come
  // down.
  if (next < 0 || (step > 0 && next >= limit)) return 0;
  return step;
}

void FireControlRadarClass::AutoRangeToPoint() {
  // The cursor is centred even when the checks below leave the range alone.
  CursorZero();
  if ((flags & kNorm) == 0 || (flags & kSnowplow) != 0 || platform == nullptr) return;
  const float dx = gm.designatedX - static_cast<float>(platform->XPos());
  const float dy = gm.designatedY - static_cast<float>(platform->YPos());
  const float distance = std::sqrt(dx * dx + dy * dy);
  // Takes the first range that reaches past the point. When none does, the index stays beyond the
  // loop's entries, and the cap brings it back into the table.
  int index = 5;
  for (int i = 0; i < 5; ++i) {
    if (kRangeTable[i] * kFeetPerNm > distance) {
      index = i;
      break;
    }
  }
  const int cap = ((flags & (kDbs1 | kDbs2)) != 0 || mode == GMT || mode == SEA) ? 2 : 3;
  index = std::min(index, cap);
  if (mode != GM) flags &= ~(kDbs1 | kDbs2);
  // Both indices and both forms of the range change together, and SetGMScan then rebuilds the
  // patch from them.
  curRangeIdx = gmRangeIdx = index;
  displayRange = kRangeTable[index];
  tdisplayRange = displayRange * kFeetPerNm;
  SetGMScan();
}

void FireControlRadarClass::SetGroundLock(VuEntity* object) {
  // Locking the same object again must not recentre the map or move the cursor.
  if (object != nullptr && lockedTarget != nullptr && lockedTarget->BaseData() == object) return;
  if (object == nullptr && lockedTarget == nullptr) return;
  SetSensorTargetEntity(object);
  if (object == nullptr) return;
  const float ox = static_cast<float>(object->XPos()), oy = static_cast<float>(object->YPos());
  // The expanded views centre the map on the target, whereas the normal view leaves the centre
  // alone and puts the cursor on the target.
  if ((flags & kNorm) == 0) {
    gm.centerX = ox;
    gm.centerY = oy;
    CursorZero();
    return;
  }
  gm.offsetX = ox - gm.centerX;
  gm.offsetY = oy - gm.centerY;
  // The offset is turned by the bearing to the map centre, which GMCentreAndAntenna last worked
  // out, not by the scope angle.
  const float b = gmBearing, s2 = ScopeSide();
  if (s2 <= 0.0f) return;
  gm.cursorY = (gm.offsetX * std::cos(b) + gm.offsetY * std::sin(b)) / s2;
  gm.cursorX = (gm.offsetY * std::cos(b) - gm.offsetX * std::sin(b)) / s2;
}

// Releases the lock while choosing where the map and cursor go next. In snowplow the offset is
// taken from the target's last position, so the cursor stays there.
void FireControlRadarClass::DropGroundLock() {
  if (lockedTarget == nullptr) return;
  const VuEntity* lock = lockedTarget->BaseData();
  const float a = gm.scopeAngle, s2 = ScopeSide();
  const float px = gm.ownX + std::cos(a) * s2, py = gm.ownY + std::sin(a) * s2;
  const bool snowplow = (flags & kSnowplow) != 0;
  const bool realistic = IsAGRealistic();
  bool follow = false;
  if (realistic) {
    if (!snowplow) {
      gm.centerX = px;
      gm.centerY = py;
    } else if (lock != nullptr) {
      gm.offsetX = static_cast<float>(lock->XPos()) - px;
      gm.offsetY = static_cast<float>(lock->YPos()) - py;
      follow = true;
    }
  } else if ((flags & kNorm) != 0) {
    if (snowplow && lock != nullptr) {
      gm.offsetX = static_cast<float>(lock->XPos()) - px;
      gm.offsetY = static_cast<float>(lock->YPos()) - py;
    } else {
      gm.centerX = px;
      gm.centerY = py;
    }
    follow = true;
  }
  if (follow) GMCursorFromOffset(a);
  // Comes after the target's position has been read, since the lock pointer was obtained through
  // the target being cleared.
  ClearSensorTarget();
  // GMLockRange holds the scan direction at 0 during a realistic lock, so the sweep has to be
  // started again here.
  if (realistic) scanDir = 1.0f;
}

// --- The scope page ---

void FireControlRadarClass::GMExpandStep() {
  if (fovStepCmd == 0) return;
  // The command is used up at once, so one press gives one step.
  fovStepCmd = 0;
  const int level = ExpansionLevel();
  int next = level;
  if (mode == GM && displayRange <= 40.0f) {
    // Level values double as flag bits. GM out to 40 cycles 1, 2, 4, 8 and back to 1; elsewhere
    // only 1 and 2 alternate, and level 4 or 8 falls back to 1.
    next = level == 1 ? 2 : level == 2 ? 4 : level == 4 ? 8 : level == 8 ? 1 : level;
  } else {
    next = level == 1 ? 2 : level == 0 ? 0 : 1;
  }
  flags = (flags & ~kExpansionLevels) | static_cast<uint32_t>(next);
  SetGMScan();
  if (IsAGRealistic()) flags &= ~kFreeze;
}

// Settles the centre, then points the antenna at the centre or cursor. While frozen, the stored
// position, angle and centre stay put, but the antenna angles still follow the aircraft's present
// position.
void FireControlRadarClass::GMCentreAndAntenna() {
  if (platform == nullptr) return;
  const bool norm = (flags & kNorm) != 0, snowplow = (flags & kSnowplow) != 0;
  const float s2 = ScopeSide();
  if ((flags & kFreeze) == 0) {
    gm.ownX = static_cast<float>(platform->XPos());
    gm.ownY = static_cast<float>(platform->YPos());
    gm.ownZ = static_cast<float>(platform->ZPos());
    gm.scopeAngle = platform->Yaw();
    gmFrozenX = gm.ownX;
    gmFrozenY = gm.ownY;
    const float a = gm.scopeAngle;
    const float px = gm.ownX + std::cos(a) * s2, py = gm.ownY + std::sin(a) * s2;
    const VuEntity* lock = lockedTarget != nullptr ? lockedTarget->BaseData() : nullptr;
    if (lock == nullptr) {
      gm.centerX = snowplow ? px : gm.designatedX;
      gm.centerY = snowplow ? py : gm.designatedY;
      // Without a lock, the expanded views move the centre itself by the cursor offset; the normal
      // view keeps the offset separate.
      if (!norm) {
        gm.centerX += gm.offsetX;
        gm.centerY += gm.offsetY;
      }
    } else if (!norm) {
      gm.centerX = static_cast<float>(lock->XPos());
      gm.centerY = static_cast<float>(lock->YPos());
    } else if (!snowplow) {
      gm.centerX = gm.designatedX;
      gm.centerY = gm.designatedY;
    } else {
      gm.centerX = px;
      gm.centerY = py;
      // With a snowplow lock the centre travels with the aircraft, so the offset is renewed each
      // frame to stay on the target.
      gm.offsetX = static_cast<float>(lock->XPos()) - px;
      gm.offsetY = static_cast<float>(lock->YPos()) - py;
    }
    gm.centerZ = simhook::GroundLevel(gm.centerX, gm.centerY);
    gmGroundPoint[0] = gm.centerX;
    gmGroundPoint[1] = gm.centerY;
    gmGroundPoint[2] = gm.centerZ;
  }
  // The offset is added only in the normal view. Elsewhere the centre already includes it or is
  // the target itself.
  const float ax = gm.centerX + (norm ? gm.offsetX : 0.0f), ay = gm.centerY + (norm ? gm.offsetY : 0.0f);
  const float az_ = gm.centerZ + (norm ? gm.offsetZ : 0.0f);
  const float ownX = static_cast<float>(platform->XPos()), ownY = static_cast<float>(platform->YPos());
  gmBearing = std::atan2(gm.centerY - ownY, gm.centerX - ownX);
  const float a = gm.scopeAngle;
  const float dx = ax - ownX, dy = ay - ownY;
  if (s2 > 0.0f) {
    // The aircraft is at -1 on this scale and a point one side length ahead is at 0: with a side
    // of 30000, a point 45000 ahead gives 0.5.
    gmScopeCursorY = std::clamp((std::cos(a) * dx + std::sin(a) * dy) / s2 - 1.0f, -0.95f, 0.95f);
    gmScopeCursorX = std::clamp((std::cos(a) * dy - std::sin(a) * dx) / s2, -0.95f, 0.95f);
  }
  float azimuth = Wrap(std::atan2(dy, dx) - platform->Yaw());
  // With z pointing down, a target below gives a negative angle: 10000 below and 10000 out is -45
  // degrees before pitch is taken off. The 0.1 avoids dividing by zero straight overhead.
  const float elevation =
      std::atan(-(az_ - static_cast<float>(platform->ZPos())) / std::sqrt(dx * dx + dy * dy + 0.1f)) - platform->Pitch();
  // Past 60 degrees the map returns to the normal view and loses its lock. The realistic antenna
  // waits at the limit; otherwise the cursor is reset and the antenna looks straight ahead.
  if (std::fabs(azimuth) > kSixty) {
    if (IsAGRealistic()) {
      azimuth = std::copysign(kSixty, azimuth);
    } else {
      CursorZero();
      MoveGMCursor(0.0f, 0.0f);
      azimuth = 0.0f;
    }
    flags = (flags & ~kExpansionLevels) | kNorm;
    SetGMScan();
    DropGroundLock();
  }
  SetSeekerPos(azimuth, elevation);
}

void FireControlRadarClass::GMGain() {
  const bool realistic = IsAGRealistic();
  if (gainCmd != 0.0f) {
    gainLevel = std::clamp(gainLevel + (gainCmd >= 1.0f ? 1.5f : -1.5f), -5.0f, 20.0f);
    // The two powers form one curve, since 0.8 is 1 / 1.25: a level of 1.5 gives 1.40 and -1.5
    // gives 0.72.
    gainFactor = gainLevel > 0.0f ? std::pow(1.25f, gainLevel) : gainLevel < 0.0f ? std::pow(0.8f, -gainLevel) : 1.0f;
    SetGMRendererGain(realistic ? gainFactor : gmRenderer.gain * gainCmd);
    gainCmd = 0.0f;
  }
  if (gainForced) {
    // The positive half of the axis is stretched by a third, so 15 becomes 20, the top level the
    // button steps can reach.
    gainLevel = lastGainAxis > 0.0f ? lastGainAxis + lastGainAxis / 3.0f : lastGainAxis;
    SetGMRendererGain(std::pow(1.25f, gainLevel));
    gainForced = false;
  }
  if (realistic && gainChanged) {
    SetGMRendererGain(std::pow(1.25f, gainLevel));
    gainChanged = false;
  }
}

// The sweep handed to the painting renderer.
void FireControlRadarClass::GMSweep() {
  // The sweep values of the last live frame are left standing while frozen.
  if ((flags & kFreeze) != 0) {
    gmRenderer.frozen = true;
    return;
  }
  gmRenderer.frozen = false;
  const float half = azScan > 0.0f ? azScan : kGimbal;
  beamAz = std::clamp(beamAz, -half, half);
  // Progress runs from 0 to 100 in the direction of travel. Halfway to the right edge it is 75
  // moving right and, after the turnover below, 25 moving left.
  int p = static_cast<int>(std::lround((beamAz / half + 1.0f) * 50.0f));
  if (scanDir == -1.0f) p = 100 - p;
  gmRenderer.sweepProgress = p;
  gmRenderer.sweepAzimuth = gmBearing + beamAz;
  gmRenderer.sweepLimit = IsAGRealistic() && half < kSixty ? SeekerAz() : 0.0f;
  gmRenderer.sweepsRight = scanDir == 1.0f;
}

void FireControlRadarClass::GMOverlays(uint32_t colour) {
  display->SetColor(colour);
  const bool realistic = IsRealisticAvionics();
  const float s = gmPatchHalf > 0.0f ? gmPatchHalf : 1.0f;
  const float tick = realistic ? 0.065f : 0.1f;
  // The map stands still while frozen, so the aircraft symbol is moved over it by the distance
  // flown since, in patch units, and turned by the change of heading.
  if ((flags & kFreeze) != 0 && platform != nullptr) {
    const float a = gm.scopeAngle;
    const float dx = static_cast<float>(platform->XPos()) - gmFrozenX, dy = static_cast<float>(platform->YPos()) - gmFrozenY;
    const float x = (-std::sin(a) * dx + std::cos(a) * dy) / s, y = (std::cos(a) * dx + std::sin(a) * dy) / s;
    const planview::MovedOrigin at(display, x, y, platform->Yaw() - a);
    display->Line(0.1f, 0.0f, -0.1f, 0.0f);
    display->Line(0.0f, 0.1f, 0.0f, -0.2f);
  }
  // In the expanded views the crosshair stays in the middle and a small cross marks where the
  // point would be in the normal view. This branch draws its own overlays and returns.
  if ((flags & kNorm) == 0) {
    const float cx = gmScopeCursorX, cy = gmScopeCursorY;
    if (realistic) {
      FilledRect(display, cx - 0.04f, cy - 0.02f, cx + 0.04f, cy + 0.02f);
      FilledRect(display, cx - 0.02f, cy - 0.04f, cx + 0.02f, cy + 0.04f);
    } else {
      display->Line(cx - 0.1f, cy, cx + 0.1f, cy);
      display->Line(cx, cy - 0.1f, cx, cy + 0.1f);
    }
    if (lockedTarget != nullptr) Diamond(display, 0.0f, 0.0f, realistic);
    display->Line(-1.0f, 0.0f, 1.0f, 0.0f);
    display->Line(0.0f, -1.0f, 0.0f, 1.0f);
    // Right end of a bar 1500 ft long that starts at -0.75. With a patch of 6000 it is 0.25 long
    // and ends at -0.5.
    const float e = 1500.0f / s - 0.75f;
    display->Line(-0.75f, 0.75f, -0.75f, 0.8f);
    display->Line(-0.75f, 0.8f, e, 0.8f);
    display->Line(e, 0.8f, e, 0.75f);
    if ((flags & kDbs1) != 0) {
      for (const float v : {0.25f, -0.25f}) {
        display->Line(v, -tick, v, tick);
        display->Line(-tick, v, tick, v);
      }
    }
    return;
  }
  const float X = gm.cursorX, Y = gm.cursorY;
  if (lockedTarget != nullptr) Diamond(display, X, Y, realistic);
  display->Line(-1.0f, Y, 1.0f, Y);
  display->Line(X, -1.0f, X, 1.0f);
  for (const float v : {0.25f, -0.25f}) {
    display->Line(X + v, Y - tick, X + v, Y + tick);
    display->Line(X - tick, Y + v, X + tick, Y + v);
  }
  if (realistic && lockedTarget != nullptr) return;
  constexpr float kFrom = 213.0f * kPi / 180.0f, kTo = 333.0f * kPi / 180.0f;
  // Arcs are centred on the aircraft at (0, -1), so radii 0.5, 1 and 1.5 mark a quarter, half and
  // three quarters of the scope's height.
  if (displayRange <= 10.0f) {
    display->Arc(0.0f, -1.0f, 1.0f, kFrom, kTo);
  } else {
    for (const float r : {0.5f, 1.0f, 1.5f}) display->Arc(0.0f, -1.0f, r, kFrom, kTo);
  }
  if (!realistic) {
    // These edges rise half a unit per unit sideways, the same sector limit GroundReturn applies
    // to listed objects.
    display->Line(0.0f, -1.0f, 1.0f, -0.5f);
    display->Line(0.0f, -1.0f, -1.0f, -0.5f);
  }
}

void FireControlRadarClass::GMLabels() {
  const bool realistic = IsRealisticAvionics();
  if (!IsGMDecluttered(1)) LabelButton(0, mode == GM ? "GM" : mode == GMT ? "GMT" : "SEA");
  if (!IsGMDecluttered(2)) LabelButton(1, realistic && (flags & kGroundAutoRange) != 0 ? "AUTO" : "MAN");
  if (!IsGMDecluttered(4)) {
    const int level = ExpansionLevel();
    const char* name = level == 2 ? "EXP" : level == 4 ? "DBS1" : level == 8 ? "DBS2" : realistic ? "NORM" : "NRM";
    LabelButton(2, name);
  }
  if (!IsGMDecluttered(8)) LabelButton(3, "OVRD", nullptr, isEmitting == 0);
  if (!IsGMDecluttered(16)) LabelButton(4, "CNTL", nullptr, (flags & kControlPage) != 0);
  // An open menu page takes the place of the remaining labels.
  if (IsMenuPageUp()) {
    DrawMenuPage();
    return;
  }
  if (!IsGMDecluttered(32)) LabelButton(5, "BARO");
  if (!IsGMDecluttered(64)) {
    LabelButton(6, "FZ", nullptr, (flags & kFreeze) != 0);
    LabelButton(7, "SP", nullptr, (flags & kSnowplow) != 0);
    LabelButton(9, "STP", nullptr, (flags & kSnowplow) == 0);
  }
  if (!IsGMDecluttered(128)) LabelButton(8, "CZ");
  DrawGMBottomRow();
  if (!IsGMDecluttered(0x8000)) {
    char text[16];
    std::snprintf(text, sizeof text, "%.0f", static_cast<double>(azScan * kTensOfDegrees));
    LabelButton(17, "A", realistic ? text : "6");
  }
}

void FireControlRadarClass::GMLockRange() {
  if (lockedTarget == nullptr || lockedTargetData == nullptr) return;
  const float range = lockedTargetData->range, feet = displayRange * kFeetPerNm;
  if (!IsAGRealistic() || ((flags & kGroundAutoRange) != 0 && (flags & kFreeze) == 0)) {
    // The thresholds leave a gap against hunting: a target at 0.9 of the range is at 0.45 once the
    // range doubles, still above the 0.4 that would bring it back.
    if (range > 0.9f * feet && curRangeIdx < 4) rangeChangeCmd = 1;
    if (range < 0.4f * feet && curRangeIdx > 0) rangeChangeCmd = -1;
  }
  if (IsAGRealistic()) {
    // The realistic antenna stops sweeping and stares at the target until DropGroundLock restarts
    // the scan.
    scanDir = 0.0f;
    SetSeekerPos(lockedTargetData->az, lockedTargetData->el);
  }
}

// The expansion step and the centre come before any drawing, which uses their patch, cursor and
// bearing. Without a display these steps and the lock's range control still run.
void FireControlRadarClass::DrawGMScope() {
  GMExpandStep();
  GMCentreAndAntenna();
  if (display != nullptr) {
    const uint32_t colour = display->GetColor();
    display->SetViewportRelative(-0.8f, 0.75f, 0.8f, -0.75f);
    // With a painting renderer only its gain and sweep are set here; without one the listed
    // objects are drawn as symbols.
    if (gmPainterPresent) {
      GMGain();
      GMSweep();
    } else {
      display->SetColor(colour);
      DrawMovingTargets(ModeGroundList());
    }
    GMOverlays(colour);
    // Labels and scales use the full page, so the map's smaller viewport has to be undone first.
    display->SetViewportRelative(-1.0f, 1.0f, 1.0f, -1.0f);
    if (IsRealisticAvionics()) {
      float x0 = 0.0f;
      GetOsbPosition(19, &x0, nullptr);
      x0 += 0.02f;
      display->Line(x0, 0.95f, x0 + 0.07f, 0.95f);
      display->Line(x0, 0.95f, x0, 0.75f);
      display->Line(x0, 0.75f, x0 + 0.07f, 0.75f);
      // The pointer spans the bracket exactly: level -5 sits at 0.75 and level 20 at 0.95.
      const planview::MovedOrigin at(display, x0, 0.75f + 0.008f * (gainLevel + 5.0f));
      display->Line(0.0f, 0.0f, 0.0566f, 0.0566f);
      display->Line(0.0f, 0.0f, 0.0566f, -0.0566f);
    }
    DrawAntennaCarets();
    DrawTicks();
    if (!IsGMDecluttered(0x20000)) DrawRangeArrows();
    if (!IsAirDecluttered(0x10000)) DrawRangeScale();
    display->SetColor(colour);
    GMLabels();
    display->SetColor(colour);
  }
  GMLockRange();
}

void FireControlRadarClass::DrawGMBottomRow() {
  if (!IsRealisticAvionics()) {
    LabelButton(10, "DCLT", nullptr, (flags & kGroundDeclutter) != 0);
    LabelButton(11, "SMS");
    LabelButton(13, "MENU", nullptr, true);
    LabelButton(14, "SWAP");
    return;
  }
  if (!IsGMDecluttered(512)) LabelButton(10, "DCLT", nullptr, (flags & kGroundDeclutter) != 0);
  // Pairs of button number and the declutter bit that hides its label.
  constexpr int kButtons[3][2] = {{11, 1024}, {13, 4096}, {14, 8192}};
  for (const auto& b : kButtons) {
    if (!IsGMDecluttered(static_cast<uint32_t>(b[1]))) MfdCommonLabel(*this, b[0]);
  }
  const auto* player = dynamic_cast<AircraftClass*>(SimDriver.PlayerEntity());
  const int rf = player != nullptr ? player->rfSwitch : 0;
  if (rf == AircraftClass::kRFQuiet || rf == AircraftClass::kRFSilent) {
    // In the quiet and silent settings the usual label of button 12 gives way to the switch
    // position, or to nothing when this test holds.
    if (player->mFaults == nullptr || player->mFaults->GetFault(10) == 1024) return;
    LabelButton(12, "RDY", rf == AircraftClass::kRFQuiet ? "QUIET" : "SILENT");
    return;
  }
  if (!IsGMDecluttered(2048)) MfdCommonLabel(*this, 12);
}

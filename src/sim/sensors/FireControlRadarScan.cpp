// FireControlRadarClass's antenna and detection: the beam's motion through the scan the mode set up
// and the window it sweeps each frame, the beam test, the detection test with its track-jump and
// chaff rules, the cell merge of one frame's detections, and the radar-return history of an entry.
#include <algorithm>
#include <cmath>

#include "app/ConfigVars.h"
#include "platform/Rand.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/core/base/SimTarget.h"
#include "sim/core/objects/RelGeom.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/objects/SimMover.h"
#include "sim/core/objects/SimVehicle.h"
#include "sim/sensors/FireControlRadar.h"
#include "sim/sensors/FireControlRadarHooks.h"
#include "sim/sensors/RadarData.h"
#include "vortlib/classtable/ClassData.h"
#include "vortlib/entities/GameRandom.h"
#include "vu/core/VuDatabase.h"

namespace {

constexpr float kPi = 3.1415923f;
constexpr float kDegreesToRadians = 0.01745329f;
constexpr float kRangeCellFeet = 9833.192f;
constexpr float kClosureCellFps = 23.69896f;
constexpr uint32_t kCoastWindowMs = 7999;
// This is 3/pi, so an angle of 60 degrees (1.0472 rad) maps to 1.0, the edge of the cursor's -1 to
// 1 range.
constexpr float kHistoryScale = 0.95492977f;

// Removes or adds whole turns until the angle lies between -kPi and kPi: 4.0 rad becomes about
// -2.28. Sums of headings and azimuths can leave that range, so they pass through here before they
// are compared or drawn.
float Wrap(float angle) {
  while (angle > kPi) angle -= 2.0f * kPi;
  while (angle < -kPi) angle += 2.0f * kPi;
  return angle;
}

// Takes one step towards the goal and returns the goal itself once it is within reach, so callers
// can test for arrival with ==. From 8 with a goal of 10 and a step of 5 the result is exactly 10,
// not 13.
float MoveToward(float value, float goal, float step) {
  if (value < goal) return std::min(goal, value + step);
  return std::max(goal, value - step);
}

float Random01() { return static_cast<float>(platform::Rand()) / 32767.0f; }

// The share of chaff captures by range (feet).
float ChaffShare(float range) {
  // The two tables are paired point by point and joined by straight lines. At 2250 ft the range is
  // halfway from 1500 to 3000, so the share is 0.1 + 0.5 * 0.4 = 0.3.
  constexpr float kRanges[] = {0.0f, 1500.0f, 3000.0f, 11250.0f, 18750.0f, 30000.0f};
  constexpr float kValues[] = {0.0f, 0.1f, 0.5f, 0.5f, 0.2f, 0.1f};
  if (range <= kRanges[0]) return kValues[0];
  for (int i = 1; i < 6; ++i) {
    if (range <= kRanges[i]) {
      const float t = (range - kRanges[i - 1]) / (kRanges[i] - kRanges[i - 1]);
      return kValues[i - 1] + t * (kValues[i] - kValues[i - 1]);
    }
  }
  // Past the last point the share stays at 0.1 and is not extrapolated.
  return kValues[5];
}

// Symbols other than 3, 7 and 16 pass through unchanged, 4, 8 and 17 among them, so a symbol that
// is already coasting stays as it is.
int CoastingSymbol(int symbol) {
  if (symbol == 3) return 4;
  if (symbol == 7) return 8;
  if (symbol == 16) return 17;
  return symbol;
}

}  // namespace

// The azimuth and elevation of an entry from the positions, the elevation corrected beyond 60
// degrees of the target's pitch.
static void GeometricAzEl(SimMoverClass* platform, SimTargetEntry* entry, float* az, float* el) {
  *az = CalcRelAzToTarget(platform, entry);
  *el = CalcElevationToEntity(platform, entry);
  const auto* object = entry->BaseData();
  const float pitch = object != nullptr ? object->Pitch() : 0.0f;
  constexpr float kSixty = FireControlRadarClass::kGimbal;
  // Only the excess over the limit counts: a target pitched up 70 degrees lowers the elevation by
  // 10 degrees, and one pitched down 70 raises it by 10.
  if (pitch > kSixty) *el -= pitch - kSixty;
  if (pitch < -kSixty) *el += -pitch - kSixty;
}

// Runs one branch per frame, in order of priority: following the lock, a parked beam, the slew to
// the scan's start after a mode change, the step to the next bar or column, then the normal sweep.
// beamAz and beamEl are kept relative to the seeker centre, and so is the window while it is being
// built; the last four lines shift the window to the angles that InBeam compares.
void FireControlRadarClass::MoveAntenna() {
  if (const auto* aircraft = dynamic_cast<const AircraftClass*>(platform);
      aircraft != nullptr && IsPlayerVehicle(aircraft) && aircraft->rfSwitch != AircraftClass::kRFNormal) {
    SetEmitting(0);
  }
  float rate = scanRate;
  if (mode == LRS || (mode == STT && ReturnMode() == LRS)) rate *= 0.5f;
  // The two factors multiply, so with both flags set the beam moves at 0.375 of the scan rate.
  if (mode == GM && (flags & kDbs1) != 0) rate *= 0.75f;
  if (mode == GM && (flags & kDbs2) != 0) rate *= 0.5f;
  const float s = rate * SimFrameTimeSeconds();
  const float bw = beamWidth;
  auto beamWindow = [&] {
    azLeft = beamAz - bw;
    azRight = beamAz + bw;
    elBottom = beamEl - bw;
    elTop = beamEl + bw;
  };
  // Picks the next column and wraps to the opposite edge when it passes the limit: from 8 with a
  // step of 4 and a limit of 10, 12 is outside and the next column is -10.
  auto startTransition = [&](float& next, float from, float step, float limit) {
    next = from + step;
    if (next < -limit || next > limit) next = step < 0.0f ? limit : -limit;
    flags |= kBarTransition;
  };
  if ((flags & kTracking) != 0) {
    if (lockedTarget == nullptr) {
      flags &= ~(kBarTransition | kTracking);
      scanDir = 1.0f;
    } else {
      float az = 0.0f, el = 0.0f;
      GeometricAzEl(platform, lockedTarget, &az, &el);
      // The window tested here is still the one left by the previous frame, already shifted to
      // include the seeker centre. Once the target has been inside it, the beam heads back to the
      // centre in STT, or to the scan corner in other modes, and following ends on arrival.
      if (az >= azLeft && az <= azRight && el >= elBottom && el <= elTop) {
        scanDir = -1.0f;
        const float goalAz = mode == STT ? 0.0f : azScan, goalEl = mode == STT ? 0.0f : elScan;
        beamAz = MoveToward(beamAz, goalAz, s);
        beamEl = MoveToward(beamEl, goalEl, s);
        if (beamAz == goalAz && beamEl == goalEl) {
          flags &= ~(kBarTransition | kTracking);
          scanDir = 1.0f;
        }
      } else {
        scanDir = 1.0f;
        beamAz = MoveToward(beamAz, az - seekerAzCenter, s);
        beamEl = MoveToward(beamEl, el - seekerElCenter, s);
        // The limits apply to seeker centre plus beam, so the centre is taken off them: with the
        // centre at 20 degrees the beam may go from -80 to 40.
        const float heldAz = std::clamp(beamAz, -kGimbal - seekerAzCenter, kGimbal - seekerAzCenter);
        const float heldEl = std::clamp(beamEl, -kGimbal - seekerElCenter, kGimbal - seekerElCenter);
        if (heldAz != beamAz || heldEl != beamEl) scanDir = -1.0f;
        beamAz = heldAz;
        beamEl = heldEl;
      }
    }
    beamWindow();
  } else if (scanDir == 0.0f) {
    // A scan direction of zero parks the beam, as ACM_BORE and ACM_LOCK set it up. The window is
    // then simply one beam width to each side.
    beamWindow();
  } else if ((flags & kModeChanged) != 0) {
    // After a mode change the beam first travels to the corner where the scan begins, lowest
    // azimuth and highest elevation. The normal sweep cannot start until both axes have arrived
    // and the flag is cleared.
    beamAz = MoveToward(beamAz, -azScan, s);
    beamEl = MoveToward(beamEl, elScan, s);
    if (beamAz == -azScan && beamEl == elScan) flags &= ~kModeChanged;
    beamWindow();
  } else if ((flags & kBarTransition) != 0) {
    if ((flags & kVertical) != 0) {
      const float old = beamAz;
      beamAz = MoveToward(beamAz, nextColumnAz, s);
      azLeft = std::min(old, beamAz) + (beamAz < old ? -bw : bw);
      azRight = std::max(old, beamAz) + (beamAz < old ? -bw : bw);
      elBottom = beamEl - bw;
      elTop = beamEl + bw;
      if (beamAz == nextColumnAz) flags &= ~kBarTransition;
    } else {
      const float old = beamEl;
      beamEl = MoveToward(beamEl, nextBarEl, s);
      // The window covers only the strip newly reached in this frame. With a beam width of 2, a
      // move down from 10 to 7 gives 5 to 8; the part above 8 was inside the previous window.
      elBottom = std::min(old, beamEl) + (beamEl < old ? -bw : bw);
      elTop = std::max(old, beamEl) + (beamEl < old ? -bw : bw);
      azLeft = beamAz - bw;
      azRight = beamAz + bw;
      if (beamEl == nextBarEl) flags &= ~kBarTransition;
    }
  } else if ((flags & kVertical) != 0) {
    const float old = beamEl;
    beamEl += s * scanDir;
    // Successive windows meet edge to edge, so the sweep neither skips nor repeats an angle at any
    // frame rate. Moving up from 0 by 5 with a beam width of 2 gives 2 to 7, and the next frame
    // starts at 7.
    elBottom = scanDir > 0.0f ? old + bw : beamEl - bw;
    elTop = scanDir > 0.0f ? beamEl + bw : old - bw;
    azLeft = beamAz - bw;
    azRight = beamAz + bw;
    if (beamEl > elScan || seekerElCenter + beamEl > kGimbal) {
      beamEl = elScan;
      scanDir = -1.0f;
      startTransition(nextColumnAz, beamAz, barWidth, azScan);
    } else if (beamEl < -elScan || seekerElCenter + beamEl < -kGimbal) {
      beamEl = -elScan;
      scanDir = 1.0f;
      startTransition(nextColumnAz, beamAz, barWidth, azScan);
    }
  } else {
    const float old = beamAz;
    beamAz += s * scanDir;
    azLeft = scanDir > 0.0f ? old + bw : beamAz - bw;
    azRight = scanDir > 0.0f ? beamAz + bw : old - bw;
    elBottom = beamEl - bw;
    elTop = beamEl + bw;
    bool turned = false;
    if (beamAz > azScan || seekerAzCenter + beamAz > kGimbal) {
      // The sweep turns at the scan edge or at the gimbal limit, whichever comes first. With the
      // centre at 40 degrees and a half scan of 30, it turns at 20, where the antenna stands at
      // 60.
      beamAz = std::min(azScan, kGimbal - seekerAzCenter);
      scanDir = -1.0f;
      turned = true;
    } else if (beamAz < -azScan || seekerAzCenter + beamAz < -kGimbal) {
      beamAz = std::max(-azScan, -kGimbal - seekerAzCenter);
      scanDir = 1.0f;
      turned = true;
    }
    if (turned) {
      nextBarEl = beamEl - barWidth;
      flags |= kBarTransition;
      // Bars are worked from top to bottom, and stepping below the last one means that a full
      // frame is complete, so the beam returns to the top. In STT the end of a frame also starts a
      // check of the lock through the tracking branch.
      if (nextBarEl < -elScan) {
        nextBarEl = elScan;
        if (mode == STT) {
          flags |= kTracking;
          scanDir = 1.0f;
        }
      }
    }
  }
  // From here on the window includes the seeker centre, while the beam position stays relative to
  // it. Both InBeam and the next frame's tracking test rely on this.
  azLeft += seekerAzCenter;
  azRight += seekerAzCenter;
  elBottom += seekerElCenter;
  elTop += seekerElCenter;
}

// Uses the window from the latest MoveAntenna call, with edges included. A stabilised scan
// compares angles computed from positions; otherwise the angles already held in the entry's local
// data are used.
bool FireControlRadarClass::InBeam(SimTargetEntry* entry) const {
  float az = 0.0f, el = 0.0f;
  if ((flags & kStabilised) != 0) {
    GeometricAzEl(platform, entry, &az, &el);
  } else {
    az = entry->LocalData()->az;
    el = entry->LocalData()->el;
  }
  return azLeft <= az && az <= azRight && elBottom <= el && el <= elTop;
}

// Scales the return strength by mode and compares it with a random threshold between 0.8 and 1.2,
// so a scaled strength of 1.2 always passes and one below 0.8 never does. On the way it can change
// state: a track jump rewrites the entry's history, and chaff can drop the lock.
bool FireControlRadarClass::Detect(SimTargetEntry* entry) {
  float s = ReturnStrength(entry);
  const bool isLock = entry == lockedTarget;
  if ((flags & kSingleTarget) != 0) {
    s *= 1.4f;
  } else if (mode == RWS || mode == STT) {
    if (isLock) s *= 1.1f;
  } else if (mode == LRS) {
    s *= isLock ? 1.2f : 1.1f;
  } else if (mode == VS) {
    s *= 1.2f;
  } else if (mode == TWS && !isLock) {
    s *= 0.9f;
  }
  SimTargetLocalData& ld = *entry->LocalData();
  // Two earlier returns with symbols are needed, because the prediction extends the line through
  // them.
  if (radarDatFile != nullptr && ld.rdrSy[0] != 0 && ld.rdrSy[1] != 0 && (mode == STT || mode == TWS)) {
    const float yaw = platform->Yaw();
    // Adding the heading stored with the return and taking off the present one removes the
    // platform's own turn. A return at 10 degrees seen on heading 90 lies at 5 degrees once the
    // heading is 95.
    auto bearing = [&](int k) { return ld.rdrHd[k] - yaw + ld.rdrX[k]; };
    // Ranges of 60000 ft and, before that, 61000 ft predict 59000 ft. The range limit is a
    // percentage of this figure, so 5 percent would allow 2950 ft either way.
    const float predicted = 2.0f * ld.rdrY[0] - ld.rdrY[1];
    const bool stt = mode == STT;
    const float b0 = bearing(stt ? 0 : 1), b1 = bearing(stt ? 1 : 2);
    const float angleLimit = (stt ? radarDatFile->MaxAngleDiffSam : radarDatFile->MaxAngleDiffTws) * kDegreesToRadians;
    const float rangeLimit = predicted * (stt ? radarDatFile->MaxRangeDiffSam : radarDatFile->MaxRangeDiffTws) / 100.0f;
    const bool jump = std::fabs(Wrap(b0) - (2.0f * b0 - b1)) > angleLimit || std::fabs(ld.range - predicted) > rangeLimit;
    if (jump) {
      // Zero is below the lowest possible threshold, so a jump always ends as no detection.
      s = 0.0f;
      if (!stt) {
        // The symbol must be set before CoastHistory, which copies slot 0 down and leaves it in
        // place. The older return decides it: 3 becomes 4, while one already coasting at 4, 8 or
        // 17 falls back to 1.
        const int older = ld.rdrSy[1];
        ld.rdrSy[0] = CoastingSymbol(older);
        if (older == 4 || older == 8 || older == 17) ld.rdrSy[0] = 1;
      }
      CoastHistory(entry);
    }
  }
  if (lockedTarget != nullptr && radarData != nullptr) {
    auto* object = dynamic_cast<SimBaseClass*>(entry->BaseData());
    const VU_ID chaff = object != nullptr ? object->NewestChaffId() : VU_ID();
    // Each bundle gets one draw. The id is recorded once the bundle has been found and tested,
    // whatever the outcome; a bundle not yet in the database leaves the old id in place, so it is
    // looked up again next time.
    if (object != nullptr && chaff != lastChaffID) {
      if (chaff == VU_ID()) {
        lastChaffID = chaff;
      } else if (VuEntity* bundle = vuDatabase != nullptr ? vuDatabase->Find(chaff) : nullptr; bundle != nullptr) {
        float w = ChaffShare(ld.range) * radarData->ChaffChance;
        if (std::fabs(object->GetSpeed() * std::cos(ld.ataFrom)) > radarData->NotchSpeed) {
          w = std::min(0.95f, w * radarData->NotchPenalty);
        }
        // The product of the cosines gives the total angle off the nose. Rounding can push it just
        // past 1, where acos would return NaN, hence the clamp.
        const float ata = std::acos(std::clamp(std::cos(CalcRelAzToObject(platform, bundle)) *
                                                   std::cos(CalcElevationBetween(platform, bundle)),
                                               -1.0f, 1.0f));
        if (Random01() < w && ata < radarData->ScanHalfAngle) ClearSensorTarget();
        lastChaffID = chaff;
      }
    }
  }
  return s >= 0.8f + 0.4f * Random01();
}

// Files detection n under its range, azimuth and closure cells and reports whether an earlier one
// shares all three. Calls must run from n = 0 upwards within a frame, since the comparison reads
// every slot below n.
bool FireControlRadarClass::SameCell(SimTargetEntry* entry, int n) {
  const SimTargetLocalData& ld = *entry->LocalData();
  // The range is rounded to the nearest cell: 14000 ft is 1.42 cells and goes to 1, 15000 ft is
  // 1.53 and goes to 2.
  rangeCells[n] = static_cast<int32_t>(std::lround(ld.range / kRangeCellFeet));
  // A beam of no width would make one infinite cell: every return then shares azimuth cell 0.
  const float cellWidth = 2.0f * std::max(ld.range, 10.0f) * std::tan(beamWidth);
  const float azCell = cellWidth > 0.0f && std::isfinite(cellWidth) ? ld.az / cellWidth : 0.0f;
  // Converting a float too large for the integer type is undefined, so the value is bounded first.
  azimuthCells[n] = static_cast<int32_t>(std::clamp(azCell, -1.0e9f, 1.0e9f));
  const VuEntity* object = entry->BaseData();
  const float speed = object != nullptr ? static_cast<const VortanEntity*>(object)->GetSpeed() : 0.0f;
  // The cast cuts towards zero, so small closures of either sign share cell 0.
  closureCells[n] = static_cast<int32_t>(speed * std::cos(ld.ataFrom) / kClosureCellFps);
  // Every detection keeps all three of its cells, so that the next one can match them all.
  for (int i = 0; i < n; ++i) {
    if (rangeCells[i] == rangeCells[n] && azimuthCells[i] == azimuthCells[n] && closureCells[i] == closureCells[n]) {
      return true;
    }
  }
  return false;
}

// An ataFrom of -90 degrees gives 270, which wraps to -90.
static void UpdateAspect(SimTargetLocalData& ld) { ld.aspect = Wrap(kPi - ld.ataFrom); }

static void MoveSlotsDown(SimTargetLocalData& ld) {
  // Runs from the oldest slot to the newest so that each value is copied before it is overwritten.
  // The oldest return is lost, and slot 0 keeps its old contents until the caller replaces them.
  for (int k = SimTargetLocalData::kHistorySlots - 1; k > 0; --k) {
    ld.rdrSy[k] = ld.rdrSy[k - 1];
    ld.rdrX[k] = ld.rdrX[k - 1];
    ld.rdrY[k] = ld.rdrY[k - 1];
    ld.rdrHd[k] = ld.rdrHd[k - 1];
  }
}

void FireControlRadarClass::AddHistory(SimTargetEntry* entry, int symbol) {
  SimTargetLocalData& ld = *entry->LocalData();
  UpdateAspect(ld);
  MoveSlotsDown(ld);
  ld.rdrX[0] = CalcRelAzToTarget(platform, entry);
  ld.rdrY[0] = ld.range;
  const auto* object = static_cast<const VortanEntity*>(entry->BaseData());
  // With ECM on and a weak return, the stored range is off by a random part of a tenth of the true
  // range: at 50000 ft a draw of 0.4 adds 2000 ft. ld.range itself is untouched.
  if (object != nullptr && object->IsECMOn() && ReturnStrength(entry) < 1.0f) ld.rdrY[0] += RandomSigned() * ld.range / 10.0f;
  ld.rdrHd[0] = platform->Yaw();
  ld.rdrSy[0] = symbol;
  // An empty symbol does not count as a hit, so it does not extend the time CoastHistory allows.
  if (symbol != 0) ld.rdrLastHit = gSimElapsedMs.load();
}

void FireControlRadarClass::ResetHistory(SimTargetEntry* entry, int symbol) {
  SimTargetLocalData& ld = *entry->LocalData();
  UpdateAspect(ld);
  // With the older symbols at zero, Detect's jump test stays off until a second return has been
  // added.
  for (int k = 1; k < SimTargetLocalData::kHistorySlots; ++k) ld.rdrSy[k] = 0, ld.rdrX[k] = ld.rdrY[k] = ld.rdrHd[k] = 0.0f;
  ld.rdrX[0] = CalcRelAzToTarget(platform, entry);
  ld.rdrY[0] = ld.range;
  ld.rdrHd[0] = platform->Yaw();
  ld.rdrSy[0] = symbol;
}

void FireControlRadarClass::ClearHistory(SimTargetEntry* entry) {
  SimTargetLocalData& ld = *entry->LocalData();
  ld.aspect = 0.0f;
  for (int k = 0; k < SimTargetLocalData::kHistorySlots; ++k) ld.rdrSy[k] = 0, ld.rdrX[k] = ld.rdrY[k] = ld.rdrHd[k] = 0.0f;
}

// Records a look that found nothing: the older returns move down and slot 0 becomes empty, which
// also keeps Detect from predicting across the gap.
void FireControlRadarClass::ShiftHistory(SimTargetEntry* entry) {
  SimTargetLocalData& ld = *entry->LocalData();
  MoveSlotsDown(ld);
  ld.rdrSy[0] = 0;
  ld.rdrX[0] = ld.rdrY[0] = ld.rdrHd[0] = 0.0f;
}

void FireControlRadarClass::CoastHistory(SimTargetEntry* entry) const {
  SimTargetLocalData& ld = *entry->LocalData();
  MoveSlotsDown(ld);
  // After the move, slots 1 and 2 hold the last two ranges, so this extends their trend by one
  // step. Azimuth and heading are carried over unchanged.
  ld.rdrY[0] = 2.0f * ld.rdrY[1] - ld.rdrY[2];
  // Only within 7999 ms of the last hit do 3 and 7 change to their coasting forms; later the
  // symbol stays as it was.
  if (gSimElapsedMs.load() - ld.rdrLastHit <= kCoastWindowMs) {
    if (ld.rdrSy[0] == 7) ld.rdrSy[0] = 8;
    if (ld.rdrSy[0] == 3) ld.rdrSy[0] = 4;
  }
}

void FireControlRadarClass::SetSTTScanWidth() {
  if (lockedTarget == nullptr) return;
  float az = 0.0f, el = 0.0f;
  GeometricAzEl(platform, lockedTarget, &az, &el);
  // The larger offset of the target from the seeker centre uses up part of the sweep budget, so a
  // target further off centre gets a narrower scan. With a rate of 1.0, an offset of 0.5, one bar
  // and a bar width of 0.1, the width is (4 - 1.1 - 0.3) / 2 = 1.3 rad, which the last limit cuts
  // to 30 degrees.
  const float m = std::max(std::fabs(az - seekerAzCenter), std::fabs(el - seekerElCenter));
  // A bar count of -1 would make this zero; the width is then 0 instead of infinite.
  const float divisor = static_cast<float>(bars + 1);
  float width = divisor != 0.0f
                    ? (4.0f * scanRate - 2.2f * m - 3.0f * static_cast<float>(bars) * barWidth) / divisor
                    : 0.0f;
  width = std::max(0.0f, width);
  if (g_bSAMRadarModeFix) width = std::min(width, 0.52359873f);
  azScan = width;
}

// When the hook supplies an axis it replaces the key steps: an axis of 0.5 commands 30 degrees,
// while 12 key steps command 12. Either way the result stays within the gimbal limits.
float FireControlRadarClass::GetElevationCommand() const {
  float axis = 0.0f;
  const float command = fcrhook::AntennaElevation(&axis) ? axis * kGimbal
                                                          : static_cast<float>(elevationStepTotal) * kDegreesToRadians;
  return std::clamp(command, -kGimbal, kGimbal);
}

// Gives display coordinates from -1 to 1. The azimuth is corrected for the platform's turn since
// the return; a range of zero lies at the bottom and feetRange at the top, so 30000 ft on a 60000
// ft display gives y = 0.
void FireControlRadarClass::GetHistoryPosition(const SimTargetLocalData& ld, int slot, float feetRange, float* x,
                                               float* y) const {
  const float yaw = platform != nullptr ? platform->Yaw() : 0.0f;
  *x = kHistoryScale * Wrap(ld.rdrX[slot] + ld.rdrHd[slot] - yaw);
  *y = feetRange != 0.0f ? 2.0f * ld.rdrY[slot] / feetRange - 1.0f : -1.0f;
}

bool FireControlRadarClass::IsCursorOnTarget(SimTargetEntry* entry, float yaw) const {
  const SimTargetLocalData& ld = *entry->LocalData();
  // Without data there is nothing under the cursor, and a zero display range would divide by zero
  // below.
  if (ld.rdrHasData == 0 || tdisplayRange == 0.0f) return false;
  const float x = kHistoryScale * Wrap(ld.rdrHd[0] + ld.rdrX[0] - yaw);
  const float y = 2.0f * ld.rdrY[0] / tdisplayRange - 1.0f;
  return cursorX - 0.02f < x && x < cursorX + 0.02f && cursorY - 0.04f < y && y < cursorY + 0.04f;
}

bool FireControlRadarClass::IsCursorNearTarget(SimTargetEntry* entry, float yaw) const {
  const SimTargetLocalData& ld = *entry->LocalData();
  if (ld.rdrHasData == 0 || displayRange == 0.0f) return false;
  const float x = kHistoryScale * Wrap(ld.rdrHd[0] + ld.rdrX[0] - yaw);
  const float y = 2.0f * ld.rdrY[0] / displayRange - 1.0f;
  // The box reaches 0.04 each way, twice as wide in x as the one in IsCursorOnTarget, and its
  // edges are excluded.
  return std::fabs(x - cursorX) < 0.04f && std::fabs(y - cursorY) < 0.04f;
}

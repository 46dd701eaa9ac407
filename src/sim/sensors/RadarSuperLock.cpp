// RadarSuperClass::Exec: the air frame (the lock's scan-volume and coast checks, then the frame's
// command over the target list) and the ground frame (the frame's command over the feature
// collection in GM, the object collection in GMT), the seeker and the emission values.
#include <cmath>

#include "app/log/LogFile.h"
#include "sim/core/base/SimTarget.h"
#include "sim/core/objects/RelGeom.h"
#include "sim/core/objects/SimBase.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/objects/SimMover.h"
#include "sim/sensors/RadarPlanView.h"
#include "sim/sensors/RadarSuper.h"
#include "vortlib/classtable/ClassData.h"

namespace {

// Stands in for no limit in the range steps; it exceeds the largest display range, 40 nm or about
// 243,000 ft.
constexpr float kFarAway = 999999.0f;
// In display units, the same ones as cursorX and cursorY, so the catch area does not change on
// screen with the range.
constexpr float kUnderCursor = 0.04f;
constexpr float kNearestLockableFeet = 500.0f;
constexpr float kSearchCycleSeconds = 3.0f;

// Only logs. The frame goes on, and its switch ignores an unknown number, which leaves the present
// lock as the choice.
void ReportBadCommand(int command) {
  if (command < RadarSuperClass::kNone || command > RadarSuperClass::kStepPrev) {
    LogError("Bad lock command", __LINE__, "RadarSuper", __DATE__);
  }
}

// Remembers the object nearest the cursor (by the larger of the two offsets), if near enough.
struct CursorPick {
  void Offer(const VuEntity* object, float x, float y, float cx, float cy) {
    const float d = std::fmax(std::fabs(x - cx), std::fabs(y - cy));
    // best starts at the catch limit and shrinks with each pick, so an object at exactly 0.04 is
    // refused and of two equally near the first stays. With none near enough, id keeps its default
    // value.
    if (d >= best) return;
    best = d;
    id = object->Id();
  }
  float best = kUnderCursor;
  VU_ID id;
};

}  // namespace

// The list passed in is ignored; the air frame walks the platform's own. Publishing comes last, so
// that the seeker and emission values describe the lock this frame ended with.
SimTargetEntry* RadarSuperClass::Exec(SimTargetEntry*) {
  CheckLockedTarget();
  if (isEmitting == 0) {
    // The message needs the entry, so it goes out before the lock is cleared.
    if (lockedTarget != nullptr) SendTrackMsg(lockedTarget, kDropped, 0);
    ClearSensorTarget();
    return nullptr;
  }
  if (platform == nullptr) return lockedTarget;
  if (mode == kAir) {
    AirFrame();
  } else {
    GroundFrame();
  }
  PointAndPublish();
  return lockedTarget;
}

void RadarSuperClass::PointAndPublish() {
  if (lockedTarget != nullptr) {
    SimTargetLocalData& ld = *lockedTarget->LocalData();
    SetSeekerPos(CalcRelAzToTarget(platform, lockedTarget), CalcElevationToEntity(platform, lockedTarget));
    // With a lock, the platform emits a narrow beam centred on the target with no cycle time;
    // without one, it emits the whole scan volume around the nose with a cycle of 3 seconds.
    // RwrClass::Expired adds the cycle time to the time it holds a contact.
    platform->SetRdrAzHalf(BeamHalfAngle());
    platform->SetRdrElHalf(BeamHalfAngle());
    platform->SetRadarCycleTime(0.0f);
    platform->SetRdrAzCenter(ld.az);
    platform->SetRdrElCenter(ld.el);
    // An air lock's newest-symbol time follows only a solid return, so that a fading lock coasts
    // out after the radar class's coast time.
    if (mode != kAir || ReturnStrength(lockedTarget) >= 1.0f) ld.rdrLastHit = gSimElapsedMs.load();
    // A semi-active missile guides on this radar's lock for as long as it holds it.
    ld.sensorState[SimSensor::kRadar] = planview::kGuiding;
    return;
  }
  if (mode == kAir) {
    SetSeekerPos(0.0f, 0.0f);
  } else {
    // Without a lock in a ground mode, the seeker looks at the point under the cursor.
    float x = 0.0f, y = 0.0f, az = 0.0f, el = 0.0f;
    GetGMCursorPosition(&x, &y);
    planview::SeekerAtGroundPoint(platform, x, y, &az, &el);
    SetSeekerPos(az, el);
  }
  platform->SetRdrAzHalf(ScanHalfAngle());
  platform->SetRdrElHalf(ScanHalfAngle());
  platform->SetRadarCycleTime(kSearchCycleSeconds);
  platform->SetRdrAzCenter(0.0f);
  platform->SetRdrElCenter(0.0f);
}

// --- The air frame ---

void RadarSuperClass::ForEachAirCandidate(const std::function<void(SimTargetEntry*, float, float)>& visit) const {
  const float scanHalf = ScanHalfAngle();
  // The next pointer is read after the visit, so a visitor must not unlink the entry. AirFrame
  // therefore only notes its choice and changes the lock once the walk is over.
  for (SimTargetEntry* e = platform->targetList; e != nullptr; e = e->next) {
    if (!planview::IsAirObject(e->BaseData(), false)) continue;
    const SimTargetLocalData& ld = *e->LocalData();
    if (ld.range > displayRangeFeet || std::fmax(std::fabs(ld.az), std::fabs(ld.el)) > scanHalf) continue;
    const float x = scanHalf > 0.0f ? CalcRelAzToTarget(platform, e) / scanHalf : 0.0f;
    // Range 0 maps to -1 and the display range to 1; 10 nm on a 20 nm display gives 0.
    const float y = ld.range * 2.0f * invDisplayRangeFeet - 1.0f;
    visit(e, x, y);
  }
}

// A lock that leaves the scan volume, or fades for longer than the coast time, is dropped.
void RadarSuperClass::DropLeavingLock() {
  if (lockedTarget == nullptr) return;
  const SimTargetLocalData& ld = *lockedTarget->LocalData();
  const float scanHalf = ScanHalfAngle();
  const uint32_t coast = radarData != nullptr ? radarData->CoastTime : 0;
  const bool outside = std::fabs(ld.az) > scanHalf || std::fabs(ld.el) > scanHalf;
  // rdrLastHit stops advancing while the return is weak. With a last solid hit at 10,000 ms and a
  // coast time of 4,000, the lock survives through 14,000 ms and goes after it. Leaving the scan
  // volume drops it at once, and without radar data the coast time is 0.
  if (!outside && (ReturnStrength(lockedTarget) >= 1.0f || gSimElapsedMs.load() - ld.rdrLastHit <= coast)) return;
  SendTrackMsg(lockedTarget, kDropped, 0);
  ClearSensorTarget();
  // Cancels the frame's command too, which is why AirFrame reads frameCmd only after this check.
  frameCmd = kNone;
}

void RadarSuperClass::AirFrame() {
  DropLeavingLock();
  const int command = frameCmd;
  ReportBadCommand(command);
  // Without a lock, next starts below every range and finds the nearest, while previous starts
  // above and finds the farthest. With returns at 5, 8 and 12 nm and the lock at 8, next takes 12
  // and previous takes 5.
  float lockRange = command == kStepNext ? -kFarAway : kFarAway;
  if ((command == kStepNext || command == kStepPrev) && lockedTarget != nullptr) {
    lockRange = lockedTarget->LocalData()->range = planview::HorizontalOffset(platform, lockedTarget->BaseData()).distance;
  }
  // The best value so far, in the command's own unit: a range that shrinks for ACM and next and
  // grows for previous, or an angle off the nose that shrinks for boresight.
  float threshold = command == kAcm ? displayRangeFeet
                    : command == kBoresight ? BeamHalfAngle()
                    : command == kStepNext  ? kFarAway
                                            : -kFarAway;
  // Boresight starts from nothing, so when no return lies in the beam it gives up the present lock
  // as its choice. The other commands fall back on that lock.
  SimTargetEntry* choice = command == kBoresight ? nullptr : lockedTarget;
  CursorPick pick;
  ForEachAirCandidate([&](SimTargetEntry* e, float x, float y) {
    // Offered before the strength test, so the cursor can rest on a weak return that cannot be
    // locked.
    pick.Offer(e->BaseData(), x, y, cursorX, cursorY);
    if (command == kNone || ReturnStrength(e) < 1.0f) return;
    const SimTargetLocalData& ld = *e->LocalData();
    bool take = false;
    switch (command) {
      case kAcm:
        take = lockedTarget == nullptr && planview::Relation(platform, e->BaseData()) == planview::kAtWar &&
               ld.range <= threshold;
        break;
      // Still the pick of the previous frame, since cursorTargetId is replaced only after the
      // walk.
      case kDesignate: take = e->BaseData()->Id() == cursorTargetId; break;
      case kBoresight: take = ld.ata < threshold; break;
      case kStepNext: take = ld.range < threshold && ld.range > lockRange; break;
      case kStepPrev: take = ld.range > threshold && ld.range < lockRange; break;
      default: break;
    }
    if (!take) return;
    choice = e;
    if (command == kBoresight) threshold = ld.ata;
    if (command != kDesignate && command != kBoresight) threshold = ld.range;
  });
  cursorTargetId = pick.id;
  ChangeAirLock(choice, kLockMessageMs);
}

// --- The ground frame ---

VuFilteredHashTable* RadarSuperClass::GroundCollection() const {
  return mode == kGroundMovingTarget ? SimDriver.SimDcomb : SimDriver.SimDcombf;
}

void RadarSuperClass::GroundFrame() {
  const int command = frameCmd;
  ReportBadCommand(command);
  float lockRange = command == kStepNext ? -kFarAway : kFarAway;
  if ((command == kStepNext || command == kStepPrev) && lockedTarget != nullptr) {
    lockRange = lockedTarget->LocalData()->range = planview::HorizontalOffset(platform, lockedTarget->BaseData()).distance;
  }
  // Boresight compares cosines, which grow towards the nose: for a 5 degree beam half-angle the
  // start is 0.9962, an object 3 degrees off (0.9986) beats it, and one 4 degrees off (0.9976)
  // then loses.
  float threshold = command == kBoresight ? std::cos(BeamHalfAngle())
                    : command == kStepNext ? kFarAway
                    : command == kStepPrev ? -kFarAway
                                           : 0.0f;
  VuEntity* choice = command == kBoresight || lockedTarget == nullptr ? nullptr : lockedTarget->BaseData();
  CursorPick pick;
  const float scale = 2.0f * invDisplayRangeFeet;
  planview::ForEachInCollection(GroundCollection(), [&](VuEntity* object) {
    if (!static_cast<VortanEntity*>(object)->OnGround()) return;
    const planview::Offset o = planview::HorizontalOffset(platform, object);
    if (o.distance > displayRangeFeet || o.distance < kNearestLockableFeet) return;
    float x = 0.0f, y = 0.0f;
    planview::HeadingUp(platform->Yaw(), o, scale, &x, &y);
    // Moves the origin from the aircraft to mid-screen, to match the cursor. The test below then
    // cuts off what is behind or too far to the side: at 20 nm, an object 12 nm abeam has x = 1.2.
    y -= 1.0f;
    if (std::fabs(x) > 1.0f || std::fabs(y) > 1.0f) return;
    pick.Offer(object, x, y, cursorX, cursorY);
    switch (command) {
      case kDesignate:
        if (object->Id() == cursorTargetId) choice = object;
        break;
      case kBoresight:
        if (const float c = planview::CosineOffNose(platform, object); c > threshold) {
          threshold = c;
          choice = object;
        }
        break;
      case kStepNext:
        if (o.distance < threshold && o.distance > lockRange) threshold = o.distance, choice = object;
        break;
      case kStepPrev:
        if (o.distance > threshold && o.distance < lockRange) threshold = o.distance, choice = object;
        break;
      default: break;
    }
  });
  cursorTargetId = pick.id;
  const VuEntity* lockObject = lockedTarget != nullptr ? lockedTarget->BaseData() : nullptr;
  // The lock is set only on a change, and lockedTarget is read again afterwards because this call
  // may have replaced or cleared it.
  if (choice != lockObject) SetSensorTargetEntity(choice);
  if (lockedTarget == nullptr) return;
  lockedTarget->LocalData()->range = planview::HorizontalOffset(platform, lockedTarget->BaseData()).distance;
  planview::WriteRelValues(platform, lockedTarget);
}

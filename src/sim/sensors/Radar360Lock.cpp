// Radar360Class::Exec: the lock frames. Each frame walks the candidates once (air: the aircraft's
// target list; ground: the sim driver's feature and object collections), finds the object under
// the cursor and carries out the frame's lock command; a step that finds only the lock wraps and
// walks again.
#include <cmath>
#include <limits>

#include "app/log/LogFile.h"
#include "sim/core/base/SimTarget.h"
#include "sim/core/objects/RelGeom.h"
#include "sim/core/objects/SimBase.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/objects/SimMover.h"
#include "sim/sensors/Radar360.h"
#include "vortlib/classtable/ClassData.h"
#include "sim/sensors/RadarPlanView.h"

namespace {

constexpr float kFarAway = 999999.0f;
// Equals the half-width of the cursor bars in DrawFrame; keep the two equal so that what lies
// between the bars is what gets picked.
constexpr float kUnderCursor = 2.0f * Radar360Class::kSymbol;
constexpr float kSearchCycleSeconds = 3.0f;

}  // namespace

// One object as Consider sees it: x and y in display units, distance in feet. The entry stays null
// for ground objects. The angle runs in opposite senses: nearer the nose means a smaller ATA but a
// larger cosine.
struct Radar360Class::Candidate {
  VuEntity* object = nullptr;
  SimTargetEntry* entry = nullptr;
  float x = 0.0f, y = 0.0f, distance = 0.0f;
  // Air: the ATA; ground: the cosine of the angle off the nose.
  float angle = 0.0f;
};

// The state of one walk. The threshold is the best value so far and tightens as candidates are
// taken, lockRange is the distance to step from, and wrapped stops a second wrap.
struct Radar360Class::Search {
  int command = kNone;
  bool ground = false;
  bool wrapped = false;
  float threshold = 0.0f;
  float lockRange = 0.0f;
  VuEntity* choice = nullptr;
  SimTargetEntry* choiceEntry = nullptr;
  VU_ID underCursor;
  float cursorDistance = kUnderCursor;
};

// Checks the old lock, runs the frame for the mode, then publishes the result. Without emission
// the lock is dropped and no frame runs. The argument matters only without a platform, and then no
// frame walks it.
SimTargetEntry* Radar360Class::Exec(SimTargetEntry* targetList) {
  CheckLockedTarget();
  if (isEmitting == 0) {
    SetSensorTargetEntity(nullptr);
    return nullptr;
  }
  targetList_ = platform != nullptr ? platform->targetList : targetList;
  if (platform != nullptr) {
    if (mode == kAir) {
      AirFrame();
    } else {
      GroundFrame();
    }
  }
  // A side chosen by a command lasts for one frame; afterwards searches look for enemies again.
  wantEnemy = 1;
  // Both calls read the lock, so they must follow the frame that may change it.
  PublishEmission();
  MarkLockGuiding();
  return lockedTarget;
}

// With a lock, publishes a beam of 5 degrees (0.087 radians) either side of the target and a zero
// cycle time. Without one, it is the class data's scan half-angle, or zero without that data,
// centred on the nose.
void Radar360Class::PublishEmission() const {
  if (platform == nullptr) return;
  if (lockedTarget != nullptr) {
    platform->SetRdrAzHalf(kLockHalfWidth);
    platform->SetRdrElHalf(kLockHalfWidth);
    platform->SetRadarCycleTime(0.0f);
    platform->SetRdrAzCenter(lockedTarget->LocalData()->az);
    platform->SetRdrElCenter(lockedTarget->LocalData()->el);
    return;
  }
  const float half = radarData != nullptr ? radarData->ScanHalfAngle : 0.0f;
  platform->SetRdrAzHalf(half);
  platform->SetRdrElHalf(half);
  platform->SetRadarCycleTime(kSearchCycleSeconds);
  platform->SetRdrAzCenter(0.0f);
  platform->SetRdrElCenter(0.0f);
}

// A semi-active missile guides on this radar's lock for as long as it holds it.
void Radar360Class::MarkLockGuiding() const {
  if (lockedTarget != nullptr) lockedTarget->LocalData()->sensorState[SimSensor::kRadar] = planview::kGuiding;
}

// Designate presses on empty space: the first locks the closest target, each further one steps
// outward; any other command ends the run.
int Radar360Class::PrepareCommand(int command) {
  // The empty frames between two presses carry kNone and must leave the latch alone, or each press
  // would start again at the closest target.
  if (command != kNone && command != kDesignate && command != kClosest) stepLatch = false;
  if (command != kDesignate) return command;
  // This is the object found by the previous frame, as the present walk has not run yet. With
  // nothing there, presses give kClosest, kNext, kNext; a press on an object resets the run.
  if (cursorTargetId != VU_ID()) {
    stepLatch = false;
    return kDesignate;
  }
  if (stepLatch) return kNext;
  stepLatch = true;
  return kClosest;
}

// Turns a command into starting values for Consider. Though const, it writes the range in the
// lock's shared entry.
Radar360Class::Search Radar360Class::StartSearch(int command, bool ground) const {
  Search s;
  s.ground = ground;
  s.command = command;
  SimTargetLocalData* lock = lockedTarget != nullptr ? lockedTarget->LocalData() : nullptr;
  if (command == kClosest || command == kFarthest) {
    // Closest is a step outward from far below zero, and farthest a step inward from far away, so
    // the lock itself can be chosen again. Marking the search as wrapped keeps the callers from
    // wrapping once more.
    if (lock != nullptr) lock->range = command == kClosest ? -kFarAway : kFarAway;
    s.command = command == kClosest ? kNext : kPrev;
    s.wrapped = true;
  } else if ((command == kNext || command == kPrev) && lock != nullptr) {
    // Measures the lock as the candidates are measured, so the strict comparisons in Consider
    // leave the lock itself out.
    lock->range = planview::HorizontalOffset(platform, lockedTarget->BaseData()).distance;
  }
  if (s.command == kNext || s.command == kPrev) {
    const float none = s.command == kNext ? -kFarAway : kFarAway;
    // Without a lock, next starts at -999999 and so finds the closest, while previous finds the
    // farthest.
    s.lockRange = lock != nullptr ? lock->range : none;
  }
  switch (s.command) {
    case kAcmBoresight:
    // Starts at the sector's edge, so a boresight search takes nothing wider off the nose even if
    // InSector passes it by plan position.
    case kBoresight: s.threshold = ground ? std::cos(kSectorHalfAngle) : kSectorHalfAngle; break;
    case kNext: s.threshold = kFarAway; break;
    case kPrev: s.threshold = -kFarAway; break;
    default: s.threshold = displayRangeFeet; break;
  }
  // Starting from the lock means a walk that takes nothing keeps it. The boresight commands start
  // empty, so finding nothing ends with no choice.
  if (s.command != kAcmBoresight && s.command != kBoresight && lockedTarget != nullptr) {
    s.choice = lockedTarget->BaseData();
    s.choiceEntry = lockedTarget;
  }
  return s;
}

bool Radar360Class::InSector(float x, float y, bool ground, float angle) const {
  if (forwardView != 0) return true;
  static const float t = std::tan(kSectorHalfAngle);
  static const float c = std::cos(kSectorHalfAngle);
  // Either test is enough. A target ahead on the plan but far above or below may fail by angle and
  // still pass by position: at y = 0.5, |x| may reach about 0.85.
  const bool byAngle = ground ? angle > c : angle < kSectorHalfAngle;
  return byAngle || (y > 0.0f && std::fabs(x) < y * t);
}

void Radar360Class::Consider(Search& s, const Candidate& c) const {
  // The larger of the two offsets makes the pick area a square. This runs before the range, sector
  // and side tests, so an object that cannot be locked can still be the one under the cursor.
  const float d = std::fmax(std::fabs(c.x - cursorX), std::fabs(c.y - cursorY));
  if (d < s.cursorDistance) {
    s.cursorDistance = d;
    s.underCursor = c.object->Id();
  }
  if (c.distance > displayRangeFeet || !InSector(c.x, c.y, s.ground, c.angle)) return;
  const bool sideMatches = planview::IsEnemy(platform, c.object) == SearchesEnemies();
  bool take = false;
  switch (s.command) {
    case kNone: break;
    // Compares with the previous frame's id, and ignores the side: what was under the cursor is
    // taken if it is in range and in the sector.
    case kDesignate: take = c.object->Id() == cursorTargetId; break;
    case kBoresight:
    case kAcmBoresight:
      // Only kBoresight looks at the side; kAcmBoresight takes whatever lies nearest the nose.
      if (s.command == kBoresight && !sideMatches) break;
      take = s.ground ? c.angle > s.threshold : c.angle < s.threshold;
      if (take) s.threshold = c.angle;
      break;
    case kNext:
      take = sideMatches && c.distance < s.threshold && c.distance > s.lockRange;
      if (take) s.threshold = c.distance;
      break;
    case kPrev:
      // With the lock at 15 nm and candidates at 5, 12 and 8, it takes 5, then 12, and refuses 8,
      // whatever the list order would have been.
      take = sideMatches && c.distance > s.threshold && c.distance < s.lockRange;
      if (take) s.threshold = c.distance;
      break;
    default: break;
  }
  if (take) {
    s.choice = c.object;
    s.choiceEntry = c.entry;
  }
}

// Looks at the command as prepared, before StartSearch rewrites it, so closest and farthest are
// exempt. When it holds, the frame ends with no choice, even if the walk found a candidate.
bool Radar360Class::LockIsOfOtherSide(int command) const {
  if (lockedTarget == nullptr || (command != kBoresight && command != kNext && command != kPrev)) return false;
  return planview::IsEnemy(platform, lockedTarget->BaseData()) != SearchesEnemies();
}

namespace {

void ReportBadCommand(int command) {
  // Only logs. An unknown command goes on to the search, where it takes nothing and the present
  // lock stays the choice.
  if (command < 0 || command > 8 || command == 1) LogError("Bad lock command", __LINE__, "Radar360", __DATE__);
}

}  // namespace

// --- The air frame ---

VuEntity* Radar360Class::ChooseAir(int command, VU_ID* underCursor) {
  ReportBadCommand(command);
  Search s = StartSearch(command, false);
  const auto walk = [&](Search& search) {
    for (SimTargetEntry* e = targetList_; e != nullptr; e = e->next) {
      if (!planview::IsAirObject(e->BaseData(), false)) continue;
      Candidate c;
      c.object = e->BaseData();
      c.entry = e;
      const planview::Offset o = planview::HorizontalOffset(platform, c.object);
      c.distance = o.distance;
      planview::HeadingUp(platform->Yaw(), o, invDisplayRangeFeet, &c.x, &c.y);
      c.angle = e->LocalData()->ata;
      Consider(search, c);
    }
  };
  walk(s);
  *underCursor = s.underCursor;
  const VuEntity* lockObject = lockedTarget != nullptr ? lockedTarget->BaseData() : nullptr;
  // The choice still being the lock means the step found nothing further. With the lock at 15 nm
  // as the outermost, next turns into closest and picks the nearest. The object under the cursor
  // was copied out before, as the new search starts blank.
  if ((s.command == kNext || s.command == kPrev) && !s.wrapped && s.choice == lockObject) {
    s = StartSearch(s.command == kNext ? kClosest : kFarthest, false);
    walk(s);
  }
  airChoice_ = LockIsOfOtherSide(command) ? nullptr : s.choiceEntry;
  return airChoice_ != nullptr ? s.choice : nullptr;
}

void Radar360Class::AirFrame() {
  const int command = PrepareCommand(lockCmd);
  VU_ID underCursor;
  ChooseAir(command, &underCursor);
  // Uses the stored entry rather than the returned object, because an air lock is made on a target
  // list entry.
  ChangeAirLock(airChoice_);
  // Must come last: the command was prepared and matched against the object the previous frame
  // found.
  cursorTargetId = underCursor;
}

void Radar360Class::ChangeAirLock(SimTargetEntry* choice) {
  RadarClass::ChangeAirLock(choice, kLockMessageMs);
  // Aims the seeker after the lock change so that it follows the new lock; with none it returns to
  // straight ahead.
  if (lockedTarget != nullptr) {
    SetSeekerPos(CalcRelAzToTarget(platform, lockedTarget), CalcElevationToEntity(platform, lockedTarget));
  } else {
    SetSeekerPos(0.0f, 0.0f);
  }
}

// --- The ground frame ---

VuEntity* Radar360Class::ChooseGround(int command, VU_ID* underCursor) {
  ReportBadCommand(command);
  Search s = StartSearch(command, true);
  const auto walk = [&](Search& search) {
    const auto visit = [&](VuEntity* object, bool features) {
      if (!planview::IsGroundObject(object, features, features)) return;
      Candidate c;
      c.object = object;
      const planview::Offset o = planview::HorizontalOffset(platform, object);
      c.distance = o.distance;
      planview::HeadingUp(platform->Yaw(), o, invDisplayRangeFeet, &c.x, &c.y);
      c.angle = planview::CosineOffNose(platform, object);
      Consider(search, c);
    };
    // Features are visited before the other objects, and as the comparisons are strict, the first
    // of two equal candidates is kept.
    planview::ForEachInCollection(SimDriver.SimDcombf, [&](VuEntity* object) { visit(object, true); });
    planview::ForEachInCollection(SimDriver.SimDcomb, [&](VuEntity* object) { visit(object, false); });
  };
  walk(s);
  *underCursor = s.underCursor;
  const VuEntity* lockObject = lockedTarget != nullptr ? lockedTarget->BaseData() : nullptr;
  if ((s.command == kNext || s.command == kPrev) && !s.wrapped && s.choice == lockObject) {
    s = StartSearch(s.command == kNext ? kClosest : kFarthest, true);
    walk(s);
  }
  // Tested after the wrap and against the original command, as in the air frame.
  if (LockIsOfOtherSide(command)) return nullptr;
  return s.choice;
}

void Radar360Class::GroundFrame() {
  const int command = PrepareCommand(lockCmd);
  VU_ID underCursor;
  ChangeGroundLock(ChooseGround(command, &underCursor));
  cursorTargetId = underCursor;
}

void Radar360Class::ChangeGroundLock(VuEntity* choice) {
  const VuEntity* lockObject = lockedTarget != nullptr ? lockedTarget->BaseData() : nullptr;
  // The lock is set only when the object differs, so an unchanged lock keeps its entry.
  if (choice != lockObject) SetSensorTargetEntity(choice);
  if (lockedTarget != nullptr) {
    // Runs every frame, not just on a new lock, and before Exec publishes the lock's az and el.
    planview::WriteRelValues(platform, lockedTarget);
    SetSeekerPos(CalcRelAzToTarget(platform, lockedTarget), CalcElevationToEntity(platform, lockedTarget));
    return;
  }
  float x = 0.0f, y = 0.0f, az = 0.0f, el = 0.0f;
  // With no lock the seeker points at the ground under the cursor, where the air frame would
  // centre it.
  GetGMCursorPosition(&x, &y);
  planview::SeekerAtGroundPoint(platform, x, y, &az, &el);
  SetSeekerPos(az, el);
}

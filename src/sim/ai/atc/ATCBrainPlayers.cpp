// The watch over aircraft on final: sent around when off the final course, moving away or with the
// runway taken, cleared to land when they lead and the runway is free.
#include <algorithm>
#include <cmath>

#include "app/log/LogFile.h"
#include "campaign/objectives/Objective.h"
#include "campaign/objectives/ObjectivePoints.h"
#include "sim/ai/atc/ATCBrain.h"
#include "sim/ai/atc/AtcPilot.h"
#include "sim/core/base/SimMath.h"
#include "vortlib/classtable/ClassData.h"
#include "vortlib/messages/controllers/ControllerMessages.h"

namespace {

// Steers players' aircraft through the arrival, from the stack or the first leg to touchdown.
// WatchPlayer is called with an aircraft's entry, and its status selects which checks run:
// MonitorPlayerPattern moves it from leg to leg, CheckPlayerJoinsFinal lets it cut in near the
// runway, CheckPlayerFinal clears it or sends it around, and CheckPlayerLanded records the
// touchdown. Entry and pilot both carry the status and are changed together. The runway record
// holds what the aircraft share: the stack count and release time, the emergency aircraft and the
// last distance of the one on final. The checks lock again inside WatchPlayer, which the recursive
// mutex permits.
constexpr uint32_t kClearedToLand = 0x400;
constexpr float kMovingAwayFrom = 24304.0f;  // 4 nm
// 48 x 1.687836, so a minimum speed of 150 kt gives 12,152 ft, or 2 nm.
constexpr float kClearanceSeconds = 81.01613f;  // 48 s at the minimum speed, ft per kt
constexpr float kNearThreshold = 500.0f;

// Relies on the emergency statuses lying next to each other in the status values.
bool Emergency(ATCStatus s) { return s >= AtcStatus::lEmergencyToBase && s <= AtcStatus::lEmergencyOnFinal; }

}  // namespace

// Returns 1 if the aircraft was sent around or newly cleared, otherwise 0. A null entry or one
// without a valid runway gives 0.
int ATCBrain::CheckPlayerFinal(VU_ID aircraft, ATCQueueEntry* entry) {
  const std::lock_guard<std::recursive_mutex> hold(lock_);
  VortanEntity* plane = FindTraffic(aircraft);
  const int runway = entry != nullptr ? RunwayIndexOf(entry->runwayEnd) : -1;
  if (plane == nullptr || runway < 0) return 0;
  ATCRunway& r = runways_[static_cast<size_t>(runway)];
  AtcPilot* pilot = AtcPilotOf(plane);
  const AtcTraffic view = ViewOf(plane);
  const ATCQueueEntry* leader = FindLandingLeader(runway);
  float px = 0, py = 0;
  FirstPointOf(entry->runwayEnd, &px, &py);
  const float g = std::hypot(px - view.x, py - view.y);
  const PointHeader* h = GetPointHeader(entry->runwayEnd);
  // Cosine between the line to the runway's first point and the header's direction, which points
  // against the landing: -1 on the extended centreline, 0 abeam, +1 when the point lies straight
  // behind. At distance 0 or without a header it is -1, which passes the angle test.
  const float c = g > 0.0f && h != nullptr ? ((px - view.x) * h->directionX + (py - view.y) * h->directionY) / g : -1.0f;
  const bool cleared = pilot != nullptr && (pilot->GetATCFlags() & kClearedToLand) != 0;
  bool abort = false;
  int changed = 0;
  // Off course means more than 45 degrees from the approach side and not within 20 degrees of the
  // far side, where an aircraft already over the runway is. Closer than 500 ft the angle swings
  // too fast to be of use, and emergencies are exempt.
  if (g > kNearThreshold && c > -0.7071f && c < 0.939692f && !Emergency(entry->status)) {
    abort = true;
  } else if (entry->status == AtcStatus::lClearToLand && g > r.finalDistance && r.finalDistance > kMovingAwayFrom) {
    abort = true;
  } else if (g < view.minSpeed * kClearanceSeconds) {
    if (r.occupant != vuNullId && r.occupant != aircraft) {
      abort = true;
    } else if (!cleared && entry == leader) {
      // Runs before the cleared flag is set, and for an aircraft with a pilot that flag closes
      // this branch afterwards, so the report is made once.
      if (IsOnEmergencyFinal(runway, aircraft) != 0 && plane->GetStrengthRatio() >= 1.0f) ReportViolation(aircraft);
      if (pilot != nullptr) pilot->SetATCFlags(pilot->GetATCFlags() | kClearedToLand);
      entry->status = AtcStatus::lClearToLand;
      if (pilot != nullptr) pilot->SetATCStatus(entry->status);
      SendCmd(aircraft, entry);
      changed = 1;
    } else if (!cleared && entry != leader && leader != nullptr && plane->IsEntityFlagSet(LocalFlag::flownByPlayer)) {
      const VortanEntity* first = FindTraffic(leader->aircraft);
      // A player nearer to the runway than the leader has jumped the queue: with the leader 9,000
      // ft out and this one at 6,000 ft, it is told its number and sent around.
      if (first != nullptr && std::hypot(px - first->XPos(), py - first->YPos()) > g) {
        SendLandingNumber(aircraft);
        abort = true;
      }
    }
  }
  if (abort) {
    entry->status = AtcStatus::lAborted;
    if (pilot != nullptr) pilot->SetATCStatus(entry->status);
    SendCmd(aircraft, entry);
    // The new status has to be in the entry by now, because the update searches the queue for
    // emergency statuses and would otherwise pick this aircraft again.
    if (r.emergencyAircraft == aircraft) UpdateEmergencyAircraft(runway);
    if (pilot != nullptr) pilot->SetATCFlags(pilot->GetATCFlags() & ~kClearedToLand);
    // Otherwise the next aircraft on final would be measured against this one's distance.
    r.finalDistance = 0.0f;
    return 1;
  }
  // Read again because the clearance may have been given in this very pass. Only the leader stores
  // its distance, so the value belongs to a single aircraft.
  const bool nowCleared = pilot != nullptr && (pilot->GetATCFlags() & kClearedToLand) != 0;
  if (nowCleared && entry == FindLandingLeader(runway)) r.finalDistance = g;
  return changed;
}

// Handles the touchdown once: the ground flag set at the end makes later passes return 0 until a
// takeoff clears it.
int ATCBrain::CheckPlayerLanded(VU_ID aircraft, ATCQueueEntry* entry) {
  const std::lock_guard<std::recursive_mutex> hold(lock_);
  constexpr uint32_t kGroundFlag = 0x1;
  constexpr VU_TIME kQuietAfterLanding = 60000;
  VortanEntity* plane = FindTraffic(aircraft);
  AtcPilot* pilot = AtcPilotOf(plane);
  const int runway = entry != nullptr ? RunwayIndexOf(entry->runwayEnd) : -1;
  if (plane == nullptr || runway < 0 || !plane->OnGround()) return 0;
  if (pilot != nullptr && (pilot->GetATCFlags() & kGroundFlag) != 0) return 0;
  const ATCQueueEntry* leader = FindLandingLeader(runway);
  // Landing out of turn is called and reported only at a field of the airbase type. The leader,
  // emergencies and aircraft already marked as landed are exempt.
  if (entry != leader && !Emergency(entry->status) && entry->status != AtcStatus::lLanded &&
      airbase_->GetType() == ObjectiveType::airbase) {
    ATCRadioCall call;
    call.number = 312;
    call.words[4] = 1;
    SendCall(aircraft, call);
    entry->commandTime = Now();
    ReportViolation(aircraft);
  }
  if (entry->status != AtcStatus::lLanded) {
    entry->status = AtcStatus::lLanded;
    if (pilot != nullptr) pilot->SetATCStatus(entry->status);
    SendCmd(aircraft, entry);
    output_->SendLanded(airbase_, aircraft);
  }
  if (pilot != nullptr && (pilot->GetATCFlags() & kClearedToLand) != 0) {
    runways_[static_cast<size_t>(runway)].finalDistance = 0.0f;
    // The time lies 60 s ahead, so until it is replaced CheckRunwayUse sees a negative wait and
    // stays quiet for longer.
    pilot->SetLastTowerCall(Now() + kQuietAfterLanding);
  }
  if (pilot != nullptr) pilot->SetATCFlags(pilot->GetATCFlags() | kGroundFlag);
  return 1;
}

// Puts an aircraft on final from any earlier leg if it is within 2 nm and no more than 45 degrees
// off the approach side. Returns 1 when it did so.
int ATCBrain::CheckPlayerJoinsFinal(VU_ID aircraft, ATCQueueEntry* entry) {
  const std::lock_guard<std::recursive_mutex> hold(lock_);
  constexpr float kJoinDistance = 12152.42f;  // 2 nm
  VortanEntity* plane = FindTraffic(aircraft);
  if (plane == nullptr || entry == nullptr || entry->runwayEnd == 0) return 0;
  if (entry->status == AtcStatus::lOnFinal || Emergency(entry->status)) return 0;
  const AtcTraffic view = ViewOf(plane);
  float px = 0, py = 0;
  FirstPointOf(entry->runwayEnd, &px, &py);
  const float d = std::hypot(px - view.x, py - view.y);
  const PointHeader* h = GetPointHeader(entry->runwayEnd);
  // The zero distance has to be excluded here because the next line divides by it.
  if (d >= kJoinDistance || d <= 0.0f || h == nullptr) return 0;
  const float c = ((px - view.x) * h->directionX + (py - view.y) * h->directionY) / d;
  // Straight in gives -1 and joins; 60 degrees off gives -0.5 and does not.
  if (c >= -0.7071f) return 0;
  const float field = FieldElevation(view);
  if (AtcPilot* pilot = AtcPilotOf(plane)) {
    // From here on the pilot is guided to the runway's first point at field level instead of to a
    // pattern point.
    pilot->SetTrackPoint(px, py, field);
    pilot->SetATCStatus(AtcStatus::lOnFinal);
  }
  entry->status = AtcStatus::lOnFinal;
  SendCmd(aircraft, entry);
  return 1;
}

void ATCBrain::WatchPlayer(VU_ID aircraft, ATCQueueEntry* entry) {
  const std::lock_guard<std::recursive_mutex> hold(lock_);
  const int runway = RunwayIndexOf(entry->runwayEnd);
  if (runway < 0) return;
  const bool emergency = runways_[static_cast<size_t>(runway)].emergencyAircraft != vuNullId;
  // The landing check runs only if the aircraft did not join the final in this pass.
  const auto joinOrLand = [&]() { return CheckPlayerJoinsFinal(aircraft, entry) != 0 || CheckPlayerLanded(aircraft, entry) != 0; };
  const auto monitor = [&]() {
    // A nonzero result means that the leg has changed and the pilot still needs the new command.
    if (MonitorPlayerPattern(aircraft, entry) != 0) SendCmd(aircraft, entry);
  };
  switch (entry->status) {
    case AtcStatus::lToStackPt:
      if (!joinOrLand()) monitor();
      break;
    case AtcStatus::lAtStackPt:
      if (!joinOrLand()) monitor();
      // MonitorPlayerPattern marks a release with level -1 and also changes the status to
      // lToFinal. This case is therefore not entered again for the aircraft, and the stack is
      // counted down once.
      if (entry->stackLevel == -1) ReleasedFromStack(runway, aircraft);
      break;
    case AtcStatus::lHolding: joinOrLand(); break;
    case AtcStatus::lIngressing:
    case AtcStatus::lTakingPosition:
    case AtcStatus::lAborted:
    case AtcStatus::lEmerHold: CheckPlayerLanded(aircraft, entry); break;
    case AtcStatus::lClearToLand:
      // Touchdown is tested first, so that an aircraft already on the ground is not sent around by
      // the angle test in the monitor.
      if (CheckPlayerLanded(aircraft, entry) == 0) monitor();
      break;
    case AtcStatus::lFirstLeg:
    case AtcStatus::lToBase:
    case AtcStatus::lToFinal:
      if (joinOrLand()) break;
      // While the runway has an emergency, arrivals go to the stack. One already released from it,
      // at level -1, carries on.
      if (emergency && entry->stackLevel != -1) {
        StackIt(entry);
      } else {
        monitor();
      }
      break;
    case AtcStatus::lOnFinal:
      if (CheckPlayerJoinsFinal(aircraft, entry) != 0) break;
      // Level 0 means not in the stack, and it also ends the -1 mark of a released aircraft.
      entry->stackLevel = 0;
      // An aircraft just cleared or sent around is not tested for landing until the next pass.
      if (CheckPlayerFinal(aircraft, entry) == 0) CheckPlayerLanded(aircraft, entry);
      break;
    case AtcStatus::lEmergencyToBase:
    case AtcStatus::lEmergencyToFinal:
      monitor();
      if (CheckPlayerJoinsFinal(aircraft, entry) == 0) CheckPlayerLanded(aircraft, entry);
      break;
    case AtcStatus::lEmergencyOnFinal:
      entry->stackLevel = 0;
      if (CheckPlayerFinal(aircraft, entry) == 0) CheckPlayerLanded(aircraft, entry);
      break;
    default: WatchPlayerOnGround(aircraft, entry); break;
  }
}

// The stack after its lowest aircraft left for the final: one fewer, the leaver noted, the next
// release in 90 s, and every aircraft above level 1 one level down.
void ATCBrain::ReleasedFromStack(int runway, VU_ID aircraft) {
  ATCRunway& r = runways_[static_cast<size_t>(runway)];
  --r.stackCount;
  r.stackLeaver = aircraft;
  // An empty stack gets time 0, which MonitorPlayerPattern reads as free to leave at once.
  r.stackReleaseTime = r.stackCount < 1 ? 0 : Now() + kStackRelease;
  for (ATCQueueEntry* e = Head(runway); e != nullptr; e = e->next) {
    // The leaver stands at -1 by now and is passed over; level 2 becomes 1 and level 3 becomes 2.
    if (e->stackLevel > 1) --e->stackLevel;
  }
}

void ATCBrain::SetRunwayTime(int runway, ATCQueueEntry* entry, VU_TIME time) {
  // The entry has to leave the list before its time changes and be inserted anew, because the
  // queue is sorted by that time. It must belong to this runway's list.
  Head(runway) = Unlink(Head(runway), entry);
  entry->runwayTime = time;
  Head(runway) = InsertByTime(Head(runway), entry);
}

namespace {

// Distances in feet: about 2.5 nm for reaching the stack point, 5 nm for straying from it, 10 nm
// for an emergency's final and 3 nm for the turn onto final.
constexpr float kStackArrival = 15190.0f;
constexpr float kStackStray = 30381.0f;
constexpr float kEmergencyFinal = 60762.11f;
constexpr float kFinalFunnel = 18228.633f;
constexpr float kOneMile = 6076.211f;
constexpr VU_TIME kMinimumCheck = 15000;

// Signed, so a time still to come gives a negative result instead of a huge one.
int64_t Since(VU_TIME a, VU_TIME b) { return static_cast<int32_t>(a - b); }

// The speed that brings the aircraft d feet on over the track point when its slot is `ahead` ms
// away, the margin kept for the legs after it; u when the slot is not beyond the margin.
float SlotSpeed(float d, int64_t ahead, int64_t margin, float u) {
  // With 60,000 ft to go, a slot in 300 s and a margin of 180 s, the speed is 60,000 / 120 = 500
  // ft/s. The comparison also keeps the divisor above zero.
  return ahead > margin ? d / (static_cast<float>(ahead - margin) / 1000.0f) : u;
}

}  // namespace

// Moves the aircraft to its next leg once it reaches the track point, or works out the speed it
// should fly and sends new vectors if it drifts. A result of 1 asks the caller to send the
// command; paths that return 0 need none from it.
int ATCBrain::MonitorPlayerPattern(VU_ID aircraft, ATCQueueEntry* entry) {
  const std::lock_guard<std::recursive_mutex> hold(lock_);
  VortanEntity* plane = FindTraffic(aircraft);
  AtcPilot* pilot = AtcPilotOf(plane);
  const int runway = entry != nullptr ? RunwayIndexOf(entry->runwayEnd) : -1;
  if (plane == nullptr || pilot == nullptr || runway < 0) return 0;
  const ATCRunway& r = runways_[static_cast<size_t>(runway)];
  const AtcTraffic view = ViewOf(plane);
  const float R = pilot->GetCaptureDistance();
  const float u = view.minSpeed * kFeetPerSecondPerKnot;
  float tx = 0, ty = 0, tz = 0;
  pilot->GetTrackPoint(&tx, &ty, &tz);
  const float vx = tx - view.x, vy = ty - view.y;
  const float d = std::hypot(vx, vy);
  const float gs = std::hypot(view.dx, view.dy);
  const VU_TIME now = Now();
  const int64_t ahead = Since(entry->runwayTime, now);
  // The command time may lie in the future, as the time of the next check. Until then no leg is
  // changed, and the age used for re-vectoring below is negative as well.
  const bool commandDue = Since(now, entry->commandTime) >= 0;
  const bool emergency = r.emergencyAircraft != vuNullId;
  float wanted = u;
  float px = 0, py = 0;
  FirstPointOf(entry->runwayEnd, &px, &py);
  const PointHeader* h = GetPointHeader(entry->runwayEnd);
  const float ex = h != nullptr ? h->directionX : 0.0f, ey = h != nullptr ? h->directionY : 0.0f;
  // A standing aircraft is looked at again in 15 s; a moving one when it can have reached the point.
  const auto nextCheck = [&]() {
    VU_TIME wait = kMinimumCheck;
    if (gs > 0.0f) {
      // A negative reach counts as 0 in the next line, so the wait never drops below 15 s.
      const long reach = std::lround(R / (gs * 36.475624f)) - static_cast<long>(kMinimumCheck);
      wait = std::max<VU_TIME>(kMinimumCheck, reach > 0 ? static_cast<VU_TIME>(reach) : 0);
    }
    entry->commandTime = now + wait;
  };
  // Keeps the status in entry and pilot the same and changes the track point along with it.
  const auto leg = [&](ATCStatus status, float x, float y, float z) {
    entry->status = status;
    pilot->SetATCStatus(status);
    pilot->SetTrackPoint(x, y, z);
  };
  const auto toStack = [&]() {
    float sx = 0, sy = 0, nx = 0, ny = 0;
    FindEntryPt(view, entry->runwayEnd, &nx, &ny);
    // The stack point depends on the entry point found just before, and the returned status then
    // decides the altitude.
    const ATCStatus status = FindStackPt(view, entry->runwayEnd, nx, ny, &sx, &sy);
    leg(status, sx, sy, GetPatternAltitude(view, status));
  };
  const auto toFinal = [&]() {
    float fx = 0, fy = 0;
    FindFinalPt(view, entry->runwayEnd, &fx, &fy);
    leg(AtcStatus::lToFinal, fx, fy, GetPatternAltitude(view, AtcStatus::lToFinal));
  };
  const auto onFinal = [&](ATCStatus status) { leg(status, px, py, FieldElevation(view)); };
  switch (entry->status) {
    case AtcStatus::lToStackPt:
      // Still under way to the stack: only the wanted speed is worked out, with 180 s kept for the
      // legs that follow.
      if (d >= kStackArrival || !commandDue) {
        wanted = SlotSpeed(d, ahead, 180000, u);
        break;
      }
      toStack();
      leg(AtcStatus::lAtStackPt, tx, ty, tz);
      SendCmd(aircraft, entry);
      // The command was sent just above, hence the 0 returned below. The next look at the pattern
      // is a minute away.
      entry->commandTime = now + 60000;
      return 0;
    case AtcStatus::lAtStackPt:
      // Only the lowest aircraft may leave, with no emergency on the runway and the release time
      // passed or unset.
      if (entry->stackLevel == 1 && !emergency && (r.stackReleaseTime == 0 || Since(now, r.stackReleaseTime) >= 0)) {
        // The new slot must be set before SetRunway passes it to the pilot. It is searched from
        // the earliest time the aircraft can arrive by way of the final point.
        SetRunwayTime(runway, entry,
                      NextLandingSlot(runway, now + EarliestArrival(view, entry->runwayEnd, AtcStatus::lToFinal), 90000));
        entry->stackLevel = -1;
        toFinal();
        pilot->SetRunway(entry->runwayEnd, entry->runwayTime);
        entry->commandTime = now + 30000;
        return 1;
      }
      // Within 5 nm the aircraft is holding as told; beyond that it is given a stack point again.
      if (d <= kStackStray || entry->stackLevel == -1) return 0;
      toStack();
      nextCheck();
      return 1;
    case AtcStatus::lReqEmerClearance:
    case AtcStatus::lEmergencyToBase:
    case AtcStatus::lEmergencyToFinal:
      if (std::hypot(px - view.x, py - view.y) < kEmergencyFinal) {
        onFinal(AtcStatus::lEmergencyOnFinal);
        nextCheck();
      }
      return 0;
    case AtcStatus::lFirstLeg:
    case AtcStatus::lToBase: {
      // Turns the offset to the point into the aircraft's own frame: along is the distance ahead,
      // across the distance to the side.
      const float along = vx * std::cos(view.yaw) + vy * std::sin(view.yaw);
      const float across = -vx * std::sin(view.yaw) + vy * std::cos(view.yaw);
      // Reached means less than R ahead or up to 1 nm past, and within 3R to the side. With R at
      // 3,000 ft, a point 2,000 ahead and 8,000 to the side counts, while 10,000 to the side does
      // not.
      if (along < R && along > -kOneMile && std::fabs(across) < 3.0f * R && commandDue) {
        if (emergency) {
          StackIt(entry);
          return 0;
        }
        float fx = 0, fy = 0;
        FindFinalPt(view, entry->runwayEnd, &fx, &fy);
        // The final point lies in the forward half of the flight direction, so the base leg can be
        // left out.
        const bool towardFinal = view.dx * (fx - view.x) + view.dy * (fy - view.y) >= 0.0f;
        if (entry->status == AtcStatus::lToBase || towardFinal) {
          toFinal();
        } else {
          float bx = 0, by = 0;
          FindBasePt(view, entry->runwayEnd, fx, fy, &bx, &by);
          leg(AtcStatus::lToBase, bx, by, GetPatternAltitude(view, AtcStatus::lToBase));
        }
        nextCheck();
        return 1;
      }
      // Only the base leg adjusts the speed to the slot; on the first leg the minimum speed
      // remains the wanted one.
      if (entry->status == AtcStatus::lToBase) wanted = SlotSpeed(d, ahead, 180000, u);
      break;
    }
    case AtcStatus::lToFinal: {
      // Measured toward the runway: positive while the aircraft is still short of the final point.
      const float along = -(vx * ex + vy * ey);
      float across = std::fabs(vx * ey - vy * ex);
      // Widens the gate with distance, 0.3 ft sideways for each foot short of the point: 10,000 ft
      // short and 4,000 ft off leaves 1,000 ft to compare with R.
      if (along > 0.0f) across = std::max(0.0f, across - 0.3f * along);
      if (along < kFinalFunnel && along > -kOneMile && across < R && commandDue) {
        onFinal(AtcStatus::lOnFinal);
        nextCheck();
        return 1;
      }
      wanted = SlotSpeed(d, ahead, 120000, u);
      break;
    }
    case AtcStatus::lClearToLand: {
      const float dr = std::hypot(px - view.x, py - view.y);
      const float c = dr > 0.0f ? ((px - view.x) * ex + (py - view.y) * ey) / dr : -1.0f;
      // The same off-course limits as in CheckPlayerFinal, here for an aircraft that already has
      // its clearance. The old track point is kept.
      if (dr > 500.0f && c > -0.7071f && c < 0.939692f) {
        leg(AtcStatus::lAborted, tx, ty, tz);
        return 1;
      }
      break;
    }
    case AtcStatus::lReqClearance:
    case AtcStatus::lIngressing:
    case AtcStatus::lTakingPosition:
    case AtcStatus::lAborted:
    case AtcStatus::lEmerHold:
    case AtcStatus::lHolding:
    case AtcStatus::lOnFinal:
    case AtcStatus::lEmergencyOnFinal: return 0;
    default: LogError("We are in an undefined state, we shouldn't be here", __LINE__, "atcBrain", __DATE__); break;
  }
  // Re-vectoring: the aircraft flies away from its point, or has been slow to turn to it.
  const float a = gs > 0.0f && d > 0.0f ? (view.dx * vx + view.dy * vy) / (gs * d) : 1.0f;
  const int64_t age = Since(now, entry->commandTime);
  // The worse the heading, the sooner the call: after 8 s if more than 150 degrees off, after 15 s
  // beyond 60 degrees, after 30 s beyond 15 degrees or, for arrivals, a speed error above 30 ft/s.
  // After 120 s a distance above 4R is enough. Except in the 8 s case, the point must also be some
  // way off.
  const bool revector =
      (age > 30000 && d > 4.0f * R &&
       (a < 0.965925f || (entry->status < AtcStatus::lLanded && std::fabs(wanted - gs) > 30.0f))) ||
      (age > 15000 && a < 0.5f && d > 3.0f * R) || (age > 8000 && a < -0.866f) || (age > 120000 && d > 4.0f * R);
  if (revector) {
    SendVectors(aircraft);
    // Restarts all of these waits, so vectors are not repeated on every pass.
    entry->commandTime = now;
  }
  return 0;
}

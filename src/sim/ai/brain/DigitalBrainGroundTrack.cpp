// Steering on the ground towards the track point at a wanted speed: the player's taxi, the
// take-off roll, slowing for an aircraft at the next point, and the avoidance of every other
// object on the ground (the same flight's lower slot first; blockers turned away from in place
// under the parking brake, with a random release after a run of stuck frames).
#include <algorithm>
#include <cmath>

#include "campaign/objectives/ObjectivePoints.h"
#include "sim/ai/brain/DigitalBrain.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/airframe/Airframe.h"
#include "sim/core/base/SimDrawable.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/objects/SimVehicle.h"
#include "vortlib/entities/VortanEntity.h"
#include "vortlib/joindata/GameClock.h"
#include "vortlib/messages/controllers/ControllerMessages.h"

namespace {

// Stands in for the radius of an object that has no drawable.
constexpr float kDefaultRadius = 40.0f;
// A track point less than this far ahead along the nose counts as reached.
constexpr float kNoseReach = 10.0f;
constexpr float kTakeoffLookAhead = 1000.0f;
// This is 5 degrees in radians.
constexpr float kTakeoffPitch = 0.0872665f;
constexpr float kFullAfterburner = 1.5f;
constexpr float kHalfPi = 1.5707963f;
constexpr float kBlockingBearing = 1.3962632f;  // 80 degrees
constexpr float kBoxedInBearing = 1.2217304f;   // 70 degrees
constexpr float kTurnInPlaceBearing = 0.8726645f;  // 50 degrees
constexpr float kTurnRate = 0.1745329f;          // 10 degrees per second
constexpr int kStuckFrames = 11;
// These are separate bits, so both sides can be blocked at once.
constexpr int kBlockLeft = 1, kBlockRight = 2;

float RadiusOf(const SimBaseClass* object) {
  return object->Drawable() != nullptr ? object->Drawable()->Radius() : kDefaultRadius;
}

// Whether the other is an aircraft of the same flight in a lower slot.
bool HasPrecedence(const SimBaseClass* self, const SimBaseClass* other) {
  const auto* mine = dynamic_cast<const VortanEntity*>(self);
  const auto* theirs = dynamic_cast<const AircraftClass*>(other);
  if (mine == nullptr || theirs == nullptr) return false;
  // Without a campaign object there is no common flight, and nobody has precedence.
  const VortanEntity* flight = mine->GetCampaignObject();
  return flight != nullptr && theirs->GetCampaignObject() == flight && theirs->GetPilotSlot() < mine->GetPilotSlot();
}

}  // namespace

void DigitalBrain::GroundSteer(float speed) {
  if (self->OnGround()) {
    SteerToTrackPoint(1, speed);
  } else {
    TrackPoint(0.0f, speed);
  }
}

// Sets only the roll stick, so the callers set pitch and throttle themselves. When there is no
// further point (0), the track point is used instead.
void DigitalBrain::SteerToNextPoint() {
  const int next = NextPointBeyond(curTaxiPoint, TaxiDirection() > 0);
  float x = trackX, y = trackY;
  if (next != 0) PointPosition(next, &x, &y);
  const float dx = x - static_cast<float>(self->XPos()), dy = y - static_cast<float>(self->YPos());
  const float c = std::cos(self->Yaw()), s = std::sin(self->Yaw());
  // The offset is turned into forward and sideways parts. At a yaw of 90 degrees a point at dy =
  // 100 lies 100 ahead and 0 to the side. The stick is centred while the time compression is 0.
  rStick = gTimeCompression.load() != 0 ? RollToPoint(dx * c + dy * s, dy * c - dx * s) : 0.0f;
}

void DigitalBrain::TurnInPlace(float direction) {
  if (airframe != nullptr) {
    // The heading is changed directly, without any wheel speed: a frame of 0.05 s turns the
    // aircraft by 0.5 degrees. The brake set here lasts until SimpleGroundTrack releases it at its
    // next call.
    airframe->sigma += direction * gMajorFrameSec * kTurnRate;
    airframe->SetParkingBrake();
  }
  throtl = 0.0f;
}

// Returns 1 when the aircraft gave way or was held by a blocker this frame, and 0 otherwise. The
// steering to the track point is set first, and the avoidance then corrects it.
int DigitalBrain::SimpleGroundTrack(float speed) {
  if (airframe != nullptr) airframe->ReleaseParkingBrake();
  const BodyOffset o = TrackPointBodyOffset();
  if (IsPlayerVehicle(self) && (atcFlags & kPlayerTaxi) != 0) {
    if (o.bx >= kNoseReach) {
      GroundSteer(0.0f);
    } else {
      SteerToNextPoint();
      pStick = throtl = 0.0f;
      if (airframe != nullptr) airframe->SetParkingBrake();
    }
    // Below this speed the taxi is over: the flag is cleared, the brake is released and the
    // autopilot is switched off, so the player gets a free aircraft.
    if (self->GetVt() < 1.0f) {
      atcFlags &= ~kPlayerTaxi;
      if (airframe != nullptr) airframe->ReleaseParkingBrake();
      self->SetAutopilot(AircraftClass::kAPOff);
    }
    return 0;
  }
  if (atcStatus == AtcStatus::tTakeoff) {
    if (airframe != nullptr) {
      airframe->LEFGround();
      airframe->TEFTakeoff();
    }
    // The aim point is pushed 1000 further ahead to keep the correction gentle. An offset of 50 to
    // the side with nothing ahead becomes a bearing of about 3 degrees instead of 90.
    rStick = RollToPoint(o.bx + kTakeoffLookAhead, o.by);
    pStick = kTakeoffPitch;
    throtl = kFullAfterburner;
    return 0;
  }
  // Relies on the order of the enum: statuses after lCrashed lead to the runway, except for
  // tTaxiBack.
  const bool towardsRunway = atcStatus > AtcStatus::lCrashed && atcStatus != AtcStatus::tTaxiBack;
  const int next = NextPointBeyond(curTaxiPoint, towardsRunway);
  if (next != 0) {
    float nx = 0.0f, ny = 0.0f;
    PointPosition(next, &nx, &ny);
    if (const SimBaseClass* blocker = FindBlockerAt(nx, ny)) {
      // A wanted speed of 20 becomes 4 behind a nearly standing blocker and 10 behind a slower
      // moving one. A blocker at least as fast as this aircraft changes nothing.
      if (blocker->GetSpeed() < 5.0f) {
        speed *= 0.2f;
      } else if (self->GetVt() > blocker->GetSpeed()) {
        speed *= 0.5f;
      }
    }
  }
  GroundSteer(speed);
  if (speed == 0.0f) {
    // Standing at the point, the aircraft already lines its stick up with the next one. The
    // avoidance is skipped at zero speed.
    if (o.bx < kNoseReach) {
      SteerToNextPoint();
      pStick = 0.0f;
    }
    return 0;
  }
  if (!self->OnGround()) return 0;

  const float ownRadius = RadiusOf(self);
  const float c = std::cos(self->Yaw()), s = std::sin(self->Yaw());
  int blocked = 0;
  float smallest = 1000.0f, sum = 0.0f;
  bool yielded = false;
  ForEachGroundObject([&](SimBaseClass* other) {
    // The walk over the objects cannot be broken off from here, so after a yield the remaining
    // ones are passed over.
    if (yielded) return;
    const float r = ownRadius + RadiusOf(other);
    const auto dx = static_cast<float>(other->XPos() - self->XPos());
    const auto dy = static_cast<float>(other->YPos() - self->YPos());
    const float dst = std::hypot(dx, dy);
    // The gap is measured from 20 outside both radii. With two radii of 40, an object at distance
    // 120 has a gap of 20 and is the farthest one considered.
    const float gap = dst - r - 20.0f;
    if (gap > 20.0f) return;
    const float rx = dx * c + dy * s, ry = dy * c - dx * s;
    // One standing on the same spot (a ramp start) has no direction: it blocks on its side.
    if (dst < 1.0f) {
      blocked |= ry <= 0.0f ? kBlockLeft : kBlockRight;
      smallest = std::min(smallest, 0.0f);
      return;
    }
    const float b = std::atan2(ry, rx);
    // Whatever lies behind the wing line is ignored.
    if (std::fabs(b) > kHalfPi) return;
    // Gives way to a lower slot of the same flight that is ahead and close, but clear of the
    // direct path by more than both radii.
    if (HasPrecedence(self, other) && rx > 0.0f && std::fabs(ry) > r && gap < 0.0f) {
      yielded = true;
      return;
    }
    smallest = std::min(smallest, std::fabs(b));
    // The box that counts as blocking: for r = 80 it runs from 5 to 120 ahead and 100 to each
    // side. Objects outside it only push the stick.
    if (std::fabs(b) < kBlockingBearing && rx > 5.0f && rx < 1.5f * r && std::fabs(ry) < 1.25f * r) {
      blocked |= ry <= 0.0f ? kBlockLeft : kBlockRight;
      return;
    }
    float term = 0.0f;
    if (b > 0.0f) {
      // The push is away from the object and strongest when it is nearly dead ahead. One 30
      // degrees to the right gives 0.5 - 1 = -0.5, and with a gap of 4 the weight is 16 / 8 = 2,
      // so it adds -1 to the sum.
      term = ry / dst - 1.0f;
    } else if (b < 0.0f) {
      term = ry / dst + 1.0f;
    } else {
      // An object exactly ahead has no side, so the push follows the way the stick already points.
      term = rStick >= 0.0f ? 1.0f : -1.0f;
    }
    sum += term * (20.0f - gap) / 8.0f;
  });
  if (yielded) {
    // While the track point is still ahead the aircraft keeps moving to it. Once there, it turns
    // towards the next stop point and brings its speed to zero.
    if (o.bx >= kNoseReach) {
      GroundSteer(speed);
    } else {
      const int stop = GetNextStopPoint(curTaxiPoint, TaxiDirection());
      if (stop != 0) {
        float x = 0.0f, y = 0.0f;
        PointPosition(stop, &x, &y);
        const float ddx = x - static_cast<float>(self->XPos()), ddy = y - static_cast<float>(self->YPos());
        rStick = RollToPoint(ddx * c + ddy * s, ddy * c - ddx * s);
      }
      pStick = 0.0f;
      throtl = ThrottleForSpeed(0.0f);
    }
    return 1;
  }
  if (BlockerTurn(blocked & kBlockLeft, blocked & kBlockRight, smallest, sum)) return 1;
  // A frame without a hold ends the run of stuck frames, so only consecutive ones add up.
  stuckCount = 0;
  rStick = std::clamp(rStick + sum, -1.0f, 1.0f);
  if (std::fabs(sum) > 0.5f) throtl = ThrottleForSpeed(0.75f * speed);
  return 0;
}

// After the avoidance loop: true when the aircraft stopped or turned in place this frame.
bool DigitalBrain::BlockerTurn(int left, int right, float smallest, float) {
  // Both sides are blocked but the nearest bearing is beyond 70 degrees, so the way ahead is open.
  // The aircraft goes straight on at half throttle, and the false result lets the caller still add
  // its push to the centred stick.
  if (left != 0 && right != 0 && smallest > kBoxedInBearing) {
    rStick = pStick = 0.0f;
    throtl *= 0.5f;
    return false;
  }
  if (stuckCount >= kStuckFrames) {
    TurnInPlace(-1.0f);
    ++stuckCount;
    // The chance of release grows with each frame: the remainder must be below 2 when the count is
    // 12, and at 30 every draw releases, so the turn cannot go on for ever.
    if (StuckDraw() % 20 < stuckCount - 10) stuckCount = 0;
    return true;
  }
  if (left == 0 && right == 0) return false;
  // A blocker on one side is turned away from. With both sides blocked, a bearing up to 50 degrees
  // still forces this turn, and one between 50 and 70 ends in the last branch, which centres the
  // sticks and halves the throttle.
  if (right != 0 && (left == 0 || smallest <= kTurnInPlaceBearing)) {
    TurnInPlace(-1.0f);
  } else if (right == 0) {
    TurnInPlace(1.0f);
  } else {
    rStick = pStick = 0.0f;
    throtl *= 0.5f;
  }
  ++stuckCount;
  return true;
}

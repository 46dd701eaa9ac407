// ACMITapePlayer: the aircraft's wing trails and the missiles' and flares' smoke trails, grown as
// play moves forward and cut back as it moves backward.
#include <algorithm>

#include "acmi/player/ACMITapePlayer.h"
#include "graphics/drawables/DrawableBSP.h"
#include "graphics/sprites/DrawableTrail.h"
#include "sim/core/base/SimMath.h"
#include "sim/core/objects/SimBase.h"

namespace {

constexpr float kWingOffset = 20.0f, kPlumeOffset = 7.0f, kSmokeOffset = 37.0f;

// Trail points are stamped in milliseconds: times past the stamp's range share its last value.
uint32_t Milliseconds(float seconds) {
  constexpr float kLastStamp = 4294967040.0f;  // the largest float below 2^32
  return static_cast<uint32_t>(std::clamp(seconds * 1000.0f, 0.0f, kLastStamp));
}

// A point along one of the object's body axes (0 nose, 1 right wing) from its position.
Tpoint Along(const ACMIEntityData& e, int axis, float feet) {
  const float* m = e.object->Dmx() + 3 * axis;
  return {e.x + m[0] * feet, e.y + m[1] * feet, e.z + m[2] * feet};
}

}  // namespace

int ACMITapePlayer::PlayDirection() const {
  if ((paused_ == 0 || seeking_ != 0) && rate_ != 0.0f) return rate_ > 0.0f ? 1 : -1;
  if (lastStep_ < 0.0f) return -1;
  return lastStep_ > 0.0f ? 1 : 0;
}

void ACMITapePlayer::CutTrail(DrawableTrail* trail) const {
  if (trail != nullptr) trail->TrimTrail(0);
}

void ACMITapePlayer::SetWingTrails(bool on) {
  wingTrails_ = on ? 1 : 0;
  for (ACMIEntityData& e : entities_) {
    if ((e.flags & kTapeAircraft) == 0) continue;
    for (auto& wing : e.wingTrails) {
      if (on) {
        Show(wing.get());
      } else {
        Hide(wing.get());
      }
      CutTrail(wing.get());
    }
    e.wingTrailCount = 0;
  }
}

void ACMITapePlayer::UpdateWingTrails(ACMIEntityData& e) {
  DrawableTrail* left = e.wingTrails[0].get();
  DrawableTrail* right = e.wingTrails[1].get();
  if (left == nullptr || right == nullptr) return;
  if (CalcKIAS(e.speed, -e.z) > kMaxTrailKnots) {
    // A jump between records, not flight: no trail across it.
    CutTrail(left);
    CutTrail(right);
    e.wingTrailCount = 0;
    return;
  }
  const int direction = PlayDirection();
  const uint32_t nowMs = Milliseconds(now_);
  if (direction < 0) {
    left->RewindTo(nowMs);
    e.wingTrailCount = std::max(0, e.wingTrailCount - right->RewindTo(nowMs));
  } else if (direction > 0) {
    const float offset = kWingOffset * objectScale_;
    left->AddPoint(Along(e, 1, -offset), nowMs);
    right->AddPoint(Along(e, 1, offset), nowMs);
    ++e.wingTrailCount;
    if (e.wingTrailCount > wingTrailLength_) {
      left->TrimTrail(wingTrailLength_);
      right->TrimTrail(wingTrailLength_);
      e.wingTrailCount = wingTrailLength_;
    }
  }
}

void ACMITapePlayer::UpdateMissileTrail(ACMIEntityData& e) {
  if (now_ > e.trailEnd) {
    Hide(e.plume.get());
    return;
  }
  if (now_ < e.trailStart) {
    CutTrail(e.trail.get());
    Hide(e.trail.get());
    Hide(e.plume.get());
    return;
  }
  Show(e.trail.get());
  if (e.plume) {
    e.plume->Update(Along(e, 0, -kPlumeOffset), e.drawable != nullptr && dynamic_cast<DrawableBSP*>(e.drawable.get())
                                                    ? static_cast<DrawableBSP*>(e.drawable.get())->orientation
                                                    : Pmatrix::Identity());
    Show(e.plume.get());
  }
  const int direction = PlayDirection();
  const uint32_t nowMs = Milliseconds(now_);
  if (direction < 0) {
    e.trail->RewindTo(nowMs);
  } else if (direction > 0) {
    e.trail->AddPoint(Along(e, 0, -kSmokeOffset), nowMs);
  }
}

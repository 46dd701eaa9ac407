// ChaffClass and FlareClass: the decoys' fall, life and looks.
#include "sim/weapons/Decoys.h"

#include <algorithm>

#include "sim/core/objects/SimDriver.h"

namespace {

// Gives chaff and flares their shared frame and their own launch drag, lifetime and looks. Each
// frame runs the bomb's motion first and then damps the resulting velocity, unless the decoy died
// or exploded on the way. Both lifetimes and the chaff's bloom are measured from the release time
// on the simulation clock.
constexpr float kDamping = 0.99f;
constexpr float kChaffDrag = 1.0f;
constexpr float kFlareDrag = 0.4f;

}  // namespace

int DecoyKindOf(const uint8_t* c) {
  if (c[0] != 2 || c[1] != 7 || c[2] != 2 || c[3] != 1) return BombClass::kBomb;
  return c[4] == 1 ? BombClass::kChaff : c[4] == 2 ? BombClass::kFlare : BombClass::kBomb;
}

// Whole steps only: 1000 ms gives frame 4, and from 3750 ms on the frame stays at 15.
int ChaffBloomFrame(uint32_t sinceRelease) {
  return std::min(static_cast<int>(sinceRelease / ChaffClass::kBloomStep), ChaffClass::kLastFrame);
}

bool DecoyClass::Exec() {
  BombClass::Exec();
  if (IsDead()) return true;
  if (IsExploding()) {
    EndFlight();
    return true;
  }
  SetDelta(kDamping * XDelta(), kDamping * YDelta(), kDamping * ZDelta());
  return true;
}

void DecoyClass::EndFlight() {
  SetFlagNoDirty(kOpenedFlag);
  SetDead(true);
}

void ChaffClass::ExtraExec() {
  // The unsigned difference stays right when the millisecond clock wraps; at exactly 10000 ms the
  // chaff still lives.
  if (gSimElapsedMs.load() - releaseTime_ > kLife) SetDead(true);
}

void ChaffClass::ExtraSetup() { bombFlags |= kChaffFlag; }

void ChaffClass::UpdateModelSwitch() {
  if (!IsAwake() || SwitchCount() == 0) return;
  SetSwitch(0, 1u << ChaffBloomFrame(gSimElapsedMs.load() - releaseTime_));
}

void ChaffClass::ReleaseDecoy(const float position[3], const float velocity[3]) {
  Release(position, velocity, kChaffDrag, nullptr);
  bombFlags |= kHighDrag;
}

bool FlareClass::Exec() {
  if (!trail.empty()) ExtraExec();
  return DecoyClass::Exec();
}

void FlareClass::ExtraExec() {
  if (gSimElapsedMs.load() - releaseTime_ > kLife) {
    SetDead(true);
    return;
  }
  // Newest goes in front, so the cut below drops the oldest point.
  trail.insert(trail.begin(), Point{static_cast<float>(XPos()), static_cast<float>(YPos()), static_cast<float>(ZPos())});
  if (trail.size() > kTrailPoints) trail.resize(kTrailPoints);
}

void FlareClass::ExtraSetup() { bombFlags |= kFlareFlag | kFlareFlag2; }

void FlareClass::ReleaseDecoy(const float position[3], const float velocity[3]) {
  Release(position, velocity, kFlareDrag, nullptr);
}

// ACMITapePlayer: an entity's position, attitude, speed and turn between two position records.
#include <algorithm>
#include <bit>
#include <cmath>

#include "acmi/player/ACMITapePlayer.h"

namespace {

constexpr float kPi = 3.1415923f, kTwoPi = 6.2831845f;
constexpr float kDegreesPerRadian = 57.29578f;

// The position fields hold raw float bits, so they must be read through these three helpers and
// not converted as numbers.
float XOf(const TapeChainRecord& r) { return std::bit_cast<float>(r.a); }
float YOf(const TapeChainRecord& r) { return std::bit_cast<float>(r.b); }
float ZOf(const TapeChainRecord& r) { return std::bit_cast<float>(r.c); }

// From a (at q) to b (at r) the short way round.
float InterpolateAngle(float a, float b, float f) {
  float diff = b - a;
  // One full turn is enough only while both angles lie within half a turn of zero. From 3.0 to
  // -3.0 the difference of -6.0 becomes about 0.283, so halfway gives about 3.14 and not 0. The
  // result is not wrapped back and may pass half a turn.
  if (std::fabs(diff) > kPi) diff = (diff >= 0.0f ? b - kTwoPi : b + kTwoPi) - a;
  return a + f * diff;
}

// Speed is distance per second, turnRate is degrees per second, and turnRadius is in the units of
// the position.
struct Motion {
  float x, y, z, yaw, pitch, roll, speed, turnRate, turnRadius;
};

// A single record has no leg to measure, so speed and turn are zero.
Motion RecordValues(const TapeChainRecord& q) {
  return {XOf(q), YOf(q), ZOf(q), q.yaw, q.pitch, q.roll, 0.0f, 0.0f, 0.0f};
}

// The angle between the legs p->q and q->r, 0 when either leg has no length.
double TurnAngle(const TapeChainRecord& p, const TapeChainRecord& q, const TapeChainRecord& r) {
  const double u[3] = {XOf(r) - XOf(q), YOf(r) - YOf(q), ZOf(r) - ZOf(q)};
  const double w[3] = {XOf(q) - XOf(p), YOf(q) - YOf(p), ZOf(q) - ZOf(p)};
  const double uu = u[0] * u[0] + u[1] * u[1] + u[2] * u[2];
  const double ww = w[0] * w[0] + w[1] * w[1] + w[2] * w[2];
  // Keeps the division below from dividing by zero when the entity stood still on either leg.
  if (uu == 0.0 || ww == 0.0) return 0.0;
  const double cosine = (u[0] * w[0] + u[1] * w[1] + u[2] * w[2]) / std::sqrt(uu * ww);
  // Rounding can push the cosine of a straight course just past 1, where acos would give NaN.
  return std::acos(std::clamp(cosine, -1.0, 1.0));
}

// The record before q is needed only for the turn; with p null, turn rate and radius stay 0.
Motion Between(const TapeChainRecord* p, const TapeChainRecord& q, const TapeChainRecord& r, float now) {
  const float span = r.time - q.time;
  // Two records of one moment (the snapshot's and the frame's): the later one holds.
  if (span <= 0.0f) return RecordValues(r);
  // The fraction of the way from q to r: records at 10 and 12 with now at 10.5 give 0.25.
  const float f = (now - q.time) / span;
  Motion m{};
  m.x = XOf(q) + f * (XOf(r) - XOf(q));
  m.y = YOf(q) + f * (YOf(r) - YOf(q));
  m.z = ZOf(q) + f * (ZOf(r) - ZOf(q));
  m.yaw = InterpolateAngle(q.yaw, r.yaw, f);
  m.pitch = InterpolateAngle(q.pitch, r.pitch, f);
  m.roll = InterpolateAngle(q.roll, r.roll, f);
  const double dx = XOf(r) - XOf(q), dy = YOf(r) - YOf(q), dz = ZOf(r) - ZOf(q);
  m.speed = static_cast<float>(std::sqrt(dx * dx + dy * dy + dz * dz) / span);
  if (p != nullptr) {
    m.turnRate = static_cast<float>(kDegreesPerRadian / span * TurnAngle(*p, q, r));
    // 360 / turnRate is the time of a full circle, times speed its length, and divided by two pi
    // its radius: 3 degrees per second at speed 600 gives about 11459. A straight course keeps
    // radius 0 and avoids a division by zero.
    if (m.turnRate != 0.0f) m.turnRadius = (360.0f / m.turnRate) * m.speed / 6.2831855f;
  }
  return m;
}

}  // namespace

// Writes all nine outputs on every call, so none may be null. The return is 1 only when now has
// reached the current record and a next one exists; otherwise the outputs hold the current record
// at rest, or zeros for an entity without a position.
int ACMITapePlayer::Interpolate(int index, float* x, float* y, float* z, float* yaw, float* pitch, float* roll,
                                float* speed, float* turnRate, float* turnRadius) const {
  Motion m{};
  int exists = 0;
  if (index >= 0 && index < EntityCount() && entities_[static_cast<size_t>(index)].positionCursor != 0) {
    const ACMIEntityData::PositionWindow& w = entities_[static_cast<size_t>(index)].window;
    m = RecordValues(w.current);
    if (w.current.time <= now_ && w.nextAt != 0) {
      m = Between(w.previousAt != 0 ? &w.previous : nullptr, w.current, w.next, now_);
      exists = 1;
    }
  }
  *x = m.x, *y = m.y, *z = m.z;
  *yaw = m.yaw, *pitch = m.pitch, *roll = m.roll;
  *speed = m.speed, *turnRate = m.turnRate, *turnRadius = m.turnRadius;
  return exists;
}

// Stricter than the result of Interpolate: now must also not be past the next record. Both ends
// count as in range.
int ACMITapePlayer::IsEntityInRange(int index) const {
  if (index < 0 || index >= EntityCount() || entities_[static_cast<size_t>(index)].positionCursor == 0) return 0;
  const ACMIEntityData::PositionWindow& w = entities_[static_cast<size_t>(index)].window;
  return w.current.time <= now_ && w.nextAt != 0 && w.next.time >= now_ ? 1 : 0;
}

// The target is taken from the current record as it stands, and an index outside the entity table
// reads as -1, so callers can use any result >= 0 as an index.
int ACMITapePlayer::GetRadarTarget(int index) const {
  if (IsEntityInRange(index) == 0) return -1;
  const int32_t target = entities_[static_cast<size_t>(index)].window.current.radarTarget;
  return target >= 0 && target < EntityCount() ? target : -1;
}

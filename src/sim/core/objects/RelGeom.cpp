// Relative geometry: the local data of target-list entries, angles to objects and points, the
// intercept point and the closest approach.
#include <cmath>

#include "sim/core/base/SimTarget.h"
#include "sim/core/objects/RelGeom.h"
#include "sim/core/objects/SimBase.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/objects/SimGeometry.h"
#include "vu/base/VuTime.h"

namespace {

// Turns the positions, orientations and velocities of two entities into the angles, ranges and
// rates kept in target entries, and solves two motion problems: where a pursuer meets a target,
// and how near two moving points came. Position differences pass through a sim object's rotation
// matrix, or through yaw alone for a campaign entity, and atan2 makes angles of the components.
// World and body z point down, so z is negated wherever an elevation is taken. CalcRelGeom depends
// on its previous call: the angles it left in an entry are the base of the next rates.
struct Vec3 {
  float x, y, z;
};

// The difference of two positions, each taken to single precision first.
Vec3 Difference(const VuEntity* to, const VuEntity* from) {
  return {static_cast<float>(to->XPos()) - static_cast<float>(from->XPos()),
          static_cast<float>(to->YPos()) - static_cast<float>(from->YPos()),
          static_cast<float>(to->ZPos()) - static_cast<float>(from->ZPos())};
}

Vec3 Rotate(const float (*m)[3], const Vec3& d) {
  return {m[0][0] * d.x + m[0][1] * d.y + m[0][2] * d.z, m[1][0] * d.x + m[1][1] * d.y + m[1][2] * d.z,
          m[2][0] * d.x + m[2][1] * d.y + m[2][2] * d.z};
}

// The heading frame of a yaw: body components of d with no pitch or roll.
Vec3 HeadingFrame(float yaw, const Vec3& d) {
  // At yaw π/2 (east), c = 0 and s = 1, so an offset of 100 ft east becomes x = 100, y = 0:
  // straight ahead. z stays world down.
  const float c = std::cos(yaw), s = std::sin(yaw);
  return {c * d.x + s * d.y, c * d.y - s * d.x, d.z};
}

SimBaseClass* AsSimObject(VuEntity* entity) {
  auto* game = dynamic_cast<VortanEntity*>(entity);
  // Target lists also hold campaign entities, which have no DmxRows; the IsSimEntity test is what
  // permits the static_cast.
  return game != nullptr && game->IsSimEntity() ? static_cast<SimBaseClass*>(game) : nullptr;
}

// The angle between an axis component and the vector of squared length r2 it belongs to. Rounding
// may make r2 − c² a hair negative; that is a zero.
float OffAxis(float r2, float c) { return std::atan2(std::sqrt(std::fmax(r2 - c * c, 0.0f)), c); }

float HeadingRelativeAzimuth(float yaw, float dx, float dy) {
  const float c = std::cos(yaw), s = std::sin(yaw);
  // Positive to the right. Facing east (c = 0, s = 1), a point 100 ft north gives atan2(-100, 0) =
  // -π/2, directly left.
  return std::atan2(dy * c - dx * s, dy * s + dx * c);
}

float ElevationOver(float dx, float dy, float dz) { return std::atan2(-dz, std::sqrt(dx * dx + dy * dy)); }

}  // namespace

void CalcRelGeom(SimBaseClass* owner, SimTargetEntry* first, float (*outMatrix)[3], float rateFactor) {
  if (owner == nullptr) return;
  // Done before DmxRows is read, so a caller passing the storage behind DmxRows has the loop use
  // the new orientation. With other storage the entries still come from the matrix the owner
  // already holds.
  if (outMatrix != nullptr) BuildRotationMatrix(owner->Yaw(), owner->Pitch(), owner->Roll(), outMatrix);
  const float (*m)[3] = owner->DmxRows();
  const VU_TIME now = vuxGameTime.load();
  for (SimTargetEntry* entry = first; entry != nullptr; entry = entry->next) {
    VuEntity* target = entry->BaseData();
    if (target == nullptr) continue;
    // The rates below are plain differences from the previous call; the factor turns them into
    // values per second. A change of 0.01 rad at 20 frames per second gives 0.2 rad/s.
    const float factor = target->LastUpdateTime() == now ? rateFactor : gMajorFrameRate;
    const Vec3 d = Difference(target, owner);
    Vec3 b = Rotate(m, d);
    Vec3 t;
    if (SimBaseClass* other = AsSimObject(target); other != nullptr) {
      // d runs from owner to target, so the negated result is the owner as seen in the target's
      // body frame.
      t = Rotate(other->DmxRows(), d);
      t = {-t.x, -t.y, -t.z};
    } else {
      t = HeadingFrame(target->Yaw(), d);
      t = {-t.x, -t.y, -t.z};
    }
    float r2 = d.x * d.x + d.y * d.y + d.z * d.z;
    // The floor of 1 ft² keeps data.range at 1 ft or more, so the division for rangeDot holds even
    // when both objects share a position.
    if (r2 <= 1.0f) r2 = 1.0f;
    b.z = -b.z;
    t.z = -t.z;
    SimTargetLocalData& data = *entry->LocalData();
    const float ata = OffAxis(r2, b.x);
    const float ataFrom = OffAxis(r2, t.x);
    const float azFrom = std::atan2(t.y, t.x);
    const float elFrom = std::atan2(t.z, std::sqrt(std::fmax(r2 - t.z * t.z, 0.0f)));
    // The four rates must be taken before the new angles overwrite the old ones in the same
    // record.
    data.azFromDot = (azFrom - data.azFrom) * factor;
    data.elFromDot = (elFrom - data.elFrom) * factor;
    data.ataDot = (ata - data.ata) * factor;
    data.ataFromDot = (ataFrom - data.ataFrom) * factor;
    data.ata = ata;
    data.ataFrom = ataFrom;
    data.az = std::atan2(b.y, b.x);
    // Angle around the nose axis, from body up: 0 for a target above, π/2 for one level to the
    // right.
    data.droll = std::atan2(b.y, b.z);
    data.el = std::atan2(b.z, std::sqrt(std::fmax(r2 - b.z * b.z, 0.0f)));
    data.azFrom = azFrom;
    data.elFrom = elFrom;
    data.range = std::sqrt(r2);
    const float dvx = target->XDelta() - owner->XDelta();
    const float dvy = target->YDelta() - owner->YDelta();
    const float dvz = target->ZDelta() - owner->ZDelta();
    // The relative velocity projected on the line of sight, negative when closing. With d = (1000,
    // 0, 0) and a velocity difference of (-300, 0, 0) it is -300000 / 1000 = -300 ft/s.
    data.rangeDot = (dvx * d.x + dvy * d.y + dvz * d.z) / data.range;
  }
}

void CalcRelValues(VuEntity* s, VuEntity* other, float* az, float* el, float* ata, float* ataFrom, float* droll) {
  // The outputs are left untouched here, so a caller who may pass null must set them beforehand.
  if (s == nullptr || other == nullptr) return;
  const Vec3 d = Difference(other, s);
  SimBaseClass* own = AsSimObject(s);
  Vec3 b = own != nullptr ? Rotate(own->DmxRows(), d) : HeadingFrame(s->Yaw(), d);
  const float cp = std::cos(other->Pitch());
  // The other's nose needs yaw and pitch but no roll, so this works for campaign entities too. If
  // the other lies 1000 ft north and heads south, nose.x = -1, tx = 1000 and ataFrom = 0: it
  // points straight at the observer.
  const Vec3 nose{cp * std::cos(other->Yaw()), cp * std::sin(other->Yaw()), -std::sin(other->Pitch())};
  const float tx = -(nose.x * d.x + nose.y * d.y + nose.z * d.z);
  const float r2 = d.x * d.x + d.y * d.y + d.z * d.z;
  b.z = -b.z;
  if (ata != nullptr) *ata = OffAxis(r2, b.x);
  if (ataFrom != nullptr) *ataFrom = OffAxis(r2, tx);
  if (droll != nullptr) *droll = std::atan2(b.y, b.z);
  if (az != nullptr) *az = std::atan2(b.y, b.x);
  if (el != nullptr) *el = std::atan2(b.z, std::sqrt(b.y * b.y + b.x * b.x));
}

void CalcGroundRelGeom(VuEntity* vehicle, SimTargetEntry* entry) {
  VuEntity* target = entry != nullptr ? entry->BaseData() : nullptr;
  if (vehicle == nullptr || target == nullptr) return;
  const Vec3 d = Difference(target, vehicle);
  // Four fields of the entry are written; the remaining ones, rates included, keep what they held.
  SimTargetLocalData& data = *entry->LocalData();
  const float r2 = d.x * d.x + d.y * d.y + d.z * d.z;
  data.range = std::sqrt(r2);
  // The part of the line back to the vehicle that lies along the target's heading; the target's
  // pitch is ignored.
  const float a = -(std::cos(target->Yaw()) * d.x + std::sin(target->Yaw()) * d.y);
  data.ataFrom = OffAxis(r2, a);
  data.az = std::atan2(d.y, d.x);
  data.el = std::atan2(-d.z, std::sqrt(std::fmax(r2 - d.z * d.z, 0.0f)));
}

void CalcRelAzElToPoint(SimBaseClass* s, float x, float y, float z, float* az, float* el) {
  if (s == nullptr) return;
  const Vec3 d{x - static_cast<float>(s->XPos()), y - static_cast<float>(s->YPos()), z - static_cast<float>(s->ZPos())};
  const Vec3 b = Rotate(s->DmxRows(), d);
  if (az != nullptr) *az = std::atan2(b.y, b.x);
  if (el != nullptr) *el = std::atan2(-b.z, std::sqrt(b.x * b.x + b.y * b.y));
}

float CalcRelAzToObject(VuEntity* s, VuEntity* other) {
  if (s == nullptr || other == nullptr) return 0.0f;
  const Vec3 d = Difference(other, s);
  return HeadingRelativeAzimuth(s->Yaw(), d.x, d.y);
}

float CalcRelAzToTarget(VuEntity* s, SimTargetEntry* entry) {
  // The 0 for a missing entry cannot be told from a target dead ahead, so callers who care must
  // test the entry first.
  return entry != nullptr ? CalcRelAzToObject(s, entry->BaseData()) : 0.0f;
}

float CalcRelAzToPoint(VuEntity* s, float x, float y) {
  if (s == nullptr) return 0.0f;
  return HeadingRelativeAzimuth(s->Yaw(), x - static_cast<float>(s->XPos()), y - static_cast<float>(s->YPos()));
}

float CalcElevationBetween(VuEntity* a, VuEntity* b) {
  if (a == nullptr || b == nullptr) return 0.0f;
  const Vec3 d = Difference(b, a);
  return ElevationOver(d.x, d.y, d.z);
}

float CalcElevationToEntity(VuEntity* a, SimTargetEntry* entry) {
  return entry != nullptr ? CalcElevationBetween(a, entry->BaseData()) : 0.0f;
}

float CalcElevationToPoint(VuEntity* a, float x, float y, float z) {
  if (a == nullptr) return 0.0f;
  return ElevationOver(x - static_cast<float>(a->XPos()), y - static_cast<float>(a->YPos()),
                       z - static_cast<float>(a->ZPos()));
}

void CalcWorldPointFromBody(SimBaseClass* s, float az, float el, float range, float* x, float* y, float* z) {
  const float ce = std::cos(el);
  // The reverse of the signs in CalcRelAzElToPoint: positive elevation is up, so body z is
  // negative. Range 1000 at elevation π/6 gives z = -500. No pointer is tested, so the object and
  // the three outputs must be set.
  const Vec3 b{range * ce * std::cos(az), range * ce * std::sin(az), -range * std::sin(el)};
  const float (*m)[3] = s->DmxRows();
  // The transpose takes body components back to the world.
  *x = static_cast<float>(s->XPos()) + m[0][0] * b.x + m[1][0] * b.y + m[2][0] * b.z;
  *y = static_cast<float>(s->YPos()) + m[0][1] * b.x + m[1][1] * b.y + m[2][1] * b.z;
  *z = static_cast<float>(s->ZPos()) + m[0][2] * b.x + m[1][2] * b.y + m[2][2] * b.z;
}

int CalcInterceptPoint(VuEntity* target, VuEntity* pursuer, float point[3], float extraSquaredSpeed) {
  if (target == nullptr || pursuer == nullptr) return 0;
  const Vec3 d = Difference(target, pursuer);
  const Vec3 vt{target->XDelta(), target->YDelta(), target->ZDelta()};
  const Vec3 vp{pursuer->XDelta(), pursuer->YDelta(), pursuer->ZDelta()};
  // Coefficients of |d + vt·t|² = (|vp|² + extra)·t². Target 3000 ft north flying east at 400,
  // pursuer at 500: a = -90000, b = 0, c = 9000000, so t = 10 and the point lies 4000 ft east of
  // the target, 5000 ft from the pursuer.
  const float a = vt.x * vt.x + vt.y * vt.y + vt.z * vt.z - (vp.x * vp.x + vp.y * vp.y + vp.z * vp.z) - extraSquaredSpeed;
  const float b = 2.0f * (vt.x * d.x + vt.y * d.y + vt.z * d.z);
  const float c = d.x * d.x + d.y * d.y + d.z * d.z;
  float t;
  if (a == 0.0f) {
    // Equal effective speeds: the equation is linear.
    if (b == 0.0f) return 0;
    // A solution ahead in time needs b < 0, a target whose motion brings it nearer.
    t = -c / b;
    if (t <= 0.0f) return 0;
  } else {
    const float discriminant = b * b - 4.0f * a * c;
    if (discriminant < 0.0f) return 0;
    if (discriminant == 0.0f) {
      t = -b / (2.0f * a);
    } else {
      const float root = std::sqrt(discriminant);
      // With a faster pursuer a is negative and this is the positive root; with a slower one it is
      // the earlier of the two meetings.
      t = (-b - root) / (2.0f * a);
      if (t < 0.0f) t = (root - b) / (2.0f * a);
      if (t < 0.0f) return 0;
    }
  }
  point[0] = static_cast<float>(target->XPos()) + t * vt.x;
  point[1] = static_cast<float>(target->YPos()) + t * vt.y;
  point[2] = static_cast<float>(target->ZPos()) + t * vt.z;
  return 1;
}

float CalcClosestApproach(float p1[3], float s1[3], float p2[3], float s2[3]) {
  constexpr int kSteps = 16;
  for (int axis = 0; axis < 3; ++axis) {
    s1[axis] /= kSteps;
    s2[axis] /= kSteps;
  }
  auto distanceSq = [&] {
    const float dx = p1[0] - p2[0], dy = p1[1] - p2[1], dz = p1[2] - p2[2];
    return dx * dx + dy * dy + dz * dz;
  };
  float kept = distanceSq();
  for (int step = 0; step < kSteps; ++step) {
    for (int axis = 0; axis < 3; ++axis) {
      p1[axis] -= s1[axis];
      p2[axis] -= s2[axis];
    }
    const float now = distanceSq();
    // Along straight paths the squared distance falls and then rises, so the first rise ends the
    // search. A gap of 30 ft shrinking by 10 per step gives 20, 10, 0, then 10: the result is 0,
    // and the points are left one step beyond it.
    if (now > kept) break;
    kept = now;
  }
  return std::sqrt(kept);
}

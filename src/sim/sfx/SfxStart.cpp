// The start of an effect: the aimed shell's launch, the recorder's record, the absolute end
// time, the range, and its drawables shown.
#include <algorithm>
#include <cmath>

#include "graphics/drawables/DrawableBSP.h"
#include "graphics/drawables/DrawableTracer.h"
#include "graphics/otw/RViewPoint.h"
#include "graphics/sprites/Drawable2D.h"
#include "graphics/sprites/DrawableTrail.h"
#include "sim/cockpit/OTWDriver.h"
#include "sim/core/base/SimHooks.h"
#include "sim/core/base/SimDrawable.h"
#include "sim/core/objects/SimBase.h"
#include "sim/sfx/SfxClass.h"

namespace {

constexpr float kShellSpeed = 4000.0f, kGravity = 32.177f;
// The longest doubled lifetime: an elevation sine of 0.8.
constexpr float kLongestShellFlight = 198.89986f;

}  // namespace

// Turns a level velocity into a lobbed one. z grows downward, so subtracting kShellSpeed * s sends
// the shell up. A lifetime of 10 becomes a 20 s flight: s = 20 * 32.177 / 2 / 4000 = 0.08, a climb
// of about 322 ft/s that gravity uses up after 10 s, half the flight.
void SfxClass::Launch() {
  // A negative lifetime would give a sine outside -1..1.
  timeToLive = std::min(2.0f * std::max(timeToLive, 0.0f), kLongestShellFlight);
  const float s = timeToLive * kGravity * 0.5f / kShellSpeed;
  const float c = std::sqrt(1.0f - s * s);
  vel[0] *= c;
  vel[1] *= c;
  vel[2] = c * vel[2] - kShellSpeed * s;
}

// Keeps effects without flags and moving ones; other flagged effects are skipped. The velocity is
// stored just for moving ones.
void SfxClass::Record(unsigned nowMs) const {
  if (!simhook::Recording()) return;
  const bool moving = (flags & sfxflag::kMove) != 0 || type == 66;
  if (flags != 0 && !moving) return;
  SimRecordedEffect record;
  record.time = static_cast<float>(nowMs) * 0.001f + simhook::RecordingTimeOffset();
  record.moving = moving;
  record.type = type;
  record.flags = flags;
  record.x = pos[0], record.y = pos[1], record.z = pos[2];
  if (moving) {
    record.vx = vel[0], record.vy = vel[1], record.vz = vel[2];
    if (entity != nullptr && entity->Drawable() != nullptr) record.id = static_cast<int>(entity->Id().Key());
  }
  record.timeToLive = timeToLive;
  record.scale = scale;
  simhook::RecordEffect(record);
}

void SfxClass::ShowDrawables() {
  if (sprite != nullptr) OTWDriver.InsertObject(sprite);
  if (model != nullptr) OTWDriver.InsertObject(model);
  if (trail != nullptr) {
    if (type == 21) trail->SetScale(std::max(0.1f, range / 10000.0f));
    OTWDriver.InsertObject(trail);
    trail->AddPoint(Tpoint{pos[0], pos[1], pos[2]}, SfxNowMs());
  }
  if (tracer != nullptr) OTWDriver.InsertObject(tracer);
  if (entity != nullptr) {
    if (auto* drawn = dynamic_cast<DrawableObject*>(entity->Drawable())) OTWDriver.InsertObject(drawn);
  }
}

// Order matters: Launch changes the velocity and lifetime that Record stores, and Record needs the
// lifetime as a duration, before it becomes an end time here.
void SfxClass::Start() {
  const unsigned now = SfxNowMs();
  if ((flags & sfxflag::kAimedShell) != 0) Launch();
  Record(now);
  // Whole seconds: a 3 s effect started at 12700 ms ends at 15, not 15.7.
  timeToLive += static_cast<float>(now / 1000);
  // Must come before ShowDrawables, which scales the trail of type 21 by the range.
  UpdateRange(static_cast<float>(now) / 1000.0f);
  if ((flags & sfxflag::kFixedDrawables) != 0) return;
  ShowDrawables();
}

void SfxClass::UpdateRange(float nowSeconds) {
  if (viewpoint == nullptr) return;
  const float dx = std::fabs(static_cast<float>(viewpoint->X()) - pos[0]);
  const float dy = std::fabs(static_cast<float>(viewpoint->Y()) - pos[1]);
  const float dz = 0.1f * std::fabs(static_cast<float>(viewpoint->Z()) - pos[2]);
  const float a = std::max(dx, dy), b = std::min(dx, dy);
  // Approximates distance without a root: the largest part plus half the other two, height
  // counting a tenth. Offsets of 3000, 4000 and 10000 give 4000 + (1000 + 3000) / 2 = 6000.
  range = dz > a ? dz + (a + b) / 2.0f : a + (dz + b) / 2.0f;
  nextRangeTime = nowSeconds + 0.5f;
}

void SfxClass::Rebound() {
  if (vel[2] > 0.0f) vel[2] = -vel[2];
}

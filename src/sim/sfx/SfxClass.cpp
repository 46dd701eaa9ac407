/*
 * Holds what effects share over their lifetime: the common globals, the clock that tests can
 * replace, the default fields, the budget count and the teardown. A constructor fills the fields,
 * applies the rules of its form and calls Register, which counts the effect in under its type;
 * QueueSfx then passes it to the driver or deletes it. The destructor frees the drawables, the
 * entity and the messages and counts the effect out. inPlayback picks the way out for drawables:
 * through the driver, or through the effect's own viewpoint.
 */
#include "sim/sfx/SfxClass.h"

#include <cmath>
#include <cstring>
#include <optional>

#include "app/log/MonoPrint.h"
#include "graphics/drawables/DrawableBSP.h"
#include "graphics/drawables/DrawableTracer.h"
#include "graphics/otw/RViewPoint.h"
#include "graphics/sprites/Drawable2D.h"
#include "graphics/sprites/DrawableTrail.h"
#include "sim/cockpit/OTWDriver.h"
#include "sim/core/base/SimDrawable.h"
#include "sim/core/objects/SimBase.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/sfx/SfxTypes.h"
#include "vortlib/messages/base/VortanMessage.h"
#include "vu/core/VuEntity.h"

int sfxMarkerVisId = 1515;
float sfxWind[2] = {0.0f, 0.0f};
unsigned sfxWindRefreshMs = 0;
SfxClass* sfxCameraTarget = nullptr;
bool sfxCameraDetached = false;

namespace {

std::optional<unsigned> gClockForTest;

// Strictly inside, and false for a value that is not a number.
bool Inside(float v, float low, float high) { return v > low && v < high; }

// The drawable leaves the list before the delete, since the list would otherwise keep a pointer to
// freed memory; one that is not listed is just deleted.
void RemoveFromViewpoint(RViewPoint* viewpoint, DrawableObject* drawable) {
  if (drawable == nullptr) return;
  if (viewpoint != nullptr && drawable->InDisplayList()) viewpoint->RemoveObject(drawable);
  delete drawable;
}

}  // namespace

unsigned SfxNowMs() { return gClockForTest ? *gClockForTest : gSimElapsedMs.load(); }
void SetSfxClockForTest(unsigned ms) { gClockForTest = ms; }
void ClearSfxClockForTest() { gClockForTest.reset(); }

bool SfxPositionInBounds(const float p[3]) {
  return Inside(p[0], -10000.0f, 10000000.0f) && Inside(p[1], -10000.0f, 10000000.0f) &&
         Inside(p[2], -150000.0f, 8000.0f);
}

void QueueSfx(SfxClass* effect) {
  if (effect != nullptr && !OTWDriver.AddSfxRequest(effect)) delete effect;
}

void SfxClass::SetCommon(int t, int f, const float position[3], const float velocity[3], float ttl, float s) {
  inPlayback = 0;
  type = t;
  flags = f;
  std::memcpy(pos, position, sizeof pos);
  if (velocity != nullptr) {
    std::memcpy(vel, velocity, sizeof vel);
  } else {
    vel[0] = vel[1] = vel[2] = 0.0f;
  }
  timeToLive = ttl;
  scale = s;
  count = 0;
  interval = 0.0f;
  // Seconds from the millisecond clock: 12500 ms gives 12.5, so the first emission is due at once
  // unless the form moves it on.
  nextTime = static_cast<float>(SfxNowMs()) / 1000.0f;
  vectorLength = 0.0f;
  nextRangeTime = 0.0f;
}

void SfxClass::Register() {
  if (SfxTypeRowOf(type) == nullptr) {
    // A type outside the table builds nothing and ends at its first frame.
    flags = sfxflag::kCountDriven;
    count = 0;
  }
  viewpoint = OTWDriver.GetViewpoint();
  SfxCountIn(type);
  // A form that has set initialCount itself keeps it; otherwise the count at this moment becomes
  // the reference for the share left.
  initialCount = initialCount == 0 ? count : initialCount;
}

void SfxClass::SetPlayback(RViewPoint* playbackViewpoint) {
  inPlayback = 1;
  viewpoint = playbackViewpoint;
}

void SfxClass::DropEntity() {
  if (entity == nullptr) return;
  if (type == 100 || type == 101) {
    VuDeReferenceEntity(entity);
  } else {
    if (auto* drawn = dynamic_cast<DrawableObject*>(entity->Drawable())) {
      if (inPlayback != 0) {
        RemoveFromViewpoint(viewpoint, drawn);
      } else {
        OTWDriver.RemoveObject(drawn, 1);
      }
      entity->SetDrawable(nullptr);
    }
    delete entity;
  }
  entity = nullptr;
}

SfxClass::~SfxClass() {
  if (sfxCameraTarget == this) sfxCameraTarget = nullptr;
  DrawableObject* drawables[] = {sprite, model, trail, tracer};
  for (DrawableObject* drawable : drawables) {
    if (inPlayback != 0) {
      RemoveFromViewpoint(viewpoint, drawable);
    } else if (drawable != nullptr) {
      OTWDriver.RemoveObject(drawable, 1);
    }
  }
  sprite = nullptr, model = nullptr, trail = nullptr, tracer = nullptr;
  DropEntity();
  delete message1;
  delete message2;
  // type must still be the one Register counted in, or the budget drifts.
  SfxCountOut(type);
}

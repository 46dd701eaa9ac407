// The drawables follow the effect: positions, the driver's object scale, the trail's new head, the
// tracer's end point and a spark's fading.
#include <algorithm>

#include "graphics/drawables/DrawableBSP.h"
#include "graphics/drawables/DrawableTracer.h"
#include "graphics/objects/ObjectMath.h"
#include "graphics/sprites/Drawable2D.h"
#include "graphics/sprites/DrawableTrail.h"
#include "sim/cockpit/OTWDriver.h"
#include "sim/core/base/SimDrawable.h"
#include "sim/core/objects/SimBase.h"
#include "sim/sfx/SfxClass.h"

namespace {

// A quarter turn about the x axis.
constexpr float kPitchedRows[9] = {1, 0, 0, 0, 0, -1, 0, 1, 0};

// Null without an entity, and also when its drawable is missing or of another class.
DrawableObject* EntityDrawable(SimBaseClass* entity) {
  return entity != nullptr ? dynamic_cast<DrawableObject*>(entity->Drawable()) : nullptr;
}

}  // namespace

void SfxClass::UpdateDrawables() {
  if (type == 100 || type == 101) return;
  const float k = OTWDriver.GetObjectScale();
  DrawableObject* drawn = EntityDrawable(entity);
  // Effects that stay in place only follow the object scale. A negative flags value, with the top
  // bit set, counts as moving even without kMove.
  if ((flags >= 0 && (flags & sfxflag::kMove) == 0) || (flags & sfxflag::kFixedDrawables) != 0) {
    if (sprite != nullptr) sprite->SetScaleFactor(k);
    if (model != nullptr) model->SetScale(k);
    if (drawn != nullptr) drawn->SetScale(k);
    return;
  }
  const Tpoint at{pos[0], pos[1], pos[2]};
  if (sprite != nullptr) {
    sprite->SetPosition(at);
    sprite->SetScaleFactor(k);
  }
  if (model != nullptr) {
    model->SetScale(k);
    if (type == 11) {
      model->Update(at, Pmatrix::FromRows(kPitchedRows));
    } else if (type == 33) {
      // Type 33 keeps the orientation it already has; the other types are set to a fixed one on
      // each update.
      model->Update(at, model->orientation);
    } else {
      model->Update(at, Pmatrix::Identity());
    }
  }
  if (entity != nullptr) {
    // The entity leads: its position replaces the effect's own, and this must happen before the
    // trail and tracer below use pos.
    pos[0] = static_cast<float>(entity->XPos());
    pos[1] = static_cast<float>(entity->YPos());
    pos[2] = static_cast<float>(entity->ZPos());
    if (auto* bsp = dynamic_cast<DrawableBSP*>(drawn)) {
      bsp->SetScale(k);
      bsp->Update(Tpoint{pos[0], pos[1], pos[2]}, Pmatrix::FromRows(entity->Dmx()));
    } else if (drawn != nullptr) {
      drawn->SetPosition(pos[0], pos[1], pos[2]);
      drawn->SetScale(k);
    }
  }
  if (trail != nullptr) trail->AddPoint(Tpoint{pos[0], pos[1], pos[2]}, SfxNowMs());
  if (tracer != nullptr) {
    const float dt = sfxFrameTime;
    // Seconds of travel between the tracer's two ends: at 1000 ft/s, 0.02 makes it 20 ft long.
    float back = 0.02f;
    if (type == 117) {
      // Fades with time, not per frame: a full alpha is gone after 1.25 s and a full blue after
      // about 0.67 s, so the colour shifts before the spark vanishes. Both stop at 0.
      tracer->SetAlpha(std::max(0.0f, tracer->GetAlpha() - 0.8f * dt));
      float r = 0.0f, g = 0.0f, b = 0.0f;
      tracer->GetColor(&r, &g, &b);
      tracer->SetColor(r, g, std::max(0.0f, b - 1.5f * dt));
      back = 0.25f;
    } else if (type == 61) {
      // A fifth of the way covered in this frame, so the length follows the frame time.
      back = 0.2f * dt;
    }
    tracer->Update(Tpoint{pos[0], pos[1], pos[2]},
                   Tpoint{pos[0] - back * vel[0], pos[1] - back * vel[1], pos[2] - back * vel[2]});
  }
}

// The effects of the recording viewer: rebuilt from their records, shown in the viewer's own
// scene and placed at each playback time, which may jump and run backwards. Positions come from
// the recorded start values in closed form, so any time can be placed directly.
#include <algorithm>
#include <cstdint>

#include "graphics/drawables/DrawableBSP.h"
#include "graphics/drawables/DrawableTracer.h"
#include "graphics/objects/ObjectMath.h"
#include "graphics/otw/RViewPoint.h"
#include "graphics/sprites/Drawable2D.h"
#include "graphics/sprites/DrawableTrail.h"
#include "sim/cockpit/OTWDriver.h"
#include "sim/core/base/SimDrawable.h"
#include "sim/core/objects/SimBase.h"
#include "sim/core/objects/SimGeometry.h"
#include "sim/sfx/SfxClass.h"

namespace {

// Half the 32 ft/s^2 the replay falls with.
constexpr float kHalfGravity = 16.0f;
constexpr float kPitchedRows[9] = {1, 0, 0, 0, 0, -1, 0, 1, 0};

// Times past the millisecond stamps' range share its last value.
uint32_t PlaybackMs(float seconds) {
  constexpr float kLastStamp = 4294967040.0f;  // the largest float below 2^32
  return seconds <= 0.0f ? 0u : static_cast<uint32_t>(std::min(seconds * 1000.0f, kLastStamp));
}

Pmatrix Transposed(const Pmatrix& m) {
  float rows[9];
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) rows[i * 3 + j] = m(j, i);
  }
  return Pmatrix::FromRows(rows);
}

}  // namespace

void SfxClass::StartPlayback(RViewPoint* playbackViewpoint, float beginTime, float now) {
  SetPlayback(playbackViewpoint);
  timeToLive += beginTime;
  playbackLast = now;
  playbackStart = beginTime;
  UpdateRange(now);
  if ((flags & sfxflag::kFixedDrawables) != 0) return;
  auto show = [this](DrawableObject* drawable) {
    if (drawable != nullptr && viewpoint != nullptr) viewpoint->InsertObject(drawable);
  };
  if (sprite != nullptr) sprite->StartAt(PlaybackMs(beginTime), PlaybackMs(now));
  show(sprite);
  show(model);
  if (trail != nullptr) {
    if (type == 21) trail->SetScale(std::max(0.1f, range / 10000.0f));
    // Held after they fade, so that the tape can run the trail backwards.
    trail->SetKeepPoints(true);
  }
  show(trail);
  show(tracer);
  if (entity != nullptr) show(dynamic_cast<DrawableObject*>(entity->Drawable()));
}

int SfxClass::ExecPlayback(float now) {
  const float dt = now - playbackLast;
  playbackLast = now;
  const float e = now - playbackStart;
  // Before its own start (the tape jumped back past it) the effect does not exist yet.
  if (e < 0.0f) return 0;
  if (now >= nextRangeTime) UpdateRange(now);
  if ((flags & sfxflag::kCountDriven) != 0) return 0;
  float g = 0.0f;
  if ((flags & sfxflag::kMove) != 0 && (flags & sfxflag::kNoGroundTest) == 0) {
    g = OTWDriver.GetApproxGroundLevel(pos[0], pos[1]);
    if (pos[2] - g > -100.0f) g = OTWDriver.GetGroundLevel(pos[0], pos[1]);
    // A hit ends the replay; the viewer shows no impact of its own.
    if (pos[2] >= g) return 0;
  }
  if (now > timeToLive) return 0;
  if ((flags & sfxflag::kMove) == 0 || (flags & sfxflag::kFixedDrawables) != 0) return 1;
  const bool falls = (flags & (sfxflag::kGravity | sfxflag::kAimedShell)) != 0;
  float at[3] = {pos[0] + vel[0] * e, pos[1] + vel[1] * e, pos[2] + vel[2] * e};
  if (falls) at[2] += kHalfGravity * e * e;
  at[2] = std::min(at[2], g);
  PlaceForPlayback(at, falls ? vel[2] + 2.0f * kHalfGravity * e : vel[2], dt);
  return 1;
}

void SfxClass::PlaceForPlayback(const float at[3], float verticalSpeed, float dt) {
  const Tpoint p{at[0], at[1], at[2]};
  if (sprite != nullptr) sprite->SetPosition(p);
  if (model != nullptr) {
    if (type == 11) {
      model->Update(p, Pmatrix::FromRows(kPitchedRows));
    } else if (type == 33) {
      model->Update(p, Transposed(model->orientation));
    } else {
      model->Update(p, Pmatrix::Identity());
    }
  }
  if (entity != nullptr) {
    entity->SetPosition(at[0], at[1], at[2]);
    entity->SetDelta(vel[0], vel[1], verticalSpeed);
    if (vel[0] != 0.0f || vel[1] != 0.0f || verticalSpeed != 0.0f) {
      entity->SetYPR(entity->Yaw() + entity->YawDelta() * dt, entity->Pitch() + entity->PitchDelta() * dt,
                     entity->Roll() + entity->RollDelta() * dt);
    } else {
      entity->SetYPR(0.0f, 0.0f, 0.0f);
    }
    CalcTransformMatrix(entity);
    if (auto* bsp = dynamic_cast<DrawableBSP*>(entity->Drawable())) {
      bsp->Update(p, Pmatrix::FromRows(entity->Dmx()));
    } else if (auto* drawn = dynamic_cast<DrawableObject*>(entity->Drawable())) {
      drawn->SetPosition(at[0], at[1], at[2]);
    }
  }
  if (trail != nullptr) {
    if (dt < 0.0f) {
      trail->RewindTo(PlaybackMs(playbackLast));
    } else if (dt > 0.0f) {
      trail->AddPoint(p, PlaybackMs(playbackLast));
    }
  }
  if (tracer != nullptr) {
    const float back = type == 61 ? 0.2f * sfxFrameTime : 0.02f;
    tracer->Update(p, Tpoint{at[0] - back * vel[0], at[1] - back * vel[1], at[2] - back * vel[2]});
  }
}

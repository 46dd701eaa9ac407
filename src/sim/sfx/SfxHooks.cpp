#include "sim/sfx/SfxHooks.h"

#include <memory>

#include "app/log/LogFile.h"
#include "graphics/drawables/DrawableBSP.h"
#include "graphics/objects/ObjectMath.h"
#include "vortlib/classtable/ClassTable.h"
#include "sim/cockpit/OTWDriver.h"
#include "sim/core/base/SimHooks.h"
#include "sim/core/objects/SimFeature.h"
#include "sim/core/objects/SimGeometry.h"
#include "sim/sfx/SfxClass.h"
#include "vortlib/messages/game/CombatMessages.h"
#include "vortlib/messages/base/VortanSendMessage.h"
#include "vortlib/messages/game/MessageHooks.h"

namespace {

// A one-off moving effect of the sim (a remote gun's rounds): it moves with the velocity given
// for this long, at scale 1.
constexpr int kMovingEffectFlags = sfxflag::kMove;
constexpr float kMovingEffectSeconds = 2.0f, kMovingEffectScale = 1.0f;
constexpr float kIdentity[3][3] = {{1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}};

// Outside a flight the driver takes no effects: none is built then.
bool DriverTakesEffects() { return OTWDriver.simRunning.load() != 0; }

bool KnownType(int type, uint32_t sender) {
  if (type >= 0 && type < kSfxTypeCount) return true;
  if (sender != 0) {
    LogPrint(LogCat::graphics, LogLevel::warn, "effect type %d from session %08x refused", type, sender);
  } else {
    LogPrint(LogCat::graphics, LogLevel::warn, "effect type %d refused", type);
  }
  return false;
}

bool CountFormsOnly(int type) {
  switch (type) {
    case 18: case 26: case 27: case 28: case 29: case 34: case 35: case 42: case 47: case 48: case 55: case 120:
      return true;
    default: return false;
  }
}

void QueueFeatureEffect(const FeatureEffect& e) {
  if (!DriverTakesEffects() || !KnownType(e.kind, 0)) return;
  const float at[3] = {e.x, e.y, e.z}, d[3] = {e.dx, e.dy, e.dz};
  const bool vector = e.dx != 0.0f || e.dy != 0.0f || e.dz != 0.0f;
  if (e.object != nullptr) return QueueSfx(new SfxClass(e.kind, e.index, e.object, e.time, e.scale));
  // A feature's count-driven effects give the gap between emissions as their scale; the types
  // that only the count forms build take them even without a count.
  if (e.count > 0 || CountFormsOnly(e.kind)) {
    if (vector) return QueueSfx(new SfxClass(e.kind, at, d, e.count, e.scale));
    return QueueSfx(new SfxClass(e.kind, at, e.count, e.scale));
  }
  if (vector || e.flags != 0) return QueueSfx(new SfxClass(e.kind, e.flags, at, d, e.time, e.scale));
  QueueSfx(new SfxClass(e.kind, at, e.time, e.scale));
}

// The plain sim object of a piece of wreckage, placed, turning and drawn as the request says.
SimBaseClass* MakePiece(const SimSfxRequest& r) {
  const SimSfxPiece& p = r.piece;
  auto* object = new SimBaseClass(static_cast<uint16_t>(p.entityType));
  object->SetPosition(r.x, r.y, r.z);
  object->SetDelta(r.dx, r.dy, r.dz);
  object->SetYPR(p.yaw, p.pitch, p.roll);
  object->SetRotationRates(p.yawRate, p.pitchRate, p.rollRate);
  CalcTransformMatrix(object);
  if (p.visual < 0) return object;
  auto* model = new DrawableBSP(MapVisId(p.visual), Tpoint{r.x, r.y, r.z}, Pmatrix::FromRows(object->Dmx()), 1.0f);
  if (p.channels != 0) model->SetSwitchMask(0, p.channels);
  for (int n = 1; n < 32; ++n) {
    if ((p.switchesOn & (1u << n)) != 0) model->SetSwitchMask(n, 1);
  }
  object->SetDrawable(model);
  return object;
}

// A breaking part turns about the point its model slot offsets; the part that carries the cockpit
// is the one the death view follows.
SfxClass* MakeTumblingPiece(const SimSfxRequest& r) {
  SimBaseClass* object = MakePiece(r);
  Tpoint slot{};
  if (const auto* model = dynamic_cast<const DrawableBSP*>(object->Drawable())) model->GetChildOffset(r.piece.pivotSlot, &slot);
  const float offset[3] = {-slot.x, -slot.y, -slot.z};
  auto* effect = new SfxClass(r.kind, r.flags, object, r.timeToLive, r.scale, offset, r.piece.restPitch, r.piece.restRoll);
  if ((r.flags & sfxflag::kWatched) != 0) {
    sfxCameraTarget = effect;
    sfxCameraDetached = false;
  }
  return effect;
}

}  // namespace

void QueueSfxRequest(const SimSfxRequest& r) {
  if (!DriverTakesEffects() || !KnownType(r.kind, r.sender)) return;
  const float at[3] = {r.x, r.y, r.z}, d[3] = {r.dx, r.dy, r.dz};
  switch (r.form) {
    case SimSfxRequest::Form::burst: return QueueSfx(new SfxClass(r.kind, at, r.count, r.interval));
    case SimSfxRequest::Form::spray: return QueueSfx(new SfxClass(r.kind, at, d, r.count, r.interval));
    case SimSfxRequest::Form::moving: return QueueSfx(new SfxClass(r.kind, r.flags, at, d, r.timeToLive, r.scale));
    case SimSfxRequest::Form::model: {
      if (r.model < 0) return;
      auto* model = new DrawableBSP(MapVisId(r.model), Tpoint{r.x, r.y, r.z}, kIdentity, r.scale);
      return QueueSfx(new SfxClass(r.kind, at, d, model, r.timeToLive, r.scale));
    }
    case SimSfxRequest::Form::piece: return QueueSfx(new SfxClass(r.kind, r.flags, MakePiece(r), r.timeToLive, r.scale));
    case SimSfxRequest::Form::tumblingPiece: return QueueSfx(MakeTumblingPiece(r));
    case SimSfxRequest::Form::plain: break;
  }
  if (r.moving) return QueueSfx(new SfxClass(r.kind, r.flags, at, d, r.timeToLive, r.scale));
  QueueSfx(new SfxClass(r.kind, at, r.timeToLive, r.scale));
}

void AddSfxSimHooks(SimHooks& hooks) {
  hooks.addSfx = &QueueSfxRequest;
  hooks.addEffect = [](int kind, float x, float y, float z, float dx, float dy, float dz) {
    if (!DriverTakesEffects() || !KnownType(kind, 0)) return;
    const float at[3] = {x, y, z}, v[3] = {dx, dy, dz};
    QueueSfx(new SfxClass(kind, kMovingEffectFlags, at, v, kMovingEffectSeconds, kMovingEffectScale));
  };
  // A trail handed over is the effect's from then on, queued or not (a refused one is deleted).
  hooks.fadeTrail = [](DrawableTrail* trail) {
    if (trail != nullptr) QueueSfx(new SfxClass(30.0f, trail));
  };
}

void AddSfxFeatureHooks(SimFeatureHooks& hooks) { hooks.addEffect = &QueueFeatureEffect; }

void AddSfxDisplayMessageHooks(DisplayMessageHooks& hooks) {
  // Outside a flight the damage is not held back (nor lost with a refused effect): it goes at once.
  hooks.addShellEffect = [](std::unique_ptr<MissileEndMsg> endgame, std::unique_ptr<DamageMsg> damage) {
    if (!DriverTakesEffects()) {
      if (damage != nullptr) VortanSendMessage(damage.release(), true);
      return;
    }
    QueueSfx(new SfxClass(endgame.release(), damage.release()));
  };
}

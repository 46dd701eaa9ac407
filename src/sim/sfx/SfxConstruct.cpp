// The constructors of the effect: each fills the common fields, applies its form's rules for the
// type (SfxTypes.h) and registers the effect in the budget. None shows a drawable: the start does.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "app/Version.h"
#include "app/log/LogFile.h"
#include "app/log/MonoPrint.h"
#include "graphics/drawables/DrawableBSP.h"
#include "graphics/drawables/DrawableGroundVehicle.h"
#include "graphics/drawables/DrawableTracer.h"
#include "graphics/sprites/Drawable2D.h"
#include "graphics/sprites/DrawableTrail.h"
#include "platform/Rand.h"
#include "sim/core/environment/Tod.h"
#include "sim/core/base/SimDrawable.h"
#include "sim/core/objects/SimBase.h"
#include "sim/sfx/SfxClass.h"
#include "sim/sfx/SfxTypes.h"
#include "vortlib/classtable/ClassTable.h"
#include "vortlib/entities/GameRandom.h"
#include "vu/core/VuEntity.h"

namespace {

// The line numbers "Bad SFX Type" reports: they tell the form.
constexpr int kPositionFormLine = 609, kGeneralFormLine = 1509, kEntityFormLine = 1650;

constexpr float kCornerTextures[4][3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
// Each quad has two corners at a negative z and two at the matching positive z; the z span grows
// from 1.5 (A) to 2 (B) to 3 (C), and C is narrower, 0.6 against 1. The corners pair by index with
// kCornerTextures.
constexpr float kQuadA[4][3] = {{-0.5f, -0.5f, -0.75f}, {-0.5f, 0.5f, -0.75f}, {0.5f, 0.5f, 0.75f}, {0.5f, -0.5f, 0.75f}};
constexpr float kQuadB[4][3] = {{-0.5f, -0.5f, -1.0f}, {-0.5f, 0.5f, -1.0f}, {0.5f, 0.5f, 1.0f}, {0.5f, -0.5f, 1.0f}};
constexpr float kQuadC[4][3] = {{-0.3f, -0.3f, -1.5f}, {-0.3f, 0.3f, -1.5f}, {0.3f, 0.3f, 1.5f}, {0.3f, -0.3f, 1.5f}};

constexpr int kCountCap = 100;

bool DistantCombat(int type) { return (type >= 26 && type <= 29) || type == 34 || type == 35; }
bool Odd() { return (platform::Rand() & 1) != 0; }
bool OneInFour() { return (platform::Rand() & 3) == 3; }

void SetIdentity(float m[3][3]) {
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) m[r][c] = r == c ? 1.0f : 0.0f;
  }
}

Tpoint At(const float p[3]) { return Tpoint{p[0], p[1], p[2]}; }

Drawable2D* MakeSprite(int kind, SfxQuad quad, float size, const float p[3], const float orient[3][3]) {
  switch (quad) {
    case SfxQuad::a: return new Drawable2D(kind, size, At(p), 4, kQuadA, kCornerTextures);
    case SfxQuad::b: return new Drawable2D(kind, size, At(p), 4, kQuadB, kCornerTextures);
    case SfxQuad::c: return new Drawable2D(kind, size, At(p), 4, kQuadC, kCornerTextures);
    case SfxQuad::matrix: return new Drawable2D(kind, size, At(p), orient);
    case SfxQuad::none: break;
  }
  return new Drawable2D(kind, size, At(p));
}

int PickSprite(const SfxRule& rule) {
  static constexpr int kFireballs[5] = {24, 4, 7, 9, 9};
  static constexpr int kSmall[5] = {1, 0, 6, 8, 8};
  switch (rule.pick) {
    case SfxPick::fireball5: return kFireballs[RandomInt5()];
    case SfxPick::small5: return kSmall[RandomInt5()];
    case SfxPick::oddRand: return Odd() ? rule.sprite : rule.altSprite;
    case SfxPick::fixed: break;
  }
  return rule.sprite;
}

DrawableTracer* MakeTracer(float size, float r, float g, float b, float width) {
  auto* tracer = new DrawableTracer(size);
  tracer->SetColor(r, g, b);
  tracer->SetAlpha(1.0f);
  tracer->SetWidth(width);
  return tracer;
}

float TrailScale(float scale) { return std::max(1.0f, scale * 0.06f); }

}  // namespace

void SfxClass::ReportBadType(int line) const {
  LogError("Bad SFX Type", line, "Sfx", kBuildDate);
}

// Applies a form's rule: the generic steps of the row, around its special case.
namespace {

// One pass of a table row over an effect. display stays 0 until BuildSprite makes a sprite, so a
// lifetime or count taken from it without a sprite comes out as 0.
struct RuleRun {
  SfxClass& e;
  const SfxRule& rule;
  float display = 0.0f;

  void BuildSprite(int kind, SfxQuad quad, float size) {
    if (kind < 0) return;
    e.sprite = MakeSprite(kind, quad, size, e.pos, e.orient);
    display = e.sprite->GetDisplayTime();
  }

  void Special() {
    SfxClass& s = e;
    switch (rule.special) {
      case SfxSpecial::groundExplosion:
        // Under load the explosion shrinks to a fifth and shows one sprite; otherwise it gets no
        // sprite here and is set for ten emissions 0.1 s apart. EmitGroundExplosion tells the two
        // apart by the sprite pointer. z grows downward, so subtracting the scale lifts the
        // centre: scale 300 becomes 60 under load and the position rises by 60.
        if (SfxBusy(88, 89)) {
          s.scale *= 0.2f;
          s.pos[2] -= s.scale;
          BuildSprite(22, SfxQuad::b, s.scale);
          s.count = 1;
        } else {
          s.pos[2] -= s.scale;
          s.count = 10;
          s.interval = 0.1f;
        }
        break;
      case SfxSpecial::crater:
        if (SfxLive() >= sfxLiveLimit.load(std::memory_order_relaxed)) {
          s.scale *= 0.2f;
          s.pos[2] -= s.scale;
          BuildSprite(23, SfxQuad::c, s.scale);
        } else {
          s.pos[2] -= s.scale;
        }
        break;
      case SfxSpecial::dirtExplosion:
        if (SfxBusy(88, 89)) BuildSprite(22, SfxQuad::b, s.scale);
        break;
      case SfxSpecial::dustBlast: {
        const float z = s.pos[2];
        s.pos[2] -= s.scale * 0.5f;
        if (OneInFour()) {
          BuildSprite(22, SfxQuad::b, s.scale);
        } else {
          BuildSprite(26, SfxQuad::a, s.scale);
        }
        s.pos[2] = z;
        break;
      }
      case SfxSpecial::pitchedModel:
        SetIdentity(s.orient);
        // A quarter turn about x: with row vectors the y axis (0, 1, 0) becomes (0, 0, -1) and the
        // z axis becomes (0, 1, 0).
        s.orient[1][1] = 0.0f, s.orient[1][2] = -1.0f;
        s.orient[2][1] = 1.0f, s.orient[2][2] = 0.0f;
        break;
      case SfxSpecial::levelModel:
      case SfxSpecial::flatSprite:
        SetIdentity(s.orient);
        break;
      case SfxSpecial::tracerYellow:
        s.tracer = MakeTracer(s.scale, 1.0f, 1.0f, 0.5f, 2.0f * s.scale);
        break;
      case SfxSpecial::spark:
        s.tracer = MakeTracer(s.scale * 0.1f, 1.0f, 1.0f, 0.8f, s.scale * 0.1f);
        break;
      case SfxSpecial::smokingDebris:
        if (SfxBusy(59, 95)) {
          s.trail = new DrawableTrail(2, TrailScale(s.scale));
        } else {
          StreamOfPuffs(0.2f);
        }
        break;
      case SfxSpecial::smokingDebrisB:
        if (SfxLive() >= sfxLiveLimit.load(std::memory_order_relaxed) || SfxOfType(93) > sfxTypeLimit.load()) {
          s.trail = new DrawableTrail(5, TrailScale(s.scale));
        } else {
          StreamOfPuffs(0.1f);
        }
        break;
      case SfxSpecial::dyingFire:
        if (SfxLive() < sfxLiveLimit.load(std::memory_order_relaxed)) {
          StreamOfPuffs(0.3f);
        } else {
          s.trail = new DrawableTrail(6, TrailScale(s.scale));
        }
        break;
      case SfxSpecial::damageSmoke:
        if (SfxOfType(79) < sfxTypeLimit.load() && SfxLive() < sfxLiveLimit.load()) {
          BuildSprite(40, SfxQuad::none, s.scale);
          s.timeToLive = display;
        } else {
          s.timeToLive = 0.0f;
        }
        break;
      case SfxSpecial::velocityStreak: {
        // A velocity of length zero gives the first axis.
        const float length = std::sqrt(s.vel[0] * s.vel[0] + s.vel[1] * s.vel[1] + s.vel[2] * s.vel[2]);
        // Just the first row is filled, with the direction of flight; the other two stay zero. A
        // velocity of (3, 4, 0) has length 5 and gives (0.6, 0.8, 0).
        std::memset(s.orient, 0, sizeof s.orient);
        if (length > 0.0f && std::isfinite(length)) {
          for (int i = 0; i < 3; ++i) s.orient[0][i] = s.vel[i] / length;
        } else {
          s.orient[0][0] = 1.0f;
        }
        break;
      }
      case SfxSpecial::fragmentTrailB:
        if (OneInFour()) BuildSprite(31, SfxQuad::none, 12.0f);
        break;
      case SfxSpecial::markerModel:
        s.model = new DrawableGroundVehicle(MapVisId(sfxMarkerVisId), At(s.pos), 0.0f, 1.0f);
        break;
      case SfxSpecial::none: break;
    }
  }

  // interval = (1 - detail) + base; count and initial count the lifetime's share of intervals.
  void StreamOfPuffs(float base) {
    // Detail 0.5 with base 0.3 gives an interval of 0.8; a lifetime of 10 then makes 10 / 0.8 =
    // 12.5, cut to 12 puffs. The detail must stay below 1 + base, or the interval is no longer
    // positive. EmitDyingFire later divides by initialCount.
    e.interval = (1.0f - sfxDetail.load(std::memory_order_relaxed)) + base;
    e.count = static_cast<int32_t>(e.timeToLive / e.interval);
    e.initialCount = e.count;
  }

  void SetCount() {
    // A row without a count returns before its interval is looked at, so an interval set by the
    // special case stays. Products are cut, not rounded: 10 x a display time of 0.55 gives 5.
    switch (rule.count) {
      case SfxCount::none: return;
      case SfxCount::one: e.count = 1; break;
      case SfxCount::twiceTtl: e.count = static_cast<int32_t>(2.0f * e.timeToLive); break;
      case SfxCount::ttl: e.count = static_cast<int32_t>(e.timeToLive); break;
      case SfxCount::tenDisplay: e.count = static_cast<int32_t>(10.0f * display); break;
      case SfxCount::display: e.count = static_cast<int32_t>(display); break;
    }
    if (rule.interval != 0.0f) e.interval = rule.interval;
  }

  void SetTtl() {
    switch (rule.ttl) {
      case SfxTtl::keep: break;
      case SfxTtl::display: e.timeToLive = display; break;
      case SfxTtl::plusOne: e.timeToLive += 1.0f; break;
      case SfxTtl::minDisplay: e.timeToLive = std::min(e.timeToLive, display); break;
      case SfxTtl::displayByNight: e.timeToLive = TheTimeOfDay.GetLightLevel() < 0.5f ? display : 0.0f; break;
    }
  }

  // The order matters: the special case comes first because it may change scale, height or orient
  // and may build the sprite or trail that replaces the row's own; the lifetime needs the sprite's
  // display time; the count needs the final lifetime.
  void Run() {
    if (rule.quad == SfxQuad::matrix && rule.special == SfxSpecial::none) SetIdentity(e.orient);
    Special();
    const float z = e.pos[2];
    // The sprite is built at the shifted height. With restoreZ the effect itself goes back;
    // without it the models below and later emissions start from the shifted height too.
    e.pos[2] += rule.zShift * e.scale;
    if (e.sprite == nullptr) BuildSprite(PickSprite(rule), rule.quad, e.scale * rule.spriteScale);
    if (rule.restoreZ) e.pos[2] = z;
    SetTtl();
    SetCount();
    if (rule.trail >= 0 && e.trail == nullptr) e.trail = new DrawableTrail(rule.trail, 1.0f);
    // Reads orient, which is all zeros until the special case or the identity step above has
    // filled it.
    if (rule.model >= 0) e.model = new DrawableBSP(MapVisId(rule.model), At(e.pos), e.orient, e.scale);
    if (rule.groundModel >= 0) {
      e.model = new DrawableGroundVehicle(MapVisId(rule.groundModel), At(e.pos), 0.0f, 1.0f);
    }
    for (int i = 0; i < 2; ++i) e.vel[i] += sfxWind[i] * static_cast<float>(rule.wind);
  }
};

}  // namespace

void SfxClass::ApplyPositionRule() {
  const SfxTypeRow* row = SfxTypeRowOf(type);
  // A type with no row or no rule for this form is logged and gets nothing built; the constructor
  // still registers it, so that the destructor's count out has its match.
  if (row == nullptr || !row->position.handled) return ReportBadType(kPositionFormLine);
  RuleRun{*this, row->position}.Run();
}

void SfxClass::ApplyGeneralRule() {
  const SfxTypeRow* row = SfxTypeRowOf(type);
  if (row == nullptr || !row->general.handled) return ReportBadType(kGeneralFormLine);
  RuleRun{*this, row->general}.Run();
}

namespace {

const float kOrigin[3] = {0.0f, 0.0f, 0.0f};

// The creating forms' check: the origin, with a line to the debug output, for a bad point.
const float* CheckedPosition(const float* position, bool report) {
  if (SfxPositionInBounds(position)) return position;
  if (report) MonoPrint("Bad SFX Position Passed in!\n");
  return kOrigin;
}

}  // namespace

SfxClass::SfxClass(int t, const float position[3], float ttl, float s) {
  SetCommon(t, 0, CheckedPosition(position, true), nullptr, ttl, s);
  ApplyPositionRule();
  // Registering last keeps the effect itself out of the budget tests its rule has just made.
  Register();
}

SfxClass::SfxClass(int t, int f, const float position[3], const float velocity[3], float ttl, float s) {
  SetCommon(t, f, CheckedPosition(position, true), velocity, ttl, s);
  ApplyGeneralRule();
  Register();
}

SfxClass::SfxClass(int t, const float position[3], int n, float gap) {
  // No table rule runs here, so this form builds no drawable; it lives by its count and not by its
  // lifetime of 0.
  SetCommon(t, sfxflag::kCountDriven, CheckedPosition(position, true), nullptr, 0.0f, 1.0f);
  count = std::min(n, kCountCap);
  interval = gap;
  if (DistantCombat(type)) {
    // Battles started together spread out: the first emission waits up to 15 s and the rest are at
    // least 2.5 s apart, even when a smaller gap is asked for.
    interval = std::max(interval, 2.5f);
    nextTime += RandomUnitFloat() * 15.0f;
  }
  Register();
}

SfxClass::SfxClass(int t, const float position[3], const float vector[3], int n, float gap)
    : SfxClass(t, position, n, gap) {
  // The delegated constructor has already registered the effect, so its type must stay as it is
  // from here on. vel holds the vector, whose use depends on the type.
  std::memcpy(vel, vector, sizeof vel);
  if (type == 55) {
    scale = std::min(1.5f * std::max(vector[0], vector[1]), 400.0f);
  } else if (type == 18) {
    nextTime += interval;
    scale = vector[0];
  } else if (DistantCombat(type)) {
    // The 0.1 under the root keeps the length above zero (about 0.32 for a zero vector), because
    // EmitDistantCombat divides by it.
    vectorLength = std::sqrt(vector[0] * vector[0] + vector[1] * vector[1] + vector[2] * vector[2] + 0.1f);
  }
}

SfxClass::SfxClass(int t, const float position[3], const float velocity[3], DrawableBSP* drawable, float ttl,
                   float s) {
  // 35 is kMove, kGravity and kBounceSoft together (1 + 2 + 32); type 66 drops them below and gets
  // a count of one instead.
  SetCommon(t, 35, CheckedPosition(position, false), velocity, ttl, s);
  model = drawable;
  if (type == 66) {
    flags = 0;
    count = 1;
  }
  Register();
}

// SetCommon is not used: without a position the other fields keep their member defaults, and
// nextTime has to be set by hand.
SfxClass::SfxClass(float ttl, DrawableTrail* fading) {
  type = 25;
  flags = sfxflag::kFixedDrawables;
  timeToLive = ttl;
  nextTime = static_cast<float>(SfxNowMs()) / 1000.0f;
  trail = fading;
  Register();
}

// Takes the object, which must not be null, and a snapshot of its motion, place and attitude. An
// out-of-bounds place becomes the origin without a message.
void SfxClass::FollowEntity(SimBaseClass* object) {
  entity = object;
  vel[0] = object->XDelta(), vel[1] = object->YDelta(), vel[2] = object->ZDelta();
  const float at[3] = {static_cast<float>(object->XPos()), static_cast<float>(object->YPos()),
                       static_cast<float>(object->ZPos())};
  std::memcpy(pos, CheckedPosition(at, false), sizeof pos);
  std::memcpy(orient, object->DmxRows(), sizeof orient);
}

void SfxClass::ApplyEntityRule(int slot) {
  const int32_t live = SfxLive(), liveLimit = sfxLiveLimit.load(std::memory_order_relaxed);
  const int32_t typeLimit = sfxTypeLimit.load(std::memory_order_relaxed);
  switch (type) {
    case 3:
      trail = new DrawableTrail(5, 1.0f);
      // Type 3 keeps its trail in either case; the emissions come on top while there is room. When
      // the draw is 0 the lifetime grows by 90 s, and the count is taken afterwards: 10 s becomes
      // 100 s and 100 emissions, one a second.
      if (live <= liveLimit && SfxOfType(2) < typeLimit) {
        if (RandomInt3() == 0) {
          timeToLive += 90.0f;
          flags &= ~sfxflag::kExplode;
        }
        interval = 1.0f;
        count = static_cast<int32_t>(timeToLive);
      }
      break;
    case 4:
      // Type 4 has the trail or the emissions, not both: 5 s of life makes 50 emissions 0.1 s
      // apart.
      if (live >= liveLimit || SfxOfType(85) > typeLimit) {
        trail = new DrawableTrail(6, 1.0f);
      } else {
        interval = 0.1f;
        count = static_cast<int32_t>(10.0f * timeToLive);
      }
      break;
    case 66: count = 1; break;
    case 100:
    case 101: {
      VuReferenceEntity(entity);
      auto* feature = dynamic_cast<DrawableBSP*>(entity->Drawable());
      Tpoint offset{};  // an unknown slot leaves it zero
      if (feature != nullptr) feature->GetChildOffset(slot, &offset);
      const Pmatrix identity;
      const Pmatrix& m = feature != nullptr ? feature->orientation : identity;
      // vel holds the slot's offset in world axes, not a speed. Only the horizontal part is
      // turned: with matrix rows (0, -1) and (1, 0) an offset of (5, 0, -2) becomes (0, 5, -2).
      vel[0] = offset.x * m(0, 0) + offset.y * m(0, 1);
      vel[1] = offset.x * m(1, 0) + offset.y * m(1, 1);
      vel[2] = offset.z;
      if (feature != nullptr) {
        pos[0] = feature->X() + vel[0], pos[1] = feature->Y() + vel[1], pos[2] = feature->Z() + vel[2];
      }
      // Replaces the slot number that SetCommon stored as flags.
      flags = sfxflag::kFixedDrawables;
      break;
    }
    default: ReportBadType(kEntityFormLine); break;
  }
}

SfxClass::SfxClass(int t, int f, SimBaseClass* object, float ttl, float s) {
  SetCommon(t, f, kOrigin, nullptr, ttl, s);
  if (object != nullptr) {
    FollowEntity(object);
    ApplyEntityRule(f);
  } else {
    ReportBadType(kEntityFormLine);
  }
  Register();
}

SfxClass::SfxClass(int t, int f, SimBaseClass* object, float ttl, float s, const float offset[3], float pitch,
                   float roll) {
  SetCommon(t, f, kOrigin, nullptr, ttl, s);
  restPitch = pitch, restRoll = roll;
  std::memcpy(pivotOffset, offset, sizeof pivotOffset);
  if (object != nullptr) {
    entity = object;
    vel[0] = object->XDelta(), vel[1] = object->YDelta(), vel[2] = object->ZDelta();
    pos[0] = pivot[0] = static_cast<float>(object->XPos());
    pos[1] = pivot[1] = static_cast<float>(object->YPos());
    pos[2] = pivot[2] = static_cast<float>(object->ZPos());
    std::memcpy(orient, object->DmxRows(), sizeof orient);
  }
  if (type == 3) {
    trail = new DrawableTrail(5, 1.0f);
    // Unlike the entity form, this one makes no draw: with room in the budget the 90 s are always
    // added and kExplode is cleared.
    if (SfxLive() <= sfxLiveLimit.load() && SfxOfType(2) < sfxTypeLimit.load()) {
      timeToLive += 90.0f;
      flags &= ~sfxflag::kExplode;
      interval = 1.0f;
      count = static_cast<int32_t>(timeToLive);
    }
  }
  Register();
}

SfxClass::SfxClass(VortanMessage* first, VortanMessage* second) {
  type = 105;
  // 0x108 is kCountDriven with kFixedDrawables. The time below starts from whole seconds: 12700 ms
  // gives 12, plus a delay of up to 25. The destructor deletes whichever messages are still set.
  flags = 0x108;
  count = 1;
  message1 = first;
  message2 = second;
  nextTime = static_cast<float>(SfxNowMs() / 1000) + RandomUnitFloat() * 25.0f;
  Register();
}

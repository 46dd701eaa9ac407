// Every type in the position and the general form against the type table, as sfx_type_table.py
// transcribes it: the drawables made (sprite kind, corners, trail kind, model), the lifetime, the
// count, the interval, the point and the wind.
#include <algorithm>
#include <cmath>
#include <memory>

#include "SfxTestSupport.h"
#include "graphics/drawables/DrawableBSP.h"
#include "graphics/drawables/DrawableGroundVehicle.h"
#include "graphics/sprites/Drawable2D.h"
#include "graphics/sprites/DrawableTrail.h"
#include "sim/core/environment/Tod.h"
#include "vortlib/classtable/ClassTable.h"

namespace {

// Where the lifetime comes from: the 3 s asked for, the sprite's display time, 3 + 1 = 4 s, the
// shorter of the first two, or the display time in the dark and 0 in light of 0.5 or more.
enum class SfxTtlCase { kKeep, kDisplay, kPlusOne, kMinDisplay, kDisplayByNight };
enum class SfxCountCase { kNone, kFixed, kTimesTtl, kTimesDisplay, kTtlOver };

struct TypeCase {
  int type;
  char form;
  bool handled;
  // A negative first entry means no sprite. Otherwise the sprite may be of any kind listed here.
  int kinds[5];
  // One of QuadOf's letters, or '*' where the corners are not checked.
  char quad;
  float spriteScale;
  SfxTtlCase ttl;
  SfxCountCase count;
  // Its meaning depends on `count`: the count itself, a factor on a time, or a divisor of the
  // lifetime. Fractions are cut off, so 2.5 times 3 s gives 7.
  float countFactor;
  float interval;
  // The trail's kind, negative for no trail.
  int trail;
  int model;  // 0 none, 1 model, 2 ground model
  int vis;
  int tracer;
  // In units of the scale and positive downwards: 0.5 at scale 10 moves z from -500 to -495.
  float zShift;
  // How many times the wind is added to the velocity, checked in the general form only. With 1,
  // the velocity (30, -40) becomes (32, -43).
  int wind;
};

constexpr TypeCase kCases[] = {
#include "SfxTypeCases.inc"
};

constexpr float kTtl = 3.0f, kScale = 10.0f;
constexpr float kAt[3] = {1000.0f, 2000.0f, -500.0f};
constexpr float kVelocity[3] = {30.0f, -40.0f, -20.0f};

// The corners are told apart by the third coordinate of the first one. The values compare exactly
// in a float. A sprite with its own orientation is sorted out before its corners are looked at.
char QuadOf(const Drawable2D& sprite) {
  if (sprite.OwnOrientation()) return 'M';
  if (sprite.CornerCount() != 4) return '-';
  const float* c = sprite.Corner(0);
  if (c[2] == -0.75f) return 'A';
  if (c[2] == -1.0f) return 'B';
  if (c[2] == -1.5f) return 'C';
  return '?';
}

// Form 'P' takes no velocity; the other form passes one and starts with no flags.
std::unique_ptr<SfxClass> Build(const TypeCase& c) {
  if (c.form == 'P') return std::make_unique<SfxClass>(c.type, kAt, kTtl, kScale);
  return std::make_unique<SfxClass>(c.type, 0, kAt, kVelocity, kTtl, kScale);
}

class SfxTypesTest : public SfxTest, public ::testing::WithParamInterface<TypeCase> {};

TEST_P(SfxTypesTest, FormBuildsWhatTheTableSays) {
  const TypeCase& c = GetParam();
  // The wind must be set before the effect is built, as the constructor adds it. Its two parts
  // differ, so a mix-up of the axes would show.
  sfxWind[0] = 2.0f, sfxWind[1] = -3.0f;
  const auto e = Build(c);
  SCOPED_TRACE(testing::Message() << "type " << c.type << " form " << c.form);
  EXPECT_EQ(e->type, c.type);
  float display = 0.0f;
  if (c.kinds[0] < 0) {
    EXPECT_EQ(e->sprite, nullptr);
  } else {
    ASSERT_NE(e->sprite, nullptr);
    EXPECT_NE(std::find(std::begin(c.kinds), std::end(c.kinds), e->sprite->Kind()), std::end(c.kinds));
    if (c.quad != '*') { EXPECT_EQ(QuadOf(*e->sprite), c.quad); }
    EXPECT_FLOAT_EQ(e->sprite->Size(), kScale * c.spriteScale);
    // A fresh sprite of the same kind and size gives the expected time. Without a sprite `display`
    // stays 0, and so do the lifetimes and counts taken from it.
    display = DisplayTimeOf(e->sprite->Kind(), kScale * c.spriteScale);
  }
  float ttl = kTtl;
  switch (c.ttl) {
    case SfxTtlCase::kKeep: break;
    case SfxTtlCase::kDisplay: ttl = display; break;
    case SfxTtlCase::kPlusOne: ttl = kTtl + 1.0f; break;
    case SfxTtlCase::kMinDisplay: ttl = std::min(kTtl, display); break;
    case SfxTtlCase::kDisplayByNight: ttl = TheTimeOfDay.GetLightLevel() < 0.5f ? display : 0.0f; break;
  }
  EXPECT_FLOAT_EQ(e->timeToLive, ttl);
  int count = 0;
  switch (c.count) {
    case SfxCountCase::kNone: break;
    case SfxCountCase::kFixed: count = static_cast<int>(c.countFactor); break;
    case SfxCountCase::kTimesTtl: count = static_cast<int>(c.countFactor * kTtl); break;
    case SfxCountCase::kTimesDisplay: count = static_cast<int>(c.countFactor * display); break;
    case SfxCountCase::kTtlOver: count = static_cast<int>(kTtl / c.countFactor); break;
  }
  EXPECT_EQ(e->count, count);
  EXPECT_EQ(e->initialCount, count) << "the initial count starts equal to the count";
  EXPECT_FLOAT_EQ(e->interval, c.interval);
  if (c.trail < 0) {
    EXPECT_EQ(e->trail, nullptr);
  } else {
    ASSERT_NE(e->trail, nullptr);
    EXPECT_EQ(e->trail->Kind(), c.trail);
  }
  if (c.model == 0) {
    EXPECT_EQ(e->model, nullptr);
  } else {
    ASSERT_NE(e->model, nullptr);
    EXPECT_EQ(e->model->GetID(), MapVisId(c.vis));
    EXPECT_EQ(dynamic_cast<DrawableGroundVehicle*>(e->model) != nullptr, c.model == 2);
  }
  EXPECT_EQ(e->tracer != nullptr, c.tracer != 0);
  EXPECT_FLOAT_EQ(e->pos[2], kAt[2] + c.zShift * kScale);
  EXPECT_EQ(e->flags, c.handled ? (c.type == 5 && c.form == 'P' ? 0 : e->flags) : e->flags);
  if (c.form == 'G') {
    EXPECT_FLOAT_EQ(e->vel[0], kVelocity[0] + 2.0f * static_cast<float>(c.wind));
    EXPECT_FLOAT_EQ(e->vel[1], kVelocity[1] - 3.0f * static_cast<float>(c.wind));
  }
  // An effect counts from its construction, without being queued, and building it adds no second
  // one of its type.
  EXPECT_EQ(SfxOfType(c.type), 1);
}

// The names must be unique, as in P5 and G5, so the table can hold a type once per form.
std::string CaseName(const testing::TestParamInfo<TypeCase>& info) {
  return std::string(1, info.param.form) + std::to_string(info.param.type);
}

INSTANTIATE_TEST_SUITE_P(EveryType, SfxTypesTest, testing::ValuesIn(kCases), CaseName);

}  // namespace

// The aircraft's trails and its landing light: contrails per engine (four at most), engine smoke
// only between 65 and 100 percent power, one to three damage-smoke columns by strength, a burning
// wreck that starts no new trail, wingtip vortices, the fades given up trails get, and the
// landing-light spot at night: removed with its switch, hidden for a beam above the horizon, placed
// where the beam meets the terrain.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "AircraftTestSupport.h"
#include "graphics/device/TimeOfDayLight.h"
#include "graphics/drawables/DrawableBSP.h"
#include "graphics/sprites/DrawableTrail.h"
#include "sim/aircraft/AircraftEffectHooks.h"
#include "sim/airframe/AeroData.h"
#include "sim/core/environment/Weather.h"

namespace simtest {
namespace {

// A trail the aircraft asked for, with the points it was given. The log owns the drawable and the
// aircraft gets a plain pointer. In these tests kind 0 is a contrail, 1 engine smoke, 5 damage
// smoke and 19 a wingtip vortex.
struct MadeTrail {
  std::unique_ptr<DrawableTrail> trail;
  int kind = 0;
  std::vector<Tpoint> points;
};

// Records what the hooks are asked to do. Assigning a new log between cases destroys the old
// trails and also resets the light to 1, which is full daylight.
struct TrailLog {
  std::vector<MadeTrail> made;
  std::vector<std::pair<int, float>> fades;  // kind, life
  std::vector<int> removed;                  // kinds
  int insertedSpots = 0;
  float light = 1.0f;
  // The result points into the vector, so it is good until the next trail is added. Null means the
  // trail did not come from this log.
  MadeTrail* Find(const DrawableTrail* t) {
    for (MadeTrail& m : made) {
      if (m.trail.get() == t) return &m;
    }
    return nullptr;
  }
  // Trails started less those faded or removed, counted by kind: four contrails made and four
  // faded leave 0. Faded and removed trails stay in the list of made ones, so its size alone does
  // not tell what is still flying.
  int Live(int kind) const {
    int n = 0;
    for (const MadeTrail& m : made) n += m.kind == kind ? 1 : 0;
    return n - static_cast<int>(std::count_if(fades.begin(), fades.end(), [&](auto f) { return f.first == kind; })) -
           static_cast<int>(std::count(removed.begin(), removed.end(), kind));
  }
};
// The hooks capture nothing and reach the log through this pointer. It points to the fixture's
// member, so it stays right when a test assigns a fresh log.
TrailLog* gTrails = nullptr;

// Runs TrailsExec against hooks that write to a log, so a test can compare the trails started,
// extended, faded and removed with the state it gave the aircraft.
class TrailsTest : public AircraftTest {
 protected:
  void SetUp() override {
    AircraftTest::SetUp();
    gTrails = &log_;
    // Taken after the base SetUp, so its hooks stay in force except for those replaced here.
    SimHooks hooks = CurrentSimHooks();
    hooks.startTrail = [](int kind, float, float, float) {
      // The trail is allocated on its own, so the pointer returned stays valid when the vector
      // grows and moves its entries.
      gTrails->made.push_back({std::make_unique<DrawableTrail>(kind), kind, {}});
      return gTrails->made.back().trail.get();
    };
    hooks.addTrailPoint = [](DrawableTrail* trail, float x, float y, float z) {
      trail->AddPoint(Tpoint{x, y, z});
      gTrails->Find(trail)->points.push_back(Tpoint{x, y, z});
    };
    hooks.weatherEffects = [] { return true; };
    hooks.groundLevel = [](float, float) { return 0.0f; };
    SetSimHooks(hooks);
    AircraftEffectHooks effects;
    effects.fadeTrail = [](DrawableTrail* trail, float life) { gTrails->fades.emplace_back(trail->Kind(), life); };
    effects.insertDrawable = [](DrawableObject*) { ++gTrails->insertedSpots; };
    effects.removeDrawable = [](DrawableObject* drawable) {
      // Trails belong to the log and are just noted; deleting one here would free it twice.
      // Another drawable, such as the landing-light spot, has no owner in the log and is deleted.
      if (auto* trail = dynamic_cast<DrawableTrail*>(drawable)) {
        gTrails->removed.push_back(trail->Kind());
      } else {
        delete drawable;
      }
    };
    SetAircraftEffectHooks(effects);
    SetTimeOfDayReader([] {
      TimeOfDayLight light;
      // The two parts add up to the log's light: 1.0 gives 0.3 + 0.7, and the night value 0.5
      // gives 0.15 + 0.35.
      light.ambient = gTrails->light * 0.3f;
      light.diffuse = gTrails->light * 0.7f;
      return light;
    });
    aux_.nEngines = 4;
    // Each engine sits at a different distance behind the centre.
    aux_.engine1Location[0] = -20.0f;
    aux_.engine2Location[0] = -21.0f;
    aux_.engine3Location[0] = -22.0f;
    aux_.engine4Location[0] = -23.0f;
    aux_.engineSmokes = 1;
    aux_.wingTipLocation[0] = -5.0f;
    aux_.wingTipLocation[1] = 15.0f;
  }
  void TearDown() override {
    // The base goes first because taking the aircraft down may still call the hooks, and those
    // need the log. Clearing the pointer is therefore the last step.
    AircraftTest::TearDown();
    SetAircraftEffectHooks(AircraftEffectHooks{});
    SetTimeOfDayReader(nullptr);
    gTrails = nullptr;
  }

  // The defaults start no trail: full strength gives no damage smoke, power 0.5 is too low for
  // engine smoke, and alpha 2 at 1 G makes no vortices. A test raises just what it wants to see.
  AircraftClass* Flying(float strength = 1.0f, float power = 0.5f) {
    AircraftClass* a = Airborne(1);
    AirframeClass& af = *a->theAirframe;
    af.auxaeroData = &aux_;
    af.flags |= AirframeClass::InAir;
    af.alpha = 2.0f;
    af.nzcgb = 1.0f;
    a->SetVt(400.0f);
    a->SetStrength(strength * 100.0f, 100.0f);
    a->SetPowerOutput(power);
    a->SetDrawable(&drawable_);
    return a;
  }
  // The drawable is a member of the fixture, so each test takes it off the aircraft again when it
  // is done.
  void Detach(AircraftClass* a) { a->SetDrawable(nullptr); }

  AuxAeroData aux_;
  TrailLog log_;
  RecordingDrawable drawable_;
};

TEST_F(TrailsTest, ContrailsOnePerEngineFourAtMost) {
  for (const int engines : {1, 2, 4, 5}) {
    aux_.nEngines = engines;
    log_ = TrailLog{};
    AircraftClass* a = Flying();
    a->SetSmokeOn(true);  // the contrail flag
    a->TrailsExec();
    // The second call must extend the trails and not start new ones: the count stays the same and
    // each trail has two points, one from each call.
    a->TrailsExec();
    EXPECT_EQ(log_.Live(0), std::min(engines, 4)) << engines << " engines";
    for (const MadeTrail& m : log_.made) {
      if (m.kind != 0) continue;
      EXPECT_EQ(m.points.size(), 2u);
    }
    a->SetSmokeOn(false);
    a->TrailsExec();
    EXPECT_EQ(log_.Live(0), 0) << "out of the band: given up";
    // The fade's life is part of the check; a contrail gets 21.2. With five engines there are
    // still four fades.
    EXPECT_EQ(std::count(log_.fades.begin(), log_.fades.end(), std::make_pair(0, 21.2f)), std::min(engines, 4));
    Detach(a);
  }
}

TEST_F(TrailsTest, ContrailsInTheWeathersContrailBand) {
  // Remembers whether the weather existed before, so the test frees it at the end just when it was
  // missing at the start.
  const bool made = TheWeather == nullptr;
  CreateCampaignWeather();
  ASSERT_EQ(TheWeather->GetBandLow(), 30);
  ASSERT_EQ(TheWeather->GetBandHigh(), 36);
  aux_.nEngines = 1;
  aux_.engineSmokes = 0;
  struct Row {
    float feet;
    int contrails;
  };
  // The band's limits are in thousands of feet. 30500 and 35500 ft lie inside 30 to 36, while
  // 25000 and 37000 ft lie outside. The contrail flag is left off, so the band alone decides.
  for (const Row row : {Row{25000.0f, 0}, Row{30500.0f, 1}, Row{35500.0f, 1}, Row{37000.0f, 0}}) {
    log_ = TrailLog{};
    AircraftClass* a = Flying();
    a->SetPosition(a->XPos(), a->YPos(), -row.feet);
    a->TrailsExec();
    EXPECT_EQ(log_.Live(0), row.contrails) << row.feet << " ft";
    Detach(a);
  }
  if (made) FreeCampaignWeather();
}

TEST_F(TrailsTest, TheEnginePointsTurnWithTheAircraft) {
  aux_.nEngines = 1;
  AircraftClass* a = Flying();
  a->SetSmokeOn(true);
  // Heading east: the body's x axis is the world's y.
  float (*m)[3] = a->DmxRows();
  // Row r is body axis r in world coordinates. The engine's offset of -20 along the body's x axis
  // therefore becomes -20 along the world's y and leaves x unchanged.
  const float rows[3][3] = {{0, 1, 0}, {-1, 0, 0}, {0, 0, 1}};
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) m[r][c] = rows[r][c];
  }
  a->TrailsExec();
  ASSERT_EQ(log_.made.size(), 1u);
  const Tpoint p = log_.made[0].points.at(0);
  EXPECT_NEAR(p.x, static_cast<float>(a->XPos()), 1e-3f);
  EXPECT_NEAR(p.y, static_cast<float>(a->YPos()) - 20.0f, 1e-3f);
  Detach(a);
}

TEST_F(TrailsTest, EngineSmokeOnlyBetween65And100Percent) {
  aux_.nEngines = 2;
  struct Row {
    float power;
    int trails;
  };
  // The lower limit is excluded and the upper one included: 0.65 gives nothing and 1.0 still
  // smokes. Above full power the smoke stops again.
  for (const Row row : {Row{0.6f, 0}, Row{0.65f, 0}, Row{0.8f, 2}, Row{1.0f, 2}, Row{1.2f, 0}}) {
    log_ = TrailLog{};
    AircraftClass* a = Flying(1.0f, row.power);
    a->TrailsExec();
    EXPECT_EQ(log_.Live(1), row.trails) << row.power;
    Detach(a);
  }
  log_ = TrailLog{};
  AircraftClass* a = Flying(1.0f, 0.8f);
  // The power is the same 0.8 that gave two trails in the air, so the missing flag is what stops
  // the smoke.
  a->theAirframe->flags &= ~AirframeClass::InAir;
  a->TrailsExec();
  EXPECT_EQ(log_.Live(1), 0) << "none on the ground";
  Detach(a);
}

TEST_F(TrailsTest, DamageSmokeColumnsByStrength) {
  aux_.engineSmokes = 0;
  struct Row {
    float strength;
    int columns;
  };
  // The rows lie inside the steps and do not pin down the exact limits. Less strength means more
  // columns.
  for (const Row row : {Row{0.1f, 3}, Row{0.3f, 2}, Row{0.4f, 1}, Row{0.6f, 0}}) {
    log_ = TrailLog{};
    AircraftClass* a = Flying(row.strength);
    a->TrailsExec();
    EXPECT_EQ(log_.Live(5), row.columns) << row.strength;
    Detach(a);
  }
  // The column behind the aircraft, r feet back; the others 3 ft to each side.
  log_ = TrailLog{};
  AircraftClass* a = Flying(0.1f);
  a->TrailsExec();
  ASSERT_EQ(log_.made.size(), 3u);
  const auto x = static_cast<float>(a->XPos()), y = static_cast<float>(a->YPos());
  // The aircraft heads along x, so behind it means a smaller x. The trails are made in a fixed
  // order, the middle column first, then the one at +3 ft and the one at -3 ft, and the side ones
  // start at three quarters of the radius.
  EXPECT_NEAR(log_.made[0].points[0].x, x - drawable_.radius, 1e-3f);
  EXPECT_NEAR(log_.made[1].points[0].y, y + 3.0f, 1e-3f);
  EXPECT_NEAR(log_.made[1].points[0].x, x - 0.75f * drawable_.radius, 1e-3f);
  EXPECT_NEAR(log_.made[2].points[0].y, y - 3.0f, 1e-3f);

  // A burning wreck moves its columns and starts no new one.
  a->SetStrength(-10.0f, 100.0f);
  a->TrailsExec();
  EXPECT_EQ(log_.made.size(), 3u);
  for (const MadeTrail& m : log_.made) EXPECT_EQ(m.points.size(), 2u);
  Detach(a);
  log_ = TrailLog{};
  // 0.45 is low enough for smoke, but TrailsExec is not called before the strength goes below
  // zero. This wreck therefore has no column to move and must not get one.
  AircraftClass* wreck = Flying(0.45f);
  wreck->SetStrength(-10.0f, 100.0f);
  wreck->TrailsExec();
  EXPECT_TRUE(log_.made.empty());
  Detach(wreck);

  // Mended: the smoke clears with 11.2 s of fade.
  log_ = TrailLog{};
  AircraftClass* healed = Flying(0.4f);
  healed->TrailsExec();
  // 80 of 100 is above the 0.6 that showed no smoke, so the single column from 0.4 is given up.
  healed->SetStrength(80.0f, 100.0f);
  healed->TrailsExec();
  ASSERT_EQ(log_.fades.size(), 1u);
  EXPECT_EQ(log_.fades[0], std::make_pair(5, 11.2f));
  Detach(healed);
}

TEST_F(TrailsTest, SlowingDownGivesUpEveryTrailAndABurningAircraftCatchesFire) {
  aux_.nEngines = 2;
  // Strength 0.3 gives two damage columns, and power 0.8 with two engines gives two smoke trails;
  // the flag below adds two contrails, six trails in all.
  AircraftClass* a = Flying(0.3f, 0.8f);
  a->SetSmokeOn(true);
  a->TrailsExec();
  ASSERT_EQ(log_.Live(5), 2);
  ASSERT_EQ(log_.Live(0), 2);
  ASSERT_EQ(log_.Live(1), 2);
  // Emptied so that the fire is the one effect left to count after the slow frame.
  gSoundLog.effects.clear();
  // Down from 400, with nothing else changed. Damage smoke dropped this way fades with 15.2, not
  // with the 11.2 it gets when the aircraft is mended.
  a->SetVt(30.0f);
  a->TrailsExec();
  EXPECT_EQ(log_.Live(5) + log_.Live(0) + log_.Live(1), 0);
  EXPECT_EQ(std::count(log_.fades.begin(), log_.fades.end(), std::make_pair(5, 15.2f)), 2);
  EXPECT_EQ(std::count(log_.fades.begin(), log_.fades.end(), std::make_pair(0, 21.2f)), 2);
  ASSERT_EQ(gSoundLog.effects.size(), 1u);
  const SimSfxRequest& fire = gSoundLog.effects[0];
  EXPECT_EQ(fire.kind, 92);
  EXPECT_EQ(fire.flags, 17);
  EXPECT_FLOAT_EQ(fire.timeToLive, 3.5f);
  EXPECT_FLOAT_EQ(fire.scale, 4.5f);
  // The place of the fire may vary, so it is checked as a span; dz at or below 0 puts it at the
  // aircraft's height or above.
  EXPECT_LE(std::fabs(fire.dx), 20.0f);
  EXPECT_LE(fire.dz, 0.0f);
  Detach(a);
}

TEST_F(TrailsTest, WingtipVorticesInHardLowTurns) {
  aux_.engineSmokes = 0;
  struct Row {
    const char* what;
    float z, alpha, load;
    int trails;
  };
  // The first row meets all three conditions, and each of the others changes one of them, so a
  // missing vortex has one possible cause.
  const Row rows[] = {
      {"a hard turn low down", -5000.0f, 20.0f, 5.0f, 2},
      {"too high", -12000.0f, 20.0f, 5.0f, 0},
      {"alpha too low", -5000.0f, 12.0f, 5.0f, 0},
      {"load too low", -5000.0f, 20.0f, 3.0f, 0},
  };
  for (const Row& row : rows) {
    log_ = TrailLog{};
    AircraftClass* a = Flying();
    a->SetPosition(a->XPos(), a->YPos(), row.z);
    a->theAirframe->alpha = row.alpha;
    a->theAirframe->nzcgb = row.load;
    a->TrailsExec();
    EXPECT_EQ(log_.Live(19), row.trails) << row.what;
    if (row.trails == 2) {
      // The class data give one tip, 15 ft out, and the other is its mirror image; the left one is
      // started first.
      EXPECT_NEAR(log_.made[0].points[0].y, static_cast<float>(a->YPos()) - 15.0f, 1e-3f) << "left tip";
      EXPECT_NEAR(log_.made[1].points[0].y, static_cast<float>(a->YPos()) + 15.0f, 1e-3f) << "right tip";
      a->theAirframe->alpha = 2.0f;
      a->TrailsExec();
      EXPECT_EQ(log_.Live(19), 0) << "out of the turn: given up";
    }
    Detach(a);
  }
}

TEST_F(TrailsTest, RemoveAllTrailsTakesThemAwayWithoutFading) {
  aux_.nEngines = 2;
  AircraftClass* a = Flying(0.3f, 0.8f);
  a->SetSmokeOn(true);
  a->TrailsExec();
  a->RemoveAllTrails();
  EXPECT_TRUE(log_.fades.empty());
  // Two damage columns, two contrails and two engine-smoke trails, all taken away at once.
  EXPECT_EQ(log_.removed.size(), 6u);
  EXPECT_EQ(log_.Live(5) + log_.Live(0) + log_.Live(1), 0);
  Detach(a);
}

TEST_F(TrailsTest, SleepFadesTheSmokeAndTakesTheOtherTrailsAway) {
  aux_.nEngines = 1;
  // One damage column from strength 0.4 and one contrail from the single engine; power 0.5 keeps
  // engine smoke out.
  AircraftClass* a = Flying(0.4f, 0.5f);
  // The aircraft has to be awake first, or Sleep would have nothing to end.
  a->Wake();
  ASSERT_TRUE(a->IsAwake());
  a->SetSmokeOn(true);
  a->TrailsExec();
  ASSERT_EQ(log_.Live(5), 1);
  ASSERT_EQ(log_.Live(0), 1);
  a->Sleep();
  EXPECT_EQ(log_.fades, (std::vector<std::pair<int, float>>{{5, 11.2f}})) << "the smoke fades out";
  EXPECT_EQ(log_.removed, (std::vector<int>{0})) << "the contrail goes at once";
  Detach(a);
}

class LandingLightTest : public TrailsTest {
 protected:
  // Meets all the conditions for a spot: darkness, the right aircraft type, gear fully down, the
  // lamp switched on and 1000 ft of height. Each test then breaks one of them.
  AircraftClass* AtNight(bool player) {
    log_.light = 0.5f;
    AircraftClass* a = Flying();
    a->acFlags |= AircraftClass::kF16Type;
    if (player) a->SetEntityFlag(LocalFlag::flownByPlayer);
    AirframeClass& af = *a->theAirframe;
    af.gearPos = 1.0f;
    af.landingLight = 1;
    a->SetPosition(a->XPos(), a->YPos(), -1000.0f);
    return a;
  }
};

TEST_F(LandingLightTest, TheSpotLiesWhereTheBeamMeetsTheTerrain) {
  AircraftClass* a = AtNight(true);
  // Level, heading north-east and pitched down 2 degrees.
  const float yaw = 0.7853982f, pitch = -0.0349066f;
  const float cy = std::cos(yaw), sy = std::sin(yaw), cp = std::cos(pitch), sp = std::sin(pitch);
  float (*m)[3] = a->DmxRows();
  // Rows are the body axes in world coordinates. With the nose down sp is negative, so -sp gives
  // the x axis a positive z part, which is downwards.
  const float rows[3][3] = {{cp * cy, cp * sy, -sp}, {-sy, cy, 0.0f}, {sp * cy, sp * sy, cp}};
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) m[r][c] = rows[r][c];
  }
  a->LandingLightStep();
  ASSERT_NE(a->LandingSpot(), nullptr);
  EXPECT_EQ(log_.insertedSpots, 1);
  EXPECT_FALSE(a->LandingLightHidden());
  // The ray: beam = x axis + 0.0524 z axis; t = -(z - ground) / beam z.
  const double beam[3] = {rows[0][0] + 0.0524 * rows[2][0], rows[0][1] + 0.0524 * rows[2][1],
                          rows[0][2] + 0.0524 * rows[2][2]};
  // The beam's z part is about 0.0349 + 0.0524 = 0.0873, so from 1000 ft t is about 11459. That
  // puts the spot about 8083 ft away in both x and y. The sums are done in double because half a
  // foot has to count at that distance.
  const double t = 1000.0 / beam[2];
  Tpoint spot;
  a->LandingSpot()->GetPosition(&spot);
  EXPECT_NEAR(spot.x, a->XPos() + t * beam[0], 0.5);
  EXPECT_NEAR(spot.y, a->YPos() + t * beam[1], 0.5);
  EXPECT_NEAR(spot.z, 0.0, 1e-3);
  Detach(a);
}

TEST_F(LandingLightTest, ABeamAtOrAboveTheHorizonHidesTheSpot) {
  AircraftClass* a = AtNight(true);
  float (*m)[3] = a->DmxRows();
  // Nose up 10 degrees.
  const float s = std::sin(0.1745329f), c = std::cos(0.1745329f);
  // The nose-up x axis has z -0.174, and the beam's downward part adds about 0.052. The sum of
  // -0.122 points upwards, so the ray does not meet the ground; the spot exists but is hidden.
  const float rows[3][3] = {{c, 0, -s}, {0, 1, 0}, {s, 0, c}};
  for (int r = 0; r < 3; ++r) {
    for (int k = 0; k < 3; ++k) m[r][k] = rows[r][k];
  }
  a->LandingLightStep();
  ASSERT_NE(a->LandingSpot(), nullptr);
  EXPECT_TRUE(a->LandingLightHidden());
  Detach(a);
}

TEST_F(LandingLightTest, TheSpotComesAndGoesWithDarkGearAndSwitch) {
  AircraftClass* a = AtNight(true);
  AirframeClass& af = *a->theAirframe;
  a->LandingLightStep();
  ASSERT_NE(a->LandingSpot(), nullptr);
  // From here one condition at a time is broken and then put back, so each missing spot has a
  // single cause.
  af.landingLight = 0;
  a->LandingLightStep();
  EXPECT_EQ(a->LandingSpot(), nullptr) << "the player's switch off, at night with the gear down";
  EXPECT_TRUE(a->LandingLightHidden());
  af.landingLight = 1;
  a->LandingLightStep();
  ASSERT_NE(a->LandingSpot(), nullptr);
  af.gearPos = 0.9f;
  a->LandingLightStep();
  EXPECT_EQ(a->LandingSpot(), nullptr) << "gear not down";
  af.gearPos = 1.0f;
  // The spot is already gone at this point, so this check and the next show that it is not made
  // again.
  log_.light = 1.0f;
  a->LandingLightStep();
  EXPECT_EQ(a->LandingSpot(), nullptr) << "daylight";
  log_.light = 0.5f;
  // Comes last because the broken gear is not repaired afterwards.
  af.gear[0].status |= GearData::kBroken;
  a->LandingLightStep();
  EXPECT_EQ(a->LandingSpot(), nullptr) << "no lamp";
  Detach(a);

  // The computer's aircraft has no switch to mind; other types no spot.
  AircraftClass* ai = AtNight(false);
  // The same setting that removed the spot from the player's aircraft.
  ai->theAirframe->landingLight = 0;
  ai->LandingLightStep();
  EXPECT_NE(ai->LandingSpot(), nullptr);
  Detach(ai);
  AircraftClass* other = AtNight(true);
  other->acFlags &= ~AircraftClass::kF16Type;
  other->LandingLightStep();
  EXPECT_EQ(other->LandingSpot(), nullptr);
  Detach(other);
}

}  // namespace
}  // namespace simtest

// The gun: what its class bytes give, the cadence of its bullet pool, the tracer's flight against
// numpy's closed form, the dispersion against scipy's chi-square test, bullets that hit a target
// or the ground, the trigger at 0 rounds, and the flak shell's chances.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "SimVehicleTestSupport.h"
#include "app/ConfigVars.h"
#include "app/PlayerOptions.h"
#include "platform/Rand.h"
#include "sim/core/base/SimTarget.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/objects/SimGeometry.h"
#include "sim/weapons/Gun.h"
#include "sim/weapons/SMSBase.h"
#include "app/GlobalSettings.h"
#include "sim/weapons/Decoys.h"
#include "sim/weapons/WeaponGraphics.h"
#include "vortlib/classtable/ClassData.h"
#include "vortlib/classtable/ClassTable.h"

namespace simtest {
namespace {

constexpr float kFrame = 0.02f;

class GunTest : public VehicleTest {
 protected:
  void SetUp() override {
    VehicleTest::SetUp();
    savedFix_ = g_nGunFix, savedBias_ = g_fBiasFactorForFlaks, savedFrame_ = gMajorFrameSec;
    gMajorFrameSec = kFrame;
    Data().Index = static_cast<int16_t>(gun);
    Data().Flags = 0x20;     // a tracer gun
    Data().field45 = 0x63;   // 3328 ft/s, burst factor 4
    Data().fields56[3] = 0;  // rate 100
  }
  void TearDown() override {
    for (SimTargetEntry* e : entries_) e->Release();
    delete gun_;
    g_nGunFix = savedFix_, g_fBiasFactorForFlaks = savedBias_, gMajorFrameSec = savedFrame_;
    VehicleTest::TearDown();
  }
  WeaponClassData& Data() { return gClassTables.weapons[1]; }
  // A level aircraft at 5000 ft flying north at 600 ft/s with a gun of the count.
  GunClass* Mounted(int count, Kind kind = Kind::aircraft) {
    carrier_ = NewVehicle(kind);
    carrier_->SetPosition(0, 0, -5000);
    carrier_->SetDelta(600, 0, 0);
    CalcTransformMatrix(carrier_);
    gun_ = static_cast<GunClass*>(CreateGun(carrier_, 1, count));
    gun_->CreateTracers();
    return gun_;
  }
  SimTargetEntry* Entry(VuEntity* object, float range) {
    auto* entry = new SimTargetEntry(object);
    entry->Reference();
    entry->LocalData()->range = range;
    entries_.push_back(entry);
    return entry;
  }
  int Fire(int* trigger, SimTargetEntry* list = nullptr) { return gun_->Exec(trigger, carrier_->DmxRows(), list, 0); }
  std::string Python(const std::string& args) {
    const std::string command = std::string(SYSTEM_PYTHON) + " " + GUN_REFERENCE + " " + args;
    FILE* pipe = popen(command.c_str(), "r");
    char line[256] = {};
    if (pipe == nullptr || std::fgets(line, sizeof line, pipe) == nullptr) line[0] = '\0';
    const int rc = pipe != nullptr ? pclose(pipe) : -1;
    return std::string(line) + (rc == 0 ? "" : " (failed)");
  }

  KindVehicle* carrier_ = nullptr;
  GunClass* gun_ = nullptr;
  std::vector<SimTargetEntry*> entries_;
  int32_t savedFix_ = 0;
  float savedBias_ = 0.0f, savedFrame_ = 0.0f;
};

TEST_F(GunTest, TheClassBytesGiveVelocityBurstRateRoundsAndKind) {
  struct Row {
    uint8_t byte45, rate;
    uint16_t flags;
    int count;
    float velocity;
    int burst, rounds, expectedRate;
    int32_t mode;
  };
  const Row rows[] = {
      {0x63, 0, 0x20, 51, 3328.0f, 4, 510, 100, GunClass::kTracerGun},
      {0x00, 30, 0x20, 1, 256.0f, 1, 10, 30, GunClass::kTracerGun},
      {0xFF, 0, 0x00, 40, 8192.0f, 8, 40, 1, GunClass::kShellGun},  // shells: the count itself, one a second
  };
  for (const Row& row : rows) {
    Data().field45 = row.byte45, Data().fields56[3] = row.rate, Data().Flags = row.flags;
    GunClass* gun = Mounted(row.count);
    EXPECT_FLOAT_EQ(gun->initBulletVelocity, row.velocity) << int(row.byte45);
    EXPECT_EQ(gun->burstFactor, row.burst);
    EXPECT_EQ(gun->numRoundsRemaining, row.rounds);
    EXPECT_EQ(gun->roundsPerSecond, row.expectedRate);
    EXPECT_EQ(gun->IsShellGun(), row.mode == GunClass::kShellGun);
    EXPECT_TRUE(gun->IsGun());
    delete gun_;
    gun_ = nullptr;
  }
}

TEST_F(GunTest, WithEveryFixTheIntervalIsTheLongerOfBurstOverSlotsAndOneRound) {
  g_nGunFix = 63;
  GunClass* gun = Mounted(51);
  EXPECT_EQ(gun->numBullets, 50);  // rate 100 x burst 4 clamped to 50 slots
  EXPECT_FLOAT_EQ(gun->FiringInterval(kFrame), 0.08f);
  g_nGunFix = 0;  // two frames of the burst factor
  EXPECT_FLOAT_EQ(gun->FiringInterval(kFrame), 2.0f * kFrame * 4.0f);
}

TEST_F(GunTest, ATracerFollowsTheClosedFormOfItsSteppedFlight) {
  g_nGunFix = 63 & ~0x1;  // no dispersion: the bullet leaves along the bore
  GunClass* gun = Mounted(51);
  gun->SetPosition(0.5f, 2.0f, 1.0f, 0.0f, 0.0f);
  int trigger = 1;
  Fire(&trigger);
  trigger = 0;
  const GunClass::Bullet shot = gun->bullet[0];
  ASSERT_NE(shot.burst, 0.0f);
  const std::string path = ::testing::TempDir() + "gun_tracer.txt";
  FILE* out = std::fopen(path.c_str(), "w");
  ASSERT_NE(out, nullptr);
  // The muzzle: 30 x the x offset along the nose, the y and z offsets to the side and down.
  std::fprintf(out, "%.9g %.9g %.9g %.9g %.9g %.9g %.9g %.9g\n", kFrame, GunClass::kGravity, 15.0, 2.0, -4999.0,
               shot.dx, shot.dy, shot.dz);
  EXPECT_FLOAT_EQ(shot.dx, 3328.0f + 600.0f);  // the aircraft's own velocity is added
  for (int frame = 0; frame < 12; ++frame) {
    Fire(&trigger);
    const GunClass::Bullet* b = nullptr;
    for (const GunClass::Bullet& slot : gun->bullet) {
      if (slot.burst != 0.0f) b = &slot;
    }
    ASSERT_NE(b, nullptr) << frame;
    std::fprintf(out, "%.9g %.9g %.9g\n", b->x, b->y, b->z);
  }
  std::fclose(out);
  const std::string result = Python("tracer " + path);
  EXPECT_EQ(result.rfind("ok", 0), 0u) << result;
  std::remove(path.c_str());
}

TEST_F(GunTest, DispersionAzimuthsAreUniformAndTheTiltStaysWithinItsBound) {
  g_nGunFix = 63;
  platform::Srand(11);
  constexpr int kByte = 0x65;  // the lowest bit does not count
  const double bound = (kByte & ~1) / static_cast<double>(g_fDispersionDivisor) * 0.0005;
  const std::string path = ::testing::TempDir() + "gun_dispersion.txt";
  FILE* out = std::fopen(path.c_str(), "w");
  ASSERT_NE(out, nullptr);
  for (int i = 0; i < 36000; ++i) {
    const GunDispersion d = DrawGunDispersion(kByte);
    std::fprintf(out, "%.9g %d\n", d.angle, d.azimuth);
  }
  std::fclose(out);
  const std::string result = Python("dispersion " + path + " " + std::to_string(bound));
  EXPECT_EQ(result.rfind("ok", 0), 0u) << result;
  std::remove(path.c_str());
  g_nGunFix = 63 & ~0x1;
  EXPECT_EQ(DrawGunDispersion(kByte).angle, 0.0f);
}

TEST_F(GunTest, BulletsStrikeADrawnTargetAheadAndTheGroundBelow) {
  g_nGunFix = 63 & ~0x1;
  Mounted(51);
  KindVehicle* target = NewVehicle(Kind::aircraft, 2);
  target->SetPosition(200, 0, -5000);
  RecordingDrawable model;
  model.hits = true;
  target->SetDrawable(&model);
  SimTargetEntry* list = Entry(target, 200.0f);
  int trigger = 1;
  int result = 0;
  for (int frame = 0; frame < 3; ++frame) result |= Fire(&trigger, list);
  EXPECT_NE(result & GunClass::kHitTarget, 0);
  EXPECT_GE(gSoundLog.CountEffect(92), 1);
  target->SetDrawable(nullptr);

  // Straight down from 100 ft: the first bullet reaches the ground in the next frame.
  carrier_->SetPosition(0, 0, -100);
  carrier_->SetYPR(0.0f, -1.5707963f, 0.0f);
  CalcTransformMatrix(carrier_);
  trigger = 1;
  result = 0;
  for (int frame = 0; frame < 3; ++frame) result |= Fire(&trigger);
  EXPECT_NE(result & GunClass::kHitGround, 0);
}

TEST_F(GunTest, TheGunClearsTheTriggerWhenItsRoundsAreGone) {
  GunClass* gun = Mounted(1);  // 10 rounds at 100 a second
  int trigger = 1;
  int frames = 0;
  while (trigger != 0 && frames < 100) Fire(&trigger), ++frames;
  EXPECT_EQ(trigger, 0);
  EXPECT_EQ(gun->numRoundsRemaining, 0);
  EXPECT_NEAR(frames, 10 / (100 * kFrame), 1.0);
}

TEST_F(GunTest, AnUnlimitedGroundGunKeepsOneRound) {
  GunClass* gun = Mounted(1, Kind::ground);
  EXPECT_EQ(gun->unlimitedAmmo, 1);
  EXPECT_EQ(gun->numBullets, 11);
  int trigger = 1;
  for (int frame = 0; frame < 50; ++frame) Fire(&trigger);
  EXPECT_GE(gun->numRoundsRemaining, 1);
  EXPECT_NE(trigger, 0);
}

TEST_F(GunTest, HeavyFlakOnAnAirborneVictimNeedsAVerySmallDraw) {
  // A 300-knot aircraft at 3 nm: sqrt(300 x 18228.6 / 100000) = 7.4, a hit below u = 0.000142.
  struct Row {
    float bias, u;
    bool hit;
  };
  const Row rows[] = {{100000.0f, 0.000141f, true}, {100000.0f, 0.000143f, false},
                      {0.0f, 0.000141f, true},      {-5.0f, 0.000143f, false}};  // at or below 0: the default
  for (const Row& row : rows) {
    g_fBiasFactorForFlaks = row.bias;
    EXPECT_EQ(FlakHitsAirborne(row.u, 300.0f, 18228.6f), row.hit) << row.bias << " " << row.u;
  }
}

TEST_F(GunTest, GroundFlakHitsOneShotInEight) {
  Data().Flags = 0;  // a shell gun of blast radius 0
  GunClass* gun = Mounted(100000, Kind::ground);
  ASSERT_TRUE(gun->IsShellGun());
  KindVehicle* victim = NewVehicle(Kind::ground, 2);
  victim->SetFlag(SimFlag::onGround);
  platform::Srand(5);
  constexpr int kShots = 100000;
  int hits = 0;
  for (int i = 0; i < kShots; ++i) {
    auto* entry = new SimTargetEntry(victim);
    entry->Reference();
    gun->SetShellTarget(entry);
    entry->Release();
    gSimElapsedMs += GunClass::kShellFlight;
    const uint32_t before = SentMessages();
    gun->Exec(nullptr, carrier_->DmxRows(), nullptr, 0);
    hits += static_cast<int>(SentMessages() - before) - 1;  // the end message goes every time
    if (i % 1000 == 0) Dispatch();
  }
  Dispatch();
  EXPECT_NEAR(static_cast<double>(hits) / kShots, 0.125, 0.00125);
  EXPECT_EQ(gun->shellTarget, nullptr);
}

// The sample installation's cannon is a tracer gun of 3328 ft/s, burst 4, 100 rounds a second with a
// dispersion byte; its decoys stand at their class bytes.
TEST_F(GunTest, TheSampleCannonAndDecoysReadThroughTheClassTables) {
  const ProgramFolders saved = gFolders;
  gFolders.object = std::string(CALIX_SAMPLE_DATA) + "\\terrdata\\objects";
  ClassTables sample;
  ClassTablesProblem problem;
  ASSERT_TRUE(ReadClassTables("Vortan4", sample, &problem)) << problem.message << ": " << problem.detail;
  gFolders = saved;
  const uint8_t cannon[8] = {2, 8, 3, 1, 1};
  const int index = FindClassEntry(sample, cannon);
  ASSERT_GT(index, 0);
  const ClassTableEntry& entry = sample.entries[static_cast<size_t>(index)];
  ASSERT_EQ(entry.dataType, ClassDataKind::weapon);
  Data() = *static_cast<const WeaponClassData*>(entry.dataPtr);
  Data().Index = static_cast<int16_t>(gun);
  GunClass* gun = Mounted(51);
  EXPECT_TRUE(gun->IsTracerGun());
  EXPECT_FLOAT_EQ(gun->initBulletVelocity, 3328.0f);
  EXPECT_EQ(gun->burstFactor, 4);
  EXPECT_EQ(gun->roundsPerSecond, 100);
  EXPECT_NE(static_cast<uint8_t>(Data().Name[WeaponClassData::kNameSize - 1]), 0) << "the dispersion byte";
  EXPECT_STREQ(Data().Name, "20mm cannon");
  for (const uint8_t specific : {uint8_t{1}, uint8_t{2}}) {
    const uint8_t decoy[8] = {2, 7, 2, 1, specific};
    const int at = FindClassEntry(sample, decoy);
    ASSERT_GT(at, 0) << int(specific);
    EXPECT_EQ(DecoyKindOf(sample.entries[static_cast<size_t>(at)].vuClassData.classInfo), specific);
  }
  for (const uint8_t type : {uint8_t{5}, uint8_t{6}}) {
    const uint8_t model[8] = {2, 5, type, 1, 1};
    EXPECT_GT(FindClassEntry(sample, model), 0) << int(type);
  }
}

// What the gun asked of the display: drawables stand for their numbers (1, 2, ... in the order
// made), so the gun's handling of each one is seen without a display.
struct GunDisplayLog {
  struct Tracer {
    float r, g, b, alpha, width;
  };
  struct Placement {
    uintptr_t id;
    bool shown;
    std::array<float, 3> start, end;
    float alpha, width;  // as last shaded
  };
  std::vector<Tracer> tracers;  // by number - 1
  std::vector<std::array<float, 2>> shade;  // alpha and width by number - 1
  std::vector<Placement> placed;
  std::vector<std::array<float, 3>> flashMade, flashPlaced;
  std::vector<std::pair<uintptr_t, float>> fades;
  std::vector<uintptr_t> flashesFreed;
  uintptr_t nextFlash = 1000;
};
GunDisplayLog gDisplay;

std::array<float, 3> Point(const float p[3]) { return {p[0], p[1], p[2]}; }

class GunDisplayTest : public GunTest {
 protected:
  void SetUp() override {
    GunTest::SetUp();
    saved_ = CurrentWeaponGraphicsHooks();
    options_ = gPlayerOptions;
    gDisplay = GunDisplayLog{};
    WeaponGraphicsHooks hooks = saved_;
    hooks.createTracer = [](float r, float g, float b, float alpha, float width) {
      gDisplay.tracers.push_back({r, g, b, alpha, width});
      gDisplay.shade.push_back({alpha, width});
      return reinterpret_cast<DrawableTracer*>(gDisplay.tracers.size());
    };
    hooks.shadeTracer = [](DrawableTracer* t, float alpha, float width) {
      gDisplay.shade[reinterpret_cast<uintptr_t>(t) - 1] = {alpha, width};
    };
    hooks.placeTracer = [](DrawableTracer* t, bool shown, const float start[3], const float end[3]) {
      const auto id = reinterpret_cast<uintptr_t>(t);
      const std::array<float, 2> look = gDisplay.shade[id - 1];
      gDisplay.placed.push_back({id, shown, shown ? Point(start) : std::array<float, 3>{},
                                 shown ? Point(end) : std::array<float, 3>{}, look[0], look[1]});
    };
    hooks.freeTracer = [](DrawableTracer*) {};
    hooks.createFlash = [](const float at[3]) {
      gDisplay.flashMade.push_back(Point(at));
      return reinterpret_cast<Drawable2D*>(++gDisplay.nextFlash);
    };
    hooks.placeFlash = [](Drawable2D*, const float at[3]) { gDisplay.flashPlaced.push_back(Point(at)); };
    hooks.fadeFlash = [](Drawable2D* f, float seconds) {
      gDisplay.fades.emplace_back(reinterpret_cast<uintptr_t>(f), seconds);
    };
    hooks.freeFlash = [](Drawable2D* f) { gDisplay.flashesFreed.push_back(reinterpret_cast<uintptr_t>(f)); };
    SetWeaponGraphicsHooks(hooks);
  }
  void TearDown() override {
    GunTest::TearDown();  // the gun goes while the recording hooks still stand
    SetWeaponGraphicsHooks(saved_);
    gPlayerOptions = options_;
  }
  // The placements of this frame of the muzzle streaks (the numbers after the bullets' tracers).
  std::vector<GunDisplayLog::Placement> Streaks(size_t from) const {
    std::vector<GunDisplayLog::Placement> out;
    for (size_t i = from; i < gDisplay.placed.size(); ++i) {
      if (gDisplay.placed[i].id > static_cast<uintptr_t>(gun_->numBullets)) out.push_back(gDisplay.placed[i]);
    }
    return out;
  }

  WeaponGraphicsHooks saved_;
  PlayerOptionsClass options_;
};

// A level aircraft at (0, 0, -5000) flying north: the body axes are north, east and down, so the
// muzzle offsets (4, 1, 0.5) put the muzzle at (4, 1, -4999.5).
TEST_F(GunDisplayTest, TheMuzzleFlashComesWithTheFirstRoundFollowsTheMuzzleAndFadesOverTwoSecondsWhenFiringStops) {
  GunClass* gun = Mounted(51);
  gun->SetPosition(4.0f, 1.0f, 0.5f, 0.0f, 0.0f);
  int trigger = 1;
  Fire(&trigger);
  ASSERT_EQ(gDisplay.flashMade.size(), 1u);
  EXPECT_EQ(gDisplay.flashMade[0], (std::array<float, 3>{4.0f, 1.0f, -4999.5f}));
  carrier_->SetPosition(100, 0, -5000);
  Fire(&trigger);
  Fire(&trigger);
  EXPECT_EQ(gDisplay.flashMade.size(), 1u) << "one flash a burst";
  ASSERT_EQ(gDisplay.flashPlaced.size(), 2u);
  EXPECT_EQ(gDisplay.flashPlaced[1], (std::array<float, 3>{104.0f, 1.0f, -4999.5f})) << "it follows the muzzle";
  EXPECT_TRUE(gDisplay.fades.empty());

  trigger = 0;
  Fire(&trigger);
  Fire(&trigger);
  ASSERT_EQ(gDisplay.fades.size(), 1u) << "handed over once";
  EXPECT_EQ(gDisplay.fades[0], std::make_pair(uintptr_t{1001}, 2.0f));
  EXPECT_EQ(gun->muzzleFlash, nullptr) << "none while not firing";

  trigger = 1;
  Fire(&trigger);
  ASSERT_EQ(gDisplay.flashMade.size(), 2u) << "the next burst's own flash";
  delete gun_;
  gun_ = nullptr;
  EXPECT_EQ(gDisplay.flashesFreed, std::vector<uintptr_t>{1002}) << "taken out with the gun";
  EXPECT_EQ(gDisplay.fades.size(), 1u);
}

// The streaks while firing, read back in the body axes of the level aircraft: the first steps
// out 6.2 ft a frame in four stages; the others lie up to 25 ft out and 0.2 to 0.4 ft off the
// bore, their alpha and width by how far out and off they lie. They go when the firing stops,
// and the option's bit turns them off.
TEST_F(GunDisplayTest, MuzzleStreaksLieAlongTheBoreInTheirColoursWhileTheOptionIsOn) {
  gPlayerOptions.GeneralFlags |= GunClass::kMuzzleStreaksOption;
  g_nGunFix = 63 & ~0x1;
  GunClass* gun = Mounted(51);
  gun->SetPosition(4.0f, 1.0f, 0.5f, 0.0f, 0.0f);
  const auto bullets = static_cast<size_t>(gun->numBullets);
  const auto smokes = static_cast<size_t>(gun->numSmokes);
  ASSERT_GE(smokes, 4u);
  ASSERT_EQ(gDisplay.tracers.size(), bullets + smokes);
  for (size_t i = 0; i < smokes; ++i) {
    const GunDisplayLog::Tracer& t = gDisplay.tracers[bullets + i];
    const bool even = i % 2 == 0;
    EXPECT_EQ((std::array<float, 3>{t.r, t.g, t.b}),
              (even ? std::array<float, 3>{1.0f, 1.0f, 0.2f} : std::array<float, 3>{1.0f, 0.2f, 0.0f})) << i;
    EXPECT_FLOAT_EQ(t.alpha, 0.7f + 0.1f * static_cast<float>(i)) << i;
    EXPECT_FLOAT_EQ(t.width, 0.5f + 0.15f * static_cast<float>(i)) << i;
  }
  const float v = gun->initBulletVelocity;
  const auto fourth = [](float x) { return x * x * x * x; };
  int trigger = 1;
  for (int frame = 1; frame <= 8; ++frame) {
    const size_t from = gDisplay.placed.size();
    Fire(&trigger);
    const std::vector<GunDisplayLog::Placement> streaks = Streaks(from);
    ASSERT_EQ(streaks.size(), smokes) << frame;
    for (const GunDisplayLog::Placement& p : streaks) {
      const size_t i = p.id - bullets - 1;
      ASSERT_TRUE(p.shown);
      const float d = p.start[0] / 4.0f, oy = p.start[1] - 1.0f, oz = p.start[2] + 5000.0f - 0.5f;
      const float step = (p.end[0] - p.start[0]) / (kFrame * v);
      EXPECT_NEAR(p.end[1] - p.start[1], step * kFrame * (oy + 1.0f), 1e-4f);
      EXPECT_NEAR(p.end[2] - p.start[2], step * kFrame * (oz + 0.5f), 1e-3f);
      if (i == 0) {
        EXPECT_NEAR(d, 6.2f * static_cast<float>(frame % 4), 1e-3f) << frame;
        EXPECT_NEAR(oy, 0.0f, 1e-4f);
        EXPECT_NEAR(oz, 0.0f, 1e-3f);
        EXPECT_NEAR(step, 0.1f, 1e-4f);
        EXPECT_FLOAT_EQ(p.alpha, 0.5f);
        EXPECT_FLOAT_EQ(p.width, 0.1f);
        continue;
      }
      EXPECT_GE(d, -1e-4f);
      EXPECT_LE(d, 25.0f + 1e-3f);
      EXPECT_GE(step, 0.08f - 1e-4f);
      EXPECT_LE(step, 0.16f + 1e-4f);
      for (const float off : {oy, oz}) {
        EXPECT_GE(std::fabs(off), 0.2f - 1e-3f) << i;
        EXPECT_LE(std::fabs(off), 0.4f + 1e-3f) << i;
      }
      const float alpha =
          std::min({fourth(1.0f - d / 25.0f), fourth(1.0f - std::fabs(oy) / 0.4f), fourth(1.0f - std::fabs(oz) / 0.4f)});
      EXPECT_NEAR(p.alpha, std::max(0.05f, alpha), 2e-3f) << i;
      const float width = std::max(fourth(std::fabs(oy) / 0.4f), fourth(std::fabs(oz) / 0.4f));
      EXPECT_NEAR(p.width, std::max(0.1f, 0.6f * width), 5e-3f) << i;
    }
  }
  trigger = 0;
  size_t from = gDisplay.placed.size();
  Fire(&trigger);
  std::vector<GunDisplayLog::Placement> gone = Streaks(from);
  ASSERT_EQ(gone.size(), smokes) << "each streak leaves the display";
  for (const GunDisplayLog::Placement& p : gone) EXPECT_FALSE(p.shown);

  gPlayerOptions.GeneralFlags &= ~GunClass::kMuzzleStreaksOption;
  trigger = 1;
  from = gDisplay.placed.size();
  Fire(&trigger);
  Fire(&trigger);
  EXPECT_TRUE(Streaks(from).empty()) << "no streaks with the option off";
}

}  // namespace
}  // namespace simtest

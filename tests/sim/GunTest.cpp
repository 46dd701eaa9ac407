// The gun: what its class bytes give, the cadence of its bullet pool, the tracer's flight against
// numpy's closed form, the dispersion against scipy's chi-square test, bullets that hit a target
// or the ground, the trigger at 0 rounds, and the flak shell's chances.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "SimVehicleTestSupport.h"
#include "app/ConfigVars.h"
#include "platform/Rand.h"
#include "sim/core/base/SimTarget.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/objects/SimGeometry.h"
#include "sim/weapons/Gun.h"
#include "sim/weapons/SMSBase.h"
#include "app/GlobalSettings.h"
#include "sim/weapons/Decoys.h"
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

}  // namespace
}  // namespace simtest

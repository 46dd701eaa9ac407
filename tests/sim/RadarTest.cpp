// The radar base: return strengths by the detection model's cases, the clutter model against a
// numpy re-computation over random geometries and terrain, and the track messages' dedupe.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>

#include "RadarTestSupport.h"
#include "TempFolder.h"
#include "app/ConfigVars.h"
#include "platform/Rand.h"
#include "vortlib/messages/base/VortanSendMessage.h"

namespace simtest {
namespace {

// The terrain of the clutter check: heights (positive up) in feet; the ground level is its
// negative (z is negative up). The numpy reference uses the same formula.
float TerrainHeight(float x, float y) { return 100.0f + 50.0f * std::sin(x / 3000.0f) * std::cos(y / 4000.0f); }

// One row of the return strength table. The angles are in radians and go into the entry's local
// data as they stand, zero azFrom and elFrom being the nose-on case.
struct StrengthCase {
  const char* what;
  bool jamming;
  float azFrom, elFrom;
  bool onGround, mover;
  float horizontalSpeed;
  // Goes into the radar class record's Flag. The rows use 0x40 for notch processing and 0x60 to
  // limit it to targets seen against clutter.
  uint16_t flags;
  bool terrainClear;
  // A target hidden by terrain gives -1, which is distinct from the 0 of a parked aircraft.
  float expected;
};

TEST_F(RadarTest, ReturnStrengthFollowsTheDetectionModel) {
  const float full = 2.0f;  // signature 1 x 100000 ft / 50000 ft
  // Jamming cuts the return to a quarter nose-on, 2.0 to 0.5, and the cut fades with the angle. At
  // 45 degrees azimuth the root is sqrt(15 / 30) = 0.707, so 2 - 1.5 * 0.707 = 0.94. At 25 degrees
  // below it is sqrt(5 / 10), which gives the same value. From 60 degrees abeam or 30 below,
  // nothing is cut. The slow rows fly at 50, under the record's notch speed of 90, so the 0.1
  // penalty turns 2.0 into 0.2.
  const StrengthCase cases[] = {
      {"plain return", false, 0.0f, 0.0f, false, true, 500.0f, 0x40, true, full},
      {"jammer nose-on", true, 0.0f, 0.0f, false, true, 500.0f, 0x40, true, full * 0.25f},
      {"jammer abeam", true, 90.0f * kDeg, 0.0f, false, true, 500.0f, 0x40, true, full},
      {"jammer at 45 degrees", true, 45.0f * kDeg, 0.0f, false, true, 500.0f, 0x40, true,
       full - (full - full * 0.25f) * std::sqrt((1.0471975f - 45.0f * kDeg) / 0.5235987f)},
      {"jammer 25 degrees below", true, 0.0f, -25.0f * kDeg, false, true, 500.0f, 0x40, true,
       full - (full - full * 0.25f) * std::sqrt((0.5235987f - 25.0f * kDeg) / 0.1745329f)},
      {"jammer 30 degrees below", true, 0.0f, -30.5f * kDeg, false, true, 500.0f, 0x40, true, full},
      {"parked aircraft", false, 0.0f, 0.0f, true, false, 500.0f, 0x40, true, 0.0f},
      {"slow target looking up, notch processing", false, 0.0f, 0.0f, false, true, 50.0f, 0x40, true, full * 0.1f},
      {"slow target looking up, notch only against clutter", false, 0.0f, 0.0f, false, true, 50.0f, 0x60, true, full},
      {"hidden by terrain", false, 0.0f, 0.0f, false, true, 500.0f, 0x40, false, -1.0f},
  };
  for (const StrengthCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Set before the radar is built, so that its constructor already finds this case's flags in
    // the class table.
    gClassTables.radars[1].Flag = c.flags;
    TestRadar radar(1, platform_);
    // The target above the platform: the beam's lower edge looks up, away from the ground.
    RadarTarget* target = NewTarget(40000.0, 30000.0, -20000.0);
    target->speed = c.horizontalSpeed;
    target->SetDelta(c.horizontalSpeed, 0.0f, 0.0f);
    target->mover = c.mover;
    if (c.jamming) target->SetFlag(SimFlag::ecmOn);
    if (c.onGround) target->SetFlag(SimFlag::onGround);
    // Set in each pass, because the value stays in force until it is changed.
    SetTerrainLOS(c.terrainClear);
    SimTargetEntry* entry = EntryOn(target);
    SimTargetLocalData& ld = *entry->LocalData();
    // Written by hand instead of taken from the positions, which are about 50990 ft apart. The
    // round 50000 makes the unreduced strength exactly 2.
    ld.range = 50000.0f;
    ld.azFrom = c.azFrom;
    ld.elFrom = c.elFrom;
    ld.ataFrom = 0.0f;
    EXPECT_NEAR(radar.ReturnStrength(entry), c.expected, 1e-4f);
  }
}

// Writes random geometries and the strengths computed for them to a CSV file, which a Python
// script recomputes and judges. Each flag set has its own file and its own run of the script.
TEST_F(RadarTest, TheClutterModelMatchesANumpyRecomputation) {
  SimHooks hooks = CurrentSimHooks();
  // The sign turns the height into a z coordinate: terrain 120 ft high is a ground level of -120.
  hooks.groundLevel = [](float x, float y) { return -TerrainHeight(x, y); };
  SetSimHooks(hooks);
  const TempFolder folder;
  // Without notch processing, with it everywhere, and with it against the clutter only.
  for (const uint16_t flags : {uint16_t{0}, uint16_t{0x40}, uint16_t{0x60}}) {
    SCOPED_TRACE(flags);
    const std::string rows = folder / ("clutter" + std::to_string(flags) + ".csv");
    // Seeding again for each flag set repeats the same 400 geometries, so the runs differ in the
    // notch handling alone.
    platform::Srand(7);
    gClassTables.radars[1].Flag = flags;
    std::ofstream out(rows);
    // Nine significant digits are enough to bring a float back unchanged, so rounding in the file
    // adds no difference.
    out.precision(9);
    TestRadar radar(1, platform_);
    // Scales a draw linearly, 0 to low and 32767 to high.
    auto random = [](float low, float high) { return low + (high - low) * static_cast<float>(platform::Rand()) / 32767.0f; };
    for (int i = 0; i < 400; ++i) {
      // Each value is drawn in a declaration of its own, which fixes the order of the draws. As
      // arguments of one call they could be evaluated in any order and the rows would vary between
      // compilers.
      const float px = random(-20000.0f, 20000.0f), py = random(-20000.0f, 20000.0f), pz = -random(500.0f, 30000.0f);
      const float tx = px + random(-60000.0f, 60000.0f), ty = py + random(-60000.0f, 60000.0f);
      const float tz = -random(50.0f, 25000.0f);
      platform_->SetPosition(px, py, pz);
      RadarTarget* target = NewTarget(tx, ty, tz);
      const float vx = random(-400.0f, 400.0f), vy = random(-400.0f, 400.0f);
      target->SetDelta(vx, vy, 0.0f);
      target->speed = std::hypot(vx, vy);
      SimTargetEntry* entry = EntryOn(target);
      SimTargetLocalData& ld = *entry->LocalData();
      const float trueRange = std::sqrt((tx - px) * (tx - px) + (ty - py) * (ty - py) + (tz - pz) * (tz - pz));
      // One row in eight has a stale range below the height difference.
      ld.range = i % 8 == 0 ? std::fabs(tz - pz) * random(0.2f, 0.9f) : trueRange;
      ld.ataFrom = random(-3.14f, 3.14f);
      const float s = radar.ReturnStrength(entry);
      // A range shorter than the height difference fits no real triangle, and a square root of
      // range squared minus height squared would be NaN. The strength must stay finite in those
      // rows too.
      ASSERT_TRUE(std::isfinite(s)) << "row " << i;
      out << px << ',' << py << ',' << pz << ',' << tx << ',' << ty << ',' << tz << ',' << vx << ',' << vy << ','
          << ld.range << ',' << ld.ataFrom << ',' << s << '\n';
    }
    // Closing flushes the rows to disk before the script opens the file.
    out.close();
    const std::string command =
        std::string(SYSTEM_PYTHON) + " " + RADAR_REFERENCE + " clutter " + rows + " " + std::to_string(flags);
    // The script reports its verdict through the exit status, and zero is a match.
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
  }
}

TEST_F(RadarTest, TrackMessagesGoOutOncePerNewEventOrValue) {
  TestRadar radar(1, platform_);
  RadarTarget* target = NewTarget(30000.0, 0.0, -10000.0);
  SimTargetEntry* entry = EntryOn(target);
  // The steps share one entry and build on each other, so their order matters. A drop with nothing
  // to drop is silent, a repeat is silent, and a lock with another value is sent. The launch
  // between two locks of value 1 does not make the second one new.
  const struct {
    const char* what;
    int event, value;
    uint32_t sent;
  } steps[] = {
      {"dropped before any event", RadarClass::kDropped, 0, 0},
      {"lock", RadarClass::kLock, 3, 1},
      {"same lock again", RadarClass::kLock, 3, 0},
      {"lock with a new value", RadarClass::kLock, 1, 1},
      {"launch", RadarClass::kLaunch, 0, 1},
      {"lock after the launch, same value", RadarClass::kLock, 1, 0},
      {"dropped", RadarClass::kDropped, 0, 1},
      {"dropped again", RadarClass::kDropped, 0, 0},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.what);
    // The statistics are a running total, so each step is measured as a difference.
    const uint32_t before = GameSendStatisticsNow().messages;
    radar.SendTrackMsg(entry, step.event, step.value);
    EXPECT_EQ(GameSendStatisticsNow().messages - before, step.sent);
  }
  // Only aircraft and flights are told.
  target->airplane = false;
  SimTargetEntry* ground = EntryOn(NewTarget(1000.0, 0.0, 0.0));
  static_cast<RadarTarget*>(ground->BaseData())->airplane = false;
  const uint32_t before = GameSendStatisticsNow().messages;
  // The same event and value did send a message for the aircraft above, so the kind of target is
  // what stops it here.
  radar.SendTrackMsg(ground, RadarClass::kLock, 3);
  EXPECT_EQ(GameSendStatisticsNow().messages - before, 0u);
}

TEST_F(RadarTest, ConstructionWritesTheDataSetIndexAndPublishesTheEmission) {
  // Cleared first, so that the 1 checked below must have been written by the constructor.
  gClassTables.radars[1].RDRDataInd = 0;
  TestRadar radar(1, platform_);
  EXPECT_EQ(gClassTables.radars[1].RDRDataInd, 1);
  EXPECT_EQ(radar.DataSet(), RadarDataSet(1));
  EXPECT_FLOAT_EQ(platform_->GetRdrRange(), 100000.0f);
  EXPECT_FLOAT_EQ(platform_->GetRdrAzHalf(), 1.0471975f);
  EXPECT_FLOAT_EQ(platform_->GetRadarCycleTime(), 6.0f);
  EXPECT_EQ(radar.EmissionState(), RadarClass::kEmitting);
  // Silence publishes a range of zero. Emitting again has to bring the class record's full range
  // back.
  radar.SetEmitting(0);
  EXPECT_FLOAT_EQ(platform_->GetRdrRange(), 0.0f);
  EXPECT_EQ(radar.EmissionState(), RadarClass::kSilent);
  radar.SetEmitting(1);
  EXPECT_FLOAT_EQ(platform_->GetRdrRange(), 100000.0f);
  // A class-data index outside the table gives no data set.
  gClassTables.radars[1].RDRDataInd = -2;
  // The 0 above led to data set 1, whereas a negative index must end in a null data set and not in
  // a read before the table.
  const TestRadar negative(1, platform_);
  EXPECT_EQ(negative.DataSet(), nullptr);
}

}  // namespace
}  // namespace simtest

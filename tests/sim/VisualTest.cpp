// The eye: its field of regard (strict limits), the range test against conspicuity, hidden
// helicopters and terrain, retention by skill and platform, and the visibility factor's terms
// against a numpy computation.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>

#include "EoSensorTestSupport.h"
#include "app/ConfigVars.h"
#include "platform/Rand.h"
#include "sim/core/base/SimBrain.h"
#include "sim/core/environment/Tod.h"
#include "sim/core/environment/Weather.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/sensors/Visual.h"
#include "vortlib/classtable/ClassTable.h"

namespace simtest {
namespace {

// Ambient and diffuse light of both table entries (their sum is the scene brightness).
TODEntry Light(uint32_t hours, float ambient, float diffuse) {
  TODEntry entry;
  // The entry's time is in milliseconds, 3600000 to the hour: 6 becomes 21600000 and 18 becomes
  // 64800000.
  entry.time = hours * 3600000;
  entry.ambient = ambient;
  entry.diffuse = diffuse;
  return entry;
}

// Fixture for the eye: it adds a light setting, an observer at full strength and a brain of a
// chosen skill to the electro-optical sensor fixture. The size flag is off while a test starts, so
// the expected factors can be written without a term for the drawn size; the random-scene test
// turns it on again for itself.
class VisualTest : public EoSensorTest {
 protected:
  void SetUp() override {
    EoSensorTest::SetUp();
    g_bAddACSizeVisual = false;
  }
  void TearDown() override {
    // The flag gets a fixed true, not a saved value, so a test may leave it in either state.
    g_bAddACSizeVisual = true;
    EoSensorTest::TearDown();
  }
  void Brightness(float ambient, float diffuse) {
    // Both entries carry the same light and noon lies between them, so the brightness does not
    // depend on how the clock blends one entry into the next.
    TheTimeOfDay.SetupFromEntries({Light(6, ambient, diffuse), Light(18, ambient, diffuse)}, "");
    TheTimeOfDay.UpdateState(12 * 3600000u, 12 * 3600000u);
  }
  KindVehicle* Observer(Kind kind = Kind::aircraft) {
    KindVehicle* observer = Platform(0, 0, -10000, kind);
    // Full strength, 1000 of 1000. The random-scene test lowers the first number to 300 to get a
    // hurt observer, which counts in the factor.
    observer->SetStrength(1000.0f, 1000.0f);
    return observer;
  }
  void GiveBrain(KindVehicle* vehicle, int skill) {
    // The vehicle owns its brain, and the brain is built with a pointer back to that vehicle. The
    // skill can only be set once the brain exists; the tests use 0 for the lowest and 4 for the
    // ace.
    vehicle->theBrain = std::make_unique<SimBrain>(vehicle, SimBrain::kDigital);
    vehicle->theBrain->skillLevel = skill;
  }
};

// The limits are pi/2 to either side of the seeker and pi/3 up and down, and a target on the limit
// counts as outside.
TEST_F(VisualTest, ATargetExactlyOnALimitIsNotSeen) {
  VisualClass eye(1, Observer());
  // The seeker is turned off zero to show that the azimuth limits go with it: 0.1 + 1.5 = 1.6 is
  // more than pi/2 from zero, yet it is seen because it is only 1.5 from the seeker.
  eye.SetSeekerPos(0.1f, 0.0f);
  HotTarget* target = Target(5000, 0, -10000);
  const struct {
    float az, el;
    bool seen;
  } cases[] = {
      {0.1f, 0.0f, true},
      {0.1f + 1.5707964f, 0.0f, false},   // the right limit around the seeker
      {0.1f - 1.5707964f, 0.0f, false},   // the left limit
      {0.1f + 1.5f, 0.0f, true},
      {0.0f, 1.0471976f, false},          // the upper limit
      {0.0f, -1.0471976f, false},         // the lower limit
      {0.0f, -1.0f, true},
  };
  for (const auto& c : cases) {
    // The range stays at 5000 ft and only the angles change, so a row can fail only by its angles.
    // The entry and the bare angles must give the same answer.
    SimTargetEntry* entry = EntryOn(target, 5000.0f, 0.0f, 0.0f, c.az, c.el);
    EXPECT_EQ(eye.CanSeeObject(entry), c.seen) << c.az << ", " << c.el;
    EXPECT_EQ(eye.CanPoint(c.az, c.el), c.seen) << c.az << ", " << c.el;
  }
}

TEST_F(VisualTest, TheRangeTestNeedsConspicuityLineOfSightAndAnUnhiddenTarget) {
  VisualSensorClass plain(1, Observer());
  HotTarget* target = Target(5000, 0, -10000);
  // The base's factor is 1: detected out to the nominal range of 20000 ft.
  EXPECT_TRUE(plain.CanDetectObject(EntryOn(target, 19999.0f)));
  EXPECT_FALSE(plain.CanDetectObject(EntryOn(target, 20001.0f)));
  SetTerrainClear(false);
  // 1000 ft is far inside the nominal range, so only the blocked line of sight can explain the
  // refusal.
  EXPECT_FALSE(plain.CanDetectObject(EntryOn(target, 1000.0f)));
  SetTerrainClear(true);
  // The terrain is clear again by now, which leaves the withheld target as the one reason for
  // failing at 10 ft.
  target->SetWithheld(true);
  EXPECT_FALSE(plain.CanDetectObject(EntryOn(target, 10.0f)));
  // Without records the sensor is blind.
  gClassTables.visuals.clear();
  // This eye is built after the records are cleared, because the expectation is that its own
  // record pointer is null.
  VisualClass blind(1, Observer());
  EXPECT_EQ(blind.Data(), nullptr);
  // The target is shown again first; otherwise the two refusals below could come from the withheld
  // state and not from the lack of a record.
  target->SetWithheld(false);
  EXPECT_FALSE(blind.CanSeeObject(EntryOn(target, 10.0f)));
  EXPECT_FALSE(blind.CanDetectObject(EntryOn(target, 10.0f)));
}

// Retention grows by the skill step: 24000 + 0 x 2000 = 24000 ms for the lowest skill and 24000 +
// 4 x 2000 = 32000 ms for the ace. A vehicle without a brain keeps a target as long as an ace
// does, and a weapon does not keep it at all.
TEST_F(VisualTest, RetentionIsZeroOnAWeaponAndFollowsTheSkillOfABrain) {
  g_nAIVisualRetentionSkill = 2000;
  g_nAIVisualRetentionTime = 24000;
  KindVehicle* lowest = Observer();
  GiveBrain(lowest, 0);
  KindVehicle* ace = Observer();
  GiveBrain(ace, 4);
  const struct {
    const char* what;
    SimMoverClass* platform;
    uint32_t retention;
  } cases[] = {
      {"lowest skill", lowest, 24000},
      {"ace", ace, 32000},
      {"no brain", Observer(), 32000},
      {"weapon", NewMissile(Observer()), 0},
  };
  for (const auto& c : cases) {
    VisualClass eye(1, c.platform);
    EXPECT_EQ(eye.RetentionTime(), c.retention) << c.what;
  }
}

TEST_F(VisualTest, AnUnseenLockStaysForTheRetentionTimeAndTheListIsMarkedByTheSameRule) {
  // The same story is told twice: an aircraft without a brain retains the lock for 32000 ms, a
  // weapon for none.
  for (const bool weapon : {false, true}) {
    SCOPED_TRACE(weapon ? "weapon" : "aircraft without a brain");
    SimMoverClass* platform = Observer();
    if (weapon) {
      platform = NewMissile(static_cast<KindVehicle*>(platform));
      // The missile is put where the observer stands, so that both passes have the same geometry.
      platform->SetPosition(0.0, 0.0, -10000.0);
    }
    VisualClass eye(1, platform);
    HotTarget* target = Target(5000, 0, -10000);
    SimTargetEntry* entry = EntryOn(target, 5000.0f, 0.0f, 0.0f, 0.3f, 0.1f);
    SimTargetEntry* list = List({entry});
    // This is the time at which the target is last seen; the later clock values are counted from
    // it.
    gSimElapsedMs = 100000;
    eye.SetSensorTarget(entry);
    ASSERT_EQ(eye.Exec(list), entry);
    // State 3 marks the entry as seen and locked; it goes to 0 once the lock is dropped.
    EXPECT_EQ(entry->LocalData()->sensorState[SimSensor::kVisual], 3);
    EXPECT_EQ(entry->LocalData()->sensorTime[SimSensor::kVisual], 100000u);
    // The eye turned to the target.
    EXPECT_EQ(eye.SeekerAz(), 0.3f);
    EXPECT_EQ(eye.SeekerEl(), 0.1f);
    // Behind terrain from now on.
    SetTerrainClear(false);
    // Makes the next line of sight check due at once, so that the answer found while the terrain
    // was clear does not stand in for the blocked one.
    entry->LocalData()->nextLOSCheck = 0;
    // 132000 - 100000 is exactly the aircraft's 32000 ms, and the lock still holds there; one
    // millisecond more ends it. For the weapon 50 ms are already too many.
    gSimElapsedMs = weapon ? 100050 : 132000;
    EXPECT_EQ(eye.Exec(list), weapon ? nullptr : entry);
    if (!weapon) {
      // The stamp must stay at the last real sighting. If a retained but unseen target refreshed
      // it, the lock would never run out.
      EXPECT_EQ(entry->LocalData()->sensorTime[SimSensor::kVisual], 100000u);
      gSimElapsedMs = 132001;
      EXPECT_EQ(eye.Exec(list), nullptr);
      EXPECT_EQ(entry->LocalData()->sensorState[SimSensor::kVisual], 0);
    }
    SetTerrainClear(true);
    // The links made for this pass's list are cut before the next pass builds its own.
    entry->next = entry->prev = nullptr;
  }
}

TEST_F(VisualTest, InTheDarkOnlyExteriorLightsShow) {
  Brightness(0.0f, 0.0f);
  ASSERT_EQ(TheTimeOfDay.GetLightLevel(), 0.0f);
  VisualClass eye(1, Observer());
  HotTarget* target = Target(1000, 0, -10000);
  SimTargetEntry* entry = EntryOn(target, 1000.0f);
  // With no scene brightness and no lights the factor is 0, so the eye detects nothing even at
  // 1000 ft.
  EXPECT_EQ(eye.GetVisibilityFactor(entry), 0.0f);
  EXPECT_FALSE(eye.CanDetectObject(entry));
  // Bit 0x2000 is the exterior lights. They show without any daylight: 2 x 2.23607 / 1.2 = 3.727.
  target->SetStatusBit(0x2000);
  // f = sqrt(5) / 1.2 without a brain.
  EXPECT_NEAR(eye.GetVisibilityFactor(entry), 2.0f * std::sqrt(5.0f) / 1.2f, 1e-5f);
  EXPECT_TRUE(eye.CanDetectObject(entry));
}

TEST_F(VisualTest, TheVisibilityFactorAgreesWithNumpyOverRandomScenes) {
  // The fixture turned this off; here the drawn radius is one of the terms under comparison.
  g_bAddACSizeVisual = true;
  const std::string rows = testing::TempDir() + "visibility.csv";
  std::ofstream out(rows);
  // Nine significant digits are enough to write a float and read back the same value, so the
  // comparison does not suffer from the text format.
  out.precision(9);
  // The fixed seed gives the same 120 scenes on each run, so a failing row can be found again.
  // Adding or moving a draw changes the scenes after it.
  platform::RandSequence random(11);
  auto unit = [&] { return static_cast<float>(random.Next()) / 32767.0f; };
  // The targets hold plain pointers to their drawables, so the vector owns these until the test
  // ends.
  std::vector<std::unique_ptr<RecordingDrawable>> drawables;
  for (int i = 0; i < 120; ++i) {
    // Each part is at most 0.5, which keeps the sum, the scene brightness, within 0 to 1.
    const float ambient = 0.5f * unit(), diffuse = 0.5f * unit();
    Brightness(ambient, diffuse);
    KindVehicle* observer = Observer();
    const int skill = random.Next() % 5;
    GiveBrain(observer, skill);
    const int kind = random.Next() % 3;  // 0 plain, 1 smoke, 2 the observer hurt
    if (kind == 2) observer->SetStrength(300.0f, 1000.0f);
    HotTarget* target = Target(3000, 0, -10000);
    target->SetSmokeOn(kind == 1);
    const bool lights = random.Next() % 2 == 0;
    if (lights) target->SetStatusBit(0x2000);
    drawables.push_back(std::make_unique<RecordingDrawable>());
    drawables.back()->radius = 20.0f + 40.0f * unit();
    target->SetDrawable(drawables.back().get());
    VisualClass eye(1, observer);
    const float factor = eye.GetVisibilityFactor(EntryOn(target, 3000.0f));
    // Smoke and a hurt observer lead to the same constant, 5; only the plain scene has 1.25. The
    // script gets this constant, not the kind.
    const float c = kind == 0 ? 1.25f : 5.0f;
    // The columns are light level, constant, lights, skill, two fixed values 0 and 1, the radius
    // and the factor from the eye. The reference script depends on this order.
    out << TheTimeOfDay.GetLightLevel() << ',' << c << ',' << (lights ? 1 : 0) << ',' << skill << ",0,1,"
        << drawables.back()->radius << ',' << factor << '\n';
    target->SetDrawable(nullptr);
  }
  // The stream must be closed before the script starts, or rows still in its buffer would be
  // absent from the file.
  out.close();
  const std::string command = std::string(SYSTEM_PYTHON) + " " + EO_SENSOR_REFERENCE + " visibility " + rows;
  // The script reports disagreement by its exit status; the command is printed so that it can be
  // run again by hand.
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
}

TEST_F(VisualTest, TheLockedVehiclesVisibilityByteScalesEveryFactor) {
  VisualClass eye(1, Observer());
  HotTarget* locked = Target(3000, 0, -10000);
  HotTarget* other = Target(3000, 100, -10000);
  // Taken before anything is locked, so it is the factor without the locked vehicle's scale.
  const float before = eye.GetVisibilityFactor(EntryOn(other, 3000.0f));
  const ClassTableEntry* entry = GetClassEntry(locked->Type());
  ASSERT_NE(entry, nullptr);
  // The class data belongs to the vehicle type and not to this one target, so the changed byte is
  // put back at the end for the tests that follow.
  auto* data = const_cast<VehicleClassData*>(locked->VehicleData());
  ASSERT_NE(data, nullptr);
  const uint8_t saved = data->Visibility;
  data->Visibility = 32;
  eye.SetSensorTarget(EntryOn(locked, 3000.0f));
  // A byte of 32 halves the factor of a different target, which fits a full scale of 64: 32 / 64 =
  // 0.5.
  EXPECT_NEAR(eye.GetVisibilityFactor(EntryOn(other, 3000.0f)), before * 0.5f, 1e-6f);
  data->Visibility = saved;
}

TEST_F(VisualTest, ACloudAboveTheTargetDimsItByTheCellsCoverFactor) {
  WeatherClass weather;
  SetTerrainExtentSource({[] { return 4 * WeatherMapClass::kCellSize; }, [] { return 4 * WeatherMapClass::kCellSize; }});
  // The map takes its size from the terrain extent, so the source has to be set before this call.
  weather.BuildMap();
  TheWeather = &weather;
  VisualClass eye(1, Observer());
  HotTarget* target = Target(30000, 5000, -1000);
  // Cells are looked up by position less the drift. With cells of 26239.84 ft, 30000 falls in cell
  // 1 and 5000 in cell 0.
  const int i = weather.GetCellIndex(30000.0f - weather.DriftX());
  const int j = weather.GetCellIndex(5000.0f - weather.DriftY());
  EXPECT_EQ(i, 1);
  EXPECT_EQ(j, 0);
  // 15000 ft is chosen to lie between the two outcomes: detected with the clear factor, and out of
  // reach once the cover takes more than half of it.
  SimTargetEntry* entry = EntryOn(target, 15000.0f);
  const float clear = eye.GetVisibilityFactor(entry);
  EXPECT_TRUE(eye.CanDetectObject(entry));
  // A thick cloud from 2000 ft up to 8500 ft over the target.
  weather.SetCell(i, j, WeatherMapClass::Cell{0, 30});
  // Heights are negative upward, so a top below -1000 in value is above the target.
  ASSERT_LT(weather.GetCloudTop(i, j), -1000.0f);
  const float cover = weather.GetCloudCoverFactor(i, j);
  ASSERT_LT(cover, 0.5f);
  EXPECT_NEAR(eye.GetVisibilityFactor(entry), clear * cover, 1e-6f);
  EXPECT_FALSE(eye.CanDetectObject(entry));
  // Without the weather extensions the cloud does not count.
  g_bEnableWeatherExtensions = false;
  EXPECT_NEAR(eye.GetVisibilityFactor(entry), clear, 1e-6f);
  g_bEnableWeatherExtensions = true;
  // The global points at a local object and must be cleared before that object goes out of scope.
  TheWeather = nullptr;
  SetTerrainExtentSource({});
}

// The index is a floor and not a truncation: -1 ft belongs to cell -1, where a plain cast to int
// would give 0 and merge it with the first cell. A coordinate exactly on a border belongs to the
// higher cell, so one cell size gives 1 and minus one cell size gives -1.
TEST(WeatherMapCellIndex, TheCellOfAReducedCoordinateIsItsFloorInCells) {
  WeatherClass weather;
  SetTerrainExtentSource({[] { return 4 * WeatherMapClass::kCellSize; }, [] { return 4 * WeatherMapClass::kCellSize; }});
  weather.BuildMap();
  const float size = weather.CellSize();
  const struct {
    float coordinate;
    int cell;
  } cases[] = {{0.0f, 0}, {size - 1.0f, 0}, {size, 1}, {2.5f * size, 2}, {-1.0f, -1}, {-size, -1}};
  for (const auto& c : cases) EXPECT_EQ(weather.GetCellIndex(c.coordinate), c.cell) << c.coordinate;
  SetTerrainExtentSource({});
}

}  // namespace
}  // namespace simtest

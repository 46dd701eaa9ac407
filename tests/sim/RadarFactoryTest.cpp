// The radars the vehicles get from the sensors' factory, and the jamming divisor of a vehicle
// target's class data.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "AircraftTestSupport.h"
#include "app/PlayerOptions.h"
#include "sim/core/base/SimTarget.h"
#include "sim/core/base/SimVehicleHooks.h"
#include "sim/sensors/FireControlRadar.h"
#include "sim/sensors/Radar360.h"
#include "sim/sensors/RadarSuper.h"
#include "sim/sensors/RadarData.h"
#include "sim/sensors/RadarGroundTrack.h"
#include "sim/sensors/SensorsRegistration.h"
#include "vortlib/classtable/ClassTable.h"

namespace simtest {
namespace {

// The tests call makeSensor through their own hooks_ and tell the radars apart by dynamic_cast.
// The avionics level and the class tables are global, so SetUp saves the level and TearDown puts
// it back and empties the radar table.
class RadarFactoryTest : public AircraftTest {
 protected:
  void SetUp() override {
    AircraftTest::SetUp();
    level_ = gPlayerOptions.AvionicsLevel;
    // Types 0 and 1 keep the record's default values and only type 2 is filled in. The tests
    // compare record addresses, not contents, to see which type a radar was given.
    gClassTables.radars.assign(3, RadarDataRecord{});
    RadarDataRecord& radar = gClassTables.radars[2];
    radar.NominalRange = 100000.0f;
    radar.BeamHalfAngle = 0.0261799f;
    radar.ScanHalfAngle = 1.0471975f;
    radar.JammingFactor = 0.25f;
    AddSensorsVehicleHooks(hooks_);
  }
  void TearDown() override {
    gPlayerOptions.AvionicsLevel = level_;
    gClassTables.radars.clear();
    AircraftTest::TearDown();
  }
  int level_ = 0;
  SimVehicleHooks hooks_;
};

TEST_F(RadarFactoryTest, ThePlayersAircraftGetsTheFireControlRadarAtAvionicsLevelsTwoAndThree) {
  AircraftClass* player = NewAircraft(0, nullptr);
  MakePlayer(player);
  AircraftClass* ai = NewAircraft(1, nullptr);
  const struct {
    AircraftClass* aircraft;
    int level;
    bool fireControlRadar;
  } cases[] = {{player, 2, true}, {player, 3, true}, {player, 1, false}, {player, 0, false}, {ai, 3, false}};
  // The level is set before each makeSensor call because the choice of radar depends on it. The AI
  // row at level 3 shows that the level alone is not enough: the aircraft must also be the
  // player's.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.level) + (c.aircraft == player ? " player" : " AI"));
    gPlayerOptions.AvionicsLevel = c.level;
    const std::unique_ptr<SimSensor> sensor = hooks_.makeSensor(c.aircraft, SensorKind::radar, 0);
    const auto* radar = dynamic_cast<const FireControlRadarClass*>(sensor.get());
    EXPECT_EQ(radar != nullptr, c.fireControlRadar);
    if (radar == nullptr) continue;
    // Its own radar type's class data, in RWS.
    EXPECT_EQ(radar->ClassData(), &gClassTables.radars[2]);
    EXPECT_EQ(radar->GetRadarMode(), FireControlRadarClass::RWS);
    EXPECT_EQ(radar->Type(), SimSensor::kRadar);
  }
}

// At the lower avionics levels the player's aircraft carries the 360-degree plan radar (level 0,
// radar type 3) or the B-scope radar (level 1, radar type 2), whatever radar its class lists.
TEST_F(RadarFactoryTest, ThePlayersAircraftGetsThePlanRadarAtLevelZeroAndTheBScopeAtLevelOne) {
  // Radar type 3 needs a fourth record. The table grows before any radar is made, because a resize
  // can move the records and leave a radar's class data pointer dangling.
  gClassTables.radars.resize(4);
  AircraftClass* player = NewAircraft(0, nullptr);
  MakePlayer(player);
  for (const SensorKind kind : {SensorKind::radar, SensorKind::radarAlternate}) {
    gPlayerOptions.AvionicsLevel = 0;
    const std::unique_ptr<SimSensor> plan = hooks_.makeSensor(player, kind, 0);
    const auto* radar360 = dynamic_cast<const Radar360Class*>(plan.get());
    ASSERT_NE(radar360, nullptr);
    EXPECT_EQ(radar360->ClassData(), &gClassTables.radars[3]);
    EXPECT_EQ(radar360->GetRadarMode(), Radar360Class::kAir);
    EXPECT_EQ(radar360->Type(), SimSensor::kRadar);
    gPlayerOptions.AvionicsLevel = 1;
    const std::unique_ptr<SimSensor> bscope = hooks_.makeSensor(player, kind, 0);
    const auto* super = dynamic_cast<const RadarSuperClass*>(bscope.get());
    ASSERT_NE(super, nullptr);
    EXPECT_EQ(super->ClassData(), &gClassTables.radars[2]);
    EXPECT_EQ(super->GetRange(), 20.0f);
  }
}

TEST_F(RadarFactoryTest, AIAircraftGetTheSimpleOrGroundTrackRadarAndThePlayerNoneAboveLevelThree) {
  AircraftClass* ai = NewAircraft(1, nullptr);
  AircraftClass* player = NewAircraft(0, nullptr);
  MakePlayer(player);
  enum Made { none, simple, groundTrack };
  const struct {
    const char* what;
    AircraftClass* aircraft;
    SensorKind kind;
    int level;
    Made made;
    // Index into gClassTables.radars, read only when a radar was made; the 0 in the last row is
    // just a filler.
    int radarType;
  } cases[] = {
      {"AI, clutter factor not negative", ai, SensorKind::radar, 3, simple, 2},
      {"AI, clutter factor negative", ai, SensorKind::radarAlternate, 3, groundTrack, 2},
      {"AI listing no radar", ai, SensorKind::defaultRadar, 3, groundTrack, 1},
      {"player at level 4", player, SensorKind::radar, 4, none, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    gPlayerOptions.AvionicsLevel = c.level;
    const std::unique_ptr<SimSensor> sensor = hooks_.makeSensor(c.aircraft, c.kind, 2);
    const auto* radar = dynamic_cast<const RadarSimpleClass*>(sensor.get());
    const bool isGroundTrack = dynamic_cast<const RadarGroundTrackClass*>(sensor.get()) != nullptr;
    // A ground track radar also passes the cast to RadarSimpleClass, so the second cast has to be
    // looked at before the result can be called simple.
    EXPECT_EQ(radar == nullptr ? none : isGroundTrack ? groundTrack : simple, c.made);
    if (radar != nullptr) {
      EXPECT_EQ(radar->ClassData(), &gClassTables.radars[static_cast<size_t>(c.radarType)]);
    }
  }
}

TEST_F(RadarFactoryTest, AJammersReturnDivisorInTenthsBelowTenStillDivides) {
  AircraftClass* platform = NewAircraft(1, nullptr);
  platform->SetPosition(0.0, 0.0, -10000.0);
  AircraftClass* jammer = NewAircraft(1, nullptr);
  jammer->SetPosition(50000.0, 0.0, -20000.0);
  jammer->SetDelta(500.0f, 0.0f, 0.0f);
  jammer->SetFlag(SimFlag::ecmOn);
  gPlayerOptions.AvionicsLevel = 3;
  // As the player's aircraft at level 3 the platform gets a FireControlRadarClass, the type whose
  // ReturnStrength is measured here.
  MakePlayer(platform);
  const std::unique_ptr<SimSensor> sensor = hooks_.makeSensor(platform, SensorKind::radar, 0);
  auto* radar = dynamic_cast<FireControlRadarClass*>(sensor.get());
  ASSERT_NE(radar, nullptr);
  auto* entry = new SimTargetEntry(jammer);
  // The entry is reference counted: this reference belongs to the test and is given back by
  // Release at the end, not by delete.
  entry->Reference();
  // No geometry pass runs in this test, so the range is filled in by hand to match the jammer's
  // position along x.
  entry->LocalData()->range = 50000.0f;
  // Measured before RadarReturn is changed, so the checks below compare ratios and do not depend
  // on the radar's own numbers.
  const float plain = radar->ReturnStrength(entry);
  ASSERT_TRUE(std::isfinite(plain));
  // 5 tenths: the return doubles.
  gClassTables.vehicles[1].RadarReturn = 5;
  EXPECT_NEAR(radar->ReturnStrength(entry), 2.0f * plain, 1e-5f);
  // The byte is 148, but without the high bit it is 20 tenths, a divisor of 2.0, and the return
  // halves. Were all eight bits used, the divisor would be 14.8.
  gClassTables.vehicles[1].RadarReturn = 0x80 | 20;  // the high bit is not part of it
  EXPECT_NEAR(radar->ReturnStrength(entry), 0.5f * plain, 1e-5f);
  // The class table is shared with other tests, so the divisor does not stay behind.
  gClassTables.vehicles[1].RadarReturn = 0;
  entry->Release();
}

TEST_F(RadarFactoryTest, PullingTheRadarsPowerTurnsItOffAndRestoringItGivesStandby) {
  AircraftClass* aircraft = NewAircraft(0, nullptr);
  aircraft->SetPosition(0.0, 0.0, -10000.0);
  MakePlayer(aircraft);
  // The radar starts with the generator running and every switch on, so the first frame shows that
  // it keeps RWS and emits while powered.
  aircraft->currentPower = AircraftClass::kPowerMainGen;
  aircraft->powerSwitches = AircraftClass::kAllSwitches;
  gPlayerOptions.AvionicsLevel = 3;
  const std::unique_ptr<SimSensor> sensor = hooks_.makeSensor(aircraft, SensorKind::radar, 0);
  auto* radar = dynamic_cast<FireControlRadarClass*>(sensor.get());
  ASSERT_NE(radar, nullptr);
  AircraftClass* target = NewAircraft(1, nullptr);
  auto* entry = new SimTargetEntry(target);
  entry->Reference();
  // The radar is given a target so that the loss of power can be seen to drop it.
  radar->SetSensorTarget(entry);
  radar->Exec(nullptr);
  EXPECT_EQ(radar->GetRadarMode(), FireControlRadarClass::RWS);
  EXPECT_TRUE(radar->IsEmitting());

  // Only this bit is cleared. The generator and the other switches stay on, so the change to OFF
  // comes from this switch alone, and it is seen after the next Exec.
  aircraft->powerSwitches &= ~1024u;
  radar->Exec(nullptr);
  EXPECT_EQ(radar->GetRadarMode(), FireControlRadarClass::OFF);
  EXPECT_EQ(radar->CurrentTarget(), nullptr);
  EXPECT_FALSE(radar->IsEmitting());
  // The mode from before the power loss is still remembered while the current mode is OFF.
  EXPECT_EQ(radar->ReturnMode(), FireControlRadarClass::RWS);

  aircraft->powerSwitches |= 1024u;
  radar->Exec(nullptr);
  // The cursor is moved by nothing. After this and a powered frame the radar is in STBY and
  // silent: restored power alone does not take it back to the remembered RWS.
  radar->MoveCursor(0.0f, 0.0f);
  EXPECT_EQ(radar->GetRadarMode(), FireControlRadarClass::STBY);
  EXPECT_FALSE(radar->IsEmitting());
  entry->Release();
}

}  // namespace
}  // namespace simtest

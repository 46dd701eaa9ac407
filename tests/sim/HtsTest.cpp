// The HARM targeting sensor: the emitter records it keeps in the fire control computer's list from
// track events and their ageing, the heading-up map, the cursor, the key steps through the
// emitters and the sensor the factory gives an aircraft.
#include <gtest/gtest.h>

#include <memory>

#include "AircraftTestSupport.h"
#include "PlanRadarTestSupport.h"
#include "campaign/map/WayPoint.h"
#include "campaign/teams/Team.h"
#include "graphics/render/FontTable.h"
#include "sim/core/base/SimLoopState.h"
#include "sim/core/base/SimStores.h"
#include "sim/core/base/SimFireControl.h"
#include "sim/core/base/SimTarget.h"
#include "sim/core/objects/SimGeometry.h"
#include "sim/core/base/SimVehicleHooks.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/sensors/Hts.h"
#include "sim/sensors/SensorsRegistration.h"
#include "vortlib/classtable/ClassTable.h"

namespace simtest {
namespace {

class HtsTest : public AircraftTest {
 protected:
  void SetUp() override {
    AircraftTest::SetUp();
    gClassTables.rwrs.assign(6, RwrData{1.5f, 0.5f, -0.5f, -3.2f, 3.2f, 0});
    aircraft_ = Airborne(1);
    ASSERT_NE(aircraft_->GetFCC(), nullptr);
    hts_ = std::make_unique<HtsClass>(5, aircraft_);
    gSimElapsedMs = 500000;
  }
  void TearDown() override {
    hts_.reset();
    aircraft_->GetFCC()->HtsEmitters().clear();
    gClassTables.rwrs.clear();
    AircraftTest::TearDown();
  }
  // A ground radar north of the aircraft at the distance (feet).
  KindVehicle* Site(double north, double east = 0.0) {
    KindVehicle* site = NewVehicle(Kind::ground, 2);
    site->SetPosition(aircraft_->XPos() + north, aircraft_->YPos() + east, 0.0);
    site->SetFlag(SimFlag::onGround);
    return site;
  }
  uint32_t FlagsOf(const VuEntity* object) {
    for (const HtsEmitter& e : aircraft_->GetFCC()->HtsEmitters()) {
      if (e.object.Get() == object) return e.flags;
    }
    return 0xFFFFFFFFu;
  }
  AircraftClass* aircraft_ = nullptr;
  std::unique_ptr<HtsClass> hts_;
};

TEST_F(HtsTest, EventsMakeRecordsWhoseBitsAgeOutAfterTheirHoldTimes) {
  KindVehicle* site = Site(30000.0);
  EXPECT_EQ(hts_->ObjectDetected(site, 3, 0), 1);
  EXPECT_EQ(hts_->ObjectDetected(site, 5, 0), 0);
  EXPECT_EQ(FlagsOf(site), HtsEmitter::kDetected | HtsEmitter::kLocked | HtsEmitter::kLaunch);
  // Airborne emitters are not kept.
  KindVehicle* airborne = NewVehicle(Kind::aircraft, 2);
  EXPECT_EQ(hts_->ObjectDetected(airborne, 3, 0), 0);
  EXPECT_EQ(aircraft_->GetFCC()->HtsEmitters().size(), 1u);
  const struct {
    uint32_t after;
    uint32_t flags;
  } ages[] = {
      {3400, HtsEmitter::kDetected | HtsEmitter::kLocked | HtsEmitter::kLaunch},
      {3600, HtsEmitter::kDetected | HtsEmitter::kLaunch},
      {5100, HtsEmitter::kDetected},
      {6100, 0},
  };
  const uint32_t start = gSimElapsedMs.load();
  for (const auto& a : ages) {
    gSimElapsedMs = start + a.after;
    hts_->Exec(nullptr);
    // Records nothing refreshed this frame are left stale.
    EXPECT_EQ(FlagsOf(site) & ~HtsEmitter::kStale, a.flags) << a.after;
  }
  // An event clears the stale bit again.
  hts_->ObjectDetected(site, 1, 0);
  EXPECT_EQ(FlagsOf(site), HtsEmitter::kDetected);
}

TEST_F(HtsTest, TheCursorFindsAnEmitterWithinPointZeroFiveOfItsMapPoint) {
  KindVehicle* site = Site(60762.109375);  // 10 nm: half the 20 nm range, 0.325 units ahead
  hts_->ObjectDetected(site, 1, 0);
  float x = 0.0f, y = 0.0f;
  ASSERT_TRUE(hts_->ScreenPoint(site, &x, &y));
  EXPECT_NEAR(x, 0.0f, 1e-5f);
  EXPECT_NEAR(y, 0.325f * 1.00009f - 0.3f, 1e-3f);
  const struct {
    float dx;
    bool under;
  } cursors[] = {{0.0f, true}, {0.04f, true}, {0.05f, false}, {-0.06f, false}};
  for (const auto& c : cursors) {
    hts_->cursorX = x + c.dx;
    hts_->cursorY = y + 0.3f;
    EXPECT_EQ(hts_->FindUnderCursor() != nullptr, c.under) << c.dx;
    EXPECT_EQ(hts_->GetCursorTargetId() == site->Id(), c.under) << c.dx;
  }
  hts_->cursorX = x;
  hts_->DesignateUnderCursor();
  ASSERT_NE(hts_->CurrentTarget(), nullptr);
  EXPECT_EQ(hts_->CurrentTarget()->BaseData(), site);
  // The cursor's world point lies at the emitter.
  float wx = 0.0f, wy = 0.0f;
  hts_->GetCursorPosition(&wx, &wy);
  EXPECT_NEAR(wx, static_cast<float>(site->XPos()), 50.0f);
  EXPECT_NEAR(wy, static_cast<float>(site->YPos()), 50.0f);
  // A display range below 1 nm is refused: nothing is on the map.
  hts_->displayRange = 0;
  EXPECT_FALSE(hts_->ScreenPoint(site, &x, &y));
  EXPECT_EQ(hts_->FindUnderCursor(), nullptr);
}

TEST_F(HtsTest, StepsWalkOutwardAndInwardByDistanceAndBoresightTakesTheNearestToTheNose) {
  KindVehicle* near = Site(20000.0);
  KindVehicle* middle = Site(40000.0, 30000.0);
  KindVehicle* far = Site(70000.0, -5000.0);
  KindVehicle* offMap = Site(400000.0);
  for (KindVehicle* s : {offMap, far, near, middle}) hts_->ObjectDetected(s, 1, 0);
  auto locked = [&] { return hts_->CurrentTarget() != nullptr ? hts_->CurrentTarget()->BaseData() : nullptr; };
  hts_->NextTarget();
  EXPECT_EQ(locked(), near);
  hts_->NextTarget();
  EXPECT_EQ(locked(), middle);
  hts_->NextTarget();
  EXPECT_EQ(locked(), far);
  hts_->NextTarget();  // nothing farther on the map: no change
  EXPECT_EQ(locked(), far);
  hts_->PrevTarget();
  EXPECT_EQ(locked(), middle);
  hts_->PrevTarget();
  EXPECT_EQ(locked(), near);
  // The aircraft flies north: the far site lies closest to its nose.
  aircraft_->SetYPR(0.0f, 0.0f, 0.0f);
  CalcTransformMatrix(aircraft_);
  hts_->BoresightTarget();
  EXPECT_EQ(locked(), far);
}

// The two maps drawn on a raster and compared with reviewed pictures by ImageMagick's count of
// differing pixels: the colour display colours each emitter by its country's relation (at war,
// allied, other), greys a record with no bits and rings the designated one; the route display
// draws ground emitters only, dim behind the aircraft, and the flight's route.
class HtsDisplayTest : public HtsTest {
 protected:
  void SetUp() override {
    HtsTest::SetUp();
    gFontTable.currentFont = 0;
    gRealTimeMs = 0;
    saved_ = TeamInfo[1];
    TeamInfo[1] = &own_;
    own_.StoreRelation(2, 5);
    own_.StoreRelation(3, 1);
    own_.StoreRelation(4, 3);
  }
  void TearDown() override {
    TeamInfo[1] = saved_;
    HtsTest::TearDown();
  }
  // A ground radar `nm` ahead and `across` nm to the right, of the country, with a record.
  KindVehicle* Record(float nm, float across, int country, int symbol, uint32_t flags) {
    KindVehicle* site = Site(nm * 6076.2109375, across * 6076.2109375);
    site->SetCountry(country);
    aircraft_->GetFCC()->AddHtsEmitter(site, symbol).flags = flags;
    return site;
  }
  TeamClass own_{TypeOf(fighter), 1};
  TeamClass* saved_ = nullptr;
};

TEST_F(HtsDisplayTest, TheColourMapColoursEachEmitterByItsCountrysRelation) {
  HtsColourClass map(5, aircraft_);
  Record(10.0f, 0.0f, 2, 120, HtsEmitter::kDetected);
  KindVehicle* ally = Record(12.0f, 8.0f, 3, 65, HtsEmitter::kLocked | HtsEmitter::kDetected);
  Record(6.0f, -10.0f, 4, 0, 0);
  for (HtsEmitter& e : aircraft_->GetFCC()->HtsEmitters()) {
    if (e.object.Get() == ally) map.Designate(&e);
  }
  ASSERT_NE(map.CurrentTarget(), nullptr);
  ColourRaster drawn;
  map.Display(&drawn);
  ExpectMatchesReference(drawn, "hts_colour_three");
  // An emitter beyond the display range adds nothing.
  Record(40.0f, 0.0f, 2, 120, HtsEmitter::kDetected);
  ColourRaster again;
  map.Display(&again);
  EXPECT_EQ(again.Pixels(), drawn.Pixels());
}

TEST_F(HtsDisplayTest, TheRouteMapDrawsGroundEmittersDimBehindAndTheFlightsRoute) {
  HtsRouteClass map(5, aircraft_);
  gRealTimeMs = 0x200;  // the flash bit set: a launching emitter shows its flag
  Record(10.0f, 4.0f, 2, 120, HtsEmitter::kLaunch | HtsEmitter::kLocked | HtsEmitter::kDetected);
  KindVehicle* behind = Record(-4.0f, -6.0f, 2, 65, HtsEmitter::kDetected);
  KindVehicle* airborne = NewVehicle(Kind::aircraft, 2);
  airborne->SetPosition(aircraft_->XPos() + 30000.0, aircraft_->YPos(), -10000.0);
  aircraft_->GetFCC()->AddHtsEmitter(airborne, 0).flags = HtsEmitter::kDetected;
  const auto x0 = static_cast<float>(aircraft_->XPos()), y0 = static_cast<float>(aircraft_->YPos());
  WayPointClass* first = Waypoint(x0, y0, -10000.0f, 0, 0);
  WayPointClass* second = Waypoint(x0 + 60000.0f, y0 + 30000.0f, -10000.0f, 0, 0);
  WayPointClass* third = Waypoint(x0 + 90000.0f, y0 - 20000.0f, -10000.0f, 0, 0);
  first->SetNextWP(second);
  second->SetNextWP(third);
  aircraft_->SetWaypoints(first);
  ColourRaster drawn;
  map.Display(&drawn);
  ExpectMatchesReference(drawn, "hts_route");
  EXPECT_FALSE(aircraft_->GetFCC()->htsTargetBehind);
  // The emitter behind, designated, is marked so to the fire control computer.
  for (HtsEmitter& e : aircraft_->GetFCC()->HtsEmitters()) {
    if (e.object.Get() == behind) map.Designate(&e);
  }
  ColourRaster designated;
  map.Display(&designated);
  EXPECT_TRUE(aircraft_->GetFCC()->htsTargetBehind);
}

// Stores whose current weapon is an anti-radiation missile reaching the given ranges (feet)
// ahead, abeam and behind.
class HarmStores : public SimStores {
 public:
  HarmStores(SimVehicleClass* owner, float ahead, float abeam, float behind)
      : SimStores(owner), ahead_(ahead), abeam_(abeam), behind_(behind) {}
  bool HasCurrentWeapon() const override { return true; }
  int GetCurrentWeaponType() const override { return 3; }
  float CurrentMissileRMax(float, float, float offAngle) const override {
    return offAngle == 0.0f ? ahead_ : offAngle > 3.0f ? behind_ : abeam_;
  }

 private:
  float ahead_, abeam_, behind_;
};

// The footprint: a solid ellipse inside the display range, a dashed one held to the display past
// it, and none for a missile without range data (its aspect would divide by 0).
TEST_F(HtsDisplayTest, TheMissileFootprintIsSolidInsideTheRangeDashedPastItAndAbsentWithoutData) {
  HtsColourClass map(5, aircraft_);
  ColourRaster bare;
  map.Display(&bare);
  std::unique_ptr<SimStores> kept = std::move(aircraft_->Sms);
  const struct {
    const char* name;
    float ahead, abeam, behind;
    const char* reference;  // null: the bare frame
  } cases[] = {
      {"inside the range", 15.0f * 6076.2109375f, 8.0f * 6076.2109375f, 5.0f * 6076.2109375f, "hts_footprint_solid"},
      {"past the range", 40.0f * 6076.2109375f, 20.0f * 6076.2109375f, 10.0f * 6076.2109375f, "hts_footprint_dashed"},
      {"no range data", 0.0f, 0.0f, 0.0f, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    aircraft_->Sms = std::make_unique<HarmStores>(aircraft_, c.ahead, c.abeam, c.behind);
    ColourRaster drawn;
    map.Display(&drawn);
    if (c.reference != nullptr) {
      ExpectMatchesReference(drawn, c.reference);
    } else {
      EXPECT_EQ(drawn.Pixels(), bare.Pixels());
    }
  }
  aircraft_->Sms = std::move(kept);
}

TEST_F(HtsTest, TheFactoryGivesTheHtsDataIndexFiveWhateverTheAircraftPasses) {
  SimVehicleHooks hooks;
  AddSensorsVehicleHooks(hooks);
  const std::unique_ptr<SimSensor> sensor = hooks.makeSensor(aircraft_, SensorKind::hts, 0);
  auto* hts = dynamic_cast<HtsColourClass*>(sensor.get());
  ASSERT_NE(hts, nullptr);
  EXPECT_EQ(hts->Type(), SimSensor::kHTS);
  EXPECT_EQ(hts->Data(), &gClassTables.rwrs[5]);
  EXPECT_EQ(hts->displayRange, 20);
}

}  // namespace
}  // namespace simtest

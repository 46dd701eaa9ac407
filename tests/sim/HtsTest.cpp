// The HARM targeting sensor: the emitter records it keeps in the fire control computer's list from
// track events and their ageing, the heading-up map, the cursor, the key steps through the
// emitters and the sensor the factory gives an aircraft.
#include <gtest/gtest.h>

#include <memory>

#include "AircraftTestSupport.h"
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

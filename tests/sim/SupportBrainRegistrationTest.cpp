// The support brains as the aircraft makes them: a FAC mission's aircraft gets the FAC brain, a
// tanker mission's the tanker brain (a tanker, with the aircraft's tanker flag), and the tanker's
// wake puts its boom model on the tanker's model slot and its sleep takes it off.
#include <gtest/gtest.h>

#include "SupportBrainTestSupport.h"
#include "sim/ai/support/SupportBrains.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/airframe/Airframe.h"
#include "sim/weapons/WeaponGraphics.h"

namespace simtest {
namespace {

ModelRecorder* gMadeModel = nullptr;
int gAttached = 0, gDetached = 0, gRemoved = 0, gModelAsked = -1;

class SupportBrainRegistrationTest : public SupportBrainTest {
 protected:
  void SetUp() override {
    SupportBrainTest::SetUp();
    RegisterSupportBrains();
    savedGraphics_ = CurrentWeaponGraphicsHooks();
  }
  void TearDown() override {
    SetWeaponGraphicsHooks(savedGraphics_);
    SupportBrainTest::TearDown();
  }
  WeaponGraphicsHooks savedGraphics_;
};

TEST_F(SupportBrainRegistrationTest, TheMissionChoosesTheBrain) {
  AircraftClass* fac = Member(NewFlight(19), 0, 1000.0f, 1000.0f, -10000.0f);
  EXPECT_NE(dynamic_cast<FACBrain*>(fac->theBrain.get()), nullptr);
  EXPECT_EQ(fac->theBrain->GetKind(), SimBrain::kFAC);
  AircraftClass* tanker = Member(NewFlight(28), 0, 2000.0f, 1000.0f, -10000.0f);
  ASSERT_NE(dynamic_cast<TankerBrain*>(tanker->theBrain.get()), nullptr);
  EXPECT_TRUE(tanker->theBrain->IsTanker());
  AircraftClass* fighter = Member(NewFlight(1), 0, 3000.0f, 1000.0f, -10000.0f);
  EXPECT_EQ(dynamic_cast<TankerBrain*>(fighter->theBrain.get()), nullptr);
  EXPECT_EQ(dynamic_cast<FACBrain*>(fighter->theBrain.get()), nullptr);
  EXPECT_FALSE(fighter->theBrain->IsTanker());
}

TEST_F(SupportBrainRegistrationTest, TheTankersWakePutsItsBoomOnAndItsSleepTakesItOff) {
  static ModelRecorder boom;
  gMadeModel = &boom;
  gAttached = gDetached = gRemoved = 0;
  WeaponGraphicsHooks hooks;
  hooks.createModel = [](int) -> SimDrawable* { return gMadeModel; };
  hooks.childOffset = [](SimDrawable*, int, float* x, float* y, float* z) {
    *x = -60.0f, *y = 0.0f, *z = 8.0f;
    return true;
  };
  hooks.attach = [](SimDrawable*, SimDrawable*, int) { ++gAttached; };
  hooks.detach = [](SimDrawable*, SimDrawable*, int) { ++gDetached; };
  hooks.remove = [](SimDrawable*) { ++gRemoved; };
  SetWeaponGraphicsHooks(hooks);
  AircraftClass* tanker = Member(NewFlight(28), 0, 2000.0f, 1000.0f, -10000.0f);
  tanker->theAirframe->auxaeroData = &tankerAux_;
  tanker_ = tanker;
  tanker->SetYPR(0.0f, 0.0f, 0.0f);
  tanker->SetDrawable(&tankerModel_);
  auto* brain = static_cast<TankerBrain*>(tanker->theBrain.get());
  brain->WakeHook();
  EXPECT_EQ(brain->boomType, TankerBrain::kDataBoom);
  EXPECT_EQ(brain->boomCount, 1);
  EXPECT_EQ(brain->booms[0].model, &boom);
  EXPECT_EQ(brain->booms[0].x, -60.0);
  EXPECT_EQ(brain->booms[0].z, 8.0f);
  EXPECT_EQ(gAttached, 1);
  // The contact point: the boom tip's offset and the receptacle's place behind and below it.
  float contact[3];
  brain->ContactPoint(contact);
  EXPECT_NEAR(contact[0], tanker->XPos() - 60.0 - 39.639397, 0.01);
  EXPECT_NEAR(contact[2], tanker->ZPos() + 8.0 + 25.253082, 0.01);
  brain->SleepHook();
  EXPECT_EQ(gDetached, 1);
  EXPECT_EQ(gRemoved, 1);
  EXPECT_EQ(brain->booms[0].model, nullptr);
}

// The sample installation's tanker (airframe type 1 of its list) flying the tanker mission: the
// aircraft's start-up gives it the tanker brain, which finds its one boom and the boom's model in
// the type's aux data.
TEST_F(SupportBrainRegistrationTest, TheSampleTankerFliesWithTheTankerBrainAndItsOwnBoom) {
  FreeAeroData();
  aero_.MountSampleTypes();
  LoadAeroData();
  ASSERT_EQ(AeroDataSetCount(), 2);
  ASSERT_NE(AeroDataSetAt(1), nullptr);
  ASSERT_TRUE(AeroDataSetAt(1)->problem.empty()) << AeroDataSetAt(1)->problem;
  EXPECT_EQ(AeroDataSetAt(1)->name, "tanker");
  gClassTables.vehicles[1].AirframeIndex = 1;

  static ModelRecorder boom;
  gMadeModel = &boom;
  gModelAsked = -1;
  gAttached = 0;
  WeaponGraphicsHooks hooks;
  hooks.createModel = [](int id) -> SimDrawable* {
    gModelAsked = id;
    return gMadeModel;
  };
  hooks.childOffset = [](SimDrawable*, int, float* x, float* y, float* z) {
    *x = -80.0f, *y = 0.0f, *z = 6.0f;
    return true;
  };
  hooks.attach = [](SimDrawable*, SimDrawable*, int) { ++gAttached; };
  hooks.detach = [](SimDrawable*, SimDrawable*, int) {};
  hooks.remove = [](SimDrawable*) {};
  SetWeaponGraphicsHooks(hooks);

  AircraftClass* tanker = Member(NewFlight(28), 0, 2000.0f, 1000.0f, -22500.0f);
  ASSERT_NE(tanker->theAirframe->auxaeroData, nullptr);
  const AuxAeroData& aux = *tanker->theAirframe->auxaeroData;
  EXPECT_EQ(aux.TankerType, 1);
  EXPECT_EQ(aux.TankerNBooms, 1);
  EXPECT_NE(aux.TankerDrogueId, 0);
  EXPECT_GT(aux.longLeg, aux.shortLeg);
  auto* brain = dynamic_cast<TankerBrain*>(tanker->theBrain.get());
  ASSERT_NE(brain, nullptr);
  EXPECT_TRUE(tanker->IsSetFlag(AircraftClass::kTanker));
  tanker_ = tanker;
  tanker->SetDrawable(&tankerModel_);
  brain->WakeHook();
  EXPECT_EQ(brain->boomType, TankerBrain::kDataBoom);
  EXPECT_EQ(brain->boomCount, 1);
  EXPECT_EQ(gModelAsked, aux.TankerDrogueId) << "the type's boom model";
  EXPECT_EQ(gAttached, 1);
  brain->SleepHook();
}

}  // namespace
}  // namespace simtest

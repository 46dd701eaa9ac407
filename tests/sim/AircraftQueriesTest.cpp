// What other code asks of an aircraft: the airbases of its waypoints, its degrees of freedom, its
// gun's place and the airframe's values.
#include <gtest/gtest.h>

#include "AircraftTestSupport.h"
#include "campaign/map/WayPoint.h"
#include "sim/airframe/AeroData.h"

namespace simtest {
namespace {

// Each waypoint targets a different id, 11, 12 or 13, so an answer taken from the wrong one shows
// at once.
TEST_F(AircraftTest, TheWaypointsNameTheTakeoffAndLandingAirbases) {
  WayPointClass* takeoff = Waypoint(0.0f, 0.0f, 0.0f, 0, 0, 1);
  WayPointClass* flagged = Waypoint(0.0f, 0.0f, -5000.0f, 0, 0, 0);
  WayPointClass* landing = Waypoint(0.0f, 0.0f, 0.0f, 0, 0, 7);
  takeoff->SetWPTarget(VU_ID{11, 1});
  flagged->SetWPTarget(VU_ID{12, 1});
  // The middle waypoint is made with 0 where the others have 1 and 7; this flag is what marks it
  // as the flagged landing.
  flagged->SetWPFlag(0x400);
  landing->SetWPTarget(VU_ID{13, 1});
  takeoff->SetNextWP(flagged);
  flagged->SetNextWP(landing);
  const SimInitData data = StartData(1000.0f, 2000.0f, -10000.0f, takeoff);
  AircraftClass* a = NewAircraft(1, &data);
  EXPECT_EQ(a->GetTakeoffAirbase(), (VU_ID{11, 1}));
  EXPECT_EQ(a->GetFlaggedLandingAirbase(), (VU_ID{12, 1}));
  EXPECT_EQ(a->GetLandingAirbase(), (VU_ID{13, 1}));
  // This aircraft is given no route here, and both queries must answer with the null id.
  AircraftClass* none = Airborne();
  EXPECT_EQ(none->GetLandingAirbase(), vuNullId);
  EXPECT_EQ(none->GetTakeoffAirbase(), vuNullId);
}

TEST_F(AircraftTest, DegreesOfFreedomBelowTheCountOnly) {
  AircraftClass* a = Airborne();
  // Index 3 has to exist, or the value read back below would prove nothing.
  ASSERT_GT(a->DOFCount(), 3);
  a->SetDOFValue(3, 0.25f);
  // Valid indices end one below the count. Writes at the count itself and at -1 must be ignored,
  // leaving index 3 untouched.
  a->SetDOFValue(a->DOFCount(), 1.0f);
  a->SetDOFValue(-1, 1.0f);
  EXPECT_FLOAT_EQ(a->GetDOFValue(3), 0.25f);
}

TEST_F(AircraftTest, TheGunsPlaceAndTheAirframesValues) {
  AircraftClass* a = Airborne();
  float gun[3] = {};
  a->GetGunPosition(gun);
  const float* expected = a->theAirframe->auxaeroData->gunLocation;
  for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(gun[i], expected[i]);
  a->theAirframe->alpha = 4.0f;
  a->theAirframe->nzcgb = 2.5f;
  a->theAirframe->mu = 0.3f;
  EXPECT_FLOAT_EQ(a->GetAlpha(), 4.0f);
  EXPECT_FLOAT_EQ(a->GetNz(), 2.5f);
  EXPECT_FLOAT_EQ(a->GetMu(), 0.3f);
  // The tank is emptied first, so any fuel found afterwards came from FillFuelFromExit.
  a->theAirframe->fuel = 0.0f;
  a->FillFuelFromExit();
  EXPECT_GT(a->theAirframe->fuel, 0.0f);
}

}  // namespace
}  // namespace simtest

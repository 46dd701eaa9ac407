/*
 * Builds the small world the landing tests fly in by swapping global state: the class tables'
 * point headers and points, the sim clock, the frame length and the time compression. SetUp saves
 * each value before replacing it and TearDown puts them back, so a test's own changes to them end
 * with the test. Plane and BrainFor then give the test an aircraft and the scripted brain tied to
 * the airbase that SetUp made.
 */
#include "LandingTestSupport.h"

#include "app/ConfigVars.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/core/objects/SimGeometry.h"

namespace simtest {

namespace {

PointData Point(uint8_t type, uint8_t flags, float north, float east) {
  PointData p;
  p.type = type, p.flags = flags, p.offsetNorth = north, p.offsetEast = east;
  return p;
}

}  // namespace

void LandingTest::SetUp() {
  DigitalBrainTest::SetUp();
  savedHeaders_ = gClassTables.pointHeaders;
  savedPoints_ = gClassTables.points;
  PointHeader runway;
  runway.type = kRunwayHeader;
  runway.first = kTouchdownPt;
  // The offset counts from the first point: 6 - 1 = 5, so the list runs from point 1 to point 6.
  runway.lastOffset = kLastSpotPt - kTouchdownPt;
  runway.heading = 0;  // landing north; the approach comes from the south
  runway.directionX = -1.0f;
  gClassTables.pointHeaders = {PointHeader{}, runway};
  gClassTables.points = {PointData{},
                         Point(PointType::runway, PointData::kFirst, -1000.0f, 0.0f),
                         Point(PointType::runway, 0, 1000.0f, 0.0f),
                         Point(PointType::takeRunway, 0, 1000.0f, 150.0f),
                         Point(PointType::taxi, 0, 800.0f, 300.0f),
                         Point(PointType::smallPark, 0, 600.0f, 450.0f),
                         Point(PointType::largePark, PointData::kLast, 600.0f, 600.0f)};
  airbase_ = NewAirbase(0.0f, 0.0f, 1);
  savedTime_ = gSimElapsedMs.load();
  gSimElapsedMs = 1000000;
  savedFrame_ = gMajorFrameSec;
  gMajorFrameSec = 0.02f;
  savedCompression_ = gTimeCompression.load();
  gTimeCompression = 1;
  // SetUp leaves this timer as it is; it is saved because a test may change it.
  savedReag_ = g_nReagTimer;
}

void LandingTest::TearDown() {
  g_nReagTimer = savedReag_;
  gTimeCompression = savedCompression_;
  gMajorFrameSec = savedFrame_;
  gSimElapsedMs = savedTime_;
  gClassTables.pointHeaders = savedHeaders_;
  gClassTables.points = savedPoints_;
  DigitalBrainTest::TearDown();
}

void LandingTest::OnGround(AircraftClass* aircraft, bool on) {
  if (on) {
    aircraft->SetFlagNoDirty(SimFlag::onGround);
  } else {
    aircraft->UnSetFlagNoDirty(SimFlag::onGround);
  }
}

AircraftClass* LandingTest::Plane(float x, float y, float z, float speed, bool onGround) {
  AircraftClass* a = Airborne();
  a->SetPosition(x, y, z);
  a->SetYPR(0.0f, 0.0f, 0.0f);
  BuildRotationMatrix(0.0f, 0.0f, 0.0f, a->DmxRows());
  a->SetVt(speed);
  // Position and speed are held twice, by the aircraft and by its airframe, so both get the same
  // values.
  a->theAirframe->x = x, a->theAirframe->y = y, a->theAirframe->z = z;
  a->theAirframe->vt = speed;
  a->theAirframe->groundZ = 0.0f;
  a->theAirframe->AddFuel(4000.0f);
  if (onGround) a->theAirframe->flags &= ~AirframeClass::InAir;
  OnGround(a, onGround);
  return a;
}

LandingBrain* LandingTest::BrainFor(AircraftClass* aircraft) {
  auto brain = std::make_unique<LandingBrain>(aircraft, aircraft->theAirframe.get());
  // Taken before the move empties the unique_ptr; the aircraft owns the brain, so this pointer
  // lasts no longer than that ownership.
  LandingBrain* raw = brain.get();
  raw->airbaseId = airbase_->Id();
  raw->curMode = raw->lastMode = LandingMode;
  aircraft->theBrain = std::move(brain);
  return raw;
}

}  // namespace simtest

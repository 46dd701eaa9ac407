/*
 * Sets up tankers, receivers and whole units for the support brain tests. SetUp fixes the frame
 * time and fills two aux data records, which the aircraft made later point to rather than copy.
 * NewTanker and Receiver then swap in recording brains, and FourShip builds on Receiver; TearDown
 * puts the saved globals back.
 */
#include "SupportBrainTestSupport.h"

#include "app/ConfigVars.h"
#include "sim/airframe/Airframe.h"
#include "sim/core/objects/SimDriver.h"
#include "vortlib/entities/AcceptFilters.h"
#include "vortlib/entities/TailInsertList.h"
#include "vortlib/joindata/GameClock.h"
#include "vu/core/VuDatabase.h"

namespace simtest {

void SupportBrainTest::SetUp() {
  DigitalBrainTest::SetUp();
  savedFrame_ = gMajorFrameSec;
  savedCompression_ = gTimeCompression.load();
  savedTrack_ = g_bUseTankerTrack;
  gMajorFrameSec = 0.05f;
  gTimeCompression = 1;
  receiverAux_.refuelSpeed = 310.0f;
  receiverAux_.refuelAltitude = 22500.0f;
  receiverAux_.decelDistance = 1000.0f;
  receiverAux_.shortLeg = 25.0f;
  receiverAux_.longLeg = 60.0f;
  tankerAux_.TankerType = 1;
  tankerAux_.TankerNBooms = 1;
}

void SupportBrainTest::TearDown() {
  // Takes the drawable off while tanker_ can still be used, before the base teardown runs.
  if (tanker_ != nullptr) tanker_->SetDrawable(nullptr);
  gMajorFrameSec = savedFrame_;
  gTimeCompression = savedCompression_;
  g_bUseTankerTrack = savedTrack_;
  DigitalBrainTest::TearDown();
}

// The aircraft owns the returned brain. tanker_ remembers only the newest tanker, the one TearDown
// handles.
RecordingTanker* SupportBrainTest::NewTanker(float x, float y, float z) {
  FlightClass* flight = NewFlight(28);
  tanker_ = Member(flight, 0, x, y, z);
  tanker_->theAirframe->auxaeroData = &tankerAux_;
  // Replaces whatever brain Member left, which also makes the static_cast below valid.
  tanker_->theBrain = std::make_unique<RecordingTanker>(tanker_, tanker_->theAirframe.get());
  tanker_->SetYPR(0.0f, 0.0f, 0.0f);
  tanker_->SetDelta(0.0f, 0.0f, 0.0f);
  tanker_->SetKias(300.0f);
  return static_cast<RecordingTanker*>(tanker_->theBrain.get());
}

AircraftClass* SupportBrainTest::Receiver(FlightClass* flight, int slot, float x, float y, float z) {
  AircraftClass* aircraft = Member(flight, slot, x, y, z);
  aircraft->theAirframe->auxaeroData = &receiverAux_;
  aircraft->theBrain = std::make_unique<RecordingReceiver>(aircraft, aircraft->theAirframe.get());
  aircraft->SetYPR(0.0f, 0.0f, 0.0f);
  aircraft->SetDelta(0.0f, 0.0f, 0.0f);
  aircraft->SetKias(300.0f);
  return aircraft;
}

std::array<AircraftClass*, 4> SupportBrainTest::FourShip(float x, float y, float z) {
  FlightClass* flight = NewFlight(1);
  auto* list = new TailInsertList("testcomp", &AcceptNoneFilter);
  flight->SetComponentList(list);
  std::array<AircraftClass*, 4> four{};
  for (int slot = 0; slot < 4; ++slot) {
    // Slots step back 500 along x: a lead at 497000 puts the others at 496500, 496000 and 495500.
    four[static_cast<size_t>(slot)] = Receiver(flight, slot, x - 500.0f * static_cast<float>(slot), y, z);
    list->LooseInsert(four[static_cast<size_t>(slot)]);
  }
  return four;
}

// The components are listed in the order given, and the unit is put in the database before it gets
// its list. The caller receives a plain pointer to it.
CampBaseClass* SupportBrainTest::UnitOf(std::initializer_list<VuEntity*> components, bool aggregated) {
  auto* unit = new TestAirbase(airbaseType_, 2);
  EXPECT_EQ(vuDatabase->SilentInsert(unit), 1);
  auto* list = new TailInsertList("testunit", &AcceptNoneFilter);
  for (VuEntity* component : components) list->LooseInsert(component);
  unit->SetComponentList(list);
  unit->SetAggregate(aggregated);
  return unit;
}

}  // namespace simtest

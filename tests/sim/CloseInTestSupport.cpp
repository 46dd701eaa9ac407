/*
 * Builds and dismantles the world in which a single close-in brain is tested, and gives tests the
 * means to set its clock, flight state and target geometry. The aircraft owns the stores, fire
 * control and brain, while the fixture keeps plain pointers to them for scripting. Teardown
 * detaches what the fixture owns before the base class cleans up.
 */
#include "CloseInTestSupport.h"

#include "campaign/units/air/Flight.h"
#include "sim/airframe/Airframe.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/objects/SimGeometry.h"
#include "vu/core/VuLinkedList.h"

namespace simtest {

void CloseInTest::SetUp() {
  DigitalBrainTest::SetUp();
  savedTime_ = gSimElapsedMs.load();
  savedFrame_ = gMajorFrameSec;
  gSimElapsedMs = 100000;
  FlightClass* flight = NewFlight(1);
  flight->SetComponentList(new VuLinkedList("vehicles"));
  aircraft_ = Member(flight, 0, 0.0f, 0.0f, -20000.0f);
  flight->GetComponentList()->Insert(aircraft_);
  auto stores = std::make_unique<GunStores>(aircraft_);
  stores_ = stores.get();
  aircraft_->Sms = std::move(stores);
  auto fcc = std::make_unique<ZoneFcc>(aircraft_, 0);
  fcc_ = fcc.get();
  aircraft_->FCC = std::move(fcc);
  aux_.CombatClass = 1;
  // The airframe borrows a fixture member here, so TearDown clears the pointer again.
  aircraft_->theAirframe->auxaeroData = &aux_;
  aircraft_->theBrain = std::make_unique<CloseInBrain>(aircraft_, aircraft_->theAirframe.get());
  brain_ = static_cast<CloseInBrain*>(aircraft_->theBrain.get());
  brain_->CheckLead();
  brain_->UpdateFlightPosition();
  brain_->refSpeed = 400.0f;
  brain_->maxGs = 7.0f;
  brain_->skillLevel = 2;
  bandit_ = Airborne();
  bandit_->SetCountry(2);
  bandit_->SetPosition(3000.0f, 0.0f, -20000.0f);
  entry_ = new SimTargetEntry(bandit_);
  // This reference is the fixture's own, given back by Release in TearDown.
  entry_->Reference();
  brain_->targetEntry = brain_->lastTarget = entry_;
  brain_->targetData = entry_->LocalData();
}

void CloseInTest::TearDown() {
  // The brain lets go of the entry before it is destroyed, and the entry is released only after
  // that.
  brain_->targetEntry = brain_->lastTarget = nullptr;
  brain_->threatEntry = nullptr;
  aircraft_->theBrain.reset();
  aircraft_->theAirframe->auxaeroData = nullptr;
  entry_->Release();
  gSimElapsedMs = savedTime_;
  gMajorFrameSec = savedFrame_;
  DigitalBrainTest::TearDown();
}

// Writes only the entry's relative data; the bandit itself stays where it was, and the brain's
// empty UpdateTargetPicture leaves these values alone.
SimTargetLocalData& CloseInTest::Geometry(float range, float ata, float ataFrom, float az) {
  SimTargetLocalData& data = Data();
  data.range = range, data.ata = ata, data.ataFrom = ataFrom, data.az = az;
  return data;
}

void CloseInTest::At(uint32_t ms) { gSimElapsedMs = ms; }

// The two speeds are set independently, with no conversion between them. The matrix is computed
// last, from the attitude just set.
void CloseInTest::Fly(float z, float heading, float knots, float feetPerSecond) {
  aircraft_->SetPosition(0.0f, 0.0f, z);
  aircraft_->SetYPR(heading, 0.0f, 0.0f);
  aircraft_->SetKias(knots);
  aircraft_->SetVt(feetPerSecond);
  aircraft_->theAirframe->vt = feetPerSecond;
  CalcTransformMatrix(aircraft_);
}

}  // namespace simtest

/*
 * Builds flights of real aircraft whose brains record what they send, and gives tests the targets,
 * sensors and partner reports those brains act on. MakeFlight fills the slot arrays that Brain,
 * Aircraft and Report read, so it comes first. The aircraft own their brains and sensors; the
 * fixture keeps plain pointers to them, plus one reference on each target entry. TearDown undoes
 * this in order: targets unhooked, brains destroyed, entries released, clock restored.
 */
#include "BvrTestSupport.h"

#include "campaign/units/air/Flight.h"
#include "sim/core/objects/SimDriver.h"
#include "vu/core/VuLinkedList.h"

namespace simtest {

void BvrTest::SetUp() {
  DigitalBrainTest::SetUp();
  savedTime_ = gSimElapsedMs.load();
  gSimElapsedMs = 100000;
}

void BvrTest::TearDown() {
  for (BvrBrain* brain : brains_) {
    // Target stores these pointers without taking a reference for the brain, so they are cleared
    // before the brain is destroyed.
    if (brain != nullptr) brain->targetEntry = brain->lastTarget = nullptr;
  }
  for (AircraftClass* member : members_) {
    if (member != nullptr) member->theBrain.reset();
  }
  for (SimTargetEntry* entry : entries_) entry->Release();
  gSimElapsedMs = savedTime_;
  DigitalBrainTest::TearDown();
}

void BvrTest::MakeFlight(int members, int mission) {
  // An earlier flight's brains let go of their targets (the fixture holds the entries).
  for (BvrBrain*& brain : brains_) {
    if (brain != nullptr) brain->targetEntry = brain->lastTarget = nullptr;
    brain = nullptr;
  }
  // Their brains hold references to the flight's aircraft: dropped, the aircraft can go.
  for (AircraftClass*& member : members_) {
    if (member != nullptr) member->theBrain.reset();
    member = nullptr;
  }
  flight_ = NewFlight(mission);
  flight_->SetComponentList(new VuLinkedList("vehicles"));
  for (int slot = members - 1; slot >= 0; --slot) {
    members_[static_cast<size_t>(slot)] = Member(flight_, slot, 0.0f, 1000.0f * static_cast<float>(slot), -20000.0f);
    flight_->GetComponentList()->Insert(members_[static_cast<size_t>(slot)]);
  }
  for (int slot = 0; slot < members; ++slot) {
    AircraftClass* aircraft = Aircraft(slot);
    aircraft->theBrain.reset();
    aircraft->theBrain = std::make_unique<BvrBrain>(aircraft, aircraft->theAirframe.get());
    brains_[static_cast<size_t>(slot)] = static_cast<BvrBrain*>(aircraft->theBrain.get());
  }
  // A separate loop, so each brain looks up its lead and position only once the whole flight is
  // listed and has its brains.
  for (int slot = 0; slot < members; ++slot) {
    Brain(slot).CheckLead();
    Brain(slot).UpdateFlightPosition();
    Brain(slot).skillLevel = 4;
  }
}

AircraftClass* BvrTest::Bandit(float x, float y, float z) {
  AircraftClass* bandit = Airborne();
  bandit->SetPosition(x, y, z);
  bandit->SetCountry(2);
  return bandit;
}

SimTargetEntry* BvrTest::Target(BvrBrain& brain, VuEntity* object, float range, float ata, float ataFrom,
                                float azFrom) {
  auto* entry = new SimTargetEntry(object);
  entry->Reference();
  SimTargetLocalData* data = entry->LocalData();
  // These values stay as set, because BvrBrain's UpdateTargetPicture does nothing. A second target
  // for the same brain replaces the first, whose entry stays referenced until TearDown.
  data->range = range, data->ata = ata, data->ataFrom = ataFrom, data->azFrom = azFrom;
  entries_.push_back(entry);
  brain.targetEntry = entry;
  brain.lastTarget = entry;
  brain.targetData = data;
  return entry;
}

FakeRwr* BvrTest::GiveRwr(AircraftClass* aircraft) {
  auto rwr = std::make_unique<FakeRwr>();
  // Taken before the move, which leaves the unique_ptr empty.
  FakeRwr* raw = rwr.get();
  aircraft->AddSensor(std::move(rwr));
  return raw;
}

FakeTrackRadar* BvrTest::GiveRadar(AircraftClass* aircraft) {
  auto radar = std::make_unique<FakeTrackRadar>();
  FakeTrackRadar* raw = radar.get();
  aircraft->AddSensor(std::move(radar));
  return raw;
}

void BvrTest::Report(int slot, uint32_t word) {
  for (BvrBrain* brain : brains_) {
    if (brain != nullptr) brain->flightRecord[static_cast<size_t>(slot)].profileArgument = static_cast<int>(word);
  }
}

void BvrTest::At(uint32_t ms) { gSimElapsedMs = ms; }

}  // namespace simtest

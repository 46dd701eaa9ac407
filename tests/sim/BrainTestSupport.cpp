/*
 * Builds and takes down the world the brain tests run in. The fixture's set-up registers class
 * types that the flight and airbase makers use later, and installs vehicle hooks. Process-wide
 * state is saved before it is changed, and the fixture's teardown or the destructor of the hostile
 * teams puts it back.
 */
#include "BrainTestSupport.h"

#include "campaign/Campaign.h"
#include "sim/airframe/AeroData.h"
#include "sim/core/objects/SimDriver.h"
#include "campaign/entities/CampaignLists.h"
#include "campaign/teams/Team.h"
#include "campaign/teams/TeamRelations.h"
#include "sim/ai/brain/BrainRegistration.h"
#include "vortlib/classtable/ClassTable.h"
#include "vu/core/VuDatabase.h"

namespace simtest {

std::vector<SimStores::HardpointStore> gHardpoints;

// The index is the table's size before the append, so it names the new entry itself: with 40
// entries the new one is 40.
uint16_t DigitalBrainTest::NewClassType(std::initializer_list<uint8_t> key) {
  const int index = static_cast<int>(gClassTables.entries.size());
  gClassTables.entries.push_back(gamelayer::MakeEntry(index, key));
  return TypeOf(index);
}

void DigitalBrainTest::SetUp() {
  AircraftTest::SetUp();
  gHardpoints.clear();
  savedVehicleHooks_ = CurrentSimVehicleHooks();
  SimVehicleHooks hooks = savedVehicleHooks_;
  AddBrainVehicleHooks(hooks);
  // The stores read the global list at each call, so a test may fill it after the aircraft exists.
  hooks.makeStores = [](SimVehicleClass* vehicle, const SimInitData*) -> std::unique_ptr<SimStores> {
    return std::make_unique<ListedStores>(vehicle);
  };
  SetSimVehicleHooks(hooks);
  flightType_ = NewClassType({2, 6, 1, 1});
  airbaseType_ = NewClassType({3, 4, 1});
}

// Call it before moving the clock, since the time saved here is what teardown restores. Frames of
// 20 ms give 1000 / 20 = 50 a second.
void DigitalBrainTest::FlySampleFighterAtFiftyHertz() {
  FreeAeroData();
  aero_.MountSampleFighter();
  LoadAeroData();
  ASSERT_EQ(AeroDataSetCount(), 1);
  SimDriverClass::SetFrameTiming(20, 1);
  savedSimTime_ = gSimElapsedMs.load();
}

void DigitalBrainTest::TearDown() {
  // Being optional, a saved time of 0 is still restored.
  if (savedSimTime_) gSimElapsedMs = *savedSimTime_;
  if (listsMade_) DisposeCampaignLists();
  TheCampaign.TheaterSizeX = TheCampaign.TheaterSizeY = 0;
  SetSimVehicleHooks(savedVehicleHooks_);
  AircraftTest::TearDown();
}

FlightClass* DigitalBrainTest::NewFlight(int mission) {
  auto* flight = new FlightClass(flightType_, nullptr, nullptr);
  flight->SetOwner(1);
  flight->SetUnitMission(static_cast<uint8_t>(mission));
  flight->SetCallsign(3, 2);
  EXPECT_EQ(vuDatabase->SilentInsert(flight), 1);
  return flight;
}

AircraftClass* DigitalBrainTest::Member(FlightClass* flight, int slot, float x, float y, float z,
                                        WayPointClass* waypoints) {
  SimInitData data = StartData(x, y, z, waypoints);
  data.campaignUnit = flight;
  data.pilotSlot = static_cast<uint8_t>(slot);
  data.country = 1;
  AircraftClass* aircraft = NewAircraft(1, &data);
  aircraft->SetCountry(1);
  return aircraft;
}

TestAirbase* DigitalBrainTest::NewAirbase(float x, float y, uint8_t owner) {
  // Only the first airbase of a test makes the lists; the flag also tells teardown to dispose of
  // them.
  if (!listsMade_) {
    TheCampaign.TheaterSizeX = TheCampaign.TheaterSizeY = 256;
    InitCampaignLists();
    listsMade_ = true;
  }
  auto* airbase = new TestAirbase(airbaseType_, owner);
  airbase->SetPosition(x, y, 0.0);
  EXPECT_EQ(vuDatabase->SilentInsert(airbase), 1);
  return airbase;
}

HostileTeams::HostileTeams() {
  for (int team : {1, 2}) {
    saved_[static_cast<size_t>(team)] = TeamInfo[team];
    TeamInfo[team] = new TeamClass(0, static_cast<uint8_t>(team));
  }
  SetRelations(1, 2, 5);
  SetRelations(2, 1, 5);
}

// Deletes whatever the table holds by then, so a test must not delete these teams itself.
HostileTeams::~HostileTeams() {
  for (int team : {1, 2}) {
    delete TeamInfo[team];
    TeamInfo[team] = saved_[static_cast<size_t>(team)];
  }
}

}  // namespace simtest

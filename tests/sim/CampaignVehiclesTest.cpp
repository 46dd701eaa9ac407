// The sim's side of deaggregation: the campaign's vehicle record made into a sim aircraft by the
// factory, another machine's id and state block taken, and what the vehicle reports back.
#include <gtest/gtest.h>

#include "AircraftTestSupport.h"
#include "campaign/core/CampaignSimHooks.h"
#include "campaign/units/air/Flight.h"
#include "platform/ByteFields.h"
#include "sim/aircraft/AircraftFactory.h"
#include "sim/core/CampaignVehicles.h"
#include "sim/core/SimObjectFactory.h"
#include "sim/core/objects/GameManager.h"
#include "vortlib/classtable/ClassTable.h"
#include "vu/core/VuDatabase.h"

namespace simtest {
namespace {

class CampaignVehiclesTest : public AircraftTest {
 protected:
  void SetUp() override {
    AircraftTest::SetUp();
    savedFactories_ = CurrentSimVehicleFactories();
    savedHooks_ = CurrentCampaignSimHooks();
    RegisterAircraftFactory();
    RegisterCampaignSimHooks();
    // A flight class of one fighter per roster slot.
    const int index = static_cast<int>(gClassTables.entries.size());
    gClassTables.entries.push_back(gamelayer::MakeEntry(index, {2, 6, 1, 1}));
    gClassTables.units.resize(static_cast<size_t>(index + 1));
    gClassTables.units[static_cast<size_t>(index)].VehicleType[0] = static_cast<int16_t>(fighter);
    gClassTables.entries.back().dataType = ClassDataKind::unit;
    gClassTables.entries.back().dataPtr = &gClassTables.units[static_cast<size_t>(index)];
    flightType_ = TypeOf(index);
    unit_ = NewUnit();
  }
  void TearDown() override {
    SetCampaignSimHooks(savedHooks_);
    SetSimVehicleFactories(savedFactories_);
    AircraftTest::TearDown();
  }
  CampaignVehicleRecord Record() const {
    CampaignVehicleRecord record;
    record.unit = unit_;
    record.entityType = TypeOf(fighter);
    record.slot = 1;
    record.pilotSlot = 2;
    record.country = 3;
    record.x = 1000.0f, record.y = 2000.0f, record.z = -9000.0f;
    return record;
  }

  SimVehicleFactories savedFactories_;
  CampaignSimHooks savedHooks_;
  TestUnit* unit_ = nullptr;
  uint16_t flightType_ = 0;
};

// The player's flight of one aircraft deaggregates into a sim aircraft the game manager finds in
// its pilot slot, and reaggregation marks it for removal.
TEST_F(CampaignVehiclesTest, AFlightDeaggregatesIntoAircraftThePlayerCanTake) {
  auto* flight = new FlightClass(flightType_, nullptr, nullptr);
  flight->SetOwner(1);
  flight->SetSlotVehicles(0, 1);
  flight->SetAircraftStatus(0, FlightAircraft::present);
  flight->SetPilot(0, 0);
  ASSERT_EQ(vuDatabase->SilentInsert(flight), 1);
  ASSERT_EQ(flight->Deaggregate(nullptr), 1);
  auto* aircraft = dynamic_cast<AircraftClass*>(flight->GetComponentByIndex(0));
  ASSERT_NE(aircraft, nullptr);
  EXPECT_EQ(aircraft->GetCampaignObject(), flight);
  EXPECT_EQ(GameManager.FindPlayerEntity(flight, 0), aircraft);
  EXPECT_EQ(flight->Reaggregate(nullptr), 1);
  EXPECT_EQ(flight->GetRoster(), 0x1u);
  EXPECT_TRUE(flight->IsAggregate());
}

TEST_F(CampaignVehiclesTest, TheRecordMakesAnAircraftOfTheUnitInItsPilotSlot) {
  VuEntity* made = CreateCampaignVehicle(Record());
  auto* aircraft = dynamic_cast<AircraftClass*>(made);
  ASSERT_NE(aircraft, nullptr);
  EXPECT_EQ(vuDatabase->Find(aircraft->Id()), aircraft);
  EXPECT_EQ(aircraft->PilotSlot(), 2);
  EXPECT_EQ(aircraft->UnitSlot(), 1);
  EXPECT_EQ(aircraft->GetCampaignObject(), unit_);
  EXPECT_FLOAT_EQ(static_cast<float>(aircraft->XPos()), 1000.0f);
  CampaignVehicleReport report;
  ReadCampaignVehicle(aircraft, &report);
  EXPECT_EQ(report.slot, 1);
  EXPECT_TRUE(report.alive);
  SimBaseSpecialData state;
  platform::ByteReader in(report.state, sizeof report.state);
  ASSERT_TRUE(platform::DecodeFields(state, in));
  EXPECT_EQ(state.country, aircraft->SpecialData().country);
}

// The aircraft carries the fuel its flight gives it (without it, it flew with empty tanks and its
// engine flamed out at the start).
TEST_F(CampaignVehiclesTest, TheAircraftTakesTheFuelOfItsRecord) {
  CampaignVehicleRecord record = Record();
  record.fuel = 2500;
  auto* aircraft = dynamic_cast<AircraftClass*>(CreateCampaignVehicle(record));
  ASSERT_NE(aircraft, nullptr);
  EXPECT_EQ(aircraft->GetFuel(), 2500);
  EXPECT_FALSE(aircraft->theAirframe->IsSet(AirframeClass::EngineOff));
}

// From another machine's data the vehicle takes the owner's id and its state block.
TEST_F(CampaignVehiclesTest, RemoteDataGivesTheIdAndTheStateBlock) {
  CampaignVehicleRecord record = Record();
  record.remote = true;
  record.kind = 5;
  record.id = VU_ID{0x4321, vuLocalSession.creator};
  SimBaseSpecialData state;
  state.country = 6;
  state.status = 2;
  state.powerLevel = 0.75f;
  platform::ByteWriter out(record.state, sizeof record.state);
  ASSERT_TRUE(platform::EncodeFields(state, out));
  auto* aircraft = dynamic_cast<AircraftClass*>(CreateCampaignVehicle(record));
  ASSERT_NE(aircraft, nullptr);
  EXPECT_EQ(aircraft->Id(), record.id);
  EXPECT_EQ(aircraft->SpecialData().country, 6);
  EXPECT_EQ(aircraft->SpecialData().status, 2);
  EXPECT_FLOAT_EQ(aircraft->SpecialData().powerLevel, 0.75f);
}

}  // namespace
}  // namespace simtest

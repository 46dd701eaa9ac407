// The sim's side of deaggregation: the campaign's vehicle record made into a sim aircraft by the
// factory, another machine's id and state block taken, and what the vehicle reports back.
#include <gtest/gtest.h>

#include "AircraftTestSupport.h"
#include "campaign/core/CampaignSimHooks.h"
#include "platform/ByteFields.h"
#include "sim/aircraft/AircraftFactory.h"
#include "sim/core/CampaignVehicles.h"
#include "sim/core/SimObjectFactory.h"
#include "vu/VuDatabase.h"

namespace simtest {
namespace {

class CampaignVehiclesTest : public AircraftTest {
 protected:
  void SetUp() override {
    AircraftTest::SetUp();
    savedFactories_ = CurrentSimVehicleFactories();
    savedHooks_ = CurrentCampaignSimHooks();
    RegisterAircraftFactory();
    RegisterCampaignVehicleHooks();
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
};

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

// The tower's "go elsewhere" (its airbase has no runway for the aircraft): the pilot picks the
// nearer of the team's nearest airbase with a runway and the flight's home base, else the nearest
// friendly airstrip, and flies there at 5,000 ft; with nowhere to go he stays ingressing.
#include <gtest/gtest.h>

#include "BrainTestSupport.h"
#include "campaign/Campaign.h"
#include "campaign/entities/CampaignLists.h"
#include "campaign/map/WayPoint.h"
#include "campaign/units/air/Flight.h"
#include "vortlib/messages/controllers/ControllerHooks.h"
#include "vortlib/messages/controllers/ControllerMessages.h"
#include "vu/core/VuDatabase.h"

namespace simtest {
namespace {

constexpr float kCell = 3279.98f;
constexpr uint8_t kTakeoffAction = 1;

class AlternateAirbaseTest : public DigitalBrainTest {
 protected:
  void SetUp() override {
    DigitalBrainTest::SetUp();
    airstripType_ = NewClassType({3, 4, 2});
    teams_.emplace();
  }
  void TearDown() override {
    teams_.reset();
    if (listsMade_) DisposeObjectiveProximityList();
    DigitalBrainTest::TearDown();
  }
  // A field of the type at the centre of the cell, in the campaign's lists.
  TestAirbase* Field(uint16_t type, float cellX, float cellY, uint8_t owner) {
    if (!listsMade_) {
      TheCampaign.TheaterSizeX = TheCampaign.TheaterSizeY = 256;
      InitCampaignLists();
      InitObjectiveProximityList();
      listsMade_ = true;
    }
    auto* field = new TestAirbase(type, owner);
    field->SetPosition((cellX + 0.5f) * kCell, (cellY + 0.5f) * kCell, 0.0);
    EXPECT_EQ(vuDatabase->SilentInsert(field), 1);
    return field;
  }
  // A brain on an aircraft of a flight taking off from the home field, at cell (10, 10).
  std::unique_ptr<TestBrain> PilotFrom(CampBaseClass* home) {
    FlightClass* flight = NewFlight(1);
    if (home != nullptr) flight->AddUnitWP(0, 0, 0, 0.0f, 0, 0, kTakeoffAction)->SetWPTarget(home->Id());
    AircraftClass* aircraft = Member(flight, 0, 10.5f * kCell, 10.5f * kCell, -10000.0f);
    return BrainOf(aircraft);
  }
  uint16_t airstripType_ = 0;
  std::optional<HostileTeams> teams_;
};

TEST_F(AlternateAirbaseTest, TheNearerOfTheNearestFriendlyAirbaseAndTheHomeFieldIsChosen) {
  TestAirbase* far = Field(airbaseType_, 40.0f, 10.0f, 1);
  TestAirbase* near = Field(airbaseType_, 18.0f, 10.0f, 1);
  Field(airbaseType_, 12.0f, 10.0f, 2);  // nearer still, but the enemy's
  TestAirbase* strip = Field(airstripType_, 14.0f, 10.0f, 1);

  // Without a home field: the nearest friendly airbase, with its cell (grid x runs east, the
  // sim's y).
  AtcAlternate alternate = PilotFrom(nullptr)->AlternateAirbase();
  EXPECT_EQ(alternate.airbase, near);
  EXPECT_FALSE(alternate.airstrip);
  EXPECT_EQ(alternate.x, 10);
  EXPECT_EQ(alternate.y, 18);

  // A far home field loses to the nearest airbase; a nearer home airstrip wins.
  EXPECT_EQ(PilotFrom(far)->AlternateAirbase().airbase, near);
  alternate = PilotFrom(strip)->AlternateAirbase();
  EXPECT_EQ(alternate.airbase, strip);
  EXPECT_TRUE(alternate.airstrip);
  EXPECT_EQ(alternate.runwayWord, 0);
}

TEST_F(AlternateAirbaseTest, WithNoAirbaseAnAirstripServesAndWithNothingThePilotStaysIngressing) {
  TestAirbase* strip = Field(airstripType_, 30.0f, 10.0f, 1);
  EXPECT_EQ(PilotFrom(nullptr)->AlternateAirbase().airbase, strip);
  EXPECT_TRUE(PilotFrom(nullptr)->AlternateAirbase().airstrip);

  vuDatabase->Remove(strip);
  auto brain = PilotFrom(nullptr);
  const VU_ID before = brain->airbaseId;
  EXPECT_EQ(brain->AlternateAirbase().airbase, nullptr);
  brain->ReceiveAtcCommand(static_cast<int>(ATCCmd::kGoElsewhere), 0, 0);
  EXPECT_EQ(brain->GetATCStatus(), AtcStatus::lIngressing);
  EXPECT_EQ(brain->airbaseId, before);
}

TEST_F(AlternateAirbaseTest, GoingElsewhereTakesTheNewAirbaseAndSteersToItAtFiveThousandFeet) {
  TestAirbase* home = Field(airbaseType_, 11.0f, 10.0f, 1);
  TestAirbase* other = Field(airbaseType_, 25.0f, 10.0f, 1);
  auto brain = PilotFrom(home);
  brain->airbaseId = home->Id();  // the tower that has no runway for him

  // The home field is nearest; told to go elsewhere from another airbase he would go home.
  ASSERT_EQ(brain->AlternateAirbase().airbase, home);
  vuDatabase->Remove(home);
  brain->ReceiveAtcCommand(static_cast<int>(ATCCmd::kGoElsewhere), 0, 0);
  EXPECT_EQ(brain->airbaseId, other->Id());
  EXPECT_EQ(brain->GetATCStatus(), AtcStatus::lIngressing);
  float x = 0.0f, y = 0.0f, z = 0.0f;
  brain->GetTrackPoint(&x, &y, &z);
  EXPECT_FLOAT_EQ(x, static_cast<float>(other->XPos()));
  EXPECT_FLOAT_EQ(y, static_cast<float>(other->YPos()));
  EXPECT_FLOAT_EQ(z, -5000.0f);
}

}  // namespace
}  // namespace simtest

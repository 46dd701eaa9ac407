// The campaign's answers to the slot requests: a flight's four slots read and written as the
// requests see them, the player pilot numbers it gives out, a new dogfight flight, a team change
// with its callsign and a deletion.
#include <gtest/gtest.h>

#include <vector>

#include "UnitWorld.h"
#include "campaign/modes/FlightSlotHooks.h"
#include "campaign/units/air/Callsigns.h"
#include "campaign/units/air/Flight.h"
#include "vortlib/messages/game/SlotMessages.h"
#include "vu/core/VuDatabase.h"

namespace {

class FlightSlotHooksTest : public UnitWorldTest {
 protected:
  void SetUp() override {
    UnitWorldTest::SetUp();
    previous_ = SetUnitBuilder(UnitKind::flight, FlightBuilder());
    RegisterFlightSlotHooks();
    hooks_ = CurrentSlotMessageHooks();
    savedCallsigns_ = CallsignTable();
  }
  void TearDown() override {
    CallsignTable() = savedCallsigns_;
    SetSlotMessageHooks({});
    SetUnitBuilder(UnitKind::flight, previous_);
    UnitWorldTest::TearDown();
  }
  // The number's bit of the id in the callsign table.
  static bool Used(uint8_t id, uint8_t number) { return (CallsignTable()[id] & 1u << (number - 1)) != 0; }
  UnitBuilder previous_;
  SlotMessageHooks hooks_;
  std::vector<uint8_t> savedCallsigns_;
};

TEST_F(FlightSlotHooksTest, TheSlotsAreTheFlightsRosterPilotStatusAndPlayerBytes) {
  FlightClass* flight = NewFlight(kFlightUnit, nullptr, nullptr);
  ASSERT_EQ(vuDatabase->SilentInsert(flight), 1);
  ASSERT_TRUE(hooks_.isFlight(flight));
  hooks_.setSlot(flight, 2, FlightSlotBytes{7, 3, FlightSlotBytes::kAircraft, 5});
  EXPECT_EQ(flight->GetRosterSlot(2), 7);
  EXPECT_EQ(flight->GetPilot(2), 3);
  EXPECT_EQ(flight->GetAircraftStatus(2), FlightAircraft::present);
  EXPECT_EQ(flight->GetSlotPlayer(2), 5);
  EXPECT_EQ(hooks_.slot(flight, 2), (FlightSlotBytes{7, 3, FlightSlotBytes::kAircraft, 5}));
  hooks_.setSlotVehicles(flight, 2, 1);
  hooks_.setSlotVehicles(flight, 3, 1);
  EXPECT_EQ(hooks_.aircraft(flight), 2);
  // Player pilot numbers follow the four computer pilots' slots.
  EXPECT_EQ(hooks_.newPilotSlot(flight), 4);
  EXPECT_EQ(hooks_.newPilotSlot(flight), 5);
  hooks_.resetCallsign(flight);
  EXPECT_EQ(flight->GetCallsignId(), 0);
  EXPECT_EQ(flight->GetCallsignNumber(), 0);
  hooks_.deleteFlight(flight);
  EXPECT_EQ(vuDatabase->Find(flight->Id()), nullptr);
}

TEST_F(FlightSlotHooksTest, ANewDogfightFlightHasTheTeamAFreeTeamCallsignAndFourEmptySlotsUntilInserted) {
  CallsignTable().assign(160, 0);
  MarkCallsignUsed(1, 1);
  VuEntity* made = hooks_.newDogfightFlight(kFlightUnit, 3);
  auto* flight = dynamic_cast<FlightClass*>(made);
  ASSERT_NE(flight, nullptr);
  EXPECT_EQ(flight->GetCountry(), 3);
  // Team 3's ids are 1, 21, ...: number 1 of id 1 is taken.
  EXPECT_EQ(flight->GetCallsignId(), 21);
  EXPECT_EQ(flight->GetCallsignNumber(), 1);
  EXPECT_TRUE(Used(21, 1));
  for (int slot = 0; slot < FlightClass::kAircraft; ++slot) {
    EXPECT_EQ(hooks_.slot(flight, slot), (FlightSlotBytes{0, 255, 0, 255})) << slot;
  }
  EXPECT_EQ(hooks_.aircraft(flight), 0);
  EXPECT_EQ(vuDatabase->Find(flight->Id()), nullptr);
  hooks_.insertFlight(flight);
  EXPECT_EQ(vuDatabase->Find(flight->Id()), flight);
  hooks_.insertFlight(flight);  // once only
  EXPECT_EQ(vuDatabase->Find(flight->Id()), flight);
}

// A type change gives the flight the new type and that type's class data.
TEST_F(FlightSlotHooksTest, ATypeChangeBringsTheNewTypesClassData) {
  FlightClass* flight = NewFlight(kFlightUnit, nullptr, nullptr);
  ASSERT_EQ(vuDatabase->SilentInsert(flight), 1);
  EXPECT_EQ(flight->GetUnitClassData(), &UnitData(kFlightUnit));
  hooks_.changeType(flight, kHelicopterFlight);
  EXPECT_EQ(flight->Type(), kHelicopterFlight);
  EXPECT_EQ(flight->GetUnitClassData(), &UnitData(kHelicopterFlight));
}

// A team change gives the old callsign back and takes the new team's first free default one
// (team 2's ids are 7, 88, ...); a team without default callsigns leaves the flight the one it had,
// still marked used.
TEST_F(FlightSlotHooksTest, ATeamChangeSwapsTheCallsignForOneOfTheNewTeams) {
  CallsignTable().assign(160, 0);
  FlightClass* flight = NewFlight(kFlightUnit, nullptr, nullptr);
  ASSERT_EQ(vuDatabase->SilentInsert(flight), 1);
  flight->SetOwner(1);
  flight->SetCallsign(121, 3);
  MarkCallsignUsed(121, 3);
  MarkCallsignUsed(7, 1);
  hooks_.changeTeam(flight, 2);
  EXPECT_EQ(flight->GetCountry(), 2);
  EXPECT_EQ(flight->GetCallsignId(), 88);
  EXPECT_EQ(flight->GetCallsignNumber(), 1);
  EXPECT_TRUE(Used(88, 1));
  EXPECT_FALSE(Used(121, 3)) << "the old callsign is free again";
  hooks_.changeTeam(flight, 6);
  EXPECT_EQ(flight->GetCountry(), 6);
  EXPECT_EQ(flight->GetCallsignId(), 88);
  EXPECT_EQ(flight->GetCallsignNumber(), 1);
  EXPECT_TRUE(Used(88, 1)) << "kept, so no other flight takes it";
}

}  // namespace

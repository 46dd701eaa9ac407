// A dead dogfight aircraft regenerates: built again from the record it was made with, full of
// fuel, the ejected and dead flags gone, and the player's aircraft his again with its autopilot
// off.
#include <gtest/gtest.h>

#include <memory>

#include "AircraftTestSupport.h"
#include "GameClassTable.h"
#include "campaign/units/air/Flight.h"
#include "sim/airframe/Airframe.h"
#include "sim/aircraft/AircraftHooks.h"
#include "vortlib/classtable/ClassTable.h"
#include "vortlib/entities/VortanSessionEntity.h"
#include "vortlib/messages/game/SlotMessages.h"
#include "vu/core/VuDatabase.h"

namespace simtest {
namespace {

constexpr int32_t kPlayerControlled = 0x10000;

class AircraftRegenerateTest : public AircraftTest {
 protected:
  void SetUp() override {
    AircraftTest::SetUp();
    const int index = static_cast<int>(gClassTables.entries.size());
    gClassTables.entries.push_back(gamelayer::MakeEntry(index, {2, 6, 1, 1}));
    flight_ = new FlightClass(TypeOf(index), nullptr, nullptr);
    flight_->SetOwner(1);
    ASSERT_EQ(vuDatabase->SilentInsert(flight_), 1);
  }
  void TearDown() override {
    SetAircraftHooks(AircraftHooks{});
    if (local_ != nullptr) local_->SetPlayerEntity(nullptr);
    AircraftTest::TearDown();
  }
  // A member of the flight in the air that keeps its creation record, as the dogfight's do.
  AircraftClass* Member(int flag) {
    SimInitData data = StartData(1000.0f, 2000.0f, -10000.0f);
    data.campaignUnit = flight_;
    AircraftClass* a = NewAircraft(flag, &data);
    a->regenData = std::make_unique<SimInitData>(data);
    return a;
  }
  static void ShootDown(AircraftClass* a) {
    a->theAirframe->fuel = 0.0f;
    a->theAirframe->externalFuel = 0.0f;
    a->SetFlag(SimFlag::dead | SimFlag::ejected | SimFlag::exploding | SimFlag::firing);
  }

  FlightClass* flight_ = nullptr;
};

TEST_F(AircraftRegenerateTest, ComesBackFullOfFuelWithoutTheDeadAndEjectedFlags) {
  AircraftClass* a = Member(1);
  ShootDown(a);
  a->Regenerate();
  EXPECT_GT(a->GetFuel(), 0);
  EXPECT_FALSE(a->IsDead());
  EXPECT_FALSE(a->IsSetFlag(SimFlag::ejected));
  EXPECT_FALSE(a->IsExploding());
  EXPECT_FALSE(a->IsSetFlag(SimFlag::firing));
  EXPECT_TRUE(a->HasPilot());
  EXPECT_EQ(a->isDigital, 1);
  EXPECT_FLOAT_EQ(a->GetStrengthRatio(), 1.0f);
}

TEST_F(AircraftRegenerateTest, ThePlayersAircraftIsHisAgainWithTheAutopilotOff) {
  static int taken = 0;
  taken = 0;
  AircraftHooks hooks;
  hooks.takePlayerAircraft = [](SimBaseClass*) { ++taken; };
  SetAircraftHooks(hooks);
  AircraftClass* a = Member(0);
  MakePlayer(a);
  local_->SetPlayerEntity(a);
  a->MakePlayerVehicle();
  a->SetAutopilot(AircraftClass::kCombatAP);
  ShootDown(a);
  a->Regenerate();
  EXPECT_GT(a->GetFuel(), 0);
  EXPECT_FALSE(a->IsDead());
  EXPECT_EQ(a->isDigital, 0);
  EXPECT_TRUE(a->IsSetFlag(kPlayerControlled));
  EXPECT_EQ(a->autopilotType, AircraftClass::kAPOff);
  EXPECT_EQ(SimDriver.PlayerEntity(), a);
  EXPECT_EQ(taken, 1);
}

// The regeneration message's answers: a dead aircraft is ready, flagged once, and comes back at
// the message's place (its record keeps the heading).
TEST_F(AircraftRegenerateTest, TheMessageBringsItBackAtItsPlace) {
  SlotMessageHooks hooks;
  AddAircraftRegenerationHooks(hooks);
  AircraftClass* a = Member(1);
  EXPECT_FALSE(hooks.regenerationReady(a));
  ShootDown(a);
  EXPECT_TRUE(hooks.regenerationReady(a));
  EXPECT_FALSE(hooks.regenerationFlagged(a));
  hooks.flagForRegeneration(a);
  EXPECT_TRUE(hooks.regenerationFlagged(a));
  hooks.regenerate(a, 5000.0f, 6000.0f, -12000.0f, 1.5f);
  EXPECT_FALSE(a->IsDead());
  EXPECT_FALSE(hooks.regenerationFlagged(a));
  EXPECT_NEAR(a->XPos(), 5000.0, 1.0);
  EXPECT_NEAR(a->YPos(), 6000.0, 1.0);
  EXPECT_NEAR(a->ZPos(), -12000.0, 1.0);
  EXPECT_FLOAT_EQ(a->regenData->heading, 1.5f);
}

TEST_F(AircraftRegenerateTest, WithoutItsFlightOrRecordNothingHappens) {
  AircraftClass* a = Airborne();
  ShootDown(a);
  a->Regenerate();
  EXPECT_TRUE(a->IsDead());
  EXPECT_EQ(a->GetFuel(), 0);
}

}  // namespace
}  // namespace simtest

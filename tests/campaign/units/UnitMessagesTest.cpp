// What the unit messages do to the unit they name: supply, random losses, engagement, sorties and
// an alert flight's scramble, as the owning machine takes them from the wire.
#include <gtest/gtest.h>

#include "LogCapture.h"
#include "UnitWorld.h"
#include "campaign/CampaignMessageAnswers.h"
#include "campaign/core/CampaignCore.h"
#include "campaign/units/UnitMessages.h"
#include "campaign/units/air/Flight.h"
#include "campaign/units/air/Squadron.h"
#include "campaign/units/ground/Battalion.h"
#include "platform/Rand.h"
#include "vortlib/messages/game/CampaignMessageHooks.h"
#include "vortlib/messages/game/CampaignMessages.h"
#include "vu/core/VuDatabase.h"

namespace {

// A battalion another machine owns.
class RemoteBattalion : public BattalionClass {
 public:
  using BattalionClass::BattalionClass;
  using VuEntity::SetOwnerIdQuietly;
};

class UnitMessagesTest : public UnitWorldTest {
 protected:
  void SetUp() override {
    UnitWorldTest::SetUp();
    saved_ = CurrentCampaignMessageHooks();
    battalions_ = SetUnitBuilder(UnitKind::battalion, BattalionBuilder());
    flights_ = SetUnitBuilder(UnitKind::flight, FlightBuilder());
    squadrons_ = SetUnitBuilder(UnitKind::squadron, SquadronBuilder());
    RegisterCampaignMessageHooks();
  }
  void TearDown() override {
    SetUnitBuilder(UnitKind::battalion, battalions_);
    SetUnitBuilder(UnitKind::flight, flights_);
    SetUnitBuilder(UnitKind::squadron, squadrons_);
    SetCampaignMessageHooks(saved_);
    UnitWorldTest::TearDown();
  }
  static int Send(const UnitClass* unit, int code, int16_t d0, int16_t d1, int16_t d2, VU_ID id = vuNullId) {
    UnitMsg message(unit->Id(), nullptr, false);
    message.code = static_cast<uint16_t>(code);
    message.data[0] = d0;
    message.data[1] = d1;
    message.data[2] = d2;
    message.id = id;
    return message.Process(false);
  }
  BattalionClass* Battalion(int16_t x = 10, int16_t y = 12) {
    auto* unit = new BattalionClass(kArmorBattalion, nullptr);
    unit->SetOwner(1);
    unit->SetGridLocation(x, y);
    unit->InitRoster();
    EXPECT_EQ(vuDatabase->SilentInsert(unit), 1);
    return unit;
  }
  SquadronClass* Squadron() {
    SquadronClass* squadron = NewSquadron(kSquadronUnit);
    squadron->SetOwner(1);
    squadron->SetGridLocation(4, 4);
    EXPECT_EQ(vuDatabase->SilentInsert(squadron), 1);
    return squadron;
  }
  FlightClass* Flight(SquadronClass* squadron) {
    FlightClass* flight = NewFlight(kFlightUnit, nullptr, squadron);
    flight->SetOwner(1);
    flight->SetGridLocation(6, 6);
    EXPECT_EQ(vuDatabase->SilentInsert(flight), 1);
    return flight;
  }

 private:
  CampaignMessageHooks saved_;
  UnitBuilder battalions_, flights_, squadrons_;
};

// Slot 255 of code 6: a squadron loses rand() mod (most + 1) (41 from seed 1), a player's squadron
// only that many; any other unit loses the most given, the highest slots first, until it is empty.
TEST_F(UnitMessagesTest, RandomLossesTakeTheHighestSlotsFirst) {
  const struct {
    bool squadron;
    bool player;
    int most;
    int losses;     // the squadron's losses byte after
    uint32_t left;  // the roster after, from 0xFFFFFFFF
  } cases[] = {
      {true, false, 3, 1, 0x3FFFFFFF},  // 41 % 4 = 1 counted; the three asked go
      {true, true, 3, 1, 0xBFFFFFFF},   // a player's squadron loses the one drawn
      {false, false, 5, 0, 0x1FFFFFFF},
      {false, false, 60, 0, 0},         // more than it has: every slot empties
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "squadron " << c.squadron << " player " << c.player << " most " << c.most);
    platform::Srand(1);
    UnitClass* unit = c.squadron ? static_cast<UnitClass*>(Squadron()) : Battalion();
    unit->SetRoster(0xFFFFFFFF);
    if (c.player) unit->SetEntityFlag(LocalFlag::flownByPlayer);
    Send(unit, UnitMsgCode::slotVehicles, UnitMsg::kRandomLosses, static_cast<int16_t>(c.most), 0);
    EXPECT_EQ(unit->GetLosses(), c.losses);
    const int lost = c.player ? 1 : std::min(c.most, 48);
    EXPECT_EQ(unit->CountVehicles(), 48 - lost);
    if (c.most <= 5) {
      EXPECT_EQ(unit->GetRoster(), c.left);
    }
  }
}

// The owner alone draws random losses: the others take the roster it sends.
TEST_F(UnitMessagesTest, RandomLossesAreTheOwnersToDraw) {
  auto* copy = new RemoteBattalion(kArmorBattalion, nullptr);
  copy->SetOwner(1);
  copy->SetGridLocation(10, 14);
  copy->SetOwnerIdQuietly(VU_ID{1, 0x0A000077});
  ASSERT_EQ(vuDatabase->SilentInsert(copy), 1);
  copy->SetRoster(0xFF);
  Send(copy, UnitMsgCode::slotVehicles, UnitMsg::kRandomLosses, 3, 0);
  EXPECT_EQ(copy->GetRoster(), 0xFFu);
}

// After code 6 a flight keeps the slot in its first aircraft roster slot that is free or holds it.
TEST_F(UnitMessagesTest, AFlightNotesTheSlotOfAVehicleChange) {
  FlightClass* flight = Flight(nullptr);
  flight->SetRosterSlot(0, 3);
  flight->SetRosterSlot(1, 255);
  flight->SetRosterSlot(2, 255);
  Send(flight, UnitMsgCode::slotVehicles, 5, 1, 0);
  EXPECT_EQ(flight->GetNumVehicles(5), 1);
  EXPECT_EQ(flight->GetRosterSlot(0), 3);
  EXPECT_EQ(flight->GetRosterSlot(1), 5);
  Send(flight, UnitMsgCode::slotVehicles, 3, 0, 0);
  EXPECT_EQ(flight->GetRosterSlot(0), 3) << "already held";
  EXPECT_EQ(flight->GetRosterSlot(2), 255);
}

TEST_F(UnitMessagesTest, SupplyAndEngagementReachTheBattalion) {
  BattalionClass* battalion = Battalion();
  BattalionClass* enemy = Battalion(11, 12);
  battalion->SetSupply(20);
  const int vehicles = battalion->CountVehicles();
  ASSERT_GT(vehicles, 0);
  Send(battalion, UnitMsgCode::supply, static_cast<int16_t>(vehicles / 2), 0, 0);
  EXPECT_EQ(battalion->GetSupply(), 20 + (vehicles / 2) * 100 / vehicles);

  Send(battalion, UnitMsgCode::engage, 0, 0, 0, VU_ID{999, 999});
  EXPECT_FALSE(battalion->IsEngaged()) << "an enemy that does not exist engages nothing";
  Send(battalion, UnitMsgCode::engage, 0, 0, 0, enemy->Id());
  EXPECT_TRUE(battalion->IsEngaged());
  EXPECT_EQ(battalion->GetTargetId(), enemy->Id());
  for (const uint32_t flag : {UnitFlag::canFire, UnitFlag::heldTarget, UnitFlag::supportInHand}) {
    EXPECT_NE(battalion->GetUnitFlags() & flag, 0u) << std::hex << flag;
  }
}

// A take-off's sortie (kind 4, one) counts for the squadron and each pilot of the flight; any
// other kind is refused with a line.
TEST_F(UnitMessagesTest, ASortieCountsForTheSquadronAndItsFlightsPilots) {
  SquadronClass* squadron = Squadron();
  FlightClass* flight = Flight(squadron);
  flight->SetPilot(0, 1);
  flight->SetPilot(1, 17);
  flight->SetPilot(2, 255);
  flight->SetPilot(3, 255);
  Send(squadron, UnitMsgCode::sorties, 0, 4, 1, flight->Id());
  EXPECT_EQ(squadron->GetMissionsFlown(), 1);
  EXPECT_EQ(squadron->GetPilotData(1)->missionsFlown, 1);
  EXPECT_EQ(squadron->GetPilotData(17)->missionsFlown, 1);
  EXPECT_EQ(squadron->GetPilotData(2)->missionsFlown, 0);
  LogCapture log("campaign");
  Send(squadron, UnitMsgCode::sorties, 0, 3, 1, flight->Id());
  EXPECT_EQ(squadron->GetMissionsFlown(), 1);
  EXPECT_EQ(log.Count("This is an obsolete use of this function!"), 1);
  Send(flight, UnitMsgCode::sorties, 0, 4, 1, flight->Id());
  EXPECT_EQ(squadron->GetMissionsFlown(), 1) << "only a squadron counts sorties";
}

// Code 11 scrambles only an alert flight of a squadron: it becomes an intercept of the entity.
TEST_F(UnitMessagesTest, AnAlertFlightScramblesToIntercept) {
  SquadronClass* squadron = Squadron();
  FlightClass* alert = Flight(squadron);
  FlightClass* other = Flight(squadron);
  BattalionClass* enemy = Battalion(20, 20);
  alert->SetUnitMission(8);
  other->SetUnitMission(15);
  Send(alert, UnitMsgCode::alertIntercept, 0, 0, 0, VU_ID{999, 999});
  EXPECT_EQ(alert->GetUnitMission(), 8) << "nothing to intercept";
  Send(alert, UnitMsgCode::alertIntercept, 0, 0, 0, enemy->Id());
  Send(other, UnitMsgCode::alertIntercept, 0, 0, 0, enemy->Id());
  EXPECT_EQ(alert->GetUnitMission(), 9);
  EXPECT_EQ(other->GetUnitMission(), 15);
}

}  // namespace

// A player's hold on a battalion from the map screens: held, released, the second hold set and
// cleared; a release or a second hold does nothing to a battalion not held.
TEST_F(UnitMessagesTest, TheHoldMessagesHoldAndReleaseABattalion) {
  struct Case {
    uint32_t before;
    uint32_t code;
    uint32_t after;
    bool secondObjectiveKept;
  };
  constexpr uint32_t kHeld = UnitFlag::commanded | UnitFlag::ordered;
  constexpr uint32_t kHoldBits = kHeld | UnitFlag::killThis | UnitFlag::assigned;
  const Case cases[] = {
      {0, DontPlanCode::hold, kHeld, true},
      {UnitFlag::assigned, DontPlanCode::hold, kHeld, true},
      {kHeld, DontPlanCode::release, 0, false},
      {UnitFlag::ordered, DontPlanCode::release, UnitFlag::ordered, true},
      {kHeld, DontPlanCode::setSecondHold, kHeld | UnitFlag::killThis, true},
      {0, DontPlanCode::setSecondHold, 0, true},
      {kHeld | UnitFlag::killThis, DontPlanCode::clearSecondHold, kHeld, true},
      {kHeld, 9, kHeld, true},
  };
  for (const Case& c : cases) {
    BattalionClass* unit = Battalion();
    const VU_ID second{4711, 1};
    unit->SetUnitFlags((unit->GetUnitFlags() & ~kHoldBits) | c.before);
    unit->SetSecondaryObjective(second);
    DontPlanMsg message(unit->Id(), nullptr, false);
    message.campId = unit->GetCampID();
    message.code = c.code;
    campaignhooks::DontPlan(message);
    EXPECT_EQ(unit->GetUnitFlags() & kHoldBits, c.after) << "flags " << c.before << ", code " << c.code;
    EXPECT_EQ(unit->GetSecondaryObjectiveId() == second, c.secondObjectiveKept) << "code " << c.code;
    Release(unit);
  }
}

// A hold naming anything but a battalion, or no unit at all, changes nothing.
TEST_F(UnitMessagesTest, AHoldOnlyHoldsABattalion) {
  auto* flight = AddUnit<TestAirUnit>(kFlightUnit, 10, 10, 1);
  DontPlanMsg message(flight->Id(), nullptr, false);
  message.campId = flight->GetCampID();
  message.code = DontPlanCode::hold;
  campaignhooks::DontPlan(message);
  EXPECT_EQ(flight->GetUnitFlags() & UnitFlag::commanded, 0u);
  message.campId = 60000;
  campaignhooks::DontPlan(message);
}

// A flight's vehicles as deaggregation asks for them: the present slots in order, the skill, the
// place in the air or at the airbase's point, the carrier start, the refusal without a queue
// place, weapons, fuel and texture set.
#include <gtest/gtest.h>

#include <vector>

#include "UnitWorld.h"
#include "campaign/core/CampaignSimHooks.h"
#include "campaign/map/WayPoint.h"
#include "campaign/units/air/Flight.h"
#include "campaign/units/air/Squadron.h"
#include "vu/core/VuDatabase.h"

namespace {

// The hooks installed in SetUp capture nothing and read these two when called, so a test can
// change the queue's answer half way through without installing them again. SetUp resets both,
// which keeps one test's answer out of the next.
int gQueuePoint = -1;
int gQueueDelay = 1;

class FlightDeaggregationTest : public UnitWorldTest {
 protected:
  void SetUp() override {
    UnitWorldTest::SetUp();
    SetUnitBuilder(UnitKind::flight, FlightBuilder());
    SetUnitBuilder(UnitKind::squadron, SquadronBuilder());
    UnitData(kFlightUnit).Fuel = 5000;
    // Kept before anything is replaced: the copy below starts from this set and overrides three
    // hooks, and TearDown puts the whole set back.
    saved_ = CurrentCampaignSimHooks();
    CampaignSimHooks hooks = saved_;
    hooks.takeoffQueueCheck = [](VuEntity*, VuEntity*, bool) { return gQueueDelay; };
    hooks.takeoffQueuePoint = [](VuEntity*, VuEntity*) { return gQueuePoint; };
    // Point and slot are folded into x so that a test can read back which place was asked for:
    // point 12 and slot 1 give 12001.
    hooks.groundPlacement = [](VuEntity*, VuEntity*, int point, int slot, CampaignVehicleRecord* record) {
      record->x = static_cast<float>(1000 * point + slot);
      return true;
    };
    SetCampaignSimHooks(hooks);
    gQueuePoint = -1;
    gQueueDelay = 1;
  }
  void TearDown() override {
    SetCampaignSimHooks(saved_);
    UnitWorldTest::TearDown();
  }
  // A flight with present aircraft in the slots, at the take-off waypoint of the airbase.
  FlightClass* AddFlight(const std::vector<int>& present, CampBaseClass* airbase, SquadronClass* squadron = nullptr,
                         uint8_t firstAction = 1) {
    FlightClass* flight = NewFlight(kFlightUnit, nullptr, squadron);
    flight->SetOwner(1);
    flight->SetGridLocation(10, 20);
    for (const int slot : present) flight->SetAircraftStatus(slot, FlightAircraft::present);
    WayPointClass* takeoff = flight->AddUnitWP(10, 20, 0, 500.0f, 0, 0, firstAction);
    if (airbase != nullptr) takeoff->SetWPTarget(airbase->Id());
    flight->AddUnitWP(10, 30, 20000, 500.0f, 0, 0, 0);
    // EXPECT rather than ASSERT, because gtest's fatal assertions only compile in functions that
    // return void.
    EXPECT_EQ(vuDatabase->SilentInsert(flight), 1);
    return flight;
  }
  // Every vehicle's record, as the unit's deaggregation asks for them (positions from 0, 0, 0).
  static std::vector<CampaignVehicleRecord> Records(FlightClass* flight, int vehicles) {
    std::vector<CampaignVehicleRecord> records;
    CampaignVehicleRecord record;
    // Successive calls give successive present aircraft. A negative answer ends the loop early, so
    // a refused flight shows up as a short vector; the tests check the size before they index into
    // it.
    for (int i = 0; i < vehicles; ++i) {
      record.x = record.y = record.z = 0.0f;
      if (flight->GetDeaggregationData(&record, false) < 0) break;
      records.push_back(record);
      // The list that comes with a record is freed here, and the pointer is cleared before the
      // same record is handed in again.
      DeleteWPList(record.waypoints);
      record.waypoints = nullptr;
    }
    return records;
  }

 private:
  CampaignSimHooks saved_;
};

TEST_F(FlightDeaggregationTest, PresentSlotsComeInOrderWithTheirSkillAndFormationPlace) {
  FlightClass* flight = AddFlight({0, 2, 3}, nullptr, nullptr, 0);  // in the air
  // 7 % 5 gives skill 2 and 14 % 5 gives skill 4. Slot 3 gets no pilot, so its 255 is what goes
  // through the same modulo.
  flight->SetPilot(0, 7);  // no squadron: the index modulo 5
  flight->SetPilot(2, 14);
  const auto records = Records(flight, 3);
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[0].pilotSlot, 0);
  EXPECT_EQ(records[1].pilotSlot, 2);
  EXPECT_EQ(records[2].pilotSlot, 3);
  EXPECT_EQ(records[0].skill, 2);
  EXPECT_EQ(records[1].skill, 4);
  EXPECT_EQ(records[2].skill, 0) << "255 % 5 = 0";
  // Heading 0 (north): slot 2 sits 17129 feet along -x (across) and 6235 feet along y.
  EXPECT_FLOAT_EQ(records[0].x, 0.0f);
  EXPECT_FLOAT_EQ(records[1].x, -17129.0f);
  EXPECT_FLOAT_EQ(records[1].y, 6235.0f);
  EXPECT_EQ(records[1].takeoffPoint, 0);
  EXPECT_EQ(records[1].textureSet, 65535) << "no squadron";
  EXPECT_EQ(records[1].fuel, 5000);
}

TEST_F(FlightDeaggregationTest, AnAirbaseQueuePlaceStartsTheAircraftOnTheGround) {
  TestCampEntity* airbase = Add(kAirbaseObjective, 10, 20, 1);
  gQueuePoint = 12;
  SquadronClass* squadron = NewSquadron(kSquadronUnit);
  squadron->SetTextureSet(3);
  ASSERT_EQ(vuDatabase->SilentInsert(squadron), 1);
  FlightClass* flight = AddFlight({0, 1}, airbase, squadron);
  const auto records = Records(flight, 2);
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].takeoffPoint, 12);
  EXPECT_FLOAT_EQ(records[1].x, 12001.0f) << "the controller's place of slot 1";
  EXPECT_EQ(records[1].textureSet, 3);
}

TEST_F(FlightDeaggregationTest, WithoutAPlaceInItsAirbasesQueueTheFlightIsCancelled) {
  TestCampEntity* airbase = Add(kAirbaseObjective, 10, 20, 1);
  gQueuePoint = 0;
  SquadronClass* squadron = NewSquadron(kSquadronUnit);
  ASSERT_EQ(vuDatabase->SilentInsert(squadron), 1);
  FlightClass* flight = AddFlight({0, 1}, airbase, squadron);
  // Called directly and not through Records, which stops on any negative answer and would hide the
  // difference between -2 and -1.
  CampaignVehicleRecord record;
  EXPECT_EQ(flight->GetDeaggregationData(&record, false), -2) << "cancelled: the flight's end check runs";
  DeleteWPList(record.waypoints);
  EXPECT_TRUE(flight->IsDead()) << "cancelled";

  // The point is valid again, so the refusal now comes from the queue check alone. Point 0 above
  // ended the flight; a delay of 0 only postpones it, and the flight must come through untouched.
  gQueuePoint = 12;
  gQueueDelay = 0;  // the queue refuses the flight
  FlightClass* refused = AddFlight({0}, airbase);
  CampaignVehicleRecord later;
  EXPECT_EQ(refused->GetDeaggregationData(&later, false), -1) << "not now";
  DeleteWPList(later.waypoints);
  EXPECT_FALSE(refused->IsDead());
  EXPECT_EQ(refused->Deaggregate(nullptr), 0);
  EXPECT_TRUE(refused->IsAggregate());
  EXPECT_FALSE(refused->IsDead()) << "a flight that cannot start yet is kept for later";
  EXPECT_EQ(refused->GetAircraftStatus(0), FlightAircraft::present);
}

TEST_F(FlightDeaggregationTest, AFlightAtACarrierStartsInFormationAroundIt) {
  auto* carrier = AddUnit<TestGroundUnit>(kTaskForce, 10, 20, 1);
  // The first waypoint has the default take-off action, yet takeoffPoint stays 0: it is the
  // carrier as target that leads to the formation start. Slot 1 is 5655 feet off along both axes,
  // about 7997 in a straight line.
  FlightClass* flight = AddFlight({0, 1}, carrier);
  const auto records = Records(flight, 2);
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].takeoffPoint, 0);
  EXPECT_FLOAT_EQ(records[1].x, -5655.0f);
  EXPECT_FLOAT_EQ(records[1].y, -5655.0f);
}

}  // namespace

// The parking spot an airbase keeps for a sim aircraft: an airplane under the tower gets the
// nearest free spot of its airframe's kind that it can still taxi to, a helicopter a pad first; the
// spot is held for the aircraft's unit and slot. On the host a machine's request is answered to the
// aircraft's owner, whose pilot keeps the spot.
#include <gtest/gtest.h>

#include "ATCTestWorld.h"
#include "VuTestLibrary.h"
#include "campaign/CampaignMessageAnswers.h"
#include "campaign/core/CampaignCore.h"
#include "campaign/objectives/ObjectivePoints.h"
#include "vortlib/classtable/ClassTable.h"
#include "vortlib/entities/VortanSessionEntity.h"
#include "vortlib/messages/game/CampaignMessageHooks.h"
#include "vortlib/messages/game/CampaignMessages.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuGroupEntity.h"
#include "vu/core/VuMessageQueue.h"

namespace atctest {
namespace {

constexpr uint8_t F = PointData::kFirst, L = PointData::kLast;

PointData At(uint8_t type, uint8_t flags, float north, float east, uint16_t back = 0, uint16_t forward = 0) {
  PointData point;
  point.type = type;
  point.flags = flags;
  point.offsetNorth = north;
  point.offsetEast = east;
  point.branchBack = back;
  point.branchForward = forward;
  return point;
}

PointHeader List(uint8_t type, int16_t first, uint8_t lastOffset, int16_t next) {
  PointHeader header;
  header.type = type;
  header.first = first;
  header.lastOffset = lastOffset;
  header.next = next;
  return header;
}

class TestGame : public VuGameEntity {
 public:
  using VuGameEntity::VuGameEntity;
  using VuEntity::SetOwnerIdQuietly;
};

// This machine's session, in a game without joining it.
class LocalSessionEntity : public VortanSessionEntity {
 public:
  explicit LocalSessionEntity(uint32_t address) : VortanSessionEntity(0xFFFFFFFFu, "local") {
    SetSessionId(address);
    SetId(VuSessionId(address));
    SetOwnerIdQuietly(VuSessionId(address));
  }
  void EnterGameQuietly(VU_ID game) {
    game_ = nullptr;
    gameId_ = game;
  }
};

// An aircraft whose pilot keeps no tower state; with `airplane` false, neither an airplane nor a
// helicopter.
class PlainAircraft : public VortanEntity {
 public:
  explicit PlainAircraft(bool airplane) : VortanEntity(kAircraftVehicle), airplane_(airplane) {
    SetEntityKind(EntityKind::sim);
  }
  void Wake() override {}
  void Sleep() override {}
  bool IsAirplane() const override { return airplane_; }

 private:
  bool airplane_;
};

// A helicopter of the tower's world.
class TestHelicopter : public TestPlane {
 public:
  bool IsAirplane() const override { return false; }
  bool IsHelicopter() const override { return true; }
  VortanEntity* GetCampaignObject() const override { return unit; }
  int GetPilotSlot() const override { return slot; }
  VortanEntity* unit = nullptr;
  int slot = 0;
};

// An airplane of a flight, in a slot of it.
class FlightPlane : public TestPlane {
 public:
  VortanEntity* GetCampaignObject() const override { return unit; }
  int GetPilotSlot() const override { return slot; }
  VortanEntity* unit = nullptr;
  int slot = 0;
};

// One runway end (points 1..3) and a taxiway (4..9) that leaves it just after its first point; the
// taxiway holds two small spots and a large one; a helicopter pad row (10, 11) beside them.
class AircraftParkingTest : public ATCWorldTest {
 protected:
  void SetUp() override {
    ATCWorldTest::SetUp();
    gClassTables.pointHeaders = {
        PointHeader{},
        List(kRunwayHeader, 1, 2, 2),
        List(8, 4, 5, 3),
        List(8, 10, 1, 0),
    };
    gClassTables.points = {
        PointData{},
        At(1, F, -1500, 0), At(2, 0, -1300, 0), At(1, L, 1500, 0),
        At(3, F, -1300, 300, 2), At(3, 0, -1000, 300), At(11, 0, -900, 450), At(12, 0, -600, 450),
        At(3, 0, -300, 300), At(11, L, 0, 450),
        At(16, F, 500, -500), At(16, L, 600, -500),
    };
    UseProgramsTowers();
    Tower(1, 1);
    airbase_->BuildRunwayLinks();
    airbase_->BuildSchedules();
    flight_ = new TestPlane;
    ASSERT_EQ(vuDatabase->SilentInsert(flight_), 1);
  }

  FlightPlane* Airplane(int taxiPoint, int slot) {
    auto* plane = new FlightPlane;
    plane->taxiPoint = taxiPoint;
    plane->unit = flight_;
    plane->slot = slot;
    EXPECT_EQ(vuDatabase->SilentInsert(plane), 1);
    return plane;
  }

  const ScheduleEntry& EntryAt(int point) const {
    for (const ScheduleEntry& entry : airbase_->Schedules()) {
      if (entry.point == point) return entry;
    }
    ADD_FAILURE() << "no entry at point " << point;
    static const ScheduleEntry none;
    return none;
  }

  TestPlane* flight_ = nullptr;
};

TEST_F(AircraftParkingTest, AnAirplaneGetsTheNearestFreeSpotOfItsKindThatLiesAhead) {
  struct Case {
    int taxiPoint;
    const char* why;
    int expected;
  } cases[] = {
      {5, "the nearest small spot ahead on the taxiway", 6},
      {8, "the spot behind it is out of reach", 9},
      {4, "at the taxiway's first point", 6},
      {1, "on the runway: no taxiway to walk back along", 0},
  };
  int slot = 0;
  for (const Case& c : cases) {
    airbase_->ResetSchedules();
    FlightPlane* plane = Airplane(c.taxiPoint, slot++);
    EXPECT_EQ(airbase_->FindAircraftScheduleEntry(plane), c.expected) << c.why;
  }
}

TEST_F(AircraftParkingTest, TheSpotIsHeldForTheUnitsSlotForAQuarterOfAnHour) {
  const CampaignTime now = CurrentCampaign().CurrentTime.load();
  FlightPlane* lead = Airplane(5, 0);
  ASSERT_EQ(airbase_->FindAircraftScheduleEntry(lead), 6);
  EXPECT_EQ(EntryAt(6).unit, flight_->Id());
  EXPECT_EQ(EntryAt(6).slot, 0);
  EXPECT_EQ(EntryAt(6).time, now + 900000);
  FlightPlane* wingman = Airplane(5, 1);
  EXPECT_EQ(airbase_->FindAircraftScheduleEntry(wingman), 9) << "the lead's spot is taken";
  lead->taxiPoint = 8;
  EXPECT_EQ(airbase_->FindAircraftScheduleEntry(lead), 6) << "a kept spot is the aircraft's wherever it is";
}

TEST_F(AircraftParkingTest, NoSpotOfAnotherKindAndNoneForAnAirplaneWithoutATowerState) {
  for (ScheduleEntry& entry : airbase_->Schedules()) {
    if (entry.type == PointType::smallPark) entry.unit = flight_->Id();
  }
  EXPECT_EQ(airbase_->FindAircraftScheduleEntry(Airplane(5, 3)), 0) << "no small spot left; the large one is not its kind";
  airbase_->ResetSchedules();
  auto* plain = new PlainAircraft(true);
  ASSERT_EQ(vuDatabase->SilentInsert(plain), 1);
  EXPECT_EQ(airbase_->FindAircraftScheduleEntry(plain), 0);
  auto* box = new PlainAircraft(false);
  ASSERT_EQ(vuDatabase->SilentInsert(box), 1);
  EXPECT_EQ(airbase_->FindAircraftScheduleEntry(box), 0) << "neither an airplane nor a helicopter";
}

TEST_F(AircraftParkingTest, AHelicopterTakesAPadFirstThenAnyFreeSpot) {
  auto* helicopter = new TestHelicopter;
  helicopter->unit = flight_;
  ASSERT_EQ(vuDatabase->SilentInsert(helicopter), 1);
  EXPECT_EQ(airbase_->FindAircraftScheduleEntry(helicopter), 11) << "the pads first (the list is walked newest first)";
  helicopter->slot = 1;
  const int second = airbase_->FindAircraftScheduleEntry(helicopter);
  EXPECT_EQ(second, 10);
  helicopter->slot = 2;
  const int third = airbase_->FindAircraftScheduleEntry(helicopter);
  EXPECT_NE(third, 0);
  EXPECT_NE(EntryAt(third).type, PointType::helicopterPark) << "no pad left: another kind of spot";
}

// A machine that does not own the airbase asks for an aircraft's spot (code 2); the host answers the
// aircraft's owner (code 3), whose pilot keeps the spot. Through the program's message answers.
TEST_F(AircraftParkingTest, TheHostAnswersARequestAndTheOwnersPilotKeepsTheSpot) {
  const CampaignMessageHooks savedMessages = CurrentCampaignMessageHooks();
  RegisterCampaignMessageHooks();
  auto* game = new TestGame(0xFFFFFFFF, "game");
  auto* local = new LocalSessionEntity(0x0A000001);
  game->SetOwnerIdQuietly(local->Id());
  ASSERT_EQ(vuDatabase->SilentInsert(local), 1);
  ASSERT_EQ(vuDatabase->SilentInsert(game), 1);
  local->EnterGameQuietly(game->Id());
  VuSessionEntity* previous = vuLocalSessionEntity;
  const VU_ID previousId = vuLocalSession;
  vuLocalSessionEntity = local;
  vuLocalSession = local->Id();
  {
    VuMessageQueue queue(16);
    FlightPlane* plane = Airplane(5, 0);

    ObjectiveMsg request(airbase_->Id(), nullptr, false);
    request.from = plane->Id();
    request.code = ObjectiveMsgCode::scheduleRequest;
    request.aircraft = plane->Id();
    EXPECT_EQ(request.Process(false), 1);
    EXPECT_EQ(plane->parkingPoint, 0) << "the answer travels as a message";
    queue.DispatchMessages(false);
    EXPECT_EQ(plane->parkingPoint, 6);

    // An airplane for which no spot is found hears nothing.
    FlightPlane* late = Airplane(1, 1);
    late->parkingPoint = 77;
    request.aircraft = late->Id();
    EXPECT_EQ(request.Process(false), 1);
    queue.DispatchMessages(false);
    EXPECT_EQ(late->parkingPoint, 77);
  }
  vuLocalSessionEntity = previous;
  vuLocalSession = previousId;
  SetCampaignMessageHooks(savedMessages);
}

// The answer to a helicopter restarts its route, which waits for the helicopter's brain.
TEST_F(AircraftParkingTest, AnAnswerToAHelicopterGoesToItsRoute) {
  const CampaignMessageHooks savedMessages = CurrentCampaignMessageHooks();
  RegisterCampaignMessageHooks();
  auto* helicopter = new TestHelicopter;
  ASSERT_EQ(vuDatabase->SilentInsert(helicopter), 1);
  ObjectiveMsg answer(airbase_->Id(), nullptr, false);
  answer.code = ObjectiveMsgCode::scheduleAnswer;
  answer.schedule = 11;
  answer.aircraft = helicopter->Id();
  EXPECT_EQ(answer.Process(false), 1);
  EXPECT_EQ(helicopter->parkingPoint, 0) << "a helicopter's pilot does not keep it as a spot";
  SetCampaignMessageHooks(savedMessages);
}

}  // namespace
}  // namespace atctest

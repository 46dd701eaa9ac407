// The tower's departures: the slots a flight's aircraft get, the order against a Python
// transcription, holding short for a lander, the line-up and take-off spacing, a closed runway and
// the queue's overdue aircraft. Single runway: end 1 "36" (threshold x -1500, take-runway point 3
// at (-1300, 150), parking point 6); the turned runway (header 14) is 200 ft wide.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <memory>
#include <random>
#include <sstream>

#include "ATCTestWorld.h"
#include "ExternalTool.h"
#include "LogCapture.h"
#include "TempFolder.h"
#include "app/Rules.h"
#include "campaign/core/CampaignSimHooks.h"
#include "campaign/core/CampaignTime.h"
#include "campaign/map/WayPoint.h"
#include "campaign/objectives/ObjectivePoints.h"
#include "campaign/planning/RouteProfile.h"
#include "campaign/units/air/Flight.h"
#include "sim/ai/atc/AirbaseProximity.h"
#include "sim/core/base/SimDrawable.h"
#include "sim/core/objects/SimBase.h"
#include "sim/core/objects/SimDriver.h"
#include "vortlib/classtable/ClassTable.h"
#include "vortlib/messages/controllers/ControllerMessages.h"
#include "vu/core/VuHashTable.h"
#include "vu/core/VuLinkedList.h"

namespace atctest {
namespace {

VU_TIME Now() { return gSimElapsedMs.load(); }
std::string Num(const VuEntity* p) { return std::to_string(p->Id().num); }

// An aircraft of a flight, at its pilot slot.
class FlightPlane : public TestPlane {
 public:
  int GetPilotSlot() const override { return slot; }
  VortanEntity* GetCampaignObject() const override { return flight; }
  int slot = 0;
  VortanEntity* flight = nullptr;
};

struct SlotCase;

class ATCDeparturesTest : public ATCWorldTest {
 protected:
  void ExpectSlots(const SlotCase& c);
  void TearDown() override {
    for (auto& [type, subtype] : subtypes_) type->classInfo[VU_STYPE] = subtype;
    gCurrentRules.AiPullTime = savedPull_;
    ATCWorldTest::TearDown();
  }

  // A flight of the class subtype with its aircraft parked beside the runway (slot n at n x 60 ft).
  TestCampEntity* Flight(int subtype, int aircraft, std::vector<FlightPlane*>* planes) {
    TestCampEntity* flight = Add(kFlightUnit, 20, 20, 1);
    auto* type = const_cast<VuEntityType*>(flight->EntityType());
    subtypes_.emplace_back(type, type->classInfo[VU_STYPE]);
    type->classInfo[VU_STYPE] = static_cast<uint8_t>(subtype);
    flight->vehicles = aircraft;
    auto* list = new VuLinkedList("flight");
    for (int slot = 0; slot < aircraft; ++slot) {
      FlightPlane* plane = Member(flight, slot, 60.0f * static_cast<float>(slot));
      EXPECT_EQ(list->Insert(plane), 1);
      planes->push_back(plane);
    }
    flight->SetComponentList(list);
    return flight;
  }

  FlightPlane* Member(TestCampEntity* flight, int slot, float y) {
    auto* plane = new FlightPlane;
    plane->slot = slot;
    plane->flight = flight;
    plane->SetPosition(BaseX() + 200.0f, BaseY() + 1000.0f + y, 0.0);
    plane->onGround = true;
    plane->speed = 0.0f;
    EXPECT_EQ(vuDatabase->SilentInsert(plane), 1);
    return plane;
  }

  std::vector<std::pair<VuEntityType*, uint8_t>> subtypes_;
  int32_t savedPull_ = gCurrentRules.AiPullTime;
};

ATCQueueEntry Entry(const ATCBrain& brain, const VuEntity* plane) {
  ATCQueueEntry entry;
  EXPECT_TRUE(brain.CopyQueueEntry(plane->Id(), &entry)) << "aircraft " << plane->Id().num;
  return entry;
}

// A four-ship's take-off request after the flight's reservation: each aircraft's slot after the
// reserved time. The pairs case widens the runway to 200 ft and gives the flight a pairing type.
struct SlotCase {
  bool pairs;
  VU_TIME after[4];
};

void ATCDeparturesTest::ExpectSlots(const SlotCase& c) {
  if (c.pairs) {
    for (const size_t p : {12u, 13u, 14u}) gClassTables.points[p].offsetEast = p == 12 ? -100.0f : 100.0f;
  }
  ATCBrain* brain = SingleRunway();
  EXPECT_EQ(brain->GetRunway(0).halfWidth > 80.0f, c.pairs);
  std::vector<FlightPlane*> planes;
  TestCampEntity* flight = Flight(c.pairs ? 3 : 1, 4, &planes);
  const VU_TIME reserved = Now() + 100000;
  ASSERT_NE(brain->AddToQueue(flight->Id(), AtcStatus::noATC, 1, reserved), nullptr);
  sent_.clear();
  brain->RequestTakeoff(planes[2]->Id());
  ATCQueueEntry none;
  EXPECT_FALSE(brain->CopyQueueEntry(flight->Id(), &none)) << "the reservation is taken over";
  for (int slot = 0; slot < 4; ++slot) {
    const ATCQueueEntry entry = Entry(*brain, planes[static_cast<size_t>(slot)]);
    EXPECT_EQ(entry.status, AtcStatus::tTaxi);
    EXPECT_EQ(entry.runwayEnd, 1);
    EXPECT_EQ(entry.runwayTime - reserved, c.after[slot]) << "slot " << slot;
  }
  EXPECT_NE(std::find(sent_.begin(), sent_.end(), "call 284 " + Num(planes[0])), sent_.end()) << "the lead is cleared";
  EXPECT_EQ(std::find(sent_.begin(), sent_.end(), "call 284 " + Num(planes[1])), sent_.end());
}

TEST_F(ATCDeparturesTest, AFourShipOnANarrowRunwayGoesFifteenSecondsApart) { ExpectSlots({false, {0, 15000, 30000, 45000}}); }

TEST_F(ATCDeparturesTest, PairsOnAWideRunwayGoTogether) { ExpectSlots({true, {0, 0, 30000, 30000}}); }

// A pilot whose slot lies beyond the flight (a remote pilot's number) is timed as its lead.
TEST_F(ATCDeparturesTest, ATaxiRequestFromASlotBeyondTheFlightTakesTheLeadsTime) {
  ATCBrain* brain = SingleRunway();
  std::vector<FlightPlane*> planes;
  TestCampEntity* flight = Flight(1, 2, &planes);
  FlightPlane* stranger = Member(flight, 5, 500.0f);  // not among the flight's aircraft
  const VU_TIME reserved = Now() + 100000;
  brain->AddToQueue(flight->Id(), AtcStatus::noATC, 1, reserved);
  brain->RequestTaxi(stranger->Id());
  const ATCQueueEntry entry = Entry(*brain, stranger);
  EXPECT_EQ(entry.status, AtcStatus::tTaxi);
  EXPECT_EQ(entry.runwayTime, reserved);
}

TEST_F(ATCDeparturesTest, TakeoffTimesAndSlotsMatchThePythonTranscription) {
  TempFolder folder;
  std::mt19937 random(96);
  const VU_TIME base = Now();
  std::ofstream times(folder / "times.txt");
  std::vector<std::string> ours;
  for (int c = 0; c < 300; ++c) {
    std::vector<VU_TIME> queue;
    const int count = static_cast<int>(random() % 7);
    for (int i = 0; i < count; ++i) queue.push_back(base + static_cast<VU_TIME>(random() % 400000));
    std::sort(queue.begin(), queue.end());
    const VU_TIME t = base + static_cast<VU_TIME>(random() % 400000);
    const VU_TIME span = static_cast<VU_TIME>(2 + random() % 4) * 15000;
    times << t << ' ' << span;
    for (const VU_TIME q : queue) times << ' ' << q;
    times << '\n';
    ours.push_back(std::to_string(ATCBrain::TakeoffTimeAmong(queue, t, span)));
  }
  times.close();
  std::istringstream theirTimes(
      testsupport::RunTool(std::string(SYSTEM_PYTHON " '" ATC_REFERENCE "' takeofftime '") + (folder / "times.txt") + "'"));
  for (const std::string& mine : ours) {
    std::string theirs;
    ASSERT_TRUE(theirTimes >> theirs);
    EXPECT_EQ(mine, theirs);
  }

  std::ofstream slots(folder / "slots.txt");
  ours.clear();
  constexpr int kStatuses[] = {AtcStatus::noATC, AtcStatus::lHolding, AtcStatus::lOnFinal, AtcStatus::tTaxi,
                               AtcStatus::tHoldShort, AtcStatus::tTakeoff};
  ATCBrain* brain = Tower(1, 1);
  for (int c = 0; c < 300; ++c) {
    const int count = static_cast<int>(random() % 7);
    for (int i = 0; i < count; ++i) {
      brain->AddToQueue(VU_ID(static_cast<uint32_t>(i + 1), 9), kStatuses[random() % 6], 1,
                        base + static_cast<VU_TIME>(random() % 40) * 7500);
    }
    const VU_TIME earliest = base + static_cast<VU_TIME>(random() % 40) * 7500;
    const VU_TIME spacing = random() % 2 == 0 ? 15000 : static_cast<VU_TIME>(1 + random() % 4);
    slots << earliest << ' ' << spacing;
    for (const ATCQueueEntry& e : brain->GetQueue(0)) slots << ' ' << e.runwayTime << ' ' << e.status;
    slots << '\n';
    ours.push_back(std::to_string(brain->NextTakeoffSlot(0, earliest, spacing)));
    for (int i = 0; i < count; ++i) brain->RemoveFromQueue(VU_ID(static_cast<uint32_t>(i + 1), 9), 0);
  }
  slots.close();
  std::istringstream theirSlots(
      testsupport::RunTool(std::string(SYSTEM_PYTHON " '" ATC_REFERENCE "' takeoffslot '") + (folder / "slots.txt") + "'"));
  for (const std::string& mine : ours) {
    std::string theirs;
    ASSERT_TRUE(theirSlots >> theirs);
    EXPECT_EQ(mine, theirs);
  }
}

// A departure asking for the runway at its take-runway point, a lander on final at the distance.
TEST_F(ATCDeparturesTest, ALanderInsideTheSeparationIsAwaitedAndTheDepartureHoldsShort) {
  const struct {
    float nm;
    int status;
    bool awaited;
  } cases[] = {{4.0f, AtcStatus::tTakeRunway, false}, {2.0f, AtcStatus::tHoldShort, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nm);
    ATCBrain* brain = SingleRunway();
    const TestPlane* lander = Plane(-1500.0f - c.nm * ATCBrain::kFeetPerNm, 0.0f, false, 200.0f);
    float x = 0, y = 0;
    PointAt(3, &x, &y);
    TestPlane* departure = Plane(x - BaseX(), y - BaseY(), true, 0.0f);
    departure->taxiPoint = 3;
    brain->AddToQueue(lander->Id(), AtcStatus::lOnFinal, 1, Now() + 60000);
    brain->AddToQueue(departure->Id(), AtcStatus::tReqTakeRunway, 1, Now());
    EXPECT_NEAR(brain->TakeoffSeparation(departure, lander, 1), 2.75f * ATCBrain::kFeetPerNm, 0.5f)
        << "2.5 nm and 0.25 nm for the one take-runway point";
    sent_.clear();
    brain->ProcessRunwayQueue(0);
    EXPECT_EQ(Entry(*brain, departure).status, c.status);
    EXPECT_EQ(brain->GetRunway(0).awaitedLander == lander->Id(), c.awaited);
    const bool toldToWait = std::find(sent_.begin(), sent_.end(), "cmd 39 " + Num(departure)) != sent_.end();
    EXPECT_EQ(toldToWait, c.awaited);
    const bool holdCall = std::find(sent_.begin(), sent_.end(), "call 95 " + Num(departure)) != sent_.end();
    EXPECT_EQ(holdCall, c.awaited);
  }
}

// With both spacings 0, an aircraft lined up on the runway rolls only when no one else rolls and
// no landed aircraft is on a runway.
TEST_F(ATCDeparturesTest, ALinedUpAircraftWaitsForTheRunwayToClear) {
  const struct {
    const char* what;
    int otherStatus;
    float otherSpeed;
    int expected;
  } cases[] = {{"alone", -1, 0.0f, AtcStatus::tTakeoff},
               {"another rolling", AtcStatus::tTakeoff, 100.0f, AtcStatus::tTakeRunway},
               {"a landed one on the runway", AtcStatus::lLanded, 30.0f, AtcStatus::tTakeRunway}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ATCBrain* brain = SingleRunway();
    TestPlane* lined = Plane(-1300.0f, 0.0f, true, 0.0f);
    brain->AddToQueue(lined->Id(), AtcStatus::tTakeRunway, 1, Now());
    if (c.otherStatus >= 0) {
      const TestPlane* other = Plane(500.0f, 0.0f, true, c.otherSpeed);
      brain->AddToQueue(other->Id(), c.otherStatus, 1, Now() - 1000);
    }
    sent_.clear();
    brain->ProcessRunwayQueue(0);
    EXPECT_EQ(Entry(*brain, lined).status, c.expected);
    const bool cleared = std::find(sent_.begin(), sent_.end(), "cmd 32 " + Num(lined)) != sent_.end();
    EXPECT_EQ(cleared, c.expected == AtcStatus::tTakeoff);
  }
}

TEST_F(ATCDeparturesTest, ClosingARunwaySendsLandersToRequestAgainAndDeparturesBack) {
  ATCBrain* brain = SingleRunway();
  const TestPlane* lander = Plane(-20000.0f, 0.0f, false, 200.0f);
  const TestPlane* departure = Plane(0.0f, 450.0f, true, 0.0f);
  brain->AddToQueue(lander->Id(), AtcStatus::lOnFinal, 1, Now() + 60000);
  brain->AddToQueue(departure->Id(), AtcStatus::tTaxi, 1, Now() + 30000);
  sent_.clear();
  brain->CloseRunway(0);
  ATCQueueEntry gone;
  EXPECT_FALSE(brain->CopyQueueEntry(departure->Id(), &gone));
  EXPECT_NE(std::find(sent_.begin(), sent_.end(), "cmd 34 " + Num(departure)), sent_.end()) << "taxi back";
  EXPECT_NE(std::find(sent_.begin(), sent_.end(), "call 308 " + Num(departure)), sent_.end());
  const ATCQueueEntry again = Entry(*brain, lander);
  EXPECT_GE(again.status, AtcStatus::lToStackPt);
  EXPECT_LE(again.status, AtcStatus::lEmergencyOnFinal);
}

// The pull compares signed times: a slot ahead is not overdue, one past the pull time is.
TEST_F(ATCDeparturesTest, OnlyAnAircraftLongPastItsSlotIsPulledFromTheQueue) {
  gCurrentRules.AiPullTime = 20 * 60000;
  const struct {
    const char* what;
    int64_t slotFromNow;
    bool kept;
  } cases[] = {{"ten minutes ahead", 600000, true}, {"ten minutes past", -600000, true}, {"21 minutes past", -1260000, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ATCBrain* brain = SingleRunway();
    const TestPlane* plane = Plane(0.0f, 450.0f, true, 0.0f);
    brain->AddToQueue(plane->Id(), AtcStatus::tTaxi, 1, static_cast<VU_TIME>(static_cast<int64_t>(Now()) + c.slotFromNow));
    brain->ProcessRunwayQueue(0);
    ATCQueueEntry entry;
    EXPECT_EQ(brain->CopyQueueEntry(plane->Id(), &entry), c.kept);
  }
}

// An aircraft that takes off leaves the queue; one still rolling stays.
TEST_F(ATCDeparturesTest, AnAirborneDepartureLeavesTheQueue) {
  ATCBrain* brain = SingleRunway();
  const TestPlane* airborne = Plane(3000.0f, 0.0f, false, 250.0f);
  const TestPlane* rolling = Plane(0.0f, 0.0f, true, 120.0f);
  brain->AddToQueue(airborne->Id(), AtcStatus::tTakeoff, 1, Now() - 20000);
  brain->AddToQueue(rolling->Id(), AtcStatus::tTakeoff, 1, Now() - 5000);
  brain->ProcessRunwayQueue(0);
  ATCQueueEntry entry;
  EXPECT_FALSE(brain->CopyQueueEntry(airborne->Id(), &entry));
  EXPECT_TRUE(brain->CopyQueueEntry(rolling->Id(), &entry));
}

// A departure at the take-runway point asking whether it may move onto the runway, with the
// runway's other traffic; one short of the point may not.
TEST_F(ATCDeparturesTest, TheRunwayIsClearToEnterOnlyAtTheHoldPointWithNobodyElseOnIt) {
  const struct {
    const char* what;
    bool atPoint;
    int otherStatus;  // -1 none
    float otherX;
    bool otherOnGround;
    int clear;
  } cases[] = {{"alone at the point", true, -1, 0.0f, true, 1},
               {"short of the point", false, -1, 0.0f, true, 0},
               {"another lining up", true, AtcStatus::tTakeRunway, -1300.0f, true, 0},
               {"another rolling", true, AtcStatus::tTakeoff, 500.0f, true, 0},
               {"another just airborne", true, AtcStatus::tTakeoff, 1400.0f, false, 1},
               {"a landed one on the runway", true, AtcStatus::lLanded, 500.0f, true, 0},
               {"a lander on final 2 nm out", true, AtcStatus::lOnFinal, -1500.0f - 2.0f * ATCBrain::kFeetPerNm, false, 0},
               {"a lander on final 6 nm out", true, AtcStatus::lOnFinal, -1500.0f - 6.0f * ATCBrain::kFeetPerNm, false, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ATCBrain* brain = SingleRunway();
    float x = 0, y = 0;
    PointAt(c.atPoint ? 3 : 6, &x, &y);
    TestPlane* departure = Plane(x - BaseX(), y - BaseY(), true, 0.0f);
    departure->taxiPoint = c.atPoint ? 3 : 6;
    brain->AddToQueue(departure->Id(), AtcStatus::tReqTakeRunway, 1, Now());
    if (c.otherStatus >= 0) {
      const TestPlane* other = Plane(c.otherX, 0.0f, c.otherOnGround, c.otherOnGround ? 60.0f : 200.0f);
      brain->AddToQueue(other->Id(), c.otherStatus, 1, Now() + (c.otherStatus == AtcStatus::lOnFinal ? 60000 : -1000));
      brain->ProcessRunwayQueue(0);  // the lander inside the separation becomes the awaited one
      brain->SetEntryStatus(departure->Id(), AtcStatus::tReqTakeRunway);
    }
    EXPECT_EQ(brain->IsTakeRunwayClear(departure, PointType::takeRunway, 1, AtcStatus::tReqTakeRunway), c.clear);
  }
}

// After a time jump an aircraft found on the runway lines up again in the tower's queue: its entry
// is taken over in place, or made when it had none.
TEST_F(ATCDeparturesTest, AnAircraftPutBackOnTheRunwayLinesUpAgainInTheQueue) {
  ATCBrain* brain = SingleRunway();
  const TestPlane* queued = Plane(-1400.0f, 0.0f, true, 0.0f);
  const TestPlane* unknown = Plane(-1350.0f, 0.0f, true, 0.0f);
  const VU_TIME slot = Now() + 30000;
  brain->AddToQueue(queued->Id(), AtcStatus::tTakeoff, 1, slot);
  brain->ResetTakeRunway(queued->Id(), 1);
  brain->ResetTakeRunway(unknown->Id(), 1);
  brain->ResetTakeRunway(unknown->Id(), 999);  // no such runway end: nothing changes
  ATCQueueEntry entry = Entry(*brain, queued);
  EXPECT_EQ(entry.status, AtcStatus::tTakeRunway);
  EXPECT_EQ(entry.runwayTime, slot) << "keeps its place";
  entry = Entry(*brain, unknown);
  EXPECT_EQ(entry.status, AtcStatus::tTakeRunway);
  EXPECT_EQ(entry.runwayEnd, 1);
  EXPECT_EQ(brain->GetRunway(0).EntryCount(), 2);
}

TEST_F(ATCDeparturesTest, TheDepartureCallGoesToAnAircraftThatStillExists) {
  ATCBrain* brain = SingleRunway();
  const TestPlane* plane = Plane(8000.0f, 0.0f, false, 300.0f);
  sent_.clear();
  brain->SendTakeoffCall(plane->Id());
  brain->SendTakeoffCall(VU_ID(0, 0xdead));
  EXPECT_EQ(sent_, std::vector<std::string>{"call 334 " + Num(plane)});
}

// A take-runway point whose forward branch leads back to itself: the walk ends, naming the airbase.
TEST_F(ATCDeparturesTest, APointLoopInTheAirbaseDataEndsTheWalk) {
  gClassTables.points[3].branchForward = 3;
  ATCBrain* brain = SingleRunway();
  const TestPlane* plane = Plane(0.0f, 2000.0f, true, 0.0f);
  LogCapture log("atc");
  EXPECT_EQ(brain->IsAtPointOfType(plane, 1, AtcStatus::tTakeRunway, PointType::takeRunway), 0);
  EXPECT_EQ(log.Count("loop: walk stopped"), 1);
}

// The campaign books whole flights through the program's hook: the first at once, the next 15 s
// after it; the answer without booking tells whether a place can be had.
TEST_F(ATCDeparturesTest, TheCampaignBooksFlightsInTheTakeoffQueue) {
  UseProgramsTowers();
  SingleRunway();
  ATCBrain* brain = airbase_->GetATCBrain();
  ASSERT_NE(brain, nullptr);
  TestCampEntity* first = Add(kFlightUnit, 20, 20, 1);
  TestCampEntity* second = Add(kFlightUnit, 20, 20, 1);
  EXPECT_EQ(TakeoffQueueCheck(airbase_, first, false), 1);
  EXPECT_TRUE(brain->GetQueue(0).empty()) << "asking books nothing";
  EXPECT_EQ(TakeoffQueueCheck(airbase_, first, true), 1);
  EXPECT_EQ(TakeoffQueueCheck(airbase_, second, true), 1);
  EXPECT_EQ(TakeoffQueueCheck(airbase_, first, true), 1) << "a booked flight keeps its place";
  const std::vector<ATCQueueEntry> queue = brain->GetQueue(0);
  ASSERT_EQ(queue.size(), 2u);
  EXPECT_EQ(queue[0].aircraft, first->Id());
  EXPECT_EQ(queue[0].status, AtcStatus::noATC);
  EXPECT_NE(queue[0].runwayEnd, 0);
  EXPECT_EQ(queue[0].runwayTime, Now());
  EXPECT_EQ(queue[1].runwayTime, Now() + 15000);
}

// A player told to give way who taxies on anyway is reported once and cleared to taxi.
TEST_F(ATCDeparturesTest, APlayerTaxiingWhileToldToGiveWayIsClearedAfterAViolation) {
  ATCBrain* brain = SingleRunway();
  float x = 0, y = 0;
  PointAt(4, &x, &y);
  TestPlane* player = Plane(x - BaseX(), y - BaseY(), true, 15.0f);
  player->SetEntityFlag(LocalFlag::flownByPlayer);
  player->taxiPoint = 4;  // a taxi point, off the parking spot
  ATCQueueEntry* entry = brain->AddToQueue(player->Id(), AtcStatus::tGiveWayToTaxiing, 1, Now());
  sent_.clear();
  brain->WatchPlayer(player->Id(), entry);
  EXPECT_EQ(Entry(*brain, player).status, AtcStatus::tTaxi);
  EXPECT_EQ(sent_, (std::vector<std::string>{"cmd 28 " + Num(player), "call 284 " + Num(player)}));
  EXPECT_NE(player->bytes[0] & 8, 0) << "the violation is given once";
}

// A player who leaves the ground without clearance is called; clear of the field he is released.
TEST_F(ATCDeparturesTest, APlayerDepartingWithoutClearanceIsCalledThenReleased) {
  ATCBrain* brain = SingleRunway();
  TestPlane* player = Plane(0.0f, 0.0f, false, 250.0f);
  player->SetEntityFlag(LocalFlag::flownByPlayer);
  player->flags = 0x1;  // on the ground at the base until now
  ATCQueueEntry* entry = brain->AddToQueue(player->Id(), AtcStatus::tTaxi, 1, Now());
  sent_.clear();
  EXPECT_EQ(brain->CheckPlayerDeparture(player->Id(), entry), 1);
  EXPECT_EQ(sent_, (std::vector<std::string>{"call 311 " + Num(player)}));
  EXPECT_EQ(player->flags, 0x4u) << "departed, no longer on the ground";
  sent_.clear();
  EXPECT_EQ(brain->CheckPlayerDeparture(player->Id(), entry), 0) << "still within 1.5 nm";
  player->SetPosition(BaseX() + 9200.0f, BaseY(), -1500.0);
  EXPECT_EQ(brain->CheckPlayerDeparture(player->Id(), entry), 1);
  EXPECT_EQ(entry->status, AtcStatus::tFlyOut);
  EXPECT_EQ(sent_, (std::vector<std::string>{"call 334 " + Num(player), "cmd 33 " + Num(player)}));
}

// A lead whose way out of the parking row is taxied by another flight gives way until it has passed.
TEST_F(ATCDeparturesTest, ALeadLeavingParkingGivesWayToTrafficTaxiingPast) {
  ATCBrain* brain = SingleRunway();
  std::vector<FlightPlane*> planes;
  TestCampEntity* flight = Flight(1, 2, &planes);
  float x = 0, y = 0;
  PointAt(6, &x, &y);
  planes[0]->SetPosition(x, y, 0.0);
  planes[0]->taxiPoint = 6;
  PointAt(5, &x, &y);
  TestPlane* passing = Plane(x - BaseX(), y - BaseY(), true, 15.0f);
  passing->taxiPoint = 5;
  passing->atcStatus = AtcStatus::tTaxi;
  brain->AddToQueue(passing->Id(), AtcStatus::tTaxi, 1, Now() - 1000)->taxiPoint = 5;
  brain->AddToQueue(flight->Id(), AtcStatus::noATC, 1, Now() + 60000);
  sent_.clear();
  brain->RequestTaxi(planes[0]->Id());
  EXPECT_EQ(Entry(*brain, planes[0]).status, AtcStatus::tGiveWayToTaxiing);
  EXPECT_NE(std::find(sent_.begin(), sent_.end(), "call 95 " + Num(planes[0])), sent_.end());
  brain->ProcessRunwayQueue(0);
  EXPECT_EQ(Entry(*brain, planes[0]).status, AtcStatus::tGiveWayToTaxiing) << "still passing";
  PointAt(3, &x, &y);
  passing->SetPosition(x, y, 0.0);
  passing->taxiPoint = 3;
  sent_.clear();
  brain->ProcessRunwayQueue(0);
  EXPECT_EQ(Entry(*brain, planes[0]).status, AtcStatus::tTaxi);
  EXPECT_NE(std::find(sent_.begin(), sent_.end(), "cmd 28 " + Num(planes[0])), sent_.end());
}

// A player standing on the runway without being cleared onto it is told, 15 s on, who uses it next.
TEST_F(ATCDeparturesTest, APlayerOnTheRunwayIsToldWhoUsesItNext) {
  const struct {
    const char* what;
    bool lander;
    int call;
  } cases[] = {{"a lander on final", true, 84}, {"another departure next", false, 305}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ATCBrain* brain = SingleRunway();
    TestPlane* player = Plane(0.0f, 0.0f, true, 0.0f);
    player->SetEntityFlag(LocalFlag::flownByPlayer);
    ATCQueueEntry* entry = brain->AddToQueue(player->Id(), AtcStatus::tTaxi, 1, Now() + 60000);
    if (c.lander) {
      brain->AddToQueue(Plane(-20000.0f, 0.0f)->Id(), AtcStatus::lOnFinal, 1, Now() + 30000);
    } else {
      brain->AddToQueue(Plane(0.0f, 450.0f, true, 0.0f)->Id(), AtcStatus::tHoldShort, 1, Now());
    }
    sent_.clear();
    EXPECT_EQ(brain->CheckRunwayUse(player->Id(), entry), 0) << "the first look only starts the check";
    EXPECT_TRUE(sent_.empty());
    gSimElapsedMs += 15000;
    EXPECT_EQ(brain->CheckRunwayUse(player->Id(), entry), 1);
    EXPECT_EQ(sent_, (std::vector<std::string>{"call " + std::to_string(c.call) + " " + Num(player)}));
  }
}

// Two four-ships leave the single runway with the tower's pass every 250 ms; their pilots taxi to
// the take-runway point when their slot is near, ask for the runway, line up when told and climb
// out 8 s after the take-off clearance. A lander on a 2 nm final for a while holds them short.
TEST_F(ATCDeparturesTest, TwoFourShipsDepartInTurn) {
  ATCBrain* brain = SingleRunway();
  std::vector<FlightPlane*> planes;
  Flight(1, 4, &planes);
  Flight(1, 4, &planes);
  for (size_t i = 4; i < 8; ++i) planes[i]->SetPosition(BaseX() + 300.0f, BaseY() + 1500.0f + 60.0f * static_cast<float>(i), 0.0);
  for (FlightPlane* plane : planes) plane->taxiPoint = 6;
  brain->RequestTakeoff(planes[0]->Id());
  brain->RequestTakeoff(planes[4]->Id());
  ASSERT_EQ(brain->GetQueue(0).size(), 8u);
  const int end = brain->GetQueue(0).front().runwayEnd;
  const float threshold = end == 1 ? -1500.0f : 1500.0f;
  TestPlane* lander = Plane(threshold + (end == 1 ? -2.0f : 2.0f) * ATCBrain::kFeetPerNm, 0.0f, false, 200.0f);
  // Per runway end: the take-runway point, and the line-up place and heading.
  const auto holdPoint = [](int end) { return end == 1 ? 3 : 9; };
  const auto lineUpX = [](int end) { return end == 1 ? -1300.0f : 1300.0f; };
  const auto lineUpYaw = [](int end) { return end == 1 ? 0.0f : 3.14159265f; };
  std::map<uint32_t, std::set<int>> seen;
  std::map<uint32_t, VU_TIME> clearedAt;
  bool heldForLander = false;
  const VU_TIME start = Now();
  for (int step = 0; step < 4000 && !brain->GetQueue(0).empty(); ++step) {
    const VU_TIME now = Now();
    const int64_t since = static_cast<int64_t>(now - start);
    if (since == 20000) brain->AddToQueue(lander->Id(), AtcStatus::lOnFinal, end, now + 60000);
    if (since == 50000) brain->RemoveFromQueue(lander->Id(), 0);
    for (FlightPlane* plane : planes) {
      ATCQueueEntry entry;
      if (!brain->CopyQueueEntry(plane->Id(), &entry)) continue;
      seen[plane->Id().num].insert(entry.status);
      if (entry.status == AtcStatus::tHoldShort && brain->GetRunway(0).awaitedLander == lander->Id()) heldForLander = true;
      if (entry.status == AtcStatus::tTaxi && static_cast<int32_t>(now + 30000 - entry.runwayTime) >= 0) {
        float holdX = 0, holdY = 0;
        PointAt(holdPoint(entry.runwayEnd), &holdX, &holdY);
        plane->SetPosition(holdX, holdY, 0.0);
        plane->taxiPoint = holdPoint(entry.runwayEnd);
        brain->RequestTakeoff(plane->Id());
        if (brain->CopyQueueEntry(plane->Id(), &entry)) seen[plane->Id().num].insert(entry.status);
      } else if (entry.status == AtcStatus::tTakeRunway) {
        plane->SetPosition(BaseX() + lineUpX(entry.runwayEnd), BaseY(), 0.0);
        plane->SetYPR(lineUpYaw(entry.runwayEnd), 0.0f, 0.0f);
      } else if (entry.status == AtcStatus::tTakeoff) {
        if (clearedAt.count(plane->Id().num) == 0) clearedAt[plane->Id().num] = now;
        plane->speed = 120.0f;
        const float rolled = 30.0f * static_cast<float>(now - clearedAt[plane->Id().num]) / 250.0f;
        plane->SetPosition(BaseX() + lineUpX(entry.runwayEnd) + (entry.runwayEnd == 1 ? rolled : -rolled), BaseY(), 0.0);
        if (now - clearedAt[plane->Id().num] >= 8000) {
          plane->onGround = false;
          plane->SetPosition(BaseX() + 6000.0f, BaseY(), -800.0);
        }
      }
    }
    int rolling = 0;
    for (const FlightPlane* plane : planes) {
      ATCQueueEntry entry;
      if (brain->CopyQueueEntry(plane->Id(), &entry) && entry.status == AtcStatus::tTakeoff && plane->onGround) ++rolling;
    }
    ASSERT_LE(rolling, 1) << "one take-off at a time at " << since << " ms";
    brain->Update();
    for (const FlightPlane* plane : planes) {
      ATCQueueEntry entry;
      if (brain->CopyQueueEntry(plane->Id(), &entry)) seen[plane->Id().num].insert(entry.status);
    }
    gSimElapsedMs += 250;
  }
  EXPECT_TRUE(brain->GetQueue(0).empty()) << "every aircraft has left";
  EXPECT_TRUE(heldForLander) << "departures hold short while the lander is awaited";
  for (const FlightPlane* plane : planes) {
    const std::set<int>& statuses = seen[plane->Id().num];
    for (const int status : {AtcStatus::tTaxi, AtcStatus::tReqTakeRunway, AtcStatus::tTakeRunway, AtcStatus::tTakeoff}) {
      EXPECT_EQ(statuses.count(status), 1u) << "aircraft " << plane->Id().num << " status " << status;
    }
    EXPECT_FALSE(plane->onGround) << "aircraft " << plane->Id().num;
  }
}

// A drawable of a set radius.
class SizedDrawable : public InertSimDrawable {
 public:
  explicit SizedDrawable(float r) : radius(r) {}
  float Radius() const override { return radius; }
  float radius;
};

class SimObjectsTest : public ATCDeparturesTest {
 protected:
  void SetUp() override {
    ATCDeparturesTest::SetUp();
    SimDriver.Init();
  }
  void TearDown() override {
    SimDriver.Exit();
    ATCDeparturesTest::TearDown();
  }
  // A sim object at (x, y, z), with a drawable of the radius (none for 0).
  SimBaseClass* Object(float x, float y, float z, float radius) {
    auto* object = new SimBaseClass(kAircraftVehicle);
    object->SetEntityKind(EntityKind::sim);
    object->SetPosition(x, y, z);
    if (z == 0.0f) object->SetFlag(SimFlag::onGround);
    if (radius > 0.0f) {
      drawables_.push_back(std::make_unique<SizedDrawable>(radius));
      object->SetDrawable(drawables_.back().get());
    }
    EXPECT_EQ(vuDatabase->SilentInsert(object), 1);
    // The fixture's class table has no sim vehicle class the list's filter takes: entered as is.
    SimDriver.SimDobj->VuHashTable::Insert(object);
    return object;
  }
  std::vector<std::unique_ptr<SizedDrawable>> drawables_;
};

TEST_F(SimObjectsTest, TheProximitySearchesFindWhatStandsOrFliesThere) {
  SimBaseClass* parked = Object(1000.0f, 1000.0f, 0.0f, 30.0f);
  SimBaseClass* bare = Object(2000.0f, 1000.0f, 0.0f, 0.0f);
  SimBaseClass* flying = Object(1000.0f, 1000.0f, -500.0f, 20.0f);
  const struct {
    const char* what;
    SimBaseClass* found;
    SimBaseClass* expected;
  } cases[] = {
      {"ground, within radius + 40", FindGroundObjectNear(nullptr, 1065.0f, 1000.0f), parked},
      {"ground, beyond radius + 40", FindGroundObjectNear(nullptr, 1075.0f, 1000.0f), nullptr},
      {"ground, 80 ft without a drawable", FindGroundObjectNear(nullptr, 2079.0f, 1000.0f), bare},
      {"nearest, moving: both radii + 40", FindNearestGroundObject(nullptr, 1105.0f, 1000.0f, true), parked},
      {"nearest, standing: both radii + 5", FindNearestGroundObject(nullptr, 1105.0f, 1000.0f, false), nullptr},
      {"nearest, the searcher skipped", FindNearestGroundObject(parked, 1000.0f, 1000.0f, true), nullptr},
      {"airborne in three dimensions", FindAirborneObjectNear(1000.0f, 1000.0f, -540.0f), flying},
      {"airborne, too far below", FindAirborneObjectNear(1000.0f, 1000.0f, -300.0f), nullptr},
      {"near, the radii together", FindObjectNear(bare, 2000.0f, 1075.0f), nullptr},
  };
  UseProgramsTowers();
  for (const auto& c : cases) EXPECT_EQ(c.found, c.expected) << c.what;
  EXPECT_EQ(static_cast<SimBaseClass*>(FindObjectAtPoint(2050.0f, 1000.0f)), bare) << "through the program's hook";
}

// A sim aircraft with a pilot, of a flight, standing at a point.
class PilotObject : public SimBaseClass, public AtcPilot {
 public:
  PilotObject() : SimBaseClass(kAircraftVehicle) { SetEntityKind(EntityKind::sim); }
  bool IsAirplane() const override { return true; }
  VortanEntity* GetCampaignObject() const override { return flight; }
  int GetATCStatus() const override { return status; }
  void SetATCStatus(int value) override { status = value; }
  int GetRunwayEnd() const override { return 0; }
  VU_TIME GetRunwayTime() const override { return 0; }
  void SetRunway(int, VU_TIME) override {}
  int GetCurrentTaxiPoint() const override { return point; }
  void SetCurrentTaxiPoint(int p) override { point = p; }
  int GetParkingPoint() const override { return 0; }
  void SetParkingPoint(int) override {}
  void GetTrackPoint(float* x, float* y, float* z) const override { *x = *y = *z = 0.0f; }
  void SetTrackPoint(float, float, float) override {}
  float GetCaptureDistance() const override { return 0.0f; }
  void SetCaptureDistance(float) override {}
  VU_TIME GetLastTowerCall() const override { return 0; }
  void SetLastTowerCall(VU_TIME) override {}
  uint32_t GetATCFlags() const override { return 0; }
  void SetATCFlags(uint32_t) override {}
  uint8_t GetATCFlagByte(int) const override { return 0; }
  void SetATCFlagByte(int, uint8_t) override {}
  void SetDebugNumber(int) override {}
  VuEntity* GetElementPartner() const override { return nullptr; }
  VortanEntity* flight = nullptr;
  int point = 0;
  int status = 0;
};

// A flight of the campaign whose current waypoint is due at the time.
FlightClass* FlightDueAt(VU_TIME time) {
  auto* flight = new FlightClass(kFlightUnit, nullptr, nullptr);
  auto* waypoint = new WayPointClass;
  waypoint->SetWPArrive(time);
  flight->SetWaypointList(waypoint);
  flight->SetCurrentWaypoint(waypoint);
  EXPECT_EQ(vuDatabase->SilentInsert(flight), 1);
  return flight;
}

// The campaign's booking has a flight wait one stop point out from its runway's take-off point for
// each 10 s its take-off lies ahead, no further than the list's taxi points; deaggregation takes
// the booked point. Asked without deaggregating, a wait longer than the list has no point yet.
TEST_F(SimObjectsTest, TheBookingHasAFlightWaitAStopPointOutForEveryTenSecondsLeft) {
  UseProgramsTowers();
  SingleRunway();
  ATCBrain* brain = airbase_->GetATCBrain();
  ASSERT_NE(brain, nullptr);
  const struct {
    const char* what;
    int64_t ahead;
    int stopsOut;  // stop points beyond the take-off point
  } cases[] = {{"due now", 0, 0}, {"9 s ahead", 9999, 0}, {"10 s ahead", 10000, 1}, {"10 min ahead", 600000, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FlightClass* flight = FlightDueAt(static_cast<VU_TIME>(GetCampaignTime() + c.ahead));
    flight->GetCurrentUnitWP()->SetWPAction(RouteAction::takeoff);
    ASSERT_EQ(TakeoffQueueCheck(airbase_, flight, true), 1);
    ATCQueueEntry entry;
    ASSERT_TRUE(brain->CopyQueueEntry(flight->Id(), &entry));
    const int takeoff = GetPointHeaderFirstPoint(entry.runwayEnd) + 1;
    ASSERT_EQ(GetPointType(takeoff), PointType::takeoff);
    const int expected = c.stopsOut == 0 ? takeoff : GetNextStopPoint(takeoff, 0);
    EXPECT_EQ(entry.taxiPoint, expected);
    EXPECT_EQ(TakeoffQueuePoint(airbase_, flight), expected) << "the deaggregation's point";
    EXPECT_EQ(flight->FindTakeoffPoint(airbase_, false), c.ahead >= 20000 ? 0 : expected);
  }
}

// A critical taxi point before the flight's stop point: no point is booked, and the flight waits at
// its take-off point.
TEST_F(SimObjectsTest, ACriticalTaxiPointOnTheWayOutBooksNoPoint) {
  UseProgramsTowers();
  SingleRunway();
  ATCBrain* brain = airbase_->GetATCBrain();
  ASSERT_NE(brain, nullptr);
  FlightClass* flight = FlightDueAt(static_cast<VU_TIME>(GetCampaignTime() + 10000));
  flight->GetCurrentUnitWP()->SetWPAction(RouteAction::takeoff);
  ASSERT_EQ(TakeoffQueueCheck(airbase_, flight, true), 1);
  ATCQueueEntry entry;
  ASSERT_TRUE(brain->CopyQueueEntry(flight->Id(), &entry));
  const int takeoff = GetPointHeaderFirstPoint(entry.runwayEnd) + 1;
  const int stop = GetNextStopPoint(takeoff, 0);
  ASSERT_NE(stop, 0);
  gClassTables.points[static_cast<size_t>(stop)].type = PointType::criticalTaxi;
  int taxi = GetNextPoint(stop, 0);
  ASSERT_NE(taxi, 0);
  gClassTables.points[static_cast<size_t>(taxi)].type = PointType::taxi;
  ASSERT_EQ(TakeoffQueueCheck(airbase_, flight, true), 1);
  ASSERT_TRUE(brain->CopyQueueEntry(flight->Id(), &entry));
  EXPECT_EQ(entry.taxiPoint, 0);
  EXPECT_EQ(TakeoffQueuePoint(airbase_, flight), takeoff);
}

// An aircraft parked in the way toward the runway goes first when its flight is due earlier.
TEST_F(SimObjectsTest, AParkedAircraftOfAnEarlierFlightInTheWayIsGivenWay) {
  gClassTables.points[10].type = PointType::smallPark;  // end 18's list: a second spot before its last
  const struct {
    const char* what;
    int64_t theirs;
    bool givesWay;
  } cases[] = {{"an earlier flight", -30000, true}, {"a later flight", 30000, false}};
  ATCBrain* brain = SingleRunway();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    float x = 0, y = 0;
    PointAt(11, &x, &y);
    auto* own = new FlightPlane;
    own->flight = FlightDueAt(Now() + 60000);
    own->SetPosition(x, y, 0.0);
    own->onGround = true;
    own->taxiPoint = 11;
    ASSERT_EQ(vuDatabase->SilentInsert(own), 1);
    ATCQueueEntry* entry = brain->AddToQueue(own->Id(), AtcStatus::tTaxi, 2, Now());
    auto* parked = new PilotObject;
    parked->flight = FlightDueAt(static_cast<VU_TIME>(static_cast<int64_t>(Now()) + 60000 + c.theirs));
    PointAt(10, &x, &y);
    parked->SetPosition(x, y, 0.0);
    parked->SetFlag(SimFlag::onGround);
    parked->point = 10;
    ASSERT_EQ(vuDatabase->SilentInsert(parked), 1);
    SimDriver.SimDobj->VuHashTable::Insert(parked);
    EXPECT_EQ(brain->FindGiveWayAircraft(own, entry), c.givesWay ? parked->Id() : vuNullId);
    brain->RemoveFromQueue(own->Id(), 0);
    parked->SetPosition(BaseX() + 50000.0f, BaseY(), 0.0);  // out of the next case's way
  }
}

// An airbase whose second taxi route joins the first: end 36 (header 16) lists runway 38,
// take-off 39, take-runway 40, taxi 41..44 and parking 45; the joining route (header 17) taxi
// 46..48 and parking 49, its first point 46 linked to 42 (a junction of kind 1). Runway 0's
// rectangle (header 18) as before.
class JunctionTest : public SimObjectsTest {
 protected:
  static constexpr int kEnd = 16;
  ATCBrain* JunctionAirbase() {
    PointHeader end = gClassTables.pointHeaders[1];
    end.first = 38;
    end.lastOffset = 7;
    end.next = 17;
    PointHeader joining = gClassTables.pointHeaders[3];
    joining.type = 3;
    joining.first = 46;
    joining.lastOffset = 3;
    joining.next = 18;
    PointHeader rectangle = gClassTables.pointHeaders[3];
    gClassTables.pointHeaders.insert(gClassTables.pointHeaders.end(), {end, joining, rectangle});
    const struct {
      uint8_t type, flags;
      float north, east;
    } points[] = {{1, PointData::kFirst, -1500, 0}, {2, 0, -1300, 0}, {15, 0, -1300, 150}, {3, 0, -1000, 300},
                  {3, 0, -500, 300},  {3, 0, 0, 300},   {3, 0, 500, 300},  {11, PointData::kLast, 1000, 450},
                  {3, PointData::kFirst, -500, 800}, {3, 0, 0, 800}, {3, 0, 500, 800}, {11, PointData::kLast, 1000, 900}};
    EXPECT_EQ(gClassTables.points.size(), 38u);
    for (const auto& p : points) {
      PointData point;
      point.type = p.type;
      point.flags = p.flags;
      point.offsetNorth = p.north;
      point.offsetEast = p.east;
      gClassTables.points.push_back(point);
    }
    gClassTables.points[46].junctionLink = 42;
    return Tower(kEnd, 1);
  }

  // An aircraft of its own flight at the point, with its status and an entry queued at the time.
  template <class Plane>
  Plane* At(Plane* plane, int point, VU_TIME time, ATCBrain* brain, int status) {
    float x = 0, y = 0;
    PointAt(point, &x, &y);
    plane->SetPosition(x, y, 0.0);
    EXPECT_EQ(vuDatabase->SilentInsert(plane), 1);
    brain->AddToQueue(plane->Id(), status, kEnd, time);
    return plane;
  }
};

TEST_F(JunctionTest, TheAirbaseKeepsAJunctionForEachLinkedPoint) {
  JunctionAirbase();
  ASSERT_EQ(airbase_->Junctions().size(), 1u);
  const TaxiJunction& j = airbase_->Junctions()[0];
  EXPECT_EQ(j.a, 46);
  EXPECT_EQ(j.b, 42);
  EXPECT_EQ(j.header, kEnd);
  EXPECT_EQ(j.kind, TaxiJunction::kTaxiway);
  EXPECT_EQ(airbase_->FindJunctionSource(1, 48), 46);
  EXPECT_EQ(airbase_->FindJunctionSource(1, 45), 0);
  EXPECT_EQ(airbase_->FindJunctionTarget(1, 44), 42) << "on the joined route";
  EXPECT_EQ(airbase_->FindJunctionTarget(1, 48), 0) << "not on its header";
  EXPECT_EQ(airbase_->GetFirstJunctionSource(42), 46);
  EXPECT_EQ(airbase_->GetNextJunctionSource(42, 46), 0);
}

// Who gives way at the junction: the own aircraft taxis (entry at t0) with another flight's
// aircraft standing at a point in its status, queued before it (earlier) or after it.
TEST_F(JunctionTest, AnAircraftGivesWayToEarlierTrafficOfAnotherFlightAtTheJunction) {
  const struct {
    const char* what;
    int own, theirs, status;
    bool earlier, sameFlight, givesWay;
  } cases[] = {
      {"joining: traffic coming down the route it joins", 48, 43, AtcStatus::tTaxi, true, false, true},
      {"joining: that traffic goes later", 48, 43, AtcStatus::tTaxi, false, false, false},
      {"joining: that traffic is of its own flight", 48, 43, AtcStatus::tTaxi, true, true, false},
      {"joining: from its parking spot, three stop points back", 49, 43, AtcStatus::tTaxi, true, false, true},
      {"on the main route: traffic on the route joining ahead", 44, 47, AtcStatus::tGiveWayToParked, true, false, true},
      {"on the main route: that traffic holds short", 44, 47, AtcStatus::tHoldShort, true, false, false},
      {"at the junction: an earlier departure farther from the runway", 47, 45, AtcStatus::tTaxi, true, false, true},
      {"at the junction: an earlier departure nearer the runway", 47, 41, AtcStatus::tReqTakeRunway, true, false, false},
      {"alone on the main route", 44, 0, 0, true, false, false},
  };
  ATCBrain* brain = JunctionAirbase();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto* own = new FlightPlane;
    own->flight = FlightDueAt(Now() + 60000);
    own->onGround = true;
    own->speed = 0.0f;
    own->taxiPoint = c.own;
    At(own, c.own, Now() + 60000, brain, AtcStatus::tTaxi);
    PilotObject* other = nullptr;
    if (c.theirs != 0) {
      other = new PilotObject;
      other->flight = c.sameFlight ? own->flight : FlightDueAt(Now());
      other->SetFlag(SimFlag::onGround);
      other->point = c.theirs;
      other->status = c.status;
      At(other, c.theirs, Now() + (c.earlier ? 30000 : 90000), brain, c.status);
      SimDriver.SimDobj->VuHashTable::Insert(other);
    }
    ATCQueueEntry* entry = brain->FindQueueEntry(own->Id());
    EXPECT_EQ(brain->CheckJunction(own, entry), c.givesWay);
    brain->RemoveFromQueue(own->Id(), 0);
    if (other != nullptr) {
      brain->RemoveFromQueue(other->Id(), 0);
      other->SetPosition(BaseX() + 50000.0f, BaseY(), 0.0);  // out of the next case's way
      other->point = 0;
    }
  }
}

// A take-runway point whose forward branch leads back to itself: the junction walks end at the
// step cap, naming the airbase.
TEST_F(JunctionTest, APointLoopEndsTheJunctionWalks) {
  ATCBrain* brain = JunctionAirbase();
  gClassTables.points[40].branchForward = 40;
  auto* own = new FlightPlane;
  own->onGround = true;
  own->speed = 0.0f;
  own->taxiPoint = 47;
  At(own, 47, Now() + 60000, brain, AtcStatus::tTaxi);
  auto* other = new PilotObject;
  other->SetFlag(SimFlag::onGround);
  other->point = 45;
  other->status = AtcStatus::tTaxi;
  At(other, 45, Now(), brain, AtcStatus::tTaxi);
  LogCapture log("atc");
  brain->CheckJunction(own, brain->FindQueueEntry(own->Id()));
  EXPECT_GE(log.Count("the way from point 43 loops: walk stopped"), 1) << log.Text();
}

// The runway pass holds a taxiing aircraft that reaches the junction while earlier traffic comes
// down the route it joins, and lets it go on once that traffic has passed.
TEST_F(JunctionTest, TheTowerHoldsATaxiingAircraftAtTheJunctionUntilTheWayIsClear) {
  ATCBrain* brain = JunctionAirbase();
  auto* own = new FlightPlane;
  own->flight = FlightDueAt(Now() + 60000);
  own->onGround = true;
  own->speed = 0.0f;
  own->taxiPoint = 48;
  At(own, 48, Now() + 60000, brain, AtcStatus::tTaxi);
  brain->FindQueueEntry(own->Id())->taxiPoint = 49;
  auto* other = new PilotObject;
  other->flight = FlightDueAt(Now());
  other->SetFlag(SimFlag::onGround);
  other->point = 43;
  other->status = AtcStatus::tTaxi;
  At(other, 43, Now() + 30000, brain, AtcStatus::tTaxi);
  SimDriver.SimDobj->VuHashTable::Insert(other);
  sent_.clear();
  brain->ProcessRunwayQueue(0);
  ATCQueueEntry entry = Entry(*brain, own);
  EXPECT_EQ(entry.status, AtcStatus::tGiveWayAtJunction);
  EXPECT_EQ(entry.junctionMark, 17) << "the header of the route it stands on";
  EXPECT_NE(std::find(sent_.begin(), sent_.end(), "call 95 " + Num(own)), sent_.end());

  other->SetPosition(BaseX() + 50000.0f, BaseY(), 0.0);  // it has gone by
  other->point = 0;
  sent_.clear();
  brain->ProcessRunwayQueue(0);
  entry = Entry(*brain, own);
  EXPECT_EQ(entry.status, AtcStatus::tTaxi);
  EXPECT_EQ(entry.junctionMark, 0);
  EXPECT_NE(std::find(sent_.begin(), sent_.end(), "call 284 " + Num(own)), sent_.end());
}

// A player the tower has no entry for, at a taxi point: called out for leaving the ground, for
// taxiing on his take-off waypoint before his clearance, or for landing unsequenced ("#" stands
// for his number). An aircraft another airbase's tower knows is left to that tower.
TEST_F(SimObjectsTest, APlayerWithoutAnEntryIsCalledForWhatHeDoesWithoutClearance) {
  const struct {
    const char* what;
    bool onGround;
    uint32_t flags;
    float speed, health;
    bool takeoffWaypoint;
    std::vector<std::string> sent;
    uint32_t flagsAfter;
    uint8_t byte0After;
  } cases[] = {
      {"lifted off from the ramp", false, 0x1, 250.0f, 1.0f, false, {"call 311 #", "cmd 33 #"}, 0x0, 0x20},
      {"in the air, long gone", false, 0x0, 250.0f, 1.0f, false, {}, 0x0, 0x0},
      {"taxiing on the take-off waypoint", true, 0x1, 15.0f, 1.0f, true, {"call 311 #"}, 0x1, 0x08},
      {"standing on the take-off waypoint", true, 0x1, 5.0f, 1.0f, true, {}, 0x1, 0x0},
      {"taxiing on another waypoint", true, 0x1, 15.0f, 1.0f, false, {}, 0x1, 0x0},
      {"landed unsequenced", true, 0x0, 100.0f, 1.0f, false, {"call 312 #", "cmd 16 #", "landed #"}, 0x1, 0x0},
      {"landed unsequenced, damaged", true, 0x0, 100.0f, 0.5f, false, {"cmd 16 #", "landed #"}, 0x1, 0x0},
  };
  ATCBrain* brain = SingleRunway();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    float x = 0, y = 0;
    PointAt(4, &x, &y);
    auto* player = new FlightPlane;
    FlightClass* flight = FlightDueAt(Now());
    if (c.takeoffWaypoint) flight->GetCurrentUnitWP()->SetWPAction(RouteAction::takeoff);
    player->flight = flight;
    player->SetEntityFlag(LocalFlag::flownByPlayer);
    player->SetPosition(x, y, c.onGround ? 0.0 : -1500.0);
    player->onGround = c.onGround;
    player->speed = c.speed;
    player->health = c.health;
    player->flags = c.flags;
    ASSERT_EQ(vuDatabase->SilentInsert(player), 1);
    sent_.clear();
    brain->WatchPlayerWithoutEntry(player);
    std::vector<std::string> expected;
    for (std::string line : c.sent) expected.push_back(line.replace(line.find('#'), 1, Num(player)));
    EXPECT_EQ(sent_, expected);
    EXPECT_EQ(player->flags, c.flagsAfter);
    EXPECT_EQ(player->bytes[0], c.byte0After);
    ATCQueueEntry none;
    EXPECT_FALSE(brain->CopyQueueEntry(player->Id(), &none)) << "the calls make no entry";
  }
  UseProgramsTowers();
  ObjectiveClass* other = MakeObjective(0x380, kAirbaseObjective, 40, 40, 1, 10);
  ASSERT_NE(other->GetATCBrain(), nullptr);
  TestPlane* known = Plane(0.0f, 0.0f, false, 250.0f);
  known->SetEntityFlag(LocalFlag::flownByPlayer);
  known->flags = 0x1;
  other->GetATCBrain()->AddToQueue(known->Id(), AtcStatus::tTaxi, 1, Now());
  sent_.clear();
  brain->WatchPlayerWithoutEntry(known);
  EXPECT_TRUE(sent_.empty()) << "the other airbase's tower has him";
  EXPECT_EQ(known->flags, 0x1u);
}

}  // namespace
}  // namespace atctest

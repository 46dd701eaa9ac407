// The tower's runways and queues: what construction reads of the airbase's point data, the queue
// primitives, the stack's step-down, the queries, and the passes of Update.
#include <gtest/gtest.h>

#include <algorithm>

#include "ATCTestWorld.h"
#include "LogCapture.h"
#include "app/ConfigVars.h"
#include "vortlib/classtable/ClassTable.h"
#include "sim/core/objects/SimDriver.h"
#include "vortlib/messages/controllers/ControllerMessages.h"
#include "vu/core/VuDatabase.h"

namespace atctest {
namespace {

using ATCBrainTest = ATCWorldTest;

// Reduces a queue to its aircraft numbers in queue order, so one comparison checks membership and
// order together. The other half of the VU_ID is dropped, so aircraft compared this way need
// distinct numbers.
std::vector<uint32_t> Order(const std::vector<ATCQueueEntry>& queue) {
  std::vector<uint32_t> numbers;
  for (const ATCQueueEntry& e : queue) numbers.push_back(e.aircraft.num);
  return numbers;
}

// Tower writes the first header and the runway count into the class data and then builds the
// brain, so each row is a fresh airbase read from its own start of the header chain. The half
// sizes come from the rectangle's points: for runway 0, P1 (-1500, -75) to P2 (-1500, 75) is 150
// ft and gives 75, and P2 to P3 (1500, 75) is 3000 ft and gives 1500.
TEST_F(ATCBrainTest, ConstructionReadsRunwaysEndsRectanglesAndTheTaxiSpan) {
  struct Case {
    const char* what;
    int firstHeader, classCount;
    int runways;
    int endA0, endB0, endA1, endB1;
    uint32_t taxiSpan;
    float halfWidth0, halfLength0;
  };
  // Ends are header indexes. The crossing airbase's chain starts at header 4, yet headers 1 and 2
  // land on runway 0 and headers 4 and 5 on runway 1: the runway number in the header decides, not
  // the place in the chain. Where no end is found, both stay 0.
  const Case cases[] = {
      {"one runway", 1, 1, 1, 1, 2, 0, 0, 0, 75.0f, 1500.0f},
      {"five runways count as one", 1, 5, 1, 1, 2, 0, 0, 0, 75.0f, 1500.0f},
      {"two crossing runways", 4, 2, 2, 1, 2, 4, 5, 0, 75.0f, 1500.0f},
      {"no runway ends", 7, 1, 1, 0, 0, 0, 0, 1485001, 0.0f, 0.0f},
      {"a negative count is no runways", 1, -2, 0, 0, 0, 0, 0, 1485001, 0.0f, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ATCBrain* brain = Tower(c.firstHeader, c.classCount);
    EXPECT_EQ(brain->GetRunwayCount(), c.runways);
    EXPECT_EQ(brain->GetRunway(0).endA, c.endA0);
    EXPECT_EQ(brain->GetRunway(0).endB, c.endB0);
    EXPECT_EQ(brain->GetRunway(1).endA, c.endA1);
    EXPECT_EQ(brain->GetRunway(1).endB, c.endB1);
    EXPECT_EQ(brain->GetTaxiSpan(), c.taxiSpan);
    EXPECT_FLOAT_EQ(brain->GetRunway(0).halfWidth, c.halfWidth0);
    EXPECT_FLOAT_EQ(brain->GetRunway(0).halfLength, c.halfLength0);
    // The inject distance starts at 4 even for the runway without ends or rectangle; it is 0 where
    // the count gives no runway.
    EXPECT_FLOAT_EQ(brain->GetRunway(0).injectDistance, c.runways > 0 ? 4.0f : 0.0f);
    EXPECT_EQ(brain->GetCallNumber(), 0);
  }
}

TEST_F(ATCBrainTest, TheTaxiSpanCountsTheShortestListsTaxiStops) {
  // End 36 has a taxi and a critical taxi point after its runway point: 2 stops; end 18 one.
  gClassTables.pointHeaders[2].next = 0;
  // Header 1 now leads straight to the rectangle in header 3, which takes end 18 with its single
  // stop out of the chain. The remaining minimum of 2 stops gives 15001, where the full chain
  // gives 0. The tables have to change before SingleRunway, because the tower reads them as it is
  // built; SetUp fills them anew for the next test.
  gClassTables.pointHeaders[1].next = 3;
  EXPECT_EQ(SingleRunway()->GetTaxiSpan(), 15001u);
}

TEST_F(ATCBrainTest, ARectanglePastItsListGivesNoneAndALineNamingTheObjective) {
  // Opened before the tower is built, so that a line logged during construction is caught.
  LogCapture log("atc");
  gClassTables.pointHeaders[2].next = 7;  // ends 36 and 18, then the rectangle of two points
  const ATCBrain* brain = SingleRunway();
  EXPECT_FLOAT_EQ(brain->GetRunway(0).halfLength, 0.0f);
  // The airbase's centre lies inside the full rectangle of runway 0, so the 0 here shows that a
  // runway without its rectangle holds no place.
  EXPECT_EQ(brain->FindRunwayAt(BaseX(), BaseY()), 0);
  const std::string line = "objective " + std::to_string(airbase_->GetCampID()) + ": the runway rectangle";
  EXPECT_EQ(log.Count(line), 1) << log.Text();
}

TEST_F(ATCBrainTest, EqualRunwayTimesKeepTheOrderTheyCameIn) {
  ATCBrain* brain = SingleRunway();
  // These ids belong to no aircraft in the database: adding, sorting, copying and removing entries
  // work from the id alone.
  brain->AddToQueue(VU_ID(1, 1), AtcStatus::tTaxi, 1, 5000);
  brain->AddToQueue(VU_ID(2, 1), AtcStatus::tTaxi, 1, 3000);
  brain->AddToQueue(VU_ID(3, 1), AtcStatus::tTaxi, 1, 5000);
  brain->AddToQueue(VU_ID(4, 1), AtcStatus::tTaxi, 2, 5000);
  brain->AddToQueue(VU_ID(5, 1), AtcStatus::tTaxi, 1, 0);
  // Sorted by runway time, ties in order of arrival: 0 comes first, then 3000, then the three
  // entries at 5000 as 1, 3, 4. Aircraft 4 uses end 2 and still shares the queue, since both ends
  // belong to runway 0.
  EXPECT_EQ(Order(brain->GetQueue(0)), (std::vector<uint32_t>{5, 2, 1, 3, 4}));
  EXPECT_EQ(brain->GetRunway(0).EntryCount(), 5);
  // Queued again, an aircraft keeps one entry, new values, its old place left.
  brain->AddToQueue(VU_ID(2, 1), AtcStatus::lOnFinal, 2, 6000);
  EXPECT_EQ(Order(brain->GetQueue(0)), (std::vector<uint32_t>{5, 1, 3, 4, 2}));
  EXPECT_EQ(brain->GetRunway(0).EntryCount(), 5);
  ATCQueueEntry entry;
  ASSERT_TRUE(brain->CopyQueueEntry(VU_ID(2, 1), &entry));
  EXPECT_EQ(entry.status, AtcStatus::lOnFinal);
  // The patience time is counted from the present sim time, 60000 ms ahead, not from the new
  // runway time of 6000.
  EXPECT_EQ(entry.patienceTime, gSimElapsedMs.load() + 60000u);
  // RemoveAircraft returns the runway time of the entry it took out, and 0 when the aircraft has
  // none; the second call leaves the queue as it is.
  EXPECT_EQ(brain->RemoveAircraft(VU_ID(3, 1)), 5000u);
  EXPECT_EQ(brain->RemoveAircraft(VU_ID(3, 1)), 0u);
  EXPECT_EQ(brain->GetRunway(0).EntryCount(), 4);
  EXPECT_EQ(brain->AddToQueue(VU_ID(9, 1), AtcStatus::tTaxi, 99, 0), nullptr) << "no such runway end";
}

TEST_F(ATCBrainTest, LeavingTheStackStepsTheLevelsAboveDownAndTellsThem) {
  ATCBrain* brain = SingleRunway();
  std::vector<TestPlane*> planes;
  for (int level = 1; level <= 3; ++level) {
    planes.push_back(Plane(-60000.0f, 30000.0f));
    brain->AddToQueue(planes.back()->Id(), AtcStatus::lAtStackPt, 1, 0);
    brain->SetStackLevel(planes.back()->Id(), level);
  }
  // Queueing and setting levels may have sent messages of their own. Emptied here, sent_ holds
  // what the removal alone causes.
  sent_.clear();
  brain->RemoveFromQueue(planes[1]->Id(), 0);
  const std::vector<ATCQueueEntry> queue = brain->GetQueue(0);
  ASSERT_EQ(queue.size(), 2u);
  const auto levelOf = [&](const TestPlane* p) {
    return std::find_if(queue.begin(), queue.end(), [&](const ATCQueueEntry& e) { return e.aircraft == p->Id(); })->stackLevel;
  };
  EXPECT_EQ(levelOf(planes[0]), 1);
  EXPECT_EQ(levelOf(planes[2]), 2);
  const std::string number = std::to_string(planes[2]->Id().num);
  // One command and one call go to the aircraft that moved from level 3 to 2; the one at level 1
  // was below the gap and hears nothing.
  EXPECT_EQ(sent_, (std::vector<std::string>{"cmd 2 " + number, "call 292 " + number}));
  EXPECT_EQ(brain->GetRunway(0).stackCount, 2);
  // A departure from a stack that still holds aircraft sets the next release 90000 ms from now.
  EXPECT_EQ(brain->GetRunway(0).stackReleaseTime, gSimElapsedMs.load() + 90000u);
  // The last two leave: the stack is empty and may release at once.
  brain->RemoveFromQueue(planes[0]->Id(), 0);
  brain->RemoveFromQueue(planes[2]->Id(), 0);
  EXPECT_EQ(brain->GetRunway(0).stackCount, 0);
  EXPECT_EQ(brain->GetRunway(0).stackReleaseTime, 0u);
}

TEST_F(ATCBrainTest, AVanishedAircraftInTheStackMakesTheOnesAboveStepFurther) {
  ATCBrain* brain = SingleRunway();
  std::vector<TestPlane*> planes;
  for (int level = 1; level <= 4; ++level) {
    planes.push_back(Plane(-60000.0f, 30000.0f));
    brain->AddToQueue(planes.back()->Id(), AtcStatus::lAtStackPt, 1, 0);
    brain->SetStackLevel(planes.back()->Id(), level);
  }
  // The id is copied first, so nothing reads the plane once the database has let it go.
  const VU_ID gone = planes[1]->Id();
  vuDatabase->Remove(planes[1]);
  sent_.clear();
  brain->RemoveFromQueue(planes[0]->Id(), 0);
  ATCQueueEntry e3, e4, eGone;
  ASSERT_TRUE(brain->CopyQueueEntry(planes[2]->Id(), &e3));
  ASSERT_TRUE(brain->CopyQueueEntry(planes[3]->Id(), &e4));
  ASSERT_TRUE(brain->CopyQueueEntry(gone, &eGone));
  // Level 2 has no live aircraft, so its place is filled as well: with level 1 leaving, 3 goes to
  // 1 and 4 goes to 2, two steps each.
  EXPECT_EQ(e3.stackLevel, 1);
  EXPECT_EQ(e4.stackLevel, 2);
  EXPECT_EQ(eGone.stackLevel, 2) << "skipped, not told";
  // Two messages for each of the two aircraft that moved.
  EXPECT_EQ(sent_.size(), 4u);
}

TEST_F(ATCBrainTest, TheEmergencyAircraftIsTheFirstLiveOneInAnEmergencyStatus) {
  ATCBrain* brain = SingleRunway();
  TestPlane* first = Plane(-20000.0f, 0.0f);
  TestPlane* second = Plane(-30000.0f, 0.0f);
  brain->AddToQueue(first->Id(), AtcStatus::lEmergencyToFinal, 1, 1000);
  brain->AddToQueue(second->Id(), AtcStatus::lEmergencyOnFinal, 1, 2000);
  // Runway time 500 puts this entry at the head of the queue, but its status is no emergency and
  // its id is not in the database, so the search has to pass over it.
  brain->AddToQueue(VU_ID(77, 1), AtcStatus::lOnFinal, 1, 500);
  brain->UpdateEmergencyAircraft(0);
  EXPECT_EQ(brain->GetRunway(0).emergencyAircraft, first->Id());
  // The answer follows the named aircraft's own status, not the runway's choice: second is on
  // emergency final, while first, still on its way there, is the one the runway holds.
  EXPECT_EQ(brain->IsOnEmergencyFinal(0, second->Id()), 1);
  EXPECT_EQ(brain->IsOnEmergencyFinal(0, first->Id()), 0);
  brain->RemoveFromQueue(first->Id(), 0);
  // RemoveFromQueue moves the runway on to the next emergency aircraft by itself, without another
  // UpdateEmergencyAircraft.
  EXPECT_EQ(brain->GetRunway(0).emergencyAircraft, second->Id());
}

TEST_F(ATCBrainTest, RunwayQueriesAnswerFromTheRectanglesAndHeaders) {
  ATCBrain* brain = CrossingRunways();
  struct Place {
    float x, y;
    int end;
  };
  // The expected end is the header index of the runway's first end, 1 for runway 0 and 4 for
  // runway 1, or 0 off both. Runway 0 reaches 1500 ft along x and 75 ft across, so 1600 and 80
  // fall outside, while (-1499, -74) is 1 ft within both edges.
  const Place places[] = {
      {0, 0, 4},        // both runways: the last that holds it wins
      {1000, 0, 1},     // runway 0 only
      {0, -1000, 4},    // runway 1 only
      {1000, 80, 0},    // beside runway 0
      {1600, 0, 0},     // past its end
      {-1499, -74, 1},  // inside its corner
  };
  for (const Place& p : places) {
    SCOPED_TRACE(testing::Message() << p.x << ", " << p.y);
    EXPECT_EQ(brain->FindRunwayAt(BaseX() + p.x, BaseY() + p.y), p.end);
  }
  const TestPlane* rolling = Plane(1000, 0, true, 30.0f);
  const TestPlane* over = Plane(1000, 0, false);
  // IsOnRunway looks at the place alone, so a plane flying over the runway counts;
  // IsOnRunwayOnGround also wants it on the ground.
  EXPECT_EQ(brain->IsOnRunway(over), 1);
  EXPECT_EQ(brain->IsOnRunwayOnGround(over), 0);
  EXPECT_EQ(brain->IsOnRunwayOnGround(rolling), 1);
  // Point 2 lies at (-1300, 0) on the centre line; point 3 at (-1300, 150) is twice the half width
  // away from it.
  EXPECT_EQ(brain->IsPointOnRunway(2), 1) << "the take-off point";
  EXPECT_EQ(brain->IsPointOnRunway(3), 0) << "the take-runway point, beside it";
  EXPECT_EQ(brain->GetOppositeRunway(1), 2);
  EXPECT_EQ(brain->GetOppositeRunway(5), 4);
  EXPECT_EQ(brain->GetOppositeRunway(0), 0);
  EXPECT_EQ(brain->GetOppositeRunway(-1), 0);
  EXPECT_EQ(brain->GetRunwayNumber(2), 18);
  EXPECT_EQ(brain->GetRunwayNumber(-3), 0);
  // Looked up by the feature number in the end's header: feature 3 belongs to end 27, and no
  // header carries feature 9.
  EXPECT_EQ(brain->GetRunwayNumberOfFeature(3), 27);
  EXPECT_EQ(brain->GetRunwayNumberOfFeature(9), 0);
  EXPECT_EQ(brain->CountOpenRunways(), 2);
  // The threshold of end 2 is at x 1500 and the plane at x 1000, which makes 500 ft; the plane's
  // height adds nothing.
  EXPECT_FLOAT_EQ(brain->DistanceToRunway(over, 2), 500.0f);
  // The distance belongs to the runway, not to one end: added through end 5, it reads back through
  // end 4 as 4 + 0.5, and runway 0 keeps its 4.
  brain->AddInjectDistance(5, 0.5f);
  EXPECT_FLOAT_EQ(brain->GetInjectDistance(4), 4.5f);
  EXPECT_FLOAT_EQ(brain->GetInjectDistance(1), 4.0f);
  EXPECT_EQ(brain->HasAwaitedLander(1), 0);
  EXPECT_EQ(brain->GetTakeRunwayAircraft(1), vuNullId);
  // Queued for end 2 but found through end 1, because both ends look in the same runway's queue.
  brain->AddToQueue(VU_ID(12, 1), AtcStatus::tTakeRunway, 2, 100);
  EXPECT_EQ(brain->GetTakeRunwayAircraft(1), VU_ID(12, 1));
  EXPECT_EQ(brain->GetTakeRunwayAircraft(4), vuNullId);
}

TEST_F(ATCBrainTest, TheRunwayPassFindsTheTakerAndReadsTheRunwaysState) {
  ATCBrain* brain = SingleRunway();
  // Both planes are over the same spot of the runway, so status and being on the ground are what
  // tell the taker from the other.
  const TestPlane* lining = Plane(-1300, 0, true, 10.0f);
  const TestPlane* airborne = Plane(-1300, 0, false, 40.0f);
  brain->AddToQueue(lining->Id(), AtcStatus::tTakeRunway, 1, 100);
  brain->AddToQueue(airborne->Id(), AtcStatus::tTakeoff, 1, 200);
  brain->UpdateRunways();
  EXPECT_EQ(brain->GetRunway(0).runwayTaker, lining->Id());
  EXPECT_EQ(brain->CountOpenRunways(), 1);
  // Feature 0 belongs to end 36 alone in this chain, yet its status closes the whole runway, and
  // the count of open runways falls from 1 to 0.
  airbase_->SetFeatureStatus(0, 3);
  TakeNotBuiltYetTrace();
  brain->UpdateRunways();
  EXPECT_EQ(brain->GetRunway(0).State(), 3);
  EXPECT_EQ(brain->CountOpenRunways(), 0);
  EXPECT_TRUE(brain->GetQueue(0).empty()) << "a closed runway's queue empties";
}

TEST_F(ATCBrainTest, ARunwayIsBlockedBySlowTrafficNearTheLeadersSlot) {
  struct Case {
    ATCStatus status;
    float speed;
    int64_t sinceSlot;
    bool blocks;
  };
  // The rows sit on both sides of the limits. A landed aircraft at speed 4 blocks at 22499 after
  // the slot and no longer at 22500; at speed 5 it does not block even at 1000. Taxiing off, the
  // time limit is 45000, and speed 40 does not lift the block. A crash still blocks at 999999.
  const Case cases[] = {
      {AtcStatus::lLanded, 4.0f, 22499, true},   {AtcStatus::lLanded, 4.0f, 22500, false},
      {AtcStatus::lLanded, 5.0f, 1000, false},   {AtcStatus::lCrashed, 40.0f, 999999, true},
      {AtcStatus::lTaxiOff, 40.0f, 44999, true}, {AtcStatus::lTaxiOff, 40.0f, 45000, false},
      {AtcStatus::lClearToLand, 0.0f, 0, false}, {AtcStatus::tTakeoff, 20.0f, 100, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.status << " " << c.speed << " " << c.sinceSlot);
    EXPECT_EQ(BlocksRunway(c.status, c.speed, c.sinceSlot), c.blocks);
  }
}

TEST_F(ATCBrainTest, ThePassOrderFollowsTheTaxiOrderSetting) {
  const struct {
    int fix;
    const char* order;
  } cases[] = {{0, "RPI"}, {1, "PRI"}, {2, "IPR"}, {3, "PRI"}};
  for (const auto& c : cases) EXPECT_STREQ(ATCPassOrder(c.fix), c.order) << c.fix;

  // Through Update: an inbound aircraft close in is handed to the landing request by the inbound
  // pass, after the players' and the runway pass with bit 0 set.
  ATCBrain* brain = SingleRunway();
  const TestPlane* inbound = Plane(-30000.0f, 0.0f);
  brain->AddInbound(inbound->Id());
  // The setting is global and would carry over into later tests, so it is put back right after
  // Update.
  const int saved = g_nATCTaxiOrderFix;
  g_nATCTaxiOrderFix = 3;
  TakeNotBuiltYetTrace();
  brain->Update();
  g_nATCTaxiOrderFix = saved;
  std::vector<std::string> calls = TakeNotBuiltYetTrace();
  calls.erase(std::remove_if(calls.begin(), calls.end(), [](const std::string& c) { return c.rfind("ATCBrain::", 0) != 0; }),
              calls.end());
  EXPECT_EQ(calls, (std::vector<std::string>{})) << "every pass is built";
  ATCQueueEntry entry;
  ASSERT_TRUE(brain->CopyQueueEntry(inbound->Id(), &entry));
  EXPECT_EQ(entry.runwayEnd, 1) << "the inbound pass handed it to the landing request";
}

TEST_F(ATCBrainTest, TheInboundPassHandsOverAt15NmAndDropsBeyond40) {
  ATCBrain* brain = SingleRunway();
  // 15 NM is about 91,100 ft and 40 NM about 243,000 ft. So the planes at 80000 and 85000 are
  // handed over, the one at 150000 stays inbound and the one at 250000 is dropped.
  TestPlane* near = Plane(-80000.0f, 0.0f);
  TestPlane* hurt = Plane(0.0f, 85000.0f);
  hurt->health = 0.5f;
  TestPlane* middle = Plane(-150000.0f, 0.0f);
  TestPlane* far = Plane(-250000.0f, 0.0f);
  // This distance would keep it inbound, so its entry can go only because the plane has left the
  // database.
  TestPlane* gone = Plane(-150000.0f, 10.0f);
  TestPlane* landed = Plane(-1000.0f, 0.0f, true, 0.0f);
  for (TestPlane* p : {near, hurt, middle, far, gone, landed}) brain->AddInbound(p->Id());
  // Index -1 names the inbound queue; six aircraft are offered and five are taken.
  EXPECT_EQ(brain->GetQueue(-1).size(), 5u) << "an aircraft on the ground is not inbound";
  EXPECT_EQ(sent_.front(), "cmd 7 " + std::to_string(near->Id().num));
  vuDatabase->Remove(gone);
  TakeNotBuiltYetTrace();
  brain->UpdateInbound();
  EXPECT_EQ(Order(brain->GetQueue(-1)), (std::vector<uint32_t>{middle->Id().num}));
  ATCQueueEntry nearEntry, hurtEntry;
  ASSERT_TRUE(brain->CopyQueueEntry(near->Id(), &nearEntry));
  ASSERT_TRUE(brain->CopyQueueEntry(hurt->Id(), &hurtEntry));
  EXPECT_NE(nearEntry.runwayEnd, 0) << "asked for landing";
  EXPECT_GE(hurtEntry.status, AtcStatus::lEmergencyToBase) << "asked for an emergency landing";
  EXPECT_LE(hurtEntry.status, AtcStatus::lEmergencyOnFinal);
}

TEST_F(ATCBrainTest, AnAircraftLeavesTheFirstOtherAirbaseThatKnowsIt) {
  // The hooks have to be in place before the objectives are made, since that is when an airbase
  // gets its tower. The sim driver is started before them too, so that its list takes in the
  // airbases as they enter the database.
  UseProgramsTowers();
  SimDriver.Init();
  gClassTables.objectives[kAirbaseObjective - 100].RateValue = 1;
  std::vector<ObjectiveClass*> airbases;
  for (uint32_t n = 0x300; n < 0x303; ++n) {
    airbases.push_back(MakeObjective(n, kAirbaseObjective, 20, static_cast<int16_t>(n - 0x2f0), 1, 10));
    ASSERT_NE(airbases.back()->GetATCBrain(), nullptr);
  }
  EXPECT_EQ(SimDriver.SimDatc->Count(), 3) << "the airbases enter the sim driver's list with the database";
  const VU_ID plane(55, 1);
  const auto knows = [&](int i) { return airbases[static_cast<size_t>(i)]->GetATCBrain()->FindQueueEntry(plane) != nullptr; };
  // All three towers know the plane now. Each of the two removals below takes it from one tower,
  // leaving 2 and then 1.
  for (ObjectiveClass* a : airbases) a->GetATCBrain()->AddToQueue(plane, AtcStatus::tTaxi, 1, 0);
  airbases[1]->GetATCBrain()->RemoveFromOtherAirbases(plane);
  EXPECT_EQ(static_cast<int>(knows(0)) + static_cast<int>(knows(2)), 1) << "one other airbase only";
  EXPECT_TRUE(knows(1)) << "not its own";
  airbases[1]->GetATCBrain()->RemoveFromAllAirbases(plane);
  EXPECT_EQ(static_cast<int>(knows(0)) + static_cast<int>(knows(1)) + static_cast<int>(knows(2)), 1) << "the first only";
  SimDriver.Exit();
}

TEST_F(ATCBrainTest, DestructionFreesEveryEntry) {
  ATCBrain* brain = CrossingRunways();
  // Even numbers go to end 1 and odd ones to end 4, three per runway, and one more aircraft goes
  // inbound, so all three queues hold entries when the tower is destroyed.
  for (uint32_t n = 1; n <= 6; ++n) brain->AddToQueue(VU_ID(n, 1), AtcStatus::tTaxi, n % 2 == 0 ? 1 : 4, n * 10);
  brain->AddInbound(Plane(-100000.0f, 0.0f)->Id());
  brains_.clear();  // the sanitizer's leak check fails the test if an entry is left
}

}  // namespace
}  // namespace atctest

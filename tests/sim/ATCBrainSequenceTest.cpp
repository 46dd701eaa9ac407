// The tower's commands, calls, requests and landing sequence, over the fixture's single-runway
// airbase (end 1 "36", approach from the south along -x; end 2 "18").
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "ATCTestWorld.h"
#include "LogCapture.h"
#include "sim/core/objects/SimDriver.h"
#include "vortlib/classtable/ClassTable.h"
#include "vortlib/messages/controllers/ControllerHooks.h"
#include "vortlib/messages/controllers/ControllerMessages.h"
#include "vu/core/VuDatabase.h"

namespace atctest {
namespace {

using ATCSequenceTest = ATCWorldTest;

// Simulation clock in milliseconds. Many checks compare a stored time with this value read again
// afterwards, so they hold only while the clock stands still during a test.
VU_TIME Now() { return gSimElapsedMs.load(); }

// The number part of the plane's id as text. It ends each record the tests look for in sent_, such
// as "cmd 16 7" or "call 312 7" for an aircraft numbered 7.
std::string Num(const TestPlane* p) { return std::to_string(p->Id().num); }

// The command of each status, and what it does to the entry's command time: N now, U unchanged,
// A 30 s ahead, - no command.
struct CommandCase {
  int status;
  int code;
  char time;
};
// One row for each status from 0 to 40. Codes can repeat: 0 and 33 both give 24. Row {14, 9, 'A'}
// means SendCmd returns 9 and sets the command time to Now() + 30000. A code of -1 means nothing
// is sent and the command time stays as it was.
constexpr CommandCase kCommands[] = {
    {0, 24, 'U'},  {1, 0, 'N'},   {2, 1, 'N'},   {3, -1, '-'},  {4, -1, '-'},  {5, -1, '-'},  {6, 2, 'N'},
    {7, 2, 'N'},   {8, 5, 'N'},   {9, 3, 'N'},   {10, 4, 'N'},  {11, 6, 'U'},  {12, 7, 'U'},  {13, 8, 'U'},
    {14, 9, 'A'},  {15, 10, 'A'}, {16, 11, 'A'}, {17, 12, 'U'}, {18, 13, 'N'}, {19, 14, 'N'}, {20, 15, 'N'},
    {21, -1, '-'}, {22, -1, '-'}, {23, 29, 'N'}, {24, 30, 'N'}, {25, 31, 'N'}, {26, -1, '-'}, {27, 16, 'N'},
    {28, 18, 'N'}, {29, 19, 'N'}, {30, 20, 'N'}, {31, 21, 'N'}, {32, 22, 'N'}, {33, 24, 'U'}, {34, 17, 'N'},
    {35, -1, '-'}, {36, 25, 'N'}, {37, -1, '-'}, {38, 26, 'N'}, {39, 27, 'N'}, {40, 28, 'N'},
};

TEST_F(ATCSequenceTest, EachStatusSendsItsCommandAndSetsTheCommandTime) {
  ATCBrain* brain = SingleRunway();
  const TestPlane* plane = Plane(-40000.0f, 0.0f);
  for (const CommandCase& c : kCommands) {
    SCOPED_TRACE(c.status);
    // The status-to-code mapping is checked in two places, here in the message's own table and
    // below in what SendCmd returns, so a change to one alone fails.
    EXPECT_EQ(AtcCommandForStatus(c.status), c.code) << "the message's table";
    ATCQueueEntry entry;
    entry.status = c.status;
    entry.runwayEnd = 1;
    entry.runwayTime = Now() + 500000;
    // An arbitrary marker that matches neither Now() nor the runway time, so an untouched command
    // time can be told from a rewritten one.
    entry.commandTime = 1234;
    sent_.clear();
    // SendCmd works on the entry it is handed and writes the command time into it. This entry is a
    // local that was never queued, so no queue state is involved.
    EXPECT_EQ(brain->SendCmd(plane->Id(), &entry), c.code);
    // Both 'U' and '-' fall through to 1234. They differ only in the next check, where a negative
    // code must leave sent_ empty.
    const VU_TIME expected = c.time == 'N' ? Now() : c.time == 'A' ? Now() + 30000 : 1234;
    EXPECT_EQ(entry.commandTime, expected);
    EXPECT_EQ(sent_.size(), c.code < 0 ? 0u : 1u);
  }
}

TEST_F(ATCSequenceTest, TheReleaseCommandCarriesNoRunway) {
  ATCBrain* brain = SingleRunway();
  const TestPlane* plane = Plane(-40000.0f, 0.0f);
  ATCQueueEntry entry;
  entry.status = AtcStatus::tFlyOut;
  entry.runwayEnd = 1;
  entry.runwayTime = Now() + 5000;
  ASSERT_EQ(brain->SendCmd(plane->Id(), &entry), 24);
  // The record carries the status, 33, while SendCmd returns the command code, 24. Keep the two
  // numberings apart when reading sent_.
  EXPECT_EQ(sent_.back(), "cmd 33 " + Num(plane));
}

TEST_F(ATCSequenceTest, LandingSlotsKeepTheirSpacing) {
  ATCBrain* brain = SingleRunway();
  // 200 s ahead leaves room for the last case, whose slot at t0 - 100000 is still in the future.
  const VU_TIME t0 = Now() + 200000;
  struct Case {
    const char* name;
    int firstStatus;
    int departures;
    VU_TIME asked;
    VU_TIME slot;
  } cases[] = {
      {"a request 10 s after another lands 90 s after it", AtcStatus::lHolding, 0, t0 + 10000, t0 + 90000},
      {"an emergency keeps 60 s", AtcStatus::lEmergencyToFinal, 0, t0 + 10000, t0 + 60000},
      {"three departures waiting make it 120 s", AtcStatus::lHolding, 3, t0 + 10000, t0 + 120000},
      {"a slot well before the first stays", AtcStatus::lHolding, 0, t0 - 100000, t0 - 100000},
  };
  // The first case traced: the queue holds a lander at t0 and the request is for t0 + 10000. That
  // is inside the 90 s spacing, so the slot moves to t0 + 90000. The last case asks for 100 s
  // before t0, which already clears the spacing, and gets the time it asked for.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<TestPlane*> planes;
    planes.push_back(Plane(-40000.0f, 0.0f));
    brain->AddToQueue(planes.back()->Id(), c.firstStatus, 1, t0);
    // The entry was queued directly and not through RequestEmergencyLanding, so the runway's
    // emergency aircraft is brought up to date here, before the slot is asked for.
    brain->UpdateEmergencyAircraft(0);
    for (int d = 0; d < c.departures; ++d) {
      planes.push_back(Plane(0.0f, 1000.0f, true, 0.0f));
      // The departures are timed about 600 s after t0, far from the slot being asked for, so it is
      // their number waiting that stretches the spacing and not a clash of times.
      brain->AddToQueue(planes.back()->Id(), AtcStatus::tTaxi, 1, t0 + 600000 + static_cast<VU_TIME>(d));
    }
    EXPECT_EQ(brain->NextLandingSlot(0, c.asked, 90000), c.slot);
    // Each case must hand an empty queue to the next, and the check after the loop also relies on
    // the queue being empty.
    for (TestPlane* p : planes) brain->RemoveFromQueue(p->Id(), 0);
  }
  EXPECT_EQ(brain->NextLandingSlot(0, Now() + 5000, 90000), Now() + 5000) << "an empty runway takes the time asked";
}

// Feeds EstimateArrival a hand-filled AtcTraffic, so neither a queue entry nor a plane object
// takes part. The last argument behaves as the cosine of the angle off course: 1 is straight on,
// -1 is directly away, and 0.5 is 60 degrees.
TEST_F(ATCSequenceTest, ArrivalEstimates) {
  ATCBrain* brain = SingleRunway();
  float rx = 0, ry = 0;
  PointAt(1, &rx, &ry);
  AtcTraffic plane;
  plane.exists = true;
  plane.x = rx - 30000.0f;  // on the extended centre line, 30,000 ft out
  plane.y = ry;
  plane.z = -1500.0f;
  plane.minSpeed = 140.0f;
  // 1.687836 turns knots into feet per second, so 140 knots is about 236.3 ft/s.
  plane.vt = 140.0f * 1.687836f;
  // Starting both at 1 shows that a later 0 was really written by the call.
  VU_TIME earliest = 1, latest = 1;
  brain->EstimateArrival(plane, 1, AtcStatus::lOnFinal, &earliest, &latest, 0.5f);
  EXPECT_EQ(earliest, 180000u) << "more than 45 degrees off";
  EXPECT_EQ(latest, 0u);
  brain->EstimateArrival(plane, 1, AtcStatus::lOnFinal, &earliest, &latest, 1.0f);
  const float u = 140.0f * 1.687836f;
  // At 0.67 of the speed the plane makes about 158.3 ft/s, so 30,000 ft takes 189.49 s. The time
  // is rounded to whole seconds before it becomes milliseconds, giving 189000 and not 189491.
  EXPECT_EQ(latest, static_cast<VU_TIME>(std::lround(30000.0f / (0.67f * u))) * 1000u);
  EXPECT_LT(earliest, latest);
  // Without an airframe speed only the pattern's fixed seconds count.
  plane.minSpeed = 0.0f;
  // Only minSpeed was zeroed and vt still holds 236 ft/s, so the current speed does not stand in
  // for a missing airframe speed.
  brain->EstimateArrival(plane, 1, AtcStatus::lToFinal, &earliest, &latest, 1.0f);
  EXPECT_EQ(earliest, 120000u);
  EXPECT_EQ(latest, 120000u);
  brain->EstimateArrival(plane, 1, AtcStatus::lToBase, &earliest, &latest, -1.0f);
  EXPECT_EQ(earliest, 180000u);
  // A departure status has no arrival pattern, so the earliest time comes back as 0.
  brain->EstimateArrival(plane, 1, AtcStatus::tTaxi, &earliest, &latest, 1.0f);
  EXPECT_EQ(earliest, 0u);
}

TEST_F(ATCSequenceTest, BaseVectorsInTheLastThreeMinutesUseTheMinimumSpeed) {
  ATCBrain* brain = SingleRunway();
  AtcTraffic plane;
  plane.exists = true;
  plane.x = BaseX() - 40000.0f;
  plane.y = BaseY() + 20000.0f;
  plane.z = -2000.0f;
  plane.minSpeed = 150.0f;
  plane.maxSpeed = 600.0f;
  plane.vt = 400.0f;
  ATCRadioCall call;
  // The expected 150 is the plane's minSpeed. It only happens to equal the 150 s left before the
  // slot, so keep that in mind when changing either number.
  ASSERT_TRUE(brain->MakeVectorCall(plane, AtcStatus::lToBase, 1, Now() + 150000, BaseX(), BaseY(), &call));
  EXPECT_EQ(call.number, 290);
  EXPECT_EQ(call.words[4], 150) << "150 s ahead: no slot speed";
  // 300 s ahead is outside the last three minutes, so the speed now depends on the slot. The
  // accepted range of 120 to 480 equals 0.8 of minSpeed 150 and 0.8 of maxSpeed 600.
  ASSERT_TRUE(brain->MakeVectorCall(plane, AtcStatus::lToBase, 1, Now() + 300000, BaseX(), BaseY(), &call));
  EXPECT_GE(call.words[4], 120);
  EXPECT_LE(call.words[4], 480);
  // A zero runway time is accepted for the final and stack calls. The status picks the call
  // number: 290 for base, 340 for final, 292 for the stack point.
  ASSERT_TRUE(brain->MakeVectorCall(plane, AtcStatus::lToFinal, 1, 0, BaseX(), BaseY(), &call));
  EXPECT_EQ(call.number, 340);
  EXPECT_EQ(call.words[7], 0);
  EXPECT_EQ(call.words[8], brain->GetRunwayNumber(2));
  ASSERT_TRUE(brain->MakeVectorCall(plane, AtcStatus::lAtStackPt, 1, 0, BaseX(), BaseY(), &call));
  EXPECT_EQ(call.number, 292);
  // An aircraft already on final needs no vectors, so no call is built and the result is false.
  EXPECT_FALSE(brain->MakeVectorCall(plane, AtcStatus::lOnFinal, 1, 0, BaseX(), BaseY(), &call));
}

TEST_F(ATCSequenceTest, ALandingRequestQueuesAndCommandsTheAircraft) {
  ATCBrain* brain = SingleRunway();
  TestPlane* plane = Plane(-60000.0f, 0.0f);
  brain->RequestLanding(plane->Id());
  ATCQueueEntry entry;
  ASSERT_TRUE(brain->CopyQueueEntry(plane->Id(), &entry));
  EXPECT_EQ(entry.runwayEnd, plane->runwayEnd);
  EXPECT_GE(entry.runwayTime, Now() + 120000) << "no airframe: the pattern's 120 s";
  // This range test depends on the numeric order of the status constants, so reordering them
  // changes what it accepts.
  EXPECT_TRUE(entry.status >= AtcStatus::lHolding && entry.status <= AtcStatus::lToFinal) << "the approach plan: " << entry.status;
  EXPECT_EQ(plane->atcStatus, entry.status);
  // Only the last record is compared, so calls sent before the command do not matter here.
  EXPECT_EQ(sent_.back(), "cmd " + std::to_string(entry.status) + " " + Num(plane));
  EXPECT_EQ(entry.commandTime, Now());
  // A second aircraft is slotted 90 s behind.
  TestPlane* second = Plane(-60000.0f, 3000.0f);
  brain->RequestLanding(second->Id());
  ATCQueueEntry next;
  ASSERT_TRUE(brain->CopyQueueEntry(second->Id(), &next));
  // Both planes start 60,000 ft out and would estimate similar arrivals. The spacing rule is what
  // pushes the second one back.
  EXPECT_GE(next.runwayTime, entry.runwayTime + 90000);
}

TEST_F(ATCSequenceTest, AStackedPlayerAskingAgainHearsOnlyHisNumber) {
  ATCBrain* brain = SingleRunway();
  TestPlane* plane = Plane(-60000.0f, 0.0f);
  plane->SetEntityFlag(LocalFlag::flownByPlayer);
  brain->AddToQueue(plane->Id(), AtcStatus::lAtStackPt, 1, 0);
  brain->SetStackLevel(plane->Id(), 2);
  sent_.clear();
  brain->RequestLanding(plane->Id());
  // Comparing the whole list proves that no "cmd" record went out with the call, so the repeated
  // request did not command him again.
  EXPECT_EQ(sent_, (std::vector<std::string>{"call 359 " + Num(plane)}));
  ATCQueueEntry entry;
  ASSERT_TRUE(brain->CopyQueueEntry(plane->Id(), &entry));
  EXPECT_EQ(entry.stackLevel, 2);
}

TEST_F(ATCSequenceTest, AnEmergencyStacksTheTrafficAndARepeatOnlyRepeatsTheCall) {
  ATCBrain* brain = SingleRunway();
  TestPlane* other = Plane(-60000.0f, 5000.0f);
  brain->RequestLanding(other->Id());
  TestPlane* hurt = Plane(-60000.0f, 0.0f);
  // Drops the first lander's own command, so that what follows belongs to the emergency.
  sent_.clear();
  brain->RequestEmergencyLanding(hurt->Id());
  ATCQueueEntry entry, stacked;
  ASSERT_TRUE(brain->CopyQueueEntry(hurt->Id(), &entry));
  EXPECT_TRUE(entry.status == AtcStatus::lEmergencyToFinal || entry.status == AtcStatus::lEmergencyToBase);
  EXPECT_EQ(brain->GetRunway(0).emergencyAircraft, hurt->Id());
  EXPECT_NE(std::find(sent_.begin(), sent_.end(), "call 36 " + Num(hurt)), sent_.end());
  ASSERT_TRUE(brain->CopyQueueEntry(other->Id(), &stacked));
  EXPECT_EQ(stacked.status, AtcStatus::lToStackPt) << "the other lander holds while the emergency lands";
  EXPECT_EQ(stacked.stackLevel, 1);
  // The emergency leads although the other aircraft asked first.
  EXPECT_EQ(brain->FindLandingLeader(0)->aircraft, hurt->Id());

  sent_.clear();
  brain->RequestEmergencyLanding(hurt->Id());
  ASSERT_FALSE(sent_.empty());
  EXPECT_EQ(sent_.front(), "call 36 " + Num(hurt));
  // rfind with position 0 is a starts-with test: no record may begin with "cmd". The loop allows
  // further calls but no new command.
  for (const std::string& s : sent_) EXPECT_EQ(s.rfind("cmd", 0), std::string::npos) << s;
  EXPECT_EQ(brain->GetQueue(0).size(), 2u) << "not queued again";
}

TEST_F(ATCSequenceTest, AnAbortedApproachLeavesTheQueueAndClearsTheClearance) {
  ATCBrain* brain = SingleRunway();
  TestPlane* plane = Plane(-20000.0f, 0.0f);
  brain->AddToQueue(plane->Id(), AtcStatus::lClearToLand, 1, Now() + 30000);
  // 0x400 is the landing clearance bit in the plane's flags. The abort must take it away together
  // with the queue entry.
  plane->flags = 0x400;
  sent_.clear();
  brain->AbortApproach(plane->Id());
  EXPECT_TRUE(brain->GetQueue(0).empty());
  EXPECT_EQ(plane->flags, 0u);
  EXPECT_EQ(plane->atcStatus, AtcStatus::noATC);
  // Leaving the queue is announced by a call alone. The plane's status becomes noATC without any
  // "cmd" record.
  EXPECT_EQ(sent_, (std::vector<std::string>{"call 367 " + Num(plane)}));
}

TEST_F(ATCSequenceTest, CompactingTheStackMovesDownToTheFreeLevel) {
  ATCBrain* brain = SingleRunway();
  TestPlane* low = Plane(-60000.0f, 0.0f);
  TestPlane* high = Plane(-60000.0f, 1000.0f);
  brain->AddToQueue(low->Id(), AtcStatus::lAtStackPt, 1, 0);
  brain->AddToQueue(high->Id(), AtcStatus::lAtStackPt, 1, 0);
  brain->SetStackLevel(low->Id(), 1);
  brain->SetStackLevel(high->Id(), 3);
  {
    // FindQueueEntry returns a pointer to the live queue entry, so the lock is held for as long as
    // that pointer is used. The mutex is recursive, which lets a brain method take it again on the
    // same thread.
    const std::lock_guard<std::recursive_mutex> hold(brain->Lock());
    brain->CompactStack(high->Id(), brain->FindQueueEntry(high->Id()));
  }
  ATCQueueEntry entry;
  ASSERT_TRUE(brain->CopyQueueEntry(high->Id(), &entry));
  // Levels 1 and 3 were taken, so 2 is the lowest free one. The stack count stays at two because
  // the aircraft moved and did not leave.
  EXPECT_EQ(entry.stackLevel, 2);
  EXPECT_EQ(brain->GetRunway(0).stackCount, 2);
}

TEST_F(ATCSequenceTest, ALandingCountsTheLandersAheadButNotThoseOnFinalFartherOut) {
  ATCBrain* brain = SingleRunway();
  TestPlane* first = Plane(-20000.0f, 0.0f);
  TestPlane* far = Plane(-50000.0f, 0.0f);
  TestPlane* me = Plane(-30000.0f, 0.0f);
  brain->AddToQueue(first->Id(), AtcStatus::lToBase, 1, Now() + 60000);
  brain->AddToQueue(far->Id(), AtcStatus::lOnFinal, 1, Now() + 90000);
  brain->AddToQueue(me->Id(), AtcStatus::lOnFinal, 1, Now() + 120000);
  const std::lock_guard<std::recursive_mutex> hold(brain->Lock());
  // "first" is counted because it is heading for base with an earlier slot. "far" also has an
  // earlier slot, but it is on final at 50,000 ft against 30,000 ft here, so it is skipped and the
  // count is 1.
  EXPECT_EQ(brain->CountLandingAhead(brain->FindQueueEntry(me->Id())), 1);
  // "first" is both nearer and earlier, yet it does not lead because it is not on final. Of the
  // two that are, this one is closer in.
  EXPECT_EQ(brain->FindLandingLeader(0)->aircraft, me->Id()) << "the one on final nearest the field";
}

}  // namespace
}  // namespace atctest

namespace atctest {
namespace {

// The controllers' messages reach the tower through the hooks the program registers.
TEST_F(ATCWorldTest, TheProgramsTowerAnswersTheMessagesRequests) {
  UseProgramsTowers();
  // The table is indexed by class number minus 100. The row is filled in before MakeObjective, and
  // the tower is expected to exist as soon as the airbase does.
  gClassTables.objectives[kAirbaseObjective - 100].FirstPointHeader = 1;
  gClassTables.objectives[kAirbaseObjective - 100].RateValue = 1;
  airbase_ = MakeObjective(0x380, kAirbaseObjective, 20, 20, 1, 10);
  ATCBrain* brain = airbase_->GetATCBrain();
  ASSERT_NE(brain, nullptr);
  TestPlane* plane = Plane(-60000.0f, 0.0f);
  controllerhooks::QueueForLanding(airbase_, plane, false);
  ATCQueueEntry entry;
  ASSERT_TRUE(brain->CopyQueueEntry(plane->Id(), &entry));
  EXPECT_EQ(entry.runwayEnd, 1);
  // AtcQueueEntry is the view the hooks hand out, and ATCQueueEntry is the tower's own record. The
  // names differ only in case, and the checks below tie the two together.
  AtcQueueEntry answer;
  ASSERT_TRUE(controllerhooks::QueueEntry(airbase_, plane, &answer));
  EXPECT_EQ(answer.status, entry.status);
  EXPECT_TRUE(answer.hasRunway);
  {
    LogCapture log("atc");
    // 99 lies outside the statuses 0 to 40. The report must be logged and dropped, leaving the
    // queued status as it was.
    controllerhooks::AtcStatusChange(airbase_, plane, 99);
    EXPECT_EQ(log.Count("status 99 reported for aircraft"), 1);
  }
  ASSERT_TRUE(brain->CopyQueueEntry(plane->Id(), &entry));
  EXPECT_NE(entry.status, 99) << "refused";
  controllerhooks::AtcStatusChange(airbase_, plane, AtcStatus::lToFinal);
  ASSERT_TRUE(brain->CopyQueueEntry(plane->Id(), &entry));
  EXPECT_EQ(entry.status, AtcStatus::lToFinal);
  controllerhooks::AtcRequest(airbase_, plane, AtcRequest::request6);
  EXPECT_FALSE(brain->CopyQueueEntry(plane->Id(), &entry)) << "the approach is aborted";
  controllerhooks::AtcRequest(airbase_, plane, AtcRequest::emergencyLanding);
  ASSERT_TRUE(brain->CopyQueueEntry(plane->Id(), &entry));
  // Another check that relies on the order of the status constants: the emergency statuses start
  // at lEmergencyToBase.
  EXPECT_GE(entry.status, AtcStatus::lEmergencyToBase);
}

// A departure's "am I next" reaches the tower's pass through the hooks the program registers: the
// pilot's request byte is answered (the aircraft lines up) and cleared; the tower's commands name
// its own runway ends only.
TEST_F(ATCWorldTest, TheProgramsTowerAnswersAnAmINextRequestAndChecksItsCommandsPlaces) {
  UseProgramsTowers();
  gClassTables.objectives[kAirbaseObjective - 100].FirstPointHeader = 1;
  gClassTables.objectives[kAirbaseObjective - 100].RateValue = 1;
  airbase_ = MakeObjective(0x381, kAirbaseObjective, 20, 20, 1, 10);
  ATCBrain* brain = airbase_->GetATCBrain();
  ASSERT_NE(brain, nullptr);
  float x = 0, y = 0;
  PointAt(3, &x, &y);
  // PointAt gives world coordinates while Plane takes offsets from the airbase, hence the
  // subtraction. SetPosition and SetTrackPoint in the later tests take world coordinates directly.
  TestPlane* plane = Plane(x - BaseX(), y - BaseY(), true, 0.0f);
  plane->taxiPoint = 3;
  brain->AddToQueue(plane->Id(), AtcStatus::tReqTakeRunway, 1, gSimElapsedMs.load());
  controllerhooks::SetAtcFlags(plane, ATCBrain::kAmINextRequest);
  EXPECT_EQ(plane->bytes[ATCBrain::kRequestFlagByte], ATCBrain::kAmINextRequest);
  EXPECT_EQ(plane->flags, 0u) << "the pilot's own flag word is left alone";
  // Setting the flag through the hook only records the request. The answer comes when the runway
  // queue is next processed.
  brain->ProcessRunwayQueue(0);
  ATCQueueEntry entry;
  ASSERT_TRUE(brain->CopyQueueEntry(plane->Id(), &entry));
  EXPECT_EQ(entry.status, AtcStatus::tTakeRunway);
  EXPECT_EQ(plane->bytes[ATCBrain::kRequestFlagByte] & ATCBrain::kAmINextRequest, 0);
  EXPECT_TRUE(controllerhooks::RunwayAndPoint(airbase_, 123456, 1)) << "the slot time rides in the runway field";
  EXPECT_TRUE(controllerhooks::RunwayAndPoint(airbase_, 0, 0));
  // The middle argument may be a large time, so only the last one is checked here: places 0 and 1
  // are accepted and 999 is refused.
  EXPECT_FALSE(controllerhooks::RunwayAndPoint(airbase_, 0, 999));
}

}  // namespace
}  // namespace atctest

namespace atctest {
namespace {

// A cleared aircraft flying back out along the final course is sent around once it is farther out
// than at the last check while that was beyond 4 nm; inside 4 nm never.
TEST_F(ATCWorldTest, AClearedAircraftMovingAwayBeyondFourMilesGoesAround) {
  ATCBrain* brain = SingleRunway();
  float px = 0, py = 0;
  PointAt(1, &px, &py);
  // 4 nm is about 24,304 ft. The first pair starts beyond that and moves out by 1,000 ft, so it
  // goes around. The second makes the same move from 20,000 ft and keeps its clearance.
  const struct {
    float from, to;
    bool around;
  } cases[] = {{30000.0f, 31000.0f, true}, {20000.0f, 21000.0f, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.from);
    TestPlane* plane = Plane(px - BaseX() - c.from, py - BaseY());
    plane->flags = 0x400;
    brain->AddToQueue(plane->Id(), AtcStatus::lClearToLand, 1, gSimElapsedMs.load() + 20000);
    const std::lock_guard<std::recursive_mutex> hold(brain->Lock());
    // The first check has only to record the distance. It takes a second one, after the plane has
    // moved, to see that it is going away.
    EXPECT_EQ(brain->CheckPlayerFinal(plane->Id(), brain->FindQueueEntry(plane->Id())), 0);
    EXPECT_NEAR(brain->GetRunway(0).finalDistance, c.from, 1.0f) << "recorded";
    plane->SetPosition(px - c.to, py, -1000.0);
    EXPECT_EQ(brain->CheckPlayerFinal(plane->Id(), brain->FindQueueEntry(plane->Id())), c.around ? 1 : 0);
    EXPECT_EQ(brain->FindQueueEntry(plane->Id())->status, c.around ? AtcStatus::lAborted : AtcStatus::lClearToLand);
    EXPECT_EQ((plane->flags & 0x400) != 0, !c.around);
    brain->RemoveFromQueue(plane->Id(), 0);
  }
  // Off the final course by more than 45 degrees: around at once.
  TestPlane* wide = Plane(px - BaseX() - 10000.0f, py - BaseY() + 15000.0f);
  // 15,000 ft to the side at 10,000 ft out is about 56 degrees off course, so a single check is
  // enough and no earlier distance is needed.
  brain->AddToQueue(wide->Id(), AtcStatus::lOnFinal, 1, gSimElapsedMs.load() + 20000);
  const std::lock_guard<std::recursive_mutex> hold(brain->Lock());
  EXPECT_EQ(brain->CheckPlayerFinal(wide->Id(), brain->FindQueueEntry(wide->Id())), 1);
  EXPECT_EQ(brain->FindQueueEntry(wide->Id())->status, AtcStatus::lAborted);
}

}  // namespace
}  // namespace atctest

namespace atctest {
namespace {

TEST_F(ATCWorldTest, LandingOutOfTurnIsCalledAndStillCountsAsALanding) {
  ATCBrain* brain = SingleRunway();
  TestPlane* leader = Plane(-20000.0f, 0.0f);
  TestPlane* cutter = Plane(-3000.0f, 0.0f);
  brain->AddToQueue(leader->Id(), AtcStatus::lClearToLand, 1, gSimElapsedMs.load() + 20000);
  brain->AddToQueue(cutter->Id(), AtcStatus::lToFinal, 1, gSimElapsedMs.load() + 110000);
  const std::lock_guard<std::recursive_mutex> hold(brain->Lock());
  // Being close in and out of turn is not yet a landing. The check waits for the plane to be on
  // the ground.
  EXPECT_EQ(brain->CheckPlayerLanded(cutter->Id(), brain->FindQueueEntry(cutter->Id())), 0) << "still flying";
  cutter->onGround = true;
  sent_.clear();
  EXPECT_EQ(brain->CheckPlayerLanded(cutter->Id(), brain->FindQueueEntry(cutter->Id())), 1);
  const std::string n = Num(cutter);
  // The order matters: the out-of-turn call first, then the command for lLanded, then the landing
  // itself, which is still reported despite the violation.
  EXPECT_EQ(sent_, (std::vector<std::string>{"call 312 " + n, "cmd 16 " + n, "landed " + n}));
  EXPECT_EQ(brain->FindQueueEntry(cutter->Id())->status, AtcStatus::lLanded);
  EXPECT_EQ(cutter->flags & 0x1u, 0x1u) << "the ground flag";
  sent_.clear();
  // The status is already lLanded, so checking again does not report the same landing twice.
  EXPECT_EQ(brain->CheckPlayerLanded(cutter->Id(), brain->FindQueueEntry(cutter->Id())), 0) << "once";
  // The leader's own landing is no violation.
  leader->onGround = true;
  leader->flags = 0x400;
  EXPECT_EQ(brain->CheckPlayerLanded(leader->Id(), brain->FindQueueEntry(leader->Id())), 1);
  // sent_ was last cleared before the cutter's repeated check, so this exact list also proves that
  // the repeat sent nothing.
  EXPECT_EQ(sent_, (std::vector<std::string>{"cmd 16 " + Num(leader), "landed " + Num(leader)}));
  EXPECT_EQ(leader->lastCall, gSimElapsedMs.load() + 60000);
}

}  // namespace
}  // namespace atctest

namespace atctest {
namespace {

TEST_F(ATCWorldTest, AnAircraftLinedUpWithinTwoMilesJoinsTheFinal) {
  ATCBrain* brain = SingleRunway();
  float px = 0, py = 0;
  PointAt(1, &px, &py);
  // 2 nm is about 12,152 ft, so 8,000 ft is inside and 14,000 ft is not. The abeam case is only
  // about 8,544 ft away but some 69 degrees off the centre line, so its angle rules it out and not
  // its distance.
  const struct {
    float dx, dy;
    int status;
    int joins;
  } cases[] = {
      {-8000.0f, 0.0f, AtcStatus::lToFinal, 1},           // lined up, 8000 ft out
      {-14000.0f, 0.0f, AtcStatus::lToFinal, 0},          // beyond 2 nm
      {-3000.0f, 8000.0f, AtcStatus::lToBase, 0},         // abeam
      {-8000.0f, 0.0f, AtcStatus::lEmergencyToFinal, 0},  // emergencies move on their own
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dx + c.dy);
    TestPlane* plane = Plane(px - BaseX() + c.dx, py - BaseY() + c.dy);
    brain->AddToQueue(plane->Id(), c.status, 1, gSimElapsedMs.load() + 60000);
    // Taken inside the loop body, so the lock is released after each case.
    const std::lock_guard<std::recursive_mutex> hold(brain->Lock());
    EXPECT_EQ(brain->CheckPlayerJoinsFinal(plane->Id(), brain->FindQueueEntry(plane->Id())), c.joins);
    EXPECT_EQ(brain->FindQueueEntry(plane->Id())->status, c.joins != 0 ? AtcStatus::lOnFinal : c.status);
    brain->RemoveFromQueue(plane->Id(), 0);
  }
}

}  // namespace
}  // namespace atctest

namespace atctest {
namespace {

// The pattern monitor: a player flying away from his point gets new vectors; one standing at the
// final point is put on final and looked at again in 15 s.
TEST_F(ATCWorldTest, ThePatternMonitorRevectorsAndPutsOnFinal) {
  ATCBrain* brain = SingleRunway();
  float px = 0, py = 0;
  PointAt(1, &px, &py);
  const VU_TIME now = gSimElapsedMs.load();
  TestPlane* plane = Plane(px - BaseX() - 60000.0f, py - BaseY() + 20000.0f);
  plane->capture = 2000.0f;
  plane->SetTrackPoint(px - 20000.0f, py, -1500.0f);
  plane->SetDelta(-300.0f, 0.0f, 0.0f);  // flying straight away from the runway
  brain->AddToQueue(plane->Id(), AtcStatus::lToFinal, 1, now + 400000);
  const std::lock_guard<std::recursive_mutex> hold(brain->Lock());
  // This points at the live entry, so the writes to commandTime below change what the monitor
  // sees. The lock taken above lasts to the end of the test and keeps the pointer usable.
  ATCQueueEntry* entry = brain->FindQueueEntry(plane->Id());
  // 9 s old, just past the 8 s wait for an aircraft that is turning away.
  entry->commandTime = now - 9000;
  sent_.clear();
  EXPECT_EQ(brain->MonitorPlayerPattern(plane->Id(), entry), 0);
  EXPECT_EQ(sent_, (std::vector<std::string>{"call 340 " + Num(plane)})) << "turning away: vectors after 8 s";
  // Sending vectors restarts the wait. The next call finds 0 s elapsed and stays silent.
  EXPECT_EQ(entry->commandTime, now);
  sent_.clear();
  EXPECT_EQ(brain->MonitorPlayerPattern(plane->Id(), entry), 0);
  EXPECT_TRUE(sent_.empty()) << "not again at once";

  // Standing in the funnel short of the final point with the command due.
  plane->SetPosition(px - 24000.0, py, -1500.0);
  plane->SetDelta(0.0f, 0.0f, 0.0f);
  entry->commandTime = now;
  // The plane is 24,000 ft out and its track point 20,000 ft, so it is 4,000 ft short, more than
  // its capture value of 2,000. It is put on final all the same, and the result of 1 reports the
  // change.
  EXPECT_EQ(brain->MonitorPlayerPattern(plane->Id(), entry), 1);
  EXPECT_EQ(entry->status, AtcStatus::lOnFinal);
  EXPECT_EQ(plane->atcStatus, AtcStatus::lOnFinal);
  EXPECT_EQ(entry->commandTime, now + 15000) << "a standing aircraft: 15 s";
}

}  // namespace
}  // namespace atctest

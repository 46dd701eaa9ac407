// The display side's clock: time-of-day callbacks served one slot per 234 ms, registration and
// release with compaction, and the day and year roll-over checked against Python's calendar.
#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "ExternalTool.h"
#include "LogCapture.h"
#include "TempFolder.h"
#include "graphics/loader/TimeManager.h"

namespace {

// The argument is the counter itself, so registrations of this one callback differ only by their
// argument, and the clock has to match on the pair of callback and argument.
void Count(void* argument) { ++*static_cast<int*>(argument); }

// Records the order in which the slots' callbacks ran.
std::vector<int>* gOrder = nullptr;
// The argument carries the slot number in the pointer's own value and is never dereferenced; slot
// 0 is therefore a null pointer. That leaves no room for the list, which is reached through
// gOrder, so gOrder must be set before a slot holding this callback is served.
void Note(void* argument) { gOrder->push_back(static_cast<int>(reinterpret_cast<intptr_t>(argument))); }

class TimeManagerTest : public testing::Test {
 protected:
  void SetUp() override {
    clock_.Setup(2004, 135);
    gOrder = &order_;
  }
  // The list is a member of the fixture and dies with it, so the global pointer must not outlive
  // the test.
  void TearDown() override { gOrder = nullptr; }
  // Slot i gets Note(i) for the first `count` slots.
  void FillNotes(int count) {
    // The number passed equals the slot only on a clock with no registrations yet, because each
    // one takes the first free slot.
    for (intptr_t i = 0; i < count; ++i) clock_.RegisterTimeUpdateCB(&Note, reinterpret_cast<void*>(i));
  }

  TimeManager clock_;
  std::vector<int> order_;
};

TEST_F(TimeManagerTest, OneSlotIsServedPer234Milliseconds) {
  FillNotes(TimeManager::kSlots);
  clock_.SetTime(200);
  EXPECT_TRUE(order_.empty()) << "200 ms after the last visit";
  // 468 is 2 * 234, so two turns are due at once and slots 0 and 1 run in the same call.
  clock_.SetTime(468);
  EXPECT_EQ(order_, (std::vector<int>{0, 1}));
  clock_.SetTime(468 + 233);
  EXPECT_EQ(order_.size(), 2u);
  clock_.SetTime(468 + 234);
  EXPECT_EQ(order_, (std::vector<int>{0, 1, 2}));
  // The previous call was at 701 and this one is at 702. The delta is measured between calls, not
  // from the last served slot at 468.
  EXPECT_EQ(clock_.deltaTime, 1u) << "since the call before";
  EXPECT_EQ(clock_.lastCallbackTime, 702u);
}

TEST_F(TimeManagerTest, AJumpOfAnHourServesEverySlotOnceFromSlotZero) {
  FillNotes(TimeManager::kSlots);
  clock_.SetTime(468);  // the turn now stands at slot 2
  order_.clear();
  // An hour holds 3600000 / 234 = 15384 turns, far more than the 256 slots. The visits are capped
  // at one round, which starts at slot 0 although the turn stood at 2.
  clock_.SetTime(468 + 3600000);
  ASSERT_EQ(order_.size(), static_cast<size_t>(TimeManager::kSlots));
  for (int i = 0; i < TimeManager::kSlots; ++i) EXPECT_EQ(order_[static_cast<size_t>(i)], i);
  EXPECT_EQ(clock_.nextSlot, 0);
}

TEST_F(TimeManagerTest, AClockSetBackServesEverySlotAtOnce) {
  FillNotes(3);
  clock_.SetTime(3600000);
  // The jump to 3600000 has already served the three notes, so they are dropped to leave only what
  // the step back causes.
  order_.clear();
  clock_.SetTime(1000);
  EXPECT_EQ(order_, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(clock_.timeOfDay, 1000u);
}

TEST_F(TimeManagerTest, EmptySlotsTakeTheirTurnWithoutACall) {
  int calls = 0;
  clock_.RegisterTimeUpdateCB(&Count, &calls);
  // An empty slot uses up its 234 ms like a used one: after 255 turns only slot 0 has called, and
  // its next call comes at turn 257.
  clock_.SetTime(234 * 255);  // slots 0 to 254
  EXPECT_EQ(calls, 1);
  clock_.SetTime(234 * 256);  // slot 255
  EXPECT_EQ(calls, 1);
  clock_.SetTime(234 * 257);  // the turn wraps to slot 0
  EXPECT_EQ(calls, 2);
}

TEST_F(TimeManagerTest, CallAllRunsEveryUsedSlotAndRestartsTheTurn) {
  FillNotes(4);
  // Released without compact, slot 1 stays as a hole, which is why the notes expected below are 0,
  // 2, 3.
  clock_.ReleaseTimeUpdateCB(&Note, reinterpret_cast<void*>(1));
  clock_.SetTime(1000);
  order_.clear();
  // 1000 ms covers four turns, up to 936, and 1100 is only 164 ms past that. No slot is due here,
  // so the recorded notes come from CallAll alone.
  clock_.SetTime(1100);
  clock_.CallAll();
  EXPECT_EQ(order_, (std::vector<int>{0, 2, 3}));
  EXPECT_EQ(clock_.nextSlot, 0);
  EXPECT_EQ(clock_.lastCallbackTime, 1100u);
  // Counted from 936, 397 ms would have passed and a slot would be due; counted from CallAll at
  // 1100 it is 233 ms, one short.
  clock_.SetTime(1100 + 233);
  EXPECT_EQ(order_.size(), 3u) << "the turn counts from CallAll";
}

TEST_F(TimeManagerTest, RegistrationsTakeTheFirstFreeSlot) {
  int a = 0, b = 0;
  clock_.RegisterTimeUpdateCB(&Count, &a);
  clock_.RegisterTimeUpdateCB(&Count, &b);
  clock_.ReleaseTimeUpdateCB(&Count, &a);
  // Slot 0 was freed while slot 1 is still in use, so the new callback goes in front of the older
  // one.
  clock_.RegisterTimeUpdateCB(&Note, nullptr);
  EXPECT_EQ(clock_.SlotOf(&Note, nullptr), 0);
  EXPECT_EQ(clock_.SlotOf(&Count, &b), 1);
  EXPECT_FALSE(clock_.IsRegistered(&Count, &a));
}

TEST_F(TimeManagerTest, ReleasingWithCompactKeepsTheOrderAndTheTurn) {
  int a = 0, b = 0, c = 0;
  clock_.RegisterTimeUpdateCB(&Count, &a);
  clock_.RegisterTimeUpdateCB(&Count, &b);
  clock_.RegisterTimeUpdateCB(&Count, &c);
  clock_.SetTime(234 * 2);  // slots 0 and 1 served: the turn points at c
  // Compacting moves b from slot 1 to 0 and c from 2 to 1. The turn has to drop from 2 to 1 with
  // them, or c would miss its visit.
  clock_.ReleaseTimeUpdateCB(&Count, &a, true);
  EXPECT_EQ(clock_.SlotOf(&Count, &b), 0);
  EXPECT_EQ(clock_.SlotOf(&Count, &c), 1);
  EXPECT_EQ(clock_.nextSlot, 1) << "the turn follows c";
  clock_.ReleaseTimeUpdateCB(&Count, &b, false);
  EXPECT_EQ(clock_.SlotOf(&Count, &c), 1) << "without compact the slot stays empty";
}

TEST_F(TimeManagerTest, The257thRegistrationIsLoggedAndChangesNothing) {
  // One counter more than there are slots, so the refused registration has its own and a call to
  // it would show.
  int values[TimeManager::kSlots + 1] = {};
  for (int i = 0; i < TimeManager::kSlots; ++i) clock_.RegisterTimeUpdateCB(&Count, &values[i]);
  LogCapture log("graphics");
  clock_.RegisterTimeUpdateCB(&Count, &values[TimeManager::kSlots]);
  EXPECT_EQ(log.Count("TimeManager::RegisterTimeUpdateCB - No more TOD callbacks available (max of 256 reached 1 times)!"),
            1);
  EXPECT_FALSE(clock_.IsRegistered(&Count, &values[TimeManager::kSlots]));
  EXPECT_EQ(clock_.RegisteredCount(), TimeManager::kSlots);
  // Each accepted counter reaching exactly 1 shows that the refused registration displaced none of
  // them.
  clock_.CallAll();
  for (int i = 0; i < TimeManager::kSlots; ++i) EXPECT_EQ(values[i], 1);
  EXPECT_EQ(values[TimeManager::kSlots], 0);
}

TEST(TimeManagerNotSetUp, RegistersNothing) {
  TimeManager clock;
  int a = 0;
  clock.RegisterTimeUpdateCB(&Count, &a);
  EXPECT_EQ(clock.RegisteredCount(), 0);
}

TEST(TimeManagerDays, TheLastDayOfTheYearRollsIntoTheNextOnce) {
  TimeManager clock;
  // Days count from 0, so 364 is 31 December of 2003, a year of 365 days. Two days later is 2
  // January, day 1.
  clock.Setup(2003, 364);
  clock.SetTime(2 * 86400000u);
  EXPECT_EQ(clock.year, 2004);
  EXPECT_EQ(clock.dayOfYear, 1);
  // 31 December plus 30 days is 30 January, day 29, and the 5 ms left over are the time of day.
  clock.SetTime(30 * 86400000u + 5);
  EXPECT_EQ(clock.year, 2004) << "later calls in that year do not advance it again";
  EXPECT_EQ(clock.dayOfYear, 29);
  EXPECT_EQ(clock.timeOfDay, 5u);
}

// Years and start days the way the calendar has them: day d of year y plus the elapsed days is
// the date Python's datetime gives.
TEST(TimeManagerDays, DaysAndYearsFollowTheCalendar) {
  std::ostringstream table;
  // The times take in both sides of midnight and end at 49 days, the most whole days that fit in
  // 32 bits of milliseconds.
  const uint32_t times[] = {0u, 86399999u, 86400000u, 12u * 86400000u + 3600000u, 49u * 86400000u};
  // 2000 and 2004 have 366 days but 2100 has 365, so start day 365 is 31 December in the first two
  // and already 1 January 2101 in the last.
  for (const int year : {2000, 2004, 2100}) {
    for (int start = 0; start <= 365; ++start) {
      TimeManager clock;
      clock.Setup(year, start);
      for (const uint32_t t : times) {
        clock.SetTime(t);
        table << year << ' ' << start << ' ' << t << ' ' << clock.year << ' ' << clock.dayOfYear << ' ' << clock.timeOfDay
              << '\n';
      }
    }
  }
  TempFolder folder;
  testsupport::WriteText(folder / "days.txt", table.str());
  const std::string script = R"(
import datetime, sys
bad = 0
for line in open(sys.argv[1]):
    year, start, t, got_year, got_day, got_tod = map(int, line.split())
    when = datetime.datetime(year, 1, 1) + datetime.timedelta(days=start, milliseconds=t)
    want_day = when.timetuple().tm_yday - 1
    want_tod = (when - datetime.datetime(when.year, when.month, when.day)) // datetime.timedelta(milliseconds=1)
    if (got_year, got_day, got_tod) != (when.year, want_day, want_tod):
        bad += 1
        if bad < 10: print(line.strip(), '->', when.year, want_day, want_tod)
print('mismatches', bad)
)";
  testsupport::WriteText(folder / "days.py", script);
  const std::string output = testsupport::RunTool("/usr/bin/python3 '" + (folder / "days.py") + "' '" + (folder / "days.txt") + "'");
  // If the script cannot run, this text is missing as well, so the test fails rather than passing
  // unchecked.
  EXPECT_NE(output.find("mismatches 0"), std::string::npos) << output;
}

}  // namespace

// The mission's event list: the merge of interleaved and equal times, the rows a results window
// gets (none for an empty evaluation), and the tape viewer's rows from records whose count and
// fields come from a file.
#include "ui/screens/shared/MissionEvents.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "TestFont.h"
#include "campaign/files/CampaignText.h"
#include "ui/controls/C_Text.h"
#include "ui/resources/C_Hash.h"
#include "ui/resources/ToolkitSymbols.h"
#include "ui/screens/shared/MessageWindows.h"
#include "ui/text/C_FontList.h"
#include "ui/toolkit/C_Window.h"

namespace {

// Short lists of times and texts are turned into events, merged or shown, and read back in order.
// Merging is checked on the vectors themselves, with one-letter texts joined into a string that
// spells out the order. The row tests go through a real window, where an event becomes a pair of
// text controls, the time followed by the description. Tape rows are made from raw bytes instead,
// so those tests vary the claimed count, the held size and the ends of the fields.
std::vector<EvaluationEvent> Events(std::initializer_list<std::pair<uint32_t, const char*>> list) {
  std::vector<EvaluationEvent> events;
  for (const auto& [time, text] : list) events.push_back({time, text});
  return events;
}

// Joins the texts without a separator, so a wrong order or a lost event shows up as a different
// word.
std::string Order(const std::vector<EvaluationEvent>& events) {
  std::string order;
  for (const EvaluationEvent& e : events) order += e.text;
  return order;
}

TEST(MergeEventsTest, EventsComeOutByTimeTheLaterMergedFirstAmongEqualTimes) {
  struct Case {
    const char* what;
    std::vector<std::vector<EvaluationEvent>> lists;
    const char* order;
  };
  // A merged event goes before those of the same time already there. Merging x at 10 and y at 20
  // into a at 10 and b at 20 gives "xayb", and three events at time 5 in one list come out
  // reversed as "cba".
  const Case cases[] = {
      {"two flights interleave", {Events({{10, "a"}, {30, "b"}, {50, "c"}}), Events({{20, "x"}, {40, "y"}, {60, "z"}})}, "axbycz"},
      {"equal times: the later merged first", {Events({{10, "a"}, {20, "b"}}), Events({{10, "x"}, {20, "y"}})}, "xayb"},
      {"equal times within one list reverse", {Events({{5, "a"}, {5, "b"}, {5, "c"}})}, "cba"},
      {"an unordered list is sorted", {Events({{30, "c"}, {10, "a"}, {20, "b"}})}, "abc"},
      {"empty lists", {{}, {}}, ""},
  };
  for (const Case& c : cases) {
    std::vector<EvaluationEvent> merged;
    // The lists are merged one after another into the same vector, so their order in the table
    // decides which event leads among equal times.
    for (const auto& list : c.lists) MergeEvents(merged, list);
    EXPECT_EQ(Order(merged), c.order) << c.what;
  }
}

TEST(MergeEventsTest, FlightsAndTheirPilotsEntriesAreCollected) {
  EvaluationRecords records;
  records.flights.resize(2);
  records.flights[0].events = Events({{100, "f1"}});
  records.flights[0].pilots.resize(1);
  // A pilot has a list of event lists, one for each entry, and all of them have to be collected
  // along with the flight's own events.
  records.flights[0].pilots[0].entryEvents = {Events({{50, "p1"}}), Events({{150, "p2"}})};
  records.flights[1].events = Events({{75, "f2"}});
  // The times are 50, 75, 100 and 150, so events of the second flight and of the pilot fall
  // between and around those of the first.
  EXPECT_EQ(Order(CollectMissionEvents(records)), "p1f2f1p2");
  EXPECT_TRUE(CollectMissionEvents(EvaluationRecords{}).empty());
}

class EventRowsTest : public testing::Test {
 protected:
  void SetUp() override {
    fonts_.Setup(nullptr);
    fonts_.GetTable()->Add(1, TestFont());
    gFontList = &fonts_;
    window_.Setup(21070, 0, 400, 300);
    window_.SetFlagBitOff(C_BIT_REMOVE);
    window_.SetClientArea(0, 0, 300, 200, 0);
    // Area 1 starts at 10, 10 while area 0 starts at the corner.
    window_.SetClientArea(10, 10, 300, 200, 1);
  }
  void TearDown() override {
    window_.Cleanup();
    gFontList = nullptr;
  }
  // Returns the texts in the order of the window's control list, so an event's time and
  // description are neighbours.
  std::vector<C_Text*> Rows() {
    std::vector<C_Text*> rows;
    for (auto* entry = window_.GetControlList(); entry != nullptr; entry = entry->next) {
      if (auto* text = dynamic_cast<C_Text*>(entry->control)) rows.push_back(text);
    }
    return rows;
  }
  C_FontList fonts_;
  C_Window window_;
};

TEST_F(EventRowsTest, AnEmptyEvaluationGivesNoRowsAndEventsGiveATimeAndATextEach) {
  ShowMissionEvents(&window_, 1, EvaluationRecords{});
  EXPECT_TRUE(Rows().empty());
  EvaluationRecords records;
  records.flights.resize(1);
  // Times are in milliseconds: 10:05:07 is 36,307 seconds, or 36307000. The later event is listed
  // first, so the rows come out right only if the events are sorted.
  records.flights[0].events = Events({{(10 * 3600 + 5 * 60 + 7) * 1000, "Splash one"}, {1000, "Engines on"}});
  ShowMissionEvents(&window_, 1, records);
  const std::vector<C_Text*> rows = Rows();
  // Two events give two rows each. Even indexes hold the times and odd ones the descriptions, with
  // the earlier event at 0 and 1.
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_STREQ(rows[1]->GetText(), "Engines on");
  EXPECT_STREQ(rows[3]->GetText(), "Splash one");
  // The time in the campaign's clock text (string 50), which the sample's table may not hold here.
  EXPECT_EQ(std::string(rows[2]->GetText()), GetTimeString((10 * 3600 + 5 * 60 + 7) * 1000, true));
  EXPECT_EQ(rows[2]->GetX(), 45);
  EXPECT_EQ(rows[1]->GetX(), 48);
  EXPECT_GT(rows[3]->GetY(), rows[1]->GetY());
}

// Tape records as a file holds them: little-endian time, 20-character label, 100-character text.
std::vector<uint8_t> TapeRecords(std::initializer_list<std::pair<const char*, const char*>> list, bool terminated) {
  std::vector<uint8_t> bytes;
  uint32_t time = 1000;
  for (const auto& [label, text] : list) {
    // Without terminators the record is filled with 'x', so neither text field holds a zero byte
    // that would stop a reader at its end.
    std::vector<uint8_t> record(kTapeEventRecordSize, terminated ? 0 : 'x');
    // The low byte goes first: a time of 1000 is stored as E8 03 00 00.
    for (int i = 0; i < 4; ++i) record[static_cast<size_t>(i)] = static_cast<uint8_t>(time >> (8 * i));
    std::memcpy(record.data() + 4, label, std::strlen(label) + (terminated ? 1 : 0));
    // The text starts at 24, after 4 bytes of time and 20 of label. The extra byte copied for
    // terminated records is the string's closing zero.
    std::memcpy(record.data() + 24, text, std::strlen(text) + (terminated ? 1 : 0));
    bytes.insert(bytes.end(), record.begin(), record.end());
    time += 500;
  }
  return bytes;
}

TEST_F(EventRowsTest, TapeRowsStayWithinTheRecordsHeldAndTheirFields) {
  const std::vector<uint8_t> bytes = TapeRecords({{"00:01", "Takeoff"}, {"00:02", "Fox two"}}, true);
  ShowEventRecords(&window_, bytes.data(), bytes.size(), 7);  // the count claims more than is held
  std::vector<C_Text*> rows = Rows();
  // Seven records are claimed but the bytes hold two, so only two pairs of rows may appear.
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_STREQ(rows[0]->GetText(), "00:01");
  // User number 0 of the time row keeps the record's raw time, and the second record is 500 later
  // than the first.
  EXPECT_EQ(rows[0]->GetUserNumber(0), 1000);
  EXPECT_EQ(rows[2]->GetUserNumber(0), 1500);
  EXPECT_EQ(rows[0]->GetUserNumber(kDynamicTagIndex), DynamicControlTag);
  EXPECT_EQ(rows[1]->GetUserNumber(kDynamicTagIndex), DynamicControlTag);
  EXPECT_STREQ(rows[3]->GetText(), "Fox two");
  EXPECT_EQ(rows[1]->GetX(), 34);
  // Fields filled to their ends are read to their ends; a second show replaces the rows.
  const std::vector<uint8_t> full = TapeRecords({{"", ""}}, false);
  // One byte less leaves no complete record, although the count still says 1. The four rows of the
  // earlier show are removed all the same.
  ShowEventRecords(&window_, full.data(), full.size() - 1, 1);
  EXPECT_TRUE(Rows().empty()) << "a record cut short is not shown";
  ShowEventRecords(&window_, full.data(), full.size(), 1);
  rows = Rows();
  ASSERT_EQ(rows.size(), 2u);
  // The label has to stop after 20 characters by its field's length alone; reading on to a zero
  // byte would run into the text's own 'x' characters.
  EXPECT_EQ(std::string(rows[0]->GetText()), std::string(20, 'x'));
  EXPECT_EQ(std::string(rows[1]->GetText()), std::string(100, 'x'));
  ShowEventRecords(&window_, nullptr, 0, 3);
  // A null record pointer returns before the old rows are removed, unlike the cut record above,
  // which emptied the window.
  EXPECT_EQ(Rows().size(), 2u) << "nothing without records";
}

}  // namespace

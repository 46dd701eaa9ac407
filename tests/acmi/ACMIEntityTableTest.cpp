/*
 * Checks the entity table through Add and its cursor walk: how serials are handed out, which
 * callsign and colour survive a second registration, and the order of the walk.
 */
#include "acmi/recorder/ACMIEntityTable.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

TEST(ACMIEntityTable, SerialsStartAtOneAndKnownIdsKeepTheirs) {
  ACMIEntityTable table;
  EXPECT_EQ(table.Add(5, 1, nullptr, 0), 1);
  EXPECT_EQ(table.Add(105, 1, nullptr, 0), 2);  // same bucket as (5, 1)
  EXPECT_EQ(table.Add(5, 2, nullptr, 0), 3);
  // A known id pair gets its old serial back and uses up none, so after three distinct pairs the
  // next is still 4.
  EXPECT_EQ(table.Add(5, 1, "Viper", 2), 1);
  EXPECT_EQ(table.NextSerial(), 4);
}

TEST(ACMIEntityTable, CallsignRules) {
  struct Case {
    const char* first;
    const char* second;
    int32_t secondColour;
    std::string callsign;
    int32_t colour;
  } cases[] = {
      {nullptr, "Eagle 1-1", 3, "Eagle 1-1", 3},          // a later callsign is taken
      {"Eagle 1-1", nullptr, 5, "Eagle 1-1", 1},           // a later registration without one keeps it
      {"Eagle 1-1", "Hawk 2-1", 4, "Hawk 2-1", 4},         // a new callsign replaces it and the colour
      {"ABCDEFGHIJKLMNOPQRST", nullptr, 0, "ABCDEFGHIJKLMNO", 1},  // at most 15 characters
  };
  for (const Case& c : cases) {
    ACMIEntityTable table;
    // The first colour is 1, so the rows that expect 1 show that a second Add without a callsign
    // leaves the colour alone too.
    table.Add(7, 1, c.first, 1);
    table.Add(7, 1, c.second, c.secondColour);
    ACMIEntityTable::Cursor cursor;
    int32_t serial = 0;
    const ACMIEntityTable::Entry* entry = table.GetFirstEntry(cursor, &serial);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(std::string(entry->callsign), c.callsign) << c.callsign;
    EXPECT_EQ(entry->colour, c.colour) << c.callsign;
    // Fifteen characters fill indexes 0 to 14; the terminator must stay at 15.
    EXPECT_EQ(entry->callsign[15], '\0');
  }
}

TEST(ACMIEntityTable, IterationVisitsEveryEntryInBucketOrder) {
  ACMIEntityTable table;
  table.Add(99, 0, nullptr, 0);   // bucket 99
  table.Add(3, 0, nullptr, 0);    // bucket 3
  table.Add(103, 0, nullptr, 0);  // bucket 3, after it
  ACMIEntityTable::Cursor cursor;
  int32_t serial = 0;
  std::vector<int32_t> serials;
  for (auto* e = table.GetFirstEntry(cursor, &serial); e != nullptr; e = table.GetNextEntry(cursor, &serial)) {
    serials.push_back(serial);
  }
  // Serials follow the order of Add (99 got 1, 3 got 2, 103 got 3), but the walk goes by bucket, 3
  // before 99.
  EXPECT_EQ(serials, (std::vector<int32_t>{2, 3, 1}));
  EXPECT_EQ(serial, -1);
}

TEST(ACMIEntityTable, WithoutBucketsEveryIdIsZero) {
  ACMIEntityTable table(0);
  // 0 cannot be mistaken for an entry's serial, since those start at 1.
  EXPECT_EQ(table.Add(1, 1, "x", 1), 0);
  ACMIEntityTable::Cursor cursor;
  int32_t serial = 0;
  EXPECT_EQ(table.GetFirstEntry(cursor, &serial), nullptr);
}

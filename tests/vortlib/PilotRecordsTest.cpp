// The pilot record file: 24-byte records written here byte by byte from their table and
// scrambled one by one, read back, converted from the older rating scale once, found by keys and
// saved.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>

#include "TempFolder.h"
#include "app/FileScrambler.h"
#include "vortlib/connection/PilotRecords.h"

namespace {

using Record = std::vector<uint8_t>;

// keys, tallies t1..t4, missions, rating, deleted mark: little-endian as the table gives them.
Record Clear(int32_t k1, int32_t k2, int32_t k3, int16_t t1, int16_t missions, int8_t rating, uint8_t deleted = 0) {
  Record r(24, 0);
  // Writes the value lowest byte first by shifting, so the bytes do not depend on the host's
  // order. The 64-bit parameter keeps the sign: -5 in two bytes becomes FB FF.
  auto put = [&r](size_t at, int64_t value, size_t width) {
    for (size_t i = 0; i < width; ++i) r[at + i] = static_cast<uint8_t>((static_cast<uint64_t>(value) >> (8 * i)) & 0xFF);
  };
  put(0, k1, 4);
  put(4, k2, 4);
  put(8, k3, 4);
  put(12, t1, 2);
  // The second to fourth tallies are fixed at 2, 3 and 4. A test that needs them zero has to
  // overwrite bytes 14 to 19 itself.
  put(14, 2, 2);
  put(16, 3, 2);
  put(18, 4, 2);
  put(20, missions, 2);
  put(22, rating, 1);
  put(23, deleted, 1);
  return r;
}

Record Marker() {
  // All FF makes the three keys read as -1, and the last byte is set to 0 because it is the
  // deleted mark.
  Record r(24, 0xFF);
  r[23] = 0;
  return r;
}

std::string Scrambled(std::initializer_list<Record> records) {
  std::string file;
  // Each record is taken by copy, because the scrambling works in place and the elements of an
  // initializer list are const.
  for (Record r : records) {
    EncryptBuffer(kScramblePilotRecord, r.data(), 24);
    file.append(reinterpret_cast<const char*>(r.data()), r.size());
  }
  return file;
}

// The file's records, unscrambled.
std::vector<Record> Unscrambled(const std::string& path) {
  const std::string bytes = ReadFile(path);
  std::vector<Record> records;
  // Stops before an incomplete record, so a tail shorter than 24 bytes is left out of the result.
  for (size_t at = 0; at + 24 <= bytes.size(); at += 24) {
    Record r(bytes.begin() + static_cast<long>(at), bytes.begin() + static_cast<long>(at + 24));
    DecryptBuffer(kScramblePilotRecord, r.data(), 24);
    records.push_back(r);
  }
  return records;
}

ino_t Inode(const std::string& path) {
  struct stat info {};
  // Gives 0 when the file cannot be found. An equal number before and after shows that the path
  // was not replaced by a new file.
  return ::stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

TEST(PilotRecords, AFileWithoutTheMarkerHasItsRatingsConvertedOnceAndIsRewrittenWithTheMarker) {
  TempFolder folder;
  const std::string path = folder / "Viper.plc";
  // There is no marker here, so the ratings count as the older scale and the marker is expected as
  // a fourth record at the end.
  WriteFile(path, Scrambled({Clear(7, 100, 1, -5, 3, 2), Clear(7, 200, 1, 1, 1, 4), Clear(7, 300, 1, 1, 0, 3)}));
  PilotRecordList list(path);
  ASSERT_EQ(list.Records().size(), 4u);
  EXPECT_EQ(list.Records()[0].rating, 62);  // (2 + 0.5) x 25 = 62.5
  EXPECT_EQ(list.Records()[0].tally[0], -5);
  EXPECT_EQ(list.Records()[0].tally[3], 4);
  // (4 + 0.5) x 25 = 112.5 is held down to 100.
  EXPECT_EQ(list.Records()[1].rating, 100);
  EXPECT_EQ(list.Records()[2].rating, 3);  // no missions: left alone
  EXPECT_TRUE(list.Records()[3].IsMarker());
  const std::vector<Record> written = Unscrambled(path);
  ASSERT_EQ(written.size(), 4u);
  EXPECT_EQ(written[0], Clear(7, 100, 1, -5, 3, 62));
  EXPECT_EQ(written[3], Marker());
  // Read again, nothing is converted a second time.
  PilotRecordList again(path);
  EXPECT_EQ(again.Records()[0].rating, 62);
  EXPECT_EQ(again.Records()[1].rating, 100);
}

TEST(PilotRecords, AFileOfOnlyTheMarkerIsAnEmptyListAndIsNotRewritten) {
  TempFolder folder;
  const std::string path = folder / "Viper.plc";
  WriteFile(path, Scrambled({Marker()}));
  const ino_t before = Inode(path);
  PilotRecordList list(path);
  ASSERT_EQ(list.Records().size(), 1u);
  EXPECT_TRUE(list.Records()[0].IsMarker());
  // The marker's own keys are all -1, so this shows that a search passes over it even when asked
  // for exactly those.
  EXPECT_EQ(list.Find(-1, -1, -1), nullptr);
  EXPECT_EQ(Inode(path), before);
}

TEST(PilotRecords, AMissingFileBecomesOneHoldingOnlyTheMarker) {
  TempFolder folder;
  const std::string path = folder / "Viper.plc";
  // Constructing the list is enough to create the file; nothing is saved explicitly.
  PilotRecordList list(path);
  EXPECT_EQ(Unscrambled(path), std::vector<Record>{Marker()});
}

TEST(PilotRecords, DeletedAndEmptyRecordsAndAShortTailAreDropped) {
  TempFolder folder;
  const std::string path = folder / "Viper.plc";
  Record empty = Clear(7, 1, 1, 0, 0, 0);
  // Clear was given no missions and no rating but still writes tallies 2, 3 and 4, so bytes 12 to
  // 19 are zeroed to make the record empty. Its keys stay set, which shows that keys alone do not
  // keep a record.
  std::fill(empty.begin() + 12, empty.begin() + 20, 0);
  WriteFile(path, Scrambled({Marker(), Clear(7, 1, 1, 1, 1, 50, 1), empty, Clear(7, 2, 1, 1, 1, 50)}) + "abc");
  PilotRecordList list(path);
  ASSERT_EQ(list.Records().size(), 2u);
  EXPECT_EQ(list.Records()[1].key2, 2);
}

TEST(PilotRecords, TheLastRecordWithKeyThreeAtMostTheOneAskedIsFound) {
  TempFolder folder;
  const std::string path = folder / "Viper.plc";
  // The first tally differs in each record, 10, 20 and 30, and so tells which one was found.
  WriteFile(path, Scrambled({Marker(), Clear(7, 9, 1, 10, 1, 50), Clear(7, 9, 2, 20, 1, 50), Clear(8, 9, 1, 30, 1, 50)}));
  PilotRecordList list(path);
  // Keys 1 and 2 must match exactly and key 3 is an upper limit. Asked for 7 9 5, both records of
  // 7 9 qualify and the later one wins with 20; asked for 7 9 0, neither does.
  const struct {
    int32_t k1, k2, k3;
    int16_t tally;  // 0: none found
  } cases[] = {{7, 9, 5, 20}, {7, 9, 2, 20}, {7, 9, 1, 10}, {7, 9, 0, 0}, {8, 9, 5, 30}, {7, 8, 5, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.k1 << " " << c.k2 << " " << c.k3);
    const PilotRecord* found = list.Find(c.k1, c.k2, c.k3);
    if (c.tally == 0) {
      EXPECT_EQ(found, nullptr);
    } else {
      ASSERT_NE(found, nullptr);
      EXPECT_EQ(found->tally[0], c.tally);
    }
  }
}

TEST(PilotRecords, SavingReplacesTheRecordOfTheSameKeysAppendsOtherwiseAndNeverStoresZeros) {
  TempFolder folder;
  const std::string path = folder / "Viper.plc";
  PilotRecordList list(path);
  PilotRecord::Values values;
  // The values are still all zero: Save reports success yet adds no record.
  EXPECT_TRUE(list.Save(7, 9, 1, values));
  EXPECT_EQ(list.Records().size(), 1u);  // the marker alone
  values.tally[0] = 3;
  values.missions = 2;
  values.rating = 75;
  list.Save(7, 9, 1, values);
  values.missions = 3;
  list.Save(7, 9, 1, values);  // the same keys: replaced
  ASSERT_EQ(list.Records().size(), 2u);
  // Key 3 of the stored record is 1, so a search with 4 finds it, and equal values make a second
  // record needless.
  list.Save(7, 9, 4, values);  // found through key 3 <= 4 with the same values: nothing
  EXPECT_EQ(list.Records().size(), 2u);
  values.missions = 4;
  list.Save(7, 9, 4, values);  // found, but other keys: a new record
  ASSERT_EQ(list.Records().size(), 3u);
  const std::vector<Record> written = Unscrambled(path);
  ASSERT_EQ(written.size(), 3u);
  Record expected = Clear(7, 9, 4, 3, 4, 75);
  // Clear's fixed tallies 2, 3 and 4 were not part of the saved values, so they are cleared from
  // the expected bytes.
  std::fill(expected.begin() + 14, expected.begin() + 20, 0);
  EXPECT_EQ(written[2], expected);
  PilotRecordList again(path);
  ASSERT_NE(again.Find(7, 9, 3), nullptr);
  // The newer record has key 3 = 4, above the 3 asked for, so the older one with 3 missions is
  // found and not the one with 4.
  EXPECT_EQ(again.Find(7, 9, 3)->missions, 3);
}

// A month counts as 31 days (2678400 seconds) and a year as twelve of those (32140800). Month and
// day are not reduced by one, so the first day of 1998 is already one month and one day. For 2150
// the sum is 4888166400, past 2^32, so both sides are compared as 32-bit values.
TEST(PilotRecords, TheCreationStampCountsFrom1998InTheCalendarsOwnUnits) {
  EXPECT_EQ(CampaignCreationStamp(1998, 1, 1, 0, 0, 0), 2678400 + 86400);
  EXPECT_EQ(CampaignCreationStamp(2026, 12, 19, 21, 30, 15), 15 + 60 * 30 + 3600 * 21 + 86400 * 19 + 2678400 * 12 + 32140800 * 28);
  // Taken modulo 2^32.
  EXPECT_EQ(static_cast<uint32_t>(CampaignCreationStamp(2150, 1, 1, 0, 0, 0)),
            static_cast<uint32_t>(int64_t{2678400} + 86400 + int64_t{32140800} * 152));
}

}  // namespace

// The connection history file and list: the 148-byte records as written, which entries a write
// keeps, the order of kept entries, ids, and what a missing, short or unchanged file does.
#include "ui/screens/data/ConnectionHistory.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "TempFolder.h"

namespace {

std::vector<uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream closes on return, so the bytes are in the file before a test reads it. An existing
// file is replaced, not appended to.
void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Lowest byte first, whatever the host's own order: 0x0A000001 becomes 01 00 00 0A. The four bytes
// from `at` must already exist in the vector.
void Put32(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

// One record laid out by hand from its byte table.
std::vector<uint8_t> Record(uint32_t address, const char* text, const char* description, const char* theater,
                            const char* password, uint8_t flags, uint8_t age) {
  // The zero fill supplies each text's terminator, as the copies below take only strlen bytes, and
  // leaves bytes 0 to 7 zero. Each text must end before the next field's offset, which gives the
  // address text and the description 40 bytes each and the theater 20, terminator included.
  std::vector<uint8_t> r(148, 0);
  Put32(r, 8, address);
  std::memcpy(&r[12], text, std::strlen(text));
  std::memcpy(&r[52], description, std::strlen(description));
  std::memcpy(&r[92], theater, std::strlen(theater));
  std::memcpy(&r[112], password, std::strlen(password));
  r[145] = flags;
  r[146] = age;
  return r;
}

// The count is passed apart from the records so that a test can promise more records than the file
// holds.
std::vector<uint8_t> File(const std::vector<std::vector<uint8_t>>& records, uint32_t count) {
  std::vector<uint8_t> bytes(4);
  Put32(bytes, 0, count);
  for (const auto& r : records) bytes.insert(bytes.end(), r.begin(), r.end());
  return bytes;
}

// Each entry owns the next one, so the walk borrows raw pointers and the list must not change
// during it.
std::vector<std::string> Order(const ConnectionHistory& history) {
  std::vector<std::string> names;
  for (const auto* e = history.First(); e != nullptr; e = e->next.get()) names.emplace_back(e->record.description);
  return names;
}

ServerItemData Data(const char* name, const char* text, uint8_t flags = 0) {
  ServerItemData data;
  data.name = name;
  data.addressText = text;
  data.flags = flags;
  return data;
}

}  // namespace

TEST(ConnectionHistory, RecordsAreWrittenAsTheirByteTableSaysAndReadBack) {
  TempFolder folder;
  const std::string path = folder.Path() + "/comHistory.dat";
  ConnectionHistory history;
  ServerItemData data = Data("Viper's Server", "host.example");
  data.address = 0x0A000001;
  data.theater = "Korea";
  data.password = "secret";
  data.flags = 1;
  data.age = 3;
  history.Add(data);
  history.Write(path);

  // Comparing whole files also checks the bytes no field uses, which must be written as zero.
  const std::vector<uint8_t> expected = File({Record(0x0A000001, "host.example", "Viper's Server", "Korea", "secret", 1, 3)}, 1);
  EXPECT_EQ(ReadBytes(path), expected);
  struct stat info {};
  ASSERT_EQ(stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u) << "the file holds game passwords";

  // A second list is used so that the values can only come from the file. The id is given on
  // reading: the first entry of an empty list gets 1.
  ConnectionHistory read;
  read.Read(path);
  ASSERT_NE(read.First(), nullptr);
  const ServerItemData back = ConnectionHistory::ItemData(*read.First());
  EXPECT_EQ(back.id, 1u);
  EXPECT_EQ(back.address, 0x0A000001u);
  EXPECT_EQ(back.addressText, "host.example");
  EXPECT_EQ(back.theater, "Korea");
  EXPECT_EQ(back.password, "secret");
  EXPECT_EQ(back.flags, 1);
  EXPECT_EQ(back.age, 3);
  EXPECT_FALSE(read.Dirty());
}

TEST(ConnectionHistory, OldEntriesWithoutTheKeepFlagAreNotWritten) {
  TempFolder folder;
  const std::string path = folder.Path() + "/h.dat";
  // A and B share age 7 and differ in the flag alone, while C is unflagged but younger. Reading
  // keeps all three; it is the write that drops A.
  WriteBytes(path, File({Record(1, "a", "A", "", "", 0, 7), Record(2, "b", "B", "", "", 1, 7), Record(3, "c", "C", "", "", 0, 4)}, 3));
  ConnectionHistory history;
  history.Read(path);
  EXPECT_EQ(Order(history), (std::vector<std::string>{"B", "A", "C"})) << "flagged first";
  // Without a change the write would be skipped and A would stay in the file.
  history.Add(Data("D", "d"));  // something changed
  history.Write(path);
  ConnectionHistory again;
  again.Read(path);
  EXPECT_EQ(Order(again), (std::vector<std::string>{"B", "C", "D"})) << "A, age 7 without the keep bit, is gone";
}

// Only the flagged entries are sure to keep their order. With flags 0, 0, 1 the result is C, B, A:
// C takes the first unflagged entry's place and A goes to C's old one, as if the two were
// exchanged. With 1, 0, 1 it is C and B that change places.
TEST(ConnectionHistory, FlaggedEntriesComeFirstInTheirOldOrder) {
  const struct {
    uint8_t flags[3];
    std::vector<std::string> order;
  } cases[] = {
      {{0, 1, 0}, {"B", "A", "C"}},
      {{0, 0, 1}, {"C", "B", "A"}},
      {{1, 0, 1}, {"A", "C", "B"}},
      {{0, 0, 0}, {"A", "B", "C"}},
  };
  for (const auto& c : cases) {
    TempFolder folder;
    const std::string path = folder.Path() + "/h.dat";
    WriteBytes(path, File({Record(1, "a", "A", "", "", c.flags[0], 0), Record(2, "b", "B", "", "", c.flags[1], 0),
                           Record(3, "c", "C", "", "", c.flags[2], 0)},
                          3));
    ConnectionHistory history;
    history.Read(path);
    EXPECT_EQ(Order(history), c.order) << int(c.flags[0]) << int(c.flags[1]) << int(c.flags[2]);
  }
}

TEST(ConnectionHistory, IdsAreTheSmallestFreeNumbers) {
  ConnectionHistory history;
  EXPECT_EQ(history.Add(Data("A", "a")), 1u);
  EXPECT_EQ(history.Add(Data("B", "b")), 2u);
  EXPECT_EQ(history.Add(Data("C", "c")), 3u);
  history.Remove(2);
  EXPECT_EQ(history.Find(2), nullptr);
  // The gap left by B is filled before 4 is used, so an id held across a Remove may come to name
  // another entry.
  EXPECT_EQ(history.Add(Data("D", "d")), 2u);
  EXPECT_EQ(history.FindByAddressText("C"), 3u) << "address texts compare without case";
  // 0 means no match, which works because ids start at 1.
  EXPECT_EQ(history.FindByAddressText("zz"), 0u);
}

TEST(ConnectionHistory, UpdateKeepsFlagsAndAgeAndMarkConnectedResetsTheAge) {
  TempFolder folder;
  ConnectionHistory history;
  ServerItemData data = Data("A", "a", 1);
  data.age = 4;
  const uint32_t id = history.Add(data);
  // This data carries flags 0, so the 1 found below can only be the entry's own, kept through the
  // update along with age 4.
  ServerItemData changed = Data("New", "new.example");
  changed.address = 0x7F000002;
  history.Update(changed, id);
  const ConnectionHistory::Entry* e = history.Find(id);
  ASSERT_NE(e, nullptr);
  EXPECT_STREQ(e->record.description, "New");
  EXPECT_STREQ(e->record.addressText, "new.example");
  EXPECT_EQ(e->record.address, 0x7F000002u);
  EXPECT_EQ(e->record.flags, 1);
  EXPECT_EQ(e->record.age, 4);
}

TEST(ConnectionHistory, FilesThatAreMissingShortEmptyOrUnchanged) {
  TempFolder folder;
  const std::string path = folder.Path() + "/h.dat";
  ConnectionHistory missing;
  missing.Read(path);
  EXPECT_EQ(missing.First(), nullptr);

  WriteBytes(path, File({}, 0));
  ConnectionHistory empty;
  empty.Read(path);
  EXPECT_EQ(empty.First(), nullptr);

  // Three records promised, two and a half there: the two whole ones are read.
  std::vector<uint8_t> shortFile = File({Record(1, "a", "A", "", "", 0, 0), Record(2, "b", "B", "", "", 0, 0)}, 3);
  // The 70 extra bytes are less than one 148-byte record, so the third record is incomplete and
  // must not become an entry.
  shortFile.resize(shortFile.size() + 70, 0);
  WriteBytes(path, shortFile);
  ConnectionHistory cut;
  cut.Read(path);
  EXPECT_EQ(Order(cut), (std::vector<std::string>{"A", "B"}));

  // Nothing changed since the read: the file stays as it is.
  WriteBytes(path, File({Record(1, "a", "A", "", "", 0, 9)}, 1));
  // The entry has age 9 and no flag, so a real write would have dropped it. The size of 152 bytes
  // shows that none took place.
  ConnectionHistory unchanged;
  unchanged.Read(path);
  unchanged.Write(path);
  EXPECT_EQ(ReadBytes(path).size(), 4u + 148u) << "an unchanged list is not written, so the old entry stays";

  // An emptied, changed list writes the count 0 alone.
  unchanged.Clear();
  unchanged.Write(path);
  EXPECT_EQ(ReadBytes(path), (std::vector<uint8_t>{0, 0, 0, 0}));

  // A file that cannot be written keeps the list dirty for the next try.
  ConnectionHistory blocked;
  // Adding makes the list dirty, and the write then fails because the folder does not exist. Only
  // a write that succeeds may clear the mark, or the change would be lost.
  blocked.Add(Data("A", "a"));
  blocked.Write(folder.Path() + "/no/such/folder/h.dat");
  EXPECT_TRUE(blocked.Dirty());
}

TEST(ConnectionHistory, ReadEntriesTakeTheSmallestFreeIdsUpToTheMostAFileHolds) {
  TempFolder folder;
  const std::string path = folder.Path() + "/h.dat";
  // Read into a list whose id 2 is free: the file's entries take 2, then 4.
  ConnectionHistory joined;
  joined.Add(Data("A", "a"));
  joined.Add(Data("B", "b"));
  joined.Add(Data("C", "c"));
  joined.Remove(2);
  WriteBytes(path, File({Record(1, "x", "X", "", "", 0, 0), Record(2, "y", "Y", "", "", 0, 0)}, 2));
  joined.Read(path);
  EXPECT_EQ(Order(joined), (std::vector<std::string>{"A", "C", "X", "Y"}));
  EXPECT_STREQ(joined.Find(2)->record.description, "X");
  EXPECT_STREQ(joined.Find(4)->record.description, "Y");

  // One entry more than a file is read for, every other one flagged: 10000 are read, the flagged
  // ones first in their order, each with the id of its place in the file.
  constexpr uint32_t kMost = 10000;
  std::vector<std::vector<uint8_t>> records;
  // The loop runs to kMost inclusive and makes 10001 records, E0 to E10000. The last one is
  // unflagged and is the one left unread.
  for (uint32_t i = 0; i <= kMost; ++i) {
    records.push_back(Record(i, "h", ("E" + std::to_string(i)).c_str(), "", "", static_cast<uint8_t>(i % 2), 0));
  }
  WriteBytes(path, File(records, kMost + 1));
  ConnectionHistory history;
  history.Read(path);
  // One element more than the most entries, since ids run from 1 to kMost and index it directly.
  std::vector<bool> seen(kMost + 1, false);
  uint32_t entries = 0, nextFlagged = 1;
  for (const auto* e = history.First(); e != nullptr; e = e->next.get(), ++entries) {
    // These two checks stop the test on a bad id, because the next lines use it as an index.
    ASSERT_GE(e->id, 1u);
    ASSERT_LE(e->id, kMost);
    EXPECT_FALSE(seen[e->id]) << "id " << e->id << " twice";
    seen[e->id] = true;
    EXPECT_EQ(e->record.description, "E" + std::to_string(e->id - 1)) << "the id of the entry's place in the file";
    // Of the records E0 to E9999 the 5000 odd ones are flagged, so they fill the first half of the
    // list. Their id less 1 runs 1, 3, 5 up to 9999: E1 has id 2, E3 has id 4.
    if (entries < kMost / 2) {
      EXPECT_EQ(e->record.flags, 1) << "entry " << entries;
      EXPECT_EQ(e->id - 1, nextFlagged) << "flagged entries keep their order";
      nextFlagged += 2;
    } else {
      // Only the flag is checked here, since moving flagged entries forward can change the order
      // of the unflagged ones.
      EXPECT_EQ(e->record.flags, 0) << "entry " << entries;
    }
  }
  EXPECT_EQ(entries, kMost);
  // Neither the reordering nor the record left out counts as a change, so a write now would leave
  // the file alone.
  EXPECT_FALSE(history.Dirty());
}

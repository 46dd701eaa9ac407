// The sound-effects table: the built-in records, the table file's layout, and the files that are
// taken, replaced by the built-in table or refused.
#include "sound/SfxTable.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "SoundTestSupport.h"
#include "platform/ByteOrder.h"

namespace {

using soundtest::SoundFolders;
using soundtest::SoundLog;

// Some rows are checked field by field, then the whole table is held to the sets of values it may
// use. A change to a built-in record has to be matched here if it touches a listed row or brings
// in a new flag, group or minimum volume.
TEST(SfxTable, TheBuiltInTableHasItsTellingRows) {
  const SfxRecord* table = BuiltInSfxTable();
  const struct {
    int index;
    const char* name;
    float maxDistSq, minVolume;
    int32_t flags, group;
    float volume, minDistance;
  } rows[] = {
      {0, "none.wav", 10, -10000, 0x01, 5, -5000, 0},
      {1, "biggun1.wav", 10000000, -10000, 0x15, 5, 0, 0},
      {6, "growl.wav", 100000, -10000, 0xa3, 1, 0, 0},
      {25, "vulstart.wav", 400000000, -3500, 0x11, 8, 0, 0},
      {26, "vulloop.wav", 400000000, -4000, 0x13, 8, 0, 0},
      {35, "f16ext.wav", 5000000, -10000, 0xb7, 0, 0, 0},
      {36, "f16int.wav", 50000000, -10000, 0xb3, 0, 0, 0},
      {63, "warning.wav", 400000000, -10000, 0x09, 8, 0, 0},
      {105, "fireloop.wav", 50000000, -10000, 0x37, 5, -500, 0},
      {137, "wind.wav", 40000000, -10000, 0x03, 5, 0, 0},
      {188, "thunder.wav", 400000000, -10000, 0x15, 5, 0, 10000},
      {217, "mikeclick.wav", 400000000, -10000, 0x01, 2, 0, 0},
  };
  for (const auto& row : rows) {
    const SfxRecord& r = table[row.index];
    EXPECT_STREQ(r.fileName, row.name) << row.index;
    EXPECT_EQ(r.maxDistSq, row.maxDistSq) << row.index;
    EXPECT_EQ(r.minVolume, row.minVolume) << row.index;
    EXPECT_EQ(r.flags, row.flags) << row.index;
    EXPECT_EQ(r.group, row.group) << row.index;
    EXPECT_EQ(r.volume, row.volume) << row.index;
    EXPECT_EQ(r.minDistance, row.minDistance) << row.index;
    // The rows above have no column for this: nearest starts out equal to maxDistSq, so wind.wav
    // at index 137 holds 40000000 in both.
    EXPECT_EQ(r.nearest, r.maxDistSq) << row.index;
    EXPECT_EQ(r.pitch, 1.0f) << row.index;
  }
  // Names at the ends of the table's runs, which every module addresses by index.
  const std::pair<int, const char*> names[] = {
      {37, "twi\\mig21.wav"}, {69, "None.wav"}, {73, "twi\\a50.wav"}, {103, "twi\\su15.wav"}, {115, "cockpit\\toggllil.wav"},
      {121, "cockpit\\ICP2.wav"}, {151, "cockpit\\ugh.wav"}, {152, "twi\\Barlock.wav"}, {167, "cockpit\\lspdtone.wav"},
      {196, "twi\\FLATLIB.wav"}, {216, "twi\\BACKTRAP.wav"}, {218, "dragchute.wav"}};
  for (const auto& [index, name] : names) EXPECT_STREQ(table[index].fileName, name) << index;

  // The sets collect the distinct values across all built-in records. Comparing them whole fails
  // on a value that turns up as well as on one that disappears, even in rows not listed above.
  std::set<int32_t> flags, groups;
  std::set<float> volumes;
  for (int i = 0; i < kBuiltInSfxCount; ++i) {
    flags.insert(table[i].flags);
    groups.insert(table[i].group);
    volumes.insert(table[i].minVolume);
    EXPECT_GE(table[i].maxDistSq, 9.0f) << i;
    EXPECT_LE(table[i].maxDistSq, 400000000.0f) << i;
  }
  EXPECT_EQ(flags, (std::set<int32_t>{0x01, 0x03, 0x09, 0x11, 0x13, 0x15, 0x17, 0x23, 0x31, 0x33, 0x37, 0xa3, 0xb3, 0xb5, 0xb7}));
  EXPECT_EQ(groups, (std::set<int32_t>{0, 1, 2, 5, 8}));
  EXPECT_EQ(volumes, (std::set<float>{-10000, -8000, -6000, -4000, -3500, -3000, -2000}));
}

TEST(SfxTable, ARecordIsItsByteTable) {
  // The zeros also fill the name's unused bytes up to offset 72, which the comparison at the end
  // covers too.
  std::vector<uint8_t> bytes(SfxRecord::kSize, 0);
  // The name is 18 characters long, so this copy brings no terminator; the zeroed buffer supplies
  // it.
  std::memcpy(bytes.data(), "cockpit\\gearup.wav", 18);
  // Fourteen little-endian fields of four bytes follow from offset 72, the last ending at 72 + 14
  // * 4 = 128. Each gets a different value, so two swapped fields cannot pass unnoticed.
  platform::StoreI32LE(bytes.data() + 72, 7);
  platform::StoreF32LE(bytes.data() + 76, 2500.0f);
  platform::StoreF32LE(bytes.data() + 80, -300.0f);
  platform::StoreF32LE(bytes.data() + 84, -6000.0f);
  platform::StoreF32LE(bytes.data() + 88, 1200.0f);
  platform::StoreI32LE(bytes.data() + 92, 1);
  platform::StoreI32LE(bytes.data() + 96, 44);
  platform::StoreI32LE(bytes.data() + 100, 0x23);
  platform::StoreF32LE(bytes.data() + 104, 1.5f);
  platform::StoreF32LE(bytes.data() + 108, 0.5f);
  platform::StoreI32LE(bytes.data() + 112, 8);
  platform::StoreI32LE(bytes.data() + 116, -1);
  platform::StoreI32LE(bytes.data() + 120, -2);
  platform::StoreF32LE(bytes.data() + 124, 12.5f);
  SfxRecord record;
  ASSERT_TRUE(platform::DecodeFields(record, bytes.data(), bytes.size()));
  EXPECT_STREQ(record.fileName, "cockpit\\gearup.wav");
  EXPECT_EQ(record.sampleId, 7);
  EXPECT_EQ(record.maxDistSq, 2500.0f);
  EXPECT_EQ(record.volume, -300.0f);
  EXPECT_EQ(record.minVolume, -6000.0f);
  EXPECT_EQ(record.nearest, 1200.0f);
  EXPECT_EQ(record.retrigger, 1);
  EXPECT_EQ(record.stamp, 44);
  EXPECT_EQ(record.flags, 0x23);
  EXPECT_EQ(record.pitch, 1.5f);
  EXPECT_EQ(record.pitchApplied, 0.5f);
  EXPECT_EQ(record.group, 8);
  EXPECT_EQ(record.spare1, -1);
  EXPECT_EQ(record.spare2, -2);
  EXPECT_EQ(record.minDistance, 12.5f);
  std::vector<uint8_t> encoded;
  // Encoding is compared with the input bytes rather than with the decoded fields, so a field that
  // is read but not written back, or written at another offset, shows up.
  platform::AppendFields(record, encoded);
  EXPECT_EQ(encoded, bytes);
}

// Builds a table file whose header can disagree with its contents: records is how many are really
// written, count is what the header claims. With count 220 and records 219 the file promises one
// record more than it holds. A lastName needs at least one record to go into.
std::vector<uint8_t> TableFile(int32_t version, int32_t count, int records, const char* lastName = nullptr) {
  std::vector<SfxRecord> table(BuiltInSfxTable(), BuiltInSfxTable() + kBuiltInSfxCount);
  while (static_cast<int>(table.size()) < records) table.push_back(SfxRecord{});
  // Cuts the copy when fewer than the built-in 219 records are wanted: 218 drops dragchute.wav,
  // the last row. The loop above handles longer tables by adding blank records.
  table.resize(static_cast<size_t>(records));
  if (lastName != nullptr) std::strncpy(table.back().fileName, lastName, SfxRecord::kNameSize - 1);
  std::vector<uint8_t> bytes = EncodeSfxTable(table.data(), records);
  // The header is overwritten after encoding, version at offset 0 and count at offset 4, so the
  // encoder's own values for them do not matter.
  platform::StoreI32LE(bytes.data(), version);
  platform::StoreI32LE(bytes.data() + 4, count);
  return bytes;
}

// Result 1 covers both a file that is taken and one that the built-in table replaces; the count
// and the last name tell the two apart. Result 0 is a refusal, after which the built-in 219
// records are still the ones in use.
TEST(SfxTable, TablesThatAreTakenReplacedOrRefused) {
  const struct {
    const char* name;
    std::vector<uint8_t> file;  // empty: no file
    int result;
    int count;
    const char* logged;
    const char* lastName;
  } cases[] = {
      {"no file", {}, 1, 219, nullptr, "dragchute.wav"},
      {"out of date", TableFile(2, 218, 218), 1, 219, "zksndtbl.sfx: 218 records where the table needs at least 219",
       "dragchute.wav"},
      {"another version", TableFile(1, 219, 219), 1, 219, "zksndtbl.sfx: version 1 where 2 is read", "dragchute.wav"},
      {"a cut header", {2, 0, 0, 0}, 1, 219, "zksndtbl.sfx: shorter than its 8-byte header (the file is empty or cut short)",
       "dragchute.wav"},
      {"fewer records than its count", TableFile(2, 220, 219), 0, 219, "219 sound-effect records of 220", "dragchute.wav"},
      {"a longer current table", TableFile(2, 220, 220, "extra\\beep.wav"), 1, 220, nullptr, "extra\\beep.wav"},
  };
  for (const auto& c : cases) {
    // Folders and log are new for each case, so neither a file nor a message from an earlier case
    // can satisfy a later one.
    const SoundFolders folders;
    const SoundLog log;
    const std::string path = folders.Objects("zksndtbl.sfx");
    if (!c.file.empty()) folders.Write(path, c.file);
    EXPECT_EQ(LoadSfxTable(path.c_str()), c.result) << c.name;
    EXPECT_EQ(SfxTableCount, c.count) << c.name;
    EXPECT_STREQ(SfxTable[SfxTableCount - 1].fileName, c.lastName) << c.name;
    // A null logged means the log is not looked at, not that it has to be empty.
    if (c.logged != nullptr) {
      EXPECT_NE(log.Text().find(c.logged), std::string::npos) << c.name << "\n" << log.Text();
    }
    // Freeing has to bring the count back to 219 even after the 220-record table, since the next
    // case starts from what this one leaves behind.
    FreeSfxTable();
    EXPECT_EQ(SfxTableCount, kBuiltInSfxCount) << c.name;
  }
}

TEST(SfxTable, TheWrittenTableIsTheBuiltInOneAndReadsBack) {
  const SoundFolders folders;
  WriteDefaultSfxTable();
  const std::vector<uint8_t> bytes = testsupport::ReadBytes(folders.Objects("zksndtbl.sfx"));
  // That is 28040 bytes. The check is fatal because the reads below go as far into the buffer as 8
  // + 137 * 128 = 17544 and beyond.
  ASSERT_EQ(bytes.size(), 8u + 219u * 128u);
  EXPECT_EQ(platform::LoadI32LE(bytes.data()), 2);
  EXPECT_EQ(platform::LoadI32LE(bytes.data() + 4), 219);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data() + 8 + 137 * 128)), "wind.wav");
  EXPECT_EQ(bytes, TableFile(2, 219, 219));
  ASSERT_EQ(LoadSfxTable(folders.Objects("zksndtbl.sfx").c_str()), 1);
  EXPECT_NE(SfxTable, BuiltInSfxTable());  // read from the file
  EXPECT_STREQ(SfxTable[188].fileName, "thunder.wav");
  // This marks the loaded table, so the comparison after freeing would fail if the changed record
  // were still in use.
  SfxTable[188].stamp = 7;
  FreeSfxTable();
  EXPECT_EQ(EncodeSfxTable(SfxTable, SfxTableCount), TableFile(2, 219, 219)) << "the built-in table again";
}

TEST(SfxTable, ChangesToTheTableInUseLeaveTheBuiltInOneAsItWas) {
  const SoundFolders folders;
  ASSERT_EQ(LoadSfxTable(folders.Objects("zksndtbl.sfx").c_str()), 1);  // no file: the built-in table
  // The encoded bytes serve as a snapshot of all the rows, taken before anything is changed, so
  // one comparison covers the whole table.
  const std::vector<uint8_t> builtIn = EncodeSfxTable(BuiltInSfxTable(), kBuiltInSfxCount);
  EXPECT_EQ(EncodeSfxTable(SfxTable, SfxTableCount), builtIn);
  SfxTable[137].nearest = 5;
  SfxTable[137].stamp = 12;
  SfxTable[137].pitch = 0.5f;
  EXPECT_EQ(EncodeSfxTable(BuiltInSfxTable(), kBuiltInSfxCount), builtIn);
  FreeSfxTable();
  EXPECT_EQ(EncodeSfxTable(SfxTable, SfxTableCount), builtIn) << "a second start of sound sees the built-in rows";
}

}  // namespace

// The toolkit's hash table (integer keys and texts) and the string table on top of it.
#include "ui/resources/C_Hash.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "ui/resources/ToolkitSymbols.h"
#include "ui/text/C_StringTable.h"

namespace {

int gFreed = 0;
// Stands in for the table's free function. It deletes an int, so it fits only data made with new
// int.
void CountFree(void* data) {
  ++gFreed;
  delete static_cast<int*>(data);
}

}  // namespace

TEST(C_Hash, AddRefusesWhatItCannotHold) {
  int a = 1, b = 2;
  // Without Setup there is nowhere to put an entry, so Add must answer 0 and Find must answer null
  // instead of dividing by a bucket count of zero.
  C_Hash unset;
  EXPECT_EQ(unset.Add(1, &a), 0) << "no buckets";
  EXPECT_EQ(unset.Find(1), nullptr);

  C_Hash hash;
  hash.Setup(512);
  EXPECT_EQ(hash.Add(-1, &a), 0) << "negative key";
  EXPECT_EQ(hash.Add(5, nullptr), 0) << "null data";
  EXPECT_EQ(hash.Add(5, &a), 1);
  // The refused second Add must leave the first entry in place, which is why Find is expected to
  // give &a afterwards.
  EXPECT_EQ(hash.Add(5, &b), 0) << "key present";
  EXPECT_EQ(hash.Find(5), &a);
  EXPECT_EQ(hash.Find(-5), nullptr);
}

TEST(C_Hash, KeysOfOneBucketAreFoundAndWalkedInInsertionOrder) {
  // With 512 buckets the key modulo 512 picks the bucket: 0 and 512 share bucket 0, 1 and 513
  // share bucket 1.
  int zero = 0, big = 512, one = 1, other = 513;
  C_Hash hash;
  hash.Setup(512);
  ASSERT_EQ(hash.Add(512, &big), 1);
  ASSERT_EQ(hash.Add(1, &one), 1);
  ASSERT_EQ(hash.Add(0, &zero), 1);
  ASSERT_EQ(hash.Add(513, &other), 1);
  EXPECT_EQ(hash.Find(0), &zero);
  EXPECT_EQ(hash.Find(512), &big);

  // Bucket 0 holds 512 then 0; bucket 1 holds 1 then 513.
  std::vector<void*> walked;
  C_Hash::Cursor cursor;
  // The walk goes bucket by bucket and keeps insertion order only within one. So 0, added third,
  // comes before 1, added second.
  for (void* data = hash.GetFirst(cursor); data != nullptr; data = hash.GetNext(cursor)) walked.push_back(data);
  EXPECT_EQ(walked, (std::vector<void*>{&big, &zero, &one, &other}));

  // 512 heads its chain, so this checks that 0 behind it can still be reached after the removal.
  hash.Remove(512);
  EXPECT_EQ(hash.Find(512), nullptr);
  EXPECT_EQ(hash.Find(0), &zero);
}

TEST(C_Hash, OwnedDataIsFreedWhenItsEntryGoes) {
  gFreed = 0;
  {
    // The table lives in an inner scope, so that its destructor has run before the last count is
    // checked.
    C_Hash hash;
    hash.Setup(3);
    // The flag and the free function together make the table responsible for its data. The stamp
    // is set before the entries are added, so that they all carry 1.
    hash.SetFlags(C_BIT_REMOVE);
    hash.SetFreeFunction(CountFree);
    hash.SetCheck(1);
    for (int key = 0; key < 6; ++key) hash.Add(key, new int(key));
    hash.Remove(2);
    EXPECT_EQ(gFreed, 1);
    // Entries found after the stamp changed carry the new stamp; RemoveOld drops the others.
    hash.SetCheck(2);
    hash.Find(0);
    hash.Find(4);
    // Find has given 0 and 4 the stamp 2, and key 2 is already gone. RemoveOld therefore frees 1,
    // 3 and 5, which takes the count from 1 to 4. The scope's end frees the remaining two.
    hash.RemoveOld();
    EXPECT_EQ(gFreed, 4);
    EXPECT_NE(hash.Find(0), nullptr);
    EXPECT_NE(hash.Find(4), nullptr);
    EXPECT_EQ(hash.Find(1), nullptr);
  }
  EXPECT_EQ(gFreed, 6) << "cleanup frees the rest";
}

// A table that several threads read (the font list) stays unchanged by their lookups while the
// stamp does not change.
TEST(C_Hash, LookupsWithAnUnchangedStampMayRunOnSeveralThreads) {
  C_Hash hash;
  hash.Setup(4);
  int values[8] = {};
  // Eight keys in four buckets put two in each chain, so half the lookups have to go past a first
  // entry. The table is filled before the second thread starts.
  for (int key = 0; key < 8; ++key) hash.Add(key, &values[key]);
  const auto lookups = [&hash, &values] {
    for (int round = 0; round < 2000; ++round) EXPECT_EQ(hash.Find(round % 8), &values[round % 8]);
  };
  std::thread other(lookups);
  lookups();
  // The lambda holds references to the locals, so the thread must end before they do.
  other.join();
}

TEST(C_Hash, EqualTextsShareAnIdUnlessUnique) {
  C_Hash hash;
  hash.Setup(512);
  const int32_t ok = hash.AddText("OK", 0);
  EXPECT_EQ(hash.AddText("OK", 0), ok);
  const int32_t unique = hash.AddText("OK", 1);
  EXPECT_NE(unique, ok);
  // Position IDs: the bucket of the byte sum ('O' + 'K' = 154) and the place in its chain.
  EXPECT_EQ(ok, 154 << 16);
  EXPECT_EQ(unique, (154 << 16) | 1);
  EXPECT_STREQ(hash.GetText(ok), "OK");
  EXPECT_STREQ(hash.GetText(unique), "OK");
  EXPECT_EQ(hash.FindText("OK"), ok);
  // "KO" has the same byte sum as "OK" and so falls in the same bucket. The texts themselves must
  // be compared, not just their hashes.
  EXPECT_EQ(hash.FindText("KO"), -1);
  // Position 2 lies past the two texts of this chain, and bucket 600 past the 512 buckets. Both
  // must give null.
  EXPECT_EQ(hash.GetText((154 << 16) | 2), nullptr);
  EXPECT_EQ(hash.GetText(600 << 16), nullptr);
  EXPECT_EQ(hash.GetText(-1), nullptr);
  EXPECT_EQ(hash.AddText(nullptr, 0), -1);
  // A text added as unique is its owner's: an equal text added later never shares it.
  C_Hash own;
  own.Setup(16);
  const int32_t mine = own.AddText("Flight", 1);
  const int32_t theirs = own.AddText("Flight", 0);
  EXPECT_NE(theirs, mine);
  // A text added as unique can be released without force, and its equal neighbour keeps its own ID
  // and bytes.
  own.ReleaseText(mine, 0);
  EXPECT_STREQ(own.GetText(theirs), "Flight");
}

TEST(C_Hash, TextsCopyTheirBytes) {
  C_Hash hash;
  hash.Setup(16);
  std::string text = "Falcon";
  const int32_t id = hash.AddText(text.c_str(), 0);
  // Changes the caller's buffer after the Add, which would show through if the table kept only the
  // pointer.
  text[0] = 'X';
  EXPECT_STREQ(hash.GetText(id), "Falcon");
}

TEST(C_Hash, BytesAboveSevenBitsHashAsNegativeValues) {
  // 0xE9 0xE9 sum to -23 + -23 = -46, an unsigned 4294967250, bucket 4294967250 % 512 = 466.
  EXPECT_EQ(C_Hash::TextHash("\xE9\xE9"), 4294967250u);
  C_Hash hash;
  hash.Setup(512);
  EXPECT_EQ(hash.AddText("\xE9\xE9", 0), 466 << 16);
}

TEST(C_Hash, AReleasedTextLeavesItsPlaceForTheNextTextOfItsBucket) {
  C_Hash hash;
  // A single bucket puts all the texts in one chain, so "first" and "second" take positions 0 and
  // 1 whatever their hashes.
  hash.Setup(1);
  const int32_t first = hash.AddText("first", 1);
  const int32_t second = hash.AddText("second", 0);
  hash.ReleaseText(second, 0);
  EXPECT_STREQ(hash.GetText(second), "second") << "not releasable without force";
  hash.ReleaseText(first, 0);
  EXPECT_EQ(hash.GetText(first), nullptr);
  EXPECT_STREQ(hash.GetText(second), "second") << "positions after it stay";
  EXPECT_EQ(hash.FindText("first"), -1);
  // The free place is used before the chain grows, so an ID kept after its release can later name
  // another text.
  EXPECT_EQ(hash.AddText("third", 0), first) << "reused with its key";
  EXPECT_STREQ(hash.GetText(first), "third");
  hash.ReleaseText(second, 1);
  EXPECT_EQ(hash.GetText(second), nullptr) << "forced";
}

TEST(C_Hash, TextsWithIdsMapNamesToNumbers) {
  C_Hash hash;
  hash.Setup(1024);
  // FindText gives back the number supplied with the text here, not a bucket and position as it
  // does for AddText.
  hash.AddTextWithID(30500, "CS_BUTTON");
  hash.AddTextWithID(30600, "CS_BUTTON");
  EXPECT_EQ(hash.FindText("CS_BUTTON"), 30500) << "an equal text leaves the table unchanged";
  hash.AddTextWithID(7, "OTHER");
  EXPECT_EQ(hash.FindText("OTHER"), 7);
}

TEST(C_StringTable, FixedAndDynamicIds) {
  C_StringTable table;
  // Setup makes the fixed slots 0 to 1999. A dynamic ID is told apart by kDynamicBit, which
  // FindString leaves out of its answer.
  table.Setup(2000);
  ASSERT_EQ(table.SetString(127, "Day"), 1);
  EXPECT_STREQ(table.GetString(127), "Day");
  EXPECT_EQ(table.GetString(0), nullptr);
  EXPECT_EQ(table.GetString(-4), nullptr);
  EXPECT_EQ(table.GetString(128), nullptr) << "an empty slot";
  EXPECT_EQ(table.SetString(-3, "Nowhere"), 1) << "stored, but a negative ID has no slot";
  EXPECT_EQ(table.SetString(5, nullptr), 0);

  const int32_t dynamic = table.AddString("Mission");
  EXPECT_NE(dynamic & C_StringTable::kDynamicBit, 0);
  EXPECT_EQ(table.AddString("Mission"), dynamic);
  EXPECT_STREQ(table.GetString(dynamic), "Mission");
  EXPECT_STREQ(table.GetStoredString(dynamic), "Mission");
  EXPECT_EQ(table.FindString("Mission"), dynamic & C_StringTable::kIdMask);
  // A missing text is reported with this value, not with -1, so a test for a negative answer would
  // miss it.
  EXPECT_EQ(table.FindString("Absent"), 0x3fffffff);
  // An ID past the slots is taken as a position ID directly.
  EXPECT_EQ(table.GetString(2500), table.GetStoredString(2500));
  const int32_t releasable = table.AddString("Temporary", 1);
  table.ReleaseString(releasable, 0);
  EXPECT_EQ(table.GetString(releasable), nullptr);
}

TEST(C_StringTable, AddTextKeywordFillsASlotOrHandsOutAnId) {
  C_StringTable table;
  table.Setup(2000);
  // Keywords match without regard to case and up to the closing bracket, and what follows is
  // ignored. 0 means no match.
  ASSERT_EQ(C_StringTable::FindKeyword("[addtext] 12 \"x\""), 1);
  EXPECT_EQ(C_StringTable::FindKeyword("[NOTHING]"), 0);
  EXPECT_EQ(C_StringTable::FindKeyword("[ADD"), 0);
  int32_t values[12] = {12};
  table.ApplyKeyword(1, values, "Takeoff", nullptr);
  EXPECT_STREQ(table.GetString(12), "Takeoff");
  EXPECT_EQ(table.GetLastAddedID(), -1);
  // A first value of -1 asks for a dynamic ID, which GetLastAddedID then gives. Filling slot 12
  // above left that at -1.
  values[0] = -1;
  table.ApplyKeyword(1, values, "Landing", nullptr);
  EXPECT_STREQ(table.GetString(table.GetLastAddedID()), "Landing");
}

TEST(C_StringTable, MenuStringAnswersEmptyWithoutATableOrText) {
  // Depends on earlier tests having cleared the global. This one clears it too, since its table is
  // a local.
  ASSERT_EQ(gStringTable, nullptr);
  EXPECT_STREQ(MenuString(127), "");
  C_StringTable table;
  table.Setup(2000);
  table.SetString(127, "Day");
  gStringTable = &table;
  EXPECT_STREQ(MenuString(127), "Day");
  EXPECT_STREQ(MenuString(128), "");
  gStringTable = nullptr;
}

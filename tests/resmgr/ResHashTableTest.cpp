/*
 * Exercises the name table and its string pool directly, without a running resource manager. Small
 * bucket counts and names whose hashes are worked out by hand force chaining, rebuilding and slot
 * removal, and lookups by name afterwards show whether an entry was lost. The pool test follows
 * the fill level of one small chunk byte by byte.
 */
#include "resmgr/ResHashTable.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

TEST(ResHashTable, HashIsThePositionWeightedSumOfUpperCasedSignedBytes) {
  // "ab": 1*'A' + 2*'B' = 65 + 132 = 197.
  EXPECT_EQ(ResHashTable::Hash("ab", 1000), 197u);
  EXPECT_EQ(ResHashTable::Hash("AB", 1000), 197u);
  // The sum is reduced modulo the bucket count: 197 % 29 = 23.
  EXPECT_EQ(ResHashTable::Hash("ab", 29), 197u % 29);
  // Only a-z are folded: the signed byte 0xE9 counts as -23, and the sum is masked to 24 bits.
  EXPECT_EQ(ResHashTable::Hash("\xe9", 1u << 30), (static_cast<uint32_t>(-23) & 0xFFFFFFu));
  EXPECT_EQ(ResHashTable::Hash("a\\b", 97), (65u + 2 * '\\' + 3 * 66u) % 97);
}

TEST(ResHashTable, NamesMatchWithoutRegardToCase) {
  auto table = ResHashTable::Create("C:\\data\\", ResHashTable::kSmallBuckets);
  ASSERT_TRUE(table);
  EXPECT_STREQ(table->DirectoryName(), "C:\\data\\");
  ResEntry* entry = table->Add("File.TXT", 12, ResAttr::normal);
  ASSERT_NE(entry, nullptr);
  // Add sets the inUse bit itself; the caller passes just the file's own attributes.
  EXPECT_EQ(entry->attributes, ResAttr::normal | ResAttr::inUse);
  EXPECT_EQ(entry->archive, -1);
  EXPECT_EQ(table->Find("file.txt"), table->Find("FILE.txt"));
  EXPECT_EQ(table->Find("file.txt")->size, 12u);
  EXPECT_EQ(table->Find("file.tx"), nullptr);
}

TEST(ResHashTable, RebuildsWhenTheThirtyEighthEntryOfTwentyNineBucketsIsAdded) {
  auto table = ResHashTable::Create("Global", 29);
  for (int i = 0; i < 37; ++i) ASSERT_NE(table->Add("name" + std::to_string(i), 0, 0), nullptr);
  EXPECT_EQ(table->BucketCount(), 29);  // 29/36 and 29/37 ... the 37th still fitted
  ASSERT_NE(table->Add("name37", 0, 0), nullptr);
  // The new size comes from the 37 entries present before the add: 37 * 1.15 = 42.55, cut to 42.
  EXPECT_EQ(table->BucketCount(), 42);  // 37 * 1.15
  EXPECT_EQ(table->EntryCount(), 38);
  // A changed bucket count moves names to other buckets, so each one is looked up again, in the
  // other case.
  for (int i = 0; i < 38; ++i) EXPECT_NE(table->Find("NAME" + std::to_string(i)), nullptr) << i;
}

TEST(ResHashTable, ChainedAndSlotEntriesAreRemovedWithoutLosingTheirNeighbours) {
  // One bucket: the table chains and rebuilds as it fills.
  auto table = ResHashTable::Create("one\\", 1);
  for (const char* name : {"a", "b", "c", "d"}) ASSERT_NE(table->Add(name, 0, 0), nullptr);
  // The result is the number of entries removed, and the entry count must fall by the same amount.
  EXPECT_EQ(table->RemoveIf([](const ResEntry& e) { return std::string(e.name) == "a" || std::string(e.name) == "c"; }), 2);
  EXPECT_EQ(table->EntryCount(), 2);
  EXPECT_EQ(table->Find("a"), nullptr);
  EXPECT_EQ(table->Find("c"), nullptr);
  EXPECT_NE(table->Find("b"), nullptr);
  EXPECT_NE(table->Find("d"), nullptr);
  std::set<std::string> left;
  table->ForEach([&](ResEntry& e) { left.insert(e.name); });
  EXPECT_EQ(left, (std::set<std::string>{"b", "d"}));
  EXPECT_EQ(table->RemoveIf([](const ResEntry&) { return true; }), 2);
  EXPECT_EQ(table->Find("b"), nullptr);
  // A table emptied by removal must still take new names.
  ASSERT_NE(table->Add("e", 0, 0), nullptr);
  EXPECT_NE(table->Find("e"), nullptr);
}

TEST(ResHashTable, ARemovedSlotTakesItsFirstChainedEntry) {
  auto table = ResHashTable::Create("x\\", 1000);
  // "ab" (65 + 2*66) and "ca" (67 + 2*65) share the hash 197.
  ASSERT_NE(table->Add("ab", 1, 0), nullptr);
  ASSERT_NE(table->Add("ca", 2, 0), nullptr);
  ASSERT_EQ(ResHashTable::Hash("ab", 1000), ResHashTable::Hash("ca", 1000));
  table->RemoveIf([](const ResEntry& e) { return std::string(e.name) == "ab"; });
  ASSERT_NE(table->Find("ca"), nullptr);
  // The size shows that the entry moved into the slot kept its own data: 2 belongs to "ca", 1 to
  // the removed "ab".
  EXPECT_EQ(table->Find("ca")->size, 2u);
  EXPECT_EQ(table->EntryCount(), 1);
}

TEST(ResStringPool, ChunksCloseAtEightyFivePercentAndNamesNeverStraddle) {
  ResStringPool pool(100);
  const char* first = pool.Store(std::string(80, 'a'));  // 81 of 100 bytes
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(pool.ChunkCount(), 1u);
  pool.Store("b");  // 83: not past 85 yet
  EXPECT_EQ(pool.ChunkCount(), 1u);
  pool.Store("cc");  // 86 > 85: the chunk is closed only for the next name
  EXPECT_EQ(pool.ChunkCount(), 1u);
  pool.Store("d");
  EXPECT_EQ(pool.ChunkCount(), 2u);
  // A name longer than a whole chunk must still be stored in one piece.
  const std::string longName(3000, 'z');
  EXPECT_EQ(std::string(pool.Store(longName)), longName);
  // Entries keep pointers into the pool, so opening further chunks must not move the names stored
  // earlier.
  EXPECT_EQ(std::string(first), std::string(80, 'a'));
}

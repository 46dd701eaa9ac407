/*
 * Checks VU_ID and the byte cursors against literal values, so a changed order, key, hash or wire
 * layout shows up as a mismatch. The id tests build ids as number, then creator, and compare
 * results from tables. The cursor tests write a buffer and compare it byte by byte before reading
 * it back, then drive both cursors past their ends.
 */
#include <gtest/gtest.h>

#include <unordered_set>

#include "vu/base/VU_ID.h"
#include "vu/base/VuByteCursor.h"

namespace {

struct IdPair {
  VU_ID a;
  VU_ID b;
  bool equal;
  bool less;  // a < b: by creator, then by number
};

TEST(VuIdTest, ComparesBothHalvesAndOrdersByCreatorThenNumber) {
  const IdPair cases[] = {
      {{1, 2}, {1, 2}, true, false},
      {{1, 2}, {2, 2}, false, true},
      {{2, 2}, {1, 2}, false, false},
      {{9, 1}, {1, 2}, false, true},       // the creator decides before the number
      {{1, 2}, {9, 1}, false, false},
      {{0, 0}, {0, 1}, false, true},
      {{0xFFFFFFFF, 0}, {0, 1}, false, true},
  };
  for (const IdPair& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a.num << ":" << c.a.creator << " vs " << c.b.num << ":" << c.b.creator);
    EXPECT_EQ(c.a == c.b, c.equal);
    EXPECT_EQ(c.a != c.b, !c.equal);
    EXPECT_EQ(c.a < c.b, c.less);
  }
}

TEST(VuIdTest, KeyTakesTheLowHalvesCreatorAbove) {
  // The second row shows the rule: 0x12345678 keeps 0x5678, 0xABCDEF01 keeps 0xEF01, and the
  // creator's half goes on top, giving 0xEF015678. Ids that differ only in their upper halves
  // therefore share a key.
  struct Case {
    VU_ID id;
    VU_KEY key;
  } const cases[] = {
      {{0x00000001, 0x00000002}, 0x00020001},
      {{0x12345678, 0xABCDEF01}, 0xEF015678},
      {{0xFFFF0000, 0x0000FFFF}, 0xFFFF0000},
      {{0, 0}, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(c.id.Key(), c.key);
}

TEST(VuIdTest, HashSpreadsIdsThatShareTheirKey) {
  std::unordered_set<VU_ID> ids;
  // Only the number's upper half varies here, so all 64 ids have the key 0x00070005. A hash taken
  // from the key alone would give one value instead of 64.
  for (uint32_t high = 0; high < 64; ++high) ids.insert(VU_ID{(high << 16) | 5, 7});
  EXPECT_EQ(ids.size(), 64u);
  std::unordered_set<size_t> hashes;
  for (const VU_ID& id : ids) hashes.insert(std::hash<VU_ID>{}(id));
  EXPECT_EQ(hashes.size(), 64u);
}

TEST(VuIdTest, WellKnownIds) {
  EXPECT_EQ(vuNullId, (VU_ID{0, 0}));
  EXPECT_EQ(vuGlobalGroupId, (VU_ID{1, 0}));
  EXPECT_EQ(vuPlayerPoolId, (VU_ID{2, 0}));
  EXPECT_EQ(VuSessionId(0xC0A80001), (VU_ID{3, 0xC0A80001}));
}

TEST(VuByteCursorTest, WritesLittleEndianAndIdsInBothOrders) {
  VU_BYTE buffer[32] = {};
  platform::ByteWriter out(buffer, sizeof buffer);
  out.U16(0x1234);
  out.U32(0x89ABCDEF);
  // The record form puts the creator first (88 77 66 55, then 44 33 22 11) and the raw form the
  // number first.
  WriteRecordId(out, VU_ID{0x11223344, 0x55667788});
  WriteRawId(out, VU_ID{0x11223344, 0x55667788});
  out.F32(1.0f);
  ASSERT_FALSE(out.Failed());
  const VU_BYTE expected[] = {0x34, 0x12, 0xEF, 0xCD, 0xAB, 0x89, 0x88, 0x77, 0x66, 0x55, 0x44,
                              0x33, 0x22, 0x11, 0x44, 0x33, 0x22, 0x11, 0x88, 0x77, 0x66, 0x55,
                              0x00, 0x00, 0x80, 0x3F};
  EXPECT_EQ(0, std::memcmp(buffer, expected, sizeof expected));

  platform::ByteReader in(buffer, sizeof expected);
  EXPECT_EQ(in.U16(), 0x1234);
  EXPECT_EQ(in.U32(), 0x89ABCDEFu);
  EXPECT_EQ(ReadRecordId(in), (VU_ID{0x11223344, 0x55667788}));
  EXPECT_EQ(ReadRawId(in), (VU_ID{0x11223344, 0x55667788}));
  EXPECT_EQ(in.F32(), 1.0f);
  EXPECT_FALSE(in.Failed());
  EXPECT_EQ(in.Left(), 0u);
}

TEST(VuByteCursorTest, ShortBuffersFailWithoutReadingOrWritingPastTheEnd) {
  const VU_BYTE three[] = {1, 2, 3};
  platform::ByteReader in(three, sizeof three);
  EXPECT_EQ(in.U16(), 0x0201);
  EXPECT_EQ(in.U32(), 0u);  // only one byte left
  EXPECT_TRUE(in.Failed());
  EXPECT_EQ(in.U8(), 0u);  // a failed reader stays failed
  // The failed U32 consumed nothing: three bytes less the two of the U16 leave one.
  EXPECT_EQ(in.Left(), 1u);

  VU_BYTE small[5] = {0xAA, 0xAA, 0xAA, 0xAA, 0xAA};
  // The writer is told of four of the five bytes. The U32 fills them exactly, and the fifth must
  // still hold 0xAA after the U8 fails.
  platform::ByteWriter out(small, 4);
  out.U32(0x01020304);
  out.U8(9);
  EXPECT_TRUE(out.Failed());
  EXPECT_EQ(small[4], 0xAA);

  // A null buffer counts as having no room, whatever size is passed with it.
  platform::ByteWriter nowhere(nullptr, 100);
  EXPECT_TRUE(nowhere.Failed());
  platform::ByteReader nothing(nullptr, 100);
  EXPECT_EQ(nothing.Left(), 0u);
}

}  // namespace

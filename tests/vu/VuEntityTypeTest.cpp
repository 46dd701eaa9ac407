/*
 * Checks the entity type record from three sides: the library's built-in table of six, one 60-byte
 * record decoded and encoded again, and the flags and domain an entity takes from its record. The
 * table and record tests work on plain values without a fixture, while the flag tests build
 * entities and so run on VuLibraryTest. The hand-written kTypeRecord serves both the round trip
 * and the refusal of a short buffer.
 */
#include <gtest/gtest.h>

#include "VuTestLibrary.h"

namespace {

TEST(VuEntityTypeTest, LibraryTableHoldsTheSixRecords) {
  struct Row {
    uint32_t interval, dropTime;
    float scale;
    uint16_t priority;
    uint8_t flags[6];  // bytes 51..56
  } const rows[kVuTypeTableSize] = {
      {0, 0, 0.0f, 9999, {0, 1, 0, 0, 0, 0}},     {5000, 15000, 1.0f, 1, {0, 0, 0, 0, 1, 1}},
      {30000, 60000, 0.0f, 2, {1, 0, 0, 0, 1, 0}}, {60000, 120000, 0.0f, 3, {0, 1, 0, 0, 0, 1}},
      {30000, 60000, 0.0f, 4, {1, 0, 0, 0, 1, 0}}, {60000, 120000, 0.0f, 5, {0, 1, 0, 0, 0, 1}},
  };
  for (int i = 0; i < kVuTypeTableSize; ++i) {
    SCOPED_TRACE(i);
    const VuEntityType& type = vuTypeTable[i];
    // The index in the table is both the type id and the class, so records cannot be reordered
    // without changing these two fields as well.
    EXPECT_EQ(type.id, i);
    EXPECT_EQ(type.classInfo[VU_CLASS], i);
    EXPECT_EQ(type.fullUpdateInterval, rows[i].interval);
    EXPECT_EQ(type.dropTime, rows[i].dropTime);
    EXPECT_EQ(type.secondDriverScale, rows[i].scale);
    EXPECT_EQ(type.conflictPriority, rows[i].priority);
    // Listed in record order, so index b stands for byte 51 + b and a failure names the byte: b =
    // 4 reports byte 55, the global flag.
    const uint8_t flags[6] = {type.transferable, type.isPrivate, type.flagSource53,
                              type.flagSource54, type.global,    type.persistent};
    for (int b = 0; b < 6; ++b) EXPECT_EQ(flags[b], rows[i].flags[b]) << "byte " << 51 + b;
  }
}

// A 60-byte type record written out by hand.
const VU_BYTE kTypeRecord[VuEntityType::kRecordSize] = {
    0x65, 0x00,              // type id 101
    0xAB, 0xCD,              // not read, kept
    0x00, 0x00, 0x20, 0x41,  // collision radius 10.0
    1, 6, 2, 3, 4, 5, 6, 7,  // domain, class, type, subtype, specific, owner, two more
    0x88, 0x13, 0x00, 0x00,  // full-update interval 5000
    0x98, 0x3A, 0x00, 0x00,  // drop time 15000
    0x00, 0x00, 0x80, 0x3F,  // position-update scale 1.0
    0x00, 0x00, 0x00, 0x40,  // origin camera distance 2.0
    0x00, 0x00, 0x40, 0x40,  // second driver scale 3.0
    1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12,  // not read, kept
    0x07, 0x00,              // conflict priority 7
    0x09,                    // management domain 9
    1, 0, 1, 0, 1, 0,        // bytes 51..56
    0xEE, 0xEE, 0xEE,        // not read, kept
};

TEST(VuEntityTypeTest, RecordDecodesFieldByFieldAndEncodesBackToTheSameBytes) {
  platform::ByteReader in(kTypeRecord, sizeof kTypeRecord);
  VuEntityType type;
  ASSERT_TRUE(type.Decode(in));
  EXPECT_EQ(type.id, 101);
  EXPECT_EQ(type.collisionRadius, 10.0f);
  EXPECT_EQ(type.classInfo[VU_CLASS], 6);
  EXPECT_EQ(type.classInfo[VU_FIELD7], 7);
  EXPECT_EQ(type.fullUpdateInterval, 5000u);
  EXPECT_EQ(type.dropTime, 15000u);
  EXPECT_EQ(type.positionUpdateScale, 1.0f);
  EXPECT_EQ(type.originCameraDistance, 2.0f);
  EXPECT_EQ(type.secondDriverScale, 3.0f);
  EXPECT_EQ(type.conflictPriority, 7);
  EXPECT_EQ(type.managementDomain, 9);
  EXPECT_EQ(type.transferable, 1);
  EXPECT_EQ(type.isPrivate, 0);
  EXPECT_EQ(type.flagSource53, 1);
  EXPECT_EQ(type.global, 1);
  EXPECT_EQ(type.persistent, 0);

  // Starts zeroed, so a kept but undecoded byte that Encode failed to write would show up as 0
  // against 0xAB, 0xCD or 0xEE in the comparison.
  VU_BYTE written[VuEntityType::kRecordSize] = {};
  platform::ByteWriter out(written, sizeof written);
  ASSERT_TRUE(type.Encode(out));
  EXPECT_EQ(0, std::memcmp(written, kTypeRecord, sizeof written));
}

TEST(VuEntityTypeTest, ShortRecordIsRefused) {
  // 59 of the 60 bytes: a record is refused even when just its last, undecoded byte is missing.
  platform::ByteReader in(kTypeRecord, sizeof kTypeRecord - 1);
  VuEntityType type;
  EXPECT_FALSE(type.Decode(in));
  EXPECT_TRUE(in.Failed());
  VU_BYTE small[59];
  platform::ByteWriter out(small, sizeof small);
  EXPECT_FALSE(type.Encode(out));
}

class VuEntityTypeFlagsTest : public VuLibraryTest {};

TEST_F(VuEntityTypeFlagsTest, SetEntityTypeTakesFlagsAndDomainFromTheRecord) {
  struct Case {
    uint16_t type;
    uint32_t flags;   // bits 0..7 expected
    uint8_t domain;
    const VuEntityType* record;
  } const cases[] = {
      {0, VU_PRIVATE_FLAG | VU_TYPED_FLAG, 0, &vuTypeTable[0]},
      {VU_SESSION_ENTITY_TYPE, VU_GLOBAL_FLAG | VU_PERSISTENT_FLAG | VU_TYPED_FLAG, 0, &vuTypeTable[1]},
      {VU_GROUP_ENTITY_TYPE, VU_TRANSFERABLE_FLAG | VU_GLOBAL_FLAG | VU_TYPED_FLAG, 0, &vuTypeTable[2]},
      {VU_PLAYER_POOL_GROUP_ENTITY_TYPE, VU_PRIVATE_FLAG | VU_PERSISTENT_FLAG | VU_TYPED_FLAG, 0, &vuTypeTable[5]},
      {6, VU_PRIVATE_FLAG | VU_TYPED_FLAG, 0, &vuTypeTable[0]},   // no record: the fallback
      {99, VU_PRIVATE_FLAG | VU_TYPED_FLAG, 0, &vuTypeTable[0]},
      {kPlainType, VU_TRANSFERABLE_FLAG | VU_TYPED_FLAG, 3, TestClassEntry(kPlainType)},
      {kPrivatePersistent, VU_PRIVATE_FLAG | VU_PERSISTENT_FLAG | VU_TYPED_FLAG, 0, TestClassEntry(kPrivatePersistent)},
      // Persistent and transferable: transferable is dropped; domain 200 becomes 31.
      {kBigDomainType, VU_PERSISTENT_FLAG | VU_TYPED_FLAG, 31, TestClassEntry(kBigDomainType)},
      {kTestTypeEnd, VU_PRIVATE_FLAG | VU_TYPED_FLAG, 0, &vuTypeTable[0]},  // beyond the class table
  };
  auto* entity = new VuEntity(kPlainType);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    // One entity goes through all rows, so each row starts from the previous row's flags plus this
    // mark. The exact match on the low byte below shows that nothing of either is left over.
    entity->SetGameMark();
    entity->SetEntityType(c.type);
    EXPECT_EQ(entity->Type(), c.type);
    EXPECT_EQ(entity->Flags() & 0xFFu, c.flags);
    EXPECT_EQ(entity->Domain(), c.domain);
    // Compares addresses: the entity points at the shared record itself, and an unknown type
    // points at record 0 while Type() still returns the number that was set.
    EXPECT_EQ(entity->EntityType(), c.record);
  }
  // The entity was never put in the database, so the test deletes it directly.
  delete entity;
}

TEST_F(VuEntityTypeFlagsTest, SetEntityTypeClearsBits8To15AndKeepsTheHighBits) {
  // Read a record whose flags word has every bit set: the type decides bits 0..7, bits 8..15
  // go, bits 16..31 stay.
  VU_BYTE record[VuEntity::kRecordSize] = {};
  // The type number fits in one byte, so the second byte stays 0; the flags word follows in bytes
  // 2 to 5.
  record[0] = kPlainType;
  record[2] = record[3] = record[4] = record[5] = 0xFF;
  platform::ByteReader in(record, sizeof record);
  auto* entity = new VuEntity(in);
  // 0xFFFFFFFF keeps its upper half, loses bits 8..15, and has its low byte replaced by the two
  // flags that a plain type gives.
  EXPECT_EQ(entity->Flags(), 0xFFFF0000u | VU_TRANSFERABLE_FLAG | VU_TYPED_FLAG);
  delete entity;
}

}  // namespace

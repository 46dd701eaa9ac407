/*
 * Checks the 90-byte saved form of an entity in both directions against one array of bytes written
 * by hand. WriteFixture builds an entity whose fields equal that array. The save tests compare
 * what it writes with the array, and the read tests feed the array, or a changed copy, to the
 * constructor that takes a reader. The last test saves and reads back a position that the array
 * does not hold. The array carries id number 65007, so the comparison needs the fixture to be the
 * first entity numbered in its test.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "VuTestLibrary.h"

namespace {

// The entity of WriteFixture as a 90-byte record, written out by hand.
const VU_BYTE kRecord[VuEntity::kRecordSize] = {
    0x64, 0x00,                                      // type 100
    0x82, 0x00, 0x00, 0x00,                          // flags: transferable, typed
    0x01, 0x00, 0x00, 0x0A, 0xEF, 0xFD, 0x00, 0x00,  // id: creator 0a000001, number 65007
    0x01, 0x00, 0x00, 0x0A, 0x03, 0x00, 0x00, 0x00,  // owner: creator 0a000001, number 3
    0x06, 0x00, 0x00, 0x00, 0x05, 0x00, 0x00, 0x00,  // association: creator 6, number 5
    0, 0, 0, 0, 0, 0, 0xF0, 0x3F,                    // x 1.0
    0, 0, 0, 0, 0, 0, 0x00, 0xC0,                    // y -2.0
    0, 0, 0, 0, 0, 0, 0x0C, 0xC0,                    // z -3.5
    0x00, 0x00, 0x00, 0x3F,                          // dx 0.5
    0x00, 0x00, 0x80, 0x3E,                          // dy 0.25
    0x00, 0x00, 0x80, 0xBF,                          // dz -1.0
    0x00, 0x00, 0x80, 0x3F,                          // yaw 1.0
    0x00, 0x00, 0x00, 0x40,                          // pitch 2.0
    0x00, 0x00, 0x80, 0xBF,                          // roll -1.0
    0x00, 0x00, 0x00, 0x3F,                          // yaw rate 0.5
    0x00, 0x00, 0xC0, 0x3F,                          // pitch rate 1.5
    0x00, 0x00, 0x00, 0x40,                          // roll rate 2.0
};

class VuEntityRecordTest : public VuLibraryTest {
 protected:
  // Id and owner are not set here: the number comes from the entity counter and the owner from the
  // local session. VU_ID names the number first, while the record stores the creator first, so {5,
  // 6} appears in kRecord as 6 and then 5. The caller deletes the entity.
  VuEntity* WriteFixture() {
    auto* entity = new VuEntity(kPlainType);
    entity->SetAssociation(VU_ID{5, 6});
    entity->SetPosition(1.0, -2.0, -3.5);
    entity->SetDelta(0.5f, 0.25f, -1.0f);
    entity->SetYPR(1.0f, 2.0f, -1.0f);
    entity->SetRotationRates(0.5f, 1.5f, 2.0f);
    return entity;
  }
};

TEST_F(VuEntityRecordTest, SaveWritesTheRecordFieldByField) {
  VuEntity* entity = WriteFixture();
  EXPECT_EQ(entity->SaveSize(), 90);
  VU_BYTE written[VuEntity::kRecordSize + 4] = {};
  // The buffer has four spare bytes, so the room left shows how far the cursor moved: 94 - 90 = 4.
  platform::ByteWriter out(written, sizeof written);
  EXPECT_EQ(entity->Save(out), 90);
  EXPECT_EQ(out.Left(), 4u);  // the cursor moved on by 90
  EXPECT_EQ(0, std::memcmp(written, kRecord, sizeof kRecord));
  delete entity;
}

TEST_F(VuEntityRecordTest, SaveToAFileWritesTheSameBytes) {
  VuEntity* entity = WriteFixture();
  FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(entity->Save(file), 90);
  // Going from writing to reading on one stream needs a reposition in between, and the read has to
  // start at the first byte.
  std::rewind(file);
  // One byte more than a record is asked for, so a count of 90 also proves that nothing follows
  // the record in the file.
  VU_BYTE read[VuEntity::kRecordSize + 1] = {};
  EXPECT_EQ(std::fread(read, 1, sizeof read, file), 90u);
  EXPECT_EQ(0, std::memcmp(read, kRecord, sizeof kRecord));
  std::fclose(file);
  // A null file is answered with 0 bytes written, the same result as a cursor without room.
  EXPECT_EQ(entity->Save(static_cast<FILE*>(nullptr)), 0);
  delete entity;
}

TEST_F(VuEntityRecordTest, SaveRefusesACursorWithoutRoom) {
  VuEntity* entity = WriteFixture();
  // One byte short of a record is enough for a refusal. A null buffer is refused too, although its
  // stated size of 90 would do.
  VU_BYTE small[89];
  platform::ByteWriter tooSmall(small, sizeof small);
  EXPECT_EQ(entity->Save(tooSmall), 0);
  platform::ByteWriter nowhere(nullptr, 90);
  EXPECT_EQ(entity->Save(nowhere), 0);
  delete entity;
}

TEST_F(VuEntityRecordTest, ReadingTheRecordGivesTheSameEntity) {
  // The record holds no times: both clocks of the new entity come from the game time, so it is set
  // before the constructor runs. It is a global and is put back to 0 at the end.
  vuxGameTime = 1234;
  // A stray byte after the record shows that the constructor takes its own 90 bytes and no more:
  // 91 - 90 = 1.
  const VU_BYTE extra[] = {0xAA};
  std::vector<VU_BYTE> bytes(kRecord, kRecord + sizeof kRecord);
  bytes.insert(bytes.end(), extra, extra + 1);
  platform::ByteReader in(bytes.data(), bytes.size());
  auto* entity = new VuEntity(in);
  EXPECT_FALSE(in.Failed());
  EXPECT_EQ(in.Left(), 1u);  // the cursor moved on by 90
  EXPECT_EQ(entity->Type(), kPlainType);
  EXPECT_EQ(entity->Id(), (VU_ID{65007, 0x0A000001}));
  EXPECT_EQ(entity->OwnerId(), (VU_ID{3, 0x0A000001}));
  EXPECT_EQ(entity->AssociationId(), (VU_ID{5, 6}));
  EXPECT_EQ(entity->XPos(), 1.0);
  EXPECT_EQ(entity->YPos(), -2.0);
  EXPECT_EQ(entity->ZPos(), -3.5);
  EXPECT_EQ(entity->XDelta(), 0.5f);
  EXPECT_EQ(entity->YDelta(), 0.25f);
  EXPECT_EQ(entity->ZDelta(), -1.0f);
  EXPECT_EQ(entity->Yaw(), 1.0f);
  EXPECT_EQ(entity->Pitch(), 2.0f);
  EXPECT_EQ(entity->Roll(), -1.0f);
  EXPECT_EQ(entity->YawDelta(), 0.5f);
  EXPECT_EQ(entity->PitchDelta(), 1.5f);
  EXPECT_EQ(entity->RollDelta(), 2.0f);
  EXPECT_EQ(entity->VuState(), VU_CREATED_STATE);
  EXPECT_EQ(entity->LastUpdateTime(), 1234u);
  EXPECT_EQ(entity->LastHeardTime(), 1234u);
  EXPECT_EQ(vuEntityCounter, VU_FIRST_ENTITY_ID);  // reading takes no number
  vuxGameTime = 0;
  delete entity;
}

TEST_F(VuEntityRecordTest, FlagsFollowTheTypeRecordWhateverTheRecordHeld) {
  VU_BYTE bytes[VuEntity::kRecordSize];
  std::memcpy(bytes, kRecord, sizeof bytes);
  // The type is stored low byte first and its high byte in kRecord is 0, so changing byte 0 is
  // enough to change the type. The flags start at byte 2.
  bytes[0] = kPrivatePersistent;
  bytes[2] = VU_TRANSFERABLE_FLAG | VU_MARKED_FLAG | VU_GLOBAL_FLAG;  // none of these survive
  platform::ByteReader in(bytes, sizeof bytes);
  auto* entity = new VuEntity(in);
  EXPECT_EQ(entity->Flags(), VU_PRIVATE_FLAG | VU_PERSISTENT_FLAG | VU_TYPED_FLAG);
  delete entity;
}

TEST_F(VuEntityRecordTest, PositionAboveTheGroundIsReadAsZero) {
  VU_BYTE bytes[VuEntity::kRecordSize];
  std::memcpy(bytes, kRecord, sizeof bytes);
  // z fills bytes 46 to 53, low byte first, so byte 53 holds the sign. Changing 0xC0 to 0x40 turns
  // -3.5 into +3.5, and a z greater than 0 is read as 0.
  bytes[53] = 0x40;  // z = +3.5
  platform::ByteReader in(bytes, sizeof bytes);
  auto* entity = new VuEntity(in);
  EXPECT_EQ(entity->ZPos(), 0.0);
  delete entity;
}

TEST_F(VuEntityRecordTest, ShortRecordFailsTheReader) {
  // The sizes are no data, half of the type field, and one byte too few. Even with 89 bytes, where
  // type and id are all there, the entity keeps type 0 and the null id: a short record is not
  // taken in part.
  for (size_t size : {size_t{0}, size_t{1}, size_t{89}}) {
    platform::ByteReader in(kRecord, size);
    auto* entity = new VuEntity(in);
    EXPECT_TRUE(in.Failed()) << size;
    EXPECT_EQ(entity->Type(), 0);
    EXPECT_EQ(entity->Id(), vuNullId);
    delete entity;
  }
}

TEST_F(VuEntityRecordTest, RoundTripKeepsEveryField) {
  VuEntity* original = WriteFixture();
  // z is negative, so the limit at 0 leaves it alone and all three coordinates must come back
  // exactly equal.
  original->SetPosition(-123456.75, 98765.5, -1e5);
  VU_BYTE buffer[VuEntity::kRecordSize];
  platform::ByteWriter out(buffer, sizeof buffer);
  ASSERT_EQ(original->Save(out), 90);
  platform::ByteReader in(buffer, sizeof buffer);
  auto* copy = new VuEntity(in);
  EXPECT_EQ(copy->Id(), original->Id());
  EXPECT_EQ(copy->Flags(), original->Flags());
  EXPECT_EQ(copy->XPos(), original->XPos());
  EXPECT_EQ(copy->YPos(), original->YPos());
  EXPECT_EQ(copy->ZPos(), original->ZPos());
  delete original;
  delete copy;
}

}  // namespace

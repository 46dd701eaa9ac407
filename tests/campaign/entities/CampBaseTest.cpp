// The campaign base entity: campaign ids, its saved record, position, spotting, emitting, TACAN
// registration, its dirty block and the components of a deaggregated entity.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <memory>
#include <vector>

#include "CampaignWorld.h"
#include "LogCapture.h"
#include "TempFolder.h"
#include "campaign/Campaign.h"
#include "campaign/core/CampEntityNumbers.h"
#include "campaign/core/CampaignSimHooks.h"
#include "campaign/entities/CampaignLists.h"
#include "campaign/entities/Find.h"
#include "campaign/files/CampDump.h"
#include "campaign/teams/Team.h"
#include "vortlib/classtable/ClassTable.h"
#include "vortlib/entities/VortanLists.h"
#include "vu/core/VuEvents.h"
#include "vu/core/VuLinkedList.h"

namespace {

using Bytes = std::vector<uint8_t>;

// A record of an armour battalion, written out by hand:
//   id 00012345:0a000001, type 105, cell (10, 20), z -500 ft, spot time 0x123456,
//   spotted 0x0201, base flags 1, owner 2, campaign id 1234.
const Bytes kRecord = {
    0x45, 0x23, 0x01, 0x00, 0x01, 0x00, 0x00, 0x0A,  // id: number, creator
    0x69, 0x00,                                      // type 105
    0x0A, 0x00, 0x14, 0x00,                          // cell (10, 20)
    0x00, 0x00, 0xFA, 0xC3,                          // z -500.0
    0x56, 0x34, 0x12, 0x00,                          // spot time
    0x01, 0x02,                                      // spotted: team 0 spotted, team 1 identified
    0x01, 0x00,                                      // base flags: emitting
    0x02,                                            // owner
    0xD2, 0x04,                                      // campaign id 1234
};

// The same entity as campaign data before version 70 wrote it: no z.
Bytes OldRecord() {
  Bytes old = kRecord;
  // z follows the id (8 bytes), the type (2) and the cell (4), so it takes bytes 14 to 17. Without
  // it the record is 25 bytes long.
  old.erase(old.begin() + 14, old.begin() + 18);
  return old;
}

// A record with another id, cell and campaign id.
Bytes RecordWith(uint32_t number, int16_t x, int16_t y, uint16_t campId) {
  Bytes record = kRecord;
  // Only the number half of the id changes; the creator in bytes 4 to 7 stays. The copies write
  // the machine's own byte order, which must be low byte first to match the record.
  std::memcpy(&record[0], &number, 4);
  std::memcpy(&record[10], &x, 2);
  std::memcpy(&record[12], &y, 2);
  std::memcpy(&record[27], &campId, 2);
  return record;
}

class CampBaseTest : public CampaignWorldTest {
 protected:
  // An entity read from bytes; null (and released) when the reader failed.
  static TestCampEntity* Read(const Bytes& bytes, int version = 85, size_t* consumed = nullptr) {
    platform::ByteReader in(bytes.data(), bytes.size());
    // A constructor cannot return a failure, so the reader is asked afterwards whether the record
    // was good. The count of bytes consumed is stored in both cases.
    auto* entity = new TestCampEntity(in, version);
    if (consumed != nullptr) *consumed = bytes.size() - in.Left();
    if (in.Failed()) {
      // The half-read entity was not inserted anywhere, so a reference taken and dropped destroys
      // it.
      VuReferenceEntity(entity);
      VuDeReferenceEntity(entity);
      return nullptr;
    }
    return entity;
  }
  static Bytes Saved(const CampBaseClass* entity) {
    // The buffer is exactly SaveSize bytes long, so a Save that writes more than it announces has
    // no room for it.
    Bytes bytes(static_cast<size_t>(entity->SaveSize()));
    platform::ByteWriter out(bytes.data(), bytes.size());
    EXPECT_EQ(entity->Save(out), CampBaseClass::kRecordSize);
    return bytes;
  }
};

// The campaign's walks tell their own entities from the others a list may hold: what AsCampBase
// finds is what a type search would.
TEST_F(CampBaseTest, AsCampBaseFindsTheCampaignEntitiesATypeSearchFinds) {
  TestCampEntity* camp = Add(kBridgeObjective, 10, 10, 1);
  TestComponent component(0, true);
  VuEntity plain(kBridgeObjective);
  // The four cover the ways to differ: a campaign entity, a component, a plain entity that has a
  // campaign type number, and null. The plain one shows that the type number alone does not
  // decide.
  VuEntity* const entities[] = {camp, &component, &plain, nullptr};
  for (VuEntity* entity : entities) {
    EXPECT_EQ(AsCampBase(entity), dynamic_cast<CampBaseClass*>(entity));
    EXPECT_EQ(AsCampBase(static_cast<const VuEntity*>(entity)), dynamic_cast<const CampBaseClass*>(entity));
  }
  // The comparisons above would also hold if both sides were null, so the campaign entity must be
  // found by its own address.
  EXPECT_EQ(AsCampBase(static_cast<VuEntity*>(camp)), camp);
}

TEST_F(CampBaseTest, CampaignIdsAreHandedOutInTurnWrapAndSkipHeldOnes) {
  // Ids run from 4 to 64999 and the search starts after the last one given. After 64998 with 64999
  // held it wraps to 4. A last id outside the range, such as 0 or 65535, also leads to 4, or to 5
  // when 4 is held.
  const struct {
    uint16_t last;
    std::vector<uint16_t> held;
    uint16_t expected;
  } cases[] = {
      {3, {}, 4},          {10, {}, 11},          {64999, {}, 4},           {64998, {64999}, 4},
      {3, {4, 5}, 6},      {0, {}, 4},            {65535, {4}, 5},          {64000, {64001, 64002}, 64003},
  };
  // Every held entity needs its own entity number, or the database would be given the same id
  // twice.
  uint32_t number = 0x100;
  for (const auto& c : cases) {
    std::vector<TestCampEntity*> held;
    for (const uint16_t id : c.held) {
      TestCampEntity* entity = Read(RecordWith(++number, 5, 5, id));
      ASSERT_NE(entity, nullptr);
      ASSERT_EQ(vuDatabase->SilentInsert(entity), 1);
      held.push_back(entity);
    }
    // The counter is set after the held entities are read, because reading a record can move it
    // forward.
    gCampEntityNumbers.lastCampId = c.last;
    EXPECT_EQ(GetNewCampId(), c.expected) << "after " << c.last;
    EXPECT_EQ(gCampEntityNumbers.lastCampId, c.expected);
    // Removing the entities frees their campaign ids for the next case.
    for (TestCampEntity* entity : held) vuDatabase->Remove(entity);
  }
}

TEST_F(CampBaseTest, NewEntitiesTakeTheNextIdsAndAFreedIdIsTakenAgainAfterTheWrap) {
  TestCampEntity* first = Add(kArmorBattalion, 5, 5, 1);
  TestCampEntity* second = Add(kTownObjective, 6, 6, 1);
  EXPECT_EQ(first->GetCampID(), 4);
  EXPECT_EQ(second->GetCampID(), 5);
  EXPECT_EQ(FindCampEntityByCampId(5), second);
  vuDatabase->Remove(first);
  EXPECT_EQ(FindCampEntityByCampId(4), nullptr);
  // With the counter at the end of the range the next search wraps. It finds 4, which the removed
  // entity gave up, while 5 is still held by the town.
  gCampEntityNumbers.lastCampId = CampBaseClass::kLastCampId;
  EXPECT_EQ(Add(kTownObjective, 7, 7, 1)->GetCampID(), 4);
  // A saved entity read back with a high id moves the search beyond it.
  TestCampEntity* saved = Read(RecordWith(0x999, 5, 5, 2000));
  ASSERT_NE(saved, nullptr);
  ASSERT_EQ(vuDatabase->SilentInsert(saved), 1);
  EXPECT_EQ(Add(kTownObjective, 8, 8, 1)->GetCampID(), 2001);
  ResetEntityNumberRanges();
  // The counter holds the last id given, so 3 makes the next one 4.
  EXPECT_EQ(gCampEntityNumbers.lastCampId, 3);
  EXPECT_EQ(gCampEntityNumbers.nextUnit, 20005u);
  EXPECT_EQ(gCampEntityNumbers.nextPackage, 30006u);
  EXPECT_EQ(gCampEntityNumbers.nextFlight, 47506u);
  EXPECT_EQ(gCampEntityNumbers.savedGeneral, 65007u);
}

TEST_F(CampBaseTest, EachKindNumbersItsEntitiesFromItsOwnRange) {
  gCampEntityNumbers.nextFlight = 50000;
  TestCampEntity* flight = nullptr;
  {
    // While this object lives, new entities draw their numbers from the flight counter. The inner
    // braces end its life before the second entity is made, which puts the general counter back.
    const CampEntityNumbers::Range range(CampEntityNumbers::Kind::flight);
    flight = new TestCampEntity(kFlightUnit);
  }
  EXPECT_EQ(flight->Id().num, 50000u);
  EXPECT_EQ(gCampEntityNumbers.nextFlight, 50001u);
  auto* other = new TestCampEntity(kTownObjective);
  EXPECT_GE(other->Id().num, CampEntityNumbers::kFirstGeneral) << "the general counter is back";
  // Neither entity went into the database, so both are destroyed here by hand.
  for (TestCampEntity* entity : {flight, other}) {
    VuReferenceEntity(entity);
    VuDeReferenceEntity(entity);
  }
}

TEST_F(CampBaseTest, WithEveryCampaignIdHeldACreationFailsWithALogLine) {
  LogCapture log("campaign");
  // Takes every id from 4 to 64999, which makes 64996 entities. The ids must come out in order,
  // without a gap.
  for (int id = CampBaseClass::kFirstCampId; id <= CampBaseClass::kLastCampId; ++id) {
    auto* entity = new TestCampEntity(kTownObjective);
    ASSERT_EQ(entity->GetCampID(), id);
    // Spread over the map: the proximity grid keeps the entities of one cell in one chain.
    entity->SetGridLocation(static_cast<int16_t>(1 + id % 62), static_cast<int16_t>(1 + (id / 62) % 62));
    ASSERT_EQ(vuDatabase->SilentInsert(entity), 1);
  }
  // 0 is the answer when a full lap finds nothing free. It lies below the first id, so it cannot
  // be taken for a real one.
  EXPECT_EQ(GetNewCampId(), 0);
  auto* extra = new TestCampEntity(kTownObjective);
  EXPECT_FALSE(extra->HasCampId());
  // After this call the pointer must not be used again, since the failed insertion has released
  // the entity.
  EXPECT_EQ(InsertNewCampEntity(extra), -1) << "the entity is dropped, not made";
  // Two searches have failed by now, one called directly and one in the constructor, yet a single
  // log line is expected.
  EXPECT_EQ(log.Count("No campaign id is free"), 1);
}

TEST_F(CampBaseTest, TheRecordIsReadAndWrittenAsTheHandWrittenBytes) {
  size_t consumed = 0;
  TestCampEntity* entity = Read(kRecord, 85, &consumed);
  ASSERT_NE(entity, nullptr);
  EXPECT_EQ(consumed, 29u);
  EXPECT_EQ(entity->Id(), (VU_ID{0x12345, 0x0A000001}));
  EXPECT_EQ(entity->Type(), kArmorBattalion);
  int16_t x = 0, y = 0;
  entity->GetLocation(&x, &y);
  EXPECT_EQ(x, 10);
  EXPECT_EQ(y, 20);
  // The axes are crossed: XPos comes from the cell's y (20) and YPos from its x (10).
  EXPECT_DOUBLE_EQ(entity->XPos(), GridToFeet(20));
  EXPECT_DOUBLE_EQ(entity->YPos(), GridToFeet(10));
  EXPECT_DOUBLE_EQ(entity->ZPos(), -500.0);
  EXPECT_EQ(entity->GetSpotTime(), 0x123456u);
  EXPECT_EQ(entity->GetSpotted(), 0x0201);
  EXPECT_TRUE(entity->IsEmitting());
  EXPECT_EQ(entity->GetOwner(), 2);
  EXPECT_EQ(entity->GetCampID(), 1234);
  // These two do not come from the record, whose base flags hold just the emitting bit.
  EXPECT_TRUE(entity->IsAggregate());
  EXPECT_TRUE(entity->IsCampaignEntity());
  EXPECT_EQ(entity->SaveSize(), 29);
  // Writing the entity must give back the same 29 bytes, so no field is lost or reordered on the
  // way through.
  EXPECT_EQ(Saved(entity), kRecord);
  VuReferenceEntity(entity);
  VuDeReferenceEntity(entity);
}

TEST_F(CampBaseTest, OldCampaignDataHasNoZAndBadRecordsAreRefused) {
  size_t consumed = 0;
  // Version 69 is the last one without z. The reader takes 25 bytes, sets z to 0 and still finds
  // the campaign id, which now sits four bytes earlier.
  TestCampEntity* old = Read(OldRecord(), 69, &consumed);
  ASSERT_NE(old, nullptr);
  EXPECT_EQ(consumed, 25u);
  EXPECT_DOUBLE_EQ(old->ZPos(), 0.0);
  EXPECT_EQ(old->GetCampID(), 1234);
  VuReferenceEntity(old);
  VuDeReferenceEntity(old);
  // The same 25 bytes read as version 70 run out four bytes short. The next check does so by a
  // single byte.
  EXPECT_EQ(Read(OldRecord(), 70), nullptr) << "version 70 reads 29 bytes";
  EXPECT_EQ(Read(Bytes(kRecord.begin(), kRecord.end() - 1)), nullptr);

  LogCapture log("campaign");
  // The map has cells 0 to 63 on each axis, so 64 and -1 are the nearest values outside it. Both
  // refusals are logged.
  EXPECT_EQ(Read(RecordWith(0x50, 64, 3, 50)), nullptr) << "x beyond the theater";
  EXPECT_EQ(Read(RecordWith(0x51, 3, -1, 51)), nullptr) << "y below the theater";
  EXPECT_EQ(log.Count("outside the theater of 64 x 64 cells"), 2);
  EXPECT_EQ(Read(RecordWith(0x52, 3, 3, 0)), nullptr) << "no campaign id";
  Bytes notANumber = RecordWith(0x53, 3, 3, 53);
  // Byte 17 is the top byte of z. The bytes 00 00 FA 7F make the float 0x7FFA0000, which has a
  // full exponent and a nonzero fraction and so is a NaN.
  notANumber[17] = 0x7F;  // z 0x7FFA0000
  EXPECT_EQ(Read(notANumber), nullptr) << "z is no number";

  TestCampEntity* holder = Read(RecordWith(0x60, 3, 3, 700));
  // The holder has to be in the database, so that the next records meet an id in use.
  ASSERT_EQ(vuDatabase->SilentInsert(holder), 1);
  EXPECT_EQ(Read(RecordWith(0x61, 4, 4, 700)), nullptr) << "another entity holds the id";
  EXPECT_EQ(log.Count("Campaign id 700 of entity 00000061:0a000001 is held by 00000060:0a000001"), 1);
  // Both number and creator match the holder's, so sharing campaign id 700 is no conflict. The
  // copy stays out of the database and is released below.
  TestCampEntity* copy = Read(RecordWith(0x60, 4, 4, 700));
  EXPECT_NE(copy, nullptr) << "a copy of the same entity, as a full update carries";
  VuReferenceEntity(copy);
  VuDeReferenceEntity(copy);
}

TEST_F(CampBaseTest, TheDumpFilesNoteEachRecordAtItsOffset) {
  TempFolder folder;
  ASSERT_TRUE(OpenCampDumpFiles(folder / "save.txt", folder / "load.txt"));
  // Offsets in the dump are counted from the start of this buffer. The record is placed at 40,
  // which is 0x28 in the load dump.
  Bytes buffer(40 + 29);
  BeginLoadBuffer(buffer.data());
  std::copy(kRecord.begin(), kRecord.end(), buffer.begin() + 40);
  platform::ByteReader in(buffer.data() + 40, 29);
  auto* entity = new TestCampEntity(in, 85);
  BeginSaveBuffer(buffer.data());
  // Writing from 0x10 covers 29 bytes and runs into the record at 40. That does no harm, because
  // the entity has already been read.
  platform::ByteWriter out(buffer.data() + 0x10, 29);
  EXPECT_EQ(entity->Save(out), 29);
  // The files are closed before they are read, so that everything written has reached the disk.
  CloseCampDumpFiles();
  // A line has the offset in hex, the id as number and creator in hex, and the type in decimal.
  EXPECT_EQ(ReadFile(folder / "load.txt"), "00000028 CampBaseClass (000123450a000001 105) ");
  EXPECT_EQ(ReadFile(folder / "save.txt"), "00000010 CampBaseClass (000123450a000001 105) ");
  VuReferenceEntity(entity);
  VuDeReferenceEntity(entity);
}

TEST_F(CampBaseTest, CellsAreHeldInsideTheTheaterAndOnlyChangesAreMarked) {
  TestCampEntity* unit = Add(kArmorBattalion, 10, 10, 1);
  // Cells are held to 1 to 62, one cell inside the edge of the map. The rows build on each other:
  // (63, 63) is moved to (62, 62), so asking for (62, 62) next changes nothing and marks nothing.
  const struct {
    int16_t x, y, expectedX, expectedY;
    bool marked;
  } cases[] = {
      {0, 0, 1, 1, true},     {63, 63, 62, 62, true}, {62, 62, 62, 62, false}, {-5, 30, 1, 30, true},
      {30, 200, 30, 62, true}, {20, 21, 20, 21, true},
  };
  for (const auto& c : cases) {
    // The bits of the previous row must go first, or an unchanged cell would still look marked.
    unit->ClearCampBaseDirty();
    unit->SetGridLocation(c.x, c.y);
    int16_t x = 0, y = 0;
    unit->GetLocation(&x, &y);
    EXPECT_EQ(x, c.expectedX) << c.x << "," << c.y;
    EXPECT_EQ(y, c.expectedY) << c.x << "," << c.y;
    EXPECT_DOUBLE_EQ(unit->XPos(), GridToFeet(c.expectedY));
    EXPECT_EQ((unit->CampBaseDirtyBits() & CampBaseChange::position) != 0, c.marked) << c.x << "," << c.y;
  }
  unit->SetAltitude(1200.0f);
  // Altitude counts upwards and z downwards, so 1200 is stored as -1200.
  EXPECT_DOUBLE_EQ(unit->ZPos(), -1200.0);
  EXPECT_NE(unit->CampBaseDirtyBits() & CampBaseChange::altitude, 0);
  unit->ClearCampBaseDirty();
  unit->SetAltitude(1200.0f);
  EXPECT_EQ(unit->CampBaseDirtyBits(), 0) << "the same altitude marks nothing";
}

}  // namespace

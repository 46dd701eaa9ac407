// The game entity base: its record with the two flag bytes, the velocity of campaign entities,
// the grid cell, ownership, the full update and the answers of the base.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>

#include "GameEntityFixture.h"
#include "LogCapture.h"
#include "VuTestLibrary.h"
#include "vortlib/entities/GridCell.h"

namespace {

// Exercises VortanEntity through the concrete TestGameEntity, with a class entry hook that the
// fixture sets after the base set-up. EntityRecord supplies the bytes for the record tests, which
// read them, save them again and compare. The remaining tests build entities directly and check
// the velocity switch, the grid cell, the base's default answers, and the messages and ownership
// of an entity in the database.
class VortanEntityTest : public VuPostingTest {
 protected:
  void SetUp() override {
    VuPostingTest::SetUp();
    VuxSetClassEntryHook(GameTestClassEntry);
  }
};

// A record as another machine or a campaign file holds it: the library's 90 bytes of an air
// vehicle (type 110, flags transferable and typed, id 7 of creator 0x0A000002, owned by that
// session, at x 1000, y 2000, z -500), then entity flags 0x01 and local flags 0x24.
Bytes EntityRecord() {
  // The library's part is 2 + 7 x 4 + 3 x 8 + 36 = 90 bytes, and the two flag bytes make 92. The
  // check of Left() at the end proves that the writes fill the buffer exactly.
  Bytes record(VuEntity::kRecordSize + 2, 0);
  platform::ByteWriter out(record.data(), record.size());
  out.U16(kAirVehicle);
  out.U32(0x82);
  // The record holds the creator before the number, while VU_ID's braces take the number first, as
  // in VU_ID{7, kRemoteAddress}.
  out.U32(kRemoteAddress);
  out.U32(7);
  out.U32(kRemoteAddress);
  out.U32(0);
  out.U32(0);
  out.U32(0);
  out.F64(1000.0);
  out.F64(2000.0);
  out.F64(-500.0);
  out.Bytes(Bytes(36, 0).data(), 36);
  out.U8(0x01);
  out.U8(0x24);
  EXPECT_EQ(out.Left(), 0u);
  return record;
}

TEST_F(VortanEntityTest, TheRecordCarriesTheTwoFlagBytesBehindTheLibrarysRecord) {
  const Bytes record = EntityRecord();
  platform::ByteReader in(record.data(), record.size());
  TestGameEntity entity(in);
  ASSERT_FALSE(in.Failed());
  EXPECT_EQ(in.Left(), 0u);
  EXPECT_EQ(entity.Id(), (VU_ID{7, kRemoteAddress}));
  EXPECT_EQ(entity.XPos(), 1000.0);
  EXPECT_EQ(entity.EntityFlags(), EntityKind::campaign);
  EXPECT_EQ(entity.LocalFlags(), 0x24);
  EXPECT_EQ(entity.DirtyBits(), 0u);
  EXPECT_EQ(entity.SaveSize(), 92);

  Bytes saved(92);
  platform::ByteWriter out(saved.data(), saved.size());
  EXPECT_EQ(entity.Save(out), 92);
  EXPECT_EQ(saved, record);
  // With one byte too few, Save must answer 0 and not the count of a partial record.
  Bytes small(91);
  platform::ByteWriter tight(small.data(), small.size());
  EXPECT_EQ(entity.Save(tight), 0);

  FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(entity.Save(file), 92);
  std::rewind(file);
  // The buffer is larger than the record, so that a byte too many in the file would show in the
  // count fread returns.
  Bytes written(100);
  EXPECT_EQ(std::fread(written.data(), 1, written.size(), file), 92u);
  written.resize(92);
  EXPECT_EQ(written, record);
  std::fclose(file);
  EXPECT_EQ(entity.Save(static_cast<FILE*>(nullptr)), 0);
}

TEST_F(VortanEntityTest, OldCampaignDataHasNoLocalFlagsAndAShortRecordFails) {
  const Bytes record = EntityRecord();
  platform::ByteReader old(record.data(), record.size());
  // The reader holds all 92 bytes, but data of the version before the local flags ends at 91: the
  // 0x24 stays unread as the one byte left, and the flags are 0.
  TestGameEntity before32(old, VortanEntity::kLocalFlagsVersion - 1);
  EXPECT_FALSE(old.Failed());
  EXPECT_EQ(old.Left(), 1u);
  EXPECT_EQ(before32.EntityFlags(), EntityKind::campaign);
  EXPECT_EQ(before32.LocalFlags(), 0);

  // Here the version is not given and the same last byte is missing, so the read fails instead of
  // taking the record for an old one.
  platform::ByteReader shortRecord(record.data(), record.size() - 1);
  TestGameEntity cut(shortRecord);
  EXPECT_TRUE(shortRecord.Failed());
  EXPECT_EQ(cut.LocalFlags(), 0);
}

TEST_F(VortanEntityTest, CampaignEntitiesMoveBySpeedAndHeading) {
  TestGameEntity entity(kPlainFlight);
  entity.SetDelta(10.0f, 20.0f, 30.0f);
  entity.SetYPR(0.5f, 0.0f, 0.0f);
  entity.speed = 400.0f;
  EXPECT_EQ(entity.XDelta(), 10.0f) << "a sim entity keeps the library's velocity";
  EXPECT_EQ(entity.YDelta(), 20.0f);
  EXPECT_EQ(entity.ZDelta(), 30.0f);
  // From here the velocity is derived: 400 at heading 0.5 gives about 351.0 in x and 191.8 in y,
  // and z is 0 although 30 was set.
  entity.SetEntityKind(EntityKind::campaign);
  EXPECT_FLOAT_EQ(entity.XDelta(), 400.0f * std::cos(0.5f));
  EXPECT_FLOAT_EQ(entity.YDelta(), 400.0f * std::sin(0.5f));
  EXPECT_EQ(entity.ZDelta(), 0.0f);
  entity.ClearEntityKind(EntityKind::campaign);
  // The velocity set at the start was only hidden by the campaign kind, not overwritten.
  EXPECT_EQ(entity.XDelta(), 10.0f);
}

TEST_F(VortanEntityTest, TheGridCellTakesXFromTheNorthAndYFromTheEast) {
  TestGameEntity entity(kAirVehicle);
  // The extra 10 ft keep the position inside the cell, off its edge, where rounding could decide.
  // Five cells of x come back as gy and seven cells of y as gx.
  entity.SetPosition(kGridCellFeet * 5 + 10.0, kGridCellFeet * 7 + 10.0, -100.0);
  int16_t gx = 0, gy = 0;
  entity.GetLocation(&gx, &gy);
  EXPECT_EQ(gx, 7);
  EXPECT_EQ(gy, 5);
}

TEST_F(VortanEntityTest, TheBaseAnswersForAnEntityOfNoKind) {
  LogCapture log;
  TestGameEntity entity(kLandFeature);
  const VortanEntity& base = entity;
  // The qualified name switches virtual dispatch off, so the base's own answer is tested whatever
  // the test entity overrides.
  EXPECT_EQ(base.VortanEntity::GetCampID(), 0);
  EXPECT_EQ(base.GetTeam(), 0);
  EXPECT_EQ(base.GetCountry(), 0);
  // One entry for each of the three calls above; the count is taken before the calls below, so it
  // says nothing about them.
  EXPECT_EQ(log.Count("Illegal use of VortanEntity"), 3);
  EXPECT_EQ(base.GetDomain(), 3);
  EXPECT_EQ(base.GetAircraftDataValue(), 999);
  EXPECT_FALSE(base.OnGround() || base.IsMissile() || base.IsAirplane() || base.IsObjective() || base.IsDead());
  const uint8_t expected[kDamageTypes] = {0, 100, 100, 0, 0, 100, 100, 0, 0, 0, 0};
  EXPECT_EQ(Bytes(base.GetDamageModifiers(), base.GetDamageModifiers() + kDamageTypes),
            Bytes(expected, expected + kDamageTypes));
}

TEST_F(VortanEntityTest, OwnershipFollowsAnotherEntityAndTheFullUpdateGoesToTheGameReliably) {
  auto* entity = new TestGameEntity(kAirVehicle);
  ASSERT_EQ(vuDatabase->Insert(entity), 1);
  // Discards what was sent up to here, so that the full update must be the only message in the
  // next take.
  TakeSent();
  entity->SendFullUpdate();
  const std::vector<std::string> sent = TakeSent();
  ASSERT_EQ(sent.size(), 1u);
  unsigned type = 0, flags = 0;
  ASSERT_EQ(std::sscanf(sent[0].c_str(), "type %u, flags %x", &type, &flags), 2) << sent[0];
  EXPECT_EQ(type, VU_FULL_UPDATE_EVENT);
  EXPECT_NE(flags & VU_RELIABLE_MSG_FLAG, 0u);
  char to[32];
  std::snprintf(to, sizeof to, "to %08x:%08x", game_->Id().num, game_->Id().creator);
  EXPECT_NE(sent[0].find(to), std::string::npos) << sent[0];

  TestGameEntity* other = new TestGameEntity(kAirVehicle);
  other->SetOwnerIdQuietly(remote_->Id());
  ASSERT_EQ(vuDatabase->SilentInsert(other), 1);
  // The entity takes the owner of the one passed in, not that entity's own id: other belongs to
  // the remote session, so that session becomes the owner and the entity stops being local.
  entity->SetOwner(other);
  EXPECT_EQ(entity->OwnerId(), remote_->Id());
  EXPECT_FALSE(entity->IsLocal());
}

}  // namespace

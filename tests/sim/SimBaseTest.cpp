// The sim base object: its record after the entity's, read back whole and refused when cut, the
// campaign link, the shared block's dirty data against hand-written bytes, and the life cycle.
#include <gtest/gtest.h>

#include <vector>

#include "SimCoreFixture.h"
#include "sim/core/base/SimInitData.h"
#include "vortlib/entities/VortanGameEntity.h"
#include "vu/core/VuDatabase.h"

namespace simtest {
namespace {

using Bytes = std::vector<uint8_t>;

// A campaign unit for the link.
class TestCampaignEntity : public VortanEntity {
 public:
  // The entity kind marks it as a campaign unit. Waking and sleeping do nothing, because the link
  // needs only an id and a place in the database.
  explicit TestCampaignEntity(uint16_t type) : VortanEntity(type) { SetEntityKind(EntityKind::campaign); }
  void Wake() override {}
  void Sleep() override {}
  using VuEntity::SetId;
};

// Sizes the buffer by SaveSize() and requires Save() to fill it exactly, so each caller also
// checks that the two agree.
Bytes RecordOf(const SimBaseClass& object) {
  Bytes record(static_cast<size_t>(object.SaveSize()));
  platform::ByteWriter out(record.data(), record.size());
  EXPECT_EQ(object.Save(out), static_cast<int>(record.size()));
  return record;
}

// Cuts off the entity's own 92 bytes in front of the sim base part. The record must be at least
// that long.
Bytes Tail(const Bytes& record) { return Bytes(record.begin() + 92, record.end()); }

// The block set through the setters on an object that is not in the database.
void FillBlock(SimBaseClass& object) {
  object.SetRdrAzHalf(0.5f);
  object.SetRdrElHalf(0.25f);
  object.SetRdrRange(1000.0f);
  object.SetRadarCycleTime(2.0f);
  object.SetFlag(SimFlag::onGround);
  object.SetStatus(3);
  object.SetCountry(2);
  object.SetAfterburnerState(11);
  object.SetPowerLevel(1.5f);
  object.SetNewestChaff(VU_ID{7, 9});
  // Init() is this helper's only route for the save value. It also carries status and country,
  // with the same numbers as the setters above, so the expected bytes hold whichever of them wrote
  // last.
  SimInitData data;
  data.saveValue = 0x12345678;
  data.status = 3;
  data.country = 2;
  object.Init(&data);
}

// 72 bytes, low byte first, in front of the campaign link. The power level appears twice, as a
// float and as a byte at 170 per unit: 1.5 gives 255, or 0xFF.
const Bytes kBlock = {
    0x00, 0x00, 0x00, 0x3F,  // rdrAzHalf 0.5
    0x00, 0x00, 0x80, 0x3E,  // rdrElHalf 0.25
    0x00, 0x00, 0x7A, 0x44,  // rdrRange 1000
    0x00, 0x00, 0x00, 0x00,  // rdrAzCenter
    0x00, 0x00, 0x00, 0x00,  // rdrElCenter
    0x00, 0x00, 0x00, 0x40,  // rdrCycleTime 2
    0x80, 0x00, 0x00, 0x00,  // simFlags: on the ground
    0x03, 0x00, 0x00, 0x00,  // status
    0x02, 0x00, 0x00, 0x00,  // country
    0x0B, 0x00, 0x00, 0x00,  // afterburnerState 11
    0x00, 0x00, 0xC0, 0x3F,  // powerLevel 1.5
    0xFF, 0x00, 0x00, 0x00,  // powerLevelByte, three unused bytes
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  // two further words
    0x07, 0x00, 0x00, 0x00, 0x09, 0x00, 0x00, 0x00,  // newestChaffId: number 7, creator 9
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  // newestFlareId: none
};

class SimBaseTest : public SimCoreTest {};

TEST_F(SimBaseTest, RecordWithANumberLinkIs81BytesAfterTheEntity) {
  SimBaseClass object(TypeOf(building));
  FillBlock(object);
  ASSERT_EQ(object.SaveSize(), 92 + 81);
  Bytes expected = kBlock;
  // After the block come a link kind of 0, a four-byte number and the save value: 72 + 1 + 4 + 4 =
  // 81.
  expected.insert(expected.end(), {0x00, 0x00, 0x00, 0x00, 0x00, 0x78, 0x56, 0x34, 0x12});
  const Bytes record = RecordOf(object);
  EXPECT_EQ(Tail(record), expected);

  platform::ByteReader in(record.data(), record.size());
  SimBaseClass copy(in);
  ASSERT_FALSE(in.Failed());
  // Nothing left over means that reading consumes exactly what saving wrote.
  EXPECT_EQ(in.Left(), 0u);
  EXPECT_EQ(copy.GetRdrRange(), 1000.0f);
  EXPECT_EQ(copy.SimFlags(), SimFlag::onGround);
  EXPECT_EQ(copy.GetCountry(), 2);
  EXPECT_EQ(copy.GetAfterburnerState(), 11);
  EXPECT_EQ(copy.NewestChaffId(), (VU_ID{7, 9}));
  EXPECT_EQ(copy.SaveValue(), 0x12345678);
  // Loading a record is not a change to send, so no dirty bit may be set.
  EXPECT_EQ(copy.SimDirty(), 0u);
  // Saving the copy again also covers the fields that are not compared one by one above.
  EXPECT_EQ(RecordOf(copy), record);
}

TEST_F(SimBaseTest, RecordWithACampaignEntityCarriesItsIdAndResolvesIt) {
  auto* unit = new TestCampaignEntity(gamelayer::flight + 100);
  unit->SetId(VU_ID{0x0102, 0x0A0B0C0D});
  // The record holds only the unit's id, and the reading constructor looks it up, so the unit has
  // to be in the database before the copy is made.
  ASSERT_EQ(vuDatabase->SilentInsert(unit), 1);
  SimBaseClass object(TypeOf(building));
  FillBlock(object);
  object.SetCampaignObject(unit);
  ASSERT_EQ(object.SaveSize(), 92 + 85);
  Bytes expected = kBlock;
  // Link kind 1 is followed by the id with the creator first and the number second, the reverse of
  // the chaff and flare ids in the block. Eight id bytes in place of the four-byte number make 85.
  expected.insert(expected.end(), {0x01, 0x0D, 0x0C, 0x0B, 0x0A, 0x02, 0x01, 0x00, 0x00, 0x78, 0x56, 0x34, 0x12});
  const Bytes record = RecordOf(object);
  EXPECT_EQ(Tail(record), expected);

  platform::ByteReader in(record.data(), record.size());
  SimBaseClass copy(in);
  ASSERT_FALSE(in.Failed());
  EXPECT_EQ(copy.GetCampaignObject(), unit);
  // A campaign entity this machine does not know leaves the link empty.
  object.SetCampaignObject(nullptr);
  vuDatabase->Remove(unit);
  platform::ByteReader again(record.data(), record.size());
  SimBaseClass orphan(again);
  EXPECT_FALSE(again.Failed());
  EXPECT_EQ(orphan.GetCampaignObject(), nullptr);
  // An unresolved link is not kept as an id: the object saves in the shorter number form again.
  EXPECT_EQ(orphan.SaveSize(), 92 + 81);
}

TEST_F(SimBaseTest, CutAndMalformedRecordsAreRefused) {
  SimBaseClass object(TypeOf(building));
  FillBlock(object);
  const Bytes record = RecordOf(object);
  // Tries each length from empty to one byte short. The constructor still returns an object, so a
  // caller learns of the refusal only from the reader's Failed().
  for (size_t length = 0; length < record.size(); ++length) {
    platform::ByteReader in(record.data(), length);
    SimBaseClass cut(in);
    EXPECT_TRUE(in.Failed()) << length;
  }
  Bytes badKind = record;
  // Offset 72 of the sim base part is the link kind; 0 and 1 are the kinds used above, and 2 must
  // be refused.
  badKind[92 + 72] = 2;
  platform::ByteReader in(badKind.data(), badKind.size());
  SimBaseClass refused(in);
  EXPECT_TRUE(in.Failed());
}

TEST_F(SimBaseTest, SettersMarkTheSimBasePartWithTheirScores) {
  // The object is in the database and owned by this machine, unlike the plain objects of the
  // record tests, so its setters can queue changes.
  SimBaseClass* object = NewMover(TypeOf(tank));
  // A power level whose byte moves by 16 or less changes here and sends nothing.
  object->SetPowerLevel(0.05f);
  EXPECT_EQ(object->GetPowerLevel(), 0.05f);
  EXPECT_EQ(object->SimDirty(), 0u);
  EXPECT_EQ(object->DirtyScore(), 0u);
  // At 170 per unit, 0.2 is byte 34, beyond the threshold of 16; the 0.05 before it came to about
  // 8.
  object->SetPowerLevel(0.2f);
  EXPECT_EQ(object->SimDirty(), static_cast<uint32_t>(SimBaseClass::kPowerDirty));
  EXPECT_EQ(object->DirtyBits() & DirtyPart::simBase, DirtyPart::simBase);
  EXPECT_EQ(object->DirtyScore(), TestScore(SimBaseClass::kPowerPriority));
  // A flag already set sends nothing.
  object->SetFlag(SimFlag::ecmOn);
  const uint32_t score = object->DirtyScore();
  object->SetFlag(SimFlag::ecmOn);
  EXPECT_EQ(object->DirtyScore(), score);
  // Scores add up over the changes waiting to be sent: the power level's plus that of the flag's
  // first setting, with nothing for the second.
  EXPECT_EQ(score, TestScore(SimBaseClass::kPowerPriority) + TestScore(SimBaseClass::kFlagSetPriority));
  // Only an aircraft's status travels.
  object->SetStatus(5);
  EXPECT_EQ(object->SimDirty() & SimBaseClass::kStatusDirty, 0u);
  // The ejected flag goes out with the highest score.
  object->SetFlag(SimFlag::ejected);
  EXPECT_EQ(object->DirtyScore(), VortanEntity::kMaxDirtyScore);
  EXPECT_EQ(object->QueuedBucket(), 8);
}

TEST_F(SimBaseTest, DirtyRecordAgainstBytesAndIntoARemoteCopy) {
  SimBaseClass* object = NewMover(TypeOf(tank));
  object->SetCountry(5);
  object->SetNewestFlare(VU_ID{3, 4});
  object->SetPowerLevel(0.2f);
  object->SetAfterburnerState(-2);
  // More room than the record needs; it is cut to the length EncodeDirty() returns before the
  // comparison.
  Bytes record(64);
  platform::ByteWriter out(record.data(), record.size());
  const int written = object->EncodeDirty(out);
  record.resize(static_cast<size_t>(written));
  // The second word, 0x012A, has four bits set, one for each value changed, and the values follow
  // without padding: 2 + 2 + 4 + 8 + 1 + 1 = 18 bytes.
  const Bytes expected = {
      0x00, 0x04,                                      // the sim base part
      0x2A, 0x01,                                      // country, flare, power, afterburner
      0x05, 0x00, 0x00, 0x00,                          // country 5
      0x03, 0x00, 0x00, 0x00, 0x04, 0x00, 0x00, 0x00,  // newestFlareId: number 3, creator 4
      0x22,                                            // power level byte 34
      0xFE,                                            // afterburner state -2
  };
  EXPECT_EQ(record, expected);

  // The receiving object belongs to the remote session, as a copy of another machine's vehicle
  // would.
  TestMover* copy = NewMover(TypeOf(tank), false);
  ASSERT_EQ(copy->DecodeDirty(record.data(), record.size()), written);
  EXPECT_EQ(copy->GetCountry(), 5);
  EXPECT_EQ(copy->NewestFlareId(), (VU_ID{3, 4}));
  // Only the byte travels, so the level is rebuilt from it: 34 / 170 = 0.2.
  EXPECT_NEAR(copy->GetPowerLevel(), 0.2f, 1e-6f);
  EXPECT_EQ(copy->GetAfterburnerState(), -2);

  // Change bits the block does not have refuse the record; nothing changes.
  Bytes bad = {0x00, 0x04, 0x00, 0x02, 0x07};
  EXPECT_EQ(copy->DecodeDirty(bad.data(), bad.size()), 0);
  // Without its last byte the record lacks the afterburner state and is refused as a whole,
  // although the values before it are complete.
  Bytes shortened(record.begin(), record.end() - 1);
  EXPECT_EQ(copy->DecodeDirty(shortened.data(), shortened.size()), 0);
  EXPECT_EQ(copy->GetCountry(), 5);
}

// Reports model lights, so that a received status sets the model's switches 7, 8 and 9.
class LitMover : public TestMover {
 public:
  using TestMover::TestMover;
  bool HasModelLights() const override { return true; }
};

TEST_F(SimBaseTest, ModelLightsFollowTheReceivedStatus) {
  struct Case {
    int32_t bits;  // status bits 13 to 17
    uint32_t s7, s8, s9;
  };
  // Bits 13 and 15 together give the same switches as bit 15 alone, so bit 15 decides when both
  // are set.
  const Case cases[] = {
      {0, 0, 0, 0}, {1 << 13, 1, 1, 0}, {1 << 14, 0, 1, 0}, {1 << 15, 1, 0, 0},
      {1 << 16, 0, 0, 1}, {1 << 17, 0, 1, 0}, {(1 << 13) | (1 << 15), 1, 0, 0},
  };
  auto* copy = new LitMover(TypeOf(fighter));
  copy->SetOwnerIdQuietly(VuSessionId(kRemote));
  ASSERT_EQ(vuDatabase->SilentInsert(copy), 1);
  for (const Case& c : cases) {
    // Presets switch 9 to 7, a value no case expects, so that a later 0 or 1 must have been
    // written by the decoding.
    copy->SetSwitch(9, 7);
    // The sim base part with only change bit 0x10, the status, followed by its four bytes: 8 bytes
    // in all.
    Bytes record = {0x00, 0x04, 0x10, 0x00};
    for (int i = 0; i < 4; ++i) record.push_back(static_cast<uint8_t>(c.bits >> (8 * i)));
    ASSERT_EQ(copy->DecodeDirty(record.data(), record.size()), 8);
    EXPECT_EQ(copy->GetSwitch(7), c.s7) << std::hex << c.bits;
    EXPECT_EQ(copy->GetSwitch(8), c.s8) << std::hex << c.bits;
    // Switch 9 is compared only where a bit other than 13 is set; the other two cases make no
    // claim about it.
    if (c.bits != 0 && c.bits != 1 << 13) {
      EXPECT_EQ(copy->GetSwitch(9), c.s9) << std::hex << c.bits;
    }
  }
}

TEST_F(SimBaseTest, WakeSleepAndRemoval) {
  TestMover* mover = NewMover(TypeOf(tank));
  // Keeps the mover alive past its removal from the database, because the checks at the end still
  // read its flags.
  const VuScopedReference hold(mover);
  SimDriver.WakeObject(mover);
  EXPECT_TRUE(mover->IsAwake());
  EXPECT_TRUE(gHookLog.Saw("insert"));
  EXPECT_NE(SimDriver.SimDobj->Find(mover->Id()), nullptr);
  mover->Sleep();
  EXPECT_FALSE(mover->IsAwake());
  EXPECT_EQ(mover->Drawable(), nullptr);
  EXPECT_EQ(SimDriver.SimDobj->Find(mover->Id()), nullptr);

  SimDriver.WakeObject(mover);
  // One call does it all at once: the mover sleeps, counts as dead and leaves the database.
  mover->SetRemoveFlag();
  EXPECT_FALSE(mover->IsAwake());
  EXPECT_TRUE(mover->IsDead());
  EXPECT_TRUE(mover->IsRemoveRequested());
  EXPECT_EQ(vuDatabase->Find(mover->Id()), nullptr);
  // Marked for removal already: dying again only sets the dead flag.
  mover->UnSetFlagNoDirty(SimFlag::dead);
  mover->SetDead(true);
  EXPECT_TRUE(mover->IsDead());
}

TEST_F(SimBaseTest, AVehicleInAPlayerSlotWakesOnlyWhileAPlayerFliesIt) {
  TestMover* mover = NewMover(TypeOf(tank));
  mover->SetEntityFlag(LocalFlag::playerSlots);
  SimDriver.WakeObject(mover);
  // Nobody flies the vehicle yet, so the wake request is turned down without an error.
  EXPECT_FALSE(mover->IsAwake());
  auto* game = new VortanGameEntity(7, "Dawn");
  ASSERT_EQ(vuDatabase->SilentInsert(game), 1);
  // The local session joins a game and takes the mover as its player entity; the same wake request
  // then succeeds and marks the vehicle as flown by a player.
  local_->JoinGame(game);
  local_->SetPlayerEntity(mover);
  SimDriver.WakeObject(mover);
  EXPECT_TRUE(mover->IsAwake());
  EXPECT_TRUE(mover->IsEntityFlagSet(LocalFlag::flownByPlayer));
  // Releases the mover from the session, which would otherwise still name it when the fixture is
  // torn down.
  local_->SetPlayerEntity(nullptr);
}

}  // namespace
}  // namespace simtest

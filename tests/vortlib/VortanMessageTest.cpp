// The game message base: the family on the wire, the loopback rule, the threads' filter and the
// message log.
#include <gtest/gtest.h>

#include "TempFolder.h"
#include "VuTestLibrary.h"
#include "app/GlobalSettings.h"
#include "resmgr/ResMgr.h"
#include "vortlib/EntityLibraryGlue.h"
#include "vortlib/GameMessageFactory.h"
#include "vortlib/messages/base/MessageLog.h"
#include "vortlib/messages/base/VortanMessageFilter.h"
#include "vortlib/messages/game/CampaignMessages.h"
#include "vortlib/messages/game/CombatMessages.h"
#include "vortlib/messages/game/EnvironmentMessages.h"

namespace {

// Checks how game messages are encoded, when they loop back, which of them a thread's filter lets
// through and which reach the message log. The first three tests examine messages directly, mostly
// as locals. MessageLogTest builds on the same fixture: it opens a log in a temporary folder,
// posts messages and compares the file's bytes after closing it. Posted messages are allocated
// with new and handed over to PostVuMessage.
class VortanMessageTest : public VuPostingTest {};

TEST_F(VortanMessageTest, TheBodyIsTheEntityIdTheFamilyAndTheClassFields) {
  DamageMsg damage(VU_ID{0x11, 0x22}, game_, false);
  // 8 bytes of entity id and 4 of family make the 12; the other 51 are the class's own fields. An
  // assertion, since the buffer is sized from this.
  ASSERT_EQ(damage.Size(), 12 + 51);
  Bytes body(static_cast<size_t>(damage.Size()));
  platform::ByteWriter out(body.data(), body.size());
  ASSERT_EQ(damage.Encode(out), damage.Size());
  // Little-endian, with the creator 0x22 ahead of the number 0x11, the reverse of their order in
  // VU_ID. The last four bytes are the family, 1 for sim.
  const Bytes head = {0x22, 0, 0, 0, 0x11, 0, 0, 0, 1, 0, 0, 0};
  EXPECT_EQ(Bytes(body.begin(), body.begin() + 12), head);
  EXPECT_EQ(damage.FamilyFieldSize(), 4);
}

TEST_F(VortanMessageTest, LoopbackIsKeptForTargetsThisMachineBelongsTo) {
  VuGameEntity other(0, "other");  // a game the local session has not joined
  const struct {
    const char* name;
    VuTargetEntity* target;
    // asked is the constructor's request and loopback what remains of it. The local session gets
    // it even unasked, the joined game only on request, and a foreign game or session never.
    bool asked, loopback;
  } cases[] = {
      {"the local session", local_, true, true},
      {"the local session, not asked", local_, false, true},
      {"the joined game", game_, true, true},
      {"the joined game, not asked", game_, false, false},
      {"a game not joined", &other, true, false},
      {"another session", remote_, true, false},
      {"the global group", global_, true, true},
  };
  for (const auto& c : cases) {
    const CampMsg message(vuNullId, c.target, c.asked);
    EXPECT_EQ(message.IsLoopback(), c.loopback) << c.name;
    // Losing the loopback leaves the address alone.
    EXPECT_EQ(message.Destination(), c.target->Id()) << c.name;
  }
}

TEST_F(VortanMessageTest, FiltersSelectLibraryTypesByMaskAndGameMessagesByFamily) {
  // The mask has bits 6, 7 and 19 set. The delete event passes by the mask and campaignMessage by
  // its family; the other two match neither.
  VortanMessageFilter campaign(GameMessageFamily::campaign, 0x800c0);
  ProbeMessage deleteEvent(1, game_, false, VU_DELETE_EVENT);
  ProbeMessage positionUpdate(2, game_, false, VU_POSITION_UPDATE_EVENT);
  CampMsg campaignMessage(vuNullId, game_, false);
  DamageMsg simMessage(vuNullId, game_, false);
  EXPECT_TRUE(campaign.Test(&deleteEvent));
  EXPECT_TRUE(campaign.Test(&campaignMessage));
  EXPECT_FALSE(campaign.Test(&positionUpdate));
  EXPECT_FALSE(campaign.Test(&simMessage));

  // The release, delete and shutdown events pass whatever mask is given; a copy filters alike.
  VortanMessageFilter sim(GameMessageFamily::sim, 0);
  // A mask of 0 comes out as 0x800c0, because the constructor adds the three events itself.
  EXPECT_EQ(sim.TypeMask(), 0x800c0u);
  // The checks below use the copy, so they fail if either the widened mask or the family is not
  // carried over.
  std::unique_ptr<VuMessageFilter> copy(sim.Copy());
  for (const uint8_t type : {VU_RELEASE_EVENT, VU_DELETE_EVENT, VU_SHUTDOWN_EVENT}) {
    ProbeMessage event(3, game_, false, type);
    EXPECT_TRUE(copy->Test(&event)) << int(type);
  }
  EXPECT_TRUE(copy->Test(&simMessage));
  EXPECT_FALSE(copy->Test(&campaignMessage));
  // Bits 1 to 20 are set and bit 0 is clear, which lets the update and timing types in but not the
  // unknown one.
  VortanMessageFilter library(GameMessageFamily::sim, 0x1ffffe);
  ProbeMessage timing(4, game_, false, VU_TIMING_MESSAGE);
  ProbeMessage unknown(5, game_, false, VU_UNKNOWN_MESSAGE);
  EXPECT_TRUE(library.Test(&positionUpdate));
  EXPECT_TRUE(library.Test(&timing));
  EXPECT_FALSE(library.Test(&unknown));
  EXPECT_FALSE(library.Test(nullptr));
}

class MessageLogTest : public VortanMessageTest {
 protected:
  void SetUp() override {
    VortanMessageTest::SetUp();
    // Both folders must point at the temporary one before the log is opened, or lastflt.acm would
    // not land where Log() reads it.
    gFolders.data = folder_.Path();
    gFolders.campaignSave = folder_.Path();
    ResInit(nullptr);
    recording_ = true;
    SetFlightRecorderQuery([] { return recording_; });
    RegisterEntityLibraryHooks();
    // A failed open ends the set-up with a fatal failure, so no test body runs without a log.
    ASSERT_TRUE(OpenMessageLog());
  }
  void TearDown() override {
    // After a test that called Log() this is the second close.
    CloseMessageLog();
    SetFlightRecorderQuery(nullptr);
    SetVuxGameHooks({});
    ResExit();
    // The folders are global and would otherwise still name the deleted temporary folder in later
    // tests.
    gFolders = ProgramFolders{};
    VortanMessageTest::TearDown();
  }
  // What the log holds once it is closed.
  std::string Log() {
    // Closing comes first so that everything written is in the file before it is read.
    CloseMessageLog();
    return ReadFile(folder_ / "lastflt.acm");
  }

  // Static because the recorder query is a lambda without captures. SetUp turns it on again for
  // each test, since one of them switches it off.
  static bool recording_;
  TempFolder folder_;
};
bool MessageLogTest::recording_ = false;

TEST_F(MessageLogTest, SimMessagesAreWrittenAsTheyAreActivatedWhileTheRecorderRecords) {
  auto* damage = new DamageMsg(VU_ID{1, 2}, game_, false);
  Bytes body(63);
  platform::ByteWriter out(body.data(), body.size());
  // Encoded before posting, as the message belongs to the posting code afterwards and must not be
  // touched.
  damage->Encode(out);
  PostVuMessage(damage);
  // Not the control surfaces, not another family, nothing while the recorder is off.
  PostVuMessage(new ControlSurfaceMsg(VU_ID{1, 2}, game_, false));
  PostVuMessage(new CampMsg(VU_ID{1, 2}, game_, false));
  recording_ = false;
  PostVuMessage(new DamageMsg(VU_ID{1, 2}, game_, false));

  const std::string log = Log();
  ASSERT_EQ(log.size(), 4u + 63u);
  // Each record opens with two little-endian 16-bit values, the body length 63 and the message
  // type 22.
  EXPECT_EQ(Bytes(log.begin(), log.begin() + 4), (Bytes{63, 0, 22, 0}));
  EXPECT_EQ(Bytes(log.begin() + 4, log.end()), body);
}

TEST_F(MessageLogTest, AMessageOfAnotherFamilyOnTheWireIsNotWritten) {
  Bytes body(12 + 51);
  platform::ByteWriter out(body.data(), body.size());
  // Only the 12 bytes of id and family are written; the 51 bytes of class fields stay zero. The
  // family 3 shares bit 0 with sim's 1, so a test by mask would wrongly accept it.
  WriteRecordId(out, VU_ID{1, 2});
  out.U32(3);  // family 3: not exactly the sim family
  VuMessage* damage = VuBuildReceivedMessage(22, remote_->Id(), game_->Id(), body.data(), body.size());
  ASSERT_NE(damage, nullptr);
  PostVuMessage(damage);
  EXPECT_EQ(Log().size(), 0u);
}

}  // namespace

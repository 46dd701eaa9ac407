// The comms manager's player list: logbooks that arrive are kept under the sender's address with
// no password, the list exists while connected, and the messages reach it through its hooks.
#include <gtest/gtest.h>

#include <memory>

#include "GameLayerFixture.h"
#include "vortlib/EntityLibraryGlue.h"
#include "vortlib/GameMessageFactory.h"
#include "vortlib/connection/PlayerTable.h"
#include "vortlib/connection/UIComms.h"
#include "vortlib/messages/game/MenuMessages.h"

namespace {

using gamelayer::GameLayerTest;

// Runs the comms manager along its message path: the fixture publishes a UIComms in gCommsMgr and
// installs the manager's menu message hooks, and ReceiveLogbook writes a logbook to bytes,
// rebuilds it as a received message and processes it, after which the test looks in the player
// list. The other tests cover the bucketed player table on its own, the target game's tie to the
// database, and the range of callback indexes.
constexpr uint32_t kPilot = 0x0A000002;

class UICommsTest : public GameLayerTest {
 protected:
  void SetUp() override {
    GameLayerTest::SetUp();
    RegisterEntityLibraryHooks();
    MenuMessageHooks hooks;
    AddCommsManagerHooks(hooks);
    SetMenuMessageHooks(hooks);
    comms_ = std::make_unique<UIComms>();
    gCommsMgr = comms_.get();
  }
  void TearDown() override {
    // The global is cleared before the manager is destroyed, so that nothing run during the
    // teardown can reach a dead object through it.
    gCommsMgr = nullptr;
    comms_.reset();
    // An empty set of hooks replaces those of SetUp, so that they do not outlive this test.
    SetMenuMessageHooks({});
    GameLayerTest::TearDown();
  }

  // A logbook as the machine at `from` sends it, every byte 'A' (the password field included).
  void ReceiveLogbook(uint32_t from) {
    auto* built = new UI_SendLogbookMsg(VuSessionId(from), nullptr, false);
    built->fromId = VuSessionId(from);
    std::fill(std::begin(built->record.bytes), std::end(built->record.bytes), uint8_t{'A'});
    built->Ref();
    std::vector<uint8_t> body(static_cast<size_t>(built->Size()));
    platform::ByteWriter out(body.data(), body.size());
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_EQ(built->Write(out), built->Size());
    built->Unref();
    VuMessage* got = VuBuildReceivedMessage(UI_SendLogbookMsg::kType, VuSessionId(from), vuLocalSession, body.data(), body.size());
    ASSERT_NE(got, nullptr);
    got->Ref();
    EXPECT_EQ(got->Process(false), 1);
    got->Unref();
  }

  std::unique_ptr<UIComms> comms_;
};

TEST_F(UICommsTest, AReceivedLogbookIsKeptUnderItsSendersAddressWithoutThePassword) {
  ReceiveLogbook(kPilot);
  EXPECT_EQ(comms_->FindPlayerRecord(kPilot), nullptr);  // not connected: no list
  comms_->CommsUp(1);
  ReceiveLogbook(kPilot);
  const PlayerEntry* entry = comms_->FindPlayerRecord(kPilot);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->flags & PlayerEntry::kHasLogbook, PlayerEntry::kHasLogbook);
  EXPECT_EQ(entry->logbook.bytes[0], 'A');
  // Byte 33 is the last one before the password field, which starts at 34. The sender filled both
  // with 'A', so the zeros below show that only the password was wiped on the way.
  EXPECT_EQ(entry->logbook.bytes[33], 'A');
  for (size_t i = 0; i < LogbookRecordBytes::kPasswordBytes; ++i) EXPECT_EQ(entry->logbook.bytes[34 + i], 0);
  EXPECT_EQ(comms_->FindPlayerRecord(kPilot + 1), nullptr);
  comms_->CommsUp(0);
}

TEST(PlayerTable, KeysFindTheirValuesAndAKeyIsInsertedOnce) {
  PlayerTable<int> table(20);
  EXPECT_TRUE(table.Insert(5, std::make_unique<int>(50)));
  EXPECT_TRUE(table.Insert(25, std::make_unique<int>(250)));  // the same bucket
  EXPECT_FALSE(table.Insert(5, std::make_unique<int>(51)));
  EXPECT_FALSE(table.Insert(6, nullptr));
  ASSERT_NE(table.Find(25), nullptr);
  EXPECT_EQ(*table.Find(5), 50);
  EXPECT_EQ(*table.Find(25), 250);
  // 45 leaves 5 when divided by 20, like 5 and 25, so this miss must compare keys in an occupied
  // bucket.
  EXPECT_EQ(table.Find(45), nullptr);
  EXPECT_EQ(table.Count(), 2u);
  table.Clear();
  EXPECT_EQ(table.Count(), 0u);
  EXPECT_EQ(table.Find(5), nullptr);
  EXPECT_FALSE(table.Insert(5, std::make_unique<int>(1)));  // no buckets after clearing
}

TEST_F(UICommsTest, GetTargetGameForgetsAGameThatLeftTheDatabase) {
  auto* game = new VortanGameEntity(1, "Dawn");
  ASSERT_EQ(vuDatabase->SilentInsert(game), 1);
  comms_->SetTargetGame(game);
  EXPECT_EQ(comms_->GetTargetGame(), game);
  vuDatabase->Remove(game);
  // HasTargetGame is asked only after this call, so nothing is checked about its answer between
  // the removal and the lookup.
  EXPECT_EQ(comms_->GetTargetGame(), nullptr);
  EXPECT_FALSE(comms_->HasTargetGame());
}

TEST_F(UICommsTest, CallbacksAreKeptForIndexesZeroToFourOnly) {
  const UIComms::Callback callback = [] {};
  // 0 and 4 are the ends of the range, -1 and 5 the first indexes outside it. Index 1 is never set
  // and must stay null.
  for (int index : {-1, 0, 4, 5}) comms_->SetCallback(index, callback);
  EXPECT_EQ(comms_->GetCallback(0), callback);
  EXPECT_EQ(comms_->GetCallback(4), callback);
  EXPECT_EQ(comms_->GetCallback(5), nullptr);
  EXPECT_EQ(comms_->GetCallback(-1), nullptr);
  EXPECT_EQ(comms_->GetCallback(1), nullptr);
}

}  // namespace

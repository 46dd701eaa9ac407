// What the menu messages do where they arrive: chat lines to the chat windows (never formatted),
// logbooks asked of this machine, the shared menu events and the campaign's event notices; and
// what each leaves alone when it comes from this machine's own session or about another subject.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameEntityFixture.h"
#include "GameLayerFixture.h"
#include "vortlib/EntityLibraryGlue.h"
#include "vortlib/GameMessageFactory.h"
#include "vortlib/messages/game/MenuMessages.h"
#include "vu/core/VuGroupEntity.h"

namespace {

using gamelayer::GameLayerTest;

constexpr uint32_t kOther = 0x0A000002;

// Collects one line per hook call, in order. It is reached through a function because the hooks
// are lambdas without captures, and Deliver empties it after each message.
std::vector<std::string>& Acted() {
  static std::vector<std::string> acted;
  return acted;
}

// What the editedEntity hook reports as the subject open in the screens. A test sets it before
// delivering; SetUp resets it to the null id.
VU_ID gEdited;

// Replaces the game's side of the menu messages with hooks that write down what they were asked,
// so a test can compare text instead of needing windows or a campaign.
MenuMessageHooks RecordingHooks() {
  MenuMessageHooks h;
  h.addChatLine = [](VU_ID from, const char* text) { Acted().push_back("chat " + std::to_string(from.creator) + " " + text); };
  h.showCockpitText = [](VuEntity*, const char* text) {
    Acted().push_back(std::string("cockpit ") + text);
    return true;
  };
  // No entity counts as flown by the local player in these tests.
  h.flownByLocalPlayer = [](VuEntity*) { return false; };
  h.sendLogbook = [](VU_ID to) { Acted().push_back("logbook to " + std::to_string(to.creator)); };
  h.savePilotRecordAndSetKey3 = [](int32_t key) { Acted().push_back("key3 " + std::to_string(key)); };
  h.setVictoryConditionStatus = [](VU_ID, int n, int status) {
    Acted().push_back("victory " + std::to_string(n) + "=" + std::to_string(status));
  };
  h.endTacticalEngagement = [](VU_ID) { Acted().push_back("end"); };
  h.editedEntity = [] { return gEdited; };
  h.sharedTableValue = [](VU_ID, int a, int b, int c, int d) {
    // The four numbers are joined without a separator, so 1, 2, 3 and 4 give "table 1234".
    Acted().push_back("table " + std::to_string(a) + std::to_string(b) + std::to_string(c) + std::to_string(d));
  };
  h.setCampaignEvent = [](int n, bool on) { Acted().push_back("event " + std::to_string(n) + (on ? " on" : " off")); };
  h.showCampaignEventText = [](int text) { Acted().push_back("text " + std::to_string(text)); };
  h.addDataToggle = [](VuEntity*, uint32_t v) { Acted().push_back("toggle " + std::to_string(v)); };
  return h;
}

class MenuMessagesTest : public GameLayerTest {
 protected:
  void SetUp() override {
    GameLayerTest::SetUp();
    RegisterEntityLibraryHooks();
    const MenuMessageHooks hooks = RecordingHooks();
    SetMenuMessageHooks(hooks);
    // Recorded lines and the edited subject are globals and would otherwise carry over from the
    // test before.
    Acted().clear();
    gEdited = vuNullId;
  }
  void TearDown() override {
    // Empty hooks go in before the base class tears down, so nothing that happens later is
    // recorded through these lambdas.
    SetMenuMessageHooks({});
    GameLayerTest::TearDown();
  }

  // The message as the machine at `from` sends it, rebuilt here from its bytes and processed;
  // what the hooks were asked.
  template <class M>
  std::vector<std::string> Deliver(M* built, uint32_t from) {
    // Taking and dropping a reference frees the built message once its bytes are written; the
    // caller must not use it after Deliver.
    built->Ref();
    std::vector<uint8_t> body(static_cast<size_t>(built->Size()));
    platform::ByteWriter out(body.data(), body.size());
    EXPECT_EQ(built->Write(out), built->Size());
    built->Unref();
    // The sender is given here and is independent of any fromId or requesterId inside the body,
    // which lets a test set the two apart.
    VuMessage* got = VuBuildReceivedMessage(M::kType, VuSessionId(from), vuLocalSession, body.data(), body.size());
    EXPECT_NE(got, nullptr);
    // The failure is already recorded; returning early avoids processing a null message.
    if (got == nullptr) return {};
    got->Ref();
    got->Process(false);
    got->Unref();
    std::vector<std::string> acted;
    // The swap empties the shared list, so the next delivery starts with none.
    acted.swap(Acted());
    return acted;
  }
  uint32_t Local() const { return local_->Id().creator; }
};

using Lines = std::vector<std::string>;

TEST_F(MenuMessagesTest, AChatLineReachesTheChatWindowsEndingAtItsFirstZeroAndNeverFormatted) {
  const struct {
    std::string text;
    const char* shown;
  } cases[] = {{"hello", "hello"}, {std::string("hi\0there", 8), "hi"}, {"%s%n%x", "%s%n%x"}, {"", ""}};
  for (const auto& c : cases) {
    auto* chat = new UI_SendChatMsg(vuNullId, nullptr, false);
    chat->fromId = VuSessionId(kOther);
    chat->text = c.text;
    // The line begins with the sender's creator number in decimal, 167772162 for 0x0A000002. The
    // text "hi\0there" is sent with all its 8 characters but shown as "hi", and "%s%n%x" appears
    // literally.
    EXPECT_EQ(Deliver(chat, kOther), Lines{"chat " + std::to_string(kOther) + " " + c.shown});
  }
  // An in-flight text for an aircraft not here goes nowhere.
  auto* text = new UI_SendChatMsg(vuNullId, nullptr, false);
  text->kind = UI_SendChatMsg::kInFlight;
  // No entity with this id is in the database, so the text has no aircraft to be shown for.
  text->toId = VU_ID{0x999, kOther};
  text->text = "bandit";
  EXPECT_EQ(Deliver(text, kOther), Lines{});
}

TEST_F(MenuMessagesTest, ALogbookIsSentToAnotherSessionThatAsksButNotToThisOne) {
  auto* request = new RequestLogbookMsg(vuNullId, nullptr, false);
  request->requesterId = VuSessionId(kOther);
  EXPECT_EQ(Deliver(request, kOther), Lines{"logbook to " + std::to_string(kOther)});
  auto* own = new RequestLogbookMsg(vuNullId, nullptr, false);
  // The message still arrives from the other machine, but it names this machine's session as the
  // requester. That field decides, not the sender, and no logbook is sent.
  own->requesterId = local_->Id();
  EXPECT_EQ(Deliver(own, kOther), Lines{});
}

TEST_F(MenuMessagesTest, SharedMenuEventsActForAnotherSenderAndTheSubjectTheScreensEdit) {
  const VU_ID subject{0x500, 0x77};
  gEdited = subject;
  const struct {
    const char* what;
    uint8_t kind;
    bool fromLocal;
    VU_ID about;
    Lines acted;
  } cases[] = {
      {"victory condition", UISendKind::victoryCondition, false, vuNullId, {"victory 1=2"}},
      {"victory condition of this machine", UISendKind::victoryCondition, true, vuNullId, {}},
      {"engagement over", UISendKind::endEngagement, true, vuNullId, {"end"}},
      {"third key", UISendKind::pilotRecordKey, false, vuNullId, {"key3 2"}},
      {"shared table", UISendKind::sharedTable, false, subject, {"table 1234"}},
      {"shared table of another subject", UISendKind::sharedTable, false, VU_ID{0x501, 0x77}, {}},
      {"shared table of this machine", UISendKind::sharedTable, true, subject, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto* m = new UISendMsg(vuNullId, nullptr, false);
    // Every case is delivered from the other machine, so "of this machine" rests on fromId alone.
    // A victory condition or table change from here is ignored, while the end of an engagement
    // acts even then.
    m->fromId = c.fromLocal ? local_->Id() : VuSessionId(kOther);
    m->kind = c.kind;
    // Four different values show which one a hook gets: the victory condition takes a and b, the
    // pilot record key takes just b, and the shared table takes all four.
    m->a = 1;
    m->b = 2;
    m->c = 3;
    m->d = 4;
    m->subjectId = c.about;
    EXPECT_EQ(Deliver(m, kOther), c.acted);
  }
}

TEST_F(MenuMessagesTest, CampaignEventNoticesSetFlagsAndShowTextsInTheMenus) {
  const struct {
    uint32_t kind;
    uint16_t value16;
    uint8_t value8;
    Lines acted;
  } cases[] = {{CampEventDataKind::happened, 12, 1, {"event 12 on"}},
               {CampEventDataKind::happened, 12, 0, {"event 12 off"}},
               {CampEventDataKind::eventText, 5, 0, {"text 1065"}}};
  for (const auto& c : cases) {
    auto* m = new CampEventDataMsg(vuNullId, nullptr, false);
    m->kind = c.kind;
    // value16 is the event or text number and value8 the flag: 12 with 1 gives "event 12 on", with
    // 0 "event 12 off". For a text, number 5 is shown as 1065.
    m->value16 = c.value16;
    m->value8 = c.value8;
    EXPECT_EQ(Deliver(m, kOther), c.acted);
  }
}

TEST_F(MenuMessagesTest, ADataToggleIsTakenOnlyFromThisMachinesOwnAddress) {
  auto* entity = new TestGameEntity(kAirVehicle);
  // The entity is put in the database so that the toggle can find it by id. Without it, the
  // refusal of the other sender would prove nothing.
  ASSERT_EQ(vuDatabase->SilentInsert(entity), 1);
  for (const uint32_t from : {kOther, Local()}) {
    auto* toggle = new SimDataToggleMsg(entity->Id(), nullptr, false);
    toggle->value = 3;
    // The same toggle is sent twice and differs just in the sending address, so the address alone
    // explains the different outcome.
    EXPECT_EQ(Deliver(toggle, from), from == kOther ? Lines{} : Lines{"toggle 3"});
  }
}

// The session that owns a game another machine made: what is sent to it, as (kind, sender).
class OwnerSession : public gamelayer::RemoteSession {
 public:
  using RemoteSession::RemoteSession;
  // Stands in for the network: UI messages are noted by kind and sender, others pass unnoted, and
  // the returned size reports a message as sent.
  int SendMessage(VuMessage* message) override {
    if (const auto* ui = dynamic_cast<UISendMsg*>(message)) sent.emplace_back(ui->kind, ui->fromId);
    return message->Size();
  }
  std::vector<std::pair<int, VU_ID>> sent;
};

// Gives the test a way to change a game's owner directly, as if another machine had made the game.
class OwnedGame : public VortanGameEntity {
 public:
  using VortanGameEntity::VortanGameEntity;
  void OwnedBy(VU_ID owner) { SetOwnerIdQuietly(owner); }
};

TEST_F(MenuMessagesTest, AUIMessageForTheGamesOwnerGoesToItsSessionOnlyWhenAnotherMachineOwnsTheGame) {
  auto* owner = new OwnerSession(kOther);
  ASSERT_EQ(vuDatabase->SilentInsert(owner), 1);
  vuGlobalGroup->SetConnected(true);
  // Outside a game nothing is sent.
  SendUIMessageToGameOwner(UISendKind::menusEvent);
  EXPECT_TRUE(owner->sent.empty());

  auto* game = new OwnedGame(1, "Dawn");
  game->OwnedBy(owner->Id());
  ASSERT_EQ(vuDatabase->SilentInsert(game), 1);
  // The local session has to be in the game, because the message goes to the owner of the game it
  // is in.
  ASSERT_GE(VuLocalJoinGame(game), 0);
  owner->EnterGameQuietly(game->Id());
  // Online, as a joined machine is: connected, with an address of its own.
  const VU_ID savedLocal = vuLocalSession;
  vuLocalSession.creator = 0x0A000001;
  SendUIMessageToGameOwner(UISendKind::menusEvent);
  ASSERT_EQ(owner->sent.size(), 1u);
  EXPECT_EQ(owner->sent[0].first, UISendKind::menusEvent);
  EXPECT_EQ(owner->sent[0].second, local_->Id());

  // This machine's own game has no owner elsewhere to ask.
  owner->sent.clear();
  game->OwnedBy(local_->Id());
  SendUIMessageToGameOwner(UISendKind::menusEvent);
  EXPECT_TRUE(owner->sent.empty());
  vuLocalSession = savedLocal;
  // The global group's connected flag was raised by this test and is lowered again before it ends.
  vuGlobalGroup->SetConnected(false);
}

}  // namespace

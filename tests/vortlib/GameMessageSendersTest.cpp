// Who may send the campaign's messages: each arrives once from the session its check names and
// acts, once from another machine's session and is refused with a log line, changing nothing.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "LogCapture.h"
#include "VuTestLibrary.h"
#include "vortlib/EntityLibraryGlue.h"
#include "vortlib/GameMessageFactory.h"
#include "vortlib/messages/game/CampaignMessageHooks.h"
#include "vortlib/messages/game/CampaignMessages.h"
#include "vortlib/messages/game/MenuMessages.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuMessageQueue.h"

namespace {

// Checks who may cause a campaign act, by sending real messages through the receive queue and
// reading back what was done. The recording hooks stand in for the campaign and append a text per
// act to the list behind Acted(). From() empties that list, lets one message arrive from a chosen
// session, dispatches it and returns the acts with whether a refusal was logged. SetUp must
// install the hooks before any message is dispatched. The tests give the game to the remote
// session where ownership decides, while the stranger never owns it.
constexpr uint32_t kStrangerAddress = 0x0A000003;

// What the campaign was asked to do.
std::vector<std::string>& Acted() {
  // Built on first use and shared by the hooks, which capture nothing and so can only reach the
  // list through this function.
  static std::vector<std::string> acted;
  return acted;
}

CampaignMessageHooks RecordingHooks() {
  CampaignMessageHooks hooks;
  hooks.setBullseye = [](int16_t x, int16_t y) { Acted().push_back("bullseye " + std::to_string(x) + "," + std::to_string(y)); };
  hooks.teamMessage = [](const TeamMsg& m) { Acted().push_back("team " + std::to_string(m.team)); };
  hooks.objectiveMessage = [](const ObjectiveMsg& m) {
    Acted().push_back("objective " + std::to_string(m.code));
    return 1;
  };
  hooks.dontPlan = [](const DontPlanMsg& m) { Acted().push_back("hold " + std::to_string(m.campId)); };
  hooks.sendAllEvalData = [] { Acted().push_back("send evaluation"); };
  // Reports every pilot as held, with zero counts. A pilot record for one that is not held is
  // dropped without an act, so returning false here would make the owner's record look ignored.
  hooks.findEvalPilot = [](uint16_t, uint8_t, EvalPilotCounts* counts) {
    *counts = {};
    return true;
  };
  hooks.storeEvalPilot = [](uint16_t flight, uint8_t slot, const EvalPilotCounts&) {
    Acted().push_back("pilot " + std::to_string(flight) + "/" + std::to_string(slot));
  };
  return hooks;
}

class GameMessageSendersTest : public VuPostingTest {
 protected:
  void SetUp() override {
    VuPostingTest::SetUp();
    RegisterEntityLibraryHooks();
    // The stranger goes into the database as a session of its own, so its messages differ from the
    // remote's in who sends them, not in coming from an unknown machine.
    stranger_ = new TestSession(kStrangerAddress, 0xFFFFFFFF, "stranger");
    ASSERT_EQ(vuDatabase->SilentInsert(stranger_), 1);
    const CampaignMessageHooks hooks = RecordingHooks();
    SetCampaignMessageHooks(hooks);
    Acted().clear();
  }
  void TearDown() override {
    // Emptied before the base class tears down, so that no later message reaches this fixture's
    // lambdas.
    SetCampaignMessageHooks({});
    SetVuxGameHooks({});
    VuPostingTest::TearDown();
  }

  // The message arrives from the session and is dispatched: what the campaign did, and whether a
  // refusal was logged.
  std::pair<std::vector<std::string>, bool> From(VU_ID sender, VuMessage* message) {
    // The capture has to exist before the dispatch, because the refusal is written while the
    // message is being handled.
    const LogCapture log("mp");
    Acted().clear();
    EXPECT_NE(Arrive(message, sender), -100);
    queue_->DispatchMessages(false);
    // A refusal is recognised by the word "refused" in the captured text; rewording that log line
    // breaks these tests. The list is copied, so a later From() does not change an earlier result.
    return {Acted(), log.Text().find("refused") != std::string::npos};
  }

  TestSession* stranger_ = nullptr;
};

TEST_F(GameMessageSendersTest, OnlyTheSessionTheCheckNamesIsHeard) {
  const VU_ID remote = remote_->Id();
  const VU_ID stranger = stranger_->Id();
  ProbeEntity* objective = RemoteEntity(kPlainType);
  struct Case {
    const char* what;
    // A builder rather than a finished message, since each case is sent twice and every send hands
    // a new object to the queue. The builders ignore the sender they are given, so both copies
    // have the same content and only the session they arrive from differs.
    std::function<VuMessage*(VU_ID sender)> build;  // the message as the sender builds it
    const char* acted;
  };
  const Case cases[] = {
      {"bullseye from the game's owner",
       [&](VU_ID) {
         auto* m = new CampMsg(vuNullId, game_, false);
         m->code = CampMsg::kSetBullseye, m->x = 390, m->y = 464;
         return m;
       },
       "bullseye 390,464"},
      {"team relations from the game's owner",
       [&](VU_ID) {
         auto* m = new TeamMsg(vuNullId, game_, false);
         m->team = 2, m->kind = 0, m->index = 3, m->value = 1;
         return m;
       },
       "team 2"},
      {"schedule answer from the game's owner",
       [&](VU_ID) {
         auto* m = new ObjectiveMsg(objective->Id(), game_, false);
         // The code selects the check: by the case names, 3 is judged by the game's owner and 0,
         // in the next case, by the objective's owner.
         m->code = 3;
         return m;
       },
       "objective 3"},
      {"capture from the objective's owner",
       [&](VU_ID) {
         auto* m = new ObjectiveMsg(objective->Id(), game_, false);
         m->code = 0, m->data[0] = 2;
         return m;
       },
       "objective 0"},
      {"hold from the session it names",
       [&](VU_ID) {
         // Names the remote session even when the stranger sends it, so the refusal comes from the
         // mismatch between the sender and the session named.
         auto* m = new DontPlanMsg(remote, game_, false);
         m->campId = 77, m->code = 1;
         return m;
       },
       "hold 77"},
      {"evaluation request from the session it names",
       [&](VU_ID) {
         auto* m = new SendEvalMsg(remote, game_, false);
         m->kind = EvalKind::request;
         return m;
       },
       "send evaluation"},
  };
  // The cases that depend on the game's owner hold only after this; the stranger then owns nothing
  // they ask about.
  game_->SetOwnerId(remote);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto heard = From(remote, c.build(remote));
    // Compares the whole list, so an act done twice fails as well as a missing one.
    EXPECT_EQ(heard.first, std::vector<std::string>{c.acted});
    EXPECT_FALSE(heard.second);
    const auto refused = From(stranger, c.build(stranger));
    EXPECT_TRUE(refused.first.empty());
    EXPECT_TRUE(refused.second);
  }
}

// Unlike a request, a pilot record is judged by who owns the game, not by the session it names.
TEST_F(GameMessageSendersTest, APilotRecordOverwritesOnlyFromTheGamesOwner) {
  const VU_ID stranger = stranger_->Id();
  const auto record = [&](VU_ID session, uint8_t slot) {
    auto* m = new SendEvalMsg(session, game_, false);
    m->kind = EvalKind::pilot, m->flight = 901, m->slot = slot;
    return m;
  };
  game_->SetOwnerId(remote_->Id());
  EXPECT_EQ(From(remote_->Id(), record(remote_->Id(), 2)).first, std::vector<std::string>{"pilot 901/2"});
  // The stranger names itself here, which would satisfy a check on the named session; it is still
  // refused because the remote owns the game.
  const auto notOwner = From(stranger, record(stranger, 2));
  EXPECT_TRUE(notOwner.first.empty());
  EXPECT_TRUE(notOwner.second);
  // Slot 4 is the first one past the end. The sender is the rightful owner, so this refusal can
  // only come from the slot.
  const auto badSlot = From(remote_->Id(), record(remote_->Id(), 4));
  EXPECT_TRUE(badSlot.first.empty()) << "slots run 0..3";
  EXPECT_TRUE(badSlot.second);
}

TEST_F(GameMessageSendersTest, ALatencyReplyCountsOnlyWhenARequestAwaitsIt) {
  // A known starting value, so that both an unwanted change and a wanted one show up against 100.
  remote_->SetLatency(100);
  const auto reply = [] {
    auto* m = new SessionLatencyMsg(vuNullId, vuLocalSessionEntity, false);
    m->request = 0;
    return m;
  };
  EXPECT_TRUE(From(remote_->Id(), reply()).second) << "nothing was asked";
  EXPECT_EQ(remote_->Latency(), 100u);

  // Opens the wait for one reply. The first reply closes it again, which is why the same reply is
  // accepted once below and then refused.
  SendSessionLatencyRequest(remote_);
  EXPECT_TRUE(remote_->LatencyReplyAwaited());
  EXPECT_FALSE(From(remote_->Id(), reply()).second);
  EXPECT_FALSE(remote_->LatencyReplyAwaited());
  // The reply arrives almost at once, so the measured time is far below 100 and pulls the latency
  // down.
  EXPECT_LT(remote_->Latency(), 100u) << "smoothed toward the measured half round trip";
  EXPECT_TRUE(From(remote_->Id(), reply()).second) << "a second reply to one request";
}

// Each kind of evaluation message does its own work with the records this machine holds: a
// request sends them all, a dogfight pilot's counts raise the held ones (or ask again soon when
// none is held), a pilot record overwrites the held one, and any other kind changes nothing.
TEST_F(GameMessageSendersTest, EachEvaluationKindDoesItsOwnWork) {
  CampaignMessageHooks hooks = RecordingHooks();
  // Flight 901 has every slot's record held: score 5, counts 1, 9, 3; flight 902 none.
  hooks.findEvalPilot = [](uint16_t flight, uint8_t, EvalPilotCounts* counts) {
    *counts = {};
    counts->score = 5;
    counts->counts[0] = 1, counts->counts[1] = 9, counts->counts[2] = 3;
    // The counts are filled in for flight 902 too, so code that ignored this result would store a
    // record for it and fail the case that expects none.
    return flight == 901;
  };
  hooks.storeEvalPilot = [](uint16_t flight, uint8_t slot, const EvalPilotCounts& counts) {
    Acted().push_back("pilot " + std::to_string(flight) + "/" + std::to_string(slot) + " " +
                      std::to_string(counts.score) + " " + std::to_string(counts.counts[0]) + " " +
                      std::to_string(counts.counts[1]) + " " + std::to_string(counts.counts[2]));
  };
  // Notes only that a new request was scheduled; the time passed is not checked.
  hooks.setEvalResendTime = [](VU_TIME) { Acted().push_back("ask again"); };
  SetCampaignMessageHooks(hooks);
  game_->SetOwnerId(remote_->Id());
  const struct {
    const char* what;
    // A plain number, so that the last case can send a kind that does no work.
    uint32_t kind;
    uint16_t flight;
    uint8_t slot;
    std::vector<std::string> acted;
    bool refused;
  } cases[] = {
      {"a request", EvalKind::request, 0, 0, {"send evaluation"}, false},
      {"a dogfight pilot held", EvalKind::dogfightPilot, 901, 1, {"pilot 901/1 7 1 12 3"}, false},
      {"a dogfight pilot not held", EvalKind::dogfightPilot, 902, 1, {"ask again"}, false},
      {"a dogfight pilot in slot 4", EvalKind::dogfightPilot, 901, 4, {}, true},
      {"a pilot record held", EvalKind::pilot, 901, 2, {"pilot 901/2 7 0 12 3"}, false},
      {"a pilot record not held", EvalKind::pilot, 902, 2, {}, false},
      {"kind 2", 2, 901, 0, {}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The remote session is both the one named and the game's owner, so it passes either sender
    // check and slot 4 remains the only cause of a refusal.
    auto* m = new SendEvalMsg(remote_->Id(), game_, false);
    m->kind = c.kind, m->flight = c.flight, m->slot = c.slot;
    m->counts.score = 7;
    // Chosen against the held 1, 9, 3 to be lower, higher and equal. Raising keeps the larger of
    // each and gives 1, 12, 3; overwriting gives 0, 12, 3. The score goes from 5 to 7 both ways.
    m->counts.counts[0] = 0, m->counts.counts[1] = 12, m->counts.counts[2] = 3;
    const auto heard = From(remote_->Id(), m);
    EXPECT_EQ(heard.first, c.acted);
    EXPECT_EQ(heard.second, c.refused);
  }
}

}  // namespace

// Who may send the combat, sim camp and track messages that change another machine's entities: a
// message from anyone else logs one line naming its class and its sender and changes nothing; the
// same message from the owner goes through to the layer it is for.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameEntityFixture.h"
#include "LogCapture.h"
#include "VuTestLibrary.h"
#include "vortlib/EntityLibraryGlue.h"
#include "vortlib/GameMessageFactory.h"
#include "vortlib/messages/game/CombatMessages.h"
#include "vortlib/messages/game/EnvironmentMessages.h"
#include "vortlib/messages/game/MessageHooks.h"
#include "vortlib/messages/game/SimCampMsg.h"

namespace {

// The hook lambdas capture nothing, so they reach the running test's list through this pointer.
// SetUp aims it at the fixture's calls_ and TearDown sets it back to null; a hook that runs
// outside that span finds null in Called and records nothing.
std::vector<std::string>* gCalls = nullptr;
void Called(const std::string& what) {
  if (gCalls != nullptr) gCalls->push_back(what);
}

// No test here creates a session for this address, so a message built with it as sender comes from
// a machine that owns none of the test's entities.
constexpr uint32_t kStrangerAddress = 0x0A000003;

class MessageSendersTest : public VuPostingTest {
 protected:
  void SetUp() override {
    VuPostingTest::SetUp();
    VuxSetClassEntryHook(GameTestClassEntry);
    RegisterEntityLibraryHooks();
    // The other machine plays in the local session's game.
    remote_->EnterGameQuietly(game_);
    ASSERT_EQ(game_->AddSession(remote_), 1);
    // Drops whatever was sent while the session joined, so that a test starts from an empty list
    // of sent messages.
    TakeSent();
    gCalls = &calls_;
    SimMessageHooks sim;
    sim.deathSimEntity = [](VuEntity*, const DeathMsg&) { Called("sim death"); };
    sim.storesEvent = [](VuEntity*, int kind, int station) {
      Called("stores " + std::to_string(kind) + " " + std::to_string(station));
    };
    // Records the number of surfaces rather than their values, which shows that the array survived
    // the write and the read. It returns true, and the owner's message is then expected to give
    // "surfaces 3" followed by "surface time".
    sim.applyControlSurfaces = [](VuEntity*, const ControlSurfaceMsg& m) {
      Called("surfaces " + std::to_string(m.surfaces.size()));
      return true;
    };
    sim.noteControlSurfaceTime = [](VuEntity*) { Called("surface time"); };
    // The casts to int keep decimals out of the text: x 5000.0 and speed 320.0 become "airframe
    // 5000 320". The other coordinates are not recorded.
    sim.setAirframePosition = [](VuEntity*, float x, float, float, float speed) {
      Called("airframe " + std::to_string(static_cast<int>(x)) + " " + std::to_string(static_cast<int>(speed)));
    };
    // Records nothing, so the list expected for a position answer holds the airframe line alone;
    // the yaw is checked on the entity itself.
    sim.setAirframeAttitude = [](VuEntity*, float, float, float) {};
    SetSimMessageHooks(sim);
    CampaignCombatMessageHooks campaign;
    campaign.death = [](const DeathMsg&, VuEntity*, VuEntity*, VuEntity*, VuEntity*) { Called("campaign death"); };
    // Each cell belongs to team 2, which gives the eject test its ground of another team whatever
    // the position.
    campaign.cellOwner = [](int16_t, int16_t) { return 2; };
    campaign.setPilotStatus = [](VuEntity*, int slot, int status) {
      Called("pilot " + std::to_string(slot) + " " + std::to_string(status));
    };
    campaign.simCamp = [](VuEntity*, VuSessionEntity*, int code, const std::vector<uint8_t>&) {
      Called("sim camp " + std::to_string(code));
    };
    SetCampaignCombatMessageHooks(campaign);
    EvaluationMessageHooks evaluation;
    evaluation.eject = [](const EjectMsg&, int status) { Called("eject " + std::to_string(status)); };
    SetEvaluationMessageHooks(evaluation);
  }
  // The hooks are set outside the fixture object and would outlive it, so each set is replaced by
  // an empty one. The held messages are released here, before the base class's teardown; left to
  // the member destructors, they would go after it.
  void TearDown() override {
    SetSimMessageHooks({});
    SetCampaignCombatMessageHooks({});
    SetEvaluationMessageHooks({});
    gCalls = nullptr;
    held_.clear();
    SetVuxGameHooks({});
    VuPostingTest::TearDown();
  }

  // An entity of the session, in the database.
  KindEntity* Entity(VU_ID owner, uint16_t type = kAirVehicle) {
    auto* entity = new KindEntity(type);
    // The owner is set before the insertion, so the entity is already the right session's when the
    // database gets it. The tests keep a raw pointer and do not delete it.
    entity->SetOwnerIdQuietly(owner);
    EXPECT_EQ(vuDatabase->SilentInsert(entity), 1);
    return entity;
  }

  // The message as it arrives from the sender: its bytes read back by the factory, then processed.
  template <class Message>
  Message* Arrived(Message& sent, VU_ID sender) {
    // The buffer is exactly as large as Size says, and Write must return that same number, so a
    // Size that disagrees with the written fields fails here.
    Bytes bytes(static_cast<size_t>(sent.Size()));
    platform::ByteWriter out(bytes.data(), bytes.size());
    EXPECT_EQ(sent.Write(out), sent.Size());
    // The sender is passed beside the bytes, not inside them. That lets one message object arrive
    // from the owner, from a stranger or from this machine with the same body.
    VuMessage* message = VuBuildReceivedMessage(Message::kType, sender, vuLocalSession, bytes.data(), bytes.size());
    EXPECT_NE(message, nullptr);
    // EXPECT_NE lets the function go on after a failure, so null has to be caught before the
    // message is held and processed.
    if (message == nullptr) return nullptr;
    // The fixture holds the message until TearDown, so the pointer returned below stays usable for
    // the rest of the test.
    held_.push_back(std::make_unique<Held>(message));
    // The cast is not checked at run time; it relies on the factory building a Message for
    // Message::kType.
    auto* typed = static_cast<Message*>(message);
    typed->Process(false);
    return typed;
  }

  // The exchange leaves calls_ empty, so each check sees just the calls made since the one before
  // it.
  std::vector<std::string> TakeCalls() { return std::exchange(calls_, {}); }

  std::vector<std::string> calls_;
  std::vector<std::unique_ptr<Held>> held_;
};

// The refusal line of the class from the session.
std::string Refusal(const char* className, VU_ID sender) {
  // The text has to match the logged line to the character: num first, then creator, each as eight
  // hex digits. The fixed parts and the two numbers take 31 characters, which leaves 64 for the
  // class name before snprintf cuts the text short.
  char text[96];
  std::snprintf(text, sizeof text, "%s from %08x:%08x refused", className, sender.num, sender.creator);
  return text;
}

// Both messages are built once and sent through Arrived in each case, so the sender is all that
// differs between a refusal and a full run of the hooks.
TEST_F(MessageSendersTest, DeathAndEjectComeOnlyFromTheOwnerOfTheDeadOrEjectingAircraft) {
  const VU_ID owner = remote_->Id();
  const VU_ID stranger = VuSessionId(kStrangerAddress);
  KindEntity* aircraft = Entity(owner);
  aircraft->SetEntityKind(EntityKind::sim);
  KindEntity* flight = Entity(owner, kPlainFlight);
  flight->flight = true;
  flight->campId = 7;

  DeathMsg death(aircraft->Id(), nullptr, false);
  // The aircraft is named twice, as the message's target and as the dead entity in its body.
  death.parties.dEntityID = aircraft->Id();
  EjectMsg eject(aircraft->Id(), nullptr, false);
  eject.ejectedId = aircraft->Id();
  eject.flightId = flight->Id();
  eject.flightCampId = 7;
  eject.pilotSlot = 2;

  // The eject row expects status 3 in both calls: campaign id 7 plus slot 2 is 9, which 3 divides,
  // so the slot is marked "pilot 2 3" and the evaluation hook gets "eject 3".
  const struct {
    VU_ID sender;
    std::vector<std::string> deathCalls, ejectCalls;
  } cases[] = {
      {stranger, {}, {}},
      // Over ground of another team (the cell's owner 2), campaign id 7 + slot 2 is divisible by 3.
      {owner, {"sim death", "campaign death"}, {"pilot 2 3", "eject 3"}},
  };
  for (const auto& c : cases) {
    // A new capture for each case keeps the refusals of one sender out of the count of the next.
    const LogCapture log("mp");
    Arrived(death, c.sender);
    EXPECT_EQ(TakeCalls(), c.deathCalls);
    Arrived(eject, c.sender);
    EXPECT_EQ(TakeCalls(), c.ejectCalls);
    const int refusals = c.sender == owner ? 0 : 1;
    EXPECT_EQ(log.Count(Refusal("DeathMsg", c.sender)), refusals);
    EXPECT_EQ(log.Count(Refusal("EjectMsg", c.sender)), refusals);
  }
}

TEST_F(MessageSendersTest, ControlSurfacesAndStoresEventsComeOnlyFromTheAircraftsOwner) {
  const VU_ID owner = remote_->Id();
  const VU_ID stranger = VuSessionId(kStrangerAddress);
  KindEntity* aircraft = Entity(owner);
  aircraft->airplane = true;
  // This is the target of the track messages. The aircraft that the stores event concerns is named
  // by trackedId instead, and both belong to the remote session.
  KindEntity* radar = Entity(owner);

  ControlSurfaceMsg surfaces(aircraft->Id(), nullptr, false);
  surfaces.aircraftId = aircraft->Id();
  surfaces.surfaces = {0.1f, 0.2f, 0.3f};
  surfaces.previous = {0.0f, 0.0f, 0.0f};
  surfaces.inputs = {1.0f};
  for (const auto& c : {std::pair{stranger, std::vector<std::string>{}},
                        std::pair{owner, std::vector<std::string>{"surfaces 3", "surface time"}}}) {
    const LogCapture log("mp");
    Arrived(surfaces, c.first);
    EXPECT_EQ(TakeCalls(), c.second);
    EXPECT_EQ(log.Count(Refusal("ControlSurfaceMsg", c.first)), c.first == owner ? 0 : 1);
  }

  // An expected line reads kind, then station: "stores 8 4" is a jettison with the message's value
  // 4 passed on as the station.
  const struct {
    uint16_t kind;
    VU_ID sender;
    std::vector<std::string> calls;
  } tracks[] = {
      {TrackKind::jettison, stranger, {}},
      {TrackKind::selectStation, stranger, {}},
      {TrackKind::detachWeapon, stranger, {}},
      {TrackKind::jettison, owner, {"stores 8 4"}},
      {TrackKind::selectStation, owner, {"stores 9 4"}},
      {TrackKind::detachWeapon, owner, {"stores 10 4"}},
      {TrackKind::jettison, vuLocalSession, {}},  // this machine's own: nothing to mirror
  };
  for (const auto& t : tracks) {
    SCOPED_TRACE(t.kind);
    const LogCapture log("mp");
    TrackMsg track(t.kind, radar->Id(), nullptr, false);
    track.trackedId = aircraft->Id();
    track.value = 4;
    Arrived(track, t.sender);
    EXPECT_EQ(TakeCalls(), t.calls);
    // An empty call list does not imply a refusal here. A message from this machine itself is
    // dropped without a log line, so two senders expect zero lines and the stranger one.
    EXPECT_EQ(log.Count(Refusal("TrackMsg", t.sender)), t.sender == owner || t.sender == vuLocalSession ? 0 : 1);
  }
}

// Each row arrives from the remote session; the entity's owner, the code and the named requester
// vary. A plain deaggregate passes on a local entity when the requester is the sender, while the
// two codes that carry data pass when the sender owns the entity.
TEST_F(MessageSendersTest, ASimCampRequestActsOnlyForItsSenderAndDeaggregationDataOnlyFromTheOwner) {
  const VU_ID remote = remote_->Id();
  KindEntity* local = Entity(vuLocalSession, kPlainFlight);
  KindEntity* theirs = Entity(remote, kPlainFlight);
  const struct {
    VuEntity* entity;
    uint32_t code;
    VU_ID requester;
    std::vector<std::string> calls;
  } cases[] = {
      {local, SimCampCode::deaggregate, remote, {"sim camp 1"}},
      {local, SimCampCode::deaggregate, vuLocalSession, {}},  // names this machine, sent by another
      {local, SimCampCode::deaggregateFromData, remote, {}},  // data about an entity it does not own
      {local, SimCampCode::reaggregateFromData, remote, {}},
      {theirs, SimCampCode::deaggregateFromData, remote, {"sim camp 4"}},
      {theirs, SimCampCode::reaggregateFromData, remote, {"sim camp 3"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.code << (c.entity == local ? " local" : " remote"));
    const LogCapture log("mp");
    SimCampMsg message(c.entity->Id(), nullptr, false);
    message.code = c.code;
    message.requesterId = c.requester;
    // Three arbitrary bytes are enough, since the hook records the code and ignores the data.
    message.data = {1, 2, 3};
    Arrived(message, remote);
    EXPECT_EQ(TakeCalls(), c.calls);
    // Unlike the track messages, each row here that reaches no hook must have logged a refusal.
    EXPECT_EQ(log.Count(Refusal("SimCampMsg", remote)), c.calls.empty() ? 1 : 0);
  }
}

TEST_F(MessageSendersTest, APositionRequestIsAnsweredToItsRequesterAndTheAnswerMovesTheEntity) {
  KindEntity* local = Entity(vuLocalSession);
  local->SetPosition(1000.0f, 2000.0f, -300.0f);
  local->speed = 250.0f;
  // Clears anything sent by the insertion or the move, so that the count of one below covers the
  // answer alone.
  TakeSent();
  SimCampMsg request(local->Id(), nullptr, false);
  request.code = SimCampCode::positionRequest;
  request.requesterId = remote_->Id();
  Arrived(request, remote_->Id());
  // One answer, reliable, to the requester: code 9 with the entity's position record.
  ASSERT_EQ(SentMessages().size(), 1u);
  const SentMessage& sent = SentMessages()[0];
  EXPECT_NE(sent.line.find("type 26"), std::string::npos);
  EXPECT_NE(sent.line.find("to 00000003:0a000002"), std::string::npos);
  // The captured wire bytes begin with a header whose length varies by message, so it is read
  // first and skipped. The factory takes the body alone, as it does in Arrived.
  VuMessageHeader header;
  ASSERT_TRUE(VuReadMessageHeader(sent.wire.data(), sent.wire.size(), &header));
  const Bytes body(sent.wire.begin() + header.headerSize, sent.wire.end());
  // Sender and target are the other way round from Arrived: the answer is built as the remote
  // machine would receive it from this one.
  VuMessage* built = VuBuildReceivedMessage(26, vuLocalSession, remote_->Id(), body.data(), body.size());
  ASSERT_NE(built, nullptr);
  const Held held(built);
  const auto* reply = static_cast<SimCampMsg*>(built);
  EXPECT_EQ(reply->code, SimCampCode::positionAnswer);
  // The answer names the session that gives it, not the one that asked.
  EXPECT_EQ(reply->requesterId, vuLocalSession);
  SimCampPosition told;
  ASSERT_TRUE(platform::DecodeFields(told, reply->data.data(), reply->data.size()));
  EXPECT_FLOAT_EQ(told.x, 1000.0f);
  EXPECT_FLOAT_EQ(told.z, -300.0f);
  EXPECT_FLOAT_EQ(told.speed, 250.0f);
  TakeSent();

  // The answer as the other machine sends it back about its own entity.
  KindEntity* theirs = Entity(remote_->Id());
  theirs->airplane = true;
  SimCampPosition position;
  position.x = 5000.0f;
  position.y = 6000.0f;
  position.z = -700.0f;
  position.speed = 320.0f;
  position.yaw = 1.0f;
  SimCampMsg answer(theirs->Id(), nullptr, false);
  answer.code = SimCampCode::positionAnswer;
  answer.requesterId = remote_->Id();
  // The record is appended to an empty data array. The size check after it makes sure that the
  // byte added later turns a valid record into one that is exactly one too long.
  platform::AppendFields(position, answer.data);
  ASSERT_EQ(answer.data.size(), static_cast<size_t>(SimCampPosition::kSize));
  Arrived(answer, remote_->Id());
  EXPECT_FLOAT_EQ(static_cast<float>(theirs->XPos()), 5000.0f);
  EXPECT_FLOAT_EQ(static_cast<float>(theirs->ZPos()), -700.0f);
  EXPECT_FLOAT_EQ(theirs->Yaw(), 1.0f);
  // The position reaches the simulation's airframe as well as the entity, so both are checked.
  EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"airframe 5000 320"}));

  // An answer that is not one position record moves nothing.
  const LogCapture log("mp");
  answer.data.push_back(0);
  // The entity is moved away from 5000 first; otherwise a wrongly accepted answer would put it
  // where it already stood and the test could not tell.
  theirs->SetPosition(1.0f, 1.0f, 1.0f);
  Arrived(answer, remote_->Id());
  EXPECT_FLOAT_EQ(static_cast<float>(theirs->XPos()), 1.0f);
  EXPECT_EQ(log.Count(Refusal("SimCampMsg", remote_->Id())), 1);
}

}  // namespace

// Who may send the wingman, divert and controllers' messages, and the values each one takes: a
// message from the session its check names reaches the brain or the campaign; one from another
// machine, or with a value out of its range, logs one refusal naming its class and its sender and
// reaches nothing. Then what the controllers answer where distances, counts and the world's
// answers decide. Recording hooks stand in for the brains and the campaign.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <utility>
#include <string>
#include <vector>

#include "GameEntityFixture.h"
#include "LogCapture.h"
#include "VuTestLibrary.h"
#include "vortlib/EntityLibraryGlue.h"
#include "vortlib/GameMessageFactory.h"
#include "vortlib/messages/base/RadioHooks.h"
#include "vortlib/messages/base/RadioMessages.h"
#include "vortlib/messages/controllers/ControllerHooks.h"
#include "vortlib/messages/controllers/ControllerMessages.h"
#include "vortlib/messages/controllers/WingmanMessages.h"
#include "vortlib/messages/game/CampaignMessageHooks.h"
#include "vortlib/messages/game/CampaignMessages.h"
#include "vortlib/messages/game/TaskingMessages.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuMessageQueue.h"

namespace {

// Sends wingman, divert, tower, AWACS, tanker, FAC and campaign messages through the receiving
// path and checks what the hooks recorded, how many refusals were logged and which radio calls
// were made. The fixture installs the recording hooks and points gWorld at its own World, so a
// test fills that World and creates its entities before it sends. From() delivers one message on
// behalf of a chosen session, dispatches it and returns the actions and refusals that followed.
// TakeCalls() gathers the radio calls since it was last called, so tests that check speech call it
// once before sending to drop what came earlier.
constexpr uint32_t kStrangerAddress = 0x0A000003;

// What the brains and the campaign were asked to do, and the answers the world gives them.
struct World {
  // Tests compare the whole list in order, so a hook that runs twice must be expected twice, and
  // rewording a hook's text means changing the expected lists too.
  std::vector<std::string> acted;
  VuEntity* flight = nullptr;     // every sim aircraft's flight
  VU_ID taskingOwner;             // the owner of every team's air tasking manager
  VuEntity* lead = nullptr;       // the flight's only member, in slot 0
};
// The hooks capture nothing and reach the running test's World through this pointer. It is set in
// SetUp and cleared in TearDown, so a hook that uses it can run only between the two.
World* gWorld = nullptr;
void Acted(const std::string& what) { gWorld->acted.push_back(what); }

// Hooks that carry out an order note it as a verb and its main value, such as "divert 9". Those
// that answer a question read the World at the moment of the call, so a test may change an owner
// or the lead between messages.
CampaignMessageHooks RecordingCampaign() {
  CampaignMessageHooks hooks;
  hooks.flightSleeps = [](VuEntity*) { Acted("sleeps"); };
  hooks.airTaskingManagerOwner = [](int) { return gWorld->taskingOwner; };
  hooks.divert = [](DivertMsg& m) {
    Acted("divert " + std::to_string(m.body.mission));
    return 1;
  };
  hooks.teamMessage = [](const TeamMsg& m) { Acted("team " + std::to_string(m.team)); };
  hooks.missionRequest = [](const MissionRequestMsg& m) { Acted("request " + std::to_string(m.request.mission)); };
  // The lead has slot 0 and any other member gets -1, which marks it as outside the flight. Both
  // this and componentBySlot follow world_.lead, so a landing test must set it before the request
  // arrives.
  hooks.componentSlot = [](VuEntity*, VuEntity* member) { return member == gWorld->lead ? 0 : -1; };
  hooks.componentBySlot = [](VuEntity*, int slot) { return slot == 0 ? gWorld->lead : nullptr; };
  hooks.airTasking = [](const AirTaskingMsg& m) {
    Acted("tasking " + std::to_string(m.body.team));
    return 0;
  };
  return hooks;
}

// The answers are fixed so that a result depends on the sender, the values and the positions a
// test chooses: every entity has a brain, an AWACS is airborne, no threat is found and no aircraft
// is in a landing queue already.
ControllerHooks RecordingBrains() {
  ControllerHooks hooks;
  hooks.hasBrain = [](VuEntity*) { return true; };
  hooks.receiveOrders = [](VuEntity*, const WingmanMsg& m) { Acted("orders " + std::to_string(m.command)); };
  hooks.setAtcFlags = [](VuEntity*, uint32_t bits) { Acted("atc flags " + std::to_string(bits)); };
  hooks.atcRequest = [](VuEntity*, VuEntity*, int kind) { Acted("atc request " + std::to_string(kind)); };
  hooks.atcStatusChange = [](VuEntity*, VuEntity*, int status) { Acted("atc status " + std::to_string(status)); };
  hooks.brainStatusChange = [](VuEntity*, VuEntity*, int status) { Acted("brain status " + std::to_string(status)); };
  // The runway and point are recorded as well as the command, so the expected text also shows that
  // they arrive unchanged: command 5 on runway 1, point 2 reads "command 5 1 2".
  hooks.brainCommand = [](VuEntity*, VuEntity*, int command, uint32_t runway, int16_t point) {
    Acted("command " + std::to_string(command) + " " + std::to_string(runway) + " " + std::to_string(point));
  };
  // The airbase has runway 1 with its point 2 alone.
  hooks.runwayAndPoint = [](VuEntity*, uint32_t runway, int16_t point) { return runway == 1 && point == 2; };
  hooks.awacsAirborne = [](int) { return true; };
  hooks.trainingMission = [] { return true; };
  hooks.setOverride = [](VuEntity*, int value) { Acted("override " + std::to_string(value)); };
  hooks.setDoor = [](VuEntity*, bool open) { Acted(open ? "door open" : "door shut"); };
  hooks.refuelLight = [](int state) { Acted("light " + std::to_string(state)); };
  hooks.receiverStep = [](VuEntity*, VuEntity*, int step, float) { Acted("receiver " + std::to_string(step)); };
  hooks.tankerStep = [](VuEntity*, VuEntity*, int step) { Acted("tanker " + std::to_string(step)); };
  hooks.facState = [](VuEntity*, int change, VuEntity*, VuEntity*) { Acted("fac state " + std::to_string(change)); };
  hooks.facStep = [](VuEntity*, VuEntity*, int kind, bool) { Acted("fac step " + std::to_string(kind)); };
  // False means no threat was found and the contact is left unfilled, which is what leads the help
  // and picture requests to the "picture clean" answer.
  hooks.threat = [](VuEntity*, int, AwacsContact*) { return false; };
  hooks.queueEntry = [](VuEntity*, VuEntity*, AtcQueueEntry*) { return false; };
  hooks.queueForLanding = [](VuEntity*, VuEntity*, bool) { Acted("queued"); };
  hooks.registerFlight = [](VuEntity*, VuEntity*) { Acted("checked in"); };
  // Fills both outputs before reporting success, so a caller that trusts the true result finds
  // runway 5 and its opposite 23 there.
  hooks.findRunway = [](VuEntity*, VuEntity*, int* runway, int* opposite) {
    *runway = 5, *opposite = 23;
    return true;
  };
  return hooks;
}

// Radio calls: their numbers and each one's words.
struct Said {
  std::vector<int> numbers;
  std::vector<std::vector<int16_t>> words;
};

// A queue that notes every radio call delivered to this machine and leaves it to the others.
class ChatterQueue : public VuMessageQueue {
 public:
  ChatterQueue() : VuMessageQueue(16) {}
  int AddMessage(VuMessage* message) override {
    // The type is compared first because the cast to RadioChatterMsg is unchecked.
    if (message->Type() == RadioChatterMsg::kType) Note(static_cast<const RadioChatterMsg&>(*message), &said);
    return 0;
  }
  static void Note(const RadioChatterMsg& call, Said* said) {
    said->numbers.push_back(call.messageNumber);
    // The words are copied out of the message, so they stay readable after it has been released.
    said->words.emplace_back(std::begin(call.words), std::end(call.words));
  }
  Said said;
};

// Adds three parties to the base fixture: the remote session, which has joined the game, a
// stranger, which has not, and a listener with a player entity. Most tests send from the remote
// session and make it the owner of whatever the check looks at.
class ControllerMessageChecksTest : public VuPostingTest {
 protected:
  void SetUp() override {
    VuPostingTest::SetUp();
    VuxSetClassEntryHook(GameTestClassEntry);
    RegisterEntityLibraryHooks();
    remote_->EnterGameQuietly(game_);
    ASSERT_EQ(game_->AddSession(remote_), 1);
    // The stranger is in the database but is not added to the game and owns nothing by default.
    // Its messages therefore come from a known session that has no right to send them.
    stranger_ = new TestSession(kStrangerAddress, 0xFFFFFFFF, "stranger");
    ASSERT_EQ(vuDatabase->SilentInsert(stranger_), 1);
    // Drops what setting up the sessions sent, so that a test does not count it as a result of its
    // own message.
    TakeSent();
    // Must come before any hook can run, since the recording hooks dereference gWorld without a
    // check.
    gWorld = &world_;
    const CampaignMessageHooks campaign = RecordingCampaign();
    SetCampaignMessageHooks(campaign);
    const ControllerHooks brains = RecordingBrains();
    SetControllerHooks(brains);
    RadioHooks radio;
    // A flight stands for itself, and any other entity belongs to world_.flight. That is null in
    // tests that set no flight, so the hook then answers null for an aircraft.
    radio.campaignObject = [](VuEntity* entity) {
      auto* game = dynamic_cast<KindEntity*>(entity);
      return game != nullptr && game->flight ? entity : gWorld->flight;
    };
    SetRadioHooks(radio);
    chatter_ = std::make_unique<ChatterQueue>();
    // A player near the origin hears every call made there.
    auto* listener = new ListenerSession(0x0A000009);
    ASSERT_EQ(vuDatabase->SilentInsert(listener), 1);
    listener->EnterGameQuietly(game_);
    ASSERT_EQ(game_->AddSession(listener), 1);
    ear_ = Entity(listener->Id());
    listener->SetPlayerEntity(ear_);
    TakeSent();
  }
  void TearDown() override {
    // The queue goes first, before the hooks are emptied and the base fixture is torn down. The
    // hooks that read gWorld are replaced before the pointer is cleared, so none of them is left
    // installed with a null World.
    chatter_.reset();
    SetCampaignMessageHooks({});
    SetControllerHooks({});
    SetRadioHooks({});
    gWorld = nullptr;
    SetVuxGameHooks({});
    VuPostingTest::TearDown();
  }

  // An entity of the session, in the database.
  KindEntity* Entity(VU_ID owner, uint16_t type = kAirVehicle) {
    auto* entity = new KindEntity(type);
    entity->SetOwnerIdQuietly(owner);
    EXPECT_EQ(vuDatabase->SilentInsert(entity), 1);
    return entity;
  }
  // The flag and the sim kind are both set after insertion, which is early enough because no
  // message has been dispatched for the entity yet.
  KindEntity* Aircraft(VU_ID owner) {
    KindEntity* aircraft = Entity(owner);
    aircraft->airplane = true;
    aircraft->SetEntityKind(EntityKind::sim);
    return aircraft;
  }
  KindEntity* Flight(VU_ID owner) {
    KindEntity* flight = Entity(owner, kPlainFlight);
    flight->flight = true;
    return flight;
  }

  // What one message led to. The full log text is kept so that a failed refusal count can print
  // the lines that were actually written.
  struct Heard {
    std::vector<std::string> acted;
    int refusals = 0;  // lines "<class> from <sender> refused"
    std::string log;
  };
  // The message arrives from the sender as its bytes and is dispatched.
  Heard From(VU_ID sender, VuMessage* message, const char* className) {
    const LogCapture log("mp");
    // Clears the actions of the previous message, so that the copy returned below holds this
    // message's alone.
    world_.acted.clear();
    EXPECT_NE(Arrive(message, sender), -100);
    // The message is handled here and not on arrival, so the actions and the refusal line exist
    // only after this call. The log capture opened above must still be alive at this point.
    queue_->DispatchMessages(false);
    char refusal[96];
    // Both halves of the id are printed as eight lower-case hex digits, number first and then
    // creator. A creator of 0x0A000003 appears as 0a000003, and a different format would make the
    // count 0 even if the message was refused.
    std::snprintf(refusal, sizeof refusal, "%s from %08x:%08x refused", className, sender.num, sender.creator);
    return {world_.acted, log.Count(refusal), log.Text()};
  }

  // The numbers of the radio calls heard on this machine or sent to others since the last look,
  // and each call's words.
  Said TakeCalls() {
    // Takes the local calls and leaves an empty record behind, so the next look starts afresh.
    // Calls found among the sent messages are appended after them, so a call both heard here and
    // sent would be listed twice.
    Said said = std::exchange(chatter_->said, {});
    for (const SentMessage& sent : SentMessages()) {
      VuMessageHeader header;
      // Sent traffic holds other messages too. Whatever has no readable header or is not a radio
      // call is passed over.
      if (!VuReadMessageHeader(sent.wire.data(), sent.wire.size(), &header) || header.type != RadioChatterMsg::kType) {
        continue;
      }
      const Bytes body(sent.wire.begin() + header.headerSize, sent.wire.end());
      // The sent bytes go back through the factory that builds received messages, so the words
      // compared are those another machine would decode and not those of the object that was sent.
      VuMessage* message = VuBuildReceivedMessage(header.type, vuLocalSession, game_->Id(), body.data(), body.size());
      EXPECT_NE(message, nullptr);
      if (message == nullptr) continue;
      const Held held(message);
      ChatterQueue::Note(static_cast<const RadioChatterMsg&>(*message), &said);
    }
    // Everything sent is dropped, not just the radio calls, so a test that also wants to look at
    // other sent messages must do so before calling this.
    SentMessages().clear();
    return said;
  }
  static bool Has(const std::vector<int>& numbers, int number) {
    return std::find(numbers.begin(), numbers.end(), number) != numbers.end();
  }

  World world_;
  TestSession* stranger_ = nullptr;
  std::unique_ptr<ChatterQueue> chatter_;
  KindEntity* ear_ = nullptr;
};

// One row of a table. The build function makes a new message at each call because a message is
// used up by one delivery, and className must be the exact name that the refusal line prints.
struct SenderCase {
  const char* what;
  const char* className;
  std::function<VuMessage*()> build;
  std::vector<std::string> acted;  // what the allowed sender's message does
};

// Each message is sent twice with the same contents, first by the owner its check accepts and then
// by the stranger. Since only the sender differs, a refusal of the second cannot be due to a
// value.
TEST_F(ControllerMessageChecksTest, OnlyThePartysOwnerIsHeard) {
  const VU_ID owner = remote_->Id();
  KindEntity* flight = Flight(owner);
  KindEntity* aircraft = Aircraft(owner);
  KindEntity* localAircraft = Aircraft(vuLocalSession);
  KindEntity* airbase = Entity(vuLocalSession, kAirbase);
  KindEntity* remoteAirbase = Entity(owner, kAirbase);
  KindEntity* tanker = Aircraft(owner);
  world_.flight = flight;
  // Neither the remote session nor the stranger owns the tasking manager, so the divert row is
  // accepted through ownership of the game alone.
  world_.taskingOwner = VuSessionId(0x0A000009);  // nobody here
  game_->SetOwnerId(owner);

  const SenderCase cases[] = {
      {"a wingman order from the owner of the aircraft giving it", "WingmanMsg",
       [&] {
         auto* m = new WingmanMsg(flight->Id(), game_, false);
         m->from = aircraft->Id();
         m->extent = WingmanExtent::noExtent;
         m->command = WingmanMsg::kSleep;
         return m;
       },
       {"sleeps"}},
      {"a divert from the game's owner", "DivertMsg",
       [&] {
         auto* m = new DivertMsg(flight->Id(), game_, false);
         m->body.mission = 9;
         return m;
       },
       {"divert 9"}},
      {"a request to the tower from the aircraft's owner", "ATCMsg",
       [&] {
         // The airbase is local and the aircraft remote, so the sender's right comes from the
         // aircraft that asks. The tower's command in the next row turns this round: the aircraft
         // is local and the remote airbase gives the right.
         auto* m = new ATCMsg(airbase->Id(), game_, false);
         m->aircraft = aircraft->Id();
         m->request = AtcRequest::inject;
         return m;
       },
       {"atc request 10"}},
      {"a tower's command from the airbase's owner", "ATCCmd",
       [&] {
         auto* m = new ATCCmd(localAircraft->Id(), game_, false);
         m->airbase = remoteAirbase->Id();
         m->command = 5, m->runway = 1, m->point = 2;
         return m;
       },
       {"command 5 1 2"}},
      {"a request to the AWACS from the aircraft's owner", "AWACSMsg",
       [&] {
         auto* m = new AWACSMsg(aircraft->Id(), game_, false);
         m->code = AwacsRequest::clearOverride;
         return m;
       },
       {"override 0"}},
      {"a refuelling step from the tanker's owner", "TankerMsg",
       [&] {
         // Here the sender owns the tanker and the receiver is local. The next row swaps them, so
         // each side of a refuelling is shown to be enough on its own.
         auto* m = new TankerMsg(tanker->Id(), game_, false);
         m->receiver = localAircraft->Id();
         m->code = TankerCode::contact;
         return m;
       },
       {"door open", "door open"}},
      {"a refuelling step from the receiver's owner", "TankerMsg",
       [&] {
         auto* m = new TankerMsg(localAircraft->Id(), game_, false);
         m->receiver = aircraft->Id();
         m->code = TankerCode::doorClosed;
         return m;
       },
       {"door shut", "door shut"}},
      {"a FAC step from the owner of the party that sends it", "FACMsg",
       [&] {
         auto* m = new FACMsg(localAircraft->Id(), game_, false);
         m->from = aircraft->Id();
         m->code = FacCode::accepted;
         return m;
       },
       {"fac state 0"}},
  };
  for (const SenderCase& c : cases) {
    SCOPED_TRACE(c.what);
    const Heard heard = From(owner, c.build(), c.className);
    EXPECT_EQ(heard.acted, c.acted);
    EXPECT_EQ(heard.refusals, 0) << heard.log;
    // The same build function runs again for a second message. The lambdas refer to the test's
    // local variables, which outlive this loop.
    const Heard refused = From(stranger_->Id(), c.build(), c.className);
    EXPECT_TRUE(refused.acted.empty());
    EXPECT_EQ(refused.refusals, 1) << refused.log;
  }
}

// Either ownership is enough by itself. In the first two rows the game and the tasking manager
// have different owners and each is heard; in the third the stranger owns neither; in the last
// both belong to this machine, so even a member of the game is refused.
TEST_F(ControllerMessageChecksTest, ADivertIsHeardFromTheOwnerOfTheAirTaskingManagerOrOfTheGame) {
  KindEntity* flight = Flight(vuLocalSession);
  const VU_ID remote = remote_->Id();
  const VU_ID stranger = stranger_->Id();
  const struct {
    VU_ID gameOwner, taskingOwner, sender;
    bool heard;
  } cases[] = {
      {remote, stranger, remote, true},    // the game's owner
      {remote, stranger, stranger, true},  // the air tasking manager's
      {remote, remote, stranger, false},   // neither
      {vuLocalSession, vuLocalSession, remote, false},
  };
  for (const auto& c : cases) {
    game_->SetOwnerId(c.gameOwner);
    // The hook reads this owner when the message is checked, so it has to be set before From()
    // dispatches.
    world_.taskingOwner = c.taskingOwner;
    auto* divert = new DivertMsg(flight->Id(), game_, false);
    divert->body.mission = 12;
    const Heard heard = From(c.sender, divert, "DivertMsg");
    EXPECT_EQ(heard.acted, c.heard ? std::vector<std::string>{"divert 12"} : std::vector<std::string>{});
    EXPECT_EQ(heard.refusals, c.heard ? 0 : 1) << heard.log;
  }
}

// On the ground the tower's taxi, line-up and take-off commands act and its air commands do not;
// in the air the other way round.
TEST_F(ControllerMessageChecksTest, TheTowersLineUpAndTakeoffCommandsReachAnAircraftOnTheGround) {
  const VU_ID owner = remote_->Id();
  KindEntity* remoteAirbase = Entity(owner, kAirbase);
  KindEntity* plane = Aircraft(vuLocalSession);
  // Commands 21, 22 and 5 appear in both states with opposite results, so being on the ground is
  // what decides. Command 18 is tried on the ground only.
  const struct {
    uint32_t command;
    bool onGround, acts;
  } cases[] = {{18, true, true},  {21, true, true},  {22, true, true},  {5, true, false},
               {21, false, false}, {22, false, false}, {5, false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    plane->onGround = c.onGround;
    auto* m = new ATCCmd(plane->Id(), game_, false);
    m->airbase = remoteAirbase->Id();
    // Runway 1 with point 2 is the pair the airbase hook accepts, so a command that does nothing
    // here was not stopped by its runway or point.
    m->command = c.command, m->runway = 1, m->point = 2;
    const Heard heard = From(owner, m, "ATCCmd");
    const std::vector<std::string> acted{"command " + std::to_string(c.command) + " 1 2"};
    EXPECT_EQ(heard.acted, c.acts ? acted : std::vector<std::string>{}) << c.onGround;
  }
}

// Each value a message carries is held to its range; one beyond it is refused from the very
// sender that is heard with the value just inside.
TEST_F(ControllerMessageChecksTest, ValuesOutsideTheirRangesAreRefused) {
  // The sender owns the flight, the aircraft, the remote airbase and the game, so it has the right
  // to send each of these messages and a refusal can come only from the value.
  const VU_ID owner = remote_->Id();
  KindEntity* flight = Flight(owner);
  KindEntity* aircraft = Aircraft(owner);
  KindEntity* localAircraft = Aircraft(vuLocalSession);
  KindEntity* airbase = Entity(vuLocalSession, kAirbase);
  KindEntity* remoteAirbase = Entity(owner, kAirbase);
  world_.flight = flight;
  game_->SetOwnerId(owner);

  const auto order = [&](int16_t extent, uint32_t command) {
    // Captures by copy because the arguments of the outer lambda are gone by the time the table's
    // loop calls this one. The entities are captured as pointers and stay in the database
    // meanwhile.
    return [=, this]() -> VuMessage* {
      auto* m = new WingmanMsg(flight->Id(), game_, false);
      m->from = aircraft->Id();
      m->extent = extent;
      m->command = command;
      return m;
    };
  };
  const auto request = [&](uint32_t code, uint16_t status) {
    return [=, this]() -> VuMessage* {
      auto* m = new ATCMsg(airbase->Id(), game_, false);
      m->aircraft = aircraft->Id();
      m->request = code;
      m->status = status;
      return m;
    };
  };
  const auto command = [&](uint32_t code, uint32_t runway, int16_t point) {
    return [=, this]() -> VuMessage* {
      auto* m = new ATCCmd(localAircraft->Id(), game_, false);
      m->airbase = remoteAirbase->Id();
      m->command = code, m->runway = runway, m->point = point;
      return m;
    };
  };
  const auto team = [&](uint8_t number, uint8_t index) {
    return [=, this]() -> VuMessage* {
      auto* m = new TeamMsg(vuNullId, game_, false);
      m->team = number, m->kind = 0, m->index = index;
      return m;
    };
  };
  const auto mission = [&](uint8_t asking, uint8_t requestTeam, uint8_t enemy, uint8_t type) {
    return [=, this]() -> VuMessage* {
      auto* m = new MissionRequestMsg(vuNullId, game_, false);
      m->team = asking;
      m->request.team = requestTeam;
      m->request.enemyTeam = enemy;
      m->request.mission = type;
      return m;
    };
  };
  const auto tasking = [&](uint8_t number) {
    return [=, this]() -> VuMessage* {
      auto* m = new AirTaskingMsg(vuNullId, game_, false);
      m->body.team = number;
      return m;
    };
  };
  using Acts = std::vector<std::string>;
  // Rows change one value at a time and keep the others in range: "team 8" has index 0 and "index
  // 8" has team 0. An in-range row must either have "the last" in its name or list its actions;
  // otherwise the loop below takes it for a value that must be refused.
  const SenderCase cases[] = {
      {"extent 6, the last", "WingmanMsg", order(WingmanExtent::noExtent, 7), {}},
      {"extent 7", "WingmanMsg", order(7, 7), {}},
      {"extent -1", "WingmanMsg", order(-1, 7), {}},
      {"command 145, the last", "WingmanMsg", order(WingmanExtent::allButSender, 145), {}},
      {"command 146", "WingmanMsg", order(WingmanExtent::allButSender, 146), {}},
      {"request 11, the last", "ATCMsg", request(AtcRequest::request11, 0), {}},
      {"request 12", "ATCMsg", request(12, 0), {}},
      {"status 40, the last", "ATCMsg", request(AtcRequest::statusChange, 40), {}},
      {"status 41", "ATCMsg", request(AtcRequest::statusChange, 41), {}},
      {"command 31, the last with a place, on the airbase's runway and point", "ATCCmd", command(31, 1, 2), {}},
      {"command 33", "ATCCmd", command(33, 1, 2), {}},
      {"a runway the airbase has not", "ATCCmd", command(5, 2, 2), {}},
      {"a point the airbase has not", "ATCCmd", command(5, 1, -2), {}},
      {"release, which names no runway", "ATCCmd", command(ATCCmd::kRelease, 9, 9), Acts{"command 24 9 9"}},
      {"team 7 index 7", "TeamMsg", team(7, 7), Acts{"team 7"}},
      {"team 8", "TeamMsg", team(8, 0), {}},
      {"index 8", "TeamMsg", team(0, 8), {}},
      {"mission 40 of team 7 against 7", "MissionRequestMsg", mission(7, 7, 7, 40), Acts{"request 40"}},
      {"mission 41", "MissionRequestMsg", mission(1, 1, 2, 41), {}},
      {"an asking team 8", "MissionRequestMsg", mission(8, 1, 2, 3), {}},
      {"a requesting team 8", "MissionRequestMsg", mission(1, 8, 2, 3), {}},
      {"an enemy team 8", "MissionRequestMsg", mission(1, 1, 8, 3), {}},
      {"air tasking of team 7", "AirTaskingMsg", tasking(7), Acts{"tasking 7"}},
      {"air tasking of team 8", "AirTaskingMsg", tasking(8), {}},
  };
  for (const SenderCase& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string what = c.what;
    // For example, "command 145, the last" has no actions listed but counts as inside through its
    // name, while "command 146" has neither mark and must be refused.
    const bool inside = what.find("the last") != std::string::npos || !c.acted.empty();
    const Heard heard = From(owner, c.build(), c.className);
    // A row marked "the last" with no listed actions is checked for the absence of a refusal
    // alone. Whatever it did is not compared, so an empty list there does not mean that nothing
    // happened.
    if (!c.acted.empty()) {
      EXPECT_EQ(heard.acted, c.acted);
    }
    if (!inside) {
      EXPECT_TRUE(heard.acted.empty());
    }
    EXPECT_EQ(heard.refusals, inside ? 0 : 1) << heard.log;
  }
}

// A call for help or for the picture with no threat anywhere near is answered "picture clean"
// (call 70) on the asking machine.
TEST_F(ControllerMessageChecksTest, HelpAndThePictureWithoutThreatsAreAnsweredClean) {
  KindEntity* flight = Flight(remote_->Id());
  KindEntity* aircraft = Aircraft(remote_->Id());
  world_.flight = flight;
  for (const uint32_t code : {AwacsRequest::help, AwacsRequest::picture}) {
    SCOPED_TRACE(code);
    // Empties the record before each request, so a call 70 left from the first code cannot satisfy
    // the second.
    TakeCalls();
    auto* request = new AWACSMsg(aircraft->Id(), game_, false);
    request->code = code;
    const Heard heard = From(remote_->Id(), request, "AWACSMsg");
    EXPECT_EQ(heard.refusals, 0) << heard.log;
    // Looks for the call among all that were made, so other calls alongside it do not fail the
    // test.
    EXPECT_TRUE(Has(TakeCalls().numbers, 70)) << "picture clean";
  }
}

// A flight's lead asking to land is queued inside the final approach, checked in for an approach
// up to 182,286 ft out and told to call back (call 27) from farther.
TEST_F(ControllerMessageChecksTest, ALandingRequestIsAnsweredByTheLeadsDistance) {
  KindEntity* flight = Flight(remote_->Id());
  KindEntity* lead = Aircraft(remote_->Id());
  KindEntity* airbase = Entity(vuLocalSession, kAirbase);
  world_.flight = flight;
  world_.lead = lead;
  airbase->SetPosition(0.0, 0.0, 0.0);
  // The distances lie on both sides of each limit: 109,000 ft is still queued and 150,000 is not,
  // while 182,000 and 183,000 enclose the outer limit of 182,286.
  const struct {
    double feet;
    std::vector<std::string> acted;
    bool callBack;
  } cases[] = {
      {100000.0, {"queued"}, false},      {109000.0, {"queued"}, false},
      {150000.0, {"checked in"}, false},  {182000.0, {"checked in"}, false},
      {183000.0, {}, true},               {200000.0, {}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.feet);
    // The factors 0.6 and 0.8 make the horizontal distance equal to feet: 100,000 gives 60,000 and
    // 80,000. The height must not count: at 182,000 ft the slant distance with 20,000 ft of height
    // is about 183,096, beyond the limit, yet that row expects a check-in.
    lead->SetPosition(c.feet * 0.6, c.feet * 0.8, -20000.0);
    TakeCalls();
    auto* request = new ATCMsg(airbase->Id(), game_, false);
    request->aircraft = lead->Id();
    request->request = AtcRequest::landing;
    const Heard heard = From(remote_->Id(), request, "ATCMsg");
    EXPECT_EQ(heard.acted, c.acted);
    EXPECT_EQ(Has(TakeCalls().numbers, 27), c.callBack);
  }
}

// The tanker's fuel count is said as the nearest whole number.
TEST_F(ControllerMessageChecksTest, TheTankersFuelCountIsSaidRounded) {
  KindEntity* tanker = Aircraft(remote_->Id());
  KindEntity* receiver = Aircraft(vuLocalSession);
  // Cutting off the fraction would say 2 for 2.6, and rounding up would say 3 for 2.4, so the
  // first two rows rule out both. The value 3.5 goes to 4.
  const struct {
    float value;
    int16_t said;
  } cases[] = {{2.6f, 3}, {2.4f, 2}, {3.5f, 4}, {1.0f, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    TakeCalls();
    auto* count = new TankerMsg(tanker->Id(), game_, false);
    count->receiver = receiver->Id();
    count->code = TankerCode::fuelCount;
    count->value = c.value;
    const Heard heard = From(remote_->Id(), count, "TankerMsg");
    EXPECT_EQ(heard.refusals, 0) << heard.log;
    const Said said = TakeCalls();
    // Exactly one call is expected, and the test stops here if that fails, because the next line
    // indexes the first call's words.
    ASSERT_EQ(said.numbers, std::vector<int>{29});
    EXPECT_EQ(said.words[0][2], c.said);
  }
}

// The steps of a FAC's dialogue with an aircraft of this machine: what the FAC's step makes the
// aircraft's brain do and what is said.
TEST_F(ControllerMessageChecksTest, EachStepOfAFacDialogueMovesTheBrainAndIsSpoken) {
  KindEntity* fac = Aircraft(remote_->Id());
  KindEntity* aircraft = Aircraft(vuLocalSession);
  // The first two rows differ only in value0: 0 gives step 0 and call 101, while 1 gives step 1
  // and call 69. Rows with an empty list of actions expect speech alone, with the brain left
  // untouched.
  const struct {
    const char* what;
    uint32_t code;
    float value0, value1;
    std::vector<std::string> acted;
    std::vector<int> calls;
  } cases[] = {
      {"a check-in answered at once", FacCode::checkIn, 0.0f, 0.0f, {"fac step 0"}, {101}},
      {"a check-in to be considered", FacCode::checkIn, 1.0f, 0.0f, {"fac step 1"}, {69}},
      {"accepted", FacCode::accepted, 1.0f, 0.0f, {"fac state 0"}, {101}},
      {"checked out", FacCode::checkOut, 1.0f, 0.0f, {"fac step 2"}, {54}},
      {"released", FacCode::released, 1.0f, 0.0f, {"fac state 2"}, {101}},
      {"turned away", FacCode::turnedAway, 1.0f, 0.0f, {"fac state 3"}, {237}},
      {"acknowledged", FacCode::acknowledge, 1.0f, 0.0f, {}, {101}},
      {"no target", FacCode::noTarget, 1.0f, 0.0f, {}, {219}},
      {"a target asked for off autopilot", FacCode::requestTarget, 1.0f, 0.0f, {}, {188}},
      {"ready", FacCode::ready, 1.0f, 0.0f, {"fac step 4"}, {186}},
      {"the target lost", FacCode::targetLost, 1.0f, 0.0f, {"fac state 4"}, {70}},
      {"cleared to attack", FacCode::attack, 3.0f, 7.0f, {}, {283}},
      {"a correction", FacCode::correction, 5.0f, 0.0f, {}, {149}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TakeCalls();
    auto* step = new FACMsg(aircraft->Id(), game_, false);
    step->from = fac->Id();
    step->code = c.code;
    step->values[0] = c.value0;
    step->values[1] = c.value1;
    const Heard heard = From(remote_->Id(), step, "FACMsg");
    EXPECT_EQ(heard.refusals, 0) << heard.log;
    EXPECT_EQ(heard.acted, c.acted);
    const Said said = TakeCalls();
    // The whole list is compared, so an extra call fails the row as much as a missing one.
    EXPECT_EQ(said.numbers, c.calls);
    // The attack call carries the message's two values as whole numbers in its fifth and sixth
    // words, here 3 and 7. They differ so that swapping them would show. The size is checked
    // because the comparison above does not stop the test.
    if (c.code == FacCode::attack && said.words.size() == 1) {
      EXPECT_EQ(said.words[0][4], 3);
      EXPECT_EQ(said.words[0][5], 7);
    }
  }
}

}  // namespace

// The game owner's side of the aircraft slot requests: seats given and refused, the flight edits,
// the answers every member applies, and who may ask. The campaign's flights are stood in for by
// game entities whose slots live in the test's hook table.
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "GameEntityFixture.h"
#include "GameLayerFixture.h"
#include "vortlib/EntityLibraryGlue.h"
#include "vortlib/GameMessageFactory.h"
#include "vortlib/entities/GameTypes.h"
#include "vortlib/messages/base/GameMessageCatalogue.h"
#include "vortlib/messages/game/SlotMessages.h"
#include "vu/VuMainThread.h"
#include "vu/core/VuMessageQueue.h"

namespace {

using gamelayer::GameLayerTest;
using gamelayer::RemoteSession;

// Three remote machines. The address serves both as the sender of a message and, through
// VuSessionId, as the id of the player's session.
constexpr uint32_t kPilotA = 0x0A000002;
constexpr uint32_t kPilotB = 0x0A000003;
constexpr uint32_t kPilotC = 0x0A000004;

// A game whose owner the test may change.
class TestGame : public VortanGameEntity {
 public:
  using VortanGameEntity::VortanGameEntity;
  // Lets a test hand the game to another machine, which turns the local one from owner into plain
  // member.
  void OwnedBy(VU_ID owner) { SetOwnerIdQuietly(owner); }
};

// Everything the hooks can change about a flight, kept outside the entity so that a test can set
// it up and read it back directly.
struct FakeFlight {
  FlightSlotBytes slots[4];
  int vehicles[4] = {};
  uint8_t counter = 1;
  int team = 0;
  uint16_t type = 0;
  int changed = 0;
  bool deleted = false;
  bool callsignReset = false;
};

// Keyed by entity pointer. Indexing with [] creates an entry for an unknown entity, and having an
// entry is what makes an entity a flight here, so code that only asks should use find or count.
std::map<VuEntity*, FakeFlight>& Flights() {
  static std::map<VuEntity*, FakeFlight> flights;
  return flights;
}

// A flight whose team is the one its slots' table keeps.
class TestFlight : public TestGameEntity {
 public:
  TestFlight() : TestGameEntity(kPlainFlight) {}
  uint8_t GetTeam() const override {
    // A lookup with find leaves the table as it is; a flight without an entry reports team 0. The
    // const_cast is needed only because the key is a pointer to a non-const entity.
    const auto found = Flights().find(const_cast<TestFlight*>(this));
    return found != Flights().end() ? static_cast<uint8_t>(found->second.team) : 0;
  }
};

// The hooks capture nothing and share their state through Flights(), so a test can take this set,
// replace one hook and install it again.
SlotMessageHooks FakeHooks() {
  SlotMessageHooks h;
  h.isFlight = [](VuEntity* e) { return Flights().count(e) != 0; };
  // Returns a copy, so a change counts only once it is written back through setSlot. The index is
  // not checked here: slots outside 0 to 3 must be refused before a hook is called.
  h.slot = [](VuEntity* f, int s) { return Flights()[f].slots[s]; };
  h.setSlot = [](VuEntity* f, int s, const FlightSlotBytes& b) { Flights()[f].slots[s] = b; };
  h.setSlotVehicles = [](VuEntity* f, int s, int n) { Flights()[f].vehicles[s] = n; };
  // The total over the four slots: with one aircraft each in slots 0 and 1 it is 2, and after slot
  // 0 is set to none it is 1.
  h.aircraft = [](VuEntity* f) {
    int n = 0;
    for (int v : Flights()[f].vehicles) n += v;
    return n;
  };
  // Each flight counts for itself from 1, and the number goes up with every call, so two players
  // seated in one flight get 1 and 2 and can be told apart.
  h.newPilotSlot = [](VuEntity* f) { return Flights()[f].counter++; };
  h.markChanged = [](VuEntity* f) { ++Flights()[f].changed; };
  // Deletion is only noted. The entity and its entry stay, which lets the tests read the flight's
  // state afterwards.
  h.deleteFlight = [](VuEntity* f) { Flights()[f].deleted = true; };
  h.resetCallsign = [](VuEntity* f) { Flights()[f].callsignReset = true; };
  h.changeTeam = [](VuEntity* f, int team) { Flights()[f].team = team; };
  h.changeType = [](VuEntity* f, uint16_t type) { Flights()[f].type = type; };
  // The new flight gets its entry, type and team here but does not enter the database; that is
  // left to insertFlight.
  h.newDogfightFlight = [](uint16_t type, int team) -> VuEntity* {
    auto* flight = new TestFlight;
    FakeFlight& fake = Flights()[flight];
    fake.type = type;
    fake.team = team;
    return flight;
  };
  h.insertFlight = [](VuEntity* f) {
    // A flight already in the database is left alone, so a repeated call does not insert it twice.
    if (vuDatabase->Find(f->Id()) == nullptr) vuDatabase->SilentInsert(f);
  };
  h.refreshDogfightList = [] {};
  h.refreshMenus = [] {};
  h.playerFlightChanged = [](VuEntity*) {};
  return h;
}

// A message as the machine at `from` sends it: encoded, then rebuilt here from its bytes.
template <class M>
std::unique_ptr<M, void (*)(M*)> FromWire(M* built, uint32_t from) {
  // The reference keeps the message alive while it is encoded. The Unref below gives it up again,
  // so a caller must not use the pointer it passed in after this function.
  built->Ref();
  std::vector<uint8_t> body(static_cast<size_t>(built->Size()));
  platform::ByteWriter out(body.data(), body.size());
  EXPECT_EQ(built->Write(out), built->Size());
  built->Unref();
  // The sender is given apart from the body, as it would be on arrival. A body can therefore name
  // one session as requester while the message comes from another.
  auto* got = dynamic_cast<M*>(VuBuildReceivedMessage(M::kType, VuSessionId(from), vuLocalSession, body.data(), body.size()));
  EXPECT_NE(got, nullptr);
  got->Ref();
  // The holder releases a reference instead of deleting, because processing may leave the message
  // in other hands, such as a timer for a later delivery.
  return {got, [](M* m) { m->Unref(); }};
}

UI_RequestAircraftSlotMsg* NewRequest(VuEntity* flight, uint32_t requester, uint8_t kind) {
  // Without a flight the request carries the null id, which in a dogfight asks the owner to make
  // one.
  auto* request = new UI_RequestAircraftSlotMsg(flight != nullptr ? flight->Id() : vuNullId, nullptr, false);
  request->requesterId = VuSessionId(requester);
  request->requestType = kind;
  return request;
}

class SlotRequestsTest : public GameLayerTest {
 protected:
  void SetUp() override {
    GameLayerTest::SetUp();
    RegisterEntityLibraryHooks();
    Flights().clear();
    const SlotMessageHooks hooks = FakeHooks();
    SetSlotMessageHooks(hooks);
    // Created last, once the hooks are in place. Messages posted during a test wait here until the
    // test dispatches them, so it decides when answers take effect.
    queue_ = std::make_unique<VuMessageQueue>(64);
  }
  void TearDown() override {
    // Messages still waiting are handled while the hooks and the flights they may reach are still
    // there; only then are the queue, the hooks and the table taken down.
    queue_->DispatchMessages(true);
    queue_.reset();
    SetSlotMessageHooks({});
    Flights().clear();
    GameLayerTest::TearDown();
  }

  // A game of the type that the local session made and plays.
  void HostGame(int type) {
    game_ = new TestGame(type, "Dawn");
    game_->SetGameType(type);
    ASSERT_EQ(vuDatabase->SilentInsert(game_), 1);
    // The game must be in the database before it can be joined. The local machine made it and so
    // owns it, which is why requests are carried out here.
    ASSERT_GE(VuLocalJoinGame(game_), 0);
  }
  // Needs HostGame first, since the session is placed in that game.
  RemoteSession* Pilot(uint32_t address) { return InsertRemote(address, game_->Id()); }

  // A flight of the campaign with aircraft in the slots given.
  VuEntity* FlightWithAircraft(std::initializer_list<int> slots) {
    auto* flight = new TestFlight;
    EXPECT_EQ(vuDatabase->SilentInsert(flight), 1);
    FakeFlight& fake = Flights()[flight];
    for (int s : slots) {
      // Status and vehicle count are set together, because the hooks report them separately and a
      // slot with an aircraft needs both.
      fake.slots[s].status = FlightSlotBytes::kAircraft;
      fake.vehicles[s] = 1;
    }
    return flight;
  }

  // A request as the machine at `from` sends it, processed here; then what it posted.
  int Ask(uint32_t from, VuEntity* flight, uint8_t kind, uint8_t slot, uint8_t team = 1, uint16_t type = 0,
          uint32_t claimed = 0) {
    // A claimed address of 0 means an honest request: the requester is the sender. Any other value
    // names a different session than the one it comes from.
    UI_RequestAircraftSlotMsg* request = NewRequest(flight, claimed != 0 ? claimed : from, kind);
    request->gameType = static_cast<uint8_t>(VortanGameEntity::GetGameType(game_));
    request->team = team;
    request->aircraftSlot = slot;
    request->typeId = type;
    // The result is that of the processing alone. The answer to the players is only posted by it,
    // so the sessions' player fields change in the dispatch that follows.
    const int result = FromWire(request, from)->Process(false);
    queue_->DispatchMessages(false);
    return result;
  }

  FakeFlight& Fake(VuEntity* flight) { return Flights()[flight]; }

  TestGame* game_ = nullptr;
  std::unique_ptr<VuMessageQueue> queue_;
};

// The answer lands in the sessions of every member: the player's flight and slots.
void ExpectSeat(VortanSessionEntity* pilot, VuEntity* flight, int aircraftSlot) {
  // The host fields are the owner's own record of the seat; the player fields come from the
  // answer. Both must agree for a player who got a seat.
  EXPECT_EQ(pilot->HostFlight(), flight);
  EXPECT_EQ(pilot->HostAircraftSlot(), aircraftSlot);
  EXPECT_EQ(pilot->PlayerFlight(), flight);
  EXPECT_EQ(pilot->AircraftSlot(), aircraftSlot);
}

TEST_F(SlotRequestsTest, TwoPlayersAskingForOneSlotGetItAndTheNextAndAThirdIsRefused) {
  HostGame(GameType::campaign);
  RemoteSession* a = Pilot(kPilotA);
  RemoteSession* b = Pilot(kPilotB);
  RemoteSession* c = Pilot(kPilotC);
  VuEntity* flight = FlightWithAircraft({0, 1});
  EXPECT_EQ(Ask(kPilotA, flight, SlotRequest::take, 0), 1);
  EXPECT_EQ(Ask(kPilotB, flight, SlotRequest::take, 0), 1);
  // Player A takes slot 0, B asks for 0 and is moved on to 1, and C finds no free aircraft. The
  // result is still 1, since the request was handled; the refusal is in the answer, as slot 255.
  EXPECT_EQ(Ask(kPilotC, flight, SlotRequest::take, 0), 1);
  ExpectSeat(a, flight, 0);
  ExpectSeat(b, flight, 1);
  EXPECT_NE(Fake(flight).slots[0].player, Fake(flight).slots[1].player);
  EXPECT_EQ(Fake(flight).slots[0].player, a->PilotSlot());
  EXPECT_EQ(c->HostFlight(), nullptr);
  EXPECT_EQ(c->HostAircraftSlot(), 255);
  EXPECT_EQ(c->PlayerFlight(), flight);  // every answer names the flight
  EXPECT_EQ(c->AircraftSlot(), 255);
}

TEST_F(SlotRequestsTest, ATakeRequestForTheSlotAlreadyHeldKeepsThePlayerInPlace) {
  HostGame(GameType::campaign);
  RemoteSession* a = Pilot(kPilotA);
  VuEntity* flight = FlightWithAircraft({0, 1, 2});
  Ask(kPilotA, flight, SlotRequest::take, 1, 1, 110);
  ExpectSeat(a, flight, 1);
  // Kept to compare after the second request: a newly assigned pilot number would come from the
  // flight's counter and differ from this one.
  const uint8_t pilot = a->HostPilotSlot();
  Ask(kPilotA, flight, SlotRequest::take, 1, 1, 110);
  ExpectSeat(a, flight, 1);
  EXPECT_EQ(Fake(flight).slots[1].player, pilot);
  // Slots 0 and 2 hold free aircraft, so 255 in both shows that the repeated request did not move
  // the player on or seat him twice.
  EXPECT_EQ(Fake(flight).slots[0].player, 255);
  EXPECT_EQ(Fake(flight).slots[2].player, 255);
}

TEST_F(SlotRequestsTest, MovingToAnotherFlightGivesUpTheOldSeat) {
  HostGame(GameType::campaign);
  RemoteSession* a = Pilot(kPilotA);
  VuEntity* first = FlightWithAircraft({0});
  VuEntity* second = FlightWithAircraft({0});
  Ask(kPilotA, first, SlotRequest::take, 0);
  // Without this check the last line of the test would also pass if the first seat had never been
  // given.
  ASSERT_NE(Fake(first).slots[0].player, 255);
  Ask(kPilotA, second, SlotRequest::take, 0);
  ExpectSeat(a, second, 0);
  EXPECT_EQ(Fake(first).slots[0].player, 255);
}

TEST_F(SlotRequestsTest, ADogfightTakeWithoutAFlightMakesOneAndSeatsThePlayer) {
  HostGame(GameType::dogfight);
  RemoteSession* a = Pilot(kPilotA);
  EXPECT_EQ(Ask(kPilotA, nullptr, SlotRequest::take, 0, 3, 110), 1);
  ASSERT_EQ(Flights().size(), 1u);
  // The table was empty before the request, so its single entry is the flight that was made.
  VuEntity* flight = Flights().begin()->first;
  EXPECT_NE(vuDatabase->Find(flight->Id()), nullptr);
  EXPECT_EQ(Fake(flight).team, 3);
  EXPECT_EQ(Fake(flight).slots[0].status, FlightSlotBytes::kAircraft);
  EXPECT_EQ(Fake(flight).vehicles[0], 1);
  ExpectSeat(a, flight, 0);
  EXPECT_EQ(a->Country(), 3);  // a dogfight answer gives the team as country
  // A computer-flown aircraft takes the next slot with its skill and no player.
  UI_RequestAircraftSlotMsg* add = NewRequest(flight, kPilotA, SlotRequest::addComputer);
  add->team = 3;
  add->skill = 4;
  // Sent without Ask, which has no parameter for the skill. The request names no slot; with slot 0
  // taken by the player, the aircraft lands in slot 1.
  FromWire(add, kPilotA)->Process(false);
  EXPECT_EQ(Fake(flight).slots[1].status, FlightSlotBytes::kAircraft);
  EXPECT_EQ(Fake(flight).slots[1].skill, 4);
  EXPECT_EQ(Fake(flight).slots[1].player, 255);
}

TEST_F(SlotRequestsTest, EmptyingTheLastAircraftOfADogfightFlightDeletesIt) {
  HostGame(GameType::dogfight);
  Pilot(kPilotA);
  VuEntity* flight = FlightWithAircraft({0, 1});
  Ask(kPilotA, flight, SlotRequest::emptySlot, 0);
  EXPECT_EQ(Fake(flight).slots[0].status, FlightSlotBytes::kEmpty);
  // Slot 1 still has its aircraft, so the total is 1 and the flight stays; the second request
  // brings it to 0.
  EXPECT_FALSE(Fake(flight).deleted);
  Ask(kPilotA, flight, SlotRequest::emptySlot, 1);
  EXPECT_TRUE(Fake(flight).deleted);
}

TEST_F(SlotRequestsTest, TheFlightEditsChangeWhatTheyName) {
  HostGame(GameType::dogfight);
  Pilot(kPilotA);
  VuEntity* flight = FlightWithAircraft({0});
  // Starts at a value other than the 4 requested below, so the later check can only pass through
  // the change.
  Fake(flight).slots[0].skill = 2;
  Ask(kPilotA, flight, SlotRequest::changeTeam, 0, 5);
  EXPECT_EQ(Fake(flight).team, 5);
  Ask(kPilotA, flight, SlotRequest::changeType, 0, 5, 123);
  EXPECT_EQ(Fake(flight).type, 123);
  Ask(kPilotA, flight, SlotRequest::resetCallsign, 0);
  EXPECT_TRUE(Fake(flight).callsignReset);
  UI_RequestAircraftSlotMsg* skill = NewRequest(flight, kPilotA, SlotRequest::changeSkill);
  skill->aircraftSlot = 0;
  skill->skill = 4;
  FromWire(skill, kPilotA)->Process(false);
  EXPECT_EQ(Fake(flight).slots[0].skill, 4);
  // Deletes the flight outright, although slot 0 still has an aircraft.
  Ask(kPilotA, flight, SlotRequest::deleteFlight, 0);
  EXPECT_TRUE(Fake(flight).deleted);
}

TEST_F(SlotRequestsTest, RequestsForAnotherSessionOrOutOfRangeOrAtAMemberAreRefused) {
  HostGame(GameType::campaign);
  RemoteSession* a = Pilot(kPilotA);
  Pilot(kPilotB);
  VuEntity* flight = FlightWithAircraft({0, 1});
  const struct {
    const char* what;
    uint8_t kind, slot, team;
    uint32_t claimed;
  } cases[] = {
      {"for another session", SlotRequest::take, 0, 1, kPilotA},
      {"aircraft slot 4", SlotRequest::take, 4, 1, 0},
      {"team 8", SlotRequest::take, 0, 8, 0},
      {"team change to 8", SlotRequest::changeTeam, 0, 8, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // B sends all of them. The first names A as its requester, the second asks for slot 4 when
    // slots run from 0 to 3, and the last two name team 8. A result of 0 is a refusal by the
    // owner, unlike the handled request for a full flight.
    EXPECT_EQ(Ask(kPilotB, flight, c.kind, c.slot, c.team, 0, c.claimed), 0);
  }
  EXPECT_EQ(a->HostFlight(), nullptr);
  // A refusal must leave no trace: no seat given, and the team still 0 after the refused change.
  EXPECT_EQ(Fake(flight).slots[0].player, 255);
  EXPECT_EQ(Fake(flight).team, 0);
  // A member that does not own the game carries out nothing.
  game_->OwnedBy(VuSessionId(kPilotB));
  // An ordinary take for a free aircraft, refused only because the game now belongs to B.
  EXPECT_EQ(Ask(kPilotA, flight, SlotRequest::take, 0), 0);
  EXPECT_EQ(a->HostFlight(), nullptr);
}

TEST_F(SlotRequestsTest, TheOwnerCarriesOutTheRequestsItSendsItsOwnGame) {
  HostGame(GameType::dogfight);
  // With no flight given and team 2, the owner's request goes through its own queue instead of
  // being processed directly as in Ask.
  ASSERT_EQ(RequestAircraftSlot(nullptr, 2, 0, 0, 110, true), 1);
  // Handling the request posts the answer, which waits for the next dispatch; this is why two are
  // needed before the seat can be checked.
  queue_->DispatchMessages(false);  // the request
  queue_->DispatchMessages(false);  // the answer
  ASSERT_EQ(Flights().size(), 1u);
  VuEntity* flight = Flights().begin()->first;
  ExpectSeat(local_, flight, 0);
  EXPECT_EQ(local_->Country(), 2);
  // Given up again: the offline dogfight's only aircraft goes, and its flight with it.
  ReleaseAircraftSlot(flight, 0);
  queue_->DispatchMessages(false);
  EXPECT_TRUE(Fake(flight).deleted);
}

TEST_F(SlotRequestsTest, ARequestForTheSessionsOwnFlightCarriesItsPilotSlotAndNoOtherDoes) {
  HostGame(GameType::campaign);
  VuEntity* own = FlightWithAircraft({0, 1});
  VuEntity* other = FlightWithAircraft({0});
  local_->SetPlayerFlight(own);
  local_->SetPilotSlot(2);
  uint8_t carried[2] = {};
  // The callback below captures nothing, so it reaches the test's locals through static pointers.
  // They are valid only while this test runs.
  static uint8_t* seen = nullptr;
  seen = carried;
  int n = 0;
  static int* count = nullptr;
  count = &n;
  SlotMessageHooks hooks = FakeHooks();
  // A value that neither request should carry. If a pilot slot were drawn from the flight when a
  // request is built, 9 would show up below.
  hooks.newPilotSlot = [](VuEntity*) -> uint8_t { return 9; };
  SetSlotMessageHooks(hooks);
  RequestAircraftSlot(own, 0, 1, 0, 0, true);
  RequestAircraftSlot(other, 0, 0, 0, 0, true);
  // The requests as they wait in the queue.
  queue_->InvalidateMessages([](VuMessage* m, void*) {
    // The limit of two keeps the writes inside the array, even if more requests were waiting.
    if (auto* r = dynamic_cast<UI_RequestAircraftSlotMsg*>(m); r != nullptr && *count < 2) seen[(*count)++] = r->pilotSlot;
    // No message is picked for invalidation; the walk only looks at the queue.
    return false;
  }, nullptr);
  ASSERT_EQ(n, 2);
  EXPECT_EQ(carried[0], 2);
  // The player sits in the other flight, so the request names no pilot slot, which is 255, instead
  // of passing on the 2.
  EXPECT_EQ(carried[1], 255);
}

TEST_F(SlotRequestsTest, AnAnswerBeforeItsFlightIsDeliveredAgainForASecond) {
  HostGame(GameType::campaign);
  Pilot(kPilotA);
  // The flight id belongs to no entity here, so the answer cannot be applied when it arrives.
  auto* built = new UI_SendAircraftSlotMsg(VU_ID{0x999, 0x0A0000FF}, nullptr, false);
  built->playerId = VuSessionId(kPilotA);
  built->gameId = game_->Id();
  built->result = 1;
  built->aircraftSlot = 0;
  built->pilotSlot = 1;
  auto wire = FromWire(built, 0x0A0000FF);
  UI_SendAircraftSlotMsg& answer = *wire;
  // From someone that does not own the game: refused, not retried.
  const int timers = gMainThread->TimedQueue()->TimerCount();
  EXPECT_EQ(answer.Process(false), 0);
  EXPECT_EQ(gMainThread->TimedQueue()->TimerCount(), timers);
  game_->OwnedBy(VuSessionId(0x0A0000FF));
  EXPECT_EQ(answer.Process(false), 0);
  // The sender now owns the game and only the flight is missing, so one timer is set to deliver
  // the answer again.
  EXPECT_EQ(gMainThread->TimedQueue()->TimerCount(), timers + 1);
  // Moves the first delivery back by the whole retry limit, as if that time had passed. The answer
  // is then given up: the count stays at the one timer set before.
  answer.firstDelivery = vuxRealTime.load() - UI_SendAircraftSlotMsg::kRetryLimit;
  EXPECT_EQ(answer.Process(false), 0);
  EXPECT_EQ(gMainThread->TimedQueue()->TimerCount(), timers + 1);
}

}  // namespace

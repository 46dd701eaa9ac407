// Wingman orders on a four-ship of real aircraft whose brains record what leaves them (radio calls
// and orders) and what they hand to the order code: the player's commands, the taking of orders
// with its refusals and answers, the flight data cadences on a fake clock, the maneuvering orders,
// the clock calls, the command calls of all 146 commands and the addressing by owning sessions.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <set>
#include <vector>

#include "BrainTestSupport.h"
#include "app/ConfigVars.h"
#include "app/PlayerOptions.h"
#include "sim/ai/brain/BrainRegistration.h"
#include "sim/ai/brain/TargetSpot.h"
#include "sim/ai/brain/WingmanRadioCalls.h"
#include "sim/core/base/SimTarget.h"
#include "sim/core/objects/SimDriver.h"
#include "vortlib/classtable/ClassTable.h"
#include "vortlib/messages/base/RadioCalls.h"
#include "vortlib/messages/base/RadioMessages.h"
#include "vortlib/messages/base/VortanSendMessage.h"
#include "vortlib/messages/controllers/ControllerHooks.h"
#include "vortlib/messages/controllers/WingmanMessages.h"
#include "vortlib/messages/game/CampaignMessageHooks.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuLinkedList.h"

namespace simtest {
namespace {

using Words = DigitalBrain::RadioWords;

// One TransmitOrder call, with the fields in the order of its parameters. TransmitOrder fills this
// struct by position, so reordering the fields would silently swap values.
struct SentOrder {
  int extent;
  uint32_t command;
  VU_ID target;
};
// What is kept of one radio message after the message itself is deleted. TransmitRadioCall fills
// it by position, with words left empty at first and copied in afterwards.
struct SentCall {
  int number;
  Words words;
  // Taken from the message's timeToLive. The voice option test compares it with 4000, 0 and 500.
  uint32_t delay;
  VU_ID speaker;
};

// A brain whose radio and orders are recorders, and whose order code, weapon choice and fuel
// diversion note their calls.
class OrdersBrain : public DigitalBrain {
 public:
  using DigitalBrain::DigitalBrain;
  // These lists grow with each call until Forget() empties them or Install() replaces the whole
  // brain, so a test that reuses a brain must do one of the two between its steps.
  std::vector<SentOrder> orders;
  std::vector<SentCall> calls;
  std::vector<uint32_t> handled;
  std::vector<int> rejoins;
  std::vector<VU_ID> attacks;
  std::vector<uint32_t> diversions;
  // The answer ChooseAirMissile() gives. A test sets it to steer the order code towards the
  // missile or the gun engagement.
  bool missile = false;
  // Forget() does not reset these counters or the missile flag; only a newly installed brain
  // starts them afresh.
  int missileEngagements = 0, gunEngagements = 0, shooterModes = 0, coverModes = 0;

  // These three do nothing, so calls to them leave the targets and modes a test has set by hand as
  // they were.
  void UpdateTargetPicture() override {}
  void RunMode() override {}
  void SetGroundTargetEntry(SimTargetEntry*) override {}
  void AiShooterMode() override { ++shooterModes; }
  void AiCoverMode() override { ++coverModes; }
  // The override takes ownership of the message: it copies number, words, delay and speaker first
  // and deletes the message last. Nothing may keep the pointer after this call.
  void TransmitRadioCall(RadioChatterMsg* call) override {
    SentCall sent{call->messageNumber, {}, call->timeToLive, call->speakerId};
    std::copy(std::begin(call->words), std::end(call->words), sent.words.begin());
    calls.push_back(sent);
    delete call;
  }
  // The order stops here and reaches no other brain. Tests that need a receiver build the message
  // with Order() and pass it to ReceiveOrders() themselves.
  void TransmitOrder(int extent, uint32_t command, VU_ID target) override {
    orders.push_back({extent, command, target});
  }
  // Only the command number is kept and the real handler does not run. An entry in handled
  // therefore shows that the order got through the checks of ReceiveOrders(), not that it took
  // effect.
  void RunOrderHandler(uint32_t command, AircraftClass*, const WingmanMsg&) override { handled.push_back(command); }
  void RejoinOrder(int code) override { rejoins.push_back(code); }
  void AttackById(VU_ID id) override { attacks.push_back(id); }
  bool ChooseAirMissile() override { return missile; }
  void MissileEngagement() override { ++missileEngagements; }
  void GunEngagement() override { ++gunEngagements; }
  void FuelDiversion(uint32_t flag) override { diversions.push_back(flag); }
  // The message numbers in the order of transmission, so that one comparison checks count, order
  // and content together.
  std::vector<int> Numbers() const {
    std::vector<int> numbers;
    for (const SentCall& call : calls) numbers.push_back(call.number);
    return numbers;
  }
  void Forget() {
    orders.clear(), calls.clear(), handled.clear(), rejoins.clear(), attacks.clear(), diversions.clear();
  }
};

// Global because the captureless lambda that SetUp() installs as the designatedTarget hook has to
// read it. SetUp() clears it, so no designation carries over from one test to the next.
VU_ID gDesignated;

// Four aircraft of one flight, each with an OrdersBrain, on a clock that moves only when a test
// writes it. Clocks, hooks and the message option are process-wide, so they are saved before the
// first change and put back in TearDown().
class WingmanOrdersTest : public DigitalBrainTest {
 protected:
  void SetUp() override {
    DigitalBrainTest::SetUp();
    savedTime_ = gSimElapsedMs.load();
    savedGameTime_ = vuxGameTime.load();
    savedControllers_ = CurrentControllerHooks();
    savedMessageOption_ = gPlayerOptions.MessageOption;
    savedRelations_ = CurrentTeamRelationsHook();
    // Both clocks start at 100 s. That leaves room for times reckoned backwards in unsigned
    // arithmetic, such as now - 20000, and it is less than the 120 s between two target calls,
    // which the cover wingman test relies on.
    gSimElapsedMs = 100000;
    vuxGameTime = 100000;
    gDesignated = VU_ID{};
    // Builds on the saved hooks and sets designatedTarget last, so that the answer from
    // gDesignated stands whatever AddBrainControllerHooks() has put there.
    ControllerHooks hooks = savedControllers_;
    AddBrainControllerHooks(hooks);
    hooks.designatedTarget = [](VuEntity*) { return gDesignated; };
    SetControllerHooks(hooks);
    // Equal team numbers relate as 1 and different ones as 5. Fighter() uses country 2, and the
    // clear six test turns one fighter into a friendly by giving it country 1.
    SetTeamRelationsHook([](int a, int b) { return a == b ? 1 : 5; });
    flight_ = NewFlight(1);
    flight_->SetComponentList(new VuLinkedList("vehicles"));
    // The slots stand 1000 ft apart along y at the same height, so slot 1 is at y = 1000 and slot
    // 3 at y = 3000. The clock test reckons with the 1000 of slot 1.
    for (int slot = 3; slot >= 0; --slot) {
      members_[static_cast<size_t>(slot)] = Member(flight_, slot, 0.0f, 1000.0f * static_cast<float>(slot), -10000.0f);
      flight_->GetComponentList()->Insert(members_[static_cast<size_t>(slot)]);
    }
    // A second pass, because Install() calls CheckLead() and the flight's component list should
    // hold its four members by then.
    for (int slot = 0; slot < 4; ++slot) Install(slot);
  }
  void TearDown() override {
    // The brains go first, while the target entries they may point to still exist and the test's
    // hooks are still in place. A test that has already reset a brain does no harm here, as
    // resetting an empty pointer does nothing.
    for (AircraftClass* member : members_) member->theBrain.reset();
    // Gives back the reference that Entry() took for each of them.
    for (SimTargetEntry* entry : entries_) entry->Release();
    SimDriver.SetPlayerEntity(nullptr);
    SetControllerHooks(savedControllers_);
    SetTeamRelationsHook(savedRelations_);
    gPlayerOptions.MessageOption = savedMessageOption_;
    gSimElapsedMs = savedTime_;
    vuxGameTime = savedGameTime_;
    DigitalBrainTest::TearDown();
  }
  // Slot's aircraft gets a recording brain, awake (never drawn) and in its flight.
  void Install(int slot) {
    AircraftClass* aircraft = members_[static_cast<size_t>(slot)];
    // The old brain is destroyed before the new one is built. With the assignment alone, the new
    // brain would be constructed while the old one still lived on the same aircraft.
    aircraft->theBrain.reset();
    aircraft->theBrain = std::make_unique<OrdersBrain>(aircraft, aircraft->theAirframe.get());
    // A borrowed pointer, since theBrain owns the object. Once a test resets theBrain directly,
    // Brain() must not be used for that slot until Install() runs again.
    brains_[static_cast<size_t>(slot)] = static_cast<OrdersBrain*>(aircraft->theBrain.get());
    brains_[static_cast<size_t>(slot)]->CheckLead();
    // Install() is also called in the middle of tests, where the aircraft is normally awake
    // already. One that a test has put to sleep is woken again here.
    if (!aircraft->IsAwake()) {
      aircraft->SetNeverDrawn();
      aircraft->Wake();
    }
  }
  OrdersBrain& Brain(int slot) { return *brains_[static_cast<size_t>(slot)]; }
  AircraftClass* Aircraft(int slot) { return members_[static_cast<size_t>(slot)]; }
  // An order from the slot's aircraft.
  std::unique_ptr<WingmanMsg> Order(int fromSlot, uint32_t command, int extent = WingmanExtent::flight,
                                    VU_ID argument = {}) {
    auto order = std::make_unique<WingmanMsg>(flight_->Id(), nullptr, false);
    // The message is addressed to the flight, but the sender is the single aircraft. Receivers
    // look at this field to find the sender's slot and to turn away other flights, as the tests
    // below show.
    order->from = Aircraft(fromSlot)->Id();
    order->command = command;
    order->extent = static_cast<int16_t>(extent);
    order->argument = argument;
    return order;
  }
  // A target entry of the brain's list for the object.
  SimTargetEntry* Entry(VuEntity* object, float ata, int track) {
    // The entry is not linked into any brain's list; a test does that by hand and has to undo it
    // before TearDown() releases the entry. The reference taken here belongs to entries_.
    auto* entry = new SimTargetEntry(object);
    entry->Reference();
    entry->LocalData()->ata = ata;
    entry->LocalData()->lastTrackValue = track;
    entries_.push_back(entry);
    return entry;
  }
  // A hostile fighter (the test fighter's class is one the threat search takes).
  AircraftClass* Fighter(float x, float y, float z) {
    AircraftClass* fighter = Airborne();
    fighter->SetPosition(x, y, z);
    fighter->SetCountry(2);
    return fighter;
  }

  FlightClass* flight_ = nullptr;
  std::array<AircraftClass*, 4> members_{};
  std::array<OrdersBrain*, 4> brains_{};
  std::vector<SimTargetEntry*> entries_;
  ControllerHooks savedControllers_;
  TeamRelationsHook savedRelations_ = nullptr;
  uint32_t savedTime_ = 0, savedGameTime_ = 0;
  int savedMessageOption_ = 0;
};

// ---- the player's commands ----

TEST_F(WingmanOrdersTest, ThePlayersCommandsAreSentOrNotAsTheirTargetsAllow) {
  MakePlayer(Aircraft(0));
  gPlayerOptions.MessageOption = 0;
  AircraftClass* bandit = Fighter(20000.0f, 0.0f, -10000.0f);
  // AiSendPlayerCommand() gets an empty target id in each row, so an order can only carry a target
  // that comes from gDesignated.
  const struct {
    uint32_t command;
    int extent;
    bool designated;
    bool sent;
  } rows[] = {
      {9, WingmanExtent::wingman, false, false},  // assign target with nothing designated: nothing
      {9, WingmanExtent::wingman, true, true},    // the designated target stands in
      {19, WingmanExtent::element, false, false}, // pincer likewise
      {44, WingmanExtent::flight, true, true},
      {1, WingmanExtent::flight, false, true},    // a formation needs no target
      {33, WingmanExtent::wingman, false, true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.command);
    Brain(0).Forget();
    gDesignated = row.designated ? bandit->Id() : VU_ID{};
    AiSendPlayerCommand(row.command, row.extent, VU_ID{});
    // An assertion rather than an expectation, because the checks below index orders[0].
    ASSERT_EQ(Brain(0).orders.size(), row.sent ? 1u : 0u);
    // The player's own voice option is off: his commands make no call.
    EXPECT_TRUE(Brain(0).calls.empty());
    if (!row.sent) continue;
    EXPECT_EQ(Brain(0).orders[0].command, row.command);
    EXPECT_EQ(Brain(0).orders[0].extent, row.extent);
    EXPECT_EQ(Brain(0).orders[0].target, row.designated ? bandit->Id() : VU_ID{});
  }
  // The sender took the formation from the row with command 1, and command 33 after it left the
  // formation alone.
  EXPECT_EQ(Brain(0).formation, 1);
}

TEST_F(WingmanOrdersTest, ThePromoteTogglesAndRestoresTheLeadCallBudget) {
  MakePlayer(Aircraft(0));
  // Some target other than -1, so that the reset by the first promote can be seen.
  flight_->SetSlotAssignedTarget(0, 5);
  AiSendPlayerCommand(39, WingmanExtent::flight, VU_ID{});
  EXPECT_TRUE(Brain(0).promoteFlag);
  EXPECT_EQ(flight_->GetSlotAssignedTarget(0), -1);
  // Emptied by hand so that the refill to 2 by the second promote can be told from a budget that
  // was never touched.
  Brain(0).leadCallBudget = 0;
  AiSendPlayerCommand(39, WingmanExtent::flight, VU_ID{});
  EXPECT_FALSE(Brain(0).promoteFlag);
  EXPECT_EQ(Brain(0).leadCallBudget, 2);
  ASSERT_EQ(Brain(0).orders.size(), 2u);
  EXPECT_EQ(Brain(0).orders[1].command, 39u);
}

// The index offered for a command sits in ocaTargetIndex[command - 123], and the choices made are
// kept per slot in ocaPrimary and ocaSecondary, with -1 for no choice.
TEST_F(WingmanOrdersTest, OcaCommandsToggleThePrimaryAndSecondaryChoices) {
  MakePlayer(Aircraft(0));
  OrdersBrain& player = Brain(0);
  player.ocaTargetIndex[0] = 4;  // command 123
  player.ocaTargetIndex[1] = 7;  // command 124
  // The steps build on each other and must stay in this order. Step 2 becomes a secondary choice
  // only because step 1 took the primary, and steps 3 and 4 clear what 1 and 2 set. In the last
  // step the number goes down instead: 143 - 11 = 132.
  const struct {
    uint32_t command;
    uint32_t sent;
    uint32_t value;
    int primary, secondary;
  } steps[] = {
      {123, 123, 4, 4, -1},   // first choice: primary
      {124, 135, 7, 4, 7},    // second: the secondary form, c + 11
      {123, 123, 0, -1, 7},   // the primary repeated: cleared, sent with 0
      {124, 135, 0, -1, -1},  // the secondary repeated likewise
      {143, 132, 0, 0, -1},   // the last secondary form carries no index: a primary choice of 0
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.command);
    player.Forget();
    AiSendPlayerCommand(step.command, WingmanExtent::wingman, VU_ID{});
    ASSERT_EQ(player.orders.size(), 1u);
    EXPECT_EQ(player.orders[0].command, step.sent);
    // The order is given to the wingman but goes out to the whole flight except the sender, so
    // that the others can note the choice too.
    EXPECT_EQ(player.orders[0].extent, WingmanExtent::allButSender);
    // The index travels in the number part of the target id; a cleared choice travels as 0.
    EXPECT_EQ(player.orders[0].target.num, step.value);
    EXPECT_EQ(player.ocaPrimary[0], step.primary);
    EXPECT_EQ(player.ocaSecondary[0], step.secondary);
  }
}

// The list is arranged to catch wrong picks. The friendly is the nearest aircraft behind at 3000
// ft, the hostile at 9000 ft comes before the one at 6000 ft, and the last fighter is 10000 ft
// below the player. Only the hostile at 6000 ft is right.
TEST_F(WingmanOrdersTest, ClearSixTakesTheNearestHostileFighterBehind) {
  MakePlayer(Aircraft(0));
  AircraftClass* behind = Fighter(-6000.0f, 0.0f, -10000.0f);
  AircraftClass* behindFar = Fighter(-9000.0f, 0.0f, -10000.0f);
  AircraftClass* ahead = Fighter(6000.0f, 0.0f, -10000.0f);
  AircraftClass* friendly = Fighter(-3000.0f, 0.0f, -10000.0f);
  friendly->SetCountry(1);
  SimTargetEntry* list[] = {Entry(ahead, 0.2f, 5), Entry(behindFar, 3.0f, 40), Entry(friendly, 3.0f, 1),
                            Entry(behind, 2.0f, 20), Entry(Fighter(-1.0f, 0.0f, 0.0f), 3.0f, 61)};
  // Chains the entries by their next pointers, as the brain's own target list would be.
  for (size_t i = 0; i + 1 < std::size(list); ++i) list[i]->next = list[i + 1];
  Brain(0).targetList = list[0];
  // The flag chooses the side: true looks for a threat behind, false for one ahead, on the same
  // list.
  EXPECT_EQ(Brain(0).FindThreatForCommand(true), behind->Id());
  EXPECT_EQ(Brain(0).FindThreatForCommand(false), ahead->Id());
  AiSendPlayerCommand(17, WingmanExtent::wingman, VU_ID{});
  ASSERT_EQ(Brain(0).orders.size(), 1u);
  EXPECT_EQ(Brain(0).orders[0].target, behind->Id());
  // The chain is undone before TearDown() releases the entries one by one, so that none still
  // points to an entry already released.
  for (SimTargetEntry* entry : list) entry->next = nullptr;
  Brain(0).targetList = nullptr;
}

// ---- target spots ----

TEST_F(WingmanOrdersTest, WeaponsFreeSpotsWhatTheElementAttacksAndTheSpotsLiveWithTheBrain) {
  MakePlayer(Aircraft(0));
  // Registers the marker's class before the command is given. The spot created by the command must
  // then have this type.
  const uint16_t markerType = NewClassType({1, 13, 1});
  AircraftClass* tank = Airborne();
  SimTargetEntry* ground = Entry(tank, 0.0f, 0);
  Brain(3).groundTarget = ground;  // the element lead has nothing, its wingman a ground target
  AiSendPlayerCommand(14, WingmanExtent::element, VU_ID{});
  // The pointer was put there by hand without a reference of the brain's own, so it is taken back
  // as soon as the command has read it.
  Brain(3).groundTarget = nullptr;
  // Index 1 holds the element's spot and index 2 the flight's. This is a reference and not a copy,
  // so the later checks through it see the new expiry time.
  const SimBrain::TargetSpot& spot = Brain(0).targetSpot[1];
  ASSERT_NE(spot.spot, nullptr);
  EXPECT_EQ(spot.target, tank);
  // The game clock stands still in this test, which allows an exact comparison.
  EXPECT_EQ(spot.expires, vuxGameTime.load() + static_cast<VU_TIME>(g_nTargetSpotTimeout));
  EXPECT_EQ(spot.spot->XPos(), tank->XPos());
  EXPECT_NE(dynamic_cast<TargetSpotDriver*>(spot.spot->EntityDriver()), nullptr);
  EXPECT_EQ(spot.spot->Type(), markerType);
  // The id is kept because the spot must be looked up after it has been removed, when its pointer
  // can no longer be used.
  const VU_ID spotId = spot.spot->Id();
  EXPECT_EQ(vuDatabase->Find(spotId), spot.spot);
  // A rejoin lets the element's spot expire in 15 s; the flight's spot takes the others away.
  AiSendPlayerCommand(23, WingmanExtent::element, VU_ID{});
  // With the clock at 100000 the spot now expires at 115000, whatever was left of its first
  // timeout.
  EXPECT_EQ(spot.expires, vuxGameTime.load() + 15000u);
  AircraftClass* bandit = Fighter(30000.0f, 0.0f, -10000.0f);
  AiSendPlayerCommand(9, WingmanExtent::flight, bandit->Id());
  EXPECT_EQ(Brain(0).targetSpot[1].spot, nullptr);
  EXPECT_EQ(vuDatabase->Find(spotId), nullptr);
  ASSERT_NE(Brain(0).targetSpot[2].spot, nullptr);
  // Copied out while the brain still exists, since targetSpot goes away with it.
  const VU_ID flightSpot = Brain(0).targetSpot[2].spot->Id();
  // The brain's end removes its spots and lets go of their targets (the sanitizer finds leaks).
  Aircraft(0)->theBrain.reset();
  EXPECT_EQ(vuDatabase->Find(flightSpot), nullptr);
}

// ---- taking orders ----

TEST_F(WingmanOrdersTest, OrdersAreDroppedByDeadInactiveAndEmergencyBrainsAndFromStrangers) {
  // The stranger is also a member in a slot of a flight, so the order must be turned down for the
  // flight it comes from and not for lack of a slot.
  AircraftClass* stranger = Member(NewFlight(1), 1, 0.0f, 0.0f, -10000.0f);
  const struct {
    const char* name;
    // Plain function pointers are enough, as none of the lambdas captures anything. Each runs
    // after Install(), on a new brain.
    void (*prepare)(OrdersBrain&, AircraftClass*);
    bool fromStranger;
  } rows[] = {
      {"asleep", [](OrdersBrain&, AircraftClass* a) { a->Sleep(); }, false},
      {"dead", [](OrdersBrain&, AircraftClass* a) { a->SetFlag(SimFlag::dead); }, false},
      {"emergency to base", [](OrdersBrain& b, AircraftClass*) { b.atcStatus = 18; }, false},
      {"emergency on final", [](OrdersBrain& b, AircraftClass*) { b.atcStatus = 20; }, false},
      {"landing with bit 15", [](OrdersBrain& b, AircraftClass*) {
         b.curMode = LandingMode;
         b.atcFlags |= DigitalBrain::kBingo;
       }, false},
      {"a sender of another flight", [](OrdersBrain&, AircraftClass*) {}, true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // The new brain drops the mode, status and flags of the row before, and the aircraft that the
    // first row put to sleep wakes up again.
    Install(1);
    row.prepare(Brain(1), Aircraft(1));
    std::unique_ptr<WingmanMsg> order = Order(0, 15, WingmanExtent::wingman);
    if (row.fromStranger) order->from = stranger->Id();
    Brain(1).ReceiveOrders(*order);
    EXPECT_TRUE(Brain(1).handled.empty());
    // A dropped order is not even refused by radio, unlike one that reaches a defending brain.
    EXPECT_TRUE(Brain(1).calls.empty());
    // This flag belongs to the aircraft, so a new brain does not clear it. If it stayed set, the
    // remaining rows would pass for the wrong reason.
    Aircraft(1)->UnSetFlag(SimFlag::dead);
  }
}

// The two flags are independent: refused means that call 219 comes first, done means that the
// order takes effect all the same. Command 23 has both and command 38 neither.
TEST_F(WingmanOrdersTest, ADefendingBrainRefusesWithCall219AndStillDoesFive) {
  const struct {
    uint32_t command;
    bool refused;
    bool done;
  } rows[] = {
      {0, true, false},    // spread: refused, formation kept
      {23, true, true},    // rejoin: refused by radio, still flown
      {9, true, true},     // assign target
      {15, true, false},   // break right
      {14, false, true},   // weapons free as usual
      {37, true, false},   // RTB
      {38, false, false},  // free: nothing either way
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.command);
    Install(1);
    Brain(1).curMode = MissileDefeatMode;
    // Read from the new brain before the order, as the formation that command 0 must leave
    // unchanged.
    const int formation = Brain(1).formation;
    Brain(1).ReceiveOrders(*Order(0, row.command, WingmanExtent::wingman));
    const std::vector<int> numbers = Brain(1).Numbers();
    EXPECT_EQ(!numbers.empty() && numbers[0] == 219, row.refused);
    if (row.refused) {
      EXPECT_EQ(Brain(1).calls[0].words[0], 3);  // callsign
      // The pilot number is 4m - 3 plus the slot, where m is the callsign number: 4 * 2 - 3 + 1 =
      // 6 for slot 1.
      EXPECT_EQ(Brain(1).calls[0].words[1], 6);  // pilot 2 of callsign number 2
      EXPECT_EQ(Brain(1).calls[0].words[2], -1);
    }
    const bool handled = !Brain(1).handled.empty();
    // Command 0 is left out because its effect would show in the formation and not in handled.
    EXPECT_EQ(handled, row.done && row.command != 0);
    if (row.command == 0) { EXPECT_EQ(Brain(1).formation, formation); }
  }
  Install(1);
  Brain(1).curMode = GunsJinkMode;
  Brain(1).ReceiveOrders(*Order(0, 145));
  // While defending, the time is set into the past: 100000 - 20000 = 80000. The same command taken
  // outside a defence gives 110000 in the flight data test.
  EXPECT_EQ(Brain(1).flightDataTime, gSimElapsedMs.load() - 20000u);
}

// One member answers in full for the addressed group and the others send only call 79. Who that is
// depends on the extent: slot 1 for the wingman and the flight, slot 2 for the element, slot 3 for
// the wingman.
TEST_F(WingmanOrdersTest, OrdersAreAnsweredByTheDesignatedSpeakerInFullAndShortlyByTheOthers) {
  const struct {
    int slot;
    int extent;
    uint32_t command;
    int number;
  } rows[] = {
      {1, WingmanExtent::wingman, 15, 179}, {1, WingmanExtent::flight, 22, 179}, {2, WingmanExtent::flight, 22, 79},
      {2, WingmanExtent::element, 40, 179}, {3, WingmanExtent::element, 40, 79}, {3, WingmanExtent::wingman, 41, 179},
      {1, WingmanExtent::flight, 72, 53},   {1, WingmanExtent::flight, 73, 52},  {3, WingmanExtent::flight, 72, 79},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.command);
    // A new brain for each row, because the check below expects exactly one call.
    Install(row.slot);
    Brain(row.slot).ReceiveOrders(*Order(0, row.command, row.extent));
    ASSERT_EQ(Brain(row.slot).Numbers(), std::vector<int>{row.number});
    EXPECT_EQ(Brain(row.slot).calls[0].words[0], row.slot);
    // Word 0 carries the slot in both kinds of answer. Word 1 is filled only in a full answer and
    // stays -1 in the short one.
    EXPECT_EQ(Brain(row.slot).calls[0].words[1], row.number == 79 ? -1 : 1);
    // Who speaks in full makes no difference to who obeys: the order reaches the handler either
    // way.
    EXPECT_EQ(Brain(row.slot).handled, std::vector<uint32_t>{row.command});
  }
}

// Each brain keeps a record per slot. A report sent to all but the sender goes into the record of
// the sender's slot, so reports from slots 2, 3 and 0 land in records 2, 3 and 0 of brain 1. The
// steps share one brain and build on each other.
TEST_F(WingmanOrdersTest, FlightDataGoesIntoTheSendersRecord) {
  OrdersBrain& me = Brain(1);
  AircraftClass* bandit = Fighter(30000.0f, 0.0f, -10000.0f);
  me.ReceiveOrders(*Order(2, 117, WingmanExtent::allButSender, VU_ID{0x14, 0}));
  EXPECT_EQ(me.flightRecord[2].weaponCount, 0x14u);
  // Taken after the first report, so the checks below measure what the report from slot 3 adds by
  // itself: one to each count.
  const int aim9 = me.numAim9, aim120 = me.numAim120;
  me.ReceiveOrders(*Order(3, 117, WingmanExtent::allButSender, VU_ID{0x14, 0}));
  EXPECT_EQ(me.numAim9, aim9 + 1);
  EXPECT_EQ(me.numAim120, aim120 + 1);
  me.ReceiveOrders(*Order(2, 118, WingmanExtent::allButSender, VU_ID{BVREngageMode, 0}));
  EXPECT_EQ(me.flightRecord[2].curMode, BVREngageMode);
  me.ReceiveOrders(*Order(3, 118, WingmanExtent::allButSender, VU_ID{26, 0}));  // no such mode
  EXPECT_EQ(me.flightRecord[3].curMode, NoMode);
  // The two parts of the id carry separate values here: the first goes to atcFlags, the second to
  // moreFlags.
  me.ReceiveOrders(*Order(2, 119, WingmanExtent::allButSender, VU_ID{0x8004, 0x400}));
  EXPECT_EQ(me.flightRecord[2].atcFlags, 0x8004u);
  EXPECT_EQ(me.flightRecord[2].moreFlags, 0x400u);
  me.ReceiveOrders(*Order(2, 115, WingmanExtent::allButSender, bandit->Id()));
  EXPECT_EQ(me.flightRecord[2].airTarget, bandit);
  // Wipes the target and mode that the orders above put into record 2, so it has to come after
  // them.
  me.ReceiveOrders(*Order(2, 120, WingmanExtent::allButSender));
  EXPECT_EQ(me.flightRecord[2].airTarget, nullptr);
  EXPECT_EQ(me.flightRecord[2].curMode, NoMode);
  me.ReceiveOrders(*Order(0, 96, WingmanExtent::allButSender, VU_ID{9, 0}));  // the AI's lvl2a
  EXPECT_EQ(me.flightRecord[0].bvrProfile, 4);
  EXPECT_EQ(me.flightRecord[0].profileArgument, 9);
  // Sent to the flight, this is an order and not a report. It changes the profile of the sending
  // brain and the receiver's own record 1, while the report before it changed only record 0.
  me.ReceiveOrders(*Order(0, 92, WingmanExtent::flight, VU_ID{3, 0}));  // PSweep, to me
  EXPECT_EQ(Brain(0).bvrCurrProfile, 19);
  EXPECT_EQ(me.flightRecord[1].bvrProfile, 19);
  me.ReceiveOrders(*Order(3, 125, WingmanExtent::allButSender, VU_ID{6, 0}));
  EXPECT_EQ(me.ocaPrimary[3], 6);
  me.ReceiveOrders(*Order(3, 122, WingmanExtent::allButSender));
  EXPECT_EQ(me.shellFiredTime, gSimElapsedMs.load());
  me.ReceiveOrders(*Order(0, 145, WingmanExtent::allButSender));
  // The clock is at 100000, so the time becomes 110000, which is 10 s ahead.
  EXPECT_EQ(me.flightDataTime, gSimElapsedMs.load() + 10000u);
  // None of these is an order to answer, bar the profile.
  EXPECT_EQ(me.Numbers(), std::vector<int>{179});
}

// The same kind of report has two effects, depending on the receiver: any brain may make the call,
// but only the lead's brain also starts the fuel diversion.
TEST_F(WingmanOrdersTest, FuelStatesAreCalledAndTheLeadDiverts) {
  Brain(0).ReceiveOrders(*Order(2, 52, WingmanExtent::allButSender));
  // The flag is recorded by the FuelDiversion() override, so no diversion is flown here.
  EXPECT_EQ(Brain(0).diversions, std::vector<uint32_t>{0x8000});
  // The call is the sender's: the receiving brain makes it for the sender's aircraft.
  ASSERT_EQ(Brain(0).Numbers(), std::vector<int>{337});
  EXPECT_EQ(Brain(0).calls[0].speaker, Aircraft(2)->Id());
  EXPECT_EQ(Brain(0).calls[0].words[0], 0);
  EXPECT_EQ(Brain(0).calls[0].words[1], 1);
  Brain(1).ReceiveOrders(*Order(2, 54, WingmanExtent::allButSender));
  EXPECT_TRUE(Brain(1).diversions.empty());
}

TEST_F(WingmanOrdersTest, TheLeadsNewWaypointMovesTheWingmanAndMayRejoinFirst) {
  WayPointClass* first = Waypoint(0.0f, 0.0f, -10000.0f, 0, 0);
  WayPointClass* second = Waypoint(10000.0f, 0.0f, -10000.0f, 0, 0);
  // The list has two points only, so waypoint number 5 lies beyond its end. The walk must stop at
  // the second point and not run on to a null pointer.
  first->SetNextWP(second);
  Aircraft(1)->SetWaypoints(first);
  Aircraft(1)->curWaypoint = first;
  // This flag on the current waypoint and the atcStatus set below prepare the case in which the
  // wingman is also expected to rejoin.
  first->SetWPFlags(1u << 8);
  Brain(1).atcStatus = 4;
  Brain(1).ReceiveOrders(*Order(0, 121, WingmanExtent::allButSender, VU_ID{5, 0}));
  // The record keeps the number as it was sent, even though the wingman's own list is too short to
  // reach it.
  EXPECT_EQ(Brain(1).flightRecord[0].waypointNumber, 5);
  EXPECT_EQ(Aircraft(1)->curWaypoint, second);  // the list ends first: the last one
  EXPECT_EQ(Brain(1).rejoins, std::vector<int>{5});
  // From a member that does not lead, only the record changes.
  Aircraft(1)->curWaypoint = first;
  Brain(1).ReceiveOrders(*Order(2, 121, WingmanExtent::allButSender, VU_ID{1, 0}));
  EXPECT_EQ(Aircraft(1)->curWaypoint, first);
}

// The other tests call ReceiveOrders() on the brain directly. This one takes the two longer ways:
// through the controller hooks that SetUp() installed, and through the message's own Process().
TEST_F(WingmanOrdersTest, OrdersReachTheBrainsThroughTheMessagesHook) {
  std::unique_ptr<WingmanMsg> order = Order(0, 15, WingmanExtent::element);
  EXPECT_TRUE(controllerhooks::HasBrain(Aircraft(2)));
  controllerhooks::ReceiveOrders(Aircraft(2), *order);
  EXPECT_EQ(Brain(2).handled, std::vector<uint32_t>{15});
  // The message itself hands the order to the members its extent reaches: the element (the
  // campaign answers which members those are).
  const CampaignMessageHooks saved = CurrentCampaignMessageHooks();
  // Starts from the current hooks and replaces only the two that translate between members and
  // slots.
  CampaignMessageHooks campaign = saved;
  campaign.componentSlot = [](VuEntity* flight, VuEntity* member) {
    return static_cast<CampBaseClass*>(flight)->GetComponentSlot(static_cast<VortanEntity*>(member));
  };
  campaign.componentBySlot = [](VuEntity* flight, int slot) -> VuEntity* {
    return static_cast<CampBaseClass*>(flight)->GetComponentBySlot(slot);
  };
  SetCampaignMessageHooks(campaign);
  // A new brain without the order 15 from above, so that the check below sees order 16 alone.
  Install(2);
  EXPECT_EQ(Order(0, 16, WingmanExtent::element)->Process(false), 1);
  // The fixture does not save the campaign hooks, so the test has to put them back itself, right
  // after the one call that needs them.
  SetCampaignMessageHooks(saved);
  EXPECT_EQ(Brain(2).handled, std::vector<uint32_t>{16});
  EXPECT_EQ(Brain(3).handled, std::vector<uint32_t>{16});
  // Slots 2 and 3 make up the element; slot 1 is in the same flight but must not get the order.
  EXPECT_TRUE(Brain(1).handled.empty());
}

// ---- flight data ----

TEST_F(WingmanOrdersTest, FlightDataFollowsItsCadences) {
  OrdersBrain& me = Brain(1);
  const VU_TIME start = gSimElapsedMs.load();
  struct Sent {
    VU_TIME at;
    uint32_t command;
  };
  std::vector<Sent> sent;
  // Runs 30 s of simulated time in steps of 100 ms, with one SendFlightData() call per step. The
  // logged times are relative to the start.
  for (VU_TIME t = 0; t <= 30000; t += 100) {
    gSimElapsedMs = start + t;
    // Changes the mode halfway, which must bring a second mode report.
    if (t == 15000) me.curMode = BVREngageMode;
    me.SendFlightData();
    for (const SentOrder& order : me.orders) {
      EXPECT_EQ(order.extent, WingmanExtent::allButSender);
      sent.push_back({t, order.command});
    }
    // Emptied in each step so that an order is logged only once, with the time at which it was
    // sent.
    me.orders.clear();
  }
  auto times = [&](uint32_t command) {
    std::vector<VU_TIME> at;
    for (const Sent& s : sent) {
      if (s.command == command) at.push_back(s.at);
    }
    return at;
  };
  // Asked for 2 s + 10 s after the first call, and again each 10 s while a record stays empty.
  EXPECT_EQ(times(145), (std::vector<VU_TIME>{12000, 22000}));
  // The mode goes out once, and again after it changed.
  ASSERT_EQ(times(118).size(), 2u);
  EXPECT_GE(times(118)[1], 15000u);
  // Flags once; nothing sent twice in one frame.
  EXPECT_EQ(times(119).size(), 1u);
  // The log is in order of time, so two orders sent in the same step would stand next to each
  // other with equal times.
  for (size_t i = 1; i < sent.size(); ++i) EXPECT_NE(sent[i].at, sent[i - 1].at);
  // No stores and the first waypoint: nothing differs from the empty record.
  EXPECT_TRUE(times(117).empty());
  EXPECT_TRUE(times(121).empty());
}

TEST_F(WingmanOrdersTest, AFlightOfOneNeverSendsFlightData) {
  FlightClass* single = NewFlight(1);
  single->SetComponentList(new VuLinkedList("vehicles"));
  AircraftClass* alone = Member(single, 0, 0.0f, 0.0f, -10000.0f);
  single->GetComponentList()->Insert(alone);
  // The brain stands on its own and is not installed in the aircraft, so theBrain does not own it
  // and it ends with the test.
  OrdersBrain brain(alone, alone->theAirframe.get());
  // The 40 s go well beyond the 12 s after which a flight of four sends its first request.
  for (VU_TIME t = 0; t <= 40000; t += 100) {
    gSimElapsedMs = 100000 + t;
    brain.SendFlightData();
  }
  EXPECT_TRUE(brain.orders.empty());
}

TEST_F(WingmanOrdersTest, APlayersDesignatedTargetBecomesHisRecordsTarget) {
  MakePlayer(Aircraft(0));
  // The autopilot is switched off so that the player himself counts as flying the aircraft.
  Aircraft(0)->autopilotType = AircraftClass::kAPOff;
  AircraftClass* bandit = Fighter(30000.0f, 0.0f, -10000.0f);
  gDesignated = bandit->Id();
  Brain(0).SendFlightData();  // the first call only starts the clock
  Brain(0).SendFlightData();
  ASSERT_EQ(Brain(0).orders.size(), 1u);
  EXPECT_EQ(Brain(0).orders[0].command, 115u);
  EXPECT_EQ(Brain(0).orders[0].target, bandit->Id());
  // The sender updates his own record as well as telling the others.
  EXPECT_EQ(Brain(0).flightRecord[0].airTarget, bandit);
}

// ---- maneuvering orders ----

TEST_F(WingmanOrdersTest, BreaksEndAfter15SecondsWithACallOrAnAttack) {
  for (const bool fighterAhead : {false, true}) {
    SCOPED_TRACE(fighterAhead);
    Install(1);
    OrdersBrain& wing = Brain(1);
    AircraftClass* bandit = Fighter(8000.0f, 1000.0f, -10000.0f);
    SimTargetEntry* entry = Entry(bandit, 0.1f, 10);
    // The entry exists in both runs but is linked only in the second, so the list is the one
    // difference between them.
    if (fighterAhead) wing.targetList = entry;
    // The order's state is written by hand, because RunOrderHandler() is a recorder here and sets
    // none of it.
    wing.currentOrder = 15;
    wing.orderActive = true;
    wing.maneuverHeading = 1.0f;
    wing.maneuverAltitude = -9000.0f;
    wing.maneuverSpeed = 500.0f;
    wing.maneuverTimer = 15.0f;
    int frames = 0;
    // The limit of 2000 frames turns an order that never ends into a failed check instead of an
    // endless loop.
    while (wing.currentOrder == 15 && frames < 2000) {
      wing.AiExecOrder();
      ++frames;
    }
    // The list is detached before TearDown() releases the entry.
    wing.targetList = nullptr;
    // The number of whole frames that cover 15 s. The small amount subtracted absorbs rounding:
    // with frames of 0.05 s the result is 300, but a quotient a hair above 300 would otherwise be
    // rounded up to 301.
    EXPECT_EQ(frames, static_cast<int>(std::ceil(15.0f / gMajorFrameSec - 1e-3f)));
    EXPECT_FALSE(wing.orderActive);
    // The aircraft steers for a point 1000 ft away along the ordered heading. For 1 radian, x lies
    // about 540 ft further on.
    EXPECT_NEAR(wing.trackX, static_cast<float>(Aircraft(1)->XPos()) + 1000.0f * std::cos(1.0f), 1.0f);
    EXPECT_EQ(wing.trackZ, -9000.0f);
    if (fighterAhead) {
      // With a fighter ahead the attack takes the place of the call, so calls must stay empty.
      EXPECT_EQ(wing.attacks, std::vector<VU_ID>{bandit->Id()});
      EXPECT_TRUE(wing.calls.empty());
    } else {
      ASSERT_EQ(wing.Numbers(), std::vector<int>{83});
      EXPECT_EQ(wing.calls[0].words[0], 1);
    }
  }
}

TEST_F(WingmanOrdersTest, OrdersSpeedUpByATenthOfAPercentEachFrame) {
  OrdersBrain& wing = Brain(1);
  wing.currentOrder = 17;
  wing.maneuverSpeed = 400.0f;
  // Long enough to outlast the 100 frames below; otherwise the order would end and the speed would
  // stop growing.
  wing.maneuverTimer = 10.0f;
  for (int i = 0; i < 100; ++i) wing.AiExecOrder();
  // Growth is compound: 1.001 to the power of 100 is about 1.105, which takes 400 to about 442.
  EXPECT_NEAR(wing.maneuverSpeed / 400.0f, 1.105f, 0.0005f);
  EXPECT_EQ(wing.currentOrder, 17);
}

TEST_F(WingmanOrdersTest, AFlexEndsPastItsThirdPointAndFliesTheFirstAgain) {
  OrdersBrain& wing = Brain(1);
  const float x = static_cast<float>(Aircraft(1)->XPos()), y = static_cast<float>(Aircraft(1)->YPos());
  wing.currentOrder = 22;
  wing.maneuverAltitude = -8000.0f;
  // The first two points lie 20000 ft away on either side, so only the third can count as reached.
  wing.maneuverPoints = {{{x + 20000.0f, y}, {x - 20000.0f, y}, {x + 500.0f, y}}};
  wing.maneuverPhase = 2;  // the third point lies 500 ft away: within 900 ft
  wing.AiExecOrder();
  EXPECT_EQ(wing.currentOrder, DigitalBrain::kNoOrder);
  EXPECT_EQ(wing.maneuverPhase, 0);
  // With the order over and the phase back at 0, the track point is the first one again.
  EXPECT_EQ(wing.trackX, x + 20000.0f);
  EXPECT_EQ(wing.trackZ, -8000.0f);
  // A pincer ends after its second point.
  wing.currentOrder = 19;
  // This point is 4000 ft away, beyond the 900 ft that close a flex point, and it still ends the
  // pincer.
  wing.maneuverPoints[1] = {x + 4000.0f, y};
  wing.maneuverPhase = 1;
  wing.AiExecOrder();
  EXPECT_EQ(wing.currentOrder, DigitalBrain::kNoOrder);
}

TEST_F(WingmanOrdersTest, PostholeAndChainsawHandOverToTheEngagementsOrRejoin) {
  OrdersBrain& wing = Brain(1);
  wing.currentOrder = 20;
  // The height is 500 ft above the aircraft, as z grows downwards: from -10000 to -10500. That is
  // close enough for the first phase to end in one frame.
  wing.SetTrackPoint(0.0f, 0.0f, static_cast<float>(Aircraft(1)->ZPos()) - 500.0f);
  wing.AiExecOrder();
  EXPECT_EQ(wing.maneuverPhase, 1);
  EXPECT_TRUE(wing.orderActive);
  wing.AiExecOrder();  // no target: rejoin without a message
  // RejoinOrder() is only recorded, so order 20 and phase 1 remain in force and the next
  // AiExecOrder() goes on from there.
  EXPECT_EQ(wing.rejoins, std::vector<int>{0});
  SimTargetEntry* entry = Entry(Fighter(9000.0f, 0.0f, -10000.0f), 0.0f, 0);
  wing.SetTarget(entry);
  wing.AiExecOrder();
  EXPECT_EQ(wing.gunEngagements, 1);
  wing.missile = true;
  // The phase is still 1 from the posthole, so the chainsaw starts straight with its engagement.
  wing.currentOrder = 21;
  wing.AiExecOrder();
  EXPECT_EQ(wing.missileEngagements, 1);
  wing.SetTarget(nullptr);
}

// ---- the target's clock call ----

TEST_F(WingmanOrdersTest, TheClockOfATargetFromItsReference) {
  AircraftClass* target = Airborne();
  // The clock is the relative bearing in whole steps of 30 degrees: 29 gives 0, 31 gives 1, 185
  // gives 6. A bearing of -90 counts as 270 and gives 9. Just short of a full circle, 359.6 gives
  // 0 and not 11.
  const struct {
    float relativeDegrees;
    int clock;
  } rows[] = {{0.0f, 0}, {29.0f, 0}, {31.0f, 1}, {185.0f, 6}, {359.6f, 0}, {-90.0f, 9}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.relativeDegrees);
    // The aircraft's own heading of 40 degrees is added, so a clock measured from north instead of
    // from the nose would fail.
    const float bearing = (row.relativeDegrees + 40.0f) * 0.0174532925f;
    // The 1000 is the y position of slot 1, so the target circles the aircraft itself at 10000 ft.
    target->SetPosition(std::cos(bearing) * 10000.0, 1000.0 + std::sin(bearing) * 10000.0, -10000.0);
    Aircraft(1)->SetYPR(40.0f * 0.0174532925f, 0.0f, 0.0f);
    EXPECT_EQ(TargetClock(Aircraft(1), target), row.clock);
  }
}

TEST_F(WingmanOrdersTest, ACoverWingmanCallsTheTargetEvery120SecondsAndAReporterOncePerTarget) {
  MakePlayer(Aircraft(0));
  OrdersBrain& wing = Brain(1);
  AircraftClass* high = Fighter(10000.0f, 0.0f, -15000.0f);
  SimTargetEntry* entry = Entry(high, 0.0f, 0);
  wing.SetTarget(entry);
  wing.Forget();  // the new target's own call
  wing.coverMode = true;
  wing.CallTargetPosition();  // 100 s into the game: not 120 s since the (never made) last call
  EXPECT_TRUE(wing.calls.empty());
  // The clock now reads 120001, just over 120 s.
  gSimElapsedMs = gSimElapsedMs.load() + 20001;
  wing.CallTargetPosition();
  ASSERT_EQ(wing.Numbers(), std::vector<int>{42});
  EXPECT_EQ(wing.calls[0].words[1], 1);  // higher than the lead
  // Only 100 s after the call just made, so the wingman stays silent. The 20001 ms added next
  // bring the gap to 120001.
  gSimElapsedMs = gSimElapsedMs.load() + 100000;
  wing.CallTargetPosition();
  EXPECT_EQ(wing.calls.size(), 1u);
  gSimElapsedMs = gSimElapsedMs.load() + 20001;
  wing.CallTargetPosition();
  EXPECT_EQ(wing.calls.size(), 2u);
  // Reporting: the same target is not called again.
  wing.coverMode = false;
  wing.targetReportFlag = true;
  wing.Forget();
  // Waits of 130 s are longer than the interval of the cover calls, so the silence at the second
  // attempt comes from the target being the same and not from the time.
  gSimElapsedMs = gSimElapsedMs.load() + 130000;
  wing.CallTargetPosition();
  gSimElapsedMs = gSimElapsedMs.load() + 130000;
  wing.CallTargetPosition();
  ASSERT_EQ(wing.Numbers(), std::vector<int>{42});
  // The same target at the same height gives 0 here and 1 in cover mode.
  EXPECT_EQ(wing.calls[0].words[1], 0);
  // Shooter mode silences the position call even though the report flag is still set and the
  // target is new.
  wing.shooterMode = true;
  wing.SetTarget(Entry(Fighter(1.0f, 0.0f, -10000.0f), 0.0f, 0));
  wing.Forget();
  gSimElapsedMs = gSimElapsedMs.load() + 130000;
  wing.CallTargetPosition();
  EXPECT_TRUE(wing.calls.empty());
  wing.SetTarget(nullptr);
}

// ---- radio calls ----

TEST_F(WingmanOrdersTest, ThePlayersOwnAircraftSpeaksOnlyWithHisVoiceOption) {
  MakePlayer(Aircraft(0));
  Words words{};
  gPlayerOptions.MessageOption = 0;
  // The option is judged by the aircraft that speaks and not by the brain that sends: brain 1
  // makes the call here for the player's aircraft.
  Brain(1).SendRadioCall(Aircraft(0), 42, words);
  EXPECT_TRUE(Brain(1).calls.empty());
  gPlayerOptions.MessageOption = 1;
  Brain(1).SendRadioCall(Aircraft(0), 42, words);
  Brain(1).SendRadioCall(Aircraft(0), 98, words);
  gPlayerOptions.MessageOption = 0;
  // With the option off again, a wingman's call still goes out.
  Brain(1).SendRadioCall(Aircraft(1), 42, words);
  ASSERT_EQ(Brain(1).calls.size(), 3u);
  EXPECT_EQ(Brain(1).calls[0].delay, 4000u);
  EXPECT_EQ(Brain(1).calls[1].delay, 0u);
  EXPECT_EQ(Brain(1).calls[2].delay, 500u);
}

TEST_F(WingmanOrdersTest, AnAiLeadsCommandIsSpokenAndPromoteAndProfilesAreNot) {
  Brain(0).Forget();
  // AiSendCommand() takes the extent before the command, whereas AiSendPlayerCommand() takes the
  // command first. Both are plain numbers, so a mix-up may well compile.
  AiSendCommand(Aircraft(0), WingmanExtent::wingman, 16, VU_ID{});
  AiSendCommand(Aircraft(0), WingmanExtent::flight, 39, VU_ID{});
  AiSendCommand(Aircraft(0), WingmanExtent::flight, 80, VU_ID{});
  AiSendCommand(Aircraft(0), WingmanExtent::flight, 25, VU_ID{});
  // Four commands give two calls: 341 for command 16 and 179 for command 25. Commands 39 and 80
  // stand as -1 in the call table.
  ASSERT_EQ(Brain(0).Numbers(), (std::vector<int>{341, 179}));
  EXPECT_EQ(Brain(0).calls[0].words[0], 3);
  EXPECT_EQ(Brain(0).calls[0].words[1], 6);  // the lead's wingman: 4m - 2
  EXPECT_EQ(Brain(0).calls[0].words[2], 0);  // left
  for (int16_t word : Brain(0).calls[1].words) EXPECT_EQ(word, -1);
  // Silence on the radio does not hold back the order.
  EXPECT_EQ(Brain(0).orders.size(), 4u);
}

// The message number of each command's call (-1: none), from the call table.
constexpr int kCommandCalls[146] = {
     87,  87,  87,  87,  87,  87,  87,  87,  87,  -1,  -1,  -1,  45,  93, 233, 341, 341,  40,  35,  67,  67,  67,
     67, 173, 177, 179, 179, 102,  43, 343, 342, 342, 234, 198, 186,  82, 232, 180, 179,  -1, 164, 165,  32, 179,
     67,  67,  67, 313, 179, 179, 179, 337,  81,  81,  81,  67,  67, 179, 344,  87,  87,  87,  87,  87,  87,  87,
    179, 179, 179, 179, 179, 179, 353, 353,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,
     -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,
     -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1, 179, 179, 179, 179, 179, 179, 179, 179, 179, 179,
    179, 179, 179, 179, 179, 179, 179, 179, 179, 179, 179, 179, 179,  -1};
// Word 2 of the calls that set it (the formation, maneuver and switch words).
struct Word2Row {
  uint32_t command;
  int word2;
};
// Only word 2 is listed, as the message number is checked against kCommandCalls. Command 16 has 0
// here, the same left as in the AI lead's call above. The -1 of command 24 means that the word
// carries nothing.
constexpr Word2Row kWord2[] = {{0, 1},   {3, 4},   {4, 5},   {7, 8},   {8, 14},  {59, 11}, {60, 15}, {61, 12},
                               {62, 16}, {65, 19}, {15, 3},  {16, 0},  {19, 0},  {20, 1},  {21, 2},  {22, 3},
                               {44, 4},  {45, 6},  {46, 7},  {55, 10}, {56, 11}, {30, 0},  {31, 1},  {72, 0},
                               {73, 1},  {24, -1}, {32, 3},  {36, 3}};

TEST_F(WingmanOrdersTest, EveryCommandHasItsCall) {
  // The internal fuel alone is more than 32767, the largest value a 16-bit word can hold, so the
  // fuel calls have to limit it.
  Aircraft(0)->theAirframe->fuel = 40000.0f;
  Aircraft(0)->theAirframe->externalFuel = 2000.0f;
  for (uint32_t command = 0; command < 146; ++command) {
    SCOPED_TRACE(command);
    // A new message for each command, so that no words are left over from the one before.
    std::unique_ptr<RadioChatterMsg> call(CreateAircraftRadioCall(Aircraft(0)));
    FillCommandCall(Aircraft(0), WingmanExtent::element, call.get(), command, VU_ID{});
    // The cast turns 0xFFFF, the number of a message without a call, into the -1 of the table.
    EXPECT_EQ(static_cast<int16_t>(call->messageNumber), kCommandCalls[command]);
    // Calls 179, 337 and 81 use their first words for something other than a callsign.
    const bool callsignWords = kCommandCalls[command] != -1 && kCommandCalls[command] != 179 &&
                               kCommandCalls[command] != 337 && kCommandCalls[command] != 81;
    if (callsignWords) {
      EXPECT_EQ(call->words[0], 3);
      // With callsign number 2 this is 4 * 2 - 1 = 7.
      EXPECT_EQ(call->words[1], 7);  // the element: 4m - 1
    }
    if (kCommandCalls[command] == 179) { EXPECT_EQ(call->words[5], -1); }
    if (kCommandCalls[command] == 81) { EXPECT_EQ(call->words[1], 32767); }  // held to its word
  }
  for (const Word2Row& row : kWord2) {
    SCOPED_TRACE(row.command);
    std::unique_ptr<RadioChatterMsg> call(CreateAircraftRadioCall(Aircraft(0)));
    FillCommandCall(Aircraft(0), WingmanExtent::element, call.get(), row.command, VU_ID{});
    EXPECT_EQ(call->words[2], row.word2);
  }
}

TEST_F(WingmanOrdersTest, TargetCallsNameTheGroundCellOrTheAircraft) {
  // The position is given in cells of 3280 ft: 10 along x and 20 along y. The call names the y
  // cell first, in word 6, then the x cell in word 7, and the height as a positive number in word
  // 8.
  AircraftClass* bandit = Fighter(3280.0f * 10.0f, 3280.0f * 20.0f, -12000.0f);
  std::unique_ptr<RadioChatterMsg> call(CreateAircraftRadioCall(Aircraft(2)));
  FillCommandCall(Aircraft(2), WingmanExtent::wingman, call.get(), 9, bandit->Id());
  EXPECT_EQ(call->messageNumber, 354);  // not identified by the speaker's team
  EXPECT_EQ(call->words[0], 3);
  EXPECT_EQ(call->words[1], 8);  // the element lead's wingman: 4m
  // For slot 2 and callsign number 2 this is 2 + 8 - 3 = 7.
  EXPECT_EQ(call->words[3], 7);  // own call number: slot 2 + 4m - 3
  EXPECT_EQ(call->words[4], 2 * (static_cast<int>(bandit->Type()) - 100));
  EXPECT_EQ(call->words[6], 20);
  EXPECT_EQ(call->words[7], 10);
  EXPECT_EQ(call->words[8], 12000);
  // Unknown targets and shooter mode on nothing give no call.
  std::unique_ptr<RadioChatterMsg> none(CreateAircraftRadioCall(Aircraft(2)));
  FillCommandCall(Aircraft(2), WingmanExtent::wingman, none.get(), 9, VU_ID{12345, 77});
  EXPECT_EQ(none->messageNumber, 0xFFFF);
  // The same message object serves three fills in a row. The two silent ones must come before the
  // one that sets a number, or its 189 would still be there when they are checked.
  FillCommandCall(Aircraft(2), WingmanExtent::wingman, none.get(), 11, VU_ID{});
  EXPECT_EQ(none->messageNumber, 0xFFFF);
  FillCommandCall(Aircraft(2), WingmanExtent::wingman, none.get(), 11, bandit->Id());
  EXPECT_EQ(none->messageNumber, 189);
}

// With callsign number 2 the wingman is 4 * 2 - 2 = 6, the element 4 * 2 - 1 = 7 and the lead of
// the element's wingman 4 * 2 = 8. The flag decides whether word 0 is filled for the wingman.
TEST_F(WingmanOrdersTest, CallsignWordsAndSpeakers) {
  const struct {
    int slot, extent;
    bool flag;
    int word0, word1;
  } rows[] = {
      {0, WingmanExtent::wingman, true, 3, 6}, {0, WingmanExtent::element, true, 3, 7},
      {0, WingmanExtent::flight, false, 3, 38}, {0, WingmanExtent::wingman, false, -1, 6},
      {2, WingmanExtent::flight, true, 3, 8},  {1, WingmanExtent::flight, true, 99, 99},
  };
  for (const auto& row : rows) {
    RadioChatterMsg call(VU_ID{}, nullptr, false);
    // The 99 marks untouched words: for slot 1 with the flight extent nothing may be written.
    call.words[0] = call.words[1] = 99;
    FillCallsignWords(Aircraft(row.slot), row.extent, &call, row.flag);
    EXPECT_EQ(call.words[0], row.word0);
    EXPECT_EQ(call.words[1], row.word1);
  }
  // Indexed by slot and then by extent, in the order wingman, element, flight. The lead in slot 0
  // does not answer for any of them.
  const bool speakers[4][3] = {{false, false, false}, {true, false, true}, {false, true, false}, {true, false, false}};
  for (int slot = 0; slot < 4; ++slot) {
    for (int extent = 0; extent < 3; ++extent) EXPECT_EQ(IsDesignatedSpeaker(slot, extent), speakers[slot][extent]);
  }
  const int codes[9] = {4, 3, 2, 2, 2, 1, 0, 1, -1};
  for (int channel = 0; channel < 9; ++channel) EXPECT_EQ(ChannelCodeOfTunedChannel(channel), codes[channel]);
}

// ---- addressing by owning sessions ----

TEST(WingmanAddressTest, OrdersGoToTheSessionsThatOwnTheMembers) {
  // The inputs are the number of addressed members owned here and the set of other sessions that
  // own the rest. As a set, it counts a session once even if it owns several members.
  const struct {
    int local;
    std::set<VU_ID> remote;
    WingmanAddress::Kind kind;
    int delivery;
  } rows[] = {
      {0, {}, WingmanAddress::toLocalSession, 1},
      {2, {}, WingmanAddress::toLocalSession, 1},
      {0, {VU_ID{1, 7}}, WingmanAddress::toOwner, 0},
      {1, {VU_ID{1, 7}}, WingmanAddress::toOwner, 2},
      {0, {VU_ID{1, 7}, VU_ID{1, 8}}, WingmanAddress::toGame, 0},
      {2, {VU_ID{1, 7}, VU_ID{1, 8}}, WingmanAddress::toGame, 3},
  };
  for (const auto& row : rows) {
    // No other owner keeps the order in the local session, one makes that session the address, and
    // several make it the whole game. With other owners, localDelivery is 0 when no member is
    // local; otherwise it is 2 for one owner and 3 for several.
    const WingmanAddress address = WingmanAddressOf(row.local, row.remote);
    EXPECT_EQ(address.kind, row.kind);
    EXPECT_EQ(address.localDelivery, row.delivery);
    // The owner is compared only for this kind, where the set has exactly one element.
    if (row.kind == WingmanAddress::toOwner) { EXPECT_EQ(address.owner, *row.remote.begin()); }
  }
}

}  // namespace
}  // namespace simtest

// The handlers of the wingman orders on a four-ship of real aircraft whose brains record what
// leaves them (radio calls, orders, the radar, smoke and jettison) and draw from a test's list:
// one row per handled command, the edge cases of spacing, friendly targets, pincer sides and
// break headings, the pincer and flex points against a Python transcription of their formulas,
// the slot tests and the lead's sorting of its wingmen.
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <functional>
#include <memory>
#include <set>
#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "BrainTestSupport.h"
#include "ExternalTool.h"
#include "LogCapture.h"
#include "app/ConfigVars.h"
#include "app/PlayerOptions.h"
#include "campaign/map/WayPoint.h"
#include "platform/Rand.h"
#include "sim/ai/brain/BrainRegistration.h"
#include "sim/ai/data/FormationData.h"
#include "sim/core/base/SimFaults.h"
#include "sim/core/base/SimTarget.h"
#include "sim/core/objects/SimDriver.h"
#include "vortlib/entities/GridCell.h"
#include "vortlib/messages/base/RadioMessages.h"
#include "vortlib/messages/controllers/ControllerHooks.h"
#include "vortlib/messages/controllers/WingmanMessages.h"
#include "vortlib/messages/game/CampaignMessageHooks.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuLinkedList.h"

namespace simtest {
namespace {

// Positions in these tests are in feet, so a distance given in miles is multiplied by this before
// it is compared, as in the pincer test below.
constexpr float kNm = 6076.211f;
// Turns degrees into radians, the unit of headings and formation bearings here: 90 * kDegree is
// 1.5707963, the heading a break to the right is expected to give from north.
constexpr float kDegree = 0.0174532925f;
// A word not compared.
constexpr int kAny = 99999;

// Used both ways round: as a record it holds all the words of a call the brain sent, as an
// expectation just the leading words worth checking.
struct Call {
  int number;
  std::vector<int> words;  // the leading words compared
};

// A real DigitalBrain whose ways out are overridden, so that a test can hand it an order through
// ReceiveOrders and then read both the state the handler left and what it tried to send. Updating
// the target picture and running the mode are empty, so neither disturbs the state under test.
// FlightVehicles is made public for the flex case, which passes its value to the Python script.
class HandlerBrain : public DigitalBrain {
 public:
  using DigitalBrain::DigitalBrain;
  using DigitalBrain::FlightVehicles;
  // The arguments of one TransmitOrder call, kept in the order they were sent; nothing reaches
  // another brain.
  struct Sent {
    int extent;
    uint32_t command;
    VU_ID target;
  };
  // Grows over the brain's whole life. A test that sends several orders to one brain sees all
  // their calls together, unless it clears this or installs a new brain.
  std::vector<Call> calls;
  std::vector<Sent> orders;
  // Values handed out by OrderDraw, front first. Once it is empty the brain's own random draw is
  // used again, so a test must list as many values as the path it checks draws.
  std::deque<int> draws;
  std::vector<bool> radar;
  std::vector<int> smoke;
  std::vector<int> atc;
  int jettisons = 0, ordersTargeted = 0, groundChoices = 0;
  // The result ChooseOrderedGroundTarget reports. It is false unless a row sets it, so by default
  // a ground attack finds nothing to attack.
  bool groundFound = false;

  void UpdateTargetPicture() override {}
  void RunMode() override {}
  void SetGroundTargetEntry(SimTargetEntry*) override {}
  // Counts the request instead of picking a target; the "assign group" and "pince" rows expect
  // exactly one.
  void SetTargetFromOrder() override { ++ordersTargeted; }
  // The brain gives up the message here, so this override has to end its life. The number and
  // words are copied out first, since the message is gone after the delete.
  void TransmitRadioCall(RadioChatterMsg* call) override {
    calls.push_back({call->messageNumber, std::vector<int>(std::begin(call->words), std::end(call->words))});
    delete call;
  }
  void TransmitOrder(int extent, uint32_t command, VU_ID target) override { orders.push_back({extent, command, target}); }
  void SendATCMsg(int status) override { atc.push_back(status); }
  // A scripted draw makes a random answer repeatable: with draws = {1} the first draw is 1 and a
  // second one would be random again.
  int OrderDraw() override {
    if (draws.empty()) return DigitalBrain::OrderDraw();
    const int value = draws.front();
    draws.pop_front();
    return value;
  }
  bool ChooseOrderedGroundTarget() override {
    ++groundChoices;
    return groundFound;
  }
  void SwitchRadar(bool on) override { radar.push_back(on); }
  void SendSmokeTrack(int code) override { smoke.push_back(code); }
  void EmergencyJettisonStores() override { ++jettisons; }
  std::vector<int> Numbers() const {
    std::vector<int> numbers;
    for (const Call& call : calls) numbers.push_back(call.number);
    return numbers;
  }
};

// Faults the test sets, by subsystem.
class SetFaults : public SimFaults {
 public:
  // A listed subsystem reports fault 1 and an unlisted one 0, so a test chooses failures by
  // filling the set before it gives the object to an aircraft.
  uint32_t GetFault(int subsystem) const override { return failed.count(subsystem) != 0 ? 1u : 0u; }
  std::set<int> failed;
};

// Builds a flight of four on a fixed clock, with known team relations and one known formation, and
// gives each aircraft a HandlerBrain. Tests make an order with Order, pass it straight to
// Brain(slot).ReceiveOrders and read that brain's fields. The globals replaced in SetUp are saved
// there and put back in TearDown, so a new global changed in SetUp needs the same pair.
class WingmanOrderHandlersTest : public DigitalBrainTest {
 public:
  void SetUp() override {
    DigitalBrainTest::SetUp();
    savedTime_ = gSimElapsedMs.load();
    savedGameTime_ = vuxGameTime.load();
    savedControllers_ = CurrentControllerHooks();
    savedRelations_ = CurrentTeamRelationsHook();
    savedFormations_ = gFormationData;
    // Both clocks start at the same non-zero value, which the rows use as their base: a check due
    // in a minute is expected at 100000 + 60000.
    gSimElapsedMs = 100000;
    vuxGameTime = 100000;
    // The brain's hooks are added to a copy of the current ones, and the untouched original stays
    // in savedControllers_ for TearDown.
    ControllerHooks hooks = savedControllers_;
    AddBrainControllerHooks(hooks);
    SetControllerHooks(hooks);
    // Equal team numbers give relation 1 and any other pair 5. Against the flight made with
    // NewFlight(1), an aircraft of country 1 is therefore friendly and one of country 2 hostile.
    SetTeamRelationsHook([](int a, int b) { return a == b ? 1 : 5; });
    // One formation: slot 1 500 ft off the right wing, slot 2 1000 ft left, slot 3 1500 ft right.
    gFormationData.positions = {{{1, 90.0f * kDegree, 0.0f, 250.0f}, {1, -90.0f * kDegree, 0.0f, 500.0f},
                                 {1, 90.0f * kDegree, 0.0f, 750.0f}}};
    gFormationData.elementPositions = {{1, 90.0f * kDegree, 0.0f, 250.0f}};
    gFormationData.names = {"line"};
    flight_ = NewFlight(1);
    flight_->SetComponentList(new VuLinkedList("vehicles"));
    for (int slot = 3; slot >= 0; --slot) {
      // North is +x, east is +y and up is negative z. Slot 2, for example, stands at (0, 2000,
      // -10000): level with the lead at 10000 ft and 2000 ft to its right.
      members_[static_cast<size_t>(slot)] = Member(flight_, slot, 0.0f, 1000.0f * static_cast<float>(slot), -10000.0f);
      flight_->GetComponentList()->Insert(members_[static_cast<size_t>(slot)]);
    }
    // Brains come in a second pass, once all four aircraft are in the flight's component list, so
    // that no CheckLead runs on a half-built flight.
    for (int slot = 0; slot < 4; ++slot) Install(slot);
  }
  void TearDown() override {
    // The brains go first, while the hooks, clock and formation they were made under are still in
    // place. Then the fixture drops its own reference to each target entry.
    for (AircraftClass* member : members_) member->theBrain.reset();
    for (SimTargetEntry* entry : entries_) entry->Release();
    SimDriver.SetPlayerEntity(nullptr);
    gFormationData = savedFormations_;
    SetControllerHooks(savedControllers_);
    SetTeamRelationsHook(savedRelations_);
    gSimElapsedMs = savedTime_;
    vuxGameTime = savedGameTime_;
    DigitalBrainTest::TearDown();
  }
  // Gives the slot a brand-new brain, which is how a test drops all state and recorded calls of an
  // earlier order. The old brain is destroyed, so a reference obtained from Brain(slot) before
  // this call must not be used after it.
  void Install(int slot) {
    AircraftClass* aircraft = members_[static_cast<size_t>(slot)];
    // Emptied first so that the old brain is destroyed before the new one is constructed on the
    // same aircraft. The assignment alone would construct the new one while the old still existed.
    aircraft->theBrain.reset();
    aircraft->theBrain = std::make_unique<HandlerBrain>(aircraft, aircraft->theAirframe.get());
    brains_[static_cast<size_t>(slot)] = static_cast<HandlerBrain*>(aircraft->theBrain.get());
    brains_[static_cast<size_t>(slot)]->CheckLead();
    // Waking is needed once per aircraft, while Install may run many times on the same one; later
    // calls skip this block.
    if (!aircraft->IsAwake()) {
      aircraft->SetNeverDrawn();
      aircraft->Wake();
    }
  }
  HandlerBrain& Brain(int slot) { return *brains_[static_cast<size_t>(slot)]; }
  AircraftClass* Aircraft(int slot) { return members_[static_cast<size_t>(slot)]; }
  // Builds the order without sending it; the caller passes it directly to the receiving brain.
  // Leaving out the argument gives a null id, which is how the rows express an order without a
  // target.
  std::unique_ptr<WingmanMsg> Order(int fromSlot, uint32_t command, int extent, VU_ID argument = {}) {
    auto order = std::make_unique<WingmanMsg>(flight_->Id(), nullptr, false);
    order->from = Aircraft(fromSlot)->Id();
    order->command = command;
    order->extent = static_cast<int16_t>(extent);
    order->argument = argument;
    return order;
  }
  AircraftClass* Other(float x, float y, float z, int country) {
    AircraftClass* other = Airborne();
    other->SetPosition(x, y, z);
    other->SetCountry(static_cast<uint8_t>(country));
    return other;
  }
  // Takes two references: the first belongs to entries_ and is released in TearDown, the second
  // stands for the pointer stored in the brain. With just one, the entry could be gone when the
  // second of the two holders lets go.
  void Target(int slot, VuEntity* object) {
    auto* entry = new SimTargetEntry(object);
    entry->Reference();
    entries_.push_back(entry);
    Brain(slot).targetEntry = entry;
    entry->Reference();
  }

  FlightClass* flight_ = nullptr;
  std::array<AircraftClass*, 4> members_{};
  std::array<HandlerBrain*, 4> brains_{};
  std::vector<SimTargetEntry*> entries_;
  ControllerHooks savedControllers_;
  TeamRelationsHook savedRelations_ = nullptr;
  FormationData savedFormations_;
  uint32_t savedTime_ = 0, savedGameTime_ = 0;
};

// Compares number and order of the calls, then only the words each expectation lists. The count is
// an ASSERT because the loop indexes both lists; on a mismatch it leaves this helper alone, and
// the calling test goes on.
void ExpectCalls(const HandlerBrain& brain, const std::vector<Call>& expected) {
  ASSERT_EQ(brain.calls.size(), expected.size()) << ::testing::PrintToString(brain.Numbers());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(brain.calls[i].number, expected[i].number) << i;
    for (size_t w = 0; w < expected[i].words.size(); ++w) {
      // An expectation of {1, kAny, kAny, 12000} checks the first and fourth words and lets the
      // two between be anything.
      if (expected[i].words[w] == kAny) continue;
      EXPECT_EQ(brain.calls[i].words[w], expected[i].words[w]) << "call " << expected[i].number << " word " << w;
    }
  }
}

// ---- one row per command ----

struct Row {
  const char* name;
  uint32_t command;
  int extent;
  // The order's target: 0 none, 1 a hostile fighter, 2 a friendly one, 3 this aircraft, 4 a
  // hostile one on the ground.
  int target;
  // Runs after the new brain is installed and before the order arrives, so it can set both the
  // brain's fields and, through the fixture, the aircraft's.
  std::function<void(WingmanOrderHandlersTest&, HandlerBrain&)> before;
  std::function<void(const HandlerBrain&)> after;
  // Every call the order should cause, in order. An empty list is a check too: the brain has to
  // stay silent.
  std::vector<Call> answers;
};

constexpr int kW = WingmanExtent::wingman, kF = WingmanExtent::flight, kE = WingmanExtent::element;
const auto kNothing = [](WingmanOrderHandlersTest&, HandlerBrain&) {};

class WingmanOrderRowsTest : public WingmanOrderHandlersTest {
 public:
  // Lead to wingman each time: slot 0 sends and a fresh brain in slot 1 receives. The brain
  // reference is taken after Install, because Install destroys the previous brain. The three other
  // aircraft are made anew for each row, but the flight's own aircraft are not, which is why the
  // loop over the rows resets parts of slot 1.
  void Run(const Row& row) {
    SCOPED_TRACE(row.name);
    Install(1);
    HandlerBrain& b = Brain(1);
    AircraftClass* bandit = Other(20000.0f, 1000.0f, -9000.0f, 2);
    AircraftClass* friendly = Other(20000.0f, 3000.0f, -10000.0f, 1);
    AircraftClass* parked = Other(20000.0f, 5000.0f, 0.0f, 2);
    parked->SetFlag(SimFlag::onGround);
    row.before(*this, b);
    // A target of 0 falls through to the null id, the "missing target" case.
    const VU_ID target = row.target == 1 ? bandit->Id() : row.target == 2 ? friendly->Id()
                                          : row.target == 3 ? Aircraft(1)->Id() : row.target == 4 ? parked->Id()
                                                                                   : VU_ID{};
    b.ReceiveOrders(*Order(0, row.command, row.extent, target));
    row.after(b);
    ExpectCalls(b, row.answers);
  }
};

TEST_F(WingmanOrderRowsTest, EveryHandledCommandSetsItsOrderStateAndAnswers) {
  const std::vector<Row> rows = {
      {"spread", 0, kW, 0, kNothing,
       [](const HandlerBrain& b) { EXPECT_EQ(b.followFormation, 1); EXPECT_EQ(b.atc, std::vector<int>{0}); },
       {{79, {1, 1}}}},
      {"fluid four", 8, kW, 0, kNothing, [](const HandlerBrain&) {}, {{79, {1, 14}}}},
      // The element's lead speaks for an element order: the wingman answers short.
      {"fluid four to the element", 8, kE, 0, kNothing, [](const HandlerBrain& b) { EXPECT_EQ(b.followFormation, 1); },
       {{79, {1, -1}}}},
      {"kick-out to the element", 27, kE, 0, kNothing, [](const HandlerBrain& b) { EXPECT_EQ(b.formationSpacing, 2.0f); },
       {{79, {1, -1}}}},
      {"assign to the element", 9, kE, 1, kNothing, [](const HandlerBrain& b) { EXPECT_EQ(b.engageOrder, 1); },
       {{79, {1, -1}}}},
      {"vic", 59, kW, 0, kNothing, [](const HandlerBrain&) {}, {{79, {1, 10}}}},
      {"form4", 65, kW, 0, kNothing, [](const HandlerBrain&) {}, {{79, {1, 18}}}},
      {"formation while landing", 3, kW, 0, [](auto&, HandlerBrain& b) { b.atcStatus = 14; },
       [](const HandlerBrain& b) { EXPECT_EQ(b.atcStatus, 14); EXPECT_TRUE(b.atc.empty()); }, {}},
      {"assign hostile", 9, kW, 1, [](auto&, HandlerBrain& b) { b.orderedRTB = 1; },
       [](const HandlerBrain& b) {
         // The row starts with orderedRTB at 1, so this also shows that a new target cancels an
         // ordered return to base.
         EXPECT_EQ(b.engageOrder, 1); EXPECT_EQ(b.WeaponsFree(), 1); EXPECT_EQ(b.orderedRTB, 0);
         EXPECT_EQ(b.currentOrder, DigitalBrain::kNoOrder); EXPECT_NE(b.orderTargetId, VU_ID{});
       },
       {{179, {1, 2}}}},
      {"assign a ground target", 9, kW, 4, [](auto&, HandlerBrain& b) { b.groundFound = true; },
       [](const HandlerBrain& b) {
         // A target on the ground gives engage order 2, where one in the air gives 1, and it is
         // kept only because the chooser reported success.
         EXPECT_EQ(b.engageOrder, 2); EXPECT_EQ(b.groundAttackPhase, 3); EXPECT_EQ(b.groundChoices, 1);
         EXPECT_NE(b.orderTargetId, VU_ID{});
       },
       {{179, {1, 2}}}},
      {"assign a ground target, none chosen", 9, kW, 4, kNothing,
       [](const HandlerBrain& b) {
         // The chooser was asked once and found nothing, so the ordered target is dropped again.
         // The refusal ends in word 0; the one for a friendly target ends in 1.
         EXPECT_EQ(b.engageOrder, 0); EXPECT_EQ(b.orderTargetId, VU_ID{}); EXPECT_EQ(b.groundChoices, 1);
       },
       {{219, {3, 1, -1, 0}}}},
      {"assign missing target", 9, kW, 0, [](auto&, HandlerBrain& b) { b.engageOrder = 1; },
       [](const HandlerBrain& b) { EXPECT_EQ(b.engageOrder, 0); EXPECT_EQ(b.orderTargetId, VU_ID{}); }, {}},
      {"assign friendly", 9, kW, 2, [](auto&, HandlerBrain& b) { b.skillLevel = 2; },
       [](const HandlerBrain& b) { EXPECT_EQ(b.engageOrder, 0); EXPECT_EQ(b.orderTargetId, VU_ID{}); },
       {{219, {3, 1, -1, 1}}}},
      {"assign group", 10, kW, 1, kNothing,
       [](const HandlerBrain& b) { EXPECT_EQ(b.ordersTargeted, 1); EXPECT_EQ(b.engageOrder, 1); }, {{179, {1, 2}}}},
      {"shooter", 11, kW, 0, [](auto&, HandlerBrain& b) { b.coverMode = 1, b.SetWeaponsFree(0); },
       [](const HandlerBrain& b) {
         // Shooter and cover exclude each other. The row starts in cover with weapons held, so
         // each of these values has to be changed by the handler to pass.
         EXPECT_EQ(b.shooterMode, 1); EXPECT_EQ(b.coverMode, 0); EXPECT_EQ(b.engageOrder, 1);
         EXPECT_EQ(b.WeaponsFree(), 1);
       },
       {{179, {1, 1}}}},
      {"cover", 12, kW, 0, [](auto&, HandlerBrain& b) { b.shooterMode = 1, b.engageOrder = 1; },
       [](const HandlerBrain& b) {
         // The mirror of the shooter row: it starts as an engaged shooter and has to end up
         // covering, disengaged and with weapons held.
         EXPECT_EQ(b.coverMode, 1); EXPECT_EQ(b.shooterMode, 0); EXPECT_EQ(b.engageOrder, 0);
         EXPECT_EQ(b.WeaponsFree(), 0);
       },
       {{179, {1, 1}}}},
      {"weapons hold", 13, kW, 0, kNothing,
       [](const HandlerBrain& b) {
         // Ground weapons are put off by 7200000 ms, two hours, from the clock's 100000, and the
         // wingman goes back to following the formation on its route.
         EXPECT_EQ(b.WeaponsFree(), 0); EXPECT_EQ(b.nextAGWeaponTime, 100000u + 7200000u);
         EXPECT_EQ(b.followFormation, 1); EXPECT_EQ(b.curMode, WaypointMode);
       },
       {{127, {1}}}},
      {"weapons free", 14, kW, 0, [](auto&, HandlerBrain& b) { b.SetWeaponsFree(0), b.orderedRTB = 1; },
       [](const HandlerBrain& b) { EXPECT_EQ(b.WeaponsFree(), 1); EXPECT_EQ(b.orderedRTB, 0); }, {{179, {1, 2}}}},
      {"weapons free, no ground target", 14, kW, 0, [](auto&, HandlerBrain& b) { b.awaitingAttackOrder = true; },
       [](const HandlerBrain& b) { EXPECT_EQ(b.groundChoices, 1); EXPECT_EQ(b.engageOrder, 0); },
       {{219, {3, 1, -1, 0}}}},
      {"break right", 15, kW, 0, kNothing,
       [](const HandlerBrain& b) {
         // From a heading of north a right break is 90 degrees, 1.5707963 rad. The altitude to
         // hold is the aircraft's own z at the time of the order.
         EXPECT_EQ(b.currentOrder, 15); EXPECT_EQ(b.maneuverState, 1); EXPECT_EQ(b.maneuverTimer, 15.0f);
         EXPECT_NEAR(b.maneuverHeading, 1.5707963f, 1e-5f); EXPECT_EQ(b.maneuverAltitude, -10000.0f);
       },
       {{179, {1, 1}}}},
      {"clear six, no target", 17, kW, 0, [](auto&, HandlerBrain& b) { b.inPosition = true; },
       [](const HandlerBrain& b) {
         // The point 1000 ft behind the lead (at 0, 0 heading north) from (0, 1000): south-west.
         EXPECT_NEAR(b.maneuverHeading, std::atan2(-1000.0f, -1000.0f), 1e-5f);
         // The row sets inPosition beforehand, so the manoeuvre has to clear it.
         EXPECT_EQ(b.currentOrder, 17); EXPECT_EQ(b.maneuverTimer, 15.0f); EXPECT_FALSE(b.inPosition);
       },
       {{179, {1, 2}}, {200, {1}}}},
      {"clear six on a bandit", 17, kW, 1, [](auto&, HandlerBrain& b) { b.SetWeaponsFree(0); },
       [](const HandlerBrain& b) {
         // The row starts on weapons hold. The order frees the weapons, and savedWeaponsHold keeps
         // the fact that they were held.
         EXPECT_EQ(b.engageOrder, 1); EXPECT_EQ(b.WeaponsFree(), 1); EXPECT_TRUE(b.savedWeaponsHold);
       },
       // 1000 ft below the lead: code 7; at 12 o'clock, 300..1000 ft lower.
       {{30, {1, 7}}, {63, {1, kAny, 0, 2}}}},
      {"check six, nothing", 18, kW, 0, [](auto&, HandlerBrain& b) { b.draws = {1}, b.searchDomain = 3; },
       [](const HandlerBrain& b) {
         // A break to the left of the aircraft's heading north, and the search domain back.
         EXPECT_EQ(b.currentOrder, 16); EXPECT_EQ(b.searchDomain, 3); EXPECT_EQ(b.maneuverState, 1);
         EXPECT_NEAR(b.maneuverHeading, -1.5707963f, 1e-5f); EXPECT_EQ(b.maneuverAltitude, -10000.0f);
       },
       {{101, {3, 1}}}},
      {"pince", 19, kW, 1, kNothing,
       [](const HandlerBrain& b) {
         // With a target given, the pincer also makes the wingman a shooter and engages it; the
         // manoeuvre starts at its first point, phase 0.
         EXPECT_EQ(b.currentOrder, 19); EXPECT_EQ(b.shooterMode, 1); EXPECT_EQ(b.engageOrder, 1);
         EXPECT_EQ(b.maneuverPhase, 0); EXPECT_EQ(b.ordersTargeted, 1);
       },
       {{68, {1, 4}}}},
      {"offset", 44, kW, 0, kNothing, [](const HandlerBrain& b) { EXPECT_EQ(b.currentOrder, 19); }, {{68, {1, 9}}}},
      {"posthole", 20, kW, 1, [](auto&, HandlerBrain& b) { b.refSpeed = 500.0f; },
       [](const HandlerBrain& b) {
         // The reference speed is converted for the manoeuvre: 500 * 0.592474 = 296.237. The
         // break-left test below expects the same factor on the aircraft's speed.
         EXPECT_EQ(b.currentOrder, 20); EXPECT_EQ(b.maneuverState, 2); EXPECT_EQ(b.attackOrdered, 1);
         EXPECT_NEAR(b.maneuverSpeed, 500.0f * 0.592474f, 1e-3f);
       },
       {{68, {1, 5}}}},
      {"posthole, no target", 20, kW, 0, kNothing,
       [](const HandlerBrain& b) { EXPECT_EQ(b.currentOrder, DigitalBrain::kNoOrder); EXPECT_EQ(b.maneuverState, 0); },
       {{219, {3, 1, -1, 1}}}},
      {"chainsaw", 21, kW, 1, kNothing,
       [](const HandlerBrain& b) { EXPECT_EQ(b.currentOrder, 21); EXPECT_EQ(b.maneuverState, 2); }, {{68, {1, 6}}}},
      {"flex", 22, kW, 0, kNothing, [](const HandlerBrain& b) { EXPECT_EQ(b.currentOrder, 22); }, {{179, {1, 1}}}},
      {"rejoin", 23, kW, 0,
       [](auto&, HandlerBrain& b) {
         // Each field starts away from the value a rejoin should leave, so no check below can pass
         // merely because a new brain already holds that value.
         b.formationSpacing = 4.0f, b.formationSide = -1, b.relativeAltitude = -2000.0f, b.engageOrder = 1;
         b.followFormation = 0, b.curMode = BVREngageMode;
       },
       [](const HandlerBrain& b) {
         // Spacing, side and altitude offset return to their neutral values. The mode left behind
         // is kept in lastMode, and the next route check is a minute after the clock, at 160000.
         EXPECT_EQ(b.formationSpacing, 1.0f); EXPECT_EQ(b.formationSide, 1); EXPECT_EQ(b.relativeAltitude, 0.0f);
         EXPECT_EQ(b.engageOrder, 0); EXPECT_EQ(b.followFormation, 1); EXPECT_EQ(b.curMode, WaypointMode);
         EXPECT_EQ(b.lastMode, BVREngageMode); EXPECT_EQ(b.nextRouteCheck, 100000u + 60000u);
       },
       {{127, {1}}}},
      {"rejoin, not addressed", 23, kE, 0, kNothing, [](const HandlerBrain&) {}, {{79, {1, -1}}}},
      {"resume normal", 24, kW, 0, [](auto&, HandlerBrain& b) { b.coverMode = 1, b.engageOrder = 2; },
       [](const HandlerBrain& b) {
         EXPECT_EQ(b.coverMode, 0); EXPECT_EQ(b.engageOrder, 0); EXPECT_EQ(b.WeaponsFree(), 0);
       },
       {{179, {1, 1}}}},
      {"search ground", 25, kW, 0, kNothing,
       [](const HandlerBrain& b) { EXPECT_EQ(b.searchDomain, 3); EXPECT_EQ(b.searchOrdered, 1); }, {{179, {1, 1}}}},
      {"search air", 26, kW, 0, kNothing, [](const HandlerBrain& b) { EXPECT_EQ(b.searchDomain, 2); }, {{179, {1, 1}}}},
      {"kick-out", 27, kW, 0, kNothing, [](const HandlerBrain& b) { EXPECT_EQ(b.formationSpacing, 2.0f); },
       {{78, {1, 2}}}},
      {"close-up", 28, kW, 0, kNothing, [](const HandlerBrain& b) { EXPECT_EQ(b.formationSpacing, 0.5f); },
       {{78, {1, 3}}}},
      {"toggle side", 29, kW, 0, kNothing, [](const HandlerBrain& b) { EXPECT_EQ(b.formationSide, -1); },
       {{79, {1, -1}}}},
      {"higher", 30, kW, 0, kNothing, [](const HandlerBrain& b) { EXPECT_EQ(b.relativeAltitude, -1000.0f); },
       {{78, {1, 0}}}},
      {"lower", 31, kW, 0, kNothing, [](const HandlerBrain& b) { EXPECT_EQ(b.relativeAltitude, 1000.0f); },
       {{78, {1, 1}}}},
      // 1000 ft off the lead's right wing, level: 3 o'clock.
      {"bra, close", 32, kW, 0, kNothing, [](const HandlerBrain&) {}, {{152, {1, 3, 1}}}},
      {"bra, far", 32, kW, 0, [](auto& t, HandlerBrain&) { t.Aircraft(1)->SetPosition(30000.0, 60000.0, -12000.0); },
       [](const HandlerBrain&) {}, {{151, {3, 0, 3, 1, static_cast<int>(FeetToGrid(60000.0f)), static_cast<int>(FeetToGrid(30000.0f)), 12000}}}},
      {"status, nothing", 33, kW, 0, [](auto&, HandlerBrain& b) { b.draws = {1}; }, [](const HandlerBrain&) {},
       {{83, {1, 4}}}},
      // Seen from the lead at the origin heading north: 3000 ft ahead, level, is 12 o'clock.
      {"status, engaging close", 33, kW, 0,
       [](auto& t, HandlerBrain& b) {
         // The target is 3000 ft north and 1000 ft east of the lead, about 18 degrees right of its
         // nose. The clock drops the fraction, 18 / 30 to 0, hence 12 o'clock. In the expected
         // position the east coordinate comes before the north one.
         b.curMode = WVREngageMode;
         t.Target(1, t.Other(3000.0f, 1000.0f, -10000.0f, 2));
       },
       [](const HandlerBrain&) {},
       {{13, {1, static_cast<int>(FeetToGrid(1000.0f)), static_cast<int>(FeetToGrid(3000.0f)), 10000}},
        {63, {1, kAny, 0, 1}}}},
      {"status, engaging far", 33, kW, 0,
       [](auto& t, HandlerBrain& b) {
         // At 30000 ft the answer changes from a clock position to a grid position with altitude.
         // The altitude word is positive although z is -12000.
         b.curMode = BVREngageMode;
         t.Target(1, t.Other(30000.0f, 1000.0f, -12000.0f, 2));
       },
       [](const HandlerBrain&) {},
       {{13, {1, kAny, kAny, 12000}},
        {62, {1, kAny, static_cast<int>(FeetToGrid(1000.0f)), static_cast<int>(FeetToGrid(30000.0f)), 12000}}}},
      {"status, defending close", 33, kW, 0,
       [](auto& t, HandlerBrain& b) {
         // The same geometry as the close engagement, but the defensive mode selects another call,
         // and only its first word is checked.
         b.curMode = MissileDefeatMode;
         t.Target(1, t.Other(3000.0f, 1000.0f, -10000.0f, 2));
       },
       [](const HandlerBrain&) {}, {{66, {1}}}},
      {"status, flying a pincer", 33, kW, 0, [](auto&, HandlerBrain& b) { b.currentOrder = 19, b.draws = {0}; },
       [](const HandlerBrain&) {}, {{68, {1, 4}}}},
      {"damage, none", 34, kW, 0, kNothing, [](const HandlerBrain&) {}, {{83, {1, 3}}}},
      {"damage, two groups", 34, kW, 0,
       [](auto& t, HandlerBrain&) {
         // Two failed subsystems give two calls, the first starting with word 1 and the second
         // with -1. The aircraft takes ownership of the faults, and the loop removes them after
         // the row.
         auto faults = std::make_unique<SetFaults>();
         faults->failed = {SimFaults::fcr, SimFaults::ufc};
         t.Aircraft(1)->mFaults = std::move(faults);
       },
       [](const HandlerBrain&) {}, {{46, {1, SimFaults::fcr}}, {46, {-1, SimFaults::ufc}}}},
      {"fuel", 35, kW, 0, [](auto& t, HandlerBrain&) { t.Aircraft(1)->bingoFuel = -1.0f; }, [](const HandlerBrain&) {},
       {{81, {1}}}},
      {"fuel at bingo", 35, kW, 0, [](auto& t, HandlerBrain&) { t.Aircraft(1)->bingoFuel = 1.0e9f; },
       [](const HandlerBrain&) {}, {{83, {1, 4}}}},
      {"weapons check, empty", 36, kW, 0, [](auto& t, HandlerBrain&) { t.Aircraft(1)->bingoFuel = 1.0e9f; },
       [](const HandlerBrain&) {}, {{67, {3, 1}}, {246, {1}}, {83, {1, 4}}}},
      {"rtb", 37, kW, 0, [](auto&, HandlerBrain& b) { b.followFormation = 1; },
       [](const HandlerBrain& b) {
         // Returning to base ends formation flying, and the flag bit in atcFlags records that the
         // call was made. The next row sets that bit beforehand and expects the order to be obeyed
         // without a call.
         EXPECT_EQ(b.orderedRTB, 1); EXPECT_EQ(b.followFormation, 0); EXPECT_EQ(b.curMode, RTBMode);
         EXPECT_NE(b.atcFlags & 0x10000000u, 0u);
       },
       {{97, {1}}}},
      {"rtb, called before", 37, kW, 0, [](auto&, HandlerBrain& b) { b.atcFlags |= 0x10000000u; },
       [](const HandlerBrain& b) { EXPECT_EQ(b.orderedRTB, 1); }, {}},
      {"radar standby", 40, kW, 0, kNothing, [](const HandlerBrain& b) { EXPECT_EQ(b.radar, std::vector<bool>{false}); },
       {{179, {1, 1}}}},
      {"radar on", 41, kW, 0, kNothing, [](const HandlerBrain& b) { EXPECT_EQ(b.radar, std::vector<bool>{true}); },
       {{179, {1, 1}}}},
      {"buddy spike", 42, kW, 0, kNothing, [](const HandlerBrain&) {}, {{179, {1, 1}}}},
      {"smoke on", 45, kW, 0, [](auto& t, HandlerBrain&) { SimDriver.SetPlayerEntity(t.Aircraft(0)); },
       [](const HandlerBrain& b) { EXPECT_EQ(b.smoke, std::vector<int>{6}); }, {{179, {1, 1}}}},
      {"smoke off", 46, kW, 0, [](auto& t, HandlerBrain&) { SimDriver.SetPlayerEntity(t.Aircraft(0)); },
       [](const HandlerBrain& b) { EXPECT_EQ(b.smoke, std::vector<int>{7}); }, {{179, {1, 1}}}},
      {"smoke without a player", 45, kW, 0, kNothing, [](const HandlerBrain& b) { EXPECT_TRUE(b.smoke.empty()); },
       {{179, {1, 1}}}},
      {"raygun on me", 47, kW, 3, kNothing, [](const HandlerBrain&) {}, {{32, {1}}}},
      {"raygun on another", 47, kW, 1, kNothing, [](const HandlerBrain&) {}, {{219, {3, 1, -1, 38}}}},
      {"split", 55, kW, 0, kNothing, [](const HandlerBrain& b) { EXPECT_EQ(b.splitFlag, 1); }, {{179, {1, 1}}}},
      {"glue", 56, kW, 0, [](auto&, HandlerBrain& b) { b.splitFlag = 1; },
       [](const HandlerBrain& b) { EXPECT_EQ(b.splitFlag, 0); }, {{179, {1, 1}}}},
      {"drop stores", 58, kW, 0, kNothing, [](const HandlerBrain& b) { EXPECT_EQ(b.jettisons, 1); }, {{179, {1, 1}}}},
      {"ecm on", 72, kW, 0, kNothing, [](const HandlerBrain& b) { EXPECT_TRUE(b.Self()->IsECMOn()); }, {{53, {1, 1}}}},
      {"ecm off", 73, kW, 0, [](auto& t, HandlerBrain&) { t.Aircraft(1)->SetFlag(SimFlag::ecmOn); },
       [](const HandlerBrain& b) { EXPECT_FALSE(b.Self()->IsECMOn()); }, {{52, {1, 1}}}},
      // A player flying by hand ignores the marked orders without a word; others still reach him.
      {"player ignores a formation", 1, kW, 0,
       [](auto& t, HandlerBrain&) {
         // Two things together make the aircraft hand-flown here: it is the player's entity and
         // its autopilot is off.
         SimDriver.SetPlayerEntity(t.Aircraft(1));
         t.Aircraft(1)->autopilotType = AircraftClass::kAPOff;
       },
       [](const HandlerBrain& b) { EXPECT_TRUE(b.atc.empty()); }, {}},
      {"player ignores a jettison", 58, kW, 0,
       [](auto& t, HandlerBrain&) {
         SimDriver.SetPlayerEntity(t.Aircraft(1));
         t.Aircraft(1)->autopilotType = AircraftClass::kAPOff;
       },
       [](const HandlerBrain& b) { EXPECT_EQ(b.jettisons, 0); }, {}},
      {"combat autopilot takes a jettison", 58, kW, 0,
       [](auto& t, HandlerBrain&) {
         // Again the player's aircraft, but the combat autopilot is flying it, so the jettison
         // order the previous row ignored is now carried out.
         SimDriver.SetPlayerEntity(t.Aircraft(1));
         t.Aircraft(1)->autopilotType = AircraftClass::kCombatAP;
         t.Aircraft(1)->SetEntityFlag(LocalFlag::flownByPlayer);
       },
       [](const HandlerBrain& b) { EXPECT_EQ(b.jettisons, 1); }, {}},
  };
  const int savedMessageOption = gPlayerOptions.MessageOption;
  // Fixed for the whole table, so that the expected calls do not depend on the option's current
  // value, and put back after the last row.
  gPlayerOptions.MessageOption = 0;
  for (const Row& row : rows) {
    Run(row);
    // Undoes what rows change on things Install does not renew. Bingo fuel, the ECM flag and the
    // autopilot type carry over to the next row, so a new row that depends on one of them should
    // set it in its "before" step.
    SimDriver.SetPlayerEntity(nullptr);
    Aircraft(1)->UnSetEntityFlag(LocalFlag::flownByPlayer);
    Aircraft(1)->mFaults.reset();
    Aircraft(1)->SetPosition(0.0, 1000.0, -10000.0);
  }
  gPlayerOptions.MessageOption = savedMessageOption;
}

// ---- the edge cases ----

TEST_F(WingmanOrderHandlersTest, KickOutDoublesWithoutLimitAndCloseUpHalvesAndSaysWhenTooClose) {
  HandlerBrain& b = Brain(1);
  // A new brain starts at spacing 1, so four orders give 2, 4, 8 and 16.
  for (float spacing : {2.0f, 4.0f, 8.0f, 16.0f}) {
    b.ReceiveOrders(*Order(0, 27, kW));
    EXPECT_EQ(b.formationSpacing, spacing);
  }
  b.formationSpacing = 1.0f;
  b.calls.clear();
  // Five halvings from 1 give 0.5, 0.25, 0.125, 0.0625 and 0.03125. These are exact in binary, so
  // the float can be compared for equality. Only the fifth order is answered with word 5 instead
  // of 3.
  for (int i = 0; i < 5; ++i) b.ReceiveOrders(*Order(0, 28, kW));
  EXPECT_EQ(b.formationSpacing, 0.03125f) << "halved all the same";
  ExpectCalls(b, {{78, {1, 3}}, {78, {1, 3}}, {78, {1, 3}}, {78, {1, 3}}, {78, {1, 5}}});
}

TEST_F(WingmanOrderHandlersTest, OnlyASkillZeroPilotTakesAFriendlyTargetAndOnlyOneTimeInTen) {
  AircraftClass* friendly = Other(20000.0f, 0.0f, -10000.0f, 1);
  // A fixed seed makes the count below the same from run to run.
  platform::Srand(1234);
  for (int skill = 0; skill <= 4; ++skill) {
    SCOPED_TRACE(skill);
    int accepted = 0, refused = 0;
    for (int i = 0; i < 1000; ++i) {
      // A new brain per trial, so that the calls examined below belong to this trial alone.
      Install(1);
      Brain(1).skillLevel = skill;
      Brain(1).ReceiveOrders(*Order(0, 9, kW, friendly->Id()));
      accepted += Brain(1).orderTargetId == friendly->Id();
      // The list of numbers is compared first: when it is not exactly one 219, the && stops before
      // calls[0] is read, which matters for an accepted order that may leave no call there.
      refused += Brain(1).Numbers() == std::vector<int>{219} && Brain(1).calls[0].words[3] == 1;
    }
    if (skill == 0) {
      // One in ten of 1000 trials is 100 on average with a spread of about 9.5, so the limits of
      // 60 and 140 lie some four spreads away on either side.
      EXPECT_GT(accepted, 60);
      EXPECT_LT(accepted, 140);
    } else {
      EXPECT_EQ(accepted, 0);
    }
    // Each trial must end either with the target taken or with the friendly-target refusal; an
    // order dropped without a word would make the sum fall short.
    EXPECT_EQ(accepted + refused, 1000);
  }
}

TEST_F(WingmanOrderHandlersTest, APincerSendsEvenPositionsLeftAndOddOnesRightAndTheOffsetAllLeft) {
  for (const uint32_t command : {19u, 44u}) {
    for (int slot = 1; slot < 4; ++slot) {
      SCOPED_TRACE(std::to_string(command) + " slot " + std::to_string(slot));
      Install(slot);
      Brain(slot).ReceiveOrders(*Order(0, command, kF));
      // The lead heads north (x): its right is +y.
      const float side = command == 44 || slot % 2 == 0 ? -1.0f : 1.0f;
      // The sideways distance counts from the wingman's own position. For a pincer, slot 1 goes to
      // 1000 + 30381 = 31381 ft and slot 2 to 2000 - 30381 = -28381 ft; with the offset command
      // slot 1 also goes left, to -29381 ft.
      const float y = 1000.0f * static_cast<float>(slot);
      EXPECT_NEAR(Brain(slot).maneuverPoints[0][0], 5.0f * kNm, 0.01f);
      EXPECT_NEAR(Brain(slot).maneuverPoints[0][1], y + side * 5.0f * kNm, 0.01f);
      EXPECT_NEAR(Brain(slot).maneuverPoints[1][0], 9.0f * kNm, 0.01f);
    }
  }
}

TEST_F(WingmanOrderHandlersTest, BreakLeftAtMinus100DegreesHeadsFor170) {
  // A left break subtracts 90 degrees: -100 - 90 = -190, which has to be wrapped to 170 to remain
  // a heading between -180 and 180.
  Aircraft(1)->SetYPR(-100.0f * kDegree, 0.0f, 0.0f);
  Aircraft(1)->SetVt(600.0f);
  Brain(1).ReceiveOrders(*Order(0, 16, kW));
  EXPECT_NEAR(Brain(1).maneuverHeading, 170.0f * kDegree, 1e-5f);
  EXPECT_NEAR(Brain(1).maneuverSpeed, 600.0f * 0.592474f, 1e-3f);
  EXPECT_EQ(Brain(1).currentOrder, 16);
}

// The clock of a bearing against a heading of either sign stays within 0..11.
TEST(WingmanOrderClockTest, TheClockIsWrappedBeforeTheDivision) {
  // Heading -170 with bearing 170 differs by 340 degrees, and 340 / 30 drops to 11. Heading 170
  // with bearing -170 differs by -340, which wraps to 20 and gives 0.
  const struct {
    float heading, bearing;
    int clock;
  } rows[] = {{-170.0f, 170.0f, 11}, {-179.0f, 179.0f, 11}, {-90.0f, 180.0f, 9}, {170.0f, -170.0f, 0},
              {0.0f, 0.0f, 0},       {0.0f, 90.0f, 3},      {0.0f, -90.0f, 9},  {-100.0f, 170.0f, 9}};
  for (const auto& row : rows) {
    const float b = row.bearing * kDegree;
    // The observer is at the origin and the other point 1000 ft away along the bearing. Cosine
    // goes to x and sine to y because x points north.
    EXPECT_EQ(DigitalBrain::ClockOf(0.0f, 0.0f, row.heading * kDegree, 1000.0f * std::cos(b), 1000.0f * std::sin(b)),
              row.clock)
        << row.heading << " " << row.bearing;
  }
}

// ---- the geometry against a transcription of its formulas ----

TEST_F(WingmanOrderHandlersTest, PincerAndFlexPointsAgreeWithThePythonTranscription) {
  // Seeded, so every run tests the same cases.
  platform::RandSequence random(77);
  // Maps a draw linearly onto the range: 0 gives low and 32767 gives high.
  auto uniform = [&](float low, float high) { return low + (high - low) * static_cast<float>(random.Next()) / 32767.0f; };
  struct Case {
    uint32_t command;
    int slot;
    float heading, x, y;
  };
  std::vector<Case> cases;
  std::ostringstream lines;
  // Nine significant digits carry a float through text unchanged. With the default six, 12345.678
  // would reach the script as 12345.7, 0.022 ft off, where the comparison below allows about 0.004
  // ft at that size.
  lines.precision(9);
  for (int i = 0; i < 24; ++i) {
    // Command and slot both follow i % 3: the pincer goes with slot 1, the offset with slot 2 and
    // the flex with slot 3, eight cases of each. The braces evaluate from left to right, so
    // heading, x and y take the random draws in that order.
    const uint32_t command = i % 3 == 0 ? 19u : i % 3 == 1 ? 44u : 22u;
    const Case c{command, 1 + i % 3, uniform(-3.1f, 3.1f), uniform(-20000.0f, 20000.0f), uniform(-20000.0f, 20000.0f)};
    cases.push_back(c);
    // A flex depends on the number of aircraft in the flight, a pincer or offset on four
    // configured distances. Both are read from the program, so the script works with the values
    // the handler uses.
    if (command == 22) {
      lines << "flex " << c.heading << ' ' << c.x << ' ' << c.y << ' ' << c.slot << ' ' << Brain(c.slot).FlightVehicles()
            << '\n';
    } else {
      const bool offset = command == 44;
      lines << "pince " << c.heading << ' ' << c.x << ' ' << c.y << ' ' << c.slot << ' ' << (offset ? 1 : 0) << ' '
            << (offset ? g_fSSoffsetManeuverPoints1a : g_fPinceManeuverPoints1a) << ' '
            << (offset ? g_fSSoffsetManeuverPoints1b : g_fPinceManeuverPoints1b) << ' '
            << (offset ? g_fSSoffsetManeuverPoints2a : g_fPinceManeuverPoints2a) << ' '
            << (offset ? g_fSSoffsetManeuverPoints2b : g_fPinceManeuverPoints2b) << '\n';
    }
  }
  // The cases go to the script as a here-document. The quotes around EOF keep the shell from
  // expanding anything in them, and each case ends with a newline so that the closing EOF stands
  // on its own line.
  std::istringstream theirs(testsupport::RunTool(std::string(SYSTEM_PYTHON " '" MANEUVER_POINTS_REFERENCE "' <<'EOF'\n") +
                                                 lines.str() + "EOF\n"));
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(i);
    Install(c.slot);
    // The heading used is the lead's, the position the wingman's own.
    Aircraft(0)->SetYPR(c.heading, 0.0f, 0.0f);
    Aircraft(c.slot)->SetPosition(c.x, c.y, -10000.0);
    Brain(c.slot).ReceiveOrders(*Order(0, c.command, kF));
    // Has to match how many points the script prints for a case: the results are one stream of
    // numbers, and one read too many or too few would shift all the cases after it.
    const int points = c.command == 22 ? 3 : 2;
    for (int p = 0; p < points; ++p) {
      for (int axis = 0; axis < 2; ++axis) {
        double expected = 0.0;
        // Ends the test when the script's output runs out or is not a number, instead of comparing
        // the remaining points with a value that was never read.
        ASSERT_TRUE(theirs >> expected);
        // The points are floats: beyond a few thousand feet their rounding exceeds 1e-3 ft.
        EXPECT_NEAR(Brain(c.slot).maneuverPoints[static_cast<size_t>(p)][static_cast<size_t>(axis)], expected,
                    1e-3 + 2.5e-7 * std::fabs(expected))
            << "point " << p << " axis " << axis;
      }
    }
  }
}

// ---- the slot tests ----

TEST_F(WingmanOrderHandlersTest, TheWingmanIsInPositionWithin250FeetOfItsSlot) {
  // The lead flies north at 500 ft/s; slot 1 is 500 ft off its right wing, 100 ft above.
  AircraftClass* lead = Aircraft(0);
  lead->SetDelta(500.0f, 0.0f, 0.0f);
  const struct {
    float offset;
    bool in;
  } rows[] = {{0.0f, true}, {249.0f, true}, {251.0f, false}};
  // The lead moves along its line: the slot moves with it.
  for (const auto& row : rows) {
    // The same offsets are tried at four places along the lead's path; a slot computed from a
    // stale lead position would fail at some of them.
    for (const float leadX : {0.0f, 4000.0f, 8000.0f, 12000.0f}) {
      SCOPED_TRACE(std::to_string(row.offset) + " lead at " + std::to_string(leadX));
      Install(1);
      lead->SetPosition(leadX, 0.0, -10000.0);
      Aircraft(1)->SetPosition(leadX + row.offset, 500.0, -10100.0);
      Brain(1).FormationSlotCheck();
      EXPECT_EQ(Brain(1).inPosition, row.in) << "formation slot check";
      // Cleared by hand before each further check, so that the next result is its own and not left
      // over from the one before.
      Brain(1).inPosition = false;
      // The aircraft is now off by the offset both along x and in height. At 249 ft that is about
      // 352 ft in a straight line and still counts as in position, so the horizontal and vertical
      // limits apply separately.
      Brain(1).InPositionCheck(leadX, 500.0f, -10100.0f - row.offset);
      EXPECT_EQ(Brain(1).inPosition, row.in) << "in-position check, vertically";
      Brain(1).inPosition = false;
      Brain(1).InPositionCheck(leadX, 500.0f, -10100.0f);
      EXPECT_EQ(Brain(1).inPosition, row.in) << "in-position check";
      // The two 99 calls match the two InPositionCheck calls, each of which started with
      // inPosition cleared.
      const std::vector<int> expected = row.in ? std::vector<int>{99, 99} : std::vector<int>{};
      EXPECT_EQ(Brain(1).Numbers(), expected);
    }
  }
}

// With the pitch limiter a wingman 1500 ft below its slot is in position behind a player or a
// lead more than 2000 ft from the altitude it holds.
TEST_F(WingmanOrderHandlersTest, AWingmanMayBe2000FeetOffWithThePitchLimiterBehindAPlayerOrAFarLead) {
  const bool saved = g_bPitchLimiterForAI;
  // The lead flies at z -10000. Holding -7000 puts it 3000 ft from its altitude, more than the
  // 2000 ft needed, while -9000 is only 1000 ft away. The second and last rows show that neither
  // condition helps with the limiter off.
  const struct {
    bool limiter, playerLead;
    float leadHold;
    bool in;
  } rows[] = {
      {true, true, DigitalBrain::kNoHold, true},  {false, true, DigitalBrain::kNoHold, false},
      {true, false, -7000.0f, true},              {true, false, -9000.0f, false},
      {true, false, DigitalBrain::kNoHold, false}, {false, false, -7000.0f, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::to_string(row.limiter) + " " + std::to_string(row.playerLead) + " " + std::to_string(row.leadHold));
    g_bPitchLimiterForAI = row.limiter;
    SimDriver.SetPlayerEntity(row.playerLead ? Aircraft(0) : nullptr);
    Brain(0).holdAlt = row.leadHold;
    Install(1);
    // The point lies straight above the wingman, so only the height differs. At 1500 ft it is well
    // outside the usual 250 ft and inside the wider limit.
    Brain(1).InPositionCheck(0.0f, 1000.0f, -10000.0f - 1500.0f);
    EXPECT_EQ(Brain(1).inPosition, row.in);
  }
  g_bPitchLimiterForAI = saved;
}

TEST_F(WingmanOrderHandlersTest, TheElementLeadInPositionGluesItsWingman) {
  // The point is slot 2's own position, so the element lead is in position at once. It then sends
  // its wingman command 56, the order that clears splitFlag in the "glue" row.
  Brain(2).InPositionCheck(0.0f, 2000.0f, -10000.0f);
  ASSERT_EQ(Brain(2).orders.size(), 1u);
  EXPECT_EQ(Brain(2).orders[0].command, 56u);
  EXPECT_EQ(Brain(2).orders[0].extent, kW);
  // A second check while already in position must neither report nor order again.
  Brain(2).InPositionCheck(0.0f, 2000.0f, -10000.0f);
  const std::vector<int> numbers = Brain(2).Numbers();
  EXPECT_EQ(std::count(numbers.begin(), numbers.end(), 99), 1) << "once";
  EXPECT_EQ(Brain(2).orders.size(), 1u);
}

// ---- the lead's sorting ----

TEST_F(WingmanOrderHandlersTest, TheLeadSendsItsWingmenOntoItsTargetThenBackIntoFormation) {
  HandlerBrain& lead = Brain(0);
  AircraftClass* bandit = Other(30000.0f, 0.0f, -10000.0f, 2);
  // The lead has to be in an engaging mode: the next test shows that on its route the same target
  // gives no orders.
  lead.curMode = WVREngageMode;
  Target(0, bandit);
  lead.AssignTargetToFlight();
  // One decision sends two orders to the flight, first the assignment with the target (9), then
  // the shooter order (11).
  ASSERT_EQ(lead.orders.size(), 2u);
  EXPECT_EQ(lead.orders[0].command, 9u);
  EXPECT_EQ(lead.orders[0].target, bandit->Id());
  EXPECT_EQ(lead.orders[1].command, 11u);
  EXPECT_EQ(lead.orders[0].extent, kF);
  // The wingman takes it: after 5 s the lead sees it in the flight record and stops checking.
  lead.flightRecord[1].airTargetID = bandit->Id();
  // No time has passed since the last look, so the changed flight record is not noticed yet and
  // bit 2 stays clear.
  lead.AssignTargetToFlight();
  EXPECT_EQ(lead.sortOrderBits & 2u, 0u) << "checked at most every 5 s";
  // Exactly 5000 ms later the lead looks again. The record of one wingman with the bandit as its
  // target is enough to set bit 2, and nothing more is sent.
  gSimElapsedMs = gSimElapsedMs.load() + 5000;
  lead.AssignTargetToFlight();
  EXPECT_EQ(lead.sortOrderBits & 2u, 2u);
  EXPECT_EQ(lead.orders.size(), 2u);
  // Target gone, a wingman still busy: the rejoin waits.
  lead.ClearTarget();
  // With the lead's target gone, bit 1 marks a rejoin that is due but held back, because the
  // record of slot 1 still shows an air target.
  lead.AssignTargetToFlight();
  EXPECT_EQ(lead.sortOrderBits & 1u, 1u);
  EXPECT_EQ(lead.orders.size(), 2u);
  lead.flightRecord[1].airTargetID = VU_ID{};
  // The wingman's record is now clear, so the rejoin (23) and cover (12) orders go out and all the
  // bits reset, ready for the next target.
  lead.AssignTargetToFlight();
  ASSERT_EQ(lead.orders.size(), 4u);
  EXPECT_EQ(lead.orders[2].command, 23u);
  EXPECT_EQ(lead.orders[3].command, 12u);
  EXPECT_EQ(lead.sortOrderBits, 0u);
  lead.AssignTargetToFlight();
  EXPECT_EQ(lead.orders.size(), 4u) << "once";
}

// Even with a target, a lead in WaypointMode sends nothing. Bit 2 is set all the same, as it is
// after a completed assignment.
TEST_F(WingmanOrderHandlersTest, ALeadOnItsRouteLeavesItsWingmenAlone) {
  HandlerBrain& lead = Brain(0);
  lead.curMode = WaypointMode;
  Target(0, Other(30000.0f, 0.0f, -10000.0f, 2));
  lead.AssignTargetToFlight();
  EXPECT_TRUE(lead.orders.empty());
  EXPECT_EQ(lead.sortOrderBits & 2u, 2u);
}

// ---- faults ----

TEST_F(WingmanOrderHandlersTest, ACommandOutsideTheTableReachesNoHandler) {
  const LogCapture log("digi");
  // Three refusals from two senders: slot 0 sends 200 and 146, slot 2 sends 200. Only the first
  // from each is logged, hence a count of 2.
  Brain(1).ReceiveOrders(*Order(0, 200, kW));
  Brain(1).ReceiveOrders(*Order(0, 146, kW));
  Brain(1).ReceiveOrders(*Order(2, 200, kW));
  EXPECT_TRUE(Brain(1).calls.empty());
  EXPECT_EQ(log.Count("refused: no such command"), 2) << "once per sender\n" << log.Text();
  EXPECT_EQ(DigitalBrain::HandlerOf(200), nullptr);
  // A command without a handler gives null like one outside the table, so a caller of HandlerOf
  // has to check the result.
  EXPECT_EQ(DigitalBrain::HandlerOf(38), nullptr);
  EXPECT_NE(DigitalBrain::HandlerOf(36), nullptr);
}

TEST_F(WingmanOrderHandlersTest, TheWeaponsCheckCountsSevenCategoriesAndNothingOutsideThem) {
  // The last column is the category and the one before it the count. The expected totals are 2 for
  // category 0 without the gun's 510, 2 for category 1, 3 + 1 = 4 for category 5 because category
  // 6 is added to it, and 1 for category 6 itself.
  gHardpoints = {
      {0, 0, 0.0f, 510, 0},   // the gun
      {1, 10, 5.0f, 2, 0},    // category 0
      {2, 11, 20.0f, 2, 1},   // category 1
      {5, 12, 0.0f, 3, 5},    // 5 and 6 share a count
      {6, 13, 0.0f, 1, 6},
      {7, 14, 0.0f, 4, 7},    // no such category
      {7, 15, 0.0f, 4, -3},
  };
  auto stores = std::make_unique<ListedStores>(Aircraft(1));
  // Counted before the stores are moved into the aircraft; after the move the local pointer is
  // empty.
  const std::array<int, 7> counts = DigitalBrain::WeaponCategoryCounts(stores.get());
  EXPECT_EQ(counts, (std::array<int, 7>{2, 2, 0, 0, 0, 4, 1}));
  Aircraft(1)->Sms = std::move(stores);
  // Above any fuel on board, so that the fuel part of the answer is settled: the same closing call
  // as in the "fuel at bingo" row.
  Aircraft(1)->bingoFuel = 1.0e9f;
  Brain(1).ReceiveOrders(*Order(0, 36, kW));
  // One call for each category with a count above zero, in category order and carrying that count,
  // between the opening call and the fuel call. The three empty categories are not mentioned.
  ExpectCalls(Brain(1), {{67, {3, 1}}, {242, {2}}, {245, {2}}, {231, {4}}, {233, {1}}, {83, {1, 4}}});
  // Emptied by hand, because this list is not among the globals the fixture saves and restores.
  gHardpoints.clear();
}

}  // namespace
}  // namespace simtest

// The brain's choice of mode on a fake clock: the offers of one frame, the delayed switch by the
// mode asked for, the immediate switches around take-off, the landing that a pending engagement
// keeps out, the engagement checks against a real target entry, and the decision step's order.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "BrainTestSupport.h"
#include "app/ConfigVars.h"
#include "sim/ai/data/ManeuverData.h"
#include "sim/core/base/SimTarget.h"
#include "sim/core/objects/RelGeom.h"
#include "sim/core/objects/SimDriver.h"
#include "vu/core/VuLinkedList.h"

namespace simtest {
namespace {

// A brain whose mode-code checks offer what the test scripts: the lead's checks offer
// `leadOffers`, the landing check `landingOffers`; the rest offer nothing.
class ModeBrain : public DigitalBrain {
 public:
  using DigitalBrain::DigitalBrain;
  // These lists are put through AddMode in order, so the brain's real ranking of modes still
  // decides which offer survives the frame.
  std::vector<int> leadOffers, landingOffers;
  std::vector<int> atcMessages;
  int atcResets = 0, leadChecks = 0, weaponChoices = 0, leadDecisions = 0;
  VuEntity* attacker = nullptr;
  AircraftClass* attackerAircraft = nullptr;
  std::vector<BrainRadioCall> radio;
  std::vector<uint32_t> commands;

  void GunsJinkCheck() override {
    // The count shows in how many frames the lead's checks were reached.
    ++leadChecks;
    for (int mode : leadOffers) AddMode(mode);
  }
  void AirbaseModeCheck() override {
    for (int mode : landingOffers) AddMode(mode);
  }
  // The empty overrides silence the other sources of modes. WvrCheck and BvrCheck are left as they
  // are, so a brain with a target can still get offers from the real engagement rules.
  void CollisionCheck() override {}
  void FuelCheck() override {}
  void AirbaseCheck() override {}
  void MissileDefeatCheck() override {}
  void MergeCheck() override {}
  void GunsEngageCheck() override {}
  void MissileEngageCheck() override {}
  void WingmanDecisions() override {}
  void GroundCollisionCheck() override {}
  void ChooseAirTarget() override { ++leadDecisions; }
  void FlightManagement() override {}
  void SelectMissile() override { ++weaponChoices; }
  void UpdateTargetPicture() override {}
  void RunMode() override {}
  void ResetATC() override { ++atcResets; }
  void SendATCMsg(int status) override { atcMessages.push_back(status); }
  void SendRadioCall(const BrainRadioCall& call) override { radio.push_back(call); }
  void SendCommand(int, uint32_t command, VU_ID) override { commands.push_back(command); }
  VuEntity* RecordedAttacker() override { return attacker; }
  void ClearRecordedAttacker() override { attacker = nullptr; }
  AircraftClass* PickAttackerAircraft(VuEntity*) override { return attackerAircraft; }
  bool tanks = true;
  int tankDrops = 0, jettisons = 0, replans = 0;
  std::vector<int> draws;
  bool HasTanksToDrop() override { return tanks; }
  void DropTanks() override { ++tankDrops; }
  bool StoresLocked() override { return false; }
  void JettisonStores() override { ++jettisons; }
  void PlanRoute() override { ++replans; }
  int ChanceDraw() override {
    // Draws are used up from the front, one for each call. Once the list is empty the answer is
    // 99, which lies above the thresholds of the radio calls, so an unscripted draw makes no call.
    const int draw = draws.empty() ? 99 : draws.front();
    if (!draws.empty()) draws.erase(draws.begin());
    return draw;
  }
  void AiShooterMode() override {}
  float CalculateMAR(SimTargetEntry*) override { return 0.0f; }
};

class BrainModesTest : public DigitalBrainTest {
 protected:
  void SetUp() override {
    DigitalBrainTest::SetUp();
    // The clock and the switch are global; both are saved here and put back in TearDown, after the
    // brain is gone.
    savedTime_ = gSimElapsedMs.load();
    savedNoBvr_ = g_bAGNoBVRWVR;
  }
  void TearDown() override {
    // The order matters: the brain first lets go of its target, then is destroyed, and after that
    // the entries lose the reference that Entry took. Releasing them earlier could leave the brain
    // with a target that no longer exists.
    if (brain_ != nullptr) brain_->SetTarget(nullptr);
    brain_.reset();
    for (SimTargetEntry* entry : entries_) entry->Release();
    gSimElapsedMs = savedTime_;
    g_bAGNoBVRWVR = savedNoBvr_;
    DigitalBrainTest::TearDown();
  }
  ModeBrain* NewBrain(AircraftClass* aircraft) {
    // Assigning the new brain destroys the previous one, so a pointer from an earlier call is no
    // longer valid. The tests drop the target before they ask for another brain.
    brain_ = std::make_unique<ModeBrain>(aircraft, aircraft->theAirframe.get());
    return brain_.get();
  }
  // A target entry for the object at the range (nm), straight ahead.
  SimTargetEntry* Entry(AircraftClass* object, float rangeNm) {
    auto* entry = new SimTargetEntry(object);
    // The fixture holds its own reference, so the entry outlives SetTarget(nullptr) and lasts
    // until TearDown releases it.
    entry->Reference();
    entry->LocalData()->range = rangeNm * DigitalBrain::kNm;
    entries_.push_back(entry);
    return entry;
  }
  static void ClearTargetList(AircraftClass* aircraft) {
    while (aircraft->targetList != nullptr) RemoveTargetFromList(&aircraft->targetList, aircraft->targetList);
  }
  // The maneuver table lets the brain's class take on the target's, in and beyond visual range.
  void AllowEngagement(AircraftClass* own, AircraftClass* target) {
    // The table is indexed by the own combat class first and the target's second, so this permits
    // one direction of the pairing. It gives the two range lists one manoeuvre each, so neither is
    // empty.
    ManeuverEntry& entry = gManeuverTable.table[static_cast<size_t>(CombatClassOf(own))]
                                               [static_cast<size_t>(CombatClassOf(target))];
    entry.lists[0] = {1};
    entry.lists[1] = {2};
  }

  std::unique_ptr<ModeBrain> brain_;
  std::vector<SimTargetEntry*> entries_;
  uint32_t savedTime_ = 0;
  bool savedNoBvr_ = false;
};

// One step of the clock: the offers are made, CheckModes picks the wanted mode, and
// ResolveModeConflicts decides whether it is flown yet.
struct Frame {
  uint32_t now;
  std::vector<int> offers;  // offered by the lead's checks
  int wantNext;             // nextMode after the checks (-1: not looked at)
  int wantCur;              // curMode after the resolution
};

struct ArbitrationRow {
  const char* name;
  int start;
  int engageOrder;
  int takeoffPhase;
  std::vector<Frame> frames;
};

// The delay belongs to the mode wanted now, but it is counted from the first frame that wanted any
// change. In the row with a change of mind, BVR is asked for at 1000 and the jink at 1500, and the
// jink is flown at 2000, not at 2500. A frame that wants the current mode clears the count: after
// the one at 1500 the jink asked for at 2100 has to wait until 3100.
TEST_F(BrainModesTest, TheModeAskedForIsFlownAfterItsDelayCountedFromTheFirstAskingFrame) {
  const ArbitrationRow rows[] = {
      {"defeat beats BVR in one frame", WaypointMode, 0, 0,
       {{1000, {BVREngageMode, MissileDefeatMode}, MissileDefeatMode, WaypointMode},
        {1999, {BVREngageMode, MissileDefeatMode}, MissileDefeatMode, WaypointMode},
        {2000, {BVREngageMode, MissileDefeatMode}, MissileDefeatMode, MissileDefeatMode}}},
      {"take-off to BVR in the climb-out", TakeoffMode, 0, 1,
       {{1000, {BVREngageMode}, BVREngageMode, BVREngageMode}}},
      {"waypoint from BVR waits 5 s", BVREngageMode, 0, 0,
       {{1000, {}, WaypointMode, BVREngageMode},
        {5999, {}, WaypointMode, BVREngageMode},
        {6000, {}, WaypointMode, WaypointMode}}},
      {"waypoint from BVR under an engage order waits 250 ms", BVREngageMode, 1, 0,
       {{1000, {}, WaypointMode, BVREngageMode},
        {1249, {}, WaypointMode, BVREngageMode},
        {1250, {}, WaypointMode, WaypointMode}}},
      {"guns jink waits 1 s", WaypointMode, 0, 0,
       {{1000, {GunsJinkMode}, GunsJinkMode, WaypointMode},
        {1999, {GunsJinkMode}, GunsJinkMode, WaypointMode},
        {2000, {GunsJinkMode}, GunsJinkMode, GunsJinkMode}}},
      {"ground avoid waits 250 ms", WaypointMode, 0, 0,
       {{1000, {GroundAvoidMode}, -1, WaypointMode},
        {1249, {GroundAvoidMode}, -1, WaypointMode},
        {1250, {GroundAvoidMode}, -1, GroundAvoidMode}}},
      {"one earlier frame starts the wait of a later mode", WaypointMode, 0, 0,
       {{1000, {BVREngageMode}, BVREngageMode, WaypointMode},
        {1500, {GunsJinkMode}, GunsJinkMode, WaypointMode},
        {2000, {GunsJinkMode}, GunsJinkMode, GunsJinkMode}}},
      {"a frame asking for the current mode clears the wait", WaypointMode, 0, 0,
       {{1000, {GunsJinkMode}, -1, WaypointMode},
        {1200, {GunsJinkMode}, -1, WaypointMode},
        {1500, {}, WaypointMode, WaypointMode},
        {2100, {GunsJinkMode}, -1, WaypointMode},
        {3099, {GunsJinkMode}, -1, WaypointMode},
        {3100, {GunsJinkMode}, -1, GunsJinkMode}}},
  };
  AircraftClass* aircraft = Airborne();
  for (const ArbitrationRow& row : rows) {
    // A new brain for each row carries no wait over from the row before.
    ModeBrain* brain = NewBrain(aircraft);
    // Both modes are set, so the brain starts as if it had been flying this mode for some time.
    brain->curMode = brain->lastMode = row.start;
    brain->engageOrder = row.engageOrder;
    brain->takeoffPhase = row.takeoffPhase;
    for (const Frame& frame : row.frames) {
      gSimElapsedMs = frame.now;
      brain->leadOffers = frame.offers;
      brain->CheckModes();
      // A row with -1 leaves the wanted mode unchecked and looks at the outcome alone.
      if (frame.wantNext >= 0) {
        EXPECT_EQ(brain->nextMode, frame.wantNext) << row.name << " at " << frame.now;
      }
      brain->ResolveModeConflicts();
      EXPECT_EQ(brain->curMode, frame.wantCur) << row.name << " at " << frame.now;
    }
    if (row.start == TakeoffMode) {
      // The immediate switch out of the take-off still records the mode that was left.
      EXPECT_EQ(brain->lastMode, TakeoffMode) << row.name;
    }
    // Resolving uses up the request, whether or not the switch was made, so each frame has to ask
    // again.
    EXPECT_EQ(brain->nextMode, NoMode) << row.name;
  }
}

TEST_F(BrainModesTest, AFarLandingDoesNotReplaceAPendingEngagementANearOneDoes) {
  AircraftClass* aircraft = Airborne();
  const struct {
    // The cut-off lies between 15 and 25 nm. At 25 nm the pending engagement stays, unless the
    // bingo bit is set; then the same distance gives way to the landing.
    float airbaseNm;
    uint32_t fuelBits;
    int wantNext;
  } rows[] = {
      {25.0f, 0, WVREngageMode},
      {15.0f, 0, LandingMode},
      {25.0f, DigitalBrain::kBingo, LandingMode},  // short of fuel: the landing comes first
  };
  for (const auto& row : rows) {
    ModeBrain* brain = NewBrain(aircraft);
    brain->airbaseRange = row.airbaseNm * DigitalBrain::kNm;
    brain->atcFlags |= row.fuelBits;
    brain->leadOffers = {WVREngageMode};
    brain->landingOffers = {LandingMode};
    gSimElapsedMs = 1000;
    brain->CheckModes();
    EXPECT_EQ(brain->nextMode, row.wantNext) << row.airbaseNm;
  }
  // An engagement interrupts a landing that is still far.
  ModeBrain* brain = NewBrain(aircraft);
  // The landing is put in place by hand and the offer goes straight to AddMode, which tests the
  // opposite order: the landing is there first and the engagement arrives second.
  brain->nextMode = LandingMode;
  brain->AddMode(GunsEngageMode);
  EXPECT_EQ(brain->nextMode, GunsEngageMode);
}

TEST_F(BrainModesTest, LeavingForAModeOtherThanLandingTakeoffOrWaypointEndsTheTowersTraffic) {
  AircraftClass* aircraft = Airborne();
  ModeBrain* brain = NewBrain(aircraft);
  // A status other than 0 means that the tower is still dealing with this aircraft; there is then
  // something to end.
  brain->atcStatus = 12;
  gSimElapsedMs = 1000;
  brain->CheckModes();
  brain->ResolveModeConflicts();
  EXPECT_TRUE(brain->atcMessages.empty());
  // The clock stays at 1000 ms and nothing is offered, so the current mode set by hand is what
  // changes. The tower gets one message with status 0, and the traffic state is reset once.
  brain->curMode = GunsJinkMode;
  brain->CheckModes();
  brain->ResolveModeConflicts();
  EXPECT_EQ(brain->atcMessages, std::vector<int>{0});
  EXPECT_EQ(brain->atcResets, 1);
}

TEST_F(BrainModesTest, AStrikeFlightUnderTheNoAirCombatSwitchNeverOffersWvrOrBvr) {
  FlightClass* flight = NewFlight(13);  // a strike mission
  AircraftClass* aircraft = Member(flight, 0, 0.0f, 0.0f, -10000.0f);
  AircraftClass* enemy = Airborne();
  AllowEngagement(aircraft, enemy);
  const struct {
    bool noAirCombat;
    float rangeNm;
    int wantNext;
  } rows[] = {
      {true, 5.0f, WaypointMode},
      {true, 0.5f, WaypointMode},
      // Without the switch it takes on a close target, but only beyond visual range: close-in
      // combat is for flights sent against air targets.
      {false, 5.0f, BVREngageMode},
      {false, 0.5f, BVREngageMode},
  };
  for (const auto& row : rows) {
    ModeBrain* brain = NewBrain(aircraft);
    // The mission class is checked first because the rows rest on it: the flight must not count as
    // air-to-air.
    ASSERT_EQ(brain->missionClass, 0);
    g_bAGNoBVRWVR = row.noAirCombat;
    brain->SetTarget(Entry(enemy, row.rangeNm));
    gSimElapsedMs = 1000;
    brain->CheckModes();
    EXPECT_EQ(brain->nextMode, row.wantNext) << row.noAirCombat << " " << row.rangeNm;
    // The target is dropped before the next row replaces the brain that refers to it.
    brain->SetTarget(nullptr);
  }
}

TEST_F(BrainModesTest, ABvrTargetBeyondTheRangeIsDroppedWithTheTargetLostHold) {
  FlightClass* flight = NewFlight(1);  // Barcap: air-to-air, 45 nm
  AircraftClass* aircraft = Member(flight, 0, 0.0f, 0.0f, -10000.0f);
  AircraftClass* enemy = Airborne();
  AllowEngagement(aircraft, enemy);
  const struct {
    float rangeNm;
    bool kept;
  } rows[] = {{50.0f, true}, {54.5f, false}};  // R = 45 nm: kept within 54 nm
  for (const auto& row : rows) {
    ModeBrain* brain = NewBrain(aircraft);
    brain->curMode = BVREngageMode;
    // Without a weapon range the close-in check has nothing to offer, so the result comes from the
    // BVR rule alone.
    brain->weaponRMax = 0.0f;
    brain->SetTarget(Entry(enemy, row.rangeNm));
    gSimElapsedMs = 1000;
    brain->CheckModes();
    EXPECT_EQ(brain->targetEntry != nullptr, row.kept) << row.rangeNm;
    EXPECT_EQ(brain->nextMode, row.kept ? BVREngageMode : WaypointMode) << row.rangeNm;
    // The limit is 1.2 * 45 = 54 nm, so 50 is kept and 54.5 dropped. Dropping sets the hold to 5
    // and its end to one second after the frame, 1000 + 1000 = 2000, and the wanted mode falls
    // back to the waypoint in the same frame.
    EXPECT_EQ(brain->targetLostHold, row.kept ? 0 : 5) << row.rangeNm;
    if (!row.kept) {
      EXPECT_EQ(brain->targetLostUntil, 2000u);
    }
    brain->SetTarget(nullptr);
  }
}

TEST_F(BrainModesTest, WithoutATargetTheFlightsBvrProfileIsClearedAndTheFlightTold) {
  FlightClass* flight = NewFlight(1);
  AircraftClass* aircraft = Member(flight, 0, 0.0f, 0.0f, -10000.0f);
  ModeBrain* brain = NewBrain(aircraft);
  // The flight has a second member, so there is somebody to tell about the cleared profile.
  brain->numMembers = 2;
  // The profile is held twice, in the brain and in its own flight record; both have to go back to
  // 0, and one command goes out.
  brain->flightRecord[0].bvrProfile = 4;
  brain->bvrCurrProfile = 4;
  gSimElapsedMs = 5000;
  brain->BvrCheck();
  EXPECT_EQ(brain->bvrCurrProfile, 0);
  EXPECT_EQ(brain->flightRecord[0].bvrProfile, 0);
  EXPECT_EQ(brain->commands, std::vector<uint32_t>{94});
}

// A unit whose attacker record stays: the help request answers it once, and every later frame
// still runs the checks and the switch.
TEST_F(BrainModesTest, APersistentAttackerRecordDoesNotStopTheDecisionStep) {
  FlightClass* flight = NewFlight(1);
  AircraftClass* aircraft = Member(flight, 0, 0.0f, 0.0f, -10000.0f);
  FlightClass* enemyFlight = NewFlight(1);
  AircraftClass* enemy = Member(enemyFlight, 0, 0.0f, 30000.0f, -10000.0f);
  ModeBrain* brain = NewBrain(aircraft);
  brain->attacker = enemyFlight;
  brain->attackerAircraft = enemy;
  brain->leadOffers = {GunsJinkMode};
  // Five frames, from 1000 to 2000 ms in steps of 250. Both counters must therefore reach 5, and
  // the jink, wanted from the first frame on, is flown in the last, exactly 1 s later.
  for (uint32_t now = 1000; now <= 2000; now += 250) {
    gSimElapsedMs = now;
    brain->Actions();
  }
  ASSERT_NE(brain->threatEntry, nullptr);
  EXPECT_EQ(brain->threatEntry->BaseData(), enemy);
  // The attacker is stored as the threat and taken as the target through the same entry, not
  // through two entries for one aircraft.
  EXPECT_EQ(brain->targetEntry, brain->threatEntry);
  EXPECT_EQ(brain->leadChecks, 5);
  EXPECT_EQ(brain->leadDecisions, 5);
  EXPECT_EQ(brain->curMode, GunsJinkMode);
  // The lead's call for help, once: callsign, flight number, the attacker's type, where it is.
  ASSERT_EQ(brain->radio.size(), 1u);
  EXPECT_EQ(brain->radio[0].call, 349);
  EXPECT_EQ(brain->radio[0].delayMs, 4000);
  EXPECT_EQ(brain->radio[0].data[0], 3);
  EXPECT_EQ(brain->radio[0].data[1], 0 + 4 * 2 - 3);
  // The type is sent less 100 and doubled: an entity type of 250 would go out as 300.
  EXPECT_EQ(brain->radio[0].data[2], (static_cast<int>(enemy->Type()) - 100) * 2);
  // Height is the negated z coordinate, since z points down: the enemy at z = -10000 is reported
  // at 10000 ft.
  EXPECT_EQ(brain->radio[0].data[5], 10000);
  // The brain's reference on the threat is given back by hand and the pointer cleared, so that
  // nothing uses it afterwards; then the target and the aircraft's own list are emptied.
  brain->threatEntry->Release();
  brain->threatEntry = nullptr;
  brain->SetTarget(nullptr);
  ClearTargetList(aircraft);
}

TEST_F(BrainModesTest, TheWvrCheckOffersCloseInCombatWithinItsRange) {
  FlightClass* flight = NewFlight(1);
  AircraftClass* aircraft = Member(flight, 0, 0.0f, 0.0f, -10000.0f);
  AircraftClass* enemy = Airborne();
  AllowEngagement(aircraft, enemy);
  const struct {
    const char* name;
    int mode;
    float weaponNm;
    bool fixedRange;
    float rangeNm;
    // The hold-off ends at now plus this value. With 0 it ends in the very frame of the check and
    // no longer blocks; with 1000 it ends at 6000 and blocks the check at 5000.
    int holdOffMs;  // from now
    // An engaged brain keeps the fight longer than it would start one: with a 3 nm weapon the
    // limit is 1.5 * 3 = 4.5 nm, so 4.4 stays and 4.6 does not. In BVR the limit is shorter than
    // the weapon's range: at 6 nm of range the offer comes at 2.5 nm but not at 3.5.
    bool offered;
  } rows[] = {
      {"within the weapon's range", WaypointMode, 3.0f, false, 2.0f, 0, true},
      {"beyond it", WaypointMode, 3.0f, false, 4.0f, 0, false},
      {"the fixed range: 8 nm", WaypointMode, 3.0f, true, 7.0f, 0, true},
      {"the fixed range needs a weapon", WaypointMode, 0.0f, true, 1.0f, 0, false},
      {"engaged: kept within 1.5 times the range", WVREngageMode, 3.0f, false, 4.4f, 0, true},
      {"engaged: dropped beyond", WVREngageMode, 3.0f, false, 4.6f, 0, false},
      {"in BVR: the RAP distance", BVREngageMode, 6.0f, false, 2.5f, 0, true},
      {"in BVR: beyond the RAP distance", BVREngageMode, 6.0f, false, 3.5f, 0, false},
      {"held off", WaypointMode, 3.0f, false, 2.0f, 1000, false},
  };
  for (const auto& row : rows) {
    ModeBrain* brain = NewBrain(aircraft);
    brain->curMode = row.mode;
    brain->weaponRMax = row.weaponNm * DigitalBrain::kNm;
    // A new brain has the fixed range switched on, so the rows that test the weapon's range must
    // clear the bit.
    if (!row.fixedRange) brain->atcFlags &= ~DigitalBrain::kFixedWvrRange;
    brain->SetTarget(Entry(enemy, row.rangeNm));
    gSimElapsedMs = 5000;
    brain->wvrHoldOff = 5000 + row.holdOffMs;
    brain->WvrCheck();
    EXPECT_EQ(brain->nextMode == WVREngageMode, row.offered) << row.name;
    if (!row.offered) {
      // A refused check resets the hold-off to 0, even in the row where the hold-off was the
      // reason for refusing.
      EXPECT_EQ(brain->wvrHoldOff, 0u) << row.name;
    }
    brain->SetTarget(nullptr);
  }
}

TEST_F(BrainModesTest, ForcedRefuellingIsTheFloorAndAClimbOutMayEngage) {
  AircraftClass* aircraft = Airborne();
  ModeBrain* brain = NewBrain(aircraft);
  // With no other offer the wanted mode is refuelling, where an unforced brain would fall back to
  // the waypoint; the second brain shows that a jink still replaces it.
  brain->atcFlags |= DigitalBrain::kRefuelForced;
  brain->CheckModes();
  EXPECT_EQ(brain->nextMode, RefuelingMode);
  brain = NewBrain(aircraft);
  brain->atcFlags |= DigitalBrain::kRefuelForced;
  brain->leadOffers = {GunsJinkMode};
  brain->CheckModes();
  EXPECT_EQ(brain->nextMode, GunsJinkMode);

  // Still rolling for take-off, an air-to-air flight may offer combat while the switch is on.
  FlightClass* flight = NewFlight(1);
  AircraftClass* fighter = Member(flight, 0, 0.0f, 0.0f, -10000.0f);
  AircraftClass* enemy = Airborne();
  AllowEngagement(fighter, enemy);
  // The ground flag and the take-off mode together put the fighter in the take-off roll, although
  // it was created at height.
  fighter->SetFlag(SimFlag::onGround);
  const bool savedCheck = g_bCheckForMode;
  for (const bool check : {true, false}) {
    g_bCheckForMode = check;
    brain = NewBrain(fighter);
    brain->curMode = TakeoffMode;
    brain->takeoffPhase = 2;
    // The take-off is already the wanted mode. With the switch off it must come through the checks
    // unchanged; with it on the BVR offer replaces it.
    brain->nextMode = TakeoffMode;
    brain->SetTarget(Entry(enemy, 10.0f));
    brain->CheckModes();
    EXPECT_EQ(brain->nextMode, check ? BVREngageMode : TakeoffMode) << check;
    brain->SetTarget(nullptr);
  }
  // The switch is global. The loop uses checks that do not end the test, so a failed row still
  // reaches this restore.
  g_bCheckForMode = savedCheck;
  fighter->UnSetFlag(SimFlag::onGround);
}

TEST_F(BrainModesTest, TheTrackFiltersSettleAndTheLeadPositionIsKnown) {
  AircraftClass* aircraft = Airborne();
  ModeBrain* brain = NewBrain(aircraft);
  const struct {
    float ataRate, rangeRate, rollRate;
    // All three conditions must hold, and they go by magnitude, as the row with negative values
    // shows. The angle limit lies between 0.05 and 0.08 and the range limit between 40 and 60,
    // while the roll rate must be above 0.1.
    bool settled;
  } filters[] = {
      {0.05f, 40.0f, 0.2f, true}, {0.08f, 40.0f, 0.2f, false}, {0.05f, 60.0f, 0.2f, false},
      {0.05f, 40.0f, 0.1f, false}, {-0.05f, -40.0f, -0.2f, true},
  };
  for (const auto& row : filters) {
    brain->trackFilter[0] = row.ataRate, brain->trackFilter[1] = row.rangeRate;
    aircraft->theAirframe->p = row.rollRate;
    EXPECT_EQ(brain->TrackFilterSettled(), row.settled) << row.ataRate << " " << row.rangeRate << " " << row.rollRate;
    // A settled filter is set to 10, far above the angle limit, so the next call does not report
    // it as settled again without new tracking. An unsettled one keeps its value.
    EXPECT_EQ(brain->trackFilter[0], row.settled ? 10.0f : row.ataRate);
  }
  const struct {
    int position, split, engage, order;
    // Position 0 leads whatever the other fields say. Position 2 leads when the flight is split,
    // the engage order is given and the current order is 57; each of the rows that follow takes
    // away one of the three. Positions 1 and 3 do not lead even with all three.
    bool lead;
  } positions[] = {
      {0, 0, 0, 57, true}, {1, 1, 1, 57, false}, {2, 1, 1, 57, true}, {2, 0, 1, 57, false},
      {2, 1, 0, 57, false}, {2, 1, 1, 15, false}, {3, 1, 1, 57, false},
  };
  for (const auto& row : positions) {
    brain->flightPosition = row.position, brain->splitFlag = row.split;
    brain->engageOrder = row.engage, brain->currentOrder = row.order;
    EXPECT_EQ(brain->IsLeadPosition(), row.lead) << row.position << row.split << row.engage << row.order;
  }
}

TEST_F(BrainModesTest, AThreatIsTakenAsTheTargetWithARadioCallByChance) {
  FlightClass* flight = NewFlight(1);
  AircraftClass* aircraft = Member(flight, 0, 0.0f, 0.0f, -10000.0f);
  AircraftClass* nearThreat = Member(NewFlight(1), 0, 6000.0f, 0.0f, -10000.0f);
  // This threat is about 5 nm away and 2000 ft higher, so its calls differ from those for the near
  // one, and its height of 12000 ft can be told from the own 10000.
  AircraftClass* farThreat = Member(NewFlight(1), 0, 30000.0f, 0.0f, -12000.0f);
  const struct {
    AircraftClass* threat;
    int draw;
    bool option;
    // The draw decides whether there is a call and which: 3 gives call 91, 20 gives 66 for the
    // near and 65 for the far threat, 39 still gives one, and 40 gives none.
    int wantCall;  // 0 none
  } rows[] = {
      {nearThreat, 3, false, 91}, {nearThreat, 20, false, 66}, {farThreat, 20, false, 65},
      {farThreat, 39, true, 64}, {farThreat, 40, false, 0},
  };
  for (const auto& row : rows) {
    ModeBrain* brain = NewBrain(aircraft);
    brain->radioOptionBit = row.option;
    // One draw is scripted for each row, enough for the first reaction; the second threat below
    // falls in the hold-off.
    brain->draws = {row.draw};
    brain->ReactToThreat(row.threat);
    ASSERT_NE(brain->targetEntry, nullptr);
    EXPECT_EQ(brain->targetEntry->BaseData(), row.threat);
    EXPECT_FLOAT_EQ(brain->threatHoldOff, 10.0f);
    // The flag has to be down again when the reaction is over.
    EXPECT_FALSE(brain->reactingToThreat);
    ASSERT_EQ(brain->radio.size(), row.wantCall != 0 ? 1u : 0u) << row.draw;
    if (row.wantCall != 0) {
      EXPECT_EQ(brain->radio[0].call, row.wantCall) << row.draw;
    }
    if (row.wantCall == 64 || row.wantCall == 65) {
      EXPECT_EQ(brain->radio[0].data[4], 12000);
    }
    // Within the hold-off another threat is not taken.
    brain->ReactToThreat(row.threat == nearThreat ? farThreat : nearThreat);
    EXPECT_EQ(brain->targetEntry->BaseData(), row.threat);
    brain->SetTarget(nullptr);
    // The rows share one aircraft, so entries left on its target list would be carried into the
    // next row.
    ClearTargetList(aircraft);
  }
}

TEST_F(BrainModesTest, TanksGoBySkillAndModeAndEverythingGoesBelowHalfStrength) {
  AircraftClass* aircraft = Airborne();
  const struct {
    int skill, mode;
    // Skills 3 and 4 drop the tanks in the jink, BVR and bug-out rows, but not on the way to a
    // waypoint. Skill 1 does so when a missile is to be defeated, skill 2 not for BVR, and skill 0
    // not even in the jink.
    bool drops;
  } rows[] = {
      {3, GunsJinkMode, true}, {4, BVREngageMode, true}, {3, BugoutMode, true}, {3, WaypointMode, false},
      {1, MissileDefeatMode, true}, {2, BVREngageMode, false}, {0, GunsJinkMode, false},
  };
  for (const auto& row : rows) {
    ModeBrain* brain = NewBrain(aircraft);
    brain->skillLevel = row.skill;
    brain->curMode = row.mode;
    // The current mode is also offered, so the step finds no reason to leave it and the tank
    // decision sees the row's mode.
    brain->leadOffers = {row.mode};
    brain->Actions();
    EXPECT_EQ(brain->tankDrops, row.drops ? 1 : 0) << row.skill << " " << row.mode;
  }
  const struct {
    float strength;
    // At 400 of 1000 the aircraft is below half strength and jettisons. At 600 it does not, unless
    // it is at bingo fuel while engaged in the air, which is enough without the damage.
    bool bingoInAirEngagement;
    bool jettisons;
  } hurt[] = {{400.0f, false, true}, {600.0f, false, false}, {600.0f, true, true}};
  for (const auto& row : hurt) {
    aircraft->SetStrength(row.strength, 1000.0f);
    ModeBrain* brain = NewBrain(aircraft);
    // Without tanks to drop, the rows test the full jettison alone.
    brain->tanks = false;
    if (row.bingoInAirEngagement) brain->atcFlags |= DigitalBrain::kBingo, brain->airEngage = true;
    brain->Actions();
    EXPECT_EQ(brain->jettisons, row.jettisons ? 1 : 0) << row.strength;
    // Each jettison is followed by one new route plan, and without a jettison the route stays as
    // it is.
    EXPECT_EQ(brain->replans, row.jettisons ? 1 : 0) << row.strength;
  }
}

}  // namespace
}  // namespace simtest

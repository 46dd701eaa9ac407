// The digital brain on a real aircraft of the aircraft tests' world: construction, the frame's
// order and clamps, the radar management over a fake radar, the wingman's target calls.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "BrainTestSupport.h"
#include "app/ConfigVars.h"
#include "sim/ai/data/ManeuverData.h"
#include "sim/avionics/FireControlComputer.h"
#include "sim/core/base/SimTarget.h"
#include "sim/core/objects/RelGeom.h"
#include "sim/core/objects/SimDriver.h"
#include "vu/core/VuLinkedList.h"

namespace simtest {
namespace {

TEST_F(DigitalBrainTest, TheAircraftGetsADigitalBrainThatStartsInWaypointModeInTheAir) {
  AircraftClass* aircraft = Airborne();
  auto* brain = dynamic_cast<DigitalBrain*>(aircraft->theBrain.get());
  ASSERT_NE(brain, nullptr);
  EXPECT_EQ(brain->curMode, WaypointMode);
  EXPECT_EQ(brain->lastMode, WaypointMode);
  EXPECT_EQ(brain->nextMode, NoMode);
  EXPECT_NE(brain->atcFlags & DigitalBrain::kInAir, 0u);
  EXPECT_NE(brain->atcFlags & DigitalBrain::kFixedWvrRange, 0u);
  for (const auto& record : brain->flightRecord) EXPECT_EQ(record.curMode, NoMode);
  // A lone aircraft leads itself.
  EXPECT_EQ(brain->flightLead, aircraft);
  EXPECT_EQ(brain->flightPosition, 0);
  EXPECT_EQ(brain->FourFloatSecond(), 0.0f);
  EXPECT_EQ(brain->fourFloat[0], 999.0f);
}

TEST_F(DigitalBrainTest, OnTheGroundTheBrainStartsInTakeoffMode) {
  AircraftClass* aircraft = Airborne();
  aircraft->SetFlag(SimFlag::onGround);
  auto brain = BrainOf(aircraft);
  EXPECT_EQ(brain->curMode, TakeoffMode);
  EXPECT_NE(brain->atcFlags & DigitalBrain::kOnGround, 0u);
  EXPECT_EQ(brain->UseSimpleFlightModel(), 1);
  aircraft->UnSetFlag(SimFlag::onGround);
}

TEST_F(DigitalBrainTest, TheFrameClampsItsOutputs) {
  AircraftClass* aircraft = Airborne();
  auto brain = BrainOf(aircraft);
  aircraft->theAirframe->maxGs = 2.0f;
  const struct {
    float p, r, throttle;
    int pullup;
    float wantP, wantR, wantThrottle;
  } rows[] = {
      {0.5f, 0.95f, 2.0f, 0, 0.0f, 0.95f, 1.5f},
      {0.5f, 0.95f, -0.2f, 1, 0.5f, 0.95f, 0.0f},
      {3.0f, -3.0f, 1.0f, 1, 1.0f, -1.0f, 1.0f},
      {-3.0f, 0.5f, 0.7f, 0, -1.0f, 0.5f, 0.7f},
  };
  for (const auto& row : rows) {
    brain->nextP = row.p, brain->nextR = row.r, brain->nextThrottle = row.throttle;
    brain->pullupFlag = row.pullup;
    brain->FrameExec(nullptr, nullptr);
    EXPECT_FLOAT_EQ(brain->pStick, row.wantP);
    EXPECT_FLOAT_EQ(brain->rStick, row.wantR);
    EXPECT_FLOAT_EQ(brain->throtl, row.wantThrottle);
  }
  EXPECT_FLOAT_EQ(brain->maxGs, 2.5f);
}

TEST_F(DigitalBrainTest, AnAsleepBrainStopsAfterThinking) {
  AircraftClass* aircraft = Airborne();
  auto brain = BrainOf(aircraft);
  brain->Sleep();
  brain->nextThrottle = 2.0f;
  brain->FrameExec(nullptr, nullptr);
  brain->FrameExec(nullptr, nullptr);
  EXPECT_EQ(brain->calls.size(), 2u);
  EXPECT_EQ(brain->runs, 0);
}

TEST_F(DigitalBrainTest, ATargetChangeResetsTheFiltersAndComputesTheAbortRanges) {
  AircraftClass* aircraft = Airborne();
  AircraftClass* other = Airborne();
  auto brain = BrainOf(aircraft);
  auto* entry = new SimTargetEntry(other);
  entry->Reference();
  brain->trackFilter[0] = brain->trackFilter[1] = 3.0f;
  brain->nextTargetUpdate = 0xFFFFFFF0u;  // the interval has not passed; the change alone counts
  brain->BaseBrain::SetTarget(entry);
  brain->FrameExec(entry, entry);
  EXPECT_EQ(brain->lastTarget, entry);
  EXPECT_FLOAT_EQ(brain->trackFilter[0], 10.0f);
  EXPECT_FLOAT_EQ(brain->trackFilter[1], 10.0f);
  EXPECT_FLOAT_EQ(entry->LocalData()->mar, 1234.0f);
  brain.reset();
  entry->Release();
}

TEST_F(DigitalBrainTest, TheCountdownStopsAtZero) {
  AircraftClass* aircraft = Airborne();
  auto brain = BrainOf(aircraft);
  brain->countdownWord = 0x5 | 0x1;  // 4 ms left, running
  brain->FrameExec(nullptr, nullptr);
  EXPECT_EQ(brain->countdownWord, 0u);
}

TEST_F(DigitalBrainTest, TheRadarStateFollowsSkillRangeAndAspect) {
  AircraftClass* aircraft = Airborne();
  AircraftClass* other = Airborne();
  other->SetCountry(2);
  auto* radar = new FakeRadar;
  aircraft->AddSensor(std::unique_ptr<SimSensor>(radar));
  auto brain = BrainOf(aircraft);
  auto* entry = new SimTargetEntry(other);
  entry->Reference();
  brain->BaseBrain::SetTarget(entry);
  const struct {
    int skill;
    float rangeNm, ataFrom, ata;
    bool capable;
    int state;
    float sweep;
  } rows[] = {
      {2, 5.0f, 1.0f, 0.5f, false, 0, 0.5f},    // close in: track
      {2, 5.0f, 0.2f, 0.5f, false, 3, 6.0f},    // nose-on to us: by the missile range (none)
      {3, 30.0f, 2.5f, 1.0f, true, 4, 9999.0f},  // behind an unaware target: silent
      {1, 30.0f, 1.0f, 1.0f, true, 3, 6.0f},     // far beyond the missile: search
  };
  for (const auto& row : rows) {
    brain->skillLevel = row.skill;
    radar->capable = row.capable;
    entry->LocalData()->range = row.rangeNm * DigitalBrain::kNm;
    entry->LocalData()->ataFrom = row.ataFrom;
    entry->LocalData()->ata = row.ata;
    brain->radarState = -1;
    brain->ManageRadar();
    ASSERT_FALSE(radar->states.empty());
    EXPECT_EQ(radar->states.back(), row.state) << row.skill << " " << row.rangeNm;
    EXPECT_FLOAT_EQ(radar->sweeps.back(), row.sweep);
  }
  // With the radar management off nothing is told.
  const size_t told = radar->states.size();
  brain->moreFlags |= DigitalBrain::kRadarOff;
  brain->radarState = -1;
  brain->ManageRadar();
  EXPECT_EQ(radar->states.size(), told);
  brain.reset();
  entry->Release();
}

TEST_F(DigitalBrainTest, ClockPositionsAndHeightBands) {
  const float kRad = 0.01745329f;
  EXPECT_EQ(ClockPosition(0.0f), 0);
  EXPECT_EQ(ClockPosition(185.0f * kRad), 6);
  EXPECT_EQ(ClockPosition(359.6f * kRad), 0);
  EXPECT_EQ(ClockPosition(-90.0f * kRad), 9);
  EXPECT_EQ(HeightBand(200.0f), 1);
  EXPECT_EQ(HeightBand(-250.0f), 1);
  EXPECT_EQ(HeightBand(800.0f), 2);
  EXPECT_EQ(HeightBand(1500.0f), 3);
  EXPECT_EQ(HeightBand(-500.0f), 0);
}

TEST_F(DigitalBrainTest, TheLandingInjectionNeverGoesBelow500FeetOverTheGround) {
  // On the 3 degree path over flat ground: 0.0524 ft per foot out.
  EXPECT_NEAR(InjectionAltitude(-100.0f, 10000.0f, -100.0f), -100.0f - 524.0778f, 1e-2f);
  // Rising ground under the aircraft lifts it to 500 ft above that ground.
  EXPECT_FLOAT_EQ(InjectionAltitude(-100.0f, 10000.0f, -400.0f), -900.0f);
}

TEST_F(DigitalBrainTest, HoldValuesAndTrackAltitude) {
  AircraftClass* aircraft = Airborne();
  auto brain = BrainOf(aircraft);
  brain->SetHoldValues(-5000.0f, 1.0f, 2.0f);
  EXPECT_FALSE(brain->HoldExpired());
  brain->ResetHoldValues();
  EXPECT_FLOAT_EQ(brain->holdAlt, 999.0f);
  brain->skillLevel = 3;
  brain->SetTrackAltitude(-2000.0f);
  EXPECT_FLOAT_EQ(brain->trackZ, static_cast<float>(aircraft->ZPos()));  // never above the aircraft's z
  brain->SetTrackAltitude(-20000.0f);
  EXPECT_FLOAT_EQ(brain->trackZ, -24000.0f);
  brain->SetOCAPrimary(1, 7);
  EXPECT_EQ(brain->ocaPrimary[1], 7);
  EXPECT_EQ(brain->ocaToggle[1], 1);
  brain->SetOCASecondary(1, 3);
  EXPECT_EQ(brain->ocaToggle[1], 0);
}

TEST_F(DigitalBrainTest, EntityLabelsAreBounded) {
  char text[8];
  FormatEntityName(nullptr, text, sizeof text);
  EXPECT_STREQ(text, "NULL ob");
  AircraftClass* aircraft = Airborne();
  char longer[64];
  FormatEntityName(aircraft, longer, sizeof longer);
  EXPECT_NE(std::string(longer).find("object"), std::string::npos);
}

// A wingman of a two-ship Barcap flight, at the enemy's altitude, and the enemy fighter.
class WingmanTargetTest : public DigitalBrainTest {
 protected:
  void SetUp() override {
    DigitalBrainTest::SetUp();
    savedTime_ = gSimElapsedMs.load();
    flight_ = NewFlight(1);
    AircraftClass* lead = Member(flight_, 0, 0.0f, 0.0f, -10000.0f);
    wing_ = Member(flight_, 1, 0.0f, 500.0f, -10000.0f);
    flight_->SetComponentList(new VuLinkedList("vehicles"));
    // The list takes the newest first: the lead ends in front.
    flight_->GetComponentList()->Insert(wing_);
    flight_->GetComponentList()->Insert(lead);
    ASSERT_EQ(flight_->GetComponentLead(), lead);
    brain_ = BrainOf(wing_);
    brain_->CheckLead();
    enemy_ = Airborne();
    other_ = Airborne();
  }
  void TearDown() override {
    brain_.reset();
    for (SimTargetEntry* entry : entries_) entry->Release();
    gSimElapsedMs = savedTime_;
    DigitalBrainTest::TearDown();
  }
  // A new entry for the object at the range (nm) and relative azimuth (degrees).
  SimTargetEntry* Entry(AircraftClass* object, float rangeNm, float azimuthDegrees) {
    auto* entry = new SimTargetEntry(object);
    entry->Reference();
    entry->LocalData()->range = rangeNm * DigitalBrain::kNm;
    entry->LocalData()->az = azimuthDegrees * 0.0174532925f;
    entries_.push_back(entry);
    return entry;
  }
  int EnemyType() const { return (static_cast<int>(enemy_->Type()) - 100) * 2; }

  FlightClass* flight_ = nullptr;
  AircraftClass* wing_ = nullptr;
  AircraftClass* enemy_ = nullptr;
  AircraftClass* other_ = nullptr;
  std::unique_ptr<TestBrain> brain_;
  std::vector<SimTargetEntry*> entries_;
  uint32_t savedTime_ = 0;
};

TEST_F(WingmanTargetTest, AFarTargetIsCalledByClockPositionAndHeightBand) {
  ASSERT_EQ(brain_->flightPosition, 1);
  ASSERT_EQ(brain_->missionClass, 1);
  const struct {
    float azimuth;
    float ownZ;
    int clock;
    int band;
  } rows[] = {
      {0.0f, -10000.0f, 0, 1},    // dead ahead, level
      {185.0f, -10000.0f, 6, 1},  // 185 degrees: 6 o'clock
      {359.6f, -10000.0f, 0, 1},  // rounds to 360: 12 o'clock again
      {-90.0f, -10200.0f, 9, 1},  // 200 ft below is still level
      {30.0f, -10500.0f, 1, 2},   // 500 ft below: low
      {60.0f, -11500.0f, 2, 3},   // 1500 ft below: well below
      {90.0f, -9500.0f, 3, 0},    // 500 ft above: high
  };
  for (const auto& row : rows) {
    wing_->SetPosition(0.0, 500.0, row.ownZ);
    brain_->radio.clear();
    SimTargetEntry* entry = Entry(enemy_, 5.0f, row.azimuth);
    brain_->SetTarget(entry);
    ASSERT_EQ(brain_->radio.size(), 1u) << row.azimuth;
    const BrainRadioCall& call = brain_->radio[0];
    EXPECT_EQ(call.call, 63);
    EXPECT_EQ(call.data[0], EnemyType());
    EXPECT_EQ(call.data[1], row.clock) << row.azimuth;
    EXPECT_EQ(call.data[2], row.band) << row.ownZ;
    EXPECT_EQ(brain_->targetEntry, entry);
  }
  // The own flight record follows the target.
  EXPECT_EQ(brain_->flightRecord[1].airTargetID, enemy_->Id());
}

// Inside 2 nm a new target is called with its position (62 while the game option bit is clear);
// the same object inside 2 nm is called by its clock position.
TEST_F(WingmanTargetTest, ANewTargetInsideTwoMilesIsCalledWithItsPosition) {
  brain_->SetTarget(Entry(enemy_, 5.0f, 0.0f));
  brain_->atcFlags |= DigitalBrain::kHoldingFire;
  brain_->radio.clear();
  SimTargetEntry* close = Entry(other_, 1.5f, 0.0f);
  brain_->SetTarget(close);
  ASSERT_EQ(brain_->radio.size(), 1u);
  const BrainRadioCall& call = brain_->radio[0];
  EXPECT_EQ(call.call, 62);
  EXPECT_EQ(call.data[0], 3);  // callsign
  EXPECT_EQ(call.data[1], 2);  // flight number
  EXPECT_EQ(call.data[2], EnemyType());
  EXPECT_EQ(call.data[3], static_cast<int>(1000.0f / 3279.98f));
  EXPECT_EQ(call.data[4], static_cast<int>(2000.0f / 3279.98f));
  EXPECT_EQ(call.data[5], 10000);
  EXPECT_EQ(brain_->atcFlags & DigitalBrain::kHoldingFire, 0u);
  EXPECT_EQ(brain_->targetEntry, close);
  brain_->radio.clear();
  brain_->radioOptionBit = true;
  brain_->SetTarget(Entry(other_, 1.0f, 0.0f));
  ASSERT_EQ(brain_->radio.size(), 1u);
  EXPECT_EQ(brain_->radio[0].call, 63);
  brain_->radio.clear();
  brain_->SetTarget(Entry(enemy_, 1.0f, 0.0f));
  ASSERT_EQ(brain_->radio.size(), 1u);
  EXPECT_EQ(brain_->radio[0].call, 61);
}

// Under weapons hold the wingman asks once, holds for 30 s and then turns shooter, never taking
// the target himself.
TEST_F(WingmanTargetTest, UnderWeaponsHoldTheWingmanAsksAndTimesOutAfterThirtySeconds) {
  brain_->weaponsHold = true;
  gSimElapsedMs = 100000;
  brain_->SetTarget(Entry(enemy_, 5.0f, 0.0f));
  ASSERT_EQ(brain_->radio.size(), 1u);
  EXPECT_EQ(brain_->radio[0].call, 175);
  EXPECT_EQ(brain_->radio[0].data[0], 3);
  EXPECT_EQ(brain_->radio[0].data[1], 2);
  EXPECT_NE(brain_->atcFlags & DigitalBrain::kHoldingFire, 0u);
  EXPECT_EQ(brain_->targetEntry, nullptr);
  gSimElapsedMs = 129999;
  brain_->SetTarget(Entry(enemy_, 5.0f, 0.0f));
  EXPECT_EQ(brain_->radio.size(), 1u);
  EXPECT_EQ(brain_->shooterModes, 0);
  EXPECT_NE(brain_->atcFlags & DigitalBrain::kHoldingFire, 0u);
  gSimElapsedMs = 130000;
  brain_->SetTarget(Entry(enemy_, 5.0f, 0.0f));
  EXPECT_EQ(brain_->radio.size(), 1u);
  EXPECT_EQ(brain_->shooterModes, 1);
  EXPECT_EQ(brain_->atcFlags & DigitalBrain::kHoldingFire, 0u);
  EXPECT_EQ(brain_->targetEntry, nullptr);
  // The lead takes targets without a word.
  auto lead = BrainOf(static_cast<AircraftClass*>(flight_->GetComponentBySlot(0)));
  lead->CheckLead();
  lead->weaponsHold = true;
  SimTargetEntry* entry = Entry(enemy_, 5.0f, 0.0f);
  lead->SetTarget(entry);
  EXPECT_TRUE(lead->radio.empty());
  EXPECT_EQ(lead->targetEntry, entry);
  lead.reset();
}

// The table's answers through the brain: the target's class from its aircraft, or guessed from
// what can be seen while the brain's side has not identified it.
TEST_F(WingmanTargetTest, CanEngageReadsTheTableByTheTargetsClass) {
  const bool savedNew = g_bUseNewCanEnage;
  const int own = 2;
  const int target = CombatClassOf(enemy_);
  ManeuverEntry& entry = gManeuverTable.table[own][static_cast<size_t>(target)];
  SimTargetEntry* seen = Entry(enemy_, 5.0f, 0.0f);
  g_bUseNewCanEnage = false;
  const struct {
    std::vector<int> bvr, wvr;
    float ata;
    int flags;
    bool answer;
  } rows[] = {
      {{}, {}, 0.0f, ManeuverTable::kBvr | ManeuverTable::kWvr, false},
      {{1}, {}, 0.0f, ManeuverTable::kBvr, true},
      {{1}, {}, 0.0f, ManeuverTable::kWvr, false},
      {{}, {2}, 3.0f, ManeuverTable::kWvr, true},   // no limit
      {{}, {0}, 0.78f, ManeuverTable::kWvr, true},  // within 45 degrees
      {{}, {0}, 0.79f, ManeuverTable::kWvr, false},
      {{}, {1}, 1.57f, ManeuverTable::kWvr, true},  // within 90 degrees
      {{}, {1}, 1.58f, ManeuverTable::kWvr, false},
      {{1}, {2}, 0.0f, 0, false},
  };
  for (const auto& row : rows) {
    entry.lists[0] = row.bvr;
    entry.lists[1] = row.wvr;
    seen->LocalData()->ata = row.ata;
    EXPECT_EQ(brain_->CanEngage(enemy_, own, seen, row.flags), row.answer) << row.ata << " " << row.flags;
  }
  // A campaign entity that is no flight is never engaged.
  TestUnit* unit = NewUnit();
  EXPECT_FALSE(brain_->CanEngage(unit, own, nullptr, ManeuverTable::kBvr));
  // An unidentified enemy of a flight: the class by speed and altitude.
  g_bUseNewCanEnage = true;
  AircraftClass* unknown = Member(NewFlight(1), 0, 0.0f, 0.0f, -5000.0f);
  const struct {
    float knots, z;
    size_t guessed;
  } guesses[] = {{280.0f, -12000.0f, 4}, {240.0f, -5000.0f, 0}, {270.0f, -5000.0f, 1}, {320.0f, -5000.0f, 4}};
  for (const auto& guess : guesses) {
    for (auto& column : gManeuverTable.table[own]) column.lists[0].clear();
    gManeuverTable.table[own][guess.guessed].lists[0] = {1};
    unknown->SetPosition(0.0, 0.0, guess.z);
    unknown->SetVt(guess.knots / 0.592474f);
    EXPECT_TRUE(brain_->CanEngage(unknown, own, nullptr, ManeuverTable::kBvr)) << guess.knots;
  }
  g_bUseNewCanEnage = savedNew;
  gManeuverTable.Free();
}

TEST_F(WingmanTargetTest, TheWvrTacticFollowsRangeAspectAndSpeed) {
  const int savedFixed = g_nFixedWVRTactic;
  SimTargetEntry* entry = Entry(enemy_, 1.0f, 0.0f);
  brain_->BaseBrain::SetTarget(entry);
  brain_->cornerSpeed = 400.0f;
  const struct {
    float weaponRMax, rangeNm, ata, ataFrom, kias;
    int fixed, tactic;
  } rows[] = {
      {0.0f, 1.0f, 0.0f, 0.2f, 300.0f, -1, 4},     // no weapon, close and not nose-on to it: guns jink
      {0.0f, 2.0f, 0.0f, 0.2f, 300.0f, -1, 6},     // no weapon, beyond 1.5 nm: bugout
      {0.0f, 1.0f, 0.0f, 0.5f, 300.0f, -1, 6},     // no weapon, more than 25 degrees off its tail: bugout
      {6000.0f, 1.0f, 1.0f, 0.2f, 100.0f, -1, 5},  // slow with the target ahead: straight
      {6000.0f, 1.0f, 1.0f, 0.2f, 300.0f, -1, 1},  // fast enough: fight
      {6000.0f, 1.0f, 2.0f, 0.2f, 100.0f, -1, 1},  // the target behind: fight
      {6000.0f, 1.0f, 1.0f, 0.2f, 100.0f, 8, 8},   // a fixed tactic wins
  };
  for (const auto& row : rows) {
    brain_->weaponRMax = row.weaponRMax;
    entry->LocalData()->range = row.rangeNm * DigitalBrain::kNm;
    entry->LocalData()->ata = row.ata;
    entry->LocalData()->ataFrom = row.ataFrom;
    wing_->SetKias(row.kias);
    g_nFixedWVRTactic = row.fixed;
    brain_->ChooseWvrTactic();
    EXPECT_EQ(brain_->wvrTactic, row.tactic) << row.weaponRMax << " " << row.rangeNm << " " << row.kias;
  }
  g_nFixedWVRTactic = savedFixed;
}

// A lead's pilot holds his wingman and the wingman's holds his lead; asleep, neither holds the
// other (or the two-ship would never be freed), and awake again the wingman finds his lead anew.
TEST_F(WingmanTargetTest, SleepLetsGoOfTheLeadAndTheMembersSoATwoShipIsFreed) {
  auto* lead = static_cast<AircraftClass*>(flight_->GetComponentLead());
  EXPECT_EQ(brain_->flightLead, lead);
  const uint16_t leadRefs = lead->RefCount(), wingRefs = wing_->RefCount();
  lead->theBrain = BrainOf(lead);
  EXPECT_EQ(wing_->RefCount(), wingRefs + 1);
  DigitalBrain* wingBrain = brain_.get();
  wing_->theBrain = std::move(brain_);
  for (AircraftClass* aircraft : {lead, wing_}) {
    aircraft->FCC = std::make_unique<FireControlComputer>(aircraft, 0);
    aircraft->Wake();
  }
  lead->Sleep();
  wing_->Sleep();
  EXPECT_EQ(lead->RefCount(), leadRefs - 1);
  EXPECT_EQ(wing_->RefCount(), wingRefs);
  EXPECT_EQ(wingBrain->flightLead, wing_);
  wing_->Wake();
  wingBrain->CheckLead();
  EXPECT_EQ(wingBrain->flightLead, lead);
  EXPECT_EQ(lead->RefCount(), leadRefs);
}

// Two fighters that held each other as targets in every holder a frame can fill (the target list,
// the mover's target, the pilot's and the fire-control computer's) hold nothing of each other once
// asleep: otherwise neither would ever be freed.
TEST_F(DigitalBrainTest, SleepLetsGoOfEveryTargetSoTwoFightersDoNotHoldEachOther) {
  AircraftClass* a = Airborne();
  AircraftClass* b = Airborne();
  for (AircraftClass* aircraft : {a, b}) {
    aircraft->theBrain = BrainOf(aircraft);
    aircraft->FCC = std::make_unique<FireControlComputer>(aircraft, 0);
    aircraft->Wake();
  }
  const uint16_t aRefs = a->RefCount(), bRefs = b->RefCount();
  for (auto [owner, object] : {std::pair{a, b}, std::pair{b, a}}) {
    SimTargetEntry* entry = InsertTargetInList(&owner->targetList, owner, object);
    ASSERT_NE(entry, nullptr);
    owner->SetTarget(entry);
    static_cast<DigitalBrain*>(owner->theBrain.get())->SetTarget(entry);
    static_cast<FireControlComputer*>(owner->GetFCC())->SetTarget(entry);
  }
  EXPECT_GT(a->RefCount(), aRefs);
  EXPECT_GT(b->RefCount(), bRefs);
  a->Sleep();
  b->Sleep();
  EXPECT_EQ(a->RefCount(), aRefs);
  EXPECT_EQ(b->RefCount(), bRefs);
  EXPECT_EQ(a->theBrain->targetEntry, nullptr);
}

}  // namespace
}  // namespace simtest

// The AI pilot's ground attack: the set-up's crosswind point, doctrine and attack time, the SEAD
// test, the IP check, the weapon steps' windows (air-to-ground missile, anti-radiation missile,
// laser-guided bomb, bombs), the edge cases of the attack pattern (go-around, no stores, OCA
// label and CCIP, time-out), the OCA plan's faults, a state trace of a whole attack, and the OCA
// aim points against a Python transcription of their formulas.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "BrainTestSupport.h"
#include "ExternalTool.h"
#include "TempFolder.h"
#include "app/ConfigVars.h"
#include "campaign/map/WayPoint.h"
#include "platform/Rand.h"
#include "sim/core/base/SimFireControl.h"
#include "sim/core/base/SimTarget.h"
#include "sim/core/objects/SimDriver.h"
#include "vu/core/VuDatabase.h"

namespace simtest {
namespace {

// Positions in these tests are in feet, so distances are written as nautical miles times kNm;
// angles passed to the brain are in radians and use kDeg the same way.
constexpr float kNm = 6076.21f;
constexpr float kDeg = 3.14159265f / 180.0f;
constexpr int kStrike = 15, kOcaStrike = 13, kSeadStrike = 11, kSeadEscort = 12, kCas = 22;
constexpr int kBombs = 2, kHarm = 7, kLgb = 9;

// Only the class and the count matter to these tests; the store's other fields keep their
// defaults.
SimStores::HardpointStore Store(int weaponClass, int count) {
  SimStores::HardpointStore s;
  s.weaponClass = weaponClass;
  s.count = count;
  return s;
}

// A brain whose fire control computer, stores' release and world are the test's.
class StrikeBrain : public TestBrain {
 public:
  using TestBrain::TestBrain;
  using DigitalBrain::CheckIP;
  // Handed to the brain by value on each AgReadSolution call, so a change a test makes here shows
  // at the brain's next read.
  DigitalBrain::AgSolution solution;
  bool releasing = false;
  // AgSelectWeaponClass writes this and AgCurrentWeaponClass reads it back, so a selection by the
  // brain takes effect at once, whatever gHardpoints holds.
  int currentClass = 0;
  uint32_t currentFlags = 0;
  float rMax = 0.0f, emitter = 0.0f;
  bool seeker = true, moving = false;
  // Log of the (master, sub) pairs the brain asked for, oldest first; LastFccMaster and LastFccSub
  // read its end.
  std::vector<std::pair<int, int>> fccModes;
  std::vector<OcaRunway> runways;
  // True makes OcaRunways report failure while still filling the list, which stands for a runway
  // chain that loops.
  bool runwaysLoop = false;
  std::vector<OcaFeature> features;
  int rejoins = 0;

  // The qualified call runs DigitalBrain's own version, so picking a target changes the real
  // attack state that the tests then read.
  void SetGroundTargetEntry(SimTargetEntry* entry) override { DigitalBrain::SetGroundTargetEntry(entry); }
  // No flying happens here: the aircraft stays where a test puts it with SetPosition, and the
  // whole-attack test reads trackX and trackY itself.
  void SteerToTrackPoint(int, float) override {}
  int AgCurrentWeaponClass() override { return currentClass; }
  uint32_t AgCurrentWeaponFlags() override { return currentFlags; }
  void AgSelectWeaponClass(int weaponClass) override { currentClass = weaponClass; }
  bool AgStoresReleasing() override { return releasing; }
  void AgPairStores(bool) override {}
  void AgSetRippleCount(int) override {}
  void AgSetFireControl(int master, int sub) override { fccModes.emplace_back(master, sub); }
  AgSolution AgReadSolution() override { return solution; }
  void AgSignalRelease() override {}
  void AgSetFccTarget(SimTargetEntry*) override {}
  void AgSetOcaTarget(float, float, float, VU_TIME) override {}
  void AgClearOcaTarget() override {}
  float AgMissileRMax() override { return rMax; }
  bool AgMissileSeekerTrack() override { return seeker; }
  float AgEmitterRange(VuEntity*) override { return emitter; }
  bool AgHtsHolds(VuEntity*) override { return true; }
  bool AgTargetMoving(VuEntity*) override { return moving; }
  // Flat ground at zero: height is negative z, so an aircraft at -8000 is 8,000 ft above it.
  float AgGroundZ(float, float) override { return 0.0f; }
  void AgStartCountermeasures() override {}
  void AgPointRadar(VuEntity*, int) override {}
  int AgThreatCost(int, float, float) override { return 0; }
  int AgClassSubtype() override { return 1; }
  bool AgGunUsable() override { return false; }
  bool OcaRunways(VuEntity*, std::vector<OcaRunway>* out) override {
    *out = runways;
    return !runwaysLoop;
  }
  std::vector<OcaFeature> OcaFeatures(VuEntity*) override { return features; }
  void RejoinOrder(int) override { ++rejoins; }
  // The -1 for an empty log makes a mode check fail plainly; calling back() on an empty vector
  // would be undefined.
  int LastFccMaster() const { return fccModes.empty() ? -1 : fccModes.back().first; }
  int LastFccSub() const { return fccModes.empty() ? -1 : fccModes.back().second; }
};

// Fixture that fixes the global simulation clock for the length of a test and owns the brains the
// test makes. Timers move only when a test calls Advance, so limits such as 500 ms can be tested
// exactly.
class GroundAttackTest : public DigitalBrainTest {
 protected:
  void SetUp() override {
    DigitalBrainTest::SetUp();
    savedTime_ = gSimElapsedMs.load();
    // A fixed start well above zero gives the same times on each run and keeps unsigned sums such
    // as Now() - 1 from wrapping round.
    gSimElapsedMs = 1000000;
    NewAirbase(0.0f, 0.0f, 1);  // makes the campaign lists
  }
  void TearDown() override {
    // The brains hold raw pointers to aircraft and airframes made with the base fixture's helpers,
    // so they must go before the base class tears its world down.
    brains_.clear();
    gSimElapsedMs = savedTime_;
    DigitalBrainTest::TearDown();
  }
  static VU_TIME Now() { return gSimElapsedMs.load(); }
  // A load followed by a store is not one atomic step, so this relies on no other thread writing
  // the clock during a test.
  static void Advance(VU_TIME ms) { gSimElapsedMs = gSimElapsedMs.load() + ms; }

  // A ground target (an enemy objective) at the point.
  VuEntity* Target(float x, float y) { return NewAirbase(x, y, 2); }

  // An aircraft at the point heading along yaw on the mission, with a route: the IP, then the
  // target waypoint (flag 0x1) on the target, then a waypoint beyond.
  StrikeBrain* Striker(int mission, float x, float y, float yaw, VuEntity* target, bool withIp = true) {
    const float tx = static_cast<float>(target->XPos()), ty = static_cast<float>(target->YPos());
    WayPointClass* first = nullptr;
    WayPointClass* strike = Waypoint(tx, ty, -8000.0f, Now() + 600000, Now() + 600000);
    strike->SetWPFlags(0x1);
    strike->SetWPTarget(target->Id());
    // BadObjectiveDataGivesNoRunwayAttackAndNoCrash overwrites this with other feature numbers;
    // there 255 is accepted although the objective has one feature, while 9 is refused.
    strike->SetWPTargetBuilding(255);
    WayPointClass* beyond = Waypoint(tx + 20 * kNm, ty, -8000.0f, Now() + 900000, Now() + 900000);
    if (withIp) {
      // The IP lies 10 nm south of the target and is due five minutes before it; for a target at x
      // = 20 nm it is at x = 10 nm.
      first = Waypoint(tx - 10 * kNm, ty, -8000.0f, Now() + 300000, Now() + 300000);
      first->SetNextWP(strike);
    } else {
      first = strike;
    }
    // Linked in both cases, so the strike waypoint has a successor for the route to move on to
    // when the attack ends.
    strike->SetNextWP(beyond);
    AircraftClass* a = Member(NewFlight(mission), 0, x, y, -8000.0f, first);
    a->SetPosition(x, y, -8000.0f);
    a->SetYPR(yaw, 0.0f, 0.0f);
    a->SetDelta(0.0f, 0.0f, 0.0f);
    a->SetKias(450.0f);
    a->theAirframe->modelKind = AirframeClass::kSimpleModel;
    // Both choices give the strike waypoint, because first is strike when there is no IP. Tests of
    // the way to the IP set curWaypoint back to firstWaypoint themselves.
    a->curWaypoint = withIp ? strike : first;
    // The vector owns the brain through a unique_ptr, so the raw pointer returned below stays
    // valid when a later Striker call makes the vector grow.
    brains_.push_back(std::make_unique<StrikeBrain>(a, a->theAirframe.get()));
    StrikeBrain* b = brains_.back().get();
    b->missionType = mission;
    b->missionClass = 0;
    b->flightPosition = 0;
    // A flight of one; the time-out test raises this to 2 before it looks for the commands sent to
    // the flight.
    b->numMembers = 1;
    return b;
  }
  // Counts the logged commands with this number. The log grows over the brain's life, so a test
  // clears it first to count those of a single step.
  static int Count(const StrikeBrain& b, uint32_t command) {
    int n = 0;
    for (const auto& c : b.commands) n += c.command == command ? 1 : 0;
    return n;
  }

  std::vector<std::unique_ptr<StrikeBrain>> brains_;
  uint32_t savedTime_ = 0;
};

// --- the set-up ---

TEST(AttackGeometryTest, TheCrosswindPointLiesBesideANearTargetAndShortOfAFarOne) {
  // A near target gets a point level with it and 7 nm to the side; a farther one gets a point 4 nm
  // short on the direct line, so 8 nm gives x = 4 nm and 20 nm gives x = 16 nm. The rows leave the
  // switch between 4.9 and 8 nm open.
  const struct {
    float distanceNm;
    float besideNm, shortNm;
  } rows[] = {{3.0f, 7.0f, 0.0f}, {4.9f, 7.0f, 0.0f}, {8.0f, 0.0f, 4.0f}, {20.0f, 0.0f, 4.0f}};
  for (const auto& row : rows) {
    float x = 0.0f, y = 0.0f;
    // The aircraft south of the target, flying north (x north, y east).
    DigitalBrain::SetupCrosswindPoint(0.0f, 0.0f, row.distanceNm * kNm, 0.0f, &x, &y);
    if (row.besideNm > 0.0f) {
      EXPECT_NEAR(x, row.distanceNm * kNm, 1.0f) << row.distanceNm;
      // The absolute value accepts either side of the target, as only the distance is fixed here.
      EXPECT_NEAR(std::fabs(y), row.besideNm * kNm, 2.0f) << row.distanceNm;
    } else {
      EXPECT_NEAR(x, (row.distanceNm - row.shortNm) * kNm, 2.0f) << row.distanceNm;
      EXPECT_NEAR(y, 0.0f, 1.0f) << row.distanceNm;
    }
  }
}

TEST_F(GroundAttackTest, TheSetUpArmsABombAttackWithItsAltitudeDoctrineAndTime) {
  // The first hardpoint is empty, so the set-up has to look past it to find the bombs.
  gHardpoints = {Store(0, 0), Store(kBombs, 2)};
  // The two distances take both forms of the crosswind point, beside the target at 3 nm and short
  // of it at 8 nm.
  const struct {
    int mission;
    float distanceNm;
    int32_t timeMs;
  } rows[] = {{kStrike, 3.0f, 6 * 60000}, {kStrike, 8.0f, 6 * 60000}};
  for (const auto& row : rows) {
    VuEntity* target = Target(row.distanceNm * kNm, 0.0f);
    StrikeBrain* b = Striker(row.mission, 0.0f, 0.0f, 0.0f, target);
    b->SetupGroundAttack(b->self->curWaypoint, b->self->curWaypoint);
    // ASSERT rather than EXPECT, since the next line dereferences the pointer.
    ASSERT_NE(b->groundTarget, nullptr);
    EXPECT_EQ(b->groundTarget->BaseData(), target);
    EXPECT_TRUE(b->groundAttack);
    EXPECT_EQ(b->agDoctrine, DigitalBrain::AGD_S_R) << "bombs shoot and run";
    EXPECT_EQ(b->altitudeMode, 2);
    // This is 11,000 ft up, while the aircraft and its waypoints are at 8,000 ft.
    EXPECT_FLOAT_EQ(b->ipZ, -11000.0f);
    EXPECT_EQ(b->groundAttackTimeLeft, row.timeMs);
    float x = 0.0f, y = 0.0f;
    // The expected point comes from the same function the geometry test checks with fixed numbers;
    // here it shows that the set-up feeds it the aircraft's and the target's positions and keeps
    // the result.
    DigitalBrain::SetupCrosswindPoint(0.0f, 0.0f, row.distanceNm * kNm, 0.0f, &x, &y);
    EXPECT_NEAR(b->crosswindX, x, 1.0f);
    EXPECT_NEAR(b->crosswindY, y, 1.0f);
    EXPECT_EQ(b->flightRecord[0].groundTargetID, target->Id()) << "the flight's record holds the target";
  }
}

TEST_F(GroundAttackTest, SeadModeHoldsOnEscortsAndOnStrikesAwayFromTheWaypointsTarget) {
  gHardpoints = {Store(kHarm, 2)};
  VuEntity* own = Target(20 * kNm, 0.0f);
  VuEntity* other = Target(20 * kNm, 5 * kNm);
  // The rows part the two causes: a SEAD strike changes with the target, an escort is in SEAD mode
  // even on the waypoint's own target, and a plain strike is not, even on another one.
  const struct {
    int mission;
    VuEntity* target;
    bool sead;
  } rows[] = {{kSeadStrike, own, false}, {kSeadStrike, other, true}, {kSeadEscort, own, true}, {kStrike, other, false}};
  for (const auto& row : rows) {
    // The waypoint names own in each row; just the target set on the next line differs.
    StrikeBrain* b = Striker(row.mission, 0.0f, 0.0f, 0.0f, own);
    b->SetGroundTarget(row.target);
    EXPECT_EQ(b->IsSEADMission(), row.sead) << row.mission;
  }
}

// --- the IP check ---

TEST_F(GroundAttackTest, ACasFlightReachesItsIpOnlyOnceTheDistanceStopsShrinking) {
  VuEntity* target = Target(20 * kNm, 0.0f);
  StrikeBrain* b = Striker(kCas, 0.0f, 0.0f, 0.0f, target);
  b->self->curWaypoint = b->self->firstWaypoint;  // toward the IP, 10 nm short of the target
  // Cleared first, so that a reached flag seen later was set by CheckIP.
  b->atcFlags &= ~(DigitalBrain::kReachedIP | DigitalBrain::kWaitForTarget);
  std::vector<bool> reached;
  // The path passes 0.5 nm beside the IP at x = 10 nm. The distances run 6.02, 4.03, 2.06, 0.71,
  // 0.54 and 0.51 nm, so being near is not enough while they still fall.
  for (float x : {4.0f, 6.0f, 8.0f, 9.5f, 9.8f, 9.9f}) {
    b->self->SetPosition(x * kNm, 0.5f * kNm, -8000.0f);
    b->CheckIP();
    reached.push_back((b->atcFlags & DigitalBrain::kReachedIP) != 0);
  }
  EXPECT_EQ(reached, (std::vector<bool>{false, false, false, false, false, false})) << "still closing";
  b->self->SetPosition(10.5f * kNm, 0.5f * kNm, -8000.0f);  // the same distance as at 9.5: no longer shrinking
  // The distance is now 0.71 nm after 0.51, the first rise, and this call marks the IP as reached.
  b->CheckIP();
  EXPECT_NE(b->atcFlags & DigitalBrain::kReachedIP, 0u);
  EXPECT_EQ(b->self->curWaypoint, b->self->firstWaypoint->GetNextWP()) << "the route moves on to the target waypoint";
}

TEST_F(GroundAttackTest, ARouteThatStartsAtItsTargetWaypointReachesTheIpAtTheTarget) {
  VuEntity* target = Target(20 * kNm, 0.0f);
  StrikeBrain* b = Striker(kStrike, 0.0f, 0.0f, 0.0f, target, false);
  b->atcFlags &= ~DigitalBrain::kReachedIP;
  // One call is enough, 20 nm from the target and with no earlier distance to compare, unlike the
  // CAS flight above.
  b->CheckIP();
  EXPECT_NE(b->atcFlags & DigitalBrain::kReachedIP, 0u) << "no IP before the route's first waypoint";
}

// The route flying reaches the attack: near a waypoint flagged 0x8 whose next waypoint is an
// attack, the route sets the attack up and flies its first frame.
TEST_F(GroundAttackTest, TheRouteSetsTheAttackUpBeforeItsStrikeWaypointAndFliesIt) {
  gHardpoints = {Store(kBombs, 2)};
  VuEntity* target = Target(20 * kNm, 0.0f);
  // Half a mile short of the IP at 10 nm, close enough for the route to act on that waypoint's
  // flag.
  StrikeBrain* b = Striker(kStrike, 9.5f * kNm, 0.0f, 0.0f, target);
  WayPointClass* ip = b->self->firstWaypoint;
  ip->SetWPFlags(0x8);
  ip->GetNextWP()->SetWPAction(17);
  // Striker starts on the strike waypoint, so the route is put back to the IP for FollowWaypoints
  // to make the step itself.
  b->self->curWaypoint = ip;
  b->curMode = WaypointMode;
  b->FollowWaypoints();
  EXPECT_TRUE(b->groundAttack);
  ASSERT_NE(b->groundTarget, nullptr);
  EXPECT_EQ(b->groundTarget->BaseData(), target);
  EXPECT_EQ(b->agApproach, DigitalBrain::AGA_Crosswind) << "the first frame leaves NotThereYet";
}

// --- the weapon steps ---

TEST_F(GroundAttackTest, AnAgMissileOfTenMilesLaunchesBetweenOneAndEightMilesWithinFifteenDegrees) {
  VuEntity* target = Target(40 * kNm, 0.0f);
  StrikeBrain* b = Striker(kStrike, 0.0f, 0.0f, 0.0f, target);
  b->SetGroundTarget(target);
  // The launch limits scale from this figure: with 10 nm a shot at 7.9 nm goes and one at 8.1 nm
  // does not, which is 0.8 of it. At the near end 1.2 nm goes and 1.05 nm does not.
  b->rMax = 10.0f * kNm;
  const struct {
    float rangeNm, ataDeg;
    int result;
  } rows[] = {{1.2f, 5.0f, 1}, {4.0f, 14.0f, 1}, {7.9f, 0.0f, 1}, {8.1f, 0.0f, 0},
              {4.0f, 16.0f, 0}, {1.05f, 0.0f, 0}, {12.0f, 0.0f, 0}};
  for (const auto& row : rows) {
    // Set again for each row because FireAGMissile can itself leave Final, as the 0.5 nm case
    // below shows.
    b->agApproach = DigitalBrain::AGA_Final;
    EXPECT_EQ(b->FireAGMissile(row.rangeNm * kNm, row.ataDeg * kDeg), row.result) << row.rangeNm << " nm "
                                                                                  << row.ataDeg << " deg";
  }
  b->agApproach = DigitalBrain::AGA_Final;
  EXPECT_EQ(b->FireAGMissile(0.5f * kNm, 0.0f), 0);
  EXPECT_EQ(b->agApproach, DigitalBrain::AGA_Crosswind) << "inside the least range it goes around";
}

TEST_F(GroundAttackTest, AHarmAtASilentTargetCloseInGivesUpOrEndsTheAttack) {
  VuEntity* target = Target(40 * kNm, 0.0f);
  // With bombs left the step answers 255 and the mission goes on; with nothing else to drop it
  // answers 0 and the mission is complete.
  const struct {
    bool bombsLeft;
    int result;
    bool ended;
  } rows[] = {{true, 255, false}, {false, 0, true}};
  for (const auto& row : rows) {
    StrikeBrain* b = Striker(kSeadStrike, 0.0f, 0.0f, 0.0f, target);
    b->SetGroundTarget(target);
    b->rMax = 20.0f * kNm;
    // A range of zero stands for a target that is not emitting.
    b->emitter = 0.0f;
    // The weapon set is written directly, so this test needs neither hardpoints nor a run of the
    // set-up.
    b->agWeapons = DigitalBrain::kAgHarm | (row.bombsLeft ? DigitalBrain::kAgBombs : 0u);
    EXPECT_EQ(b->FireHARM(0.1f * kNm, 0.0f), row.result);
    EXPECT_EQ(b->missionComplete, row.ended);
  }
}

TEST_F(GroundAttackTest, ALaserBombReleaseWithThreeLeftAsksAgainHalfASecondLater) {
  gHardpoints = {Store(kLgb, 3)};
  VuEntity* target = Target(40 * kNm, 0.0f);
  StrikeBrain* b = Striker(kStrike, 0.0f, 0.0f, 0.0f, target);
  b->SetGroundTarget(target);
  b->agApproach = DigitalBrain::AGA_Final;
  // One millisecond in the past, so the timer has already run out when DropLGB looks at it.
  b->pullOffTimer = Now() - 1;
  b->solution.rangeToRelease = 2.0f * kNm;
  // The computer reports the first release as made, so this call both asks for a release and
  // decides whether to stay for another bomb.
  b->solution.releaseMade = true;
  b->DropLGB(1.5f * kNm, 0.0f);
  EXPECT_NE(b->flags & SimBrain::kRelease, 0u);
  EXPECT_EQ(b->agApproach, DigitalBrain::AGA_Final) << "an odd count stays for its second bomb";
  // The release flag is cleared by hand between calls, so that a set flag belongs to the call just
  // made.
  b->flags = 0;
  b->solution.releaseMade = false;
  Advance(300);
  b->DropLGB(1.5f * kNm, 0.0f);
  EXPECT_EQ(b->flags & SimBrain::kRelease, 0u) << "not before 500 ms";
  // 300 + 200 ms puts the clock exactly 500 ms after the first release, so the limit itself counts
  // as late enough.
  Advance(200);
  b->DropLGB(1.5f * kNm, 0.0f);
  EXPECT_NE(b->flags & SimBrain::kRelease, 0u) << "500 ms after the first";
  EXPECT_EQ(b->LastFccMaster(), SimFireControl::kAirGroundLaser);
}

// --- the attack pattern's edge cases ---

TEST_F(GroundAttackTest, ABombRunPassingTheAimPointWideGoesAroundBesideTheTarget) {
  gHardpoints = {Store(kBombs, 2)};
  VuEntity* target = Target(1.0f * kNm, 0.0f);
  // Heading east, the target 1 nm north: 90 degrees off the nose.
  StrikeBrain* b = Striker(kStrike, 0.0f, 0.0f, 90.0f * kDeg, target);
  b->SetupGroundAttack(b->self->curWaypoint, b->self->curWaypoint);
  // Final is forced, which skips the pattern's earlier legs and tests the go-around alone.
  b->agApproach = DigitalBrain::AGA_Final;
  b->GroundAttackMode();
  EXPECT_EQ(b->agApproach, DigitalBrain::AGA_Crosswind);
  // Measured from the target. The set-up places its point 7 nm beside the near targets tested
  // above, so 5.5 nm shows that the go-around worked out a new one.
  EXPECT_NEAR(std::hypot(b->crosswindX - 1.0f * kNm, b->crosswindY), 5.5f * kNm, 5.0f) << "5.5 nm beside";
}

TEST_F(GroundAttackTest, AnAircraftWithNoGroundStoreLeavesTheStrikeWaypointOnItsFirstFrame) {
  // The one hardpoint holds no stores, so the aircraft has nothing to attack with.
  gHardpoints = {Store(0, 0)};
  VuEntity* target = Target(20 * kNm, 0.0f);
  StrikeBrain* b = Striker(kStrike, 0.0f, 0.0f, 0.0f, target);
  // Kept before the frame runs, because GroundAttackMode moves curWaypoint on.
  WayPointClass* strike = b->self->curWaypoint;
  b->SetGroundTarget(target);
  // The attack state is set by hand instead of by SetupGroundAttack, so it falls to the first
  // frame to find that there are no stores.
  b->groundAttack = true;
  b->agApproach = DigitalBrain::AGA_NotThereYet;
  b->GroundAttackMode();
  EXPECT_TRUE(b->missionComplete);
  EXPECT_EQ(b->self->curWaypoint, strike->GetNextWP());
  EXPECT_EQ(b->groundTarget, nullptr);
}

TEST_F(GroundAttackTest, AnOcaStrikeLabelsItsAimPointAndBombsInCcip) {
  gHardpoints = {Store(kBombs, 4)};
  VuEntity* target = Target(8 * kNm, 0.0f);
  StrikeBrain* b = Striker(kOcaStrike, 0.0f, 0.0f, 0.0f, target);
  // The two ends lie either side of the target, with the middle of the runway at (8 nm, 0).
  b->runways = {{7.9f * kNm, -0.2f * kNm, 8.1f * kNm, 0.2f * kNm, false}};
  b->currentFlags = 0x10000;  // a runway weapon
  b->SetupGroundAttack(b->self->curWaypoint, b->self->curWaypoint);
  ASSERT_NE(b->ocaHeading, DigitalBrain::kNoOcaHeading);
  // 6 * 240,000 = 1,440,000 ms, four times the 360,000 ms a plain strike gets.
  EXPECT_EQ(b->groundAttackTimeLeft, 6 * 240000) << "24 minutes";
  // Read before any GroundAttackMode call, so the state is still the one the set-up leaves.
  EXPECT_NE(b->GroundAttackLabel().find("gndAttack OCA:0 NotThereYet"), std::string::npos) << b->GroundAttackLabel();
  b->agApproach = DigitalBrain::AGA_Final;
  b->DropBombs(3.0f * kNm, 0.0f);
  EXPECT_EQ(b->LastFccMaster(), SimFireControl::kAirGroundBomb);
  EXPECT_EQ(b->LastFccSub(), SimFireControl::kCCIP);
}

TEST_F(GroundAttackTest, TheAttackEndsOnTheFirstFrameAfterItsTimeWithTheFlightsCommands) {
  gHardpoints = {Store(kBombs, 2)};
  // The minutes must match what SetupGroundAttack gives each mission, or the frame taken as the
  // last one below would be the wrong one.
  const struct {
    int mission;
    VU_TIME minutes;
  } rows[] = {{kStrike, 6}, {kOcaStrike, 24}};
  for (const auto& row : rows) {
    VuEntity* target = Target(40 * kNm, 0.0f);
    StrikeBrain* b = Striker(row.mission, 0.0f, 0.0f, 0.0f, target);
    b->runways = {{39.9f * kNm, 0.0f, 40.1f * kNm, 0.0f, false}};
    b->currentFlags = 0x10000;
    b->SetupGroundAttack(b->self->curWaypoint, b->self->curWaypoint);
    // A second member, so that the end of the attack has someone to send its commands to.
    b->numMembers = 2;
    b->GroundAttackMode();
    const VU_TIME total = row.minutes * 60000;
    // The attack time runs down through GroundAttackClock, not the global clock. For the strike,
    // 360 steps of 1,000 ms use up its 360,000 ms exactly.
    for (VU_TIME t = 0; t < total; t += 1000) b->GroundAttackClock(1000);
    // Drops the commands of the earlier frame, so the counts below belong to the end of the
    // attack.
    b->commands.clear();
    // With exactly nothing left the attack still runs; the 20 ms taken off next bring the time
    // below zero, and the frame after that ends it.
    b->GroundAttackMode();
    EXPECT_NE(b->groundTarget, nullptr) << "the time is just up";
    b->GroundAttackClock(20);
    b->GroundAttackMode();
    EXPECT_EQ(b->groundTarget, nullptr) << row.mission;
    EXPECT_EQ(b->agDoctrine, DigitalBrain::AGD_None);
    EXPECT_EQ(Count(*b, 1), 1) << "WMWedge";
    EXPECT_EQ(Count(*b, 23), 1) << "WMRejoin";
    EXPECT_EQ(Count(*b, 12), 1) << "WMCoverMode";
  }
}

// --- the OCA plan's faults ---

TEST_F(GroundAttackTest, BadObjectiveDataGivesNoRunwayAttackAndNoCrash) {
  gHardpoints = {Store(kBombs, 4)};
  // The objective's single feature, so index 0 is the one number that lies inside the list.
  const DigitalBrain::OcaFeature hangar{60, false, false, 8 * kNm, 0.1f * kNm, nullptr};
  // An empty runway list is no fault and still leads to an attack on a feature. A looping chain is
  // refused even though it delivers a record, and so is a feature number past the end of the list.
  const struct {
    const char* what;
    std::vector<DigitalBrain::OcaRunway> runways;
    bool loop;
    int feature;
    bool ocaTarget;
  } rows[] = {
      {"no runway records: the feature attack runs", {}, false, 255, true},
      {"a runway chain that loops", {{0, 0, 1, 1, false}}, true, 255, false},
      {"a feature index outside the objective's", {}, false, 9, false},
  };
  for (const auto& row : rows) {
    VuEntity* target = Target(8 * kNm, 0.0f);
    StrikeBrain* b = Striker(kOcaStrike, 0.0f, 0.0f, 0.0f, target);
    b->self->curWaypoint->SetWPTargetBuilding(static_cast<uint8_t>(row.feature));
    b->runways = row.runways;
    b->runwaysLoop = row.loop;
    b->features = {hangar};
    b->currentFlags = 0x10000;
    b->SetGroundTarget(target);
    b->ChooseOCATarget();
    EXPECT_EQ(b->ocaHeading != DigitalBrain::kNoOcaHeading, row.ocaTarget) << row.what;
    // A refused plan also drops the ground target, so the brain is not left attacking an objective
    // with no aim point.
    EXPECT_EQ(b->groundTarget != nullptr, row.ocaTarget) << row.what;
  }
}

// --- a whole attack ---

// The aircraft is scripted: each frame it moves 1,500 feet along a recorded path that follows the
// brain's track point, heading along it; the stores report a release the frame after it is asked
// for inside 2 nm of the target.
TEST_F(GroundAttackTest, AWholeBombAttackRunsItsStatesInOrderAndReleasesOnlyInFinal) {
  gHardpoints = {Store(kBombs, 2)};
  VuEntity* target = Target(8 * kNm, 0.0f);
  StrikeBrain* b = Striker(kStrike, 0.0f, 0.0f, 0.0f, target);
  b->SetupGroundAttack(b->self->curWaypoint, b->self->curWaypoint);
  std::vector<int> states{b->agApproach};
  std::vector<int> releaseStates;
  bool asked = false;
  float x = 0.0f, y = 0.0f;
  // Stops at the sixth state, counting the one from the set-up. The frame limit keeps a stuck
  // attack from looping for ever; the list is then too short and the comparison below fails.
  for (int frame = 0; frame < 2000 && states.size() < 6; ++frame) {
    const float range = std::hypot(8 * kNm - x, y);
    // Uses the previous frame's request, which gives the one-frame delay. Once set, the report
    // stays set for the rest of the run.
    if (asked && range < 2 * kNm) b->solution.releaseMade = true;
    b->flags = 0;
    // Taken before the frame, since GroundAttackMode can ask for a release and change state in the
    // same call.
    const int before = b->agApproach;
    b->GroundAttackMode();
    // A state is added only when it differs from the last one, so the list shows the changes and
    // not the frames.
    if (states.empty() || states.back() != b->agApproach) states.push_back(b->agApproach);
    if ((b->flags & SimBrain::kRelease) != 0) releaseStates.push_back(before);
    asked = (b->flags & SimBrain::kRelease) != 0;
    const float dx = b->trackX - x, dy = b->trackY - y, d = std::hypot(dx, dy);
    // Within a foot of the track point the aircraft stays put and keeps its heading, which also
    // avoids dividing by a distance of zero.
    if (d > 1.0f) {
      // The step is capped at the distance left, so the path does not overshoot the point.
      const float step = std::min(1500.0f, d);
      x += step * dx / d, y += step * dy / d;
      // With x north and y east, atan2(dy, dx) is the heading clockwise from north; due east gives
      // 90 degrees.
      b->self->SetYPR(std::atan2(dy, dx), 0.0f, 0.0f);
    }
    b->self->SetPosition(x, y, -8000.0f);
    Advance(1000);
  }
  // The raw state numbers in order; the attack comes back at the end to the 0 it started from.
  EXPECT_EQ(states, (std::vector<int>{0, 12, 7, 15, 16, 0}));
  // Without this, the loop below would pass when no release was asked for at all.
  ASSERT_FALSE(releaseStates.empty());
  for (int s : releaseStates) EXPECT_EQ(s, DigitalBrain::AGA_Final);
}

// --- the OCA aim points against Python ---

TEST(OcaAimPointTest, TheRunwayAimPointsMatchAPythonTranscriptionOfTheirFormulas) {
  // The script starts its own generator from the same seed, so both sides see the same numbers as
  // long as nothing else draws from platform::Rand in between.
  platform::Srand(12345);
  std::ostringstream rows;
  const float runways[][4] = {{0, 0, 8000, 0}, {1000, 2000, -3000, 9000}, {50000, 40000, 52000, 47000}};
  // Five skills, three runways and two values of fixed make 30 plans, the count the script insists
  // on.
  for (int skill = 0; skill <= 4; ++skill) {
    for (const auto& r : runways) {
      for (const bool fixed : {false, true}) {
        // The script draws dh, ds and d0 in this order for each plan; another order or an extra
        // draw would put all later rows out of step.
        const int dh = platform::Rand(), ds = platform::Rand(), d0 = platform::Rand();
        // The aircraft's x runs from -30,000 ft at skill 0 to 50,000 ft at skill 4, so the nearer
        // runway end is not the same one throughout.
        const float sx = 20000.0f * static_cast<float>(skill) - 30000.0f, sy = -15000.0f;
        const auto plan = DigitalBrain::PlanRunwayAttack(r[0], r[1], r[2], r[3], sx, sy, skill, fixed, dh, ds, d0);
        // The script reads the columns by position: skill, the two ends, the aircraft, fixed, then
        // the heading in column 8 and the three aim points from column 9. The stream's six digits
        // keep these values to about 0.1 ft, well inside the 1 ft limit.
        rows << skill << ',' << r[0] << ',' << r[1] << ',' << r[2] << ',' << r[3] << ',' << sx << ',' << sy << ','
             << (fixed ? 1 : 0) << ',' << plan.heading;
        for (size_t k = 0; k < 3; ++k) rows << ',' << plan.aimX[k] << ',' << plan.aimY[k];
        rows << '\n';
      }
    }
  }
  TempFolder folder;
  // The unnamed stream is destroyed at the end of the statement, which writes out and closes the
  // file before Python opens it.
  std::ofstream(folder.Path() + "/plans.csv") << rows.str();
  // Example without random shifts: for the runway (0, 0) to (8000, 0) seen from x = -30,000, the
  // near end is (0, 0) and the heading 180, so the run goes back along 0 degrees. The step is 8000
  // / 7 = 1142.9 ft, and the aim points lie at x = 1142.9, 2285.7 and 3428.6. A heading error of
  // 0.01 degrees weighs as much as 1 ft.
  std::ofstream(folder.Path() + "/check.py") << R"(
import sys, math
state = [12345]
def rand():
    state[0] = (state[0] * 214013 + 2531011) & 0xffffffff
    return (state[0] >> 16) & 0x7fff
worst = 0.0
n = 0
for line in open(sys.argv[1]):
    v = [float(t) for t in line.split(',')]
    skill, ax, ay, bx, by, sx, sy, fixed = int(v[0]), v[1], v[2], v[3], v[4], v[5], v[6], v[7] == 1
    dh, ds, d0 = rand(), rand(), rand()
    near_a = math.hypot(ax - sx, ay - sy) <= math.hypot(bx - sx, by - sy)
    nx, ny, fx, fy = (ax, ay, bx, by) if near_a else (bx, by, ax, ay)
    heading = math.degrees(math.atan2(ny - fy, nx - fx)) % 360.0
    err = (dh % 201) / 100.0 if skill <= 1 else (dh % 101) / 100.0 if skill <= 3 else 0.0
    run = (heading + 180.0) % 360.0 - err
    r = 0 if fixed else (ds % 5 if skill <= 1 else ds % 3 if skill <= 3 else 0)
    step = math.hypot(bx - ax, by - ay) / (7 + r)
    s = d0 % 5 - 2 if skill < 4 else 0
    worst = max(worst, abs(heading - v[8]) * 100.0)
    for k in range(3):
        along = (s + k + 1) * step
        px, py = nx + along * math.cos(math.radians(run)), ny + along * math.sin(math.radians(run))
        worst = max(worst, abs(px - v[9 + 2 * k]), abs(py - v[10 + 2 * k]))
    n += 1
print('worst %.3f ft over %d plans' % (worst, n))
sys.exit(0 if worst < 1.0 and n == 30 else 1)
)";
  const std::string result = testsupport::RunTool(std::string(SYSTEM_PYTHON) + " " + folder.Path() + "/check.py " +
                                                  folder.Path() + "/plans.csv");
  // Keeps the script's line with the worst error in the test report.
  RecordProperty("python", result);
}

}  // namespace
}  // namespace simtest

// The wingman's decisions in their order and the modes they ask for, the airbase check by the air
// traffic control state, the lead's landing, and the element a member takes of a campaign unit
// (the ground unit's element the lead does not already fight, a unit without elements).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PictureTestSupport.h"
#include "campaign/entities/CampaignLists.h"
#include "campaign/map/WayPoint.h"
#include "sim/core/base/SimStores.h"
#include "vu/core/VuGridTree.h"
#include "vu/core/VuRedBlackTree.h"

namespace simtest {
namespace {

constexpr float kNm = DigitalBrain::kNm;

// Stores that still hold weapons.
class ArmedStores : public SimStores {
 public:
  using SimStores::SimStores;
  // Holds whatever the loadout is, so a test can give an aircraft weapons without filling its
  // stations.
  bool HasWeapons() const override { return true; }
};

// A ground unit (a battalion) whose elements the test gives.
class TestBattalion : public CampBaseClass {
 public:
  explicit TestBattalion(uint16_t type) : CampBaseClass(type) { SetOwner(2); }
  bool IsUnit() const override { return true; }
  bool IsBattalion() const override { return true; }
};

class WingmanTest : public PictureTest {
 protected:
  // The mode and the step list are cleared first, so each call shows one pass of its own. The
  // orders set on the brain are not cleared and carry over to the next call. The qualified call
  // runs the DigitalBrain version itself, past any override in PictureBrain.
  std::vector<std::string> Trace(PictureBrain& brain) {
    brain.trace.clear();
    brain.nextMode = NoMode;
    brain.DigitalBrain::WingmanDecisions();
    return {brain.trace.begin(), brain.trace.end()};
  }
  // Inserts the unit into the database, then gives it a component list with the elements in a row
  // from 10 nm north, 100 apart. With 0 elements the list exists but is empty, which is the case
  // AUnitWithoutElementsGivesNoTarget needs.
  TestBattalion* Battalion(int elements) {
    auto* unit = new TestBattalion(NewClassType({3, 6, 2, 1}));
    unit->SetPosition(10.0f * kNm, 0.0, 0.0);
    EXPECT_EQ(vuDatabase->SilentInsert(unit), 1);
    unit->SetComponentList(new VuLinkedList("vehicles"));
    for (int i = 0; i < elements; ++i) unit->GetComponentList()->Insert(Enemy(10.0f * kNm + 100.0f * static_cast<float>(i)));
    return unit;
  }
};

// Ten steps run even though an early one may already have asked for a mode, so the result depends
// on how the requests rank and not on which came first. With a return order and maneuver state 1
// together, FollowOrdersMode wins over RTBMode.
TEST_F(WingmanTest, TheDecisionsRunInTheirOrderAndTheHighestModeWins) {
  MakeFlight(2, 1);
  PictureBrain& wing = Brain(1);
  const std::vector<std::string> all = {"GunsJink", "MissileDefeat", "LeadLanded", "OrderedRTB", "OrderedEngage",
                                        "Merge", "GunsEngage", "MissileEngage", "FollowOrders", "Formation"};
  EXPECT_EQ(Trace(wing), all);
  EXPECT_EQ(wing.nextMode, WingyMode);
  // An ordered maneuver with a target leaves the engagement checks out.
  const struct {
    int rtb, maneuver, formation;
    bool hold;
    int mode;
  } rows[] = {{1, 0, 1, false, RTBMode}, {1, 1, 1, false, FollowOrdersMode}, {0, 0, 0, false, WaypointMode},
              {0, 2, 0, false, FollowOrdersMode}};
  // Each row sets all four orders, so no row depends on the one before it.
  for (const auto& row : rows) {
    wing.orderedRTB = row.rtb, wing.maneuverState = row.maneuver, wing.followFormation = row.formation;
    wing.weaponsHold = row.hold;
    const std::vector<std::string> trace = Trace(wing);
    EXPECT_EQ(wing.nextMode, row.mode) << row.rtb << row.maneuver << row.formation;
    // The Merge step serves as the sign that the engagement checks ran. Maneuver state 1 keeps
    // them and state 2 drops them, though both end in FollowOrdersMode.
    const bool engaged = std::find(trace.begin(), trace.end(), "Merge") != trace.end();
    EXPECT_EQ(engaged, row.maneuver != 2);
  }
  // Weapons held without an engage order: no engagement checks either.
  wing.maneuverState = 0, wing.weaponsHold = true, wing.engageOrder = 0;
  // The maneuver state had to go back to 0 first: the last row left it at 2, which drops the
  // engagement checks by itself and would hide the effect of the weapons hold.
  const std::vector<std::string> held = Trace(wing);
  EXPECT_EQ(std::find(held.begin(), held.end(), "Merge"), held.end());
}

// The ground attack flag and the formation flag stay set for both calls, so the engage order alone
// turns the answer from WaypointMode to WingyMode.
TEST_F(WingmanTest, TheFormationCheckSendsAGroundAttackerOnItsRoute) {
  MakeFlight(2, 1);
  PictureBrain& wing = Brain(1);
  wing.engageOrder = 2, wing.groundAttack = true, wing.followFormation = 1;
  wing.nextMode = NoMode;
  wing.DigitalBrain::FormationCheck();
  EXPECT_EQ(wing.nextMode, WaypointMode);
  wing.engageOrder = 0, wing.nextMode = NoMode;
  wing.DigitalBrain::FormationCheck();
  EXPECT_EQ(wing.nextMode, WingyMode);
}

TEST_F(WingmanTest, TheAirbaseCheckAsksForTheModeOfTheAtcState) {
  TestAirbase* airbase = NewAirbase(20.0f * kNm, 0.0f, 1);
  // The flight is built by hand because its member needs a route whose waypoint lies at the
  // airbase. The flight and the member go into the fixture's own fields so that Brain(0) finds
  // them.
  flight_ = NewFlight(1);
  AircraftClass* a = Member(flight_, 0, 0.0f, 0.0f, -20000.0f, Waypoint(20.0f * kNm, 0.0f, 0.0f, 0, 0, 7));
  members_[0] = a;
  a->Sms = std::make_unique<ArmedStores>(a);
  // The old brain is destroyed before the new one is constructed. A plain assignment would build
  // the second brain while the first still existed. The armed stores are already in place when the
  // new brain is made.
  a->theBrain.reset();
  a->theBrain = std::make_unique<PictureBrain>(a, a->theAirframe.get());
  PictureBrain& brain = Brain(0);
  brain.airbaseId = airbase->Id();
  const struct {
    const char* what;
    int atc;
    bool complete;
    float airbaseAt;  // nm north
    int mode, formationAfter;
  } rows[] = {
      {"taking off", 25, false, 20.0f, TakeoffMode, 0},
      {"cleared to land, early", 5, false, 20.0f, LandingMode, 1},
      {"landing from state 7 on", 10, false, 20.0f, LandingMode, 0},
      {"home and done within 30 nm", 0, true, 20.0f, LandingMode, 1},
      {"home and done beyond 30 nm", 0, true, 40.0f, NoMode, 1},
      {"within 30 nm, still on the mission", 0, false, 20.0f, NoMode, 1},
  };
  // The aircraft stays at the origin and the airbase moves, so airbaseAt is the range itself. The
  // range time goes back to 0 so that the range of the previous row is not used again, for example
  // 40 nm in the last row, where the airbase is back at 20.
  for (const auto& row : rows) {
    airbase->SetPosition(row.airbaseAt * kNm, 0.0, 0.0);
    brain.airbaseRangeTime = 0;
    brain.atcStatus = row.atc, brain.missionComplete = row.complete, brain.followFormation = 1;
    brain.nextMode = NoMode;
    brain.DigitalBrain::AirbaseModeCheck();
    EXPECT_EQ(brain.nextMode, row.mode) << row.what;
    EXPECT_EQ(brain.followFormation, row.formationAfter) << row.what;
  }
  // The aircraft is 20000 above the airbase, so a tolerance of 1 only fits a range measured along
  // the ground.
  EXPECT_NEAR(brain.airbaseRange, 20.0f * kNm, 1.0f);
  // Landed on a route that is not a take-off: off the runway.
  a->SetFlagNoDirty(SimFlag::onGround);
  // The mission is still incomplete from the last row, so the landing mode cannot come from the 30
  // nm rule. It comes with state 17, which the check sets for an aircraft on the ground.
  brain.atcStatus = 0, brain.nextMode = NoMode;
  brain.DigitalBrain::AirbaseModeCheck();
  EXPECT_EQ(brain.atcStatus, 17);
  EXPECT_EQ(brain.nextMode, LandingMode);
}

TEST_F(WingmanTest, AWingmanWhoseLeadLandedAsksThatAirbaseForClearance) {
  MakeFlight(2, 1);
  TestAirbase* airbase = NewAirbase(50000.0f, 50000.0f, 1);
  AircraftClass* lead = Aircraft(0);
  lead->SetPosition(50000.0, 50000.0, 0.0);
  lead->SetFlagNoDirty(SimFlag::onGround);
  InitObjectiveProximityList();
  // The list is global: the airbase is inserted only if it is not there yet, and removed at the
  // end so that later tests do not find it.
  if (ObjProxList->Find(airbase->Id()) == nullptr) ObjProxList->Insert(airbase);
  PictureBrain& wing = Brain(1);
  Brain(0).atcStatus = 30;
  wing.DigitalBrain::LeadLandedCheck(lead->Id());
  EXPECT_EQ(wing.atcStatus, 0) << "the lead is still taking off";
  Brain(0).atcStatus = 0;
  wing.DigitalBrain::LeadLandedCheck(lead->Id());
  EXPECT_EQ(wing.atcStatus, 3);
  EXPECT_EQ(wing.airbaseId, airbase->Id());
  EXPECT_EQ(wing.followFormation, 0);
  // Exactly one message, so the first call, with the lead in state 30, sent nothing.
  EXPECT_EQ(wing.atcMessages, std::vector<int>{3});
  ObjProxList->Remove(airbase);
}

TEST_F(WingmanTest, AWingmanSentAgainstABattalionTakesAnElementTheLeadDoesNotFight) {
  MakeFlight(2, 22);
  TestBattalion* unit = Battalion(3);
  // The elements are read back by index instead of being remembered from their creation, so the
  // test does not rely on the order the list keeps.
  VortanEntity* radar = unit->GetComponentByIndex(0);
  Brain(0).SetTarget(Listed(0, radar));
  PictureBrain& wing = Brain(1);
  wing.draws = {0, 0};
  wing.DigitalBrain::SetTargetFromEntity(unit);
  ASSERT_NE(wing.targetEntry, nullptr);
  EXPECT_EQ(wing.targetEntry->BaseData(), unit->GetComponentByIndex(1));
  EXPECT_EQ(wing.orderTargetId, unit->GetComponentByIndex(1)->Id());
  EXPECT_EQ(wing.groundChoice, unit->GetComponentByIndex(1));
  // A pilot of low skill draws among the free elements more often.
  wing.skillLevel = 0;
  wing.draws = {0, 31, 1};
  // With the lead on element 0, elements 1 and 2 are free. These draws bring out 2, where the
  // earlier ones gave 1.
  EXPECT_EQ(wing.DigitalBrain::ChooseGroundElement(unit, 3, -1), unit->GetComponentByIndex(2));
}

TEST_F(WingmanTest, AUnitWithoutElementsGivesNoTarget) {
  MakeFlight(4, 22);
  TestBattalion* empty = Battalion(0);
  PictureBrain& wing = Brain(1);
  wing.draws = {5, 5, 5};
  EXPECT_EQ(wing.DigitalBrain::ChooseGroundElement(empty, 0, -1), nullptr);
  EXPECT_EQ(wing.DigitalBrain::ChooseAirElement(empty, 0, -1), nullptr);
  // The order names the empty unit beforehand, so the test can see that the failed choice clears
  // it and sends the wingman on along the route.
  wing.orderTargetId = empty->Id();
  wing.nextMode = NoMode;
  wing.DigitalBrain::SetTargetFromEntity(empty);
  EXPECT_EQ(wing.targetEntry, nullptr);
  EXPECT_EQ(wing.orderTargetId, VU_ID{});
  EXPECT_EQ(wing.nextMode, WaypointMode);
}

TEST_F(WingmanTest, AnAirElementTakenByAnotherMemberIsPassedOver) {
  MakeFlight(2, 1);
  FlightClass* enemies = EnemyFlight();
  AircraftClass* first = Enemy(20.0f * kNm, enemies);
  AircraftClass* second = Enemy(21.0f * kNm, enemies);
  enemies->GetComponentList()->Insert(first);
  enemies->GetComponentList()->Insert(second);
  VortanEntity* taken = enemies->GetComponentByIndex(0);
  Brain(0).SetTarget(Listed(0, taken));
  // The lead already fights element 0, so the choice moves on to element 1.
  EXPECT_EQ(Brain(1).DigitalBrain::ChooseAirElement(enemies, 2, 0), enemies->GetComponentByIndex(1));
  // The element of a dead slot goes to its partner's.
  auto* dead = dynamic_cast<SimBaseClass*>(enemies->GetComponentByIndex(1));
  dead->SetFlagNoDirty(SimFlag::dead);
  // Now element 1 is dead and element 0 is still the lead's target. The wingman joins the lead on
  // the living one and is not left without a target.
  Brain(1).DigitalBrain::SetTargetFromEntity(enemies);
  ASSERT_NE(Brain(1).targetEntry, nullptr);
  EXPECT_EQ(Brain(1).targetEntry->BaseData(), taken);
}

}  // namespace
}  // namespace simtest

// The helicopter: made by the sim object factory, its start in the air or on the ground and the
// spin-up, the rotor switch and animation, the formation table, point and proximity (against
// numpy), the slide of a far member and its return to its own model, the flight's formation
// members and promotion, hovering frames, and the landing or bounce on touching the ground.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "ExternalTool.h"
#include "HelicopterGun.h"
#include "TempFolder.h"
#include "SimCoreFixture.h"
#include "SimVehicleTestSupport.h"
#include "campaign/core/CampaignCore.h"
#include "campaign/entities/CampBase.h"
#include "campaign/entities/CampaignLists.h"
#include "campaign/objectives/Objective.h"
#include "vu/core/VuLinkedList.h"
#include "campaign/map/WayPoint.h"
#include "campaign/planning/RouteProfile.h"
#include "sim/airframe/HeliModel.h"
#include "sim/core/SimObjectFactory.h"
#include "sim/core/base/SimInitData.h"
#include "sim/core/objects/SimGeometry.h"
#include "sim/helicopter/HeliBrain.h"
#include "sim/helicopter/Helicopter.h"
#include "sim/weapons/Gun.h"
#include "sim/weapons/SMSBase.h"
#include "sim/weapons/WeaponStation.h"
#include "vortlib/classtable/ClassTable.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuGridTree.h"
#include "vu/core/VuRedBlackTree.h"

namespace simtest {
namespace {

// A flight whose components are the helicopters made for it.
class HeliFlight : public CampBaseClass {
 public:
  explicit HeliFlight(uint16_t type) : CampBaseClass(type) {}
  void Wake() override {}
  void Sleep() override {}
};

class HelicopterTest : public VehicleTest {
 protected:
  void SetUp() override {
    VehicleTest::SetUp();
    saved_ = CurrentSimVehicleFactories();
    RegisterHelicopterFactory();
    gHookLog.ground = 0.0f;
  }
  void TearDown() override {
    SetSimVehicleFactories(saved_);
    VehicleTest::TearDown();
  }
  HelicopterClass* Make(float x, float y, float z) {
    SimInitData data;
    data.kind = SimInitData::vehicle;
    data.entityType = TypeOf(helicopter);
    data.x = x, data.y = y, data.z = z;
    auto* heli = dynamic_cast<HelicopterClass*>(CreateSimVehicle(&data));
    EXPECT_NE(heli, nullptr);
    if (heli != nullptr) EXPECT_EQ(vuDatabase->SilentInsert(heli), 1);
    return heli;
  }
  // A take-off waypoint at the time and a second one; the chain the creation data hands over.
  static WayPointClass* Route(CampaignTime takeoff, float z1, float z2) {
    auto* first = new WayPointClass;
    first->SetLocation(0, 0, z1);
    first->SetWPAction(RouteAction::takeoff);
    first->SetWPArrive(takeoff);
    auto* second = new WayPointClass;
    second->SetLocation(30000, 0, z2);
    second->SetWPArrive(takeoff + 600000);
    first->SetNextWP(second);
    return first;
  }
  HelicopterClass* MakeOnRoute(WayPointClass* route, int count) {
    SimInitData data;
    data.kind = SimInitData::vehicle;
    data.entityType = TypeOf(helicopter);
    data.z = -500;
    data.waypoints = route;
    data.waypointCount = count;
    auto* heli = dynamic_cast<HelicopterClass*>(CreateSimVehicle(&data));
    EXPECT_NE(heli, nullptr);
    if (heli != nullptr) EXPECT_EQ(vuDatabase->SilentInsert(heli), 1);
    return heli;
  }
  // A flight of n helicopters, component i with formation index i and the first as leader.
  std::vector<HelicopterClass*> Flight(int n) {
    auto* unit = new HeliFlight(TypeOf(gamelayer::flight));
    EXPECT_EQ(vuDatabase->SilentInsert(unit), 1);
    unit->SetComponentList(new VuLinkedList("helicopters"));
    std::vector<HelicopterClass*> members;
    for (int i = 0; i < n; ++i) members.push_back(Make(100.0f * i, 0, -1000));
    for (int i = n - 1; i >= 0; --i) unit->GetComponentList()->Insert(members[static_cast<size_t>(i)]);
    for (int i = 0; i < n; ++i) {
      members[static_cast<size_t>(i)]->SetCampaignObject(unit);
      members[static_cast<size_t>(i)]->formationIndex = i;
      members[static_cast<size_t>(i)]->flightLead = members[0];
    }
    return members;
  }
  SimVehicleFactories saved_;
};

TEST_F(HelicopterTest, MembersOfFlightsOfMoreThanFourKeepFormationAndTheLeadersDeathPromotesTheNext) {
  for (const int n : {4, 5}) {
    const std::vector<HelicopterClass*> flight = Flight(n);
    for (HelicopterClass* heli : flight) heli->CheckLead();
    for (int i = 0; i < n; ++i) EXPECT_EQ(flight[static_cast<size_t>(i)]->isFormationMember, n == 5 && i > 0 ? 1 : 0) << n << ' ' << i;
    if (n != 5) continue;
    flight[0]->PromoteSubordinates();
    EXPECT_EQ(flight[1]->flightLead, flight[1]);
    EXPECT_EQ(flight[1]->isFormationMember, 0);
    for (int i = 2; i < n; ++i) EXPECT_EQ(flight[static_cast<size_t>(i)]->flightLead, flight[1]) << i;
  }
}

TEST_F(HelicopterTest, ATakeoffThreeMinutesAheadSpinsUpTwoMinutesBeforeAndReachesFullSpeedIn90s) {
  constexpr CampaignTime kNow = 1000000;
  CurrentCampaign().SetCurrentTime(kNow);
  HelicopterClass* heli = MakeOnRoute(Route(kNow + 180000, -1000, -1000), 2);
  ASSERT_NE(heli, nullptr);
  HeliBrain& brain = *heli->Brain();
  EXPECT_TRUE(heli->OnGround());
  EXPECT_TRUE(brain.IsSet(HeliBrain::kOnGround | HeliBrain::kModelHeld));
  EXPECT_FALSE(brain.IsSet(HeliBrain::kRotorTurning));
  EXPECT_EQ(brain.rotorSpeed, 0.0f);
  EXPECT_EQ(heli->GetSwitch(0), 2u);
  EXPECT_EQ(heli->curWaypoint, heli->firstWaypoint);
  const CampaignTime turn = kNow + 180000 - brain.spinUpOffset - 120000;
  CurrentCampaign().SetCurrentTime(turn - 1000);
  heli->RotorStep();
  EXPECT_FALSE(brain.IsSet(HeliBrain::kRotorTurning));
  CurrentCampaign().SetCurrentTime(turn + 1);
  heli->RotorStep();
  EXPECT_TRUE(brain.IsSet(HeliBrain::kRotorTurning));
  struct Step {
    CampaignTime after;
    float speed;
  };
  for (const Step s : {Step{45000, 900}, Step{89000, 1780}, Step{90000, 1800}}) {
    CurrentCampaign().SetCurrentTime(turn + 1 + s.after);
    heli->RotorStep();
    EXPECT_FLOAT_EQ(brain.rotorSpeed, s.speed) << s.after;
  }
  EXPECT_TRUE(brain.IsSet(HeliBrain::kRotorFull));
  EXPECT_EQ(heli->GetSwitch(0), 1u);
  // A spin-up start ahead of the campaign clock counts no seconds, not a wrapped difference.
  brain.rotorSpeed = 0.0f;
  brain.spinUpStart = turn + 500000;
  heli->RotorStep();
  EXPECT_FLOAT_EQ(brain.rotorSpeed, 0.0f);
}

TEST_F(HelicopterTest, AfterALandingTheRotorSpinsDownOver90Seconds) {
  constexpr CampaignTime kStop = 2000000;
  CurrentCampaign().SetCurrentTime(kStop);
  HelicopterClass* heli = Make(0, 0, -500);
  ASSERT_NE(heli, nullptr);
  auto* landing = new WayPointClass;
  landing->SetWPAction(RouteAction::land);
  heli->SetWaypoints(landing);
  heli->curWaypoint = landing;
  HeliBrain& brain = *heli->Brain();
  brain.Set(HeliBrain::kOnGround | HeliBrain::kRotorFull | HeliBrain::kRotorTurning);
  brain.rotorStopTime = kStop;
  struct Step {
    CampaignTime after;
    float speed;
  };
  for (const Step s : {Step{1000, 1780}, Step{45000, 900}, Step{89000, 20}, Step{90000, 0}}) {
    CurrentCampaign().SetCurrentTime(kStop + s.after);
    heli->RotorStep();
    EXPECT_FLOAT_EQ(brain.rotorSpeed, s.speed) << s.after;
  }
  EXPECT_FALSE(brain.IsSet(HeliBrain::kRotorFull | HeliBrain::kRotorTurning));
  EXPECT_EQ(heli->GetSwitch(0), 2u);
}

TEST_F(HelicopterTest, WaypointsAreHeldBetween5And8000FeetAboveTheGroundAndTheStartAirborne) {
  constexpr CampaignTime kNow = 1000000;
  CurrentCampaign().SetCurrentTime(kNow);
  gHookLog.ground = -100.0f;  // the terrain 100 ft up
  // A take-off within two minutes starts in the air; the count walks no further than the chain.
  HelicopterClass* heli = MakeOnRoute(Route(kNow + 60000, 50, -9200), 7);
  ASSERT_NE(heli, nullptr);
  float x = 0, y = 0, z = 0;
  heli->firstWaypoint->GetLocation(&x, &y, &z);
  EXPECT_NEAR(z, -100 - 5, 10.0f) << "stored in tens of feet";
  heli->firstWaypoint->GetNextWP()->GetLocation(&x, &y, &z);
  EXPECT_NEAR(z, -100 - 8000, 10.0f);
  EXPECT_FALSE(heli->OnGround());
  EXPECT_TRUE(heli->Brain()->IsSet(HeliBrain::kRotorTurning | HeliBrain::kRotorFull));
  EXPECT_EQ(heli->GetSwitch(0), 1u);
  EXPECT_EQ(heli->curWaypoint, heli->firstWaypoint->GetNextWP());
}

TEST_F(HelicopterTest, TheFactoryMakesAHelicopterFlownByItsOwnBrainAndSimpleModel) {
  HelicopterClass* heli = Make(1000, 2000, -500);
  ASSERT_NE(heli, nullptr);
  EXPECT_TRUE(heli->IsSetFlag(SimFlag::helicopter));
  EXPECT_TRUE(heli->IsHelicopter());
  EXPECT_EQ(heli->theBrain, nullptr);
  ASSERT_NE(heli->Brain(), nullptr);
  ASSERT_NE(heli->Model(), nullptr);
  EXPECT_EQ(heli->Model()->type, 4);
  EXPECT_EQ(heli->Model()->computerInput, 1);
  EXPECT_NEAR(heli->XPos(), 1000.0, 1e-3);
  EXPECT_FLOAT_EQ(heli->proximityFactor, 1.0f);
  EXPECT_GE(heli->timers[3], 1000u);
  EXPECT_LE(heli->timers[3], 5000u);
  EXPECT_GE(heli->timers[1], 5000u);
  EXPECT_LE(heli->timers[1], 20000u);
  EXPECT_EQ(heli->GetGroundHeight(), 8.0f) << "no campaign unit";
  ASSERT_NE(heli->GetSMS(), nullptr);
  ASSERT_NE(heli->GetFCC(), nullptr);
  EXPECT_EQ(heli->GetFCC()->GetMasterMode(), 3);
  EXPECT_GT(heli->GetMass(), 0.0f);
}

TEST_F(HelicopterTest, AnAirborneHelicopterFliesFrameByFrameAndMovesItsEntityAndUnit) {
  SimDriver.motionOn = 1;
  const std::vector<HelicopterClass*> flight = Flight(1);
  HelicopterClass* heli = flight[0];
  Frames(heli, 1);
  const float dof = heli->GetDOFValue(2);
  // Without a route the brain orbits: the entity and the unit follow the model frame by frame.
  Frames(heli, 40);
  EXPECT_NEAR(heli->Model()->x, heli->XPos(), 1e-3);
  EXPECT_NEAR(heli->Model()->z, heli->ZPos(), 1e-3);
  EXPECT_NE(heli->GetDOFValue(2), dof) << "the rotor turns";
  EXPECT_NEAR(heli->GetCampaignObject()->XPos(), heli->XPos(), 1e-3);
  EXPECT_NEAR(heli->GetCampaignObject()->ZPos(), heli->ZPos(), 1e-3);
  EXPECT_FLOAT_EQ(heli->GetPowerLevel(), heli->Brain()->collective);
}

TEST_F(HelicopterTest, TheRotorSwitchAndBladesFollowTheRotorSpeed) {
  HelicopterClass* heli = Make(0, 0, -500);
  ASSERT_NE(heli, nullptr);
  struct Case {
    float speed;
    uint32_t expected;
  };
  for (const Case c : {Case{899, 2}, Case{900, 1}, Case{1800, 1}, Case{0, 2}}) {
    heli->Brain()->rotorSpeed = c.speed;
    heli->SetDOF(2, 6.0f);
    heli->SetDOF(4, 6.0f);
    heli->RotorStep();
    EXPECT_EQ(heli->GetSwitch(0), c.expected) << c.speed;
    const float expected = std::fmod(6.0f + gMajorFrameSec * c.speed * 0.01745329f, 6.2831845f);
    EXPECT_NEAR(heli->GetDOFValue(2), c.speed == 0 ? 6.0f : expected, 1e-5) << c.speed;
    EXPECT_EQ(heli->GetDOFValue(4), heli->GetDOFValue(2));
  }
}

TEST_F(HelicopterTest, TheFormationTableHasItsRowsAndEndsAtEntry48) {
  struct Case {
    int index;
    float along, cross;
  };
  const Case cases[] = {{0, 0, 0},        {1, -150, -150},  {2, 150, -150},     {3, -300, -300}, {6, 300, -300},
                        {7, -450, -450},  {42, 900, -900},  {43, -450, -1050}, {48, 450, -1050}, {60, 450, -1050},
                        {-3, 0, 0}};
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(HeliFormationEntry(c.index).along, c.along) << c.index;
    EXPECT_FLOAT_EQ(HeliFormationEntry(c.index).cross, c.cross) << c.index;
    EXPECT_FLOAT_EQ(HeliFormationEntry(c.index).up, 0.0f);
  }
}

TEST_F(HelicopterTest, AFarMemberSlidesToItsPointAndFliesItsModelAgainWhenNear) {
  HelicopterClass* leader = Make(10000, 20000, -1000);
  HelicopterClass* member = Make(9000, 19000, -1000);
  ASSERT_NE(leader, nullptr);
  ASSERT_NE(member, nullptr);
  leader->flightLead = leader;
  member->flightLead = leader;
  member->isFormationMember = 1;
  member->formationIndex = 2;
  // The leader heads east (m11 = 0, m12 = 1): slot 2 (along 150, cross −150) lies at +150 ft
  // east's left, i.e. x = +150 − 0, y = +150.
  leader->SetYPR(1.5707964f, 0, 0);
  leader->Model()->psi = 1.5707964f;
  CalcTransformMatrix(leader);
  float px = 0, py = 0, pz = 0;
  member->FormationPoint(&px, &py, &pz);
  EXPECT_NEAR(px, 10000 + 150, 1e-2);
  EXPECT_NEAR(py, 20000 + 150, 1e-2);
  member->proximityFactor = 0.25f;
  ASSERT_TRUE(member->FormationSlide());
  EXPECT_NEAR(member->XPos(), 9000 + 0.1 * (px - 9000), 1e-2);
  EXPECT_NEAR(member->YPos(), 19000 + 0.1 * (py - 19000), 1e-2);
  EXPECT_FLOAT_EQ(member->Yaw(), leader->Yaw());
  member->proximityFactor = 0.64f;
  EXPECT_FALSE(member->FormationSlide());
  EXPECT_FALSE(member->simplified);
  EXPECT_NEAR(member->Model()->x, px, 1e-2);
  EXPECT_NEAR(member->Model()->psi, 1.5707964f, 1e-6);
}

TEST_F(HelicopterTest, TouchingDownSoftlyLandsAndHardBouncesUp) {
  HelicopterClass* heli = Make(0, 0, -500);
  ASSERT_NE(heli, nullptr);
  struct Case {
    float sink;
    float after;
    bool landed;
  };
  for (const Case c : {Case{25, -30, false}, Case{10, 0, true}}) {
    heli->UnSetFlag(SimFlag::onGround);
    heli->Model()->zdot = c.sink;
    heli->Model()->xdot = 40;
    heli->CheckLanding();
    EXPECT_FLOAT_EQ(heli->Model()->zdot, c.after) << c.sink;
    EXPECT_EQ(heli->OnGround(), c.landed) << c.sink;
    EXPECT_FLOAT_EQ(heli->Model()->xdot, c.landed ? 0.0f : 40.0f);
  }
}

struct Viewpoint {
  static inline float x = 0, y = 0, z = 0;
  static bool Position(float* px, float* py, float* pz) {
    *px = x, *py = y, *pz = z;
    return true;
  }
};

std::vector<double> Numbers(const std::string& line) {
  std::istringstream in(line);
  std::vector<double> values;
  for (double v = 0; in >> v;) values.push_back(v);
  return values;
}

// A copy owned by another machine told of its death breaks up: the explosion sound, the air
// explosion and four burning wreckage pieces; the owner's own death does the same once, in its
// frame, and hands the flight to a new leader.
TEST_F(HelicopterTest, ADestroyedHelicopterBreaksIntoBurningPiecesAndItsFlightGetsANewLeader) {
  const std::vector<HelicopterClass*> flight = Flight(3);
  HelicopterClass* remote = flight[2];
  remote->SetOwnerId(VU_ID(1, 4242));
  remote->Wake();
  gSoundLog.sounds.clear();
  gSoundLog.effects.clear();
  remote->ApplyDeathMessage(-1.0f);
  EXPECT_TRUE(gSoundLog.Played(43, 47));
  EXPECT_EQ(gSoundLog.CountEffect(0), 1);
  EXPECT_EQ(gSoundLog.CountEffect(4), 1);
  EXPECT_EQ(gSoundLog.CountEffect(3), 3);
  EXPECT_TRUE(remote->IsDead());
  remote->SetOwnerId(vuLocalSessionEntity->Id());

  HelicopterClass* leader = flight[0];
  gSoundLog.effects.clear();
  leader->SetExploding(true);
  Frames(leader, 2);
  EXPECT_EQ(gSoundLog.CountEffect(3), 3) << "once";
  EXPECT_TRUE(leader->IsDead());
  EXPECT_EQ(flight[1]->flightLead, flight[1]);
  EXPECT_EQ(flight[2]->flightLead, flight[1]);
}

// The brain wanting the gun: the first hardpoint's gun fires with its sound and muzzle effect and
// the burst starts (firing flag); when the brain lets go the burst ends.
TEST_F(HelicopterTest, TheGunFiresWhileTheBrainWantsItAndTheBurstEnds) {
  SimDriver.motionOn = 1;
  DefineHelicopterGun();
  HelicopterClass* heli = Make(0, 0, -500);
  ASSERT_NE(heli, nullptr);
  ArmHelicopterWithGun(heli);
  ASSERT_NE(heli->gun, nullptr);
  gSoundLog.sounds.clear();
  gSoundLog.effects.clear();
  // The trigger the brain's outputs set (its attack decides when; see the brain's tests).
  heli->gunTrigger = 1;
  heli->GunStep();
  EXPECT_TRUE(heli->IsSetFlag(SimFlag::firing));
  EXPECT_TRUE(gSoundLog.Played(49, 49));
  EXPECT_EQ(gSoundLog.CountEffect(58), 1);
  Frames(heli, 1);
  EXPECT_EQ(heli->gunTrigger, 0) << "no target: the brain holds the trigger off";
  EXPECT_FALSE(heli->IsSetFlag(SimFlag::firing));
}

struct Recorded {
  static inline int positions = 0;
  static inline std::vector<int> switches;
};

// While recording: switch 0 every frame with its value, the position every 16th frame; a copy
// owned by another machine runs the recorder step and stops there.
TEST_F(HelicopterTest, TheRecorderGetsSwitchZeroEachFrameAndThePositionEvery16th) {
  SimHooks hooks = CurrentSimHooks();
  hooks.recording = [] { return true; };
  hooks.recordPosition = [](const SimRecordedPosition&) { ++Recorded::positions; };
  hooks.recordSwitch = [](float, int, VuEntity*, int number, int value) {
    if (number == 0) Recorded::switches.push_back(value);
  };
  SetSimHooks(hooks);
  SimDriver.motionOn = 1;
  HelicopterClass* heli = Make(0, 0, -500);
  ASSERT_NE(heli, nullptr);
  Recorded::positions = 0;
  Recorded::switches.clear();
  heli->Brain()->rotorSpeed = 899.0f;
  for (int i = 0; i < 32; ++i) {
    gSimFrameCount = static_cast<uint32_t>(i);
    Frames(heli, 1);
    heli->Brain()->rotorSpeed = 899.0f;  // the brain holds it there
  }
  EXPECT_EQ(Recorded::positions, 2);
  ASSERT_EQ(Recorded::switches.size(), 32u);
  EXPECT_EQ(Recorded::switches.front(), 2);
  heli->SetOwnerId(VU_ID(1, 4242));
  gSimFrameCount = 48;
  const uint32_t think = heli->timers[0];
  gSimElapsedMs += 60000;
  EXPECT_FALSE(heli->Exec());
  EXPECT_EQ(Recorded::positions, 3);
  EXPECT_EQ(Recorded::switches.size(), 33u);
  EXPECT_EQ(heli->timers[0], think) << "no planning on a remote copy";
  heli->SetOwnerId(vuLocalSessionEntity->Id());
}

// What the frame's steps were seen to do, in order.
struct Traced {
  static inline std::vector<std::string> steps;
  static inline float modelZ = 0.0f;
};

// A brain that notes when the frame calls it, pulls full collective and wants the gun.
class TracingBrain : public HeliBrain {
 public:
  using HeliBrain::HeliBrain;
  void Plan() override { Traced::steps.emplace_back("plan"); }
  void SelectTarget() override { Traced::steps.emplace_back("select"); }
  void FrameExec() override {
    Traced::steps.emplace_back("frame");
    Traced::modelZ = self->heliModel->z;
    pitchCmd = rollCmd = yawCmd = 0.0f;
    collective = 1.0f;
    Set(kGunFire);
  }
};

// One frame of a flying helicopter: the rotor's switch and sound, then planning, the target and
// the brain's frame, the gun on its wish, and only then the model stepped on the brain's controls,
// the entity and the campaign unit following it.
TEST_F(HelicopterTest, TheFrameRunsRotorRecorderPlanningBrainGunThenTheModel) {
  DefineHelicopterGun();
  HelicopterClass* heli = Make(0, 0, -500);
  ASSERT_NE(heli, nullptr);
  ArmHelicopterWithGun(heli);
  ASSERT_NE(heli->gun, nullptr);
  auto* unit = new HeliFlight(TypeOf(gamelayer::flight));
  ASSERT_EQ(vuDatabase->SilentInsert(unit), 1);
  heli->SetCampaignObject(unit);
  heli->hBrain = std::make_unique<TracingBrain>(heli);
  HeliBrain& brain = *heli->Brain();
  brain.rotorSpeed = HeliBrain::kFullRotor;
  brain.Set(HeliBrain::kRotorTurning | HeliBrain::kRotorFull);
  SimHooks hooks = CurrentSimHooks();
  hooks.playSfxAt = [](int id, float, float, float, float) { Traced::steps.push_back("sound " + std::to_string(id)); };
  hooks.recording = [] { return true; };
  hooks.recordSwitch = [](float, int, VuEntity*, int number, int) {
    Traced::steps.push_back("record switch " + std::to_string(number));
  };
  SetSimHooks(hooks);
  SimDriver.motionOn = 1;
  Traced::steps.clear();
  heli->timers[0] = heli->timers[2] = gSimElapsedMs.load();  // planning and sensors due
  const float z = heli->heliModel->z;
  EXPECT_TRUE(heli->Exec());
  // The rotor's switch goes to the recorder and its sound (the class data's engine sound) plays.
  EXPECT_EQ(Traced::steps, (std::vector<std::string>{"record switch 0", "sound 0", "plan", "select", "frame", "sound 49"}));
  EXPECT_EQ(Traced::modelZ, z) << "the brain decides before the model steps";
  EXPECT_LT(heli->heliModel->zdot, 0.0f) << "the model climbs on the brain's full collective";
  EXPECT_FLOAT_EQ(static_cast<float>(heli->ZPos()), heli->heliModel->z);
  EXPECT_FLOAT_EQ(static_cast<float>(unit->ZPos()), heli->heliModel->z) << "the campaign unit follows";
  EXPECT_GT(heli->timers[0], gSimElapsedMs.load()) << "the next planning time";
  heli->SetCampaignObject(nullptr);
}

// A ground start at an objective without a free parking spot steps aside, 80 ft times its slot
// + 1 at a time, off the feature that stands there; a feature that covers every spot ends the
// search at its 64th step.
TEST_F(HelicopterTest, AGroundStartOverACoveredObjectiveStopsAtItsLastStepAside) {
  InitObjectiveProximityList();
  // An airbase's search starts 3 nm off in x and y, where a neighbour's feature stands.
  constexpr float kStart = 50000.0f + 18228.633f;
  auto* airbase = new ObjectiveClass(TypeOf(gamelayer::objective));
  ASSERT_EQ(vuDatabase->SilentInsert(airbase), 1);
  airbase->SetPosition(50000, 50000, 0);
  auto* neighbour = new ObjectiveClass(TypeOf(gamelayer::objective));
  ASSERT_EQ(vuDatabase->SilentInsert(neighbour), 1);
  neighbour->SetPosition(kStart, kStart, 0);
  neighbour->SetComponentList(new VuLinkedList("features"));
  ObjProxList->Insert(neighbour);
  HelicopterClass* cover = Make(kStart, kStart, -5);
  ASSERT_NE(cover, nullptr);
  RecordingDrawable wide;
  wide.height = 30.0f;
  wide.x = wide.y = kStart;
  cover->SetDrawable(&wide);
  neighbour->GetComponentList()->Insert(cover);
  HelicopterClass* heli = Make(0, 0, -5);
  ASSERT_NE(heli, nullptr);
  const struct {
    int slot;
    float coverRadius;
    int steps;
  } cases[] = {{0, 1.0e6f, 64}, {0, 200.0f, 3}, {1, 200.0f, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.coverRadius);
    wide.radius = c.coverRadius;
    SimInitData data;
    data.pilotSlot = static_cast<uint8_t>(c.slot);
    EXPECT_EQ(heli->PlaceAtObjective(*airbase, data), 0) << "no parking spot";
    const float step = 80.0f * static_cast<float>(c.slot + 1);
    EXPECT_FLOAT_EQ(static_cast<float>(heli->XPos()), kStart + static_cast<float>(c.steps) * step) << c.slot;
    EXPECT_FLOAT_EQ(static_cast<float>(heli->YPos()), kStart);
  }
  neighbour->GetComponentList()->Remove(cover);
  cover->SetDrawable(nullptr);
  ObjProxList->Remove(neighbour);
  DisposeObjectiveProximityList();
}

// The formation point, the proximity factor and the blade angle against a numpy transcription.
TEST_F(HelicopterTest, FormationPointProximityAndRotorAngleMatchNumpy) {
  SimHooks hooks = CurrentSimHooks();
  hooks.mainViewpointPosition = &Viewpoint::Position;
  SetSimHooks(hooks);
  const std::vector<HelicopterClass*> flight = Flight(2);
  HelicopterClass* leader = flight[0];
  HelicopterClass* member = flight[1];
  std::mt19937 rng(121);
  auto in = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
  std::ostringstream script;
  std::vector<double> ours;
  for (int i = 0; i < 30; ++i) {
    leader->SetPosition(in(-1e5f, 1e5f), in(-1e5f, 1e5f), in(-9000, -100));
    leader->SetYPR(in(-3.1f, 3.1f), in(-0.3f, 0.3f), in(-0.5f, 0.5f));
    CalcTransformMatrix(leader);
    member->formationIndex = i * 2 - 4;  // −4 .. 54: ends held to the table
    float x = 0, y = 0, z = 0;
    member->FormationPoint(&x, &y, &z);
    ours.insert(ours.end(), {x, y, z});
    script << "point " << member->formationIndex << ' ' << leader->Dmx()[0] << ' ' << leader->Dmx()[1] << ' '
           << leader->XPos() << ' ' << leader->YPos() << ' ' << leader->ZPos() << '\n';
    Viewpoint::x = static_cast<float>(leader->XPos()) + in(-25000, 25000);
    Viewpoint::y = static_cast<float>(leader->YPos()) + in(-25000, 25000);
    Viewpoint::z = static_cast<float>(leader->ZPos()) + in(-5000, 5000);
    leader->UpdateProximity();
    ours.push_back(leader->proximityFactor);
    script << "proximity " << Viewpoint::x << ' ' << Viewpoint::y << ' ' << Viewpoint::z << ' ' << leader->XPos() << ' '
           << leader->YPos() << ' ' << leader->ZPos() << '\n';
  }
  const float angle0 = 1.0f;
  member->SetDOF(2, angle0);
  member->Brain()->rotorSpeed = 1800.0f;
  for (int i = 0; i < 37; ++i) member->RotorStep();
  ours.push_back(member->GetDOFValue(2));
  script << "rotor " << angle0 << " 1800 " << gMajorFrameSec << " 37\n";
  TempFolder folder;
  std::ofstream(folder / "lines") << script.str();
  const std::string out =
      testsupport::RunTool(std::string("/usr/bin/python3 '") + HELI_FORMATION_REFERENCE + "' < '" + (folder / "lines") + "'");
  const std::vector<double> theirs = Numbers(out);
  ASSERT_EQ(theirs.size(), ours.size());
  for (size_t i = 0; i < ours.size(); ++i)
    EXPECT_NEAR(ours[i], theirs[i], 1e-4 * std::max(1.0, std::fabs(theirs[i]))) << i;
  // No viewpoint: 0.01.
  hooks.mainViewpointPosition = nullptr;
  SetSimHooks(hooks);
  leader->UpdateProximity();
  EXPECT_FLOAT_EQ(leader->proximityFactor, 0.01f);
}

}  // namespace
}  // namespace simtest

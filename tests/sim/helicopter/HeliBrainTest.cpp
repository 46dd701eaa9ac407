// The helicopter brain: its values after construction, the control primitives, the frame's mode
// checks (collision, target range, wingman rule, height limits), the route, the landing and the
// wingman orders, and the rocket elevation loop against a Python ballistic transcription.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "DebugCapture.h"
#include "ExternalTool.h"
#include "HelicopterGun.h"
#include "SimCoreFixture.h"
#include "SimVehicleTestSupport.h"
#include "campaign/core/CampaignCore.h"
#include "campaign/core/CampaignTime.h"
#include "campaign/entities/CampBase.h"
#include "campaign/map/WayPoint.h"
#include "campaign/objectives/Objective.h"
#include "campaign/planning/RouteProfile.h"
#include "campaign/units/base/Unit.h"
#include "sim/core/SimObjectFactory.h"
#include "sim/core/base/SimInitData.h"
#include "sim/core/base/SimTarget.h"
#include "sim/core/objects/SimGeometry.h"
#include "sim/helicopter/HeliBrain.h"
#include "sim/helicopter/Helicopter.h"
#include "sim/weapons/Gun.h"
#include "sim/weapons/SMSBase.h"
#include "sim/weapons/WeaponStation.h"
#include "vortlib/classtable/ClassTable.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuLinkedList.h"

namespace simtest {
namespace {

constexpr float kPi = 3.14159265f;

// A campaign object whose Wake and Sleep do nothing, so a test can give it a component list and a
// formation without further effects from those two calls.
class BrainFlight : public CampBaseClass {
 public:
  explicit BrainFlight(uint16_t type) : CampBaseClass(type) {}
  void Wake() override {}
  void Sleep() override {}
};

// A flight that can be given a target unit.
class BrainUnit : public UnitClass {
 public:
  explicit BrainUnit(uint16_t type) : UnitClass(type) {}
  void Wake() override {}
  void Sleep() override {}
};

// A deaggregated unit on the ground.
class GroundTarget : public CampBaseClass {
 public:
  explicit GroundTarget(uint16_t type) : CampBaseClass(type) { SetAggregate(false); }
  void Wake() override {}
  void Sleep() override {}
  bool OnGround() const override { return true; }
};

// Builds real helicopters through the registered factory and drives their brains by hand. Tests
// either set the position and call one brain method, or run whole frames; heights are negative z,
// so -1000 is 1,000 ft up over the ground set to 0.
class HeliBrainTest : public VehicleTest {
 protected:
  void SetUp() override {
    VehicleTest::SetUp();
    saved_ = CurrentSimVehicleFactories();
    RegisterHelicopterFactory();
    gHookLog.ground = 0.0f;
  }
  void TearDown() override {
    // The brains let go of their targets and the lists are emptied before the base class takes the
    // world down. Each entry's next pointer is read before Release, since the entry may be gone
    // afterwards.
    for (HelicopterClass* heli : made_) {
      heli->Brain()->ClearTarget();
      for (SimTargetEntry* entry = heli->targetList; entry != nullptr;) {
        SimTargetEntry* next = entry->next;
        entry->Release();
        entry = next;
      }
      heli->targetList = nullptr;
    }
    SetSimVehicleFactories(saved_);
    VehicleTest::TearDown();
  }
  // Returns null after a recorded failure, so callers that go on to use the helicopter check it
  // first. The transform matrix is computed last because it has to match the position and yaw just
  // restored.
  HelicopterClass* Make(float x, float y, float z, float yaw = 0.0f) {
    SimInitData data;
    data.kind = SimInitData::vehicle;
    data.entityType = TypeOf(helicopter);
    data.x = x, data.y = y, data.z = z;
    data.heading = yaw;
    auto* heli = dynamic_cast<HelicopterClass*>(CreateSimVehicle(&data));
    EXPECT_NE(heli, nullptr);
    if (heli == nullptr) return nullptr;
    EXPECT_EQ(vuDatabase->SilentInsert(heli), 1);
    // The entity exactly where it was made (the model's first step sinks it a little).
    heli->SetPosition(x, y, z);
    heli->SetYPR(yaw, 0, 0);
    CalcTransformMatrix(heli);
    made_.push_back(heli);
    return heli;
  }
  // A gun with rounds on the first hardpoint: the weapon every target can be attacked with.
  void GiveGun(HelicopterClass* heli) {
    DefineHelicopterGun();
    ArmHelicopterWithGun(heli);
  }
  // A flight of n: component i has formation index i, the first leads.
  std::vector<HelicopterClass*> Flight(int n, float spacing = 100.0f) {
    // Members stand in a line along x, 1,000 ft up. They are inserted from last to first, which
    // leaves member 0 as the lead and member 1 at flight position 1.
    auto* unit = new BrainFlight(TypeOf(gamelayer::flight));
    EXPECT_EQ(vuDatabase->SilentInsert(unit), 1);
    unit->SetComponentList(new VuLinkedList("helicopters"));
    std::vector<HelicopterClass*> members;
    for (int i = 0; i < n; ++i) members.push_back(Make(spacing * static_cast<float>(i), 0, -1000));
    for (int i = n - 1; i >= 0; --i) unit->GetComponentList()->Insert(members[static_cast<size_t>(i)]);
    // The lead is worked out in a loop of its own, once the component list is complete, because a
    // member's place depends on the others in it.
    for (HelicopterClass* member : members) {
      member->SetCampaignObject(unit);
      member->Brain()->UpdateLead();
    }
    return members;
  }
  // Puts an entry with hand-written geometry at the front of the helicopter's target list. The
  // reference taken here is the one that TearDown releases.
  static SimTargetEntry* Entry(HelicopterClass* heli, SimBaseClass* object, float range, float rangeDot, float droll) {
    auto* entry = new SimTargetEntry(object);
    entry->Reference();
    entry->LocalData()->range = range;
    entry->LocalData()->rangeDot = rangeDot;
    entry->LocalData()->droll = droll;
    entry->next = heli->targetList;
    heli->targetList = entry;
    return entry;
  }
  // The expected collective: 0.5 holds the height and each foot of error adds or takes 0.0005.
  // From z -1000 with -1200 wanted it is 0.5 + 200 * 0.0005 = 0.6; an error of 1,000 ft or more
  // reaches a limit of 0 or 1.
  static float Collective(float z, float wanted) { return std::clamp(0.5f - (wanted - z) * 0.0005f, 0.0f, 1.0f); }

  SimVehicleFactories saved_;
  std::vector<HelicopterClass*> made_;
};

TEST_F(HeliBrainTest, ANewBrainHasItsStartingValuesAndMakesItsHelicopterItsOwnLead) {
  HelicopterClass* heli = Make(0, 0, -1000);
  ASSERT_NE(heli, nullptr);
  const HeliBrain& brain = *heli->Brain();
  EXPECT_EQ(brain.mode, 22);
  EXPECT_EQ(brain.lastMode, 22);
  EXPECT_EQ(brain.nextMode, 26);
  EXPECT_EQ(brain.weapon, -1);
  EXPECT_EQ(brain.weaponHardpoint, -1);
  EXPECT_FLOAT_EQ(brain.weaponRange, 6000.0f);
  EXPECT_EQ(brain.formation, 1);
  EXPECT_EQ(brain.routeState, 0);
  EXPECT_EQ(brain.target, nullptr);
  // Without a campaign unit there is nobody to follow, so the lead is the helicopter itself and
  // not null.
  EXPECT_EQ(heli->flightLead, heli);
}

TEST_F(HeliBrainTest, TheControlPrimitivesClampAndTurnOnTheSpotNearThePoint) {
  HelicopterClass* heli = Make(0, 0, -1000);
  ASSERT_NE(heli, nullptr);
  HeliBrain& b = *heli->Brain();
  // The pitch command has the opposite sign of the argument and is limited to 1 in size, so 2.0
  // becomes -1.0. The roll takes a size and a direction: 0.4 with -1 gives -0.4, and 3.0 is cut to
  // 1.0.
  b.SetPitch(2.0f);
  EXPECT_FLOAT_EQ(b.pitchCmd, -1.0f);
  b.SetPitch(-0.3f);
  EXPECT_FLOAT_EQ(b.pitchCmd, 0.3f);
  b.SetRoll(0.4f, -1.0f);
  EXPECT_FLOAT_EQ(b.rollCmd, -0.4f);
  b.SetRoll(3.0f, 1.0f);
  EXPECT_FLOAT_EQ(b.rollCmd, 1.0f);
  b.SetHeight(-1200.0f);
  EXPECT_FLOAT_EQ(b.collective, 0.6f) << "200 ft above raises the collective";
  // 3,000 ft too low would give 0.5 + 3000 * 0.0005 = 2.0, which is cut to 1.0.
  b.SetHeight(-4000.0f);
  EXPECT_FLOAT_EQ(b.collective, 1.0f);
  struct Case {
    float x, y;
    float pitch, roll;
  };
  // Heading north (x): a point ahead far off at full speed; one 90 degrees right within 1000 ft
  // turns on the spot; one far right flies and turns.
  const Case cases[] = {{5000, 0, -1.0f, 0.0f}, {0, 800, 0.0f, 1.0f}, {0, 5000, -1.0f, 1.0f}, {0, -300, 0.0f, -0.36f}};
  for (const Case& c : cases) {
    // The steering point has the helicopter's own height, so the collective must stay at 0.5
    // whatever the turn. No model step runs, so each case is measured from the origin.
    b.steerX = c.x, b.steerY = c.y, b.steerZ = -1000.0f;
    b.GoToPoint();
    EXPECT_NEAR(b.pitchCmd, c.pitch, 1e-4) << c.x << ',' << c.y;
    EXPECT_NEAR(b.rollCmd, c.roll, 1e-2) << c.x << ',' << c.y;
    EXPECT_FLOAT_EQ(b.collective, 0.5f);
  }
  struct Slow {
    float x, y, pitch;
  };
  // The slow approach: 0.15 far ahead, 0.02 within 40 ft, still within 5 ft.
  for (const Slow s : {Slow{2000, 0, -0.15f}, Slow{30, 0, -0.02f}, Slow{3, 0, 0.0f}}) {
    b.steerX = s.x, b.steerY = s.y;
    b.FlyToPointSlow();
    EXPECT_NEAR(b.pitchCmd, s.pitch, 1e-5) << s.x;
  }
}

TEST_F(HeliBrainTest, TheFramesEdgeCases) {
  // No route: orbit right at 0.1 roll, the orbit commanding 150 ft above the ground.
  HelicopterClass* heli = Make(0, 0, -1000);
  ASSERT_NE(heli, nullptr);
  HeliBrain& b = *heli->Brain();
  b.FrameExec();
  EXPECT_FLOAT_EQ(b.rollCmd, 0.1f);
  EXPECT_FLOAT_EQ(b.pitchCmd, -0.1f);
  // The wanted height is 850 ft below the present one: 0.5 - 850 * 0.0005 = 0.075.
  b.Orbit();
  EXPECT_FLOAT_EQ(b.collective, Collective(-1000.0f, -150.0f));
  // Below 500 ft above the ground the height is 500 ft plus twice the shortfall.
  HelicopterClass* low = Make(0, 20000, -200);
  ASSERT_NE(low, nullptr);
  low->Brain()->FrameExec();
  // At 200 ft the shortfall from 500 ft is 300 ft, so 500 + 2 * 300 = 1,100 ft is wanted and the
  // collective is 0.5 + 900 * 0.0005 = 0.95.
  EXPECT_FLOAT_EQ(low->Brain()->collective, Collective(-200.0f, -500.0f - 300.0f * 2.0f));
  HelicopterClass* high = Make(0, 40000, -2500);
  ASSERT_NE(high, nullptr);
  high->Brain()->FrameExec();
  // From 2,500 ft up the brain wants 1,500 ft, 1,000 ft lower, which brings the collective exactly
  // to 0.
  EXPECT_FLOAT_EQ(high->Brain()->collective, Collective(-2500.0f, -1500.0f));
}

TEST_F(HeliBrainTest, AnAircraftAboutToCollideTurnsTheHelicopterAwayFromItsDrollSide) {
  struct Case {
    float range, rangeDot, droll;
    bool avoids;
    float side;  // the avoidance point's y for a helicopter heading north
  };
  // Closing 150 ft/s from 400 ft: within 200 ft in 1.3 s. Opening, or 20 s away: no threat.
  const Case cases[] = {{400, -150, 0.3f, true, -4000}, {400, -150, -0.3f, true, 4000}, {400, 150, 0.3f, false, 0},
                        {3200, -150, 0.3f, false, 0}};
  float y = 0.0f;
  for (const Case& c : cases) {
    HelicopterClass* heli = Make(0, y, -1000);
    // The intruder faces south towards the helicopter, and its velocity along x equals the range
    // rate written into the entry, so the entry and the objects tell the same story.
    HelicopterClass* intruder = Make(c.range, y, -1000, kPi);
    ASSERT_NE(intruder, nullptr);
    intruder->SetDelta(c.rangeDot, 0, 0);
    Entry(heli, intruder, c.range, c.rangeDot, c.droll);
    HeliBrain& b = *heli->Brain();
    b.FrameExec();
    b.FrameExec();
    // The mode is read after the second frame. A positive droll means the other aircraft is on the
    // right, and the avoidance point then lies 4,000 ft to the left, level with the helicopter in
    // x.
    EXPECT_EQ(b.mode == 1, c.avoids) << c.range << ' ' << c.rangeDot;
    if (c.avoids) {
      EXPECT_NEAR(b.steerX, 0.0f, 1.0f);
      EXPECT_NEAR(b.steerY - y, c.side, 1.0f);
    }
    // Earlier pairs stay in the world until TearDown, so the next pair is placed 50,000 ft away
    // from them.
    y += 50000.0f;
  }
}

TEST_F(HeliBrainTest, ATargetIsAttackedWithin64000FeetUntilItIs64000OrMore) {
  HelicopterClass* heli = Make(0, 0, -1000);
  ASSERT_NE(heli, nullptr);
  GiveGun(heli);
  HelicopterClass* enemy = Make(70000, 0, -1000);
  ASSERT_NE(enemy, nullptr);
  HeliBrain& b = *heli->Brain();
  b.SetTarget(enemy);
  struct Step {
    float x;
    int mode;
  };
  // The order of the steps matters, as one brain goes through them all. At exactly 64,000 ft the
  // attack begins when the target comes in from 70,000, but ends when the target was at 63,999 the
  // frame before. Both aircraft are at the same height, so the range is simply x.
  for (const Step s : {Step{70000, 0}, Step{64000, 8}, Step{63000, 8}, Step{63999, 8}, Step{64000, 0}}) {
    enemy->SetPosition(s.x, 0, -1000);
    b.FrameExec();
    EXPECT_EQ(b.mode == 8, s.mode == 8) << s.x;
  }
  // The first frame of a target has no rate; a frame of no time keeps the rate.
  EXPECT_TRUE(std::isfinite(b.rangeRate));
}

TEST_F(HeliBrainTest, AWingmanKeepsFormationWithATarget6nmAwayAndAttacksAt4nm) {
  std::vector<HelicopterClass*> flight = Flight(2);
  HelicopterClass* wing = flight[1];
  ASSERT_EQ(wing->flightLead, flight[0]);
  EXPECT_EQ(wing->Brain()->flightPosition, 1);
  GiveGun(wing);
  // Six nautical miles are about 36,457 ft, well inside the 64,000 ft attack range. This separates
  // the choice of mode from the wingman rule: the mode is already 8 while the steering still goes
  // to the formation point.
  HelicopterClass* enemy = Make(6.0f * 6076.115f, 0, -1000);
  HeliBrain& b = *wing->Brain();
  b.SetTarget(enemy);
  b.FrameExec();
  b.FrameExec();
  float fx = 0, fy = 0, fz = 0;
  wing->FormationPoint(&fx, &fy, &fz);
  EXPECT_EQ(b.mode, 8) << "within 64,000 ft the attack is wanted";
  EXPECT_FLOAT_EQ(b.steerX, fx) << "but a wingman keeps formation";
  EXPECT_FLOAT_EQ(b.steerY, fy);
  enemy->SetPosition(4.0f * 6076.115f, 0, -1000);
  b.FrameExec();
  EXPECT_EQ(b.mode, 8);
  EXPECT_FLOAT_EQ(b.pitchCmd, -1.0f) << "the attack closes at full speed beyond the gun's stand-off";
}

TEST_F(HeliBrainTest, TheRouteSpeedComesFromTheArrivalTimeAndTheWaypointIsLeftWhenDue) {
  constexpr CampaignTime kNow = 5000000;
  CurrentCampaign().SetCurrentTime(kNow);
  HelicopterClass* heli = Make(0, 0, -1000);
  ASSERT_NE(heli, nullptr);
  auto* first = new WayPointClass;
  first->SetLocation(0, 0, -1000);
  auto* second = new WayPointClass;
  // The leg is 5 nm long, 30,381 ft. Covering it in 200 s takes about 152 ft/s, which is the half
  // speed expected below, so full speed is about 304 ft/s. With 50 s left the need is about 608
  // ft/s and the command stops at -1.
  second->SetLocation(30381.05f, 0, -1000);
  first->SetNextWP(second);
  heli->SetWaypoints(first);
  heli->curWaypoint = second;
  HeliBrain& b = *heli->Brain();
  struct Case {
    CampaignTime arrival;
    float pitch;
  };
  // 5 nm in 200 s is half of full speed; at the arrival and after it full speed (not a division by 0).
  for (const Case c : {Case{kNow + 200000, -0.5f}, Case{kNow + 50000, -1.0f}, Case{kNow, -1.0f}, Case{kNow - 1000, -1.0f}}) {
    second->SetWPArrive(c.arrival);
    // The departure lies 600 s after the arrival, so that no case leaves the waypoint while its
    // speed is being checked.
    second->SetWPDepartTime(c.arrival + 600000);
    b.routeState = 0;
    b.FollowRoute();
    EXPECT_NEAR(b.pitchCmd, c.pitch, 1e-3) << c.arrival - kNow;
    EXPECT_EQ(b.routeState, 0);
  }
  // Within 600 ft: arrived, no speed and no roll, hovering until 30 s before the departure.
  heli->SetPosition(30381.05f - 500.0f, 0, -1000);
  second->SetWPDepartTime(kNow + 60000);
  b.FollowRoute();
  EXPECT_EQ(b.routeState, 3);
  EXPECT_FLOAT_EQ(b.pitchCmd, 0.0f);
  EXPECT_FLOAT_EQ(b.rollCmd, 0.0f);
  // The departure is at 60 s, so the waypoint is due to be left from 30 s on; 31 s is just past
  // that. The second waypoint has no successor, hence the return to the first.
  CurrentCampaign().SetCurrentTime(kNow + 31000);
  b.FollowRoute();
  EXPECT_EQ(heli->curWaypoint, first) << "the route starts again at its first waypoint";
  EXPECT_EQ(b.routeState, 0);
  // Leaving a waypoint from the ground lifts the landed hold.
  b.Set(0x84);
  heli->SetFlag(SimFlag::onGround);
  b.NextWaypoint();
  EXPECT_FALSE(b.IsSet(0x84));
  EXPECT_FALSE(heli->OnGround());
  // The hold flag keeps the helicopter at its waypoint.
  heli->curWaypoint = second;
  second->SetWPFlags(0x100);
  b.routeState = 0;
  b.FollowRoute();
  EXPECT_EQ(b.routeState, 1);
}

TEST_F(HeliBrainTest, ALandingTouchesDownOnTheGrantedPointAndWaitsLanded) {
  HelicopterClass* heli = Make(0, 0, -300);
  ASSERT_NE(heli, nullptr);
  auto* landing = new WayPointClass;
  landing->SetLocation(1000, 0, -300);
  landing->SetWPAction(RouteAction::land);
  heli->SetWaypoints(landing);
  heli->curWaypoint = landing;
  HeliBrain& b = *heli->Brain();
  // The helicopter is moved by hand between the calls, and each call to FollowRoute takes the
  // landing one state further: 4 for the approach, 5 for the final part, 6 when landed.
  b.FollowRoute();
  EXPECT_EQ(b.routeState, 4) << "within 1200 ft of a landing waypoint";
  // No landing point known: towards the waypoint, at least 200 ft up.
  EXPECT_FLOAT_EQ(b.steerX, 1000.0f);
  EXPECT_FLOAT_EQ(b.steerZ, -300.0f);
  // A landing point is written straight into the brain in place of an answer from an objective. It
  // is 50 ft away, inside the 100 ft at which the final part begins.
  b.landX = 50.0f, b.landY = 0.0f, b.landPoint = 3;
  b.FollowRoute();
  EXPECT_EQ(b.routeState, 5) << "within 100 ft of a free point";
  // Three feet from the point the helicopter stops closing in and sinks, which is a collective
  // below 0.5. The state remains open until the height is low enough, here 10 ft.
  heli->SetPosition(47.0, 0.0, -300.0);
  b.FollowRoute();
  EXPECT_EQ(b.finalDescent, 1);
  EXPECT_LT(b.collective, 0.5f) << "the vertical descent";
  heli->SetPosition(47.0, 0.0, -10.0);
  b.FollowRoute();
  EXPECT_EQ(b.routeState, 6);
  EXPECT_TRUE(b.IsSet(0x84));
  EXPECT_EQ(b.landTime, GetCampaignTime());
  EXPECT_EQ(b.rotorStopTime, b.landTime) << "the spin-down starts at the touch-down";
  // Another call after the touch-down must not lift off again or restart the approach; the
  // collective goes back to its neutral 0.5.
  b.FollowRoute();
  EXPECT_EQ(b.routeState, 6) << "a landing waypoint stays landed";
  EXPECT_FLOAT_EQ(b.collective, 0.5f);
}

TEST_F(HeliBrainTest, ALandingPointIsAskedOfAnObjectiveWithin2nmOnly) {
  struct Case {
    float miles;
    bool asks;
  };
  float y = 0.0f;
  for (const Case c : {Case{3.0f, false}, Case{1.5f, true}}) {
    HelicopterClass* heli = Make(0, y, -1000);
    auto* town = new ObjectiveClass(TypeOf(gamelayer::objective));
    ASSERT_EQ(vuDatabase->SilentInsert(town), 1);
    // The objective stands at the landing waypoint, so one distance decides both where to fly and
    // whether to ask.
    town->SetPosition(c.miles * 6076.115f, y, 0);
    auto* landing = new WayPointClass;
    landing->SetLocation(c.miles * 6076.115f, y, -5);
    landing->SetWPAction(RouteAction::land);
    landing->SetWPTarget(town->Id());
    heli->SetWaypoints(landing);
    heli->curWaypoint = landing;
    HeliBrain& b = *heli->Brain();
    // Starting in the approach state skips the leg to the waypoint, which would otherwise have to
    // be flown to within 1,200 ft before a landing began.
    b.routeState = HeliBrain::kApproach;
    // The request is seen as a rise in the count of sent messages. No answer arrives in this test,
    // so the steering has to fall back to the waypoint in both cases.
    const uint32_t before = SentMessages();
    b.FollowRoute();
    EXPECT_EQ(SentMessages() > before, c.asks) << c.miles;
    EXPECT_FLOAT_EQ(b.steerX, c.miles * 6076.115f) << "without a point it flies to the waypoint";
    y += 50000.0f;
  }
}

TEST_F(HeliBrainTest, EachWingmanOrderHasItsEffect) {
  struct Case {
    int command;
    int formation, breakActive, orderCode;
    float breakTurn;
  };
  // Orders 0, 5 and 8 select the formation of the same number. Orders 15 and 16 start a break of
  // 90 degrees right or left and keep the order's code. Orders 9, 20 and 23 leave these values
  // alone, and the unknown 77 puts the formation back to 1.
  const Case cases[] = {{0, 0, 0, 0, 0},  {5, 5, 0, 0, 0},   {8, 8, 0, 0, 0},       {9, 4, 0, 0, 0},
                        {15, 4, 1, 15, kPi / 2}, {16, 4, 1, 16, -kPi / 2}, {23, 4, 0, 0, 0}, {20, 4, 0, 0, 0},
                        {77, 1, 0, 0, 0}};
  for (const Case& c : cases) {
    std::vector<HelicopterClass*> flight = Flight(2);
    HelicopterClass* wing = flight[1];
    wing->Wake();
    HeliBrain& b = *wing->Brain();
    // Formation 4 is neither the starting value nor the result of an order in the table, so an
    // untouched formation can be told from one that was written.
    b.formation = 4;
    // The capture is created before the order is given and lives for one case, so the text
    // searched belongs to that order.
    const DebugCapture debug;
    b.HandleOrder(c.command);
    EXPECT_EQ(debug.Text().find("received bad order " + std::to_string(c.command)) != std::string::npos, c.command == 77)
        << debug.Text();
    EXPECT_NE(debug.Text().find("Message received " + std::to_string(c.command) + " at "), std::string::npos);
    EXPECT_EQ(b.formation, c.formation) << c.command;
    EXPECT_EQ(b.breakActive, c.breakActive) << c.command;
    EXPECT_EQ(b.orderCode, c.orderCode) << c.command;
    if (c.breakActive != 0) {
      EXPECT_NEAR(b.breakHeading, wing->Yaw() + c.breakTurn, 1e-5) << c.command;
    }
    EXPECT_EQ(b.flightPosition, 1) << c.command;
  }
  std::vector<HelicopterClass*> flight = Flight(3);
  flight[2]->Wake();
  HeliBrain& third = *flight[2]->Brain();
  // The third member starts at position 2 and each order 39 moves it up by one: at 1 it still
  // follows the first helicopter, at 0 it becomes its own lead.
  third.HandleOrder(39);
  EXPECT_EQ(third.flightPosition, 1);
  EXPECT_EQ(flight[2]->flightLead, flight[0]);
  third.HandleOrder(39);
  EXPECT_EQ(third.flightPosition, 0);
  EXPECT_EQ(flight[2]->flightLead, flight[2]);
  flight[1]->Wake();
  flight[1]->Brain()->HandleOrder(38);
  EXPECT_EQ(flight[1]->Brain()->flightPosition, 0);
}

TEST_F(HeliBrainTest, TheRangeRateStartsAt0AndAFrameOfNoTimeKeepsIt) {
  HelicopterClass* heli = Make(0, 0, -1000);
  HelicopterClass* enemy = Make(70000, 0, -1000);
  ASSERT_NE(enemy, nullptr);
  GiveGun(heli);
  HeliBrain& b = *heli->Brain();
  b.SetTarget(enemy);
  // Two frames are needed because a frame computes the rate from the range stored by the frame
  // before; until two ranges are known the rate has to stay 0.
  b.FrameExec();
  b.FrameExec();
  EXPECT_FLOAT_EQ(b.rangeRate, 0.0f) << "no earlier range";
  enemy->SetPosition(69000, 0, -1000);
  b.FrameExec();  // the range written this frame is the next frame's
  b.FrameExec();
  EXPECT_NEAR(b.rangeRate, -1000.0f / gMajorFrameSec, 1.0f);
  const float kept = b.rangeRate, frame = gMajorFrameSec;
  // With a frame time of 0 the rate cannot be divided out. The target is moved 9,000 ft so that a
  // rate computed anyway would differ from the kept one. The global frame time is put back before
  // the check.
  gMajorFrameSec = 0.0f;
  enemy->SetPosition(60000, 0, -1000);
  b.FrameExec();
  b.FrameExec();
  gMajorFrameSec = frame;
  EXPECT_FLOAT_EQ(b.rangeRate, kept);
}

TEST_F(HeliBrainTest, ATargetUnitWithoutComponentsGivesNoTarget) {
  auto* flight = new BrainUnit(TypeOf(gamelayer::flight));
  ASSERT_EQ(vuDatabase->SilentInsert(flight), 1);
  flight->SetComponentList(new VuLinkedList("helicopters"));
  HelicopterClass* heli = Make(0, 0, -1000);
  flight->GetComponentList()->Insert(heli);
  // SelectTarget finds its candidates through the helicopter's own unit and that unit's target, so
  // both links are set before the call.
  heli->SetCampaignObject(flight);
  auto* target = new GroundTarget(TypeOf(gamelayer::flight));
  ASSERT_EQ(vuDatabase->SilentInsert(target), 1);
  target->SetComponentList(new VuLinkedList("armour"));
  flight->SetTarget(target);
  heli->Brain()->SelectTarget();
  EXPECT_EQ(heli->Brain()->target, nullptr);
  EXPECT_EQ(heli->Brain()->lastPick, nullptr);
  // Components: the nearest one is held.
  HelicopterClass* far = Make(9000, 0, -5);
  HelicopterClass* near = Make(3000, 0, -5);
  target->GetComponentList()->Insert(far);
  target->GetComponentList()->Insert(near);
  heli->Brain()->SelectTarget();
  ASSERT_NE(heli->Brain()->target, nullptr);
  EXPECT_EQ(heli->Brain()->target->BaseData(), near);
  EXPECT_EQ(heli->Brain()->lastPick, near);
}

TEST_F(HeliBrainTest, TheLandingSpotSearchOverACoveredObjectiveEndsAtItsLastSpot) {
  HelicopterClass* heli = Make(0, 0, -1000);
  HelicopterClass* cover = Make(50000, 50000, -5);
  ASSERT_NE(cover, nullptr);
  RecordingDrawable wide;
  // A radius of a million feet around an object at the objective covers any spot the search can
  // try, so it has to run to its end and report failure.
  wide.radius = 1.0e6f;
  cover->SetDrawable(&wide);
  SimDriver.AddMover(cover);
  auto* objective = new ObjectiveClass(TypeOf(gamelayer::objective));
  ASSERT_EQ(vuDatabase->SilentInsert(objective), 1);
  objective->SetPosition(50000, 50000, 0);
  float x = 0, y = 0;
  // Even when it fails, the search writes the last spot it tried to x and y, and the distance from
  // the starting spot, 64 * 80 = 5,120 ft, is measured from that.
  EXPECT_FALSE(heli->Brain()->FindLandingSpot(*objective, &x, &y));
  // An airbase's spot starts 3 nm off in x and y.
  const float moved = std::hypot(x - 50000.0f - 18228.633f, y - 50000.0f - 18228.633f);
  EXPECT_NEAR(moved, 64 * 80.0f, 1.0f);
  // The drawable is a local object, so the mover is taken out of the driver and the pointer
  // cleared before it goes out of scope.
  SimDriver.RemoveMover(cover);
  cover->SetDrawable(nullptr);
}

// A transport flight of two: take-off, a leg, a landing and the drop of the unit it carries.
TEST_F(HeliBrainTest, ATransportFlightLiftsOffFliesLandsAndDropsItsCargoAtTheWaypoint) {
  SimDriver.motionOn = 1;
  constexpr CampaignTime kNow = 1000000, kTakeoff = kNow + 130000;
  CurrentCampaign().SetCurrentTime(kNow);
  auto* flight = new BrainUnit(TypeOf(gamelayer::flight));
  ASSERT_EQ(vuDatabase->SilentInsert(flight), 1);
  flight->SetComponentList(new VuLinkedList("transports"));
  auto* cargo = new BrainUnit(TypeOf(gamelayer::flight));
  ASSERT_EQ(vuDatabase->SilentInsert(cargo), 1);
  flight->SetCargoId(cargo->Id());
  flight->LoadCargo();
  // Checks that the cargo is really aboard; otherwise finding none at the end would prove nothing.
  ASSERT_EQ(flight->GetCargoUnit(), cargo);
  // Builds a fresh chain of four waypoints on each call, so the two helicopters do not share one.
  // The landing and the drop lie at the same place, and the drop can follow without another leg.
  const auto route = [&] {
    auto* takeoff = new WayPointClass;
    takeoff->SetLocation(0, 0, -5);
    takeoff->SetWPAction(RouteAction::takeoff);
    takeoff->SetWPArrive(kTakeoff);
    takeoff->SetWPDepartTime(kTakeoff);
    auto* leg = new WayPointClass;
    leg->SetLocation(12000, 0, -800);
    leg->SetWPArrive(kTakeoff + 90000);
    leg->SetWPDepartTime(kTakeoff + 90000);
    auto* landing = new WayPointClass;
    landing->SetLocation(24000, 0, -5);
    landing->SetWPAction(RouteAction::land);
    landing->SetWPArrive(kTakeoff + 180000);
    landing->SetWPDepartTime(kTakeoff + 240000);
    auto* drop = new WayPointClass;
    drop->SetLocation(24000, 0, -5);
    drop->SetWPAction(25);
    drop->SetWPTarget(cargo->Id());
    drop->SetWPArrive(kTakeoff + 240000);
    drop->SetWPDepartTime(kTakeoff + 600000);
    takeoff->SetNextWP(leg);
    leg->SetNextWP(landing);
    landing->SetNextWP(drop);
    return takeoff;
  };
  std::vector<HelicopterClass*> members;
  for (int i = 0; i < 2; ++i) {
    SimInitData data;
    data.kind = SimInitData::vehicle;
    data.entityType = TypeOf(helicopter);
    data.x = 0, data.y = -150.0f * static_cast<float>(i), data.z = -5;
    data.waypoints = route();
    data.waypointCount = 4;
    auto* heli = dynamic_cast<HelicopterClass*>(CreateSimVehicle(&data));
    ASSERT_NE(heli, nullptr);
    ASSERT_EQ(vuDatabase->SilentInsert(heli), 1);
    made_.push_back(heli);
    members.push_back(heli);
  }
  for (int i = 1; i >= 0; --i) flight->GetComponentList()->Insert(members[static_cast<size_t>(i)]);
  for (HelicopterClass* heli : members) {
    heli->SetCampaignObject(flight);
    // The lead is checked once both members are in the list and know their unit. The first
    // waypoint is a take-off, so the brain must be in its lift-off state.
    heli->CheckLead();
    ASSERT_EQ(heli->Brain()->routeState, HeliBrain::kLiftOff);
    // The rotor's spin-up has its own tests: these start with it at speed.
    heli->Brain()->rotorSpeed = HeliBrain::kFullRotor;
    heli->Brain()->Set(HeliBrain::kRotorTurning | HeliBrain::kRotorFull);
  }
  ASSERT_EQ(members[1]->flightLead, members[0]);
  HeliBrain& lead = *members[0]->Brain();
  std::vector<int> states{lead.routeState};
  std::vector<int> wingStates{members[1]->Brain()->routeState};
  CampaignTime now = kNow;
  // At 50 ms a frame this allows 20 minutes of flight, a limit that only a flight which never
  // finishes its drop will reach. The campaign clock and the simulation clock advance together.
  for (int frame = 0; frame < 20 * 60 * 20; ++frame) {
    now += 50;
    CurrentCampaign().SetCurrentTime(now);
    gSimElapsedMs += 50;
    for (size_t i = 0; i < members.size(); ++i) {
      HelicopterClass* heli = members[i];
      HeliBrain& b = *heli->Brain();
      // The town's answer: a point on the landing waypoint, the wingman's beside it.
      if (b.routeState == HeliBrain::kApproach && b.landX == 0.0f) {
        b.landPoint = -1;
        b.landX = 24000.0f, b.landY = -200.0f * static_cast<float>(i);
      }
      heli->Exec();
      std::vector<int>& seen = i == 0 ? states : wingStates;
      // A state is stored only when it changes, which turns thousands of frames into a short
      // history.
      if (seen.back() != b.routeState) seen.push_back(b.routeState);
    }
    // Ends the run when the leader hovers directly after the drop; a hover at the earlier leg does
    // not count.
    if (states.size() > 2 && states.back() == HeliBrain::kHovering && states[states.size() - 2] == HeliBrain::kDrop) break;
  }
  std::ostringstream text;
  for (const int s : states) text << s << ' ';
  // Lift-off, en route, at the leg's waypoint, the approach, final, landed, the drop.
  std::vector<int> wanted{9};
  // Keeps the main states and drops repeats, so a history of 9 0 3 0 4 5 6 7 3 is reduced to 9 0 4
  // 5 6 7. The hover, state 3, is left out here because it can come up more than once, and is
  // looked for separately.
  for (const int s : states) {
    if (s != wanted.back() && (s == 0 || s == 4 || s == 5 || s == 6 || s == 7)) wanted.push_back(s);
  }
  EXPECT_EQ(wanted, (std::vector<int>{9, 0, 4, 5, 6, 7})) << text.str();
  EXPECT_NE(std::find(states.begin(), states.end(), 3), states.end()) << text.str();
  EXPECT_EQ(flight->GetCargoUnit(), nullptr) << "the cargo was dropped";
  GridIndex cx = 0, cy = 0;
  // The cargo must be set down in the map cell of the drop waypoint, so positions are compared as
  // grid cells and not in feet.
  cargo->GetLocation(&cx, &cy);
  const WayPointClass* drop = members[0]->curWaypoint;
  ASSERT_NE(drop, nullptr);
  EXPECT_EQ(cx, drop->GetWPX());
  EXPECT_EQ(cy, drop->GetWPY());
  std::ostringstream wing;
  for (const int s : wingStates) wing << s << ' ';
  EXPECT_NE(std::find(wingStates.begin(), wingStates.end(), 6), wingStates.end()) << "the wingman lands too: " << wing.str();
}

// The elevation loop against a fixed ground target from 1,000 ft up and 3,000 ft out, the rocket
// leaving at 2,000 ft/s along the nose (on the target) raised by the launch elevation: the C++ rule and a Python
// transcription with its own ballistic predictor agree, and the miss falls below 15 ft within 10
// decisions.
TEST_F(HeliBrainTest, TheRocketElevationConvergesOnAFixedTargetLikeThePythonTranscription) {
  const auto impact = [](float elevation) {
    const double v = 2000.0, g = 32.177, h = 1000.0;
    // The nose points down at the target, about 18.4 degrees, and the elevation is added to that
    // angle. With no elevation gravity makes the rocket land about 112 ft short.
    const double angle = std::atan2(-h, 3000.0) + elevation;
    const double vx = v * std::cos(angle), vz = v * std::sin(angle);
    // Height above the target: h + vz t - g t^2 / 2 = 0 (z up).
    const double t = (vz + std::sqrt(vz * vz + 2.0 * g * h)) / g;
    return static_cast<float>(vx * t);
  };
  float elevation = 0.0f;
  std::ostringstream ours;
  float miss = 0.0f;
  int decisions = 0;
  for (; decisions < 10; ++decisions) {
    // A negative value means the rocket fell short. The rule gets the size of the miss and that
    // side separately.
    const float along = impact(elevation) - 3000.0f;
    miss = std::fabs(along);
    // The elevation is written out before the miss is judged, so the one that finally hits is
    // compared with the script as well.
    ours << elevation << '\n';
    if (miss < 15.0f) break;
    elevation = HeliBrain::NextRocketElevation(elevation, miss, along < 0.0f);
  }
  EXPECT_LT(miss, 15.0f) << decisions;
  const std::string out = testsupport::RunTool(std::string("/usr/bin/python3 '") + HELI_ROCKET_REFERENCE + "'");
  std::istringstream theirs(out), mine(ours.str());
  float a = 0, c = 0;
  int rows = 0;
  while (mine >> a) {
    // A script that fails or prints too few rows stops the test here, at the row that is lacking.
    ASSERT_TRUE(static_cast<bool>(theirs >> c)) << rows;
    EXPECT_NEAR(a, c, 1e-5) << rows;
    ++rows;
  }
  // More than one row is required, so the comparison covers at least one correction and not just
  // the starting elevation of 0.
  EXPECT_GT(rows, 1);
}

}  // namespace
}  // namespace simtest

// The aircraft's weapons step: when the gun fires and what it sounds and sends, one missile per
// press of the release, the brain's weapon counts, and the sensor step's target.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AircraftTestSupport.h"
#include "app/PlayerOptions.h"
#include "sim/airframe/AeroData.h"
#include "sim/aircraft/AircraftHooks.h"
#include "sim/core/base/SimBrain.h"
#include "sim/core/base/SimFireControl.h"
#include "sim/core/base/SimSensor.h"
#include "sim/core/base/SimStores.h"
#include "sim/core/base/SimTarget.h"
#include "sim/core/base/SimVehicleHooks.h"
#include "GameClassTable.h"
#include "campaign/entities/CampBase.h"
#include "campaign/map/WayPoint.h"
#include "vortlib/classtable/ClassTable.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuLinkedList.h"

namespace simtest {
namespace {

// Stores with a gun and one loaded missile station that record what the aircraft asks.
class GunAndMissileStores : public SimStores {
 public:
  using SimStores::SimStores;
  bool HasGun() const override { return true; }
  void SetMasterArm(int arm) override { masterArm_ = arm; }
  void SetUnlimitedAmmo(bool) override {}
  void Exec() override {}
  // Records each request and reports the gun as firing exactly when asked, so these stores never
  // run out of rounds or jam in a test.
  bool GunExec(bool fire, const float (*)[3], SimTargetEntry*, bool) override {
    fireRequests.push_back(fire);
    return fire;
  }
  // Counts the launch and then returns 1 through the comma operator, so every launch succeeds with
  // one missile.
  int LaunchMissile() override { return ++launches, 1; }
  bool HasCurrentWeapon() const override { return true; }
  int CurWeaponDomain() const override { return domain; }
  int CurWeaponCount() const override { return 4; }
  uint32_t Flags() const override { return flags; }
  void ClearLaserGuidance() override { flags &= ~kLaserGuidance; }

  std::vector<bool> fireRequests;
  uint32_t flags = 0;
  int launches = 0;
  // The domain of the selected weapon: a launch with 2 lowers the brain's air-to-air count, one
  // with 1 its air-to-ground count.
  int domain = 2;
};

// The gun effect hook's calls in order. It is a global so that the lambda needs no capture, and
// SetUp empties it for each test.
std::vector<std::string> gEffects;

class AircraftWeaponsTest : public AircraftTest {
 protected:
  // The stores hook has to be in place before a test creates its aircraft, as Stores() relies on
  // the type it makes. The hooks are saved after the base class's SetUp, so TearDown puts back
  // whatever was current then.
  void SetUp() override {
    AircraftTest::SetUp();
    savedOptions_ = gPlayerOptions;
    saved_ = CurrentSimVehicleHooks();
    SimVehicleHooks hooks = saved_;
    hooks.makeStores = [](SimVehicleClass* vehicle, const SimInitData*) -> std::unique_ptr<SimStores> {
      return std::make_unique<GunAndMissileStores>(vehicle);
    };
    SetSimVehicleHooks(hooks);
    gEffects.clear();
    AircraftHooks aircraft;
    aircraft.gunEffect = [](bool on) { gEffects.push_back(on ? "on" : "off"); };
    SetAircraftHooks(aircraft);
  }
  // Undoes SetUp in reverse and leaves the base class for last. The options are restored here too,
  // so a test may change them freely.
  void TearDown() override {
    SetAircraftHooks(AircraftHooks{});
    SetSimVehicleHooks(saved_);
    gPlayerOptions = savedOptions_;
    AircraftTest::TearDown();
  }
  // The unchecked cast holds because SetUp's hook makes this type for the aircraft created in this
  // fixture; an aircraft with other stores must not be passed.
  static GunAndMissileStores& Stores(AircraftClass* a) { return *static_cast<GunAndMissileStores*>(a->Sms.get()); }

  SimVehicleHooks saved_;
  PlayerOptionsClass savedOptions_;
};

// Without realism the trigger decides and the detent alone does nothing; with realism either one
// fires. The ground blocks both, and so does any arm setting but kArm, kSim included.
TEST(GunFiringTest, NeverOnTheGroundNorUnlessArmed) {
  struct Case {
    bool realistic, ground;
    int arm;
    bool trigger, detent, fires;
  };
  const Case cases[] = {
      {false, false, SimStores::kArm, true, false, true},   {false, true, SimStores::kArm, true, false, false},
      {false, false, SimStores::kSafe, true, false, false}, {false, false, SimStores::kSim, true, false, false},
      {false, false, SimStores::kArm, false, true, false},  {true, false, SimStores::kArm, false, true, true},
      {true, false, SimStores::kArm, true, false, true},    {true, true, SimStores::kArm, true, true, false},
      {true, false, SimStores::kSafe, true, true, false},   {true, false, SimStores::kSim, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.realistic) + std::to_string(c.ground) + std::to_string(c.arm) +
                 std::to_string(c.trigger) + std::to_string(c.detent));
    EXPECT_EQ(GunFiring(c.realistic, c.ground, c.arm, c.trigger, c.detent), c.fires);
  }
}

// Three steps with the trigger held, held and released. The stores are asked in each step, the
// release included, and each step plays one sound: start, loop, end. The effect hook and the
// messages follow just the changes, so the middle step adds to neither.
TEST_F(AircraftWeaponsTest, TheGunFiresWhileTheTriggerIsHeldWithItsSounds) {
  AircraftClass* a = Airborne(0);
  MakePlayer(a);
  a->autopilotType = AircraftClass::kAPOff;
  a->Sms->SetMasterArm(SimStores::kArm);
  const AuxAeroData& aux = *a->theAirframe->auxaeroData;
  // The messages are counted as a difference, so those sent while the aircraft was set up do not
  // matter.
  const uint32_t sent = SentMessages();
  a->gunTrigger = 1;
  a->WeaponsExec();
  EXPECT_TRUE(a->IsSetFlag(SimFlag::firing));
  a->WeaponsExec();
  a->gunTrigger = 0;
  a->WeaponsExec();
  EXPECT_FALSE(a->IsSetFlag(SimFlag::firing));
  EXPECT_EQ(Stores(a).fireRequests, (std::vector<bool>{true, true, false}));
  EXPECT_EQ(gSoundLog.sounds, (std::vector<int>{aux.sndGunStart, aux.sndGunLoop, aux.sndGunEnd}));
  EXPECT_EQ(gEffects, (std::vector<std::string>{"on", "off"}));
  // The start and the stop of the burst (the track message needs a target).
  EXPECT_EQ(SentMessages() - sent, 2u);
}

TEST_F(AircraftWeaponsTest, MasterArmSafeKeepsTheGunQuiet) {
  AircraftClass* a = Airborne(0);
  MakePlayer(a);
  // The combat autopilot would set the master arm to kArm during the step and undo the safe
  // setting under test.
  a->autopilotType = AircraftClass::kAPOff;
  a->Sms->SetMasterArm(SimStores::kSafe);
  a->gunTrigger = 1;
  a->WeaponsExec();
  EXPECT_FALSE(a->IsSetFlag(SimFlag::firing));
  EXPECT_TRUE(gSoundLog.sounds.empty());
}

TEST_F(AircraftWeaponsTest, TheCombatAutopilotArmsInTheAir) {
  AircraftClass* a = Airborne();
  ASSERT_EQ(a->autopilotType, AircraftClass::kCombatAP);
  a->Sms->SetMasterArm(SimStores::kSafe);
  a->WeaponsExec();
  EXPECT_EQ(a->Sms->GetMasterArm(), SimStores::kArm);
}

// The release stays held throughout. The first launch sets the postDrop latch, which blocks the
// next two steps, so three steps launch one missile.
TEST_F(AircraftWeaponsTest, OneMissilePerPress) {
  AircraftClass* a = Airborne(0);
  MakePlayer(a);
  a->autopilotType = AircraftClass::kAPOff;
  a->FCC->SetMasterMode(SimFireControl::kMissile);
  a->FCC->releaseConsent = true;
  const int before = gMissilesLaunched;
  for (int frame = 0; frame < 3; ++frame) a->WeaponsExec();
  EXPECT_EQ(Stores(a).launches, 1);
  EXPECT_EQ(gMissilesLaunched, before + 1);
  // Clearing the latch by hand stands for letting go and pressing again; the consent is still set,
  // so the next step launches the second missile. Each launch plays sound 10 once.
  a->FCC->postDrop = false;
  a->WeaponsExec();
  EXPECT_EQ(Stores(a).launches, 2);
  EXPECT_EQ(gSoundLog.sounds, (std::vector<int>{10, 10}));
}

// In the rocket sub mode without a rocket pod selected, with or without the release, the step
// drops the stores' laser bit and both latches.
TEST_F(AircraftWeaponsTest, ARocketStepWithoutAPodClearsTheLaserBitAndBothLatches) {
  AircraftClass* a = Airborne(0);
  MakePlayer(a);
  a->autopilotType = AircraftClass::kAPOff;
  a->FCC->SetMasterMode(SimFireControl::kAirGroundBomb);
  a->FCC->SetSubMode(SimFireControl::kRCKT);
  // The bit and the latches are set again on each pass, because the step of the pass before has
  // cleared them.
  for (const bool release : {false, true}) {
    Stores(a).flags = SimStores::kLaserGuidance;
    a->FCC->postDrop = true;
    a->FCC->bombRelease = release;
    a->WeaponsExec();
    EXPECT_EQ(Stores(a).flags & SimStores::kLaserGuidance, 0u) << release;
    EXPECT_FALSE(a->FCC->postDrop) << release;
    EXPECT_FALSE(a->FCC->bombRelease) << release;
  }
  EXPECT_TRUE(gSoundLog.sounds.empty()) << "no pod sound";
}

// The count that matches the weapon's domain drops by one and the other is left alone: domain 1
// with counts 2 and 3 ends at 2 and 2. A count of 0 stays 0, and the missile is launched all the
// same.
TEST_F(AircraftWeaponsTest, TheBrainsCountsStopAtZero) {
  struct Case {
    int domain, airToAir, airToGround, expectAir, expectGround;
  };
  const Case cases[] = {{2, 2, 1, 1, 1}, {2, 0, 1, 0, 1}, {1, 2, 0, 2, 0}, {1, 2, 3, 2, 2}};
  for (const Case& c : cases) {
    // A new aircraft for each case, since the launch leaves the release latched on the old one.
    AircraftClass* a = Airborne();
    Stores(a).domain = c.domain;
    a->theBrain->airToAirWeapons = c.airToAir;
    a->theBrain->airToGroundWeapons = c.airToGround;
    a->FCC->SetMasterMode(SimFireControl::kMissile);
    a->FCC->releaseConsent = true;
    a->WeaponsExec();
    EXPECT_EQ(Stores(a).launches, 1);
    EXPECT_EQ(a->theBrain->airToAirWeapons, c.expectAir);
    EXPECT_EQ(a->theBrain->airToGroundWeapons, c.expectGround);
  }
}

// A deaggregated unit of one vehicle photographed without a renderer: that vehicle is taken (no
// division by the count less one), and the picture is announced.
TEST_F(AircraftWeaponsTest, TheCameraPhotographsTheOnlyVehicleOfAUnit) {
  // The index is the table's size before the push, so the new entry lands at exactly the index
  // that TypeOf is given.
  const int index = static_cast<int>(gClassTables.entries.size());
  gClassTables.entries.push_back(gamelayer::MakeEntry(index, {3, 4, 1}));
  auto* unit = new CampBaseClass(TypeOf(index));
  unit->SetAggregate(false);
  // The way point names its target by id, so the unit has to be in the database for the camera
  // step to find it.
  ASSERT_EQ(vuDatabase->SilentInsert(unit), 1);
  auto* vehicles = new VuLinkedList("vehicles");
  AircraftClass* vehicle = Airborne();
  ASSERT_EQ(vehicles->Insert(vehicle), 1);
  unit->SetComponentList(vehicles);
  WayPointClass* recon = Waypoint(0.0f, 0.0f, -10000.0f, 0, 0, 21);
  recon->SetWPTarget(unit->Id());
  const SimInitData data = StartData(1000.0f, 2000.0f, -10000.0f, recon);
  AircraftClass* a = NewAircraft(0, &data);
  MakePlayer(a);
  a->autopilotType = AircraftClass::kAPOff;
  a->FCC->SetMasterMode(SimFireControl::kAirGroundCamera);
  a->FCC->releaseConsent = true;
  // Counted from here, after the unit and both aircraft exist, so the one message is the
  // picture's.
  const uint32_t sent = SentMessages();
  a->WeaponsExec();
  EXPECT_EQ(SentMessages() - sent, 1u);
}

// A radar that holds the target given to it.
class HoldingRadar : public SimSensor {
 public:
  int Type() const override { return kRadar; }
  void ClearSensorTarget() override {}
  SimTargetEntry* RunFrame(SimTargetEntry*) override {
    ++frames;
    return held;
  }
  SimTargetEntry* held = nullptr;
  // Shows that the radar was run even when the aircraft does not take its target.
  int frames = 0;
};

TEST_F(AircraftWeaponsTest, TheRadarsTargetBecomesTheAircraftsExceptInTheBombModes) {
  AircraftClass* a = Airborne(0);
  MakePlayer(a);
  a->autopilotType = AircraftClass::kAPOff;
  AircraftClass* bandit = Airborne();
  auto* entry = new SimTargetEntry(bandit);
  // The radar holds a plain pointer and takes no reference, so the test keeps one of its own until
  // the end.
  entry->Reference();
  a->SetSensorSlots(1);
  auto radar = std::make_unique<HoldingRadar>();
  // The aircraft takes ownership of the radar below; this pointer stays valid until the sensor
  // slots are removed.
  HoldingRadar* r = radar.get();
  r->held = entry;
  a->SetSensor(0, std::move(radar));
  gPlayerOptions.AvionicsLevel = 3;
  a->FCC->SetMasterMode(SimFireControl::kAirGroundBomb);
  // In the bomb mode the radar still runs its frame, but the target it returns is not taken over.
  a->SensorsExec();
  EXPECT_EQ(r->frames, 1);
  EXPECT_EQ(a->CurrentTarget(), nullptr);
  a->FCC->SetMasterMode(SimFireControl::kMissile);
  a->SensorsExec();
  EXPECT_EQ(a->CurrentTarget(), entry);
  // The aircraft's target and the radar go first, so nothing still points at the entry when the
  // test gives up its reference.
  a->ClearTarget();
  a->SetSensorSlots(0);
  entry->Release();
}

}  // namespace
}  // namespace simtest

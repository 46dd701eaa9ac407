// Flying the current mode on a real aircraft: the routine reached for every mode value (traced
// through the not-built entries), the invalid-mode fallback, the separation run's first frame,
// the gun step's gating, the WVR end time, the pull-up or limit restore, the radar's air-to-air
// request, and the debug label's texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "BrainTestSupport.h"
#include "BvrTestSupport.h"
#include "DebugCapture.h"
#include "LogCapture.h"
#include "app/ConfigVars.h"
#include "app/log/NotBuiltYet.h"
#include "sim/airframe/AeroData.h"
#include "sim/airframe/Airframe.h"
#include "sim/core/base/SimDrawable.h"
#include "sim/core/base/SimTarget.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/objects/SimGeometry.h"
#include "sim/weapons/SMS.h"
#include "sim/weapons/SimWeapon.h"
#include "vortlib/classtable/ClassTable.h"

namespace simtest {
namespace {

// Single-precision pi for the expected headings and the degree-to-radian conversion below; the
// angle checks that use it allow a small tolerance.
constexpr float kPi = 3.14159265f;

// Opens RunMode to the tests and replaces four virtual routines with stubs that only report their
// names. A stub changes no state, so a flag that led to the call is still set on the next frame.
class RunBrain : public DigitalBrain {
 public:
  using DigitalBrain::DigitalBrain;
  using DigitalBrain::RunMode;
  // The protections RunMode reaches are traced by name with the routines it runs.
  void CollisionAvoid() override { NotBuiltYet("DigitalBrain::CollisionAvoid"); }
  void AirRefuel() override { NotBuiltYet("DigitalBrain::AirRefuel"); }
  // The reported name differs from the method's name. Expected call lists must say
  // GroundAvoidCheck to match this stub.
  void GroundCollisionCheck() override { NotBuiltYet("DigitalBrain::GroundAvoidCheck"); }
  void PullUp() override { NotBuiltYet("DigitalBrain::PullUp"); }
};

// A drawable that keeps the labels it is given.
class LabelDrawable : public InertSimDrawable {
 public:
  float Radius() const override { return 10.0f; }
  float BoxHeight() const override { return 5.0f; }
  const char* Label() const override { return label.c_str(); }
  // Keeps its own copy of the text, so the label can still be read after the sender's buffer is
  // gone. The counter tells a label that was not sent from one sent with the same text as before.
  void SetLabel(const char* text) override {
    label = text;
    ++sets;
  }
  std::string label;
  int sets = 0;
};

// Records the mode requests in order instead of acting on them. A request does not change
// airToGround, so the test alone decides what the radar reports.
class AirModeRadar : public FakeRadar {
 public:
  bool IsAirToGround() const override { return airToGround; }
  void SetMode(int mode) override { modes.push_back(mode); }
  bool airToGround = true;
  std::vector<int> modes;
};

// Flies a RunBrain that the fixture owns, separate from the brain the aircraft carries in
// theBrain. Tests set the brain's fields, call Frame() for one pass of RunMode, and read back the
// fields, the traced calls or the label.
class BrainRunModeTest : public DigitalBrainTest {
 protected:
  void SetUp() override {
    DigitalBrainTest::SetUp();
    aircraft_ = Airborne();
    brain_ = std::make_unique<RunBrain>(aircraft_, aircraft_->theAirframe.get());
    savedLabels_ = g_nShowDebugLabels;
    // The label mask is a global. It starts at 0 so that a test sees a label only after choosing a
    // mask itself, and TearDown puts the saved value back.
    g_nShowDebugLabels = 0;
    // The aircraft gets a plain pointer to a fixture member, so TearDown must detach it before the
    // fixture is destroyed.
    aircraft_->SetDrawable(&drawable_);
  }
  void TearDown() override {
    SetNotBuiltYetTrace(false);
    g_nShowDebugLabels = savedLabels_;
    aircraft_->SetDrawable(nullptr);
    // Tests lend the brain a target entry whose reference they hold themselves. The pointer is
    // dropped first so that the brain is not destroyed while still pointing at it.
    brain_->targetEntry = nullptr;
    // The brain was built on pointers to the aircraft and its airframe, so it goes before the base
    // fixture takes its own things down.
    brain_.reset();
    DigitalBrainTest::TearDown();
  }
  // The not-built entries one frame reaches.
  std::vector<std::string> Frame() {
    // The trace is on only around RunMode, so not-built entries reached while a test arranges its
    // aircraft do not show up in the list. The names come back in call order, which the tests
    // compare exactly.
    SetNotBuiltYetTrace(true);
    brain_->RunMode();
    std::vector<std::string> calls = TakeNotBuiltYetTrace();
    SetNotBuiltYetTrace(false);
    return calls;
  }
  // Sets the angles and the rotation matrix from the same yaw, with pitch and roll zero, so that
  // code reading either one sees the same attitude.
  void Pose(float yaw) {
    aircraft_->SetYPR(yaw, 0.0f, 0.0f);
    BuildRotationMatrix(yaw, 0.0f, 0.0f, aircraft_->DmxRows());
  }

  AircraftClass* aircraft_ = nullptr;
  std::unique_ptr<RunBrain> brain_;
  LabelDrawable drawable_;
  int savedLabels_ = 0;
};

TEST_F(BrainRunModeTest, EveryModeValueRunsItsRoutineAndTheInvalidOnesFlyTheRoute) {
  // The route flyer is built and reports nothing; a wingman without a lead to follow holds.
  struct Row {
    int mode;
    std::vector<std::string> routine;
    bool keepsAltitude;
    bool invalid;
  };
  // An empty routine list means that the mode reaches no not-built entry, not that nothing ran.
  // Four named values and the out-of-range -1 and 26 are invalid. Those rows expect holdAltitude
  // untouched, although WaypointMode itself sets it. NoMode is not reported as invalid but has a
  // log message of its own.
  const Row rows[] = {
      {TakeoffMode, {}, true, false},
      {GroundAvoidMode, {}, false, true},
      {CollisionAvoidMode, {"DigitalBrain::CollisionAvoid"}, false, false},
      {GunsJinkMode, {}, false, false},
      {MissileDefeatMode, {}, false, false},
      {LandingMode, {}, true, false},
      {DefensiveModes, {}, false, true},
      {RefuelingMode, {"DigitalBrain::AirRefuel"}, true, false},
      {SeparateMode, {}, false, false},
      {AccelMode, {}, false, false},
      {MergeMode, {}, false, false},
      {MissileEngageMode, {}, false, false},
      {GunsEngageMode, {}, false, false},
      {RoopMode, {}, false, false},
      {OverBMode, {}, false, false},
      {WVREngageMode, {}, false, false},
      {BVREngageMode, {}, false, false},
      {LoiterMode, {"DigitalBrain::Loiter"}, false, false},
      {FollowOrdersMode, {"DigitalBrain::FollowOrders"}, false, false},
      {RTBMode, {}, true, false},
      {WingyMode, {}, true, false},
      {BugoutMode, {}, false, false},
      {WaypointMode, {}, true, false},
      {GroundMnvrMode, {}, false, true},
      {LastValidMode, {}, false, true},
      {NoMode, {}, false, false},
      {-1, {}, false, true},
      {26, {}, false, true},
  };
  for (const Row& row : rows) {
    // Both captures are made anew for each row, so a message from one mode cannot satisfy or spoil
    // the check of the next.
    DebugCapture debug;
    LogCapture log;
    brain_->curMode = row.mode;
    // Equal last and current modes make the row a continuing mode, not a switch into it.
    brain_->lastMode = row.mode;
    // The value 1 is a marker: a mode that keeps its altitude overwrites it with trackZ, and any
    // other leaves it. Z is negative upwards, so -4321 is 4,321 ft up.
    brain_->holdAltitude = 1.0f;
    brain_->trackZ = -4321.0f;
    // The separation run fixes its altitude when it is entered. These rows start in the middle of
    // a run, so they supply that altitude themselves.
    if (row.mode == SeparateMode || row.mode == BugoutMode) brain_->bugoutAltitude = 4321.0f;
    // The target callout comes first in each frame, whatever the mode, and the mode's own routine
    // follows it.
    std::vector<std::string> want = {"DigitalBrain::TargetCallout"};
    want.insert(want.end(), row.routine.begin(), row.routine.end());
    EXPECT_EQ(Frame(), want) << row.mode;
    // The holding pattern keeps its altitude within 5,000 to 35,000 ft.
    const float kept = row.mode == WingyMode ? -5000.0f : -4321.0f;
    EXPECT_EQ(brain_->holdAltitude, row.keepsAltitude ? kept : 1.0f) << row.mode;
    // The newline belongs to the match: it ends the number, so a report for 26 could not pass as
    // one for 2.
    const std::string line = "digi.w: Invalid digi mode " + std::to_string(row.mode) + "\n";
    EXPECT_EQ(debug.Text().find(line) != std::string::npos, row.invalid) << row.mode << ": " << debug.Text();
    EXPECT_EQ(log.Count("Why are we here without current mode?"), row.mode == NoMode ? 1 : 0) << row.mode;
  }
}

TEST_F(BrainRunModeTest, ThePullUpFlagReRunsTheGroundCheckBeforeTheRoutinesThatAskForItAndFliesThePullUp) {
  // Set once for both rows. The ground check and the pull-up are stubs here and do not clear it.
  brain_->pullupFlag = 1;
  const struct {
    int mode;
    const char* routine;
  } rows[] = {{RefuelingMode, "DigitalBrain::AirRefuel"},
              {FollowOrdersMode, "DigitalBrain::FollowOrders"}};
  for (const auto& row : rows) {
    brain_->curMode = row.mode;
    // The order matters: the ground check runs before the routine that may steer the aircraft, and
    // the pull-up comes last.
    const std::vector<std::string> want = {"DigitalBrain::TargetCallout", "DigitalBrain::GroundAvoidCheck", row.routine,
                                           "DigitalBrain::PullUp"};
    EXPECT_EQ(Frame(), want) << row.mode;
  }
  // The held pull-up alone flies the pull-up too, without the ground check.
  brain_->pullupFlag = 0;
  brain_->pullupHold = 1;
  brain_->curMode = WingyMode;
  const std::vector<std::string> held = {"DigitalBrain::TargetCallout", "DigitalBrain::PullUp"};
  EXPECT_EQ(Frame(), held);
}

TEST_F(BrainRunModeTest, WithoutAPullUpTheTypesManeuverLimitAndTheAIRollLimitComeBack) {
  AirframeClass* af = aircraft_->theAirframe.get();
  // Stands in for limits left over from an earlier maneuver. With no pull-up flag or hold set, one
  // frame must replace both: the g limit with the type's own value, the roll limit with 100
  // degrees, about 1.745 rad.
  af->maxGs = 1.5f;
  af->maxRoll = 0.1f;
  brain_->curMode = AccelMode;
  Frame();
  EXPECT_EQ(af->maxGs, af->TypeInput(AeroInput::maxGs));
  EXPECT_NEAR(af->maxRoll, 100.0f * kPi / 180.0f, 1e-5f);
}

TEST_F(BrainRunModeTest, TheSeparationRunFixesItsHeadingAndAltitudeOnItsFirstFrame) {
  AircraftClass* bandit = Airborne();
  auto* entry = new SimTargetEntry(bandit);
  // The test's own reference keeps the entry alive while the brain points at it. It is released at
  // the end, after the brain's pointer is cleared.
  entry->Reference();
  brain_->targetEntry = entry;
  const struct {
    const char* name;
    float altitude;
    float targetBearing;  // relative to the nose, radians
    float yaw;
    float wantAltitude;
    float wantHeading;
  } rows[] = {
      {"from 12000 ft: 5000 ft", 12000.0f, 0.0f, 0.3f, 5000.0f, 0.3f - kPi},
      {"from 800 ft: 800 ft", 800.0f, 0.0f, 0.3f, 800.0f, 0.3f - kPi},
      {"just left of the nose, heading -1: yaw + az + pi", 3000.0f, -0.01f, -1.0f, 3000.0f, -1.01f + kPi},
      {"to the right: away from it", 3000.0f, 0.5f, 0.0f, 3000.0f, 0.5f - kPi},
      {"to the left: away from it", 3000.0f, -0.5f, 0.0f, 3000.0f, -0.5f + kPi},
  };
  for (const auto& row : rows) {
    aircraft_->SetPosition(1000.0, 2000.0, -row.altitude);
    Pose(row.yaw);
    const float bearing = row.yaw + row.targetBearing;
    // The bandit is 20,000 ft away along the world bearing and at the same altitude, so the
    // bearing off the nose is the row's value and the elevation is zero.
    bandit->SetPosition(1000.0 + 20000.0 * std::cos(bearing), 2000.0 + 20000.0 * std::sin(bearing), -row.altitude);
    // Coming from another mode makes this the run's first frame; without it, later rows would keep
    // the first row's heading and altitude.
    brain_->lastMode = WaypointMode;
    brain_->curMode = SeparateMode;
    Frame();
    EXPECT_FLOAT_EQ(brain_->bugoutAltitude, row.wantAltitude) << row.name;
    EXPECT_NEAR(brain_->bugoutHeading, row.wantHeading, 1e-4f) << row.name;
    // The track point lies 12,152.42 ft from the aircraft along the fixed heading. For a bearing
    // of 0.5 and yaw 0, the heading is about -2.64 and trackX is about 1000 - 10665 = -9665.
    EXPECT_NEAR(brain_->trackX, 1000.0f + 12152.42f * std::cos(row.wantHeading), 0.05f) << row.name;
    EXPECT_NEAR(brain_->trackY, 2000.0f + 12152.42f * std::sin(row.wantHeading), 0.05f) << row.name;
    EXPECT_EQ(brain_->trackZ, -row.wantAltitude) << row.name;
  }
  // The switch to the bugout keeps the run: the bandit and the aircraft moved, the run did not.
  const float heading = brain_->bugoutHeading, altitude = brain_->bugoutAltitude;
  // The first pass goes from separation to bugout and the second goes back, so neither direction
  // may count as a new run.
  for (int mode : {BugoutMode, SeparateMode}) {
    brain_->lastMode = brain_->curMode;
    brain_->curMode = mode;
    // Fixing the run again here would show: the altitude would become 5,000 ft instead of the kept
    // 3,000, and the heading would point away from the bandit's new place. The track point does
    // move, since it is laid from the current position.
    aircraft_->SetPosition(5000.0, 6000.0, -9000.0);
    bandit->SetPosition(5000.0, 26000.0, -9000.0);
    Frame();
    EXPECT_EQ(brain_->bugoutHeading, heading) << mode;
    EXPECT_EQ(brain_->bugoutAltitude, altitude) << mode;
    EXPECT_NEAR(brain_->trackX, 5000.0f + 12152.42f * std::cos(heading), 0.05f) << mode;
  }
  brain_->targetEntry = nullptr;
  entry->Release();
}

TEST_F(BrainRunModeTest, TheGunsFireOnlyWithATargetAGunAndALivingAircraft) {
  AircraftClass* bandit = Airborne();
  auto* entry = new SimTargetEntry(bandit);
  entry->Reference();
  const struct {
    bool target, gun, killed, fires;
  } rows[] = {
      {true, true, false, true},   {false, true, false, false}, {true, false, false, false},
      {true, true, true, false},   {false, false, true, false},
  };
  // The target sits on the tail guns' line in a burst: the step marks the gun as firing.
  entry->LocalData()->range = 3000.0f;
  // An azimuth of 3.1 rad is almost straight behind. The values are written into the entry
  // directly, so the bandit's real position is not used to set them up.
  entry->LocalData()->az = 3.1f;
  entry->LocalData()->el = 0.0f;
  const uint32_t savedTime = gSimElapsedMs.load();
  gSimElapsedMs = 10400;
  brain_->curMode = AccelMode;
  for (const auto& row : rows) {
    // Cleared for each row, or the burst of the first row would still read as firing in the next.
    brain_->gunFiring = false;
    brain_->targetEntry = row.target ? entry : nullptr;
    brain_->atcFlags = row.gun ? DigitalBrain::kHasGun : 0u;
    if (row.killed) {
      aircraft_->SetFlagNoDirty(0x800);
    } else {
      // The flag stays on the aircraft between rows, so a row with a living aircraft has to take
      // it off.
      aircraft_->UnSetFlagNoDirty(0x800);
    }
    Frame();
    EXPECT_EQ(brain_->gunFiring, row.fires) << row.target << row.gun << row.killed;
  }
  gSimElapsedMs = savedTime;
  aircraft_->UnSetFlagNoDirty(0x800);
  brain_->targetEntry = nullptr;
  entry->Release();
}

TEST_F(BrainRunModeTest, TheCloseInEngagementsEndTimeIsClearedBeyondTheWVRMode) {
  const struct {
    int last, current;
    bool cleared;
  } rows[] = {{GunsEngageMode, BVREngageMode, true}, {GunsEngageMode, WVREngageMode, false},
              {BVREngageMode, WaypointMode, true}, {WaypointMode, GunsEngageMode, false}};
  for (const auto& row : rows) {
    brain_->lastMode = row.last;
    brain_->curMode = row.current;
    brain_->wvrEngageEndTime = 5000;
    Frame();
    EXPECT_EQ(brain_->wvrEngageEndTime, row.cleared ? 0u : 5000u) << row.last << " -> " << row.current;
  }
}

TEST_F(BrainRunModeTest, ARadarInAnAirToGroundModeIsAskedForItsAirModeOffTheRoute) {
  auto radar = std::make_unique<AirModeRadar>();
  // The aircraft takes ownership of the radar below. This plain pointer stays usable while the
  // radar sits in its slot.
  AirModeRadar* r = radar.get();
  aircraft_->SetSensorSlots(1);
  aircraft_->SetSensor(0, std::move(radar));
  const struct {
    int mode;
    bool airToGround;
    bool asked;
  } rows[] = {{AccelMode, true, true}, {WaypointMode, true, false}, {AccelMode, false, false}};
  for (const auto& row : rows) {
    r->modes.clear();
    r->airToGround = row.airToGround;
    brain_->curMode = row.mode;
    Frame();
    // Comparing the whole list also checks that the radar is asked just once in the frame.
    EXPECT_EQ(r->modes, row.asked ? std::vector<int>{18} : std::vector<int>{}) << row.mode;
  }
}

TEST_F(BrainRunModeTest, TheLaserIsKeptUntilItsTime) {
  brain_->curMode = AccelMode;
  gSimElapsedMs = 10000;
  brain_->moreFlags = DigitalBrain::kKeepLasing;
  // At 10000 the time is still ahead and the flag stays. At 12001 it has passed and the frame
  // clears the flag.
  brain_->keepLasingTime = 12000;
  Frame();
  EXPECT_NE(brain_->moreFlags & DigitalBrain::kKeepLasing, 0u);
  gSimElapsedMs = 12001;
  Frame();
  EXPECT_EQ(brain_->moreFlags & DigitalBrain::kKeepLasing, 0u);
}

TEST_F(BrainRunModeTest, TheDebugLabelComposesTheMasksTexts) {
  // These give the "1:2" of the texts below: the flight position counted from one, 0 + 1, then the
  // skill level.
  brain_->skillLevel = 2;
  brain_->flightPosition = 0;
  brain_->missionClass = 3;
  brain_->missionType = 7;
  struct Row {
    int mask;
    int mode;
    const char* want;
  };
  // The texts are compared letter for letter, including their uneven capitals. Bit 0x1 adds the
  // position, skill and strength; without it, mask 0x2 leaves the bare mode name. Separation and
  // bugout share one text, and an invalid mode has its own.
  const Row rows[] = {
      {0x1, WaypointMode, "WaypointMode 1:2 strgth: 1.0000"},
      {0x1, GunsEngageMode, "GunsEngageMode 1:2 strgth: 1.0000"},
      {0x1, AccelMode, "AccelerateMode 1:2 strgth: 1.0000"},
      {0x1, GroundAvoidMode, "InvalidDigiMode 1:2 strgth: 1.0000"},
      {0x1, NoMode, "NoDigiMode 1:2 strgth: 1.0000"},
      {0x1, SeparateMode, "Separate/BugoutMode 1:2 strgth: 1.0000"},
      {0x1, WVREngageMode, "WVREngagemode 1:2 strgth: 1.0000"},
      {0x1, FollowOrdersMode, "FollowOrdersMode:57 1:2 strgth: 1.0000"},
      {0x1 | 0x8000, LoiterMode, "LoiterMode 1:2 strgth: 1.0000 tX: 1.5000 tY: -2.2500 tZ: -3000.0000"},
      {0x1 | 0x40, RoopMode, "RollOutOfPlaneMode 1:2 strgth: 1.0000 UNKNOWN"},
      {0x1 | 0x8, MergeMode, "MergeMode 1:2 strgth: 1.0000 AirliftMission SWEEP"},
      {0x2, OverBMode, "OverBankMode"},
      {0x200000, WaypointMode, "No TargetData"},
  };
  for (const Row& row : rows) {
    g_nShowDebugLabels = row.mask;
    brain_->curMode = brain_->lastMode = row.mode;
    // The LoiterMode row prints this point. Its routine is a not-built entry, so nothing there
    // steers to another point before the label is made.
    brain_->SetTrackPoint(1.5f, -2.25f, -3000.0f);
    // Emptied so that a frame that sends no label cannot pass on the text of the row before.
    drawable_.label.clear();
    Frame();
    EXPECT_EQ(drawable_.label, row.want) << row.mask << " " << row.mode;
  }
  // A pull-up shows.
  g_nShowDebugLabels = 0x1;
  brain_->curMode = WaypointMode;
  brain_->pullupFlag = 1;
  Frame();
  EXPECT_EQ(drawable_.label, "WaypointMode 1:2 strgth: 1.0000 Pullup");
  brain_->pullupFlag = 0;
  // The flag names in their order.
  g_nShowDebugLabels = 0x1 | 0x1000;
  // Both flag words are assigned whole, so flags left by the frames above cannot add names to the
  // list.
  brain_->atcFlags = 0x200000 | 0x1000;
  brain_->moreFlags = 0x2000 | 0x1;
  Frame();
  EXPECT_EQ(drawable_.label, "WaypointMode 1:2 strgth: 1.0000 WingmanReady ReachedIP KeepTryingRejoin AchievedTakeoff Glued");
  // Mask 0: nothing composed, nothing sent.
  g_nShowDebugLabels = 0;
  // The drawable still holds the last text, so the count is what shows that no label was sent.
  drawable_.sets = 0;
  Frame();
  EXPECT_EQ(drawable_.sets, 0);
  // A mask of 0 still writes to the buffer: the old contents are replaced by an empty, terminated
  // text.
  char label[DigitalBrain::kLabelSize] = "untouched";
  brain_->ComposeLabel("WaypointMode", label, sizeof label);
  EXPECT_STREQ(label, "");
}

// A label longer than its buffer is cut at the end and stays a terminated text.
TEST_F(BrainRunModeTest, ALabelLongerThanItsBufferIsCutToFit) {
  brain_->skillLevel = 2;
  brain_->flightPosition = 0;
  g_nShowDebugLabels = 0x1 | 0x1000 | 0x8000;
  // Turns on as many flag names as possible, to make the list long.
  brain_->atcFlags = 0xFFFFFFFFu;
  brain_->moreFlags = 0xFFFFFFFFu & ~DigitalBrain::kKeepLasing;
  char small[24];
  // Filled without a terminator, so the comparison below depends on ComposeLabel writing one. Of
  // the 24 bytes, 23 hold text, "WaypointMode 1:2 strgth", and the last one ends it.
  std::memset(small, 'x', sizeof small);
  brain_->ComposeLabel("WaypointMode", small, sizeof small);
  EXPECT_EQ(std::string(small), std::string("WaypointMode 1:2 strgth: 1.0000").substr(0, sizeof small - 1));
  char full[DigitalBrain::kLabelSize];
  brain_->ComposeLabel("WaypointMode", full, sizeof full);
  EXPECT_LT(std::strlen(full), sizeof full);
  // The full-size buffer must have room for the flag list at least up to this pair of names.
  EXPECT_NE(std::string(full).find(" WaitForTarget KeepTryingRejoin"), std::string::npos);
}

// A fire control computer in the sub mode the test sets.
class SubModeFireControl : public SimFireControl {
 public:
  using SimFireControl::SimFireControl;
  // Writes the inherited sub mode directly, so a row can choose one without going through the fire
  // control's own switching.
  void Set(int subMode) { subMode_ = subMode; }
};

// The closing-in and flat-feature flags, the locking emitter of the warning receiver and the
// selected weapon with its ripple settings in computed release.
TEST_F(BrainRunModeTest, TheLabelShowsClosingInTheFlatFeatureTheSpikeAndTheWeapon) {
  brain_->skillLevel = 2;
  brain_->flightPosition = 0;
  // The label takes the weapon's name from the class table, so the name the rows expect is written
  // there.
  std::strcpy(gClassTables.weapons[2].Name, "AIM-9M");
  SimWeapon weapon(TypeOf(missileWeapon));
  uint16_t ids[SMSBaseClass::kMaxHardpoints] = {};
  uint8_t counts[SMSBaseClass::kMaxHardpoints] = {};
  auto stores = std::make_unique<SMSClass>(aircraft_, ids, counts);
  // The stores, the fire control and the receiver are each handed to the aircraft. The plain
  // pointers kept here let the rows change them afterwards.
  SMSClass* sms = stores.get();
  aircraft_->Sms = std::move(stores);
  auto fcc = std::make_unique<SubModeFireControl>(aircraft_, 0);
  SubModeFireControl* computer = fcc.get();
  aircraft_->FCC = std::move(fcc);
  auto receiver = std::make_unique<FakeRwr>();
  FakeRwr* rwr = receiver.get();
  aircraft_->AddSensor(std::move(receiver));
  AircraftClass* emitter = Airborne();
  char spiked[64];
  // How a pointer is printed differs between C libraries. The expected text is therefore made with
  // the same format on the same address, not written out.
  std::snprintf(spiked, sizeof spiked, "Spiked by 0x%p", static_cast<const void*>(emitter));

  struct Row {
    int mask;
    bool held, flat, locked, selected;
    int subMode;
    std::string want;
  };
  const std::string basic = "WaypointMode 1:2 strgth: 1.0000";
  // Later parts replace the text instead of adding to it. A locking emitter under 0x400 drops the
  // basic part, and a selected weapon under 0x100 drops the spike as well. Without an emitter or
  // weapon, the text before it stands. The two state names need 0x1000 and appear in a fixed
  // order.
  const Row rows[] = {
      {0x1 | 0x1000, false, false, false, false, SimFireControl::kETE, basic + " Glued"},
      {0x1 | 0x1000, true, false, false, false, SimFireControl::kETE, basic + " Glued ClosingIn"},
      {0x1 | 0x1000, false, true, false, false, SimFireControl::kETE, basic + " Glued OnFlatFeature"},
      {0x1 | 0x1000, true, true, false, false, SimFireControl::kETE, basic + " Glued ClosingIn OnFlatFeature"},
      {0x1, true, true, false, false, SimFireControl::kETE, basic},
      {0x400, false, false, true, false, SimFireControl::kETE, spiked},
      {0x400, false, false, false, false, SimFireControl::kETE, "WaypointMode"},
      {0x1 | 0x400, false, false, true, false, SimFireControl::kETE, spiked},
      {0x100, false, false, false, true, SimFireControl::kETE, "AIM-9M"},
      {0x100, false, false, false, true, SimFireControl::kCCIP, "AIM-9M"},
      {0x100, false, false, false, true, SimFireControl::kCCRP, "AIM-9M (RipCnt 3:1 - BA 1500)"},
      {0x100, false, false, false, false, SimFireControl::kCCRP, "WaypointMode"},
      {0x1 | 0x400 | 0x100, false, false, true, true, SimFireControl::kETE, "AIM-9M"},
      {0x1 | 0x400 | 0x100, false, false, true, false, SimFireControl::kETE, spiked},
  };
  // The computed-release row prints these three: count 3 and ripples left 1 as "3:1", then the
  // burst altitude 1500. The other sub modes show the name alone.
  sms->rippleCount = 3;
  sms->ripplesLeft = 1;
  sms->burstAltitude = 1500.0f;
  for (const Row& row : rows) {
    g_nShowDebugLabels = row.mask;
    // Each row sets all five inputs and composes the label directly, so nothing carries over and
    // no mode routine can change them first.
    brain_->missileShotHeld = row.held ? 1 : 0;
    aircraft_->onFlatFeature = row.flat ? 1 : 0;
    rwr->emitter = row.locked ? emitter : nullptr;
    sms->curWeapon = row.selected ? &weapon : nullptr;
    computer->Set(row.subMode);
    char label[DigitalBrain::kLabelSize];
    brain_->ComposeLabel("WaypointMode", label, sizeof label);
    EXPECT_EQ(std::string(label), row.want) << row.mask << " " << row.held << row.flat << row.locked << row.selected;
  }
  // Through the frame: the label sent is the composed one.
  g_nShowDebugLabels = 0x100;
  sms->curWeapon = &weapon;
  computer->Set(SimFireControl::kCCRP);
  brain_->curMode = brain_->lastMode = WaypointMode;
  Frame();
  EXPECT_EQ(drawable_.label, "AIM-9M (RipCnt 3:1 - BA 1500)");
  // The weapon lives on this test's stack while the stores belong to the aircraft, so the pointer
  // is taken back before the weapon goes out of scope.
  sms->curWeapon = nullptr;
  rwr->emitter = nullptr;
}

}  // namespace
}  // namespace simtest

namespace simtest {
namespace {

// The aircraft's own frame, with the brain the program registers, runs the mode and labels the
// aircraft with the mode's text and the basic part.
TEST_F(BrainRunModeTest, TheAircraftsFrameFliesTheModeAndLabelsIt) {
  AircraftClass* a = Airborne();
  // Checks the type first and stops the test if it is wrong, so the static cast below is valid.
  ASSERT_NE(dynamic_cast<DigitalBrain*>(a->theBrain.get()), nullptr);
  auto* brain = static_cast<DigitalBrain*>(a->theBrain.get());
  // Skill 1 instead of 2 changes the label to "1:1", which shows that the text comes from this
  // aircraft's brain and not from the fixture's usual setup.
  brain->skillLevel = 1;
  LabelDrawable drawable;
  a->SetDrawable(&drawable);
  g_nShowDebugLabels = 1;
  gSimElapsedMs = gSimElapsedMs.load() + 20;
  a->Exec();
  // The drawable is local to this test and must be detached before it is destroyed. Its label
  // stays readable for the check.
  a->SetDrawable(nullptr);
  EXPECT_EQ(drawable.label, "WaypointMode 1:1 strgth: 1.0000");
}

}  // namespace
}  // namespace simtest

// The fire control computer's missile solutions: the air-to-air launch-zone scale, ranges and
// caged locks, the steering circle, the tones, the time-to-impact countdown against a reference
// script, the HARM fractions and the electro-optical missile's fixed zone and lock window.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "AvionicsTestSupport.h"
#include "ExternalTool.h"
#include "app/ConfigVars.h"
#include "app/PlayerOptions.h"
#include "sim/avionics/FireControlMissileSupport.h"
#include "sim/avionics/FireControlMissileTones.h"
#include "sim/core/base/SimTarget.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/objects/RelGeom.h"
#include "sim/core/objects/SimFeature.h"
#include "vu/core/VuDatabase.h"
#include "sim/input/SimInputs.h"
#include "sim/sensors/Hts.h"
#include "sim/sensors/Sensor.h"
#include "sim/weapons/Missile.h"
#include "sim/weapons/MissileData.h"

namespace avionicstest {
namespace {

using F = FireControlComputer;

// A computer put straight into a mode pair over the test's aircraft.
class ModeComputer : public FireControlComputer {
 public:
  explicit ModeComputer(SimVehicleClass* owner) : FireControlComputer(owner, 0) {}
  // Writes the mode pair straight into the inherited fields, so no mode-selection code runs and
  // the rest of the computer's state stays as the test left it.
  void Modes(int master, int sub) {
    masterMode_ = master;
    subMode_ = sub;
  }
};

// Stores whose current weapon is the test's missile.
class MissileStores : public FakeStores {
 public:
  using FakeStores::FakeStores;
  // The missile is borrowed from the fixture. Both overrides read the same pointer, so clearing it
  // turns the two answers to "no weapon" together.
  SimBaseClass* CurrentWeaponObject() const override { return missile; }
  bool HasCurrentWeapon() const override { return missile != nullptr; }
  MissileClass* missile = nullptr;
};

// A target entry held for the test (the entry frees itself at the last release).
struct HeldEntry {
  // Takes one reference that the destructor gives back, so the entry cannot free itself while a
  // test still reads it, even after the computer or the missile has let go.
  explicit HeldEntry(VuEntity* object) : entry(new SimTargetEntry(object)) { entry->Reference(); }
  ~HeldEntry() { entry->Release(); }
  SimTargetEntry* entry;
};

// The aircraft owns the stores, the fixture owns the computer and the missile, and raw pointers
// run between them: stores to missile, missile to range table. TearDown therefore takes things
// apart by hand in a fixed order instead of leaving it to the member destructors.
class FireControlMissileTest : public AvionicsTest {
 protected:
  void SetUp() override {
    AvionicsTest::SetUp();
    auto own = std::make_unique<MissileStores>(aircraft);
    // The raw pointer is taken before the move, because afterwards the aircraft owns the stores
    // and the local pointer is empty.
    stores = own.get();
    aircraft->Sms = std::move(own);
    computer = std::make_unique<ModeComputer>(aircraft);
    computer->SetSms(stores);
    missile = std::make_unique<MissileClass>(simtest::TypeOf(simtest::missileWeapon));
    stores->missile = missile.get();
    // A flat range table: every entry the same greatest range.
    range.numAltBreakpoints = range.numVelBreakpoints = range.numAzBreakpoints = 2;
    range.altBreakpoints = {0.0f, 60000.0f};
    range.velBreakpoints = {0.0f, 3000.0f};
    range.azBreakpoints = {0.0f, 3.2f};
    // Eight entries are 2 x 2 x 2 breakpoints. With all of them equal, a lookup inside the table
    // gives 60000 ft whatever the altitude, speed or angle.
    range.table.assign(8, 60000.0f);
    // The missile only points at the table. As a member declared after the missile, the table
    // would be destroyed first, so TearDown resets the missile while the table still exists.
    missile->rangeData = &range;
    savedRne = g_nRNESpeed;
  }
  void TearDown() override {
    // A global shared with every other test in the program, hence the copy in SetUp and the
    // restore here.
    g_nRNESpeed = savedRne;
    missile->DropTarget();
    computer.reset();
    // Cleared before the missile is destroyed, so the stores, which live on in the aircraft, never
    // hand out a dead pointer.
    stores->missile = nullptr;
    missile.reset();
    SimDriver.motionOn = 0;
    // The base comes last: the computer was built on the aircraft, so it has to be gone before the
    // base fixture is taken down.
    AvionicsTest::TearDown();
  }
  // An aircraft at the range ahead of the test's one, seen through an entry.
  std::unique_ptr<HeldEntry> TargetAt(float feet, float az = 0.0f, float el = 0.0f) {
    AircraftClass* other = Airborne(1);
    auto held = std::make_unique<HeldEntry>(other);
    // Range and angles are written into the entry by hand, not worked out from the two aircraft's
    // positions, so a test can pick them freely. The caller must keep the returned holder for as
    // long as it uses the entry.
    SimTargetLocalData* data = held->entry->LocalData();
    data->range = feet;
    data->az = az;
    data->el = el;
    return held;
  }

  MissileStores* stores = nullptr;
  std::unique_ptr<ModeComputer> computer;
  std::unique_ptr<MissileClass> missile;
  MissileRangeData range;
  int savedRne = 130;
};

// The scale steps between 0 and 30381.055 ft, which is 5 nm at 6076.211 ft. The switch has a dead
// band from 0.9 to 0.95 of that, about 27343 to 28862 ft, and inside it the last value stays.
TEST_F(FireControlMissileTest, TheLaunchZoneScaleFollowsTheRadarAndKeepsItsBandBetweenTheTwoLimits) {
  stores->SetWeaponType(F::wtAim120);
  computer->Modes(F::Missile, F::Aim120);
  computer->Exec(nullptr, nullptr, nullptr);
  // 121524.22 ft is 20 nm, the value used when the aircraft carries no radar.
  EXPECT_FLOAT_EQ(computer->missileMaxRange, 121524.22f) << "no radar";
  FakeRadar* radar = GiveRadar();
  (void)radar;
  struct Row {
    float range;
    float expected;
  };
  // The fake radar reports no range scale: "the radar's scale" reads 0 here.
  const Row rows[] = {{20000.0f, 30381.055f}, {27342.0f, 30381.055f}, {28000.0f, 30381.055f}, {28863.0f, 0.0f},
                      {28000.0f, 0.0f}, {27342.0f, 30381.055f}};
  // The order of the rows matters, since one computer runs through them all. 28000 ft lies inside
  // the band and appears twice: after 27342 it keeps 30381.055, after 28863 it keeps 0.
  for (const Row& row : rows) {
    auto target = TargetAt(row.range);
    computer->Exec(target->entry, nullptr, nullptr);
    EXPECT_FLOAT_EQ(computer->missileMaxRange, row.expected) << row.range;
    // The holder dies at the end of each pass, so the computer lets go of the entry first.
    // Dropping the target must not reset the scale, or the rows inside the band would lose their
    // history.
    computer->DropTarget();
  }
}

TEST_F(FireControlMissileTest, NoEscapeRangesUseTheSimpleFractionsOrTheEscapeSpeedAndNeverFallBelowRMin) {
  stores->SetWeaponType(F::wtAim120);
  computer->Modes(F::Missile, F::Aim120);
  auto target = TargetAt(40000.0f);
  // Zero selects the simple fractions; any comparison with the escape-speed formula needs the
  // global set again, as is done further down.
  g_nRNESpeed = 0;
  computer->Exec(target->entry, nullptr, nullptr);
  ASSERT_TRUE(computer->shootCue);
  const float rMax = computer->missileRMax;
  EXPECT_GT(rMax, 0.0f);
  EXPECT_FLOAT_EQ(computer->missileRneMax, 0.75f * rMax);
  EXPECT_FLOAT_EQ(computer->missileRneMin, std::max(0.2f * rMax, computer->missileRMin));
  // A short envelope: RneMin is raised to RMin.
  range.table.assign(8, 3000.0f);
  computer->Exec(target->entry, nullptr, nullptr);
  // Confirms that the short table really reaches the case under test: RMin must exceed a fifth of
  // RMax, otherwise the next line would not show the floor at work.
  EXPECT_GT(computer->missileRMin, 0.2f * computer->missileRMax);
  EXPECT_FLOAT_EQ(computer->missileRneMin, computer->missileRMin);
  // With the escape speed the formula holds (own speed, target at rest, head-on).
  g_nRNESpeed = 130;
  // Puts the long table back, as the formula is to be checked on a normal envelope and not on one
  // held up by RMin.
  range.table.assign(8, 60000.0f);
  computer->Exec(target->entry, nullptr, nullptr);
  const float own = aircraft->GetVt();
  const float ts = static_cast<AircraftClass*>(target->entry->BaseData())->GetVt();
  // The factor 1.687836 turns 130 knots into 219.4 ft/s. With both aircraft at 800 ft/s the result
  // would be RMax x 1500 / 3100 x (2300 - 1019.4) / 1500, about 0.41 RMax.
  const float expected =
      computer->missileRMax * 1500.0f / (own + ts + 1500.0f) * (own + 1500.0f - (130.0f * 1.687836f + ts)) / 1500.0f;
  EXPECT_NEAR(computer->missileRneMax, expected, 1e-2f);
  EXPECT_GE(computer->missileRneMin, computer->missileRMin);
}

// The rows sit just inside and just outside the limits: about 0.03 rad with the spot setting and
// 0.06 rad without it.
TEST_F(FireControlMissileTest, ACagedSeekerTakesOnlyALockNearTheTargetAngles) {
  stores->SetWeaponType(F::wtAim9);
  stores->missilePowerState = 2;
  computer->Modes(F::Missile, F::Aim9);
  struct Row {
    bool spot;
    float offset;
    bool locks;
  };
  const Row rows[] = {{true, 0.029f, true}, {true, 0.031f, false}, {false, 0.059f, true}, {false, 0.061f, false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.offset);
    missile->isCaged = 1;
    missile->isSlave = 0;
    missile->isSpot = row.spot ? 1 : 0;
    missile->DropTarget();
    computer->missileTargetAz = 0.0f;
    computer->missileTargetEl = -0.06f;
    // The offset is added to both angles, measured from the seeker's -0.06 rad elevation and not
    // from zero. An error in the reference angle would therefore move the rows across the limit.
    auto target = TargetAt(10000.0f, row.offset, -0.06f + row.offset);
    // Here the entry is Exec's second argument and the first stays null, unlike the radar-target
    // tests above.
    computer->Exec(nullptr, target->entry, nullptr);
    EXPECT_EQ(missile->Target() != nullptr, row.locks);
    // Without this a lock from one row would still be there for the next and hide a refusal.
    missile->DropTarget();
  }
}

TEST_F(FireControlMissileTest, TheSteeringCircleShrinksAtTheEndsAndAnEmptyEnvelopeKeepsTheFullCircle) {
  SetLevel(3);
  // With these numbers the upper slope runs from 32000 to 40000 ft, so 36000 is half way and gives
  // 0.6 x 0.5 = 0.3. The lower one runs from 2000 to (30000 - 8000) / 2 = 11000 ft, so 6500 is
  // half way as well.
  computer->missileRMax = 40000.0f;
  computer->missileRMin = 2000.0f;
  computer->missileRneMax = 30000.0f;
  computer->missileRneMin = 8000.0f;
  missile->isSlave = 0;
  stores->SetWeaponType(F::wtAim120);
  struct Row {
    float range, size;
  };
  // Above 0.8 RMax it closes linearly to 0 at RMax (limited to 0.1); below (RneMax - RneMin) / 2
  // it opens from RMin.
  const Row rows[] = {{20000.0f, 0.6f}, {36000.0f, 0.3f}, {40000.0f, 0.1f}, {6500.0f, 0.3f}, {1000.0f, 0.1f}};
  for (const Row& row : rows) EXPECT_NEAR(computer->GetSteeringCircleSize(row.range), row.size, 1e-5f) << row.range;
  missile->isSlave = 1;
  // 20000 ft lies on neither slope, so the halving from 0.6 to 0.3 comes from the slaved seeker
  // alone.
  EXPECT_NEAR(computer->GetSteeringCircleSize(20000.0f), 0.3f, 1e-6f);
  // No range data: both spans are zero or negative, the circle stays full.
  missile->isSlave = 0;
  computer->missileRMax = 0.0f;
  computer->missileRMin = 0.0f;
  computer->missileRneMax = computer->missileRneMin = 0.0f;
  // With an empty envelope both slopes would divide by a zero span. The check covers range 0 too,
  // where the numerator is also zero.
  for (const float r : {0.0f, 1.0f, 5000.0f}) EXPECT_FLOAT_EQ(computer->GetSteeringCircleSize(r), 0.6f) << r;
  SetLevel(1);
  EXPECT_FLOAT_EQ(computer->GetSteeringCircleSize(36000.0f), 0.6f);
}

TEST_F(FireControlMissileTest, TheToneFollowsTheSignalTheCageAndThePowerState) {
  struct Row {
    const char* name;
    MissileToneInputs in;
    int sound;
    float pitch;
  };
  // Power states as the rows use them: 0 off, 1 warming up, 2 ready, 3 cooling. Left out, the
  // arguments mean power off and a seeker looking at the sky.
  auto with = [](float signal, bool caged, bool realistic, int power = 0, bool ground = false) {
    MissileToneInputs in;
    in.signal = signal;
    in.caged = caged;
    in.realistic = realistic;
    in.powerState = power;
    in.lookingAtGround = ground;
    return in;
  };
  // The frame time comes off the timer before the pitch is taken: 800 - 50 leaves 750 ms, and 1 -
  // 750 / 1500 gives 0.5.
  MissileToneInputs warming = with(0.0f, true, true, 1);
  warming.firstTimer = 800.0f;
  warming.frameMs = 50.0f;
  MissileToneInputs cooling = with(0.0f, true, true, 3);
  cooling.secondTimer = 24050.0f;
  cooling.frameMs = 50.0f;
  // The caged rows fit (0.5 + 2 x signal) / 4.5: signal 1.0 gives 2.5 / 4.5 and 1.5 gives 3.5 /
  // 4.5. Signal 3.0 would give 6.5 / 4.5, so the pitch is limited to 1.
  const Row rows[] = {
      {"growl without realistic avionics", with(0.0f, true, false), kGrowlSound, 0.44444445f},
      {"locked uncaged", with(1.2f, false, true), kLockToneSound, 1.0f},
      {"caged signal 1.0", with(1.0f, true, true), kGrowlSound, 2.5f / 4.5f},
      {"caged signal 1.5 (limited)", with(3.0f, true, true), kGrowlSound, 1.0f},
      {"caged signal 1.5", with(1.5f, true, true), kGrowlSound, 3.5f / 4.5f},
      {"power off over the sky", with(0.0f, true, true, 0), kSkyToneSound, 0.5f},
      {"warming up over the ground", [&] { auto in = warming; in.lookingAtGround = true; return in; }(), kGroundToneSound,
       1.0f - 750.0f / 1500.0f},
      {"ready", with(0.0f, true, true, 2), kSkyToneSound, 1.0f},
      {"cooling", cooling, kSkyToneSound, 0.8f},
  };
  for (const Row& row : rows) {
    const MissileTone tone = ChooseMissileTone(row.in);
    EXPECT_EQ(tone.sound, row.sound) << row.name;
    EXPECT_NEAR(tone.pitch, row.pitch, 1e-6f) << row.name;
  }
}

// The countdown frame by frame against the recurrence worked independently by a Python script.
TEST_F(FireControlMissileTest, TheCountdownMatchesItsRecurrenceAndStopsWhileMotionIsFrozen) {
  for (const float rate : {30.0f, 60.0f}) {
    SCOPED_TRACE(rate);
    auto target = TargetAt(30000.0f);
    target->entry->LocalData()->aspect = 0.3f;
    // A navigation mode on purpose: the countdown must run on in Exec whatever mode the pilot has
    // moved to after the shot.
    computer->Modes(F::Nav, F::ETE);
    computer->SetTarget(target->entry);
    computer->launchTOF = 25.0f;
    computer->launchAltitude = 10000.0f;
    computer->launchTargetSpeed = 600.0f;
    // The launch values are filled in before the mark, which starts the countdown from them.
    computer->MarkEvent();
    gMajorFrameRate = rate;
    SimDriver.motionOn = 1;
    const float own = aircraft->GetVt();
    std::ostringstream args;
    // The script takes its arguments by position, in this order: frame rate, range, flight time,
    // launch altitude, launch target speed, aspect, own speed. They must repeat the values set
    // above, or the two sides work different shots.
    args << " " << rate << " 30000 25 10000 600 0.3 " << own;
    const std::string out = testsupport::RunTool(std::string(SYSTEM_PYTHON) + " " + COUNTDOWN_REFERENCE + args.str());
    std::istringstream lines(out);
    float expected = 0.0f;
    int frames = 0;
    // The script's output sets the length of the run: one number is one frame. Comparing each
    // frame, and not just the end, shows where the two first part.
    while (lines >> expected) {
      computer->Exec(target->entry, nullptr, nullptr);
      ASSERT_NEAR(computer->timeToImpact, expected, 1e-4f) << "frame " << frames;
      ++frames;
    }
    // If the tool fails and prints nothing, the loop body never runs; this check keeps such a run
    // from passing.
    ASSERT_GT(frames, 100);
    EXPECT_FLOAT_EQ(computer->timeToImpact, 0.0f);
    // At the end the range goes to -1, a value no countdown in progress should show, and the
    // impact stamp is set 13 s past the simulation clock, which this loop never advances.
    EXPECT_FLOAT_EQ(computer->countdownRange, -1.0f);
    EXPECT_EQ(computer->impactStamp, gSimElapsedMs.load() + 13000u);
    // A new shot, then motion frozen: the countdown holds.
    computer->MarkEvent();
    computer->Exec(target->entry, nullptr, nullptr);
    const float held = computer->timeToImpact;
    SimDriver.motionOn = 0;
    for (int i = 0; i < 10; ++i) computer->Exec(target->entry, nullptr, nullptr);
    // Exec still runs ten times here, so the hold comes from the motion flag and not from a lack
    // of calls.
    EXPECT_FLOAT_EQ(computer->timeToImpact, held);
    computer->DropTarget();
  }
  // The frame rate is a global; later tests expect it back at 20.
  gMajorFrameRate = 20.0f;
}

TEST_F(FireControlMissileTest, ACountdownWithoutClosingSpeedOrFrameRateHoldsItsValues) {
  auto target = TargetAt(30000.0f);
  computer->SetTarget(target->entry);
  computer->launchTOF = 20.0f;
  computer->launchAltitude = 0.0f;
  // Running away faster than the missile closes.
  computer->launchTargetSpeed = 5000.0f;
  target->entry->LocalData()->aspect = 3.14159f;
  computer->MarkEvent();
  SimDriver.motionOn = 1;
  computer->Exec(target->entry, nullptr, nullptr);
  // The time stays at the launch flight time. Dividing a range by a closing speed that is zero or
  // negative would give an infinite or negative time instead.
  EXPECT_FLOAT_EQ(computer->timeToImpact, 20.0f);
  EXPECT_TRUE(std::isfinite(computer->countdownRange));
  // No frame rate.
  target->entry->LocalData()->aspect = 0.0f;
  computer->launchTargetSpeed = 0.0f;
  // The frame's length is the inverse of this rate, so zero must be caught before the division.
  // The target is now slow and the aspect zero, which leaves the rate as the only reason to hold.
  gMajorFrameRate = 0.0f;
  computer->Exec(target->entry, nullptr, nullptr);
  EXPECT_FLOAT_EQ(computer->timeToImpact, 20.0f);
  gMajorFrameRate = 20.0f;
}

// The sum decides, with the limit at 80 s: 50 + 29 = 79 is not yet active, 50 + 30 = 80 is. With
// the time to impact at 0 the sum is only 30, so the same clock gives false again.
TEST_F(FireControlMissileTest, TheActiveTestAddsTheSecondsSinceTheLaunchMark) {
  gSimElapsedMs = 100000;
  computer->MarkEvent();
  computer->timeToImpact = 50.0f;
  gSimElapsedMs = 129000;
  EXPECT_FALSE(computer->IsMissileActive());
  gSimElapsedMs = 130000;
  EXPECT_TRUE(computer->IsMissileActive());
  computer->timeToImpact = 0.0f;
  EXPECT_FALSE(computer->IsMissileActive());
}

TEST_F(FireControlMissileTest, HarmWithoutATargetAimsAtTheCursorAndWithOneTakesItsFractions) {
  auto own = std::make_unique<HtsClass>(0, aircraft);
  // Kept before the move, since the aircraft owns the sensor afterwards.
  HtsClass* hts = own.get();
  aircraft->AddSensor(std::move(own));
  stores->SetWeaponType(F::wtAgm88);
  computer->Modes(F::AirGroundHARM, F::HTS);
  // The situation display's 30 nm range, centred: 20 nm.
  computer->hsdFlags = F::kHsdDepressed;
  computer->hsdRangeIndex = 1;
  hts->cursorX = 0.0f;
  // One range unit above the own-ship mark stands for the full display range, so the cursor's
  // distance equals the 20 nm checked below.
  hts->cursorY = hts->kOwnShipY + hts->kUnitsPerRange;  // 20 nm ahead
  computer->Exec(nullptr, nullptr, nullptr);
  EXPECT_FALSE(computer->shootCue);
  EXPECT_EQ(hts->displayRange, 20);
  const float heading = aircraft->Yaw();
  // The cursor's distance is laid along the heading, with x taking the cosine and y the sine, so
  // heading 0 points along x.
  EXPECT_NEAR(missile->targetX, static_cast<float>(aircraft->XPos()) + 20.0f * 6076.211f * std::cos(heading), 1.0f);
  EXPECT_NEAR(missile->targetY, static_cast<float>(aircraft->YPos()) + 20.0f * 6076.211f * std::sin(heading), 1.0f);
  auto target = TargetAt(60000.0f);
  hts->SetSensorTarget(target->entry);
  // All three arguments are null: the target has to come from the HTS sensor, and the TargetEntry
  // check below confirms that the computer took it over.
  computer->Exec(nullptr, nullptr, nullptr);
  ASSERT_TRUE(computer->shootCue);
  const float rMax = computer->missileRMax;
  ASSERT_GT(rMax, 0.0f);
  // For an RMax of 60000 ft the three fractions would give 4500, 48000 and 12000 ft.
  EXPECT_FLOAT_EQ(computer->missileRMin, 0.075f * rMax);
  EXPECT_FLOAT_EQ(computer->missileRneMax, 0.8f * rMax);
  EXPECT_FLOAT_EQ(computer->missileRneMin, 0.2f * rMax);
  EXPECT_FLOAT_EQ(computer->missileMaxRange, 20.0f * 6076.211f);
  EXPECT_EQ(computer->TargetEntry(), target->entry);
  // Drop track lets go of both and clears the missile's aim point.
  computer->dropTrackCmd = true;
  computer->Exec(nullptr, nullptr, nullptr);
  // The command works once: Exec clears it, so the next target is not dropped as well.
  EXPECT_FALSE(computer->dropTrackCmd);
  EXPECT_EQ(hts->CurrentTarget(), nullptr);
  computer->DropTarget();
}

TEST_F(FireControlMissileTest, TheElectroOpticalMissilesZoneIsFixedAndMasterArmSafeNeverGivesAShootCue) {
  stores->SetWeaponType(F::wtAgm65);
  stores->current = 0;
  stores->stations = {{F::wtAgm65, F::wcAgm, 2}};
  computer->Modes(F::AirGroundMissile, F::BSGT);
  auto target = TargetAt(20000.0f);
  // One range lies inside the no-escape minimum and the other beyond RMax, yet the zone is the
  // same: 8 nm, with 0.075, 0.8 and 0.2 of it for the other limits.
  for (const float r : {5000.0f, 90000.0f}) {
    target->entry->LocalData()->range = r;
    computer->Exec(target->entry, nullptr, nullptr);
    EXPECT_FLOAT_EQ(computer->missileRMax, 48609.6875f);
    EXPECT_FLOAT_EQ(computer->missileRMin, 3645.7268f);
    EXPECT_FLOAT_EQ(computer->missileRneMax, 38887.75f);
    EXPECT_FLOAT_EQ(computer->missileRneMin, 9721.9375f);
    EXPECT_FLOAT_EQ(computer->missileActiveTime, -1.0f);
  }
  SetLevel(3);
  missile->SetParent(aircraft);
  stores->SetMasterArm(SimStores::kSafe);
  stores->missilePowerState = 2;
  // Power, target and parent are all in place, so the safe master arm is the only thing left to
  // refuse the cue, with or without the designate command.
  for (const bool designate : {false, true}) {
    computer->designateCmd = designate;
    computer->preDesignate = true;
    computer->Exec(target->entry, nullptr, nullptr);
    EXPECT_FALSE(computer->shootCue) << designate;
  }
  computer->DropTarget();
}

TEST_F(FireControlMissileTest, TheBoresightSeekerAimsAlongTheFlightPathOnlyWithItsPowerOn) {
  SetLevel(3);
  stores->SetWeaponType(F::wtAgm65);
  stores->current = 0;
  stores->stations = {{F::wtAgm65, F::wcAgm, 2}};
  stores->SetMasterArm(SimStores::kArm);
  missile->SetParent(aircraft);
  aircraft->autopilotType = AircraftClass::kAPOff;
  computer->Modes(F::AirGroundMissile, F::BSGT);
  missile->sensorArray[0] = std::make_unique<SensorClass>(aircraft);
  // The count goes with the array slot filled above; both are set by hand because the test builds
  // the seeker itself.
  missile->sensorCount = 1;
  // Diving at 10 degrees from 10000 ft over sea-level ground: the line meets it about 57600 ft on.
  const float dive = 10.0f * 0.01745329f;
  // The speed is 800 ft/s split along the dive. The vertical part is positive because z grows
  // downwards, as the negative heights elsewhere show.
  aircraft->SetDelta(800.0f * std::cos(dive) * std::cos(aircraft->Yaw()), 800.0f * std::cos(dive) * std::sin(aircraft->Yaw()),
                     800.0f * std::sin(dive));
  struct Row {
    int power;
    bool cue;
  };
  for (const Row row : {Row{2, true}, Row{0, false}}) {
    stores->missilePowerState = row.power;
    computer->preDesignate = true;
    computer->designateCmd = false;
    computer->Exec(nullptr, nullptr, nullptr);
    EXPECT_EQ(computer->shootCue, row.cue) << row.power;
    // With the power off there is no new aim point, so the coordinates would be those of the row
    // before and prove nothing.
    if (row.cue) {
      const float ahead = std::hypot(computer->targetX - static_cast<float>(aircraft->XPos()),
                                     computer->targetY - static_cast<float>(aircraft->YPos()));
      const float drop = computer->targetZ - static_cast<float>(aircraft->ZPos());
      EXPECT_NEAR(drop / ahead, std::tan(dive), 2e-3f);
      EXPECT_FLOAT_EQ(missile->targetX, computer->targetX);
    }
  }
  // The cursors slew the boresight line off the marker by 0.05 rad per frame at full deflection.
  stores->missilePowerState = 2;
  UserInputs.SetAxisValue(InputAxis::cursorX, 1.0f);
  computer->Exec(nullptr, nullptr, nullptr);
  // The axis is released after one frame, so exactly one slew step has been added.
  UserInputs.SetAxisValue(InputAxis::cursorX, 0.0f);
  EXPECT_TRUE(computer->shootCue);
  EXPECT_NEAR(computer->agSlewAz, 0.05f, 1e-6f);
  float az = 0.0f, el = 0.0f;
  // The angle is worked back from the aim point on the ground, which shows that the slew moved the
  // point itself and not just the stored angle.
  CalcRelAzElToPoint(aircraft, computer->targetX, computer->targetY, computer->targetZ, &az, &el);
  EXPECT_NEAR(az, 0.05f, 2e-3f);
}

TEST_F(FireControlMissileTest, TheCursorsSlewTheDesignatedAimPointOnTheGroundOrBySeekerAngles) {
  SetLevel(3);
  stores->SetWeaponType(F::wtAgm65);
  stores->current = 0;
  stores->stations = {{F::wtAgm65, F::wcAgm, 2}};
  stores->SetMasterArm(SimStores::kArm);
  stores->missilePowerState = 2;
  missile->SetParent(aircraft);
  missile->sensorArray[0] = std::make_unique<SensorClass>(aircraft);
  missile->sensorCount = 1;
  aircraft->autopilotType = AircraftClass::kAPOff;
  computer->Modes(F::AirGroundMissile, F::BSGT);
  const bool saved = g_bMavFixes;
  const float yaw = aircraft->Yaw();
  const float ox = static_cast<float>(aircraft->XPos()), oy = static_cast<float>(aircraft->YPos());
  // Clearing preDesignate makes the given point the designated one; left true, Exec would aim
  // along the boresight again.
  auto designateAt = [&](float ahead) {
    computer->preDesignate = false;
    computer->designateCmd = false;
    computer->targetX = ox + ahead * std::cos(yaw);
    computer->targetY = oy + ahead * std::sin(yaw);
    computer->targetZ = 0.0f;
  };
  // On the ground: 10000 ft below, 20000 ft ahead, q = 0.5, so a full y step is 750 ft along the
  // line of sight.
  g_bMavFixes = true;
  designateAt(20000.0f);
  UserInputs.SetAxisValue(InputAxis::cursorY, 1.0f);
  computer->Exec(nullptr, nullptr, nullptr);
  EXPECT_FALSE(computer->preDesignate);
  EXPECT_NEAR(std::hypot(computer->targetX - ox, computer->targetY - oy), 20750.0f, 1.0f);
  EXPECT_TRUE(computer->shootCue);
  // Beyond 210000 ft of slant range it goes back to the boresight.
  designateAt(215000.0f);
  computer->Exec(nullptr, nullptr, nullptr);
  EXPECT_TRUE(computer->preDesignate);
  EXPECT_FALSE(computer->shootCue);
  // Without the fixes the look angles move and the ground under them is the aim point.
  g_bMavFixes = false;
  designateAt(20000.0f);
  computer->targetAz = 0.0f;
  // Half a radian down from 10000 ft meets the ground about 18300 ft ahead, so the aim point now
  // follows from the angles and not from the 20000 ft set above.
  computer->targetEl = -0.5f;
  // The y axis still holds its full deflection from the first part and must be released, or the
  // elevation would move too.
  UserInputs.SetAxisValue(InputAxis::cursorY, 0.0f);
  UserInputs.SetAxisValue(InputAxis::cursorX, 1.0f);
  computer->Exec(nullptr, nullptr, nullptr);
  EXPECT_FALSE(computer->preDesignate);
  EXPECT_NEAR(computer->targetZ, 0.0f, 1.0f);
  EXPECT_NEAR(computer->targetAz, 0.025f, 1e-3f);
  UserInputs.SetAxisValue(InputAxis::cursorX, 0.0f);
  g_bMavFixes = saved;
}

TEST_F(FireControlMissileTest, WithoutALockTheNearestLiveFeatureWithinADegreeIsDesignated) {
  ASSERT_NE(SimDriver.SimDfeature, nullptr);
  stores->SetWeaponType(F::wtAgm65);
  stores->current = 0;
  stores->stations = {{F::wtAgm65, F::wcAgm, 2}};
  missile->sensorArray[0] = std::make_unique<SensorClass>(aircraft);
  missile->sensorCount = 1;
  aircraft->autopilotType = AircraftClass::kAPOff;
  computer->Modes(F::AirGroundMissile, F::BSGT);
  const float yaw = aircraft->Yaw();
  const float ax = static_cast<float>(aircraft->XPos()) + 20000.0f * std::cos(yaw);
  const float ay = static_cast<float>(aircraft->YPos()) + 20000.0f * std::sin(yaw);
  // Within tan(1 deg) x 22360 ft (390 ft): the near one wins over the farther; a dead one and one
  // out of reach are passed over.
  auto feature = [&](float offset, bool dead) {
    auto* f = new SimFeatureClass(simtest::TypeOf(simtest::building));
    f->SetPosition(ax + offset, ay, 0.0);
    if (dead) f->SetFlagNoDirty(SimFlag::dead);
    EXPECT_EQ(vuDatabase->SilentInsert(f), 1);
    SimDriver.AddFeature(f);
    return f;
  };
  SimFeatureClass* deadNear = feature(20.0f, true);
  SimFeatureClass* near = feature(150.0f, false);
  SimFeatureClass* farther = feature(300.0f, false);
  SimFeatureClass* outside = feature(-600.0f, false);
  // The references keep the four features alive until the end of the test, also after they leave
  // the driver's list.
  const VuScopedReference h1(deadNear), h2(near), h3(farther), h4(outside);
  computer->preDesignate = false;
  computer->designateCmd = false;
  computer->targetX = ax;
  computer->targetY = ay;
  computer->targetZ = 0.0f;
  computer->Exec(nullptr, nullptr, nullptr);
  ASSERT_NE(missile->Target(), nullptr);
  EXPECT_EQ(missile->Target()->BaseData(), near);
  // The range in the new entry is the slant range to the chosen feature, about 22495 ft, and not
  // that to the designated point.
  EXPECT_NEAR(missile->Target()->LocalData()->range, std::sqrt(20150.0f * 20150.0f + 10000.0f * 10000.0f), 50.0f);
  // The lock goes first, so the missile does not point at a feature that is being removed.
  missile->DropTarget();
  for (SimFeatureClass* f : {deadNear, near, farther, outside}) SimDriver.RemoveFeature(f);
}

// With the fixes on, the window in degrees is 0.6 - 9e-6 x range, never under 0.2. At 22222 ft
// that is 0.4, at 44444 ft the floor is reached, and at 1e6 ft the bare formula would be negative.
TEST(MissileLockWindow, ThePlayersWindowShrinksWithRangeFromSixTenthsToTwoTenthsOfADegree) {
  constexpr float kDegree = 0.01745329f;
  const bool saved = g_bMavFixes;
  g_bMavFixes = true;
  EXPECT_FLOAT_EQ(MissileLockWindow(true, 50000.0f), kDegree);
  EXPECT_FLOAT_EQ(MissileLockWindow(false, 0.0f), 0.6f * kDegree);
  EXPECT_NEAR(MissileLockWindow(false, 0.2f / 9e-6f), 0.4f * kDegree, 1e-7f);
  EXPECT_NEAR(MissileLockWindow(false, 0.4f / 9e-6f), 0.2f * kDegree, 1e-7f);
  EXPECT_FLOAT_EQ(MissileLockWindow(false, 1e6f), 0.2f * kDegree);
  g_bMavFixes = false;
  // Without the fixes the window is already 0.2 degrees at range zero, where the other branch
  // gives 0.6.
  EXPECT_FLOAT_EQ(MissileLockWindow(false, 0.0f), 0.0034906582f);
  g_bMavFixes = saved;
}

}  // namespace
}  // namespace avionicstest

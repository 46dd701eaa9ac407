// The tape player: loading, the play state, seeking, stepping and the rate under a fake timer,
// the cursors over the position chains and the switch events, interpolation, and damaged tapes.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <numbers>
#include <vector>

#include "TapePlayerFixture.h"
#include "graphics/drawables/DrawableBSP.h"
#include "graphics/drawables/DrawableTracer.h"
#include "sim/core/objects/SimFeature.h"

namespace acmitest {
namespace {

constexpr int kAircraftType = TypeOf(gamelayer::aircraft);

// With the default times this gives 21 records, 0.5 s and 150 ft apart along x. Tests rely on that
// spacing: from t0 = 0, record 3 is at 1.5 s and x = 450.
TapeBuilder OneFlight(float t0 = 10.0f, float t1 = 20.0f) {
  TapeBuilder tape;
  tape.entities.push_back(Straight(1, kAircraftType, kTapeAircraft, t0, t1, 0.5f, 300.0f));
  return tape;
}

struct Interpolated {
  int exists;
  float x, y, z, yaw, pitch, roll, speed, rate, radius;
};

// Seek steps until now is t.
void Goto(ACMITapePlayer& player, float t) {
  // Update moves a limited step towards t and the last step lands on t exactly, which is why
  // comparing floats with != ends the loop. The bound of 10000 keeps a player that stops moving
  // from hanging the test.
  for (int i = 0; i < 10000 && player.Now() != t; ++i) player.Update(t);
}

// Interpolate fills the outputs even when it returns 0, so the values are worth checking for an
// entity that is out of range.
Interpolated At(const ACMITapePlayer& player, int index) {
  Interpolated r{};
  r.exists = player.Interpolate(index, &r.x, &r.y, &r.z, &r.yaw, &r.pitch, &r.roll, &r.speed, &r.rate, &r.radius);
  return r;
}

using TapePlayerLoadTest = TapePlayerTest;

TEST_F(TapePlayerLoadTest, ALoadedTapeStartsPausedAtTimeZeroWithItsEntitiesOnTheirFirstRecords) {
  TapeBuilder tape = OneFlight();
  tape.withCallsigns = true;
  tape.callsigns.resize(2);
  // The callsign table is indexed by uid. The flight has uid 1, so its name goes into entry 1 and
  // entry 0 stays blank.
  std::snprintf(tape.callsigns[1].callsign, sizeof tape.callsigns[1].callsign, "Viper 1");
  ACMITapePlayer& player = Load(tape);
  // Loading does not move play time to the start of the tape: Now is 0 although StartTime is 10.
  // TotalTime is the length, 20 - 10 = 10.
  EXPECT_FLOAT_EQ(player.Now(), 0.0f);
  EXPECT_TRUE(player.Paused());
  EXPECT_FLOAT_EQ(player.Rate(), 0.0f);
  EXPECT_FLOAT_EQ(player.MaxRate(), 4.0f);
  EXPECT_FLOAT_EQ(player.ObjectScale(), 1.0f);
  EXPECT_FALSE(player.WingTrailsOn());
  EXPECT_FALSE(player.SmallStepMode());
  ASSERT_EQ(player.EntityCount(), 1);
  ASSERT_TRUE(player.HasCallsigns());
  EXPECT_STREQ(player.GetCallsignTable()[1].callsign, "Viper 1");
  EXPECT_FLOAT_EQ(player.StartTime(), 10.0f);
  EXPECT_FLOAT_EQ(player.TotalTime(), 10.0f);
}

TEST_F(TapePlayerLoadTest, ATapeThatIsMissingOrNotThisFormatStaysUnloaded) {
  ACMITapePlayer missing("none.vhs", nullptr, &view_, FakeClock);
  EXPECT_FALSE(missing.IsLoaded());
  // Each damaged file starts again from fresh bytes, so it has one fault and the refusal can be
  // put down to that fault.
  std::vector<uint8_t> bytes = OneFlight().Bytes();
  bytes[2] = 2;  // version 2
  std::ofstream(folder_ / "old.vhs", std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                            static_cast<std::streamsize>(bytes.size()));
  ACMITapePlayer old("old.vhs", nullptr, &view_, FakeClock);
  EXPECT_FALSE(old.IsLoaded());
  bytes = OneFlight().Bytes();
  bytes.resize(200);  // the sections run past the end
  std::ofstream(folder_ / "cut.vhs", std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), 200);
  ACMITapePlayer cut("cut.vhs", nullptr, &view_, FakeClock);
  EXPECT_FALSE(cut.IsLoaded());
  bytes = OneFlight().Bytes();
  // A float with all bits set is a NaN. Every ordered comparison with it is false, so a test
  // against the end of the tape would not hold play time back.
  for (const size_t at : {size_t{72}, size_t{73}, size_t{74}, size_t{75}}) bytes[at] = 0xff;  // total time NaN
  std::ofstream(folder_ / "nan.vhs", std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                            static_cast<std::streamsize>(bytes.size()));
  ACMITapePlayer nan("nan.vhs", nullptr, &view_, FakeClock);
  EXPECT_FALSE(nan.IsLoaded()) << "play time could never be clamped to it";
  // Playing an unloaded tape does nothing.
  cut.Update();
  cut.SeekFraction(0.5f);
  EXPECT_FLOAT_EQ(cut.Now(), 0.0f);
}

// Fast forward and a seek move the rate, the play time and the entity cursors away from their
// first values, so Close has something to restore.
TEST_F(TapePlayerLoadTest, CloseRestoresTheInitialPlayState) {
  ACMITapePlayer& player = Load(OneFlight());
  player.FastForward();
  player.SeekFraction(0.5f);
  player.Close();
  EXPECT_FALSE(player.IsLoaded());
  EXPECT_FLOAT_EQ(player.Now(), 0.0f);
  EXPECT_FLOAT_EQ(player.Rate(), 0.0f);
  EXPECT_FLOAT_EQ(player.MaxRate(), 4.0f);
  EXPECT_TRUE(player.Paused());
  EXPECT_EQ(player.EntityCount(), 0);
}

// A fraction covers the length less a margin of 0.1 s: half of a tape from 10 to 20 is 10 + 0.5 *
// 9.9 = 14.95. Fractions above 1 count as 1, and a tape shorter than the margin leaves no room to
// move.
struct SeekCase {
  const char* what;
  float t0, t1, fraction, expected;
};

TEST_F(TapePlayerTest, SeekingLandsInsideTheTapeAndStops) {
  const SeekCase cases[] = {
      {"to the end: 0.1 s before it", 10.0f, 20.0f, 1.0f, 19.9f},
      {"to the start", 10.0f, 20.0f, 0.0f, 10.0f},
      {"half way", 10.0f, 20.0f, 0.5f, 14.95f},
      {"beyond the end is clamped", 10.0f, 20.0f, 3.0f, 19.9f},
      {"a tape shorter than the margin stays at its start", 10.0f, 10.05f, 1.0f, 10.0f},
      {"a tape of no length seeks and returns", 10.0f, 10.0f, 1.0f, 10.0f},
  };
  for (const SeekCase& c : cases) {
    TapeBuilder tape;
    // Start and end are the same here, which gives one record. The second is added by hand at t1,
    // so lengths of 0.05 s and of zero can be made as well.
    TapeEntity e = Straight(1, kAircraftType, kTapeAircraft, c.t0, c.t0, 1.0f, 300.0f);
    e.positions.push_back(e.positions[0]);
    e.positions.back().time = c.t1;
    tape.entities.push_back(e);
    ACMITapePlayer& player = Load(tape);
    player.SeekFraction(c.fraction);
    EXPECT_NEAR(player.Now(), c.expected, 1e-4f) << c.what;
    player.SeekFraction(0.0f);
    EXPECT_NEAR(player.Now(), c.t0, 1e-4f) << c.what;
  }
}

TEST_F(TapePlayerTest, EachSeekStepMovesAtMostTwoTenthsOfASecond) {
  ACMITapePlayer& player = Load(OneFlight());
  // Brings play time from 0 to the start of the tape at 10 in one call. The count below depends on
  // it: (15 - 10) / 0.2 = 25 steps, and one more is allowed for a rounding remainder.
  player.Update(10.0f);
  const float target = 15.0f;
  int steps = 0;
  // The bound of 100 ends the loop if the target is not reached; the checks after it then fail.
  while (player.Now() != target && steps < 100) {
    const float before = player.Now();
    player.Update(target);
    EXPECT_LE(std::fabs(player.Now() - before), 0.2f + 1e-5f);
    EXPECT_TRUE(player.Seeking());
    ++steps;
  }
  EXPECT_GE(steps, 25);
  EXPECT_LE(steps, 26);
  EXPECT_FLOAT_EQ(player.Now(), target);
}

// A long frame gap is cut to 0.2 s, or to 0.0625 s in small step mode, so a stall does not make
// the tape jump. The sign follows the play direction.
struct GapCase {
  const char* what;
  bool small;
  bool reverse;
  float expected;
};

TEST_F(TapePlayerTest, ARealFrameGapOfASecondMovesNowByOneStepTimesTheRate) {
  const GapCase cases[] = {
      {"play", false, false, 0.2f},
      {"reverse play", false, true, -0.2f},
      {"small steps", true, false, 0.0625f},
      {"small steps backwards", true, true, -0.0625f},
  };
  for (const GapCase& c : cases) {
    ACMITapePlayer& player = Load(OneFlight());
    // Starting in the middle leaves room to move in both directions.
    player.SeekFraction(0.5f);
    player.SetSmallStepMode(c.small);
    if (c.reverse) {
      player.ReversePlay();
    } else {
      player.Play();
    }
    const float from = player.Now();
    Frame(5000);  // the first frame only unpauses: no jump however long the pause was
    EXPECT_FLOAT_EQ(player.Now(), from) << c.what;
    EXPECT_FALSE(player.Paused()) << c.what;
    Frame(1000);
    EXPECT_NEAR(player.Now() - from, c.expected, 1e-5f) << c.what;
    // 50 ms is below both caps, so it passes in full, in small step mode too.
    Frame(50);
    EXPECT_NEAR(player.Now() - from, c.expected + (c.reverse ? -0.05f : 0.05f), 1e-5f) << c.what;
  }
}

// The rate starts at 1 and grows by 1 for each second of real time, so it is 1 + 6 = 7 after 60
// frames of 100 ms and 8 after 70. The whole run covers about 40 s of tape, and 200 s keep it
// clear of the ends.
TEST_F(TapePlayerTest, FastForwardReachesEightTimesRealTimeAfterSevenSeconds) {
  TapeBuilder tape = OneFlight(0.0f, 200.0f);
  for (const bool reverse : {false, true}) {
    ACMITapePlayer& player = Load(tape);
    if (reverse) {
      player.SeekFraction(1.0f);
      player.FastReverse();
    } else {
      player.FastForward();
    }
    // This frame just unpauses; the ramp is counted from the next one.
    Frame(100);
    for (int frame = 0; frame < 60; ++frame) Frame(100);
    EXPECT_NEAR(std::fabs(player.Rate()), 7.0f, 1e-3f);
    for (int frame = 0; frame < 10; ++frame) Frame(100);
    EXPECT_NEAR(player.Rate(), reverse ? -8.0f : 8.0f, 1e-3f);
    for (int frame = 0; frame < 10; ++frame) Frame(100);
    EXPECT_NEAR(player.Rate(), reverse ? -8.0f : 8.0f, 1e-3f) << "held at the maximum";
  }
}

TEST_F(TapePlayerTest, StopHoldsNowWhileRealTimeRuns) {
  ACMITapePlayer& player = Load(OneFlight());
  player.Play();
  // The first frame unpauses and the second moves the tape, so Stop is called on a tape that is
  // really playing.
  Frame(10);
  Frame(100);
  const float at = player.Now();
  player.Stop();
  Frame(1000);
  EXPECT_FLOAT_EQ(player.Now(), at);
}

TEST_F(TapePlayerTest, AnEntityWhoseFirstRecordIsAfterNowIsOutOfRangeWithItsFirstValues) {
  TapeBuilder tape = OneFlight();
  // Covers 15 to 18 s of a tape that runs from 10 to 20, which leaves moments before its first
  // record and after its last. At 100 ft/s from x = 5000 it ends at 5300.
  TapeEntity late = Straight(2, kAircraftType, kTapeAircraft, 15.0f, 18.0f, 1.0f, 100.0f, 5000.0f);
  late.positions[0].yaw = 1.0f;
  tape.entities.push_back(late);
  ACMITapePlayer& player = Load(tape);
  player.SeekFraction(0.2f);  // 11.98 s
  EXPECT_EQ(player.IsEntityInRange(1), 0);
  EXPECT_EQ(player.GetRadarTarget(1), -1);
  const Interpolated r = At(player, 1);
  EXPECT_EQ(r.exists, 0);
  EXPECT_FLOAT_EQ(r.x, 5000.0f);
  EXPECT_FLOAT_EQ(r.yaw, 1.0f);
  EXPECT_FLOAT_EQ(r.speed, 0.0f);
  // The range is judged for each entity by its own records, so the first flight exists at the same
  // moment.
  EXPECT_EQ(player.IsEntityInRange(0), 1);
  // After its last record it is out of range again, with its last values.
  player.SeekFraction(1.0f);
  EXPECT_EQ(player.IsEntityInRange(1), 0);
  EXPECT_FLOAT_EQ(At(player, 1).x, 5300.0f);
}

// The result counts on from the first angle and is not brought back into a fixed range: 350 to 10
// is a turn of +20, so the middle is 360 and not 0, and -170 to 170 is a turn of -20, so the
// middle is -180.
struct AngleCase {
  const char* what;
  float from, to, expectedMiddle;  // degrees
};

TEST_F(TapePlayerTest, AnglesInterpolateTheShortWayRound) {
  const AngleCase cases[] = {
      {"350 to 10 passes through 0", 350.0f, 10.0f, 360.0f},
      {"10 to 350 passes through 0", 10.0f, 350.0f, 0.0f},
      {"-170 to 170 passes through 180", -170.0f, 170.0f, -180.0f},
      {"a small turn", 20.0f, 40.0f, 30.0f},
  };
  for (const AngleCase& c : cases) {
    TapeBuilder tape = OneFlight(0.0f, 2.0f);
    auto& positions = tape.entities[0].positions;
    // All records share the first angle except the one at 1.5 s. The time 1.25 is then exactly
    // half way through the turn, from record 2 at 1.0 to record 3.
    for (auto& p : positions) p.yaw = p.roll = c.from * std::numbers::pi_v<float> / 180.0f;
    positions[3].yaw = positions[3].roll = c.to * std::numbers::pi_v<float> / 180.0f;  // t = 1.5
    ACMITapePlayer& player = Load(tape);
    Goto(player, 1.25f);
    const Interpolated r = At(player, 0);
    ASSERT_EQ(r.exists, 1) << c.what;
    EXPECT_NEAR(r.yaw * 180.0f / std::numbers::pi_v<float>, c.expectedMiddle, 1e-3f) << c.what;
    EXPECT_NEAR(r.roll, r.yaw, 1e-6f) << c.what;
  }
}

TEST_F(TapePlayerTest, TwoRecordsOfOneMomentGiveTheLaterOnesValuesAndNoSpeed) {
  TapeBuilder tape = OneFlight(0.0f, 2.0f);
  auto& positions = tape.entities[0].positions;
  // A copy, not a reference: the insert below shifts the elements and may move the whole vector.
  // It goes in after the original, which makes it the later of the two.
  TapePosition twin = positions[2];  // t = 1.0
  twin.x += 40.0f;
  positions.insert(positions.begin() + 3, twin);
  ACMITapePlayer& player = Load(tape);
  Goto(player, 1.0f);
  const Interpolated r = At(player, 0);
  EXPECT_EQ(r.exists, 1);
  // The cursor is on the twin (the last record at or before now) and interpolates onwards.
  EXPECT_FLOAT_EQ(r.x, twin.x);
  // Between the twins the time difference is 0, and dividing a distance by it would give infinity
  // or NaN.
  EXPECT_FALSE(std::isnan(r.speed) || std::isnan(r.rate) || std::isnan(r.radius));
}

// The radius is worked out by dividing by the turn rate, so a rate of 0 needs its own answer,
// which is a radius of 0. Standing still has no direction of flight either, so that case is tried
// as well.
TEST_F(TapePlayerTest, StandingStillOrFlyingStraightGivesTurnRateZeroNotNaN) {
  for (const float speed : {0.0f, 250.0f}) {
    TapeBuilder tape = OneFlight(0.0f, 3.0f);
    tape.entities[0] = Straight(1, kAircraftType, kTapeAircraft, 0.0f, 3.0f, 0.5f, speed);
    ACMITapePlayer& player = Load(tape);
    player.SeekFraction(0.5f);
    const Interpolated r = At(player, 0);
    EXPECT_EQ(r.exists, 1);
    EXPECT_FLOAT_EQ(r.rate, 0.0f) << speed;
    EXPECT_FLOAT_EQ(r.radius, 0.0f) << speed;
    EXPECT_NEAR(r.speed, speed, 1e-2f);
  }
}

TEST_F(TapePlayerTest, ATurnGivesItsRateAndRadius) {
  // A circle of radius 3000 ft flown at 10 degrees a second, a record a second.
  TapeBuilder tape;
  TapeEntity e;
  e.uid = 1, e.type = kAircraftType, e.flags = kTapeAircraft;
  for (int t = 0; t <= 10; ++t) {
    const double a = t * 10.0 * std::numbers::pi / 180.0;
    TapePosition p;
    p.time = static_cast<float>(t);
    p.x = static_cast<float>(3000.0 * std::sin(a));
    p.y = static_cast<float>(3000.0 * (1.0 - std::cos(a)));
    p.z = -8000.0f;
    e.positions.push_back(p);
  }
  tape.entities.push_back(e);
  ACMITapePlayer& player = Load(tape);
  player.SeekFraction(0.5f);
  const Interpolated r = At(player, 0);
  EXPECT_NEAR(r.rate, 10.0f, 1e-2f);
  // Speed is measured along the straight line between two records, not along the arc: 2 * 3000 *
  // sin(5 degrees) = 522.9 ft/s against 523.6 on the circle. The radius derived from it is
  // therefore about 2996 ft, slightly under 3000.
  const double chordSpeed = 2.0 * 3000.0 * std::sin(5.0 * std::numbers::pi / 180.0);
  EXPECT_NEAR(r.speed, chordSpeed, 1e-2);
  EXPECT_NEAR(r.radius, (360.0 / 10.0) * chordSpeed / 6.2831855, 0.5);
}

// An event holds both its new and its previous value, since playing backwards over it has to put
// the previous one back. The last two numbers of an event are new, then previous; for a DOF they
// are the bits of a float.
TEST_F(TapePlayerTest, SteppingBackAcrossASwitchEventRestoresTheOldMaskAndForwardSetsTheNewOne) {
  TapeBuilder tape = OneFlight(0.0f, 4.0f);
  // The opening snapshot (new = previous), then the gear switch 2 going from 1 to 0 at 2.0 s, and
  // DOF 3 moving from 0 to 0.5 rad at 3.0 s.
  tape.entities[0].events = {{0.0f, 1, 2, 1, 1}, {2.0f, 1, 2, 0, 1},
                             {3.0f, 2, 3, TapeBuilder::Bits(0.5f), TapeBuilder::Bits(0.0f)}};
  ACMITapePlayer& player = Load(tape);
  auto* model = dynamic_cast<DrawableBSP*>(player.GetEntityData(0)->drawable.get());
  ASSERT_NE(model, nullptr);
  // The checks below index the switch and DOF arrays directly, so the model must have entries 2
  // and 3.
  ASSERT_GT(model->instance.SwitchCount(), 2);
  ASSERT_GT(model->instance.DOFCount(), 3);
  model->SetSwitchMask(2, 1);
  // 0.05 s past the event, so that a step of 0.1 s back crosses it and lands at 1.95.
  Goto(player, 2.05f);
  EXPECT_EQ(model->instance.switches[2], 0u) << "forward across the event: its new mask";
  player.Step(-0.1f);
  EXPECT_FLOAT_EQ(player.Now(), 1.95f);
  EXPECT_EQ(model->instance.switches[2], 1u) << "back across it: its previous mask";
  player.Step(0.1f);
  EXPECT_EQ(model->instance.switches[2], 0u);
  Goto(player, 3.05f);
  EXPECT_FLOAT_EQ(model->instance.DOFs[3].rotation, 0.5f);
  player.Step(-0.1f);
  EXPECT_FLOAT_EQ(model->instance.DOFs[3].rotation, 0.0f);
}

TEST_F(TapePlayerTest, DamagedLinksEndTheChainInsteadOfReadingOutsideTheTape) {
  std::vector<uint8_t> bytes = OneFlight(0.0f, 4.0f).Bytes();
  const size_t positions = kTapeHeaderSize + kTapeEntitySize;
  // Writes a 32-bit value in little-endian order at a byte offset inside one position record.
  // Offset 49 is the link to the next record and 53 the link to the previous one, both counted
  // from the start of the file.
  auto patch = [&](size_t record, size_t field, int32_t value) {
    for (int i = 0; i < 4; ++i) {
      bytes[positions + record * kTapeChainSize + field + static_cast<size_t>(i)] =
          static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i));
    }
  };
  patch(2, 49, 0x7fffff00);               // next: far outside the file
  patch(4, 49, static_cast<int32_t>(positions + 1 * kTapeChainSize));  // next: backwards (a loop)
  patch(5, 53, 13);                       // previous: not on a record
  patch(6, 49, static_cast<int32_t>(positions + 6 * kTapeChainSize + 3));  // next: inside a record
  std::ofstream(folder_ / "bad.vhs", std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  ACMITapePlayer player("bad.vhs", nullptr, &view_, FakeClock);
  // Bad links do not stop the tape from loading, unlike sections that run past the end of the
  // file. They are dealt with when the chain is followed.
  ASSERT_TRUE(player.IsLoaded());
  for (float f = 0.0f; f <= 1.0f; f += 0.05f) {
    player.SeekFraction(f);
    player.UpdateEntities();
    const Interpolated r = At(player, 0);
    EXPECT_FALSE(std::isnan(r.x));
  }
  // The chain ends at record 2: the entity stays on it.
  player.SeekFraction(1.0f);
  // Record 2 is at 1.0 s, so x is 1.0 * 300 = 300. Its bad link cuts off everything behind it.
  EXPECT_FLOAT_EQ(At(player, 0).x, 300.0f);
}

// What a seek leaves behind: the play state, the entity's cursors and place, its gear switch, the
// tracer and where it is drawn, and the feature's damage.
struct SeekState {
  float now, rate, frameStep;
  int32_t positionCursor, eventCursor;
  Interpolated at;
  uint32_t gear;
  bool tracer;
  float tracerX;
  int featureStatus;
};

// UpdateEntities comes first because it brings the drawables into line with the current play time,
// and the tracer's place is read from one. The value 99 stands for a missing model, so it cannot
// pass for a gear mask of 0 or 1.
SeekState StateOf(ACMITapePlayer& player) {
  player.UpdateEntities();
  ACMIEntityData& e = *player.GetEntityData(0);
  const auto* model = dynamic_cast<const DrawableBSP*>(e.drawable.get());
  return {player.Now(), player.Rate(), player.LastFrameStep(), e.positionCursor, e.eventCursor, At(player, 0),
          model != nullptr ? model->instance.switches[2] : 99u, player.IsEventActive(0),
          player.ActiveTracer(0) != nullptr ? player.ActiveTracer(0)->X() : 0.0f,
          player.GetFeatureData(0)->object->FeatureStatus()};
}

TEST_F(TapePlayerTest, ASeekAcrossALongEmptyStretchEndsWhereSteppingAllTheWayEnds) {
  // A flight recorded for 2 s, ten minutes with no record at all, then 2 s more in which the gear
  // switch goes from 1 to 0 and a wall is damaged; a long tracer flies from 200 s to 601.5 s.
  TapeBuilder tape = OneFlight(0.0f, 2.0f);
  const TapeEntity later = Straight(1, kAircraftType, kTapeAircraft, 600.0f, 602.0f, 0.5f, 300.0f, 9000.0f);
  tape.entities[0].positions.insert(tape.entities[0].positions.end(), later.positions.begin(), later.positions.end());
  tape.entities[0].events = {{0.0f, 1, 2, 1, 1}, {601.0f, 1, 2, 0, 1}};
  TapeGeneralEvent tracer;
  tracer.type = 4, tracer.start = 200.0f, tracer.end = 601.5f;
  tracer.dx = 2500.0f;
  tape.general = {tracer};
  TapeFeature damaged;
  damaged.uid = 50, damaged.type = TypeOf(TapeClass::wall);
  tape.features.push_back(damaged);
  tape.featureEvents = {{600.8f, 0, 2, 0}};
  // Both players read the same tape. One jumps with SeekFraction, the other walks there in steps
  // of at most 0.2 s, about 3000 from end to end, and serves as the reference.
  ACMITapePlayer& sought = Load(tape);
  ACMITapePlayer stepped("test.vhs", nullptr, &view_, FakeClock);
  ASSERT_TRUE(stepped.IsLoaded());
  // The tape is 602 s long, less the margin of 0.1, so a fraction of t / 601.9 lands at t. The
  // cases run on from one another: each starts where the last one ended, which tries the events
  // both forwards and backwards.
  const struct {
    const char* what;
    float fraction;
    bool tracing;
  } cases[] = {
      {"into the gap and the tracer's life", 0.5f, true},
      {"across the gap, after the switch and the damage", 601.2f / 601.9f, true},
      {"beyond the tracer's end", 601.8f / 601.9f, false},
      {"back across everything", 1.0f / 601.9f, false},
      {"to the start", 0.0f, false},
  };
  for (const auto& c : cases) {
    // Both players get the same float as their target, so their play times can be compared
    // exactly.
    const float target = sought.TimeAtFraction(c.fraction);
    sought.SeekFraction(c.fraction);
    for (int i = 0; i < 100000 && stepped.Now() != target; ++i) stepped.Update(target);
    const SeekState a = StateOf(sought), b = StateOf(stepped);
    EXPECT_FLOAT_EQ(a.now, target) << c.what;
    EXPECT_FLOAT_EQ(a.now, b.now) << c.what;
    EXPECT_FLOAT_EQ(a.rate, b.rate) << c.what;
    // The last step is what is left of a whole one: stepping adds up its own rounding on the way.
    EXPECT_EQ(a.frameStep > 0.0f, b.frameStep > 0.0f) << c.what;
    EXPECT_LE(std::fabs(a.frameStep), ACMITapePlayer::kMaxStep) << c.what;
    EXPECT_EQ(a.positionCursor, b.positionCursor) << c.what;
    EXPECT_EQ(a.eventCursor, b.eventCursor) << c.what;
    EXPECT_EQ(a.at.exists, b.at.exists) << c.what;
    EXPECT_NEAR(a.at.x, b.at.x, 0.1f) << c.what;
    EXPECT_EQ(a.gear, b.gear) << c.what;
    EXPECT_EQ(a.tracer, c.tracing) << c.what;
    EXPECT_EQ(a.tracer, b.tracer) << c.what;
    EXPECT_NEAR(a.tracerX, b.tracerX, 1.0f) << c.what;
    EXPECT_EQ(a.featureStatus, b.featureStatus) << c.what;
  }
  EXPECT_EQ(StateOf(sought).gear, 1u) << "back at the start: the gear down again";
}

// Near 1e22 neighbouring floats are about 1e15 apart, so adding 0.2 s leaves the play time
// unchanged and stepping would not arrive. The seek has to go straight to its target. The value is
// finite, so unlike a NaN it does not stop the tape from loading.
TEST_F(TapePlayerTest, ATapeWhoseHeaderClaimsAnEndlessTotalSeeksAtOnce) {
  std::vector<uint8_t> bytes = OneFlight(0.0f, 4.0f).Bytes();
  const uint32_t total = TapeBuilder::Bits(1e22f);
  for (size_t i = 0; i < 4; ++i) bytes[72 + i] = static_cast<uint8_t>(total >> (8 * i));
  std::ofstream(folder_ / "endless.vhs", std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  ACMITapePlayer player("endless.vhs", nullptr, &view_, FakeClock);
  ASSERT_TRUE(player.IsLoaded());
  ASSERT_FLOAT_EQ(player.TotalTime(), 1e22f);
  for (const float fraction : {1.0f, 0.5f, 0.0f, 1.0f}) {
    player.SeekFraction(fraction);
    EXPECT_FLOAT_EQ(player.Now(), player.TimeAtFraction(fraction)) << fraction;
    player.UpdateEntities();
    // The records end at 4.0 s, where x is 4 * 300 = 1200, and each target above 0 lies far beyond
    // them.
    EXPECT_FLOAT_EQ(At(player, 0).x, fraction > 0.0f ? 1200.0f : 0.0f) << "on its last record, or its first";
  }
}

}  // namespace
}  // namespace acmitest

// The tape's scene: drawables shown while their entity is in range, labels and data lines, wing
// trails grown and cut back with play direction, missile smoke trails, tracers and effects
// re-created inside their lifetime, and bridge damage with its end pieces.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "ExternalTool.h"
#include "TapePlayerFixture.h"
#include "graphics/drawables/DrawableBridge.h"
#include "graphics/drawables/DrawableBridgeSegment.h"
#include "graphics/drawables/DrawableFeatureGroup.h"
#include "graphics/drawables/DrawableTapeObject.h"
#include "graphics/drawables/DrawableTracer.h"
#include "graphics/sprites/DrawableTrail.h"
#include "graphics/sprites/Drawable2D.h"
#include "app/CommandLine.h"
#include "sim/core/base/SimMath.h"
#include "sim/core/objects/SimFeature.h"
#include "vortlib/classtable/ClassTable.h"

namespace acmitest {
namespace {

// Builds small tapes in memory with TapeBuilder, loads them into an ACMITapePlayer and checks
// which drawables its scene holds at chosen moments. A test adds entities, general events or
// features, calls Load, then moves the tape either by SeekTo or by Play or ReversePlay followed by
// Frame calls that take milliseconds. After that it looks up the entity, event or feature by its
// position in the tape's table, which is not its uid. Times on the tape are in seconds, while
// trail points are stamped in milliseconds. Some tests also change the global class tables or the
// command line, and they do so before the load that depends on them.
constexpr int kAircraftType = TypeOf(gamelayer::aircraft);
constexpr int kMissileType = TypeOf(missile);

// The absolute times of a trail's points, newest first.
std::vector<uint32_t> PointTimes(const DrawableTrail& trail) {
  std::vector<uint32_t> times;
  uint32_t t = 0;
  for (const TrailPoint* p = trail.Head(); p != nullptr; p = p->next) {
    // The empty vector marks the head, the one point whose stored time is taken as it is.
    t = times.empty() ? p->time : t - p->time;
    times.push_back(t);
  }
  return times;
}

using TapeSceneTest = TapePlayerTest;

TEST_F(TapeSceneTest, AnEntityIsShownOnlyWhileItIsInRange) {
  TapeBuilder tape;
  tape.entities.push_back(Straight(1, kAircraftType, kTapeAircraft, 0.0f, 20.0f, 0.5f, 300.0f));
  // The second aircraft has records from 5 s to 10 s, inside the first one's 0 s to 20 s, so the
  // seeks below land before, within and after its range while the tape itself goes on.
  tape.entities.push_back(Straight(2, kAircraftType, kTapeAircraft, 5.0f, 10.0f, 0.5f, 300.0f, 9000.0f));
  ACMITapePlayer& player = Load(tape);
  SeekTo(2.0f);
  EXPECT_TRUE(player.GetEntityData(0)->drawable->InDisplayList());
  EXPECT_FALSE(player.GetEntityData(1)->drawable->InDisplayList());
  SeekTo(7.0f);
  EXPECT_TRUE(player.GetEntityData(1)->drawable->InDisplayList());
  // It starts at x = 9000 at 5 s and flies 300 ft/s, so two seconds later it is at 9000 + 2 x 300
  // = 9600.
  EXPECT_FLOAT_EQ(player.GetEntityData(1)->object->XPos(), 9600.0f);
  SeekTo(12.0f);
  EXPECT_FALSE(player.GetEntityData(1)->drawable->InDisplayList());
  // At 12 s the first aircraft is still in range, so it is this call and not the time that takes
  // it out of the display list.
  player.HideEntity(0);
  EXPECT_FALSE(player.GetEntityData(0)->drawable->InDisplayList());
}

TEST_F(TapeSceneTest, AircraftAreLabelledByCallsignAndCarrySixDataLines) {
  TapeBuilder tape;
  tape.entities.push_back(Straight(1, kAircraftType, kTapeAircraft, 0.0f, 20.0f, 0.5f, 400.0f, 0.0f, -12000.0f));
  tape.entities.push_back(Straight(7, kAircraftType, kTapeAircraft, 0.0f, 20.0f, 0.5f, 400.0f, 0.0f, -9000.0f));
  // The uids 1, 7 and 2 differ from the table positions 0, 1 and 2 on purpose: callsigns are
  // looked up by uid, while GetEntityData and radarTarget go by position.
  tape.entities.push_back(Straight(2, kAircraftType, kTapeAircraft, 0.0f, 20.0f, 0.5f, 400.0f, 0.0f, -9000.0f));
  for (TapePosition& p : tape.entities[0].positions) {
    // This is the table position of the aircraft with uid 7, the one placed 10 nm east below. The
    // lead's own uid is also 1, so mixing up the two numberings would give a range of 0.
    p.radarTarget = 1;
    // In radians: -0.5 is about -28.6 degrees, which the heading line must show wrapped into 0 to
    // 360, as 331.
    p.yaw = -0.5f;
  }
  for (TapePosition& p : tape.entities[1].positions) p.y = 60760.0f;  // 10 nm east
  tape.withCallsigns = true;
  // Three entries serve the uids 0 to 2. Entry 0 stays blank and uid 7 has none.
  tape.callsigns.resize(3);
  std::snprintf(tape.callsigns[1].callsign, 16, "Viper 1");
  tape.callsigns[1].colour = 1;
  std::snprintf(tape.callsigns[2].callsign, 16, "Odd 2");
  tape.callsigns[2].colour = 99;
  ACMITapePlayer& player = Load(tape);
  SeekTo(5.0f);
  auto* lead = dynamic_cast<DrawableTapeObject*>(player.GetEntityData(0)->drawable.get());
  auto* unnamed = dynamic_cast<DrawableTapeObject*>(player.GetEntityData(1)->drawable.get());
  auto* odd = dynamic_cast<DrawableTapeObject*>(player.GetEntityData(2)->drawable.get());
  // The casts give null when a drawable is of another class, and the checks below dereference all
  // three, so the test has to stop here in that case.
  ASSERT_TRUE(lead != nullptr && unnamed != nullptr && odd != nullptr);
  EXPECT_STREQ(lead->LabelText(), "Viper 1");
  EXPECT_EQ(lead->LabelColour(), TapeTeamColour(1));
  EXPECT_STREQ(unnamed->LabelText(), "") << "uid 7 lies beyond the callsign table";
  EXPECT_STREQ(odd->LabelText(), "Odd 2");
  EXPECT_EQ(odd->LabelColour(), TapeTeamColour(-1)) << "a colour outside the table: the default";
  EXPECT_STREQ(lead->DataLabel(DrawableTapeObject::kRange), "10 Rng");
  EXPECT_STREQ(lead->DataLabel(DrawableTapeObject::kHeading), "331 deg");
  EXPECT_STREQ(lead->DataLabel(DrawableTapeObject::kAltitude), "12000 ft");
  EXPECT_STREQ(lead->DataLabel(DrawableTapeObject::kTurnRate), "0 deg/s");
  EXPECT_STREQ(lead->DataLabel(DrawableTapeObject::kTurnRadius), "0 ft radius");
  EXPECT_STREQ(unnamed->DataLabel(DrawableTapeObject::kRange), "0 Rng") << "no radar target";
  char kts[48];
  // The expected speed is computed from the player's own interpolated entity. Height is -z because
  // z points down, and the format must match the label's rounding to whole knots.
  const ACMIEntityData& e = *player.GetEntityData(0);
  std::snprintf(kts, sizeof kts, "%0.0f kts", CalcKIAS(e.speed, -e.z));
  EXPECT_STREQ(lead->DataLabel(DrawableTapeObject::kSpeed), kts);
}

TEST_F(TapeSceneTest, ARewindRemovesExactlyTheWingTrailPointsStampedAfterTheNewTime) {
  TapeBuilder tape;
  tape.entities.push_back(Straight(1, kAircraftType, kTapeAircraft, 0.0f, 20.0f, 0.5f, 300.0f));
  ACMITapePlayer& player = Load(tape);
  // The trails are switched on before play starts, so that points are laid from the first frames
  // on.
  player.SetWingTrails(true);
  ACMIEntityData& e = *player.GetEntityData(0);
  EXPECT_TRUE(e.wingTrails[0]->InDisplayList());
  player.Play();
  Frame(10);
  // Fifty frames of 100 ms give about five seconds of flight and at least fifty points, enough for
  // the step back to cut some and leave many.
  for (int i = 0; i < 50; ++i) Frame(100);
  // Copied out before the step back, because the trail's own points are about to be removed.
  const std::vector<uint32_t> before = PointTimes(*e.wingTrails[1]);
  // One counter in the entity stands for both wing trails, so it has to agree with the number of
  // points in either of them.
  ASSERT_EQ(static_cast<int>(before.size()), e.wingTrailCount);
  ASSERT_GE(before.size(), 50u);
  player.Stop();
  // Stopping first keeps the clock out of it: the tape moves by exactly this step, about 13 points
  // of 100 ms each.
  player.Step(-1.3f);
  player.UpdateEntities();
  // Truncated to whole milliseconds so that it can be compared with the points' stamps. A point
  // stamped at exactly this time is kept, as the test is for stamps after the new time.
  const uint32_t nowMs = static_cast<uint32_t>(player.Now() * 1000.0f);
  std::vector<uint32_t> kept;
  for (const uint32_t t : before) {
    if (t <= nowMs) kept.push_back(t);
  }
  EXPECT_LT(kept.size(), before.size());
  // Comparing the full list of times, and not just the count, shows that the newest points went
  // and that the new head was given an absolute time again. If its stored difference were left in
  // place, every time after it would be wrong.
  EXPECT_EQ(PointTimes(*e.wingTrails[1]), kept);
  EXPECT_EQ(PointTimes(*e.wingTrails[0]), kept);
  EXPECT_EQ(e.wingTrailCount, static_cast<int>(kept.size()));
  // The left trail lies 20 ft to the left of the right one (flying north: y is east).
  EXPECT_NEAR(e.wingTrails[1]->Head()->y - e.wingTrails[0]->Head()->y, 40.0f, 1e-3f);
  // Trimmed to the wing-trail length as it grows again.
  player.SetWingTrailLength(10);
  // A single small step forward is enough: the update that adds to the trails also cuts them down
  // to the ten points just set.
  player.Step(0.1f);
  player.UpdateEntities();
  EXPECT_EQ(e.wingTrailCount, 10);
  EXPECT_EQ(e.wingTrails[0]->PointCount(), 10);
  // Switching the trails off empties them as well as hiding them, so old points can't show up when
  // they are switched on again.
  player.SetWingTrails(false);
  EXPECT_FALSE(e.wingTrails[0]->InDisplayList());
  EXPECT_EQ(e.wingTrails[0]->PointCount(), 0);
}

TEST_F(TapeSceneTest, AJumpAbove1100KnotsClearsTheWingTrails) {
  TapeBuilder tape;
  TapeEntity e = Straight(1, kAircraftType, kTapeAircraft, 0.0f, 4.0f, 0.5f, 300.0f);
  // The first stretch ends at x = 1200 at 4 s and this one starts at x = 40000 at 5 s. Crossing
  // 38800 ft in one second is about 23000 knots, far above the limit, while the flight on either
  // side is at about 178 knots.
  TapeEntity after = Straight(1, kAircraftType, kTapeAircraft, 5.0f, 10.0f, 0.5f, 300.0f, 40000.0f);
  // Both stretches become the records of one entity, in time order, so the player interpolates
  // across the gap instead of treating them as two aircraft.
  e.positions.insert(e.positions.end(), after.positions.begin(), after.positions.end());
  tape.entities.push_back(e);
  ACMITapePlayer& player = Load(tape);
  player.SetWingTrails(true);
  player.Play();
  Frame(10);
  ACMIEntityData& data = *player.GetEntityData(0);
  for (int i = 0; i < 40; ++i) Frame(100);  // to 4.0 s
  // Shows that there were points to lose. Without it the zero counts below would also pass for
  // trails that never grew.
  EXPECT_GT(data.wingTrails[0]->PointCount(), 30);
  Frame(100);  // inside the jump from 4 s to 5 s
  Frame(100);
  EXPECT_EQ(data.wingTrails[0]->PointCount(), 0);
  EXPECT_EQ(data.wingTrails[1]->PointCount(), 0);
  EXPECT_EQ(data.wingTrailCount, 0);
  // Fifteen more frames bring the tape to about 5.7 s, some 0.7 s into the second stretch.
  for (int i = 0; i < 15; ++i) Frame(100);  // past it: trails grow again
  EXPECT_GT(data.wingTrails[0]->PointCount(), 0);
}

TEST_F(TapeSceneTest, AMissilesSmokeTrailStaysAfterItsLastRecordUntilPlayGoesBackBeforeItsFirst) {
  TapeBuilder tape;
  tape.entities.push_back(Straight(1, kAircraftType, kTapeAircraft, 0.0f, 30.0f, 0.5f, 300.0f));
  tape.entities.push_back(Straight(2, kMissileType, kTapeMissile, 4.0f, 8.0f, 0.25f, 2000.0f, 100.0f));
  ACMITapePlayer& player = Load(tape);
  ACMIEntityData& m = *player.GetEntityData(1);
  // Both are made at load, long before the missile's first record, and are looked at through this
  // same reference for the rest of the test.
  ASSERT_TRUE(m.trail && m.plume);
  EXPECT_FLOAT_EQ(m.trailStart, 4.0f);
  // The smoke's life is counted from the first record at 4 s, not from the last at 8 s: 4 + 120 =
  // 124.
  EXPECT_FLOAT_EQ(m.trailEnd, 124.0f);
  player.Play();
  Frame(10);
  for (int i = 0; i < 70; ++i) Frame(100);  // to 7 s
  EXPECT_TRUE(m.trail->InDisplayList());
  EXPECT_TRUE(m.plume->InDisplayList());
  // Kept to compare with the count after the missile has gone. By 7 s it has flown for three
  // seconds, so about thirty frames could have added smoke.
  const int points = m.trail->PointCount();
  EXPECT_GT(points, 20);
  // The newest smoke point trails the missile by 37 ft, the plume by 7 ft.
  EXPECT_NEAR(m.trail->Head()->x, m.x - 37.0f, 1e-2f);
  EXPECT_NEAR(m.plume->X(), m.x - 7.0f, 1e-2f);
  for (int i = 0; i < 50; ++i) Frame(100);  // to 12 s: the missile is gone
  EXPECT_FALSE(m.drawable->InDisplayList());
  EXPECT_FALSE(m.plume->InDisplayList());
  // At 12 s the missile's records have ended, but the trail's own end at 124 s is still far off,
  // so the trail outlives both the model and the plume.
  EXPECT_TRUE(m.trail->InDisplayList());
  const int kept = m.trail->PointCount();
  // It may have grown since, as the missile flew on from 7 s to 8 s, but it must not have lost
  // points.
  EXPECT_GE(kept, points);
  player.Stop();
  SeekTo(5.0f);  // back inside its life: the smoke after 5 s goes
  EXPECT_TRUE(m.trail->InDisplayList());
  // The stamps are in milliseconds, so 5 s is 5000. The bound is inclusive, as for the wing
  // trails.
  for (const uint32_t t : PointTimes(*m.trail)) EXPECT_LE(t, 5000u);
  SeekTo(3.0f);  // before its first record: no smoke at all
  EXPECT_FALSE(m.trail->InDisplayList());
  EXPECT_EQ(m.trail->PointCount(), 0);
}

TEST_F(TapeSceneTest, PlayingBackwardsIntoATracersLifeRecreatesItWhereItWasThen) {
  TapeBuilder tape;
  tape.entities.push_back(Straight(1, kAircraftType, kTapeAircraft, 0.0f, 12.0f, 0.5f, 300.0f));
  TapeGeneralEvent tracer;
  tracer.type = 4, tracer.start = 5.0f, tracer.end = 7.5f;
  tracer.x = 1000.0f, tracer.y = 2000.0f, tracer.z = -3000.0f;
  tracer.dx = 2500.0f, tracer.dy = -400.0f, tracer.dz = 120.0f;
  // The same times, place and velocity as the tracer, so that the type alone can explain why this
  // event never becomes active.
  TapeGeneralEvent other = tracer;
  other.type = 9;  // not a type the tape knows
  tape.general = {tracer, other};
  ACMITapePlayer& player = Load(tape);
  // The tracer's life ends at 7.5 s, so the player starts behind it and has to make the tracer on
  // the way back.
  SeekTo(9.0f);
  EXPECT_FALSE(player.IsEventActive(0));
  player.ReversePlay();
  Frame(10);
  std::vector<float> times;
  std::vector<Tpoint> heads;
  // Forty frames of 100 ms go back about four seconds, through the whole life of the tracer and
  // just past its start at 5 s.
  for (int i = 0; i < 40; ++i) {
    Frame(100);
    // Strictly inside the life, so that rounding of the tape's time at the two ends can't decide
    // the result.
    if (player.Now() > 5.0f && player.Now() < 7.5f) {
      ASSERT_TRUE(player.IsEventActive(0)) << player.Now();
      const DrawableTracer* drawn = player.ActiveTracer(0);
      ASSERT_NE(drawn, nullptr);
      EXPECT_TRUE(drawn->InDisplayList());
      Tpoint head{};
      drawn->GetPosition(&head);
      // The time since the event's start goes with the head position read in the same frame. The
      // two vectors must stay in step, as the comparison below pairs them by order.
      times.push_back(player.Now() - tracer.start);
      heads.push_back(head);
    }
    EXPECT_FALSE(player.IsEventActive(1));
  }
  // A life of 2.5 s at 100 ms a frame gives about 25 samples. The bound keeps the comparison loop
  // from passing with little or nothing to compare.
  ASSERT_GT(times.size(), 10u);
  // The positions against start + velocity x t, computed by numpy.
  std::string program = "import numpy as np; t = np.array([";
  // Six decimals are enough here: an error of 0.0000005 s at 2500 ft/s is about 0.001 ft, well
  // under the tolerance of 0.05. Python accepts the comma left after the last number.
  for (const float t : times) program += std::to_string(t) + ",";
  program += "]); p = np.array([1000.0, 2000.0, -3000.0]) + np.outer(t, [2500.0, -400.0, 120.0]); "
             "print(' '.join('%.4f' % v for v in p.ravel()))";
  // np.outer gives a row for each time and ravel writes the rows one after another, so the numbers
  // arrive as x, y, z for the first head, then for the second.
  std::istringstream expected(testsupport::RunTool("/usr/bin/python3 -c \"" + program + "\""));
  for (const Tpoint& head : heads) {
    double x = 0, y = 0, z = 0;
    // If the tool printed too little, the reads give zeros. A head has x of at least 1000, so the
    // comparison then fails instead of passing unnoticed.
    expected >> x >> y >> z;
    EXPECT_NEAR(head.x, x, 0.05);
    EXPECT_NEAR(head.y, y, 0.05);
    EXPECT_NEAR(head.z, z, 0.05);
  }
  EXPECT_LT(player.Now(), 5.0f);
  EXPECT_FALSE(player.IsEventActive(0)) << "before its start it is gone";
  EXPECT_EQ(player.ActiveEventCount(), 0);
}

TEST_F(TapeSceneTest, AJumpBackPastAShortEventsStartDoesNotBringItBack) {
  TapeBuilder tape;
  tape.entities.push_back(Straight(1, kAircraftType, kTapeAircraft, 0.0f, 12.0f, 0.5f, 300.0f));
  TapeGeneralEvent tracer;
  // The life of 0.1 s is shorter than one of the player's 0.2 s steps, so a single step can cross
  // it completely.
  tracer.type = 4, tracer.start = 5.0f, tracer.end = 5.1f;
  tape.general = {tracer};
  ACMITapePlayer& player = Load(tape);
  // Just past the end. Going back from here to 4.95 s is a step of 0.2 s that passes over both the
  // end and the start of the event.
  SeekTo(5.15f);
  EXPECT_FALSE(player.IsEventActive(0));
  // In turn: back over the whole life, forwards into it, back out before the start, forwards over
  // it and back again. Of these times 5.05 alone lies inside, and what came before must make no
  // difference.
  for (const float t : {4.95f, 5.05f, 4.0f, 5.12f, 3.0f}) {
    SeekTo(t);
    EXPECT_EQ(player.IsEventActive(0), t >= 5.0f && t <= 5.1f) << t;
  }
}

TEST_F(TapeSceneTest, ADestroyedBridgeSpanBetweenTwoIntactOnesGivesBothNeighboursTheirEndPieces) {
  TapeBuilder tape;
  tape.entities.push_back(Straight(1, kAircraftType, kTapeAircraft, 0.0f, 12.0f, 0.5f, 300.0f));
  for (int slot = 0; slot < 3; ++slot) {
    TapeFeature f;
    // Every span names feature 0 as its lead, the first one included, so the three belong to one
    // bridge. The slot gives the place within it.
    f.uid = 100 + slot, f.type = TypeOf(span), f.lead = 0, f.slot = slot;
    // Both flags are set on each span, so a change in the middle one reaches the neighbours on
    // both sides.
    f.neighbourFlags = static_cast<int32_t>(SimFeatureClass::kRefreshPrevious | SimFeatureClass::kRefreshNext);
    f.at.x = 5000.0f + 200.0f * static_cast<float>(slot);
    tape.features.push_back(f);
  }
  // An event starts with its time, the feature's position in the table and the new status: at 6 s
  // span 1 goes to 3, destroyed, and at 8 s span 2 goes to 2, damaged. The position -1 in the last
  // one names no feature.
  tape.featureEvents = {{6.0f, 1, 3, 0}, {8.0f, 2, 2, 0}, {9.0f, -1, 3, 0}};
  ACMITapePlayer& player = Load(tape);
  // Reads the drawable afresh on each call, so it stays right when a change of status replaces it.
  // The -1 for a drawable without a model equals none of the expected numbers, so such a case
  // fails.
  auto modelOf = [&](int i) {
    const auto* model = dynamic_cast<const DrawableBSP*>(player.GetFeatureData(i)->drawable.get());
    return model != nullptr ? model->GetID() : -1;
  };
  // The container is held by the lead, feature 0, and the spans are reached through it.
  auto* bridge = dynamic_cast<DrawableBridge*>(player.GetFeatureData(0)->container.get());
  ASSERT_NE(bridge, nullptr);
  EXPECT_TRUE(bridge->InDisplayList());
  EXPECT_EQ(modelOf(0), 20);
  EXPECT_EQ(modelOf(1), 20);
  EXPECT_EQ(modelOf(2), 20);
  EXPECT_NE(dynamic_cast<DrawableBridgeSegment*>(player.GetFeatureData(1)->drawable.get()), nullptr);
  // The spans are in the bridge's own segment list and not directly in the scene's list.
  EXPECT_EQ(player.GetFeatureData(1)->drawable->ParentList(), &bridge->SegmentList());
  // Between the first event and the second, so that just the middle span has changed. The outer
  // two take a new model while undamaged themselves.
  SeekTo(7.0f);
  EXPECT_EQ(modelOf(1), 23) << "destroyed";
  EXPECT_EQ(modelOf(0), 25) << "its next neighbour is gone";
  EXPECT_EQ(modelOf(2), 24) << "its previous neighbour is gone";
  SeekTo(10.0f);  // the last span damaged: its damaged end piece stays; the -1 event changes nothing
  EXPECT_EQ(modelOf(2), 24);
  // The model alone can't tell, as it was 24 before the damage too, so the status shows that the
  // event at 8 s was applied.
  EXPECT_EQ(player.GetFeatureData(2)->object->FeatureStatus(), 2);
  // Going back over the events has to undo both the status and the neighbours' end pieces, not
  // just the middle span's own model.
  SeekTo(5.0f);  // back before the damage
  EXPECT_EQ(modelOf(0), 20);
  EXPECT_EQ(modelOf(1), 20);
  EXPECT_EQ(modelOf(2), 20);
  EXPECT_EQ(player.GetFeatureData(1)->object->FeatureStatus(), 0);
}

}  // namespace
}  // namespace acmitest

namespace acmitest {
namespace {

TEST_F(TapeSceneTest, EffectsRunOnlyInsideTheirLifetimeWithOrWithoutACarriedModel) {
  TapeBuilder tape;
  tape.entities.push_back(Straight(1, TypeOf(gamelayer::aircraft), kTapeAircraft, 0.0f, 12.0f, 0.5f, 300.0f));
  TapeGeneralEvent atPoint;
  atPoint.type = 5, atPoint.start = 2.0f, atPoint.end = 4.0f, atPoint.effectType = 1, atPoint.scale = 1.0f;
  atPoint.x = 100.0f, atPoint.z = -500.0f;
  TapeGeneralEvent moving = atPoint;
  // With visualId -1 the event carries no model. The copy made from it below differs in that one
  // field, so the two must be active at the same times.
  moving.type = 6, moving.start = 3.0f, moving.end = 6.0f, moving.visualId = -1, moving.dx = 50.0f;
  TapeGeneralEvent carried = moving;
  carried.visualId = kFighterModel;
  tape.general = {atPoint, moving, carried};
  ACMITapePlayer& player = Load(tape);
  struct Expect {
    float t;
    bool point, moving, carried;
  };
  // The first five times run forwards through the overlap of the lives, 2 s to 4 s and 3 s to 6 s.
  // The last two go back, from behind all of them into the overlap and then to before the first
  // start.
  for (const Expect e : {Expect{1.0f, false, false, false}, Expect{2.5f, true, false, false},
                         Expect{3.5f, true, true, true}, Expect{5.0f, false, true, true},
                         Expect{7.0f, false, false, false}, Expect{3.2f, true, true, true},
                         Expect{0.5f, false, false, false}}) {
    SeekTo(e.t);
    EXPECT_EQ(player.IsEventActive(0), e.point) << e.t;
    EXPECT_EQ(player.IsEventActive(1), e.moving) << e.t;
    EXPECT_EQ(player.IsEventActive(2), e.carried) << e.t;
  }
  player.Close();
  EXPECT_EQ(player.ActiveEventCount(), 0);
}

// The player's updates counted through the clock it reads once in each.
int gClockReads = 0;
// Returns the fixture's fake time unchanged, so counting has no influence on how the tape moves.
uint32_t CountingClock() {
  ++gClockReads;
  return gFakeMs;
}

TEST_F(TapeSceneTest, AnEffectClaimingAnEndlessLifeHoldsASeekToStepsOnlyForItsFirstMinutes) {
  // A flight of 4 s and a last record a day later; between them a moving effect (smoke that grows
  // its trail step by step) from 1 s whose record claims 1e20 s of life.
  TapeBuilder tape;
  tape.entities.push_back(Straight(1, TypeOf(gamelayer::aircraft), kTapeAircraft, 0.0f, 4.0f, 0.5f, 300.0f));
  TapePosition last = tape.entities[0].positions.back();
  // The late record stretches the tape to a day, which makes a seek to 86000 s possible.
  last.time = 86400.0f;
  tape.entities[0].positions.push_back(last);
  TapeGeneralEvent smoke;
  smoke.type = 6, smoke.start = 1.0f, smoke.end = 1e20f, smoke.effectType = 1, smoke.scale = 1.0f;
  smoke.visualId = -1, smoke.dx = 50.0f, smoke.z = -500.0f;
  tape.general = {smoke};
  ASSERT_TRUE(tape.Write(folder_ / "endless-effect.vhs"));
  // Built here instead of by Load so that it gets the counting clock. It goes into the fixture's
  // own player_, the one that SeekTo moves.
  player_ = std::make_unique<ACMITapePlayer>("endless-effect.vhs", nullptr, &view_, CountingClock);
  ASSERT_TRUE(player_->IsLoaded());
  // The number of updates that stepping through the first minutes takes. The checks below allow
  // 100 either way for the updates around them.
  const int stepsOfTheFirstMinutes = static_cast<int>(ACMITapePlayer::kLongestSteppedEffect / ACMITapePlayer::kMaxStep);
  // Forwards from before the effect its first minutes are stepped, then the rest is crossed at
  // once; backwards from late in its life the stretch back to the flight is crossed at once.
  for (const float t : {86000.0f, 2.0f, 86000.0f}) {
    // Has to be read before the seek changes the time. It is true for the first and third seeks,
    // which start near the beginning, and false for the second, which starts at 86000 s.
    const bool fromBeforeItsMinutesEnd = player_->Now() < ACMITapePlayer::kLongestSteppedEffect;
    // Reset for each seek, so the count covers that seek alone.
    gClockReads = 0;
    SeekTo(t);
    EXPECT_FLOAT_EQ(player_->Now(), t);
    EXPECT_TRUE(player_->IsEventActive(0)) << t << ": the effect is shown for the life it claims";
    // Stepping the whole way to 86000 s would take 430000 updates, so the bound clearly tells the
    // two ways apart.
    EXPECT_LT(gClockReads, stepsOfTheFirstMinutes + 100) << t << ": a day stepped through in 0.2 s steps";
    if (fromBeforeItsMinutesEnd) {
      EXPECT_GT(gClockReads, stepsOfTheFirstMinutes - 100) << t << ": its first minutes are stepped";
    }
  }
}

TEST_F(TapeSceneTest, ChaffFlaresAndEjectedPilotsGetTheirOwnDrawables) {
  TapeBuilder tape;
  tape.entities.push_back(Straight(1, TypeOf(gamelayer::aircraft), kTapeAircraft, 0.0f, 12.0f, 0.5f, 300.0f));
  // Chaff and flare carry type 0 and are recognised by their flag. The pilot is the other way
  // round, with flag 0 and a type of its own.
  tape.entities.push_back(Straight(2, 0, kTapeChaff, 1.0f, 5.0f, 0.5f, 10.0f));
  tape.entities.push_back(Straight(3, 0, kTapeFlare, 1.0f, 5.0f, 0.5f, 10.0f));
  tape.entities.push_back(Straight(4, TypeOf(gamelayer::ejectedPilot), 0, 1.0f, 5.0f, 0.5f, 10.0f));
  // The pilot's class names no model of its own: the tape gives it the ejected pilot's.
  for (uint16_t& id : gClassTables.entries[gamelayer::ejectedPilot].visType) id = 0xFFFF;
  ACMITapePlayer& player = Load(tape);
  auto* chaff = dynamic_cast<DrawableBSP*>(player.GetEntityData(1)->drawable.get());
  ASSERT_NE(chaff, nullptr);
  EXPECT_EQ(chaff->GetID(), MapVisId(986));
  ACMIEntityData& flare = *player.GetEntityData(2);
  ASSERT_NE(dynamic_cast<Drawable2D*>(flare.drawable.get()), nullptr);
  ASSERT_TRUE(flare.glow && flare.trail);
  // The flare's smoke lasts three seconds from its start, much shorter than a missile's.
  EXPECT_FLOAT_EQ(flare.trailEnd - flare.trailStart, 3.0f);
  auto* pilot = dynamic_cast<DrawableBSP*>(player.GetEntityData(3)->drawable.get());
  ASSERT_NE(pilot, nullptr);
  EXPECT_EQ(pilot->GetID(), MapVisId(64));
  EXPECT_STREQ(pilot->LabelText(), "Ejected Pilot");
  EXPECT_EQ(pilot->LabelColour(), 0xFF00u);
  SeekTo(2.0f);
  EXPECT_TRUE(flare.drawable->InDisplayList());
  EXPECT_TRUE(flare.glow->InDisplayList());
  // The flare's last record is at 5 s, so its glow has to be gone by now.
  SeekTo(8.0f);
  EXPECT_FALSE(flare.glow->InDisplayList());
}

}  // namespace
}  // namespace acmitest

namespace acmitest {
namespace {

TEST_F(TapeSceneTest, AFeatureOfItsOwnIsShownAloneAndADamagedOneShowsTextureSetOne) {
  TapeBuilder tape;
  tape.entities.push_back(Straight(1, TypeOf(gamelayer::aircraft), kTapeAircraft, 0.0f, 12.0f, 0.5f, 300.0f));
  TapeFeature f;
  // The table holds one feature, so 7 points at nothing. The loader turns it into -1, and the wall
  // then has no container and stands in the scene itself.
  f.uid = 50, f.type = TypeOf(wall), f.lead = 7;  // a lead outside the table: no lead
  f.at.x = 3000.0f, f.at.yaw = 0.5f;
  tape.features.push_back(f);
  tape.featureEvents = {{4.0f, 0, 2, 0}};
  ACMITapePlayer& player = Load(tape);
  ACMIFeatureData& wall = *player.GetFeatureData(0);
  EXPECT_EQ(wall.lead, -1);
  EXPECT_EQ(wall.container, nullptr);
  auto* model = dynamic_cast<DrawableBSP*>(wall.drawable.get());
  ASSERT_NE(model, nullptr);
  EXPECT_TRUE(model->InDisplayList());
  EXPECT_FLOAT_EQ(model->X(), 3000.0f);
  EXPECT_FLOAT_EQ(wall.object->Yaw(), 0.5f);
  // The checks on set 1 mean something only for a model with at least two texture sets.
  ASSERT_GT(model->TextureSetCount(), 1);
  EXPECT_EQ(model->instance.TextureSet(), 0);
  SeekTo(5.0f);
  // Fetched again after the seek because the player may have replaced the drawable. The reference
  // to the feature's data stays good, but the earlier model pointer must not be used.
  auto* damaged = dynamic_cast<DrawableBSP*>(wall.drawable.get());
  ASSERT_NE(damaged, nullptr);
  EXPECT_EQ(wall.object->FeatureStatus(), 2);
  EXPECT_EQ(damaged->instance.TextureSet(), 1);
  SeekTo(3.0f);
  EXPECT_EQ(wall.object->FeatureStatus(), 0);
  EXPECT_EQ(dynamic_cast<DrawableBSP*>(wall.drawable.get())->instance.TextureSet(), 0) << "undamaged again";
}

}  // namespace
}  // namespace acmitest

namespace acmitest {
namespace {

TEST_F(TapeSceneTest, AFailedMissileIsLabelledAsOneWithTheSwitchAndTakesItsCallsignsColour) {
  // The class entry below keeps a pointer into this vector, which a reallocation would leave
  // dangling, so the room is made before the pointer is taken.
  gClassTables.vehicles.reserve(2);
  VehicleClassData& data = gClassTables.vehicles.emplace_back();
  std::snprintf(data.NameText, sizeof data.NameText, "%s", "AIM-9");
  ClassTableEntry& entry = gClassTables.entries[missile];
  entry.dataType = ClassDataKind::vehicle;
  entry.dataPtr = &data;
  // Gives the missile class a model in each of its slots, so that its drawable is a DrawableBSP
  // and can be asked for its label.
  for (uint16_t& id : entry.visType) id = kFighterModel;
  TapeBuilder tape;
  tape.entities.push_back(Straight(1, TypeOf(gamelayer::aircraft), kTapeAircraft, 0.0f, 12.0f, 0.5f, 300.0f));
  tape.entities.push_back(Straight(2, TypeOf(missile), kTapeFailedMissile, 1.0f, 5.0f, 0.5f, 1000.0f));
  tape.withCallsigns = true;
  tape.callsigns.resize(3);
  // The missile's uid is 2, so this is its entry. The callsign text is left blank: the label comes
  // from the class name and only the colour from here.
  tape.callsigns[2].colour = 2;
  const bool saved = gCommandLine.showMissileFailures;
  for (const bool shown : {false, true}) {
    gCommandLine.showMissileFailures = shown;
    // Loaded anew for each setting, after the switch is set, as the labels are already in place
    // when the load is done.
    ACMITapePlayer& player = Load(tape);
    const auto* model = dynamic_cast<const DrawableBSP*>(player.GetEntityData(1)->drawable.get());
    ASSERT_NE(model, nullptr);
    EXPECT_STREQ(model->LabelText(), shown ? "AIM-9 Failure" : "AIM-9");
    EXPECT_EQ(model->LabelColour(), TapeTeamColour(2));
    EXPECT_TRUE(player.GetEntityData(1)->trail != nullptr) << "a failed missile is a missile";
  }
  gCommandLine.showMissileFailures = saved;
}

TEST_F(TapeSceneTest, AFeatureGroupsMembersGoIntoTheirLeadsContainer) {
  FeatureClassData& data = gClassTables.features.emplace_back();
  data.Flags = 0x100;
  // The entry is made for the index it will get, the table's present size, so the push_back below
  // has to come before anything else is added.
  ClassTableEntry group = gamelayer::MakeEntry(static_cast<int>(gClassTables.entries.size()), {3, 2, 5, 1});
  for (uint16_t& id : group.visType) id = kFighterModel;
  group.dataType = ClassDataKind::feature;
  group.dataPtr = &data;
  // The tape's features refer to the class by this id, so it is taken from the entry and not
  // worked out here.
  const uint16_t type = group.vuClassData.id;
  gClassTables.entries.push_back(group);
  TapeBuilder tape;
  tape.entities.push_back(Straight(1, TypeOf(gamelayer::aircraft), kTapeAircraft, 0.0f, 12.0f, 0.5f, 300.0f));
  for (int slot = 0; slot < 2; ++slot) {
    TapeFeature f;
    // Both features name feature 0 as their lead, which makes the first one its own lead and the
    // holder of the group.
    f.uid = 60 + slot, f.type = type, f.lead = 0, f.slot = slot;
    f.at.x = 100.0f * static_cast<float>(slot);
    tape.features.push_back(f);
  }
  ACMITapePlayer& player = Load(tape);
  auto* container = dynamic_cast<DrawableFeatureGroup*>(player.GetFeatureData(0)->container.get());
  ASSERT_NE(container, nullptr);
  EXPECT_TRUE(container->InDisplayList());
  EXPECT_EQ(player.GetFeatureData(1)->container, nullptr) << "the lead holds the container";
  for (int i = 0; i < 2; ++i) {
    // The lead is checked too: its own drawable is inside the container like the other member's,
    // and the container is what stands in the scene.
    EXPECT_EQ(player.GetFeatureData(i)->drawable->ParentList(), &container->FlatList()) << i;
  }
}

}  // namespace
}  // namespace acmitest

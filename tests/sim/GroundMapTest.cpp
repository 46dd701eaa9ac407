// The ground map: the expansion levels and their patch, the bars at any altitude (and with a beam
// of no width), the snowplow fan and the cursor's limits under random slews, the moving-target
// speed band, the radar horizon against numpy, an object at the aircraft's own position, the
// lists' references over rebuilds and release, the nearest object and the ground lock.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>

#include "FcrPageTestSupport.h"
#include "TempFolder.h"
#include "app/ConfigVars.h"
#include "app/PlayerOptions.h"
#include "sim/core/objects/SimDriver.h"

namespace simtest {
namespace {

using FCR = FireControlRadarClass;

// Every test has MakeRadar build a radar in a given mode, then sets ranges, flags or cursor by
// hand and calls the radar's own methods. Setting a field does not refresh what is derived from
// it, so tests that read the patch or the lists first run SetGMScan, DrawGMScope or Rebuild.
class GroundMapTest : public FcrPageTest {
 protected:
  void Rebuild() {
    // The clock moves on 501 ms with each call, so no two updates made through here fall at the
    // same sim time.
    gSimElapsedMs = gSimElapsedMs.load() + 501;
    radar_->UpdateGroundLists();
  }
  static bool Listed(const GMTargetList& list, const VuEntity* object) {
    // Compares addresses, so only this very object counts. An empty list gives false.
    for (const GMTargetEntry* e = list.First(); e != nullptr; e = e->next) {
      if (e->object == object) return true;
    }
    return false;
  }
};

TEST_F(GroundMapTest, DbsIsReachedOnlyInGmAtFortyMilesOrLess) {
  const struct {
    int mode;
    int rangeIndex;
    // One radar takes all five steps of its row, so each level follows from the one before. In GM
    // at index 2 the cycle runs 2, 4, 8, back to 1 and again 2. At index 3, and in the GMT and SEA
    // rows, 4 and 8 are skipped and the level alternates between 2 and 1.
    std::vector<int> levels;
  } rows[] = {
      {FCR::GM, 2, {2, 4, 8, 1, 2}},
      {FCR::GM, 0, {2, 4, 8, 1, 2}},
      {FCR::GM, 3, {2, 1, 2, 1, 2}},
      {FCR::GMT, 1, {2, 1, 2, 1, 2}},
      {FCR::SEA, 0, {2, 1, 2, 1, 2}},
  };
  for (const auto& r : rows) {
    MakeRadar(r.mode);
    radar_->displayRange = FCR::kRangeTable[r.rangeIndex];
    // The range is held in miles, in feet and as two indices; all four are set so that they agree.
    radar_->tdisplayRange = radar_->displayRange * FCR::kFeetPerNm;
    radar_->curRangeIdx = radar_->gmRangeIdx = r.rangeIndex;
    for (const int level : r.levels) {
      radar_->FOVStep();
      radar_->DrawGMScope();
      EXPECT_EQ(radar_->ExpansionLevel(), level) << r.mode << ' ' << r.rangeIndex;
    }
  }
}

TEST_F(GroundMapTest, TheDbs2PatchStaysWithinItsLimitsAndAtLeastOneBarIsScanned) {
  MakeRadar(FCR::GM);
  // The old level bits are cleared before 8 is set, so only one expansion level is on.
  radar_->flags = (radar_->flags & ~FCR::kExpansionLevels) | 8u;
  for (const float range : {1.0f, 10.0f, 20.0f, 40.0f, 80.0f, 160.0f, 400.0f}) {
    // z points down, so -50 is 50 ft up and -60000 is 60,000 ft up. Seven ranges by three
    // altitudes give 21 scans.
    for (const double z : {-50.0, -10000.0, -60000.0}) {
      owner_->SetPosition(0.0, 0.0, z);
      radar_->displayRange = range;
      radar_->SetGMScan();
      EXPECT_GE(radar_->gmPatchHalf, FCR::kDbs2MinPatch);
      EXPECT_LE(radar_->gmPatchHalf, FCR::kDbs2MaxPatch);
      EXPECT_GE(radar_->bars, 1);
    }
  }
  // A beam of no width cannot divide the patch: one bar.
  radar_->beamWidth = 0.0f;
  radar_->SetGMScan();
  EXPECT_EQ(radar_->bars, 1);
}

TEST_F(GroundMapTest, TheSnowplowFanAndTheCursorLimitsHoldUnderRandomSlews) {
  MakeRadar(FCR::GM);
  radar_->SetSnowplow(1);
  // The fixed seed repeats the same slews on each run with a given standard library, so a failing
  // step can be reached again.
  std::mt19937 random(7);
  std::uniform_real_distribution<float> slew(-0.6f, 0.6f);
  std::uniform_int_distribution<int> axes(0, 2);
  for (int i = 0; i < 5000; ++i) {
    // 0 moves x alone, 1 moves y alone and 2 moves both, so the cursor also meets the limits while
    // sliding along one axis.
    const int which = axes(random);
    const float dx = which != 1 ? slew(random) : 0.0f, dy = which != 0 ? slew(random) : 0.0f;
    radar_->MoveGMCursor(dx, dy);
    const float x = radar_->gm.cursorX, y = radar_->gm.cursorY;
    ASSERT_LE(std::fabs(x), 0.975f);
    ASSERT_LE(std::fabs(y), 0.975f);
    // The fan opens from the bottom centre. At y = -0.5 the bound on x is 0.5 x 1.5757 = 0.788;
    // from about y = -0.38 upwards the 0.975 limit is the tighter one. The 1e-4 allows for float
    // rounding.
    ASSERT_LE(std::fabs(x), (y + 1.0f) * 1.5757f + 1e-4f) << i << ' ' << x << ' ' << y;
  }
  radar_->SetSnowplow(0);
  for (int i = 0; i < 2000; ++i) {
    // Slews of up to 1.8 nearly span the 1.95 between the limits, so a single one often tries to
    // pass them. With the snowplow off only the square limits are checked.
    radar_->MoveGMCursor(slew(random) * 3.0f, slew(random) * 3.0f);
    ASSERT_LE(std::fabs(radar_->gm.cursorX), 0.975f);
    ASSERT_LE(std::fabs(radar_->gm.cursorY), 0.975f);
  }
}

TEST_F(GroundMapTest, MovingTargetsAtTheSpeedBandEdgesAreNotListed) {
  MakeRadar(FCR::GMT);
  // Both ends of the band are exclusive: a speed equal to either is left out, and half a unit
  // inside is listed. The ends are read from the config variables, so the rows follow them, but
  // the last row needs an upper end of 150 or less.
  const struct {
    float speed;
    bool listed;
  } rows[] = {{g_fGMTMinSpeed, false}, {g_fGMTMaxSpeed, false}, {g_fGMTMinSpeed + 0.5f, true},
              {g_fGMTMaxSpeed - 0.5f, true}, {0.0f, false}, {150.0f, false}};
  std::vector<const GroundThing*> objects;
  // The objects lie 2,000 ft apart, from 20,000 to 30,000 ft, in row order, so one rebuild judges
  // them all and objects[i] belongs to rows[i].
  for (size_t i = 0; i < std::size(rows); ++i) objects.push_back(Ground(20000.0 + 2000.0 * i, 0.0, rows[i].speed, false));
  Rebuild();
  for (size_t i = 0; i < std::size(rows); ++i) EXPECT_EQ(Listed(radar_->movingList, objects[i]), rows[i].listed) << rows[i].speed;
}

TEST_F(GroundMapTest, NothingBeyondTheRadarHorizonIsListedAndTheHorizonMatchesNumpy) {
  MakeRadar(FCR::GM);
  owner_->SetPosition(0.0, 0.0, -1000.0);
  const float horizon = GroundRadarHorizon(1000.0f);
  GroundThing* inside = Ground(horizon - 3000.0, 0.0, 0.0f, true, 60.0f);
  GroundThing* beyond = Ground(horizon + 3000.0, 0.0, 0.0f, true, 60.0f);
  // 80 miles reaches past the horizon seen from 1,000 ft, so the far object is left out by the
  // horizon and not by the display range.
  radar_->displayRange = 80.0f;
  radar_->SetGMScan();
  Rebuild();
  EXPECT_TRUE(Listed(radar_->featureList, inside));
  EXPECT_FALSE(Listed(radar_->featureList, beyond));

  const TempFolder folder;
  const std::string rows = folder / "horizon.csv";
  std::ofstream out(rows);
  // Nine significant digits carry a float through text without loss.
  out.precision(9);
  for (const float h : {0.0f, 50.0f, 1000.0f, 10000.0f, 35000.0f, 60000.0f}) out << h << ',' << GroundRadarHorizon(h) << '\n';
  // Closing flushes the rows to disk; the script runs while this stream is still in scope and
  // could otherwise read a short file.
  out.close();
  const std::string command = std::string(SYSTEM_PYTHON) + " " + GROUND_MAP_REFERENCE + " horizon " + rows;
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
}

TEST_F(GroundMapTest, AnObjectAtTheAircraftsOwnPositionGetsAFiniteReturn) {
  MakeRadar(FCR::GM);
  owner_->SetPosition(0.0, 0.0, -1000.0);
  // Half a foot ahead: the distance is taken as a foot, and the return is r^4 / 1 x R / s.
  GroundThing* under = Ground(0.5, 0.0, 0.0f, true, 60.0f);
  // Puts the object at the aircraft's own height, so the half foot is the whole distance.
  under->SetPosition(0.5, 0.0, -1000.0);
  const float w = radar_->GroundReturn(under, true, false);
  ASSERT_TRUE(std::isfinite(w));
  const float r = 60.0f, R = radar_->displayRange * FCR::kFeetPerNm;
  EXPECT_FLOAT_EQ(w, r * r * r * r * R / radar_->gmPatchHalf);
  // Here the distance is exactly 0, where an unguarded division would give infinity.
  GroundThing* at = Ground(0.0, 0.0, 0.0f, true, 60.0f);
  at->SetPosition(0.0, 0.0, -1000.0);
  EXPECT_TRUE(std::isfinite(radar_->GroundReturn(at, true, false)));
}

TEST_F(GroundMapTest, TheListsReferencesBalanceOverRebuildsAndRelease) {
  MakeRadar(FCR::GMT);
  std::vector<GroundThing*> objects;
  for (int i = 0; i < 6; ++i) objects.push_back(Ground(15000.0 + 3000.0 * i, 1000.0 * i, i < 3 ? 20.0f : 0.0f, i % 2 == 0));
  std::vector<int> before;
  // The counts are taken before the first rebuild, so whatever else holds the objects is part of
  // the baseline.
  for (const GroundThing* o : objects) before.push_back(o->RefCount());
  Rebuild();
  // With both lists empty the counts would balance without proving anything.
  ASSERT_GT(radar_->movingList.Count() + radar_->featureList.Count(), 0);
  objects[0]->speed = 0.0f;  // drops out of the moving list
  Rebuild();
  // The second rebuild runs with nothing changed, so entries that stay listed must not gain a
  // reference either.
  Rebuild();
  EXPECT_FALSE(Listed(radar_->movingList, objects[0]));
  FCR::ReleaseGroundList(radar_->movingList);
  FCR::ReleaseGroundList(radar_->featureList);
  EXPECT_EQ(radar_->movingList.Count(), 0);
  // A count above the baseline means a list kept a reference; one below means it released too
  // many.
  for (size_t i = 0; i < objects.size(); ++i) EXPECT_EQ(objects[i]->RefCount(), before[i]) << i;
}

TEST_F(GroundMapTest, DesignatingLocksTheObjectUnderTheCursorAndTheLockCanBeDropped) {
  MakeRadar(FCR::GMT);
  GroundThing* tank = Ground(30380.0, 300.0, 20.0f, false);
  radar_->DrawGMScope();
  Rebuild();
  ASSERT_TRUE(Listed(radar_->movingList, tank));
  // Cursor over the tank: half the display range ahead in NORM is y = 0.
  radar_->gm.cursorX = 300.0f / radar_->gmPatchHalf;
  // Feet from the patch centre divided by the half patch give cursor units. With a 10 mile range
  // and 6076 ft to the mile, for example, the centre is at 30380 ft and y is 0.
  radar_->gm.cursorY = (30380.0f - radar_->displayRange * FCR::kFeetPerNm / 2.0f) / radar_->gmPatchHalf;
  // The designate command has to be pending when the search runs, since the search is what makes
  // the lock.
  radar_->designateCmd = 1;
  radar_->FindNearestGroundObject(radar_->movingList);
  ASSERT_NE(radar_->CurrentTarget(), nullptr);
  EXPECT_EQ(radar_->CurrentTarget()->BaseData(), tank);
  EXPECT_EQ(radar_->GetCursorTargetId(), tank->Id());
  radar_->DropGroundLock();
  EXPECT_EQ(radar_->CurrentTarget(), nullptr);
}

TEST_F(GroundMapTest, TheAutomaticRangeStepFollowsTheCursorAndStopsAtTheLimits) {
  MakeRadar(FCR::GM);
  radar_->flags |= FCR::kGroundAutoRange;
  // Only the step is returned; the index is set by each row. Index 0 with the cursor low and index
  // 3 with it high give 0, because there is no range further on.
  const struct {
    int index;
    float cursorY;
    int step;
  } rows[] = {{0, 0.5f, 1}, {0, -0.9f, 0}, {1, -0.9f, -1}, {2, 0.0f, 0}, {3, 0.9f, 0}, {2, 0.95f, 1}};
  for (const auto& r : rows) {
    radar_->curRangeIdx = r.index;
    radar_->displayRange = FCR::kRangeTable[r.index];
    radar_->gm.cursorY = r.cursorY;
    EXPECT_EQ(radar_->GetGMRangeStep(), r.step) << r.index << ' ' << r.cursorY;
  }
  radar_->flags &= ~FCR::kGroundAutoRange;
  // Index 2 with the cursor at 0.95 gave 1 in the last row, so the cleared flag alone accounts for
  // the 0.
  radar_->gm.cursorY = 0.95f;
  EXPECT_EQ(radar_->GetGMRangeStep(), 0);
}

}  // namespace
}  // namespace simtest

namespace simtest {
namespace {

TEST_F(GroundMapTest, GainStepsMoveTheLevelWithinItsLimitsAndGainsOutsideTheRangeAreIgnored) {
  MakeRadar(FCR::GM);
  radar_->gmPainterPresent = true;
  PageRecorder page;
  // GainStep moves the level, and the renderer's gain is read only after a page has been drawn, so
  // each step draws one.
  const auto step = [&](int direction) {
    radar_->GainStep(direction);
    radar_->Display(&page);
  };
  step(1);
  EXPECT_FLOAT_EQ(radar_->gainLevel, 1.5f);
  EXPECT_NEAR(radar_->gmRenderer.gain, std::pow(1.25f, 1.5f), 1e-5f);
  for (int i = 0; i < 20; ++i) step(1);
  EXPECT_FLOAT_EQ(radar_->gainLevel, 20.0f);
  EXPECT_NEAR(radar_->gmRenderer.gain, std::pow(1.25f, 20.0f), 1e-2f);
  for (int i = 0; i < 30; ++i) step(-1);
  EXPECT_FLOAT_EQ(radar_->gainLevel, -5.0f);
  // 0.8 is 1 / 1.25, so one curve serves both signs: level -5 gives 0.8^5 = 0.328, and level 20
  // gives about 86.7.
  EXPECT_NEAR(radar_->gmRenderer.gain, std::pow(0.8f, 5.0f), 1e-5f);
  const float kept = radar_->gmRenderer.gain;
  // A gain out of range leaves the old value standing and is not clamped to the nearest limit. The
  // upper limit of 1000 itself is accepted below.
  for (const float wrong : {-1.0f, 1000.5f}) {
    radar_->SetGMRendererGain(wrong);
    EXPECT_FLOAT_EQ(radar_->gmRenderer.gain, kept);
  }
  radar_->SetGMRendererGain(1000.0f);
  EXPECT_FLOAT_EQ(radar_->gmRenderer.gain, 1000.0f);
}

TEST_F(GroundMapTest, AutomaticRangeToTheDesignatedPointPicksTheSmallestRangeBeyondIt) {
  const struct {
    int mode;
    float distanceNm;
    uint32_t level;
    int index;
  } rows[] = {{FCR::GM, 5.0f, 1, 0},  {FCR::GM, 15.0f, 1, 1},  {FCR::GM, 70.0f, 1, 3},
              {FCR::GM, 300.0f, 1, 3}, {FCR::GMT, 70.0f, 1, 2}, {FCR::GM, 70.0f, 4, 3}};
  for (const auto& r : rows) {
    MakeRadar(r.mode);
    radar_->flags = (radar_->flags & ~FCR::kExpansionLevels) | r.level | FCR::kNorm;
    // Starts the cursor off centre, so the check for 0 shows that the automatic range recentres
    // it.
    radar_->gm.cursorX = 0.3f;
    radar_->SetDesignatedPoint(r.distanceNm * FCR::kFeetPerNm, 0.0f, 0.0f);
    radar_->AutoRangeToPoint();
    EXPECT_EQ(radar_->gm.cursorX, 0.0f);
    // A DBS level caps the index at 2: the last row's 70 miles would take index 3, but level 4
    // makes it 2. At 300 miles no range lies beyond the point, and the largest is used.
    const int expected = (r.level & (FCR::kDbs1 | FCR::kDbs2)) != 0 ? std::min(r.index, 2) : r.index;
    EXPECT_EQ(radar_->curRangeIdx, expected) << r.distanceNm;
    EXPECT_FLOAT_EQ(radar_->displayRange, FCR::kRangeTable[expected]);
  }
}

}  // namespace
}  // namespace simtest

// The fire-control radar: the antenna's raster against a numpy union of its swept windows, the
// detection statistics and track-jump coasting, the cell merge, and the mode and lock sequences.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "RadarTestSupport.h"
#include "TempFolder.h"
#include "app/PlayerOptions.h"
#include "platform/Rand.h"
#include "sim/sensors/FireControlRadar.h"
#include "vortlib/messages/base/VortanSendMessage.h"

namespace simtest {
namespace {

using FCR = FireControlRadarClass;

// A fire-control radar whose return strength the test fixes (a negative value asks the model).
class FixedRadar : public FireControlRadarClass {
 public:
  FixedRadar(int type, SimMoverClass* platform) : FireControlRadarClass(type, platform) {}
  // A fixed strength takes range and target type out of the detection, so a test sees just the
  // random threshold and the track logic.
  float ReturnStrength(SimTargetEntry* entry) override {
    return strength < 0.0f ? FireControlRadarClass::ReturnStrength(entry) : strength;
  }
  float strength = 2.0f;
};

// Runs each test with realistic avionics, a 20 Hz frame and a known clock. The avionics setting is
// global, so the value found at the start is restored in TearDown.
class FireControlRadarTest : public RadarTest {
 protected:
  void SetUp() override {
    RadarTest::SetUp();
    realistic_ = IsRealisticAvionics();
    SetRealisticAvionics(true);
    // Frame time and frame rate must agree (0.05 s * 20 = 1), because the scan moves by the time
    // while countdowns are in frames.
    gMajorFrameSec = 0.05f;
    gMajorFrameRate = 20.0f;
    gSimElapsedMs = 1000;
  }
  void TearDown() override {
    SetRealisticAvionics(realistic_);
    RadarTest::TearDown();
  }
  // A target entry ahead with radar data and the hit history given.
  SimTargetEntry* Contact(float range, uint32_t hits) {
    SimTargetEntry* entry = EntryOn(NewTarget(range, 0.0, -10000.0));
    SimTargetLocalData& ld = *entry->LocalData();
    // The sensor results are written by hand, as no geometry pass runs here. Bits of the hit
    // history stand for past looks: 0x10 holds one hit, 0x18 holds two, 0 holds none.
    ld.range = range;
    ld.rdrHasData = 1;
    ld.rdrDetect = hits;
    return entry;
  }
  bool realistic_ = true;
};

// One raster to check: the mode and the indices that choose its bars and azimuth width.
struct ScanCase {
  const char* name;
  int mode;
  int barIndex;
  int azIndex;
};

TEST_F(FireControlRadarTest, TheSweptWindowsCoverTheRasterWithNoStripSkipped) {
  const ScanCase cases[] = {
      {"RWS 1 bar 60", FCR::RWS, 0, 2}, {"RWS 2 bars 60", FCR::RWS, 1, 2}, {"RWS 4 bars 60", FCR::RWS, 2, 2},
      {"RWS 4 bars 30", FCR::RWS, 2, 0}, {"RWS 2 bars 10", FCR::RWS, 1, 1}, {"LRS 4 bars", FCR::LRS, 2, 2},
      {"TWS 3 bars", FCR::TWS, 2, 2},    {"VS 4 bars", FCR::VS, 2, 2},     {"ACM 30x20", FCR::ACM_30x20, 2, 2},
      {"ACM slew", FCR::ACM_SLEW, 2, 2}, {"ACM 60", FCR::ACM_10x60, 2, 2},
  };
  const TempFolder folder;
  const std::string rows = folder / "scan.csv";
  std::ofstream out(rows);
  // Nine significant digits carry a float through text without loss, so the reference compares the
  // same window edges the radar had.
  out.precision(9);
  for (const ScanCase& c : cases) {
    FCR radar(1, platform_);
    radar.barIdx = c.barIndex;
    // The index goes to all three azimuth settings, so it holds whichever of them the mode reads.
    // They are set before the mode change, which works out the scan from them.
    radar.rwsAzIdx = radar.twsAzIdx = radar.vsAzIdx = c.azIndex;
    radar.SetModeInternal(c.mode);
    const bool vertical = (radar.flags & FCR::kVertical) != 0;
    // Each case opens with a row of its name and geometry; the rows starting with "w" that follow
    // are its swept windows.
    out << c.name << ',' << radar.azScan << ',' << radar.elScan << ',' << radar.beamWidth << ',' << radar.barWidth << ','
        << radar.bars << ',' << (vertical ? 1 : 0) << ',' << radar.SeekerAz() << ',' << radar.SeekerEl() << '\n';
    // Lets the antenna finish the mode change before windows are recorded, as the travel to the
    // raster is not part of the scan. The cap of 2000 frames, 100 s of sim time, ends the loop if
    // the flag never clears.
    for (int frame = 0; frame < 2000 && (radar.flags & FCR::kModeChanged) != 0; ++frame) radar.MoveAntenna();
    // One scan frame time; the vertical raster's frame time counts columns by the azimuth, so it
    // gets the time of a full pass over its columns.
    float seconds = static_cast<float>(radar.scanFrameTime) / 1000.0f;
    if (vertical) {
      // A raster of azimuth half-width azScan has floor(2 * azScan / barWidth) + 1 columns. Each
      // one takes a sweep of the full elevation plus a bar width, the sideways travel adds 2 *
      // azScan once, and 0.2 s, four frames, is margin.
      const float columns = std::floor(2.0f * radar.azScan / radar.barWidth) + 1.0f;
      seconds = (columns * (2.0f * radar.elScan + radar.barWidth) + 2.0f * radar.azScan) / radar.scanRate + 0.2f;
    }
    // The window from before the first counted step is written too, so the recorded pass has no
    // gap at its start.
    out << "w," << radar.azLeft << ',' << radar.azRight << ',' << radar.elBottom << ',' << radar.elTop << '\n';
    for (float t = 0.0f; t < seconds; t += gMajorFrameSec) {
      radar.MoveAntenna();
      out << "w," << radar.azLeft << ',' << radar.azRight << ',' << radar.elBottom << ',' << radar.elTop << '\n';
    }
  }
  // The rows must be flushed to disk before the other process reads them.
  out.close();
  // The reference script judges the coverage; a nonzero exit status fails the test and the command
  // is printed so it can be run by hand.
  const std::string command = std::string(SYSTEM_PYTHON) + " " + RADAR_REFERENCE + " scan " + rows;
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
}

TEST_F(FireControlRadarTest, AScanCentredThirtyDegreesRightTurnsAtSixtyAndAtTheNose) {
  FCR radar(1, platform_);
  radar.rwsAzIdx = 0;
  radar.SetModeInternal(FCR::RWS);
  // Index 0 gives a half-width of 30 degrees, so a centre at 30 degrees spans 30 - 30 = 0 to 30 +
  // 30 = 60 degrees.
  radar.SetSeekerPos(30.0f * kDeg, 0.0f);
  float rightmost = -10.0f, leftmost = 10.0f;
  // 400 frames are 20 s, so both turning points are reached.
  for (int frame = 0; frame < 400; ++frame) {
    radar.MoveAntenna();
    // The beam's direction is the seeker's position plus the beam's own offset in the scan.
    const float beam = radar.SeekerAz() + radar.beamAz;
    rightmost = std::max(rightmost, beam);
    leftmost = std::min(leftmost, beam);
  }
  EXPECT_NEAR(rightmost, 60.0f * kDeg, 1e-5f);
  EXPECT_NEAR(leftmost, 0.0f, 1e-5f);
}

TEST_F(FireControlRadarTest, DetectionDrawsItsThresholdBetweenPointEightAndOnePointTwo) {
  FixedRadar radar(1, platform_);
  SimTargetEntry* entry = Contact(30000.0f, 0);
  // A fixed seed makes the counted shares the same on each run.
  platform::Srand(12345);
  const struct {
    float strength;
    double low, high;
  } cases[] = {{0.79f, 0.0, 0.0}, {1.2f, 1.0, 1.0}, {1.0f, 0.49, 0.51}};
  // The chance of detection is (strength - 0.8) / 0.4: none at 0.79, certain at 1.2 and one half
  // at 1.0. Over 100000 draws the standard deviation of the share is about 0.0016, so the band of
  // 0.01 either side is some six deviations wide.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.strength);
    radar.strength = c.strength;
    int seen = 0;
    constexpr int kFrames = 100000;
    for (int i = 0; i < kFrames; ++i) seen += radar.Detect(entry) ? 1 : 0;
    const double share = static_cast<double>(seen) / kFrames;
    EXPECT_GE(share, c.low);
    EXPECT_LE(share, c.high);
  }
}

TEST_F(FireControlRadarTest, ATwsTrackThatJumpsIsNotSeenAndCoastsWithTheCoastingSymbol) {
  FixedRadar radar(1, platform_);
  radar.SetModeInternal(FCR::TWS);
  SimTargetEntry* entry = Contact(30000.0f, 0x10);
  SimTargetLocalData& ld = *entry->LocalData();
  // Three slots of an established track, symbol 7 at a steady range, so the azimuth jump set below
  // is the one thing that can break it.
  for (int k = 0; k < 3; ++k) ld.rdrSy[k] = 7, ld.rdrY[k] = 30000.0f;
  ld.rdrX[1] = 0.0f;
  ld.rdrX[2] = 20.0f * kDeg;  // more than the data set's 8 degrees between slots 1 and 2
  ld.rdrLastHit = gSimElapsedMs.load();
  EXPECT_FALSE(radar.Detect(entry));
  // The two newest slots both turn from 7 to 8, so the page shows the track as coasting at once.
  EXPECT_EQ(ld.rdrSy[0], 8);
  EXPECT_EQ(ld.rdrSy[1], 8);
  // Within the limit it is seen.
  ld.rdrSy[0] = ld.rdrSy[1] = ld.rdrSy[2] = 7;
  // With the jump gone the same entry must be detected, which shows that the refusal came from the
  // history; the strength of 2.0 lies above the highest threshold.
  ld.rdrX[0] = ld.rdrX[1] = ld.rdrX[2] = 0.0f;
  ld.rdrY[0] = ld.rdrY[1] = ld.rdrY[2] = 30000.0f;
  EXPECT_TRUE(radar.Detect(entry));
}

TEST_F(FireControlRadarTest, SameCellMergesOnlyReturnsSharingAllThreeCells) {
  // Two returns per row, compared by range, closure and azimuth. The first row differs slightly in
  // range and azimuth and still merges; each of the next three separates the returns in one
  // respect. The last row gives the beam no width, where a cell count divided by that width must
  // not be used.
  const struct {
    const char* what;
    float beam;
    float rangeA, azA, rangeB, azB;
    float speedB;
    bool merged;
  } cases[] = {
      {"same cells", 1.5f * kDeg, 30000.0f, 0.1f, 31000.0f, 0.2f, 300.0f, true},
      {"range cells apart", 1.5f * kDeg, 30000.0f, 0.1f, 45000.0f, 0.1f, 300.0f, false},
      {"closure cells apart", 1.5f * kDeg, 30000.0f, 0.1f, 30000.0f, 0.1f, 500.0f, false},
      {"azimuth cells apart at close range", 1.5f * kDeg, 5.0f, 0.0f, 5.0f, 1.0f, 300.0f, false},
      {"a beam of no width: one azimuth cell", 0.0f, 30000.0f, -0.5f, 30000.0f, 0.5f, 300.0f, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FCR radar(1, platform_);
    radar.beamWidth = c.beam;
    SimTargetEntry* a = Contact(c.rangeA, 0);
    SimTargetEntry* b = Contact(c.rangeB, 0);
    static_cast<RadarTarget*>(a->BaseData())->speed = 300.0f;
    static_cast<RadarTarget*>(b->BaseData())->speed = c.speedB;
    a->LocalData()->az = c.azA;
    b->LocalData()->az = c.azB;
    // Minus one marks a slot as empty, so no return can match a cell that was never filled.
    std::fill(std::begin(radar.rangeCells), std::end(radar.rangeCells), -1);
    std::fill(std::begin(radar.azimuthCells), std::end(radar.azimuthCells), -1);
    std::fill(std::begin(radar.closureCells), std::end(radar.closureCells), -1);
    // The first return has nothing to share a cell with, but the call also stores its cells in
    // slot 0. The second call compares with them, so the order of the two matters.
    EXPECT_FALSE(radar.SameCell(a, 0));
    EXPECT_EQ(radar.SameCell(b, 1), c.merged);
  }
}

TEST_F(FireControlRadarTest, TheAirModeStepFollowsItsCycles) {
  // Realistic avionics step through RWS, LRS, VS, TWS and back to RWS. Simple avionics go from RWS
  // straight to VS, and from TWS into the dogfight modes. The four dogfight modes form a ring of
  // their own, and standby leads to RWS.
  const struct {
    int from;
    bool realistic;
    int requested;
  } cases[] = {
      {FCR::RWS, true, FCR::LRS},        {FCR::RWS, false, FCR::VS},        {FCR::LRS, true, FCR::VS},
      {FCR::VS, true, FCR::TWS},         {FCR::TWS, true, FCR::RWS},        {FCR::TWS, false, FCR::ACM_30x20},
      {FCR::ACM_30x20, true, FCR::ACM_SLEW}, {FCR::ACM_SLEW, true, FCR::ACM_BORE},
      {FCR::ACM_BORE, true, FCR::ACM_10x60}, {FCR::ACM_10x60, true, FCR::ACM_30x20}, {FCR::STBY, true, FCR::RWS},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + (c.realistic ? " realistic" : " simple"));
    SetRealisticAvionics(c.realistic);
    FCR radar(1, platform_);
    radar.SetModeInternal(c.from);
    radar.StepAAMode();
    // The step posts its choice in reqMode, so the request is checked and not the radar's current
    // mode.
    EXPECT_EQ(radar.reqMode, c.requested);
  }
}

TEST_F(FireControlRadarTest, RequestsWithoutAModeOfTheirOwnLeaveTheModeAsItIs) {
  for (const int request : {static_cast<int>(FCR::BCN), 11, 12, 15, static_cast<int>(FCR::AIR_SEARCH)}) {
    SCOPED_TRACE(request);
    FCR radar(1, platform_);
    // A known mode other than the default search is set first, so a request that fell back to RWS
    // would be noticed.
    radar.SetModeInternal(FCR::TWS);
    radar.SetModeInternal(request);
    EXPECT_EQ(radar.GetRadarMode(), FCR::TWS);
  }
}

TEST_F(FireControlRadarTest, PushingTheCursorAgainstTheEdgeWidensAndNarrowsTheScan) {
  FCR radar(1, platform_);
  radar.rwsAzIdx = 0;
  radar.SetModeInternal(FCR::RWS);
  radar.SetSOI(true);
  EXPECT_FLOAT_EQ(radar.displayAzimuth, 30.0f * kDeg);
  // The first push widens the scan from 30 to 60 degrees, the second brings it back to 30.
  const float expected[] = {60.0f * kDeg, 30.0f * kDeg};
  for (const float width : expected) {
    // The cursor is put back on the edge for each push, so the result does not depend on where the
    // last one left it.
    radar.cursorX = 1.0f;
    radar.MoveCursor(0.1f, 0.0f);
    EXPECT_NEAR(radar.displayAzimuth, width, 1e-6f);
  }
}

TEST_F(FireControlRadarTest, ASpotlightReleasedOnAFreshHitLocksIntoSingleTargetTrack) {
  FCR radar(1, platform_);
  radar.SetSOI(true);
  SimTargetEntry* entry = Contact(30000.0f, 0x10);
  MakeList({entry});
  // The lock goes to the target whose id is under the cursor, not simply to the first one in the
  // list.
  radar.cursorTargetId = entry->BaseData()->Id();
  // Holding designate opens the spotlight, a narrow scan of 10 degrees half-width and 4 bars; the
  // release below decides between a lock and a return to the search.
  radar.SetDesignate(1, 0);
  EXPECT_NEAR(radar.azScan, 10.0f * kDeg, 1e-6f);
  EXPECT_EQ(radar.bars, 4);
  radar.SetDesignate(0, 0);
  EXPECT_EQ(radar.GetRadarMode(), FCR::STT);
  EXPECT_EQ(radar.CurrentTarget(), entry);
  // The search mode is remembered on entering single target track, so losing the lock can lead
  // back to it.
  EXPECT_EQ(radar.ReturnMode(), FCR::RWS);
  EXPECT_EQ(entry->LocalData()->rdrSy[0], 3);

  // A released spotlight on nothing restores the scan.
  FCR other(1, platform_);
  other.SetSOI(true);
  // The width is noted before the spotlight narrows it, as that is the value the release must
  // bring back.
  const float width = other.azScan;
  other.SetDesignate(1, 0);
  other.SetDesignate(0, 0);
  EXPECT_EQ(other.GetRadarMode(), FCR::RWS);
  EXPECT_FLOAT_EQ(other.azScan, width);
}

// The aircraft's sensor step hands the radar the vehicle's sensor-of-interest mark and the pilot's
// controls: the mark is the one the lock logic reads, a held and released designate locks the
// target under the cursor, and the slew moves the cursor only while the radar is marked.
TEST_F(FireControlRadarTest, TheVehiclesMarkAndThePilotsControlsReachTheLockLogic) {
  FCR radar(1, platform_);
  // The calls go through the base class, as the vehicle knows its sensors by that type.
  SimSensor& sensor = radar;
  sensor.MarkSOI(true);
  EXPECT_TRUE(radar.IsSOI());
  EXPECT_NE(sensor.flags & SimSensor::kSOI, 0u);
  SimTargetEntry* entry = Contact(30000.0f, 0x10);
  MakeList({entry});
  radar.cursorTargetId = entry->BaseData()->Id();
  // The first argument is the designate button and the second drop track, both as held states. A
  // lock therefore takes two calls, one held and one released.
  sensor.TakeCursor(true, false, 0.0f, 0.0f);
  sensor.TakeCursor(false, false, 0.0f, 0.0f);
  EXPECT_EQ(radar.GetRadarMode(), FCR::STT);
  EXPECT_EQ(radar.CurrentTarget(), entry);
  // A frame in track, then drop track held: the lock goes, back to the search.
  sensor.TakeCursor(false, false, 0.0f, 0.0f);
  sensor.TakeCursor(false, true, 0.0f, 0.0f);
  EXPECT_EQ(radar.CurrentTarget(), nullptr);
  EXPECT_EQ(radar.GetRadarMode(), FCR::RWS);

  FCR other(1, platform_);
  SimSensor& slewed = other;
  slewed.MarkSOI(true);
  slewed.TakeCursor(false, false, 0.1f, 0.05f);
  EXPECT_NEAR(other.cursorX, 0.1f, 1e-6f);
  EXPECT_NEAR(other.cursorY, 0.05f, 1e-6f);
  slewed.MarkSOI(false);
  EXPECT_FALSE(other.IsSOI());
  slewed.TakeCursor(false, false, 0.1f, 0.05f);
  EXPECT_NEAR(other.cursorX, 0.1f, 1e-6f) << "the cursor of a radar that is not the sensor of interest stays";
}

TEST_F(FireControlRadarTest, ALockLostInSingleTargetTrackReturnsWithTheReacquisitionCountdown) {
  FCR radar(1, platform_);
  radar.SetSOI(true);
  radar.SetModeInternal(FCR::LRS);
  SimTargetEntry* entry = Contact(30000.0f, 0x10);
  MakeList({entry});
  // The target is set before the change to single target track, which needs something to follow.
  radar.SetSensorTarget(entry);
  radar.SetModeInternal(FCR::STT);
  EXPECT_EQ(radar.ReturnMode(), FCR::LRS);
  // Designate not pressed still runs the lock logic, so this call stands for an ordinary frame.
  radar.SetDesignate(0, 0);
  EXPECT_EQ(radar.GetRadarMode(), FCR::STT) << "a lock with a hit is kept";
  entry->LocalData()->rdrDetect = 0;
  radar.SetDesignate(0, 0);
  EXPECT_EQ(radar.GetRadarMode(), FCR::LRS);
  EXPECT_EQ(radar.CurrentTarget(), nullptr);
  // The countdown is in frames: 13 seconds at 20 frames a second make 260.
  EXPECT_EQ(radar.reacqFlag, 13 * 20);
}

TEST_F(FireControlRadarTest, DogfightModesLockTheFirstTargetWithTwoHitsInsideTenMiles) {
  FCR radar(1, platform_);
  radar.SetModeInternal(FCR::ACM_30x20);
  // Each of the first two entries fails one condition: 70000 ft is beyond ten nautical miles,
  // about 60760 ft, and 0x10 holds a single hit. The target that qualifies comes last, so a search
  // that stopped at the first entry would fail.
  SimTargetEntry* far = Contact(70000.0f, 0x18);
  SimTargetEntry* once = Contact(20000.0f, 0x10);
  SimTargetEntry* near = Contact(30000.0f, 0x18);
  MakeList({far, once, near});
  radar.SetDesignate(0, 0);
  EXPECT_EQ(radar.CurrentTarget(), near);
  // The dogfight mode stays as it is; the single target flag alone shows the lock.
  EXPECT_EQ(radar.GetRadarMode(), FCR::ACM_30x20);
  EXPECT_NE(radar.flags & FCR::kSingleTarget, 0u);
}

TEST_F(FireControlRadarTest, VelocitySearchMarksClosingTargetsWithTheirClosure) {
  FCR radar(1, platform_);
  radar.SetModeInternal(FCR::VS);
  SimTargetEntry* closing = Contact(30000.0f, 0x10);
  SimTargetEntry* opening = Contact(40000.0f, 0x10);
  closing->LocalData()->rangeDot = -500.0f;
  opening->LocalData()->rangeDot = 100.0f;
  MakeList({closing, opening});
  radar.SetDesignate(0, 0);
  EXPECT_EQ(closing->LocalData()->rdrSy[0], 1);
  // The history's vertical value is the closure in knots, not the range: 500 ft/s * 0.592474 is
  // about 296.2. The range rate is negative when closing, so its sign is turned.
  EXPECT_NEAR(closing->LocalData()->rdrY[0], 500.0f * 0.592474f, 1e-3f);
  EXPECT_EQ(opening->LocalData()->rdrSy[0], 0);
}

TEST_F(FireControlRadarTest, TheOverridesRememberTheModeBeforeThemAndTheModeUsedInThem) {
  FCR radar(1, platform_);
  radar.SetModeInternal(FCR::TWS);
  radar.SetDogfightMode();
  EXPECT_EQ(radar.GetRadarMode(), FCR::ACM_30x20);
  // Asking for the override a second time must not store the dogfight mode as the one to return
  // to, or clearing it would never lead back to TWS.
  radar.SetDogfightMode();
  EXPECT_EQ(radar.PreOverrideMode(), FCR::TWS);
  // A change made inside the override is kept in its own memory, apart from the mode restored by
  // clearing it.
  radar.SetModeInternal(FCR::ACM_BORE);
  radar.ClearOverrideMode();
  EXPECT_EQ(radar.GetRadarMode(), FCR::TWS);
  EXPECT_EQ(radar.DogfightMemory(), FCR::ACM_BORE);
}

TEST_F(FireControlRadarTest, AHeldLockIsAnnouncedAtMostEveryTwoSecondsAndOnlyWhenItsValueChanges) {
  FixedRadar radar(1, platform_);
  SimTargetEntry* entry = Contact(30000.0f, 0x10);
  MakeList({entry});
  radar.SetSensorTarget(entry);
  radar.SetModeInternal(FCR::STT);
  std::vector<uint32_t> sent;
  // Steps the clock by 100 ms and notes the times at which the message count rose during the
  // radar's Exec.
  auto run = [&](uint32_t from, uint32_t to) {
    for (uint32_t now = from; now < to; now += 100) {
      gSimElapsedMs = now;
      const uint32_t before = GameSendStatisticsNow().messages;
      radar.Exec(platform_->targetList);
      if (GameSendStatisticsNow().messages != before) sent.push_back(now);
    }
  };
  run(1000, 11000);
  // The first announcement is due 2000 ms after the last one (none: time 0); the same lock and
  // value again sends nothing.
  EXPECT_EQ(sent, std::vector<uint32_t>{2100});
  EXPECT_EQ(entry->LocalData()->lastTrackEvent, RadarClass::kLock);
  EXPECT_EQ(entry->LocalData()->lastTrackValue, 1);
  // In TWS the value becomes 2: announced at the next due time, not before.
  radar.mode = FCR::TWS;
  run(11000, 14000);
  ASSERT_EQ(sent.size(), 2u);
  // A due time that sends nothing still restarts the wait. The frames due are 2100, 4200, 6300,
  // 8400 and 10500, so the new value has to wait until after 12500 although the last message went
  // out at 2100.
  EXPECT_GT(sent[1] - 10500, 2000u);
  EXPECT_EQ(entry->LocalData()->lastTrackValue, 2);
}

}  // namespace
}  // namespace simtest

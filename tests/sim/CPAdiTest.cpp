// The attitude indicator: its pitch scale and clamp, the attitude holds, the span table and the
// aircraft symbol, the ILS bars' lag, stowing slide and return.
#include <gtest/gtest.h>

#include <cmath>

#include "CPInstrumentTestSupport.h"
#include "sim/cockpit/instruments/CPAdi.h"
#include "sim/cockpit/panels/CockpitRecords.h"

namespace {

constexpr float kDegree = 0.017453292f;

CPAdiRecord Ball() {
  // Each rectangle reads top, bottom, left, right with inclusive edges: 530 to 577 is 48 rows, and
  // the centre falls at x 512, y 554.
  CPAdiRecord r;
  r.a = {0, 319, 256, 303};
  r.dest = {530, 577, 488, 535};  // 48 x 48
  r.b = {536, 571, 494, 529};
  for (int i = 0; i < 5; ++i) r.colours[i] = 0x100 * i;
  return r;
}

// The host is declared before the instrument because members are built in that order and the
// instrument's init takes the host.
struct AdiFixture : testing::Test {
  TestCockpitHost host;
  CPAdi adi{InstrumentInit(host, Ball().dest), Ball()};
};

TEST_F(AdiFixture, ShowsTwentyFiveDegreesPerRadiusAndHoldsPitchInsideNinety) {
  EXPECT_EQ(adi.radius, 24);
  EXPECT_EQ(adi.halfHeight, 160);
  CockpitVehicleState none;
  adi.UpdateAttitude(30.0f * kDegree, 0.0f, none, false);
  // 30 degrees at 25 per radius is 1.2 radii, or 28.8 pixels. The source window below uses the
  // whole part, 28: its top is 160 - 28 - 24 = 108 and its bottom 156.
  EXPECT_NEAR(adi.pitchPixels, 1.2f * 24.0f, 1e-3f);
  EXPECT_EQ(adi.BallSource().top, 160 - 28 - 24);
  EXPECT_EQ(adi.BallSource().bottom - adi.BallSource().top, 48);
  adi.UpdateAttitude(95.0f * kDegree, 0.0f, none, false);
  EXPECT_FLOAT_EQ(adi.pitch, CPAdi::kMaxPitch);
  EXPECT_NEAR(adi.pitch / kDegree, 89.9f, 0.01f);
  // Only pitch is clamped; the roll given in the same call passes through unchanged.
  adi.UpdateAttitude(-95.0f * kDegree, 0.5f, none, false);
  EXPECT_FLOAT_EQ(adi.pitch, CPAdi::kMinPitch);
  EXPECT_FLOAT_EQ(adi.roll, 0.5f);
}

TEST_F(AdiFixture, FreezesAtTheLastGoodAttitudeWhileItsSourceHasFailed) {
  CockpitVehicleState good;
  good.present = true;
  adi.UpdateAttitude(0.1f, 0.2f, good, true);
  // Copied from the good state with one status bit cleared, so that bit alone accounts for the
  // freeze.
  CockpitVehicleState failed = good;
  failed.avionicsStatus &= ~CockpitVehicleState::kAttitudeValid;
  adi.UpdateAttitude(0.5f, 0.6f, failed, true);
  EXPECT_FLOAT_EQ(adi.pitch, 0.1f);
  EXPECT_FLOAT_EQ(adi.roll, 0.2f);
  adi.UpdateAttitude(0.5f, 0.6f, failed, false);
  EXPECT_FLOAT_EQ(adi.pitch, 0.5f) << "without realistic avionics and the INS the ball is live";

  CPAdiRecord standbyRecord = Ball();
  CPObjectInit init = InstrumentInit(host, standbyRecord.dest);
  // Persistence 1 makes this the standby ball, which freezes on kStandbyAttitude and ignores
  // kAttitudeValid.
  init.persistence = 1;
  CPAdi standby(init, standbyRecord);
  standby.UpdateAttitude(0.3f, 0.4f, good, true);
  failed = good;
  failed.avionicsStatus &= ~CockpitVehicleState::kStandbyAttitude;
  standby.UpdateAttitude(0.7f, 0.8f, failed, true);
  EXPECT_FLOAT_EQ(standby.pitch, 0.3f);
  EXPECT_FLOAT_EQ(standby.roll, 0.4f);
  CockpitVehicleState mainFailed = good;
  mainFailed.avionicsStatus &= ~CockpitVehicleState::kAttitudeValid;
  standby.UpdateAttitude(0.7f, 0.8f, mainFailed, true);
  EXPECT_FLOAT_EQ(standby.pitch, 0.7f) << "the standby ball has its own source";
}

TEST_F(AdiFixture, ItsSpanTableIsTheCircleAndItsSymbolSevenPoints) {
  // Asserted rather than expected, so a short table ends the test before the loop indexes past it.
  ASSERT_GE(adi.spanTable.size(), 48u);
  for (int i = 0; i < 48; ++i) {
    const int v = std::abs(i - 24);
    // Half the chord at v rows from the centre, with 576 as the radius 24 squared. Row 12 gives
    // the root of 432, cut to 20, so its span runs from 4 to 44.
    const int b = static_cast<int>(std::sqrt(static_cast<float>(576 - v * v)));
    EXPECT_EQ(adi.spanTable[static_cast<size_t>(i)].first, 24 - b);
    EXPECT_EQ(adi.spanTable[static_cast<size_t>(i)].end, 24 + b);
  }
  EXPECT_EQ(adi.spanTable[0].first, adi.spanTable[0].end) << "the top row lies outside the circle";
  // Around the centre (512, 554) the x offsets are -20, -10, -5, 0, 4, 9 and 19: the right side is
  // one pixel shorter than the left.
  const CPPoint expected[7] = {{492, 554}, {502, 554}, {507, 558}, {512, 554}, {516, 558}, {521, 554}, {531, 554}};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(adi.symbolPoints[i], expected[i]) << i;
}

TEST_F(AdiFixture, TheIlsBarsLagFollowAndSlideOffToTheLowerLeft) {
  CockpitIlsBars& bars = host.bars;
  bars = CockpitIlsBars{-0.1745329f, -0.03490658f, 0};
  adi.UpdateIls(bars, 1, true, 0.2f, 0.0f);  // the localizer is held at 5 degrees
  // A tenth of the way from -10 degrees toward 5, then held within +-5 degrees.
  EXPECT_FLOAT_EQ(bars.lateral, -0.0872665f);
  // The glideslope bar has a tighter limit of 1 degree: from -2 a tenth of the way toward 0 gives
  // -1.8, which is then held at -1.
  EXPECT_FLOAT_EQ(bars.vertical, -0.0174533f);
  EXPECT_EQ(bars.stowed, 0);
  // Each update leaves nine tenths of the gap, so after 100 about 0.00003 of it remains, well
  // inside the tolerance below.
  for (int i = 0; i < 100; ++i) adi.UpdateIls(bars, 1, true, 0.0436332f, 0.0087266f);
  EXPECT_NEAR(bars.lateral, 0.0436332f, 1e-5f);
  EXPECT_EQ(adi.localizerX, std::abs(static_cast<int>(std::lround(bars.lateral * adi.lateralScale + adi.centreX))));
  EXPECT_GE(adi.localizerX, adi.ilsRect.left);
  EXPECT_LE(adi.localizerX, adi.ilsRect.right);
  // Back to NAV: the bars slide, then stow at the ball's lower left corner.
  int updates = 0;
  while (bars.stowed == 0 && updates < 200) adi.UpdateIls(bars, 0, false, 0.0f, 0.0f), ++updates;
  // The loop also gives up at 200 updates, so this check separates a finished slide from one that
  // never stowed.
  EXPECT_EQ(bars.stowed, 1);
  EXPECT_GT(updates, 5) << "they slide over a number of updates";
  EXPECT_EQ(adi.localizerX, adi.destRect.left);
  EXPECT_EQ(adi.glideslopeY, adi.destRect.bottom);
  // Stowing parks the lateral angle at -10 degrees, which is where the next showing starts from.
  EXPECT_FLOAT_EQ(bars.lateral, -0.1745329f);
  adi.UpdateIls(bars, 0, false, 0.0f, 0.0f);
  EXPECT_EQ(bars.stowed, 1) << "and stay hidden";
  // One update clears the stowed flag and already moves the bar: -10 toward 0 gives -9, held at -5
  // degrees.
  adi.UpdateIls(bars, 2, true, 0.0f, 0.0f);
  EXPECT_EQ(bars.stowed, 0) << "ILS/TACAN shows them at once";
  EXPECT_FLOAT_EQ(bars.lateral, -0.0872665f) << "a tenth of the way from the stowed angle, within the limit";
}

}  // namespace

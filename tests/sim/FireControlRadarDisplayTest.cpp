// The fire-control radar's page: a table of radar states drawn by the 2D renderer on an image
// buffer and compared by ImageMagick with reviewed reference pictures; and the frame's rules
// (range arrows at the ends of the range table, cursor altitudes, the horizon's pitch limit, the
// scan limits, the single colour without colour MFDs or under night vision) from what the page
// draws on a recording display.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "FcrPageTestSupport.h"
#include "app/ConfigVars.h"
#include "app/PlayerOptions.h"
#include "graphics/render/Render2D.h"
#include "sim/core/environment/Tod.h"
#include "vu/base/VuTime.h"

namespace simtest {
namespace {

using FCR = FireControlRadarClass;

// One row of the picture table. The name is also the name of the reference picture, so renaming a
// row means renaming its picture.
struct PageCase {
  const char* name;
  int mode;
  bool realistic;
  bool declutter;
  uint32_t menu;      // kModeMenu or kControlPage, or 0
  // Any other value is passed on as the sensor state of a third track, which is then locked.
  int lockState;      // 0: no lock
  float t1, t2, ta;   // the computer's missile times
  bool expanded;
};

class FcrDisplayTest : public FcrPageTest {
 protected:
  // Targets: a search return, a track, and (when asked) the lock; the computer in MRM with a
  // launch zone.
  void Scene(const PageCase& c) {
    const bool ground = FCR::IsGroundMode(c.mode);
    CueFcc& fcc = *owner_->fcc;
    // The ground pages run under CCRP because the visual sub-modes would make Display switch the
    // radar to AGR.
    fcc.SetModes(ground ? SimFireControl::kAirGroundBomb : SimFireControl::kMissile,
                 ground ? SimFireControl::kCCRP : SimFireControl::kMRM);
    // The radar is built first, since the flags and cursor below are written into this new object.
    MakeRadar(c.mode, c.realistic);
    if (c.declutter) radar_->flags |= FCR::kAirDeclutter;
    radar_->flags |= c.menu;
    radar_->cursorX = 0.1f;
    radar_->cursorY = -0.2f;
    AirTrack(90000.0f, -0.4f, 1);
    AirTrack(60000.0f, 0.3f, 3);
    fcc.cues.launchZone = true;
    fcc.cues.rMax = 80000.0f;
    fcc.cues.rMin = 5000.0f;
    fcc.cues.rNeMax = 40000.0f;
    fcc.cues.rNeMin = 15000.0f;
    fcc.cues.rPi = 30000.0f;
    // The page picks its time readout from these three, so the table puts t1 above and below ta
    // and also leaves it at 0 with only t2 set.
    fcc.cues.t1 = c.t1;
    fcc.cues.t2 = c.t2;
    fcc.cues.ta = c.ta;
    if (c.lockState != 0) {
      SimTargetEntry* lock = AirTrack(45000.0f, 0.05f, c.lockState, 2.5f, 700.0f);
      Lock(lock);
    }
    if (c.expanded) radar_->flags |= FCR::kExpanded;
    if (ground) {
      // The airbase's buildings ahead and armour moving on the road beside them.
      if (grounds_.empty()) {
        for (int i = 0; i < 4; ++i) Ground(25000.0 + 2500.0 * i, -4000.0 + 2500.0 * i, 0.0f, true, 80.0f);
        for (int i = 0; i < 3; ++i) Ground(32000.0 + 1500.0 * i, 6000.0, 15.0f, false, 20.0f);
      }
      // Clears the other expansion levels first, so that exactly one level is set.
      if (c.expanded) radar_->flags = (radar_->flags & ~FCR::kExpansionLevels) | FCR::kExpanded;
      radar_->gm.cursorX = 0.2f;
      radar_->gm.cursorY = 0.1f;
      radar_->DrawGMScope();
      gSimElapsedMs = gSimElapsedMs.load() + 501;
      radar_->UpdateGroundLists();
    }
  }
};

TEST_F(FcrDisplayTest, EveryPageMatchesItsReferencePicture) {
  const PageCase cases[] = {
      {"fcr_rws_realistic", FCR::RWS, true, false, 0, 0, 0, 0, 0, false},
      {"fcr_rws_simple", FCR::RWS, false, false, 0, 0, 0, 0, 0, false},
      {"fcr_rws_declutter", FCR::RWS, true, true, 0, 0, 0, 0, 0, false},
      {"fcr_rws_mode_menu", FCR::RWS, true, false, FCR::kModeMenu, 0, 0, 0, 0, false},
      {"fcr_tws_lock_t1_above_ta", FCR::TWS, true, false, 0, 7, 20, 30, 8, false},
      {"fcr_tws_lock_t1_below_ta", FCR::TWS, true, false, 0, 7, 5, 30, 8, false},
      {"fcr_tws_expanded", FCR::TWS, true, false, 0, 7, 0, 12, 8, true},
      {"fcr_tws_simple_lock", FCR::TWS, false, false, 0, 7, 0, 12, 8, false},
      {"fcr_vs", FCR::VS, true, false, 0, 0, 0, 0, 0, false},
      {"fcr_acm_slew", FCR::ACM_SLEW, true, false, 0, 0, 0, 0, 0, false},
      {"fcr_stt_t2_only", FCR::STT, true, false, 0, 7, 0, 6, 8, false},
      {"fcr_stt_simple", FCR::STT, false, false, 0, 7, 0, 6, 8, false},
      {"fcr_off", FCR::OFF, true, false, 0, 0, 0, 0, 0, false},
      {"fcr_standby_control_page", FCR::STBY, true, false, FCR::kControlPage, 0, 0, 0, 0, false},
      {"fcr_off_simple", FCR::OFF, false, false, 0, 0, 0, 0, 0, false},
      {"fcr_agr", FCR::AGR, true, false, 0, 0, 0, 0, 0, false},
      {"fcr_gm_norm", FCR::GM, true, false, 0, 0, 0, 0, 0, false},
      {"fcr_gm_exp_simple", FCR::GM, false, false, 0, 0, 0, 0, 0, true},
      {"fcr_gmt", FCR::GMT, true, false, 0, 0, 0, 0, 0, false},
      {"fcr_beacon_lock_only", FCR::BCN, true, false, 0, 0, 0, 0, 0, false},
  };
  PageImage image;
  for (const PageCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Drops the tracks of the previous case; otherwise every picture would also show the returns
    // of those before it.
    list_.clear();
    Scene(c);
    if (c.mode == FCR::BCN) {
      // A mode without a page of its own shows only what the radar guides on.
      radar_->mode = FCR::BCN;
      list_.back()->LocalData()->sensorState[SimSensor::kRadar] = 3;
    }
    image.Begin();
    radar_->Display(&image.Renderer());
    image.End();
    // The picture is compared only after End has closed the drawing.
    image.Compare(c.name, 40);
    // Each case ends without a radar, so no flag, cursor or range setting reaches the next
    // picture.
    radar_.reset();
  }
}

// --- The frame's rules ---

TEST_F(FcrDisplayTest, TheRangeArrowsStopAtTheEndsOfTheRangeTable) {
  // The top of the table depends on the mode: index 4 in RWS, 3 in realistic GM, 2 in GMT and SEA.
  // Simple GM goes further than 3, hence both arrows there.
  const struct {
    int mode;
    bool realistic;
    int index;
    bool up, down;
  } rows[] = {
      {FCR::RWS, true, 4, false, true}, {FCR::RWS, true, 0, true, false}, {FCR::RWS, true, 3, true, true},
      {FCR::GM, true, 3, false, true},  {FCR::GM, false, 3, true, true},  {FCR::GMT, true, 2, false, true},
      {FCR::SEA, true, 2, false, true}, {FCR::GMT, true, 1, true, true},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.mode * 10 + r.index);
    MakeRadar(r.mode, r.realistic);
    radar_->curRangeIdx = r.index;
    PageRecorder page;
    // The drawing helpers are called without Display here, so the test has to set the target they
    // draw on.
    radar_->display = &page;
    radar_->DrawRangeArrows();
    bool up = false, down = false;
    for (const auto& p : page.prims) {
      if (p.kind != 'T') continue;
      // The up arrow's apex is its top corner, the down arrow's its bottom.
      if (p.y0 > p.y1) {
        up = true;
      } else {
        down = true;
      }
    }
    EXPECT_EQ(up, r.up);
    EXPECT_EQ(down, r.down);
  }
}

TEST_F(FcrDisplayTest, CursorAltitudesStayWithinZeroAndNinetyNineAndVanishInVs) {
  // Heights are negative z, so -10000 is 10000 ft up. A steep climb angle drives both numbers past
  // the top and a dive from 500 ft drives both below the ground; the level row only checks the
  // bounds.
  const struct {
    int mode;
    double platformZ;
    float pitch;
    const char* top;
    const char* bottom;
  } rows[] = {
      {FCR::RWS, -10000.0, 0.0f, nullptr, nullptr},
      {FCR::RWS, -10000.0, 1.2f, "99", "99"},
      {FCR::RWS, -500.0, -1.0f, "00", "00"},
  };
  for (const auto& r : rows) {
    MakeRadar(r.mode);
    owner_->SetPosition(0.0, 0.0, r.platformZ);
    owner_->SetYPR(0.0f, r.pitch, 0.0f);
    radar_->cursorY = 0.9f;
    radar_->flags &= ~FCR::kStabilised;
    PageRecorder page;
    radar_->display = &page;
    radar_->DrawCursor();
    int texts = 0;
    for (const auto& p : page.prims) {
      if (p.kind != 'S') continue;
      ++texts;
      // Two characters even for small values: zero must read "00".
      ASSERT_EQ(p.text.size(), 2u) << p.text;
      const int value = std::stoi(p.text);
      EXPECT_GE(value, 0);
      EXPECT_LE(value, 99);
      // A null entry means that the row has no fixed text to compare.
      if (r.top != nullptr) {
        EXPECT_TRUE(p.text == r.top || p.text == r.bottom) << p.text;
      }
    }
    EXPECT_EQ(texts, 2);
  }
  MakeRadar(FCR::VS);
  PageRecorder vs;
  radar_->display = &vs;
  radar_->DrawCursor();
  for (const auto& p : vs.prims) EXPECT_NE(p.kind, 'S');
  // The aircraft outlives the radar made here, so the attitude is put back to level.
  owner_->SetYPR(0.0f, 0.0f, 0.0f);
}

TEST_F(FcrDisplayTest, TheHorizonIsPinnedAtFortyFiveDegreesOfPitch) {
  MakeRadar(FCR::RWS);
  const auto horizonY = [&](float pitch) {
    owner_->SetYPR(0.0f, pitch, 0.0f);
    PageRecorder page;
    radar_->display = &page;
    radar_->DrawHorizon();
    // at() throws when fewer than two primitives were drawn, so a missing horizon fails the test
    // instead of reading past the end.
    return page.prims.at(1).y0;  // the right bar's inner line lies on the horizon
  };
  // The factor is 3 / pi, one display unit for 60 degrees. Half a radian nose up puts the horizon
  // at -0.48; 1.2 rad would give -1.15 but is held at 45 degrees, or -0.75.
  EXPECT_NEAR(horizonY(0.5f), -0.5f * 0.95492977f, 0.01f);
  EXPECT_NEAR(horizonY(1.2f), -0.78539807f * 0.95492977f, 0.01f);
  EXPECT_NEAR(horizonY(-1.2f), 0.78539807f * 0.95492977f, 0.01f);
  owner_->SetYPR(0.0f, 0.0f, 0.0f);
}

TEST_F(FcrDisplayTest, ScanLimitsStayInsideTheDisplayAndVanishAtSixtyDegrees) {
  MakeRadar(FCR::RWS);
  const struct {
    float seeker, width;
    size_t lines;
  } rows[] = {{0.9f, 0.5235988f, 2}, {-0.9f, 0.5235988f, 2}, {0.0f, 0.1745329f, 2}, {0.0f, 1.0471975f, 0}};
  // With the seeker 0.9 rad to one side the outer limit would fall off the display, yet both lines
  // are still drawn, pinned within 0.99. At 1.0471975 rad, which is 60 degrees, none is drawn even
  // with the seeker centred.
  for (const auto& r : rows) {
    radar_->SetSeekerPos(r.seeker, 0.0f);
    radar_->displayAzimuth = r.width;
    PageRecorder page;
    radar_->display = &page;
    radar_->DrawScanLimits();
    EXPECT_EQ(page.prims.size(), r.lines);
    for (const auto& p : page.prims) {
      EXPECT_LE(std::fabs(p.x0), 0.99f + 1e-3f);
      // Equal x at both ends means that the line is vertical.
      EXPECT_FLOAT_EQ(p.x0, p.x1);
    }
  }
}

TEST_F(FcrDisplayTest, WithoutColourMfdsOrUnderNightVisionEverythingIsColourZero) {
  const bool colour = g_bEnableColorMfd;
  for (const bool nightVision : {false, true}) {
    // The two passes separate the causes: first no colour displays and no night vision, then
    // colour displays with night vision on.
    g_bEnableColorMfd = nightVision;
    TheTimeOfDay.SetNVGMode(nightVision);
    list_.clear();
    MakeRadar(FCR::TWS);
    AirTrack(60000.0f, 0.3f, 3);
    Lock(AirTrack(45000.0f, 0.05f, 7));
    PageRecorder page;
    radar_->Display(&page);
    ASSERT_FALSE(page.prims.empty());
    // The mask leaves out the top byte, so only the green of colour zero is compared.
    for (const auto& p : page.prims) EXPECT_EQ(p.colour & 0xFFFFFFu, 0x00FF00u) << p.kind << ' ' << p.text;
    radar_.reset();
  }
  // Both settings are global and go back to what other tests expect.
  TheTimeOfDay.SetNVGMode(false);
  g_bEnableColorMfd = colour;
}

TEST_F(FcrDisplayTest, TheGroundModesHandOverToAgrInTheVisualSubModes) {
  for (const int sub : {SimFireControl::kCCIP, SimFireControl::kDTOSS, SimFireControl::kRCKT, SimFireControl::kSTRAF}) {
    // A new radar for each sub-mode, because the pass before left its radar in AGR.
    MakeRadar(FCR::GM);
    owner_->fcc->SetModes(SimFireControl::kAirGroundBomb, sub);
    PageRecorder page;
    // The switch happens inside Display itself, so the mode can only be checked after drawing a
    // page.
    radar_->Display(&page);
    EXPECT_EQ(radar_->mode, FCR::AGR);
  }
  MakeRadar(FCR::GM);
  owner_->fcc->SetModes(SimFireControl::kAirGroundBomb, SimFireControl::kCCRP);
  PageRecorder page;
  radar_->Display(&page);
  EXPECT_EQ(radar_->mode, FCR::GM);
  EXPECT_TRUE(page.HasText("GM"));
}

TEST_F(FcrDisplayTest, NotTheSensorOfInterestAndNotEmittingAreSaid) {
  MakeRadar(FCR::RWS, false);
  radar_->SetSOI(false);
  radar_->isEmitting = 0;
  PageRecorder page;
  radar_->Display(&page);
  EXPECT_TRUE(page.HasText("NOT SOI"));
  EXPECT_TRUE(page.HasText("NO RAD"));
  // Display lets go of its target when it is done, so no pointer to the local recorder stays
  // behind.
  EXPECT_EQ(radar_->display, nullptr);
}

TEST_F(FcrDisplayTest, TheLockReportsItsPositionHeadingAndSpeed) {
  MakeRadar(FCR::RWS);
  float x = 0.0f, y = 0.0f, heading = 0.0f, speed = 0.0f;
  // Without a lock the call returns 0, which callers must check before using the four values.
  EXPECT_EQ(radar_->GetTargetPosition(&x, &y, &heading, &speed), 0);
  SimTargetEntry* lock = AirTrack(45000.0f, 0.05f, 7, 2.5f, 700.0f);
  Lock(lock);
  ASSERT_EQ(radar_->GetTargetPosition(&x, &y, &heading, &speed), 1);
  EXPECT_NEAR(x, 45000.0f * std::cos(0.05f), 1.0f);
  // The azimuth comes off the value given to the track: 2.5 - 0.05 = 2.45 rad. The x above is the
  // range times the cosine of that azimuth, about 44944 ft.
  EXPECT_NEAR(heading, 2.5f - 0.05f, 1e-5f);
  EXPECT_FLOAT_EQ(speed, 700.0f);
}

}  // namespace
}  // namespace simtest

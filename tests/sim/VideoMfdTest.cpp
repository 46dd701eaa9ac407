// The targeting-pod and weapon-video pages: their off pages, the pod page's buttons and labels,
// the range and radar-altitude texts, and the store line they share with the stores page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SmsPageTestSupport.h"
#include "sim/avionics/Hud.h"
#include "sim/avionics/mfd/VideoMfd.h"
#include "sim/sensors/LaserPod.h"

namespace avionicstest {
namespace {

using FCC = FireControlComputer;
using Labels = std::vector<std::string>;

// The fixture puts one aircraft, its pod, a three-store load and a stores page behind the pod
// page, so each test only changes the state it is about. DrawTgp renders a frame into the
// recording display, which the tests then search for texts and labels.
class VideoMfdTest : public SmsPageTest {
 protected:
  void SetUp() override {
    SmsPageTest::SetUp();
    // The raw pointer is taken before the move, because AddSensor receives the ownership and
    // leaves the local unique_ptr empty.
    auto owned = std::make_unique<LaserPodClass>(0, aircraft);
    pod = owned.get();
    aircraft->AddSensor(std::move(owned));
    // A negative cooldown means the warm-up is over; a positive one, as in PodWarmUpAndOffPages,
    // gives NOT TIMED OUT.
    aircraft->podCooldown = -1.0f;
    Load({{wtGuns, FCC::wcGun, 510, "M61A1"}, {wtGBU, FCC::wcGbu, 1, "GBU-12", 1}, {wtMk82, FCC::wcBomb, 2, "MK-82", 2}},
         1);
    Page();
    sms->drawable = page.get();
    Master(FCC::AirGroundLaser);
    tgp.mfdIndex = 1;
  }
  void TearDown() override {
    // The stores page is only lent to sms, so the pointer is cleared before the base fixture is
    // torn down.
    sms->drawable = nullptr;
    SmsPageTest::TearDown();
  }
  void DrawTgp() {
    // Without clearing, a text from an earlier frame could satisfy HasText or break the checks
    // that it is gone.
    display.Clear();
    tgp.Display(&display);
  }

  LaserPodClass* pod = nullptr;
  TgpMfd tgp;
};

TEST_F(VideoMfdTest, PodPageButtons) {
  struct Step {
    int button;
    bool standby, modeSelect;
  };
  // OSB 0 opens mode select, OSB 9 toggles both, OSB 5 on the sub-page operates air-to-ground.
  const Step steps[] = {{0, false, true}, {9, true, false}, {9, false, true}, {9, true, false}, {0, true, true}, {5, false, false}};
  // The steps share one page and build on each other: the second 9 returns from standby to mode
  // select, the later 0 opens mode select while standby stays on, and 5 then clears both.
  for (const Step& s : steps) {
    SCOPED_TRACE(s.button);
    tgp.PushButton(s.button, 1);
    EXPECT_EQ(tgp.standby, s.standby);
    EXPECT_EQ(tgp.modeSelect, s.modeSelect);
  }
  fcc->podOverride = 1;
  // Mode select is set by hand so that this OSB 5 operates the pod; operating closes the sub-page,
  // so the next press reaches the polarity.
  tgp.modeSelect = true;
  tgp.PushButton(5, 1);
  EXPECT_EQ(fcc->podOverride, 0) << "operating clears the override";
  tgp.PushButton(5, 1);
  EXPECT_EQ(pod->blackHot, 1) << "outside the sub-page OSB 5 is the polarity";
  fcc->laserFire = 1;
  tgp.PushButton(3, 1);
  EXPECT_EQ(fcc->laserFire, 0);
  EXPECT_EQ(fcc->podOverride, 1);
  EXPECT_TRUE(tgp.standby);
  tgp.PushButton(7, 1);
  EXPECT_TRUE(tgp.spFlag);
  EXPECT_EQ(fcc->podTrack, 1);
  const float before = pod->fov;
  tgp.PushButton(2, 1);
  EXPECT_NE(pod->fov, before) << "OSB 2 steps the pod's field of view";
}

TEST_F(VideoMfdTest, RangeAndFieldOfViewTexts) {
  struct Range {
    float feet;
    bool lasing;
    const char* text;
  };
  // 60753.34 ft is 10 nm to the last bit of a float (checked with numpy's float32).
  const Range ranges[] = {{0.0f, false, "T 00.0"}, {-5.0f, true, "L 00.0"}, {30000.0f, false, "T 04.9"},
                          {60753.34f, false, "T 10.0"}, {60753.34f, true, "L 10.0"}, {200000.0f, false, "T 32.9"}};
  // 30000 ft / 6075.334 ft per mile is 4.94, shown as 04.9; a negative range is held at 00.0.
  for (const Range& r : ranges) {
    char text[16];
    TgpMfd::FormatRange(text, sizeof text, r.feet, r.lasing);
    EXPECT_STREQ(text, r.text) << r.feet;
  }
  EXPECT_STREQ(TgpMfd::FovName(0.014835297f), "EXP");
  EXPECT_STREQ(TgpMfd::FovName(0.029670594f), "NARO");
  EXPECT_STREQ(TgpMfd::FovName(0.05235987f), "NARO");
  EXPECT_STREQ(TgpMfd::FovName(0.10471974f), "WIDE");
}

TEST_F(VideoMfdTest, PodPageFrameShowsTheLabelsRadarAltitudeAndStoreLine) {
  aircraft->radarAltState = 2;
  aircraft->radarAltWarmup = -1.0f;
  // The height above ground is the negated altDiff, here 12000 ft.
  hud->altDiff = -12000.0f;
  fcc->podTargetRange = 60753.34f;
  fcc->laserArm = 1;
  // 75 seconds read as 01:15.
  fcc->laserTimer = 75.0f;
  pod->fov = LaserPodClass::kWideRealistic;
  DrawTgp();
  EXPECT_EQ(Label(0), Labels{"A-G"});
  EXPECT_EQ(Label(2), Labels{"WIDE"});
  EXPECT_EQ(Label(5), Labels{"WHOT"});
  EXPECT_EQ(Label(9), Labels{"G"});
  EXPECT_TRUE(display.HasText("9990")) << "12000 ft is shown as 9990\n" << display.Log();
  EXPECT_TRUE(display.HasText("T 10.0"));
  EXPECT_TRUE(display.HasText("01:15"));
  EXPECT_TRUE(display.HasText("L"));
  EXPECT_TRUE(display.HasText("1"));
  // Texts matches whole strings, since "T 10.0" and "01:15" also contain a 1. ASSERT stops the
  // test before the index below if nothing was found.
  ASSERT_EQ(display.Texts("1").size(), 1u);
  EXPECT_EQ(display.Texts("1")[0]->style, 2) << "the current station in inverse video";
  aircraft->radarAltWarmup = 1.0f;
  DrawTgp();
  EXPECT_FALSE(display.HasText("9990")) << "a warming radar altimeter shows nothing";
  // The altimeter is warm again, so only the 0.5 rad roll can hide the height.
  aircraft->radarAltWarmup = -1.0f;
  aircraft->SetYPR(0.0f, 0.0f, 0.5f);
  DrawTgp();
  EXPECT_FALSE(display.HasText("9990")) << "past the roll limit for the height";
}

TEST_F(VideoMfdTest, PodWarmUpAndOffPages) {
  aircraft->podCooldown = 30.0f;
  DrawTgp();
  EXPECT_TRUE(display.HasText("NOT TIMED OUT"));
  // No button was pressed: drawing the page during warm-up itself sets standby and the override.
  EXPECT_TRUE(tgp.standby);
  EXPECT_EQ(fcc->podOverride, 1);
  EXPECT_EQ(Label(0), Labels{"STBY"});
  aircraft->powerSwitches &= ~TgpMfd::kPodPowerBit;
  DrawTgp();
  EXPECT_TRUE(display.HasText("TGP"));
  EXPECT_TRUE(display.HasText("Off"));
  SetLevel(1);
  aircraft->powerSwitches |= TgpMfd::kPodPowerBit;
  DrawTgp();
  EXPECT_TRUE(display.HasText("Off")) << "only with realistic avionics";
  // Leaving level 1 ensures that the level is not what turns the weapon page off.
  SetLevel(3);
  WpnMfd wpn;
  wpn.mfdIndex = 1;
  display.Clear();
  wpn.Display(&display);
  EXPECT_TRUE(display.HasText("WPN")) << "no air-to-ground missile selected";
  EXPECT_TRUE(display.HasText("Off"));
  EXPECT_TRUE(Label(4).empty()) << "no polarity without a current weapon";
}

}  // namespace
}  // namespace avionicstest

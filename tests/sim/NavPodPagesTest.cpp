// The navigation pod's MFD pages through the recording renderer: the TFR page's labels, scales,
// warnings and debug rows and its buttons; the FLIR page's texts and buttons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MfdTestSupport.h"
#include "app/ConfigVars.h"
#include "sim/airframe/AeroData.h"
#include "sim/airframe/Airframe.h"
#include "sim/avionics/mfd/NavPodPages.h"
#include "sim/avionics/navpod/NavPod.h"
#include "sim/core/objects/SimDriver.h"

namespace avionicstest {
namespace {

// Collects the inverse labels in the order they were drawn, so the expected lists in the tests
// have to follow the page's drawing order too.
std::vector<std::string> InverseSideTexts(const RecordingDisplay& display) {
  std::vector<std::string> texts;
  for (const DrawCall& call : display.calls) {
    // rfind at position 0 is a prefix test, which takes in every text alignment. The bottom centre
    // text is left out by its exact kind.
    if (call.kind.rfind("text", 0) == 0 && call.kind != "text-bottom-centre" && call.style == 2) {
      texts.push_back(call.text);
    }
  }
  return texts;
}

class NavPodPagesTest : public MfdTest {
 protected:
  void SetUp() override {
    MfdTest::SetUp();
    AirframeClass& af = *aircraft->theAirframe;
    // The tests change a copy of the auxiliary data, so the airframe's original values stay as
    // they were. The copy is a fixture member and therefore still exists while the base TearDown
    // runs with the aircraft pointing at it.
    aux_ = *af.auxaeroData;
    aux_.Has_TFR = 1;
    af.auxaeroData = &aux_;
    // The pages are handed only a display; they reach the pod through this global. It is cleared
    // in TearDown, before the pod is destroyed with the fixture.
    gNavPod = &pod;
    tfr.display = &display;
    flir.display = &display;
  }
  void TearDown() override {
    gNavPod = nullptr;
    g_bLantDebug = false;
    gSimElapsedMs.store(0);
    MfdTest::TearDown();
  }
  void DrawTfr() {
    // Without the clear, texts of an earlier draw would still be recorded and the checks for
    // absent texts would fail.
    display.Clear();
    tfr.Display(&display);
  }
  void DrawFlir() {
    display.Clear();
    flir.Display(&display);
  }

  AuxAeroData aux_{};
  NavPodClass pod;
  TfrMfd tfr;
  FlirMfd flir;
};

TEST_F(NavPodPagesTest, TheTfrPageIsOffWithoutATfr) {
  aux_.Has_TFR = 0;
  DrawTfr();
  EXPECT_TRUE(display.HasText("TFR"));
  EXPECT_TRUE(display.HasText("Off"));
  EXPECT_FALSE(display.HasText("CHN1"));
}

TEST_F(NavPodPagesTest, LabelsShowTheSettingsWithTheCurrentOnesInverse) {
  pod.mode = NavPodClass::NORM;
  pod.clearance = 500;
  pod.ride = NavPodClass::HARD;
  DrawTfr();
  EXPECT_EQ(InverseSideTexts(display), (std::vector<std::string>{"500", "NORM"}));
  for (const char* text : {"HARD", "OFF", "CHN1", "1000", "300", "200", "VLC", "ECCM", "WX", "STBY", "LP1"}) {
    EXPECT_TRUE(display.HasText(text)) << text;
  }
  EXPECT_EQ(display.Texts("NORM").size(), 2u) << "OSB 0 and OSB 19";
  // A clearance of 100 has no number on the page: its label is VLC.
  pod.clearance = 100;
  pod.mode = NavPodClass::ECCM;
  DrawTfr();
  EXPECT_EQ(InverseSideTexts(display), (std::vector<std::string>{"VLC", "ECCM"}));
}

TEST_F(NavPodPagesTest, ScalesAndTheScanPointer) {
  pod.scan = 0.5f;
  DrawTfr();
  EXPECT_EQ(display.CountLines(0.58f, 0.75f, 0.9f, 0.75f), 1);
  EXPECT_EQ(display.CountLines(0.82f, 0.81f, 0.82f, 0.83f), 1) << "the pointer at 0.74 + 0.5 x 0.16";
  EXPECT_EQ(display.CountLines(-0.95f, -0.85f, 0.9f, -0.85f), 1);
  for (int i = 0; i < 8; ++i) {
    // Eight ticks span the scale from -0.95 to 0.9, so their spacing is 1.85 / 7 = 0.2642857.
    const float x = -0.95f + static_cast<float>(i) * 0.2642857f;
    EXPECT_EQ(display.CountLines(x, -0.85f, x, -0.8f), 1) << i;
  }
}

TEST_F(NavPodPagesTest, WarningsBlinkAndStaySilentWithTheRfSwitchSilent) {
  struct Row {
    int evasion;
    int slow;
    uint32_t clock;
    int rf;
    const char* text;  // null for none
  };
  const int normal = AircraftClass::kRFNormal, silent = AircraftClass::kRFSilent;
  // The clock decides which warning may show. With bit 0x200 set (512 ms) it is the evasion text,
  // with the bit clear it is SLOW, so the two alternate when both apply. An evasion of 3 has no
  // text here, and a silent RF switch suppresses both.
  const Row rows[] = {
      {1, 0, 0x200, normal, "FLY UP"}, {2, 0, 0x200, normal, "OBSTACLE"}, {1, 0, 0x000, normal, nullptr},
      {1, 1, 0x000, normal, "SLOW"},   {0, 1, 0x200, normal, nullptr},    {3, 0, 0x200, normal, nullptr},
      {1, 0, 0x200, silent, nullptr},  {0, 1, 0x000, silent, nullptr},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.evasion) + "/" + std::to_string(row.slow) + "/" + std::to_string(row.clock));
    pod.evasion = row.evasion;
    pod.slow = static_cast<uint8_t>(row.slow);
    aircraft->rfSwitch = row.rf;
    gSimElapsedMs.store(row.clock);
    DrawTfr();
    // All three texts are checked in every row, so a warning drawn in addition to the expected one
    // fails as well.
    for (const char* text : {"FLY UP", "OBSTACLE", "SLOW"}) {
      const bool expected = row.text != nullptr && std::string(row.text) == text;
      EXPECT_EQ(display.HasText(text), expected) << text;
    }
  }
  aircraft->rfSwitch = normal;
}

TEST_F(NavPodPagesTest, DebugRowsReplaceTheWarningWithTheDebugSetting) {
  pod.evasion = 1;
  pod.holdAlt = 1234.4f;
  pod.obstacleHeight[1] = 300.0f, pod.obstacleDist[1] = 2500.0f;
  // The clock stands in the phase that shows FLY UP. When the text disappears later, the debug
  // rows are the cause and not the blinking.
  gSimElapsedMs.store(0x200);
  tfr.PushButton(2, 0);
  DrawTfr();
  EXPECT_TRUE(display.HasText("FLY UP")) << "the debug rows need g_bLantDebug too";
  g_bLantDebug = true;
  DrawTfr();
  EXPECT_FALSE(display.HasText("FLY UP"));
  const auto rows = display.Texts("HoldAlt 1234 ft");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_FLOAT_EQ(rows[0]->v[1], 0.8363636f);
  const auto eva = display.Texts("Eva 1");
  ASSERT_EQ(eva.size(), 1u);
  // Eva stands three rows below HoldAlt at a row height of 0.0909091, which puts it at about
  // 0.5636.
  EXPECT_NEAR(eva[0]->v[1], 0.8363636f - 3 * 0.0909091f, 1e-5f);
  EXPECT_TRUE(display.HasText("f2Ht/Dist 300 / 2500"));
}

TEST_F(NavPodPagesTest, TfrButtons) {
  pod.mode = NavPodClass::NORM;
  tfr.PushButton(0, 0);
  EXPECT_EQ(pod.mode, NavPodClass::LP1);
  // The pod starts with a soft ride, so a single press gives the medium one.
  tfr.PushButton(1, 0);
  EXPECT_EQ(pod.ride, NavPodClass::MED);
  // Buttons 5 to 9 select a clearance directly, from the highest to the lowest; buttons 15 to 19
  // do the same for the modes below.
  const int clearances[5] = {1000, 500, 300, 200, 100};
  for (int i = 0; i < 5; ++i) {
    tfr.PushButton(5 + i, 0);
    EXPECT_EQ(pod.clearance, clearances[i]);
  }
  const int modes[5] = {NavPodClass::ECCM, NavPodClass::WX, NavPodClass::STBY, NavPodClass::LP1, NavPodClass::NORM};
  for (int i = 0; i < 5; ++i) {
    tfr.PushButton(15 + i, 0);
    EXPECT_EQ(pod.mode, modes[i]);
  }
  // Button 3 toggles terrain following, so the autopilot is put into a known state first.
  // lastapType has to follow in both directions.
  aircraft->SetAutopilot(AircraftClass::kAPOff);
  tfr.PushButton(3, 0);
  EXPECT_EQ(aircraft->autopilotType, AircraftClass::kTerrainFollowing);
  EXPECT_EQ(aircraft->lastapType, AircraftClass::kTerrainFollowing);
  DrawTfr();
  EXPECT_TRUE(display.HasText("ON"));
  tfr.PushButton(3, 0);
  EXPECT_EQ(aircraft->autopilotType, AircraftClass::kAPOff);
  EXPECT_EQ(aircraft->lastapType, AircraftClass::kAPOff);
}

TEST_F(NavPodPagesTest, FlirPageTextsAndButtons) {
  DrawFlir();
  EXPECT_TRUE(display.HasText("FLIR"));
  EXPECT_TRUE(display.HasText("Off"));
  pod.ToggleFLIR();
  DrawFlir();
  for (const char* text : {"Exp", "Inc", "Dec", "Fov", "Pitch", "0.0", "-5.0"}) EXPECT_TRUE(display.HasText(text)) << text;
  flir.PushButton(6, 0);
  // One press is one degree (0.01745329 rad) up from the starting -5. The two presses of button 18
  // then go down from -4 to -6 degrees.
  EXPECT_NEAR(pod.pitchOffset, -0.0872665f + 0.01745329f, 1e-6f);
  flir.PushButton(18, 0);
  flir.PushButton(18, 0);
  EXPECT_NEAR(pod.pitchOffset, -0.0872665f - 0.01745329f, 1e-6f);
  flir.PushButton(19, 0);
  // One press narrows the view from the pod's initial factor of 1.1 to 1.0.
  EXPECT_NEAR(pod.fovFactor, 1.0f, 1e-6f);
  // Widening stops before the field of view reaches 90 degrees.
  for (int i = 0; i < 30; ++i) flir.PushButton(5, 0);
  // The two checks enclose the stopping point: the factor is still below the limit, and one more
  // step would exceed it. The second also shows that the 30 presses were enough to get there.
  EXPECT_LT(pod.fovFactor, FlirMfd::kMaxFovFactor);
  EXPECT_GT(pod.fovFactor * FlirMfd::kFovStep, FlirMfd::kMaxFovFactor);
}

}  // namespace
}  // namespace avionicstest

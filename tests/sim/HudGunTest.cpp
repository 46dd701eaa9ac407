// The HUD's gun sights: the history ring, the funnel against numpy, the gun texts, the director,
// the target reticle, the LCOS caret and the EEGS firing stages, drawn onto the recording renderer.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "AvionicsTestSupport.h"
#include "ExternalTool.h"
#include "TempFolder.h"
#include "app/PlayerOptions.h"
#include "sim/core/base/SimTarget.h"
#include "sim/core/objects/SimBase.h"
#include "sim/core/objects/SimDriver.h"

namespace avionicstest {
namespace {

using F = FireControlComputer;
constexpr float kPi = 3.14159265f;

// HasGun answers yes whatever the stations hold, so a test can change or empty the loadout without
// the sights losing their gun.
class GunStores : public FakeStores {
 public:
  using FakeStores::FakeStores;
  bool HasGun() const override { return true; }
};

// Keeps a target entry alive by taking one reference on construction and giving it back on
// destruction; the entry is never deleted here directly. Hold it through a pointer, as the fixture
// does: a copy would Release without a Reference of its own.
struct HeldEntry {
  explicit HeldEntry(VuEntity* object) : entry(new SimTargetEntry(object)) { entry->Reference(); }
  ~HeldEntry() { entry->Release(); }
  SimTargetEntry* entry;
};

// A 512 x 384 raster the HUD's lines draw into (texts left out: their glyphs are the font's).
class LineRaster : public Display2D {
 public:
  static constexpr int kWidth = 512, kHeight = 384;
  // The raster starts black, and its size is stored before Setup runs, so anything Setup works out
  // from the resolution sees 512 x 384.
  LineRaster() : pixels_(kWidth * kHeight, 0u) {
    xRes = kWidth;
    yRes = kHeight;
    Setup();
  }
  void StartFrame() override {}
  void ClearFrame(int) override {}
  void FinishFrame() override {}
  void PixelPoint(float px, float py, float) override { Plot(static_cast<int>(px), static_cast<int>(py)); }
  void PixelLine(float px0, float py0, float px1, float py1, float, float) override {
    // One step more than the longer axis keeps neighbouring samples less than a pixel apart, so
    // lines have no gaps. The added 1 also keeps the division below defined for a line of zero
    // length. A line from (0, 0) to (10, 4) gets 11 steps and 12 plotted samples.
    const int steps = static_cast<int>(std::fmax(std::fabs(px1 - px0), std::fabs(py1 - py0))) + 1;
    for (int i = 0; i <= steps; ++i) {
      const float f = static_cast<float>(i) / static_cast<float>(steps);
      Plot(static_cast<int>(px0 + (px1 - px0) * f), static_cast<int>(py0 + (py1 - py0) * f));
    }
  }
  void TextTopLeft(float, float, const char*, int) override {}
  void TextTopRight(float, float, const char*, int) override {}
  void TextMiddleLeft(float, float, const char*, int) override {}
  void TextMiddleRight(float, float, const char*, int) override {}
  void TextTopCentre(float, float, const char*, int) override {}
  void TextMiddleCentre(float, float, const char*, int) override {}
  void TextBottomLeft(float, float, const char*, int) override {}
  void TextBottomRight(float, float, const char*, int) override {}
  void TextBottomCentre(float, float, const char*, int) override {}
  void WritePpm(const std::string& path) const {
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << kWidth << ' ' << kHeight << "\n255\n";
    for (const uint8_t v : pixels_) {
      // Three bytes per pixel in red, green, blue order, as a binary P6 picture needs; the HUD's
      // lines go into the green one.
      const char rgb[3] = {0, static_cast<char>(v), 0};
      out.write(rgb, 3);
    }
  }

 private:
  void Plot(int x, int y) {
    // Clipping is done per pixel, so a line that leaves the raster keeps its visible part and
    // writes nothing outside the vector.
    if (x >= 0 && y >= 0 && x < kWidth && y < kHeight) pixels_[static_cast<size_t>(y * kWidth + x)] = 255;
  }
  std::vector<uint8_t> pixels_;
};

class HudGunTest : public AvionicsTest {
 protected:
  void SetUp() override {
    AvionicsTest::SetUp();
    // The raw pointer is taken before the move, because `own` is empty afterwards. The aircraft
    // then owns the stores, and `stores` and the fire control computer only borrow them.
    auto own = std::make_unique<GunStores>(aircraft, std::vector<FakeStores::Station>{{F::wtGuns, F::wcGun, 500}});
    stores = own.get();
    aircraft->Sms = std::move(own);
    fcc->SetSms(stores);
    fcc->SetMasterMode(F::Gun);
    fcc->AssignSubMode(F::EEGS);
    SimDriver.motionOn = 1;
  }
  void TearDown() override {
    // The HUD lets go of the entry before the fixture drops its reference. In the other order the
    // HUD could be left holding a released entry.
    hud->ClearTarget();
    target.reset();
    SimDriver.motionOn = 0;
    AvionicsTest::TearDown();
  }
  // Replaces the target with a fresh entry. Range is in feet, the angles are in radians, and they
  // are filled in before the HUD gets the entry. Further values such as rangeDot, droll or ataFrom
  // are set by the test through LocalData afterwards, so they must be set again after each call.
  void Target(float range, float az = 0.0f, float el = 0.0f) {
    hud->ClearTarget();
    target = std::make_unique<HeldEntry>(Airborne(1));
    SimTargetLocalData* data = target->entry->LocalData();
    data->range = range;
    data->az = az;
    data->el = el;
    hud->SetTarget(target->entry);
  }
  int Count(const std::string& kind) const {
    int n = 0;
    for (const DrawCall& call : display.calls) n += call.kind == kind ? 1 : 0;
    return n;
  }

  GunStores* stores = nullptr;
  std::unique_ptr<HeldEntry> target;
};

TEST_F(HudGunTest, TheHistoryAdvancesAfter32MsAndWraps) {
  struct Row {
    uint32_t time;
    int index;
  };
  hud->historyTime = 1000;
  hud->historyIndex = 10;
  // The ring moves on only when more than 32 ms have passed since it last did. From 1000, the call
  // at 1032 is exactly 32 ms on and stays in slot 10, while 1033 opens slot 11. The count then
  // restarts at 1033, so 1053 stays and 1066, 33 ms later, opens slot 12.
  const Row rows[] = {{1020, 10}, {1032, 10}, {1033, 11}, {1053, 11}, {1066, 12}};
  for (const Row& row : rows) {
    gSimElapsedMs = row.time;
    hud->RecordGunHistory(1.0f, 2.0f, -3.0f, 0.0f, 0.0f, 0.0f, 0.0f, 500.0f);
    EXPECT_EQ(hud->historyIndex, row.index) << row.time;
    // The slot is stamped even when the index stays, so the newest entry always carries the time
    // of the latest call.
    EXPECT_EQ(hud->gunHistory[row.index].time, static_cast<int32_t>(row.time));
  }
  // No gun object: the bullet leaves at 3000 ft/s along the gun line.
  EXPECT_FLOAT_EQ(hud->gunHistory[12].vx, 3500.0f);
  // Slot 145 is the last of the 146, so the next advance must land on 0. The clock jumps from 1066
  // to 2000, well over 32 ms, to force that advance.
  hud->historyIndex = 145;
  gSimElapsedMs = 2000;
  hud->RecordGunHistory(0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
  EXPECT_EQ(hud->historyIndex, 0);
}

TEST_F(HudGunTest, APairOlderThanTheRingExtrapolatesAndEqualTimesGiveNoFraction) {
  gSimElapsedMs = 10000;
  hud->SetOwnship(nullptr);
  hud->SetOwnship(aircraft);
  // The refilled ring covers only 146 ms: 4800 ms ago lies beyond it.
  const HudClass::HistoryPair pair = hud->FindHistoryPair(4800);
  EXPECT_EQ(pair.older, 1);
  EXPECT_EQ(pair.newer, 2);
  // A fraction above 1 means the wanted time lies past the older entry of the pair, so the
  // position is extended along the line through the two oldest usable entries.
  EXPECT_GT(pair.fraction, 1.0f);
  // With equal times the pair spans 0 ms and a fraction would divide by zero; the lookup must
  // answer 0 instead.
  for (auto& e : hud->gunHistory) e.time = 0;
  const HudClass::HistoryPair flat = hud->FindHistoryPair(200);
  EXPECT_FLOAT_EQ(flat.fraction, 0.0f);
}

// The funnel's 24 points worked independently in numpy from the recorded history.
TEST_F(HudGunTest, TheFunnelPointsMatchNumpyForLevelFlightAndA4gTurn) {
  for (const bool turning : {false, true}) {
    SCOPED_TRACE(turning);
    hud->SetOwnship(nullptr);
    hud->SetOwnship(aircraft);
    const float speed = 800.0f;
    // 4 g in a level turn: radius v^2 / (g sqrt(16 - 1)).
    const float omega = turning ? 32.174f * std::sqrt(15.0f) / speed : 0.0f;
    float heading = 0.0f, x = 0.0f, y = 0.0f;
    // 201 samples are more than the ring's 146 slots, so the recorded flight replaces what the
    // refill left there. The 33 ms step is just over the 32 ms threshold, so successive samples
    // get slots of their own.
    for (int i = 0; i <= 200; ++i) {
      gSimElapsedMs = 20000 + static_cast<uint32_t>(i) * 33u;
      // In the turn omega is 32.174 * 3.873 / 800, about 0.156 rad/s, so after 6.6 s the heading
      // has swung about 1.03 rad, or 59 degrees. In level flight it stays 0.
      heading = omega * static_cast<float>(i) * 0.033f;
      x += speed * std::cos(heading) * 0.033f;
      y += speed * std::sin(heading) * 0.033f;
      hud->RecordGunHistory(x, y, -10000.0f, 0.0f, heading, 0.02f, heading, speed);
    }
    aircraft->SetPosition(x, y, -10000.0f);
    // In a level turn the load factor is 1 / cos(bank), so 4 g needs acos(0.25), about 75.5
    // degrees.
    const float roll = turning ? std::acos(0.25f) : 0.0f;
    aircraft->SetYPR(heading, 0.02f, roll);
    // The body axes of the heading, pitch and roll (rows forward, right, down in world axes).
    const float cy = std::cos(heading), sy = std::sin(heading), cp = std::cos(0.02f), sp = std::sin(0.02f);
    const float cr = std::cos(roll), sr = std::sin(roll);
    // The matrix is filled in directly, so the funnel and the reference tool work from the same
    // known axes. World z points down: the forward row's third term is -sin(pitch), negative for a
    // raised nose.
    float(*dmx)[3] = aircraft->DmxRows();
    const float rows[3][3] = {{cp * cy, cp * sy, -sp},
                              {sr * sp * cy - cr * sy, sr * sp * sy + cr * cy, sr * cp},
                              {cr * sp * cy + sr * sy, cr * sp * sy - sr * cy, cr * cp}};
    for (int i = 0; i < 3; ++i) {
      for (int j = 0; j < 3; ++j) dmx[i][j] = rows[i][j];
    }
    hud->CalcFunnel();
    TempFolder folder;
    std::ostringstream text;
    // Nine significant digits are enough for a float to survive the trip through text unchanged,
    // so the tool starts from the very values the HUD used.
    text.precision(9);
    // The input holds the time, half angle and ownship position on the first line, then the three
    // matrix rows, the current ring index, and the ring in slot order. The reference script reads
    // this layout, so the two must change together.
    text << gSimElapsedMs.load() << " " << hud->GetHalfAngle() << " " << x << " " << y << " " << -10000.0f << "\n";
    const float(*m)[3] = aircraft->DmxRows();
    for (int i = 0; i < 3; ++i) text << m[i][0] << " " << m[i][1] << " " << m[i][2] << "\n";
    text << hud->historyIndex << "\n";
    for (const auto& e : hud->gunHistory) {
      text << e.time << " " << e.x << " " << e.y << " " << e.z << " " << e.vx << " " << e.vy << " " << e.vz << "\n";
    }
    const std::string input = folder / "history.txt";
    testsupport::WriteText(input, text.str());
    std::istringstream out(testsupport::RunTool(std::string(SYSTEM_PYTHON) + " " + FUNNEL_REFERENCE + " " + input));
    for (int k = 0; k < HudClass::kFunnelPoints; ++k) {
      float az = 0.0f, el = 0.0f, range = 0.0f;
      // A tool that fails or prints too few numbers stops the test here, rather than letting zeros
      // be compared.
      ASSERT_TRUE(out >> az >> el >> range) << k;
      EXPECT_NEAR(hud->funnel[HudClass::kFunnelAz][k], az, 1e-4f) << k;
      EXPECT_NEAR(hud->funnel[HudClass::kFunnelEl][k], el, 1e-4f) << k;
      // Range is compared as a ratio because it is far larger than the angles: one part in ten
      // thousand is 0.3 ft at 3000 ft.
      EXPECT_NEAR(hud->funnel[HudClass::kFunnelRange][k] / range, 1.0f, 1e-4f) << k;
    }
  }
}

TEST_F(HudGunTest, TheEdgesJumpAtHalfASecondAndMoveAFifthAtATenth) {
  hud->funnel[HudClass::kFunnelAz][0] = 0.5f;
  hud->funnel[HudClass::kFunnelRange][0] = 1e9f;
  // The edges travel step / 0.5 of the way to their new place in a frame: all of it at 0.5 s, a
  // fifth at 0.1 s.
  for (const float step : {0.5f, 0.1f}) {
    hud->funnel[HudClass::kFunnelLeftX][0] = 0.0f;
    gMajorFrameSec = step;
    // One EEGS frame moves the edges: its funnel comes from the history, so set the target point after.
    hud->CalcFunnel();
    // The left edge belongs 17.5 ft to the side of the funnel's centre, seen at that point's
    // range. At 3000 ft this is atan(17.5 / 3000), about 0.0058 rad, before conversion to HUD
    // units.
    const float fresh = hud->funnel[HudClass::kFunnelAz][0] - hud->RadToHudUnits(std::atan2(17.5f, hud->funnel[HudClass::kFunnelRange][0]));
    // Starting from 0 makes the edge's value after one frame equal to the distance it moved.
    hud->funnel[HudClass::kFunnelLeftX][0] = 0.0f;
    Frame(0x300);
    EXPECT_NEAR(hud->funnel[HudClass::kFunnelLeftX][0], step >= 0.5f ? fresh : fresh * 0.2f, 1e-4f) << step;
  }
  gMajorFrameSec = 0.05f;
}

TEST_F(HudGunTest, TheRangeTextsFollowTheirUnits) {
  struct Row {
    float range;
    const char* text;
  };
  // Up to 6076 ft the text is in hundreds of feet, rounded: 60.76 becomes 061. From 6077 ft it is
  // in nautical miles with one decimal. A million feet is about 164.6 miles but shows the cap of
  // 100.0, and 50 ft, half a hundred, shows 000.
  const Row rows[] = {{6076.0f, "F 061"}, {6077.0f, "F  1.0"}, {1000000.0f, "F 100.0"}, {50.0f, "F 000"}};
  for (const Row& row : rows) {
    char text[16];
    HudClass::FormatGunRange(text, sizeof text, row.range);
    EXPECT_STREQ(text, row.text) << row.range;
  }
  SetLevel(1);
  Target(3000.0f);
  // Range shrinking by 500 ft/s is a closure of about 296 knots, the number expected below.
  target->entry->LocalData()->rangeDot = -500.0f;
  Frame();
  EXPECT_TRUE(display.HasText("296")) << display.Log();
  EXPECT_TRUE(display.HasText("F 030"));
  hud->ClearTarget();
  Frame();
  EXPECT_TRUE(display.HasText("M  015"));
  SetLevel(3);
  Frame();
  EXPECT_TRUE(display.HasText("M1500"));
}

TEST_F(HudGunTest, NoDirectorFromTwoNauticalMilesAndTheReticleArcByRange) {
  SetLevel(1);
  // This range and the 12152 ft further down are less than half a foot apart and lie on either
  // side of the limit: the larger one already gets no director.
  Target(12152.421875f);
  Frame();
  // Without the director: no 0.012 pipper circle.
  for (const DrawCall& call : display.calls) {
    if (call.kind == "circle") EXPECT_NE(call.v[2], 0.012f);
  }
  Target(12152.0f);
  Frame();
  bool pipper = false;
  for (const DrawCall& call : display.calls) pipper = pipper || (call.kind == "circle" && std::fabs(call.v[2] - 0.012f) < 1e-6f);
  EXPECT_TRUE(pipper);
  // At 6000 ft: half a turn, drawn as 0 .. pi/2 and 3pi/2 .. 2pi, the tick at six o'clock.
  Target(6000.0f);
  Frame();
  std::vector<std::vector<float>> arcs;
  for (const DrawCall& call : display.calls) {
    if (call.kind == "arc") arcs.push_back(call.v);
  }
  ASSERT_EQ(arcs.size(), 2u) << display.Log();
  EXPECT_NEAR(arcs[0][4], kPi / 2.0f, 1e-5f);
  EXPECT_NEAR(arcs[1][3], 3.0f * kPi / 2.0f, 1e-5f);
  // The tick runs inward from the reticle's 0.15 radius to 0.115, straight below the boresight.
  EXPECT_EQ(display.CountLines(0.0f, hud->BoresightY() - 0.15f, 0.0f, hud->BoresightY() - 0.115f, 1e-3f), 1)
      << display.Log();
}

TEST_F(HudGunTest, ATargetOffTheHudGetsTheLocatorAndTheEdgeReticle) {
  SetLevel(1);
  Target(3000.0f, 0.0f, -0.7f);
  // A droll of pi turns the locator line from straight up to straight down, towards the target 0.7
  // rad below the nose.
  target->entry->LocalData()->droll = kPi;
  Frame();
  const float locator = hud->MRToHudUnits(45.0f);
  // The Gun mode's designator draws the same locator line before the reticle does.
  EXPECT_EQ(display.CountLines(0.0f, hud->BoresightY(), 0.0f, hud->BoresightY() - locator, 1e-3f), 2) << display.Log();
  // The reticle: a 0.15 circle with an X, below the boresight at the HUD's edge.
  bool ring = false;
  for (const DrawCall& call : display.calls) {
    if (call.kind == "circle" && std::fabs(call.v[2] - 0.15f) < 1e-6f) {
      ring = true;
      EXPECT_NEAR(call.v[0], 0.0f, 1e-4f);
      // The circle's centre is recorded relative to the boresight, so BoresightY is added back.
      // For a centre below zero, the two checks together put it between -0.825 and -0.78.
      EXPECT_LT(std::fabs(hud->BoresightY() + call.v[1]), 0.825f);
      EXPECT_GT(std::fabs(hud->BoresightY() + call.v[1] - 0.02f), 0.8f);
    }
  }
  EXPECT_TRUE(ring) << display.Log();
}

TEST_F(HudGunTest, TheLcosCaretSitsAtTwelveForNoClosureAnd150DegreesAt500) {
  fcc->AssignSubMode(F::LCOS);
  SetLevel(1);
  // Each 100 ft/s of closure turns the caret 30 degrees clockwise from twelve, up to 150 degrees.
  // So 500 gives 150, and 900 is held at the same place.
  for (const float closure : {0.0f, 500.0f, 900.0f}) {
    Target(3000.0f);
    target->entry->LocalData()->rangeDot = -closure;
    Frame();
    const float g = kPi / 2.0f - std::min(closure * 0.01f, 5.0f) * 0.5235987f;
    // The caret's two lines leave 0.2 (cos g, sin g) about the pipper.
    int tips = 0;
    for (const DrawCall& call : display.calls) {
      if (call.kind != "line") continue;
      float x = 0.0f, y = 0.0f;
      // Lines are recorded in the coordinates of the viewport they were drawn in; Viewport brings
      // the start point back to the whole display, where the pipper's position is known.
      call.Viewport(call.v[0], call.v[1], &x, &y);
      const float px = hud->funnel[HudClass::kFunnelAz][5], py = hud->BoresightY() + hud->funnel[HudClass::kFunnelEl][5];
      if (std::fabs(x - px - 0.2f * std::cos(g)) < 1e-4f && std::fabs(y - py - 0.2f * std::sin(g)) < 1e-4f) ++tips;
    }
    EXPECT_EQ(tips, 2) << closure;
  }
}

TEST_F(HudGunTest, TheFunnelGoesAfter150MsOfFiringAndComesBackASecondAfterRelease) {
  SetLevel(3);
  stores->SetMasterArm(SimStores::kArm);
  auto edgeLines = [this] {
    // Passing the current clock lets the frame run at the moment the test has just set.
    Frame(gSimElapsedMs.load());
    return Count("line");
  };
  gSimElapsedMs = 5000;
  const int idle = edgeLines();
  aircraft->SetFlagNoDirty(SimFlag::firing);
  // The 150 ms count from the first frame that sees the trigger, 5100, and not from 5000: 5249 is
  // still the first stage, and 5250 starts the second.
  gSimElapsedMs = 5100;
  EXPECT_EQ(edgeLines(), idle);
  gSimElapsedMs = 5249;
  EXPECT_EQ(edgeLines(), idle);
  EXPECT_EQ(hud->eegsStage2, 0);
  gSimElapsedMs = 5250;
  edgeLines();
  EXPECT_EQ(hud->eegsStage2, 1);
  gSimElapsedMs = 5260;
  EXPECT_LT(edgeLines(), idle);
  aircraft->UnSetFlagNoDirty(SimFlag::firing);
  // The release is first seen at 5300, so the second stage must hold through 6299 and end at 6300.
  gSimElapsedMs = 5300;
  edgeLines();
  gSimElapsedMs = 6299;
  edgeLines();
  EXPECT_EQ(hud->eegsStage2, 1);
  gSimElapsedMs = 6300;
  edgeLines();
  EXPECT_EQ(hud->eegsStage2, 0);
  // On the ground the second stage never comes.
  aircraft->SetFlagNoDirty(SimFlag::onGround);
  aircraft->SetFlagNoDirty(SimFlag::firing);
  // Two seconds of firing, far beyond the 150 ms that would bring the second stage in the air.
  for (uint32_t t = 7000; t < 9000; t += 100) {
    gSimElapsedMs = t;
    edgeLines();
    EXPECT_EQ(hud->eegsStage2, 0) << t;
  }
  aircraft->UnSetFlagNoDirty(SimFlag::firing);
  aircraft->UnSetFlagNoDirty(SimFlag::onGround);
}

// A whole Gun-mode frame (history of a level pass, a target inside the director's range) drawn
// into a raster and compared by ImageMagick with the reference picture; CALIX_WRITE_GOLDEN set
// writes the reference instead.
TEST_F(HudGunTest, AGunFrameMatchesItsReferencePicture) {
  SetLevel(1);
  hud->SetOwnship(nullptr);
  hud->SetOwnship(aircraft);
  for (int i = 0; i <= 160; ++i) {
    gSimElapsedMs = 40000 + static_cast<uint32_t>(i) * 33u;
    // The track is laid backwards from where the aircraft stands, so the last sample falls on its
    // present position; the first lies 160 * 26.4 = 4224 ft behind in x.
    hud->RecordGunHistory(static_cast<float>(aircraft->XPos()) - 800.0f * 0.033f * static_cast<float>(160 - i),
                          static_cast<float>(aircraft->YPos()), static_cast<float>(aircraft->ZPos()), 0.0f,
                          aircraft->Yaw(), 0.03f, aircraft->Yaw(), 800.0f);
  }
  Target(2500.0f, 0.03f, -0.02f);
  target->entry->LocalData()->ataFrom = 0.5f;
  // Only one frame is drawn, and half a second lets the funnel edges reach their places in it. At
  // the usual 0.05 s they would have moved a tenth of the way.
  gMajorFrameSec = 0.5f;
  LineRaster raster;
  // The time is added to the clock rather than set, so the recorded history stays in the past.
  gSimElapsedMs = gSimElapsedMs.load() + 0x300;
  hud->Display(&raster);
  gMajorFrameSec = 0.05f;
  TempFolder folder;
  const std::string ours = folder / "hud_gun_eegs.ppm";
  raster.WritePpm(ours);
  const std::string golden = std::string(AVIONICS_GOLDEN) + "/hud_gun_eegs.png";
  // An empty variable counts as not set. When writing, the test returns without comparing
  // anything.
  if (const char* out = std::getenv("CALIX_WRITE_GOLDEN"); out != nullptr && *out != '\0') {
    testsupport::RunTool("/usr/bin/convert '" + ours + "' '" + golden + "'");
    return;
  }
  // The compare tool prints its count of differing pixels on the error stream, hence the redirect,
  // and exits with an error code when the pictures differ, hence the closing `true`.
  const std::string differing =
      testsupport::RunTool("/usr/bin/compare -metric AE -fuzz 10% '" + ours + "' '" + golden + "' null: 2>&1; true");
  // Up to 20 of the 196608 pixels may differ. Output that does not start with a number makes stoi
  // throw, which fails the test.
  EXPECT_LE(std::stoi(differing), 20) << differing;
}

}  // namespace
}  // namespace avionicstest

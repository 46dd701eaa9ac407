// The small drawables on the real renderer over the sample airbase: the campaign units' marker
// (far labels only, out to 300 nm, following the ground), the tracer (thin pixel or line, the
// wide ribbon, end-on, green mode), the shadowed model (where its shadow falls, how strong, its
// shape, the low sun) with a golden frame of the fighter's shadow on the runway, and the recording
// viewer's model (data labels in their order, the pole, the box clipped to the screen).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "DrawableScene.h"
#include "ExternalTool.h"
#include "TempFolder.h"
#include "XServer.h"
#include "graphics/drawables/DrawableMarker.h"
#include "graphics/drawables/DrawableShadowed.h"
#include "graphics/drawables/DrawableTapeObject.h"
#include "graphics/drawables/DrawableTracer.h"
#include "graphics/sprites/Drawable2DTextures.h"

namespace {

// The first is the model that DrawableShadowed draws as its shadow, the second the one laid on the
// ground for the golden frame.
constexpr int kShadowModel = 104, kRunway = 301;
// Nautical miles, the unit of the marker's 300 nm limit.
constexpr float kFeetPerMile = 6076.0f;

class SmallDrawables : public DrawableScene {
 protected:
  // Place has to run before GroundAt is asked for a height. The z axis points down, so subtracting
  // 1,000 puts the camera above the airbase.
  void SetUp() override {
    DrawableScene::SetUp();
    Place();
    eye_[0] = kX;
    eye_[1] = kY;
    eye_[2] = GroundAt(kX, kY) - 1000.0;
  }
  // Green mode and the player options are global and would leak into later tests. They are put
  // back before the base fixture takes its own things down.
  void TearDown() override {
    SetEffectGreenMode(false);
    gPlayerOptions.SimDisplayOptionC = savedDisplay_;
    gPlayerOptions.SimFlags = savedFlags_;
    DrawableScene::TearDown();
  }
  // One frame at the game time `now` of the drawables from the camera 1,000 ft above the airbase
  // looking north, each drawn for the terrain level.
  void DrawNorth(const std::vector<DrawableObject*>& drawables, int level = -1, uint32_t now = 0) {
    const float north[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    // The renderer collects texts across frames; clearing them makes the list that of this frame
    // alone.
    renderer_.texts.clear();
    renderer_.StartFrame();
    renderer_.ClearFrame(1 | 2);
    renderer_.SetCamera(eye_, north);
    // Set ahead of the drawing, because drawables that follow the ground compare this clock with
    // the time of their last sample.
    vuxGameTime.store(now);
    for (DrawableObject* d : drawables) d->Draw(&renderer_, level);
    renderer_.FinishFrame();
  }
  // The camera looks north without any tilt, so ahead, right and down are simply the world's x, y
  // and z added to its position.
  Tpoint Ahead(float ahead, float right = 0.0f, float down = 0.0f) const {
    return Tpoint{static_cast<float>(eye_[0]) + ahead, static_cast<float>(eye_[1]) + right,
                  static_cast<float>(eye_[2]) + down};
  }
  int LitPixels() {
    int lit = 0;
    // The top byte is masked out, as it holds no colour. The count relies on the cleared frame
    // being black.
    for (const uint32_t p : Pixels(*buffer_)) lit += (p & 0x00ffffffu) != 0 ? 1 : 0;
    return lit;
  }
  // The sun `degrees` above the horizon in the south: the light comes from the south.
  void SunFromSouth(float degrees) {
    const float a = degrees * 3.14159265f / 180.0f;
    // The vector points from the ground towards the sun. North is +x and up is -z, so at 30
    // degrees it is about (-0.87, 0, -0.5).
    const float towards[3] = {-std::cos(a), 0.0f, -std::sin(a)};
    renderer_.SetLightDirection(towards);
  }

  double eye_[3] = {};
  // Both initialisers run when the fixture is built, before SetUp and the test body, and so keep
  // the values that TearDown puts back.
  int32_t savedDisplay_ = gPlayerOptions.SimDisplayOptionC;
  uint32_t savedFlags_ = gPlayerOptions.SimFlags;
};

TEST_F(SmallDrawables, AMarkerIsAFarLabelOnlyOutToThreeHundredMiles) {
  struct Row {
    const char* what;
    bool farLabels;
    const char* label;
    float miles;
    bool drawn;
  };
  // Each of the first two rows lacks one condition at a range that would otherwise do; the last
  // two stand 1 nm either side of the limit.
  const Row rows[] = {
      {"far labels off", false, "2nd Bn", 5, false}, {"no label", true, "", 5, false},
      {"5 nm", true, "2nd Bn", 5, true},             {"299 nm", true, "2nd Bn", 299, true},
      {"301 nm", true, "2nd Bn", 301, false},
  };
  for (const Row& row : rows) {
    DrawableBSP::drawFarLabels = row.farLabels;
    DrawableMarker marker(0xff666666u, false, Ahead(row.miles * kFeetPerMile), 1.0f);
    marker.SetLabel(row.label, 0xff00ff00u);
    EXPECT_EQ(marker.Radius(), 1.0f);
    EXPECT_EQ(marker.GetType(), DrawableObject::kPlain);
    DrawNorth({&marker});
    EXPECT_EQ(!renderer_.texts.empty(), row.drawn) << row.what;
    if (row.drawn) { EXPECT_EQ(renderer_.texts.front(), row.label) << row.what; }
  }
  DrawableMarker marker(0, false, Tpoint{}, 1.0f);
  // A label longer than 255 characters is cut to that length rather than refused.
  const std::string longLabel(300, 'x');
  marker.SetLabel(longLabel.c_str(), 0);
  EXPECT_EQ(std::string(marker.LabelText()).size(), 255u);
  // The width is rounded to a whole number first and then halved downwards: 51 pixels give 25.
  EXPECT_EQ(marker.LabelHalfWidth(),
            static_cast<int>(std::nearbyint(Display2D::ScreenTextWidth(marker.LabelText()))) >> 1);
}

TEST_F(SmallDrawables, AGroundFollowingMarkerSamplesTheGroundOnALevelChangeAndEveryTwoSecondsLow) {
  DrawableBSP::drawFarLabels = true;
  const Tpoint at = Ahead(3000.0f);
  DrawableMarker marker(0xff666666u, true, at, 1.0f);
  marker.SetLabel("Bn", 0xffffffffu);
  const float ground = GroundAt(at.x, at.y);
  const float lifted = ground - 500.0f;
  // Writes the float and the double height directly. SetPosition would not do: it keeps the height
  // of a ground-following marker and asks for a new sample, which would spoil the rows that expect
  // none.
  const auto lift = [&] {
    marker.position.z = lifted;
    marker.positionZ = lifted;
  };
  struct Row {
    const char* what;
    int level;
    uint32_t now;
    bool sampled;
  };
  // Each row lifts the marker first; a sample puts it back on the ground.
  const Row rows[] = {
      {"first draw, level 2", 2, 0, true},       {"level 2 again", 2, 5000, false},
      {"level 3", 3, 5000, true},                {"level 1", 1, 5000, true},
      {"level 1, 1 s on", 1, 6000, false},       {"level 1, 2.1 s on", 1, 7100, true},
      {"level 2, long after", 2, 99000, true},   {"level 2 again, long after", 2, 199000, false},
  };
  // One marker goes through the rows in order, so each depends on the level and sample time left
  // by those before it. Level 1 samples at 5000 because the level changed, not at 6000, and again
  // at 7100, 2.1 s on. The sample at 99000 comes from going back to level 2; staying there until
  // 199000 brings no other.
  for (const Row& row : rows) {
    lift();
    DrawNorth({&marker}, row.level, row.now);
    EXPECT_FLOAT_EQ(marker.Z(), row.sampled ? ground : lifted) << row.what;
  }
  marker.SetPosition(Tpoint{at.x, at.y, -99999.0f});
  EXPECT_NE(marker.Z(), -99999.0f) << "a ground-following marker keeps its height";
  // Level and time repeat the last row, which did not sample, so a marker back on the ground shows
  // the effect of SetPosition alone.
  lift();
  DrawNorth({&marker}, 2, 199000);
  EXPECT_FLOAT_EQ(marker.Z(), ground) << "a move asks for a new sample";
}

TEST_F(SmallDrawables, TracerAccessorsAndHowItIsDrawn) {
  DrawableTracer fresh(2.0f);
  EXPECT_EQ(fresh.GetAlpha(), 0.2f);
  float r = 0, g = 0, b = 0;
  fresh.GetColor(&r, &g, &b);
  EXPECT_EQ(r, 1.0f);
  EXPECT_EQ(g, 1.0f);
  EXPECT_EQ(b, 0.5f);
  EXPECT_EQ(fresh.Radius(), 2.0f);
  struct Row {
    const char* what;
    float ahead, length, width, alpha;
    int drawing;  // 1 pixel, 2 line, 3 ribbon
  };
  // A pixel or line needs a thin tracer at full alpha: 0.99 already makes it a ribbon. Between
  // pixel and line the length on the screen decides, 5 ft against 3,000 ft at the same 20,000 ft.
  // The last row shows that an alpha of 3 is held to 1 and then counts as opaque.
  const Row rows[] = {
      {"thin, opaque and short: a pixel", 20000, 5, 0.2f, 1.0f, 1},
      {"thin, opaque and long: a line", 20000, 3000, 0.2f, 1.0f, 2},
      {"thin but not opaque: a ribbon", 20000, 5, 0.2f, 0.99f, 3},
      {"wide and opaque: a ribbon", 300, 40, 3.0f, 1.0f, 3},
      {"alpha above 1 is opaque", 20000, 5, 0.2f, 3.0f, 1},
  };
  for (const Row& row : rows) {
    DrawableTracer tracer(row.width);
    tracer.SetAlpha(row.alpha);
    // Both ends are equally far ahead, so the tracer lies across the view and its full length
    // shows.
    tracer.Update(Ahead(row.ahead, 0, 50), Ahead(row.ahead, row.length, 50));
    DrawNorth({&tracer});
    EXPECT_EQ(tracer.LastDrawing(), row.drawing) << row.what;
    EXPECT_LE(tracer.GetAlpha(), 1.0f) << row.what;
    if (row.drawing != 3) { EXPECT_GT(LitPixels(), 0) << row.what; }
    // Exactly one lit pixel tells a true pixel from a very short line.
    if (row.drawing == 1) { EXPECT_EQ(LitPixels(), 1) << row.what; }
  }
}

TEST_F(SmallDrawables, AnEndOnTracerTakesItsWidthFromTheCameraDownVector) {
  const float s[3] = {100, 0, 0}, e[3] = {200, 0, 0}, down[3] = {0, 0, 1};
  float nearSide[2][3], farSide[2][3];
  // Both ends lie on the line of sight, so tracer and view are parallel and give no direction
  // square to both. The camera's down vector stands in for it, and the edges part along z.
  DrawableTracer::BuildRibbon(s, e, down, 4.0f, nearSide, farSide);
  // For a width of 4 the near section spans -2 to 2 and the far one -4 to 4, twice as wide. The
  // sections sit at 105 and 195, each 5 ft inside an end of the tracer, which runs from 100 to
  // 200.
  EXPECT_FLOAT_EQ(nearSide[0][2], -2.0f);
  EXPECT_FLOAT_EQ(nearSide[1][2], 2.0f);
  EXPECT_FLOAT_EQ(farSide[0][2], -4.0f);
  EXPECT_FLOAT_EQ(farSide[1][2], 4.0f);
  EXPECT_FLOAT_EQ(nearSide[0][0], 105.0f);
  EXPECT_FLOAT_EQ(farSide[0][0], 195.0f);
  const float across[3] = {100, 0, 0}, beside[3] = {100, 50, 0};
  // This tracer runs along y while it is seen along x, so the width falls along z without help
  // from the down vector; the near edges are the full 4 ft apart.
  DrawableTracer::BuildRibbon(across, beside, down, 4.0f, nearSide, farSide);
  EXPECT_NEAR(std::fabs(nearSide[1][2] - nearSide[0][2]), 4.0f, 1e-4f) << "square to the view and the tracer";
}

TEST_F(SmallDrawables, AWideTracerInGreenModeHasNoRedOrBlue) {
  DrawableTracer tracer(3.0f);
  tracer.SetAlpha(0.9f);
  tracer.Update(Ahead(300, -20, 20), Ahead(340, 20, 20));
  renderer_.alphaEffects = 1;
  SetEffectGreenMode(true);
  DrawNorth({&tracer});
  int green = 0;
  for (const uint32_t p : Pixels(*buffer_)) {
    // The mask keeps red and blue and leaves out green, bits 8 to 15.
    EXPECT_EQ(p & 0x00ff00ffu, 0u);
    green += (p >> 8 & 0xff) != 0 ? 1 : 0;
  }
  // A black frame would pass the loop above, so some green has to be there too.
  EXPECT_GT(green, 10);
}

TEST_F(SmallDrawables, WhereTheShadowFallsAndHowStrong) {
  SunFromSouth(45.0f);
  const float ground = GroundAt(kX, kY);
  struct Row {
    const char* what;
    float height, sun, cloudLight;
    int32_t displayOption;
    bool placed;
    float north, strength;  // feet north of the object, strength
  };
  // Up to 15 ft the shadow lies straight below, and from there to 50 ft it slides out to the full
  // offset, height / tan(sun). At 32.5 ft that is 17.5 / 35 = half of 32.5, or 16.25 ft. The
  // strength grows with the sine of the sun's height from 0 at 15 degrees to 1 at 18; at 16.5 it
  // is about 0.5. With display option 1, neither the cloud light nor the low sun counts.
  const Row rows[] = {
      {"10 ft: straight below", 10, 45, 1, 0, true, 0, 1},
      {"15 ft: straight below", 15, 45, 1, 0, true, 0, 1},
      {"32.5 ft: half-way", 32.5f, 45, 1, 0, true, 16.25f, 1},
      {"100 ft: along the sun", 100, 45, 1, 0, true, 100, 1},
      {"under a cloud", 100, 45, 0.2f, 0, true, 100, 0.2f},
      {"sun at 16.5 degrees", 20, 16.5f, 1, 0, true, 20.0f / std::tan(16.5f * 3.14159265f / 180.0f) * 5.0f / 35.0f,
       (std::sin(16.5f * 3.14159265f / 180.0f) - 0.258819f) / 0.05019799f},
      {"sun at 15 degrees: none", 100, 15, 1, 0, false, 0, 0},
      {"sun at 10 degrees, clouds off: below", 100, 10, 0.2f, 1, true, 0, 1},
  };
  for (const Row& row : rows) {
    SunFromSouth(row.sun);
    renderer_.cloudLight = row.cloudLight;
    gPlayerOptions.SimDisplayOptionC = row.displayOption;
    const Tpoint at{static_cast<float>(kX), static_cast<float>(kY), ground - row.height};
    DrawableShadowed model(sample::kFighter, at, Pmatrix::Identity(), 1.0f, kShadowModel);
    double q[3];
    // Starts at a value that no row expects, so a strength that was not written shows up.
    float f = -1;
    ASSERT_EQ(model.ShadowPlacement(&renderer_, q, &f), row.placed) << row.what;
    // Without a shadow the place and strength mean nothing and are not looked at.
    if (!row.placed) continue;
    EXPECT_NEAR(q[0] - kX, row.north, 0.05) << row.what;
    EXPECT_NEAR(q[1] - kY, 0.0, 0.05) << row.what;
    // The height is that of the ground where the shadow lies, which may differ from the ground
    // below the aircraft.
    EXPECT_NEAR(q[2], GroundAt(q[0], q[1]), 0.01) << row.what;
    EXPECT_NEAR(f, row.strength, 1e-4) << row.what;
  }
}

TEST_F(SmallDrawables, TheShadowTurnsWithTheHeadingAndNarrowsWithPitchAndBank) {
  struct Row {
    float heading, pitch, roll;  // degrees
    float along, across;
  };
  // The cosine of the pitch shortens the shadow and that of the roll narrows it: 60 degrees give
  // 0.5. Neither goes below 0.3, as the last row shows, where the cosines are about 0.09 and 0.02.
  const Row rows[] = {{0, 0, 0, 1, 1}, {90, 60, 0, 0.5f, 1}, {30, 0, 60, 1, 0.5f}, {-45, 85, 89, 0.3f, 0.3f}};
  constexpr float kDeg = 3.14159265f / 180.0f;
  for (const Row& row : rows) {
    float m[3][3];
    const float h = row.heading * kDeg, p = row.pitch * kDeg, r = row.roll * kDeg;
    const float ch = std::cos(h), sh = std::sin(h), cp = std::cos(p), sp = std::sin(p), cr = std::cos(r),
                sr = std::sin(r);
    // Heading, then pitch, then roll, body to world.
    const float rows3[3][3] = {{ch * cp, ch * sp * sr - sh * cr, ch * sp * cr + sh * sr},
                               {sh * cp, sh * sp * sr + ch * cr, sh * sp * cr - ch * sr},
                               {-sp, cp * sr, cp * cr}};
    for (int i = 0; i < 3; ++i) std::copy(rows3[i], rows3[i] + 3, m[i]);
    const DrawableShadowed model(sample::kFighter, Tpoint{}, m, 1.0f, kShadowModel);
    Pmatrix rotation;
    float along = 0, across = 0;
    model.ShadowShape(&rotation, &along, &across);
    EXPECT_NEAR(along, row.along, 1e-4) << row.heading << " " << row.pitch << " " << row.roll;
    EXPECT_NEAR(across, row.across, 1e-4) << row.heading << " " << row.pitch << " " << row.roll;
    // The rotation carries the heading alone. Pitch and bank went into the two scales, so the
    // shadow itself stays level.
    EXPECT_NEAR(rotation.m[0], std::cos(h), 1e-4);
    EXPECT_NEAR(rotation.m[3], std::sin(h), 1e-4);
    EXPECT_EQ(rotation.m[8], 1.0f);
  }
}

// A suite of its own, so that the run on the X server can pick this test by name, with the camera
// helpers and the clean-up of the small drawables.
class ShadowGolden : public SmallDrawables {
 protected:
  // The fighter 40 ft over the runway, banked 30 degrees, seen from above and behind with the sun
  // from the south-west; the cloud light under it as given.
  void DrawShadowFrame(float cloudLight) {
    renderer_.cloudLight = cloudLight;
    gPlayerOptions.SimDisplayOptionC = 0;  // clouds on
    const float ground = GroundAt(kX, kY);
    const Tpoint centre{static_cast<float>(kX), static_cast<float>(kY), ground};
    const float flat[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    DrawableBSP runway(kRunway, centre, flat, 1.0f);
    constexpr float r = 30.0f * 3.14159265f / 180.0f;
    const float banked[3][3] = {{1, 0, 0}, {0, std::cos(r), -std::sin(r)}, {0, std::sin(r), std::cos(r)}};
    DrawableShadowed fighter(sample::kFighter, Tpoint{centre.x, centre.y, ground - 40.0f}, banked, 1.0f,
                             kShadowModel);
    const double eye[3] = {kX - 160.0, kY - 60.0, ground - 140.0};
    const double target[3] = {kX, kY, ground};
    float m[3][3];
    LookAt(eye, target, m);
    renderer_.StartFrame();
    renderer_.ClearFrame(1 | 2);
    renderer_.SetCamera(eye, m);
    // South and west in equal parts and 45 degrees up, with a length of 1.
    const float towards[3] = {-0.5f, -0.5f, -0.7071f};
    renderer_.SetLightDirection(towards);
    // The runway is drawn first because the shadow is laid over what is already in the frame.
    runway.Draw(&renderer_);
    fighter.Draw(&renderer_, -1);
    renderer_.FinishFrame();
  }
  // Pixels that went dark from one frame to the other.
  static int Darkened(const std::vector<uint32_t>& from, const std::vector<uint32_t>& to) {
    const auto value = [](uint32_t p) {
      // The brightest of the three channels stands for the pixel, so a change of hue at the same
      // brightness does not count as darker.
      return std::max({static_cast<int>(p >> 16 & 0xff), static_cast<int>(p >> 8 & 0xff), static_cast<int>(p & 0xff)});
    };
    int n = 0;
    // Darker by more than 40 steps: from 200, a pixel at 159 counts and one at 160 does not. This
    // leaves out small differences in shading.
    for (size_t i = 0; i < from.size(); ++i) n += value(to[i]) + 40 < value(from[i]) ? 1 : 0;
    return n;
  }
};

TEST_F(ShadowGolden, TheFightersShadowOnTheRunway) {
  DrawShadowFrame(1.0f);
  // A copy, as the second frame is drawn into the same buffer.
  const std::vector<uint32_t> sunlit = Pixels(*buffer_);
  const TempFolder folder;
  const std::string ours = folder / "shadow.ppm";
  testsupport::WriteBytes(ours, Ppm(Pixels(*buffer_), kWidth, kHeight));
  const std::string golden = std::string(DRAWABLES_GOLDEN_FOLDER) + "/golden_shadow.png";
  // When set, the frame is written as the new golden and not compared. The checks on the shadow
  // further down run either way.
  if (const char* out = std::getenv("CALIX_DRAWABLES_GOLDEN_OUT"); out != nullptr && *out != '\0') {
    testsupport::RunTool("/usr/bin/convert '" + ours + "' '" + golden + "'");
  } else {
    // The tool prints its count on the error stream and reports images that differ through its
    // exit code; the redirection catches the first and the closing true hides the second.
    const std::string result =
        testsupport::RunTool("/usr/bin/compare -metric AE -fuzz 3% '" + ours + "' '" + golden + "' null: 2>&1; true");
    char* end = nullptr;
    const double differing = std::strtod(result.c_str(), &end);
    // No number at the start means that the comparison itself went wrong. Without this check it
    // would read as 0 differing pixels and pass.
    ASSERT_NE(end, result.c_str()) << "compare said: " << result;
    EXPECT_LE(differing, 0.005 * kWidth * kHeight) << "pixels differing by more than 3%";
  }
  DrawShadowFrame(0.2f);
  const std::vector<uint32_t> clouded = Pixels(*buffer_);
  // The two frames differ in cloud light alone. Pixels darker in the sunlit one are the shadow;
  // the reverse count must be 0, so the cloud does not darken anything else by that much.
  EXPECT_GT(Darkened(clouded, sunlit), 500) << "the shadow lies on the runway in the sun";
  EXPECT_EQ(Darkened(sunlit, clouded), 0) << "and goes under a thick cloud";
}

TEST_F(SmallDrawables, TheTapeObjectsLabelsInTheirOrderAndItsPole) {
  DrawableTapeObject model(sample::kFighter, Ahead(800), Pmatrix::Identity(), 1.0f);
  const char* texts[] = {"90 deg", "12000 ft", "450 kts", "3 deg/s", "9000 ft radius", "4 Rng"};
  for (int k = 0; k < DrawableTapeObject::kLabelKinds; ++k) model.SetDataLabel(k, texts[k]);
  // Kinds outside the range are dropped without touching the others; the check on the range label,
  // the last kind, follows from that.
  model.SetDataLabel(6, "ignored");
  model.SetDataLabel(-1, "ignored");
  EXPECT_STREQ(model.DataLabel(DrawableTapeObject::kRange), "4 Rng");
  const std::string longText(40, 'y');
  // A text of 40 characters is cut to 31. The short heading is put back afterwards because the
  // drawn order below expects it.
  model.SetDataLabel(DrawableTapeObject::kHeading, longText.c_str());
  EXPECT_EQ(std::string(model.DataLabel(DrawableTapeObject::kHeading)).size(), 31u);
  model.SetDataLabel(DrawableTapeObject::kHeading, texts[0]);
  DrawNorth({&model});
  EXPECT_TRUE(renderer_.texts.empty()) << "no display options: no labels";
  TapeDisplayOptions options;
  for (bool& shown : options.labels) shown = true;
  options.labels[DrawableTapeObject::kTurnRate] = false;
  // The model keeps the pointer and does not copy the options, so they must live as long as it
  // draws. The pole below is switched on through the same object with no second call.
  model.SetDisplayOptions(&options);
  DrawNorth({&model});
  // Each text is drawn twice, its shadow and itself.
  std::vector<std::string> drawn = renderer_.texts;
  // Removes equal neighbours only, which is enough because a text directly follows its shadow.
  drawn.erase(std::unique(drawn.begin(), drawn.end()), drawn.end());
  // Not the order of the kinds: speed, height, heading, radius, range. The turn rate was switched
  // off and is missing.
  const std::vector<std::string> order = {"450 kts", "12000 ft", "90 deg", "9000 ft radius", "4 Rng"};
  EXPECT_EQ(drawn, order);
  // Taken from the frame with the same labels, so the extra lit pixels of the next one can come
  // from the pole alone.
  const int withoutPole = LitPixels();
  options.pole = true;
  DrawNorth({&model});
  EXPECT_GT(LitPixels(), withoutPole) << "the pole down to the ground";
}

TEST_F(SmallDrawables, TheTapeBoxLosesTheSidesThatLeaveTheScreen) {
  DrawableTapeObject model(sample::kFighter, Ahead(800), Pmatrix::Identity(), 1.0f);
  model.boxColour = 0xffffffffu;
  struct Row {
    const char* what;
    float x, y;
    bool left, top, right, bottom;
  };
  // The box reaches 7 px to each side of its centre. At x = 3 the left side would be at -4 and is
  // left out, not pulled in to the edge, while the top and bottom are cut there. In the corner two
  // sides go at once.
  const Row rows[] = {
      {"in the middle", 200, 150, true, true, true, true},
      {"3 px from the left edge", 3, 150, false, true, true, true},
      {"3 px from the top", 200, 3, true, false, true, true},
      {"3 px from the right edge", kWidth - 4.0f, 150, true, true, false, true},
      {"in the bottom-left corner", 2, kHeight - 2.0f, false, true, true, false},
  };
  for (const Row& row : rows) {
    renderer_.StartFrame();
    renderer_.ClearFrame(1 | 2);
    model.DrawBox(&renderer_, row.x, row.y);
    renderer_.FinishFrame();
    const std::vector<uint32_t> p = Pixels(*buffer_);
    const auto lit = [&](float x, float y) {
      // Keeps a sample that falls on or past the border inside the pixel array.
      const int ix = std::clamp(static_cast<int>(x), 0, kWidth - 1), iy = std::clamp(static_cast<int>(y), 0, kHeight - 1);
      return (p[static_cast<size_t>(iy * kWidth + ix)] & 0x00ffffffu) != 0;
    };
    // The middle of each side, where the other sides do not reach.
    const float l = std::max(row.x - 7, 0.0f), t = std::max(row.y - 7, 0.0f),
                r = std::min(row.x + 7, kWidth - 1.0f), b = std::min(row.y + 7, kHeight - 1.0f);
    // At x = 3 the visible part runs from 0 to 10, so top and bottom are sampled at 5 and the
    // missing left side at 0. A side drawn along the screen edge by mistake would be lit there.
    EXPECT_EQ(lit(l, (t + b) / 2), row.left) << row.what << ": left";
    EXPECT_EQ(lit((l + r) / 2, t), row.top) << row.what << ": top";
    EXPECT_EQ(lit(r, (t + b) / 2), row.right) << row.what << ": right";
    EXPECT_EQ(lit((l + r) / 2, b), row.bottom) << row.what << ": bottom";
  }
}

// The shadow's frame through a window on a private X server: this program again, on that display.
TEST(ShadowGoldenOnX, TheSameFrameThroughARealWindow) {
  std::string why;
  // The dot in the filter is literal, so it matches the ShadowGolden suite but not this test, and
  // the second run does not start a third.
  const std::optional<std::string> output = testsupport::RunAgainOnXServer("ShadowGolden.*", &why);
  // Without a usable X server there is no output, and the test is skipped with the reason instead
  // of failing.
  if (!output) GTEST_SKIP() << why;
  // The count is part of the match: a filter that found nothing would fail here, and a test added
  // to ShadowGolden needs a new number.
  EXPECT_NE(output->find("[  PASSED  ] 1 test."), std::string::npos) << *output;
}

}  // namespace

// The model drawable: its setters and their edge cases, the smart scale, the label's colour,
// wrapping and range, the ray hit against a numpy slab test on random poses, the relight
// callback, and what the display-list draw hands the object library.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <numbers>
#include <string>

#include "DrawableScene.h"
#include "ExternalTool.h"
#include "TempFolder.h"
#include "graphics/objects/ObjectFixture.h"
#include "app/log/LogFile.h"
#include "graphics/render/Display2D.h"

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

Pmatrix Attitude(float yaw, float pitch, float roll) {
  const float cy = std::cos(yaw), sy = std::sin(yaw), cp = std::cos(pitch), sp = std::sin(pitch), cr = std::cos(roll),
              sr = std::sin(roll);
  const float rows[9] = {cp * cy, cy * sp * sr - sy * cr, cy * sp * cr + sy * sr,
                         cp * sy, sy * sp * sr + cy * cr, sy * sp * cr - cy * sr,
                         -sp,     cp * sr,                cp * cr};
  return Pmatrix::FromRows(rows);
}

class DrawableBSPTest : public DrawableScene {};

TEST_F(DrawableBSPTest, SmartScaleFollowsTheDistanceBeyond1200FeetUpToItsLimit) {
  struct Case {
    bool logarithmic;
    float radius;
    int type;
    float depth;
    float scale;
  };
  const Case cases[] = {
      {false, 100.0f, DrawableObject::kBSP, 13352.0f, 2.0f},  // t = 2, s = 3, limited to 2
      {false, 100.0f, DrawableObject::kBSP, 7276.0f, 2.0f},   // t = 1, s = 2
      {false, 100.0f, DrawableObject::kBSP, 4314.0f, 1.5125082f},
      {true, 100.0f, DrawableObject::kBSP, 7276.0f, std::log(2.2f) + 1.0f},
      {true, 100.0f, DrawableObject::kGroundVehicle, 7276.0f, std::log(2.2f) + 1.0f},
      {false, 151.0f, DrawableObject::kBSP, 13352.0f, 1.0f},   // too big to be enlarged
      {false, 100.0f, DrawableObject::kFeature, 13352.0f, 1.0f},  // features never are
      {false, 100.0f, DrawableObject::kInfantry, 500.0f, 1.0f},  // nearer than 1200 ft
  };
  for (const Case& c : cases) {
    g_bNewSmartScaling = c.logarithmic;
    g_fMaxSmartScale = 2.0f;
    EXPECT_NEAR(DrawableBSP::SmartScale(c.radius, c.type, c.depth), c.scale, 1e-5f)
        << "radius " << c.radius << " type " << c.type << " depth " << c.depth;
  }
}

TEST_F(DrawableBSPTest, SetDOFangleLeavesDOFs31To39AloneAndOffsetsDoNot) {
  // A library of one model with 40 degrees of freedom, made for the test.
  objecttest::LibraryFiles files;
  files.Write(objecttest::LibraryFiles::Image({objecttest::QuadBlock()},
                                              {objecttest::Object(5.0f, {{0, 1000.0f}}, 1, 0, 40)}),
              "Many");
  ObjectParent::CleanupLibrary();
  ObjectParent::SetupLibrary(files.Base("Many").c_str());
  DrawableBSP model(0, Tpoint{}, Pmatrix::Identity(), 1.0f);
  ASSERT_EQ(model.instance.DOFCount(), 40);
  for (const int dof : {0, 30, 31, 35, 39, 40, -1}) {
    model.SetDOFangle(dof, 0.5f);
    model.SetDOFoffset(dof, 2.0f);
  }
  struct Case {
    int dof;
    float angle, offset;
  };
  for (const Case c : {Case{0, 0.5f, 2.0f}, Case{30, 0.5f, 2.0f}, Case{31, 0.0f, 2.0f}, Case{35, 0.0f, 2.0f},
                       Case{39, 0.0f, 2.0f}}) {
    EXPECT_FLOAT_EQ(model.instance.DOFs[static_cast<size_t>(c.dof)].rotation, c.angle) << c.dof;
    EXPECT_FLOAT_EQ(model.instance.DOFs[static_cast<size_t>(c.dof)].translation, c.offset) << c.dof;
  }
}

TEST_F(DrawableBSPTest, DetachChildOfAStrangerChangesNothingAndOfTheChildPlacesItAtTheSlot) {
  const Tpoint at{1000.0f, 2000.0f, -500.0f};
  const Pmatrix turned = Attitude(kPi / 2.0f, 0.0f, 0.0f);
  DrawableBSP parent(sample::kFighter, at, turned, 2.0f);
  DrawableBSP child(sample::kFighter, Tpoint{5, 5, 5}, Pmatrix::Identity(), 1.0f);
  DrawableBSP stranger(sample::kFighter, Tpoint{7, 7, 7}, Pmatrix::Identity(), 1.0f);
  parent.AttachChild(&child, 0);
  parent.AttachChild(&stranger, 1);  // the fighter has one slot
  ASSERT_EQ(parent.instance.slotChildren[0], &child.instance);

  parent.DetachChild(&stranger, 0);
  EXPECT_EQ(parent.instance.slotChildren[0], &child.instance);
  EXPECT_FLOAT_EQ(stranger.X(), 7.0f);

  Tpoint offset;
  parent.GetChildOffset(0, &offset);
  EXPECT_FLOAT_EQ(offset.x, -4.0f);  // the slot (-2, -10, 1.5) times the scale
  EXPECT_FLOAT_EQ(offset.y, -20.0f);
  EXPECT_FLOAT_EQ(offset.z, 3.0f);
  parent.DetachChild(&child, 0);
  EXPECT_EQ(parent.instance.slotChildren[0], nullptr);
  // Turned a quarter to the east: the slot's x goes east, its y (left wing) north.
  EXPECT_NEAR(child.X(), 1000.0 + 20.0, 1e-3);
  EXPECT_NEAR(child.Y(), 2000.0 - 4.0, 1e-3);
  EXPECT_NEAR(child.position.z, -497.0f, 1e-3f);
  EXPECT_FLOAT_EQ(child.orientation(0, 1), turned(0, 1));
}

TEST_F(DrawableBSPTest, LabelFadesByAlphaWithLabelShadowsAndDarkensWithout) {
  g_nNearLabelLimit = 20;
  const float limit = 20.0f * 6076.0f + 8.0f;
  g_bLabelShadows = true;
  struct Case {
    float fraction;
    uint32_t alpha;
  };
  for (const Case c : {Case{0.5f, 187}, Case{0.05f, 255}, Case{0.1f, 255}, Case{1.0f, 100}, Case{3.0f, 100}}) {
    EXPECT_EQ(DrawableBSP::RangeLabelColour(0x8040c020u, c.fraction * limit) >> 24, c.alpha) << c.fraction;
    EXPECT_EQ(DrawableBSP::RangeLabelColour(0x8040c020u, c.fraction * limit) & 0xFFFFFFu, 0x40c020u);
  }
  g_bLabelShadows = false;
  // d / (L div 8) = 3 steps: a = 96; red and blue lose 96, green 126, opaque.
  const float d = 3.5f * static_cast<float>(static_cast<int>(limit) / 8);
  EXPECT_EQ(DrawableBSP::RangeLabelColour(0x00ffff40u, d), 0xFF9f8100u);
  EXPECT_EQ(DrawableBSP::RangeLabelColour(0x00ffff40u, 10.0f * limit), 0xFF4b2d00u);  // at most 180
}

TEST_F(DrawableBSPTest, SetLabelKeeps254CharactersAndHalfItsWidth) {
  DrawableBSP fighter(sample::kFighter, Tpoint{}, Pmatrix::Identity(), 1.0f);
  const std::string text = "Viper 1-1";
  fighter.SetLabel(text.c_str(), 0xFF00FF00u);
  EXPECT_STREQ(fighter.Label(), "Viper 1-1");
  EXPECT_EQ(fighter.LabelColour(), 0xFF00FF00u);
  ASSERT_GT(Display2D::ScreenTextWidth(text.c_str()), 2.0f);
  EXPECT_EQ(fighter.LabelHalfWidth(), static_cast<int>(std::lround(Display2D::ScreenTextWidth(text.c_str()))) >> 1);

  fighter.SetLabel(std::string(300, 'x').c_str(), 0);
  EXPECT_EQ(std::string(fighter.Label()).size(), 254u);
  fighter.SetLabel("", 0);
  EXPECT_EQ(fighter.LabelHalfWidth(), 0);  // never drawn
}

TEST_F(DrawableBSPTest, AWideLabelWrapsAtSpacesAndOneWithoutSpacesStaysOneLine) {
  const float wrap = 60.0f;
  const std::string solid(40, 'W');
  ASSERT_GT(Display2D::ScreenTextWidth(solid.c_str()), wrap);
  int lengths[8];
  ASSERT_EQ(DrawableBSP::WrapLabel(solid.c_str(), wrap, lengths, 8), 1);
  EXPECT_EQ(lengths[0], 40);

  const std::string words = "Alpha Bravo Charlie Delta Echo Foxtrot";
  const int lines = DrawableBSP::WrapLabel(words.c_str(), wrap, lengths, 8);
  ASSERT_GT(lines, 1);
  std::string joined;
  size_t at = 0;
  for (int k = 0; k < lines; ++k) {
    const std::string line = words.substr(at, static_cast<size_t>(lengths[k]));
    EXPECT_NE(line.front(), ' ');
    EXPECT_TRUE(at + line.size() == words.size() || words[at + line.size()] == ' ') << "a line ends inside a word";
    joined += (k > 0 ? " " : "") + line;
    at += line.size() + 1;
  }
  EXPECT_EQ(joined, words);
}

// The slab test: random poses, boxes and segments, checked by numpy.
TEST_F(DrawableBSPTest, RayHitMatchesASlabTestOnRandomPoses) {
  platform::Srand(136);
  const TempFolder folder;
  const std::string file = folder / "rays.txt";
  std::ofstream out(file);
  int hits = 0, inside = 0;
  for (int i = 0; i < 400; ++i) {
    const Tpoint at{Uniform(-1000, 1000), Uniform(-1000, 1000), Uniform(-1000, 0)};
    DrawableBSP model(sample::kFighter, at, Attitude(Uniform(-kPi, kPi), Uniform(-1.5f, 1.5f), Uniform(-kPi, kPi)),
                      Uniform(0.5f, 2.0f));
    const float boxScale = Uniform(0.5f, 1.5f);
    const Tpoint from{at.x + Uniform(-80, 80), at.y + Uniform(-80, 80), at.z + Uniform(-80, 80)};
    // Towards the model with a miss of up to 40 ft, and from half to twice as far.
    const float reach = Uniform(0.5f, 2.0f);
    const Tpoint vector{(at.x + Uniform(-40, 40) - from.x) * reach, (at.y + Uniform(-40, 40) - from.y) * reach,
                        (at.z + Uniform(-40, 40) - from.z) * reach};
    Tpoint hit{};
    const int result = model.GetRayHit(&from, &vector, &hit, boxScale);
    hits += result;
    if (result != 0 && hit.x == from.x && hit.y == from.y && hit.z == from.z) ++inside;
    Tpoint low, high;
    model.GetBoundingBox(&low, &high);
    const float k = boxScale * model.scale;
    char line[512];
    std::snprintf(line, sizeof line, "%.9g %.9g %.9g %.9g %.9g %.9g %.9g %.9g %.9g", model.orientation.m[0],
                  model.orientation.m[1], model.orientation.m[2], model.orientation.m[3], model.orientation.m[4],
                  model.orientation.m[5], model.orientation.m[6], model.orientation.m[7], model.orientation.m[8]);
    out << line;
    std::snprintf(line, sizeof line, " %.9g %.9g %.9g %.9g %.9g %.9g %.9g %.9g %.9g %.9g %.9g %.9g %.9g %.9g %.9g %d %.9g %.9g %.9g\n",
                  at.x, at.y, at.z, low.x * k, low.y * k, low.z * k, high.x * k, high.y * k, high.z * k, from.x, from.y,
                  from.z, vector.x, vector.y, vector.z, result, hit.x, hit.y, hit.z);
    out << line;
  }
  out.close();
  EXPECT_GT(hits, 40);
  EXPECT_GT(inside, 5);
  EXPECT_LT(hits, 390);
  const std::string verdict = testsupport::RunTool("/usr/bin/python3 '" RAY_HIT_SCRIPT "' '" + file + "'");
  EXPECT_NE(verdict.find("checked 400, 0 wrong"), std::string::npos) << verdict;
}

TEST_F(DrawableBSPTest, ASegmentFromInsideHitsAtItsStartAndOneEndingShortMisses) {
  DrawableBSP model(sample::kFighter, Tpoint{100, 0, 0}, Pmatrix::Identity(), 1.0f);  // box x 75..125
  const Tpoint inside{110, 5, 0}, along{100, 0, 0};
  Tpoint hit{};
  EXPECT_EQ(model.GetRayHit(&inside, &along, &hit, 1.0f), 1);
  EXPECT_FLOAT_EQ(hit.x, 110.0f);
  const Tpoint before{0, 0, 0}, shortOne{70, 0, 0}, longOne{80, 0, 0};
  EXPECT_EQ(model.GetRayHit(&before, &shortOne, &hit, 1.0f), 0);
  EXPECT_EQ(model.GetRayHit(&before, &longOne, &hit, 1.0f), 1);
  EXPECT_FLOAT_EQ(hit.x, 75.0f);
  EXPECT_EQ(model.GetRayHit(&before, &longOne, &hit, 0.5f), 0);  // the box halved starts at 87.5
}

TEST_F(DrawableBSPTest, RelightLogsAChangeOfLightOnceAndSetupRegistersWithTheTimeManager) {
  const TempFolder folder;
  const std::string savedLog = TheLogFile.FileName();
  TheLogFile.SetFileName(folder / "log.txt");
  TheLogFile.Configure("graphics notice");
  TimeOfDayLight light;
  static TimeOfDayLight current;
  current = light;
  SetTimeOfDayReader([] { return current; });
  DrawableBSP::SetupLighting();
  EXPECT_TRUE(TheTimeManager.IsRegistered(&DrawableBSP::RelightCallback, nullptr));
  DrawableBSP::RelightCallback(nullptr);  // the same light: nothing
  current.red = 0.5f;
  DrawableBSP::RelightCallback(nullptr);
  DrawableBSP::CleanupLighting();
  EXPECT_FALSE(TheTimeManager.IsRegistered(&DrawableBSP::RelightCallback, nullptr));
  SetTimeOfDayReader(nullptr);
  TheLogFile.Flush();
  TheLogFile.SetFileName(savedLog);
  std::ifstream in(folder / "log.txt");
  const std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  size_t count = 0;
  for (size_t at = log.find("Relight LOD textures"); at != std::string::npos; at = log.find("Relight LOD", at + 1)) ++count;
  EXPECT_EQ(count, 2u) << log;
  EXPECT_NE(log.find("Relight LOD textures 0.5 1 1 != 1 1 1"), std::string::npos) << log;
}

TEST_F(DrawableBSPTest, UpdateWritesThePositionAndOrientation) {
  DrawableBSP model(sample::kFighter, Tpoint{1, 2, 3}, Pmatrix::Identity(), 1.0f);
  EXPECT_EQ(model.GetID(), sample::kFighter);
  EXPECT_FLOAT_EQ(model.InitialZ(), 3.0f);
  EXPECT_FLOAT_EQ(model.Radius(), 27.0f);
  const Pmatrix turned = Attitude(1.0f, 0.2f, 0.3f);
  model.Update(10.5, 20.25, -30.0, turned);
  EXPECT_DOUBLE_EQ(model.positionX, 10.5);
  EXPECT_FLOAT_EQ(model.position.z, -30.0f);
  EXPECT_FLOAT_EQ(model.orientation(2, 1), turned(2, 1));
  // An id outside the library draws model 0.
  DrawableBSP missing(100000, Tpoint{}, Pmatrix::Identity(), 1.0f);
  EXPECT_EQ(missing.GetID(), 100000);
  EXPECT_EQ(missing.instance.Parent(), ObjectParent::Get(0));
}

// Labels drawn through the real frame: in range, beyond the near limit, with far labels.
TEST_F(DrawableBSPTest, NameLabelsShowWithinTheirRangeAndFarLabelsTo300Miles) {
  Place();
  const double eye[3] = {kX, kY, -1800.0};
  auto near = std::make_unique<DrawableBSP>(sample::kFighter, Tpoint{static_cast<float>(kX + 3000), static_cast<float>(kY), -1800.0f},
                                            Pmatrix::Identity(), 1.0f);
  near->SetLabel("Near", 0xFF00FFFFu);
  // 25 nm ahead: beyond the 20 nm near limit.
  auto far = std::make_unique<DrawableBSP>(sample::kFighter,
                                           Tpoint{static_cast<float>(kX + 25 * 6076.0), static_cast<float>(kY), -1800.0f},
                                           Pmatrix::Identity(), 1.0f);
  far->SetLabel("Far", 0xFF00FFFFu);
  view_.InsertObject(near.get());
  view_.InsertObject(far.get());
  g_bLabelShadows = false;
  const double ahead[3] = {kX + 10000.0, kY, -1800.0};
  Frame(eye, ahead);
  EXPECT_TRUE(renderer_.texts.empty()) << "labels drawn while they are off";

  DrawableBSP::drawLabels = true;
  renderer_.texts.clear();
  Frame(eye, ahead);
  EXPECT_EQ(renderer_.texts, (std::vector<std::string>{"Near"}));

  DrawableBSP::drawFarLabels = true;
  renderer_.texts.clear();
  Frame(eye, ahead);
  EXPECT_EQ(renderer_.texts.size(), 2u);

  // Inhibited: nothing drawn once, then drawn again.
  DrawableBSP::drawFarLabels = false;
  near->SetInhibitFlag(1);
  renderer_.texts.clear();
  const uint64_t before = TheStateStack.ObjectDraws();
  Frame(eye, ahead);
  EXPECT_TRUE(renderer_.texts.empty());
  EXPECT_EQ(near->InhibitFlag(), 0);
  EXPECT_EQ(TheStateStack.ObjectDraws() - before, 1u);  // the far one only
  view_.RemoveObject(near.get());
  view_.RemoveObject(far.get());
}

// The shadow callback: asked for the ground point while the model is drawn, it takes the cloud
// light there; the clouds switched off or the shadow option set, it asks nothing.
TEST_F(DrawableBSPTest, TheShadowCallbackTakesTheCloudLightAtTheGroundPointUnlessSwitchedOff) {
  Place();
  const uint32_t savedSim = gPlayerOptions.SimFlags;
  const uint8_t savedWeather = gPlayerOptions.SimDisplayOptionC;
  gPlayerOptions.SimFlags &= ~0x800u;
  gPlayerOptions.SimDisplayOptionC = 0;
  renderer_.shadows = true;
  renderer_.cloudLight = 0.5f;
  const Tpoint at{static_cast<float>(kX + 800), static_cast<float>(kY), -1800.0f};
  DrawableBSP fighter(sample::kFighter, at, Pmatrix::Identity(), 1.0f);
  view_.InsertObject(&fighter);
  const double eye[3] = {kX, kY, -1800.0}, ahead[3] = {kX + 800, kY, -1800.0};
  // The terrain asks for its posts' cloud light too: the model's question is the one at its own
  // ground point.
  const auto modelQueries = [&] {
    return std::count_if(renderer_.cloudQueries.begin(), renderer_.cloudQueries.end(),
                         [&](const Tpoint& q) { return q.x == at.x && q.y == at.y && q.z == -1.0f; });
  };
  Frame(eye, ahead);
  EXPECT_EQ(modelQueries(), 1);
  EXPECT_FLOAT_EQ(fighter.shadowPoint.x, at.x);
  EXPECT_FLOAT_EQ(fighter.shadowPoint.z, -1.0f);
  EXPECT_FLOAT_EQ(TheStateStack.lightFactor, 1.0f);  // reset after the draw
  EXPECT_EQ(TheStateStack.preDrawHook, nullptr);

  for (const auto& off : {std::pair<uint32_t, uint8_t>{0x800u, 0}, std::pair<uint32_t, uint8_t>{0u, 1}}) {
    gPlayerOptions.SimFlags = off.first;
    gPlayerOptions.SimDisplayOptionC = off.second;
    renderer_.cloudQueries.clear();
    Frame(eye, ahead);
    EXPECT_EQ(modelQueries(), 0) << off.first << " " << int{off.second};
  }
  view_.RemoveObject(&fighter);
  gPlayerOptions.SimFlags = savedSim;
  gPlayerOptions.SimDisplayOptionC = savedWeather;
}

// What the display-list draw does to the picture, seen through whole frames: a small model far off
// is drawn larger with SmartScaling (and the player's object-scaling option), ".boundb" adds the
// red box, hazing fogs the model; the one-argument draw skips a model hazed out.
TEST_F(DrawableBSPTest, TheFrameShowsSmartScalingTheRedBoxAndTheHaze) {
  Place();
  renderer_.SetFOV(10.0f * kPi / 180.0f);
  renderer_.hazing = 0;  // until the haze's turn: a model in full haze is drawn in the sky's colour
  // 7276 ft away, one nautical mile beyond 1200 ft where the plain scaling doubles a model, seen
  // from 45 degrees above.
  const double side = 7276.0 / std::sqrt(2.0);
  const double eye[3] = {kX, kY, -1800.0 - side};
  const double at[3] = {kX + side, kY, -1800.0};
  const auto frame = [&] {
    Frame(eye, at);
    return Pixels(*buffer_);
  };
  const std::vector<uint32_t> empty = frame();
  const auto differing = [&](const std::vector<uint32_t>& shot) {
    int n = 0;
    for (size_t i = 0; i < shot.size(); ++i) n += shot[i] != empty[i] ? 1 : 0;
    return n;
  };
  const auto red = [](const std::vector<uint32_t>& shot) {
    return std::count_if(shot.begin(), shot.end(), [](uint32_t p) {
      return (p >> 16 & 0xFF) > 180 && (p >> 8 & 0xFF) < 60 && (p & 0xFF) < 60;
    });
  };
  DrawableBSP fighter(sample::kFighter, Tpoint{static_cast<float>(at[0]), static_cast<float>(at[1]), -1800.0f},
                      Attitude(kPi / 2.0f, 0.0f, 0.0f), 1.0f);
  view_.InsertObject(&fighter);
  g_fMaxSmartScale = 2.0f;
  g_bSmartScaling = false;
  gPlayerOptions.ObjectFlags &= ~0x4;
  const int plain = differing(frame());
  ASSERT_GT(plain, 10) << "the fighter is on the screen";
  struct Case {
    bool configured;
    int32_t option;
  };
  for (const Case c : {Case{true, 0}, Case{false, 0x4}}) {
    g_bSmartScaling = c.configured;
    gPlayerOptions.ObjectFlags = c.option;
    const int scaled = differing(frame());
    // Twice the size: about four times the pixels.
    EXPECT_GT(scaled, 3 * plain) << "SmartScaling " << c.configured << " option " << c.option;
    EXPECT_LT(scaled, 6 * plain) << "SmartScaling " << c.configured << " option " << c.option;
  }
  g_bSmartScaling = false;
  gPlayerOptions.ObjectFlags = 0;

  const std::vector<uint32_t> unboxed = frame();
  DrawableBSP::drawBounds = true;
  const std::vector<uint32_t> boxed = frame();
  DrawableBSP::drawBounds = false;
  EXPECT_GT(red(boxed), red(unboxed) + 20) << "the 12 red edges of the box";

  renderer_.hazing = 0;
  Frame(eye, at);
  EXPECT_EQ(TheStateStack.fogPercent, 0.0f);
  renderer_.hazing = 1;
  renderer_.hazeCeilingZ = -1.0e6f;  // the eye and the model both under the low haze
  renderer_.SetHazeRange(0.0f, 14552.0f);  // the model halfway into it
  Frame(eye, at);
  EXPECT_GT(TheStateStack.fogPercent, 0.2f);
  EXPECT_LT(TheStateStack.fogPercent, 0.8f);

  // The one-argument draw: nothing at all beyond the haze.
  renderer_.SetHazeRange(0.0f, 2000.0f);
  renderer_.StartFrame();
  const uint64_t before = TheStateStack.ObjectDraws();
  fighter.Draw(&renderer_);
  EXPECT_EQ(TheStateStack.ObjectDraws(), before) << "a model hazed out is not drawn";
  renderer_.SetHazeRange(0.0f, 1.0e6f);
  fighter.Draw(&renderer_);
  EXPECT_EQ(TheStateStack.ObjectDraws(), before + 1);
  renderer_.FinishFrame();
  view_.RemoveObject(&fighter);
}

// LabelShowDistance writes the range under the label; a label wider than LabelWrapWidth is drawn as
// lines, each a word boundary apart.
TEST_F(DrawableBSPTest, TheLabelShowsItsDistanceAndWrapsInTheFrame) {
  Place();
  const double eye[3] = {kX, kY, -1800.0};
  const double at[3] = {kX + 2 * 6076.0, kY, -1800.0};
  DrawableBSP fighter(sample::kFighter, Tpoint{static_cast<float>(at[0]), static_cast<float>(at[1]), -1800.0f},
                      Pmatrix::Identity(), 1.0f);
  view_.InsertObject(&fighter);
  DrawableBSP::drawLabels = true;
  g_bLabelShadows = false;
  g_bLabelShowDistance = true;
  fighter.SetLabel("Viper", 0xFF00FFFFu);
  Frame(eye, at);
  EXPECT_EQ(renderer_.texts, (std::vector<std::string>{"Viper", " 2.0 nm"}));

  g_bLabelShowDistance = false;
  g_nLabelWrapWidth = 60;
  fighter.SetLabel("Alpha Bravo Charlie Delta", 0xFF00FFFFu);
  ASSERT_GE(Display2D::ScreenTextWidth(fighter.Label()), 60.0f);
  renderer_.texts.clear();
  Frame(eye, at);
  ASSERT_GT(renderer_.texts.size(), 1u);
  std::string joined;
  for (const std::string& line : renderer_.texts) joined += (joined.empty() ? "" : " ") + line;
  EXPECT_EQ(joined, "Alpha Bravo Charlie Delta");
  view_.RemoveObject(&fighter);
}

}  // namespace

// Frames of the sample installation's models drawn untextured by the object library on the real
// 3D device (OpenGL, llvmpipe headless), against the image a numpy program computes from the same
// .HDR and .LOD bytes, decoding them from the file tables on its own (object_frame.py): close by,
// at the range where the fighter changes its level of detail, half off the screen and through the
// near plane. Within 2 per channel everywhere but next to edges, points and depth ties, and those
// at most 0.5 % of the frame.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <iomanip>
#include <sstream>
#include <vector>

#include "ExternalTool.h"
#include "LogCapture.h"
#include "ObjectFixture.h"
#include "TempFolder.h"
#include "graphics/ContextFixture.h"
#include "graphics/objects/ColorBank.h"
#include "graphics/objects/TextureBank.h"

using namespace objecttest;

namespace {

// Both counts size the render target, the projection and the comparison. The script gets them in
// its "size" line, so its picture keeps the same dimensions when they change here.
constexpr int kWidth = 160, kHeight = 120;
constexpr double kDegrees = 3.14159265358979 / 180;

// The rotation of an object heading `heading` degrees (from north towards east), pitched and
// rolled, from its axes to the world's.
Pmatrix Attitude(double heading, double pitch = 0, double roll = 0) {
  // The axes are forward, right and down, so positive z points down and positive pitch lifts the
  // nose. Heading 90 with no pitch or roll gives forward (0, 1, 0) and right (-1, 0, 0); all
  // angles zero give the identity.
  const double ch = std::cos(heading * kDegrees), sh = std::sin(heading * kDegrees);
  const double cp = std::cos(pitch * kDegrees), sp = std::sin(pitch * kDegrees);
  const double cr = std::cos(roll * kDegrees), sr = std::sin(roll * kDegrees);
  // Columns: the object's forward, right and down axes in world coordinates.
  const double forward[3] = {ch * cp, sh * cp, -sp};
  const double right[3] = {-sh * cr + ch * sp * sr, ch * cr + sh * sp * sr, cp * sr};
  const double down[3] = {sh * sr + ch * sp * cr, -ch * sr + sh * sp * cr, cp * cr};
  Pmatrix m;
  // Row r holds the r-th world coordinate of each axis, so the axes stand as columns and the
  // matrix takes an object's coordinates to the world's.
  for (int r = 0; r < 3; ++r) {
    m.m[3 * r] = static_cast<float>(forward[r]);
    m.m[3 * r + 1] = static_cast<float>(right[r]);
    m.m[3 * r + 2] = static_cast<float>(down[r]);
  }
  return m;
}

// One model of a scene. The lists must match the model's own counts exactly: one entry per switch,
// two floats per degree of freedom. Model 101 therefore needs 10 switches and 16 floats.
struct Placed {
  int id;
  Dpoint at;
  double heading;
  std::vector<uint32_t> switches;
  std::vector<float> dofs;  // angle, offset per degree of freedom
};

// One camera view and its models. cotH is the cotangent of half the horizontal view angle: 1 gives
// 90 degrees, while 60 shows only about 50 units either side of the axis at a distance of 3000.
struct Scene {
  const char* name;
  float cotH;
  Dpoint camera;
  double heading, pitch;
  std::vector<Placed> objects;
};

// The table is built once and lives to the end of the program, so references into it stay valid.
// In the second scene the fighters stand 20 units above and below the camera's height; at 3000
// away that is 20 * 80 / 3000 * 60 = 32 pixels from the middle, which keeps the two apart on the
// screen.
const std::vector<Scene>& Scenes() {
  static const std::vector<Scene> scenes = {
    {"close by",
     1,
     {-80, 0, -12},
     0,
     -8,
     {{301, {0, 0, 0}, 0, {}, {}},
      {341, {120, -60, 0}, 0, {0, 0}, {0.3f, 0}},
      {311, {250, 80, 0}, 200, {}, {0.8f, 0}},
      {101, {0, -10, -8}, 30, {0, 0, 1, 0, 0, 0, 0, 1, 0, 0}, {0.2f, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -0.3f, 0, 0.3f, 0}}}},
    {"either side of the fighter's near range",
     60,
     {0, 0, -5},
     0,
     0,
     {{101, {2990, 0, -25}, 80, {0, 0, 1, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {101, {3010, 0, 15}, 80, {0, 0, 1, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}}}},
    {"half off the screen",
     1,
     {0, 0, -20},
     0,
     -5,
     {{311, {150, 150, 0}, 90, {}, {0.2f, 0}}, {101, {60, -55, -10}, 300, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}}}},
    {"through the near plane",
     1,
     {0, 0, -1},
     0,
     -10,
     {{301, {0, 0, 0}, 0, {}, {}}, {101, {20, 0, 0}, 180, {0, 0, 1, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}}}},
  };
  return scenes;
}

class ObjectFrame : public ContextFixture, public LibraryFiles, public testing::WithParamInterface<int> {
 protected:
  // Begin saves the settings and clears the drawing state before the library is set up. The sample
  // files are read where they lie, so Load, which writes files, is not used.
  void SetUp() override {
    ContextFixture::SetUp();
    Begin();
    ObjectParent::SetupLibrary((std::string(CALIX_SAMPLE_DATA) + "/terrdata/objects/RudazEre").c_str());
  }
  // In the reverse order of SetUp: the library is cleaned up and the drawing state reset while the
  // context fixture is still up.
  void TearDown() override {
    End();
    ContextFixture::TearDown();
  }
};

// Each scene is described twice, as text for the script and as calls on the drawing state. The two
// must agree value for value, so a setting changed on one side has to be changed on the other.
TEST_P(ObjectFrame, MatchesTheFrameComputedFromTheFileTables) {
  const Scene& scene = Scenes()[static_cast<size_t>(GetParam())];
  std::ostringstream text;
  text << "size " << kWidth << " " << kHeight << "\nclear 40 60 90\n";
  // Scaling by 160 / 120 keeps pixels square: cotH 1 gives cotV 1.333. The float comes first in
  // the product, so no integer division drops the fraction.
  const float cotV = scene.cotH * kWidth / kHeight;
  text << "projection " << scene.cotH << " " << cotV << " " << kWidth / 2 << " " << kHeight / 2 << " " << kWidth / 2
       << " " << kHeight / 2 << "\n";
  const Ppoint sun{0.3f, -0.4f, 0.866f};
  text << "light 0.4 0.6 " << sun.x << " " << sun.y << " " << sun.z << "\n";
  // The camera matrix: the rows of the camera's forward, right and down axes, the last two times
  // the cotangents.
  const Pmatrix axes = Attitude(scene.heading, scene.pitch);
  Pmatrix camera;
  for (int c = 0; c < 3; ++c) {
    // Attitude stores axes as columns; reading (c, 0), (c, 1) and (c, 2) into successive rows
    // transposes it, which for a rotation is the inverse, from the world's axes to the camera's.
    camera.m[c] = axes(c, 0);
    camera.m[3 + c] = axes(c, 1) * scene.cotH;
    camera.m[6 + c] = axes(c, 2) * cotV;
  }
  // Nine significant digits carry a float through text and back unchanged. The precision stays set
  // on the stream, so the object lines below are written with it too.
  text << std::setprecision(9) << "camera " << scene.camera.x << " " << scene.camera.y << " " << scene.camera.z;
  for (const float v : camera.m) text << " " << v;
  text << "\ntime 123456 0\n";

  auto target = RenderBuffer(kWidth, kHeight, platform::video::kFormatX888);
  ASSERT_TRUE(target->IsReady());
  ContextQLR context;
  ASSERT_TRUE(context.Setup(target.get(), device_.Context()));
  context.SetScissorRect(0, 0, kWidth, kHeight);
  context.StartFrame();
  // Red is in the lowest byte here, giving 0x5A3C28, whereas the pixels read back below have red
  // in bits 16 to 23. The same colour is in the script's "clear" line and in the count of drawn
  // pixels.
  context.SetClearColor(40 | 60 << 8 | 90 << 16);
  context.Clear(1);
  TheStateStack.SetContext(&context);
  TheStateStack.SetProjection(scene.cotH, cotV, kWidth / 2, kHeight / 2, kWidth / 2, kHeight / 2);
  TheStateStack.SetLight(0.4f, 0.6f, sun);
  TheStateStack.SetRangeFactor(1);
  TheStateStack.SelectPolyTables(false);
  ColorBankClass::SetColorMode(ColorBankClass::kLit);
  SetObjectFog(0, nullptr);
  TheStateStack.SetCamera(scene.camera, camera, Pmatrix::Identity(), Pmatrix::Identity());
  // The same time as in the "time" line, and no time passing, so whatever depends on the clock
  // comes out the same on every run.
  TheTimeManager.currentTime = 123456;
  TheTimeManager.deltaTime = 0;

  std::vector<std::unique_ptr<ObjectInstance>> instances;
  for (const Placed& placed : scene.objects) {
    auto instance = std::make_unique<ObjectInstance>(placed.id);
    instance->identity = 7;
    // These checks come before the copying because the loops index the instance's arrays by the
    // scene's sizes; a list that is too long would write past their ends.
    ASSERT_EQ(static_cast<int>(placed.switches.size()), instance->SwitchCount()) << placed.id;
    ASSERT_EQ(static_cast<int>(placed.dofs.size()), 2 * instance->DOFCount()) << placed.id;
    for (size_t k = 0; k < placed.switches.size(); ++k) instance->switches[k] = placed.switches[k];
    for (size_t k = 0; k < placed.dofs.size() / 2; ++k) {
      instance->DOFs[k] = DOFvalue{placed.dofs[2 * k], placed.dofs[2 * k + 1]};
    }
    const Pmatrix rotation = Attitude(placed.heading);
    text << "object " << placed.id << " " << placed.at.x << " " << placed.at.y << " " << placed.at.z;
    for (const float v : rotation.m) text << " " << v;
    // Identity and strobe values go to the script as the instance holds them, so it need not know
    // their defaults.
    text << " " << instance->identity << " " << instance->strobePeriod << " " << instance->strobeDivisor << "\nswitches";
    for (const uint32_t s : placed.switches) text << " " << s;
    text << "\ndofs";
    for (const float d : placed.dofs) text << " " << d;
    text << "\n";
    TheStateStack.DrawObject(instance.get(), rotation, placed.at);
    // The vector keeps each instance, and with it the reference on its model, until the test body
    // returns: after the frame is finished, but before TearDown cleans up the library.
    instances.push_back(std::move(instance));
  }
  context.FinishFrame();

  TempFolder folder;
  testsupport::WriteText(folder / "scene.txt", text.str());
  const std::string base = std::string(CALIX_SAMPLE_DATA) + "/terrdata/objects/RudazEre";
  const std::string expected = testsupport::RunTool("/usr/bin/python3 '" OBJECT_FRAME_SCRIPT "' '" + base + ".HDR' '" +
                                                    base + ".LOD' '" + (folder / "scene.txt") + "'");
  // Four bytes per pixel, 76800 in all. A script that failed or stopped early is caught here,
  // before its output is indexed.
  ASSERT_EQ(expected.size(), static_cast<size_t>(kWidth * kHeight * 4)) << scene.name;

  const uint8_t* pixels = target->Lock();
  ASSERT_NE(pixels, nullptr);
  int offEdge = 0, atEdge = 0, drawn = 0;
  std::ostringstream report;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const size_t at = static_cast<size_t>((y * kWidth + x) * 4);
      uint32_t pixel = 0;
      // Rows of the target are Pitch() bytes apart, which may be more than 4 * kWidth, while the
      // script's rows follow each other without gaps.
      std::memcpy(&pixel, pixels + y * target->Pitch() + 4 * x, 4);
      const int got[3] = {static_cast<int>((pixel >> 16) & 0xff), static_cast<int>((pixel >> 8) & 0xff),
                          static_cast<int>(pixel & 0xff)};
      if (got[0] != 40 || got[1] != 60 || got[2] != 90) ++drawn;
      bool differs = false;
      // The string's chars may be signed, so each goes through uint8_t first; otherwise 200 could
      // read as -56 and never match.
      for (int c = 0; c < 3; ++c) differs |= std::abs(got[c] - static_cast<uint8_t>(expected[at + static_cast<size_t>(c)])) > 2;
      if (!differs) continue;
      // The script's fourth byte is 0 where it allows a difference. Such pixels are only counted
      // here, and their number is limited at the end.
      if (expected[at + 3] == 0) {
        ++atEdge;
        continue;
      }
      // Every mismatch counts, but only the first eight are described, to keep the failure message
      // readable.
      if (++offEdge <= 8) {
        report << " (" << x << "," << y << ") drawn " << got[0] << " " << got[1] << " " << got[2] << ", expected "
               << int(static_cast<uint8_t>(expected[at])) << " " << int(static_cast<uint8_t>(expected[at + 1])) << " "
               << int(static_cast<uint8_t>(expected[at + 2])) << ";";
      }
    }
  }
  target->Unlock();
  context.Cleanup();
  // More than 960 of the 19200 pixels must differ from the clear colour; otherwise two empty
  // frames would agree and the test would pass without drawing anything.
  EXPECT_GT(drawn, kWidth * kHeight / 20) << scene.name << ": the models fill part of the frame";
  EXPECT_EQ(offEdge, 0) << scene.name << ":" << report.str();
  // At most 96 pixels.
  EXPECT_LE(atEdge, kWidth * kHeight / 200) << scene.name << ": pixels at edges that differ";
}

// Gives the indices 0 to 3, one for each entry of Scenes(); the end must grow with that table, or
// a new scene is never run.
INSTANTIATE_TEST_SUITE_P(SampleModels, ObjectFrame, testing::Range(0, 4));

// Every model of the sample installation loads, with what it is made of.
TEST(SampleObjects, EveryModelLoadsWithoutAWarning) {
  // This test has no fixture, so it calls Begin and End itself. The log capture starts after
  // Begin, which redirects the log, and before the library is set up, so warnings from the setup
  // count too.
  LibraryFiles files;
  files.Begin();
  LogCapture log;
  g_bUseMappedFiles = true;
  ObjectParent::SetupLibrary((std::string(CALIX_SAMPLE_DATA) + "/terrdata/objects/RudazEre").c_str());
  for (const int id : {101, 102, 103, 301, 302, 311, 312, 341, 342}) {
    const ObjectParent* object = ObjectParent::Get(id);
    ASSERT_NE(object, nullptr) << id;
    ASSERT_GT(object->nLODs, 0) << id;
    for (int k = 0; k < object->nLODs; ++k) {
      ObjectLOD* lod = object->pLODs[static_cast<size_t>(k)].objLOD;
      // True means the block is in memory already, not queued. The Root() calls below rely on
      // that, since Root() is null for a level of detail that is not loaded.
      EXPECT_TRUE(lod->Fetch()) << id << " " << k;
    }
  }
  const ObjectParent* fighter = ObjectParent::Get(101);
  EXPECT_EQ(fighter->nLODs, 2);
  EXPECT_EQ(fighter->nTextureSets, 2);
  EXPECT_EQ(fighter->nSwitches, 10);
  EXPECT_EQ(fighter->nDOFs, 8);
  EXPECT_EQ(fighter->nSlots, 1);
  const BSPRootNode* near = fighter->pLODs[0].objLOD->Root();
  EXPECT_EQ(near->scriptNumber, 15);
  EXPECT_EQ(near->textureCount, 2);
  EXPECT_EQ(ObjectParent::Get(341)->pLODs[0].objLOD->Root()->scriptNumber, 9);
  EXPECT_EQ(ObjectParent::Get(311)->pLODs[0].objLOD->Root()->child->Type(), kSplitNode);
  EXPECT_EQ(ObjectParent::Get(311)->nDOFs, 1);
  // With z pointing down, a largest z of 0 means the model's box does not reach below its origin.
  EXPECT_FLOAT_EQ(ObjectParent::Get(301)->maxZ, 0);
  // Counted while the levels of detail fetched above still hold their textures, so it has to come
  // before CleanupLibrary.
  EXPECT_EQ(TextureBankClass::LoadedCount(), 3) << "every texture the models name";
  // An id can have an object without any level of detail, so a non-null Get does not allow reading
  // pLODs[0].
  EXPECT_EQ(ObjectParent::Get(100)->nLODs, 0);
  for (const std::string& line : {std::string("/warn>"), std::string("/fatal>")}) {
    EXPECT_EQ(log.Count(line), 0) << log.Text();
  }
  ObjectParent::CleanupLibrary();
  files.End();
}

}  // namespace

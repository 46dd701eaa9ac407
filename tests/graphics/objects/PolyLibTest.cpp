// The primitive drawers on a rendering context that records what reaches the device: the colours
// SetPolyColor makes, which data a type's drawer sends by table, the render state a type takes by
// family, range and fog, flat objects without the depth test, and numbers beyond the frame.
#include <gtest/gtest.h>

#include <algorithm>

#include "ObjectFixture.h"
#include "graphics/ContextFixture.h"
#include "graphics/objects/ColorBank.h"

using namespace objecttest;

namespace {

// Draws small libraries through TheStateStack on a context whose device calls are recorded. A test
// builds its blocks, calls Library to load them and attach the context, then Draw, and compares
// recorder_.draws, the context's current colour or its last applied state.
class Drawers : public ContextFixture, public LibraryFiles {
 protected:
  void SetUp() override {
    ContextFixture::SetUp();
    Begin();
    context_ = &MakeContext(recorder_);
  }
  void TearDown() override {
    End();
    ContextFixture::TearDown();
  }
  // The library of `blocks`, each the one level of detail of an object (flat ones lie in z = 0),
  // the camera looking along x, drawing on the recording context.
  void Library(std::vector<std::vector<uint8_t>> blocks, std::vector<bool> flat = {}) {
    std::vector<ObjectParent::Description> objects;
    for (size_t i = 0; i < blocks.size(); ++i) {
      // The single level of detail reaches to 1e6, so it is the one used at the distances of these
      // tests.
      objects.push_back(Object(2, {{static_cast<int>(i), 1e6f}}));
      // Equal lowest and highest z make the object flat.
      if (i < flat.size() && flat[i]) objects.back().record.minZ = objects.back().record.maxZ = 0;
    }
    ObjectLibraryImage image = Image(std::move(blocks), std::move(objects));
    image.colours[0] = BankColor{1, 0.5f, 0, 1};
    image.colours[1] = BankColor{0, 1, 0, 1};
    image.colours[2] = BankColor{0, 0, 1, 1};
    Load(image);
    LookAlongX(1, 0);
    TheStateStack.SetContext(context_);
  }
  // One polygon of `prim`'s form over a square, its texture list one entry of none.
  static std::vector<uint8_t> Polygon(BlockPrim prim) {
    LodBlockWriter block;
    // The caller's form is completed here with the four corners, so a test passes just the type,
    // colours, intensities and texture.
    prim.vertices = {0, 1, 2, 3};
    block.Root({{0, -1, -1}, {0, 1, -1}, {0, 1, 1}, {0, -1, 1}}, {{0, 0, -1}}, {-1}, 0,
               block.Node(kPrimNode, block.Primitive(prim)));
    return block.Finish();
  }
  void Draw(int object, double distance = 10) {
    recorder_.draws.clear();
    ObjectInstance instance(object);
    TheStateStack.DrawObject(&instance, Pmatrix::Identity(), Dpoint{distance, 0, 0});
    // Primitives gather in the context, so they must be flushed before the record is read.
    context_->FlushPrimitives();
  }

  testsupport::RecordingContext* context_ = nullptr;
};

TEST_F(Drawers, SetPolyColorPacksTheColourOfItsFlags) {
  Library({QuadBlock()});
  const float blue[3] = {0, 0, 1};
  TheStateStack.intensBase = 0;
  // The frame holds exactly one intensity, number 0, which makes number 1 the first refused one
  // below.
  TheStateStack.intensWrite = 1;
  *TheStateStack.IntensitySlot(0) = 0.5f;
  // In the flags 1 is the colour, 2 the intensity and 8 the fog. Colour 0 is (1, 0.5, 0). A
  // quarter of blue fog makes it (0.75, 0.375, 0.25), or BF, 5F, 3F; the intensity 0.5 then halves
  // all three, but with the light first the fog's blue stays at 3F. In the shadow the factor is
  // 0.5 + 0.5 x 0.5 = 0.75, which gives red BF.
  const struct {
    const char* name;
    int flags;
    float fog;
    int32_t fogRenderState;
    float lightFactor;
    uint32_t rgba;  // red in the lowest byte
  } cases[] = {
      {"a colour", 1, 0, 0, 1, 0xFF007FFFu},
      {"an intensity alone", 2, 0, 0, 1, 0x007F7F7Fu},
      {"an intensity with fog", 2 | 8, 0.25f, 0, 1, 0x3F7F7F7Fu},
      {"an intensity with second-stage fog", 2 | 8, 0.25f, 4, 1, 0xBF7F7F7Fu},
      {"fog alone", 8, 0.25f, 0, 1, 0x3F000000u},
      {"a fogged colour", 1 | 8, 0.25f, 0, 1, 0xFF3F5FBFu},
      {"a lit fogged colour, fog first", 1 | 2 | 8, 0.25f, 0, 1, 0xFF1F2F5Fu},
      {"a lit fogged colour, light first", 1 | 2 | 8, 0.25f, 8, 1, 0xFF3F2F5Fu},
      {"a colour in a cloud's shadow", 1, 0, 0, 0.5f, 0xFF005FBFu},
      {"an intensity in the shadow ignores it", 3, 0, 0, 0.5f, 0xFF003F7Fu},
  };
  TheStateStack.SetLight(0.5f, 0.5f, Ppoint{0, 0, 1});
  for (const auto& c : cases) {
    SetObjectFog(c.fog, blue);
    g_nFogRenderState = c.fogRenderState;
    TheStateStack.lightFactor = c.lightFactor;
    ASSERT_TRUE(TheStateStack.SetPolyColor(0, c.flags, 0)) << c.name;
    // The expected values have red in the lowest byte, so they are converted to the device's order
    // first.
    EXPECT_EQ(context_->CurrentColour(), QLRColor2D3DRGBA(c.rgba)) << c.name << std::hex << " "
                                                                    << context_->CurrentColour();
  }
  // The first number behind both the bank's colours and its spare places.
  EXPECT_FALSE(TheStateStack.SetPolyColor(0, 1, ColorBankClass::ColorCount() + ColorBankClass::kSpareColors));
  EXPECT_FALSE(TheStateStack.SetPolyColor(1, 2, 0)) << "an intensity the frame does not hold";
}

TEST_F(Drawers, ATexturedPolygonByTheTableInUse) {
  Library({Polygon(BlockPrim::Of(8, {}).Colours({0, 1, 2, 1}).Texture(0, {0, 0, 1, 0, 1, 1, 0, 1}))});
  TheStateStack.SelectPolyTables(false);
  Draw(0);
  std::vector<ContextQLR::TLVertex> drawn = recorder_.DrawnVertices();
  // The four corners reach the device as two triangles.
  ASSERT_EQ(drawn.size(), 6u);
  EXPECT_EQ(drawn[0].diffuse, 0xFFFF7F00u) << "its own colours untextured";
  EXPECT_EQ(drawn[1].diffuse, 0xFF00FF00u);
  EXPECT_EQ(drawn[2].diffuse, 0xFF0000FFu);
  EXPECT_EQ(context_->LastAppliedState(), 0);
  TheStateStack.SelectPolyTables(true);
  Draw(0);
  drawn = recorder_.DrawnVertices();
  ASSERT_EQ(drawn.size(), 6u);
  for (const auto& v : drawn) EXPECT_EQ(v.diffuse, 0xFFFFFFFFu) << "its texture only, white vertices";
  EXPECT_FLOAT_EQ(drawn[1].u, 1);
  EXPECT_EQ(context_->LastAppliedState(), 2) << "far (beyond three radii), first family";
}

TEST_F(Drawers, TheRenderStateOfATypeByFamilyRangeAndFog) {
  Library({Polygon(BlockPrim::Of(27, {}).Colour(1).Texture(0, {0, 0, 1, 0, 1, 1, 0, 1})),
           Polygon(BlockPrim::Of(9, {}).Colours({0, 1, 2, 1}).Intensities({0, 0, 0, 0}).Texture(0, {0, 0, 1, 0, 1, 1, 0, 1}))});
  // The objects have a radius of 2, so a distance of 5 is within three radii and 100 is far
  // beyond. Object 0 takes state 16 when far in both families; object 1 differs by family there
  // too.
  const struct {
    int object;
    bool familyB;
    float fog;
    double distance;
    int state;
  } cases[] = {{0, true, 0, 5, 88},  {0, true, 0.5f, 5, 89}, {0, false, 0, 5, 17}, {0, false, 0, 100, 16},
               {0, true, 0, 100, 16}, {1, false, 0, 5, 12},  {1, true, 0, 5, 66},  {1, true, 0, 100, 59},
               {1, false, 0.5f, 100, 44}};
  const float grey[3] = {0.5f, 0.5f, 0.5f};
  for (const auto& c : cases) {
    gPlayerOptions.SetupOptionA = c.familyB ? 1 : 0;
    // The family and the fog are both set before the draw, since the state is chosen from them
    // when the polygon is drawn.
    TheStateStack.SelectPolyTables(true);
    SetObjectFog(c.fog, grey);
    Draw(c.object, c.distance);
    EXPECT_EQ(context_->LastAppliedState(), c.state) << c.object << " " << c.familyB << " " << c.fog << " " << c.distance;
  }
}

TEST_F(Drawers, AFlatObjectDrawsWithoutTheDepthTest) {
  Library({QuadBlock(), QuadBlock()}, {true, false});
  TheStateStack.SelectPolyTables(false);
  const auto depthAlways = [&] {
    int count = 0;
    for (const auto& call : LogOf(0)) count += call == testsupport::SetStateCall{10, 7} ? 1 : 0;
    return count;
  };
  // Other calls of the setup may be in the log already, so the checks count from here.
  const int before = depthAlways();
  Draw(0);
  EXPECT_EQ(depthAlways(), before + 1) << "after the state it applied";
  EXPECT_FALSE(TheStateStack.noDepthTest) << "cleared after the object";
  EXPECT_EQ(recorder_.draws.size(), 1u);
  // Drawn right after a flat one, this object would show a setting that had leaked from it.
  Draw(1);
  EXPECT_EQ(depthAlways(), before + 1) << "an object that is not flat keeps the depth test";
  g_bZBuffer = false;
  Draw(0);
  EXPECT_EQ(depthAlways(), before + 1) << "without the Z buffer there is no depth test to turn off";
}

TEST_F(Drawers, TheFogColourGoesToTheContextWhenTheFogStateAsksForIt) {
  Library({QuadBlock()});
  const float colour[3] = {1, 0.5f, 0.25f};
  // Set before SetObjectFog, because that call is the one that looks at the fog state and passes
  // the colour on.
  g_nFogRenderState = 2;
  LogOf(0).clear();
  SetObjectFog(0.5f, colour);
  // The colour is packed with red lowest: 0.25 gives 3F for blue, 0.5 gives 7F for green and 1
  // gives FF for red.
  EXPECT_NE(std::find(LogOf(0).begin(), LogOf(0).end(), testsupport::SetStateCall{14, 0x3F7FFFu}), LogOf(0).end());
  g_nFogRenderState = 0;
  LogOf(0).clear();
  SetObjectFog(0.5f, colour);
  EXPECT_TRUE(LogOf(0).empty());
}

TEST_F(Drawers, NumbersBeyondTheFrameAreDroppedAndCounted) {
  LodBlockWriter block;
  // The block has three vertices and no normals, so vertices 7 and 9 and intensity 5 do not exist
  // in the frame. The three primitives fail in different places, which is why two counters are
  // read.
  const int32_t far = block.Primitive(BlockPrim::Of(2, {0, 1, 7}).Colour(1));
  const int32_t line = block.Primitive(BlockPrim::Of(1, {0, 9}).Colour(1));
  const int32_t lit = block.Primitive(BlockPrim::Of(3, {0, 1, 2}).Colour(1).Intensity(5));
  block.Root({{0, -1, -1}, {0, 1, -1}, {0, 1, 1}}, {}, {}, 0,
             block.Chain({block.Node(kPrimNode, far), block.Node(kPrimNode, line), block.Node(kPrimNode, lit)}));
  Library({block.Finish()});
  TheStateStack.SelectPolyTables(false);
  // Both counters run on from earlier draws, so the checks compare with their values before this
  // one.
  const uint64_t dropped = TheStateStack.DroppedDraws(), refused = context_->DroppedPrimitives();
  Draw(0);
  EXPECT_TRUE(recorder_.draws.empty());
  EXPECT_EQ(context_->DroppedPrimitives(), refused + 1) << "the polygon, by the context";
  EXPECT_EQ(TheStateStack.DroppedDraws(), dropped + 2) << "the line and the lit polygon";
  // 3 + 2 + 3: the dropped primitives still count their vertices.
  EXPECT_EQ(TheStateStack.polyVertexCount, 8u) << "counted as they were drawn";
}

}  // namespace

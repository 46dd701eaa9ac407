// The drawing state: clip flags of transformed vertices, the bounding-sphere test, scaled and
// stretched objects, what is drawn and what is only placed, the render-state table by range,
// lighting, the frames, and draws that would overflow the pools or the stack.
#include <gtest/gtest.h>

#include <cmath>

#include "ObjectFixture.h"

using namespace objecttest;

namespace {

using DrawingState = LibraryFixture;

// With LookAlongX a point's x is its depth, y runs to the right and z runs down. The sides of the
// view lie where |y| or |z| equals x, and the near plane at x = 1. A point exactly on a plane gets
// no flag: (5, 5, 0) gives 0, while (5, 5.01, 0) gives 0x02. At (-1, 0, 0) both y > x and y < -x
// hold, yet just one flag of each pair is expected, 0x02 and 0x08.
TEST_F(DrawingState, TransformedVerticesGetTheirClipFlags) {
  LookAlongX();
  const struct {
    Ppoint p;
    int32_t flags;
  } cases[] = {
      {{1, 0, 0}, 0},      {{0.999f, 0, 0}, 0x10}, {{5, 5, 0}, 0},  {{5, 5.01f, 0}, 0x02}, {{5, -5.01f, 0}, 0x01},
      {{5, 0, 6}, 0x08},   {{5, 0, -6}, 0x04},     {{5, 6, 6}, 0x0A}, {{-1, 0, 0}, 0x10 | 0x08 | 0x02},
  };
  for (const auto& c : cases) {
    // Rewinding the vertex pool makes each case land at index 0, which is where Clip(0) and
    // Vertex(0) look.
    TheStateStack.vertWrite = TheStateStack.vertBase = 0;
    ASSERT_TRUE(TheStateStack.TransformPointsClip(&c.p, 1));
    EXPECT_EQ(TheStateStack.Clip(0).flags, c.flags) << c.p.x << " " << c.p.y << " " << c.p.z;
    EXPECT_FLOAT_EQ(TheStateStack.Clip(0).x, c.p.x);
    // The division by depth has no useful result for x <= 0, so the screen position is checked for
    // positive depths. That includes x = 0.999: a point flagged for the near plane is still
    // projected.
    if (c.p.x > 0) {
      // The projection is centred on 100 with a half width of 100, so y = x lands on 200. For (5,
      // -5.01, 0) it gives -100.2 + 100 = -0.2, just outside the left edge.
      EXPECT_FLOAT_EQ(TheStateStack.Vertex(0)[0], c.p.y / c.p.x * 100 + 100);
      EXPECT_FLOAT_EQ(TheStateStack.Vertex(0)[1], c.p.z / c.p.x * 100 + 100);
      EXPECT_FLOAT_EQ(TheStateStack.Vertex(0)[2], c.p.x);
    }
  }
}

TEST_F(DrawingState, TheBoundingSphereCodes) {
  Load(Image({QuadBlock()}, {Object(10, {{0, 1e6f}}), Object(2, {{0, 1e6f}}), Object(0.1f, {{0, 1e6f}})}));
  LookAlongX();
  ObjectInstance ten(0), two(1), tenth(2);
  const double k = 10.0 * (TheStateStack.verticalA + TheStateStack.verticalB);  // R / sin 45 degrees
  const struct {
    const char* name;
    ObjectInstance* instance;
    Dpoint t;
    float scale;
    // 0 means wholly in view and 255 wholly outside; other values name the crossed plane with the
    // same bits as the vertex clip flags. At (100, 95, 0) the centre is 5 / sqrt 2 = 3.5 from the
    // right plane, less than the radius of 10, hence 2; at y = -120 it is 14.1 outside the left
    // plane, hence 255. The radius-2 sphere at 2.9 reaches back to 0.9, before the near plane at
    // 1, but stays 2.05 from the sides, so 16 stands alone.
    int code;
  } cases[] = {
      {"wholly in view", &ten, {100, 0, 0}, 1, 0},
      {"touching the top plane", &ten, {0, 0, k}, 1, 4},
      {"wholly above", &ten, {0, 0, -k - 0.5}, 1, 255},
      {"crossing the bottom plane", &ten, {100, 0, 95}, 1, 8},
      {"wholly below", &ten, {100, 0, 120}, 1, 255},
      {"crossing the left plane", &ten, {100, -95, 0}, 1, 1},
      {"wholly left", &ten, {100, -120, 0}, 1, 255},
      {"crossing the right plane", &ten, {100, 95, 0}, 1, 2},
      {"on the axis across the near plane", &two, {2.9, 0, 0}, 1, 16},
      {"wholly before the near plane", &tenth, {0.5, 0, 0}, 1, 255},
      {"twice the size crosses the left plane", &ten, {100, -80, 0}, 2, 1},
  };
  for (const auto& c : cases) {
    // The check runs here outside a draw, so the instance and the translation it works from are
    // set by hand.
    TheStateStack.instance = c.instance;
    TheStateStack.T = c.t;
    EXPECT_EQ(TheStateStack.CheckBoundingSphere(c.scale), c.code) << c.name;
  }
  // The instances are locals of this test and the state stack outlives them, so it must not keep a
  // pointer to one.
  TheStateStack.instance = nullptr;
}

// Doubling a model gives the same picture as halving its offset from the eye. Corner (0, 1, 1) at
// (40, 3, -2) with scale 2 becomes (20, 2.5, 0), and 2.5 / 20 x 100 + 100 = 112.5. The model twice
// as large has that corner at (40, 5, 0), which also gives 112.5, but at depth 40 instead of 20.
TEST_F(DrawingState, AScaleOfTwoGivesTheImageOfTheModelTwiceAsLargeWithHalfTheDepths) {
  Load(Image({QuadBlock(1, 1.0f), QuadBlock(1, 2.0f), QuadBlock(1, 0.2f)},
             {Object(2, {{0, 1e6f}}), Object(3, {{1, 1e6f}}), Object(0.3f, {{2, 1e6f}})}));
  LookAlongX();
  Record();
  ObjectInstance small(0), large(1);
  TheStateStack.DrawObject(&small, Pmatrix::Identity(), Dpoint{40, 3, -2}, 2.0f);
  TheStateStack.DrawObject(&large, Pmatrix::Identity(), Dpoint{40, 3, -2});
  ASSERT_EQ(DrawnPrims().size(), 2u);
  const Drawn& scaled = DrawnPrims()[0];
  const Drawn& model = DrawnPrims()[1];
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(scaled.screen[static_cast<size_t>(i)][0], model.screen[static_cast<size_t>(i)][0], 1e-3);
    EXPECT_NEAR(scaled.screen[static_cast<size_t>(i)][1], model.screen[static_cast<size_t>(i)][1], 1e-3);
    EXPECT_NEAR(scaled.screen[static_cast<size_t>(i)][2], model.screen[static_cast<size_t>(i)][2] / 2, 1e-4);
  }
  // The halved depths are what the near test cuts: 1.8 feet ahead at scale 2 is 0.9 from the eye.
  ObjectInstance tiny(2);
  TheStateStack.DrawObject(&tiny, Pmatrix::Identity(), Dpoint{1.8, 0, 0});
  EXPECT_EQ(DrawnPrims().size(), 3u);
  // The quad lies flat in its plane x = 0, so all four corners share the depth 0.9 and fall before
  // the near plane together. The count stays at the two draws above plus the one at scale 1.
  TheStateStack.DrawObject(&tiny, Pmatrix::Identity(), Dpoint{1.8, 0, 0}, 2.0f);
  EXPECT_EQ(DrawnPrims().size(), 3u) << "wholly before the near plane at half the depth";
}

TEST_F(DrawingState, StretchingScalesEachModelAxis) {
  Load(Image({QuadBlock(1, 1.0f)}, {Object(2, {{0, 1e6f}})}));
  LookAlongX();
  Record();
  ObjectInstance quad(0);
  // The three axis factors 1, 2, 3 are each multiplied by the overall scale 2. Unlike the scale
  // given to DrawObject, this one goes into the corners and leaves the depth alone, so the depth
  // expected below is the full 10.
  TheStateStack.DrawObjectStretched(&quad, Pmatrix::Identity(), Dpoint{10, 0, 0}, 1, 2, 3, 2);
  ASSERT_EQ(DrawnPrims().size(), 1u);
  // Corner (0, 1, 1) becomes (0, 4, 6): y / x x 100 + 100 and z / x x 100 + 100.
  EXPECT_NEAR(DrawnPrims()[0].screen[2][0], 140, 1e-3);
  EXPECT_NEAR(DrawnPrims()[0].screen[2][1], 160, 1e-3);
  EXPECT_NEAR(DrawnPrims()[0].screen[2][2], 10, 1e-4);
}

TEST_F(DrawingState, AnInstanceThatCannotBeDrawnIsOnlyPlaced) {
  Load(Image({QuadBlock()}, {Object(2, {{0, 1e6f}}, 2)}));
  LookAlongX();
  Record();
  ObjectInstance negativeSet(0), outOfRange(7), drawn(0);
  negativeSet.SetTextureSet(-1);
  // One instance has a texture set below zero, the other an object number that the one-object
  // library does not hold. Either draw must end with the stack, the vertex pool and the current
  // instance as they were before, or the next object would start from leftovers.
  for (ObjectInstance* instance : {&negativeSet, &outOfRange}) {
    TheStateStack.DrawObject(instance, Pmatrix::Identity(), Dpoint{10, 0, 0});
    EXPECT_EQ(TheStateStack.StackDepth(), 0);
    EXPECT_EQ(TheStateStack.vertWrite, 0);
    EXPECT_EQ(TheStateStack.instance, nullptr);
  }
  EXPECT_TRUE(DrawnPrims().empty());
  // The root is still null, so the refused draws stopped before requesting a level of detail. This
  // must be checked before the valid draw below, which uses the same object.
  EXPECT_EQ(ObjectLOD::Get(0)->Root(), nullptr) << "nothing asked to load";
  TheStateStack.DrawObject(&drawn, Pmatrix::Identity(), Dpoint{10, 0, 0});
  EXPECT_EQ(DrawnPrims().size(), 1u);
  EXPECT_EQ(TheStateStack.vertWrite, 0) << "the pools are empty between objects";
  TheStateStack.DrawObject(&drawn, Pmatrix::Identity(), Dpoint{-10, 0, 0});
  EXPECT_EQ(DrawnPrims().size(), 1u) << "behind the camera: culled";
}

// The render table depends on the distance. For this object of radius 10 the change comes after
// 30: at 30 the near table is still used, at 31 the far one.
TEST_F(DrawingState, TheNearTableUnlessFarAwayOrAskedForAtEveryRange) {
  ObjectLibraryImage image = Image({QuadBlock(), QuadBlock()}, {Object(10, {{0, 1e6f}}), Object(10, {{1, 1e6f}})});
  // This flag on the second level of detail keeps the near table at every range, so nearAlways
  // still expects it at 1000.
  image.lods[1].flags = 1;
  Load(image);
  LookAlongX();
  TheStateStack.SelectPolyTables(true);
  // The recording table replaces the one that would really draw. It is put in again after each
  // later change of tables or fog, because SetObjectFog, for one, stores its own choice in
  // plainTable.
  TheStateStack.plainTable = RecordingTable();
  ObjectInstance plain(0), nearAlways(1);
  const struct {
    ObjectInstance* instance;
    double distance;
    const int* table;
  } cases[] = {{&plain, 25, polytables::kNearA},   {&plain, 30, polytables::kNearA}, {&plain, 31, polytables::kFarA},
               {&plain, 1000, polytables::kFarA},  {&nearAlways, 1000, polytables::kNearA}};
  for (const auto& c : cases) {
    TheStateStack.DrawObject(c.instance, Pmatrix::Identity(), Dpoint{c.distance, 0, 0});
    EXPECT_EQ(TheStateStack.renderTable, c.table) << c.distance;
  }
  // With the option set and the tables selected again, the draw at 1000 uses kFarB where it used
  // kFarA before.
  gPlayerOptions.SetupOptionA = 1;
  TheStateStack.SelectPolyTables(true);
  TheStateStack.plainTable = RecordingTable();
  TheStateStack.DrawObject(&plain, Pmatrix::Identity(), Dpoint{1000, 0, 0});
  EXPECT_EQ(TheStateStack.renderTable, polytables::kFarB);
  // Fog has tables of its own: a near draw at 20 now expects the fogged form of the B table.
  SetObjectFog(0.5f, nullptr);
  TheStateStack.plainTable = RecordingTable();
  TheStateStack.DrawObject(&plain, Pmatrix::Identity(), Dpoint{20, 0, 0});
  EXPECT_EQ(TheStateStack.renderTable, polytables::kNearFogB);
  // Without textures both ranges share one table, so distance no longer matters.
  TheStateStack.SelectPolyTables(false);
  EXPECT_EQ(TheStateStack.nearTable, polytables::kUntextured);
  EXPECT_EQ(TheStateStack.farTable, polytables::kUntextured);
}

TEST_F(DrawingState, ObjectFogAndItsTables) {
  const float colour[3] = {0.2f, 0.4f, 0.8f};
  SetObjectFog(0.25f, colour);
  EXPECT_EQ(TheStateStack.fogAlpha, static_cast<uint32_t>(191) << 24);  // 0.75 x 255.9
  EXPECT_FLOAT_EQ(TheStateStack.fogColourTimesPercent[2], 0.2f);
  EXPECT_FLOAT_EQ(TheStateStack.fogRemainder, 0.75f);
  EXPECT_EQ(TheStateStack.plainTable, polytables::kDraw[polytables::texturedFog]);
  EXPECT_EQ(TheStateStack.Pools().fogAlpha, static_cast<uint32_t>(191) << 24);
  const float other[3] = {1, 1, 1};
  // A share of 0 goes back to the table without fog and ignores the colour passed with it, so the
  // white in other must not appear in fogColour.
  SetObjectFog(0, other);
  EXPECT_EQ(TheStateStack.plainTable, polytables::kDraw[polytables::textured]);
  EXPECT_EQ(TheStateStack.fogAlpha, static_cast<uint32_t>(191) << 24) << "percent 0 leaves the fog as it was";
  EXPECT_FLOAT_EQ(TheStateStack.fogColour[0], 0.2f);
  // Full fog leaves nothing of the object, so the alpha is 0.
  SetObjectFog(1, nullptr);
  EXPECT_EQ(TheStateStack.fogAlpha, 0u);
  EXPECT_FLOAT_EQ(TheStateStack.fogColour[0], 0.2f) << "no colour keeps the colour";
}

// Uneven light gives ambient + diffuse x factor x (normal . light), with normals facing away held
// at the ambient 0.3. The third normal has a dot product of 0.8, so it gets 0.3 + 0.5 x 0.8 = 0.7,
// or 0.5 at factor 0.5. Even light gives every normal the same value, and at factor 0.2 that value
// is down at the ambient.
TEST_F(DrawingState, IntensitiesFromTheNormalsAndTheLight) {
  TheStateStack.SetLight(0.3f, 0.5f, Ppoint{0, 0, 1});
  const Ppoint normals[3] = {{0, 0, 1}, {0, 0, -1}, {0, 0.6f, 0.8f}};
  const struct {
    bool even;
    float factor;
    float expected[3];
  } cases[] = {{false, 1.0f, {0.8f, 0.3f, 0.7f}},
               {false, 0.5f, {0.55f, 0.3f, 0.5f}},
               {true, 1.0f, {0.6f, 0.6f, 0.6f}},
               {true, 0.2f, {0.3f, 0.3f, 0.3f}}};
  for (const auto& c : cases) {
    // The rewind puts the three results at indices 0 to 2 in each case, where Intensity(i) reads
    // them.
    TheStateStack.intensWrite = TheStateStack.intensBase = 0;
    TheStateStack.evenLight = c.even;
    TheStateStack.lightFactor = c.factor;
    ASSERT_TRUE(TheStateStack.ComputeIntensities(normals, 3));
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(TheStateStack.Intensity(i), c.expected[i], 1e-6) << c.even << c.factor << i;
  }
}

TEST_F(DrawingState, AChildFrameSeesTheViewpointAndTheLightInItsAxes) {
  TheStateStack.SetLight(0.5f, 1.0f, Ppoint{1, 0, 0});
  TheStateStack.SetCamera(Dpoint{100, 200, -50}, Pmatrix::Identity(), Pmatrix::Identity(), Pmatrix::Identity());
  // T is the origin of the current frame as seen from the camera, so with no rotation it is the
  // negated camera position.
  EXPECT_DOUBLE_EQ(TheStateStack.T.x, -100);
  // A child turned 90 degrees about z (its x axis along the parent's y) at (110, 200, -50).
  const float turn[9] = {0, -1, 0, 1, 0, 0, 0, 0, 1};
  // The push saves the parent's frame first, because CompoundTransform overwrites the matrix, the
  // viewpoint and the light in place.
  ASSERT_TRUE(TheStateStack.PushState());
  TheStateStack.CompoundTransform(Pmatrix::FromRows(turn), Dpoint{110, 200, -50});
  // In the parent's axes the viewpoint is (-10, 0, 0) from the child. The child's y axis points
  // along the parent's -x, so this becomes (0, 10, 0), and the light (1, 0, 0) becomes (0, -1, 0).
  // T adds the child's position to the parent's: -100 + 110 = 10.
  EXPECT_NEAR(TheStateStack.viewpoint.x, 0, 1e-9);
  EXPECT_NEAR(TheStateStack.viewpoint.y, 10, 1e-9);
  EXPECT_NEAR(TheStateStack.objectLight.y, -1, 1e-6);
  EXPECT_NEAR(TheStateStack.T.x, 10, 1e-9);
  // The pop must bring back the viewpoint and the light as well as the transform, or siblings
  // drawn afterwards would be lit and culled in the child's axes.
  TheStateStack.PopState();
  EXPECT_DOUBLE_EQ(TheStateStack.viewpoint.x, 100);
  EXPECT_NEAR(TheStateStack.objectLight.x, 1, 1e-6);
}

// A block of 5000 vertices under a root of 5000: the second does not fit the pool and is dropped,
// counted; the rest draws.
TEST_F(DrawingState, ADrawThatWouldOverflowThePoolsIsDroppedAndCounted) {
  std::vector<Ppoint> many(5000, Ppoint{0, 0, 0});
  LodBlockWriter block;
  const int32_t quad = block.Primitive(BlockPrim::Of(2, {0, 1, 2}));
  // The inner node brings 5000 more vertices while the root's 5000 are still in the pool, so the
  // two would have to fit together.
  const int32_t inner = block.VertexNode(many, {}, block.Node(kPrimNode, quad));
  // The root's own primitive comes first in the chain, so it is recorded before the inner node is
  // refused, which accounts for the single draw expected below.
  block.Root(many, {}, {}, 0, block.Chain({block.Node(kPrimNode, quad), inner}));
  Load(Image({block.Finish()}, {Object(1, {{0, 1e6f}})}));
  LookAlongX();
  Record();
  ObjectInstance instance(0);
  // The counter is compared with its value before the draw, so drops counted earlier do not
  // matter.
  const uint64_t dropped = TheStateStack.DroppedDraws();
  TheStateStack.DrawObject(&instance, Pmatrix::Identity(), Dpoint{10, 0, 0});
  EXPECT_EQ(DrawnPrims().size(), 1u);
  EXPECT_EQ(TheStateStack.DroppedDraws(), dropped + 1);
  EXPECT_EQ(TheStateStack.vertWrite, 0);
}

// Instances attached to each other's slots deeper than the stack holds: the deepest are dropped.
TEST_F(DrawingState, AttachmentsDeeperThanTheStackAreDroppedAndCounted) {
  LodBlockWriter block;
  const int32_t quad = block.Primitive(BlockPrim::Of(2, {0, 1, 2, 3}));
  // The slot sits at the origin without rotation, so every attached quad falls on the same place
  // in view. None is culled, and the number drawn depends on the depth of nesting alone.
  block.Root({{0, -1, -1}, {0, 1, -1}, {0, 1, 1}, {0, -1, 1}}, {}, {}, 0,
             block.Chain({block.Node(kPrimNode, quad), block.SlotNode(0, Pmatrix::Identity(), {0, 0, 0})}));
  Load(Image({block.Finish()}, {Object(1, {{0, 1e6f}}, 1, 0, 0, {{0, 0, 0}}, 1)}));
  LookAlongX();
  Record();
  // The vector owns the instances; slotChildren holds plain pointers, so the vector has to live
  // until the draw is over.
  std::vector<std::unique_ptr<ObjectInstance>> chain;
  for (int i = 0; i < 20; ++i) {
    chain.push_back(std::make_unique<ObjectInstance>(0));
    if (i > 0) chain[static_cast<size_t>(i - 1)]->slotChildren[0] = chain.back().get();
  }
  const uint64_t dropped = TheStateStack.DroppedDraws();
  TheStateStack.DrawObject(chain[0].get(), Pmatrix::Identity(), Dpoint{10, 0, 0});
  // Sixteen of the twenty levels draw. The seventeenth is refused and counted once; the three
  // below it are reached through it, so they are not visited and add nothing to the count.
  EXPECT_EQ(DrawnPrims().size(), 16u);
  EXPECT_EQ(TheStateStack.DroppedDraws(), dropped + 1);
  // Both depths must return to zero although the walk was cut short, or the next object would
  // start with less room.
  EXPECT_EQ(TheStateStack.StackDepth(), 0);
  EXPECT_EQ(TheStateStack.drawDepth, 0);
}

}  // namespace

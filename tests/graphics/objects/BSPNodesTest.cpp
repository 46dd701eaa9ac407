// Drawing the node tree: the order splitting nodes give, which side of a one- or two-sided node
// is drawn, switches by their masks with their own vertex numbering, degrees of freedom, slots,
// billboards, two-coloured lights, dynamic vertices and the texture run of the instance's set.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "ObjectFixture.h"

using namespace objecttest;

namespace {

constexpr float kHalfPi = 1.57079633f;

class BSPNodes : public LibraryFixture {
 protected:
  // A library of one object drawing `build`'s block, seen along x from the origin, its instance
  // made and placed at (10, 0, 0) by Draw.
  void Build(const std::function<void(LodBlockWriter&)>& build, int8_t switches = 0, int8_t dofs = 0,
             int16_t textureSets = 1, int8_t slots = 0, int16_t dynamic = 0) {
    LodBlockWriter block;
    build(block);
    std::vector<PositionRecord> positions(static_cast<size_t>(slots + (slots > 0 ? dynamic : 0)));
    Load(Image({block.Finish()}, {Object(5, {{0, 1e6f}}, textureSets, switches, dofs, positions, slots, dynamic),
                                  Object(5, {{0, 1e6f}})}));
    LookAlongX();
    Record();
    instance_ = std::make_unique<ObjectInstance>(0);
  }
  void Draw(Dpoint at = Dpoint{10, 0, 0}, const Pmatrix& rotation = Pmatrix::Identity()) {
    DrawnPrims().clear();
    TheStateStack.DrawObject(instance_.get(), rotation, at);
  }
  // The colours of the primitives drawn, in order.
  static std::vector<int> Colours() {
    std::vector<int> colours;
    for (const Drawn& drawn : DrawnPrims()) colours.push_back(drawn.colour);
    return colours;
  }
  static int32_t Quad(LodBlockWriter& block, int32_t colour, Ppoint normal = {-1, 0, 0}, float d = 0,
                      BSPNodeType type = kPrimNode) {
    return block.Node(type, block.Primitive(BlockPrim::Of(2, {0, 1, 2, 3}).Colour(colour).Plane(normal, d)));
  }
  static std::vector<Ppoint> Corners(float x = 0) { return {{x, -1, -1}, {x, 1, -1}, {x, 1, 1}, {x, -1, 1}}; }

  std::unique_ptr<ObjectInstance> instance_;
};

TEST_F(BSPNodes, ASplittingNodeDrawsTheFarListFirst) {
  // Plane x = 2 of the object: the camera (at -10 in the object's frame) is behind it.
  Build([](LodBlockWriter& b) {
    b.Root(Corners(), {}, {}, 0, b.SplitNode({1, 0, 0}, -2, b.Chain({Quad(b, 1), Quad(b, 2)}), Quad(b, 3)));
  });
  // Turned half round, the object has the camera on its positive side.
  const float halfTurn[9] = {-1, 0, 0, 0, -1, 0, 0, 0, 1};
  const struct {
    double x;
    bool turned;
    std::vector<int> order;
  } cases[] = {{10, false, {3, 1, 2}},  // the camera at object x -10: side -12, the second list first
               {10, true, {1, 2, 3}},   // at 10: side 8
               {2, true, {3, 1, 2}}};   // at 2, exactly on the plane: side 0, the second list first
  for (const auto& c : cases) {
    Draw(Dpoint{c.x, 0, 0}, c.turned ? Pmatrix::FromRows(halfTurn) : Pmatrix::Identity());
    EXPECT_EQ(Colours(), c.order) << c.x << " " << c.turned;
  }
}

TEST_F(BSPNodes, OneAndTwoSidedNodesByTheSideOfTheViewpoint) {
  // The faces' planes x = -10 + p: the camera at object x = -10 sees side p.
  Build([](LodBlockWriter& b) {
    const int32_t front0 = b.Primitive(BlockPrim::Of(2, {0, 1, 2, 3}).Colour(1).Plane({-1, 0, 0}, -10));
    const int32_t back0 = b.Primitive(BlockPrim::Of(2, {0, 1, 2, 3}).Colour(2).Plane({1, 0, 0}, 10));
    const int32_t frontMinus = b.Primitive(BlockPrim::Of(2, {0, 1, 2, 3}).Colour(3).Plane({-1, 0, 0}, -10.5f));
    const int32_t backMinus = b.Primitive(BlockPrim::Of(2, {0, 1, 2, 3}).Colour(4).Plane({1, 0, 0}, 10.5f));
    b.Root(Corners(), {}, {}, 0,
           b.Chain({b.TwoSidedNode(front0, back0), b.TwoSidedNode(frontMinus, backMinus),
                    Quad(b, 5, {-1, 0, 0}, -10, kOneSidedNode), Quad(b, 6, {-1, 0, 0}, -10.5f, kOneSidedNode),
                    Quad(b, 7, {-1, 0, 0}, -9.5f, kOneSidedNode)}));
  });
  Draw();
  EXPECT_EQ(Colours(), (std::vector<int>{1, 4, 5, 7}))
      << "side 0: the front face and a one-sided face drawn; side -0.5: the back face, the one-sided not";
}

TEST_F(BSPNodes, ASwitchDrawsTheChildrenOfItsMaskEachWithItsOwnNumbering) {
  Build(
      [](LodBlockWriter& b) {
        std::vector<int32_t> children;
        for (int k = 0; k < 3; ++k) {
          const float y = static_cast<float>(k);
          children.push_back(b.VertexNode({{0, y, 0}, {0, y, 1}, {0, y + 1, 1}, {0, y + 1, 0}}, {}, Quad(b, 10 + k)));
        }
        b.Root(Corners(), {}, {}, 0, b.Chain({Quad(b, 1), b.SwitchNode(0, children)}));
      },
      1);
  const struct {
    uint32_t mask;
    std::vector<int> colours;
  } cases[] = {{0x5, {1, 10, 12}}, {0, {1}}, {0x7, {1, 10, 11, 12}}, {0x8, {1}}, {0xFFFFFFF8u, {1}}};
  for (const auto& c : cases) {
    instance_->switches[0] = c.mask;
    Draw();
    EXPECT_EQ(Colours(), c.colours) << c.mask;
  }
  instance_->switches[0] = 0x5;
  Draw();
  ASSERT_EQ(DrawnPrims().size(), 3u);
  const Drawn& third = DrawnPrims()[2];
  EXPECT_EQ(third.numbers, (std::vector<int32_t>{0, 1, 2, 3})) << "numbered from where the switch was reached";
  EXPECT_NEAR(third.screen[0][0], 100 + 2.0f / 10 * 100, 1e-3) << "child 2's own vertices";
  EXPECT_EQ(TheStateStack.StackDepth(), 0);
}

TEST_F(BSPNodes, ADegreeOfFreedomTurnsItsPartAboutItsXAxis) {
  Build(
      [](LodBlockWriter& b) {
        const int32_t part = b.DofNode(0, Pmatrix::Identity(), {0, 0, 0}, {{0, 1, 0}, {0, 1, 0}, {0, 1, 0}}, {},
                                       b.Node(kPrimNode, b.Primitive(BlockPrim::Of(2, {0, 1, 2}).Colour(3))));
        const int32_t shifted = b.DofNode(1, Pmatrix::Identity(), {0, 0, 2}, {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, {},
                                          b.Node(kPrimNode, b.Primitive(BlockPrim::Of(2, {0, 1, 2}).Colour(4))));
        const int32_t missing = b.DofNode(7, Pmatrix::Identity(), {0, 0, 0}, {{0, 1, 0}, {0, 1, 0}, {0, 1, 0}}, {},
                                          b.Node(kPrimNode, b.Primitive(BlockPrim::Of(2, {0, 1, 2}).Colour(5))));
        b.Root({}, {}, {}, 0, b.Chain({part, shifted, missing}));
      },
      0, 2);
  instance_->DOFs[0].rotation = kHalfPi;
  instance_->DOFs[1].translation = 5;
  Draw();
  ASSERT_EQ(Colours(), (std::vector<int>{3, 4})) << "a number beyond the object's degrees of freedom draws nothing";
  // (0, 1, 0) turned by pi/2 about x is (0, 0, 1): straight below the centre at 10 feet.
  EXPECT_NEAR(DrawnPrims()[0].screen[0][0], 100, 1e-3);
  EXPECT_NEAR(DrawnPrims()[0].screen[0][1], 110, 1e-3);
  // The offset moves the pivot along x: (5, 0, 2) from the object, depth 15.
  EXPECT_NEAR(DrawnPrims()[1].screen[0][2], 15, 1e-4);
  EXPECT_NEAR(DrawnPrims()[1].screen[0][1], 100 + 2.0f / 15 * 100, 1e-3);
}

TEST_F(BSPNodes, TheTextureRunOfTheInstancesSet) {
  Build([](LodBlockWriter& b) { b.Root(Corners(), {}, {10, 11, 12, 13, 14, 15}, 0, Quad(b, 1)); }, 0, 0, 2);
  const int32_t* list = ObjectLOD::Get(0)->Fetch() ? ObjectLOD::Get(0)->Root()->textures : nullptr;
  ASSERT_NE(list, nullptr);
  instance_->SetTextureSet(1);
  Draw();
  ASSERT_EQ(DrawnPrims().size(), 1u);
  EXPECT_EQ(DrawnPrims()[0].run, list + 3);
  EXPECT_EQ(DrawnPrims()[0].runSize, 3);
  instance_->SetTextureSet(0);
  Draw();
  EXPECT_EQ(DrawnPrims()[0].run, list);
}

TEST_F(BSPNodes, ASlotDrawsTheInstanceAttachedToIt) {
  const float turn[9] = {0, -1, 0, 1, 0, 0, 0, 0, 1};
  Build(
      [&](LodBlockWriter& b) {
        b.Root(Corners(), {}, {}, 0,
               b.Chain({Quad(b, 1), b.SlotNode(0, Pmatrix::FromRows(turn), {0, 3, 0}), b.SlotNode(5, Pmatrix::Identity(), {})}));
      },
      0, 0, 1, 1);
  Draw();
  EXPECT_EQ(Colours(), (std::vector<int>{1})) << "an empty slot draws nothing";
  EXPECT_EQ(TheStateStack.StackDepth(), 0);
  ObjectInstance attached(0);
  instance_->slotChildren[0] = &attached;
  Draw();
  ASSERT_EQ(Colours(), (std::vector<int>{1, 1}));
  // The attached quad turned a quarter about z, at y = 3: its corner (0, -1, -1) lies at (1, 3, -1).
  EXPECT_NEAR(DrawnPrims()[1].screen[0][2], 11, 1e-4);
  EXPECT_NEAR(DrawnPrims()[1].screen[0][0], 100 + 3.0f / 11 * 100, 1e-3);
  EXPECT_EQ(TheStateStack.StackDepth(), 0);
  EXPECT_EQ(TheStateStack.instance, nullptr);
}

TEST_F(BSPNodes, ABillboardFacesTheCameraAndDrawsBothSides) {
  Build([](LodBlockWriter& b) {
    const int32_t back = Quad(b, 2, {-1, 0, 0}, -100, kOneSidedNode);  // seen from behind
    b.Root({}, {}, {}, 0, b.BillboardNode({{0, -1, -1}, {0, 1, -1}, {0, 1, 1}, {0, -1, 1}}, 1, back));
  });
  // The facing matrix turns the billboard's y onto the screen's z.
  const float facing[9] = {1, 0, 0, 0, 0, -1, 0, 1, 0};
  TheStateStack.facingMatrix = Pmatrix::FromRows(facing);
  const float turned[9] = {0, 1, 0, -1, 0, 0, 0, 0, 1};
  TheStateStack.DrawObject(instance_.get(), Pmatrix::FromRows(turned), Dpoint{10, 0, 0});
  ASSERT_EQ(Colours(), (std::vector<int>{2}));
  // Corner (0, 1, -1): y' = 1, z' = 1 by the facing matrix, whatever the object's rotation.
  EXPECT_NEAR(DrawnPrims()[0].screen[1][0], 110, 1e-3);
  EXPECT_NEAR(DrawnPrims()[0].screen[1][1], 110, 1e-3);
  EXPECT_FALSE(TheStateStack.billboardOn);
}

TEST_F(BSPNodes, ATwoColouredLightShowsTheColourOfItsSide) {
  Build([](LodBlockWriter& b) {
    const int32_t points = b.Primitive(BlockPrim::Of(0, {0, 1}).Colour(9));
    b.Root({{0, 0, 0}, {0, 1, 0}}, {}, {}, 0,
           b.Chain({b.LightNode(points, {-1, 0, 0}, 0, 4, 5), b.LightNode(points, {1, 0, 0}, 0, 6, 7)}));
  });
  Draw();
  EXPECT_EQ(Colours(), (std::vector<int>{4, 7}));
}

TEST_F(BSPNodes, DynamicVerticesTakeTheLastNumbersOfTheirBlock) {
  Build(
      [](LodBlockWriter& b) {
        const int32_t tri = b.Node(kPrimNode, b.Primitive(BlockPrim::Of(2, {0, 1, 2}).Colour(1)));
        b.Root({{0, 0, 0}}, {}, {}, 0, tri, 2, 1);
      },
      0, 0, 1, 1, 3);
  instance_->dynamicCoords[1] = Ppoint{0, 2, 0};
  instance_->dynamicCoords[2] = Ppoint{0, 0, 3};
  Draw();
  ASSERT_EQ(DrawnPrims().size(), 1u);
  EXPECT_NEAR(DrawnPrims()[0].screen[1][0], 120, 1e-3) << "vertex 1 is dynamic vertex 1";
  EXPECT_NEAR(DrawnPrims()[0].screen[2][1], 130, 1e-3) << "vertex 2 is dynamic vertex 2";
}

}  // namespace

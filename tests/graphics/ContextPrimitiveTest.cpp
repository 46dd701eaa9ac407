// Primitive submission: vertices converted into the device's, runs gathered into one draw,
// fans and strips as indexed lists, the buffer's wrap, and what does not fit or is not finite.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "ContextFixture.h"
#include "graphics/device/ObjectVertexPools.h"
#include "platform/video/VideoDeviceStates.h"

using namespace platform::video;

namespace {

// Ten floats in the order DrawVertices reads them, 40 bytes a vertex, which is the stride passed
// along with them.
struct Record {
  float x, y, z, unused, r, g, b, a, u, v;
};
constexpr int kStride = sizeof(Record);

// Puts point i on a circle round (100, 100) at an angle of i hundredths, so the first point, (150,
// 100), is the one that the triangles of a fan share, not the circle's middle. Where shapes do not
// matter the same points serve as a triangle list.
std::vector<Record> Fan(int count, float depth = 0.0f) {
  std::vector<Record> records;
  for (int i = 0; i < count; ++i) {
    const float angle = static_cast<float>(i) * 0.01f;
    records.push_back(Record{100 + 50 * std::cos(angle), 100 + 50 * std::sin(angle), depth, 0, 1, 0.5f, 0.25f, 1, 0, 0});
  }
  return records;
}

using ContextPrimitives = ContextFixture;

TEST_F(ContextPrimitives, FansBecomeIndexedTriangles) {
  auto& context = MakeContext(recorder_);
  const auto five = Fan(5), two = Fan(2);
  context.DrawVertices(Primitive::triangleFan, 2, 5, five.data(), kStride);
  EXPECT_EQ(context.PendingIndices(), 9);
  context.DrawVertices(Primitive::triangleFan, 2, 2, two.data(), kStride);
  EXPECT_EQ(context.PendingIndices(), 9) << "two vertices make no triangle";
  // The short fan still takes room for its vertices, 5 + 2 = 7. A fan of n vertices adds 3(n - 2)
  // indices, 9 for five.
  EXPECT_EQ(context.PendingVertices(), 7);
  context.FlushPrimitives();
  ASSERT_EQ(recorder_.draws.size(), 1u);
  EXPECT_EQ(recorder_.draws[0].type, Primitive::triangleList);
  EXPECT_EQ(recorder_.draws[0].indices, (std::vector<uint16_t>{0, 1, 2, 0, 2, 3, 0, 3, 4}));
}

TEST_F(ContextPrimitives, LinesOfOneRunShareADraw) {
  auto& context = MakeContext(recorder_);
  context.Draw2DLine(0, 0, 10, 0);
  context.Draw2DLine(0, 5, 10, 5);
  context.FlushPrimitives();
  ASSERT_EQ(recorder_.draws.size(), 1u);
  EXPECT_EQ(recorder_.draws[0].type, Primitive::lineList);
  EXPECT_EQ(recorder_.draws[0].count, 4u);
  EXPECT_EQ(recorder_.draws[0].indices, (std::vector<uint16_t>{0, 1, 2, 3}));
}

TEST_F(ContextPrimitives, AChangeOfPrimitiveTypeDrawsThePendingOnes) {
  auto& context = MakeContext(recorder_);
  context.Draw2DPoint(1, 1);
  context.Draw2DPoint(2, 2);
  // The line cannot join a run of points, so the points are drawn before it is added. The line
  // itself is still pending, which is why one draw is seen.
  context.Draw2DLine(0, 0, 4, 4);
  ASSERT_EQ(recorder_.draws.size(), 1u);
  EXPECT_EQ(recorder_.draws[0].type, Primitive::pointList);
  EXPECT_EQ(recorder_.draws[0].count, 2u);
  EXPECT_TRUE(recorder_.draws[0].indices.empty());
}

TEST_F(ContextPrimitives, DepthsMapLinearlyToTheFarDistanceAndHyperbolicallyBeyond) {
  auto& context = MakeContext(recorder_);
  // Up to 5000 the result is (depth - 1) / 9998, so 2500 gives 2499 / 9998 and 5000 gives 0.5. The
  // cases 10000 and 20000 follow 1 - 2500 / depth, which meets the line at 5000. At 400000 that
  // would give 0.99375, but 1 is expected.
  const struct {
    float depth, z;
  } cases[] = {{5000, 0.5f}, {10000, 0.75f}, {400000, 1.0f}, {1, 0.0f}, {2500, 2499.0f / 9998.0f}, {20000, 0.875f}};
  for (const auto& c : cases) {
    recorder_.draws.clear();
    const Record point{10, 10, c.depth, 0, 1, 1, 1, 1, 0, 0};
    context.DrawVertices(Primitive::pointList, 2, 1, &point, kStride);
    context.FlushPrimitives();
    ASSERT_EQ(recorder_.draws.size(), 1u);
    EXPECT_NEAR(recorder_.draws[0].vertices[0].z, c.z, 1e-6) << "depth " << c.depth;
    EXPECT_FLOAT_EQ(recorder_.draws[0].vertices[0].rhw, 1.0f / c.depth);
  }
}

TEST_F(ContextPrimitives, TheDepthRulesOfTheSettings) {
  auto& context = MakeContext(recorder_);
  const float line[2][3] = {{0, 0, 0.25f}, {5, 5, 0.25f}};
  const Record point{10, 10, 0.25f, 0, 1, 1, 1, 1, 0, 0};
  // Clears, draws and flushes at each use, so the vertex read belongs to the draw just made; at()
  // throws if nothing was drawn.
  const auto zOf = [&](auto draw) {
    recorder_.draws.clear();
    draw();
    context.FlushPrimitives();
    return recorder_.draws.at(0).vertices.at(0).z;
  };
  const auto vertices = [&] { context.DrawVertices(Primitive::pointList, 2, 1, &point, kStride); };
  const auto lines = [&] { context.DrawLine(line[0], line[1]); };
  g_nZBufferTest = 1;
  EXPECT_FLOAT_EQ(zOf(vertices), 0.25f) << "bit 0: the depth as it is";
  EXPECT_FLOAT_EQ(zOf(lines), 0.0f) << "bit 0: lines at the front";
  // Bit 0 is still set here, so turning the Z buffer setting off outweighs it: vertices go to 0
  // and lines to 1.
  g_bZBuffer = false;
  EXPECT_FLOAT_EQ(zOf(vertices), 0.0f);
  EXPECT_FLOAT_EQ(zOf(lines), 1.0f);
}

TEST_F(ContextPrimitives, TheBufferFillsByAppendingAndRestartsWithADiscard) {
  auto& context = MakeContext(recorder_);
  const int capacity = context.VertexCapacity();
  ASSERT_EQ(capacity, 16383);
  // 15983 rounds down to 15981, a whole number of triangles, which leaves 402 places. The 3
  // vertices below fit and are appended; the 600 after them do not, and restart at 0.
  const auto big = Fan(capacity - 400);
  context.DrawVertices(Primitive::triangleList, 2, capacity - 400 - (capacity - 400) % 3, big.data(), kStride);
  const uint32_t discards = context.VertexBuffer()->DiscardCount();
  context.RestoreState(1);  // the run is drawn
  EXPECT_EQ(context.WriteStart(), capacity - 400 - (capacity - 400) % 3);
  context.DrawVertices(Primitive::triangleList, 2, 3, big.data(), kStride);
  // noOverwrite promises that vertices of earlier draws are left alone, so the device need not be
  // waited for; discardContents, expected after the restart, asks for fresh contents instead.
  EXPECT_EQ(context.VertexBuffer()->LastLockFlags(), LockFlags::noOverwrite | LockFlags::wait | LockFlags::writeOnly);
  context.RestoreState(0);
  context.DrawVertices(Primitive::triangleList, 2, 600, big.data(), kStride);
  EXPECT_EQ(context.WriteStart(), 0);
  EXPECT_EQ(context.VertexBuffer()->LastLockFlags(), LockFlags::discardContents | LockFlags::wait | LockFlags::writeOnly);
  EXPECT_EQ(context.VertexBuffer()->DiscardCount(), discards + 1);
  context.FlushPrimitives();
  EXPECT_EQ(recorder_.draws.back().start, 0u);
  EXPECT_EQ(recorder_.draws.back().count, 600u);
}

TEST_F(ContextPrimitives, APrimitiveLargerThanTheBufferIsSplitIntoPiecesThatDrawTheSameShapes) {
  auto& context = MakeContext(recorder_);
  const int capacity = context.VertexCapacity();
  const int count = 40000;
  const auto fan = Fan(count);
  // A fan of 40000 has 39998 triangles and a piece of 16383 vertices holds 16381 at most, so at
  // least three pieces are needed. Each must repeat the first vertex and the last one of the piece
  // before, or triangles would be lost at the seams.
  context.DrawVertices(Primitive::triangleFan, 2, count, fan.data(), kStride);
  context.FlushPrimitives();
  size_t triangles = 0;
  for (const auto& draw : recorder_.draws) {
    EXPECT_LE(draw.start + draw.count, static_cast<uint32_t>(capacity));
    triangles += draw.indices.size() / 3;
    // Every triangle of a piece keeps the fan's centre.
    for (size_t i = 0; i < draw.indices.size(); i += 3) {
      EXPECT_FLOAT_EQ(draw.vertices[draw.indices[i]].x, fan[0].x);
    }
  }
  EXPECT_GT(recorder_.draws.size(), 1u);
  EXPECT_EQ(triangles, static_cast<size_t>(count - 2));

  recorder_.draws.clear();
  std::vector<float> positions(static_cast<size_t>(60000) * 3, 1.0f);
  context.DrawPrimitive(Primitive::triangleList, 0, 60000, positions.data(), 12);
  context.FlushPrimitives();
  uint32_t vertices = 0;
  for (const auto& draw : recorder_.draws) {
    // A cut inside a triangle would join corners of different triangles, so each piece must hold
    // whole ones.
    EXPECT_EQ(draw.count % 3, 0u);
    vertices += draw.count;
  }
  EXPECT_EQ(vertices, 60000u);
}

TEST_F(ContextPrimitives, NonFinitePositionsAreDroppedAndDepthsHeldToTheirRange) {
  auto& context = MakeContext(recorder_);
  auto fan = Fan(4);
  fan[2].x = std::numeric_limits<float>::quiet_NaN();
  context.DrawVertices(Primitive::triangleFan, 2, 4, fan.data(), kStride);
  // One bad corner drops the whole fan, and the count goes up by one for the primitive, not for
  // each of its vertices.
  EXPECT_EQ(context.PendingVertices(), 0);
  EXPECT_EQ(context.DroppedPrimitives(), 1u);
  fan[2].x = std::numeric_limits<float>::infinity();
  context.DrawVertices(Primitive::triangleFan, 2, 4, fan.data(), kStride);
  EXPECT_EQ(context.DroppedPrimitives(), 2u);

  const Record nearer{10, 10, 0.5f, 0, 1, 1, 1, 1, 0, 0};  // in front of depth 1: below 0
  context.DrawVertices(Primitive::pointList, 2, 1, &nearer, kStride);
  // Changing this setting does not end the run, so both points share a draw. The first would come
  // to (0.5 - 1) / 9998 and is held to 0; the second is taken unconverted as 3 and held to 1.
  g_nZBufferTest = 1;
  const Record farther{10, 10, 3.0f, 0, 1, 1, 1, 1, 0, 0};  // taken as it is: above 1
  context.DrawVertices(Primitive::pointList, 2, 1, &farther, kStride);
  context.FlushPrimitives();
  ASSERT_EQ(recorder_.draws.size(), 1u);
  EXPECT_EQ(recorder_.draws[0].vertices[0].z, 0.0f);
  EXPECT_EQ(recorder_.draws[0].vertices[1].z, 1.0f);
  EXPECT_EQ(context.ClampedValues(), 2u);
}

TEST_F(ContextPrimitives, AfterANewLevelPrimitivesWaitForTheRebuild) {
  auto& context = MakeContext(recorder_);
  ContextQLR::NewLevel();
  // This point is not kept for later: after FinishFrame has rebuilt the context, only the second
  // one is pending.
  context.Draw2DPoint(1, 1);
  EXPECT_EQ(context.PendingVertices(), 0);
  context.FinishFrame();
  context.Draw2DPoint(1, 1);
  EXPECT_EQ(context.PendingVertices(), 1);
}

TEST_F(ContextPrimitives, VertexListsTakeTheRenderersVertices) {
  auto& context = MakeContext(recorder_);
  ContextQLR::VertexRecord a{10, 20, 5000, 0, 1, 0, 0, 1, 0.25f, 0.75f, 0.002f, 0x7FFFFFFF};
  ContextQLR::VertexRecord b = a, c = a;
  b.x = 30;
  c.y = 40;
  c.w = 0;
  const ContextQLR::VertexRecord* list[] = {&a, &b, &c, nullptr, &a};
  context.DrawVertexList(Primitive::triangleFan, 6, 5, list);
  EXPECT_EQ(context.PendingVertices(), 3) << "the list ends at the missing vertex";
  context.FlushPrimitives();
  const auto& v = recorder_.draws.at(0).vertices;
  // Positions lose half a pixel, 10 becoming 9.5. The rhw is 0.001 / w, which is 0.5 for 0.002; a
  // w of 0 cannot be divided by and gives 1.
  EXPECT_FLOAT_EQ(v[0].x, 9.5f);
  EXPECT_FLOAT_EQ(v[0].y, 19.5f);
  EXPECT_FLOAT_EQ(v[0].z, 0.5f);
  EXPECT_FLOAT_EQ(v[0].rhw, 0.5f);
  EXPECT_FLOAT_EQ(v[2].rhw, 1.0f);
  EXPECT_EQ(v[0].diffuse, 0xFFFF0000u);
  EXPECT_EQ(v[0].specular, 0x7FFFFFFFu);
  EXPECT_FLOAT_EQ(v[0].u, 0.25f);
  EXPECT_FLOAT_EQ(v[0].v, 0.75f);
}

TEST_F(ContextPrimitives, ObjectPolygonsTakeTheirNumbersFromThePools) {
  auto& context = MakeContext(recorder_);
  const float points[] = {10, 10, 5000, 20, 10, 5000, 20, 20, 5000, 10, 20, 5000};
  const float colours[] = {1, 0.5f, 0, 1, 0, 0, 1, 0.5f};
  const float intensities[] = {0.5f, 1.0f};
  ObjectVertexPools pools;
  // The pools hold 3 floats for a point and 4 for a colour, and polygons name them by number. The
  // fog colour is already multiplied by the percentage, and percentage and remainder add up to 1.
  pools.points = points;
  pools.pointCount = 4;
  pools.colours = colours;
  pools.colourCount = 2;
  pools.intensities = intensities;
  pools.intensityCount = 2;
  pools.fogPercent = 0.25f;
  pools.fogRemainder = 0.75f;
  pools.fogColour[0] = pools.fogColour[1] = pools.fogColour[2] = 0.25f;  // white fog times 0.25
  pools.fogAlpha = 191u << 24;
  context.SetObjectPools(&pools);
  const int quad[] = {0, 1, 2, 3}, bad[] = {0, 1, 4}, colourOf[] = {0, 1, 0, 1}, light[] = {0, 1, 0, 1};
  const float uvs[] = {0, 0, 1, 0, 1, 1, 0, 1};

  context.DrawPoly(0, 3, bad, nullptr, nullptr, nullptr, false);
  EXPECT_EQ(context.DroppedPrimitives(), 1u) << "a point number outside the pool";

  const auto first = [&](uint32_t flags, const float* coordinates) {
    recorder_.draws.clear();
    context.DrawPoly(flags, 4, quad, colourOf, light, coordinates, false);
    context.FlushPrimitives();
    return recorder_.draws.at(0).vertices.at(0);
  };
  g_nFogRenderState = 0;
  const auto fogged = first(1 | 8, nullptr);  // per-vertex colour, fog, no texture
  // Green is 0.75 x 0.5 + 0.25 = 0.625, and times 255 that is 159.4, truncated to 0x9F. Blue has
  // only the fog's share, 63.75, kept as 0x3F. The lit colours below truncate the same way, 127.5
  // to 0x7F.
  EXPECT_EQ(fogged.diffuse, 0xFF000000u | 0xFFu << 16 | 0x9Fu << 8 | 0x3Fu);  // 0.75c + 0.25
  EXPECT_EQ(fogged.specular, 191u << 24);
  EXPECT_FLOAT_EQ(fogged.x, 9.5f);
  const auto lit = first(1 | 2, nullptr);  // colour times intensity 0.5
  EXPECT_EQ(lit.diffuse, 0xFF000000u | 0x7Fu << 16 | 0x3Fu << 8);
  const auto grey = first(2, nullptr);
  EXPECT_EQ(grey.diffuse, 0xFF7F7F7Fu);
  // Bit 0x4 selects second-stage fog, where alpha carries 0.75 x 255 = 191 after truncation; with
  // the bit clear it carries 0.25 x 255 = 63.
  g_nFogRenderState = 0x4;
  const auto textured = first(4 | 8, uvs);
  EXPECT_EQ(textured.diffuse >> 24, 191u) << "second-stage fog: alpha is the remainder";
  g_nFogRenderState = 0;
  EXPECT_EQ(first(4 | 8, uvs).diffuse >> 24, 63u) << "otherwise the fog percentage";
}

TEST_F(ContextPrimitives, ObjectPointsBecomePointsOrLinePieces) {
  auto& context = MakeContext(recorder_);
  const float points[] = {10, 10, 100, 20, 10, 100, 20, 20, 100, 10, 20, 100};
  ObjectVertexPools pools;
  pools.points = points;
  pools.pointCount = 4;
  context.SetObjectPools(&pools);
  const int numbers[] = {0, 1, 2, 3};
  // With 1 the four points make two separate lines, 0 to 1 and 2 to 3, and none from 1 to 2. With
  // 0 they are points, and the change of type draws the lines while the two points stay pending.
  context.DrawPoints(1, 4, numbers);
  context.DrawPoints(0, 2, numbers);
  ASSERT_EQ(recorder_.draws.size(), 1u);
  EXPECT_EQ(recorder_.draws[0].type, Primitive::lineList);
  EXPECT_EQ(recorder_.draws[0].indices, (std::vector<uint16_t>{0, 1, 2, 3}));
  EXPECT_FLOAT_EQ(recorder_.draws[0].vertices[0].rhw, 0.01f);
  EXPECT_EQ(context.PendingVertices(), 2);
}

}  // namespace

// Clipping object primitives against the near plane and the sides of the view volume: the cases
// by their clip flags, what the new vertices carry along, and random polygons against shapely's
// intersection of their near-clipped projection with the screen square.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <sstream>

#include "ExternalTool.h"
#include "ObjectFixture.h"
#include "graphics/objects/ColorBank.h"
#include "graphics/objects/PolyLibClip.h"

using namespace objecttest;

namespace {

// Sets up a camera in which points are given directly in camera space: x is the depth, and the
// view volume is x of at least 1 with y and z between -x and x. Vertices transforms the points
// into the pool, Clip runs ClipPolygon over them, and the tests of whole primitives look at what
// the recording drawer noted in DrawnPrims.
class Clipping : public LibraryFixture {
 protected:
  void SetUp() override {
    LibraryFixture::SetUp();
    Load(Image({QuadBlock()}, {Object(1, {{0, 100}})}));
    // The view volume onto the unit square: screen = (y / x, z / x) x 0.5 + 0.5.
    TheStateStack.SetProjection(1, 1, 0.5f, 0.5f, 0.5f, 0.5f);
    TheStateStack.SetCamera(Dpoint{}, Pmatrix::Identity(), Pmatrix::Identity(), Pmatrix::Identity());
    Record();
  }
  // The points as the current frame's vertices 0 on; their clip flags ORed.
  static int32_t Vertices(const std::vector<Ppoint>& points) {
    // Starting again at 0 makes a point's index in the list its vertex number, which the tests
    // rely on when they write numbers by hand.
    TheStateStack.vertBase = TheStateStack.vertWrite = 0;
    EXPECT_TRUE(TheStateStack.TransformPointsClip(points.data(), static_cast<int>(points.size())));
    int32_t any = 0;
    // A set bit in the result means that at least one point lies outside that plane.
    for (size_t i = 0; i < points.size(); ++i) any |= TheStateStack.Clip(static_cast<int>(i)).flags;
    return any;
  }
  // Clips the polygon over the points; its screen vertices, or none when it is clipped away.
  static std::vector<std::array<float, 3>> Clip(const std::vector<Ppoint>& points) {
    const int32_t flags = Vertices(points);
    // ClipPolygon writes its result over the input and changes count, and cutting can add corners,
    // so the array has the full buffer size and not that of the polygon.
    int32_t xyz[kClipBufferSize];
    int count = static_cast<int>(points.size());
    for (int i = 0; i < count; ++i) xyz[i] = i;
    std::vector<std::array<float, 3>> out;
    // The null arrays stand for colours, intensities and texture coordinates, none of which these
    // polygons carry.
    if (!ClipPolygon(flags, count, xyz, nullptr, nullptr, nullptr)) return out;
    for (int i = 0; i < count; ++i) {
      const float* v = TheStateStack.Vertex(xyz[i]);
      out.push_back({v[0], v[1], v[2]});
    }
    // The new vertices are scratch entries behind the pool. They are given back only now, after
    // their coordinates have been copied out.
    TheStateStack.scratchVertices = 0;
    return out;
  }
  // The shoelace sum, whose sign tells which way round the corners run: (0,0), (1,0), (1,1), (0,1)
  // gives 1, and the same corners in reverse give -1.
  static double SignedArea(const std::vector<std::array<float, 3>>& polygon) {
    double area = 0;
    for (size_t i = 0; i < polygon.size(); ++i) {
      const auto& a = polygon[i];
      // The remainder joins the last corner to the first.
      const auto& b = polygon[(i + 1) % polygon.size()];
      area += static_cast<double>(a[0]) * b[1] - static_cast<double>(b[0]) * a[1];
    }
    return area / 2;
  }
};

TEST_F(Clipping, AVertexBehindTheCameraIsCutAtDepthOne) {
  // Both edges from the first corner go from x = -1 to x = 3 and meet x = 1 halfway. That corner
  // is replaced by two cuts, so three corners become four.
  const auto polygon = Clip({{-1, 0, 0}, {3, 1, 0.5f}, {3, -1, 0.5f}});
  ASSERT_EQ(polygon.size(), 4u);
  int onNearPlane = 0;
  for (const auto& v : polygon) {
    // The exact comparison works because a cut vertex gets the depth 1 itself, while the two
    // corners kept have depth 3.
    if (v[2] != 1.0f) continue;
    ++onNearPlane;
    // The cuts at (1, +-0.5, 0.25): screen x = y x scale + centre, without a division.
    EXPECT_NEAR(std::fabs(v[0] - 0.5f), 0.25f, 1e-6);
    EXPECT_NEAR(v[1], 0.25f * 0.5f + 0.5f, 1e-6);
  }
  EXPECT_EQ(onNearPlane, 2);
}

TEST_F(Clipping, ByTheirFlags) {
  // Left, right and inside: cut by both sides; every vertex ends within the square.
  const auto both = Clip({{2, -3, 0}, {2, 3, 0}, {4, 0, 0}});
  // The edge at x = 2 is cut at y = -2 and y = 2, and the two edges to the inner corner are cut
  // once each.
  ASSERT_GE(both.size(), 4u);
  for (const auto& v : both) {
    EXPECT_GE(v[0], -1e-6);
    EXPECT_LE(v[0], 1 + 1e-6);
  }
  // Wholly left: drawn by nothing.
  Vertices({{2, -3, 0}, {2, -4, 0}, {3, -5, 1}});
  Prim prim;
  const int32_t numbers[3] = {0, 1, 2};
  prim.type = 2;
  prim.nVerts = 3;
  prim.xyz = numbers;
  ClipTestPrim(&prim);
  EXPECT_TRUE(DrawnPrims().empty());
  // Wholly inside: the plain drawer draws it as it is.
  Vertices({{2, 0, 0}, {2, 1, 0}, {3, 0, 1}});
  ClipTestPrim(&prim);
  ASSERT_EQ(DrawnPrims().size(), 1u);
  // The same address shows that the primitive was passed on and not copied by the clipper.
  EXPECT_EQ(DrawnPrims()[0].prim, &prim);
}

TEST_F(Clipping, APolygonCutByOnePlaneComesBackTheOtherWayRound) {
  // At depth 4 the right side is y = 4, so the two corners at y = 6 are pulled in to it, and the
  // quad still has four corners.
  const std::vector<Ppoint> quad = {{4, 0, -1}, {4, 6, -1}, {4, 6, 1}, {4, 0, 1}};
  const auto clipped = Clip(quad);
  ASSERT_EQ(clipped.size(), 4u);
  std::vector<std::array<float, 3>> before;
  // The same projection worked out by hand, without clipping, to compare the direction of the
  // corners.
  for (const Ppoint& p : quad) before.push_back({p.y / p.x * 0.5f + 0.5f, p.z / p.x * 0.5f + 0.5f, p.x});
  EXPECT_LT(SignedArea(before) * SignedArea(clipped), 0) << "written back from the last clip vertex";
  // The first written back is the input's last vertex.
  EXPECT_NEAR(clipped[0][0], before[3][0], 1e-6);
  EXPECT_NEAR(clipped[0][1], before[3][1], 1e-6);
  // The second corner is the cut on the right side, at screen x = 4 / 4 x 0.5 + 0.5 = 1.
  EXPECT_NEAR(clipped[1][0], 1.0f, 1e-6);
}

TEST_F(Clipping, PointsOutsideAnyPlaneAreLeftOut) {
  // Point 0 is inside, point 1 is before the near plane at depth 0.5, and point 2 is past the
  // right side with y / x = 1.5.
  Vertices({{2, 0, 0}, {0.5f, 0, 0}, {2, 3, 0}});
  Prim prim;
  const int32_t numbers[3] = {0, 1, 2};
  prim.type = 0;
  prim.nVerts = 3;
  prim.xyz = numbers;
  prim.rgba = 4;
  ClipPoints(&prim, RecordPrim);
  ASSERT_EQ(DrawnPrims().size(), 1u);
  EXPECT_EQ(DrawnPrims()[0].numbers, (std::vector<int32_t>{0}));
  // The primitive's colour number goes with the points that are left.
  EXPECT_EQ(DrawnPrims()[0].colour, 4);
}

TEST_F(Clipping, ALineIsCutWhereItCrosses) {
  // In the first case the line reaches depth 1 after a third of its length, at y = 0.6667 and z =
  // 0.5. In the last, the near cut lies at z = -2.857, still past the same side as the far end, so
  // nothing is left after the second plane.
  const struct {
    const char* name;
    std::vector<Ppoint> ends;
    bool drawn;
    std::array<float, 3> first, second;  // screen x, y, depth
  } cases[] = {
      {"from before the near plane", {{0.5f, 0.5f, 0.25f}, {2, 1, 1}}, true,
       {(0.5f + 0.5f / 3) * 0.5f + 0.5f, 0.5f * 0.5f + 0.5f, 1}, {0.75f, 0.75f, 2}},
      {"across the right side", {{2, 0, 0}, {2, 4, 0}}, true, {0.5f, 0.5f, 2}, {1, 0.5f, 2}},
      {"wholly behind", {{-2, 0, 0}, {0.5f, 0, 0}}, false, {}, {}},
      {"past the top from before the near plane", {{0.5f, 0, -2}, {4, 0, -8}}, false, {}, {}},
  };
  for (const auto& c : cases) {
    // The record grows from draw to draw, so it is emptied to make the count below that of one
    // case.
    DrawnPrims().clear();
    Vertices(c.ends);
    Prim prim;
    const int32_t numbers[2] = {0, 1};
    prim.type = 1;
    prim.nVerts = 2;
    prim.xyz = numbers;
    ClipLine(&prim, RecordPrim);
    ASSERT_EQ(DrawnPrims().size(), c.drawn ? 1u : 0u) << c.name;
    if (!c.drawn) continue;
    for (int k = 0; k < 3; ++k) {
      EXPECT_NEAR(DrawnPrims()[0].screen[0][static_cast<size_t>(k)], c.first[static_cast<size_t>(k)], 1e-5) << c.name;
      EXPECT_NEAR(DrawnPrims()[0].screen[1][static_cast<size_t>(k)], c.second[static_cast<size_t>(k)], 1e-5) << c.name;
    }
    // The pool holds vertices 0 and 1. An end that needed no cut is copied as well, as in the
    // second case, so the numbers are 2 and 3 either way.
    EXPECT_EQ(DrawnPrims()[0].numbers, (std::vector<int32_t>{2, 3})) << "copies after the pool contents";
  }
  // ClipLine gives its scratch vertices back itself, unlike ClipPolygon, after which the caller
  // does it.
  EXPECT_EQ(TheStateStack.scratchVertices, 0);
}

TEST_F(Clipping, NewVerticesCarryTheirColoursIntensitiesAndTextureCoordinates) {
  Vertices({{-1, 0, 0}, {3, 0, 0}, {3, 0, 1}});
  const Ppoint normals[3] = {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}};
  TheStateStack.intensBase = TheStateStack.intensWrite = 0;
  TheStateStack.SetLight(0, 0, Ppoint{0, 0, 1});
  // Called to move intensWrite to 3, so that the frame holds three intensities; the first two are
  // then replaced by values that are easy to halve.
  ASSERT_TRUE(TheStateStack.ComputeIntensities(normals, 3));
  *TheStateStack.IntensitySlot(0) = 0.2f;
  *TheStateStack.IntensitySlot(1) = 0.6f;
  int32_t xyz[kClipBufferSize] = {0, 1, 2}, colours[kClipBufferSize] = {0, 8, 8}, intensities[kClipBufferSize] = {0, 1, 1};
  float uvs[2 * kClipBufferSize] = {0, 0, 1, 0, 1, 1};
  int count = 3;
  // Naming just the near plane leaves the sides untested.
  ASSERT_TRUE(ClipPolygon(ClipFlag::nearPlane, count, xyz, colours, intensities, uvs));
  ASSERT_EQ(count, 4);
  // The cut from vertex 0 to vertex 1 lies halfway: its numbers come after the pool contents.
  int cut = -1;
  // The corners may come back in another order, so the cut is looked up by its number: 3 is the
  // first after the three pool vertices.
  for (int i = 0; i < count; ++i) {
    if (xyz[i] == 3) cut = i;
  }
  ASSERT_GE(cut, 0);
  // The blended colour goes into the first spare place behind the bank's own colours.
  EXPECT_EQ(colours[cut], ColorBankClass::ColorCount());
  EXPECT_EQ(intensities[cut], 3);
  EXPECT_NEAR(TheStateStack.Intensity(3), 0.4f, 1e-6);
  const BankColor& made = ColorBankClass::Current()[colours[cut]];
  const BankColor& a = ColorBankClass::Current()[0];
  const BankColor& b = ColorBankClass::Current()[8];
  EXPECT_NEAR(made.r, (a.r + b.r) / 2, 1e-6);
  EXPECT_NEAR(made.b, (a.b + b.b) / 2, 1e-6);
  // Halfway between u = 0 at vertex 0 and u = 1 at vertex 1.
  EXPECT_NEAR(uvs[2 * cut], 0.5f, 1e-6);
  EXPECT_EQ(TheStateStack.vertWrite, 3) << "the write positions do not move";
  EXPECT_EQ(TheStateStack.intensWrite, 3);
}

// Random polygons in camera space, clipped and projected, against the intersection shapely makes
// of their near-clipped projection with the screen square.
TEST_F(Clipping, RandomPolygonsMatchShapelysIntersectionWithTheScreen) {
  // The fixed seed gives the same polygons on each run, so a reported case can be found again.
  std::mt19937 random(11);
  std::uniform_real_distribution<float> unit(-1, 1);
  std::ostringstream cases;
  int kept = 0;
  for (int n = 0; n < 300; ++n) {
    // A convex polygon: points on an ellipse in a random plane, in angle order.
    const Ppoint centre{2 + 4 * unit(random), 4 * unit(random), 4 * unit(random)};
    Ppoint u{unit(random), unit(random), unit(random)}, w{unit(random), unit(random), unit(random)};
    const float ul = std::sqrt(u.x * u.x + u.y * u.y + u.z * u.z);
    u = Ppoint{u.x / ul, u.y / ul, u.z / ul};
    const float along = w.x * u.x + w.y * u.y + w.z * u.z;
    // Taking away the part of w along u leaves the two axes at right angles, and so the ellipse
    // plane is properly spanned once both have length 1.
    w = Ppoint{w.x - along * u.x, w.y - along * u.y, w.z - along * u.z};
    const float wl = std::sqrt(w.x * w.x + w.y * w.y + w.z * w.z);
    w = Ppoint{w.x / wl, w.y / wl, w.z / wl};
    const int corners = 3 + static_cast<int>(random() % 8);
    const float a = 1 + 3 * (unit(random) + 1), b = 0.5f + 2 * (unit(random) + 1);
    std::vector<float> angles;
    for (int k = 0; k < corners; ++k) angles.push_back(3.14159265f * (unit(random) + 1));
    // Points on an ellipse taken in angle order always form a convex polygon, the form the clipper
    // is tested with.
    std::sort(angles.begin(), angles.end());
    std::vector<Ppoint> polygon;
    for (const float t : angles) {
      const float c = a * std::cos(t), s = b * std::sin(t);
      polygon.push_back(Ppoint{centre.x + c * u.x + s * w.x, centre.y + c * u.y + s * w.y, centre.z + c * u.z + s * w.z});
    }
    const auto clipped = Clip(polygon);
    kept += clipped.empty() ? 0 : 1;
    // Two lines a case, corners and result; the script reads them in pairs, and a result line
    // without numbers means clipped away.
    cases << "case";
    for (const Ppoint& p : polygon) cases << " " << p.x << " " << p.y << " " << p.z;
    cases << "\nresult";
    for (const auto& v : clipped) cases << " " << v[0] << " " << v[1];
    cases << "\n";
  }
  // Guards against a run in which nearly everything is clipped away and the comparison says
  // little.
  EXPECT_GT(kept, 100);
  TempFolder folder;
  testsupport::WriteText(folder / "cases.txt", cases.str());
  // The script cuts at x = 1 before it divides by x, since the projection is meaningless for
  // points at or behind the camera. It compares areas by symmetric difference, so neither the
  // starting corner nor the direction matters.
  testsupport::WriteText(folder / "check.py", R"py(
import sys
from shapely.geometry import Polygon, box

def near_clip(points):
    out = []
    for i, c in enumerate(points):
        p = points[i - 1]
        if (p[0] >= 1) != (c[0] >= 1):
            t = (1 - p[0]) / (c[0] - p[0])
            out.append(tuple(p[k] + t * (c[k] - p[k]) for k in range(3)))
        if c[0] >= 1:
            out.append(c)
    return out

square = box(0, 0, 1, 1)
worst, bad = 0.0, []
lines = open(sys.argv[1]).read().split("\n")
for n in range(0, len(lines) - 1, 2):
    v = [float(x) for x in lines[n].split()[1:]]
    points = [tuple(v[k:k + 3]) for k in range(0, len(v), 3)]
    r = [float(x) for x in lines[n + 1].split()[1:]]
    ours = Polygon([tuple(r[k:k + 2]) for k in range(0, len(r), 2)]) if len(r) >= 6 else Polygon()
    front = near_clip(points)
    theirs = Polygon([(p[1] / p[0] * 0.5 + 0.5, p[2] / p[0] * 0.5 + 0.5) for p in front]) if len(front) >= 3 else Polygon()
    expected = theirs.intersection(square) if not theirs.is_empty else Polygon()
    difference = ours.symmetric_difference(expected).area if not ours.is_empty else expected.area
    worst = max(worst, difference)
    if difference > 1e-5:
        bad.append("%d: %g (ours %g, shapely's %g)" % (n // 2, difference, ours.area, expected.area))
print("worst %g" % worst)
for line in bad[:10]:
    print(line)
)py");
  const std::string report = testsupport::RunTool("/usr/bin/python3 '" + folder / "check.py" + "' '" + folder / "cases.txt" + "'");
  // A colon appears in the lines for cases that differ by more than 1e-5, not in the summary. The
  // next check then makes sure the script got as far as its summary, as empty output would pass
  // this one.
  EXPECT_EQ(report.find(':'), std::string::npos) << report;
  EXPECT_EQ(report.rfind("worst ", 0), 0u) << report;
}

}  // namespace

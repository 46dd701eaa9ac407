// The sample theater's 3D models, built from a few boxes, plates and prisms in code, written
// through the object library's own writers.
#include "SampleObjects.h"

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "Installation.h"
#include "SampleBreakUpModel.h"
#include "SampleWreckageModels.h"
#include "SampleCloudModels.h"
#include "SampleCockpit3D.h"
#include "SampleExitMenuModel.h"
#include "SampleLandingSpotModel.h"
#include "SampleMarkerModel.h"
#include "SamplePilotModels.h"
#include "SampleGroundObjects.h"
#include "graphics/objects/LodBlockWriter.h"
#include "graphics/objects/ObjectLibraryWriter.h"

namespace {

// The colour bank, by number.
enum Colour : int32_t {
  kFuselage,
  kWingTop,
  kWingBottom,
  kFin,
  kControl,
  kGearLeg,
  kTyre,
  kStrobe0,  // four flash steps, bright to dim
  kAsphalt = kStrobe0 + 4,
  kMarking,
  kWallOutside,
  kWallInside,
  kRoofTop,
  kRoofUnder,
  kFloor,
  kDoorOutside,
  kDoorInside,
  kPole,
  kLampHead,
  kLampWhite,
  kLampGreen,
  kShadow,
  kColourCount
};

const BankColor kColours[kColourCount] = {
    {0.62f, 0.64f, 0.66f, 1}, {0.55f, 0.58f, 0.60f, 1}, {0.40f, 0.42f, 0.44f, 1}, {0.50f, 0.52f, 0.55f, 1},
    {0.35f, 0.37f, 0.40f, 1}, {0.25f, 0.25f, 0.25f, 1}, {0.08f, 0.08f, 0.08f, 1}, {1.00f, 1.00f, 1.00f, 1},
    {0.85f, 0.85f, 0.90f, 1}, {0.60f, 0.60f, 0.70f, 1}, {0.35f, 0.35f, 0.45f, 1}, {0.22f, 0.22f, 0.24f, 1},
    {0.92f, 0.92f, 0.88f, 1}, {0.56f, 0.50f, 0.40f, 1}, {0.30f, 0.27f, 0.22f, 1}, {0.45f, 0.47f, 0.50f, 1},
    {0.20f, 0.20f, 0.22f, 1}, {0.40f, 0.38f, 0.35f, 1}, {0.68f, 0.30f, 0.20f, 1}, {0.25f, 0.22f, 0.20f, 1},
    {0.70f, 0.20f, 0.15f, 1}, {0.30f, 0.30f, 0.30f, 1}, {1.00f, 1.00f, 0.90f, 1}, {0.20f, 1.00f, 0.30f, 1},
    {0.04f, 0.04f, 0.05f, 1},
};

// The texture bank: the fighter's skin in its two sets, then the runway's surface.
enum Texture : int32_t { kSkinGrey, kSkinGreen, kRunwaySurface };
// The levels of detail.
enum Lod : int32_t { kFighterNear, kFighterFar, kHangarLod, kRunwayLod, kBeaconLod, kShadowLod };

Ppoint Minus(Ppoint a, Ppoint b) { return Ppoint{a.x - b.x, a.y - b.y, a.z - b.z}; }
Ppoint Cross(Ppoint a, Ppoint b) { return Ppoint{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
float Dot(Ppoint a, Ppoint b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Ppoint Unit(Ppoint a) {
  const float length = std::sqrt(Dot(a, a));
  return Ppoint{a.x / length, a.y / length, a.z / length};
}
Ppoint Mirror(Ppoint a) { return Ppoint{a.x, -a.y, a.z}; }

// A point of the parent frame in the frame of a part turned by `rotation` about `pivot`.
Ppoint ToPart(const Pmatrix& rotation, Ppoint pivot, Ppoint p) {
  const Ppoint d = Minus(p, pivot);
  return Ppoint{rotation(0, 0) * d.x + rotation(1, 0) * d.y + rotation(2, 0) * d.z,
                rotation(0, 1) * d.x + rotation(1, 1) * d.y + rotation(2, 1) * d.z,
                rotation(0, 2) * d.x + rotation(1, 2) * d.y + rotation(2, 2) * d.z};
}

// Hinges: the part's x axis along the parent's y axis (control surfaces, the hangar door), or
// pointing up (the beacon's lamp).
Pmatrix HingeAlongY() {
  constexpr float kRows[9] = {0, -1, 0, 1, 0, 0, 0, 0, 1};
  return Pmatrix::FromRows(kRows);
}
Pmatrix AxisUp() {
  constexpr float kRows[9] = {0, 0, 1, 0, 1, 0, -1, 0, 0};
  return Pmatrix::FromRows(kRows);
}

// The vertices and normals of one vertex block and the primitives made on them.
class Frame {
 public:
  explicit Frame(LodBlockWriter& writer) : writer_(writer) {}

  int32_t Vertex(Ppoint p) {
    for (size_t i = 0; i < vertices.size(); ++i) {
      if (vertices[i].x == p.x && vertices[i].y == p.y && vertices[i].z == p.z) return static_cast<int32_t>(i);
    }
    vertices.push_back(p);
    return static_cast<int32_t>(vertices.size() - 1);
  }

  // A polygon of `type` over the corners, its plane facing `outward`; the lit forms take their
  // intensity from the plane's normal. Textured forms map u along x and v along y of `uvScale`.
  BlockPrim Polygon(int32_t type, std::initializer_list<Ppoint> corners, Ppoint outward, int32_t colour,
                    float uvScale = 0.0f) {
    const std::vector<Ppoint> c(corners);
    Ppoint n = Unit(Cross(Minus(c[1], c[0]), Minus(c[2], c[0])));
    if (Dot(n, outward) < 0) n = Ppoint{-n.x, -n.y, -n.z};
    std::vector<int32_t> numbers;
    std::vector<float> uvs;
    for (const Ppoint& p : c) {
      numbers.push_back(Vertex(p));
      uvs.push_back(p.x * uvScale);
      uvs.push_back(p.y * uvScale);
    }
    BlockPrim prim = BlockPrim::Of(type, numbers).Colour(colour).Plane(n, -Dot(n, c[0]));
    const PrimForm form = FormOf(type);
    if (HasOneIntensity(form)) {
      normals.push_back(n);
      prim.Intensity(static_cast<int32_t>(normals.size() - 1));
    }
    if (IsTextured(form)) prim.Texture(0, uvs);
    return prim;
  }

  int32_t OneSided(int32_t type, std::initializer_list<Ppoint> corners, Ppoint outward, int32_t colour,
                   float uvScale = 0.0f) {
    return writer_.Node(kOneSidedNode, writer_.Primitive(Polygon(type, corners, outward, colour, uvScale)));
  }
  int32_t Plain(int32_t type, std::initializer_list<Ppoint> corners, int32_t colour, float uvScale = 0.0f) {
    return writer_.Node(kPrimNode, writer_.Primitive(Polygon(type, corners, Ppoint{0, 0, -1}, colour, uvScale)));
  }
  // A plate seen from both sides: the front face toward `front`, the back face the other way.
  int32_t TwoSided(std::initializer_list<Ppoint> corners, Ppoint front, int32_t frontType, int32_t frontColour,
                   int32_t backType, int32_t backColour, float uvScale = 0.0f) {
    const int32_t a = writer_.Primitive(Polygon(frontType, corners, front, frontColour, uvScale));
    const int32_t b = writer_.Primitive(Polygon(backType, corners, Ppoint{-front.x, -front.y, -front.z}, backColour));
    return writer_.TwoSidedNode(a, b);
  }
  int32_t Points(std::initializer_list<Ppoint> points, int32_t colour) {
    std::vector<int32_t> numbers;
    for (const Ppoint& p : points) numbers.push_back(Vertex(p));
    return writer_.Node(kPrimNode, writer_.Primitive(BlockPrim::Of(0, numbers).Colour(colour)));
  }

  std::vector<Ppoint> vertices, normals;

 private:
  LodBlockWriter& writer_;
};

constexpr Ppoint kUp{0, 0, -1};

// The fuselage: a diamond section from the nose to the tail, eight faces facing out.
std::vector<int32_t> Fuselage(Frame& frame, int32_t type, float uvScale) {
  const Ppoint nose{25, 0, 0}, tail{-25, 0, 0}, top{0, 0, -3}, right{0, 3, 0}, bottom{0, 0, 3}, left{0, -3, 0};
  const Ppoint ring[4] = {top, right, bottom, left};
  std::vector<int32_t> faces;
  for (int k = 0; k < 4; ++k) {
    const Ppoint a = ring[k], b = ring[(k + 1) % 4];
    faces.push_back(frame.OneSided(type, {nose, a, b}, Ppoint{1, a.y + b.y, a.z + b.z}, kFuselage, uvScale));
    faces.push_back(frame.OneSided(type, {tail, b, a}, Ppoint{-1, a.y + b.y, a.z + b.z}, kFuselage, uvScale));
  }
  return faces;
}

std::vector<uint8_t> FighterNear() {
  LodBlockWriter block;
  Frame root(block);
  std::vector<int32_t> children = Fuselage(root, 7, 0.02f);
  for (const float side : {-1.0f, 1.0f}) {
    const auto at = [side](float x, float y, float z) { return Ppoint{x, side * y, z}; };
    children.push_back(root.TwoSided({at(6, 1.5f, 0), at(-8, 1.5f, 0), at(-8, 20, 0), at(-4, 20, 0)}, kUp, 6,
                                     kWingTop, 2, kWingBottom, 0.04f));
  }
  children.push_back(root.TwoSided({{-14, 0, -1.2f}, {-25, 0, 0}, {-24, 0, -9}}, Ppoint{0, 1, 0}, 3, kFin, 3, kFin));

  // The elevator (degree of freedom 0) and the ailerons (6 left, 7 right), hinged at their
  // leading edges: the numbers the simple models' animation moves.
  const Pmatrix hinge = HingeAlongY();
  const auto surface = [&](int32_t dof, Ppoint pivot, std::vector<std::vector<Ppoint>> plates) {
    Frame part(block);
    std::vector<int32_t> nodes;
    for (const auto& plate : plates) {
      nodes.push_back(part.TwoSided({ToPart(hinge, pivot, plate[0]), ToPart(hinge, pivot, plate[1]),
                                     ToPart(hinge, pivot, plate[2]), ToPart(hinge, pivot, plate[3])},
                                    ToPart(hinge, Ppoint{}, kUp), 2, kControl, 2, kWingBottom));
    }
    return block.DofNode(dof, hinge, pivot, part.vertices, part.normals, block.Chain(nodes));
  };
  const std::vector<Ppoint> elevator = {{-19, -0.5f, 0}, {-23, -0.5f, 0}, {-23, -9, 0}, {-20, -9, 0}};
  children.push_back(surface(0, Ppoint{-19, 0, 0}, {elevator, {Mirror(elevator[0]), Mirror(elevator[1]),
                                                               Mirror(elevator[2]), Mirror(elevator[3])}}));
  const std::vector<Ppoint> aileron = {{-8, -12, 0}, {-11, -12, 0}, {-11, -19, 0}, {-8, -19, 0}};
  children.push_back(surface(6, Ppoint{-8, -15.5f, 0}, {aileron}));
  children.push_back(surface(7, Ppoint{-8, 15.5f, 0}, {{Mirror(aileron[0]), Mirror(aileron[1]), Mirror(aileron[2]),
                                                        Mirror(aileron[3])}}));

  // The gear on switch 2: bit 0 down.
  {
    Frame gear(block);
    const Ppoint side{0, 1, 0};
    std::vector<int32_t> parts = {
        gear.TwoSided({{15.5f, 0, 1}, {14.5f, 0, 1}, {14.5f, 0, 5}, {15.5f, 0, 5}}, side, 2, kGearLeg, 2, kGearLeg),
        gear.TwoSided({{16.5f, 0.3f, 4.5f}, {13.5f, 0.3f, 4.5f}, {13.5f, 0.3f, 6.5f}, {16.5f, 0.3f, 6.5f}}, side, 2,
                      kTyre, 2, kTyre)};
    for (const float s : {-1.0f, 1.0f}) {
      parts.push_back(gear.TwoSided({{-1, 2 * s, 0.5f}, {-2, 2 * s, 0.5f}, {-2, 2 * s, 5}, {-1, 2 * s, 5}}, side, 2,
                                    kGearLeg, 2, kGearLeg));
      parts.push_back(gear.TwoSided({{0, 2.4f * s, 4.5f}, {-3, 2.4f * s, 4.5f}, {-3, 2.4f * s, 6.5f}, {0, 2.4f * s, 6.5f}},
                                    side, 2, kTyre, 2, kTyre));
    }
    children.push_back(block.SwitchNode(2, {block.VertexNode(gear.vertices, gear.normals, block.Chain(parts))}));
  }
  // The strobe on switch 7: the wing tips and the fin top through four flash steps.
  {
    std::vector<int32_t> steps;
    for (int k = 0; k < 4; ++k) {
      Frame lights(block);
      const int32_t points = lights.Points({{-4, -20, 0}, {-4, 20, 0}, {-24, 0, -9}}, kStrobe0 + k);
      steps.push_back(block.VertexNode(lights.vertices, lights.normals, points));
    }
    children.push_back(block.SwitchNode(7, steps));
  }
  // The store slot under the left wing.
  children.push_back(block.SlotNode(0, Pmatrix::Identity(), Ppoint{-2, -10, 1.5f}));
  block.Root(root.vertices, root.normals, {kSkinGrey, kSkinGreen}, 15, block.Chain(children));
  return block.Finish();
}

std::vector<uint8_t> FighterFar() {
  LodBlockWriter block;
  Frame root(block);
  std::vector<int32_t> children = Fuselage(root, 2, 0.0f);
  children.push_back(root.TwoSided({{6, -20, 0}, {6, 20, 0}, {-8, 20, 0}, {-8, -20, 0}}, kUp, 2, kWingTop, 2, kWingBottom));
  children.push_back(root.TwoSided({{-14, 0, -1.2f}, {-25, 0, 0}, {-24, 0, -9}}, Ppoint{0, 1, 0}, 2, kFin, 2, kFin));
  block.Root(root.vertices, root.normals, {}, 0, block.Chain(children));
  return block.Finish();
}

std::vector<uint8_t> Hangar() {
  LodBlockWriter block;
  Frame root(block);
  // A wall: lit outside, dark inside.
  const auto wall = [&](std::initializer_list<Ppoint> corners, Ppoint outward) {
    return root.TwoSided(corners, outward, 3, kWallOutside, 2, kWallInside);
  };
  const auto roof = [&](float x0, float x1) {
    return root.TwoSided({{x0, -40, -40}, {x1, -40, -40}, {x1, 40, -40}, {x0, 40, -40}}, kUp, 3, kRoofTop, 2, kRoofUnder);
  };
  const auto floor = [&](float x0, float x1) {
    return root.OneSided(2, {{x0, -40, 0}, {x1, -40, 0}, {x1, 40, 0}, {x0, 40, 0}}, kUp, kFloor);
  };
  const Ppoint front{1, 0, 0}, back{-1, 0, 0}, left{0, -1, 0}, right{0, 1, 0};
  // The door, hinged along its top edge, swings out and up as degree of freedom 0 grows.
  const Pmatrix hinge = HingeAlongY();
  const Ppoint pivot{50, 0, -30};
  Frame door(block);
  const int32_t panel =
      door.TwoSided({ToPart(hinge, pivot, {50, -25, 0}), ToPart(hinge, pivot, {50, 25, 0}),
                     ToPart(hinge, pivot, {50, 25, -30}), ToPart(hinge, pivot, {50, -25, -30})},
                    ToPart(hinge, Ppoint{}, front), 3, kDoorOutside, 2, kDoorInside);
  const int32_t doorNode = block.DofNode(0, hinge, pivot, door.vertices, door.normals, panel);

  // The front half, its two sides split at y = 0; then the back half. Each splitting node's
  // first list lies on the negative side of its plane.
  const int32_t frontLeft = block.Chain({wall({{50, -40, 0}, {50, -25, 0}, {50, -25, -40}, {50, -40, -40}}, front),
                                         wall({{0, -40, 0}, {50, -40, 0}, {50, -40, -40}, {0, -40, -40}}, left)});
  const int32_t frontRight = block.Chain({wall({{50, 25, 0}, {50, 40, 0}, {50, 40, -40}, {50, 25, -40}}, front),
                                          wall({{0, 40, 0}, {50, 40, 0}, {50, 40, -40}, {0, 40, -40}}, right)});
  const int32_t frontHalf =
      block.Chain({block.SplitNode(Ppoint{0, 1, 0}, 0, frontLeft, frontRight),
                   wall({{50, -25, -30}, {50, 25, -30}, {50, 25, -40}, {50, -25, -40}}, front), roof(0, 50),
                   floor(0, 50), doorNode});
  const int32_t backHalf = block.Chain({wall({{-50, -40, 0}, {-50, 40, 0}, {-50, 40, -40}, {-50, -40, -40}}, back),
                                        wall({{-50, -40, 0}, {0, -40, 0}, {0, -40, -40}, {-50, -40, -40}}, left),
                                        wall({{-50, 40, 0}, {0, 40, 0}, {0, 40, -40}, {-50, 40, -40}}, right),
                                        roof(-50, 0), floor(-50, 0)});
  block.Root(root.vertices, root.normals, {}, 0, block.SplitNode(Ppoint{1, 0, 0}, 0, backHalf, frontHalf));
  return block.Finish();
}

// The airbase's runway, 3000 ft by 150 ft along the model's x axis (its feature's heading turns it
// onto the point data's runway): twelve slabs, the dashed centre line and the threshold bars.
std::vector<uint8_t> Runway() {
  constexpr float kHalfLength = 1500.0f, kHalfWidth = 75.0f;
  LodBlockWriter block;
  Frame root(block);
  std::vector<int32_t> parts;
  for (int k = 0; k < 12; ++k) {
    const float x0 = -kHalfLength + 250.0f * static_cast<float>(k), x1 = x0 + 250.0f;
    parts.push_back(root.Plain(6, {{x0, -kHalfWidth, 0}, {x1, -kHalfWidth, 0}, {x1, kHalfWidth, 0}, {x0, kHalfWidth, 0}},
                               kAsphalt, 1.0f / 200.0f));
  }
  // The markings, drawn over the surface: a flat object draws in its own order.
  for (int k = 0; k < 27; ++k) {
    const float x0 = -1340.0f + 100.0f * static_cast<float>(k);
    parts.push_back(root.Plain(2, {{x0, -2, 0}, {x0 + 50, -2, 0}, {x0 + 50, 2, 0}, {x0, 2, 0}}, kMarking));
  }
  for (const float x0 : {-kHalfLength + 10.0f, kHalfLength - 30.0f}) {
    parts.push_back(root.Plain(2, {{x0, -60, 0}, {x0 + 20, -60, 0}, {x0 + 20, 60, 0}, {x0, 60, 0}}, kMarking));
  }
  block.Root(root.vertices, root.normals, {kRunwaySurface}, 0, block.Chain(parts));
  return block.Finish();
}

// The fighter's shadow: its flat outline, one unit from the nose to the middle (the drawable scales
// it by the fighter's radius), a hair above the ground so that it is not lost in it.
std::vector<uint8_t> FighterShadow() {
  LodBlockWriter block;
  Frame root(block);
  constexpr float z = -0.02f;
  std::vector<int32_t> parts;
  parts.push_back(root.Plain(2, {{-0.93f, -0.11f, z}, {0.93f, -0.02f, z}, {0.93f, 0.02f, z}, {-0.93f, 0.11f, z}}, kShadow));
  parts.push_back(root.Plain(2, {{-0.45f, -0.75f, z}, {0.25f, -0.1f, z}, {0.25f, 0.1f, z}, {-0.45f, 0.75f, z}}, kShadow));
  parts.push_back(root.Plain(2, {{-0.93f, -0.3f, z}, {-0.7f, -0.05f, z}, {-0.7f, 0.05f, z}, {-0.93f, 0.3f, z}}, kShadow));
  block.Root(root.vertices, root.normals, {}, 0, block.Chain(parts));
  return block.Finish();
}

std::vector<uint8_t> Beacon() {
  LodBlockWriter block;
  Frame root(block);
  std::vector<int32_t> parts;
  const Ppoint corners[4] = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
  for (int k = 0; k < 4; ++k) {
    const Ppoint a = corners[k], b = corners[(k + 1) % 4];
    parts.push_back(root.OneSided(3, {a, b, Ppoint{b.x, b.y, -30}, Ppoint{a.x, a.y, -30}},
                                  Ppoint{a.x + b.x, a.y + b.y, 0}, kPole));
  }
  // The lamp head turns about the pole's axis with degree of freedom 0 (the script turns it).
  const Pmatrix axis = AxisUp();
  const Ppoint pivot{0, 0, -32};
  Frame head(block);
  const int32_t reflector =
      head.TwoSided({ToPart(axis, pivot, {1.5f, -1, -31}), ToPart(axis, pivot, {1.5f, 1, -31}),
                     ToPart(axis, pivot, {1.5f, 1, -33}), ToPart(axis, pivot, {1.5f, -1, -33})},
                    ToPart(axis, Ppoint{}, Ppoint{1, 0, 0}), 2, kLampHead, 2, kLampHead);
  parts.push_back(block.DofNode(0, axis, pivot, head.vertices, head.normals, reflector));
  // The beams on switch 1: bits 4k, 4k + 1 and 4k + 2 for beam k; bits 3 and 7 name nothing.
  std::vector<int32_t> beams;
  const int32_t nothing = block.SlotNode(9, Pmatrix::Identity(), Ppoint{});
  for (int k = 0; k < 3; ++k) {
    for (const int32_t colour : {kLampWhite, kLampGreen, kLampWhite}) {
      Frame light(block);
      const int32_t point = light.Points({{0, 0, -32.0f - 0.5f * static_cast<float>(k)}}, colour);
      beams.push_back(block.VertexNode(light.vertices, light.normals, point));
    }
    if (k < 2) beams.push_back(nothing);
  }
  parts.push_back(block.SwitchNode(1, beams));
  block.Root(root.vertices, root.normals, {}, 9, block.Chain(parts));
  return block.Finish();
}

// A 256-entry palette: greys in the first half, greens in the second (red in the low byte).
std::vector<uint32_t> SkinPalette() {
  std::vector<uint32_t> palette(256);
  for (uint32_t i = 0; i < 256; ++i) {
    const uint32_t v = 2 * (i % 128);
    const uint32_t r = i < 128 ? v : v / 3, g = v, b = i < 128 ? v : v / 4;
    palette[i] = 0xFF000000u | b << 16 | g << 8 | r;
  }
  return palette;
}

// Blotches of two shades over `side` x `side` texels, from palette entries base to base + 63.
std::vector<uint8_t> Camouflage(int side, uint8_t base, uint32_t seed) {
  std::vector<uint8_t> texels(static_cast<size_t>(side * side));
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      const float a = std::sin(0.37f * static_cast<float>(x + static_cast<int>(seed))) +
                      std::cos(0.29f * static_cast<float>(y) + 0.11f * static_cast<float>(x));
      texels[static_cast<size_t>(y * side + x)] = static_cast<uint8_t>(base + (a > 0.3f ? 40 : 20) + (x * 7 + y * 3) % 8);
    }
  }
  return texels;
}

ObjectParent::Description Object(float radius, Ppoint low, Ppoint high, int16_t textureSets, int8_t switches,
                                 int8_t dofs, std::vector<PositionRecord> slots,
                                 std::vector<LodReferenceRecord> references) {
  ObjectParent::Description object;
  ObjectRecord& r = object.record;
  r.radius = radius;
  r.minX = low.x;
  r.maxX = high.x;
  r.minY = low.y;
  r.maxY = high.y;
  r.minZ = low.z;
  r.maxZ = high.z;
  r.textureSets = textureSets;
  r.lods = static_cast<int8_t>(references.size());
  r.switches = switches;
  r.dofs = dofs;
  r.slots = static_cast<int8_t>(slots.size());
  object.positions = std::move(slots);
  object.references = std::move(references);
  return object;
}

LodReferenceRecord Reference(Lod lod, float range) { return LodReferenceRecord{2 * lod, range}; }

}  // namespace

void WriteSampleObjects(const Installation& data) {
  ObjectLibraryImage image;
  image.colours.assign(std::begin(kColours), std::end(kColours));
  image.litColours = kColourCount;
  image.palettes = {SkinPalette()};
  image.textures = {{32, 0x80, 0, 0, Camouflage(32, 64, 0)},
                    {32, 0x80, 0, 0, Camouflage(32, 128, 5)},
                    {64, 0x80, 0, 0, Camouflage(64, 16, 9)}};
  image.lods = {{0, FighterNear()}, {0, FighterFar()}, {0, Hangar()}, {0, Runway()}, {0, Beacon()}, {0, FighterShadow()}};
  image.objects.resize(SampleObject::count);
  const ObjectParent::Description fighter =
      Object(27, {-25, -20, -9}, {25, 20, 7}, 2, 10, 8, {PositionRecord{-2, -10, 1.5f}},
             {Reference(kFighterNear, kSampleFighterNearRange), Reference(kFighterFar, 40000)});
  for (int n = 0; n < 3; ++n) image.objects[static_cast<size_t>(SampleObject::fighter + n)] = fighter;
  image.objects[SampleObject::fighterShadow] =
      Object(1.5f, {-0.93f, -0.75f, -0.02f}, {0.93f, 0.75f, 0}, 1, 0, 0, {}, {Reference(kShadowLod, 60000)});
  const ObjectParent::Description runway =
      Object(1502, {-1500, -75, 0}, {1500, 75, 0}, 1, 0, 0, {}, {Reference(kRunwayLod, 60000)});
  const ObjectParent::Description hangar =
      Object(76, {-50, -40, -40}, {50, 40, 0}, 1, 0, 1, {}, {Reference(kHangarLod, 30000)});
  const ObjectParent::Description beacon =
      Object(33, {-1.5f, -1.5f, -33}, {1.5f, 1.5f, 0}, 1, 2, 1, {}, {Reference(kBeaconLod, 30000)});
  for (int n = 0; n < 2; ++n) {
    image.objects[static_cast<size_t>(SampleObject::runway + n)] = runway;
    image.objects[static_cast<size_t>(SampleObject::hangar + n)] = hangar;
    image.objects[static_cast<size_t>(SampleObject::beacon + n)] = beacon;
  }
  AddSampleGroundObjects(image);
  AddSampleCloudModels(image);
  AddSamplePilotModels(image);
  AddSampleBreakUpModel(image);
  AddSampleWreckageModels(image);
  AddSampleExitMenuModel(image);
  AddSampleLandingSpotModel(image);
  AddSampleMarkerModel(image);
  AddSampleCockpitModel(image);
  const ObjectLibraryFiles files = WriteObjectLibrary(image);
  const std::string base = kSampleObjectBase;
  data.WriteBytes(base + ".HDR", files.header);
  data.WriteBytes(base + ".LOD", files.lod);
  data.WriteBytes(base + ".TEX", files.tex);
  data.WriteText("sim\\acdata\\strobetypes.lst",
                 "; The strobe timing of object types: the count of entries, then for each the object\n"
                 "; number, the flash period in milliseconds and its divisor.\n"
                 "3\n"
                 "101 1200 6\n"
                 "102 1200 6\n"
                 "103 1200 6\n");
}

// The ground models: boxes and slabs of lit faces, built in code.
#include "SampleGroundObjects.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "graphics/objects/LodBlockWriter.h"

namespace {

// One vertex block's points and face normals, and the lit faces over them.
class Faces {
 public:
  explicit Faces(LodBlockWriter& block) : block_(block) {}

  // A one-sided lit face over four corners (counter-clockwise seen from outside), facing `out`.
  void Quad(const std::array<Ppoint, 4>& corners, Ppoint out, int32_t colour) {
    const float length = std::sqrt(out.x * out.x + out.y * out.y + out.z * out.z);
    const Ppoint n{out.x / length, out.y / length, out.z / length};
    std::vector<int32_t> numbers;
    for (const Ppoint& p : corners) {
      numbers.push_back(static_cast<int32_t>(points.size()));
      points.push_back(p);
    }
    normals.push_back(n);
    const float d = -(n.x * corners[0].x + n.y * corners[0].y + n.z * corners[0].z);
    const BlockPrim prim = BlockPrim::Of(3, numbers).Colour(colour).Plane(n, d).Intensity(
        static_cast<int32_t>(normals.size() - 1));
    nodes.push_back(block_.Node(kOneSidedNode, block_.Primitive(prim)));
  }

  // The six faces of the box from `low` to `high` (z down: low.z is its top).
  void Box(Ppoint low, Ppoint high, int32_t colour) {
    const float x0 = low.x, x1 = high.x, y0 = low.y, y1 = high.y, z0 = low.z, z1 = high.z;
    Quad({{{x1, y0, z0}, {x1, y1, z0}, {x1, y1, z1}, {x1, y0, z1}}}, {1, 0, 0}, colour);
    Quad({{{x0, y1, z0}, {x0, y0, z0}, {x0, y0, z1}, {x0, y1, z1}}}, {-1, 0, 0}, colour);
    Quad({{{x1, y1, z0}, {x0, y1, z0}, {x0, y1, z1}, {x1, y1, z1}}}, {0, 1, 0}, colour);
    Quad({{{x0, y0, z0}, {x1, y0, z0}, {x1, y0, z1}, {x0, y0, z1}}}, {0, -1, 0}, colour);
    Quad({{{x0, y0, z0}, {x0, y1, z0}, {x1, y1, z0}, {x1, y0, z0}}}, {0, 0, -1}, colour);
    Quad({{{x0, y1, z1}, {x0, y0, z1}, {x1, y0, z1}, {x1, y1, z1}}}, {0, 0, 1}, colour);
  }

  // The faces as the root of the block.
  std::vector<uint8_t> AsRoot() {
    block_.Root(points, normals, {}, 0, block_.Chain(nodes));
    return block_.Finish();
  }
  // The faces as a vertex node of their own.
  int32_t AsNode() { return block_.VertexNode(points, normals, block_.Chain(nodes)); }

  std::vector<Ppoint> points, normals;
  std::vector<int32_t> nodes;

 private:
  LodBlockWriter& block_;
};

// The colours this file adds, numbered from the first it appends.
enum Colour : int32_t {
  kHull,
  kTurret,
  kTrack,
  kSkin,
  kTrousers,
  kDeck,
  kPier,
  kWall,
  kRoof,
  kShed,
  kShedRoof,
  kTunic0,  // eight, one per facing
  kRubble = kTunic0 + 8,
  kCharred,
  kSand,
  kColourCount
};

const BankColor kColours[kColourCount] = {
    {0.33f, 0.38f, 0.20f, 1}, {0.27f, 0.31f, 0.16f, 1}, {0.15f, 0.15f, 0.13f, 1}, {0.80f, 0.62f, 0.48f, 1},
    {0.25f, 0.28f, 0.18f, 1}, {0.52f, 0.50f, 0.47f, 1}, {0.62f, 0.60f, 0.56f, 1}, {0.78f, 0.70f, 0.58f, 1},
    {0.45f, 0.20f, 0.15f, 1}, {0.55f, 0.57f, 0.60f, 1}, {0.30f, 0.34f, 0.40f, 1},
    // The facings: red, orange, yellow, green, cyan, blue, violet, white.
    {0.90f, 0.15f, 0.10f, 1}, {0.95f, 0.55f, 0.10f, 1}, {0.95f, 0.90f, 0.15f, 1}, {0.15f, 0.80f, 0.20f, 1},
    {0.15f, 0.85f, 0.85f, 1}, {0.15f, 0.25f, 0.90f, 1}, {0.65f, 0.20f, 0.85f, 1}, {0.95f, 0.95f, 0.95f, 1},
    // Rubble and the scorched ground under it.
    {0.36f, 0.33f, 0.30f, 1}, {0.09f, 0.08f, 0.07f, 1},
    // The alternate equipment's sand.
    {0.66f, 0.58f, 0.40f, 1}};

// Bridge deck: 100 ft long, 24 ft wide, 2 ft thick, its top `kDeckHeight` above the foot at the
// centre and rising 1 in 14 forwards (z down).
constexpr float kDeckHalfLength = 50.0f, kDeckHalfWidth = 12.0f, kDeckHeight = 10.0f, kDeckSlope = 1.0f / 14.0f;

std::vector<uint8_t> Vehicle(int32_t base) {
  LodBlockWriter block;
  Faces faces(block);
  faces.Box({-12, -6, -5}, {12, 6, -1.5f}, base + kHull);
  faces.Box({-11, -6.5f, -2}, {11, -4, 0}, base + kTrack);
  faces.Box({-11, 4, -2}, {11, 6.5f, 0}, base + kTrack);
  faces.Box({-5, -4, -8}, {4, 4, -5}, base + kTurret);
  faces.Box({4, -0.5f, -7}, {16, 0.5f, -6}, base + kTurret);
  return faces.AsRoot();
}

// A two-wheeled trailer in the body colour, its drawbar forward along -x: towed facing away from
// its vehicle, the bar reaches back to the vehicle's tail.
std::vector<uint8_t> Trailer(int32_t base, int32_t body) {
  LodBlockWriter block;
  Faces faces(block);
  faces.Box({-4, -3, -4}, {4, 3, -1.5f}, base + body);
  faces.Box({-1.2f, -3.6f, -2.4f}, {1.2f, -3, 0}, base + kTrack);
  faces.Box({-1.2f, 3, -2.4f}, {1.2f, 3.6f, 0}, base + kTrack);
  faces.Box({-10, -0.3f, -2.2f}, {-4, 0.3f, -1.6f}, base + kTrack);
  return faces.AsRoot();
}

// One figure facing +x, its legs `stride` feet apart along x (0 standing).
int32_t Figure(LodBlockWriter& block, int32_t base, int facing, float stride) {
  Faces faces(block);
  faces.Box({-0.5f, -0.9f, -5.2f}, {0.5f, 0.9f, -2.8f}, base + kTunic0 + facing);
  faces.Box({-0.4f, -0.4f, -6.0f}, {0.4f, 0.4f, -5.2f}, base + kSkin);
  faces.Box({-0.3f + stride, -0.8f, -2.8f}, {0.3f + stride, -0.1f, 0.0f}, base + kTrousers);
  faces.Box({-0.3f - stride, 0.1f, -2.8f}, {0.3f - stride, 0.8f, 0.0f}, base + kTrousers);
  return faces.AsNode();
}

std::vector<uint8_t> Infantry(int32_t base) {
  LodBlockWriter block;
  constexpr float kStrides[4] = {0.0f, 0.6f, 0.0f, -0.6f};
  std::vector<int32_t> walking, standing;
  for (int facing = 0; facing < 8; ++facing) {
    for (const float stride : kStrides) walking.push_back(Figure(block, base, facing, stride));
    standing.push_back(Figure(block, base, facing, 0.0f));
  }
  const int32_t switches = block.Chain({block.SwitchNode(0, walking), block.SwitchNode(1, standing)});
  block.Root({}, {}, {}, 0, switches);
  return block.Finish();
}

float DeckTop(float x) { return -(kDeckHeight + x * kDeckSlope); }

std::vector<uint8_t> Deck(int32_t base) {
  LodBlockWriter block;
  Faces faces(block);
  const float a = -kDeckHalfLength, b = kDeckHalfLength, w = kDeckHalfWidth;
  const float ta = DeckTop(a), tb = DeckTop(b), ba = ta + 2.0f, bb = tb + 2.0f;
  const Ppoint up{-kDeckSlope, 0, -1}, down{kDeckSlope, 0, 1};
  faces.Quad({{{a, -w, ta}, {a, w, ta}, {b, w, tb}, {b, -w, tb}}}, up, base + kDeck);
  faces.Quad({{{a, w, ba}, {a, -w, ba}, {b, -w, bb}, {b, w, bb}}}, down, base + kDeck);
  faces.Quad({{{a, -w, ta}, {b, -w, tb}, {b, -w, bb}, {a, -w, ba}}}, {0, -1, 0}, base + kPier);
  faces.Quad({{{b, w, tb}, {a, w, ta}, {a, w, ba}, {b, w, bb}}}, {0, 1, 0}, base + kPier);
  faces.Quad({{{b, -w, tb}, {b, w, tb}, {b, w, bb}, {b, -w, bb}}}, {1, 0, 0}, base + kPier);
  faces.Quad({{{a, w, ta}, {a, -w, ta}, {a, -w, ba}, {a, w, ba}}}, {-1, 0, 0}, base + kPier);
  return faces.AsRoot();
}

std::vector<uint8_t> Pylon(int32_t base) {
  LodBlockWriter block;
  Faces faces(block);
  faces.Box({-3, -9, -(kDeckHeight - 2.0f)}, {3, 9, 0}, base + kPier);
  return faces.AsRoot();
}

std::vector<uint8_t> Building(int32_t base) {
  LodBlockWriter block;
  Faces faces(block);
  faces.Box({-15, -10, -25}, {15, 10, 0}, base + kWall);
  faces.Box({-16, -11, -26}, {16, 11, -25}, base + kRoof);
  return faces.AsRoot();
}

std::vector<uint8_t> Warehouse(int32_t base) {
  LodBlockWriter block;
  Faces faces(block);
  faces.Box({-30, -20, -16}, {30, 20, 0}, base + kShed);
  // The gable: two roof slopes and the two triangular ends (a corner repeated).
  faces.Quad({{{-30, -20, -16}, {-30, 0, -24}, {30, 0, -24}, {30, -20, -16}}}, {0, -1, -2.5f}, base + kShedRoof);
  faces.Quad({{{30, 20, -16}, {30, 0, -24}, {-30, 0, -24}, {-30, 20, -16}}}, {0, 1, -2.5f}, base + kShedRoof);
  faces.Quad({{{30, -20, -16}, {30, 0, -24}, {30, 20, -16}, {30, 20, -16}}}, {1, 0, 0}, base + kShed);
  faces.Quad({{{-30, 20, -16}, {-30, 0, -24}, {-30, -20, -16}, {-30, -20, -16}}}, {-1, 0, 0}, base + kShed);
  return faces.AsRoot();
}

// A destroyed structure: a scorched slab over its footprint (half sizes), heaps of rubble on it
// and one broken wall standing; `low` is its lowest top (z down).
std::vector<uint8_t> Rubble(int32_t base, float hx, float hy, Ppoint* low) {
  LodBlockWriter block;
  Faces faces(block);
  faces.Box({-hx, -hy, -1.0f}, {hx, hy, 0}, base + kCharred);
  faces.Box({-0.6f * hx, -0.5f * hy, -0.2f * hx}, {-0.1f * hx, 0.1f * hy, -1.0f}, base + kRubble);
  faces.Box({0.1f * hx, -0.6f * hy, -0.15f * hx}, {0.6f * hx, 0.25f * hy, -1.0f}, base + kRubble);
  faces.Box({-0.2f * hx, 0.4f * hy, -0.3f * hx}, {0.2f * hx, 0.7f * hy, -1.0f}, base + kWall);
  *low = {-hx, -hy, -0.3f * hx};
  return faces.AsRoot();
}

// The object record of a model without slots: its box, radius to its farthest corner, the
// switches it has and its one level of detail.
ObjectParent::Description Object(Ppoint low, Ppoint high, int8_t switches, int32_t lod, float range) {
  ObjectParent::Description object;
  ObjectRecord& r = object.record;
  const float fx = std::fmax(std::fabs(low.x), std::fabs(high.x)), fy = std::fmax(std::fabs(low.y), std::fabs(high.y)),
              fz = std::fmax(std::fabs(low.z), std::fabs(high.z));
  r.radius = std::sqrt(fx * fx + fy * fy + fz * fz);
  r.minX = low.x;
  r.maxX = high.x;
  r.minY = low.y;
  r.maxY = high.y;
  r.minZ = low.z;
  r.maxZ = high.z;
  r.textureSets = 1;
  r.lods = 1;
  r.switches = switches;
  object.references = {LodReferenceRecord{2 * lod, range}};
  return object;
}

}  // namespace

void AddSampleGroundObjects(ObjectLibraryImage& image) {
  const auto base = static_cast<int32_t>(image.colours.size());
  image.colours.insert(image.colours.end(), std::begin(kColours), std::end(kColours));
  image.litColours = static_cast<int>(image.colours.size());
  const auto add = [&image](std::vector<uint8_t> block) {
    image.lods.push_back(ObjectLibraryImage::Lod{0, std::move(block)});
    return static_cast<int32_t>(image.lods.size() - 1);
  };
  const auto place = [&image](int number, int count, const ObjectParent::Description& object) {
    for (int n = 0; n < count; ++n) image.objects[static_cast<size_t>(number + n)] = object;
  };
  const ObjectParent::Description vehicle = Object({-12, -6.5f, -8}, {16, 6.5f, 0}, 0, add(Vehicle(base)), 30000);
  place(SampleGroundObject::vehicle, 4, vehicle);
  place(121, 4, vehicle);
  const Ppoint trailerLow{-10, -3.6f, -4}, trailerHigh{4, 3.6f, 0};
  place(SampleGroundObject::trailer, 1, Object(trailerLow, trailerHigh, 0, add(Trailer(base, kHull)), 20000));
  place(SampleGroundObject::trailer + 1, 1, Object(trailerLow, trailerHigh, 0, add(Trailer(base, kSand)), 20000));
  place(SampleGroundObject::infantry, 2, Object({-1, -1, -6}, {1, 1, 0}, 2, add(Infantry(base)), 12000));
  place(SampleGroundObject::deck, 1,
        Object({-kDeckHalfLength, -kDeckHalfWidth, DeckTop(kDeckHalfLength)},
               {kDeckHalfLength, kDeckHalfWidth, DeckTop(-kDeckHalfLength) + 2.0f}, 0, add(Deck(base)), 40000));
  place(SampleGroundObject::pylon, 1, Object({-3, -9, -(kDeckHeight - 2.0f)}, {3, 9, 0}, 0, add(Pylon(base)), 40000));
  place(SampleGroundObject::building, 2, Object({-16, -11, -26}, {16, 11, 0}, 0, add(Building(base)), 30000));
  place(SampleGroundObject::warehouse, 2, Object({-30, -20, -24}, {30, 20, 0}, 0, add(Warehouse(base)), 30000));
  // The destroyed looks, over the footprints of the hangar, the bridge span and the building.
  for (const auto& [number, hx, hy] : {std::array<float, 3>{SampleGroundObject::hangarRubble, 50, 40},
                                      std::array<float, 3>{SampleGroundObject::spanRubble, kDeckHalfLength, kDeckHalfWidth},
                                      std::array<float, 3>{SampleGroundObject::buildingRubble, 16, 11}}) {
    Ppoint low{};
    const int32_t lod = add(Rubble(base, hx, hy, &low));
    place(static_cast<int>(number), 1, Object(low, {hx, hy, 0}, 0, lod, 30000));
  }
}

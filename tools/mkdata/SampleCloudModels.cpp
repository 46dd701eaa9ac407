// The cloud models: heaps of white boxes of lit faces, built in code.
#include "SampleCloudModels.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "graphics/objects/LodBlockWriter.h"

namespace {

// One box of lit faces of a heap: its centre across (x, y), its half-width and its height above the
// heap's base.
struct Puff {
  float x, y, half, height;
};

// The heap's vertex block: its points, face normals and one-sided faces.
class Heap {
 public:
  explicit Heap(LodBlockWriter& block) : block_(block) {}

  void Quad(const std::array<Ppoint, 4>& corners, Ppoint n, int32_t colour) {
    std::vector<int32_t> numbers;
    for (const Ppoint& p : corners) {
      numbers.push_back(static_cast<int32_t>(points_.size()));
      points_.push_back(p);
    }
    normals_.push_back(n);
    const float d = -(n.x * corners[0].x + n.y * corners[0].y + n.z * corners[0].z);
    const BlockPrim prim = BlockPrim::Of(3, numbers).Colour(colour).Plane(n, d).Intensity(
        static_cast<int32_t>(normals_.size() - 1));
    nodes_.push_back(block_.Node(kOneSidedNode, block_.Primitive(prim)));
  }

  // The puff's box from the base (z 0) up to its height; its underside takes the darker colour.
  void Add(const Puff& p, int32_t side, int32_t under) {
    const float x0 = p.x - p.half, x1 = p.x + p.half, y0 = p.y - p.half, y1 = p.y + p.half;
    const float z0 = -p.height, z1 = 0.0f;
    Quad({{{x1, y0, z0}, {x1, y1, z0}, {x1, y1, z1}, {x1, y0, z1}}}, {1, 0, 0}, side);
    Quad({{{x0, y1, z0}, {x0, y0, z0}, {x0, y0, z1}, {x0, y1, z1}}}, {-1, 0, 0}, side);
    Quad({{{x1, y1, z0}, {x0, y1, z0}, {x0, y1, z1}, {x1, y1, z1}}}, {0, 1, 0}, side);
    Quad({{{x0, y0, z0}, {x1, y0, z0}, {x1, y0, z1}, {x0, y0, z1}}}, {0, -1, 0}, side);
    Quad({{{x0, y0, z0}, {x0, y1, z0}, {x1, y1, z0}, {x1, y0, z0}}}, {0, 0, -1}, side);
    Quad({{{x0, y1, z1}, {x0, y0, z1}, {x1, y0, z1}, {x1, y1, z1}}}, {0, 0, 1}, under);
  }

  std::vector<uint8_t> AsRoot() {
    block_.Root(points_, normals_, {}, 0, block_.Chain(nodes_));
    return block_.Finish();
  }

 private:
  LodBlockWriter& block_;
  std::vector<Ppoint> points_, normals_;
  std::vector<int32_t> nodes_;
};

enum Colour : int32_t { kTop, kBase, kColourCount };

const BankColor kColours[kColourCount] = {{0.96f, 0.96f, 0.98f, 1}, {0.62f, 0.64f, 0.68f, 1}};

const std::vector<Puff> kCumulus = {
    {0, 0, 900, 1400}, {700, 500, 600, 1000}, {-750, -300, 650, 900}, {200, -800, 500, 800}};
const std::vector<Puff> kTowering = {
    {0, 0, 1100, 4000}, {900, 400, 700, 2400}, {-800, -500, 800, 2000}, {300, 1000, 600, 1600}};

// The object record of one heap: its box, the radius to the box's farthest corner, one level of
// detail.
ObjectParent::Description Object(const std::vector<Puff>& puffs, int32_t lod) {
  Ppoint low{0, 0, 0}, high{0, 0, 0};
  for (const Puff& p : puffs) {
    low = Ppoint{std::fmin(low.x, p.x - p.half), std::fmin(low.y, p.y - p.half), std::fmin(low.z, -p.height)};
    high = Ppoint{std::fmax(high.x, p.x + p.half), std::fmax(high.y, p.y + p.half), 0.0f};
  }
  ObjectParent::Description object;
  ObjectRecord& r = object.record;
  const float fx = std::fmax(-low.x, high.x), fy = std::fmax(-low.y, high.y), fz = -low.z;
  r.radius = std::sqrt(fx * fx + fy * fy + fz * fz);
  r.minX = low.x;
  r.maxX = high.x;
  r.minY = low.y;
  r.maxY = high.y;
  r.minZ = low.z;
  r.maxZ = high.z;
  r.textureSets = 1;
  r.lods = 1;
  object.references = {LodReferenceRecord{2 * lod, 200000}};
  return object;
}

}  // namespace

void AddSampleCloudModels(ObjectLibraryImage& image) {
  const auto base = static_cast<int32_t>(image.colours.size());
  image.colours.insert(image.colours.end(), std::begin(kColours), std::end(kColours));
  image.litColours = static_cast<int>(image.colours.size());
  if (image.objects.size() < SampleCloudModel::end) image.objects.resize(SampleCloudModel::end);
  const auto add = [&](const std::vector<Puff>& puffs, int number) {
    LodBlockWriter block;
    Heap heap(block);
    for (const Puff& p : puffs) heap.Add(p, base + kTop, base + kBase);
    image.lods.push_back(ObjectLibraryImage::Lod{0, heap.AsRoot()});
    image.objects[static_cast<size_t>(number)] = Object(puffs, static_cast<int32_t>(image.lods.size() - 1));
  };
  add(kCumulus, SampleCloudModel::cumulus);
  add(kTowering, SampleCloudModel::towering);
}

#pragma once
// Models made of boxes of one-sided lit faces, for the sample's small models.
#include <array>
#include <cstdint>
#include <vector>

#include "graphics/objects/LodBlockWriter.h"

// A box by its centre and half sizes (feet, z down).
struct Box {
  Ppoint centre;
  Ppoint half;
};

// One vertex block of boxes of one-sided lit faces.
class Boxes {
 public:
  explicit Boxes(LodBlockWriter& block) : block_(block) {}

  void Add(const Box& b, int32_t colour) {
    const float x0 = b.centre.x - b.half.x, x1 = b.centre.x + b.half.x;
    const float y0 = b.centre.y - b.half.y, y1 = b.centre.y + b.half.y;
    const float z0 = b.centre.z - b.half.z, z1 = b.centre.z + b.half.z;
    Quad({{{x1, y0, z0}, {x1, y1, z0}, {x1, y1, z1}, {x1, y0, z1}}}, {1, 0, 0}, colour);
    Quad({{{x0, y1, z0}, {x0, y0, z0}, {x0, y0, z1}, {x0, y1, z1}}}, {-1, 0, 0}, colour);
    Quad({{{x1, y1, z0}, {x0, y1, z0}, {x0, y1, z1}, {x1, y1, z1}}}, {0, 1, 0}, colour);
    Quad({{{x0, y0, z0}, {x1, y0, z0}, {x1, y0, z1}, {x0, y0, z1}}}, {0, -1, 0}, colour);
    Quad({{{x0, y0, z0}, {x0, y1, z0}, {x1, y1, z0}, {x1, y0, z0}}}, {0, 0, -1}, colour);
    Quad({{{x0, y1, z1}, {x0, y0, z1}, {x1, y0, z1}, {x1, y1, z1}}}, {0, 0, 1}, colour);
  }
  // The boxes as a vertex node of their own (a switch child).
  int32_t AsNode() { return block_.VertexNode(points_, normals_, block_.Chain(nodes_)); }
  // The boxes as the block's root, with further nodes after them.
  std::vector<uint8_t> AsRoot(std::vector<int32_t> more = {}) {
    std::vector<int32_t> nodes = nodes_;
    nodes.insert(nodes.end(), more.begin(), more.end());
    block_.Root(points_, normals_, {}, 0, block_.Chain(nodes));
    return block_.Finish();
  }

 private:
  void Quad(const std::array<Ppoint, 4>& corners, Ppoint n, int32_t colour) {
    std::vector<int32_t> numbers;
    for (const Ppoint& p : corners) {
      numbers.push_back(static_cast<int32_t>(points_.size()));
      points_.push_back(p);
    }
    normals_.push_back(n);
    const float d = -(n.x * corners[0].x + n.y * corners[0].y + n.z * corners[0].z);
    const BlockPrim prim =
        BlockPrim::Of(3, numbers).Colour(colour).Plane(n, d).Intensity(static_cast<int32_t>(normals_.size() - 1));
    nodes_.push_back(block_.Node(kOneSidedNode, block_.Primitive(prim)));
  }

  LodBlockWriter& block_;
  std::vector<Ppoint> points_, normals_;
  std::vector<int32_t> nodes_;
};


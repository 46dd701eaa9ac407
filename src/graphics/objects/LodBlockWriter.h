#pragma once
// Writes level-of-detail blocks (LodBlockRecords.h): the sample installation's models and the
// tests' fixtures are made with it. Records are added bottom-up (a node's children before the
// node that names them), each call returning the record's offset in the node data; the root is
// kept at offset 0 and filled by Root. Finish lays out the block and the tag list in the decode
// order the reader walks.
//
//   LodBlockWriter block;
//   const int32_t quad = block.Primitive(BlockPrim::Polygon(2, {0, 1, 2, 3}).Colour(5));
//   block.Root({corners}, {}, {}, 0, block.Node(kPrimNode, quad));
//   std::vector<uint8_t> bytes = block.Finish();
#include <cstdint>
#include <map>
#include <variant>
#include <vector>

#include "graphics/objects/LodBlockRecords.h"
#include "graphics/objects/ObjectMath.h"

// A primitive to write.
struct BlockPrim {
  int32_t type = 2;
  std::vector<int32_t> vertices;
  int32_t colour = 0;                // one colour number
  std::vector<int32_t> colours;      // or one per vertex (G forms)
  int32_t intensity = 0;             // one intensity number
  std::vector<int32_t> intensities;  // or one per vertex (GL forms)
  int32_t texture = 0;
  std::vector<float> uvs;  // u, v per vertex
  Ppoint normal;
  float d = 0.0f;

  static BlockPrim Of(int32_t type, std::vector<int32_t> vertices) {
    BlockPrim prim;
    prim.type = type;
    prim.vertices = std::move(vertices);
    return prim;
  }
  BlockPrim& Colour(int32_t c) { colour = c; return *this; }
  BlockPrim& Colours(std::vector<int32_t> c) { colours = std::move(c); return *this; }
  BlockPrim& Intensity(int32_t i) { intensity = i; return *this; }
  BlockPrim& Intensities(std::vector<int32_t> i) { intensities = std::move(i); return *this; }
  BlockPrim& Texture(int32_t t, std::vector<float> coordinates) {
    texture = t;
    uvs = std::move(coordinates);
    return *this;
  }
  BlockPrim& Plane(Ppoint n, float distance) {
    normal = n;
    d = distance;
    return *this;
  }
};

class LodBlockWriter {
 public:
  LodBlockWriter();

  // Arrays; an empty one is at offset 0 (not read).
  int32_t Points(const std::vector<Ppoint>& points);
  int32_t Ints(const std::vector<int32_t>& values);
  int32_t Floats(const std::vector<float>& values);
  int32_t Primitive(const BlockPrim& prim);

  // The root at offset 0: its vertices and normals, texture list and script, and its first child.
  void Root(const std::vector<Ppoint>& vertices, const std::vector<Ppoint>& normals,
            const std::vector<int32_t>& textures, int32_t script, int32_t child, int32_t dynamicCount = 0,
            int32_t firstDynamic = 0);
  int32_t VertexNode(const std::vector<Ppoint>& vertices, const std::vector<Ppoint>& normals, int32_t child,
                     int32_t dynamicCount = 0, int32_t firstDynamic = 0);
  int32_t DofNode(int32_t dof, const Pmatrix& rotation, Ppoint pivot, const std::vector<Ppoint>& vertices,
                  const std::vector<Ppoint>& normals, int32_t child);
  int32_t SlotNode(int32_t slot, const Pmatrix& rotation, Ppoint position);
  int32_t SwitchNode(int32_t switchNumber, const std::vector<int32_t>& children);
  int32_t SplitNode(Ppoint normal, float d, int32_t first, int32_t second);
  // Types 7 and 9.
  int32_t Node(BSPNodeType type, int32_t prim);
  int32_t TwoSidedNode(int32_t front, int32_t back);
  int32_t BillboardNode(const std::vector<Ppoint>& vertices, int32_t kind, int32_t child);
  int32_t LightNode(int32_t prim, Ppoint normal, float d, int32_t frontColour, int32_t backColour);
  // Links the nodes into a list, each the next sibling of the one before; the first's offset.
  int32_t Chain(const std::vector<int32_t>& nodes);

  // The block: tag count, tags in decode order, node data.
  std::vector<uint8_t> Finish() const;
  // The tags alone.
  std::vector<int32_t> Tags() const;

 private:
  using Record = std::variant<VertexNodeRecord, RootNodeRecord, SlotNodeRecord, DofNodeRecord, SwitchNodeRecord,
                              SplitNodeRecord, PrimNodeRecord, TwoSidedNodeRecord, BillboardNodeRecord,
                              LightNodeRecord>;
  struct Entry {
    BSPNodeType type;
    Record record;
  };
  template <class R>
  int32_t Add(BSPNodeType type, const R& record);
  int32_t Bytes(const std::vector<uint8_t>& bytes);
  NodeHeadRecord& Head(int32_t offset);
  void TagChain(int32_t offset, std::vector<int32_t>& tags, int depth) const;

  std::vector<uint8_t> data_;
  std::map<int32_t, Entry> nodes_;
};

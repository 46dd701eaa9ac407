/*
 * Builds node data by appending: arrays and primitives enter data_ as final bytes, while nodes
 * just reserve their bytes there and stay editable in nodes_ under the same offset. That lets
 * Chain set sibling links, and Root fill the record at offset 0, after other records were added.
 * Returned offsets count from the start of the node data and go into the records added later.
 * Finish then encodes the nodes over their reserved bytes and puts the tags in front, found by
 * walking the tree from offset 0.
 */
#include "graphics/objects/LodBlockWriter.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "platform/ByteFields.h"

namespace {

void CopyMatrix(const Pmatrix& m, float (&out)[9]) { std::copy(m.m, m.m + 9, out); }
void CopyPoint(const Ppoint& p, float (&out)[3]) {
  out[0] = p.x;
  out[1] = p.y;
  out[2] = p.z;
}

}  // namespace

// Claims offset 0 before anything else is stored, so that no array can start there and Bytes can
// return 0 for an empty one.
LodBlockWriter::LodBlockWriter() { Add(kRootNode, RootNodeRecord{}); }

int32_t LodBlockWriter::Bytes(const std::vector<uint8_t>& bytes) {
  if (bytes.empty()) return 0;
  const auto offset = static_cast<int32_t>(data_.size());
  data_.insert(data_.end(), bytes.begin(), bytes.end());
  return offset;
}

int32_t LodBlockWriter::Points(const std::vector<Ppoint>& points) {
  std::vector<float> values;
  for (const Ppoint& p : points) values.insert(values.end(), {p.x, p.y, p.z});
  return Floats(values);
}

int32_t LodBlockWriter::Ints(const std::vector<int32_t>& values) {
  std::vector<uint8_t> bytes(4 * values.size());
  platform::ByteWriter writer(bytes.data(), bytes.size());
  for (const int32_t value : values) writer.S32(value);
  return Bytes(bytes);
}

int32_t LodBlockWriter::Floats(const std::vector<float>& values) {
  std::vector<uint8_t> bytes(4 * values.size());
  platform::ByteWriter writer(bytes.data(), bytes.size());
  for (const float value : values) writer.F32(value);
  return Bytes(bytes);
}

// The arrays go in first, so the record can hold their offsets and the returned offset is the
// record's own. Unlike a node, a primitive is encoded at once and cannot be changed later.
int32_t LodBlockWriter::Primitive(const BlockPrim& prim) {
  PrimRecord record;
  record.type = prim.type;
  record.vertexCount = static_cast<int32_t>(prim.vertices.size());
  record.vertices = Ints(prim.vertices);
  const PrimForm form = FormOf(prim.type);
  // The field holds the offset of a list or the number itself, as the form decides; for a list
  // form prim.colour is ignored.
  record.colour = HasColourList(form) ? Ints(prim.colours) : prim.colour;
  record.intensity = HasIntensityList(form) ? Ints(prim.intensities) : prim.intensity;
  record.texture = prim.texture;
  record.uvs = IsTextured(form) ? Floats(prim.uvs) : 0;
  CopyPoint(prim.normal, record.normal);
  record.d = prim.d;
  std::vector<uint8_t> bytes;
  platform::AppendFields(record, bytes);
  return Bytes(bytes);
}

// Reserves zeroed bytes and keeps the record in nodes_ for Finish to encode. With 100 bytes
// stored, the node gets offset 100 and the next item starts at 100 plus the encoded size.
template <class R>
int32_t LodBlockWriter::Add(BSPNodeType type, const R& record) {
  const auto offset = static_cast<int32_t>(data_.size());
  data_.resize(data_.size() + platform::FieldsSize(record));
  nodes_[offset] = Entry{type, record};
  return offset;
}

// The reference leads into the map entry, so a change to it reaches Finish. Offsets of arrays and
// primitives are not in nodes_ and throw.
NodeHeadRecord& LodBlockWriter::Head(int32_t offset) {
  const auto found = nodes_.find(offset);
  if (found == nodes_.end()) throw std::logic_error("no node at offset " + std::to_string(offset));
  return std::visit([](auto& record) -> NodeHeadRecord& { return record; }, found->second.record);
}

void LodBlockWriter::Root(const std::vector<Ppoint>& vertices, const std::vector<Ppoint>& normals,
                          const std::vector<int32_t>& textures, int32_t script, int32_t child, int32_t dynamicCount,
                          int32_t firstDynamic) {
  RootNodeRecord record;
  record.coords = Points(vertices);
  // Dynamic vertices are counted but have no coordinates in the block: 8 vertices and 2 dynamic
  // ones give 10, with 8 points written.
  record.vertexCount = static_cast<int32_t>(vertices.size()) + dynamicCount;
  record.dynamicCount = dynamicCount;
  record.firstDynamic = firstDynamic;
  record.normals = Points(normals);
  record.normalCount = static_cast<int32_t>(normals.size());
  record.child = child;
  record.textures = Ints(textures);
  record.textureCount = static_cast<int32_t>(textures.size());
  record.script = script;
  record.next = -1;
  // The bytes for this record were reserved by the constructor, so the entry is replaced and data_
  // does not grow for it.
  nodes_[0] = Entry{kRootNode, record};
}

int32_t LodBlockWriter::VertexNode(const std::vector<Ppoint>& vertices, const std::vector<Ppoint>& normals,
                                   int32_t child, int32_t dynamicCount, int32_t firstDynamic) {
  VertexNodeRecord record;
  record.coords = Points(vertices);
  record.vertexCount = static_cast<int32_t>(vertices.size()) + dynamicCount;
  record.dynamicCount = dynamicCount;
  record.firstDynamic = firstDynamic;
  record.normals = Points(normals);
  record.normalCount = static_cast<int32_t>(normals.size());
  record.child = child;
  return Add(kVertexNode, record);
}

int32_t LodBlockWriter::DofNode(int32_t dof, const Pmatrix& rotation, Ppoint pivot, const std::vector<Ppoint>& vertices,
                                const std::vector<Ppoint>& normals, int32_t child) {
  DofNodeRecord record;
  record.coords = Points(vertices);
  record.vertexCount = static_cast<int32_t>(vertices.size());
  record.normals = Points(normals);
  record.normalCount = static_cast<int32_t>(normals.size());
  record.child = child;
  record.dof = dof;
  CopyMatrix(rotation, record.rotation);
  CopyPoint(pivot, record.pivot);
  return Add(kDofNode, record);
}

int32_t LodBlockWriter::SlotNode(int32_t slot, const Pmatrix& rotation, Ppoint position) {
  SlotNodeRecord record;
  CopyMatrix(rotation, record.rotation);
  CopyPoint(position, record.position);
  record.slot = slot;
  return Add(kSlotNode, record);
}

// Each child may be the first node of a Chain.
int32_t LodBlockWriter::SwitchNode(int32_t switchNumber, const std::vector<int32_t>& children) {
  SwitchNodeRecord record;
  record.switchNumber = switchNumber;
  record.childCount = static_cast<int32_t>(children.size());
  record.children = Ints(children);
  return Add(kSwitchNode, record);
}

int32_t LodBlockWriter::SplitNode(Ppoint normal, float d, int32_t first, int32_t second) {
  SplitNodeRecord record;
  CopyPoint(normal, record.normal);
  record.d = d;
  record.front = first;
  record.back = second;
  return Add(kSplitNode, record);
}

int32_t LodBlockWriter::Node(BSPNodeType type, int32_t prim) {
  PrimNodeRecord record;
  record.prim = prim;
  return Add(type, record);
}

int32_t LodBlockWriter::TwoSidedNode(int32_t front, int32_t back) {
  TwoSidedNodeRecord record;
  record.front = front;
  record.back = back;
  return Add(kTwoSidedNode, record);
}

int32_t LodBlockWriter::BillboardNode(const std::vector<Ppoint>& vertices, int32_t kind, int32_t child) {
  BillboardNodeRecord record;
  record.coords = Points(vertices);
  record.vertexCount = static_cast<int32_t>(vertices.size());
  record.kind = kind;
  record.child = child;
  return Add(kBillboardNode, record);
}

int32_t LodBlockWriter::LightNode(int32_t prim, Ppoint normal, float d, int32_t frontColour, int32_t backColour) {
  LightNodeRecord record;
  record.prim = prim;
  CopyPoint(normal, record.normal);
  record.d = d;
  record.frontColour = frontColour;
  record.backColour = backColour;
  return Add(kLightNode, record);
}

// With {40, 80, 120}, 40 gets next 80, 80 gets next 120, and 40 is returned; the next of 120 stays
// as it was. An empty list gives -1, which TagChain takes as no node.
int32_t LodBlockWriter::Chain(const std::vector<int32_t>& nodes) {
  for (size_t i = 0; i + 1 < nodes.size(); ++i) Head(nodes[i]).next = nodes[i + 1];
  return nodes.empty() ? -1 : nodes.front();
}

// As the reader decodes: a chain takes its tags first, then the children of its nodes are tagged
// from the last node of the chain back to the first.
void LodBlockWriter::TagChain(int32_t offset, std::vector<int32_t>& tags, int depth) const {
  // Stops a node that is its own descendant; siblings are followed in the loop below and add no
  // depth.
  if (depth > 1000) throw std::logic_error("the nodes loop");
  std::vector<int32_t> chain;
  // A negative offset ends the chain; given as the start it adds no tags.
  for (int32_t at = offset; at >= 0;) {
    const auto found = nodes_.find(at);
    if (found == nodes_.end()) throw std::logic_error("no node at offset " + std::to_string(at));
    tags.push_back(found->second.type);
    chain.push_back(at);
    at = std::visit([](const auto& record) { return record.next; }, found->second.record);
    // Without a loop a chain has at most one step per node, so the limit leaves room: 3 nodes
    // allow 16 steps.
    if (chain.size() > nodes_.size() * 4 + 4) throw std::logic_error("a sibling chain loops");
  }
  // For siblings A and B with children a and b, the tags come out A, B, b, a.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    const Entry& entry = nodes_.at(*it);
    std::vector<int32_t> children;
    std::visit(
        [&](const auto& record) {
          using R = std::decay_t<decltype(record)>;
          // True for VertexNodeRecord itself too. Records that match no branch keep children empty
          // and add just their own tag.
          if constexpr (std::is_base_of_v<VertexNodeRecord, R>) {
            children.push_back(record.child);
          } else if constexpr (std::is_same_v<R, SplitNodeRecord>) {
            children = {record.front, record.back};
          } else if constexpr (std::is_same_v<R, BillboardNodeRecord>) {
            children.push_back(record.child);
          } else if constexpr (std::is_same_v<R, SwitchNodeRecord>) {
            platform::ByteReader reader(data_.data() + record.children, 4 * static_cast<size_t>(record.childCount));
            for (int32_t i = 0; i < record.childCount; ++i) children.push_back(reader.S32());
          }
        },
        entry.record);
    for (const int32_t child : children) TagChain(child, tags, depth + 1);
  }
}

std::vector<int32_t> LodBlockWriter::Tags() const {
  std::vector<int32_t> tags;
  TagChain(0, tags, 0);
  return tags;
}

// Encodes into a copy, so the writer is unchanged and can take more records before another Finish.
std::vector<uint8_t> LodBlockWriter::Finish() const {
  std::vector<uint8_t> data = data_;
  for (const auto& [offset, entry] : nodes_) {
    std::visit(
        [&, at = offset](const auto& record) {
          platform::ByteWriter writer(data.data() + at, platform::FieldsSize(record));
          platform::EncodeFields(record, writer);
        },
        entry.record);
  }
  const std::vector<int32_t> tags = Tags();
  // With 3 tags the node data begins at byte 4 + 12 = 16 of the block; the offsets in the records
  // count from there.
  std::vector<uint8_t> block(4 + 4 * tags.size());
  platform::ByteWriter head(block.data(), block.size());
  head.S32(static_cast<int32_t>(tags.size()));
  for (const int32_t tag : tags) head.S32(tag);
  block.insert(block.end(), data.begin(), data.end());
  return block;
}

/*
 * Turns the node data of one level-of-detail block into a tree of native nodes and primitives held
 * in a single arena. DecodeLodBlock runs the same walk twice: the planning walk checks every
 * offset, count and number and adds up the bytes needed, then the building walk constructs the
 * objects in an arena of just that size. Both walks have to visit records and ask for memory
 * identically, so a change to one branch must keep the count and the construction in step. Node
 * types come from a separate tag list used up in decode order, which makes the order of the
 * recursion part of the format. Vertex, normal, index and texture-coordinate arrays are not
 * rebuilt: the natives point into a copy of the node data at the front of the arena.
 */
#include "graphics/objects/BSPDecode.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include "graphics/objects/BSPNodes.h"
#include "graphics/objects/LodBlockRecords.h"
#include "graphics/objects/ObjectInstance.h"
#include "graphics/objects/PolyLib.h"
#include "graphics/objects/StateStack.h"
#include "platform/ByteFields.h"
#include "platform/ByteOrder.h"

// The memory came from the aligned operator new, so it must go back through the delete of the same
// alignment. No destructors run here: what is built in the arena must own nothing that needs
// releasing.
void LodArena::Free::operator()(uint8_t* memory) const { ::operator delete(memory, std::align_val_t{kAlign}); }

// An empty arena still allocates kAlign bytes, while size_ keeps the 0 that was asked for.
LodArena::LodArena(size_t bytes)
    : memory_(static_cast<uint8_t*>(::operator new(bytes > 0 ? bytes : kAlign, std::align_val_t{kAlign}))),
      size_(bytes) {}

// There is no test against size_: the planning walk's total is what guarantees the room. Each
// request is rounded by Aligned, exactly as the plan counts it.
void* LodArena::Take(size_t size) {
  void* at = memory_.get() + used_;
  used_ += Aligned(size);
  return at;
}

namespace {

// One walk of the block in decode order. The planning walk checks everything and counts the
// bytes the natives take; the building walk, run only on a block the plan passed, makes them.
template <bool kBuild>
class BlockWalk {
 public:
  // The planning walk gets null for the arena and the words, which only code under kBuild touches.
  BlockWalk(const uint8_t* data, size_t size, const int32_t* tags, int tagCount, int colourCount, LodArena* arena,
            const uint8_t* words)
      : data_(data), size_(size), tags_(tags), tagCount_(tagCount), colourCount_(colourCount), arena_(arena),
        words_(words) {}

  // In the planning walk this returns null on success too, so the caller has to ask Failed() and
  // not test the pointer.
  BSPRootNode* Root() {
    if (tagCount_ < 1 || tags_[0] != kRootNode) {
      Fail(tagCount_ < 1 ? "the block has no node tags" : "its first node is not a root node", 0);
      return nullptr;
    }
    // The first node decoded takes tag 0, checked above to be a root, so the cast holds.
    return static_cast<BSPRootNode*>(Chain(0, 0));
  }

  bool Failed() const { return !error_.empty(); }
  const std::string& Error() const { return error_; }
  int64_t ErrorOffset() const { return where_; }
  size_t Needed() const { return needed_; }
  int Nodes() const { return next_; }

 private:
  struct Pending {
    BSPNode* node;
    int32_t type;
    int32_t offset;
  };

  // Only the first failure is kept: later ones, met while the recursion unwinds, would hide the
  // real cause and its offset.
  void Fail(std::string why, int64_t offset) {
    if (!Failed()) {
      error_ = std::move(why);
      where_ = offset;
    }
  }

  // Counts in both walks but constructs only in the building one; elsewhere the result is null and
  // must not be dereferenced outside kBuild.
  template <class T>
  T* Make() {
    needed_ += LodArena::Aligned(sizeof(T));
    if constexpr (kBuild) {
      return new (arena_->Take(sizeof(T))) T();
    } else {
      return nullptr;
    }
  }

  // An offset at which a record of `bytes` bytes lies wholly in the node data.
  bool Place(int32_t offset, size_t bytes, const char* what, int64_t from) {
    // Compares with the room left and never adds offset and bytes, so the sum can't overflow. In
    // 100 bytes of data, 8 bytes at offset 96 fail because 8 is more than the 4 left.
    if (offset < 0 || static_cast<size_t>(offset) > size_ || bytes > size_ - static_cast<size_t>(offset)) {
      Fail(std::string(what) + " at offset " + std::to_string(offset) + " lies outside the " +
               std::to_string(size_) + " bytes of node data",
           from);
      return false;
    }
    // Array hands out pointers to 4-byte numbers at these offsets in the copy, so an unaligned one
    // could not be read through them.
    if (offset % 4 != 0) {
      Fail(std::string(what) + " at offset " + std::to_string(offset) + " is not on a 4-byte boundary", from);
      return false;
    }
    return true;
  }

  template <class Record>
  bool Read(Record& record, int32_t offset, const char* what, int64_t from) {
    // Only the start is placed here, with zero bytes; DecodeFields finds out whether the fields
    // fit in what is left.
    if (!Place(offset, 0, what, from)) return false;
    platform::ByteReader in(data_ + offset, size_ - static_cast<size_t>(offset));
    if (!platform::DecodeFields(record, in)) {
      Fail(std::string(what) + " at offset " + std::to_string(offset) + " runs past the node data", from);
      return false;
    }
    return true;
  }

  // An array of count elements of `element` bytes; its place in the copy of the node data.
  template <class T>
  const T* Array(int32_t offset, int64_t count, size_t element, const char* what, int64_t from) {
    if (count < 0) {
      Fail(std::string("a negative count of ") + what, from);
      return nullptr;
    }
    // An empty array is null, and its offset is not looked at, so it may hold anything.
    if (count == 0) return nullptr;
    // The count is bounded by division before it is multiplied, so the product can't overflow.
    // With 100 bytes and 12-byte elements, 10 is refused at once, while 9 gets through to Place,
    // which refuses its 108 bytes.
    if (static_cast<uint64_t>(count) > size_ / element + 1 ||
        !Place(offset, static_cast<size_t>(count) * element, what, from)) {
      // Place has already recorded its own reason; only the bound on the count fails without one.
      if (!Failed()) Fail(std::string(what) + " runs past the node data", from);
      return nullptr;
    }
    if constexpr (kBuild) {
      return reinterpret_cast<const T*>(words_ + offset);
    } else {
      return nullptr;
    }
  }

  // Reads without a range check, so the caller must have passed the whole list through Array
  // first.
  int32_t Word(int32_t offset) const { return platform::LoadI32LE(data_ + offset); }

  bool Within(int64_t value, int64_t limit, const char* what, int64_t from) {
    if (value >= 0 && value < limit) return true;
    Fail(std::string(what) + " " + std::to_string(value) + " is not below " + std::to_string(limit), from);
    return false;
  }

  // A list of numbers, each below `limit`.
  const int32_t* Numbers(int32_t offset, int32_t count, int64_t limit, const char* what, int64_t from) {
    const int32_t* list = Array<int32_t>(offset, count, 4, what, from);
    // Failure is told by Failed() and not by a null list, since the planning walk gets null for a
    // good list as well.
    if (Failed()) return nullptr;
    for (int32_t i = 0; i < count; ++i) {
      if (!Within(Word(offset + 4 * i), limit, what, from)) return nullptr;
    }
    return list;
  }

  // The node at `offset` and its chain of next siblings, each with its children, in decode order:
  // the chain takes its tags first, then the children are decoded from the last node of the chain
  // back to the first, as a next sibling is decoded before the children of its node.
  BSPNode* Chain(int32_t offset, int depth) {
    // Bounds the recursion, and with it the stack: only children go deeper, while siblings are
    // followed in the loop below.
    if (depth > kMaxNodeDepth) {
      Fail("the nodes nest more than " + std::to_string(kMaxNodeDepth) + " deep", offset);
      return nullptr;
    }
    std::vector<Pending> chain;
    BSPNode* previous = nullptr;
    BSPNode* first = nullptr;
    // A negative next offset ends the chain, and a negative starting offset would give an empty
    // one.
    for (int32_t at = offset; at >= 0 && !Failed();) {
      // This also ends chains that loop back on themselves: each node visited uses up a tag, so a
      // cycle runs out of tags or reaches the node limit.
      if (next_ >= tagCount_ || next_ >= kMaxNodesPerBlock) {
        Fail(next_ >= tagCount_ ? "the nodes need more than the " + std::to_string(tagCount_) + " tags of the block"
                                : "more than " + std::to_string(kMaxNodesPerBlock) + " nodes",
             at);
        return nullptr;
      }
      const int32_t type = tags_[next_++];
      NodeHeadRecord head;
      // Only the link to the next sibling is wanted here; Node reads the full record again from
      // the same offset.
      if (!Read(head, at, "a node", at)) return nullptr;
      BSPNode* node = Node(type, at);
      if (Failed()) return nullptr;
      if constexpr (kBuild) {
        if (previous != nullptr) previous->sibling = node;
        if (first == nullptr) first = node;
      }
      previous = node;
      chain.push_back(Pending{node, type, at});
      at = head.next;
    }
    // For siblings A, B and C with one childless child each, the chain takes tags 0, 1 and 2, then
    // C's child takes 3, B's 4 and A's 5. Any other order would pair nodes with the wrong tags.
    for (auto it = chain.rbegin(); it != chain.rend() && !Failed(); ++it) Children(*it, depth + 1);
    return Failed() ? nullptr : first;
  }

  // The node of the tag's type at `offset`, without its children.
  BSPNode* Node(int32_t type, int32_t at) {
    switch (type) {
      case kVertexNode: {
        VertexNodeRecord record;
        if (!Read(record, at, "a vertex node", at)) return nullptr;
        auto* node = Make<BSPVertexNode>();
        Vertices(node, record, at);
        return node;
      }
      case kRootNode: {
        RootNodeRecord record;
        if (!Read(record, at, "a root node", at)) return nullptr;
        auto* node = Make<BSPRootNode>();
        Vertices(node, record, at);
        const int32_t* textures = Array<int32_t>(record.textures, record.textureCount, 4, "the texture list", at);
        if constexpr (kBuild) {
          node->textures = textures;
          node->textureCount = record.textureCount;
          node->scriptNumber = record.script;
        }
        return node;
      }
      case kSlotNode: {
        SlotNodeRecord record;
        if (!Read(record, at, "a slot node", at)) return nullptr;
        auto* node = Make<BSPSlotNode>();
        if constexpr (kBuild) {
          node->rotation = Pmatrix::FromRows(record.rotation);
          node->position = Ppoint{record.position[0], record.position[1], record.position[2]};
          node->slotNumber = record.slot;
        }
        return node;
      }
      case kDofNode: {
        DofNodeRecord record;
        if (!Read(record, at, "a degree-of-freedom node", at)) return nullptr;
        auto* node = Make<BSPDofNode>();
        Vertices(node, record, at);
        if constexpr (kBuild) {
          node->dofNumber = record.dof;
          node->rotation = Pmatrix::FromRows(record.rotation);
          node->pivot = Ppoint{record.pivot[0], record.pivot[1], record.pivot[2]};
        }
        return node;
      }
      case kSwitchNode: {
        SwitchNodeRecord record;
        if (!Read(record, at, "a switch node", at)) return nullptr;
        auto* node = Make<BSPSwitchNode>();
        // Called for its checks alone: the list holds file offsets, which Children reads one by
        // one with Word. A negative count fails here, before it is cast to size_t below.
        Array<int32_t>(record.children, record.childCount, 4, "the switch's child list", at);
        if (Failed()) return nullptr;
        BSPNode** table = nullptr;
        // Counted by hand, since Make handles single objects only. The table holds native
        // pointers: three children take 12 bytes in the file but 24 here with 8-byte pointers,
        // before rounding.
        needed_ += LodArena::Aligned(sizeof(BSPNode*) * static_cast<size_t>(record.childCount));
        if constexpr (kBuild) {
          table = static_cast<BSPNode**>(arena_->Take(sizeof(BSPNode*) * static_cast<size_t>(record.childCount)));
          for (int32_t i = 0; i < record.childCount; ++i) table[i] = nullptr;
          node->switchNumber = record.switchNumber;
          node->numChildren = record.childCount;
          node->subTrees = table;
        }
        return node;
      }
      case kSplitNode: {
        SplitNodeRecord record;
        if (!Read(record, at, "a splitting node", at)) return nullptr;
        auto* node = Make<BSPSplitNode>();
        if constexpr (kBuild) {
          node->normal = Ppoint{record.normal[0], record.normal[1], record.normal[2]};
          node->d = record.d;
        }
        return node;
      }
      case kPrimNode:
      case kOneSidedNode: {
        PrimNodeRecord record;
        if (!Read(record, at, "a primitive node", at)) return nullptr;
        // The primitive is taken from the arena before its node, in both walks alike.
        Prim* prim = Primitive(record.prim, at);
        if (type == kPrimNode) {
          auto* node = Make<BSPPrimNode>();
          if constexpr (kBuild) node->prim = prim;
          return node;
        }
        auto* node = Make<BSPOneSidedNode>();
        if constexpr (kBuild) node->prim = prim;
        return node;
      }
      case kTwoSidedNode: {
        TwoSidedNodeRecord record;
        if (!Read(record, at, "a two-sided node", at)) return nullptr;
        auto* node = Make<BSPTwoSidedNode>();
        Prim* front = Primitive(record.front, at);
        Prim* back = Failed() ? nullptr : Primitive(record.back, at);
        if constexpr (kBuild) {
          node->front = front;
          node->back = back;
        }
        return node;
      }
      case kBillboardNode: {
        BillboardNodeRecord record;
        if (!Read(record, at, "a billboard node", at)) return nullptr;
        auto* node = Make<BSPBillboardNode>();
        // Only the upper limit is tested here; Array refuses a negative count.
        if (record.vertexCount > StateStackClass::kPoolSize) {
          Fail("a billboard of " + std::to_string(record.vertexCount) + " vertices", at);
          return nullptr;
        }
        const Ppoint* coords = Array<Ppoint>(record.coords, record.vertexCount, 12, "the billboard's vertices", at);
        if constexpr (kBuild) {
          node->coords = coords;
          node->vertexCount = record.vertexCount;
          node->kind = record.kind;
        }
        return node;
      }
      case kLightNode: {
        LightNodeRecord record;
        if (!Read(record, at, "a light node", at)) return nullptr;
        auto* node = Make<BSPLightNode>();
        PrimRecord primitive;
        if (!Read(primitive, record.prim, "the light's primitive", at)) return nullptr;
        // The type is read ahead of Primitive, which would accept the polygon types as well.
        if (primitive.type != 0 && primitive.type != 1) {
          Fail("the light's primitive is of type " + std::to_string(primitive.type) + ", not points or a line", at);
          return nullptr;
        }
        Prim* prim = Primitive(record.prim, at);
        Within(record.frontColour, colourCount_, "the light's front colour number", at);
        Within(record.backColour, colourCount_, "the light's back colour number", at);
        if constexpr (kBuild) {
          node->prim = prim;
          node->normal = Ppoint{record.normal[0], record.normal[1], record.normal[2]};
          node->d = record.d;
          node->frontColour = record.frontColour;
          node->backColour = record.backColour;
        }
        return node;
      }
      default:
        Fail("node tag " + std::to_string(type) + " is not a node type (1 to 11)", at);
        return nullptr;
    }
  }

  // Shared by the vertex, root and degree-of-freedom nodes, whose records all carry these fields.
  // Every check comes before the first use of a count, so the subtractions below work on values
  // already known to be in range.
  void Vertices(BSPVertexNode* node, const VertexNodeRecord& record, int32_t at) {
    if (record.vertexCount < 0 || record.vertexCount > StateStackClass::kPoolSize || record.dynamicCount < 0 ||
        record.dynamicCount > record.vertexCount) {
      Fail("a vertex block of " + std::to_string(record.vertexCount) + " vertices, " +
               std::to_string(record.dynamicCount) + " of them dynamic",
           at);
      return;
    }
    // Written as a subtraction because firstDynamic plus dynamicCount could overflow for a
    // firstDynamic near the 32-bit limit; the message widens to 64 bits for the same reason.
    if (record.firstDynamic < 0 || record.firstDynamic > ObjectInstance::kMaxArray - record.dynamicCount) {
      Fail("dynamic vertices " + std::to_string(record.firstDynamic) + " to " +
               std::to_string(int64_t{record.firstDynamic} + record.dynamicCount - 1) + " lie outside an instance's " +
               std::to_string(ObjectInstance::kMaxArray),
           at);
      return;
    }
    if (record.normalCount < 0 || record.normalCount > StateStackClass::kPoolSize) {
      Fail("a vertex block of " + std::to_string(record.normalCount) + " normals", at);
      return;
    }
    // The block stores coordinates for the static vertices only: 10 vertices with 3 dynamic ones
    // need 7 points, or 84 bytes.
    const Ppoint* coords =
        Array<Ppoint>(record.coords, record.vertexCount - record.dynamicCount, 12, "the vertex coordinates", at);
    const Ppoint* normals = Array<Ppoint>(record.normals, record.normalCount, 12, "the normals", at);
    if constexpr (kBuild) {
      node->coords = coords;
      node->vertexCount = record.vertexCount;
      node->dynamicCount = record.dynamicCount;
      node->firstDynamic = record.firstDynamic;
      node->normals = normals;
      node->normalCount = record.normalCount;
    }
  }

  // Reads the record once more instead of keeping it in Pending. The results of these reads are
  // not tested, because Node has already read a record at the same offset without failing.
  void Children(const Pending& pending, int depth) {
    switch (pending.type) {
      case kVertexNode:
      case kRootNode:
      case kDofNode: {
        VertexNodeRecord record;
        Read(record, pending.offset, "a vertex node", pending.offset);
        // These nodes must have a child: a negative offset is an error here, not an empty subtree.
        // Chain has already raised the depth passed in.
        BSPNode* child = Present(record.child, "the vertex node's first child", pending.offset) ? Chain(record.child, depth)
                                                                                                 : nullptr;
        if constexpr (kBuild) static_cast<BSPVertexNode*>(pending.node)->child = child;
        return;
      }
      case kSwitchNode: {
        SwitchNodeRecord record;
        Read(record, pending.offset, "a switch node", pending.offset);
        for (int32_t i = 0; i < record.childCount && !Failed(); ++i) {
          // The whole child list was checked when Node handled this switch, so Word may read it
          // directly.
          const int32_t at = Word(record.children + 4 * i);
          BSPNode* child = Present(at, "a switch child", pending.offset) ? Chain(at, depth) : nullptr;
          if constexpr (kBuild) static_cast<BSPSwitchNode*>(pending.node)->subTrees[i] = child;
        }
        return;
      }
      case kSplitNode: {
        SplitNodeRecord record;
        Read(record, pending.offset, "a splitting node", pending.offset);
        // The front list is decoded completely before the back one, and so takes its tags first.
        BSPNode* front = Present(record.front, "the first list", pending.offset) ? Chain(record.front, depth) : nullptr;
        BSPNode* back = !Failed() && Present(record.back, "the second list", pending.offset) ? Chain(record.back, depth)
                                                                                             : nullptr;
        if constexpr (kBuild) {
          static_cast<BSPSplitNode*>(pending.node)->front = front;
          static_cast<BSPSplitNode*>(pending.node)->back = back;
        }
        return;
      }
      case kBillboardNode: {
        BillboardNodeRecord record;
        Read(record, pending.offset, "a billboard node", pending.offset);
        BSPNode* child = Present(record.child, "the billboard's child", pending.offset) ? Chain(record.child, depth)
                                                                                        : nullptr;
        if constexpr (kBuild) static_cast<BSPBillboardNode*>(pending.node)->child = child;
        return;
      }
      // Slot, primitive, one-sided, two-sided and light nodes have no children to decode.
      default:
        return;
    }
  }

  bool Present(int32_t offset, const char* what, int64_t from) {
    if (offset >= 0) return true;
    Fail(std::string(what) + " is missing", from);
    return false;
  }

  // Checks one primitive and makes its native. The form decides which fields count and how they
  // are read, so each list or number is tested only when the form uses it.
  Prim* Primitive(int32_t offset, int64_t from) {
    PrimRecord record;
    if (!Read(record, offset, "a primitive", from)) return nullptr;
    if (record.type < 0 || record.type >= kPrimTypeCount) {
      Fail("primitive type " + std::to_string(record.type) + " is not a primitive type (0 to 27)", offset);
      return nullptr;
    }
    const PrimForm form = FormOf(record.type);
    const int32_t n = record.vertexCount;
    const bool polygon = form != PrimForm::points && form != PrimForm::line;
    // The least count follows the form: one for points, two for a line, three for a polygon. A
    // line of one vertex is refused, for example.
    const int least = form == PrimForm::points ? 1 : form == PrimForm::line ? 2 : 3;
    const int most = polygon ? kMaxPolyVertices : kMaxPoints;
    if (n < least || n > most) {
      Fail(std::string(polygon ? "a polygon" : form == PrimForm::line ? "a line" : "a point set") + " of " +
               std::to_string(n) + " vertices (" + std::to_string(least) + " to " + std::to_string(most) + ")",
           offset);
      return nullptr;
    }
    auto* prim = Make<Prim>();
    // Vertex numbers are held below the pool size, not below the vertex count of the node they
    // hang under.
    const int32_t* xyz = Numbers(record.vertices, n, StateStackClass::kPoolSize, "vertex number", offset);
    const int32_t* rgbas = nullptr;
    const int32_t* intensities = nullptr;
    const float* uvs = nullptr;
    // The same field is the offset of a list, with one colour number per vertex, or a single
    // colour number, depending on the form. The intensity field works alike, but is ignored by
    // forms that have neither.
    if (HasColourList(form)) {
      rgbas = Numbers(record.colour, n, colourCount_, "colour number", offset);
    } else {
      Within(record.colour, colourCount_, "colour number", offset);
    }
    if (HasIntensityList(form)) {
      intensities = Numbers(record.intensity, n, StateStackClass::kPoolSize, "intensity number", offset);
    } else if (HasOneIntensity(form)) {
      Within(record.intensity, StateStackClass::kPoolSize, "intensity number", offset);
    }
    if (IsTextured(form)) {
      Within(record.texture, StateStackClass::kPoolSize, "texture number", offset);
      // Two floats per vertex: a four-cornered polygon needs 8 of them, 32 bytes.
      uvs = Array<float>(record.uvs, 2 * static_cast<int64_t>(n), 4, "the texture coordinates", offset);
    }
    // One test covers all the checks above, whose results were not looked at singly.
    if (Failed()) return nullptr;
    if constexpr (kBuild) {
      prim->type = record.type;
      prim->nVerts = n;
      prim->xyz = xyz;
      // Zero for the forms with a list, so that a file offset doesn't end up in a field meant for
      // a colour number.
      prim->rgba = HasOneColour(form) ? record.colour : 0;
      prim->rgbas = rgbas;
      prim->I = HasOneIntensity(form) ? record.intensity : 0;
      prim->Is = intensities;
      prim->texIndex = IsTextured(form) ? record.texture : 0;
      prim->uvs = uvs;
      for (int k = 0; k < 3; ++k) prim->normal[k] = record.normal[k];
      prim->d = record.d;
    }
    return prim;
  }

  // The source bytes, in file order; both walks do their checks and read their records here.
  const uint8_t* data_;
  size_t size_;
  const int32_t* tags_;
  int tagCount_;
  int colourCount_;
  LodArena* arena_;
  // The arena's copy of the node data, in the machine's byte order; the natives' arrays point into
  // it at unchanged offsets.
  const uint8_t* words_;
  // The next tag to use, which is also the number of nodes met so far.
  int next_ = 0;
  // Bytes for the natives only; the copy of the node data is added by DecodeLodBlock.
  size_t needed_ = 0;
  std::string error_;
  int64_t where_ = -1;
};

}  // namespace

// On failure the result carries the reason, its offset and the number of nodes reached, and no
// arena is allocated. On success the root and everything below it live in result.arena, which must
// outlive them; nothing points back into nodeData.
LodDecodeResult DecodeLodBlock(const uint8_t* nodeData, size_t size, const int32_t* tags, int tagCount,
                               int colourCount) {
  LodDecodeResult result;
  BlockWalk<false> plan(nodeData, size, tags, tagCount, colourCount, nullptr, nullptr);
  plan.Root();
  result.nodes = plan.Nodes();
  if (plan.Failed()) {
    result.error = plan.Error();
    result.errorOffset = plan.ErrorOffset();
    return result;
  }
  // The copy of the node data first, every field a 4-byte number in the machine's order, then
  // the natives.
  const size_t words = LodArena::Aligned(size);
  result.arena = std::make_unique<LodArena>(words + plan.Needed());
  // This has to be the first Take, so that the copy fills exactly the words counted for it and the
  // natives follow.
  uint8_t* copy = static_cast<uint8_t*>(result.arena->Take(size));
  // Clears the rounding at the end and any tail too short for a whole word: of 10 bytes the loop
  // copies 8, and the last two stay zero in the copy.
  std::memset(copy, 0, words);
  for (size_t at = 0; at + 4 <= size; at += 4) {
    const uint32_t word = platform::LoadU32LE(nodeData + at);
    std::memcpy(copy + at, &word, 4);
  }
  // Not tested for failure: it repeats the walk that has just passed, over the same data and tags,
  // so these must not change between the two.
  BlockWalk<true> build(nodeData, size, tags, tagCount, colourCount, result.arena.get(), copy);
  result.root = build.Root();
  return result;
}

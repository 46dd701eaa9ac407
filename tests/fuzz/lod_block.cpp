// Reads: DecodeLodBlock
// A level-of-detail block of the object database over arbitrary bytes: its tag count, tags and
// node data, decoded as the loader decodes a block of the .LOD file. Whatever the bytes: nothing
// crashes or reads past them; a refused block says why; a decoded tree, its primitives and the
// arrays they name lie in the block's one allocation, and every list and chain ends.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "graphics/objects/BSPDecode.h"
#include "graphics/objects/BSPNodes.h"
#include "graphics/objects/PolyLib.h"
#include "platform/ByteCursor.h"

namespace {

const LodArena* gArena = nullptr;
int gVisited = 0;

void Inside(const void* pointer, size_t bytes) {
  if (pointer == nullptr) return;
  const auto* at = static_cast<const uint8_t*>(pointer);
  const uint8_t* base = const_cast<LodArena*>(gArena)->Base();
  if (at < base || at + bytes > base + gArena->Size()) __builtin_trap();
}

void Check(const Prim* prim) {
  if (prim == nullptr) return;
  Inside(prim, sizeof *prim);
  if (prim->type < 0 || prim->type >= kPrimTypeCount || prim->nVerts < 1 || prim->nVerts > kMaxPolyVertices) {
    __builtin_trap();
  }
  Inside(prim->xyz, 4 * static_cast<size_t>(prim->nVerts));
  Inside(prim->rgbas, 4 * static_cast<size_t>(prim->nVerts));
  Inside(prim->Is, 4 * static_cast<size_t>(prim->nVerts));
  Inside(prim->uvs, 8 * static_cast<size_t>(prim->nVerts));
}

void Walk(const BSPNode* node);

void List(const BSPNode* node) {
  for (; node != nullptr; node = node->sibling) Walk(node);
}

void Walk(const BSPNode* node) {
  if (++gVisited > (1 << 22)) __builtin_trap();  // more than the tags could ever have made
  Inside(node, sizeof(BSPNode));
  if (const auto* vertices = dynamic_cast<const BSPVertexNode*>(node)) {
    Inside(vertices->coords, 12 * static_cast<size_t>(vertices->vertexCount - vertices->dynamicCount));
    Inside(vertices->normals, 12 * static_cast<size_t>(vertices->normalCount));
    if (const auto* root = dynamic_cast<const BSPRootNode*>(node)) Inside(root->textures, 4 * static_cast<size_t>(root->textureCount));
    List(vertices->child);
  } else if (const auto* choice = dynamic_cast<const BSPSwitchNode*>(node)) {
    Inside(choice->subTrees, sizeof(BSPNode*) * static_cast<size_t>(choice->numChildren));
    for (int i = 0; i < choice->numChildren; ++i) Walk(choice->subTrees[i]);
  } else if (const auto* split = dynamic_cast<const BSPSplitNode*>(node)) {
    List(split->front);
    List(split->back);
  } else if (const auto* board = dynamic_cast<const BSPBillboardNode*>(node)) {
    Inside(board->coords, 12 * static_cast<size_t>(board->vertexCount));
    Walk(board->child);
  } else if (const auto* two = dynamic_cast<const BSPTwoSidedNode*>(node)) {
    Check(two->front);
    Check(two->back);
  } else if (const auto* one = dynamic_cast<const BSPOneSidedNode*>(node)) {
    Check(one->prim);
  } else if (const auto* prim = dynamic_cast<const BSPPrimNode*>(node)) {
    Check(prim->prim);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  platform::ByteReader reader(data, size);
  const int32_t count = reader.S32();
  if (reader.Failed() || count < 0 || static_cast<uint64_t>(count) > reader.Left() / 4) return 0;
  std::vector<int32_t> tags(static_cast<size_t>(count));
  for (int32_t& tag : tags) tag = reader.S32();
  const size_t used = size - reader.Left();
  const LodDecodeResult decoded = DecodeLodBlock(data + used, size - used, tags.data(), count, 24);
  if (!decoded.error.empty()) {
    if (decoded.root != nullptr || decoded.arena != nullptr) __builtin_trap();
    return 0;
  }
  if (decoded.root == nullptr || decoded.nodes > count) __builtin_trap();
  gArena = decoded.arena.get();
  gVisited = 0;
  Walk(decoded.root);
  return 0;
}

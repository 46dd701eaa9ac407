#pragma once
// Decoding a level-of-detail block into its node tree (BSPNodes.h). The block is checked whole
// first: the tags name node types and the root comes first; every offset lies in the node data,
// on a 4-byte boundary, with the record and the arrays it points to; counts are within their
// limits (vertex blocks within the vertex pool, polygons of 3 to 33 vertices, point sets of at
// most 32, a switch's children within the data); vertex, intensity and colour numbers within
// their pools and the colour bank; nodes nest at most kMaxNodeDepth deep and number at most the
// tag count (so a sibling or child chain that loops runs out of tags). Only a block that passes is
// built, in one allocation sized by the check: the nodes, the primitives, the switch child
// tables, and a copy of the node data that the nodes' arrays point into.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

class BSPRootNode;

class LodArena {
 public:
  explicit LodArena(size_t bytes);
  // Room for an object of `size` bytes; the arena was sized for everything taken from it.
  void* Take(size_t size);
  uint8_t* Base() { return memory_.get(); }
  size_t Size() const { return size_; }
  size_t Used() const { return used_; }

  static constexpr size_t kAlign = alignof(std::max_align_t);
  static constexpr size_t Aligned(size_t size) { return (size + kAlign - 1) / kAlign * kAlign; }

 private:
  struct Free {
    void operator()(uint8_t* memory) const;
  };
  std::unique_ptr<uint8_t, Free> memory_;
  size_t size_ = 0, used_ = 0;
};

inline constexpr int kMaxNodeDepth = 256;
inline constexpr int kMaxNodesPerBlock = 1 << 20;

struct LodDecodeResult {
  std::unique_ptr<LodArena> arena;
  BSPRootNode* root = nullptr;
  std::string error;         // why the block was refused; empty when it was decoded
  int64_t errorOffset = -1;  // the offset in the node data of the record at fault
  int nodes = 0;             // nodes decoded (tags taken)
};

// The node data of `size` bytes and its `tagCount` tags; colour numbers must lie below
// `colourCount`.
LodDecodeResult DecodeLodBlock(const uint8_t* nodeData, size_t size, const int32_t* tags, int tagCount,
                               int colourCount);

/*
 * Does the arithmetic for cutting a part into numbered blocks and puts received blocks back
 * together. Accept checks a block against the set being collected, has Place find its offset and
 * test the sizes, and only then changes the receiver. Blocks may arrive in any order, so the size
 * of a full block and that of the last block are each remembered until the other can be checked
 * against it.
 */
#include "vortlib/joindata/JoinDataBlocks.h"

#include <cstring>

#include "vortlib/connection/CommsConnection.h"
#include "vortlib/entities/VortanSessionEntity.h"

namespace joinblocks {

namespace {

constexpr int kEmptyBlockMessage = 12 + 22;
constexpr int kUnitLess = 16;
constexpr int kDefaultLargestBody = 29429;
// The largest part a set can describe: 255 blocks of the largest block there can be.
constexpr uint64_t kLargestTotal = uint64_t{CampaignDataReceive::kMostBlocks} * (kDefaultLargestBody + 8);

// A limit of 0 or less counts as not known and gives the default.
int LargestReliableBody() {
  const int body = gConnection.limits.largestReliableBody;
  return body > 0 ? body : kDefaultLargestBody;
}

Verdict Refuse(const char* reason) { return Verdict{Taken::refused, false, reason}; }

// Whether the block describes the same part as the set collected so far.
const char* Mismatch(const CampaignDataReceive& receiver, const Block& block) {
  if (block.total != receiver.total) return "total differs from the set's";
  if (block.blocks != receiver.blocks) return "block count differs from the set's";
  return nullptr;
}

// What a set knows of its sizes: its full blocks' (0 unknown) and its last block's (-1 unknown).
struct SetSizes {
  // Either size can become known first, depending on which block arrives first. Place works on
  // this copy, so a refused block leaves the receiver's own sizes alone.
  uint32_t blockSize = 0;
  int64_t lastSize = -1;
};

// Where the block's bytes go, or a reason when they cannot belong to the set.
const char* Place(SetSizes& receiver, const Block& block, uint32_t* offset) {
  const bool last = block.index == block.blocks - 1;
  if (block.size > block.total) return "block larger than the part";
  if (last) {
    if (block.blocks == 1 && block.size != block.total) return "a single block that is not the whole part";
    // Checked only once a full block has given the size. If the last block comes first, its size
    // is kept below and the first full block is tested against it.
    if (receiver.blockSize != 0 && block.size != block.total - (block.blocks - 1) * receiver.blockSize) {
      return "last block does not end the part";
    }
    *offset = block.total - block.size;
    // The last block's offset is counted back from the end, so it needs no block size: 200 bytes
    // of a 1000-byte part go to offset 800.
    receiver.lastSize = block.size;
    return nullptr;
  }
  if (block.size == 0) return "empty block inside the part";
  if (receiver.blockSize != 0 && block.size != receiver.blockSize) return "block of another size than the set's";
  // The full blocks before the last must end short of the total, and one more must reach it. For
  // 1000 bytes in 3 blocks, size 400 fits (800 and 1200), 300 is too small (900) and 500 too large
  // (1000 before the last). The products are 64-bit so that they cannot wrap and pass the test.
  const uint64_t before = uint64_t{block.size} * static_cast<uint64_t>(block.blocks - 1);
  if (before >= block.total || uint64_t{block.size} * static_cast<uint64_t>(block.blocks) < block.total) {
    return "block size does not cut the part into its block count";
  }
  // In the same example, a last block that came earlier must have had 200 bytes.
  if (receiver.lastSize >= 0 && uint64_t(receiver.lastSize) != block.total - before) return "block sizes do not add up";
  *offset = static_cast<uint32_t>(block.index) * block.size;
  receiver.blockSize = block.size;
  return nullptr;
}

}  // namespace

// For a body of 29429 this gives 29395 bytes, and 29379 for units.
int ObjectiveBlockSizeFor(int largestReliableBody) { return largestReliableBody - kEmptyBlockMessage; }
int UnitBlockSizeFor(int largestReliableBody) { return ObjectiveBlockSizeFor(largestReliableBody) - kUnitLess; }

int ObjectiveBlockSize() {
  // Worked out on the first call and then kept, so the connection's limit counts as it stands at
  // that moment.
  static const int size = ObjectiveBlockSizeFor(LargestReliableBody());
  return size;
}

int UnitBlockSize() {
  static const int size = UnitBlockSizeFor(LargestReliableBody());
  return size;
}

int BlockCount(uint32_t total, int blockSize) {
  if (blockSize <= 0) return 0;
  // Rounds up in 64 bits, so a total near the 32-bit limit does not wrap: 1000 bytes at 400 give
  // 1399 / 400 = 3 blocks.
  const uint64_t blocks = total == 0 ? 1 : (uint64_t{total} + static_cast<uint64_t>(blockSize) - 1) / static_cast<uint64_t>(blockSize);
  return blocks <= CampaignDataReceive::kMostBlocks ? static_cast<int>(blocks) : 0;
}

uint32_t BlockOffset(int index, int blockSize) { return static_cast<uint32_t>(index) * static_cast<uint32_t>(blockSize); }

uint32_t BlockLength(uint32_t total, int index, int blockSize) {
  const uint32_t offset = BlockOffset(index, blockSize);
  // An index past the end has length 0, which also keeps the subtraction below from wrapping. For
  // 1000 bytes at 400, block 2 starts at 800 and has 200 bytes.
  if (offset >= total) return 0;
  const uint32_t rest = total - offset;
  return rest < static_cast<uint32_t>(blockSize) ? rest : static_cast<uint32_t>(blockSize);
}

// A refused or duplicate block leaves the receiver unchanged, including the time of its last
// arrival.
Verdict Accept(CampaignDataReceive& receiver, const Block& block, uint32_t now) {
  if (block.set == 0) return Refuse("set number 0");
  if (block.blocks < 1 || block.blocks > CampaignDataReceive::kMostBlocks) return Refuse("block count outside 1..255");
  if (block.index < 0 || block.index >= block.blocks) return Refuse("block index past the block count");
  if (block.total > kLargestTotal) return Refuse("part larger than 255 blocks");
  const bool newSet = block.set != receiver.set;
  if (!newSet) {
    // Comes before the duplicate test, so a repeated index with another total or count is refused,
    // not called a duplicate.
    if (const char* reason = Mismatch(receiver, block)) return Refuse(reason);
    if (receiver.Has(block.index)) return Verdict{Taken::duplicate, false, ""};
  }
  SetSizes sizes = newSet ? SetSizes{} : SetSizes{receiver.blockSize, receiver.lastSize};
  uint32_t offset = 0;
  if (const char* reason = Place(sizes, block, &offset)) return Refuse(reason);
  Verdict verdict{Taken::stored, false, ""};
  if (newSet) {
    // Has to be read before Clear, which ends the old set.
    verdict.startedNewSet = receiver.Collecting();
    receiver.Clear();
    receiver.set = block.set;
    receiver.total = block.total;
    receiver.blocks = block.blocks;
  }
  receiver.blockSize = sizes.blockSize;
  receiver.lastSize = sizes.lastSize;
  // Later blocks of the set find the size already right, so the bytes collected so far stay in
  // place.
  if (receiver.buffer.size() != receiver.total) receiver.buffer.assign(receiver.total, 0);
  // An empty block may carry a null pointer, which memcpy must not be given even for 0 bytes.
  if (block.size > 0) std::memcpy(receiver.buffer.data() + offset, block.bytes, block.size);
  receiver.Mark(block.index);
  receiver.lastArrival = now;
  if (Complete(receiver)) verdict.taken = Taken::complete;
  return verdict;
}

bool Complete(const CampaignDataReceive& receiver) {
  // Without this, a receiver with no blocks would skip the loop and count as complete.
  if (!receiver.Collecting() || receiver.blocks < 1) return false;
  for (int i = 0; i < receiver.blocks; ++i) {
    if (!receiver.Has(i)) return false;
  }
  return true;
}

std::vector<int> Missing(const CampaignDataReceive& receiver) {
  std::vector<int> missing;
  for (int i = 0; i < receiver.blocks; ++i) {
    if (!receiver.Has(i)) missing.push_back(i);
  }
  return missing;
}

bool Marked(const uint8_t* bits, int index) {
  // Index 10 is bit 2 of byte 1. An index out of range gives false before the bits are read.
  return index >= 0 && index < CampaignDataReceive::kBlocks && (bits[index / 8] >> (index % 8) & 1) != 0;
}

}  // namespace joinblocks

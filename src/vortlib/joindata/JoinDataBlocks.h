#pragma once
// The numbered blocks a large part of the join data (objective deltas, unit deltas) travels in.
//
// The host cuts the encoded part into blocks of one size, the last one the rest: block i holds
// bytes i x size .. and the last one ends at the part's total. A part of n blocks is one set with
// a set number (never 0). An empty part is one empty block, so that the joining machine learns
// that it has it.
//
// A block's message carries the block count and its index in one byte each, so a part has at most
// 255 blocks: the host does not send a larger one (it logs it by name).
//
// The joining machine collects one set per part and sender. A block is taken only when it fits
// the set as its first block described it: its index below the block count (at most 255), the
// same total and count, its bytes inside the total, every full block of one size and the sizes
// adding up to the total; anything else is refused. A block of another set number throws the
// collected set away and starts the new one; a block already there is a duplicate and changes
// nothing. A set is complete when all its blocks arrived, and the blocks that are missing can be
// asked for again by the bit set of those received (RequestCampaignDataMsg).
#include <cstdint>
#include <vector>

struct CampaignDataReceive;

namespace joinblocks {

// The largest block bodies that fit the reliable channel: the largest reliable message body
// (29429 bytes with the 8-byte destination head, 8 more without) less an empty block message
// (the 12-byte head and 22 bytes), and 16 bytes less again for units.
int ObjectiveBlockSize();
int UnitBlockSize();
// The block sizes for a largest reliable body.
int ObjectiveBlockSizeFor(int largestReliableBody);
int UnitBlockSizeFor(int largestReliableBody);

// ceil(total / blockSize), at least 1; 0 when the part needs more than 255 blocks or the size is 0.
int BlockCount(uint32_t total, int blockSize);
// The bytes of block `index` of a part cut into blocks of blockSize.
uint32_t BlockOffset(int index, int blockSize);
uint32_t BlockLength(uint32_t total, int index, int blockSize);

// One received block, as its message carried it.
struct Block {
  uint16_t set = 0;
  uint32_t total = 0;
  int index = 0;
  int blocks = 0;
  const uint8_t* bytes = nullptr;
  uint32_t size = 0;
};

enum class Taken { stored, complete, duplicate, refused };
// Why a block was refused, for the log; empty when it was not.
struct Verdict {
  Taken taken = Taken::refused;
  bool startedNewSet = false;  // an older set was thrown away for this block
  const char* reason = "";
};

// Puts the block into the set the receiver collects at the real time `now`.
Verdict Accept(CampaignDataReceive& receiver, const Block& block, uint32_t now);
// Whether every block of the set arrived.
bool Complete(const CampaignDataReceive& receiver);
// The indices of the blocks not yet there.
std::vector<int> Missing(const CampaignDataReceive& receiver);
// Whether block i is marked in a 40-byte bit set (bit i % 8 of byte i / 8).
bool Marked(const uint8_t* bits, int index);

}  // namespace joinblocks

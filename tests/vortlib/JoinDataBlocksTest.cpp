// The numbered blocks of a large join-data part: how a part is cut, and how a joining machine puts
// the blocks of a set together whatever order, duplicates, losses or lies they come with.
#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "vortlib/entities/VortanSessionEntity.h"
#include "vortlib/joindata/JoinDataBlocks.h"

namespace {

using namespace joinblocks;
using Bytes = std::vector<uint8_t>;

Bytes Part(size_t size) {
  Bytes part(size);
  std::iota(part.begin(), part.end(), uint8_t{1});
  return part;
}

// Block i of the part as the host cuts it.
Block Cut(const Bytes& part, int index, int blockSize, uint16_t set = 7) {
  const int blocks = BlockCount(static_cast<uint32_t>(part.size()), blockSize);
  const uint32_t offset = BlockOffset(index, blockSize);
  return Block{set, static_cast<uint32_t>(part.size()), index, blocks, part.data() + offset,
               BlockLength(static_cast<uint32_t>(part.size()), index, blockSize)};
}

TEST(JoinDataBlocksTest, BlockSizesFillTheReliableChannel) {
  EXPECT_EQ(ObjectiveBlockSizeFor(29429), 29395);
  EXPECT_EQ(UnitBlockSizeFor(29429), 29379);
  // Without the destination head both are 8 bytes larger.
  EXPECT_EQ(ObjectiveBlockSizeFor(29437), 29403);
  EXPECT_EQ(UnitBlockSizeFor(29437), 29387);
}

TEST(JoinDataBlocksTest, APartIsCutIntoBlocksOfOneSizeAndARest) {
  const struct {
    uint32_t total;
    int blocks;
    uint32_t lastLength;
  } cases[] = {
      {29395, 1, 29395},         // exactly one block
      {29396, 2, 1},             // one byte more: a second block of 1 byte
      {0, 1, 0},                 // an empty part is one empty block
      {300 * 1024, 11, 13250},   // 10 x 29395 + 13250
      {255u * 29395, 255, 29395},
      {255u * 29395 + 1, 0, 0},  // the count travels in one byte: more than 255 blocks cannot be sent
      {320u * 29395, 0, 0},
  };
  for (const auto& c : cases) {
    const int blocks = BlockCount(c.total, 29395);
    EXPECT_EQ(blocks, c.blocks) << c.total;
    if (blocks > 0) {
      EXPECT_EQ(BlockLength(c.total, blocks - 1, 29395), c.lastLength) << c.total;
    }
  }
}

// Arrivals of a 5-block part of 4 x 100 + 37 bytes, in the order given; -1 is a block that never
// came. Whether the set is complete at the end, and how each arrival was taken.
TEST(JoinDataBlocksTest, BlocksOutOfOrderDuplicatedAndMissing) {
  const Bytes part = Part(437);
  const struct {
    const char* name;
    std::vector<int> order;
    std::vector<Taken> taken;
    std::vector<int> missing;
  } cases[] = {
      {"in order", {0, 1, 2, 3, 4}, {Taken::stored, Taken::stored, Taken::stored, Taken::stored, Taken::complete}, {}},
      {"backwards", {4, 3, 2, 1, 0}, {Taken::stored, Taken::stored, Taken::stored, Taken::stored, Taken::complete}, {}},
      {"shuffled", {2, 4, 0, 3, 1}, {Taken::stored, Taken::stored, Taken::stored, Taken::stored, Taken::complete}, {}},
      {"duplicates", {0, 0, 1, 4, 1, 2, 3, 3},
       {Taken::stored, Taken::duplicate, Taken::stored, Taken::stored, Taken::duplicate, Taken::stored, Taken::complete,
        Taken::duplicate},
       {}},
      {"one missing", {0, 1, 3, 4}, {Taken::stored, Taken::stored, Taken::stored, Taken::stored}, {2}},
      {"last missing", {3, 2, 1, 0}, {Taken::stored, Taken::stored, Taken::stored, Taken::stored}, {4}},
      {"only the last", {4}, {Taken::stored}, {0, 1, 2, 3}},
  };
  for (const auto& c : cases) {
    CampaignDataReceive receiver;
    std::vector<Taken> taken;
    for (int index : c.order) taken.push_back(Accept(receiver, Cut(part, index, 100), 1000).taken);
    EXPECT_EQ(taken, c.taken) << c.name;
    EXPECT_EQ(Missing(receiver), c.missing) << c.name;
    EXPECT_EQ(Complete(receiver), c.missing.empty()) << c.name;
    if (c.missing.empty()) {
      EXPECT_EQ(receiver.buffer, part) << c.name;
    }
  }
}

TEST(JoinDataBlocksTest, TheLastBlockLandsAtTheEndEvenWhenShorter) {
  const Bytes part = Part(250);
  CampaignDataReceive receiver;
  EXPECT_EQ(Accept(receiver, Cut(part, 2, 100), 1).taken, Taken::stored);  // 50 bytes at 200
  EXPECT_EQ(Bytes(receiver.buffer.begin() + 200, receiver.buffer.end()), Bytes(part.begin() + 200, part.end()));
  EXPECT_EQ(Accept(receiver, Cut(part, 0, 100), 1).taken, Taken::stored);
  EXPECT_EQ(Accept(receiver, Cut(part, 1, 100), 1).taken, Taken::complete);
  EXPECT_EQ(receiver.buffer, part);
}

TEST(JoinDataBlocksTest, ANewSetThrowsTheOldOneAway) {
  const Bytes older = Part(300);
  const Bytes newer(300, 0xAB);
  CampaignDataReceive receiver;
  Accept(receiver, Cut(older, 0, 100, 5), 1);
  Accept(receiver, Cut(older, 1, 100, 5), 1);
  const Verdict verdict = Accept(receiver, Cut(newer, 2, 100, 6), 1);
  EXPECT_TRUE(verdict.startedNewSet);
  EXPECT_EQ(Missing(receiver), (std::vector<int>{0, 1}));
  Accept(receiver, Cut(newer, 0, 100, 6), 1);
  EXPECT_EQ(Accept(receiver, Cut(newer, 1, 100, 6), 1).taken, Taken::complete);
  EXPECT_EQ(receiver.buffer, newer);
}

// Blocks whose numbers do not fit the set are refused and change nothing: no part is ever
// complete with a hole in it, and nothing is written outside its buffer.
TEST(JoinDataBlocksTest, BlocksThatDoNotFitTheSetAreRefused) {
  const Bytes part = Part(437);
  const Bytes big(2000, 1);
  const struct {
    const char* name;
    Block block;
  } cases[] = {
      {"set 0", {0, 437, 0, 5, part.data(), 100}},
      {"index past the count", {7, 437, 5, 5, part.data(), 37}},
      {"no blocks", {7, 437, 0, 0, part.data(), 100}},
      {"more than 255 blocks", {7, 437, 0, 256, part.data(), 100}},
      {"block past the total", {7, 437, 3, 5, big.data(), 200}},
      {"a size that does not give the count", {7, 437, 1, 5, part.data(), 50}},
      {"total differs", {7, 999, 1, 5, part.data(), 100}},
      {"count differs", {7, 437, 1, 6, part.data(), 100}},
      {"full block of another size", {7, 437, 2, 5, part.data(), 99}},
      {"last block that does not end the part", {7, 437, 4, 5, part.data(), 36}},
      {"empty block inside", {7, 437, 1, 5, part.data(), 0}},
      {"one block that is not the whole part", {8, 437, 0, 1, part.data(), 100}},
      {"huge total", {9, 0xFFFFFFFFu, 0, 255, big.data(), 2000}},
  };
  for (const auto& c : cases) {
    CampaignDataReceive receiver;
    Accept(receiver, Cut(part, 0, 100), 1);
    const CampaignDataReceive before = receiver;
    const Verdict verdict = Accept(receiver, c.block, 2);
    EXPECT_EQ(verdict.taken, Taken::refused) << c.name;
    EXPECT_NE(std::string(verdict.reason), "") << c.name;
    EXPECT_EQ(receiver.set, before.set) << c.name;
    EXPECT_EQ(receiver.received, before.received) << c.name;
    EXPECT_EQ(receiver.buffer.size(), before.buffer.size()) << c.name;
    EXPECT_EQ(receiver.lastArrival, 1u) << c.name;
  }
  // A last block that came first and sizes that then disagree with it.
  CampaignDataReceive receiver;
  EXPECT_EQ(Accept(receiver, Block{7, 437, 4, 5, part.data(), 40}, 1).taken, Taken::stored);
  EXPECT_EQ(Accept(receiver, Block{7, 437, 0, 5, part.data(), 100}, 1).taken, Taken::refused);
  EXPECT_FALSE(Complete(receiver));
}

}  // namespace

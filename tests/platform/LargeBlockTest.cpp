/*
 * Checks that a block of at least one huge page is mapped and aligned to that size, while a
 * smaller one comes from the heap with 64-byte alignment. Each block is also written from end to
 * end.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "platform/LargeBlock.h"

namespace {

TEST(LargeBlockTest, BigBlocksAreMappedOnHugePageBoundsAndSmallOnesComeFromTheHeap) {
  struct Case {
    size_t bytes;
    bool mapped;
    // The address must be a multiple of this; the cases one byte below kHugePage and exactly at it
    // pin down where mapping begins.
    uintptr_t alignment;
  } const cases[] = {
      {1, false, 64},
      {1000, false, 64},
      {platform::LargeBlock::kHugePage - 1, false, 64},
      {platform::LargeBlock::kHugePage, true, platform::LargeBlock::kHugePage},
      {5 * platform::LargeBlock::kHugePage + 12345, true, platform::LargeBlock::kHugePage},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    platform::LargeBlock block(c.bytes);
    ASSERT_NE(block.Data(), nullptr);
    EXPECT_EQ(block.Size(), c.bytes);
    EXPECT_EQ(block.Mapped(), c.mapped);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(block.Data()) % c.alignment, 0u);
    // Every byte asked for is writable.
    auto* bytes = static_cast<unsigned char*>(block.Data());
    std::memset(bytes, 0xA5, c.bytes);
    EXPECT_EQ(bytes[0], 0xA5);
    // The last byte matters for the size that is no multiple of a huge page: its tail must be
    // usable too.
    EXPECT_EQ(bytes[c.bytes - 1], 0xA5);
  }
}

}  // namespace

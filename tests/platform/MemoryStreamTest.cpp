#include "platform/files/MemoryStream.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/files/WriteFaults.h"

TEST(MemoryStream, StdioOutputLandsInMemoryAndIsHandedOverWhole) {
  platform::fs::MemoryStream stream;
  FILE* file = stream.File();
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(std::ftell(file), 0);
  ASSERT_EQ(std::fwrite("abc", 1, 3, file), 3u);
  std::fprintf(file, "%d", 85);
  std::fputc('\0', file);
  EXPECT_EQ(std::ftell(file), 6);
  // More than stdio buffers at once.
  const std::string large(100000, 'z');
  ASSERT_EQ(std::fwrite(large.data(), 1, large.size(), file), large.size());
  EXPECT_EQ(std::ftell(file), 100006);

  std::vector<uint8_t> bytes;
  ASSERT_TRUE(stream.Take(bytes));
  ASSERT_EQ(bytes.size(), 100006u);
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 6), std::string("abc85\0", 6));
  EXPECT_EQ(bytes.back(), 'z');
  // Taken once: the stream is closed.
  EXPECT_EQ(stream.File(), nullptr);
  EXPECT_FALSE(stream.Take(bytes));
  EXPECT_TRUE(bytes.empty());
}

TEST(MemoryStream, AnUntakenStreamIsFreedWithItsOwner) {
  platform::fs::MemoryStream stream;
  ASSERT_NE(stream.File(), nullptr);
  std::fputs("dropped", stream.File());
}

// A write that fails, small or larger than stdio's blocks, writes nothing, marks the stream's
// error and is not handed over; nothing past the caller's bytes is read.
TEST(MemoryStream, AFailedWriteMarksTheErrorAndIsNotTaken) {
  for (const size_t size : {size_t{3}, size_t{100000}}) {
    SCOPED_TRACE(size);
    platform::fs::MemoryStream stream;
    FILE* file = stream.File();
    ASSERT_NE(file, nullptr);
    const std::string bytes(size, 'q');
    platform::fs::FailNthWrite(1);
    EXPECT_LT(std::fwrite(bytes.data(), 1, bytes.size(), file), bytes.size());
    platform::fs::FailNthWrite(0);
    EXPECT_NE(std::ferror(file), 0);
    std::vector<uint8_t> taken;
    EXPECT_FALSE(stream.Take(taken));
  }
}

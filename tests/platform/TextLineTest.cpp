/*
 * Checks how a byte stream is split into lines: the text without its line end, whether it was cut,
 * its number, and whether its end was seen. Each case feeds its bytes through an in-memory stream,
 * collects lines until the reader stops, and compares the whole list.
 */
#include "platform/files/TextLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Read {
  std::string text;
  bool cut;
  int number;
  bool ended;
  bool operator==(const Read&) const = default;
};

// The bytes are taken by value because fmemopen wants a writable buffer that lives as long as the
// stream.
std::vector<Read> ReadAll(std::string bytes, size_t limit) {
  FILE* file = fmemopen(bytes.data(), bytes.size(), "r");
  std::vector<Read> lines;
  platform::TextLine line;
  while (platform::ReadTextLine(file, line, limit)) lines.push_back({line.text, line.cut, line.number, line.ended});
  std::fclose(file);
  return lines;
}

}  // namespace

TEST(TextLine, LinesComeWholeAndOverLongOnesAreCutOnce) {
  struct Case {
    const char* name;
    std::string bytes;
    size_t limit;
    std::vector<Read> lines;
  };
  // The limit counts text only, so "abcd" before "\r\n" fits a limit of 4.
  const Case cases[] = {
      {"empty file", "", 5, {}},
      {"last line without its end", "ab\ncd", 5, {{"ab", false, 1, true}, {"cd", false, 2, false}}},
      {"empty lines count", "\n\nx\n", 5, {{"", false, 1, true}, {"", false, 2, true}, {"x", false, 3, true}}},
      {"carriage returns of line ends", "ab\r\ncd\r", 5, {{"ab", false, 1, true}, {"cd", false, 2, true}}},
      {"a carriage return inside a line stays", "a\rb\n", 5, {{"a\rb", false, 1, true}}},
      {"exactly the limit", "abcd\r\nef\n", 4, {{"abcd", false, 1, true}, {"ef", false, 2, true}}},
      {"longer than the limit", "; a long comment\nname\n", 5, {{"; a l", true, 1, true}, {"name", false, 2, true}}},
      {"cut inside a long line", "; a long comm", 5, {{"; a l", true, 1, false}}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReadAll(c.bytes, c.limit), c.lines) << c.name;
  }
}

#include "platform/TextLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Read {
  std::string text;
  bool cut;
  int number;
  bool operator==(const Read&) const = default;
};

std::vector<Read> ReadAll(std::string bytes, size_t limit) {
  FILE* file = fmemopen(bytes.data(), bytes.size(), "r");
  std::vector<Read> lines;
  platform::TextLine line;
  while (platform::ReadTextLine(file, line, limit)) lines.push_back({line.text, line.cut, line.number});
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
  const Case cases[] = {
      {"empty file", "", 5, {}},
      {"last line without its end", "ab\ncd", 5, {{"ab", false, 1}, {"cd", false, 2}}},
      {"empty lines count", "\n\nx\n", 5, {{"", false, 1}, {"", false, 2}, {"x", false, 3}}},
      {"carriage returns of line ends", "ab\r\ncd\r", 5, {{"ab", false, 1}, {"cd", false, 2}}},
      {"a carriage return inside a line stays", "a\rb\n", 5, {{"a\rb", false, 1}}},
      {"exactly the limit", "abcd\r\nef\n", 4, {{"abcd", false, 1}, {"ef", false, 2}}},
      {"longer than the limit", "; a long comment\nname\n", 5, {{"; a l", true, 1}, {"name", false, 2}}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReadAll(c.bytes, c.limit), c.lines) << c.name;
  }
}

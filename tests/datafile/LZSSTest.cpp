// The LZSS coder: its stream against a second coder written in Python from the stream format,
// the longest match at every item, streams written earlier (golden files) that must still expand
// and whose sizes the coder keeps, the edge cases of the window and look-ahead, and damaged
// streams.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ExternalTool.h"
#include "LZSSInputs.h"
#include "RandomBytes.h"
#include "TempFolder.h"
#include "datafile/LZSS.h"

namespace {

using lzsstest::Bytes;
using lzsstest::CampaignLikeBytes;
using lzsstest::NoRepeatedPairs;

Bytes Compress(const Bytes& data) {
  // A copy of exactly the input's size, so that a read past its end is caught (sanitizers).
  const Bytes exact(data);
  Bytes out(LZSSCompressBound(exact.size()));
  out.resize(LZSSCompress(exact.data(), out.data(), exact.size()));
  return out;
}

// The expanded bytes, or the failure as "damaged".
std::string ExpandToText(const Bytes& stream, size_t size, long* used = nullptr) {
  Bytes out(size);
  const long consumed = LZSSExpand(stream.data(), stream.size(), out.data(), size);
  if (used != nullptr) *used = consumed;
  return consumed < 0 ? "damaged" : std::string(out.begin(), out.end());
}

std::string Text(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

struct Item {
  bool literal;
  int at;        // the window position of the item's first byte
  int length;
  int from = 0;  // a match's source window position
};

// The items of a stream that expands to `size` bytes.
std::vector<Item> Items(const Bytes& stream, size_t size) {
  std::vector<Item> items;
  size_t in = 0, produced = 0;
  while (produced < size && in < stream.size()) {
    const uint8_t flags = stream[in++];
    for (int bit = 0; bit < 8 && produced < size; ++bit) {
      const int at = static_cast<int>((produced + 1) % 4096);
      if (flags >> bit & 1) {
        items.push_back({true, at, 1});
        ++in;
      } else {
        items.push_back({false, at, (stream[in] >> 4) + 2, (stream[in] & 0x0F) << 8 | stream[in + 1]});
        in += 2;
      }
      produced += static_cast<size_t>(items.back().length);
    }
  }
  return items;
}

std::string Python(const std::string& arguments) {
  return testsupport::RunTool("python3 '" LZSS_REFERENCE "' " + arguments + " 2>&1");
}

TEST(LZSSTest, EmptyAndShortInputs) {
  EXPECT_TRUE(Compress({}).empty());
  long used = -2;
  EXPECT_EQ(ExpandToText({}, 0, &used), "");
  EXPECT_EQ(used, 0);
  for (size_t size = 1; size < 17; ++size) {
    const Bytes data = CampaignLikeBytes(size);
    const Bytes stream = Compress(data);
    EXPECT_LE(stream.size(), LZSSCompressBound(size)) << size;
    EXPECT_EQ(ExpandToText(stream, size, &used), Text(data)) << size;
    EXPECT_EQ(used, static_cast<long>(stream.size())) << size;
  }
  // Three bytes, all literals: one group whose flag byte marks three literals.
  EXPECT_EQ(Compress({'a', 'b', 'c'}), (Bytes{0x07, 'a', 'b', 'c'}));
}

TEST(LZSSTest, LongRunsBecomeMatchesOfSeventeen) {
  const Bytes run(5000, 'A');
  const Bytes stream = Compress(run);
  EXPECT_EQ(ExpandToText(stream, run.size()), Text(run));
  const std::vector<Item> items = Items(stream, run.size());
  int literals = 0;
  for (size_t i = 0; i < items.size(); ++i) {
    if (items[i].literal) {
      ++literals;
    } else if (i + 1 < items.size()) {
      EXPECT_EQ(items[i].length, 17) << "item " << i;
    }
  }
  EXPECT_LE(literals, 3);
  EXPECT_LT(stream.size(), run.size() / 7);
}

TEST(LZSSTest, NothingIsMatchedAtWindowPositionZero) {
  // Literals fill the window up to position 4095; the item at position 0 follows.
  Bytes data = NoRepeatedPairs(4095);
  data.insert(data.end(), 200, 'A');
  const Bytes stream = Compress(data);
  EXPECT_EQ(ExpandToText(stream, data.size()), Text(data));
  bool seen = false;
  for (const Item& item : Items(stream, data.size())) {
    if (item.at != 0) continue;
    seen = true;
    EXPECT_TRUE(item.literal);
  }
  EXPECT_TRUE(seen);
}

TEST(LZSSTest, StreamsDecodeInTheReferenceCoderAndItsStreamsDecodeHere) {
  const TempFolder folder;
  const struct {
    const char* name;
    Bytes data;
  } cases[] = {
      {"short", CampaignLikeBytes(11)},
      {"run", Bytes(3000, 0x55)},
      {"wrapping records", CampaignLikeBytes(12000)},
      {"wrapping literals", NoRepeatedPairs(9000)},
      {"random", RandomBytes(6000, 17)},
  };
  for (const auto& c : cases) {
    const std::string plain = folder / "plain", ours = folder / "ours", theirs = folder / "theirs",
                      back = folder / "back";
    testsupport::WriteBytes(plain, c.data);
    testsupport::WriteBytes(ours, Compress(c.data));
    Python("decode '" + ours + "' '" + back + "' " + std::to_string(c.data.size()));
    EXPECT_EQ(testsupport::ReadBytes(back), c.data) << c.name;
    Python("encode '" + plain + "' '" + theirs + "'");
    EXPECT_EQ(ExpandToText(testsupport::ReadBytes(theirs), c.data.size()), Text(c.data)) << c.name;
  }
}

struct Match {
  int length = 0;
  int from = 0;  // the window position of the newest source among the longest
};

// The longest match at the place, by trying every earlier place within reach: at most 17 bytes,
// none from window position 0, and nothing for the item at window position 0.
Match LongestByHand(const Bytes& data, size_t place) {
  Match best;
  if ((place + 1) % 4096 == 0) return best;
  for (size_t from = place > 4079 ? place - 4079 : 0; from < place; ++from) {
    if ((from + 1) % 4096 == 0) continue;
    int length = 0;
    while (length < 17 && place + length < data.size() && data[from + length] == data[place + length]) ++length;
    if (length >= best.length) best = {length, static_cast<int>((from + 1) % 4096)};
  }
  return best;
}

// Runs of one byte shorter than a run after them, a newer one shorter than an older one, the
// first at the block's start, each followed by a byte of its own, and a run to the block's end:
// the longest match of a long run's start is the oldest run's start.
Bytes ShorterRunsFirst() {
  Bytes bytes;
  uint8_t between = 0x80;
  for (const uint8_t byte : {'a', 'b', 'c'}) {
    for (const int length : {5, 3, 4, 2, 12, 9, 2, 16}) {
      bytes.insert(bytes.end(), static_cast<size_t>(length), byte);
      bytes.push_back(between++);
    }
  }
  bytes.insert(bytes.end(), 10, 'c');
  return bytes;
}

TEST(LZSSTest, EveryItemTakesTheLongestMatchWithinReach) {
  Bytes zeroPlace = NoRepeatedPairs(4095);
  zeroPlace.insert(zeroPlace.end(), 300, 'A');
  const struct {
    const char* name;
    Bytes data;
  } cases[] = {
      {"records", CampaignLikeBytes(3000)},
      {"three letters", lzsstest::SmallAlphabet(3000, 3, 4)},
      // Many strings that match four to seven bytes and few that match eight.
      {"five letters", lzsstest::SmallAlphabet(6000, 5, 8)},
      {"unit records", lzsstest::UnitRecords(6000, 3)},
      {"words", lzsstest::Words(3000, 6)},
      {"reach 4079", lzsstest::Repeated(5200, 4079, 7)},
      {"reach 4080", lzsstest::Repeated(5200, 4080, 7)},
      {"window position 0", zeroPlace},
      {"runs", lzsstest::Runs(9000, 11)},
      {"shorter runs first", ShorterRunsFirst()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Bytes stream = Compress(c.data);
    ASSERT_EQ(ExpandToText(stream, c.data.size()), Text(c.data));
    size_t place = 0;
    for (const Item& item : Items(stream, c.data.size())) {
      const Match longest = LongestByHand(c.data, place);
      if (longest.length >= 2) {
        ASSERT_FALSE(item.literal) << "at " << place;
        ASSERT_EQ(item.length, longest.length) << "at " << place;
        ASSERT_EQ(item.from, longest.from) << "at " << place;
      } else {
        ASSERT_TRUE(item.literal) << "at " << place;
      }
      place += static_cast<size_t>(item.length);
    }
  }
}

// Streams the coder wrote before it searched chains instead of a tree: they still expand, and
// today's streams of the same inputs have the same size (only which of several equally long
// matches an item names may differ).
TEST(LZSSTest, GoldenStreamsStillExpandAndKeepTheirSize) {
  for (const lzsstest::Input& input : lzsstest::GoldenInputs()) {
    SCOPED_TRACE(input.name);
    const Bytes golden = testsupport::ReadBytes(std::string(LZSS_GOLDEN "/") + input.name + ".lzss");
    ASSERT_FALSE(golden.empty());
    long used = 0;
    EXPECT_EQ(ExpandToText(golden, input.data.size(), &used), Text(input.data));
    EXPECT_EQ(used, static_cast<long>(golden.size()));
    const Bytes stream = Compress(input.data);
    EXPECT_EQ(stream.size(), golden.size());
    EXPECT_EQ(ExpandToText(stream, input.data.size()), Text(input.data));
  }
}

TEST(LZSSTest, DamagedStreamsAreRefused) {
  const Bytes data = CampaignLikeBytes(600);
  const Bytes stream = Compress(data);
  Bytes cut(stream.begin(), stream.end() - 1);
  Bytes flagOnly{0x00};
  // One literal, then a match of 17 where only 3 bytes are still expected.
  Bytes overlong{0x01, 'x', 0xF0, 0x01};
  const struct {
    const char* name;
    Bytes stream;
    size_t size;
  } cases[] = {
      {"empty stream", {}, 10},
      {"last byte cut off", cut, data.size()},
      {"flag byte without items", flagOnly, 4},
      {"match past the expected size", overlong, 4},
      {"more bytes expected than the stream holds", stream, data.size() + 1},
  };
  for (const auto& c : cases) EXPECT_EQ(ExpandToText(c.stream, c.size), "damaged") << c.name;
  // The reference coder agrees.
  const TempFolder folder;
  testsupport::WriteBytes(folder / "overlong", overlong);
  const int status = std::system(("python3 '" LZSS_REFERENCE "' decode '" + folder / "overlong" + "' '" +
                                  folder / "out" + "' 4 >/dev/null")
                                     .c_str());
  EXPECT_NE(status, 0);
}

}  // namespace

#include "comms/ComCompress.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "RandomBytes.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes FromText(const std::string& text) { return Bytes(text.begin(), text.end()); }

// A game-like packet: tag, then records of ids, small counters and slowly changing floats.
Bytes GamePacket(size_t n) {
  Bytes bytes = FromText("QRV1");
  std::mt19937 random(7);
  while (bytes.size() < n) {
    const uint8_t record[] = {0x15, 0x1c, 0x00, 0x00, 0x0c, 0x02, 0x7f, 0x00, 0x00, 0x01,
                              static_cast<uint8_t>(random() & 3), 0x00, 0x00, 0x80, 0x3f, 0x00,
                              static_cast<uint8_t>(random()), 0x45, 0x00, 0x00};
    bytes.insert(bytes.end(), std::begin(record), std::end(record));
  }
  bytes.resize(n);
  return bytes;
}

Bytes Periodic(size_t n, int period) {
  Bytes bytes(n);
  for (size_t i = 0; i < n; ++i) bytes[i] = static_cast<uint8_t>(static_cast<int>(i) % period);
  return bytes;
}

Bytes Compress(const Bytes& input) {
  Bytes output(static_cast<size_t>(ComCompressBound(static_cast<int>(input.size()))));
  const int length = ComCompress(input.data(), output.data(), static_cast<int>(input.size()));
  output.resize(static_cast<size_t>(length));
  return output;
}

// Decodes into a buffer of exactly the expected size, so the sanitizers see any overrun.
bool Decompress(const Bytes& image, size_t expected, Bytes* output) {
  output->assign(expected, 0xcc);
  return ComDecompress(image.data(), static_cast<int>(image.size()), output->data(), static_cast<int>(expected));
}

// Every token of an image lies in its allowed range.
void ExpectWellFormed(const Bytes& image) {
  size_t i = 0;
  size_t produced = 0;
  while (i < image.size()) {
    const uint8_t token = image[i++];
    if (token < 0x80) {
      EXPECT_GE(token, 1) << "a literal run of 0 at " << i - 1;
      EXPECT_LE(token, 120);
      i += token;
      produced += token;
    } else {
      EXPECT_GE(token & 0x7f, 3);
      ASSERT_LT(i, image.size());
      const uint8_t distance = image[i++];
      EXPECT_GE(distance, 1);
      EXPECT_LE(distance, 127);
      EXPECT_LE(distance, produced);
      produced += token & 0x7f;
    }
  }
  EXPECT_EQ(i, image.size());
}

class ComCompressTest : public ::testing::Test {
 protected:
  void SetUp() override { ComSetCompression(true); }
  void TearDown() override { ComSetCompression(true); }
};

struct RoundTrip {
  const char* name;
  Bytes input;
};

TEST_F(ComCompressTest, RoundTripsByteIdentical) {
  Bytes allValues(256);
  for (int i = 0; i < 256; ++i) allValues[static_cast<size_t>(i)] = static_cast<uint8_t>(i);
  const RoundTrip cases[] = {
      {"empty", {}},
      {"one byte", {0x42}},
      {"two bytes", {0x80, 0xff}},
      {"31 bytes", FromText("QRV1abcdefghijklmnopqrstuvwxyz0")},
      {"repeated byte", Bytes(32, 'a')},
      {"long run", Bytes(700, 0)},
      {"text", FromText("QRV1 the quick brown fox jumps over the lazy dog; the quick brown fox again")},
      {"random 120", RandomBytes(120, 1)},
      {"random 121", RandomBytes(121, 2)},
      {"random 241", RandomBytes(241, 3)},
      {"random 488", RandomBytes(488, 4)},
      {"random 700", RandomBytes(700, 5)},
      {"game packet 492", GamePacket(492)},
      {"all values", allValues},
      {"period 127", Periodic(600, 127)},
      {"period 128", Periodic(600, 128)},
  };
  for (const RoundTrip& c : cases) {
    SCOPED_TRACE(c.name);
    const Bytes image = Compress(c.input);
    EXPECT_LE(image.size(), static_cast<size_t>(ComCompressBound(static_cast<int>(c.input.size()))));
    ExpectWellFormed(image);
    Bytes output;
    ASSERT_TRUE(Decompress(image, c.input.size(), &output));
    EXPECT_EQ(output, c.input);
  }
}

struct Encoding {
  const char* name;
  Bytes input;
  Bytes image;
};

TEST_F(ComCompressTest, EncodesByTheRules) {
  Bytes random120 = RandomBytes(120, 9);
  Bytes literal120 = {120};
  literal120.insert(literal120.end(), random120.begin(), random120.end());
  Bytes random121 = RandomBytes(121, 10);
  Bytes literal121 = {120};
  literal121.insert(literal121.end(), random121.begin(), random121.begin() + 120);
  literal121.push_back(1);
  literal121.push_back(random121[120]);
  const Encoding cases[] = {
      {"empty: the lone count byte is dropped", {}, {}},
      {"three literals", FromText("abc"), {3, 'a', 'b', 'c'}},
      // Matches never overlap their source, so a run doubles its reach at every step.
      {"32 repeated bytes", Bytes(32, 'a'), {3, 'a', 'a', 'a', 0x83, 3, 0x86, 6, 0x8c, 12, 0x88, 24}},
      // Two candidates of length 3: the earlier one (distance 6) wins.
      {"ties go to the earliest candidate", FromText("abcabcabc"), {3, 'a', 'b', 'c', 0x83, 3, 0x83, 6}},
      {"ties short of the end too", FromText("abcXabcYabcZ"),
       {4, 'a', 'b', 'c', 'X', 0x83, 4, 1, 'Y', 0x83, 8, 1, 'Z'}},
      {"a match needs 3 bytes", FromText("abab"), {4, 'a', 'b', 'a', 'b'}},
      {"120 literals fill one run", random120, literal120},
      {"the 121st literal starts a new run", random121, literal121},
  };
  for (const Encoding& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Compress(c.input), c.image);
  }
}

// The coding rules written out plainly, every candidate of the window tried in order.
Bytes ReferenceCompress(const Bytes& in) {
  Bytes out = {0};
  size_t count = 0;
  const int n = static_cast<int>(in.size());
  for (int p = 0; p < n;) {
    int bestLength = 0;
    int bestStart = 0;
    for (int j = std::max(0, p - 127); j < p; ++j) {
      int length = 0;
      while (length < 127 && j + length < p && p + length < n && in[j + length] == in[p + length]) ++length;
      if (length > bestLength) {
        bestLength = length;
        bestStart = j;
      }
    }
    if (bestLength < 3) {
      out.push_back(in[p++]);
      if (++out[count] == 120) {
        count = out.size();
        out.push_back(0);
      }
    } else {
      if (out[count] == 0) out.resize(count);
      out.push_back(static_cast<uint8_t>(0x80 + bestLength));
      out.push_back(static_cast<uint8_t>(p - bestStart));
      count = out.size();
      out.push_back(0);
      p += bestLength;
    }
  }
  if (out[count] == 0) out.resize(count);
  return out;
}

TEST_F(ComCompressTest, MatchesThePlainRulesOnVariedInputs) {
  std::mt19937 random(2934);
  for (int trial = 0; trial < 3000; ++trial) {
    const size_t length = random() % 701;
    // Small alphabets make many equally long candidates; long runs make long matches.
    const uint32_t alphabet = 1u + (random() % 4 == 0 ? 255u : random() % 6);
    Bytes input(length);
    for (size_t i = 0; i < length; ++i) {
      input[i] = i > 0 && random() % 3 == 0 ? input[i - 1] : static_cast<uint8_t>(random() % alphabet);
    }
    ASSERT_EQ(Compress(input), ReferenceCompress(input)) << "trial " << trial << ", " << length << " bytes";
  }
}

TEST_F(ComCompressTest, GamePacketsOfEveryLengthMatchThePlainRules) {
  for (size_t length = 0; length <= 700; ++length) {
    const Bytes input = GamePacket(length);
    ASSERT_EQ(Compress(input), ReferenceCompress(input)) << length << " bytes";
  }
}

TEST_F(ComCompressTest, LongestMatchIs127Bytes) {
  const Bytes image = Compress(Bytes(600, 0));
  bool longest = false;
  for (size_t i = 0; i + 1 < image.size(); ++i) {
    if (image[i] == 0xff && image[i + 1] == 127) longest = true;
  }
  EXPECT_TRUE(longest);
}

TEST_F(ComCompressTest, SwitchedOffWritesNothing) {
  ComSetCompression(false);
  const Bytes input(64, 'z');
  Bytes output(static_cast<size_t>(ComCompressBound(64)), 0x5a);
  EXPECT_EQ(ComCompress(input.data(), output.data(), 64), 64);
  EXPECT_EQ(output, Bytes(output.size(), 0x5a));
}

struct Corrupt {
  const char* name;
  Bytes image;
  size_t expected;
};

TEST_F(ComCompressTest, CorruptImagesAreRefusedWithoutOverrun) {
  const Corrupt cases[] = {
      {"distance 0", {1, 'a', 0x83, 0}, 4},
      {"distance before the start", {1, 'a', 0x83, 2}, 4},
      {"match past the expected length", {1, 'a', 0x85, 1}, 4},
      {"literal run past the expected length", {5, 'a', 'b', 'c', 'd', 'e'}, 4},
      {"literal run past the input", {5, 'a', 'b'}, 5},
      {"match without its distance", {1, 'a', 0x83}, 4},
      {"image too short", {1, 'a'}, 4},
      {"nothing at all", {}, 4},
      {"bytes left over", {1, 'a', 0x83, 1, 7}, 4},
      {"long distance into a short output", {3, 'a', 'b', 'c', 0xff, 127}, 130},
  };
  for (const Corrupt& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes output;
    EXPECT_FALSE(Decompress(c.image, c.expected, &output));
  }
}

TEST_F(ComCompressTest, OverlappingCopyRepeatsBytes) {
  Bytes output;
  ASSERT_TRUE(Decompress({2, 'a', 'b', 0x86, 2}, 8, &output));
  EXPECT_EQ(output, FromText("abababab"));
}

// The framing of the UDP channel.

Bytes Frame(const Bytes& packet, bool* compressed) {
  Bytes work(static_cast<size_t>(2 + ComCompressBound(static_cast<int>(packet.size()))));
  const int size = ComCompressPacket(packet.data(), static_cast<int>(packet.size()), work.data());
  *compressed = size + 2 < static_cast<int>(packet.size());
  if (!*compressed) return packet;
  work.resize(static_cast<size_t>(size + 2));
  return work;
}

struct Framing {
  const char* name;
  Bytes packet;
  bool compressed;
  size_t wireLength;
};

TEST_F(ComCompressTest, PacketsGoCompressedOnlyWhenThatSavesBytes) {
  Bytes tagged31 = FromText("QRV1");
  tagged31.resize(31, 'x');
  Bytes random = FromText("QRV1");
  const Bytes noise = RandomBytes(96, 11);
  random.insert(random.end(), noise.begin(), noise.end());
  Bytes long701 = FromText("QRV1");
  long701.resize(701, 0);
  const Framing cases[] = {
      {"31 bytes stay plain", tagged31, false, 31},
      {"32 repeated bytes go compressed", Bytes(32, 'a'), true, 14},
      {"random bytes do not shrink", random, false, 100},
      {"a full game packet shrinks", GamePacket(492), true, 0},
      {"above 700 bytes the prefix could not mark it", long701, false, 701},
  };
  for (const Framing& c : cases) {
    SCOPED_TRACE(c.name);
    bool compressed = false;
    const Bytes wire = Frame(c.packet, &compressed);
    EXPECT_EQ(compressed, c.compressed);
    if (c.wireLength != 0) {
      EXPECT_EQ(wire.size(), c.wireLength);
    }
    if (compressed) {
      EXPECT_EQ(wire[0] | (wire[1] << 8), static_cast<int>(c.packet.size()));
    }
    Bytes unpacked(1024);
    const int length = ComUnpackPacket(wire.data(), static_cast<int>(wire.size()), unpacked.data(), 1024);
    ASSERT_EQ(length, static_cast<int>(c.packet.size()));
    unpacked.resize(static_cast<size_t>(length));
    EXPECT_EQ(unpacked, c.packet);
  }
}

struct BadDatagram {
  const char* name;
  Bytes datagram;
  int capacity;
};

TEST_F(ComCompressTest, MalformedDatagramsAreRefused) {
  Bytes plain600 = FromText("QRV1");
  plain600.resize(600, 'p');
  const BadDatagram cases[] = {
      {"one byte", {0x51}, 492},
      {"plain under a tag", FromText("QRV"), 492},
      {"plain longer than the buffer", plain600, 492},
      {"stated length under a tag", {3, 0, 3, 'Q', 'R', 'V'}, 492},
      {"stated length above the buffer", {0xbc, 0x02, 1, 'Q'}, 492},  // 700
      {"image shorter than stated", {8, 0, 4, 'Q', 'R', 'V', '1'}, 492},
      {"bad distance", {8, 0, 4, 'Q', 'R', 'V', '1', 0x84, 9}, 492},
  };
  for (const BadDatagram& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes packet(static_cast<size_t>(c.capacity));
    EXPECT_EQ(ComUnpackPacket(c.datagram.data(), static_cast<int>(c.datagram.size()), packet.data(), c.capacity), -1);
  }
}

}  // namespace

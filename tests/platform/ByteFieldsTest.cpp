// One field list walked by the encoder, the decoder and the sizer: the bytes it gives, what it
// reads back, and how short, long and malformed input fails.
#include "platform/ByteFields.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

int16_t TenthsToWire(float value) { return static_cast<int16_t>(std::lround(value * 10.0f)); }
float TenthsFromWire(int16_t value) { return static_cast<float>(value) / 10.0f; }

// Offset  Size  Field
//      0     1  kind
//      1     2  count
//      3     4  flags
//      7     2  offset (signed)
//      9     4  height (signed)
//     13     4  range (32-bit float)
//     17     8  position (64-bit float)
//     25     2  heading in tenths (signed 16-bit, kept as a float)
//     27     3  code, as it is
//     30     1  reserved, 0
//     31     1  name length n
//     32     n  name
//   32+n     2  block length b
//   34+n     b  block
//  34+n+b    1  item count c
//  35+n+b  2*c  items
struct Sample {
  uint8_t kind = 0;
  uint16_t count = 0;
  uint32_t flags = 0;
  int16_t offset = 0;
  int32_t height = 0;
  float range = 0.0f;
  double position = 0.0;
  float heading = 0.0f;
  uint8_t code[3] = {};
  std::string name;
  std::vector<uint8_t> block;
  std::vector<uint16_t> items;

  template <class Io>
  void Fields(Io& io) {
    io.U8(kind);
    io.U16(count);
    io.U32(flags);
    io.S16(offset);
    io.S32(height);
    io.F32(range);
    io.F64(position);
    io.Via(heading, TenthsToWire, TenthsFromWire);
    io.Bytes(code, sizeof code);
    io.Reserved(1);
    io.String8(name);
    io.Bytes16(block);
    io.List8(items, [](auto& walker, uint16_t& item) { walker.U16(item); });
  }
};

Sample Filled() {
  Sample s;
  s.kind = 7;
  s.count = 0x1234;
  s.flags = 0x89ABCDEF;
  s.offset = -2;
  s.height = -70000;
  s.range = 1.0f;
  s.position = -2.0;
  s.heading = 12.3f;
  s.code[0] = 'A';
  s.code[1] = 'B';
  s.code[2] = 'C';
  s.name = "hi";
  s.block = {0xAA, 0xBB, 0xCC};
  s.items = {0x0102, 0x0304};
  return s;
}

const Bytes kFilled = {
    0x07,                                            // kind
    0x34, 0x12,                                      // count
    0xEF, 0xCD, 0xAB, 0x89,                          // flags
    0xFE, 0xFF,                                      // offset -2
    0x90, 0xEE, 0xFE, 0xFF,                          // height -70000
    0x00, 0x00, 0x80, 0x3F,                          // range 1.0f
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xC0,  // position -2.0
    0x7B, 0x00,                                      // heading 123 tenths
    'A',  'B',  'C',                                 // code
    0x00,                                            // reserved
    0x02, 'h',  'i',                                 // name
    0x03, 0x00, 0xAA, 0xBB, 0xCC,                    // block
    0x02, 0x02, 0x01, 0x04, 0x03,                    // items
};

Bytes Encode(const Sample& sample) {
  Bytes out(platform::FieldsSize(sample));
  platform::ByteWriter writer(out.data(), out.size());
  EXPECT_TRUE(platform::EncodeFields(sample, writer));
  EXPECT_EQ(writer.Left(), 0u);
  return out;
}

TEST(ByteFieldsTest, OneListGivesTheBytesTheSizeAndTheValuesBack) {
  const Sample filled = Filled();
  EXPECT_EQ(platform::FieldsSize(filled), kFilled.size());
  EXPECT_EQ(Encode(filled), kFilled);

  Sample read;
  platform::ByteReader in(kFilled.data(), kFilled.size());
  ASSERT_TRUE(platform::DecodeFields(read, in));
  EXPECT_EQ(in.Left(), 0u);
  EXPECT_EQ(read.kind, 7);
  EXPECT_EQ(read.count, 0x1234);
  EXPECT_EQ(read.flags, 0x89ABCDEFu);
  EXPECT_EQ(read.offset, -2);
  EXPECT_EQ(read.height, -70000);
  EXPECT_EQ(read.range, 1.0f);
  EXPECT_EQ(read.position, -2.0);
  EXPECT_FLOAT_EQ(read.heading, 12.3f);
  EXPECT_EQ(std::memcmp(read.code, "ABC", 3), 0);
  EXPECT_EQ(read.name, "hi");
  EXPECT_EQ(read.block, filled.block);
  EXPECT_EQ(read.items, filled.items);

  Bytes appended = {0x55};
  ASSERT_TRUE(platform::AppendFields(filled, appended));
  EXPECT_EQ(appended.size(), 1 + kFilled.size());
  EXPECT_TRUE(std::equal(kFilled.begin(), kFilled.end(), appended.begin() + 1));
}

TEST(ByteFieldsTest, EmptyTextsBlocksAndListsTakeOnlyTheirLengths) {
  const Sample empty;
  EXPECT_EQ(platform::FieldsSize(empty), 31u + 1 + 2 + 1);
}

TEST(ByteFieldsTest, BadInputFailsTheReader) {
  struct Case {
    const char* name;
    size_t at;      // the byte to change, or the length to cut to
    int value;      // -1: cut
  } const cases[] = {
      {"cut inside a number", 5, -1},
      {"cut inside the name", 32, -1},
      {"name longer than the bytes", 31, 0xFF},
      {"block longer than the bytes", 34, 0xFF},
      {"more items than the bytes hold", 39, 0xFF},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes bytes = kFilled;
    if (c.value < 0) {
      bytes.resize(c.at);
    } else {
      bytes[c.at] = static_cast<uint8_t>(c.value);
    }
    Sample read;
    platform::ByteReader in(bytes.data(), bytes.size());
    EXPECT_FALSE(platform::DecodeFields(read, in));
    EXPECT_TRUE(in.Failed());
    EXPECT_LE(read.items.size(), 2u);  // nothing allocated for a count the bytes cannot hold
  }
}

TEST(ByteFieldsTest, WhatCannotBeWrittenFailsTheWriter) {
  Sample tooLong = Filled();
  tooLong.name.assign(256, 'x');
  Bytes out(platform::FieldsSize(tooLong));
  platform::ByteWriter writer(out.data(), out.size());
  EXPECT_FALSE(platform::EncodeFields(tooLong, writer));
  Bytes appended;
  EXPECT_FALSE(platform::AppendFields(tooLong, appended));
  EXPECT_TRUE(appended.empty());

  const Sample filled = Filled();
  Bytes small(kFilled.size() - 1);
  platform::ByteWriter shortWriter(small.data(), small.size());
  EXPECT_FALSE(platform::EncodeFields(filled, shortWriter));
}

// Offset  Size  Field
//      0     2  id
//      2     4  value; must be below 100
struct Fixed {
  uint16_t id = 0;
  uint32_t value = 0;

  template <class Io>
  void Fields(Io& io) {
    io.U16(id);
    io.U32(value);
    io.Check(value < 100);
  }
};

TEST(ByteFieldsTest, WholeRecordsAreReadAndWrittenAllOrNothing) {
  const uint8_t bytes[] = {0x01, 0x00, 0x05, 0x00, 0x00, 0x00};
  Fixed fixed{9, 9};
  platform::ByteReader cut(bytes, sizeof bytes - 1);
  EXPECT_FALSE(platform::DecodeWhole(fixed, cut));
  EXPECT_EQ(fixed.id, 9);  // untouched
  EXPECT_EQ(cut.Left(), sizeof bytes - 1);

  platform::ByteReader whole(bytes, sizeof bytes);
  ASSERT_TRUE(platform::DecodeWhole(fixed, whole));
  EXPECT_EQ(fixed.id, 1);
  EXPECT_EQ(fixed.value, 5u);

  uint8_t room[5] = {0xEE, 0xEE, 0xEE, 0xEE, 0xEE};
  platform::ByteWriter small(room, sizeof room);
  EXPECT_FALSE(platform::EncodeWhole(fixed, small));
  EXPECT_EQ(room[0], 0xEE);  // nothing written

  // A check the bytes do not meet fails either way.
  const uint8_t tooLarge[] = {0x01, 0x00, 0x64, 0x00, 0x00, 0x00};
  platform::ByteReader in(tooLarge, sizeof tooLarge);
  EXPECT_FALSE(platform::DecodeFields(fixed, in));
  uint8_t out[6];
  platform::ByteWriter writer(out, sizeof out);
  EXPECT_FALSE(platform::EncodeFields(Fixed{1, 100}, writer));
}

// A settings record of fixed size whose fields have defaults (a shorter file from an older
// version is completed with them).
// Offset  Size  Field
//      0     4  players (16)
//      4     6  name, text ("Pilot")
//     10     2  unused
//     12     2  flags (0x21)
struct Settings {
  int32_t players = 0;
  char name[6] = {};
  uint16_t flags = 0;

  template <class Io>
  void Fields(Io& io) {
    io.S32(players, 16);
    io.Text(name, sizeof name, "Pilot");
    io.Reserved(2);
    io.U16(flags, 0x21);
  }
};

TEST(ByteFieldsTest, DefaultsAreGivenToEveryFieldOrToARangeOfOffsets) {
  Settings settings;
  settings.players = 3;
  settings.flags = 7;
  std::memcpy(settings.name, "xxxxx", 6);
  platform::SetFieldDefaults(settings, 10);  // what a 10-byte file lacks
  EXPECT_EQ(settings.players, 3);
  EXPECT_STREQ(settings.name, "xxxxx");
  EXPECT_EQ(settings.flags, 0x21);
  platform::SetFieldDefaults(settings);
  EXPECT_EQ(settings.players, 16);
  EXPECT_STREQ(settings.name, "Pilot");
  EXPECT_EQ(platform::FieldsSize(settings), 14u);
}

TEST(ByteFieldsTest, TextsAreWrittenUpToTheirEndAndAlwaysEndWhenRead) {
  Settings settings;
  std::memcpy(settings.name, "ab\0zzz", 6);  // what follows the end is not written
  uint8_t bytes[14];
  platform::ByteWriter out(bytes, sizeof bytes);
  ASSERT_TRUE(platform::EncodeFields(settings, out));
  EXPECT_EQ(Bytes(bytes + 4, bytes + 10), (Bytes{'a', 'b', 0, 0, 0, 0}));

  const uint8_t full[14] = {0, 0, 0, 0, 'a', 'b', 'c', 'd', 'e', 'f', 0, 0, 0, 0};
  ASSERT_TRUE(platform::DecodeFields(settings, full, sizeof full));
  EXPECT_STREQ(settings.name, "abcde");
}

}  // namespace

// Theater.map, Theater.MEA, Theater.o<n> and Theater.l<n> byte for byte.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>

#include "graphics/terrain/TerrainLevelFile.h"
#include "graphics/terrain/TheaterMapFile.h"
#include "platform/ByteCursor.h"

namespace {

// Builds the map the Theater.map tests start from. No level has equal counts along y and x except
// the last (8 by 6, 4 by 3, 2 by 2), so a swapped pair shows. Only the first and last colours are
// set, which pins both ends of the table. The tests use fixed offsets that rest on there being
// three levels, so adding one moves the tail and breaks them.
TheaterMapFile SampleMap(int tailFields) {
  TheaterMapFile map;
  map.header.feetPerPost = 820.0f;
  map.header.meaWidth = 3;
  map.header.meaHeight = 2;
  map.header.meaScale = 0.5f;
  map.header.nearTexturedLevel = 1;
  map.header.farTexturedLevel = 2;
  map.header.colours[0] = 255;
  map.header.colours[1023] = 7;
  map.levels = {{8, 6}, {4, 3}, {2, 2}};
  map.tail = TheaterMapTail{3, 126.5f, 37.25f, 4500.0f};
  map.tailFields = tailFields;
  return map;
}

// Reads one float at a byte offset through the platform's reader. The offset must not lie beyond
// the end of the bytes, since the remaining size is an unsigned subtraction and would wrap to a
// huge value.
float FloatAt(const std::vector<uint8_t>& bytes, size_t at) {
  platform::ByteReader in(bytes.data() + at, bytes.size() - at);
  return in.F32();
}

int32_t IntAt(const std::vector<uint8_t>& bytes, size_t at) {
  platform::ByteReader in(bytes.data() + at, bytes.size() - at);
  return in.S32();
}

// Pins the layout against literal offsets instead of a round trip, because an encoder and decoder
// that shared the same mistake would still agree with each other.
TEST(TheaterMapFile, FieldsLieWhereTheTableSays) {
  const std::vector<uint8_t> bytes = EncodeTheaterMap(SampleMap(4));
  // Seven 4-byte fields and 1,024 colour bytes make 1052. Three level pairs of 8 bytes bring the
  // tail to 1076, and its four 4-byte fields end the file at 1092.
  ASSERT_EQ(bytes.size(), 1052u + 3 * 8 + 16);
  EXPECT_EQ(FloatAt(bytes, 0), 820.0f);
  EXPECT_EQ(IntAt(bytes, 4), 3);
  EXPECT_EQ(IntAt(bytes, 8), 2);
  EXPECT_EQ(FloatAt(bytes, 12), 0.5f);
  EXPECT_EQ(IntAt(bytes, 16), 3) << "the level count follows the level pairs";
  EXPECT_EQ(IntAt(bytes, 20), 1);
  EXPECT_EQ(IntAt(bytes, 24), 2);
  EXPECT_EQ(bytes[28], 255);
  EXPECT_EQ(bytes[28 + 1023], 7);
  // Level 0 is {8, 6} in the sample, so 8 is blocksY and 6 is blocksX.
  EXPECT_EQ(IntAt(bytes, 1052), 8) << "blocks along y first";
  EXPECT_EQ(IntAt(bytes, 1056), 6);
  EXPECT_EQ(IntAt(bytes, 1076), 3) << "flags";
  EXPECT_EQ(FloatAt(bytes, 1080), 126.5f) << "longitude before latitude";
  EXPECT_EQ(FloatAt(bytes, 1084), 37.25f);
  EXPECT_EQ(FloatAt(bytes, 1088), 4500.0f);
}

// The tail may stop after any whole field. A file cut there still decodes, and tailFields tells
// the caller how many of the values came from the file.
TEST(TheaterMapFile, TheTailHoldsWhatTheFileHas) {
  for (int fields = 0; fields <= 4; ++fields) {
    const std::vector<uint8_t> bytes = EncodeTheaterMap(SampleMap(fields));
    EXPECT_EQ(bytes.size(), 1076u + 4 * static_cast<size_t>(fields));
    TheaterMapFile file;
    TheaterMapFault fault;
    ASSERT_TRUE(DecodeTheaterMap(bytes.data(), bytes.size(), file, fault)) << fault.reason;
    EXPECT_EQ(file.tailFields, fields);
    ASSERT_EQ(file.levels.size(), 3u);
    EXPECT_EQ(file.levels[1].blocksY, 4);
    EXPECT_EQ(file.levels[1].blocksX, 3);
    // Latitude is the third tail field, after the flags and the longitude, so it can be checked
    // only when three or more are stored.
    if (fields >= 3) {
      EXPECT_EQ(file.tail.latitude, 37.25f);
    }
  }
  // Two bytes of a field are no field.
  std::vector<uint8_t> bytes = EncodeTheaterMap(SampleMap(2));
  // The file grows from 1084 to 1086 bytes, half a field past the second one. The decoder must
  // accept it and still count two fields.
  bytes.push_back(0);
  bytes.push_back(0);
  TheaterMapFile file;
  TheaterMapFault fault;
  ASSERT_TRUE(DecodeTheaterMap(bytes.data(), bytes.size(), file, fault));
  EXPECT_EQ(file.tailFields, 2);
}

// Each case spoils the sample in one way, either by cutting the encoded bytes or by changing a
// value before encoding, and expects the fault to point at the field concerned. The value cases
// need an encoder that writes bad values as they are.
TEST(TheaterMapFile, AShortOrRefusedFileNamesTheField) {
  struct Case {
    const char* name;
    size_t keep;  // bytes of the file kept
    std::function<void(TheaterMapFile&)> change;
    // The level is set only for faults in a level's block pair and stays -1 for the others.
    TheaterMapField field;
    int level;
  };
  const auto none = [](TheaterMapFile&) {};
  constexpr size_t all = SIZE_MAX;
  // The cuts fall inside a field, not on its border: 5 is one byte into the width at 4, and 1063
  // is three bytes into level 1's pair, which starts at 1052 + 8 = 1060.
  const Case cases[] = {
      {"empty", 0, none, TheaterMapField::feet, -1},
      {"in the MEA width", 5, none, TheaterMapField::meaSize, -1},
      {"in the MEA scale", 13, none, TheaterMapField::meaSize, -1},
      {"in the level count", 17, none, TheaterMapField::levels, -1},
      {"in the near level", 21, none, TheaterMapField::nearLevel, -1},
      {"in the far level", 25, none, TheaterMapField::farLevel, -1},
      {"in the colours", 599, none, TheaterMapField::colours, -1},
      {"in level 1's pair", 1063, none, TheaterMapField::levelBlocks, 1},
      {"no post spacing", all, [](TheaterMapFile& m) { m.header.feetPerPost = 0.0f; }, TheaterMapField::feet, -1},
      {"a spacing that is no number", all, [](TheaterMapFile& m) { m.header.feetPerPost = NAN; }, TheaterMapField::feet, -1},
      {"no MEA cells", all, [](TheaterMapFile& m) { m.header.meaWidth = 0; }, TheaterMapField::meaSize, -1},
      {"an MEA grid too large", all, [](TheaterMapFile& m) { m.header.meaWidth = m.header.meaHeight = 8192; },
       TheaterMapField::meaSize, -1},
      {"a negative MEA scale", all, [](TheaterMapFile& m) { m.header.meaScale = -1.0f; }, TheaterMapField::meaSize, -1},
      {"a level without blocks", all, [](TheaterMapFile& m) { m.levels[2].blocksX = 0; }, TheaterMapField::levelBlocks, 2},
      {"a level too large", all, [](TheaterMapFile& m) { m.levels[0] = {32768, 32768}; }, TheaterMapField::levelBlocks, 0},
  };
  for (const Case& c : cases) {
    TheaterMapFile map = SampleMap(4);
    c.change(map);
    std::vector<uint8_t> bytes = EncodeTheaterMap(map);
    // The marker for a whole file must skip the resize, because a vector cannot grow to SIZE_MAX
    // bytes.
    if (c.keep != all) bytes.resize(c.keep);
    TheaterMapFile file;
    TheaterMapFault fault;
    EXPECT_FALSE(DecodeTheaterMap(bytes.data(), bytes.size(), file, fault)) << c.name;
    EXPECT_EQ(fault.field, c.field) << c.name;
    EXPECT_EQ(fault.level, c.level) << c.name;
    EXPECT_FALSE(fault.reason.empty()) << c.name;
  }
}

// A count outside the bounds must be refused as a fault of the count itself, before the missing
// pairs are noticed. Otherwise the field would be levelBlocks.
TEST(TheaterMapFile, TheLevelCountIsBounded) {
  for (const int count : {0, -1, 17, 1 << 30}) {
    std::vector<uint8_t> bytes = EncodeTheaterMap(SampleMap(0));
    // The count is patched in the bytes at offset 16, since the encoder takes it from the number
    // of level pairs and could not be made to write a wrong one.
    std::memcpy(bytes.data() + 16, &count, 4);
    TheaterMapFile file;
    TheaterMapFault fault;
    EXPECT_FALSE(DecodeTheaterMap(bytes.data(), bytes.size(), file, fault)) << count;
    EXPECT_EQ(fault.field, TheaterMapField::levels) << count;
  }
}

// Cells in memory start with row 0, while the file starts with the last row. The encoder and
// decoder both turn the order round, so a round trip alone would not show the file's order.
TEST(TheaterMEAFile, RowsAreStoredLastFirst) {
  const std::vector<int16_t> cells = {1, 2, 3, -4, 5, 6};  // row 0: 1 2 3; row 1: -4 5 6
  const std::vector<uint8_t> bytes = EncodeTheaterMEA(cells, 3, 2);
  ASSERT_EQ(bytes.size(), 12u);
  platform::ByteReader in(bytes.data(), bytes.size());
  EXPECT_EQ(in.S16(), -4) << "the file's first row is the last";
  EXPECT_EQ(in.S16(), 5);
  std::vector<int16_t> back;
  ASSERT_TRUE(DecodeTheaterMEA(bytes.data(), bytes.size(), 3, 2, back, nullptr));
  EXPECT_EQ(back, cells);
  std::string fault;
  // A 3 by 2 grid of 16-bit cells needs 12 bytes. One byte less is refused, and the message has to
  // give the size found.
  EXPECT_FALSE(DecodeTheaterMEA(bytes.data(), 11, 3, 2, back, &fault));
  EXPECT_NE(fault.find("11 bytes"), std::string::npos) << fault;
}

// A block has 256 posts, of 7 bytes in the normal form (1,792) and 9 in the extended form (2,304).
// The two extra bytes widen the texture id from 16 to 32 bits. Filling posts 0 and 255 checks both
// ends of the block.
TEST(TerrainLevelFile, PostsInBothForms) {
  TerrainFileBlock block;
  block[0] = TerrainFilePost{0x1234, -50, 7, 64, 255};
  block[255] = TerrainFilePost{0x2001, 3000, 200, 1, 2};
  std::vector<uint8_t> normal, extended;
  ASSERT_TRUE(EncodeTerrainBlock(block, false, normal));
  ASSERT_TRUE(EncodeTerrainBlock(block, true, extended));
  EXPECT_EQ(normal.size(), 1792u);
  EXPECT_EQ(extended.size(), 2304u);
  EXPECT_EQ(TerrainBlockBytes(false), 1792u);
  EXPECT_EQ(TerrainBlockBytes(true), 2304u);
  const std::vector<uint8_t> first7(normal.begin(), normal.begin() + 7);
  // The low byte comes first: 0x1234 is stored as 34 12, and the height -50, which is 0xFFCE, as
  // CE FF.
  EXPECT_EQ(first7, (std::vector<uint8_t>{0x34, 0x12, 0xCE, 0xFF, 7, 64, 255}));
  const std::vector<uint8_t> first9(extended.begin(), extended.begin() + 9);
  EXPECT_EQ(first9, (std::vector<uint8_t>{0x34, 0x12, 0, 0, 0xCE, 0xFF, 7, 64, 255}));
  for (const bool form : {false, true}) {
    const std::vector<uint8_t>& bytes = form ? extended : normal;
    TerrainFileBlock back;
    ASSERT_TRUE(DecodeTerrainBlock(bytes.data(), bytes.size(), form, back));
    EXPECT_EQ(back[255].textureId, 0x2001u);
    EXPECT_EQ(back[255].height, 3000);
    EXPECT_EQ(back[255].colour, 200);
    EXPECT_EQ(back[255].heading, 1);
    EXPECT_EQ(back[255].elevation, 2);
    EXPECT_FALSE(DecodeTerrainBlock(bytes.data(), bytes.size() - 1, form, back));
  }
  block[3].textureId = 0x10000;
  std::vector<uint8_t> refused;
  EXPECT_FALSE(EncodeTerrainBlock(block, false, refused)) << "an id of 17 bits does not fit 7-byte posts";
  // A refused block must leave no partial bytes behind, or a caller appending blocks would shift
  // the ones after it.
  EXPECT_TRUE(refused.empty());
  EXPECT_TRUE(EncodeTerrainBlock(block, true, refused));
}

TEST(TerrainLevelFile, OffsetsAreXMajorAndExact) {
  // The height encodes the post's own coordinates, so a decoded height tells which post it came
  // from. The largest, post (31, 47), gives 3147 and fits 16 bits.
  const TerrainLevelFiles files = EncodeTerrainLevel(2, 3, false, [](int px, int py) {
    TerrainFilePost post;
    post.height = static_cast<int16_t>(px * 100 + py);
    return post;
  });
  std::vector<int32_t> offsets;
  ASSERT_TRUE(DecodeBlockOffsets(files.offsets.data(), files.offsets.size(), 6, offsets));
  EXPECT_EQ(offsets, (std::vector<int32_t>{0, 1792, 3584, 5376, 7168, 8960}));
  EXPECT_EQ(files.blocks.size(), 6u * 1792);
  // Block (1, 2) is the sixth: its first post is post (16, 32).
  TerrainFileBlock block;
  // Block (1, 2) has index 1 x 3 + 2 = 5, as y runs fastest, so its bytes start at 5 x 1792 =
  // 8960.
  ASSERT_TRUE(DecodeTerrainBlock(files.blocks.data() + offsets[5], 1792, false, block));
  EXPECT_EQ(block[0].height, 16 * 100 + 32);
  EXPECT_EQ(block[17].height, 17 * 100 + 33) << "x-major within the block";
  // The size must match the block count exactly: 24 bytes are refused for five blocks as too many,
  // and 22 bytes for six as too few.
  EXPECT_FALSE(DecodeBlockOffsets(files.offsets.data(), files.offsets.size(), 5, offsets));
  EXPECT_FALSE(DecodeBlockOffsets(files.offsets.data(), files.offsets.size() - 2, 6, offsets));
}

}  // namespace

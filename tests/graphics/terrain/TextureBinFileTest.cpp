// Texture.BIN written by its encoder and read by its decoder, byte for byte where the layout is
// fixed.
#include <gtest/gtest.h>

#include <cstring>

#include "graphics/terrain/TextureBinFile.h"
#include "platform/ByteOrder.h"

namespace {

// One encoding of this value meets every shape a record can take here: a tile with an area and a
// path, a tile with neither, and a set without tiles. The negative kept value shows that the sign
// survives.
TextureBinFile Sample() {
  TextureBinFile file;
  file.kept = -3;
  file.sets.push_back(TerrainSetRecord{0x0110, {TerrainTileRecord{"Habc.gif", {{2, 40.5f, 1, 2}}, {{10, 150, 0, 1, 2, 3}}},
                                                TerrainTileRecord{"Hdef.gif", {}, {}}}});
  file.sets.push_back(TerrainSetRecord{9, {}});
  return file;
}

TEST(TextureBinFile, TheLayoutOfOneSetOfTwoTiles) {
  const std::vector<uint8_t> bytes = EncodeTextureBin(Sample());
  // 8 file head, 8 set head, 28 tile head + 16 area + 24 path, 28 tile head, 8 second set head.
  ASSERT_EQ(bytes.size(), 8u + 8 + 28 + 16 + 24 + 28 + 8);
  // The first tile's head starts at 16: 20 name bytes, then the area count at 36 and the path
  // count at 40. Its area fills 44 to 59 and its path starts at 60, so y2, the sixth four-byte
  // field of the path, lies at 60 + 5 * 4 = 80.
  EXPECT_EQ(platform::LoadI32LE(bytes.data()), 2);
  EXPECT_EQ(platform::LoadI32LE(bytes.data() + 4), -3);
  EXPECT_EQ(platform::LoadI32LE(bytes.data() + 8), 2);
  EXPECT_EQ(platform::LoadI32LE(bytes.data() + 12), 0x0110);
  // The name takes 8 of its 20 bytes. memcmp also checks the 12 zeros of padding, where a string
  // comparison would stop at the first of them.
  EXPECT_EQ(std::memcmp(bytes.data() + 16, "Habc.gif\0\0\0\0\0\0\0\0\0\0\0\0", 20), 0);
  EXPECT_EQ(platform::LoadI32LE(bytes.data() + 36), 1);
  EXPECT_EQ(platform::LoadI32LE(bytes.data() + 40), 1);
  EXPECT_EQ(platform::LoadI32LE(bytes.data() + 44), 2);
  EXPECT_EQ(platform::LoadF32LE(bytes.data() + 48), 40.5f);
  EXPECT_EQ(platform::LoadI32LE(bytes.data() + 60), 10);
  EXPECT_EQ(platform::LoadF32LE(bytes.data() + 80), 3.0f);
}

TEST(TextureBinFile, WhatIsWrittenReadsBack) {
  const std::vector<uint8_t> bytes = EncodeTextureBin(Sample());
  TextureBinFile file;
  std::string fault;
  ASSERT_EQ(DecodeTextureBin(bytes.data(), bytes.size(), file, &fault), TextureBinResult::ok) << fault;
  EXPECT_EQ(file.kept, -3);
  ASSERT_EQ(file.sets.size(), 2u);
  EXPECT_EQ(file.sets[0].defaultType, 0x0110);
  ASSERT_EQ(file.sets[0].tiles.size(), 2u);
  EXPECT_EQ(file.sets[0].tiles[0].name, "Habc.gif");
  EXPECT_EQ(file.sets[0].tiles[0].areas[0].radius, 40.5f);
  EXPECT_EQ(file.sets[0].tiles[0].paths[0].y2, 3.0f);
  EXPECT_TRUE(file.sets[1].tiles.empty());
  // Bytes after the last set are not looked at.
  std::vector<uint8_t> longer = bytes;
  longer.push_back(0xEE);
  EXPECT_EQ(DecodeTextureBin(longer.data(), longer.size(), file, &fault), TextureBinResult::ok);
}

TEST(TextureBinFile, TruncatedFilesAreRefusedAtTheirRecord) {
  const std::vector<uint8_t> bytes = EncodeTextureBin(Sample());
  TextureBinFile file;
  std::string fault;
  EXPECT_EQ(DecodeTextureBin(bytes.data(), 7, file, &fault), TextureBinResult::noSetCount);
  // From 8 bytes on, the file head is complete, so each cut from 8 to 119 falls inside a record.
  // The sets decoded before the cut must not be handed out either.
  for (size_t size = 8; size < bytes.size(); ++size) {
    EXPECT_EQ(DecodeTextureBin(bytes.data(), size, file, &fault), TextureBinResult::badRecord) << size;
    EXPECT_TRUE(file.sets.empty());
  }
  fault.clear();
  // 119 of 120 bytes leave 7 of the last set's 8 head bytes. The fault counts sets from 0.
  DecodeTextureBin(bytes.data(), bytes.size() - 1, file, &fault);
  EXPECT_EQ(fault, "set 1: the file ends in the set header");
}

TEST(TextureBinFile, ANameWithoutRoomForItsTerminatorIsNotWritten) {
  TextureBinFile file;
  // Twenty letters fill the whole name field; nineteen leave one byte for the zero.
  file.sets.push_back(TerrainSetRecord{0, {TerrainTileRecord{std::string(20, 'n'), {}, {}}}});
  EXPECT_TRUE(EncodeTextureBin(file).empty());
  file.sets[0].tiles[0].name.resize(19);
  EXPECT_EQ(EncodeTextureBin(file).size(), 8u + 8 + 28);
}

}  // namespace

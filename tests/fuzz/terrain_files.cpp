// Reads: DecodeTheaterMap, DecodeTheaterMEA, DecodeBlockOffsets, DecodeTerrainBlock
// The terrain folder's files as the terrain map and its levels decode them. The first byte picks
// the reader (the byte modulo the count):
//   0 Theater.map       2 Theater.o<n>, for a level of 4 x 4 blocks
//   1 Theater.MEA, for a grid whose width and height the next two bytes give (1 to 256 each)
//   3 a block of Theater.l<n> of 7-byte posts    4 a block of 9-byte posts
// Whatever the bytes: nothing crashes or reads past them; a map that decodes has its sizes within
// their bounds and encodes back to the bytes it was read from; a refused map names its field; a
// block or a grid that decodes encodes back to the same bytes.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "graphics/terrain/TerrainLevelFile.h"
#include "graphics/terrain/TheaterMapFile.h"

namespace {

void Fail() { __builtin_trap(); }

bool Prefix(const std::vector<uint8_t>& written, const uint8_t* data, size_t size) {
  return written.size() <= size && std::equal(written.begin(), written.end(), data);
}

void Map(const uint8_t* data, size_t size) {
  TheaterMapFile file;
  TheaterMapFault fault;
  if (!DecodeTheaterMap(data, size, file, fault)) {
    if (fault.field == TheaterMapField::none || fault.reason.empty()) Fail();
    return;
  }
  const TheaterMapHeader& header = file.header;
  if (!(header.feetPerPost > 0.0f) || header.levelCount < 1 || header.levelCount > kTerrainMaxLevels) Fail();
  if (static_cast<int64_t>(header.meaWidth) * header.meaHeight > kTerrainMaxMEACells) Fail();
  for (const TerrainLevelBlocks& level : file.levels) {
    if (static_cast<int64_t>(level.blocksX) * level.blocksY > kTerrainMaxBlocksPerLevel || level.blocksX < 1) Fail();
  }
  if (!Prefix(EncodeTheaterMap(file), data, size)) Fail();
}

void MEA(const uint8_t* data, size_t size) {
  if (size < 2) return;
  const int width = data[0] + 1, height = data[1] + 1;
  std::vector<int16_t> cells;
  std::string fault;
  if (!DecodeTheaterMEA(data + 2, size - 2, width, height, cells, &fault)) {
    if (fault.empty()) Fail();
    return;
  }
  if (!Prefix(EncodeTheaterMEA(cells, width, height), data + 2, size - 2)) Fail();
}

void Offsets(const uint8_t* data, size_t size) {
  std::vector<int32_t> offsets;
  if (DecodeBlockOffsets(data, size, 16, offsets) && EncodeBlockOffsets(offsets) != std::vector<uint8_t>(data, data + size)) {
    Fail();
  }
}

void Block(const uint8_t* data, size_t size, bool extended) {
  TerrainFileBlock block;
  if (!DecodeTerrainBlock(data, size, extended, block)) {
    if (size >= TerrainBlockBytes(extended)) Fail();
    return;
  }
  std::vector<uint8_t> written;
  if (!EncodeTerrainBlock(block, extended, written) || !Prefix(written, data, size)) Fail();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const std::vector<uint8_t> bytes(data + 1, data + size);
  switch (data[0] % 5) {
    case 0: Map(bytes.data(), bytes.size()); break;
    case 1: MEA(bytes.data(), bytes.size()); break;
    case 2: Offsets(bytes.data(), bytes.size()); break;
    case 3: Block(bytes.data(), bytes.size(), false); break;
    default: Block(bytes.data(), bytes.size(), true); break;
  }
  return 0;
}

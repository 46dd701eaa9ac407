/*
 * Turns Theater.map and Theater.MEA bytes into structs and cell arrays and back again. Decoding a
 * map runs in file order: header, header checks, then each level's block counts with their own
 * check, and last the optional tail. Each stage relies on the one before, since the checked level
 * count sizes the level list and fixes where the tail starts. A failed stage fills the fault and
 * ends the decoding, while a short tail is accepted.
 */
#include "graphics/terrain/TheaterMapFile.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/ByteFields.h"

namespace {

constexpr size_t kHeaderSize = platform::FieldsSize(TheaterMapHeader{});
constexpr size_t kLevelSize = platform::FieldsSize(TerrainLevelBlocks{});
constexpr size_t kTailFieldSize = 4;
// Pins the packed sizes to the file layout: 28 bytes of numbers plus 1024 of colours, 8 a level
// and 16 for the tail. Adding or widening a field in a Fields method stops the build here.
static_assert(kHeaderSize == 1052 && kLevelSize == 8 && platform::FieldsSize(TheaterMapTail{}) == 16);

// Where each header field starts, for naming the one a short file ends in. The MEA width and
// height share the scale's fault: they are only ever read together with it.
struct FieldStart {
  size_t offset;
  TheaterMapField field;
};
constexpr FieldStart kHeaderFields[] = {{0, TheaterMapField::feet},       {4, TheaterMapField::meaSize},
                                        {16, TheaterMapField::levels},    {20, TheaterMapField::nearLevel},
                                        {24, TheaterMapField::farLevel},  {28, TheaterMapField::colours}};

// Picks the last field that starts at or before the offset, which needs the table in ascending
// order. A file of 22 bytes stops the reader at 20, the first field that does not fit, so the near
// level is named.
TheaterMapField FieldAt(size_t offset) {
  TheaterMapField field = TheaterMapField::feet;
  for (const FieldStart& start : kHeaderFields) {
    if (start.offset <= offset) field = start.field;
  }
  return field;
}

// Returns false in every case, so a check can fill the fault and leave in one statement.
bool Fail(TheaterMapFault& fault, TheaterMapField field, std::string reason, int level = -1) {
  fault.field = field;
  fault.level = level;
  fault.reason = std::move(reason);
  return false;
}

// The finite test turns away infinity, which would pass the comparison with 0; NaN fails both.
bool Positive(float value) { return std::isfinite(value) && value > 0.0f; }

std::string Shown(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
  return text;
}

bool CheckHeader(const TheaterMapHeader& header, TheaterMapFault& fault) {
  if (!Positive(header.feetPerPost)) {
    return Fail(fault, TheaterMapField::feet, "feet per post " + Shown(header.feetPerPost) + " is not a positive number");
  }
  // The product is taken in 64 bits before the sides are checked: 65536 x 65536 is 2^32 and would
  // overflow an int. The cell limit is needed besides the side limit: 65536 x 256 is exactly 2^24
  // and passes, 65536 x 257 does not.
  const int64_t cells = int64_t{header.meaWidth} * header.meaHeight;
  if (header.meaWidth < 1 || header.meaHeight < 1 || header.meaWidth > kTerrainMaxMEASide ||
      header.meaHeight > kTerrainMaxMEASide || cells > kTerrainMaxMEACells) {
    return Fail(fault, TheaterMapField::meaSize,
                "an MEA grid of " + std::to_string(header.meaWidth) + " x " + std::to_string(header.meaHeight) +
                    " cells is refused");
  }
  if (!Positive(header.meaScale)) {
    return Fail(fault, TheaterMapField::meaSize, "MEA scale " + Shown(header.meaScale) + " is not a positive number");
  }
  // This bound must hold before DecodeTheaterMap sizes its level list from the count.
  if (header.levelCount < 1 || header.levelCount > kTerrainMaxLevels) {
    return Fail(fault, TheaterMapField::levels,
                std::to_string(header.levelCount) + " levels: a map has 1 to " + std::to_string(kTerrainMaxLevels));
  }
  return true;
}

bool CheckLevel(const TerrainLevelBlocks& level, int index, TheaterMapFault& fault) {
  // Widened for the same reason as the MEA product, as the sides are still unchecked file values.
  // 2048 x 2048 blocks is exactly 2^22 and passes.
  const int64_t blocks = int64_t{level.blocksY} * level.blocksX;
  if (level.blocksY < 1 || level.blocksX < 1 || level.blocksY > kTerrainMaxBlocksPerSide ||
      level.blocksX > kTerrainMaxBlocksPerSide || blocks > kTerrainMaxBlocksPerLevel) {
    return Fail(fault, TheaterMapField::levelBlocks,
                "level " + std::to_string(index) + " has " + std::to_string(level.blocksY) + " x " +
                    std::to_string(level.blocksX) + " blocks",
                index);
  }
  return true;
}

}  // namespace

std::vector<uint8_t> EncodeTheaterMap(const TheaterMapFile& file) {
  TheaterMapHeader header = file.header;
  // The count comes from the list, so a stale levelCount in the caller's header cannot disagree
  // with the pairs that follow it.
  header.levelCount = static_cast<int32_t>(file.levels.size());
  std::vector<uint8_t> out;
  platform::AppendFields(header, out);
  for (const TerrainLevelBlocks& level : file.levels) platform::AppendFields(level, out);
  std::vector<uint8_t> tail;
  platform::AppendFields(file.tail, tail);
  // The whole tail is encoded and then cut: tailFields 2 keeps 8 bytes, the flags and the
  // longitude. Values outside 0 to 4 are clamped, which keeps the copy inside the 16 encoded
  // bytes.
  const size_t kept = static_cast<size_t>(std::clamp(file.tailFields, 0, 4)) * kTailFieldSize;
  out.insert(out.end(), tail.begin(), tail.begin() + static_cast<std::ptrdiff_t>(kept));
  return out;
}

bool DecodeTheaterMap(const uint8_t* bytes, size_t size, TheaterMapFile& file, TheaterMapFault& fault) {
  // Both outputs are reset first, so nothing from an earlier decode survives. After a failure the
  // file may still hold the parts read before the fault.
  file = TheaterMapFile{};
  fault = TheaterMapFault{};
  platform::ByteReader in(bytes, size);
  if (!platform::DecodeFields(file.header, in)) {
    const size_t at = static_cast<size_t>(in.Position() - bytes);
    return Fail(fault, FieldAt(at), "the file ends after " + std::to_string(size) + " bytes");
  }
  if (!CheckHeader(file.header, fault)) return false;
  file.levels.resize(static_cast<size_t>(file.header.levelCount));
  for (size_t i = 0; i < file.levels.size(); ++i) {
    if (!platform::DecodeFields(file.levels[i], in)) {
      return Fail(fault, TheaterMapField::levelBlocks,
                  "the file ends in the block counts of level " + std::to_string(i), static_cast<int>(i));
    }
    if (!CheckLevel(file.levels[i], static_cast<int>(i), fault)) return false;
  }
  // The tail's fields keep what was read before the file ended; each is 4 bytes, and a field
  // that does not fit consumes nothing.
  const uint8_t* tailStart = in.Position();
  // The result is ignored on purpose, since a file may end anywhere in the tail. With 10 bytes
  // left, 8 are consumed and tailFields becomes 2; bytes after the fourth field are not read.
  platform::DecodeFields(file.tail, in);
  file.tailFields = static_cast<int>(static_cast<size_t>(in.Position() - tailStart) / kTailFieldSize);
  return true;
}

std::vector<uint8_t> EncodeTheaterMEA(const std::vector<int16_t>& cells, int width, int height) {
  // The buffer is sized exactly for the loop below, two bytes a cell. The caller must pass sides
  // that are not negative and at least width x height cells.
  std::vector<uint8_t> out(static_cast<size_t>(width) * static_cast<size_t>(height) * 2);
  platform::ByteWriter writer(out.data(), out.size());
  for (int row = height - 1; row >= 0; --row) {
    for (int column = 0; column < width; ++column) {
      writer.S16(cells[static_cast<size_t>(row) * static_cast<size_t>(width) + static_cast<size_t>(column)]);
    }
  }
  return out;
}

bool DecodeTheaterMEA(const uint8_t* bytes, size_t size, int width, int height, std::vector<int16_t>& cells,
                      std::string* fault) {
  const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
  // Halving the size instead of doubling the count avoids an overflow and drops an odd last byte:
  // 9 bytes hold 4 cells. A longer file is accepted and its surplus ignored. On failure the cells
  // are left as they were.
  if (width < 1 || height < 1 || size / 2 < count) {
    if (fault != nullptr) {
      *fault = "the file holds " + std::to_string(size) + " bytes, " + std::to_string(width) + " x " +
               std::to_string(height) + " cells need " + std::to_string(count * 2);
    }
    return false;
  }
  cells.assign(count, 0);
  platform::ByteReader in(bytes, size);
  // Reading goes forward through the file while the row index goes down, mirroring the encoder:
  // with height 3 the first row read lands in row 2.
  for (int row = height - 1; row >= 0; --row) {
    for (int column = 0; column < width; ++column) {
      cells[static_cast<size_t>(row) * static_cast<size_t>(width) + static_cast<size_t>(column)] = in.S16();
    }
  }
  return true;
}

/*
 * Converts a terrain level between posts in memory and two byte arrays, the blocks and a table of
 * where each starts. The caller's extended flag sets the post layout, so sizing, writing and
 * reading a level must all use the same one. Decoders report bad input by returning false.
 */
#include "graphics/terrain/TerrainLevelFile.h"

#include "platform/ByteFields.h"

namespace {

TerrainFilePost FormOf(bool extended) {
  TerrainFilePost post;
  post.extended = extended;
  return post;
}

}  // namespace

size_t TerrainPostBytes(bool extended) { return platform::FieldsSize(FormOf(extended)); }

size_t TerrainBlockBytes(bool extended) { return TerrainPostBytes(extended) * kPostsPerBlock; }

std::vector<uint8_t> EncodeBlockOffsets(const std::vector<int32_t>& offsets) {
  std::vector<uint8_t> out(offsets.size() * 4);
  platform::ByteWriter writer(out.data(), out.size());
  for (const int32_t offset : offsets) writer.S32(offset);
  return out;
}

bool DecodeBlockOffsets(const uint8_t* bytes, size_t size, size_t count, std::vector<int32_t>& offsets) {
  // Dividing rounds down, so the remainder is tested too: for 4 blocks, 16 bytes pass and 17 do
  // not.
  if (size / 4 != count || size % 4 != 0) return false;
  offsets.resize(count);
  platform::ByteReader in(bytes, size);
  for (int32_t& offset : offsets) offset = in.S32();
  return !in.Failed();
}

bool EncodeTerrainBlock(const TerrainFileBlock& block, bool extended, std::vector<uint8_t>& out) {
  const size_t start = out.size();
  for (TerrainFilePost post : block) {
    post.extended = extended;
    if (!platform::AppendFields(post, out)) {
      // Drops the posts already appended, leaving the blocks before this one intact.
      out.resize(start);
      return false;
    }
  }
  return true;
}

bool DecodeTerrainBlock(const uint8_t* bytes, size_t size, bool extended, TerrainFileBlock& block) {
  // Bytes beyond one block are ignored.
  if (size < TerrainBlockBytes(extended)) return false;
  platform::ByteReader in(bytes, size);
  for (TerrainFilePost& post : block) {
    post.extended = extended;
    platform::DecodeFields(post, in);
  }
  return !in.Failed();
}

TerrainLevelFiles EncodeTerrainLevel(int blocksX, int blocksY, bool extended,
                                     const std::function<TerrainFilePost(int px, int py)>& post) {
  TerrainLevelFiles files;
  std::vector<int32_t> offsets;
  TerrainFileBlock block;
  for (int bx = 0; bx < blocksX; ++bx) {
    for (int by = 0; by < blocksY; ++by) {
      // Y runs fastest, in blocks and within them: i = kBlockSide + 2 is the block's post (1, 2).
      for (int i = 0; i < kPostsPerBlock; ++i) block[static_cast<size_t>(i)] = post(bx * kBlockSide + i / kBlockSide, by * kBlockSide + i % kBlockSide);
      // Taken before the block is appended, so it is the block's start.
      offsets.push_back(static_cast<int32_t>(files.blocks.size()));
      if (!EncodeTerrainBlock(block, extended, files.blocks)) return TerrainLevelFiles{};
    }
  }
  files.offsets = EncodeBlockOffsets(offsets);
  return files;
}

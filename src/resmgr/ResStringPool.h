#pragma once
// Where a directory table keeps its names: chunks of characters that are only ever appended to
// and are freed with the table. The first chunk has 60 bytes per bucket of the table, later ones
// 1,740; a chunk closes once its write position passes 85% of its size, and a name never
// straddles two chunks.
#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

class ResStringPool {
 public:
  static constexpr size_t kChunkSize = 1740;
  static constexpr size_t kFirstChunkPerBucket = 60;

  explicit ResStringPool(size_t firstChunkSize);
  // A lasting, terminated copy of the text; null without memory.
  const char* Store(std::string_view text);
  size_t ChunkCount() const { return chunks_.size(); }

 private:
  bool NewChunk(size_t atLeast);

  std::vector<std::unique_ptr<char[]>> chunks_;
  size_t size_ = 0;      // of the current chunk
  size_t position_ = 0;  // write position in it
  size_t firstChunkSize_;
};

#pragma once
// Writes zip archives in memory: stored and Deflate entries, folder entries and a comment, in the
// records of ZipFormat.h, so that archives made here read back through the resource manager and
// through any other zip tool. Used by the sample-data generator, tests and benchmarks.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class ZipWriter {
 public:
  // Names use "/" between folders. Every entry gets the same fixed time stamp (1 January 1980),
  // so the same input always gives the same archive.
  void AddStored(std::string_view name, std::string_view data);
  // Level as zlib's (1 fastest .. 9 best; -1 its default). False when zlib fails.
  bool AddDeflated(std::string_view name, std::string_view data, int level = -1);
  // A folder entry: the name gets a trailing "/".
  void AddFolder(std::string_view name);
  // At most 65,535 bytes are kept.
  void SetComment(std::string_view comment);
  // The whole archive; the writer is then empty again.
  std::vector<uint8_t> Finish();
  size_t EntryCount() const { return central_.size(); }

 private:
  struct CentralEntry {
    std::string name;
    uint16_t method;
    uint32_t crc, compressedSize, size, headerOffset, externalAttributes;
  };
  void AddEntry(std::string_view name, uint16_t method, uint32_t crc, uint32_t size, std::string_view stored,
                uint32_t externalAttributes);

  std::vector<uint8_t> bytes_;
  std::vector<CentralEntry> central_;
  std::string comment_;
};

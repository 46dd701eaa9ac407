#pragma once
// A directory table: the names of one folder (or, for the global table, the folders themselves)
// in a hash table whose first entry per bucket sits in the bucket array and the rest in an
// overflow chain. Names compare without regard to ASCII case.
//
// Hash of c1..cn: the sum of i * upper(ci) over each byte taken as signed, only a-z upper-cased;
// bucket = (sum & 0xFFFFFF) % buckets. Before an entry is added to a non-empty table whose
// buckets / entries (as floats) is below 0.8, the table is rebuilt with entries * 1.15 buckets.
//
// Entry pointers stay valid until the next Add or Remove on the table (a rebuild moves the
// entries held in the bucket array).
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "resmgr/ResStringPool.h"

class ResHashTable;

namespace ResAttr {
enum : uint32_t { readOnly = 0x01, directory = 0x10, normal = 0x80, inUse = 0x80000000u };
}  // namespace ResAttr

struct ResEntry {
  const char* name = nullptr;  // in the table's pool
  uint32_t size = 0;           // for archive entries: uncompressed
  uint32_t compressedSize = 0; // archive entries only
  int16_t method = 0;          // archive entries: 0 stored, 8 Deflate
  int64_t headerOffset = -1;   // archive entries: of the local header; -1 for loose files
  int32_t archive = -1;        // descriptor of the archive holding it; -1 for loose files
  uint32_t attributes = 0;     // file attribute bits; ResAttr::inUse marks a used slot
  int32_t pathIndex = -1;      // the entry's folder in the path table
  uint8_t drive = 0;
  uint32_t crc = 0;            // archive entries: CRC-32 of the uncompressed data
  uint16_t zipFlags = 0;       // archive entries: general purpose flags of the directory
  bool checked = false;        // a stored entry whose CRC-32 has been checked
  std::unique_ptr<ResHashTable> child;  // global table only: the folder's own table
  std::unique_ptr<ResEntry> next;       // overflow chain of the bucket

  bool InUse() const { return (attributes & ResAttr::inUse) != 0; }
  bool InArchive() const { return archive != -1; }
};

class ResHashTable {
 public:
  static constexpr int kSmallBuckets = 29;

  // Null without memory.
  static std::unique_ptr<ResHashTable> Create(std::string_view directoryName, int buckets);
  ~ResHashTable();
  ResHashTable(const ResHashTable&) = delete;
  ResHashTable& operator=(const ResHashTable&) = delete;

  static uint32_t Hash(std::string_view name, int buckets) { return HashSum(name) % static_cast<uint32_t>(buckets); }
  // The bucket-independent part of the hash, (sum & 0xFFFFFF), for probing many tables.
  static uint32_t HashSum(std::string_view name);
  static bool SameName(std::string_view a, std::string_view b);

  const char* DirectoryName() const { return directoryName_; }
  int BucketCount() const { return static_cast<int>(buckets_.size()); }
  int EntryCount() const { return entryCount_; }

  ResEntry* Find(std::string_view name) { return Find(name, HashSum(name)); }
  ResEntry* Find(std::string_view name, uint32_t hashSum);
  // The caller has made sure the name is absent. The new entry has the size, the attributes
  // with ResAttr::inUse, and is loose; null without memory.
  ResEntry* Add(std::string_view name, uint32_t size, uint32_t attributes);
  // Removes every entry the predicate accepts (a removed folder entry's table goes with it);
  // the number removed.
  int RemoveIf(const std::function<bool(const ResEntry&)>& predicate);
  void ForEach(const std::function<void(ResEntry&)>& visit);

 private:
  ResHashTable(int buckets, size_t firstChunk);
  bool Rebuild(int buckets);
  void Insert(ResEntry&& entry);

  std::vector<ResEntry> buckets_;
  int entryCount_ = 0;
  ResStringPool pool_;
  const char* directoryName_ = nullptr;
};

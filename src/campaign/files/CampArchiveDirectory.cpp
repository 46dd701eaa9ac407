/*
 * Turns the list of archive entries into the directory's bytes and back. Encode sizes its buffer
 * with Size, then writes the count and each entry through the field list in CampArchiveEntry;
 * Decode reads the same list, so both directions share one layout. Decode stops at the first bad
 * entry and leaves the ones before it in the list, so callers must go by the return value.
 */
#include "campaign/files/CampArchiveDirectory.h"

#include <cstdio>

#include "platform/ByteFields.h"

namespace {

constexpr size_t kHeaderSize = 4;  // the directory offset at the start of the file

std::string Describe(size_t index, const std::string& name) {
  char text[320];
  std::snprintf(text, sizeof text, "entry %zu (%s)", index, name.c_str());
  return text;
}

}  // namespace

size_t CampArchiveDirectory::Size() const {
  size_t size = 4;  // the count
  for (const CampArchiveEntry& entry : entries) size += platform::FieldsSize(entry);
  return size;
}

std::vector<uint8_t> CampArchiveDirectory::Encode() const {
  std::vector<uint8_t> bytes(Size());
  platform::ByteWriter out(bytes.data(), bytes.size());
  out.U32(static_cast<uint32_t>(entries.size()));
  for (const CampArchiveEntry& entry : entries) platform::EncodeFields(entry, out);
  return bytes;
}

bool CampArchiveDirectory::Decode(const uint8_t* bytes, size_t size, uint32_t dataEnd, std::string* problem) {
  entries.clear();
  platform::ByteReader in(bytes, size);
  const uint32_t count = in.U32();
  char text[400];
  if (in.Failed()) {
    *problem = "the directory's entry count is missing";
    return false;
  }
  if (count > kMaxEntries) {
    std::snprintf(text, sizeof text, "%u entries, more than the %zu an archive holds", count, kMaxEntries);
    *problem = text;
    return false;
  }
  for (uint32_t i = 0; i < count; ++i) {
    CampArchiveEntry entry;
    platform::DecodeFields(entry, in);
    if (in.Failed()) {
      std::snprintf(text, sizeof text, "entry %u of %u is cut off", i, count);
      *problem = text;
      return false;
    }
    // The one-byte length can say 255, one more than an entry name may have.
    if (entry.name.size() > CampArchiveEntry::kMaxName) {
      *problem = Describe(i, entry.name) + ": the name is longer than " + std::to_string(CampArchiveEntry::kMaxName);
      return false;
    }
    // The order of the tests matters: once offset is at most dataEnd, the subtraction cannot wrap,
    // while offset + size could. With dataEnd 512, 900 bytes at 40 fail because 900 exceeds 472.
    if (entry.offset < kHeaderSize || entry.offset > dataEnd || entry.size > dataEnd - entry.offset) {
      std::snprintf(text, sizeof text, ": %u bytes at %u lie outside the data, from %zu to %u", entry.size, entry.offset,
                    kHeaderSize, dataEnd);
      *problem = Describe(i, entry.name) + text;
      return false;
    }
    entries.push_back(std::move(entry));
  }
  return true;
}

/*
 * Turns the directory of a campaign archive into bytes and back. CampArchiveEntry::Describe walks
 * the fields of an entry and is run with three visitors of the same shape, which add up sizes,
 * write or read, so the layout is not repeated here. Encode sizes its buffer with Size first;
 * Decode checks each entry before keeping it.
 */
#include "campaign/CampArchiveDirectory.h"

#include <cstdio>

#include "vu/VuByteCursor.h"

namespace {

constexpr size_t kHeaderSize = 4;  // the directory offset at the start of the file

struct SizeFields {
  size_t size = 0;
  // A length byte precedes the characters: "abc" takes 4 bytes.
  void Name(const std::string& name) { size += 1 + name.size(); }
  void U32(uint32_t) { size += 4; }
};

struct WriteFields {
  platform::ByteWriter& out;
  void Name(const std::string& name) {
    out.U8(static_cast<uint8_t>(name.size()));
    out.Bytes(name.data(), name.size());
  }
  void U32(uint32_t value) { out.U32(value); }
};

struct ReadFields {
  platform::ByteReader& in;
  bool nameTooLong = false;
  void Name(std::string& name) {
    const size_t length = in.U8();
    // Only noted here, so that the characters are still consumed and Decode can quote the name in
    // its message.
    if (length > CampArchiveEntry::kMaxName) nameTooLong = true;
    name.assign(length, '\0');
    in.Bytes(name.data(), length);
  }
  void U32(uint32_t& value) { value = in.U32(); }
};

std::string Describe(size_t index, const std::string& name) {
  char text[320];
  std::snprintf(text, sizeof text, "entry %zu (%s)", index, name.c_str());
  return text;
}

}  // namespace

size_t CampArchiveDirectory::Size() const {
  SizeFields fields;
  for (const CampArchiveEntry& entry : entries) CampArchiveEntry::Describe(entry, fields);
  return 4 + fields.size;
}

std::vector<uint8_t> CampArchiveDirectory::Encode() const {
  std::vector<uint8_t> bytes(Size());
  platform::ByteWriter out(bytes.data(), bytes.size());
  out.U32(static_cast<uint32_t>(entries.size()));
  WriteFields fields{out};
  for (const CampArchiveEntry& entry : entries) CampArchiveEntry::Describe(entry, fields);
  return bytes;
}

// When an entry is refused, those decoded before it stay in the list; the result must be tested
// before the entries are used.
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
    ReadFields fields{in};
    CampArchiveEntry::Describe(entry, fields);
    if (in.Failed()) {
      std::snprintf(text, sizeof text, "entry %u of %u is cut off", i, count);
      *problem = text;
      return false;
    }
    if (fields.nameTooLong) {
      *problem = Describe(i, entry.name) + ": the name is longer than " + std::to_string(CampArchiveEntry::kMaxName);
      return false;
    }
    // The offset is known not to exceed dataEnd before the subtraction, which therefore cannot
    // wrap. With dataEnd 100 and offset 90, size 10 passes and 11 fails.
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

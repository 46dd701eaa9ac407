#pragma once
// The tactical reference database, tacrefdb.bin: the aircraft, vehicles and weapons the tactical
// reference screen browses, each with its model, picture, statistics, description and variants.
// Little-endian; read whole into memory through the resource manager (so it may lie in an
// archive). Every length in the file is signed 16-bit and checked: a negative length, or one that
// runs past its enclosing block (file, record, section, group), ends that walk; texts are read
// within their field or block only.
//
// The file is a sequence of records:
//   Offset  Size  Field
//        0     2  record type (1 = entry)
//        2     2  payload length L (signed); the next record starts at 4 + L
//        4     L  payload
// The first record is taken as an entry; the entries go on while the next record is of type 1.
// A file without one whole entry gives an empty database.
//
// An entry's payload starts with its head (TacRefEntryHead, 86 bytes) and continues with
// sections, each a TacRefSectionHeader and D bytes of data: 2 statistics, 4 description, 5
// variants (optional; a section of type 1 ends the search).
//
// Cost: Load reads the file and walks the record headers once; look-ups walk the entries.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Offset  Size  Field
//      0     2  type
//      2     2  length (signed)
struct TacRefRecordHeader {
  static constexpr size_t kSize = 4;
  int16_t type = 0;
  int16_t length = 0;

  template <class Io>
  constexpr void Fields(Io& io) {
    io.S16(type);
    io.S16(length);
  }
};
using TacRefSectionHeader = TacRefRecordHeader;

// Offset  Size  Field
//      0     4  category: the tab button it belongs to (8200, 8300, 8400, ...)
//      4     4  sub-category: the sub-tab button it is listed under
//      8     4  class-table index of the entity type, also the entry's ID
//     12     2  not used
//     14     2  camera distance, feet (0 = default)
//     16     2  model height offset (0 = default)
//     18     2  model x offset (0 = default)
//     20     2  visual ID of an attached model (0 or less = none)
//     22    32  name, the list label (zero-terminated)
//     54    32  picture file name without extension (zero-terminated)
struct TacRefEntryHead {
  static constexpr size_t kSize = 86;
  static constexpr size_t kTextSize = 32;
  int32_t category = 0;
  int32_t subCategory = 0;
  int32_t id = 0;
  int16_t cameraDistance = 0;
  int16_t heightOffset = 0;
  int16_t xOffset = 0;
  int16_t attachedVisual = 0;
  char name[kTextSize] = {};
  char picture[kTextSize] = {};

  template <class Io>
  constexpr void Fields(Io& io) {
    io.S32(category);
    io.S32(subCategory);
    io.S32(id);
    io.Reserved(2);
    io.S16(cameraDistance);
    io.S16(heightOffset);
    io.S16(xOffset);
    io.S16(attachedVisual);
    io.Text(name, sizeof name);
    io.Text(picture, sizeof picture);
  }
};

// Statistics group head; the group's lines follow it.
// Offset  Size  Field
//      0     2  not used
//      2     2  group length G; the next group starts at 4 + G
//      4    42  title (zero-terminated; shown with at most 40 characters)
//     46     2  lines length N; the lines take the N bytes from 48
struct TacRefGroupHead {
  static constexpr size_t kSize = 48;
  static constexpr size_t kTitleSize = 42;
  int16_t length = 0;
  char title[kTitleSize] = {};
  int16_t linesLength = 0;

  template <class Io>
  constexpr void Fields(Io& io) {
    io.Reserved(2);
    io.S16(length);
    io.Text(title, sizeof title);
    io.S16(linesLength);
  }
};

// Statistics line head; T bytes of zero-terminated text follow (the next line 14 + T on).
// Offset  Size  Field
//      0    12  not used
//     12     2  text length T
struct TacRefLineHead {
  static constexpr size_t kSize = 14;
  int16_t length = 0;

  template <class Io>
  constexpr void Fields(Io& io) {
    io.Reserved(12);
    io.S16(length);
  }
};

// Description paragraph head; P bytes of zero-terminated text follow; P = 0 ends the list.
struct TacRefParagraphHead {
  static constexpr size_t kSize = 2;
  int16_t length = 0;

  template <class Io>
  constexpr void Fields(Io& io) {
    io.S16(length);
  }
};

// Offset  Size  Field
//      0     2  value 0 (not used by the screen)
//      2     2  value 1: state of the variant picture button
//      4     4  value 2 (not used by the screen)
//      8     4  value 3: sound-effect index of the sound button, -1 = none
//     12    32  variant name (zero-terminated)
struct TacRefVariant {
  static constexpr size_t kSize = 44;
  int16_t value0 = 0;
  int16_t value1 = 0;
  int32_t value2 = 0;
  int32_t value3 = -1;
  char name[32] = {};

  template <class Io>
  constexpr void Fields(Io& io) {
    io.S16(value0);
    io.S16(value1);
    io.S32(value2);
    io.S32(value3);
    io.Text(name, sizeof name);
  }
};

struct TacRefStatGroup {
  std::string title;
  std::vector<std::string> lines;
};

// One entry: its head and where its payload lies in the database's bytes.
struct TacRefEntry {
  TacRefEntryHead head;
  size_t payload = 0;  // offset of the payload in the file
  size_t size = 0;     // payload length
};

// A section's data: offset in the file and length.
struct TacRefSection {
  int16_t type = 0;
  size_t data = 0;
  size_t size = 0;
};

class TacticalReferenceDB {
 public:
  static constexpr int16_t kEntry = 1;
  static constexpr int16_t kStatistics = 2, kDescription = 4, kVariants = 5;

  // Reads the file whole (through the resource manager); a file that cannot be opened leaves the
  // database empty. False when empty.
  bool Load(const char* fileName);
  // The same over bytes in memory.
  bool LoadBytes(std::vector<uint8_t> bytes);
  void Cleanup();

  const TacRefEntry* GetFirstEntry() const;
  const TacRefEntry* GetNextEntry(const TacRefEntry* entry) const;
  const TacRefEntry* FindEntry(int32_t id) const;
  std::optional<TacRefSection> FindSection(const TacRefEntry& entry, int16_t type) const;
  size_t EntryCount() const { return entries_.size(); }
  size_t ByteCount() const { return bytes_.size(); }

  // The contents of an entry's sections (empty when the section is missing).
  std::vector<TacRefStatGroup> Statistics(const TacRefEntry& entry) const;
  std::vector<std::string> Description(const TacRefEntry& entry) const;
  std::vector<TacRefVariant> Variants(const TacRefEntry& entry) const;

 private:
  void IndexEntries();
  // A text of at most `size` bytes at `offset`, cut at its first zero.
  std::string TextAt(size_t offset, size_t size) const;

  std::vector<uint8_t> bytes_;
  std::vector<TacRefEntry> entries_;
};

// What the sample data and the fixtures write: one entry with its statistics, paragraphs and
// (optional) variants.
struct TacRefSourceEntry {
  TacRefEntryHead head;
  std::vector<TacRefStatGroup> statistics;
  std::vector<std::string> description;
  std::vector<TacRefVariant> variants;  // empty: no variants section
};
// The database's bytes; an entry whose sections would not fit a 16-bit length is left out.
std::vector<uint8_t> EncodeTacRefDatabase(const std::vector<TacRefSourceEntry>& entries);

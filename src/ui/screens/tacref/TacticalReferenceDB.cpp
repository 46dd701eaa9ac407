/*
 * Parses a length-prefixed record file held whole in one byte buffer, and writes the same format.
 * Loading indexes the entries as decoded heads with payload offsets; sections, groups, lines and
 * paragraphs are decoded from the buffer again on each request, so an entry has meaning only with
 * the database that indexed it, until the next load or cleanup. Each walk decodes a head, turns
 * its length into a block inside the enclosing block, and stops at the first that does not fit,
 * keeping what it has gathered. The encoder fills nested data first, so that the lengths in front
 * of it are known.
 */
#include "ui/screens/tacref/TacticalReferenceDB.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/ByteFields.h"
#include "resmgr/ResMgr.h"

// kSize serves both as the room a decode needs and as the step to the data behind a head, so a
// field list that drifts from it would shift what follows. For the entry head: 3 * 4 + 2 + 4 * 2 +
// 2 * 32 = 86.
static_assert(platform::FieldsSize(TacRefRecordHeader{}) == TacRefRecordHeader::kSize);
static_assert(platform::FieldsSize(TacRefEntryHead{}) == TacRefEntryHead::kSize);
static_assert(platform::FieldsSize(TacRefGroupHead{}) == TacRefGroupHead::kSize);
static_assert(platform::FieldsSize(TacRefLineHead{}) == TacRefLineHead::kSize);
static_assert(platform::FieldsSize(TacRefParagraphHead{}) == TacRefParagraphHead::kSize);
static_assert(platform::FieldsSize(TacRefVariant{}) == TacRefVariant::kSize);

namespace {

// A block [start, start + size) inside the file.
struct Block {
  size_t start = 0, size = 0;
  size_t End() const { return start + size; }
};

template <class Record>
bool ReadAt(const std::vector<uint8_t>& bytes, size_t offset, size_t limit, Record& record) {
  // The order matters: limit - offset is unsigned and would wrap to a huge number if offset lay
  // past limit. With offset 98, limit 100 and a 4-byte record, 2 < 4 refuses the read.
  if (offset > limit || limit > bytes.size() || limit - offset < Record::kSize) return false;
  return platform::DecodeFields(record, bytes.data() + offset, Record::kSize);
}

// The block of a length-prefixed item (4-byte header at `at` inside `outer`): none when the
// length is negative or the item runs past the outer block.
std::optional<Block> ItemBlock(int16_t length, size_t at, size_t headerSize, const Block& outer) {
  if (length < 0) return std::nullopt;
  const size_t start = at + headerSize;
  // Compares with the room left instead of adding length to start. For an outer block ending at
  // 100 and a 4-byte header at 90, start is 94: length 6 fits exactly, 7 is refused. Length 0
  // gives an empty block.
  if (start > outer.End() || static_cast<size_t>(length) > outer.End() - start) return std::nullopt;
  return Block{start, static_cast<size_t>(length)};
}

}  // namespace

bool TacticalReferenceDB::Load(const char* fileName) {
  // Emptied before the open, so a failed open does not leave the previous database in place.
  Cleanup();
  FILE* file = fileName != nullptr ? ResFOpen(fileName, "rb") : nullptr;
  if (file == nullptr) return false;
  std::vector<uint8_t> bytes;
  uint8_t chunk[4096];
  // A read of zero bytes ends the loop, at end of file and on a read error alike; the index then
  // takes the entries that arrived whole.
  size_t got = 0;
  while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) bytes.insert(bytes.end(), chunk, chunk + got);
  ResFClose(file);
  return LoadBytes(std::move(bytes));
}

bool TacticalReferenceDB::LoadBytes(std::vector<uint8_t> bytes) {
  bytes_ = std::move(bytes);
  IndexEntries();
  // Without an entry nothing can refer to the bytes, so ByteCount drops to 0 as well.
  if (entries_.empty()) bytes_.clear();
  return !entries_.empty();
}

void TacticalReferenceDB::IndexEntries() {
  entries_.clear();
  const Block file{0, bytes_.size()};
  size_t at = 0;
  for (bool first = true;; first = false) {
    TacRefRecordHeader header;
    if (!ReadAt(bytes_, at, file.End(), header)) return;
    // The first record passes whatever its type; from the second on, another type ends the index.
    if (!first && header.type != kEntry) return;
    const std::optional<Block> payload = ItemBlock(header.length, at, TacRefRecordHeader::kSize, file);
    // A payload shorter than the 86-byte head ends the index here, so later readers can step over
    // the head without a check.
    if (!payload || payload->size < TacRefEntryHead::kSize) return;
    TacRefEntry entry;
    if (!ReadAt(bytes_, payload->start, payload->End(), entry.head)) return;
    entry.payload = payload->start;
    entry.size = payload->size;
    entries_.push_back(entry);
    // Each accepted record moves the walk on by at least 4 + 86 bytes, so it must reach the end of
    // the file.
    at = payload->End();
  }
}

// Entry pointers handed out earlier point into entries_ and dangle after this. clear() alone would
// keep the buffer's capacity, hence the request to shrink.
void TacticalReferenceDB::Cleanup() {
  entries_.clear();
  bytes_.clear();
  bytes_.shrink_to_fit();
}

const TacRefEntry* TacticalReferenceDB::GetFirstEntry() const { return entries_.empty() ? nullptr : &entries_[0]; }

const TacRefEntry* TacticalReferenceDB::GetNextEntry(const TacRefEntry* entry) const {
  // The empty test has to precede front() and back(), which are undefined on an empty vector. The
  // last entry gives null, so entry + 1 stays inside the array. The pointer must come from this
  // database, not from a copied entry, because the step is plain pointer arithmetic.
  if (entry == nullptr || entries_.empty() || entry < &entries_.front() || entry >= &entries_.back()) return nullptr;
  return entry + 1;
}

const TacRefEntry* TacticalReferenceDB::FindEntry(int32_t id) const {
  for (const TacRefEntry& entry : entries_) {
    // Among entries with the same ID the first in file order wins.
    if (entry.head.id == id) return &entry;
  }
  return nullptr;
}

std::optional<TacRefSection> TacticalReferenceDB::FindSection(const TacRefEntry& entry, int16_t type) const {
  const Block payload{entry.payload, entry.size};
  size_t at = entry.payload + TacRefEntryHead::kSize;
  for (;;) {
    TacRefSectionHeader header;
    if (!ReadAt(bytes_, at, payload.End(), header)) return std::nullopt;
    const std::optional<Block> data = ItemBlock(header.length, at, TacRefSectionHeader::kSize, payload);
    // The length is checked before the type, so a section that runs past the payload counts as
    // missing even when its type matches.
    if (!data) return std::nullopt;
    if (header.type == type) return TacRefSection{header.type, data->start, data->size};
    if (header.type == kEntry) return std::nullopt;
    // Sections of other types are skipped by their length; each step covers at least the 4-byte
    // header, so the search ends.
    at = data->End();
  }
}

std::string TacticalReferenceDB::TextAt(size_t offset, size_t size) const {
  if (offset >= bytes_.size()) return {};
  size = std::min(size, bytes_.size() - offset);
  const auto* text = reinterpret_cast<const char*>(bytes_.data() + offset);
  // strnlen bounds the scan, so a text that fills its field without a zero is taken at full size
  // instead of running into the next field.
  return std::string(text, strnlen(text, size));
}

std::vector<TacRefStatGroup> TacticalReferenceDB::Statistics(const TacRefEntry& entry) const {
  std::vector<TacRefStatGroup> groups;
  const std::optional<TacRefSection> section = FindSection(entry, kStatistics);
  if (!section) return groups;
  const Block data{section->data, section->size};
  for (size_t at = data.start; at < data.End();) {
    TacRefGroupHead head;
    if (!ReadAt(bytes_, at, data.End(), head)) break;
    // The group length counts from byte 4, not from the end of the 48-byte head. With 30 bytes of
    // lines it is 44 + 30 = 74, and the next group starts at 4 + 74 = 78, which is 48 + 30.
    const std::optional<Block> group = ItemBlock(head.length, at, 4, data);
    if (!group) break;
    TacRefStatGroup out;
    out.title = TextAt(at + 4, TacRefGroupHead::kTitleSize);
    // The lines must fit inside the group, not just inside the section. If they do not, the group
    // is still kept with its title and no lines.
    const std::optional<Block> lines = ItemBlock(head.linesLength, at, TacRefGroupHead::kSize, *group);
    for (size_t line = lines ? lines->start : 0; lines && line < lines->End();) {
      TacRefLineHead lineHead;
      if (!ReadAt(bytes_, line, lines->End(), lineHead)) break;
      const std::optional<Block> text = ItemBlock(lineHead.length, line, TacRefLineHead::kSize, *lines);
      if (!text) break;
      out.lines.push_back(TextAt(text->start, text->size));
      line = text->End();
    }
    groups.push_back(std::move(out));
    // Steps by the group's own length, so a line walk that broke off early does not disturb the
    // groups behind it.
    at = group->End();
  }
  return groups;
}

std::vector<std::string> TacticalReferenceDB::Description(const TacRefEntry& entry) const {
  std::vector<std::string> paragraphs;
  const std::optional<TacRefSection> section = FindSection(entry, kDescription);
  if (!section) return paragraphs;
  const Block data{section->data, section->size};
  for (size_t at = data.start; at < data.End();) {
    TacRefParagraphHead head;
    // The zero length is tested before the block is built, because an empty block would be valid
    // and the walk would go on into the bytes after the terminator.
    if (!ReadAt(bytes_, at, data.End(), head) || head.length == 0) break;
    const std::optional<Block> text = ItemBlock(head.length, at, TacRefParagraphHead::kSize, data);
    if (!text) break;
    paragraphs.push_back(TextAt(text->start, text->size));
    at = text->End();
  }
  return paragraphs;
}

std::vector<TacRefVariant> TacticalReferenceDB::Variants(const TacRefEntry& entry) const {
  std::vector<TacRefVariant> variants;
  const std::optional<TacRefSection> section = FindSection(entry, kVariants);
  if (!section) return variants;
  const Block data{section->data, section->size};
  // Variants have no length of their own, so the walk goes in fixed steps and drops a short tail:
  // 100 bytes give two variants and leave 12 unread.
  for (size_t at = data.start; at < data.End(); at += TacRefVariant::kSize) {
    TacRefVariant variant;
    if (!ReadAt(bytes_, at, data.End(), variant)) break;
    variants.push_back(variant);
  }
  return variants;
}

// ---- Writing ----

namespace {

template <class Record>
void Append(std::vector<uint8_t>& out, const Record& record) {
  platform::AppendFields(record, out);
}

void AppendText(std::vector<uint8_t>& out, const std::string& text) {
  out.insert(out.end(), text.begin(), text.end());
  // The terminator is part of the stored length, which is why the callers write size() + 1.
  out.push_back(0);
}

bool FitsLength(size_t size) { return size <= 0x7fff; }

// A section: header, then the data the function appends; false when it outgrows 16 bits.
template <class Fill>
bool AppendSection(std::vector<uint8_t>& out, int16_t type, Fill fill) {
  // Kept as an offset, not a pointer, since fill may make the vector reallocate.
  const size_t at = out.size();
  Append(out, TacRefSectionHeader{type, 0});
  fill(out);
  const size_t size = out.size() - at - TacRefSectionHeader::kSize;
  if (!FitsLength(size)) return false;
  TacRefSectionHeader header{type, static_cast<int16_t>(size)};
  // Overwrites the placeholder header now that the size is known. When the size does not fit, the
  // section stays half finished in out, so the caller has to discard the buffer.
  platform::ByteWriter writer(out.data() + at, TacRefSectionHeader::kSize);
  return platform::EncodeFields(header, writer);
}

void AppendGroup(std::vector<uint8_t>& out, const TacRefStatGroup& group) {
  std::vector<uint8_t> lines;
  for (const std::string& line : group.lines) {
    Append(lines, TacRefLineHead{static_cast<int16_t>(line.size() + 1)});
    AppendText(lines, line);
  }
  TacRefGroupHead head;
  // Cuts a long title to 41 characters and its zero.
  std::snprintf(head.title, sizeof head.title, "%s", group.title.c_str());
  head.linesLength = static_cast<int16_t>(lines.size());
  // This cast and those for lines and paragraphs are unchecked: a value too large for 16 bits also
  // makes the enclosing section too large, and AppendSection then rejects the entry.
  head.length = static_cast<int16_t>(TacRefGroupHead::kSize - 4 + lines.size());
  Append(out, head);
  out.insert(out.end(), lines.begin(), lines.end());
}

bool EncodeEntry(const TacRefSourceEntry& source, std::vector<uint8_t>& payload) {
  Append(payload, source.head);
  bool ok = AppendSection(payload, TacticalReferenceDB::kStatistics, [&](std::vector<uint8_t>& out) {
    for (const TacRefStatGroup& group : source.statistics) AppendGroup(out, group);
  });
  ok = ok && AppendSection(payload, TacticalReferenceDB::kDescription, [&](std::vector<uint8_t>& out) {
    for (const std::string& paragraph : source.description) {
      Append(out, TacRefParagraphHead{static_cast<int16_t>(paragraph.size() + 1)});
      AppendText(out, paragraph);
    }
  });
  if (ok && !source.variants.empty()) {
    ok = AppendSection(payload, TacticalReferenceDB::kVariants, [&](std::vector<uint8_t>& out) {
      for (const TacRefVariant& variant : source.variants) Append(out, variant);
    });
  }
  // Sections can fit singly and still be too long together: two of 20000 bytes pass on their own,
  // but their sum exceeds 32767.
  return ok && FitsLength(payload.size());
}

}  // namespace

std::vector<uint8_t> EncodeTacRefDatabase(const std::vector<TacRefSourceEntry>& entries) {
  std::vector<uint8_t> out;
  for (const TacRefSourceEntry& source : entries) {
    std::vector<uint8_t> payload;
    // The payload is built apart from out, so a rejected entry leaves no partial record behind.
    if (!EncodeEntry(source, payload)) continue;
    Append(out, TacRefRecordHeader{TacticalReferenceDB::kEntry, static_cast<int16_t>(payload.size())});
    out.insert(out.end(), payload.begin(), payload.end());
  }
  return out;
}

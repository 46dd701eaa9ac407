// A resource file's data block: reading it, checking the records against it, keeping its 16-bit
// values aligned and converting its colours.
#include <algorithm>
#include <cstring>
#include <new>
#include <set>

#include "app/log/LogFile.h"
#include "app/log/MonoPrint.h"
#include "resmgr/ResMgr.h"
#include "ui/resources/C_ResEntry.h"
#include "ui/resources/C_ResFile.h"
#include "ui/resources/C_ResFileLocal.h"

namespace {

// Where an image keeps its 16-bit values: the palette of a palette image, else the pixels.
struct WordRegion {
  uint32_t offset;
  size_t count;
};

WordRegion WordsOf(const ResRecord& record) {
  if (record.IsPaletteImage()) return {record.paletteOffset, record.paletteCount};
  return {record.offset, size_t{record.width} * record.height};
}

bool Within(uint64_t offset, uint64_t bytes, uint64_t size) { return offset <= size && bytes <= size - offset; }

// The 16-bit values the blits may read: a palette image's palette as far as its readable entries
// go (up to 256 to the block's end, whatever count the record gives), else the pixels.
WordRegion WordsRead(const ResRecord& record, size_t blockBytes) {
  if (!record.IsPaletteImage()) return WordsOf(record);
  const size_t left = record.paletteOffset < blockBytes ? (blockBytes - record.paletteOffset) / 2 : 0;
  return {record.paletteOffset, std::max<size_t>(record.paletteCount, std::min<size_t>(left, 256))};
}

uint8_t LargestIndex(const uint8_t* pixels, size_t count) {
  uint8_t largest = 0;
  for (size_t i = 0; i < count; ++i) largest = std::max(largest, pixels[i]);
  return largest;
}

// Why the record cannot use the data block, or null when it can.
const char* MisfitOf(const ResRecord& record, const uint8_t* data, size_t size) {
  switch (record.kind) {
    case ResKind::kImage:
      if (!Within(record.offset, record.PixelBytes(), size)) return "its pixels lie outside the data block";
      if (record.IsPaletteImage()) {
        if (!Within(record.paletteOffset, uint64_t{record.paletteCount} * 2, size)) {
          return "its palette lies outside the data block";
        }
        const uint64_t largest = LargestIndex(data + record.offset, record.PixelBytes());
        if (record.PixelBytes() > 0 && !Within(record.paletteOffset, (largest + 1) * 2, size)) {
          return "its pixels use colours beyond the data block";
        }
      }
      return nullptr;
    case ResKind::kSound:
      return record.offset < size ? nullptr : "its sound lies outside the data block";
    default:
      return record.offset <= size ? nullptr : "its bytes lie outside the data block";
  }
}

}  // namespace

void C_ResFile::LoadData() {
  if (index_ == nullptr) return;
  block_.clear();
  blockBytes_ = 0;
  moved_.clear();
  converted_ = false;
  const std::string file = name_ + ".rsc";
  FILE* in = OpenFile(name_.c_str(), "rsc", "rb", &dataPath_);
  if (in == nullptr) {
    MonoPrint("Error: Can't open Datafile (%s)\n", file.c_str());
    resfile::Warn(file, "the data file cannot be opened");
    DropRecordsOutsideData();
    return;
  }
  const bool read = ReadDataBlock(in, file);
  ResFClose(in);
  // An empty or unreadable block holds no record's bytes: every record that needs some goes.
  DropRecordsOutsideData();
  if (!read || block_.empty()) return;
  AlignWords();
  ConvertColors();
}

bool C_ResFile::ReadDataBlock(FILE* in, const std::string& file) {
  uint32_t size = 0;
  if (!resfile::ReadHeader(in, size, dataWord_)) {
    resfile::Warn(file, "the data file has no header");
    return false;
  }
  if (size == 0) return true;
  if (!resfile::HasBytes(in, size)) {
    resfile::Warn(file, "the data block is shorter than its header says");
    return false;
  }
  try {
    block_.assign((size_t{size} + 1) / 2, 0);
  } catch (const std::bad_alloc&) {
    MonoPrint("Error allocating (%1ld) bytes for Datafile\n", static_cast<long>(size));
    resfile::Warn(file, "the data block cannot be allocated");
    return false;
  }
  if (!resfile::ReadExactly(in, reinterpret_cast<uint8_t*>(block_.data()), size)) {
    block_.clear();
    resfile::Warn(file, "the data block cannot be read");
    return false;
  }
  blockBytes_ = size;
  return true;
}

void C_ResFile::DropRecordsOutsideData() {
  std::vector<int32_t> dropped;
  C_Hash::Cursor cursor;
  for (void* data = index_->GetFirst(cursor); data != nullptr; data = index_->GetNext(cursor)) {
    const C_ResEntry* entry = static_cast<const C_ResEntry*>(data);
    if (const char* why = MisfitOf(*entry->GetRecord(), GetData(), blockBytes_)) {
      LogPrint(LogCat::gui, LogLevel::warn, "%s.rsc: record %s is left out: %s", name_.c_str(),
               entry->GetRecord()->name, why);
      dropped.push_back(entry->GetID());
    }
  }
  for (const int32_t id : dropped) index_->Remove(id);
}

// A palette or 16-bit pixels at an odd offset get a copy at an even offset at the block's end
// (records that share one offset share the copy); the records keep the offsets of the file.
void C_ResFile::AlignWords() {
  const size_t fileBytes = blockBytes_;
  C_Hash::Cursor cursor;
  for (void* data = index_->GetFirst(cursor); data != nullptr; data = index_->GetNext(cursor)) {
    const ResRecord& record = *static_cast<C_ResEntry*>(data)->GetRecord();
    if (!record.IsImage()) continue;
    const WordRegion region = WordsRead(record, fileBytes);
    if ((region.offset & 1) == 0 || region.count == 0 || moved_.count(region.offset) != 0) continue;
    const size_t start = (blockBytes_ + 1) & ~size_t{1};
    const size_t bytes = region.count * 2;
    block_.resize((start + bytes) / 2);
    uint8_t* base = reinterpret_cast<uint8_t*>(block_.data());
    std::memmove(base + start, base + region.offset, bytes);
    blockBytes_ = start + bytes;
    moved_[region.offset] = static_cast<uint32_t>(start);
  }
}

void C_ResFile::ConvertColors() {
  if (converted_ || block_.empty() || index_ == nullptr || IsScreen555()) return;
  converted_ = true;
  std::set<uint32_t> done;
  C_Hash::Cursor cursor;
  for (void* data = index_->GetFirst(cursor); data != nullptr; data = index_->GetNext(cursor)) {
    const ResRecord& record = *static_cast<const C_ResEntry*>(data)->GetRecord();
    if (!record.IsImage()) continue;
    const WordRegion region = WordsOf(record);
    const uint32_t offset = WordOffset(region.offset);
    if ((offset & 1) != 0 || !Within(offset, region.count * 2, blockBytes_)) continue;
    if (!done.insert(offset).second) continue;
    uint16_t* words = block_.data() + offset / 2;
    for (size_t i = 0; i < region.count; ++i) {
      const uint16_t v = words[i];
      words[i] = static_cast<uint16_t>((((v >> 10) & 31) << redShift_) | (((v >> 5) & 31) << greenShift_) |
                                       ((v & 31) << blueShift_));
    }
  }
}

// A resource file's index and its life cycle.
#include "ui/resources/C_ResFile.h"

#include <bit>
#include <cstring>

#include "app/log/LogFile.h"
#include "app/log/MonoPrint.h"
#include "platform/ByteCursor.h"
#include "resmgr/ResMgr.h"
#include "ui/resources/ArtFolders.h"
#include "ui/resources/C_ResEntry.h"
#include "ui/resources/C_ResFileLocal.h"

// Builds and owns the table that leads from a record's ID to its entry, in one of two ways. Open
// reads the whole index into memory, numbers each record's name through the caller's ID table and
// adds an entry for it; HoldImage instead runs InitLoaded, NewRecord, SetLoadedData and AddData
// for one image supplied by the caller. Entries keep plain pointers to this file and to records in
// records_, so they must not be used after Cleanup or the file's end. The ID table is borrowed and
// never freed here.
static_assert(std::endian::native == std::endian::little, "the data block is used in the files' byte order");

namespace {

constexpr uint32_t kLoadedBuckets = 1;

}  // namespace

namespace resfile {

// On a short read both outputs keep their old values.
bool ReadHeader(FILE* in, uint32_t& size, uint32_t& word) {
  uint8_t bytes[kHeaderSize];
  if (std::fread(bytes, 1, sizeof bytes, in) != sizeof bytes) return false;
  platform::ByteReader reader(bytes, sizeof bytes);
  size = reader.U32();
  word = reader.U32();
  return true;
}

// Repeats because fread may deliver less than asked; a read of 0 means the end or an error. A size
// of 0 succeeds without reading.
bool ReadExactly(FILE* in, uint8_t* out, size_t size) {
  size_t got = 0;
  while (got < size) {
    const size_t read = std::fread(out + got, 1, size - got, in);
    if (read == 0) return false;
    got += read;
  }
  return true;
}

// Whether the stream holds at least `size` more bytes, without reading them.
bool HasBytes(FILE* in, uint64_t size) {
  // The position is put back before returning, so the caller can read on. With 100 bytes in the
  // file and 8 read, a size of 92 fits and 93 does not.
  const long here = std::ftell(in);
  if (here < 0 || std::fseek(in, 0, SEEK_END) != 0) return false;
  const long end = std::ftell(in);
  const bool fits = end >= here && static_cast<uint64_t>(end - here) >= size;
  return std::fseek(in, here, SEEK_SET) == 0 && fits;
}

void Warn(const std::string& file, const char* what) { LogPrint(LogCat::gui, LogLevel::warn, "%s: %s", file.c_str(), what); }

}  // namespace resfile

C_ResFile::C_ResFile() = default;

C_ResFile::~C_ResFile() { Cleanup(); }

void FreeResFile(void* file) { delete static_cast<C_ResFile*>(file); }

FILE* C_ResFile::OpenFile(const char* name, const char* extension, const char* mode, std::string* opened) {
  if (name == nullptr || extension == nullptr) return nullptr;
  return OpenMenuArtFile(std::string(name) + "." + extension, mode, opened);
}

int C_ResFile::Open(int32_t id, const char* name, C_Hash* idTable) {
  id_ = id;
  // Set before the index is read and kept even if that fails, so AddData refuses entries from here
  // on.
  state_ = kIndexed;
  name_ = name != nullptr ? name : "";
  idTable_ = idTable;
  return idTable != nullptr ? LoadIndex() : 1;
}

int C_ResFile::LoadIndex() {
  const std::string file = name_ + ".idx";
  FILE* in = OpenFile(name_.c_str(), "idx", "rb");
  if (in == nullptr) {
    MonoPrint("Error opening index file (%s)\n", file.c_str());
    resfile::Warn(file, "the index file cannot be opened");
    return 0;
  }
  uint32_t size = 0;
  std::vector<uint8_t> records;
  bool read = resfile::ReadHeader(in, size, indexWord_);
  if (read && size > 0) {
    // Checked before the buffer is sized, so a damaged header cannot ask for a huge allocation.
    read = resfile::HasBytes(in, size);
    if (read) {
      records.resize(size);
      read = resfile::ReadExactly(in, records.data(), size);
    }
  }
  ResFClose(in);
  if (!read) {
    resfile::Warn(file, "the index is shorter than its header says");
    return 0;
  }
  // An empty records block returns 0 without a warning, and index_ is left as it was.
  if (size == 0) return 0;
  return ReadIndexRecords(records, file) ? 1 : 0;
}

bool C_ResFile::ReadIndexRecords(const std::vector<uint8_t>& records, const std::string& file) {
  // The old table is replaced before records_ is cleared, since its entries point into those
  // records.
  index_ = std::make_unique<C_Hash>();
  index_->Setup(kIndexBuckets);
  index_->OwnData<C_ResEntry>();
  records_.clear();
  platform::ByteReader in(records.data(), records.size());
  while (in.Left() >= sizeof(uint32_t)) {
    // Reading the type from a copy leaves the real reader at the record's start, where DecodeWhole
    // needs it.
    platform::ByteReader peek = in;
    const size_t size = ResRecord::SizeOf(peek.U32());
    // A type without a known size ends the walk: there is no length by which to skip to the next
    // record. The entries added so far stay.
    if (size == 0) break;
    if (in.Left() < size) {
      resfile::Warn(file, "the last record is cut short; it is left out");
      break;
    }
    ResRecord record;
    platform::DecodeWhole(record, in);
    AddIndexEntry(record, file);
  }
  return true;
}

void C_ResFile::AddIndexEntry(const ResRecord& record, const std::string& file) {
  // A negative number means the name is not in the table yet; it is added and looked up again to
  // learn its number. If that fails too, the record is passed over.
  int32_t id = idTable_->FindText(record.name);
  if (id < 0) {
    idTable_->AddText(record.name, 0);
    id = idTable_->FindText(record.name);
  }
  if (id < 0) return;
  if (index_->Find(id) != nullptr) {
    MonoPrint("ERROR: %s already in Index\n", record.name);
    LogPrint(LogCat::gui, LogLevel::warn, "%s: %s already in the index; the second record is left out", file.c_str(),
             record.name);
    return;
  }
  // A deque does not move its elements when it grows at the end, so the address given to the entry
  // stays valid while later records are added.
  records_.push_back(record);
  index_->Add(id, new C_ResEntry(id, this, &records_.back()));
}

// Derived from what is held, not from state_: a holder with a data block also gives 3.
int C_ResFile::GetState() const {
  if (!block_.empty()) return 3;
  return index_ != nullptr ? 1 : 0;
}

void C_ResFile::InitLoaded(int32_t id) {
  id_ = id;
  state_ = kLoaded;
}

int C_ResFile::AddData(int32_t id, std::unique_ptr<C_ResEntry> entry) {
  if (state_ == kIndexed || entry == nullptr) return 0;
  if (index_ == nullptr) {
    index_ = std::make_unique<C_Hash>();
    index_->Setup(kLoadedBuckets);
    index_->OwnData<C_ResEntry>();
  }
  // Ownership is released only after the table has accepted the entry; on refusal the unique_ptr
  // still deletes it.
  if (index_->Add(id, entry.get()) == 0) return 0;
  entry.release();
  return 1;
}

ResRecord* C_ResFile::NewRecord() { return &records_.emplace_back(); }

void C_ResFile::SetLoadedData(std::vector<uint16_t> block, bool screenLayout) {
  // The size must be taken before the move empties block.
  blockBytes_ = block.size() * sizeof(uint16_t);
  block_ = std::move(block);
  converted_ = screenLayout;
}

C_ResEntry* C_ResFile::HoldImage(int32_t id, const ResRecord& record, std::vector<uint16_t> block, bool screenLayout) {
  InitLoaded(id);
  ResRecord* kept = NewRecord();
  *kept = record;
  SetLoadedData(std::move(block), screenLayout);
  auto entry = std::make_unique<C_ResEntry>(id, this, kept);
  // The plain pointer is taken before ownership moves to AddData. If the ID is refused the entry
  // is gone and null is returned, but the record and the block stay until Cleanup.
  C_ResEntry* held = entry.get();
  return AddData(id, std::move(entry)) != 0 ? held : nullptr;
}

C_ResEntry* C_ResFile::Find(int32_t id) {
  return index_ != nullptr ? static_cast<C_ResEntry*>(index_->Find(id)) : nullptr;
}

void C_ResFile::Cleanup() {
  idTable_ = nullptr;
  // Entries go before the records they point to. The ID, name and state_ are kept; clearing
  // converted_ below lets a newly loaded block be converted.
  index_.reset();
  records_.clear();
  block_.clear();
  block_.shrink_to_fit();
  blockBytes_ = 0;
  moved_.clear();
  converted_ = false;
}

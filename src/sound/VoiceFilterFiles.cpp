/*
 * Reads the voice index files: fixed-size records at the front and, behind them, the data each
 * record points at. One class serves both layouts: recordSize_ tells message records, whose data
 * are 16-bit words, from table records, whose data are pairs of 16-bit values. A caller gets a
 * record with Comm or Index and then reads its data with Words, Entry or Entries, which check the
 * range again on each read. The two encoders write the same layouts from memory.
 */
#include "sound/VoiceFilterFiles.h"

#include "app/log/LogFile.h"
#include "platform/ByteOrder.h"
#include "platform/files/FileSystem.h"

int VoiceIndexFile::Open(const std::string& path, size_t recordSize) {
  Close();
  path_ = path;
  recordSize_ = recordSize;
  if (file_.Open(path.c_str(), 0, 0) != 1) return 0;
  // The first record's data offset says where the records end.
  const uint8_t* first = file_.Data(0, static_cast<int64_t>(recordSize));
  int64_t end = 0;
  // The offset sits at byte 10 of a message record and at byte 4 of a table record. A file of
  // three tables starts its data at 3 * kSize, and dividing by kSize gives the 3 back.
  if (first != nullptr) end = recordSize == CommRecord::kSize ? platform::LoadI32LE(first + 10) : platform::LoadI32LE(first + 4);
  if (end < 0) end = 0;
  const int64_t fits = file_.Size() / recordSize;
  int64_t count = end / static_cast<int64_t>(recordSize);
  if (count > fits) {
    Complain("its record count runs past the end of the file");
    count = fits;
  }
  count_ = static_cast<int>(count);
  // Must follow the setting of count_, against which Comm and Index test their index.
  CheckRecords();
  return 1;
}

// Names the first record whose data leave the file, and how many do: a file cut short keeps its
// records (they come first) and loses the data behind them, which nothing else would notice
// before a message using them is spoken.
void VoiceIndexFile::CheckRecords() const {
  int outside = 0, first = -1;
  int64_t firstOffset = 0, firstBytes = 0;
  for (int i = 0; i < count_; ++i) {
    int64_t offset = 0, bytes = 0;
    if (recordSize_ == CommRecord::kSize) {
      CommRecord record;
      if (!Comm(i, record)) continue;
      offset = record.templateOffset;
      // Two bytes a word: 20 words at offset 1000 need a file of at least 1040 bytes. The 64-bit
      // sums keep a large offset from overflowing.
      bytes = 2 * int64_t{record.templateLength};
    } else {
      IndexRecord record;
      if (!Index(i, record)) continue;
      offset = record.offset;
      bytes = 4 * int64_t{record.count};
    }
    if (offset >= 0 && bytes >= 0 && offset + bytes <= file_.Size()) continue;
    if (outside++ == 0) first = i, firstOffset = offset, firstBytes = bytes;
  }
  if (outside == 0) return;
  // Keeps later reads of the lost data from logging again through Complain.
  complained_ = true;
  LogDataFileProblem(LogCat::voice, true,
                     "%s: the data of %d records lie outside the file's %lld bytes, the first those of record %d (%lld "
                     "bytes at offset %lld): the file is cut short; what they speak is left out",
                     platform::fs::NativePath(path_).c_str(), outside, static_cast<long long>(file_.Size()), first,
                     static_cast<long long>(firstBytes), static_cast<long long>(firstOffset));
}

void VoiceIndexFile::Close() {
  if (file_.IsOpen()) file_.Close();
  // With -1, Comm and Index refuse any index until a file is opened.
  count_ = -1;
  complained_ = false;
}

void VoiceIndexFile::Complain(const char* what) const {
  if (complained_) return;
  complained_ = true;
  LogDataFileProblem(LogCat::voice, true, "%s: %s", platform::fs::NativePath(path_).c_str(), what);
}

bool VoiceIndexFile::Comm(int index, CommRecord& record) const {
  if (index < 0 || index >= count_) return false;
  const uint8_t* bytes = file_.Data(int64_t{index} * CommRecord::kSize, CommRecord::kSize);
  return bytes != nullptr && platform::DecodeFields(record, bytes, CommRecord::kSize);
}

bool VoiceIndexFile::Index(int index, IndexRecord& record) const {
  if (index < 0 || index >= count_) return false;
  const uint8_t* bytes = file_.Data(int64_t{index} * IndexRecord::kSize, IndexRecord::kSize);
  return bytes != nullptr && platform::DecodeFields(record, bytes, IndexRecord::kSize);
}

// Words keep their sign, because BuildConversation tells parameters from recorded words by it. A
// false return leaves the vector empty.
bool VoiceIndexFile::Words(int32_t offset, int count, std::vector<int16_t>& words) const {
  words.clear();
  const uint8_t* bytes = offset >= 0 && count >= 0 ? file_.Data(offset, 2 * int64_t{count}) : nullptr;
  if (bytes == nullptr) {
    Complain("a message's words lie outside the file");
    return false;
  }
  for (int i = 0; i < count; ++i) words.push_back(static_cast<int16_t>(platform::LoadU16LE(bytes + 2 * i)));
  return true;
}

bool VoiceIndexFile::Entry(const IndexRecord& record, int index, IndexEntry& entry) const {
  // An index outside the table or a negative offset is refused without a log line; only entries
  // outside the file are complained about.
  if (index < 0 || index >= record.count || record.offset < 0) return false;
  const uint8_t* bytes = file_.Data(int64_t{record.offset} + 4 * int64_t{index}, 4);
  if (bytes == nullptr) {
    Complain("a table's entries lie outside the file");
    return false;
  }
  entry = {static_cast<int16_t>(platform::LoadU16LE(bytes)), static_cast<int16_t>(platform::LoadU16LE(bytes + 2))};
  return true;
}

// A failed read leaves the entries before it in the vector; a count of 0 or less succeeds with
// none.
bool VoiceIndexFile::Entries(const IndexRecord& record, std::vector<IndexEntry>& entries) const {
  entries.clear();
  for (int i = 0; i < record.count; ++i) {
    IndexEntry entry;
    if (!Entry(record, i, entry)) return false;
    entries.push_back(entry);
  }
  return true;
}

// Writes all the records first, then all the words in the same order. If the first message has 3
// words, the second's words start 6 bytes after the first's. The length is kept in 8 bits, so a
// message must have at most 255 words.
std::vector<uint8_t> EncodeCommFile(const std::vector<CommMessage>& messages) {
  std::vector<uint8_t> out;
  int32_t offset = static_cast<int32_t>(messages.size() * CommRecord::kSize);
  for (const CommMessage& message : messages) {
    CommRecord record;
    record.recipientKind = message.recipientKind;
    record.priority = message.priority;
    record.locationIndex = message.locationIndex;
    record.bullseyeVariant = message.bullseyeVariant;
    record.templateLength = static_cast<uint8_t>(message.words.size());
    record.templateOffset = offset;
    platform::AppendFields(record, out);
    offset += static_cast<int32_t>(2 * message.words.size());
  }
  for (const CommMessage& message : messages) {
    for (const int16_t word : message.words) platform::AppendU16LE(out, static_cast<uint16_t>(word));
  }
  return out;
}

// Writes the entries in the order given, so tables meant for FragmentFor or LookupEval must
// already ascend by their first value.
std::vector<uint8_t> EncodeIndexFile(const std::vector<std::vector<IndexEntry>>& tables) {
  std::vector<uint8_t> out;
  // The data begin where the records end; Open reads this first offset back to find the number of
  // records.
  int32_t offset = static_cast<int32_t>(tables.size() * IndexRecord::kSize);
  for (const auto& table : tables) {
    IndexRecord record;
    record.count = static_cast<int16_t>(table.size());
    record.offset = offset;
    platform::AppendFields(record, out);
    offset += static_cast<int32_t>(4 * table.size());
  }
  for (const auto& table : tables) {
    for (const IndexEntry& entry : table) {
      platform::AppendU16LE(out, static_cast<uint16_t>(entry.first));
      platform::AppendU16LE(out, static_cast<uint16_t>(entry.second));
    }
  }
  return out;
}

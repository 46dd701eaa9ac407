/*
 * Maps a talk file, finds numbered fragments in it and hands out cursors into the mapping; it can
 * also build such a file in memory. Open maps the file and has CheckFragments log what is lost,
 * which does not change the result of Open. Fragment checks the slot, head and data of its entry
 * again on each call. A cursor points into the mapped bytes, so it can be used only until Close,
 * which Open also calls first.
 */
#include "sound/TalkFile.h"

#include <algorithm>

#include "app/log/LogFile.h"
#include "platform/ByteOrder.h"
#include "platform/files/FileSystem.h"

namespace {
constexpr int64_t kHeaderSize = 12;
constexpr int64_t kEntryHead = 8;
}  // namespace

int TalkFile::Open(const std::string& path) {
  Close();
  path_ = path;
  const int opened = file_.Open(path.c_str(), 0, 0);
  if (opened == 1) CheckFragments();
  return opened;
}

// The fragment table ends where the first fragment begins. A file cut short keeps its table and
// loses the fragments behind it: named when the file opens, with how many are lost.
void TalkFile::CheckFragments() const {
  const uint8_t* firstSlot = file_.Data(kHeaderSize, 4);
  // A 32-bit offset held in 64 bits stays positive, which leaves -1 free to mean that there is no
  // slot.
  const int64_t tableEnd = firstSlot != nullptr ? platform::LoadU32LE(firstSlot) : -1;
  if (tableEnd < kHeaderSize || tableEnd > file_.Size()) {
    LogDataFileProblem(LogCat::voice, true, "%s: %lld bytes, too short for its header and fragment table (the file is "
                       "cut short): no radio message is spoken", platform::fs::NativePath(path_).c_str(),
                       static_cast<long long>(file_.Size()));
    return;
  }
  // A first fragment at offset 52 leaves (52 - 12) / 4 = 10 slots.
  const int count = static_cast<int>((tableEnd - kHeaderSize) / 4);
  int lost = 0, first = -1;
  for (int number = 0; number < count; ++number) {
    const int64_t offset = platform::LoadU32LE(file_.Data(kHeaderSize + 4 * int64_t{number}, 4));
    const uint8_t* head = file_.Data(offset, kEntryHead);
    const int64_t size = head != nullptr ? platform::LoadI32LE(head + 4) : -1;
    // A missing head has size -1 and so counts as lost, as does a negative stored size.
    if (size >= 0 && offset + kEntryHead + size <= file_.Size()) continue;
    if (lost++ == 0) first = number;
  }
  if (lost == 0) return;
  LogDataFileProblem(LogCat::voice, true, "%s: %d of its %d fragments lie outside the file, the first fragment %d (the "
                     "file is cut short): they are not spoken", platform::fs::NativePath(path_).c_str(), lost, count,
                     first);
}

void TalkFile::Close() {
  if (file_.IsOpen()) file_.Close();
  // Lets the next file opened log a first faulty fragment of its own.
  complained_ = false;
}

void TalkFile::Complain(int number, const char* what) const {
  if (complained_) return;
  complained_ = true;
  LogPrint(LogCat::voice, LogLevel::warn, "%s: fragment %d %s", path_.c_str(), number, what);
}

int32_t TalkFile::CodecType() const {
  const uint8_t* header = file_.Data(0, kHeaderSize);
  return header != nullptr ? platform::LoadI32LE(header + 8) : 0;
}

bool TalkFile::Fragment(int number, VoiceCursor& cursor) const {
  // Cleared first, so that a false return leaves a cursor that already counts as consumed.
  cursor = VoiceCursor{};
  if (number < 0) return false;
  const uint8_t* slot = file_.Data(kHeaderSize + 4 * int64_t{number}, 4);
  const int64_t offset = slot != nullptr ? platform::LoadU32LE(slot) : -1;
  const uint8_t* head = offset >= 0 ? file_.Data(offset, kEntryHead) : nullptr;
  const int32_t size = head != nullptr ? platform::LoadI32LE(head + 4) : -1;
  if (size < 0) {
    Complain(number, "lies outside the file: not spoken");
    return false;
  }
  // An entry cut short by the end of the file speaks the frames it holds.
  const int64_t start = offset + kEntryHead;
  // The head was found inside the file, so start is at most the file size and held cannot be
  // negative. In a file of 1000 bytes, size 100 at start 960 is held at 40.
  const int32_t held = static_cast<int32_t>(std::min<int64_t>(size, int64_t{file_.Size()} - start));
  if (held < size) Complain(number, "runs past the end of the file: only its start is spoken");
  cursor.info = platform::LoadI32LE(head);
  cursor.compressedSize = held;
  cursor.data = file_.Data(start, held);
  return true;
}

std::vector<uint8_t> EncodeTalkFile(int32_t codecType, const std::vector<std::vector<uint8_t>>& fragments) {
  std::vector<uint8_t> out(8, 0);
  platform::AppendU32LE(out, static_cast<uint32_t>(codecType));
  // Entries follow the table: fragments of 10 and 20 bytes get offsets 12 + 8 = 20 and 20 + 8 + 10
  // = 38, and the file is 66 bytes long.
  uint32_t offset = static_cast<uint32_t>(kHeaderSize + 4 * fragments.size());
  for (const auto& fragment : fragments) {
    platform::AppendU32LE(out, offset);
    offset += static_cast<uint32_t>(kEntryHead + fragment.size());
  }
  // Must keep the order of the loop above, or the offsets would point at the wrong entries.
  for (const auto& fragment : fragments) {
    platform::AppendU32LE(out, 0);
    platform::AppendU32LE(out, static_cast<uint32_t>(fragment.size()));
    out.insert(out.end(), fragment.begin(), fragment.end());
  }
  return out;
}

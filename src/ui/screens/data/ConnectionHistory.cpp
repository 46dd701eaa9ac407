#include "ui/screens/data/ConnectionHistory.h"

#include <cstring>
#include <utility>
#include <vector>

#include "app/GlobalSettings.h"
#include "app/log/LogFile.h"
#include "platform/ByteFields.h"
#include "platform/files/FileSystem.h"

ConnectionHistory* gConnectionHistory = nullptr;

namespace {

constexpr size_t kCountSize = 4;
// Enough for every count a 32-bit number can give is not worth reading: a history holds a few
// dozen servers, and a file claiming more than this many is read as far as this.
constexpr uint32_t kMostEntries = 10000;

void CopyText(char* to, size_t size, const std::string& text) {
  std::memset(to, 0, size);
  std::strncpy(to, text.c_str(), size - 1);
}

}  // namespace

std::string ConnectionHistoryPath() { return gFolders.data + "\\" + ConnectionHistory::kFileName; }

ConnectionHistory::~ConnectionHistory() {
  // Unlinks iteratively so a long list does not recurse through the owning links.
  while (head_ != nullptr) head_ = std::move(head_->next);
}

void ConnectionHistory::Read(const std::string& path) {
  std::vector<uint8_t> bytes;
  uint64_t size = 0;
  if (!platform::fs::ReadFileStart(path, kCountSize + size_t{kMostEntries} * HistoryRecord::kSize, bytes, size)) return;
  if (bytes.size() < kCountSize) {
    LogPrint(LogCat::gui, LogLevel::warn, "%s: %zu bytes, too short for its entry count: the history starts empty",
             path.c_str(), bytes.size());
    dirty_ = false;
    return;
  }
  platform::ByteReader in(bytes.data(), bytes.size());
  const uint32_t count = in.U32();
  // Appended as Add would, each with the smallest free id, but in one pass and sorted once: a
  // file of thousands of entries loads in a moment.
  std::unique_ptr<Entry>* tail = &head_;
  std::vector<uint32_t> held;
  for (; *tail != nullptr; tail = &(*tail)->next) held.push_back((*tail)->id);
  // The ids the file's entries take lie below this: one more than all entries there will be.
  std::vector<bool> used(held.size() + kMostEntries + 2, false);
  for (const uint32_t taken : held) {
    if (taken < used.size()) used[taken] = true;
  }
  uint32_t id = 1;
  for (uint32_t i = 0; i < count && !in.Failed(); ++i) {
    Entry read;
    if (!platform::DecodeWhole(read.record, in)) break;
    while (id < used.size() && used[id]) ++id;
    *tail = NewEntry(ItemData(read), id++);
    tail = &(*tail)->next;
  }
  if (in.Failed() && count != 0) {
    LogPrint(LogCat::gui, LogLevel::warn, "%s: shorter than its %u entries; the whole ones are kept", path.c_str(), count);
  }
  Sort();
  dirty_ = false;
}

void ConnectionHistory::Write(const std::string& path) {
  Sort();
  if (!dirty_) return;
  std::vector<uint8_t> bytes(kCountSize);
  uint32_t kept = 0;
  for (const Entry* e = head_.get(); e != nullptr; e = e->next.get()) {
    if ((e->record.flags & kKeep) == 0 && e->record.age >= kForgetAge) continue;
    platform::AppendFields(e->record, bytes);
    ++kept;
  }
  platform::ByteWriter count(bytes.data(), kCountSize);
  count.U32(kept);
  if (!platform::fs::ReplaceFile(path, bytes.data(), bytes.size(), true)) {
    LogPrint(LogCat::gui, LogLevel::warn, "%s: cannot be written; the history is kept for the next try", path.c_str());
    return;
  }
  dirty_ = false;
}

std::unique_ptr<ConnectionHistory::Entry> ConnectionHistory::NewEntry(const ServerItemData& data, uint32_t id) {
  auto entry = std::make_unique<Entry>();
  entry->id = id;
  HistoryRecord& r = entry->record;
  r.address = data.address;
  CopyText(r.addressText, sizeof r.addressText, data.addressText);
  CopyText(r.description, sizeof r.description, data.name);
  CopyText(r.theater, sizeof r.theater, data.theater);
  CopyText(r.password, sizeof r.password, data.password);
  r.flags = data.flags;
  r.age = data.age;
  return entry;
}

uint32_t ConnectionHistory::Add(const ServerItemData& data) {
  uint32_t id = 1;
  while (Find(id) != nullptr) ++id;
  std::unique_ptr<Entry>* tail = &head_;
  while (*tail != nullptr) tail = &(*tail)->next;
  *tail = NewEntry(data, id);
  Sort();
  dirty_ = true;
  return id;
}

void ConnectionHistory::Update(const ServerItemData& data, uint32_t id) {
  Entry* e = Find(id);
  if (e == nullptr) return;
  HistoryRecord& r = e->record;
  CopyText(r.addressText, sizeof r.addressText, data.addressText);
  CopyText(r.description, sizeof r.description, data.name);
  CopyText(r.password, sizeof r.password, data.password);
  CopyText(r.theater, sizeof r.theater, data.theater);
  r.address = data.address;
  dirty_ = true;
}

void ConnectionHistory::Remove(uint32_t id) {
  for (std::unique_ptr<Entry>* link = &head_; *link != nullptr; link = &(*link)->next) {
    if ((*link)->id != id) continue;
    *link = std::move((*link)->next);
    break;
  }
  Sort();
  dirty_ = true;
}

uint32_t ConnectionHistory::FindByAddressText(const std::string& text) const {
  for (const Entry* e = head_.get(); e != nullptr; e = e->next.get()) {
    if (platform::fs::EqualsIgnoreCase(e->record.addressText, text)) return e->id;
  }
  return 0;
}

ConnectionHistory::Entry* ConnectionHistory::Find(uint32_t id) const {
  for (Entry* e = head_.get(); e != nullptr; e = e->next.get()) {
    if (e->id == id) return e;
  }
  return nullptr;
}

void ConnectionHistory::MarkConnected(uint32_t id) {
  Entry* e = Find(id);
  if (e == nullptr) return;
  e->record.age = 0;
  dirty_ = true;
  Write(ConnectionHistoryPath());
}

void ConnectionHistory::Clear() {
  while (head_ != nullptr) head_ = std::move(head_->next);
  dirty_ = true;
}

// Walks the list once: the part before `e` is kept flagged entries first, so a flagged `e` trades
// places with the first unflagged one, and the one after that is then the first unflagged.
void ConnectionHistory::Sort() {
  if (head_ == nullptr) return;
  Entry* firstUnflagged = head_->record.flags == 0 ? head_.get() : nullptr;
  for (Entry* e = head_->next.get(); e != nullptr; e = e->next.get()) {
    if (e->record.flags == 0) {
      if (firstUnflagged == nullptr) firstUnflagged = e;
      continue;
    }
    if (firstUnflagged == nullptr) continue;
    std::swap(firstUnflagged->id, e->id);
    std::swap(firstUnflagged->record, e->record);
    firstUnflagged = firstUnflagged->next.get();
  }
}

ServerItemData ConnectionHistory::ItemData(const Entry& entry) {
  ServerItemData data;
  data.id = entry.id;
  data.name = entry.record.description;
  data.theater = entry.record.theater;
  data.address = entry.record.address;
  data.addressText = entry.record.addressText;
  data.password = entry.record.password;
  data.flags = entry.record.flags;
  data.age = entry.record.age;
  return data;
}

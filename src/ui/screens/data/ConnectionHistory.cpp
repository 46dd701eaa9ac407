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
  for (uint32_t i = 0; i < count && !in.Failed(); ++i) {
    Entry read;
    if (!platform::DecodeWhole(read.record, in)) break;
    ServerItemData data = ItemData(read);
    data.flags = read.record.flags;
    data.age = read.record.age;
    Add(data);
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

uint32_t ConnectionHistory::Add(const ServerItemData& data) {
  uint32_t id = 1;
  while (Find(id) != nullptr) ++id;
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
  std::unique_ptr<Entry>* tail = &head_;
  while (*tail != nullptr) tail = &(*tail)->next;
  *tail = std::move(entry);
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

void ConnectionHistory::Sort() {
  if (head_ == nullptr) return;
  for (Entry* e = head_->next.get(); e != nullptr; e = e->next.get()) {
    if (e->record.flags == 0) continue;
    for (Entry* ahead = head_.get(); ahead != e; ahead = ahead->next.get()) {
      if (ahead->record.flags != 0) continue;
      std::swap(ahead->id, e->id);
      std::swap(ahead->record, e->record);
      break;
    }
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

#pragma once
// A hash table of a fixed number of buckets, each a singly linked list of entries in the order
// they came; keyed by a 32-bit value (the comms manager's player list: a session address). Find
// walks one bucket; the table owns its values and frees them on Clear and on destruction.
#include <cstdint>
#include <memory>
#include <vector>

#include "vortlib/messages/game/MenuMessages.h"

template <class Value>
class PlayerTable {
 public:
  explicit PlayerTable(size_t buckets) : buckets_(buckets) {}
  PlayerTable(const PlayerTable&) = delete;
  PlayerTable& operator=(const PlayerTable&) = delete;
  ~PlayerTable() { Clear(); }

  Value* Find(uint32_t key) const {
    if (buckets_.empty()) return nullptr;
    for (const Entry* e = buckets_[key % buckets_.size()].get(); e != nullptr; e = e->next.get()) {
      if (e->key == key) return e->value.get();
    }
    return nullptr;
  }
  // Appended at the end of its bucket; false (and the value freed) without buckets, for a null
  // value or a key already present.
  bool Insert(uint32_t key, std::unique_ptr<Value> value) {
    if (buckets_.empty() || value == nullptr || Find(key) != nullptr) return false;
    std::unique_ptr<Entry>* link = &buckets_[key % buckets_.size()];
    while (*link != nullptr) link = &(*link)->next;
    *link = std::make_unique<Entry>(Entry{key, std::move(value), nullptr});
    ++count_;
    return true;
  }
  // Every value freed; the table keeps no buckets afterwards.
  void Clear() {
    for (std::unique_ptr<Entry>& head : buckets_) {
      // Unlinked one by one, so that a long bucket never recurses.
      while (head != nullptr) head = std::move(head->next);
    }
    buckets_.clear();
    count_ = 0;
  }
  size_t Count() const { return count_; }

 private:
  struct Entry {
    uint32_t key;
    std::unique_ptr<Value> value;
    std::unique_ptr<Entry> next;
  };
  std::vector<std::unique_ptr<Entry>> buckets_;
  size_t count_ = 0;
};

// One other player: the logbook that player sent, and two attached buffers of the lobby.
struct PlayerEntry {
  static constexpr uint32_t kHasLogbook = 0x01;
  static constexpr uint32_t kOwnsFirst = 0x10;
  static constexpr uint32_t kOwnsSecond = 0x20;
  static constexpr uint32_t kBufferBits = 0x36;
  uint32_t flags = 0;
  LogbookRecordBytes logbook;
  std::vector<uint8_t> buffers[2];
  // Frees the buffers.
  void ClearBuffers() {
    buffers[0].clear();
    buffers[1].clear();
    flags &= ~kBufferBits;
  }
};

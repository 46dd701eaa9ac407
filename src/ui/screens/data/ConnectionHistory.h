#pragma once
// The connection history of the comms screen's Internet tab: the servers the player used or
// entered, kept in memory as a list and in "config\comHistory.dat".
//
// File: a 32-bit entry count, then that many 148-byte records (HistoryRecord below), nothing
// else; little-endian. Entries with a flags byte other than 0 are kept ahead of the others; an
// entry without the keep bit that has not connected for 5 writes (age 5 or more) is not written.
// The file holds the game passwords the player gave: it is written readable by its owner only.
//
// Main thread only (the menus' start-up, clean-up and comms screens).
#include <cstdint>
#include <memory>
#include <string>

#include "ui/controls/C_ServerItem.h"

// Offset  Size  Field
//      0     8  reserved, written as zero
//      8     4  address, IPv4 in host order
//     12    40  address text (host name or dotted address as typed), zero-terminated
//     52    40  description, zero-terminated
//     92    20  the host's theater name, zero-terminated
//    112    33  game password, zero-terminated
//    145     1  flags: bit 0 keep
//    146     1  age
//    147     1  padding
struct HistoryRecord {
  static constexpr size_t kSize = 148;
  uint32_t address = 0;
  char addressText[40] = {};
  char description[40] = {};
  char theater[20] = {};
  char password[33] = {};
  uint8_t flags = 0;
  uint8_t age = 0;

  template <class Io>
  void Fields(Io& io) {
    io.Reserved(8);
    io.U32(address);
    io.Text(addressText, sizeof addressText);
    io.Text(description, sizeof description);
    io.Text(theater, sizeof theater);
    io.Text(password, sizeof password);
    io.U8(flags);
    io.U8(age);
    io.Reserved(1);
  }
};

class ConnectionHistory {
 public:
  static constexpr const char* kFileName = "config\\comHistory.dat";
  static constexpr uint8_t kKeep = 1;
  static constexpr uint8_t kForgetAge = 5;

  struct Entry {
    uint32_t id = 0;
    HistoryRecord record;
    std::unique_ptr<Entry> next;
  };

  ConnectionHistory() = default;
  ~ConnectionHistory();
  ConnectionHistory(const ConnectionHistory&) = delete;
  ConnectionHistory& operator=(const ConnectionHistory&) = delete;

  // A file that cannot be opened leaves the list as it is; one shorter than its count gives the
  // records it holds. Clears the dirty flag.
  void Read(const std::string& path);
  // Sorts; writes only when something changed. A file that cannot be written keeps the list dirty.
  void Write(const std::string& path);
  // Appends an entry with the smallest id not in use (from 1); returns the id.
  uint32_t Add(const ServerItemData& data);
  // Replaces the address, address text, description, password and theater of the entry; flags
  // and age stay.
  void Update(const ServerItemData& data, uint32_t id);
  void Remove(uint32_t id);
  // The id of the first entry whose address text equals the text ignoring case, or 0.
  uint32_t FindByAddressText(const std::string& text) const;
  Entry* Find(uint32_t id) const;
  // Age 0, and the file written.
  void MarkConnected(uint32_t id);
  void Clear();
  // The flagged entries first, in their old order, then the others.
  void Sort();

  Entry* First() const { return head_.get(); }
  bool Dirty() const { return dirty_; }
  // The entry's data as the list rows take it.
  static ServerItemData ItemData(const Entry& entry);

 private:
  // An entry holding the data as the list keeps them, not yet linked.
  static std::unique_ptr<Entry> NewEntry(const ServerItemData& data, uint32_t id);

  std::unique_ptr<Entry> head_;
  bool dirty_ = false;
};

// The one history of the menus (null until the menus first start).
extern ConnectionHistory* gConnectionHistory;
// The history file's path under the program's folder.
std::string ConnectionHistoryPath();

#pragma once
// A row of the comms screen's server list (a LAN server that answered the query: name, game
// type, players, theater, address, password mark) or of its connection history (description,
// address text, theater, password mark). Made by code. The columns are outputs placed at the
// owning list's column positions (the list's user numbers 0 to 5); the row draws them in the
// colour of its state (0 to 3, bit 0 selected). A release selects it; every event then goes to
// its callback.
#include <array>
#include <cstdint>
#include <string>

#include "ui/controls/CompositeRows.h"
#include "ui/controls/C_TreeList.h"

// What a history row and the list exchange (the LAN server rows use the same data).
struct ServerItemData {
  uint32_t id = 0;
  std::string name;         // description, or a LAN server's name (at most 39 characters)
  std::string gameType;     // LAN rows: "Dogfight", "Tactical Engagement", "Campaign" or "Lobby"
  int32_t players = 0;      // LAN rows
  int32_t maxPlayers = 0;   // LAN rows; 0 unlimited
  std::string theater;      // at most 19 characters
  uint32_t address = 0;     // IPv4, host order
  std::string addressText;  // history rows, at most 39 characters
  std::string password;     // history rows, at most 32 characters
  uint8_t passwordProtected = 0;  // LAN rows
  uint8_t flags = 0;        // history rows: bit 0 keep
  uint8_t age = 0;          // history rows: 0 after a successful connection
};

class C_ServerItem : public C_Row {
 public:
  static constexpr uint32_t kDefaultFlags = 0x14000800;  // MOUSEOVER | REMOVE | ENABLED
  static constexpr int kColumns = 6;

  C_ServerItem();
  Kind RowKind() const override { return Kind::server; }
  void Setup(int32_t id, C_TreeList* owner);

  // LAN rows: six columns (none for address 0); history rows: four.
  void UpdateLan(const ServerItemData& data);
  void UpdateHistory(const ServerItemData& data);
  // The data back, the LAN row's name, type, players and theater read from its columns.
  ServerItemData LanData() const;
  ServerItemData HistoryData() const;

  // How many characters of the text, from its start, fit the width in the row's font.
  int FitText(const char* text, int32_t width) const;
  // Byte-wise comparison of the two rows' texts in a column.
  int CompareColumnText(const C_ServerItem& other, int column) const;
  bool ComparePlayers(const C_ServerItem& other) const { return other.players_ < players_; }

  uint32_t HistoryId() const { return id_; }
  int32_t Players() const { return players_; }
  uint32_t Address() const { return address_; }
  bool PasswordProtected() const { return passwordProtected_ != 0; }
  const std::string& Name() const { return description_; }
  const std::string& AddressText() const { return addressText_; }
  const std::string& Theater() const { return theater_; }
  const std::string& Password() const { return password_; }
  const char* ColumnText(int column) const;
  C_TreeList* Owner() const { return owner_; }
  C_TreeList::Item* TreeItem() const { return item_; }
  void SetTreeItem(C_TreeList::Item* item) { item_ = item; }

  void SetDoubleClickCallback(C_CallbackFunction f) { doubleClick_ = f; }
  void SetRightDoubleClickCallback(C_CallbackFunction f) { rightDoubleClick_ = f; }
  C_CallbackFunction DoubleClickCallback() const { return doubleClick_; }
  C_CallbackFunction RightDoubleClickCallback() const { return rightDoubleClick_; }
  uint32_t LastSeen() const { return lastSeen_; }
  void SetLastSeen(uint32_t tick) { lastSeen_ = tick; }

  void SetState(int16_t state) override { SetRowState(static_cast<int16_t>(state & 3)); }
  void SetFont(int32_t font) override;
  int32_t GetFont() const override { return font_; }
  int Process(int32_t id, int16_t event) override;
  void Draw(UISurface* surface, const platform::Rect* clip) override;

 private:
  // A column output at the list's column x, with the text.
  void AddColumn(int column, const std::string& text);
  // The text cut to fit between two columns.
  std::string FitBetween(const std::string& text, int from, int to) const;
  int32_t ColumnX(int column) const;

  int32_t font_ = 1;
  uint32_t id_ = 0;
  int32_t players_ = 0;
  uint32_t address_ = 0;
  uint8_t passwordProtected_ = 0;
  std::string description_, addressText_, theater_, password_;
  std::array<std::string, kColumns> shown_;
  C_TreeList::Item* item_ = nullptr;
  C_TreeList* owner_ = nullptr;
  C_CallbackFunction doubleClick_ = nullptr;
  C_CallbackFunction rightDoubleClick_ = nullptr;
  uint32_t lastSeen_ = 0;
};

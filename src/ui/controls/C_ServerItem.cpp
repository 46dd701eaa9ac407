/*
 * Shows a game server as a row of text columns, either as a LAN entry or as a history entry.
 * UpdateLan and UpdateHistory copy the data into fields and rebuild the columns from scratch,
 * cutting some texts to the space before the next column. Column positions come from the owning
 * tree's user numbers, so the owner and its numbers have to be set before an update. LanData and
 * HistoryData turn the row back into data.
 */
#include "ui/controls/C_ServerItem.h"

#include <cstdio>
#include <cstring>

#include "ui/resources/ToolkitSymbols.h"
#include "ui/text/C_FontList.h"
#include "ui/toolkit/O_Output.h"

namespace {

constexpr std::array<uint32_t, 4> kStateColours = {0xD0D0D0, 0x00FF00, 0xFFFF00, 0x00FF00};
constexpr uint32_t kKeptColour = 0x007FFF;
constexpr uint8_t kKeepFlag = 1;  // a history entry kept whatever its age

std::string Cut(const std::string& text, size_t most) { return text.size() > most ? text.substr(0, most) : text; }

std::string DottedAddress(uint32_t address) {
  // The longest result has 15 characters, which with the terminator fills the 16 exactly. The most
  // significant byte is written first.
  char text[16];
  std::snprintf(text, sizeof text, "%u.%u.%u.%u", address >> 24, (address >> 16) & 0xff, (address >> 8) & 0xff,
                address & 0xff);
  return text;
}

}  // namespace

C_ServerItem::C_ServerItem() {
  SetClassCode(C_CLASS_SERVERITEM);
  SetDefaultFlags(kDefaultFlags);
  for (int n = 0; n < 4; ++n) SetColor(n, kStateColours[static_cast<size_t>(n)]);
}

void C_ServerItem::Setup(int32_t id, C_TreeList* owner) {
  SetupRow(id, 0, kDefaultFlags);
  owner_ = owner;
  SetReady(1);
}

// Without an owner each column starts at 0, which also makes the widths between columns 0.
int32_t C_ServerItem::ColumnX(int column) const { return owner_ != nullptr ? owner_->GetUserNumber(column) : 0; }

// Returns how many leading characters fit the width, trying the full length first and dropping one
// at a time. Null gives 0, and without a font list nothing can be measured, so the whole length is
// returned.
int C_ServerItem::FitText(const char* text, int32_t width) const {
  if (text == nullptr) return 0;
  int n = static_cast<int>(std::strlen(text));
  if (gFontList == nullptr) return n;
  while (n > 0 && gFontList->StrNWidth(font_, text, n) > width) --n;
  return n;
}

std::string C_ServerItem::FitBetween(const std::string& text, int from, int to) const {
  // The room for a text is the gap between two column starts: columns at 10 and 150 leave 140
  // pixels.
  return text.substr(0, static_cast<size_t>(FitText(text.c_str(), ColumnX(to) - ColumnX(from))));
}

void C_ServerItem::AddColumn(int column, const std::string& text) {
  shown_[static_cast<size_t>(column)] = text;
  O_Output* output = AddOutput(false);
  output->SetFont(font_);
  // Placed before its text is set: the text's size fixes where it is drawn from.
  output->SetXY(ColumnX(column), 0);
  output->SetText(shown_[static_cast<size_t>(column)].c_str());
}

void C_ServerItem::UpdateLan(const ServerItemData& data) {
  players_ = data.players;
  address_ = data.address;
  passwordProtected_ = data.passwordProtected;
  password_ = Cut(data.password, 32);
  description_ = Cut(data.name, 39);
  theater_ = Cut(data.theater, 19);
  // The outputs are freed before the strings whose characters they were given are cleared.
  FreeOutputs();
  shown_ = {};
  // A zero address leaves the row without columns.
  if (address_ == 0) return;
  char players[32];
  // This tests for a prefix, so any game type beginning with "Lobby" shows " n/ a" in place of
  // counts.
  if (data.gameType.rfind("Lobby", 0) == 0) {
    std::snprintf(players, sizeof players, "%2s/%2s", "n", "a");
  } else if (data.maxPlayers == 0) {
    std::snprintf(players, sizeof players, "%2d/ Unlimited", data.players);
  } else {
    // Padding to two places keeps text comparison in numeric order for counts below 100: " 3/ 8"
    // sorts before "12/16" because a space precedes the digits.
    std::snprintf(players, sizeof players, "%2d/%2d", data.players, data.maxPlayers);
  }
  AddColumn(0, FitBetween(description_, 0, 1));
  AddColumn(1, FitBetween(data.gameType, 1, 2));
  AddColumn(2, players);
  AddColumn(3, theater_);
  AddColumn(4, DottedAddress(address_));
  AddColumn(5, passwordProtected_ != 0 ? "Password Protected" : "");
}

void C_ServerItem::UpdateHistory(const ServerItemData& data) {
  id_ = data.id;
  address_ = data.address;
  description_ = Cut(data.name, 39);
  addressText_ = Cut(data.addressText, 39);
  theater_ = Cut(data.theater, 19);
  password_ = Cut(data.password, 32);
  FreeOutputs();
  shown_ = {};
  AddColumn(0, FitBetween(description_, 0, 1));
  AddColumn(1, FitBetween(addressText_, 1, 2));
  AddColumn(2, FitBetween(theater_, 2, 3));
  AddColumn(3, password_.empty() ? "No Password" : "Password Protected");
  // Only the colour of state 0 is replaced; the other states keep theirs.
  if ((data.flags & kKeepFlag) != 0) SetColor(0, kKeptColour);
}

const char* C_ServerItem::ColumnText(int column) const {
  return column >= 0 && column < kColumns ? shown_[static_cast<size_t>(column)].c_str() : "";
}

ServerItemData C_ServerItem::LanData() const {
  ServerItemData data;
  // The name and game type are taken from the columns, so they come back as cut to the column
  // width.
  data.name = shown_[0];
  data.gameType = shown_[1];
  data.theater = shown_[3];
  data.address = address_;
  data.password = password_;
  data.passwordProtected = passwordProtected_;
  if (data.gameType.rfind("Lobby", 0) != 0) {
    int players = 0, most = 0;
    // One number read is enough: " 3/ Unlimited" gives 3 and leaves the maximum at 0, which
    // UpdateLan writes as unlimited again. An empty column reads nothing, and the data keeps its
    // defaults.
    if (std::sscanf(shown_[2].c_str(), "%2d/%2d", &players, &most) >= 1) {
      data.players = players;
      data.maxPlayers = most;
    }
  }
  return data;
}

ServerItemData C_ServerItem::HistoryData() const {
  ServerItemData data;
  data.id = id_;
  // Taken from the stored fields and not from the columns, so cutting to the column width does not
  // shorten these texts.
  data.name = description_;
  data.addressText = addressText_;
  data.theater = theater_;
  data.password = password_;
  data.address = address_;
  return data;
}

int C_ServerItem::CompareColumnText(const C_ServerItem& other, int column) const {
  // Compares the texts as shown, byte by byte, so case matters; a column out of range is empty on
  // both sides and compares equal.
  return std::strcmp(ColumnText(column), other.ColumnText(column));
}

void C_ServerItem::SetFont(int32_t font) {
  font_ = font;
  for (auto& output : outputs_) output->SetFont(font);
}

int C_ServerItem::Process(int32_t id, int16_t event) {
  PlaySoundOf(event);
  if (event == C_TYPE_LMOUSEUP) {
    // Sets bit 0 and keeps the others, so 0 becomes 1 and 2 becomes 3. This happens before the
    // callback, which therefore sees the row already selected.
    SetRowState(static_cast<int16_t>(GetState() | 1));
    Refresh();
  }
  if (GetCallback() != nullptr) GetCallback()(id, event, this);
  return 0;
}

void C_ServerItem::Draw(UISurface* surface, const platform::Rect* clip) {
  if (GetReady() == 0 || (GetFlags() & C_BIT_INVISIBLE) != 0 || GetParent() == nullptr) return;
  for (auto& output : outputs_) {
    // Coloured at each draw, so a new state or colour shows without rebuilding the columns.
    output->SetFgColor(GetColor(GetState()));
    output->Draw(surface, clip);
  }
  DrawOver(surface, clip);
}

#pragma once
// The campaign state block: what the archive entry "cmp" holds and the campaign-data message of a
// join carries. CampaignStateBlock is the block as bytes see it, one Fields list for every
// version the loader accepts (the layout follows the version alone; the block has no checksum).
//
// Entry "cmp":
//   offset  size   field
//   0       4      N: bytes that follow
//   4       4      S: size of the expanded state block
//   8       N - 4  the state block, LZSS-compressed (datafile/LZSS.h)
//
// State block, current version (85); "from v" marks fields older blocks lack, which then keep
// their defaults (TE start = current time, TE end = start + 5 hours):
//   offset  size      field
//   0       4         current time (0 reads as 1)
//   4       4         TE start time                       from 48
//   8       4         TE end time                         from 48
//   12      4         TE value 1                          from 50
//   16      4         TE value 2                          from 52, up to offset 1903
//   20      4         TE value 3
//   24      32        8 x 32-bit per-team TE values A
//   56      32        8 x 32-bit per-team TE values B
//   88      4         TE value 4
//   92      32        TE block
//   124     4         TE value 5
//   128     8 x 222   per team: 2 flag bytes, 20-character name, 200-byte block
//   1904    4         boredom timer                       from 19
//   1908    12        the three saved values
//   1920    14        the seven saved settings (16-bit)
//   1934    2, 2      theater width, height in cells
//   1938    1 x 5     current day, day setting, start day, end-game state, player initiative / 20
//   1943    2         the two enemy skill levels
//   1945    1, 2, 2   bullseye name index, x, y
//   1950    4 x 40    theater, scenario, save name, spare text
//   2110    8         player entity id (number, then creator)
//   2118    2 + ...   standard events: 16-bit count, then the events
//   ...     2 + ...   priority events: likewise
//   ...     2 + G     the ownership grid behind its 16-bit byte count G
//   ...     2         squadron record index
//   ...     2 + ...   squadron records behind their 16-bit count R (68 bytes each; 104 before 42)
//   ...     1         spare byte                          from 31
//   ...     12        the three save identifiers          from 43
//   ...     40        save theater                        from 85
//
// Event (22 + L bytes): 0 x, 2 y (16-bit cells), 4 time, 8 flags (bit 0: priority), 9 kind,
// 10 ten bytes of no meaning (zero when written), 20 16-bit text length L, 22 the L characters.
//
// Squadron record (68 bytes): 0 x, 4 y (floats, sim feet), 8 id, 16 class index (type - 100),
// 18 value, 20 value of the class data of the objective under the squadron, 22 value, 24 query
// byte, 25 vehicles, 26 owner, 27 the objective's name (39 bytes, terminated), 66 two zero bytes.
// Before version 42 (104 bytes): 0 x, 4 y, 8 id, 16 class index, 18 value, 20 query byte,
// vehicles and owner, 23 the name (39 bytes), 62 42 bytes of no meaning.
//
// Costs: a block is about 2 KB plus its events, grid and records; coding it is linear in its size.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "campaign/Campaign.h"
#include "campaign/core/CampVersion.h"
#include "platform/ByteCursor.h"
#include "vu/base/VuByteCursor.h"

struct CampaignStateBlock {
  static constexpr size_t kTextSize = CampaignClass::kNameLength;
  static constexpr size_t kSquadronRecordSize = 68, kOldSquadronRecordSize = 104;
  static constexpr size_t kEventSize = 22;
  static constexpr CampaignTime kOldTEWindow = 18000000;  // 5 hours

  int version = kCampDataVersion;
  CampaignTime currentTime = 1;
  int32_t teStart = 0, teEnd = 0;
  int32_t teValue1 = 0, teValue2 = 0, teValue3 = 0;
  std::array<int32_t, 8> teValuesA{}, teValuesB{};
  int32_t teValue4 = 0;
  std::array<uint8_t, 32> teBlock{};
  int32_t teValue5 = 0;
  struct Team {
    std::array<uint8_t, 2> flags{};
    char name[20] = {};
    std::array<uint8_t, 200> block{};
  };
  std::array<Team, 8> teams{};
  uint32_t boredomTimer = 0;
  std::array<uint32_t, 3> savedValues{};
  std::array<int16_t, 7> savedSettings{};
  int16_t theaterWidth = 0, theaterHeight = 0;
  uint8_t currentDay = 0, daySetting = 8, startDay = 0, endGameState = 0, playerInitiative = 0;
  std::array<uint8_t, 2> enemySkill{};
  uint8_t bullseyeName = 0;
  int16_t bullseyeX = 0, bullseyeY = 0;
  char theater[kTextSize] = {}, scenario[kTextSize] = {}, saveName[kTextSize] = {}, spareText[kTextSize] = {};
  VU_ID playerEntity;
  std::vector<CampaignEvent> standardEvents, priorityEvents;
  std::vector<uint8_t> ownershipGrid;
  int16_t squadronIndex = -1;
  std::vector<SquadronRecord> squadrons;
  uint8_t spareByte = 100;
  std::array<int32_t, 3> saveIds{};
  char saveTheater[kTextSize] = {};

  template <class Io>
  void Fields(Io& io) {
    io.U32(currentTime);
    if (version >= 48) {
      io.S32(teStart);
      io.S32(teEnd);
    }
    if (version >= 50) io.S32(teValue1);
    if (version >= 52) {
      io.S32(teValue2);
      io.S32(teValue3);
      for (int32_t& v : teValuesA) io.S32(v);
      for (int32_t& v : teValuesB) io.S32(v);
      io.S32(teValue4);
      io.Bytes(teBlock.data(), teBlock.size());
      io.S32(teValue5);
      for (Team& team : teams) {
        io.U8(team.flags[0]);
        io.U8(team.flags[1]);
        io.Text(team.name, sizeof team.name);
        io.Bytes(team.block.data(), team.block.size());
      }
    }
    if (version >= 19) io.U32(boredomTimer);
    for (uint32_t& v : savedValues) io.U32(v);
    for (int16_t& v : savedSettings) io.S16(v);
    io.S16(theaterWidth);
    io.S16(theaterHeight);
    io.U8(currentDay);
    io.U8(daySetting);
    io.U8(startDay);
    io.U8(endGameState);
    io.U8(playerInitiative);
    io.U8(enemySkill[0]);
    io.U8(enemySkill[1]);
    io.U8(bullseyeName);
    io.S16(bullseyeX);
    io.S16(bullseyeY);
    io.Text(theater, kTextSize);
    io.Text(scenario, kTextSize);
    io.Text(saveName, kTextSize);
    io.Text(spareText, kTextSize);
    RawIdField(io, playerEntity);
    const auto event = [](auto& walker, CampaignEvent& item) { EventFields(walker, item); };
    io.List16(standardEvents, event);
    io.List16(priorityEvents, event);
    io.Bytes16(ownershipGrid);
    io.S16(squadronIndex);
    io.List16(squadrons, [old = version < 42](auto& walker, SquadronRecord& item) {
      if (old) {
        OldSquadronFields(walker, item);
      } else {
        SquadronFields(walker, item);
      }
    });
    if (version >= 31) io.U8(spareByte);
    if (version >= 43) {
      for (int32_t& v : saveIds) io.S32(v);
    }
    if (version >= 85) io.Text(saveTheater, kTextSize);
  }

  template <class Io>
  static void EventFields(Io& io, CampaignEvent& event) {
    io.S16(event.x);
    io.S16(event.y);
    io.U32(event.time);
    io.U8(event.flags);
    io.U8(event.team);
    io.Reserved(10);
    uint16_t length = static_cast<uint16_t>(event.text.size());
    io.U16(length);
    std::vector<uint8_t> text;
    if constexpr (!Io::kDecoding) text.assign(event.text.begin(), event.text.end());
    io.SizedBytes(text, length);
    if constexpr (Io::kDecoding) event.text.assign(text.begin(), text.end());
  }

  template <class Io>
  static void SquadronFields(Io& io, SquadronRecord& record) {
    io.F32(record.x);
    io.F32(record.y);
    RawIdField(io, record.id);
    io.S16(record.classIndex);
    io.S16(record.value18);
    io.S16(record.airbaseClassValue);
    io.S16(record.value22);
    io.U8(record.queryByte);
    io.U8(record.vehicles);
    io.U8(record.country);
    NameField(io, record.airbaseName);
    io.Reserved(2);
  }

  template <class Io>
  static void OldSquadronFields(Io& io, SquadronRecord& record) {
    io.F32(record.x);
    io.F32(record.y);
    RawIdField(io, record.id);
    io.S16(record.classIndex);
    io.S16(record.value18);
    io.U8(record.queryByte);
    io.U8(record.vehicles);
    io.U8(record.country);
    NameField(io, record.airbaseName);
    io.Reserved(42);
  }

  // The objective's name in its 39-byte field, always terminated.
  template <class Io>
  static void NameField(Io& io, std::string& name) {
    char field[39] = {};
    if constexpr (Io::kEncoding) name.copy(field, sizeof field - 1);
    io.Text(field, sizeof field);
    if constexpr (Io::kDecoding) name = field;
  }
};

// The expanded block's bytes; empty when a field cannot be written (a list over 65,535 items).
std::vector<uint8_t> EncodeCampaignStateBlock(const CampaignStateBlock& block);
// Reads an expanded block of its version: false when the bytes end before its fields do (a count
// or a text length that runs past them included); *problem then names what did not fit.
bool DecodeCampaignStateBlock(const uint8_t* data, size_t size, CampaignStateBlock& block, std::string* problem);

// The block of the campaign as it stands (the squadron records and the grid as they are).
CampaignStateBlock CaptureCampaignState(const CampaignClass& campaign);
// Gives the block to the campaign (with the old versions' defaults, time 0 as 1).
void ApplyCampaignState(const CampaignStateBlock& block, CampaignClass& campaign);

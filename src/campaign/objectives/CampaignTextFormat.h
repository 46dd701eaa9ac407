#pragma once
// The campaign's texts about its entities: their names, location phrases, article forms and the
// event texts expanded from campaign event data, built from the string table (CampaignText.h),
// the objectives, units and teams.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

class CampBaseClass;

// The name of an entity (80 characters): entry 168 without one; 'D', 'F', 'P' as the forms of
// units ('O' the long forms).
std::string GetEntityName(CampBaseClass* entity, char form, char option);
// The location phrase of the kind letter at the cell, appended (ExpandEventText's "#L").
void AppendLocationText(char kind, int16_t x, int16_t y, std::string& text);
// The article form of an entity in the language (0 in languages 0-2 and above 7).
int GetArticleForm(CampBaseClass* entity, bool divisionNamed);

// The campaign event data (44 bytes) an event text is expanded with.
// Offset  Size  Field
//      0     2  text entry (signed)
//      2     2  grid x (signed)
//      4     2  grid y (signed)
//      6     2  (padding)
//      8    16  two entity ids: number, then creator
//     24     4  two country numbers (signed 16 bits)
//     28    16  eight text or class ids (signed 16 bits)
struct CampaignEventData {
  static constexpr int kRecordSize = 44;
  int16_t textEntry = 0;
  int16_t x = 0, y = 0;
  std::array<uint32_t, 4> ids{};
  std::array<int16_t, 2> countries{};
  std::array<int16_t, 8> textIds{};

  template <class Io>
  constexpr void Fields(Io& io) {
    io.S16(textEntry);
    io.S16(x);
    io.S16(y);
    io.Reserved(2);
    for (uint32_t& word : ids) io.U32(word);
    for (int16_t& country : countries) io.S16(country);
    for (int16_t& id : textIds) io.S16(id);
  }
};
// The event's text (entry textEntry, 1024 at most) with its codes expanded, maxLength at most.
// A code naming an entity, country or id beyond the record's two, two and eight, or a text
// argument beyond those given, expands to nothing.
std::string ExpandEventText(size_t maxLength, const CampaignEventData& event, const std::vector<std::string>& texts);

#pragma once
// The five priority sets every team shares ("defense", "offense", "intdict", "attrit" and "cas",
// numbered 1 to 5; set 5 also seeds every new team's priorities) and the text files they and the
// teams' doctrines are read from.
//
// Priority-set file (kind "pri"): three sections of (index, value) pairs, each ended by a
// negative index: objective type priorities (index 0..35), unit type priorities (0..19), mission
// priorities (0..40). Values are decimal 0..255, kept as their low 8 bits. A pair whose index is
// outside its section's range is skipped with a log line.
//   ; the defensive set
//   0 20   8 90   -1
//   1 50   -1
//   10 80  20 60  -1
// Doctrine file (kind "txt", "doctrine<team number>"): a whole number, then two chances 0..1.
// Tokens are separated by white space (at most 159 characters each, carriage returns dropped); a
// token beginning with ";" or "#" starts a comment to the end of its line. Text that is no number
// reads as 0.
//
// The sets are loaded when a theater is applied, then only read.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

struct PrioritySet {
  std::array<uint8_t, 36> objectiveTypes{};
  std::array<uint8_t, 20> unitTypes{};
  std::array<uint8_t, 41> missions{};
};

inline constexpr int kPrioritySets = 5;
inline constexpr int kTeamStartPrioritySet = 5;

// Set n (1..5); set 5 for any other n.
const PrioritySet& GetPrioritySet(int n);
void SetPrioritySet(int n, const PrioritySet& set);
// Clears the sets and reads the five files; a missing file leaves its set zero.
void LoadPrioritySets();
// The set a file's text gives; `source` names it in log lines.
PrioritySet ParsePrioritySet(std::string_view text, const char* source);
std::string FormatPrioritySet(const PrioritySet& set, const char* comment);

// The next token of a team text file from `at` (moved past it); empty at the end.
std::string ReadTeamToken(std::string_view text, size_t* at);

struct TeamDoctrine {
  int32_t value = 0;
  float chances[2] = {0.0f, 0.0f};
};
TeamDoctrine ParseDoctrine(std::string_view text);
std::string FormatDoctrine(const TeamDoctrine& doctrine);

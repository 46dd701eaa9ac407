/*
 * Reads and writes the text forms of the priority sets and of a team's doctrine. Parsing rests on
 * ReadTeamToken, which advances a shared position through the text, so sections and values have to
 * be read in the order they are written. Loaded sets live in one table that GetPrioritySet hands
 * out by reference, while a doctrine goes straight into its team. Damaged data is reported and
 * reading continues with what can be used.
 */
#include "campaign/teams/PrioritySets.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/log/LogFile.h"
#include "campaign/teams/Team.h"
#include "resmgr/CampFile.h"

namespace {

// Callers number the sets from 1, so set n is at index n - 1.
std::array<PrioritySet, kPrioritySets> gSets{};
constexpr const char* kSetFiles[kPrioritySets] = {"defense", "offense", "intdict", "attrit", "cas"};
// Characters of a token beyond this length are consumed but dropped, so the excess does not become
// a second token.
constexpr size_t kTokenLength = 159;

// Each fault changes the theater's planning: the player hears of it.
void Warn(const char* source, const std::string& what) {
  LogDataFileProblem(LogCat::campaign, true, "Priority set \"%s\": %s", source, what.c_str());
}

// True when the token is a decimal number as the file writes them.
bool IsDecimal(const std::string& token) {
  // The search starts after one leading minus: "-1" passes, while "12a", "+5" and a lone "-" do
  // not.
  const size_t digits = token.find_first_not_of("0123456789", !token.empty() && token[0] == '-' ? 1 : 0);
  return !token.empty() && token != "-" && digits == std::string::npos;
}

template <size_t N>
void ReadSection(std::string_view text, size_t* at, std::array<uint8_t, N>& values, const char* source, const char* what) {
  // Reads index and value pairs until a negative index, leaving the position just past it, where
  // the next section begins. When an index repeats, the later pair wins.
  for (;;) {
    const std::string index = ReadTeamToken(text, at);
    if (index.empty()) {
      Warn(source, std::string("the file ends inside its ") + what + " section, before the negative index that ends "
                       "it (the file is empty or cut short); what it does not give stays 0");
      return;
    }
    const long i = std::atol(index.c_str());
    // The terminator has no value after it, so this return must come before the second token is
    // read.
    if (i < 0) return;
    const std::string valueToken = ReadTeamToken(text, at);
    const long value = std::atol(valueToken.c_str());
    // Only a warning: text that is no number counts as 0, so the pair "x 5" sets entry 0 to 5.
    if (!IsDecimal(index) || !IsDecimal(valueToken)) {
      Warn(source, std::string(what) + " pair \"" + index + " " + valueToken +
                       "\" is not two decimal numbers; read as " + std::to_string(i) + " " + std::to_string(value));
    }
    // The value has already been consumed, so skipping here keeps the following pairs aligned.
    if (i >= static_cast<long>(N)) {
      Warn(source, std::string(what) + " index " + std::to_string(i) + " is beyond 0.." + std::to_string(N - 1) +
                       ": skipped");
      continue;
    }
    if (value < 0 || value > 255) {
      Warn(source, std::string(what) + " " + std::to_string(i) + " has the priority " + std::to_string(value) +
                       ", not from 0 to 255; its low 8 bits are kept");
    }
    // Out of range values wrap: 300 is stored as 44 and -1 as 255.
    values[static_cast<size_t>(i)] = static_cast<uint8_t>(value & 0xFF);
  }
}

template <size_t N>
void FormatSection(std::string& out, const std::array<uint8_t, N>& values) {
  for (size_t i = 0; i < N; ++i) {
    // Zeros are left out because parsing starts from a zeroed set. The values 0, 7, 0 become "1 7"
    // and then the closing "-1".
    if (values[i] != 0) out += std::to_string(i) + " " + std::to_string(values[i]) + "\n";
  }
  out += "-1\n";
}

}  // namespace

const PrioritySet& GetPrioritySet(int n) {
  // A number outside 1..kPrioritySets gets the set teams start with, so the reference is valid for
  // any n.
  return gSets[static_cast<size_t>(n >= 1 && n <= kPrioritySets ? n - 1 : kTeamStartPrioritySet - 1)];
}

void SetPrioritySet(int n, const PrioritySet& set) {
  if (n >= 1 && n <= kPrioritySets) gSets[static_cast<size_t>(n - 1)] = set;
}

void LoadPrioritySets() {
  for (int n = 0; n < kPrioritySets; ++n) {
    // Cleared before the file is looked for, so a missing file leaves an empty set and not the one
    // loaded earlier.
    gSets[static_cast<size_t>(n)] = PrioritySet{};
    const CampFileBytes bytes = ReadCampFile(kSetFiles[n], "pri");
    if (!bytes) continue;
    const std::string source = std::string(kSetFiles[n]) + ".pri";
    gSets[static_cast<size_t>(n)] = ParsePrioritySet(std::string_view(bytes.data.get(), bytes.size), source.c_str());
  }
}

PrioritySet ParsePrioritySet(std::string_view text, const char* source) {
  PrioritySet set;
  size_t at = 0;
  // The three sections carry no names in the data; only this order, the same as in
  // FormatPrioritySet, tells them apart.
  ReadSection(text, &at, set.objectiveTypes, source, "objective type");
  ReadSection(text, &at, set.unitTypes, source, "unit type");
  ReadSection(text, &at, set.missions, source, "mission");
  return set;
}

std::string FormatPrioritySet(const PrioritySet& set, const char* comment) {
  // The comment has to be a single line, since text after a line break would be read as tokens.
  std::string out = std::string("; ") + comment + "\n; objective types\n";
  FormatSection(out, set.objectiveTypes);
  out += "; unit types\n";
  FormatSection(out, set.unitTypes);
  out += "; missions\n";
  FormatSection(out, set.missions);
  return out;
}

std::string ReadTeamToken(std::string_view text, size_t* at) {
  for (;;) {
    while (*at < text.size() && std::isspace(static_cast<unsigned char>(text[*at]))) ++*at;
    if (*at >= text.size()) return {};
    // A comment is recognised only where a token would start: "5 ;x" gives "5", but "5;x" is one
    // token.
    if (text[*at] == ';' || text[*at] == '#') {
      while (*at < text.size() && text[*at] != '\n') ++*at;
      continue;
    }
    std::string token;
    while (*at < text.size() && !std::isspace(static_cast<unsigned char>(text[*at]))) {
      if (text[*at] != '\r' && token.size() < kTokenLength) token += text[*at];
      ++*at;
    }
    return token;
  }
}

TeamDoctrine ParseDoctrine(std::string_view text) {
  TeamDoctrine doctrine;
  size_t at = 0;
  // A missing token is empty and converts to 0, here and for the chances below.
  doctrine.value = static_cast<int32_t>(std::atol(ReadTeamToken(text, &at).c_str()));
  for (float& chance : doctrine.chances) chance = static_cast<float>(std::atof(ReadTeamToken(text, &at).c_str()));
  return doctrine;
}

std::string FormatDoctrine(const TeamDoctrine& doctrine) {
  char buffer[96];
  // Chances keep three decimals, so 0.12345 is read back as 0.123.
  std::snprintf(buffer, sizeof buffer, "; doctrine: a value and two chances\n%d %.3f %.3f\n", doctrine.value,
                static_cast<double>(doctrine.chances[0]), static_cast<double>(doctrine.chances[1]));
  return buffer;
}

namespace {

// How many of a doctrine's three values the text holds.
int DoctrineValuesIn(std::string_view text) {
  // Counted separately because ParseDoctrine cannot tell a missing value from a written 0.
  constexpr int kValues = 3;
  size_t at = 0;
  int values = 0;
  while (values < kValues && !ReadTeamToken(text, &at).empty()) ++values;
  return values;
}

}  // namespace

void TeamClass::ReadDoctrine() {
  const std::string name = "doctrine" + std::to_string(GetTeamNumber());
  const CampFileBytes bytes = ReadCampFile(name.c_str(), "txt");
  // Without a file the doctrine is 0 and no chance, not what another reader left behind.
  const std::string_view text = bytes ? std::string_view(bytes.data.get(), bytes.size) : std::string_view();
  const TeamDoctrine doctrine = bytes ? ParseDoctrine(text) : TeamDoctrine{};
  // A missing file also counts 0 values, so the test of bytes limits the report to files that
  // exist but are short.
  if (const int values = DoctrineValuesIn(text); bytes && values < 3) {
    LogDataFileProblem(LogCat::campaign, true,
                       "%s.txt: %d of the doctrine's 3 values are there: the file is empty or cut short (the "
                       "missing ones count 0)",
                       name.c_str(), values);
  }
  DoctrineValue = doctrine.value;
  DoctrineChances[0] = doctrine.chances[0];
  DoctrineChances[1] = doctrine.chances[1];
}

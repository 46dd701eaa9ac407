/*
 * Parses profile text into an ordered list of sections, each with its ordered keys, and answers
 * look-ups by walking that list. The getters all go through Find, and the integer ones share
 * ParseLeadingNumber, which computes the wrapped and the whole number in one pass. Set edits the
 * same list and Text prints it.
 */
#include "platform/files/ProfileText.h"

#include <cstdint>

#include "platform/files/FileSystem.h"

namespace platform {
namespace {

// The "\r" in the set matters: lines are cut at "\n", so text with CRLF line ends leaves one on
// every line.
std::string_view Trim(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const size_t last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

// Runs after Trim, so blanks inside the quotes are kept. The size test leaves a lone quote as it
// is.
std::string_view Unquote(std::string_view value) {
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"') return value.substr(1, value.size() - 2);
  return value;
}

int DigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

ProfileText::ProfileText(std::string_view text) {
  Section* current = nullptr;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    const std::string_view line = Trim(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (line.empty() || line.front() == ';') continue;
    if (line.front() == '[') {
      const size_t close = line.find(']');
      // The name lies between the brackets: for "[ATM]" close is 4 and 3 characters are taken.
      // Without a "]" the rest of the line is the name.
      sections_.push_back({std::string(Trim(line.substr(1, close == std::string_view::npos ? line.npos : close - 1))), {}});
      // Taken anew after each push_back, which may move the sections and leave an older pointer
      // dangling.
      current = &sections_.back();
      continue;
    }
    const size_t equals = line.find('=');
    if (current == nullptr || equals == std::string_view::npos) continue;
    // The line is split at its first "=", so a value may contain more of them. A ";" after the
    // value is part of it.
    current->keys.emplace_back(std::string(Trim(line.substr(0, equals))),
                               std::string(Unquote(Trim(line.substr(equals + 1)))));
  }
}

const std::string* ProfileText::Find(std::string_view section, std::string_view key) const {
  for (const Section& candidate : sections_) {
    if (!fs::EqualsIgnoreCase(candidate.name, section)) continue;
    for (const auto& [name, value] : candidate.keys) {
      if (fs::EqualsIgnoreCase(name, key)) return &value;
    }
    // The search ends at the first section of that name, even if a later one has the key. Set
    // picks its section the same way, so a value it stores is the one found here.
    return nullptr;
  }
  return nullptr;
}

bool ProfileText::Has(std::string_view section, std::string_view key) const { return Find(section, key) != nullptr; }

void ProfileText::Set(std::string_view section, std::string_view key, std::string_view value) {
  Section* target = nullptr;
  for (Section& candidate : sections_) {
    if (fs::EqualsIgnoreCase(candidate.name, section)) {
      target = &candidate;
      break;
    }
  }
  if (target == nullptr) {
    sections_.push_back({std::string(section), {}});
    target = &sections_.back();
  }
  for (auto& [name, old] : target->keys) {
    if (fs::EqualsIgnoreCase(name, key)) {
      old = std::string(value);
      return;
    }
  }
  target->keys.emplace_back(std::string(key), std::string(value));
}

std::string ProfileText::Text() const {
  std::string out;
  for (const Section& section : sections_) {
    out += "[" + section.name + "]\r\n";
    for (const auto& [name, value] : section.keys) out += name + "=" + value + "\r\n";
  }
  return out;
}

namespace {

// The number at the start of a value: wrapped to 32 bits as the profile functions hand it back,
// and whole (held at the largest 64-bit magnitude when longer).
struct LeadingNumber {
  uint32_t wrapped = 0;
  int64_t whole = 0;
};

// The text must not be empty, as front() is read at once; both callers check that first.
LeadingNumber ParseLeadingNumber(std::string_view text) {
  bool negative = false;
  if (text.front() == '-' || text.front() == '+') {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  uint32_t base = 10;
  // Needs a character after the prefix, so a bare "0x" is read as decimal and gives 0.
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    base = 16;
    text.remove_prefix(2);
  }
  constexpr uint64_t kLimit = uint64_t{INT64_MAX};
  uint32_t wrapped = 0;
  uint64_t whole = 0;
  for (const char c : text) {
    const int digit = DigitValue(c);
    if (digit < 0 || static_cast<uint32_t>(digit) >= base) break;
    wrapped = wrapped * base + static_cast<uint32_t>(digit);
    // The limit is tested by division before multiplying, so the sum cannot overflow, and once
    // held at the limit it stays there. "4294967297" gives wrapped 1 and whole 4294967297.
    whole = whole > (kLimit - static_cast<uint64_t>(digit)) / base ? kLimit : whole * base + static_cast<uint64_t>(digit);
  }
  const int64_t magnitude = static_cast<int64_t>(whole);
  // The magnitude never exceeds INT64_MAX, so negating it cannot overflow. For "-1" wrapped is
  // 0xFFFFFFFF, which GetInt turns into -1.
  return {negative ? 0u - wrapped : wrapped, negative ? -magnitude : magnitude};
}

}  // namespace

int32_t ProfileText::GetInt(std::string_view section, std::string_view key, int32_t fallback) const {
  const std::string* value = Find(section, key);
  if (value == nullptr || value->empty()) return fallback;
  return static_cast<int32_t>(ParseLeadingNumber(*value).wrapped);
}

std::optional<int64_t> ProfileText::GetWholeInt(std::string_view section, std::string_view key) const {
  const std::string* value = Find(section, key);
  if (value == nullptr || value->empty()) return std::nullopt;
  return ParseLeadingNumber(*value).whole;
}

std::optional<int> ProfileText::GetIntWithin(std::string_view section, std::string_view key, int low, int high) const {
  const std::optional<int64_t> value = GetWholeInt(section, key);
  // Tests the whole number because a wrapped one could slip into the range: "4294967297" would
  // pass as 1 for 0 to 5. A value that starts with no number counts as 0.
  if (!value.has_value() || *value < low || *value > high) return std::nullopt;
  return static_cast<int>(*value);
}

std::string ProfileText::GetString(std::string_view section, std::string_view key, std::string_view fallback,
                                   size_t capacity) const {
  const std::string* value = Find(section, key);
  const std::string_view text = value != nullptr ? std::string_view(*value) : fallback;
  // The capacity includes the terminator: 4 cuts "Theater" to "The", and both 0 and 1 give an
  // empty string. A key with an empty value gives that empty value and not the fallback, unlike
  // GetInt.
  return std::string(text.substr(0, capacity > 0 ? capacity - 1 : 0));
}

}  // namespace platform

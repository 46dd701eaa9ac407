/*
 * Moves values between plain structs and keyword text or tagged binary items, driven by a table of
 * rows that ends at a null name. Reading text sets the defaults, then finds each line's row by
 * name and converts the value by the row's type; reading binary finds the row by tag and type
 * together. Fields are reached through bytewise copies at row offsets, so a row's type must match
 * the C++ type of its field. Text and array fields own their memory, and storing a new value frees
 * the old one. Binary failures travel as exceptions and become a false result in the public
 * functions.
 */
#include "datafile/KeywordFile.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <array>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "app/log/LogFile.h"
#include "datafile/BinExcept.h"
#include "datafile/SimlibFile.h"
#include "platform/ByteOrder.h"
#include "platform/files/FileSystem.h"

namespace {

constexpr int kLineSize = 260;
constexpr size_t kMaxKeyword = 1023;

// Fields are reached by offset and copied bytewise: records are plain structs of any alignment.
template <typename T>
T GetField(const void* record, int32_t offset) {
  T value;
  std::memcpy(&value, static_cast<const char*>(record) + offset, sizeof value);
  return value;
}

template <typename T>
void SetField(void* record, int32_t offset, const T& value) {
  std::memcpy(static_cast<char*>(record) + offset, &value, sizeof value);
}

// Copies by length, so zero bytes inside the text survive; the caller owns the new[] block.
char* CopyText(std::string_view text) {
  char* copy = new char[text.size() + 1];
  std::memcpy(copy, text.data(), text.size());
  copy[text.size()] = '\0';
  return copy;
}

// The old pointer must be null or come from new[]. Callers build the new text first, so a failed
// allocation or read leaves the old text in place. Passing null frees and clears the field.
void ReplaceText(void* record, int32_t offset, char* text) {
  delete[] GetField<char*>(record, offset);
  SetField(record, offset, text);
}

template <typename T>
void ReplaceArray(void* record, const KeywordRow& row, T* elements, int32_t count) {
  delete[] GetField<T*>(record, row.offset);
  SetField(record, row.offset, elements);
  if (row.countOffset >= 0) SetField(record, row.countOffset, count);
}

// A newline is not blank here, because ParseLine treats it as the end of the line. A carriage
// return is, so a line holding only that counts as empty.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

// Text after the number is ignored: "12abc" gives 12. Values outside the accepted range are
// refused rather than clamped.
std::optional<int32_t> ParseInteger(const char* value) {
  char* end = nullptr;
  errno = 0;
  if (value[0] == '0' && (value[1] == 'x' || value[1] == 'X')) {
    // strtoull would skip blanks and take a sign here, so the first character after the prefix
    // must be a hex digit.
    if (!std::isxdigit(static_cast<unsigned char>(value[2]))) return std::nullopt;
    const unsigned long long number = std::strtoull(value + 2, &end, 16);
    if (errno == ERANGE || number > std::numeric_limits<uint32_t>::max()) return std::nullopt;
    // Hex covers all 32 bits and keeps the bit pattern: 0xFFFFFFFF is stored as -1.
    return static_cast<int32_t>(static_cast<uint32_t>(number));
  }
  if (!std::isdigit(static_cast<unsigned char>(value[0])) && value[0] != '-') return std::nullopt;
  const long long number = std::strtoll(value, &end, 10);
  // A lone "-" passes the first-character test but converts nothing, which leaves end at value.
  if (end == value || errno == ERANGE || number < std::numeric_limits<int32_t>::min() ||
      number > std::numeric_limits<int32_t>::max()) {
    return std::nullopt;
  }
  return static_cast<int32_t>(number);
}

std::optional<float> ParseReal(const char* value) {
  const char c = value[0];
  // Without this test strtof would also accept a bare "inf" or "nan".
  if (!std::isdigit(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return std::nullopt;
  char* end = nullptr;
  const float number = std::strtof(value, &end);
  if (end == value) return std::nullopt;
  return number;
}

// Parses the value text by the row's type into the record; false (the field unchanged) when it
// does not parse.
bool ApplyValue(void* record, const KeywordRow& row, const char* value) {
  switch (row.type) {
    case KeywordType::integer: {
      const auto number = ParseInteger(value);
      if (!number) return false;
      SetField(record, row.offset, *number);
      return true;
    }
    case KeywordType::real: {
      const auto number = ParseReal(value);
      if (!number) return false;
      SetField(record, row.offset, *number);
      return true;
    }
    case KeywordType::text: ReplaceText(record, row.offset, CopyText(value)); return true;
    case KeywordType::character:
      if (value[0] == '\0') return false;
      SetField(record, row.offset, value[0]);
      return true;
    case KeywordType::vector: {
      float v[3];
      if (std::sscanf(value, "%g %g %g", &v[0], &v[1], &v[2]) != 3) return false;
      // T is deduced as float[3], so all 12 bytes are copied.
      SetField(record, row.offset, v);
      return true;
    }
    // Array types end here: they have no text form, so their fields stay untouched.
    default: return false;
  }
}

const KeywordRow* FindByName(const KeywordRow* table, std::string_view keyword) {
  for (const KeywordRow* row = table; row->name != nullptr; ++row) {
    if (platform::fs::EqualsIgnoreCase(row->name, keyword)) return row;
  }
  return nullptr;
}

// Both must match, so an item whose type differs from its row's is skipped by its own type instead
// of being read into a field of another size.
const KeywordRow* FindByTag(const KeywordRow* table, int32_t tag, int32_t type) {
  for (const KeywordRow* row = table; row->name != nullptr; ++row) {
    if (row->tag == tag && row->type == type) return row;
  }
  return nullptr;
}

// One line of "keyword value"; an empty line succeeds.
bool ParseLine(void* record, const KeywordRow* table, const char* line) {
  const char* p = line;
  while (IsBlank(*p)) ++p;
  if (*p == '\0' || *p == '\n') return true;
  const char* keywordEnd = p;
  while (*keywordEnd != '\0' && !IsBlank(*keywordEnd) && *keywordEnd != '\n') ++keywordEnd;
  const std::string_view keyword(p, static_cast<size_t>(keywordEnd - p));
  // A keyword with nothing after it fails even for a text row; at least one blank must follow it.
  if (keyword.size() > kMaxKeyword || *keywordEnd == '\0' || *keywordEnd == '\n') return false;
  const char* value = keywordEnd;
  while (IsBlank(*value)) ++value;
  const KeywordRow* row = FindByName(table, keyword);
  return row != nullptr && ApplyValue(record, *row, value);
}

// Results are ignored: a default that does not parse, such as "" on an array or real row, leaves
// the field as it was.
void ApplyDefaults(void* record, const KeywordRow* table) {
  for (const KeywordRow* row = table; row->name != nullptr; ++row) {
    if (row->defaultText != nullptr) ApplyValue(record, *row, row->defaultText);
  }
}

template <typename T>
void ReadArrayValue(SimlibFile& file, void* record, const KeywordRow& row) {
  int count = 0;
  T* elements = nullptr;
  // Reading comes before the replacement, so an exception here leaves the record's old array and
  // count intact.
  file.ReadArray(&count, &elements);
  ReplaceArray(record, row, elements, count);
}

// The tag and type are already consumed. Each case must take exactly the value's bytes, or the
// next item would start at the wrong place.
void ReadBinaryValue(SimlibFile& file, void* record, const KeywordRow& row) {
  switch (row.type) {
    case KeywordType::integer: SetField(record, row.offset, file.ReadInt32()); break;
    case KeywordType::real: SetField(record, row.offset, file.ReadFloat()); break;
    case KeywordType::character: {
      char c;
      file.ReadOrThrow(&c, 1);
      SetField(record, row.offset, c);
      break;
    }
    case KeywordType::vector: {
      // Braces guarantee left-to-right evaluation, so the three reads keep the file's order.
      const float v[3] = {file.ReadFloat(), file.ReadFloat(), file.ReadFloat()};
      SetField(record, row.offset, v);
      break;
    }
    case KeywordType::text: {
      const int32_t length = file.ReadInt32();
      if (length < 0) throw BinReadExcept(std::string("negative text length in ") + file.Path());
      ReplaceText(record, row.offset, CopyText(file.ReadChunked(length)));
      break;
    }
    case KeywordType::intArray: ReadArrayValue<int>(file, record, row); break;
    case KeywordType::realArray: ReadArrayValue<float>(file, record, row); break;
    default: file.SkipValue(row.type); break;
  }
}

template <typename T>
void WriteArrayValue(SimlibFile& file, const void* record, const KeywordRow& row) {
  file.WriteArray(GetField<int32_t>(record, row.countOffset), GetField<const T*>(record, row.offset));
}

// An array without a count offset can be read but not written, since its length is unknown.
// WriteBinaryValue relies on this check before it fetches the count.
bool HasBinaryForm(const KeywordRow& row) {
  switch (row.type) {
    case KeywordType::integer:
    case KeywordType::real:
    case KeywordType::text:
    case KeywordType::character:
    case KeywordType::vector: return true;
    case KeywordType::intArray:
    case KeywordType::realArray: return row.countOffset >= 0;
    default: return false;
  }
}

void WriteBinaryValue(SimlibFile& file, const void* record, const KeywordRow& row) {
  file.WriteInt32(row.tag);
  file.WriteInt32(row.type);
  switch (row.type) {
    case KeywordType::integer: file.WriteInt32(GetField<int32_t>(record, row.offset)); break;
    case KeywordType::real: file.WriteFloat(GetField<float>(record, row.offset)); break;
    case KeywordType::character: {
      const char c = GetField<char>(record, row.offset);
      file.WriteOrThrow(&c, 1);
      break;
    }
    case KeywordType::vector: {
      const auto v = GetField<std::array<float, 3>>(record, row.offset);
      for (float f : v) file.WriteFloat(f);
      break;
    }
    case KeywordType::text: {
      const char* text = GetField<const char*>(record, row.offset);
      // Null is written as length 0, the same as an empty string. Text stops at its first zero
      // byte, even if more was read in.
      const size_t length = text != nullptr ? std::strlen(text) : 0;
      file.WriteInt32(static_cast<int32_t>(length));
      file.WriteOrThrow(text, length);
      break;
    }
    case KeywordType::intArray: WriteArrayValue<int>(file, record, row); break;
    case KeywordType::realArray: WriteArrayValue<float>(file, record, row); break;
    default: break;
  }
}

}  // namespace

void ApplyKeywordDefaults(void* record, const KeywordRow* table) {
  if (record != nullptr && table != nullptr) ApplyDefaults(record, table);
}

bool ParseKeywordFile(void* record, const KeywordRow* table, SimlibFile* file) {
  if (record == nullptr || table == nullptr || file == nullptr) return false;
  ApplyDefaults(record, table);
  char line[kLineSize];
  while (file->ReadLine(line, sizeof line) == 0) {
    // Only a '#' in the first column marks a comment; after leading blanks it is parsed as a
    // keyword.
    if (line[0] == '#') continue;
    if (!ParseLine(record, table, line)) {
      LogPrint(LogCat::general, LogLevel::debug, "Bad parsing of auxaerodata in file %s: %s", file->Path(), line);
    }
  }
  return true;
}

bool ReadBinaryKeywordFile(void* record, const KeywordRow* table, SimlibFile* file) {
  if (record == nullptr || table == nullptr || file == nullptr) return false;
  try {
    // The end is tested only between items, so a file that stops inside one fails through the
    // exception.
    while (!file->AtEOF()) {
      const int32_t tag = file->ReadInt32();
      const int32_t type = file->ReadInt32();
      if (const KeywordRow* row = FindByTag(table, tag, type)) {
        ReadBinaryValue(*file, record, *row);
      } else {
        file->SkipValue(type);
      }
    }
  } catch (const BinReadExcept& failure) {
    LogPrint(LogCat::general, LogLevel::debug, "Bad binary data in file %s: %s", file->Path(), failure.what());
    // Items read before the failure stay in the record.
    return false;
  }
  return true;
}

bool WriteBinaryKeywordFile(const void* record, const KeywordRow* table, SimlibFile* file) {
  if (record == nullptr || table == nullptr || file == nullptr) return false;
  try {
    for (const KeywordRow* row = table; row->name != nullptr; ++row) {
      if (HasBinaryForm(*row)) WriteBinaryValue(*file, record, *row);
    }
  } catch (const BinWriteExcept& failure) {
    LogPrint(LogCat::general, LogLevel::warn, "Cannot write file %s: %s", file->Path(), failure.what());
    return false;
  }
  return true;
}

// Array fields keep their memory. Cleared text fields are null, so a second call does nothing
// more.
void FreeKeywordStrings(void* record, const KeywordRow* table) {
  if (record == nullptr || table == nullptr) return;
  for (const KeywordRow* row = table; row->name != nullptr; ++row) {
    if (row->type == KeywordType::text) ReplaceText(record, row->offset, nullptr);
  }
}

/*
 * Converts the input data between its struct and raw words, and the auxiliary values between text
 * lines and their struct. One constant table, built from MissileAuxData.def, ties key, tag, type
 * and member together. Both look-ups and the formatter walk that table, so the text and binary
 * forms share one set of values.
 */
#include "sim/weapons/MissileDataFields.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <strings.h>

#include "platform/ByteCursor.h"
#include "platform/ByteFields.h"

namespace {

// Each row sets only the member pointer of its own type and leaves the other null, so test
// isInteger before using either. Row order is also the output order.
constexpr MissileAuxField kAuxFields[] = {
#define MISSILE_AUX_FLOAT(name, tag, value) {#name, tag, false, &MissileAuxData::name, nullptr},
#define MISSILE_AUX_INT(name, tag, value) {#name, tag, true, nullptr, &MissileAuxData::name},
#include "sim/weapons/MissileAuxData.def"
#undef MISSILE_AUX_FLOAT
#undef MISSILE_AUX_INT
};
constexpr int kAuxFieldCount = static_cast<int>(sizeof kAuxFields / sizeof kAuxFields[0]);

const MissileAuxField* AuxFieldOfKey(const char* key) {
  for (const MissileAuxField& field : kAuxFields) {
    if (strcasecmp(field.key, key) == 0) return &field;
  }
  return nullptr;
}

bool ParseInteger(const char* text, int32_t* value) {
  char* end = nullptr;
  errno = 0;
  // Base 0 lets the prefix choose the radix: "0x10" gives 16, "010" gives 8. errno is cleared
  // first because strtol does not reset it on success.
  const long parsed = std::strtol(text, &end, 0);
  if (end == text || *end != '\0' || errno == ERANGE || parsed < INT32_MIN || parsed > INT32_MAX) return false;
  *value = static_cast<int32_t>(parsed);
  return true;
}

bool ParseFloat(const char* text, float* value) {
  const char first = text[0];
  // Keeps out "nan" and leading blanks, which strtof would accept; "+inf" passes here and fails
  // the isfinite test.
  if (!((first >= '0' && first <= '9') || first == '+' || first == '-' || first == '.')) return false;
  char* end = nullptr;
  errno = 0;
  const float parsed = std::strtof(text, &end);
  if (end == text || *end != '\0' || errno == ERANGE || !std::isfinite(parsed)) return false;
  *value = parsed;
  return true;
}

}  // namespace

void InputFromWords(const uint32_t (&words)[MissileInputData::kWords], MissileInputData& input) {
  uint8_t bytes[MissileInputData::kWords * 4] = {};
  platform::ByteWriter writer(bytes, sizeof bytes);
  for (uint32_t word : words) writer.U32(word);
  platform::ByteReader reader(bytes, sizeof bytes);
  platform::DecodeFields(input, reader);
}

void InputToWords(const MissileInputData& input, uint32_t (&words)[MissileInputData::kWords]) {
  uint8_t bytes[MissileInputData::kWords * 4] = {};
  platform::ByteWriter writer(bytes, sizeof bytes);
  platform::EncodeFields(input, writer);
  platform::ByteReader reader(bytes, sizeof bytes);
  for (uint32_t& word : words) word = reader.U32();
}

int64_t RangeTableSize(const MissileRangeData& range) {
  // The cast widens both products: 2000 x 2000 x 2000 is 8,000,000,000, past 32 bits.
  return static_cast<int64_t>(range.numAltBreakpoints) * range.numVelBreakpoints * range.numAzBreakpoints;
}

const MissileAuxField* AuxFieldOfTag(uint32_t tag) {
  for (const MissileAuxField& field : kAuxFields) {
    if (field.tag == tag) return &field;
  }
  return nullptr;
}

const MissileAuxField* AuxFields(int* count) {
  *count = kAuxFieldCount;
  return kAuxFields;
}

bool ParseAuxLine(const char* line, MissileAuxData& aux) {
  char key[128] = {}, value[128] = {}, rest[2] = {};
  // The third conversion catches text after the value: "key 5 ; note" passes, "key 5 6" is
  // refused.
  const int fields = std::sscanf(line, "%127s %127s %1s", key, value, rest);
  if (fields < 2 || (fields == 3 && rest[0] != ';' && rest[0] != '#')) return false;
  const MissileAuxField* field = AuxFieldOfKey(key);
  if (field == nullptr) return false;
  if (field->isInteger) return ParseInteger(value, &(aux.*field->intValue));
  return ParseFloat(value, &(aux.*field->floatValue));
}

std::string FormatAuxLines(const MissileAuxData& aux) {
  std::string out;
  for (const MissileAuxField& field : kAuxFields) {
    out += field.key;
    out += " ";
    out += field.isInteger ? std::to_string(aux.*field.intValue) : FormatFloat(aux.*field.floatValue);
    out += "\n";
  }
  return out;
}

std::string FormatFloat(float value) {
  char text[32];
  // Nine significant digits tell any two floats apart: 0.1f becomes 0.100000001.
  std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
  return text;
}

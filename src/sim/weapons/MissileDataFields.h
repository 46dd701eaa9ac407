#pragma once
// What both forms of the missile data share: the input data as its 39 words, the sizes the tables
// may have, the keyed auxiliary values by key and by tag.
#include <cstdint>
#include <string>

#include "sim/weapons/MissileData.h"

// A count or table larger than this is refused: no missile needs one, and a false count must not
// size a table.
inline constexpr int64_t kMaxMissileTableSize = 65536;

void InputFromWords(const uint32_t (&words)[MissileInputData::kWords], MissileInputData& input);
void InputToWords(const MissileInputData& input, uint32_t (&words)[MissileInputData::kWords]);
// I x J x K of the range data, computed wide so that it cannot overflow.
int64_t RangeTableSize(const MissileRangeData& range);

// One keyed value: its text key, binary tag and type, and where it lives.
struct MissileAuxField {
  const char* key;
  uint32_t tag;
  bool isInteger;
  float MissileAuxData::*floatValue;
  int32_t MissileAuxData::*intValue;
};
// The field of a binary tag, null for an unknown tag.
const MissileAuxField* AuxFieldOfTag(uint32_t tag);
const MissileAuxField* AuxFields(int* count);
// "key value" (key without regard to case; integers also as 0x hexadecimal; floats beginning with
// a digit, "+", "-" or "."): false when the line does not parse.
bool ParseAuxLine(const char* line, MissileAuxData& aux);
std::string FormatAuxLines(const MissileAuxData& aux);
// A float as text that reads back to the same value.
std::string FormatFloat(float value);

#pragma once
// Records filled from data files through a keyword table: one table per record type serves both
// the text form (lines of a keyword and a value) and the binary form (tagged items, the layout is
// drawn in SimlibFile.h).
//
// Text form, one value per line; '#' lines, ';' lines and empty lines are ignored:
//
//   # auxiliary aero data of one aircraft type
//   lefRate        7.5
//   hasTef         0x1
//   engineName     twin-spool turbofan
//   gearPos        0.5 0 -2.25
//
// The table's rows, ended by a row whose name is null:
//
//   struct AuxData { float lefRate; int hasTef; char* engineName; float gearPos[3]; int n; float* v; };
//   const KeywordRow kAuxRows[] = {
//       {"lefRate", 1, KeywordType::real, offsetof(AuxData, lefRate), -1, "0"},
//       {"hasTef", 2, KeywordType::integer, offsetof(AuxData, hasTef), -1, "0"},
//       {"engineName", 3, KeywordType::text, offsetof(AuxData, engineName), -1, ""},
//       {"gearPos", 4, KeywordType::vector, offsetof(AuxData, gearPos), -1, "0 0 0"},
//       {"v", 5, KeywordType::realArray, offsetof(AuxData, v), offsetof(AuxData, n), ""},
//       {}};
//
// Field types: integer int32, real float, character char, vector float[3], text an owned char*
// (new[]; the previous text is freed, so a text field starts null), arrays an owned int* / float*
// (new[]; likewise freed when replaced) with an int32 element count at the count offset when the
// row has one. Records are plain structs addressed by offset.
#include <cstdint>

class SimlibFile;

namespace KeywordType {
enum : int32_t {
  integer = 1,      // "0x1F" or a decimal number starting with a digit or '-'
  real = 2,         // a number starting with a digit, '+', '-' or '.'
  text = 3,         // the rest of the line
  character = 4,    // the first character of the value
  vector = 5,       // three reals separated by blanks
  intArray = 0x800001,   // binary form only
  realArray = 0x800002,  // binary form only
};
}  // namespace KeywordType

struct KeywordRow {
  const char* name;         // keyword of the text form, matched without regard to case; null ends the table
  int32_t tag;              // identifier of the value in the binary form
  int32_t type;             // KeywordType
  int32_t offset;           // where the value lies in the record
  int32_t countOffset;      // arrays: where the record keeps the element count; -1 for none
  const char* defaultText;  // applied before a text file is parsed
};

// Sets every field to its row's default (what a text file starts from).
void ApplyKeywordDefaults(void* record, const KeywordRow* table);

// Applies every row's default, then every line of the file ('#' lines ignored). A line that does
// not parse is logged ("Bad parsing of auxaerodata in file %s: %s", general, debug) and skipped,
// leaving its field as it was. True unless there is no file.
bool ParseKeywordFile(void* record, const KeywordRow* table, SimlibFile* file);

// Reads tagged items to the end of the file into the fields whose row has the item's tag and type;
// items of no row are skipped by their type. No defaults are applied. True when the file ended
// cleanly after an item; false when a read failed before that, also in the middle of a value, or
// an item has a type without a binary form.
bool ReadBinaryKeywordFile(void* record, const KeywordRow* table, SimlibFile* file);

// Writes every field that has a binary form as one item, in table order (an array row needs its
// count offset). True when everything was written.
bool WriteBinaryKeywordFile(const void* record, const KeywordRow* table, SimlibFile* file);

// Frees every text field of the record and clears it.
void FreeKeywordStrings(void* record, const KeywordRow* table);

// Reads: ParseKeywordFile, ReadBinaryKeywordFile
// The binary keyword reader, the tag skipper and the text keyword parser over arbitrary bytes,
// read from a scratch file through SimlibFile.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <memory>
#include <string>

#include "fuzz/FuzzScratchFile.h"
#include "datafile/KeywordFile.h"
#include "datafile/SimlibFile.h"

namespace {

// Target of both keyword readers. The arrays are raw pointers, each with its own count: count goes
// with values, intCount with ints.
struct Record {
  int count;
  float* values;
  int number;
  float real;
  char* text;
  char letter;
  float vector[3];
  int intCount;
  int* ints;
};

// Rows reach fields by byte offset. Array rows also give their count's offset, where the others
// have -1; the null name ends the table.
const KeywordRow kRows[] = {
    {"values", 1, KeywordType::realArray, offsetof(Record, values), offsetof(Record, count), ""},
    {"number", 2, KeywordType::integer, offsetof(Record, number), -1, "7"},
    {"real", 3, KeywordType::real, offsetof(Record, real), -1, "0.5"},
    {"text", 4, KeywordType::text, offsetof(Record, text), -1, "none"},
    {"letter", 5, KeywordType::character, offsetof(Record, letter), -1, "x"},
    {"vector", 6, KeywordType::vector, offsetof(Record, vector), -1, "1 2 3"},
    {"ints", 7, KeywordType::intArray, offsetof(Record, ints), offsetof(Record, intCount), ""},
    {nullptr, 0, 0, 0, 0, nullptr}};

void Release(Record& record) {
  FreeKeywordStrings(&record, kRows);
  delete[] record.values;
  delete[] record.ints;
  // Nulls the freed pointers, so the text pass can reuse the record and the second Release cannot
  // delete an array twice.
  record = Record{};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const FuzzScratchFile scratch("keyword");
  if (!scratch.Write(data, size)) return 0;
  const std::string& path = scratch.Path();

  // Zeroed first, because Release runs even when the file did not open, and delete[] accepts null.
  Record record{};
  std::unique_ptr<SimlibFile> binary(SimlibFile::Open(path.c_str(), SimlibFlag::read | SimlibFlag::binary));
  if (binary != nullptr) ReadBinaryKeywordFile(&record, kRows, binary.get());
  Release(record);

  // Opened anew, so skipping does not start where the binary reader stopped.
  std::unique_ptr<SimlibFile> skipper(SimlibFile::Open(path.c_str(), SimlibFlag::read | SimlibFlag::binary));
  if (skipper != nullptr) {
    try {
      // Tag 6 is the vector row's. An exception here must not keep the text pass from running.
      skipper->SkipToTag(6, KeywordType::vector);
    } catch (const std::exception&) {
    }
  }

  std::unique_ptr<SimlibFile> text(SimlibFile::Open(path.c_str(), SimlibFlag::read));
  if (text != nullptr) ParseKeywordFile(&record, kRows, text.get());
  Release(record);
  return 0;
}

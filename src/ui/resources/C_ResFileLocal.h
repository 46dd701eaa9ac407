#pragma once
// What the resource file's reader shares between its files.
#include <cstdint>
#include <cstdio>
#include <string>

namespace resfile {

// The 8 bytes before the records block and before the data block: size, second word.
constexpr size_t kHeaderSize = 8;

// False on a short read.
bool ReadHeader(FILE* in, uint32_t& size, uint32_t& word);
bool ReadExactly(FILE* in, uint8_t* out, size_t size);
// Whether the stream holds at least `size` more bytes, without reading them.
bool HasBytes(FILE* in, uint64_t size);
// The log line of a failure, naming the file.
void Warn(const std::string& file, const char* what);

}  // namespace resfile

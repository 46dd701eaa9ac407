#pragma once
// Standard FILE* streams whose bytes come from the program's own functions, so that every stdio
// call (fgets, fscanf, fread, fgetc, fseek, ftell, feof, fclose) works on them unchanged. stdio
// keeps its own buffer and calls the functions to fill it, to seek and to close.
#include <cstddef>
#include <cstdint>
#include <cstdio>

namespace platform {

struct CustomStreamFunctions {
  // Up to `size` bytes into the buffer: the count, 0 at the end, -1 on error.
  long (*read)(void* cookie, char* buffer, size_t size) = nullptr;
  // Moves to offset from whence (SEEK_SET, SEEK_CUR, SEEK_END) and stores the new position in
  // *offset: 0, or -1 (the position unchanged). When it refuses, fseek fails and the stream is as
  // it was before: its position and the bytes stdio had buffered.
  int (*seek)(void* cookie, int64_t* offset, int whence) = nullptr;
  // Called once by fclose: 0, or -1.
  int (*close)(void* cookie) = nullptr;
};

// A read-only stream over the functions; null when no stream can be made.
FILE* OpenCustomStream(void* cookie, const CustomStreamFunctions& functions);

}  // namespace platform

#pragma once
// What the banks share when they read their sections of the object header: a count read and
// checked against the bytes that records of its size need, and the fatal read message.
#include <cstddef>
#include <cstdint>

#include "platform/ByteCursor.h"

// Ends the program with `format` (one %s: why the read failed), from `source`.
[[noreturn]] void FailBankRead(const char* format, const char* why, const char* source, int line);

// A count that `recordSize`-byte records of the section can follow; anything else ends the
// program through FailBankRead.
int32_t ReadBankCount(platform::ByteReader& file, size_t recordSize, const char* format, const char* source);

#pragma once
// What the sections of the object header share when they are read: a count read and checked
// against the bytes that records of its size need, and the fatal read message, which names the
// header file being read.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/ByteCursor.h"

// The header file the sections are read from (set by the library's set-up; empty: none named).
void SetBankHeaderName(const std::string& name);
const std::string& BankHeaderName();

// Ends the program with `format` (one %s: why the read failed, with the header's name), from
// `source`.
[[noreturn]] void FailBankRead(const char* format, const char* why, const char* source, int line);

// A count that `recordSize`-byte records of the section can follow; anything else ends the
// program through FailBankRead.
int32_t ReadBankCount(platform::ByteReader& file, size_t recordSize, const char* format, const char* source);

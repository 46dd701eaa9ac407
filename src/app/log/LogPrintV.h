#pragma once
// LogPrint over an argument list, for a file's own printf-like log helper (one category and level):
// declared with the printf format attribute, such a helper has its calls' formats checked too.
#include <cstdarg>
#include <cstdint>

int LogPrintV(int category, uint32_t level, const char* format, va_list arguments) __attribute__((format(printf, 3, 0)));

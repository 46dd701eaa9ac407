#pragma once
// The debug output of the program's diagnostics: printf-style lines to the debugger output
// channel (platform/DebugOutput.h), silent unless "-mono" turned it on. Cheap when off: one test.

namespace MonoMode {
enum : int { off = -1, debugger = 0 };
}

// -1 off ("-nomono", the start value), 0 debugger output ("-mono").
void MonoSetMode(int mode);
int MonoGetMode();

// Formats at most 999 characters, adds a line end when missing and sends the text to the
// debugger output; only in mode 0. Any thread may call it.
void MonoPrint(const char* format, ...) __attribute__((format(printf, 1, 2)));

#pragma once
// Debugger output: formatted text that appears only in the debug-output mode ("-mono").
void MonoPrint(const char* format, ...) __attribute__((format(printf, 1, 2)));

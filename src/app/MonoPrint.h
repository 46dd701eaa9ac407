#pragma once
// Debugger output that stays silent unless "-mono" turned it on.

void MonoPrint(const char* format, ...) __attribute__((format(printf, 1, 2)));

#pragma once
// A message box titled "ERROR" with a printf-style text; the program goes on when it closes.
void ShowErrorBox(const char* format, ...) __attribute__((format(printf, 1, 2)));

#pragma once
// A set-up error: the printf-style text (at most 1023 characters) goes to the log, and on the main
// thread also into a message box titled "ERROR"; the program goes on when it closes. Other threads
// (the sim's) only log it, so that no modal box stops them.
void ShowErrorBox(const char* format, ...) __attribute__((format(printf, 1, 2)));

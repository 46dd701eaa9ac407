#pragma once
// Calls into parts of the program that are not built yet land in functions that do the least
// their callers need and report themselves here: the first call of each logs
// "<function>: not built yet" in category general at level notice.
#include <string>
#include <vector>

void NotBuiltYet(const char* function);

// Tests follow the calls: while tracing, every call (not only the first) is recorded in order.
void SetNotBuiltYetTrace(bool on);
std::vector<std::string> TakeNotBuiltYetTrace();

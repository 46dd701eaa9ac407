#pragma once
// The pointer checks the program calls as guards. With the configuration variable g_bNoIsBad set
// (the default) each answers false at once without looking; otherwise each asks the system's
// memory map whether the range is mapped with the right access (a slow call: for debugging).
#include <cstddef>

bool DebugIsBadReadPtr(const void* address, size_t size);
bool DebugIsBadWritePtr(void* address, size_t size);
bool DebugIsBadCodePtr(const void* address);

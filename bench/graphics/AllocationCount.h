#pragma once
// Every allocation through operator new in the benchmark program, counted (AllocationCount.cpp
// replaces the program's operator new).
#include <cstdint>

uint64_t AllocationCount();

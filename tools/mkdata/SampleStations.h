#pragma once
// The sample campaign's TACAN stations file: the sample airbase on 75X.
#include <cstdint>

#include "Installation.h"

void WriteSampleStations(const Installation& data, const char* folder, uint16_t airbaseCampId);

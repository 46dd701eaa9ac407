#pragma once
// The reader of the stations file's lines (TacanList.h shows the syntax): each line becomes a
// station or a log line naming why it was dropped. Every message goes to the log through LogError
// with the source "tacan".
#include <string>
#include <vector>

#include "sim/avionics/navigation/TacanList.h"

namespace tacanfile {
// The stations of the text in file order (unsorted); "No work to do\n" is logged when none.
std::vector<TacanStation> ReadStations(const std::string& text);
// The line of a station, every field written ("12 75 X 3 150 1 111.1\n").
std::string FormatStation(const TacanStation& station);
}  // namespace tacanfile

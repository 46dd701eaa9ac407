#pragma once
// A sensor's record in a class-data table: the data index clamped to the table, so a sensor given
// an index past the end takes the last record; null when the table is empty (the sensor then has
// no data and sees nothing).
#include <algorithm>
#include <vector>

template <class Record>
Record* ClampedRecord(std::vector<Record>& table, int dataIndex) {
  if (table.empty()) return nullptr;
  return &table[static_cast<size_t>(std::clamp(dataIndex, 0, static_cast<int>(table.size()) - 1))];
}

/*
 * Draws without repeats by marking each drawn value as used and clearing the marks once none is
 * left.
 */
#include "ui/resources/C_RandomGroupList.h"

#include <cstddef>

#include "platform/Rand.h"

std::vector<int32_t> C_RandomGroupList::Values(int32_t group) const {
  std::vector<int32_t> values;
  const auto found = groups_.find(group);
  if (found == groups_.end()) return values;
  for (const Value& v : found->second) values.push_back(v.value);
  return values;
}

int32_t C_RandomGroupList::Pick(int32_t group) {
  const auto found = groups_.find(group);
  if (found == groups_.end() || found->second.empty()) return 0;
  std::vector<Value>& values = found->second;
  std::vector<size_t> unused;
  for (size_t i = 0; i < values.size(); ++i) {
    if (!values[i].used) unused.push_back(i);
  }
  // After 7, 8 and 9 have all been drawn, all three are candidates again, so the last value of one
  // round may open the next.
  if (unused.empty()) {
    for (Value& v : values) v.used = false;
    for (size_t i = 0; i < values.size(); ++i) unused.push_back(i);
  }
  Value& chosen = values[unused[static_cast<size_t>(platform::Rand()) % unused.size()]];
  chosen.used = true;
  return chosen.value;
}

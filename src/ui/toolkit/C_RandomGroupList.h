#pragma once
// Groups of sound IDs from which a screen picks one at random, read from group lists by the
// parser: each line "group value" adds the value to its group. Picking comes with the animated
// controls.
#include <cstdint>
#include <map>
#include <vector>

class C_RandomGroupList {
 public:
  // Appends the value to its group, making the group when absent.
  void Add(int32_t group, int32_t value) { groups_[group].push_back(value); }
  // The values of a group in the order added; empty for a group that does not exist.
  std::vector<int32_t> Values(int32_t group) const {
    const auto found = groups_.find(group);
    return found != groups_.end() ? found->second : std::vector<int32_t>{};
  }
  // A value of the group chosen at random; 0 for none.
  int32_t Pick(int32_t group);
  void Cleanup() { groups_.clear(); }

 private:
  std::map<int32_t, std::vector<int32_t>> groups_;
};

#pragma once
// Groups of sound IDs from which a screen picks one at random, read from group lists by the
// parser: each line "group value" adds the value to its group. Picking draws among the values
// not used in the current round; once every value has been used a new round begins, so no value
// comes twice within a round and a group never falls silent.
#include <cstdint>
#include <map>
#include <vector>

class C_RandomGroupList {
 public:
  // Appends the value to its group, making the group when absent.
  void Add(int32_t group, int32_t value) { groups_[group].push_back(Value{value, false}); }
  // The values of a group in the order added; empty for a group that does not exist.
  std::vector<int32_t> Values(int32_t group) const;
  // A value of the group chosen at random; 0 for a missing or empty group.
  int32_t Pick(int32_t group);
  void Cleanup() { groups_.clear(); }

 private:
  struct Value {
    int32_t value = 0;
    bool used = false;
  };
  std::map<int32_t, std::vector<Value>> groups_;
};

#pragma once
// The ground unit window (13500): a battalion, a brigade or a whole division: names, team,
// picture, four ratings, strength bar, current orders and the vehicles by type.
#include <cstdint>
#include <string>
#include <vector>

#include "vu/base/VU_ID.h"

class UnitClass;

// For a battalion or a brigade.
void OpenUnitInfoWindow(VU_ID id);
// For the division of the country's team with that number.
void OpenDivisionInfoWindow(int32_t division, int country);
// The order-of-battle window's info button: a unit, or (null id) the division of its list item
// (team << 24 | division id).
void ShowUnitInfoWindow(VU_ID unit, int32_t divisionItem);

// The vehicles by type, in the order first met: at most 256 (class, count) pairs.
class VehicleTable {
 public:
  static constexpr size_t kTypes = 256;
  struct Entry {
    int vehicleClass = 0, count = 0;
  };
  void Clear() { entries_.clear(); }
  void Add(int vehicleClass, int count);
  void AddUnit(const UnitClass& unit);
  const std::vector<Entry>& Entries() const { return entries_; }

 private:
  std::vector<Entry> entries_;
};

// The rating of v against the maximum m on n levels: 1 below one level, else
// min(n, v / (m / n) + 1); a maximum below n (no whole step) gives n.
int UnitRating(int levels, int value, int maximum);
// The separator between the orders and their target for the language number.
const char* OrdersSeparator(int language);
// The strength bar's width and left edge for a full width W at X.
struct StrengthBar {
  int32_t x = 0, w = 0;
};
StrengthBar StrengthBarOf(int32_t left, int32_t fullWidth, int strength);

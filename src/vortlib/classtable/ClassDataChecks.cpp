/*
 * Tests records already held in memory and stops at the first bad field. Each check walks one or
 * two tables, moves a RecordCheck to the current record, and hands it the field values with the
 * limits taken from the other tables' sizes. RecordCheck stays silent while values fit; otherwise
 * it fills the shared problem and returns false, which travels straight up to the caller. The
 * tables are only read, and all of them must be filled beforehand, since a table still empty would
 * make good references to it fail.
 */
#include "vortlib/classtable/ClassDataChecks.h"

#include <string>

namespace {

constexpr int kMovementTypes = 8;   // none, foot, wheeled, tracked, low air, air, naval, rail
constexpr int kDamageTypes = 11;    // no damage .. other damage

// Names the records of one file and refuses its load on the first field out of its range.
class RecordCheck {
 public:
  // The message and problem pointers are kept as given, so both must outlive the check. The name
  // and kind are copied into strings.
  RecordCheck(const char* name, const char* kind, const char* message, ClassTablesProblem* problem)
      : file_(std::string(name) + "." + kind), name_(name), message_(message), problem_(problem) {}

  // Must be called before a record's fields are tested, as the number set here is the one a
  // failure reports.
  void At(size_t record) { record_ = record; }

  // value in [0, count) of the other file's records; `none` (when not -1) is also taken.
  bool Index(const char* field, long value, size_t count, const char* otherKind, long none = -1) {
    // The sign is tested before the cast, because a negative value turned into size_t would become
    // huge. With none 0, a value of 0 passes even when the other table is empty.
    if (value == none || (value >= 0 && static_cast<size_t>(value) < count)) return true;
    const std::string other = name_ + "." + otherKind;
    const char* records = std::string(otherKind) == "ct" ? " entries of " : " records of ";
    // An empty table gets its own wording, since count - 1 would wrap around for a count of 0. A
    // count of 12 reads "expected 0 to 11".
    const std::string held = count == 0 ? other + " holds none"
                                        : "expected 0 to " + std::to_string(count - 1) + ", the " +
                                              std::to_string(count) + records + other;
    return Fail(std::string(field) + " is " + std::to_string(value) + " (" + held +
                (none != -1 ? ", or " + std::to_string(none) + " for none" : "") + ")");
  }
  // value in [low, high], or `none` when it is not -1.
  bool Within(const char* field, long value, long low, long high, long none = -1) {
    // Both ends are included, so callers with a count pass count - 1 as high.
    if (value == none || (value >= low && value <= high)) return true;
    return Fail(std::string(field) + " is " + std::to_string(value) + " (expected " + std::to_string(low) + " to " +
                std::to_string(high) + (none != -1 ? ", or " + std::to_string(none) + " for none" : "") + ")");
  }
  // Always returns false, so a check can report and leave in one return statement. The record is
  // counted from 0: name "abc", kind "UCD" and record 4 give "abc.UCD, record 4: ...".
  bool Fail(const std::string& what) {
    problem_->message = message_;
    problem_->detail = file_ + ", record " + std::to_string(record_) + ": " + what;
    return false;
  }

 private:
  std::string file_, name_;
  const char* message_;
  ClassTablesProblem* problem_;
  size_t record_ = 0;
};

std::string Slot(const char* field, int slot) { return std::string(field) + " of slot " + std::to_string(slot); }

bool CheckUnits(const char* name, const ClassTables& t, ClassTablesProblem* p) {
  RecordCheck check(name, "UCD", "Failed to load unit data", p);
  for (size_t r = 0; r < t.units.size(); ++r) {
    const UnitClassData& unit = t.units[r];
    check.At(r);
    for (int s = 0; s < kClassSlots; ++s) {
      // The string made by Slot lives until the whole call ends, so its c_str() stays valid while
      // Index uses it.
      if (!check.Index(Slot("vehicle class", s).c_str(), unit.VehicleType[s], t.entries.size(), "ct", 0)) return false;
    }
    if (!check.Within("movement type", unit.MovementType, 0, kMovementTypes - 1) ||
        !check.Within("radar vehicle slot", unit.RadarVehicle, 0, kClassSlots - 1, UnitClassData::kNoRadarSlot) ||
        !check.Index("squadron stores record", unit.SpecialIndex, t.squadronStores.size(), "SSD", 0)) {
      return false;
    }
  }
  return true;
}

bool CheckObjectives(const char* name, const ClassTables& t, ClassTablesProblem* p) {
  RecordCheck check(name, "OCD", "Failed to load objective data", p);
  for (size_t r = 0; r < t.objectives.size(); ++r) {
    const ObjectiveClassData& objective = t.objectives[r];
    check.At(r);
    if (!check.Index("first point header", objective.FirstPointHeader, t.pointHeaders.size(), "PHD", 0)) return false;
    const long first = objective.FirstFeature, count = objective.FeatureCount;
    // A count of 0 or less skips this test, so the first feature is then not looked at. The sum is
    // one past the last feature and may equal the table size: first 10 and count 3 cover 10 to 12
    // and need 13 entries.
    if (count > 0 && (first < 0 || static_cast<size_t>(first + count) > t.featureEntries.size())) {
      return check.Fail("features " + std::to_string(first) + " to " + std::to_string(first + count - 1) +
                        " (first feature and feature count) lie outside the " +
                        std::to_string(t.featureEntries.size()) + " records of " + name + ".FED");
    }
    // The radar feature is counted within the objective's own features, not in the whole feature
    // table. With a count of 0 the range 0 to -1 is empty, so only kNoRadarFeature passes.
    if (!check.Within("radar feature", objective.RadarFeature, 0, count - 1, ObjectiveClassData::kNoRadarFeature)) {
      return false;
    }
  }
  return true;
}

bool CheckFeatureEntries(const char* name, const ClassTables& t, ClassTablesProblem* p) {
  RecordCheck check(name, "FED", "Failed to load feature entries", p);
  for (size_t r = 0; r < t.featureEntries.size(); ++r) {
    check.At(r);
    if (!check.Index("feature class", t.featureEntries[r].Index, t.entries.size(), "ct", 0)) return false;
  }
  return true;
}

bool CheckVehicles(const char* name, const ClassTables& t, ClassTablesProblem* p) {
  RecordCheck check(name, "VCD", "Failed to load vehicle data", p);
  for (size_t r = 0; r < t.vehicles.size(); ++r) {
    const VehicleClassData& vehicle = t.vehicles[r];
    check.At(r);
    for (int h = 0; h < kClassSlots; ++h) {
      // Weapons[h] decides which table Weapon[h] points into, so the limit, the field's wording
      // and the file kind must all follow it. With 100 weapons and 3 lists, a value of 5 passes as
      // a weapon but fails as a list.
      const bool list = vehicle.Weapons[h] == VehicleClassData::kWeaponList;
      const std::string field = std::string(list ? "weapon list" : "weapon") + " of hardpoint " + std::to_string(h);
      const size_t count = list ? t.weaponLists.size() : t.weapons.size();
      if (!check.Index(field.c_str(), vehicle.Weapon[h], count, list ? "WLD" : "WCD", 0)) return false;
    }
    if (!check.Index("radar data record", vehicle.RadarData, t.radars.size(), "RCD", 0)) return false;
  }
  return true;
}

bool CheckWeapons(const char* name, const ClassTables& t, ClassTablesProblem* p) {
  RecordCheck weapons(name, "WCD", "Failed to load weapon data", p);
  for (size_t r = 0; r < t.weapons.size(); ++r) {
    weapons.At(r);
    if (!weapons.Within("damage type", t.weapons[r].DamageType, 0, kDamageTypes - 1)) return false;
  }
  // Lists get a second RecordCheck so that a failure names their own file and message.
  RecordCheck lists(name, "WLD", "Failed to load weapon list", p);
  for (size_t r = 0; r < t.weaponLists.size(); ++r) {
    lists.At(r);
    for (int i = 0; i < WeaponListData::kEntries; ++i) {
      const std::string field = "weapon " + std::to_string(i);
      if (!lists.Index(field.c_str(), t.weaponLists[r].WeaponId[i], t.weapons.size(), "WCD", 0)) return false;
    }
  }
  return true;
}

// Header 0 and point 0 stand for none: their own fields are not read.
bool CheckPoints(const char* name, const ClassTables& t, ClassTablesProblem* p) {
  RecordCheck headers(name, "PHD", "Failed to load point headers", p);
  for (size_t r = 1; r < t.pointHeaders.size(); ++r) {
    const PointHeader& header = t.pointHeaders[r];
    headers.At(r);
    if (!headers.Index("next header", header.next, t.pointHeaders.size(), "PHD")) return false;
    // The last offset is added to the first point and the result is itself used, so it must stay
    // below the table size: first 4 and offset 2 reach point 6 and need at least 7 points.
    const long first = header.first, last = first + header.lastOffset;
    if (first < 0 || static_cast<size_t>(last) >= t.points.size()) {
      return headers.Fail("points " + std::to_string(first) + " to " + std::to_string(last) +
                          " (first point and last offset) lie outside the " + std::to_string(t.points.size()) +
                          " records of " + name + ".PD");
    }
  }
  RecordCheck points(name, "PD", "Failed to load point data", p);
  for (size_t r = 1; r < t.points.size(); ++r) {
    points.At(r);
    // No separate none value is passed: 0 passes as an ordinary index, because point 0 is part of
    // the table.
    if (!points.Index("branch point for direction 1", t.points[r].branchForward, t.points.size(), "PD") ||
        !points.Index("branch point for direction -1", t.points[r].branchBack, t.points.size(), "PD")) {
      return false;
    }
  }
  return true;
}

}  // namespace

bool CheckClassRecords(const char* name, const ClassTables& tables, ClassTablesProblem* problem) {
  // The && chain stops at the first failing check, so the problem describes one field only and
  // this order decides which. When everything passes, the problem is left untouched.
  return CheckUnits(name, tables, problem) && CheckFeatureEntries(name, tables, problem) &&
         CheckObjectives(name, tables, problem) && CheckWeapons(name, tables, problem) &&
         CheckVehicles(name, tables, problem) && CheckPoints(name, tables, problem);
}

// The force tables of a team in the log: its battalions by unit kind with their vehicles split by
// vehicle class, and its squadrons by aircraft role.
#include <array>
#include <numeric>

#include "app/log/LogFile.h"
#include "campaign/core/CampaignCore.h"
#include "campaign/entities/CampListWalk.h"
#include "campaign/entities/CampaignLists.h"
#include "campaign/planning/PlanningSteps.h"
#include "campaign/teams/Team.h"
#include "campaign/units/base/Unit.h"
#include "vortlib/classtable/ClassTable.h"

namespace {

constexpr int kUnitKinds = 15, kVehicleClasses = 7, kSquadronKinds = 14;

// One line of the unit table: its label and the movement type with which CombatStrength is asked
// for the units in it.
struct KindRow {
  const char* name;
  int movementType;
};
// The index is the unit's VU_STYPE byte, so the order is fixed: subtype 3 lands in "Armor". Row 0
// also takes the squadrons and any subtype outside the table.
constexpr KindRow kRows[kUnitKinds] = {{"other", 3}, {"AD", 4},     {"AirMob", 3}, {"Armor", 3},   {"ArmCav", 3},
                                       {"Eng", 3},   {"HQ", 3},     {"Inf", 3},    {"Marine", 3},  {"Mech", 3},
                                       {"Rocket", 3}, {"SP Art", 2}, {"ssmiss", 2}, {"supply", 2}, {"Tow Art", 2}};

// The values index Row::classes, so their number has to agree with kVehicleClasses.
enum VehicleClass { kTanks, kApcs, kAaa, kSams, kArtillery, kFoot, kOther };

// The vehicle class column of a vehicle of class-table type t and subtype s.
VehicleClass ClassOf(int t, int s) {
  if (t == 1) return kFoot;
  if (t == 3 && s == 3) return kTanks;
  if ((t == 3 || t == 4) && s == 7) return kApcs;
  if ((t >= 2 && t <= 4) && s == 1) return kAaa;
  if ((t == 3 || t == 4) && s == 2) return kSams;
  // A subtype has no meaning without its type: subtype 3 is a tank under type 3 but artillery
  // under type 4, and subtype 2 is a SAM under types 3 and 4 but artillery under type 2. The tests
  // do not overlap, so their order does not matter.
  if ((t == 4 && s == 3) || (t == 3 && s == 4) || (t == 2 && s == 2) || (t == 3 && s == 8)) return kArtillery;
  return kOther;
}

// Running sums of one table line. The vehicles field comes from the unit's own count and Sum()
// from its slots, so the log shows two separately obtained totals.
struct Row {
  int units = 0, vehicles = 0, full = 0, strength = 0;
  std::array<int, kVehicleClasses> classes{};
  int Sum() const { return std::accumulate(classes.begin(), classes.end(), 0); }
  void Add(const Row& other) {
    units += other.units;
    vehicles += other.vehicles;
    full += other.full;
    strength += other.strength;
    for (int i = 0; i < kVehicleClasses; ++i) classes[static_cast<size_t>(i)] += other.classes[static_cast<size_t>(i)];
  }
};

void CountRoster(const UnitClass& unit, Row& row) {
  for (int slot = 0, used = unit.UsedSlots(); slot < used; ++slot) {
    const int vehicles = unit.GetNumVehicles(slot);
    if (vehicles == 0) continue;
    // Slot vehicle types are numbered without the built-in entity types, hence the offset. A type
    // without a table entry keeps 0 for both bytes and falls under kOther, so its vehicles still
    // appear in the sum.
    const ClassTableEntry* entry = GetClassEntry(unit.GetSlotVehicleType(slot) + VU_LAST_ENTITY_TYPE);
    const int t = entry != nullptr ? entry->vuClassData.classInfo[VU_TYPE] : 0;
    const int s = entry != nullptr ? entry->vuClassData.classInfo[VU_STYPE] : 0;
    row.classes[static_cast<size_t>(ClassOf(t, s))] += vehicles;
  }
}

// The widths here must match the heading printed by DumpUnitTable. The last column is measured
// against full strength: 48 at full strength and 41 present print 7.
void LogRow(const char* name, const Row& row) {
  const auto& c = row.classes;
  LogPrint(LogCat::campaign, LogLevel::notice, "%-7s %5d %4d %7d |%5d %4d %4d %4d %4d %4d %5d %4d %4d\n", name,
           row.units, row.vehicles, row.strength, c[kTanks], c[kApcs], c[kAaa], c[kSams], c[kArtillery], c[kFoot],
           c[kOther], row.Sum(), row.full - row.vehicles);
}

void DumpUnitTable(int team, const TeamData& data, double hours) {
  std::array<Row, kUnitKinds> rows{};
  ForEachCampEntityIn(AllUnitList, [&](CampBaseClass* entity) {
    auto* unit = dynamic_cast<UnitClass*>(entity);
    // Brigades and other units are passed over, which leaves battalions and squadrons as the units
    // of the table.
    if (unit == nullptr || unit->GetTeam() != team || !(unit->IsBattalion() || unit->IsSquadron())) return;
    const int kind = unit->IsSquadron() ? 0 : unit->ClassByte(VU_STYPE);
    const size_t index = kind >= 0 && kind < kUnitKinds ? static_cast<size_t>(kind) : 0;
    Row& row = rows[index];
    ++row.units;
    row.vehicles += unit->CountVehicles();
    row.full += unit->CountFullStrength();
    row.strength += unit->CombatStrength(kRows[index].movementType, 0);
    CountRoster(*unit, row);
  });
  const TeamStatistics& now = data.statistics;
  const TeamStatistics& peak = data.peakStatistics;
  // Net losses compare with the peaks, not with full strength as the Loss column does: peaks of 20
  // and 100 against 15 and 90 now give 15. Air defence is part of the losses although the vehicle
  // total beside it leaves it out.
  LogPrint(LogCat::campaign, LogLevel::notice, "Team %d      Time =%6.2f      totveh(without AD) = %d      net losses = %d\n",
           team, hours, now.groundVehicles,
           (peak.airDefenseVehicles + peak.groundVehicles) - (now.airDefenseVehicles + now.groundVehicles));
  LogPrint(LogCat::campaign, LogLevel::notice, "%-7s %-5s %-4s %-7s |%-5s %-4s %-4s %-4s %-4s %-4s %-5s %-4s %-4s",
           "UNIT", "#Bde", "#Veh", "CombStr", "Tanks", "APCs", "AAA", "SAMs", "Arty", "Foot", "Other", "SUM", "Loss");
  Row total;
  for (size_t i = 0; i < rows.size(); ++i) {
    LogRow(kRows[i].name, rows[i]);
    total.Add(rows[i]);
  }
  LogPrint(LogCat::campaign, LogLevel::notice, "---------------------------|-----------------------------------------------------\n");
  LogRow("Total", total);
}

// Prints a single line for all squadrons of the team, with their aircraft split by the VU_STYPE
// byte.
void DumpSquadronTable(int team, const TeamData& data, double hours) {
  int squadrons = 0, vehicles = 0, full = 0;
  // One element more than there are roles, so that a role from 1 to 14 is used directly as the
  // index and element 0 stays empty.
  std::array<int, kSquadronKinds + 1> byRole{};
  ForEachCampEntityIn(AllUnitList, [&](CampBaseClass* entity) {
    auto* unit = dynamic_cast<UnitClass*>(entity);
    if (unit == nullptr || unit->GetTeam() != team || !unit->IsSquadron()) return;
    ++squadrons;
    const int aircraft = unit->CountVehicles();
    vehicles += aircraft;
    full += unit->CountFullStrength();
    const int role = unit->ClassByte(VU_STYPE);
    // Aircraft of a role outside the table are missing here but are in vehicles, so SUM can be
    // lower than #Veh.
    if (role >= 1 && role <= kSquadronKinds) byRole[static_cast<size_t>(role)] += aircraft;
  });
  const int sum = std::accumulate(byRole.begin(), byRole.end(), 0);
  LogPrint(LogCat::campaign, LogLevel::notice, "Team %d   Squadrons    Time =%6.2f      totveh = %d      net losses = %d\n",
           team, hours, data.statistics.aircraft, data.peakStatistics.aircraft - data.statistics.aircraft);
  LogPrint(LogCat::campaign, LogLevel::notice,
           "%-5s %-4s %-7s |%-9s %-4s %-6s %-8s %-5s %-6s %-4s %-7s %-12s %-5s %-5s %-10s %-6s %-10s %-4s %-4s", "#Sqd",
           "#Veh", "FullStr", "Transport", "ASW", "Attack", "Att_Helo", "AWACS", "Bomber", "ECM", "Fighter",
           "Fight_Bomber", "JSTAR", "Recon", "Recon_Helo", "Tanker", "Trans_Helo", "SUM", "Loss");
  const auto& r = byRole;
  // The values follow the heading by position, r[1] under Transport up to r[14] under Trans_Helo;
  // a change to one list needs the same change in the other.
  LogPrint(LogCat::campaign, LogLevel::notice,
           "%-5d %4d %7d |%9d %4d %6d %8d %5d %6d %4d %7d %12d %5d %5d %10d %6d %10d %4d %4d", squadrons, vehicles, full,
           r[1], r[2], r[3], r[4], r[5], r[6], r[7], r[8], r[9], r[10], r[11], r[12], r[13], r[14], sum, full - vehicles);
  LogPrint(LogCat::campaign, LogLevel::notice, "\n");
}

}  // namespace

// Expects the team's statistics and peaks to be up to date, as CountTeams leaves them. The log
// filter is asked before the tables are built, which saves two walks over all units when nothing
// would be written.
void DumpTeamStatistics(int team) {
  const TeamClass* own = GetTeamObject(team);
  if (own == nullptr || (own->GetFlags() & TeamFlag::active) == 0) return;
  if (!TheLogFile.Passes(LogCat::campaign, LogLevel::notice)) return;
  const double hours = static_cast<double>(CurrentCampaign().CurrentTime.load()) / kCampaignHour;
  DumpUnitTable(team, own->Data(), hours);
  DumpSquadronTable(team, own->Data(), hours);
}

/*
 * Works out which rack and store to show on a hardpoint, and which rack positions are filled.
 * ResolveHardpointModel takes weapon and count from the munitions working copy and hands them to
 * one of two resolvers, chosen by a configuration switch: one picks a rack visual from fixed
 * tables and searches the class table for it, the other asks the rack data for a rack that suits
 * both hardpoint and weapon. Both return a default model when nothing is to be shown. Class index
 * 0 means "none" throughout, and the weight lookup accepts it as such.
 */
#include "ui/screens/planner/HardpointModels.h"

#include <algorithm>

#include "app/ConfigVars.h"
#include "app/log/NotBuiltYet.h"
#include "ui/screens/planner/MunitionsWorkingCopy.h"
#include "vortlib/classtable/ClassTable.h"

namespace {

// Entry n has its lowest n bits set, one bit for each filled position: 3 stores give 7, binary
// 111.
constexpr uint16_t kPositions[7] = {0, 1, 3, 7, 15, 31, 63};
constexpr uint16_t kNeedsRack = 0x40;
// The values index RackColumn::place, so they must stay 0, 1 and 2.
enum Place { below = 0, equal = 1, above = 2 };

// Rack visuals by count 1..6 and place (A: aircraft type 5, B: other aircraft, C: stores of type
// 5 or 8, D: store visual 857, E: stores mapped from 936..938).
struct RackColumn {
  int32_t place[3];
};
constexpr RackColumn kTableA[6] = {{{1304, 1304, 1304}}, {{1302, 1302, 1302}}, {{1303, 1303, 1303}},
                                   {{487, 487, 487}},    {{486, 486, 486}},    {{486, 486, 486}}};
constexpr RackColumn kTableB[6] = {{{140, 140, 140}}, {{141, 1301, 1305}}, {{141, 141, 1305}},
                                   {{486, 486, 486}}, {{486, 486, 486}},   {{486, 486, 486}}};
// The empty rows hold visual 0, which ClassOfVisual turns into class 0, so those counts get no
// rack.
constexpr RackColumn kTableC[6] = {{{1306, 1306, 1306}}, {{1307, 1307, 1307}}, {{1308, 1308, 1308}}, {}, {}, {}};
constexpr RackColumn kTableD[6] = {{{487, 487, 487}}, {{487, 487, 487}}, {{487, 487, 487}}, {{487, 487, 487}}, {}, {}};
constexpr RackColumn kTableE[6] = {{{873, 873, 873}}, {{873, 873, 873}}, {{873, 873, 873}}, {}, {}, {}};

// Splits the hardpoints at the middle one. With n = 11 the middle is 5: hardpoint 4 is below, 5
// equal, 6 above.
Place PlaceOf(int hardpoint, int n) {
  if (hardpoint < n / 2) return below;
  return hardpoint == n / 2 ? equal : above;
}

// The weapon's Index leads to its entry in the class table, where its type and visual are kept;
// null for an unknown weapon.
const ClassTableEntry* StoreEntry(int weapon) {
  const WeaponClassData* data = WeaponClass(weapon);
  return data != nullptr ? &gClassTables.entries[static_cast<size_t>(data->Index)] : nullptr;
}

// Row count - 1, with counts outside 1 to 6 moved to the nearest end. Example: two stores from
// table B give visual 141 below the middle, 1301 at it and 1305 above it.
int RackFrom(const RackColumn (&table)[6], int count, Place place) {
  return ClassOfVisual(table[std::clamp(count, 1, 6) - 1].place[place]);
}

}  // namespace

uint16_t RackPositions(int count) { return kPositions[std::clamp(count, 0, 6)]; }

int ClassOfVisual(int visual) {
  if (visual <= 0) return 0;
  const int mapped = MapVisId(visual);
  // Starts at 1 because 0 is the answer for "not found". The first entry with the visual wins, so
  // the order of the class table matters when several share one.
  for (size_t i = 1; i < gClassTables.entries.size(); ++i) {
    if (gClassTables.entries[i].visType[0] == mapped) return static_cast<int>(i);
  }
  return 0;
}

HardpointModel ResolveHardpointVisual(int weapon, int count, int hardpoint) {
  const MunitionsWorkingCopy& copy = MunitionsCopy();
  const ClassTableEntry* store = StoreEntry(weapon);
  HardpointModel m;
  // A hardpoint whose bit is missing from the external mask shows nothing, whatever it carries.
  if (count == 0 || store == nullptr || (copy.aircraftClass.externalMask & (1u << hardpoint)) == 0) return m;
  // WeaponClass cannot be null here, since the store entry was found through it.
  const auto storeClass = static_cast<int16_t>(WeaponClass(weapon)->Index);
  const int type = store->Key(2), visual = store->visType[0];
  const Place place = PlaceOf(hardpoint, copy.hardpoints);
  // These types fill in the rack class alone; store class and positions keep their defaults.
  if (type == 5 || type == 8) {
    m.rackClass = static_cast<int16_t>(RackFrom(kTableC, count, place));
    return m;
  }
  const int mapped = MapVisId(visual);
  // The order decides: the store's visual is tested before the aircraft's type, so visual 857 uses
  // table D on an aircraft of type 5 too. The 936 to 938 test compares mapped ids on both sides,
  // so it also catches another visual that maps to the same id.
  const RackColumn(&table)[6] = visual == 857                                                       ? kTableD
                                : mapped == MapVisId(936) || mapped == MapVisId(937) || mapped == MapVisId(938) ? kTableE
                                : copy.aircraftClass.classType == 5                                 ? kTableA
                                                                                                    : kTableB;
  if ((copy.aircraftClass.rackMask & (1u << hardpoint)) != 0) {
    const int rack = RackFrom(table, count, place);
    // Without a rack the store is left out as well, as it would have nothing to hang on.
    if (rack == 0) return m;
    m.rackClass = static_cast<int16_t>(rack);
    m.storeClass = storeClass;
    m.positions = m.positionsCopy = RackPositions(count);
  } else if (visual != 0) {
    m.storeClass = storeClass;
    // A hardpoint without a rack shows one store at the first position, even for a higher count.
    m.positions = m.positionsCopy = 1;
  }
  return m;
}

HardpointModel ResolveHardpointVisualNew(int weapon, int count, int hardpoint) {
  const MunitionsWorkingCopy& copy = MunitionsCopy();
  const WeaponClassData* data = WeaponClass(weapon);
  HardpointModel m;
  if (count == 0 || data == nullptr || (copy.aircraftClass.externalMask & (1u << hardpoint)) == 0) return m;
  const bool rackHardpoint = (copy.aircraftClass.rackMask & (1u << hardpoint)) != 0;
  // A rack is wanted when either the hardpoint or the weapon asks for one; only when neither does
  // is the store hung directly.
  if (!rackHardpoint && (data->Flags & kNeedsRack) == 0) {
    m.storeClass = data->Index;
    m.positions = m.positionsCopy = 1;
    return m;
  }
  // The rack must suit the hardpoint's group, the weapon's group and the count. A negative id
  // means there is none, and the model stays at its defaults, store included.
  const int rackId = FindCommonRack(copy.aircraftClass.rackGroup[hardpoint], data->RackGroup, count);
  const Rack* rack = rackId >= 0 ? gClassTables.racks.GetRack(rackId) : nullptr;
  if (rack == nullptr) return m;
  m.rackClass = static_cast<int16_t>(rack->classIndex);
  m.storeClass = data->Index;
  m.positions = m.positionsCopy = RackPositions(count);
  return m;
}

HardpointModel ResolveHardpointModel(int aircraft, int hardpoint) {
  const MunitionsWorkingCopy& copy = MunitionsCopy();
  // Hardpoint 0 is refused, so loops over the hardpoints start at 1.
  if (aircraft < 0 || aircraft >= kMunitionsAircraft || hardpoint < 1 || hardpoint >= LoadoutStruct::kHardpoints) return {};
  const LoadoutStruct& l = copy.loadout[aircraft];
  return g_bNewRackData ? ResolveHardpointVisualNew(l.WeaponID[hardpoint], l.WeaponCount[hardpoint], hardpoint)
                        : ResolveHardpointVisual(l.WeaponID[hardpoint], l.WeaponCount[hardpoint], hardpoint);
}

ModelWeight HardpointModelWeight(int classIndex) {
  if (classIndex <= 0 || static_cast<size_t>(classIndex) >= gClassTables.entries.size()) return {};
  const ClassTableEntry& entry = gClassTables.entries[static_cast<size_t>(classIndex)];
  // The class entry must be of weapon kind before dataIndex is used, because the index counts
  // within the table of its own kind.
  if (entry.dataType != ClassDataKind::weapon || entry.dataIndex >= gClassTables.weapons.size()) return {};
  const WeaponClassData& data = gClassTables.weapons[entry.dataIndex];
  return {data.Weight, static_cast<float>(data.Drag)};
}

// The kind of weapon is not tested, so the number means fuel only when the caller passes a tank;
// an unknown weapon gives 0.
int32_t WeaponFuelCapacity(int weapon) {
  const WeaponClassData* data = WeaponClass(weapon);
  return data != nullptr ? data->Strength : 0;
}

AircraftWeights MunitionsAircraftWeights(int) {
  NotBuiltYet("the aircraft class weights of the munitions window");
  return {};
}

void AttachPreviewModels() { NotBuiltYet("MenuObjectViewer"); }

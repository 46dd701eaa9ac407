#pragma once
// The class table and the class data of the current theater: what every game entity type is.
//
// An entity's type id is its class-table index + 100 (ids below 100 are the entity library's).
// Each entry classifies its type by eight bytes (domain, class, type, subtype, specific, owner and
// two more), carries the entity library's per-type settings, eight visual ids, and names a record
// in one of the five class-data arrays (feature, objective, unit, vehicle, weapon). The other data
// files give radars, sensors, stores, point headers and points, feature entries, weapon lists, the
// dirty-data priorities and the map's icon substitutions; visid.map and Rack.dat complete the set.
//
// LoadClassTables reads everything once per theater (at start-up and at each theater switch) from
// the object folder through OpenCampFile; UnloadClassTables frees it. In between the tables do not
// change, so any thread reads them without a lock; pointers into them (GetClassEntry,
// GetClassDataPtr, GetClassName) stay valid until the next unload.
//
// Cost: GetClassEntry, GetClassDataPtr, GetClassName and MapVisId are array look-ups;
// FindClassIndex walks the table (callers look their keys up once and keep the index, as the
// load does for the classes below); FindPointHeader walks the point headers; FindCommonRack
// compares two rack groups.
//
// Errors: a class-data file that is missing, or whose length is not exactly its head plus count x
// record size, a class-table entry whose record index lies outside its array, a Rack.dat group or
// rack number outside its counts, and a table without the session, group, game and view-entity
// classes stop the program with a message naming the file (ErrorExit). Only the icon
// substitutions ("UI") may be missing: that is logged and the table stays empty.
#include <cstdint>
#include <string>
#include <vector>

#include "vortlib/classtable/ClassData.h"
#include "vortlib/classtable/RackTable.h"
#include "vortlib/classtable/VisIdMap.h"
#include "vu/base/VuEntityType.h"

// The kind of class data an entry points at (its data kind byte).
namespace ClassDataKind {
enum : uint8_t { none = 0, feature = 1, objective = 3, unit = 4, vehicle = 5, weapon = 6 };
}

// One entry of the class table, 81 bytes in the file.
// Offset  Size  Field
//      0    60  the entity library's type record (VuEntityType; type id, radius, classification
//               bytes at 8, update intervals, driver scales, priority, domain, flag sources)
//     60    16  eight visual ids (3D model numbers, the first the normal one; for aircraft the last
//               indexes the aircraft definitions)
//     76     1  data kind: 1 feature, 3 objective, 4 unit, 5 vehicle, 6 weapon; others none
//     77     4  index of the class-data record in the array of that kind; 0 none
struct ClassTableEntry {
  static constexpr int kRecordSize = 81;

  VuEntityType vuClassData;
  uint16_t visType[8] = {};
  uint8_t dataType = ClassDataKind::none;
  uint32_t dataIndex = 0;     // as in the file
  void* dataPtr = nullptr;    // the record dataIndex names, once the tables are linked

  uint8_t Key(int byte) const { return vuClassData.classInfo[byte]; }
  // Read, the entry is not linked yet (no data pointer).
  template <class Io>
  constexpr void Fields(Io& io) {
    vuClassData.Fields(io);
    for (uint16_t& id : visType) io.U16(id);
    io.U8(dataType);
    io.U32(dataIndex);
    if constexpr (Io::kDecoding) dataPtr = nullptr;
  }
};

// Class-table indices and weapon-record indices the load looks up once.
struct ClassTableCache {
  int domain1Class5 = 0;     // key (1, 5)
  int sessionClass = 0;      // key (1, 10)
  int groupClass = 0;        // key (1, 12)
  int gameClass = 0;         // key (1, 11)
  int viewEntityClass = 0;   // key (1, 0, 1): the first entry of domain 1
  int landClass_3_7_4_8_6 = 0;
  int fixedClass534 = 0;     // the constant index 534, 0 when the table is smaller
  // Weapon-record indices (0 when the class is missing or is not a weapon).
  int rackWeapon[7] = {};    // keys (1, 8, 4, 1, n), n = 1..7: the rack kinds
  int weapon_2_7_8_2_4 = 0;  // key (2, 7, 8, 2, 4)
};

// Everything LoadClassTables reads.
struct ClassTables {
  std::vector<ClassTableEntry> entries;
  std::vector<UnitClassData> units;
  std::vector<FeatureEntry> featureEntries;
  std::vector<ObjectiveClassData> objectives;
  std::vector<WeaponClassData> weapons;
  std::vector<FeatureClassData> features;
  std::vector<VehicleClassData> vehicles;
  uint32_t vehicleHeadWord = 0;
  std::vector<WeaponListData> weaponLists;
  std::vector<PointHeader> pointHeaders;
  std::vector<PointData> points;
  uint32_t pointHeadWord = 0;
  std::vector<RadarDataRecord> radars;
  std::vector<IrstData> irsts;
  std::vector<RwrData> rwrs;
  std::vector<VisualData> visuals;
  std::vector<SimWeaponData> simWeapons;
  std::vector<AircraftDefinition> aircraftDefinitions;
  std::vector<SquadronStoresData> squadronStores;
  std::vector<RocketData> rockets;
  std::vector<DirtyPriority> dirtyPriorities;
  std::vector<IconSubstitution> iconSubstitutions;
  VisIdMap visIds;
  RackTable racks;
  uint8_t highestObjectiveType = 0;  // the largest type byte among the objective entries
  ClassTableCache cache;

  void Clear();
};

// The current theater's tables.
extern ClassTables gClassTables;

// Loads the class table "<name>.ct" and its data files of the object folder (then links, caches
// and applies the fixed settings of the library's own classes); stops the program on a data error.
void LoadClassTables(const char* name);
void UnloadClassTables();

// The same load into the given tables, without stopping: false with the message and the detail
// the program would stop with. The caller clears the tables first.
struct ClassTablesProblem {
  std::string message;  // "Failed to load unit data", ...
  std::string detail;   // the file and what is wrong with it
};
bool ReadClassTables(const char* name, ClassTables& tables, ClassTablesProblem* problem);
// LoadClassTables for a caller that reports the problem itself (the theater switch names the
// theater definition that led to the folder): false, with the tables left empty.
bool TryLoadClassTables(const char* name, ClassTablesProblem* problem);

// The files of a set of tables, as LoadClassTables reads them: "<name>.ct", "<name>.UCD", ... in
// the load's order, with their bytes (the sample data and fixtures are written through this).
// Rack.dat and visid.map are text: RackTable::Format and VisIdMap::Format.
struct ClassTableFile {
  std::string fileName;
  std::vector<uint8_t> bytes;
};
std::vector<ClassTableFile> EncodeClassTableFiles(const char* name, const ClassTables& tables);

// Index of the first entry whose classification bytes match the key (255 matches anything, a
// key byte 0 ends the comparison); 0 when none matches.
int FindClassIndex(uint8_t b0, uint8_t b1, uint8_t b2, uint8_t b3, uint8_t b4, uint8_t b5, uint8_t b6, uint8_t b7);
// The same over given tables, -1 when none matches.
int FindClassEntry(const ClassTables& tables, const uint8_t (&key)[8]);
// The entry of an entity type id (index + 100), or null.
const ClassTableEntry* GetClassEntry(int typeId);
// The class-data record of a class-table index, or null.
const void* GetClassDataPtr(int classIndex);
// The name text inside the entry's class-data record (feature and vehicle at offset 8, objective
// at 2, unit at 230, weapon at 12); null for other kinds or no record.
const char* GetClassName(int classIndex);
int MapVisId(int id);
// Index of the first point header whose list (first .. first + lastOffset) holds the point; -1
// for none.
int FindPointHeader(int point);
int FindCommonRack(int groupA, int groupB, int count);
// The score of a dirty-data priority entry; 0 beyond the table.
uint32_t DirtyPriorityScore(int entry);

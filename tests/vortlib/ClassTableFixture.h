/*
 * Keeps a ClassTables in memory, fills it with a small valid set of records on construction, and
 * turns it into files when Write() is called. A test changes the tables or the two public texts,
 * writes, and then lets the loader read the theater named "Test". The folders and the resource
 * manager are process-wide, so the loader reads from the fixture constructed last. The destructor
 * stops the manager and sets the folders back to their defaults, not to what they were before.
 */
#pragma once
// A small hand-made theater: a class table of 14 entries and every data file, written through the
// encoders into a temporary object folder (the campaign folder beside it), with the resource
// manager started over it. Change Tables() before Write() to make the case a test needs.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "app/GlobalSettings.h"
#include "resmgr/ResMgr.h"
#include "vortlib/classtable/ClassTable.h"

class ClassTableFixture {
 public:
  // The entries, by index: their keys, kinds and record indices.
  enum Entry : int {
    // Build() lists the entries in this order, and MakeEntry() derives values from the index:
    // fighter is 7, so its id is 107 and its visType[0] 1007. A new entry goes before count, and
    // moving one also changes the class indices in rackText.
    view = 0, session, game, group, abstract5, rackKind1, flight, fighter, runway, airbase, depot, flare, land, rackKind2,
    count
  };

  ClassTableFixture() {
    gFolders.data = folder_.Path();
    gFolders.object = folder_ / "objects";
    gFolders.campaignSave = folder_ / "campaign";
    ResInit(nullptr);
    Build();
  }
  ~ClassTableFixture() {
    ResExit();
    gFolders = ProgramFolders{};
  }
  ClassTableFixture(const ClassTableFixture&) = delete;
  ClassTableFixture& operator=(const ClassTableFixture&) = delete;

  ClassTables& Tables() { return tables_; }
  std::string ObjectFile(const std::string& name) const { return gFolders.object + "/" + name; }

  // Writes every file of Tables(), and the rack and visual-id texts.
  void Write() const {
    // Writing again replaces damaged or deleted files, so a test can spoil one file after another;
    // it does not remove files a test has added.
    for (const ClassTableFile& file : EncodeClassTableFiles("Test", tables_)) {
      WriteFile(ObjectFile(file.fileName), std::string(file.bytes.begin(), file.bytes.end()));
    }
    WriteFile(ObjectFile("Rack.dat"), rackText);
    WriteFile(gFolders.campaignSave + "/visid.map", visIdText);
  }

  // The first number after a rack's name is a class-table index: 5 is rackKind1 and 13 is
  // rackKind2. Rack 0 is counted in NumRacks but has no line.
  std::string rackText = "NumGroups 2\nGroup0 2 1 2\nGroup1 1 2\nNumRacks 3\nRack1 5 1 0\nRack2 13 2 1\n";
  std::string visIdText = "// map\n7 => 9\n";

 private:
  static ClassTableEntry MakeEntry(int index, std::initializer_list<uint8_t> key, uint8_t kind = 0, uint32_t record = 0) {
    ClassTableEntry entry;
    entry.vuClassData.id = static_cast<uint16_t>(index + 100);
    int byte = 0;
    for (const uint8_t k : key) entry.vuClassData.classInfo[byte++] = k;
    // The load has to turn this and the next value to 0 for some library classes, which a test
    // could not see if they started at 0.
    entry.vuClassData.managementDomain = 1;
    entry.vuClassData.persistent = 1;
    entry.dataType = kind;
    entry.dataIndex = record;
    entry.visType[0] = static_cast<uint16_t>(1000 + index);
    return entry;
  }

  template <class Record>
  static std::vector<Record> Named(std::initializer_list<const char*> names) {
    // Record 0 stays blank because an index of 0 means "none" in many fields, so the names start
    // at record 1.
    std::vector<Record> records(1);
    for (const char* name : names) {
      records.emplace_back();
      records.back().SetName(name);
    }
    return records;
  }

  void Build() {
    namespace K = ClassDataKind;
    tables_.entries = {
        MakeEntry(view, {1, 0, 1}),         MakeEntry(session, {1, 10}),           MakeEntry(game, {1, 11}),
        MakeEntry(group, {1, 12}),          MakeEntry(abstract5, {1, 5}),          MakeEntry(rackKind1, {1, 8, 4, 1, 1}, K::weapon, 1),
        MakeEntry(flight, {2, 6, 1}, K::unit, 1), MakeEntry(fighter, {2, 7, 1, 1, 1}, K::vehicle, 1),
        MakeEntry(runway, {3, 2, 1}, K::feature, 1), MakeEntry(airbase, {3, 4, 1}, K::objective, 1),
        MakeEntry(depot, {3, 4, 5}, K::objective, 2), MakeEntry(flare, {2, 7, 8, 2, 4}, K::weapon, 2),
        MakeEntry(land, {3, 7, 4, 8, 6}, K::vehicle, 2), MakeEntry(rackKind2, {1, 8, 4, 1, 2}, K::weapon, 3),
    };
    tables_.units = Named<UnitClassData>({"F-16 flight"});
    tables_.vehicles = Named<VehicleClassData>({"F-16C", "SA-6"});
    tables_.features = Named<FeatureClassData>({"Runway"});
    tables_.objectives = Named<ObjectiveClassData>({"Airbase", "Depot"});
    tables_.weapons.resize(4);
    std::strcpy(tables_.weapons[1].Name, "Single rail");
    std::strcpy(tables_.weapons[2].Name, "Flare");
    std::strcpy(tables_.weapons[3].Name, "Dual rail");
    tables_.weapons[2].Strength = 7;
    tables_.weapons[2].HitChance[5] = 80;
    tables_.featureEntries.resize(2);
    tables_.weaponLists.resize(1);
    tables_.pointHeaders.resize(2);
    tables_.pointHeaders[0].lastOffset = 3;  // points 0 .. 3
    tables_.pointHeaders[0].first = 0;
    tables_.pointHeaders[1].lastOffset = 1;  // points 4 .. 5
    tables_.pointHeaders[1].first = 4;
    tables_.points.resize(6);
    // Four unequal bytes, so a wrong byte order would show.
    tables_.vehicleHeadWord = 0x11223344;
    tables_.pointHeadWord = 0x55667788;
    tables_.radars.resize(1);
    tables_.irsts.resize(1);
    tables_.rwrs.resize(1);
    tables_.visuals.resize(1);
    tables_.simWeapons.resize(1);
    tables_.aircraftDefinitions.resize(1);
    tables_.squadronStores.resize(1);
    tables_.rockets.resize(1);
    tables_.dirtyPriorities.assign(149, DirtyPriority{16});
    tables_.dirtyPriorities[148].score = 256;
    tables_.iconSubstitutions = {IconSubstitution{10, 11}};
  }

  // Members go after the destructor's body, so the resource manager has stopped before the folder
  // does.
  TempFolder folder_;
  ClassTables tables_;
};

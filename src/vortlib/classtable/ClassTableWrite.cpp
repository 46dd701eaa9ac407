// The class table and its data files as bytes, for the sample data and test fixtures.
#include "vortlib/classtable/ClassDataFile.h"
#include "vortlib/classtable/ClassTable.h"

// The counterpart of ReadTable and ReadDataFiles: a kind added or given another head there needs
// the same change here. The bytes show the tables as they are now, so a set that went through
// ReadClassTables carries its fixed settings and can differ from the files it came from.
std::vector<ClassTableFile> EncodeClassTableFiles(const char* name, const ClassTables& t) {
  std::vector<ClassTableFile> files;
  const auto add = [&](const char* kind, std::vector<uint8_t> bytes) {
    files.push_back(ClassTableFile{std::string(name) + "." + kind, std::move(bytes)});
  };
  // Entries are written with dataIndex; the linked pointer is not part of the record.
  add("ct", EncodeClassDataFile(t.entries));
  add("UCD", EncodeClassDataFile(t.units));
  add("FED", EncodeClassDataFile(t.featureEntries));
  add("OCD", EncodeClassDataFile(t.objectives));
  add("WCD", EncodeClassDataFile(t.weapons));
  add("FCD", EncodeClassDataFile(t.features));
  add("VCD", EncodeClassDataFile(t.vehicles, ClassDataHead::longCount, t.vehicleHeadWord));
  add("WLD", EncodeClassDataFile(t.weaponLists));
  add("PHD", EncodeClassDataFile(t.pointHeaders));
  add("PD", EncodeClassDataFile(t.points, ClassDataHead::longCount, t.pointHeadWord));
  add("RCD", EncodeClassDataFile(t.radars));
  add("ICD", EncodeClassDataFile(t.irsts));
  add("rwd", EncodeClassDataFile(t.rwrs));
  add("vsd", EncodeClassDataFile(t.visuals));
  add("SWD", EncodeClassDataFile(t.simWeapons));
  add("ACD", EncodeClassDataFile(t.aircraftDefinitions));
  add("SSD", EncodeClassDataFile(t.squadronStores));
  add("RKT", EncodeClassDataFile(t.rockets));
  add("DDP", EncodeClassDataFile(t.dirtyPriorities));
  // Written even when there are no substitutions, so reading the set back finds the file.
  add("UI", EncodeClassDataFile(t.iconSubstitutions));
  return files;
}

// Reads: LoadAeroData, ReadCalibration
// What the simulation reads from other machines and from its files. The first byte picks what the
// rest of the input is (the byte modulo 4):
//   0 a sim object's record as another machine sends it (the entity, the sim base's tail)
//   1 a sim mover's record (the same, then its animation: DOFs, switches, pilot slots)
//   2 sim\acdata\actypes.lst, the aircraft type list (the types' files are the sample's)
//   3 config\joystick.cal, the controllers' calibration
// Whatever the bytes: nothing crashes or reads past them; a record that reads makes an object that
// writes a record which reads back to the same bytes; every listed aircraft type is either valid
// or refused with a reason.
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSample.h"
#include "FuzzScratchFolder.h"
#include "GameClassTable.h"
#include "app/GlobalSettings.h"
#include "resmgr/ResMgr.h"
#include "sim/airframe/AeroData.h"
#include "sim/core/objects/SimBase.h"
#include "sim/core/objects/SimMover.h"
#include "sim/input/SimInputs.h"
#include "vortlib/EntityLibraryGlue.h"
#include "vortlib/VortanLibrary.h"

namespace {

// The sim's classes behind the game layer's small table: an aircraft with every DOF, a helicopter,
// a tank and a building (types 110 to 113, as in the sim's own tests).
void BuildClassTable() {
  gamelayer::BuildClassTable();
  gClassTables.entries.push_back(gamelayer::MakeEntry(gamelayer::count, {2, 7, 1, 7, 3}));
  gClassTables.entries.push_back(gamelayer::MakeEntry(gamelayer::count + 1, {2, 7, 5}));
  gClassTables.entries.push_back(gamelayer::MakeEntry(gamelayer::count + 2, {3, 7, 1}));
  gClassTables.entries.push_back(gamelayer::MakeEntry(gamelayer::count + 3, {3, 2, 1}));
  gClassTables.dirtyPriorities.assign(SimBaseClass::kPriorityFirst + SimBaseClass::kPriorityCount, DirtyPriority{1});
}

struct Installation {
  Installation() : folder("sim") {
    for (const char* file : {"sim/acdata/lightfighter.dat", "sim/acdata/lightfighter.bad", "sim/acdata/tanker.dat",
                             "sim/acdata/tanker.bad"}) {
      folder.Write(file, SampleBytes(file));
    }
    folder.Write("sim/acdata/actypes.lst", SampleBytes("sim/acdata/actypes.lst"));
    gFolders.data = folder.Path().string();
    BuildClassTable();
    RegisterEntityLibraryHooks();
    InitVU();
    ResInit(nullptr);
    ResCreatePath(folder.Path().c_str(), false);
    ResAddPath((folder.Path() / "sim").c_str(), true);
    ResSetDirectory(folder.Path().c_str());
  }
  FuzzScratchFolder folder;
};

void Fail() { __builtin_trap(); }

template <class Object>
std::vector<uint8_t> Saved(const Object& object) {
  std::vector<uint8_t> bytes(static_cast<size_t>(object.SaveSize()));
  platform::ByteWriter out(bytes.data(), bytes.size());
  if (object.Save(out) != static_cast<int>(bytes.size())) Fail();
  return bytes;
}

void Release(VuEntity* entity) {
  VuReferenceEntity(entity);
  VuDeReferenceEntity(entity);
}

template <class Object>
void Record(const std::vector<uint8_t>& bytes) {
  platform::ByteReader in(bytes.data(), bytes.size());
  auto* object = new Object(in);
  if (!in.Failed()) {
    const std::vector<uint8_t> written = Saved(*object);
    platform::ByteReader again(written.data(), written.size());
    auto* copy = new Object(again);
    if (again.Failed() || again.Left() != 0 || Saved(*copy) != written) Fail();
    Release(copy);
  }
  Release(object);
}

void TypeList() {
  LoadAeroData();
  for (int i = 0; i < AeroDataSetCount(); ++i) {
    const AeroDataSet* set = AeroDataSetAt(i);
    if (set == nullptr || (set->problem.empty() && set->aeroData == nullptr)) Fail();
  }
  FreeAeroData();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const Installation installation;
  if (size < 1) return 0;
  const std::vector<uint8_t> bytes(data + 1, data + size);  // exactly the bytes, so reads past them are caught
  switch (data[0] % 4) {
    case 0: Record<SimBaseClass>(bytes); break;
    case 1: Record<SimMoverClass>(bytes); break;
    case 2:
      installation.folder.Write("sim/acdata/actypes.lst", bytes);
      TypeList();
      break;
    default: {
      SimInputsClass inputs;
      inputs.ReadCalibration(installation.folder.Write("config/joystick.cal", bytes));
      break;
    }
  }
  return 0;
}

// Reads: ObjectParent::SetupLibrary, ObjectParent::ReadVersion, ColorBankClass::ReadBank, PaletteBankClass::ReadBank, TextureBankClass::ReadBank, ObjectLOD::ReadHeaders, ObjectParent::ReadObjectList, ObjectParent::ReadTrailingData, LoadStrobeTypes
// The object library's header and the strobe table. The first byte picks what the rest is (the
// byte modulo 2):
//   0 the object header (RudazEre.HDR), read with the sample's .LOD and .TEX beside it
//   1 the strobe table (sim\acdata\strobetypes.lst)
// A header the library cannot use ends the program with a message box naming the header: here
// the fatal box's text is taken as the refusal (FuzzFatalBox.h). Whatever the bytes: nothing crashes or reads past
// them; a refusal names the header; a header that is taken gives every object levels of detail
// that exist; every strobe entry kept flashes in steps
// of at least a millisecond.
#include <cstdint>
#include <string>

#include "FuzzFatalBox.h"
#include "FuzzSample.h"
#include "FuzzScratchFolder.h"
#include "graphics/objects/ObjectLOD.h"
#include "graphics/objects/ObjectParent.h"
#include "graphics/objects/ObjectScripts.h"
#include "resmgr/ResMgr.h"

namespace {

void Fail() { __builtin_trap(); }

struct Installation {
  Installation() : folder("objects") {
    for (const char* kind : {"LOD", "TEX"}) {
      const std::string file = std::string("RudazEre.") + kind;
      folder.Write(file, SampleBytes("terrdata/objects/" + file));
    }
    base = (folder.Path() / "RudazEre").string();
    ResInit(nullptr);
    ResCreatePath(folder.Path().string().c_str(), false);
    ResSetDirectory(folder.Path().string().c_str());
    ThrowOnFatalBox();
  }
  FuzzScratchFolder folder;
  std::string base;
};

void Header(const Installation& installation) {
  try {
    ObjectParent::SetupLibrary(installation.base.c_str());
  } catch (const FuzzFatalExit& refused) {
    if (refused.text.find("RudazEre.HDR") == std::string::npos) Fail();
    ObjectParent::CleanupLibrary();
    return;
  }
  for (int i = 0; i < ObjectParent::ObjectCount(); ++i) {
    ObjectParent* object = ObjectParent::Get(i);
    if (object == nullptr) Fail();
    for (int n = 0; n < object->nLODs; ++n) {
      if (object->pLODs[static_cast<size_t>(n)].objLOD == nullptr) Fail();
    }
    for (int n = 0; n < object->nDynamicCoords; ++n) object->DynamicPosition(n);
  }
  ObjectParent::CleanupLibrary();
}

void Strobes() {
  LoadStrobeTypes();
  for (int id = 0; id < 400; ++id) {
    int period = 0, divisor = 0;
    GetStrobeParams(id, &period, &divisor);
    if (divisor <= 0 || period / divisor / kStrobeSteps < 1) Fail();
  }
  FreeStrobeTypes();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const Installation installation;
  if (size < 1) return 0;
  if (data[0] % 2 == 0) {
    installation.folder.Write("RudazEre.HDR", data + 1, size - 1);
    Header(installation);
  } else {
    installation.folder.Write("sim/acdata/strobetypes.lst", data + 1, size - 1);
    Strobes();
  }
  return 0;
}

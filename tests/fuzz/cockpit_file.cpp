// Reads: CockpitManager::ReadBinaryFile
// The cockpit data file over arbitrary bytes: the records after the 8-byte header read into a
// 2D cockpit manager, linked, and its first panel shown for a frame.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "app/log/LogFile.h"
#include "sim/cockpit/panels/CockpitManager.h"
#include "sim/cockpit/panels/CockpitRecordReader.h"
#include "sim/core/objects/SimVehicle.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (TheLogFile.SetEnabled(false), true);  // every bad record is logged
  (void)quiet;
  const size_t header = size >= 8 ? 8 : size;
  CockpitRecordReader reader(std::vector<uint8_t>(data + header, data + size));
  CockpitManager manager;
  manager.ReadBinaryFile(reader, kCockpitFileVersion);
  manager.ResolveReferences();
  if (const CPPanel* first = manager.GetPanel(0)) {
    // A vehicle of no class: the 3D dials and the warning lamps read their ownship's kind.
    static SimVehicleClass* const ownship = new SimVehicleClass(0);
    manager.SetOwnship(ownship);
    manager.SetActivePanel(first->idNum);
    manager.ActivatePendingPanel();
    manager.Exec();
    manager.DisplayBlit();
    (void)manager.HudFont();
    (void)manager.GetCockpitMaskTop();
  }
  CockpitManager::sharedTemplate.reset();
  return 0;
}

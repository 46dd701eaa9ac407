// Reads: LoadIADefaults, LoadIAWave, DogfightClass::LoadSettings, DogfightSettings::Read
// Instant action's and the dogfight's files in the campaign save folder. The first byte picks
// what the rest is (the byte modulo the count):
//   0 the fighter sweep's defaults (defaultf.ia)    3 a moving-mud wave (m1.ia)
//   1 the moving mud's defaults (defaultm.ia)       4 dogfight settings (.dfs)
//   2 a fighter sweep wave (f1.ia)
// Whatever the bytes: nothing crashes or reads past them; the loadout the defaults leave lies
// within the weapon data; dogfight settings that load are held to their ranges and write a record
// that loads back to the same bytes.
#include <cstdio>
#include <iterator>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzScratchFolder.h"
#include "FuzzVuLibrary.h"
#include "app/GlobalSettings.h"
#include "campaign/modes/Dogfight.h"
#include "campaign/modes/InstantAction.h"
#include "resmgr/ResMgr.h"
#include "vortlib/classtable/ClassTable.h"

namespace {

// Each reader's file, and the instant action mode it is read in.
struct Reader {
  const char* file;
  char mode;
};
const Reader kReaders[] = {{"defaultf.ia", 'f'}, {"defaultm.ia", 'm'}, {"f1.ia", 'f'}, {"m1.ia", 'm'}, {"fuzz.dfs", 'f'}};

void Fail() { __builtin_trap(); }

struct Installation {
  Installation() : folder("instant") {
    gFolders.data = folder.Path().string();
    gFolders.campaignSave = gFolders.data + "\\Campaign\\Save";
    SetIAFolder(gFolders.campaignSave);
    ResInit(nullptr);
    // Weapon data of a few entries, for the defaults' loadout lines.
    gClassTables.weapons.resize(8);
  }
  FuzzScratchFolder folder;
};

// With the loadout forgotten first, every hardpoint the defaults fill names an entry of the weapon
// data.
void Defaults() {
  ForgetIADefaultsRead();
  LoadIADefaults();
  for (const IAWeapon& weapon : IAState().weapons) {
    if (weapon.count > 0 && (weapon.id == 0 || weapon.id >= gClassTables.weapons.size())) Fail();
  }
}

void Wave() {
  IAState().waveNumber = 1;
  LoadIAWave();
}

void Dogfight(const std::string& path) {
  DogfightClass game;
  game.SetSettingsFile(path);
  if (game.LoadSettings() != 1) return;
  const DogfightSettings& settings = game.settings;
  const std::vector<uint8_t> first = settings.Bytes();
  DogfightSettings again;
  if (!again.Read(first.data(), first.size(), settings) || again.Bytes() != first) Fail();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const Installation installation;
  if (size < 1) return 0;
  const size_t reader = data[0] % std::size(kReaders);
  FuzzVuLibrary library;
  SetIAMode(kReaders[reader].mode);
  const std::string path =
      installation.folder.Write(std::string("Campaign/Save/") + kReaders[reader].file, data + 1, size - 1);
  switch (reader) {
    case 0:
    case 1: Defaults(); break;
    case 2:
    case 3: Wave(); break;
    default: Dogfight(path); break;
  }
  std::remove(path.c_str());
  return 0;
}

// Reads: ACMITapePlayer
// A tape over arbitrary bytes, loaded and played: seeks to the end and back, plays forwards and
// backwards in frames of the scene, and closes. Whatever the links, cursors, event numbers and
// feature indices say, nothing reads outside the tape or crashes; a tape the check refuses stays
// unloaded.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "FuzzScratchFile.h"
#include "GameClassTable.h"
#include "acmi/player/ACMITapePlayer.h"
#include "app/GlobalSettings.h"
#include "vortlib/EntityLibraryGlue.h"
#include "vortlib/VortanLibrary.h"

namespace {

uint32_t gClock = 0;
uint32_t Clock() { return gClock; }

struct Setup {
  Setup() {
    gamelayer::BuildClassTable();
    RegisterEntityLibraryHooks();
    InitVU();
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const Setup setup;
  static const FuzzScratchFile tape("acmi-player");
  if (!tape.Write(data, size)) return 0;
  const std::filesystem::path path(tape.Path());
  gFolders.acmibin = path.parent_path().string();
  ACMITapePlayer player(path.filename().string(), nullptr, nullptr, Clock);
  if (!player.IsLoaded()) return 0;
  player.SeekFraction(1.0f);
  player.UpdateEntities();
  player.SeekFraction(0.0f);
  player.SetWingTrails(true);
  player.Play();
  for (int frame = 0; frame < 20; ++frame) {
    gClock += 150;
    player.Update();
    player.UpdateEntities();
  }
  player.FastReverse();
  for (int frame = 0; frame < 10; ++frame) {
    gClock += 150;
    player.Update();
    player.UpdateEntities();
  }
  player.Step(-0.1f);
  int count = 0;
  (void)player.GetTextEvents(&count);
  player.Close();
  return 0;
}

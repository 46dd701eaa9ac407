// Reads: TacticalMission::ParseTEFile
// Fuzzes the tactical engagement's te data: the input read as an engagement archive (its directory
// checked, the te entry taken raw) and as a plain te file, each parsed into a mission, written back
// and parsed again.
#include <cstdint>
#include <fstream>
#include <string>

#include "FuzzScratchFolder.h"
#include "app/GlobalSettings.h"
#include "campaign/modes/TacticalMission.h"
#include "resmgr/ResMgr.h"

namespace {

// The resource manager rooted at the scratch folder, as the program reads its files.
struct Scratch {
  Scratch() : folder("te") {
    gFolders.data = gFolders.campaignSave = folder.Path().string();
    ResInit(nullptr);
  }
  ~Scratch() { ResExit(); }
  FuzzScratchFolder folder;
};

void ParseAndRewrite(const std::string& path) {
  TacticalMissionClass mission(path.c_str());
  TacticalMissionClass again;
  again.ParseTEFile(mission.EncodeTEFile(0xFF));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Scratch scratch;
  for (const char* name : {"fuzz.tac", "fuzz.te"}) {
    const std::string path = (scratch.folder.Path() / name).string();
    {
      std::ofstream out(path, std::ios::binary | std::ios::trunc);
      out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    ParseAndRewrite(path);
  }
  return 0;
}

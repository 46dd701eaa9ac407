// Reads: TextureDB::Setup, DecodeTextureBin, FarTexDB::Setup, DecodeFarTilesPalette
// The theater's texture lists, as the terrain's set-up reads them from the texture folder. The
// first byte picks what the rest is (the byte modulo 2):
//   0 the near textures' list (Texture.BIN)
//   1 the far textures' palette and counts (FarTiles.PAL; the sample's FarTiles.RAW beside it)
// A list that cannot be read at all, or a palette the terrain cannot use, ends the program: the fatal box's text is taken as the refusal
// (FuzzFatalBox.h). Whatever the bytes: nothing crashes or reads past them; a refusal names the
// file; a list that decodes writes bytes that decode to the same list; the far textures never
// count more tiles than FarTiles.RAW holds.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzFatalBox.h"
#include "FuzzSample.h"
#include "FuzzScratchFolder.h"
#include "graphics/terrain/FarTexDB.h"
#include "graphics/terrain/FarTilesFile.h"
#include "graphics/terrain/TextureBinFile.h"
#include "graphics/terrain/TextureDB.h"
#include "resmgr/ResMgr.h"

namespace {

void Fail() { __builtin_trap(); }

struct Installation {
  Installation() : folder("textures"), rawTiles(SampleBytes("terrdata/korea/texture/FarTiles.RAW").size() / kFarTileBytes) {
    folder.Write("FarTiles.RAW", SampleBytes("terrdata/korea/texture/FarTiles.RAW"));
    path = folder.Path().string() + "\\";
    // The terrain reads through the resource manager, which serves the files its folders held when
    // they were given: the input's files are there first.
    folder.Write("Texture.BIN", nullptr, 0);
    folder.Write("FarTiles.PAL", nullptr, 0);
    ResInit(nullptr);
    ResCreatePath(folder.Path().string().c_str(), false);
    ThrowOnFatalBox();
  }
  FuzzScratchFolder folder;
  size_t rawTiles;
  std::string path;
};

void NearList(const Installation& installation, const uint8_t* data, size_t size) {
  TextureBinFile file;
  std::string fault;
  if (DecodeTextureBin(data, size, file, &fault) == TextureBinResult::ok) {
    const std::vector<uint8_t> written = EncodeTextureBin(file);
    TextureBinFile again;
    if (!written.empty() &&
        (DecodeTextureBin(written.data(), written.size(), again, &fault) != TextureBinResult::ok ||
         EncodeTextureBin(again) != written)) {
      Fail();
    }
  } else if (fault.empty() && size >= 8) {
    Fail();
  }
  installation.folder.Write("Texture.BIN", data, size);
  TextureDB database;
  try {
    database.Setup(nullptr, installation.path.c_str());
  } catch (const FuzzFatalExit& refused) {
    if (refused.text.find("Texture.BIN") == std::string::npos) Fail();
    database.Cleanup();
    return;
  }
  for (int set = 0; set < database.SetCount(); ++set) database.TileCount(set);
  database.Cleanup();
}

void FarList(const Installation& installation, const uint8_t* data, size_t size) {
  installation.folder.Write("FarTiles.PAL", data, size);
  FarTexDB database;
  try {
    database.Setup(nullptr, installation.path.c_str());
  } catch (const FuzzFatalExit& refused) {
    if (refused.text.find("FarTiles.PAL") == std::string::npos) Fail();
    return;
  }
  if (static_cast<size_t>(database.TileCount()) > installation.rawTiles) Fail();
  database.Cleanup();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const Installation installation;
  if (size < 1) return 0;
  if (data[0] % 2 == 0) {
    NearList(installation, data + 1, size - 1);
  } else {
    FarList(installation, data + 1, size - 1);
  }
  return 0;
}

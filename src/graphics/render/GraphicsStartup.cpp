/*
 * Keeps the registered hooks and the current theater's folders in two records, and uses them to
 * start the graphics side, change theaters, and set up or release device textures. SetupTheater
 * fills the folder record and SetupDeviceTextures reads it, so a theater has to be applied before
 * a device is set up. A hook is looked up when its step runs, so it must be registered before that
 * step. The attached archive's descriptor lives in the same record, which lets both a theater
 * change and shut-down detach it.
 */
#include "graphics/render/GraphicsStartup.h"

#include "app/ConfigVars.h"
#include "app/log/LogFile.h"
#include "app/log/NotBuiltYet.h"
#include "app/Version.h"
#include "graphics/device/Texture.h"
#include "graphics/loader/Loader.h"
#include "graphics/loader/TimeManager.h"
#include "graphics/objects/ObjectDatabase.h"
#include "graphics/objects/PaletteBank.h"
#include "graphics/objects/TextureBank.h"
#include "graphics/render/BitmapFont.h"
#include "graphics/render/Render2D.h"
#include "graphics/terrain/TerrainTextures.h"
#include "graphics/terrain/TheaterMap.h"
#include "platform/files/FileSystem.h"
#include "resmgr/ResMgr.h"

namespace {

GraphicsHooks gHooks;
TheaterPaths gTheater;

// The texture archive every theater's texture folder holds.
constexpr const char* kTextureArchive = "Texture.zip";

// Resetting the descriptor to -1 makes a second call do nothing, so shut-down may follow a theater
// change that attached no archive.
void DetachTextureArchive() {
  if (gTheater.textureArchive < 0) return;
  ResDetach(gTheater.textureArchive);
  gTheater.textureArchive = -1;
}

std::string Joined(const std::string& folder, const char* name) { return folder + "\\" + name; }

// The archive holds the terrain's and the objects' textures: without it no flight can be drawn,
// so an archive that is there but cannot be read is refused now, by its name, rather than at the
// first texture a flight asks for. (Loose files in the folder may stand in for a missing one.)
void MountTextureArchive(const std::string& textureFolder) {
  // The folder must already end in a backslash, because the archive name is appended directly:
  // "korea\texture\" gives "korea\texture\Texture.zip".
  const std::string archive = textureFolder + kTextureArchive;
  gTheater.textureArchive = ResAttach(textureFolder.c_str(), archive.c_str(), false);
  // When the file does not exist the descriptor stays negative, and DetachTextureArchive later
  // skips it.
  if (gTheater.textureArchive >= 0 || !platform::fs::FileExists(archive)) return;
  const std::string text = platform::fs::NativePath(archive) +
                           ":  the texture archive is damaged and cannot be read (its directory is cut short or "
                           "malformed); no flight can be drawn without it";
  ErrorExit(text.c_str(), __LINE__, "GraphicsStartup", kBuildDate);
}

}  // namespace

// Replaces the whole set: a hook left null in the new one also removes the hook registered before.
void SetGraphicsHooks(const GraphicsHooks& hooks) { gHooks = hooks; }
// Returns a copy, so a caller can change one hook in it and hand the set back to SetGraphicsHooks.
GraphicsHooks CurrentGraphicsHooks() { return gHooks; }

// Refers to the live record, whose contents change with the next SetupTheater.
const TheaterPaths& CurrentTheaterPaths() { return gTheater; }

void GraphicsStartup() {
  BuildInverseGlyphs();
  TheLoader.Setup();
  TheTimeManager.Setup(g_nYear, g_nDay);
  TheTimeManager.SetTime(0);
  if (gHooks.readCockpitTypes != nullptr) gHooks.readCockpitTypes();
  LogPrint(LogCat::graphics, LogLevel::notice, "GraphicsStartup - loader started, day %d of %d", TheTimeManager.dayOfYear,
           TheTimeManager.year);
}

void GraphicsCancelLoads() { TheLoader.CancelAll(); }

// The loader is cleaned up before the archive it may be reading from is detached.
void GraphicsShutdown() {
  TheLoader.Cleanup();
  DetachTextureArchive();
}

void SetupTheater(const char* theaterFolder, const char* secondSearchFolder, const char* objectFolder,
                  const char* objectDatabaseFolder) {
  // The old theater is taken down before gTheater changes: detaching needs the old descriptor,
  // which MountTextureArchive overwrites further down.
  if (gHooks.cleanupTimeOfDay != nullptr) gHooks.cleanupTimeOfDay();
  if (gHooks.cleanupWeatherMap != nullptr) gHooks.cleanupWeatherMap();
  ObjectDatabaseCleanup();
  TheaterMapCleanup();
  DetachTextureArchive();

  gTheater.theater = theaterFolder != nullptr ? theaterFolder : "";
  gTheater.secondSearch = secondSearchFolder != nullptr ? secondSearchFolder : "";
  gTheater.object = objectFolder != nullptr ? objectFolder : "";
  const std::string& theater = gTheater.theater;

  ResAddPath(Joined(theater, "Texture").c_str(), false);
  ResAddPath(Joined(theater, "Weather").c_str(), false);
  // An empty folder, which is also what a null argument becomes, is not added to the search.
  if (!gTheater.secondSearch.empty()) ResAddPath(gTheater.secondSearch.c_str(), false);
  if (!gTheater.object.empty()) ResAddPath(gTheater.object.c_str(), false);

  const std::string textureFolder = Joined(theater, "texture") + "\\";
  MountTextureArchive(textureFolder);

  if (gHooks.setupTimeOfDay != nullptr) gHooks.setupTimeOfDay(Joined(theater, "weather").c_str());
  TheaterMapSetup(Joined(theater, "terrain").c_str());
  if (gHooks.buildWeatherMap != nullptr) gHooks.buildWeatherMap();
  const std::string database = Joined(objectDatabaseFolder != nullptr ? objectDatabaseFolder : "", kObjectDatabaseName);
  ObjectDatabaseSetup(database.c_str());
}

// Texture::SetupForDevice comes first here, and its counterpart comes last in
// CleanupDeviceTextures.
void SetupDeviceTextures(DXContext* device) {
  Texture::SetupForDevice(device, (gTheater.object + "\\").c_str());
  const std::string textureFolder = Joined(gTheater.theater, "texture") + "\\";
  gTerrainTextures.Setup(device, textureFolder.c_str());
  gFarTextures.Setup(device, textureFolder.c_str());
  if (gHooks.setupFogTiles != nullptr) gHooks.setupFogTiles();
  if (gHooks.setupTrailTextures != nullptr) gHooks.setupTrailTextures();
  if (gHooks.setupEffectTextures != nullptr) gHooks.setupEffectTextures();
}

void CleanupDeviceTextures(DXContext*) {
  if (gHooks.releaseEffectTextures != nullptr) gHooks.releaseEffectTextures();
  if (gHooks.releaseTrailTextures != nullptr) gHooks.releaseTrailTextures();
  if (gHooks.releaseFogTiles != nullptr) gHooks.releaseFogTiles();
  NotBuiltYet("ReleaseSkyTextures");
  ReleaseFonts();
  // Waits for the loader before the texture databases and banks are freed, so that no pending load
  // works on them.
  TheLoader.WaitForIdle();
  gFarTextures.Cleanup();
  gTerrainTextures.Cleanup();
  TextureBankClass::FreeAll();
  PaletteBankClass::ReleaseDevicePalettes();
  Texture::CleanupForDevice();
}

#pragma once
// The graphics side's start-up, and the functions that point the texture and terrain databases at
// a theater's folders and at a display device, and take them away again.
//
//   GraphicsStartup        once, from the display configuration: the inverse bitmap glyphs, the
//                          loader thread, the time manager at the configured date (Year, Day) and
//                          the cockpit type list
//   SetupTheater           when a theater is applied: the old theater's time of day, weather map,
//                          object library and terrain map go and its Texture.zip is detached; the
//                          new theater's texture and weather folders, second search folder and
//                          object folder are searched, its Texture.zip is attached at
//                          "<theater>\texture\", then its time of day, terrain map, weather map
//                          and object library come
//   SetupDeviceTextures    before a display with the 3D world is used: the device's texture folder
//                          (the object folder), the terrain and far texture databases, the fog
//                          tiles, the trails' and the effect sprites' textures
//   CleanupDeviceTextures  the reverse, with the fonts and the object library's banks
//
// The time of day and the weather map belong to the simulation, the cockpit types to the cockpit
// and the effect sprites to the renderers above this library; they reach this side through the
// hooks the program registers (none: skipped).
#include <string>

class DXContext;

struct GraphicsHooks {
  void (*readCockpitTypes)() = nullptr;
  void (*setupTimeOfDay)(const char* weatherFolder) = nullptr;
  void (*cleanupTimeOfDay)() = nullptr;
  void (*buildWeatherMap)() = nullptr;
  void (*cleanupWeatherMap)() = nullptr;
  void (*setupEffectTextures)() = nullptr;
  void (*releaseEffectTextures)() = nullptr;
  void (*setupFogTiles)() = nullptr;
  void (*releaseFogTiles)() = nullptr;
  void (*setupTrailTextures)() = nullptr;
  void (*releaseTrailTextures)() = nullptr;
};
void SetGraphicsHooks(const GraphicsHooks& hooks);
GraphicsHooks CurrentGraphicsHooks();

// The folders SetupTheater was given, and the archive descriptor of the attached Texture.zip (-1
// when none is attached).
struct TheaterPaths {
  std::string theater, secondSearch, object;
  int textureArchive = -1;
};
const TheaterPaths& CurrentTheaterPaths();

void GraphicsStartup();
// Stops the loader at shut-down: the queued requests are dropped, then the thread ends.
void GraphicsCancelLoads();
void GraphicsShutdown();

void SetupTheater(const char* theaterFolder, const char* secondSearchFolder, const char* objectFolder,
                  const char* objectDatabaseFolder);
void SetupDeviceTextures(DXContext* device);
void CleanupDeviceTextures(DXContext* device);

// The object database every theater's 3D data folder holds.
inline constexpr const char* kObjectDatabaseName = "RudazEre";

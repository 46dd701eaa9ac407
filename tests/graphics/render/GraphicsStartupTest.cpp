// Graphics start-up and the theater's graphics set-up: the loader, the clock and the cockpit types
// at start-up; a theater's search folders and its Texture.zip (the old one detached before the
// new one is attached), its time of day and weather map through the program's hooks; the device
// textures of the sample theater set up and cleaned up.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ExternalTool.h"
#include "RenderFixture.h"
#include "TempFolder.h"
#include "app/ConfigVars.h"
#include "app/log/NotBuiltYet.h"
#include "graphics/device/Texture.h"
#include "graphics/loader/Loader.h"
#include "graphics/loader/TimeManager.h"
#include "graphics/objects/ObjectLibraryWriter.h"
#include "graphics/render/BitmapFont.h"
#include "graphics/render/GraphicsStartup.h"
#include "graphics/terrain/TerrainTextures.h"
#include "resmgr/ResMgr.h"

namespace {

// What the program's hooks were asked, in order.
std::vector<std::string> gCalls;

GraphicsHooks RecordingHooks() {
  GraphicsHooks hooks;
  hooks.readCockpitTypes = [] { gCalls.push_back("cockpit types"); };
  hooks.setupTimeOfDay = [](const char* folder) { gCalls.push_back(std::string("time of day ") + folder); };
  hooks.cleanupTimeOfDay = [] { gCalls.push_back("time of day cleanup"); };
  hooks.buildWeatherMap = [] { gCalls.push_back("weather map"); };
  hooks.cleanupWeatherMap = [] { gCalls.push_back("weather map cleanup"); };
  return hooks;
}

class GraphicsStartupTest : public testing::Test {
 protected:
  void SetUp() override {
    gCalls.clear();
    SetGraphicsHooks(RecordingHooks());
    ResInit(nullptr);
    ASSERT_EQ(ResCreatePath(root_.Path().c_str(), false), 1);
  }
  void TearDown() override {
    GraphicsShutdown();
    SetGraphicsHooks(GraphicsHooks{});
    ResExit();
  }
  // A theater folder with its texture folder and a Texture.zip holding one file of that name.
  std::string Theater(const std::string& name) {
    const std::string folder = root_ / name;
    std::filesystem::create_directories(folder + "/texture");
    std::filesystem::create_directories(folder + "/weather");
    std::filesystem::create_directories(folder + "/objects");
    std::filesystem::create_directories(folder + "/data");
    WriteEmptyObjectLibrary(folder + "/objects");
    WriteEmptyObjectLibrary(folder + "/data");
    testsupport::WriteText(folder + "/" + name + ".txt", name);
    testsupport::RunTool("cd '" + folder + "' && zip -q texture/Texture.zip " + name + ".txt");
    std::filesystem::remove(folder + "/" + name + ".txt");
    return folder;
  }
  // The object library a theater's set-up opens, with no objects.
  static void WriteEmptyObjectLibrary(const std::string& folder) {
    const ObjectLibraryFiles files = WriteObjectLibrary(ObjectLibraryImage{});
    testsupport::WriteBytes(folder + "/RudazEre.HDR", files.header);
    testsupport::WriteBytes(folder + "/RudazEre.LOD", files.lod);
    testsupport::WriteBytes(folder + "/RudazEre.TEX", files.tex);
  }
  static bool Found(const std::string& theater, const std::string& name) {
    return ResExistFile((theater + "\\texture\\" + name + ".txt").c_str());
  }

  TempFolder root_;
};

TEST_F(GraphicsStartupTest, StartupStartsTheLoaderAndTheClockAndReadsTheCockpitTypes) {
  const int32_t year = g_nYear, day = g_nDay;
  g_nYear = 2003;
  g_nDay = 200;
  GraphicsStartup();
  EXPECT_TRUE(TheLoader.Running());
  EXPECT_TRUE(TheLoader.Idle());
  EXPECT_EQ(TheTimeManager.year, 2003);
  EXPECT_EQ(TheTimeManager.dayOfYear, 200);
  EXPECT_EQ(TheTimeManager.currentTime, 0u);
  EXPECT_EQ(InverseGlyphRow(0, 3), 0xFF) << "the blank glyph's inverse is a full row";
  EXPECT_EQ(gCalls, (std::vector<std::string>{"cockpit types"}));
  GraphicsCancelLoads();
  GraphicsShutdown();
  EXPECT_FALSE(TheLoader.Running());
  EXPECT_TRUE(TheLoader.Stopped());
  g_nYear = year;
  g_nDay = day;
}

TEST_F(GraphicsStartupTest, ATheaterChangeDetachesTheOldTextureArchiveBeforeAttachingTheNew) {
  const std::string a = Theater("alpha"), b = Theater("bravo");
  SetNotBuiltYetTrace(true);
  SetupTheater(a.c_str(), (a + "/objects").c_str(), (a + "/objects").c_str(), (a + "/objects").c_str());
  EXPECT_TRUE(Found(a, "alpha"));
  EXPECT_EQ(CurrentTheaterPaths().theater, a);
  const int first = CurrentTheaterPaths().textureArchive;
  EXPECT_GE(first, 0);

  // While the old theater's time of day goes, its archive is still there; when the new one's
  // comes, the old archive is gone and the new one attached.
  std::vector<std::string> seen;
  GraphicsHooks hooks = RecordingHooks();
  static std::vector<std::string>* seenAt = nullptr;
  static std::string oldTheater, newTheater;
  seenAt = &seen;
  oldTheater = a;
  newTheater = b;
  hooks.cleanupTimeOfDay = [] {
    seenAt->push_back(std::string("cleanup: old ") + (Found(oldTheater, "alpha") ? "there" : "gone"));
  };
  hooks.setupTimeOfDay = [](const char*) {
    seenAt->push_back(std::string("setup: old ") + (Found(oldTheater, "alpha") ? "there" : "gone") + ", new " +
                      (Found(newTheater, "bravo") ? "there" : "gone"));
  };
  SetGraphicsHooks(hooks);
  gCalls.clear();
  TakeNotBuiltYetTrace();
  SetupTheater(b.c_str(), (b + "/objects").c_str(), (b + "/objects").c_str(), (b + "/data").c_str());
  EXPECT_EQ(seen, (std::vector<std::string>{"cleanup: old there", "setup: old gone, new there"}));
  EXPECT_FALSE(Found(a, "alpha"));
  EXPECT_TRUE(Found(b, "bravo"));
  EXPECT_EQ(gCalls, (std::vector<std::string>{"weather map cleanup", "weather map"}));
  // The old object library is released and the new theater's read: nothing of it is left unbuilt.
  EXPECT_EQ(TakeNotBuiltYetTrace(), std::vector<std::string>{});
  SetNotBuiltYetTrace(false);
  EXPECT_EQ(CurrentTheaterPaths().theater, b);
  EXPECT_EQ(CurrentTheaterPaths().object, b + "/objects");
}

TEST_F(GraphicsStartupTest, TheTheatersFoldersAreSearchedAndItsTimeOfDayComesFromItsWeatherFolder) {
  const std::string a = Theater("alpha");
  testsupport::WriteText(a + "/weather/tod.lst", "x");
  testsupport::WriteText(a + "/objects/object.dat", "x");
  SetupTheater(a.c_str(), (a + "/objects").c_str(), (a + "/objects").c_str(), (a + "/objects").c_str());
  EXPECT_TRUE(ResExistFile("tod.lst")) << "the weather folder is searched";
  EXPECT_TRUE(ResExistFile("object.dat")) << "the object folder is searched";
  ASSERT_GE(gCalls.size(), 2u);
  EXPECT_EQ(gCalls[gCalls.size() - 2], "time of day " + a + "\\weather");
  EXPECT_EQ(gCalls.back(), "weather map");
}

// The sample installation's theater on the headless display.
class DeviceTexturesTest : public RenderFixture {
 protected:
  void TearDown() override {
    GraphicsShutdown();
    RenderFixture::TearDown();
  }
};

TEST_F(DeviceTexturesTest, TheSampleTheatersTexturesComeUpOnTheDeviceAndGoAgain) {
  const std::string data = CALIX_SAMPLE_DATA;
  const std::string theater = data + "\\terrdata\\korea", objects = data + "\\terrdata\\objects";
  SetupTheater(theater.c_str(), (data + "\\terrdata\\misctex").c_str(), objects.c_str(), objects.c_str());
  ResSetDirectory(data.c_str());  // as the theater catalogue does after it
  ASSERT_GE(CurrentTheaterPaths().textureArchive, 0);
  SetupDeviceTextures(device_.Context());
  EXPECT_EQ(Texture::TexturePath(), objects + "\\");
  ASSERT_EQ(gTerrainTextures.SetCount(), 7);
  EXPECT_EQ(gFarTextures.TileCount(), 7);
  const int id = 2 << 12 | 3 << 4;  // a forest tile at the finest resolution, read from Texture.zip
  gTerrainTextures.Request(id);
  EXPECT_TRUE(gTerrainTextures.Select(nullptr, id));
  gTerrainTextures.Release(id);
  LoadDefaultFonts();
  CleanupDeviceTextures(device_.Context());
  EXPECT_EQ(gTerrainTextures.SetCount(), 0);
  EXPECT_FALSE(Texture::IsSetup());
  EXPECT_EQ(gFontTable.textures[0].handle, nullptr) << "the fonts go with the device";
}

}  // namespace

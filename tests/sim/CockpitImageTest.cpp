// The forward panel of the sample cockpit drawn headless on the display device, read back and
// compared by ImageMagick with the same panel composed by Python from the cockpit file and its
// bitmaps; at night the same panel through the night's palette.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>

#include "DisplayFixture.h"
#include "LogCapture.h"
#include "SampleCockpitResources.h"
#include "TempFolder.h"
#include "graphics/device/TimeOfDayLight.h"
#include "resmgr/ResMgr.h"
#include "sim/cockpit/panels/CockpitManager.h"
#include "sim/cockpit/panels/CockpitTypes.h"

namespace {

constexpr uint32_t kScene = 0x00FF00FFu;  // what the outside view left: magenta

TimeOfDayLight Night() {
  TimeOfDayLight light;
  light.ambient = 0.1f, light.diffuse = 0.2f;
  return light;
}

class CockpitImage : public DisplayFixture {
 protected:
  void SetUp() override {
    DisplayFixture::SetUp();
    Open(1024, 768, 32, false);
    ASSERT_NO_FATAL_FAILURE(OpenSampleCockpitResources(CALIX_SAMPLE_DATA));
  }
  void TearDown() override {
    SetTimeOfDayReader(nullptr);
    CockpitManager::sharedTemplate.reset();
    gCockpitTypes.clear();
    ResExit();
    DisplayFixture::TearDown();
  }
  // Panel 1100 over the scene colour, written as a PPM.
  void DrawPanel(const std::string& path) {
    const auto display = Buffer(1024, 768, platform::video::kFormatX888);
    FillWith(*display, display->Pixel32toPixel(kScene));
    CockpitManager manager(display.get(), 0, 1, 1.0f, 0, 0);
    int marker = 0;  // an ownship the plain objects never look into
    manager.SetOwnship(reinterpret_cast<SimVehicleClass*>(&marker));
    manager.SetActivePanel(1100);
    manager.ActivatePendingPanel();
    manager.Exec();
    manager.DisplayBlit();
    std::ofstream out(path, std::ios::binary);
    out << "P6\n1024 768\n255\n";
    for (const uint32_t pixel : Pixels(*display)) {
      const char rgb[3] = {static_cast<char>(pixel >> 16), static_cast<char>(pixel >> 8), static_cast<char>(pixel)};
      out.write(rgb, 3);
    }
  }
  // The pixels ImageMagick finds different between our frame and Python's.
  std::string Compare(const std::string& ours, float level) {
    const std::string expected = folder_ / "expected.ppm", diff = folder_ / "ae.txt";
    const std::string compose = std::string(SYSTEM_PYTHON) + " " + COCKPIT_COMPOSE + " " + CALIX_SAMPLE_DATA + " 1100 " +
                                std::to_string(level) + " " + expected;
    EXPECT_EQ(std::system(compose.c_str()), 0) << compose;
    const std::string command = "compare -metric AE " + ours + " " + expected + " null: 2> " + diff;
    (void)std::system(command.c_str());
    return ReadFile(diff);
  }

  LogCapture log_{"cockpit"};
  TempFolder folder_;
};

TEST_F(CockpitImage, TheForwardPanelIsItsSurfacesOverTheScene) {
  const std::string ours = folder_ / "day.ppm";
  DrawPanel(ours);
  EXPECT_EQ(Compare(ours, 1.0f), "0");
}

TEST_F(CockpitImage, AtNightThePanelDarkens) {
  SetTimeOfDayReader(&Night);
  const std::string ours = folder_ / "night.ppm";
  DrawPanel(ours);
  EXPECT_EQ(Compare(ours, 0.3f), "0");
}

}  // namespace

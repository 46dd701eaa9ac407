#pragma once
// A texture folder of a test's own (Texture.BIN, tile images, FarTiles.PAL and .RAW) registered
// with the resource manager, the texture module on the headless display, the time manager set up
// and the time of day's light given by the test. Message boxes are collected.
#include <string>
#include <vector>

#include "ExternalTool.h"
#include "TempFolder.h"
#include "app/DisplayOptions.h"
#include "datafile/ImageFile.h"
#include "graphics/TextureFixture.h"
#include "graphics/device/TimeOfDayLight.h"
#include "graphics/loader/TimeManager.h"
#include "graphics/terrain/FarTilesFile.h"
#include "graphics/terrain/TextureBinFile.h"
#include "platform/desktop/MessageBox.h"
#include "resmgr/ResMgr.h"

class TerrainFixture : public TextureFixture {
 protected:
  void SetUp() override {
    TextureFixture::SetUp();
    width_ = gDisplayOptions.DispWidth;
    height_ = gDisplayOptions.DispHeight;
    gDisplayOptions.DispWidth = 1024;
    gDisplayOptions.DispHeight = 768;
    TheTimeManager.Setup(2004, 135);
    Light() = TimeOfDayLight{};
    SetTimeOfDayReader([] { return Light(); });
    platform::SetMessageBoxObserver(
        [this](std::string_view caption, std::string_view text) { boxes_.push_back(std::string(caption) + ": " + std::string(text)); });
  }
  void TearDown() override {
    platform::SetMessageBoxObserver(nullptr);
    SetTimeOfDayReader(nullptr);
    TheTimeManager.Cleanup();
    ResExit();
    gDisplayOptions.DispWidth = width_;
    gDisplayOptions.DispHeight = height_;
    TextureFixture::TearDown();
  }

  static TimeOfDayLight& Light() {
    static TimeOfDayLight light;
    return light;
  }

  // The folder with a backslash, as the databases take it.
  std::string Folder() const { return folder_.Path() + "\\"; }
  std::string File(const std::string& name) const { return folder_ / name; }
  // Registers the folder with the resource manager once its files are written.
  void Register() {
    ResExit();
    ResInit(nullptr);
    ASSERT_EQ(ResCreatePath(folder_.Path().c_str(), false), 1);
  }

  // A square tile image of palette indices (x + y + seed) % 250.
  void WriteTile(const std::string& name, int side, const std::vector<uint32_t>& palette, int seed = 0) const {
    std::vector<uint8_t> pixels(static_cast<size_t>(side * side));
    for (int y = 0; y < side; ++y) {
      for (int x = 0; x < side; ++x) pixels[static_cast<size_t>(y * side + x)] = static_cast<uint8_t>((x + y + seed) % 250);
    }
    testsupport::WriteBytes(File(name), EncodeGifImage(side, side, palette, pixels));
  }
  static std::vector<uint32_t> GreyPalette(uint32_t tint = 0) {
    std::vector<uint32_t> palette(256);
    for (uint32_t i = 0; i < 256; ++i) palette[i] = 0xFF000000u | ((i ^ tint) & 0xFF) << 16 | i << 8 | i;
    return palette;
  }

  TempFolder folder_;
  std::vector<std::string> boxes_;

 private:
  uint16_t width_ = 0, height_ = 0;
};

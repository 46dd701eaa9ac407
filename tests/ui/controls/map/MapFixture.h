#pragma once
// What the map controls' tests share: an art folder with one resource file of icon images (a
// 10 x 6 image centred at (5, 3), a 4 x 4 one and a sound), the image list, string table and
// test font the menus would have, a window listed with a handler, and a surface to draw into.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "ExternalTool.h"
#include "ResourceFixture.h"
#include "TestFont.h"
#include "ToolkitFixture.h"
#include "ui/resources/C_ImageList.h"
#include "ui/text/C_FontList.h"
#include "ui/text/C_StringTable.h"

constexpr uint16_t kRed555 = 0x7C00, kGreen555 = 0x03E0, kBlue555 = 0x001F;
constexpr uint32_t kRed = 0x0000FF, kGreen = 0x00FF00, kBlue = 0xFF0000;
constexpr int32_t kIconFile = 700, kOtherFile = 701;

class MapFixture : public testing::Test {
 protected:
  void SetUp() override {
    Use565();
    images.Setup();
    images.SetColorKey(UI_RGBTo16(0xFF00FF));
    images.SetRedShift(11);
    images.SetGreenShift(6);
    images.SetBlueShift(0);
    images.SetIDTable(&art.ids);
    gImageList = &images;
    strings.Setup(100);
    gStringTable = &strings;
    fonts.Setup(nullptr);
    fonts.GetTable()->Add(1, TestFont());
    gFontList = &fonts;

    ResFileEncoder encoder;
    encoder.AddImage16("ICON", 10, 6, std::vector<uint16_t>(60, kRed555), false, 5, 3);
    encoder.AddImage16("SMALL", 4, 4, std::vector<uint16_t>(16, kGreen555), false, 2, 2);
    encoder.AddSound("CLICK", std::vector<uint8_t>(16, 0), 1, false);
    art.WritePair("art\\icons", encoder);
    ResFileEncoder other;
    other.AddImage16("ICON", 10, 6, std::vector<uint16_t>(60, kBlue555), false, 5, 3);
    art.WritePair("art\\other", other);
    ASSERT_NE(images.LoadRes(kIconFile, "art\\icons"), nullptr);
    ASSERT_NE(images.LoadPrivateRes(kOtherFile, "art\\other"), nullptr);
    icon = art.ids.FindText("ICON");
    small = art.ids.FindText("SMALL");
    sound = art.ids.FindText("CLICK");
  }
  void TearDown() override {
    listed.window->Cleanup();
    owned.clear();
    gImageList = nullptr;
    gStringTable = nullptr;
    gFontList = nullptr;
  }

  // The surface as a black and white picture: white where the pixel shows the colour.
  void WriteMask(const std::filesystem::path& path, uint32_t colour) {
    const UISurface* s = surface.get();
    std::ofstream out(path, std::ios::binary);
    out << "P5\n" << s->width << " " << s->height << "\n255\n";
    for (int y = 0; y < s->height; ++y) {
      for (int x = 0; x < s->width; ++x) out.put(surface.At(x, y) == UI_RGBTo16(colour) ? '\xff' : '\0');
    }
  }
  // How many pixels differ between our mask and ImageMagick's picture.
  static long CompareAE(const std::filesystem::path& ours, const std::filesystem::path& reference) {
    const std::string out = testsupport::RunTool("compare -metric AE '" + ours.string() + "' '" +
                                                 reference.string() + "' null: 2>&1 || true");
    return std::stol(out);
  }

  ArtFolder art;
  C_ImageList images;
  C_StringTable strings;
  C_FontList fonts;
  ListedWindow listed{200, 100};
  MemorySurface surface{200, 100};
  int32_t icon = 0, small = 0, sound = 0;

  // A control the test keeps (the window frees only controls with C_BIT_REMOVE).
  template <typename T>
  T* Own(T* control) {
    owned.emplace_back(control);
    return control;
  }
  std::vector<std::unique_ptr<C_Base>> owned;
};

// The order of battle: tree 18340, the category buttons 18307 to 18310 (pressed), the eight team
// buttons 18311 to 18325 with their colour boxes, the info and go-to buttons 18335 and 18336. The
// air tasking order: tree 1234000 (cluster 1), the package-flights list 1234001 (cluster 2) and
// the button 15104 between them. Images: the team flags 52000 to 52051, the category headers
// 200100 to 200103, the campaign map's picture 1600010 (two pixels a cell of the sample's grid, a palette image; 1600015
// the same in greys for the special squadron mode) and
// the team icon resources the campaign select screen does not write; the
// route toggle's 50301 and 50302 are the shared arrows of images.lst.
#include "SampleCampaignTrees.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "SampleButton.h"
#include "SampleCampaignScreen.h"
#include "SampleMunitionsScreens.h"
#include "SampleCampaignViews.h"
#include "SampleInfoWindows.h"
#include "SampleCells.h"
#include "ui/resources/ResFileEncoder.h"
#include "ui/resources/TargaFile.h"

namespace {

constexpr int kOobWindow = 17003, kAtoWindow = 15100;

std::string N(int value) { return std::to_string(value); }

void Write(const Installation& data, const std::string& name, const std::string& text) { data.WriteText("Art\\" + name, text); }

struct SampleText {
  int id;
  const char* text;
};
constexpr SampleText kTexts[] = {
    {81, "Air to air"}, {82, "Interdiction"}, {83, "Close air support"}, {84, "Combat air patrol"},
    {85, "Support"}, {86, "Naval"}, {87, "Strike"}, {88, "Air defence suppression"}, {89, "Transport and rescue"},
    {90, "Other"}, {92, "strength"}, {95, "pilots"}, {96, "Air"}, {97, "Land"}, {98, "Naval"}, {99, "Objectives"},
    {100, "Blue"}, {101, "Neutral"}, {102, "Red"}, {103, "Bases"}, {104, "Airfields"}, {105, "Sites"},
    {106, "Industry"}, {107, "Supply"}, {108, "Transport"}, {109, "Facilities"}, {110, "Power"}, {111, "Misc"},
    {118, "Green"}, {119, "Yellow"}, {120, "Orange"}, {1740, "Packages"}, {1741, "Order of battle"},
    {1742, "Air"}, {1743, "Land"}, {1744, "Naval"}, {1745, "Other"}, {1746, "Info"}, {1747, "Go to"},
};

// Each window is the window group of its tab on the campaign screen (its own ID).
std::string Head(int id, int x, int y, int w, int h) {
  return "[WINDOW]\r\n[Setup] " + N(id) + " C_TYPE_NORMAL " + N(w) + " " + N(h) + "\r\n[Group] " + N(id) +
         "\r\n[XY] " + N(x) + " " + N(y) + "\r\n[Font] FONT_NORMAL\r\n[DEPTH] 5\r\n[FILL]\r\n[SETUP] -2 C_TYPE_NORMAL\r\n[XYWH] 0 0 " +
         N(w) + " " + N(h) + "\r\n[COLOR] 30 34 40\r\n";
}

std::string Tree(int id, int x, int y, int w, int h, int cluster) {
  std::string text = "[TREELIST]\r\n[SETUP] " + N(id) + " C_TYPE_NORMAL\r\n[XYWH] " + N(x) + " " + N(y) + " " + N(w) + " " +
                     N(h) + "\r\n[FONT] FONT_NORMAL\r\n[XOFFSET] 12\r\n[YOFFSET] 4\r\n";
  return cluster != 0 ? text + "[CLUSTER] " + N(cluster) + "\r\n" : text;
}

std::string OrderOfBattleWindow() {
  std::string script = "# The order of battle: every team's forces by category, with their filters.\r\n" +
                       Head(kOobWindow, 340, 60, 360, 480);
  for (int k = 0; k < 4; ++k) {
    script += SampleFilledButton(18307 + k, "C_TYPE_TOGGLE", 8 + 86 * k, 8, 80, 22, 1742 + k) + "[STATE] 1\r\n";
  }
  for (int n = 0; n < 8; ++n) {
    script += SampleFilledButton(18311 + 2 * n, "C_TYPE_TOGGLE", 8 + 44 * n, 36, 30, 20, 1742) +
              "[FLAGBITON] C_BIT_INVISIBLE\r\n[STATE] 1\r\n";
    script += "[BOX]\r\n[SETUP] " + N(18312 + 2 * n) + " C_TYPE_NORMAL\r\n[XYWH] " + N(40 + 44 * n) + " 36 8 20\r\n" +
              "[COLOR] 255 255 255\r\n[FLAGBITON] C_BIT_INVISIBLE\r\n";
  }
  script += Tree(18340, 8, 64, 344, 370, 0);
  script += SampleFilledButton(18335, "C_TYPE_NORMAL", 8, 444, 100, 24, 1746);
  script += SampleFilledButton(18336, "C_TYPE_NORMAL", 116, 444, 100, 24, 1747);
  return script;
}

std::string AirTaskingOrderWindow() {
  return "# The air tasking order: the packages by mission group, or the flights of one package.\r\n" +
         Head(kAtoWindow, 340, 60, 380, 480) + SampleFilledButton(15104, "C_TYPE_TOGGLE", 8, 8, 120, 22, 1740) +
         "[STATE] 1\r\n[USERDATA] 0 2\r\n[USERDATA] 1 1\r\n" + Tree(1234000, 8, 40, 364, 430, 1) +
         Tree(1234001, 8, 40, 364, 430, 2);
}

std::vector<uint16_t> Solid(int w, int h, uint16_t colour) { return std::vector<uint16_t>(static_cast<size_t>(w) * h, colour); }

constexpr int kMapImage = 1600010, kSquadronMapImage = 1600015, kMapFile = 1600000, kMapPixelsPerCell = 2;
constexpr const char* kMapName = "CAMPAIGN_MAP";
constexpr const char* kSquadronMapName = "CAMPAIGN_MAP_SQUADRON";

uint16_t Rgb555(int r, int g, int b) { return static_cast<uint16_t>(r << 10 | g << 5 | b); }

// The campaign map's picture of the sample's cells, rows from the north: the sea west of the
// coast, the river, the two roads, the land darkening towards the hills.
std::vector<uint16_t> CampaignMapPicture() {
  const int size = kSampleCellCount * kMapPixelsPerCell;
  std::vector<uint16_t> pixels;
  pixels.reserve(static_cast<size_t>(size) * size);
  for (int row = 0; row < size; ++row) {
    const int y = kSampleCellCount - 1 - row / kMapPixelsPerCell;
    for (int column = 0; column < size; ++column) {
      const int x = column / kMapPixelsPerCell;
      const int hills = std::max(0, 40 - std::max(std::abs(x - kSampleHillX), std::abs(y - kSampleHillY))) / 5;
      if (x < kSampleCoast) {
        pixels.push_back(Rgb555(4, 10, 22));
      } else if (std::abs(x - SampleRiverX(y)) <= 1) {
        pixels.push_back(Rgb555(6, 14, 26));
      } else if (y == kSampleRoadY || x == kSampleRoadX) {
        pixels.push_back(Rgb555(20, 20, 18));
      } else {
        pixels.push_back(Rgb555(12 + hills, 20 - hills, 8));
      }
    }
  }
  return pixels;
}

// The special squadron mode's picture: the same cells in greys, so the relation colours of the
// icons stand out.
std::vector<uint16_t> GreyPicture(std::vector<uint16_t> pixels) {
  for (uint16_t& pixel : pixels) {
    const int grey = ((pixel >> 10 & 31) * 3 + (pixel >> 5 & 31) * 6 + (pixel & 31)) / 10;
    pixel = Rgb555(grey, grey, grey);
  }
  return pixels;
}

struct PaletteImage {
  std::vector<uint8_t> indices;
  std::vector<uint16_t> palette;
};

// The colours of the pixels in order of appearance, and each pixel's index among them.
PaletteImage Palettise(const std::vector<uint16_t>& pixels) {
  PaletteImage image;
  std::map<uint16_t, uint8_t> index;
  image.indices.reserve(pixels.size());
  for (const uint16_t colour : pixels) {
    auto [at, added] = index.try_emplace(colour, static_cast<uint8_t>(image.palette.size()));
    if (added) image.palette.push_back(colour);
    image.indices.push_back(at->second);
  }
  if (image.palette.size() > 256) throw std::runtime_error("the campaign map's picture has too many colours");
  return image;
}

uint16_t ColourOf(int n) { return static_cast<uint16_t>((static_cast<uint32_t>(n) * 0x2345u + 0x1863u) & 0x7FFFu); }

}  // namespace

void WriteSampleCampaignTrees(const Installation& data) {
  std::string strings = "# The campaign screen's order of battle and air tasking order texts.\r\n";
  for (const SampleText& t : kTexts) strings += "[ADDTEXT] " + N(t.id) + " \"" + t.text + "\"\r\n";
  Write(data, "strings\\trees.str", strings);

  std::string images = "# The campaign screen's trees: category headers, team icons.\r\n";
  // The team flags and the map's picture serve the campaign and the tactical engagement screens
  // alike: the main screen's lists, loaded before either, hold them.
  std::string shared = "# The team flags and the campaign map's picture.\r\n";
  auto image = [&](std::string& list, int id, int w, int h, uint16_t colour) {
    const std::string name = "campaign\\trees\\" + N(id) + ".tga";
    data.WriteBytes("Art\\" + name, EncodeTargaFile(w, h, Solid(w, h, colour), false));
    list += "[LOADIMAGE] " + N(id) + " -1 -1 \"art\\" + name + "\"\r\n";
  };
  for (int id = 52000; id <= 52051; ++id) image(shared, id, 28, 18, ColourOf(id));
  for (int id = 200100; id <= 200103; ++id) image(images, id, 16, 16, ColourOf(id));
  for (const int id : {565121100, 565121101, 565122000, 565122001, 565122002, 565122003, 565122004, 565122005, 565122006,
                       565122007, 565123000, 565123001}) {
    ResFileEncoder icons;
    icons.AddImage16("OOB_ICON", 9, 9, Solid(9, 9, ColourOf(id)), true);
    const std::string name = "resource\\oobicon" + N(id - 565120000);
    data.WriteBytes("Art\\" + name + ".idx", icons.IndexFile());
    data.WriteBytes("Art\\" + name + ".rsc", icons.DataFile());
    images += "[LOADRES] " + N(id) + " \"art\\" + name + "\"\r\n";
  }
  // The map draws scaled and shaded by the threat overlay: a palette image, in a resource file.
  const int mapSize = kSampleCellCount * kMapPixelsPerCell;
  ResFileEncoder map;
  const PaletteImage picture = Palettise(CampaignMapPicture());
  map.AddPaletteImage(kMapName, mapSize, mapSize, picture.indices, picture.palette, false);
  const PaletteImage grey = Palettise(GreyPicture(CampaignMapPicture()));
  map.AddPaletteImage(kSquadronMapName, mapSize, mapSize, grey.indices, grey.palette, false);
  data.WriteBytes("Art\\campaign\\map.idx", map.IndexFile());
  data.WriteBytes("Art\\campaign\\map.rsc", map.DataFile());
  shared += "[LOADRES] " + N(kMapFile) + " \"art\\campaign\\map\"\r\n";
  std::string ids = "OOB_ICON 1\r\n" + std::string(kMapName) + " " + N(kMapImage) + "\r\n" + kSquadronMapName + " " +
                    N(kSquadronMapImage) + "\r\n";
  Write(data, "common\\campaign.irc", shared);
  Write(data, "ids\\trees.id", ids);
  Write(data, "campaign\\cp_art.irc", images);
  Write(data, "cp_art.lst", "art\\campaign\\cs_art.irc\r\nart\\campaign\\cp_art.irc\r\nart\\campaign\\cp_views.irc\r\nart\\campaign\\cp_info.irc\r\n");
  Write(data, "cp_res.lst", "art\\campaign\\cs_res.irc\r\nart\\campaign\\cp_art.irc\r\nart\\campaign\\cp_views.irc\r\nart\\campaign\\cp_info.irc\r\n");
  Write(data, "cp_snd.lst", "campaign.snd\r\ncampscreen.snd\r\n");
  Write(data, "campaign\\oob.scf", OrderOfBattleWindow());
  Write(data, "campaign\\ato.scf", AirTaskingOrderWindow());
  Write(data, "cp_scf.lst", SampleCampaignScreenScripts() + SampleMunitionsScreenScripts() +
                                 "art\\campaign\\oob.scf\r\nart\\campaign\\ato.scf\r\n" + SampleCampaignViewsScripts() +
                                 SampleInfoWindowsScripts());
}

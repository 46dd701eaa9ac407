// The set-up screen of the sample menus: one window with five pages. The simulation and sound
// pages are complete; the graphics, controllers and key-mapping pages show their titles.
#include "SampleSetupScreen.h"

#include <initializer_list>
#include <string>
#include <vector>

#include "Installation.h"
#include "SampleButton.h"
#include "ui/resources/TargaFile.h"

namespace {

constexpr int kSetupGroup = 70000, kSetupWindow = 70002;
constexpr int kKnobImage = 70990, kTestSound = 70991, kClickSound = 500010;
constexpr int kSimulationPage = 7001, kGraphicsPage = 7002, kSoundPage = 7003, kControllersPage = 7004, kKeysPage = 7005;
constexpr int kWidth = 960, kHeight = 660;

std::string N(int value) { return std::to_string(value); }

void Write(const Installation& data, const std::string& name, const std::string& text) { data.WriteText("Art\\" + name, text); }

std::string Head() {
  return "[WINDOW]\r\n[Setup] " + N(kSetupWindow) + " C_TYPE_NORMAL " + N(kWidth) + " " + N(kHeight) + "\r\n[Group] " +
         N(kSetupGroup) + "\r\n[XY] 32 54\r\n[Font] FONT_NORMAL\r\n[DEPTH] 6\r\n[ClientArea] 0 0 " + N(kWidth) + " " +
         N(kHeight) + " 0\r\n[FILL]\r\n[SETUP] -2 C_TYPE_NORMAL\r\n[XYWH] 0 0 " + N(kWidth) + " " + N(kHeight) +
         "\r\n[COLOR] 30 34 40\r\n[TEXT]\r\n[SETUP] 70001 C_TYPE_NORMAL\r\n[FONT] FONT_HEADING\r\n[XY] 20 10\r\n"
         "[FGCOLOR] 240 220 150\r\n[SETTEXT] 1800\r\n";
}

std::string Cluster(int cluster) { return cluster != 0 ? "[CLUSTER] " + N(cluster) + "\r\n" : std::string(); }

std::string Text(int id, int x, int y, int text, int cluster, const char* font = "FONT_NORMAL") {
  return "[TEXT]\r\n[SETUP] " + N(id) + " C_TYPE_NORMAL\r\n[FONT] " + font + "\r\n[XYWH] " + N(x) + " " + N(y) +
         " 300 18\r\n[FGCOLOR] 220 226 232\r\n" + (text != 0 ? "[SETTEXT] " + N(text) + "\r\n" : std::string()) +
         Cluster(cluster);
}

std::string Button(int id, const char* type, int x, int y, int w, int label, int cluster = 0) {
  return SampleFilledButton(id, type, x, y, w, 22, label) + Cluster(cluster);
}

std::string UserData(std::initializer_list<int> values) {
  std::string text;
  int index = 0;
  for (const int value : values) text += "[USERDATA] " + N(index++) + " " + N(value) + "\r\n";
  return text;
}

std::string EditBox(int id, int x, int y, int length, int cluster, bool readOnly) {
  return "[EDITBOX]\r\n[SETUP] " + N(id) + " C_TYPE_TEXT\r\n[MAXLEN] " + N(length) + "\r\n[FONT] FONT_NORMAL\r\n[XYWH] " +
         N(x) + " " + N(y) + " 60 18\r\n[FGCOLOR] 255 232 160\r\n[BGCOLOR] 10 12 16\r\n" + Cluster(cluster) +
         (readOnly ? "[FLAGBITOFF] C_BIT_ENABLED\r\n" : "");
}

// A list item: ID, text, penalty and cap.
struct Item {
  int id, text, penalty, cap;
};

std::string List(int id, int x, int y, std::initializer_list<Item> items, int cluster) {
  std::string text = "[LISTBOX]\r\n[SETUP] " + N(id) + " C_TYPE_NORMAL\r\n[FONT] FONT_NORMAL\r\n[XYWH] " + N(x) + " " + N(y) +
                     " 180 18\r\n[NORMCOLOR] 255 232 160\r\n[SELCOLOR] 255 255 255\r\n[BARCOLOR] 40 70 140\r\n";
  for (const Item& item : items) {
    text += "[ADDITEM] " + N(item.id) + " 0 " + N(item.text) + "\r\n[ITEMUSERDATA] " + N(item.id) + " 0 " +
            N(item.penalty) + "\r\n[ITEMUSERDATA] " + N(item.id) + " 1 " + N(item.cap) + "\r\n";
  }
  return text + "[VALUE] " + N(items.begin()->id) + "\r\n" + Cluster(cluster);
}

std::string Slider(int id, int x, int y, int cluster) {
  return "[SLIDER]\r\n[SETUP] " + N(id) + " C_TYPE_HORIZONTAL\r\n[SLIDERIMAGE] " + N(kKnobImage) + "\r\n[XYWH] " + N(x) + " " +
         N(y) + " 210 16\r\n" + Cluster(cluster);
}

// The five page buttons: each shows its page and hides the four others.
std::string PageButtons() {
  const struct {
    int id, cluster, label;
  } pages[] = {{70004, kSimulationPage, 1801}, {70005, kGraphicsPage, 1802}, {70029, kSoundPage, 1803},
               {70028, kControllersPage, 1804}, {70215, kKeysPage, 1805}};
  std::string text;
  int x = 20;
  for (const auto& page : pages) {
    text += Button(page.id, "C_TYPE_RADIO", x, 44, 170, page.label) + "[GROUP] 7000\r\n[USERDATA] 0 " + N(page.cluster) + "\r\n";
    int index = 1;
    for (const auto& other : pages) {
      if (other.id != page.id) text += "[USERDATA] " + N(index++) + " " + N(other.cluster) + "\r\n";
    }
    x += 184;
  }
  return text;
}

std::string SimulationPage() {
  constexpr int c = kSimulationPage;
  const struct {
    int label, name, list;
    std::initializer_list<Item> items;
  } lists[] = {
      {5063, 1810, 70006, {{70007, 1830, 0, 0}, {70008, 1831, 10, 0}}},
      {5064, 1811, 70009, {{70193, 1832, 0, 0}, {70010, 1833, 5, 0}, {70011, 1834, 10, 0}, {70012, 1835, 15, 60}}},
      {5065, 1812, 70017, {{70018, 1832, 0, 0}, {70019, 1833, 5, 0}, {70020, 1835, 10, 0}}},
      {5066, 1813, 70013, {{70014, 1832, 0, 0}, {70015, 1833, 5, 0}, {70016, 1835, 10, 0}}},
      {5067, 1814, 70126, {{70129, 1832, 0, 0}, {70128, 1833, 5, 0}, {70127, 1835, 10, 0}}},
      {5068, 1815, 70130, {{70131, 1832, 0, 0}, {70132, 1833, 5, 0}, {70134, 1835, 10, 0}}},
      {-2, 1816, 70141, {{70138, 1836, 0, 0}, {70139, 1837, 0, 0}, {70140, 1838, 0, 0}, {70144, 1839, 0, 0}}},
  };
  std::string text;
  int y = 90;
  for (const auto& l : lists) {
    text += Text(l.label, 20, y + 2, l.name, c) + List(l.list, 220, y, l.items, c);
    y += 28;
  }
  const struct {
    int id, label, penalty, cap;
  } toggles[] = {{70022, 1820, 10, 0}, {70026, 1821, 5, 0},  {70023, 1822, 5, 0},  {70024, 1823, 10, 0},
                 {70021, 1824, 10, 0}, {70025, 1825, 5, 0},  {70099, 1826, 10, 70}, {70100, 1827, 5, 0},
                 {70207, 1828, 0, 0},  {70209, 1829, 0, 0},  {70035, 1840, 0, 0}};
  y = 90;
  for (const auto& t : toggles) {
    text += Button(t.id, "C_TYPE_TOGGLE", 480, y, 260, t.label, c) + UserData({t.penalty, t.cap});
    y += 28;
  }
  text += Text(-2, 20, y + 2, 1841, c) + EditBox(70124, 220, y, 4, c, false);
  text += Text(-2, 20, 420, 1842, c) + EditBox(70030, 220, 420, 3, c, true);
  text += Text(-2, 20, 448, 1843, c);
  text += "[LISTBOX]\r\n[SETUP] 70031 C_TYPE_NORMAL\r\n[FONT] FONT_NORMAL\r\n[XYWH] 220 448 180 18\r\n"
          "[NORMCOLOR] 255 232 160\r\n[SELCOLOR] 255 255 255\r\n[BARCOLOR] 40 70 140\r\n";
  const int thresholds[] = {90, 70, 40, 0};
  for (int row = 0; row < 4; ++row) {
    const int item = 40328 + row;
    text += "[ADDITEM] " + N(item) + " 0 " + N(1844 + row) + "\r\n[ITEMUSERDATA] " + N(item) + " 0 " + N(thresholds[row]) + "\r\n";
  }
  return text + "[VALUE] 40328\r\n" + Cluster(c);
}

std::string SoundPage() {
  constexpr int c = kSoundPage;
  // Slider, its test toggle (0: none), label, sound, kind, volume entry.
  const struct {
    int slider, test, label, sound, kind, entry;
  } rows[] = {{70059, 70060, 1850, 100, 4, 0},         {70061, 70062, 1851, 101, 4, 1},
              {70063, 70064, 1852, 102, 4, 2},         {70065, 70066, 1853, 0, 1, 3},
              {70067, 70068, 1854, 1, 1, 4},           {70069, 70070, 1855, 103, 4, 5},
              {70071, 0, 1856, 0, 3, 6},               {70073, 70074, 1857, kClickSound, 2, 7},
              {70075, 70076, 1858, 104, 4, 8},         {70147, 0, 1859, 0, 5, 9}};
  std::string text;
  int y = 90;
  for (const auto& r : rows) {
    text += Text(-2, 20, y, r.label, c) + Slider(r.slider, 220, y, c) + UserData({r.sound, r.kind, r.entry});
    if (r.test != 0) text += Button(r.test, "C_TYPE_TOGGLE", 450, y - 3, 100, 1860, c) + UserData({r.sound, r.kind, r.entry});
    y += 30;
  }
  text += Button(70203, "C_TYPE_TOGGLE", 600, 90, 300, 1861, c) + Button(70204, "C_TYPE_TOGGLE", 600, 120, 300, 1862, c);
  return text;
}

std::string LaterPage(int cluster, int title) { return Text(-2, 20, 90, title, cluster, "FONT_HEADING"); }

std::string Frame() {
  return Text(70039, 20, kHeight - 80, 0, 0) + Text(70220, 20, kHeight - 24, 0, 0) + Text(70221, 320, kHeight - 24, 0, 0) +
         Button(70226, "C_TYPE_TOGGLE", 620, kHeight - 80, 200, 1867) + Button(70110, "C_TYPE_TOGGLE", 830, kHeight - 80, 110, 1868) +
         Button(70036, "C_TYPE_NORMAL", 20, kHeight - 52, 180, 1863) + "[GROUP] 50000\r\n" +
         Button(70033, "C_TYPE_NORMAL", 500, kHeight - 52, 140, 1864) +
         Button(16027, "C_TYPE_NORMAL", 650, kHeight - 52, 140, 113) + "[GROUP] " + N(kSetupGroup) + "\r\n" +
         Button(80001, "C_TYPE_NORMAL", 800, kHeight - 52, 140, 1865) + "[GROUP] " + N(kSetupGroup) + "\r\n";
}

struct Line {
  int id;
  const char* text;
};
constexpr Line kTexts[] = {
    {197, "Keyboard"}, {661, "Axis Detection"},
    {1800, "Setup"}, {1801, "Simulation"}, {1802, "Graphics"}, {1803, "Sound"}, {1804, "Controllers"},
    {1805, "Key Mapping"}, {1806, "Graphics settings"}, {1807, "Controller settings"}, {1808, "Key assignments"},
    {1810, "Flight model"}, {1811, "Avionics"}, {1812, "Weapon effects"}, {1813, "Autopilot"},
    {1814, "Landing and taxi"}, {1815, "Padlock"}, {1816, "Cockpit panels"},
    {1820, "Unlimited fuel"}, {1821, "Unlimited chaff and flares"}, {1822, "Blackout off"},
    {1823, "Invulnerable"}, {1824, "No collisions"}, {1825, "Easy refuelling"}, {1826, "Unlimited stores"},
    {1827, "No padlock limits"}, {1828, "Sun glare test"}, {1829, "Full sun glare"}, {1840, "Labels"},
    {1830, "Accurate"}, {1831, "Simplified"}, {1832, "Realistic"}, {1833, "Standard"}, {1834, "Easy"},
    {1835, "Simple"}, {1836, "None"}, {1837, "Front"}, {1838, "Full"}, {1839, "Virtual"},
    {1841, "Recording size (MB)"}, {1842, "Realism rating"}, {1843, "Preset"},
    {1844, "Ace"}, {1845, "Veteran"}, {1846, "Cadet"}, {1847, "Rookie"},
    {1850, "Engine"}, {1851, "Cockpit"}, {1852, "Weapons"}, {1853, "Radio 1"}, {1854, "Radio 2"},
    {1855, "Effects"}, {1856, "Music"}, {1857, "Menu sounds"}, {1858, "Outside"}, {1859, "Master"},
    {1860, "Test"}, {1861, "Speak my own radio calls"}, {1862, "Radio chatter in the menus"},
    {1863, "Pilot"}, {1864, "Apply"}, {1865, "Cancel"}, {1867, "Skip the intro"}, {1868, "Hints"},
};

std::vector<uint16_t> Knob() {
  std::vector<uint16_t> pixels;
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 10; ++x) pixels.push_back(x == 0 || x == 9 || y == 0 || y == 15 ? 0x39E7 : 0x6F7B);
  }
  return pixels;
}

}  // namespace

void WriteSampleSetupScreen(const Installation& data) {
  std::string strings = "# The set-up screen's texts.\r\n";
  for (const Line& t : kTexts) strings += "[ADDTEXT] " + N(t.id) + " \"" + t.text + "\"\r\n";
  Write(data, "strings\\setup.str", strings);

  const std::string images = "# The set-up screen's slider knob.\r\n[LOADIMAGE] " + N(kKnobImage) +
                             " -1 -1 \"art\\setup\\knob.tga\"\r\n";
  Write(data, "st_art.lst", "art\\setup\\st_art.irc\r\n");
  Write(data, "st_res.lst", "art\\setup\\st_art.irc\r\n");
  Write(data, "setup\\st_art.irc", images);
  data.WriteBytes("Art\\setup\\knob.tga", EncodeTargaFile(10, 16, Knob(), false));
  Write(data, "st_snd.lst", "setup.snd\r\n");
  data.WriteText("sounds\\setup.snd", "# The set-up screen's test sound.\r\n[LOADSOUND] " + N(kTestSound) +
                                          " 0 \"sounds\\menu\\chime.wav\"\r\n");
  Write(data, "st_scf.lst", "art\\setup\\setup.scf\r\n");
  Write(data, "setup\\setup.scf", "# The set-up screen: five pages of one window.\r\n" + Head() + PageButtons() +
                                      SimulationPage() + LaterPage(kGraphicsPage, 1806) + SoundPage() +
                                      LaterPage(kControllersPage, 1807) + LaterPage(kKeysPage, 1808) + Frame());
}

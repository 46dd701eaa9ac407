// The set-up screen of the sample menus: one window with five pages, the graphics page's window of
// advanced display switches, and the graphics preview's scene (art\main\viewer.dat): a camera
// over the sample airbase, two fighters and features shown from detail levels 1 to 5.
#include "SampleSetupScreen.h"

#include <initializer_list>
#include <string>
#include <vector>

#include "Installation.h"
#include "SampleButton.h"
#include "SampleTerrain.h"
#include "ui/resources/TargaFile.h"
#include "ui/screens/setup/ViewerFile.h"

namespace {

// The window's number and its group's number differ. Frame names the group again in the [GROUP]
// lines of buttons 16027 and 80001, so a new group number set here reaches them too.
constexpr int kSetupGroup = 70000, kSetupWindow = 70002;
// kKnobImage joins the [LOADIMAGE] line of st_art.irc to the [SLIDERIMAGE] line of each slider.
// kClickSound is the sound that SoundPage gives to its menu sounds row.
constexpr int kKnobImage = 70990, kTestSound = 70991, kClickSound = 500010;
// These are cluster numbers: a page's controls carry its number, and PageButtons puts the same
// five numbers in the user data of its buttons.
constexpr int kSimulationPage = 7001, kGraphicsPage = 7002, kSoundPage = 7003, kControllersPage = 7004, kKeysPage = 7005;
constexpr int kWidth = 960, kHeight = 660;
// The controllers page's stick box (client area 1); the key list and the graphics preview share
// client area 2 (on their own pages).
constexpr int kStickBoxX = 680, kStickBoxY = 380, kStickBox = 120;
// Controls in this area are placed from its own corner: the key row of KeysPage starts at 0 0 and
// ends with a divider at 460 - 5 = 455. On the graphics page the settings have to stay left of x
// 480, where the area begins.
constexpr int kKeyListX = 480, kKeyListY = 90, kKeyListW = 460, kKeyListH = 440;
constexpr int kAdvancedWindow = 300302, kAdvancedClose = 300303;
// The user data of the page buttons does not name cluster 8005, so the capture panel is not part
// of what those buttons switch.
constexpr int kCapturePanel = 8005, kKeyFileNameText = 70208, kThrottleDetent = 70149;

std::string N(int value) { return std::to_string(value); }

// The name is relative to the Art folder, while the art paths inside the written list files are
// spelled out from "art\".
void Write(const Installation& data, const std::string& name, const std::string& text) { data.WriteText("Art\\" + name, text); }

// The last number of each [ClientArea] line is the area's index, which Client names later: 0 is
// the whole window, 1 the stick box and 2 the key list. Head opens the window, so its text has to
// precede all the controls.
std::string Head() {
  return "[WINDOW]\r\n[Setup] " + N(kSetupWindow) + " C_TYPE_NORMAL " + N(kWidth) + " " + N(kHeight) + "\r\n[Group] " +
         N(kSetupGroup) + "\r\n[XY] 32 54\r\n[Font] FONT_NORMAL\r\n[DEPTH] 6\r\n[ClientArea] 0 0 " + N(kWidth) + " " +
         N(kHeight) + " 0\r\n[ClientArea] " + N(kStickBoxX) + " " + N(kStickBoxY) + " " + N(kStickBox) + " " +
         N(kStickBox) + " 1\r\n[ClientArea] " + N(kKeyListX) + " " + N(kKeyListY) + " " + N(kKeyListW) + " " +
         N(kKeyListH) + " 2\r\n[FILL]\r\n[SETUP] -2 C_TYPE_NORMAL\r\n[XYWH] 0 0 " + N(kWidth) + " " + N(kHeight) +
         "\r\n[COLOR] 30 34 40\r\n[TEXT]\r\n[SETUP] 70001 C_TYPE_NORMAL\r\n[FONT] FONT_HEADING\r\n[XY] 20 10\r\n"
         "[FGCOLOR] 240 220 150\r\n[SETTEXT] 1800\r\n";
}

// Cluster 0 means that the control belongs to no page and gets no line at all, as with the
// controls of Frame.
std::string Cluster(int cluster) { return cluster != 0 ? "[CLUSTER] " + N(cluster) + "\r\n" : std::string(); }

// Text 0 leaves out [SETTEXT], so the control starts blank. The result ends right after this
// control's own lines, which lets a caller append Client or a flag line that still applies to it.
std::string Text(int id, int x, int y, int text, int cluster, const char* font = "FONT_NORMAL") {
  return "[TEXT]\r\n[SETUP] " + N(id) + " C_TYPE_NORMAL\r\n[FONT] " + font + "\r\n[XYWH] " + N(x) + " " + N(y) +
         " 300 18\r\n[FGCOLOR] 220 226 232\r\n" + (text != 0 ? "[SETTEXT] " + N(text) + "\r\n" : std::string()) +
         Cluster(cluster);
}

std::string Button(int id, const char* type, int x, int y, int w, int label, int cluster = 0) {
  return SampleFilledButton(id, type, x, y, w, 22, label) + Cluster(cluster);
}

// The slot is the value's position, so the order of the arguments is the meaning: {10, 70} gives
// "[USERDATA] 0 10" and "[USERDATA] 1 70". It must directly follow the control that is to hold the
// values.
std::string UserData(std::initializer_list<int> values) {
  std::string text;
  int index = 0;
  for (const int value : values) text += "[USERDATA] " + N(index++) + " " + N(value) + "\r\n";
  return text;
}

// A read-only box is an ordinary one with its enabled bit cleared. The length limits the
// characters, not the width, which stays 60.
std::string EditBox(int id, int x, int y, int length, int cluster, bool readOnly) {
  return "[EDITBOX]\r\n[SETUP] " + N(id) + " C_TYPE_TEXT\r\n[MAXLEN] " + N(length) + "\r\n[FONT] FONT_NORMAL\r\n[XYWH] " +
         N(x) + " " + N(y) + " 60 18\r\n[FGCOLOR] 255 232 160\r\n[BGCOLOR] 10 12 16\r\n" + Cluster(cluster) +
         (readOnly ? "[FLAGBITOFF] C_BIT_ENABLED\r\n" : "");
}

// A list item: ID, text, penalty and cap.
struct Item {
  // The penalty goes to the item's user data slot 0 and the cap to slot 1, the same order in which
  // SimulationPage gives them to its toggles. A cap of 0 is written like any other value.
  int id, text, penalty, cap;
};

// Needs at least one item, because the first one's ID becomes the starting [VALUE]; the order of
// the items therefore chooses the default. Item {70012, 1835, 15, 60} becomes "[ADDITEM] 70012 0
// 1835" with user data "0 15" and "1 60".
std::string List(int id, int x, int y, std::initializer_list<Item> items, int cluster) {
  std::string text = "[LISTBOX]\r\n[SETUP] " + N(id) + " C_TYPE_NORMAL\r\n[FONT] FONT_NORMAL\r\n[XYWH] " + N(x) + " " + N(y) +
                     " 180 18\r\n[NORMCOLOR] 255 232 160\r\n[SELCOLOR] 255 255 255\r\n[BARCOLOR] 40 70 140\r\n";
  for (const Item& item : items) {
    text += "[ADDITEM] " + N(item.id) + " 0 " + N(item.text) + "\r\n[ITEMUSERDATA] " + N(item.id) + " 0 " +
            N(item.penalty) + "\r\n[ITEMUSERDATA] " + N(item.id) + " 1 " + N(item.cap) + "\r\n";
  }
  return text + "[VALUE] " + N(items.begin()->id) + "\r\n" + Cluster(cluster);
}

// The knob is named by image number only, so the slider depends on st_art.irc loading kKnobImage.
// Callers append UserData straight after it.
std::string Slider(int id, int x, int y, int cluster) {
  return "[SLIDER]\r\n[SETUP] " + N(id) + " C_TYPE_HORIZONTAL\r\n[SLIDERIMAGE] " + N(kKnobImage) + "\r\n[XYWH] " + N(x) + " " +
         N(y) + " 210 16\r\n" + Cluster(cluster);
}

// The five page buttons: each shows its page and hides the four others.
std::string PageButtons() {
  // Each entry ties a button to the cluster it shows. At 184 apart the five buttons start at 20,
  // 204, 388, 572 and 756, and the last ends at 926 in a window 960 wide; a sixth would not fit.
  const struct {
    int id, cluster, label;
  } pages[] = {{70004, kSimulationPage, 1801}, {70005, kGraphicsPage, 1802}, {70029, kSoundPage, 1803},
               {70028, kControllersPage, 1804}, {70215, kKeysPage, 1805}};
  std::string text;
  int x = 20;
  for (const auto& page : pages) {
    // Slot 0 is the page to show. The shared [GROUP] 7000 makes the five radio buttons one set.
    text += Button(page.id, "C_TYPE_RADIO", x, 44, 170, page.label) + "[GROUP] 7000\r\n[USERDATA] 0 " + N(page.cluster) + "\r\n";
    int index = 1;
    for (const auto& other : pages) {
      // The other clusters fill slots 1 to 4 in table order, without a gap for the button's own
      // page. The graphics button gets 7002 in slot 0, then 7001, 7003, 7004 and 7005.
      if (other.id != page.id) text += "[USERDATA] " + N(index++) + " " + N(other.cluster) + "\r\n";
    }
    x += 184;
  }
  return text;
}

std::string SimulationPage() {
  constexpr int c = kSimulationPage;
  // The item arrays behind the initializer lists live exactly as long as this local table. It may
  // be read here, but a copy of a row kept after the function returns would point at items that
  // are gone.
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
  // The toggles start again at the top in the right-hand column. What y holds after this loop also
  // places the recording size row below: 90 + 11 * 28 = 398.
  y = 90;
  for (const auto& t : toggles) {
    text += Button(t.id, "C_TYPE_TOGGLE", 480, y, 260, t.label, c) + UserData({t.penalty, t.cap});
    y += 28;
  }
  // This row follows y, while the rating and preset rows stand fixed at 420 and 448. With eleven
  // toggles the box covers 398 to 416 and just clears them; a twelfth toggle would move it to 426,
  // onto the rating row.
  text += Text(-2, 20, y + 2, 1841, c) + EditBox(70124, 220, y, 4, c, false);
  text += Text(-2, 20, 420, 1842, c) + EditBox(70030, 220, 420, 3, c, true);
  text += Text(-2, 20, 448, 1843, c);
  // Written out by hand since List would also give each item a second user data slot; a preset has
  // only its threshold, in slot 0.
  text += "[LISTBOX]\r\n[SETUP] 70031 C_TYPE_NORMAL\r\n[FONT] FONT_NORMAL\r\n[XYWH] 220 448 180 18\r\n"
          "[NORMCOLOR] 255 232 160\r\n[SELCOLOR] 255 255 255\r\n[BARCOLOR] 40 70 140\r\n";
  // The thresholds, the item IDs from 40328 and the text IDs from 1844 all run in step. Row 2 is
  // item 40330 with text 1846, "Cadet", and threshold 40, so a reordering has to change the texts
  // as well.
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
  // The slider and its test toggle get the same three values in the same slots, sound, kind and
  // volume entry, so that both speak of one volume. The entries count up with the rows, 0 to 9.
  // The music and master rows have no test toggle.
  for (const auto& r : rows) {
    text += Text(-2, 20, y, r.label, c) + Slider(r.slider, 220, y, c) + UserData({r.sound, r.kind, r.entry});
    if (r.test != 0) text += Button(r.test, "C_TYPE_TOGGLE", 450, y - 3, 100, 1860, c) + UserData({r.sound, r.kind, r.entry});
    y += 30;
  }
  text += Button(70203, "C_TYPE_TOGGLE", 600, 90, 300, 1861, c) + Button(70204, "C_TYPE_TOGGLE", 600, 120, 300, 1862, c);
  return text;
}

// Appended after a control's own lines, it moves that control into the numbered area of Head, and
// the control's position then counts from that area's corner.
std::string Client(int client) { return "[CLIENT] " + N(client) + "\r\n"; }

// A filled bar or marker.
std::string Bar(int id, int x, int y, int w, int h, const char* colour, int cluster) {
  return "[LINE]\r\n[SETUP] " + N(id) + " C_TYPE_NORMAL\r\n[XYWH] " + N(x) + " " + N(y) + " " + N(w) + " " + N(h) +
         "\r\n[COLOR] " + colour + "\r\n" + Cluster(cluster);
}

// One row per control role: label, device list, reverse toggle, centre (the throttle's detent)
// and detect buttons, and the axis bar; the stick box with its marker and the hat indicators.
std::string ControllersPage() {
  // A 0 in the table means that the role has no such control. The flight stick has no reverse
  // toggle, detect button or bar, while each role has a list and a centre button, so those two are
  // made without a test.
  constexpr int c = kControllersPage;
  const struct {
    int name, label, list, reverse, centre, detect, bar;
  } roles[] = {{1880, -2, 70137, 0, 70046, 0, 0},           {1881, 70263, 70235, 70236, 70148, 70237, 70037},
               {1882, 70262, 70230, 70231, 70232, 70233, 70038}, {1883, 70264, 70242, 70243, 70244, 70245, 70246},
               {1884, 70265, 70247, 70248, 70249, 70250, 70251}, {1885, 70266, 70252, 70253, 70254, 70255, 70256},
               {1886, 70267, 70257, 70258, 70259, 70260, 70261}};
  std::string text;
  int y = 90;
  for (const auto& r : roles) {
    // The list starts with the one item 2, "Keyboard", which List also makes the selected value.
    text += Text(r.label, 20, y + 2, r.name, c) + List(r.list, 160, y, {{2, 197, 0, 0}}, c);
    if (r.reverse != 0) text += Button(r.reverse, "C_TYPE_TOGGLE", 360, y, 90, 1887, c);
    // Button 70148 is the throttle's, and it reads "Detent" where the other roles read "Centre".
    text += Button(r.centre, "C_TYPE_NORMAL", 460, y, 90, r.centre == 70148 ? 1889 : 1888, c);
    if (r.detect != 0) text += Button(r.detect, "C_TYPE_NORMAL", 560, y, 90, 1890, c);
    if (r.bar != 0) text += Bar(r.bar, 670, y + 4, 200, 12, "140 150 130", c);
    // The marker belongs to the throttle's bar 70037 alone. It starts at 670 + 200 = 870, the
    // bar's right end, and at 16 high against 12 it stands out by 2 above and below.
    if (r.bar == 70037) text += Bar(kThrottleDetent, 870, y + 2, 1, 16, "255 232 160", c);
    y += 40;
  }
  // The marker is 8 wide and starts at 56, so its middle is at 60, the centre of the 120 wide
  // stick box. A new box size needs a new start here.
  text += Bar(70088, 56, 56, 8, 8, "255 232 160", c) + Client(1);
  // The four toggles form a cross round 860, 430: top, left, right and bottom, each 40 away. Their
  // IDs do not run in that order, so check the position before changing one.
  const struct {
    int id, x, y;
  } hats[] = {{70042, 860, 390}, {70041, 820, 430}, {70040, 900, 430}, {70043, 860, 470}};
  for (const auto& h : hats) text += Button(h.id, "C_TYPE_TOGGLE", h.x, h.y, 30, 1891, c);
  text += Text(70093, 840, 510, 1892, c) + Text(70271, 20, 390, 1893, c);
  return text;
}

// The key list's template row in client area 2, the key file's name and buttons, and the
// capture panel (cluster 8005) with the conflict texts.
std::string KeysPage() {
  constexpr int c = kKeysPage;
  std::string text = Text(-2, 20, 92, 1894, c) + Text(kKeyFileNameText, 120, 92, 0, c) +
                     Button(70125, "C_TYPE_NORMAL", 20, 120, 140, 1870, c) + Button(70057, "C_TYPE_NORMAL", 170, 120, 140, 1871, c);
  // SampleFilledButton is called directly because Button would make the row 22 high instead of 18.
  // Label 18 is "Unassigned". The row's four parts, button, divider, text and second divider, each
  // need their own Client(2), or they would be placed from the window's corner.
  text += SampleFilledButton(100000, "C_TYPE_NORMAL", 0, 0, 220, 18, 18) + Client(2) + Cluster(c);
  text += Text(110000, 240, 1, 0, c) + Client(2);
  text += Bar(120000, 230, 0, 1, 20, "190 190 191", c) + Client(2);
  text += Bar(130000, kKeyListW - 5, 0, 1, 20, "190 190 191", c) + Client(2);
  // From here on the controls take the panel's cluster instead of the page's. The texts given as 0
  // start blank; the captions 1872 and 1873 stand to the left of two of them.
  constexpr int p = kCapturePanel;
  text += Text(70085, 20, 530, 0, p) + Text(70101, 20, 552, 0, p) + Text(70241, 20, 574, 0, p);
  text += Text(70224, 360, 530, 1872, p) + Text(70225, 480, 530, 0, p);
  text += Text(70239, 360, 552, 1873, p) + Text(70240, 480, 552, 0, p);
  text += Button(70222, "C_TYPE_NORMAL", 760, 528, 120, 1874, p) + Button(70227, "C_TYPE_NORMAL", 760, 554, 120, 1875, p) +
          Button(70223, "C_TYPE_NORMAL", 760, 580, 120, 1876, p);
  return text;
}

// A drop-down list the page fills by code.
std::string CodeList(int id, int x, int y, int cluster) {
  // Unlike List it writes no items and no [VALUE], so the list is empty until code fills it.
  return "[LISTBOX]\r\n[SETUP] " + N(id) + " C_TYPE_NORMAL\r\n[FONT] FONT_NORMAL\r\n[XYWH] " + N(x) + " " + N(y) +
         " 300 18\r\n[NORMCOLOR] 255 232 160\r\n[SELCOLOR] 255 255 255\r\n[BARCOLOR] 40 70 140\r\n" + Cluster(cluster);
}

// The graphics page in the left half; the preview in client area 2 on the right, its control made
// by code.
std::string GraphicsPage() {
  // The blocks are stacked by hand: four lists from 90 end before 194, two rows of toggles take
  // 196 to 244, and seven sliders from 254 end before 436, above the buttons at 446. One more list
  // or slider means moving what lies below it.
  constexpr int c = kGraphicsPage;
  std::string text;
  const struct {
    int list, label;
  } lists[] = {{70120, 1957}, {70122, 1958}, {70118, 1959}, {70272, 1960}};
  int y = 90;
  for (const auto& l : lists) {
    text += Text(-2, 20, y + 2, l.label, c) + CodeList(l.list, 130, y, c);
    y += 26;
  }
  const struct {
    int id, x, y, label;
  } toggles[] = {{70136, 20, 196, 1961}, {70080, 170, 196, 1962}, {70081, 320, 196, 1963},
                 {70082, 20, 222, 1964}, {70095, 170, 222, 1965}, {70083, 320, 222, 1966}};
  for (const auto& t : toggles) text += Button(t.id, "C_TYPE_TOGGLE", t.x, t.y, 140, t.label, c);
  const struct {
    int slider, box, label;
  } sliders[] = {{70097, 70107, 1967}, {70096, 70108, 1968}, {70078, 70109, 1969}, {70079, 70105, 1970},
                 {70098, 70106, 1971}, {70145, 70146, 1972}, {70143, 70142, 1973}};
  y = 254;
  for (const auto& s : sliders) {
    // The box is 18 high and the slider 16, so starting the box 1 higher centres the two on each
    // other. The box is read-only.
    text += Text(-2, 20, y, s.label, c) + Slider(s.slider, 150, y, c) + EditBox(s.box, 380, y - 1, 3, c, true);
    y += 26;
  }
  text += Button(70123, "C_TYPE_NORMAL", 20, 446, 140, 1974, c) + Button(300301, "C_TYPE_NORMAL", 170, 446, 140, 1975, c);
  // Shown only while the preview is built, so in no cluster.
  text += Text(70094, kKeyListX, kKeyListY + kKeyListH + 4, 1976, 0) + "[FLAGBITON] C_BIT_INVISIBLE\r\n";
  return text;
}

// Window 300302: the display switches and the texture setting, with a close button.
std::string AdvancedGraphicsWindow() {
  // The window is a group of its own, with its number as the group's. Its controls pass cluster 0,
  // so the page buttons do not reach them, and its title reuses text 1975 of the button labelled
  // "Advanced".
  constexpr int w = 360, h = 300;
  std::string text = "[WINDOW]\r\n[Setup] " + N(kAdvancedWindow) + " C_TYPE_NORMAL " + N(w) + " " + N(h) +
                     "\r\n[Group] " + N(kAdvancedWindow) + "\r\n[XY] 300 200\r\n[Font] FONT_NORMAL\r\n[DEPTH] 7\r\n"
                     "[ClientArea] 0 0 " + N(w) + " " + N(h) + " 0\r\n[FILL]\r\n[SETUP] -2 C_TYPE_NORMAL\r\n[XYWH] 0 0 " +
                     N(w) + " " + N(h) + "\r\n[COLOR] 30 34 40\r\n" + Text(-2, 20, 10, 1975, 0, "FONT_HEADING");
  const struct {
    int id, label;
  } toggles[] = {{70152, 1977}, {70153, 1978}, {70155, 1979}, {70163, 1980}, {70165, 1981}, {70269, 1982}, {70273, 1983}};
  int y = 40;
  for (const auto& t : toggles) {
    text += Button(t.id, "C_TYPE_TOGGLE", 20, y, 320, t.label);
    y += 26;
  }
  // After seven toggles y is 40 + 7 * 26 = 222, so the list stands at 226 and the close button at
  // 300 - 34 = 266. The first item, "Low", is the starting value.
  text += List(70157, 20, y + 4, {{70158, 1984, 0, 0}, {70159, 1985, 0, 0}, {70160, 1986, 0, 0}, {70161, 1987, 0, 0}}, 0);
  text += Button(kAdvancedClose, "C_TYPE_NORMAL", 220, h - 34, 120, 1988);
  return text;
}

// Two fighters by the runway, a hangar, buildings and warehouses shown from levels 1 to 5, seen
// from 300 feet up south-west of them.
ViewerScene SampleViewerScene() {
  ViewerScene scene;
  // Heights grow downward in this scene, so the ground is the negated airbase height and a smaller
  // number is higher up. The fighters at ground - 6 therefore stand 6 above the ground, and the
  // camera's -300 is upward.
  const float ground = -kSampleAirbaseHeight;
  scene.header = ViewerHeader{kSampleAirbaseX + 0.5f, kSampleAirbaseY + 0.5f, ground, -8.0f, 0.0f, 20.0f,
                              -1800.0f, -700.0f, -300.0f};
  constexpr float kFighter = 101;
  scene.objects = {{kFighter, 0, 0, ground - 6, 0, 0, 0.6f}, {kFighter, 120, 90, ground - 6, 0, 0, 0.6f}};
  // The second number of each feature is its detail level. The five rows use 1 to 5 once each, so
  // every step of the setting changes what can be seen.
  scene.features = {{311, 1, -300, 250, ground, 0.3f}, {331, 2, 200, -250, ground, 0},
                    {351, 3, 450, 300, ground, 1.2f},  {331, 4, -200, -350, ground, 0.5f},
                    {311, 5, 600, -100, ground, 0.9f}};
  return scene;
}

// These controls belong to no cluster and so stay whichever page is shown. They are placed from
// the window's bottom edge, at 580, 608 and 636 for a height of 660. Each [GROUP] line applies to
// the button directly before it.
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
// The script pieces above refer to these texts by number, so an ID must keep its meaning. The
// texts are written between double quotes without escaping and must not contain one. The %d in 636
// is written out as it stands, a place for one number.
constexpr Line kTexts[] = {
    {197, "Keyboard"}, {661, "Axis Detection"},
    {14, "Button"}, {17, "No description"}, {18, "Unassigned"}, {229, "Load a key file"}, {230, "Save the keys as"},
    {242, "Note"}, {243, "Key File"}, {322, "Ctrl"}, {323, "Shift"}, {324, "Alt"},
    // The tape viewer's refusal of a tape (its title is 243).
    {635, "This tape was made by an older version and cannot be played."}, {636, "Tape version %d cannot be played."},
    {330, "Apps"}, {331, "At"}, {332, "AX"}, {333, "Backspace"}, {334, "Caps Lock"}, {335, "Circumflex"},
    {336, "Convert"}, {337, "Delete"}, {338, "Down"}, {339, "End"}, {340, "Esc"}, {341, "F1"}, {342, "F10"},
    {343, "F11"}, {344, "F12"}, {345, "F13"}, {346, "F14"}, {347, "F15"}, {348, "F2"}, {349, "F3"}, {350, "F4"},
    {351, "F5"}, {352, "F6"}, {353, "F7"}, {354, "F8"}, {355, "F9"}, {356, "Grave"}, {357, "Home"}, {358, "Insert"},
    {359, "Kana"}, {360, "Kanji"}, {361, "Left"}, {362, "Left Windows"}, {363, "No Convert"}, {364, "Num Lock"},
    {365, "Num 0"}, {366, "Num 1"}, {367, "Num 2"}, {368, "Num 3"}, {369, "Num 4"}, {370, "Num 5"}, {371, "Num 6"},
    {372, "Num 7"}, {373, "Num 8"}, {374, "Num 9"}, {375, "Num ,"}, {376, "Num Enter"}, {377, "Num ="},
    {378, "Num -"}, {379, "Num ."}, {380, "Num +"}, {381, "Num /"}, {382, "Num *"}, {383, "Page Down"},
    {384, "Page Up"}, {385, "Enter"}, {386, "Right"}, {387, "Right Windows"}, {388, "Scroll Lock"}, {389, "Space"},
    {390, "Stop"}, {391, "Print Screen"}, {392, "Tab"}, {393, "Underline"}, {394, "Unlabeled"}, {395, "Up"},
    {396, "Yen"}, {405, "Up"}, {406, "Up Right"}, {407, "Right"}, {408, "Down Right"}, {409, "Down"},
    {410, "Down Left"}, {411, "Left"}, {412, "Up Left"}, {413, "Hat"},
    {1870, "Save as"}, {1871, "Load"}, {1872, "Now on:"}, {1873, "Button now on:"}, {1874, "Assign"}, {1875, "Clear"},
    {1876, "Cancel"}, {1880, "Flight stick"}, {1881, "Throttle"}, {1882, "Rudder"}, {1883, "Cursor X"},
    {1884, "Cursor Y"}, {1885, "Radar zoom"}, {1886, "Antenna elevation"}, {1887, "Reverse"}, {1888, "Centre"},
    {1889, "Detent"}, {1890, "Detect"}, {1891, "+"}, {1892, "Hat"}, {1893, "No head tracker"}, {1894, "Key file:"},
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
    {1957, "Driver"}, {1958, "Device"}, {1959, "Mode"}, {1960, "Cockpit"}, {1961, "Shading"}, {1962, "Haze"},
    {1963, "Effects"}, {1964, "Filtering"}, {1965, "Textures"}, {1966, "Preview"}, {1967, "Object detail"},
    {1968, "Features"}, {1969, "Object size"}, {1970, "Terrain textures"}, {1971, "View distance"},
    {1972, "Special effects"}, {1973, "Player bubble"}, {1974, "Defaults"}, {1975, "Advanced"},
    {1976, "Building the preview..."}, {1977, "Hardware cockpit"}, {1978, "Anisotropic filtering"},
    {1979, "Display switch"}, {1980, "Texture switch"}, {1981, "Windowed"}, {1982, "Mip-mapped objects"},
    {1983, "Render switch"}, {1984, "Low"}, {1985, "Medium"}, {1986, "High"}, {1987, "Highest"}, {1988, "Close"},
    {1863, "Pilot"}, {1864, "Apply"}, {1865, "Cancel"}, {1867, "Skip the intro"}, {1868, "Hints"},
};

// Gives the pixels row by row, 10 wide and 16 high, with a border one pixel wide in a second
// colour. The 160 values must agree with the 10 and 16 that WriteSampleSetupScreen passes to
// EncodeTargaFile.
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

  // The path in this line has to match where the knob's picture is written below, and the number
  // has to match the sliders' [SLIDERIMAGE].
  const std::string images = "# The set-up screen's slider knob.\r\n[LOADIMAGE] " + N(kKnobImage) +
                             " -1 -1 \"art\\setup\\knob.tga\"\r\n";
  // The art list and the resource list both name the one image script.
  Write(data, "st_art.lst", "art\\setup\\st_art.irc\r\n");
  Write(data, "st_res.lst", "art\\setup\\st_art.irc\r\n");
  Write(data, "setup\\st_art.irc", images);
  data.WriteBytes("Art\\setup\\knob.tga", EncodeTargaFile(10, 16, Knob(), false));
  Write(data, "st_snd.lst", "setup.snd\r\n");
  // Written through data directly because it lies in the sounds folder, outside Art, where the
  // local Write would put it. The list above names it without a folder.
  data.WriteText("sounds\\setup.snd", "# The set-up screen's test sound.\r\n[LOADSOUND] " + N(kTestSound) +
                                          " 0 \"sounds\\menu\\chime.wav\"\r\n");
  Write(data, "st_scf.lst", "art\\setup\\setup.scf\r\nart\\setup\\advanced.scf\r\n");
  Write(data, "setup\\advanced.scf", "# The graphics page's advanced display switches.\r\n" + AdvancedGraphicsWindow());
  const std::vector<uint8_t> viewer = EncodeViewerFile(SampleViewerScene());
  data.WriteBytes("Art\\main\\viewer.dat", viewer);
  // Head comes first, since it opens the window and defines the client areas that the later
  // controls name. The pages may follow in another order, as each control carries its own cluster.
  Write(data, "setup\\setup.scf", "# The set-up screen: five pages of one window.\r\n" + Head() + PageButtons() +
                                      SimulationPage() + GraphicsPage() + SoundPage() +
                                      ControllersPage() + KeysPage() + Frame());
}

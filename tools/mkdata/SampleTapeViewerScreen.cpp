// The tape viewer screen of the sample menus: its three windows, the options menu and its texts.
#include "SampleTapeViewerScreen.h"

#include <cstdint>
#include <string>
#include <vector>

#include "Installation.h"
#include "SampleButton.h"
#include "datafile/ImageFile.h"
#include "ui/resources/TargaFile.h"

namespace {

// Builds the tape viewer's screen as script text and two small images, and writes them through an
// Installation. Small helpers each return one script section; the window functions join a window's
// head with such sections, and WriteSampleTapeViewerScreen stores the results beside the lists
// that name them. The pieces are tied together by number only: a control names its text by an id
// from kTexts, and the slider names its picture by kKnobImage. Order inside a string matters,
// because a line such as [CLUSTER] belongs to the section opened before it.
constexpr int kGroup = 200000;
constexpr int kKnobImage = 200900;
constexpr int kViewCluster = 200, kEmptyCluster = 100;
// Window 200137: the 3D view with the play controls under it.
constexpr int kViewW = 800, kViewH = 560, kViewAreaH = 480;

std::string N(int value) { return std::to_string(value); }

struct SampleText {
  int id;
  const char* text;
};
// Labels passed to the helpers below are ids from this table, so a new label needs an entry here.
// A text must not contain a double quote, because it is written between quotes without escaping.
constexpr SampleText kTexts[] = {
    {239, "Load a tape"},       {240, "Save the tape as"},  {416, "Tape Viewer"},  {417, "Close"},
    {418, "Load"},           {419, "Save"},           {420, "Options"},      {421, "Stop"},
    {422, "Play"},           {423, "Back"},           {424, "<<"},           {425, ">>"},
    {426, "Step"},           {427, "Step back"},      {428, "Capture"},      {429, "Cockpit"},
    {430, "Orbit"},          {431, "Overhead"},       {432, "Free"},         {433, "Chase"},
    {434, "Fixed angle"},    {435, "Target view"},    {436, "<"},            {437, ">"},
    {438, "Turn"},           {439, "Move"},           {440, "Height"},       {441, "Camera"},
    {442, "Object"},         {443, "Target"},         {444, "Events"},       {445, "No tape loaded"},
    {446, "Drop lines"},     {447, "Target lines"},   {448, "Wire frame"},   {449, "No wing trails"},
    {450, "Short trails"},   {451, "Medium trails"},  {452, "Long trails"},  {453, "Longest trails"},
    {454, "Labels"},         {455, "Heading"},        {456, "Altitude"},     {457, "Speed"},
    {458, "Turn rate"},      {459, "Turn radius"},    {460, "Range"},        {461, "Scale x1"},
    {462, "Scale x2"},       {463, "Scale x4"},       {464, "Scale x8"},     {465, "Scale x16"},
    {1351, "Wing trails"},
};

// clientAreas must be whole lines ending in \r\n and must define area 1 at the window's full size,
// since the fill is placed in client 1 and spans 0 0 w h. The result ends inside the [FILL]
// section, so whatever a caller appends next has to open a section of its own.
std::string Head(int id, int x, int y, int w, int h, const std::string& clientAreas) {
  return "[WINDOW]\r\n[Setup] " + N(id) + " C_TYPE_NORMAL " + N(w) + " " + N(h) + "\r\n[Group] " + N(kGroup) + "\r\n[XY] " +
         N(x) + " " + N(y) + "\r\n[Font] FONT_NORMAL\r\n[DEPTH] 6\r\n" + clientAreas + "[FILL]\r\n[SETUP] -2 C_TYPE_NORMAL\r\n[CLIENT] 1\r\n[XYWH] 0 0 " +
         N(w) + " " + N(h) + "\r\n[COLOR] 30 34 40\r\n";
}

// Group 0 means that no [GROUP] line is written. The button's section stays open at the end, which
// lets ViewWindow append a [CLUSTER] line to it.
std::string Button(int id, const char* type, int x, int y, int w, int label, int group = 0) {
  std::string text = SampleFilledButton(id, type, x, y, w, 24, label) + "[CLIENT] 1\r\n";
  if (group != 0) text += "[GROUP] " + N(group) + "\r\n";
  return text;
}

// Label 0 leaves out [SETTEXT], as for the tape's name 200148 and the time 200002, which have no
// fixed text. The fixed labels all pass id -2, so that id cannot pick out a single one of them.
std::string Text(int id, int x, int y, int label) {
  return "[TEXT]\r\n[SETUP] " + N(id) + " C_TYPE_NORMAL\r\n[CLIENT] 1\r\n[FONT] FONT_NORMAL\r\n[XY] " + N(x) + " " + N(y) +
         "\r\n[FGCOLOR] 240 220 150\r\n" + (label != 0 ? "[SETTEXT] " + N(label) + "\r\n" : "");
}

// items is either empty or complete [ADDITEM] and [ITEMUSERDATA] lines, placed inside the list's
// section. Value 0 writes no [VALUE] line, so a list without items names no selection.
std::string List(int id, int x, int y, int w, const std::string& items, int value) {
  std::string text = "[LISTBOX]\r\n[SETUP] " + N(id) + " C_TYPE_NORMAL\r\n[CLIENT] 1\r\n[FONT] FONT_NORMAL\r\n[XYWH] " + N(x) +
                     " " + N(y) + " " + N(w) + " 20\r\n[NORMCOLOR] 220 226 232\r\n[SELCOLOR] 255 232 160\r\n"
                     "[DROPDOWN] LB_DROPDOWN\r\n" + items;
  if (value != 0) text += "[VALUE] " + N(value) + "\r\n";
  return text;
}

// The camera modes: each shows the mouse areas it uses (cluster 300 turn, 301 move, 302 height)
// and the target list's row (303), and hides the others.
std::string CameraModes() {
  const struct {
    int id, label;
    std::vector<int> shown;
  } kModes[] = {{200123, 429, {}},         {200124, 430, {300, 301}}, {200132, 431, {300, 301}},
                {200133, 432, {300, 301, 302}}, {200146, 433, {301}},      {200165, 434, {300, 301}},
                {200177, 435, {300, 301, 303}}};
  const int kClusters[] = {300, 301, 302, 303};
  std::string items;
  for (const auto& mode : kModes) {
    items += "[ADDITEM] " + N(mode.id) + " 0 " + N(mode.label) + "\r\n";
    // Clusters to show take the user data slots from 0 up. The longest list has three entries, so
    // these slots end at 2 and stay clear of the hidden ones.
    for (size_t i = 0; i < mode.shown.size(); ++i) items += "[ITEMUSERDATA] " + N(mode.id) + " " + N(static_cast<int>(i)) + " " + N(mode.shown[i]) + "\r\n";
    // Clusters to hide are numbered from 10. Mode 200146 shows only 301, so it gets slot 0 = 301
    // and then 10 = 300, 11 = 302, 12 = 303. Mode 200123 shows none and fills slots 10 to 13.
    int hidden = 10;
    for (const int cluster : kClusters) {
      bool shown = false;
      for (const int s : mode.shown) shown = shown || s == cluster;
      if (!shown) items += "[ITEMUSERDATA] " + N(mode.id) + " " + N(hidden++) + " " + N(cluster) + "\r\n";
    }
  }
  // The value must be the id of one of the items added above; 200123 is the first of them.
  return List(200024, 10, 40, 180, items, 200123);
}

// Calls SampleFilledButton directly because Button fixes the height at 24 and these areas are 60
// high. The cluster has to be one of those in CameraModes' kClusters, or no camera mode will show
// or hide the area.
std::string MouseArea(int id, int x, int y, int label, int cluster) {
  return SampleFilledButton(id, "C_TYPE_NORMAL", x, y, 90, 60, label) + "[CLIENT] 1\r\n[CLUSTER] " + N(cluster) + "\r\n";
}

// Window 200000: camera mode, object and target lists, the mouse areas and the event list (client 0).
std::string ControlWindow() {
  std::string text = "# The tape viewer's camera controls and the mission's events.\r\n" +
                     Head(200000, 816, 60, 200, 600, "[ClientArea] 10 380 180 210 0\r\n[ClientArea] 0 0 200 600 1\r\n");
  text += Text(-2, 20, 20, 441) + CameraModes();
  // The object and target blocks share one layout 80 pixels apart: heading at 70 and 150, list at
  // 90 and 170, buttons at 116 and 196. Move both when one changes.
  text += Text(-2, 20, 70, 442) + List(200007, 10, 90, 180, "", 0) + Button(200008, "C_TYPE_NORMAL", 20, 116, 40, 436) +
          Button(200009, "C_TYPE_NORMAL", 70, 116, 40, 437);
  text += Text(-2, 20, 150, 443) + List(200011, 10, 170, 180, "", 0) + Button(200012, "C_TYPE_NORMAL", 20, 196, 40, 436) +
          Button(200013, "C_TYPE_NORMAL", 70, 196, 40, 437);
  text += MouseArea(200016, 20, 240, 438, 300) + MouseArea(200014, 105, 240, 439, 301) +
          MouseArea(200015, 20, 306, 440, 302);
  text += Text(-2, 20, 360, 444);
  return text;
}

// Window 200100: the title bar with the tape's name and the screen's buttons.
std::string TitleWindow() {
  std::string text = "# The tape viewer's title bar.\r\n" + Head(200100, 10, 10, 1004, 40, "[ClientArea] 0 0 1004 40 1\r\n");
  text += Text(-2, 10, 12, 416) + Text(200148, 160, 12, 0);
  text += Button(200121, "C_TYPE_NORMAL", 520, 8, 90, 418) + Button(200147, "C_TYPE_NORMAL", 620, 8, 90, 419) +
          Button(200150, "C_TYPE_NORMAL", 720, 8, 90, 420) + Button(200122, "C_TYPE_NORMAL", 904, 8, 90, 417);
  // This button is invisible and has no size or label. It is written out by hand because the
  // Button helper would give it a fill and a height.
  text += "[BUTTON]\r\n[SETUP] 80001 C_TYPE_NORMAL 0 0\r\n[CLIENT] 1\r\n[GROUP] " + N(kGroup) + "\r\n[FLAGBITON] C_BIT_INVISIBLE\r\n";
  return text;
}

// Window 200137: the 3D view (client 0) and under it the play controls, the slider and the time.
std::string ViewWindow() {
  std::string text = "# The tape viewer's 3D view and play controls.\r\n" +
                     Head(200137, 10, 60, kViewW, kViewH,
                          "[ClientArea] 0 0 " + N(kViewW) + " " + N(kViewAreaH) + " 0\r\n[ClientArea] 0 0 " + N(kViewW) + " " +
                              N(kViewH) + " 1\r\n");
  // The cluster line attaches to the text just returned, so it must follow it directly. The
  // message sits in kEmptyCluster while the play controls use kViewCluster, which lets the two be
  // switched separately.
  text += Text(-2, 320, 230, 445) + "[CLUSTER] " + N(kEmptyCluster) + "\r\n";
  const struct {
    int id, label;
    const char* type;
  } kPlay[] = {{200005, 424, "C_TYPE_RADIO"}, {200142, 423, "C_TYPE_RADIO"}, {200003, 421, "C_TYPE_NORMAL"},
               {200004, 422, "C_TYPE_RADIO"}, {200006, 425, "C_TYPE_RADIO"}, {200139, 427, "C_TYPE_NORMAL"},
               {200138, 426, "C_TYPE_NORMAL"}, {200144, 428, "C_TYPE_TOGGLE"}};
  int x = 10;
  // Buttons 86 wide are set 92 apart, leaving gaps of 6. The eighth starts at 10 + 7 * 92 = 654
  // and ends at 740, inside the width of 800; a ninth would end at 832 and not fit.
  for (const auto& b : kPlay) {
    text += Button(b.id, b.type, x, kViewAreaH + 40, 86, b.label, 200001) + "[CLUSTER] " + N(kViewCluster) + "\r\n";
    x += 92;
  }
  // The slider ends at x 610, which leaves the rest of the row for the time text at 640. Its image
  // number has to match the [LOADIMAGE] line written with the screen's art.
  text += "[SLIDER]\r\n[SETUP] 200022 C_TYPE_HORIZONTAL\r\n[SLIDERIMAGE] " + N(kKnobImage) + "\r\n[CLIENT] 1\r\n[XYWH] 10 " +
          N(kViewAreaH + 10) + " 600 16\r\n[CLUSTER] " + N(kViewCluster) + "\r\n";
  text += Text(200002, 640, kViewAreaH + 10, 0) + "[CLUSTER] " + N(kViewCluster) + "\r\n";
  text += "[BUTTON]\r\n[SETUP] 200145 C_TYPE_NORMAL 0 0\r\n[CLIENT] 1\r\n[FLAGBITON] C_BIT_INVISIBLE\r\n";
  return text;
}

std::string OptionsMenu() {
  const struct {
    int id, label;
  } kItems[] = {{200153, 446}, {200168, 447}, {200154, 448}, {200156, 449}, {200157, 450},
                {200158, 451}, {200159, 452}, {200160, 453}, {200161, 454}, {200164, 455},
                {200163, 456}, {200162, 457}, {200166, 458}, {200167, 459}, {200202, 460},
                {200170, 461}, {200171, 462}, {200172, 463}, {200173, 464}, {200174, 465}};
  std::string text = "# The tape viewer's options menu.\r\n[POPUPMENU]\r\n[SETUP] 200151 C_TYPE_NORMAL POPUP_ARROW POPUP_CHECK 0 0\r\n"
                     "[FONT] FONT_NORMAL\r\n[NORMCOLOR] 220 226 232\r\n[SELCOLOR] 255 255 255\r\n[DISCOLOR] 128 128 128\r\n"
                     "[BARCOLOR] 40 70 140\r\n[BGCOLOR] 30 34 40\r\n[BORDERCOLOR] 150 160 170\r\n";
  // Items are added in array order, which is not the order of their ids, so moving an entry in
  // kItems moves it in the menu.
  for (const auto& item : kItems) text += "[ADDITEM] " + N(item.id) + " C_TYPE_TOGGLE " + N(item.label) + " 0\r\n";
  return text;
}

std::vector<uint16_t> Knob() {
  std::vector<uint16_t> pixels(10 * 16, 0x6F7B);
  // The first and last pixel of each 10-pixel row get a second colour, giving the knob an edge on
  // its left and right. The size of 10 by 16 is repeated in the EncodeTargaFile call and must stay
  // equal to it.
  for (int y = 0; y < 16; ++y) pixels[static_cast<size_t>(y * 10)] = pixels[static_cast<size_t>(y * 10 + 9)] = 0x2108;
  return pixels;
}

// The wire-frame terrain's tile: a grey grid on black.
std::vector<uint8_t> WireTilePixels(int side) {
  std::vector<uint8_t> pixels(static_cast<size_t>(side * side), 0);
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      // Only the top row and left column are drawn. Where tiles repeat, the next tile's edge
      // closes the square, so grid lines are one pixel wide instead of two. The 1 is an index into
      // the two-colour palette passed to EncodeGifImage.
      if (x == 0 || y == 0) pixels[static_cast<size_t>(y * side + x)] = 1;
    }
  }
  return pixels;
}

}  // namespace

// The options menu is not named in ac_scf.lst; this line is its entry for the pop-up list, so the
// path must match the file that WriteSampleTapeViewerScreen writes.
std::string SampleTapeViewerMenuScripts() { return "art\\popups\\tapeviewer.scf\r\n"; }

void WriteSampleTapeViewerScreen(const Installation& data) {
  std::string strings = "# The tape viewer screen's texts.\r\n";
  for (const SampleText& t : kTexts) strings += "[ADDTEXT] " + N(t.id) + " \"" + t.text + "\"\r\n";
  data.WriteText("Art\\strings\\tapeviewer.str", strings);

  const std::string images = "# The tape viewer's art: the slider's knob.\r\n[LOADIMAGE] " + N(kKnobImage) +
                             " -1 -1 \"art\\tapeviewer\\knob.tga\"\r\n";
  data.WriteText("Art\\ac_art.lst", "art\\tapeviewer\\ac_art.irc\r\n");
  data.WriteText("Art\\tapeviewer\\ac_art.irc", images);
  data.WriteBytes("Art\\tapeviewer\\knob.tga", EncodeTargaFile(10, 16, Knob(), false));
  data.WriteText("Art\\ac_snd.lst", "tapeviewer.snd\r\n");
  data.WriteText("sounds\\tapeviewer.snd", "# The tape viewer's sounds come from the sound-effects table.\r\n");
  // Each window needs both its line here and its file below; a renamed script has to change in
  // both places.
  data.WriteText("Art\\ac_scf.lst",
                 "art\\tapeviewer\\view.scf\r\nart\\tapeviewer\\title.scf\r\nart\\tapeviewer\\controls.scf\r\n");
  data.WriteText("Art\\tapeviewer\\view.scf", ViewWindow());
  data.WriteText("Art\\tapeviewer\\title.scf", TitleWindow());
  data.WriteText("Art\\tapeviewer\\controls.scf", ControlWindow());
  data.WriteText("Art\\popups\\tapeviewer.scf", OptionsMenu());
  constexpr int kTileSide = 64;
  data.WriteBytes("terrdata\\objects\\WireTile.GIF",
                  EncodeGifImage(kTileSide, kTileSide, {0xFF000000u, 0xFF808080u}, WireTilePixels(kTileSide)));
}

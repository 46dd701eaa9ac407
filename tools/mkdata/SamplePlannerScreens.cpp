/*
 * Builds the planner's three window scripts as text from small helpers, one for each kind of
 * control, and writes them with their strings, list files, sound script and a sample loadout.
 * Controls refer to their labels by text ID and arrows to their clocks by control ID, so these
 * numbers must agree across the tables and windows. The window table drives both the script files
 * and the list that names them.
 */
#include "SamplePlannerScreens.h"

#include <cstdint>
#include <string>

#include "SampleButton.h"
#include "platform/ByteCursor.h"
#include "platform/ByteFields.h"
#include "vortlib/messages/base/Loadout.h"

namespace {

constexpr int kViewerGroup = 18000, kTargetGroup = 18351, kWaypointGroup = 13000;

std::string N(int value) { return std::to_string(value); }

struct SampleText {
  int id;
  const char* text;
};
constexpr SampleText kTexts[] = {
    {180, "kts"}, {181, "Package"}, {192, "Previous"}, {193, "Next"}, {1604, "Delete"}, {196, "Time lock"},
    {198, "Own altitude"}, {199, "Previous altitude"}, {200, "Formation 1"}, {201, "Formation 2"},
    {202, "Formation 3"}, {203, "Formation 4"}, {204, "No airbase"}, {231, "Load a loadout"}, {232, "Save the loadout"},
    {401, "The aircraft are heavier than they may take off"}, {415, "ft"},
    {653, "This flight's pilot is already on his way to the aircraft"}, {18030, "Steerpoint"}, {18031, "Break point"},
    {18032, "Orbit"}, {18033, "Target"}, {18034, "Speed lock"}, {18035, "Close"}, {18036, "Top view"},
    {18037, "Spin left"}, {18038, "Spin right"}, {18039, "OK"},
};

// Opens a window script and lays a filled background over its whole area, so the fill repeats the
// window's width and height. It comes first in the script, ahead of the controls that are placed
// on it.
std::string Head(int id, int group, int x, int y, int w, int h) {
  return "[WINDOW]\r\n[Setup] " + N(id) + " C_TYPE_NORMAL " + N(w) + " " + N(h) + "\r\n[Group] " + N(group) + "\r\n[XY] " +
         N(x) + " " + N(y) + "\r\n[Font] FONT_NORMAL\r\n[DEPTH] 6\r\n[FILL]\r\n[SETUP] -2 C_TYPE_NORMAL\r\n[XYWH] 0 0 " + N(w) +
         " " + N(h) + "\r\n[COLOR] 30 34 40\r\n";
}

// A text ID of 0 leaves the field without a text of its own, and cluster 0 leaves out the cluster
// line, so neither 0 can be used as a real ID here.
std::string Text(int id, int x, int y, int text, int cluster = 0) {
  std::string script = "[TEXT]\r\n[SETUP] " + N(id) + " C_TYPE_NORMAL\r\n[FONT] FONT_NORMAL\r\n[XY] " + N(x) + " " + N(y) +
                       "\r\n[FIXEDWIDTH] 40\r\n[FGCOLOR] 220 226 232\r\n";
  if (text != 0) script += "[SETTEXT] " + N(text) + "\r\n";
  if (cluster != 0) script += "[CLUSTER] " + N(cluster) + "\r\n";
  return script;
}

// The cluster line is added after the finished button script, so it belongs to this button and
// must stay ahead of the next control's section.
std::string Button(int id, const char* type, int x, int y, int w, int label, int cluster = 0) {
  std::string script = SampleFilledButton(id, type, x, y, w, 22, label);
  if (cluster != 0) script += "[CLUSTER] " + N(cluster) + "\r\n";
  return script;
}

// The sign of the step picks the label: Arrow(13032, 120, 100, 13043, 60) reads "Next" and stores
// clock 13043 and step 60, while a step of -60 reads "Previous". A step of 0 would also read
// "Previous".
std::string Arrow(int id, int x, int y, int clock, int step) {
  return Button(id, "C_TYPE_NORMAL", x, y, 24, step > 0 ? 193 : 192) + "[USERDATA] 0 " + N(clock) + "\r\n[USERDATA] 1 " +
         N(step) + "\r\n";
}

std::string Clock(int id, int x, int y) {
  return "[CLOCK]\r\n[SETUP] " + N(id) + " C_TYPE_NORMAL\r\n[FONT] FONT_NORMAL\r\n[SEP1] 1624\r\n[SEP2] 1624\r\n"
         "[NORMCOLOR] 220 226 232\r\n[SELCOLOR] 255 232 160\r\n[CURSORCOLOR] 255 255 255\r\n[XY] " +
         N(x) + " " + N(y) + "\r\n";
}

// The items are ready script lines placed last, inside this list's section; an empty string gives
// a list with no items of its own.
std::string List(int id, int x, int y, int w, const std::string& items) {
  return "[LISTBOX]\r\n[SETUP] " + N(id) + " C_TYPE_NORMAL\r\n[FONT] FONT_NORMAL\r\n[XYWH] " + N(x) + " " + N(y) + " " + N(w) +
         " 20\r\n[NORMCOLOR] 0 255 0\r\n[SELCOLOR] 255 255 255\r\n[DROPDOWN] LB_DROPDOWN\r\n" + items;
}

// Makes the item lines for List from pairs of item ID and text ID, in the order given: {13059,
// 198} becomes "[ADDITEM] 13059 0 198".
std::string Items(std::initializer_list<std::pair<int, int>> items) {
  std::string text;
  for (const auto& [id, label] : items) text += "[ADDITEM] " + N(id) + " 0 " + N(label) + "\r\n";
  return text;
}

std::string ViewerWindow() {
  return "# The 3D viewer: an orbiting camera over an object or a place.\r\n" + Head(18000, kViewerGroup, 212, 120, 600, 500) +
         Button(18005, "C_TYPE_TOGGLE", 8, 466, 90, 18037) + Button(18006, "C_TYPE_TOGGLE", 104, 466, 90, 18038) +
         Button(18008, "C_TYPE_NORMAL", 200, 466, 90, 18036) + Text(18009, 300, 470, 0) +
         Button(80001, "C_TYPE_NORMAL", 500, 466, 90, 18035);
}

// The invisible flag directly follows button 18345, so that button is the one it hides. A control
// inserted between the two would take the flag instead.
std::string TargetWindow() {
  return "# The target viewer: the waypoint's targets to pick from.\r\n" + Head(18351, kTargetGroup, 212, 120, 600, 500) +
         List(18346, 8, 8, 300, "") + Button(18345, "C_TYPE_NORMAL", 396, 466, 90, 18039) +
         "[FLAGBITON] C_BIT_INVISIBLE\r\n" + Button(80001, "C_TYPE_NORMAL", 500, 466, 90, 18035);
}

// Several controls share one place and differ by cluster: the texts at 8, 292 belong to clusters
// 13068, 13074, 13079, 13063, 13065 and 13070, and those at 8, 350 to 80, 81 and 82. They would
// overlap if their clusters were shown together. Buttons 13114 to 13117 look like arrows but carry
// no clock or step, since the fields beside them are plain texts.
std::string WaypointWindow() {
  std::string text = "# The waypoint window: one steerpoint of the flight with its times, altitude and speed.\r\n" +
                     Head(13000, kWaypointGroup, 640, 80, 360, 420) + Text(18040, 8, 8, 181) +
                     List(13513, 120, 6, 200, "") + Button(13035, "C_TYPE_NORMAL", 8, 36, 70, 192) +
                     Text(13027, 90, 40, 0) + Button(13036, "C_TYPE_NORMAL", 120, 36, 70, 193) +
                     List(13026, 200, 36, 150, Items({{18030, 18030}, {18031, 18031}, {18032, 18032}, {18033, 18033}})) +
                     Button(13113, "C_TYPE_TOGGLE", 8, 68, 110, 196) + Button(13112, "C_TYPE_TOGGLE", 124, 68, 110, 18034) +
                     Button(40101, "C_TYPE_NORMAL", 240, 68, 110, 1604) + Clock(13043, 8, 104) + Arrow(13032, 120, 100, 13043, 60) +
                     Arrow(13033, 150, 100, 13043, -60) + Text(13044, 8, 136, 0) + Button(13114, "C_TYPE_NORMAL", 120, 132, 24, 193) +
                     Button(13115, "C_TYPE_NORMAL", 150, 132, 24, 192) + Text(13045, 8, 168, 0) +
                     Button(13116, "C_TYPE_NORMAL", 120, 164, 24, 193) + Button(13117, "C_TYPE_NORMAL", 150, 164, 24, 192) +
                     Text(-3, 190, 168, 193, 200) + Text(-4, 190, 168, 192, 300) + Text(-5, 220, 168, 180, 100) +
                     List(13046, 8, 196, 160, Items({{13059, 198}, {13060, 199}})) +
                     List(13047, 180, 196, 160, Items({{1, 200}, {2, 201}, {3, 202}, {4, 203}})) +
                     List(13048, 8, 226, 160, "") + List(13089, 180, 226, 160, "") +
                     Clock(13109, 8, 262) + Arrow(13107, 120, 258, 13109, 60) + Arrow(13108, 150, 258, 13109, -60) +
                     Text(13103, 8, 292, 204, 13068) + Text(13105, 8, 292, 0, 13074) + Clock(13100, 8, 316) +
                     Text(13093, 8, 292, 0, 13079) + Text(13095, 8, 316, 0, 13079) + Text(-6, 8, 292, 0, 13063) +
                     Text(-7, 8, 292, 0, 13065) + Text(-8, 8, 292, 0, 13070) + Text(-9, 8, 316, 0, 13075) +
                     Text(-10, 8, 350, 401, 80) + Text(-11, 8, 350, 180, 81) + Text(-12, 8, 350, 204, 82) +
                     Button(80001, "C_TYPE_NORMAL", 240, 386, 110, 18035);
  return text;
}

// Pairs a base file name with the function that builds its script; a new window needs just a row
// here to be written and listed.
const struct {
  const char* file;
  std::string (*text)();
} kWindows[] = {{"viewer", ViewerWindow}, {"target", TargetWindow}, {"waypoint", WaypointWindow}};

// A strike loadout of the sample fighter: nothing the class table must know, so the file loads in
// any theater (its hardpoints stay empty there).
std::vector<uint8_t> SampleLoadout() {
  // The record keeps its default values. The buffer is sized to the fixed record size first,
  // because the writer fills the memory it is given and does not own it.
  LoadoutStruct loadout;
  std::vector<uint8_t> bytes(LoadoutStruct::kRecordSize);
  platform::ByteWriter out(bytes.data(), bytes.size());
  platform::EncodeWhole(loadout, out);
  return bytes;
}

}  // namespace

void WriteSamplePlannerScreens(const Installation& data) {
  std::string strings = "# The planner's texts.\r\n";
  for (const SampleText& t : kTexts) strings += "[ADDTEXT] " + N(t.id) + " \"" + t.text + "\"\r\n";
  data.WriteText("Art\\strings\\planner.str", strings);
  std::string list;
  // One pass writes the scripts and collects their paths, so the list written below it names
  // exactly these files in the same order.
  for (const auto& w : kWindows) {
    data.WriteText(std::string("Art\\planner\\") + w.file + ".scf", w.text());
    list += std::string("art\\planner\\") + w.file + ".scf\r\n";
  }
  data.WriteText("Art\\pln_scf.lst", list);
  data.WriteText("Art\\planner\\pln_art.irc", "# The planner draws with the campaign screen's images.\r\n");
  data.WriteText("Art\\pln_art.lst", "art\\planner\\pln_art.irc\r\n");
  // The image list and the resource list name the same file, which holds only a remark and loads
  // nothing.
  data.WriteText("Art\\pln_res.lst", "art\\planner\\pln_art.irc\r\n");
  data.WriteText("sounds\\planner.snd", "# The planner's sounds.\r\n[LOADSOUND] 500030 0 \"sounds\\menu\\chime.wav\"\r\n");
  data.WriteText("Art\\pln_snd.lst", "planner.snd\r\n");
  // Despite the .str ending this is a binary record and not a string script, hence WriteBytes.
  data.WriteBytes("Campaign\\Save\\Sample strike.str", SampleLoadout());
}

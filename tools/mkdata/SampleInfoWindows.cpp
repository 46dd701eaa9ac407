/*
 * Builds the scripts, texts and images of the campaign's information windows as strings and pixel
 * arrays, then writes them under Art. Small helpers each return one script block, and a window
 * function joins them, starting with Head. The kWindows table pairs a file name with its window
 * function; the written files and the list of script paths both come from it, so they agree.
 * Numeric ids tie the pieces together: labels and list items name entries of kTexts, and images
 * are listed under the ids in their file names.
 */
#include "SampleInfoWindows.h"

#include <cmath>
#include <string>
#include <vector>

#include "SampleButton.h"
#include "ui/resources/TargaFile.h"

namespace {

std::string N(int value) { return std::to_string(value); }

void Write(const Installation& data, const std::string& name, const std::string& text) { data.WriteText("Art\\" + name, text); }

struct SampleText {
  int id;
  const char* text;
};
// List numbers its item texts upwards from a first id, so the runs it reads must stay unbroken and
// in this order: 2720-2723, 2724-2726, 2727-2731, 2732-2735 and 2736-2739.
constexpr SampleText kTexts[] = {
    {71, "Intact"}, {72, "Damaged"}, {73, "Repaired"}, {74, "Destroyed"}, {75, "No damage"}, {76, "Light damage"},
    {77, "Moderate damage"}, {78, "Heavy damage"}, {79, "Operational"}, {115, "No waypoint"},
    {294, "Poor"}, {295, "Fair"}, {296, "Good"}, {297, "Very good"}, {298, "Excellent"}, {299, "No rating"},
    {300, "2nd Lt"}, {301, "1st Lt"}, {302, "Capt"}, {303, "Maj"}, {304, "Lt Col"}, {305, "Col"}, {306, "Brig Gen"},
    {2700, "Squadron"}, {2701, "Pilots"}, {2702, "On map"}, {2703, "Close"}, {2704, "Aircraft"}, {2705, "Pilots ready"},
    {2706, "Players"}, {2707, "Skill"}, {2708, "Pilot level"}, {2709, "Stores"}, {2710, "Missions"}, {2711, "Rating"},
    {2712, "Air kills"}, {2713, "Ground kills"}, {2714, "Naval kills"}, {2715, "Static kills"}, {2716, "Strength"},
    {2717, "Experience"}, {2718, "Orders"}, {2719, "Reconnaissance"}, {2720, "Full"}, {2721, "Good"}, {2722, "Low"},
    {2723, "Critical"}, {2724, "Many"}, {2725, "Enough"}, {2726, "Few"}, {2727, "Rookie"}, {2728, "Cadet"},
    {2729, "Veteran"}, {2730, "Ace"}, {2731, "Legend"}, {2732, "Reserve"}, {2733, "Attack"}, {2734, "Defend"},
    {2735, "Airborne"}, {2736, "Poor"}, {2737, "Fair"}, {2738, "Good"}, {2739, "Excellent"},
};

std::string Head(int id, int x, int y, int w, int h) {
  return "[WINDOW]\r\n[Setup] " + N(id) + " C_TYPE_NORMAL " + N(w) + " " + N(h) + "\r\n[Group] " + N(id) + "\r\n[XY] " + N(x) +
         " " + N(y) + "\r\n[Font] FONT_NORMAL\r\n[DEPTH] 6\r\n[FILL]\r\n[SETUP] -2 C_TYPE_NORMAL\r\n[XYWH] 0 0 " + N(w) + " " +
         N(h) + "\r\n[COLOR] 28 32 38\r\n";
}

// Zero for text leaves out the [SETTEXT] line, for fields with no fixed content. The fixed labels
// do the reverse and pass id 0 with a text id.
std::string Text(int id, int x, int y, int text = 0, int width = 40) {
  std::string script = "[TEXT]\r\n[SETUP] " + N(id) + " C_TYPE_NORMAL\r\n[FONT] FONT_NORMAL\r\n[XY] " + N(x) + " " + N(y) +
                       "\r\n[FIXEDWIDTH] " + N(width) + "\r\n[FGCOLOR] 220 226 232\r\n";
  if (text != 0) script += "[SETTEXT] " + N(text) + "\r\n";
  return script;
}

std::string Picture(int id, int x, int y) { return "[BITMAP]\r\n[SETUP] " + N(id) + " C_TYPE_NORMAL 0\r\n[XY] " + N(x) + " " + N(y) + "\r\n"; }

// Item values and text ids climb in step from first and firstText. List(13508, 150, 246, 13522, 3,
// 2724) gives items 13522, 13523 and 13524 reading Many, Enough and Few, with 13522 as the value.
std::string List(int id, int x, int y, int first, int count, int firstText) {
  std::string text = "[LISTBOX]\r\n[SETUP] " + N(id) + " C_TYPE_NORMAL\r\n[FONT] FONT_NORMAL\r\n[XYWH] " + N(x) + " " + N(y) +
                     " 120 20\r\n[NORMCOLOR] 0 255 0\r\n[SELCOLOR] 255 255 255\r\n[DROPDOWN] LB_DROPDOWN\r\n";
  for (int i = 0; i < count; ++i) text += "[ADDITEM] " + N(first + i) + " 0 " + N(firstText + i) + "\r\n";
  return text + "[VALUE] " + N(first) + "\r\n";
}

// The four Close buttons share id 80001; the group line carries the id of the window each belongs
// to. Group 0 writes no such line.
std::string Button(int id, int x, int y, int w, int label, int group = 0) {
  std::string script = SampleFilledButton(id, "C_TYPE_NORMAL", x, y, w, 24, label);
  if (group != 0) script += "[GROUP] " + N(group) + "\r\n";
  return script;
}

// The client number must match an Area of the same window. The size is fixed, so the squadron and
// roster windows write their own block for other sizes.
std::string Tree(int id, int client) {
  return "[TREELIST]\r\n[SETUP] " + N(id) + " C_TYPE_NORMAL\r\n[CLIENT] " + N(client) + "\r\n[XYWH] 0 0 300 300\r\n[FONT] FONT_NORMAL\r\n";
}

std::string Area(int n, int x, int y, int w, int h) {
  return "[ClientArea] " + N(x) + " " + N(y) + " " + N(w) + " " + N(h) + " " + N(n) + "\r\n";
}

std::string SquadronWindow() {
  std::string text = "# One squadron: names, patch, counts, levels, airbase, summary and pilots.\r\n" +
                     Head(13600, 112, 60, 800, 560) + Area(1, 480, 40, 312, 300) + Picture(13619, 16, 16) +
                     Picture(13548, 96, 16) + Text(13501, 150, 16, 0, 40) + Text(13544, 150, 36, 0, 40) +
                     Text(13514, 150, 56) + Text(13502, 150, 76) + Text(13604, 150, 96);
  const int labels[] = {2704, 2705, 2706};
  const int values[] = {13603, 13617, 13611};
  for (int i = 0; i < 3; ++i) text += Text(0, 16, 130 + 20 * i, labels[i], 16) + Text(values[i], 150, 130 + 20 * i, 0, 8);
  text += Text(13615, 220, 130, 0, 8) + Text(13616, 220, 150, 0, 8) + Text(18344, 16, 196, 0, 12) + Text(18343, 150, 196, 0, 8);
  // Each list starts two pixels above its label. The stores list has items 13504 to 13507, right
  // up to the level list's own id 13508, so a fifth item would take a number already in use.
  text += Text(0, 16, 222, 2707, 16) + List(13535, 150, 220, 1, 5, 2727) + Text(0, 16, 248, 2708, 16) +
          List(13508, 150, 246, 13522, 3, 2724) + Text(0, 16, 274, 2709, 16) + List(13503, 150, 272, 13504, 4, 2720);
  text += Button(13602, 16, 304, 300, 2700);
  text += SampleFilledButton(13613, "C_TYPE_RADIO", 16, 340, 120, 24, 2700) + "[USERDATA] 0 1\r\n[USERDATA] 1 2\r\n" +
          SampleFilledButton(13614, "C_TYPE_RADIO", 144, 340, 120, 24, 2701) + "[USERDATA] 0 2\r\n[USERDATA] 1 1\r\n";
  text += Picture(13612, 16, 380);
  const int detail[] = {2710, 2711, 2712, 2713, 2714, 2715};
  // Value ids run from 13605 to 13610. A seventh row would reach 13611, which the Players field
  // above already has.
  for (int i = 0; i < 6; ++i) text += Text(0, 120, 380 + 20 * i, detail[i], 14) + Text(13605 + i, 260, 380 + 20 * i, 0, 16);
  text += "[TREELIST]\r\n[SETUP] 13118 C_TYPE_NORMAL\r\n[CLIENT] 1\r\n[XYWH] 0 0 312 300\r\n[FONT] FONT_NORMAL\r\n";
  return text + Button(13547, 480, 360, 150, 2702) + Button(80001, 700, 526, 90, 2703, 13600);
}

std::string RosterWindow() {
  return "# The player's squadron: pilots and their air-to-air kills.\r\n" + Head(6319, 112, 60, 600, 400) + Area(1, 8, 8, 300, 380) +
         "[TREELIST]\r\n[SETUP] 6320 C_TYPE_NORMAL\r\n[CLIENT] 1\r\n[XYWH] 0 0 300 380\r\n[FONT] FONT_NORMAL\r\n"
         "[USERDATA] 0 0\r\n[USERDATA] 1 200\r\n" +
         Picture(50060, 320, 8) + Text(6301, 320, 100) + Text(6300, 320, 120) + Text(6313, 320, 140, 0, 8) +
         Text(6314, 320, 160, 0, 16) + Button(80001, 500, 366, 90, 2703, 6319);
}

std::string UnitWindow() {
  std::string text = "# A ground formation: names, team, ratings, strength, orders and vehicles.\r\n" +
                     Head(13500, 162, 80, 700, 520) + Area(0, 360, 200, 330, 280) + Picture(13548, 16, 16) +
                     Text(13501, 90, 16, 0, 40) + Text(13544, 90, 36, 0, 40) + Text(13545, 90, 56, 0, 40) +
                     Text(13546, 90, 76, 0, 40) + Text(13502, 90, 96) + Text(13536, 300, 96, 0, 4);
  text += Text(0, 16, 130, 2717, 16) + List(13535, 150, 128, 1, 5, 2727);
  const int ratings[] = {13503, 13508, 13509};
  for (int i = 0; i < 3; ++i) text += Text(0, 16, 156 + 26 * i, 2711, 16) + List(ratings[i], 150, 154 + 26 * i, 1, 4, 2736);
  // The bar's user data repeats its left edge, 150, and its width, 200, so moving or resizing it
  // means changing both pairs.
  text += Text(0, 16, 240, 2716, 16) +
          "[FILL]\r\n[SETUP] 13542 C_TYPE_NORMAL\r\n[XYWH] 150 242 200 10\r\n[COLOR] 40 200 60\r\n[USERDATA] 0 150\r\n"
          "[USERDATA] 1 200\r\n";
  // The invisible flag follows the orders list directly so that it falls in that list's block,
  // before the next [TEXT] opens.
  text += Text(0, 16, 270, 2718, 16) + List(13512, 150, 268, 1, 4, 2732) + "[FLAGBITON] C_BIT_INVISIBLE\r\n" +
          Text(13510, 16, 296, 0, 60) + Text(13511, 16, 316, 0, 30) + Text(13518, 16, 336, 0, 6);
  return text + Button(80001, 600, 486, 90, 2703, 13500);
}

std::string ReconView() {
  return "# The reconnaissance view.\r\n" + Head(18000, 0, 40, 640, 480) + Area(0, 0, 0, 640, 480) + Text(18001, 8, 8, 2719);
}

// Opens at x 644, four pixels right of the 640 wide view, and ends at 1024. The client area stops
// at 520, above the Close button.
std::string ReconTree() {
  return "# The tree of what the reconnaissance view holds.\r\n" + Head(18351, 644, 40, 380, 560) + Area(0, 0, 0, 380, 520) +
         Tree(18346, 0) + Button(80001, 280, 530, 90, 2703, 18351);
}

const struct {
  const char* file;
  std::string (*text)();
} kWindows[] = {{"squadron", SquadronWindow}, {"roster", RosterWindow}, {"unitinfo", UnitWindow}, {"recon", ReconView}, {"recontree", ReconTree}};

// Keeps five bits of each component, so values outside 0 to 31 wrap: Patch(4) asks for red 33 and
// gets 1, and Patch(11) asks for green -2 and gets 30. All three of the patch's steps come round
// together after 32, so patch 32 has the fill of patch 0.
uint16_t Rgb555(int r, int g, int b) { return static_cast<uint16_t>((r & 31) << 10 | (g & 31) << 5 | (b & 31)); }

// A patch: a disc of the patch's colour with a lighter ring, on the colour key.
std::vector<uint16_t> Patch(int n) {
  constexpr int kSize = 32;
  const uint16_t fill = Rgb555(5 + n * 7, 31 - n * 3, 8 + n * 11), ring = Rgb555(31, 31, 24);
  std::vector<uint16_t> pixels;
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      // 15.5 is the centre, between pixels 15 and 16. The nearest pixel of row 0 is 15.508 away,
      // so the outermost rows and columns are wholly colour key and the disc is 30 pixels across.
      const double r = std::hypot(x - 15.5, y - 15.5);
      pixels.push_back(r > 15.5 ? 0x7C1F : r > 13 ? ring : fill);
    }
  }
  return pixels;
}

// A portrait: a head and shoulders of the index's skin and uniform shades on a grey ground.
std::vector<uint16_t> Portrait(int n) {
  constexpr int kW = 24, kH = 32;
  // The remainders keep each shade under 32, so nothing wraps. 10, 8 and 6 first line up again at
  // 120, beyond the 110 portraits, so no two share a skin shade.
  const uint16_t skin = Rgb555(20 + n % 10, 14 + n % 8, 9 + n % 6), suit = Rgb555(4 + n % 5, 8 + n % 9, 4 + n % 7);
  std::vector<uint16_t> pixels;
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) {
      const bool head = std::hypot(x - 11.5, y - 11) < 7;
      // The shoulders start at row 21, ten pixels wide, widen by one on each side per row and fill
      // the width from row 28. Rows 18 to 20 stay ground.
      const bool body = y > 20 && std::abs(x - 11.5) < 4 + (y - 20);
      pixels.push_back(head ? skin : body ? suit : Rgb555(12, 12, 13));
    }
  }
  return pixels;
}

}  // namespace

std::string SampleInfoWindowsScripts() {
  std::string list;
  for (const auto& w : kWindows) list += std::string("art\\campaign\\") + w.file + ".scf\r\n";
  return list;
}

void WriteSampleInfoWindows(const Installation& data) {
  std::string strings = "# The campaign's information windows' texts.\r\n";
  for (const SampleText& t : kTexts) strings += "[ADDTEXT] " + N(t.id) + " \"" + t.text + "\"\r\n";
  Write(data, "strings\\infowindows.str", strings);
  for (const auto& w : kWindows) Write(data, std::string("campaign\\") + w.file + ".scf", w.text());
  std::string images = "# The squadrons' patches and the pilots' portraits.\r\n";
  // The logbook's images already give patches 70001-70003 and 70050 and portraits 60001-60002.
  const auto logbooks = [](int id) { return (id >= 70001 && id <= 70003) || id == 70050 || id == 60001 || id == 60002; };
  // 51 ids, of which 47 get a file here; a skipped id gets no [LOADIMAGE] line either.
  for (int n = 0; n <= 50; ++n) {
    if (logbooks(70001 + n)) continue;
    const std::string name = "campaign\\patches\\" + N(70001 + n) + ".tga";
    // The size repeats kSize inside Patch and must change with it, or the pixel count no longer
    // fits.
    data.WriteBytes("Art\\" + name, EncodeTargaFile(32, 32, Patch(n), false));
    images += "[LOADIMAGE] " + N(70001 + n) + " -1 -1 \"art\\" + name + "\"\r\n";
  }
  for (int n = 0; n < 110; ++n) {
    if (logbooks(60001 + n)) continue;
    const std::string name = "campaign\\pilots\\" + N(60001 + n) + ".tga";
    data.WriteBytes("Art\\" + name, EncodeTargaFile(24, 32, Portrait(n), false));
    images += "[LOADIMAGE] " + N(60001 + n) + " -1 -1 \"art\\" + name + "\"\r\n";
  }
  Write(data, "campaign\\cp_info.irc", images);
}

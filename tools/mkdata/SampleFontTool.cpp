// The font tool: the view (window 988776610, group -100) with the character grid in client area 1
// and the pair grid in client area 2, and the editor (window 988776621, group -200) of the font
// record with the list of the system's faces.
#include "SampleFontTool.h"

#include <string>

#include "Installation.h"
#include "SampleButton.h"

namespace {

std::string N(int value) { return std::to_string(value); }

std::string Window(int id, int group, int w, int h, const std::string& clients, int x = 0, int y = 0) {
  return "[WINDOW]\r\n[Setup] " + N(id) + " C_TYPE_NORMAL " + N(w) + " " + N(h) + "\r\n[Group] " + N(group) +
         "\r\n[XY] " + N(x) + " " + N(y) + "\r\n[Font] FONT_NORMAL\r\n[DEPTH] 8\r\n[ClientArea] 0 0 " + N(w) + " " + N(h) + " 0\r\n" + clients +
         "[FILL]\r\n[SETUP] -2 C_TYPE_NORMAL\r\n[XYWH] 0 0 " + N(w) + " " + N(h) + "\r\n[COLOR] 20 24 30\r\n";
}

std::string Text(int id, int x, int y, int text) {
  return "[TEXT]\r\n[SETUP] " + N(id) + " C_TYPE_NORMAL\r\n[FONT] FONT_NORMAL\r\n[XYWH] " + N(x) + " " + N(y) +
         " 200 18\r\n[FGCOLOR] 220 226 232\r\n" + (text != 0 ? "[SETTEXT] " + N(text) + "\r\n" : std::string());
}

std::string EditBox(int id, int x, int y, int w, int length) {
  return "[EDITBOX]\r\n[SETUP] " + N(id) + " C_TYPE_TEXT\r\n[MAXLEN] " + N(length) + "\r\n[FONT] FONT_NORMAL\r\n[XYWH] " +
         N(x) + " " + N(y) + " " + N(w) + " 18\r\n[FGCOLOR] 255 232 160\r\n[BGCOLOR] 10 12 16\r\n";
}

std::string List(int id, int x, int y, int items, int firstText) {
  std::string text = "[LISTBOX]\r\n[SETUP] " + N(id) + " C_TYPE_NORMAL\r\n[FONT] FONT_NORMAL\r\n[XYWH] " + N(x) + " " + N(y) +
                     " 200 18\r\n[NORMCOLOR] 255 232 160\r\n[SELCOLOR] 255 255 255\r\n[BARCOLOR] 40 70 140\r\n";
  for (int i = 1; i <= items; ++i) text += "[ADDITEM] " + N(i) + " 0 " + N(firstText + i - 1) + "\r\n";
  return text + (items > 0 ? "[VALUE] 1\r\n" : std::string());
}

std::string Button(int id, int x, int y, int w, int label) { return SampleFilledButton(id, "C_TYPE_NORMAL", x, y, w, 22, label); }

constexpr int kW = 1024, kH = 768;

std::string ViewWindow() {
  std::string text = Window(988776610, -100, kW, kH,
                            "[ClientArea] 10 60 1004 440 1\r\n[ClientArea] 10 510 1004 180 2\r\n");
  text += Text(988776608, 10, 10, 0) + Text(988776609, 220, 10, 0) + EditBox(988776611, 320, 10, 300, 200);
  text += List(988776600, 640, 10, 13, 2400);
  text += Text(-2, 10, 36, 2420) + Text(5039, 40, 36, 0) + Text(-2, 110, 36, 2421) + Text(5040, 140, 36, 0) +
          Text(-2, 210, 36, 2422) + Text(5041, 240, 36, 0);
  const struct {
    int id, x, label;
  } spacing[] = {{988776613, 300, 2423}, {988776614, 340, 2424}, {988776615, 390, 2423}, {988776616, 430, 2424},
                 {988776617, 480, 2423}, {988776618, 520, 2424}, {988776619, 570, 2425}, {988776620, 610, 2425}};
  for (const auto& s : spacing) text += Button(s.id, s.x, 34, 36, s.label);
  text += Button(988776612, 10, kH - 36, 140, 2426) + Button(988776637, 160, kH - 36, 140, 2427) +
          Button(988776638, 310, kH - 36, 140, 2428) + Button(80001, kW - 150, kH - 36, 140, 2429) + "[GROUP] -100\r\n";
  return text;
}

// A small window of the main screen's group at its bottom right with the button that opens the
// tool, so that the main window itself stays as the players know it.
std::string OpenerWindow() {
  std::string text = Window(988776602, 100, 80, 30, "", 940, 730);
  return text + Button(988776601, 5, 4, 70, 2476);
}

std::string EditorWindow() {
  std::string text = Window(988776621, -200, 460, 560, "");
  text += Text(-2, 20, 10, 2430);
  const int numbers[] = {988776622, 988776623, 988776624, 988776625, 988776626};
  int y = 40;
  for (int i = 0; i < 5; ++i) {
    text += Text(-2, 20, y, 2431 + i) + EditBox(numbers[i], 200, y, 80, 8);
    y += 24;
  }
  // The value lists, item texts from 2440: 2 + 2 + 2 + 3 + 4 + 3 + 3 + 3 + 6 items.
  const struct {
    int id, items;
  } lists[] = {{988776627, 2}, {988776628, 2}, {988776629, 2}, {988776630, 3}, {988776631, 4},
               {988776632, 3}, {988776633, 3}, {988776634, 3}, {988776635, 6}};
  int textId = 2440, label = 2436;
  for (const auto& l : lists) {
    text += Text(-2, 20, y, label < 2445 ? label : 0) + List(l.id, 200, y, l.items, textId);
    textId += l.items;
    y += 24;
    ++label;
  }
  text += Text(-2, 20, y, 2475) + EditBox(988776636, 200, y, 240, 31);
  y += 30;
  text += List(988776639, 20, y, 0, 0);
  text += Button(80001, 300, 520, 140, 2429) + "[GROUP] -200\r\n";
  return text;
}

struct Line {
  int id;
  const char* text;
};
constexpr Line kTexts[] = {
    {2400, "1 Normal"}, {2401, "2 Medium"}, {2402, "3 Large"}, {2403, "4 Huge"}, {2404, "5 Subtitle"},
    {2405, "6 Small bold"}, {2406, "7 Bold"}, {2407, "8 Button"}, {2408, "9 Heading"}, {2409, "10"}, {2410, "11"},
    {2411, "12"}, {2412, "13"}, {2420, "A"}, {2421, "B"}, {2422, "C"}, {2423, "-"}, {2424, "+"}, {2425, " "},
    {2426, "Create"}, {2427, "Editor"}, {2428, "Save"}, {2429, "Close"}, {2430, "Font"}, {2431, "Height"},
    {2432, "Width"}, {2433, "Escapement"}, {2434, "Orientation"}, {2435, "Weight"}, {2436, "Italic"},
    {2437, "Underline"}, {2438, "Strike-out"}, {2439, "Character set"}, {2440, "No"}, {2441, "Yes"}, {2442, "No"},
    {2443, "Yes"}, {2444, "No"}, {2445, "Yes"}, {2446, "ANSI"}, {2447, "OEM"}, {2448, "Symbol"},
    {2449, "Character"}, {2450, "Default"}, {2451, "String"}, {2452, "Stroke"}, {2453, "Character"},
    {2454, "Default"}, {2455, "Stroke"}, {2456, "Default"}, {2457, "Draft"}, {2458, "Proof"}, {2459, "Default"},
    {2460, "Fixed"}, {2461, "Variable"}, {2462, "Decorative"}, {2463, "Don't care"}, {2464, "Modern"},
    {2465, "Roman"}, {2466, "Script"}, {2467, "Swiss"}, {2475, "Face"}, {2476, "Fonts"},
};

}  // namespace

void WriteSampleFontTool(const Installation& data) {
  std::string strings = "# The font tool's texts.\r\n";
  for (const Line& t : kTexts) strings += "[ADDTEXT] " + N(t.id) + " \"" + t.text + "\"\r\n";
  data.WriteText("Art\\strings\\fonttool.str", strings);
  data.WriteText("Art\\main\\fontopener.scf", "# The font tool's button on the main screen.\r\n" + OpenerWindow());
  data.WriteText("Art\\main\\fontview.scf", "# The font tool's view.\r\n" + ViewWindow());
  data.WriteText("Art\\main\\fonteditor.scf", "# The font tool's editor.\r\n" + EditorWindow());
}

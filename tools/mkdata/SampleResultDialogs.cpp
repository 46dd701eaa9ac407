// The mission result dialogs: window 155 ("The Fist of God!") resolves the player's mission by
// hand, window 200 ("Cheat Tool") holds the settings for generating results. Their controls keep
// the dialogs' control IDs; the combo boxes are filled by the program.
#include "SampleResultDialogs.h"

#include "SampleButton.h"

namespace {

// Groups of their own: 200 is the campaign screen's, which would show the cheat tool with the screen.
constexpr int kSmashGroup = 9155, kCheatGroup = 9200;

std::string N(int value) { return std::to_string(value); }

struct SampleText {
  int id;
  const char* text;
};
// Every label number handed to Text and Button below has a row here, and 0 stands for no text. The
// texts are written between double quotes with no escaping, so none may contain a double quote;
// the hint puts single quotes round 'fly'.
constexpr SampleText kTexts[] = {
    {940, "The Fist of God!"}, {941, "Go with this"}, {942, "Forget it"}, {943, "Smash target"},
    {944, "Mission:"}, {945, "Target:"}, {946, "Feature:"}, {947, "Pilot Rating:"}, {948, "Player's Mission:"},
    {949, "Cheat Tool"}, {950, "It's cool"}, {951, "Forget this"}, {952, "Cheating OFF"},
    {953, "To use, select how often and what priority of mission you want to 'fly' and the result you want to generate."},
    {954, "Minutes:"}, {955, "Result:"}, {956, "Priority:"},
};

// Opens a window's script, so it has to come before the window's controls. The fill starts at 0 0
// and takes the window's own width and height, so a resized dialog keeps a full background.
std::string Head(int id, int group, int x, int y, int w, int h) {
  return "[WINDOW]\r\n[Setup] " + N(id) + " C_TYPE_NORMAL " + N(w) + " " + N(h) + "\r\n[Group] " + N(group) + "\r\n[XY] " +
         N(x) + " " + N(y) + "\r\n[Font] FONT_NORMAL\r\n[DEPTH] 8\r\n[FILL]\r\n[SETUP] -2 C_TYPE_NORMAL\r\n[XYWH] 0 0 " + N(w) +
         " " + N(h) + "\r\n[COLOR] 40 44 52\r\n";
}

std::string Text(int id, int x, int y, int text, int width = 60) {
  std::string script = "[TEXT]\r\n[SETUP] " + N(id) + " C_TYPE_NORMAL\r\n[FONT] FONT_NORMAL\r\n[XY] " + N(x) + " " + N(y) +
                       "\r\n[FIXEDWIDTH] " + N(width) + "\r\n[FGCOLOR] 220 226 232\r\n";
  // With text 0 the line is left out and the control starts blank, as 1256 to 1258 do beside the
  // Mission, Target and Feature labels.
  if (text != 0) script += "[SETTEXT] " + N(text) + "\r\n";
  return script;
}

std::string Combo(int id, int x, int y, int w) {
  return "[LISTBOX]\r\n[SETUP] " + N(id) + " C_TYPE_NORMAL\r\n[FONT] FONT_NORMAL\r\n[XYWH] " + N(x) + " " + N(y) + " " + N(w) +
         " 20\r\n[NORMCOLOR] 255 232 160\r\n[SELCOLOR] 255 255 255\r\n[DROPDOWN] LB_DROPDOWN\r\n";
}

std::string Button(int id, const char* type, int x, int y, int w, int label) { return SampleFilledButton(id, type, x, y, w, 24, label); }

// A flag line acts on the control written just before it, so the order of the pieces matters:
// label 948 and combo box 1259 start invisible, and 1259 is disabled as well. A control put
// between one of these and its flags would take them over.
std::string SmashDialog() {
  return "# The mission resolved by hand: its target smashed, the pilot's rating, the flight returned.\r\n" +
         Head(155, kSmashGroup, 272, 200, 480, 300) + Text(0, 16, 10, 940) + Text(0, 16, 44, 944) + Text(1256, 140, 44, 0) +
         Text(0, 16, 70, 945) + Text(1257, 140, 70, 0) + Text(0, 16, 96, 946) + Text(1258, 140, 96, 0) +
         Button(1255, "C_TYPE_NORMAL", 140, 124, 320, 943) + Text(0, 16, 164, 947) + Combo(1254, 140, 162, 200) +
         Text(0, 16, 196, 948) + "[FLAGBITON] C_BIT_INVISIBLE\r\n" + Combo(1259, 140, 194, 200) +
         "[FLAGBITON] C_BIT_INVISIBLE\r\n[FLAGBITOFF] C_BIT_ENABLED\r\n" + Button(1, "C_TYPE_NORMAL", 16, 256, 140, 941) +
         Button(2, "C_TYPE_NORMAL", 324, 256, 140, 942);
}

// Each label stands 2 below the top of the box beside it, as 114 against 112, so the two move
// together. The hint passes width 70, where the other texts keep the default of 60.
std::string CheatDialog() {
  return "# The settings for generating mission results.\r\n" + Head(200, kCheatGroup, 272, 200, 480, 280) +
         Text(0, 16, 10, 949) + Text(0, 16, 36, 953, 70) + Text(0, 16, 84, 954) +
         "[EDITBOX]\r\n[SETUP] 1042 C_TYPE_TEXT\r\n[MAXLEN] 38\r\n[FONT] FONT_NORMAL\r\n[XYWH] 140 82 80 20\r\n"
         "[FGCOLOR] 255 232 160\r\n[BGCOLOR] 10 12 16\r\n" +
         Text(0, 16, 114, 955) + Combo(1395, 140, 112, 200) + Text(0, 16, 144, 956) + Combo(1396, 140, 142, 200) +
         Button(1397, "C_TYPE_TOGGLE", 140, 176, 200, 952) + Button(1, "C_TYPE_NORMAL", 16, 236, 140, 950) +
         Button(2, "C_TYPE_NORMAL", 324, 236, 140, 951);
}

}  // namespace

// Each path must match a file that WriteSampleResultDialogs writes, and each line ends in a line
// break so that the result can be joined to other list lines.
std::string SampleResultDialogScripts() { return "art\\campaign\\smash.scf\r\nart\\campaign\\cheat.scf\r\n"; }
std::string SampleResultDialogStrings() { return "art\\strings\\resultdialogs.str\r\n"; }

void WriteSampleResultDialogs(const Installation& data) {
  std::string strings = "# The mission result dialogs' texts.\r\n";
  for (const SampleText& t : kTexts) strings += "[ADDTEXT] " + N(t.id) + " \"" + t.text + "\"\r\n";
  data.WriteText("Art\\strings\\resultdialogs.str", strings);
  data.WriteText("Art\\campaign\\smash.scf", SmashDialog());
  data.WriteText("Art\\campaign\\cheat.scf", CheatDialog());
}

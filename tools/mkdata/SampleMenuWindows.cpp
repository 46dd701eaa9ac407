// The shared dialog windows, the theater window and the help screen of the sample menus. IDs are
// given as numbers where the code names them; labels are texts of dialogs.str.
#include "SampleMenuWindows.h"

#include <string>

#include "Installation.h"

namespace {

constexpr const char* kArt = "Art\\";

// Names passed here are relative to the Art folder: "help.scf" under "help\\" becomes
// Art\help\help.scf. A file outside Art has to go through data.WriteText directly, as the help
// screen's sound file does.
void Write(const Installation& data, const std::string& name, const std::string& text) {
  data.WriteText(kArt + name, text);
}

// A window of the group, at (x, y), with a dark panel, a light frame and its title text 5062 or
// the given ID. It can be raised: a dialog opens over whatever screen asked its question.
std::string WindowHead(int id, int group, int x, int y, int w, int h, int titleId, const char* title) {
  // The box behind the panel must have exactly the window's size, so both take it from this one
  // string.
  const std::string size = std::to_string(w) + " " + std::to_string(h);
  // The client area starts below the title and ends above the button row. For a 520 by 220 dialog
  // it is 480 by 110 at (20, 48), so it ends at y 158, and the buttons at h - 52 start at 168. The
  // fill is inset by one pixel on each side, which leaves the lighter box showing as the frame. A
  // null title leaves out the [SETTEXT] line, so the title control gets its ID, font and place but
  // no text from the script.
  return "[WINDOW]\r\n[Setup] " + std::to_string(id) + " C_TYPE_NORMAL " + size + "\r\n[XY] " + std::to_string(x) +
         " " + std::to_string(y) + "\r\n[Group] " + std::to_string(group) + "\r\n" +
         "[ClientArea] 20 48 " + std::to_string(w - 40) + " " + std::to_string(h - 110) + " 1\r\n\r\n" +
         "[BOX]\r\n[SETUP] -2 C_TYPE_NORMAL\r\n[XYWH] 0 0 " + size + "\r\n[COLOR] 150 160 170\r\n\r\n" +
         "[FILL]\r\n[SETUP] -2 C_TYPE_NORMAL\r\n[XYWH] 1 1 " + std::to_string(w - 2) + " " + std::to_string(h - 2) +
         "\r\n[COLOR] 30 34 40\r\n\r\n" +
         "[TEXT]\r\n[SETUP] " + std::to_string(titleId) + " C_TYPE_NORMAL\r\n[FONT] FONT_HEADING\r\n[XY] 20 14\r\n"
         "[FGCOLOR] 240 220 150\r\n" + (title != nullptr ? std::string("[SETTEXT] ") + title + "\r\n" : "") + "\r\n";
}

// A button with the main screen's faces, closing or acting within its window's group.
std::string Button(int id, int group, int x, int y, const char* label) {
  // The label is written as a text name, not as the words shown, so it needs an [ADDTEXT] line in
  // dialogs.str. The images, the font and the click sound are also given by name only and have to
  // come from the menus' other lists.
  return "[BUTTON]\r\n[SETUP] " + std::to_string(id) + " C_TYPE_NORMAL " + std::to_string(x) + " " + std::to_string(y) +
         "\r\n[GROUP] " + std::to_string(group) +
         "\r\n[FONT] FONT_BUTTON\r\n"
         "[IMAGES] MAIN_BUTTON_NORMAL MAIN_BUTTON_SELECTED MAIN_BUTTON_SELECTED MAIN_BUTTON_DISABLED\r\n"
         "[UPCOLOR] 220 226 232\r\n[DOWNCOLOR] 255 232 160\r\n[SELCOLOR] 255 232 160\r\n[DISCOLOR] 128 128 128\r\n"
         "[LABELALL] " + label + "\r\n[SOUNDBITE] SND_BUTTON_CLICK C_TYPE_LMOUSEUP\r\n\r\n";
}

// The message, question and theater windows use their own ID as their group too. The help window
// has a separate group, 2500, so its button must be given kHelpGroup and not kHelpWindow.
constexpr int kMessageWindow = 19500, kQuestionWindow = 19550, kTheaterWindow = 300101;
constexpr int kHelpWindow = 2510, kHelpGroup = 2500;
constexpr int kDialogW = 520, kDialogH = 220;
// Centres the dialogs on a 1024 by 768 screen: (1024 - 520) / 2 = 252 and (768 - 220) / 2 = 274.
constexpr int kDialogX = (1024 - kDialogW) / 2, kDialogY = (768 - kDialogH) / 2;

// The title is null because its text is not fixed here. The button IDs 19501 and 19502 are the
// same as in the question window, and only the group passed to Button tells the two pairs apart.
std::string MessageWindow() {
  return "# The message window: its title, the message the code adds into client area 1, OK and Cancel.\r\n" +
         WindowHead(kMessageWindow, kMessageWindow, kDialogX, kDialogY, kDialogW, kDialogH, 5062, nullptr) +
         Button(19501, kMessageWindow, 20, kDialogH - 52, "TXT_OK") +
         Button(19502, kMessageWindow, kDialogW - 260, kDialogH - 52, "TXT_CANCEL");
}

std::string QuestionWindow() {
  return "# The yes/no window: the question is its title.\r\n" +
         WindowHead(kQuestionWindow, kQuestionWindow, kDialogX, kDialogY, kDialogW, kDialogH, 5062, nullptr) +
         Button(19501, kQuestionWindow, 20, kDialogH - 52, "TXT_YES") +
         Button(19502, kQuestionWindow, kDialogW - 260, kDialogH - 52, "TXT_NO");
}

// The list fills the left side, x 20 to 280, and the description and picture stand to its right
// from x 300. The description ends at y 168 and the picture's button starts at 180. Neither gets a
// text or image in the script, since they depend on the theater picked.
std::string TheaterWindow() {
  constexpr int w = 640, h = 440;
  return "# The theater window: the installed theaters, the picked one's description and picture.\r\n" +
         WindowHead(kTheaterWindow, kTheaterWindow, (1024 - w) / 2, (768 - h) / 2, w, h, 300107, "TXT_THEATERS") +
         "[TREELIST]\r\n[SETUP] 506 C_TYPE_NORMAL\r\n[XYWH] 20 48 260 300\r\n[FONT] FONT_NORMAL\r\n\r\n"
         "[TEXT]\r\n[SETUP] 300104 C_TYPE_NORMAL\r\n[FONT] FONT_NORMAL\r\n[XYWH] 300 48 320 120\r\n"
         "[FLAGBITON] C_BIT_WORDWRAP\r\n[FGCOLOR] 220 226 232\r\n\r\n"
         "[BUTTON]\r\n[SETUP] 300103 C_TYPE_NORMAL 300 180\r\n\r\n" +
         Button(300106, kTheaterWindow, 20, h - 52, "TXT_APPLY") + Button(80001, kTheaterWindow, w - 260, h - 52, "TXT_CLOSE");
}

// The text ends at y 316, above the close button at 348. A longer help text has to fit this box at
// word wrap, or the box and the window height must grow together.
std::string HelpWindow() {
  constexpr int w = 600, h = 400;
  return "# The help screen: how the menus are used, and a button that closes it.\r\n" +
         WindowHead(kHelpWindow, kHelpGroup, (1024 - w) / 2, (768 - h) / 2, w, h, 2511, "TXT_HELP_TITLE") +
         "[TEXT]\r\n[SETUP] 2512 C_TYPE_NORMAL\r\n[FONT] FONT_NORMAL\r\n[XYWH] 20 56 560 260\r\n"
         "[FLAGBITON] C_BIT_WORDWRAP\r\n[FGCOLOR] 220 226 232\r\n[SETTEXT] TXT_HELP_TEXT\r\n\r\n" +
         Button(80001, kHelpGroup, w - 260, h - 52, "TXT_CLOSE");
}

}  // namespace

void WriteSampleMenuWindows(const Installation& data) {
  // Each TXT_ name used by the windows above is defined here. A new label has to be added in both
  // places, with the same spelling.
  Write(data, "strings\\dialogs.str",
        "# The labels of the shared windows' buttons and the help screen's texts.\r\n"
        "[ADDTEXT] TXT_OK \"OK\"\r\n"
        "[ADDTEXT] TXT_CANCEL \"Cancel\"\r\n"
        "[ADDTEXT] TXT_YES \"Yes\"\r\n"
        "[ADDTEXT] TXT_NO \"No\"\r\n"
        "[ADDTEXT] TXT_APPLY \"Apply\"\r\n"
        "[ADDTEXT] TXT_CLOSE \"Close\"\r\n"
        "[ADDTEXT] TXT_THEATERS \"Theaters\"\r\n"
        "[ADDTEXT] TXT_HELP_TITLE \"Help\"\r\n"
        "[ADDTEXT] TXT_HELP_TEXT \"Pick a game on the main screen. The logbook keeps your career, the comms screens "
        "find other pilots, and the set-up screens hold the controls, the sound and the graphics.\"\r\n");
  Write(data, "main\\message.scf", MessageWindow());
  Write(data, "main\\question.scf", QuestionWindow());
  Write(data, "main\\theater.scf", TheaterWindow());

  // The lists hold paths from the data folder, so they carry the "art\\" prefix that Write adds
  // for the files themselves. Both forms lead to the same file.
  Write(data, "help_res.lst", "art\\help\\help_res.irc\r\n");
  Write(data, "help_art.lst", "art\\help\\help_art.irc\r\n");
  // These two hold only a comment line. They are written all the same, so that the names in
  // help_res.lst and help_art.lst lead to a file that exists.
  Write(data, "help\\help_res.irc", "# The help screen draws with the shared images only.\r\n");
  Write(data, "help\\help_art.irc", "# The help screen draws with the shared images only.\r\n");
  Write(data, "help_snd.lst", "help.snd\r\n");
  // The list above gives the bare name help.snd, while the file itself goes to the sounds folder,
  // outside Art. The wave file is only named here, not written.
  data.WriteText("sounds\\help.snd",
                 "# The help screen's sound.\r\n"
                 "[LOADSOUND] SND_HELP_CHIME 0 \"sounds\\menu\\chime.wav\"\r\n");
  Write(data, "help_scf.lst", "art\\help\\help.scf\r\n");
  Write(data, "help\\help.scf", HelpWindow());
}

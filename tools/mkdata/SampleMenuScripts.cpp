// The menus' sample list, script and ID files, and the menu sounds they load: what the menu
// start-up reads (the six ID lists, the fonts, strings, images, sounds, movies and pop-up menus)
// and the main screen (window 5000).
#include "SampleMenuScripts.h"
#include "SampleTapeViewerScreen.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "Installation.h"
#include "SampleButton.h"
#include "SampleCommsScreens.h"
#include "SampleMapMenus.h"
#include "SampleResultDialogs.h"
#include "platform/media/Audio.h"
#include "sound/WaveFile.h"
#include "ui/resources/C_AnimList.h"
#include "ui/resources/TargaFile.h"

namespace {

// Every menu file lives in the art folder's "art" sub-folder, which the data folder holds.
constexpr const char* kArt = "Art\\";

// Puts a text file under the art folder; name is relative to it, so "dgft\\map.scf" lands in
// Art\dgft\map.scf. The sound files lie outside that folder and go through data directly, with
// their path from the data folder.
void Write(const Installation& data, const std::string& name, const std::string& text) {
  data.WriteText(kArt + name, text);
}

// ---- ID files: pairs of a name and its number ----

struct Named {
  const char* name;
  int number;
};

// Gives one line of "NAME number" per pair, ended by CR LF: {"MAIN_SCREEN", 5000} becomes
// "MAIN_SCREEN 5000". The scripts may then use the name wherever a number is expected.
std::string IdFile(std::initializer_list<Named> ids) {
  std::string text;
  for (const Named& id : ids) text += std::string(id.name) + " " + std::to_string(id.number) + "\r\n";
  return text;
}

// The main screen's buttons, top to bottom: control, label text, the window group it opens.
struct MainButton {
  // One row feeds four files: name and id go to user.id, text and textID to text.id, text and
  // label to common.str, and name, text and group to the main window's script. A new row therefore
  // needs no other entry in the ID or text lists.
  const char* name;
  int id;
  const char* text;
  int textID;
  const char* label;
  // 0 stands for no group: MainWindowScript then leaves the [GROUP] line out.
  int group;
};

constexpr MainButton kMainButtons[] = {
    {"INSTANT_ACTION", 10003, "TXT_INSTANT_ACTION", 1010, "Instant Action", 1000},
    {"DOGFIGHT", 20003, "TXT_DOGFIGHT", 1011, "Dogfight", 2000},
    {"TRAINING", 30002, "TXT_TRAINING", 1012, "Training", 3004},
    {"TACTICAL_ENGAGEMENT", 30003, "TXT_TACTICAL_ENGAGEMENT", 1013, "Tactical Engagement", 3000},
    {"CAMPAIGN", 40003, "TXT_CAMPAIGN", 1014, "Campaign", 4000},
    {"LOGBOOK", 50003, "TXT_LOGBOOK", 1015, "Logbook", 50000},
    {"COMMS", 60003, "TXT_COMMS", 1016, "Comms", 0},
    {"SETUP", 70003, "TXT_SETUP", 1017, "Setup", 70000},
    {"FLIGHT_RECORDINGS", 10047, "TXT_FLIGHT_RECORDINGS", 1018, "Flight Recordings", 0},
    {"TACTICAL_REFERENCE", 10052, "TXT_TACTICAL_REFERENCE", 1019, "Tactical Reference", 8000},
    {"THEATER", 300001, "TXT_THEATER", 1020, "Theater", 0},
    {"EXIT", 80000, "TXT_EXIT", 1021, "Exit", 0},
};
// The column has to stay inside the panel painted into the background, y 160 to 720. Twelve
// buttons put the last at 176 + 11 * 45 = 671, and its 36-pixel face ends at 707; a thirteenth
// would start at 716 and run out of the panel, so the step would have to shrink first.
constexpr int kButtonX = 72, kFirstButtonY = 176, kButtonStep = 45;

// The fonts: ID name, number, file under Art\fonts (the help tip's font is 17).
struct SampleFont {
  // The name is what the scripts write after [FONT], id the number that font.id gives it, and file
  // the bitmap font that FontScript loads for it. The windows refer to fonts by name, so a renamed
  // row must be renamed in their scripts too.
  const char* name;
  int id;
  const char* file;
};

constexpr SampleFont kFonts[] = {
    {"FONT_NORMAL", 1, "sans12.fnt"},       {"FONT_MEDIUM", 2, "sans14.fnt"},      {"FONT_LARGE", 3, "sans16.fnt"},
    {"FONT_HUGE", 4, "sans20.fnt"},         {"FONT_SUBTITLE", 5, "sans24.fnt"},    {"FONT_SMALL_BOLD", 6, "sansbold10.fnt"},
    {"FONT_BOLD", 7, "sansbold12.fnt"},     {"FONT_BUTTON", 8, "sansbold14.fnt"},  {"FONT_HEADING", 9, "sansbold16.fnt"},
    {"FONT_TITLE_SMALL", 10, "sansbold20.fnt"}, {"FONT_TITLE", 11, "sansbold24.fnt"}, {"FONT_HELP", 17, "sans10.fnt"},
};

// Names the controls of MainWindowScript and the menus and items given to PopupMenuScript; a name
// used there and absent here would have no number. ITEM_FLY serves two menus, the flights' and the
// player's, with one command ID. The main screen's buttons come from their table.
std::string UserIds() {
  std::string text = IdFile({{"MAIN_SCREEN", 5000}, {"MAIN_BACKDROP", 5001}, {"MAIN_TITLE", 5002}, {"MAIN_SUBTITLE", 5003},
                             {"MAIN_BEACON", 5004}, {"MAIN_TICKER", 5005},
                             {"POPUP_FLIGHTS", 18710}, {"POPUP_FILE_LIST", 18711}, {"POPUP_PLAYER", 18712},
                             {"ITEM_FILE_DELETE", 18708}, {"ITEM_FLY", 500009}});
  for (const MainButton& button : kMainButtons) text += std::string(button.name) + " " + std::to_string(button.id) + "\r\n";
  return text;
}

// Built from the same table as FontScript, so a font that is loaded also has its number.
std::string FontIds() {
  std::string text;
  for (const SampleFont& font : kFonts) text += std::string(font.name) + " " + std::to_string(font.id) + "\r\n";
  return text;
}

std::string TextIds() {
  // Has to name the same TXT_ entries that StringScript gives a text: the eleven listed here and
  // one per main button. The two lists are kept by hand, so a text added to one needs its line in
  // the other.
  std::string text = IdFile({{"TXT_DAY", 127},
                             {"TXT_WARNING", 242},
                             {"TXT_DISCONNECT", 243},
                             {"TXT_EXIT_QUESTION", 244},
                             {"TXT_AUTOSAVE", 400},
                             {"TXT_DISCONNECT_QUESTION", 605},
                             {"TXT_MAIN_TITLE", 1001},
                             {"TXT_MAIN_SUBTITLE", 1002},
                             {"TXT_MAIN_TICKER", 1003},
                             {"TXT_POPUP_DELETE", 1030},
                             {"TXT_POPUP_FLY", 1031}});
  for (const MainButton& button : kMainButtons) {
    text += std::string(button.text) + " " + std::to_string(button.textID) + "\r\n";
  }
  return text;
}

// ---- Scripts ----

std::string FontScript() {
  // Font files are written as bitmaps beforehand, so a block carries just the ID, the face name
  // and the file. Regular and bold rows give the same face name; what makes a font bold or larger
  // here is the file it loads.
  std::string text =
      "# The menus' fonts: each block describes a font and loads its file (named from the data folder).\r\n";
  for (const SampleFont& font : kFonts) {
    // The ID name is written twice, once to open the description and once for [LOADFONT], and
    // [ADDFONT] closes the block. For FONT_HELP the file comes out as "art\fonts\sans10.fnt".
    text += std::string("[MAKEFONT]\r\n[ID] ") + font.name + "\r\n[lfFaceName] \"DejaVu Sans\"\r\n[LOADFONT] " + font.name +
            " \"art\\fonts\\" + font.file + "\"\r\n[ADDFONT]\r\n";
  }
  return text;
}

std::string StringScript() {
  std::string text = "# The texts of the menus that are always loaded.\r\n"
                     "[ADDTEXT] TXT_DAY \"Day\"\r\n"
                     "[ADDTEXT] TXT_WARNING \"Warning\"\r\n"
                     "[ADDTEXT] TXT_DISCONNECT \"Disconnect\"\r\n"
                     "[ADDTEXT] TXT_EXIT_QUESTION \"Do you want to leave Calix?\"\r\n"
                     "[ADDTEXT] TXT_AUTOSAVE \"Auto Save\"\r\n"
                     "[ADDTEXT] TXT_DISCONNECT_QUESTION \"Leave the game you are connected to?\"\r\n"
                     "[ADDTEXT] TXT_MAIN_TITLE \"CALIX\"\r\n"
                     "[ADDTEXT] TXT_MAIN_SUBTITLE \"Air combat over a campaign that lives on\"\r\n"
                     "[ADDTEXT] TXT_MAIN_TICKER \"The front moves while you fly: every sortie counts\"\r\n"
                     "[ADDTEXT] TXT_POPUP_DELETE \"Delete\"\r\n"
                     "[ADDTEXT] TXT_POPUP_FLY \"Fly\"\r\n";
  // The button labels come last, in table order. A label is set between quotes as it stands,
  // without escaping, so it must not contain a double quote itself.
  for (const MainButton& button : kMainButtons) {
    text += std::string("[ADDTEXT] ") + button.text + " \"" + button.label + "\"\r\n";
  }
  return text;
}

// A pop-up menu with one command: dark grey with a light frame, the bar under the mouse blue.
std::string PopupMenuScript(const char* menu, const char* item, const char* text) {
  // Takes the ID names, not numbers, of the menu, its item and its text, so all three must be in
  // user.id and text.id. The images POPUP_ARROW and POPUP_CHECK are named in [SETUP], which is why
  // they have to be loaded before this script is read. The item's last field, 0, is its parent: it
  // sits at the top level.
  return std::string("# A pop-up menu the screens open with a right click.\r\n[POPUPMENU]\r\n[SETUP] ") + menu +
         " C_TYPE_NORMAL POPUP_ARROW POPUP_CHECK 0 0\r\n"
         "[FONT] FONT_NORMAL\r\n"
         "[NORMCOLOR] 220 226 232\r\n"
         "[SELCOLOR] 255 255 255\r\n"
         "[DISCOLOR] 128 128 128\r\n"
         "[BARCOLOR] 40 70 140\r\n"
         "[BGCOLOR] 30 34 40\r\n"
         "[BORDERCOLOR] 150 160 170\r\n"
         "[ADDITEM] " + item + " C_TYPE_NORMAL " + text + " 0\r\n";
}

// The main screen: the background, the title band's texts and the buttons in the panel.
std::string MainWindowScript() {
  // The places are fitted to the painted background. The title texts, at y 30 and 66, and the
  // 16-pixel beacon, at 940 to 956 across, lie in the band of 48..976 by 24..96, while the ticker
  // at y 730 runs below the button panel. If the painted boxes move, these numbers must move with
  // them.
  std::string text =
      "# The main screen: the background picture with its title band and button panel, the\r\n"
      "# title texts, and the buttons that lead to the other screens.\r\n"
      "[WINDOW]\r\n"
      "[Setup] MAIN_SCREEN C_TYPE_NORMAL 1024 768\r\n"
      "[Group] 100\r\n"
      "[FLAGBITON] C_BIT_CANTMOVE\r\n"
      "\r\n"
      "[BITMAP]\r\n"
      "[SETUP] MAIN_BACKDROP C_TYPE_NORMAL MAIN_BACKGROUND\r\n"
      "\r\n"
      "[TEXT]\r\n"
      "[SETUP] MAIN_TITLE C_TYPE_NORMAL\r\n"
      "[FONT] FONT_TITLE\r\n"
      "[XY] 72 30\r\n"
      "[FGCOLOR] 240 220 150\r\n"
      "[SETTEXT] TXT_MAIN_TITLE\r\n"
      "\r\n"
      "[TEXT]\r\n"
      "[SETUP] MAIN_SUBTITLE C_TYPE_NORMAL\r\n"
      "[FONT] FONT_LARGE\r\n"
      "[XY] 72 66\r\n"
      "[FGCOLOR] 200 210 225\r\n"
      "[SETTEXT] TXT_MAIN_SUBTITLE\r\n"
      "\r\n"
      "[ANIM]\r\n"
      "[SETUP] MAIN_BEACON C_TYPE_LOOP ANIM_BEACON\r\n"
      "[XY] 940 40\r\n"
      "[DIRECTION] 1\r\n"
      "\r\n"
      "[MARQUE]\r\n"
      "[SETUP] MAIN_TICKER C_TYPE_HORIZONTAL TXT_MAIN_TICKER\r\n"
      "[XYWH] 400 730 560 20\r\n"
      "[Font] FONT_NORMAL\r\n"
      "[FGCOLOR] 200 210 225\r\n"
      "[DIRECTION] -1\r\n";
  int y = kFirstButtonY;
  // Each pass writes one complete [BUTTON] block. The keywords after [SETUP] apply to the button
  // just opened, so the group, user data, faces, label and sounds must all be added before the
  // next block starts.
  for (const MainButton& button : kMainButtons) {
    text += std::string("\r\n[BUTTON]\r\n[SETUP] ") + button.name + " C_TYPE_NORMAL " + std::to_string(kButtonX) + " " +
            std::to_string(y) + "\r\n";
    // Five of the buttons have group 0 and get no such line: Comms, Flight Recordings, Theater,
    // Exit and Comms' neighbour in the table are told apart by this value, not by their position.
    if (button.group != 0) text += "[GROUP] " + std::to_string(button.group) + "\r\n";
    // Comms has group 0 in the table, so its target goes into user data slot 1 instead. The row is
    // found by its number, so a change of that ID must be made here as well.
    if (button.id == 60003) text += "[USERDATA] 1 6010\r\n";  // the comms screens' group
    // The second and third faces are the same selected picture, as the down and selected colours
    // below are the same gold; a pressed button and a chosen one therefore look alike.
    text +=
        "[FONT] FONT_BUTTON\r\n"
        "[IMAGES] MAIN_BUTTON_NORMAL MAIN_BUTTON_SELECTED MAIN_BUTTON_SELECTED MAIN_BUTTON_DISABLED\r\n"
        "[UPCOLOR] 220 226 232\r\n"
        "[DOWNCOLOR] 255 232 160\r\n"
        "[SELCOLOR] 255 232 160\r\n"
        "[DISCOLOR] 128 128 128\r\n"
        // Under the mouse: the selected face with a gold label.
        "[BUTTONIMAGE] C_STATE_MOUSE MAIN_BUTTON_SELECTED\r\n"
        "[BUTTONCOLOR] C_STATE_MOUSE 255 232 160\r\n";
    text += std::string("[LABELALL] ") + button.text + "\r\n";
    // The click sounds when the left button is released over the control, not when it goes down.
    // Both sound names come from sound.id and are loaded by sounds\menu.snd.
    text +=
        "[SOUNDBITE] SND_BUTTON_CLICK C_TYPE_LMOUSEUP\r\n"
        "[SOUNDBITE] SND_MOUSE_OVER C_TYPE_MOUSEOVER\r\n";
    y += kButtonStep;
  }
  // The developers' font tool, small at the bottom right.
  text += SampleFilledButton(988776601, "C_TYPE_NORMAL", 940, 700, 70, 22, 1658);
  return text + SampleMainChatButton();
}

// ---- The main screen's beacon: a light that brightens and fades over 8 frames ----

std::vector<uint8_t> BeaconAnimation() {
  // Draws the frames as 16-bit pixels, 5 bits a channel, and encodes them as one animation.
  // Brightness is the product of two factors: glow, which changes from frame to frame, and fall,
  // which drops from the centre to the rim.
  constexpr uint32_t kSize = 16, kFrames = 8;
  std::vector<std::vector<uint16_t>> frames;
  for (uint32_t f = 0; f < kFrames; ++f) {
    // Half a sine wave over the eight frames: glow runs 8, 16, 24, 29, 31, 29, 24, 16 and then
    // starts again at 8, so the loop joins without a jump. The peak 8 + 23 = 31 is the most that 5
    // bits hold; a larger factor would spill into the next channel when packed.
    const int glow = 8 + static_cast<int>(23 * std::sin(std::numbers::pi * f / kFrames));
    std::vector<uint16_t> pixels;
    for (uint32_t y = 0; y < kSize; ++y) {
      for (uint32_t x = 0; x < kSize; ++x) {
        // The centre of a 16-pixel square lies between pixels 7 and 8, hence 7.5. Subtracting a
        // double also turns the unsigned x and y into signed distances, so the left and upper
        // halves do not wrap round.
        const double dx = x - 7.5, dy = y - 7.5;
        // Falls from 1 at the centre to 0 at a distance of 8. The corners are about 10.6 away and
        // would come out negative, so they are held at 0 and stay black.
        const double fall = std::max(0.0, 1.0 - std::sqrt(dx * dx + dy * dy) / 8.0);
        const int level = static_cast<int>(glow * fall);
        // Green at three quarters and blue at one quarter of red give an amber light. In the
        // brightest frame, pixel (7, 7) has fall 0.91, so level is 28 and the channels are 28, 21
        // and 7.
        pixels.push_back(static_cast<uint16_t>(level << 10 | (level * 3 / 4) << 5 | (level / 4)));
      }
    }
    frames.push_back(std::move(pixels));
  }
  return C_AnimList::EncodeAnimFile(kSize, kSize, frames, 1);
}

// ---- Menu sounds: short clicks ----

std::vector<uint8_t> Click(double hz, double seconds, double loudness) {
  // Makes a decaying sine wave as a 16-bit mono wave file. Loudness is the peak in sample units
  // and has to stay below 32768, as the value is cast to 16 bits with no clamp; the callers here
  // go up to 9000.
  constexpr int kRate = 22050;
  // The fraction of a sample is cut off. The mouse click of 0.04 s gives 882 samples, or 1764
  // bytes.
  const auto count = static_cast<size_t>(seconds * kRate);
  std::vector<uint8_t> bytes;
  for (size_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / kRate;
    // The decay time is a fifth of the length, so at the end the factor is e to the power -5,
    // about 0.007: a click of loudness 9000 has sunk to about 60 and stops without a second click.
    // The sine starts at 0, which keeps the beginning smooth too.
    const double value = loudness * std::exp(-t / (seconds / 5)) * std::sin(2 * std::numbers::pi * hz * t);
    const auto sample = static_cast<int16_t>(std::lround(value));
    // Low byte first, as PCM wave data wants it. The high byte is taken from the unsigned value,
    // so a negative sample shifts cleanly: -2 becomes FE FF.
    bytes.push_back(static_cast<uint8_t>(sample));
    bytes.push_back(static_cast<uint8_t>(static_cast<uint16_t>(sample) >> 8));
  }
  return EncodeWaveFile(platform::audio::PcmFormat(kRate, 16, 1), bytes);
}

// ---- The instant-action screen ----

// A window keeps to x 0..800 and y 0..600 unless its script widens the range (before its place):
// one placed further right or down on the 1024 x 768 menus says so.
std::string PlacementRanges(int x, int y, int w, int h) {
  // The test looks at the window's top left corner, not at its far edges. The settings window at
  // (40, 110) gets nothing; the commit window at (20, 690), 984 by 60, gets "[RANGES] 0 0 1024 768
  // 984 60". IAWindowHead puts the result before [XY] so the place is not held to the narrower
  // range.
  if (x <= 800 && y <= 600) return {};
  return "[RANGES] 0 0 1024 768 " + std::to_string(w) + " " + std::to_string(h) + "\r\n";
}

// A window of a group at a place with a dark fill.
// The window's own keywords (its client areas among them) come before its first control, which
// takes every keyword after it.
std::string IAWindowHead(int id, int group, int x, int y, int w, int h, const std::string& clientAreas = {}) {
  // Returns a window whose last open control is its background fill, so a caller must start a new
  // control before adding keywords; anything else would apply to the fill. Window keywords have to
  // go in through clientAreas. The fill takes the ID id + 800, for example 10801 for window 10001,
  // which the window's other controls must leave free.
  const std::string n = std::to_string(id);
  return "[WINDOW]\r\n[Setup] " + n + " C_TYPE_NORMAL " + std::to_string(w) + " " + std::to_string(h) + "\r\n[Group] " +
         std::to_string(group) + "\r\n" + PlacementRanges(x, y, w, h) + "[XY] " + std::to_string(x) + " " + std::to_string(y) +
         "\r\n[Font] FONT_NORMAL\r\n[DEPTH] 5\r\n" + clientAreas +
         "[FILL]\r\n[SETUP] " + std::to_string(id + 800) + " C_TYPE_NORMAL\r\n[XYWH] 0 0 " + std::to_string(w) + " " +
         std::to_string(h) + "\r\n[COLOR] 30 34 40\r\n" +
         // With client areas the ground covers the whole window, whatever area 0 is.
         (clientAreas.empty() ? std::string() : std::string("[FLAGBITON] C_BIT_ABSOLUTE\r\n"));
}

// With text 0 the [SETTEXT] line is left out and the control starts empty; the score rows and the
// result fields are made this way. Text is otherwise a number from the screen's text table.
std::string IAText(int id, int x, int y, int text, const char* font = "FONT_NORMAL") {
  return "[TEXT]\r\n[SETUP] " + std::to_string(id) + " C_TYPE_NORMAL\r\n[FONT] " + font + "\r\n[XY] " + std::to_string(x) +
         " " + std::to_string(y) + "\r\n[FGCOLOR] 220 226 232\r\n" +
         (text != 0 ? "[SETTEXT] " + std::to_string(text) + "\r\n" : std::string());
}

// A button filled with its state's colour under its label: toggles and radios show their on state
// lit. Its text faces make the two states the fills then take over; group is its radio set, or for
// a close button the window group it closes.
std::string IAButton(int id, const char* type, int x, int y, int w, int label, int group = 0) {
  // The height is fixed at 24. The returned text ends inside the button's block, which the callers
  // rely on: [USERDATA], [CLUSTER] and [FLAGBITON] lines appended right after it apply to this
  // button.
  std::string script = SampleFilledButton(id, type, x, y, w, 24, label);
  if (group != 0) script += "[GROUP] " + std::to_string(group) + "\r\n";
  return script;
}

// An integer box of fixed size that starts at value and is limited to low..high. DFRulesWindow
// searches the result for the text "[MAXLEN] 6" and replaces it; if the wording or the length
// changes here, that search finds nothing and the replace throws.
std::string IABox(int id, int x, int y, int low, int high, int value) {
  return "[EDITBOX]\r\n[SETUP] " + std::to_string(id) + " C_TYPE_INTEGER\r\n[MAXLEN] 6\r\n[FONT] FONT_NORMAL\r\n[XYWH] " +
         std::to_string(x) + " " + std::to_string(y) + " 60 18\r\n[MININTEGER] " + std::to_string(low) + "\r\n[MAXINTEGER] " +
         std::to_string(high) + "\r\n[INTEGER] " + std::to_string(value) + "\r\n[FGCOLOR] 255 232 160\r\n[BGCOLOR] 10 12 16\r\n";
}

// The knob is image 10098, which the instant-action image scripts load. The slider is 210 wide, so
// from x 120 it ends at 330 and leaves a gap before the number box at 350.
std::string IASlider(int id, int x, int y) {
  return "[SLIDER]\r\n[SETUP] " + std::to_string(id) + " C_TYPE_HORIZONTAL\r\n[SLIDERIMAGE] 10098\r\n[XYWH] " +
         std::to_string(x) + " " + std::to_string(y) + " 210 16\r\n";
}

// A text of a screen by its plain number. Its script line carries the number itself, so these
// texts need no name in text.id.
struct Text {
  int id;
  const char* text;
};
// The texts of the screen: the labels, text 80 (no weapons fired) and text 399 (the thousands
// separator).
constexpr Text kIATexts[] = {
    {80, "No weapons fired"}, {399, ","},
    {1100, "Instant Action"}, {1101, "Fighter Sweep"}, {1102, "Moving Mud"}, {1103, "Enemy"},
    {1104, "Novice"}, {1105, "Cadet"}, {1106, "Rookie"}, {1107, "Veteran"}, {1108, "Ace"},
    {1109, "SAMs"}, {1110, "AAA"}, {1111, "Cloud top"}, {1112, "Visibility"}, {1113, "Cloud cover"},
    {1114, "Fly"}, {1115, "Loadout"}, {1116, "High Scores"}, {1117, "Start Point"}, {1118, "Start Time"},
    {1119, "Results"}, {1370, "Weapons Fired"}, {1371, "Kills"}, {1372, "Base"}, {1373, "Realism"},
    {1374, "Score"}, {1375, "New High Score"}, {1376, "Enter your name"}, {1377, "OK"}, {1378, "Close"},
    {1379, ":"}, {1380, "Mission Events"}, {1381, "+"}, {1382, "-"},
};

std::string IASettingsWindow() {
  // Radio buttons of one set exclude each other: set 1 holds the two kinds of mission and set 2
  // the five levels. The heading and the radio buttons come first, the weather rows are added
  // below, and the command buttons close the script.
  std::string text = "# Instant action: the mission, the enemy, the defences and the weather.\r\n" +
                     IAWindowHead(10001, 1000, 40, 110, 460, 330) + IAText(10901, 16, 10, 1100, "FONT_HEADING") +
                     IAButton(10004, "C_TYPE_RADIO", 16, 44, 140, 1101, 1) + IAButton(10005, "C_TYPE_RADIO", 170, 44, 140, 1102, 1) +
                     IAText(10902, 16, 84, 1103);
  // IDs and label texts both count up with the level, so 10006 to 10010 pair with texts 1104 to
  // 1108 and their order must agree. The buttons start at x 16, 102, 188, 274 and 360; the last
  // ends at 440 in a window 460 wide.
  for (int level = 0; level < 5; ++level) {
    text += IAButton(10006 + level, "C_TYPE_RADIO", 16 + 86 * level, 104, 80, 1104 + level, 2);
  }
  // These two are toggles with no group, so they switch independently of each other and of the
  // radio sets.
  text += IAButton(10011, "C_TYPE_TOGGLE", 16, 144, 100, 1109) + IAButton(10012, "C_TYPE_TOGGLE", 130, 144, 100, 1110);
  // Each row joins a slider and a number box for the same setting; low, high and value go to the
  // box, as the slider's script carries no range.
  const struct {
    int slider, box, label, low, high, value;
  } kRows[] = {{10059, 10060, 1111, 0, 40000, 1000}, {10063, 10064, 1112, 0, 100, 100}, {10065, 10066, 1113, 0, 100, 100}};
  int y = 190;
  for (const auto& row : kRows) {
    // The label control's ID is derived from its text: 1111 gives 10911, clear of the two heading
    // controls 10901 and 10902 in this window. The rows lie at y 190, 220 and 250, above the
    // buttons at 292.
    text += IAText(row.label + 9800, 16, y, row.label) + IASlider(row.slider, 120, y) + IABox(row.box, 350, y, row.low, row.high, row.value);
    y += 30;
  }
  // Close takes the player back to the main screen (it closes the instant-action group).
  return text + IAButton(2000000, "C_TYPE_NORMAL", 330, 292, 110, 1114) + IAButton(6124, "C_TYPE_NORMAL", 200, 292, 110, 1115) +
         IAButton(80001, "C_TYPE_NORMAL", 16, 292, 110, 1378, 1000);
}

std::string IAScoresWindow() {
  // Twelve rows of two empty texts, 20 pixels apart: row j has control 99800 + 2j on the left and
  // 99801 + 2j on the right. The last row takes 99822 and 99823 at y 260, within the height of
  // 290.
  std::string text = "# Instant action: the twelve best scores.\r\n" + IAWindowHead(10002, 1000, 520, 450, 440, 290) +
                     IAText(10903, 16, 10, 1116, "FONT_HEADING");
  for (int j = 0; j < 12; ++j) {
    text += IAText(99800 + 2 * j, 16, 40 + 20 * j, 0) + IAText(99801 + 2 * j, 300, 40 + 20 * j, 0);
  }
  return text;
}

std::string IAMapWindow() {
  // The plain fill 10048 marks the map's place, 290 pixels square from (20, 30). The locator's
  // range, 20 30 310 320, gives the same square by its edges, and its 20-pixel box at (155, 165)
  // starts with its middle at (165, 175), the middle of the map. Move or resize the three
  // together.
  return "# Instant action: the start point on the theater's map.\r\n" + IAWindowHead(10043, 1000, 520, 110, 330, 330) +
         IAText(10904, 16, 6, 1117, "FONT_HEADING") +
         "[FILL]\r\n[SETUP] 10048 C_TYPE_NORMAL\r\n[XYWH] 20 30 290 290\r\n[COLOR] 40 70 50\r\n"
         "[LOCATOR]\r\n[SETUP] 10049 C_TYPE_NORMAL\r\n[XYWH] 155 165 20 20\r\n[RANGES] 20 30 310 320\r\n"
         "[COLOR] 255 232 160\r\n[BOXCOLOR] 255 232 160\r\n";
}

std::string IAClockWindow() {
  // The clock control 5001 comes first, then the two arrow buttons that work on it. Both
  // separators are text 1379, the colon.
  std::string text = "# Instant action: the time of day the flight starts.\r\n" + IAWindowHead(10050, 1000, 40, 450, 460, 80) +
                     IAText(10905, 16, 10, 1118, "FONT_HEADING") +
                     "[CLOCK]\r\n[SETUP] 5001 C_TYPE_NORMAL\r\n[FONT] FONT_LARGE\r\n[SEP1] 1379\r\n[SEP2] 1379\r\n"
                     "[NORMCOLOR] 220 226 232\r\n[SELCOLOR] 255 232 160\r\n[CURSORCOLOR] 255 255 255\r\n[XY] 180 40\r\n";
  const struct {
    int id, x, step;
  } kArrows[] = {{10054, 300, 1}, {10055, 340, -1}};
  // User data slot 0 names the clock the arrow belongs to and slot 1 the step, 1 or -1. The sign
  // also picks the label, plus or minus, so direction and label cannot disagree.
  for (const auto& arrow : kArrows) {
    text += IAButton(arrow.id, "C_TYPE_NORMAL", arrow.x, 40, 30, arrow.step > 0 ? 1381 : 1382) +
            "[USERDATA] 0 5001\r\n[USERDATA] 1 " + std::to_string(arrow.step) + "\r\n";
  }
  return text;
}

std::string IAResultsWindow() {
  // The window is centred: (1024 - 600) / 2 = 212 and (768 - 500) / 2 = 134. It has a group of its
  // own, with its own number, so it can open and close apart from the settings. The kills and
  // weapons headings at y 170 stand just above client areas 2 and 3, which begin at y 190.
  std::string text = "# Instant action: the results of the flight.\r\n" + IAWindowHead(10023, 10023, 212, 134, 600, 500,
                                  "[ClientArea] 20 40 560 120 1\r\n[ClientArea] 20 190 270 240 2\r\n"
                                  "[ClientArea] 310 190 270 240 3\r\n") +
                     IAText(10906, 16, 8, 1119, "FONT_HEADING") + IAText(10907, 20, 170, 1371) +
                     IAText(10908, 310, 170, 1370) + IAText(10909, 20, 446, 1372) + IAText(10033, 80, 446, 0) +
                     IAText(10910, 200, 446, 1373) + IAText(10053, 270, 446, 0) + IAText(10911, 380, 446, 1374) +
                     IAText(10028, 440, 446, 0, "FONT_HEADING");
  // The close buttons name the group they close.
  return text + IAButton(80001, "C_TYPE_NORMAL", 480, 470, 100, 1378, 10023) +
         "[BUTTON]\r\n[SETUP] 80004 C_TYPE_NORMAL 0 0\r\n[GROUP] 10023\r\n[FLAGBITOFF] C_BIT_ENABLED\r\n";
}

std::string IANewScoreWindow() {
  // Centred like the results, at ((1024 - 360) / 2, (768 - 200) / 2) = (332, 284), and in a group
  // of its own that the OK button closes. Text 10040 starts empty. The name box takes up to 31
  // characters, and its keyboard callback is switched on.
  return "# Instant action: a new high score and the pilot's name for it.\r\n" + IAWindowHead(10036, 10036, 332, 284, 360, 200) +
         IAText(10912, 16, 10, 1375, "FONT_HEADING") + IAText(10040, 16, 50, 0, "FONT_LARGE") + IAText(10913, 16, 90, 1376) +
         "[EDITBOX]\r\n[SETUP] 10042 C_TYPE_TEXT\r\n[MAXLEN] 31\r\n[FONT] FONT_NORMAL\r\n[XYWH] 16 112 320 18\r\n"
         "[FGCOLOR] 255 232 160\r\n[BGCOLOR] 10 12 16\r\n[KEYBOARDCB] 1\r\n" +
         IAButton(80001, "C_TYPE_NORMAL", 236, 160, 100, 1377, 10036) +
         "[BUTTON]\r\n[SETUP] 80004 C_TYPE_NORMAL 0 0\r\n[GROUP] 10036\r\n[FLAGBITOFF] C_BIT_ENABLED\r\n";
}

// The slider's knob: a light bar on a dark square.
std::vector<uint16_t> IAKnob() {
  // Pixels go row by row, 10 wide and 16 high; the callers pass the same 10 and 16 to
  // EncodeTargaFile, so a new size must be changed in both places. The instant-action and the
  // dogfight screen each write their own copy of this picture.
  std::vector<uint16_t> pixels;
  for (int y = 0; y < 16; ++y) {
    // The frame is tested first, so the bar in columns 4 and 5 runs from row 1 to row 14 and does
    // not cut through the edge.
    for (int x = 0; x < 10; ++x) pixels.push_back(x == 0 || x == 9 || y == 0 || y == 15 ? 0x39E7 : x == 4 || x == 5 ? 0x6F7B : 0x18C3);
  }
  return pixels;
}

// ---- The dogfight screen ----

constexpr Text kDFTexts[] = {
    {12, "Crimson"}, {24, "The game is under way: its settings cannot change now."}, {29, "Shark"}, {30, "USA"},
    {31, "Tiger"}, {251, "No limit"},
    {1200, "Dogfight"}, {1201, "Game Type"}, {1202, "Free-for-all"}, {1203, "Team Dogfight"}, {1204, "Match Play"},
    {1205, "Radar missiles"}, {1206, "Heat missiles"}, {1207, "Other missiles"}, {1208, "Start distance (nm)"},
    {1209, "Start altitude (ft)"}, {1210, "Score to win"}, {1211, "Cloud base"}, {1212, "Visibility"},
    {1213, "Cloud cover"}, {1214, "Unlimited ammunition"}, {1215, "Extra store"}, {1216, "Meeting Point"},
    {1217, "Start Time"}, {1218, "Create"}, {1219, "Join"}, {1220, "Fly"}, {1221, "Leave"}, {1222, "Saved Settings"},
    {1223, "Games"}, {1224, "Save As"}, {1225, "Delete"}, {1226, "Add Aircraft"}, {1227, "Add"}, {1228, "Close"},
    {1229, "Roster"}, {1230, "Results"}, {1231, "Team"}, {1232, "Remove"}, {1233, "Skill"}, {1234, "Aircraft"},
    {1235, "Comms"}, {1236, "Chat"}, {1237, "Rookie"}, {1238, "Cadet"}, {1239, "Veteran"}, {1240, "Ace"},
    {1241, "Novice"}, {1242, ":"}, {1243, "+"}, {1244, "-"}, {1245, "F-16C"},
    {56, "F-16A"}, {57, "F-16C"}, {157, "Ace"}, {158, "Veteran"}, {159, "Cadet"}, {160, "Rookie"}, {161, "Recruit"},
    {622, "A player may not fly that aircraft."}, {623, "The flight's player may not fly that aircraft."},
    {1246, "Aircraft type"}, {1247, "Delete flight"}, {1248, "Remove pilot"}, {1249, "Take this slot"},
    {1250, "Close menu"}, {1251, "Add recruit"}, {1252, "Add rookie"}, {1253, "Add cadet"}, {1254, "Add veteran"},
    {1255, "Add ace"}, {1256, "Make recruit"}, {1257, "Make rookie"}, {1258, "Make cadet"}, {1259, "Make veteran"},
    {1260, "Make ace"}, {1261, "Move"}, {1262, "Drop"},
    {237, "Save the settings as"}, {238, "Save the plane list as"}, {241, "A file of that name exists. Replace it?"},
    {248, "Delete this file?"}, {249, "That name is kept for the game's own file."},
    {514, "Please type a file name: letters and numbers, no folders."},
};

// The roster's pop-up menus: a flight's row, a computer pilot's row, a player's row, the
// roster's areas and the plane list alone. Plane items carry the plane's ID (the sample's one
// plane, 21148). No arrow or check images: the menus load before the shared images.
std::string DFPopupMenu(int id, const std::string& items) {
  // The items are appended after the menu's font and colours, since they belong to the menu opened
  // by [SETUP]. Menu and items go by plain numbers here, unlike in PopupMenuScript, and the two
  // zeros for arrow and check leave the menu without those images.
  return "# The dogfight roster's pop-up menu " + std::to_string(id) + ".\r\n[POPUPMENU]\r\n[SETUP] " + std::to_string(id) +
         " C_TYPE_NORMAL 0 0 0 0\r\n[FONT] FONT_NORMAL\r\n[NORMCOLOR] 220 226 232\r\n"
         "[SELCOLOR] 255 255 255\r\n[DISCOLOR] 128 128 128\r\n[BARCOLOR] 40 70 140\r\n[BGCOLOR] 30 34 40\r\n"
         "[BORDERCOLOR] 150 160 170\r\n" + items;
}

// Parent 0 puts the item at the top level; otherwise it names the C_TYPE_MENU item whose sub-menu
// holds it, as 21093 does for the aircraft.
std::string DFMenuItem(int id, const char* kind, int text, int parent = 0) {
  return "[ADDITEM] " + std::to_string(id) + " " + kind + " " + std::to_string(text) + " " + std::to_string(parent) + "\r\n";
}

// Writes count items whose IDs and texts both count up by one: first 21096 with text 1251 gives
// "Add recruit", and the fifth, 21100 with 1255, gives "Add ace". Both number runs must therefore
// stay unbroken. A non-zero group adds a [RADIOGROUP] line right after its item.
std::string DFMenuItems(int first, int count, const char* kind, int firstText, int group = 0) {
  std::string items;
  for (int n = 0; n < count; ++n) {
    items += DFMenuItem(first + n, kind, firstText + n);
    if (group != 0) items += "[RADIOGROUP] " + std::to_string(first + n) + " " + std::to_string(group) + "\r\n";
  }
  return items;
}

struct DFMenu {
  int id;
  std::string items;
};

// Builds the five menus from shared pieces, so a command has the same ID in whichever menu it
// appears. The menu IDs also form the file names df_<id>.scf, which art\pop_scf.lst names one by
// one: a menu added here needs its line there.
std::vector<DFMenu> DFPopupMenus() {
  // The sub-menu 21093 is written before the aircraft item that names it as parent.
  const std::string planes = DFMenuItem(21093, "C_TYPE_MENU", 1246) + DFMenuItem(21148, "C_TYPE_NORMAL", 1245, 21093);
  const std::string addPilots = DFMenuItems(21096, 5, "C_TYPE_NORMAL", 1251);
  const std::string take = DFMenuItem(21195, "C_TYPE_NORMAL", 1249);
  const std::string close = DFMenuItem(21241, "C_TYPE_NORMAL", 1250);
  const std::string remove = DFMenuItem(21855, "C_TYPE_NORMAL", 1248);
  // Item 21855 carries two labels: "Delete flight" in a flight's menu 21259 and "Remove pilot" in
  // the pilots' menus 21260 and 21261. The command is the same and the row it was opened on makes
  // the difference.
  return {
      {21259, planes + DFMenuItem(21855, "C_TYPE_NORMAL", 1247) + addPilots + take},
      {21260, remove + addPilots + take + DFMenuItems(21196, 5, "C_TYPE_NORMAL", 1256) + close},
      {21261, remove + addPilots + take + close},
      {21242, DFMenuItem(21148, "C_TYPE_NORMAL", 1245) + take + DFMenuItems(21096, 5, "C_TYPE_RADIO", 1251, 1) +
                  DFMenuItems(21235, 4, "C_TYPE_RADIO", 1261, 2)},
      {21251, DFMenuItem(21148, "C_TYPE_NORMAL", 1245)},
  };
}

// The same control as IASlider, but with knob image 20098, which the dogfight image scripts load;
// each screen thus depends on its own images alone.
std::string DFSlider(int id, int x, int y) {
  return "[SLIDER]\r\n[SETUP] " + std::to_string(id) + " C_TYPE_HORIZONTAL\r\n[SLIDERIMAGE] 20098\r\n[XYWH] " +
         std::to_string(x) + " " + std::to_string(y) + " 210 16\r\n";
}

std::string DFMenuBar() {
  return "# Dogfight: the menu bar, with the comms and chat buttons.\r\n" + IAWindowHead(20002, 2000, 0, 0, 1024, 40) +
         IAText(20901, 16, 10, 1200, "FONT_HEADING") + IAButton(60003, "C_TYPE_NORMAL", 700, 8, 100, 1235) +
         IAButton(60225, "C_TYPE_NORMAL", 810, 8, 100, 1236);
}

std::string DFRulesWindow() {
  // The game type list comes first; its [VALUE] names an item by ID, not by position, so 21230
  // preselects free-for-all. The nine numeric settings and two toggles follow.
  std::string text = "# Dogfight: the game type, the start, the missiles, the score to win and the weather.\r\n" +
                     IAWindowHead(20100, 2000, 20, 50, 480, 440) + IAText(20902, 16, 8, 1201, "FONT_HEADING") +
                     "[LISTBOX]\r\n[SETUP] 21226 C_TYPE_NORMAL\r\n[FONT] FONT_NORMAL\r\n[XYWH] 140 8 200 20\r\n"
                     "[NORMCOLOR] 255 232 160\r\n[ADDITEM] 21230 0 1202\r\n[ADDITEM] 21229 0 1203\r\n"
                     "[ADDITEM] 21228 0 1204\r\n[VALUE] 21230\r\n";
  const struct {
    int slider, box, label, low, high, value;
  } kRows[] = {{20138, 20102, 1205, 0, 8, 2},      {20139, 20106, 1206, 0, 8, 2},       {20140, 20110, 1207, 0, 8, 0},
               {20141, 20118, 1208, 5, 40, 5},     {20142, 20122, 1209, 1000, 40000, 10000}, {20143, 20135, 1210, 0, 101, 5},
               {20145, 20146, 1211, 0, 40000, 5000}, {20149, 20150, 1212, 0, 100, 100},  {20151, 20152, 1213, 0, 100, 0}};
  int y = 40;
  // The rows start at y 40, 30 apart, and end with the ninth at 280. That leaves y at 310, so the
  // toggles after the loop lie at 314 and follow along when a row is added.
  for (const auto& row : kRows) {
    // Room for the score box's texts.
    std::string box = IABox(row.box, 400, y, row.low, row.high, row.value);
    // The search text is 10 characters long, which is the count replaced. It must match what IABox
    // writes, or find returns npos and replace throws.
    box.replace(box.find("[MAXLEN] 6"), 10, "[MAXLEN] 12");
    // Label controls take the text's number plus 19800, so 1205 to 1213 become 21005 to 21013. The
    // slider from x 170 ends at 380, just before the box at 400.
    text += IAText(row.label + 19800, 16, y, row.label) + DFSlider(row.slider, 170, y) + box;
    y += 30;
  }
  return text + IAButton(20114, "C_TYPE_TOGGLE", 16, y + 4, 200, 1214) + IAButton(21932, "C_TYPE_TOGGLE", 230, y + 4, 200, 1215);
}

std::string DFMapWindow() {
  // Laid out as in IAMapWindow: the locator's range repeats the edges of the map fill, and its box
  // starts in the middle. The control IDs are the dogfight's own, 21061 and 21062.
  return "# Dogfight: the meeting point on the theater's map.\r\n" + IAWindowHead(21060, 2000, 520, 50, 330, 330) +
         IAText(20903, 16, 6, 1216, "FONT_HEADING") +
         "[FILL]\r\n[SETUP] 21061 C_TYPE_NORMAL\r\n[XYWH] 20 30 290 290\r\n[COLOR] 40 70 50\r\n"
         "[LOCATOR]\r\n[SETUP] 21062 C_TYPE_NORMAL\r\n[XYWH] 155 165 20 20\r\n[RANGES] 20 30 310 320\r\n"
         "[COLOR] 255 232 160\r\n[BOXCOLOR] 255 232 160\r\n";
}

std::string DFClockWindow() {
  // The clock and its arrows carry the same IDs as on the instant-action screen, 5001, 10054 and
  // 10055, while the window and the texts are the dogfight's. The user data again ties an arrow to
  // clock 5001 and gives its step.
  std::string text = "# Dogfight: the time of day the fight starts.\r\n" + IAWindowHead(21880, 2000, 20, 500, 480, 70) +
                     IAText(20904, 16, 10, 1217, "FONT_HEADING") +
                     "[CLOCK]\r\n[SETUP] 5001 C_TYPE_NORMAL\r\n[FONT] FONT_LARGE\r\n[SEP1] 1242\r\n[SEP2] 1242\r\n"
                     "[NORMCOLOR] 220 226 232\r\n[SELCOLOR] 255 232 160\r\n[CURSORCOLOR] 255 255 255\r\n[XY] 180 36\r\n";
  const struct {
    int id, x, step;
  } kArrows[] = {{10054, 320, 1}, {10055, 360, -1}};
  for (const auto& arrow : kArrows) {
    text += IAButton(arrow.id, "C_TYPE_NORMAL", arrow.x, 36, 30, arrow.step > 0 ? 1243 : 1244) +
            "[USERDATA] 0 5001\r\n[USERDATA] 1 " + std::to_string(arrow.step) + "\r\n";
  }
  return text;
}

std::string DFCommitWindow() {
  // A flag line changes the button written just before it, so the order matters: the first
  // [FLAGBITOFF] disables Fly, 2000000, and the pair after 2000001 hides and disables that
  // one-pixel button. Create and Leave name group 2000, the group of this screen's windows. At y
  // 690 the window needs the wider range that IAWindowHead adds.
  return "# Dogfight: create, join, fly and leave.\r\n" + IAWindowHead(21883, 2000, 20, 690, 984, 60) +
         // Fly stays disabled until the player is seated in a game that can start.
         IAButton(21930, "C_TYPE_NORMAL", 16, 18, 120, 1218, 2000) + IAButton(2000000, "C_TYPE_NORMAL", 720, 18, 120, 1220) +
         "[FLAGBITOFF] C_BIT_ENABLED\r\n" + IAButton(2000001, "C_TYPE_NORMAL", 0, 0, 1, 1220) +
         "[FLAGBITON] C_BIT_INVISIBLE\r\n[FLAGBITOFF] C_BIT_ENABLED\r\n" +
         IAButton(21891, "C_TYPE_NORMAL", 850, 18, 120, 1221, 2000);
}

std::string DFFilesWindow() {
  // The two tabs form radio set 1 and carry the cluster numbers 1 and 2 in opposite order in their
  // user data. The tree, Save As and Delete are put in cluster 1, the first number of the saved
  // settings tab; a control added for that tab needs the same [CLUSTER] line.
  return "# Dogfight: the saved settings and the network games, one tab each.\r\n" +
         IAWindowHead(20050, 2000, 520, 390, 330, 290) +
         IAButton(20320, "C_TYPE_RADIO", 16, 8, 140, 1222, 1) + "[USERDATA] 0 1\r\n[USERDATA] 1 2\r\n" +
         IAButton(20310, "C_TYPE_RADIO", 170, 8, 140, 1223, 1) + "[USERDATA] 0 2\r\n[USERDATA] 1 1\r\n" +
         "[TREELIST]\r\n[SETUP] 506 C_TYPE_NORMAL\r\n[XYWH] 16 40 296 200\r\n[FONT] FONT_NORMAL\r\n[CLUSTER] 1\r\n" +
         IAButton(21889, "C_TYPE_NORMAL", 16, 250, 140, 1224) + "[CLUSTER] 1\r\n" +
         IAButton(21931, "C_TYPE_NORMAL", 170, 250, 140, 1225) + "[CLUSTER] 1\r\n";
}

std::string DFGamesWindow() {
  // Join starts hidden and disabled. The window reaches x 1020 and y 690, so it just fits the
  // screen's width and ends where the commit window begins.
  return "# Dogfight: the network games to join.\r\n" + IAWindowHead(21050, 2000, 860, 414, 160, 276) +
         IAText(20905, 8, 8, 1223, "FONT_HEADING") +
         "[TREELIST]\r\n[SETUP] 21805 C_TYPE_NORMAL\r\n[XYWH] 8 40 144 200\r\n[FONT] FONT_NORMAL\r\n" +
         IAButton(20323, "C_TYPE_NORMAL", 8, 250, 140, 1219, 2000) + "[FLAGBITON] C_BIT_INVISIBLE\r\n[FLAGBITOFF] C_BIT_ENABLED\r\n";
}

// Two layouts share one narrow window and are told apart by cluster. The loop writes one column
// per team, and the free-for-all controls follow; they may overlap on the window because one
// cluster is hidden while the other shows.
std::string DFRosterWindow() {
  // The team trees and their buttons (cluster 100) start hidden: the free-for-all's tree of all
  // flights (cluster 200) shows until a team game is chosen. Areas 0 to 3 are the teams' trees, 4
  // the tree of all flights; the heading and the buttons lie outside them, placed on the window.
  const std::string hidden = "[CLUSTER] 100\r\n[FLAGBITON] C_BIT_INVISIBLE\r\n";
  // Appended to controls that lie outside the client areas, so their place counts from the
  // window's corner. Left off, a button would be placed within an area instead. The trees do
  // without it, since they belong in their areas.
  const std::string onWindow = "[FLAGBITON] C_BIT_ABSOLUTE\r\n";
  std::string areas;
  // The five areas have the same rectangle, one per tree, so the trees take each other's place
  // without any control being moved. The number at the end of the line is what a tree's [CLIENT]
  // refers to.
  for (int area = 0; area < 5; ++area) areas += "[ClientArea] 0 60 160 200 " + std::to_string(area) + "\r\n";
  std::string text = "# Dogfight: the teams and their flights; one tree of all flights in a free-for-all.\r\n" +
                     IAWindowHead(20400, 2000, 860, 50, 160, 360, areas) + IAText(20906, 8, 4, 1229, "FONT_HEADING") +
                     onWindow;
  for (int team = 0; team < 4; ++team) {
    // Four columns 39 apart give x 4, 43, 82 and 121; with 36-pixel buttons the last ends at 157
    // in a window 160 wide.
    const int x = 4 + 39 * team;
    text += IAButton(21875 + team, "C_TYPE_RADIO", x, 28, 36, 1231, 3) + onWindow + hidden;
    // The tree is placed at 0 0 of its own client area, which is why it takes [CLIENT] and no
    // absolute flag. The IDs run 21800 to 21803 in step with the areas; 21804 is left for the tree
    // of all flights.
    text += "[TREELIST]\r\n[SETUP] " + std::to_string(21800 + team) + " C_TYPE_NORMAL\r\n[CLIENT] " + std::to_string(team) +
            "\r\n[XYWH] 0 0 160 200\r\n[FONT] FONT_NORMAL\r\n" + hidden;
    text += IAButton(21235 + team, "C_TYPE_NORMAL", x, 266, 36, 1261) + onWindow + hidden;
    text += IAButton(21884 + team, "C_TYPE_NORMAL", x, 294, 36, 1262) + onWindow + hidden;
    // Team 1's button also takes the seat of a free-for-all: it shows in both.
    text += IAButton(21231 + team, "C_TYPE_NORMAL", x, 322, 36, 1231) + onWindow + (team == 0 ? std::string() : hidden);
  }
  // Belongs to radio set 3, like the four team buttons, so choosing one releases the others. It
  // covers the row at y 28 that the hidden team buttons use in a team game.
  text += IAButton(21881, "C_TYPE_RADIO", 8, 28, 144, 1202, 3) + onWindow + "[CLUSTER] 200\r\n";
  text += "[TREELIST]\r\n[SETUP] 21804 C_TYPE_NORMAL\r\n[CLIENT] 4\r\n[XYWH] 0 0 160 200\r\n[FONT] FONT_NORMAL\r\n[CLUSTER] 200\r\n";
  // Remove shares its place at y 294 with the teams' Drop buttons and is in cluster 200, so the
  // two are meant for different game types.
  return text + IAButton(21888, "C_TYPE_NORMAL", 8, 294, 144, 1232) + onWindow + "[CLUSTER] 200\r\n";
}

std::string DFAddAircraftWindow() {
  // The window has a group of its own, 21920, and is centred at (352, 284). Its three lists follow
  // one pattern: the items give an ID, a 0 and a text number, and [VALUE] names the item chosen at
  // first.
  std::string text = "# Dogfight: the skill and the aircraft of a new flight.\r\n" + IAWindowHead(21920, 21920, 352, 284, 320, 200) +
                     IAText(20907, 16, 8, 1226, "FONT_HEADING") + IAText(20908, 16, 44, 1233) +
                     "[LISTBOX]\r\n[SETUP] 21918 C_TYPE_NORMAL\r\n[FONT] FONT_NORMAL\r\n[XYWH] 110 44 180 20\r\n"
                     "[NORMCOLOR] 255 232 160\r\n";
  // Items 1 to 5 are skills 0 to 4.
  for (int skill = 0; skill < 5; ++skill) text += "[ADDITEM] " + std::to_string(skill + 1) + " 0 " + std::to_string(1237 + skill) + "\r\n";
  // The value is an item ID, so 3 preselects the third item: skill 2, text 1239, "Veteran". This
  // line also ends the skill list, so it must follow the loop that adds the items.
  text += "[VALUE] 3\r\n" + IAText(20909, 16, 80, 1234) +
          "[LISTBOX]\r\n[SETUP] 21919 C_TYPE_NORMAL\r\n[FONT] FONT_NORMAL\r\n[XYWH] 110 80 180 20\r\n"
          "[NORMCOLOR] 255 232 160\r\n[ADDITEM] 21148 0 1245\r\n[VALUE] 21148\r\n" +
          // The team of a free-for-all flight.
          IAText(20911, 16, 106, 1231) +
          "[LISTBOX]\r\n[SETUP] 21913 C_TYPE_NORMAL\r\n[FONT] FONT_NORMAL\r\n[XYWH] 110 106 180 20\r\n"
          "[NORMCOLOR] 255 232 160\r\n[ADDITEM] 1 0 12\r\n[ADDITEM] 2 0 29\r\n[ADDITEM] 3 0 30\r\n[ADDITEM] 4 0 31\r\n"
          "[VALUE] 1\r\n";
  // Add and Close both name group 21920, so either of them closes the window.
  return text + IAButton(21922, "C_TYPE_NORMAL", 40, 150, 110, 1227, 21920) + IAButton(21921, "C_TYPE_NORMAL", 170, 150, 110, 1228, 21920);
}

std::string DFTypeWindow() {
  // A single button shows the game type by its state: state 0, 1 or 2 picks the text free-for-all,
  // team dogfight or match play. The three states share one colour, and no face is set, so it
  // reads as a plain line of text.
  return "# Dogfight: the game type being played.\r\n" + IAWindowHead(21924, 2000, 520, 8, 330, 36) +
         "[BUTTON]\r\n[SETUP] 21923 C_TYPE_NORMAL 8 6\r\n[FONT] FONT_BUTTON\r\n[BUTTONTEXT] 0 1202\r\n[BUTTONTEXT] 1 1203\r\n"
         "[BUTTONTEXT] 2 1204\r\n[TEXTCOLOR] 0 255 232 160\r\n[TEXTCOLOR] 1 255 232 160\r\n[TEXTCOLOR] 2 255 232 160\r\n";
}

std::string DFResultsWindow() {
  // Group 2020 keeps this window apart from the screen's group 2000. Area 4 covers the same strip
  // as areas 2 and 3 together, from x 20 to 580 at y 260, so the lower half can be used either as
  // two columns or as one.
  return "# Dogfight: the results and the score board after a fight.\r\n" + IAWindowHead(21070, 2020, 212, 134, 600, 500,
                      "[ClientArea] 20 40 560 200 1\r\n[ClientArea] 20 260 270 180 2\r\n"
                      "[ClientArea] 300 260 280 180 3\r\n[ClientArea] 20 260 560 180 4\r\n") + IAText(20910, 16, 8, 1230, "FONT_HEADING") +
         IAButton(80001, "C_TYPE_NORMAL", 480, 460, 100, 1228, 2020);
}

}  // namespace

// Writes the dogfight screen's texts, images, sounds, windows and pop-up menus. The screen's own
// lists df_*.lst are written here, but dogfight.str and the pop-up scripts are named by
// strings.lst and art\pop_scf.lst from WriteSampleMenuScripts, so both functions have to run for a
// complete set.
void WriteSampleDogfightScreen(const Installation& data) {
  std::string strings = "# The dogfight screen's texts.\r\n";
  for (const Text& t : kDFTexts) strings += "[ADDTEXT] " + std::to_string(t.id) + " \"" + t.text + "\"\r\n";
  Write(data, "strings\\dogfight.str", strings);
  // The same script serves the resource way and the Targa way of loading, so slider image 20098
  // exists in either case.
  const char* const kImages = "# The dogfight screen's slider knob.\r\n"
                              "[LOADIMAGE] 20098 -1 -1 \"art\\dgft\\knob.tga\"\r\n";
  Write(data, "df_res.lst", "art\\dgft\\df_res.irc\r\n");
  Write(data, "df_art.lst", "art\\dgft\\df_art.irc\r\n");
  Write(data, "dgft\\df_res.irc", kImages);
  Write(data, "dgft\\df_art.irc", kImages);
  data.WriteBytes("Art\\dgft\\knob.tga", EncodeTargaFile(10, 16, IAKnob(), false));
  // The score board's voice lines (how the player or his team stands), one sound each.
  std::string sounds = "# The dogfight screen's sounds.\r\n", groups = "# Voice line, sound.\r\n";
  const struct {
    int line;
    double hz;
  } kLines[] = {{450015, 523}, {450019, 440}, {450021, 392}, {450023, 330},
                {450025, 587}, {450029, 262}, {450031, 220}, {450032, 196}};
  for (const auto& l : kLines) {
    const int id = l.line + 100;
    const std::string file = "sounds\\dogfight\\line" + std::to_string(id) + ".wav";
    data.WriteBytes(file, Click(l.hz, 0.4, 7000));
    sounds += "[LOADSOUND] " + std::to_string(id) + " 0 \"" + file + "\"\r\n";
    groups += std::to_string(l.line) + " " + std::to_string(id) + "\r\n";
  }
  Write(data, "df_snd.lst", "dogfight.snd\r\n");
  data.WriteText("sounds\\dogfight.snd", sounds);
  Write(data, "dgft\\play\\uiddf.scf", groups);
  // A row's file name is used both for the list entry and for the script itself, so a window is
  // added by adding one row. The list keeps the order of the rows.
  const struct {
    const char* file;
    std::string text;
  } kWindows[] = {{"menubar", DFMenuBar()},   {"rules", DFRulesWindow()},   {"map", DFMapWindow()},
                  {"clock", DFClockWindow()}, {"commit", DFCommitWindow()}, {"files", DFFilesWindow()},
                  {"games", DFGamesWindow()}, {"roster", DFRosterWindow()}, {"addplane", DFAddAircraftWindow()},
                  {"type", DFTypeWindow()},   {"results", DFResultsWindow()}};
  std::string list;
  for (const auto& w : kWindows) {
    list += std::string("art\\dgft\\") + w.file + ".scf\r\n";
    Write(data, std::string("dgft\\") + w.file + ".scf", w.text);
  }
  Write(data, "df_scf.lst", list);
  // These scripts are left out of df_scf.lst because art\pop_scf.lst names them: the menus load at
  // start-up with the other pop-ups, not with the dogfight screen's windows.
  for (const DFMenu& menu : DFPopupMenus()) {
    Write(data, "popups\\df_" + std::to_string(menu.id) + ".scf", DFPopupMenu(menu.id, menu.items));
  }
}

// Writes the files the menus need at start-up and the main screen's own. The lists also name
// scripts and texts produced elsewhere, among them instant.str and dogfight.str from the two
// screen functions here and music.snd from the menu music. A name in a list and the path of its
// file must be changed together.
void WriteSampleMenuScripts(const Installation& data) {
  // The ID lists and their files.
  const struct {
    const char* list;
    const char* file;
    std::string ids;
  } idLists[] = {
      {"userids.lst", "user.id", UserIds()},
      {"fontids.lst", "font.id", FontIds()},
      {"imageids.lst", "image.id",
       IdFile({{"MAIN_RESOURCES", 5100},
               {"MAIN_BACKGROUND", 5101},
               {"MAIN_BUTTON_NORMAL", 5102},
               {"MAIN_BUTTON_SELECTED", 5103},
               {"MAIN_BUTTON_DISABLED", 5104},
               {"ANIM_BEACON", 5110},
               {"POPUP_ARROW", 5111},
               {"POPUP_CHECK", 5112},
               {"LB_DROPDOWN", 50300},
               {"SB_UP", 50301},
               {"SB_UP_PRESSED", 50302},
               {"SB_DOWN", 50303},
               {"SB_DOWN_PRESSED", 50304},
               {"SB_SLIDER", 50305},
               {"SLIDER_KNOB", 50306},
               {"TREE_CLOSED", 50307},
               {"TREE_OPEN", 50308}})},
      {"soundids.lst", "sound.id", IdFile({{"SND_BUTTON_CLICK", 500010}, {"SND_MOUSE_OVER", 500011}, {"SND_MAIN_CHIME", 500012}})},
      {"textids.lst", "text.id", TextIds()},
      {"movieids.lst", "movie.id", IdFile({{"MOVIE_INTRO", 1}, {"MOVIE_WAR_BEGINS", 1061}})},
  };
  // Every list starts as a single line naming one ID file, which is written beside it. The image
  // list gets a second, longer text right after the loop, so that write has to stay behind it.
  for (const auto& id : idLists) {
    Write(data, id.list, std::string("art\\ids\\") + id.file + "\r\n");
    Write(data, std::string("ids\\") + id.file, id.ids);
  }
  // The logbook screen's built-in pictures have an ID file of their own.
  Write(data, "imageids.lst", "art\\ids\\image.id\r\nart\\ids\\logbook.id\r\nart\\ids\\campaign.id\r\nart\\ids\\trees.id\r\nart\\ids\\mapicons.id\r\n");

  // The script names fonts and texts by their ID names, so it counts on font.id having been read
  // before it.
  Write(data, "fonts\\fontrc.irc", FontScript());
  Write(data, "strings.lst", "art\\strings\\common.str\r\nart\\strings\\awards.str\r\nart\\strings\\dialogs.str\r\nart\\strings\\instant.str\r\nart\\strings\\logbook.str\r\nart\\strings\\comms.str\r\nart\\strings\\rules.str\r\nart\\strings\\dogfight.str\r\nart\\strings\\campaign.str\r\nart\\strings\\trees.str\r\nart\\strings\\setup.str\r\nart\\strings\\campscreen.str\r\nart\\strings\\munitions.str\r\nart\\strings\\tacref.str\r\nart\\strings\\campviews.str\r\nart\\strings\\infowindows.str\r\nart\\strings\\tactical.str\r\nart\\strings\\tapeviewer.str\r\nart\\strings\\fonttool.str\r\nart\\strings\\packages.str\r\n" + SampleMapMenuStrings() + SampleResultDialogStrings());
  Write(data, "strings\\common.str", StringScript());
  // The pop-up menus' arrow and check mark come with the main screen's images, which either way
  // of loading the menus reads (resource files or Targa files) before the pop-up menus.
  const std::string popupMarks =
      "[LOADIMAGE] POPUP_ARROW -1 -1 \"art\\common\\popup_arrow.tga\"\r\n"
      "[LOADIMAGE] POPUP_CHECK -1 -1 \"art\\common\\popup_check.tga\"\r\n";
  // The resource way and the Targa way each have their own list of shared images; both lead to a
  // script that holds a comment and no images, as the marks come with the main screen's.
  Write(data, "resimgs.lst", "art\\common\\common_res.irc\r\n");
  Write(data, "images.lst", "art\\common\\common_art.irc\r\n");
  Write(data, "common\\common_res.irc", "# The images every screen shares come from their Targa files.\r\n");
  Write(data, "common\\common_art.irc", "# The images every screen shares come with the main screen's.\r\n");
  Write(data, "movies.lst", "art\\movies\\movies.mov\r\n");
  Write(data, "movies\\movies.mov", "# The movies the screens play.\r\n[MOVIE] MOVIE_INTRO \"movies\\Common\\intro.avi\"\r\n"
        "[MOVIE] MOVIE_WAR_BEGINS \"movies\\Common\\event1061.avi\"\r\n");
  // The pop-up menus: the start-up names the list "art\pop_scf.lst", and a list is looked for in
  // the art sub-folder, so it lies in Art\art. One menu a script.
  Write(data, "art\\pop_scf.lst", "art\\popups\\file_list.scf\r\nart\\popups\\flights.scf\r\nart\\popups\\player.scf\r\n"
        "art\\popups\\player_list.scf\r\nart\\popups\\df_21259.scf\r\nart\\popups\\df_21260.scf\r\n"
        "art\\popups\\df_21261.scf\r\nart\\popups\\df_21242.scf\r\nart\\popups\\df_21251.scf\r\n" +
        SampleMapMenuScripts() + SampleTapeViewerMenuScripts());
  // File names here must match the lines of art\pop_scf.lst above. The three ID names passed in
  // come from user.id and text.id.
  Write(data, "popups\\file_list.scf", PopupMenuScript("POPUP_FILE_LIST", "ITEM_FILE_DELETE", "TXT_POPUP_DELETE"));
  // This menu and the next have the IDs 18710 and 18712, which the map's menus use again. The list
  // names the map's scripts later so that theirs replace these two; moving them forward would
  // reverse that.
  Write(data, "popups\\flights.scf", PopupMenuScript("POPUP_FLIGHTS", "ITEM_FLY", "TXT_POPUP_FLY"));
  Write(data, "popups\\player.scf", PopupMenuScript("POPUP_PLAYER", "ITEM_FLY", "TXT_POPUP_FLY"));

  // Sound lists name sound scripts in the menus' sound folder; the scripts name their WAV files
  // from the data folder.
  Write(data, "sounds.lst", "menu.snd\r\nmusic.snd\r\n");
  // Holds the two sounds used on buttons throughout; their names are resolved by sound.id. The
  // sound scripts lie in sounds\, outside the art folder, and are therefore written through data
  // and not through Write.
  data.WriteText("sounds\\menu.snd",
                 "# The menus' common sounds.\r\n"
                 "[LOADSOUND] SND_BUTTON_CLICK 0 \"sounds\\menu\\click.wav\"\r\n"
                 "[LOADSOUND] SND_MOUSE_OVER 0 \"sounds\\menu\\over.wav\"\r\n");
  // Pitch, length and loudness differ with the use: the sound for passing over a button is half as
  // long as the click and a third as loud, as it is heard far more often.
  data.WriteBytes("sounds\\menu\\click.wav", Click(1800, 0.04, 9000));
  data.WriteBytes("sounds\\menu\\over.wav", Click(2600, 0.02, 3000));
  // The chime lies with the common sounds but is loaded by the main screen's own script, main.snd.
  data.WriteBytes("sounds\\menu\\chime.wav", Click(880, 0.3, 6000));

  // The main screen: its images from the resource pair or from Targa files, its sound, its window.
  // Its lists load first and once; they hold the team flags and the campaign map's picture that the
  // campaign and the tactical engagement screens share (SampleCampaignTrees.cpp), and the map's
  // icons and route markers (SampleMapIcons.cpp).
  Write(data, "main_res.lst", "art\\main\\main_res.irc\r\nart\\common\\campaign.irc\r\nart\\common\\mapicons.irc\r\n");
  // The pair holds its images under the names given in image.id, such as MAIN_BACKGROUND, so one
  // [LOADRES] line brings them in. The beacon and the two pop-up marks are not in the pair and are
  // loaded from their own files.
  Write(data, "main\\main_res.irc",
        "# The main screen's images from the resource file pair art\\resource\\main.\r\n"
        "[LOADRES] MAIN_RESOURCES \"art\\resource\\main\"\r\n"
        "[LOADANIM] ANIM_BEACON \"art\\main\\beacon.anm\"\r\n" +
            popupMarks);
  Write(data, "main_art.lst", "art\\main\\main_art.irc\r\nart\\common\\campaign.irc\r\nart\\common\\mapicons.irc\r\n");
  // Has to provide the main window's background and button faces under the same names as the
  // resource pair, since main.scf is the same for both ways of loading. The beacon and the pop-up
  // marks are repeated here for that reason.
  Write(data, "main\\main_art.irc",
        "# The main screen's images from their Targa files.\r\n"
        "[LOADIMAGE] MAIN_BACKGROUND 0 0 \"art\\main\\background.tga\"\r\n"
        "[LOADIMAGE] MAIN_BUTTON_NORMAL -1 -1 \"art\\main\\button_normal.tga\"\r\n"
        "[LOADIMAGE] MAIN_BUTTON_SELECTED -1 -1 \"art\\main\\button_selected.tga\"\r\n"
        "[LOADIMAGE] MAIN_BUTTON_DISABLED -1 -1 \"art\\main\\button_disabled.tga\"\r\n"
        "[LOADANIM] ANIM_BEACON \"art\\main\\beacon.anm\"\r\n" +
            popupMarks);
  data.WriteBytes("Art\\main\\beacon.anm", BeaconAnimation());
  Write(data, "main_snd.lst", "main.snd\r\n");
  data.WriteText("sounds\\main.snd",
                 "# The main screen's own sound.\r\n"
                 "[LOADSOUND] SND_MAIN_CHIME 0 \"sounds\\menu\\chime.wav\"\r\n");
  Write(data, "main_scf.lst",
        "art\\main\\main.scf\r\nart\\main\\message.scf\r\nart\\main\\question.scf\r\nart\\main\\theater.scf\r\n"
        "art\\main\\file.scf\r\nart\\main\\fontview.scf\r\nart\\main\\fonteditor.scf\r\n");
  Write(data, "main\\main.scf", MainWindowScript());
}

// Writes the instant-action screen in the same way as the dogfight screen: texts, knob, sounds,
// then windows. The ia_*.lst lists are its own, while instant.str is named by strings.lst, which
// WriteSampleMenuScripts writes.
void WriteSampleInstantActionScreen(const Installation& data) {
  std::string strings = "# The instant-action screen's texts.\r\n";
  for (const Text& t : kIATexts) strings += "[ADDTEXT] " + std::to_string(t.id) + " \"" + t.text + "\"\r\n";
  Write(data, "strings\\instant.str", strings);
  // Sliders refer to the knob as 10098, a plain number without an entry in image.id. Both image
  // scripts load it, so either way of loading gives the sliders their knob.
  const char* const kImages = "# The instant-action screen's slider knob.\r\n"
                              "[LOADIMAGE] 10098 -1 -1 \"art\\instant\\knob.tga\"\r\n";
  Write(data, "ia_res.lst", "art\\instant\\ia_res.irc\r\n");
  Write(data, "ia_art.lst", "art\\instant\\ia_art.irc\r\n");
  Write(data, "instant\\ia_res.irc", kImages);
  Write(data, "instant\\ia_art.irc", kImages);
  data.WriteBytes("Art\\instant\\knob.tga", EncodeTargaFile(10, 16, IAKnob(), false));

  // The voice lines: each line of the score (450000 ...) names the sounds it picks from.
  const struct {
    int line;
    double hz;
  } kLines[] = {{450000, 196}, {450003, 262}, {450005, 330}, {450007, 392}, {450008, 440}, {450009, 494}, {450012, 523}, {450013, 587}};
  std::string sounds = "# The instant-action screen's voice lines.\r\n", groups = "# Voice line, sound.\r\n";
  for (const auto& l : kLines) {
    for (int variant = 0; variant < 2; ++variant) {
      const int id = l.line + 100 + variant;
      const std::string file = "sounds\\instant\\line" + std::to_string(id) + ".wav";
      data.WriteBytes(file, Click(l.hz * (1 + variant / 4.0), 0.4, 7000));
      sounds += "[LOADSOUND] " + std::to_string(id) + " 0 \"" + file + "\"\r\n";
      groups += std::to_string(l.line) + " " + std::to_string(id) + "\r\n";
    }
  }
  Write(data, "ia_snd.lst", "instant.snd\r\n");
  data.WriteText("sounds\\instant.snd", sounds);
  Write(data, "instant\\uidia.scf", groups);

  Write(data, "ia_scf.lst",
        "art\\instant\\settings.scf\r\nart\\instant\\scores.scf\r\nart\\instant\\map.scf\r\nart\\instant\\clock.scf\r\n"
        "art\\instant\\results.scf\r\nart\\instant\\newscore.scf\r\n");
  // The six window names are written out both here and in ia_scf.lst above, unlike the dogfight's
  // table, so a new window needs a line in each place.
  Write(data, "instant\\settings.scf", IASettingsWindow());
  Write(data, "instant\\scores.scf", IAScoresWindow());
  Write(data, "instant\\map.scf", IAMapWindow());
  Write(data, "instant\\clock.scf", IAClockWindow());
  Write(data, "instant\\results.scf", IAResultsWindow());
  Write(data, "instant\\newscore.scf", IANewScoreWindow());
}

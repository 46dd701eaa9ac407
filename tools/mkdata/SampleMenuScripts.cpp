// The menus' sample list, script and ID files, and the menu sounds they load: what the menu
// start-up reads (the six ID lists, the fonts, strings, images, sounds, movies and pop-up menus)
// and the main screen (window 5000).
#include "SampleMenuScripts.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "Installation.h"
#include "platform/media/Audio.h"
#include "sound/WaveFile.h"
#include "ui/resources/C_AnimList.h"

namespace {

// Every menu file lives in the art folder's "art" sub-folder, which the data folder holds.
constexpr const char* kArt = "Art\\";

void Write(const Installation& data, const std::string& name, const std::string& text) {
  data.WriteText(kArt + name, text);
}

// ---- ID files: pairs of a name and its number ----

struct Named {
  const char* name;
  int number;
};

std::string IdFile(std::initializer_list<Named> ids) {
  std::string text;
  for (const Named& id : ids) text += std::string(id.name) + " " + std::to_string(id.number) + "\r\n";
  return text;
}

// The main screen's buttons, top to bottom: control, label text, the window group it opens.
struct MainButton {
  const char* name;
  int id;
  const char* text;
  int textID;
  const char* label;
  int group;
};

constexpr MainButton kMainButtons[] = {
    {"INSTANT_ACTION", 10003, "TXT_INSTANT_ACTION", 1010, "Instant Action", 1000},
    {"DOGFIGHT", 20003, "TXT_DOGFIGHT", 1011, "Dogfight", 2000},
    {"TRAINING", 30002, "TXT_TRAINING", 1012, "Training", 3000},
    {"TACTICAL_ENGAGEMENT", 30003, "TXT_TACTICAL_ENGAGEMENT", 1013, "Tactical Engagement", 3000},
    {"CAMPAIGN", 40003, "TXT_CAMPAIGN", 1014, "Campaign", 4000},
    {"LOGBOOK", 50003, "TXT_LOGBOOK", 1015, "Logbook", 0},
    {"COMMS", 60003, "TXT_COMMS", 1016, "Comms", 0},
    {"SETUP", 70003, "TXT_SETUP", 1017, "Setup", 0},
    {"FLIGHT_RECORDINGS", 10047, "TXT_FLIGHT_RECORDINGS", 1018, "Flight Recordings", 0},
    {"TACTICAL_REFERENCE", 10052, "TXT_TACTICAL_REFERENCE", 1019, "Tactical Reference", 0},
    {"THEATER", 300001, "TXT_THEATER", 1020, "Theater", 0},
    {"EXIT", 80000, "TXT_EXIT", 1021, "Exit", 0},
};
constexpr int kButtonX = 72, kFirstButtonY = 176, kButtonStep = 45;

// The fonts: ID name, number, file under Art\fonts (the help tip's font is 17).
struct SampleFont {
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

std::string UserIds() {
  std::string text = IdFile({{"MAIN_SCREEN", 5000}, {"MAIN_BACKDROP", 5001}, {"MAIN_TITLE", 5002}, {"MAIN_SUBTITLE", 5003},
                             {"MAIN_BEACON", 5004}, {"MAIN_TICKER", 5005},
                             {"POPUP_FLIGHTS", 18710}, {"POPUP_FILE_LIST", 18711}, {"POPUP_PLAYER", 18712},
                             {"ITEM_FILE_DELETE", 18708}, {"ITEM_FLY", 500009}});
  for (const MainButton& button : kMainButtons) text += std::string(button.name) + " " + std::to_string(button.id) + "\r\n";
  return text;
}

std::string FontIds() {
  std::string text;
  for (const SampleFont& font : kFonts) text += std::string(font.name) + " " + std::to_string(font.id) + "\r\n";
  return text;
}

std::string TextIds() {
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
  std::string text =
      "# The menus' fonts: each block describes a font and loads its file (named from the data folder).\r\n";
  for (const SampleFont& font : kFonts) {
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
  for (const MainButton& button : kMainButtons) {
    text += std::string("[ADDTEXT] ") + button.text + " \"" + button.label + "\"\r\n";
  }
  return text;
}

// A pop-up menu with one command: dark grey with a light frame, the bar under the mouse blue.
std::string PopupMenuScript(const char* menu, const char* item, const char* text) {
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
  for (const MainButton& button : kMainButtons) {
    text += std::string("\r\n[BUTTON]\r\n[SETUP] ") + button.name + " C_TYPE_NORMAL " + std::to_string(kButtonX) + " " +
            std::to_string(y) + "\r\n";
    if (button.group != 0) text += "[GROUP] " + std::to_string(button.group) + "\r\n";
    text +=
        "[FONT] FONT_BUTTON\r\n"
        "[IMAGES] MAIN_BUTTON_NORMAL MAIN_BUTTON_SELECTED MAIN_BUTTON_SELECTED MAIN_BUTTON_DISABLED\r\n"
        "[UPCOLOR] 220 226 232\r\n"
        "[DOWNCOLOR] 255 232 160\r\n"
        "[SELCOLOR] 255 232 160\r\n"
        "[DISCOLOR] 128 128 128\r\n";
    text += std::string("[LABELALL] ") + button.text + "\r\n";
    text +=
        "[SOUNDBITE] SND_BUTTON_CLICK C_TYPE_LMOUSEUP\r\n"
        "[SOUNDBITE] SND_MOUSE_OVER C_TYPE_MOUSEOVER\r\n";
    y += kButtonStep;
  }
  return text;
}

// ---- The main screen's beacon: a light that brightens and fades over 8 frames ----

std::vector<uint8_t> BeaconAnimation() {
  constexpr uint32_t kSize = 16, kFrames = 8;
  std::vector<std::vector<uint16_t>> frames;
  for (uint32_t f = 0; f < kFrames; ++f) {
    const int glow = 8 + static_cast<int>(23 * std::sin(std::numbers::pi * f / kFrames));
    std::vector<uint16_t> pixels;
    for (uint32_t y = 0; y < kSize; ++y) {
      for (uint32_t x = 0; x < kSize; ++x) {
        const double dx = x - 7.5, dy = y - 7.5;
        const double fall = std::max(0.0, 1.0 - std::sqrt(dx * dx + dy * dy) / 8.0);
        const int level = static_cast<int>(glow * fall);
        pixels.push_back(static_cast<uint16_t>(level << 10 | (level * 3 / 4) << 5 | (level / 4)));
      }
    }
    frames.push_back(std::move(pixels));
  }
  return C_AnimList::EncodeAnimFile(kSize, kSize, frames, 1);
}

// ---- Menu sounds: short clicks ----

std::vector<uint8_t> Click(double hz, double seconds, double loudness) {
  constexpr int kRate = 22050;
  const auto count = static_cast<size_t>(seconds * kRate);
  std::vector<uint8_t> bytes;
  for (size_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double value = loudness * std::exp(-t / (seconds / 5)) * std::sin(2 * std::numbers::pi * hz * t);
    const auto sample = static_cast<int16_t>(std::lround(value));
    bytes.push_back(static_cast<uint8_t>(sample));
    bytes.push_back(static_cast<uint8_t>(static_cast<uint16_t>(sample) >> 8));
  }
  return EncodeWaveFile(platform::audio::PcmFormat(kRate, 16, 1), bytes);
}

}  // namespace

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
      {"movieids.lst", "movie.id", IdFile({{"MOVIE_INTRO", 1}})},
  };
  for (const auto& id : idLists) {
    Write(data, id.list, std::string("art\\ids\\") + id.file + "\r\n");
    Write(data, std::string("ids\\") + id.file, id.ids);
  }

  Write(data, "fonts\\fontrc.irc", FontScript());
  Write(data, "strings.lst", "art\\strings\\common.str\r\nart\\strings\\awards.str\r\nart\\strings\\dialogs.str\r\n");
  Write(data, "strings\\common.str", StringScript());
  const char* const kSharedImages =
      "# The images every screen shares: the pop-up menus' arrow and check mark.\r\n"
      "[LOADIMAGE] POPUP_ARROW -1 -1 \"art\\common\\popup_arrow.tga\"\r\n"
      "[LOADIMAGE] POPUP_CHECK -1 -1 \"art\\common\\popup_check.tga\"\r\n";
  Write(data, "resimgs.lst", "art\\common\\common_res.irc\r\n");
  Write(data, "images.lst", "art\\common\\common_art.irc\r\n");
  Write(data, "common\\common_res.irc", "# The images every screen shares come from their Targa files.\r\n");
  Write(data, "common\\common_art.irc", kSharedImages);
  Write(data, "movies.lst", "art\\movies\\movies.mov\r\n");
  Write(data, "movies\\movies.mov", "# The movies the screens play.\r\n[MOVIE] MOVIE_INTRO \"movies\\Common\\intro.avi\"\r\n");
  // The pop-up menus: the start-up names the list "art\pop_scf.lst", and a list is looked for in
  // the art sub-folder, so it lies in Art\art. One menu a script.
  Write(data, "art\\pop_scf.lst", "art\\popups\\file_list.scf\r\nart\\popups\\flights.scf\r\nart\\popups\\player.scf\r\n");
  Write(data, "popups\\file_list.scf", PopupMenuScript("POPUP_FILE_LIST", "ITEM_FILE_DELETE", "TXT_POPUP_DELETE"));
  Write(data, "popups\\flights.scf", PopupMenuScript("POPUP_FLIGHTS", "ITEM_FLY", "TXT_POPUP_FLY"));
  Write(data, "popups\\player.scf", PopupMenuScript("POPUP_PLAYER", "ITEM_FLY", "TXT_POPUP_FLY"));

  // Sound lists name sound scripts in the menus' sound folder; the scripts name their WAV files
  // from the data folder.
  Write(data, "sounds.lst", "menu.snd\r\nmusic.snd\r\n");
  data.WriteText("sounds\\menu.snd",
                 "# The menus' common sounds.\r\n"
                 "[LOADSOUND] SND_BUTTON_CLICK 0 \"sounds\\menu\\click.wav\"\r\n"
                 "[LOADSOUND] SND_MOUSE_OVER 0 \"sounds\\menu\\over.wav\"\r\n");
  data.WriteBytes("sounds\\menu\\click.wav", Click(1800, 0.04, 9000));
  data.WriteBytes("sounds\\menu\\over.wav", Click(2600, 0.02, 3000));
  data.WriteBytes("sounds\\menu\\chime.wav", Click(880, 0.3, 6000));

  // The main screen: its images from the resource pair or from Targa files, its sound, its window.
  Write(data, "main_res.lst", "art\\main\\main_res.irc\r\n");
  Write(data, "main\\main_res.irc",
        "# The main screen's images from the resource file pair art\\resource\\main.\r\n"
        "[LOADRES] MAIN_RESOURCES \"art\\resource\\main\"\r\n"
        "[LOADANIM] ANIM_BEACON \"art\\main\\beacon.anm\"\r\n");
  Write(data, "main_art.lst", "art\\main\\main_art.irc\r\n");
  Write(data, "main\\main_art.irc",
        "# The main screen's images from their Targa files.\r\n"
        "[LOADIMAGE] MAIN_BACKGROUND 0 0 \"art\\main\\background.tga\"\r\n"
        "[LOADIMAGE] MAIN_BUTTON_NORMAL -1 -1 \"art\\main\\button_normal.tga\"\r\n"
        "[LOADIMAGE] MAIN_BUTTON_SELECTED -1 -1 \"art\\main\\button_selected.tga\"\r\n"
        "[LOADIMAGE] MAIN_BUTTON_DISABLED -1 -1 \"art\\main\\button_disabled.tga\"\r\n"
        "[LOADANIM] ANIM_BEACON \"art\\main\\beacon.anm\"\r\n");
  data.WriteBytes("Art\\main\\beacon.anm", BeaconAnimation());
  Write(data, "main_snd.lst", "main.snd\r\n");
  data.WriteText("sounds\\main.snd",
                 "# The main screen's own sound.\r\n"
                 "[LOADSOUND] SND_MAIN_CHIME 0 \"sounds\\menu\\chime.wav\"\r\n");
  Write(data, "main_scf.lst",
        "art\\main\\main.scf\r\nart\\main\\message.scf\r\nart\\main\\question.scf\r\nart\\main\\theater.scf\r\n");
  Write(data, "main\\main.scf", MainWindowScript());
}

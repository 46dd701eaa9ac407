/*
 * Generates the script texts and wave files of three award windows and hands them all to one
 * Installation. The window builders return plain text and share a common head, which gives each
 * window a group of its own. Everything is tied together by numeric IDs: the windows name texts by
 * number, and the string file gives those numbers their words. The list files name the resource,
 * sound and window files, so a file renamed in one place must be renamed in the other.
 */
#include "SampleCommonScreens.h"

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "Installation.h"
#include "platform/media/Audio.h"
#include "sound/WaveFile.h"

namespace {

void WriteArt(const Installation& data, const std::string& name, const std::string& text) {
  data.WriteText("Art\\" + name, text);
}

// Texts of the award windows (fixed text IDs below the string table's 2000 slots).
struct Text {
  int id;
  const char* text;
};
// Three runs here are reached by counting up from their first ID and must stay consecutive: 1902
// to 1906 for the penalty list, 1911 to 1916 for the medals and 1921 to 1926 for the ranks.
constexpr Text kTexts[] = {
    {1900, "Court Martial"}, {1901, "The board has reviewed your last mission."},
    {1902, "Killing a friendly aircraft"}, {1903, "Killing friendly aircraft again"},
    {1904, "Killing a friendly pilot: score and rank reset"}, {1905, "Losing your aircraft in a crash"},
    {1906, "Ejecting from a flyable aircraft"},
    {1910, "Decoration"}, {1911, "Air Medal"}, {1912, "Distinguished Flying Cross"}, {1913, "Silver Star"},
    {1914, "Air Force Cross"}, {1915, "Campaign Medal"}, {1916, "Longevity Medal: 100 missions"},
    {1920, "Promotion"}, {1921, "Second Lieutenant"}, {1922, "First Lieutenant"}, {1923, "Captain"},
    {1924, "Major"}, {1925, "Lieutenant Colonel"}, {1926, "Colonel"},
    {1930, "Close"},
};

std::string AwardStrings() {
  // The texts go between double quotes unescaped, so a text must not contain a double quote
  // itself.
  std::string text = "# The award windows' texts.\r\n";
  for (const Text& t : kTexts) text += "[ADDTEXT] " + std::to_string(t.id) + " \"" + t.text + "\"\r\n";
  return text;
}

// A window of the group of its own ID with its title, a close button 80001 and 80004 for Escape,
// both closing that group.
std::string WindowHead(int id, int title) {
  // The head's own controls take their IDs from the window's: 19000 gives the fill 19090 and the
  // title 19091. A window's further controls must stay clear of these, as CourtMartialWindow does
  // with 19092. The position 302, 254 centres 420 x 260 on 1024 x 768.
  const std::string n = std::to_string(id);
  return "[WINDOW]\r\n[SETUP] " + n + " C_TYPE_NORMAL 420 260\r\n[GROUP] " + n +
         "\r\n[XY] 302 254\r\n[DEPTH] 20\r\n"
         "[FILL]\r\n[SETUP] " + std::to_string(id + 90) + " C_TYPE_NORMAL\r\n[XYWH] 0 0 420 260\r\n[COLOR] 30 34 40\r\n"
         "[TEXT]\r\n[SETUP] " + std::to_string(id + 91) + " C_TYPE_NORMAL\r\n[FONT] FONT_HEADING\r\n[XY] 20 16\r\n"
         "[FGCOLOR] 240 220 150\r\n[SETTEXT] " + std::to_string(title) + "\r\n"
         "[BUTTON]\r\n[SETUP] 80001 C_TYPE_NORMAL 300 216\r\n[GROUP] " + n + "\r\n[FONT] FONT_BUTTON\r\n"
         "[BUTTONTEXT] 0 1930\r\n[BUTTONTEXT] 1 1930\r\n[BUTTONCOLOR] 0 60 70 90\r\n[BUTTONCOLOR] 1 90 100 130\r\n"
         "[BUTTONFILL] 0 100 28\r\n[BUTTONFILL] 1 100 28\r\n[LABELALL] 1930\r\n"
         "[TEXTCOLOR] 0 220 226 232\r\n[TEXTCOLOR] 1 255 232 160\r\n"
         "[BUTTON]\r\n[SETUP] 80004 C_TYPE_NORMAL 0 0\r\n[GROUP] " + n + "\r\n[FLAGBITOFF] C_BIT_ENABLED\r\n";
}

// A button whose states 0.. show the texts first, first + 1, ...
std::string StateButton(int id, int firstText, int states) {
  std::string text = "[BUTTON]\r\n[SETUP] " + std::to_string(id) + " C_TYPE_NORMAL 20 90\r\n[FONT] FONT_LARGE\r\n";
  // With firstText 1911 and 6 states, state 0 shows 1911 and state 5 shows 1916. Each of these
  // texts must be in kTexts.
  for (int s = 0; s < states; ++s) text += "[BUTTONTEXT] " + std::to_string(s) + " " + std::to_string(firstText + s) + "\r\n";
  return text + "[TEXTCOLOR] 255 232 160\r\n";
}

std::string CourtMartialWindow() {
  std::string text = "# The court-martial window: the penalty drawn on the last mission.\r\n" + WindowHead(19000, 1900) +
                     "[TEXT]\r\n[SETUP] 19092 C_TYPE_NORMAL\r\n[FONT] FONT_NORMAL\r\n[XY] 20 50\r\n[FGCOLOR] 200 210 225\r\n"
                     "[SETTEXT] 1901\r\n"
                     "[LISTBOX]\r\n[SETUP] 19001 C_TYPE_NORMAL\r\n[FONT] FONT_MEDIUM\r\n[XYWH] 20 90 380 20\r\n"
                     "[NORMCOLOR] 255 232 160\r\n";
  // Item and text count up together: entry 0 is item 19002 with text 1902, entry 4 is item 19006
  // with text 1906. The list starts on item 19002, so that item has to remain.
  for (int entry = 0; entry < 5; ++entry) {
    text += "[ADDITEM] " + std::to_string(19002 + entry) + " 0 " + std::to_string(1902 + entry) + "\r\n";
  }
  return text + "[VALUE] 19002\r\n";
}

std::string MedalWindow() {
  return "# The medal window: the decoration won on the last mission.\r\n" + WindowHead(19100, 1910) +
         StateButton(19101, 1911, 6);
}

std::string PromotionWindow() {
  return "# The promotion window: the pilot's new rank.\r\n" + WindowHead(19200, 1920) + StateButton(50095, 1921, 6);
}

// A short chime: a decaying tone with its fifth, at 22,050 Hz mono.
std::vector<uint8_t> Chime(double hz, double seconds) {
  constexpr int kRate = 22050;
  std::vector<uint8_t> bytes;
  // A sound of 0.8 s has 17,640 samples, which makes 35,280 bytes at two bytes each.
  const auto count = static_cast<size_t>(seconds * kRate);
  for (size_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / kRate;
    // The decay constant is a quarter of the length, so the tone has fallen to e^-4, about 2 %,
    // when it stops and the cut is hardly heard. The second sine runs at 1.5 times hz with half
    // the strength. The sum stays below 7000 * 1.5 = 10,500, well inside 16 bits, so the cast
    // cannot overflow.
    const double value = 7000 * std::exp(-t / (seconds / 4)) *
                         (std::sin(2 * std::numbers::pi * hz * t) + 0.5 * std::sin(3 * std::numbers::pi * hz * t));
    const auto sample = static_cast<int16_t>(std::lround(value));
    // Wave samples are stored low byte first: -2 is 0xFFFE and goes out as FE, FF.
    bytes.push_back(static_cast<uint8_t>(sample));
    bytes.push_back(static_cast<uint8_t>(static_cast<uint16_t>(sample) >> 8));
  }
  return EncodeWaveFile(platform::audio::PcmFormat(kRate, 16, 1), bytes);
}

}  // namespace

void WriteSampleCommonScreens(const Installation& data) {
  WriteArt(data, "strings\\awards.str", AwardStrings());
  const char* const kImages = "# The common windows draw without pictures of their own.\r\n";
  WriteArt(data, "cmn_res.lst", "art\\common\\cmn_res.irc\r\n");
  WriteArt(data, "cmn_art.lst", "art\\common\\cmn_art.irc\r\n");
  WriteArt(data, "common\\cmn_res.irc", kImages);
  WriteArt(data, "common\\cmn_art.irc", kImages);
  WriteArt(data, "cmn_snd.lst", "common.snd\r\n");
  std::string sounds = "# The award windows' sounds.\r\n";
  const struct {
    int id;
    double hz, seconds;
  } kSounds[] = {{500041, 147, 0.8}, {500042, 392, 0.8}, {500043, 440, 0.8}, {400116, 523, 0.5}, {400117, 587, 0.5},
                 {400118, 659, 0.5}, {400119, 698, 0.5}, {400120, 784, 0.5}, {400121, 880, 0.5}, {400122, 110, 0.5},
                 {400123, 123, 0.5}, {400124, 131, 0.5}, {400125, 139, 0.5}, {400126, 98, 0.5}};
  // One path serves for both the file and its [LOADSOUND] line, so the two cannot drift apart. The
  // sound list is complete after this loop and is written then.
  for (const auto& s : kSounds) {
    const std::string file = "sounds\\common\\award" + std::to_string(s.id) + ".wav";
    data.WriteBytes(file, Chime(s.hz, s.seconds));
    sounds += "[LOADSOUND] " + std::to_string(s.id) + " 0 \"" + file + "\"\r\n";
  }
  // This goes beside the Art folder, not into it, so it bypasses WriteArt. The list cmn_snd.lst
  // names it without its folder.
  data.WriteText("sounds\\common.snd", sounds);
  WriteArt(data, "cmn_scf.lst", "art\\common\\court.scf\r\nart\\common\\medal.scf\r\nart\\common\\promotion.scf\r\n");
  WriteArt(data, "common\\court.scf", CourtMartialWindow());
  WriteArt(data, "common\\medal.scf", MedalWindow());
  WriteArt(data, "common\\promotion.scf", PromotionWindow());
  WriteArt(data, "common\\uidcp.scf",
           "# The common control set: the close button the screens copy into their windows.\r\n"
           "[WINDOW]\r\n[SETUP] 18000 C_TYPE_NORMAL 100 40\r\n"
           "[BUTTON]\r\n[SETUP] 80001 C_TYPE_NORMAL 0 0\r\n[FONT] FONT_BUTTON\r\n[BUTTONTEXT] 0 1930\r\n[BUTTONFILL] 0 100 28\r\n"
           "[LABELALL] 1930\r\n");
}

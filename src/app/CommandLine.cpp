/*
 * Turns the launch line into global settings that other parts of the program read later.
 * PreScanCommandLine searches the raw text, while ParseCommandLine cuts it into words and gives
 * them to HandleWord, which walks kSwitches and runs the handlers of the matching entries.
 * HandleWord may use up several words, so it returns the index of the last one and the parse goes
 * on behind it. Results go to gCommandLine, gPreScan, the network start fields and state owned
 * elsewhere, such as gDisplayConfig and Program(). Words are handled left to right, so of two
 * switches that set the same variable the later one wins.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

#include "app/ConfigVars.h"
#include "app/DisplayConfig.h"
#include "app/GlobalSettings.h"
#include "app/log/LogFile.h"
#include "app/log/MonoPrint.h"
#include "app/ProgramState.h"
#include "platform/DebugOutput.h"
#include "platform/files/FileSystem.h"

uint32_t gCommandLineGameFlags = 0;
uint32_t gSoundFlags = SoundFlag::sound | SoundFlag::radioVoices;
bool gPrintVersion = false;
bool gWriteSoundTable = false;
bool gWriteMissionTable = false;
std::string gCommandLineUserName;
std::string gCommandLineTheater;
std::string gCommandLineJoinAddress;
uint8_t gCommandLineGameType = 0;
uint32_t gCommandLineOptions = 0;
int32_t gCommandLineMission = 0;
std::string gCommandLinePassword;
uint32_t force_ip_address = 0;
CommandLineSwitches gCommandLine;
CommandLinePreScan gPreScan;

namespace {

// True when `needle` starts at some position of `line`, ignoring case.
bool ContainsIgnoreCase(std::string_view line, std::string_view needle) {
  // The sizes are unsigned, so a bound of line.size() - needle.size() would wrap to a huge number
  // for a line shorter than the needle; adding on the left avoids that.
  for (size_t i = 0; i + needle.size() <= line.size(); ++i) {
    if (platform::fs::EqualsIgnoreCase(line.substr(i, needle.size()), needle)) return true;
  }
  return false;
}

bool StartsWithIgnoreCase(std::string_view word, std::string_view prefix) {
  return word.size() >= prefix.size() && platform::fs::EqualsIgnoreCase(word.substr(0, prefix.size()), prefix);
}

// Words separated by blanks; runs of blanks give no empty words.
std::vector<std::string> SplitAtBlanks(const std::string& line) {
  std::vector<std::string> words;
  size_t start = 0;
  // i runs one past the last character so that the end of the line closes the last word as a blank
  // does. Only the space character splits: a tab stays inside its word, and quotes do not hold
  // words together. "-u  ace" gives "-u" at i = 2, nothing at i = 3 because start is also 3, and
  // "ace" at i = 7.
  for (size_t i = 0; i <= line.size(); ++i) {
    if (i == line.size() || line[i] == ' ') {
      if (i > start) words.push_back(line.substr(start, i - start));
      start = i + 1;
    }
  }
  return words;
}

// A decimal number as atoi and atol read it: blanks, a sign, digits up to the first other
// character; no digits give 0, values beyond 32 bits saturate.
int32_t ReadNumber(const std::string& text) {
  // strtoll itself saturates at the limits of long long, so a digit string of any length still
  // ends at a 32-bit limit below. "-3x" gives -3, "x3" gives 0 and "99999999999" gives 2147483647.
  const long long value = std::strtoll(text.c_str(), nullptr, 10);
  if (value > INT32_MAX) return INT32_MAX;
  if (value < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(value);
}

// INT32_MIN comes back unchanged, because its negation does not fit in 32 bits and would overflow.
int32_t Positive(int32_t value) { return value < 0 && value != INT32_MIN ? -value : value; }

// a.b.c.d as ((a*256+b)*256+c)*256+d, each part read as a number; missing parts count 0.
uint32_t ReadDottedAddress(const std::string& text) {
  uint32_t address = 0;
  size_t start = 0;
  for (int part = 0; part < 4; ++part) {
    uint32_t value = 0;
    // After the last part start is text.size() + 1, so this test skips the parts that are missing
    // and keeps substr from throwing on a start beyond the end. "10.1" gives the parts 10, 1, 0,
    // 0, that is 0x0a010000. In "10." start equals the size, and the empty part reads as 0.
    if (start <= text.size()) {
      const size_t dot = text.find('.', start);
      value = static_cast<uint32_t>(ReadNumber(text.substr(start, dot == std::string::npos ? dot : dot - start)));
      start = dot == std::string::npos ? text.size() + 1 : dot + 1;
    }
    address = address * 256 + value;
  }
  return address;
}

// Each rejected character becomes one underscore, so the length stays as cut: "ace-1" gives
// "ace_1".
std::string UserNameOf(const std::string& word) {
  std::string name = word.substr(0, kCommandLineUserNameLength);
  for (char& c : name) {
    // isalnum is undefined for negative values, which a plain char can hold, hence the cast.
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
}

void SetTheater(const std::string& word) {
  static const char* const kTheaters[] = {"Balkans", "Balkans 2005", "Balkans 2010",
                                          "Korea",   "Korea 2005",   "Korea 2010"};
  // A word without digits reads as 0 and so selects "Balkans"; 4 selects "Korea 2005". An index
  // outside 0 to 5 leaves gCommandLineTheater as it was, although the switch's onMatch has already
  // set the theater flag.
  const int32_t index = ReadNumber(word);
  if (index >= 0 && index <= 5) gCommandLineTheater = kTheaters[index];
}

void ForceIpAddress(const std::string& word) {
  force_ip_address = ReadDottedAddress(word);
  // The longest text takes 30 bytes: 20 of wording, 8 hexadecimal digits, the line end and the
  // terminator.
  char text[40];
  std::snprintf(text, sizeof text, "Force IP Address to %08x\n", force_ip_address);
  platform::DebugOutput(text);
}

// Among the prefix entries only "-g" reads what follows the prefix: "-g2" gives the graphics scale
// 2. For the others the tail has no effect.
enum class Match { exact, prefix };

// One switch. `onMatch` runs when the word matches; a switch with `onArgument` then takes the
// next word as its argument, which the rest of the table sees in place of the switch.
struct Switch {
  // Slots left out of an initializer are null, which ends the search in Matches. An entry with
  // three names, such as "-bandwidth", has no null and the loop stops at the end of the array, so
  // a fourth spelling needs a larger array.
  const char* names[3];
  Match match;
  // Runs before it is known whether an argument follows: with "-u" as the last word the user flag
  // is set although no name is taken.
  void (*onMatch)(const std::string& word);
  // Null for a switch without an argument; the next word is then handled as a word of its own.
  void (*onArgument)(const std::string& argument);
};

bool Matches(const Switch& entry, const std::string& word) {
  for (const char* name : entry.names) {
    if (name == nullptr) break;
    const bool hit =
        entry.match == Match::exact ? platform::fs::EqualsIgnoreCase(word, name) : StartsWithIgnoreCase(word, name);
    if (hit) return true;
  }
  return false;
}

// Flags add up over the line: "-j" and "-u" together leave join | user, 1 | 2 = 3.
void SetGameFlag(uint32_t flag) { gCommandLineGameFlags |= flag; }

// The table, in the order in which every word is compared with it.
const Switch kSwitches[] = {
    {{"-file"},
     Match::exact,
     [](const std::string&) { gCommandLine.acmiToggleRequest = !gCommandLine.acmiToggleRequest; },
     nullptr},
    {{"-event"}, Match::exact, [](const std::string&) { gCommandLine.eventLogRequested = true; }, nullptr},
    {{"-r"}, Match::prefix, [](const std::string&) { gCommandLine.repairObjectives = true; }, nullptr},
    {{"-armageddon"}, Match::exact, [](const std::string&) { gCommandLine.armageddon = true; }, nullptr},
    {{"-logfps"}, Match::exact, [](const std::string&) { gCommandLine.logFps = true; }, nullptr},
    {{"-C"}, Match::prefix, [](const std::string&) { gCommandLine.flagC = true; }, nullptr},
    {{"-UA"}, Match::prefix, [](const std::string&) { ++gCommandLine.unlimitedStoresCount; }, nullptr},
    {{"-g"},
     Match::prefix,
     [](const std::string& word) { gCommandLine.graphicsScale = std::max(1, ReadNumber(word.substr(2))); },
     nullptr},
    {{"-full"}, Match::exact, [](const std::string&) { gDisplayConfig.fullScreen = 1; }, nullptr},
    {{"-window"}, Match::exact, [](const std::string&) { gDisplayConfig.fullScreen = 0; }, nullptr},
    {{"-hires"}, Match::exact, [](const std::string&) { gCommandLine.hires = true; }, nullptr},
    {{"-version"}, Match::exact, [](const std::string&) { gPrintVersion = true; }, nullptr},
    {{"-norudder"}, Match::exact, [](const std::string&) { gCommandLine.noRudder = true; }, nullptr},
    {{"-nosmoothing"}, Match::exact, [](const std::string&) { gCommandLine.noInputSmoothing = true; }, nullptr},
    {{"-numhats"},
     Match::exact,
     nullptr,
     [](const std::string& argument) { g_nNumDefaultHatSwitches = ReadNumber(argument); }},
    {{"-nosound"}, Match::prefix, [](const std::string&) { gSoundFlags &= ~SoundFlag::sound; }, nullptr},
    {{"-nopete"}, Match::prefix, [](const std::string&) { gSoundFlags &= ~SoundFlag::radioVoices; }, nullptr},
    {{"-tacedit"}, Match::exact, [](const std::string&) { gCommandLine.tacticalEditMode = true; }, nullptr},
    {{"-norsc"}, Match::exact, [](const std::string&) { gCommandLine.menusUseResourceFiles = false; }, nullptr},
    {{"-usersc"}, Match::exact, [](const std::string&) { gCommandLine.menusUseResourceFiles = true; }, nullptr},
    {{"-auto"}, Match::prefix, [](const std::string&) { Program().autoStart = true; }, nullptr},
    {{"-nomovie"}, Match::prefix, [](const std::string&) { Program().playMovies = false; }, nullptr},
    {{"-noUIcom"}, Match::prefix, [](const std::string&) { gCommandLine.noUIComms = true; }, nullptr},
    {{"-time"}, Match::prefix, [](const std::string&) { gCommandLine.timeSwitch = true; }, nullptr},
    {{"-movie"}, Match::prefix, [](const std::string&) { Program().playMovies = true; }, nullptr},
    {{"-noloader"}, Match::prefix, [](const std::string&) { gCommandLine.noLoader = true; }, nullptr},
    {{"-bandwidth", "-bandwith", "-bw"},
     Match::exact,
     nullptr,
     [](const std::string& argument) {
       const int32_t value = ReadNumber(argument);
       // -1 is kept as it is, while lower values lose their sign: -5 is stored as 5.
       gCommandLine.bandwidth = value < -1 ? Positive(value) : value;
     }},
    {{"-session"},
     Match::exact,
     nullptr,
     [](const std::string& argument) { gCommandLine.sessionUpdateSeconds = ReadNumber(argument); }},
    {{"-hostidx", "-hostid"},
     Match::exact,
     nullptr,
     [](const std::string& argument) { gCommandLine.hostIndex = ReadNumber(argument); }},
    {{"-alive"},
     Match::exact,
     nullptr,
     [](const std::string& argument) { gCommandLine.sessionTimeoutSeconds = ReadNumber(argument); }},
    {{"-mono"}, Match::exact, [](const std::string&) { MonoSetMode(MonoMode::debugger); }, nullptr},
    {{"-nomono"}, Match::exact, [](const std::string&) { MonoSetMode(MonoMode::off); }, nullptr},
    {{"-head"}, Match::exact, [](const std::string&) { gCommandLine.headTracker = true; }, nullptr},
    {{"-pf"},
     Match::exact,
     nullptr,
     [](const std::string& argument) { gCommandLine.pf = Positive(ReadNumber(argument)); }},
    {{"-ef"},
     Match::exact,
     [](const std::string&) { gCommandLine.eyeFlyEnabled = !gCommandLine.eyeFlyEnabled; },
     nullptr},
    {{"-ip"}, Match::exact, nullptr, ForceIpAddress},
    {{"-log"}, Match::exact, nullptr, [](const std::string& argument) { TheLogFile.Configure(argument); }},
    {{"-smoke"}, Match::exact, [](const std::string&) { gCommandLine.smokeTrails = true; }, nullptr},
    {{"-enumswdev"}, Match::exact, [](const std::string&) { gCommandLine.enumerateSoftwareDevices = true; }, nullptr},
    {{"-cockpitverifier"}, Match::exact, [](const std::string&) { gCommandLine.cockpitVerifier = true; }, nullptr},
    {{"-writesndtbl"}, Match::exact, [](const std::string&) { gWriteSoundTable = true; }, nullptr},
    {{"-writemissiontbl"}, Match::exact, [](const std::string&) { gWriteMissionTable = true; }, nullptr},
    {{"-checkcfg"}, Match::exact, [](const std::string&) { gPreScan.checkConfig = true; }, nullptr},
    {{"-skipdircheck"}, Match::exact, [](const std::string&) { gPreScan.dirCheck = true; }, nullptr},
    {{"-dircheck"}, Match::exact, [](const std::string&) { gPreScan.dirCheck = false; }, nullptr},
    {{"-showmissilefailures"},
     Match::exact,
     [](const std::string&) { gCommandLine.showMissileFailures = true; },
     nullptr},
    {{"-u"},
     Match::exact,
     [](const std::string&) { SetGameFlag(CommandLineGameFlag::user); },
     [](const std::string& argument) { gCommandLineUserName = UserNameOf(argument); }},
    {{"-g"},
     Match::exact,
     [](const std::string&) { SetGameFlag(CommandLineGameFlag::gameType); },
     [](const std::string& argument) { gCommandLineGameType = static_cast<uint8_t>(ReadNumber(argument)); }},
    {{"-o"},
     Match::exact,
     [](const std::string&) { SetGameFlag(CommandLineGameFlag::options); },
     [](const std::string& argument) { gCommandLineOptions = static_cast<uint32_t>(ReadNumber(argument)); }},
    {{"-j"},
     Match::exact,
     [](const std::string&) {
       SetGameFlag(CommandLineGameFlag::join);
       // A "-movie" word further along the line turns the movies on again.
       Program().playMovies = false;
     },
     [](const std::string& argument) { gCommandLineJoinAddress = argument; }},
    {{"-h"},
     Match::exact,
     [](const std::string&) {
       // With no argument to take, "-h -m 3" handles "-m" as the next word and leaves host |
       // mission, 4 | 8 = 12.
       SetGameFlag(CommandLineGameFlag::host);
       Program().playMovies = false;
     },
     nullptr},
    {{"-m"},
     Match::exact,
     [](const std::string&) { SetGameFlag(CommandLineGameFlag::mission); },
     [](const std::string& argument) { gCommandLineMission = ReadNumber(argument); }},
    {{"-t"}, Match::exact, [](const std::string&) { SetGameFlag(CommandLineGameFlag::theater); }, SetTheater},
    {{"-p"},
     Match::exact,
     nullptr,
     [](const std::string& argument) { gCommandLinePassword = argument.substr(0, kCommandLinePasswordLength); }},
    {{"-print2file"}, Match::exact, [](const std::string&) { g_nPrintToFile = 1; }, nullptr},
};

// Compares the word at `index` with the whole table; returns the index of the last word used,
// or the word count when an argument was missing.
size_t HandleWord(const std::vector<std::string>& words, size_t index) {
  // Points at the word now being compared. It moves to the argument when an entry takes one, while
  // the walk through the table goes on from where it is. "-numhats -session 30" is thus one call:
  // "-session" reads as 0 hats, then matches its own entry further down and takes 30, and the call
  // returns 2. In "-session -full" the entry of "-full" lies above that of "-session", so the
  // display mode does not change.
  const std::string* word = &words[index];
  for (const Switch& entry : kSwitches) {
    // A hit does not end the walk: a bare "-g" sets the scale to 1 through the prefix entry and
    // later reaches the exact entry, which takes the game type. Moving an entry within the table
    // can therefore change what a line means.
    if (!Matches(entry, *word)) continue;
    if (entry.onMatch != nullptr) entry.onMatch(*word);
    if (entry.onArgument == nullptr) continue;
    // The word count, raised by one in the caller's loop, ends the parse. Handlers that ran before
    // this point keep their effect.
    if (++index >= words.size()) return words.size();
    word = &words[index];
    entry.onArgument(*word);
  }
  return index;
}

}  // namespace

// Has to run before the ReadConfigFiles overload without arguments, which reads
// gPreScan.checkConfig.
void PreScanCommandLine(const std::string& line) {
  if (ContainsIgnoreCase(line, "-skipdircheck")) gPreScan.dirCheck = true;
  // Tested second, so it wins here wherever it stands in the line, whereas in ParseCommandLine the
  // later word counts. "-skipdircheck" does not trigger it, because the "d" there follows a "p"
  // and not a dash.
  if (ContainsIgnoreCase(line, "-dircheck")) gPreScan.dirCheck = false;
  if (ContainsIgnoreCase(line, "-checkcfg")) gPreScan.checkConfig = true;
  if (!gPreScan.checkConfig && ContainsIgnoreCase(line, "-autosim")) {
    gPreScan.autoSim = true;
    g_nAutoSIM = 1;
  }
}

// Leaves gCommandLine, gSoundFlags and force_ip_address alone. A call after ParseCommandLine drops
// the network start that the switches asked for.
void ClearCommandLineNetworkStart() {
  gCommandLineGameFlags = 0;
  gCommandLineJoinAddress.clear();
  gCommandLineUserName.clear();
  gCommandLineTheater.clear();
  gCommandLineGameType = 0;
  gCommandLineOptions = 0;
  gCommandLineMission = 0;
  gCommandLinePassword.clear();
}

// Nothing is reset first, so a second call with the same line would flip "-file" and "-ef" back
// and count each "-UA" again. gGlobalSettings must hold its values before the call.
void ParseCommandLine(const std::string& line) {
  // The settings are applied ahead of the words so that "-hostidx" and "-movie" can override them.
  gCommandLine.hostIndex = gGlobalSettings.HostIDX;
  if (gGlobalSettings.SkipIntro != 0) Program().playMovies = false;
  const std::vector<std::string> words = SplitAtBlanks(line);
  // i comes back as the last word used, and ++i steps past it.
  for (size_t i = 0; i < words.size(); ++i) i = HandleWord(words, i);
  // Also after a missing argument ended the parse: every later path is built from these folders.
  ApplyDefaultFolders();
}

#include "app/CommandLine.h"

#include <cctype>
#include <cstring>
#include <strings.h>
#include <vector>

#include "app/ConfigVars.h"
#include "app/GlobalSettings.h"
#include "app/LogFile.h"
#include "app/NotBuiltYet.h"

uint32_t gCommandLineGameFlags = 0;
uint32_t gSoundFlags = SoundFlag::sound | SoundFlag::radioVoices;
bool gPrintVersion = false;
bool gWriteSoundTable = false;
bool gWriteMissionTable = false;
std::string gCommandLineUserName;
std::string gCommandLineTheater;
CommandLinePreScan gPreScan;

namespace {

// True when `needle` starts at some position of `line`, ignoring case.
bool ContainsIgnoreCase(const std::string& line, const char* needle) {
  const size_t length = std::strlen(needle);
  for (size_t i = 0; i + length <= line.size(); ++i) {
    if (strncasecmp(line.c_str() + i, needle, length) == 0) return true;
  }
  return false;
}

std::vector<std::string> SplitAtBlanks(const std::string& line) {
  std::vector<std::string> words;
  size_t start = 0;
  for (size_t i = 0; i <= line.size(); ++i) {
    if (i == line.size() || line[i] == ' ') {
      if (i > start) words.push_back(line.substr(start, i - start));
      start = i + 1;
    }
  }
  return words;
}

}  // namespace

void PreScanCommandLine(const std::string& line) {
  if (ContainsIgnoreCase(line, "-skipdircheck")) gPreScan.dirCheck = true;
  if (ContainsIgnoreCase(line, "-dircheck")) gPreScan.dirCheck = false;
  if (ContainsIgnoreCase(line, "-checkcfg")) gPreScan.checkConfig = true;
  if (!gPreScan.checkConfig && ContainsIgnoreCase(line, "-autosim")) {
    gPreScan.autoSim = true;
    g_nAutoSIM = 1;
  }
}

void ClearCommandLineNetworkStart() {
  gCommandLineGameFlags = 0;
  gCommandLineTheater.clear();
  gCommandLineUserName.clear();
}

void ParseCommandLine(const std::string& line) {
  // Only the switches start-up needs so far; the full table comes with the command-line parser.
  NotBuiltYet("ParseCommandLine");
  static const char* const kTheaters[] = {"Balkans", "Balkans 2005", "Balkans 2010", "Korea", "Korea 2005", "Korea 2010"};
  const auto words = SplitAtBlanks(line);
  for (size_t i = 0; i < words.size(); ++i) {
    const char* word = words[i].c_str();
    const bool hasNext = i + 1 < words.size();
    if (strcasecmp(word, "-version") == 0) {
      gPrintVersion = true;
    } else if (strcasecmp(word, "-log") == 0 && hasNext) {
      TheLogFile.Configure(words[++i]);
    } else if (strcasecmp(word, "-t") == 0 && hasNext) {
      gCommandLineGameFlags |= CommandLineGameFlag::theater;
      const int index = std::atoi(words[++i].c_str());
      if (index >= 0 && index <= 5) gCommandLineTheater = kTheaters[index];
    } else if (strncasecmp(word, "-nosound", 8) == 0) {
      gSoundFlags &= ~SoundFlag::sound;
    }
  }
  ApplyDefaultFolders();
}

#pragma once
// The command line: switches that override the configuration, start network games and tools.
#include <cstdint>
#include <string>

// Game flags set by the network switches; the menus act on them when they first start.
namespace CommandLineGameFlag {
enum : uint32_t { join = 1, user = 2, host = 4, mission = 8, options = 0x10, theater = 0x20, gameType = 0x40 };
}

// Bits of gSoundFlags.
namespace SoundFlag {
enum : uint32_t { sound = 1, radioVoices = 2 };
}

extern uint32_t gCommandLineGameFlags;
extern uint32_t gSoundFlags;
extern bool gPrintVersion;       // "-version"
extern bool gWriteSoundTable;    // "-writesndtbl"
extern bool gWriteMissionTable;  // "-writemissiontbl"
extern std::string gCommandLineUserName;  // "-u"
extern std::string gCommandLineTheater;  // theater named by "-t"

// What the pre-scan of the raw command line found.
struct CommandLinePreScan {
  bool dirCheck = false;   // "-skipdircheck" sets it, "-dircheck" clears it
  bool checkConfig = false;  // "-checkcfg"
  bool autoSim = false;    // "-autosim" (looked for only while "-checkcfg" is not found)
};
extern CommandLinePreScan gPreScan;

// Finds "-skipdircheck", "-dircheck", "-checkcfg" and "-autosim" anywhere in the raw line, also
// inside longer words, ignoring case; "-autosim" sets g_nAutoSIM.
void PreScanCommandLine(const std::string& line);

// Handles every word of the line and then applies the default folders of the global settings.
void ParseCommandLine(const std::string& line);

// Empties the network start fields and the game flags (start-up step 3).
void ClearCommandLineNetworkStart();

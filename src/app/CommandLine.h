#pragma once
// The command line: switches that override the configuration, start network games and tools.
//
// ParseCommandLine runs once at start-up, after the configuration files. The line is split at
// blanks; every word is compared with every switch of the table in CommandLine.cpp, in the
// table's order. Exact switches match the whole word ignoring case, prefix switches any word that
// begins with their prefix ignoring case, so one word can act as several switches ("-checkcfg"
// is also "-C", "-autosim" also "-auto"). A switch with an argument takes the next word, and that
// word, not the switch, is then compared with the rest of the table, so an argument that looks
// like a later switch acts as that switch too ("-numhats -nosound": no hats, and no sound). A
// switch that needs an argument as the last word ends the parse. Numbers read as atoi does
// (no digits give 0); unknown words are ignored.
//
// The network switches do nothing at parse time: they set game flags and the network start
// fields, which the menus act on when they first start (CommandLineNetworkStart). Switches whose
// effect belongs to a later part of the program set the variables below; that part reads them.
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
extern uint32_t gSoundFlags;             // both bits on unless "-nosound" / "-nopete"
extern bool gPrintVersion;               // "-version"
extern bool gWriteSoundTable;            // "-writesndtbl"
extern bool gWriteMissionTable;          // "-writemissiontbl"

// The fields of the command-line network start.
inline constexpr size_t kCommandLineUserNameLength = 12;
inline constexpr size_t kCommandLinePasswordLength = 15;
extern std::string gCommandLineUserName;     // "-u": letters and digits, others "_"; at most 12
extern std::string gCommandLineTheater;      // theater named by "-t"
extern std::string gCommandLineJoinAddress;  // "-j", as given
extern uint8_t gCommandLineGameType;         // "-g" game type index
extern uint32_t gCommandLineOptions;         // "-o" options word
extern int32_t gCommandLineMission;          // "-m" mission index
extern std::string gCommandLinePassword;     // "-p": at most 15 characters

// The forced local address of "-ip" (a.b.c.d as ((a*256+b)*256+c)*256+d), 0 when none; the
// connection code clears it and later takes the address the host sees.
extern uint32_t force_ip_address;

// The settings of the switches whose effect belongs to other parts of the program.
struct CommandLineSwitches {
  bool acmiToggleRequest = false;     // "-file" (toggles): the flight recorder records from the start
  bool eventLogRequested = false;     // "-event": entering the sim opens the event file "lastflt.acm"
  bool repairObjectives = false;      // "-repair" ("-r..."): objectives read intact; wins over "-armageddon"
  bool armageddon = false;            // "-armageddon": objectives read destroyed
  bool logFps = false;                // "-logfps": frame-rate log
  bool flagC = false;                 // "-C...": read by nothing
  int unlimitedStoresCount = 0;       // one per "-UA..." word; 3 or more give unlimited stores
  int graphicsScale = 0;              // "-g<n>": the graphics set-up scale (at least 1); 0 when not given
  bool hires = false;                 // "-hires": read by nothing
  bool noRudder = false;              // "-norudder": read by nothing
  bool noInputSmoothing = false;      // "-nosmoothing"
  bool tacticalEditMode = false;      // "-tacedit"
  bool menusUseResourceFiles = true;  // "-usersc"; "-norsc" reads the menus' art from loose files
  bool noUIComms = false;             // "-noUIcom...": radio chatter choice in campaign games
  bool timeSwitch = false;            // "-time...": keep the campaign window; clock start from another session
  bool noLoader = false;              // "-noloader...": the StartLoop thread does without the background loader
  int32_t bandwidth = 0;              // "-bandwidth", "-bandwith", "-bw": stored, read by nothing
  int32_t sessionUpdateSeconds = 0;   // "-session": 0 keeps g_nSessionUpdateRate
  int32_t hostIndex = 0;              // "-hostidx", "-hostid": the HostIDX setting unless given
  int32_t sessionTimeoutSeconds = 0;  // "-alive": 0 keeps g_nSessionTimeout; non-zero also ends the join time-out
  bool headTracker = false;           // "-head"
  int32_t pf = 0;                     // "-pf": stored, read by nothing
  bool eyeFlyEnabled = false;         // "-ef" (toggles): the eye-fly camera
  bool smokeTrails = false;           // "-smoke": copied into every aircraft smoke trail
  bool enumerateSoftwareDevices = false;  // "-enumswdev"
  bool cockpitVerifier = false;       // "-cockpitverifier"
  bool showMissileFailures = false;   // "-showmissilefailures"
};
// Also set by switches: the display's full-screen flag (gDisplayConfig.fullScreen), the movie and
// automatic start flags (ProgramState.h), g_nNumDefaultHatSwitches ("-numhats"), g_nPrintToFile
// ("-print2file"), the debug output mode (MonoSetMode) and the log ("-log").
extern CommandLineSwitches gCommandLine;

// What the pre-scan of the raw command line found.
struct CommandLinePreScan {
  bool dirCheck = false;     // "-skipdircheck" sets it, "-dircheck" clears it; read by nothing
  bool checkConfig = false;  // "-checkcfg"
  bool autoSim = false;      // "-autosim" (looked for only while "-checkcfg" is not found)
};
extern CommandLinePreScan gPreScan;

// Finds "-skipdircheck", "-dircheck", "-checkcfg" and "-autosim" anywhere in the raw line, also
// inside longer words, ignoring case; "-autosim" sets g_nAutoSIM.
void PreScanCommandLine(const std::string& line);

// Handles every word of the line and then applies the default folders of the global settings.
void ParseCommandLine(const std::string& line);

// Empties the network start fields and the game flags (start-up step 3).
void ClearCommandLineNetworkStart();

// True when "-UA" was given often enough for the player's aircraft to get unlimited stores.
inline bool UnlimitedStoresFromCommandLine() { return gCommandLine.unlimitedStoresCount >= 3; }

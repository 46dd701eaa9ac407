#pragma once
// The program-wide start-up and game-flow state: set during start-up and by the game window's
// messages on the main thread, read anywhere.
#include <atomic>
#include <cstdint>
#include <string>

// The exit status of a start-up that cannot go on: no data folder, a settings file the player does
// not go on with, menus that cannot start. (The fatal errors of ErrorExit end with 255.)
inline constexpr int kExitStartFailed = 1;

// While on (the default; "-auto" also sets it) the menus start right after start-up and closing
// them ends the program.
extern bool gAutoStart;
// Intro movie before start-up; cleared by the switches that skip it.
extern bool gPlayMovies;
// Set by the comms screen while this machine hosts in server mode.
extern uint8_t gServerMode;
// A game setting the comms set-up screen edits and every rules record carries; on by default.
extern bool gGameSwitch;
// Always set: enables the game-flow messages that enter the sim and start games.
extern bool gDeveloperFlag;
// What the processor said at start-up about the 3DNow! instructions (cpuid).
extern bool gProcessorHas3DNow;
// Name of the campaign or engagement file in use ("Instant" for instant action).
extern std::string gGameName;
// Base name of mission files ("mission").
extern std::string gMissionFileBase;

// Game-flow flags of the game window.
extern std::atomic<bool> gMenusRunning;
extern std::atomic<bool> gInSim;
extern bool gFirstCommandLineStart;
// Time of the last block of join data received, and the flag cleared when a block arrives.
extern std::atomic<uint32_t> gJoinProgressTime;
extern std::atomic<bool> gJoinWait;
// The sim's cursor position in display pixels, and whether the sim's cursor mode is on.
extern std::atomic<int> gSimMouseX, gSimMouseY;
extern std::atomic<bool> gSimCursorMode;
// Time mark of the sim's cursor (moved back when the cursor leaves the client area).
extern std::atomic<uint32_t> gSimCursorTime;
// Milliseconds the sim loop and the menus were busy since the campaign thread's last timing
// report (".framerate"), which reads and clears them.
extern std::atomic<int32_t> gSimBusyTime, gUiBusyTime;
// Last value returned by ShowCursor.
extern int gCursorDisplayCount;
// The menus draw on a 1024 x 768 back surface (their display mode's size); off: 800 x 600.
extern bool gMenuHiResFlag;

// Converts with the current rounding of the game's threads, which truncates.
inline int32_t FloatToInt32(float value) { return static_cast<int32_t>(value); }

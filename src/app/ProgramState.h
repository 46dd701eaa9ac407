#pragma once
// The program-wide start-up and game-flow state: set during start-up and by the game window's
// messages on the main thread, read anywhere (the atomic fields from any thread; the others are
// written on the main thread before other threads read them, or only there).
#include <atomic>
#include <cstdint>
#include <string>

// The exit status of a start-up that cannot go on: no data folder, a settings file the player does
// not go on with, menus that cannot start. (The fatal errors of ErrorExit end with 255.)
inline constexpr int kExitStartFailed = 1;

struct ProgramState {
  // While on (the default; "-auto" also sets it) the menus start right after start-up and closing
  // them ends the program.
  bool autoStart = true;
  // Intro movie before start-up; cleared by the switches that skip it.
  bool playMovies = true;
  // Set by the comms screen while this machine hosts in server mode.
  uint8_t serverMode = 0;
  // A game setting the comms set-up screen edits and every rules record carries; on by default.
  bool gameSwitch = true;
  // Always set: enables the game-flow messages that enter the sim and start games.
  bool developerFlag = false;
  // What the processor said at start-up about the 3DNow! instructions (cpuid).
  bool processorHas3DNow = false;
  // Name of the campaign or engagement file in use ("Instant" for instant action).
  std::string gameName;
  // Base name of mission files ("mission").
  std::string missionFileBase = "mission";

  // Game-flow flags of the game window.
  std::atomic<bool> menusRunning{false};
  std::atomic<bool> inSim{false};
  bool firstCommandLineStart = true;
  // Time of the last block of join data received, and the flag cleared when a block arrives.
  std::atomic<uint32_t> joinProgressTime{0};
  std::atomic<bool> joinWait{false};
  // The sim's cursor position in display pixels, and whether the sim's cursor mode is on.
  std::atomic<int> simMouseX{0}, simMouseY{0};
  std::atomic<bool> simCursorMode{false};
  // Time mark of the sim's cursor (moved back when the cursor leaves the client area).
  std::atomic<uint32_t> simCursorTime{0};
  // Milliseconds the sim loop and the menus were busy since the campaign thread's last timing
  // report (".framerate"), which reads and clears them.
  std::atomic<int32_t> simBusyTime{0}, uiBusyTime{0};
  // Last value returned by ShowCursor.
  int cursorDisplayCount = 0;
  // The menus draw on a 1024 x 768 back surface (their display mode's size); off: 800 x 600.
  bool menuHiResFlag = true;
};

// The one program state, made on first use (so any start-up code, however early, finds it).
ProgramState& Program();

// Converts with the current rounding of the game's threads, which truncates.
inline int32_t FloatToInt32(float value) { return static_cast<int32_t>(value); }

#pragma once
// The game clocks and the time compression.
//
// All clocks are 32-bit millisecond counts that wrap. The entity library's real and game clocks
// (vuxRealTime, vuxGameTime) are advanced by the sim loop; the game's own live here: the target
// game time a client slews towards, the sim loop's game-time step and its remainder, the game time
// at which the compression last became non-zero, the real time of the last compression change,
// and the current and requested compression (0 paused, up to 1024). Any thread reads them; they are
// set by the menus, the key commands, the campaign thread and the sim loop, each a whole value at a
// time (atomics, no lock).
//
// Three setters, one per kind of caller:
//   SetTimeCompression        what the player (menus, key commands) and the campaign ask for;
//                             clamped to 0..1024 and to MaxSimTimeAcceleration, 0 for a networked
//                             player who is not flying; outside a networked game it runs at once,
//                             inside one it is the local session's request to the game.
//   SetSimTimeCompression     the running compression the sim loop decides (0..4 while flying,
//                             else 0..128); silences the radio voices when time stops and resumes
//                             them when it starts.
//   SetCampaignTimeCompression  the campaign loop's (0..1024); leaves the request alone.
// InitGameTime sets every game clock when a game starts or loads.
//
// The clocks and compression of the campaign object, the sim, the radio voices and the menus'
// compression buttons belong to layers above this one: they register what to call at start-up
// (SetGameClockHooks); a hook not registered is skipped.
#include <atomic>
#include <cstdint>

#include "vu/base/VuTime.h"

extern std::atomic<VU_TIME> vuxTargetGameTime;
extern std::atomic<VU_TIME> gGameTimeStep;
extern std::atomic<VU_TIME> gGameTimeStepRemainder;
extern std::atomic<VU_TIME> gCompressionStartTime;   // vuxGameTime when the compression last left 0
extern std::atomic<VU_TIME> gLastCompressionChange;  // vuxRealTime of the last change
extern std::atomic<int32_t> gTimeCompression;
extern std::atomic<int32_t> gRequestedTimeCompression;
// What a client learns from the host's timing messages (the timing message's receipt writes
// them, the sim loop's clock follows them): the host's compression, the real time until which the
// last message counts (its receipt + 60 s), and the real time of the last one (0: none yet).
extern std::atomic<int32_t> targetGameCompressionRatio;
extern std::atomic<uint32_t> gTargetTimeValidUntil;
extern std::atomic<uint32_t> gLastTimingMessageTime;

struct GameClockHooks {
  void (*setCampaignTime)(VU_TIME time) = nullptr;    // the campaign object's clock
  void (*setSimLibraryTime)(VU_TIME time) = nullptr;  // the sim's clock
  void (*resumeRadioVoices)() = nullptr;
  void (*silenceRadioVoices)() = nullptr;
  void (*resetTimeCompressionButtons)() = nullptr;    // the menus' compression buttons
  bool (*networkedPlay)() = nullptr;                  // the campaign's networked-play byte (message 1043)
};
void SetGameClockHooks(const GameClockHooks& hooks);
GameClockHooks CurrentGameClockHooks();

// Returns the compression requested (d), or the unchanged request when a networked game keeps
// running because another player flies.
int SetTimeCompression(int compression);
void SetSimTimeCompression(int compression);
void SetCampaignTimeCompression(int compression);
void InitGameTime(VU_TIME time);

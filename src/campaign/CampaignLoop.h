#pragma once
// The campaign thread's loop. Each pass:
//   1. dispatches the thread's message queue;
//   2. turns a pause request into "paused";
//   3. answers other machines' data requests, refreshes the game's sessions, sends the changed
//      campaign data;
//   4. paused (or held by the engagement screens): dispatches again and sleeps
//      max(50, 100 - average pass) ms;
//   5. running: the take-off countdown step; campaign time chases the game clock (at most
//      MaxTimeDelta seconds a pass, the time compression stepping toward the requested one);
//      when time advanced in a loaded game, the instant-action step and, on the machine that
//      owns the game, the campaign or engagement cycle, the debug save and the units' updates;
//      then it sleeps, in the menus 100 / compression ms (less the pass, at least half that),
//      in flight 300 to 1000 ms.
// Every pass ends by waking the sim loop; the sim loop wakes the campaign thread early. Busy
// times are summed for the ".framerate" report. The thread keeps the default floating-point
// environment (round to nearest), which the code of every thread relies on.
#include <atomic>
#include <cstdint>

// One pass's step of campaign time toward the game clock.
struct CampaignClockStep {
  uint32_t delta = 0;       // how far campaign time advances
  int compression = 0;      // the current time compression after the pass
  bool compressionChanged = false;
};
// Campaign time falls at most `maxDeltaSeconds` behind per pass: a larger gap is taken in steps
// of that size and halves a running compression; otherwise the current compression doubles or
// halves one step toward the requested one (from 0 it goes to 1, to a request of 0 at once). A
// campaign time ahead of the game clock waits for it.
CampaignClockStep StepCampaignClock(uint32_t gameTime, uint32_t campaignTime, int current, int requested,
                                    int maxDeltaSeconds);

// Pacing, in milliseconds.
int AveragePassTime(int last, int average);  // (last + 7 x average) / 8
uint32_t PausedPassWait(int average);
uint32_t MenuPassWait(int average, int compression);
uint32_t FlightPassWait(int average);

// The ".framerate" report: every `seconds` (0 = none) a chat line gives the busy time of the
// campaign thread, the sim loop and the menus since the last report, its share and its peak.
void SetCampaignTimingReportInterval(int seconds);
// The report's line for the three sums over an interval of `seconds`, with their peaks.
const char* FormatCampaignTimingReport(char* text, size_t size, int seconds, const int32_t sums[3],
                                       const int32_t peaks[3]);

// What the campaign thread shows on the menus; the menus register it (null: not shown).
struct CampaignScreenHooks {
  void (*updateTimeCompressionDisplay)() = nullptr;
  void (*addChatLine)(const char* text) = nullptr;  // a chat line of the local session
  // A text of the menus' string table; null while the table does not exist.
  const char* (*menuString)(int id) = nullptr;
  // A news item was added to the campaign's news.
  void (*newsChanged)() = nullptr;
};
void SetCampaignScreenHooks(const CampaignScreenHooks& hooks);
CampaignScreenHooks CurrentCampaignScreenHooks();

int CampaignThreadLoop();
// One pass of the loop (without its sleep when `pace` is false).
void CampaignThreadPass(bool pace = true);

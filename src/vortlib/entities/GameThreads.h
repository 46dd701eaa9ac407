#pragma once
// The game's two worker threads, the campaign thread and the sim loop thread: starting and
// stopping them, their priority, and their sleep with early wake. The campaign (and later the sim
// loop) hand their thread procedures to these; nothing else starts or stops the two threads.
//
// Each thread has a running flag (bit 0 of its control word): Start sets it before the thread
// runs, Stop clears it, wakes the thread and waits, without limit, until the procedure has
// returned; the procedure's loop ends when it sees the flag cleared. The ids of the running
// threads are kept in gCampaignThreadRecord and gSimThreadRecord (app/NamedCriticalSection.h),
// where the lock code finds the campaign thread to raise it.
//
// Each thread sleeps on its own wake event (auto-reset, created by start-up and closed by
// CloseThreadEvents at shut-down): Sleep resets the event and waits on it at most the time
// given; Wake sets it. The sim loop wakes the campaign thread and the campaign thread the sim
// loop. Without an event, a sleep is a plain sleep and a wake does nothing.
#include <cstdint>

struct NamedCriticalSection;

// The campaign lock: every thread takes it around the campaign's data, and the game layer around
// the player references of the sessions, which the campaign thread reads. The campaign system
// creates it at start-up and destroys it at shut-down; null before (taking a null lock does
// nothing). Where the entity library's lock "Vu" is held too, this one is taken first.
extern NamedCriticalSection* campCritical;

using GameThreadEntry = int (*)();

// The campaign thread ("Campaign Thread", normal priority). Start does nothing while the thread
// runs.
void StartCampaignThread(GameThreadEntry entry);
void StopCampaignThread();
bool CampaignThreadShouldRun();
// The campaign thread's priority: idle (-15) while the player flies, normal otherwise.
void LowerCampaignThreadPriority();
void RestoreCampaignThreadPriority();
// Sleeps until woken or the time passes; true when a wake ended it. A wake sent while the thread
// was not sleeping is kept for its next sleep, which it ends at once.
bool CampaignThreadSleep(uint32_t milliseconds);
void WakeCampaignThread();

// The sim loop thread ("SimLoop"); its priority is left as the thread has it.
void StartSimThread(GameThreadEntry entry);
void StopSimThread();
// Stops it waiting at most timeoutMs for its procedure to return; a thread that has not returned
// by then is left to run out on its own (false).
bool StopSimThread(uint32_t timeoutMs);
bool SimThreadShouldRun();
bool SimThreadSleep(uint32_t milliseconds);  // as CampaignThreadSleep
void WakeSimThread();

// Creates the two wake events where they are missing (start-up), and closes both (shut-down).
void CreateThreadEvents();
void CloseThreadEvents();

#pragma once
// The campaign system's start and end, and the campaign thread ("Campaign Thread").
//
// InitCampaignSystem (start-up) creates the campaign's locks "campCritical" and "FLOTCritical",
// the thread's message queue (8000 entries, campaign family) and the thread, and leaves the thread
// paused until a game is loaded; ExitCampaignSystem (shut-down) ends a running game, lets the
// thread run out and frees all of it.
//
// Pausing: a thread that changes campaign data wholesale (loading, saving, ending) calls
// CampaignClass::SuspendCampaign, which sets the pause request (0x8) and waits until the campaign
// thread turns it into "paused" (0x10) at the start of its next pass; CampaignClass::ResumeCampaign
// clears it. While paused the thread still drains its queue and sends data, but no campaign time
// passes. A paused thread runs at idle priority, a running one at normal priority.
//
// Lock order where both are held: "campCritical" first, then the entity library's lock.
#include <cstdint>

struct NamedCriticalSection;

extern NamedCriticalSection* campCritical;
extern NamedCriticalSection* FLOTCritical;

// `mode` is kept in the campaign object (start-up passes 1).
void InitCampaignSystem(int mode);
void ExitCampaignSystem();

// The thread itself. Start sets the run flag (bit 0 of the thread's control word), starts the
// entry as "Campaign Thread" at normal priority and notes its id in gCampaignThreadRecord; Stop
// clears the flag, wakes the thread and waits, without limit, until it has ended.
using CampaignThreadEntry = int (*)();
void StartCampaignThread(CampaignThreadEntry entry);
void StopCampaignThread();
// Whether the run flag is set: the loop runs while it is.
bool CampaignThreadShouldRun();
void LowerCampaignThreadPriority();    // idle (-15)
void RestoreCampaignThreadPriority();  // normal
// The two wake events: the campaign thread sleeps on its own between passes (the sim loop wakes it
// early) and wakes the sim loop at the end of every pass. Sleeping resets the event first.
void CampaignThreadSleep(uint32_t milliseconds);
void WakeCampaignThread();
void SimThreadSleep(uint32_t milliseconds);
void WakeSimThread();
// A campaign starts running: normal priority now, and the next pass that advances campaign time
// is the cycle's first pass.
void BoostCampaignThread();
// Takes the priority-restore request of BoostCampaignThread: true once after each boost.
bool TakeCampaignBoostRequest();
// The campaign thread's turn of a pause request into "paused"; true when it did.
bool AcknowledgePauseRequest();

// Asks the main thread to save the running campaign under the game's name (message 1038). The
// request is posted, never sent and waited for: the save pauses the campaign thread, so a campaign
// thread waiting for it would wait for itself.
void RequestCampaignAutoSave();

// The thread's procedure: the loop, with an exception that ends it handed to the crash report.
int CampaignThreadProc();

// Whether this machine owns the game (the local session's game is local).
bool IsCampaignMaster();
// Every session of the local session's game looks its player references up again.
void RefreshGameSessions();
// The per-unit campaign update of every unit of "AllRealList", and of every parent unit of
// "AllParentList" (once per five-minute slot, from the cycle).
void UpdateRealUnits();
void UpdateParentUnits();

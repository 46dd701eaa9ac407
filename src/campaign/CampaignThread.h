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

#include "campaign/core/CampaignCore.h"
#include "vortlib/entities/GameThreads.h"

// `mode` is kept in the campaign object (start-up passes 1).
void InitCampaignSystem(int mode);
void ExitCampaignSystem();
// The thread's message queue alone, as InitCampaignSystem makes it, for a run that drives the
// campaign's passes itself: without it no message reaches the campaign (a mission request never
// reaches its air tasking manager).
void MakeCampaignMessageQueue();

// The thread itself runs through the game layer's thread control (vortlib/entities/GameThreads.h:
// start, stop, run flag, priority, sleep and wake); the campaign hands it CampaignThreadProc.
// A campaign starts running: normal priority now, and the next pass that advances campaign time
// is the cycle's first pass.
void BoostCampaignThread();
// Takes the priority-restore request of BoostCampaignThread: true once after each boost.
bool TakeCampaignBoostRequest();
// True from the start of the campaign thread until its procedure has returned.
bool CampaignThreadAlive();
// The campaign thread's turn of a pause request into "paused"; true when it did.
bool AcknowledgePauseRequest();

// Asks the main thread to save the running campaign under the game's name (message 1038). The
// request is posted, never sent and waited for: the save pauses the campaign thread, so a campaign
// thread waiting for it would wait for itself.
void RequestCampaignAutoSave();

// The thread's procedure: the loop, with an exception that ends it handed to the crash report.
int CampaignThreadProc();

// Every session of the local session's game looks its player references up again.
void RefreshGameSessions();
// The per-unit campaign update of every unit of "AllRealList", and of every parent unit of
// "AllParentList" (once per five-minute slot, from the cycle).
void UpdateRealUnits();
void UpdateParentUnits();

#pragma once
#include "campaign/core/CampaignTime.h"

class Installation;

// The sample's campaign clock at the start of its saved games: day 0, 08:00.
inline constexpr CampaignTime kSampleStartTime = 8 * kCampaignHour;

// The sample's saved games in the save folder, each an archive of the entries a load reads:
// "Save0.cam", the sample campaign (its state, version, objectives and their deltas, units, teams
// and ground priorities, taken from the loose files the other writers left there, which it
// replaces; the scenario's objectives file stays, since later saves hold only their changes), and "Instant.cam", the scenario instant action loads (state, version, objectives,
// teams). The theater's cell grid is also written under the theater name the states give.
// "sample.tac" is the sample tactical engagement: the same world with its te entry (SampleEngagement.h);
// "te_new.tac" the new engagement's start file and "1.trn" a training mission, the same world too.
inline constexpr const char* kSampleEngagement = "sample";
void WriteSampleSaves(const Installation& data);

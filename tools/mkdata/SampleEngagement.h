#pragma once
// The sample scenario's campaign script ("Save0.tri" in the save folder) and the te entry of the
// sample tactical engagement ("sample.tac", written with the saves, SampleSaves.h).
#include <cstdint>
#include <string>
#include <vector>

class Installation;

// The script's text over the sample's objectives (GetSampleTargets).
std::string SampleScriptText();
void WriteSampleScript(const Installation& data);
// The engagement's te entry: two teams with names and flags, three victory conditions of
// different types and the points needed to win.
std::vector<uint8_t> SampleTEEntry();
// The engagement's set-up as its campaign state carries it: points required, teams, aircraft.
class CampaignClass;
class TacticalMissionClass;
void FillSampleEngagement(TacticalMissionClass& mission);
// The new engagement's start file (te_new): the same world, two teams and no conditions yet; and
// the training mission "1": one team, one condition.
void FillSampleNewEngagement(TacticalMissionClass& mission);
void FillSampleTraining(TacticalMissionClass& mission);
std::vector<uint8_t> SampleNewTEEntry();
std::vector<uint8_t> SampleTrainingTEEntry();
// The engagement's teams as its campaign state carries them for the selection screens: flag and
// colour numbers, name and the team's mission text.
void AddSampleEngagementTeams(const TacticalMissionClass& mission, CampaignClass& campaign);

#pragma once
// The campaign script's body: a small condition language run at every slot change of the
// campaign cycle by the machine that owns the game. After the first section (CampaignEvents.h)
// and its "#ENDINIT", blocks of conditions guard actions, up to "#ENDSCRIPT":
//
//   #IF_CONTROLLED 2 A 12 14 0      objectives 12 and 14 both belong to team 2
//     #IF_RANDOM_CHANCE 50
//       #DO_EVENT 3
//       #PLAY_MOVIE 3
//     #ELSE
//       #CHANGE_RELATIONS 3 2 1
//     #ENDIF
//   #ENDIF
//   #IF_CAMPAIGN_DAY G 5
//     #END_GAME 1
//   #ENDIF
//
// A letter "F" names the local session's team, any other letter its enemy; "G" compares with
// greater or equal, any other letter with less or equal. Blocks nest up to nine deep; a condition
// inside a false block is not evaluated (a random chance draws nothing there). A condition or
// action that names a team outside 0..7 or without a team object is false, or does nothing,
// and is logged; a force ratio against a team of no strength is false.
//
// Threads: the campaign thread, under "campCritical".
#include <string>

// Runs the scenario's script when the local session's game is owned here and the session has a
// team.
void EvaluateCampaignScript(const char* scenario);
// Runs the script body: 0 when the script is missing or its blocks nest too deep, else 1.
int RunCampaignScript(const char* scenario);
// The same over a script's text.
int RunCampaignScriptText(const std::string& text);

#pragma once
// The dogfight screen's settings-file window (the saved-settings tree 506 of window 20050, save
// as, delete; the plane-list save of button 21091) and the score board shown after a dogfight
// (window 21070). The files are DogfightSettingsFiles.h's; the file window 500 with its name box
// 501 and the message windows are the shared ones (FileWindows.h, MessageWindows.h).
//
// Score board: client area 2 lists the teams in order of their scores (team game and match play,
// cluster 100), client area 3 (team game) or 4 (free-for-all, cluster 200) the pilots in order of
// theirs, each row a name, the score right-aligned at x 140 and kills/deaths centred at x 200, in
// the team's colour; the local player's standing picks a voice line. Main thread only.
#include <cstdint>

#include "campaign/core/EvaluationRecords.h"
#include "ui/screens/data/DogfightScoreBoard.h"

class C_Base;

void ShowSavedGamesTabCB(int32_t id, int16_t event, C_Base* control);
void SavedGamesTreeCB(int32_t id, int16_t event, C_Base* control);
void OpenSaveDogfightWindowCB(int32_t id, int16_t event, C_Base* control);
void VerifySaveDogfightNameCB(int32_t id, int16_t event, C_Base* control);
void SaveDogfightFileCB(int32_t id, int16_t event, C_Base* control);
void DeleteDogfightFileCB(int32_t id, int16_t event, C_Base* control);
// The OK of the delete question.
void DeleteDogfightFileConfirmedCB(int32_t id, int16_t event, C_Base* control);
void OpenSavePlaneListWindowCB(int32_t id, int16_t event, C_Base* control);
void VerifyPlaneListNameCB(int32_t id, int16_t event, C_Base* control);
void SavePlaneListFileCB(int32_t id, int16_t event, C_Base* control);
// Refills tree 506 of window 20050 with the saved settings files.
void FillDogfightFileTree();

// The pilots of the evaluation's records, with their flights' teams.
std::vector<DogfightPilotRecord> DogfightPilots(const EvaluationRecords& records);
// Fills the score board of window 21070 from the mission evaluation, plays the standing's voice
// line and marks the results shown (the game may restart).
void ShowDogfightScoreBoard();
void ShowDogfightScoreBoard(const EvaluationRecords& records);

#pragma once
// The dogfight screen's settings-file window (the saved-settings tree 506 of window 20050, save
// as, delete) and the score board shown after a dogfight (window 21070).
#include <cstdint>

class C_Base;

void OpenSaveDogfightWindowCB(int32_t id, int16_t event, C_Base* control);
void OpenSavePlaneListWindowCB(int32_t id, int16_t event, C_Base* control);
void DeleteDogfightFileCB(int32_t id, int16_t event, C_Base* control);
void ShowSavedGamesTabCB(int32_t id, int16_t event, C_Base* control);
// Refills tree 506 of window 20050 with the saved settings files.
void FillDogfightFileTree();
// Fills the score board of window 21070 from the mission evaluation.
void ShowDogfightScoreBoard();

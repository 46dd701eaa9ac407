/*
 * Each function passes a name to NotBuiltYet and returns, with no test of the event first.
 */
#include "ui/screens/DogfightFileWindow.h"

#include "app/NotBuiltYet.h"

void OpenSaveDogfightWindowCB(int32_t, int16_t, C_Base*) { NotBuiltYet("OpenSaveDogfightWindowCB"); }
void OpenSavePlaneListWindowCB(int32_t, int16_t, C_Base*) { NotBuiltYet("OpenSavePlaneListWindowCB"); }
void DeleteDogfightFileCB(int32_t, int16_t, C_Base*) { NotBuiltYet("DeleteDogfightFileCB"); }
void ShowSavedGamesTabCB(int32_t, int16_t, C_Base*) { NotBuiltYet("ShowSavedGamesTabCB"); }
void FillDogfightFileTree() { NotBuiltYet("FillDogfightFileTree"); }
// Reports as BuildDogfightScoreBoard, so search for that name too.
void ShowDogfightScoreBoard() { NotBuiltYet("BuildDogfightScoreBoard"); }

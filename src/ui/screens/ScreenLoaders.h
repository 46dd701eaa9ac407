#pragma once
// The loaders of the screens the menus' start-up and the main screen's buttons reach. Each screen
// builds its own; until then its loader logs once that it is not built yet and loads nothing.

void LoadCommsScreens();
void FillRulesWindow();
void LoadLogbookWindow();
void LoadInstantActionScreen();
void LoadDogfightScreen();
void OpenDogfightScreen();
// Campaign selection and campaign screens.
void LoadCampaignSelectionScreens();
void LoadCampaignScreens();
void OpenCampaignScreen();
void SelectDefaultCampaignTab();
void ReturnToTacticalGame();
// Set-up screen.
void LoadSetupScreen();
void CleanupSetupScreen();
void FreeKeyNames();

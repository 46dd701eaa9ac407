#pragma once
// The simulation page of the set-up screen: seven choice lists and a row of toggles over the
// realism fields of the player options, the four realism presets (list 70031) and, in an online
// game, the check of every choice against that game's rules.
//
// List items map to option values (the tables in SimulationOptions.cpp); toggles map to bits of
// SimFlags (offset 48) or DisplayFlags (offset 80). Every list item and realism toggle carries
// its realism penalty in user number 0 and its cap in user number 1 (RealismRating.h).
//
// Online, the realism toggles are C_TYPE_CUSTOM so that their callback decides the state: 0 off,
// 1 on, 2 on but forbidden by the rules.
#include <cstdint>

#include "ui/toolkit/C_Base.h"

class C_Window;
class RulesClass;

inline constexpr int32_t kRealismPresetList = 70031;
inline constexpr int32_t kRecordingSizeBox = 70124;
inline constexpr int32_t kObjectSizeSlider = 70078;
inline constexpr int32_t kObjectSizeBox = 70109;
inline constexpr int32_t kSetupOkButton = 16027;
inline constexpr int32_t kCompliantText = 113, kNotCompliantText = 112;

// The realism lists and toggles into the controls, and back into the options.
void FillSimulationControls(C_Window& window);
void SaveSimulationControls(C_Window& window);

// The player is in an online game: connected, with a target game. Its rules, or null.
bool SetupOnline();
const RulesClass* SetupOnlineRules();

// 70031 on C_TYPE_SELECT: the preset's lists and toggles, 70100 off, the rating.
void RealismPresetCB(int32_t id, int16_t event, C_Base* control);
void SimulationOptionCB(int32_t id, int16_t event, C_Base* control);
// The object size slider's callback in an online game.
void OnlineSizeSliderCB(int32_t id, int16_t event, C_Base* control);

// The rules check on window 70002 against the online game's rules; true when everything complies.
// CheckRulesCompliance (ScreenLoaders.h) runs it against the current online game.
bool CheckSetupCompliance(C_Window& window, const RulesClass& rules);
// The object size value of a slider fraction: int(f x 4 + 1.5).
int32_t ObjectSizeValue(double fraction);

#pragma once
// The campaign screen's two mission result dialogs, menu windows shown in front of the screen
// until closed: window 155 resolves the player's current mission by hand (damage its target,
// choose a pilot rating, return the flight) and window 200 holds the settings for generating
// mission results. Each window's controls keep the dialog's control IDs; the dialog procedures
// take the window's initialisation, painting and the commands of its controls. Menu thread.
#include <cstdint>

#include "campaign/core/CampaignTime.h"

class C_Base;
class C_Window;
class ObjectiveClass;
class UnitClass;

namespace editing {

inline constexpr int32_t kSmashDialog = 155, kCheatDialog = 200;
inline constexpr int32_t kDialogOk = 1, kDialogCancel = 2;
// Dialog 155's controls.
inline constexpr int32_t kRatingList = 1254, kSmashButton = 1255, kMissionText = 1256, kTargetText = 1257,
                         kFeatureText = 1258, kPlayerResultList = 1259;
// Dialog 200's controls.
inline constexpr int32_t kFrequencyBox = 1042, kResultList = 1395, kPriorityList = 1396, kCheatingBox = 1397;

enum class DialogMessage { init, paint, command };

// Dialog 200's settings, kept for the program's run.
struct CheatToolSettings {
  bool cheating = false;
  int result = 0;            // rating index x 10 - 20
  int priority = 0;          // 0 highest, 1 lowest, 2 random
  uint32_t frequencyMs = 0;
  CampaignTime acceptedAt = 0;
};
CheatToolSettings& CheatTool();

// The result value of a pilot rating index (0 horrible .. 4 excellent).
constexpr int RatingResult(int rating) { return rating * 10 - 20; }

// The objective's feature the smash destroys: the chosen one unless out of range or destroyed,
// else the first of 20 random draws not destroyed and of some value, else a 21st draw as it comes.
// -1 (nothing changed) for an objective without features.
int SmashObjective(ObjectiveClass& objective, int feature);
// Five random roster slots that hold vehicles (at most 20 more draws each to find one) lose a
// vehicle each; false when the roster is empty and nothing changed.
bool SmashUnit(UnitClass& unit);

// The procedures: 1 when the dialog closes (the window is hidden), else 0.
int SmashTargetDialogProc(C_Window* dialog, DialogMessage message, int32_t control);
int CheatToolDialogProc(C_Window* dialog, DialogMessage message, int32_t control);

// The campaign screen's buttons 86141 and 86142 (on release): the dialog shown and initialised.
void OpenSmashTargetDialogCB(int32_t id, int16_t event, C_Base* control);
void OpenCheatToolDialogCB(int32_t id, int16_t event, C_Base* control);
// The callback of every control of the two windows: the command to the window's procedure.
void MissionResultDialogCB(int32_t id, int16_t event, C_Base* control);

}  // namespace editing

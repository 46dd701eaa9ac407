#pragma once
// The game rules window (5004): a host edits the rules of the game he is about to create, a
// joining player sees the chosen game's rules read-only; both see their own options beside the
// rules, each option that breaks a rule marked in the no-compliance colour, and the OK button
// says whether all comply (text 113) or not (112). OK stores the options made to comply and the
// rules, then runs the action that opened the window.
//
// Option toggles have three states: 0 off, 1 on, 2 on but not permitted by the rules. The
// "-o" switch fixes the rules from its bits, "-m" the most players (at most 24). Main thread.
#include <cstdint>

#include "ui/toolkit/C_Base.h"

class RulesClass;

inline constexpr int32_t kRulesWindow = 5004;

// Opens the window for a host (no target game: the pilot's rules of the current menu game mode,
// editable) or a joining player (the target game's rules, read-only). Without the window the
// cancel continuation runs.
void OpenRulesWindow(C_CallbackFunction okCB, C_CallbackFunction cancelCB);
void HookupRulesWindow();
// The options side, the server-only part, the rules column, the speed lists and the check.
void FillRulesWindow();
void FillRulesWindow(bool dogfight);
void FillRulesColumn();
void FillSpeedLists();
// Marks the options that break a rule and labels OK; true when all comply.
bool CheckCompliance();
// An options toggle against the rule's permission: on (1) but not permitted goes to 2, and 2 goes
// back to 1 once permitted again.
void SyncToggleWithRule(C_Base* toggle, bool permitted);
// The rules side into the pilot's rules record of the current menu game mode.
void ApplyRulesWindow();
// The options side into the player options (saved), then the rules.
bool ApplyPlayerOptions();

void RulesOKCB(int32_t id, int16_t event, C_Base* control);
void RulesCancelCB(int32_t id, int16_t event, C_Base* control);
void RuleControlCB(int32_t id, int16_t event, C_Base* control);
void OptionToggleCB(int32_t id, int16_t event, C_Base* control);
void OptionListCB(int32_t id, int16_t event, C_Base* control);

// The window's working copy of the rules, and whether the local player may edit them.
const RulesClass& WorkingRules();
bool RulesEditable();
// The rules window's editable flag is cleared when the player disconnects.
void ClearRulesEditable();
// The game name the created game takes.
const char* RulesGameName();

#pragma once
// The engagement editor's team window (30600): teams added and removed, each team's name, text,
// flag, colour and air and ground skills, and the small team displays of the other editor windows
// (30516, 30800, 30806) that follow the current team. Files by concern:
//   TeamEditor.cpp        the hook-up, the team's fields, add and delete
//   TeamFlagsColours.cpp  the flag and colour tables, who uses which, stepping through them, the
//                         map's team images
//   TeamPanels.cpp        the team buttons of window 30600 and the displays of the other windows
// Main (menu) thread; a team is only changed while the editor has the game paused.
#include <cstdint>

#include "ui/toolkit/C_Base.h"

class C_Window;

namespace tactical {

inline constexpr int kTeamSlots = 8;
inline constexpr int32_t kTeamRowButton = 18311, kTeamRowBox = 18312;  // row i: + 2i
inline constexpr int32_t kTeamFlagButton = 40029, kTeamColourBox = 40034, kTeamNameEdit = 40028, kTeamTextEdit = 40081,
                         kAirSkillList = 40905, kGroundSkillList = 40904;
inline constexpr int32_t kAddTeamButton = 30210, kDeleteTeamButton = 30218, kFlagPrevButton = 40030,
                         kFlagNextButton = 40031, kColourPrevButton = 40032, kColourNextButton = 40033;
inline constexpr int32_t kPanelTeamButton = 40002, kPanelColourBox = 40001;
inline constexpr int32_t kPanelWindows[] = {30516, 30800, 30806};
inline constexpr int32_t kTeamsFullTitle = 242, kTeamsFullText = 627, kNewTeamNameText = 94;
inline constexpr int16_t kRelationSelf = 1, kRelationOthers = 5;

// The four pictures of a flag: the team button's two states, the small picture, the choice picture.
struct FlagPictures {
  int32_t state0 = 0, state1 = 0, small = 0, choice = 0;
};
FlagPictures FlagPicturesOf(int flag);
// The colour of a colour number 1..7 (0x00BBGGRR), 0 for any other.
uint32_t ColourOfNumber(int colour);
// Which flags (0..7) and colours (0..7) are taken.
bool FlagInUse(int flag);
bool ColourInUse(int colour);
void MarkFlag(int flag, bool used);
void MarkColour(int colour, bool used);
// The first colour 1..7 not taken; 0 when all are.
int FirstFreeColour();

}  // namespace tactical

// ---- TeamEditor.cpp ----
void HookupTeamWindow(C_Window* window);
void FillTeamEditor(int team);
// The skill list's item for a skill value, and the value an item stands for.
int32_t SkillItem(int skill);
int SkillOfItem(int32_t item);
void SkillListCB(int32_t id, int16_t event, C_Base* control);
void TeamButtonCB(int32_t id, int16_t event, C_Base* control);
void AddTeamCB(int32_t id, int16_t event, C_Base* control);
void DeleteTeamCB(int32_t id, int16_t event, C_Base* control);
void TeamNameCB(int32_t id, int16_t event, C_Base* control);
void TeamTextCB(int32_t id, int16_t event, C_Base* control);

// ---- TeamFlagsColours.cpp ----
void ResetFlagAndColourUse();
int FirstFreeFlag();
void FlagPrevCB(int32_t id, int16_t event, C_Base* control);
void FlagNextCB(int32_t id, int16_t event, C_Base* control);
void ColourPrevCB(int32_t id, int16_t event, C_Base* control);
void ColourNextCB(int32_t id, int16_t event, C_Base* control);
void SetTeamMapColours(int team);

// ---- TeamPanels.cpp ----
void FillTeamButtons();
void SetEditorTeamFlags();
void RefreshEditorColourBoxes();
void RefreshTeamLists();
void RefreshTeamPanels();
void RefreshEditorTeamPanels();
int CountTeams();

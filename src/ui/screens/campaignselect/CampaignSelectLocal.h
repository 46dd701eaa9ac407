#pragma once
// What the campaign select screen's files share among themselves (CampaignSelect.h is what the
// rest of the program sees): the choices the screen keeps and the look-ups every callback makes.
#include <cstdint>
#include <string>

#include "ui/toolkit/C_Base.h"
#include "ui/toolkit/C_Handler.h"
#include "ui/toolkit/C_Window.h"
#include "vu/base/VU_ID.h"

class C_TreeList;

namespace campselect {

inline constexpr int16_t kRelease = 82;  // C_TYPE_LMOUSEUP
inline constexpr int32_t kSavedTree = 506, kOnlineGameList = 40211;
inline constexpr int32_t kNewTab = 40203, kSavedTab = 40204, kOnlineTab = 40205;
inline constexpr int32_t kCampaignButtons[] = {40900, 40901, 40902};
inline constexpr int32_t kDifficultyButton = 40922;
inline constexpr int32_t kSizeSliders[] = {40908, 40911, 40914, 40917};
inline constexpr int32_t kGameWindowGroup = 4050;

struct ScreenState {
  int lastMode = 0;        // kept while g_bExitCampSelectFix is set
  int builtInChoice = 0;   // 0 none, 1..3
  VU_ID chosenSquadron;
  std::string fileName;    // at most 63 characters
  std::string title;       // at most 63 characters
  std::string savedPath;   // "<save folder>\<file name>", empty when none is chosen
};
extern ScreenState gScreen;

inline C_Window* Window(int32_t id) { return gMainHandler != nullptr ? gMainHandler->FindWindow(id) : nullptr; }
inline C_Base* Control(int32_t window, int32_t id) {
  C_Window* w = Window(window);
  return w != nullptr ? w->FindControl(id) : nullptr;
}
template <class T>
T* Find(int32_t window, int32_t id) {
  return dynamic_cast<T*>(Control(window, id));
}
// A text of the string table, "" without one.
const char* MenuText(int32_t id);
// At most 63 characters of the text.
std::string Limited(const std::string& text);
// The "%s\*.cam" pattern of the save folder and the files the saved list never shows.
std::string SavedCampaignPattern();
// Empties tree 506 and fills it with the saved campaigns again.
void RefillSavedTree(C_TreeList* tree);
// The last record whose id equals the campaign's stored player squadron (playable ones only when
// asked), or -1.
int FindPlayerSquadronRecord(bool playableOnly);
// Whether the saved tab's mode is the one the last refresh came from, which the refresh skips.
bool SkipRefreshForSavedTab();
// Forgets the theater pictures and the icon resources (the menus' clean-up).
void ForgetTheaterPictures();

}  // namespace campselect

// The award windows: court martial (19000), medal (19100) and promotion (19200), each with its
// sound, shown for the logbook's award flag word when the menus return to the campaign screen.
#include "ui/screens/common/AwardWindows.h"

#include <algorithm>

#include "app/ConfigVars.h"
#include "sound/SoundWrappers.h"
#include "ui/controls/C_ListBox.h"
#include "ui/resources/C_SoundList.h"
#include "ui/resources/ToolkitSymbols.h"
#include "ui/screens/core/MenuState.h"
#include "ui/screens/core/WindowGroups.h"
#include "ui/screens/data/LogBookData.h"
#include "ui/screens/shared/MessageWindows.h"
#include "ui/toolkit/C_Handler.h"
#include "ui/toolkit/C_Window.h"

int32_t gAwardSoundID = 0;

namespace {

constexpr int32_t kCourtMartialWindow = 19000, kMedalWindow = 19100, kPromotionWindow = 19200;
constexpr int32_t kPenaltyList = 19001, kMedalButton = 19101, kRankInsignia = 50095;
constexpr int32_t kCloseButtons[] = {80001, 80004};
constexpr int32_t kCourtMartialSound = 500041, kMedalSound = 500042, kPromotionSound = 500043;

// The penalty kinds in the order they are looked at: the list entry and the sound of the first set.
struct Penalty {
  uint32_t bit;
  int32_t entry;
  int32_t sound;
};
constexpr Penalty kPenalties[] = {
    {kAwardFirstFriendlyKill, 19002, 400124}, {kAwardFriendlyKill, 19003, 400125},
    {kAwardFriendlyHumanKill, 19004, 400126}, {kAwardCrash, 19005, 400122},
    {kAwardEjection, 19006, 400123},
};

// The medals in the order they are looked at: the medal button's state and the sound.
struct Medal {
  uint32_t bit;
  int16_t state;
  int32_t sound;
};
constexpr Medal kMedals[] = {
    {kAwardMedal0, 0, 400116}, {kAwardMedal1, 1, 400121}, {kAwardMedal2, 2, 400119},
    {kAwardMedal3, 3, 400118}, {kAwardMedal4, 4, 400120}, {kAwardMedal5, 5, 400117},
};

void PlayMenuSound(int32_t id) {
  if (gSoundList != nullptr) gSoundList->PlaySound(gSoundList->GetSound(id));
}

// Id 0 stands for no sound, the value gAwardSoundID has before any award was shown.
void StopMenuSound(int32_t id) {
  if (gSoundList != nullptr && id != 0) gSoundList->StopSound(gSoundList->GetSound(id));
}

C_Window* FindMenuWindow(int32_t id) { return gMainHandler != nullptr ? gMainHandler->FindWindow(id) : nullptr; }

void SetCloseCallbacks(C_Window& window, C_CallbackFunction callback) {
  for (const int32_t id : kCloseButtons) {
    if (C_Base* control = window.FindControl(id)) control->SetCallback(callback);
  }
}

// Uses gMainHandler without a test: callers have a window from FindMenuWindow, which returns one
// only when the handler exists.
void ShowInFront(C_Window& window) {
  gMainHandler->ShowWindow(&window);
  gMainHandler->WindowToFront(&window);
}

}  // namespace

void CloseAwardWindowCB(int32_t id, int16_t event, C_Base* control) {
  if (event != C_TYPE_LMOUSEUP) return;
  CloseWindowGroupCB(id, event, control);
  // One callback serves several windows and isn't told which sounds are running, so it stops the
  // three window sounds and the last penalty or medal sound.
  for (const int32_t sound : {kPromotionSound, kCourtMartialSound, kMedalSound, gAwardSoundID}) StopMenuSound(sound);
  ResumeRadioVoices();
}

void CloseMedalWindowCB(int32_t id, int16_t event, C_Base* control) {
  if (event != C_TYPE_LMOUSEUP) return;
  // The order matters. Closing stops the promotion sound and resumes the radio voices, so running
  // it after ShowPromotionWindow would cut off the sound just started and bring the voices back
  // over it.
  CloseAwardWindowCB(id, event, control);
  ShowPromotionWindow();
}

void ShowCourtMartialWindow() {
  SilenceRadioVoices();
  if (C_Window* window = FindMenuWindow(kCourtMartialWindow)) {
    PlayMenuSound(kCourtMartialSound);
    if (auto* list = dynamic_cast<C_ListBox*>(window->FindControl(kPenaltyList))) {
      for (const Penalty& penalty : kPenalties) {
        // Only the first set penalty in table order is shown and heard. With both a friendly kill
        // and a crash set, entry 19003 wins, because it stands before 19005.
        if ((gLogbookAwards & penalty.bit) == 0) continue;
        list->SetValue(penalty.entry);
        PlayMenuSound(penalty.sound);
        gAwardSoundID = penalty.sound;
        break;
      }
      list->Refresh();
    }
    SetCloseCallbacks(*window, CloseAwardWindowCB);
    ShowInFront(*window);
  }
  // Clears the whole word, medal and promotion bits included, so no further award window follows a
  // court martial.
  gLogbookAwards = 0;
}

void ShowMedalWindow() {
  // Without a medal the chain goes straight on to the promotion step, which also clears the flag
  // word.
  if ((gLogbookAwards & kAwardMedal) == 0) {
    ShowPromotionWindow();
    return;
  }
  SilenceRadioVoices();
  C_Window* window = FindMenuWindow(kMedalWindow);
  if (window == nullptr) return;
  PlayMenuSound(kMedalSound);
  if (C_Base* button = window->FindControl(kMedalButton)) {
    for (const Medal& medal : kMedals) {
      if ((gLogbookAwards & medal.bit) == 0) continue;
      button->SetState(medal.state);
      PlayMenuSound(medal.sound);
      gAwardSoundID = medal.sound;
      break;
    }
    button->Refresh();
  }
  // The flag word is still set when this window opens: its close callback leads to
  // ShowPromotionWindow, which needs the promotion bit and clears the word afterwards.
  SetCloseCallbacks(*window, CloseMedalWindowCB);
  ShowInFront(*window);
}

void ShowPromotionWindow() {
  if ((gLogbookAwards & kAwardPromotion) != 0) {
    SilenceRadioVoices();
    if (C_Window* window = FindMenuWindow(kPromotionWindow)) {
      PlayMenuSound(kPromotionSound);
      if (C_Base* insignia = window->FindControl(kRankInsignia)) {
        // The insignia has one state per rank, so a rank outside 0 to kMaxRank is pulled to the
        // nearest end before it is used as a state.
        insignia->SetState(static_cast<int16_t>(std::clamp<int32_t>(LogBook.Rank, 0, LogBookData::kMaxRank)));
        insignia->Refresh();
      }
      SetCloseCallbacks(*window, CloseAwardWindowCB);
      ShowInFront(*window);
    }
  }
  // This is the end of the medal chain, so the word is cleared whether or not there was a
  // promotion. Otherwise the same awards would show again on the next return.
  gLogbookAwards = 0;
}

void ShowAwardWindows() {
  // In automatic running the awards are dropped without opening a window that would wait for a
  // click.
  if (g_nAutoSIM != 0) {
    gLogbookAwards = 0;
    return;
  }
  // A penalty takes precedence: medals and promotions earned along with it are not shown.
  if ((gLogbookAwards & kAwardPenalty) != 0) {
    ShowCourtMartialWindow();
  } else {
    ShowMedalWindow();
  }
}

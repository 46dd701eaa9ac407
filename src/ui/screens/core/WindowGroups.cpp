/*
 * Opens and closes the menus' window groups and keeps their controls in step with the comms state
 * and the game. Button callbacks act on a left release and take their target group from the
 * control itself; closing the current group clears gCurrentWindowGroup, which lets the main screen
 * come back. UpdateCommsControls derives its buttons afresh from the connection state, so it has
 * to run after that state changes. Windows are looked up by number each time, and a missing one is
 * skipped.
 */
#include "ui/screens/core/WindowGroups.h"

#include <initializer_list>

#include "app/CommandLine.h"
#include "ui/controls/C_ListBox.h"
#include "ui/resources/C_SoundList.h"
#include "ui/resources/ToolkitSymbols.h"
#include "ui/screens/core/MenuState.h"
#include "ui/screens/core/ScreenControls.h"
#include "ui/screens/core/ScreenLoaders.h"
#include "ui/screens/music/MenuMusic.h"
#include "ui/toolkit/C_Handler.h"
#include "ui/toolkit/C_MovieList.h"
#include "ui/toolkit/C_Window.h"
#include "vortlib/connection/UIComms.h"

int gMenuGameMode = kModeInstantAction;
bool gMoviePlaying = false;

namespace {

constexpr int32_t kMainWindow = 5000;
constexpr int32_t kCommsButton = 60003;
constexpr int32_t kChatButton = 60225;
constexpr int32_t kMovieWindow = 19300;
constexpr uint32_t kCommsFlag = 2;  // the comms button's "connected" face

using screens::Released;
using screens::Online;
using screens::Hosting;
using screens::Client;
using screens::Find;
using screens::Show;
using screens::Enable;
using screens::ShowAndEnable;
using screens::Press;

void RefreshWindow(int32_t window) {
  if (C_Window* w = Find(window)) w->RefreshWindow();
}

bool IsVisible(int32_t window) {
  // The handler's flags for the window decide this; the enabled bit there means the window is on
  // screen.
  return gMainHandler != nullptr && (gMainHandler->GetWindowFlags(window) & C_BIT_ENABLED) != 0;
}

}  // namespace

bool GroupHasWindows(int32_t group) {
  if (gMainHandler == nullptr) return false;
  for (C_Window* window : gMainHandler->Windows()) {
    if (window->GetGroup() == group) return true;
  }
  return false;
}

bool GroupShown(int32_t group) {
  if (gMainHandler == nullptr) return false;
  for (C_Window* window : gMainHandler->Windows()) {
    if (window->GetGroup() == group && IsVisible(window->GetID())) return true;
  }
  return false;
}

void ShowMainScreenWhenLeft() {
  // Acts only when no group is current, so closing a side window over an open screen does not
  // bring up the main menu.
  if (gMainHandler == nullptr || gCurrentWindowGroup != kNoGroup || GroupShown(kMainMenuGroup)) return;
  gMainHandler->ShowGroup(kMainMenuGroup);
  gCurrentWindowGroup = kMainMenuGroup;
}

void CloseWindowGroupCB(int32_t, int16_t event, C_Base* control) {
  if (!Released(event) || control == nullptr || control->GetGroup() == 0 || gMainHandler == nullptr) return;
  gMainHandler->HideGroup(control->GetGroup());
  // Cleared before ShowMainScreenWhenLeft runs, because that routine does nothing while a group is
  // still current. Closing the main menu's own group skips the call, or the menu would reappear at
  // once.
  if (control->GetGroup() == gCurrentWindowGroup) gCurrentWindowGroup = kNoGroup;
  if (control->GetGroup() != kMainMenuGroup) ShowMainScreenWhenLeft();
}

void CancelExitCB(int32_t id, int16_t event, C_Base* control) { CloseWindowGroupCB(id, event, control); }

void ToggleWindowSizeCB(int32_t, int16_t event, C_Base* control) {
  if (!Released(event) || control == nullptr || control->GetParent() == nullptr) return;
  control->GetParent()->Reduce();
}

void ClosePairedWindowGroupCB(int32_t id, int16_t event, C_Base* control) {
  CloseWindowGroupCB(id, event, control);
  // The event is tested again because CloseWindowGroupCB returns without telling whether it acted.
  if (!Released(event) || control == nullptr || control->GetParent() == nullptr || gMainHandler == nullptr) return;
  // The two windows are partners: a button in 60014 also closes the group of 60226, and a button
  // in any other window closes that of 60014.
  const int32_t other = control->GetParent()->GetID() == 60014 ? 60226 : 60014;
  if (C_Window* window = Find(other)) gMainHandler->HideGroup(window->GetGroup());
}

void ShowControlGroupCB(int32_t, int16_t event, C_Base* control) {
  if (!Released(event) || control == nullptr || gMainHandler == nullptr) return;
  if (control->GetGroup() != 0) {
    gMainHandler->ShowGroup(control->GetGroup());
    return;
  }
  // A control without a group of its own stores one target for each sub-window, under the
  // sub-window's group number. With the campaign current and sub-window group 6200, user number
  // 6200 names the group to show; 0 means there is none.
  int32_t key = 0;
  if (gCurrentWindowGroup == kCampaignGroup) {
    key = gCampaignSubWindowGroup;
  } else if (gCurrentWindowGroup == kTacticalGroup) {
    key = gTacticalSubWindowGroup;
  } else {
    return;
  }
  const int32_t group = control->GetUserNumber(key);
  if (group != 0) gMainHandler->ShowGroup(group);
}

void HelpSoundCB(int32_t, int16_t event, C_Base* control) {
  if (event != C_TYPE_SELECT || gSoundList == nullptr) return;
  const auto* list = dynamic_cast<const C_ListBox*>(control);
  // The cast gives null for a control that is not a list box, as well as for a null control, so
  // both end here.
  if (list == nullptr) return;
  if (SOUND_RES* sound = gSoundList->GetSound(list->GetValue())) gSoundList->PlaySound(sound);
}

void CountdownTimerCallback(C_Base* control) {
  if (control == nullptr) return;
  const int32_t left = control->GetUserNumber(5);
  control->SetUserNumber(5, left - 1);
  // The count is tested as it was before this call lowered it. With a period of 3 the calls read
  // 3, 2, 1 and 0; the fourth reloads 3 and marks the control ready.
  if (left < 1) {
    control->SetUserNumber(5, control->GetUserNumber(4));
    control->SetReady(1);
  }
}

void CloseRenderWindows(int32_t windowId) {
  // A window that is already shown needs no room made for it, so nothing is closed.
  if (gMainHandler == nullptr || IsVisible(windowId)) return;
  gMainHandler->EnterCritical();
  // 18000 and 18351 may stay open beside each other: opening either leaves the other alone, while
  // opening another window closes both.
  if (windowId != 18000 && windowId != 18351) {
    for (const int32_t view : {18000, 18351}) {
      // Closing goes through the window's own button 80001, so whatever its callback does on
      // closing happens here too.
      if (IsVisible(view)) Press(Find(view, 80001));
    }
  }
  if (IsVisible(16000)) Press(Find(16000, 80001));
  for (const int32_t view : {70002, 8000}) Press(Find(view, 80001));
  gMainHandler->LeaveCritical();
  CloseTapeViewerIfOpen();
}

void ResetGameWindows() {
  if (gMainHandler == nullptr) return;
  gMainHandler->HideGroup(3050);
  gMainHandler->HideGroup(4050);
  const struct {
    int32_t window;
    std::initializer_list<int32_t> controls;
  } reset[] = {{21050, {21930, 20323}}, {40500, {2000002, 2000003}}, {30209, {2000002, 2000003, 40133}},
               {30221, {2000002}}, {30200, {30205}}};
  for (const auto& r : reset) {
    C_Window* window = Find(r.window);
    if (window == nullptr) continue;
    // These controls are disabled as well as hidden; OpenGameWindows turns most of them on again,
    // but not those of 21050 and 30200.
    for (const int32_t id : r.controls) ShowAndEnable(window->FindControl(id), false);
    if (r.window == 30200) Show(window->FindControl(30211), false);
    window->RefreshWindow();
  }
}

// Undoes ResetGameWindows for the three windows listed. The group is shown first, then the
// controls are switched on and each window redrawn.
void OpenGameWindows(int32_t group) {
  if (gMainHandler == nullptr) return;
  gMainHandler->ShowGroup(group);
  const struct {
    int32_t window;
    std::initializer_list<int32_t> controls;
  } open[] = {{40500, {2000002, 2000003}}, {30209, {2000002, 2000003, 40133}}, {30221, {2000002}}};
  for (const auto& o : open) {
    C_Window* window = Find(o.window);
    if (window == nullptr) continue;
    for (const int32_t id : o.controls) ShowAndEnable(window->FindControl(id), true);
    window->RefreshWindow();
  }
}

void UpdateCommsControls() {
  if (gMainHandler == nullptr) return;
  const bool online = Online();
  const bool client = Client();
  const auto commsButton = [&](C_Base* button) {
    if (button == nullptr) return;
    if (online) {
      button->SetFlagBitOn(kCommsFlag);
    } else {
      button->SetFlagBitOff(kCommsFlag);
      // Going offline also puts the button back to state 0, so it does not keep a state from the
      // time online.
      button->SetState(0);
    }
    button->Refresh();
  };
  if (C_Window* main = Find(kMainWindow)) {
    commsButton(main->FindControl(kCommsButton));
    for (const int32_t id : {300001, 10003, 30002}) Show(main->FindControl(id), !online);
    Show(main->FindControl(kChatButton), online);
    // With game flags on the command line, three more buttons appear while offline; this routine
    // does not hide them again.
    if (!online && gCommandLineGameFlags != 0) {
      for (const int32_t id : {30003, 40003, 20003}) Show(main->FindControl(id), true);
    }
  }
  for (const int32_t id : {20002, 40016, 40017, 6000}) {
    C_Window* window = Find(id);
    if (window == nullptr) continue;
    commsButton(window->FindControl(kCommsButton));
    Show(window->FindControl(kChatButton), online);
  }
  if (C_Window* window = Find(6015)) {
    C_Base* comms = window->FindControl(kCommsButton);
    Show(comms, online);
    if (online && comms != nullptr) comms->SetFlagBitOn(kCommsFlag);
    Show(window->FindControl(kChatButton), online);
  }
  const struct {
    int32_t window, control;
    bool shownForClient;
  } clientControls[] = {{20050, 20320, false}, {20050, 20310, true}, {30200, 30201, false}, {30200, 30202, true},
                        {40200, 40205, true},  {40200, 40204, false}, {40200, 40203, false}};
  // A control shows when its flag equals the client state. For a client 20310 shows and 20320
  // hides; for a host or an offline machine it is the other way round.
  for (const auto& c : clientControls) Show(Find(c.window, c.control), client == c.shownForClient);
  if (C_Window* campaign = Find(6013)) {
    ShowAndEnable(campaign->FindControl(86122), false);
    if (client) {
      ShowAndEnable(campaign->FindControl(86119), false);
    } else if (gCampaignSubWindowGroup == 6200) {
      ShowAndEnable(campaign->FindControl(86119), true);
    }
  }
  for (const int32_t id : {kMainWindow, 20002, 40016, 40017, 6000, 6015, 20050, 30200, 40200, 6013}) RefreshWindow(id);
}

int PlayMovieInWindow(int32_t movieId) {
  C_Window* window = Find(kMovieWindow);
  // Checked before the flag is set and the music paused, so a missing movie changes nothing and
  // gives 0.
  if (window == nullptr || gMovieList == nullptr || gMovieList->Find(movieId) == nullptr) return 0;
  gMoviePlaying = true;
  PauseMenuMusic();
  gMainHandler->ShowWindow(window);
  gMainHandler->WindowToFront(window);
  if (const platform::Rect* area = window->ClientRect(0)) {
    // The client area is relative to the window, so the window's position is added: a window at
    // 100, 50 with an area starting at 10, 20 plays from 110, 70.
    gMovieList->SetDestination({window->GetX() + area->left, window->GetY() + area->top,
                                window->GetX() + area->right, window->GetY() + area->bottom});
  }
  gMovieList->Play(movieId);
  // The window goes as soon as Play returns, and gMoviePlaying stays true until the music has been
  // told to resume.
  gMainHandler->HideWindow(window);
  const int resumed = ResumeMenuMusic();
  gMoviePlaying = false;
  return resumed;
}

void ShowCommsWindowCB(int32_t, int16_t event, C_Base*) {
  if (!Released(event) || gMainHandler == nullptr) return;
  if (C_Window* comms = Find(60226)) {
    gMainHandler->ShowWindow(comms);
    gMainHandler->WindowToFront(comms);
    comms->ShowGroup(0x70000001);
  }
  // The chat window itself stays as it is; only its control group 0x70000000 is hidden.
  if (C_Window* chat = Find(60014)) chat->HideGroup(0x70000000);
}

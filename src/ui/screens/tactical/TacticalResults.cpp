// The results window of an engagement that is over: the teams' scores, lowest first, and the
// text of the result for the player's team, whose item names the clusters to show and hide.
#include "ui/controls/C_ListBox.h"
#include "ui/screens/tactical/TacticalScreens.h"
#include "ui/screens/tactical/VictoryEditor.h"
#include "ui/toolkit/C_Button.h"
#include "ui/toolkit/C_Handler.h"
#include "ui/toolkit/C_Window.h"

void ShowTacticalResults() {
  using namespace tactical;
  C_Window* window = Window(kResultsWindow);
  if (window == nullptr || gMainHandler == nullptr) return;
  ShowTeamScores(kResultsWindow, false);
  if (auto* list = dynamic_cast<C_ListBox*>(window->FindControl(kResultsList))) {
    const int32_t result = ComputeResultId();
    list->SetValue(result);
    if (const C_Button* item = list->GetItem(result)) {
      for (const int n : {1, 2}) {
        if (const auto cluster = static_cast<int32_t>(item->GetUserNumber(n)); cluster != 0) window->HideCluster(cluster);
      }
      if (const auto cluster = static_cast<int32_t>(item->GetUserNumber(0)); cluster != 0) window->ShowCluster(cluster);
    }
    list->Refresh();
  }
  window->RefreshWindow();
  gMainHandler->ShowWindow(window);
  gMainHandler->WindowToFront(window);
}

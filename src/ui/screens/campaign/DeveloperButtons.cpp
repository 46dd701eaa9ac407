/*
 * Handles three buttons that act on mouse release: toggling the map's team filter, running the
 * briefing lines and showing the last debriefing. The filter is the only state kept, and the
 * handler changes it through the same reference that other callers read. The briefing run discards
 * its text and the button ignores the count.
 */
#include "ui/screens/campaign/DeveloperButtons.h"

#include "app/log/LogFile.h"
#include "campaign/evaluation/BriefingDocument.h"
#include "campaign/evaluation/MissionEvaluation.h"
#include "ui/screens/core/ScreenControls.h"
#include "ui/screens/shared/BriefingWindow.h"
#include "ui/screens/shared/MessageWindows.h"
#include "ui/screens/core/WindowGroups.h"
#include "ui/toolkit/C_Handler.h"
#include "ui/toolkit/C_Window.h"
#include "vortlib/entities/VortanSessionEntity.h"

namespace {

constexpr int32_t kDebriefingWindow = 17000;
constexpr int kLineSize = 80;

}  // namespace

int& MapTeamFilter() {
  static int filter = -1;
  return filter;
}

int RunBriefingLineGenerator() {
  char text[kLineSize + 1];
  int lines = 0;
  for (const int kind : {1, 2, 3, 4}) lines += GetBriefingLine(kind, 0, text, sizeof text) >= 0 ? 1 : 0;
  for (int index = 0;; ++index) {
    // Kinds 5 and 6 are made in pairs per index, so a kind 5 line whose kind 6 partner fails is
    // not counted.
    if (GetBriefingLine(5, index, text, sizeof text) < 0 || GetBriefingLine(6, index, text, sizeof text) < 0) break;
    lines += 2;
  }
  return lines;
}

void ToggleMapTeamFilter(int32_t, int16_t event, C_Base*) {
  if (!screens::Released(event)) return;
  const VortanSessionEntity* session = LocalSession();
  int& filter = MapTeamFilter();
  // Any chosen team goes back to -1; from -1 it takes the local session's country, or 0 without a
  // session.
  filter = filter < 0 ? (session != nullptr ? session->Country() : 0) : -1;
}

void RunBriefingLines(int32_t, int16_t event, C_Base*) {
  if (screens::Released(event)) RunBriefingLineGenerator();
}

void ShowLastDebriefing(int32_t, int16_t event, C_Base*) {
  if (!screens::Released(event)) return;
  C_Window* window = screens::Find(kDebriefingWindow);
  const MissionEvaluationClass* evaluation = TheMissionEvaluation();
  // The debriefing needs a player flight in the evaluation, so before one exists the button does
  // nothing.
  if (window == nullptr || evaluation == nullptr || evaluation->PlayerFlight() == nullptr) return;
  ShowDebriefing(window);
  if (gMainHandler != nullptr) gMainHandler->ShowGroup(window->GetGroup());
}

// The engagement's clocks: the game time (every unit placed at the new time), the start time and
// the time limit, which never lies at or before the start.
#include "campaign/Campaign.h"
#include "platform/DebugOutput.h"
#include "ui/controls/C_Clock.h"
#include "ui/screens/campaignscreen/CampaignScreen.h"
#include "ui/screens/map/C_Map.h"
#include "ui/screens/map/C_UnitViewManager.h"
#include "ui/screens/planner/UnitPlacement.h"
#include "ui/screens/shared/ClockArrows.h"
#include "ui/screens/tactical/TacticalScreens.h"
#include "ui/toolkit/C_Window.h"
#include "vortlib/joindata/GameClock.h"

namespace {

constexpr int16_t kRepeat = 99;
constexpr int kClockNumber = 0;

bool ArrowEvent(int16_t event) { return event == tactical::kRelease || event == kRepeat; }

// The clock the arrow steps (its user number 0, in the arrow's window).
C_Clock* ClockOf(C_Base* arrow) {
  C_Window* window = arrow != nullptr ? arrow->GetParent() : nullptr;
  if (window == nullptr) return nullptr;
  return dynamic_cast<C_Clock*>(window->FindControl(static_cast<int32_t>(arrow->GetUserNumber(kClockNumber))));
}

// Steps the arrow's clock; its value in seconds afterwards, or -1 without a clock.
int64_t Step(int32_t id, int16_t event, C_Base* arrow) {
  C_Clock* clock = ClockOf(arrow);
  if (clock == nullptr) return -1;
  ClockArrowCB(id, event, arrow);
  return clock->GetTime();
}

}  // namespace

void GameTimeClockCB(int32_t id, int16_t event, C_Base* control) {
  if (!ArrowEvent(event)) return;
  const int64_t seconds = Step(id, event, control);
  if (seconds < 0) return;
  InitGameTime(static_cast<VU_TIME>(seconds * 1000));
  PlaceAllUnitsAtTime();
  if (gUnitViewManager != nullptr) gUnitViewManager->Refresh();
  if (C_Map* map = CampaignMap()) map->Refresh();
}

void StartTimeClockCB(int32_t id, int16_t event, C_Base* control) {
  if (!ArrowEvent(event)) return;
  const int64_t seconds = Step(id, event, control);
  if (seconds >= 0) TheCampaign.TEStartTime = static_cast<int32_t>(seconds * 1000);
}

void TimeLimitClockCB(int32_t id, int16_t event, C_Base* control) {
  if (!ArrowEvent(event)) return;
  const int64_t seconds = Step(id, event, control);
  if (seconds < 0) return;
  const int64_t limit = seconds * 1000;
  if (static_cast<int64_t>(TheCampaign.TEStartTime) >= limit) {
    C_Clock* clock = ClockOf(control);
    clock->SetTime(TheCampaign.TEStartTime / 1000);
    clock->Refresh();
    return;
  }
  platform::DebugOutputF("Set TE Time Limit %08x\n", static_cast<unsigned>(limit));
  TheCampaign.TETimeLimit = static_cast<int32_t>(limit);
}

void ShowMissionStartTime() {
  auto* clock = dynamic_cast<C_Clock*>(tactical::Control(tactical::kStartTimeWindow, 5001));
  if (clock == nullptr) return;
  const CampaignTime time = TheCampaign.CurrentTime.load();
  const auto hours = static_cast<int32_t>(time / 3600000 % 24), minutes = static_cast<int32_t>(time / 60000 % 60),
             seconds = static_cast<int32_t>(time / 1000 % 60);
  clock->SetTime(hours * 3600 + minutes * 60 + seconds);
  clock->Refresh();
}

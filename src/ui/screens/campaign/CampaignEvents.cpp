/*
 * Carries campaign events from a locked queue to the screen. Queuing adds an event and posts a
 * message; that message's handler empties the queue, playing each movie with the campaign
 * suspended and then adding a line for it. Pressing a line posts a second message with the event's
 * ID, which replays the movie. Playing and replaying share one busy flag, so neither starts while
 * the other runs.
 */
#include "ui/screens/campaign/CampaignEvents.h"

#include <algorithm>
#include <atomic>
#include <cstdio>

#include "app/DisplayConfig.h"
#include "app/GameFlowMessages.h"
#include "campaign/Campaign.h"
#include "platform/desktop/GameWindow.h"
#include "ui/resources/ToolkitSymbols.h"
#include "ui/screens/campaign/CampaignViewHooks.h"
#include "ui/screens/core/ScreenControls.h"
#include "ui/screens/core/WindowGroups.h"
#include "ui/screens/shared/MessageWindows.h"
#include "ui/text/C_StringTable.h"
#include "ui/toolkit/C_Button.h"
#include "ui/toolkit/C_Handler.h"
#include "ui/toolkit/C_Window.h"

namespace {

constexpr int32_t kEventListWindow = 6450, kEventIndicator = 6451;
constexpr int32_t kFirstLineY = 5, kLineX = 5, kLineGap = 2;
constexpr uint32_t kLineColour = 0xEEEEEE, kChosenLineColour = 0x00FF00;

std::atomic<bool> gBusy{false};
int32_t gNextLineY = kFirstLineY;

bool ScreenActive() { return gMainHandler != nullptr && CampaignScreenActive(); }

void Post(uint32_t message, uintptr_t wParam, intptr_t lParam) {
  platform::PostMessage(GameWindowHandle(), message, wParam, lParam);
}

// The campaign pauses while the event's movie plays.
void PlayEvent(uint32_t id) {
  TheCampaign.SuspendCampaign();
  PlayMovieInWindow(static_cast<int32_t>(id));
  TheCampaign.ResumeCampaign();
}

}  // namespace

// The duplicate test covers only events still waiting: once TakeFirst has removed an event, the
// same ID can be queued again.
bool CampaignEventQueue::Add(uint32_t id, CampaignTime time, const char* text) {
  const std::lock_guard<std::mutex> hold(lock_);
  const bool queued = std::any_of(events_.begin(), events_.end(), [id](const Event& e) { return e.id == id; });
  if (queued || events_.size() >= kCapacity) return false;
  // Null text becomes an empty string, because a std::string can't be built from a null pointer.
  std::string cut = text != nullptr ? text : "";
  if (cut.size() > kTextLength) cut.resize(kTextLength);
  events_.push_back({id, time, std::move(cut)});
  return true;
}

// Moving the event out and erasing it happen under one lock, so two callers can't get the same
// event. *event is left alone when nothing waits.
bool CampaignEventQueue::TakeFirst(Event* event) {
  const std::lock_guard<std::mutex> hold(lock_);
  if (events_.empty()) return false;
  *event = std::move(events_.front());
  events_.erase(events_.begin());
  return true;
}

size_t CampaignEventQueue::Count() const {
  const std::lock_guard<std::mutex> hold(lock_);
  return events_.size();
}

void CampaignEventQueue::Clear() {
  const std::lock_guard<std::mutex> hold(lock_);
  events_.clear();
}

CampaignEventQueue& PendingCampaignEvents() {
  static CampaignEventQueue queue;
  return queue;
}

void QueueCampaignEvent(uint32_t id, CampaignTime time, const char* text) {
  PendingCampaignEvents().Add(id, time, text);
  if (ScreenActive()) PostEventQueueMessage();
}

// The text number doubles as the event's ID, so the same scripted movie can't wait twice. Without
// a loaded string table the event is still queued, with an empty text.
void QueueScriptedCampaignEvent(int textId) {
  const char* text = MenuStringTableLoaded() ? MenuString(textId) : nullptr;
  QueueCampaignEvent(static_cast<uint32_t>(textId), TheCampaign.CurrentTime.load(), text);
}

void PostEventQueueMessage() {
  if (!ScreenActive() || gBusy.load() || PendingCampaignEvents().Count() == 0) return;
  // Several of these messages may be posted before the first is handled; the later ones then find
  // the queue empty and play nothing.
  Post(GameFlow::kCommitPendingStep, 0, 0);
}

void ProcessQueuedEvents() {
  // The screen is tested first: were the flag exchanged before it, returning for an inactive
  // screen would leave the flag set and block later movies.
  if (!ScreenActive() || gBusy.exchange(true)) return;
  CampaignEventQueue::Event event;
  // The queue is asked again after each movie, so events that arrive while one plays are taken in
  // the same pass.
  while (PendingCampaignEvents().TakeFirst(&event)) {
    PlayEvent(event.id);
    AddEventLine(event.time, event.text.c_str(), event.id);
  }
  if (TheCampaign.EndGameState != 0) Post(GameFlow::kStoreMenuByte, TheCampaign.EndGameState, 0);
  gBusy = false;
}

void ReplayEvent(intptr_t event) {
  if (!ScreenActive() || gBusy.exchange(true)) return;
  PlayEvent(static_cast<uint32_t>(event));
  gBusy = false;
}

// The remainders drop whole days and hours: 1 day, 5 hours and 7 minutes gives "05:07". The buffer
// has room for the 7 characters before the text and the 79 the queue allows; longer text is cut.
std::string EventLineText(CampaignTime time, const char* text) {
  char line[128];
  std::snprintf(line, sizeof line, "%02ld:%02ld  %s", static_cast<long>(time / kCampaignHour % 24),
                static_cast<long>(time / kCampaignMinute % 60), text != nullptr ? text : "");
  return line;
}

void AddEventLine(CampaignTime time, const char* text, uint32_t id) {
  C_Window* window = screens::Find(kEventListWindow);
  if (window == nullptr) return;
  const std::string label = EventLineText(time, text);
  auto* button = new C_Button();
  button->Setup(C_DONT_CARE, C_TYPE_NORMAL, kLineX, gNextLineY);
  button->SetFont(window->GetFont());
  for (const int16_t state : {int16_t{0}, int16_t{1}}) {
    button->SetText(state, label.c_str());
    button->SetFgColor(state, state == 0 ? kLineColour : kChosenLineColour);
  }
  button->SetFlagBitOn(C_BIT_USELINE);
  button->SetClient(1);
  // The button carries the event's ID here, and EventLineCB reads it back from the same user
  // number.
  button->SetUserNumber(0, static_cast<int32_t>(id));
  button->SetUserNumber(kDynamicTagIndex, DynamicControlTag);
  button->SetCallback(EventLineCB);
  // The next line moves down only if the window accepts the button: after a first line at 5 with
  // height 12 it is 5 + 12 + 2 = 19.
  const int32_t height = button->GetH();
  if (!window->AddControl(button)) return;
  window->ScanClientArea(1);
  window->RefreshClient(1);
  gNextLineY += height + kLineGap;
  screens::Show(screens::Find(kScreenMainPanel, kEventIndicator), true);
}

// The press only posts the ID, so this callback returns before the movie starts.
void EventLineCB(int32_t, int16_t event, C_Base* control) {
  if (event != C_TYPE_LMOUSEUP || control == nullptr) return;
  Post(GameFlow::kCommitPendingStepFor, 0, control->GetUserNumber(0));
}

// Leaves gNextLineY as it is; SetEventListTop is what sets it. Events still waiting in the queue
// are kept.
void ClearEventList() {
  DeleteDynamicControls(screens::Find(kEventListWindow));
  screens::Show(screens::Find(kScreenMainPanel, kEventIndicator), false);
}

void SetEventListTop(int32_t y) { gNextLineY = y; }

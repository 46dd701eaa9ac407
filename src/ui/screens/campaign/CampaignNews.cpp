/*
 * Fills the news list and the headline from copies of the campaign's standard events. Items are
 * fetched one at a time through CopyNewsItem, which holds the campaign lock only for the copy, so
 * no window is changed under it. A separate atomic flag records that the news changed and is
 * cleared by reading it.
 */
#include "ui/screens/campaign/CampaignNews.h"

#include <algorithm>
#include <atomic>
#include <string>

#include "app/NamedCriticalSection.h"
#include "vortlib/entities/GameThreads.h"
#include "campaign/files/CampaignText.h"
#include "ui/controls/C_IconList.h"
#include "ui/controls/C_Text.h"
#include "ui/resources/ToolkitSymbols.h"
#include "ui/screens/campaign/CampaignViewHooks.h"
#include "ui/screens/core/ScreenControls.h"
#include "ui/screens/shared/MessageWindows.h"
#include "ui/toolkit/C_Window.h"

namespace {

constexpr int32_t kNewsWindow = 6249, kHeadline = 6014;
constexpr int32_t kTextX = 40, kTimeX = 1, kLineGap = 2;
constexpr int kPictureCells = 6, kIconHalf = 2;
constexpr size_t kTimeLength = 5;
constexpr uint32_t kNewsColour = 0xE0E0E0;

std::atomic<bool> gNewsChanged{false};

// Leaves the text unset and the control outside the window: the caller does both, after any flags
// and width of its own.
C_Text* NewsText(const C_Window& window, int32_t x, int32_t y, const std::string& text) {
  auto* line = new C_Text();
  line->Setup(C_DONT_CARE, C_TYPE_LEFT);
  line->SetFixedWidth(static_cast<int32_t>(text.size()) + 1);
  line->SetFont(window.GetFont());
  line->SetFGColor(kNewsColour);
  line->SetXY(x, y);
  line->SetUserNumber(kDynamicTagIndex, DynamicControlTag);
  return line;
}

}  // namespace

void MarkNewsChanged() { gNewsChanged = true; }

// Reading and clearing are one step, so a mark made by another thread in between isn't lost.
bool TakeNewsChanged() { return gNewsChanged.exchange(false); }

// The copy belongs to the caller and stays valid when the campaign changes its list afterwards.
std::unique_ptr<CampaignEvent> CopyNewsItem(int n) {
  const NamedLockGuard hold(campCritical);
  const std::deque<CampaignEvent>& news = TheCampaign.StandardEvents;
  if (n < 0 || static_cast<size_t>(n) >= news.size()) return nullptr;
  return std::make_unique<CampaignEvent>(news[static_cast<size_t>(n)]);
}

void RefreshNewsList() {
  C_Window* window = screens::Find(kNewsWindow);
  if (window == nullptr) return;
  DeleteDynamicControls(window);
  const platform::Rect* area = window->ClientRect(0);
  // A client area 300 wide leaves 300 - 40 = 260 for the text; one of 40 or less gives 1, never
  // zero or a negative width.
  const int32_t width = std::max<int32_t>((area != nullptr ? area->right - area->left : window->GetW()) - kTextX, 1);
  int32_t y = 0;
  for (int n = 0;; ++n) {
    const std::unique_ptr<CampaignEvent> item = CopyNewsItem(n);
    // An item with empty text ends the list just as the end of the news does.
    if (item == nullptr || item->text.empty()) break;
    const std::string time = GetTimeString(item->time, false).substr(0, kTimeLength);
    C_Text* when = NewsText(*window, kTimeX, y, time);
    when->SetText(time.c_str());
    window->AddControl(when);
    C_Text* line = NewsText(*window, kTextX, y, item->text);
    // Wrapping and width come before the text and the height is read after it, so the next item
    // starts below all the wrapped lines.
    line->SetFlags(line->GetFlags() | C_BIT_WORDWRAP);
    line->SetW(width);
    line->SetText(item->text.c_str());
    const int32_t height = line->GetH();
    window->AddControl(line);
    y += height + kLineGap;
  }
  window->ScanClientAreas();
  window->RefreshClient(0);
}

void ShowNewsHeadline(int32_t windowId, int16_t client) {
  C_Window* window = screens::Find(windowId);
  if (window == nullptr) return;
  // Held to the end of the function, over the text, the icon and the refresh.
  const C_WindowLock hold(window);
  auto* headline = dynamic_cast<C_Text*>(window->FindControl(kHeadline));
  const std::unique_ptr<CampaignEvent> item = CopyNewsItem(0);
  // With no news the headline is emptied, so an old one doesn't stay.
  if (headline != nullptr) headline->SetText(item != nullptr ? item->text.c_str() : "");
  if (item != nullptr) {
    if (auto* icons = dynamic_cast<C_IconList*>(window->FindControl(kCampaignEventIcons))) {
      // Map cells are scaled by 6, moved by 2 and flipped vertically: in a theater 600 high, x 120
      // and y 60 give 120 / 6 - 2 = 18 and 100 - 10 - 2 = 88.
      const int height = TheCampaign.TheaterSizeY;
      icons->AddItem(static_cast<int16_t>(item->x / kPictureCells - kIconHalf),
                     static_cast<int16_t>(height / kPictureCells - item->y / kPictureCells - kIconHalf), item->team,
                     static_cast<int32_t>(item->time / kCampaignMinute));
    }
  }
  window->RefreshClient(client);
}

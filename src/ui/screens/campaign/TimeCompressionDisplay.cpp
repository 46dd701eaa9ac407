/*
 * Keeps the compression list of the campaign window and that of the tactical window in step with
 * the global rates. The display functions work out a value and a colour from the requested and the
 * running rate, and ForEachList applies them to whichever of the two lists is found. A selection
 * goes the other way: the callback turns the item back into a rate, sets it, then rewrites both
 * lists, so the list that was not clicked follows too.
 */
#include "ui/screens/campaign/TimeCompressionDisplay.h"

#include "app/ConfigVars.h"
#include "ui/controls/C_ListBox.h"
#include "ui/resources/ToolkitSymbols.h"
#include "ui/screens/campaign/CampaignScreenRules.h"
#include "ui/screens/core/ScreenControls.h"
#include "ui/toolkit/C_Handler.h"
#include "ui/toolkit/C_Window.h"
#include "vortlib/joindata/GameClock.h"

bool gAutoCampaignRateChanged = false;

namespace {

template <class Change>
void ForEachList(Change change) {
  for (const int32_t window : {kCampaignMainPanel, kTacticalMainPanel}) {
    if (auto* list = dynamic_cast<C_ListBox*>(screens::Find(window, kTimeCompressionList))) {
      change(*list);
      list->Refresh();
    }
  }
}

int32_t ItemOfRate(int rate) { return rate == 0 ? kPausedItem : rate; }

// The game's time-compression state bits. The game entity carries none yet: every game reads as
// one that lets the clock run at the rate asked for (state 1).
uint32_t GameCompressionBits() { return 0; }

}  // namespace

void UpdateTimeCompressionDisplay() {
  if (screens::Online()) return;
  const int requested = gRequestedTimeCompression.load();
  const uint32_t colour = gTimeCompression.load() == requested ? kCompressionMatches : kCompressionDiffers;
  ForEachList([&](C_ListBox& list) {
    list.SetValue(ItemOfRate(requested));
    list.SetNormalColor(colour);
  });
}

void ShowOnlineTimeCompression(int) {
  const int state = CompressionStateOfBits(GameCompressionBits());
  const int requested = gRequestedTimeCompression.load();
  const uint32_t colour = OnlineCompressionColour(screens::Online(), requested, gTimeCompression.load(), state);
  ForEachList([&](C_ListBox& list) {
    list.SetNormalColor(colour);
    list.SetValue(ItemOfRate(requested));
  });
}

void InitTimeCompressionDisplay(int rate) {
  ShowOnlineTimeCompression(rate);
  // This second pass replaces the value just written from the requested rate with the given one;
  // the colour of the first pass stays.
  ForEachList([&](C_ListBox& list) { list.SetValue(ItemOfRate(rate)); });
}

void ClearTimeCompressionDisplay() {
  ForEachList([](C_ListBox& list) {
    // 0 selects no rate, not even paused: ItemOfRate turns rate 0 into 45210 and so never yields 0
    // itself.
    list.SetValue(0);
    list.SetNormalColor(kCompressionDiffers);
  });
}

void SetAndShowTimeCompression(int rate) {
  SetTimeCompression(rate);
  InitTimeCompressionDisplay(rate);
}

void TimeCompressionListCB(int32_t, int16_t event, C_Base* control) {
  auto* list = dynamic_cast<C_ListBox*>(control);
  if (event != C_TYPE_SELECT || list == nullptr) return;
  const int rate = list->GetValue() == kPausedItem ? 0 : list->GetValue();
  SetAndShowTimeCompression(rate);
  if (g_nAutoSIM != 0) gAutoCampaignRateChanged = true;
}

void ResetTimeCompressionButtons() { ClearTimeCompressionDisplay(); }

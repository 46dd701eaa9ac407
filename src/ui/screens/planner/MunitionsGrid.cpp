/*
 * Rebuilds the munitions window's store rows from the working copy: a build removes the controls
 * of the one before, reads the shown tab, and adds texts, buttons and lines that carry the dynamic
 * tag. The new controls hold no counts yet; RefreshHardpointStates fills in button states, stock
 * and totals from the same working copy. Each button's control ID and user numbers carry what the
 * click callbacks read, so changes here must match those handlers. The image choice depends on its
 * arguments alone, the column positions also on configuration offsets.
 */
#include "ui/screens/planner/MunitionsGrid.h"

#include <algorithm>
#include <cstdio>

#include "app/ConfigVars.h"
#include "ui/controls/C_Line.h"
#include "ui/controls/C_Text.h"
#include "ui/resources/ToolkitSymbols.h"
#include "ui/screens/planner/MunitionsWindow.h"
#include "ui/screens/planner/MunitionsWorkingCopy.h"
#include "ui/screens/shared/MessageWindows.h"
#include "ui/text/C_StringTable.h"
#include "ui/toolkit/C_Button.h"
#include "ui/toolkit/C_Window.h"

namespace {

constexpr int32_t kCategoryTab = 16032, kLoadedTab = 16013, kFirstCategoryTab = 16014;
constexpr int32_t kColumn = 30, kRowTop = 5, kRowHeight = 26;
constexpr int32_t kInternalLabelText = 191;
constexpr uint32_t kNameColour = 0xC0C0C0;
constexpr int kDynamicTagIndex = 7;
constexpr int32_t kNoID = 0x7fffffff;

enum class Side { low, middle, high };

// Hardpoints run from 1 to n - 1, so a true middle exists only for even n. With n = 10, hardpoint
// 5 is the middle, 1 to 4 are low and 6 to 9 high; with n = 9, 1 to 4 are low and 5 to 8 high.
Side SideOf(int hardpoint, int n) {
  if (n % 2 == 0 && hardpoint == n / 2) return Side::middle;
  return hardpoint <= n / 2 ? Side::low : Side::high;
}

// Writes only the states listed and leaves the rest as they were, so calls can be layered.
// `disabled` is overwritten on each call, which is why later layers pass s.disabled back in.
void Set(HardpointButtonImages& s, std::initializer_list<std::pair<int, int32_t>> images, int32_t disabled) {
  for (const auto& [state, image] : images) s.state[state] = image;
  s.disabled = disabled;
}

void MaximumTwo(HardpointButtonImages& s, int kind, Side side) {
  s.state[2] = 200046;
  s.state[3] = 200047;
  if (kind == StoreKind::airToAir) {
    if (side == Side::low) Set(s, {{0, 200009}, {1, 200039}, {4, 200010}, {5, 200012}}, 200011);
    if (side == Side::middle) Set(s, {{0, 200021}, {1, 200042}, {4, 200022}, {5, 200024}}, 200023);
    if (side == Side::high) Set(s, {{0, 200013}, {1, 200040}, {4, 200014}, {5, 200016}}, 200015);
  } else if (side == Side::high) {
    Set(s, {{0, 200048}, {1, 200049}, {4, 200050}, {5, 200052}}, 200051);
  } else {
    Set(s, {{0, 200033}, {1, 200045}, {4, 200034}, {5, 200036}}, 200035);
  }
}

void MaximumThree(HardpointButtonImages& s, int kind, Side side) {
  if (kind == StoreKind::airToAir) {
    Set(s, {{0, 200005}, {1, 200038}, {2, 200046}, {3, 200047}, {6, 200006}, {7, 200008}}, 200007);
    // Only states 4 and 5, two stores, depend on the side; the others were set above for all
    // sides.
    if (side == Side::high) Set(s, {{4, 200014}, {5, 200016}}, s.disabled);
    if (side == Side::middle) Set(s, {{4, 200022}, {5, 200024}}, s.disabled);
    if (side == Side::low) Set(s, {{4, 200010}, {5, 200012}}, s.disabled);
    return;
  }
  Set(s, {{0, 200025}, {1, 200043}, {2, 200046}, {3, 200047}, {6, 200026}, {7, 200028}}, 200027);
  if (side == Side::high) {
    Set(s, {{4, 200050}, {5, 200052}}, s.disabled);
  } else {
    Set(s, {{4, 200034}, {5, 200036}}, s.disabled);
  }
}

void MaximumFour(HardpointButtonImages& s, Side side) {
  Set(s, {{0, 200059}, {1, 200063}, {8, 200060}, {9, 200062}}, 200061);
  static constexpr int32_t kLow[6] = {200067, 200069, 200073, 200075, 200080, 200082};
  static constexpr int32_t kHigh[6] = {200064, 200066, 200070, 200072, 200076, 200079};
  // Fills states 2 to 7, the counts one to three with their odd variants; a middle column takes
  // the low set.
  for (int k = 0; k < 6; ++k) s.state[2 + k] = side == Side::high ? kHigh[k] : kLow[k];
}

void MaximumFiveOrMore(HardpointButtonImages& s, Side side) {
  Set(s, {{0, 200029}, {1, 200032}, {2, 200046}, {3, 200047}, {6, 200026}, {7, 200028}, {8, 200054}, {9, 200053}},
      200031);
  if (side == Side::high) {
    Set(s, {{4, 200050}, {5, 200052}, {10, 200056}, {11, 200055}}, s.disabled);
  } else {
    Set(s, {{4, 200034}, {5, 200036}, {10, 200058}, {11, 200057}}, s.disabled);
  }
  // Counts of six and up share one even and one odd image: six stores give state 12, ten give
  // state 20, the last index of the array.
  for (int state = 12; state <= 20; ++state) s.state[state] = state % 2 == 0 ? 200030 : 200032;
}

void Pod(HardpointButtonImages& s) { Set(s, {{0, 200017}, {1, 200041}, {2, 200018}, {3, 200020}}, 200019); }

C_Text* AddText(C_Window& window, int32_t id, int32_t x, int32_t y, const char* text, uint32_t colour, bool centred) {
  auto* label = new C_Text();
  label->Setup(id, C_TYPE_NORMAL);
  label->SetFont(window.GetFont());
  label->SetFixedWidth(32);
  label->SetXY(x, y);
  label->SetFGColor(colour);
  label->SetClient(1);
  label->SetUserNumber(kDynamicTagIndex, DynamicControlTag);
  if (centred) label->SetFlagBitOn(C_BIT_HCENTER);
  label->SetText(text);
  window.AddControl(label);
  return label;
}

void AddLine(C_Window& window, int32_t x, int32_t y, int32_t w, int32_t h, uint32_t colour) {
  auto* line = new C_Line();
  line->SetupSimple(kNoID, w == 1 ? C_TYPE_VERTICAL : C_TYPE_HORIZONTAL);
  line->SetXYWH(x, y, w, h);
  line->SetColor(colour);
  line->SetClient(1);
  line->SetUserNumber(kDynamicTagIndex, DynamicControlTag);
  window.AddControl(line);
}

void AddButton(C_Window& window, const StoresEntry& entry, int h, int32_t y, bool external) {
  const MunitionsWorkingCopy& copy = MunitionsCopy();
  const HardpointButtonImages images =
      HardpointButtonImageSet(entry.kind, entry.maxCount[h], h, copy.hardpoints, external);
  auto* button = new C_Button();
  button->Setup(HardpointButtonId(h, entry.weaponIndex), C_TYPE_CUSTOM, HardpointButtonX(copy.hardpoints, h), y);
  button->SetFont(window.GetFont());
  button->SetGroup(h);
  button->SetClient(1);
  // User number 0, the current count, is left to RefreshHardpointStates; the click handlers read
  // it together with the maximum stored here.
  button->SetUserNumber(1, images.maximum);
  button->SetUserNumber(2, images.entryMaximum);
  button->SetUserNumber(kDynamicTagIndex, DynamicControlTag);
  for (int16_t state = 0; state < HardpointButtonImages::kStates; ++state) {
    if (images.state[state] != 0) button->SetImageID(state, images.state[state]);
  }
  button->SetImageID(C_STATE_DISABLED, images.disabled);
  button->SetBackImage(images.back);
  button->SetCallback(external ? HardpointCycleCB : HardpointCountCB);
  window.AddControl(button);
}

// The category the tab shows; -1 for the loaded stores only.
int TabCategory(C_Window& window) {
  // A missing tab control counts as 0 and shows all stores. Tabs 16014 to 16016 give categories 0
  // to 2, so 16015 gives 1.
  const C_Base* tab = window.FindControl(kCategoryTab);
  const int32_t shown = tab != nullptr ? tab->GetUserNumber(0) : 0;
  if (shown == kLoadedTab) return -1;
  if (shown >= kFirstCategoryTab && shown < kFirstCategoryTab + 3) return shown - kFirstCategoryTab;
  return StoresList::kAll;
}

bool AnyAircraftCarries(int weapon) {
  const MunitionsWorkingCopy& copy = MunitionsCopy();
  for (int i = 0; i < copy.aircraftCount && i < kMunitionsAircraft; ++i) {
    if (copy.LoadedTotal(i, weapon) > 0) return true;
  }
  return false;
}

void AddHeaders(C_Window& window, int32_t top, int32_t height) {
  const MunitionsWorkingCopy& copy = MunitionsCopy();
  const int n = copy.hardpoints;
  const int32_t x0 = GridFirstColumn(n);
  int number = 0;
  for (int h = 1; h < n; ++h) {
    char text[16];
    const bool external = (copy.aircraftClass.externalMask & (1u << h)) != 0;
    // External hardpoints are numbered on their own, counting up from hardpoint 1, so an internal
    // one between them uses up no number. `text` is filled only for external hardpoints and read
    // only for them.
    if (external) std::snprintf(text, sizeof text, "%d", ++number);
    C_Text* label = AddText(window, kNoID, x0 + (n - h) * kColumn - 12, top - 16, external ? text : MenuString(kInternalLabelText),
                            static_cast<uint32_t>(g_nMunitionUIHPColor), true);
    label->SetFlagBitOn(C_BIT_ABSOLUTE);
  }
  // n lines bound the n - 1 columns. The first two stand at x0 + 3 and x0 + 33, and the header of
  // hardpoint n - 1 sits midway at x0 + 18.
  for (int k = 0; k < n; ++k) AddLine(window, x0 + 3 + kColumn * k, 0, 1, height, static_cast<uint32_t>(g_nUIColor));
}

}  // namespace

HardpointButtonImages HardpointButtonImageSet(int kind, int maximum, int hardpoint, int hardpoints, bool external) {
  HardpointButtonImages s;
  s.maximum = maximum;
  s.entryMaximum = 1;
  const Side side = SideOf(hardpoint, hardpoints);
  // The internal test comes first, so a pod on an internal hardpoint keeps its own maximum.
  if (!external) {
    Set(s, {{0, 200083}, {1, 200086}, {2, 200084}, {3, 200086}}, 200085);
  } else if (kind == StoreKind::pod) {
    Pod(s);
    // The button's maximum becomes one and entryMaximum keeps the hardpoint's number: a pod with
    // maximum 2 gives 1 and 2.
    s.maximum = 1;
    s.entryMaximum = maximum;
  } else if (maximum <= 1) {
    if (kind == StoreKind::fuelTank) {
      Set(s, {{0, 200001}, {1, 200037}, {2, 200002}, {3, 200004}}, 200003);
    } else {
      Pod(s);
    }
  } else if (maximum == 2) {
    MaximumTwo(s, kind, side);
  } else if (maximum == 3) {
    MaximumThree(s, kind, side);
  } else if (maximum == 4) {
    MaximumFour(s, side);
  } else {
    MaximumFiveOrMore(s, side);
  }
  s.back = s.state[0];
  return s;
}

int32_t GridFirstColumn(int n) {
  // The extra -15 for odd n keeps the block of column lines centred on the same x. With a zero
  // offset, n = 10 starts at 105 and n = 9 at 120, and both blocks centre on 243.
  return (n % 2 != 0 ? -15 : 0) + g_nMunitionUIWeaponsOffset - (n / 2) * kColumn + 255;
}

int32_t HardpointButtonX(int n, int hardpoint) { return GridFirstColumn(n) + (n - hardpoint) * kColumn - 29; }

void BuildMunitionsGrid(C_Window* window, int32_t client, bool rescan) {
  if (window == nullptr) return;
  MunitionsWorkingCopy& copy = MunitionsCopy();
  {
    C_WindowLock lock(window);
    DeleteDynamicControls(window);
    if (rescan) window->ScanClientArea(client);
    const int category = TabCategory(*window);
    const platform::Rect* area = window->ClientRect(1);
    const int32_t width = area != nullptr ? area->Width() : window->GetW();
    int32_t y = kRowTop;
    // First and Next keep their place in the list itself, so nothing in this loop may start
    // another walk over copy.stores.
    for (StoresEntry* e = copy.stores.First(category < 0 ? StoresList::kAll : category); e != nullptr; e = copy.stores.Next()) {
      if (category < 0 && !AnyAircraftCarries(e->weaponIndex)) continue;
      AddText(*window, kNoID, 6, y, e->name, kNameColour, false);
      AddText(*window, StockTextId(e->weaponIndex), g_nMunitionUITextOffset + 122, y, " ", 0xEEEEEE, true);
      AddText(*window, CountTextId(e->weaponIndex), g_nMunitionUITextOffset + 157, y, " ", 0xEEEEEE, true);
      for (int h = 1; h < copy.hardpoints; ++h) {
        if (e->maxCount[h] != 0) AddButton(*window, *e, h, y, (copy.aircraftClass.externalMask & (1u << h)) != 0);
      }
      AddLine(*window, 0, y + 21, width + 1, 1, static_cast<uint32_t>(g_nUIColor));
      y += kRowHeight;
    }
    // Drawn last because the column lines need the final y; they reach the bottom of the client
    // area even when the rows are few.
    AddHeaders(*window, 0, std::max(y, area != nullptr ? area->Height() : 0));
  }
  // Needs the new buttons in the window, as it looks each one up by ID. It also fills the stock
  // and count texts, which were created blank.
  RefreshHardpointStates();
  window->ScanClientArea(client);
  window->RefreshWindow();
}

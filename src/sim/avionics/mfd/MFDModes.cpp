// MFDClass: which page an MFD shows, the step through its slots or the fixed cycle, the buttons
// every page shares and the swap of the front pair.
#include <algorithm>
#include <utility>

#include "app/PlayerOptions.h"
#include "app/Version.h"
#include "app/log/LogFile.h"
#include "sim/avionics/AvionicsHooks.h"
#include "sim/avionics/FireControlComputer.h"
#include "sim/avionics/Hud.h"
#include "sim/avionics/navpod/NavPod.h"
#include "sim/avionics/mfd/MFDClass.h"
#include "sim/avionics/mfd/MfdPageLayer.h"
#include "sim/avionics/mfd/MfdPages.h"
#include "sim/avionics/mfd/SmsDrawable.h"
#include "sim/weapons/SMS.h"
#include "sim/core/base/SimFireControl.h"
#include "sim/core/base/SimSensor.h"
#include "sim/core/objects/SimVehicle.h"
#include "sim/sensors/Drawable.h"
#include "sim/sensors/Sensor.h"

namespace {

// Levels 2 and 3 put the menu and the HUD into the fixed cycle.
bool AvionicsLevelFull() { return gPlayerOptions.AvionicsLevel == 2 || gPlayerOptions.AvionicsLevel == 3; }

}  // namespace

DrawableClass* StoresPageOf(SimVehicleClass* platform) {
  const auto* fcc = platform != nullptr ? dynamic_cast<const FireControlComputer*>(platform->GetFCC()) : nullptr;
  auto* sms = fcc != nullptr ? dynamic_cast<SMSClass*>(fcc->Sms()) : nullptr;
  if (sms == nullptr) return nullptr;
  sms->SetDisplay(1);
  return sms->drawable;
}

// Needs a platform and a page in 0..13, both checked by SetMode. Pages 9 to 13 have their own
// cases, so the default only indexes the nine owned pages.
DrawableClass* MFDClass::PageObject(int page) const {
  switch (page) {
    case HSD: return dynamic_cast<DrawableClass*>(platform->GetFCC());
    case FCR: return FindSensor(platform, SimSensor::kRadar);
    case SMS: return StoresPageOf(platform);
    case RWR: return FindSensor(platform, SimSensor::kRWR);
    case HUD: return TheHud;
    default: return MfdOwnPage[page];
  }
}

// The order matters. The old mode is read first because FreeDrawable may reset it, and
// FreeDrawable runs before the new mode is stored because it compares the old one with the other
// MFDs.
void MFDClass::SetMode(int page) {
  if (platform == nullptr) return;
  const int old = mode;
  FreeDrawable();
  mode = page;
  DrawableClass* found = nullptr;
  if (page < 0 || page >= kModes) {
    LogError("Bad MFD mode", __LINE__, "Mfd", kBuildDate);
  } else {
    if (page == MENU) {
      // The menu remembers the page it was opened from so that it can highlight it. It is not
      // written to the slot, which keeps its page until another is chosen.
      restoreMode = old;
      if (auto* menu = dynamic_cast<MenuMfd*>(MfdOwnPage[MENU])) menu->previousPage = old;
    }
    found = PageObject(page);
    if (page != MENU && gPlayerOptions.AvionicsLevel != 0) {
      slots[group][selected[group]] = page;
      // Keeps a page on one front MFD at most. If MFD 0 takes HSD while it is in MFD 1's selected
      // slot, that slot becomes BLANK and MFD 1 is asked to go blank.
      if (MFDClass* other = OtherFrontMfd(id)) other->RemoveMode(page);
    }
  }
  drawable = found;
  if (found != nullptr) {
    found->mfdIndex = id;
    found->viewPoint = viewpoint;
  }
  avionicshook::SetMfdOnScreen(id, found != nullptr && page != BLANK ? 1 : 0);
}

// Clears the page from each slot of the current group that holds it; the other groups keep theirs.
// BLANK is exempt, as both front MFDs may show it.
void MFDClass::RemoveMode(int page) {
  if (page == BLANK) return;
  for (int s = 0; s < kSlots; ++s) {
    if (slots[group][s] != page) continue;
    if (s == selected[group]) SetNewMode(BLANK);
    slots[group][s] = BLANK;
  }
}

// When the page has no display yet, this returns with drawable and mode unchanged, so the caller
// must set both itself.
void MFDClass::FreeDrawable() {
  if (drawable == nullptr || drawable->GetDisplay() == nullptr) return;
  bool sharedPage = false;
  for (const MFDClass* other : MfdDisplay) {
    if (other != nullptr && other != this && mode != BLANK && other->mode == mode) sharedPage = true;
  }
  // MFDs showing the same page share its object and its display, so the display may go only with
  // the last of them.
  if (!sharedPage) drawable->DisplayExit();
  drawable = nullptr;
  mode = BLANK;
}

// One walk round the slots (or the fixed cycle) at most: slots that all name the page the other
// front MFD shows end on BLANK instead of stepping for ever.
void MFDClass::NextMode() {
  // Only the front pair walks its slots, and only with realistic avionics; other cases follow the
  // fixed cycle.
  const bool slotWalk = IsRealisticAvionics() && (id == 0 || id == 1);
  const MFDClass* other = OtherFrontMfd(id);
  const int limit = slotWalk ? kSlots : kModes;
  int page = mode;
  for (int step = 0; step < limit; ++step) {
    page = slotWalk ? NextSlotPage() : NextCyclePage(page);
    // With three blank slots there is nothing to step to, and the present page stays.
    if (page < 0) return;
    if (page == BLANK || other == nullptr || other->mode != page) {
      SetMode(page);
      return;
    }
  }
  SetMode(BLANK);
}

int MFDClass::NextSlotPage() {
  const int* s = slots[group];
  // Without this test the loop below would never end on three blank slots.
  if (s[0] == BLANK && s[1] == BLANK && s[2] == BLANK) return -1;
  int& slot = selected[group];
  do {
    // Walks downwards and wraps: from slot 0 to 2, then 1, then 0. A single filled slot leads back
    // to itself.
    slot = slot <= 0 ? kSlots - 1 : slot - 1;
  } while (s[slot] == BLANK);
  return s[slot];
}

// With full avionics and no TFR pod the cycle runs BLANK, MENU, HSD, FCR, SMS, RWR, HUD, BLANK;
// below that level MENU and HUD drop out. A page outside the cycle, such as FLCS, goes to MENU.
int MFDClass::NextCyclePage(int from) {
  switch (from) {
    case BLANK: return AvionicsLevelFull() ? MENU : HSD;
    case MENU: return gNavPod != nullptr && (gNavPod->flags & NavPodClass::kTfrPresent) != 0 ? TFR : HSD;
    case TFR: return HSD;
    case HSD: return FCR;
    case FCR: return SMS;
    case SMS: return RWR;
    case RWR: return AvionicsLevelFull() ? HUD : BLANK;
    case HUD: return BLANK;
    default: return MENU;
  }
}

namespace mfdpage {

void CommonButton(int button, int mfd) {
  if (button < 11 || button > 14 || mfd < 0 || mfd >= MFDClass::kMfds) return;
  if (button == 14) {
    MFDSwapDisplays();
    return;
  }
  MFDClass* shown = MfdDisplay[mfd];
  if (shown == nullptr) return;
  const int slot = button - 11;
  int page = shown->slots[shown->group][slot];
  // Pressing the button of the page already shown opens the menu. The slot stays selected, so a
  // page picked there replaces this slot's page in SetMode.
  if (page == shown->mode) page = MFDClass::MENU;
  const MFDClass* other = OtherFrontMfd(mfd);
  // A page on the other front MFD is not taken from it; the press changes nothing, not even the
  // selected slot.
  if (page != MFDClass::BLANK && other != nullptr && other->mode == page) return;
  shown->selected[shown->group] = slot;
  shown->SetNewMode(page);
}

void CommonLabel(DrawableClass& page, int button) {
  if (page.mfdIndex < 0 || page.mfdIndex >= MFDClass::kMfds) return;
  const MFDClass* shown = MfdDisplay[page.mfdIndex];
  if (shown == nullptr) return;
  if (button == 10) {
    page.LabelButton(10, shown->mode == MFDClass::SMS ? "S-J" : "DCLT");
  } else if (button >= 11 && button <= 13) {
    const int slot = button - 11;
    page.LabelButton(button, MfdModeName(shown->slots[shown->group][slot]), nullptr,
                     shown->selected[shown->group] == slot);
  } else if (button == 14) {
    page.LabelButton(14, "SWAP");
  }
}

void BottomRowLabels(DrawableClass& page) {
  for (int button = 10; button <= 14; ++button) CommonLabel(page, button);
}

}  // namespace mfdpage

// Takes effect at once and releases no display. Pending requests, brightness and image are not
// exchanged: they stay with the screen position.
void MFDSwapDisplays() {
  MFDClass* left = MfdDisplay[0];
  MFDClass* right = MfdDisplay[1];
  if (left == nullptr || right == nullptr) return;
  std::swap(left->drawable, right->drawable);
  std::swap(left->mode, right->mode);
  std::swap(left->restoreMode, right->restoreMode);
  std::swap(left->slots, right->slots);
  std::swap(left->selected, right->selected);
  std::swap(left->group, right->group);
  // Pages find their MFD through mfdIndex, so it has to follow the exchange or labels would come
  // from the wrong MFD.
  if (left->drawable != nullptr) left->drawable->mfdIndex = 0;
  if (right->drawable != nullptr) right->drawable->mfdIndex = 1;
}

/*
 * Draws the menu page and turns its buttons into page requests. With realistic avionics one table
 * serves both the labels and the presses, so the two cannot drift apart; otherwise a short fixed
 * list is shown, and its presses go to BasicPageButton or step the bingo fuel. A chosen page is
 * only requested here and appears when the MFD applies it in its next frame.
 */
#include <cstdio>

#include "app/PlayerOptions.h"
#include "graphics/render/Display2D.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/avionics/mfd/MFDClass.h"
#include "sim/avionics/mfd/MfdPageLayer.h"
#include "sim/avionics/mfd/MfdPages.h"
#include "sim/core/objects/SimDriver.h"

namespace {

using M = MFDClass;
constexpr int kRow = MenuMfd::kBottomRow, kLabel = MenuMfd::kLabelOnly, kOther = MenuMfd::kOtherMenu;
constexpr int kBingoButton = 15;

}  // namespace

// The first index is the menu, the second the button 0..19. An entry without text takes its label
// from the page name. Bottom-row entries must stay at buttons 10 to 14, the only ones CommonLabel
// draws.
const MenuMfd::Entry MenuMfd::kMenus[2][20] = {
    {{"BLANK", nullptr, M::BLANK}, {nullptr, nullptr, M::HUD}, {nullptr, nullptr, M::RWR},
     {"RCCE", nullptr, kLabel}, {"RESET", "MENU", kOther}, {nullptr, nullptr, M::SMS},
     {nullptr, nullptr, M::HSD}, {nullptr, nullptr, M::DTE}, {nullptr, nullptr, M::TEST},
     {nullptr, nullptr, M::FLCS}, {nullptr, nullptr, kRow}, {nullptr, nullptr, kRow},
     {nullptr, nullptr, kRow}, {nullptr, nullptr, kRow}, {nullptr, nullptr, kRow},
     {nullptr, nullptr, M::FLIR}, {nullptr, nullptr, M::TFR}, {nullptr, nullptr, M::WPN},
     {nullptr, nullptr, M::TGP}, {nullptr, nullptr, M::FCR}},
    {{"BLANK", nullptr, M::BLANK}, {nullptr, nullptr, kLabel}, {nullptr, nullptr, kLabel},
     {nullptr, nullptr, kLabel}, {"RESET", "MENU", kOther}, {"SBC DAY", "RESET", kLabel},
     {"SBC NIGHT", "RESET", kLabel}, {"SBC DFLT", "RESET", kLabel}, {"SBC DAY", "SET", kLabel},
     {"SBC NIGHT", "SET", kLabel}, {nullptr, nullptr, kRow}, {nullptr, nullptr, kRow},
     {nullptr, nullptr, kRow}, {nullptr, nullptr, kRow}, {nullptr, nullptr, kRow},
     {nullptr, nullptr, kLabel}, {nullptr, nullptr, kLabel}, {"NVIS", "OVRD", kLabel},
     {"PROG DCLT", "RESET", kLabel}, {"MSMD", "RESET", kLabel}},
};

// The step grows with the value, and 1000 itself still gets the small one. From 0 the setting
// climbs by 100 to 1100, by 200 to 3100, by 500 to 10100, and then returns to 0.
float MenuMfd::NextBingo(float bingo) {
  if (bingo <= 1000.0f) return bingo + 100.0f;
  if (bingo < 3000.0f) return bingo + 200.0f;
  if (bingo < 10000.0f) return bingo + 500.0f;
  return 0.0f;
}

void MenuMfd::Display(Display2D* renderer) {
  // Stored ahead of the radar test because DisplayTable hands this member on to the steering cue
  // or bullseye.
  display = renderer;
  if (renderer == nullptr || !HasRadar("MenuMfd")) return;
  if (IsRealisticAvionics()) {
    DisplayTable();
  } else {
    DisplayBasic();
  }
}

void MenuMfd::DisplayTable() {
  const MFDClass* shown = mfdIndex >= 0 && mfdIndex < MFDClass::kMfds ? MfdDisplay[mfdIndex] : nullptr;
  int highlighted = shown != nullptr ? shown->mode : previousPage;
  // While the menu is up the MFD's mode is MENU itself, so the page it was opened from is
  // highlighted: from FCR, that is button 19.
  if (highlighted == MFDClass::MENU) highlighted = previousPage;
  const Entry* menu = kMenus[menuPage == 1 ? 1 : 0];
  for (int button = 0; button < 20; ++button) {
    const Entry& entry = menu[button];
    if (entry.action == kBottomRow) {
      mfdpage::CommonLabel(*this, button);
    } else if (entry.text != nullptr) {
      LabelButton(button, entry.text, entry.secondText, entry.action == highlighted);
    } else if (entry.action >= 0) {
      LabelButton(button, MfdModeName(entry.action), nullptr, entry.action == highlighted);
    }
  }
  mfdpage::DrawBullseyeOrCue(display, MfdPlatform());
}

// These labels must match the button numbers in BasicPageButton, apart from bingo, which
// PushButton handles itself.
void MenuMfd::DisplayBasic() {
  LabelButton(1, "HSD");
  LabelButton(2, "FCR");
  LabelButton(3, "SMS");
  if (const auto* player = dynamic_cast<const AircraftClass*>(SimDriver.PlayerEntity())) {
    char text[32];
    std::snprintf(text, sizeof text, "BINGO %.0f", static_cast<double>(player->bingoFuel));
    LabelButton(kBingoButton, text);
  }
  LabelButton(11, "RWR");
  LabelButton(12, "HUD");
  LabelButton(13, "MENU", nullptr, true);
}

void MenuMfd::PushButton(int button, int mfd) {
  if (button < 0 || button >= 20) return;
  if (!IsRealisticAvionics()) {
    if (button == kBingoButton) {
      auto* player = dynamic_cast<AircraftClass*>(SimDriver.PlayerEntity());
      // A negative bingo setting is left as it is.
      if (player != nullptr && player->bingoFuel >= 0.0f) player->bingoFuel = NextBingo(player->bingoFuel);
    } else {
      BasicPageButton(button, mfd);
    }
    return;
  }
  const int action = kMenus[menuPage == 1 ? 1 : 0][button].action;
  if (action == kBottomRow) {
    mfdpage::CommonButton(button, mfd);
  } else if (action == kOtherMenu) {
    // Flips between 0 and 1. The menu object is shared, so the change shows on every MFD that has
    // the menu up.
    menuPage = 1 - menuPage;
  } else if (action >= 0 && mfd >= 0 && mfd < MFDClass::kMfds && MfdDisplay[mfd] != nullptr) {
    const MFDClass* other = OtherFrontMfd(mfd);
    // Refuses a page the other front MFD shows; BLANK may be on both.
    if (action != MFDClass::BLANK && other != nullptr && other->mode == action) return;
    MfdDisplay[mfd]->SetNewMode(action);
  }
}

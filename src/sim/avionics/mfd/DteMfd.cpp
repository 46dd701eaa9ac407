/*
 * Shows the data cartridge page, whose LOAD button starts a timed walk along the item labels.
 * PushButton sets the first step and its deadline and loads the cockpit defaults at once, so the
 * walk is just a display. Display calls AdvanceLoad before drawing the labels, and the item
 * matching loadStep is marked.
 */
#include "graphics/render/Display2D.h"
#include "sim/avionics/AvionicsHooks.h"
#include "sim/avionics/mfd/MfdPageLayer.h"
#include "sim/avionics/mfd/MfdPages.h"
#include "sim/core/objects/SimDriver.h"

namespace {

constexpr int kLoadButton = 2;

// The items the load walks, by load step 1..8 (MPD, step 8, is never reached).
struct Item {
  int button;
  const char* text;
  const char* secondText;
};
constexpr Item kItems[8] = {{5, "FCR", nullptr},  {6, "DLNK", nullptr}, {9, "----", "GPS"}, {15, "MSMD", nullptr},
                            {16, "PROF", nullptr}, {17, "INV", nullptr}, {18, "COMM", nullptr}, {19, "MPD", nullptr}};

}  // namespace

void DteMfd::AdvanceLoad(uint32_t now) {
  // Step 0 means idle. The next deadline counts from now, not from the old one, so a long gap
  // between draws advances one step and does not skip through several.
  if (loadStep == 0 || nextStepTime >= now) return;
  ++loadStep;
  nextStepTime = now + kItemMs;
  if (loadStep > kLastItem) loadStep = 0;
}

void DteMfd::Display(Display2D* renderer) {
  display = renderer;
  if (renderer == nullptr || !HasRadar("DteMfd")) return;
  AdvanceLoad(gSimElapsedMs.load());
  renderer->TextTopCentre(0.0f, 0.2f, "DTC ID");
  renderer->TextTopCentre(0.0f, 0.2f - renderer->TextHeight(), "126534");
  LabelButton(0, "ON");
  LabelButton(kLoadButton, "LOAD", nullptr, loadStep != 0);
  for (int step = 1; step <= 8; ++step) {
    const Item& item = kItems[step - 1];
    LabelButton(item.button, item.text, item.secondText, loadStep == step);
  }
  mfdpage::BottomRowLabels(*this);
  mfdpage::DrawBullseyeOrCue(renderer, MfdPlatform());
}

void DteMfd::PushButton(int button, int mfd) {
  if (button != kLoadButton) {
    mfdpage::CommonButton(button, mfd);
    return;
  }
  loadStep = 1;
  nextStepTime = gSimElapsedMs.load() + kItemMs;
  avionicshook::LoadCockpitDefaults();
}

/*
 * Draws a two-page self-test display and handles its buttons. One table gives the label and kind
 * of each button on both pages; Display reads it to draw and PushButton to act, so the two agree.
 * A press on a timed test stores the button and an end time, and the label stays lit until the
 * simulation clock reaches it. No test is run here beyond that highlight and a fixed RALT value.
 * Below the labels comes the player's fault history, which CLR empties.
 */
#include <cstdio>

#include "app/PlayerOptions.h"
#include "graphics/render/Display2D.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/avionics/faults/FaultClass.h"
#include "sim/avionics/mfd/MfdPageLayer.h"
#include "sim/avionics/mfd/MfdPages.h"
#include "sim/core/objects/SimDriver.h"

namespace {

using T = TestMfd;
// Has no text, so nothing is drawn, and its kind does nothing when pressed.
constexpr TestMfd::Entry kNone = {nullptr, nullptr, T::kLabel};
constexpr TestMfd::Entry kRow = {nullptr, nullptr, T::kBottomRow};
// RALT reads this while its test runs.
constexpr float kRaltTestValue = 300.0f;

// Null when there is no player, the player is not an aircraft, or its fault object is of another
// type; both callers test for it.
FaultClass* PlayerFaults() {
  auto* player = dynamic_cast<AircraftClass*>(SimDriver.PlayerEntity());
  return player != nullptr ? dynamic_cast<FaultClass*>(player->mFaults.get()) : nullptr;
}

}  // namespace

// The first index is the page and the second the button number, so an entry's position in its row
// matters: 10 to 14 must stay the shared bottom row. BIT1 names the page shown and leads to the
// other, as BIT2 does.
const TestMfd::Entry TestMfd::kTests[2][20] = {
    {{"BIT1", nullptr, kToPage1}, kNone, {"CLR", nullptr, kClear}, kNone, kNone,
     {"MFDS", nullptr, kTimed}, {"RALT", "500", kTimedValue}, {"TGP", nullptr, kTimed}, {"FINS", nullptr, kTimed},
     {"TFR", nullptr, kTimed}, kRow, kRow, kRow, kRow, kRow,
     {"RSU", nullptr, kTimed}, {"INS", nullptr, kTimed}, {"SMS", nullptr, kLabel}, {"FCR", nullptr, kTimed},
     {"DTE", nullptr, kTimed}},
    {{"BIT2", nullptr, kToPage0}, kNone, {"CLR", nullptr, kClear}, kNone, kNone,
     {"IFF1", nullptr, kTimed}, {"IFF2", nullptr, kTimed}, {"IFF3", nullptr, kTimed}, {"IFFC", nullptr, kTimed},
     {"TCN", nullptr, kTimed}, kRow, kRow, kRow, kRow, kRow,
     kNone, kNone, kNone, {"TISL", nullptr, kTimed}, {"UFC", nullptr, kTimed}},
};

bool TestMfd::Highlighted(int button) const {
  // The end time itself is no longer lit. One button is remembered, so one highlight runs at a
  // time.
  return button == testButton && gSimElapsedMs.load() < testEndTime;
}

void TestMfd::Display(Display2D* renderer) {
  display = renderer;
  if (renderer == nullptr) return;
  if (IsRealisticAvionics()) {
    // With realistic avionics a missing radar leaves the whole page undrawn, fault history
    // included.
    if (!HasRadar("TestMfd")) return;
    mfdpage::DrawBullseyeOrCue(renderer, MfdPlatform());
  } else {
    mfdpage::DrawSteeringCue(renderer, MfdPlatform());
  }
  renderer->SetColor(GetColor(0));
  // A page number other than 1 falls back to the first table; PushButton does the same, so labels
  // and actions match.
  const Entry* table = kTests[testPage == 1 ? 1 : 0];
  for (int button = 0; button < 20; ++button) {
    const Entry& entry = table[button];
    const bool lit = Highlighted(button);
    if (entry.kind == kTimedValue) {
      const auto* platform = dynamic_cast<const AircraftClass*>(MfdPlatform());
      // While lit the label shows 300, otherwise the aircraft's caraAlow, or 0 when the platform
      // is not an aircraft.
      const float value = lit ? kRaltTestValue : platform != nullptr ? platform->caraAlow : 0.0f;
      char text[32];
      std::snprintf(text, sizeof text, "%.0f", static_cast<double>(value));
      LabelButton(button, entry.text, text, lit);
    } else if (entry.kind == kBottomRow) {
      mfdpage::CommonLabel(*this, button);
    } else if (entry.text != nullptr) {
      LabelButton(button, entry.text, entry.secondText, lit);
    }
  }
  DrawFaultHistory();
}

void TestMfd::DrawFaultHistory() {
  const FaultClass* faults = PlayerFaults();
  if (faults == nullptr) return;
  const float step = display->TextHeight();
  float y = 0.6f;
  FaultClass::HistoryRow row;
  // The history has no count here: the loop ends at the first index for which no entry is
  // returned.
  for (int i = 0; faults->GetHistoryEntry(i, &row); ++i) {
    char text[32];
    std::snprintf(text, sizeof text, "%-4s", row.name.c_str());
    display->TextTopLeft(-0.6f, y, text);
    // Padded to three digits: function 7 reads "007".
    std::snprintf(text, sizeof text, "%03d", row.function);
    display->TextTopLeft(-0.3f, y, text);
    std::snprintf(text, sizeof text, "%2d", row.count);
    display->TextTopLeft(-0.1f, y, text);
    display->TextTopLeft(0.1f, y, row.time.c_str());
    y -= step;
  }
}

void TestMfd::PushButton(int button, int mfd) {
  // Keeps the button inside the 20 table columns.
  if (button < 0 || button >= 20) return;
  switch (kTests[testPage == 1 ? 1 : 0][button].kind) {
    case kBottomRow: mfdpage::CommonButton(button, mfd); break;
    case kToPage0: testPage = 0; break;
    case kToPage1: testPage = 1; break;
    case kTimedValue:
    case kTimed:
      testButton = button;
      // A new press replaces the remembered button and starts the full time again, which ends an
      // earlier highlight at once.
      testEndTime = gSimElapsedMs.load() + kHighlightMs;
      break;
    case kClear:
      if (FaultClass* faults = PlayerFaults()) faults->ClearHistory();
      break;
    default: break;
  }
}

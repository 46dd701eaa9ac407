/*
 * Passes page changes to the 2D cockpit's kneeboard, which is looked up again on each call so that
 * no pointer outlives the cockpit.
 */
#include "sim/cockpit/KneeBoardKeys.h"

#include "sim/cockpit/OTWDriver.h"
#include "sim/cockpit/instruments/KneeBoard.h"
#include "sim/cockpit/panels/CockpitManager.h"

namespace {

// Callers test the result, which covers both a missing cockpit and a null kneeboard.
KneeBoard* CockpitKneeBoard() { return OTWDriver.cockpit != nullptr ? OTWDriver.cockpit->GetKneeBoard() : nullptr; }

void Show(int page) {
  if (KneeBoard* board = CockpitKneeBoard()) board->SetPage(page);
}

}  // namespace

void KneeboardStepPage() {
  if (KneeBoard* board = CockpitKneeBoard()) board->TogglePage();
}
void KneeboardShowMap() { Show(KneeBoard::kMapPage); }
void KneeboardShowBriefing() { Show(KneeBoard::kBriefingPage); }
void KneeboardShowSteerpoints() { Show(KneeBoard::kSteerpointPage); }

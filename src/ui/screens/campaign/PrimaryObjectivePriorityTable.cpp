/*
 * Keeps a working copy of the objectives' priorities, so that edits reach the records only through
 * ApplyTo. Fill copies the records in, Select and SetSelectedFromSlider work on one row, and
 * ApplyTo writes back. Fill and ApplyTo number the records alike, so both need the same list in
 * the same order. The sign of blink_ carries the blink phase between Select and BlinkTick, and row
 * 0 stands for no objective.
 */
#include "ui/screens/campaign/PrimaryObjectivePriorityTable.h"

#include <algorithm>
#include <array>

#include "app/log/LogFile.h"
#include "campaign/planning/PrimaryObjectiveData.h"
#include "ui/resources/ColorTables.h"

namespace {

std::array<uint16_t, 101>& Ramp() {
  static std::array<uint16_t, 101> ramp{};
  return ramp;
}

// The low byte, red, stays full while the two others fade together: p = 50 gives 127 for both, so
// 0x7F7FFF.
uint32_t RampColour(int p) {
  const auto fade = static_cast<uint32_t>(255 * (100 - p) / 100);
  return 0xFFu | fade << 8 | fade << 16;
}

}  // namespace

void BuildPriorityColourRamp() {
  for (int p = 0; p <= 100; ++p) Ramp()[static_cast<size_t>(p)] = UI_RGBTo16(RampColour(p));
}

uint16_t PriorityColour(int p) {
  const int held = std::clamp(p, 0, 100);
  // Entry 0 is white once built, so a zero there means the ramp has not been made yet.
  if (Ramp()[0] == 0) BuildPriorityColourRamp();
  return Ramp()[static_cast<size_t>(held)];
}

PrimaryObjectivePriorityTable& ObjectivePriorities() {
  static PrimaryObjectivePriorityTable table;
  return table;
}

void PrimaryObjectivePriorityTable::Zero() {
  for (auto& row : entries_) std::fill(std::begin(row), std::end(row), Entry());
}

bool PrimaryObjectivePriorityTable::Fill(const std::vector<PrimaryObjectiveData*>& records, int team, uint16_t* palette,
                                         bool computedOnly) {
  Zero();
  bool defaults = true;
  int n = 0;
  for (PrimaryObjectiveData* record : records) {
    if (record == nullptr) continue;
    if (++n > kObjectives) {
      if (!warned_) {
        LogPrint(LogCat::gui, LogLevel::warn, "priorities: the theater has more than %d primary objectives; the others are left out",
                 kObjectives);
        warned_ = true;
      }
      break;
    }
    for (int t = 0; t < kTeams; ++t) {
      const int16_t set = record->playerPriority[static_cast<size_t>(t)];
      if (!computedOnly && set >= 0) {
        entries_[n][t].priority = set;
        // A set priority of whichever team clears this, not just one of the team being shown.
        defaults = false;
      } else {
        entries_[n][t].priority = record->groundPriority[static_cast<size_t>(t)];
      }
    }
    if ((record->poFlags & kPlayerSet) != 0) defaults = false;
    if (palette != nullptr && team >= 0 && team < kTeams) palette[n] = PriorityColour(entries_[n][team].priority);
  }
  return defaults;
}

bool PrimaryObjectivePriorityTable::Select(int n, int team, uint16_t* palette, int* sliderValue) {
  if (n < 1 || n > kObjectives || team < 0 || team >= kTeams) return false;
  // The old selection may be in its black phase; without this its area would stay black after the
  // selection moves on.
  if (blink_ < 0 && selected_ > 0 && palette != nullptr) palette[selected_] = PriorityColour(entries_[selected_][team].priority);
  selected_ = n;
  blink_ = static_cast<int16_t>(n);
  if (sliderValue != nullptr) *sliderValue = 100 - entries_[n][team].priority;
  return true;
}

bool PrimaryObjectivePriorityTable::BlinkTick(int32_t& ticks, int team, uint16_t* palette) {
  if (selected_ <= 0 || team < 0 || team >= kTeams) return false;
  ticks = (ticks + 1) % 4;
  if (ticks != 0) return false;
  blink_ = static_cast<int16_t>(-blink_);
  // The colour is looked up again, so a slider change shows at the next visible phase. For
  // objective 7, blink_ goes from 7 to -7 (black) and back to 7.
  if (palette != nullptr) palette[selected_] = blink_ > 0 ? PriorityColour(entries_[selected_][team].priority) : 0;
  return true;
}

void PrimaryObjectivePriorityTable::SetSelectedFromSlider(int team, int value) {
  if (selected_ <= 0 || team < 0 || team >= kTeams) return;
  entries_[selected_][team].priority = static_cast<int16_t>(100 - value);
  entries_[selected_][team].changed = 1;
}

void PrimaryObjectivePriorityTable::ApplyTo(const std::vector<PrimaryObjectiveData*>& records, int team) {
  if (team < 0 || team >= kTeams) return;
  int n = 0;
  for (PrimaryObjectiveData* record : records) {
    if (record == nullptr) continue;
    if (++n > kObjectives) break;
    // Rows without the changed flag are written too, so a computed priority becomes a player-set
    // one here.
    record->playerPriority[static_cast<size_t>(team)] = entries_[n][team].priority;
    record->poFlags |= kPlayerSet;
    entries_[n][team].changed = 0;
  }
}

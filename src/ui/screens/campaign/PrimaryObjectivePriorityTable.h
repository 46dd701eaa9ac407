#pragma once
// The priorities window's copy of the primary objectives' priorities: objective 1..49 (the
// primary objectives in list order) by team 0..7, each with a changed flag, plus the selected
// objective and its blink. Objectives beyond 49 are left out of the window (logged once).
//
// Threads: the window's lock guards the table and the picture's palette, because the toolkit's
// timer thread runs the blink (PrioritiesWindow.cpp takes it).
#include <cstdint>
#include <vector>

struct PrimaryObjectiveData;

class PrimaryObjectivePriorityTable {
 public:
  static constexpr int kObjectives = 49;
  static constexpr int kTeams = 8;
  static constexpr uint8_t kPlayerSet = 0x1;  // the record's flag: the player set its priorities
  struct Entry {
    int16_t priority = 0;
    int16_t changed = 0;
  };

  void Zero();
  // Fills the table from the records (objective 1 first): the player-set priority where it is
  // not negative, else the computed one (computedOnly: always the computed one). The palette
  // (50 entries, may be null) takes the colour of `team`'s priority per objective. True when no
  // objective has a player-set priority or flag (the defaults).
  bool Fill(const std::vector<PrimaryObjectiveData*>& records, int team, uint16_t* palette, bool computedOnly);
  // Selects objective n of the team (ignored above 49 or team 7): a blanked selection gets its
  // colour back; the slider value 100 - priority. False when ignored.
  bool Select(int n, int team, uint16_t* palette, int* sliderValue);
  // The timer: every fourth tick the selection blinks (black while hidden). True on those ticks.
  bool BlinkTick(int32_t& ticks, int team, uint16_t* palette);
  // The player's slider value for the selection.
  void SetSelectedFromSlider(int team, int value);
  // Writes the table into the records for the team and marks them player-set.
  void ApplyTo(const std::vector<PrimaryObjectiveData*>& records, int team);

  Entry& At(int n, int team) { return entries_[n][team]; }
  const Entry& At(int n, int team) const { return entries_[n][team]; }
  int selected() const { return selected_; }
  int16_t blink() const { return blink_; }

 private:
  Entry entries_[kObjectives + 1][kTeams] = {};
  int selected_ = 0;
  int16_t blink_ = 0;  // negative while the selection is drawn black
  bool warned_ = false;
};

// The colour of priority p (0..100): white at 0 to red at 100, in the screen's layout.
uint16_t PriorityColour(int p);
// The 101 colours.
void BuildPriorityColourRamp();

PrimaryObjectivePriorityTable& ObjectivePriorities();

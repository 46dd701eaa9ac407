#pragma once
// CockpitSwitches: the small switch state of one cockpit manager that the instrument callbacks,
// the button callbacks and a few key commands share: the air-refuelling light's state and when it
// was set, the radio channel knob, the press state of the two multifunction displays' option
// buttons, the master-caution light's sequence with its extinguish request, and the eject handle.
// Cleared when the manager is built. Thread: the sim loop's.
#include <cstdint>

class CockpitSwitches {
 public:
  static constexpr int kRadioChannels = 8;
  static constexpr int kMfdButtons = 20;  // option buttons 1..20
  static constexpr int kMfds = 2;
  // The refuelling state 3 falls back to 0 this long after it was set.
  static constexpr int64_t kRefuelResetMs = 3000;

  CockpitSwitches() { Clear(); }

  void Clear();
  void StepRadioChannel() { radioChannel = (radioChannel + 1) % kRadioChannels; }
  // refuelState = state, stamped with the game clock (ms).
  void SetRefuelState(int state);
  // 3 goes back to 0 once more than kRefuelResetMs have passed since it was set.
  void ExpireRefuelState();
  void SetEjectHandle(int value) { ejectHandle = value; }
  int GetEjectHandle() const { return ejectHandle; }
  int GetCautionSequence() const { return cautionSequence; }
  void RequestExtinguish() { extinguishRequest = 1; }
  // One step of the master-caution light's sequence; nothing unless the player vehicle exists
  // and is the player's own.
  void StepCautionSequence();
  // The sequence's step for a master-caution word, open for the tests.
  void StepCautionSequence(int masterCaution);
  // mfdPress[button][display] = value for a button 1..20 and a display 0..1 (others ignored);
  // nothing unless the player vehicle exists and is the player's own.
  void SetMfdPress(int display, int button, int value);
  int MfdPress(int display, int button) const;

  int refuelState = 0;
  int64_t refuelStamp = 0;
  int radioChannel = 0;
  int mfdPress[kMfdButtons + 1][kMfds] = {};
  int cautionSequence = 0;
  int extinguishRequest = 0;
  int ejectHandle = 0;
  // The cockpit's test knob (0..5), its two four-way selectors and three toggles (bits 0..2).
  int testCounter = 0;
  int selector[2] = {};
  int toggles = 0;
};

// The game clock in ms, as the switches stamp it.
int64_t CockpitGameClockMs();
// The player vehicle exists and is flown by the local player.
bool CockpitOwnPlayerVehicle();

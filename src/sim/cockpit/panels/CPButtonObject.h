#pragma once
// CPButtonObject: one switch, knob or push button of the 2D cockpit, the logical control behind
// the pictures (CPButtonView) that show it on the panels. It holds its states, the two functions
// of its callback slot (CockpitButtonCallbacks.h), its press and release sounds and the delay
// after which it falls back to its normal state.
//
// Event flags (as the panel's mouse events): 1 hover, 2 press, 4 release (no press sound),
// 8 first mouse button, 16 second mouse button; 0 for the polling and reset calls.
//   HandleClick (flags)  with a mouse-button flag: the push function, then HandleEvent
//   HandleEvent (flags)  the state function, the delay counter restarted, the press sound
//                        (not on a release), every view marked for redrawing
//   UpdateStatus         each draw of a view: the counter runs down; at 0 the button returns to
//                        its normal state with its release sound
#include <vector>

#include "sim/cockpit/panels/CockpitRecords.h"

class CPButtonObject;
class CPButtonView;
class CockpitManager;

using CPButtonFunction = void (*)(CPButtonObject* button, int flags);

class CPButtonObject {
 public:
  // The record's sounds are already sound ids (negative: none) and its delay 0 read as 2.
  CPButtonObject(const CPButtonRecord& record, CockpitManager* manager);

  void SetCurrentState(int state);
  int GetCurrentState() const { return currentState_; }
  int GetNormalState() const { return normalState_; }
  int NumStates() const { return states_; }
  int GetId() const { return idNum_; }
  int GetCursor() const { return cursor_; }
  int CallbackSlot() const { return slot_; }
  int DelayCounter() const { return delayCounter_; }

  void HandleEvent(int flags);
  void HandleClick(int flags);
  void UpdateStatus();
  // 1 the press sound, 2 the release sound; -1 for any other selector.
  int GetSound(int which) const;
  void SetSound(int which, int sound);

  // The state function of the button's slot, run as the polling and reset calls do.
  void RunStateFunction(int flags);
  void AddView(CPButtonView* view) { views_.push_back(view); }
  const std::vector<CPButtonView*>& Views() const { return views_; }
  // The cockpit the button belongs to (its callbacks reach the HSI, the switches and the panels).
  CockpitManager* Manager() const { return manager_; }

 private:
  void MarkViews();
  void PlaySound(int sound) const;

  int idNum_ = 0;
  int pressSound_ = -1, releaseSound_ = -1;
  int delay_ = 2, delayCounter_ = -1;
  int states_ = 0, normalState_ = 0, currentState_ = 0;
  int slot_ = -1;
  int cursor_ = 0;
  CPButtonFunction stateFunction_ = nullptr, pushFunction_ = nullptr;
  std::vector<CPButtonView*> views_;
  CockpitManager* manager_ = nullptr;
};

/*
 * Runs a cockpit control's click through its callbacks and lets it spring back after a delay. A
 * click calls the push function, then the state function, and arms a counter that the views' draws
 * run down. Callbacks change the state through SetCurrentState, and each event or spring-back
 * marks the views for redrawing.
 */
#include "sim/cockpit/panels/CPButtonObject.h"

#include "app/Version.h"
#include "app/log/LogFile.h"
#include "sim/cockpit/panels/CPButtonView.h"
#include "sim/cockpit/panels/CockpitButtonCallbacks.h"
#include "sim/core/base/SimHooks.h"

namespace {

bool Has(int flags, int bit) { return (flags & bit) != 0; }

}  // namespace

CPButtonObject::CPButtonObject(const CPButtonRecord& r, CockpitManager* manager)
    : idNum_(r.idNum),
      pressSound_(r.pressSound),
      releaseSound_(r.releaseSound),
      delay_(r.delay == 0 ? 2 : r.delay),
      states_(r.states),
      normalState_(r.normalState),
      currentState_(r.normalState),
      slot_(r.callbackSlot),
      cursor_(r.cursor),
      manager_(manager) {
  // Looked up once by slot; either function may be null and is then skipped.
  const CockpitButtonCallback row = CockpitButtonCallbacks(slot_);
  stateFunction_ = row.state;
  pushFunction_ = row.push;
}

// A state out of range falls back to the normal one.
void CPButtonObject::SetCurrentState(int state) { currentState_ = state >= 0 && state < states_ ? state : normalState_; }

void CPButtonObject::RunStateFunction(int flags) {
  if (stateFunction_ != nullptr) stateFunction_(this, flags);
}

void CPButtonObject::HandleEvent(int flags) {
  RunStateFunction(flags);
  delayCounter_ = delay_;
  if (pressSound_ >= 0 && !Has(flags, CockpitButtonEvent::release)) PlaySound(pressSound_);
  MarkViews();
}

void CPButtonObject::HandleClick(int flags) {
  // Hovering carries no mouse-button flag and so does nothing.
  if (!Has(flags, CockpitButtonEvent::first) && !Has(flags, CockpitButtonEvent::second)) return;
  if (pushFunction_ != nullptr) pushFunction_(this, flags);
  HandleEvent(flags);
}

void CPButtonObject::UpdateStatus() {
  // Negative means idle. With a delay of 2, two calls count down and the third restores the normal
  // state; a negative delay never arms the counter, so the state stays.
  if (delayCounter_ < 0) return;
  if (delayCounter_ > 0) {
    --delayCounter_;
    return;
  }
  delayCounter_ = -1;
  currentState_ = normalState_;
  MarkViews();
  if (releaseSound_ >= 0) PlaySound(releaseSound_);
}

int CPButtonObject::GetSound(int which) const {
  if (which == 1) return pressSound_;
  if (which == 2) return releaseSound_;
  return -1;
}

void CPButtonObject::SetSound(int which, int sound) {
  if (which == 1) {
    pressSound_ = sound;
  } else if (which == 2) {
    releaseSound_ = sound;
  } else {
    LogError("Which can only be 1 or 2", __LINE__, "cpbutton", kBuildDate);
  }
}

void CPButtonObject::MarkViews() {
  for (CPButtonView* view : views_) view->dirty = 1;
}

// The sound layer plays a cockpit sound at the listener, full volume, no pitch change.
void CPButtonObject::PlaySound(int sound) const { simhook::PlaySfx(sound); }

#include "campaign/modes/VictoryCondition.h"

#include <algorithm>
#include <mutex>

#include "app/NamedCriticalSection.h"
#include "campaign/modes/TacticalMission.h"

namespace {

NamedCriticalSection* gVictoryLock = nullptr;
std::once_flag gVictoryLockMade;

}  // namespace

void EnterVictoryLock() {
  std::call_once(gVictoryLockMade, [] { gVictoryLock = CreateNamedCriticalSection("vc_critical"); });
  EnterNamedCriticalSection(gVictoryLock);
}

void LeaveVictoryLock() {
  if (gVictoryLock != nullptr) LeaveNamedCriticalSection(gVictoryLock);
}

VictoryConditionClass::VictoryConditionClass(TacticalMissionClass* mission) : mission_(mission) {
  if (mission_ == nullptr) return;
  const VictoryLock hold;
  // Numbered one above the highest: after sorting or deleting the last is not always the highest,
  // and two conditions of one number would both take a report meant for one.
  VictoryConditionClass* last = mission_->conditions_;
  int highest = last != nullptr ? last->number_ : 0;
  while (last != nullptr && last->next_ != nullptr) {
    last = last->next_;
    highest = std::max(highest, last->number_);
  }
  if (last == nullptr) {
    mission_->conditions_ = this;
  } else {
    last->next_ = this;
    previous_ = last;
    number_ = highest + 1;
  }
}

VictoryConditionClass::~VictoryConditionClass() { Unlink(); }

void VictoryConditionClass::Unlink() {
  if (mission_ == nullptr) return;
  const VictoryLock hold;
  if (previous_ != nullptr) previous_->next_ = next_;
  if (next_ != nullptr) next_->previous_ = previous_;
  if (mission_->conditions_ == this) mission_->conditions_ = next_;
  if (mission_->cursor_ == this) mission_->cursor_ = nullptr;
  previous_ = next_ = nullptr;
  mission_ = nullptr;
}

#include "campaign/modes/VictoryCondition.h"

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
  VictoryConditionClass* last = mission_->conditions_;
  while (last != nullptr && last->next_ != nullptr) last = last->next_;
  if (last == nullptr) {
    mission_->conditions_ = this;
  } else {
    last->next_ = this;
    previous_ = last;
    number_ = last->number_ + 1;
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

#pragma once
// What the output's files share.
#include "ui/toolkit/C_Base.h"
#include "ui/toolkit/C_Window.h"

// The lock of the output owner's window while it is shown; nothing otherwise.
class OwnerLock {
 public:
  explicit OwnerLock(const C_Base* owner)
      : lock_(owner != nullptr && owner->GetParent() != nullptr ? owner->GetParent()->EnterCritical() : nullptr) {}
  ~OwnerLock() { C_Window::LeaveCritical(lock_); }
  OwnerLock(const OwnerLock&) = delete;
  OwnerLock& operator=(const OwnerLock&) = delete;

 private:
  NamedCriticalSection* lock_;
};

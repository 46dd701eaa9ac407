#pragma once
// What the sound manager's files share behind SoundMgr.h.
#include <atomic>

#include "app/NamedCriticalSection.h"

// The lock "SoundMgr": the stream list, every stream entry, the listener and the device's release.
NamedCriticalSection* SoundMgrLock();

// A volume clamped to -10000..0.
int ClampVolume(int volume);

// Whether adding a first stream starts the stream thread.
inline std::atomic<bool>& StreamThreadEnabled() {
  static std::atomic<bool> enabled{true};
  return enabled;
}

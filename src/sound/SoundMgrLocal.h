#pragma once
// What the sound manager's files share behind SoundMgr.h.
#include <atomic>
#include <memory>
#include <vector>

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

// The entry of a sample or stream list with the id, or null (id 0 is never an entry's).
template <class Entry>
Entry* FindById(const std::vector<std::unique_ptr<Entry>>& list, int id) {
  if (id == 0) return nullptr;
  for (const auto& entry : list) {
    if (entry->id == id) return entry.get();
  }
  return nullptr;
}

/*
 * Creates and destroys the named locks and carries the slow half of entering and leaving them. The
 * header's inline functions settle nested entries by themselves and come here just for a thread's
 * outermost entry or exit, where the mutex is really locked or unlocked.
 */
#include "app/NamedCriticalSection.h"

#include <cstdio>
#include <new>

#include "app/ConfigVars.h"
#include "platform/DebugOutput.h"

ProgramThreadRecord gCampaignThreadRecord;
ProgramThreadRecord gSimThreadRecord;

NamedCriticalSection* CreateNamedCriticalSection(const char* name) {
  auto* section = new (std::nothrow) NamedCriticalSection();
  if (section != nullptr) section->name = name != nullptr ? name : "";
  return section;
}

void DestroyNamedCriticalSection(NamedCriticalSection* section) { delete section; }

// The outermost entry of a thread.
void EnterNamedCriticalSectionFirst(NamedCriticalSection* section, platform::ThreadId self) {
  const uint32_t owner = section->owner.load(std::memory_order_relaxed);
  const platform::ThreadId campaign = gCampaignThreadRecord.id.load(std::memory_order_relaxed);

  bool raised = false;
  // The owner is read without the mutex, so the campaign thread may leave before the lock below;
  // the raise is then needless but is still undone. It is never this thread: a holder's own entry
  // is settled in the header.
  if (g_bCampaignThreadFix && campaign != 0 && owner == campaign) {
    const int priority = platform::GetThreadPriority(campaign);
    if (priority < platform::kThreadPriorityNormal) {
      char text[512];
      std::snprintf(text, sizeof text,
                    "Temporarely raising the campaign thread priority from %d to priority THREAD_PRIORITY_NORMAL so "
                    "thread %d can gain the critical section %s faster\n",
                    priority, static_cast<int>(self), section->name.c_str());
      platform::DebugOutput(text);
      platform::SetThreadPriority(campaign, platform::kThreadPriorityNormal);
      raised = true;
    }
  }

  section->lock.lock();
  // Stored after locking, because both fields belong to the holder.
  section->count.store(1, std::memory_order_relaxed);
  section->owner.store(self, std::memory_order_relaxed);

  if (raised) platform::SetThreadPriority(campaign, platform::kThreadPriorityIdle);
}

// The outermost entry's leaving.
void LeaveNamedCriticalSectionLast(NamedCriticalSection* section) {
  section->count.store(0, std::memory_order_relaxed);
  // Must precede the unlock: a later store could overwrite the next holder's id, and its nested
  // entry would then pass for an outermost one.
  section->owner.store(NamedCriticalSection::kOwnerReleased, std::memory_order_relaxed);
  section->lock.unlock();
}

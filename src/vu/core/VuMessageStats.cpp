/*
 * Counts messages by type and by sender in file-level atomics, so threads can count while the
 * display reads, without a lock. Counting and reading both map a type through CounterSlot, which
 * keeps them agreed on the types that share a counter. Senders go into a small table claimed from
 * the front by compare-and-swap, and a claimed entry keeps its sender until the reset.
 */
#include "vu/core/VuMessageStats.h"

#include <array>
#include <atomic>

#include "vu/core/VuMessage.h"

namespace {

// Indexed by message type. A null entry also switches counting off for that type, because
// CounterSlot tests it: type 16 has no counter.
constexpr std::array<const char*, VU_LAST_EVENT> kCounterNames = {
    "VuUnknown",      "VuError",          "VuGetRequ",        "VuPushRequ",
    "VuPullRequ",     "VuTimerEvnt",      "VuReleaseEvnt",    "VuDeleteEvnt",
    "VuUnmanageEvnt", "VuCreateEvnt",     "VuCreateEvnt",     "VuSessionEvnt",
    "VuTransferEvnt", "VuBroadcastGlobalEvnt", "VuPositionUpdateEvnt", "VuCreateEvnt",
    nullptr,          "VuEntityCollisionEvnt", "VuGroundCollisionEvnt", "VuShutdownEvnt",
    "VuTiming",       "dVuPositionUpdateEvnt",
};

std::array<std::atomic<uint32_t>, VU_LAST_EVENT> gCounters{};
std::atomic<uint32_t> gDispatchCount{0};
std::array<std::atomic<uint32_t>, kVuSenderStatistics> gSenderCounts{};
std::array<std::atomic<uint32_t>, kVuSenderStatistics> gSenders{};

// The slot a type counts in: create, manage and full update share the create event's.
int CounterSlot(uint8_t type) {
  // The range test must come first, since the name look-up would otherwise read past the table.
  if (type >= VU_LAST_EVENT || kCounterNames[type] == nullptr) return -1;
  if (type == VU_MANAGE_EVENT || type == VU_FULL_UPDATE_EVENT) return VU_CREATE_EVENT;
  return type;
}

}  // namespace

const char* VuMessageCounterName(uint8_t type) { return type < VU_LAST_EVENT ? kCounterNames[type] : nullptr; }

uint32_t VuMessageCount(uint8_t type) {
  const int slot = CounterSlot(type);
  return slot < 0 ? 0 : gCounters[slot].load(std::memory_order_relaxed);
}

void VuCountMessage(uint8_t type) {
  const int slot = CounterSlot(type);
  if (slot >= 0) gCounters[slot].fetch_add(1, std::memory_order_relaxed);
}

uint32_t VuDispatchCount() { return gDispatchCount.load(std::memory_order_relaxed); }

void VuSetDispatchCount(uint32_t count) { gDispatchCount.store(count, std::memory_order_relaxed); }

void VuNoteMessageSender(uint32_t senderCreator) {
  // Entries are not freed one by one, so meeting a free one means that the sender has no entry
  // further on.
  for (int i = 0; i < kVuSenderStatistics; ++i) {
    uint32_t sender = gSenders[i].load(std::memory_order_relaxed);
    if (sender == 0) {
      // Claim the free entry; a racing claim by another sender moves on to the next.
      if (!gSenders[i].compare_exchange_strong(sender, senderCreator) && sender != senderCreator) continue;
      // Reached by the thread that won the entry and by one that lost it to a claim for the same
      // sender: a failed exchange loads the current holder into `sender`.
      gSenderCounts[i].fetch_add(1, std::memory_order_relaxed);
      return;
    }
    if (sender == senderCreator) {
      gSenderCounts[i].fetch_add(1, std::memory_order_relaxed);
      return;
    }
  }
}

VuSenderCount VuMessageSender(int index) {
  if (index < 0 || index >= kVuSenderStatistics) return {0, 0};
  return {gSenderCounts[index].load(std::memory_order_relaxed), gSenders[index].load(std::memory_order_relaxed)};
}

void VuResetMessageStatistics() {
  for (auto& counter : gCounters) counter.store(0, std::memory_order_relaxed);
  gDispatchCount.store(0, std::memory_order_relaxed);
  for (int i = 0; i < kVuSenderStatistics; ++i) {
    gSenderCounts[i].store(0, std::memory_order_relaxed);
    gSenders[i].store(0, std::memory_order_relaxed);
  }
}

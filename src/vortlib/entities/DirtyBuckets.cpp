/*
 * Keeps a waiting entity in one of the priority lists and mirrors that list's number in the
 * entity's queuedBucket_, where 0 means it waits nowhere. File, Withdraw, TakeOut and Promote
 * change list and number together, and ForgetQueued clears the numbers before a list is emptied or
 * destroyed. The lists belong to one static set, so filing has no effect until InitDirtyBuckets
 * has run.
 */
#include "vortlib/entities/DirtyBuckets.h"

#include <array>
#include <cstdio>
#include <memory>

#include "app/ConfigVars.h"
#include "app/log/LogFile.h"
#include "vortlib/entities/TailInsertList.h"
#include "vortlib/entities/VortanEntity.h"
#include "vortlib/entities/VortanLists.h"
#include "vu/base/VuLock.h"
#include "vu/core/VuFilter.h"
#include "vu/core/VuIterator.h"

namespace {

constexpr int kBuckets = VortanEntity::kBuckets;
constexpr int kReportedSize = 500;
constexpr uint32_t kForgetReportsEvery = 10000;
// Promotion: bucket 6 into 8, 1 to 5 into 7.
constexpr int kUrgent = 8;
constexpr int kSoon = 7;
constexpr int kPromotedFrom = 6;

// What may wait in a bucket: game entities. Sim and campaign entities alike: the filter only
// speaks where a bucket is filled through its filtered insert (a promotion without
// "FixHostLeavingCTD") and before a removal, so it must pass every entity that marking files.
class DirtyBucketFilter : public VuFilter {
 public:
  int Compare(VuEntity* a, VuEntity* b) override { return CompareEntityIds(a, b); }
  bool Test(VuEntity* entity) override { return dynamic_cast<VortanEntity*>(entity) != nullptr; }
  bool RemoveTest(VuEntity* entity) override { return Test(entity); }
  VuFilter* Copy() override { return new DirtyBucketFilter(*this); }
};

struct BucketSet {
  std::array<std::unique_ptr<ReferencedTailInsertList>, kBuckets> lists;
  std::array<bool, kBuckets> sizeReported{};
  uint32_t markings = 0;
};

// The program's buckets; changed under the library lock.
BucketSet& Buckets() {
  static BucketSet buckets;
  return buckets;
}

void ReportSize(int bucket) {
  BucketSet& set = Buckets();
  // The flag and the log level are tested first, so Count runs only while a report is still
  // possible. A size of 500 stays silent, 501 is reported.
  if (set.sizeReported[bucket] || !TheLogFile.Passes(LogCat::campaign, LogLevel::trace)) return;
  const int size = set.lists[bucket]->Count();
  if (size <= kReportedSize) return;
  set.sizeReported[bucket] = true;
  LogPrint(LogCat::campaign, LogLevel::trace, "***Dump bucket %d - size %d\n", bucket, size);
}

}  // namespace

void InitDirtyBuckets() {
  const VuScopedLock lock;
  BucketSet& set = Buckets();
  DirtyBucketFilter filter;
  for (int n = 0; n < kBuckets; ++n) {
    // A bucket that already exists keeps its members, so a second call only fills gaps and resets
    // the report flags.
    if (set.lists[n]) continue;
    char name[VuCollection::kNameSize];
    std::snprintf(name, sizeof name, "DirtyBucket%d", n);
    set.lists[n] = std::make_unique<ReferencedTailInsertList>(name, &filter);
  }
  set.sizeReported.fill(false);
}

void DisposeDirtyBuckets() {
  const VuScopedLock lock;
  for (std::unique_ptr<ReferencedTailInsertList>& list : Buckets().lists) {
    if (!list) continue;
    // Without this the members would keep their old number: one still marked 8 would be turned
    // away by every later File, since no bucket is higher.
    DirtyBuckets::ForgetQueued(list.get());
    list.reset();
  }
}

void EmptyDirtyBuckets() {
  const VuScopedLock lock;
  for (std::unique_ptr<ReferencedTailInsertList>& list : Buckets().lists) {
    if (!list) continue;
    DirtyBuckets::ForgetQueued(list.get());
    list->Purge();
  }
}

ReferencedTailInsertList* DirtyBucket(int n) {
  return n >= 0 && n < kBuckets ? Buckets().lists[static_cast<size_t>(n)].get() : nullptr;
}

void PromoteDirtyBuckets() {
  const VuScopedLock lock;
  // The buckets are made and disposed together, so bucket 0 stands for them all; Promote itself
  // does not check for null.
  if (DirtyBucket(0) == nullptr) return;
  DirtyBuckets::Promote(kPromotedFrom, kUrgent);
  for (int from = 1; from < kPromotedFrom; ++from) DirtyBuckets::Promote(from, kSoon);
}

void DirtyBuckets::CountMarking() {
  BucketSet& set = Buckets();
  if (++set.markings % kForgetReportsEvery == 0) set.sizeReported.fill(false);
}

void DirtyBuckets::File(VortanEntity* entity, int bucket) {
  ReferencedTailInsertList* target = DirtyBucket(bucket);
  const int waiting = entity->QueuedBucket();
  // For an entity waiting in 3, a request for 5 goes on and one for 2 or 3 ends here. Bucket 0
  // never passes, as waiting is at least 0.
  if (target == nullptr || bucket <= waiting) return;
  target->LooseInsert(entity);
  entity->queuedBucket_.store(static_cast<uint8_t>(bucket), std::memory_order_relaxed);
  ReportSize(bucket);
  // Leaving the old bucket comes last, so the new one already holds its reference when the old one
  // lets go.
  if (waiting != 0) DirtyBucket(waiting)->Remove(static_cast<VuEntity*>(entity));
}

void DirtyBuckets::Withdraw(VortanEntity* entity) {
  const VuScopedLock lock;
  const int waiting = entity->QueuedBucket();
  if (waiting == 0) return;
  entity->ForgetDirty();
  // Cleared before the removal, because the bucket's reference may be the last one keeping the
  // entity alive.
  entity->queuedBucket_.store(0, std::memory_order_relaxed);
  if (ReferencedTailInsertList* list = DirtyBucket(waiting); list != nullptr) list->Remove(static_cast<VuEntity*>(entity));
}

void DirtyBuckets::TakeOut(VortanEntity* entity, VuListEditIterator& at) {
  entity->queuedBucket_.store(0, std::memory_order_relaxed);
  at.RemoveCurrent();
}

// Moves every entity of one bucket into another.
void DirtyBuckets::Promote(int from, int to) {
  ReferencedTailInsertList* source = DirtyBucket(from);
  ReferencedTailInsertList* target = DirtyBucket(to);
  VuListEditIterator walk(source);
  VuEntity* member = walk.GetFirst();
  while (member != nullptr) {
    auto* entity = static_cast<VortanEntity*>(member);
    const int moved = g_bFixHostLeavingCTD ? target->LooseInsert(entity) : target->Insert(entity);
    if (moved < 1) {
      member = walk.GetNext();
      continue;
    }
    // TakeOut sets the number to 0, so the new one is stored after it. The removal has already
    // moved the walk on: CurrEnt gives the next member, where GetNext would skip one.
    TakeOut(entity, walk);
    entity->queuedBucket_.store(static_cast<uint8_t>(to), std::memory_order_relaxed);
    member = walk.CurrEnt();
  }
}

void DirtyBuckets::ForgetQueued(ReferencedTailInsertList* list) {
  VuListIterator walk(list);
  for (VuEntity* member = walk.GetFirst(); member != nullptr; member = walk.GetNext()) {
    static_cast<VortanEntity*>(member)->queuedBucket_.store(0, std::memory_order_relaxed);
  }
}

/*
 * Stores and finds entries by name, ignoring ASCII case, in buckets that each begin with a slot in
 * the array and continue in a linked chain. A free first slot means the whole bucket is empty;
 * look-up, insertion and walks all rely on this, and removal restores it. Add copies the name into
 * the table's pool and may first rebuild the buckets, which moves entries but leaves the name
 * strings where they are. The table has no lock of its own.
 */
#include "resmgr/ResHashTable.h"

#include <new>

namespace {

// HashSum and SameName must both use this same folding: names that compare equal have to land in
// the same bucket.
char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

ResHashTable::ResHashTable(int buckets, size_t firstChunk) : pool_(firstChunk) {
  buckets_.resize(static_cast<size_t>(buckets));
}

ResHashTable::~ResHashTable() = default;

std::unique_ptr<ResHashTable> ResHashTable::Create(std::string_view directoryName, int buckets) {
  // At least one bucket is needed, because the hash is taken modulo the bucket count.
  if (buckets < 1) buckets = 1;
  std::unique_ptr<ResHashTable> table;
  try {
    table.reset(new ResHashTable(buckets, static_cast<size_t>(buckets) * ResStringPool::kFirstChunkPerBucket));
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
  table->directoryName_ = table->pool_.Store(directoryName);
  if (table->directoryName_ == nullptr) return nullptr;
  return table;
}

uint32_t ResHashTable::HashSum(std::string_view name) {
  uint32_t sum = 0;
  uint32_t i = 1;
  for (const char c : name) {
    // Bytes from 0x80 up count as negative, and the unsigned sum wraps. Example: "ab" gives 1 * 65
    // + 2 * 66 = 197, which is bucket 23 of 29.
    const auto value = static_cast<int32_t>(static_cast<signed char>(Upper(c)));
    sum += i++ * static_cast<uint32_t>(value);
  }
  return sum & 0xFFFFFFu;
}

bool ResHashTable::SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (Upper(a[i]) != Upper(b[i])) return false;
  }
  return true;
}

ResEntry* ResHashTable::Find(std::string_view name, uint32_t hashSum) {
  ResEntry* entry = &buckets_[hashSum % static_cast<uint32_t>(BucketCount())];
  // Leaving here also keeps the null name of a free slot out of SameName.
  if (!entry->InUse()) return nullptr;
  for (; entry != nullptr; entry = entry->next.get()) {
    if (SameName(entry->name, name)) return entry;
  }
  return nullptr;
}

// Places an existing entry during a rebuild. It leaves entryCount_ alone, as the entry was already
// counted, and drops the old chain link.
void ResHashTable::Insert(ResEntry&& entry) {
  entry.next.reset();
  ResEntry* slot = &buckets_[Hash(entry.name, BucketCount())];
  if (!slot->InUse()) {
    *slot = std::move(entry);
    return;
  }
  while (slot->next) slot = slot->next.get();
  slot->next = std::make_unique<ResEntry>(std::move(entry));
}

bool ResHashTable::Rebuild(int buckets) {
  std::vector<ResEntry> old;
  try {
    old.reserve(static_cast<size_t>(entryCount_));
    for (ResEntry& first : buckets_) {
      if (!first.InUse()) continue;
      std::unique_ptr<ResEntry> chain = std::move(first.next);
      old.push_back(std::move(first));
      while (chain) {
        // The link is taken out before the entry moves, so each entry arrives in the list without
        // the rest of its chain.
        std::unique_ptr<ResEntry> after = std::move(chain->next);
        old.push_back(std::move(*chain));
        chain = std::move(after);
      }
    }
    buckets_.clear();
    buckets_.resize(static_cast<size_t>(buckets));
    for (ResEntry& entry : old) Insert(std::move(entry));
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

ResEntry* ResHashTable::Add(std::string_view name, uint32_t size, uint32_t attributes) {
  // With 29 buckets and 37 entries the ratio is about 0.78, so the next Add rebuilds with 42
  // buckets; at 36 entries it is still above 0.8. The bucket must be computed after this step,
  // since the count may change.
  if (entryCount_ > 0 && static_cast<float>(BucketCount()) / static_cast<float>(entryCount_) < 0.8f) {
    if (!Rebuild(static_cast<int>(static_cast<float>(entryCount_) * 1.15f))) return nullptr;
  }
  // The name is stored before a slot is touched, so running out of memory here adds no half-filled
  // entry.
  const char* stored = pool_.Store(name);
  if (stored == nullptr) return nullptr;
  ResEntry* slot = &buckets_[Hash(name, BucketCount())];
  if (slot->InUse()) {
    while (slot->next) slot = slot->next.get();
    auto* chained = new (std::nothrow) ResEntry;
    if (chained == nullptr) return nullptr;
    slot->next.reset(chained);
    slot = chained;
  }
  slot->name = stored;
  slot->size = size;
  // The in-use bit is what makes the slot count as occupied, so it is set whatever attributes the
  // caller passes.
  slot->attributes = attributes | ResAttr::inUse;
  ++entryCount_;
  return slot;
}

// Filters each chain before its first slot. Whatever then moves up into the slot has already been
// kept by the predicate, so each entry is asked about just once.
int ResHashTable::RemoveIf(const std::function<bool(const ResEntry&)>& predicate) {
  int removed = 0;
  for (ResEntry& first : buckets_) {
    if (!first.InUse()) continue;
    // The chain behind the bucket's slot.
    std::unique_ptr<ResEntry>* link = &first.next;
    while (*link) {
      if (predicate(**link)) {
        std::unique_ptr<ResEntry> gone = std::move(*link);
        *link = std::move(gone->next);
        ++removed;
      } else {
        link = &(*link)->next;
      }
    }
    // The slot itself: its first chained entry moves in, or the slot becomes free.
    if (predicate(first)) {
      // The successor is detached first, so that it stays alive while its contents, including the
      // rest of the chain, move into the slot.
      std::unique_ptr<ResEntry> successor = std::move(first.next);
      first = successor ? std::move(*successor) : ResEntry{};
      ++removed;
    }
  }
  entryCount_ -= removed;
  return removed;
}

// The visitor may change an entry but must not add or remove any, as the walk follows live
// pointers.
void ResHashTable::ForEach(const std::function<void(ResEntry&)>& visit) {
  for (ResEntry& first : buckets_) {
    if (!first.InUse()) continue;
    for (ResEntry* entry = &first; entry != nullptr; entry = entry->next.get()) visit(*entry);
  }
}

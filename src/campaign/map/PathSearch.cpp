#include "campaign/map/PathSearch.h"

#include <algorithm>
#include <bit>
#include <limits>

#include "app/NamedCriticalSection.h"

// The pool's nodes by index; the open list is a binary heap ordered by f and then by age (older
// first), with entries of nodes that left it skipped when they surface; a hash of the keys of the
// search's live nodes answers "is it open, closed or current" in one probe.
struct PathSearch::Node {
  enum State : uint8_t { kFree, kOpen, kClosed, kCurrent };
  float g = 0, h = 0;
  uint32_t key = 0;
  uint32_t sequence = 0;
  State state = kFree;
  CampPath path;
};

struct PathSearch::Slot {
  uint32_t key = 0;
  int node = -1;
  uint32_t stamp = 0;
};

// An open entry's order is its f, then its age, packed into one number: the f's bits made to
// sort as the floats do, above the sequence number.
struct PathSearch::OpenEntry {
  OpenEntry(float f, uint32_t sequence, int entryNode) : order(Order(f, sequence)), node(entryNode) {}
  uint64_t order;
  int node;
  uint32_t Sequence() const { return static_cast<uint32_t>(order); }
  // The heap keeps its greatest entry first: "greater" is the entry to take later.
  bool operator<(const OpenEntry& other) const { return order > other.order; }

  static uint64_t Order(float f, uint32_t sequence) {
    const uint32_t bits = std::bit_cast<uint32_t>(f + 0.0f);  // -0 counts as 0
    const uint32_t sorted = (bits & 0x80000000u) != 0 ? ~bits : bits | 0x80000000u;
    return (uint64_t{sorted} << 32) | sequence;
  }
};

namespace {

constexpr int kSlotBits = 13;  // 8192 slots for at most 2000 live keys
constexpr uint32_t kSlotMask = (1u << kSlotBits) - 1;
constexpr float kNoEstimate = 99999.0f;

uint32_t Home(uint32_t key) { return (key * 0x9E3779B1u) >> (32 - kSlotBits); }

}  // namespace

PathSearch::PathSearch()
    : lock_(CreateNamedCriticalSection("AS_CS"), DestroyNamedCriticalSection),
      nodes_(kPathPoolSize),
      slots_(static_cast<size_t>(kSlotMask) + 1) {
  free_.reserve(kPathPoolSize);
  closed_.reserve(kPathPoolSize);
  open_.reserve(static_cast<size_t>(kPathPoolSize) * kCandidates);
}

PathSearch::~PathSearch() = default;

// The node freed last, else the first never taken in this search: the pool's order of old, so a
// search takes the same nodes as when the whole pool was queued as free.
int PathSearch::NewNode() {
  if (free_.empty()) return untaken_++;
  const int node = free_.back();
  free_.pop_back();
  return node;
}

bool PathSearch::PoolEmpty() const { return free_.empty() && untaken_ >= kPathPoolSize; }

void PathSearch::FreeNode(int node) {
  nodes_[static_cast<size_t>(node)].state = Node::kFree;
  free_.push_back(node);
}

// Only the nodes a search took are ever read (through its keys' slots, its open list and its
// closed list), so the pool itself is left as the last search left it.
void PathSearch::Reset() {
  free_.clear();
  untaken_ = 0;
  open_.clear();
  closed_.clear();
  if (++stamp_ == 0) {
    std::fill(slots_.begin(), slots_.end(), Slot{});
    stamp_ = 1;
  }
}

int* PathSearch::FindSlot(uint32_t key) {
  for (uint32_t i = Home(key);; i = (i + 1) & kSlotMask) {
    Slot& slot = slots_[i];
    if (slot.stamp != stamp_) return nullptr;
    if (slot.key == key) return &slot.node;
  }
}

void PathSearch::Remember(uint32_t key, int node) {
  for (uint32_t i = Home(key);; i = (i + 1) & kSlotMask) {
    Slot& slot = slots_[i];
    if (slot.stamp != stamp_ || slot.key == key) {
      slot = Slot{key, node, stamp_};
      return;
    }
  }
}

// Linear probing's deletion: later entries of the probe run move back into the gap.
void PathSearch::Forget(uint32_t key) {
  uint32_t gap = Home(key);
  while (slots_[gap].stamp == stamp_ && slots_[gap].key != key) gap = (gap + 1) & kSlotMask;
  if (slots_[gap].stamp != stamp_) return;
  for (uint32_t next = (gap + 1) & kSlotMask; slots_[next].stamp == stamp_; next = (next + 1) & kSlotMask) {
    const uint32_t home = Home(slots_[next].key);
    const bool movable = gap <= next ? (home <= gap || home > next) : (home <= gap && home > next);
    if (movable) {
      slots_[gap] = slots_[next];
      gap = next;
    }
  }
  slots_[gap].stamp = stamp_ - 1;
}

void PathSearch::SetCandidate(int index, float stepCost, float estimate, uint32_t key) {
  if (index < 0 || index >= kCandidates) return;
  candidates_[static_cast<size_t>(index)] = Candidate{stepCost, estimate, key};
}

void PathSearch::AddCandidate(int index) {
  const Candidate& candidate = candidates_[static_cast<size_t>(index)];
  const Node& from = nodes_[static_cast<size_t>(current_)];
  const float g = from.g + candidate.cost;
  const float f = g + candidate.estimate;
  if (int* known = FindSlot(candidate.key); known != nullptr) {
    Node& other = nodes_[static_cast<size_t>(*known)];
    // A closed key stays closed, and an open entry at least as good as the candidate wins.
    if (other.state != Node::kOpen || other.g + other.h <= f) return;
    Forget(candidate.key);
    FreeNode(*known);
  }
  if (PoolEmpty()) return;
  const int made = NewNode();
  Node& node = nodes_[static_cast<size_t>(made)];
  node.path = from.path;
  if (node.path.AddStep(index, g) == 0) {
    FreeNode(made);
    return;
  }
  node.g = g;
  node.h = candidate.estimate;
  node.key = candidate.key;
  node.sequence = ++sequence_;
  node.state = Node::kOpen;
  Remember(candidate.key, made);
  open_.push_back(OpenEntry{f, node.sequence, made});
  std::push_heap(open_.begin(), open_.end());
}

int PathSearch::PopOpen() {
  while (!open_.empty()) {
    std::pop_heap(open_.begin(), open_.end());
    const OpenEntry entry = open_.back();
    open_.pop_back();
    const Node& node = nodes_[static_cast<size_t>(entry.node)];
    if (node.state == Node::kOpen && node.sequence == entry.Sequence()) return entry.node;
  }
  return -1;
}

// The node nearest the goal by estimate among the open nodes (in the open list's order), the node
// the search stopped at and the closed ones (the last closed first); -1 when none has left the
// start.
int PathSearch::BestPartial(CampPath* path) const {
  int best = -1;
  float bestH = kNoEstimate;
  const OpenEntry* bestEntry = nullptr;
  for (const OpenEntry& entry : open_) {
    const Node& node = nodes_[static_cast<size_t>(entry.node)];
    if (node.state != Node::kOpen || node.sequence != entry.Sequence() || node.g <= 0) continue;
    if (node.h < bestH || (node.h == bestH && bestEntry != nullptr && *bestEntry < entry)) {
      bestH = node.h;
      best = entry.node;
      bestEntry = &entry;
    }
  }
  const auto offer = [&](int index) {
    const Node& node = nodes_[static_cast<size_t>(index)];
    if (node.g > 0 && node.h < bestH) {
      bestH = node.h;
      best = index;
    }
  };
  offer(current_);
  for (auto it = closed_.rbegin(); it != closed_.rend(); ++it) offer(*it);
  if (best >= 0) path->CopyFrom(nodes_[static_cast<size_t>(best)].path);
  return best;
}

int PathSearch::Search(CampPath* path, uint32_t start, uint32_t goal, PathExpansion& expand, int flags, int limit,
                       float costLimit) {
  ending_ = Ending::noSearch;
  expanded_ = 0;
  if (start == goal) return 1;
  if (goal == 0) return -1;
  const NamedLockGuard hold(lock_.get());
  Reset();
  current_ = NewNode();
  Node& first = nodes_[static_cast<size_t>(current_)];
  first.key = start;
  first.g = first.h = 0;
  first.path = CampPath();
  first.state = Node::kCurrent;
  Remember(start, current_);
  path->Clear();
  const int capacity = path->GetCapacity();
  bool last = false;
  ending_ = Ending::iterationLimit;
  for (int round = 0; (limit <= 0 || round < limit) && !last; ++round) {
    if (PoolEmpty()) {
      ending_ = Ending::poolFull;
      break;
    }
    candidates_.fill(Candidate{});
    expand.Expand(*this, nodes_[static_cast<size_t>(current_)].key, goal);
    for (int i = 0; i < kCandidates; ++i) {
      if (candidates_[static_cast<size_t>(i)].key != 0) AddCandidate(i);
    }
    const int next = PopOpen();
    if (next < 0) {
      ending_ = Ending::openEmpty;
      break;
    }
    nodes_[static_cast<size_t>(current_)].state = Node::kClosed;
    closed_.push_back(current_);
    current_ = next;
    ++expanded_;
    Node& node = nodes_[static_cast<size_t>(current_)];
    node.state = Node::kCurrent;
    if (node.key == goal) {
      ending_ = Ending::goal;
      path->CopyFrom(node.path);
      return 1;
    }
    if (node.path.GetLength() >= capacity) {
      ending_ = Ending::pathFull;
      if ((flags & PathFlag::partialWhenFull) == 0) return -1;
      path->CopyFrom(node.path);
      return 0;
    }
    last = costLimit > 0 && costLimit < node.g;
    if (last) ending_ = Ending::costLimit;
  }
  if ((flags & PathFlag::partial) == 0) return -1;
  BestPartial(path);
  return 0;
}

#include "campaign/map/PathSearch.h"

#include <algorithm>
#include <array>
#include <bit>
#include <limits>

#include "app/NamedCriticalSection.h"

// The pool's nodes by index, each knowing the node it was reached from and the step from there:
// a node's path is written out only for the node a search ends with. A node that is some other
// node's way in is closed or current, and those never change, so the chains stay whole. The open
// list is a heap ordered by f and then by age (older first) that holds
// exactly the open nodes, each knowing its place in it; a hash of the keys of the search's live
// nodes answers "is it open, closed or current" in one probe.
struct PathSearch::Node {
  enum State : uint8_t { kFree, kOpen, kClosed, kCurrent };
  float g = 0, h = 0;
  uint32_t key = 0;
  uint32_t sequence = 0;
  int place = -1;   // in the open list, while open
  int parent = -1;  // the node this one is reached from (-1 for the start)
  State state = kFree;
  uint8_t step = 0;   // from the parent
  uint8_t depth = 0;  // the steps of its path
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
  // "Less" is the entry taken later.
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
// The open list's heap is four-way: half as deep as a binary one, its children side by side.
constexpr size_t kHeapArity = 4;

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

// The key's slot, or the free slot where it would go (its stamp not this search's).
PathSearch::Slot& PathSearch::FindSlot(uint32_t key) {
  for (uint32_t i = Home(key);; i = (i + 1) & kSlotMask) {
    Slot& slot = slots_[i];
    if (slot.stamp != stamp_ || slot.key == key) return slot;
  }
}

void PathSearch::Remember(Slot& slot, uint32_t key, int node) { slot = Slot{key, node, stamp_}; }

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

void PathSearch::AddCandidate(int index) {
  const Candidate& candidate = candidates_[static_cast<size_t>(index)];
  const Node& from = nodes_[static_cast<size_t>(current_)];
  const float g = from.g + candidate.cost;
  const float f = g + candidate.estimate;
  // A path holds at most CampPath::kMaxSteps steps: a way in longer than that is no way in.
  const bool fits = from.depth < CampPath::kMaxSteps;
  Slot& slot = FindSlot(candidate.key);
  if (slot.stamp == stamp_) {
    const int node = slot.node;
    Node& other = nodes_[static_cast<size_t>(node)];
    // A closed key stays closed, and an open entry at least as good as the candidate wins.
    if (other.state != Node::kOpen || other.g + other.h <= f) return;
    if (!fits) {
      Forget(candidate.key);
      LeaveOpen(node);
      FreeNode(node);
      return;
    }
    // The node takes the cheaper way in place, as young as a node made now.
    Follow(other, index);
    other.g = g;
    other.h = candidate.estimate;
    other.sequence = ++sequence_;
    const auto at = static_cast<size_t>(other.place);
    open_[at] = OpenEntry{f, other.sequence, node};
    RiseFrom(at);
    return;
  }
  if (PoolEmpty() || !fits) return;
  const int made = NewNode();
  Node& node = nodes_[static_cast<size_t>(made)];
  Follow(node, index);
  node.g = g;
  node.h = candidate.estimate;
  node.key = candidate.key;
  node.sequence = ++sequence_;
  node.state = Node::kOpen;
  Remember(slot, candidate.key, made);
  open_.push_back(OpenEntry{f, node.sequence, made});
  RiseFrom(open_.size() - 1);
}

// The node is reached from the current node by the step.
void PathSearch::Follow(Node& node, int step) {
  node.parent = current_;
  node.step = static_cast<uint8_t>(step);
  node.depth = static_cast<uint8_t>(nodes_[static_cast<size_t>(current_)].depth + 1);
}

// The node's path, as much of it as the output holds, with the node's cost.
void PathSearch::WritePath(int node, CampPath* path) const {
  const Node& end = nodes_[static_cast<size_t>(node)];
  std::array<uint8_t, CampPath::kMaxSteps> steps{};
  for (int at = node, i = end.depth; i-- > 0; at = nodes_[static_cast<size_t>(at)].parent) {
    steps[static_cast<size_t>(i)] = nodes_[static_cast<size_t>(at)].step;
  }
  CampPath whole;
  for (int i = 0; i < end.depth; ++i) whole.AddStep(steps[static_cast<size_t>(i)], end.g);
  path->CopyFrom(whole);
}

// The heap's moves carry a hole: each entry moved tells its node its new place.
void PathSearch::Place(size_t at, const OpenEntry& entry) {
  open_[at] = entry;
  nodes_[static_cast<size_t>(entry.node)].place = static_cast<int>(at);
}

void PathSearch::RiseFrom(size_t at) {
  const OpenEntry entry = open_[at];
  while (at > 0) {
    const size_t parent = (at - 1) / kHeapArity;
    if (open_[parent].order <= entry.order) break;
    Place(at, open_[parent]);
    at = parent;
  }
  Place(at, entry);
}

void PathSearch::SinkFrom(size_t at) {
  const OpenEntry entry = open_[at];
  const size_t size = open_.size();
  for (size_t first = kHeapArity * at + 1; first < size; first = kHeapArity * at + 1) {
    size_t child = first;
    for (size_t other = first + 1; other < std::min(first + kHeapArity, size); ++other) {
      if (open_[other].order < open_[child].order) child = other;
    }
    if (entry.order <= open_[child].order) break;
    Place(at, open_[child]);
    at = child;
  }
  Place(at, entry);
}

// Takes an open node's entry out of the list.
void PathSearch::LeaveOpen(int node) {
  const auto at = static_cast<size_t>(nodes_[static_cast<size_t>(node)].place);
  nodes_[static_cast<size_t>(node)].place = -1;
  const OpenEntry last = open_.back();
  open_.pop_back();
  if (at == open_.size()) return;
  open_[at] = last;
  if (at > 0 && open_[(at - 1) / kHeapArity].order > last.order) {
    RiseFrom(at);
  } else {
    SinkFrom(at);
  }
}

int PathSearch::PopOpen() {
  if (open_.empty()) return -1;
  const int node = open_.front().node;
  LeaveOpen(node);
  return node;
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
    if (node.g <= 0) continue;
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
  if (best >= 0) WritePath(best, path);
  return best;
}

int PathSearch::Search(CampPath* path, uint32_t start, uint32_t goal, PathExpansion& expand, int flags, int limit,
                       float costLimit) {
  // The last search's figures are the engine's too: written under its lock, as another thread
  // may be searching.
  const NamedLockGuard hold(lock_.get());
  ending_ = Ending::noSearch;
  expanded_ = 0;
  if (start == goal) return 1;
  if (goal == 0) return -1;
  Reset();
  current_ = NewNode();
  Node& first = nodes_[static_cast<size_t>(current_)];
  first.key = start;
  first.g = first.h = 0;
  first.parent = -1;
  first.depth = 0;
  first.state = Node::kCurrent;
  Remember(FindSlot(start), start, current_);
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
      WritePath(current_, path);
      return 1;
    }
    if (node.depth >= capacity) {
      ending_ = Ending::pathFull;
      if ((flags & PathFlag::partialWhenFull) == 0) return -1;
      WritePath(current_, path);
      return 0;
    }
    last = costLimit > 0 && costLimit < node.g;
    if (last) ending_ = Ending::costLimit;
  }
  if ((flags & PathFlag::partial) == 0) return -1;
  BestPartial(path);
  return 0;
}

// The trail's points: adding a head, rewinding, trimming and releasing faded points.
#include "graphics/sprites/DrawableTrail.h"

#include <algorithm>

#include "app/log/LogFile.h"
#include "graphics/loader/TimeManager.h"
#include "graphics/sprites/TrailKinds.h"

namespace {

constexpr size_t kFirstBlock = 16, kLargestBlock = 1024;

}  // namespace

// Blocks 0, 1 and 2 hold 16, 32 and 64 points; block 6 reaches 1,024 and later ones stay there.
// Limiting the shift to 7 keeps it valid for any block number.
size_t TrailPointPool::BlockSize(size_t block) { return std::min(kFirstBlock << std::min(block, size_t{7}), kLargestBlock); }

TrailPoint* TrailPointPool::TakeFromNextBlock() {
  // The first block after a reset, else the one after the block just filled: kept from before
  // or new.
  const size_t next = fill_ == nullptr ? 0 : current_ + 1;
  // Growing the vector moves only the owning pointers, so points already handed out stay where
  // they are. A kept block still holds old values, which is why the taker must fill in each field.
  if (next == blocks_.size()) blocks_.push_back(std::make_unique<TrailPoint[]>(BlockSize(next)));
  current_ = next;
  fill_ = blocks_[next].get();
  fillEnd_ = fill_ + BlockSize(next);
  return fill_++;
}

DrawableTrail::DrawableTrail(int trailKind, float s) : DrawableObject(s), kind(trailKind) {
  const TrailKind* k = GetTrailKind(trailKind);
  radius = k != nullptr ? k->startRadius : 0.0f;
  type = kTrail;
  DrawableObject::SetPosition(0.0, 0.0, 0.0);
}

DrawableTrail::~DrawableTrail() = default;

// The next pointer is read first because Give overwrites it with the free list's link. The caller
// cuts the chain before the released points.
void DrawableTrail::ReleaseFrom(TrailPoint* first) {
  while (first != nullptr) {
    TrailPoint* next = first->next;
    pool_.Give(first);
    first = next;
  }
}

void DrawableTrail::AddPoint(const Tpoint& p) { AddPoint(p, TheTimeManager.currentTime); }

int DrawableTrail::RewindTo(uint32_t time) {
  int removed = 0;
  while (head != nullptr && head->time > time) {
    TrailPoint* older = head->next;
    // Turns the gap back into an absolute time before the newer point goes: a head at 1100 with a
    // gap of 60 behind it leaves a head at 1040. A point exactly at the given time is kept.
    if (older != nullptr) older->time = head->time - older->time;
    pool_.Give(head);
    head = older;
    ++removed;
  }
  if (head == nullptr) pool_.Reset();
  if (head != nullptr) position = Tpoint{head->x, head->y, head->z};
  return removed;
}

void DrawableTrail::TrimTrail(int n) {
  if (n <= 0) {
    head = nullptr;
    pool_.Reset();
    return;
  }
  TrailPoint* p = head;
  // Steps n - 1 times to the last point to keep; a shorter trail runs out first and is left alone.
  for (int i = 1; p != nullptr && i < n; ++i) p = p->next;
  if (p == nullptr) return;
  ReleaseFrom(p->next);
  p->next = nullptr;
}

int DrawableTrail::PointCount() const {
  int n = 0;
  for (const TrailPoint* p = head; p != nullptr; p = p->next) ++n;
  return n;
}

const TrailKind* DrawableTrail::KindOrLog() const {
  const TrailKind* k = GetTrailKind(kind);
  // Shared by all trails, so one message is logged in total.
  static bool logged = false;
  if (k == nullptr && !logged) {
    logged = true;
    LogPrint(LogCat::graphics, LogLevel::warn, "Trail kind %d is not among the %d loaded from trail.dat: not drawn",
             kind, TrailKindCount());
  }
  return k;
}

// The trail's points: adding a head, rewinding, trimming and releasing faded points.
#include "graphics/sprites/DrawableTrail.h"

#include "app/log/LogFile.h"
#include "graphics/loader/TimeManager.h"
#include "graphics/sprites/TrailKinds.h"

DrawableTrail::DrawableTrail(int trailKind, float s) : DrawableObject(s), kind(trailKind) {
  const TrailKind* k = GetTrailKind(trailKind);
  radius = k != nullptr ? k->startRadius : 0.0f;
  type = kTrail;
  DrawableObject::SetPosition(0.0, 0.0, 0.0);
}

DrawableTrail::~DrawableTrail() { ReleaseFrom(head); }

void DrawableTrail::ReleaseFrom(TrailPoint* first) {
  while (first != nullptr) {
    TrailPoint* next = first->next;
    delete first;
    first = next;
  }
}

void DrawableTrail::AddPoint(const Tpoint& p) { AddPoint(p, TheTimeManager.currentTime); }

void DrawableTrail::AddPoint(const Tpoint& p, uint32_t time) {
  auto* point = new TrailPoint{p.x, p.y, p.z, time, head};
  if (head != nullptr) head->time = time - head->time;
  head = point;
  position = p;
}

int DrawableTrail::RewindTo(uint32_t time) {
  int removed = 0;
  while (head != nullptr && head->time > time) {
    TrailPoint* older = head->next;
    if (older != nullptr) older->time = head->time - older->time;
    delete head;
    head = older;
    ++removed;
  }
  if (head != nullptr) position = Tpoint{head->x, head->y, head->z};
  return removed;
}

void DrawableTrail::TrimTrail(int n) {
  if (n <= 0) {
    ReleaseFrom(head);
    head = nullptr;
    return;
  }
  TrailPoint* p = head;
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
  static bool logged = false;
  if (k == nullptr && !logged) {
    logged = true;
    LogPrint(LogCat::graphics, LogLevel::warn, "Trail kind %d is not among the %d loaded from trail.dat: not drawn",
             kind, TrailKindCount());
  }
  return k;
}

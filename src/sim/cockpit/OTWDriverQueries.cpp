// The ground and line-of-sight queries: each goes to the terrain viewpoint nearest to the point
// (the own main viewpoint, or a remote session's camera viewpoint that holds terrain there), under
// updateLock so that the main viewpoint cannot go away meanwhile. Only squared distances.
#include <cmath>

#include "app/ConfigVars.h"
#include "app/NamedCriticalSection.h"
#include "graphics/otw/RViewPoint.h"
#include "sim/cockpit/OTWDriver.h"
#include "sim/core/objects/SessionViewpoint.h"
#include "vortlib/entities/VortanSessionEntity.h"
#include "vu/Vu.h"
#include "vu/core/VuGroupEntity.h"
#include "vu/core/VuIterator.h"

namespace {

// Picks one loaded terrain viewpoint for a point or line and passes the query on to it. The
// queries take updateLock before choosing and hold it until the viewpoint has answered, since the
// selection helpers return a bare pointer and do no locking themselves. Several first call
// CreateViewpoint(0), so that a main viewpoint can be there to choose. With no viewpoint a query
// gives a fixed result, so a height of 0 can also mean that no terrain was available.
constexpr double kFar = 1e13;

double SquaredDistance(const TViewPoint& view, float x, float y) {
  const double dx = view.X() - x, dy = view.Y() - y;
  return dx * dx + dy * dy;
}

// Every loaded camera viewpoint of the sessions of the local session's game, handed to `visit`.
template <typename Visit>
void ForEachSessionViewpoint(Visit&& visit) {
  if (SessionViewpoint::LiveCount() == 0) return;
  VuSessionEntity* local = vuLocalSessionEntity;
  VuGameEntity* game = local != nullptr ? local->Game() : nullptr;
  if (game == nullptr) return;
  VuSessionsIterator sessions(game);
  for (VuEntity* entity = sessions.GetFirst(); entity != nullptr; entity = sessions.GetNext()) {
    auto* session = dynamic_cast<VortanSessionEntity*>(entity);
    if (session == nullptr) continue;
    const int slots = session->CameraCount();
    // The count is also held to kSlotObjects, so a session that reports more cameras than that
    // does not lead to a read past its slots.
    for (int slot = 0; slot < slots && slot < VortanSessionEntity::kSlotObjects; ++slot) {
      auto* view = dynamic_cast<SessionViewpoint*>(session->SlotObject(slot));
      if (view != nullptr && view->IsLoaded()) visit(*view);
    }
  }
}

}  // namespace

bool OTWDriverClass::MainViewpointUsable() const { return viewpoint != nullptr && viewpoint->IsLoaded(); }

TViewPoint* OTWDriverClass::NearestViewpoint(float x, float y, bool sessions) {
  // The main viewpoint is taken whatever its distance, and a session's replaces it only when
  // strictly nearer. With no usable main viewpoint, kFar leaves out session viewpoints beyond
  // about 3.16 million feet.
  double best = kFar;
  TViewPoint* chosen = nullptr;
  if (MainViewpointUsable()) {
    chosen = viewpoint;
    best = SquaredDistance(*viewpoint, x, y);
  }
  if (sessions && g_bUseSessionViewPoint) {
    ForEachSessionViewpoint([&](TViewPoint& view) {
      const double d = SquaredDistance(view, x, y);
      if (d < best) {
        best = d;
        chosen = &view;
      }
    });
  }
  return chosen;
}

TViewPoint* OTWDriverClass::NearestViewpointToLine(float ax, float ay, float bx, float by) {
  // A viewpoint is rated by the farther end of the line, so that it suits both ends. Squared
  // distances of 4 and 100 rate 100 and lose to 49 and 64, which rate 64.
  auto distance = [&](const TViewPoint& view) {
    const double a = SquaredDistance(view, ax, ay), b = SquaredDistance(view, bx, by);
    return a > b ? a : b;
  };
  double best = kFar;
  TViewPoint* chosen = nullptr;
  if (MainViewpointUsable()) {
    chosen = viewpoint;
    best = distance(*viewpoint);
  }
  if (g_bUseSessionViewPoint) {
    ForEachSessionViewpoint([&](TViewPoint& view) {
      const double d = distance(view);
      if (d < best) {
        best = d;
        chosen = &view;
      }
    });
  }
  return chosen;
}

// Unlike the height queries, this does not ask for a viewpoint to be set up; 4 is the answer when
// there is none.
int OTWDriverClass::GetGroundType(float x, float y) {
  const NamedLockGuard guard(updateLock);
  TViewPoint* view = NearestViewpoint(x, y, true);
  return view != nullptr ? view->GetGroundType(x, y) : 4;
}

int OTWDriverClass::GetGroundTypeD(double x, double y) {
  return GetGroundType(static_cast<float>(x), static_cast<float>(y));
}

float OTWDriverClass::GetGroundLevel(float x, float y, Tpoint* normal) {
  // The normal is set before the lookup, so the caller gets a unit vector along z even when there
  // is no viewpoint.
  if (normal != nullptr) *normal = Tpoint{0.0f, 0.0f, 1.0f};
  const NamedLockGuard guard(updateLock);
  CreateViewpoint(0);
  TViewPoint* view = NearestViewpoint(x, y, true);
  return view != nullptr ? view->GetGroundLevel(x, y, normal) : 0.0f;
}

float OTWDriverClass::GetGroundLevelInCell(float x, float y, TGroundCell& cell) {
  const NamedLockGuard guard(updateLock);
  // Under the lock already: the viewpoint's set-up is asked for only while there is none.
  if (viewpoint == nullptr) CreateViewpoint(0);
  const TViewPoint* view = NearestViewpoint(x, y, true);
  if (view == nullptr) return 0.0f;
  // The caller's cell saves a lookup while the points stay inside it. The viewpoint is part of the
  // test because the nearest one can change between calls.
  if (!cell.Holds(view, x, y)) cell = view->GroundCell(x, y);
  return cell.Height(x, y);
}

float OTWDriverClass::GetGroundLevelD(double x, double y, Tpoint* normal) {
  return GetGroundLevel(static_cast<float>(x), static_cast<float>(y), normal);
}

float OTWDriverClass::GetGroundLevelAndLOD(float x, float y, int* level) {
  const NamedLockGuard guard(updateLock);
  CreateViewpoint(0);
  TViewPoint* view = NearestViewpoint(x, y, true);
  if (view == nullptr) return 0.0f;
  // level works both ways: its value on entry is passed to the viewpoint and the value found comes
  // back through it. It stays unchanged when there is no viewpoint.
  int found = level != nullptr ? *level : 0;
  const float z = view->GetGroundLevelApprox(x, y, &found);
  if (level != nullptr) *level = found;
  return z;
}

float OTWDriverClass::GetApproxGroundLevel(float x, float y) {
  const NamedLockGuard guard(updateLock);
  CreateViewpoint(0);
  TViewPoint* view = NearestViewpoint(x, y, true);
  return view != nullptr ? view->GetGroundLevelApprox(x, y) : 0.0f;
}

void OTWDriverClass::GetAreaFloorAndCeiling(float* floor, float* ceiling, float x, float y) {
  *floor = 0.0f;
  *ceiling = 0.0f;
  const NamedLockGuard guard(updateLock);
  CreateViewpoint(0);
  // At (0, 0) the display asks for its own viewpoint's extremes: the sessions are not visited.
  TViewPoint* view = NearestViewpoint(x, y, x != 0.0f && y != 0.0f);
  if (view != nullptr) view->GetAreaFloorAndCeiling(floor, ceiling);
}

int OTWDriverClass::GetGroundIntersection(const float* angles, Tpoint* point) {
  const NamedLockGuard guard(updateLock);
  CreateViewpoint(0);
  if (!MainViewpointUsable()) return 0;
  const float yaw = angles[0], pitch = angles[1];
  // A unit vector in axes where z points down: yaw 0 and pitch pi/6 give about (0.866, 0, -0.5),
  // so a positive pitch looks up. The caller's point is written only on a hit.
  const Tpoint direction{std::cos(pitch) * std::cos(yaw), std::cos(pitch) * std::sin(yaw), -std::sin(pitch)};
  Tpoint hit{};
  if (viewpoint->GetGroundIntersection(&direction, &hit) == 0) return 0;
  *point = hit;
  return 1;
}

int OTWDriverClass::CheckLOS(VuEntity* a, VuEntity* b) {
  // Counted before the null test, so calls with a missing entity are included. Relaxed order is
  // enough for a plain counter.
  lineOfSightCalls.fetch_add(1, std::memory_order_relaxed);
  if (a == nullptr || b == nullptr) return 0;
  const NamedLockGuard guard(updateLock);
  CreateViewpoint(0);
  const Tpoint from{static_cast<float>(a->XPos()), static_cast<float>(a->YPos()), static_cast<float>(a->ZPos())};
  Tpoint to{static_cast<float>(b->XPos()), static_cast<float>(b->YPos()), static_cast<float>(b->ZPos())};
  if (losFromCamera.load(std::memory_order_relaxed)) {
    to = Tpoint{from.x + static_cast<float>(cameraOffset[0]), from.y + static_cast<float>(cameraOffset[1]),
                from.z + static_cast<float>(cameraOffset[2])};
  }
  TViewPoint* view = NearestViewpointToLine(from.x, from.y, to.x, to.y);
  if (view == nullptr) return 0;
  const int clear = view->CheckLOS(&from, &to);
  // Without g_bNewLOSCode a blocked result is tried again from the other end, so the line counts
  // as clear if either direction is.
  if (clear == 0 && !g_bNewLOSCode) return view->CheckLOS(&to, &from);
  return clear;
}

// Asks the main viewpoint alone, with no set-up call, and answers 1 when it or an entity is
// missing, where CheckLOS answers 0.
int OTWDriverClass::CheckCloudLOS(VuEntity* a, VuEntity* b) {
  if (a == nullptr || b == nullptr) return 1;
  const NamedLockGuard guard(updateLock);
  if (viewpoint == nullptr) return 1;
  const Tpoint from{static_cast<float>(a->XPos()), static_cast<float>(a->YPos()), static_cast<float>(a->ZPos())};
  const Tpoint to{static_cast<float>(b->XPos()), static_cast<float>(b->YPos()), static_cast<float>(b->ZPos())};
  return viewpoint->CloudLineOfSight(from, to);
}

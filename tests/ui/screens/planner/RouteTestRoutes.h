#pragma once
// Routes for the planner's tests: waypoints on cells with times, speeds and flags, linked in order.
#include <initializer_list>
#include <vector>

#include "campaign/map/WayPoint.h"

struct TestPoint {
  int x, y;
  CampaignTime arrival;
  CampaignTime station;
  float speed;
  uint32_t flags;
};

class TestRoute {
 public:
  explicit TestRoute(std::initializer_list<TestPoint> points) {
    WayPointClass* last = nullptr;
    for (const TestPoint& p : points) {
      auto* w = new WayPointClass();
      w->SetWPLocation(static_cast<GridIndex>(p.x), static_cast<GridIndex>(p.y));
      w->SetWPArrive(p.arrival);
      w->SetWPDepartTime(p.arrival + p.station);
      w->SetWPFlags(p.flags);
      if (last == nullptr) {
        first_.reset(w);
      } else {
        last->SetNextWP(w);
      }
      w->SetWPSpeed(p.speed);
      points_.push_back(w);
      last = w;
    }
  }
  // 1-based, as the planner numbers them.
  WayPointClass* operator[](int n) const { return points_[static_cast<size_t>(n - 1)]; }
  int size() const { return static_cast<int>(points_.size()); }
  WayPointClass* first() const { return first_.get(); }

 private:
  WayPointList first_;
  std::vector<WayPointClass*> points_;
};

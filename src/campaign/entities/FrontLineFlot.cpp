// The FLOT: the midpoints between facing front objectives of different teams, spaced out, and
// sorted along the front by a key that follows the front's direction.
#include <cmath>
#include <cstdint>
#include <numbers>

#include "app/NamedCriticalSection.h"
#include "app/log/LogFile.h"
#include "campaign/entities/CampBase.h"
#include "campaign/entities/CampListWalk.h"
#include "campaign/entities/CampOrderedList.h"
#include "campaign/entities/CampaignLists.h"
#include "campaign/entities/FrontLine.h"
#include "platform/Time.h"
#include "vortlib/entities/VortanLists.h"
#include "vu/core/VuIterator.h"
#include "vu/core/VuLinkedList.h"

FlotState gFlot;

namespace {

// A slope this flat sorts by x; this steep, by y; between, by the projection. Beyond
// kSteepFit the angle comes from the regression of x on y, which is better conditioned there.
constexpr double kFlatSlope = 0.2;
constexpr double kSteepSlope = 5.0;
constexpr double kSteepFit = 3.0;

// Every midpoint of two facing front objectives of different teams, in list and link order.
template <class Visit>
void ForEachFrontMidpoint(Visit visit) {
  ForEachCampEntityIn(FrontList, [&](CampBaseClass* front) {
    GridIndex fx = 0, fy = 0;
    front->GetLocation(&fx, &fy);
    for (int i = 0; i < front->NumLinks(); ++i) {
      const CampBaseClass* link = front->GetLinkedObjective(i);
      if (link == nullptr || (link->GetObjectiveFlags() & ObjectiveLine::front) == 0) continue;
      if (link->GetTeam() == front->GetTeam()) continue;
      GridIndex lx = 0, ly = 0;
      link->GetLocation(&lx, &ly);
      visit(static_cast<GridIndex>((fx + lx) / 2), static_cast<GridIndex>((fy + ly) / 2));
    }
  });
}

bool NearAPoint(GridIndex x, GridIndex y, float spacingSquared) {
  for (const CampListNode* node = FLOTList->Head(); node != nullptr; node = node->next) {
    GridIndex px = 0, py = 0;
    UnpackGridXY(CampOrderedList::PointOf(node), &px, &py);
    if (static_cast<float>(GridDistanceSquared(x, y, px, py)) < spacingSquared) return true;
  }
  return false;
}

}  // namespace

FlotFit FitFlot(const std::vector<uint32_t>& packedPoints) {
  FlotFit fit;
  const size_t n = std::min<size_t>(packedPoints.size(), kFlotFitPoints);
  if (n < 2) return fit;
  // Sums of whole cells are exact in 64 bits, so a front that runs exactly north-south or
  // east-west shows a variance of exactly zero.
  int64_t sx = 0, sy = 0, sxx = 0, syy = 0, sxy = 0;
  for (size_t i = 0; i < n; ++i) {
    GridIndex x = 0, y = 0;
    UnpackGridXY(packedPoints[i], &x, &y);
    sx += x;
    sy += y;
    sxx += int64_t{x} * x;
    syy += int64_t{y} * y;
    sxy += int64_t{x} * y;
  }
  const auto count = static_cast<int64_t>(n);
  const int64_t varianceX = count * sxx - sx * sx;
  const int64_t varianceY = count * syy - sy * sy;
  const int64_t covariance = count * sxy - sx * sy;
  if (varianceX == 0 && varianceY == 0) return fit;  // one place only
  if (varianceX == 0) {
    fit.orientation = FlotOrientation::byY;
    fit.angle = std::numbers::pi_v<float> / 2.0f;
    return fit;
  }
  if (varianceY == 0 || covariance == 0) return fit;  // east-west, or no direction at all
  const double b = static_cast<double>(covariance) / static_cast<double>(varianceX);
  const double inverseC = static_cast<double>(varianceY) / static_cast<double>(covariance);
  fit.angle = static_cast<float>(std::fabs(b) > kSteepFit ? std::atan(inverseC) : std::atan(b));
  if (std::fabs(b) < kFlatSlope || std::fabs(inverseC) < kFlatSlope) {
    fit.orientation = FlotOrientation::byX;
  } else if (std::fabs(b) > kSteepSlope || std::fabs(inverseC) > kSteepSlope) {
    fit.orientation = FlotOrientation::byY;
  } else {
    fit.orientation = FlotOrientation::byProjection;
  }
  return fit;
}

int32_t FlotKey(const FlotFit& fit, GridIndex x, GridIndex y) {
  switch (fit.orientation) {
    case FlotOrientation::byY: return y;
    case FlotOrientation::byProjection:
      return static_cast<int32_t>(y * std::sin(fit.angle) + x * std::cos(fit.angle));
    default: return x;
  }
}

void RebuildFLOT() {
  if (FLOTList == nullptr) return;
  const NamedLockGuard flot(FLOTCritical);
  const uint32_t start = platform::GetTickCount();
  const float spacingSquared = gFlot.sortDistance * gFlot.sortDistance;
  FLOTList->Purge();
  std::vector<uint32_t> points;
  ForEachFrontMidpoint([&](GridIndex x, GridIndex y) {
    if (points.size() >= static_cast<size_t>(kFlotFitPoints) || NearAPoint(x, y, spacingSquared)) return;
    points.push_back(PackGridXY(x, y));
    FLOTList->AddPoint(y, points.back());
  });
  FLOTList->Purge();
  const FlotFit fit = FitFlot(points);
  gFlot.orientation = fit.orientation;
  gFlot.angle = fit.angle;
  ForEachFrontMidpoint([&](GridIndex x, GridIndex y) {
    if (!NearAPoint(x, y, spacingSquared)) FLOTList->AddPoint(FlotKey(fit, x, y), PackGridXY(x, y));
  });
  LogPrint(LogCat::campaign, LogLevel::trace, "FLOT Rebuild time: %d ms\n",
           static_cast<int>(platform::GetTickCount() - start));
}

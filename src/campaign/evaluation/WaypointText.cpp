// The steerpoint texts of the briefings, from the string table and the route.
#include "campaign/evaluation/WaypointText.h"

#include <cmath>

#include "campaign/core/CampaignSimHooks.h"
#include "campaign/entities/FindGeometry.h"
#include "campaign/files/CampaignText.h"
#include "campaign/map/WayPoint.h"

namespace {

// Also the base of the description texts, where the action is added to it. A steerpoint without an
// action therefore gets this same entry.
constexpr int kNoValue = 1650;
// Runs parallel to kRouteNames: the flag at one index has its name at the same index there.
constexpr uint32_t kRouteFlags[] = {0x4, 0x8, 0x10, 0x20};
constexpr int kRouteNames[] = {31, 32, 33, 9};
constexpr uint32_t kAlternate = 0x400, kStation = 0x40, kPreviousAltitude = 0x800;
constexpr int kRefuel = 4;
constexpr float kCellsToMiles = 0.5398847f;

void NoValue(std::string& text) { AppendIndexedString(kNoValue, text); }

// The route action is used when the steerpoint has no action of its own; 0 means it has neither.
int ActionOf(const WayPointClass* w) { return w->GetWPAction() != 0 ? w->GetWPAction() : w->GetWPRouteAction(); }

// No leg value without a previous steerpoint, for refuelling and for the alternate airbase.
bool HasLeg(const WayPointClass* w, const WayPointClass* previous) {
  return w != nullptr && previous != nullptr && w->GetWPAction() != kRefuel && (w->GetWPFlags() & kAlternate) == 0;
}

// Needs a steerpoint that is not null; callers check first. With the flag set, the altitude is the
// previous steerpoint's, or its own if there is none before it.
int AltitudeFeet(const WayPointClass* w, const WayPointClass* previous) {
  const WayPointClass* from = (w->GetWPFlags() & kPreviousAltitude) != 0 && previous != nullptr ? previous : w;
  return from->GetWPAltitude();
}

}  // namespace

void AppendWaypointAction(const WayPointClass* w, std::string& text) {
  if (w == nullptr) return NoValue(text);
  if (const int action = ActionOf(w); action != 0) {
    AppendIndexedString(350 + action, text);
    return;
  }
  int name = 0;
  // The first flag in table order wins when several are set. Flag 0x10 gives entry 350 + 33 = 383,
  // and no flag gives entry 350.
  for (size_t i = 0; i < std::size(kRouteFlags); ++i) {
    if ((w->GetWPFlags() & kRouteFlags[i]) != 0) {
      name = kRouteNames[i];
      break;
    }
  }
  AppendIndexedString(350 + name, text);
}

void AppendWaypointTime(const WayPointClass* w, std::string& text) {
  // HasLeg is not used here, because an arrival time needs no previous steerpoint: the first one
  // on the route shows its time.
  if (w == nullptr || (w->GetWPFlags() & kAlternate) != 0 || w->GetWPAction() == kRefuel) return NoValue(text);
  AppendTime(w->GetWPArrivalTime(), text, true);
}

void AppendWaypointDistance(const WayPointClass* w, const WayPointClass* previous, std::string& text) {
  if (!HasLeg(w, previous)) return NoValue(text);
  const float cells = GridDistance(previous->GetWPX(), previous->GetWPY(), w->GetWPX(), w->GetWPY());
  // 10 cells give 5.4.
  AppendFloat(cells * kCellsToMiles, 1, text);
}

void AppendWaypointSpeed(const WayPointClass* w, const WayPointClass* previous, std::string& text) {
  if (!HasLeg(w, previous)) return NoValue(text);
  // The speed is scaled from cells to miles like the distance, then corrected for the altitude
  // that the briefing shows for this steerpoint.
  const float calibrated = CalibratedAirspeed(w->GetWPSpeed() * kCellsToMiles, AltitudeFeet(w, previous));
  AppendNumber(static_cast<int>(std::lround((calibrated + 2.5f) / 5.0f)) * 5, text);
}

int AppendWaypointAltitude(const WayPointClass* w, const WayPointClass* previous, std::string& text) {
  if (w == nullptr) {
    NoValue(text);
    return 0;
  }
  const int feet = AltitudeFeet(w, previous);
  // The text then shows no value, but the caller still receives the altitude as it was read, 0 or
  // below.
  if (feet < 1) {
    NoValue(text);
    return feet;
  }
  // 25500 feet is shown as 25.5.
  AppendFloat(static_cast<float>(feet) / 1000.0f, 1, text);
  return feet;
}

void AppendWaypointDescription(const WayPointClass* w, std::string& text) {
  if (w == nullptr) return NoValue(text);
  // The order decides for a steerpoint with several marks: the alternate airbase comes first, then
  // the station, then the action.
  if ((w->GetWPFlags() & kAlternate) != 0) return AppendIndexedString(237, text);
  if ((w->GetWPFlags() & kStation) != 0) return AppendIndexedString(247, text);
  AppendIndexedString(kNoValue + ActionOf(w), text);
}

void AppendWaypointHeading(const WayPointClass* w, const WayPointClass* previous, std::string& text) {
  if (!HasLeg(w, previous)) return NoValue(text);
  int heading = static_cast<int>(std::lround(AngleTo(previous->GetWPX(), previous->GetWPY(), w->GetWPX(), w->GetWPY()) * 57.29578f + 0.5f));
  // One full turn brings a negative angle into the compass, so -90 becomes 270.
  if (heading < 0) heading += 360;
  AppendNumber(heading, text);
}

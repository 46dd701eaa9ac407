// The single briefing lines of the kneeboard and the mission screens.
#include <cstdio>
#include <string>

#include "app/NamedCriticalSection.h"
#include "campaign/entities/Find.h"
#include "campaign/evaluation/BriefScriptLocal.h"
#include "campaign/evaluation/BriefingDocument.h"
#include "campaign/evaluation/MissionEvaluation.h"
#include "campaign/evaluation/WaypointText.h"
#include "campaign/files/CampaignText.h"
#include "campaign/map/WayPoint.h"
#include "campaign/units/base/Unit.h"
#include "vortlib/entities/GameThreads.h"

namespace {

// Answers requests for one line of text, chosen by number, into a caller's buffer.
// `GetBriefingLine` blanks the buffer, takes `campCritical` and then sorts the kinds by what they
// need: the two fixed texts need nothing, the steerpoint rows can do without an evaluation, and
// the rest require one. Text goes out through `snprintf`, which cuts it to fit and terminates it;
// a shortened line still counts as success and returns 1.
int Put(const std::string& text, char* buffer, size_t size) {
  std::snprintf(buffer, size, "%s", text.c_str());
  return 1;
}

// Runs the script into a temporary text sink, then joins the flushed part and the unflushed
// remainder in that order.
std::string ScriptLine(MissionEvaluationClass* e, const char* script, FlightEvalRecord* record) {
  BriefDocumentText out;
  std::string line;
  RunBriefScript(script, line, &out, e, record);
  return out.Text() + line;
}

// An action or description beginning with "-" stands for none.
std::string Shown(std::string text) { return !text.empty() && text.front() == '-' ? std::string() : text; }

// The steerpoint index steps along the route: from the player flight's first steerpoint, or
// without one from the current steerpoint.
const WayPointClass* RouteWaypoint(const FlightEvalRecord* f, int index) {
  const WayPointClass* w = BriefGlobals().waypoint;
  if (f != nullptr) {
    const UnitClass* flight = brief_local::UnitOf(FindUnitById(f->flightId));
    // A player flight whose unit is not found gives no route at all; it does not fall back to the
    // current steerpoint.
    w = flight != nullptr ? flight->GetFirstUnitWP() : nullptr;
  }
  for (int i = 0; w != nullptr && i < index; ++i) w = w->GetNextWP();
  // A negative index never enters the loop, which would otherwise hand back the starting
  // steerpoint.
  return index < 0 ? nullptr : w;
}

int WaypointRow(const FlightEvalRecord* f, int kind, int index, char* buffer, size_t size) {
  const WayPointClass* w = RouteWaypoint(f, index);
  if (w == nullptr) return -1;
  const WayPointClass* previous = w->GetPrevWP();
  std::string time, heading, speed, altitude, distance, action, description;
  AppendWaypointTime(w, time);
  AppendWaypointHeading(w, previous, heading);
  AppendWaypointSpeed(w, previous, speed);
  AppendWaypointAltitude(w, previous, altitude);
  AppendWaypointDistance(w, previous, distance);
  AppendWaypointAction(w, action);
  AppendWaypointDescription(w, description);
  // Replaced before any row is formatted, so a "-" text leaves its column blank in all three
  // kinds.
  action = Shown(action);
  description = Shown(description);
  if (kind == 10) return Put(description, buffer, size);
  if (kind == 9) {
    // Index 0 prints as steerpoint 1. The widths match the heading row of kind 7 and must change
    // together with it. They are minimums, so a longer text pushes the later columns to the right.
    std::snprintf(buffer, size, "%3d %8s %3s %3s %5s %5s %s", index + 1, time.c_str(), heading.c_str(), speed.c_str(),
                  altitude.c_str(), distance.c_str(), action.c_str());
    return 1;
  }
  std::snprintf(buffer, size, "%3d %8s %3s %3s %5s %5s %s %s", index + 1, time.c_str(), heading.c_str(), speed.c_str(),
                altitude.c_str(), distance.c_str(), action.c_str(), description.c_str());
  return 1;
}

FlightEvalRecord* RecordAt(MissionEvaluationClass* e, int index) {
  if (index < 0 || static_cast<size_t>(index) >= e->Flights().size()) return nullptr;
  return e->Flights()[static_cast<size_t>(index)].get();
}

}  // namespace

int GetBriefingLine(MissionEvaluationClass* e, int kind, int index, char* buffer, size_t size) {
  if (buffer == nullptr || size == 0) return -1;
  // Done before anything can fail, so a caller who ignores a -1 still finds an empty string.
  buffer[0] = '\0';
  const NamedLockGuard lock(campCritical);
  if (kind == 3) return Put(IndexedString(107), buffer, size);
  if (kind == 7) {
    std::snprintf(buffer, size, "%3s %8s %3s %3s %5s %5s %s %s", "Wpt", "Time", "Hdg", "Spd", "Alt", "Dist", "", "");
    return 1;
  }
  FlightEvalRecord* f = e != nullptr ? e->PlayerFlight() : nullptr;
  // Stands before the evaluation check because `RouteWaypoint` accepts a null flight and then
  // starts from the current steerpoint.
  if (kind >= 8 && kind <= 10) return WaypointRow(f, kind, index, buffer, size);
  if (e == nullptr) return -1;
  switch (kind) {
    case 1:
      if (f == nullptr || e->PlayerPilot() == nullptr) return -1;
      // Slots count from 0 and are shown from 1, joined without a space: the name "Cobra1" with
      // slot 1 gives "Cobra12".
      return Put(std::string(f->name) + std::to_string(e->playerAircraftSlot + 1), buffer, size);
    case 2:
      return f != nullptr ? Put(ScriptLine(e, "task.gbd", f), buffer, size) : -1;
    case 4:
      return e->PrimaryFlight() != nullptr ? Put(ScriptLine(e, "mission.gbd", e->PrimaryFlight()), buffer, size) : -1;
    case 5:
    case 6: {
      const FlightEvalRecord* record = RecordAt(e, index);
      if (record == nullptr) return -1;
      // Mission 5, for example, reads entry 305.
      return Put(kind == 5 ? std::string(record->name) : IndexedString(300 + record->mission), buffer, size);
    }
    default:
      return -1;
  }
}

int GetBriefingLine(int kind, int index, char* buffer, size_t size) {
  return GetBriefingLine(TheMissionEvaluation(), kind, index, buffer, size);
}

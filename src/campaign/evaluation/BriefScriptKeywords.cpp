// The scripts' directives and output keywords.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "campaign/entities/CampListWalk.h"
#include "campaign/entities/CampaignLists.h"
#include "campaign/entities/Find.h"
#include "campaign/evaluation/BriefScriptLocal.h"
#include "campaign/evaluation/WaypointText.h"
#include "campaign/files/CampaignText.h"
#include "campaign/map/WayPoint.h"
#include "campaign/objectives/CampaignTextFormat.h"
#include "campaign/objectives/Objective.h"
#include "campaign/teams/Team.h"
#include "campaign/units/base/Unit.h"
#include "vortlib/classtable/ClassData.h"
#include "vu/base/VuEntityType.h"

namespace brief_local {
namespace {

// Turns single script lines into briefing text. RunDirective acts on '#' lines, changing layout or
// stepping the pilot, weapon and data positions kept in the evaluation, while RunKeyword looks up
// one keyword and appends its text to the line being assembled. Keywords that list things run a
// nested script per item, so they first store the item in BriefGlobals().entity or
// scriptDataIndex, where the nested script's own keywords read it. That state is shared by all
// nesting levels and isn't restored afterwards. Pending text has to be flushed before a tab,
// colour or font change reaches the output.
constexpr size_t kTextLength = 1024;
constexpr int kPilotSlots = 4;
constexpr int kFeatureLimit = 32;

// Right-aligned in a field of 40.
std::string Field40(const std::string& value) { return value.size() >= 40 ? value : std::string(40 - value.size(), ' ') + value; }

// The number is padded to 40 characters before the label is added, so numbers line up on the right
// and the label hangs behind the column.
std::string WaypointAltitude() {
  std::string value;
  const int feet = AppendWaypointAltitude(BriefGlobals().waypoint, BriefGlobals().previousWaypoint, value);
  std::string text = Field40(value);
  // Below 1 foot the value stands without a label. From there 4999 takes entry 1606 and 5000 takes
  // entry 1605.
  if (feet >= 1) text += Entry(feet >= 5000 ? 1605 : 1606);
  return text;
}

// Describes the height change towards the next waypoint. Entry 1650 stands for "nothing to
// report": no waypoint, no following one, action 7 or 4, or equal altitudes.
std::string WaypointClimb() {
  const WayPointClass* w = BriefGlobals().waypoint;
  if (w == nullptr) return Entry(1650);
  const WayPointClass* next = w->GetNextWP();
  if (next == nullptr || w->GetWPAction() == 7 || w->GetWPAction() == 4 || next->GetWPAltitude() == w->GetWPAltitude()) {
    return Entry(1650);
  }
  // Flag 0x800 reports this waypoint's own altitude instead of the next one's. It is tested after
  // the equality check, so a level leg gives entry 1650 even with the flag set.
  if ((w->GetWPFlags() & 0x800) != 0) return Entry(1600) + std::to_string(w->GetWPAltitudeTens() * 10);
  const bool climb = next->GetWPAltitude() > w->GetWPAltitude();
  // The stored altitude is in tens, so 250 prints as 2500. The direction picks the entry, and the
  // number is the altitude to be reached, not the difference.
  return Entry(climb ? 1601 : 1602) + std::to_string(next->GetWPAltitudeTens() * 10);
}

// Runs a nested script with the current entity set; the shared indexes stay as they are.
void RunNested(BriefRun& run, const char* script) {
  // Line and output are passed on, so nested text continues the caller's current line. The font
  // and the two target pointers of this run are not handed over.
  RunBriefScript(script, run.line, run.output, &run.evaluation, &run.flight);
}

// Collects units of class type 3 standing in exactly the target's grid cell, then runs a script
// for each. Collecting first keeps the scripts from running in the middle of the list walk.
void EnemySquadrons(BriefRun& run) {
  MissionEvaluationClass& e = run.evaluation;
  BriefScriptGlobals& g = BriefGlobals();
  std::vector<UnitClass*> squadrons;
  ForEachCampEntityIn(AllAirList, [&](CampBaseClass* entity) {
    UnitClass* unit = UnitOf(entity);
    if (unit == nullptr || unit->GetClassType() != 3) return;
    GridIndex x = 0, y = 0;
    unit->GetLocation(&x, &y);
    if (x == static_cast<GridIndex>(e.targetX) && y == static_cast<GridIndex>(e.targetY)) squadrons.push_back(unit);
  });
  for (UnitClass* unit : squadrons) {
    g.entity = unit;
    const int subtype = unit->ClassByte(VU_STYPE);
    // InterceptorName falls back on this global when no interceptor flight is found. The last unit
    // of subtype 8 or 9 wins, and an earlier value stays when none matches.
    if (subtype == 8 || subtype == 9) g.enemySquadron = unit;
    RunNested(run, "Squad.b");
  }
  if (squadrons.empty()) RunNested(run, "NoSquad.b");
}

// Runs a script for each distinct feature name among the flight's targets. Does nothing unless the
// package target is an objective.
void BestFeatures(BriefRun& run) {
  MissionEvaluationClass& e = run.evaluation;
  if (AsObjective(run.packageTarget) == nullptr) return;
  std::vector<std::string> shown;
  for (uint8_t feature : run.flight.targetFeatures) {
    if (feature >= kFeatureLimit) continue;
    const std::string name = FeatureName(run.packageTarget, feature);
    // Duplicates are judged by name, not index: two features of the same class are listed once,
    // under the first one's index.
    if (std::find(shown.begin(), shown.end(), name) != shown.end()) continue;
    shown.push_back(name);
    // Set again on each pass because a nested script may have pointed the shared entity elsewhere.
    // ENTITY_ELEMENT_NAME needs both this and the data index below.
    BriefGlobals().entity = run.packageTarget;
    e.scriptDataIndex = feature;
    RunNested(run, "Feature.b");
  }
}

// The given entry is a text with two placeholders, filled in order with the objective's name and
// the start time of the player team's ground action. Without a team object nothing is appended.
void PlannedAction(BriefRun& run, int entry) {
  const TeamClass* team = GetTeamObject(run.evaluation.playerTeam);
  if (team == nullptr) return;
  const TeamGroundAction& action = team->Data().groundAction;
  run.Append(SubstituteText(kTextLength, Entry(entry),
                            {GetEntityName(FindCampEntityById(action.objective), ' ', ' '), GetTimeString(action.start, true)}));
}

// scriptDataIndex has two meanings here: a feature number when the entity is an objective, a
// vehicle slot when it is a unit.
std::string ElementName(MissionEvaluationClass& e) {
  CampBaseClass* entity = BriefGlobals().entity;
  if (AsObjective(entity) != nullptr) return FeatureName(entity, e.scriptDataIndex);
  UnitClass* unit = UnitOf(entity);
  // "#INC DATA" raises the index without a limit, so it has to be checked before it indexes the
  // VehicleType array.
  if (unit == nullptr || e.scriptDataIndex < 0 || e.scriptDataIndex >= VehicleClassSlots()) return {};
  // A unit without class data passes index 0, which ClassNameOf turns into an empty name.
  return ClassNameOf(unit->GetUnitClassData() != nullptr ? unit->GetUnitClassData()->VehicleType[e.scriptDataIndex] : 0);
}

// An objective gives its status as it is; a unit gives the whole percentage of its vehicles left,
// so 5 of 8 prints 62. A full strength of 0 prints 0 rather than dividing by it.
std::string Operational() {
  CampBaseClass* entity = BriefGlobals().entity;
  if (ObjectiveClass* objective = AsObjective(entity)) return std::to_string(objective->GetObjectiveStatus());
  UnitClass* unit = UnitOf(entity);
  if (unit == nullptr) return {};
  const int full = unit->CountFullStrength();
  return std::to_string(full > 0 ? unit->CountVehicles() * 100 / full : 0);
}

// Takes the next piece off the shared event text, so repeated SHOW_EVENT keywords walk through it.
// The last piece has no '@' and leaves the text empty.
std::string ShowEvent() {
  std::string& event = BriefGlobals().eventText;
  const size_t at = event.find('@');
  if (at == std::string::npos) {
    std::string all = event;
    event.clear();
    return all;
  }
  std::string head = event.substr(0, at);
  // Drops the '@' and the two characters behind it: "Hit@12Tank" returns "Hit" and leaves "Tank".
  // The length test matters because substr throws when it starts beyond the end, as it would for
  // "Hit@1".
  event = at + 3 <= event.size() ? event.substr(at + 3) : std::string();
  return head;
}

}  // namespace


// Without an output the line is still flushed and the font still tracked, so a run's state
// develops the same way with or without one.
bool RunDirective(BriefRun& run, std::string_view text) {
  MissionEvaluationClass& e = run.evaluation;
  if (StartsWith(text, "#EOL")) {
    run.NewLine();
  } else if (StartsWith(text, "#SPACE")) {
    run.Append(" ");
  } else if (StartsWith(text, "#TAB")) {
    run.Flush();
    // The second argument is the keyword's length including '#', from which NumberAfter finds the
    // number.
    if (run.output != nullptr) run.output->BriefTab(NumberAfter(text, 4));
  } else if (StartsWith(text, "#COLOR")) {
    run.Flush();
    if (run.output != nullptr) run.output->BriefColor(NumberAfter(text, 6));
  } else if (StartsWith(text, "#FONT")) {
    run.Flush();
    run.font = NumberAfter(text, 5);
    if (run.output != nullptr) run.output->BriefFont(run.font);
  } else if (StartsWith(text, "#ENDFONT")) {
    run.Flush();
    // -1 is also the value a BriefRun starts with, so this returns to the state of having no font
    // chosen.
    run.font = -1;
    if (run.output != nullptr) run.output->BriefFont(-1);
  } else if (StartsWith(text, "#INC")) {
    std::string_view what = text.substr(4);
    while (!what.empty() && what.front() == ' ') what.remove_prefix(1);
    if (StartsWith(what, "PILOT")) {
      // Moves to the next occupied aircraft slot and skips empty ones: from slot 1 with slot 2
      // empty it lands on slot 3. Past the last slot the pilot becomes null, and a further step
      // from null starts again at slot 0.
      const int from = e.scriptPilot != nullptr ? e.scriptPilot->aircraftSlot + 1 : 0;
      e.scriptPilot = nullptr;
      for (int slot = from; slot < kPilotSlots && e.scriptPilot == nullptr; ++slot) e.scriptPilot = PilotInAircraftSlot(run.flight, slot);
    } else if (StartsWith(what, "WEAPON")) {
      // Neither index is limited here. The readers, such as CurrentWeapon and ThreatAt, check the
      // range and yield null beyond it.
      ++e.scriptWeaponIndex;
    } else if (StartsWith(what, "DATA")) {
      ++e.scriptDataIndex;
    }
  } else {
    // Only an unknown directive gets here. An "#INC" with an unknown word changes nothing but
    // still counts as handled.
    return false;
  }
  return true;
}

// Each branch sets out, which is appended once at the end. A keyword with missing data, or an
// unknown one, leaves it empty and so adds nothing.
void RunKeyword(BriefRun& run, std::string_view text) {
  MissionEvaluationClass& e = run.evaluation;
  FlightEvalRecord& f = run.flight;
  BriefScriptGlobals& g = BriefGlobals();
  const std::string_view word = text.substr(0, text.find(' '));
  // Compares the whole first word, for keywords without arguments. The prefix test below it is for
  // keywords whose arguments may follow directly, so a new keyword that begins with such a prefix
  // must be tested before it.
  auto is = [&](std::string_view name) { return word == name; };
  auto starts = [&](std::string_view name) { return StartsWith(text, name); };
  PilotEvalRecord* pilot = e.scriptPilot;
  const WeaponEvalRecord* weapon = CurrentWeapon(e);
  const CampaignWeatherReport* weather = nullptr;
  CampaignWeatherReport report;
  // Fetches the report for the target's cell on first use and keeps it for this call, so other
  // keywords cost no weather look-up and VISIBILITY_TXT, which asks twice, makes just one.
  auto Weather = [&]() -> const CampaignWeatherReport& {
    if (weather == nullptr) {
      report = WeatherReportAt(static_cast<int16_t>(e.targetX), static_cast<int16_t>(e.targetY));
      weather = &report;
    }
    return *weather;
  };
  std::string out;

  // A line starting with a digit from 1 to 9 names a text entry directly. Parsing stops at the
  // first non-digit, and a number too large for an int leaves entry at 0.
  if (!text.empty() && text[0] >= '1' && text[0] <= '9') {
    int entry = 0;
    std::from_chars(text.data(), text.data() + text.size(), entry);
    out = Entry(entry);
  } else if (is("FLIGHT_NUM")) {
    out = std::to_string(f.campId);
  } else if (is("FLIGHT_NAME")) {
    out = f.name;
  } else if (is("PLANE_NAME")) {
    // Slots count from 0 but are shown from 1, so the aircraft in slot 1 gets a 2 behind the
    // flight's name.
    out = std::string(f.name) + (pilot != nullptr ? std::to_string(pilot->aircraftSlot + 1) : std::string());
  } else if (is("MISSION_NAME")) {
    out = Entry(300 + f.mission);
  } else if (is("OLD_MISSION_NAME")) {
    out = Entry(300 + f.plannedMission);
  } else if (starts("MISSION_DESCRIPTION")) {
    const size_t n = std::string_view("MISSION_DESCRIPTION").size();
    const int d = NumberAfter(text, n);
    // The search starts behind the keyword because "MISSION_DESCRIPTION" itself contains the
    // letter O. An O there selects the planned mission.
    const size_t o = text.find('O', n);
    // Descriptions lie in blocks of 50 entries, numbered from 1: description 2 of mission 7 is 400
    // + 50 + 7 = 457.
    out = Entry(400 + 50 * (d - 1) + (o != std::string_view::npos ? f.plannedMission : f.mission));
  } else if (starts("OLD_MISSION_DESCRIPTION")) {
    out = Entry(400 + 50 * (NumberAfter(text, std::string_view("OLD_MISSION_DESCRIPTION").size()) - 1) + f.plannedMission);
  } else if (starts("PACKAGE_MISSION_DESCRIPTION")) {
    out = Entry(900 + 50 * (NumberAfter(text, std::string_view("PACKAGE_MISSION_DESCRIPTION").size()) - 1) + e.packageMission);
  } else if (starts("PACKAGE_TARGET_NAME")) {
    out = NameWithForm(run.packageTarget, text, std::string_view("PACKAGE_TARGET_NAME").size());
  } else if (starts("OLD_TARGET_")) {
    out = Entry(168);
  } else if (starts("TARGET_NAME")) {
    out = NameWithForm(run.target, text, std::string_view("TARGET_NAME").size());
  } else if (is("TARGET_VEHICLE_NAME")) {
    out = FirstVehicleName(UnitOf(run.packageTarget));
  } else if (is("TARGET_OWNER")) {
    if (run.packageTarget != nullptr) out = CountryName(run.packageTarget->GetOwner());
  } else if (is("PACKAGE_TARGET_BUILDING")) {
    if (e.PrimaryFlight() != nullptr) out = FeatureName(run.packageTarget, e.PrimaryFlight()->targetFeature);
  } else if (is("TARGET_BUILDING")) {
    out = FeatureName(run.target, f.targetFeature);
  } else if (is("INTERCEPTOR_NAME")) {
    out = InterceptorName(e);
  } else if (is("AWACS_NAME")) {
    // The slot numbers must agree with those LocationAt uses for the same support flights.
    // SupportName sends its label and a tab ahead itself; only the aircraft text comes back in
    // out.
    out = SupportName(e, 1, 220, run);
  } else if (is("JSTAR_NAME")) {
    out = SupportName(e, 2, 221, run);
  } else if (is("TANKER_NAME")) {
    out = SupportName(e, 4, 222, run);
  } else if (is("ECM_NAME")) {
    out = SupportName(e, 3, 260, run);
  } else if (starts("CONTEXT_STR")) {
    out = ContextText(run, text);
  } else if (starts("RESULT_STR")) {
    out = ResultText(run, text);
  } else if (is("TE_SUCCESS")) {
    out = Entry(1150 + TacticalResultText());
  } else if (is("NUM_AIRCRAFT")) {
    // The count is used as a text index, not printed as digits; FRIENDLY_LOSSES works the same
    // way.
    out = Entry(f.aircraftAtStart);
  } else if (is("AIRCRAFT_TYPE")) {
    out = f.aircraftType;
  } else if (is("TIME_ON_TARGET") || is("TIME_ON_STATION_LABEL")) {
    out = GetTimeString(e.timeOnTarget, true);
  } else if (is("ACTUAL_TIME_ON_TARGET")) {
    out = ActualTimeOnTarget(e);
  } else if (is("PATROL_TIME")) {
    out = GetTimeString(e.patrolTime, true);
  } else if (is("ALTERNATE_STRIP_NAME")) {
    if (CampBaseClass* strip = FindCampEntityById(e.alternateStrip)) out = GetEntityName(strip, ' ', ' ');
  } else if (starts("GENERAL_LOCATION") || starts("SPECIFIC_LOCATION") || starts("NEAREST_LOCATION") || starts("THE_LOCATION")) {
    const size_t end = text.find("LOCATION") + 8;
    int16_t x = 0, y = 0;
    // The keyword's first letter, in lower case, selects the wording: g, s, n or t. Nothing is
    // printed when the place can't be found.
    if (LocationAt(e, text.substr(end), &x, &y)) AppendLocationText(static_cast<char>(text[0] - 'A' + 'a'), x, y, out);
  } else if (is("PACKAGE_SUCCESS")) {
    // Without a primary flight the package's own stored result is used instead.
    out = Entry(19 + (e.PrimaryFlight() != nullptr ? e.PrimaryFlight()->successLevel : e.packageSuccess));
  } else if (is("FLIGHT_SUCCESS")) {
    if (e.PlayerFlight() != nullptr) out = Entry(19 + e.PlayerFlight()->successLevel);
  } else if (is("PILOT_RATING")) {
    if (pilot != nullptr) out = Entry(10 + pilot->rating);
  } else if (is("PILOT_NAME")) {
    if (pilot != nullptr) out = pilot->name;
  } else if (is("PILOT_STATUS")) {
    if (pilot != nullptr) out = Entry(95 + pilot->pilotStatus);
  } else if (is("AA_KILLS") || is("AI_AA_KILLS")) {
    // The AI_ forms read the displaced pilot from the shared globals instead of the script's
    // current pilot.
    const PilotEvalRecord* p = is("AA_KILLS") ? pilot : g.displacedPilot;
    if (p != nullptr) out = std::to_string(p->aaKills);
  } else if (is("AG_KILLS") || is("AI_AG_KILLS")) {
    const PilotEvalRecord* p = is("AG_KILLS") ? pilot : g.displacedPilot;
    if (p != nullptr) out = std::to_string(p->agKills + p->asKills + p->anKills);
  } else if (is("FRIENDLY_LOSSES")) {
    out = Entry(e.friendlyLosses);
  } else if (is("LONG_MISSION_SUCCESS")) {
    out = LongMissionSuccess(f);
  } else if (is("PLANE_STATUS")) {
    if (pilot != nullptr) out = Entry(90 + pilot->aircraftStatus);
  } else if (is("SHOW_THREATS")) {
    for (int slot = 0; slot < MissionEvaluationClass::kThreats; ++slot) {
      if (ThreatAt(e, slot) == nullptr) continue;
      // THREAT_VEHICLE_NAME and the THREAT place of the location keywords read the slot from here.
      // After the loop the index stays at the last threat shown.
      e.scriptDataIndex = static_cast<int16_t>(slot);
      RunNested(run, "threat.b");
    }
  } else if (is("THREAT_VEHICLE_NAME")) {
    if (const EvalThreat* threat = ThreatAt(e, e.scriptDataIndex)) out = ClassNameOf(threat->vehicleType);
  } else if (is("WEAPON_LOAD")) {
    if (weapon != nullptr) out = std::to_string(weapon->startingLoad);
  } else if (is("WEAPON_NAME")) {
    if (weapon != nullptr) out = weapon->name;
  } else if (is("WEAPON_FIRED")) {
    if (weapon != nullptr) out = std::to_string(weapon->fired);
  } else if (is("WEAPON_HIT")) {
    if (weapon != nullptr) out = std::to_string(weapon->hit);
  } else if (is("WEAPON_MISSED")) {
    if (weapon != nullptr) out = std::to_string(weapon->missed);
  } else if (is("WEAPON_HIT_RATIO")) {
    // Whole percent, rounded down: 2 hits from 3 fired is 66. Nothing fired gives 0.
    if (weapon != nullptr) out = std::to_string(weapon->fired > 0 ? weapon->hit * 100 / weapon->fired : 0);
  } else if (is("SHOW_EVENT")) {
    out = ShowEvent();
  } else if (is("SHOW_RESULT")) {
    out = g.eventText;
    g.eventText.clear();
  } else if (is("WIND_HEADING")) {
    // Converts radians to degrees and turns the direction round by half a circle: 90 degrees
    // becomes 270, while 270 becomes 450 and is wrapped to 90.
    float degrees = Weather().windHeading * 57.29578f + 180.0f;
    if (degrees > 360.0f) degrees -= 360.0f;
    out = std::to_string(std::lround(degrees));
  } else if (is("WIND_SPEED")) {
    out = std::to_string(std::lround((Weather().windSpeed + 0.5f) * 0.5398062f));
  } else if (is("TEMPERATURE")) {
    out = std::to_string(std::lround(Weather().temperature));
  } else if (is("CLOUD_TYPE")) {
    // Uses the mean over five cells instead of the target cell's own report: 2.8 gives entry 600,
    // 4.6 gives 602, and 5.0 or more gives 603.
    const float cover = MeanCloudCover(static_cast<int16_t>(e.targetX), static_cast<int16_t>(e.targetY));
    out = Entry(cover < 3.0f ? 600 : (cover < 5.0f ? 602 : 603));
  } else if (is("CLOUD_BASE")) {
    out = std::to_string(static_cast<int>(Weather().cloudBase / 10.0f));
  } else if (is("CON_LAYER")) {
    out = std::to_string(static_cast<int>(Weather().contrailLayer));
  } else if (is("VISIBILITY")) {
    out = Visibility(Weather());
  } else if (is("VISIBILITY_TXT")) {
    out = Entry(VisibilityText((Weather().visibility[0] + Weather().visibility[1]) / 2.0f));
  } else if (is("WAYPOINT_NUM")) {
    out = std::to_string(e.scriptDataIndex);
  } else if (is("WAYPOINT_ACTION")) {
    AppendWaypointAction(g.waypoint, out);
  } else if (is("WAYPOINT_TIME")) {
    AppendWaypointTime(g.waypoint, out);
  } else if (is("WAYPOINT_DESC")) {
    AppendWaypointDescription(g.waypoint, out);
  } else if (is("WAYPOINT_DISTANCE") || is("WAYPOINT_HEADING") || is("WAYPOINT_SPEED")) {
    std::string value;
    if (is("WAYPOINT_DISTANCE")) AppendWaypointDistance(g.waypoint, g.previousWaypoint, value);
    if (is("WAYPOINT_HEADING")) AppendWaypointHeading(g.waypoint, g.previousWaypoint, value);
    if (is("WAYPOINT_SPEED")) AppendWaypointSpeed(g.waypoint, g.previousWaypoint, value);
    // Only one of the three conditions above can hold, so value contains a single figure when it
    // is padded to the column.
    out = Field40(value);
  } else if (is("WAYPOINT_ALT")) {
    out = WaypointAltitude();
  } else if (is("WAYPOINT_CLIMB")) {
    out = WaypointClimb();
  } else if (is("ENEMY_SQUADRONS")) {
    EnemySquadrons(run);
  } else if (starts("ENTITY_NAME")) {
    out = NameWithForm(g.entity, text, std::string_view("ENTITY_NAME").size());
  } else if (is("ENTITY_ELEMENT_NAME")) {
    out = ElementName(e);
  } else if (is("ENTITY_OPERATIONAL")) {
    out = Operational();
  } else if (is("BEST_FEATURES")) {
    BestFeatures(run);
  } else if (is("POTENTIAL_TARGETS")) {
    for (const VU_ID& id : e.NearbyObjectives()) {
      CampBaseClass* objective = FindCampEntityById(id);
      // An objective that can no longer be found is left out without a gap in the listing.
      if (objective == nullptr) continue;
      g.entity = objective;
      RunNested(run, "Objectiv.b");
    }
  } else if (starts("RELATED_EVENT")) {
    const int n = NumberAfter(text, std::string_view("RELATED_EVENT").size());
    // The line is ended even for a number outside the range, so the script's layout doesn't depend
    // on how many events there are.
    if (n >= 0 && n < MissionEvaluationClass::kRelatedEvents) run.Append(e.RelatedEvents()[static_cast<size_t>(n)]);
    run.NewLine();
  } else if (is("SHOW_PLANNED_OFFENSIVE")) {
    PlannedAction(run, 890);
  } else if (is("SHOW_PLANNED_DEFENSIVE")) {
    PlannedAction(run, 891);
  }
  run.Append(out);
}

}  // namespace brief_local

// The scripts' directives and output keywords.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "campaign/objectives/CampaignTextFormat.h"
#include "campaign/core/CampaignSimHooks.h"
#include "campaign/entities/CampaignLists.h"
#include "campaign/entities/Find.h"
#include "campaign/evaluation/BriefScriptLocal.h"
#include "campaign/evaluation/WaypointText.h"
#include "campaign/files/CampaignText.h"
#include "campaign/map/WayPoint.h"
#include "campaign/objectives/Objective.h"
#include "campaign/teams/Team.h"
#include "campaign/units/air/Callsigns.h"
#include "campaign/units/base/Unit.h"
#include "vortlib/classtable/ClassData.h"
#include "vortlib/classtable/ClassTable.h"
#include "vortlib/classtable/WeaponScore.h"
#include "vu/base/VuEntityType.h"
#include "campaign/entities/CampListWalk.h"

namespace brief_local {
namespace {

constexpr size_t kTextLength = 1024;
constexpr int kPilotSlots = 4;
constexpr int kFeatureLimit = 32;
constexpr size_t kInterceptor = 0;
constexpr float kFeetPerMile = 6076.2109375f;

std::string Entry(int n) { return IndexedString(n); }

std::string CountryName(int country) { return IndexedString(GetTeamTextId(country, 0, 0, 0)); }

UnitClass* UnitOf(CampBaseClass* entity) { return dynamic_cast<UnitClass*>(entity); }
ObjectiveClass* AsObjective(CampBaseClass* entity) { return dynamic_cast<ObjectiveClass*>(entity); }

std::string FirstVehicleName(UnitClass* unit) {
  if (unit != nullptr && unit->GetElementCount() > 0 && unit->GetElement(0) != nullptr) unit = unit->GetElement(0);
  if (unit == nullptr || unit->GetUnitClassData() == nullptr) return {};
  return ClassNameOf(unit->GetUnitClassData()->VehicleType[0]);
}

std::string FeatureName(CampBaseClass* entity, int feature) {
  ObjectiveClass* objective = AsObjective(entity);
  if (objective == nullptr || feature < 0 || feature >= kFeatureLimit || feature >= objective->GetFeatureCount()) return {};
  return ClassNameOf(objective->GetFeatureClassIndex(feature));
}

// The two form characters after the keyword and one blank.
std::string NameWithForm(CampBaseClass* entity, std::string_view text, size_t keyword) {
  const char form = text.size() > keyword + 1 ? text[keyword + 1] : ' ';
  const char option = text.size() > keyword + 2 ? text[keyword + 2] : ' ';
  return GetEntityName(entity, form, option);
}

void SetEventEntity(CampaignEventData& event, int index, VU_ID id) {
  event.ids[static_cast<size_t>(2 * index)] = id.num;
  event.ids[static_cast<size_t>(2 * index + 1)] = id.creator;
}

// The name of what a unit is aimed at.
std::string GetTargetName(CampBaseClass* entity) {
  if (entity == nullptr) return Entry(38);
  UnitClass* unit = UnitOf(entity);
  if (unit == nullptr) return GetEntityName(entity, ' ', ' ');
  if (unit->IsFlight()) {
    for (const WayPointClass* w = unit->GetFirstUnitWP(); w != nullptr; w = w->GetNextWP()) {
      if ((w->GetWPFlags() & 0x1) == 0) continue;
      CampBaseClass* target = w->GetWPTarget();
      return target != nullptr ? GetEntityName(target, ' ', ' ') : Entry(168);
    }
    return Entry(253);
  }
  if (CampBaseClass* target = unit->GetTarget()) return GetEntityName(target, ' ', ' ');
  return Entry(253);
}

std::string RequesterVehicle(CampBaseClass* requester) {
  UnitClass* unit = UnitOf(requester);
  if (unit == nullptr) return Entry(256);
  const std::string name = FirstVehicleName(unit);
  return name.empty() ? Entry(256) : name;
}

// "CONTEXT_STR" [F] letters: the context's text with the package's (or F's) entities.
std::string ContextText(BriefRun& run, std::string_view text) {
  MissionEvaluationClass& e = run.evaluation;
  std::string_view letters = text.substr(std::string_view("CONTEXT_STR").size());
  while (!letters.empty() && letters.front() == ' ') letters.remove_prefix(1);
  const bool own = !letters.empty() && letters.front() == 'F';
  if (own) letters.remove_prefix(1);
  bool second = false;
  CampBaseClass* requester = FindCampEntityById(own ? run.flight.requester : e.requester);
  std::vector<std::string> args;
  for (size_t i = 0; i < letters.size(); ++i) {
    const std::string_view rest = letters.substr(i);
    if (rest[0] == '2') {
      second = true;
    } else if (StartsWith(rest, "OS")) {
      args.push_back(Entry(854 + e.packageByte));
      ++i;
    } else if (rest[0] == 'O') {
      const TeamClass* team = GetTeamObject(e.playerTeam);
      args.push_back(team != nullptr ? GetEntityName(FindCampEntityById(team->Data().offensive.target), ' ', ' ') : std::string());
    } else if (StartsWith(rest, "RD")) {
      args.push_back(GetTargetName(requester));
      ++i;
    } else if (rest[0] == 'R') {
      args.push_back(RequesterVehicle(requester));
    } else if (rest[0] == 't') {
      args.push_back(GetTimeString(e.timeOnTarget, true));
    }
  }
  const int context = own ? run.flight.context : e.packageContext;
  CampaignEventData event;
  event.textEntry = static_cast<int16_t>((second ? 800 : 700) + context);
  SetEventEntity(event, 0, own ? run.flight.target : e.primaryTarget);
  SetEventEntity(event, 1, own ? run.flight.requester : e.requester);
  return ExpandEventText(kTextLength, event, args);
}

// "RESULT_STR" [F] letters.
std::string ResultText(BriefRun& run, std::string_view text) {
  MissionEvaluationClass& e = run.evaluation;
  std::string_view letters = text.substr(std::string_view("RESULT_STR").size());
  while (!letters.empty() && letters.front() == ' ') letters.remove_prefix(1);
  const bool own = !letters.empty() && letters.front() == 'F';
  if (own) letters.remove_prefix(1);
  const FlightEvalRecord* r = own ? &run.flight : e.PrimaryFlight();
  if (r == nullptr) return {};
  if (r->successLevel == EvalSuccess::incomplete) return Entry(1104);
  CampBaseClass* target = own ? run.target : run.packageTarget;
  int damage = r->targetStrengthAtStart;
  int strength = 0;
  bool undamaged = false, deadUnit = false;
  if (ObjectiveClass* objective = AsObjective(target)) {
    damage = 100 - objective->GetObjectiveStatus();
    strength = objective->GetObjectiveStatus();
    undamaged = objective->GetObjectiveStatus() >= 10 && damage <= 0;
  } else if (UnitClass* unit = UnitOf(target)) {
    damage = r->targetStrengthAtStart - unit->CountVehicles();
    const int full = unit->CountFullStrength();
    strength = full > 0 ? unit->CountVehicles() * 100 / full : 0;
    deadUnit = unit->IsDead();
    undamaged = r->targetStrengthAtStart == 0 || damage * 100 <= r->targetStrengthAtStart;
  }
  std::vector<std::string> args;
  for (char letter : letters) {
    if (letter == 'C') args.push_back(r->targetName);
    if (letter == 'L') args.push_back(std::to_string(damage));
    if (letter == 'S') args.push_back(std::to_string(strength) + " " + r->targetName);
  }
  const int context = r->context;
  const bool good = r->successLevel == EvalSuccess::partial || r->successLevel == EvalSuccess::success ||
                    r->successLevel == EvalSuccess::notApplicable;
  const bool intact = target != nullptr && !deadUnit && undamaged;
  CampaignEventData event;
  event.textEntry = static_cast<int16_t>(context + (intact ? (good ? 1300 : 1500) : (good ? 1200 : 1400)));
  SetEventEntity(event, 0, own ? run.flight.target : e.primaryTarget);
  SetEventEntity(event, 1, own ? run.flight.requester : e.requester);
  return ExpandEventText(kTextLength, event, args);
}

// Entry 1000 + the result code is a format of at most one integer conversion: anything else is
// shown as it stands.
std::string LongMissionSuccess(const FlightEvalRecord& f) {
  std::string text = Entry(4000 + f.successLevel);
  const std::string format = Entry(1000 + f.resultCode);
  int conversions = 0;
  bool plain = true;
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '%') continue;
    if (i + 1 < format.size() && format[i + 1] == '%') {
      ++i;
      continue;
    }
    ++conversions;
    if (i + 1 >= format.size() || (format[i + 1] != 'd' && format[i + 1] != 'i')) plain = false;
    ++i;
  }
  if (!plain || conversions > 1) return text + format;
  char buffer[kTextLength];
  std::snprintf(buffer, sizeof buffer, format.c_str(), static_cast<int>(f.spareCounter));
  return text + buffer;
}

std::string ActualTimeOnTarget(const MissionEvaluationClass& e) {
  if (e.actualTimeOnTarget == 0) return Entry(239);
  std::string text = GetTimeString(e.actualTimeOnTarget, true);
  const int64_t late = (static_cast<int64_t>(e.actualTimeOnTarget) - e.timeOnTarget) / 1000;
  if (late > 10 || late < -10) {
    const int64_t seconds = late < 0 ? -late : late;
    text += Entry(187);
    if (seconds >= 501) {
      text += std::to_string(seconds / 60) + Entry(late > 0 ? 251 : 252);
    } else {
      text += std::to_string(seconds) + Entry(late > 0 ? 240 : 241);
    }
    text += Entry(188);
  }
  return text;
}

std::string SupportName(const MissionEvaluationClass& e, size_t slot, int entry, BriefRun& run) {
  UnitClass* unit = UnitOf(FindUnitById(e.SupportFlights()[slot]));
  if (unit == nullptr || unit->IsDead()) return {};
  run.Append(GetFlightCallsignText(unit->GetCallsignId(), unit->GetCallsignNumber()) + " " + Entry(entry));
  run.Flush();
  if (run.output != nullptr) run.output->BriefTab(130);
  return std::to_string(unit->CountVehicles()) + " " + FirstVehicleName(unit);
}

std::string InterceptorName(const MissionEvaluationClass& e) {
  CampBaseClass* entity = FindUnitById(e.SupportFlights()[kInterceptor]);
  if (entity == nullptr) entity = BriefGlobals().enemySquadron;
  UnitClass* unit = UnitOf(entity);
  if (unit == nullptr) return {};
  const std::string country = CountryName(unit->GetOwner()), vehicle = FirstVehicleName(unit);
  return GetLanguageNumber() > 4 ? vehicle + " " + country : country + " " + vehicle;
}

// The place word after a location keyword.
bool LocationAt(const MissionEvaluationClass& e, std::string_view place, int16_t* x, int16_t* y) {
  while (!place.empty() && (place.front() == ' ' || place.front() == '_')) place.remove_prefix(1);
  auto support = [&](size_t slot) {
    CampBaseClass* unit = FindUnitById(e.SupportFlights()[slot]);
    if (unit == nullptr) return false;
    GridIndex gx = 0, gy = 0;
    unit->GetLocation(&gx, &gy);
    *x = gx;
    *y = gy;
    return true;
  };
  if (StartsWith(place, "TARGET")) {
    *x = static_cast<int16_t>(e.targetX);
    *y = static_cast<int16_t>(e.targetY);
    return true;
  }
  if (StartsWith(place, "AWACS")) return support(1);
  if (StartsWith(place, "JSTAR")) return support(2);
  if (StartsWith(place, "TANKER")) return support(4);
  if (StartsWith(place, "ECM")) return support(3);
  if (StartsWith(place, "ALT_AIRBASE")) {
    *x = e.alternateX;
    *y = e.alternateY;
    return e.alternateStrip != vuNullId;
  }
  if (StartsWith(place, "THREAT")) {
    const EvalThreat* threat = ThreatAt(e, e.scriptDataIndex);
    if (threat == nullptr) return false;
    *x = threat->x;
    *y = threat->y;
    return true;
  }
  return false;
}

std::string Visibility(const CampaignWeatherReport& w) {
  const float v = (w.visibility[0] + w.visibility[1]) / 2.0f;
  char buffer[32];
  if (v > kFeetPerMile) {
    std::snprintf(buffer, sizeof buffer, "%.0f", v * 0.0001646f);
    return buffer + Entry(556);
  }
  const int step = v <= 1000.0f ? 10 : 100;
  std::snprintf(buffer, sizeof buffer, "%d", static_cast<int>(v) / step * step);
  return buffer + Entry(555);
}

int VisibilityText(float v) {
  if (v < 1000.0f) return 576;
  if (v < 3000.0f) return 577;
  if (v < 10000.0f) return 578;
  if (v < 50000.0f) return 579;
  return 580;
}

// Right-aligned in a field of 40.
std::string Field40(const std::string& value) { return value.size() >= 40 ? value : std::string(40 - value.size(), ' ') + value; }

std::string WaypointAltitude() {
  std::string value;
  const int feet = AppendWaypointAltitude(BriefGlobals().waypoint, BriefGlobals().previousWaypoint, value);
  std::string text = Field40(value);
  if (feet >= 1) text += Entry(feet >= 5000 ? 1605 : 1606);
  return text;
}

std::string WaypointClimb() {
  const WayPointClass* w = BriefGlobals().waypoint;
  if (w == nullptr) return Entry(1650);
  const WayPointClass* next = w->GetNextWP();
  if (next == nullptr || w->GetWPAction() == 7 || w->GetWPAction() == 4 || next->GetWPAltitude() == w->GetWPAltitude()) {
    return Entry(1650);
  }
  if ((w->GetWPFlags() & 0x800) != 0) return Entry(1600) + std::to_string(w->GetWPAltitudeTens() * 10);
  const bool climb = next->GetWPAltitude() > w->GetWPAltitude();
  return Entry(climb ? 1601 : 1602) + std::to_string(next->GetWPAltitudeTens() * 10);
}

// Runs a nested script with the current entity set; the shared indexes stay as they are.
void RunNested(BriefRun& run, const char* script) {
  RunBriefScript(script, run.line, run.output, &run.evaluation, &run.flight);
}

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
    if (subtype == 8 || subtype == 9) g.enemySquadron = unit;
    RunNested(run, "Squad.b");
  }
  if (squadrons.empty()) RunNested(run, "NoSquad.b");
}

void BestFeatures(BriefRun& run) {
  MissionEvaluationClass& e = run.evaluation;
  if (AsObjective(run.packageTarget) == nullptr) return;
  std::vector<std::string> shown;
  for (uint8_t feature : run.flight.targetFeatures) {
    if (feature >= kFeatureLimit) continue;
    const std::string name = FeatureName(run.packageTarget, feature);
    if (std::find(shown.begin(), shown.end(), name) != shown.end()) continue;
    shown.push_back(name);
    BriefGlobals().entity = run.packageTarget;
    e.scriptDataIndex = feature;
    RunNested(run, "Feature.b");
  }
}

void PlannedAction(BriefRun& run, int entry) {
  const TeamClass* team = GetTeamObject(run.evaluation.playerTeam);
  if (team == nullptr) return;
  const TeamGroundAction& action = team->Data().groundAction;
  run.Append(SubstituteText(kTextLength, Entry(entry),
                            {GetEntityName(FindCampEntityById(action.objective), ' ', ' '), GetTimeString(action.start, true)}));
}

std::string ElementName(MissionEvaluationClass& e) {
  CampBaseClass* entity = BriefGlobals().entity;
  if (AsObjective(entity) != nullptr) return FeatureName(entity, e.scriptDataIndex);
  UnitClass* unit = UnitOf(entity);
  if (unit == nullptr || e.scriptDataIndex < 0 || e.scriptDataIndex >= VehicleClassSlots()) return {};
  return ClassNameOf(unit->GetUnitClassData() != nullptr ? unit->GetUnitClassData()->VehicleType[e.scriptDataIndex] : 0);
}

std::string Operational() {
  CampBaseClass* entity = BriefGlobals().entity;
  if (ObjectiveClass* objective = AsObjective(entity)) return std::to_string(objective->GetObjectiveStatus());
  UnitClass* unit = UnitOf(entity);
  if (unit == nullptr) return {};
  const int full = unit->CountFullStrength();
  return std::to_string(full > 0 ? unit->CountVehicles() * 100 / full : 0);
}

std::string ShowEvent() {
  std::string& event = BriefGlobals().eventText;
  const size_t at = event.find('@');
  if (at == std::string::npos) {
    std::string all = event;
    event.clear();
    return all;
  }
  std::string head = event.substr(0, at);
  event = at + 3 <= event.size() ? event.substr(at + 3) : std::string();
  return head;
}

}  // namespace

int VehicleClassSlots() { return kClassSlots; }

bool RunDirective(BriefRun& run, std::string_view text) {
  MissionEvaluationClass& e = run.evaluation;
  if (StartsWith(text, "#EOL")) {
    run.NewLine();
  } else if (StartsWith(text, "#SPACE")) {
    run.Append(" ");
  } else if (StartsWith(text, "#TAB")) {
    run.Flush();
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
    run.font = -1;
    if (run.output != nullptr) run.output->BriefFont(-1);
  } else if (StartsWith(text, "#INC")) {
    std::string_view what = text.substr(4);
    while (!what.empty() && what.front() == ' ') what.remove_prefix(1);
    if (StartsWith(what, "PILOT")) {
      const int from = e.scriptPilot != nullptr ? e.scriptPilot->aircraftSlot + 1 : 0;
      e.scriptPilot = nullptr;
      for (int slot = from; slot < kPilotSlots && e.scriptPilot == nullptr; ++slot) e.scriptPilot = PilotInAircraftSlot(run.flight, slot);
    } else if (StartsWith(what, "WEAPON")) {
      ++e.scriptWeaponIndex;
    } else if (StartsWith(what, "DATA")) {
      ++e.scriptDataIndex;
    }
  } else {
    return false;
  }
  return true;
}

void RunKeyword(BriefRun& run, std::string_view text) {
  MissionEvaluationClass& e = run.evaluation;
  FlightEvalRecord& f = run.flight;
  BriefScriptGlobals& g = BriefGlobals();
  const std::string_view word = text.substr(0, text.find(' '));
  auto is = [&](std::string_view name) { return word == name; };
  auto starts = [&](std::string_view name) { return StartsWith(text, name); };
  PilotEvalRecord* pilot = e.scriptPilot;
  const WeaponEvalRecord* weapon = CurrentWeapon(e);
  const CampaignWeatherReport* weather = nullptr;
  CampaignWeatherReport report;
  auto Weather = [&]() -> const CampaignWeatherReport& {
    if (weather == nullptr) {
      report = WeatherReportAt(static_cast<int16_t>(e.targetX), static_cast<int16_t>(e.targetY));
      weather = &report;
    }
    return *weather;
  };
  std::string out;

  if (!text.empty() && text[0] >= '1' && text[0] <= '9') {
    int entry = 0;
    std::from_chars(text.data(), text.data() + text.size(), entry);
    out = Entry(entry);
  } else if (is("FLIGHT_NUM")) {
    out = std::to_string(f.campId);
  } else if (is("FLIGHT_NAME")) {
    out = f.name;
  } else if (is("PLANE_NAME")) {
    out = std::string(f.name) + (pilot != nullptr ? std::to_string(pilot->aircraftSlot + 1) : std::string());
  } else if (is("MISSION_NAME")) {
    out = Entry(300 + f.mission);
  } else if (is("OLD_MISSION_NAME")) {
    out = Entry(300 + f.plannedMission);
  } else if (starts("MISSION_DESCRIPTION")) {
    const size_t n = std::string_view("MISSION_DESCRIPTION").size();
    const int d = NumberAfter(text, n);
    const size_t o = text.find('O', n);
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
    if (LocationAt(e, text.substr(end), &x, &y)) AppendLocationText(static_cast<char>(text[0] - 'A' + 'a'), x, y, out);
  } else if (is("PACKAGE_SUCCESS")) {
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
    if (weapon != nullptr) out = std::to_string(weapon->fired > 0 ? weapon->hit * 100 / weapon->fired : 0);
  } else if (is("SHOW_EVENT")) {
    out = ShowEvent();
  } else if (is("SHOW_RESULT")) {
    out = g.eventText;
    g.eventText.clear();
  } else if (is("WIND_HEADING")) {
    float degrees = Weather().windHeading * 57.29578f + 180.0f;
    if (degrees > 360.0f) degrees -= 360.0f;
    out = std::to_string(std::lround(degrees));
  } else if (is("WIND_SPEED")) {
    out = std::to_string(std::lround((Weather().windSpeed + 0.5f) * 0.5398062f));
  } else if (is("TEMPERATURE")) {
    out = std::to_string(std::lround(Weather().temperature));
  } else if (is("CLOUD_TYPE")) {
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
      if (objective == nullptr) continue;
      g.entity = objective;
      RunNested(run, "Objectiv.b");
    }
  } else if (starts("RELATED_EVENT")) {
    const int n = NumberAfter(text, std::string_view("RELATED_EVENT").size());
    if (n >= 0 && n < MissionEvaluationClass::kRelatedEvents) run.Append(e.RelatedEvents()[static_cast<size_t>(n)]);
    run.NewLine();
  } else if (is("SHOW_PLANNED_OFFENSIVE")) {
    PlannedAction(run, 890);
  } else if (is("SHOW_PLANNED_DEFENSIVE")) {
    PlannedAction(run, 891);
  }
  run.Append(out);
}

const EvalThreat* ThreatAt(const MissionEvaluationClass& evaluation, int slot) {
  if (slot < 0 || slot >= MissionEvaluationClass::kThreats) return nullptr;
  const EvalThreat& threat = evaluation.Threats()[static_cast<size_t>(slot)];
  return threat.vehicleType != 0 ? &threat : nullptr;
}

WeaponEvalRecord* CurrentWeapon(const MissionEvaluationClass& evaluation) {
  PilotEvalRecord* pilot = evaluation.scriptPilot;
  if (pilot == nullptr || evaluation.scriptWeaponIndex >= PilotEvalRecord::kWeapons) return nullptr;
  WeaponEvalRecord& weapon = pilot->weapons[evaluation.scriptWeaponIndex];
  return weapon.weaponIndex != 0 ? &weapon : nullptr;
}

PilotEvalRecord* PilotInAircraftSlot(FlightEvalRecord& flight, int slot) { return flight.FindPilotByAircraftSlot(slot); }

std::string ClassNameOf(int classIndex) {
  if (classIndex <= 0) return {};
  const char* name = GetClassName(classIndex);
  return name != nullptr ? name : std::string();
}

bool BestWeaponIsMissile(int vehicleClass, int movementType) {
  if (vehicleClass <= 0) return false;
  int slot = -1;
  const int weapon = GetBestVehicleWeapon(vehicleClass, nullptr, movementType, 0, &slot);
  if (weapon <= 0) return false;
  const ClassTableEntry* entry = GetClassEntry(GetWeaponClassIndex(weapon) + VU_LAST_ENTITY_TYPE);
  if (entry == nullptr) return false;
  const uint8_t type = entry->vuClassData.classInfo[VU_TYPE];
  return type == 6 || type == 7;
}

float MeanCloudCover(int16_t x, int16_t y) {
  constexpr int kStep = 8;  // grid cells per weather cell
  const int16_t cells[5][2] = {{x, y}, {static_cast<int16_t>(x - kStep), y}, {static_cast<int16_t>(x + kStep), y},
                               {x, static_cast<int16_t>(y - kStep)}, {x, static_cast<int16_t>(y + kStep)}};
  int sum = 0;
  for (const auto& cell : cells) sum += WeatherReportAt(cell[0], cell[1]).cloudCover;
  return static_cast<float>(sum) / 5.0f;
}

}  // namespace brief_local

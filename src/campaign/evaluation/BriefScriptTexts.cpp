// The scripts' longer texts: names of targets and support flights, the context and result
// texts, the time on target, the location's place, visibility; and the look-ups the conditions and
// keywords share.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "campaign/core/CampaignSimHooks.h"
#include "campaign/entities/Find.h"
#include "campaign/evaluation/BriefScriptLocal.h"
#include "campaign/files/CampaignText.h"
#include "campaign/map/WayPoint.h"
#include "campaign/objectives/CampaignTextFormat.h"
#include "campaign/objectives/Objective.h"
#include "campaign/teams/Team.h"
#include "campaign/units/air/Callsigns.h"
#include "campaign/units/base/Unit.h"
#include "vortlib/classtable/ClassData.h"
#include "vortlib/classtable/ClassTable.h"
#include "vortlib/classtable/WeaponScore.h"
#include "vu/base/VuEntityType.h"

namespace brief_local {
namespace {

// Looks up the longer texts and the records that the script keywords and conditions ask for. Most
// look-ups answer missing data with null, an empty string or a fallback entry, so callers can
// append the result without further tests. ContextText and ResultText read argument letters from
// the script line, collect the arguments in that order and have ExpandEventText fill a numbered
// entry with them. The current pilot, weapon and data index come from the evaluation, where the
// directives advance them. SupportName is the exception to plain returning: it also writes to the
// run's line and output.
constexpr size_t kTextLength = 1024;
constexpr int kFeatureLimit = 32;
constexpr size_t kInterceptor = 0;
constexpr float kFeetPerMile = 6076.2109375f;

}  // namespace

std::string Entry(int n) { return IndexedString(n); }

std::string CountryName(int country) { return IndexedString(GetTeamTextId(country, 0, 0, 0)); }

// dynamic_cast yields null both for a null pointer and for an entity of another kind, so callers
// need just one test on the result.
UnitClass* UnitOf(CampBaseClass* entity) { return dynamic_cast<UnitClass*>(entity); }
ObjectiveClass* AsObjective(CampBaseClass* entity) { return dynamic_cast<ObjectiveClass*>(entity); }

std::string FirstVehicleName(UnitClass* unit) {
  // Goes down one level only. When the first element is null the parent's own class data is used.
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
  // Positions count from the keyword's length: in "TARGET_NAME Nx" the length is 11, the blank is
  // at 11, the form N at 12 and the option x at 13. Missing letters become blanks.
  const char form = text.size() > keyword + 1 ? text[keyword + 1] : ' ';
  const char option = text.size() > keyword + 2 ? text[keyword + 2] : ' ';
  return GetEntityName(entity, form, option);
}

namespace {

// The event keeps its ids flat, two numbers per entity: entity 1 occupies places 2 and 3, number
// first and creator second.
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
      // The first waypoint with flag 0x1 decides. If it has no target the answer is entry 168, and
      // later waypoints are not searched.
      if ((w->GetWPFlags() & 0x1) == 0) continue;
      CampBaseClass* target = w->GetWPTarget();
      return target != nullptr ? GetEntityName(target, ' ', ' ') : Entry(168);
    }
    return Entry(253);
  }
  if (CampBaseClass* target = unit->GetTarget()) return GetEntityName(target, ' ', ' ');
  return Entry(253);
}

// Entry 256 stands in both for a requester that isn't a unit and for a unit whose vehicle has no
// name.
std::string RequesterVehicle(CampBaseClass* requester) {
  UnitClass* unit = UnitOf(requester);
  if (unit == nullptr) return Entry(256);
  const std::string name = FirstVehicleName(unit);
  return name.empty() ? Entry(256) : name;
}

}  // namespace

// "CONTEXT_STR" [F] letters: the context's text with the package's (or F's) entities.
std::string ContextText(BriefRun& run, std::string_view text) {
  MissionEvaluationClass& e = run.evaluation;
  std::string_view letters = text.substr(std::string_view("CONTEXT_STR").size());
  while (!letters.empty() && letters.front() == ' ') letters.remove_prefix(1);
  // A leading F switches the requester, context and target to the flight's own values; otherwise
  // the package's are used.
  const bool own = !letters.empty() && letters.front() == 'F';
  if (own) letters.remove_prefix(1);
  bool second = false;
  CampBaseClass* requester = FindCampEntityById(own ? run.flight.requester : e.requester);
  std::vector<std::string> args;
  // Arguments are stored in the order of the letters, which has to match the placeholders of the
  // entry. Unknown letters are passed over.
  for (size_t i = 0; i < letters.size(); ++i) {
    const std::string_view rest = letters.substr(i);
    if (rest[0] == '2') {
      // The 2 adds no argument; it only selects the second bank of texts below.
      second = true;
    } else if (StartsWith(rest, "OS")) {
      // Two-letter codes are tested before their first letter alone, otherwise "OS" would be taken
      // for "O". The extra step then skips the second letter.
      args.push_back(Entry(854 + e.packageByte));
      ++i;
    } else if (rest[0] == 'O') {
      const TeamClass* team = GetTeamObject(e.playerTeam);
      // Without a team an empty argument is still added, so those after it keep their places.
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
  // The context is an offset into the bank: context 12 gives entry 712, or 812 with a 2 among the
  // letters.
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
  // An incomplete mission has one fixed text, so the letters and the target are not looked at.
  if (r->successLevel == EvalSuccess::incomplete) return Entry(1104);
  CampBaseClass* target = own ? run.target : run.packageTarget;
  // These starting values hold when the target no longer exists: its whole initial strength counts
  // as lost and nothing remains.
  int damage = r->targetStrengthAtStart;
  int strength = 0;
  bool undamaged = false, deadUnit = false;
  if (ObjectiveClass* objective = AsObjective(target)) {
    // For an objective both figures are percentages: status 70 means damage 30 and strength 70.
    // For a unit, damage is a number of vehicles and only strength is a percentage.
    damage = 100 - objective->GetObjectiveStatus();
    strength = objective->GetObjectiveStatus();
    undamaged = objective->GetObjectiveStatus() >= 10 && damage <= 0;
  } else if (UnitClass* unit = UnitOf(target)) {
    damage = r->targetStrengthAtStart - unit->CountVehicles();
    const int full = unit->CountFullStrength();
    strength = full > 0 ? unit->CountVehicles() * 100 / full : 0;
    deadUnit = unit->IsDead();
    // Up to one percent of losses still counts as undamaged: 1 vehicle of 100 passes, 1 of 48
    // doesn't. A unit with no recorded initial strength passes too.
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
  // A missing or dead target is never intact, whatever the figures say.
  const bool intact = target != nullptr && !deadUnit && undamaged;
  CampaignEventData event;
  // Banks of entries, to which the context is added: 1200 for good and damaged, 1300 for good and
  // intact, 1400 for bad and damaged, 1500 for bad and intact. Context 5 after a success against a
  // damaged target gives 1205.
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
    // A doubled percent sign is a literal one and takes no argument, so both characters are
    // skipped uncounted.
    if (i + 1 < format.size() && format[i + 1] == '%') {
      ++i;
      continue;
    }
    ++conversions;
    // The d or i must follow directly. A width, as in "%3d", also makes the format count as not
    // plain, and it is then shown unformatted.
    if (i + 1 >= format.size() || (format[i + 1] != 'd' && format[i + 1] != 'i')) plain = false;
    ++i;
  }
  if (!plain || conversions > 1) return text + format;
  char buffer[kTextLength];
  // Run even when there is no conversion, since this turns "%%" into "%"; C ignores the surplus
  // argument. Output longer than the buffer is cut off.
  std::snprintf(buffer, sizeof buffer, format.c_str(), static_cast<int>(f.spareCounter));
  return text + buffer;
}

std::string ActualTimeOnTarget(const MissionEvaluationClass& e) {
  // Zero means no time was recorded, which has its own entry.
  if (e.actualTimeOnTarget == 0) return Entry(239);
  std::string text = GetTimeString(e.actualTimeOnTarget, true);
  // Widened to 64 bits before subtracting, so that an early arrival gives a negative number. The
  // division turns milliseconds into seconds.
  const int64_t late = (static_cast<int64_t>(e.actualTimeOnTarget) - e.timeOnTarget) / 1000;
  // Up to ten seconds either way counts as on time and gets no remark.
  if (late > 10 || late < -10) {
    const int64_t seconds = late < 0 ? -late : late;
    text += Entry(187);
    // Up to 500 the difference is given in seconds; from 501 on in whole minutes, rounded down, so
    // 501 shows as 8.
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
  // Leaves before anything is written, so a lost flight produces neither a label nor a tab.
  if (unit == nullptr || unit->IsDead()) return {};
  // The label has to be flushed before the tab, or it would still wait in the line and come out
  // behind it. The returned aircraft text then follows the tab.
  run.Append(GetFlightCallsignText(unit->GetCallsignId(), unit->GetCallsignNumber()) + " " + Entry(entry));
  run.Flush();
  if (run.output != nullptr) run.output->BriefTab(130);
  return std::to_string(unit->CountVehicles()) + " " + FirstVehicleName(unit);
}

std::string InterceptorName(const MissionEvaluationClass& e) {
  CampBaseClass* entity = FindUnitById(e.SupportFlights()[kInterceptor]);
  // Without an interceptor flight this uses the squadron remembered by ENEMY_SQUADRONS, so what it
  // prints can depend on that keyword having run earlier.
  if (entity == nullptr) entity = BriefGlobals().enemySquadron;
  UnitClass* unit = UnitOf(entity);
  if (unit == nullptr) return {};
  const std::string country = CountryName(unit->GetOwner()), vehicle = FirstVehicleName(unit);
  // Language numbers above 4 put the vehicle before the country, the others the country first.
  return GetLanguageNumber() > 4 ? vehicle + " " + country : country + " " + vehicle;
}

// The place word after a location keyword.
bool LocationAt(const MissionEvaluationClass& e, std::string_view place, int16_t* x, int16_t* y) {
  while (!place.empty() && (place.front() == ' ' || place.front() == '_')) place.remove_prefix(1);
  // Writes the cell only when the flight is found, leaving the caller's values alone otherwise.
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
    // The coordinates have been written even when there is no alternate strip, so callers must go
    // by the return value.
    return e.alternateStrip != vuNullId;
  }
  if (StartsWith(place, "THREAT")) {
    // The threat is the one at the script's data index, set by SHOW_THREATS or moved on by "#INC
    // DATA".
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
  // Above one mile the mean is shown in whole miles, rounded, so 12000 feet becomes 2. Up to that
  // it stays in feet.
  if (v > kFeetPerMile) {
    std::snprintf(buffer, sizeof buffer, "%.0f", v * 0.0001646f);
    return buffer + Entry(556);
  }
  const int step = v <= 1000.0f ? 10 : 100;
  // Integer division cuts down to the step: 876 becomes 870 in tens, 2345 becomes 2300 in
  // hundreds.
  std::snprintf(buffer, sizeof buffer, "%d", static_cast<int>(v) / step * step);
  return buffer + Entry(555);
}

// Each limit belongs to the band above it: exactly 1000 gives 577, and 50000 or more gives 580.
int VisibilityText(float v) {
  if (v < 1000.0f) return 576;
  if (v < 3000.0f) return 577;
  if (v < 10000.0f) return 578;
  if (v < 50000.0f) return 579;
  return 580;
}

int VehicleClassSlots() { return kClassSlots; }

// The pointer leads into the evaluation's own array and is valid only as long as that is. A
// vehicle type of 0 marks an empty slot.
const EvalThreat* ThreatAt(const MissionEvaluationClass& evaluation, int slot) {
  if (slot < 0 || slot >= MissionEvaluationClass::kThreats) return nullptr;
  const EvalThreat& threat = evaluation.Threats()[static_cast<size_t>(slot)];
  return threat.vehicleType != 0 ? &threat : nullptr;
}

WeaponEvalRecord* CurrentWeapon(const MissionEvaluationClass& evaluation) {
  PilotEvalRecord* pilot = evaluation.scriptPilot;
  if (pilot == nullptr || evaluation.scriptWeaponIndex >= PilotEvalRecord::kWeapons) return nullptr;
  WeaponEvalRecord& weapon = pilot->weapons[evaluation.scriptWeaponIndex];
  // A weapon index of 0 marks an unused record. The pointer leads into the pilot's own record, so
  // changes made through it are kept.
  return weapon.weaponIndex != 0 ? &weapon : nullptr;
}

PilotEvalRecord* PilotInAircraftSlot(FlightEvalRecord& flight, int slot) { return flight.FindPilotByAircraftSlot(slot); }

std::string ClassNameOf(int classIndex) {
  if (classIndex <= 0) return {};
  const char* name = GetClassName(classIndex);
  // Building a std::string from a null pointer is undefined, so a class without a name is turned
  // into an empty string here.
  return name != nullptr ? name : std::string();
}

bool BestWeaponIsMissile(int vehicleClass, int movementType) {
  if (vehicleClass <= 0) return false;
  int slot = -1;
  const int weapon = GetBestVehicleWeapon(vehicleClass, nullptr, movementType, 0, &slot);
  if (weapon <= 0) return false;
  // Weapon class indexes count from the end of the built-in entity types, so that offset is added
  // to reach the entry in the class table.
  const ClassTableEntry* entry = GetClassEntry(GetWeaponClassIndex(weapon) + VU_LAST_ENTITY_TYPE);
  if (entry == nullptr) return false;
  const uint8_t type = entry->vuClassData.classInfo[VU_TYPE];
  return type == 6 || type == 7;
}

float MeanCloudCover(int16_t x, int16_t y) {
  constexpr int kStep = 8;  // grid cells per weather cell
  // The neighbours lie 8 grid cells away, one full weather cell; directly adjacent grid cells
  // would mostly read the same weather cell again.
  const int16_t cells[5][2] = {{x, y}, {static_cast<int16_t>(x - kStep), y}, {static_cast<int16_t>(x + kStep), y},
                               {x, static_cast<int16_t>(y - kStep)}, {x, static_cast<int16_t>(y + kStep)}};
  int sum = 0;
  for (const auto& cell : cells) sum += WeatherReportAt(cell[0], cell[1]).cloudCover;
  // Divided as a float so the fraction survives for the limits in CLOUD_TYPE: a sum of 14 gives
  // 2.8, which is below 3.
  return static_cast<float>(sum) / 5.0f;
}

}  // namespace brief_local

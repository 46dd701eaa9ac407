#pragma once
// What the script interpreter's files share: one run's view of the evaluation, the flight record
// and the line being assembled.
#include <string>
#include <string_view>
#include <vector>

#include "campaign/core/CampaignSimHooks.h"
#include "campaign/evaluation/BriefScript.h"
#include "campaign/evaluation/MissionEvaluation.h"

class ObjectiveClass;
class UnitClass;

namespace brief_local {

struct BriefRun {
  MissionEvaluationClass& evaluation;
  FlightEvalRecord& flight;   // F, the record the script speaks about
  CampBaseClass* target;      // T, F's target
  CampBaseClass* packageTarget;  // P, the package's primary target
  std::string& line;
  BriefOutput* output;
  int font = -1;

  void Flush();
  void NewLine();
  void Append(const std::string& text) { line += text; }
};

bool StartsWith(std::string_view text, std::string_view prefix);
// The decimal numbers after the keyword and one blank; a 0 ends the list when zeroEnds.
std::vector<int> NumberList(std::string_view text, size_t keywordLength, bool zeroEnds);
// The number after the keyword and one blank (0 without one).
int NumberAfter(std::string_view text, size_t keywordLength);

// The condition of an "#IF" line (true for one naming no known condition).
bool EvaluateCondition(BriefRun& run, std::string_view text);
// A directive's effect; false when the line is no directive.
bool RunDirective(BriefRun& run, std::string_view text);
// An output keyword's text appended to the line (or output by the keyword itself).
void RunKeyword(BriefRun& run, std::string_view text);

// Texts (BriefScriptTexts.cpp).
std::string Entry(int n);
std::string CountryName(int country);
UnitClass* UnitOf(CampBaseClass* entity);
ObjectiveClass* AsObjective(CampBaseClass* entity);
// The class name of a unit's first vehicle type (of its first element for a parent).
std::string FirstVehicleName(UnitClass* unit);
// The class name of an objective's feature; empty beyond its features or from 32 on.
std::string FeatureName(CampBaseClass* entity, int feature);
// The entity's name by the two form letters after the keyword and one blank.
std::string NameWithForm(CampBaseClass* entity, std::string_view text, size_t keyword);
std::string ContextText(BriefRun& run, std::string_view text);
std::string ResultText(BriefRun& run, std::string_view text);
// Entry 4000 + F's level, then entry 1000 + its result code as a format of at most one integer.
std::string LongMissionSuccess(const FlightEvalRecord& f);
std::string ActualTimeOnTarget(const MissionEvaluationClass& e);
// A living support flight's callsign and label (output, then a tab to 130); returns its aircraft.
std::string SupportName(const MissionEvaluationClass& e, size_t slot, int entry, BriefRun& run);
std::string InterceptorName(const MissionEvaluationClass& e);
// The cell of a location keyword's place word; false when the place has none.
bool LocationAt(const MissionEvaluationClass& e, std::string_view place, int16_t* x, int16_t* y);
std::string Visibility(const CampaignWeatherReport& w);
int VisibilityText(float v);

// The threat of the slot, null beyond the five slots or for an empty one.
const EvalThreat* ThreatAt(const MissionEvaluationClass& evaluation, int slot);
// The current pilot's current weapon record, null when out of range or empty.
WeaponEvalRecord* CurrentWeapon(const MissionEvaluationClass& evaluation);
// The pilot record of the flight in the aircraft slot (the last one holding it).
PilotEvalRecord* PilotInAircraftSlot(FlightEvalRecord& flight, int slot);
// The class name of a vehicle class index ("" for none).
std::string ClassNameOf(int classIndex);
// Whether the vehicle class's best weapon against the movement kind is a missile.
bool BestWeaponIsMissile(int vehicleClass, int movementType);
// The vehicle slots of a unit's class data.
int VehicleClassSlots();
// Mean cloud cover of the cell and its four neighbours.
float MeanCloudCover(int16_t x, int16_t y);

}  // namespace brief_local

// The sample theater's campaign folder data: the AI input profile, values for a small theater of a
// few hundred cells, and the units' tactics table.
#include "SampleCampaign.h"

#include <cstdio>
#include <initializer_list>

#include "Installation.h"
#include "campaign/files/CampAIInputs.h"
#include "campaign/units/base/UnitTactics.h"

namespace {

void AirTasking(CampAIInputs& v) {
  v.LongrangePlanMinTime = 60;
  v.MaxFlymissionThreat = 12;
  v.MaxFlymissionHighThreat = 20;
  v.MaxFlymissionNoThreat = 6;
  v.MinSeadescortThreat = 4;
  v.MinAvoidThreat = 8;
  v.MinAssemblyPtDist = 12;
  v.BreakpointDist = 15;
  v.LoiterTurnDistance = 10;
  v.SweepRadius = 20;
  v.MinimumBDAPriority = 30;
  v.MinimumAWACSDistance = 40;
  v.MaximumAWACSDistance = 80;
  v.MinimumJSTARDistance = 30;
  v.MaximumJSTARDistance = 60;
  v.MinimumTankerDistance = 40;
  v.MaximumTankerDistance = 90;
  v.MinimumECMDistance = 20;
  v.MaximumECMDistance = 45;
  v.FirstCommander = 20;
  v.FirstWingman = 100;
  v.LastWingman = 400;
  v.BARCAPRequestInterval = 30;
  v.OnCallFlightsPerRequest = 2;
  v.AirPlanTime = 15;
  v.VictoryConditionTime = 60;
  v.FlightMoveCheckInterval = 15;
  v.FlightCombatCheckInterval = 30;
  v.AirUpdateCheckInterval = 60;
  v.PackageCyclesToWait = 3;
  v.AirPathMax = 500;
  v.MinimumIgnoreRange = 10.0f;
  v.MaxSARDistance = 40;
  v.MaxBAIDistance = 25;
  v.PilotAssignTime = 1800000;
  v.AircraftTurnaroundMinutes = 90;
}

void GroundAndNavalTasking(CampAIInputs& v) {
  v.PrimaryObjPriority = 75;
  v.SecondaryObjPriority = 40;
  v.MaximumOffensiveLinks = 3;
  v.MaximumDefensiveLinks = 4;
  v.TaskGroundTime = 60;
  v.PlanGroundTime = 240;
  v.ResupplyInterval = 60;
  v.MoraleRegainRate = 10;
  v.TERegainRateMultiplier = 2;
  v.FootMoveCheckInterval = 120;
  v.TrackedMoveCheckInterval = 60;
  v.GroundCombatCheckInterval = 60;
  v.GroundUpdateCheckInterval = 60;
  v.GroundPathMax = 80;
  v.ObjGroundPathMaxSearch = 400;
  v.ObjGroundPathMaxCost = 1000;
  v.MinFullOffensiveInitiative = 65;
  v.MinCounterAttackInitiative = 45;
  v.MinExpToFirePreGuide = 60;
  v.ActionPrepTime = 30 * 60000;
  v.NavalCombatCheckInterval = 90;
  v.NavalMoveCheckInterval = 120;
}

void Other(CampAIInputs& v) {
  v.LowAltitudeCutoff = 5000;
  v.GroundSearchDistance = 15;
  v.AirSearchDistance = 40;
  v.NewCloudPercentage = 10;
  v.DeleteCloudPercentage = 10;
  v.PlayerTeam = 1;
  v.BubbleRebuildTime = 5;
  v.StandardEventqueueLength = 20;
  v.PriorityEventqueueLength = 10;
  v.StatisticsRecalculationInterval = 60;
  v.LowAirRangeModifier = 0.5f;
  v.MinimumStrength = 20;
  v.MaximumDamageTries = 20;
  v.ReaggregationRatio = 1.5f;
  // The search radius of the bubble holds the widest class bubble (20 nm) times the ratio, so a
  // deaggregated flight is still looked at until it is 30 nm away.
  v.SimBubbleSize = 182283.0f;
  v.InitiativeLeakPerHour = 1;
}

// The ground actions and initiative rules the sample theater is played with: the old initiative
// rules (initiative from missions flown and the hourly drift), an action every 8 hours at most
// that runs at most a day, and the reserves an offensive starts with.
void CampaignRules(CampAIInputs& v) {
  v.NewInitiativePoints = 0;
  v.ActionRate = 8;
  v.ActionTimeOut = 24;
  v.StartOffBonusSup = 5000;
  v.StartOffBonusFuel = 5000;
  v.StartOffBonusRepl = 1000;
}

// One entry of the tactics table: its name, class (domain, type) and score; every other column
// passes any unit.
TacticData Tactic(const char* name, uint8_t domain, uint8_t type, uint8_t score) {
  TacticData entry;
  std::snprintf(entry.name, sizeof entry.name, "%s", name);
  entry.domain = domain;
  entry.type = type;
  entry.score = score;
  return entry;
}

void SetList(TacticData& entry, std::initializer_list<uint8_t> orders) {
  size_t i = 0;
  for (const uint8_t order : orders) entry.list[i++] = order;
}

void SetRange(TacticData& entry, int16_t minimum, int16_t maximum) {
  entry.rangeMin = minimum;
  entry.rangeMax = maximum;
}

// The flights' ten, in the order a flight tests them: the fights need a target and the engaged
// flag, 3 a tanker for a pending refuel, 4 the mission's own target, 7 takes a broken flight home,
// 8 flies the route and passes any flight; 9 and 10 are spares.
void AddSampleAirTactics(TacticsTable& table, uint8_t domain, uint8_t type) {
  enum Column { broken = 0, engaged = 1 };
  TacticData intercept = Tactic("Intercept", domain, type, 2);
  intercept.conditions[engaged] = 1;
  intercept.conditions[broken] = 0;
  TacticData engage = Tactic("Engage", domain, type, 2);
  engage.conditions[engaged] = 1;
  engage.conditions[broken] = 0;
  TacticData tanker = Tactic("Join tanker", domain, type, 2);
  SetRange(tanker, 0, 60);
  TacticData attack = Tactic("Attack target", domain, type, 2);
  attack.conditions[engaged] = 1;
  attack.conditions[broken] = 0;
  TacticData escort = Tactic("Escort", domain, type, 2);
  SetList(escort, {3, 10});
  escort.conditions[broken] = 0;
  TacticData ground = Tactic("Attack ground", domain, type, 2);
  ground.conditions[engaged] = 1;
  ground.conditions[broken] = 0;
  ground.supplyRule = 1;
  TacticData home = Tactic("Return to base", domain, type, 2);
  home.conditions[broken] = 1;
  for (const TacticData& entry : {intercept, engage, tanker, attack, escort, ground, home,
                                  Tactic("Fly route", domain, type, 2), Tactic("Loiter", domain, type, 0),
                                  Tactic("Refuel", domain, type, 0)}) {
    table.entries.push_back(entry);
  }
}

// The sample's tactics: ten for flights (1..10), twenty for battalions (11..30, 30 holding where
// it stands, the last resort) and six for brigades (31..36, 34 giving up the objective).
TacticsTable SampleTactics() {
  constexpr uint8_t kAir = 2, kLand = 3, kFlight = 1, kBattalion = 1, kBrigade = 2;
  enum Column { broken = 0, engaged = 1, friendly = 5 };
  TacticsTable table;
  table.counts[0] = 10;
  table.counts[1] = 26;
  table.entries.emplace_back();
  AddSampleAirTactics(table, kAir, kFlight);
  TacticData retreat = Tactic("Retreat", kLand, kBattalion, 3);
  retreat.conditions[broken] = 1;
  retreat.movementStyle = 4;
  TacticData defend = Tactic("Defend in place", kLand, kBattalion, 2);
  defend.conditions[engaged] = 1;
  SetList(defend, {6, 9, 11});
  TacticData assault = Tactic("Assault", kLand, kBattalion, 2);
  assault.conditions[engaged] = 1;
  SetList(assault, {1, 2, 3, 4, 5});
  TacticData roadMarch = Tactic("Road march", kLand, kBattalion, 2);
  SetRange(roadMarch, 31, 32767);
  roadMarch.conditions[engaged] = 0;
  roadMarch.movementStyle = 1;
  TacticData advance = Tactic("Advance to contact", kLand, kBattalion, 2);
  SetList(advance, {1, 2, 3, 4});
  SetRange(advance, 6, 30);
  advance.supplyRule = 1;
  TacticData close = Tactic("Close with objective", kLand, kBattalion, 2);
  SetList(close, {1, 2, 3, 4});
  SetRange(close, 0, 5);
  TacticData occupy = Tactic("Occupy position", kLand, kBattalion, 2);
  SetList(occupy, {6, 7, 8, 9, 10, 11});
  SetRange(occupy, 5, 32767);
  occupy.conditions[friendly] = 1;
  TacticData resupply = Tactic("Fall back for supply", kLand, kBattalion, 1);
  resupply.movementStyle = 5;
  for (const TacticData& entry : {retreat, defend, assault, roadMarch, advance, close, occupy, resupply}) {
    table.entries.push_back(entry);
  }
  while (table.entries.size() < 30) table.entries.push_back(Tactic("Spare battalion tactic", kLand, kBattalion, 0));
  table.entries.push_back(Tactic("Hold position", kLand, kBattalion, 2));
  TacticData attack = Tactic("Brigade attack", kLand, kBrigade, 1);
  SetList(attack, {1, 2, 3, 4, 5});
  attack.conditions[broken] = 0;
  TacticData hold = Tactic("Brigade defend", kLand, kBrigade, 1);
  SetList(hold, {6, 9, 10, 11});
  hold.conditions[broken] = 0;
  TacticData support = Tactic("Brigade support", kLand, kBrigade, 1);
  SetList(support, {7, 8});
  support.conditions[broken] = 0;
  TacticData giveUp = Tactic("Give up objective", kLand, kBrigade, 1);
  giveUp.conditions[broken] = 1;
  for (const TacticData& entry : {attack, hold, support, giveUp, Tactic("Brigade reserve", kLand, kBrigade, 1),
                                  Tactic("Brigade regroup", kLand, kBrigade, 1)}) {
    table.entries.push_back(entry);
  }
  return table;
}

}  // namespace

void WriteSampleCampaign(const Installation& data) {
  // The built-in values, then the sample theater's own.
  CampAIInputs values = ParseCampAIInputs("", nullptr);
  AirTasking(values);
  GroundAndNavalTasking(values);
  Other(values);
  CampaignRules(values);
  data.WriteText("Campaign\\Save\\Vortan4.AII", "; AI input profile of the sample theater\n" + EncodeCampAIInputs(values));
  data.WriteBytes("Campaign\\Save\\Vortan4.tt", EncodeTacticsTable(SampleTactics()));
}

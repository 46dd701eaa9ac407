#pragma once
// The AI input profile: the tuning values of the campaign's planners, units and the sim, read from
// "<campaign folder>\<name>.AII" (a profile file, platform/ProfileText.h) with five sections:
//
//   [ATM]                      air tasking: planning horizons, threat limits, route distances
//   AirPlanTime=60
//   FlightMoveCheckInterval=30
//   [GTM]                      ground tasking
//   ActionPrepTime=30          minutes in the file, milliseconds here
//   [NTM]                      naval tasking
//   [Other]
//   ReaggregationRatio=150     hundredths in the file: 1.5 here
//   [Campaign]
//   RelSquadBonus=4.0          text keys: decimal numbers
//
// Every key has a built-in default (a missing key, section or file gives it); a value that is not
// a number reads as 0. Intervals and times that the readers divide by or step with are held to
// at least 1 (PlanGroundTime, counted in sixtieths, to at least 60), with a log line naming the
// key. The values are process-wide (gCampAIInputs) and stay until the next profile is read;
// reading one costs a parse of a file of a few kilobytes.
#include <cstdint>
#include <string>
#include <string_view>

struct CampAIInputs {
  // ATM
  int32_t LongrangePlanMinTime = 0, MaxFlymissionThreat = 0, MaxFlymissionHighThreat = 0, MaxFlymissionNoThreat = 0;
  int32_t MinSeadescortThreat = 0, MinAvoidThreat = 0, MinAssemblyPtDist = 0, BreakpointDist = 0;
  int32_t LoiterTurnDistance = 0, TankerPatternDistance = 0, AWACSPatternDistance = 0, JSTARPatternDistance = 0;
  int32_t ECMPatternDistance = 0, SweepRadius = 0, MinimumBDAPriority = 0;
  int32_t MinimumAWACSDistance = 0, MaximumAWACSDistance = 0, MinimumJSTARDistance = 0, MaximumJSTARDistance = 0;
  int32_t MinimumTankerDistance = 0, MaximumTankerDistance = 0, MinimumECMDistance = 0, MaximumECMDistance = 0;
  int32_t FirstColonel = 0, FirstCommander = 0, FirstWingman = 0, LastWingman = 0;
  int32_t BARCAPRequestInterval = 0, OnCallFlightsPerRequest = 0, AirPlanTime = 0, VictoryConditionTime = 0;
  int32_t FlightMoveCheckInterval = 0;
  int16_t FlightCombatCheckInterval = 0;
  int32_t AirUpdateCheckInterval = 0, PackageCyclesToWait = 0, AirPathMax = 0;
  float MinimumIgnoreRange = 0.0f;
  int32_t MaxSARDistance = 0, MaxBAIDistance = 0, PilotAssignTime = 0, AircraftTurnaroundMinutes = 0;
  int32_t HighPriority = 0;
  float DeepStrikeRange = 0.0f;
  int32_t MaxScrambleDistance = 0, RequestsToSave = 0;
  // GTM
  int32_t PrimaryObjPriority = 0, SecondaryObjPriority = 0, MaximumOffensiveLinks = 0, MaximumDefensiveLinks = 0;
  int32_t TaskGroundTime = 0, PlanGroundTime = 0, ResupplyInterval = 0, MoraleRegainRate = 0;
  int32_t TERegainRateMultiplier = 0, FootMoveCheckInterval = 0, TrackedMoveCheckInterval = 0;
  int16_t GroundCombatCheckInterval = 0;
  int32_t GroundUpdateCheckInterval = 0, GroundPathMax = 0, ObjGroundPathMaxSearch = 0, ObjGroundPathMaxCost = 0;
  int32_t MinFullOffensiveInitiative = 0, MinCounterAttackInitiative = 0, MinExpToFirePreGuide = 0;
  int32_t ActionPrepTime = 0;  // milliseconds
  // NTM
  int32_t NavalCombatCheckInterval = 0, NavalMoveCheckInterval = 0;
  // Other
  int32_t LowAltitudeCutoff = 0, GroundSearchDistance = 0, AirSearchDistance = 0;
  int32_t NewCloudPercentage = 0, DeleteCloudPercentage = 0, PlayerTeam = 0, BubbleRebuildTime = 0;
  int32_t StandardEventqueueLength = 0, PriorityEventqueueLength = 0, StatisticsRecalculationInterval = 0;
  float LowAirRangeModifier = 0.0f;
  int32_t MinimumStrength = 0, MaximumDamageTries = 0;
  float ReaggregationRatio = 0.0f, SimBubbleSize = 0.0f;
  int32_t InitiativeLeakPerHour = 0;
  // Campaign
  int32_t StartOffBonusRepl = 0, StartOffBonusSup = 0, StartOffBonusFuel = 0, ActionRate = 0, ActionTimeOut = 0;
  int32_t NoActionBonusProd = 0, NoTypeBonusRepl = 0, NewInitiativePoints = 0, CampBugFixes = 0;
  float DataRateModRepl = 0.0f, DataRateModSup = 0.0f, RelSquadBonus = 0.0f;
  float HitChanceAir2D = 0.0f, HitChanceGround2D = 0.0f;  // keys "2DHitChanceAir", "2DHitChanceGround"
  float MinDeadPct = 0.0f;
};

// The values of the profile read last (the built-in defaults before the first).
extern CampAIInputs gCampAIInputs;

// Reads "<campaign folder>\<profile>.AII" into gCampAIInputs; when that cannot be opened,
// "Vortan4.AII" in the same folder; when neither can, the defaults.
void ReadCampAIInputs(const char* profile);

// The values a profile text gives; `file` names it in the log lines of corrections (null: none).
CampAIInputs ParseCampAIInputs(std::string_view text, const char* file);
// A profile text that gives the values: every key of every section, in table order.
std::string EncodeCampAIInputs(const CampAIInputs& values);

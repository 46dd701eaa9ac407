// The sample theater's AI input profile: values for a small theater of a few hundred cells.
#include "SampleCampaign.h"

#include "Installation.h"
#include "campaign/files/CampAIInputs.h"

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
  v.SimBubbleSize = 48000.0f;
  v.InitiativeLeakPerHour = 1;
}

}  // namespace

void WriteSampleCampaign(const Installation& data) {
  // The built-in values, then the sample theater's own; the "Campaign" section keeps its defaults.
  CampAIInputs values = ParseCampAIInputs("", nullptr);
  AirTasking(values);
  GroundAndNavalTasking(values);
  Other(values);
  data.WriteText("Campaign\\Save\\Vortan4.AII", "; AI input profile of the sample theater\n" + EncodeCampAIInputs(values));
}

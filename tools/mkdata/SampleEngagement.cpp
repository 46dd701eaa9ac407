/*
 * Builds the sample scenario's campaign script and the te entries of three missions: the
 * engagement, the new engagement and the training. The Fill functions set up a
 * TacticalMissionClass, and each entry function fills a local mission, encodes it and returns the
 * text as bytes. AddSampleEngagementTeams carries the teams of an already filled mission over into
 * a campaign. Script and victory conditions both take their objectives from GetSampleTargets, so
 * they refer to the same places.
 */
#include "SampleEngagement.h"

#include <algorithm>
#include <string>

#include "Installation.h"
#include "SampleObjectives.h"
#include "campaign/Campaign.h"
#include "campaign/modes/TacticalMission.h"

namespace {

// The script names objectives by campId, whereas a victory condition gets both id and campId.
std::string Id(const SampleTarget& target) { return std::to_string(target.campId); }

// Both ids come from the one target, so they can't point at different objectives. The callers pass
// feature -1 when the condition concerns the whole objective and a feature number, here 0, for
// destroyFeature.
void AddCondition(TacticalMissionClass& mission, int team, int type, const SampleTarget& target, int feature,
                  int argument, int points) {
  auto* condition = new VictoryConditionClass(&mission);
  condition->SetTeam(team);
  condition->SetType(type);
  condition->SetTargetID(target.id);
  condition->SetSubTarget(target.campId);
  condition->SetFeature(feature);
  condition->SetArgument(argument);
  condition->SetPoints(points);
}

}  // namespace

// Ids are put in at run time, so the script follows the sample's objectives. The set-up lines come
// before #ENDINIT and the rules after it, and each #IF needs its own #ENDIF. Event numbers run
// from 0 to 5, which is what #TOTAL_EVENTS 6 covers; a new event has to raise that count. Event 0
// is set in the set-up part and then tested by the first rule. Event 2 guards its own block: the
// #ELSE branch plays it, so the change of relations isn't repeated.
std::string SampleScriptText() {
  const SampleTargets& t = GetSampleTargets();
  return "// The sample scenario's campaign events and rules\n"
         "#TOTAL_EVENTS 6\n"
         "#SET_EVENT 0\n"
         "#SET_EVENT 5\n"
         "#RESET_EVENT 5\n"
         "#SET_TEMPO 2\n"
         "#BULLSEYE_X 60\n"
         "#BULLSEYE_Y 64\n"
         "#FLOT_SORTDISTANCE 5\n"
         "#MISSION_DATFILE mission\n"
         "#PARENTRECALCDEPTH 2\n"
         "#MINSQUADRELOCATEDISTANCE 999\n"
         "#MINEVALUATEAIRBASEDISTANCE 80\n"
         "#ENDINIT\n"
         "// The war begins: blue holds its city and the bridge.\n"
         "#IF_EVENT_PLAYED 0\n"
         "  #IF_CONTROLLED 1 A " + Id(t.blueCity) + " " + Id(t.bridge) + " 0\n"
         "    #DO_EVENT 1\n"
         "    #PLAY_MOVIE 1\n"
         "  #ENDIF\n"
         "#ENDIF\n"
         "// Red and its allies hold the middle: the neutrals turn away from red, once.\n"
         "#IF_CONTR_ALLIES 2 O " + Id(t.village) + " " + Id(t.radar) + " 0\n"
         "  #IF_EVENT_PLAYED 2\n"
         "  #ELSE\n"
         "    #DO_EVENT 2\n"
         "    #CHANGE_RELATIONS 0 2 3\n"
         "  #ENDIF\n"
         "#ENDIF\n"
         "#IF_MAIN_TARGET E " + Id(t.village) + "\n"
         "  #SET_PAK_PRIORITY 2 " + Id(t.village) + " 80\n"
         "#ENDIF\n"
         "#IF_TROOPS_COMMITTED F " + Id(t.village) + "\n"
         "  #SET_MINIMUM_SUPPLIES 1 500 500 50\n"
         "#ENDIF\n"
         "#IF_INITIATIVE 1 L 20\n"
         "  #SHIFT_INITIATIVE 2 1 10\n"
         "#ENDIF\n"
         "#IF_SUPPLY 2 L 30\n"
         "  #SET_MINIMUM_SUPPLIES 2 500 500 50\n"
         "#ENDIF\n"
         "#IF_PLAYER_DIFFICULTY G 3\n"
         "  #IF_FORCE_RATIO A 2 1 G 20\n"
         "    #SHIFT_INITIATIVE 1 2 5\n"
         "  #ENDIF\n"
         "#ENDIF\n"
         "#IF_PRI_CONTROLLED_LT F 1\n"
         "  #DO_EVENT 3\n"
         "#ENDIF\n"
         "#IF_ON_OFFENSIVE 2\n"
         "  #IF_REINFORCEMENT 1 L 0\n"
         "    #SET_MINIMUM_SUPPLIES 1 800 800 80\n"
         "  #ENDIF\n"
         "#ENDIF\n"
         "#IF_BORDOM_HOURS 12\n"
         "  #IF_RANDOM_CHANCE 25\n"
         "    #SHIFT_INITIATIVE 1 2 5\n"
         "  #ENDIF\n"
         "  #RESET_BORDOM_TIMEOUT\n"
         "#ENDIF\n"
         "#IF_CAMPAIGN_DAY G 2\n"
         "  #DO_EVENT 4\n"
         "#ENDIF\n"
         "// Red takes the blue city: the war is lost.\n"
         "#IF_CONTROLLED 2 A " + Id(t.blueCity) + " 0\n"
         "  #END_GAME 2\n"
         "#ENDIF\n"
         "#ENDSCRIPT\n";
}

void WriteSampleScript(const Installation& data) {
  data.WriteText(std::string("Campaign\\Save\\") + kSampleScenario + ".tri", SampleScriptText());
}

void FillSampleEngagement(TacticalMissionClass& mission) {
  const SampleTargets& t = GetSampleTargets();
  // One more than the highest team number in use: teams 1 and 2 are filled in and number 0 gets no
  // name or flag. The training mission passes 2 for its single team in the same way.
  mission.SetNumberOfTeams(3);
  mission.SetPointsRequired(15);
  mission.SetTeamName(1, "Blue Force");
  mission.SetTeamName(2, "Red Force");
  mission.SetTeamFlag(1, 1);
  mission.SetTeamFlag(2, 2);
  mission.SetTeamAircraft(1, 8);
  mission.SetTeamPlayableAircraft(1, 4);
  mission.SetTeamAircraft(2, 8);
  mission.SetTeamPlayableAircraft(2, 0);
  // Blue's two conditions are worth 10 + 5 = 15, exactly the points required, so blue needs both;
  // red's bridge condition is worth 5.
  AddCondition(mission, 1, VictoryType::capture, t.village, -1, 0, 10);
  AddCondition(mission, 2, VictoryType::damageObjective, t.bridge, -1, 5, 5);
  AddCondition(mission, 1, VictoryType::destroyFeature, t.radar, 0, 0, 5);
}

// Leaves the points required and the aircraft numbers as the mission's constructor set them.
void FillSampleNewEngagement(TacticalMissionClass& mission) {
  mission.SetNumberOfTeams(3);
  mission.SetTeamName(1, "Blue Force");
  mission.SetTeamName(2, "Red Force");
  mission.SetTeamFlag(1, 1);
  mission.SetTeamFlag(2, 2);
}

void FillSampleTraining(TacticalMissionClass& mission) {
  const SampleTargets& t = GetSampleTargets();
  mission.SetNumberOfTeams(2);
  // The one condition is worth 10, so capturing the village is enough.
  mission.SetPointsRequired(10);
  mission.SetTeamName(1, "Blue Force");
  mission.SetTeamFlag(1, 1);
  AddCondition(mission, 1, VictoryType::capture, t.village, -1, 0, 10);
}

// The mission has to be filled first, because everything but the mission texts is read from it.
void AddSampleEngagementTeams(const TacticalMissionClass& mission, CampaignClass& campaign) {
  // Indexed by team number; the empty first entry stands for team 0, which the loop skips.
  static const char* const kTexts[] = {"", "Take the village and hold the radar down.", "Hold the bridge."};
  campaign.TETeamCount = mission.GetNumberOfTeams();
  campaign.TEPointsRequired = mission.GetPointsRequired();
  for (int team = 1; team < TacticalMissionClass::kTeams; ++team) {
    const uint8_t flag = mission.GetTeamFlag(team);
    // Flag 0 marks a team that isn't set up, and its campaign record stays as it was.
    if (flag == 0) continue;
    TETeamRecord& record = campaign.TETeams[static_cast<size_t>(team)];
    record.flags = {flag, static_cast<uint8_t>(team)};
    record.name = mission.GetTeamName(team);
    // Only teams 0 to 2 have a text; the test keeps higher team numbers from reading past the
    // array.
    const std::string text = team < 3 ? kTexts[team] : "";
    // Copies the characters without a closing zero and without a size check, so a longer text
    // still has to fit in the block.
    std::copy(text.begin(), text.end(), record.block.begin());
    campaign.TEAircraft[static_cast<size_t>(team)] = mission.GetTeamAircraft(team);
    campaign.TEPlayableAircraft[static_cast<size_t>(team)] = mission.GetTeamPlayableAircraft(team);
  }
}

std::vector<uint8_t> SampleNewTEEntry() {
  TacticalMissionClass mission;
  FillSampleNewEngagement(mission);
  // The type lines come first and the encoded mission follows. The mission has to be filled before
  // it is encoded.
  const std::string text = ":Type\nEngagement\n" + mission.EncodeTEFile(0x7);
  return std::vector<uint8_t>(text.begin(), text.end());
}

std::vector<uint8_t> SampleTrainingTEEntry() {
  TacticalMissionClass mission;
  FillSampleTraining(mission);
  // The type line is what sets this entry apart by name: Training here, Engagement in the other
  // two.
  const std::string text = ":Type\nTraining\n" + mission.EncodeTEFile(0x3);
  return std::vector<uint8_t>(text.begin(), text.end());
}

std::vector<uint8_t> SampleTEEntry() {
  TacticalMissionClass mission;
  FillSampleEngagement(mission);
  const std::string text = ":Type\nEngagement\n" + mission.EncodeTEFile(0x7);
  // The bytes are the text alone, with no closing zero.
  return std::vector<uint8_t>(text.begin(), text.end());
}

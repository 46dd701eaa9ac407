/*
 * Fills empty slots of a string table with sample wording and writes a set of small text scripts
 * into the campaign folder. The two public functions share no state and may run in either order,
 * but their tables belong together: a script line that is just a number, such as 107 in
 * SteerPtH.b, names an entry of the text table. Wording that the string table already holds is
 * kept, so the texts act only as defaults. Each script goes to the installation's writer whole,
 * one file for each pair.
 */
#include "SampleBriefings.h"

#include <string>
#include <utility>

#include "Installation.h"

namespace {

// Ends with a separator because the script names are appended to it directly.
constexpr const char* kFolder = "Campaign\\Save\\";

// Each pair is a table index and its text. The order matters only for a repeated index: the first
// text would fill the slot and the later one would find it taken. The highest index is 4005, so
// the table passed in needs at least 4006 slots. Fragments such as " (" and " s late" carry their
// own spaces, and #0, #1 and %d are stored as they stand.
const std::vector<std::pair<int, std::string>> kTexts = {
    {10, "Poor"}, {11, "Fair"}, {12, "Good"}, {13, "Excellent"}, {14, "Outstanding"},
    {107, "Steerpoints"}, {151, "Events"},
    {19, "Failure"}, {20, "Marginal"}, {21, "Partial success"}, {22, "Success"}, {23, "Incomplete"},
    {24, "Not applicable"},
    {90, "Undamaged"}, {91, "Repaired"}, {92, "Damaged"}, {93, "Destroyed"}, {94, "Damaged left"},
    {95, "OK"}, {96, "KIA"}, {97, "MIA"}, {98, "Rescued"}, {99, "OK"},
    {187, " ("}, {188, ")"}, {220, "AWACS"}, {221, "JSTARS"}, {222, "Tanker"}, {237, "Divert field"},
    {240, " s late"}, {241, " s early"}, {247, "On station"}, {251, " min late"}, {252, " min early"}, {256, "Unknown unit"},
    {260, "ECM"},
    {407, "Clear the area of enemy aircraft."}, {457, "Engage any fighters you meet on the way."},
    {555, " ft"}, {556, " nm"}, {576, "Very poor"}, {577, "Poor"}, {578, "Moderate"}, {579, "Good"}, {580, "Unlimited"},
    // The editor's unit categories (palette groups 5, 4, 1, 3, 2).
    {670, "Air defence"}, {671, "Support"}, {672, "Armour"}, {673, "Infantry"}, {674, "Mechanised"},
    {600, "Clear"}, {602, "Scattered"}, {603, "Overcast"},
    {700, "Air superiority over the front"}, {800, "Keep the front's skies clear"},
    {854, "No escort"}, {890, "An offensive on #0 begins at #1."}, {891, "Expect an attack on #0 at #1."},
    {907, "Fighter sweep ahead of the package"},
    {1000, "No result."}, {1031, "The sweep met %d enemy aircraft."}, {1099, "No result."},
    {1104, "The flight never reached its target."}, {1105, "No enemy squadrons are based near the target."},
    {1150, "The engagement is undecided."},
    {1200, "#0 was hit."}, {1300, "#0 was left untouched."}, {1400, "#0 was hit, but the mission failed."},
    {1500, "#0 was not touched."},
    {1600, "Hold at "}, {1601, "Climb to "}, {1602, "Descend to "}, {1605, " (high)"}, {1606, " (low)"},
    {1650, "--"}, {1651, "Take off"}, {1657, "Land"},
    {4000, "Failure. "}, {4001, "Marginal. "}, {4002, "Partial success. "}, {4003, "Success. "},
    {4004, "Incomplete. "}, {4005, "Not applicable. "},
};

// Mission names 300-340 that the sample does not name yet.
void AddMissionNames(std::vector<std::string>& strings) {
  // Both ends are included, which gives 41 names: mission 0 fills entry 300, mission 7 fills 307
  // with "Mission 7" and mission 40 fills 340.
  for (int mission = 0; mission <= 40; ++mission) {
    // A reference, so that the assignment below changes the table itself and not a copy; the index
    // is not checked against the size.
    std::string& name = strings[static_cast<size_t>(300 + mission)];
    if (name.empty()) name = "Mission " + std::to_string(mission);
  }
}

// Each pair is a file name and the file's whole text. Every script closes with #ENDSCRIPT, and
// each #IF has its own #ENDIF, also where they nest as in Debrief.db. No two names are equal when
// case is ignored, so on Windows no script overwrites another.
const std::vector<std::pair<const char*, const char*>> kScripts = {
    {"Mission.b",
     "/ The sample briefing: a line of each keyword family.\n"
     "#FONT 2\nMISSION_NAME\n#SPACE\nFLIGHT_NAME\n#ENDFONT\n#EOL\n"
     "#IF_MISSION_EQ 7 1 2\nMISSION_DESCRIPTION 1\n#ELSE\nMISSION_DESCRIPTION 2 O\n#ENDIF\n#EOL\n"
     "#IF_HAVE_TARGET\nTARGET_NAME F\n#EOL\n#ENDIF\n"
     "#COLOR 1\nCONTEXT_STR\n#EOL\n#COLOR 0\n"
     "TIME_ON_TARGET\n#TAB 130\nNUM_AIRCRAFT\n#SPACE\nAIRCRAFT_TYPE\n#EOL\n"
     "CLOUD_TYPE\n#SPACE\nWIND_HEADING\n#SPACE\nWIND_SPEED\n#SPACE\nVISIBILITY\n#EOL\n"
     "#IF_HAVE_THREATS\nSHOW_THREATS\n#ENDIF\n"
     "ENEMY_SQUADRONS\n"
     "#INC PILOT\n#IF_HAVE_PILOT\nPILOT_NAME\n#SPACE\nPILOT_RATING\n#EOL\n#ENDIF\n"
     "#ENDSCRIPT\n"},
    {"Debrief.db",
     "/ The sample debriefing.\n"
     "PACKAGE_SUCCESS\n#EOL\nLONG_MISSION_SUCCESS\n#EOL\nRESULT_STR C\n#EOL\n"
     "#INC PILOT\n#IF_HAVE_PILOT\nPILOT_NAME\n#TAB 100\nPILOT_STATUS\n#TAB 200\nPLANE_STATUS\n#EOL\n"
     "#IF_HAVE_WEAPON\nWEAPON_NAME\n#SPACE\nWEAPON_FIRED\n#SPACE\nWEAPON_HIT_RATIO\n#EOL\n#ENDIF\n#ENDIF\n"
     "FRIENDLY_LOSSES\n#EOL\n#ENDSCRIPT\n"},
    {"task.gbd", "MISSION_NAME\n#ENDSCRIPT\n"},
    {"threat.b", "THREAT_VEHICLE_NAME\n#SPACE\nGENERAL_LOCATION THREAT\n#EOL\n#ENDSCRIPT\n"},
    {"Squad.b", "ENTITY_NAME F\n#EOL\n#ENDSCRIPT\n"},
    {"NoSquad.b", "1105\n#EOL\n#ENDSCRIPT\n"},
    {"Feature.b", "ENTITY_ELEMENT_NAME\n#EOL\n#ENDSCRIPT\n"},
    {"Objectiv.b", "ENTITY_NAME F\n#SPACE\nENTITY_OPERATIONAL\n#EOL\n#ENDSCRIPT\n"},
    {"mission.gbd", "MISSION_NAME\n#SPACE\nTARGET_NAME F\n#ENDSCRIPT\n"},
    // The briefing document's sections. A separator lies half a line below the end of the section
    // before it: the section after it starts on a new line.
    {"Header.b", "#FONT 2\nMISSION_NAME\n#ENDFONT\n#EOL\n#ENDSCRIPT\n"},
    {"Situate.b", "#EOL\nMISSION_DESCRIPTION 1\n#EOL\n#ENDSCRIPT\n"},
    {"divert.b", "FLIGHT_NAME\n#SPACE\n237\n#EOL\n#ENDSCRIPT\n"},
    {"PackHead.b", "#EOL\nNUM_AIRCRAFT\n#SPACE\nAIRCRAFT_TYPE\n#EOL\n#ENDSCRIPT\n"},
    {"Element.b", "FLIGHT_NAME\n#TAB 70\nMISSION_NAME\n#EOL\n#ENDSCRIPT\n"},
    {"Threats.b", "#EOL\n#IF_HAVE_THREATS\nSHOW_THREATS\n#ENDIF\nENEMY_SQUADRONS\n#ENDSCRIPT\n"},
    {"SteerPtH.b", "#EOL\n107\n#EOL\n#ENDSCRIPT\n"},
    {"SteerPt.b", "WAYPOINT_NUM\n#TAB 35\nWAYPOINT_ACTION\n#TAB 140\nWAYPOINT_TIME\n#EOL\n#INC DATA\n#ENDSCRIPT\n"},
    {"Loadouth.b", "#EOL\nNUM_AIRCRAFT\n#SPACE\nAIRCRAFT_TYPE\n#EOL\n#ENDSCRIPT\n"},
    {"Loadout.b",
     "FLIGHT_NAME\n#SPACE\nWAYPOINT_NUM\n#INC PILOT\n#IF_HAVE_WEAPON\n#TAB 100\nWEAPON_NAME\n#SPACE\nWEAPON_LOAD\n#ENDIF\n"
     "#EOL\n#ENDSCRIPT\n"},
    {"Weather.b", "#EOL\nCLOUD_TYPE\n#SPACE\nVISIBILITY\n#EOL\n#ENDSCRIPT\n"},
    {"Support.b", "#EOL\nTIME_ON_TARGET\n#EOL\n#ENDSCRIPT\n"},
    {"RoE.b", "#EOL\n407\n#EOL\n#ENDSCRIPT\n"},
    {"Emerganc.b", "#EOL\n237\n#EOL\n#ENDSCRIPT\n"},
    {"End.b", "#EOL\n800\n#EOL\n#ENDSCRIPT\n"},
    // The debriefing document's sections.
    {"header.db", "MISSION_NAME\n#SPACE\nFLIGHT_NAME\n#EOL\n#ENDSCRIPT\n"},
    {"pheader.db", "#EOL\nPACKAGE_SUCCESS\n#EOL\n#ENDSCRIPT\n"},
    {"element.db", "FLIGHT_NAME\n#SPACE\nAIRCRAFT_TYPE\n#EOL\n#ENDSCRIPT\n"},
    {"FlEvent.db", "#TAB 20\nSHOW_EVENT\n#EOL\n#ENDSCRIPT\n"},
    {"flight.db", "#EOL\nFLIGHT_NAME\n#EOL\n#ENDSCRIPT\n"},
    {"FOrdnce.db", "PILOT_NAME\n#TAB 100\nWEAPON_NAME\n#SPACE\nWEAPON_FIRED\n#SPACE\nWEAPON_HIT\n#EOL\n#ENDSCRIPT\n"},
    {"FOrdWeap.db", "WEAPON_NAME\n#ENDSCRIPT\n"},
    {"FOrdEvt.db", "SHOW_EVENT\n#ENDSCRIPT\n"},
    {"pilot.db", "#EOL\nFLIGHT_NAME\n#EOL\n#ENDSCRIPT\n"},
    {"PElement.db",
     "PLANE_NAME\n#SPACE\nPILOT_NAME\n#IF_PLAYER_PILOT\n#SPACE\nAI_AA_KILLS\n#ENDIF\n#TAB 150\nPILOT_STATUS\n#EOL\n#ENDSCRIPT\n"},
    {"results.db", "#EOL\nLONG_MISSION_SUCCESS\n#EOL\n#ENDSCRIPT\n"},
    {"related.db", "#EOL\nRESULT_STR C\n#EOL\nRELATED_EVENT 0\n#ENDSCRIPT\n"},
};

}  // namespace

// The vector must already have its full size, since slots are indexed and never added. A second
// run changes nothing, because every slot it would fill then holds text.
void AddSampleBriefingTexts(std::vector<std::string>& strings) {
  for (const auto& [entry, text] : kTexts) {
    std::string& slot = strings[static_cast<size_t>(entry)];
    if (slot.empty()) slot = text;
  }
  // Runs last so that a mission name added to the text table would win over the numbered default.
  AddMissionNames(strings);
}

void WriteSampleBriefingScripts(const Installation& data) {
  // The folder is turned into a std::string first, as two C string pointers cannot be joined with
  // +; RoE.b, for example, goes to Campaign\Save\RoE.b.
  for (const auto& [name, text] : kScripts) data.WriteText(std::string(kFolder) + name, text);
}

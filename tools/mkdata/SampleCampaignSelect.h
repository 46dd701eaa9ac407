#pragma once
// The campaign select screen's sample lists and art:
//   cs_res.lst / cs_art.lst   the squadron icons (cs_res.irc / cs_art.irc, which the campaign
//                             screen lists too) and the slider knob 40098 (cs_knob.irc): resource pairs
//                             Art\resource\csicon0 .. csicon15 filed as 565120000 .. 565120015,
//                             each with CS_SQUADRON_ICON (10003) and CS_CARRIER_ICON (10100)
//   cs_snd.lst, cs_scf.lst    the screen's sounds and windows 40200, 40300, 40400, 40102 (group
//                             4000), the difficulty window 40903 (group 40950) and the commit
//                             window 40500 (group 4050)
//   Art\strings\campaign.str  the screen's texts (121-131, 162-171, 194, 226-248, 325-329, 612,
//                             613, 649, 1600-1640); Art\ids\campaign.id the icon entries' names
#include <string>
#include <vector>

class CampaignClass;
class Installation;
class UnitClass;

void WriteSampleCampaignSelect(const Installation& data);

// What the screen offers of the sample campaign "Save0": the squadrons of the units file, taken
// as they are written (their airbase named as given), become the state's squadron records, the
// first of them the player's squadron, and the theater's west belongs to country 1, its east to
// country 2 in the state's ownership grid.
void SetSampleAirbaseName(const std::string& name);
void RememberSampleSquadrons(const std::vector<UnitClass*>& units);
void AddSampleSelectState(CampaignClass& campaign);

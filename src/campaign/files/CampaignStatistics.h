#pragma once
// The campaign statistics file ("Statistics"): a line per attack between campaign units while the
// KillStats switch is on. The file and its classification come with the statistics dump's own
// work; until then an attack is reported as not built and nothing is written.
class CampBaseClass;
class CampWeaponFireMsg;

void RecordCampaignStatistic(CampBaseClass* target, const CampWeaponFireMsg* attack, int kills, int shots,
                             int weapons);

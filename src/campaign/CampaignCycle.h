#pragma once
// The periodic campaign work that the campaign thread runs on the machine that owns the game,
// on every pass that advances campaign time: the campaign cycle for a campaign, the tactical
// engagement cycle for an engagement. `firstPass` is set on the first pass after a campaign was
// started or joined.
void CampaignCycle(bool firstPass);
void TECycle(bool firstPass);
// Rebuilds the air tasking managers' per-team lists (a machine that does not own the game does
// this every pass).
void BuildTeamAirLists();

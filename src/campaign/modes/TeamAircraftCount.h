#pragma once
// A team's aircraft as the engagement file counts them: every aircraft of its squadrons and flights,
// and the playable ones, those of its squadrons and of its flights without a squadron whose first
// vehicle is an F-16 (the class name holds "F16" or "F-16"). 0 for an empty team slot. Callers hold
// "campCritical".
int CountTeamAircraft(int team);
int CountTeamF16s(int team);

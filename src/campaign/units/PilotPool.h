#pragma once
// The campaign's global pilot pool (names, voices and callsigns of every pilot a squadron can
// hold), and how a squadron's new pilots are drawn from it. The pool itself comes with the pilots
// and callsigns file; until then a pilot's voice is the first voice and a draw takes the range's
// first id.
struct SquadronPilot;

// The voice of the pool's pilot, a voice of the country's kind given on first use.
int GetPilotVoice(int pilotId, int country);

// Among the pool ids first..end - 1 the least used one (the first on ties), its usage raised and a
// voice of the kind given when it has none; -1 when the range is empty (nothing changes).
int GetPilotFromPool(int first, int end, int voiceKind);

// A new pilot's skill from the team's air skill (percent) and the pilot's experience (its index in
// the squadron: 0 the commander, 1..15 flight leads, 16..47 wingmen): n = (skill - 60) / 10, one
// more for the commander, 0 or +1 at random for a lead, -1..+1 for a young wingman (16..31), -1 or
// 0 for an older one; at least 0, at most 4. The skill byte becomes '0' + n (rating 3, skill n);
// the record's other fields are cleared (its id stays).
void InitSquadronPilotSkill(SquadronPilot* pilot, int teamSkill, int experience);

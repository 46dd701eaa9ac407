#pragma once
// The campaign's global pilot pool (names, voices and callsigns of every pilot a squadron can
// hold). The pool itself comes with the pilots and callsigns file; until then a pilot's voice is
// the first voice.

// The voice of the pool's pilot, a voice of the country's kind given on first use.
int GetPilotVoice(int pilotId, int country);

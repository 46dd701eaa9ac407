#pragma once
// The five contact-sound channels the tumbling objects share: each a sound id and the sim-clock
// ms of its next allowed play; channels 0..4 play at most every 100, 1000, 500, 50 and 50 ms.
// Bit i of a mask selects channel i.

// With setMode: stores soundId in the lowest channel of the mask, nothing else. Otherwise plays
// every channel of the mask that is due, at the position.
void SfxSoundChannels(int mask, int soundId, int setMode, unsigned nowMs, const float position[3]);
// Back to no sounds and no waits (a new flight, tests).
void ResetSfxSoundChannels();

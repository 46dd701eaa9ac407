#pragma once
// The take-off countdown: runs campaign time to the player's take-off and sends the player into
// the sim. The campaign thread calls CountdownStep at the start of every running pass.
void CountdownStep();

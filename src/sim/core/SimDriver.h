#pragma once
// The sim driver as the input side reaches it: the player's vehicle, the hat's view panning and
// the frame time.

// True while the sim driver holds a player vehicle whose player-control bit is set.
bool SimDriverPlayerHasControl();
// True once the player vehicle has begun ejecting.
bool SimDriverPlayerEjecting();
// Pans the view (3D) or steps the 2D panel by a hat value (hundredths of a degree, -1 centred).
void SimDriverHandlePOV(int hat);
// The sim frame time in seconds.
float SimFrameTimeSeconds();

#pragma once
// DrawRwrSymbol: one emitter symbol of the threat displays (the warning receiver's scope, the HUD
// and MFD pages, the HARM targeting sensor), centred at the display's current origin: the airborne
// hat of symbols 32-53, letters and numbers, the three outlines, and the symbols that alternate
// with the process-wide blink counter. `flag` goes with every text (the HTS passes 2 for inverse).
//
// The blink counter steps at every call with the flash bit (bit 9 of the real-time clock): over
// successive 512-ms halves of the flash cycle it runs 1, 2, 3, 4, 0, 0 and repeats. SimLoop thread
// only.
class Display2D;

void DrawRwrSymbol(Display2D* display, int symbol, int flag);

// The blink counter's value (what the alternating symbols read).
int RwrBlinkCounter();

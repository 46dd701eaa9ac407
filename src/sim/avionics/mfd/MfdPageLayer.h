#pragma once
// The page layer the MFDs give every page (registered at start-up as the pages' MFD services,
// MfdPageServices.h): the common buttons OSB 11-14, the bottom row's labels, the steering cue,
// and the MFD-owned pages' choice between the bullseye symbol and the steering cue.
class Display2D;
class DrawableClass;
class FireControlComputer;
class SimVehicleClass;
struct MfdPageHooks;

namespace mfdpage {
// OSB 11-13: the slot's page on that MFD (MENU when it is shown already), refused while the
// other front MFD shows it; OSB 14: the swap. Other buttons do nothing.
void CommonButton(int button, int mfd);
// OSB 10 "S-J" on the stores page, else "DCLT"; OSB 11-13 the slots' page names, the selected
// one inverse; OSB 14 "SWAP".
void CommonLabel(DrawableClass& page, int button);
void BottomRowLabels(DrawableClass& page);
// The scale and the pointer of the master mode's steering (not drawn while g_bINS waits for the
// player's INS).
void DrawSteeringCue(Display2D* renderer, SimVehicleClass* vehicle);
// The launch zone beside the right edge: the missile's minimum and maximum ranges mapped over its
// largest range, and the caret at the target's range from the ship (nothing without a zone).
void DrawLaunchZone(Display2D* renderer, const FireControlComputer& fcc, const SimVehicleClass& ship);
// The pointer's value -1..1 for the vehicle's master mode.
float SteeringCueValue(SimVehicleClass* vehicle);
// With realistic avionics and the bullseye flag the bullseye symbol (at the player radar's
// cursor), otherwise the steering cue of the platform.
void DrawBullseyeOrCue(Display2D* renderer, SimVehicleClass* platform);
// The player's radar exists; else "Oh Oh shouldn't be here without a radar!" from `source`,
// once until the radar is back (`reported` is the page's own note of it).
bool PlayerHasRadar(const char* source, bool& reported);
}  // namespace mfdpage

void AddMfdPageHooks(MfdPageHooks& hooks);
// Fills and installs the pages' MFD services (the shell's start-up calls it).
void RegisterMfdPageHooks();
// Installs the stores' page hooks: every SMS makes its stores page (the shell's start-up calls it).
void RegisterSmsPageHooks();

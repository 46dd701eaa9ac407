#pragma once
// What the out-the-window driver answers for the sim core: its display cycle, its exit, the
// ground and line-of-sight queries, the view mode and the removal of a sim object's drawables.
// The effects it runs answer the effect requests themselves (sim/sfx SfxHooks.h).
// The program adds them to the sim's hooks before it registers those (SetSimHooks).
struct SimHooks;

void AddOTWDriverSimHooks(SimHooks& hooks);
// The avionics' HUD and MFD fonts come from the 2D cockpit (SetAvionicsHooks).
void RegisterCockpitAvionicsHooks();
// The 2D cockpit's buttons for the key handling (the button of an id, a key's press shown on it),
// the ICP's lit buttons, the settings file's view mode and the brains' button reset.
class CPButtonObject;
CPButtonObject* CockpitGetButtonPointer(int id);
void CockpitShowButtonPress(int id, int value);
void RegisterCockpitButtonHooks();
// The ejected pilot's models, labels and view (SetEjectedPilotGraphicsHooks), and the view's
// question for the aircraft a pilot left.
void RegisterEjectedPilotDisplay();
// The stores drawn on their vehicles' models (SetWeaponGraphicsHooks): the stores' and racks'
// models, their slots, and hanging and letting go of them.
void RegisterStoresDisplay();

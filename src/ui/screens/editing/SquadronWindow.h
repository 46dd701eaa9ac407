#pragma once
// The squadron window (31000) the editor's squadron tool and an airbase's icon open: the aircraft,
// the airbase (the clicked one, or every airbase when an objective was clicked), the pilots'
// skill, and the button that makes the squadron (SquadronCreation.h). Menu thread only.
class C_Base;
class C_Window;
class CampBaseClass;
class SquadronClass;

#include <cstdint>

namespace editing {

void OpenSquadronWindow(CampBaseClass* entity);
void HookupSquadronWindow(C_Window* window);
void CreateSquadronCB(int32_t id, int16_t event, C_Base* control);
// The squadron of the window's choices at the remembered airbase; null when none was made.
SquadronClass* CreateChosenSquadron();

}  // namespace editing

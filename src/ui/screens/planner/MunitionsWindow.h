#pragma once
// Window 16000, the munitions window: the player arms the aircraft of a flight before take-off.
// The planner (and instant action's loadout button) opens it for a flight; its changes go into
// the working copy (MunitionsWorkingCopy.h), to the other players at once, and into the flight
// and its squadron's stock on ApplyLoadout. Main thread only (the toolkit's callbacks and game
// window message 1063).
#include <cstdint>

#include "vu/base/VU_ID.h"

class C_Base;
class C_Window;
struct LoadoutStruct;

// Sets up the flight, builds its stores and grid, opens the window and shows its group: what the
// planner's munitions button does.
void ShowMunitionsWindow(VU_ID flight);

void OpenMunitionsWindow(VU_ID flight);
struct MunitionsAircraftClass;
// What the window reads of a vehicle class (its class-table index).
MunitionsAircraftClass AircraftClassOf(int vehicleClass);
void SetupMunitionsFlight(VU_ID flight);
void BuildStoresList();
void RefreshHardpointStates();
void RefreshMunitionsTexts(C_Window* window, bool moveSlider);
uint32_t ComputeWeights(VU_ID flight);
void ApplyLoadout();
void ApplyLoadoutTemplate(const LoadoutStruct& loadout);
void ClearAllHardpoints(C_Window* window);
void ReloadFlightLoadout(C_Window* window);
void AddLoadedToStock();
int StockRemaining(int weapon);
void CountLoadedStores();
void SetAircraftSelected(int aircraft, bool selected);
// Every hardpoint of the working copy that differs from the flight to another player.
void SendLoadoutChanges(VU_ID target);
// Another player's change (the loadout message); false when refused. Posts 1063 when taken.
bool SetRemoteLoadout(VU_ID sender, int aircraft, int hardpoint, int weapon, int count);
// Game window message 1063: the grid's states and texts again after changes of others.
void RebuildMunitionsModels();

void HardpointCountCB(int32_t id, int16_t event, C_Base* control);
void HardpointCycleCB(int32_t id, int16_t event, C_Base* control);
void FuelSliderCB(int32_t id, int16_t event, C_Base* control);
void NextPreviewVariantCB(int32_t id, int16_t event, C_Base* control);
void PrevPreviewVariantCB(int32_t id, int16_t event, C_Base* control);
void AircraftButtonCB(int32_t id, int16_t event, C_Base* control);
void CategoryTabCB(int32_t id, int16_t event, C_Base* control);
void MunitionsTimer(int32_t id, int16_t event, C_Base* control);

struct MenuMessageHooks;
// The loadout message's answers (the edited flight, another player's change), for the program's
// start-up.
void AddMunitionsMessageHooks(MenuMessageHooks& hooks);

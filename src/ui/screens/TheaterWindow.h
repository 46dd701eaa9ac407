#pragma once
// The theater selection window 300101 opened from the main screen: the installed theaters of the
// catalogue in tree list 506, the picked one's description and picture, and the apply button,
// which switches the program to the picked theater and restarts the menus (messages 1028, then
// 1027 with wParam 1 to the game window). While the comms manager is online a pick and a change
// are refused with the message window 242/606.
#include <cstdint>

#include "ui/controls/C_TreeList.h"
#include "ui/toolkit/C_Base.h"

struct TheaterDef;
class C_Window;

// Control 300001 of the main screen: opens the theater window (nothing when it is not loaded).
void TheaterCB(int32_t id, int16_t event, C_Base* control);
void HookupTheaterWindow(C_Window& window);
// Empties tree list 506 and fills it with one item per theater, the current one picked.
void SetupTheaterList();
void FillTheaterList(C_TreeList& list);
// A released item of the list (its last hit): refused while online, else PickTheaterItem.
void SelectTheaterCB(int32_t id, int16_t event, C_Base* control);
// Every item to state 0, the item's button to state 1, and the info of its theater.
void PickTheaterItem(C_TreeList& list, C_TreeList::Item* item);
// The theater's description and picture (image 300105), or empty for none; the picture button
// keeps the theater in its user pointer 0.
void ShowTheaterInfo(const TheaterDef* theater);
void ApplyTheaterCB(int32_t id, int16_t event, C_Base* control);
void CloseTheaterWindowCB(int32_t id, int16_t event, C_Base* control);
// Tree items in the order of their buttons' labels, ignoring case.
int CompareItemLabels(C_TreeList::Item* chainItem, C_TreeList::Item* newItem);

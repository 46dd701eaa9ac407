#pragma once
// The comms screens' routines the dogfight screen calls (the rules window, the chat line), until
// the comms screens provide them.
#include <cstdint>

#include "ui/toolkit/C_Base.h"

void OpenRulesWindow(C_CallbackFunction okCB, C_CallbackFunction cancelCB);
void SendChatCB(int32_t id, int16_t event, C_Base* control);
// The chat button's blink while a chat line waits (the menu bar's timer runs it).
void BlinkChatButton(C_Base* timer);

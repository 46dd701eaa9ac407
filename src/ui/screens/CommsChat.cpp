/*
 * Sending and blinker calls pass their names to NotBuiltYet; ClearUnreadChat does nothing.
 */
#include "ui/screens/CommsChat.h"

#include "app/NotBuiltYet.h"
#include "ui/screens/ScreenLoaders.h"

void SendChatCB(int32_t, int16_t, C_Base*) { NotBuiltYet("SendChatCB"); }
void AddChatBlinker() { NotBuiltYet("AddChatBlinker"); }
void ClearUnreadChat() {}

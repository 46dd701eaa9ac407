#include "ui/screens/CommsPeers.h"

#include "app/NotBuiltYet.h"

void UpdateOnlineControls() { NotBuiltYet("UpdateOnlineControls"); }
void OpenPasswordWindow(int32_t, int32_t, C_CallbackFunction, C_CallbackFunction, int) {
  NotBuiltYet("OpenPasswordWindow");
}
void UpdateCommitButtons() { NotBuiltYet("UpdateCommitButtons"); }

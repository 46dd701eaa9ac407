#include "vortlib/VortanLibrary.h"

#include "app/NotBuiltYet.h"

UIComms* gCommsMgr = nullptr;

void InitVU() { NotBuiltYet("InitVU"); }
void ExitVU() { NotBuiltYet("ExitVU"); }
void SetTimeCompression(int) { NotBuiltYet("SetTimeCompression"); }
void SetLocalFlyState(int) { NotBuiltYet("VortanSessionEntity::SetFlyState"); }
void ClearLocalCountdown() { NotBuiltYet("ClearLocalCountdown"); }

bool LocalSessionHasGame() {
  NotBuiltYet("LocalSessionHasGame");
  return false;
}

bool LocalGameIsLocal() { return false; }
int LocalGameType() { return GameType::none; }
void SendUIMessageToGameOwner(int) { NotBuiltYet("UI_SendMsg"); }
void SetLocalBandwidth(int32_t, int32_t) { NotBuiltYet("SetLocalBandwidth"); }

void UIComms::Setup(platform::WindowHandle, const char*) { NotBuiltYet("UIComms::Setup"); }
void UIComms::Cleanup() { NotBuiltYet("UIComms::Cleanup"); }
bool UIComms::HasTargetGame() const { return false; }
bool UIComms::TargetGameIsPlayerPool() const { return false; }
void UIComms::LeaveGame() { NotBuiltYet("UIComms::LeaveGame"); }
void UIComms::SetPassword(const char*) { NotBuiltYet("UIComms::SetPassword"); }
void UIComms::StoreLocalPilotSettings() { NotBuiltYet("UIComms::StoreLocalPilotSettings"); }

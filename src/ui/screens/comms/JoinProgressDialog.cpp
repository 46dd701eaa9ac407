/*
 * Keeps the count of a remote join and redraws its dialog for each progress message.
 * UpdateJoinProgressDialog drops messages that do not belong to a remote join, adds new bits to
 * the shared gJoin, looks up the text and shows the status window again. Bit 0 must come first,
 * since it alone clears what an earlier join left behind.
 */
#include "ui/screens/comms/JoinProgressDialog.h"

#include <algorithm>

#include "app/DisplayConfig.h"
#include "app/GameFlowMessages.h"
#include "app/log/LogFile.h"
#include "campaign/Campaign.h"
#include "platform/DebugOutput.h"
#include "platform/desktop/GameWindow.h"
#include "ui/resources/ToolkitSymbols.h"
#include "ui/screens/comms/CommsScreens.h"
#include "ui/text/C_StringTable.h"
#include "ui/toolkit/C_Handler.h"
#include "ui/toolkit/C_Window.h"
#include "vortlib/connection/UIComms.h"
#include "vu/core/VuGroupEntity.h"
#include "vu/core/VuSessionEntity.h"

namespace {

constexpr float kStep = 0.16666667f;
constexpr intptr_t kStopCampaignLoad = 4;

struct JoinProgress {
  uint32_t seen = 0;
  float fraction = 0.0f;
  int32_t textID = 0;
};
JoinProgress gJoin;

struct BitText {
  uint32_t bit;
  int32_t text;
  bool progress;
};
// Rows are matched by equality, not by mask, so a value with two bits set, such as 0x300000, finds
// no text.
constexpr BitText kTexts[] = {
    {0x0, 318, false},        {0x10000, 316, false},    {0x100000, 575, false},   {0x200000, 319, true},
    {0x400000, 577, false},   {0x800000, 320, true},    {0x1000000, 318, false},  {0x2000000, 573, false},
    {0x4000000, 321, true},   {0x8000000, 574, false},  {0x10000000, 576, false}, {0x20000000, 668, false},
};

bool JoiningRemoteGame() {
  if (gCommsMgr == nullptr || !gCommsMgr->Online()) return false;
  VuGameEntity* game = vuLocalSessionEntity != nullptr ? vuLocalSessionEntity->Game() : nullptr;
  // A local game means this machine hosts it, so there is nothing to join; having no game yet
  // still counts as joining.
  if (game != nullptr && game->IsLocal()) return false;
  return !TheCampaign.HasFlags(CampFlag::loaded);
}

// The join dialog is the comms screens' status window, shown through its progress form.
void ShowJoinDialog(int32_t textID) {
  if (textID == 0) return;
  ShowProgressWindow(MenuString(textID), OnCancelJoin, gJoin.fraction);
}

}  // namespace

int32_t JoinProgressTextID(uint32_t bit, bool* passesProgress) {
  for (const BitText& t : kTexts) {
    if (t.bit != bit) continue;
    if (passesProgress != nullptr) *passesProgress = t.progress;
    return t.text;
  }
  if (passesProgress != nullptr) *passesProgress = false;
  return 0;
}

uint32_t JoinProgressBits() { return gJoin.seen; }
float JoinProgressFraction() { return gJoin.fraction; }
int32_t JoinProgressTextShown() { return gJoin.textID; }

void UpdateJoinProgressDialog(uint32_t bit, intptr_t progress) {
  if (!JoiningRemoteGame()) return;
  if (bit == 0) {
    gJoin.seen = 0;
    gJoin.fraction = 0.0f;
  } else {
    // Tested before the bit is recorded, or no bit would ever count as new. If 0x200000 arrives
    // twice, the fraction goes from 0 to about 0.167 and stays there; min holds it at 1 when more
    // than six different bits arrive.
    if ((gJoin.seen & bit) == 0) gJoin.fraction = std::min(1.0f, gJoin.fraction + kStep);
    gJoin.seen |= bit;
  }
  LogPrint(LogCat::vu, LogLevel::trace, "DIALOG Received message 0x%x\n", bit);
  bool passes = false;
  const int32_t textID = JoinProgressTextID(bit, &passes);
  // The window is taken down before it is shown with the new text. A bit without a text leaves it
  // hidden, as ShowJoinDialog returns on 0.
  if (C_Window* window = gMainHandler != nullptr ? gMainHandler->FindWindow(kStatusWindow) : nullptr) {
    gMainHandler->HideWindow(window);
  }
  gJoin.textID = textID;
  LogPrint(LogCat::vu, LogLevel::trace, "DIALOG Send message %d prog %d\n", textID,
           passes ? static_cast<int>(progress) : 0);
  ShowJoinDialog(textID);
}

void OnCancelJoin(int32_t, int16_t event, C_Base*) {
  if (event != C_TYPE_LMOUSEUP) return;
  platform::DebugOutput("Cancel Join\n");
  if (C_Window* window = gMainHandler != nullptr ? gMainHandler->FindWindow(kStatusWindow) : nullptr) {
    gMainHandler->HideWindow(window);
  }
  platform::DebugOutput("Stop Campaign Load!\n");
  platform::SendMessage(gDisplayConfig.Window(), GameFlow::kEndGame, 0, kStopCampaignLoad);
}

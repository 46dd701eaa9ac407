// The end of a tactical engagement: the campaign thread's check each engagement cycle, the reports
// of the game's campaign master, and the results window the menus open once it is over.
#include <atomic>

#include "app/DisplayConfig.h"
#include "app/GameFlowMessages.h"
#include "app/log/LogFile.h"
#include "campaign/Campaign.h"
#include "campaign/modes/TacticalMission.h"
#include "campaign/modes/VictoryCondition.h"
#include "platform/desktop/GameWindow.h"
#include "ui/screens/campaign/TimeCompressionDisplay.h"
#include "ui/screens/tactical/TacticalScreens.h"
#include "ui/screens/tactical/VictoryEditor.h"
#include "ui/resources/ToolkitSymbols.h"
#include "ui/toolkit/C_Handler.h"
#include "ui/toolkit/C_Window.h"
#include "vortlib/entities/GameTypes.h"
#include "vortlib/entities/LocalSession.h"
#include "vortlib/messages/base/MessageTargets.h"
#include "vortlib/messages/base/VortanSendMessage.h"
#include "vortlib/messages/game/MenuMessages.h"
#include "vu/core/VuGroupEntity.h"
#include "vortlib/entities/VortanSessionEntity.h"
#include "vu/base/VuLock.h"

namespace {

// Ends an engagement on this machine, whether its own check finds the end or the game's master
// reports it. The local check also sends the end to the other machines, while the report handlers
// first compare the sender with the game's owner. Both routes meet in TacticalGameOver, which sets
// the flags and stops time compression, and then call the score display. That display is an
// optional function pointer, atomic so that it can be set on one thread and called on another.
std::atomic<void (*)()> gScoreDisplay{nullptr};

void TurnOnScoreDisplay() {
  if (const auto show = gScoreDisplay.load()) show();
}

// The campaign master of the game this machine plays: the owner of its game.
bool FromGameMaster(VU_ID sender) {
  // Held from the lookup to the comparison, so the game stays valid while its owner is read.
  const VuScopedLock lock;
  VortanSessionEntity* local = LocalSession();
  VuGameEntity* game = local != nullptr && LocalSessionHasGame() ? local->Game() : nullptr;
  return game != nullptr && sender == game->OwnerId();
}

// True tells the caller to stop. Without a game in play no sender matches, so every report is
// refused.
bool Refused(VU_ID sender, const char* report) {
  if (FromGameMaster(sender)) return false;
  LogPrint(LogCat::gui, LogLevel::warn, "A tactical engagement %s from %u:%u was refused: only the game's master reports it",
           report, static_cast<unsigned>(sender.creator), static_cast<unsigned>(sender.num));
  return true;
}

// The event "the campaign has ended" to every machine of the game, this one included.
void SendCampaignEnded() {
  VuTargetEntity* game = LocalGameTarget();
  // With no game to send to, no message will come back to this machine either, so the flag is set
  // directly.
  if (game == nullptr) {
    TheCampaign.Ended = 1;
    return;
  }
  auto* message = new CampEventDataMsg(vuLocalSession, game, true);
  message->kind = CampEventDataKind::campaignEnd;
  message->value16 = 1;
  VortanSendMessage(message, true);
}

}  // namespace

void SetEngagementScoreDisplay(void (*turnOn)()) { gScoreDisplay.store(turnOn); }

void CheckTacticalGameOver() {
  TacticalMissionClass* mission = TheTacticalMission;
  // A mission already over is not tested again, which keeps later cycles from sending the end once
  // more.
  if (mission == nullptr || mission->IsGameOver() != 0) return;
  // Conditions first, then points, then the verdict, so that CheckGameOver judges this cycle's
  // results.
  mission->CheckVictoryConditions();
  mission->TallyTeamPoints();
  if (mission->CheckGameOver() == 0) return;
  TacticalGameOver();
  SendCampaignEnded();
  TurnOnScoreDisplay();
}

void TacticalGameOver() {
  tactical::TacticalScreens().gameOver = true;
  TheCampaign.Ended = 1;
  SetAndShowTimeCompression(0);
  if (gMainHandler != nullptr && (gMainHandler->GetWindowFlags(tactical::kCompressionWindow) & C_BIT_ENABLED) != 0) {
    ResetTimeCompressionButtons();
    if (C_Window* window = tactical::Window(tactical::kCompressionWindow)) gMainHandler->HideWindow(window);
  }
  // Posted, so the refresh is handled later by the window's message loop and not inside this call.
  platform::PostMessage(GameWindowHandle(), GameFlow::kTacticalRefresh, GameType::tacticalEngagement, 0);
}

void TacticalGameOverReceived(VU_ID sender) {
  if (Refused(sender, "end")) return;
  TacticalMissionClass* mission = TheTacticalMission;
  if (mission == nullptr) return;
  // The answer is ignored: the master's report settles the end, whatever this machine's own tally
  // says.
  mission->CheckGameOver();
  TacticalGameOver();
  TurnOnScoreDisplay();
}

void VictoryConditionReported(VU_ID sender, int condition, int achieved) {
  if (Refused(sender, "victory condition")) return;
  TacticalMissionClass* mission = TheTacticalMission;
  if (mission == nullptr) return;
  // Read before the change, so a late report still updates the condition and the points but does
  // not end the game twice.
  const bool wasOver = mission->IsGameOver() != 0;
  {
    // GetNextVictoryCondition takes no position, so the walk's place is kept outside this loop and
    // the lock must span all of it. It is released before the points are tallied.
    const VictoryLock hold;
    for (VictoryConditionClass* c = mission->GetFirstVictoryCondition(); c != nullptr;
         c = mission->GetNextVictoryCondition()) {
      if (c->GetNumber() == condition) c->SetAchieved(achieved);
    }
  }
  mission->TallyTeamPoints();
  if (!wasOver && mission->CheckGameOver() != 0) {
    TacticalGameOver();
    TurnOnScoreDisplay();
  }
}

void ShowTacticalResultsMsg() {
  if (gMainHandler != nullptr) ShowTacticalResults();
}

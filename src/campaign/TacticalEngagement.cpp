/*
 * Carries the requests of the tactical engagement screens over to TheCampaign, working on the
 * shared TheTacticalMission and the two game-name buffers. Starting takes one of two routes: a new
 * engagement goes through BeginCampaignStart, while one from a file is named and then handed to
 * the game window as a posted message. Saving and loading for editing act on TheCampaign directly.
 */
#include "campaign/TacticalEngagement.h"

#include <string>

#include "app/DisplayConfig.h"
#include "app/GameFlowMessages.h"
#include "app/ProgramState.h"
#include "app/log/LogFile.h"
#include "campaign/Campaign.h"
#include "campaign/modes/TacticalMission.h"
#include "platform/desktop/GameWindow.h"
#include "vortlib/VortanLibrary.h"
#include "vortlib/connection/UIComms.h"
#include "vortlib/entities/LocalSession.h"
#include "vortlib/entities/VortanSessionEntity.h"

namespace {

constexpr CampaignTime kEditEndTimeMargin = 18000000;  // five hours
constexpr const char* kNewEngagement = "te_new";

void SetSessionCountry() {
  VortanSessionEntity* session = LocalSession();
  if (session != nullptr && TheTacticalMission != nullptr) {
    session->SetCountry(static_cast<uint8_t>(TheTacticalMission->GetPlayerTeam()));
  }
}

}  // namespace

void SaveTE(const char* name) {
  if (!TheCampaign.HasFlags(CampFlag::loaded)) {
    LogPrint(LogCat::campaign, LogLevel::warn, "There is no game loaded!\n");
    return;
  }
  if (TheCampaign.HasFlags(CampFlag::teEdit)) {
    const CampaignTime now = TheCampaign.CurrentTime.load();
    // A limit equal to now is kept; only a smaller one moves. With now at 36000000 and a limit of
    // 30000000, the new limit is 54000000.
    if (static_cast<CampaignTime>(TheCampaign.TETimeLimit) < now) {
      TheCampaign.TETimeLimit = static_cast<int32_t>(now + kEditEndTimeMargin);
    }
  } else if (IsCampaignMaster() && gCommsMgr != nullptr) {
    gCommsMgr->SavePilotRecord();
    ++TheCampaign.SaveSequence;
  }
  TheCampaign.SaveCampaign(GameType::tacticalEngagement, name, 0);
}

void StartTE() {
  TacticalMissionClass* mission = TheTacticalMission;
  if (mission == nullptr) return;
  if (mission->IsNewGame()) {
    SetSessionCountry();
    BeginCampaignStart(0, GameType::tacticalEngagement);
    return;
  }
  std::string text;
  // The text is not used further: the read only tests the file, before the country and names are
  // set and the message is posted, so a failure leaves all of that undone.
  if (!ReadTEData(mission->GetFileName().c_str(), &text)) {
    LogPrint(LogCat::campaign, LogLevel::warn, "Cannot open a file we just decided existed\n");
    return;
  }
  Program().gameName = mission->GetMissionName();
  TEMissionName() = mission->GetMissionName();
  SetSessionCountry();
  platform::PostMessage(GameWindowHandle(), GameFlow::kStartLocalGame, 0, GameType::tacticalEngagement);
}

void LoadTEForEdit(TacticalMissionClass* mission) {
  Program().gameName = mission != nullptr ? mission->GetMissionName() : kNewEngagement;
  TEMissionName() = mission != nullptr ? mission->GetMissionName() : kNewEngagement;
  TheCampaign.SuspendCampaign();
  TheCampaign.LoadCampaign(GameType::tacticalEngagement, Program().gameName);
}

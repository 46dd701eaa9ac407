// The campaign select screen's commit, which starts the chosen campaign here or joins the remote
// one through the rules window, and the list of the campaign games other machines host.
#include "app/DisplayConfig.h"
#include "app/GameFlowMessages.h"
#include "app/ProgramState.h"
#include "campaign/Campaign.h"
#include "campaign/core/CampaignScreens.h"
#include "platform/desktop/GameWindow.h"
#include "ui/controls/C_EditBox.h"
#include "ui/controls/C_TreeList.h"
#include "ui/resources/ToolkitSymbols.h"
#include "ui/screens/campaignselect/CampaignSelect.h"
#include "ui/screens/campaignselect/CampaignSelectLocal.h"
#include "ui/screens/comms/CommsRules.h"
#include "ui/screens/comms/JoinProgressDialog.h"
#include "ui/screens/core/MenuState.h"
#include "ui/screens/core/ScreenControls.h"
#include "ui/screens/core/ScreenLoaders.h"
#include "ui/screens/core/WindowGroups.h"
#include "vortlib/connection/UIComms.h"
#include "vortlib/entities/GameTypes.h"
#include "vortlib/entities/VortanGameEntity.h"
#include "vortlib/entities/VortanSessionEntity.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuGroupEntity.h"

using namespace campselect;

namespace {

// Both commit buttons run one routine that fixes the squadron chosen on the panel, gives its
// country to the local session and then starts or joins a campaign. The start and join functions
// have the signature of control callbacks, so the routine can call them at once or pass them to
// the rules window to run later. A pick in the list of online games sets the comms manager's
// target game. The commit reads that target in mode 2 and joins nothing while it is null.
constexpr int32_t kNameBox = 40303;
constexpr intptr_t kPreload = 1;

using screens::Online;

// The campaign name the player typed into the panel's name box.
void TakeTypedTitle() {
  if (auto* name = Find<C_EditBox>(kSquadronPanelWindow, kNameBox); name != nullptr && name->GetText() != nullptr) {
    gScreen.title = Limited(name->GetText());
  }
}

void Commit() {
  const auto& records = TheCampaign.SquadronRecords;
  if (records.empty()) return;
  ShowCursorID(kWaitCursor);
  LoadCampaignScreens();
  // An index outside the records gets one second chance: the panel is shown, which can change the
  // global index, and the test is repeated. With 5 records, -1 and 5 are refused and 4 passes.
  if (SelectedSquadronIndex < 0 || static_cast<size_t>(SelectedSquadronIndex) >= records.size()) ShowSquadronPanel();
  if (SelectedSquadronIndex < 0 || static_cast<size_t>(SelectedSquadronIndex) >= records.size()) {
    ShowCursorID(kArrowCursor);
    return;
  }
  // This reference points into the campaign's own records, so nothing that refills them may run
  // before its last use below.
  const SquadronRecord& record = records[static_cast<size_t>(SelectedSquadronIndex)];
  if (VortanSessionEntity* session = LocalSession()) session->SetCountry(record.country);
  gScreen.chosenSquadron = record.id;
  SetSelectedCampaignSquadron(record.id);
  TakeTypedTitle();
  if (CampaignSelectMode == 2) {
    VuGameEntity* target = gCommsMgr != nullptr ? gCommsMgr->GetTargetGame() : nullptr;
    VuGameEntity* current = vuLocalSessionEntity != nullptr ? vuLocalSessionEntity->Game() : nullptr;
    // A session already inside the target game skips the rules window. Any other session has to go
    // through it first, and without a target nothing is joined.
    if (target != nullptr && current == target) {
      JoinSelectedGame(0, kRelease, nullptr);
    } else if (target != nullptr && Window(kRulesWindow) != nullptr) {
      OpenRulesWindow(JoinSelectedGame, nullptr);
    }
  } else if (Online()) {
    OpenRulesWindow(StartLocalCampaign, nullptr);
  } else {
    StartLocalCampaign(0, kRelease, nullptr);
  }
  ShowCursorID(kArrowCursor);
}

}  // namespace

void OnCommitCampaign(int32_t, int16_t event, C_Base*) {
  if (event != kRelease) return;
  Commit();
}

void OnCommitOnline(int32_t, int16_t event, C_Base*) {
  if (event != kRelease || !Online()) return;
  Commit();
}

void StartLocalCampaign(int32_t, int16_t, C_Base*) {
  // The game window's start loads the game of the menus' game name.
  Program().gameName = gScreen.fileName;
  BeginCampaignStart(1, GameType::campaign);
}

void JoinSelectedGame(int32_t, int16_t, C_Base*) {
  UpdateJoinProgressDialog(0, 0);
  BeginCampaignStart(0, GameType::campaign);
}

void OnOnlineGameItem(int32_t, int16_t event, C_Base* control) {
  auto* list = dynamic_cast<C_TreeList*>(control);
  if (event != kRelease || list == nullptr) return;
  ShowCursorID(kWaitCursor);
  C_TreeList::Item* item = list->GetLastItem();
  // Only menu items stand for games, so a click on another kind of row just restores the cursor.
  C_Base* game = item != nullptr && item->type == C_TYPE_MENU ? item->control : nullptr;
  if (game == nullptr) {
    ShowCursorID(kArrowCursor);
    return;
  }
  // A second click on a picked game drops it again and clears the target.
  if (game->GetState() == 1) {
    game->SetState(0);
    game->Refresh();
    if (gCommsMgr != nullptr) gCommsMgr->SetTargetGame(nullptr);
    ResetGameWindows();
  } else {
    game->SetState(1);
    game->Refresh();
    const auto* id = static_cast<const VU_ID*>(game->GetUserPtr(6));
    auto* entity = id != nullptr && vuDatabase != nullptr ? dynamic_cast<VuGameEntity*>(vuDatabase->Find(*id)) : nullptr;
    // An id the database can't resolve gives a null entity, which clears the previous target too.
    if (gCommsMgr != nullptr) gCommsMgr->SetTargetGame(entity);
    if (entity != nullptr && VortanGameEntity::GetGameType(entity) == GameType::campaign) {
      platform::SendMessage(GameWindowHandle(), GameFlow::kJoinRemoteGame, kPreload, GameType::campaign);
    }
  }
  ShowCursorID(kArrowCursor);
}

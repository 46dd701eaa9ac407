/*
 * Runs the pop-up menu from key press to radio request. Construction reads the menus and places
 * the box; KeyPress then opens a menu or picks an item, and NextPage and PreviousPage turn its
 * pages. Each opening or page turn calls PreparePage, which gathers the player's situation and
 * points page into menus, and then EvaluateItems, which relies on those values. A picked item goes
 * through Dispatch, which sends a request or shows another menu.
 */
#include "sim/cockpit/radiomenu/MenuManager.h"

#include <cstdlib>

#include "app/ConfigVars.h"
#include "app/DisplayConfig.h"
#include "app/Version.h"
#include "app/log/LogFile.h"
#include "campaign/entities/CampBase.h"
#include "campaign/entities/CampaignLists.h"
#include "campaign/units/air/Flight.h"
#include "sim/ai/brain/WingmanRadioCalls.h"
#include "sim/cockpit/OTWDriver.h"
#include "sim/cockpit/radiomenu/RadioRequests.h"
#include "sim/core/base/SimHooks.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/objects/SimVehicle.h"
#include "sim/input/KeyDispatch.h"
#include "vortlib/messages/controllers/ControllerHooks.h"
#include "vu/core/VuIterator.h"
#include "vu/core/VuLinkedList.h"

namespace {

constexpr int kKeyDown = 8;
// A state of 10 is thus a press (8) with modifier bits 2.
constexpr int kModifierBits = 7;
constexpr int kFirstDigitKey = 2, kLastDigitKey = 10, kDigitZeroKey = 11, kPrintScreenKey = 183;
constexpr int kFirstOcaChoice = 123, kLastOcaChoice = 144;
constexpr int kAwacsMission = 26;

void ClearPendingKey() { PendingKeyCombo = kNoKeyCombo; }

}  // namespace

// The file has to be read first, because PlaceBox chooses among the resolutions it fills.
MenuManager::MenuManager(int cockpitWidth, int cockpitHeight, float scale, int xOffset, int yOffset) {
  ReadFile();
  PlaceBox(cockpitWidth, cockpitHeight, scale, xOffset, yOffset);
}

MenuManager::MenuManager(const std::string& fileText, int cockpitWidth, int cockpitHeight, float scale, int xOffset,
                         int yOffset) {
  ReadText(fileText, "menu.dat");
  PlaceBox(cockpitWidth, cockpitHeight, scale, xOffset, yOffset);
}

// page points into menus, so it is reset together with them; Draw and EvaluateItems then return
// early.
void MenuManager::Release() {
  menus.clear();
  resolutions.clear();
  menuCount = resolutionCount = resolutionFill = 0;
  page = nullptr;
  shown = 0;
}

// Picks the resolution record, turns it into pixel edges, applies scale and offsets, then derives
// the normalised edges.
void MenuManager::PlaceBox(int cockpitWidth, int cockpitHeight, float scale, int xOffset, int yOffset) {
  const MenuResolution* chosen = nullptr;
  int largestWidth = 0, largestHeight = 0;
  for (const MenuResolution& r : resolutions) {
    if (r.width == cockpitWidth && r.height == cockpitHeight) {
      chosen = &r;
      break;
    }
    // Without an exact match, a record must be smaller than the cockpit in both directions and
    // larger than the best so far in both. For 1024 by 768, an 800 by 600 record replaces a 640 by
    // 480 one.
    if (r.width < cockpitWidth && r.width > largestWidth && r.height < cockpitHeight && r.height > largestHeight) {
      chosen = &r;
      largestWidth = r.width;
      largestHeight = r.height;
    }
  }
  if (chosen != nullptr) {
    // The file's edges are inclusive, so left 10 and right 250 become 10 and 251, a width of 241.
    box[0] = chosen->left, box[1] = chosen->top, box[2] = chosen->right + 1, box[3] = chosen->bottom + 1;
  } else {
    box[0] = 0, box[1] = 0, box[2] = 1, box[3] = 1;
  }
  const int screenWidth = gDisplayConfig.widths[DisplayConfig::kSimMode];
  const int screenHeight = gDisplayConfig.heights[DisplayConfig::kSimMode];
  if (scale != 1.0f || xOffset != 0 || yOffset != 0) {
    // Size and centre are taken before scaling, since the shrink step below needs the unscaled
    // values.
    const int w0 = box[2] - box[0], h0 = box[3] - box[1];
    const int centreX = box[0] + w0 / 2, centreY = box[1] + h0 / 2;
    for (int& edge : box) edge = static_cast<int>(static_cast<float>(edge) * scale);
    box[0] += xOffset, box[2] += xOffset, box[1] += yOffset, box[3] += yOffset;
    // A box running past the right screen edge is moved left by the excess, keeping its width.
    if (box[2] > screenWidth) {
      const int excess = box[2] - screenWidth;
      box[0] -= excess, box[2] -= excess;
    }
    // When scaled down, the box keeps its unscaled size and is anchored at the edge on its own
    // side of the cockpit. With edges 10 and 251, scale 0.5 and a cockpit 800 wide, the edges
    // become 5 and 125; the centre, 130, is left of 400, so the right edge is set to 5 + 241 =
    // 246.
    if (scale < 1.0f) {
      if (centreX > cockpitWidth / 2) {
        box[0] = box[2] - w0;
      } else {
        box[2] = box[0] + w0;
      }
      if (centreY > cockpitHeight / 2) {
        box[1] = box[3] - h0;
      } else {
        box[3] = box[1] + h0;
      }
    }
  }
  const float halfW = static_cast<float>(screenWidth) / 2.0f, halfH = static_cast<float>(screenHeight) / 2.0f;
  // On a screen 800 wide, x = 10 gives (10 - 400) / 400 = -0.975. A zero screen size gives 0
  // instead of a division by zero.
  const auto nx = [&](int x) { return halfW != 0.0f ? (static_cast<float>(x) - halfW) / halfW : 0.0f; };
  // Pixel y grows downwards and viewport y upwards, hence the minus sign.
  const auto ny = [&](int y) { return halfH != 0.0f ? -(static_cast<float>(y) - halfH) / halfH : 0.0f; };
  normalisedBox[0] = nx(box[0]), normalisedBox[1] = nx(box[2]);
  normalisedBox[2] = ny(box[1]), normalisedBox[3] = ny(box[3]);
}

void MenuManager::GetSavedKey(int& key, int& modifiers) const {
  key = savedKey[0];
  modifiers = savedKey[1];
}

// Leaves page, currentMenu and savedKey as they are; KeyPress still reads page after closing.
void MenuManager::Close() {
  shown = 0;
  ClearPendingKey();
}

// Strips the key-down bit and keeps a copy in savedKey, which NextPage uses after the pending
// combination has been cleared.
void MenuManager::RecordPendingKey(int key, int state) {
  PendingKeyCombo = KeyCombo{key, state & kModifierBits};
  savedKey[0] = PendingKeyCombo.key;
  savedKey[1] = PendingKeyCombo.modifiers;
}

// Acts on presses, not releases. With the box hidden, the key opens the menu for messageType and
// extent_; with it shown, those two are ignored and the key picks, takes a screenshot or closes.
void MenuManager::KeyPress(int key, int state, int messageType, int extent_) {
  if ((state & kKeyDown) == 0) return;
  if (shown == 0) {
    shown = 1;
    // The target is read before EvaluateItems because condition 2 tests it.
    target = controllerhooks::DesignatedTarget(SimDriver.PlayerEntity());
    for (int i = 0; i < static_cast<int>(menus.size()); ++i) {
      // The loop runs to the end, so of several matching menus the last one is opened.
      if (menus[static_cast<size_t>(i)].messageType == messageType && menus[static_cast<size_t>(i)].extent == extent_) {
        currentMenu = i;
      }
    }
    currentPage = 0;
    PreparePage();
    EvaluateItems(0);
    RecordPendingKey(key, state);
    return;
  }
  if ((key >= kFirstDigitKey && key <= kLastDigitKey) || key == kDigitZeroKey) {
    // Keys 2 to 10 give indices 0 to 8, and key 11 gives 9.
    const int index = key == kDigitZeroKey ? 9 : key - kFirstDigitKey;
    // Closing comes before Dispatch, which may reopen the box; the other order would hide it
    // again.
    Close();
    if (page != nullptr && index < pageItemCount && index < static_cast<int>(page->items.size()) &&
        page->items[static_cast<size_t>(index)].enabled != 0) {
      // The designated target may have changed since the menu opened, so it is read again for the
      // request.
      target = controllerhooks::DesignatedTarget(SimDriver.PlayerEntity());
      const MenuRecord& menu = menus[static_cast<size_t>(currentMenu)];
      Dispatch(menu.messageType, page->items[static_cast<size_t>(index)].messageCode, menu.extent, target);
    }
    return;
  }
  // The box stays shown here; ScreenshotTaken hides it.
  if (key == kPrintScreenKey) {
    ClearPendingKey();
    OTWDriver.screenshotRequest = 1;
    return;
  }
  Close();
}

void MenuManager::NextPage(int state) {
  if ((state & kKeyDown) == 0) return;
  if (currentMenu < static_cast<int>(menus.size())) {
    const MenuRecord& menu = menus[static_cast<size_t>(currentMenu)];
    // Also keeps a page count of zero away from the modulo below.
    if (menu.pageCount > 1) {
      currentPage = (currentPage + 1) % menu.pageCount;
      PreparePage();
      EvaluateItems(0);
    }
  }
  // The page key keeps the opening key's stroke pending, with its own modifiers.
  RecordPendingKey(savedKey[0], state);
}

void MenuManager::PreviousPage(int state) {
  if ((state & kKeyDown) == 0 || currentMenu >= static_cast<int>(menus.size())) return;
  const MenuRecord& menu = menus[static_cast<size_t>(currentMenu)];
  if (menu.pageCount < 2) return;
  // The wrap is explicit because (0 - 1) % pageCount would be -1 in C++.
  currentPage = currentPage == 0 ? menu.pageCount - 1 : currentPage - 1;
  PreparePage();
  EvaluateItems(0);
}

// Without a player vehicle the defaults are returned: exists is false and flightSize 0, which
// fails CanCommandExtent.
MenuPlayerState MenuManager::PlayerState() const {
  if (playerFixed_) return fixedPlayer_;
  MenuPlayerState state;
  auto* vehicle = dynamic_cast<SimVehicleClass*>(SimDriver.PlayerEntity());
  if (vehicle == nullptr) return state;
  state.exists = true;
  state.onGround = vehicle->OnGround();
  state.promote = PlayerPromoteFlag(vehicle);
  state.facMode = PlayerInFacMode(vehicle);
  if (auto* flight = dynamic_cast<CampBaseClass*>(vehicle->GetCampaignObject())) {
    state.slot = flight->GetComponentSlot(vehicle);
    state.flightSize = flight->CountVehicles();
  }
  return state;
}

// True as soon as one living flight of the player's team with the AWACS mission is found in
// AllAirList.
bool MenuManager::AwacsFlightUp() const {
  auto* vehicle = SimDriver.PlayerEntity();
  if (AllAirList == nullptr || vehicle == nullptr) return false;
  const int team = vehicle->GetTeam();
  VuListIterator walk(AllAirList);
  for (VuEntity* e = walk.GetFirst(); e != nullptr; e = walk.GetNext()) {
    auto* flight = dynamic_cast<FlightClass*>(e);
    if (flight != nullptr && flight->IsFlight() && !flight->IsDead() && flight->GetUnitMission() == kAwacsMission &&
        flight->GetTeam() == team) {
      return true;
    }
  }
  return false;
}

void MenuManager::PreparePage() {
  const MenuPlayerState player = PlayerState();
  playerSlot = player.slot;
  flightSize = player.flightSize;
  // Cleared first, so an index out of range leaves page null, which its readers check for.
  page = nullptr;
  pageItemCount = 0;
  if (currentMenu >= 0 && currentMenu < static_cast<int>(menus.size())) {
    MenuRecord& menu = menus[static_cast<size_t>(currentMenu)];
    extent = menu.extent;
    if (currentPage >= 0 && currentPage < static_cast<int>(menu.pages.size())) {
      page = &menu.pages[static_cast<size_t>(currentPage)];
      pageItemCount = page->itemCount;
    }
  }
  onGround = player.onGround ? 1 : 0;
  if (!g_bAWACSRequired || simhook::TrainingMission()) {
    awacsAvailable = 1;
  } else {
    awacsAvailable = 0;
    bool asked = false;
    // The flight list is searched only if an item on this page has condition 6.
    if (page != nullptr) {
      for (const MenuItem& item : page->items) asked = asked || item.condition == 6;
    }
    if (asked && AwacsFlightUp()) awacsAvailable = 1;
  }
  if (page == nullptr) return;
  const int type = menus[static_cast<size_t>(currentMenu)].messageType;
  if (type == MenuMessage::wingman && currentPage == 7 && g_bNewOCALogic) BuildOcaTargetPage();
  if (type == MenuMessage::awacs && (currentPage == 2 || currentPage == 3)) {
    // Conditions 9 and 11 to 13 read these flags, so values from an earlier visit are dropped
    // before the page is built.
    facWaypoint = facCheckIn = facCheckOut = 0;
    if (currentPage == 2) BuildFacRequestPage();
    if (currentPage == 3) BuildFacFlightsPage();
  }
}

// Shows whatever currentMenu and currentPage select, so a caller changing menu sets them first.
void MenuManager::Reopen() {
  shown = 1;
  PreparePage();
  EvaluateItems(0);
}

void MenuManager::Dispatch(int messageType, int messageCode, int extent_, VU_ID target_) {
  if (SimDriver.PlayerEntity() == nullptr) return;
  switch (messageType) {
    case MenuMessage::wingman:
      AiSendPlayerCommand(static_cast<uint32_t>(messageCode), extent_, target_);
      // For codes 123 to 144 the same page is prepared again and shown after the command is sent.
      if (messageCode >= kFirstOcaChoice && messageCode <= kLastOcaChoice) Reopen();
      return;
    case MenuMessage::awacs:
      SendAWACSRequest(messageCode, target_, 1);
      return;
    case MenuMessage::atc:
      SendATCRequest(messageCode, 1);
      return;
    case MenuMessage::tanker:
      SendTankerRequest(messageCode);
      return;
    case MenuMessage::menu:
      // The code names a menu of the file; one beyond them is a damaged file and does nothing.
      if (messageCode < 0 || messageCode >= static_cast<int>(menus.size())) return;
      currentMenu = messageCode;
      currentPage = 0;
      Reopen();
      return;
    default:
      LogError("Unsupported Message Type", 1447, "popmenu", kBuildDate);
  }
}

// The cast gives null both when the driver holds no menu and when it holds another kind of
// PopupMenu.
MenuManager* ThePopupMenu() { return dynamic_cast<MenuManager*>(OTWDriver.popupMenu.get()); }

std::unique_ptr<PopupMenu> CreateMenuManager(int cockpitWidth, int cockpitHeight, float scale, int xOffset,
                                             int yOffset) {
  return std::make_unique<MenuManager>(cockpitWidth, cockpitHeight, scale, xOffset, yOffset);
}

// Hands over the function only; a manager is built when the factory is called.
void RegisterRadioMenu() { SetPopupMenuFactory(&CreateMenuManager); }

OnScreenTextColours MenuManager::TextColours() const {
  OnScreenTextColours texts;
  texts.statusBox = colours.statusLineBackground;
  texts.statusText = colours.statusLineText;
  texts.chatBox = colours.chatboxBackground;
  texts.chatText = colours.chatboxText;
  texts.scoreBox = colours.scoresBackground;
  texts.scoreText = colours.scoresText;
  return texts;
}

// The comms screens' status window (19600): how a connection goes, and why it failed.
//
//   code  shown                                            meaning
//   1     604 hosting, else 140                            connected
//   2     146 with the progress                            connecting
//   3     603                                              LAN query under way
//   -1..-3  141, 142, 143                                  the channels could not be opened
//   20    648 with the host's theater; the theater window  the host runs another theater
//   21    640                                              time-out
//   22    641 once the connection gave up (the password    wrong password
//         window is hidden), else 616
//   23    642                                              password entry cancelled
//   24    643                                              time-out exchanging addresses
//   25    644 on a LAN, 645 on the Internet                no answer from the host
//   26    646 with the host's version when its build is    version mismatch
//         newer, else 647 with ours
//
// Failures (every code but 1, 2 and 3) leave the button visible and drop the command-line start.
#include <cstring>
#include <string>

#include "app/CommandLine.h"
#include "app/Version.h"
#include "app/log/LogFile.h"
#include "platform/Time.h"
#include "ui/controls/C_Text.h"
#include "ui/resources/ToolkitSymbols.h"
#include "ui/screens/comms/CommsScreens.h"
#include "ui/screens/shared/MessageWindows.h"
#include "ui/text/C_StringTable.h"
#include "ui/toolkit/C_Button.h"
#include "ui/toolkit/C_Handler.h"
#include "ui/screens/core/ScreenControls.h"
#include "ui/toolkit/C_Window.h"
#include "vortlib/connection/CommsConnection.h"
#include "vortlib/connection/LobbyHandshake.h"
#include "vortlib/connection/UIComms.h"

namespace {

constexpr int32_t kBar = 19604, kTitle = 40303, kMessage = 19601, kButton = 80004, kCloseButton = 80001;
constexpr int32_t kConnectTitle = 139, kProgressTitle = 317;
constexpr int32_t kCloseLabel = 113, kCancelLabel = 152;
constexpr uint32_t kMessageColour = 0xE0E0E0;
constexpr int32_t kMainWindow = 5000, kTheaterButton = 300001;
// Length of the blocking pause between starting the game from the command line and closing the
// status window.
constexpr uint32_t kAutoStartPauseMs = 1000;

// The bar's full width, read from the control once; -1 means not yet measured. It has to be taken
// before the first SetW, because afterwards GetW would return the shrunken width.
int32_t gBarWidth = -1;

C_Window* StatusWindow() { return gMainHandler != nullptr ? gMainHandler->FindWindow(kStatusWindow) : nullptr; }

using screens::SetShown;

// Scales the bar from its remembered full width, not its current one, so repeated calls don't
// compound. With a full width of 200, a fraction of 0.25 gives 50 and 1.7 is clamped to 200. The
// cast drops any part of a pixel.
void SetBar(C_Window* window, float fraction) {
  C_Base* bar = window->FindControl(kBar);
  if (bar == nullptr) return;
  if (gBarWidth < 0) gBarWidth = bar->GetW();
  if (fraction < 0.0f) fraction = 0.0f;
  if (fraction > 1.0f) fraction = 1.0f;
  bar->SetW(static_cast<int32_t>(static_cast<float>(gBarWidth) * fraction));
}

// Sets label, callback and the enabled bit but leaves visibility alone, so callers follow up with
// SetShown. A control that is missing or isn't a C_Button is passed over.
void SetButton(C_Window* window, int32_t label, C_CallbackFunction callback) {
  auto* button = dynamic_cast<C_Button*>(window->FindControl(kButton));
  if (button == nullptr) return;
  button->SetAllLabelID(label);
  button->SetFlagBitOn(C_BIT_ENABLED);
  button->SetCallback(callback);
}

// Uses gMainHandler without a test: callers must hold a window from StatusWindow(), which yields
// one only when the handler exists.
void Front(C_Window* window) {
  window->RefreshWindow();
  gMainHandler->ShowWindow(window);
  gMainHandler->WindowToFront(window);
}

// The std::string is built first because two C strings can't be joined with +.
std::string PortInUseText(uint16_t port) {
  return std::string(MenuString(142)) + " Port " + std::to_string(port) +
         " is in use by another program on this machine: close it, give this program an address of its own (-ip), "
         "or set GamePort on every machine of the game.";
}

// The message of a failure: its text, with the name it names.
std::string FailureText(int code) {
  // Without a comms manager this is false, so code 25 falls back to the Internet text.
  const bool lan = gCommsMgr != nullptr && gCommsMgr->IsLan();
  switch (code) {
    case -1: return MenuString(141);
    case -2: return gConnection.portInUse != 0 ? PortInUseText(gConnection.portInUse) : MenuString(142);
    case -3: return MenuString(143);
    case 20: return TextWithName(648, gConnection.host.theater);
    case 21: return MenuString(640);
    case 22:
      // Reads the connection state at the time of the call. ShowConnectStatus makes the same test
      // further on to decide whether to hide the password window, so the two conditions have to
      // stay alike.
      return MenuString(CurrentConnectionState() == ZkCONN_DISCONNECT_CLIENT ? 641 : 616);
    case 23: return MenuString(642);
    case 24: return MenuString(643);
    case 25: return MenuString(lan ? 644 : 645);
    case 26:
      // With our build 10, a host build of 12 picks 646 and the host's version; a host build of 10
      // or 8 picks 647 and ours.
      return kVersionBuild < static_cast<int>(gConnection.host.build) ? TextWithName(646, gConnection.host.version)
                                                                       : TextWithName(647, kVersionNumberText);
    default: return {};
  }
}

// These ranges mirror the cases in FailureText. A code added there but not here is ignored by
// ShowConnectStatus; one added here alone would show an empty message.
bool IsFailure(int code) { return (code >= -3 && code <= -1) || (code >= 20 && code <= 26); }

// Text of the latest failure. ShowConnectStatus fills it before passing a negative status to
// ShowStatusWindow, which reads it; it is kept until the next failure.
std::string gFailure;

}  // namespace

// Replaces the first "%s" by plain text substitution, so percent signs in the name do no harm.
// "Needs %s" with "X" gives "Needs X", and so does "Needs" without a placeholder; an empty text
// gives just "X".
std::string TextWithName(int32_t textID, const std::string& name) {
  std::string text = MenuString(textID);
  const size_t at = text.find("%s");
  if (at == std::string::npos) return text.empty() ? name : text + " " + name;
  return text.replace(at, 2, name);
}

// A status of 1 or more is a text ID, a negative one shows gFailure, and 0 leaves the message as
// it was. closeCB wins when both callbacks are given; with neither, the button keeps its label and
// callback.
void ShowStatusWindow(int32_t title, int32_t status, C_CallbackFunction closeCB, C_CallbackFunction otherCB,
                      float fraction) {
  C_Window* window = StatusWindow();
  if (window == nullptr) return;
  SetBar(window, fraction);
  if (auto* text = dynamic_cast<C_Text*>(window->FindControl(kTitle))) text->SetTextID(title);
  if (closeCB != nullptr) {
    SetButton(window, kCloseLabel, closeCB);
    // The close button appears once the fraction reaches 1: 100 percent shows it, 50 percent hides
    // it. A negative status shows it again below, so that step has to come later.
    SetShown(window->FindControl(kButton), fraction >= 1.0f);
  } else if (otherCB != nullptr) {
    SetButton(window, kCancelLabel, otherCB);
    SetShown(window->FindControl(kButton), true);
  }
  auto* message = dynamic_cast<C_Text*>(window->FindControl(kMessage));
  if (status >= 1) {
    if (message != nullptr) message->SetTextID(status);
  } else if (status < 0) {
    SetShown(window->FindControl(kButton), true);
    // Takes away the lines of an earlier failure, which the new text would otherwise overlap.
    DeleteDynamicControls(window);
    // The message control is emptied and then serves as the anchor: its position and client area
    // place the wrapped text. Without it, 10, 40 and area 0 are used.
    if (message != nullptr) message->SetText("");
    int16_t x = message != nullptr ? static_cast<int16_t>(message->GetX()) : 10;
    int16_t y = message != nullptr ? static_cast<int16_t>(message->GetY()) : 40;
    // Mirrors the left margin on the right: x 20 in a window 400 wide gives 380.
    const int16_t right = static_cast<int16_t>(window->GetW() - x);
    AddWrappedText(window, &x, &y, 0, right, kMessageColour, gFailure.c_str(),
                   message != nullptr ? message->GetClient() : 0, nullptr);
    // Clearing the flags keeps a later code 1 from calling AutoStartGame.
    gCommandLineGameFlags = 0;
  }
  if (C_Base* bar = window->FindControl(kBar)) bar->SetFlagBitOff(C_BIT_ENABLED);
  Front(window);
}

void ShowProgressWindow(const char* text, C_CallbackFunction callback, float fraction) {
  C_Window* window = StatusWindow();
  if (window == nullptr) return;
  // Measures before the SetW(0) below. If the first call came with fraction 0, SetBar would later
  // take 0 for the full width and the bar could not grow again.
  if (C_Base* bar = window->FindControl(kBar); bar != nullptr && gBarWidth < 0) gBarWidth = bar->GetW();
  if (auto* title = dynamic_cast<C_Text*>(window->FindControl(kTitle))) title->SetTextID(kProgressTitle);
  SetButton(window, kCancelLabel, callback);
  // The cancel is what the progress offers, whatever an earlier status left hidden, and the text
  // replaces an earlier failure's wrapped message.
  SetShown(window->FindControl(kButton), true);
  DeleteDynamicControls(window);
  if (auto* message = dynamic_cast<C_Text*>(window->FindControl(kMessage))) message->SetText(text != nullptr ? text : "");
  if (C_Base* bar = window->FindControl(kBar)) {
    if (fraction == 0.0f) {
      bar->SetW(0);
    } else {
      bar->SetFlagBitOn(C_BIT_ENABLED);
      SetBar(window, fraction);
    }
  }
  Front(window);
}

// Turns a code into a text ID, or into gFailure with status -1, then opens the window and runs the
// follow-ups of codes 20, 22 and 1. An unknown code such as 4 returns before anything is logged or
// shown.
void ShowConnectStatus(int code, int percent) {
  const bool hosting = gCommsMgr != nullptr && gCommsMgr->IsHost();
  int32_t status = 0;
  switch (code) {
    case 1: status = hosting ? 604 : 140; break;
    case 2: status = 146; break;
    case 3: status = 603; break;
    default:
      if (!IsFailure(code)) return;
      gFailure = FailureText(code);
      status = -1;
      break;
  }
  LogPrint(LogCat::mp, LogLevel::notice, "Connection status %d (%d%%): %s", code, percent,
           status > 0 ? MenuString(status) : gFailure.c_str());
  const float fraction = static_cast<float>(percent) / 100.0f;
  if (code == 2 && !hosting) {
    // While the host is asked, the player may give up.
    ShowStatusWindow(kConnectTitle, status, nullptr, CancelJoinCB, fraction);
  } else {
    // Hosting, success, the LAN query and failures get the close button, which stays hidden below
    // 100 percent except on failure.
    ShowStatusWindow(kConnectTitle, status, CloseParentWindowCB, nullptr, fraction);
  }
  if (code == 20) {
    if (C_Window* main = gMainHandler != nullptr ? gMainHandler->FindWindow(kMainWindow) : nullptr) {
      // Calls the theater button's callback as if the mouse had been released on it.
      if (C_Base* theater = main->FindControl(kTheaterButton); theater != nullptr && theater->GetCallback() != nullptr) {
        theater->GetCallback()(kTheaterButton, C_TYPE_LMOUSEUP, theater);
      }
    }
  }
  if (code == 22 && CurrentConnectionState() == ZkCONN_DISCONNECT_CLIENT && gMainHandler != nullptr) {
    if (C_Window* password = gMainHandler->FindWindow(140000)) gMainHandler->HideWindow(password);
  }
  if (code == 1 && gCommandLineGameFlags != 0) {
    // The game is started first, then this thread sleeps, and the status window is closed through
    // its close button's handler.
    AutoStartGame(true);
    platform::Sleep(kAutoStartPauseMs);
    if (C_Window* window = StatusWindow()) {
      if (C_Base* close = window->FindControl(kCloseButton)) CloseParentWindowCB(kCloseButton, C_TYPE_LMOUSEUP, close);
    }
  }
}

// Adapts the intptr_t value to the int percentage that ShowConnectStatus takes.
void ShowConnectionStatus(int code, intptr_t value) { ShowConnectStatus(code, static_cast<int>(value)); }

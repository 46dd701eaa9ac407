// Filling window 70002 from the options and reading it back, page by page, in the frame's order.
#include <string>

#include "app/DisplayOptions.h"
#include "app/GlobalSettings.h"
#include "app/PlayerOptions.h"
#include "ui/controls/C_Text.h"
#include "ui/screens/comms/CommsRules.h"
#include "ui/screens/core/ScreenControls.h"
#include "ui/screens/core/ScreenLoaders.h"
#include "ui/screens/data/LogBookData.h"
#include "ui/screens/setup/ControllerSetup.h"
#include "ui/screens/setup/KeyCapture.h"
#include "ui/screens/setup/KeyFileWriter.h"
#include "ui/screens/setup/RealismRating.h"
#include "ui/screens/setup/SetupLaterPages.h"
#include "ui/screens/setup/SetupScreen.h"
#include "ui/screens/setup/SimulationOptions.h"
#include "ui/screens/setup/SoundSetup.h"
#include "ui/toolkit/C_Button.h"
#include "ui/toolkit/C_Window.h"

namespace {

constexpr int32_t kLogbookButton = 70036;
constexpr int32_t kMessageText = 70039;
constexpr int32_t kVersionTextId = 70220, kDataVersionTextId = 70221;
constexpr int32_t kSkipIntroToggle = 70226;
constexpr const char* kNoDataVersion = "build version needs to go here.";

// Does nothing when the control is missing or is not a C_Text, so callers need not check that the
// window has it.
void SetText(C_Window& window, int32_t id, const char* text) {
  if (auto* control = dynamic_cast<C_Text*>(window.FindControl(id))) {
    control->SetText(text);
    control->Refresh();
  }
}

void FillFrame(C_Window& window) {
  if (auto* logbook = dynamic_cast<C_Button*>(window.FindControl(kLogbookButton))) {
    logbook->SetAllLabel(UILogBook.Callsign);
    logbook->Refresh();
  }
  SetText(window, kVersionTextId, SetupVersionText());
  const char* data = gGlobalSettings.dataFilesVersion;
  // An empty version string is replaced by the fixed text, so the line is never blank.
  SetText(window, kDataVersionTextId, data[0] != '\0' ? data : kNoDataVersion);
  if (C_Base* skip = window.FindControl(kSkipIntroToggle)) {
    skip->SetState(gGlobalSettings.SkipIntro != 0 ? 1 : 0);
    skip->Refresh();
  }
}

// The intro setting is written only when the player changed it.
void SaveSkipIntro(C_Window& window) {
  const C_Base* skip = window.FindControl(kSkipIntroToggle);
  if (skip == nullptr) return;
  const int32_t chosen = skip->GetState() != 0 ? 1 : 0;
  // Both sides are reduced to 0 or 1 before comparing, so a stored value of 2 with the toggle on
  // counts as unchanged and is not rewritten.
  if (chosen == (gGlobalSettings.SkipIntro != 0 ? 1 : 0)) return;
  gGlobalSettings.SkipIntro = chosen;
  gGlobalSettings.MarkChanged();
  gGlobalSettings.Save();
}

}  // namespace

// Without the set-up window nothing happens. The simulation page must be filled before
// ShowRealism, which reads its rating from the lists and toggles of the window.
void SetupControlsFromOptions() {
  C_Window* window = screens::Find(kSetupWindowID);
  if (window == nullptr) return;
  FillSimulationControls(*window);
  if (auto* ok = dynamic_cast<C_Button*>(window->FindControl(kSetupOkButton))) {
    ok->SetAllLabelID(kCompliantText);
    ok->Refresh();
  }
  if (SetupOnline()) CheckRulesCompliance();
  FillGraphicsControls(*window);
  FillFrame(*window);
  FillSoundControls(*window);
  SetText(*window, kMessageText, "");
  FillControllerControls(*window);
  ShowRealism(*window);
  // Capture is switched off and reset on each fill, and the window is unlocked last, so the page
  // does not open in a capture left over from before.
  EnsureSetupCrit();
  KeyCapture().on = false;
  ResetKeyCapture();
  LockSetupForCapture(window, false);
}

// Reads the pages back into the options first and writes the files afterwards; saving earlier
// would store the old values.
void SaveSetupOptions() {
  C_Window* window = screens::Find(kSetupWindowID);
  if (window == nullptr) return;
  SaveSimulationControls(*window);
  SetText(*window, kMessageText, "");
  SaveGraphicsControls(*window);
  SaveSkipIntro(*window);
  SaveSoundControls(*window);
  // The rating is computed afresh from the controls and kept as a fraction, so 85 becomes 0.85. It
  // has to be set before SaveOptions to be part of what is saved.
  gPlayerOptions.Realism = static_cast<float>(ComputeRealism(*window)) / 100.0f;
  gPlayerOptions.SaveOptions(LogBook.Callsign);
  gDisplayOptions.Save();
  SaveKeyFile(gPlayerOptions.KeyFile);
  // The rules window is refilled from here only if it exists.
  if (screens::Find(kRulesWindow) != nullptr) FillRulesWindow();
}

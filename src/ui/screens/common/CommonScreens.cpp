// The common windows several screens share (lists cmn_*.lst), the common control set
// (art\common\uidcp.scf), and a small text helper.
#include <cctype>
#include <cstring>
#include <memory>

#include "app/CommandLine.h"
#include "app/log/NotBuiltYet.h"
#include "ui/parser/C_Parser.h"
#include "ui/screens/common/AwardWindows.h"
#include "ui/screens/core/MenuState.h"
#include "ui/screens/core/WindowGroups.h"
#include "ui/screens/shared/MessageWindows.h"
#include "ui/toolkit/C_Handler.h"
#include "ui/toolkit/C_Window.h"

namespace {

// The common control set, kept for the menu session.
std::unique_ptr<C_Window>& CommonControlSet() {
  // A static inside a function is built on first use, so it is ready even if another file's
  // start-up code gets here first.
  static std::unique_ptr<C_Window> set;
  return set;
}

bool& CommonScreensLoaded() {
  static bool loaded = false;
  return loaded;
}

// The campaign screen's routines, reached from the common windows (its screens build them), and
// the package window's, which the package editing registers.
void CampaignSaveWindowCB(int32_t, int16_t, C_Base*) { NotBuiltYet("CampaignSaveWindowCB"); }
void CampaignSaveAsWindowCB(int32_t, int16_t, C_Base*) { NotBuiltYet("CampaignSaveAsWindowCB"); }

PackageWindowButtons& PackageButtons() {
  // Starts with four null routines, and the buttons do nothing until SetPackageWindowButtons is
  // called.
  static PackageWindowButtons buttons;
  return buttons;
}

// Takes the place of a null test in each of the four button callbacks below.
void Run(C_CallbackFunction routine, int32_t id, int16_t event, C_Base* control) {
  if (routine != nullptr) routine(id, event, control);
}

// This and the next three look the routine up at the moment of the click, so it can be registered
// or changed after the windows were hooked up.
void AddFlightButtonCB(int32_t id, int16_t event, C_Base* c) { Run(PackageButtons().addFlight, id, event, c); }
void DeleteFlightCB(int32_t id, int16_t event, C_Base* c) { Run(PackageButtons().deleteFlight, id, event, c); }
void CancelPackageCB(int32_t id, int16_t event, C_Base* c) { Run(PackageButtons().cancelPackage, id, event, c); }
void AcceptPackageCB(int32_t id, int16_t event, C_Base* c) { Run(PackageButtons().acceptPackage, id, event, c); }

struct CommonHook {
  int32_t control;
  C_CallbackFunction callback;
};
// In this order: 18701 first closes its group and then takes the callback that does nothing.
constexpr CommonHook kCommonHooks[] = {
    {80001, CloseWindowGroupCB},  {80004, CloseWindowGroupCB},   {18502, CloseWindowGroupCB},
    {18501, NoActionCB},        {18801, NoActionCB},         {18701, CloseWindowGroupCB},
    {18701, NoActionCB},        {19401, NoActionCB},         {19402, NoActionCB},
    {40077, NoActionCB},        {502, CampaignSaveWindowCB},     {18602, CampaignSaveAsWindowCB},
    {2501, ShowControlGroupCB},   {40076, AddFlightButtonCB},      {40078, DeleteFlightCB},
    {40079, CancelPackageCB},       {40080, AcceptPackageCB},
};

}  // namespace

// Replaces the whole set: a field left null switches that button off, even if it had a routine
// before.
void SetPackageWindowButtons(const PackageWindowButtons& buttons) { PackageButtons() = buttons; }

void LoadCommonScreens() {
  if (CommonScreensLoaded() || gMainParser == nullptr) return;
  // Set before the loading starts, so a list that fails to load isn't tried again until
  // FreeCommonScreens clears the flag.
  CommonScreensLoaded() = true;
  gMainParser->LoadImageList(gCommandLine.menusUseResourceFiles ? "cmn_res.lst" : "cmn_art.lst");
  gMainParser->LoadSoundList("cmn_snd.lst");
  if (!CommonControlSet()) CommonControlSet().reset(gMainParser->ParseWindow("art\\common\\uidcp.scf"));
  if (gMainParser->LoadWindowList("cmn_scf.lst") == 0) return;
  // The parser hands out the ids of the windows it just loaded, and 0 ends the sequence.
  for (int32_t id = gMainParser->GetFirstWindowID(); id != 0; id = gMainParser->GetNextWindowID()) HookupCommonWindow(id);
}

// Every hook is tried on the window and controls it doesn't have are skipped, so one table serves
// all common windows. Where a control appears twice in the table, the later callback replaces the
// earlier one.
void HookupCommonWindow(int32_t windowId) {
  C_Window* window = gMainHandler != nullptr ? gMainHandler->FindWindow(windowId) : nullptr;
  if (window == nullptr) return;
  for (const CommonHook& hook : kCommonHooks) {
    if (C_Base* control = window->FindControl(hook.control)) control->SetCallback(hook.callback);
  }
}

C_Window* CommonControls() { return CommonControlSet().get(); }

void FreeCommonScreens() {
  // Pointers obtained from CommonControls are invalid after this. The cleared flag lets the next
  // LoadCommonScreens load everything again.
  CommonControlSet().reset();
  CommonScreensLoaded() = false;
}

// The text must be writable, and the result may point into its middle: "  ab " returns the address
// of the a, with the trailing blank cut. Memory from the heap must therefore be freed through the
// original pointer. Text of blanks only gives an empty string, null gives null. The casts are
// needed because isspace isn't defined for negative char values.
char* TrimWhitespace(char* text) {
  if (text == nullptr) return nullptr;
  while (*text != '\0' && std::isspace(static_cast<unsigned char>(*text)) != 0) ++text;
  size_t length = std::strlen(text);
  while (length > 0 && std::isspace(static_cast<unsigned char>(text[length - 1])) != 0) text[--length] = '\0';
  return text;
}

void NoActionCB(int32_t, int16_t, C_Base*) {}

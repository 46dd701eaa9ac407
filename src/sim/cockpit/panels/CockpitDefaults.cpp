// The pilot's cockpit settings file: a profile file per pilot and per cockpit with the HUD
// switches, the ICP's master mode or mode buttons, the MFD pages, the countermeasures programs
// and bingo counts, the bullseye and laser settings, the wide view, the view mode and the radio
// channels, written and read on request (and read at the first frame when the configuration
// asks). Every value is a decimal integer; floats are kept as thousandths.
//
//   [Hud]          Color Scales Brightness FPM DED Velocity Alt SymWheelPos
//   [ICP]          MasterMode, or PrimaryId PrimaryMode SecondaryId SecondaryMode TertiaryId TertiaryMode
//   [MFD]          per MFD d: Display<d>, then per master mode m: Display<d>-<m>-0..2, Display<d>-<m>-csel
//   [EWS]          Flare Bingo, Chaff Bingo, Jammer, Bingo, PGM <p> Chaff|Flare BQ|BI|SQ|SI, Mode Selection,
//                  Number Selection
//   [Bullseye]     BullseyeInfoOnMFD
//   [Laser]        LaserST
//   [Cockpit View] WideView
//   [OTW]          Mode
//   [COMMS]        Comm1 Comm2
//
// A missing file or key leaves the running value. A value its owner cannot hold (a page, mode,
// program, channel or colour outside its range) is ignored the same way.
#include "sim/cockpit/panels/CockpitDefaults.h"

#include <cstdio>
#include <memory>
#include <string>

#include "app/GlobalSettings.h"
#include "app/PlayerOptions.h"
#include "platform/files/FileSystem.h"
#include "platform/files/ProfileText.h"
#include "resmgr/ResMgr.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/aircraft/AircraftHooks.h"
#include "sim/avionics/Hud.h"
#include "sim/avionics/icp/ICPClass.h"
#include "sim/avionics/mfd/MFDClass.h"
#include "sim/cockpit/instruments/CockpitOwnship.h"
#include "sim/cockpit/panels/CPButtonObject.h"
#include "sim/cockpit/panels/CockpitManager.h"
#include "sim/core/base/SimStores.h"
#include "sim/input/KeyCommands.h"
#include "sound/VoiceManager.h"

namespace {

CockpitDefaultsHooks gHooks;

constexpr int kHudButtons[6] = {1066, 1067, 1068, 1069, 1070, 1071};  // Scales FPM DED Velocity Alt Brightness
constexpr int kLastButton = 1097;
constexpr int kWidePanel = 91100, kForwardPanel = 1100;

struct FileCloser {
  void operator()(FILE* f) const {
    if (f != nullptr) ResFClose(f);
  }
};
using File = std::unique_ptr<FILE, FileCloser>;

std::string ReadAll(FILE* f) {
  std::string text;
  char buffer[4096];
  size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) text.append(buffer, n);
  return text;
}

// Through the resource manager (which creates a file in a folder it keeps); a rooted path of a
// folder it does not keep straight on the disk.
File OpenEither(const std::string& path, const char* mode) {
  File file(ResFOpen(path.c_str(), mode));
  if (!file && !path.empty() && path.front() == '/') file.reset(platform::fs::OpenFile(path.c_str(), mode));
  return file;
}

// Written aside and renamed over the old file, wherever OpenEither would have found it.
bool ReplaceEither(const std::string& path, const std::string& text) {
  if (ResReplaceFile(path.c_str(), text.data(), text.size())) return true;
  return !path.empty() && path.front() == '/' && platform::fs::ReplaceFile(path, text.data(), text.size());
}

std::string Str(int value) { return std::to_string(value); }
AircraftClass* PlayerAircraft() { return dynamic_cast<AircraftClass*>(CockpitPlayerVehicle()); }

}  // namespace

void SetCockpitDefaultsHooks(const CockpitDefaultsHooks& hooks) { gHooks = hooks; }

std::string CockpitDefaultsPilotPart(const char* pilot) {
  std::string out = pilot != nullptr ? pilot : "";
  for (char& c : out) {
    if (c == '/' || c == '\\' || c == ':') c = '_';
  }
  for (size_t at = out.find(".."); at != std::string::npos; at = out.find("..", at)) out.replace(at, 2, "__");
  return out;
}

std::string CockpitManager::DefaultsFileInCockpit(const char* pilot) const {
  return folder_ + "CP-" + CockpitDefaultsPilotPart(pilot) + ".ini";
}

std::string CockpitManager::DefaultsFileInConfig(const char* pilot) {
  return gFolders.data + "\\config\\" + CockpitDefaultsPilotPart(pilot) + ".ini";
}

// --- Saving ---

namespace {

int ButtonId(const void* button) {
  return button != nullptr ? static_cast<const CPButtonObject*>(button)->GetId() : -1;
}

void SaveIcp(platform::ProfileText& f, const ICPClass& icp) {
  if (IsRealisticAvionics()) {
    f.Set("ICP", "MasterMode", Str(icp.IsAG() ? 1 : icp.IsAA() ? 2 : 0));
    return;
  }
  const void* buttons[3] = {icp.GetMasterButton(), icp.GetModeButton(), icp.GetCommButton()};
  const int modes[3] = {icp.primaryMode, icp.page, icp.overrideMode};
  const char* names[3] = {"Primary", "Secondary", "Tertiary"};
  for (int i = 0; i < 3; ++i) {
    const bool has = buttons[i] != nullptr;
    f.Set("ICP", std::string(names[i]) + "Id", Str(has ? ButtonId(buttons[i]) : -1));
    f.Set("ICP", std::string(names[i]) + "Mode", Str(has ? modes[i] : -1));
  }
}

void SaveMfds(platform::ProfileText& f) {
  for (const MFDClass* mfd : MfdDisplay) {
    if (mfd != nullptr) mfd->SaveDefaults(f);
  }
}

}  // namespace

void CockpitManager::SaveCockpitDefaults() {
  const char* pilot = aircrafthook::PilotName();
  std::string path = DefaultsFileInCockpit(pilot);
  if (!OpenEither(path, "a")) path = DefaultsFileInConfig(pilot);
  platform::ProfileText f;
  if (File existing = OpenEither(path, "rb")) f = platform::ProfileText(ReadAll(existing.get()));
  if (TheHud != nullptr) TheHud->SaveDefaults(f);
  const ICPClass* icp = icp_.get();
  AircraftClass* player = PlayerAircraft();
  if (icp != nullptr) SaveIcp(f, *icp);
  SaveMfds(f);
  // The aircraft's EWS keys follow the ICP's at the end of its section.
  if (icp != nullptr) icp->SaveDefaults(f);
  if (player != nullptr) {
    f.Set("EWS", "Mode Selection", Str(player->ewsMode));
    f.Set("EWS", "Number Selection", Str(player->ewsProgram));
  }
  if (player != nullptr) f.Set("Cockpit View", "WideView", Str(player->cockpitWideView != 0 ? 1 : 0));
  if (gHooks.viewMode != nullptr) f.Set("OTW", "Mode", Str(gHooks.viewMode()));
  if (gVoiceManager != nullptr) {
    f.Set("COMMS", "Comm1", Str(gVoiceManager->GetRadioFrequency(0)));
    f.Set("COMMS", "Comm2", Str(gVoiceManager->GetRadioFrequency(1)));
  }
  ReplaceEither(path, f.Text());
}

// --- Loading ---

namespace {

// The HUD reads its section; each switch's button then shows the switch.
void LoadHud(CockpitManager& cockpit, const platform::ProfileText& f) {
  if (TheHud == nullptr) return;
  TheHud->LoadDefaults(f);
  for (const int button : kHudButtons) cockpit.PressButton(button, 0);
}

void LoadMasterMode(ICPClass& icp, const platform::ProfileText& f) {
  const int mode = f.GetInt("ICP", "MasterMode", -1);
  if (mode < 0 || mode > 2) return;
  if (mode == 0 && icp.IsAG()) {
    SimICPAG(0, KeyState::down, nullptr);
  } else if (mode == 0 && icp.IsAA()) {
    SimICPAA(0, KeyState::down, nullptr);
  } else if (mode == 1 && !icp.IsAG()) {
    SimICPAG(0, KeyState::down, nullptr);
  } else if (mode == 2 && !icp.IsAA()) {
    SimICPAA(0, KeyState::down, nullptr);
  }
  icp.ResetToCNI();
  icp.returnOverride = ICPClass::kNoOverride;
  icp.overrideMode = ICPClass::kNoOverride;
}

void LoadRadios(const platform::ProfileText& f) {
  if (gVoiceManager == nullptr) return;
  const int64_t comm1 = f.GetWholeInt("COMMS", "Comm1").value_or(1), comm2 = f.GetWholeInt("COMMS", "Comm2").value_or(2);
  if (comm1 >= 0 && comm1 < RadioChannel::kCount) gVoiceManager->SetRadioFrequency(static_cast<int>(comm1), 0);
  if (comm2 >= 0 && comm2 < RadioChannel::kCount) gVoiceManager->SetRadioFrequency(static_cast<int>(comm2), 1);
}

// The saved mode buttons are found and sent through their click path with flags 3 (no mouse
// button: the push does not run) and their event path with the id as flags.
void PressSavedModeButtons(CockpitManager& cockpit, const int ids[3]) {
  for (int i = 0; i < 3; ++i) {
    CPButtonObject* button = cockpit.GetButtonPointer(ids[i]);
    if (button == nullptr) continue;
    button->HandleClick(3);
    button->HandleEvent(ids[i]);
  }
}

void LoadMfds(const platform::ProfileText& f) {
  for (MFDClass* mfd : MfdDisplay) {
    if (mfd == nullptr) continue;
    mfd->LoadDefaults(f);
    mfd->SetNewMasterMode(mfd->group);
  }
}

void LoadAircraft(CockpitManager& cockpit, AircraftClass& player, const platform::ProfileText& f) {
  player.cockpitWideView = f.GetInt("Cockpit View", "WideView", 0) > 0 ? 1 : 0;
  cockpit.SetActivePanel(player.cockpitWideView != 0 ? kWidePanel : kForwardPanel);
  if (player.GetSMS() == nullptr) return;
  if (const auto v = f.GetIntWithin("EWS", "Mode Selection", 0, 4)) player.SetEWSMode(*v);
  if (const auto v = f.GetIntWithin("EWS", "Number Selection", 0, 3)) player.SetEWSProgram(*v);
}

}  // namespace

void CockpitManager::LoadCockpitDefaults() {
  const char* pilot = aircrafthook::PilotName();
  std::string path = DefaultsFileInCockpit(pilot);
  if (!ResExistFile(path.c_str())) path = DefaultsFileInConfig(pilot);
  platform::ProfileText f;
  if (File file = OpenEither(path, "rb")) f = platform::ProfileText(ReadAll(file.get()));
  LoadHud(*this, f);
  ICPClass* icp = icp_.get();
  if (IsRealisticAvionics() && icp != nullptr) LoadMasterMode(*icp, f);
  if (!IsRealisticAvionics()) {
    const int ids[3] = {f.GetInt("ICP", "PrimaryId", -1), f.GetInt("ICP", "SecondaryId", -1),
                        f.GetInt("ICP", "TertiaryId", -1)};
    LoadRadios(f);
    PressSavedModeButtons(*this, ids);
  }
  if (gHooks.setViewMode != nullptr) {
    if (const auto v = f.GetIntWithin("OTW", "Mode", 0, kCockpitDefaultsViewModes - 1)) gHooks.setViewMode(*v);
  }
  LoadMfds(f);
  AircraftClass* player = PlayerAircraft();
  if (icp != nullptr) icp->LoadDefaults(f, player != nullptr);
  if (player != nullptr) LoadAircraft(*this, *player, f);
  PressButton(kLastButton, 0);
}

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

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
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

std::string Str(int value) { return std::to_string(value); }
int Thousandths(float value) { return static_cast<int>(value * 1000.0f + (value < 0.0f ? -0.5f : 0.5f)); }

std::string ProgramKey(int program, const char* kind, const char* field) {
  char key[32];
  std::snprintf(key, sizeof key, "PGM %d %s %s", program, kind, field);
  return key;
}

// A value read whole, kept only when it lies in [low, high].
std::optional<int> InRange(const platform::ProfileText& file, const char* section, const std::string& key, int low,
                           int high) {
  const std::optional<int64_t> value = file.GetWholeInt(section, key);
  if (!value.has_value() || *value < low || *value > high) return std::nullopt;
  return static_cast<int>(*value);
}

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

void SaveHud(platform::ProfileText& f) {
  if (TheHud == nullptr) return;
  f.Set("Hud", "Color", Str(TheHud->GetColorIndex()));
  f.Set("Hud", "Scales", Str(TheHud->GetScalesSwitch()));
  f.Set("Hud", "Brightness", Str(TheHud->GetBrightnessSwitch()));
  f.Set("Hud", "FPM", Str(TheHud->GetFPMSwitch()));
  f.Set("Hud", "DED", Str(TheHud->GetDEDSwitch()));
  f.Set("Hud", "Velocity", Str(TheHud->GetVelocitySwitch()));
  f.Set("Hud", "Alt", Str(TheHud->GetRadarAltSwitch()));
  f.Set("Hud", "SymWheelPos", Str(static_cast<int>(TheHud->SymWheelPos() * 1000.0f)));
}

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
  char key[32];
  for (int d = 0; d < MFDClass::kMfds; ++d) {
    const MFDClass* mfd = MfdDisplay[d];
    if (mfd == nullptr) continue;
    std::snprintf(key, sizeof key, "Display%d", d);
    f.Set("MFD", key, Str(mfd->mode));
    for (int m = 0; m < MFDClass::kGroups; ++m) {
      for (int k = 0; k < MFDClass::kSlots; ++k) {
        std::snprintf(key, sizeof key, "Display%d-%d-%d", d, m, k);
        f.Set("MFD", key, Str(mfd->slots[m][k]));
      }
      std::snprintf(key, sizeof key, "Display%d-%d-csel", d, m);
      f.Set("MFD", key, Str(mfd->selected[m]));
    }
  }
}

void SaveEws(platform::ProfileText& f, const ICPClass& icp) {
  f.Set("EWS", "Flare Bingo", Str(icp.FlareBingo()));
  f.Set("EWS", "Chaff Bingo", Str(icp.ChaffBingo()));
  f.Set("EWS", "Jammer", Str(icp.ReqJam() ? 1 : 0));
  f.Set("EWS", "Bingo", Str(icp.EwsBingo() ? 1 : 0));
  for (int p = 0; p < ICPClass::kEwsPrograms; ++p) {
    for (const bool flare : {false, true}) {
      const ICPClass::EwsProgram g = flare ? icp.FlareProgram(p) : icp.ChaffProgram(p);
      const char* kind = flare ? "Flare" : "Chaff";
      f.Set("EWS", ProgramKey(p, kind, "BQ"), Str(g.burstQuantity));
      f.Set("EWS", ProgramKey(p, kind, "BI"), Str(Thousandths(g.burstInterval)));
      f.Set("EWS", ProgramKey(p, kind, "SQ"), Str(g.salvoQuantity));
      f.Set("EWS", ProgramKey(p, kind, "SI"), Str(Thousandths(g.salvoInterval)));
    }
  }
}

}  // namespace

void CockpitManager::SaveCockpitDefaults() {
  const char* pilot = aircrafthook::PilotName();
  std::string path = DefaultsFileInCockpit(pilot);
  if (!OpenEither(path, "a")) path = DefaultsFileInConfig(pilot);
  platform::ProfileText f;
  if (File existing = OpenEither(path, "rb")) f = platform::ProfileText(ReadAll(existing.get()));
  SaveHud(f);
  const ICPClass* icp = icp_.get();
  AircraftClass* player = PlayerAircraft();
  if (icp != nullptr) SaveIcp(f, *icp);
  SaveMfds(f);
  if (icp != nullptr) SaveEws(f, *icp);
  if (player != nullptr) {
    f.Set("EWS", "Mode Selection", Str(player->ewsMode));
    f.Set("EWS", "Number Selection", Str(player->ewsProgram));
  }
  if (icp != nullptr) {
    f.Set("Bullseye", "BullseyeInfoOnMFD", Str(icp->BullseyeFlag() ? 1 : 0));
    f.Set("Laser", "LaserST", Str(icp->LaserStartTime()));
  }
  if (player != nullptr) f.Set("Cockpit View", "WideView", Str(player->cockpitWideView != 0 ? 1 : 0));
  if (gHooks.viewMode != nullptr) f.Set("OTW", "Mode", Str(gHooks.viewMode()));
  if (gVoiceManager != nullptr) {
    f.Set("COMMS", "Comm1", Str(gVoiceManager->GetRadioFrequency(0)));
    f.Set("COMMS", "Comm2", Str(gVoiceManager->GetRadioFrequency(1)));
  }
  File out = OpenEither(path, "wb");
  if (!out) return;
  const std::string text = f.Text();
  std::fwrite(text.data(), 1, text.size(), out.get());
}

// --- Loading ---

namespace {

void LoadHud(CockpitManager& cockpit, const platform::ProfileText& f) {
  if (TheHud == nullptr) return;
  HudClass& hud = *TheHud;
  if (const auto v = InRange(f, "Hud", "Color", 0, HudClass::kColors - 1)) hud.SetHudColor(kHudColors[*v]);
  struct Switch {
    const char* key;
    int top;
    void (HudClass::*set)(int);
    int button;
  };
  const Switch switches[6] = {
      {"Scales", HudClass::kScalesOff, &HudClass::SetScalesSwitch, kHudButtons[0]},
      {"FPM", HudClass::kFpmLevel0, &HudClass::SetFPMSwitch, kHudButtons[1]},
      {"DED", HudClass::kDedPfl, &HudClass::SetDEDSwitch, kHudButtons[2]},
      {"Velocity", HudClass::kGND, &HudClass::SetVelocitySwitch, kHudButtons[3]},
      {"Alt", HudClass::kAltAuto, &HudClass::SetRadarAltSwitch, kHudButtons[4]},
      {"Brightness", HudClass::kBrightNight, &HudClass::SetBrightnessSwitch, kHudButtons[5]},
  };
  for (const Switch& s : switches) {
    if (const auto v = InRange(f, "Hud", s.key, 0, s.top)) (hud.*s.set)(*v);
    cockpit.PressButton(s.button, 0);
  }
  const float wheel = static_cast<float>(f.GetInt("Hud", "SymWheelPos", 500)) / 1000.0f;
  hud.SetSymWheelPos(std::max(std::min(wheel, 1.0f), 0.5f));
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
  char key[32];
  for (int d = 0; d < MFDClass::kMfds; ++d) {
    MFDClass* mfd = MfdDisplay[d];
    if (mfd == nullptr) continue;
    for (int m = 0; m < MFDClass::kGroups; ++m) {
      for (int k = 0; k < MFDClass::kSlots; ++k) {
        std::snprintf(key, sizeof key, "Display%d-%d-%d", d, m, k);
        if (const auto v = InRange(f, "MFD", key, 0, MFDClass::kModes - 1)) mfd->slots[m][k] = *v;
      }
      std::snprintf(key, sizeof key, "Display%d-%d-csel", d, m);
      if (const auto v = InRange(f, "MFD", key, 0, MFDClass::kSlots - 1)) mfd->selected[m] = *v;
    }
    mfd->SetNewMasterMode(mfd->group);
  }
}

void LoadEws(ICPClass& icp, const platform::ProfileText& f, bool player) {
  if (player) {
    icp.SetFlareBingo(f.GetInt("EWS", "Flare Bingo", icp.FlareBingo()));
    icp.SetChaffBingo(f.GetInt("EWS", "Chaff Bingo", icp.ChaffBingo()));
    icp.LoadReqJam(f.GetInt("EWS", "Jammer", icp.ReqJam() ? 1 : 0));
    icp.LoadEwsBingo(f.GetInt("EWS", "Bingo", icp.EwsBingo() ? 1 : 0));
  }
  for (int p = 0; p < ICPClass::kEwsPrograms; ++p) {
    for (const bool flare : {false, true}) {
      const ICPClass::EwsProgram now = flare ? icp.FlareProgram(p) : icp.ChaffProgram(p);
      const char* kind = flare ? "Flare" : "Chaff";
      icp.LoadEwsProgram(flare, p, f.GetInt("EWS", ProgramKey(p, kind, "BQ"), now.burstQuantity),
                         f.GetInt("EWS", ProgramKey(p, kind, "BI"), Thousandths(now.burstInterval)),
                         f.GetInt("EWS", ProgramKey(p, kind, "SQ"), now.salvoQuantity),
                         f.GetInt("EWS", ProgramKey(p, kind, "SI"), Thousandths(now.salvoInterval)));
    }
  }
  icp.LoadBullseyeFlag(f.GetInt("Bullseye", "BullseyeInfoOnMFD", 0) > 0 ? 1 : 0);
  icp.LoadLaserStartTime(f.GetInt("Laser", "LaserST", 8));
}

void LoadAircraft(CockpitManager& cockpit, AircraftClass& player, const platform::ProfileText& f) {
  player.cockpitWideView = f.GetInt("Cockpit View", "WideView", 0) > 0 ? 1 : 0;
  cockpit.SetActivePanel(player.cockpitWideView != 0 ? kWidePanel : kForwardPanel);
  if (player.GetSMS() == nullptr) return;
  if (const auto v = InRange(f, "EWS", "Mode Selection", 0, 4)) player.SetEWSMode(*v);
  if (const auto v = InRange(f, "EWS", "Number Selection", 0, 3)) player.SetEWSProgram(*v);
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
    if (const auto v = InRange(f, "OTW", "Mode", 0, kCockpitDefaultsViewModes - 1)) gHooks.setViewMode(*v);
  }
  LoadMfds(f);
  AircraftClass* player = PlayerAircraft();
  if (icp != nullptr) LoadEws(*icp, f, player != nullptr);
  if (player != nullptr) LoadAircraft(*this, *player, f);
  PressButton(kLastButton, 0);
}

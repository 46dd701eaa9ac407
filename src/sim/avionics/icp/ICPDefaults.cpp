#include <cstdio>
#include <string>

#include "app/PlayerOptions.h"
#include "platform/files/ProfileText.h"
#include "sim/avionics/icp/ICPClass.h"
#include "sim/input/InputHooks.h"

namespace {

std::string ProgramKey(int program, const char* kind, const char* field) {
  char key[32];
  std::snprintf(key, sizeof key, "PGM %d %s %s", program, kind, field);
  return key;
}

int Milliseconds(float seconds) { return static_cast<int>(seconds * 1000.0f + 0.5f); }

}  // namespace

// The basic panel's saved buttons are pressed again with their keys: master mode, readout mode, COMM.
void ICPClass::LoadBasicButtons(const platform::ProfileText& file) {
  static constexpr const char* kKeys[3][2] = {
      {"PrimaryId", "PrimaryMode"}, {"SecondaryId", "SecondaryMode"}, {"TertiaryId", "TertiaryMode"}};
  for (const auto& [idKey, modeKey] : kKeys) {
    const int id = file.GetInt("ICP", idKey, -1);
    const int key = file.GetInt("ICP", modeKey, -1);
    if (id < 0 || key < 0) continue;
    if (void* button = inputhooks::CockpitButton(id); button != nullptr) HandleBasicButton(key, button);
  }
}

void ICPClass::LoadDefaults(const platform::ProfileText& file, bool ownshipIsAircraft) {
  LoadMasterModeSetting(file.GetInt("ICP", "MasterMode", -1));
  if (!IsRealisticAvionics()) LoadBasicButtons(file);
  if (ownshipIsAircraft) {
    SetFlareBingo(file.GetInt("EWS", "Flare Bingo", ewsTable_.flareBingo));
    SetChaffBingo(file.GetInt("EWS", "Chaff Bingo", ewsTable_.chaffBingo));
  }
  LoadReqJam(file.GetInt("EWS", "Jammer", reqJam_ ? 1 : 0));
  LoadEwsBingo(file.GetInt("EWS", "Bingo", ewsTable_.bingoOption ? 1 : 0));
  for (int i = 0; i < kEwsPrograms; ++i) {
    for (const bool flare : {false, true}) {
      const EwsProgram now = flare ? FlareProgram(i) : ChaffProgram(i);
      const char* kind = flare ? "Flare" : "Chaff";
      LoadEwsProgram(flare, i, file.GetInt("EWS", ProgramKey(i, kind, "BQ"), now.burstQuantity),
                     file.GetInt("EWS", ProgramKey(i, kind, "BI"), Milliseconds(now.burstInterval)),
                     file.GetInt("EWS", ProgramKey(i, kind, "SQ"), now.salvoQuantity),
                     file.GetInt("EWS", ProgramKey(i, kind, "SI"), Milliseconds(now.salvoInterval)));
    }
  }
  LoadBullseyeFlag(file.GetInt("Bullseye", "BullseyeInfoOnMFD", bullseyeFlag ? 1 : 0));
  LoadLaserStartTime(file.GetInt("Laser", "LaserST", laserStartTime_));
}

#include <cstdio>
#include <string>

#include "platform/files/ProfileText.h"
#include "sim/avionics/icp/ICPClass.h"

namespace {

std::string ProgramKey(int program, const char* kind, const char* field) {
  char key[32];
  std::snprintf(key, sizeof key, "PGM %d %s %s", program, kind, field);
  return key;
}

int Milliseconds(float seconds) { return static_cast<int>(seconds * 1000.0f + 0.5f); }

}  // namespace

void ICPClass::LoadDefaults(const platform::ProfileText& file, bool ownshipIsAircraft) {
  LoadMasterModeSetting(file.GetInt("ICP", "MasterMode", -1));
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

/*
 * Moves the panel's stored settings between ICPClass and a profile text file. SaveDefaults writes
 * the countermeasure options, the dispenser programs, the bullseye flag and the laser start time
 * as integers. LoadDefaults reads the same keys back and hands the programs and the laser time to
 * Load methods that check their range. Both directions build program keys with ProgramKey, so a
 * change there affects saving and loading alike. LoadBasicButtons works apart from these and
 * replays stored button presses.
 */
#include <cstdio>
#include <string>

#include "app/PlayerOptions.h"
#include "platform/files/ProfileText.h"
#include "sim/avionics/icp/ICPClass.h"
#include "sim/input/InputHooks.h"

namespace {

// Program 0 with "Chaff" and "BQ" gives "PGM 0 Chaff BQ". Values already saved are found again
// only while this wording stays the same.
std::string ProgramKey(int program, const char* kind, const char* field) {
  char key[32];
  std::snprintf(key, sizeof key, "PGM %d %s %s", program, kind, field);
  return key;
}

// Half a unit is added away from zero before the cast truncates, so 0.25 s gives 250 and a float
// just below a whole millisecond does not lose one.
int Milliseconds(float seconds) { return static_cast<int>(seconds * 1000.0f + (seconds < 0.0f ? -0.5f : 0.5f)); }

}  // namespace

// The basic panel's saved buttons are pressed again with their keys: master mode, readout mode, COMM.
void ICPClass::LoadBasicButtons(const platform::ProfileText& file) {
  static constexpr const char* kKeys[3][2] = {
      {"PrimaryId", "PrimaryMode"}, {"SecondaryId", "SecondaryMode"}, {"TertiaryId", "TertiaryMode"}};
  for (const auto& [idKey, modeKey] : kKeys) {
    const int id = file.GetInt("ICP", idKey, -1);
    const int key = file.GetInt("ICP", modeKey, -1);
    // A missing id or mode reads as -1, and the pair is then skipped.
    if (id < 0 || key < 0) continue;
    if (void* button = inputhooks::CockpitButton(id); button != nullptr) HandleBasicButton(key, button);
  }
}

void ICPClass::SaveDefaults(platform::ProfileText& file) const {
  const auto set = [&file](const char* section, const std::string& key, int value) {
    file.Set(section, key, std::to_string(value));
  };
  set("EWS", "Flare Bingo", FlareBingo());
  set("EWS", "Chaff Bingo", ChaffBingo());
  set("EWS", "Jammer", ReqJam() ? 1 : 0);
  set("EWS", "Bingo", EwsBingo() ? 1 : 0);
  for (int i = 0; i < kEwsPrograms; ++i) {
    for (const bool flare : {false, true}) {
      const EwsProgram program = flare ? FlareProgram(i) : ChaffProgram(i);
      const char* kind = flare ? "Flare" : "Chaff";
      set("EWS", ProgramKey(i, kind, "BQ"), program.burstQuantity);
      set("EWS", ProgramKey(i, kind, "BI"), Milliseconds(program.burstInterval));
      set("EWS", ProgramKey(i, kind, "SQ"), program.salvoQuantity);
      set("EWS", ProgramKey(i, kind, "SI"), Milliseconds(program.salvoInterval));
    }
  }
  set("Bullseye", "BullseyeInfoOnMFD", BullseyeFlag() ? 1 : 0);
  set("Laser", "LaserST", LaserStartTime());
}

void ICPClass::LoadDefaults(const platform::ProfileText& file, bool playerAircraft) {
  // Bingo counts and options are taken over for the player's aircraft only, while the programs
  // below load for any aircraft. Passing the current value as the fallback keeps a setting whose
  // key is absent.
  if (playerAircraft) {
    SetFlareBingo(file.GetInt("EWS", "Flare Bingo", FlareBingo()));
    SetChaffBingo(file.GetInt("EWS", "Chaff Bingo", ChaffBingo()));
    LoadReqJam(file.GetInt("EWS", "Jammer", ReqJam() ? 1 : 0));
    LoadEwsBingo(file.GetInt("EWS", "Bingo", EwsBingo() ? 1 : 0));
  }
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
  LoadBullseyeFlag(file.GetInt("Bullseye", "BullseyeInfoOnMFD", 0) > 0 ? 1 : 0);
  LoadLaserStartTime(file.GetInt("Laser", "LaserST", 8));
}

#include "SampleOptions.h"

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "Installation.h"
#include "app/DisplayOptions.h"
#include "app/PlayerOptions.h"
#include "app/Rules.h"
#include "platform/files/ProfileText.h"
#include "sim/avionics/icp/ICPClass.h"
#include "ui/screens/data/LogBookData.h"

namespace {

constexpr const char* kSamplePilot = "Viper";
constexpr const char* kSamplePilotName = "Joe Pilot";

template <class Record>
std::vector<uint8_t> Bytes(const Record& record) {
  std::vector<uint8_t> bytes(Record::kRecordSize);
  record.Encode(bytes.data());
  return bytes;
}

std::vector<uint8_t> RulesFile() {
  std::vector<uint8_t> bytes;
  for (int i = 0; i < kRuleSetCount; ++i) {
    RulesClass rules;
    rules.MaxPlayers = i == 0 ? 2 : 16;  // set 0: a two-seat dogfight
    const std::vector<uint8_t> one = Bytes(rules);
    bytes.insert(bytes.end(), one.begin(), one.end());
  }
  return bytes;
}

// The settings' last pilot, new to the service.
std::vector<uint8_t> LogbookFile(const std::string& pilot) {
  LogBookData logbook;
  logbook.SetName(kSamplePilotName);
  logbook.SetCallsign(pilot.c_str());
  logbook.SetOptionsFile(pilot.c_str());
  logbook.SetCommissioned("01/01/26");
  std::vector<uint8_t> bytes(LogBookData::kRecordSize);
  logbook.EncodeFile(bytes.data());
  return bytes;
}

// The sample's options (a new pilot's and the sample pilot's) show every objective, unit and
// flight layer of the campaign map, ground units as battalions.
PlayerOptionsClass PilotOptions() {
  PlayerOptionsClass options;
  MapOptionBits& map = options.MapOptions;
  map.objectives = 0x3FFF;
  map.ground = 1 | 2 | 4;
  map.taskForces = 2 | 4;
  map.flights = 4 | 16 | 32 | 64 | 128;
  map.groundLevel = 2;
  return options;
}

// The pilot's cockpit settings in the data folder's config folder, as a new up-front control
// panel saves them: the countermeasures bingo counts, switches and programs, the bullseye and
// laser settings. The master mode is left out, so a flight keeps the one its mission chose.
std::string CockpitDefaultsFile() {
  platform::ProfileText file;
  ICPClass().SaveDefaults(file);
  return file.Text();
}

}  // namespace

void WriteSampleOptions(const Installation& data) {
  const PlayerOptionsClass options = PilotOptions();
  const std::string pilot = kSamplePilot;
  data.WritePlayerBytes("config\\default.pop2", Bytes(options));
  data.WritePlayerBytes("config\\" + pilot + ".pop2", Bytes(options));
  data.WritePlayerBytes("config\\default.rul", RulesFile());
  data.WritePlayerBytes("config\\" + pilot + ".rul", RulesFile());
  data.WritePlayerBytes("config\\display.dsp", Bytes(DisplayOptions()));
  data.WritePlayerBytes("config\\" + pilot + ".lbk", LogbookFile(pilot));
  data.WritePlayerText(std::string("config\\") + kSamplePilotName + ".ini", CockpitDefaultsFile());
  data.WriteText("Campaign\\Save\\atc.ini",
                 "[ATC]\n"
                 "; minutes before a player's flight gives up its slot, and before an AI flight is pulled\n"
                 "PlayerBumpTime=10\n"
                 "AIPullTime=20\n"
                 "; seconds an AI pilot and the tower wait\n"
                 "AIPatience=120\n"
                 "ATCPatience=180\n");
}

void WriteSampleMovie(const Installation& data) {
  data.MakeFolder("movies\\Common");
  const std::string path = data.PathOf("movies\\Common\\intro.avi");
  const std::string command =
      "ffmpeg -loglevel error -y -f lavfi -i testsrc=size=160x120:rate=10 -t 1 -c:v mpeg4 -q:v 8 -an '" + path + "'";
  if (std::system(command.c_str()) != 0) throw std::runtime_error("ffmpeg could not make " + path);
}

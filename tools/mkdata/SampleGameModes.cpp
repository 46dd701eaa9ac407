#include "SampleGameModes.h"

#include <string>

#include "Installation.h"
#include "campaign/modes/Dogfight.h"

namespace {

// The sample weapon data's records (classes.txt): the cannon, the heat-seeking missile, the bomb,
// the radar missile.
constexpr const char* kDefaultsAir =
    "# Instant action, air mode: the player's aircraft (class keys) and loadout by hardpoint\n"
    "# (hardpoint, weapon data index, count).\n"
    "flight 2 6 1 9 3 0 0 0\n"
    "weapon0 9 51\n"
    "weapon1 10 1\n"
    "weapon2 12 1\n"
    "weapon8 12 1\n"
    "weapon9 10 1\n";
constexpr const char* kDefaultsGround =
    "# Instant action, ground mode: the same aircraft with bombs.\n"
    "flight 2 6 1 9 3 0 0 0\n"
    "weapon0 9 51\n"
    "weapon1 10 1\n"
    "weapon3 11 2\n"
    "weapon6 11 2\n"
    "weapon9 10 1\n";

struct Wave {
  const char* name;
  const char* text;
};
constexpr Wave kWaves[] = {
    // Bearings count from north (the player's flight starts with heading octant 0), while his
    // aircraft starts on its route. From the start point the screen's map gives until the player
    // moves it (the theater's south-west corner) that route leads to Harbor Field at 21 degrees:
    // the first pair stands on it and flies down it to his start, so they meet head-on.
    {"f0.ia",
     "# Wave 1: a pair of fighters ahead, on the way to the airbase.\n"
     "2 mig29\n"
     "enemy\n"
     "rookie\n"
     "killthis\n"
     "30 km\n"
     "21 deg\n"
     "20000 feet\n"
     "5 minutes\n"},
    {"f1.ia",
     "# Wave 2: a pair from the right that turns in, and a single from the left.\n"
     "2 mig29\n"
     "enemy\n"
     "veteran\n"
     "killthis\n"
     "35 km\n"
     "60 deg\n"
     "22000 feet\n"
     "270 vector\n"
     "10 km\n"
     "18000 feet\n"
     "1 mig29\n"
     "enemy\n"
     "cadet\n"
     "40 km\n"
     "300 deg\n"
     "15000 feet\n"},
    {"f2.ia",
     "# Wave 3: four aces.\n"
     "4 mig29\n"
     "enemy\n"
     "ace\n"
     "killthis\n"
     "45 km\n"
     "0 deg\n"
     "25000 feet\n"
     "10 minutes\n"},
    {"f3.ia",
     "# Wave 4: two pairs of aces from both sides; the highest level starts here, and it repeats.\n"
     "2 mig29\n"
     "enemy\n"
     "ace\n"
     "killthis\n"
     "40 km\n"
     "30 deg\n"
     "24000 feet\n"
     "2 mig29\n"
     "enemy\n"
     "ace\n"
     "killthis\n"
     "40 km\n"
     "330 deg\n"
     "20000 feet\n"
     "10 minutes\n"},
};

// The ground mode keeps its wave number: the file of each level is the same wave.
constexpr const char* kGroundWave =
    "# Ground mode: defences around the target area, and a pair of fighters.\n"
    "dprk_sa3\n"
    "enemy\n"
    "25 km\n"
    "10 deg\n"
    "dprk_aaa\n"
    "enemy\n"
    "20 km\n"
    "350 deg\n"
    "2 mig29\n"
    "enemy\n"
    "rookie\n"
    "50 km\n"
    "0 deg\n"
    "20000 feet\n";

// The player's skill level (0 to 4) is the number of the first wave file read.
constexpr int kLevels = 5;

}  // namespace

void WriteSampleGameModes(const Installation& data) {
  data.WriteBytes("Campaign\\Save\\New Game.dfs", DogfightSettings{}.Bytes());
  data.WriteText("Campaign\\Save\\defaultf.ia", kDefaultsAir);
  data.WriteText("Campaign\\Save\\defaultm.ia", kDefaultsGround);
  for (const Wave& wave : kWaves) data.WriteText(std::string("Campaign\\Save\\") + wave.name, wave.text);
  for (int level = 0; level < kLevels; ++level) {
    data.WriteText("Campaign\\Save\\m" + std::to_string(level) + ".ia", kGroundWave);
  }
}

/*
 * Fills the string table with callsign and pilot names and saves the pilot pool to the scenario's
 * .plt file. The pool is shared state outside these functions: it is first set to its defaults,
 * squadrons then draw from it, and only after that is it encoded. Saving earlier would lose their
 * changes.
 */
#include "SamplePilots.h"

#include <stdexcept>

#include "SampleObjectives.h"
#include "campaign/units/air/PilotPool.h"

namespace {

constexpr size_t kCallsignNames = 2000, kPilotNames = 2300;

// Twenty words make the 160 callsign names: the word alone for ids 0..19, then with a letter.
constexpr const char* kCallsignWords[] = {"Cobra", "Viper", "Falcon", "Hawk", "Eagle", "Raven", "Lancer", "Saber",
                                          "Dagger", "Shadow", "Ghost", "Bandit", "Hornet", "Mako", "Spear", "Storm",
                                          "Thunder", "Tiger", "Wolf", "Zeus"};
constexpr const char* kFirstNames[] = {"Alan", "Beth", "Carl", "Dana", "Erik", "Faye", "Glen", "Hana", "Ivan", "Jana",
                                       "Kurt", "Lena", "Mark", "Nina", "Otto", "Pia", "Rolf", "Sara", "Tom", "Vera"};
constexpr const char* kLastNames[] = {"Adler", "Brandt", "Cole", "Dorn", "Ekman", "Frost", "Gray", "Holt", "Ives",
                                      "Jansen", "Kerr", "Lund", "Moss", "Nash", "Olsen", "Price", "Quinn", "Reed",
                                      "Stone", "Vance", "Wolfe", "Young", "Zeller"};

}  // namespace

void AddSamplePilotNames(std::vector<std::string>& strings) {
  constexpr size_t words = std::size(kCallsignWords);
  // One test covers both ranges, because the callsigns end at entry 2159, below the pilot names.
  if (strings.size() < kPilotNames + kDefaultPilotCount) throw std::runtime_error("the string table has no room for pilot names");
  for (size_t id = 0; id < kDefaultCallsignCount; ++id) {
    std::string name = kCallsignWords[id % words];
    // Id 20 gives "Cobra A" and id 159 "Zeus G".
    if (id >= words) name += std::string(" ") + static_cast<char>('A' + id / words - 1);
    strings[kCallsignNames + id] = name;
  }
  for (size_t id = 0; id < kDefaultPilotCount; ++id) {
    // Adding the round number shifts the last names: id 0 is "Alan Adler", id 20 "Alan Young". No
    // full name repeats within the first 460 ids.
    strings[kPilotNames + id] = std::string(kFirstNames[id % std::size(kFirstNames)]) + " " +
                                kLastNames[(id / std::size(kFirstNames) + id) % std::size(kLastNames)];
  }
}

void StartSamplePilots() { MakeDefaultPilots(); }

void WriteSamplePilots(const Installation& data) {
  data.WriteBytes(std::string("Campaign\\Save\\") + kSampleScenario + ".plt", EncodePilotFile());
}

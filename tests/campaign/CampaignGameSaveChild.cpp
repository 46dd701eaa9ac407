// campaign_game_save_child SAMPLE FOLDER: loads the sample campaign from FOLDER (its save "Save1"
// when there is one, else the scenario "Save0") and saves it as "Save1" over and over, each save
// one generation newer: the campaign clock moves one minute and the history files that the save
// copies hold the generation. Prints "ready N" once loaded and "saved N" after each save, until it
// is killed.
#include <cstdio>
#include <filesystem>

#include "SampleCampaign.h"
#include "SaveGenerations.h"
#include "vortlib/VortanLibrary.h"

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  const std::string folder = argv[2];
  const SampleCampaign sample(argv[1], folder, false);
  if (!sample.Ready()) return 1;
  const bool saved = std::filesystem::exists(folder + "/" + savegen::kGameName + ".cam");
  if (TheCampaign.LoadScenarioData(GameType::campaign, saved ? savegen::kGameName : "Save0") != 1) return 1;
  int generation = saved ? savegen::GameGeneration(TheCampaign.CurrentTime.load()) : 0;
  std::printf("ready %d\n", generation);
  std::fflush(stdout);
  for (;;) {
    ++generation;
    TheCampaign.SetCurrentTime(savegen::GameTime(generation));
    for (const char* kind : {"his", "frc"}) {
      if (!savegen::WriteHistory(folder + "/tmp." + kind, generation)) return 1;
    }
    if (TheCampaign.SaveCampaign(GameType::campaign, savegen::kGameName, 0) != 1) return 1;
    std::printf("saved %d\n", generation);
    std::fflush(stdout);
  }
}

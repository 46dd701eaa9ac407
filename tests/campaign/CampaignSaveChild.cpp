// campaign_save_child FOLDER: saves the game "save1" in FOLDER over and over, each save one
// generation newer than the one it finds, until it is killed. Prints "ready" before the first and
// "saved N" after each.
#include <cstdio>

#include "SaveGenerations.h"
#include "app/GlobalSettings.h"
#include "campaign/files/CampArchive.h"
#include "resmgr/ResMgr.h"

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  gFolders.data = gFolders.campaignSave = argv[1];
  if (ResInit(nullptr) != 1) return 1;
  RegisterCampArchive();
  int generation = savegen::Read();
  if (generation < 0) return 1;
  std::printf("ready %d\n", generation);
  std::fflush(stdout);
  for (;;) {
    if (!savegen::Save(++generation)) return 1;
    std::printf("saved %d\n", generation);
    std::fflush(stdout);
  }
}

// calix-mkdata DIR: writes the sample installation into DIR.
#include <cstdio>
#include <exception>

#include "Installation.h"
#include "SampleAeroData.h"
#include "SampleBrainData.h"
#include "SampleEngagement.h"
#include "SampleMissileData.h"
#include "SampleRadarData.h"
#include "SampleArchives.h"
#include "SampleCampaign.h"
#include "SampleCampaignSelect.h"
#include "SampleCampaignScreen.h"
#include "SampleMunitionsScreens.h"
#include "SamplePlannerScreens.h"
#include "SampleTacRefScreen.h"
#include "SampleTapeViewerScreen.h"
#include "SampleMapMenus.h"
#include "SampleCampaignTrees.h"
#include "SampleMapIcons.h"
#include "SampleCampaignViews.h"
#include "SampleInfoWindows.h"
#include "SampleTacticalScreens.h"
#include "SamplePackageScreens.h"
#include "SampleCells.h"
#include "SampleClassData.h"
#include "SampleCockpitArt.h"
#include "SampleCockpits.h"
#include "SampleRadioMenus.h"
#include "SampleConfig.h"
#include "SampleGameModes.h"
#include "SampleObjectives.h"
#include "SampleObjects.h"
#include "SampleOptions.h"
#include "SampleKeys.h"
#include "SampleCommonScreens.h"
#include "SampleMenuArt.h"
#include "SampleMenuMusic.h"
#include "SampleMenuScripts.h"
#include "SampleMenuWindows.h"
#include "SampleLogbookScreen.h"
#include "SampleSetupScreen.h"
#include "SampleFontTool.h"
#include "SampleCommsScreens.h"
#include "SampleSkyArt.h"
#include "SampleEffectArt.h"
#include "SampleFogTiles.h"
#include "SampleTrails.h"
#include "SampleSounds.h"
#include "SampleTerrain.h"
#include "SampleTextures.h"
#include "SamplePilots.h"
#include "SampleSaves.h"
#include "SampleSecondTheater.h"
#include "SampleTheater.h"
#include "SampleWeather.h"
#include "SampleKneeBoard.h"
#include "SampleCursors.h"
#include "SampleFeedback.h"

// Runs the sample writers one after another on a single Installation made from the directory
// argument. Control is a straight list: a writer reports failure by throwing, which skips the ones
// after it and ends in the handler below. Some steps also work on global campaign state besides
// the installation, so the order of the list matters and a new step needs its place chosen with
// care. The exit code is 0 when the whole list ran, 1 after a caught exception and 2 for a wrong
// command line.
int main(int argc, char** argv) {
  // argc counts the program name too, so 2 means exactly one argument; a path with unquoted spaces
  // arrives as several and ends here, before anything is written.
  if (argc != 2) {
    std::fprintf(stderr, "usage: calix-mkdata DIR\n");
    return 2;
  }
  // The Installation is constructed inside the try, so an exception from its constructor is
  // reported like one from a writer.
  try {
    const Installation data(argv[1]);
    WriteSampleSettings(data);
    WriteSampleConfig(data);
    WriteSampleOptions(data);
    WriteSampleMovie(data);
    WriteSampleKeyFile(data);
    WriteSampleTheater(data);
    WriteSampleSecondTheater(data);
    WriteSampleTextures(data);
    WriteSampleCockpitArt(data);
    WriteSampleCockpits(data);
    WriteSampleKneeBoard(data);
    WriteSampleCursors(data);
    WriteSampleFeedback(data);
    WriteSampleRadioMenus(data);
    WriteSampleSkyArt(data);
    WriteSampleEffectArt(data);
    WriteSampleFogTiles(data);
    WriteSampleTrails(data);
    WriteSampleTerrain(data);
    WriteSampleObjects(data);
    WriteSampleClassData(data);
    WriteSampleCampaign(data);
    WriteSampleCells(data);
    // Gets no installation, unlike the other steps; WriteSamplePilots, which does, comes after the
    // objectives and the script.
    StartSamplePilots();
    WriteSampleObjectives(data);
    WriteSampleScript(data);
    WriteSamplePilots(data);
    // Sets the global theater size to 128 and a terrain extent source for its own use, then puts
    // back 0 and an empty source, so later steps can't count on either.
    WriteSampleWeather(data);
    WriteSampleSaves(data);
    WriteSampleArchives(data);
    WriteSampleSounds(data);
    WriteSampleAeroData(data);
    WriteSampleBrainData(data);
    WriteSampleMissileData(data);
    WriteSampleRadarData(data);
    WriteSampleMenuArt(data);
    WriteSampleMenuScripts(data);
    WriteSampleInstantActionScreen(data);
    WriteSampleDogfightScreen(data);
    WriteSampleGameModes(data);
    WriteSampleMenuMusic(data);
    WriteSampleCommonScreens(data);
    WriteSampleMenuWindows(data);
    WriteSampleLogbookScreen(data);
    WriteSampleSetupScreen(data);
    WriteSampleFontTool(data);
    WriteSampleCommsScreens(data);
    WriteSampleCampaignSelect(data);
    WriteSampleCampaignTrees(data);
    WriteSampleMapIcons(data);
    WriteSampleCampaignScreen(data);
    WriteSampleMunitionsScreens(data);
    WriteSamplePlannerScreens(data);
    WriteSampleTacRefScreen(data);
    WriteSampleTapeViewerScreen(data);
    WriteSampleMapMenus(data);
    WriteSampleCampaignViews(data);
    WriteSampleInfoWindows(data);
    WriteSampleTacticalScreens(data);
    WriteSamplePackageScreens(data);
    // Reached only when no step threw, so this line on stdout means the full list ran.
    std::printf("calix-mkdata: sample installation written to %s\n", data.Root().c_str());
  } catch (const std::exception& error) {
    // The text comes from the step that threw, for example the star list's complaint about a line
    // without five fields. main removes nothing that earlier steps wrote.
    std::fprintf(stderr, "calix-mkdata: %s\n", error.what());
    return 1;
  }
  return 0;
}

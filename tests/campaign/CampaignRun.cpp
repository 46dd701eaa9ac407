// campaign_run SAMPLE FOLDER HOURS COMPRESSION SEED: the sample campaign run headless, left to
// itself. Copies the sample's save folder into FOLDER, gives the planners what the program's
// start-up and theater load give them (route search, priority sets, AI inputs, tactics), loads
// "Save0" as the game window's local start does and starts it as a new campaign as the game's
// start does, then runs campaign passes with the game clock stepped as 100 ms of wall time at the
// compression, until HOURS campaign hours have passed, and saves the game as "Run" in FOLDER. The
// draws start from SEED. Prints what the campaign did ("requests", "packages", "flights", "took
// off", "landed", "units ordered", "units moved", a count each, in all and per team, then "idle
// brigade battalions", how many battalions of brigades never took orders), then "saved <campaign
// time>", "passes <count>" and the campaign seconds run per second of the passes (the watch's looks
// between them not counted). After each pass the removed entities' nodes are freed, as the main
// thread's update does in the program.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "CampaignRunWatch.h"
#include "SampleCampaign.h"
#include "app/ConfigVars.h"
#include "app/ProgramState.h"
#include "campaign/CampaignLoop.h"
#include "platform/Rand.h"
#include "vortlib/VortanLibrary.h"
#include "vortlib/joindata/GameClock.h"
#include "vu/base/VuTime.h"
#include "vu/core/VuCollectionManager.h"

int main(int argc, char** argv) {
  if (argc != 6) {
    std::fprintf(stderr, "usage: campaign_run SAMPLE FOLDER HOURS COMPRESSION SEED\n");
    return 2;
  }
  const double hours = std::atof(argv[3]);
  const int compression = std::atoi(argv[4]);
  // Outlives the sample's campaign, whose game holds it.
  CampaignMachineSession session;
  const SampleCampaign sample(argv[1], argv[2], true);
  if (!sample.Ready()) {
    std::fprintf(stderr, "campaign_run: %s\n", sample.Problem().c_str());
    return 1;
  }
  const CampaignMessageQueue queue;
  RegisterCampaignAnswers();
  if (!LoadCampaignPlanningData()) {
    std::fprintf(stderr, "campaign_run: the sample's tactics table does not load\n");
    return 1;
  }
  platform::Srand(static_cast<uint32_t>(std::strtoul(argv[5], nullptr, 10)));
  // The machine's own session, which the loaded campaign's game takes in, so that this machine
  // is the game's owner and runs the campaign's cycle.
  session.Make();
  // Watches from the start, whose planning posts the first requests.
  CampaignRunWatch watch;
  if (!StartSampleGame("Save0")) {
    std::fprintf(stderr, "campaign_run: the sample campaign does not load\n");
    return 1;
  }
  // The units as loaded, before the first pass gives them orders.
  watch.Look();
  const CampaignTime start = TheCampaign.CurrentTime.load();
  const auto end = static_cast<CampaignTime>(start + hours * kCampaignHour);
  InitGameTime(start);
  g_nMaxSimTimeAcceleration = std::max(compression, static_cast<int>(g_nMaxSimTimeAcceleration));
  SetTimeCompression(compression);
  // The air tasking passes take a count of requests, not a span of wall time: a seeded run ends in
  // the same game however loaded the machine is.
  g_nAirTaskingRequestsPerPass = 8;
  Program().menusRunning = true;
  long passes = 0;
  double seconds = 0;
  while (TheCampaign.CurrentTime.load() < end) {
    const auto began = std::chrono::steady_clock::now();
    vuxGameTime = vuxGameTime + static_cast<VU_TIME>(100 * compression);
    CampaignThreadPass(false);
    // What the main thread's update does once a pass: frees the nodes of removed entities.
    vuCollectionManager->GarbageCollect();
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    // Outside the time: the watch is no part of the campaign.
    watch.Look();
    ++passes;
  }
  Program().menusRunning = false;
  SetTimeCompression(0);
  if (TheCampaign.SaveCampaign(GameType::campaign, "Run", 0) != 1) {
    std::fprintf(stderr, "campaign_run: the game could not be saved\n");
    return 1;
  }
  PrintCampaignRunSummary(watch.Summary());
  std::printf("saved %u\npasses %ld\ncampaign seconds per second %.0f\n", TheCampaign.CurrentTime.load(), passes,
              seconds > 0 ? (end - start) / 1000.0 / seconds : 0.0);
  return 0;
}

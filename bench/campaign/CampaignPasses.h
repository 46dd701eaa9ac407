#pragma once
// The headless campaign run the campaign benchmarks share, as tests/campaign/CampaignRun.cpp runs
// it: a saved game loaded on a machine that owns it, then campaign passes with the game clock
// stepped 100 ms of wall time at compression 1024 and the removed entities' nodes freed after each
// pass, as the main thread's update does.
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <fstream>

#include "SampleCampaign.h"
#include "app/ConfigVars.h"
#include "app/ProgramState.h"
#include "campaign/CampaignLoop.h"
#include "platform/Rand.h"
#include "vortlib/joindata/GameClock.h"
#include "vu/base/VuTime.h"
#include "vu/core/VuCollectionManager.h"

inline constexpr int kPassCompression = 1024;

// Loads the saved game of the name on this machine, which owns it and runs the campaign's cycle.
inline bool LoadForPasses(const char* name) {
  static CampaignMachineSession session;
  session.Make();
  // Kept to the end of the process, as the sample is.
  static CampaignMessageQueue* const queue = new CampaignMessageQueue;
  static const bool planning = LoadCampaignPlanningData();
  RegisterCampaignAnswers();
  platform::Srand(5);
  return queue != nullptr && planning && StartSampleGame(name);
}

inline void StartPasses() {
  InitGameTime(TheCampaign.CurrentTime.load());
  g_nMaxSimTimeAcceleration = std::max(kPassCompression, static_cast<int>(g_nMaxSimTimeAcceleration));
  SetTimeCompression(kPassCompression);
  Program().menusRunning = true;
}

inline void StopPasses() {
  Program().menusRunning = false;
  SetTimeCompression(0);
}

// Passes until the campaign is the hours further on; the wall seconds they took.
inline double PassHours(double hours) {
  const auto end = static_cast<CampaignTime>(TheCampaign.CurrentTime.load() + hours * kCampaignHour);
  const auto began = std::chrono::steady_clock::now();
  while (TheCampaign.CurrentTime.load() < end) {
    vuxGameTime = vuxGameTime + static_cast<VU_TIME>(100 * kPassCompression);
    CampaignThreadPass(false);
    // What the main thread's update does once a pass: frees the nodes of removed entities.
    vuCollectionManager->GarbageCollect();
  }
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
}

// The process's resident memory, MB (the second field of /proc/self/statm, in 4 KB pages).
inline double ResidentMB() {
  std::ifstream statm("/proc/self/statm");
  double size = 0, resident = 0;
  statm >> size >> resident;
  return resident * 4096.0 / (1024.0 * 1024.0);
}

// The most resident memory the process has had, MB.
inline double PeakResidentMB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// The CPU time of every thread of the process, seconds.
inline double CpuSeconds() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

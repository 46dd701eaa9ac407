#pragma once
// The sample campaign a campaign benchmark runs on: its save folder copied into a fresh folder of
// the benchmark's own under the temporary directory.
#include <unistd.h>

#include <filesystem>
#include <string>

#include "SampleCampaign.h"

// A fresh, empty folder of the name and the process's id under the temporary directory: two
// benchmarks run at once on one machine do not empty each other's folders.
inline std::string FreshBenchFolder(const char* name) {
  const std::string path = (std::filesystem::temp_directory_path() / (std::string(name) + "_" + std::to_string(getpid()))).string();
  std::filesystem::remove_all(path);
  std::filesystem::create_directories(path);
  return path;
}

// The sample set up once in the named folder and kept to the end of the process: the
// program-wide objects it tears down are gone by the time static objects are destroyed.
inline SampleCampaign& BenchSample(const std::string& folder) {
  static SampleCampaign* const sample = new SampleCampaign(CALIX_SAMPLE_DATA, folder, true);
  return *sample;
}

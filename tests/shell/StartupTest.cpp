// Runs the program against sample installations, whole or broken, and reads what it did.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "RunProgram.h"
#include "TempFolder.h"
#include "platform/Cpu.h"

namespace {

class Installation {
 public:
  Installation() {
    const ProgramRun made = RunProgram(CALIX_MKDATA, "'" + root_.Path() + "/data'", root_.Path());
    EXPECT_EQ(made.exitCode, 0) << made.errors;
  }
  std::string Data() const { return root_ / "data"; }
  std::string Config() const { return root_ / "config"; }
  void Remove(const std::string& name) const { std::filesystem::remove(Data() + "/" + name); }
  ProgramRun Run(const std::string& arguments) const {
    std::filesystem::create_directories(Config());
    return RunProgram(CALIX_PROGRAM, arguments, Data(), "XDG_CONFIG_HOME='" + Config() + "'");
  }

 private:
  TempFolder root_;
};

std::vector<std::string> LogLines(const std::string& path) {
  std::vector<std::string> lines;
  std::istringstream in(ReadFile(path));
  std::string line;
  const std::regex prefix(R"(^[0-9]+\.[0-9]{3}\([0-9]+\) <[a-z_]+/[a-z]+>:)");
  while (std::getline(in, line)) {
    std::smatch match;
    if (std::regex_search(line, match, prefix)) lines.push_back(match.suffix());
  }
  return lines;
}

// True when every expected line that appears in the log appears in this order. Steps whose
// subsystems get built stop logging that they are not built, so only their order is checked.
testing::AssertionResult InOrder(const std::vector<std::string>& log, const std::vector<std::string>& expected,
                                 size_t mustAppear) {
  size_t at = 0, found = 0;
  for (const auto& line : expected) {
    size_t i = at;
    while (i < log.size() && log[i].rfind(line, 0) != 0) ++i;
    if (i == log.size()) {
      bool later = false;
      for (const auto& l : log) later |= l.rfind(line, 0) == 0;
      if (later) return testing::AssertionFailure() << "\"" << line << "\" is out of order";
      continue;
    }
    at = i + 1;
    ++found;
  }
  if (found < mustAppear) return testing::AssertionFailure() << "only " << found << " expected lines were logged";
  return testing::AssertionSuccess();
}

}  // namespace

TEST(Startup, RunsTheWholeStartUpAndShutDownInOrder) {
  const Installation install;
  const ProgramRun run = install.Run("-log general=all");
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  const std::string log = ReadFile(install.Data() + "/Calixlog.txt");
  EXPECT_NE(log.find("################## START ##################"), std::string::npos);

  const std::vector<std::string> expected = {
      // HandleWinMain, after the command line has configured the log
      "WeatherClass", "RunCrashReportTool", "ResInit", "ResCreatePath", "ResAddPath", "ResSetDirectory",
      "DeviceManager::Setup", "LcdPanel::Create",
      // message 1025: the intro movie, then SystemLevelInit
      "DisplayDevice::Setup", "PlayMovie", "DisplayDevice::Cleanup", "SystemLevelInit: Starting Calix 1.010 (build 70224)",
      "SystemLevelInit: Using data files version Calix sample data 1", "SystemLevelInit: Current time is ",
      "Number of processors detected: ", "CreatePathSearch", "InitVU", "InitCampaignSystem", "UIComms::Setup",
      "LoadCurrentPilotLogbook", "InitDirectInput", "HeadTrackerStart", "HeadTrackerStopDataAndShowCursor",
      "StartSimLoopThreads", "LoadKeyFile",
      // message 1027: the menus cannot start yet, so 1026 closes them and ends the loop
      "CampaignClass::SuspendCampaign", "VortanSessionEntity::SetFlyState", "UI_Setup",
      "Message box \"Could not start User Interface !!!\": Please consult the manual or request online support.",
      "UI_Cleanup", "CampaignClass::ResumeCampaign",
      // SystemLevelExit
      "ExitDirectInput", "HeadTrackerShutdown", "UIComms::Cleanup", "DisplayConfig::Cleanup",
      "StopSimLoopThreads", "ExitCampaignSystem", "FreePathSearchAndWeather", "CloseCampaignFiles", "FreeKeyMaps",
      "UnloadClassTables", "FreeDogfightScreenData", "ExitVU", "FreeCampaignBuffer", "ResExit",
      "SystemLevelExit: Exiting Calix 1.010 (build 70224)", "SystemLevelExit: Current time is "};
  EXPECT_TRUE(InOrder(LogLines(install.Data() + "/Calixlog.txt"), expected, 8)) << log;
}

TEST(Startup, VersionPrintsOneLineAndStartsNothing) {
  const Installation install;
  const ProgramRun run = install.Run("-version");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.output, "Calix - Version 1.10.1.70224:Release Mode\n");
  EXPECT_FALSE(std::filesystem::exists(install.Data() + "/Calixlog.txt"));
}

TEST(Startup, FailuresEndTheProgramAsTheUserIsTold) {
  struct Case {
    const char* name;
    const char* removed;  // data file taken away before the run (empty: the whole settings file)
    int exitCode;
    const char* stderrText;
    const char* logText;
  };
  const Case cases[] = {
      {"no settings", "global.cfg", 0, "[Vortan - Error] Where are my data files?", nullptr},
      {"no theater map", "terrdata/korea/terrain/theater.map", 255,
       "[Fatal Error !!!] No Theater found. Please rerun the installer.", nullptr},
      {"no theater list", "theater.lst", 0, nullptr, "Couldn't set new theater in winmain - aborting"},
      {"no archive list", "ziplist.fil", 255, "ziplist.fil\n\nPress OK to Quit", "<general/fatal>:Error:  "},
      {"no weapon data", "terrdata/objects/Vortan4.WCD", 255, "Failed to load weapon data (Vortan4.WCD: not found)",
       "Entity  Apr  1 2007: Failed to load weapon data"},
  };
  for (const Case& c : cases) {
    const Installation install;
    install.Remove(c.removed);
    const ProgramRun run = install.Run("");
    EXPECT_EQ(run.exitCode, c.exitCode) << c.name << "\n" << run.errors;
    if (c.stderrText != nullptr) {
      EXPECT_NE(run.errors.find(c.stderrText), std::string::npos) << c.name << "\n" << run.errors;
    }
    if (c.logText != nullptr) {
      const std::string log = ReadFile(install.Data() + "/Calixlog.txt");
      EXPECT_NE(log.find(c.logText), std::string::npos) << c.name << "\n" << log;
      if (std::string(c.name) == "no theater list") {
        EXPECT_NE(log.find("Requested theater was: 'Korea'"), std::string::npos) << log;
      }
    }
  }
}

// The processor test of start-up says what cpuid says (no current processor has 3DNow!).
TEST(Startup, LogsWhatTheProcessorSaysAbout3DNow) {
  const Installation install;
  const ProgramRun run = install.Run("");
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  const std::string log = ReadFile(install.Data() + "/Calixlog.txt");
  const std::string expected =
      std::string("3DNow! instructions: ") + (platform::ProcessorHas3DNow() ? "present" : "absent");
  EXPECT_NE(log.find(expected), std::string::npos) << log;
}

// Runs the program against sample installations, whole or broken, and reads what it did.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "SampleInstallation.h"
#include "platform/Cpu.h"

namespace {

// True when every expected line appears in the log, in this order, except the lines named as not
// logged yet (their steps are not built); a line so named that is logged fails too, so the list
// shrinks as the steps are built.
testing::AssertionResult InOrder(const std::vector<std::string>& log, const std::vector<std::string>& expected,
                                 const std::set<std::string>& notLoggedYet) {
  size_t at = 0;
  for (const auto& line : expected) {
    size_t i = at;
    while (i < log.size() && log[i].rfind(line, 0) != 0) ++i;
    const bool named = notLoggedYet.count(line) != 0;
    if (i < log.size()) {
      if (named) return testing::AssertionFailure() << "\"" << line << "\" is logged now: take it off the list";
      at = i + 1;
      continue;
    }
    bool anywhere = false;
    for (const auto& l : log) anywhere |= l.rfind(line, 0) == 0;
    if (anywhere) return testing::AssertionFailure() << "\"" << line << "\" is out of order";
    if (!named) return testing::AssertionFailure() << "\"" << line << "\" was not logged";
  }
  return testing::AssertionSuccess();
}

// The start-up and shut-down steps that log nothing in this run: each logged a "not built yet"
// notice before it was built, or will log its own line when its subsystem is built. A step of
// this list that logs again fails the test until it is taken off.
const std::set<std::string> kNotLoggedYet = {
    "WeatherClass", "RunCrashReportTool", "ResInit", "ResCreatePath", "ResAddPath", "ResSetDirectory",
    "LcdPanel::Create", "PlayMovie", "TimeOfDayClass::Cleanup", "WeatherMapClass::FreeMap",
    "ObjectDatabaseCleanup", "TimeOfDayClass::Setup", "WeatherMapClass::BuildMap",
    "ObjectParent::SetupLibrary", "UIComms::Setup", "LoadCurrentPilotLogbook", "SoundSetStreamVolume",
    "TextureBankClass::SetMipMap", "UIComms::Cleanup", "WeatherClass::~WeatherClass", "CloseCampaignFiles",
    "UnloadClassTables", "FreeDogfightScreenData", "FreeCampaignBuffer", "ResExit",
};

}  // namespace

TEST(Startup, RunsTheWholeStartUpAndShutDownInOrder) {
  const Installation install;
  const ProgramRun run = install.Run("-log general=all -log graphics=notice");
  ASSERT_EQ(run.exitCode, kStartEndsAtTheMenus) << run.errors;
  const std::string log = ReadFile(install.Data() + "/Calixlog.txt");
  EXPECT_NE(log.find("################## START ##################"), std::string::npos);

  const std::vector<std::string> expected = {
      // HandleWinMain, after the command line has configured the log
      "WeatherClass", "RunCrashReportTool", "ResInit", "ResCreatePath", "ResAddPath", "ResSetDirectory",
      "GraphicsStartup - loader started, day 135 of 2004", "DisplayConfig::Setup - 1 display driver(s)", "LcdPanel::Create",
      // message 1025: the intro movie in display mode 0, then SystemLevelInit
      "DisplayConfig::EnterMode - mode 0: 1024x768x16 full screen, driver 0, device 0",
      "DeviceManager::CreateContext - ", "DXContext::Init(", "DXContext::Init - DriverInfo - ", "PlayMovie",
      "DisplayConfig::LeaveMode - mode 0", "SystemLevelInit: Starting Calix 1.010 (build 70224)",
      "SystemLevelInit: Using data files version Calix sample data 1", "SystemLevelInit: Current time is ",
      "Number of processors detected: ",
      // the theater's graphics set-up
      "TimeOfDayClass::Cleanup", "WeatherMapClass::FreeMap", "ObjectDatabaseCleanup",
      "TimeOfDayClass::Setup", "TMap::Setup - ", "WeatherMapClass::BuildMap", "ObjectParent::SetupLibrary",
      "LoadTrailKinds - 20 trail kinds from ", "InitVU: entity library R70224. 1.10.CLX.1_ started for QRV1", "UIComms::Setup",
      "LoadCurrentPilotLogbook", "SoundSetStreamVolume",
      "TextureBankClass::SetMipMap", "Head tracker: no port set (g_nHeadTrackerPort 0)",
      "StartSimLoopThreads",
      // message 1027: the menus open their display mode and show the main screen; closed from
      // there, they take themselves down in order and save the pilot's files
      "DisplayConfig::EnterMode - mode 2: 1024x768x16 full screen, driver 0, device 0", "UI_Startup: the menus run",
      "UI_Cleanup: closing the menus", "UI_Cleanup: stopping the handler's threads", "UI_Cleanup: stopping the music",
      "UI_Cleanup: freeing the lists", "UI_Cleanup: saving the player options and the logbook",
      "DisplayConfig::LeaveMode - mode 2", "UI_Cleanup: the menus are closed",
      // SystemLevelExit
      "UIComms::Cleanup", "Loader::Cleanup - loader stopped", "StopSimLoopThreads", "WeatherClass::~WeatherClass", "CloseCampaignFiles",
      "UnloadClassTables", "FreeDogfightScreenData", "ExitVU: entity library stopped", "FreeCampaignBuffer", "ResExit",
      "SystemLevelExit: Exiting Calix 1.010 (build 70224)", "SystemLevelExit: Current time is "};
  EXPECT_TRUE(InOrder(LogLines(install.Data() + "/Calixlog.txt"), expected, kNotLoggedYet)) << log;
}

// The radio voices' thread reads the local session and the campaign's lock. It never runs while
// start-up makes them (from the entity library's start until the sim loop's threads, which come
// after the campaign system), yet runs once they are up, and it has ended before they go.
TEST(Startup, TheRadioVoicesRunOnlyWhileWhatTheyReadIsUp) {
  const Installation install;
  const ProgramRun run = install.Run("-log general=notice -log voice=notice");
  ASSERT_EQ(run.exitCode, kStartEndsAtTheMenus) << run.errors;
  const auto starts = [](const std::string& line, const char* text) { return line.rfind(text, 0) == 0; };
  int running = 0;
  bool making = false, ranOnceUp = false;
  for (const std::string& line : LogLines(install.Data() + "/Calixlog.txt")) {
    if (starts(line, "VoiceManager: the radio voices' thread runs")) {
      ++running;
      EXPECT_FALSE(making) << "the voices started while start-up made what they read";
      ranOnceUp |= !making;
    } else if (starts(line, "VoiceManager: the radio voices' thread has ended")) {
      --running;
    } else if (starts(line, "InitVU: entity library")) {
      EXPECT_EQ(running, 0) << "voices ran when the entity library started";
      making = true;
      ranOnceUp = false;
    } else if (starts(line, "StartSimLoopThreads: sim loop started")) {
      making = false;
    } else if (starts(line, "ExitVU: entity library stopped")) {
      EXPECT_EQ(running, 0) << "voices ran when the entity library stopped";
    }
  }
  EXPECT_TRUE(ranOnceUp) << install.Log();
  EXPECT_EQ(running, 0) << install.Log();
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
      {"no settings", "global.cfg", kExitStartFailed, "[Vortan - Error] Where are my data files?", nullptr},
      {"no theater map", "terrdata/korea/terrain/Theater.map", 255,
       "[Fatal Error !!!] No Theater found. Please rerun the installer.", nullptr},
      {"no theater list", "theater.lst", 255, "theater.lst: the list of installed theaters is missing",
       "Couldn't set new theater in winmain - aborting"},
      {"no archive list", "ziplist.fil", 255, "ziplist.fil\n\nPress OK to Quit", "<general/fatal>:Error:  "},
      {"no weapon data", "terrdata/objects/Vortan4.WCD", 255, "Failed to load weapon data (Vortan4.WCD: not found)",
       "korea.tdf: the class tables cannot be loaded from the folders it names: Failed to load weapon data"},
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
  ASSERT_EQ(run.exitCode, kStartEndsAtTheMenus) << run.errors;
  const std::string log = ReadFile(install.Data() + "/Calixlog.txt");
  const std::string expected =
      std::string("3DNow! instructions: ") + (platform::ProcessorHas3DNow() ? "present" : "absent");
  EXPECT_NE(log.find(expected), std::string::npos) << log;
}

// A theater list or a theater definition that is empty or broken off tells the user which file is
// wrong and why, on the terminal and in the log, and start-up ends as failed.
TEST(Startup, BrokenTheaterFilesAreNamedWithWhatIsWrong) {
  const std::string list = "theater.lst", definition = "terrdata/theaterdefinition/korea.tdf";
  struct Case {
    const char* name;
    std::string file;
    size_t keep;          // bytes of the file kept
    const char* told;     // on standard error and in the log
  };
  const std::string definitionText = ReadFile(Installation().Data() + "/" + definition);
  const size_t inObjectFolder = definitionText.find("objectdir") + std::string("objectdir   terrdata").size();
  const Case cases[] = {
      {"empty list", list, 0, "theater.lst: names no theater definition file (the file is empty or cut short)"},
      {"list cut in its comment", list, 20, "theater.lst: names no theater definition file"},
      {"list cut in a name", list, 60, "theater.lst, line 2: the theater definition \"terrdata\" cannot be opened"},
      {"list cut in a file name", list, 70,
       "theater.lst, line 2: the theater definition \"terrdata\\theaterde\" cannot be opened"},
      {"empty definition", definition, 0, "korea.tdf: the file is empty; the theater is left out"},
      {"definition cut short", definition, definitionText.find("objectdir"),
       "korea.tdf: no \"objectdir\" line: the file is incomplete or cut short"},
      {"definition cut in a folder", definition, inObjectFolder,
       "korea.tdf: the class tables cannot be loaded from the folders it names: Failed to load unit data"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Installation install;
    install.Cut(c.file, c.keep);
    const ProgramRun run = install.Run("");
    EXPECT_EQ(run.exitCode, 255) << run.errors;
    EXPECT_NE(run.errors.find("No theater could be started (the theater asked for is 'Korea')."), std::string::npos)
        << run.errors;
    EXPECT_NE(run.errors.find(c.told), std::string::npos) << run.errors;
    const std::string log = ReadFile(install.Data() + "/Calixlog.txt");
    EXPECT_NE(log.find("<general/warn>:TheaterCatalog: "), std::string::npos) << log;
    EXPECT_NE(log.find(c.told), std::string::npos) << log;
    EXPECT_NE(log.find("<general/fatal>:"), std::string::npos) << log;
  }
}

// "set" lines of any shape are taken: names shorter than their type prefix change nothing.
TEST(Startup, SetLinesWithShortNamesAreTaken) {
  const Installation install;
  install.Append("calix.cfg", "set ab 5\nset g 1\nset g_ 0x3\nset\nset g_n\n");
  const ProgramRun run = install.Run("");
  EXPECT_EQ(run.exitCode, kStartEndsAtTheMenus) << run.errors;
  EXPECT_EQ(run.errors.find("terminate"), std::string::npos) << run.errors;
}

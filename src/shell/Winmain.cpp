/*
 * Runs the program from its command line to its exit code. HandleWinMain reads the settings, then
 * prepares the folders, the theater check and the resource paths, and only then makes the window,
 * whose procedure starts the second stage. The message loop holds the main thread until the
 * program quits, and SystemLevelExit follows it. RunCatchingFailures wraps the whole run, so an
 * exception from a stage ends in the error path.
 */
#include "shell/Winmain.h"

#include <cstdio>
#include <exception>

#include "app/CommandLine.h"
#include "app/ConfigFiles.h"
#include "app/ConfigVars.h"
#include "app/crash/CrashReport.h"
#include "app/DisplayConfig.h"
#include "app/GlobalSettings.h"
#include "app/log/LogFile.h"
#include "app/ProgramState.h"
#include "app/Version.h"
#include "campaign/GameModes.h"
#include "comms/ComAPI.h"
#include "platform/Cpu.h"
#include "platform/Process.h"
#include "platform/desktop/DisplayLoss.h"
#include "platform/desktop/GameWindow.h"
#include "platform/desktop/MessageBox.h"
#include "platform/files/FileSystem.h"
#include "resmgr/ResMgr.h"
#include "shell/DebugWindow.h"
#include "shell/GameWindowProc.h"
#include "shell/SubsystemHooks.h"
#include "sim/core/environment/Weather.h"
#include "sound/SoundSystem.h"

namespace {

// The minor number is padded with a zero and the build with blanks: 1, 2, 0 and build 42 print as
// "1.02.0.   42". The flush brings the text out at once, also when the output is a pipe.
void PrintVersion() {
  std::printf("%s - Version %1d.%02d.%1d.%5d:Release Mode\n", kProductName, kVersionMajor, kVersionMinor,
              kVersionThird, kVersionBuild);
  std::fflush(stdout);
}

// Needs the data folder from the settings, and has to run before StartResourceManager, which adds
// the pictures folder to the search path. Campaign and tactical saves share one folder. Only the
// debrief and pictures folders are created here.
void BuildFolderPaths() {
  const std::string& data = gFolders.data;
  gFolders.campaignSave = data + "\\Campaign\\Save";
  gFolders.tacticalSave = data + "\\Campaign\\Save";
  gFolders.debrief = data + "\\Debrief";
  gFolders.pictures = data + "\\Pictures";
  gFolders.acmibin = data + "\\acmibin";
  platform::fs::CreateDirectory(gFolders.debrief);
  platform::fs::CreateDirectory(gFolders.pictures);
}

// Opens the map only to learn whether it can be read, and closes it at once. Failing here ends the
// process with a clear message before a window or the resource manager exists.
void RequireTheaterMap() {
  const std::string map = std::string(gGlobalSettings.theaterDir) + "\\terrain\\theater.map";
  FILE* file = platform::fs::OpenFile(map, "rb");
  if (file != nullptr) {
    std::fclose(file);
    return;
  }
  // The folder comes from global.cfg (or its default when the file gives none): say which file to look at.
  LogPrint(LogCat::general, LogLevel::warn,
           "No theater map: %s cannot be opened (the theater folder is gs_theaterDir of %s)",
           platform::fs::NativePath(map).c_str(),
           platform::fs::NativePath(std::string(gGlobalSettings.ReadFolder()) + "\\global.cfg").c_str());
  platform::ShowMessageBox("Fatal Error !!!", "No Theater found. Please rerun the installer.",
                           platform::MessageBoxIcon::kError);
  platform::ExitProcess(-1);
}

// Relies on BuildFolderPaths for the pictures folder. The last two lines point the resource
// manager and the process at the same folder, so relative names mean the same to both.
void StartResourceManager() {
  const std::string& data = gFolders.data;
  ResInit(nullptr);
  ResCreatePath(data.c_str(), false);
  ResAddPath((data + "\\Zips").c_str(), false);
  ResAddPath((data + "\\Config").c_str(), false);
  ResAddPath((data + "\\Art").c_str(), true);
  ResAddPath(gFolders.pictures.c_str(), true);
  ResAddPath((data + "\\sim").c_str(), true);
  ResSetDirectory(data.c_str());
  platform::fs::SetCurrentDirectory(data);
}

// The log's last line when the X display goes away under the program.
void LogDisplayLoss() {
  LogPrint(LogCat::general, LogLevel::warn, "The display is lost: the program ends (exit code %d)",
           platform::kExitDisplayLost);
  TheLogFile.Flush();
}

// Ends when GetMessage returns false; HandleWinMain then takes the exit code from
// platform::QuitCode.
void RunMessageLoop() {
  platform::WindowMessage message;
  while (platform::GetMessage(message)) platform::DispatchMessage(message);
}

}  // namespace

int RunCatchingFailures(const std::function<int()>& body) {
  // The text is copied out of the exception, which is gone once its handler ends, while ErrorExit
  // is called after the handlers. ErrorExit does not come back, so no return follows it.
  std::string what;
  try {
    return body();
  } catch (const std::exception& failure) {
    what = failure.what();
  } catch (...) {
    what = "an error of unknown kind";
  }
  const std::string text = "The program stopped on an unexpected error: " + what;
  ErrorExit(text.c_str(), __LINE__, "Winmain", kBuildDate);
}

// Starts at 1 to leave out the program's own name. Two arguments a and b give "a b"; with no
// arguments the line is empty.
std::string JoinCommandLine(int argc, char** argv) {
  std::string line;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) line += ' ';
    line += argv[i];
  }
  return line;
}

int HandleWinMain(const std::string& commandLine) {
  LogMessageBoxes();
  platform::SetDisplayLostNotice(&LogDisplayLoss);
  RegisterAllHooks();
  ComAPILoadSocketLibrary();
  Program().processorHas3DNow = platform::ProcessorHas3DNow();
  Program().gameName.clear();
  Program().missionFileBase = "mission";
  ClearCommandLineNetworkStart();
  // The line is read twice: this pass runs before the settings are loaded, and ParseCommandLine
  // runs after the configuration files, so that the files cannot overwrite what it sets.
  PreScanCommandLine(commandLine);

  if (!gGlobalSettings.Init(GlobalSettings::kTextMode)) {
    platform::ShowMessageBox("Vortan - Error", "Where are my data files?", platform::MessageBoxIcon::kError);
    platform::ExitProcess(kExitStartFailed);
  }

  ReadConfigFiles();
  // These two settings depend on others, so they are adjusted after the files have given the final
  // values.
  if (!g_bHideEnemyWP) g_nUnidentifiedInUI = 0;
  if (g_nAutoSIM != 0) g_bSetRemoteLabel = true;
  // The floating-point unit keeps its defaults: conversions in C++ truncate, which the game expects.
  ParseCommandLine(commandLine);
  Program().developerFlag = true;

  // A version request ends here with exit code 0, before folders are created or a window is made.
  if (gPrintVersion) {
    PrintVersion();
    return 0;
  }

  CreateCampaignWeather();
  platform::fs::SetCurrentDirectory(gFolders.data);
  TheLogFile.SetFileName("");
  RunCrashReportTool();
  BuildFolderPaths();
  RequireTheaterMap();
  StartResourceManager();

  // The folders and resource paths have to be ready by now, because the window's procedure runs
  // the second stage, which uses them.
  gDisplayConfig.Setup(GameWindowProc);

  if (gWriteSoundTable) WriteSoundTable();
  if (gWriteMissionTable) WriteMissionTable();
  // Output needs the window's handle, so it cannot start earlier. The second stage stops it again
  // while it changes the theater.
  if ((gSoundFlags & SoundFlag::sound) != 0) StartSoundOutput(GameWindowHandle(), 0, gFolders.data);

  if (!CreateDebugWindow()) return 0;

  RunMessageLoop();
  SystemLevelExit();
  return platform::QuitCode();
}

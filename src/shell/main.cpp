#include "app/crash/CrashReport.h"
#include "app/log/StaticInit.h"
#include "platform/desktop/GameWindow.h"
#include "platform/Thread.h"
#include "shell/Winmain.h"

// Armed before main, after the log, the settings, the display configuration and the player options
// exist, and disarmed last but those at exit.
CrashReporter gCrashReporter CALIX_STATIC_INIT(kInitCrashReporter);

int main(int argc, char** argv) {
  platform::SetCurrentThreadName("WinMain Thread");
  platform::CloseWindowsOnTerminationRequest();
  return RunCatchingFailures([&] { return HandleWinMain(JoinCommandLine(argc, argv)); });
}

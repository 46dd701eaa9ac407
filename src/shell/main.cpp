#include "platform/Thread.h"
#include "shell/Winmain.h"

int main(int argc, char** argv) {
  platform::SetCurrentThreadName("WinMain Thread");
  return RunCatchingFailures([&] { return HandleWinMain(JoinCommandLine(argc, argv)); });
}

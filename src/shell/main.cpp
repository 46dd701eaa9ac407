#include "platform/Thread.h"
#include "shell/Winmain.h"

int main(int argc, char** argv) {
  platform::SetCurrentThreadName("WinMain Thread");
  return HandleWinMain(JoinCommandLine(argc, argv));
}

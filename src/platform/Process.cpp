#include "platform/Process.h"

#include <cstdio>
#include <cstdlib>

namespace platform {

void ExitProcess(int exitCode) {
  std::fflush(nullptr);
  std::_Exit(exitCode);
}

}  // namespace platform

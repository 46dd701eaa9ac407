#pragma once
// Ending the process from any thread, without running the destructors of program-wide objects
// that other threads may still be using. Standard streams are flushed first.
#include <string>
#include <vector>

namespace platform {

[[noreturn]] void ExitProcess(int exitCode);

// Starts a program with its arguments (the program itself is the first) and waits for it to end;
// its exit code, or -1 when it could not be started or did not exit normally.
int RunAndWait(const std::string& program, const std::vector<std::string>& arguments);

}  // namespace platform

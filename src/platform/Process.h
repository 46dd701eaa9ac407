#pragma once
// Ending the process from any thread, without running the destructors of program-wide objects
// that other threads may still be using. Standard streams are flushed first.
namespace platform {

[[noreturn]] void ExitProcess(int exitCode);

}  // namespace platform

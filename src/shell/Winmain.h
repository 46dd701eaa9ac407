#pragma once
// Process entry, start-up and shut-down.
//
// Start-up runs in two stages on the main thread. HandleWinMain runs before any window exists:
// it finds the data folder, reads the configuration and the command line, opens the log, sets up
// the resource search paths, creates the game window and runs the message loop. SystemLevelInit
// runs inside the game window's procedure on its first message (1025), so every subsystem that
// needs the window finds it. SystemLevelExit runs after the loop has ended and releases the
// subsystems in about the reverse order.
#include <functional>
#include <string>

// The first stage; returns the process's exit code (0 also when the debug window cannot be
// created). Fatal start-up errors end the process inside it.
int HandleWinMain(const std::string& commandLine);
void SystemLevelInit();
void SystemLevelExit();

// Runs the body (the whole program: start-up, message loop, shut-down) and returns its result. An
// exception that nothing below caught ends the program through its error path, ErrorExit: logged
// as fatal, shown to the user with what it says, exit code -1, instead of terminating it.
int RunCatchingFailures(const std::function<int()>& body);

// The raw command line as the program received it: the arguments joined by single blanks.
std::string JoinCommandLine(int argc, char** argv);

#pragma once
// The program's low services (calix_app, with its folders log, math and lcd; the crash report in
// app/crash above it): what every layer reads, and what each costs. It declares nothing itself:
// include the header of the service.
//
//   log/LogFile.h        the log file, filtered by category and level: a line that fails the filter
//                        costs two mask tests; one that passes is formatted and written under the
//                        log's lock (lines never interleave). Any thread. log/MonoPrint.h: the
//                        debug output, one test when off. log/NotBuiltYet.h: the one-time notes
//                        of calls into parts not built yet.
//   ConfigVars.h         the configuration variables, plain globals read directly anywhere (no
//                        lock: written only by the configuration files at start-up, before the
//                        other threads run); ConfigFiles.h, ConfigTables.h read and list them.
//   CommandLine.h, GlobalSettings.h, PlayerOptions.h, DisplayOptions.h, Rules.h
//                        switches, folders, the pilot's and the display's choices, a network game's
//                        rules: read at start-up or when the menus change them, on the main thread;
//                        each file read once (a file access each read and write).
//   ProgramState.h       the start-up and game-flow state, Program(): its atomic fields may be read
//                        from any thread.
//   DisplayConfig.h, GameFlowMessages.h
//                        the display mode and the game window's messages: a mode switch or a flow
//                        change is a message posted to the game window and done on the main thread.
//   NamedCriticalSection.h
//                        the program's recursive locks with their names: an entry again by the
//                        holder is a few loads; the first entry takes a mutex and may wait.
//   FileScrambler.h, KeyboardScanMap.h, List.h, ProfileFile.h, Movie.h, FrameRateLog.h
//                        small helpers: scrambled player files, the keyboard's characters, linked
//                        lists, profile integers, movie playback, the "-logfps" log.
//   math/SinCos.h        table sine and cosine of 14-bit angles (one look-up);
//                        math/Matrix3DNow.h the renderer's alternative matrix routines.
//   lcd/LcdOutput.h      the keyboard's LCD panel through an outside module, when one is present.

#pragma once
// The order in which the program-wide objects are built before main runs, whatever the order of
// the files they are defined in: the log and the global settings first, so that anything may log
// or ask for a folder; the crash reporter before the first line of main, so that a fault during
// start-up is reported; the rules after the display options. Each object is destroyed at exit in
// the reverse order. Objects of other subsystems are built after these, in their own files.
//
//   TheLogFile         CALIX_STATIC_INIT(kInitLog)
//   gGlobalSettings    CALIX_STATIC_INIT(kInitGlobalSettings)
//   gDisplayConfig     CALIX_STATIC_INIT(kInitDisplayConfig)
//   gPlayerOptions     CALIX_STATIC_INIT(kInitPlayerOptions)
//   the crash reporter CALIX_STATIC_INIT(kInitCrashReporter)   (the program only, not the tests)
//   gDisplayOptions    CALIX_STATIC_INIT(kInitDisplayOptions)
//   gRules             CALIX_STATIC_INIT(kInitRuleSets)
//   gCurrentRules      CALIX_STATIC_INIT(kInitCurrentRules)

inline constexpr int kInitLog = 1010;
inline constexpr int kInitGlobalSettings = 1020;
inline constexpr int kInitDisplayConfig = 1040;
inline constexpr int kInitPlayerOptions = 1050;
inline constexpr int kInitCrashReporter = 1070;
inline constexpr int kInitDisplayOptions = 1090;
inline constexpr int kInitRuleSets = 1100;
inline constexpr int kInitCurrentRules = 1120;

#define CALIX_STATIC_INIT(order) __attribute__((init_priority(order)))

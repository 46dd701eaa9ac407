#pragma once
// The program's name and version.

inline constexpr const char* kProductName = "Calix";
inline constexpr int kVersionMajor = 1;
inline constexpr int kVersionMinor = 10;
inline constexpr int kVersionThird = 1;
inline constexpr int kVersionBuild = 70224;
// Written to the log and to crash reports.
inline constexpr const char* kVersionText = "Calix 1.010 (build 70224)";
// The build stamp that error reports carry; fixed so that builds are reproducible.
inline constexpr const char* kBuildDate = "Apr  1 2007";
inline constexpr const char* kBuildTime = "10:46:41";

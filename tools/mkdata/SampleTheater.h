#pragma once
// The sample theater: its name and folders, and the writers of its files.
class Installation;

inline constexpr const char* kSampleTheaterName = "Korea";
inline constexpr const char* kSampleTerrainFolder = "terrdata\\korea";
inline constexpr const char* kSampleObjectFolder = "terrdata\\objects";

void WriteSampleSettings(const Installation& data);
void WriteSampleTheater(const Installation& data);

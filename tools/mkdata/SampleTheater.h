#pragma once
// The sample theater: its name and folders, and the writers of its files.
#include <string>

class Installation;

inline constexpr const char* kSampleTheaterName = "Korea";
inline constexpr const char* kSampleTerrainFolder = "terrdata\\korea";
inline constexpr const char* kSampleObjectFolder = "terrdata\\objects";

void WriteSampleSettings(const Installation& data);
// A theater definition on the sample's terrain and folders, with its own name, description and picture.
std::string TheaterDefinitionText(const char* comment, const char* name, const char* description, const char* bitmap);
void WriteSampleTheater(const Installation& data);

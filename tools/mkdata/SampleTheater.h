#pragma once
// The sample theater: its name and folders, and the writers of its files.
#include <cstdint>
#include <string>
#include <vector>

class Installation;

inline constexpr const char* kSampleTheaterName = "Korea";
inline constexpr const char* kSampleTerrainFolder = "terrdata\\korea";
inline constexpr const char* kSampleObjectFolder = "terrdata\\objects";

void WriteSampleSettings(const Installation& data);
// A theater definition on the sample's terrain and folders, with its own name, description and picture.
std::string TheaterDefinitionText(const char* comment, const char* name, const char* description, const char* bitmap);
// A theater's picture in 5-5-5 colours, rows from the top: a band of sea under a coast, the
// coast's line the lower for a larger tide.
std::vector<uint16_t> TheaterPicture(int width, int height, int tide);
void WriteSampleTheater(const Installation& data);

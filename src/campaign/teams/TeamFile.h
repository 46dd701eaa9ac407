#pragma once
// The teams file ("tea") and the team's stream record.
//
// Teams file: a 2-byte count of teams (at most 8 are read), then per team its file record and the
// file blocks of its air, ground and naval tasking managers (CampManager.h). The file record is
// the stream record without the owner id and the three manager ids (744 bytes in version 85);
// TeamFile.cpp draws both and the differences of older versions, which the reader fills with a
// new team's values.
#include <cstdint>
#include <vector>

#include "platform/ByteCursor.h"

class TeamClass;

inline constexpr int kTeamStreamRecordSize = 776;
inline constexpr int kTeamFileRecordSize = 744;

// The file's bytes for the teams given, in order.
std::vector<uint8_t> EncodeTeamsFile(const std::vector<TeamClass*>& teams);
// Reads a teams file's bytes (campaign data of the version): the teams it holds replace every
// team in the entity database, adjusted for the local game's type. The number read, or -1
// (logged, naming the file and the team) when the file is damaged; teams read before stay.
int DecodeTeamsFile(const uint8_t* data, size_t size, int version, const char* fileName);
bool WriteTeamsFile(const char* name);
// 1 when read; 0 when the team class is missing, the file cannot be loaded or is damaged.
int ReadTeamsFile(const char* name);
